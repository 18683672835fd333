// Tests of the Audio Unit adapter: host scripts through the built library's two entries, and the
// adapter around the recording test plug-in for what the plug-in itself starts.
#include "formats/au/YAudioPluginAUAdapter.h"

#include "formats/YAUAAXLibrary.h"
#include "formats/YAUAAXTestSupport.h"
#include "formats/YAUHost.h"
#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
using Steps = std::vector<YHostStep>;

// A host with one unit of the built library, opened through the entry the parameter names.
class YAudioPluginAUAdapterTest : public ::testing::TestWithParam<bool>
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use the
    // entries of a library that did not load.
    void SetUp() override { ASSERT_TRUE(YAUAAXLibrary::Get().Loaded()) << YAUAAXLibrary::Get().Error(); }
    // Makes a new unit on the shared host with each call, so a test can hold two at once. The
    // parameter chooses the entry: true takes auFactory, false auEntry, which matches the suite
    // names given at the instantiation. The check is an EXPECT because an ASSERT cannot be used in
    // a function that returns a value.
    std::unique_ptr<YAUHostUnit> Open()
    {
        YAUAAXLibrary& library = YAUAAXLibrary::Get();
        auto unit = GetParam() ? std::make_unique<YAUHostUnit>(host, library.auFactory)
                               : std::make_unique<YAUHostUnit>(host, library.auEntry);
        EXPECT_TRUE(unit->Opened());
        return unit;
    }
    // The script object lives just for this call. A test that reads the rendered output or the
    // saved state afterwards therefore makes its own YAUHostScript and keeps it.
    void Run(YAUHostUnit& unit, const Steps& steps)
    {
        YAUHostScript script(host, unit);
        RunHostScript(steps, script.Calls(), recorder);
    }

    // Declared before the host, which is built with a reference to it: members are constructed in
    // order of declaration and destroyed in reverse, so the recorder outlives the host.
    YCallRecorder recorder;
    YAUHost host{recorder};
};

// Feeds both inputs and initialises with the elements' own formats.
const Steps kStart = {
    {.call = "Feed", .args = {0}},
    {.call = "Feed", .args = {1}},
    {.call = "Initialize"},
};

// Takes the first list by value, so joining to kStart extends a copy and leaves the shared
// constant as it is for the next test.
Steps Join(Steps first, const Steps& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The recording test plug-in behind one unit (its adapter's storage).
YRecordingEffectPlugin& Recorder(YAUHostUnit& unit)
{
    // The cast checks nothing: the unit must have been opened through one of the test entries,
    // whose storage holds a YTestAUAdapter. A unit of the built library must not be passed here.
    return YRecorderOf(*static_cast<YTestAUAdapter*>(unit.Storage())->GetPlugin());
}
} // namespace

// Needs no Initialize: elements, names, channel pairs and property sizes are answered by a unit
// that has just been opened.
TEST_P(YAudioPluginAUAdapterTest, OffersTheProductsElementsConfigurationsAndIdentity)
{
    auto unit = Open();
    // The sizes follow from the types: bypass is a 32-bit integer, 4 bytes, and the
    // string-from-value structure takes 24 on a 64-bit platform (a 4-byte ID, 4 of padding, two
    // 8-byte pointers). The channel pairs read input then output, so stereo to mono is not
    // offered. Bypass exists in the global scope (0) and is refused in the input scope.
    Run(*unit, {
                   {.call = "Version", .answer = 0x00080A00},
                   {.call = "ElementCount", .args = {kAudioUnitScope_Input}, .value = 2},
                   {.call = "ElementCount", .args = {kAudioUnitScope_Output}, .value = 1},
                   {.call = "ElementName", .args = {kAudioUnitScope_Input, 0}, .textOut = "Input"},
                   {.call = "ElementName", .args = {kAudioUnitScope_Input, 1}, .textOut = "Side-chain"},
                   {.call = "SupportedNumChannels", .textOut = "(1,1) (1,2) (2,2)"},
                   {.call = "CocoaUI", .textOut = "YQuandelCocoaView"},
                   {.call = "GetPropertyInfo",
                    .args = {kAudioUnitProperty_BypassEffect, 0, 0},
                    .value = 4,
                    .textOut = "writable"},
                   {.call = "GetPropertyInfo",
                    .args = {kAudioUnitProperty_ParameterStringFromValue, 0, 0},
                    .value = 24,
                    .textOut = "read-only"},
                   {.call = "GetPropertyInfo",
                    .args = {kAudioUnitProperty_BypassEffect, kAudioUnitScope_Input, 0},
                    .answer = kAudioUnitErr_InvalidProperty},
                   // The product sends no MIDI.
                   {.call = "GetPropertyInfo",
                    .args = {kAudioUnitProperty_MIDIOutputCallbackInfo, 0, 0},
                    .answer = kAudioUnitErr_InvalidProperty},
                   {.call = "GetPropertyDouble", .args = {kAudioUnitProperty_Latency}, .value = 0},
               });
}

// Setting a format and accepting it are two steps: SetFormat takes even nine channels, and
// Initialize is where the combination is judged. After a successful Initialize the formats are
// locked until the unit is uninitialised.
TEST_P(YAudioPluginAUAdapterTest, InitialisesOnlyWithFormatsItsConfigurationsAllow)
{
    auto unit = Open();
    // Traced as input to output: 9 channels in is refused, then 2 to 1, because that pair is not
    // on offer, then 2 to 2 with a flag set that lacks float. The next SetFormat on the output
    // puts usable flags back, and 1 to 2 initialises. From there a change to either input answers
    // PropertyNotWritable, before and after a render.
    Run(*unit,
        {
            {.call = "Feed", .args = {0}},
            {.call = "Feed", .args = {1}},
            {.call = "SetFormat", .args = {kAudioUnitScope_Input, 0, 9, 48000}},
            {.call = "Initialize", .answer = kAudioUnitErr_FormatNotSupported},
            {.call = "SetFormat", .args = {kAudioUnitScope_Input, 0, 2, 48000}},
            {.call = "SetFormat", .args = {kAudioUnitScope_Output, 0, 1, 48000}},
            {.call = "Initialize", .answer = kAudioUnitErr_FormatNotSupported},
            {.call = "SetFormat", .args = {kAudioUnitScope_Output, 0, 2, 48000}},
            {.call = "SetFormatFlags", .args = {kAudioUnitScope_Output, 0, kAudioFormatFlagIsNonInterleaved}},
            {.call = "Initialize", .answer = kAudioUnitErr_FormatNotSupported},
            {.call = "SetFormat", .args = {kAudioUnitScope_Output, 0, 2, 48000}},
            {.call = "SetFormat", .args = {kAudioUnitScope_Input, 0, 1, 48000}},
            {.call = "Initialize"},
            {.call = "SetFormat",
             .args = {kAudioUnitScope_Input, 0, 2, 48000},
             .answer = kAudioUnitErr_PropertyNotWritable},
            {.call = "Render", .args = {64, 0}, .recorded = {"Pull 0 64", "Pull 1 64"}, .value = 0},
            {.call = "SetFormatFlags",
             .args = {kAudioUnitScope_Input, 1, kAudioFormatFlagIsFloat},
             .answer = kAudioUnitErr_PropertyNotWritable},
        });
}

TEST_P(YAudioPluginAUAdapterTest, ChangesBypassAndInPlaceOnlyWithFourBytesAndResetsBeforeABypassChange)
{
    // The script is kept in a variable here because the samples of its last render are read after
    // the steps have run.
    auto unit = Open();
    YAUHostScript script(host, *unit);
    // Render takes the frame count, then the sample time. The second render at time 0 expects no
    // pulls, since that slice was already rendered and writing bypass 0 over 0 is no change and
    // causes no reset. The write with size 2 is refused. The 7 turns bypass on, reads back as 1
    // and resets, so time 0 is pulled once more.
    RunHostScript(
        Join(kStart,
             {
                 {.call = "Render", .args = {32, 0}, .recorded = {"Pull 0 32", "Pull 1 32"}},
                 {.call = "SetProperty32", .args = {kAudioUnitProperty_BypassEffect, 0, 0, 0}},
                 {.call = "Render", .args = {32, 0}},
                 {.call = "SetProperty32",
                  .args = {kAudioUnitProperty_BypassEffect, 0, 0, 1, 2},
                  .answer = kAudioUnitErr_InvalidPropertyValue},
                 {.call = "SetProperty32", .args = {kAudioUnitProperty_BypassEffect, 0, 0, 7}},
                 {.call = "GetProperty32", .args = {kAudioUnitProperty_BypassEffect, 0, 0}, .value = 1},
                 // The reset forgot the time rendered last: the same slice renders again.
                 {.call = "Render", .args = {32, 0}, .recorded = {"Pull 0 32", "Pull 1 32"}},
             }),
        script.Calls(), recorder);
    // With bypass on, the output must equal the main input (element 0) sample for sample, which
    // also shows that the side chain is not mixed in.
    for (uint32_t channel = 0; channel < 2; ++channel)
    {
        for (uint32_t frame = 0; frame < 32; ++frame)
            ASSERT_EQ(script.Output(channel, frame), YAUHost::InputSample(0, channel, frame)) << frame;
    }
    // In-place processing keeps the same size rule: three bytes are refused, four accepted. The
    // render moves on to time 32, as a slice at the time rendered last would not be pulled.
    RunHostScript(
        {
            {.call = "SetProperty32",
             .args = {kAudioUnitProperty_InPlaceProcessing, 0, 0, 1, 3},
             .answer = kAudioUnitErr_InvalidPropertyValue},
            {.call = "SetProperty32", .args = {kAudioUnitProperty_InPlaceProcessing, 0, 0, 1}},
            {.call = "GetProperty32", .args = {kAudioUnitProperty_InPlaceProcessing, 0, 0}, .value = 1},
            {.call = "Render", .args = {32, 32}, .recorded = {"Pull 0 32", "Pull 1 32"}},
        },
        script.Calls(), recorder);
    // The frame index of InputSample counts within the slice, so frame 5 of the slice starting at
    // 32 is compared with sample 5, not 37.
    EXPECT_EQ(script.Output(1, 5), YAUHost::InputSample(0, 1, 5));
}

// Parameter IDs run from 0 to 1059, so 1060 is the first invalid one. The list property reports
// 1060 * 4 = 4240 bytes in the global scope and 0 bytes, without an error, in the input scope.
TEST_P(YAudioPluginAUAdapterTest, PublishesItsParametersInTheGlobalScopeOnly)
{
    auto unit = Open();
    // The unit is initialised first because the last steps render. A value set at offset 0 can be
    // read at once. One set at offset 16 leaves the old 0.25 in place until a slice of 32 frames
    // has passed over that sample, and then 0.75 is read. Parameter text uses the current value
    // when none is given, and the given value otherwise.
    Run(*unit,
        Join(
            kStart,
            {
                {.call = "GetPropertyInfo",
                 .args = {kAudioUnitProperty_ParameterList, 0, 0},
                 .value = 1060 * 4},
                {.call = "GetPropertyInfo",
                 .args = {kAudioUnitProperty_ParameterList, kAudioUnitScope_Input, 0},
                 .value = 0},
                {.call = "ParameterInfo",
                 .args = {0, 0},
                 .value = 1,
                 .textOut = "Depth - Dry/wet  26 E8200010"},
                {.call = "ParameterInfo",
                 .args = {3, 0},
                 .value = 0,
                 .textOut = "Clipping - Clipping  2 E8200010"},
                {.call = "ParameterInfo", .args = {1060, 0}, .answer = kAudioUnitErr_InvalidParameter},
                {.call = "ParameterInfo",
                 .args = {0, kAudioUnitScope_Input},
                 .answer = kAudioUnitErr_InvalidParameter},
                {.call = "GetParameter",
                 .args = {0, kAudioUnitScope_Output},
                 .answer = kAudioUnitErr_InvalidParameter,
                 .value = -1},
                {.call = "SetParameter", .args = {1060, 0.5, 0, 0}, .answer = kAudioUnitErr_InvalidParameter},
                // The whole identifier, whatever length is asked for.
                {.call = "ParameterIDName", .args = {10, 4}, .textOut = "F1 - Filter 1 - Frequency"},
                {.call = "ParameterText", .args = {10}, .textOut = "800 Hz"},
                {.call = "ParameterText", .args = {0, 0.5}, .textOut = "50.0%"},
                {.call = "SetParameter", .args = {0, 0.25, 0}},
                {.call = "GetParameter", .args = {0}, .value = 0.25},
                // A change at an offset waits for its sample in the next slice.
                {.call = "SetParameter", .args = {0, 0.75, 16}},
                {.call = "GetParameter", .args = {0}, .value = 0.25},
                {.call = "Render", .args = {32, 0}, .anyCalls = true},
                {.call = "GetParameter", .args = {0}, .value = 0.75},
            }));
}

TEST_P(YAudioPluginAUAdapterTest, ReadsTheHostsTransportAndQueuesMIDIForTheNextSlice)
{
    // The host's answers are set before the steps run, since the adapter asks for them from within
    // Render. HostCallbacks must come first among the steps that render, or the three transport
    // calls would not be recorded.
    host.beatAndTempo = {true, noErr, 7.9, 96.0};
    host.musicalTime = {true, noErr, 4.0f, 4};
    host.transportState = {true, noErr, true, false, 4096.0, false, 0.0, 0.0};
    auto unit = Open();
    // Every slice starts where the last one ended (0, 64, 128), because a repeated time would not
    // be pulled. StartNote with pitch 60.7 answers 60, the fraction being cut off rather than
    // rounded. When the main input fails, the render stops right there: the side chain is not
    // pulled and the transport not asked.
    Run(*unit,
        Join(kStart,
             {
                 {.call = "HostCallbacks"},
                 {.call = "MIDIEvent", .args = {0x90, 60, 100, 5}},
                 {.call = "StartNote", .args = {60.7, 100, 3}, .value = 60},
                 {.call = "StopNote", .args = {60, 10}},
                 {.call = "Render",
                  .args = {64, 0},
                  .recorded = {"Pull 0 64", "Pull 1 64", "BeatAndTempo", "MusicalTime", "TransportState"}},
                 {.call = "FailPull", .args = {1}},
                 // A failing side chain falls back to the main input; a failing main input fails.
                 {.call = "Render",
                  .args = {64, 64},
                  .recorded = {"Pull 0 64", "Pull 1 64", "BeatAndTempo", "MusicalTime", "TransportState"}},
                 {.call = "FailPull", .args = {0}},
                 {.call = "Render", .args = {64, 128}, .answer = -10863, .recorded = {"Pull 0 64"}},
             }));
}

TEST_P(YAudioPluginAUAdapterTest, SavesItsStateAndRestoresItIntoAnotherUnitUnlessItCannotBeRead)
{
    // Two units on one host: the state has to travel through the saved data alone, as the units
    // have no adapter in common.
    auto first = Open();
    auto second = Open();
    YAUHostScript saving(host, *first);
    RunHostScript({{.call = "SaveState", .recorded = {"GetComponentInfo"}, .textOut = "Default"}},
                  saving.Calls(), recorder);
    YAUHostScript restoring(host, *second);
    restoring.SetSavedState(saving.SavedState());
    // The two unreadable states are refused with InvalidPropertyValue after the component info has
    // been asked for. The SaveState steps before and after them show what name the unit carries at
    // that point.
    RunHostScript(
        {
            {.call = "RestoreState", .recorded = {"GetComponentInfo"}},
            {.call = "SaveState", .recorded = {"GetComponentInfo"}, .textOut = "Default"},
            {.call = "RestoreState",
             .args = {3},
             .text = "not a state",
             .answer = kAudioUnitErr_InvalidPropertyValue,
             .recorded = {"GetComponentInfo"}},
            {.call = "RestoreState",
             .args = {2},
             .answer = kAudioUnitErr_InvalidPropertyValue,
             .recorded = {"GetComponentInfo"}},
            {.call = "RestoreState", .args = {1}, .recorded = {"GetComponentInfo"}},
            {.call = "SaveState", .recorded = {"GetComponentInfo"}, .textOut = ""},
        },
        restoring.Calls(), recorder);
    // Compares the contents of the state, not its name: after the restores above, the second unit
    // still saves the very bytes the first one did.
    EXPECT_EQ(YAUStateBytes(restoring.SavedState()), YAUStateBytes(saving.SavedState()));
    // The host now fails the question for its component info. Saving and restoring both depend on
    // that answer and pass the host's -3000 on unchanged.
    host.componentInfoResult = -3000;
    RunHostScript({{.call = "SaveState", .answer = -3000, .recorded = {"GetComponentInfo"}},
                   {.call = "RestoreState", .answer = -3000, .recorded = {"GetComponentInfo"}}},
                  restoring.Calls(), recorder);
}

TEST_P(YAudioPluginAUAdapterTest, RendersWithoutAllocating)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    // Transport is switched on, with playback running and a cycle from beat 0 to 8, so that the
    // measured slices go through the callbacks too.
    host.beatAndTempo.present = true;
    host.transportState = {true, noErr, true, false, 0.0, true, 0.0, 8.0};
    auto unit = Open();
    YAUHostScript script(host, *unit);
    // The first slice renders before the probe exists, so that what is set up once on a first
    // render is not counted.
    RunHostScript(
        Join(kStart, {{.call = "HostCallbacks"}, {.call = "Render", .args = {256, 0}, .anyCalls = true}}),
        script.Calls(), recorder);
    // The buffers are made ahead of the probe and used again for each block, as their own
    // allocation would be counted. The recorder is switched off for the same reason: its entries
    // are strings in a growing list.
    YAUHostBuffers output(2, 256);
    recorder.enabled = false;
    YAllocationProbe probe(YAllocationScope::ThisThread);
    // Starts at 1 because the script rendered block 0, so the sample times run from 256 to 1792
    // without a repeat. The value changes with each block, from 0.125 to 0.875, and the offsets
    // 17, 3 and 200 lie inside the 256 frames, so each block has a timed change and MIDI to
    // handle.
    for (int block = 1; block < 8; ++block)
    {
        unit->SetParameter(0, kAudioUnitScope_Global, 0, float(block) / 8.0f, 17);
        unit->MIDIEvent(0x90, 60, 100, 3);
        unit->StopNote(0, 60, 200);
        AudioUnitRenderActionFlags flags = 0;
        const AudioTimeStamp stamp = YAUTimeStamp(256.0 * block);
        ASSERT_EQ(unit->Render(&flags, &stamp, 0, 256, &output.List()), noErr);
    }
    EXPECT_EQ(probe.Count(), 0);
}

// Bool() supplies false and true, so every TEST_P above runs twice, once for each entry of the
// library.
INSTANTIATE_TEST_SUITE_P(BothEntries, YAudioPluginAUAdapterTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Factory" : "ComponentManager"; });

namespace
{
// One unit of the adapter around the recording test plug-in, initialised with both inputs fed.
class YAudioPluginAUAdapterWithTestPluginTest : public ::testing::Test
{
protected:
    // The settings of the next test plug-in outlive a single test. They are set back to their
    // defaults here so that sendsMIDI or a generator chosen by one test does not reach the next. A
    // test changes them before it makes its unit.
    YAudioPluginAUAdapterWithTestPluginTest() { YNextTestPlugin() = {}; }
    // Sets the largest slice ahead of kStart, whose last step initialises. The default of 4096
    // matches the slices of Render() below. The script is kept as a member so that later Run()
    // calls go on with the same one.
    void Open(uint32_t maximumFrames = 4096)
    {
        unit = std::make_unique<YAUHostUnit>(host, &YTestAUEntry);
        ASSERT_TRUE(unit->Opened());
        script = std::make_unique<YAUHostScript>(host, *unit);
        Run(Join({{.call = "SetMaxFrames", .args = {double(maximumFrames)}}}, kStart));
    }
    void Run(const Steps& steps) { RunHostScript(steps, script->Calls(), recorder); }
    YAudioPluginAUAdapter& Adapter() { return *static_cast<YTestAUAdapter*>(unit->Storage()); }
    YRecordingEffectPlugin& Plugin() { return Recorder(*unit); }
    // Renders `frames` in slices of 4096 from sample time `time`; answers the calls recorded meanwhile.
    std::vector<std::string> Render(uint32_t frames, double& time)
    {
        // Throws away what was recorded before, so the answer holds just the calls made during
        // these slices.
        recorder.Take();
        for (uint32_t done = 0; done < frames;)
        {
            // The last slice takes what is left: 22050 frames become five slices of 4096 and one
            // of 1570.
            const uint32_t slice = std::min<uint32_t>(4096, frames - done);
            YAUHostBuffers output(2, slice);
            AudioUnitRenderActionFlags flags = 0;
            const AudioTimeStamp stamp = YAUTimeStamp(time);
            EXPECT_EQ(unit->Render(&flags, &stamp, 0, slice, &output.List()), noErr);
            // The caller's time moves along with the slices, so that consecutive calls continue
            // the timeline and no slice is taken for one already rendered.
            time += slice;
            done += slice;
        }
        std::vector<std::string> calls;
        // Leaves out the input pulls, which come with every slice and would hide the notifications
        // the tests look for.
        for (const std::string& call : recorder.Take())
        {
            if (call.rfind("Pull", 0) != 0)
                calls.push_back(call);
        }
        return calls;
    }

    // The order matters for teardown too: script, unit, host and recorder are destroyed in that
    // sequence, each before what it refers to.
    YCallRecorder recorder;
    YAUHost host{recorder};
    std::unique_ptr<YAUHostUnit> unit;
    std::unique_ptr<YAUHostScript> script;
};
} // namespace

// The time limit is counted from the last change, not from the first. The 22050 frames before the
// second send do not add to it: 22050 + 40960 = 63010 frames pass without an end, which comes in
// the slice that takes the count since the second send from 40960 to 45056.
TEST_F(YAudioPluginAUAdapterWithTestPluginTest, OpensAGestureOncePerChangeRunAndEndsItOneSecondAfterTheLast)
{
    Open();
    double time = 0.0;
    const float before = float(Plugin().GetParameter(1));
    // A host whose listeners set the value they are told of at once: its echo is dropped.
    host.onNotify = [&](const AudioUnitEvent& event)
    {
        if (event.mEventType == kAudioUnitEvent_ParameterValueChange)
            unit->SetParameter(event.mParameter.mParameterID, kAudioUnitScope_Global, 0, 0.9f, 0);
    };
    // The value 0.2 goes to the host and not into the plug-in. Since the listener's 0.9 is dropped
    // as well, the parameter must still read as before.
    Adapter().SendAutomation(1, 0.2);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Notify Begin 1 0 0", "Notify Value 1 0 0"}));
    EXPECT_FLOAT_EQ(float(Plugin().GetParameter(1)), before);
    // The echo is taken out before any slice is rendered, as a later SetParameter outside a
    // notification would count as a real change by the host.
    host.onNotify = nullptr;
    EXPECT_TRUE(Render(22050, time).empty());
    Adapter().SendAutomation(1, 0.3);
    // An index equal to the parameter count is one past the last and is ignored, so the
    // expectation below holds a single call. There is no second Begin either, the gesture of
    // parameter 1 still being open.
    Adapter().SendAutomation(Adapter().GetPlugin()->GetParameterCount(), 0.3);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Notify Value 1 0 0"});
    EXPECT_TRUE(Render(40960, time).empty());
    EXPECT_EQ(Render(4096, time), std::vector<std::string>{"Notify End 1 0 0"});
}

TEST_F(YAudioPluginAUAdapterWithTestPluginTest, HoldsAUsersGestureUntilItEndsWhateverRendersMeanwhile)
{
    Open();
    double time = 0.0;
    // Beginning twice opens one gesture and ending twice closes it once, so the host sees a
    // matched pair.
    Adapter().BeginEdit(1);
    Adapter().BeginEdit(1);
    Adapter().SendAutomation(1, 0.2);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Notify Begin 1 0 0", "Notify Value 1 0 0"}));
    // More than twice the 45056 frames that were enough to end a timed gesture in the test above:
    // a gesture begun by the user has no time limit.
    EXPECT_TRUE(Render(96000, time).empty());
    Adapter().EndEdit(1);
    Adapter().EndEdit(1);
    Adapter().BeginEdit(Adapter().GetPlugin()->GetParameterCount());
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Notify End 1 0 0"});
    // The editor's way, through the plug-in object and the facade: a gesture of its own.
    Adapter().GetPlugin()->GetPlugin().SetParameter(1, true, 0.7);
    // Here the send finds no open gesture and, unlike a send made directly on the adapter, closes
    // its own at once instead of leaving it to the timer.
    Adapter().GetPlugin()->GetPlugin().SendAutomation(1, 0.7);
    EXPECT_EQ(recorder.Take(),
              (std::vector<std::string>{"Notify Begin 1 0 0", "Notify Value 1 0 0", "Notify End 1 0 0"}));
}

// Opens two timed gestures, on 0 and 2, and drops their calls. The full announcement then sends
// one value per parameter without any Begin, and the two open gestures end after the last value,
// in order of index.
TEST_F(YAudioPluginAUAdapterWithTestPluginTest, AnnouncesEveryParameterAndEndsEveryGestureWhenAllIsSent)
{
    Open();
    Adapter().SendAutomation(0, 0.1);
    Adapter().SendAutomation(2, 0.1);
    recorder.Take();
    Adapter().SendAllAutomation();
    std::vector<std::string> expected;
    for (int32_t index = 0; index < Adapter().GetPlugin()->GetParameterCount(); ++index)
        expected.push_back("Notify Value " + std::to_string(index) + " 0 0");
    expected.push_back("Notify End 0 0 0");
    expected.push_back("Notify End 2 0 0");
    EXPECT_EQ(recorder.Take(), expected);
    EXPECT_FALSE(Adapter().GetPlugin()->IsAutomationHeld());
}

TEST_F(YAudioPluginAUAdapterWithTestPluginTest, HandsQueuedMIDIToThePluginInOffsetOrderOnceNotBypassed)
{
    Open();
    double time = 0.0;
    // The messages are queued out of order, at offsets 5, 3 and 40, and bypass is switched on
    // while they wait.
    Run({
        {.call = "MIDIEvent", .args = {0x90, 60, 100, 5}},
        {.call = "StartNote", .args = {61.2, 90, 3}, .value = 61},
        {.call = "StopNote", .args = {61, 40}},
        {.call = "SetProperty32", .args = {kAudioUnitProperty_BypassEffect, 0, 0, 1}},
    });
    // A bypassed slice neither hands the queue to the plug-in nor empties it. The messages also
    // survive the reset that comes with a bypass change, and arrive in the first slice after
    // bypass is off.
    Render(64, time);
    EXPECT_TRUE(Plugin().Messages().empty());
    Run({{.call = "SetProperty32", .args = {kAudioUnitProperty_BypassEffect, 0, 0, 0}}});
    Render(64, time);
    // In the order of their offsets: 3, 5, 40.
    std::string received;
    for (const YRecordingEffectPlugin::Message& message : Plugin().Messages())
        received += message.kind + std::to_string(message.number) + " ";
    EXPECT_EQ(received, "n61 n60 f61 ");
}

TEST_F(YAudioPluginAUAdapterWithTestPluginTest, SendsThePluginsMIDIAsOnePacketListPerSliceToAHostThatAsked)
{
    // Has to be set before Open(), which makes the plug-in. Without it the MIDI output property
    // would not exist, as the product's refusal in the first test shows.
    YNextTestPlugin().sendsMIDI = true;
    Open();
    double time = 0.0;
    const uint8_t on[4] = {0x90, 60, 100, 3};
    const uint8_t off[4] = {0x80, 60, 0, 3};
    // The host has not asked for MIDI yet, so this event is lost with its slice: the list expected
    // later has two packets and not three.
    Adapter().GenerateMIDIEvent(17, on);
    Render(64, time);
    Run({
        {.call = "GetPropertyInfo", .args = {kAudioUnitProperty_MIDIOutputCallbackInfo, 0, 0}, .value = 8},
        {.call = "MIDIOutput"},
    });
    Adapter().GenerateMIDIEvent(17, on);
    Adapter().GenerateMIDIEvent(30, off);
    // One list with two packets, each at its offset and with all four bytes in hexadecimal: 60 is
    // 3c and 100 is 64.
    EXPECT_EQ(Render(64, time),
              (std::vector<std::string>{"MIDIOut 0 2", "Packet 17 90 3c 64 03", "Packet 30 80 3c 00 03"}));
    // Events leave once. A slice without new ones makes no call to the host at all.
    EXPECT_TRUE(Render(64, time).empty());
}

// The identifier is compared without regard to case. A known one becomes a readable name followed
// by the version, here 9, and an unknown one is passed on as it is.
TEST_F(YAudioPluginAUAdapterWithTestPluginTest, NamesTheHostAndHandsTheLargestSliceToThePlugin)
{
    Open(512);
    EXPECT_EQ(Plugin().maximumBlockSize, 512);
    EXPECT_EQ(Plugin().hostFormat, YHostFormat::AU);
    Run({{.call = "HostIdentifier", .args = {9}, .text = "COM.APPLE.LOGIC.PRO"}});
    EXPECT_EQ(Plugin().hostName, YString("Logic 9"));
    Run({{.call = "HostIdentifier", .args = {0}, .text = "org.example.Host"}});
    EXPECT_EQ(Plugin().hostName, YString("org.example.Host"));
    // The host must listen to the property first. Property 12 is the latency, so the notification
    // tells it to read the latency again.
    Run({{.call = "Listen", .args = {kAudioUnitProperty_Latency}}});
    Adapter().ReportLatency();
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"PropertyChanged 12 0 0"});
}

TEST_F(YAudioPluginAUAdapterWithTestPluginTest, LeavesThePluginAsItWasWhenAStateFailsToLoadMidway)
{
    Open();
    // A value that occurs in neither of the states restored below, so that finding it again proves
    // the old state was kept.
    Plugin().stored = "kept";
    Run({
        {.call = "SaveState", .anyCalls = true, .textOut = "Default"},
        {.call = "RestoreState",
         .args = {3},
         .text = "<settings Stored=\"broken\" Fail=\"1\"/>",
         .answer = kAudioUnitErr_InvalidPropertyValue,
         .anyCalls = true},
    });
    // The failing state names a new Stored value along with the failure, yet nothing of it may
    // remain. The readable state that follows shows the same route does change the plug-in.
    EXPECT_EQ(Plugin().stored, YString("kept"));
    Run({{.call = "RestoreState", .args = {3}, .text = "<settings Stored=\"plain\"/>", .anyCalls = true}});
    EXPECT_EQ(Plugin().stored, YString("plain"));
}

TEST_F(YAudioPluginAUAdapterWithTestPluginTest, RefusesInPlaceProcessingWithoutInputs)
{
    YNextTestPlugin().dsp.generator = true;
    // Does not use Open(), which would feed two inputs this generator does not have. With no input
    // there is nothing to process in place, so that property is refused, and the render makes no
    // pull.
    unit = std::make_unique<YAUHostUnit>(host, &YTestAUFactory);
    script = std::make_unique<YAUHostScript>(host, *unit);
    Run({
        {.call = "ElementCount", .args = {kAudioUnitScope_Input}, .value = 0},
        {.call = "SetProperty32",
         .args = {kAudioUnitProperty_InPlaceProcessing, 0, 0, 1},
         .answer = kAudioUnitErr_InvalidPropertyValue},
        {.call = "Initialize"},
        {.call = "Render", .args = {64, 0}},
    });
}

TEST_F(YAudioPluginAUAdapterWithTestPluginTest, GivesThePluginTheLargestChannelCountsOfItsElements)
{
    unit = std::make_unique<YAUHostUnit>(host, &YTestAUEntry);
    script = std::make_unique<YAUHostScript>(host, *unit);
    // The formats have to be set before kStart initialises, which is why Open() does not fit here.
    // Two mono inputs give 1 input channel, since the counts are not added up, and the stereo
    // output gives 2.
    Run(Join({{.call = "SetFormat", .args = {kAudioUnitScope_Input, 0, 1, 96000}},
              {.call = "SetFormat", .args = {kAudioUnitScope_Input, 1, 1, 96000}},
              {.call = "SetFormat", .args = {kAudioUnitScope_Output, 0, 2, 96000}}},
             kStart));
    EXPECT_EQ(Plugin().hostInputChannels, 1);
    EXPECT_EQ(Plugin().hostOutputChannels, 2);
    EXPECT_EQ(Plugin().GetHostSampleRate(), 96000.0);
}
