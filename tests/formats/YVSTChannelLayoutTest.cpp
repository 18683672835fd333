// Tests of the VST 2 channel mapping, speaker arrangements, old-host counts and capability answers.
#include "formats/vst2/YVSTChannelLayout.h"

#include "platform/vst2/Vst2Types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <new>
#include <random>

using Vst2::YVSTChannelLayout;

namespace
{
// Host channels with recognisable addresses.
struct HostChannels
{
    // Four floats per channel let the random test below add an offset of up to three and still
    // point into the channel's own row.
    float samples[16][4] = {};
    float* pointers[16];
    // The pointers aim into this object's own samples, so it is declared where it is used: a copy
    // would still point at the samples of the first.
    HostChannels()
    {
        for (int k = 0; k < 16; ++k)
            pointers[k] = samples[k];
    }
};

Vst2::VstSpeakerArrangement Arrangement(int32_t channels)
{
    Vst2::VstSpeakerArrangement arrangement{};
    arrangement.numChannels = channels;
    return arrangement;
}
} // namespace

// Slots come in groups of eight per bus, here 0 to 7 for the main bus and 8 to 15 for the side
// chain. Within a bus, the last connected host channel repeats to the end of the group; a bus with
// no connected channel is null throughout.
TEST(YVSTChannelLayoutTest, PartlyConnectedHostsRepeatTheirLastChannel)
{
    HostChannels in, out;
    Vst2::YVSTChannelTables tables;
    const float* const* inputs = tables.inputs;
    float* const* outputs = tables.outputs;

    // A stereo plug-in with side chain, two of its four inputs connected.
    YVSTChannelLayout layout = YVSTChannelLayout::ForPlugin(4, 2, 2);
    layout.connectedInputs = 2;
    layout.fullArrangement = false;
    layout.Map(in.pointers, out.pointers, tables);
    EXPECT_EQ(in.pointers[0], inputs[0]);
    for (int slot = 1; slot < 8; ++slot)
        EXPECT_EQ(in.pointers[1], inputs[slot]) << slot;
    for (int slot = 8; slot < 16; ++slot)
        EXPECT_EQ(nullptr, inputs[slot]) << slot;
    EXPECT_EQ(out.pointers[1], outputs[7]);

    // One connected input on a stereo bus feeds every slot of the bus.
    layout = YVSTChannelLayout::ForPlugin(2, 2, 2);
    layout.connectedInputs = 1;
    // The tables still hold the first mapping, in which slots 1 to 7 had channel 1; this call has
    // to overwrite them with channel 0.
    layout.Map(in.pointers, out.pointers, tables);
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(in.pointers[0], inputs[slot]) << slot;
}

TEST(YVSTChannelLayoutTest, NoHostChannelBeyondTheRecordIsRead)
{
    HostChannels in, out;
    // The host's arrays are as long as the record says, shorter than the connected counts.
    float* shortInputs[2] = {in.pointers[0], in.pointers[1]};
    // The arrays really have this length, so a mapping that went by the connected counts would
    // read past their ends and not just choose a wrong channel.
    float* shortOutputs[1] = {out.pointers[0]};
    YVSTChannelLayout layout = YVSTChannelLayout::ForPlugin(12, 6, 6);
    layout.recordInputs = 2;
    layout.recordOutputs = 1;
    Vst2::YVSTChannelTables tables;
    layout.Map(shortInputs, shortOutputs, tables);
    const float* const* inputs = tables.inputs;
    float* const* outputs = tables.outputs;
    // Slot 5 would take host channel 5, but the record ends after two, so channel 1 repeats. Slot
    // 8 starts the second bus, at host channel 6, with no channel of its own bus to fall back on,
    // and stays null.
    EXPECT_EQ(in.pointers[1], inputs[5]);
    EXPECT_EQ(nullptr, inputs[8]);
    EXPECT_EQ(out.pointers[0], outputs[5]);
    layout.Map(nullptr, nullptr, tables);
    EXPECT_EQ(nullptr, inputs[0]);
    EXPECT_EQ(nullptr, outputs[0]);
}

TEST(YVSTChannelLayoutTest, FewerBusesThanTheLastBlockLeaveTheFormerSlotsNull)
{
    HostChannels in, out;
    Vst2::YVSTChannelTables tables;
    // Three buses of two channels, then one bus, then no host arrays, then a bus whose host channel is null.
    YVSTChannelLayout wide = YVSTChannelLayout::ForPlugin(6, 6, 2);
    wide.Map(in.pointers, out.pointers, tables);
    // The third bus starts at slot 2 * 8 = 16 and host channel 2 * 2 = 4; slot 23 is its last and
    // repeats host channel 5.
    EXPECT_EQ(in.pointers[4], tables.inputs[16]);
    EXPECT_EQ(out.pointers[5], tables.outputs[23]);

    const YVSTChannelLayout narrow = YVSTChannelLayout::ForPlugin(2, 2, 2);
    narrow.Map(in.pointers, out.pointers, tables);
    EXPECT_EQ(in.pointers[1], tables.inputs[7]);
    narrow.Map(nullptr, out.pointers, tables);
    for (int slot = 0; slot < YVSTChannelLayout::kSlots; ++slot)
    {
        EXPECT_EQ(nullptr, tables.inputs[slot]) << slot;
        if (slot >= 8)
        {
            EXPECT_EQ(nullptr, tables.outputs[slot]) << slot;
        }
    }

    wide.Map(in.pointers, out.pointers, tables);
    // Host channel 1 stays connected, yet slots 1 to 7 must be null too: a null first channel
    // empties the bus.
    in.pointers[0] = nullptr;
    narrow.Map(in.pointers, out.pointers, tables);
    for (int slot = 0; slot < YVSTChannelLayout::kSlots; ++slot)
        EXPECT_EQ(nullptr, tables.inputs[slot]) << slot;
}

TEST(YVSTChannelLayoutTest, TablesKeptBetweenBlocksHoldWhatAFreshMappingGives)
{
    // One host array whose pointers the host changes in place (some to null, all moving on, or only the
    // inputs moving on), layouts that change between blocks and blocks that repeat the last one: the kept
    // tables always equal a mapping into fresh tables.
    HostChannels in, out, other;
    // The arrays keep their addresses for the whole test while their contents change, so a mapping
    // that recognised a repeated block by the array address alone would fail here.
    float* hostInputs[16];
    float* hostOutputs[16];
    std::copy(std::begin(in.pointers), std::end(in.pointers), hostInputs);
    std::copy(std::begin(out.pointers), std::end(out.pointers), hostOutputs);
    const uint32_t seed = 32032u;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    Vst2::YVSTChannelTables kept;
    YVSTChannelLayout layout = YVSTChannelLayout::ForPlugin(4, 2, 2);
    for (int block = 0; block < 3000; ++block)
    {
        SCOPED_TRACE(testing::Message() << "block " << block);
        switch (random() % 8)
        {
        case 0: // another layout
        {
            const int32_t perBus = int32_t(1 + random() % 3);
            layout = YVSTChannelLayout::ForPlugin(perBus * int32_t(random() % 4),
                                                  perBus * int32_t(1 + random() % 3), perBus);
            // These counts are drawn from 0 to 8 without regard to the plug-in's own, so they may
            // fall short of them, match them or exceed them. The ceiling of 8 stays well inside
            // the sixteen host pointers.
            layout.connectedInputs = int32_t(random() % 9);
            layout.connectedOutputs = int32_t(random() % 9);
            layout.recordInputs = int32_t(random() % 9);
            layout.recordOutputs = int32_t(random() % 9);
            break;
        }
        case 1: // a host pointer moved in place, or went null
        {
            float** array = random() % 2 != 0 ? hostInputs : hostOutputs;
            const int k = int(random() % 8);
            array[k] = random() % 4 == 0 ? nullptr : other.pointers[random() % 16];
            break;
        }
        case 2:
        case 3: // every host pointer moves on, as a host reading its channels further along does
            for (int k = 0; k < 16; ++k)
            {
                if (hostInputs[k] != nullptr)
                    hostInputs[k] = other.pointers[(k + block) % 16] + block % 4;
                if (hostOutputs[k] != nullptr)
                    hostOutputs[k] = other.pointers[(k + 3 * block) % 16] + block % 4;
            }
            break;
        case 4: // only the inputs move on, as a host that reads a file into fixed outputs does
            for (int k = 0; k < 16; ++k)
                if (hostInputs[k] != nullptr)
                    hostInputs[k] = other.pointers[(k + 5 * block) % 16] + block % 4;
            break;
        default: // the same block again
            break;
        }
        // The null is passed for this block alone and the arrays keep their pointers, so the next
        // block may bring back exactly the channels seen before the gap.
        const bool noInputs = random() % 16 == 0;
        const bool noOutputs = random() % 32 == 0;
        float* const* inputs = noInputs ? nullptr : hostInputs;
        float* const* outputs = noOutputs ? nullptr : hostOutputs;
        layout.Map(inputs, outputs, kept);
        Vst2::YVSTChannelTables fresh;
        layout.Map(inputs, outputs, fresh);
        for (int slot = 0; slot < YVSTChannelLayout::kSlots; ++slot)
        {
            ASSERT_EQ(fresh.inputs[slot], kept.inputs[slot]) << slot;
            ASSERT_EQ(fresh.outputs[slot], kept.outputs[slot]) << slot;
        }
    }
}

TEST(YVSTChannelLayoutTest, MovingInputsOfTheUsualBusesFillTheTablesAFreshMappingGives)
{
    // The usual stereo main and side-chain inputs and stereo outputs, block after block: 'i' the inputs
    // move on, 'o' the outputs too, 'n' an input goes null, 'b' it comes back, 's' a side-chain input
    // repeats a main one, '.' the same pointers again. The kept tables always equal a fresh mapping's.
    HostChannels channels;
    float* hostInputs[4] = {channels.pointers[0], channels.pointers[1], channels.pointers[2],
                            channels.pointers[3]};
    float* hostOutputs[2] = {channels.pointers[4], channels.pointers[5]};
    const YVSTChannelLayout layout = YVSTChannelLayout::ForPlugin(4, 2, 2);
    Vst2::YVSTChannelTables kept;
    // The order puts moves right next to nulls and returns: block 8 nulls input 3, block 9 moves
    // the others, block 10 nulls input 2 and block 11 restores both.
    const char events[] = "i.iioi.ininbii.sio.ii";
    for (int block = 0; events[block] != 0; ++block)
    {
        SCOPED_TRACE(testing::Message() << "block " << block << " " << events[block]);
        const int step = 1 + block % 3;
        switch (events[block])
        {
        case 'o':
            for (float*& output : hostOutputs)
                output += step;
            [[fallthrough]];
        case 'i':
            for (float*& input : hostInputs)
                if (input != nullptr)
                    input += step;
            break;
        case 'n':
            // The index runs from 1 to 3, so the first main input stays connected throughout this
            // test.
            hostInputs[1 + block % 3] = nullptr;
            break;
        case 'b':
            // An input comes back at another address than the one it left: input 2 returns as
            // channel 10.
            for (int k = 0; k < 4; ++k)
                if (hostInputs[k] == nullptr)
                    hostInputs[k] = channels.pointers[8 + k];
            break;
        case 's':
            hostInputs[2] = hostInputs[0];
            break;
        default:
            break;
        }
        layout.Map(hostInputs, hostOutputs, kept);
        Vst2::YVSTChannelTables fresh;
        layout.Map(hostInputs, hostOutputs, fresh);
        for (int slot = 0; slot < YVSTChannelLayout::kSlots; ++slot)
        {
            ASSERT_EQ(fresh.inputs[slot], kept.inputs[slot]) << slot;
            ASSERT_EQ(fresh.outputs[slot], kept.outputs[slot]) << slot;
        }
        // Checks slot 8, the first of the side-chain bus, against the host pointer itself, since
        // two tables filled by the same code could agree and both be wrong.
        EXPECT_EQ(kept.inputs[8], hostInputs[2] != nullptr ? hostInputs[2] : nullptr);
    }
}

TEST(YVSTChannelLayoutTest, ALayoutIsTheSameOnlyWithEveryCountAndTheFlagTheSame)
{
    const YVSTChannelLayout base = YVSTChannelLayout::ForPlugin(4, 2, 2);
    // A copy in storage whose padding holds other bytes is the same layout.
    alignas(YVSTChannelLayout) unsigned char storage[sizeof(YVSTChannelLayout)];
    // A comparison of the raw bytes could see these leftovers in the padding and call equal
    // layouts different; SameAs has to compare the members.
    std::fill(std::begin(storage), std::end(storage), 0xA5);
    const YVSTChannelLayout* copy = new (storage) YVSTChannelLayout(base);
    EXPECT_TRUE(copy->SameAs(base));
    EXPECT_TRUE(base.SameAs(*copy));
    // A count added to the layout belongs in this list too, or a SameAs that forgets it passes
    // unnoticed.
    int32_t YVSTChannelLayout::*const counts[] = {
        &YVSTChannelLayout::pluginInputs,    &YVSTChannelLayout::pluginOutputs,
        &YVSTChannelLayout::channelsPerBus,  &YVSTChannelLayout::recordInputs,
        &YVSTChannelLayout::recordOutputs,   &YVSTChannelLayout::connectedInputs,
        &YVSTChannelLayout::connectedOutputs};
    for (int32_t YVSTChannelLayout::*count : counts)
    {
        YVSTChannelLayout changed = base;
        changed.*count += 1;
        EXPECT_FALSE(changed.SameAs(base));
        EXPECT_FALSE(base.SameAs(changed));
    }
    YVSTChannelLayout changed = base;
    changed.fullArrangement = false;
    EXPECT_FALSE(changed.SameAs(base));
}

TEST(YVSTChannelLayoutTest, SpeakerArrangementsSetTheConnectedAndPluginCounts)
{
    // The plug-in asked has 4 inputs, 2 outputs and 2 channels per bus. Four inputs give a
    // connected count of 4 but a plug-in count of 2, one bus's worth; the flag is set there, where
    // both counts reach the plug-in's own. Five inputs, three outputs or a negative count are
    // refused, with zeros in the result.
    struct Case
    {
        int32_t in, out;
        bool accepted;
        int32_t connectedIn, connectedOut, pluginIn, pluginOut;
        bool full;
    } cases[] = {
        {2, 2, true, 2, 2, 2, 2, false},  {4, 2, true, 4, 2, 2, 2, true},   {1, 1, true, 1, 1, 1, 1, false},
        {5, 2, false, 0, 0, 0, 0, false}, {2, 3, false, 0, 0, 0, 0, false}, {-1, 2, false, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        const Vst2::VstSpeakerArrangement a = Arrangement(c.in), b = Arrangement(c.out);
        const Vst2::YVSTArrangementResult r = Vst2::YApplySpeakerArrangement(&a, &b, 4, 2, 2);
        EXPECT_EQ(c.accepted, r.accepted) << c.in << " " << c.out;
        EXPECT_EQ(c.connectedIn, r.connectedInputs);
        EXPECT_EQ(c.connectedOut, r.connectedOutputs);
        EXPECT_EQ(c.pluginIn, r.pluginInputs);
        EXPECT_EQ(c.pluginOut, r.pluginOutputs);
        EXPECT_EQ(c.full, r.fullArrangement);
    }
    const Vst2::VstSpeakerArrangement stereo = Arrangement(2);
    EXPECT_FALSE(Vst2::YApplySpeakerArrangement(nullptr, &stereo, 4, 2, 2).accepted);
    EXPECT_FALSE(Vst2::YApplySpeakerArrangement(&stereo, nullptr, 4, 2, 2).accepted);
}

TEST(YVSTChannelLayoutTest, OldHostsSeeAtMostTwoChannelsPerBus)
{
    // The limit lies between 2299 and 2300. Twelve inputs at 6 per bus are two buses, so the older
    // host sees 2 * 2 = 4. The mono plug-in's input becomes 2 while its output stays 1.
    struct Case
    {
        int32_t version, inputs, outputs, perBus;
        int32_t hostInputs, hostOutputs, hostPerBus;
    } cases[] = {{2299, 4, 2, 2, 4, 2, 2},
                 {2299, 12, 6, 6, 4, 2, 2},
                 {2300, 12, 6, 6, 12, 6, 6},
                 {50, 1, 1, 1, 2, 1, 2},
                 {2400, 0, 2, 2, 0, 2, 2}};
    for (const Case& c : cases)
    {
        const Vst2::YVSTHostChannels r =
            Vst2::YReduceForHostVersion(c.version, c.inputs, c.outputs, c.perBus);
        EXPECT_EQ(c.hostInputs, r.inputs) << c.version << " " << c.inputs;
        EXPECT_EQ(c.hostOutputs, r.outputs);
        EXPECT_EQ(c.hostPerBus, r.channelsPerBus);
    }
}

TEST(YVSTChannelLayoutTest, CapabilitiesAnswerFromTheTable)
{
    // The answers are those of the VST 2 canDo call: 1 for yes, -1 for no, 0 for not known. The
    // last entry differs from the second in the case of its first letter alone and gets 0, so
    // texts are matched with case.
    struct Case
    {
        const char* text;
        int32_t answer;
    } cases[] = {{"bypass", 1},
                 {"receiveVstTimeInfo", 1},
                 {"offline", 0},
                 {"sendVstMidiEvent", -1},
                 {"receiveVstEvents", -1},
                 {"plugAsChannelInsert", 1},
                 {"canMono", 1},
                 {"plugAsSend", 1},
                 {"ReceiveVstTimeInfo", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.answer, Vst2::YVSTCanDo(c.text, false, false)) << c.text;
    EXPECT_EQ(1, Vst2::YVSTCanDo("receiveVstMidiEvent", true, false));
    // A null text gets 0 even with both flags set.
    EXPECT_EQ(0, Vst2::YVSTCanDo(nullptr, true, true));
}
