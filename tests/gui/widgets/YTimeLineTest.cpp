// Tests of the time line: its size from the marks and the dots it paints on its line.
#include "gui/widgets/YTimeLine.h"

#include "graphics/fonts/YTestFont.h"
#include "gui/widgets/YWidgetTestSupport.h"

#include <gtest/gtest.h>

TEST(YTimeLineTest, TheWidestMarkTimesTheCountAndTheTallestPlusSixteenAndNoMarksKeepTheSize)
{
    YTestFont font; // characters 7 wide, lines 12 high
    YPaletteStyle style;
    style.font = &font;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    std::vector<YContent> marks{YContent(YString("Inpt"), 24), YContent(YString("Filters"), 24),
                                YContent(YString("Write"), 24)};
    auto* line = new YTimeLine(&window, YString("t"), &marks);
    EXPECT_EQ(line->GetContentSize(), (YVector2DT<int>{3 * 49, 12 + 16}));
    EXPECT_EQ(line->LayoutBorder.y, 10);
    std::vector<YContent> none;
    line->marks = &none;
    EXPECT_EQ(line->GetContentSize(), (YVector2DT<int>{0, 0}));
}

TEST(YTimeLineTest, EveryMarkHasADotOnTheLineAndTheCurrentOneABiggerDot)
{
    YPaletteStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    std::vector<YContent> marks(3);
    auto* line = new YTimeLine(&window, YString("t"), &marks);
    line->currentMark = 1;
    const std::map<char, YColor> key{{'S', YColor(100, 100, 100)}, {'.', YColor(0, 0, 0)}};
    // 60 x 30: steps of 20, the line at y 21 from x 10 to 49, dots at x 10, 29 and 49.
    const std::vector<std::string> rows =
        YPictureGrid(YPaintControl(*line, style, {60, 30}, "timeline"), key);
    EXPECT_EQ(rows[21].substr(15, 10), std::string(10, 'S'));
    EXPECT_EQ(rows[21].substr(35, 10), std::string(10, 'S'));
    EXPECT_EQ(rows[21].substr(0, 6), std::string(6, '.'));
    // Painted pixels off the line around each dot's centre: the current dot's are the most.
    auto dot = [&](int32_t cx)
    {
        int count = 0;
        for (int y = 16; y <= 26; ++y)
            for (int x = cx - 5; x <= cx + 5; ++x)
                count += y != 21 && rows[size_t(y)][size_t(x)] != '.' ? 1 : 0;
        return count;
    };
    EXPECT_GT(dot(10), 0);
    EXPECT_GT(dot(49), 0);
    EXPECT_GT(dot(29), dot(10) + 10);

    std::vector<YContent> none;
    line->marks = &none;
    const std::vector<std::string> empty =
        YPictureGrid(YPaintControl(*line, style, {60, 30}, "timeline-empty"), key);
    EXPECT_EQ(empty[21], std::string(60, '.'));
}
