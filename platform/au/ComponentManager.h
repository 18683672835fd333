// The system side of the Audio Unit kit: instance records, both entry paths' calling conventions, and the
// system calls a unit makes (component information, instance storage, parameter event notification,
// rendering another unit).
#pragma once

#include "platform/au/AUTypes.h"

#include <cstdint>
#include <initializer_list>
#include <mutex>

struct ComponentParameters;
struct AudioComponentPlugInInterface;

// The Component Manager path's entry: one call with its packed arguments and the instance's storage.
using ComponentRoutine = ComponentResult (*)(ComponentParameters* params, void* storage);
// The AudioComponent path's factory: a new plug-in record for one instance.
using AudioComponentFactoryFunction =
    AudioComponentPlugInInterface* (*)(const AudioComponentDescription* description);

// What the system does for the units a host opens; the host provides it with every instance record and
// it outlives them. Calls come from the unit's threads (notifications also from the audio thread).
class ComponentSystem
{
public:
    // The registered description of the instance's component.
    virtual OSStatus GetComponentInfo(ComponentInstance instance, AudioComponentDescription& description) = 0;
    // A parameter event of a unit for the host's listeners.
    virtual void EventListenerNotify(void* listener, void* sender, const AudioUnitEvent& event) = 0;

protected:
    ~ComponentSystem() = default;
};

// One open unit as the host made it: its system, the unit's storage (set by the unit) and how others
// call it (exactly one of `entry` and `plugIn`).
struct ComponentInstanceRecord
{
    ComponentSystem* system = nullptr;
    void* storage = nullptr;
    ComponentRoutine entry = nullptr;
    AudioComponentPlugInInterface* plugIn = nullptr;
};

// The packed arguments of a Component Manager call, in call order, one pointer-sized word each (floats
// travel as their 32-bit pattern in the low half).
struct ComponentParameters
{
    uint8_t flags;
    uint8_t paramSize;
    int16_t what;
    intptr_t params[8];
};

intptr_t ComponentFloatParameter(float value);
float ComponentParameterFloat(intptr_t word);
// Packs the arguments (at most 8) and calls the entry.
ComponentResult CallComponentEntry(ComponentRoutine entry, void* storage, int16_t what,
                                   std::initializer_list<intptr_t> arguments);

// A selector's function on the AudioComponent path; hosts cast it to the selector's own type below.
using AudioComponentMethod = OSStatus (*)(void* self, ...);

// The interface a factory hands out: the host opens and closes the instance through it and looks the
// selectors' functions up. `self` is the record itself.
struct AudioComponentPlugInInterface
{
    OSStatus (*Open)(void* self, AudioComponentInstance instance);
    OSStatus (*Close)(void* self);
    AudioComponentMethod (*Lookup)(int16_t selector);
    void* reserved;
};

using ComponentVersionProc = OSStatus (*)(void* self);
using AudioUnitInitializeProc = OSStatus (*)(void* self);
using AudioUnitUninitializeProc = OSStatus (*)(void* self);
using AudioUnitGetPropertyInfoProc = OSStatus (*)(void* self, AudioUnitPropertyID id, AudioUnitScope scope,
                                                  AudioUnitElement element, uint32_t* outDataSize,
                                                  bool* outWritable);
using AudioUnitGetPropertyProc = OSStatus (*)(void* self, AudioUnitPropertyID id, AudioUnitScope scope,
                                              AudioUnitElement element, void* outData, uint32_t* ioDataSize);
using AudioUnitSetPropertyProc = OSStatus (*)(void* self, AudioUnitPropertyID id, AudioUnitScope scope,
                                              AudioUnitElement element, const void* inData,
                                              uint32_t inDataSize);
using AudioUnitAddPropertyListenerProc = OSStatus (*)(void* self, AudioUnitPropertyID id,
                                                      AudioUnitPropertyListenerProc proc, void* userData);
using AudioUnitRemovePropertyListenerProc = OSStatus (*)(void* self, AudioUnitPropertyID id,
                                                         AudioUnitPropertyListenerProc proc);
using AudioUnitGetParameterProc = OSStatus (*)(void* self, AudioUnitParameterID id, AudioUnitScope scope,
                                               AudioUnitElement element, AudioUnitParameterValue* outValue);
using AudioUnitSetParameterProc = OSStatus (*)(void* self, AudioUnitParameterID id, AudioUnitScope scope,
                                               AudioUnitElement element, AudioUnitParameterValue value,
                                               uint32_t bufferOffset);
using AudioUnitResetProc = OSStatus (*)(void* self, AudioUnitScope scope, AudioUnitElement element);
using AudioUnitRenderProc = OSStatus (*)(void* self, AudioUnitRenderActionFlags* ioActionFlags,
                                         const AudioTimeStamp* inTimeStamp, uint32_t outputBus,
                                         uint32_t frames, AudioBufferList* ioData);
using MusicDeviceMIDIEventProc = OSStatus (*)(void* self, uint32_t status, uint32_t data1, uint32_t data2,
                                              uint32_t offsetSampleFrame);
using MusicDeviceSysExProc = OSStatus (*)(void* self, const uint8_t* data, uint32_t length);
using MusicDeviceStartNoteProc = OSStatus (*)(void* self, MusicDeviceInstrumentID instrument,
                                              MusicDeviceGroupID group, NoteInstanceID* outNoteInstanceID,
                                              uint32_t offsetSampleFrame,
                                              const MusicDeviceNoteParams* params);
using MusicDeviceStopNoteProc = OSStatus (*)(void* self, MusicDeviceGroupID group, NoteInstanceID note,
                                             uint32_t offsetSampleFrame);

// --- System calls of a unit --------------------------------------------------------------------------------

// The description of the instance's component, through its system; −50 for a null instance or output.
OSStatus GetComponentInfo(ComponentInstance instance, AudioComponentDescription* description, void* name,
                          void* info, void* icon);
void SetComponentInstanceStorage(ComponentInstance instance, void* storage);
void* GetComponentInstanceStorage(ComponentInstance instance);
// Hands a parameter event to the system of the event's unit; −50 without event or unit.
OSStatus AUEventListenerNotify(void* listener, void* sender, const AudioUnitEvent* event);
// Renders output `outputBus` of another unit, through whichever path it was opened.
OSStatus AudioUnitRender(AudioUnit unit, AudioUnitRenderActionFlags* ioActionFlags,
                         const AudioTimeStamp* inTimeStamp, uint32_t outputBus, uint32_t frames,
                         AudioBufferList* ioData);

// The process-wide lock under which units are opened (one construction at a time).
std::mutex& AUComponentOpenLock();
