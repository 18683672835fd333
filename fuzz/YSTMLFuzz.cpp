// Fuzz target: styled-text markup parsed into a document, cloned, measured and laid out at three widths,
// and painted through a bitmap drawer whose style answers fonts, colours, icons and bitmaps.
#include "core/YException.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/fonts/YFont.h"
#include "graphics/stml/YSTML.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
// A font without a face: every code gets a box whose size depends on the code, so that runs differ.
class YFuzzFont : public YFont
{
public:
    // The middle metric is what the ascent leaves of the line height: 3 for (7, 10) and 7 for (15,
    // 22).
    YFuzzFont(int32_t ascent, int32_t lineHeight) { SetMetrics(ascent, lineHeight - ascent, lineHeight); }
    void RenderGlyph(uint16_t code, YGlyph& glyph) override
    {
        glyph.Reset();
        glyph.valid = 1;
        // Advances run from 3 to 11 and tops from 0 to 2: 'A' (65) gets advance 5 and top 2.
        glyph.advanceX = 3 + code % 9;
        glyph.top = code % 3;
        // Control codes and the space advance but leave the glyph without a mask.
        if (code <= 32)
            return;
        glyph.mask = std::make_unique<YAlphaMask>();
        glyph.mask->SetSize(YVector2DT<int>{glyph.advanceX, GetAscent()});
        // Only the low byte of the code counts, so 0x141 fills the mask with the same value as
        // 0x41.
        glyph.mask->Fill(uint8_t(code));
        glyph.mask->BuildRuns();
    }
};

class YFuzzDrawer : public YDrawerToYBitmap
{
public:
    explicit YFuzzDrawer(YBitmap* bitmap)
        : YDrawerToYBitmap(bitmap)
        , m_small(7, 10)
        , m_large(15, 22)
    {
        m_icon.SetSize(YVector2DT<int>{9, 7});
        m_icon.Fill(200);
        m_icon.BuildRuns();
        m_bitmap.SetSize(YVector2DT<int>{5, 6});
    }
    YFont* GetFont(int32_t number) override
    {
        // Number 3 has no font, so that markup can reach the null answer; 4 and up give the large
        // font, everything else, negatives included, the small one.
        return number >= 4 ? &m_large : number == 3 ? nullptr : &m_small;
    }
    YColor GetColor(int32_t number) override
    {
        // Both casts wrap: number 7 gives red 280 - 256 = 24, and number 56 gives alpha 0.
        return YColor(uint8_t(number * 40), 90, 160, uint8_t(200 + number));
    }
    YAlphaMask* GetIcon(int32_t number) override { return number % 2 ? &m_icon : nullptr; }
    YBitmap* GetBitmap(int32_t number) override { return number < 3 ? &m_bitmap : nullptr; }
    // Negative for every number below 7: 6 gives -2 and 7 gives 1.
    int32_t GetMetric(int32_t number) override { return number * 3 - 20; }

private:
    YFuzzFont m_small;
    YFuzzFont m_large;
    YAlphaMask m_icon;
    YBitmap m_bitmap;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    std::unique_ptr<YSTML> document;
    try
    {
        // A first byte of 's' switches the constructor's flag on, and stays part of the text that
        // is parsed.
        document = std::make_unique<YSTML>(YString::FromUTF8(reinterpret_cast<const char*>(data), int(size)),
                                           size > 0 && data[0] == 's');
    }
    catch (const YException&)
    {
        return 0;
    }
    YBitmap image(YVector2DT<int>{8, 8});
    document->SetImage(YSTMLImageToId("pic"), &image);
    YBitmap target(YVector2DT<int>{160, 120});
    YFuzzDrawer drawer(&target);
    YSTMLPaintContext context{document.get(), &drawer, 0, YColor(20, 30, 40, 255)};
    std::unique_ptr<YSTMLItem> copy = document->Clone();
    // No exception is caught from here on: a YException from measuring, layout or painting fails
    // the run, while one from parsing only drops the input.
    for (const int32_t width : {1, 97, 640})
    {
        int32_t used = 0;
        document->MeasureHeight(context, width, used);
        document->GetMinimalWidth(context);
        document->GetMinimalHeight(context);
        const int32_t height = document->Layout(context, width, 100000);
        // The rectangle starts left of and above the bitmap and is as wide as the layout, edges
        // included: for width 97 it spans -3 to 93. Width 640 also runs past the right edge of the
        // 160 pixel target.
        document->Paint(context, YRectT<int>{-3, -5, width - 4, height - 6}, width == 97);
    }
    // The copy was cloned before the first layout and gets its own here, though the context still
    // points to the original document.
    copy->Layout(context, 50, 50);
    copy->Paint(context, YRectT<int>{0, 0, 49, 49}, false);
    return 0;
}
