// YSetupDefinition: how the wizard reads the installation definition: names, lenient flags, platform forms.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

class YXmlItem;

// Whether the item's name equals the name, ignoring case.
bool YSetupNameIs(const YXmlItem& item, const char* name);
// The attribute read as a lenient decimal integer (reading stops at the first non-digit); the default
// when the attribute is absent.
int64_t YSetupInteger(const YXmlItem& item, const char* name, int64_t defaultValue);
// The attribute in the form of this platform: name + "mac" when present, else name; the default when
// neither is present.
YString YSetupPlatformAttribute(const YXmlItem& item, const char* name, const YString& defaultValue);
// Whether the platform form (name + "mac") or the plain attribute is present.
bool YSetupHasPlatformAttribute(YXmlItem& item, const char* name);
// The required attribute in the form of this platform: name + "mac" when present, else the required name.
YString YSetupRequiredPlatformAttribute(YXmlItem& item, const char* name);
// Whether the item exists on this platform: "mac" absent or non-zero.
bool YSetupOnThisPlatform(const YXmlItem& item);
