// YAudioPluginAUAdapter: creation, initialisation, properties and parameters.
#include "formats/au/YAudioPluginAUAdapter.h"

#include "core/YException.h"
#include "core/module/YModule.h"
#include "core/sync/YLocker.h"
#include "core/threads/YMessageThread.h"
#include "effectbase/YEffectPluginFacade.h"
#include "formats/YAdapterCreation.h"
#include "formats/YProductIdentity.h"
#include "formats/au/YQuandelCocoaView.h"

#include <algorithm>

namespace
{
// An adapter without plug-in object answers this to what needs one.
constexpr OSStatus kNoPlugin = -10875;

// Only the channel count is chosen here; the sample rate is carried over from the element's
// present format. The clamp matches the 1 to 8 channels that CheckElementChannels accepts, so a
// plug-in with 12 channels per bus gets elements of 8.
void SetElementFormat(AUIOElement* element, int32_t channels)
{
    element->SetStreamFormat(
        AUCanonicalFormat(element->GetStreamFormat().mSampleRate, uint32_t(std::clamp(channels, 1, 8))));
}

void SetElementName(AUElement* element, const char* name)
{
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingUTF8);
    element->SetName(text);
    CFRelease(text);
}
} // namespace

ComponentResult AUComponentEntryDispatch(ComponentParameters* params, void* storage)
{
    return AUComponentEntryPoint<YAudioPluginAUAdapter>::Dispatch(params, storage);
}

// Delegates with `counted` set, which makes the destructor responsible for the matching uncount.
YAudioPluginAUAdapter::YAudioPluginAUAdapter(ComponentInstance instance)
    : YAudioPluginAUAdapter(instance,
                            CreateCountedAdapterPlugin("YAudioPluginAUAdapter::YAudioPluginAUAdapter"), true)
{
}

// The base starts with no elements because the bus counts come from the plug-in; the body creates
// them. `m_counted` has to test `m_plugin`, since `plugin` is already moved from, and this relies
// on `m_plugin` being declared first. The arrays and the packet list are sized for a full MIDI
// queue here, so that rendering need not allocate them.
YAudioPluginAUAdapter::YAudioPluginAUAdapter(ComponentInstance instance,
                                             std::unique_ptr<YEffectPluginFacade> plugin, bool counted)
    : MusicDeviceBase(instance, 0, 0, 0)
    , m_plugin(std::move(plugin))
    , m_counted(counted && m_plugin != nullptr)
    , m_takenIn(std::make_unique<YAUMapping::Note[]>(kMIDIQueueCapacity))
    , m_takenOut(std::make_unique<YAUMapping::NoteToSend[]>(kMIDIQueueCapacity))
    , m_packetList(MIDIPacketListSize(kMIDIQueueCapacity, 4))
{
    // Without a plug-in object the adapter keeps zero elements and the member defaults.
    if (m_plugin == nullptr)
        return;
    YGuard("YAudioPluginAUAdapter::YAudioPluginAUAdapter",
           [&]
           {
               // The host name stays empty until the host sets
               // kAudioUnitProperty_AUHostIdentifier.
               m_plugin->SetHost(YString(), YHostFormat::AU);
               m_plugin->SetAdapter(this);
               const int32_t inputs = std::min(m_plugin->GetInputBusCount(), kMaximumBuses);
               const int32_t outputs = std::min(m_plugin->GetOutputBusCount(), kMaximumBuses);
               const int32_t perBus = m_plugin->GetChannelsPerBus();
               // The element counts must be in place before CreateElements, and the elements must
               // exist before GetInput and GetOutput below. A negative bus count is raised to 0
               // first, as the unsigned cast would turn it into a huge one.
               mInitNumInputEls = uint32_t(std::max(inputs, 0));
               mInitNumOutputEls = uint32_t(std::max(outputs, 0));
               CreateElements();
               for (int32_t bus = 0; bus < inputs; ++bus)
                   SetElementFormat(GetInput(uint32_t(bus)), perBus);
               for (int32_t bus = 0; bus < outputs; ++bus)
                   SetElementFormat(GetOutput(uint32_t(bus)), perBus);
               // Exactly two inputs are read as main and side-chain; with any other number the
               // elements keep the names the kit gives them.
               if (inputs == 2)
               {
                   SetElementName(GetInput(0), "Input");
                   SetElementName(GetInput(1), "Side-chain");
               }
               m_previousBeat = 0.0;
               m_presetName = "Default";
               // Both containers get their size from the parameter count now, which keeps
               // allocation away from later calls on the audio thread.
               m_gestures.Reserve(m_plugin->GetParameterCount());
               m_echo.Resize(m_plugin->GetParameterCount());
               // The plug-in is made ready with the default rate and slice size before the host
               // initialises the unit. Initialize repeats the same order, settings first and
               // Resume last, with the host's values.
               m_plugin->SetSampleRate(m_sampleRate);
               m_plugin->SetMaximumBlockSize(int32_t(GetMaxFramesPerSlice()));
               m_plugin->Resume();
           });
}

YAudioPluginAUAdapter::~YAudioPluginAUAdapter()
{
    // The borrowed element pointers are dropped first. A virtual call from a destructor runs this
    // class's own Cleanup.
    Cleanup();
    {
        // A tick of the main thread may be calling back into this adapter: the plug-in goes between ticks.
        YLocker work(YMessageThread::GetWorkLock());
        m_plugin.reset();
    }
    // False when no plug-in object was made, so in that case nothing is uncounted here.
    if (m_counted)
        YRemoveLiveInstance();
}

OSStatus YAudioPluginAUAdapter::Version()
{
    return YProductIdentity::kVersionNumber;
}

int32_t YAudioPluginAUAdapter::ParameterCount()
{
    return m_plugin == nullptr ? 0 : m_plugin->GetParameterCount();
}

bool YAudioPluginAUAdapter::IsGlobalParameter(AudioUnitScope scope, AudioUnitParameterID id)
{
    // This test also stands in for a null check: without a plug-in ParameterCount is 0, so every
    // id fails. Callers that pass it may use `m_plugin` directly, and the id is then a valid
    // parameter index.
    return scope == kAudioUnitScope_Global && id < uint32_t(ParameterCount());
}

OSStatus YAudioPluginAUAdapter::Initialize()
{
    if (m_plugin == nullptr)
        return kNoPlugin;
    const auto inputs = uint32_t(std::min(m_plugin->GetInputBusCount(), kMaximumBuses));
    const auto outputs = uint32_t(std::min(m_plugin->GetOutputBusCount(), kMaximumBuses));
    // The lists are rebuilt from nothing, because an earlier attempt that was refused further down
    // leaves its entries behind.
    m_inputElements.clear();
    m_outputElements.clear();
    // One null slot per served input bus, so the list has its full length before rendering starts.
    m_pulledInputs.assign(inputs, nullptr);
    std::vector<uint32_t> inputChannels;
    std::vector<uint32_t> outputChannels;
    for (uint32_t bus = 0; bus < inputs; ++bus)
    {
        // The pointers are borrowed from the kit; the adapter never deletes them, and Cleanup only
        // forgets them.
        m_inputElements.push_back(GetInput(bus));
        inputChannels.push_back(m_inputElements.back()->NumberChannels());
    }
    for (uint32_t bus = 0; bus < outputs; ++bus)
    {
        m_outputElements.push_back(GetOutput(bus));
        outputChannels.push_back(m_outputElements.back()->NumberChannels());
    }
    // Formats are judged before the plug-in is told anything, so a refusal here leaves its
    // settings as they were. A stereo input over a mono output of the same index is refused, for
    // example.
    const YAUMapping::ElementCheck check = YAUMapping::CheckElementChannels(inputChannels, outputChannels);
    if (check.result != noErr)
        return check.result;
    // The first output sets the rate for the whole unit. A plug-in without outputs keeps the
    // previous rate, 44100 at first. GetLatency and GetTailTime divide by this same member.
    if (!m_outputElements.empty())
    {
        const AudioStreamBasicDescription& format = m_outputElements[0]->GetStreamFormat();
        if (!AUIsCommonFloat32(format))
            return kAudioUnitErr_FormatNotSupported;
        m_sampleRate = format.mSampleRate;
        m_plugin->SetSampleRate(m_sampleRate);
    }
    const int32_t perBus = m_plugin->GetChannelsPerBus();
    // The check above allows up to 8 channels whatever the plug-in offers; this is the plug-in's
    // own limit. With 2 channels per bus, a 6-channel element is refused here. By now the new
    // sample rate has already reached the plug-in, but the channel counts and block size have not.
    if (check.maximumInputs > perBus || check.maximumOutputs > perBus)
        return kAudioUnitErr_FormatNotSupported;
    // One pair of counts serves all buses: the widest input and the widest output. Resume comes
    // last so that processing is prepared with the new settings.
    m_plugin->SetChannelCounts(check.maximumInputs, check.maximumOutputs);
    m_plugin->SetMaximumBlockSize(int32_t(GetMaxFramesPerSlice()));
    m_plugin->Resume();
    return noErr;
}

void YAudioPluginAUAdapter::Cleanup()
{
    // Only the lists go; the plug-in object and its settings stay, so the unit can be initialised
    // again.
    m_inputElements.clear();
    m_outputElements.clear();
    m_pulledInputs.clear();
}

OSStatus YAudioPluginAUAdapter::Reset(AudioUnitScope, AudioUnitElement)
{
    // Scope and element are ignored: a reset of any part resets the whole plug-in. Without one,
    // the render time is still reset and the call succeeds.
    if (m_plugin != nullptr)
        m_plugin->Resume();
    ResetRenderTime();
    return noErr;
}

bool YAudioPluginAUAdapter::StreamFormatWritable(AudioUnitScope, AudioUnitElement)
{
    // Initialize checks the formats and hands rate and channel counts to the plug-in once, so a
    // change while initialised would leave the two disagreeing.
    return !IsInitialized();
}

uint32_t YAudioPluginAUAdapter::SupportedNumChannels(const AUChannelInfo** outInfo)
{
    // The table is built on first request and then kept, because the host receives a pointer into
    // it; filling it again would invalidate that pointer. A null `outInfo` asks for the count
    // alone.
    if (m_channelInfos.empty() && m_plugin != nullptr)
        m_channelInfos = YAUMapping::ChannelConfigurations(m_plugin->GetChannelsPerBus());
    if (outInfo != nullptr)
        *outInfo = m_channelInfos.data();
    return uint32_t(m_channelInfos.size());
}

double YAudioPluginAUAdapter::GetLatency()
{
    // The rate is the one last taken over by Initialize, so the same sample count gives a
    // different time once the unit is initialised at another rate.
    return m_plugin == nullptr ? 0.0 : YAUMapping::LatencySeconds(m_plugin->GetLatency(), m_sampleRate);
}

double YAudioPluginAUAdapter::GetTailTime()
{
    return m_plugin == nullptr ? 0.0 : YAUMapping::TailSeconds(m_plugin->GetTailLength(), m_sampleRate);
}

OSStatus YAudioPluginAUAdapter::GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope,
                                                AudioUnitElement element, uint32_t& outDataSize,
                                                bool& outWritable)
{
    // The properties answered here must match those in GetProperty, in size as well: GetProperty
    // receives no buffer size and writes the full type. Other scopes, other properties and an
    // adapter without plug-in go to the base class.
    if (scope == kAudioUnitScope_Global && m_plugin != nullptr)
    {
        switch (id)
        {
        case kAudioUnitProperty_BypassEffect:
        case kAudioUnitProperty_InPlaceProcessing:
            outDataSize = sizeof(uint32_t);
            outWritable = true;
            return noErr;
        case kAudioUnitProperty_CocoaUI:
            outDataSize = sizeof(AudioUnitCocoaViewInfo);
            outWritable = false;
            return noErr;
        case kAudioUnitProperty_ParameterStringFromValue:
            outDataSize = sizeof(AudioUnitParameterStringFromValue);
            outWritable = false;
            return noErr;
        case kAudioUnitProperty_ParameterIDName:
            outDataSize = sizeof(AudioUnitParameterIDName);
            outWritable = false;
            return noErr;
        case kAudioUnitProperty_MIDIOutputCallbackInfo:
            // Leaving the switch hands the question to the base class, as if this class did not
            // know the property. GetProperty does the same.
            if (!m_plugin->SendsMIDI())
                break;
            outDataSize = sizeof(CFArrayRef);
            outWritable = false;
            return noErr;
        default:
            break;
        }
    }
    return MusicDeviceBase::GetPropertyInfo(id, scope, element, outDataSize, outWritable);
}

OSStatus YAudioPluginAUAdapter::GetProperty(AudioUnitPropertyID id, AudioUnitScope scope,
                                            AudioUnitElement element, void* outData)
{
    if (scope == kAudioUnitScope_Global && m_plugin != nullptr)
    {
        switch (id)
        {
        case kAudioUnitProperty_BypassEffect:
            *static_cast<uint32_t*>(outData) = m_plugin->IsBypassed() ? 1 : 0;
            return noErr;
        case kAudioUnitProperty_InPlaceProcessing:
            *static_cast<uint32_t*>(outData) = m_inPlace ? 1 : 0;
            return noErr;
        case kAudioUnitProperty_CocoaUI:
            YGetCocoaViewInfo(*static_cast<AudioUnitCocoaViewInfo*>(outData));
            return noErr;
        case kAudioUnitProperty_ParameterStringFromValue:
        {
            // The record works in both directions: the host fills in the id and value, and the
            // text is written back into the same memory.
            auto* record = static_cast<AudioUnitParameterStringFromValue*>(outData);
            if (!IsGlobalParameter(scope, record->inParamID))
                return kAudioUnitErr_InvalidParameter;
            const auto index = int32_t(record->inParamID);
            // A null value pointer asks for the text of the current value; otherwise the text is
            // for the given value, which need not be the current one. The new string is not
            // released here and passes to the host.
            record->outString = YAUMapping::ToCFString(
                record->inValue == nullptr
                    ? m_plugin->GetParameterValueText(index)
                    : m_plugin->GetParameterValueTextFrom01(index, double(*record->inValue)));
            return noErr;
        }
        case kAudioUnitProperty_ParameterIDName:
        {
            auto* record = static_cast<AudioUnitParameterIDName*>(outData);
            if (!IsGlobalParameter(scope, record->inID))
                return kAudioUnitErr_InvalidParameter;
            // The whole identifier, whatever length the host asks for.
            record->outName = YAUMapping::ToCFString(m_plugin->GetParameterID(int32_t(record->inID)));
            return noErr;
        }
        case kAudioUnitProperty_MIDIOutputCallbackInfo:
        {
            if (!m_plugin->SendsMIDI())
                break;
            CFStringRef name =
                CFStringCreateWithCString(kCFAllocatorDefault, "MIDI Output", kCFStringEncodingUTF8);
            const void* names[] = {name};
            *static_cast<CFArrayRef*>(outData) = CFArrayCreate(kCFAllocatorDefault, names, 1, nullptr);
            CFRelease(name);
            return noErr;
        }
        default:
            break;
        }
    }
    return MusicDeviceBase::GetProperty(id, scope, element, outData);
}

OSStatus YAudioPluginAUAdapter::SetProperty(AudioUnitPropertyID id, AudioUnitScope scope,
                                            AudioUnitElement element, const void* inData, uint32_t inDataSize)
{
    if (scope == kAudioUnitScope_Global && m_plugin != nullptr)
    {
        switch (id)
        {
        case kAudioUnitProperty_BypassEffect:
        {
            if (inDataSize < sizeof(uint32_t))
                return kAudioUnitErr_InvalidPropertyValue;
            const bool bypassed = *static_cast<const uint32_t*>(inData) != 0;
            // Setting the state it already has returns before the reset, so a repeated request
            // does not disturb running processing.
            if (bypassed == m_plugin->IsBypassed())
                return noErr;
            // Processing is prepared afresh before the switch, but only while initialised;
            // otherwise Initialize will do it anyway.
            if (IsInitialized())
                Reset(kAudioUnitScope_Global, 0);
            m_plugin->SetBypass(bypassed);
            return noErr;
        }
        case kAudioUnitProperty_InPlaceProcessing:
            // Working in place reuses the input's buffers, so a plug-in without an input bus
            // refuses the property, even when asked to turn it off.
            if (inDataSize < sizeof(uint32_t) || m_plugin->GetInputBusCount() < 1)
                return kAudioUnitErr_InvalidPropertyValue;
            m_inPlace = *static_cast<const uint32_t*>(inData) != 0;
            return noErr;
        case kAudioUnitProperty_AUHostIdentifier:
        {
            if (inDataSize < sizeof(AUHostIdentifier))
                return kAudioUnitErr_InvalidPropertyValue;
            const auto* host = static_cast<const AUHostIdentifier*>(inData);
            // Replaces the empty name given in the constructor, with the major revision appended
            // by HostName when it is not 0.
            m_plugin->SetHost(
                YAUMapping::HostName(YAUMapping::FromCFString(host->hostName), host->hostVersion.majorRev),
                YHostFormat::AU);
            return noErr;
        }
        case kAudioUnitProperty_MIDIOutputCallback:
        {
            if (inDataSize < sizeof(AUMIDIOutputCallbackStruct))
                return kAudioUnitErr_InvalidPropertyValue;
            // A plug-in that sends no MIDI accepts the property and ignores it, so the host sees
            // no error.
            if (m_plugin->SendsMIDI())
            {
                const auto* callback = static_cast<const AUMIDIOutputCallbackStruct*>(inData);
                // The user data is stored before the call-back. Both are atomics, so a thread that
                // loads the new call-back first will not then find the user data from before it.
                m_midiOutputUserData = callback->userData;
                m_midiOutputCallback = callback->midiOutputCallback;
            }
            return noErr;
        }
        default:
            break;
        }
    }
    return MusicDeviceBase::SetProperty(id, scope, element, inData, inDataSize);
}

OSStatus YAudioPluginAUAdapter::GetParameterList(AudioUnitScope scope, AudioUnitParameterID* outParameterList,
                                                 uint32_t& outNumParameters)
{
    // A null list asks for the count alone, so a host can size its array first. Ids are simply the
    // indices from 0, the rule IsGlobalParameter relies on. Other scopes succeed with 0
    // parameters.
    outNumParameters = scope == kAudioUnitScope_Global ? uint32_t(ParameterCount()) : 0;
    for (uint32_t k = 0; outParameterList != nullptr && k < outNumParameters; ++k)
        outParameterList[k] = k;
    return noErr;
}

OSStatus YAudioPluginAUAdapter::GetParameterInfo(AudioUnitScope scope, AudioUnitParameterID id,
                                                 AudioUnitParameterInfo& outInfo)
{
    if (!IsGlobalParameter(scope, id))
        return kAudioUnitErr_InvalidParameter;
    const auto index = int32_t(id);
    // Each call makes new name and unit strings, so asking twice gives the host two sets to
    // release.
    YAUMapping::FillParameterInfo(outInfo, m_plugin->GetParameterID(index),
                                  m_plugin->GetParameterUnits(index), m_plugin->GetParameterType(index),
                                  m_plugin->GetParameterDefaultValue(index));
    return noErr;
}

OSStatus YAudioPluginAUAdapter::GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement,
                                             AudioUnitParameterValue& outValue)
{
    if (!IsGlobalParameter(scope, id))
        return kAudioUnitErr_InvalidParameter;
    outValue = float(m_plugin->GetParameter(int32_t(id)));
    return noErr;
}

OSStatus YAudioPluginAUAdapter::SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement,
                                             AudioUnitParameterValue value, uint32_t bufferOffsetInFrames)
{
    if (!IsGlobalParameter(scope, id))
        return kAudioUnitErr_InvalidParameter;
    const auto index = int32_t(id);
    // The host may send back a value that this adapter reported itself; applying it would work
    // against the change under way. Dropped changes still answer noErr, so the host does not take
    // them for failures.
    if (m_echo.IsEcho(index) || m_plugin->IsAutomationHeld())
        return noErr;
    // The change is scheduled with its frame offset instead of being applied at once, which keeps
    // its place within the block.
    m_plugin->ScheduleParameterChange(int32_t(bufferOffsetInFrames), index, double(value));
    return noErr;
}
