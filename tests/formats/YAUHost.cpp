// The Audio Unit side of the harness.
#include "formats/YAUHost.h"

#include "platform/au/CoreMIDI.h"

#include <cstdio>
#include <string>

// Answers a unit's question about its own component. The call is recorded even when a test has set
// an error, and then the result is left untouched, so the caller must go by the returned code.
OSStatus YAUHost::GetComponentInfo(ComponentInstance, AudioComponentDescription& result)
{
    m_recorder.Record("GetComponentInfo");
    if (componentInfoResult == noErr)
        result = description;
    return componentInfoResult;
}

void YAUHost::EventListenerNotify(void*, void*, const AudioUnitEvent& event)
{
    // The order follows the event type's values. Masking with 3 keeps the index inside the four
    // names whatever type arrives.
    static const char* const names[] = {"Value", "Begin", "End", "Property"};
    m_recorder.Record("Notify", names[event.mEventType & 3], event.mParameter.mParameterID,
                      event.mParameter.mScope, event.mParameter.mElement);
    // Runs after the entry is recorded, so whatever a test's handler causes appears behind the
    // notification that triggered it.
    if (onNotify)
        onNotify(event);
}

// Offers just the callbacks a test has marked present; the others stay null from the
// initialisation, as with a host that lacks them. The host passes itself as user data, so it must
// outlive a unit that keeps this record.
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

// A known signal that tells bus, channel and frame apart, so tests can compute what a unit should
// output. Bus 1, channel 0, frame 17 gives 0.5 + 0.0625 + 0.001 = 0.5635, as the frame part
// repeats after 16. Up to four channels the buses stay distinct; channel 4 of bus 0 would equal
// channel 0 of bus 1.
float YAUHost::InputSample(uint32_t bus, uint32_t channel, uint32_t frame)
{
    return float(bus + 1) * 0.25f + float(channel + 1) * 0.0625f + float(frame % 16) * 0.001f;
}

OSStatus YAUHost::InputProc(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*, uint32_t bus,
                            uint32_t frames, AudioBufferList* data)
{
    auto* host = static_cast<YAUHost*>(refCon);
    // Recorded before the failure check, so a test sees the pull that failed too.
    host->m_recorder.Record("Pull", bus, frames);
    if (host->failingInputs.count(bus) > 0)
        return -10863;
    for (uint32_t c = 0; c < data->mNumberBuffers; ++c)
    {
        auto* samples = static_cast<float*>(data->mBuffers[c].mData);
        // A buffer without memory is skipped. Frames count from 0 in each call, so the samples do
        // not depend on the time stamp.
        for (uint32_t n = 0; samples != nullptr && n < frames; ++n)
            samples[n] = InputSample(bus, c, n);
    }
    return noErr;
}

// refCon is the host that AddPropertyListener passed along. The entry's order is property, scope,
// element, for example "PropertyChanged 8 2 0" for the format of output 0.
void YAUHost::PropertyListener(void* refCon, AudioUnit, AudioUnitPropertyID id, AudioUnitScope scope,
                               AudioUnitElement element)
{
    static_cast<YAUHost*>(refCon)->m_recorder.Record("PropertyChanged", id, scope, element);
}

OSStatus YAUHost::MIDIOutputProc(void* userData, const AudioTimeStamp*, uint32_t output,
                                 const MIDIPacketList* list)
{
    auto* host = static_cast<YAUHost*>(userData);
    // The packet count comes first, then one entry per packet, so a test can check how events were
    // grouped as well as their content.
    host->m_recorder.Record("MIDIOut", output, list->numPackets);
    const MIDIPacket* packet = list->packet;
    // Packets have no fixed size: the next one starts right after the data bytes of the current
    // one, so the list has to be walked with MIDIPacketNext and cannot be indexed.
    for (uint32_t k = 0; k < list->numPackets; ++k, packet = MIDIPacketNext(packet))
    {
        // The data begins ten bytes into the packet, behind the eight-byte time stamp and the
        // two-byte length.
        const auto* data = reinterpret_cast<const uint8_t*>(packet) + sizeof(uint64_t) + sizeof(uint16_t);
        std::string bytes;
        // At most eight bytes are written out, so a longer packet shows its beginning alone. The
        // bytes 0x90, 60, 100 become "90 3c 64".
        for (uint16_t b = 0; b < packet->length && b < 8; ++b)
        {
            // Four characters are just enough for the longest piece: a space, two digits and the
            // closing zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, b == 0 ? "%02x" : " %02x", data[b]);
            bytes += hex;
        }
        host->m_recorder.Record("Packet", uint64_t(packet->timeStamp), bytes);
    }
    return noErr;
}

// The unit may pass null for a value it does not want. The values are written even when the set
// result is an error, so a test can check that the unit heeds the code and ignores them.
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

// A test can set the time signature and the result; the distance to the next beat and the downbeat
// are given as zero.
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

// The answer is read from the host's state at the time of the call, so a test can change the
// transport between two renders without handing over the callbacks again.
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

// Opens the unit through the Component Manager path. The storage argument is null because no
// object exists yet. The unit receives the address of m_record, so this host unit must stay where
// it is in memory for as long as the unit is open.
YAUHostUnit::YAUHostUnit(YAUHost& host, ComponentRoutine entry)
    : m_host(host)
{
    m_record.system = &host;
    m_record.entry = entry;
    m_openResult = CallComponentEntry(entry, nullptr, kComponentOpenSelect, {intptr_t(&m_record)});
    m_opened = m_openResult == noErr;
}

// Opens the unit through the factory path: the factory makes the interface, then its Open gets the
// record as the component instance. A null interface counts as a lack of memory and leaves the
// unit unopened.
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
        // Storage and later calls test this pointer, so it must not keep the freed address.
        m_record.plugIn = nullptr;
    }
}

// Closes a unit the test left open and drops the result. A test that cares about the result calls
// Close itself, after which this one does nothing.
YAUHostUnit::~YAUHostUnit()
{
    Close();
}

// The two paths keep the object in different places: the factory path in the instance record that
// begins at the interface pointer, the Component Manager path in the host's own record.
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
    // Cleared before the unit is called, so a close that reports an error is not tried again by
    // the destructor. Further calls answer noErr.
    m_opened = false;
    if (m_record.plugIn != nullptr)
    {
        const OSStatus result = m_record.plugIn->Close(m_record.plugIn);
        // The interface is not touched again after its Close. The result had to be taken before
        // the pointer is dropped.
        m_record.plugIn = nullptr;
        return result;
    }
    return CallComponentEntry(m_record.entry, m_record.storage, kComponentCloseSelect, {intptr_t(&m_record)});
}

// Sends a call down the Component Manager path. Everything travels as intptr_t in the order of the
// selector's parameters, and nothing checks that order or the count, so the callers below must get
// both right.
ComponentResult YAUHostUnit::Entry(int16_t selector, std::initializer_list<intptr_t> arguments)
{
    return CallComponentEntry(m_record.entry, m_record.storage, selector, arguments);
}

// Sends a call down the factory path. Lookup returns an untyped function, and the cast to TProc
// checks nothing, so the type must be the one that belongs to the selector. A selector the unit
// does not offer gives badComponentSelector, which tests can expect like any other result.
template <typename TProc, typename... TArgs>
OSStatus YAUHostUnit::Call(int16_t selector, TArgs... args)
{
    auto proc = reinterpret_cast<TProc>(m_record.plugIn->Lookup(selector));
    return proc == nullptr ? badComponentSelector : proc(m_record.plugIn, args...);
}

// The pattern of the calls that follow: a set interface pointer means the factory path, otherwise
// the call goes through the entry routine. Tests can thus run the same steps on both.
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

// The size goes in as the room at data and comes back as the property's size. Null data asks for
// the size alone, which the SupportedNumChannels step uses.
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

// Registers the host's recording listener with the host as its refCon. A change then shows up as a
// "PropertyChanged" entry among the other recorded calls, in the order it happened.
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
    // The value needs ComponentFloatParameter to travel as an integer argument. A plain cast would
    // cut the fraction off and turn 0.5 into 0.
    return Entry(kAudioUnitSetParameterSelect, {intptr_t(id), intptr_t(scope), intptr_t(element),
                                                ComponentFloatParameter(value), intptr_t(offset)});
}

OSStatus YAUHostUnit::Reset(AudioUnitScope scope, AudioUnitElement element)
{
    if (m_record.plugIn != nullptr)
        return Call<AudioUnitResetProc>(kAudioUnitResetSelect, scope, element);
    return Entry(kAudioUnitResetSelect, {intptr_t(scope), intptr_t(element)});
}

// Needs no choice of path here: it passes the record to AudioUnitRender, the call a host would
// use, whichever way the unit was opened.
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

// The new note's ID comes back through note, so the pointer must stay valid for the call; StopNote
// takes that ID to end the note.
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
        // One channel per buffer, one after the other in a single block. With 2 channels of 16
        // frames the block has 32 floats, channel 1 starts at index 16 and each buffer is 64 bytes
        // long.
        list.mBuffers[c].mNumberChannels = 1;
        list.mBuffers[c].mDataByteSize = frames * uint32_t(sizeof(float));
        // A null pointer asks the unit to lend its own buffers. The others point into memory,
        // which therefore must not be resized afterwards.
        list.mBuffers[c].mData = withMemory ? memory.data() + size_t(c) * frames : nullptr;
    }
}

std::vector<uint8_t> YAUStateBytes(CFPropertyListRef state)
{
    CFStringRef key = CFStringCreateWithCString(kCFAllocatorDefault, "data", kCFStringEncodingUTF8);
    // The dictionary keeps ownership of the data, so it is not released here, while the key was
    // created here and is. The bytes are copied, which lets the result outlive the state.
    const auto data = static_cast<CFDataRef>(CFDictionaryGetValue(state, key));
    CFRelease(key);
    const uint8_t* bytes = CFDataGetBytePtr(data);
    return bytes == nullptr ? std::vector<uint8_t>()
                            : std::vector<uint8_t>(bytes, bytes + CFDataGetLength(data));
}

std::vector<uint8_t> YAUSaveStateBytes(YAUHostUnit& unit)
{
    CFPropertyListRef state = nullptr;
    // A failed read gives an empty vector, the same as a state without data; a test that has to
    // tell them apart must read the property itself.
    if (unit.Get(kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, state) != noErr)
        return {};
    std::vector<uint8_t> bytes = YAUStateBytes(state);
    // Reading this property hands over a reference, so the state is released once its bytes are
    // copied.
    CFRelease(state);
    return bytes;
}

// Builds a state that holds the data entry and nothing else, so the unit has to restore from it
// without a name, type or version.
OSStatus YAURestoreStateBytes(YAUHostUnit& unit, const std::vector<uint8_t>& bytes)
{
    CFMutableDictionaryRef state = CFDictionaryCreateMutable(kCFAllocatorDefault, 0, nullptr, nullptr);
    CFStringRef key = CFStringCreateWithCString(kCFAllocatorDefault, "data", kCFStringEncodingUTF8);
    CFDataRef data = CFDataCreate(kCFAllocatorDefault, bytes.data(), CFIndex(bytes.size()));
    CFDictionarySetValue(state, key, data);
    // The property's value is the reference itself, so Set gets a variable of the property's own
    // type rather than the dictionary's content.
    const CFPropertyListRef list = state;
    const OSStatus result = unit.Set(kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, list);
    // These references belong to this function and go after the Set call; a unit that wants to
    // keep the state must retain it.
    for (CFTypeRef object : {CFTypeRef(state), CFTypeRef(key), CFTypeRef(data)})
        CFRelease(object);
    return result;
}

AudioTimeStamp YAUTimeStamp(double sampleTime)
{
    AudioTimeStamp stamp{};
    stamp.mSampleTime = sampleTime;
    // Marks the sample time as the one valid field; the rest of the stamp is zero and not to be
    // read.
    stamp.mFlags = kAudioTimeStampSampleTimeValid;
    return stamp;
}

namespace
{
std::string TextOf(CFStringRef text)
{
    const char* bytes = CFStringGetCStringPtr(text, kCFStringEncodingUTF8);
    // A string cannot be built from a null pointer, so a missing text becomes an empty one. A test
    // therefore sees no difference between the two.
    return bytes == nullptr ? std::string() : std::string(bytes);
}

// A copy of a saved state changed as a script asks.
CFPropertyListRef ChangedState(CFPropertyListRef saved, int64_t how, const std::string& text)
{
    // how picks the change: 1 leaves out the name, 2 leaves out the data, 3 puts the script's text
    // in place of the data. With 0 the six listed entries are copied as they are. The caller owns
    // the returned dictionary.
    CFMutableDictionaryRef copy = CFDictionaryCreateMutable(kCFAllocatorDefault, 0, nullptr, nullptr);
    for (const char* key : {"version", "type", "subtype", "manufacturer", "name", "data"})
    {
        if ((how == 1 && std::string(key) == "name") || (how >= 2 && std::string(key) == "data"))
            continue;
        CFStringRef name = CFStringCreateWithCString(kCFAllocatorDefault, key, kCFStringEncodingUTF8);
        // An entry the saved state lacks is left out of the copy too. The values are shared with
        // the saved state, not duplicated.
        if (const void* value = CFDictionaryGetValue(saved, name))
            CFDictionarySetValue(copy, name, value);
        CFRelease(name);
    }
    if (how == 3)
    {
        CFStringRef name = CFStringCreateWithCString(kCFAllocatorDefault, "data", kCFStringEncodingUTF8);
        // Takes the bytes by their count, so a script can plant data that is no valid state, zeros
        // included.
        CFDataRef data = CFDataCreate(kCFAllocatorDefault, reinterpret_cast<const uint8_t*>(text.data()),
                                      CFIndex(text.size()));
        CFDictionarySetValue(copy, name, data);
        CFRelease(data);
        CFRelease(name);
    }
    return copy;
}
} // namespace

// Ties the call names of a script to the host unit's methods. Steps give their arguments by
// position and get back a result code, in some cases with a number and a text to compare. The
// functions keep this, the host and the unit, so all three must stay in place while a script runs.
YAUHostScript::YAUHostScript(YAUHost& host, YAUHostUnit& unit)
    : m_host(host)
    , m_unit(unit)
{
    using R = YHostCallResult;
    auto scope = [](const YHostStep& step, size_t index) { return AudioUnitScope(StepInteger(step, index)); };
    Add("Version", [this](const YHostStep&) { return R{m_unit.Version()}; });
    Add("Initialize", [this](const YHostStep&) { return R{m_unit.Initialize()}; });
    Add("Uninitialize", [this](const YHostStep&) { return R{m_unit.Uninitialize()}; });
    Add("Close", [this](const YHostStep&) { return R{m_unit.Close()}; });
    Add("Reset", [this, scope](const YHostStep& s)
        { return R{m_unit.Reset(scope(s, 0), uint32_t(StepInteger(s, 1)))}; });
    // The arguments are scope, element, channels and sample rate: output scope, 0, 1, 48000 asks
    // for one channel at 48 kHz on the first output.
    Add("SetFormat",
        [this, scope](const YHostStep& s)
        {
            const AudioStreamBasicDescription format =
                AUCanonicalFormat(StepNumber(s, 3), uint32_t(StepInteger(s, 2)));
            return R{m_unit.Set(kAudioUnitProperty_StreamFormat, scope(s, 0), uint32_t(StepInteger(s, 1)),
                                format)};
        });
    Add("SetFormatFlags",
        [this, scope](const YHostStep& s)
        {
            // Starts from the unit's current format, so the flags are the one thing that changes
            // and a refusal must be due to them.
            AudioStreamBasicDescription format{};
            m_unit.Get(kAudioUnitProperty_StreamFormat, scope(s, 0), uint32_t(StepInteger(s, 1)), format);
            format.mFormatFlags = uint32_t(StepInteger(s, 2));
            return R{m_unit.Set(kAudioUnitProperty_StreamFormat, scope(s, 0), uint32_t(StepInteger(s, 1)),
                                format)};
        });
    Add("SetMaxFrames",
        [this](const YHostStep& s)
        {
            return R{m_unit.Set(kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0,
                                uint32_t(StepInteger(s, 0)))};
        });
    Add("Listen",
        [this](const YHostStep& s) { return R{m_unit.AddPropertyListener(uint32_t(StepInteger(s, 0)))}; });
    Add("Feed",
        [this](const YHostStep& s)
        {
            return R{m_unit.Set(kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input,
                                uint32_t(StepInteger(s, 0)), m_host.InputCallback())};
        });
    // Changes the host and does not call the unit, so the effect shows at the next pull of that
    // bus. No step takes a bus out of the set again; a script that needs it working must come
    // earlier.
    Add("FailPull",
        [this](const YHostStep& s)
        {
            m_host.failingInputs.insert(uint32_t(StepInteger(s, 0)));
            return R{};
        });
    Add("Render",
        [this](const YHostStep& s)
        {
            AudioStreamBasicDescription format{};
            // The output's current channel count sizes the buffers, so a script may change the
            // format between renders without saying so here.
            m_unit.Get(kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, format);
            const auto frames = uint32_t(StepInteger(s, 0));
            // Kept as a member, so Output can still read the samples after the step. The next
            // Render replaces them.
            m_output = std::make_unique<YAUHostBuffers>(format.mChannelsPerFrame, frames);
            // Starts with the silence flag set, and the flags are returned as the step's number. A
            // script can so check whether the unit cleared the flag.
            AudioUnitRenderActionFlags flags = kAudioUnitRenderAction_OutputIsSilence;
            const AudioTimeStamp stamp = YAUTimeStamp(StepNumber(s, 1));
            const OSStatus result = m_unit.Render(&flags, &stamp, 0, frames, &m_output->List());
            return R{result, double(flags)};
        });
    // The arguments are ID, value, frame offset and, last, the scope; the element is fixed at 0.
    Add("SetParameter",
        [this, scope](const YHostStep& s)
        {
            return R{m_unit.SetParameter(uint32_t(StepInteger(s, 0)), scope(s, 3), 0, float(StepNumber(s, 1)),
                                         uint32_t(StepInteger(s, 2)))};
        });
    Add("GetParameter",
        [this, scope](const YHostStep& s)
        {
            // A value still at -1 shows that the unit wrote none. The property reads below start
            // from unlikely values for the same reason.
            float value = -1.0f;
            const OSStatus result = m_unit.GetParameter(uint32_t(StepInteger(s, 0)), scope(s, 1), 0, &value);
            return R{result, double(value)};
        });
    Add("MIDIEvent",
        [this](const YHostStep& s)
        {
            return R{m_unit.MIDIEvent(uint32_t(StepInteger(s, 0)), uint32_t(StepInteger(s, 1)),
                                      uint32_t(StepInteger(s, 2)), uint32_t(StepInteger(s, 3)))};
        });
    Add("StartNote",
        [this](const YHostStep& s)
        {
            // The leading 2 is the number of arguments that follow, pitch and velocity. The step
            // returns the note ID as its number, which a later StopNote step can name.
            const MusicDeviceNoteParams params{2, float(StepNumber(s, 0)), float(StepNumber(s, 1))};
            NoteInstanceID note = 0xFFFF;
            const OSStatus result = m_unit.StartNote(0, 0, &note, uint32_t(StepInteger(s, 2)), &params);
            return R{result, double(note)};
        });
    Add("StopNote", [this](const YHostStep& s)
        { return R{m_unit.StopNote(0, uint32_t(StepInteger(s, 0)), uint32_t(StepInteger(s, 1)))}; });
    Add("SetProperty32",
        [this, scope](const YHostStep& s)
        {
            const auto value = uint32_t(StepInteger(s, 3));
            // A fifth argument replaces the byte count, so a script can send a wrong size, such as
            // 2 instead of 4. It must not exceed 4, as no more than value stands behind the
            // pointer.
            const auto bytes = s.args.size() > 4 ? uint32_t(StepInteger(s, 4)) : uint32_t(sizeof value);
            return R{m_unit.SetProperty(uint32_t(StepInteger(s, 0)), scope(s, 1), uint32_t(StepInteger(s, 2)),
                                        &value, bytes)};
        });
    Add("GetProperty32",
        [this, scope](const YHostStep& s)
        {
            uint32_t value = 0xFFFFFFFF;
            const OSStatus result =
                m_unit.Get(uint32_t(StepInteger(s, 0)), scope(s, 1), uint32_t(StepInteger(s, 2)), value);
            return R{result, double(value)};
        });
    Add("GetPropertyDouble",
        [this](const YHostStep& s)
        {
            double value = -1.0;
            const OSStatus result = m_unit.Get(uint32_t(StepInteger(s, 0)), kAudioUnitScope_Global, 0, value);
            return R{result, value};
        });
    // Returns the size as the number and the writable flag as text. For an output's stream format
    // that is 40 with "writable" before Initialize and 40 with "read-only" after it.
    Add("GetPropertyInfo",
        [this, scope](const YHostStep& s)
        {
            uint32_t size = 0;
            bool writable = false;
            const OSStatus result = m_unit.GetPropertyInfo(uint32_t(StepInteger(s, 0)), scope(s, 1),
                                                           uint32_t(StepInteger(s, 2)), &size, &writable);
            return R{result, double(size), writable ? "writable" : "read-only"};
        });
    // Which callbacks exist is fixed at this step, so a test has to mark them present before it.
    // The values they report are read later, at each call.
    Add("HostCallbacks",
        [this](const YHostStep&) {
            return R{
                m_unit.Set(kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, m_host.Callbacks())};
        });
    Add("MIDIOutput",
        [this](const YHostStep&)
        {
            return R{m_unit.Set(kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0,
                                m_host.MIDIOutput())};
        });
    Add("HostIdentifier",
        [this](const YHostStep& s)
        {
            AUHostIdentifier identifier{};
            // The name belongs to this step and is released right after the Set call; a unit that
            // keeps it must hold its own reference. Of the version, a script can set the major
            // number alone.
            identifier.hostName =
                CFStringCreateWithCString(kCFAllocatorDefault, s.text.c_str(), kCFStringEncodingUTF8);
            identifier.hostVersion.majorRev = uint8_t(StepInteger(s, 0));
            const OSStatus result =
                m_unit.Set(kAudioUnitProperty_AUHostIdentifier, kAudioUnitScope_Global, 0, identifier);
            CFRelease(identifier.hostName);
            return R{result};
        });
    Add("SaveState",
        [this](const YHostStep&)
        {
            CFPropertyListRef state = nullptr;
            const OSStatus result =
                m_unit.Get(kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, state);
            // On failure the state saved earlier stays in place for a later RestoreState.
            if (result != noErr)
                return R{result};
            CFRelease(m_saved);
            // The reference received from the unit passes to m_saved, so it is not released here.
            m_saved = state;
            CFStringRef dataKey =
                CFStringCreateWithCString(kCFAllocatorDefault, "data", kCFStringEncodingUTF8);
            CFStringRef nameKey =
                CFStringCreateWithCString(kCFAllocatorDefault, "name", kCFStringEncodingUTF8);
            // The step answers with the data's length in bytes and the preset name, read while the
            // state is alive. Both values belong to the dictionary; just the two keys made above
            // are released.
            R read{result,
                   double(CFDataGetLength(static_cast<CFDataRef>(CFDictionaryGetValue(state, dataKey)))),
                   TextOf(static_cast<CFStringRef>(CFDictionaryGetValue(state, nameKey)))};
            CFRelease(dataKey);
            CFRelease(nameKey);
            return read;
        });
    Add("RestoreState",
        [this](const YHostStep& s)
        {
            // Works on a changed copy, so the saved state stays whole and one script can restore
            // it several times with different changes.
            CFPropertyListRef state = ChangedState(m_saved, StepInteger(s, 0), s.text);
            const OSStatus result =
                m_unit.Set(kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, state);
            CFRelease(state);
            return R{result};
        });
    Add("ParameterInfo",
        [this, scope](const YHostStep& s)
        {
            AudioUnitParameterInfo info{};
            const OSStatus result =
                m_unit.Get(kAudioUnitProperty_ParameterInfo, scope(s, 1), uint32_t(StepInteger(s, 0)), info);
            if (result != noErr)
                return R{result};
            char flags[16];
            std::snprintf(flags, sizeof flags, "%08X", info.flags);
            // The text joins name, unit name, unit number and the flags as eight hex digits, so
            // one comparison covers the whole description. The default value is the step's number.
            R read{result, double(info.defaultValue),
                   std::string(info.name) + " " + TextOf(info.unitName) + " " + std::to_string(info.unit) +
                       " " + flags};
            // The record carries the name twice, as characters and as a string object. The added
            // words make a script's comparison fail if the two disagree.
            if (TextOf(info.cfNameString) != info.name)
                read.text += " (name string differs)";
            // The unit hands over references to both strings, so the reader gives them back.
            CFRelease(info.cfNameString);
            CFRelease(info.unitName);
            return read;
        });
    Add("ParameterText",
        [this](const YHostStep& s)
        {
            const float value = float(StepNumber(s, 1));
            // The record carries the question in and the answer out. With just an ID in the step
            // the value pointer is null, which asks for the text of the parameter's current value;
            // a second argument asks about that value instead.
            AudioUnitParameterStringFromValue record{uint32_t(StepInteger(s, 0)),
                                                     s.args.size() > 1 ? &value : nullptr, nullptr};
            const OSStatus result =
                m_unit.Get(kAudioUnitProperty_ParameterStringFromValue, kAudioUnitScope_Global, 0, record);
            R read{result, 0.0, TextOf(record.outString)};
            CFRelease(record.outString);
            return read;
        });
    Add("ParameterIDName",
        [this](const YHostStep& s)
        {
            // The second argument is the length wished for, so a script can check how names are
            // shortened. The returned string is released here once copied.
            AudioUnitParameterIDName record{uint32_t(StepInteger(s, 0)), int32_t(StepInteger(s, 1)), nullptr};
            const OSStatus result =
                m_unit.Get(kAudioUnitProperty_ParameterIDName, kAudioUnitScope_Global, 0, record);
            R read{result, 0.0, TextOf(record.outName)};
            CFRelease(record.outName);
            return read;
        });
    Add("ElementName",
        [this, scope](const YHostStep& s)
        {
            CFStringRef name = nullptr;
            const OSStatus result =
                m_unit.Get(kAudioUnitProperty_ElementName, scope(s, 0), uint32_t(StepInteger(s, 1)), name);
            R read{result, 0.0, TextOf(name)};
            CFRelease(name);
            return read;
        });
    Add("ElementCount",
        [this, scope](const YHostStep& s)
        {
            uint32_t count = 0;
            const OSStatus result = m_unit.Get(kAudioUnitProperty_ElementCount, scope(s, 0), 0, count);
            return R{result, double(count)};
        });
    Add("SupportedNumChannels",
        [this](const YHostStep&)
        {
            // Asks for the size first and makes the table fit it, as the number of entries is up
            // to the unit. The second call follows only if the first succeeded.
            uint32_t size = 0;
            OSStatus result = m_unit.GetProperty(kAudioUnitProperty_SupportedNumChannels,
                                                 kAudioUnitScope_Global, 0, nullptr, &size);
            std::vector<AUChannelInfo> table(size / sizeof(AUChannelInfo));
            if (result == noErr)
                result = m_unit.GetProperty(kAudioUnitProperty_SupportedNumChannels, kAudioUnitScope_Global,
                                            0, table.data(), &size);
            std::string text;
            // Pairs of one in, one out and two in, two out read as "(1,1) (2,2)", in the order the
            // unit lists them.
            for (const AUChannelInfo& pair : table)
                text += (text.empty() ? "(" : " (") + std::to_string(pair.inChannels) + "," +
                        std::to_string(pair.outChannels) + ")";
            return R{result, 0.0, text};
        });
    Add("CocoaUI",
        [this](const YHostStep&)
        {
            AudioUnitCocoaViewInfo info{};
            const OSStatus result = m_unit.Get(kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, info);
            // The class name is copied into the answer before both references received with the
            // record are released.
            R read{result, 0.0, TextOf(info.mCocoaAUViewClass[0])};
            CFRelease(info.mCocoaAUViewBundleLocation);
            CFRelease(info.mCocoaAUViewClass[0]);
            return read;
        });
}

// Gives up the state kept by the last SaveState or SetSavedState; it belongs to the script, not to
// the unit.
YAUHostScript::~YAUHostScript()
{
    CFRelease(m_saved);
}

void YAUHostScript::SetSavedState(CFPropertyListRef state)
{
    // Retained before the old one is released: if both are the same object, releasing first could
    // destroy it. The caller keeps its own reference and still has to release it.
    CFRetain(state);
    CFRelease(m_saved);
    m_saved = state;
}
