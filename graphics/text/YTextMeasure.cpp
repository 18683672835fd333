// The measurements of plain text that controls lay their contents out by.
#include "graphics/text/YTextMeasure.h"

#include "graphics/fonts/YFont.h"
#include "graphics/text/YTextLayout.h"

namespace
{
// The layout's right or bottom edge that stands for no limit.
constexpr int32_t kNoLimit = 0x7FFFFFFD;

// Lays the text out from the origin with a bottom edge of kNoLimit, so only `right` limits it.
// Start copies the font pointer and the text into the layout, so the font must outlive the
// returned object.
YTextLayout LayOut(YFont& font, const YString& text, int32_t right, uint32_t flags)
{
    YTextLayout layout;
    layout.Start(YRectT<int>{0, 0, right, kNoLimit}, YTextSource{text, &font, 0}, flags);
    return layout;
}

int32_t WidestWord(YFont& font, const YString& text)
{
    YTextSource source{text, &font, 0};
    return YTextLayout::GetWidestWordWidth(source);
}
} // namespace

int32_t YGetTextHeightForWidth(YFont& font, const YString& text, int32_t width, int32_t* laidOutWidth,
                               uint32_t flags)
{
    // The layout's rectangle is inclusive: width 100 becomes right edge 99, and Start computes 99
    // + 1 - 0 = 100 again.
    const YTextLayout layout = LayOut(font, text, int32_t(int64_t(width) - 1), flags);
    if (laidOutWidth != nullptr)
        *laidOutWidth = layout.widest;
    return layout.totalHeight;
}

int32_t YGetTextWidthForHeight(YFont& font, const YString& text, int32_t height, uint32_t flags)
{
    if (flags & YTextLayout::SingleLine)
        return LayOut(font, text, kNoLimit, flags).widest;
    int32_t low = WidestWord(font, text);
    int32_t high = LayOut(font, text, kNoLimit, flags).widest;
    // low starts at the widest word and high at the unwrapped width. From 40 and 100 the first
    // trial is 70, laid out with right edge 69. The loop ends once the two are at most 1 apart.
    while (int64_t(high) - low >= 2)
    {
        const int32_t middle = int32_t((int64_t(low) + high) / 2);
        const YTextLayout layout = LayOut(font, text, middle - 1, flags);
        // A fitting trial takes its widest line, not middle: if 70 fits but its lines reach only
        // 64, high drops to 64 at once.
        if (layout.totalHeight > height)
            low = middle;
        else
            high = layout.widest;
    }
    return high;
}

int32_t YGetTextMinimumWidth(YFont& font, const YString& text, uint32_t flags)
{
    if (flags & YTextLayout::SingleLine)
        return LayOut(font, text, kNoLimit, flags).widest;
    return WidestWord(font, text);
}
