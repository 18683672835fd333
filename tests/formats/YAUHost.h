// The Audio Unit side of the harness: a host that opens units through either entry path, feeds their
// inputs, answers their transport and system calls, and records every call it receives.
#pragma once

#include "formats/YAUAAXHostScript.h"
#include "platform/au/AUComponentEntry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The host and its system. Recorded lines:
//   "GetComponentInfo"; "Notify Begin|Value|End <parameter> <scope> <element>";
//   "PropertyChanged <id> <scope> <element>"; "Pull <bus> <frames>";
//   "BeatAndTempo", "MusicalTime", "TransportState";
//   "MIDIOut <packets>" then one "Packet <time stamp> <b0> <b1> <b2> <b3>" per packet (bytes in hex).
class YAUHost : public ComponentSystem
{
public:
    explicit YAUHost(YCallRecorder& recorder)
        : m_recorder(recorder)
    {
    }

    OSStatus GetComponentInfo(ComponentInstance instance, AudioComponentDescription& description) override;
    void EventListenerNotify(void* listener, void* sender, const AudioUnitEvent& event) override;

    // Called after a notification is recorded (a host's listeners answering at once).
    std::function<void(const AudioUnitEvent&)> onNotify;
    // What GetComponentInfo answers.
    AudioComponentDescription description{0x61756678 /* aufx */, 0x59516E64 /* YQnd */, 0x56726E78 /* Vrnx */,
                                          0, 0};
    OSStatus componentInfoResult = noErr;

    // The transport call-backs (each present or not, with its answer and values).
    struct BeatAndTempo
    {
        bool present = false;
        OSStatus result = noErr;
        double beat = 0.0;
        double tempo = 120.0;
    } beatAndTempo;
    struct MusicalTime
    {
        bool present = false;
        OSStatus result = noErr;
        float numerator = 4.0f;
        uint32_t denominator = 4;
    } musicalTime;
    struct TransportState
    {
        bool present = false;
        OSStatus result = noErr;
        bool playing = false;
        bool changed = false;
        double sample = 0.0;
        bool cycling = false;
        double cycleStart = 0.0;
        double cycleEnd = 0.0;
    } transportState;
    // The call-back record for the unit's HostCallbacks property (the present call-backs only).
    HostCallbackInfo Callbacks();

    // The render call-back record that feeds input buses from the host; pulls of `failingInputs` answer
    // −10863. Sample n of channel c of bus b is InputSample(b, c, n).
    AURenderCallbackStruct InputCallback() { return {&InputProc, this}; }
    std::set<uint32_t> failingInputs;
    static float InputSample(uint32_t bus, uint32_t channel, uint32_t frame);

    // Listener of unit properties.
    static void PropertyListener(void* refCon, AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                                 AudioUnitElement element);
    // The MIDI output call-back record.
    AUMIDIOutputCallbackStruct MIDIOutput() { return {&MIDIOutputProc, this}; }

    YCallRecorder& Recorder() { return m_recorder; }

private:
    static OSStatus InputProc(void* refCon, AudioUnitRenderActionFlags* flags,
                              const AudioTimeStamp* timeStamp, uint32_t bus, uint32_t frames,
                              AudioBufferList* data);
    static OSStatus MIDIOutputProc(void* userData, const AudioTimeStamp* timeStamp, uint32_t output,
                                   const MIDIPacketList* list);
    static OSStatus BeatAndTempoProc(void* user, double* beat, double* tempo);
    static OSStatus MusicalTimeProc(void* user, uint32_t* toNextBeat, float* numerator, uint32_t* denominator,
                                    double* downBeat);
    static OSStatus TransportStateProc(void* user, bool* playing, bool* changed, double* sample,
                                       bool* cycling, double* cycleStart, double* cycleEnd);

    YCallRecorder& m_recorder;
};

// One unit as a host opened it, through the Component Manager entry or through a factory; the calls a
// host makes, with the same arguments on both paths.
class YAUHostUnit
{
public:
    // Opens a unit; Opened() tells whether it worked (OpenResult() its answer).
    YAUHostUnit(YAUHost& host, ComponentRoutine entry);
    YAUHostUnit(YAUHost& host, AudioComponentFactoryFunction factory);
    ~YAUHostUnit();
    YAUHostUnit(const YAUHostUnit&) = delete;
    YAUHostUnit& operator=(const YAUHostUnit&) = delete;

    bool Opened() const { return m_opened; }
    OSStatus OpenResult() const { return m_openResult; }
    AudioUnit Unit() { return &m_record; }
    // The unit object (its storage on the Component Manager path, the record's storage otherwise).
    void* Storage();

    OSStatus Version();
    OSStatus Initialize();
    OSStatus Uninitialize();
    OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                             uint32_t* size, bool* writable);
    OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* data,
                         uint32_t* size);
    OSStatus SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                         const void* data, uint32_t size);
    // The same for a value of a plain type.
    template <typename T>
    OSStatus Set(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, const T& value)
    {
        return SetProperty(id, scope, element, &value, sizeof value);
    }
    template <typename T>
    OSStatus Get(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, T& value)
    {
        uint32_t size = sizeof value;
        return GetProperty(id, scope, element, &value, &size);
    }
    OSStatus AddPropertyListener(AudioUnitPropertyID id);
    OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          float* value);
    OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          float value, uint32_t offset);
    OSStatus Reset(AudioUnitScope scope, AudioUnitElement element);
    OSStatus Render(AudioUnitRenderActionFlags* flags, const AudioTimeStamp* timeStamp, uint32_t bus,
                    uint32_t frames, AudioBufferList* data);
    OSStatus MIDIEvent(uint32_t status, uint32_t data1, uint32_t data2, uint32_t offset);
    OSStatus SysEx(const uint8_t* data, uint32_t length);
    OSStatus StartNote(MusicDeviceInstrumentID instrument, MusicDeviceGroupID group, NoteInstanceID* note,
                       uint32_t offset, const MusicDeviceNoteParams* params);
    OSStatus StopNote(MusicDeviceGroupID group, NoteInstanceID note, uint32_t offset);
    // Closes the unit now (the destructor closes it otherwise).
    OSStatus Close();

private:
    template <typename TProc, typename... TArgs>
    OSStatus Call(int16_t selector, TArgs... args);
    ComponentResult Entry(int16_t selector, std::initializer_list<intptr_t> arguments);

    YAUHost& m_host;
    ComponentInstanceRecord m_record;
    bool m_opened = false;
    OSStatus m_openResult = noErr;
};

// A host's output buffers: `channels` channels of `frames` frames, or null data pointers for the unit to
// fill in.
struct YAUHostBuffers
{
    YAUHostBuffers(uint32_t channels, uint32_t frames, bool withMemory = true);
    AudioBufferList& List() { return list.List(); }
    const float* Channel(uint32_t channel) const
    {
        return static_cast<const float*>(list.mBuffers[channel].mData);
    }
    std::vector<float> memory;
    AudioBufferList8 list;
};

// The "data" bytes of a saved state (none without).
std::vector<uint8_t> YAUStateBytes(CFPropertyListRef state);
// The "data" bytes of the unit's state as a host saves it (none when the unit answers an error).
std::vector<uint8_t> YAUSaveStateBytes(YAUHostUnit& unit);
// Restores a state whose only entry is `bytes` as "data"; the unit's answer.
OSStatus YAURestoreStateBytes(YAUHostUnit& unit, const std::vector<uint8_t>& bytes);

// A time stamp at a sample time.
AudioTimeStamp YAUTimeStamp(double sampleTime);

// The named host calls of Audio Unit scripts on one open unit (arguments in brackets; "value" and "text"
// are what the call reads back):
//   Version; Initialize; Uninitialize; Close; Reset [scope, element];
//   SetFormat [scope, element, channels, rate]; SetFormatFlags [scope, element, flags];
//   SetMaxFrames [frames]; Listen [property]; Feed [bus]; FailPull [bus];
//   Render [frames, sample time] (value: the action flags after it, OutputIsSilence set before);
//   SetParameter [id, value, offset, scope]; GetParameter [id, scope] (value);
//   MIDIEvent [status, data 1, data 2, offset]; StartNote [pitch, velocity, offset] (value: note);
//   StopNote [note, offset]; SetProperty32 [id, scope, element, value, bytes (default 4)];
//   GetProperty32 [id, scope, element] (value); GetPropertyDouble [id] (value);
//   GetPropertyInfo [id, scope, element] (value: size, text: "writable" or "read-only");
//   HostCallbacks; MIDIOutput; HostIdentifier text [major revision];
//   SaveState (value: data bytes, text: name); RestoreState [how: 0 as saved, 1 without name,
//   2 without data, 3 with the text's bytes as data];
//   ParameterInfo [id, scope] (value: default, text: "<name> <unit name> <unit> <flags in hex>");
//   ParameterText [id, value] (text; without value: of the current value); ParameterIDName [id, length];
//   ElementName [scope, element] (text); ElementCount [scope] (value);
//   SupportedNumChannels (text "(1,1) (1,2) ..."); CocoaUI (text: the class name).
class YAUHostScript
{
public:
    YAUHostScript(YAUHost& host, YAUHostUnit& unit);
    ~YAUHostScript();
    YAUHostScript(const YAUHostScript&) = delete;
    YAUHostScript& operator=(const YAUHostScript&) = delete;

    const YHostCallTable& Calls() const { return m_calls; }
    // Sample of the last render's output.
    float Output(uint32_t channel, uint32_t frame) const
    {
        return m_output ? m_output->Channel(channel)[frame] : 0;
    }
    // The state of the last SaveState (owned by the script).
    CFPropertyListRef SavedState() const { return m_saved; }
    // Replaces the state the next RestoreState uses (retained).
    void SetSavedState(CFPropertyListRef state);

private:
    void Add(const std::string& name, YHostCall call) { m_calls[name] = std::move(call); }

    YAUHost& m_host;
    YAUHostUnit& m_unit;
    YHostCallTable m_calls;
    std::unique_ptr<YAUHostBuffers> m_output;
    CFPropertyListRef m_saved = nullptr;
};
