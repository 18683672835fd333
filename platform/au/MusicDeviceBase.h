// AUMIDIBase and MusicDeviceBase of the Audio Unit kit: the MIDI side of a unit and the music device
// that joins it to AUBase.
#pragma once

#include "platform/au/AUBase.h"

#include <cstdint>

// The MIDI entries of a unit. Base: events and system-exclusive messages are ignored (noErr).
class AUMIDIBase
{
public:
    explicit AUMIDIBase(AUBase& unit);
    AUMIDIBase(const AUMIDIBase&) = delete;
    AUMIDIBase& operator=(const AUMIDIBase&) = delete;
    virtual ~AUMIDIBase();

    virtual OSStatus MIDIEvent(uint32_t status, uint32_t data1, uint32_t data2, uint32_t offsetSampleFrame);
    virtual OSStatus SysEx(const uint8_t* data, uint32_t length);

    // The Component Manager path's MIDI selectors; badComponentSelector for others.
    static ComponentResult ComponentEntryDispatch(ComponentParameters* params, AUMIDIBase* unit);

private:
    AUBase& mAUBaseInstance;
};

// A music device: an AUBase (primary base) with the MIDI side and notes.
class MusicDeviceBase : public AUBase, public AUMIDIBase
{
public:
    MusicDeviceBase(ComponentInstance instance, uint32_t numInputs, uint32_t numOutputs,
                    uint32_t numGroups = 0);

    // Reached through either base. Base: ignored (noErr).
    OSStatus MIDIEvent(uint32_t status, uint32_t data1, uint32_t data2, uint32_t offsetSampleFrame) override;

    // Notes with a null parameter record answer −50.
    OSStatus DispatchStartNote(MusicDeviceInstrumentID instrument, MusicDeviceGroupID group,
                               NoteInstanceID* outNoteInstanceID, uint32_t offsetSampleFrame,
                               const MusicDeviceNoteParams* params);

    // The Component Manager path: note and MIDI selectors, then AUBase's.
    static ComponentResult ComponentEntryDispatch(ComponentParameters* params, MusicDeviceBase* unit);
};
