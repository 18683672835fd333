// Vst3Types: the VST 3 binary interface on Linux x86_64: basic types, result codes, identifiers, records
// and constants, written from the published layouts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Steinberg
{
using int8 = int8_t;
using uint8 = uint8_t;
using int16 = int16_t;
using uint16 = uint16_t;
using int32 = int32_t;
using uint32 = uint32_t;
using int64 = int64_t;
using uint64 = uint64_t;
using tresult = int32_t;
using TBool = uint8_t;
using char8 = char;
using char16 = char16_t;
using String128 = char16[128];
using FIDString = const char8*;
using TUID = char[16];

// Result codes (Linux: not COM values).
constexpr tresult kNoInterface = -1;
constexpr tresult kResultOk = 0;
// The same value as kResultOk, so success and yes are both 0. Compare results with a named code;
// used as a truth value, a tresult reads the wrong way round.
constexpr tresult kResultTrue = 0;
constexpr tresult kResultFalse = 1;
constexpr tresult kInvalidArgument = 2;
constexpr tresult kNotImplemented = 3;
constexpr tresult kInternalError = 4;
constexpr tresult kNotInitialized = 5;
constexpr tresult kOutOfMemory = 6;

// A 16-byte identifier: four 32-bit words, each most significant byte first.
struct Uid
{
    char bytes[16];

    constexpr static Uid FromWords(uint32 a, uint32 b, uint32 c, uint32 d)
    {
        // Value-initialized because a constexpr function could not leave the bytes unset before
        // C++20.
        Uid uid{};
        const uint32 words[4] = {a, b, c, d};
        // Shifts of 24, 16, 8 and 0 put the high byte first whatever the machine's byte order:
        // 0x22888DDB becomes 22 88 8D DB.
        for (int w = 0; w < 4; ++w)
            for (int k = 0; k < 4; ++k)
                uid.bytes[4 * w + k] = char((words[w] >> (24 - 8 * k)) & 0xFF);
        return uid;
    }
    // The 16 characters of a text, as they stand ("VornaxprYQndYQnd").
    constexpr static Uid FromText(const char (&text)[17])
    {
        Uid uid{};
        // The parameter has 17 characters, so a literal of any length but 16 does not compile. The
        // loop leaves out its closing zero.
        for (int k = 0; k < 16; ++k)
            uid.bytes[k] = text[k];
        return uid;
    }
    // Whether 16 bytes at `other` (null never matches) equal this identifier.
    bool Matches(const void* other) const { return other != nullptr && std::memcmp(bytes, other, 16) == 0; }
};

// Rectangle of a view in pixels.
struct ViewRect
{
    // Edges, not a size: the width is right - left and the height bottom - top.
    int32 left;
    int32 top;
    int32 right;
    int32 bottom;
};

// Factory records.
struct PFactoryInfo
{
    char8 vendor[64];
    char8 url[256];
    char8 email[128];
    int32 flags;
};

// 16 + 4 + 32 puts `name` at 52, and its 64 bytes end the record at 116. The field order is part
// of the binary interface.
struct PClassInfo
{
    TUID cid;
    int32 cardinality;
    char8 category[32];
    char8 name[64];
};

// Its first 116 bytes are laid out like PClassInfo; the added fields start there with classFlags.
struct PClassInfo2
{
    TUID cid;
    int32 cardinality;
    char8 category[32];
    char8 name[64];
    uint32 classFlags;
    char8 subCategories[128];
    char8 vendor[64];
    char8 version[64];
    char8 sdkVersion[64];
};

// Just name, vendor, version and sdkVersion are UTF-16; category and subCategories stay 8-bit.
// Capacities for the copy functions count units, so `name` is 64 and not its sizeof of 128.
struct PClassInfoW
{
    TUID cid;
    int32 cardinality;
    char8 category[32];
    char16 name[64];
    uint32 classFlags;
    char8 subCategories[128];
    char16 vendor[64];
    char16 version[64];
    char16 sdkVersion[64];
};

// The largest int32, meant for the `cardinality` of a class record.
constexpr int32 kManyInstances = 0x7FFFFFFF;
// Factory flags.
constexpr int32 kNoFlags = 0;
constexpr int32 kClassesDiscardable = 1;
constexpr int32 kLicenseCheck = 2;
constexpr int32 kComponentNonDiscardable = 8;
constexpr int32 kUnicode = 16;

// Platform type of the editor's parent on Linux, and the ones of other systems.
constexpr FIDString kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";
// Types arrive as C strings from another module, so compare the characters, not the pointers.
constexpr FIDString kPlatformTypeNSView = "NSView";
constexpr FIDString kPlatformTypeHWND = "HWND";

// Seek modes of a stream.
enum class SeekMode : int32
{
    // Measured from the start, the current position and the end of the stream, in that order.
    kIBSeekSet = 0,
    kIBSeekCur = 1,
    kIBSeekEnd = 2,
};

namespace Vst
{
using ParamID = uint32;
using ParamValue = double;
using SpeakerArrangement = uint64;
using Speaker = uint64;
using TSamples = int64;
using TQuarterNotes = double;
using UnitID = int32;
using ProgramListID = int32;
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using CtrlNumber = int16;
using SampleRate = double;
using Sample32 = float;
using Sample64 = double;
using String128 = Steinberg::String128;
using TChar = char16;

// Media types, bus directions, bus types and bus flags.
constexpr MediaType kAudio = 0;
constexpr MediaType kEvent = 1;
constexpr BusDirection kInput = 0;
constexpr BusDirection kOutput = 1;
constexpr BusType kMain = 0;
constexpr BusType kAux = 1;
// Bits for BusInfo::flags, unlike the bus types above, which are plain alternatives.
constexpr uint32 kDefaultActive = 1;
constexpr uint32 kIsControlVoltage = 2;

// Process modes and sample sizes.
constexpr int32 kRealtime = 0;
constexpr int32 kPrefetch = 1;
constexpr int32 kOffline = 2;
// The symbolic sample size selects the pointer to use in AudioBusBuffers: channelBuffers32 for 0,
// channelBuffers64 for 1.
constexpr int32 kSample32 = 0;
constexpr int32 kSample64 = 1;

// Parameter flags.
constexpr int32 kNoParameterFlags = 0;
// Bits to combine in ParameterInfo::flags: an automatable list is 1 | 8 = 9.
constexpr int32 kCanAutomate = 1;
constexpr int32 kIsReadOnly = 2;
constexpr int32 kIsWrapAround = 4;
constexpr int32 kIsList = 8;
constexpr int32 kIsHidden = 16;
constexpr int32 kIsProgramChange = 0x8000;
constexpr int32 kIsBypass = 0x10000;

// Restart flags.
constexpr int32 kReloadComponent = 1;
constexpr int32 kIoChanged = 2;
constexpr int32 kParamValuesChanged = 4;
constexpr int32 kLatencyChanged = 8;
constexpr int32 kParamTitlesChanged = 16;
constexpr int32 kMidiCCAssignmentChanged = 32;

// MIDI controller numbers beyond the control changes.
constexpr CtrlNumber kAfterTouch = 128;
constexpr CtrlNumber kPitchBend = 129;
// One past the last number, so it sizes a table indexed 0 to 129.
constexpr CtrlNumber kCountCtrlNumber = 130;

// Units and program lists.
constexpr UnitID kRootUnitId = 0;
// Marks the unit at the top of the tree. It differs from kRootUnitId, because 0 is a valid unit
// id.
constexpr UnitID kNoParentUnitId = -1;
constexpr ProgramListID kNoProgramListId = -1;

// The name of the editor view.
constexpr FIDString ViewType_kEditor = "editor";

// Speakers and arrangements.
constexpr Speaker kSpeakerL = 1ull << 0;
constexpr Speaker kSpeakerR = 1ull << 1;
constexpr Speaker kSpeakerC = 1ull << 2;
constexpr Speaker kSpeakerLfe = 1ull << 3;
constexpr Speaker kSpeakerLs = 1ull << 4;
constexpr Speaker kSpeakerRs = 1ull << 5;
constexpr Speaker kSpeakerCs = 1ull << 8;
constexpr Speaker kSpeakerSl = 1ull << 9;
constexpr Speaker kSpeakerSr = 1ull << 10;
// A bit of its own, so a mono arrangement is not the same as the left speaker alone.
constexpr Speaker kSpeakerM = 1ull << 19;
constexpr SpeakerArrangement kEmpty = 0;
constexpr SpeakerArrangement kMono = kSpeakerM;
constexpr SpeakerArrangement kStereo = kSpeakerL | kSpeakerR;
// Bits 0 to 5: L, R, C, Lfe, Ls and Rs, six channels.
constexpr SpeakerArrangement k51 = 0x3F;
// Bits 0, 1, 2, 4, 5, 8, 9 and 10: L, R, C, Ls, Rs, Cs, Sl and Sr. Bit 3 is clear, so eight
// channels without Lfe.
constexpr SpeakerArrangement k80Music = 0x737;

// Channels of an arrangement: its set bits.
inline int32 GetChannelCount(SpeakerArrangement arrangement)
{
    // kStereo is binary 11 and gives 2, k80Music gives 8, and kEmpty gives 0.
    return int32(__builtin_popcountll(arrangement));
}

struct BusInfo
{
    MediaType mediaType;
    BusDirection direction;
    int32 channelCount;
    String128 name;
    BusType busType;
    uint32 flags;
};

struct RoutingInfo
{
    MediaType mediaType;
    int32 busIndex;
    int32 channel;
};

// `id` identifies the parameter in calls and saved data and need not equal its index. The three
// texts take 256 bytes each, which puts stepCount at 4 + 3 * 256 = 772.
struct ParameterInfo
{
    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    // The number of steps, one less than the number of values: 0 is continuous, 1 a switch, and 3
    // gives the four normalized values 0, 1/3, 2/3 and 1.
    int32 stepCount;
    ParamValue defaultNormalizedValue;
    UnitID unitId;
    int32 flags;
};

struct UnitInfo
{
    UnitID id;
    UnitID parentUnitId;
    String128 name;
    ProgramListID programListId;
};

struct ProgramListInfo
{
    ProgramListID id;
    String128 name;
    int32 programCount;
};

// Three int32 end at 12, and padding moves the double to 16.
struct ProcessSetup
{
    int32 processMode;
    int32 symbolicSampleSize;
    int32 maxSamplesPerBlock;
    SampleRate sampleRate;
};

struct AudioBusBuffers
{
    int32 numChannels;
    // One bit per channel, bit 0 for channel 0. A set bit says that the channel is silent.
    uint64 silenceFlags;
    // Both members share one pointer and nothing in this record tells which applies; the agreed
    // sample size decides.
    union
    {
        Sample32** channelBuffers32;
        Sample64** channelBuffers64;
    };
};

struct Chord
{
    uint8 keyNote;
    uint8 rootNote;
    int16 chordMask;
};

struct FrameRate
{
    uint32 framesPerSecond;
    uint32 flags;
};

// Many fields count only when their bit in `state` is set: read tempo after testing kTempoValid.
// Padding follows `state` and samplesToNextClock, so the doubles stay on 8-byte boundaries and the
// size is 112.
struct ProcessContext
{
    uint32 state;
    double sampleRate;
    TSamples projectTimeSamples;
    int64 systemTime;
    TSamples continousTimeSamples;
    TQuarterNotes projectTimeMusic;
    TQuarterNotes barPositionMusic;
    TQuarterNotes cycleStartMusic;
    TQuarterNotes cycleEndMusic;
    double tempo;
    int32 timeSigNumerator;
    int32 timeSigDenominator;
    Chord chord;
    int32 smpteOffsetSubframes;
    FrameRate frameRate;
    int32 samplesToNextClock;
};

// Bits of ProcessContext::state.
constexpr uint32 kPlaying = 2;
// State bits mix transport facts with validity marks: playing with a valid tempo and time
// signature is 2 + 1024 + 8192 = 9218.
constexpr uint32 kCycleActive = 4;
constexpr uint32 kRecording = 8;
constexpr uint32 kSystemTimeValid = 256;
constexpr uint32 kProjectTimeMusicValid = 512;
constexpr uint32 kTempoValid = 1024;
constexpr uint32 kBarPositionValid = 2048;
constexpr uint32 kCycleValid = 4096;
constexpr uint32 kTimeSigValid = 8192;
constexpr uint32 kContTimeValid = 131072;

struct NoteOnEvent
{
    int16 channel;
    int16 pitch;
    float tuning;
    float velocity;
    int32 length;
    int32 noteId;
};

// The fields are not in the order of NoteOnEvent: bytes 4 to 7 hold the velocity here but the
// tuning there. Read the union member that matches Event::type.
struct NoteOffEvent
{
    int16 channel;
    int16 pitch;
    float velocity;
    int32 noteId;
    float tuning;
};

struct DataEvent
{
    uint32 size;
    uint32 type;
    // Just a pointer: copying the event does not copy the data, which has to stay alive until the
    // receiver has read it.
    const uint8* bytes;
};

struct LegacyMIDICCOutEvent
{
    // Unsigned, so kAfterTouch (128) and kPitchBend (129) fit; an int8 ends at 127.
    uint8 controlNumber;
    int8 channel;
    int8 value;
    int8 value2;
};

// Values of Event::type.
enum class EventType : uint16
{
    // Event::type is a plain uint16 and this enum is scoped, so a comparison needs a cast.
    kNoteOnEvent = 0,
    kNoteOffEvent = 1,
    kDataEvent = 2,
    kPolyPressureEvent = 3,
    kNoteExpressionValueEvent = 4,
    kNoteExpressionTextEvent = 5,
    kChordEvent = 6,
    kScaleEvent = 7,
    kLegacyMIDICCOutEvent = 65535,
};

// Bits of Event::flags.
constexpr uint16 kIsLive = 1;

// One event of an event list; 48 bytes.
struct Event
{
    int32 busIndex;
    int32 sampleOffset;
    TQuarterNotes ppqPosition;
    uint16 flags;
    uint16 type;
    // Starts at 24, because the pointer in DataEvent asks for 8-byte alignment and the fields
    // above end at 20. Test `type` before reading a member.
    union
    {
        NoteOnEvent noteOn;
        NoteOffEvent noteOff;
        DataEvent data;
        LegacyMIDICCOutEvent midiCCOut;
        // Raw view of the whole payload, also for event types that have no named member here.
        char record[24];
    };
};

// Data event types.
constexpr uint32 kMidiSysEx = 0;

// These checks stop the build when a field moves. The other side of the interface was compiled
// separately and would otherwise read the wrong bytes without notice.
static_assert(sizeof(BusInfo) == 276 && offsetof(BusInfo, busType) == 268);
static_assert(sizeof(ParameterInfo) == 792 && offsetof(ParameterInfo, stepCount) == 772 &&
              offsetof(ParameterInfo, defaultNormalizedValue) == 776 &&
              offsetof(ParameterInfo, flags) == 788);
static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, sampleRate) == 16);
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, channelBuffers32) == 16);
static_assert(sizeof(ProcessContext) == 112 && offsetof(ProcessContext, tempo) == 72 &&
              offsetof(ProcessContext, chord) == 88 && offsetof(ProcessContext, samplesToNextClock) == 104);
// A 24-byte head plus the 24-byte union gives 48, the stride of an Event array.
static_assert(sizeof(Event) == 48 && offsetof(Event, flags) == 16 && offsetof(Event, noteOn) == 24);
static_assert(sizeof(UnitInfo) == 268 && offsetof(UnitInfo, programListId) == 264);
static_assert(sizeof(ProgramListInfo) == 264);
static_assert(sizeof(RoutingInfo) == 12);
} // namespace Vst

static_assert(sizeof(PFactoryInfo) == 452 && offsetof(PFactoryInfo, flags) == 448);
static_assert(sizeof(PClassInfo) == 116 && offsetof(PClassInfo, name) == 52);
static_assert(sizeof(PClassInfo2) == 440 && offsetof(PClassInfo2, classFlags) == 116 &&
              offsetof(PClassInfo2, sdkVersion) == 376);
// Each 64-unit UTF-16 text takes 128 bytes: vendor at 312, version at 440, sdkVersion at 568, end
// at 696.
static_assert(sizeof(PClassInfoW) == 696 && offsetof(PClassInfoW, classFlags) == 180 &&
              offsetof(PClassInfoW, vendor) == 312 && offsetof(PClassInfoW, sdkVersion) == 568);
static_assert(sizeof(ViewRect) == 16);
} // namespace Steinberg
