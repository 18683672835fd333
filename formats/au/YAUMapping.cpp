// YAUMapping: the pure pieces of the Audio Unit adapter.
#include "formats/au/YAUMapping.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace YAUMapping
{
namespace
{
// A host number truncated to an integer; values that are not finite or do not fit give 0.
int32_t Truncate(double value)
{
    // The bounds are tested before the cast because converting a double that does not fit is
    // undefined in C++. The fraction is dropped towards zero: 60.9 gives 60 and -0.5 gives 0,
    // while NaN, both infinities and -2147483648.0 itself give 0.
    if (!std::isfinite(value) || value <= -2147483648.0 || value >= 2147483648.0)
        return 0;
    return int32_t(value);
}

bool Answered(OSStatus result)
{
    return result == noErr;
}

void SetNumber(CFMutableDictionaryRef dictionary, const char* key, int32_t value)
{
    CFStringRef name = CFStringCreateWithCString(kCFAllocatorDefault, key, kCFStringEncodingUTF8);
    // CFNumberCreate copies the number out of `value`, so the address of a parameter is enough.
    CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &value);
    CFDictionarySetValue(dictionary, name, number);
    CFRelease(number);
    CFRelease(name);
}

CFTypeRef Find(CFDictionaryRef dictionary, const char* key, CFTypeID type)
{
    CFStringRef name = CFStringCreateWithCString(kCFAllocatorDefault, key, kCFStringEncodingUTF8);
    // The value found still belongs to the dictionary; only the lookup key made here is released.
    const auto value = static_cast<CFTypeRef>(CFDictionaryGetValue(dictionary, name));
    CFRelease(name);
    // The type test lets ReadStateDictionary pass the result straight to the string or data
    // functions; an entry of another type reads as absent.
    return CFGetTypeID(value) == type ? value : nullptr;
}
} // namespace

std::vector<AUChannelInfo> ChannelConfigurations(int32_t channelsPerBus)
{
    std::vector<AUChannelInfo> table;
    // Starting both counts at 1 and ending the inputs at the outputs leaves out pairs that
    // CheckElementChannels refuses for an input and output of the same index. For 2 channels per
    // bus the table is (1,1), (1,2), (2,2).
    for (int32_t outputs = 1; outputs <= channelsPerBus; ++outputs)
    {
        for (int32_t inputs = 1; inputs <= outputs; ++inputs)
            table.push_back({int16_t(inputs), int16_t(outputs)});
    }
    return table;
}

ElementCheck CheckElementChannels(const std::vector<uint32_t>& inputChannels,
                                  const std::vector<uint32_t>& outputChannels)
{
    ElementCheck check;
    for (uint32_t channels : inputChannels)
    {
        // A refusal returns at once with both maxima at 0, so counts gathered so far do not reach
        // the caller.
        if (channels < 1 || channels > 8)
            return {kAudioUnitErr_FormatNotSupported, 0, 0};
        check.maximumInputs = std::max(check.maximumInputs, int32_t(channels));
    }
    for (size_t bus = 0; bus < outputChannels.size(); ++bus)
    {
        const uint32_t channels = outputChannels[bus];
        // An output is compared only with the input of its own index; one beyond the last input
        // just needs 1 to 8 channels. Inputs {2, 1} with outputs {2} pass with maxima 2 and 2,
        // while inputs {2} with outputs {1} are refused.
        if (channels < 1 || channels > 8 || (bus < inputChannels.size() && channels < inputChannels[bus]))
            return {kAudioUnitErr_FormatNotSupported, 0, 0};
        check.maximumOutputs = std::max(check.maximumOutputs, int32_t(channels));
    }
    return check;
}

double LatencySeconds(int32_t samples, double rate)
{
    // The comparison is false for NaN, so NaN, 0 and negative rates all divide by 1. For example,
    // 441 samples at 44100 give 0.01 seconds.
    return double(samples) / (rate >= 1.0 ? rate : 1.0);
}

double TailSeconds(uint32_t samples, double rate)
{
    // The sign test catches each count from 2147483648 upwards, not just the one with all bits
    // set.
    if (int32_t(samples) < 0)
        return 10000000000.0;
    return double(samples) / (rate >= 1.0 ? rate : 1.0);
}

YString HostName(const YString& identifier, int majorRevision)
{
    static const struct
    {
        const char* identifier;
        const char* name;
    } known[] = {
        {"com.apple.logic.pro", "Logic"},
        {"com.apple.audio.aulab", "AULab"},
        {"com.motu.DigitalPerformer", "Digital Performer"},
        {"com.presonus.auhost", "Studio One"},
    };
    // The identifier is the fallback. The loop compares `identifier` and not `name`, so a name
    // already replaced is not matched again. A known identifier with revision 10 gives its short
    // name followed by " 10"; an unknown one with revision 0 comes back unchanged.
    YString name = identifier;
    for (const auto& entry : known)
    {
        if (YString::CompareNoCase(identifier, YString(entry.identifier)) == 0)
            name = YString(entry.name);
    }
    if (majorRevision != 0)
    {
        name += " ";
        name += YString::FromInteger(majorRevision);
    }
    return name;
}

void FillParameterInfo(AudioUnitParameterInfo& info, const YString& identifier, const YString& units,
                       int32_t type, double defaultValue)
{
    info.flags = kPublishedParameterFlags;
    info.cfNameString = ToCFString(identifier);
    const YCHARBuffer bytes = identifier.ToUTF8(false);
    // One byte is held back for the terminating zero, which comes from the memset below because
    // memcpy copies none.
    size_t length = std::min<size_t>(size_t(bytes.GetCount()), sizeof info.name - 1);
    // A character cut in two would leave a broken sequence: stop before its first byte.
    if (length < size_t(bytes.GetCount()))
    {
        // The byte tested is the first one left out. While it is a continuation byte (10xxxxxx),
        // the cut lies inside a character and moves back. With a limit of 51 and a three-byte
        // character in bytes 50 to 52, byte 51 is a continuation and byte 50 a lead byte, so 50
        // bytes are copied.
        while (length > 0 && (uint8_t(bytes.GetData()[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memset(info.name, 0, sizeof info.name);
    std::memcpy(info.name, bytes.GetData(), length);
    info.unitName = ToCFString(units);
    info.unit =
        type == kOnOffParameterType ? kAudioUnitParameterUnit_Boolean : kAudioUnitParameterUnit_CustomUnit;
    info.minValue = 0.0f;
    info.maxValue = 1.0f;
    // An on/off default lands on one end of the range; 0.5 and NaN both fail the test and give 0.
    // For other types the finite test comes first because std::clamp does not remove NaN: 1.7
    // gives 1, but infinity gives 0.
    if (type == kOnOffParameterType)
        info.defaultValue = defaultValue > 0.5 ? 1.0f : 0.0f;
    else
        info.defaultValue = std::isfinite(defaultValue) ? float(std::clamp(defaultValue, 0.0, 1.0)) : 0.0f;
}

double NearestBarStart(double position, int32_t numerator, int32_t denominator)
{
    if (numerator < 1 || denominator < 1)
        return 0.0;
    // The bar length in quarter notes, the unit of the host's beat position: 4/4 gives 4.0 and 6/8
    // gives 3.0.
    const double bar = double(numerator) * 4.0 / double(denominator);
    const double bars = position / bar;
    const double whole = std::floor(bars);
    // Since floor also rounds down below zero, the fraction is never negative and halves go up on
    // both sides. In 4/4, position 6 is 1.5 bars and gives 8; position -2 is -0.5 bars and gives
    // 0.
    return bar * (whole + (bars - whole >= 0.5 ? 1.0 : 0.0));
}

Transport ReadTransport(const HostCallbackInfo& callbacks, double& previousBeat)
{
    Transport result;
    YHostTransport& t = result.transport;
    t.hostInfoValid = true;
    t.hostTimeValid = true;
    t.positionJumped = false;
    t.tempo = 120.0;
    t.position = 0.0;
    void* user = callbacks.hostUserData;

    double beat = 0.0;
    double tempo = 0.0;
    if (callbacks.beatAndTempoProc != nullptr && Answered(callbacks.beatAndTempoProc(user, &beat, &tempo)))
    {
        // Tempo and beat are judged separately: an unusable tempo keeps 120 and the position is
        // still taken.
        if (tempo > 0.0 && std::isfinite(tempo))
            t.tempo = tempo;
        t.position = std::isfinite(beat) ? beat : 0.0;
    }

    t.timeSignatureNumerator = 4;
    t.timeSignatureDenominator = 4;
    uint32_t toNextBeat = 0;
    float numerator = 0.0f;
    uint32_t denominator = 0;
    double downBeat = 0.0;
    // Both halves of the signature are taken together or not at all: 0 over 8 stays 4/4, not 4/8.
    // The upper limit on the denominator keeps its cast to int32_t positive.
    if (callbacks.musicalTimeLocationProc != nullptr &&
        Answered(callbacks.musicalTimeLocationProc(user, &toNextBeat, &numerator, &denominator, &downBeat)) &&
        Truncate(numerator) >= 1 && denominator >= 1 && denominator <= 0x7fffffff)
    {
        t.timeSignatureNumerator = Truncate(numerator);
        t.timeSignatureDenominator = int32_t(denominator);
    }

    bool playing = false;
    bool changed = false;
    double sample = 0.0;
    bool cycling = false;
    double cycleStart = 0.0;
    double cycleEnd = 0.0;
    if (callbacks.transportStateProc != nullptr &&
        Answered(callbacks.transportStateProc(user, &playing, &changed, &sample, &cycling, &cycleStart,
                                              &cycleEnd)))
    {
        t.playing = playing;
        t.playingChanged = changed;
        if (cycling && cycleEnd - 1e-20 > cycleStart)
        {
            result.loopStart = cycleStart;
            result.loopEnd = cycleEnd;
        }
        if (playing)
        {
            // The comparison must come before previousBeat is overwritten. Stopped renders leave
            // previousBeat alone, so a restart is measured against the last playing position:
            // after 10.0, a position of 10.02 is no jump and 12.5 is one.
            t.positionJumped = std::fabs(t.position - previousBeat) > 2.0;
            previousBeat = t.position;
        }
        t.samplePosition = std::isfinite(sample) ? sample : -1.0;
    }
    else
    {
        // Without a transport state the position read from the beat call-back is dropped as well,
        // while tempo and time signature are kept. previousBeat stays as it was.
        t.playing = false;
        t.playingChanged = false;
        t.positionJumped = false;
        t.position = 0.0;
        t.samplePosition = -1.0;
    }
    // This comes last because it needs the final position and signature. Bars are counted from
    // beat 0 in the current signature; the host's own downBeat does not enter into it.
    t.barStartPosition = NearestBarStart(t.position, t.timeSignatureNumerator, t.timeSignatureDenominator);
    return result;
}

Note MIDIEventNote(uint32_t status, uint32_t data1, uint32_t data2, uint32_t offset)
{
    return {int32_t(offset), uint8_t(status), uint8_t(data1), uint8_t(data2), 0};
}

Note StartNoteNote(const MusicDeviceNoteParams& params, uint32_t offset, NoteInstanceID& noteInstance)
{
    const int32_t pitch = Truncate(params.mPitch);
    // The instance keeps the whole pitch and the note only its low byte. StopNoteNote cuts the
    // instance in the same way, so the two match: pitch 60.7 starts note 60, and instance 60 stops
    // it.
    noteInstance = NoteInstanceID(pitch);
    return {int32_t(offset), 0x90, uint8_t(pitch), uint8_t(Truncate(params.mVelocity)), 0};
}

Note StopNoteNote(NoteInstanceID noteInstance, uint32_t offset)
{
    return {int32_t(offset), 0x80, uint8_t(noteInstance), 0, 0};
}

uint32_t BuildPacketList(const NoteToSend* events, int32_t count, MIDIPacketList* list, size_t listSize)
{
    MIDIPacket* packet = MIDIPacketListInit(list);
    for (int32_t k = 0; k < count; ++k)
    {
        // `packet` marks where the next addition continues, so it has to follow each success. Null
        // means there is no more room, and the loop ends there instead of trying later events. A
        // count of 0 leaves an initialised, empty list.
        MIDIPacket* added = MIDIPacketListAdd(list, listSize, packet, uint64_t(uint32_t(events[k].offset)), 4,
                                              events[k].bytes);
        if (added == nullptr)
            break;
        packet = added;
    }
    return list->numPackets;
}

YString FromCFString(CFStringRef text)
{
    const char* bytes = CFStringGetCStringPtr(text, kCFStringEncodingUTF8);
    if (bytes == nullptr || CFStringGetLength(text) == 0)
        return YString();
    return YString::FromUTF8(bytes, int(CFStringGetLength(text)));
}

CFStringRef ToCFString(const YString& text)
{
    const YCHARBuffer bytes = text.ToUTF8(false);
    // The byte count is passed, so no terminating zero is needed; the final false says that the
    // bytes are not an external form with a byte order mark.
    return CFStringCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const uint8_t*>(bytes.GetData()),
                                   bytes.GetCount(), kCFStringEncodingUTF8, false);
}

CFMutableDictionaryRef MakeStateDictionary(int32_t version, const AudioComponentDescription& description,
                                           const YString& name, const std::vector<uint8_t>& data)
{
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(kCFAllocatorDefault, 0, nullptr, nullptr);
    SetNumber(dictionary, "version", version);
    // The component codes are unsigned; the cast keeps their 32 bits, so a code with its top bit
    // set is stored as a negative number.
    SetNumber(dictionary, "type", int32_t(description.componentType));
    SetNumber(dictionary, "subtype", int32_t(description.componentSubType));
    SetNumber(dictionary, "manufacturer", int32_t(description.componentManufacturer));
    CFStringRef key = CFStringCreateWithCString(kCFAllocatorDefault, "name", kCFStringEncodingUTF8);
    CFStringRef value = ToCFString(name);
    CFDictionarySetValue(dictionary, key, value);
    CFRelease(value);
    CFRelease(key);
    key = CFStringCreateWithCString(kCFAllocatorDefault, "data", kCFStringEncodingUTF8);
    CFDataRef bytes = CFDataCreate(kCFAllocatorDefault, data.data(), CFIndex(data.size()));
    CFDictionarySetValue(dictionary, key, bytes);
    CFRelease(bytes);
    CFRelease(key);
    return dictionary;
}

SavedState ReadStateDictionary(CFPropertyListRef state)
{
    SavedState result;
    // Another kind of property list gives the same empty result as a dictionary with neither
    // entry.
    if (CFGetTypeID(state) != CFDictionaryGetTypeID())
        return result;
    if (CFTypeRef name = Find(state, "name", CFStringGetTypeID()))
    {
        // The flag tells a stored empty name from a missing one, which `name` alone cannot do.
        result.hasName = true;
        result.name = FromCFString(name);
    }
    if (CFTypeRef data = Find(state, "data", CFDataGetTypeID()))
    {
        result.data = CFDataGetBytePtr(data);
        result.size = size_t(CFDataGetLength(data));
    }
    return result;
}
} // namespace YAUMapping
