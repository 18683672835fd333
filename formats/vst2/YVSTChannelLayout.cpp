// Vst2::YVSTChannelLayout: channel mapping, speaker arrangements, old-host counts and capabilities.
#include "formats/vst2/YVSTChannelLayout.h"

#include "platform/vst2/Vst2Types.h"

#include <algorithm>
#include <cstring>

namespace Vst2
{
namespace
{
// Fills one direction's table. `available` is how many host channels may be read; `nullBusOnMissing`
// gives a bus of null slots when its first channel is beyond the available ones. `filled` is the count of
// leading slots that may hold entries: only those beyond the slots written now are cleared. THost is a
// pointer, or the position of a host channel counted from 1 when the mapping is learnt (0 is null).
template <typename THost, typename TSlot>
void Fill(const THost* host, int32_t buses, int32_t perBus, int32_t available, bool nullBusOnMissing,
          TSlot* table, int32_t& filled)
{
    int32_t written = 0;
    if (host != nullptr && available > 0 && perBus > 0)
    {
        const int32_t channels = std::min(perBus, YVSTChannelLayout::kSlotsPerBus);
        const int32_t mapped = std::clamp(buses, 0, YVSTChannelLayout::kMaximumBuses);
        int32_t h = 0;
        for (int32_t b = 0; b < mapped; ++b)
        {
            TSlot* slots = table + b * YVSTChannelLayout::kSlotsPerBus;
            const bool missing = h >= available;
            if ((missing && nullBusOnMissing) || host[std::min(h, available - 1)] == THost{})
            {
                std::fill(slots, slots + YVSTChannelLayout::kSlotsPerBus, TSlot{});
                h += perBus;
                continue;
            }
            for (int32_t c = 0; c < channels; ++c)
            {
                const int32_t index = std::min(h, available - 1);
                slots[c] = host[index];
                h = index + 1;
            }
            for (int32_t c = channels; c < YVSTChannelLayout::kSlotsPerBus; ++c)
                slots[c] = slots[channels - 1];
        }
        written = mapped * YVSTChannelLayout::kSlotsPerBus;
    }
    if (filled > written)
        std::fill(table + written, table + filled, TSlot{});
    filled = written;
}

// How many leading host pointers a mapping may read: it reads none beyond its buses' channels.
int32_t ReadableChannels(bool hostNull, int32_t buses, int32_t perBus, int32_t available)
{
    if (hostNull || buses <= 0 || perBus <= 0 || available <= 0)
        return 0;
    return int32_t(std::min<int64_t>(available, int64_t(buses) * perBus));
}

// Maps one direction in full and learns the mapping of its counts (see YVSTMappedHost).
template <typename TPointer>
[[gnu::noinline]] void MapAndLearn(float* const* host, int32_t buses, int32_t perBus, int32_t available,
                                   bool nullBusOnMissing, TPointer* table, int32_t& filled,
                                   YVSTMappedHost& last)
{
    const bool hostNull = host == nullptr;
    Fill(host, buses, perBus, available, nullBusOnMissing, table, filled);
    const int32_t n = ReadableChannels(hostNull, buses, perBus, available);
    last.valid = n <= YVSTChannelLayout::kSlots;
    last.wide = last.valid && !hostNull && (n == 2 || n == 4) ? n : 0;
    if (!last.valid)
        return;
    last.hostNull = hostNull;
    last.buses = buses;
    last.perBus = perBus;
    last.available = available;
    last.readable = n;
    std::copy(host, host + n, last.pointers);
    // Where each slot's pointer comes from when no host pointer is null.
    uint8_t channels[YVSTChannelLayout::kSlots];
    for (int32_t k = 0; k < n; ++k)
        channels[k] = uint8_t(k + 1);
    last.written = 0;
    Fill(hostNull ? nullptr : channels, buses, perBus, available, nullBusOnMissing, last.positions,
         last.written);
    last.pairs = true;
    for (int32_t k = 0; k < last.written; k += YVSTChannelLayout::kSlotsPerBus)
    {
        const uint8_t* bus = last.positions + k;
        bool pair = bus[0] != 0 && bus[1] == bus[0] + 1;
        for (int32_t c = 2; c < YVSTChannelLayout::kSlotsPerBus; ++c)
            pair = pair && bus[c] == bus[1];
        last.pairs = last.pairs && pair;
    }
}

// Maps one direction whose pointers moved under the counts of the last block: none of them null, they go
// where the learnt positions say; else the mapping is made and learnt again.
template <typename TPointer>
[[gnu::noinline]] void Remap(float* const* host, int32_t buses, int32_t perBus, int32_t available,
                             bool nullBusOnMissing, TPointer* table, int32_t& filled, YVSTMappedHost& last)
{
    const int32_t n = last.readable;
    // Position 0 is the null slot. The pointers are taken and tested in one pass.
    float* from[YVSTChannelLayout::kSlots + 1];
    from[0] = nullptr;
    bool anyNull = false;
    for (int32_t k = 0; k < n; ++k)
    {
        float* pointer = host[k];
        anyNull |= pointer == nullptr;
        from[k + 1] = pointer;
        last.pointers[k] = pointer;
    }
    if (anyNull)
    {
        MapAndLearn(host, buses, perBus, available, nullBusOnMissing, table, filled, last);
        return;
    }
    // Whole buses of slots.
    const int32_t written = last.written;
    const uint8_t* positions = last.positions;
    if (last.pairs)
    {
        YVSTMappedHost::FillPairs(from, positions, written, table);
        return;
    }
    for (int32_t k = 0; k < written; k += YVSTChannelLayout::kSlotsPerBus)
#pragma GCC unroll 8
        for (int32_t c = 0; c < YVSTChannelLayout::kSlotsPerBus; ++c)
            table[k + c] = from[positions[k + c]];
}

// Maps one direction. The table is a function of the counts and of the host pointers a mapping may read:
// under the counts of the last block, the same pointers leave it as it is and other pointers go to Remap.
template <typename TPointer>
void MapDirection(float* const* host, int32_t buses, int32_t perBus, int32_t available, bool nullBusOnMissing,
                  TPointer* table, int32_t& filled, YVSTMappedHost& last)
{
    if (last.valid && last.buses == buses && last.perBus == perBus && last.available == available)
    {
        if (last.Holds(host))
            return;
        if (last.hostNull == (host == nullptr))
        {
            Remap(host, buses, perBus, available, nullBusOnMissing, table, filled, last);
            return;
        }
    }
    MapAndLearn(host, buses, perBus, available, nullBusOnMissing, table, filled, last);
}
} // namespace

YVSTChannelLayout YVSTChannelLayout::ForPlugin(int32_t inputs, int32_t outputs, int32_t perBus)
{
    YVSTChannelLayout layout;
    layout.pluginInputs = inputs;
    layout.pluginOutputs = outputs;
    layout.channelsPerBus = perBus;
    layout.recordInputs = inputs;
    layout.recordOutputs = outputs;
    layout.connectedInputs = inputs;
    layout.connectedOutputs = outputs;
    layout.fullArrangement = true;
    return layout;
}

void YVSTChannelLayout::MapAnew(float* const* hostInputs, float* const* hostOutputs,
                                YVSTChannelTables& tables) const
{
    tables.mappedLayout = *this;
    const int32_t perBus = channelsPerBus > 0 ? channelsPerBus : 1;
    MapDirection(hostInputs, pluginInputs / perBus, perBus, std::min(connectedInputs, recordInputs), true,
                 tables.inputs, tables.filledInputs, tables.mappedInputs);
    MapDirection(hostOutputs, pluginOutputs / perBus, perBus, std::min(connectedOutputs, recordOutputs),
                 false, tables.outputs, tables.filledOutputs, tables.mappedOutputs);
}

YVSTArrangementResult YApplySpeakerArrangement(const VstSpeakerArrangement* input,
                                               const VstSpeakerArrangement* output, int32_t inputs,
                                               int32_t outputs, int32_t perBus)
{
    YVSTArrangementResult result;
    if (input == nullptr || output == nullptr || input->numChannels < 0 || output->numChannels < 0 ||
        input->numChannels > inputs || output->numChannels > outputs)
        return result;
    const int32_t channels = std::max(perBus, 1);
    result.accepted = true;
    if (inputs / channels == 0)
    {
        result.connectedInputs = 0;
        result.pluginInputs = 0;
    }
    else
    {
        result.connectedInputs = input->numChannels;
        result.pluginInputs = std::min(input->numChannels, channels);
    }
    result.connectedOutputs = output->numChannels;
    result.pluginOutputs = std::max(1, std::min(output->numChannels, channels));
    result.fullArrangement = result.connectedInputs == inputs && result.connectedOutputs == outputs;
    return result;
}

YVSTHostChannels YReduceForHostVersion(int32_t hostVersion, int32_t inputs, int32_t outputs, int32_t perBus)
{
    YVSTHostChannels result{inputs, outputs, perBus, false};
    if (hostVersion < 2300 && inputs >= 1)
    {
        const int32_t buses = perBus > 0 ? inputs / perBus : 0;
        result.inputs = std::min(inputs, 2 * buses);
        result.outputs = std::min(outputs, 2);
        result.channelsPerBus = 2;
        result.reduced = true;
    }
    if (hostVersion < 100)
        result.inputs = std::max(result.inputs, 2);
    return result;
}

int32_t YVSTCanDo(const char* capability, bool receivesMIDI, bool sendsMIDI)
{
    if (capability == nullptr)
        return 0;
    const auto is = [capability](const char* text) { return std::strcmp(capability, text) == 0; };
    if (is("receiveVstEvents") || is("receiveVstEvent") || is("receiveVstMidiEvents") ||
        is("receiveVstMidiEvent"))
        return receivesMIDI ? 1 : -1;
    if (is("sendVstEvents") || is("sendVstEvent") || is("sendVstMidiEvents") || is("sendVstMidiEvent"))
        return sendsMIDI ? 1 : -1;
    if (is("plugAsChannelInsert") || is("canMono") || is("plugAsSend") || is("receiveVstTimeInfo"))
        return 1;
    if (is("bypass"))
        return 1;
    return 0;
}
} // namespace Vst2
