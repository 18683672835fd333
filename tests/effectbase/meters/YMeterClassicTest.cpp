// Tests of the bar meter's control group: its contents, sizes by channel count, the ranges a refresh
// fills, resets by click, the right-click event, and what happens when control or meter goes first.
#include "YMeterTestSignals.h"
#include "effectbase/meters/YMeterBase.h"
#include "effectbase/meters/YMeterSourcePeak.h"
#include "gui/YTestStyle.h"
#include "gui/controls/YStyle.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Follows a bar meter from its source to its bars. CreateControl builds a group with an optional
// name label, a value box and one bar per possible reading; after Update the group has its size
// and shows the bars of the existing channels; Refresh takes the values from the source, while
// SetValues sets them directly. Panel supplies a rig, a peak source, a meter and a container for
// these steps, and Child finds a part of the group by its id. Meter and control point to each
// other, so the last test destroys them in either order.
YControl* Child(YControl& parent, const char* id)
{
    for (YControl* child : parent.Children)
        if (child->Id == YString(id))
            return child;
    return nullptr;
}

// Shared state, because the meter is given the address of a plain function that can carry none. It
// keeps its value between tests, so a test that installs CommandHeld has to set it first.
bool commandHeld = false;
bool CommandHeld()
{
    return commandHeld;
}

// A rig of `channels` channels whose meters sit in a plain container.
struct Panel
{
    // The meter is handed over to the rig's meters; the raw pointer is taken before the move and
    // stays valid as long as they keep it.
    explicit Panel(int channels)
        : rig(channels, 48000.0)
    {
        source = rig.Add<YMeters::YSourcePeak>();
        auto owned = std::make_unique<YMeters::YMeterClassic>(source, "Peak");
        meter = owned.get();
        rig.meters.AddMeter(std::move(owned));
    }

    // Members are destroyed in reverse order, so the container goes before the rig: a test that
    // deletes nothing itself ends with the container gone while the meter still exists.
    YMeterRig rig;
    YPanel container{nullptr, YString("Meters")};
    YMeters::YSourcePeak* source = nullptr;
    YMeters::YMeterClassic* meter = nullptr;
};
} // namespace

TEST(YMeterClassicTest, TheControlHoldsANameLabelAValueBoxAndABarPerReadingOfWhichOnlyTheChannelsShow)
{
    Panel p(2);
    YControl* control = p.meter->CreateControl(&p.container);
    p.meter->Update();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Id, YString("Peak"));
    EXPECT_NE(Child(*control, "name"), nullptr);
    EXPECT_EQ(Child(*control, "Content"), p.meter->GetValueBox());
    // A bar exists for every possible reading, even with two channels; the channel count decides
    // just which of them are visible.
    for (int r = 0; r < YMeters::YMeterClassic::MaxReadings; ++r)
    {
        YControl* bar = Child(*control, ("Channel" + std::to_string(r)).c_str());
        ASSERT_EQ(bar, p.meter->GetBar(r)) << r;
        EXPECT_EQ(bar->Flags.Get(Visible), r < 2) << r;
    }

    // A second meter on the same source. It is declared after the panel and therefore destroyed
    // first, while its control is still in the container.
    YMeters::YMeterClassic unnamed(p.source);
    YControl* plain = unnamed.CreateControl(&p.container);
    EXPECT_EQ(Child(*plain, "name"), nullptr);
    EXPECT_NE(Child(*plain, "Content"), nullptr);
}

TEST(YMeterClassicTest, TheControlTakesFiftyPixelsPerShownChannelAndAtLeastAHundred)
{
    const struct
    {
        int channels;
        int size;
    } cases[] = {{1, 100}, {2, 100}, {3, 150}, {6, 300}, {8, 400}};
    for (const auto& c : cases)
    {
        Panel p(c.channels);
        YControl* control = p.meter->CreateControl(&p.container);
        p.meter->Update();
        // Minimum and maximum are equal, so a layout can't stretch the group: three channels take
        // 3 * 50 = 150, while one channel's 50 is raised to 100.
        EXPECT_EQ(control->MinimalSize.x, c.size) << c.channels;
        EXPECT_EQ(control->MaximalSize.x, c.size) << c.channels;
    }
    // A horizontal meter applies the same rule to its height. The flag is set before the control
    // is created and updated.
    Panel p(3);
    p.meter->Horizontal = true;
    YControl* control = p.meter->CreateControl(&p.container);
    p.meter->Update();
    EXPECT_EQ(control->MinimalSize.y, 150);
}

TEST(YMeterClassicTest, ValuesFillTheValueRangeFromTheBottomAndTheHeldRangeAtOnePosition)
{
    const struct
    {
        const char* name;
        bool three;
        double value, held;
    } cases[] = {
        {"two colours", false, 0.25, 0.5}, {"three colours", true, 0.95, 1.2}, {"below", false, -0.5, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Panel p(2);
        p.meter->TwoColorMode = !c.three;
        p.meter->ThreeColorMode = c.three;
        p.meter->CreateControl(&p.container);
        p.meter->Update();
        // Sets the second reading directly, without the source, so values outside 0 to 1 can be
        // tried as well.
        p.meter->SetValues(1, c.value, c.held);
        const auto& ranges = p.meter->GetBar(1)->Ranges;
        // The order is fixed: the value range comes first and the held range second. The held
        // range is a mark, with its start and end at the same position.
        ASSERT_EQ(ranges.size(), 2u);
        const auto* value = dynamic_cast<YBarMeter::RangeBase*>(ranges[0]);
        const auto* held = dynamic_cast<YBarMeter::RangeBase*>(ranges[1]);
        EXPECT_EQ(value->Start, 0);
        EXPECT_EQ(value->End, c.value); // unclamped: the bar limits what it paints
        EXPECT_EQ(held->Start, c.held);
        EXPECT_EQ(held->End, c.held);
        if (c.three)
        {
            const auto& three = p.meter->GetValueRange3(1);
            EXPECT_EQ(three.ColorIds[0], 1);
            EXPECT_EQ(three.ColorIds[1], 3);
            EXPECT_EQ(three.ColorIds[2], 2);
            EXPECT_EQ(three.Threshold1, 0.5);
            EXPECT_EQ(three.Threshold2, 8.0 / 9.0);
            // An alpha of 0 means that the range has no colour of its own and the style colour
            // named by the id applies.
            EXPECT_EQ(three.Colors[1].alpha, 0);
        }
        else
        {
            const auto& two = p.meter->GetValueRange2(1);
            EXPECT_EQ(two.ColorIds[0], 1);
            EXPECT_EQ(two.ColorIds[1], 2);
            EXPECT_EQ(two.Threshold, 8.0 / 9.0);
            // As with three colours, an alpha of 0 leaves the choice to the style colour. Two
            // colours need one threshold, which equals the upper one of the three-colour range.
            EXPECT_EQ(two.Colors[0].alpha, 0);
        }
    }
}

TEST(YMeterClassicTest, EachKindFillsItsRangesInItsOwnStyleColours)
{
    enum Kind
    {
        FromTop,
        Crest,
        FromZero,
        Stereo,
        Interval
    };
    // Bars from the top and crest bars run from the value plus 0.01 up to 1.01, so 0.6 gives 0.61
    // to 1.01, and their held mark shifts by the same 0.01. Bars from zero span the gap between
    // zero and the value, stopping 0.01 short of it: 0.8 gives 0.5 to 0.79 and 0.2 gives 0.21 to
    // 0.5. Their held mark isn't shifted. The stereo bar runs up from 0.
    const struct
    {
        const char* name;
        Kind kind;
        bool three;
        double value, held;
        double start, end, heldAt; // the value range and the held range's position
        int32_t ids[3];            // the third is unused with two colours
    } cases[] = {
        {"from the top, two colours", FromTop, false, 0.6, 0.7, 0.61, 1.01, 0.71, {2, 1, 0}},
        {"from the top, three colours", FromTop, true, 0.6, 0.7, 0.61, 1.01, 0.71, {2, 4, 1}},
        {"crest", Crest, true, 0.3, 0.2, 0.31, 1.01, 0.21, {1, 3, 2}},
        {"from zero, above it", FromZero, true, 0.8, 0.9, 0.5, 0.79, 0.9, {2, 1, 2}},
        {"from zero, below it", FromZero, true, 0.2, 0.1, 0.21, 0.5, 0.1, {2, 1, 2}},
        {"stereo", Stereo, true, 0.4, 0.45, 0, 0.4, 0.45, {3, 4, 2}},
        {"interval: lower and upper", Interval, true, 0.3, 0.6, 0.3, 0.6, 0, {1, 3, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Panel p(2);
        p.source->SetFloorValue(0.5f); // the zero position of the bars from zero
        std::unique_ptr<YMeters::YMeterClassic> meter;
        switch (c.kind)
        {
        case FromTop:
            meter = std::make_unique<YMeters::YMeterFromTop>(p.source, "Kind");
            break;
        case Crest:
            meter = std::make_unique<YMeters::YMeterCrest>(p.source, "Kind");
            break;
        case FromZero:
            meter = std::make_unique<YMeters::YMeterFromZero>(p.source, "Kind");
            break;
        case Stereo:
            meter = std::make_unique<YMeters::YMeterStereo>(p.source, "Kind");
            break;
        case Interval:
            meter = std::make_unique<YMeters::YMeterInterval>(p.source, "Kind");
            break;
        }
        // The two modes exclude each other here, and the one in force decides which of a reading's
        // range objects is on the bar.
        meter->TwoColorMode = !c.three;
        meter->ThreeColorMode = c.three;
        meter->CreateControl(&p.container);
        meter->Update();
        // Own colours in force beforehand: every kind that names style colours drops them.
        for (YColor& colour : meter->GetValueRange2(1).Colors)
            colour.alpha = 255;
        for (YColor& colour : meter->GetValueRange3(1).Colors)
            colour.alpha = 255;
        meter->SetValues(1, c.value, c.held);
        const auto& ranges = meter->GetBar(1)->Ranges;
        ASSERT_EQ(ranges.size(), 2u);
        const auto* value = dynamic_cast<YBarMeter::RangeBase*>(ranges[0]);
        const auto* held = dynamic_cast<YBarMeter::RangeBase*>(ranges[1]);
        // Compared with a tolerance of a few rounding steps, as adding or subtracting 0.01 is not
        // exact in binary.
        EXPECT_DOUBLE_EQ(value->Start, c.start);
        EXPECT_DOUBLE_EQ(value->End, c.end);
        EXPECT_DOUBLE_EQ(held->Start, c.heldAt);
        EXPECT_DOUBLE_EQ(held->End, c.heldAt);
        // With two colours there is no third entry to read, so the 0 in the table is never
        // compared.
        const int count = c.three ? 3 : 2;
        for (int i = 0; i < count; ++i)
        {
            const int32_t id =
                c.three ? meter->GetValueRange3(1).ColorIds[i] : meter->GetValueRange2(1).ColorIds[i];
            const uint8_t alpha =
                c.three ? meter->GetValueRange3(1).Colors[i].alpha : meter->GetValueRange2(1).Colors[i].alpha;
            EXPECT_EQ(id, c.ids[i]) << i;
            // The interval meter is the exception: its own colours stay in force with an alpha of
            // 255. The others reset it to 0 when they name their style colours.
            EXPECT_EQ(alpha, c.kind == Interval ? 255 : 0) << i;
        }
    }
}

TEST(YMeterClassicTest, BarsFromZeroTakeTheirZeroFromTheSourceFloorAndSplitTheirColoursAroundIt)
{
    // The lower threshold is half the floor and the upper one lies equally far below 1: a floor of
    // 0.25 gives 0.125 and 1 - 0.125 = 0.875. These floors are exact in binary, so widening them
    // from float to double adds no error.
    const struct
    {
        float floor;
        double lower, upper;
    } cases[] = {{0.5f, 0.25, 0.75}, {0.0f, 0.0, 1.0}, {0.25f, 0.125, 0.875}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.floor);
        Panel p(2);
        p.source->SetFloorValue(c.floor);
        YMeters::YMeterFromZero meter(p.source, "Gain");
        meter.ThreeColorMode = true;
        meter.CreateControl(&p.container);
        meter.Update();
        // The zero position and both thresholds are already in place after Update, before any
        // value has arrived.
        EXPECT_DOUBLE_EQ(meter.ZeroPosition, c.floor);
        EXPECT_DOUBLE_EQ(meter.GetValueRange3(0).Threshold1, c.lower);
        EXPECT_DOUBLE_EQ(meter.GetValueRange3(0).Threshold2, c.upper);
        // The two-colour ranges are not the bar's: a value leaves them as they were.
        meter.SetValues(0, 0.9, 0.9);
        EXPECT_EQ(meter.GetValueRange2(0).End, 0);
    }
}

TEST(YMeterClassicTest, ARefreshShowsEachChannelsReadingAndTheMaximumInTheValueBox)
{
    Panel p(2);
    p.rig.meters.SetControlsCreated(true);
    p.meter->CreateControl(&p.container);
    p.meter->Update();
    const YMeterChannels signal =
        YMeterChannels({YMeterSine(1000.0, 48000.0, 4800, 0.5), YMeterSine(1000.0, 48000.0, 4800, 0.125)});
    // The channels get different levels, so swapped or duplicated readings would show.
    YMeterRig::Feed(*p.source, signal, 64);
    p.meter->Refresh();
    for (int r = 0; r < 2; ++r)
    {
        // The bar shows the transformed reading, not the raw one, so the expected value takes the
        // same path through the source.
        const double expected = p.source->Transform(p.source->GetChannelValue(r));
        EXPECT_EQ(p.meter->GetValueRange2(r).End, expected) << r;
        EXPECT_EQ(p.meter->GetHeldRange2(r).End, p.source->Transform(p.source->GetChannelHeldValue(r)));
    }
    // Keeps the loop above from passing with two equal bars, such as two empty ones.
    EXPECT_GT(p.meter->GetValueRange2(0).End, p.meter->GetValueRange2(1).End);
    EXPECT_EQ(p.meter->GetValueBox()->GetContent().GetText(), p.meter->GetReadoutText());
}

TEST(YMeterClassicTest, ACommandClickResetsOnlyItsMeterAndAPlainClickResetsEveryMeter)
{
    for (bool command : {true, false})
    {
        SCOPED_TRACE(command ? "command" : "plain");
        Panel p(1);
        auto* other = p.rig.Add<YMeters::YSourcePeak>();
        p.rig.meters.AddMeter(std::make_unique<YMeters::YMeterClassic>(other, "Other"));
        const YMeterChannels signal = YMeterChannels({YMeterSine(1000.0, 48000.0, 4800, 0.5)});
        // Both sources need a signal first: a maximum of 0 proves a reset only if it was above 0
        // before.
        YMeterRig::Feed(*p.source, signal, 64);
        YMeterRig::Feed(*other, signal, 64);
        p.meter->CreateControl(&p.container);
        commandHeld = command;
        // Replaces the query for the key, so the click is decided without a real keyboard.
        p.meter->CommandKeyHeld = &CommandHeld;
        p.meter->OnMeterClick(nullptr);
        EXPECT_EQ(p.source->GetMaxValue(), 0);
        // The other meter must be at 0 exactly when the command key was not held.
        EXPECT_EQ(other->GetMaxValue() == 0, !command);
    }
}

TEST(YMeterClassicTest, WithoutAWindowSystemAClickIsAPlainClick)
{
    Panel p(1);
    auto* other = p.rig.Add<YMeters::YSourcePeak>();
    p.rig.meters.AddMeter(std::make_unique<YMeters::YMeterClassic>(other, "Other"));
    YMeterRig::Feed(*other, YMeterChannels({YMeterSine(1000.0, 48000.0, 480, 0.5)}), 64);
    // No key query is installed and no control exists, yet the click must work and reset the other
    // meter too.
    p.meter->OnMeterClick(nullptr);
    EXPECT_EQ(other->GetMaxValue(), 0);
}

TEST(YMeterClassicTest, ARightClickOnTheValueBoxOrABarRaisesTheMetersClickEvent)
{
    // Declared before the panel and so destroyed after it: the meter's event never outlives the
    // listener it calls.
    struct Listener : YEventTarget
    {
        int clicks = 0;
        void Clicked(YOnClickParams*) { ++clicks; }
    } listener;
    Panel p(2);
    p.meter->CreateControl(&p.container);
    p.meter->OnMeterRightClick.AddHandler(&listener, &Listener::Clicked);
    // The widgets' own events are raised directly, without a mouse; both must arrive at the one
    // event of the meter.
    p.meter->GetValueBox()->OnRightClick.Call(YOnClickParams{});
    p.meter->GetBar(1)->OnRightClick.Call(YOnClickParams{});
    EXPECT_EQ(listener.clicks, 2);
}

TEST(YMeterClassicTest, WhicheverGoesFirstNoBarKeepsARangeOfAGoneMeterAndNoMeterABarOfAGoneControl)
{
    Panel p(2);
    auto meter = std::make_unique<YMeters::YMeterClassic>(p.source, "First");
    YControl* control = meter->CreateControl(&p.container);
    YBarMeter* bar = meter->GetBar(0);
    meter.reset();
    // The bar is still alive here and holds plain pointers to the meter's ranges, so the dying
    // meter has to take them out. This must be checked before the control, and the bar with it, is
    // deleted.
    EXPECT_TRUE(bar->Ranges.empty());
    delete control;

    YControl* second = p.meter->CreateControl(&p.container);
    delete second;
    // The other order: the meter outlives its control and has to drop its pointers to the group
    // and the bars, as Refresh and Update would otherwise write to deleted objects.
    EXPECT_EQ(p.meter->GetControl(), nullptr);
    EXPECT_EQ(p.meter->GetBar(0), nullptr);
    p.meter->Refresh(); // nothing left to touch
    p.meter->Update();
}
