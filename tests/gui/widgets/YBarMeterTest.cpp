// Tests of the bar meter: segment pictures of both orientations, ranges bound to live readings,
// inactive ranges, ranges that paint nothing, segment-end colours and the text button.
#include "gui/widgets/YBarMeter.h"

#include "core/events/YEventProcessor.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Both colours are pure, so a painted pixel maps to exactly one letter of the key below.
const YColor kRed(255, 0, 0, 255);
const YColor kGreen(0, 255, 0, 255);
// Letters for the picture comparison; a colour without an entry prints as "?". The small "r" is
// the end colour of a red segment: 255 - 32 = 223.
const std::map<char, YColor> kKey{
    {'R', YColor(255, 0, 0)}, {'r', YColor(223, 0, 0)}, {'G', YColor(0, 255, 0)}};

// The style and its scope come before the window, so the controls are built with that style as the
// default.
struct Fixture
{
    YPaletteStyle style;
    YDefaultStyleScope scope{&style};
    YControl window{nullptr, YString("w")};
    YBarMeter* bar = new YBarMeter(&window, YString("meter"));
    YBarMeter::Range2Colors range;

    Fixture()
    {
        range.Colors[0] = kRed;
        range.Colors[1] = kGreen;
        // The bar keeps a pointer to the range, so a test can still change the range after this
        // and the next paint shows it.
        bar->Ranges.push_back(&range);
    }
};
} // namespace

// With a segment size of 2, each segment is one lit pixel and one gap. In 13 columns that makes
// seven segments at the even columns, three red and four green at the full level.
TEST(YBarMeterTest, AHorizontalBarLightsWholeSegmentsInTheColoursOfItsThresholds)
{
    Fixture f;
    f.bar->SegmentSize = 2;
    YMeterAtomic<double> level(1.0); // written by a meter, read at the paint
    // The range holds the address of the reading, not its value. The second paint below therefore
    // shows 0.25 although nothing is assigned to the range again.
    f.range.EndSource = &level;
    EXPECT_EQ(YPictureGrid(YPaintControl(*f.bar, f.style, {13, 3}, "barmeter-horizontal"), kKey),
              (std::vector<std::string>(3, "R?R?R?G?G?G?G")));
    level = 0.25;
    EXPECT_EQ(YPictureGrid(YPaintControl(*f.bar, f.style, {13, 3}, "barmeter-low"), kKey)[0],
              "R?R?R????????");
}

// The bar is built as in the horizontal test; only the painted area, 3 wide and 13 high, makes it
// vertical. From the bottom each segment is end, middle, end and gap. Three of them fill 12 rows,
// and the top row shows the first pixel of a fourth.
TEST(YBarMeterTest, AVerticalBarOfFourPixelSegmentsGrowsUpWithTheRangeColourInTheMiddleRow)
{
    Fixture f;
    f.bar->SegmentSize = 4;
    f.range.End = 1;
    // The threshold lies above the end of the range, so the second colour is never reached.
    f.range.Threshold = 2; // one colour only
    const std::vector<std::string> rows =
        YPictureGrid(YPaintControl(*f.bar, f.style, {3, 13}, "barmeter-vertical"), kKey);
    std::string column;
    for (const std::string& row : rows)
        column += row[1];
    EXPECT_EQ(column, "r?rRr?rRr?rRr");
}

// Each case leaves no valid stretch between minimum and maximum. A reversed range is not swapped,
// and an infinite start is not cut back to the minimum: the range is dropped as a whole.
TEST(YBarMeterTest, EmptyInactiveOrNonFiniteRangesAndAnEmptyBarPaintNothing)
{
    struct Case
    {
        const char* name;
        double minimum, maximum, start, end;
        bool active;
    };
    const Case cases[] = {
        {"inactive", 0, 1, 0, 1, false},    {"to at the minimum", 0, 1, -1, 0, true},
        {"from above", 0, 1, 1.5, 2, true}, {"maximum at the minimum", 1, 1, 0, 1, true},
        {"NaN", 0, 1, 0, NAN, true},        {"infinite", 0, 1, -INFINITY, 1, true},
        {"reversed", 0, 1, 0.8, 0.2, true},
    };
    // A new fixture for each case keeps one case's limits from reaching the next.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.bar->SegmentSize = 2;
        f.bar->Minimum = c.minimum;
        f.bar->Maximum = c.maximum;
        f.range.Start = c.start;
        f.range.End = c.end;
        f.range.Active = c.active;
        const std::vector<std::string> rows =
            YPictureGrid(YPaintControl(*f.bar, f.style, {13, 3}, "barmeter-empty"), kKey);
        EXPECT_EQ(rows[1].find_first_of("RrG"), std::string::npos) << rows[1];
    }
}

// The largest channel moves by 32 and the others keep their ratio, rounded down: 100, 50 becomes
// 132, 66, and 255, 128 becomes 223, 111. Black has no ratio to keep, so all three channels become
// 32. Alpha is unchanged.
TEST(YBarMeterTest, SegmentEndsAreLighterForDarkColoursAndDarkerForLightOnes)
{
    struct Case
    {
        YColor colour, end;
    };
    const Case cases[] = {{YColor(0, 0, 0, 255), YColor(32, 32, 32, 255)},
                          {YColor(100, 50, 0, 255), YColor(132, 66, 0, 255)},
                          {YColor(255, 128, 0, 255), YColor(223, 111, 0, 255)},
                          {YColor(255, 0, 0, 200), YColor(223, 0, 0, 200)}};
    for (const Case& c : cases)
        EXPECT_EQ(YBarMeterSegmentEnd(c.colour), c.end);
}

// Checks that the constructor's font 1 and width 40 reach the button, and that a click on it
// arrives at a handler of the bar's event.
TEST(YBarMeterTest, TheTextButtonRaisesTheBarsOwnEvent)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    auto* bar = new YBarMeter(&window, YString("meter"), true, true, 1, 40, 0);
    ASSERT_NE(bar->TextButton, nullptr);
    EXPECT_EQ(bar->TextButton->MinimalClientSize.x, 40);
    EXPECT_EQ(bar->TextButton->GetFont(), 1);
    EXPECT_EQ(bar->GetContentSize(), (YVector2DT<int>{10, 10}));
    struct Listener : YEventTarget
    {
        void Clicked(YOnNotifyParams* params) { sender = params->sender; }
        void* sender = nullptr;
    } listener;
    bar->OnTextClick.AddHandler(&listener, &Listener::Clicked);
    bar->TextButton->Click(0, 0);
    // Click only posts its event, so the handler runs here and not before.
    YEventProcessor::GetGlobal().ProcessEvents();
    // The sender is the button that was clicked, not the bar whose event was raised.
    EXPECT_EQ(listener.sender, bar->TextButton);
}

// The bar forwards a click in the way it arrived, and that decides the order in which the two
// handlers see it.
TEST(YBarMeterTest, TheTextClickIsPassedOnAsItCamePostedOrCalled)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    auto* bar = new YBarMeter(&window, YString("meter"), true, false, 1, 0, 16);
    struct Log : YEventTarget
    {
        void Bar(YOnNotifyParams*) { order.push_back("bar"); }
        void Button(YOnClickParams*) { order.push_back("button"); }
        std::vector<std::string> order;
    } log;
    bar->OnTextClick.AddHandler(&log, &Log::Bar);
    bar->TextButton->OnClick.AddHandler(&log, &Log::Button);

    // A posted click is posted on: its handlers of the click itself run first.
    bar->TextButton->Click(0, 0);
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(log.order, (std::vector<std::string>{"button", "bar"}));

    // A called click is passed on at once.
    log.order.clear();
    // No events are processed after this call, so both entries must come from the call itself. The
    // bar's forwarding was connected first and so runs before the handler added here.
    bar->TextButton->OnClick.Call(YOnClickParams{nullptr, bar->TextButton, bar->TextButton, 0, 0});
    EXPECT_EQ(log.order, (std::vector<std::string>{"bar", "button"}));
}

// The expected 3 has both stretch bits set, one for each direction; a text button to the right or
// below must take neither away.
TEST(YBarMeterTest, ABarGrowsBothWaysWithOrWithoutItsTextButton)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    YBarMeter* bars[] = {new YBarMeter(&window, YString("plain")),
                         new YBarMeter(&window, YString("right"), true, true, 1, 40, 0),
                         new YBarMeter(&window, YString("below"), true, false, 1, 0, 16)};
    for (YBarMeter* bar : bars)
        EXPECT_EQ(bar->GetStretchFlags(), 3) << YTestText(bar->Id);
}
