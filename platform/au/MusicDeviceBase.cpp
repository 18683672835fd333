// AUMIDIBase and MusicDeviceBase of the Audio Unit kit.
#include "platform/au/MusicDeviceBase.h"

// Turns Component Manager calls, a selector with an array of untyped parameters, into typed
// virtual calls for MIDI events, system-exclusive messages and notes. MusicDeviceBase looks at a
// selector first, passes the MIDI ones to AUMIDIBase and leaves those it does not know to AUBase.
// Subclasses change the behaviour by overriding the virtual methods, not the static dispatchers.
AUMIDIBase::AUMIDIBase(AUBase& unit)
    : mAUBaseInstance(unit)
{
}

AUMIDIBase::~AUMIDIBase() = default;

OSStatus AUMIDIBase::MIDIEvent(uint32_t, uint32_t, uint32_t, uint32_t)
{
    return noErr;
}

OSStatus AUMIDIBase::SysEx(const uint8_t*, uint32_t)
{
    return noErr;
}

ComponentResult AUMIDIBase::ComponentEntryDispatch(ComponentParameters* params, AUMIDIBase* unit)
{
    if (params == nullptr || unit == nullptr)
        return kAudio_ParamError;
    // The slots are pointer-sized integers in the order of the method's arguments; each is cast
    // back to its real type.
    const intptr_t* p = params->params;
    switch (params->what)
    {
    case kMusicDeviceMIDIEventSelect:
        return unit->MIDIEvent(uint32_t(p[0]), uint32_t(p[1]), uint32_t(p[2]), uint32_t(p[3]));
    case kMusicDeviceSysExSelect:
        return unit->SysEx(reinterpret_cast<const uint8_t*>(p[0]), uint32_t(p[1]));
    default:
        return badComponentSelector;
    }
}

// AUBase is the first base and so already built when AUMIDIBase receives a reference to it.
MusicDeviceBase::MusicDeviceBase(ComponentInstance instance, uint32_t numInputs, uint32_t numOutputs,
                                 uint32_t numGroups)
    : AUBase(instance, numInputs, numOutputs, numGroups)
    , AUMIDIBase(static_cast<AUBase&>(*this))
{
}

OSStatus MusicDeviceBase::MIDIEvent(uint32_t status, uint32_t data1, uint32_t data2,
                                    uint32_t offsetSampleFrame)
{
    // The qualified name matters: a plain MIDIEvent call would be virtual and come back here
    // without end.
    return AUMIDIBase::MIDIEvent(status, data1, data2, offsetSampleFrame);
}

OSStatus MusicDeviceBase::DispatchStartNote(MusicDeviceInstrumentID instrument, MusicDeviceGroupID group,
                                            NoteInstanceID* outNoteInstanceID, uint32_t offsetSampleFrame,
                                            const MusicDeviceNoteParams* params)
{
    // StartNote takes the record by reference, so null has to be stopped before it is
    // dereferenced.
    if (params == nullptr)
        return kAudio_ParamError;
    return StartNote(instrument, group, outNoteInstanceID, offsetSampleFrame, *params);
}

ComponentResult MusicDeviceBase::ComponentEntryDispatch(ComponentParameters* params, MusicDeviceBase* unit)
{
    if (params == nullptr || unit == nullptr)
        return kAudio_ParamError;
    const intptr_t* p = params->params;
    switch (params->what)
    {
    case kMusicDeviceMIDIEventSelect:
    case kMusicDeviceSysExSelect:
        // The pointer converts to the AUMIDIBase part, and the virtual calls made there still
        // reach the overrides of the full object.
        return AUMIDIBase::ComponentEntryDispatch(params, unit);
    case kMusicDeviceStartNoteSelect:
        return unit->DispatchStartNote(MusicDeviceInstrumentID(p[0]), MusicDeviceGroupID(p[1]),
                                       reinterpret_cast<NoteInstanceID*>(p[2]), uint32_t(p[3]),
                                       reinterpret_cast<const MusicDeviceNoteParams*>(p[4]));
    case kMusicDeviceStopNoteSelect:
        return unit->StopNote(MusicDeviceGroupID(p[0]), NoteInstanceID(p[1]), uint32_t(p[2]));
    default:
        return AUBase::ComponentEntryDispatch(params, unit);
    }
}
