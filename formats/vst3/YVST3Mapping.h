// YVST3Mapping: the pure pieces of the VST 3 adapter: parameter identifiers and controller messages,
// events to and from MIDI messages, bus arrangements and buses, and the host's buffers as slot tables.
#pragma once

#include "platform/vst3/Vst3Interfaces.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Steinberg::Vst
{
class BusList;
}

namespace YVST3Mapping
{
using Steinberg::int32;
using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;
using Steinberg::Vst::SpeakerArrangement;

// The identifier scheme: plug-in parameters 0 ... 9999, the bypass, and 130 controllers from 10000.
constexpr ParamID kBypassId = 32767;
constexpr ParamID kControllerIdBase = 10000;
constexpr int32 kControllerCount = 130;
constexpr ParamID kPitchBendId = kControllerIdBase + 129;
constexpr int32 kMaximumPluginParameters = 10000;

// n x 16383 (or x 127) rounded half up, the value clamped to 0 ... 1 first (NaN reads as 0).
int32 RoundHalfUp(ParamValue value, int32 scale);

// The MIDI message {status, data 1, data 2, 1} a change of a controller id sends on the first channel:
// pitch bend for 10129, a control change (controller byte = low 8 bits of id - 10000) for the others.
// False for an id outside the controllers.
bool ControllerMessage(ParamID id, ParamValue value, uint8_t message[4]);

// The MIDI message of a host event: note on (velocity 0.0 gives a note-off), note off, or the first bytes
// of a data event (at most 4, the rest 0; a data event without bytes gives none). False for other types.
bool EventToMessage(const Steinberg::Vst::Event& event, uint8_t message[4]);

// The host event of a plug-in message: note on (0x9n) and note off (0x8n) only, data bytes read as signed
// 8-bit values, velocity data 2 / 127, note id -1. False for any other message.
bool MessageToEvent(int32 offset, const uint8_t* message, Steinberg::Vst::Event& event);

// The text of a controller id's value: the control change's data byte (0 ... 127), or for pitch bend the
// 14-bit value less its centre (-8192 ... 8191). Empty for an id outside the controllers.
std::string ControllerValueText(ParamID id, ParamValue value);
// The value of such a text (its leading whole number, clamped to the controller's range); false for an
// id outside the controllers or a text without a number.
bool ControllerValueOfText(ParamID id, const std::string& text, ParamValue& value);

// The units of a parameter list: a group path ("LFO 1 - Shape - Step sequencer", parts joined by " - ")
// becomes one unit per part, each inside the unit of the path before it; the root unit (0, "Root") comes
// first, the others are numbered from 1 in the order they are first asked for.
class UnitTable
{
public:
    UnitTable();
    // The unit of a group path in UTF-8 (made, with the units above it, when new); the root unit for the
    // empty path.
    Steinberg::Vst::UnitID UnitFor(const std::string& path);
    // Parents before their children.
    const std::vector<Steinberg::Vst::UnitInfo>& Units() const { return m_units; }

private:
    std::vector<Steinberg::Vst::UnitInfo> m_units;
    std::map<std::string, Steinberg::Vst::UnitID> m_byPath;
};

// A speaker arrangement of `channels` channels (1 mono, 2 stereo ... 8 8.0 music; below 1 mono, above 8
// 8.0 music).
SpeakerArrangement ArrangementForChannels(int32 channels);

// What a bus arrangement request leads to: the arrangements every input and output bus takes, and whether
// they were adopted as asked.
struct ArrangementChoice
{
    bool supported = false;
    SpeakerArrangement input = 0;
    SpeakerArrangement output = 0;
};

// Supported are requests for at most the buses there are, every input alike and every output alike, each
// with 1 to `channelsPerBus` channels (a direction without a request keeps its current arrangement);
// anything else gives the nearest supported arrangements. Null arrays with a positive count are refused.
ArrangementChoice ChooseArrangements(const SpeakerArrangement* inputs, int32 numIns,
                                     const SpeakerArrangement* outputs, int32 numOuts, int32 inputBuses,
                                     int32 outputBuses, int32 channelsPerBus, SpeakerArrangement currentInput,
                                     SpeakerArrangement currentOutput);

// Empties and refills the audio bus lists: inputs "Stereo In" (main, active) and for a second bus
// "Sidechain" (auxiliary, inactive), none for other counts; outputs "Stereo Out", or "Stereo Out k" for
// k = 1 ... n when there are several, all main and active.
void BuildAudioBuses(Steinberg::Vst::BusList& inputs, Steinberg::Vst::BusList& outputs, int32 inputBuses,
                     int32 outputBuses, SpeakerArrangement input, SpeakerArrangement output);

constexpr int32 kSlotsPerBus = 8;
constexpr int32 kMaximumBuses = 16;
constexpr int32 kSlots = kSlotsPerBus * kMaximumBuses;

// Fills a slot table (kSlots entries, eight per bus) from the host's buses: at most `hostBuses` buses
// (the host's count), `busCount` (the plug-in's) and 16; at most 8 channels of each. Unused slots are null.
void MapBuses(const Steinberg::Vst::AudioBusBuffers* buses, int32 hostBuses, int32 busCount,
              float* table[kSlots]);
// The same for a table that only these calls write, null at first: only the slots of the mapped buses and
// those up to `reach` (the slots the last call filled, updated) are written, so that a block costs the
// slots of its buses rather than the whole table.
void MapBuses(const Steinberg::Vst::AudioBusBuffers* buses, int32 hostBuses, int32 busCount,
              float* table[kSlots], int32& reach);
} // namespace YVST3Mapping
