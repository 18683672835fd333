// YHostCheck: the scenarios of the check command, per format.
#include "tools/host/YHostCheck.h"

#include "platform/vst3/Vst3Text.h"
#include "tools/host/YHostEditor.h"
#include "tools/host/YHostSession.h"
#include "tools/host/YHostVst2.h"
#include "tools/host/YHostVst3.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace YHost
{
namespace
{
constexpr double kRate = 48000.0;
// Both the block size announced to the plug-in and the length of each buffer, so no scenario may
// process more samples than this at once.
constexpr int32_t kBlock = 512;

// Host buffers: four inputs (main and side chain) and two outputs of kBlock samples.
struct Buffers
{
    // Channels 0 to 3 are the inputs, 4 and 5 the outputs. The pointer arrays below point into
    // these vectors, so a copied Buffers would still point at the samples of the original.
    std::vector<float> data[6];
    float* inputs[4];
    float* outputs[2];
    Buffers()
    {
        for (int k = 0; k < 6; ++k)
            data[k].assign(kBlock, 0.0f);
        for (int k = 0; k < 4; ++k)
            inputs[k] = data[k].data();
        outputs[0] = data[4].data();
        outputs[1] = data[5].data();
        // The first two inputs get the same sine with a peak of 0.25, about 382 Hz at 48000
        // samples a second; the other two stay silent. Blocks read from the start of the buffers,
        // so the sine starts over with each one.
        for (int n = 0; n < kBlock; ++n)
            data[0][size_t(n)] = data[1][size_t(n)] = float(0.25 * std::sin(0.05 * n));
    }
    bool OutputsFinite(int32_t samples) const
    {
        // Looks only at the samples of the block just processed; with 0 samples the answer is
        // true.
        for (int c = 4; c < 6; ++c)
            for (int32_t n = 0; n < samples; ++n)
                if (!std::isfinite(data[c][size_t(n)]))
                    return false;
        return true;
    }
};

// Lists at most `limit` entries and then the total: ten calls give the first eight followed by ",
// ... (10)".
std::string Join(const std::vector<std::string>& calls, size_t limit = 8)
{
    std::string text;
    for (size_t k = 0; k < calls.size() && k < limit; ++k)
        text += (k > 0 ? ", " : "") + calls[k];
    if (calls.size() > limit)
        text += ", ... (" + std::to_string(calls.size()) + ")";
    return text;
}

// A failed load or creation ends the scenario, as everything after it needs a live instance; later
// failures are only logged and the run goes on.
void CheckVst2(const std::string& path, YCheckLog& log)
{
    using Vst2::EffectOpcode;
    YVst2Library library;
    std::string error;
    if (!log.Check("vst2 load", library.Load(path, error), error))
        return;
    YVst2Instance a;
    if (!log.Check("vst2 create", a.Create(library)))
        return;
    // Borrowed from the instance, so it must not be used once a.Close() has run.
    Vst2::AEffect* e = a.effect;
    log.Check("vst2 record", e->uniqueID == Vst2::FourCharacterCode("YQnd") && e->numParams > 0 &&
                                 (e->flags & Vst2::effFlagsProgramChunks) != 0 &&
                                 (e->flags & Vst2::effFlagsCanReplacing) != 0 && e->numPrograms == 0);
    // Compares two truths, so it fails both ways: an editor announced without a display, and none
    // announced although a display can be opened.
    log.Check("vst2 editor exactly with a display",
              ((e->flags & Vst2::effFlagsHasEditor) != 0) == DisplayReachable());
    log.Check("vst2 names", a.Text(EffectOpcode::effGetEffectName) == "YQuandel" &&
                                a.Text(EffectOpcode::effGetVendorString) == "Vornaxis" &&
                                a.Text(EffectOpcode::effGetProductString) == "YQuandel" &&
                                a.Dispatch(EffectOpcode::effGetVendorVersion) == 0x080A00);
    // Writable arrays because the argument is passed as a pointer to non-const data. The first two
    // must be answered with 1, while "offline" must be answered with 0.
    char bypass[] = "bypass", timeInfo[] = "receiveVstTimeInfo", offline[] = "offline";
    log.Check("vst2 capabilities", a.Dispatch(EffectOpcode::effCanDo, 0, 0, bypass) == 1 &&
                                       a.Dispatch(EffectOpcode::effCanDo, 0, 0, timeInfo) == 1 &&
                                       a.Dispatch(EffectOpcode::effCanDo, 0, 0, offline) == 0);
    bool named = true;
    for (int32_t k = 0; k < e->numParams; ++k)
        named = named && !a.Text(EffectOpcode::effGetParamName, k).empty();
    log.Check("vst2 parameters named", named);
    log.Note(std::to_string(e->numParams) + " parameters; 0 \"" + a.Text(EffectOpcode::effGetParamName, 0) +
             "\" = \"" + a.Text(EffectOpcode::effGetParamDisplay, 0) + "\" " +
             a.Text(EffectOpcode::effGetParamLabel, 0));

    a.Start(float(kRate), kBlock);
    Buffers buffers;
    bool finite = true;
    // A full block, an empty one, a single sample and two odd lengths. The last size has to be
    // even: it leaves parameter 0 at 0.25, which the read-back check below expects.
    const int32_t sizes[] = {kBlock, 0, 1, 333, 7, kBlock};
    for (const int32_t n : sizes)
    {
        e->setParameter(e, 0, float(n % 2 == 0 ? 0.25 : 0.75));
        // The note ends on the block's last sample, for 333 samples at offset 332. With 0 or 1
        // samples both events sit at offset 0, the note-on first.
        a.Process(buffers.inputs, buffers.outputs, n,
                  {MakeMidiEvent(0, 0x90, 60, 100), MakeMidiEvent(n > 1 ? n - 1 : 0, 0x80, 60, 0)});
        finite = finite && buffers.OutputsFinite(n);
    }
    log.Check("vst2 blocks of 512, 0, 1, 333, 7 samples with changes and notes", finite);
    log.Check("vst2 parameter reads back", std::fabs(e->getParameter(e, 0) - 0.25f) < 1e-3f);
    log.Note("sent to the host: " + Join(a.calls));

    // State: saved in one instance, restored in a second, stored again: the same bytes.
    e->setParameter(e, 0, 0.125f);
    // Taken after parameter 0 was moved to 0.125, a value not set earlier, so the note after the
    // restore can tell a carried value from a leftover one.
    const std::vector<uint8_t> chunk = a.GetChunk();
    YVst2Instance b;
    bool restored = b.Create(library) && b.SetChunk(chunk) == 1;
    const std::vector<uint8_t> again = b.GetChunk();
    // The chunk must also hold something, as two empty chunks would compare equal.
    log.Check("vst2 state round trip (stored again: the same bytes)",
              restored && !chunk.empty() && again == chunk,
              std::to_string(chunk.size()) + " / " + std::to_string(again.size()) + " bytes");
    log.Note("parameter 0 after the restore: " + std::to_string(b.effect->getParameter(b.effect, 0)) +
             " (0.125 when the state carries the parameters)");
    const std::vector<uint8_t> junk(100, 0x5A);
    // The order counts: the junk is offered first, then the state is read again and must still be
    // the chunk restored before.
    log.Check("vst2 unreadable state refused, nothing changed",
              b.SetChunk(junk) == 0 && b.GetChunk() == chunk);
    log.Check("vst2 soft bypass on and off", a.Dispatch(EffectOpcode::effSetBypass, 0, 1) == 1 &&
                                                 a.Dispatch(EffectOpcode::effSetBypass, 0, 0) == 1);
    log.Note("latency " + std::to_string(e->initialDelay) + ", tail " +
             std::to_string(a.Dispatch(EffectOpcode::effGetTailSize)));
    log.Check("vst2 latency and tail answer", e->initialDelay >= 0);
    // Both instances close before the library is unloaded, since the code they run lives in it.
    b.Close();
    a.Close();
    library.Unload();

    bool repeated = true;
    for (int k = 0; k < 3; ++k)
    {
        YVst2Library again;
        YVst2Instance instance;
        // After a failure the remaining rounds neither load nor create anything, so one bad round
        // decides the result. The instance is declared after the library and thus goes out of
        // scope before it.
        repeated = repeated && again.Load(path, error) && instance.Create(again);
        instance.Close();
    }
    log.Check("vst2 repeated load and unload", repeated);
}

// Titles arrive as 16-bit text; converted to UTF-8 they can be compared with plain literals and
// printed in notes.
std::string Title(const Steinberg::Vst::ParameterInfo& info)
{
    char text[256];
    Steinberg::CopyString16ToUtf8(text, sizeof(text), info.title);
    return text;
}

void CheckVst3(const std::string& path, YCheckLog& log)
{
    using namespace Steinberg;
    using namespace Steinberg::Vst;
    YVst3Module module;
    std::string error;
    if (!log.Check("vst3 load", module.Load(path, error), error))
        return;
    log.Check("vst3 class", std::strcmp(module.classInfo.name, "YQuandel") == 0 &&
                                std::strcmp(module.classInfo.subCategories, "Fx|Filter") == 0 &&
                                std::strcmp(module.classInfo.version, "8.10") == 0 &&
                                Uid::FromText("VornaxprYQndYQnd").Matches(module.classInfo.cid));
    PFactoryInfo factoryInfo{};
    module.factory->getFactoryInfo(&factoryInfo);
    log.Check("vst3 factory", std::strcmp(factoryInfo.vendor, "Vornaxis") == 0 &&
                                  factoryInfo.flags == kUnicode && module.factory3 != nullptr);
    YVst3Instance a;
    if (!log.Check("vst3 create", a.Create(module, error), error))
        return;
    const int32 count = a.controller->getParameterCount();
    // The list ends with 131 fixed entries: the bypass and 130 controllers with ids 10000 to
    // 10129. With 231 parameters in all, the plug-in's own would be 0 to 99, the bypass 100 and
    // the controllers 101 to 230.
    const int32 own = count - 131;
    // Zeroed, so a call that fills nothing in leaves an id of 0 and fails the check below, whose
    // ids are all nonzero.
    ParameterInfo bypass{}, first{}, last{};
    a.controller->getParameterInfo(own, bypass);
    a.controller->getParameterInfo(own + 1, first);
    a.controller->getParameterInfo(count - 1, last);
    log.Check("vst3 parameters", own > 0 && bypass.id == 32767 && bypass.flags == 0x10001 &&
                                     Title(bypass) == "Bypass" && first.id == 10000 &&
                                     Title(first) == "Controller 1" && last.id == 10129 && last.flags == 0);
    ParameterInfo zero{};
    a.controller->getParameterInfo(0, zero);
    log.Note(std::to_string(own) + " own parameters; 0 \"" + Title(zero) + "\"");
    IPlugView* view = a.controller->createView("editor");
    log.Check("vst3 editor view exactly with a display", (view != nullptr) == DisplayReachable());
    // createView hands over a reference, which is given back here; the view is never attached in
    // this scenario.
    if (view != nullptr)
        view->release();
    log.Check("vst3 start", a.Start(kRate, kBlock));

    Buffers buffers;
    YHostParameterChanges changes;
    YHostEventList events;
    ProcessContext context{};
    // FillTransport fills the structures of both formats; the VST 2 one is not used here.
    Vst2::VstTimeInfo unused{};
    bool processed = true;
    const int32 sizes[] = {kBlock, 0, 1, 333, 7, kBlock};
    // Position of the transport in samples, moved on by each block's length so that time runs
    // without gaps; the empty block leaves it where it is.
    size_t frame = 0;
    for (const int32 n : sizes)
    {
        changes.Clear();
        // Two points for the same parameter in one block: 0.1 at the start, then the value that
        // has to win, halfway through. For 333 samples that is 0.75 at offset 166; for 0 or 1
        // samples both sit at offset 0 and only their order tells them apart.
        changes.Add(0, 0, 0.1);
        changes.Add(0, n > 1 ? n / 2 : 0, n % 2 == 0 ? 0.25 : 0.75);
        changes.Add(10007, 0, 1.0);
        events.events.clear();
        Event on{};
        on.type = uint16(EventType::kNoteOnEvent);
        // No note-off follows, so the same key is struck again in every block.
        on.noteOn = NoteOnEvent{0, 60, 0.0f, 0.8f, 0, -1};
        events.events.push_back(on);
        FillTransport(frame, kRate, unused, context);
        // Stops at the first failure: once `processed` is false, Process is no longer called for
        // the remaining sizes.
        processed =
            processed &&
            a.Process(buffers.inputs, 4, buffers.outputs, 2, n, &changes, &events, &context) == kResultOk &&
            buffers.OutputsFinite(n);
        frame += size_t(n);
    }
    log.Check("vst3 blocks of 512, 0, 1, 333, 7 samples with changes at offsets and notes", processed);
    // The last block has 512 samples, an even number, so its second point was 0.25; reading 0.1
    // would mean that the first point had won. The value is read from the controller although the
    // change went in through Process.
    log.Check("vst3 last point of a queue applies",
              std::fabs(a.controller->getParamNormalized(0) - 0.25) < 1e-3,
              std::to_string(a.controller->getParamNormalized(0)));
    log.Note("sent to the host: " + Join(a.handler.calls));

    changes.Clear();
    // Values between the ends must be turned into a switch: 0.7 has to read back as exactly 1 and
    // 0.5 as exactly 0, so the halfway value counts as off. These blocks also run without events
    // and without a transport.
    changes.Add(32767, 0, 0.7);
    a.Process(buffers.inputs, 4, buffers.outputs, 2, 64, &changes, nullptr, nullptr);
    const bool bypassed = a.controller->getParamNormalized(32767) == 1.0;
    changes.Clear();
    changes.Add(32767, 0, 0.5);
    a.Process(buffers.inputs, 4, buffers.outputs, 2, 64, &changes, nullptr, nullptr);
    log.Check("vst3 bypass follows id 32767", bypassed && a.controller->getParamNormalized(32767) == 0.0);
    log.Note("sent to the host after the bypass changes: " + Join(a.handler.calls));
    log.Note("latency " + std::to_string(a.processor->getLatencySamples()) + ", tail " +
             std::to_string(a.processor->getTailSamples()));

    changes.Clear();
    // The value travels through a processed block, the way automation does, before the state is
    // taken.
    changes.Add(0, 0, 0.125);
    a.Process(buffers.inputs, 4, buffers.outputs, 2, 64, &changes, nullptr, nullptr);
    const std::vector<uint8_t> state = a.GetState();
    YVst3Instance b;
    const bool made = b.Create(module, error);
    const bool restored = made && b.SetState(state) == kResultOk;
    // The second instance is asked for its state only when it was created; otherwise an empty
    // vector stands in and the comparison fails.
    const std::vector<uint8_t> again = made ? b.GetState() : std::vector<uint8_t>();
    log.Check("vst3 state round trip (stored again: the same bytes)",
              restored && !state.empty() && again == state,
              std::to_string(state.size()) + " / " + std::to_string(again.size()) + " bytes");
    log.Note("parameter 0 after the restore: " +
             std::to_string(made ? b.controller->getParamNormalized(0) : -1.0) +
             " (0.125 when the state carries the parameters)");
    // Evaluated from left to right: the refusal comes first, and only then is the state read again
    // and compared with the one restored above.
    log.Check("vst3 unreadable state refused, nothing changed",
              made && b.SetState(std::vector<uint8_t>(100, 0x5A)) == kResultFalse && b.GetState() == state);
    // Both instances go before the module whose code they run.
    b.Destroy();
    a.Destroy();
    module.Unload();

    bool repeated = true;
    for (int k = 0; k < 3; ++k)
    {
        YVst3Module again;
        YVst3Instance instance;
        repeated = repeated && again.Load(path, error) && instance.Create(again, error);
        instance.Destroy();
    }
    // The detail is the text of the last load or creation that reported an error.
    log.Check("vst3 repeated load and unload", repeated, error);
}
} // namespace

int Check(const std::string& library, const std::string& bundle)
{
    YCheckLog log;
    // Both formats write to one log, and the second runs even when the first stopped early, so the
    // totals and the exit code cover both.
    CheckVst2(library, log);
    CheckVst3(bundle, log);
    std::printf("%d passed, %d failed\n", log.passed, log.failed);
    return log.failed == 0 ? 0 : 1;
}
} // namespace YHost
