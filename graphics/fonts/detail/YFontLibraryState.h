// The process-wide state of the font library: FreeType's handle, the open fonts and the system font list.
#pragma once

#include "core/containers/YList.h"
#include "graphics/fonts/YFontDescriptor.h"

struct FT_LibraryRec_;
class YFont;

namespace YFontLibraryDetail
{
// FreeType's library handle; null while the library is stopped.
FT_LibraryRec_* GetLibrary() noexcept;
// The first of the fonts with an open face (linked through the fonts themselves).
YFont*& OpenFonts() noexcept;
// The system font list, made on first use and dropped when the library stops.
YList<YFontDescriptor, YItemType::Owned>& SystemFontList();
// Whether the lookup has scanned the font folders since the library started.
bool& SystemFontsScanned() noexcept;
} // namespace YFontLibraryDetail
