// Vst2::YVSTChannelLayout: the channels a VST 2 host connected and how its flat channel arrays map onto
// the plug-in's eight slots per bus.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include "core/simd/YLanesSSE2.h"
#endif

namespace Vst2
{
struct VstSpeakerArrangement;
struct YVSTChannelTables;

// The host's side (record counts and connected counts) and the plug-in's side (declared channels, channels
// per bus) of one VST 2 instance. Plain data; copied by the adapter, read on the audio thread.
struct YVSTChannelLayout
{
    static constexpr int32_t kSlotsPerBus = 8;
    static constexpr int32_t kMaximumBuses = 16;
    static constexpr int32_t kSlots = kSlotsPerBus * kMaximumBuses;

    // The plug-in's declared input and output channels (main bus, then side chain) and channels per bus.
    int32_t pluginInputs = 2;
    int32_t pluginOutputs = 2;
    int32_t channelsPerBus = 2;
    // The lengths of the host's arrays: the effect record's input and output counts.
    int32_t recordInputs = 2;
    int32_t recordOutputs = 2;
    // Channels the host connected; start as the plug-in's declared counts.
    int32_t connectedInputs = 2;
    int32_t connectedOutputs = 2;
    // Whether the host connected exactly the declared counts.
    bool fullArrangement = true;

    // The counts of a new plug-in: connected = declared, full arrangement.
    static YVSTChannelLayout ForPlugin(int32_t inputs, int32_t outputs, int32_t perBus);

    bool operator==(const YVSTChannelLayout&) const = default;

    // Fills the plug-in's pointer tables from the host's arrays, bus by bus: a bus whose first host channel
    // is missing gets null slots; a bus the host connected fewer channels to repeats its last connected
    // channel; slots past the bus's channels repeat its last pointer; slots past the buses are null. No host
    // channel at or beyond the record's count (or the connected count) is ever read. Null host arrays give
    // null tables. Only slots an earlier call may have filled are cleared, so a block costs the slots of
    // its buses; a block whose host arrays hold the pointers of the last one under the same layout only
    // compares the layout and the pointers. Audio thread; allocates nothing.
    // Inline: the usual block only compares (see below).
    void Map(float* const* hostInputs, float* const* hostOutputs, YVSTChannelTables& tables) const;
    // Whether the layout is `other` (operator==), in two wide compares of the counts and one of the flag
    // (every block asks).
    bool SameAs(const YVSTChannelLayout& other) const;

private:
    // Map's work when the layout or a pointer it may read changed.
    void MapAnew(float* const* hostInputs, float* const* hostOutputs, YVSTChannelTables& tables) const;
};

// What one direction's last mapping read and learnt: the counts it mapped with, the host pointers it could
// read, and for each slot it wrote the host channel its pointer comes from (counted from 1; 0 is null)
// whenever no host pointer is null. Under the same counts a block with the same pointers finds its table
// filled, and one with other pointers fills it from the learnt positions.
struct YVSTMappedHost
{
    bool valid = false; // false until a mapping is learnt, and when the host had more channels than kSlots
    bool hostNull = false;
    int32_t buses = 0;
    int32_t perBus = 0;
    int32_t available = 0;
    int32_t readable = 0; // host pointers a mapping may read
    int32_t written = 0;  // leading slots a mapping writes
    // Whether every bus the mapping writes is a pair of host channels, its second repeated in the rest of
    // the bus (the usual stereo buses): positions p, p + 1, p + 1, ... with p from 1.
    bool pairs = false;
    // The usual arrays' compare: the `readable` pointers (2 or 4) of a valid mapping of a host array that
    // was not null, compared in one or two wide compares; 0 for any other mapping.
    int32_t wide = 0;
    float* pointers[YVSTChannelLayout::kSlots] = {};
    uint8_t positions[YVSTChannelLayout::kSlots] = {};

    // Whether a host array holds the pointers the last mapping under the same counts read (and is null
    // when that one was): then the table stands as it is. The comparison stops at the first pair that
    // moved.
    bool Holds(float* const* host) const
    {
#if defined(__SSE2__)
        // The usual arrays (one or two stereo buses) in one or two wide compares, without a loop and
        // without the looks below, which such a mapping passes.
        using YLanesSSE2::I128;
        const auto samePair = [](float* const* a, float* const* b)
        { return EqualInt32s(I128::Load(a), I128::Load(b)); };
        static_assert(sizeof(float*) == 8, "two pointers fill one register");
        if (wide == 4 && host != nullptr)
            return ByteMask(samePair(host, pointers) & samePair(host + 2, pointers + 2)) == 0xFFFF;
        if (wide == 2 && host != nullptr)
            return ByteMask(samePair(host, pointers)) == 0xFFFF;
#endif
        if (!valid || hostNull != (host == nullptr))
            return false;
        const int32_t n = readable;
        int32_t k = 0;
        // Two at a time: the host's arrays are mostly pairs of channels.
        for (; k + 2 <= n; k += 2)
            if ((host[k] != pointers[k]) | (host[k + 1] != pointers[k + 1]))
                return false;
        return k == n || host[k] == pointers[k];
    }

    // The usual stereo buses (`wide` 4 and pairs: two buses of two host channels each) of a host array whose
    // pointers moved under the counts of the last mapping: none null, the table's buses filled from them
    // as the learnt positions say, the pointers kept, and true; false, with nothing changed, for any other
    // mapping or a null pointer (the mapping is then made again). Audio thread.
    template <typename TPointer>
    bool RefillPairs(float* const* host, TPointer* table)
    {
        if (wide != 4 || !pairs || written != 2 * YVSTChannelLayout::kSlotsPerBus || host == nullptr)
            return false;
        float* const from[5] = {nullptr, host[0], host[1], host[2], host[3]};
        if ((from[1] == nullptr) | (from[2] == nullptr) | (from[3] == nullptr) | (from[4] == nullptr))
            return false;
        for (int32_t k = 0; k < 4; ++k)
            pointers[k] = from[k + 1];
        FillPairs(from, positions, written, table);
        return true;
    }

    // Fills whole buses of pairs (`pairs`) from `from`, indexed by position: each bus's first two slots at
    // once and its second pointer into the rest, a few stores a bus instead of one a slot.
    template <typename TPointer>
    [[gnu::always_inline]] static void FillPairs(float* const* from, const uint8_t* positions,
                                                 int32_t written, TPointer* table)
    {
        static_assert(sizeof(TPointer) == sizeof(float*), "a slot holds one pointer");
        for (int32_t k = 0; k < written; k += YVSTChannelLayout::kSlotsPerBus)
        {
            float* const first = from[positions[k]];
            float* const second = from[positions[k + 1]];
#if defined(__SSE2__)
            static_assert(YVSTChannelLayout::kSlotsPerBus == 8, "a bus is four registers");
            using YLanesSSE2::I128;
            const I128 pair = I128::Int64s(int64_t(reinterpret_cast<intptr_t>(first)),
                                           int64_t(reinterpret_cast<intptr_t>(second)));
            const I128 rest = I128::Int64s(int64_t(reinterpret_cast<intptr_t>(second)));
            pair.Store(table + k);
            rest.Store(table + k + 2);
            rest.Store(table + k + 4);
            rest.Store(table + k + 6);
#else
            table[k] = first;
            for (int32_t c = 1; c < YVSTChannelLayout::kSlotsPerBus; ++c)
                table[k + c] = second;
#endif
        }
    }
};

// The plug-in's pointer tables of one instance (kSlots entries each, null at first), kept between blocks
// with the count of leading slots of each that may hold pointers and what the last mapping of each read.
struct YVSTChannelTables
{
    const float* inputs[YVSTChannelLayout::kSlots] = {};
    float* outputs[YVSTChannelLayout::kSlots] = {};
    int32_t filledInputs = 0;
    int32_t filledOutputs = 0;
    YVSTMappedHost mappedInputs;
    YVSTMappedHost mappedOutputs;
    // The layout of the last mapping.
    YVSTChannelLayout mappedLayout;
};

// The counts a host's speaker arrangements give (setSpeakerArrangement).
struct YVSTArrangementResult
{
    bool accepted = false;
    int32_t connectedInputs = 0;
    int32_t connectedOutputs = 0;
    // The channel counts the plug-in is given.
    int32_t pluginInputs = 0;
    int32_t pluginOutputs = 0;
    bool fullArrangement = false;
};

// Applies the host's input and output arrangements to a plug-in of `inputs` / `outputs` declared channels:
// refused when a record is null, has a negative count, or has more channels than declared.
YVSTArrangementResult YApplySpeakerArrangement(const VstSpeakerArrangement* input,
                                               const VstSpeakerArrangement* output, int32_t inputs,
                                               int32_t outputs, int32_t perBus);

// The channel counts an old host sees: hosts below version 2300 get at most two channels per bus (two
// buses of inputs, two outputs) when the plug-in has inputs, and hosts below 100 at least two inputs.
struct YVSTHostChannels
{
    int32_t inputs;
    int32_t outputs;
    // Channels per bus after the reduction (2 when reduced).
    int32_t channelsPerBus;
    bool reduced;
};
inline bool YVSTChannelLayout::SameAs(const YVSTChannelLayout& other) const
{
    static_assert(offsetof(YVSTChannelLayout, pluginInputs) == 0 &&
                      offsetof(YVSTChannelLayout, connectedOutputs) == 6 * sizeof(int32_t) &&
                      offsetof(YVSTChannelLayout, fullArrangement) == 7 * sizeof(int32_t),
                  "the seven counts lead the layout, the flag follows them");
#if defined(__SSE2__)
    // Counts 0 ... 3 and 3 ... 6 (the flag's word holds padding, so it is compared apart).
    using YLanesSSE2::I128;
    const auto counts = [](const YVSTChannelLayout& layout, int first)
    { return I128::Load(reinterpret_cast<const char*>(&layout) + 4 * first); };
    const I128 same =
        EqualInt32s(counts(*this, 0), counts(other, 0)) & EqualInt32s(counts(*this, 3), counts(other, 3));
    return (ByteMask(same) == 0xFFFF) & (fullArrangement == other.fullArrangement);
#else
    return *this == other;
#endif
}

inline void YVSTChannelLayout::Map(float* const* hostInputs, float* const* hostOutputs,
                                   YVSTChannelTables& tables) const
{
    if (tables.mappedLayout.SameAs(*this) && tables.mappedOutputs.Holds(hostOutputs))
    {
        if (tables.mappedInputs.Holds(hostInputs))
            return;
        // A host that hands over its inputs further along every block (a ring of buffers, a file read
        // on): the usual stereo buses go to their slots at once.
        if (tables.mappedInputs.RefillPairs(hostInputs, tables.inputs))
            return;
    }
    MapAnew(hostInputs, hostOutputs, tables);
}

YVSTHostChannels YReduceForHostVersion(int32_t hostVersion, int32_t inputs, int32_t outputs, int32_t perBus);

// The answer to a capability text (compared exactly): 1, -1 or 0.
int32_t YVSTCanDo(const char* capability, bool receivesMIDI, bool sendsMIDI);
} // namespace Vst2
