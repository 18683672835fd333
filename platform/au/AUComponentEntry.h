// The two entry paths of the Audio Unit kit, made for one unit class: the Component Manager entry and the
// AudioComponent factory record with its Open, Close and Lookup procedures.
#pragma once

#include "platform/au/MusicDeviceBase.h"

#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>

// The Component Manager path. The open selector (−1) constructs a unit for the instance in params[0] under
// the component-open lock (plain allocation), stores it as the instance's storage and runs its
// PostConstructor; close (−2) runs PreDestructor and deletes it; every other selector goes to the unit's
// dispatcher. What a call throws becomes its result code (AUCatchAll).
template <class TUnit>
class AUComponentEntryPoint
{
public:
    // `storage` is the pointer the open call stored for the instance. Open ignores it, because no
    // unit exists yet; every other selector needs it.
    static ComponentResult Dispatch(ComponentParameters* params, void* storage)
    {
        if (params == nullptr)
            return kAudio_ParamError;
        if (params->what == kComponentOpenSelect)
        {
            auto instance = reinterpret_cast<ComponentInstance>(params->params[0]);
            return AUCatchAll(
                [&]
                {
                    // The guard lives until the lambda returns, so construction, PostConstructor
                    // and the undoing of a failed open all run under the lock. It is a plain
                    // std::mutex: a constructor or PostConstructor that opened another unit on the
                    // same thread through either path would deadlock.
                    std::lock_guard<std::mutex> lock(AUComponentOpenLock());
                    // A constructor that throws needs no undoing here: the new-expression releases
                    // the memory, and the instance has no storage yet.
                    auto* unit = new TUnit(instance);
                    // Set before PostConstructor, so code running there can already reach the unit
                    // through its instance.
                    SetComponentInstanceStorage(instance, unit);
                    try
                    {
                        // A separate step after construction because virtual calls made inside a
                        // base constructor do not reach the overrides of TUnit. By now the object
                        // is whole, and they do.
                        unit->PostConstructor();
                    }
                    catch (...)
                    {
                        // The storage is cleared before the delete, so the instance never points
                        // at a destroyed unit. The rethrow then lets AUCatchAll turn the exception
                        // into the result code.
                        SetComponentInstanceStorage(instance, nullptr);
                        delete unit;
                        throw;
                    }
                    return noErr;
                });
        }
        // The cast is right only because open stored a pointer to this same TUnit. Storing a
        // pointer to one of its bases instead could shift the address under multiple inheritance.
        auto* unit = static_cast<TUnit*>(storage);
        // Reached with null when the instance was never opened or its open failed: even close and
        // version then answer kAudio_ParamError.
        if (unit == nullptr)
            return kAudio_ParamError;
        if (params->what == kComponentCloseSelect)
        {
            return AUCatchAll(
                [&]
                {
                    // Read first, since the instance is still needed to clear the storage once the
                    // unit is gone.
                    ComponentInstance instance = unit->GetComponentInstance();
                    // Must come before the delete: the object is still whole, so cleaning up an
                    // initialised unit reaches the overrides of TUnit, which a base destructor
                    // could not.
                    unit->PreDestructor();
                    delete unit;
                    SetComponentInstanceStorage(instance, nullptr);
                    return noErr;
                });
        }
        // ComponentEntryDispatch is static and looked up in TUnit at compile time, so a class that
        // declares its own hides the one in AUBase, and must pass on the selectors it does not
        // handle itself.
        return AUCatchAll([&] { return TUnit::ComponentEntryDispatch(params, unit); });
    }
};

// The record a factory hands out: the interface, the construct and destruct procedures, two empty entries,
// then the unit's storage.
struct AudioComponentPlugInInstance
{
    // Must stay the first member. The host holds a pointer to this interface and passes it back as
    // `self`, and both Record and the free in Close rely on it having the record's own address.
    AudioComponentPlugInInterface mPlugInInterface;
    void* (*mConstruct)(void* memory, AudioComponentInstance instance);
    void (*mDestruct)(void* memory);
    void* mPad[2];
    // The single byte only marks where the unit begins; Factory allocates the real room. The
    // alignment makes the offset suit any type of ordinary alignment, so adding members above
    // cannot misplace the unit.
    alignas(std::max_align_t) unsigned char mInstanceStorage[1];
};

// The AudioComponent path. Factory allocates (plain allocation) a record with room for one unit; the host
// opens it (the unit is constructed in the storage under the component-open lock and becomes the
// instance's storage, then PostConstructor),
// looks selectors up and calls them with the record as `self`, and closes it (PreDestructor, destructor,
// the record freed). What a call throws becomes its result code.
template <class TUnit>
class AUFactoryT
{
public:
    // Neither malloc nor the storage's offset promises more than this alignment, so an
    // over-aligned unit class is refused at compile time.
    static_assert(alignof(TUnit) <= alignof(std::max_align_t));

    // Only prepares the record; no unit exists until Open. The description is ignored because the
    // template argument already fixes the class.
    static AudioComponentPlugInInterface* Factory(const AudioComponentDescription*)
    {
        // Measured from the storage's offset rather than the record's size, so the unit starts
        // exactly at mInstanceStorage and has sizeof(TUnit) bytes from there.
        void* memory = std::malloc(offsetof(AudioComponentPlugInInstance, mInstanceStorage) + sizeof(TUnit));
        if (memory == nullptr)
            return nullptr;
        auto* record = static_cast<AudioComponentPlugInInstance*>(memory);
        record->mPlugInInterface = {&Open, &Close, &Lookup, nullptr};
        record->mConstruct = &Construct;
        record->mDestruct = &Destruct;
        record->mPad[0] = nullptr;
        record->mPad[1] = nullptr;
        return &record->mPlugInInterface;
    }

    // Constructs a unit in `memory` (nothing when it is null); answers `memory`.
    static void* Construct(void* memory, AudioComponentInstance instance)
    {
        if (memory != nullptr)
            new (memory) TUnit(instance);
        return memory;
    }
    // Ends the unit's life without releasing memory, which belongs to the record. A delete here
    // would hand the allocator an address inside the block.
    static void Destruct(void* memory) { static_cast<TUnit*>(memory)->~TUnit(); }

private:
    static AudioComponentPlugInInstance* Record(void* self)
    {
        return static_cast<AudioComponentPlugInInstance*>(self);
    }
    // Valid only between Construct and Destruct. The launder is needed because the pointer comes
    // from a byte array, while the object there was made by placement new.
    static TUnit* Unit(void* self)
    {
        return std::launder(reinterpret_cast<TUnit*>(Record(self)->mInstanceStorage));
    }

    static OSStatus Open(void* self, AudioComponentInstance instance)
    {
        return AUCatchAll(
            [&]
            {
                std::lock_guard<std::mutex> lock(AUComponentOpenLock());
                AudioComponentPlugInInstance* record = Record(self);
                // Stands outside the try block: if the constructor throws, there is no unit to
                // destroy and the instance's storage is untouched.
                record->mConstruct(record->mInstanceStorage, instance);
                // As on the Component Manager path, the instance's storage is the unit: the view
                // factory finds the unit there.
                SetComponentInstanceStorage(instance, Unit(self));
                try
                {
                    Unit(self)->PostConstructor();
                }
                catch (...)
                {
                    SetComponentInstanceStorage(instance, nullptr);
                    // Runs the destructor only; the record itself is not freed here.
                    record->mDestruct(record->mInstanceStorage);
                    throw;
                }
                return noErr;
            });
    }

    // The record is freed whatever the result, so `self` and every method looked up for it must
    // not be used afterwards.
    static OSStatus Close(void* self)
    {
        // The result is kept in a local because the record that produced it is gone by the time it
        // is returned.
        const OSStatus result = AUCatchAll(
            [&]
            {
                ComponentInstance instance = Unit(self)->GetComponentInstance();
                Unit(self)->PreDestructor();
                Record(self)->mDestruct(Record(self)->mInstanceStorage);
                SetComponentInstanceStorage(instance, nullptr);
                return noErr;
            });
        std::free(self);
        return result;
    }

    // From here on, each wrapper has the signature the host calls for its selector, with the
    // record first, and lets no exception out to the host.
    static OSStatus Version(void* self)
    {
        return AUCatchAll([&] { return Unit(self)->Version(); });
    }
    static OSStatus Initialize(void* self)
    {
        return AUCatchAll([&] { return Unit(self)->DoInitialize(); });
    }
    static OSStatus Uninitialize(void* self)
    {
        return AUCatchAll(
            [&]
            {
                // DoCleanup returns nothing, so success is reported unless it throws.
                Unit(self)->DoCleanup();
                return noErr;
            });
    }
    static OSStatus GetPropertyInfo(void* self, AudioUnitPropertyID id, AudioUnitScope scope,
                                    AudioUnitElement element, uint32_t* outDataSize, bool* outWritable)
    {
        return AUCatchAll(
            [&]
            { return Unit(self)->DispatchGetPropertyInfo(id, scope, element, outDataSize, outWritable); });
    }
    static OSStatus GetProperty(void* self, AudioUnitPropertyID id, AudioUnitScope scope,
                                AudioUnitElement element, void* outData, uint32_t* ioDataSize)
    {
        return AUCatchAll(
            [&] { return Unit(self)->DispatchGetProperty(id, scope, element, outData, ioDataSize); });
    }
    static OSStatus SetProperty(void* self, AudioUnitPropertyID id, AudioUnitScope scope,
                                AudioUnitElement element, const void* inData, uint32_t inDataSize)
    {
        return AUCatchAll(
            [&] { return Unit(self)->DispatchSetProperty(id, scope, element, inData, inDataSize); });
    }
    static OSStatus AddPropertyListener(void* self, AudioUnitPropertyID id,
                                        AudioUnitPropertyListenerProc proc, void* userData)
    {
        return AUCatchAll([&] { return Unit(self)->AddPropertyListener(id, proc, userData); });
    }
    static OSStatus RemovePropertyListener(void* self, AudioUnitPropertyID id,
                                           AudioUnitPropertyListenerProc proc)
    {
        return AUCatchAll([&] { return Unit(self)->RemovePropertyListener(id, proc); });
    }
    static OSStatus GetParameter(void* self, AudioUnitParameterID id, AudioUnitScope scope,
                                 AudioUnitElement element, AudioUnitParameterValue* outValue)
    {
        return AUCatchAll([&] { return Unit(self)->DispatchGetParameter(id, scope, element, outValue); });
    }
    // Goes straight to the virtual SetParameter, with no Dispatch step between, so an override
    // receives the host's scope, element and offset just as given. StopNote works the same way.
    static OSStatus SetParameter(void* self, AudioUnitParameterID id, AudioUnitScope scope,
                                 AudioUnitElement element, AudioUnitParameterValue value,
                                 uint32_t bufferOffset)
    {
        return AUCatchAll([&] { return Unit(self)->SetParameter(id, scope, element, value, bufferOffset); });
    }
    static OSStatus Reset(void* self, AudioUnitScope scope, AudioUnitElement element)
    {
        return AUCatchAll([&] { return Unit(self)->DispatchReset(scope, element); });
    }
    // Runs on the audio thread. The lambda captures by reference and is called in place, so the
    // wrapper adds no allocation.
    static OSStatus Render(void* self, AudioUnitRenderActionFlags* ioActionFlags,
                           const AudioTimeStamp* inTimeStamp, uint32_t outputBus, uint32_t frames,
                           AudioBufferList* ioData)
    {
        return AUCatchAll(
            [&] { return Unit(self)->DoRender(ioActionFlags, inTimeStamp, outputBus, frames, ioData); });
    }
    static OSStatus MIDIEvent(void* self, uint32_t status, uint32_t data1, uint32_t data2, uint32_t offset)
    {
        return AUCatchAll([&] { return Unit(self)->MIDIEvent(status, data1, data2, offset); });
    }
    static OSStatus SysEx(void* self, const uint8_t* data, uint32_t length)
    {
        return AUCatchAll([&] { return Unit(self)->SysEx(data, length); });
    }
    // The parameters arrive as a pointer, whereas the virtual StartNote takes a reference;
    // DispatchStartNote stands between the two.
    static OSStatus StartNote(void* self, MusicDeviceInstrumentID instrument, MusicDeviceGroupID group,
                              NoteInstanceID* outNoteInstanceID, uint32_t offset,
                              const MusicDeviceNoteParams* params)
    {
        return AUCatchAll(
            [&]
            { return Unit(self)->DispatchStartNote(instrument, group, outNoteInstanceID, offset, params); });
    }
    static OSStatus StopNote(void* self, MusicDeviceGroupID group, NoteInstanceID note, uint32_t offset)
    {
        return AUCatchAll([&] { return Unit(self)->StopNote(group, note, offset); });
    }

    // Erases the signature so that one table can return them all. The caller must cast back to the
    // exact type before calling, and the compiler cannot check this, so changing a wrapper's
    // parameters breaks hosts without an error.
    template <typename TProc>
    static AudioComponentMethod Method(TProc proc)
    {
        return reinterpret_cast<AudioComponentMethod>(proc);
    }

    // Takes no record, so the answers are the same for every unit of the class. For example,
    // kAudioUnitRenderSelect yields Render, which the host then calls with the record as `self`. A
    // new selector needs a wrapper and a case here, and separate handling in
    // ComponentEntryDispatch for the other path.
    static AudioComponentMethod Lookup(int16_t selector)
    {
        switch (selector)
        {
        case kComponentVersionSelect:
            return Method(&Version);
        case kAudioUnitInitializeSelect:
            return Method(&Initialize);
        case kAudioUnitUninitializeSelect:
            return Method(&Uninitialize);
        case kAudioUnitGetPropertyInfoSelect:
            return Method(&GetPropertyInfo);
        case kAudioUnitGetPropertySelect:
            return Method(&GetProperty);
        case kAudioUnitSetPropertySelect:
            return Method(&SetProperty);
        case kAudioUnitAddPropertyListenerSelect:
            return Method(&AddPropertyListener);
        case kAudioUnitRemovePropertyListenerSelect:
            return Method(&RemovePropertyListener);
        case kAudioUnitGetParameterSelect:
            return Method(&GetParameter);
        case kAudioUnitSetParameterSelect:
            return Method(&SetParameter);
        case kAudioUnitResetSelect:
            return Method(&Reset);
        case kAudioUnitRenderSelect:
            return Method(&Render);
        case kMusicDeviceMIDIEventSelect:
            return Method(&MIDIEvent);
        case kMusicDeviceSysExSelect:
            return Method(&SysEx);
        case kMusicDeviceStartNoteSelect:
            return Method(&StartNote);
        case kMusicDeviceStopNoteSelect:
            return Method(&StopNote);
        // Null tells the host that the selector is not supported. Open and close also end here,
        // since the interface carries them as pointers of its own.
        default:
            return nullptr;
        }
    }
};
