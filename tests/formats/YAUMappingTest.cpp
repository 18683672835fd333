// Tests of YAUMapping: configurations, element checks, seconds, host names, parameter information, the
// host transport, MIDI records and the saved-state dictionary.
#include "formats/au/YAUMapping.h"

#include "formats/YAUHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

using namespace YAUMapping;

// With inputs and outputs both counted from 1 and inputs never above outputs, n channels give
// n(n+1)/2 pairs: 3 for 2 channels and 36 for 8. The order counts too, since the pairs are
// compared by index: inputs ascending, then outputs.
TEST(YAUMappingTest, OffersEveryPairWithNoMoreInputsThanOutputs)
{
    const std::vector<AUChannelInfo> stereo = ChannelConfigurations(2);
    // Stops the test on a wrong size, because the loop below indexes three entries unchecked.
    ASSERT_EQ(stereo.size(), 3u);
    const int16_t expected[3][2] = {{1, 1}, {1, 2}, {2, 2}};
    for (size_t k = 0; k < 3; ++k)
    {
        EXPECT_EQ(stereo[k].inChannels, expected[k][0]);
        EXPECT_EQ(stereo[k].outChannels, expected[k][1]);
    }
    EXPECT_EQ(ChannelConfigurations(8).size(), 36u);
    EXPECT_TRUE(ChannelConfigurations(0).empty());
}

// Each side is judged by its widest element, so inputs {2, 1} count as 2 and fit an output of 2.
// Having no input element at all is accepted and gives a maximum of 0, whereas an output element
// of 0 channels is refused.
TEST(YAUMappingTest, AcceptsElementsOfOneToEightChannelsWithOutputsNotNarrowerThanTheirInputs)
{
    const struct
    {
        std::vector<uint32_t> inputs;
        std::vector<uint32_t> outputs;
        OSStatus result;
        // Both maxima are expected to be 0 whenever the result is an error, even where one side
        // alone would pass, as the input in {2} to {1}.
        int32_t maximumInputs;
        int32_t maximumOutputs;
    } cases[] = {
        {{2}, {2}, noErr, 2, 2},
        {{1}, {2}, noErr, 1, 2},
        {{2, 1}, {2}, noErr, 2, 2},
        {{}, {8}, noErr, 0, 8},
        {{9}, {9}, kAudioUnitErr_FormatNotSupported, 0, 0},
        {{2}, {1}, kAudioUnitErr_FormatNotSupported, 0, 0},
        {{2}, {0}, kAudioUnitErr_FormatNotSupported, 0, 0},
    };
    for (const auto& c : cases)
    {
        const ElementCheck check = CheckElementChannels(c.inputs, c.outputs);
        EXPECT_EQ(check.result, c.result);
        EXPECT_EQ(check.maximumInputs, c.maximumInputs);
        EXPECT_EQ(check.maximumOutputs, c.maximumOutputs);
    }
}

TEST(YAUMappingTest, ReportsLatencyAndTailInSecondsAndAnEndlessTailAsTenBillion)
{
    char text[16];
    // 512 / 44100 has no exact binary value, so it is compared as text rounded to five decimals;
    // 22050 / 44100 is exactly 0.5 and can be compared directly.
    std::snprintf(text, sizeof text, "%.5f", LatencySeconds(512, 44100.0));
    EXPECT_STREQ(text, "0.01161");
    EXPECT_EQ(TailSeconds(0xFFFFFFFFu, 44100.0), 10000000000.0);
    EXPECT_EQ(TailSeconds(22050, 44100.0), 0.5);
    // A rate of zero or not-a-number must not reach the division: the result is then the sample
    // count itself, as if the rate were 1.
    EXPECT_EQ(LatencySeconds(3, 0.0), 3.0);
    EXPECT_EQ(LatencySeconds(3, std::numeric_limits<double>::quiet_NaN()), 3.0);
}

// Identifiers match regardless of case, and an unknown one comes back unchanged as the name. A
// major revision of 0 adds nothing, while 9 adds a space and the digit.
TEST(YAUMappingTest, NamesKnownHostsShortAndAppendsTheirMajorRevision)
{
    const struct
    {
        const char* identifier;
        int major;
        const char* name;
    } cases[] = {
        {"COM.APPLE.LOGIC.PRO", 9, "Logic 9"},
        {"com.apple.audio.aulab", 0, "AULab"},
        {"com.motu.digitalperformer", 0, "Digital Performer"},
        {"com.presonus.auhost", 3, "Studio One 3"},
        {"org.example.host", 0, "org.example.host"},
        {"", 2, " 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostName(YString(c.identifier), c.major), YString(c.name)) << c.identifier;
}

TEST(YAUMappingTest, PublishesParametersWithTheirIdentifierAndTheirOwnDefault)
{
    const struct
    {
        const char* identifier;
        int32_t type;
        // On/off parameters publish only 0 or 1, and 0.5 still counts as off. Other types keep
        // their fraction but are limited to the published range, so 2.0 becomes 1.0.
        double defaultValue;
        uint32_t unit;
        float published;
        const char* name;
    } cases[] = {
        {"Cutoff", 0, 0.25, kAudioUnitParameterUnit_CustomUnit, 0.25f, "Cutoff"},
        {"Bypass", kOnOffParameterType, 0.0, kAudioUnitParameterUnit_Boolean, 0.0f, "Bypass"},
        {"Sync", kOnOffParameterType, 1.0, kAudioUnitParameterUnit_Boolean, 1.0f, "Sync"},
        {"Undecided", kOnOffParameterType, 0.5, kAudioUnitParameterUnit_Boolean, 0.0f, "Undecided"},
        // 50 ASCII bytes, then a two-byte character that does not fit whole into 51.
        {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\xC3\xA9", 0, 2.0,
         kAudioUnitParameterUnit_CustomUnit, 1.0f, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
    };
    for (const auto& c : cases)
    {
        AudioUnitParameterInfo info{};
        FillParameterInfo(info, YString::FromUTF8(c.identifier), YString("Hz"), c.type, c.defaultValue);
        EXPECT_EQ(info.flags, 0xE8200010u);
        EXPECT_EQ(info.unit, c.unit) << c.identifier;
        EXPECT_EQ(info.defaultValue, c.published) << c.identifier;
        EXPECT_EQ(info.minValue, 0.0f);
        EXPECT_EQ(info.maxValue, 1.0f);
        // The fixed-size name may be shorter than the identifier: cutting at 51 bytes would leave
        // half of the two-byte character, so the name ends after 50. The CFString checked next
        // keeps the full text.
        EXPECT_STREQ(info.name, c.name);
        EXPECT_STREQ(CFStringGetCStringPtr(info.cfNameString, kCFStringEncodingUTF8), c.identifier);
        EXPECT_STREQ(CFStringGetCStringPtr(info.unitName, kCFStringEncodingUTF8), "Hz");
        // The caller owns both strings of the filled record, so each pass releases its own pair.
        CFRelease(info.cfNameString);
        CFRelease(info.unitName);
    }
}

// The expected bar start is the multiple of the bar length nearest to the position, not the last
// one passed. In 4/4 a bar has 4 quarter notes: 7.9 / 4 = 1.975 gives bar 2, at 8, and 5.9 / 4 =
// 1.475 gives bar 1, at 4. In 6/8 a bar has 3, so 4.6 gives 6.
TEST(YAUMappingTest, ReadsTheHostTransportFromWhateverCallbacksAnswer)
{
    struct Case
    {
        const char* what;
        bool beat, musical, state;
        // One answer serves all three call-backs, so -1 makes them fail together and the defaults
        // must appear despite the values supplied.
        OSStatus answer;
        double position, tempo;
        float numerator;
        uint32_t denominator;
        bool playing, cycling;
        double cycleStart, cycleEnd;
        // Expected:
        double tempoOut, positionOut, barStart, samplePosition, loopStart, loopEnd;
        // The numerator loses its fraction (6.9 becomes 6). If either part then is 0, the whole
        // signature falls back to 4/4, so 3 over 0 does not keep its 3.
        int32_t numeratorOut, denominatorOut;
        bool playingOut;
    };
    // A tempo that is not a number is replaced by 120 while the position read with it is kept.
    // Without a transport state, by contrast, the position is dropped as well.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // clang-format off
    const Case cases[] = {
        {"no call-backs",      false, false, false, noErr, 0,   0,   0,    0, false, false, 0, 0,  120, 0,   0, -1,  -1, -1, 4, 4, false},
        {"7.9 in 4/4",         true,  true,  true,  noErr, 7.9, 90,  4,    4, true,  false, 0, 0,  90,  7.9, 8, 512, -1, -1, 4, 4, true},
        {"5.9 in 4/4",         true,  true,  true,  noErr, 5.9, 90,  4,    4, true,  false, 0, 0,  90,  5.9, 4, 512, -1, -1, 4, 4, true},
        {"6/8",                true,  true,  true,  noErr, 4.6, 90,  6.9f, 8, true,  false, 0, 0,  90,  4.6, 6, 512, -1, -1, 6, 8, true},
        {"numerator 0",        true,  true,  true,  noErr, 7.9, 90,  0.5f, 4, true,  false, 0, 0,  90,  7.9, 8, 512, -1, -1, 4, 4, true},
        {"denominator 0",      true,  true,  true,  noErr, 7.9, 90,  3,    0, true,  false, 0, 0,  90,  7.9, 8, 512, -1, -1, 4, 4, true},
        {"a loop",             true,  true,  true,  noErr, 1,   90,  4,    4, true,  true,  8, 16, 90,  1,   0, 512, 8,  16, 4, 4, true},
        {"an empty cycle",     true,  true,  true,  noErr, 1,   90,  4,    4, true,  true,  8, 8,  90,  1,   0, 512, -1, -1, 4, 4, true},
        {"failing call-backs", true,  true,  true,  -1,    7.9, 90,  3,    4, true,  true,  8, 16, 120, 0,   0, -1,  -1, -1, 4, 4, false},
        {"no transport state", true,  false, false, noErr, 7.9, 0,   0,    0, false, false, 0, 0,  120, 0,   0, -1,  -1, -1, 4, 4, false},
        {"tempo not a number", true,  false, true,  noErr, 2,   nan, 0,    0, false, false, 0, 0,  120, 2,   4, 512, -1, -1, 4, 4, false},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        YCallRecorder recorder;
        YAUHost host(recorder);
        host.beatAndTempo = {c.beat, c.answer, c.position, c.tempo};
        host.musicalTime = {c.musical, c.answer, c.numerator, c.denominator};
        host.transportState = {c.state, c.answer,  c.playing,    false,
                               512.0,   c.cycling, c.cycleStart, c.cycleEnd};
        // Starts afresh for each case, since ReadTransport also writes to it.
        double previous = 0.0;
        const Transport read = ReadTransport(host.Callbacks(), previous);
        const YHostTransport& t = read.transport;
        EXPECT_EQ(t.tempo, c.tempoOut) << c.what;
        EXPECT_EQ(t.position, c.positionOut) << c.what;
        EXPECT_EQ(t.barStartPosition, c.barStart) << c.what;
        EXPECT_EQ(t.samplePosition, c.samplePosition) << c.what;
        EXPECT_EQ(read.loopStart, c.loopStart) << c.what;
        EXPECT_EQ(read.loopEnd, c.loopEnd) << c.what;
        EXPECT_EQ(t.timeSignatureNumerator, c.numeratorOut) << c.what;
        EXPECT_EQ(t.timeSignatureDenominator, c.denominatorOut) << c.what;
        EXPECT_EQ(t.playing, c.playingOut) << c.what;
        // Both flags are expected even when no call-back exists or all fail, so they don't show
        // that the host answered.
        EXPECT_TRUE(t.hostInfoValid && t.hostTimeValid) << c.what;
    }
}

// The limit is exclusive: 1 to 3 is exactly 2 and no jump, 3 to 5.5 is 2.5 and is one. A stopped
// read leaves the remembered position alone, so after 20 the step to 7 is measured from 5.5 and
// passes as 1.5.
TEST(YAUMappingTest, FlagsAJumpOfMoreThanTwoQuarterNotesWhilePlaying)
{
    YCallRecorder recorder;
    YAUHost host(recorder);
    host.beatAndTempo.present = true;
    // Needed along with the beat call-back, because positions are ignored without a transport
    // state.
    host.transportState.present = true;
    const struct
    {
        double position;
        bool playing;
        bool jumped;
        double previousAfter;
    } steps[] = {{1.0, true, false, 1.0},
                 {3.0, true, false, 3.0},
                 {5.5, true, true, 5.5},
                 {20.0, false, false, 5.5},
                 {7.0, true, false, 7.0}};
    // Declared outside the loop because each step is judged against the position the earlier steps
    // left here.
    double previous = 0.0;
    for (const auto& step : steps)
    {
        host.beatAndTempo.beat = step.position;
        host.transportState.playing = step.playing;
        EXPECT_EQ(ReadTransport(host.Callbacks(), previous).transport.positionJumped, step.jumped)
            << step.position;
        EXPECT_EQ(previous, step.previousAfter);
    }
}

TEST(YAUMappingTest, TurnsNotesIntoMessagesOnTheFirstChannel)
{
    NoteInstanceID instance = 0;
    // The pitch is cut to a whole note, 60.7 to 60, and that number doubles as the instance.
    // StopNoteNote can therefore rebuild the note from the instance alone.
    const Note on = StartNoteNote({2, 60.7f, 100.0f}, 12, instance);
    EXPECT_EQ(instance, 60u);
    EXPECT_EQ((std::vector<int>{on.offset, on.status, on.data1, on.data2, on.zero}),
              (std::vector<int>{12, 0x90, 60, 100, 0}));
    const Note off = StopNoteNote(instance, 30);
    EXPECT_EQ((std::vector<int>{off.offset, off.status, off.data1, off.data2}),
              (std::vector<int>{30, 0x80, 60, 0}));
    // Values no integer can hold become 0 rather than the nearest limit, as converting them
    // directly would be undefined.
    const Note broken = StartNoteNote({2, std::numeric_limits<float>::infinity(), 1e12f}, 0, instance);
    EXPECT_EQ(instance, 0u);
    EXPECT_EQ(broken.data2, 0);
    // The status passes through with its channel, while data bytes lose their excess high bits:
    // 0x107 becomes 0x07.
    const Note event = MIDIEventNote(0xB3, 0x107, 64, 5);
    EXPECT_EQ((std::vector<int>{event.status, event.data1, event.data2}), (std::vector<int>{0xB3, 0x07, 64}));
}

TEST(YAUMappingTest, SavesAndReadsTheStateDictionary)
{
    const std::vector<uint8_t> bytes = {0x78, 0xDA, 1, 2, 3};
    YCallRecorder recorder;
    YAUHost host(recorder);
    CFMutableDictionaryRef state = MakeStateDictionary(0x00080A00, host.description, YString("Warm"), bytes);
    const SavedState read = ReadStateDictionary(state);
    EXPECT_TRUE(read.hasName);
    EXPECT_EQ(read.name, YString("Warm"));
    // Must hold before the comparison below, which reads bytes.size() bytes through read.data.
    ASSERT_EQ(read.size, bytes.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), read.data));
    CFStringRef key = CFStringCreateWithCString(kCFAllocatorDefault, "subtype", kCFStringEncodingUTF8);
    int32_t subtype = 0;
    // Core Foundation numbers have no unsigned type, so the four-character code is read as signed
    // and cast back for comparison.
    CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(state, key)), kCFNumberSInt32Type,
                     &subtype);
    EXPECT_EQ(uint32_t(subtype), host.description.componentSubType);
    // A name that is not a string is no name; data that is not data is no data.
    CFStringRef nameKey = CFStringCreateWithCString(kCFAllocatorDefault, "name", kCFStringEncodingUTF8);
    CFStringRef dataKey = CFStringCreateWithCString(kCFAllocatorDefault, "data", kCFStringEncodingUTF8);
    // The subtype number already in the dictionary serves as the value of the wrong type for both
    // keys.
    CFDictionarySetValue(state, nameKey, CFDictionaryGetValue(state, key));
    CFDictionarySetValue(state, dataKey, CFDictionaryGetValue(state, key));
    const SavedState odd = ReadStateDictionary(state);
    EXPECT_FALSE(odd.hasName);
    EXPECT_EQ(odd.data, nullptr);
    // The state itself may be of another type: a plain string must be turned down before any key
    // is looked up.
    EXPECT_FALSE(ReadStateDictionary(key).hasName);
    // Releases only what the test created; values obtained from CFDictionaryGetValue are borrowed.
    // It comes last because the reads above still use the dictionary.
    for (CFTypeRef object : {CFTypeRef(state), CFTypeRef(key), CFTypeRef(nameKey), CFTypeRef(dataKey)})
        CFRelease(object);
}
