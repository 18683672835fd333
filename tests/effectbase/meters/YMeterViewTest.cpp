// Tests of the meter views: creation, registration, forwarding by activity, compound views, menu commands.
#include "effectbase/meters/YMeterView.h"

#include "YMeterTestSignals.h"
#include "effectbase/meters/YMeterViewKinds.h"
#include "gui/menus/YMenu.h"
#include "gui/menus/YMenuItem.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Meters whose controls exist with the meters view selected: meters active, graphs only when processed.
struct ActiveRig : YMeterRig
{
    ActiveRig()
        : YMeterRig(2, 48000.0)
    {
        // The rig does not call Initialize. Tests that expect a view to be fed do so themselves,
        // after Register.
        meters.SetControlsCreated(true);
    }
};

// The channels are opposite, so the signal has a positive peak on the left and a negative one on
// the right. The object is static, so the table handed out stays valid for the whole run.
const YMeterChannels& FullScale()
{
    static const YMeterChannels signal({std::vector<float>(64, 1.0f), std::vector<float>(64, -1.0f)});
    return signal;
}
} // namespace

TEST(YMeterViewTest, CreateMakesNamedPartsThatRegisterHandsOver)
{
    ActiveRig rig;
    YMeters::YViewPeak view;
    // The first name goes to the meter and the second to the time graph. Both are tied to the one
    // source that Create makes, as the checks below confirm.
    view.Create("In", "Input");
    ASSERT_NE(view.GetSource(), nullptr);
    EXPECT_EQ(view.GetMeter()->GetName(), YString("In"));
    EXPECT_EQ(view.GetTimeGraph()->GetName(), YString("Input"));
    EXPECT_EQ(view.GetMeter()->GetSource(), view.GetSource());
    EXPECT_EQ(view.GetTimeGraph()->GetSource(), view.GetSource());
    view.SetGroups("Global,Peak meter");
    EXPECT_EQ(view.GetTimeGraph()->GetGroups(), YString("Global,Peak meter"));
    EXPECT_FALSE(view.IsRegistered());
    view.Register(rig.meters);
    EXPECT_TRUE(view.IsRegistered());
    // The view and the meters return the same pointers: Register hands the objects over without
    // replacing them, and the view keeps access to them.
    EXPECT_EQ(rig.meters.GetSource(0), view.GetSource());
    EXPECT_EQ(rig.meters.GetMeter(0), view.GetMeter());
    EXPECT_EQ(rig.meters.GetTimeGraph(0), view.GetTimeGraph());
    EXPECT_EQ(view.GetSource()->GetOwner(), &rig.meters);

    YMeters::YViewWaveform waveform;
    // With an empty second name the graph takes the first one. A waveform has no meter, so there
    // is nothing else to name.
    waveform.Create("Input waveform", "");
    EXPECT_EQ(waveform.GetTimeGraph()->GetName(), YString("Input waveform"));
    EXPECT_EQ(waveform.GetTimeGraph()->DrawMode, 33);
    EXPECT_EQ(waveform.GetMeterBase(), nullptr);
}

TEST(YMeterViewTest, UnregisteredAndForgottenViewsIgnoreTheirCalls)
{
    ActiveRig rig;
    YMeters::YViewPeak view;
    // The view has not been created yet, so there is no source at all and the call has to return
    // quietly.
    view.Process(FullScale().Table(), 64, 2);
    view.Create("Out", "Output");
    // Parts exist now, but without registration neither a change of visibility nor a block gets
    // through to them.
    view.SetVisible(false);
    EXPECT_TRUE(view.GetMeter()->IsVisible());
    view.Process(FullScale().Table(), 64, 2);
    EXPECT_EQ(view.GetSource()->GetMaxValue(), 0.0);
    view.Register(rig.meters);
    rig.meters.DestroyAll();
    // The meters have just destroyed the parts, so the view has to drop its pointers before any of
    // the calls below; after that they do nothing, and the menu command reports false.
    view.Forget();
    EXPECT_EQ(view.GetSource(), nullptr);
    view.Process(FullScale().Table(), 64, 2);
    view.SetVisible(true);
    view.SetShown(false);
    EXPECT_FALSE(view.ProcessMenuCommand(110));
}

TEST(YMeterViewTest, ViewsFeedTheirSourceOnlyWhileTheirMeterOrGraphIsActive)
{
    const struct
    {
        bool graphView, processHidden;
        bool peakFed, waveformFed, truePeakFed;
    } cases[] = {
        {false, false, true, false, true}, // meters view: meters active, graphs not
        {true, false, true, true, false},  // time-graph view: graphs active
        {false, true, true, true, true},   // hidden graphs processed in the meters view
    };
    // The expectations follow from the parts each view has. The peak has a meter and a graph and
    // is fed in either view, the waveform has just a graph, and the true peak has just a meter.
    // Processing hidden graphs therefore adds the waveform in the meters view.
    for (const auto& c : cases)
    {
        ActiveRig rig;
        rig.meters.SetTimeGraphViewSelected(c.graphView);
        rig.meters.SetProcessHiddenGraphs(c.processHidden);
        YMeters::YViewPeak peak;
        YMeters::YViewWaveform waveform;
        YMeters::YViewTruePeak truePeak;
        for (YMeters::YView* view : std::vector<YMeters::YView*>{&peak, &waveform, &truePeak})
        {
            view->Create("a", "b");
            view->Register(rig.meters);
        }
        // Comes after the view selection and after all registrations, so that activity is settled
        // for each view before the first block.
        rig.meters.Initialize();
        for (YMeters::YView* view : std::vector<YMeters::YView*>{&peak, &waveform, &truePeak})
            view->Process(FullScale().Table(), 64, 2);
        // Sources start at 0 and the signal peaks at 1, so any reading above 0 means the block
        // arrived.
        EXPECT_EQ(peak.GetSource()->GetMaxValue() > 0.0, c.peakFed) << c.graphView << c.processHidden;
        EXPECT_EQ(waveform.GetSource()->GetHeldValue() > 0.0, c.waveformFed)
            << c.graphView << c.processHidden;
        EXPECT_EQ(truePeak.GetSource()->GetChannelValue(0) > 0.0, c.truePeakFed) << c.graphView;
    }
}

TEST(YMeterViewTest, ChannelsFedOneByOneReachTheSourceOfAnActiveView)
{
    ActiveRig rig;
    YMeters::YViewGainReduction view;
    view.Create("R", "Gain reduction");
    view.Register(rig.meters);
    rig.meters.Initialize();
    const std::vector<float> left = {1.0f, 0.5f};
    const std::vector<float> right = {0.1f, 1.0f};
    view.ProcessChannel(0, left.data(), 2);
    view.ProcessChannel(1, right.data(), 2);
    // The result is the smallest of the four samples, found in the right channel. It shows that
    // the second call measures both channels and that gain reduction looks for the minimum and not
    // the peak.
    EXPECT_NEAR(view.GetSource()->GetValue(), 0.1, 1e-7);
    EXPECT_EQ(view.GetTimeGraph()->DrawMode, 17);
    EXPECT_EQ(view.GetMeter()->LowerBoundary, 0.25);
}

TEST(YMeterViewTest, CompoundViewsHandleBothHalves)
{
    ActiveRig rig;
    YMeters::YViewMidSide view;
    view.Create("M", "Output Mid", "S", "Output Side");
    view.SetGroups("Global,Stereo");
    view.Register(rig.meters);
    rig.meters.Initialize();
    // One Register call on the compound view adds a source for each half.
    EXPECT_EQ(rig.meters.GetSourceCount(), 2);
    EXPECT_EQ(view.Second.GetMeter()->GetName(), YString("S"));
    EXPECT_EQ(view.First.GetTimeGraph()->GetGroups(), YString("Global,Stereo"));
    const YMeterChannels pair({{0.5f, 0.5f}, {0.1f, 0.1f}});
    view.Process(pair.Table(), 2, 2);
    // Mid is half the sum, (0.5 + 0.1) / 2 = 0.3, and side is half the difference, (0.5 - 0.1) / 2
    // = 0.2.
    EXPECT_NEAR(view.First.GetSource()->GetValue(), 0.3, 1e-6);
    EXPECT_NEAR(view.Second.GetSource()->GetValue(), 0.2, 1e-6);
    EXPECT_FALSE(view.ProcessMenuCommand(110));
    view.Forget();
    EXPECT_EQ(view.First.GetSource(), nullptr);
    EXPECT_EQ(view.Second.GetSource(), nullptr);
}

TEST(YMeterViewTest, LoudnessMenuCommandsSwitchModesAndOptions)
{
    ActiveRig rig;
    YMeters::YViewLoudness view;
    view.Create("LU", "Output loudness");
    EXPECT_FALSE(view.GetMeter()->TwoColorMode);
    EXPECT_TRUE(view.GetMeter()->ThreeColorMode);
    EXPECT_DOUBLE_EQ(view.GetMeter()->LowerBoundary, 35.0 / 54.0);
    EXPECT_DOUBLE_EQ(view.GetMeter()->UpperBoundary, 37.0 / 54.0);
    EXPECT_FALSE(view.ProcessMenuCommand(101)); // not registered yet
    view.Register(rig.meters);
    auto* source = view.GetSource();
    const struct
    {
        int id;
        bool handled;
        YMeters::YLoudnessMode mode;
        bool prefiltering, maximum;
    } steps[] = {
        {101, true, YMeters::YLoudnessMode::ShortTerm, true, false},
        {102, true, YMeters::YLoudnessMode::Integrated, true, false},
        {110, true, YMeters::YLoudnessMode::Integrated, false, false},
        {111, true, YMeters::YLoudnessMode::Integrated, false, true},
        {105, false, YMeters::YLoudnessMode::Integrated, false, true}, // no mode 5
        {99, false, YMeters::YLoudnessMode::Integrated, false, true},
        {100, true, YMeters::YLoudnessMode::Momentary, false, true},
    };
    // The steps run on one source and build on each other, so their order matters. Ids from 100
    // choose the mode, while 110 and 111 flip prefiltering and maximum detection; a mode change
    // leaves both flags as they were. A refused id changes nothing, which is why rows 105 and 99
    // repeat the state of the row before.
    for (const auto& s : steps)
    {
        EXPECT_EQ(view.ProcessMenuCommand(s.id), s.handled) << s.id;
        EXPECT_EQ(source->GetMode(), s.mode) << s.id;
        EXPECT_EQ(source->IsPrefiltering(), s.prefiltering) << s.id;
        EXPECT_EQ(source->IsDetectingMaximum(), s.maximum) << s.id;
    }

    YMeters::YViewLoudnessRangeEBU range;
    range.Create("LU-R", "Output loudness range");
    EXPECT_DOUBLE_EQ(range.GetMeter()->UpperBoundary, 37.0 / 54.0);
    EXPECT_FALSE(range.ProcessMenuCommand(110));
}

TEST(YMeterViewTest, CrestAndStereoMenusChooseWindowsAndPrefiltering)
{
    ActiveRig rig;
    YMeters::YViewCrest crest;
    YMeters::YViewStereo stereo;
    crest.Create("Crest", "Output crest");
    stereo.Create("Width", "Output width");
    crest.Register(rig.meters);
    stereo.Register(rig.meters);
    rig.meters.Initialize();
    EXPECT_EQ(crest.GetMeter()->LowerBoundary, 0.75);
    EXPECT_EQ(crest.GetMeter()->UpperBoundary, 0.85);
    EXPECT_EQ(stereo.GetMeter()->UpperBoundary, 0.75);
    const struct
    {
        int id;
        bool handled;
        double rmsLength;
    } steps[] = {
        {103, true, 1.0}, {100, true, 0.001}, {101, true, 0.01}, {109, true, 1.0}, {112, false, 1.0}};
    // The order lets each effect show: 109 follows 101, so the jump from 0.01 back to 1 second
    // proves that it was obeyed, although the menu lists windows only up to 103. Id 112 is refused
    // and leaves the length at 1 second.
    for (const auto& s : steps)
    {
        EXPECT_EQ(crest.ProcessMenuCommand(s.id), s.handled) << s.id;
        EXPECT_DOUBLE_EQ(crest.GetSource()->GetRMSLength(), s.rmsLength) << s.id;
        // The window has to follow the new length at once, with no new Initialize: 0.001 s at 48
        // kHz is 48 samples, 0.01 s is 480.
        EXPECT_EQ(crest.GetSource()->GetWindow(0).GetLength(), int(48000 * s.rmsLength)) << s.id;
    }
    EXPECT_TRUE(crest.ProcessMenuCommand(110));
    EXPECT_TRUE(crest.GetSource()->IsPrefiltering());
    EXPECT_TRUE(stereo.ProcessMenuCommand(110));
    EXPECT_TRUE(stereo.GetSource()->IsPrefiltering());
    // The stereo view offers no choice of window, so the id that the crest view accepts is refused
    // here.
    EXPECT_FALSE(stereo.ProcessMenuCommand(100));
}

TEST(YMeterViewTest, RangedLevelsGrowFromTheirZeroDecibelLine)
{
    YMeters::YViewRangedLevel view;
    view.Create("G", "Gain");
    EXPECT_EQ(view.GetMeter()->ZeroPosition, 0.0);
    EXPECT_TRUE(view.GetMeter()->ThreeColorMode);
    EXPECT_TRUE(view.GetMeter()->TwoColorMode);
    view.SetRange(-24.0, 12.0);
    // The zero line lies at -low / (high - low), so a range from -24 to 12 dB puts it at 24 / 36,
    // two thirds of the way up.
    EXPECT_DOUBLE_EQ(view.GetMeter()->ZeroPosition, 24.0 / 36.0);
    // A gain of 1.0 is 0 dB, so the bar has to end exactly on the zero line; if the meter and the
    // source had different ranges, the two would drift apart.
    EXPECT_DOUBLE_EQ(view.GetSource()->Transform(1.0), 24.0 / 36.0);
    // A range of zero width would make the scale divide by zero. The earlier limits stay in force.
    view.SetRange(6.0, 6.0); // an empty range is refused
    EXPECT_EQ(view.GetSource()->RangeLow, -24.0);
}

namespace
{
// The rows of a menu: their ids (a separator "-"), space-separated.
std::string MenuRows(YMenu* menu)
{
    std::string out;
    // A null menu gives an empty string instead of a crash, so a missing menu shows up as a failed
    // comparison.
    for (int32_t i = 0; menu != nullptr && i < menu->GetItemCount(); ++i)
    {
        const YMenuItem* item = menu->GetItem(i);
        out += item->Id == 0 ? std::string("- ") : std::to_string(item->Id) + " ";
    }
    return out;
}
} // namespace

TEST(YMeterViewTest, MenusListTheLoudnessCrestAndStereoCommandsAndPeakViewsHaveNone)
{
    // Declared first, so it is destroyed last and outlives the rig and the views.
    YHeadlessWindows gui;
    YMeterRig rig(2, 48000.0);
    YMeters::YViewLoudness loudness;
    YMeters::YViewCrest crest;
    YMeters::YViewStereo stereo;
    YMeters::YViewPeak peak;
    for (YMeters::YView* view : std::initializer_list<YMeters::YView*>{&loudness, &crest, &stereo, &peak})
    {
        view->Create("V", "View");
        view->Register(rig.meters);
    }
    // The ids listed are the ones ProcessMenuCommand takes, so the two have to be changed
    // together.
    EXPECT_EQ(MenuRows(loudness.BuildMenu(nullptr)), "100 101 102 - 110 111 ");
    EXPECT_EQ(MenuRows(crest.BuildMenu(nullptr)), "100 101 102 103 - 110 ");
    EXPECT_EQ(MenuRows(stereo.BuildMenu(nullptr)), "110 ");
    EXPECT_EQ(peak.BuildMenu(nullptr), nullptr);

    // Registration is enough for menu commands: this rig has neither marked its controls as
    // created nor been initialized.
    EXPECT_TRUE(loudness.ProcessMenuCommand(102));
    EXPECT_EQ(loudness.GetSource()->GetMode(), YMeters::YLoudnessMode::Integrated);
}
