// The process-wide font library: FreeType's handle, the open fonts and the system font list.
#include "graphics/fonts/YFontLibrary.h"

#include "graphics/fonts/YFont.h"
#include "graphics/fonts/detail/YFontLibraryState.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
// Constant-initialised and trivially destroyed: the process-exit handler, which deletes the module
// and so stops the library, finds them alive whatever order the units were started in.
constinit FT_Library gLibrary = nullptr;
constinit bool gStarted = false;
constinit YFont* gOpenFonts = nullptr;
constinit YList<YFontDescriptor, YItemType::Owned>* gSystemFonts = nullptr;
constinit bool gSystemFontsScanned = false;
} // namespace

FT_LibraryRec_* YFontLibraryDetail::GetLibrary() noexcept
{
    return gLibrary;
}

YFont*& YFontLibraryDetail::OpenFonts() noexcept
{
    return gOpenFonts;
}

YList<YFontDescriptor, YItemType::Owned>& YFontLibraryDetail::SystemFontList()
{
    if (gSystemFonts == nullptr)
        gSystemFonts = new YList<YFontDescriptor, YItemType::Owned>();
    return *gSystemFonts;
}

bool& YFontLibraryDetail::SystemFontsScanned() noexcept
{
    return gSystemFontsScanned;
}

void YStartFontLibrary() noexcept
{
    if (gStarted)
        return;
    FT_Init_FreeType(&gLibrary);
    gStarted = true;
}

void YStopFontLibrary() noexcept
{
    if (!gStarted)
        return;
    // Every face belongs to the library: close them first, so that no font frees its face later.
    while (YFont* font = gOpenFonts)
    {
        font->ClearGlyphCache();
        font->ReleaseFace();
    }
    if (gLibrary != nullptr)
        FT_Done_FreeType(gLibrary);
    gLibrary = nullptr;
    gStarted = false;
    delete gSystemFonts;
    gSystemFonts = nullptr;
    gSystemFontsScanned = false;
}

bool YIsFontLibraryStarted() noexcept
{
    return gStarted;
}
