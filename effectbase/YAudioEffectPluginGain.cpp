// YAudioEffectPluginToAudioPluginAdapter: automatic output gain and the CPU benchmark.
#include "core/YException.h"
#include "core/YRandom.h"
#include "core/sync/YLocker.h"
#include "core/threads/YThread.h"
#include "dsp/YMovingAverage.h"
#include "dsp/analysis/YAGCMatcher.h"
#include "dsp/analysis/YLoudnessPrefilter.h"
#include "dsp/filters/YIIRState.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/detail/YMeasurementScope.h"
#include "gui/widgets/YWaitCursor.h"
#include "plugin/midi/YMIDIProcessorBase.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
// Also the stride of a pointer table: channel c of bus b sits at b * kPerBus + c, however many
// channels a bus really has.
constexpr int kPerBus = YAudioPlugin::ChannelsPerBusSlots;
constexpr int32_t kBlock = 256;

// Runs a clean-up when the scope ends, also by an exception.
template <typename TBody>
class ScopeExit
{
public:
    explicit ScopeExit(TBody body)
        : m_body(std::move(body))
    {
    }
    // A destructor is noexcept by default, so an exception that leaves the body ends the process.
    ~ScopeExit() { m_body(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    TBody m_body;
};

// Processing taken over for a test render: the three locks held (host blocks pass through meanwhile),
// processing set up fresh before and after, also when the render throws.
class ExclusiveProcessing
{
public:
    explicit ExclusiveProcessing(Adapter& plugin)
        : m_plugin(plugin)
        , m_initialization(plugin.initializationLock)
        , m_editor(plugin.editorLock)
        , m_processing(plugin.processingLock)
    {
        // Runs with the three locks already held. If it throws, the destructor below does not run,
        // but the lock members still release.
        m_plugin.ReinitializeProcessing();
    }
    // The destructor's body runs before the members go, so processing is set up again before any
    // of the locks opens.
    ~ExclusiveProcessing() { m_plugin.ReinitializeProcessing(); }
    ExclusiveProcessing(const ExclusiveProcessing&) = delete;
    ExclusiveProcessing& operator=(const ExclusiveProcessing&) = delete;

private:
    Adapter& m_plugin;
    // Members are built in the order of declaration, so this is the lock order: initialization,
    // editor, processing. Adapter::ReloadParameterList takes them in the same order; a different
    // order here could deadlock against it.
    YLocker m_initialization;
    YLocker m_editor;
    YLocker m_processing;
};

// Buffers of 256 samples for `buses` buses of `channels` channels, and their pointer table.
struct BlockBuffers
{
    BlockBuffers(int buses, int channels)
        : samples(size_t(buses) * size_t(channels) * kBlock, 0.0f)
        , table(size_t(std::max(1, buses)) * kPerBus, nullptr)
    {
        for (int b = 0; b < buses; ++b)
            for (int c = 0; c < channels; ++c)
                table[size_t(b) * kPerBus + size_t(c)] =
                    &samples[(size_t(b) * size_t(channels) + size_t(c)) * kBlock];
    }
    std::vector<float> samples;
    std::vector<float*> table;
};

// Round half up, as the lengths of the test renders count.
int64_t RoundHalfUp(double value)
{
    // floor(2.5 + 0.5) gives 3 and floor(-2.5 + 0.5) gives -2.
    return int64_t(std::floor(value + 0.5));
}

void SendTestNote(YMIDIProcessorBase& midi, int note, bool on)
{
    YMIDINoteEvent event;
    event.note = uint8_t(note);
    event.channel = 0;
    event.kind = on ? YMIDINoteEvent::KindNoteOn : YMIDINoteEvent::KindNoteOff;
    event.value = on ? 1.0 : 0.0;
    midi.ProcessNoteEvent(event, true);
}

// The benchmark's worker thread.
class BenchmarkThread : public YThread
{
public:
    explicit BenchmarkThread(Adapter& plugin)
        : m_plugin(plugin)
    {
    }
    // Joins here, while this class is still whole, because the running thread uses m_plugin.
    ~BenchmarkThread() override { StopAndJoin(); }

protected:
    int32_t Run() override
    {
        // The worker catches its own exceptions and tells failure through benchmarkTime, so the
        // exit code only says that it ended.
        m_plugin.BenchmarkWorker();
        return 0;
    }

private:
    Adapter& m_plugin;
};
} // namespace

// --- Automatic output gain ---------------------------------------------------------------------------------

void Adapter::ComputeOptimalOutputGain()
{
    // Without input channels there is no signal to match against, so the level is measured on test
    // notes instead.
    const bool hasInputs = !inputChannelNames.IsEmpty();
    if (agc && hasInputs)
    {
        // The matcher has been measuring since the switch went on.
        double gain = agcMatcher != nullptr ? agcMatcher->CurrentGain : 0.0;
        SetOutputGainParameter(gain);
        return;
    }
    // The measurement takes seconds: the wait cursor shows until it ended, however it ends.
    const YWaitCursor wait;
    if (hasInputs)
        LiveGainMeasurement();
    else
        OfflineGainMeasurement();
}

void Adapter::LiveGainMeasurement()
{
    // Declared before `restore`, so it ends after the switch and processing are back.
    const MeasurementScope measurement(*this);
    const YString text = YTranslate("Computing optimal output gain using AGC");
    const bool previous = agc;
    ShowProgress(text, 0.0);
    // The switch and processing come back however the measurement ends.
    ScopeExit restore(
        [&]
        {
            agc = previous;
            InitProcessing();
            interpolationReset = true;
            ShowProgress(text, -1.0);
        });
    agc = true;
    // Processing is set up again after the switch changes, here and in the restoring body, so that
    // it runs with the current value.
    InitProcessing();
    // 40 waits of 100 ms give the matcher 4 seconds of the host's audio. The processing lock is
    // not taken here, since the host's blocks are what is measured.
    for (int step = 1; step <= 40; ++step)
    {
        ShowProgress(text, step / 40.0);
        Sleep(100);
    }
    // Read before `restore` runs, because that sets processing up anew.
    double gain = agcMatcher != nullptr ? agcMatcher->CurrentGain : 0.0;
    SetOutputGainParameter(gain);
}

void Adapter::OfflineGainMeasurement()
{
    ExclusiveProcessing exclusive(*this);

    const int buses = std::clamp(GetOutputBusCount(), 0, MaximumBuses);
    const int channels = std::clamp(frameLayout.frameOutputChannels, 0, kPerBus);
    // Also leaves through ExclusiveProcessing, so processing is set up afresh although nothing was
    // rendered.
    if (buses * channels == 0)
        return;
    BlockBuffers outputs(buses, channels);

    YLoudnessPrefilter prefilter;
    prefilter.Prepare(sampleRate);
    YAudioFilters::IIRState states[kPerBus][YLoudnessPrefilter::MaxSections];
    YMovingAverage average;
    // A window of 50 ms, 2400 samples at 48 kHz, and at least one sample.
    average.SetLength(double(std::max<int64_t>(1, RoundHalfUp(0.05 * sampleRate))));
    std::vector<float> sum(kBlock, 0.0f);

    const int64_t total = RoundHalfUp(15.0 * sampleRate);
    const int64_t blocks = total / kBlock;
    // 1536 is 6 * 256, so a section is a sixth of the render counted in blocks. At 48 kHz: 720000
    // samples, 2812 blocks, 468 blocks a section.
    const int64_t section = std::max<int64_t>(1, total / 1536);
    double largest = 0.0;
    int note = 40;
    for (int64_t i = 0; total >= kBlock && i < blocks; ++i)
    {
        const int64_t j = i / section;
        // Acts on the first block of a section. The division rounds down, so a few blocks may
        // follow the sixth section (4 at 48 kHz); j < 6 keeps them from starting another note.
        if (i % section == 0 && j < 6)
        {
            if (j % 2 == 0)
            {
                // Sections 0, 2 and 4 start notes 40, 59 and 78; the odd section after each
                // releases the same note, which is why `note` outlives the iteration.
                note = int(40 + 19 * (j / 2));
                SendTestNote(*this, note, true);
            }
            else
            {
                SendTestNote(*this, note, false);
            }
        }
        ProcessSubBlocks(nullptr, outputs.table.data(), kBlock);
        for (int c = 0; c < channels; ++c)
        {
            // The first `channels` entries of the table are bus 0, so the other output buses are
            // rendered but not measured. The prefilter works in place, which is fine as the next
            // block renders anew.
            float* samples = outputs.table[size_t(c)];
            prefilter.Process(states[c], samples, samples, kBlock);
            for (int k = 0; k < kBlock; ++k)
                sum[size_t(k)] = c == 0 ? samples[k] * samples[k] : sum[size_t(k)] + samples[k] * samples[k];
        }
        const float scale = 1.0f / float(channels);
        for (float& value : sum)
            value *= scale;
        average.AddBlock(sum.data(), kBlock);
        // The root of the windowed mean square, taken once a block. The max with 0 keeps a
        // rounding error below zero from turning into NaN.
        largest = std::max(largest, std::sqrt(std::max(0.0, average.Sum * average.Factor)));
    }
    for (auto& channelStates : states)
        prefilter.ResetStates(channelStates);
    // A render this quiet leaves the gain parameter as it was, and the division below never meets
    // zero.
    if (largest > 0.0001)
    {
        // Brings the loudest window to 0.2: a largest level of 0.1 gives a gain of 2.
        double gain = 0.2 / largest;
        SetOutputGainParameter(gain);
    }
}

// --- Benchmark
// -------------------------------------------------------------------------------------------------

YString Adapter::RunBenchmark()
{
    const MeasurementScope measurement(*this);
    // Stands for failure until the worker stores a measured time.
    benchmarkTime = -1.0;
    benchmarkProgress = 0.0;
    const YWaitCursor wait;
    const YString text = YTranslate("Performing benchmark");
    ShowProgress(text, 0.0);
    {
        // The inner scope joins the worker before its result is read.
        BenchmarkThread worker(*this);
        worker.Start();
        while (worker.GetExitCode() == YThread::kExitCodeRunning)
        {
            Sleep(1000);
            ShowProgress(text, benchmarkProgress.load());
        }
    }
    ShowProgress(text, -1.0);
    return FormatBenchmarkResult(benchmarkTime.load());
}

void Adapter::BenchmarkWorker()
{
    try
    {
        ExclusiveProcessing exclusive(*this);

        const int inputBuses = std::clamp(GetInputBusCount(), 0, MaximumBuses);
        const int inputChannels = std::clamp(frameLayout.frameInputChannels, 0, kPerBus);
        const int outputBuses = std::clamp(GetOutputBusCount(), 0, MaximumBuses);
        const int outputChannels = std::clamp(frameLayout.frameOutputChannels, 0, kPerBus);
        BlockBuffers inputs(inputBuses, inputChannels);
        BlockBuffers outputs(outputBuses, outputChannels);
        // White noise from the shared generator; the same input serves every block.
        for (float& sample : inputs.samples)
            sample = float(YRandom() - 16383) * (1.0f / 16384.0f);
        // An instrument is silent without a note, so one is held during the whole run.
        if (inputChannelNames.IsEmpty())
            SendTestNote(*this, 40, true);

        // Counted at the host's rate, as ProcessFrame is called here; the gain measurement calls
        // ProcessSubBlocks and counts with sampleRate. At 48 kHz this makes 5625 blocks.
        // FormatBenchmarkResult assumes the same 30 seconds.
        const int64_t total = RoundHalfUp(30.0 * hostSampleRate);
        const int64_t blocks = total / kBlock;
        // Started after the buffers, the noise and the note are ready, so that only the processing
        // is timed.
        const auto start = std::chrono::steady_clock::now();
        for (int64_t i = 0; total >= kBlock && i < blocks; ++i)
        {
            ProcessFrame(inputBuses > 0 ? inputs.table.data() : nullptr, outputs.table.data(), kBlock, true);
            benchmarkProgress = double(i) / double(blocks);
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        benchmarkTime = elapsed.count();
    }
    catch (const YException&)
    {
        // Overwrites any time already stored, since the set-up at the end of ExclusiveProcessing
        // may throw as well.
        benchmarkTime = -1.0;
    }
    catch (...)
    {
        YReportSystemException("YAudioEffectPluginToAudioPluginAdapter::BenchmarkWorker");
        benchmarkTime = -1.0;
    }
}

YString Adapter::FormatBenchmarkResult(double seconds)
{
    // Turns away the failure mark -1, NaN, infinity and zero, the last of which would divide by
    // zero below.
    if (!std::isfinite(seconds) || !(seconds > 0.0))
        return YTranslate("The benchmark failed.");
    YStringFormatter text(YString(
        "Audio stream length: <l1>{0.2} seconds</l1><p><p>Processing time: <l1>{1.2} seconds</l1><p><p>"
        "Single core CPU usage: <l1>{2.2}%</l1><p><p>Single core can run: <l1>{3.1} instances</l1><p><p>"
        "The presented results are performing processing in the main thread, so the results in your "
        "host may be different depending on multithreading settings. The results are also affected by "
        "your current project settings, background applications etc. The benchmark does NOT take into "
        "account multi-core capabilities of your system as these are controlled solely by the host."));
    // The values must be appended in the order of the placeholders' leading numbers, 0 to 3.
    text.AppendInteger(30);
    text.AppendDouble(seconds);
    // 3 seconds of processing for 30 seconds of audio give 10% and, below, 10 instances.
    text.AppendDouble(100.0 * seconds / 30.0);
    text.AppendDouble(30.0 / seconds);
    return text.GetResult();
}
