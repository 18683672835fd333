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
// leading slots that may hold pointers: only those beyond the slots written now are cleared.
template <typename TPointer>
void MapDirection(float* const* host, int32_t buses, int32_t perBus, int32_t available, bool nullBusOnMissing,
                  TPointer* table, int32_t& filled, YVSTMappedHost& last)
{
    // The table is a function of the counts and of the host pointers a mapping may read alone.
    if (last.Matches(host, buses, perBus, available))
        return;
    last.Keep(host, buses, perBus, available);
    int32_t written = 0;
    if (host != nullptr && available > 0 && perBus > 0)
    {
        const int32_t channels = std::min(perBus, YVSTChannelLayout::kSlotsPerBus);
        const int32_t mapped = std::clamp(buses, 0, YVSTChannelLayout::kMaximumBuses);
        int32_t h = 0;
        for (int32_t b = 0; b < mapped; ++b)
        {
            TPointer* slots = table + b * YVSTChannelLayout::kSlotsPerBus;
            const bool missing = h >= available;
            if ((missing && nullBusOnMissing) || host[std::min(h, available - 1)] == nullptr)
            {
                std::fill(slots, slots + YVSTChannelLayout::kSlotsPerBus, nullptr);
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
        std::fill(table + written, table + filled, nullptr);
    filled = written;
}

// How many leading host pointers a mapping may read: it reads none beyond its buses' channels.
int32_t ReadableChannels(float* const* host, int32_t buses, int32_t perBus, int32_t available)
{
    if (host == nullptr || buses <= 0 || perBus <= 0 || available <= 0)
        return 0;
    return int32_t(std::min<int64_t>(available, int64_t(buses) * perBus));
}
} // namespace

bool YVSTMappedHost::Matches(float* const* host, int32_t busCount, int32_t channels, int32_t readable) const
{
    if (!valid || hostNull != (host == nullptr) || buses != busCount || perBus != channels ||
        available != readable)
        return false;
    const int32_t n = ReadableChannels(host, busCount, channels, readable);
    for (int32_t k = 0; k < n; ++k)
        if (pointers[k] != host[k])
            return false;
    return true;
}

void YVSTMappedHost::Keep(float* const* host, int32_t busCount, int32_t channels, int32_t readable)
{
    const int32_t n = ReadableChannels(host, busCount, channels, readable);
    valid = n <= YVSTChannelLayout::kSlots;
    hostNull = host == nullptr;
    buses = busCount;
    perBus = channels;
    available = readable;
    if (valid)
        std::copy(host, host + n, pointers);
}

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

void YVSTChannelLayout::Map(float* const* hostInputs, float* const* hostOutputs,
                            YVSTChannelTables& tables) const
{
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
