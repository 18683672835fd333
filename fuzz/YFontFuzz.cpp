// Fuzz target: font files loaded from memory through FreeType, sized, and every glyph of the codes 0 to
// 0x2FF rendered into the caches, at a character size and at a pixel size.
#include "core/YException.h"
#include "graphics/fonts/YFont.h"
#include "graphics/fonts/YFontLibrary.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 21))
        return 0;
    YStartFontLibrary();
    YFont font;
    try
    {
        font.LoadFromMemory(data, int32_t(size));
    }
    catch (const YException&)
    {
        return 0;
    }
    for (const double height : {11.0, -23.0})
    {
        try
        {
            font.SetSize(height, 0);
        }
        catch (const YException&)
        {
            continue;
        }
        [[maybe_unused]] volatile uint32_t sink = 0;
        for (uint32_t code = 0; code <= 0x2FF; ++code)
        {
            const YGlyph& glyph = font.GetGlyph(uint16_t(code));
            if (glyph.mask)
            {
                const YAlphaMask& mask = *glyph.mask;
                const uint8_t* bytes = mask.GetBytes();
                sink = sink + bytes[0] + bytes[size_t(mask.GetWidth()) * size_t(mask.GetHeight()) - 1];
            }
        }
        font.GetTextSize("Ab\ncd e");
    }
    font.SetSyntheticStyle(true, true);
    font.GetGlyph('A');
    return 0;
}
