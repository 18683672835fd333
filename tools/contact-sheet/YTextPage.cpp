// The contact sheet's page of text: glyph-run output under every operation and a styled help page.
#include "YTextPage.h"

#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/fonts/YFont.h"
#include "graphics/fonts/YFontLibrary.h"
#include "graphics/stml/YSTML.h"

#include <memory>

namespace
{
// With the gap of 4, neighbouring cells start 154 pixels apart across and 96 down; YTextPageSize
// and the cell loop both build on that step.
constexpr int kCellWidth = 150;
constexpr int kCellHeight = 92;
constexpr int kGap = 4;
const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/";

// The descriptor's file is the DejaVu folder, which ends in a slash, with the bare file name
// appended. The size is set after the file is loaded, and the caller owns the font.
std::unique_ptr<YFont> LoadFont(const char* file, double height)
{
    auto font = std::make_unique<YFont>();
    YFontDescriptor descriptor;
    descriptor.file = YString(kDejaVu) + YString::FromUTF8(file);
    font->LoadFromFile(descriptor);
    font->SetSize(height, 0);
    return font;
}

// A sub-drawer over the page's drawer whose style answers the help page: DejaVu fonts by number, plain
// colours, a round bullet icon.
class YPageStyle : public YDrawer
{
public:
    explicit YPageStyle(YDrawer* page)
    {
        // Only the pointer is taken, so the page's drawer must outlive this object; in
        // YPaintTextPage the style is a local and ends first.
        parent = page;
        // Files and sizes are read in parallel, and the index is the number GetFont is asked for:
        // number 4 is the bold face at -20. The count of eight appears again in the loop, in
        // m_fonts and in GetFont's range test, so a further font means changing all of them.
        const char* files[] = {"DejaVuSans.ttf",  "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                               "DejaVuSans.ttf",  "DejaVuSans-Bold.ttf", "DejaVuSans-Bold.ttf",
                               "DejaVuSerif.ttf", "DejaVuSerif.ttf"};
        const double sizes[] = {-13, -13, -13, -11, -20, -16, -15, -13};
        for (int i = 0; i < 8; ++i)
            m_fonts[i] = LoadFont(files[i], sizes[i]);
        m_bullet.SetSize(YVector2DT<int>{9, 9});
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
            {
                // Squared distance from the centre pixel (4, 4), which avoids a root. Up to 9 is
                // solid, up to 16 is a softer rim, beyond that is empty: (4, 1) gives 9 and 255,
                // (4, 0) gives 16 and 120, the corner (0, 0) gives 32 and 0.
                const int d = (x - 4) * (x - 4) + (y - 4) * (y - 4);
                m_bullet.GetBytes()[y * 9 + x] = uint8_t(d <= 9 ? 255 : d <= 16 ? 120 : 0);
            }
        m_bullet.BuildRuns();
    }
    // A number outside 0 to 7 falls back to font 0, so the page never gets a null font for an
    // unknown number. The style keeps ownership; the pointer is good only while the style lives.
    YFont* GetFont(int32_t number) override { return m_fonts[number >= 0 && number < 8 ? number : 0].get(); }
    YColor GetColor(int32_t number) override
    {
        static const YColor kColours[] = {YColor(20, 24, 32, 255), YColor(70, 90, 120, 255),
                                          YColor(200, 30, 30, 255), YColor(20, 140, 40, 255),
                                          YColor(30, 60, 200, 255)};
        // Numbers outside 0 to 4 get the dark text colour at index 0, the same fallback as for
        // fonts.
        return number >= 0 && number < 5 ? kColours[number] : kColours[0];
    }
    // The number is ignored: whatever icon the markup asks for, it gets the one bullet mask, which
    // the style still owns.
    YAlphaMask* GetIcon(int32_t) override { return &m_bullet; }

private:
    std::unique_ptr<YFont> m_fonts[8];
    YAlphaMask m_bullet;
};

// The adjacent literals join into one string without separators, so a piece that ends in
// mid-sentence must carry its own trailing space.
const char kHelp[] =
    "<header1>Filter modulation</header1>"
    "<p>The <b>two filters</b> follow an <i>LFO</i>, the <cred>level follower</cred>, the "
    "<cgreen>notes</cgreen> "
    "you play and your hand on the knobs. Drag a knob with the <b>right</b> button to set its modulation "
    "range; "
    "hold <cblue>Shift</cblue> for fine steps.</p><hline/>"
    "<tr cellspaces=\"8\" border=\"1\" padding=\"3\"><td width=\"28%\" "
    "fill=\"3060A0FF\"><center><b>Cutoff</b>"
    "</center></td><td><left><s>The corner frequency of both filters, 20 Hz to 20 kHz, on a logarithmic "
    "scale.</s></left></td></tr>"
    "<li size=\"1\"><left>Resonance lifts the band around the cutoff.</left></li>"
    "<li size=\"1\"><left><l3>Drive</l3> saturates before the filters.</left></li>"
    "<header2>Meters</header2><p><indicator width=\"100%\" height=\"14\" value=\"0.72\" max=\"1\" "
    "middle=\"0.5\" "
    "color=\"40A040FF\"/></p><left><ci>Inverted run</ci>, <alpha value=\"96\">faded text</alpha> and "
    "<rectangle width=\"40\" height=\"8\" bordercolor=\"000000FF\"/>a rectangle below.</left>";
// Four by four gives exactly the 16 cells for operations 1 to 16. The loop that fills them counts
// operations and not rows, so another operation needs another row here.
constexpr int kColumns = 4;
constexpr int kRows = 4;
constexpr int kHelpWidth = 420;
} // namespace

YVector2DT<int> YTextPageSize()
{
    // Works out to 1044 by 448: 4 + 4 * 154 + 420 + 4 across and 4 + 4 * 96 + 60 down. The extra
    // 60 lies below the cells and gives the help column more height.
    return {kGap + kColumns * (kCellWidth + kGap) + kHelpWidth + kGap,
            kGap + kRows * (kCellHeight + kGap) + 60};
}

void YPaintTextPage(YDrawer& drawer)
{
    // Comes before the first LoadFont; the page style loads its eight fonts later in this
    // function.
    YStartFontLibrary();
    const std::unique_ptr<YFont> font = LoadFont("DejaVuSans.ttf", -12);
    const std::unique_ptr<YFont> title = LoadFont("DejaVuSans-Bold.ttf", -14);
    const int columns = kColumns;
    const int helpWidth = kHelpWidth;
    const int width = YTextPageSize().x;
    const int height = YTextPageSize().y;
    YBitmap background(YVector2DT<int>{width, height});
    // A varied, partly transparent ground for the operations to work on: red climbs from 70 to 209
    // across, green falls from 210 to 111 down, and blue switches between 120 and 170 in squares
    // of 20 pixels.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            background.GetPixels()[y * width + x] =
                YColor(uint8_t(70 + 140 * x / width), uint8_t(210 - 100 * y / height),
                       uint8_t(120 + 50 * ((x / 20 + y / 20) % 2)), 160);
    drawer.SetClipRect(YRectT<int>{0, 0, width - 1, height - 1});
    drawer.BitBlt(YRectT<int>{0, 0, width - 1, height - 1}, background, {0, 0}, 255, YColorOp::Copy);
    const YString text = YString::FromUTF8("Cutoff and resonance follow the LFO; drive saturates the band.");
    for (int op = 1; op <= 16; ++op)
    {
        // Operations count from 1, cells from 0: operation 6 lands in column 1, row 1, at x = 158
        // and y = 100.
        const int x = kGap + (op - 1) % columns * (kCellWidth + kGap);
        const int y = kGap + (op - 1) / columns * (kCellHeight + kGap);
        const YRectT<int> cell{x, y, x + kCellWidth - 1, y + kCellHeight - 1};
        drawer.SetClipRect(cell);
        const YColorOp operation{int32_t(op)};
        // The shadow strength is a setting of the drawer and not of one call, so it is raised for
        // the title and put back to 0 before the body text.
        drawer.textShadowStrength = 160;
        drawer.AlignedTextOut(title.get(), YRectT<int>{x + 2, y + 2, cell.right - 2, y + 19},
                              operation.GetName(), 1 | 16, YColor(250, 250, 250, 255), operation);
        drawer.textShadowStrength = 0;
        // With four columns, op % 4 gives each column one alignment value: 1, 2, 3 and 0 from left
        // to right.
        drawer.AlignedTextOut(font.get(), YRectT<int>{x + 4, y + 22, cell.right - 4, cell.bottom - 2}, text,
                              uint8_t(op % 4), YColor(20, 40, 150, 230), operation);
    }
    // Widens the clip again; left at the cell of operation 16 it would cut off the help panel.
    drawer.SetClipRect(YRectT<int>{0, 0, width - 1, height - 1});

    YPageStyle style(&drawer);
    YSTML help(YString::FromUTF8(kHelp));
    // The context holds the addresses of the page and the style, so both must stay alive until
    // Paint is done.
    YSTMLPaintContext context{&help, &style, 0, style.GetColor(0)};
    const int left = kGap + columns * (kCellWidth + kGap);
    style.FillRectangle(YRectT<int>{left, kGap, left + helpWidth - 1, height - kGap - 1},
                        YColor(250, 248, 240, 255), YColorOp::Copy);
    // Layout comes first because its result sets the bottom of the rectangle painted next. The
    // width must agree in both: 420 - 16 = 404 here, and x from 628 to 1031, both included, is 404
    // pixels there.
    const int32_t helpHeight = help.Layout(context, helpWidth - 16, height - 2 * kGap - 16);
    help.Paint(context, YRectT<int>{left + 8, kGap + 8, left + helpWidth - 9, kGap + 8 + helpHeight - 1},
               false);
    drawer.textShadowStrength = 0;
}

void YPaintTextPage(const YString& path)
{
    // Declared before the drawer that points at it, so the bitmap outlives the drawer.
    YBitmap page(YTextPageSize());
    YDrawerToYBitmap drawer(&page);
    YPaintTextPage(drawer);
    page.ResetClipRect();
    page.SaveToPNGFile(path);
}
