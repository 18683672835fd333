// ComponentBase and AUBase of the Audio Unit kit.
#include "platform/au/AUBase.h"

#include <algorithm>
#include <cstring>

// Implements the default half of an Audio Unit: it receives a host's calls, answers the standard
// properties itself and leaves the rest to overridable methods that mostly refuse or do nothing. A
// host call enters at ComponentEntryDispatch, which unpacks its parameters and passes them to a
// Dispatch or Do method; these check the arguments and the state before they reach the unit's own
// method. Elements must be created before use, and DoInitialize must succeed before DoRender will
// work. The initialised flag ties these steps together, since the slice size and buffer choice are
// locked while it is set. One Render fills all output buses of a time stamp, and DoRender then
// hands out each bus from the stored result.
ComponentBase::ComponentBase(ComponentInstance instance)
    : mComponentInstance(instance)
{
}

ComponentBase::~ComponentBase() = default;

OSStatus ComponentBase::Version()
{
    return 0;
}

void ComponentBase::PostConstructor()
{
}

void ComponentBase::PreDestructor()
{
}

// Stores the element counts for CreateElements and sets up the global scope at once. The input,
// output and group scopes stay without elements until PostConstructor runs, so a derived
// constructor must not count on them.
AUBase::AUBase(ComponentInstance instance, uint32_t numInputElements, uint32_t numOutputElements,
               uint32_t numGroupElements)
    : ComponentBase(instance)
    , mInitNumInputEls(numInputElements)
    , mInitNumOutputEls(numOutputElements)
    , mInitNumGroupEls(numGroupElements)
{
    mGlobals.Initialize(*this, kAudioUnitScope_Global, 1);
    ResetRenderTime();
}

// Does not call DoCleanup: by now the derived part is gone and its Cleanup could no longer be
// reached. Teardown of an initialised unit therefore belongs to PreDestructor, which has to run
// first.
AUBase::~AUBase() = default;

// Has to be called on the finished object. An override must call this version too, or the input,
// output and group scopes stay empty.
void AUBase::PostConstructor()
{
    CreateElements();
}

// Runs Cleanup while the derived object is still whole. Harmless for a unit that was not
// initialised, because DoCleanup then returns at once.
void AUBase::PreDestructor()
{
    DoCleanup();
}

// Hook for the unit's own preparation, called by DoInitialize. An error returned here leaves the
// unit uninitialised and its buffers unallocated.
OSStatus AUBase::Initialize()
{
    return noErr;
}

void AUBase::Cleanup()
{
}

OSStatus AUBase::Reset(AudioUnitScope, AudioUnitElement)
{
    return noErr;
}

// Reached for ids that DispatchOwnPropertyInfo does not handle. Here two ids get a size and are
// marked writable, while the base GetProperty and SetProperty refuse every id, so a unit that
// wants the values must override those. An override should pass ids it does not know to this
// version to keep the two answers.
OSStatus AUBase::GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement,
                                 uint32_t& outDataSize, bool& outWritable)
{
    if (id == kAudioUnitProperty_AUHostIdentifier)
        outDataSize = sizeof(AUHostIdentifier);
    else if (id == kAudioUnitProperty_MIDIOutputCallback)
        outDataSize = sizeof(AUMIDIOutputCallbackStruct);
    else
        return kAudioUnitErr_InvalidProperty;
    outWritable = true;
    return noErr;
}

OSStatus AUBase::GetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, void*)
{
    return kAudioUnitErr_InvalidProperty;
}

OSStatus AUBase::SetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, const void*, uint32_t)
{
    return kAudioUnitErr_InvalidProperty;
}

OSStatus AUBase::GetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement,
                              AudioUnitParameterValue&)
{
    return kAudioUnitErr_InvalidParameter;
}

OSStatus AUBase::SetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue,
                              uint32_t)
{
    return kAudioUnitErr_InvalidParameter;
}

OSStatus AUBase::Render(AudioUnitRenderActionFlags&, const AudioTimeStamp&, uint32_t)
{
    return noErr;
}

// No parameters by default. The list pointer is null when just the count is wanted, so an override
// must set the count in both cases and write ids only through a non-null pointer.
OSStatus AUBase::GetParameterList(AudioUnitScope, AudioUnitParameterID*, uint32_t& outNumParameters)
{
    outNumParameters = 0;
    return noErr;
}

OSStatus AUBase::GetParameterInfo(AudioUnitScope, AudioUnitParameterID, AudioUnitParameterInfo&)
{
    return kAudioUnitErr_InvalidParameter;
}

OSStatus AUBase::SaveState(CFPropertyListRef*)
{
    return kAudioUnitErr_InvalidProperty;
}

OSStatus AUBase::RestoreState(CFPropertyListRef)
{
    return kAudioUnitErr_InvalidProperty;
}

double AUBase::GetLatency()
{
    return 0.0;
}

double AUBase::GetTailTime()
{
    return 0.0;
}

// While this is false, kAudioUnitProperty_TailTime is reported as invalid and GetTailTime is not
// asked, so a unit with a tail overrides both.
bool AUBase::SupportsTail()
{
    return false;
}

// Returns the number of entries in the channel table and, through a non-null pointer, the table
// itself. Zero makes the property count as unsupported. The pointer is null when the size is asked
// for, so an override must check it.
uint32_t AUBase::SupportedNumChannels(const AUChannelInfo**)
{
    return 0;
}

OSStatus AUBase::StartNote(MusicDeviceInstrumentID, MusicDeviceGroupID, NoteInstanceID*, uint32_t,
                           const MusicDeviceNoteParams&)
{
    return kAudioUnitErr_InvalidProperty;
}

OSStatus AUBase::StopNote(MusicDeviceGroupID, NoteInstanceID, uint32_t)
{
    return kAudioUnitErr_InvalidProperty;
}

// Builds the scopes from the counts given to the constructor.
void AUBase::CreateElements()
{
    // A second call must not set up the scopes again, as that would run over elements that may
    // already be configured.
    if (mElementsCreated)
        return;
    mInputs.Initialize(*this, kAudioUnitScope_Input, mInitNumInputEls);
    mOutputs.Initialize(*this, kAudioUnitScope_Output, mInitNumOutputEls);
    mGroups.Initialize(*this, kAudioUnitScope_Group, mInitNumGroupEls);
    mElementsCreated = true;
}

// Throws CAXException for an unknown scope instead of returning a status, so callers can use the
// reference without a check. Code that calls this must be ready for the exception to pass through
// it.
AUScope& AUBase::GetScope(AudioUnitScope scope)
{
    switch (scope)
    {
    case kAudioUnitScope_Global:
        return mGlobals;
    case kAudioUnitScope_Input:
        return mInputs;
    case kAudioUnitScope_Output:
        return mOutputs;
    case kAudioUnitScope_Group:
        return mGroups;
    default:
        throw CAXException(kAudioUnitErr_InvalidScope);
    }
}

// The downcast relies on the input scope holding AUInputElement objects; GetOutput makes the same
// assumption for the output scope.
AUInputElement* AUBase::GetInput(uint32_t index)
{
    return static_cast<AUInputElement*>(mInputs.GetIOElement(index));
}

AUOutputElement* AUBase::GetOutput(uint32_t index)
{
    return static_cast<AUOutputElement*>(mOutputs.GetIOElement(index));
}

// Listeners are matched by property id alone. Scope and element are not filtered but passed on, so
// a listener sees changes on all of them and has to pick out its own. The calls are made directly,
// before the setter returns to the host.
void AUBase::PropertyChanged(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element)
{
    for (const PropertyListener& listener : mPropertyListeners)
    {
        if (listener.id == id)
            listener.proc(listener.userData, GetComponentInstance(), id, scope, element);
    }
}

// Marks that no slice has been rendered. DoRender compares sample times, so the -1.0 makes a
// following call at, say, time 0 count as new and run Render.
void AUBase::ResetRenderTime()
{
    mLastRenderedTimeStamp = AudioTimeStamp{};
    mLastRenderedTimeStamp.mSampleTime = -1.0;
}

// Repeated calls succeed without doing the work twice. The order matters: the unit's Initialize
// may refuse, and buffers are allocated only after it agreed.
OSStatus AUBase::DoInitialize()
{
    if (mInitialized)
        return noErr;
    const OSStatus result = Initialize();
    if (result != noErr)
        return result;
    for (AUScope* scope : {&mInputs, &mOutputs})
    {
        // Buffers are sized for the largest slice, not for the current one. DoRender refuses more
        // frames than this, and the slice size cannot change while the unit is initialised, so the
        // two stay in step.
        for (uint32_t k = 0; k < scope->GetNumberOfElements(); ++k)
            scope->GetIOElement(k)->AllocateBuffer(mMaxFramesPerSlice);
    }
    // Forgets the last time stamp, so that the first render after a new initialisation does not
    // take the fresh buffers for an already rendered slice.
    ResetRenderTime();
    mInitialized = true;
    return noErr;
}

// Counterpart of DoInitialize, and a no-op unless that succeeded. Afterwards the slice size and
// the buffer choice can be set again.
void AUBase::DoCleanup()
{
    if (!mInitialized)
        return;
    // The unit's Cleanup comes before the buffers are released, so an override may still use them.
    Cleanup();
    for (AUScope* scope : {&mInputs, &mOutputs})
    {
        for (uint32_t k = 0; k < scope->GetNumberOfElements(); ++k)
            scope->GetIOElement(k)->DeallocateBuffer();
    }
    mInitialized = false;
}

// Looks up an element that carries a stream. Global and group scope have none, so they end in
// CAXException rather than in a null pointer.
AUIOElement* AUBase::FindIOElement(AudioUnitScope scope, AudioUnitElement element)
{
    if (scope != kAudioUnitScope_Input && scope != kAudioUnitScope_Output)
        throw CAXException(kAudioUnitErr_InvalidScope);
    return GetScope(scope).GetIOElement(element);
}

// Gives size and writability of the properties the base answers itself. The flag handled tells a
// refusal from an unknown id: it stays true on an error return here, and the unit's
// GetPropertyInfo is then not asked. Only the default case clears it.
OSStatus AUBase::DispatchOwnPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope,
                                         AudioUnitElement element, uint32_t& size, bool& writable,
                                         bool& handled)
{
    handled = true;
    writable = false;
    switch (id)
    {
    case kAudioUnitProperty_ClassInfo:
        size = sizeof(CFPropertyListRef);
        writable = true;
        return noErr;
    case kAudioUnitProperty_MakeConnection:
    case kAudioUnitProperty_SetRenderCallback:
        if (scope != kAudioUnitScope_Input)
            return kAudioUnitErr_InvalidScope;
        size = id == kAudioUnitProperty_MakeConnection ? sizeof(AudioUnitConnection)
                                                       : sizeof(AURenderCallbackStruct);
        writable = true;
        return noErr;
    case kAudioUnitProperty_SampleRate:
        // Called for its check alone: a wrong scope throws before a size is reported. The result
        // is not needed.
        FindIOElement(scope, element);
        size = sizeof(double);
        writable = StreamFormatWritable(scope, element);
        return noErr;
    case kAudioUnitProperty_StreamFormat:
        FindIOElement(scope, element);
        size = sizeof(AudioStreamBasicDescription);
        writable = StreamFormatWritable(scope, element);
        return noErr;
    case kAudioUnitProperty_ShouldAllocateBuffer:
        FindIOElement(scope, element);
        size = sizeof(uint32_t);
        // Whether an element allocates its own buffer is read when DoInitialize allocates, so the
        // choice is open only before that.
        writable = !mInitialized;
        return noErr;
    case kAudioUnitProperty_ElementCount:
        GetScope(scope);
        size = sizeof(uint32_t);
        return noErr;
    case kAudioUnitProperty_ElementName:
        if (GetScope(scope).GetElement(element) == nullptr)
            return kAudioUnitErr_InvalidElement;
        size = sizeof(CFStringRef);
        return noErr;
    case kAudioUnitProperty_Latency:
    case kAudioUnitProperty_TailTime:
        if (scope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        if (id == kAudioUnitProperty_TailTime && !SupportsTail())
            return kAudioUnitErr_InvalidProperty;
        size = sizeof(double);
        return noErr;
    case kAudioUnitProperty_MaximumFramesPerSlice:
        if (scope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        size = sizeof(uint32_t);
        writable = true;
        return noErr;
    case kAudioUnitProperty_HostCallbacks:
        if (scope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        size = sizeof(HostCallbackInfo);
        writable = true;
        return noErr;
    case kAudioUnitProperty_SupportedNumChannels:
    {
        if (scope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        // Null asks for the count alone. A table of 3 entries gives 3 * sizeof(AUChannelInfo)
        // bytes.
        const uint32_t count = SupportedNumChannels(nullptr);
        if (count == 0)
            return kAudioUnitErr_InvalidProperty;
        size = count * sizeof(AUChannelInfo);
        return noErr;
    }
    case kAudioUnitProperty_ParameterList:
    {
        // The list is asked for twice, here for its length and in DispatchOwnProperty for the ids.
        // The answer must not change in between, since the buffer is measured by this first count.
        uint32_t count = 0;
        const OSStatus result = GetParameterList(scope, nullptr, count);
        size = count * sizeof(AudioUnitParameterID);
        return result;
    }
    case kAudioUnitProperty_ParameterInfo:
        size = sizeof(AudioUnitParameterInfo);
        return noErr;
    default:
        handled = false;
        return kAudioUnitErr_InvalidProperty;
    }
}

// Asks the base's table first and the unit's GetPropertyInfo second, so a unit cannot replace the
// answer for an id the base handles. The two outputs are optional and are left untouched on an
// error.
OSStatus AUBase::DispatchGetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope,
                                         AudioUnitElement element, uint32_t* outDataSize, bool* outWritable)
{
    uint32_t size = 0;
    bool writable = false;
    bool handled = false;
    OSStatus result = DispatchOwnPropertyInfo(id, scope, element, size, writable, handled);
    if (!handled)
        result = GetPropertyInfo(id, scope, element, size, writable);
    if (result == noErr)
    {
        if (outDataSize != nullptr)
            *outDataSize = size;
        if (outWritable != nullptr)
            *outWritable = writable;
    }
    return result;
}

// Writes the value of a base property to outData. It checks little itself: DispatchGetProperty has
// already run DispatchGetPropertyInfo, which refused wrong scopes for latency, tail time and the
// other global properties, and has made sure that outData has room for the full size.
OSStatus AUBase::DispatchOwnProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     void* outData, bool& handled)
{
    handled = true;
    switch (id)
    {
    case kAudioUnitProperty_ClassInfo:
        return SaveState(static_cast<CFPropertyListRef*>(outData));
    case kAudioUnitProperty_SampleRate:
        *static_cast<double*>(outData) = FindIOElement(scope, element)->GetStreamFormat().mSampleRate;
        return noErr;
    case kAudioUnitProperty_StreamFormat:
        *static_cast<AudioStreamBasicDescription*>(outData) =
            FindIOElement(scope, element)->GetStreamFormat();
        return noErr;
    case kAudioUnitProperty_ShouldAllocateBuffer:
        *static_cast<uint32_t*>(outData) = FindIOElement(scope, element)->WillAllocateBuffer() ? 1 : 0;
        return noErr;
    case kAudioUnitProperty_ElementCount:
        *static_cast<uint32_t*>(outData) = GetScope(scope).GetNumberOfElements();
        return noErr;
    case kAudioUnitProperty_ElementName:
    {
        const AUElement* item = GetScope(scope).GetElement(element);
        if (item == nullptr)
            return kAudioUnitErr_InvalidElement;
        // The size query succeeds for an unnamed element too, so a missing name is reported here.
        if (item->GetName() == nullptr)
            return kAudioUnitErr_InvalidProperty;
        *static_cast<CFStringRef*>(outData) = CFRetain(item->GetName());
        return noErr;
    }
    case kAudioUnitProperty_Latency:
        *static_cast<double*>(outData) = GetLatency();
        return noErr;
    case kAudioUnitProperty_TailTime:
        *static_cast<double*>(outData) = GetTailTime();
        return noErr;
    case kAudioUnitProperty_MaximumFramesPerSlice:
        *static_cast<uint32_t*>(outData) = mMaxFramesPerSlice;
        return noErr;
    case kAudioUnitProperty_HostCallbacks:
        *static_cast<HostCallbackInfo*>(outData) = mHostCallbackInfo;
        return noErr;
    case kAudioUnitProperty_SupportedNumChannels:
    {
        // The count must match the one given for the size, as this copy has no limit of its own.
        const AUChannelInfo* table = nullptr;
        const uint32_t count = SupportedNumChannels(&table);
        if (count > 0 && table != nullptr)
            std::memcpy(outData, table, count * sizeof(AUChannelInfo));
        return noErr;
    }
    case kAudioUnitProperty_ParameterList:
    {
        uint32_t count = 0;
        return GetParameterList(scope, static_cast<AudioUnitParameterID*>(outData), count);
    }
    case kAudioUnitProperty_ParameterInfo:
    {
        // Cleared first, so fields the unit does not fill reach the host as zero. The element
        // argument carries the parameter id for this property.
        auto* info = static_cast<AudioUnitParameterInfo*>(outData);
        *info = AudioUnitParameterInfo{};
        return GetParameterInfo(scope, element, *info);
    }
    // These two can be set but not read. Their size query succeeds on the input scope, so the
    // refusal has to come here.
    case kAudioUnitProperty_MakeConnection:
    case kAudioUnitProperty_SetRenderCallback:
        return kAudioUnitErr_InvalidProperty;
    default:
        handled = false;
        return kAudioUnitErr_InvalidProperty;
    }
}

// Reads a property in three steps: find its size, have the value written to a buffer of at least
// that size, then report the size to the host. A null outData turns the call into a size query.
OSStatus AUBase::DispatchGetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     void* outData, uint32_t* ioDataSize)
{
    uint32_t size = 0;
    bool writable = false;
    OSStatus result = DispatchGetPropertyInfo(id, scope, element, &size, &writable);
    if (result != noErr)
        return result;
    if (ioDataSize == nullptr)
        return kAudio_ParamError;
    if (outData == nullptr)
    {
        *ioDataSize = size;
        return noErr;
    }
    // The records a unit reads its question from (parameter texts and names) come in the host's buffer.
    std::vector<uint8_t> whole;
    void* target = outData;
    // With a host buffer that is too small the value is written to a scratch buffer, so the
    // property code can write its full size. Example: for an 8-byte double and 4 bytes offered, 4
    // bytes are copied in, 8 are written to the scratch buffer and the first 4 go back.
    if (*ioDataSize < size)
    {
        whole.assign(size, 0);
        std::memcpy(whole.data(), outData, *ioDataSize);
        target = whole.data();
    }
    bool handled = false;
    result = DispatchOwnProperty(id, scope, element, target, handled);
    if (!handled)
        result = GetProperty(id, scope, element, target);
    if (result != noErr)
        return result;
    // After a shortened copy *ioDataSize keeps the host's own number, which is what was delivered.
    // Otherwise it is set to the real size, so 16 offered bytes become 8 for a double.
    if (target != outData)
        std::memcpy(outData, whole.data(), *ioDataSize);
    else
        *ioDataSize = size;
    return noErr;
}

// Applies the properties the base stores itself. Each value is checked for its size before it is
// read, except the host callbacks, which may be short. As in the reading methods, handled stays
// true on an error, so the unit's SetProperty is not tried after a refusal.
OSStatus AUBase::DispatchOwnSetProperty(AudioUnitPropertyID id, AudioUnitScope scope,
                                        AudioUnitElement element, const void* inData, uint32_t inDataSize,
                                        bool& handled)
{
    handled = true;
    switch (id)
    {
    case kAudioUnitProperty_ClassInfo:
        if (inDataSize < sizeof(CFPropertyListRef))
            return kAudioUnitErr_InvalidPropertyValue;
        return RestoreState(*static_cast<const CFPropertyListRef*>(inData));
    case kAudioUnitProperty_MakeConnection:
    {
        if (scope != kAudioUnitScope_Input)
            return kAudioUnitErr_InvalidScope;
        if (inDataSize < sizeof(AudioUnitConnection))
            return kAudioUnitErr_InvalidPropertyValue;
        const auto& connection = *static_cast<const AudioUnitConnection*>(inData);
        // The input is chosen by the number inside the connection record; the element argument is
        // not used. Listeners get that same number.
        GetInput(connection.destInputNumber)->SetConnection(connection);
        PropertyChanged(id, scope, connection.destInputNumber);
        return noErr;
    }
    case kAudioUnitProperty_SetRenderCallback:
    {
        if (scope != kAudioUnitScope_Input)
            return kAudioUnitErr_InvalidScope;
        if (inDataSize < sizeof(AURenderCallbackStruct))
            return kAudioUnitErr_InvalidPropertyValue;
        const auto& callback = *static_cast<const AURenderCallbackStruct*>(inData);
        GetInput(element)->SetInputCallback(callback.inputProc, callback.inputProcRefCon);
        PropertyChanged(id, scope, element);
        return noErr;
    }
    case kAudioUnitProperty_SampleRate:
    case kAudioUnitProperty_StreamFormat:
    {
        AUIOElement* io = FindIOElement(scope, element);
        if (!StreamFormatWritable(scope, element))
            return kAudioUnitErr_PropertyNotWritable;
        // Starts from the current format, so setting a sample rate changes that one field and
        // keeps the channels and the sample layout.
        AudioStreamBasicDescription format = io->GetStreamFormat();
        if (id == kAudioUnitProperty_SampleRate)
        {
            if (inDataSize < sizeof(double))
                return kAudioUnitErr_InvalidPropertyValue;
            format.mSampleRate = *static_cast<const double*>(inData);
        }
        else
        {
            if (inDataSize < sizeof(AudioStreamBasicDescription))
                return kAudioUnitErr_InvalidPropertyValue;
            format = *static_cast<const AudioStreamBasicDescription*>(inData);
        }
        // Written as a negated comparison so that a rate that is not a number fails as well as
        // zero and negative ones. The check runs on the combined format, whichever of the two
        // properties was set.
        if (format.mFormatID != kAudioFormatLinearPCM || format.mChannelsPerFrame == 0 ||
            !(format.mSampleRate > 0.0))
            return kAudioUnitErr_FormatNotSupported;
        io->SetStreamFormat(format);
        // Both properties are announced as a stream format change, so a listener for the rate has
        // to register for the stream format.
        PropertyChanged(kAudioUnitProperty_StreamFormat, scope, element);
        return noErr;
    }
    case kAudioUnitProperty_ShouldAllocateBuffer:
    {
        // The lookup comes first, so a wrong scope is reported even while the unit is initialised.
        AUIOElement* io = FindIOElement(scope, element);
        if (mInitialized)
            return kAudioUnitErr_Initialized;
        if (inDataSize < sizeof(uint32_t))
            return kAudioUnitErr_InvalidPropertyValue;
        io->SetWillAllocateBuffer(*static_cast<const uint32_t*>(inData) != 0);
        return noErr;
    }
    case kAudioUnitProperty_MaximumFramesPerSlice:
    {
        if (scope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        // Zero is refused, as it would give buffers without room and make DoRender reject any call
        // with frames.
        if (inDataSize < sizeof(uint32_t) || *static_cast<const uint32_t*>(inData) == 0)
            return kAudioUnitErr_InvalidPropertyValue;
        // Buffers are fitted to the largest slice on initialisation; it changes only before.
        if (mInitialized)
            return kAudioUnitErr_Initialized;
        mMaxFramesPerSlice = *static_cast<const uint32_t*>(inData);
        PropertyChanged(id, scope, element);
        return noErr;
    }
    case kAudioUnitProperty_HostCallbacks:
    {
        if (scope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        // Hosts may pass a shorter or longer record. The part a short one leaves out stays zero,
        // so those callbacks read as absent, and surplus bytes are ignored. The stored record is
        // replaced as a whole, so callbacks from an earlier call do not survive.
        HostCallbackInfo info{};
        std::memcpy(&info, inData, std::min<size_t>(inDataSize, sizeof info));
        mHostCallbackInfo = info;
        return noErr;
    }
    // Listed so that the host learns these exist but are read-only; the default case would pass
    // them to the unit's SetProperty instead.
    case kAudioUnitProperty_ElementCount:
    case kAudioUnitProperty_ElementName:
    case kAudioUnitProperty_Latency:
    case kAudioUnitProperty_TailTime:
    case kAudioUnitProperty_SupportedNumChannels:
    case kAudioUnitProperty_ParameterList:
    case kAudioUnitProperty_ParameterInfo:
        return kAudioUnitErr_PropertyNotWritable;
    default:
        handled = false;
        return kAudioUnitErr_InvalidProperty;
    }
}

OSStatus AUBase::DispatchSetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     const void* inData, uint32_t inDataSize)
{
    if (inData == nullptr)
        return kAudio_ParamError;
    bool handled = false;
    const OSStatus result = DispatchOwnSetProperty(id, scope, element, inData, inDataSize, handled);
    return handled ? result : SetProperty(id, scope, element, inData, inDataSize);
}

// Registrations are not checked for duplicates: adding the same procedure twice for one id gives
// two calls per change.
OSStatus AUBase::AddPropertyListener(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc,
                                     void* userData)
{
    if (proc == nullptr)
        return kAudio_ParamError;
    mPropertyListeners.push_back({id, proc, userData});
    return noErr;
}

OSStatus AUBase::RemovePropertyListener(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc)
{
    // User data is not compared, so one call removes all registrations of this procedure for the
    // id, even those made with different user data. Finding none is not an error.
    std::erase_if(mPropertyListeners, [&](const PropertyListener& listener)
                  { return listener.id == id && listener.proc == proc; });
    return noErr;
}

// Checks the pointer here because GetParameter takes a reference and cannot test for null.
OSStatus AUBase::DispatchGetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                      AudioUnitParameterValue* outValue)
{
    if (outValue == nullptr)
        return kAudio_ParamError;
    return GetParameter(id, scope, element, *outValue);
}

OSStatus AUBase::DispatchReset(AudioUnitScope scope, AudioUnitElement element)
{
    return Reset(scope, element);
}

// Serves one output bus per call. For two buses at sample time 1024, the first call runs Render
// and the second finds the time unchanged and just delivers its bus. Render must therefore fill
// all outputs, not only the bus that was asked for.
OSStatus AUBase::DoRender(AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* inTimeStamp,
                          uint32_t outputBus, uint32_t frames, AudioBufferList* ioData)
{
    if (ioActionFlags == nullptr || inTimeStamp == nullptr || ioData == nullptr)
        return kAudio_ParamError;
    if (!mInitialized)
        return kAudioUnitErr_Uninitialized;
    // The buffers were allocated for mMaxFramesPerSlice frames, so a longer slice would run past
    // their end.
    if (frames > mMaxFramesPerSlice)
        return kAudioUnitErr_TooManyFramesToProcess;
    AUOutputElement* output = GetOutput(outputBus);
    // The host's list must have one buffer per channel of the bus, as the loop below pairs them by
    // index.
    if (ioData->mNumberBuffers != output->NumberChannels())
        return kAudio_ParamError;
    if (inTimeStamp->mSampleTime != mLastRenderedTimeStamp.mSampleTime)
    {
        // Done on all outputs and before Render, so that none enters the new slice with an
        // external buffer left from the previous one.
        for (uint32_t k = 0; k < mOutputs.GetNumberOfElements(); ++k)
            GetOutput(k)->ReleaseExternalBuffer();
        mLastRenderedTimeStamp = *inTimeStamp;
        const OSStatus result = Render(*ioActionFlags, *inTimeStamp, frames);
        if (result != noErr)
        {
            // Without this, a repeated call at the same time would skip Render and deliver the
            // buffers of the failed attempt as if they were good.
            ResetRenderTime();
            return result;
        }
    }
    AudioBufferList& rendered = output->GetBufferList();
    for (uint32_t c = 0; c < ioData->mNumberBuffers; ++c)
    {
        AudioBuffer& target = ioData->mBuffers[c];
        void* source = c < rendered.mNumberBuffers ? rendered.mBuffers[c].mData : nullptr;
        // The size is that of one channel of floats: 256 frames give 1024 bytes.
        target.mDataByteSize = frames * uint32_t(sizeof(float));
        // A null pointer from the host means it will read the unit's own buffer, so no copy is
        // made. A buffer supplied by the host is filled with silence if there is no rendered
        // channel, and is skipped if it already is the rendered one, since memcpy must not get
        // overlapping ranges.
        if (target.mData == nullptr)
            target.mData = source;
        else if (source == nullptr)
            std::memset(target.mData, 0, target.mDataByteSize);
        else if (target.mData != source)
            std::memcpy(target.mData, source, target.mDataByteSize);
    }
    return noErr;
}

// Turns a generic component call into a method call. The parameters arrive as an array of
// pointer-sized integers in the order of the method's arguments, and each selector casts them back
// to its own types. The casts cannot be checked, so a new selector must match the host's layout
// exactly.
ComponentResult AUBase::ComponentEntryDispatch(ComponentParameters* params, AUBase* unit)
{
    if (params == nullptr || unit == nullptr)
        return kAudio_ParamError;
    const intptr_t* p = params->params;
    switch (params->what)
    {
    case kComponentVersionSelect:
        return unit->Version();
    case kAudioUnitInitializeSelect:
        return unit->DoInitialize();
    case kAudioUnitUninitializeSelect:
        // DoCleanup has no result, so uninitialising always reports success, also for a unit that
        // was not initialised.
        unit->DoCleanup();
        return noErr;
    case kAudioUnitGetPropertyInfoSelect:
        return unit->DispatchGetPropertyInfo(AudioUnitPropertyID(p[0]), AudioUnitScope(p[1]),
                                             AudioUnitElement(p[2]), reinterpret_cast<uint32_t*>(p[3]),
                                             reinterpret_cast<bool*>(p[4]));
    case kAudioUnitGetPropertySelect:
        return unit->DispatchGetProperty(AudioUnitPropertyID(p[0]), AudioUnitScope(p[1]),
                                         AudioUnitElement(p[2]), reinterpret_cast<void*>(p[3]),
                                         reinterpret_cast<uint32_t*>(p[4]));
    case kAudioUnitSetPropertySelect:
        return unit->DispatchSetProperty(AudioUnitPropertyID(p[0]), AudioUnitScope(p[1]),
                                         AudioUnitElement(p[2]), reinterpret_cast<const void*>(p[3]),
                                         uint32_t(p[4]));
    case kAudioUnitAddPropertyListenerSelect:
        return unit->AddPropertyListener(AudioUnitPropertyID(p[0]),
                                         reinterpret_cast<AudioUnitPropertyListenerProc>(p[1]),
                                         reinterpret_cast<void*>(p[2]));
    case kAudioUnitRemovePropertyListenerSelect:
        return unit->RemovePropertyListener(AudioUnitPropertyID(p[0]),
                                            reinterpret_cast<AudioUnitPropertyListenerProc>(p[1]));
    case kAudioUnitGetParameterSelect:
        return unit->DispatchGetParameter(AudioUnitParameterID(p[0]), AudioUnitScope(p[1]),
                                          AudioUnitElement(p[2]),
                                          reinterpret_cast<AudioUnitParameterValue*>(p[3]));
    case kAudioUnitSetParameterSelect:
        // The float value travels in an integer slot, so it goes through ComponentParameterFloat
        // instead of a plain cast.
        return unit->SetParameter(AudioUnitParameterID(p[0]), AudioUnitScope(p[1]), AudioUnitElement(p[2]),
                                  ComponentParameterFloat(p[3]), uint32_t(p[4]));
    case kAudioUnitResetSelect:
        return unit->DispatchReset(AudioUnitScope(p[0]), AudioUnitElement(p[1]));
    case kAudioUnitRenderSelect:
        return unit->DoRender(reinterpret_cast<AudioUnitRenderActionFlags*>(p[0]),
                              reinterpret_cast<const AudioTimeStamp*>(p[1]), uint32_t(p[2]), uint32_t(p[3]),
                              reinterpret_cast<AudioBufferList*>(p[4]));
    // An unknown selector gets its own error code, so the caller can tell an unsupported call from
    // one that failed.
    default:
        return badComponentSelector;
    }
}
