// YHostRender: renders one input through both formats and compares them.
#include "tools/host/YHostRender.h"

#include "tools/host/YHostSession.h"
#include "tools/host/YHostVst2.h"
#include "tools/host/YHostVst3.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace YHost
{
namespace
{
constexpr double kRate = 48000.0;
constexpr int32_t kBlock = 512;

struct RenderResult
{
    bool ok = false;
    std::string error;
    YStereo output;
    int32_t latency = 0;
    int64_t tail = 0;
    double seconds = 0.0;
};

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The parameter the ramp drives: the first filter frequency (names may be cut to 24 characters), else the
// first cut-off or frequency, else parameter 0.
int32_t ChooseParameter(const std::vector<std::string>& names)
{
    const auto find = [&](auto&& matches) -> int32_t
    {
        for (size_t k = 0; k < names.size(); ++k)
            if (matches(names[k]))
                return int32_t(k);
        return -1;
    };
    int32_t index = find([](const std::string& n) { return Contains(n, "Filter") && Contains(n, "Freq"); });
    if (index < 0)
        index = find([](const std::string& n) { return Contains(n, "Cutoff") || Contains(n, "Freq"); });
    return std::max(index, 0);
}

// One block of a render: its frames, the ramp's value when it changed, the notes inside it and the host
// buffers (four inputs: main and a silent side chain; two outputs).
struct Block
{
    size_t frame;
    int32_t samples;
    bool rampChanged;
    double rampValue;
    std::vector<YNote> notes;
    float* inputs[4];
    float* outputs[2];
};

// Runs the blocks of a render through `process` (called with each Block); answers the seconds it took.
template <typename TProcess>
double RunBlocks(const YStereo& input, YStereo& output, TProcess&& process)
{
    const size_t frames = input.Frames();
    output.left.assign(frames, 0.0f);
    output.right.assign(frames, 0.0f);
    std::vector<float> silence(kBlock, 0.0f);
    const std::vector<YNote> notes = MakeNotes(kRate, frames);
    size_t nextNote = 0;
    double lastValue = -1.0;
    const auto start = std::chrono::steady_clock::now();
    for (size_t frame = 0; frame < frames; frame += kBlock)
    {
        Block block{
            frame, int32_t(std::min<size_t>(kBlock, frames - frame)), false, RampValue(frame, frames), {}, {},
            {}};
        block.rampChanged = block.rampValue != lastValue;
        lastValue = block.rampValue;
        for (; nextNote < notes.size() && notes[nextNote].frame < frame + size_t(block.samples); ++nextNote)
            block.notes.push_back(notes[nextNote]);
        block.inputs[0] = const_cast<float*>(input.left.data() + frame);
        block.inputs[1] = const_cast<float*>(input.right.data() + frame);
        block.inputs[2] = block.inputs[3] = silence.data();
        block.outputs[0] = output.left.data() + frame;
        block.outputs[1] = output.right.data() + frame;
        process(block);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

RenderResult RenderVst2(const std::string& path, const YStereo& input, int32_t& parameter, std::string& name)
{
    RenderResult result;
    YVst2Library library;
    if (!library.Load(path, result.error))
        return result;
    YVst2Instance plugin;
    if (!plugin.Create(library))
    {
        result.error = "VSTPluginMain gave no effect";
        return result;
    }
    std::vector<std::string> names;
    for (int32_t k = 0; k < plugin.effect->numParams; ++k)
        names.push_back(plugin.Text(Vst2::EffectOpcode::effGetParamName, k));
    parameter = ChooseParameter(names);
    name = names.empty() ? std::string() : names[size_t(parameter)];
    plugin.Start(float(kRate), kBlock);
    plugin.giveTimeInfo = true;
    result.latency = plugin.effect->initialDelay;
    result.tail = plugin.Dispatch(Vst2::EffectOpcode::effGetTailSize);
    Steinberg::Vst::ProcessContext unused{};
    result.seconds =
        RunBlocks(input, result.output,
                  [&](Block& block)
                  {
                      if (block.rampChanged && !names.empty())
                          plugin.effect->setParameter(plugin.effect, parameter, float(block.rampValue));
                      std::vector<Vst2::VstMidiEvent> events;
                      for (const YNote& note : block.notes)
                          events.push_back(MakeMidiEvent(int32_t(note.frame - block.frame), note.status,
                                                         note.pitch, note.velocity));
                      FillTransport(block.frame, kRate, plugin.timeInfo, unused);
                      plugin.Process(block.inputs, block.outputs, block.samples, events);
                  });
    result.ok = true;
    return result;
}

RenderResult RenderVst3(const std::string& path, const YStereo& input, int32_t parameter)
{
    using namespace Steinberg;
    using namespace Steinberg::Vst;
    RenderResult result;
    YVst3Module module;
    if (!module.Load(path, result.error))
        return result;
    YVst3Instance plugin;
    if (!plugin.Create(module, result.error) || !plugin.Start(kRate, kBlock))
    {
        if (result.error.empty())
            result.error = "setupProcessing refused";
        return result;
    }
    result.latency = int32_t(plugin.processor->getLatencySamples());
    result.tail = plugin.processor->getTailSamples();
    const bool hasParameter = plugin.controller->getParameterCount() > 131;
    Vst2::VstTimeInfo unused{};
    ProcessContext context{};
    YHostParameterChanges changes;
    YHostEventList events;
    result.seconds = RunBlocks(
        input, result.output,
        [&](Block& block)
        {
            changes.Clear();
            events.events.clear();
            if (block.rampChanged && hasParameter)
                changes.Add(ParamID(parameter), 0, block.rampValue);
            for (const YNote& note : block.notes)
            {
                Event event{};
                event.sampleOffset = int32_t(note.frame - block.frame);
                // Velocities in the middle of their step, so that the byte comes back whole.
                const float velocity = note.velocity == 0 ? 0.0f : (float(note.velocity) + 0.5f) / 127.0f;
                if (note.status == 0x90)
                {
                    event.type = uint16(EventType::kNoteOnEvent);
                    event.noteOn = NoteOnEvent{0, int16(note.pitch), 0.0f, velocity, 0, -1};
                }
                else
                {
                    event.type = uint16(EventType::kNoteOffEvent);
                    event.noteOff = NoteOffEvent{0, int16(note.pitch), velocity, -1, 0.0f};
                }
                events.events.push_back(event);
            }
            FillTransport(block.frame, kRate, unused, context);
            plugin.Process(block.inputs, 4, block.outputs, 2, block.samples, &changes, &events, &context);
        });
    result.ok = true;
    return result;
}

double PeakDecibels(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (const float x : samples)
        peak = std::max(peak, std::fabs(x));
    return peak > 0.0f ? 20.0 * std::log10(double(peak)) : -INFINITY;
}

std::string Describe(const char* format, const RenderResult& r, double audioSeconds)
{
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(2);
    text << format << ": latency " << r.latency << " samples, tail " << r.tail << ", peak L "
         << PeakDecibels(r.output.left) << " dBFS, peak R " << PeakDecibels(r.output.right) << " dBFS, "
         << r.seconds << " s, speed " << (r.seconds > 0.0 ? audioSeconds / r.seconds : 0.0)
         << " x real time\n";
    return text.str();
}
} // namespace

int Render(const std::string& library, const std::string& bundle, const std::string& folder, double seconds)
{
    const uint32_t seed = 20261217;
    const YStereo input = MakeSweepWithNoise(kRate, seconds, seed);
    std::string error;
    if (!WriteWav(folder + "/input.wav", input, int32_t(kRate), error))
    {
        std::fprintf(stderr, "yqhost: %s\n", error.c_str());
        return 1;
    }
    int32_t parameter = 0;
    std::string parameterName;
    const RenderResult vst2 = RenderVst2(library, input, parameter, parameterName);
    const RenderResult vst3 = RenderVst3(bundle, input, parameter);
    std::ostringstream report;
    report << "input: " << seconds << " s sweep 20 Hz - 20 kHz with noise (seed " << seed
           << "), 48 kHz stereo, blocks of " << kBlock << "\n";
    report << "ramp: parameter " << parameter << " \"" << parameterName
           << "\" from 0 to 1; notes every 0.5 s\n";
    int code = 0;
    for (const auto& [format, result] : {std::pair<const char*, const RenderResult*>{"VST 2", &vst2},
                                         std::pair<const char*, const RenderResult*>{"VST 3", &vst3}})
    {
        if (!result->ok)
        {
            report << format << ": failed: " << result->error << "\n";
            code = 1;
            continue;
        }
        report << Describe(format, *result, seconds);
        const std::string file = folder + (result == &vst2 ? "/vst2.wav" : "/vst3.wav");
        if (!WriteWav(file, result->output, int32_t(kRate), error))
        {
            report << format << ": " << error << "\n";
            code = 1;
        }
    }
    if (vst2.ok && vst3.ok)
    {
        const bool identical = vst2.output.left == vst3.output.left && vst2.output.right == vst3.output.right;
        report << "VST 2 and VST 3 renders " << (identical ? "bit-identical" : "DIFFER") << "\n";
        if (!identical)
            code = 1;
    }
    std::ofstream(folder + "/report.txt") << report.str();
    std::fputs(report.str().c_str(), stdout);
    return code;
}
} // namespace YHost
