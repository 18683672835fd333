// Tests of the VST 3 adapter: interfaces, buses and arrangements, parameters, set-up, state, processing,
// automation gestures and MIDI.
#include "formats/vst3/YAudioPluginVST3Adapter.h"

#include "formats/YLibraryEntries.h"
#include "platform/vst3/Vst3Text.h"
#include "tests/formats/YFormatTestSupport.h"
#include "tests/support/YAllocationCounter.h"
#include "tools/host/YHostVst3Objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// One initialised adapter around a recording test plug-in, with a recording component handler.
struct Vst3Fixture
{
    // Follows the order of a host: initialize, handler, set-up, activation. The members are
    // constructed before this body runs, so the application and the handler exist when the adapter
    // is given their addresses.
    Vst3Fixture()
    {
        adapter = new YAudioPluginVST3Adapter(YMakeRecordingPlugin(), false);
        EXPECT_EQ(kResultOk, adapter->initialize(&application));
        adapter->setComponentHandler(&handler);
        ProcessSetup setup{kRealtime, kSample32, 512, 48000.0};
        adapter->setupProcessing(setup);
        adapter->setActive(1);
    }
    // Drops the reference that construction gave. The body of a destructor runs before the members
    // go, so the adapter can still reach its handler and application while it is torn down.
    ~Vst3Fixture() { static_cast<IComponent*>(adapter)->release(); }

    // Runs one 32-bit block of at most 512 samples. Rows 0 and 1 of channels are the main input, 2
    // and 3 the side chain, 4 and 5 the output. Changes, events and context are optional and stay
    // null when left out, which the adapter has to accept.
    tresult Process(int32 samples, YHost::YHostParameterChanges* changes = nullptr,
                    YHost::YHostEventList* events = nullptr, ProcessContext* context = nullptr)
    {
        float* in[2] = {channels[0], channels[1]};
        float* side[2] = {channels[2], channels[3]};
        float* out[2] = {channels[4], channels[5]};
        AudioBusBuffers inputs[2] = {};
        inputs[0].numChannels = 2;
        inputs[0].channelBuffers32 = in;
        inputs[1].numChannels = 2;
        inputs[1].channelBuffers32 = side;
        AudioBusBuffers outputs[1] = {};
        outputs[0].numChannels = 2;
        outputs[0].channelBuffers32 = out;
        // Zeroed on purpose: the sample size then reads as kSample32, and the output parameter
        // changes are null.
        ProcessData data{};
        data.numSamples = samples;
        data.numInputs = 2;
        data.numOutputs = 1;
        data.inputs = inputs;
        data.outputs = outputs;
        data.inputParameterChanges = changes;
        data.inputEvents = events;
        data.outputEvents = &outputEvents;
        data.processContext = context;
        return adapter->process(data);
    }
    YRecordingEffectPlugin& Plugin() { return YRecorderOf(adapter->GetPlugin()); }
    // The answer is the index of the parameter, which the tests also use as its ParamID, since the
    // plug-in's own parameters are numbered from 0.
    int32_t Find(const char* id) { return YFindParameter(adapter->GetPlugin(), id); }

    YEffectBaseConfiguration configuration;
    YHost::YHostApplication application;
    YHost::YHostComponentHandler handler;
    YHost::YHostEventList outputEvents;
    YAudioPluginVST3Adapter* adapter;
    float channels[6][512] = {};
};

std::string Utf8(const char16* text)
{
    // Large enough for a String128: 128 UTF-16 units take at most 3 bytes each in UTF-8, 384 in
    // all.
    char buffer[512];
    CopyString16ToUtf8(buffer, sizeof(buffer), text);
    return buffer;
}

// A frame that asks the plug-in for another size while it resizes (a host that answers re-entrantly).
class ReentrantFrame : public YHost::YHostObject<IPlugFrame>
{
public:
    tresult resizeView(IPlugView*, ViewRect* rect) override
    {
        // Keeps the request before making the nested one, so the count of resizes tells whether
        // the nested call came back to this frame.
        resizes.push_back(*rect);
        nestedAnswer = adapter->ChangeEditorSize(10, 10);
        return kResultOk;
    }
    YAudioPluginVST3Adapter* adapter = nullptr;
    std::vector<ViewRect> resizes;
    bool nestedAnswer = false;
};
} // namespace

// One object serves as component, processor and controller, which is why no separate controller
// class is named and the connection point, meant to join two halves, is refused.
TEST(YAudioPluginVST3AdapterTest, InterfacesShareOneObjectAndRefuseTheConnectionPoint)
{
    Vst3Fixture f;
    struct Case
    {
        const Uid* iid;
        tresult result;
    } cases[] = {{&FUnknown::iid, kResultOk},
                 {&IComponent::iid, kResultOk},
                 {&IAudioProcessor::iid, kResultOk},
                 {&IMidiMapping::iid, kResultOk},
                 {&IEditController::iid, kResultOk},
                 {&IEditController2::iid, kResultOk},
                 {&IUnitInfo::iid, kResultOk},
                 {&IPluginBase::iid, kResultOk},
                 {&IConnectionPoint::iid, kNoInterface},
                 {&IPlugView::iid, kNoInterface}};
    for (const Case& c : cases)
    {
        void* obj = nullptr;
        EXPECT_EQ(c.result, static_cast<IComponent*>(f.adapter)->queryInterface(c.iid->bytes, &obj));
        // A successful query adds a reference, which has to be given back here for the count of 1
        // below to hold.
        if (obj != nullptr)
            static_cast<FUnknown*>(obj)->release();
    }
    EXPECT_EQ(1u, f.adapter->getRefCount());
    TUID cid;
    EXPECT_EQ(kNotImplemented, f.adapter->getControllerClassId(cid));
    // The name of a base class matches by default. With false as the second argument only the
    // object's own class counts.
    EXPECT_TRUE(f.adapter->isTypeOf("YAudioPluginVST3Adapter"));
    EXPECT_TRUE(f.adapter->isTypeOf("EditControllerEx1"));
    EXPECT_FALSE(f.adapter->isTypeOf("EditControllerEx1", false));
    // A second initialize changes nothing.
    EXPECT_EQ(kResultOk, f.adapter->initialize(&f.application));
    EXPECT_EQ("yqhost", YText(f.Plugin().hostName));
    EXPECT_EQ(YHostFormat::VST3, f.Plugin().hostFormat);
}

// The side chain is an auxiliary bus that starts inactive, so a host has to activate it, while the
// main buses are active by default.
TEST(YAudioPluginVST3AdapterTest, BusesShowStereoInSideChainAndStereoOut)
{
    Vst3Fixture f;
    struct Case
    {
        MediaType type;
        BusDirection dir;
        int32 index;
        const char* name;
        BusType busType;
        uint32 flags;
    } cases[] = {{kAudio, kInput, 0, "Stereo In", kMain, kDefaultActive},
                 {kAudio, kInput, 1, "Sidechain", kAux, 0},
                 {kAudio, kOutput, 0, "Stereo Out", kMain, kDefaultActive}};
    // Direction 7 is neither input nor output and is answered like the output. An unknown media
    // type has no buses.
    EXPECT_EQ(2, f.adapter->getBusCount(kAudio, kInput));
    EXPECT_EQ(1, f.adapter->getBusCount(kAudio, 7));
    EXPECT_EQ(0, f.adapter->getBusCount(9, kInput));
    for (const Case& c : cases)
    {
        BusInfo info{};
        ASSERT_EQ(kResultOk, f.adapter->getBusInfo(c.type, c.dir, c.index, info)) << c.name;
        EXPECT_EQ(c.name, Utf8(info.name));
        EXPECT_EQ(c.busType, info.busType);
        EXPECT_EQ(c.flags, info.flags);
        EXPECT_EQ(2, info.channelCount);
        EXPECT_EQ(c.dir, info.direction);
    }
    BusInfo info{};
    // Index 2 is one past the side chain. Asking for it, or activating a second output, answers
    // kResultFalse.
    EXPECT_EQ(kResultFalse, f.adapter->getBusInfo(kAudio, kInput, 2, info));
    EXPECT_EQ(kResultOk, f.adapter->activateBus(kAudio, kInput, 1, 1));
    EXPECT_EQ(kResultFalse, f.adapter->activateBus(kAudio, kOutput, 1, 1));
    // The plug-in takes MIDI (its controllers): one event input bus of 16 channels.
    ASSERT_EQ(kResultOk, f.adapter->getBusInfo(kEvent, kInput, 0, info));
    EXPECT_EQ("Midi In", Utf8(info.name));
    EXPECT_EQ(16, info.channelCount);
}

// Two outcomes: a supported set is taken over and reaches the plug-in at once, an unsupported one
// answers kResultFalse and leaves the nearest supported set for the host to read back.
TEST(YAudioPluginVST3AdapterTest, ArrangementsAreAdoptedOrAnsweredWithTheNearestSupported)
{
    Vst3Fixture f;
    SpeakerArrangement mono = kMono, stereo = kStereo, surround = k51;
    SpeakerArrangement ins[2] = {mono, mono};
    EXPECT_EQ(kResultTrue, f.adapter->setBusArrangements(ins, 2, &stereo, 1));
    EXPECT_EQ(1, f.Plugin().hostInputChannels);
    EXPECT_EQ(2, f.Plugin().hostOutputChannels);
    SpeakerArrangement read = 0;
    EXPECT_EQ(kResultOk, f.adapter->getBusArrangement(kInput, 1, read));
    EXPECT_EQ(kMono, read);
    // Surround is answered with stereo in both directions. The proposal is not yet handed to the
    // plug-in, whose input count stays at the 1 adopted before.
    EXPECT_EQ(kResultFalse, f.adapter->setBusArrangements(&surround, 1, &surround, 1));
    EXPECT_EQ(kStereo, f.adapter->GetInputArrangement());
    EXPECT_EQ(kStereo, f.adapter->GetOutputArrangement());
    EXPECT_EQ(1, f.Plugin().hostInputChannels);
    // A null array with a count of 1 is refused rather than read.
    EXPECT_EQ(kResultFalse, f.adapter->setBusArrangements(nullptr, 1, &stereo, 1));
    EXPECT_EQ(kResultFalse, f.adapter->getBusArrangement(kOutput, 1, read));
}

// The 131 beyond the plug-in's own are one bypass and 130 controllers. Titles count from 1 and IDs
// from 10000, so controller number 0 is titled "Controller 1" and the last, 10129, "Controller
// 130". The bypass flags combine kCanAutomate (1) and kIsBypass (0x10000).
TEST(YAudioPluginVST3AdapterTest, ParametersAreThePluginsThenBypassThenControllers)
{
    Vst3Fixture f;
    const int32 own = f.adapter->GetPlugin().GetParameterCount();
    ASSERT_EQ(own + 131, f.adapter->getParameterCount());
    struct Case
    {
        int32 index;
        ParamID id;
        const char* title;
        int32 flags;
        int32 steps;
    } cases[] = {{own, 32767, "Bypass", 0x10001, 1},
                 {own + 1, 10000, "Controller 1", 0, 0},
                 {own + 130, 10129, "Controller 130", 0, 0}};
    for (const Case& c : cases)
    {
        ParameterInfo info{};
        ASSERT_EQ(kResultOk, f.adapter->getParameterInfo(c.index, info));
        EXPECT_EQ(c.id, info.id);
        EXPECT_EQ(c.title, Utf8(info.title));
        EXPECT_EQ(c.flags, info.flags);
        EXPECT_EQ(c.steps, info.stepCount);
        EXPECT_EQ(kRootUnitId, info.unitId);
    }
    const int32_t depth = f.Find("Depth - Filter - Envelope - Depth");
    ParameterInfo info{};
    ASSERT_EQ(kResultOk, f.adapter->getParameterInfo(depth, info));
    EXPECT_EQ("Depth - Filter - Envelope - Depth", Utf8(info.title));
    EXPECT_EQ(kCanAutomate, info.flags);
    // The default passes through single precision before it reaches the host, so the expected
    // value is rounded the same way to compare exactly.
    EXPECT_EQ(double(float(f.adapter->GetPlugin().GetParameterDefaultValue(depth))),
              info.defaultNormalizedValue);

    ParamID id = 0;
    // Bus 3 and channel 9 make no difference: the ID is 10000 plus the controller number, so 7
    // gives 10007 and kPitchBend, 129, gives 10129. Number 130 is past the end.
    EXPECT_EQ(kResultOk, f.adapter->getMidiControllerAssignment(3, 9, 7, id));
    EXPECT_EQ(10007u, id);
    EXPECT_EQ(kResultOk, f.adapter->getMidiControllerAssignment(0, 0, kPitchBend, id));
    EXPECT_EQ(10129u, id);
    EXPECT_EQ(kResultFalse, f.adapter->getMidiControllerAssignment(0, 0, 130, id));
}

// The text describes the current state, so asking for 1.0 on a fresh adapter still answers "Off".
// On needs a value above one half: 0.7 switches it on and exactly 0.5 switches it off again.
TEST(YAudioPluginVST3AdapterTest, TheBypassTextFollowsTheStateWhateverValueIsAsked)
{
    Vst3Fixture f;
    String128 text;
    ASSERT_EQ(kResultOk, f.adapter->getParamStringByValue(32767, 1.0, text));
    EXPECT_EQ("Off", Utf8(text));
    YHost::YHostParameterChanges changes;
    changes.Add(32767, 0, 0.7);
    f.Process(16, &changes);
    EXPECT_EQ(1.0, f.adapter->getParamNormalized(32767));
    f.adapter->getParamStringByValue(32767, 0.0, text);
    EXPECT_EQ("On", Utf8(text));
    changes.Clear();
    changes.Add(32767, 0, 0.5);
    f.Process(16, &changes);
    EXPECT_EQ(0.0, f.adapter->getParamNormalized(32767));
    // With the test plug-in a controller parameter reads 0 and typed text is accepted but gives 0,
    // in contrast to the product at the end of this file.
    EXPECT_EQ(0.0, f.adapter->getParamNormalized(10007));
    ParamValue value = 1.0;
    char16 typed[] = u"0.5";
    EXPECT_EQ(kResultOk, f.adapter->getParamValueByString(10007, typed, value));
    EXPECT_EQ(0.0, value);
}

// The cases build on one another. 44100.4 rounds down and 44100.5 up to 44101. The rates 96 and
// 1e300 are out of range: the call still answers kResultOk, but the plug-in keeps 44101.
TEST(YAudioPluginVST3AdapterTest, SetupRoundsTheRateAndRefusesDoublePrecision)
{
    Vst3Fixture f;
    struct Case
    {
        double rate;
        double expected;
    } cases[] = {{44100.4, 44100.0}, {44100.5, 44101.0}, {96.0, 44101.0}, {1.0e300, 44101.0}};
    for (const Case& c : cases)
    {
        ProcessSetup setup{kRealtime, kSample32, 256, c.rate};
        EXPECT_EQ(kResultOk, f.adapter->setupProcessing(setup));
        EXPECT_EQ(c.expected, f.Plugin().GetHostSampleRate()) << c.rate;
    }
    // The host's largest block reaches the plug-in before processing is prepared.
    EXPECT_EQ(256, f.Plugin().maximumBlockSize);
    // Double precision is refused both when asked about and when set up, so a host that skips the
    // question gets the same answer.
    ProcessSetup doubles{kRealtime, kSample64, 256, 48000.0};
    EXPECT_EQ(kResultFalse, f.adapter->setupProcessing(doubles));
    EXPECT_EQ(kResultFalse, f.adapter->canProcessSampleSize(kSample64));
}

// Three points for one parameter at 0, 100 and 200 end as the value 0.3. The others take no part,
// as the adapter does not follow a curve within the block.
TEST(YAudioPluginVST3AdapterTest, OnlyTheLastPointOfAQueueAppliesAndEmptyBlocksChangeNothing)
{
    Vst3Fixture f;
    const int32_t depth = f.Find("Depth - Filter - Envelope - Depth");
    YHost::YHostParameterChanges changes;
    changes.Add(ParamID(depth), 0, 0.1);
    changes.Add(ParamID(depth), 100, 0.2);
    changes.Add(ParamID(depth), 200, 0.3);
    changes.Add(10129, 0, 0.5);
    changes.Add(10007, 3, 1.0);
    const double before = f.adapter->getParamNormalized(ParamID(depth));
    // A block of no samples answers kResultOk without applying the changes or running the plug-in.
    // The same changes go in again below and take effect there.
    EXPECT_EQ(kResultOk, f.Process(0, &changes));
    EXPECT_EQ(before, f.adapter->getParamNormalized(ParamID(depth)));
    EXPECT_EQ(0, f.Plugin().count);
    f.Process(256, &changes);
    EXPECT_NEAR(0.3, f.adapter->getParamNormalized(ParamID(depth)), 1e-9);
    // Pitch bend 0.5 arrives as 8192 (LSB 0, MSB 0x40: the centre); controller 7 at 1.0 as 127.
    bool bend = false, volume = false;
    // Looks through all messages, because their order is not what is tested. The plug-in receives
    // a bend as a value around 0, so the centre is found by a small magnitude, and a controller as
    // a fraction of 127.
    for (const YRecordingEffectPlugin::Message& m : f.Plugin().Messages())
    {
        bend = bend || (m.kind == 'b' && std::fabs(m.value) < 1e-3);
        volume = volume || (m.kind == 'c' && m.number == 7 && m.value == 1.0);
    }
    EXPECT_TRUE(bend);
    EXPECT_TRUE(volume);
}

TEST(YAudioPluginVST3AdapterTest, NotesReachThePluginAtTheirOffsets)
{
    Vst3Fixture f;
    YHost::YHostEventList events;
    Event on{};
    on.type = uint16(EventType::kNoteOnEvent);
    on.sampleOffset = 12;
    // The fields are channel, pitch, tuning, velocity, length and note ID. The copy below differs
    // in velocity and offset alone.
    on.noteOn = NoteOnEvent{0, 64, 0.0f, 0.5f, 0, -1};
    Event silent = on;
    silent.noteOn.velocity = 0.0f;
    silent.sampleOffset = 40;
    // No note-off event is sent, so the 'f' expected below can only come from the silent note-on,
    // as a MIDI keyboard would send it.
    events.events = {on, silent};
    f.Process(64, nullptr, &events);
    const std::vector<YRecordingEffectPlugin::Message> m = f.Plugin().Messages();
    ASSERT_EQ(2u, m.size());
    // Velocity 0.5 becomes data byte 63; a note-on of velocity 0.0 a note-off.
    EXPECT_EQ('n', m[0].kind);
    EXPECT_EQ(64, m[0].number);
    EXPECT_NEAR(63.0 / 127.0, m[0].value, 0.01);
    EXPECT_EQ('f', m[1].kind);
}

// The context marks just the tempo as valid. The adapter then keeps a position of its own in
// quarter notes, which the plug-in sees as it stood at the start of the block.
TEST(YAudioPluginVST3AdapterTest, TransportCountsItsOwnPositionWithoutMusicalTime)
{
    Vst3Fixture f;
    ProcessSetup setup{kRealtime, kSample32, 512, 44100.0};
    f.adapter->setupProcessing(setup);
    f.adapter->setActive(1);
    ProcessContext context{};
    context.state = kTempoValid;
    context.tempo = 120.0;
    f.Process(512, nullptr, nullptr, &context);
    EXPECT_EQ(0.0, f.Plugin().transport.position);
    // At 120 BPM there are 2 quarter notes a second, so 512 samples at 44100 Hz advance the
    // position by about 0.0232.
    EXPECT_NEAR(512.0 * 2.0 / 44100.0, f.adapter->GetRunningPosition(), 1e-12);
    // Activating again starts the count from zero, without a call to deactivate in between.
    f.adapter->setActive(1);
    EXPECT_EQ(0.0, f.adapter->GetRunningPosition());
}

TEST(YAudioPluginVST3AdapterTest, GesturesOpenOnceAndEndAfterASecondOfSamples)
{
    Vst3Fixture f;
    // A low rate keeps a second short: 15 * 500 = 7500 samples are less than 8000, and the
    // sixteenth block reaches them.
    ProcessSetup setup{kRealtime, kSample32, 512, 8000.0};
    f.adapter->setupProcessing(setup);
    const int32_t depth = f.Find("Depth - Filter - Envelope - Depth");
    const std::string id = std::to_string(depth);
    // Drops what the set-up may have told the handler, so that the list below starts with the
    // gesture.
    f.handler.calls.clear();
    f.adapter->SendAutomation(depth, 0.25);
    f.adapter->SendAutomation(depth, 0.5);
    EXPECT_EQ((std::vector<std::string>{"begin " + id, "perform " + id + " 0.25", "perform " + id + " 0.5"}),
              f.handler.calls);
    // A second at 8 kHz: fifteen blocks of 500 samples keep the gesture open, the sixteenth ends it.
    for (int k = 0; k < 15; ++k)
        f.Process(500);
    EXPECT_EQ(3u, f.handler.calls.size());
    f.Process(500);
    ASSERT_EQ(4u, f.handler.calls.size());
    EXPECT_EQ("end " + id, f.handler.calls[3]);

    // Announcing everything performs each parameter, then ends the open gestures.
    f.adapter->SendAutomation(depth, 0.75);
    f.handler.calls.clear();
    f.adapter->SendAllAutomation();
    // One perform for each parameter and a single end, since depth has the one open gesture. The
    // parameters without a gesture get no begin.
    EXPECT_EQ(size_t(f.adapter->GetPlugin().GetParameterCount() + 1), f.handler.calls.size());
    EXPECT_EQ("end " + id, f.handler.calls.back());
    EXPECT_FALSE(f.adapter->GetPlugin().IsAutomationHeld());
    f.adapter->SendAutomation(f.adapter->GetPlugin().GetParameterCount(), 0.5);
    // The bypass is sent under its own ID and as a full 1, past the range of the plug-in's
    // parameters.
    f.adapter->SendBypassAutomation(true);
    EXPECT_EQ("perform 32767 1", f.handler.calls.back());
}

TEST(YAudioPluginVST3AdapterTest, AUsersGestureIsHeldUntilItEndsAndTheHostsValuesFollow)
{
    Vst3Fixture f;
    const int32_t depth = f.Find("Depth - Filter - Envelope - Depth");
    const std::string d = std::to_string(depth);
    f.handler.calls.clear();
    // A timed gesture (a change while processing) taken over by the user's: no second begin, no end after
    // a second of samples, the end with the user's.
    f.adapter->SendAutomation(depth, 0.25);
    // Finds the timed gesture open and takes it over, so the host gets no second begin and the
    // timer stops applying.
    f.adapter->BeginEdit(depth);
    f.adapter->SendAutomation(depth, 0.5);
    // 200 * 512 = 102400 samples, more than two seconds at 48 kHz, where one would have ended a
    // timed gesture.
    for (int k = 0; k < 200; ++k)
        f.Process(512);
    f.adapter->EndEdit(depth);
    f.adapter->EndEdit(depth);
    // Shows up as "restart 4", the flag kParamValuesChanged, which asks the host to read the
    // parameter values again.
    f.adapter->ParameterValuesChanged();
    EXPECT_EQ((std::vector<std::string>{"begin " + d, "perform " + d + " 0.25", "perform " + d + " 0.5",
                                        "end " + d, "restart 4"}),
              f.handler.calls);
    // The editor's way, through the plug-in object and the facade: a gesture of its own.
    f.handler.calls.clear();
    // No gesture is open by now, so this change is sent as a complete one, begin to end, without
    // waiting for a timer.
    f.adapter->GetPlugin().GetPlugin().SetParameter(depth, true, 0.75);
    f.adapter->GetPlugin().GetPlugin().SendAutomation(depth, 0.75);
    EXPECT_EQ((std::vector<std::string>{"begin " + d, "perform " + d + " 0.75", "end " + d}),
              f.handler.calls);
    // The host's controller-side value reaches the plug-in.
    EXPECT_EQ(kResultOk, f.adapter->setParamNormalized(ParamID(depth), 0.125));
    EXPECT_NEAR(0.125, f.adapter->GetPlugin().GetParameter(depth), 1e-9);
    // The parameter count is one past the last index and belongs to neither the bypass nor a
    // controller, so the value is refused.
    EXPECT_EQ(kResultFalse,
              f.adapter->setParamNormalized(ParamID(f.adapter->GetPlugin().GetParameterCount()), 0.5));
}

TEST(YAudioPluginVST3AdapterTest, TheHostsEchoOfAParameterBeingSentStaysOut)
{
    Vst3Fixture f;
    const int32_t depth = f.Find("Depth - Filter - Envelope - Depth");
    const int32_t mix = f.Find("Mix - Mix");
    // The plug-in sends depth from its audio thread while the host changes depth and mix.
    YDspOf(f.adapter->GetPlugin()).learnSink = &f.Plugin();
    YDspOf(f.adapter->GetPlugin()).learnIndex = depth;
    YDspOf(f.adapter->GetPlugin()).learnValue = 0.25;
    // The first block has the plug-in send depth from within its processing, which opens the
    // gesture before the host's change arrives in the second.
    f.Process(64);
    YHost::YHostParameterChanges changes;
    changes.Add(ParamID(mix), 0, 0.3);
    f.Process(64, &changes);
    // Unhooked before the checks, so that the processing part no longer points at the plug-in
    // object when the fixture is destroyed.
    YDspOf(f.adapter->GetPlugin()).learnSink = nullptr;
    // The host's value for mix gets through even though the plug-in is sending another parameter
    // at the same time.
    EXPECT_NEAR(0.3, f.adapter->getParamNormalized(ParamID(mix)), 1e-9);
    EXPECT_EQ("begin " + std::to_string(depth), f.handler.calls.front());
}

TEST(YAudioPluginVST3AdapterTest, MIDIFromThePluginLeavesWithTheBlockAsNotes)
{
    Vst3Fixture f;
    const uint8_t on[4] = {0x91, 60, 100, 0};
    const uint8_t control[4] = {0xB0, 7, 100, 0};
    // Events generated between blocks wait for the next Process(), which writes them to the host's
    // output list.
    f.adapter->GenerateMIDIEvent(5, on);
    f.adapter->GenerateMIDIEvent(6, control);
    f.Process(32);
    // The control change has no place among the notes and is left out, so one event remains. The
    // low half of the status byte 0x91 gives channel 1, counted from 0, and the note ID is -1
    // because MIDI has none.
    ASSERT_EQ(1u, f.outputEvents.events.size());
    const Event& e = f.outputEvents.events[0];
    EXPECT_EQ(uint16(EventType::kNoteOnEvent), e.type);
    EXPECT_EQ(5, e.sampleOffset);
    EXPECT_EQ(1, e.noteOn.channel);
    EXPECT_EQ(-1, e.noteOn.noteId);
}

// The round trip is checked twice, by the value that arrives and by saving again: the second
// stream must match the first byte for byte.
TEST(YAudioPluginVST3AdapterTest, StateRoundTripsAndUnreadableStreamsChangeNothing)
{
    Vst3Fixture a;
    a.Plugin().stored = "saved";
    YHost::YHostStream stream;
    ASSERT_EQ(kResultOk, a.adapter->getState(&stream));
    Vst3Fixture b;
    // Writing left the stream at its end, so it has to be rewound before it can be read.
    stream.position = 0;
    EXPECT_EQ(kResultOk, b.adapter->setState(&stream));
    EXPECT_EQ("saved", YText(b.Plugin().stored));
    YHost::YHostStream again;
    b.adapter->getState(&again);
    EXPECT_EQ(stream.bytes, again.bytes);
    YHost::YHostStream junk;
    junk.bytes.assign(300, 0x5A);
    // Neither 300 bytes of junk nor a missing stream may disturb what the plug-in holds, which the
    // last check confirms.
    EXPECT_EQ(kResultFalse, b.adapter->setState(&junk));
    EXPECT_EQ(kResultFalse, b.adapter->setState(nullptr));
    EXPECT_EQ("saved", YText(b.Plugin().stored));
}

TEST(YAudioPluginVST3AdapterTest, LatencyAndTailAnswerInHostSamples)
{
    Vst3Fixture f;
    EXPECT_EQ(uint32(f.adapter->GetPlugin().GetLatency()), f.adapter->getLatencySamples());
    EXPECT_EQ(f.adapter->GetPlugin().GetTailLength(), f.adapter->getTailSamples());
    f.handler.calls.clear();
    // "restart 8" is the flag kLatencyChanged, upon which a host asks for the latency again.
    f.adapter->ReportLatency();
    EXPECT_EQ((std::vector<std::string>{"restart 8"}), f.handler.calls);
}

// Walks one view through its whole life: creation, attaching, sizes, resizing, removal and
// release. The steps depend on each other, as the frame set last and the attached window carry
// over.
TEST(YAudioPluginVST3AdapterTest, TheViewFollowsItsEditorsSizeRulesAndFrame)
{
    Vst3Fixture f;
    EXPECT_EQ(nullptr, f.adapter->createView("editor"));
    auto owned = std::make_unique<YStandInEditor>();
    // The adapter takes ownership below. The plain pointer stays usable because the adapter, and
    // the editor with it, lives until the fixture goes.
    YStandInEditor* editor = owned.get();
    f.adapter->SetEditorEmbedding(std::move(owned));
    EXPECT_EQ(nullptr, f.adapter->createView("other"));
    IPlugView* view = f.adapter->createView("editor");
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(kResultOk, view->isPlatformTypeSupported("X11EmbedWindowID"));
    EXPECT_EQ(kResultFalse, view->isPlatformTypeSupported("NSView"));
    // Attaching under X11 needs a run loop, which the view gets from its frame. With no frame, or
    // with one that has no run loop, the call fails and the editor is never handed the window.
    EXPECT_EQ(kResultFalse, view->attached(reinterpret_cast<void*>(0x1234), "X11EmbedWindowID"));
    EXPECT_EQ(nullptr, editor->attachedTo);
    YHost::YHostPlugFrame plainFrame;
    view->setFrame(&plainFrame);
    EXPECT_EQ(kResultFalse, view->attached(reinterpret_cast<void*>(0x1234), "X11EmbedWindowID"));
    EXPECT_EQ(nullptr, editor->attachedTo);
    YHost::YHostRunLoop loop;
    YHost::YHostPlugFrame loopFrame;
    loopFrame.runLoop = &loop;
    view->setFrame(&loopFrame);
    // Even with a run loop in place, a window type of another platform is refused. The accepted
    // attach then registers a timer at 25 milliseconds, which is fired once by hand.
    EXPECT_EQ(kResultFalse, view->attached(reinterpret_cast<void*>(0x1234), "HWND"));
    EXPECT_EQ(kResultOk, view->attached(reinterpret_cast<void*>(0x1234), "X11EmbedWindowID"));
    EXPECT_EQ(reinterpret_cast<void*>(0x1234), editor->attachedTo);
    EXPECT_NE(nullptr, loop.timer);
    EXPECT_EQ(25u, loop.interval);
    loop.Fire();

    struct Case
    {
        int32_t width, height;
        ViewRect expected;
    } sizes[] = {{3, 200, {0, 0, 0, 200}}, {640, 4, {0, 0, 640, 0}}, {5, 5, {0, 0, 5, 5}}};
    // A side below 5 is reported as 0, so 3 by 200 becomes 0 by 200, while 5 by 5 stays. The
    // rectangle starts filled with nines so that a field left unwritten would show.
    for (const Case& c : sizes)
    {
        editor->width = c.width;
        editor->height = c.height;
        ViewRect rect{9, 9, 9, 9};
        EXPECT_EQ(kResultOk, view->getSize(&rect));
        EXPECT_EQ(c.expected.right, rect.right);
        EXPECT_EQ(c.expected.bottom, rect.bottom);
        EXPECT_EQ(0, rect.left);
    }
    // The view grows the rectangle to at least 300 by 200 and keeps its left and top: 10 + 300 =
    // 310 and 10 + 200 = 210.
    ViewRect small{10, 10, 20, 20};
    EXPECT_EQ(kResultOk, view->checkSizeConstraint(&small));
    EXPECT_EQ(310, small.right);
    EXPECT_EQ(210, small.bottom);
    ViewRect size{0, 0, 800, 600};
    view->onSize(&size);
    EXPECT_EQ(800, editor->width);

    // Resizing asks the frame once, also when the plug-in asks again meanwhile.
    view->setFrame(nullptr);
    // Without a frame there is nobody to ask, so the answer is false.
    EXPECT_FALSE(f.adapter->ChangeEditorSize(700, 500));
    ReentrantFrame frame;
    frame.adapter = f.adapter;
    view->setFrame(&frame);
    EXPECT_TRUE(f.adapter->ChangeEditorSize(700, 500));
    // The nested request for 10 by 10 was answered true without reaching the frame again, which is
    // what keeps a re-entrant host from recursing without end.
    ASSERT_EQ(1u, frame.resizes.size());
    EXPECT_EQ(700, frame.resizes[0].right);
    EXPECT_TRUE(frame.nestedAnswer);

    // Removal closes the editor and takes the timer off the loop, leaving a single reference on
    // it. The view object itself stays alive until its last release.
    view->removed();
    EXPECT_FALSE(editor->open);
    EXPECT_EQ(nullptr, loop.timer);
    EXPECT_EQ(1, loop.references);
    void* again = nullptr;
    // The query adds a second reference, so the releases count down from 1 to 0 and the second one
    // destroys the view.
    ASSERT_EQ(kResultOk, view->queryInterface(IPlugView::iid.bytes, &again));
    EXPECT_EQ(1u, view->release());
    // A released view takes its frame along: no request reaches them again.
    EXPECT_EQ(0u, view->release());
    // The adapter must have forgotten the view by now. The frame is a local object that goes
    // before the fixture does, so a pointer kept to it would dangle.
    EXPECT_FALSE(f.adapter->ChangeEditorSize(700, 500));
    EXPECT_EQ(1u, frame.resizes.size());
}

TEST(YAudioPluginVST3AdapterTest, BlocksWithChangesMIDIAndAutomationAllocateNothing)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    Vst3Fixture f;
    ProcessSetup setup{kRealtime, kSample32, 512, 48000.0};
    f.adapter->setupProcessing(setup);
    f.adapter->setActive(1);
    const int32_t mix = f.Find("Mix - Mix");
    YHost::YHostParameterChanges changes;
    changes.Add(ParamID(mix), 10, 0.4);
    changes.Add(10007, 0, 0.5);
    YHost::YHostEventList events;
    Event on{};
    on.type = uint16(EventType::kNoteOnEvent);
    on.noteOn = NoteOnEvent{0, 60, 0.0f, 0.8f, 0, -1};
    events.events = {on};
    ProcessContext context{};
    context.state = kTempoValid | kPlaying;
    context.tempo = 100.0;
    // Room is reserved ahead for the output events and the handler's calls, since the growth of
    // these host-side lists would be counted against the adapter.
    f.outputEvents.events.reserve(64);
    // Makes the plug-in send mix during each block while the host changes the same parameter, so
    // the automation path is measured as well.
    YDspOf(f.adapter->GetPlugin()).learnSink = &f.Plugin();
    YDspOf(f.adapter->GetPlugin()).learnIndex = mix;
    const uint8_t note[4] = {0x90, 61, 90, 0};
    f.handler.calls.reserve(256);
    // An uncounted block that lets one-time work happen before the probe starts.
    f.Process(512, &changes, &events, &context);
    YAllocationProbe probe(YAllocationScope::ThisThread);
    for (int k = 0; k < 4; ++k)
    {
        f.adapter->GenerateMIDIEvent(3, note);
        // Clearing a vector keeps its capacity, so the next event needs no memory. It also means
        // one event is left at the end rather than four.
        f.outputEvents.events.clear();
        f.Process(512, &changes, &events, &context);
    }
    // Read before the checks, because a GoogleTest assertion may allocate itself.
    const long allocations = probe.Count();
    YDspOf(f.adapter->GetPlugin()).learnSink = nullptr;
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(1u, f.outputEvents.events.size());
}

namespace
{
// The product's own instance as a host makes it through the library's factory, initialised.
struct ProductFixture
{
    // Each interface obtained here holds a reference of its own. The factory can be released at
    // once, as the component does not need it any longer. Parameters are read after initialize and
    // kept by title, so a second parameter with the same title would replace the first.
    ProductFixture()
    {
        IPluginFactory* factory = GetPluginFactory();
        void* object = nullptr;
        EXPECT_EQ(kResultOk, factory->createInstance("VornaxprYQndYQnd", IComponent::iid.bytes, &object));
        factory->release();
        component = static_cast<IComponent*>(object);
        EXPECT_EQ(kResultOk, component->initialize(&application));
        component->queryInterface(IEditController::iid.bytes, reinterpret_cast<void**>(&controller));
        component->queryInterface(IUnitInfo::iid.bytes, reinterpret_cast<void**>(&units));
        for (int32 k = 0; k < controller->getParameterCount(); ++k)
        {
            ParameterInfo info{};
            controller->getParameterInfo(k, info);
            byTitle[Utf8(info.title)] = info;
        }
    }
    ~ProductFixture()
    {
        // The queried interfaces go first, then the component is terminated and finally released,
        // the reverse of how they were obtained.
        units->release();
        controller->release();
        component->terminate();
        component->release();
    }
    const ParameterInfo& Info(const std::string& title)
    {
        // An unknown title fails the test here, and the lookup after it adds an empty entry, so
        // the caller still gets a valid reference. References into a std::map stay valid when
        // entries are added.
        EXPECT_EQ(1u, byTitle.count(title)) << title;
        return byTitle[title];
    }
    std::string Text(ParamID id, ParamValue value)
    {
        String128 text = {};
        EXPECT_EQ(kResultOk, controller->getParamStringByValue(id, value, text));
        return Utf8(text);
    }
    std::string UnitName(UnitID id)
    {
        // Follows the parents by recursion and joins the names from the inside out, as in "Step
        // sequencer < Shape < LFO 1". The root has ID 0 and is left out. An ID that is not listed
        // gives "?".
        for (int32 k = 0; k < units->getUnitCount(); ++k)
        {
            UnitInfo unit{};
            units->getUnitInfo(k, unit);
            if (unit.id == id)
                return Utf8(unit.name) + (unit.parentUnitId > 0 ? " < " + UnitName(unit.parentUnitId) : "");
        }
        return "?";
    }

    YEffectBaseConfiguration configuration;
    YHost::YHostApplication application;
    IComponent* component = nullptr;
    IEditController* controller = nullptr;
    IUnitInfo* units = nullptr;
    std::map<std::string, ParameterInfo> byTitle;
};
} // namespace

// A host may show or send the default before the user touches anything, so for each of the
// plug-in's own parameters it must equal the current value exactly, not roughly.
TEST(YAudioPluginVST3AdapterTest, TheProductsParametersDefaultToWhatAFreshInstancePlays)
{
    ProductFixture f;
    EXPECT_NEAR(1.0 / 3.0, f.Info("LFO 1 - Shape - Shape").defaultNormalizedValue, 1e-9);
    EXPECT_NEAR(1.0 / 3.0, f.Info("Shape - Shape").defaultNormalizedValue, 1e-9);
    EXPECT_EQ(0.0, f.Info("Equalizer band 1 - Enable 1").defaultNormalizedValue);
    for (const auto& [title, info] : f.byTitle)
    {
        // Leaves out the bypass and the controllers, whose IDs start at 10000.
        if (info.id < 10000)
        {
            EXPECT_EQ(f.controller->getParamNormalized(info.id), info.defaultNormalizedValue) << title;
        }
    }
}

// The step count is one less than the number of choices: 118 types give 117. Choices are marked as
// lists, while switches with one step and the octave shift with 20 are stepped but not lists, and
// 0 means continuous.
TEST(YAudioPluginVST3AdapterTest, TheProductsChoicesAreListsWithNamedSteps)
{
    ProductFixture f;
    struct Case
    {
        const char* title;
        int32 steps;
        bool list;
    } cases[] = {{"Type1 - Filter 1 - Type", 117, true},
                 {"Quality1 - Filter 1 - Quality", 4, true},
                 {"synclength__ - Synchronization - Length", 59, true},
                 {"LFO 1 - Shape - Step sequencer - Shape 1", 36, true},
                 {"Equalizer band 1 - Type 1", 8, true},
                 {"Equalizer band 1 - Enable 1", 1, false},
                 {"Clipping - Clipping", 1, false},
                 {"LFO 1 - Pitch - Shift octaves", 20, false},
                 {"F1 - Filter 1 - Frequency", 0, false},
                 {"LFO 1 - Shape - Shape", 0, false}};
    for (const Case& c : cases)
    {
        const ParameterInfo& info = f.Info(c.title);
        EXPECT_EQ(c.steps, info.stepCount) << c.title;
        EXPECT_EQ(c.list, (info.flags & kIsList) != 0) << c.title;
        EXPECT_NE(0, info.flags & kCanAutomate) << c.title;
    }
    // Every one of the 118 filter types has its own name at its step.
    const ParameterInfo& type = f.Info("Type1 - Filter 1 - Type");
    // A set drops duplicates, so 118 entries mean that no two steps share a name. The value of
    // step k is k / 117, from 0.0 for the first to 1.0 for the last.
    std::set<std::string> names;
    for (int32 k = 0; k <= type.stepCount; ++k)
        names.insert(f.Text(type.id, double(k) / type.stepCount));
    EXPECT_EQ(118u, names.size());
    EXPECT_EQ("LP 6", f.Text(type.id, 0.0));
}

TEST(YAudioPluginVST3AdapterTest, TheProductsControllersShowTheirValuesAndItsParametersSitInUnits)
{
    ProductFixture f;
    // Controllers show their MIDI value, so 1.0 reads as 127. Pitch bend is shown around its
    // centre, so 0.5 reads as 0.
    EXPECT_EQ("127", f.Text(10007, 1.0));
    EXPECT_EQ("0", f.Text(10129, 0.5));
    char16 typed[] = u"64";
    ParamValue value = 0.0;
    EXPECT_EQ(kResultOk, f.controller->getParamValueByString(10001, typed, value));
    // The typed number is taken as a MIDI value and not as a fraction: 64 becomes 64 / 127, about
    // 0.504.
    EXPECT_DOUBLE_EQ(64.0 / 127.0, value);

    // The unit comes from the parts of the title between its dashes. A title with a single group,
    // like the dry/wet depth, stays in the root unit.
    EXPECT_EQ("Filter 1", f.UnitName(f.Info("F1 - Filter 1 - Frequency").unitId));
    EXPECT_EQ("Step sequencer < Shape < LFO 1",
              f.UnitName(f.Info("LFO 1 - Shape - Step sequencer - Value 1").unitId));
    EXPECT_EQ("MIDI controllers", f.UnitName(f.Info("MIDI controllers - Controller 1 Value").unitId));
    EXPECT_EQ(kRootUnitId, f.Info("Depth - Dry/wet").unitId);
    EXPECT_EQ(kRootUnitId, f.Info("Bypass").unitId);
    // Numbering is as it was: the plug-in's parameters from 0, the bypass and the controllers after them.
    EXPECT_EQ(32767u, f.Info("Bypass").id);
    // "Controller 1" here is the parameter the adapter adds for incoming MIDI. It is distinct from
    // the plug-in's own "MIDI controllers - Controller 1 Value" looked up above.
    EXPECT_EQ(10000u, f.Info("Controller 1").id);
    EXPECT_EQ(0u, f.Info("Depth - Dry/wet").id);
}
