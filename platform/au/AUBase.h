// ComponentBase and AUBase of the Audio Unit kit: a unit's elements, properties, host call-backs, property
// listeners and render entry, and the dispatch of the host's calls to the operations a unit overrides.
#pragma once

#include "platform/au/AUElement.h"
#include "platform/au/ComponentManager.h"

#include <cstdint>
#include <new>
#include <vector>

// The base of a component: its host instance and version.
class ComponentBase
{
public:
    explicit ComponentBase(ComponentInstance instance);
    ComponentBase(const ComponentBase&) = delete;
    ComponentBase& operator=(const ComponentBase&) = delete;
    virtual ~ComponentBase();

    // The component's version. Base: 0.
    virtual OSStatus Version();
    // Called by both entry paths right after construction, and right before destruction.
    virtual void PostConstructor();
    virtual void PreDestructor();

    ComponentInstance GetComponentInstance() const { return mComponentInstance; }

private:
    ComponentInstance mComponentInstance;
};

// An Audio Unit. The entry paths call the Dispatch operations, which check the host's arguments, handle
// the kit's own properties (class information, stream formats, element counts and names, sample rate,
// latency, tail, parameter list and information, channel configurations, largest slice, render
// call-backs and connections, host call-backs, buffer allocation) and call the virtual operations for
// the rest. Buffers are allocated on initialisation for the largest slice (1156 frames until the host
// sets another before initialising). A render of a time stamp already rendered delivers the last output
// again without calling Render.
//
// Threads: DoRender on the host's audio thread (allocates nothing); the rest on the host's threads.
class AUBase : public ComponentBase
{
public:
    AUBase(ComponentInstance instance, uint32_t numInputElements, uint32_t numOutputElements,
           uint32_t numGroupElements = 0);
    ~AUBase() override;

    // Creates the elements.
    void PostConstructor() override;
    // Cleans up an initialised unit.
    void PreDestructor() override;

    // --- Virtual operations a unit overrides, in table order -----------------------------------------------

    // The host initialises the unit after choosing stream formats. Base: noErr.
    virtual OSStatus Initialize();
    virtual void Cleanup();
    virtual OSStatus Reset(AudioUnitScope scope, AudioUnitElement element);
    // Properties the kit does not handle itself. Base: the sizes of the host identifier and MIDI output
    // call-back (both writable); everything else −10879.
    virtual OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     uint32_t& outDataSize, bool& outWritable);
    virtual OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                 void* outData);
    virtual OSStatus SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                 const void* inData, uint32_t inDataSize);
    virtual OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                  AudioUnitParameterValue& outValue);
    virtual OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                  AudioUnitParameterValue value, uint32_t bufferOffsetInFrames);
    // Renders one slice into the output elements. Base: noErr.
    virtual OSStatus Render(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& inTimeStamp,
                            uint32_t frames);
    // `outParameterList` may be null (only the count is wanted). Base: no parameters.
    virtual OSStatus GetParameterList(AudioUnitScope scope, AudioUnitParameterID* outParameterList,
                                      uint32_t& outNumParameters);
    virtual OSStatus GetParameterInfo(AudioUnitScope scope, AudioUnitParameterID id,
                                      AudioUnitParameterInfo& outInfo);
    // The class information; the host owns the property list handed out. Base: −10879.
    virtual OSStatus SaveState(CFPropertyListRef* outData);
    virtual OSStatus RestoreState(CFPropertyListRef plist);
    // Seconds. Base: 0.
    virtual double GetLatency();
    virtual double GetTailTime();
    virtual bool SupportsTail();
    virtual bool StreamFormatWritable(AudioUnitScope scope, AudioUnitElement element) = 0;
    // The number of supported channel pairs; `outInfo` (when not null) gets the table. Base: 0 (none).
    virtual uint32_t SupportedNumChannels(const AUChannelInfo** outInfo);
    // Base: −10879 (no notes).
    virtual OSStatus StartNote(MusicDeviceInstrumentID instrument, MusicDeviceGroupID group,
                               NoteInstanceID* outNoteInstanceID, uint32_t offsetSampleFrame,
                               const MusicDeviceNoteParams& params);
    virtual OSStatus StopNote(MusicDeviceGroupID group, NoteInstanceID note, uint32_t offsetSampleFrame);

    // --- Services for the unit ----------------------------------------------------------------------------

    bool IsInitialized() const { return mInitialized; }
    // Creates the elements of the initial counts once.
    void CreateElements();
    AUScope& GetScope(AudioUnitScope scope);
    AUScope& Inputs() { return mInputs; }
    AUScope& Outputs() { return mOutputs; }
    AUScope& Globals() { return mGlobals; }
    // Throw CAXException(−10877) when there is no such element.
    AUInputElement* GetInput(uint32_t index);
    AUOutputElement* GetOutput(uint32_t index);
    uint32_t GetMaxFramesPerSlice() const { return mMaxFramesPerSlice; }
    const HostCallbackInfo& GetHostCallbackInfo() const { return mHostCallbackInfo; }
    // Tells the listeners of property `id` that it changed.
    void PropertyChanged(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element);

    // --- Dispatch (the entry paths call these) -------------------------------------------------------------

    OSStatus DoInitialize();
    void DoCleanup();
    OSStatus DispatchGetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     uint32_t* outDataSize, bool* outWritable);
    // With null data only the size is answered; a short buffer gets the first bytes of the value.
    OSStatus DispatchGetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                 void* outData, uint32_t* ioDataSize);
    OSStatus DispatchSetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                 const void* inData, uint32_t inDataSize);
    OSStatus AddPropertyListener(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc, void* userData);
    OSStatus RemovePropertyListener(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc);
    OSStatus DispatchGetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                  AudioUnitParameterValue* outValue);
    OSStatus DispatchReset(AudioUnitScope scope, AudioUnitElement element);
    // One slice of output bus `outputBus` into the host's list (null data pointers get the unit's buffers).
    OSStatus DoRender(AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* inTimeStamp,
                      uint32_t outputBus, uint32_t frames, AudioBufferList* ioData);

    // The Component Manager path: unpacks a unit selector's arguments; badComponentSelector for others.
    static ComponentResult ComponentEntryDispatch(ComponentParameters* params, AUBase* unit);

protected:
    // Forgets the last rendered time stamp, so the next slice renders whatever its time.
    void ResetRenderTime();

    uint32_t mInitNumInputEls;
    uint32_t mInitNumOutputEls;
    uint32_t mInitNumGroupEls;

private:
    OSStatus DispatchOwnPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     uint32_t& size, bool& writable, bool& handled);
    OSStatus DispatchOwnProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                 void* outData, bool& handled);
    OSStatus DispatchOwnSetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                    const void* inData, uint32_t inDataSize, bool& handled);
    AUIOElement* FindIOElement(AudioUnitScope scope, AudioUnitElement element);

    struct PropertyListener
    {
        AudioUnitPropertyID id;
        AudioUnitPropertyListenerProc proc;
        void* userData;
    };

    bool mElementsCreated = false;
    bool mInitialized = false;
    AUScope mGlobals;
    AUScope mInputs;
    AUScope mOutputs;
    AUScope mGroups;
    uint32_t mMaxFramesPerSlice = 1156;
    HostCallbackInfo mHostCallbackInfo{};
    AudioTimeStamp mLastRenderedTimeStamp{};
    std::vector<PropertyListener> mPropertyListeners;
};

// Runs a host call and turns what it throws into a result code: CAXException its code, memory
// exhaustion −108, a thrown integer its value, anything else −1.
template <typename TCall>
OSStatus AUCatchAll(TCall&& call) noexcept
{
    try
    {
        return call();
    }
    catch (const CAXException& error)
    {
        return error.mError;
    }
    catch (const std::bad_alloc&)
    {
        return kAudio_MemFullError;
    }
    catch (int error)
    {
        return error;
    }
    catch (...)
    {
        return -1;
    }
}
