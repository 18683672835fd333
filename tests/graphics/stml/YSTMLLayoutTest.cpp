// Tests of styled-text layout and painting: line breaking and justification of paragraphs, run colours,
// table rows and cells, objects and backgrounds, and a help page painted with DejaVu.
#include "../YRasterTestSupport.h"
#include "../YScreenshot.h"
#include "YSTMLTestDrawer.h"
#include "graphics/stml/YSTML.h"
#include "graphics/stml/YSTMLObjects.h"
#include "graphics/stml/YSTMLParagraph.h"
#include "graphics/stml/YSTMLTable.h"
#include "graphics/stml/YSTMLTextLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A paragraph of one run with `text` (line feeds and all, as the markup reader never hands them over).
std::unique_ptr<YSTMLParagraph> Paragraph(const char* text, uint8_t flags = 0)
{
    auto paragraph = std::make_unique<YSTMLParagraph>();
    paragraph->runs[0]->text = YString::FromUTF8(text);
    paragraph->flags = flags;
    return paragraph;
}

// The places of the glyph elements of a paragraph laid out in `rect`.
std::vector<YVector2DT<int>> Glyphs(YSTMLTestDrawer& drawer, const YSTMLParagraph& paragraph,
                                    YRectT<int> rect)
{
    YSTMLPaintContext context = drawer.Context(nullptr);
    YSTMLRunIterator runs(context, paragraph);
    YSTMLTextLayout layout(runs);
    layout.Start(rect, paragraph.flags);
    std::vector<YVector2DT<int>> places;
    YSTMLElement element;
    while (layout.NextElement(element))
        if (element.kind == 0 && element.mask != nullptr)
            places.push_back(YVector2DT<int>{element.x, element.y});
    return places;
}

using Places = std::vector<YVector2DT<int>>;
} // namespace

TEST(YSTMLLayoutTest, ParagraphsBreakWordsAndJustifyAllButTheirLastLine)
{
    YSTMLTestDrawer drawer(10, 10);
    // Spare 9 over 5 gaps between the 6 characters consumed: 1 after each, the remaining 4 to the one
    // blank that is not the break; the last line keeps its natural spacing.
    EXPECT_EQ(Glyphs(drawer, *Paragraph("aa bb cc", 3), YRectT<int>{0, 0, 43, 99}),
              (Places{{0, 0}, {8, 0}, {28, 0}, {36, 0}, {0, 12}, {7, 12}}));
    // A word wider than the paragraph is split where it overflows.
    EXPECT_EQ(Glyphs(drawer, *Paragraph("abcdefg"), YRectT<int>{0, 0, 20, 99}),
              (Places{{0, 0}, {7, 0}, {14, 0}, {0, 12}, {7, 12}, {14, 12}, {0, 24}}));
    // Not even the first character fits: nothing from there on.
    EXPECT_EQ(Glyphs(drawer, *Paragraph("abc"), YRectT<int>{0, 0, 4, 99}), Places{});
    // Single line: exactly what comes before the line feed.
    EXPECT_EQ(Glyphs(drawer, *Paragraph("ab\nc", 16), YRectT<int>{0, 0, 4, 99}), (Places{{0, 0}, {7, 0}}));
    // Centred and right-aligned lines.
    EXPECT_EQ(Glyphs(drawer, *Paragraph("ab", 1), YRectT<int>{0, 0, 20, 99}), (Places{{4, 0}, {11, 0}}));
    EXPECT_EQ(Glyphs(drawer, *Paragraph("ab", 2), YRectT<int>{10, 5, 30, 99}), (Places{{17, 5}, {24, 5}}));
}

TEST(YSTMLLayoutTest, ParagraphsMeasureTheirLinesWordsAndFonts)
{
    YSTMLTestDrawer drawer(10, 10);
    YSTMLPaintContext context = drawer.Context(nullptr);
    auto paragraph = Paragraph("aa bbb c");
    int32_t used = 0;
    EXPECT_EQ(paragraph->MeasureHeight(context, 30, used), 36);
    EXPECT_EQ(used, 21);
    EXPECT_EQ(paragraph->GetMinimalWidth(context), 21);
    EXPECT_EQ(paragraph->Layout(context, 1000, 1000), 12);
    EXPECT_TRUE(paragraph->WrapsText());
    // Without text: one line of the first run's font.
    auto empty = Paragraph("");
    empty->runs[0]->font = 4;
    EXPECT_EQ(empty->Layout(context, 100, 100), 20);
    EXPECT_EQ(empty->MeasureHeight(context, 100, used), 20);
    EXPECT_EQ(empty->GetMinimalHeight(context), 20);
    auto single = Paragraph("ab  cd", 16);
    EXPECT_EQ(single->GetMinimalWidth(context), 42);
    EXPECT_FALSE(single->WrapsText());
}

TEST(YSTMLLayoutTest, RunsTakeTheDefaultColourAndTheirAlpha)
{
    YSTMLTestDrawer drawer(10, 10);
    YSTMLPaintContext context = drawer.Context(nullptr);
    context.defaultColor = YColor(10, 20, 30, 255);
    auto paragraph = Paragraph("a");
    paragraph->runs[0]->alpha = 128;
    paragraph->runs.Add(new YSTMLRun());
    paragraph->runs[1]->text = "b";
    paragraph->runs[1]->colour = 2;
    YSTMLRunIterator runs(context, *paragraph);
    EXPECT_FALSE(runs.NextRun());
    EXPECT_EQ(runs.colour, YColor(10, 20, 30, 128));
    runs.Seek(1);
    EXPECT_FALSE(runs.NextRun());
    EXPECT_EQ(runs.colour, YColor(255, 0, 0, 255));
    runs.Seek(2);
    EXPECT_TRUE(runs.NextRun());
}

TEST(YSTMLLayoutTest, CellsWithoutWidthsShareTheRowBetweenItsSpaces)
{
    YSTML document("<tr cellspaces=\"6\"><td fill=\"FF0000FF\" padding=\"0\">a</td>"
                   "<td fill=\"0000FFFF\" padding=\"0\">b</td></tr>");
    YSTMLTestDrawer drawer(120, 20);
    YSTMLPaintContext context = drawer.Context(&document);
    YSTMLTableRow& row = *dynamic_cast<YSTMLTableRow*>(document.children[0]);
    EXPECT_EQ(row.Layout(context, 120, 100), 12);
    EXPECT_EQ(row.cells[0]->width, 57);
    EXPECT_EQ(row.cells[1]->width, 57);
    row.Paint(context, YRectT<int>{0, 0, 119, 11}, false);
    // The fills are gradients from the cell colour to a slightly darker one.
    EXPECT_GT(drawer.Pixel(56, 11).red, 230);
    EXPECT_EQ(drawer.Pixel(57, 11), YColor(255, 255, 255, 255));
    EXPECT_EQ(drawer.Pixel(62, 11), YColor(255, 255, 255, 255));
    EXPECT_GT(drawer.Pixel(63, 11).blue, 230);
    EXPECT_EQ(drawer.Pixel(63, 11).red, 0);
}

TEST(YSTMLLayoutTest, AnAutosizedCellCountsItsInsetTwiceAndRowsMeasureTheirNeeds)
{
    YSTML document("<tr><td autosize=\"1\" padding=\"3\" border=\"1\">abc</td><td width=\"50%\">xx yy</td>"
                   "<td width=\"10\" padding=\"0\">z</td></tr>");
    YSTMLTestDrawer drawer(10, 10);
    YSTMLPaintContext context = drawer.Context(&document);
    YSTMLTableRow& row = *dynamic_cast<YSTMLTableRow*>(document.children[0]);
    EXPECT_EQ(row.ComputeFixedWidths(context), (21 + 8 + 8) + 10);
    EXPECT_EQ(row.cells[0]->width, 37);
    // The percentage cell needs 100 / 50 of its widest word and padding (14 + 4) at least.
    EXPECT_EQ(row.GetMinimalWidth(context), 47 + 36);
    int32_t used = 0;
    EXPECT_EQ(row.MeasureHeight(context, 200, used), 12 + 8);
    EXPECT_EQ(used, 47 + (5 * 7 + 4) * 2);
}

TEST(YSTMLLayoutTest, IndicatorsBarFromTheMiddleToTheValueAndOnlyFrameWithoutARange)
{
    struct Case
    {
        double value;
        double minimum;
        double maximum;
        double middle;
        int barFrom; // -1: no bar
        int barTo;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{2.0, 0.0, 1.0, 0.0, 0, 100},
                          {0.25, 0.0, 1.0, 0.5, 25, 50},
                          {0.5, 1.0, 1.0, 0.0, -1, -1},
                          {nan, 0.0, 1.0, 0.0, -1, -1},
                          {0.5, 0.0, 1.0, nan, -1, -1}};
    for (const Case& c : cases)
    {
        YSTMLTestDrawer drawer(101, 10);
        YSTMLPaintContext context = drawer.Context(nullptr);
        YSTMLIndicator indicator;
        indicator.value = c.value;
        indicator.minimum = c.minimum;
        indicator.maximum = c.maximum;
        indicator.middle = c.middle;
        indicator.PaintObject(context, YRectT<int>{0, 0, 100, 9}, false);
        const bool placeable = c.barFrom >= 0;
        const int middle = int(c.middle * 100);
        for (int x = 3; x < 98; ++x)
        {
            if (placeable && std::abs(x - middle) <= 1)
                continue; // the middle mark
            const bool bar = placeable && x >= c.barFrom && x <= c.barTo;
            EXPECT_EQ(drawer.Pixel(x, 4).green < 200, bar) << "value " << c.value << " x " << x;
        }
        // The frame is always there.
        EXPECT_EQ(drawer.Pixel(50, 1), YColor(0, 0, 0, 255)) << c.value;
    }
}

TEST(YSTMLLayoutTest, TheContrastColourBrightensDarkColoursAndBlackensLightOnes)
{
    struct Case
    {
        YColor in;
        YColor out;
    };
    const Case cases[] = {{YColor(0, 90, 30, 7), YColor(0, 255, 85, 7)},
                          {YColor(128, 0, 0, 255), YColor(0, 0, 0, 255)},
                          {YColor(0, 0, 0, 0), YColor(255, 255, 255, 0)},
                          {YColor(100, 50, 0, 255), YColor(255, 127, 0, 255)},
                          {YColor(200, 10, 10, 255), YColor(0, 0, 0, 255)}};
    for (const Case& c : cases)
    {
        YColor colour = c.in;
        YGetContrastColor(colour);
        EXPECT_EQ(colour, c.out) << c.in;
    }
}

TEST(YSTMLLayoutTest, InvertedRunsAndFilledBackgroundsTakeContrastingText)
{
    YSTML document("<p invert=\"1\">a<ci>b</ci></p>");
    YSTMLTestDrawer drawer(40, 12);
    YSTMLPaintContext context = drawer.Context(&document);
    document.Layout(context, 40, 12);
    document.Paint(context, YRectT<int>{0, 0, 39, 11}, false);
    // The paragraph is filled with the text colour, so its plain text takes the contrast colour, while
    // the inverted run, inverted once more, keeps its own colour on a cell of the text colour.
    EXPECT_GT(drawer.Pixel(2, 2).red, 250);
    EXPECT_LT(drawer.Pixel(9, 2).red, 20);
    EXPECT_LT(drawer.Pixel(13, 11).red, 20);
}

TEST(YSTMLLayoutTest, PaintsAHelpPageWithDejaVu)
{
    YStartFontLibrary();
    YSTMLTestDrawer drawer(420, 300, YColor(246, 244, 238, 255));
    const char* files[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                           "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Bold.ttf"};
    const double sizes[] = {-13, -13, -13, -11, -20, -16};
    for (int i = 0; i < 6; ++i)
    {
        auto font = std::make_unique<YFont>();
        YFontDescriptor descriptor;
        descriptor.file = YString::FromUTF8(YDejaVuPath(files[i]).c_str());
        font->LoadFromFile(descriptor);
        font->SetSize(sizes[i], 0);
        drawer.fonts[i] = std::move(font);
    }
    drawer.fonts[-1] = nullptr;
    drawer.fonts.erase(-1);
    YSTML document(
        "<header1>Filter modulation</header1>"
        "<p>The <b>two filters</b> follow an <i>LFO</i>, the <cred>level follower</cred> and the notes you "
        "play. Drag a knob with the <b>right</b> button to hear the modulation range; hold the "
        "<cblue>Shift</cblue> key for fine steps.</p><hline/>"
        "<tr cellspaces=\"8\" border=\"1\" padding=\"2\"><td width=\"30%\" "
        "fill=\"3060A0FF\"><center><b>Cutoff</b>"
        "</center></td><td><s>Sets the corner frequency, 20 Hz to 20 kHz.</s></td></tr>"
        "<li size=\"1\"><left>Resonance lifts the band around the cutoff.</left></li>"
        "<li size=\"2\">Drive saturates before the filter.</li>"
        "<p><indicator width=\"100%\" height=\"14\" value=\"0.7\" min=\"0\" max=\"1\" middle=\"0.5\" "
        "color=\"40A040FF\"/></p><left><ci>Inverted run</ci> and <alpha value=\"96\">faded "
        "text</alpha>.</left>");
    YSTMLPaintContext context = drawer.Context(&document);
    const int32_t height = document.Layout(context, 400, 280);
    EXPECT_GT(height, 150);
    document.Paint(context, YRectT<int>{10, 10, 409, 10 + height - 1}, false);
    YSaveScreenshot(drawer.picture, "stml-help-page");
    // Some text ink landed in the first lines, and the table's cell fill.
    int inked = 0;
    for (int x = 10; x < 400; ++x)
        for (int y = 10; y < 60; ++y)
            inked += drawer.Pixel(x, y).red < 100;
    EXPECT_GT(inked, 200);
}
