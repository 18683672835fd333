// Tests of the VST 2 adapter: the record, host requests, automation, chunks, processing and MIDI.
#include "formats/vst2/YAudioPluginVSTAdapter.h"

#include "formats/YLibraryEntries.h"
#include "tests/formats/YFormatTestSupport.h"
#include "tests/support/YAllocationCounter.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"
#include "tools/host/YHostSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <thread>

using namespace Vst2;

namespace
{
// One adapter around a recording test plug-in, with a recording host.
struct Vst2Fixture
{
    explicit Vst2Fixture(intptr_t hostVersion = 2400)
    {
        host.version = hostVersion;
        adapter = new YAudioPluginVSTAdapter(&YRecordingVst2Host::Callback, YMakeRecordingPlugin(), false);
        effect = adapter->getAeffect();
    }
    ~Vst2Fixture() { Dispatch(EffectOpcode::effClose); }

    intptr_t Dispatch(EffectOpcode opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f)
    {
        return effect->dispatcher(effect, int32_t(opcode), index, value, ptr, opt);
    }
    std::string Text(EffectOpcode opcode, int32_t index = 0)
    {
        char buffer[256] = {};
        Dispatch(opcode, index, 0, buffer);
        return buffer;
    }
    void Start()
    {
        Dispatch(EffectOpcode::effSetSampleRate, 0, 0, nullptr, 48000.0f);
        Dispatch(EffectOpcode::effSetBlockSize, 0, 256);
        Dispatch(EffectOpcode::effMainsChanged, 0, 1);
    }
    void Process(int32_t samples)
    {
        float* in[4] = {channels[0], channels[1], channels[2], channels[3]};
        float* out[2] = {channels[4], channels[5]};
        effect->processReplacing(effect, in, out, samples);
    }
    void SendEvents(const std::vector<VstEvent*>& events)
    {
        std::vector<uint8_t> block(sizeof(VstEvents) + events.size() * sizeof(VstEvent*));
        auto* list = reinterpret_cast<VstEvents*>(block.data());
        list->numEvents = int32_t(events.size());
        for (size_t k = 0; k < events.size(); ++k)
            list->events[k] = events[k];
        EXPECT_EQ(1, Dispatch(EffectOpcode::effProcessEvents, 0, 0, list));
    }
    YRecordingEffectPlugin& Plugin() { return YRecorderOf(adapter->GetPlugin()); }

    YEffectBaseConfiguration configuration;
    YRecordingVst2Host host;
    YAudioPluginVSTAdapter* adapter;
    AEffect* effect;
    float channels[6][1024] = {};
};

} // namespace

TEST(YAudioPluginVSTAdapterTest, TheRecordShowsTheInstance)
{
    Vst2Fixture f;
    EXPECT_EQ(kEffectMagic, f.effect->magic);
    EXPECT_EQ(f.adapter->GetPlugin().GetParameterCount(), f.effect->numParams);
    EXPECT_EQ(0, f.effect->numPrograms);
    EXPECT_EQ(4, f.effect->numInputs);
    EXPECT_EQ(2, f.effect->numOutputs);
    // No editor until it can be embedded: 48, not 49.
    EXPECT_EQ(effFlagsCanReplacing | effFlagsProgramChunks, f.effect->flags);
    EXPECT_EQ(0x59516E64, f.effect->uniqueID);
    EXPECT_EQ(1, f.effect->version);
    EXPECT_EQ(1.0f, f.effect->ioRatio);
    EXPECT_EQ("Test Host", YText(f.adapter->GetPlugin().GetPlugin().hostName));
    EXPECT_EQ(YHostFormat::VST, f.adapter->GetPlugin().GetPlugin().hostFormat);
}

TEST(YAudioPluginVSTAdapterTest, NamesVersionAndCapabilitiesAnswerAsTheProduct)
{
    Vst2Fixture f;
    EXPECT_EQ("YQuandel", f.Text(EffectOpcode::effGetEffectName));
    EXPECT_EQ("Vornaxis", f.Text(EffectOpcode::effGetVendorString));
    EXPECT_EQ("YQuandel", f.Text(EffectOpcode::effGetProductString));
    EXPECT_EQ(0x080A00, f.Dispatch(EffectOpcode::effGetVendorVersion));
    EXPECT_EQ(2400, f.Dispatch(EffectOpcode::effGetVstVersion));
    struct Case
    {
        const char* text;
        intptr_t answer;
    } cases[] = {
        {"bypass", 1}, {"receiveVstTimeInfo", 1}, {"offline", 0}, {"sendVstMidiEvent", -1}, {"canMono", 1}};
    for (const Case& c : cases)
    {
        char text[64];
        std::strcpy(text, c.text);
        EXPECT_EQ(c.answer, f.Dispatch(EffectOpcode::effCanDo, 0, 0, text)) << c.text;
    }
    EXPECT_EQ(1, f.Dispatch(EffectOpcode::effSetBypass, 0, 1));
    EXPECT_TRUE(f.adapter->GetPlugin().IsBypassed());
    EXPECT_EQ(1, f.Dispatch(EffectOpcode::effSetBypass, 0, 0));
    EXPECT_FALSE(f.adapter->GetPlugin().IsBypassed());
    EXPECT_EQ("", f.Text(EffectOpcode::effGetProgramName));
    EXPECT_EQ(0, f.Dispatch(EffectOpcode::effGetProgramNameIndexed, 0, 0, nullptr));
}

TEST(YAudioPluginVSTAdapterTest, ParametersCrossAsNormalisedValuesWithTheirTexts)
{
    Vst2Fixture f;
    const int32_t depth = YFindParameter(f.adapter->GetPlugin(), "Depth - Filter - Envelope - Depth");
    ASSERT_GE(depth, 0);
    f.effect->setParameter(f.effect, depth, 0.25f);
    EXPECT_FLOAT_EQ(0.25f, f.effect->getParameter(f.effect, depth));
    // Names read group, then name, within 24 bytes.
    EXPECT_EQ("Filter Envelope Depth", f.Text(EffectOpcode::effGetParamName, depth));
    EXPECT_EQ(YText(f.adapter->GetPlugin().GetParameterValueText(depth)),
              f.Text(EffectOpcode::effGetParamDisplay, depth));
    // An index the plug-in does not know changes nothing and reads 0.
    f.effect->setParameter(f.effect, 9999, 0.5f);
    EXPECT_EQ(0.0f, f.effect->getParameter(f.effect, 9999));
    EXPECT_EQ("", f.Text(EffectOpcode::effGetParamName, 9999));
}

TEST(YAudioPluginVSTAdapterTest, AutomationReachesTheHostOnceAndItsEchoStaysOut)
{
    Vst2Fixture f;
    const int32_t depth = YFindParameter(f.adapter->GetPlugin(), "Depth - Filter - Envelope - Depth");
    const int32_t mix = YFindParameter(f.adapter->GetPlugin(), "Mix - Mix");
    // The host echoes the sent value with another one, and changes a second parameter meanwhile.
    f.host.onAutomate = [&](AEffect* e, int32_t index, float)
    {
        e->setParameter(e, index, 0.9f);
        e->setParameter(e, mix, 0.1f);
    };
    f.host.calls.clear();
    f.adapter->SendAutomation(depth, 0.25);
    EXPECT_EQ((std::vector<std::string>{"automate " + std::to_string(depth) + " 0.250000"}), f.host.calls);
    EXPECT_FLOAT_EQ(0.1f, f.effect->getParameter(f.effect, mix));
    f.host.calls.clear();
    f.adapter->SendAutomation(f.effect->numParams, 0.5);
    EXPECT_TRUE(f.host.calls.empty());

    // Announcing everything holds every host change.
    f.host.onAutomate = [&](AEffect* e, int32_t, float) { e->setParameter(e, mix, 0.7f); };
    f.adapter->SendAllAutomation();
    EXPECT_EQ(size_t(f.effect->numParams), f.host.calls.size());
    EXPECT_FLOAT_EQ(0.1f, f.effect->getParameter(f.effect, mix));
    EXPECT_FALSE(f.adapter->GetPlugin().IsAutomationHeld());
}

TEST(YAudioPluginVSTAdapterTest, AUsersGestureReachesTheHostAsBeginAutomateAndEnd)
{
    Vst2Fixture f;
    const int32_t depth = YFindParameter(f.adapter->GetPlugin(), "Depth - Filter - Envelope - Depth");
    const int32_t beyond = f.effect->numParams;
    const std::string d = std::to_string(depth);
    const struct
    {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> calls;
    } cases[] = {
        {"the adapter's gesture",
         [&]
         {
             f.adapter->BeginEdit(depth);
             f.adapter->SendAutomation(depth, 0.25);
             f.adapter->SendAutomation(depth, 0.5);
             f.adapter->EndEdit(depth);
         },
         {"begin " + d, "automate " + d + " 0.250000", "automate " + d + " 0.500000", "end " + d}},
        // The editor's way: a change made inside the plug-in object reaches the host through the facade.
        {"a change of the plug-in object",
         [&]
         {
             f.adapter->GetPlugin().GetPlugin().SetParameter(depth, true, 0.75);
             f.adapter->GetPlugin().GetPlugin().SendAutomation(depth, 0.75);
         },
         {"begin " + d, "automate " + d + " 0.750000", "end " + d}},
        {"many values changed", [&] { f.adapter->ParameterValuesChanged(); }, {"updatedisplay"}},
        {"a parameter beyond the list",
         [&]
         {
             f.adapter->BeginEdit(beyond);
             f.adapter->EndEdit(beyond);
         },
         {}},
    };
    for (const auto& c : cases)
    {
        f.host.calls.clear();
        c.run();
        EXPECT_EQ(c.calls, f.host.calls) << c.name;
    }
}

TEST(YAudioPluginVSTAdapterTest, WhileBlocksRunTheEditorsGesturesReachTheHostFromTheNextBlockInOrder)
{
    Vst2Fixture f;
    f.Start();
    const int32_t depth = YFindParameter(f.adapter->GetPlugin(), "Depth - Filter - Envelope - Depth");
    const std::string d = std::to_string(depth);
    const std::vector<std::string> gesture = {"begin " + d, "automate " + d + " 0.250000", "end " + d};
    f.Process(64);
    f.host.calls.clear();
    f.adapter->BeginEdit(depth);
    f.adapter->SendAutomation(depth, 0.25);
    f.adapter->EndEdit(depth);
    // Held for the audio thread: nothing yet, then the whole gesture with the next block.
    EXPECT_TRUE(f.host.calls.empty());
    f.Process(64);
    EXPECT_EQ(gesture, f.host.calls);
    // A gesture the host's answer starts inside the block (a re-entrant call) goes out at once.
    const int32_t other = depth == 0 ? 1 : 0;
    const std::string o = std::to_string(other);
    f.host.calls.clear();
    f.adapter->BeginEdit(depth);
    f.host.onAutomate = [&](AEffect*, int32_t, float)
    {
        f.host.onAutomate = nullptr;
        f.adapter->BeginEdit(other);
    };
    f.adapter->SendAutomation(depth, 0.5);
    f.Process(64);
    EXPECT_EQ((std::vector<std::string>{"begin " + d, "automate " + d + " 0.500000", "begin " + o}),
              f.host.calls);
    f.adapter->EndEdit(other);
    f.adapter->EndEdit(depth);
    f.Process(64);
    // A host that stopped processing hears them from the editor's idle call.
    f.host.calls.clear();
    f.adapter->BeginEdit(depth);
    f.adapter->SendAutomation(depth, 0.25);
    f.adapter->EndEdit(depth);
    EXPECT_TRUE(f.host.calls.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    f.adapter->SetEditorEmbedding(std::make_unique<YStandInEditor>());
    f.Dispatch(EffectOpcode::effEditIdle);
    EXPECT_EQ(gesture, f.host.calls);
    // Long after the last block the editor's edits go out at once.
    f.host.calls.clear();
    f.adapter->BeginEdit(depth);
    EXPECT_EQ(std::vector<std::string>{"begin " + d}, f.host.calls);
    f.adapter->EndEdit(depth);
    // The first small block of a host that resumes counts as running again: its edits wait for the next.
    f.Process(16);
    f.host.calls.clear();
    f.adapter->BeginEdit(depth);
    EXPECT_TRUE(f.host.calls.empty());
    f.Process(16);
    EXPECT_EQ(std::vector<std::string>{"begin " + d}, f.host.calls);
    f.adapter->EndEdit(depth);
}

TEST(YAudioPluginVSTAdapterTest, ChunksRoundTripAndUnreadableOnesChangeNothing)
{
    Vst2Fixture a;
    a.Plugin().stored = "saved";
    void* data = nullptr;
    const intptr_t size = a.Dispatch(EffectOpcode::effGetChunk, 0, 0, &data);
    ASSERT_GT(size, 0);
    const std::vector<uint8_t> first(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);

    Vst2Fixture b;
    std::vector<uint8_t> copy = first;
    EXPECT_EQ(1, b.Dispatch(EffectOpcode::effSetChunk, 0, intptr_t(copy.size()), copy.data()));
    EXPECT_EQ("saved", YText(b.Plugin().stored));
    void* again = nullptr;
    const intptr_t againSize = b.Dispatch(EffectOpcode::effGetChunk, 1, 0, &again);
    EXPECT_EQ(first,
              std::vector<uint8_t>(static_cast<uint8_t*>(again), static_cast<uint8_t*>(again) + againSize));

    std::vector<uint8_t> junk(200, 0x5A);
    EXPECT_EQ(0, b.Dispatch(EffectOpcode::effSetChunk, 0, intptr_t(junk.size()), junk.data()));
    EXPECT_EQ(0, b.Dispatch(EffectOpcode::effSetChunk, 0, 0, junk.data()));
    EXPECT_EQ(0, b.Dispatch(EffectOpcode::effSetChunk, 0, 10, nullptr));
    EXPECT_EQ("saved", YText(b.Plugin().stored));

    // Plain text of a settings document is read too; one that fails midway puts the state back.
    YXmlItem settings("settings");
    settings.SetAttribute("Stored", YString("plain"));
    YMemoryStream text;
    settings.SaveToStream(text, true);
    std::vector<uint8_t> plain(static_cast<const uint8_t*>(text.GetData()),
                               static_cast<const uint8_t*>(text.GetData()) + text.GetSize());
    EXPECT_EQ(1, a.Dispatch(EffectOpcode::effSetChunk, 0, intptr_t(plain.size()), plain.data()));
    EXPECT_EQ("plain", YText(a.Plugin().stored));
    settings.SetAttribute("Stored", YString("half"));
    settings.SetAttribute("Fail", YString("1"));
    YMemoryStream broken;
    settings.SaveCompressedToStream(broken);
    std::vector<uint8_t> failing(static_cast<const uint8_t*>(broken.GetData()),
                                 static_cast<const uint8_t*>(broken.GetData()) + broken.GetSize());
    EXPECT_EQ(0, a.Dispatch(EffectOpcode::effSetChunk, 0, intptr_t(failing.size()), failing.data()));
    EXPECT_EQ("plain", YText(a.Plugin().stored));
}

TEST(YAudioPluginVSTAdapterTest, RatesAbove100HzAndTheLargestBlockReachThePlugin)
{
    Vst2Fixture f;
    YRecordingEffectPlugin& plugin = f.Plugin();
    f.Dispatch(EffectOpcode::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    f.Dispatch(EffectOpcode::effSetSampleRate, 0, 0, nullptr, 100.0f);
    EXPECT_EQ(48000.0, plugin.GetHostSampleRate());
    f.Dispatch(EffectOpcode::effSetSampleRate, 0, 0, nullptr, 96000.0f);
    EXPECT_EQ(96000.0, plugin.GetHostSampleRate());
    f.Dispatch(EffectOpcode::effSetSampleRate, 0, 0, nullptr, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(96000.0, plugin.GetHostSampleRate());
    // The host's largest block reaches the plug-in before processing is prepared again.
    f.Dispatch(EffectOpcode::effSetBlockSize, 0, 333);
    EXPECT_EQ(333, plugin.maximumBlockSize);
}

TEST(YAudioPluginVSTAdapterTest, PinsAndArrangementsFollowThePluginsChannels)
{
    Vst2Fixture f;
    VstPinProperties pin{};
    EXPECT_EQ(1, f.Dispatch(EffectOpcode::effGetInputProperties, 3, 0, &pin));
    EXPECT_EQ(kVstPinIsActive | kVstPinIsStereo, pin.flags);
    EXPECT_EQ(kSpeakerArrStereo, pin.arrangementType);
    EXPECT_EQ(0, f.Dispatch(EffectOpcode::effGetInputProperties, 4, 0, &pin));
    EXPECT_EQ(0, f.Dispatch(EffectOpcode::effGetOutputProperties, 2, 0, &pin));

    VstSpeakerArrangement in{}, out{};
    in.numChannels = 2;
    out.numChannels = 2;
    EXPECT_EQ(1,
              f.Dispatch(EffectOpcode::effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&in), &out));
    EXPECT_EQ(2, f.adapter->GetChannelLayout().connectedInputs);
    EXPECT_FALSE(f.adapter->GetChannelLayout().fullArrangement);
    in.numChannels = 5;
    EXPECT_EQ(0,
              f.Dispatch(EffectOpcode::effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&in), &out));
    EXPECT_EQ(0, f.Dispatch(EffectOpcode::effSetSpeakerArrangement, 0, 0, &out));
    VstSpeakerArrangement* a = &in;
    VstSpeakerArrangement* b = &out;
    EXPECT_EQ(0, f.Dispatch(EffectOpcode::effGetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&a), &b));
    EXPECT_EQ(nullptr, a);
}

TEST(YAudioPluginVSTAdapterTest, MIDIWaitsForABlockWithSamplesAndOnlyMIDIRecordsPass)
{
    Vst2Fixture f;
    f.Start();
    VstMidiEvent on = YHost::MakeMidiEvent(5, 0x90, 60, 100);
    VstMidiSysexEvent sysex{};
    sysex.type = int32_t(VstEventType::kVstSysExType);
    sysex.byteSize = sizeof(sysex);
    f.SendEvents({reinterpret_cast<VstEvent*>(&sysex), reinterpret_cast<VstEvent*>(&on)});
    f.Process(0);
    EXPECT_EQ(0, f.Plugin().count);
    f.Process(64);
    ASSERT_EQ(1, f.Plugin().count);
    EXPECT_EQ('n', f.Plugin().messages[0].kind);
    EXPECT_EQ(60, f.Plugin().messages[0].number);
}

TEST(YAudioPluginVSTAdapterTest, MIDIFromThePluginReachesTheHostInOneBlockPerProcess)
{
    Vst2Fixture f;
    f.Start();
    const uint8_t first[4] = {0x90, 60, 100, 0};
    const uint8_t second[4] = {0x80, 60, 0, 0};
    f.adapter->GenerateMIDIEvent(3, first);
    f.adapter->GenerateMIDIEvent(9, second);
    f.host.calls.clear();
    f.Process(32);
    EXPECT_EQ((std::vector<std::string>{"events 2"}), f.host.calls);
    ASSERT_EQ(2u, f.host.midi.size());
    EXPECT_EQ(3, f.host.midi[0].deltaFrames);
    EXPECT_EQ(char(0x80), f.host.midi[1].midiData[0]);
    EXPECT_EQ(32, f.host.midi[1].byteSize);
}

TEST(YAudioPluginVSTAdapterTest, WithoutTimeInformationThePositionCountsFromResume)
{
    Vst2Fixture f;
    f.Dispatch(EffectOpcode::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    f.Dispatch(EffectOpcode::effMainsChanged, 0, 1);
    for (int k = 0; k < 3; ++k)
        f.Process(256);
    Vst2::VstTimeInfo info{};
    info.flags = kVstTempoValid | kVstPpqPosValid | kVstTransportPlaying;
    info.tempo = 90.0;
    info.ppqPos = 12.5;
    f.host.timeInfo = &info;
    f.Process(64);
    EXPECT_EQ(90.0, f.Plugin().transport.tempo);
    EXPECT_EQ(12.5, f.Plugin().transport.position);
    EXPECT_TRUE(f.Plugin().transport.playing);
}

TEST(YAudioPluginVSTAdapterTest, BlocksWithMIDIAndAutomationAllocateNothing)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    Vst2Fixture f;
    f.Start();
    const int32_t mix = YFindParameter(f.adapter->GetPlugin(), "Mix - Mix");
    YDspOf(f.adapter->GetPlugin()).learnSink = &f.Plugin();
    YDspOf(f.adapter->GetPlugin()).learnIndex = mix;
    VstMidiEvent on = YHost::MakeMidiEvent(1, 0x90, 64, 90), off = YHost::MakeMidiEvent(7, 0x80, 64, 0);
    std::vector<uint8_t> block(sizeof(VstEvents) + 2 * sizeof(VstEvent*));
    auto* list = reinterpret_cast<VstEvents*>(block.data());
    list->numEvents = 2;
    list->events[0] = reinterpret_cast<VstEvent*>(&on);
    list->events[1] = reinterpret_cast<VstEvent*>(&off);
    const uint8_t note[4] = {0x90, 60, 100, 0};
    f.host.record = false;
    f.Process(256);
    YAllocationProbe probe(YAllocationScope::ThisThread);
    for (int k = 0; k < 8; ++k)
    {
        f.Dispatch(EffectOpcode::effProcessEvents, 0, 0, list);
        f.adapter->GenerateMIDIEvent(2, note);
        f.Process(256);
    }
    const long allocations = probe.Count();
    YDspOf(f.adapter->GetPlugin()).learnSink = nullptr;
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(8, f.host.eventBlocks);
    EXPECT_GT(f.host.automations, 0);
    EXPECT_EQ(16, f.Plugin().count);
}

TEST(YAudioPluginVSTAdapterTest, BlocksLargerThanAnnouncedRunWhole)
{
    Vst2Fixture f;
    f.Start();
    for (int n = 0; n < 1024; ++n)
        f.channels[0][n] = f.channels[1][n] = float(n % 100) / 100.0f;
    f.Process(1024);
    int matching = 0;
    for (int n = 0; n < 1024; ++n)
        matching += std::fabs(f.channels[4][n] - f.channels[0][n]) < 1e-9f ? 1 : 0;
    EXPECT_EQ(1024, matching);
}

TEST(YAudioPluginVSTAdapterTest, TheEditorEmbedsThroughItsSeamAndAsksTheHostForSizes)
{
    Vst2Fixture f;
    EXPECT_EQ(0, f.Dispatch(EffectOpcode::effEditOpen, 0, 0, reinterpret_cast<void*>(0x42)));
    EXPECT_FALSE(f.adapter->ChangeEditorSize(300, 200));
    auto owned = std::make_unique<YStandInEditor>();
    YStandInEditor* editor = owned.get();
    f.adapter->SetEditorEmbedding(std::move(owned));
    EXPECT_NE(0, f.effect->flags & effFlagsHasEditor);

    struct Case
    {
        int32_t width, height;
        int16_t right, bottom;
    } sizes[] = {{640, 480, 640, 480}, {4, 3, 0, 0}, {5, 100, 5, 100}};
    for (const Case& c : sizes)
    {
        editor->width = c.width;
        editor->height = c.height;
        ERect* rect = nullptr;
        ASSERT_EQ(1, f.Dispatch(EffectOpcode::effEditGetRect, 0, 0, &rect));
        EXPECT_EQ(c.right, rect->right);
        EXPECT_EQ(c.bottom, rect->bottom);
        EXPECT_EQ(0, rect->top);
    }
    EXPECT_FALSE(f.adapter->ChangeEditorSize(300, 200));
    EXPECT_EQ(1, f.Dispatch(EffectOpcode::effEditOpen, 0, 0, reinterpret_cast<void*>(0x42)));
    EXPECT_EQ(reinterpret_cast<void*>(0x42), editor->attachedTo);
    EXPECT_TRUE(f.adapter->ChangeEditorSize(300, 200));
    f.Dispatch(EffectOpcode::effEditIdle);
    f.Dispatch(EffectOpcode::effEditClose);
    EXPECT_FALSE(editor->open);
    editor->exists = false;
    ERect* rect = nullptr;
    EXPECT_EQ(0, f.Dispatch(EffectOpcode::effEditGetRect, 0, 0, &rect));
}

TEST(YAudioPluginVSTAdapterTest, TheProductsParameterNamesDifferWithinTheBytesHostsReadAndItsTailIsVST3s)
{
    YEffectBaseConfiguration configuration;
    YRecordingVst2Host host;
    AEffect* effect = VSTPluginMain(&YRecordingVst2Host::Callback);
    ASSERT_NE(nullptr, effect);
    ASSERT_GT(effect->numParams, 1000);
    std::map<std::string, int32_t> names;
    for (int32_t k = 0; k < effect->numParams; ++k)
    {
        char buffer[256] = {};
        effect->dispatcher(effect, int32_t(EffectOpcode::effGetParamName), k, 0, buffer, 0.0f);
        const std::string name = buffer;
        EXPECT_FALSE(name.empty()) << k;
        EXPECT_LE(name.size(), 24u) << name;
        const auto [place, added] = names.emplace(name, k);
        EXPECT_TRUE(added) << name << " names " << place->second << " and " << k;
    }
    char buffer[256] = {};
    effect->dispatcher(effect, int32_t(EffectOpcode::effGetParamName), 10, 0, buffer, 0.0f);
    EXPECT_STREQ("Filter 1 Frequency", buffer);
    effect->dispatcher(effect, int32_t(EffectOpcode::effGetParamLabel), 10, 0, buffer, 0.0f);
    EXPECT_STREQ("", buffer);

    void* object = nullptr;
    Steinberg::IPluginFactory* factory = GetPluginFactory();
    ASSERT_EQ(
        Steinberg::kResultOk,
        factory->createInstance("VornaxprYQndYQnd", Steinberg::Vst::IAudioProcessor::iid.bytes, &object));
    auto* processor = static_cast<Steinberg::Vst::IAudioProcessor*>(object);
    const intptr_t tail =
        effect->dispatcher(effect, int32_t(EffectOpcode::effGetTailSize), 0, 0, nullptr, 0.0f);
    EXPECT_GT(tail, 1);
    EXPECT_EQ(intptr_t(processor->getTailSamples()), tail);
    processor->release();
    factory->release();
    effect->dispatcher(effect, int32_t(EffectOpcode::effClose), 0, 0, nullptr, 0.0f);
}

TEST(YAudioPluginVSTAdapterTest, TypedValuesReachTheParameterThroughItsOwnReader)
{
    Vst2Fixture f;
    const int32_t mix = YFindParameter(f.adapter->GetPlugin(), "Mix - Mix");
    char typed[] = "0.25";
    EXPECT_EQ(1, f.Dispatch(EffectOpcode::effString2Parameter, mix, 0, typed));
    EXPECT_EQ(YText(f.adapter->GetPlugin().GetParameterValueTextFrom01(mix, 0.25)),
              f.Text(EffectOpcode::effGetParamDisplay, mix));
    EXPECT_EQ(0, f.Dispatch(EffectOpcode::effString2Parameter, 99999, 0, typed));
    EXPECT_EQ(0, f.Dispatch(EffectOpcode::effString2Parameter, mix, 0, nullptr));
}
