// CoreMIDI of the Audio Unit kit: the packet list a unit hands its host's MIDI output call-back.
#pragma once

#include <cstddef>
#include <cstdint>

// A packet: time stamp, length, then `length` data bytes; the next packet starts right after them.
struct __attribute__((packed)) MIDIPacket
{
    uint64_t timeStamp;
    uint16_t length;
    uint8_t data[256];
};

// A 32-bit packet count, then the packets one after the other.
struct __attribute__((packed)) MIDIPacketList
{
    uint32_t numPackets;
    MIDIPacket packet[1];
};

// Bytes a list of `packets` packets of `dataBytes` bytes each takes.
constexpr size_t MIDIPacketListSize(size_t packets, size_t dataBytes)
{
    return sizeof(uint32_t) + packets * (sizeof(uint64_t) + sizeof(uint16_t) + dataBytes);
}

// Empties the list; answers its first packet.
MIDIPacket* MIDIPacketListInit(MIDIPacketList* list);
// Appends one packet after `current` (the answer of Init or of the previous Add) within the list's
// `listSize` bytes; answers the packet written, or null (nothing written) when it does not fit. Every call
// makes a packet of its own.
MIDIPacket* MIDIPacketListAdd(MIDIPacketList* list, size_t listSize, MIDIPacket* current, uint64_t time,
                              size_t dataBytes, const uint8_t* data);
// The packet after `packet`.
const MIDIPacket* MIDIPacketNext(const MIDIPacket* packet);
