// Tests of the Audio Unit kit's MIDI packet lists: the layout a host reads and the list's bounds.
#include "platform/au/CoreMIDI.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(YAUCoreMIDITest, PacketsFollowEachOtherRightAfterTheirDataBytes)
{
    std::vector<uint8_t> memory(MIDIPacketListSize(2, 4));
    auto* list = reinterpret_cast<MIDIPacketList*>(memory.data());
    const uint8_t noteOn[] = {0x90, 60, 100, 3};
    const uint8_t noteOff[] = {0x80, 60, 0, 3};
    MIDIPacket* packet = MIDIPacketListInit(list);
    packet = MIDIPacketListAdd(list, memory.size(), packet, 17, 4, noteOn);
    ASSERT_NE(packet, nullptr);
    packet = MIDIPacketListAdd(list, memory.size(), packet, 17, 4, noteOff);
    ASSERT_NE(packet, nullptr);
    // count (4) | time 8, length 2, data 4 | time 8, length 2, data 4
    const uint8_t expected[] = {2,   0, 0,  0, 17, 0, 0, 0, 0, 0, 0, 0, 4,    0,  0x90, 60,
                                100, 3, 17, 0, 0,  0, 0, 0, 0, 0, 4, 0, 0x80, 60, 0,    3};
    ASSERT_EQ(memory.size(), sizeof expected);
    EXPECT_EQ(std::memcmp(memory.data(), expected, sizeof expected), 0);
    EXPECT_EQ(MIDIPacketListAdd(list, memory.size(), packet, 18, 4, noteOn), nullptr);
    EXPECT_EQ(list->numPackets, 2u);
}
