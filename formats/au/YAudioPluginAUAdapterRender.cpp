// YAudioPluginAUAdapter: rendering, MIDI, the saved state and the plug-in's call-backs.
#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "effectbase/YEffectPluginFacade.h"
#include "formats/YPluginAutomationHold.h"
#include "formats/YProductIdentity.h"
#include "formats/YStateTransfer.h"
#include "formats/au/YAudioPluginAUAdapter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Render, SaveState and RestoreState answer this when m_plugin is null, before they touch anything
// else.
constexpr OSStatus kNoPlugin = -10875;

// Render asks this before it takes a buffer list apart: only in non-interleaved PCM does each
// channel have an mBuffers entry of its own, which FillSlots relies on.
bool IsNonInterleavedPCM(const AudioStreamBasicDescription& format)
{
    return format.mFormatID == kAudioFormatLinearPCM &&
           (format.mFormatFlags & kAudioFormatFlagIsNonInterleaved) != 0;
}

// Eight slots of a bus from a buffer list: its channels, then null.
template <typename TSample>
void FillSlots(TSample** slots, AudioBufferList& list)
{
    // Slots past the list's buffers are set to null on each call, so no pointer from an earlier
    // block stays behind: a stereo list gives two pointers and six nulls, and of ten buffers the
    // last two are left out.
    const uint32_t channels = std::min<uint32_t>(list.mNumberBuffers, 8);
    for (uint32_t c = 0; c < 8; ++c)
        slots[c] = c < channels ? static_cast<float*>(list.mBuffers[c].mData) : nullptr;
}

// Carries one bus through the bypass. The target's channel count decides: mono into stereo fills
// the first channel and zeroes the second, and surplus source channels are left out. The buffers
// of both lists must hold `frames` samples.
void CopyBuffers(AudioBufferList& from, AudioBufferList& to, uint32_t frames)
{
    for (uint32_t c = 0; c < to.mNumberBuffers; ++c)
    {
        auto* target = static_cast<float*>(to.mBuffers[c].mData);
        const auto* source =
            c < from.mNumberBuffers ? static_cast<const float*>(from.mBuffers[c].mData) : nullptr;
        // A target that is the source buffer already holds the samples, and memcpy must not be
        // given overlapping ranges.
        if (target == nullptr || target == source)
            continue;
        if (source != nullptr)
            std::memcpy(target, source, frames * sizeof(float));
        else
            std::memset(target, 0, frames * sizeof(float));
    }
}
} // namespace

// Pulls the inputs, then either copies them to the outputs under bypass or hands both to the
// plug-in's ProcessBlock. The returns ahead of FlushMIDIInput leave queued MIDI in place for a
// later block.
OSStatus YAudioPluginAUAdapter::Render(AudioUnitRenderActionFlags& ioActionFlags,
                                       const AudioTimeStamp& inTimeStamp, uint32_t frames)
{
    if (m_plugin == nullptr)
        return kNoPlugin;
    // Counted ahead of the bypass and the input checks, so open gestures also run out while no
    // audio is processed.
    EndExpiredGestures(frames);
    const auto inputs = uint32_t(std::min(m_plugin->GetInputBusCount(), kMaximumBuses));
    const auto outputs = uint32_t(std::min(m_plugin->GetOutputBusCount(), kMaximumBuses));
    if (inputs > 0)
    {
        auto* main = dynamic_cast<AUInputElement*>(Inputs().GetElement(0));
        if (main == nullptr || !main->IsActive())
            return kAudioUnitErr_NoConnection;
    }
    // The loops below index the cached elements by the plug-in's present bus counts, so the two
    // must agree first.
    if (inputs != m_inputElements.size() || outputs != m_outputElements.size())
        return kAudioUnitErr_NoConnection;

    for (uint32_t bus = 0; bus < inputs; ++bus)
    {
        // Bus 0 must deliver, and its failure ends the render with its own code. A further bus
        // that cannot be pulled reads the main input's buffers instead, which are filled by then
        // because bus 0 is pulled first.
        const OSStatus pulled = m_inputElements[bus]->PullInput(ioActionFlags, inTimeStamp, bus, frames);
        if (pulled == noErr)
            m_pulledInputs[bus] = m_inputElements[bus];
        else if (bus == 0)
            return pulled;
        else
            m_pulledInputs[bus] = m_inputElements[0];
    }
    if (m_inPlace && inputs > 0)
    {
        for (uint32_t bus = 0; bus < outputs; ++bus)
        {
            // An output that would allocate a buffer works directly in a pulled input's list. The
            // modulo hands inputs round: with 2 inputs and 4 outputs, the outputs take inputs 0,
            // 1, 0 and 1.
            if (m_outputElements[bus]->WillAllocateBuffer())
                m_outputElements[bus]->SetBufferList(m_pulledInputs[bus % inputs]->GetBufferList());
        }
    }

    if (m_plugin->IsBypassed())
    {
        // Queued MIDI waits for the first block processed after the bypass.
        if (!m_inPlace || inputs == 0)
        {
            for (uint32_t bus = 0; bus < outputs; ++bus)
            {
                AudioBufferList& out = m_outputElements[bus]->PrepareBuffer(frames);
                AudioBufferList8 silence;
                CopyBuffers(inputs > 0 ? m_pulledInputs[bus % inputs]->GetBufferList() : silence.List(), out,
                            frames);
            }
        }
        // PullInput was given the same flags and may have left the silence flag set; it is cleared
        // so that the host reads the outputs.
        ioActionFlags &= ~kAudioUnitRenderAction_OutputIsSilence;
        return noErr;
    }

    for (uint32_t bus = 0; bus < inputs; ++bus)
    {
        // Tested ahead of FillSlots, which takes one channel from each buffer. A bus owns 8
        // consecutive slots, so bus 2 starts at slot 16.
        if (!IsNonInterleavedPCM(m_inputElements[bus]->GetStreamFormat()))
            return kAudioUnitErr_FormatNotSupported;
        FillSlots(m_inputPointers + 8 * bus, m_pulledInputs[bus]->GetBufferList());
    }
    for (uint32_t bus = 0; bus < outputs; ++bus)
    {
        if (!IsNonInterleavedPCM(m_outputElements[bus]->GetStreamFormat()))
            return kAudioUnitErr_FormatNotSupported;
        FillSlots(m_outputPointers + 8 * bus, m_outputElements[bus]->PrepareBuffer(frames));
    }

    // Transport, loop and queued MIDI go in before ProcessBlock so that they apply to this block.
    const YAUMapping::Transport transport = YAUMapping::ReadTransport(GetHostCallbackInfo(), m_previousBeat);
    m_plugin->SetTransport(transport.transport);
    m_plugin->SetLoop(transport.loopStart, transport.loopEnd);
    FlushMIDIInput();
    m_plugin->ProcessBlock(m_inputPointers, m_outputPointers, int32_t(frames), true);
    // Comes after the block, because the events to send include those queued through
    // GenerateMIDIEvent while it was processed.
    SendMIDIOutput(inTimeStamp);
    ioActionFlags &= ~kAudioUnitRenderAction_OutputIsSilence;
    return noErr;
}

// Moves what MIDIEvent, StartNote and StopNote have queued into the plug-in. Only the first
// `count` entries of the scratch array m_takenIn are valid, and offsets pass on as they were
// queued.
void YAudioPluginAUAdapter::FlushMIDIInput()
{
    const int32_t count = m_midiIn.TakeAll(m_takenIn.get());
    for (int32_t k = 0; k < count; ++k)
    {
        const YAUMapping::Note& note = m_takenIn[size_t(k)];
        const uint8_t message[4] = {note.status, note.data1, note.data2, note.zero};
        m_plugin->ScheduleMIDIEvent(note.offset, message);
    }
}

void YAudioPluginAUAdapter::SendMIDIOutput(const AudioTimeStamp& timeStamp)
{
    // The queue is emptied even when there is no callback, so old events do not surface in a later
    // block.
    const int32_t count = m_midiOut.TakeAll(m_takenOut.get());
    // Read once into a local: the callback is atomic and could change between the test and the
    // call.
    const AUMIDIOutputCallback callback = m_midiOutputCallback;
    if (count == 0 || callback == nullptr)
        return;
    auto* list = reinterpret_cast<MIDIPacketList*>(m_packetList.data());
    YAUMapping::BuildPacketList(m_takenOut.get(), count, list, m_packetList.size());
    callback(m_midiOutputUserData, &timeStamp, 0, list);
}

OSStatus YAudioPluginAUAdapter::MIDIEvent(uint32_t status, uint32_t data1, uint32_t data2,
                                          uint32_t offsetSampleFrame)
{
    // Only queued here; the plug-in gets it at the next FlushMIDIInput. The note-off test takes
    // data2 as well, since in MIDI a note-on with velocity 0 means note-off.
    const YAUMapping::Note note = YAUMapping::MIDIEventNote(status, data1, data2, offsetSampleFrame);
    m_midiIn.Push(note, YIsMIDINoteOff(note.status, note.data2));
    return noErr;
}

OSStatus YAudioPluginAUAdapter::StartNote(MusicDeviceInstrumentID, MusicDeviceGroupID,
                                          NoteInstanceID* outNoteInstanceID, uint32_t offsetSampleFrame,
                                          const MusicDeviceNoteParams& params)
{
    NoteInstanceID instance = 0;
    // StartNoteNote also sets the instance id. The host passes that id to StopNote, which makes
    // its note from the id and an offset, so no table of sounding notes is kept here.
    const YAUMapping::Note note = YAUMapping::StartNoteNote(params, offsetSampleFrame, instance);
    if (outNoteInstanceID != nullptr)
        *outNoteInstanceID = instance;
    m_midiIn.Push(note, YIsMIDINoteOff(note.status, note.data2));
    return noErr;
}

OSStatus YAudioPluginAUAdapter::StopNote(MusicDeviceGroupID, NoteInstanceID note, uint32_t offsetSampleFrame)
{
    m_midiIn.Push(YAUMapping::StopNoteNote(note, offsetSampleFrame), true);
    return noErr;
}

// `message` must hold four bytes. Without an output callback the event is dropped at once instead
// of queued.
void YAudioPluginAUAdapter::GenerateMIDIEvent(int32_t offset, const uint8_t* message)
{
    if (message == nullptr || m_midiOutputCallback.load() == nullptr)
        return;
    YAUMapping::NoteToSend event{offset, {message[0], message[1], message[2], message[3]}};
    m_midiOut.Push(event, YIsMIDINoteOff(message[0], message[2]));
}

// Packs the plug-in's bytes with the version number, the component's description and the preset
// name. *outData is written last, so a failing path leaves it as it was.
OSStatus YAudioPluginAUAdapter::SaveState(CFPropertyListRef* outData)
{
    if (m_plugin == nullptr)
        return kNoPlugin;
    if (outData == nullptr)
        return kAudio_ParamError;
    AudioComponentDescription description{};
    const OSStatus described =
        GetComponentInfo(GetComponentInstance(), &description, nullptr, nullptr, nullptr);
    if (described != noErr)
        return described;
    // A state that cannot be saved lets its failure out to the kit's dispatcher, which answers it as its
    // result code (memory exhaustion -108, anything else -1); the host gets no dictionary.
    const std::vector<uint8_t> bytes = m_plugin->SaveStateBytesOrThrow();
    *outData =
        YAUMapping::MakeStateDictionary(YProductIdentity::kVersionNumber, description, m_presetName, bytes);
    return noErr;
}

// Reads back what SaveState packed. A missing name becomes an empty one; missing data, or data
// that YStateTransfer does not load, is answered as an invalid property value.
OSStatus YAudioPluginAUAdapter::RestoreState(CFPropertyListRef plist)
{
    if (m_plugin == nullptr)
        return kNoPlugin;
    AudioComponentDescription description{};
    const OSStatus described =
        GetComponentInfo(GetComponentInstance(), &description, nullptr, nullptr, nullptr);
    if (described != noErr)
        return described;
    const YAUMapping::SavedState state = YAUMapping::ReadStateDictionary(plist);
    m_presetName = state.hasName ? state.name : YString();
    if (state.data == nullptr)
        return kAudioUnitErr_InvalidPropertyValue;
    return YStateTransfer::Load(*m_plugin, state.data, state.size) ? noErr
                                                                   : kAudioUnitErr_InvalidPropertyValue;
}

void YAudioPluginAUAdapter::Notify(AudioUnitEventType type, int32_t index)
{
    AudioUnitEvent event{};
    event.mEventType = type;
    // Parameters are reported in the global scope on element 0, with the plug-in's index as the
    // parameter id.
    event.mParameter = {GetComponentInstance(), AudioUnitParameterID(index), kAudioUnitScope_Global, 0};
    AUEventListenerNotify(nullptr, nullptr, &event);
}

void YAudioPluginAUAdapter::SendAutomation(int32_t index, double)
{
    YGuard("YAudioPluginAUAdapter::SendAutomation",
           [&]
           {
               if (index < 0 || index >= ParameterCount())
                   return;
               // The host's echo of this one parameter is dropped while it is sent.
               YAutomationEcho::ParameterScope sending(m_echo, index);
               {
                   YLocker locker(m_gestureLock);
                   // The second argument is in frames, the unit EndExpiredGestures advances by:
                   // 48000 at 48 kHz is one second of audio.
                   if (m_gestures.Open(index, int32_t(m_sampleRate)))
                       Notify(kAudioUnitEvent_BeginParameterChangeGesture, index);
               }
               // m_gestureLock is released by now, so this notice is not sent under it.
               Notify(kAudioUnitEvent_ParameterValueChange, index);
           });
}

void YAudioPluginAUAdapter::BeginEdit(int32_t index)
{
    YGuard("YAudioPluginAUAdapter::BeginEdit",
           [&]
           {
               if (index < 0 || index >= ParameterCount())
                   return;
               YLocker locker(m_gestureLock);
               // Hold, like Release in EndEdit, answers whether the host has to be told, so a
               // gesture that SendAutomation opened is tracked in the same m_gestures.
               if (m_gestures.Hold(index))
                   Notify(kAudioUnitEvent_BeginParameterChangeGesture, index);
           });
}

void YAudioPluginAUAdapter::EndEdit(int32_t index)
{
    YGuard("YAudioPluginAUAdapter::EndEdit",
           [&]
           {
               YLocker locker(m_gestureLock);
               if (m_gestures.Release(index))
                   Notify(kAudioUnitEvent_EndParameterChangeGesture, index);
           });
}

void YAudioPluginAUAdapter::EndExpiredGestures(uint32_t frames)
{
    // `frames` is clamped below because a count above 2147483647 would turn negative in the cast.
    YLocker locker(m_gestureLock);
    m_gestures.Advance(int32_t(std::min<uint32_t>(frames, 0x7fffffff)),
                       [&](int32_t index) { Notify(kAudioUnitEvent_EndParameterChangeGesture, index); });
}

void YAudioPluginAUAdapter::SendAllAutomation()
{
    YGuard("YAudioPluginAUAdapter::SendAllAutomation",
           [&]
           {
               if (m_plugin == nullptr)
                   return;
               // Both holds last to the end of the lambda and so cover the whole run of values and
               // the gestures closed after it.
               YAutomationEcho::HoldScope hold(m_echo);
               YPluginAutomationHold pluginHold(*m_plugin);
               const int32_t count = ParameterCount();
               for (int32_t index = 0; index < count; ++index)
                   Notify(kAudioUnitEvent_ParameterValueChange, index);
               YLocker locker(m_gestureLock);
               m_gestures.CloseAll([&](int32_t index)
                                   { Notify(kAudioUnitEvent_EndParameterChangeGesture, index); });
           });
}

void YAudioPluginAUAdapter::ReportLatency()
{
    YGuard("YAudioPluginAUAdapter::ReportLatency",
           [&] { PropertyChanged(kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0); });
}
