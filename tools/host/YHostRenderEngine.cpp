// YHostRenderEngine: loading, settings and the block loop of a render through either format.
#include "tools/host/YHostRenderEngine.h"

#include "platform/vst3/Vst3Text.h"
#include "tools/host/YHostVst2.h"
#include "tools/host/YHostVst3.h"

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace YHost
{
namespace
{
bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The parameter the ramp drives: the first filter frequency, else the first cut-off or frequency, else
// parameter 0.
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

// The index a setting names among `names`: a decimal index, else the first name equal ignoring case;
// -1 when none.
int32_t FindSetting(const std::string& name, const std::vector<std::string>& names)
{
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos)
    {
        const long index = std::strtol(name.c_str(), nullptr, 10);
        return index < long(names.size()) ? int32_t(index) : -1;
    }
    for (size_t k = 0; k < names.size(); ++k)
        if (strcasecmp(names[k].c_str(), name.c_str()) == 0)
            return int32_t(k);
    return -1;
}

// A normalised position written "@x"; false for any other text (or x outside 0 ... 1).
bool ReadPosition(const std::string& value, double& position)
{
    if (value.size() < 2 || value[0] != '@')
        return false;
    char* end = nullptr;
    position = std::strtod(value.c_str() + 1, &end);
    return *end == 0 && position >= 0.0 && position <= 1.0;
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
double RunBlocks(const YRenderJob& job, const YStereo& input, YStereo& output, TProcess&& process)
{
    const size_t frames = input.Frames();
    const size_t blockSize = size_t(job.block);
    output.left.assign(frames, 0.0f);
    output.right.assign(frames, 0.0f);
    std::vector<float> silence(blockSize, 0.0f);
    const std::vector<YNote> notes = job.rampAndNotes ? MakeNotes(job.rate, frames) : std::vector<YNote>();
    size_t nextNote = 0;
    double lastValue = -1.0;
    const auto start = std::chrono::steady_clock::now();
    for (size_t frame = 0; frame < frames; frame += blockSize)
    {
        Block block{
            frame, int32_t(std::min(blockSize, frames - frame)), false, RampValue(frame, frames), {}, {}, {}};
        block.rampChanged = job.rampAndNotes && block.rampValue != lastValue;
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

YRenderOutcome RenderVst2(const YRenderJob& job, const YStereo& input)
{
    YRenderOutcome result;
    result.format = "VST 2";
    YVst2Library library;
    if (!library.Load(job.library, result.error))
        return result;
    YVst2Instance plugin;
    if (!plugin.Create(library))
    {
        result.error = job.library + ": VSTPluginMain gave no effect";
        return result;
    }
    std::vector<std::string> names;
    for (int32_t k = 0; k < plugin.effect->numParams; ++k)
        names.push_back(plugin.Text(Vst2::EffectOpcode::effGetParamName, k));
    plugin.Start(float(job.rate), job.block);
    for (const YRenderSetting& setting : job.settings)
    {
        const int32_t index = FindSetting(setting.name, names);
        if (index < 0)
        {
            result.error = job.library + ": no parameter \"" + setting.name + "\"";
            return result;
        }
        double position = 0.0;
        std::string text = setting.value;
        if (ReadPosition(setting.value, position))
            plugin.effect->setParameter(plugin.effect, index, float(position));
        else if (plugin.Dispatch(Vst2::EffectOpcode::effString2Parameter, index, 0, text.data()) == 0)
        {
            result.error = job.library + ": parameter \"" + names[size_t(index)] + "\" does not take \"" +
                           setting.value + "\"";
            return result;
        }
        result.applied.push_back(names[size_t(index)] + " = " +
                                 plugin.Text(Vst2::EffectOpcode::effGetParamDisplay, index));
    }
    if (job.rampAndNotes && !names.empty())
    {
        result.rampParameter = ChooseParameter(names);
        result.rampName = names[size_t(result.rampParameter)];
    }
    plugin.giveTimeInfo = true;
    result.latency = plugin.effect->initialDelay;
    result.tail = plugin.Dispatch(Vst2::EffectOpcode::effGetTailSize);
    Steinberg::Vst::ProcessContext unused{};
    result.seconds = RunBlocks(
        job, input, result.output,
        [&](Block& block)
        {
            if (block.rampChanged && result.rampParameter >= 0)
                plugin.effect->setParameter(plugin.effect, result.rampParameter, float(block.rampValue));
            std::vector<Vst2::VstMidiEvent> events;
            for (const YNote& note : block.notes)
                events.push_back(
                    MakeMidiEvent(int32_t(note.frame - block.frame), note.status, note.pitch, note.velocity));
            FillTransport(block.frame, job.rate, plugin.timeInfo, unused);
            plugin.Process(block.inputs, block.outputs, block.samples, events);
        });
    result.ok = true;
    return result;
}

std::string Utf8(const Steinberg::Vst::String128 text)
{
    char buffer[512] = {};
    Steinberg::CopyString16ToUtf8(buffer, sizeof(buffer), text);
    return buffer;
}

YRenderOutcome RenderVst3(const YRenderJob& job, const YStereo& input)
{
    using namespace Steinberg;
    using namespace Steinberg::Vst;
    YRenderOutcome result;
    result.format = "VST 3";
    YVst3Module module;
    if (!module.Load(job.library, result.error))
        return result;
    YVst3Instance plugin;
    if (!plugin.Create(module, result.error) || !plugin.Start(job.rate, job.block))
    {
        if (result.error.empty())
            result.error = job.library + ": setupProcessing refused";
        return result;
    }
    // The plug-in's own parameters: everything before the bypass and the controllers.
    std::vector<std::string> names;
    std::vector<ParamID> ids;
    for (int32 k = 0; k < plugin.controller->getParameterCount(); ++k)
    {
        ParameterInfo info{};
        if (plugin.controller->getParameterInfo(k, info) != kResultOk)
            continue;
        names.push_back(Utf8(info.title));
        ids.push_back(info.id);
    }
    YHostParameterChanges changes;
    for (const YRenderSetting& setting : job.settings)
    {
        const int32_t index = FindSetting(setting.name, names);
        if (index < 0)
        {
            result.error = job.library + ": no parameter \"" + setting.name + "\"";
            return result;
        }
        const ParamID id = ids[size_t(index)];
        double position = 0.0;
        if (!ReadPosition(setting.value, position))
        {
            String128 typed = {};
            CopyUtf8ToString16(typed, 128, setting.value.c_str());
            if (plugin.controller->getParamValueByString(id, typed, position) != kResultOk)
            {
                result.error = job.library + ": parameter \"" + names[size_t(index)] + "\" does not take \"" +
                               setting.value + "\"";
                return result;
            }
        }
        plugin.controller->setParamNormalized(id, position);
        changes.Add(id, 0, position);
        String128 shown = {};
        plugin.controller->getParamStringByValue(id, position, shown);
        result.applied.push_back(names[size_t(index)] + " = " + Utf8(shown));
    }
    const bool hasParameters = plugin.controller->getParameterCount() > 131;
    if (job.rampAndNotes && hasParameters)
    {
        result.rampParameter = ChooseParameter(names);
        result.rampName = names[size_t(result.rampParameter)];
    }
    result.latency = int32_t(plugin.processor->getLatencySamples());
    result.tail = plugin.processor->getTailSamples();
    Vst2::VstTimeInfo unused{};
    ProcessContext context{};
    YHostEventList events;
    result.seconds = RunBlocks(
        job, input, result.output,
        [&](Block& block)
        {
            // The settings ride on the first block; later blocks carry the ramp only.
            if (block.frame > 0)
                changes.Clear();
            events.events.clear();
            if (block.rampChanged && result.rampParameter >= 0)
                changes.Add(ids[size_t(result.rampParameter)], 0, block.rampValue);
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
            FillTransport(block.frame, job.rate, unused, context);
            plugin.Process(block.inputs, 4, block.outputs, 2, block.samples, &changes, &events, &context);
        });
    result.ok = true;
    return result;
}
} // namespace

bool IsVst3Bundle(const std::string& library)
{
    std::string path = library;
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path.size() > 5 && path.compare(path.size() - 5, 5, ".vst3") == 0;
}

YRenderOutcome RenderThrough(const YRenderJob& job, const YStereo& input)
{
    return IsVst3Bundle(job.library) ? RenderVst3(job, input) : RenderVst2(job, input);
}
} // namespace YHost
