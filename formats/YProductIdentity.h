// YProductIdentity: the product's build settings that every host format reports alike.
#pragma once

#include <cstdint>

namespace YProductIdentity
{
constexpr const char* kProductName = "YQuandel";
constexpr const char* kMakerName = "Vornaxis";
// Major number, point, two-digit minor number; and major x 65536 + minor x 256 + revision.
constexpr const char* kVersionText = "8.10";
constexpr int32_t kVersionNumber = 0x00080A00;
constexpr const char* kProductPageAddress = "https://www.vornaxis.example/plugins/product.php?id=YQuandel";
// The maker's web and mail addresses as the VST 3 factory reports them.
constexpr const char* kMakerWebAddress = "https://www.vornaxis.example";
constexpr const char* kMakerMailAddress = "support@vornaxis.example";
// The VST 2 unique identifier and the VST 3 class identifier.
constexpr char kVST2UniqueId[5] = "YQnd";
constexpr char kVST3ClassId[17] = "VornaxprYQndYQnd";
} // namespace YProductIdentity
