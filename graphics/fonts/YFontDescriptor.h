// YFontDescriptor: a font file with its family name and style flags.
#pragma once

#include "core/YObject.h"
#include "text/strings/YString.h"

#include <cstdint>

struct FT_FaceRec_;

// Which file answers a family name and style: the record of the system font list and of the font
// lookup. A plain value; main thread.
class YFontDescriptor : public YObject
{
public:
    // Style flag bits.
    enum : uint8_t
    {
        StyleItalic = 1,
        StyleBold = 2,
    };

    YFontDescriptor() = default;
    YFontDescriptor(const YFontDescriptor&) = default;
    YFontDescriptor& operator=(const YFontDescriptor&) = default;

    // Describes an open FreeType face (the file stays as it is): name = the family name, followed by a
    // blank and the style name unless that is empty or only restates the face's style flags ("Regular",
    // "Book", "Normal", "Roman" for a plain face, "Italic" or "Oblique", "Bold", "Bold Italic" or "Bold
    // Oblique"; "regular", "italic" and "bold" always count as restating); style flags from the face's
    // italic and bold flags. A face without family name throws "Invalid font family name.".
    virtual void SetDescription(FT_FaceRec_* face);

    // The number of style flags set (0 to 2).
    int GetStyleCount() const
    {
        return (styleFlags & StyleItalic ? 1 : 0) + (styleFlags & StyleBold ? 1 : 0);
    }

    // The path of the font file (UTF-8 on disk).
    YString file;
    // The family name, possibly with a style word.
    YString name;
    // StyleItalic | StyleBold.
    uint8_t styleFlags = 0;
};
