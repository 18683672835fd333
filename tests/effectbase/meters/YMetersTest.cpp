// Tests of YMeters: channels, time base, activity, ordering, history sizing and period detection.
#include "effectbase/meters/YMeters.h"

#include "YMeterTestSignals.h"
#include "core/YStoreContext.h"
#include "effectbase/meters/YMeterBase.h"
#include "effectbase/meters/YMeterSource.h"
#include "effectbase/meters/YMeterSourceCrest.h"
#include "effectbase/meters/YMeterSourceLoudness.h"
#include "effectbase/meters/YMeterSourceStereo.h"
#include "effectbase/meters/YMeterViewSet.h"
#include "presets/YPresetTestSupport.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Registers a source with a meter and a time graph of the given order.
YMeters::YTimeGraphSingle* AddGraph(YMeters& meters, int order, const char* name = "")
{
    // The graph is built from the plain source pointer, so that pointer has to be taken before the
    // source is moved into the meters. The same goes for the returned graph pointer, which stays
    // valid only as long as the meters keep the graph.
    auto source = std::make_unique<YMeters::YSourceSingleValueMaximize>();
    auto graph = std::make_unique<YMeters::YTimeGraphSingle>(source.get(), name);
    graph->SetOrder(order);
    YMeters::YTimeGraphSingle* raw = graph.get();
    meters.AddSource(std::move(source));
    meters.AddTimeGraph(std::move(graph));
    return raw;
}
} // namespace

TEST(YMetersTest, AtMostEightChannelsAreMetered)
{
    YMeters meters;
    meters.SetChannels(11, 48000.0, 256);
    // Channels above the eighth are counted in the total but not metered, so 11 channels give 8
    // metered ones.
    EXPECT_EQ(meters.GetMeteredChannels(), 8);
    EXPECT_EQ(meters.GetTotalChannels(), 11);
    EXPECT_EQ(meters.GetMaximumBlockSize(), 256);
    // Leaving out the block size keeps the earlier one, 256, in the same way as a rate of 0 keeps
    // the earlier rate.
    meters.SetChannels(2, 0.0);
    EXPECT_EQ(meters.GetMeteredChannels(), 2);
    EXPECT_EQ(meters.GetSampleRate(), 48000.0); // a rate that is not above 0 keeps the old one
    EXPECT_EQ(meters.GetMaximumBlockSize(), 256);

    auto source = std::make_unique<YMeters::YSourceSingleValueMaximize>();
    auto meter = std::make_unique<YMeters::YMeterClassic>(source.get(), "M");
    YMeters::YMeterClassic* raw = meter.get();
    meters.AddSource(std::move(source));
    meters.AddMeter(std::move(meter));
    // The meter was built without a channel count or an owner; adding it supplies both, here the 2
    // channels set last.
    EXPECT_EQ(raw->GetChannelCount(), 2);
    EXPECT_EQ(raw->GetOwner(), &meters);
}

TEST(YMetersTest, SamplesPerPixelRoundHalvesUp)
{
    // 44100 * 0.005 = 220.5 goes up to 221, and 48000 * 1e-6 = 0.048 is raised to 1, since a pixel
    // covers at least one sample.
    const struct
    {
        double rate, seconds;
        int samples;
    } cases[] = {{48000.0, 0.005, 240}, {44100.0, 0.005, 221}, {48000.0, 1e-6, 1}, {192000.0, 1.0, 192000}};
    for (const auto& c : cases)
    {
        YMeters meters;
        meters.SetChannels(2, c.rate, 512);
        meters.SetSecondsPerPixel(c.seconds);
        EXPECT_EQ(meters.GetSamplesPerPixel(), c.samples) << c.rate << " " << c.seconds;
        EXPECT_GE(meters.GetPixelCapacity(), c.samples);
        // The block capacity has to hold the larger of a whole block and a whole pixel: 512 for
        // the 240-sample pixel, but 192000 for the last row.
        EXPECT_GE(meters.GetBlockCapacity(), std::max(512, c.samples));
    }
}

TEST(YMetersTest, ZoomingStaysBetweenAMicrosecondAndASecond)
{
    YMeters meters;
    for (int i = 0; i < 20; ++i)
        meters.ZoomTime(+1);
    // Twenty steps give about 1.6e-5 seconds, still above the lower limit, so the plain power of
    // 0.75 holds.
    EXPECT_NEAR(meters.GetSecondsPerPixel(), 0.005 * std::pow(0.75, 20), 1e-12);
    for (int i = 0; i < 40; ++i)
        meters.ZoomTime(+1);
    // Sixty steps would give about 1.6e-10 without a limit. The limit is reached at the 30th step
    // and the later ones change nothing.
    EXPECT_EQ(meters.GetSecondsPerPixel(), 1e-6);
    meters.SetSecondsPerPixel(0.9);
    meters.ZoomTime(-1);
    // 0.9 / 0.75 = 1.2 is cut to the upper limit of one second.
    EXPECT_EQ(meters.GetSecondsPerPixel(), 1.0);
    // A NaN fails ordinary range comparisons, so it needs its own check; the time per pixel stays
    // at 1.0.
    meters.SetSecondsPerPixel(std::nan(""));
    EXPECT_EQ(meters.GetSecondsPerPixel(), 1.0);
}

TEST(YMetersTest, MetersAndGraphsAreActiveOnlyInTheirViewWhileShowing)
{
    // A meter needs its controls created, metering on, no freeze, the meters view, and the panel
    // on screen or in its pop-up. A graph needs the same with its own view and its visible flag,
    // but processing hidden graphs lifts those last two conditions.
    const struct
    {
        bool created, frozen, enabled, panel, popup, graphView, hidden, graphVisible;
        bool meterActive, graphActive;
    } cases[] = {
        {true, false, true, true, false, false, false, true, true, false},  // meters view
        {true, false, true, true, false, true, false, true, false, true},   // time-graph view
        {true, false, true, true, false, true, false, false, false, false}, // the user hid the graph
        {true, false, true, true, false, false, true, false, true, true},   // hidden graphs processed
        {false, false, true, true, false, false, true, true, false, false}, // no controls
        {true, true, true, true, false, false, true, true, false, false},   // frozen
        {true, false, false, true, false, false, true, true, false, false}, // metering off
        {true, false, true, false, false, false, true, true, false, false}, // panel off screen
        {true, false, true, false, true, true, false, true, false, true},   // in its pop-up window
    };
    for (const auto& c : cases)
    {
        YMeters meters;
        auto source = std::make_unique<YMeters::YSourceSingleValueMaximize>();
        // The meter and graph are not added to the meters: activity follows from the switches of
        // YMeters and the flags of the object passed in.
        YMeters::YMeterClassic meter(source.get());
        YMeters::YTimeGraphSingle graph(source.get());
        meters.SetControlsCreated(c.created);
        meters.SetFreeze(c.frozen);
        meters.SetMeteringEnabled(c.enabled);
        meters.SetPanelVisible(c.panel);
        meters.SetPopupShown(c.popup);
        meters.SetTimeGraphViewSelected(c.graphView);
        meters.SetProcessHiddenGraphs(c.hidden);
        graph.SetVisible(c.graphVisible);
        // The row number comes from the address of c, which works because the loop takes each row
        // by reference.
        const int line = int(&c - cases);
        EXPECT_EQ(meters.IsMeterActive(meter), c.meterActive) << "case " << line;
        EXPECT_EQ(meters.IsTimeGraphActive(graph), c.graphActive) << "case " << line;
        meter.SetShown(false);
        graph.SetShown(false);
        EXPECT_FALSE(meters.IsMeterActive(meter)) << "case " << line;
        // Clearing the shown flag stops a graph in the normal case, but not while hidden graphs
        // are processed; a meter has no such exception.
        EXPECT_EQ(meters.IsTimeGraphActive(graph), c.graphActive && c.hidden) << "case " << line;
    }
}

TEST(YMetersTest, TimeGraphsAreSortedByOrderKeepingRegistrationOrderOtherwise)
{
    YMeters meters;
    const int orders[] = {0, -10, 5, -10, 0, -20};
    std::vector<YMeters::YTimeGraphSingle*> graphs;
    for (int order : orders)
        graphs.push_back(AddGraph(meters, order));
    meters.SortTimeGraphs();
    // Lower orders come first: -20 (graph 5), then -10 (1 and 3), 0 (0 and 4) and 5 (2). Graphs of
    // equal order keep the sequence in which they were added, so the sort has to be stable.
    const int expected[] = {5, 1, 3, 0, 4, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(meters.GetTimeGraph(i), graphs[size_t(expected[i])]) << i;
}

TEST(YMetersTest, SilentChannelsAreEightPointersToEnoughZeros)
{
    YMeters meters;
    const float* const* channels = meters.GetChannelBuffers(10000);
    // All the pointers share one buffer of zeros, so writing through one of them would change the
    // silence of every channel.
    for (int c = 0; c < YMeters::MaxChannels; ++c)
        EXPECT_EQ(channels[c], channels[0]);
    // The last of the 10000 samples asked for, which shows that the buffer grew to the requested
    // length.
    EXPECT_EQ(channels[0][9999], 0.0f);
}

TEST(YMetersTest, GraphWidthSizesTheHistoriesOfTheProcessedGraphs)
{
    YMeterRig rig(1, 1000.0);
    auto* shown = AddGraph(rig.meters, 0);
    auto* hidden = AddGraph(rig.meters, 0);
    auto* notShown = AddGraph(rig.meters, 0);
    hidden->SetVisible(false);
    notShown->SetShown(false);
    // Switched off first so that the next call can be seen to turn it on again: getting a graph
    // width counts as a sign that the panel is on screen.
    rig.meters.SetPanelVisible(false);
    rig.meters.SetGraphWidth(300);
    EXPECT_TRUE(rig.meters.IsPanelVisible());
    EXPECT_EQ(shown->GetHistoryCopy().GetCount(), 300);
    // A graph that isn't processed gets no history at all, which spares its memory until it is
    // needed.
    EXPECT_EQ(hidden->GetHistoryCopy().GetCount(), 0);
    EXPECT_EQ(notShown->GetHistoryCopy().GetCount(), 0);
    EXPECT_EQ(rig.meters.GetStaticWritePosition(), 0); // static mode reports the write position
    rig.meters.SetProcessHiddenGraphs(true);
    rig.meters.SetGraphWidth(200);
    EXPECT_EQ(hidden->GetHistoryCopy().GetCount(), 200);
    // Processing hidden graphs gives a history to a graph whose visible flag is off, but not to
    // one whose shown flag is off.
    EXPECT_EQ(notShown->GetHistoryCopy().GetCount(), 0);
    rig.meters.SetMeteringEnabled(false);
    rig.meters.SetGraphWidth(100);
    // With metering off, the new width of 100 doesn't reach the histories, and they keep the 200
    // entries they had.
    EXPECT_EQ(shown->GetHistoryCopy().GetCount(), 200);
}

TEST(YMetersTest, ResettingHistoriesAlignsThemAndFillsTheFloor)
{
    YMeterRig rig(1, 1000.0);
    // At 1000 samples a second this is one sample per pixel, so the three samples fed below move
    // the history position by exactly three.
    rig.meters.SetSecondsPerPixel(0.001);
    auto* graph = AddGraph(rig.meters, 0);
    // The cast is valid because AddGraph creates each graph on a source of this type.
    auto* source = static_cast<YMeters::YSourceSingleValueMaximize*>(graph->GetSource());
    rig.meters.PrepareAll();
    rig.meters.SetGraphWidth(4);
    source->SetFloorValue(0.25f);
    const YMeterChannels ones({std::vector<float>(3, 1.0f)});
    source->Process(ones.Table(), 3, 1);
    EXPECT_EQ(source->GetReading().HistoryPosition, 3);
    // Resetting puts the position back to 0 and writes the floor into all four entries, including
    // those that held 1.0.
    rig.meters.ResetHistories();
    EXPECT_EQ(source->GetReading().HistoryPosition, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(source->GetReading().History[i], 0.25f);
    rig.meters.ResetAll();
    // ResetHistories deals with the histories; after ResetAll the highest value, 1.0 from the
    // samples, is back at the floor too.
    EXPECT_EQ(source->GetMaxValue(), 0.25);
    // The graph and source pointers dangle from here on, so only the counts are read.
    rig.meters.DestroyAll();
    EXPECT_EQ(rig.meters.GetSourceCount(), 0);
    EXPECT_EQ(rig.meters.GetTimeGraphCount(), 0);
    EXPECT_FALSE(rig.meters.AreControlsCreated());
}

TEST(YMetersTest, DetectedPeriodsFillTheGraphWidth)
{
    // A 440 Hz period has about 109.1 samples. Across 50 pixels that is 2.18 samples per pixel,
    // cut to 2, which makes one period about 54.5 pixels long.
    const struct
    {
        double frequency;
        int width;
        int samplesPerPixel;
        int periodLength; // whole periods across the width at that many samples per pixel
    } cases[] = {
        {100.0, 600, 1, 960}, // 0.8 samples per pixel: two periods of 480 pixels
        {100.0, 100, 4, 120}, // 4.8 samples per pixel, cut to 4: one period of 120 pixels
        {440.0, 50, 2, 54},
    };
    for (const auto& c : cases)
    {
        YMeterRig rig(1, 48000.0);
        rig.meters.SetDetectionAvailable(true);
        rig.meters.SetDetectSecondsPerPixel(true);
        // Set before the samples arrive, because the detector needs the width to work out how many
        // samples go into a pixel.
        rig.meters.SetGraphWidth(c.width);
        const std::vector<float> sine = YMeterSine(c.frequency, 48000.0, 48000, 0.5);
        for (int done = 0; done < 48000; done += 480)
            rig.meters.DetectPeriod(sine.data() + done, 480);
        EXPECT_NEAR(rig.meters.GetPeriodDetector().Pitch, c.frequency, c.frequency * 0.01);
        EXPECT_EQ(rig.meters.GetSamplesPerPixel(), c.samplesPerPixel) << c.frequency << " " << c.width;
        // The tolerance of 2 percent allows for a detected pitch that is slightly off, and for
        // lengths cut to whole pixels.
        EXPECT_NEAR(rig.meters.GetPeriodLength(), c.periodLength, c.periodLength * 0.02) << c.frequency;
        // Setting the same width again makes the histories take on the detected length, so in the
        // first case they hold 960 entries for a width of 600.
        rig.meters.SetGraphWidth(c.width);
        EXPECT_EQ(rig.meters.GetHistoryLength(), rig.meters.GetPeriodLength());
    }
}

TEST(YMetersTest, PeriodDetectionNeedsItsSwitchesAVisiblePanelAndAWidth)
{
    YMeterRig rig(1, 48000.0);
    rig.meters.SetDetectionAvailable(true);
    EXPECT_GE(rig.meters.GetPixelCapacity(), 2400); // rate / 20, reserved before the audio thread needs it
    rig.meters.SetDetectSecondsPerPixel(true);
    rig.meters.SetGraphWidth(100);
    const std::vector<float> sine = YMeterSine(100.0, 48000.0, 48000, 0.5);
    for (int done = 0; done < 48000; done += 480)
        rig.meters.DetectPeriod(sine.data() + done, 480);
    // Shows that detection works with everything switched on, so that the zeros below come from
    // the one condition that was changed.
    EXPECT_GT(rig.meters.GetPeriodLength(), 0);
    rig.meters.SetPanelVisible(false);
    rig.meters.DetectPeriod(sine.data(), 480);
    // A single block with the panel hidden is enough to drop the old period; it doesn't linger
    // until the panel returns.
    EXPECT_EQ(rig.meters.GetPeriodLength(), 0);
    // Made visible again so that only the detection switch can be what stops the next run.
    rig.meters.SetPanelVisible(true);
    rig.meters.SetDetectSecondsPerPixel(false);
    const int samplesPerPixel = rig.meters.GetSamplesPerPixel();
    for (int done = 0; done < 48000; done += 480)
        rig.meters.DetectPeriod(sine.data() + done, 480);
    EXPECT_EQ(rig.meters.GetPeriodLength(), 0);
    // With detection off the signal must not touch the time base, so the samples per pixel stay as
    // they were before the loop.
    EXPECT_EQ(rig.meters.GetSamplesPerPixel(), samplesPerPixel);
}

namespace
{
// Meters at 48 kHz with every view of the plug-in, as its editor builds them.
struct YMetersPanel
{
    // Passing false leaves the views out, which lets a test load settings before there is anything
    // to apply them to.
    explicit YMetersPanel(bool build = true)
    {
        meters.SetChannels(2, 48000.0, 512);
        if (build)
            Build();
    }
    // CreateControls isn't called, so the meters work here without a parent panel.
    void Build() { views.Create(meters, YMeterViewOptions::Everything(), true); }
    YXmlItem Stored()
    {
        YXmlItem item("Meters");
        // Store works in both directions: a first value of 1 writes into the item, and the 0 used
        // by Load reads from it.
        YStoreContext context{1, &item};
        meters.Store(context);
        return item;
    }
    void Load(const std::string& text)
    {
        // The item lives only until Load returns, so settings that wait for the views have to be
        // kept by the meters themselves.
        YXmlItem item = YParsePresetXml(text);
        YStoreContext context{0, &item};
        meters.Store(context);
    }

    YMeters meters;
    YMeterViewSet views;
};

// Settings that differ from every default, with a key nothing knows.
const char* const kChangedSettings =
    R"(<Meters Axis1="-40dB" Axis2="EBU +9" Enabled="0" Mode="1" ProcessHiddenGraphs="1" )"
    R"(SecondsPerPixel="0.01" TimeGraphStatic="0" Unknown="x"><MCrest><Source RMSLength="0.3"/></MCrest>)"
    R"(<MLU><Source DetectMaximum="1" Mode="Integrated" Prefiltering="0"/></MLU>)"
    R"(<MWidth><Source Prefiltering="0"/></MWidth><TOutputcrest Alpha="0.300000" Visible="0"/></Meters>)";
} // namespace

TEST(YMetersTest, SavingWithDefaultsWritesOnlyTheAxesAndTheParts)
{
    YMetersPanel panel;
    YXmlItem stored = panel.Stored();
    // Settings equal to their defaults are left out, so the two axes are the only attributes on
    // the main item.
    ASSERT_EQ(2, stored.GetAttributeCount());
    EXPECT_EQ("dB", YTestText(stored.GetAttribute("Axis1", "")));
    EXPECT_EQ("None", YTestText(stored.GetAttribute("Axis2", "")));
    // Names keep only their letters and digits; the waveform graphs are drawn at half opacity.
    for (const char* name : {"MIn", "MLU", "MCrest", "TOutputwidth", "TGainreduction", "TLeveldetector"})
        EXPECT_NE(nullptr, stored.FindSubItem(name)) << name;
    // A time graph always writes its colour.
    EXPECT_EQ(1, stored.FindSubItem("TGainreduction")->GetAttributeCount());
    EXPECT_EQ("FFFFFFFF", YTestText(stored.FindSubItem("TGainreduction")->GetAttribute("Color", "")));
    // What counts as a default is that of a plain time graph. The view set starts this graph
    // hidden and the waveform at half opacity, so both are written although no user changed them.
    EXPECT_EQ("0", YTestText(stored.FindSubItem("TOutputwidth")->GetAttribute("Visible", "")));
    EXPECT_EQ("0.500000", YTestText(stored.FindSubItem("TOutputwaveform")->GetAttribute("Alpha", "")));
    EXPECT_NE(nullptr, stored.FindSubItem("MCrest")->FindSubItem("Source"));
}

TEST(YMetersTest, SettingsLoadedBeforeThePanelWaitUnchangedAndApplyWhenItIsBuilt)
{
    YMetersPanel panel(false);
    EXPECT_EQ("<Meters/>", YCompactXml(panel.Stored())); // nothing loaded: nothing written
    panel.Load(kChangedSettings);
    EXPECT_TRUE(panel.meters.HasPendingSettings());
    // Waiting settings are handed back as they came, even the unknown key. The comparison is on
    // text, so the constant has to be in the very form that YCompactXml produces.
    EXPECT_EQ(kChangedSettings, YCompactXml(panel.Stored()));

    // Creating the views applies the waiting settings and then clears them, so from here on Stored
    // writes from the objects.
    panel.Build();
    EXPECT_FALSE(panel.meters.HasPendingSettings());
    YMeters& m = panel.meters;
    EXPECT_EQ(0.01, m.GetSecondsPerPixel());
    EXPECT_FALSE(m.IsTimeGraphViewSelected()); // no parent panel to show a view in: "Mode" is not read
    EXPECT_FALSE(m.IsMeteringEnabled());
    EXPECT_FALSE(m.IsStaticMode());
    EXPECT_TRUE(m.AreHiddenGraphsProcessed());
    EXPECT_EQ(3, m.GetAxisType(0));
    EXPECT_EQ(4, m.GetAxisType(1));
    EXPECT_EQ(0.3, panel.views.Crest.GetSource()->GetRMSLength());
    // The window has to follow the loaded length, not only the setting: 0.3 s at 48 kHz is 14400
    // samples, give or take one for rounding.
    EXPECT_NEAR(0.3 * 48000.0, panel.views.Crest.GetSource()->GetWindow(0).GetLength(), 1.0);
    auto* loudness = panel.views.Loudness.GetSource();
    EXPECT_EQ(YMeters::YLoudnessMode::Integrated, loudness->GetMode());
    EXPECT_FALSE(loudness->IsPrefiltering());
    EXPECT_TRUE(loudness->IsDetectingMaximum());
    EXPECT_FALSE(panel.views.Stereo.GetSource()->IsPrefiltering());
    EXPECT_FALSE(panel.views.Crest.GetTimeGraph()->IsVisible());
    EXPECT_EQ(0.3f, panel.views.Crest.GetTimeGraph()->Alpha);

    // Written again from the objects: the same settings, the unknown key gone.
    YMetersPanel again;
    YXmlItem stored = panel.Stored();
    YStoreContext load{0, &stored};
    again.meters.Store(load);
    EXPECT_EQ(YCompactXml(stored), YCompactXml(again.Stored()));
    EXPECT_FALSE(stored.HasAttribute("Unknown"));
    EXPECT_EQ("0.3",
              YTestText(stored.FindSubItem("MCrest")->FindSubItem("Source")->GetAttribute("RMSLength", "")));
}

TEST(YMetersTest, LoadedValuesAreClampedAndMissingKeysLoadTheirDefaults)
{
    YMetersPanel panel;
    // Static mode, the second axis and the RMS length are moved off their defaults first, so that
    // a value reset by loading can be told from one left alone.
    panel.meters.SetStaticMode(false);
    panel.meters.SetAxisType(1, 5);
    panel.views.Crest.GetSource()->ApplyRMSLength(0.5);
    panel.Load(R"(<Meters SecondsPerPixel="nan" Axis1="ebu +27"><TOutputcrest Alpha="7"/></Meters>)");
    // A stored NaN falls back to the default instead of reaching the time base.
    EXPECT_EQ(YMeters::DefaultSecondsPerPixel, panel.meters.GetSecondsPerPixel());
    // The key is absent from the text, and an absent key loads its default, here on, rather than
    // keeping the present value.
    EXPECT_TRUE(panel.meters.IsStaticMode());
    // The axis name is matched without regard to case, so "ebu +27" is found.
    EXPECT_EQ(6, panel.meters.GetAxisType(0));
    EXPECT_EQ(5, panel.meters.GetAxisType(1)); // an absent axis stays
    // The opacity is limited to 1, so the stored 7 becomes fully opaque.
    EXPECT_EQ(1.0f, panel.views.Crest.GetTimeGraph()->Alpha);
    EXPECT_EQ(0.5, panel.views.Crest.GetSource()->GetRMSLength()); // no sub-item: the meter stays
}

TEST(YMetersTest, TearingThePanelDownKeepsItsSettingsForTheNextOne)
{
    YMetersPanel panel;
    panel.views.Crest.GetSource()->ApplyRMSLength(0.25);
    panel.meters.SetSecondsPerPixel(0.02);
    panel.meters.DestroyAll();
    // The views still point at the destroyed meters and sources, so they have to drop them before
    // new ones are built.
    panel.views.Forget();
    EXPECT_TRUE(panel.meters.HasPendingSettings());
    panel.Build();
    // This is a new source object: its length can only have come from the settings that DestroyAll
    // saved and Build applied.
    EXPECT_EQ(0.25, panel.views.Crest.GetSource()->GetRMSLength());
    EXPECT_EQ(0.02, panel.meters.GetSecondsPerPixel());
}
