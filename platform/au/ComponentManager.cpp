// The system side of the Audio Unit kit: argument packing and the system calls of a unit.
#include "platform/au/ComponentManager.h"

#include <cstring>

// Carries calls between units and their host over two conventions: a single entry taking packed
// words, and a plug-in record whose functions are looked up by selector. AudioUnitRender picks the
// convention from the instance record, while component information and parameter events go to the
// record's system object. Floats cross the packed form as bit patterns, converted by the first two
// functions.
intptr_t ComponentFloatParameter(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return intptr_t(bits);
}

float ComponentParameterFloat(intptr_t word)
{
    // Keeps the low 32 bits only, so whatever the upper half of a 64-bit word holds does not
    // matter; 0x3F800000 gives 1.0.
    const auto bits = uint32_t(uintptr_t(word));
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

ComponentResult CallComponentEntry(ComponentRoutine entry, void* storage, int16_t what,
                                   std::initializer_list<intptr_t> arguments)
{
    ComponentParameters params{};
    params.what = what;
    // Checked before packing, since a ninth argument would write past params.
    if (entry == nullptr || arguments.size() > sizeof params.params / sizeof params.params[0])
        return kAudio_ParamError;
    // The size is in bytes, not arguments: five arguments take 40 with 8-byte words.
    params.paramSize = uint8_t(arguments.size() * sizeof(intptr_t));
    int index = 0;
    for (intptr_t argument : arguments)
        params.params[index++] = argument;
    return entry(&params, storage);
}

OSStatus GetComponentInfo(ComponentInstance instance, AudioComponentDescription* description, void*, void*,
                          void*)
{
    if (instance == nullptr || instance->system == nullptr || description == nullptr)
        return kAudio_ParamError;
    return instance->system->GetComponentInfo(instance, *description);
}

void SetComponentInstanceStorage(ComponentInstance instance, void* storage)
{
    if (instance != nullptr)
        instance->storage = storage;
}

void* GetComponentInstanceStorage(ComponentInstance instance)
{
    return instance == nullptr ? nullptr : instance->storage;
}

OSStatus AUEventListenerNotify(void* listener, void* sender, const AudioUnitEvent* event)
{
    if (event == nullptr || event->mParameter.mAudioUnit == nullptr ||
        event->mParameter.mAudioUnit->system == nullptr)
        return kAudio_ParamError;
    event->mParameter.mAudioUnit->system->EventListenerNotify(listener, sender, *event);
    return noErr;
}

OSStatus AudioUnitRender(AudioUnit unit, AudioUnitRenderActionFlags* ioActionFlags,
                         const AudioTimeStamp* inTimeStamp, uint32_t outputBus, uint32_t frames,
                         AudioBufferList* ioData)
{
    if (unit == nullptr)
        return kAudio_ParamError;
    // The packed entry is tried first and gets the unit's storage; the plug-in path below passes
    // the record itself as self.
    if (unit->entry != nullptr)
        return CallComponentEntry(unit->entry, unit->storage, kAudioUnitRenderSelect,
                                  {intptr_t(ioActionFlags), intptr_t(inTimeStamp), intptr_t(outputBus),
                                   intptr_t(frames), intptr_t(ioData)});
    if (unit->plugIn == nullptr)
        return kAudio_ParamError;
    // Lookup returns a generic variadic pointer, which has to be cast to the selector's exact type
    // before the call.
    auto render = reinterpret_cast<AudioUnitRenderProc>(unit->plugIn->Lookup(kAudioUnitRenderSelect));
    if (render == nullptr)
        return kAudio_ParamError;
    return render(unit->plugIn, ioActionFlags, inTimeStamp, outputBus, frames, ioData);
}

std::mutex& AUComponentOpenLock()
{
    // Created on the first call, which C++ makes thread-safe, and shared by all callers. It is not
    // recursive, so a thread holding it must not lock it again.
    static std::mutex lock;
    return lock;
}
