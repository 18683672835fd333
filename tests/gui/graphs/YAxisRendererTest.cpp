// Tests of the axis renderers: decibel, stepped and frequency marks, greedy label layout with skipped
// labels as minor ticks, and vertical flipping.
#include "gui/graphs/YAxisRenderer.h"

#include "graphics/YScreenshot.h"
#include "graphics/fonts/YTestFont.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "support/YTestText.h"
#include "values/YValueEnum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Joins the label texts with commas so that one string compares a whole axis. No marks give "",
// which is how the tables below write an empty axis.
std::string Labels(const std::vector<YAxisMark>& marks)
{
    std::string text;
    for (const YAxisMark& mark : marks)
        text += (text.empty() ? "" : ",") + YTestText(mark.content.GetText());
    return text;
}
} // namespace

TEST(YAxisRendererTest, DecibelMarksRunFromSilenceInSixDecibelStepsOnASquareRootScale)
{
    YAxisRendererVolumedB zero(0);
    const std::vector<YAxisMark> marks = zero.GetMarks();
    ASSERT_EQ(marks.size(), 22u);
    EXPECT_EQ(YTestText(marks[0].content.GetText()), "silence");
    EXPECT_EQ(YTestText(marks[20].content.GetText()), "-6 dB");
    EXPECT_NEAR(marks[20].position, 0.708, 0.001);
    EXPECT_DOUBLE_EQ(marks[21].position, 1.0);
    EXPECT_EQ(marks[0].content.GetTextFlags(), 24);
    // -125 lies below the lowest step, -120 dB, so a single mark is left.
    YAxisRendererVolumedB below(-125);
    EXPECT_EQ(below.GetMarks().size(), 1u);
}

// A mark's position is (value - minimum) / (maximum - minimum). With step 6 over -70 ... 0 the
// first multiple is -66, not the minimum, and the second is -60, at 10 / 70. In the rows with two
// or more marks the maximum is itself a multiple of the step, so the last mark must sit at 1.
TEST(YAxisRendererTest, SteppedValuesFallOnMultiplesOfTheStepAndBadStepsMakeNoMarks)
{
    struct Case
    {
        int32_t step;
        const char* unit;
        double minimum, maximum;
        const char* labels;
        double secondPosition;
    };
    // 5 ... 5 makes no mark because 5 is no multiple of 10, while 0.2 ... 0.4 rounds to 0 at both
    // ends, which is one.
    const Case cases[] = {
        {10, "dB", -80, 0, "-80 dB,-70 dB,-60 dB,-50 dB,-40 dB,-30 dB,-20 dB,-10 dB,0 dB", 0.125},
        {3, "LU", -18, 9, "-18 LU,-15 LU,-12 LU,-9 LU,-6 LU,-3 LU,0 LU,3 LU,6 LU,9 LU", 3.0 / 27},
        {6, "", -70, 0, "-66,-60,-54,-48,-42,-36,-30,-24,-18,-12,-6,0", 10.0 / 70},
        {0, "dB", -80, 0, "", 0},
        {-5, "dB", -80, 0, "", 0},
        {10, "", 5, 5, "", 0},
        {10, "", 0.2, 0.4, "0", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.labels);
        YAxisRendererVolumedBValues renderer(c.step, YString(c.unit), c.minimum, c.maximum);
        const std::vector<YAxisMark> marks = renderer.GetMarks();
        EXPECT_EQ(Labels(marks), c.labels);
        if (marks.size() >= 2)
        {
            EXPECT_DOUBLE_EQ(marks[1].position, c.secondPosition);
            EXPECT_DOUBLE_EQ(marks.back().position, 1.0);
        }
        else if (marks.size() == 1)
        {
            // A range that rounds to one value: that value is the rounded maximum, at the axis' end.
            EXPECT_DOUBLE_EQ(marks[0].position, 1.0);
        }
    }
}

// The renderer starts with the marks of -80 ... 0 dB, so an empty result shows that a bad step or
// a reversed range clears the old marks instead of keeping them. Positions are (value - first) /
// (last - first): in 1 ... 10 by 4 the marks 5 and 9 sit at 4/9 and 8/9, and 10 gets no mark as
// the steps miss it.
TEST(YAxisRendererTest, IntegerAndPercentMarksReplaceTheMarksAndBadStepsLeaveNone)
{
    struct Case
    {
        bool percent;
        int32_t first, last, step;
        const char* labels;
        std::vector<double> positions;
    };
    const Case cases[] = {
        {true, 0, 100, 25, "0%,25%,50%,75%,100%", {0, 0.25, 0.5, 0.75, 1}},
        {false, 1, 10, 4, "1,5,9", {0, 4.0 / 9, 8.0 / 9}},
        {false, -2, 2, 2, "-2,0,2", {0, 0.5, 1}},
        {true, 7, 7, 5, "7%", {0}},
        {false, 0, 10, 0, "", {}},
        {true, 0, 10, -3, "", {}},
        {false, 10, 0, 1, "", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.labels);
        YAxisRendererVolumedBValues renderer(10, YString("dB"), -80, 0);
        if (c.percent)
            renderer.SetPercentMarks(c.first, c.last, c.step);
        else
            renderer.SetIntegerMarks(c.first, c.last, c.step);
        const std::vector<YAxisMark> marks = renderer.GetMarks();
        EXPECT_EQ(Labels(marks), c.labels);
        ASSERT_EQ(marks.size(), c.positions.size());
        for (size_t i = 0; i < marks.size(); ++i)
            EXPECT_DOUBLE_EQ(marks[i].position, c.positions[i]);
    }
}

// Labels follow 1, 2, 5 in each decade, and minor positions fill the whole multiples of the decade
// between two labels, so 100 to 200 has none. The constructor takes the limits as base-ten
// logarithms, not in hertz.
TEST(YAxisRendererTest, FrequencyMarksFollowTheOneTwoFivePatternWithSubdivisions)
{
    YAxisRendererFrequencyLog renderer(std::log10(20.0), std::log10(20000.0));
    const std::vector<YAxisMark> marks = renderer.GetMarks();
    EXPECT_EQ(Labels(marks), "20,50,100,200,500,1k,2k,5k,10k,20k");
    EXPECT_DOUBLE_EQ(marks.back().position, 1.0);
    EXPECT_EQ(marks[0].minorPositions.size(), 2u); // 30 and 40 Hz
    EXPECT_EQ(marks[1].minorPositions.size(), 4u); // 60 .. 90 Hz
    EXPECT_TRUE(marks[2].minorPositions.empty());
}

// The end labels are pushed inside the axis, the inner ones centred on their position. Rectangles
// are inclusive: "50" is 14 wide around x 49 and takes 42 ... 55, while "100" is 21 wide, ends at
// 99 and so starts at 79.
TEST(YAxisRendererTest, LabelsArePlacedFromTheEndsInwardsAndTheOnesThatDoNotFitBecomeTicks)
{
    YTestFont font; // characters 7 wide, lines 12 high
    YPaletteStyle style;
    style.font = &font;
    YControl window(nullptr, YString("w"));
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(&window, &style);
    YAxisParameters parameters;

    YAxisRendererVolumedBValues values(50, YString(), 0, 100);
    YAxisLayout wide;
    values.LayoutMarks(drawer, {0, 0, 99, 10}, 1, wide, parameters, 0, 1);
    EXPECT_EQ(Labels(wide.placed), "0,50,100");
    ASSERT_EQ(wide.placed.size(), 3u);
    EXPECT_EQ(wide.placed[0].rect, (YRectT<int>{0, 0, 6, 10}));
    EXPECT_EQ(wide.placed[1].rect, (YRectT<int>{42, 0, 55, 10}));
    EXPECT_EQ(wide.placed[2].rect, (YRectT<int>{79, 0, 99, 10}));
    YAxisLayout narrow;
    // Over 30 pixels "100" takes 9 ... 29, and "50" centred on 14 would need 7 ... 20, so it is
    // left out.
    values.LayoutMarks(drawer, {0, 0, 29, 10}, 1, narrow, parameters, 0, 1);
    EXPECT_EQ(Labels(narrow.placed), "0,100");
    EXPECT_TRUE(narrow.ticks.empty()); // stepped values draw no minor ticks

    YAxisRendererVolumedB decibels(0);
    YAxisLayout vertical;
    // At most eight lines of 12 rows fit into 100 rows, so most of the 22 marks lose their label.
    // Rows count downwards, which puts position 1 at row 0.
    decibels.LayoutMarks(drawer, {0, 0, 40, 99}, 2, vertical, parameters, 0, 1);
    ASSERT_GE(vertical.placed.size(), 2u);
    EXPECT_EQ(YTestText(vertical.placed.back().content.GetText()), "0 dB");
    EXPECT_EQ(vertical.placed.back().rect, (YRectT<int>{0, 0, 40, 11})); // the top end of a vertical axis
    EXPECT_FALSE(vertical.ticks.empty());                                // the labels left out
    YPaintAxis(decibels, drawer, {0, 0, 40, 99}, 2, parameters);
}

// The style's text colour is red while the axis is drawn in a grey of 100, so a label coloured by
// the style would show. The ticks are that grey at half alpha over black, 100 / 2 = 50.
TEST(YAxisRendererTest, APaintedAxisShowsItsLabelsInTheShapeColourAndItsTicksAtHalfItsAlpha)
{
    YTestFont font; // characters 7 wide, lines 12 high, drawn as full boxes
    YPaletteStyle style;
    style.font = &font;
    style.palette[0] = YColor(255, 0, 0, 255); // the text colour must not show
    YControl window(nullptr, YString("w"));
    YBitmap shot;
    shot.SetSize({100, 21});
    shot.Fill(YColor(0, 0, 0, 255));
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(&window, &style);
    drawer.target = &shot;
    YAxisParameters parameters;
    parameters.tickLength = 3;
    YAxisRendererVolumedBValues values(50, YString(), 0, 100);
    YPaintAxis(values, drawer, {0, 0, 99, 20}, 1, parameters);
    YSaveScreenshot(shot, "widgets-axis-labels");
    const auto at = [&shot](int x, int y) { return shot.GetPixels()[y * shot.GetWidth() + x]; };
    // The label "0" at the start, "50" centred on x 49, "100" ending at the axis' end; ticks at the
    // bottom edge in grey at half alpha over black.
    for (const int x : {3, 45, 95})
        EXPECT_NEAR(at(x, 10).red, 100, 1) << x; // drawn through the glyph mask
    EXPECT_EQ(at(49, 20).red, 50);
    // Nothing is drawn in the red text colour.
    int reddish = 0;
    // In grey pixels red equals green, also after blending with black, so a difference would come
    // from the red text colour.
    for (int y = 0; y < shot.GetHeight(); ++y)
        for (int x = 0; x < shot.GetWidth(); ++x)
            reddish += at(x, y).red != at(x, y).green ? 1 : 0;
    EXPECT_EQ(reddish, 0);
}

// Names match without regard to case, and an empty or unknown name gives None. GetRenderer answers
// None with a null pointer, so the check looks at the pointer before it reads the first mark.
TEST(YAxisRendererTest, LevelRenderersAreChosenByNameAndNoneLaysOutNothing)
{
    struct Case
    {
        const char* name;
        YAxisRendererLevelGeneralizedType type;
        const char* first;
    };
    const Case cases[] = {{"ebu +18", YAxisRendererLevelGeneralizedType::EBU18, "-36 LU"},
                          {"-40DB", YAxisRendererLevelGeneralizedType::Minus40dB, "-40 dB"},
                          {"dB", YAxisRendererLevelGeneralizedType::dB, "silence"},
                          {"", YAxisRendererLevelGeneralizedType::None, ""},
                          {"loud", YAxisRendererLevelGeneralizedType::None, ""}};
    YAxisRendererLevelGeneralized level;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(YParseAxisRendererLevelGeneralizedType(YString(c.name)), c.type);
        YAxisRendererList* renderer = level.GetRenderer(c.type);
        EXPECT_EQ(renderer == nullptr ? std::string() : YTestText(renderer->GetMarks()[0].content.GetText()),
                  c.first);
    }
    YTestStyle style;
    YControl window(nullptr, YString("w"));
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(&window, &style);
    YAxisLayout layout;
    // The loop handed types to GetRenderer but did not set level.type, so the layout uses the type
    // the object was made with and must place nothing.
    level.LayoutMarks(drawer, {0, 0, 99, 10}, 1, layout, YAxisParameters(), 0, 1);
    EXPECT_TRUE(layout.placed.empty());
}

// Two level axes must hand out the same renderer pointer for a type. The counts follow from range
// and step: -80 ... 0 by 10 gives 9 marks, -18 ... 9 by 3 gives 10.
TEST(YAxisRendererTest, EveryLevelAxisSharesOneRendererPerTypeWithTheTypesMarks)
{
    const struct
    {
        YAxisRendererLevelGeneralizedType type;
        size_t marks;
        const char* last;
    } cases[] = {{YAxisRendererLevelGeneralizedType::dB, 22, "0 dB"},
                 {YAxisRendererLevelGeneralizedType::Minus80dB, 9, "0 dB"},
                 {YAxisRendererLevelGeneralizedType::Minus40dB, 5, "0 dB"},
                 {YAxisRendererLevelGeneralizedType::EBU9, 10, "9 LU"},
                 {YAxisRendererLevelGeneralizedType::EBU18, 10, "18 LU"},
                 {YAxisRendererLevelGeneralizedType::EBU27, 10, "27 LU"}};
    // Held by pointer so that it can be destroyed in mid-test while the second axis still uses the
    // shared renderers.
    auto first = std::make_unique<YAxisRendererLevelGeneralized>();
    YAxisRendererLevelGeneralized second;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.type));
        YAxisRendererList* shared = first->GetRenderer(c.type);
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(second.GetRenderer(c.type), shared);
        const std::vector<YAxisMark> marks = shared->GetMarks();
        ASSERT_EQ(marks.size(), c.marks);
        EXPECT_EQ(YTestText(marks.back().content.GetText()), c.last);
        EXPECT_EQ(marks.back().position, 1.0);
    }
    // An axis that goes leaves the shared marks to the others.
    first.reset();
    EXPECT_EQ(second.GetRenderer(YAxisRendererLevelGeneralizedType::EBU9)->GetMarks().size(), 10u);
}

// The seven types are the indices 0 ... 6, so 9 is clamped to 6 and a position p stands for the
// index p * 6, rounded: 0.5 gives 3, and 0.59 gives 3.54 and thus 4, "EBU +9".
TEST(YAxisRendererTest, TheLevelAxisTypeValueNamesPositionsAndParsesBySevenNames)
{
    int32_t type = 9; // clamped on binding
    YValueEnum<YAxisRendererLevelGeneralizedType> value{YValueRef<int32_t>(&type)};
    EXPECT_EQ(type, 6);
    EXPECT_EQ(value.GetItemCount(), 7);
    const struct
    {
        double position;
        const char* text;
    } positions[] = {{0.0, "None"}, {0.5, "-40dB"}, {0.59, "EBU +9"}, {1.0, "EBU +27"}};
    for (const auto& c : positions)
        EXPECT_EQ(value.GetContentFrom01(c.position).GetText(), YString(c.text)) << c.position;
    const struct
    {
        const char* name;
        int32_t type;
    } names[] = {{"ebu +18", 5}, {"-80DB", 2}, {"", 0}, {"loud", 0}};
    // SetText writes through to the bound integer, which the rows share: after "-80DB" has left 2,
    // the empty text has to write 0 itself.
    for (const auto& c : names)
    {
        value.SetText(YString(c.name));
        EXPECT_EQ(type, c.type) << c.name;
    }
    value.SetValue01(0.5);
    EXPECT_EQ(type, 3);
    EXPECT_NEAR(value.GetValue01(), 0.5, 1e-12);
}

// ApplyToGraph reads the axis' type and makes the axis object itself, not the shared renderer
// behind it, the editor's renderer, so the axis must live as long as the editor uses it. It also
// turns the labels on and sets the range: the level limits for -80 dB and EBU +9, but 0 ... 1 for
// the square root dB scale.
TEST(YAxisRendererTest, ALevelAxisBecomesTheRendererOfTheGraphAxisItIsAppliedTo)
{
    YGraphEditor editor{nullptr, YString()};
    YAxisRendererLevelGeneralized left;
    YAxisRendererLevelGeneralized right;
    struct Case
    {
        YAxisRendererLevelGeneralizedType type;
        bool second;
        double minimum, maximum;
    };
    const Case cases[] = {{YAxisRendererLevelGeneralizedType::Minus80dB, false, -80, 0},
                          {YAxisRendererLevelGeneralizedType::EBU9, true, -18, 9},
                          {YAxisRendererLevelGeneralizedType::dB, false, 0, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.type));
        YAxisRendererLevelGeneralized& axis = c.second ? right : left;
        axis.type = c.type;
        axis.ApplyToGraph(editor, c.second);
        EXPECT_EQ(c.second ? editor.AxisRendererYRight : editor.AxisRendererY, &axis);
        EXPECT_TRUE(
            editor.Options.Get(c.second ? YGraphEditor::ShowLabelsYRight : YGraphEditor::ShowLabelsY));
        const YGraphEditor::Range& range = c.second ? editor.RangeYRight : editor.RangeY;
        EXPECT_EQ(range.minimum, c.minimum);
        EXPECT_EQ(range.maximum, c.maximum);
    }
    // The right axis still has EBU +9, as the dB row after it changed the left axis only.
    EXPECT_EQ(YTestText(editor.TextYRight(&editor, 3)), "3.00 LU");

    // Without a level axis the editor's own labels and grid come back; the other axis keeps its own.
    left.type = YAxisRendererLevelGeneralizedType::None;
    left.ApplyToGraph(editor, false);
    EXPECT_EQ(editor.AxisRendererY, nullptr);
    EXPECT_FALSE(editor.Options.Get(YGraphEditor::ShowLabelsY));
    EXPECT_EQ(editor.RangeY.maximum, 1);
    EXPECT_EQ(editor.AxisRendererYRight, &right);
}
