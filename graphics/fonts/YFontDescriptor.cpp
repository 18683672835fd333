// YFontDescriptor: the description of a FreeType face.
#include "graphics/fonts/YFontDescriptor.h"

#include "core/YException.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
// Whether a style name says no more than the style flags: the words of the face's own style, and the
// three words that never join a family name.
bool RestatesStyle(const YString& style, uint8_t flags)
{
    static const char* const kPlain[] = {"Regular", "Book", "Normal", "Roman", nullptr};
    static const char* const kItalic[] = {"Italic", "Oblique", nullptr};
    static const char* const kBold[] = {"Bold", nullptr};
    static const char* const kBoldItalic[] = {"Bold Italic", "Bold Oblique", nullptr};
    static const char* const kAlways[] = {"regular", "italic", "bold", nullptr};
    const char* const* const byFlags[] = {kPlain, kItalic, kBold, kBoldItalic};
    for (const char* const* words : {byFlags[flags & 3], kAlways})
        for (; *words != nullptr; ++words)
            if (YString::CompareNoCase(style, YString::Borrow(*words)) == 0)
                return true;
    return false;
}
} // namespace

void YFontDescriptor::SetDescription(FT_FaceRec_* face)
{
    if (face == nullptr || face->family_name == nullptr || face->family_name[0] == 0)
        YThrow("Invalid font family name.");
    uint8_t flags = 0;
    if (face->style_flags & FT_STYLE_FLAG_ITALIC)
        flags |= StyleItalic;
    if (face->style_flags & FT_STYLE_FLAG_BOLD)
        flags |= StyleBold;
    YString family = YString::FromUTF8(face->family_name);
    if (face->style_name != nullptr && face->style_name[0] != 0)
    {
        const YString style = YString::FromUTF8(face->style_name);
        if (!RestatesStyle(style, flags))
            family = family + " " + style;
    }
    name = family;
    styleFlags = flags;
}
