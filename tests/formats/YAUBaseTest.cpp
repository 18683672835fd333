// Tests of the Audio Unit kit's AUBase: both entry paths, result codes, its own properties, formats,
// rendering and pulling inputs, on a small unit of the test's own.
#include "formats/YAUHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// Two inputs, one output; renders output = input 0 + input 1 and throws from GetParameter on request.
class YAUTestUnit : public MusicDeviceBase
{
public:
    // The two inputs and one output are what the ElementCount checks read back, and Render's loop
    // over two buses relies on the same count.
    explicit YAUTestUnit(ComponentInstance instance)
        : MusicDeviceBase(instance, 2, 1)
    {
    }
    OSStatus Version() override { return 0x00010203; }
    // This ties the format's writable flag to the initialised state: GetPropertyInfo reports
    // writable before Initialize and read-only after it, and a Set after it is refused with
    // kAudioUnitErr_PropertyNotWritable.
    bool StreamFormatWritable(AudioUnitScope, AudioUnitElement) override { return !IsInitialized(); }
    OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope, AudioUnitElement, float& value) override
    {
        // IDs 1 to 4 pick one kind of exception apiece: the kit's own one carrying a result code,
        // an allocation failure, a bare integer and another standard exception. Any other ID
        // answers 0.5, so ordinary parameter reads still work.
        switch (id)
        {
        case 1:
            throw CAXException(kAudioUnitErr_InvalidElement);
        case 2:
            throw std::bad_alloc();
        case 3:
            throw 7;
        case 4:
            throw std::runtime_error("other");
        default:
            value = 0.5f;
            return noErr;
        }
    }
    // Pulls both inputs before it touches the output, and hands back the first failing pull's code
    // unchanged. When bus 1 fails, bus 0 has therefore been pulled already, which the failing
    // script below expects in its record.
    OSStatus Render(AudioUnitRenderActionFlags& flags, const AudioTimeStamp& stamp, uint32_t frames) override
    {
        // Counted ahead of the pulls, so a render that fails on an input counts as well. A test
        // reads this to tell a real render from a repeated answer for the same time stamp.
        ++renders;
        for (uint32_t bus = 0; bus < 2; ++bus)
        {
            const OSStatus result = GetInput(bus)->PullInput(flags, stamp, bus, frames);
            if (result != noErr)
                return result;
        }
        AudioBufferList& out = GetOutput(0)->PrepareBuffer(frames);
        for (uint32_t c = 0; c < out.mNumberBuffers; ++c)
        {
            // There is one buffer per channel, so c is the channel in the output and in both
            // inputs. An output of fewer channels than the inputs works: the script test renders
            // one channel and reads just channel 0 of both.
            for (uint32_t n = 0; n < frames; ++n)
                static_cast<float*>(out.mBuffers[c].mData)[n] =
                    GetInput(0)->GetChannelData(c)[n] + GetInput(1)->GetChannelData(c)[n];
        }
        return noErr;
    }
    int renders = 0;
};

// The Component Manager path: one routine gets every call and picks the action by the selector
// inside params.
ComponentResult TestEntry(ComponentParameters* params, void* storage)
{
    return AUComponentEntryPoint<YAUTestUnit>::Dispatch(params, storage);
}

// The factory path: it returns an interface through which the host opens the unit and looks up one
// function per selector. Both paths lead to the same YAUTestUnit.
AudioComponentPlugInInterface* TestFactory(const AudioComponentDescription* description)
{
    return AUFactoryT<YAUTestUnit>::Factory(description);
}

// The parameter picks the entry path, true for the factory and false for the Component Manager, so
// each TEST_P body runs twice and must hold for both.
class YAUBaseTest : public ::testing::TestWithParam<bool>
{
protected:
    // The type of the function pointer selects the YAUHostUnit constructor. That constructor opens
    // the unit at once, so a test has to look at Opened or at a call's result to learn whether it
    // worked.
    std::unique_ptr<YAUHostUnit> Open()
    {
        return GetParam() ? std::make_unique<YAUHostUnit>(host, &TestFactory)
                          : std::make_unique<YAUHostUnit>(host, &TestEntry);
    }
    // Reaches past the host interface to the C++ object, for checks no property offers. The cast
    // starts from void* and adjusts nothing, so the storage must hold the address of the
    // YAUTestUnit itself; call this while the unit is open.
    YAUTestUnit& Object(YAUHostUnit& unit) { return *static_cast<YAUTestUnit*>(unit.Storage()); }
    // Gives both buses the same callback, which tells them apart by its bus argument. A failing
    // ASSERT here leaves this helper but not the test that called it.
    void FeedInputs(YAUHostUnit& unit)
    {
        const AURenderCallbackStruct feed = host.InputCallback();
        ASSERT_EQ(unit.Set(kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, feed), noErr);
        ASSERT_EQ(unit.Set(kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 1, feed), noErr);
    }

    // Declared before the host, which is built with a reference to it. Members are destroyed in
    // reverse order, so the recorder also outlives the host.
    YCallRecorder recorder;
    YAUHost host{recorder};
};
} // namespace

TEST_P(YAUBaseTest, OpensCreatesItsElementsAndAnswersItsVersion)
{
    auto unit = Open();
    ASSERT_TRUE(unit->Opened());
    EXPECT_EQ(unit->Version(), 0x00010203);
    uint32_t inputs = 0;
    uint32_t outputs = 0;
    EXPECT_EQ(unit->Get(kAudioUnitProperty_ElementCount, kAudioUnitScope_Input, 0, inputs), noErr);
    EXPECT_EQ(unit->Get(kAudioUnitProperty_ElementCount, kAudioUnitScope_Output, 0, outputs), noErr);
    EXPECT_EQ(inputs, 2u);
    EXPECT_EQ(outputs, 1u);
    EXPECT_EQ(unit->Close(), noErr);
}

TEST_P(YAUBaseTest, TurnsWhatAUnitThrowsIntoResultCodes)
{
    const struct
    {
        // Parameter 0 throws nothing and proves the plain path. For the others the thrown code or
        // integer is expected to come back as it is, while the allocation failure and the
        // remaining exception get fixed codes.
        AudioUnitParameterID thrower;
        OSStatus result;
    } cases[] = {{0, noErr}, {1, kAudioUnitErr_InvalidElement}, {2, -108}, {3, 7}, {4, -1}};
    auto unit = Open();
    for (const auto& c : cases)
    {
        float value = 0.0f;
        EXPECT_EQ(unit->GetParameter(c.thrower, kAudioUnitScope_Global, 0, &value), c.result) << c.thrower;
    }
}

TEST_P(YAUBaseTest, AnswersItsOwnPropertiesAndLeavesTheRestToTheUnit)
{
    const struct
    {
        AudioUnitPropertyID id;
        AudioUnitScope scope;
        AudioUnitElement element;
        OSStatus result;
        // Sizes are those of a 64-bit build: 40 bytes for a stream format, 8 for a double or a
        // reference, 16 for a pair of pointers. Input element 2 is the first index past the two
        // inputs, so it must be refused.
        uint32_t size;
        bool writable;
    } cases[] = {
        {kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 1, noErr, 40, true},
        {kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 2, kAudioUnitErr_InvalidElement, 0, false},
        {kAudioUnitProperty_StreamFormat, kAudioUnitScope_Global, 0, kAudioUnitErr_InvalidScope, 0, false},
        {kAudioUnitProperty_ElementCount, kAudioUnitScope_Output, 0, noErr, 4, false},
        {kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, noErr, 4, true},
        {kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, noErr, 8, true},
        {kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0, noErr, 8, false},
        {kAudioUnitProperty_TailTime, kAudioUnitScope_Global, 0, kAudioUnitErr_InvalidProperty, 0, false},
        {kAudioUnitProperty_SupportedNumChannels, kAudioUnitScope_Global, 0, kAudioUnitErr_InvalidProperty, 0,
         false},
        {kAudioUnitProperty_AUHostIdentifier, kAudioUnitScope_Global, 0, noErr, 16, true},
        {kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0, noErr, 16, true},
        {kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, kAudioUnitErr_InvalidProperty, 0, false},
    };
    auto unit = Open();
    for (const auto& c : cases)
    {
        // Set afresh for each row, so that an answer cannot carry over to the next one. Refused
        // rows expect these same starting values.
        uint32_t size = 0;
        bool writable = false;
        EXPECT_EQ(unit->GetPropertyInfo(c.id, c.scope, c.element, &size, &writable), c.result) << c.id;
        EXPECT_EQ(size, c.size) << c.id;
        EXPECT_EQ(writable, c.writable) << c.id;
    }
}

TEST_P(YAUBaseTest, GivesAShortBufferTheFirstBytesOfAProperty)
{
    auto unit = Open();
    AudioStreamBasicDescription format{};
    // Eight bytes cover just mSampleRate, the first field of the format. The channel count behind
    // it must stay at the zero it was initialised with.
    uint32_t size = sizeof(double);
    EXPECT_EQ(unit->GetProperty(kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &format, &size),
              noErr);
    EXPECT_EQ(format.mSampleRate, 44100.0);
    EXPECT_EQ(format.mChannelsPerFrame, 0u);
    // Null data turns the call into a question about the size: it goes in as 0 and must come back
    // as the full 40 bytes.
    size = 0;
    EXPECT_EQ(unit->GetProperty(kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, nullptr, &size),
              noErr);
    EXPECT_EQ(size, sizeof format);
}

TEST_P(YAUBaseTest, ChangesFormatsAndTheLargestSliceOnlyWhileUninitialised)
{
    auto unit = Open();
    ASSERT_EQ(unit->AddPropertyListener(kAudioUnitProperty_StreamFormat), noErr);
    const AudioStreamBasicDescription nine = AUCanonicalFormat(48000.0, 9);
    EXPECT_EQ(unit->Set(kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, nine), noErr);
    // The numbers are property, scope and element: 8 is the stream format, 1 the input scope, 0
    // the first input. Take also empties the recorder, so later checks see new entries alone.
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"PropertyChanged 8 1 0"});
    // Differs from the format just accepted in its ID alone, so the refusal can have no other
    // cause.
    AudioStreamBasicDescription notPCM = nine;
    notPCM.mFormatID = 0x61616320; // 'aac '
    EXPECT_EQ(unit->Set(kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, notPCM),
              kAudioUnitErr_FormatNotSupported);
    const uint32_t slice = 64;
    EXPECT_EQ(unit->Set(kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, slice), noErr);
    // From here the same two Set calls that succeeded above must fail, with different codes: the
    // format is refused as not writable, the slice size because the unit is initialised.
    ASSERT_EQ(unit->Initialize(), noErr);
    EXPECT_EQ(unit->Set(kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, nine),
              kAudioUnitErr_PropertyNotWritable);
    EXPECT_EQ(unit->Set(kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, slice),
              kAudioUnitErr_Initialized);
    EXPECT_EQ(Object(*unit).GetMaxFramesPerSlice(), 64u);
}

TEST_P(YAUBaseTest, RendersEachTimeStampOnceIntoTheHostsOrItsOwnBuffers)
{
    auto unit = Open();
    FeedInputs(*unit);
    AudioUnitRenderActionFlags flags = 0;
    const AudioTimeStamp stamp = YAUTimeStamp(256.0);
    YAUHostBuffers own(2, 16);
    EXPECT_EQ(unit->Render(&flags, &stamp, 0, 16, &own.List()), kAudioUnitErr_Uninitialized);
    ASSERT_EQ(unit->Initialize(), noErr);
    // The buffers hold 16 frames, so the unit has to refuse 2000 before it writes anything.
    EXPECT_EQ(unit->Render(&flags, &stamp, 0, 2000, &own.List()), kAudioUnitErr_TooManyFramesToProcess);
    recorder.Take();
    ASSERT_EQ(unit->Render(&flags, &stamp, 0, 16, &own.List()), noErr);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Pull 0 16", "Pull 1 16"}));
    // Traced for channel 1, frame 3: bus 0 gives 0.25 + 0.125 + 0.003 = 0.378, bus 1 gives 0.628,
    // and the unit's sum is 1.006.
    EXPECT_FLOAT_EQ(own.Channel(1)[3], YAUHost::InputSample(0, 1, 3) + YAUHost::InputSample(1, 1, 3));
    // Built without memory, so its data pointers are null and the unit has to put its own buffers
    // there. The stamp is the one just rendered: the samples must match while the render count
    // stays at 1.
    YAUHostBuffers lent(2, 16, false);
    ASSERT_EQ(unit->Render(&flags, &stamp, 0, 16, &lent.List()), noErr);
    EXPECT_EQ(Object(*unit).renders, 1);
    ASSERT_NE(lent.Channel(0), nullptr);
    EXPECT_FLOAT_EQ(lent.Channel(0)[3], own.Channel(0)[3]);
    // One buffer against an output of two channels is an error, even for a time stamp that is
    // already rendered.
    YAUHostBuffers mono(1, 16);
    EXPECT_EQ(unit->Render(&flags, &stamp, 0, 16, &mono.List()), kAudio_ParamError);
}

TEST_P(YAUBaseTest, PullsInputsFromCallbacksAndUpstreamUnitsAndNothingElse)
{
    // Opened first and so destroyed last: the unit that will be connected to it goes away before
    // it does.
    auto upstream = Open();
    auto unit = Open();
    FeedInputs(*upstream);
    ASSERT_EQ(upstream->Initialize(), noErr);
    const AURenderCallbackStruct feed = host.InputCallback();
    ASSERT_EQ(unit->Set(kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, feed), noErr);
    ASSERT_EQ(unit->Initialize(), noErr);
    AudioUnitRenderActionFlags flags = 0;
    const AudioTimeStamp stamp = YAUTimeStamp(0.0);
    YAUHostBuffers out(2, 8);
    // Bus 0 has a callback but bus 1 has no source yet. The same stamp is rendered again below and
    // must pull anew, so a failed render may not be remembered as done.
    EXPECT_EQ(unit->Render(&flags, &stamp, 0, 8, &out.List()), kAudioUnitErr_NoConnection);
    const AudioUnitConnection connection{upstream->Unit(), 0, 1};
    ASSERT_EQ(unit->Set(kAudioUnitProperty_MakeConnection, kAudioUnitScope_Input, 1, connection), noErr);
    recorder.Take();
    ASSERT_EQ(unit->Render(&flags, &stamp, 0, 8, &out.List()), noErr);
    // The first entry is the unit's own bus 0; the next two come from the upstream unit, which
    // renders its two inputs when bus 1 is pulled.
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Pull 0 8", "Pull 0 8", "Pull 1 8"}));
    // For channel 0, frame 5 the upstream unit gives 0.3175 + 0.5675 = 0.885, and adding the
    // unit's own bus 0 makes 1.2025.
    const float upstreamSample = YAUHost::InputSample(0, 0, 5) + YAUHost::InputSample(1, 0, 5);
    EXPECT_FLOAT_EQ(out.Channel(0)[5], YAUHost::InputSample(0, 0, 5) + upstreamSample);
}

TEST_P(YAUBaseTest, FollowsAHostScriptThroughFormatsInitialisationAndRendering)
{
    auto unit = Open();
    YAUHostScript script(host, *unit);
    const std::vector<YHostStep> steps = {
        {.call = "Listen", .args = {kAudioUnitProperty_StreamFormat}},
        {.call = "SetFormat",
         .args = {kAudioUnitScope_Output, 0, 1, 48000},
         .recorded = {"PropertyChanged 8 2 0"}},
        {.call = "GetPropertyInfo",
         .args = {kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0},
         .value = 40,
         .textOut = "writable"},
        {.call = "Feed", .args = {0}},
        {.call = "Feed", .args = {1}},
        {.call = "Initialize"},
        {.call = "GetPropertyInfo",
         .args = {kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0},
         .value = 40,
         .textOut = "read-only"},
        {.call = "Render", .args = {32, 0}, .recorded = {"Pull 0 32", "Pull 1 32"}},
        {.call = "Render", .args = {32, 0}},
    };
    RunHostScript(steps, script.Calls(), recorder);
    // Output reads the buffer of the last Render step, which repeated stamp 0 without new pulls.
    // The expected value is 0.3215 + 0.5715 = 0.893.
    EXPECT_FLOAT_EQ(script.Output(0, 9), YAUHost::InputSample(0, 0, 9) + YAUHost::InputSample(1, 0, 9));
    // The stamp moves on to 32, since the finished render of stamp 0 would be answered without a
    // pull. The callback's error has to reach the host unchanged, and the unit must still answer
    // the two calls after it.
    const std::vector<YHostStep> failing = {
        {.call = "FailPull", .args = {1}},
        {.call = "Render", .args = {32, 32}, .answer = -10863, .recorded = {"Pull 0 32", "Pull 1 32"}},
        {.call = "ElementCount", .args = {kAudioUnitScope_Input}, .value = 2},
        {.call = "GetParameter", .args = {3}, .answer = 7},
    };
    RunHostScript(failing, script.Calls(), recorder);
}

INSTANTIATE_TEST_SUITE_P(BothEntryPaths, YAUBaseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Factory" : "ComponentManager"; });
