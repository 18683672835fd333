// CoreMIDI of the Audio Unit kit: building and walking packet lists.
#include "platform/au/CoreMIDI.h"

#include <cstring>

// Lays out MIDI packets back to back in a buffer the caller owns: Init empties the list, each Add
// writes behind the packet the previous call answered, and Next steps by a packet's real length.
MIDIPacket* MIDIPacketListInit(MIDIPacketList* list)
{
    list->numPackets = 0;
    return list->packet;
}

MIDIPacket* MIDIPacketListAdd(MIDIPacketList* list, size_t listSize, MIDIPacket* current, uint64_t time,
                              size_t dataBytes, const uint8_t* data)
{
    if (current == nullptr || dataBytes > sizeof(current->data))
        return nullptr;
    uint8_t* where = reinterpret_cast<uint8_t*>(current);
    if (list->numPackets > 0)
        where = const_cast<uint8_t*>(reinterpret_cast<const uint8_t*>(MIDIPacketNext(current)));
    // Counted by field, since sizeof(MIDIPacket) includes all 256 data bytes. Three data bytes in
    // an empty list need 4 + 10 + 3 = 17 bytes, so a listSize of 17 just fits.
    const size_t header = sizeof(uint64_t) + sizeof(uint16_t);
    const size_t used = size_t(where - reinterpret_cast<uint8_t*>(list));
    if (used + header + dataBytes > listSize)
        return nullptr;
    auto* packet = reinterpret_cast<MIDIPacket*>(where);
    packet->timeStamp = time;
    packet->length = uint16_t(dataBytes);
    if (dataBytes > 0)
        std::memcpy(where + header, data, dataBytes);
    ++list->numPackets;
    return packet;
}

const MIDIPacket* MIDIPacketNext(const MIDIPacket* packet)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(packet);
    return reinterpret_cast<const MIDIPacket*>(bytes + sizeof(uint64_t) + sizeof(uint16_t) + packet->length);
}
