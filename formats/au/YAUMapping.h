// YAUMapping: the pure pieces of the Audio Unit adapter: channel configurations and stream-format checks,
// seconds of latency and tail, host names, parameter information, the host transport, MIDI records and
// packet lists, texts and the saved-state dictionary.
#pragma once

#include "platform/au/AUTypes.h"
#include "platform/au/CoreMIDI.h"
#include "plugin/midi/YMIDIProcessor.h"
#include "text/strings/YString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace YAUMapping
{
// Every pair 1 <= inputs <= outputs <= `channelsPerBus`, by outputs then inputs: (1,1), (1,2), (2,2),
// (1,3) ...; channelsPerBus x (channelsPerBus + 1) / 2 pairs (none below 1 channel).
std::vector<AUChannelInfo> ChannelConfigurations(int32_t channelsPerBus);

// What the stream formats of the elements allow: the result (−10868 for an element outside 1 ... 8
// channels, or an output with fewer channels than the input of its index) and the largest counts.
struct ElementCheck
{
    OSStatus result = noErr;
    int32_t maximumInputs = 0;
    int32_t maximumOutputs = 0;
};
ElementCheck CheckElementChannels(const std::vector<uint32_t>& inputChannels,
                                  const std::vector<uint32_t>& outputChannels);

// Samples to seconds at a rate taken as at least 1 (NaN counts as 1). A tail with all bits set (the
// plug-in's endless tail, negative as a signed number) is 10000000000 seconds.
double LatencySeconds(int32_t samples, double rate);
double TailSeconds(uint32_t samples, double rate);

// The plug-in's host name for a host identifier (compared ignoring case and accents) and the host's major
// revision: the known identifiers' short names, else the identifier; a blank and the revision appended
// when it is not 0.
YString HostName(const YString& identifier, int majorRevision);

// A parameter's information for the host: the published flags, the identifier as name string (a new
// string the host releases) and as at most 51 UTF-8 bytes of name (whole characters), the unit text (a
// new string), range 0 ... 1, the custom unit; an on/off parameter (type 4) has the Boolean unit. The
// default is the parameter's own.
constexpr uint32_t kPublishedParameterFlags =
    kAudioUnitParameterFlag_IsWritable | kAudioUnitParameterFlag_IsReadable |
    kAudioUnitParameterFlag_IsElementMeta | kAudioUnitParameterFlag_HasCFNameString |
    kAudioUnitParameterFlag_ValuesHaveStrings | kAudioUnitParameterFlag_CFNameRelease;
constexpr int32_t kOnOffParameterType = 4;
void FillParameterInfo(AudioUnitParameterInfo& info, const YString& identifier, const YString& units,
                       int32_t type, double defaultValue);

// The host transport of one render from the host's call-backs (a missing call-back, or one that does not
// answer noErr, leaves its part at the defaults: 120 beats per minute, 4/4, not playing, position 0,
// sample position −1, no loop). `previousBeat` is the position of the previous playing render; it moves
// on while playing. A time signature below 1 reads as 4/4.
struct Transport
{
    YHostTransport transport;
    double loopStart = -1.0;
    double loopEnd = -1.0;
};
Transport ReadTransport(const HostCallbackInfo& callbacks, double& previousBeat);
// The bar line nearest to `position` (halves rounding up) for a time signature.
double NearestBarStart(double position, int32_t numerator, int32_t denominator);

// A MIDI event of the host for the plug-in: offset in the coming block and four bytes.
struct Note
{
    int32_t offset;
    uint8_t status;
    uint8_t data1;
    uint8_t data2;
    uint8_t zero;
};
// A MIDI event of the plug-in for the host.
struct NoteToSend
{
    int32_t offset;
    uint8_t bytes[4];
};
// The host's event as given; a started note (note-on on channel 1, pitch and velocity truncated to their
// low 8 bits; the note instance is the pitch) and a stopped one (note-off, velocity 0).
Note MIDIEventNote(uint32_t status, uint32_t data1, uint32_t data2, uint32_t offset);
Note StartNoteNote(const MusicDeviceNoteParams& params, uint32_t offset, NoteInstanceID& noteInstance);
Note StopNoteNote(NoteInstanceID noteInstance, uint32_t offset);

// Writes one 4-byte packet per event, in order, into `list` (room for `listSize` bytes); the time stamp is
// the event's offset. Answers the packets written (those that fit).
uint32_t BuildPacketList(const NoteToSend* events, int32_t count, MIDIPacketList* list, size_t listSize);

// Texts to and from host strings (UTF-8): null or empty gives the empty text; a new string the caller
// releases.
YString FromCFString(CFStringRef text);
CFStringRef ToCFString(const YString& text);

// The saved state: "version", "type", "subtype", "manufacturer" (32-bit numbers), "name" and "data" (the
// plug-in's state bytes). A new dictionary the host owns.
CFMutableDictionaryRef MakeStateDictionary(int32_t version, const AudioComponentDescription& description,
                                           const YString& name, const std::vector<uint8_t>& data);
// The parts of a saved state the adapter reads: the name when "name" holds a string, and the bytes when
// "data" holds data (null, 0 otherwise; valid while the dictionary lives).
struct SavedState
{
    bool hasName = false;
    YString name;
    const uint8_t* data = nullptr;
    size_t size = 0;
};
SavedState ReadStateDictionary(CFPropertyListRef state);
} // namespace YAUMapping
