// The Audio Unit side of the harness.
#include "formats/YAUHost.h"

#include "platform/au/CoreMIDI.h"

#include <cstdio>

OSStatus YAUHost::GetComponentInfo(ComponentInstance, AudioComponentDescription& result)
{
    m_recorder.Record("GetComponentInfo");
    if (componentInfoResult == noErr)
        result = description;
    return componentInfoResult;
}

void YAUHost::EventListenerNotify(void*, void*, const AudioUnitEvent& event)
{
    static const char* const names[] = {"Value", "Begin", "End", "Property"};
    m_recorder.Record("Notify", names[event.mEventType & 3], event.mParameter.mParameterID,
                      event.mParameter.mScope, event.mParameter.mElement);
}

HostCallbackInfo YAUHost::Callbacks()
{
    HostCallbackInfo info{};
    info.hostUserData = this;
    if (beatAndTempo.present)
        info.beatAndTempoProc = &BeatAndTempoProc;
    if (musicalTime.present)
        info.musicalTimeLocationProc = &MusicalTimeProc;
    if (transportState.present)
        info.transportStateProc = &TransportStateProc;
    return info;
}

float YAUHost::InputSample(uint32_t bus, uint32_t channel, uint32_t frame)
{
    return float(bus + 1) * 0.25f + float(channel + 1) * 0.0625f + float(frame % 16) * 0.001f;
}

OSStatus YAUHost::InputProc(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*, uint32_t bus,
                            uint32_t frames, AudioBufferList* data)
{
    auto* host = static_cast<YAUHost*>(refCon);
    host->m_recorder.Record("Pull", bus, frames);
    if (host->failingInputs.count(bus) > 0)
        return -10863;
    for (uint32_t c = 0; c < data->mNumberBuffers; ++c)
    {
        auto* samples = static_cast<float*>(data->mBuffers[c].mData);
        for (uint32_t n = 0; samples != nullptr && n < frames; ++n)
            samples[n] = InputSample(bus, c, n);
    }
    return noErr;
}

void YAUHost::PropertyListener(void* refCon, AudioUnit, AudioUnitPropertyID id, AudioUnitScope scope,
                               AudioUnitElement element)
{
    static_cast<YAUHost*>(refCon)->m_recorder.Record("PropertyChanged", id, scope, element);
}

OSStatus YAUHost::MIDIOutputProc(void* userData, const AudioTimeStamp*, uint32_t output,
                                 const MIDIPacketList* list)
{
    auto* host = static_cast<YAUHost*>(userData);
    host->m_recorder.Record("MIDIOut", output, list->numPackets);
    const MIDIPacket* packet = list->packet;
    for (uint32_t k = 0; k < list->numPackets; ++k, packet = MIDIPacketNext(packet))
    {
        const auto* data = reinterpret_cast<const uint8_t*>(packet) + sizeof(uint64_t) + sizeof(uint16_t);
        char bytes[32] = {};
        for (uint16_t b = 0; b < packet->length && b < 8; ++b)
            std::snprintf(bytes + 3 * b, 4, b == 0 ? "%02x" : " %02x", data[b]);
        host->m_recorder.Record("Packet", uint64_t(packet->timeStamp), bytes);
    }
    return noErr;
}

OSStatus YAUHost::BeatAndTempoProc(void* user, double* beat, double* tempo)
{
    auto* host = static_cast<YAUHost*>(user);
    host->m_recorder.Record("BeatAndTempo");
    if (beat != nullptr)
        *beat = host->beatAndTempo.beat;
    if (tempo != nullptr)
        *tempo = host->beatAndTempo.tempo;
    return host->beatAndTempo.result;
}

OSStatus YAUHost::MusicalTimeProc(void* user, uint32_t* toNextBeat, float* numerator, uint32_t* denominator,
                                  double* downBeat)
{
    auto* host = static_cast<YAUHost*>(user);
    host->m_recorder.Record("MusicalTime");
    if (toNextBeat != nullptr)
        *toNextBeat = 0;
    if (numerator != nullptr)
        *numerator = host->musicalTime.numerator;
    if (denominator != nullptr)
        *denominator = host->musicalTime.denominator;
    if (downBeat != nullptr)
        *downBeat = 0.0;
    return host->musicalTime.result;
}

OSStatus YAUHost::TransportStateProc(void* user, bool* playing, bool* changed, double* sample, bool* cycling,
                                     double* cycleStart, double* cycleEnd)
{
    auto* host = static_cast<YAUHost*>(user);
    host->m_recorder.Record("TransportState");
    const TransportState& state = host->transportState;
    if (playing != nullptr)
        *playing = state.playing;
    if (changed != nullptr)
        *changed = state.changed;
    if (sample != nullptr)
        *sample = state.sample;
    if (cycling != nullptr)
        *cycling = state.cycling;
    if (cycleStart != nullptr)
        *cycleStart = state.cycleStart;
    if (cycleEnd != nullptr)
        *cycleEnd = state.cycleEnd;
    return state.result;
}

YAUHostUnit::YAUHostUnit(YAUHost& host, ComponentRoutine entry)
    : m_host(host)
{
    m_record.system = &host;
    m_record.entry = entry;
    m_openResult = CallComponentEntry(entry, nullptr, kComponentOpenSelect, {intptr_t(&m_record)});
    m_opened = m_openResult == noErr;
}

YAUHostUnit::YAUHostUnit(YAUHost& host, AudioComponentFactoryFunction factory)
    : m_host(host)
{
    m_record.system = &host;
    m_record.plugIn = factory(&host.description);
    if (m_record.plugIn == nullptr)
    {
        m_openResult = kAudio_MemFullError;
        return;
    }
    m_openResult = m_record.plugIn->Open(m_record.plugIn, &m_record);
    m_opened = m_openResult == noErr;
    if (!m_opened)
    {
        // A record whose open failed holds no unit: only its memory goes.
        std::free(m_record.plugIn);
        m_record.plugIn = nullptr;
    }
}

YAUHostUnit::~YAUHostUnit()
{
    Close();
}

void* YAUHostUnit::Storage()
{
    if (m_record.plugIn != nullptr)
        return reinterpret_cast<AudioComponentPlugInInstance*>(m_record.plugIn)->mInstanceStorage;
    return m_record.storage;
}

OSStatus YAUHostUnit::Close()
{
    if (!m_opened)
        return noErr;
    m_opened = false;
    if (m_record.plugIn != nullptr)
    {
        const OSStatus result = m_record.plugIn->Close(m_record.plugIn);
        m_record.plugIn = nullptr;
        return result;
    }
    return CallComponentEntry(m_record.entry, m_record.storage, kComponentCloseSelect, {intptr_t(&m_record)});
}

ComponentResult YAUHostUnit::Entry(int16_t selector, std::initializer_list<intptr_t> arguments)
{
    return CallComponentEntry(m_record.entry, m_record.storage, selector, arguments);
}

template <typename TProc, typename... TArgs>
OSStatus YAUHostUnit::Call(int16_t selector, TArgs... args)
{
    auto proc = reinterpret_cast<TProc>(m_record.plugIn->Lookup(selector));
    return proc == nullptr ? badComponentSelector : proc(m_record.plugIn, args...);
}

OSStatus YAUHostUnit::Version()
{
    if (m_record.plugIn != nullptr)
        return Call<ComponentVersionProc>(kComponentVersionSelect);
    return Entry(kComponentVersionSelect, {});
}

OSStatus YAUHostUnit::Initialize()
{
    if (m_record.plugIn != nullptr)
        return Call<AudioUnitInitializeProc>(kAudioUnitInitializeSelect);
    return Entry(kAudioUnitInitializeSelect, {});
}

OSStatus YAUHostUnit::Uninitialize()
{
    if (m_record.plugIn != nullptr)
        return Call<AudioUnitUninitializeProc>(kAudioUnitUninitializeSelect);
    return Entry(kAudioUnitUninitializeSelect, {});
}

OSStatus YAUHostUnit::GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                      uint32_t* size, bool* writable)
{
    if (m_record.plugIn != nullptr)
        return Call<AudioUnitGetPropertyInfoProc>(kAudioUnitGetPropertyInfoSelect, id, scope, element, size,
                                                  writable);
    return Entry(kAudioUnitGetPropertyInfoSelect,
                 {intptr_t(id), intptr_t(scope), intptr_t(element), intptr_t(size), intptr_t(writable)});
}

OSStatus YAUHostUnit::GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                  void* data, uint32_t* size)
{
    if (m_record.plugIn != nullptr)
        return Call<AudioUnitGetPropertyProc>(kAudioUnitGetPropertySelect, id, scope, element, data, size);
    return Entry(kAudioUnitGetPropertySelect,
                 {intptr_t(id), intptr_t(scope), intptr_t(element), intptr_t(data), intptr_t(size)});
}

OSStatus YAUHostUnit::SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                  const void* data, uint32_t size)
{
    if (m_record.plugIn != nullptr)
        return Call<AudioUnitSetPropertyProc>(kAudioUnitSetPropertySelect, id, scope, element, data, size);
    return Entry(kAudioUnitSetPropertySelect,
                 {intptr_t(id), intptr_t(scope), intptr_t(element), intptr_t(data), intptr_t(size)});
}

OSStatus YAUHostUnit::AddPropertyListener(AudioUnitPropertyID id)
{
    if (m_record.plugIn != nullptr)
        return Call<AudioUnitAddPropertyListenerProc>(
            kAudioUnitAddPropertyListenerSelect, id, &YAUHost::PropertyListener, static_cast<void*>(&m_host));
    return Entry(kAudioUnitAddPropertyListenerSelect,
                 {intptr_t(id), intptr_t(&YAUHost::PropertyListener), intptr_t(&m_host)});
}

OSStatus YAUHostUnit::GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                   float* value)
{
    if (m_record.plugIn != nullptr)
        return Call<AudioUnitGetParameterProc>(kAudioUnitGetParameterSelect, id, scope, element, value);
    return Entry(kAudioUnitGetParameterSelect,
                 {intptr_t(id), intptr_t(scope), intptr_t(element), intptr_t(value)});
}

OSStatus YAUHostUnit::SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                   float value, uint32_t offset)
{
    if (m_record.plugIn != nullptr)
        return Call<AudioUnitSetParameterProc>(kAudioUnitSetParameterSelect, id, scope, element, value,
                                               offset);
    return Entry(kAudioUnitSetParameterSelect, {intptr_t(id), intptr_t(scope), intptr_t(element),
                                                ComponentFloatParameter(value), intptr_t(offset)});
}

OSStatus YAUHostUnit::Reset(AudioUnitScope scope, AudioUnitElement element)
{
    if (m_record.plugIn != nullptr)
        return Call<AudioUnitResetProc>(kAudioUnitResetSelect, scope, element);
    return Entry(kAudioUnitResetSelect, {intptr_t(scope), intptr_t(element)});
}

OSStatus YAUHostUnit::Render(AudioUnitRenderActionFlags* flags, const AudioTimeStamp* timeStamp, uint32_t bus,
                             uint32_t frames, AudioBufferList* data)
{
    return AudioUnitRender(&m_record, flags, timeStamp, bus, frames, data);
}

OSStatus YAUHostUnit::MIDIEvent(uint32_t status, uint32_t data1, uint32_t data2, uint32_t offset)
{
    if (m_record.plugIn != nullptr)
        return Call<MusicDeviceMIDIEventProc>(kMusicDeviceMIDIEventSelect, status, data1, data2, offset);
    return Entry(kMusicDeviceMIDIEventSelect,
                 {intptr_t(status), intptr_t(data1), intptr_t(data2), intptr_t(offset)});
}

OSStatus YAUHostUnit::SysEx(const uint8_t* data, uint32_t length)
{
    if (m_record.plugIn != nullptr)
        return Call<MusicDeviceSysExProc>(kMusicDeviceSysExSelect, data, length);
    return Entry(kMusicDeviceSysExSelect, {intptr_t(data), intptr_t(length)});
}

OSStatus YAUHostUnit::StartNote(MusicDeviceInstrumentID instrument, MusicDeviceGroupID group,
                                NoteInstanceID* note, uint32_t offset, const MusicDeviceNoteParams* params)
{
    if (m_record.plugIn != nullptr)
        return Call<MusicDeviceStartNoteProc>(kMusicDeviceStartNoteSelect, instrument, group, note, offset,
                                              params);
    return Entry(kMusicDeviceStartNoteSelect,
                 {intptr_t(instrument), intptr_t(group), intptr_t(note), intptr_t(offset), intptr_t(params)});
}

OSStatus YAUHostUnit::StopNote(MusicDeviceGroupID group, NoteInstanceID note, uint32_t offset)
{
    if (m_record.plugIn != nullptr)
        return Call<MusicDeviceStopNoteProc>(kMusicDeviceStopNoteSelect, group, note, offset);
    return Entry(kMusicDeviceStopNoteSelect, {intptr_t(group), intptr_t(note), intptr_t(offset)});
}

YAUHostBuffers::YAUHostBuffers(uint32_t channels, uint32_t frames, bool withMemory)
{
    if (withMemory)
        memory.assign(size_t(channels) * frames, -9.0f);
    list.mNumberBuffers = channels;
    for (uint32_t c = 0; c < channels && c < 8; ++c)
    {
        list.mBuffers[c].mNumberChannels = 1;
        list.mBuffers[c].mDataByteSize = frames * uint32_t(sizeof(float));
        list.mBuffers[c].mData = withMemory ? memory.data() + size_t(c) * frames : nullptr;
    }
}

AudioTimeStamp YAUTimeStamp(double sampleTime)
{
    AudioTimeStamp stamp{};
    stamp.mSampleTime = sampleTime;
    stamp.mFlags = kAudioTimeStampSampleTimeValid;
    return stamp;
}
