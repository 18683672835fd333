// Tests of the plug-in's set of meter views: what is created with which settings, where blocks go, and
// that feeding the whole set allocates nothing.
#include "effectbase/meters/YMeterViewSet.h"

#include "YMeterTestSignals.h"
#include "support/YAllocationCounter.h"
#include "support/YTestSignals.h"

#include <gtest/gtest.h>

#include <vector>

// Creates the plug-in's meter views from a set of options, feeds them through the entry point for
// each kind of signal and reads the results back from sources, meters and time graphs. Create
// registers the chosen views with the rig's YMeters, which from then on holds their parts, so
// tearing down takes DestroyAll on the meters followed by Forget on the set. The tests cover which
// views appear, which signal reaches which view, and how feeding behaves with changing modes,
// overlong blocks, non-finite samples and near silence.
TEST(YMeterViewSetTest, EveryMeterIsCreatedWithItsNamesGroupsAndGraphSettings)
{
    YMeterRig rig(2, 48000.0);
    YMeterViewSet views;
    views.Create(rig.meters, YMeterViewOptions::Everything(), true);
    EXPECT_TRUE(rig.meters.AreControlsCreated());
    EXPECT_EQ(rig.meters.GetSourceCount(), 17); // sixteen views, the mid/side one with two sources
    // Sixteen rows for seventeen sources: the mid/side view fills two rows, and the true peak is
    // checked on its own below because it has no time graph.
    const struct
    {
        YMeters::YView* view;
        const char* name; // the time graph's, else the meter's
        const char* groups;
        int order, drawMode;
        bool graphVisible;
    } cases[] = {
        {&views.InputPeak, "Input", "Global,Peak meter", -10, 18, false},
        {&views.SideChainPeak, "Side-chain", "Global,Peak meter", -10, 18, false},
        {&views.OutputPeak, "Output", "Global,Peak meter", -10, 18, false},
        {&views.InputWaveform, "Input waveform", "Global,Waveform", -10, 33, true},
        {&views.SideChainWaveform, "Side-chain waveform", "Global,Waveform", -10, 33, true},
        {&views.OutputWaveform, "Output waveform", "Global,Waveform", -10, 33, true},
        {&views.Stereo, "Output width", "Global,Stereo", -15, 4, false},
        {&views.MidSide.First, "Output Mid", "Global,Stereo", -15, 2, true},
        {&views.MidSide.Second, "Output Side", "Global,Stereo", -15, 2, true},
        {&views.Loudness, "Output loudness", "Global,Loudness", -12, 4, false},
        {&views.LoudnessRange, "Output loudness range", "Global,Loudness", -12, 16, false},
        {&views.Crest, "Output crest", "Global,Loudness", -12, 4, false},
        {&views.GainReduction, "Gain reduction", "Global,Gain reduction", -20, 20, true},
        {&views.Gain, "Gain", "Global,Gain", -20, 20, true},
        {&views.LevelDetector, "Level detector ", "Global,Level detector", -20, 9, true},
        {&views.Saturation, "Saturation", "Global", -20, 20, false},
    };
    for (const auto& c : cases)
    {
        YMeters::YTimeGraph* graph = c.view->GetTimeGraphBase();
        // Stops the test here on a null graph, since the lines below dereference it.
        ASSERT_NE(graph, nullptr) << c.name;
        // The names have to match to the character, including the space at the end of "Level
        // detector ".
        EXPECT_EQ(graph->GetName(), YString(c.name));
        EXPECT_EQ(graph->GetGroups(), YString(c.groups)) << c.name;
        EXPECT_EQ(graph->GetOrder(), c.order) << c.name;
        EXPECT_EQ(graph->DrawMode, c.drawMode) << c.name;
        EXPECT_EQ(graph->IsVisible(), c.graphVisible) << c.name;
    }
    EXPECT_EQ(views.InputPeak.GetMeter()->GetName(), YString("In"));
    EXPECT_EQ(views.Saturation.GetMeter()->GetName(), YString("S"));
    EXPECT_EQ(views.TruePeak.GetMeter()->GetName(), YString("True"));
    EXPECT_EQ(views.TruePeak.GetTimeGraphBase(), nullptr);
    EXPECT_EQ(views.OutputWaveform.GetTimeGraph()->Alpha, 0.5f);
    // A zero line in the middle means that the gain range reaches as far below 0 dB as above it.
    EXPECT_DOUBLE_EQ(views.Gain.GetMeter()->ZeroPosition, 0.5);
    // Starts at 1 to compare each graph with the one before it. Several graphs share an order, so
    // equal neighbours pass; the ones with -20 have to come before those with -10.
    for (int i = 1; i < rig.meters.GetTimeGraphCount(); ++i)
        EXPECT_LE(rig.meters.GetTimeGraph(i - 1)->GetOrder(), rig.meters.GetTimeGraph(i)->GetOrder());
}

TEST(YMeterViewSetTest, OnlyTheMetersAskedForAreCreated)
{
    YMeterRig rig(2, 48000.0);
    YMeterViewSet views;
    // Options not set here keep their defaults, which is why the output peak appears below without
    // being asked for and the side-chain peak does not.
    YMeterViewOptions options;
    options.InputMeter = false;
    options.StereoWidthMeter = true;
    options.StereoWidthGraphVisible = true;
    views.Create(rig.meters, options, true);
    EXPECT_FALSE(views.InputPeak.IsRegistered());
    EXPECT_FALSE(views.SideChainPeak.IsRegistered());
    EXPECT_TRUE(views.OutputPeak.IsRegistered());
    EXPECT_TRUE(views.Stereo.GetTimeGraph()->IsVisible());
    EXPECT_EQ(rig.meters.GetSourceCount(), 3);
    // DestroyAll removes the parts the views point to, so Forget has to come right after it,
    // before a view is used again.
    rig.meters.DestroyAll();
    views.Forget();
    EXPECT_FALSE(views.OutputPeak.IsRegistered());
    views.Create(rig.meters, options, false); // a new editor attaches them again
    // Three and not six: the sources of the first Create are gone, and the same options give the
    // same number again.
    EXPECT_EQ(rig.meters.GetSourceCount(), 3);
}

TEST(YMeterViewSetTest, TheTruePeakMeasuresTheInputUnlessItIsOnTheOutput)
{
    for (bool onOutput : {true, false})
    {
        YMeterRig rig(2, 48000.0);
        YMeterViewSet views;
        YMeterViewOptions options;
        options.TruePeakOnOutput = onOutput;
        options.TruePeakMeter = true;
        views.Create(rig.meters, options, false);
        // The two signals differ by 40 dB, so a maximum above or below 0.5 tells which one reached
        // the true peak.
        const YMeterChannels loud({std::vector<float>(512, 1.0f), std::vector<float>(512, 1.0f)});
        const YMeterChannels quiet({std::vector<float>(512, 0.01f), std::vector<float>(512, 0.01f)});
        for (int block = 0; block < 4; ++block)
        {
            views.ProcessInputs(loud.Table(), 512, 2);
            views.ProcessOutputs(rig.meters, quiet.Table(), 512, 2);
        }
        EXPECT_EQ(views.TruePeak.GetSource()->GetMaxValue() > 0.5, !onOutput) << onOutput;
        // The same option decides whether the output waveform exists.
        EXPECT_EQ(views.OutputWaveform.IsRegistered(), onOutput);
    }
}

TEST(YMeterViewSetTest, FeedingEveryViewWithHistoriesAndModeChangesAllocatesNothing)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YMeterRig rig(2, 48000.0, 512);
    rig.meters.SetDetectionAvailable(true);
    YMeterViewSet views;
    views.Create(rig.meters, YMeterViewOptions::Everything(), true);
    // Hidden graphs take part too, so views whose graph is not visible are also fed and write
    // their histories while allocations are counted.
    rig.meters.SetProcessHiddenGraphs(true);
    rig.meters.SetGraphWidth(600);
    rig.meters.SetDetectSecondsPerPixel(true);
    const unsigned seed = 99u;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // A tone in the first channel lets the period detection move samples per pixel during the blocks.
    const YMeterChannels signal({YMeterSine(150.0, 48000.0, 4096, 0.8), YTestNoise(4096, seed)});
    const YMeterChannels gains({std::vector<float>(4096, 0.5f), std::vector<float>(4096, 0.9f)});
    // Sends one stretch of the signal through each entry point of the set. The offset and count
    // have to stay within the 4096 samples prepared above.
    auto feed = [&](int offset, int count)
    {
        const float* in[2] = {signal.planar[0].data() + offset, signal.planar[1].data() + offset};
        const float* gain[2] = {gains.planar[0].data() + offset, gains.planar[1].data() + offset};
        views.ProcessInputs(in, count, 2);
        views.ProcessSideChain(in, count, 2);
        views.ProcessOutputs(rig.meters, in, count, 2);
        views.ProcessGains(gain, count, 2);
        views.ProcessLoudness(in, count, 2);
        views.ProcessStereo(in, count, 2);
        views.ProcessLevel(in, count, 2);
        views.GainReduction.ProcessChannel(0, gain[0], count);
        // The last channel is null on purpose: the path that takes channels one by one has to
        // handle missing samples without allocating as well.
        views.GainReduction.ProcessChannel(1, nullptr, count);
    };
    feed(0, 512); // warm-up
    // Counting starts after the first pass, so whatever the set allocates on creation or first use
    // is left out.
    YAllocationProbe probe;
    const int counts[] = {512, 17, 300, 512, 1, 2048, 4000}; // the last two longer than announced
    int offset = 0;
    for (int round = 0; round < 3; ++round)
    {
        for (int count : counts)
        {
            // The wrapped offset is at most 95, so even the longest block ends by sample 95 + 4000
            // = 4095, inside the buffers.
            feed(offset % 96, count);
            ++offset;
        }
        // Selects loudness modes 100, 101 and 102 in turn, one per round. The commands with 110
        // flip prefiltering each round, so blocks are fed with it both on and off.
        views.Loudness.ProcessMenuCommand(100 + round);
        views.Loudness.ProcessMenuCommand(110);
        views.Crest.ProcessMenuCommand(110);
        views.Stereo.ProcessMenuCommand(110);
    }
    EXPECT_EQ(probe.Count(), 0);
    EXPECT_EQ(views.LoudnessRange.GetSource()->GetReading().History.GetCount(), 600);
    // Two periods of 150 Hz last 640 samples at 48 kHz; spread over 600 pixels that is 1.07, hence
    // one sample per pixel.
    EXPECT_EQ(rig.meters.GetSamplesPerPixel(), 1); // detected: two periods of 150 Hz across 600 pixels
}

TEST(YMeterViewSetTest, ABlockWithANaNAndAnInfinityLeavesEveryReadingFinite)
{
    YMeterRig rig(2, 48000.0, 512);
    YMeterViewSet views;
    views.Create(rig.meters, YMeterViewOptions::Everything(), true);
    YMeterChannels spoiled({YTestNoise(512, 5), YTestNoise(512, 6)});
    // Each channel gets a different non-finite value, at different positions, so neither can hide
    // the other.
    spoiled.planar[0][100] = YTestNonFinite[0];
    spoiled.planar[1][200] = YTestNonFinite[1];
    const YMeterChannels clean({YTestNoise(512, 7), YTestNoise(512, 8)});
    for (int block = 0; block < 12; ++block)
    {
        // The spoiled block is the third of twelve. Clean blocks come before and after it, so a
        // filter, window or held value that had kept the bad sample would still show it at the
        // end.
        const float* const* in = block == 2 ? spoiled.Table() : clean.Table();
        views.ProcessInputs(in, 512, 2);
        views.ProcessSideChain(in, 512, 2);
        views.ProcessOutputs(rig.meters, in, 512, 2);
        views.ProcessGains(in, 512, 2);
        views.ProcessLoudness(in, 512, 2);
        views.ProcessStereo(in, 512, 2);
        views.ProcessLevel(in, 512, 2);
    }
    const YMeters::YView* all[] = {&views.InputPeak,     &views.SideChainPeak, &views.OutputPeak,
                                   &views.InputWaveform, &views.TruePeak,      &views.Loudness,
                                   &views.LoudnessRange, &views.Crest,         &views.Stereo,
                                   &views.GainReduction, &views.Gain,          &views.LevelDetector};
    for (const YMeters::YView* view : all)
    {
        const YMeters::YSource* source = view->GetSourceBase();
        // The pointer is used in the lines below, so the test has to stop here if a view has no
        // source.
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(std::isfinite(source->GetValue())) << source->GetValue();
        EXPECT_TRUE(std::isfinite(source->GetHeldValue())) << source->GetHeldValue();
        EXPECT_TRUE(std::isfinite(source->GetMaxValue())) << source->GetMaxValue();
    }
}

TEST(YMeterViewSetTest, ASilentSideChainReadsSilenceWhileAQuietInputReadsItsLevel)
{
    YMeterRig rig(2, 48000.0, 512);
    YMeterViewSet views;
    views.Create(rig.meters, YMeterViewOptions::Everything(), true);
    // The block entry adds the denormal guard to every input sample, side-chain included; the filters add
    // it again after each stage.
    const YMeterChannels guard({std::vector<float>(512, 1e-15f), std::vector<float>(512, 1e-15f)});
    // Stands for a guard added several times over. At about -288 dB it is not zero, yet it has to
    // read as silence just like the single guard at -300 dB.
    const YMeterChannels stages({std::vector<float>(512, 4e-15f), std::vector<float>(512, 4e-15f)});
    const YMeterChannels quiet({std::vector<float>(512, 0.001f), std::vector<float>(512, 0.0f)});
    for (int block = 0; block < 4; ++block)
    {
        views.ProcessInputs(quiet.Table(), 512, 2);
        views.ProcessSideChain(guard.Table(), 512, 2);
        views.ProcessOutputs(rig.meters, stages.Table(), 512, 2);
    }
    EXPECT_EQ(views.SideChainPeak.GetMeter()->GetReadoutText(), YString("silence"));
    EXPECT_EQ(views.OutputPeak.GetMeter()->GetReadoutText(), YString("silence"));
    // A sample of 0.001 is 20 log10(0.001) = -60 dB. The right channel is zero, so the readout
    // follows the louder channel.
    EXPECT_EQ(views.InputPeak.GetMeter()->GetReadoutText(), YString("-60.0"));
}
