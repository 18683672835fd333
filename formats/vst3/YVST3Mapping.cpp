// YVST3Mapping: identifiers, messages, arrangements, buses and buffer tables of the VST 3 adapter.
#include "formats/vst3/YVST3Mapping.h"

#include "platform/vst3/Vst3Text.h"
#include "platform/vst3/VstBus.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace YVST3Mapping
{
using namespace Steinberg;
using namespace Steinberg::Vst;

// Converts between the host's terms and the plug-in's: normalized values and MIDI bytes, events
// and messages, group paths and units, channel requests and arrangements, host buffers and slots.
// Controller values going out as messages or text share one rounding function, so both show the
// same number. The functions keep no state between calls; what lasts is held by the caller, in a
// UnitTable or in the reach passed to MapBuses.
int32 RoundHalfUp(ParamValue value, int32 scale)
{
    // The comparison is false for NaN, which therefore takes the 0.0 branch.
    const double clamped = value >= 0.0 ? std::min(value, 1.0) : 0.0;
    const double x = clamped * scale;
    // Compares the fraction itself instead of adding 0.5 before the floor, as that sum can round
    // up for a value just below one half. For 0.5 and 127, x is 63.5 and the result 64.
    const double whole = std::floor(x);
    return int32(x - whole >= 0.5 ? whole + 1.0 : whole);
}

bool ControllerMessage(ParamID id, ParamValue value, uint8_t message[4])
{
    if (id < kControllerIdBase || id >= kControllerIdBase + ParamID(kControllerCount))
        return false;
    if (id == kPitchBendId)
    {
        // The 14 bits go out as two 7-bit halves, low half first. A value of 0.5 gives 8191.5,
        // rounded to 8192, so the message is E0 00 40, the centre of the wheel.
        const int32 r = RoundHalfUp(value, 16383);
        message[0] = 0xE0;
        message[1] = uint8_t(r & 0x7F);
        message[2] = uint8_t((r >> 7) & 0x7F);
    }
    else
    {
        message[0] = 0xB0;
        message[1] = uint8_t((id - kControllerIdBase) & 0xFF);
        message[2] = uint8_t(RoundHalfUp(value, 127) & 0x7F);
    }
    message[3] = 1;
    return true;
}

bool EventToMessage(const Event& event, uint8_t message[4])
{
    // Cuts the fraction off, unlike RoundHalfUp: 0.5 gives 63 here, not 64. Values above 1 give
    // 127, negative ones and NaN give 0.
    const auto velocityByte = [](float velocity)
    { return uint8_t(velocity >= 0.0f ? int32(std::min(velocity, 1.0f) * 127.0f) : 0); };
    switch (EventType(event.type))
    {
    case EventType::kNoteOnEvent:
        message[0] = uint8_t((event.noteOn.velocity == 0.0f ? 0x80 : 0x90) | (event.noteOn.channel & 0x0F));
        message[1] = uint8_t(event.noteOn.pitch & 0x7F);
        message[2] = velocityByte(event.noteOn.velocity);
        message[3] = 1;
        return true;
    case EventType::kNoteOffEvent:
        message[0] = uint8_t(0x80 | (event.noteOff.channel & 0x0F));
        message[1] = uint8_t(event.noteOff.pitch & 0x7F);
        message[2] = velocityByte(event.noteOff.velocity);
        message[3] = 1;
        return true;
    case EventType::kDataEvent:
    {
        if (event.data.bytes == nullptr || event.data.size == 0)
            return false;
        // Bytes past the event's size are never read. A two-byte event fills the first two places
        // and leaves 0 in the others.
        const uint32 count = std::min<uint32>(event.data.size, 4);
        for (uint32 k = 0; k < 4; ++k)
            message[k] = k < count ? event.data.bytes[k] : 0;
        return true;
    }
    default:
        return false;
    }
}

bool MessageToEvent(int32 offset, const uint8_t* message, Event& event)
{
    if (message == nullptr)
        return false;
    // The low four bits are the channel, so 0x93 is a note on for channel 3. The event is written
    // only once the kind is accepted; a refused message leaves it as it was.
    const uint8_t kind = message[0] & 0xF0;
    if (kind != 0x80 && kind != 0x90)
        return false;
    event = Event{};
    event.busIndex = 0;
    event.sampleOffset = offset;
    const auto channel = int16(message[0] & 0x0F);
    const auto pitch = int16(int8_t(message[1]));
    const float velocity = float(int8_t(message[2])) / 127.0f;
    // The status byte alone decides. A note on with velocity byte 0 stays a note on with velocity
    // 0.0.
    if (kind == 0x90)
    {
        event.type = uint16(EventType::kNoteOnEvent);
        event.noteOn = NoteOnEvent{channel, pitch, 0.0f, velocity, 0, -1};
    }
    else
    {
        event.type = uint16(EventType::kNoteOffEvent);
        event.noteOff = NoteOffEvent{channel, pitch, velocity, -1, 0.0f};
    }
    return true;
}

std::string ControllerValueText(ParamID id, ParamValue value)
{
    if (id < kControllerIdBase || id >= kControllerIdBase + ParamID(kControllerCount))
        return std::string();
    return std::to_string(id == kPitchBendId ? RoundHalfUp(value, 16383) - 8192 : RoundHalfUp(value, 127));
}

bool ControllerValueOfText(ParamID id, const std::string& text, ParamValue& value)
{
    if (id < kControllerIdBase || id >= kControllerIdBase + ParamID(kControllerCount))
        return false;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // strtol leaves end at the start when it finds no number. Text after the number is accepted,
    // so "64 %" reads as 64.
    if (end == text.c_str())
        return false;
    // Reverses ControllerValueText: for pitch bend "0" becomes 8192 / 16383, which prints as 0
    // again. For the others "200" is held at 127 and gives 1.0.
    if (id == kPitchBendId)
        value = double(std::clamp<long>(number + 8192, 0, 16383)) / 16383.0;
    else
        value = double(std::clamp<long>(number, 0, 127)) / 127.0;
    return true;
}

UnitTable::UnitTable()
{
    // The root takes index 0, which lets UnitFor use the size of the list as the next identifier.
    UnitInfo root{};
    root.id = kRootUnitId;
    root.parentUnitId = kNoParentUnitId;
    CopyUtf8ToString16(root.name, 128, "Root");
    root.programListId = kNoProgramListId;
    m_units.push_back(root);
}

UnitID UnitTable::UnitFor(const std::string& path)
{
    if (path.empty())
        return kRootUnitId;
    const auto found = m_byPath.find(path);
    if (found != m_byPath.end())
        return found->second;
    const size_t cut = path.rfind(" - ");
    // The parent is made first, and the identifier is taken only after that, because the recursion
    // may add units itself. In a new table "LFO 1 - Shape" makes "LFO 1" as unit 1 and "Shape" as
    // unit 2 inside it.
    const UnitID parent = cut == std::string::npos ? kRootUnitId : UnitFor(path.substr(0, cut));
    UnitInfo unit{};
    unit.id = UnitID(m_units.size());
    unit.parentUnitId = parent;
    CopyUtf8ToString16(unit.name, 128, (cut == std::string::npos ? path : path.substr(cut + 3)).c_str());
    unit.programListId = kNoProgramListId;
    m_units.push_back(unit);
    // Stored under the whole path, not the last part, so units of the same name under different
    // parents stay apart.
    m_byPath.emplace(path, unit.id);
    return unit.id;
}

SpeakerArrangement ArrangementForChannels(int32 channels)
{
    // Each bit stands for one speaker, so the entry at index n - 1 must have n bits set: 0x33 has
    // four and sits at index 3.
    static const SpeakerArrangement kByChannels[] = {kMono, kStereo, 0x7, 0x33, 0x37, 0x3F, 0x637, 0x737};
    return kByChannels[std::clamp(channels, 1, 8) - 1];
}

namespace
{
// Whether every arrangement of a request is alike and of 1 ... perBus channels; the largest channel count.
bool RequestSupported(const SpeakerArrangement* arrangements, int32 count, int32 perBus, int32& largest)
{
    largest = 0;
    bool supported = true;
    // The loop runs to the end even after a mismatch, because Nearest needs the largest count of
    // the whole request. An empty request counts as supported with a largest count of 0.
    for (int32 k = 0; k < count; ++k)
    {
        const int32 channels = GetChannelCount(arrangements[k]);
        largest = std::max(largest, channels);
        supported = supported && channels >= 1 && channels <= perBus && arrangements[k] == arrangements[0];
    }
    return supported;
}

SpeakerArrangement Nearest(const SpeakerArrangement* arrangements, int32 count, int32 largest, int32 perBus,
                           SpeakerArrangement current)
{
    if (count <= 0)
        return current;
    // The first arrangement is taken as it stands if no bus asks for more than fits. With two
    // channels per bus, stereo and mono lead to stereo for all, while mono and a six-channel
    // request lead to the arrangement for two channels.
    const int32 first = GetChannelCount(arrangements[0]);
    if (first >= 1 && first <= perBus && largest <= perBus)
        return arrangements[0];
    return ArrangementForChannels(std::min(std::max(largest, 1), std::max(perBus, 1)));
}
} // namespace

ArrangementChoice ChooseArrangements(const SpeakerArrangement* inputs, int32 numIns,
                                     const SpeakerArrangement* outputs, int32 numOuts, int32 inputBuses,
                                     int32 outputBuses, int32 channelsPerBus, SpeakerArrangement currentInput,
                                     SpeakerArrangement currentOutput)
{
    ArrangementChoice choice;
    choice.input = currentInput;
    choice.output = currentOutput;
    // A malformed request is turned down before an array is read, and the current arrangements go
    // back unchanged.
    if (numIns < 0 || numOuts < 0 || (numIns > 0 && inputs == nullptr) || (numOuts > 0 && outputs == nullptr))
        return choice;
    const int32 perBus = std::clamp(channelsPerBus, 1, kSlotsPerBus);
    int32 largestIn = 0;
    int32 largestOut = 0;
    const bool inputsSupported = RequestSupported(inputs, numIns, perBus, largestIn);
    const bool outputsSupported = RequestSupported(outputs, numOuts, perBus, largestOut);
    // The bus counts matter only for this answer. A request for too many buses is not supported,
    // yet the arrangements below are still worked out from it.
    choice.supported = inputsSupported && outputsSupported && numIns <= inputBuses && numOuts <= outputBuses;
    choice.input = Nearest(inputs, numIns, largestIn, perBus, currentInput);
    choice.output = Nearest(outputs, numOuts, largestOut, perBus, currentOutput);
    return choice;
}

void BuildAudioBuses(BusList& inputs, BusList& outputs, int32 inputBuses, int32 outputBuses,
                     SpeakerArrangement input, SpeakerArrangement output)
{
    inputs.clear();
    outputs.clear();
    if (inputBuses == 1 || inputBuses == 2)
        inputs.add(std::make_unique<AudioBus>(u"Stereo In", kMain, kDefaultActive, input));
    if (inputBuses == 2)
        inputs.add(std::make_unique<AudioBus>(u"Sidechain", kAux, 0, input));
    if (outputBuses == 1)
    {
        outputs.add(std::make_unique<AudioBus>(u"Stereo Out", kMain, kDefaultActive, output));
    }
    else
    {
        // Runs for any count other than 1; with 0 the list stays empty.
        for (int32 k = 1; k <= outputBuses; ++k)
        {
            const std::u16string name = u"Stereo Out " + [k]
            {
                std::u16string digits;
                // The digits are ASCII, so each one widens to a UTF-16 unit directly.
                for (const char c : std::to_string(k))
                    digits += char16_t(c);
                return digits;
            }();
            outputs.add(std::make_unique<AudioBus>(name.c_str(), kMain, kDefaultActive, output));
        }
    }
}

void MapBuses(const AudioBusBuffers* buses, int32 hostBuses, int32 busCount, float* table[kSlots])
{
    // Nothing is known about the old contents of this table, so the reach is set to its full
    // length and each slot outside the mapped buses is cleared.
    int32 reach = kSlots;
    MapBuses(buses, hostBuses, busCount, table, reach);
}

void MapBuses(const AudioBusBuffers* buses, int32 hostBuses, int32 busCount, float* table[kSlots],
              int32& reach)
{
    // The smaller of the two counts keeps the loop inside the host's array. A null array or a
    // negative count maps nothing, and the call then only clears.
    const int32 count = buses != nullptr ? std::clamp(std::min(hostBuses, busCount), 0, kMaximumBuses) : 0;
    for (int32 b = 0; b < count; ++b)
    {
        const AudioBusBuffers& bus = buses[b];
        float** slots = table + b * kSlotsPerBus;
        float* const* channels = bus.channelBuffers32;
        const int32 n = channels != nullptr ? std::min(bus.numChannels, kSlotsPerBus) : 0;
        if (n == 2)
        {
            // The usual stereo bus: the pair in one copy, nulls after it (a few stores, no loop).
            std::memcpy(slots, channels, 2 * sizeof(float*));
            std::fill_n(slots + 2, kSlotsPerBus - 2, nullptr);
            continue;
        }
        // A bus of slots at once (a few stores), then its channels.
        std::fill_n(slots, kSlotsPerBus, nullptr);
        // A bus without a channel array, or with a count of 0 or less, copies nothing and keeps
        // its eight nulls.
        for (int32 c = 0; c < n; ++c)
            slots[c] = channels[c];
    }
    // After three buses the reach is 24. If the next call maps one, filled is 8, slots 8 to 23 are
    // cleared and the reach becomes 8. This relies on the slots from the reach onwards being null
    // already, so the caller must keep one reach for each table.
    const int32 filled = count * kSlotsPerBus;
    // Mostly there is nothing to clear (the same buses as before), which then costs no call.
    if (reach > filled)
        std::fill(table + filled, table + std::min(reach, kSlots), nullptr);
    reach = filled;
}
} // namespace YVST3Mapping
