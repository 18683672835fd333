// Proves that the analysers' audio-thread paths allocate nothing once they are prepared.
#include "dsp/analysis/YAGCMatcher.h"
#include "dsp/analysis/YAudioIntegratedLoudnessComputer.h"
#include "dsp/analysis/YAudioLoudnessRangeComputer.h"
#include "dsp/analysis/YPitchAutoTune.h"
#include "dsp/analysis/YPitchDetectorFFT.h"
#include "dsp/dynamics/YThreePhaseFilter.h"
#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
std::vector<float> Sine(int n, double frequency, double rate)
{
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = float(0.5 * std::sin(2.0 * M_PI * frequency * i / rate));
    return v;
}
} // namespace

TEST(YAnalysisAllocationFreeTest, PitchDetectorAnalysesFramesWithoutAllocating)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    for (double maximum : {2000.0, 5000.0}) // with and without the autocorrelation
    {
        auto detector = std::make_unique<YPitchDetectorFFT>();
        detector->SetSampleRate(44100.0);
        // The calls below take no arguments and work from the fields, so each field is set before
        // the call that uses it.
        detector->MaximumFrequency = maximum;
        detector->SetFrequencyRange();
        detector->StabilityTime = 0.05;
        detector->Smoothness = 0.5;
        detector->UpdateStabilityCount();
        detector->UpdateSmoothing();
        const std::vector<float> tone = Sine(44100, 440.0, 44100.0);
        // The probe is created after the detector is set up and the tone is built, which keeps
        // their allocations out of the count.
        YAllocationProbe probe;
        // One hundred blocks of 441 samples cover the second of tone exactly.
        for (int done = 0; done + 441 <= 44100; done += 441)
            detector->Process(tone.data() + done, 441);
        EXPECT_EQ(0, probe.Count()) << maximum;
        // The correct pitch shows that frames really were analysed; a detector that did nothing
        // would also allocate nothing.
        EXPECT_NEAR(440.0, detector->Pitch, 1.0);
    }
}

TEST(YAnalysisAllocationFreeTest, AutoTuneAndThreePhaseNetworkRunWithoutAllocating)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YThreePhaseFilter network;
    network.Design();
    // The filter memory belongs to the caller and is passed to each call, apart from the designed
    // network.
    YThreePhaseFilter::ChannelState state;
    std::vector<float> a = Sine(512, 300.0, 48000.0), b(512);
    YPitchAutoTune tune;
    tune.sampleRate = 48000.0;
    tune.UpdateCoefficients();
    YAllocationProbe probe;
    for (int i = 0; i < 8; ++i)
    {
        // The same buffer is passed for two of the signal arguments, so this also covers a call
        // with shared storage.
        network.Process(state, a.data(), a.data(), b.data(), 512);
        tune.Process(512, 60.3 + 0.1 * i);
    }
    YThreePhaseFilter::ResetState(state);
    // The count is read after ResetState, so resetting the state has to be free of allocations
    // too.
    EXPECT_EQ(0, probe.Count());
}

TEST(YAnalysisAllocationFreeTest, LoudnessComputersMeasureAndResetWithoutAllocating)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    auto integrated = std::make_unique<YAudioIntegratedLoudnessComputer>();
    auto range = std::make_unique<YAudioLoudnessRangeComputer>();
    for (YAudioBlockProcessor* p : {static_cast<YAudioBlockProcessor*>(integrated.get()),
                                    static_cast<YAudioBlockProcessor*>(range.get())})
    {
        p->ChannelsPerGroup = 2;
    }
    integrated->SampleRate = 48000.0;
    range->SampleRate = 48000.0;
    // Reset lays out the blocks for the rate and channel count set above, so it runs after them
    // and before the probe.
    integrated->Reset();
    range->Reset();
    const std::vector<float> left = Sine(48000 * 4, 997.0, 48000.0), right = Sine(48000 * 4, 500.0, 48000.0);
    // The remaining fourteen entries are null; with two channels per group only the first two
    // carry a signal.
    const float* channels[16] = {left.data(), right.data()};

    YAllocationProbe probe;
    // The second round starts from a Reset inside the counted stretch, so measuring again must
    // reuse the storage of the first round. Each round feeds 192 calls of 1000 samples, which use
    // up the four seconds.
    for (int round = 0; round < 2; ++round)
    {
        for (int done = 0; done + 1000 <= int(left.size()); done += 1000)
        {
            const float* at[16] = {channels[0] + done, channels[1] + done};
            integrated->Process(at, 1000);
            range->Process(at, 1000);
        }
        integrated->Reset();
        range->Reset();
    }
    EXPECT_EQ(0, probe.Count());
}

TEST(YAnalysisAllocationFreeTest, LoudnessRangeHistoryStaysInItsStorageWhenFull)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    auto range = std::make_unique<YAudioLoudnessRangeComputer>();
    range->SampleRate = 1.0; // three-sample blocks, handed over directly
    range->Reset();
    // The block length is known only after Reset, and the buffer has to exist before the probe
    // starts counting.
    std::vector<float> block(range->BlockLength, 0.0f);
    float* table[16] = {block.data()};
    YAllocationProbe probe;
    // Fifty blocks more than the history can hold are handed over, so growth at the limit would
    // show in the count, and HistoryCount must stop at the capacity.
    for (int i = 0; i < YAudioLoudnessRangeComputer::HistoryCapacity + 50; ++i)
    {
        // Each block is slightly louder than the one before, so the history receives distinct,
        // rising values instead of equal ones.
        block[0] = 1.0f + 1e-4f * float(i);
        range->BlockComplete(table);
    }
    EXPECT_EQ(0, probe.Count());
    EXPECT_EQ(YAudioLoudnessRangeComputer::HistoryCapacity, range->HistoryCount);
}

TEST(YAnalysisAllocationFreeTest, GainMatcherMeasuresAndCorrectsWithoutAllocating)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    auto matcher = std::make_unique<YAGCMatcher>();
    matcher->Latency = 64;
    matcher->Prepare(48000.0, 2, 512);
    std::vector<float> in = Sine(2048, 997.0, 48000.0), out = Sine(2048, 997.0, 48000.0);
    const float* inputs[2] = {in.data(), in.data()};
    YAllocationProbe probe;
    for (int n : {512, 100, 2048, 1}) // blocks above the prepared maximum are measured in pieces
    {
        // The second channel starts one sample into the same vector. The output is therefore
        // measured one sample shorter: for 2048, its 2047 samples end exactly at the vector's end.
        // A length of 1 is kept, as it would otherwise become zero. The channels overlap, which is
        // harmless here because only allocations are checked, not sample values.
        float* outputs[2] = {out.data(), out.data() + 1};
        matcher->MeasureInput(inputs, n, 2);
        matcher->MeasureOutput(outputs, n - 1 > 0 ? n - 1 : n, 2);
        matcher->SetInputMeanSquare(0.05);
    }
    EXPECT_EQ(0, probe.Count());
}
