// YAudioPluginAUAdapter: the Audio Unit face of one plug-in instance.
#pragma once

#include "core/sync/YLock.h"
#include "formats/YAutomationEcho.h"
#include "formats/YMIDIEventQueueT.h"
#include "formats/au/YAUMapping.h"
#include "formats/vst3/YGestureList.h"
#include "platform/au/AUComponentEntry.h"
#include "plugin/YAudioPluginAdapter.h"
#include "text/strings/YString.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class YEffectPluginFacade;

// One instance as an Audio Unit host sees it: a music device of the kit over the plug-in object (reached
// only through its facade, owned, deleted first by the destructor) and the plug-in's call-back interface
// towards the host. Both entry paths construct it for the host's component instance; the kit dispatches
// the host's calls to the overrides below.
//
// Threads: Render on the host's audio thread (allocating nothing: MIDI queues, packet list, element lists
// and gesture list are reserved with the adapter or on initialisation); the MIDI entries on any host
// thread (the queue's lock separates them); the rest on the host's threads. An adapter whose plug-in
// object could not be made refuses initialisation and rendering (−10875) and offers no parameters.
class YAudioPluginAUAdapter : public MusicDeviceBase, public YAudioPluginAdapter
{
public:
    // Events each MIDI queue holds per render.
    static constexpr int32_t kMIDIQueueCapacity = 1024;
    // Buses the adapter serves at most, each of at most 8 channels.
    static constexpr int32_t kMaximumBuses = 16;

    // Counts the instance and makes its plug-in object.
    explicit YAudioPluginAUAdapter(ComponentInstance instance);
    // Wraps a plug-in object (null: none could be made), working at 44100 Hz with its own channels; the
    // elements follow the plug-in's buses, a side-chain bus named "Side-chain". `counted`: the creator
    // counted the instance and the destructor uncounts it.
    YAudioPluginAUAdapter(ComponentInstance instance, std::unique_ptr<YEffectPluginFacade> plugin,
                          bool counted);
    // Cleans up, deletes the plug-in object, then uncounts the instance.
    ~YAudioPluginAUAdapter() override;

    // --- The kit's operations
    // -------------------------------------------------------------------------------

    // 0x00080A00.
    OSStatus Version() override;
    // Checks the elements' formats (−10868), then sample rate, channel counts and largest slice reach the
    // plug-in before its processing is prepared.
    OSStatus Initialize() override;
    void Cleanup() override;
    // Prepares the plug-in's processing again; the next slice renders whatever its time.
    OSStatus Reset(AudioUnitScope scope, AudioUnitElement element) override;
    OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                             uint32_t& outDataSize, bool& outWritable) override;
    OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                         void* outData) override;
    OSStatus SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                         const void* inData, uint32_t inDataSize) override;
    OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          AudioUnitParameterValue& outValue) override;
    // Queues the change at its offset; dropped while it is the echo of automation this adapter sends.
    OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          AudioUnitParameterValue value, uint32_t bufferOffsetInFrames) override;
    OSStatus Render(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& inTimeStamp,
                    uint32_t frames) override;
    OSStatus GetParameterList(AudioUnitScope scope, AudioUnitParameterID* outParameterList,
                              uint32_t& outNumParameters) override;
    OSStatus GetParameterInfo(AudioUnitScope scope, AudioUnitParameterID id,
                              AudioUnitParameterInfo& outInfo) override;
    OSStatus SaveState(CFPropertyListRef* outData) override;
    // −10851 without data, and for data that cannot be read (the plug-in stays as it was).
    OSStatus RestoreState(CFPropertyListRef plist) override;
    double GetLatency() override;
    double GetTailTime() override;
    bool SupportsTail() override { return true; }
    bool StreamFormatWritable(AudioUnitScope scope, AudioUnitElement element) override;
    uint32_t SupportedNumChannels(const AUChannelInfo** outInfo) override;
    OSStatus MIDIEvent(uint32_t status, uint32_t data1, uint32_t data2, uint32_t offsetSampleFrame) override;
    OSStatus StartNote(MusicDeviceInstrumentID instrument, MusicDeviceGroupID group,
                       NoteInstanceID* outNoteInstanceID, uint32_t offsetSampleFrame,
                       const MusicDeviceNoteParams& params) override;
    OSStatus StopNote(MusicDeviceGroupID group, NoteInstanceID note, uint32_t offsetSampleFrame) override;

    // --- The plug-in's call-backs
    // ---------------------------------------------------------------------------

    // Opens or prolongs the parameter's change gesture (one second of host samples) and tells the host's
    // listeners the value changed.
    void SendAutomation(int32_t index, double value) override;
    // Every parameter's value changed; every open gesture ends.
    void SendAllAutomation() override;
    // The user's gesture on a parameter: the begin-gesture event once, the values as value-change events,
    // the end-gesture event when it ends.
    void BeginEdit(int32_t index) override;
    void EndEdit(int32_t index) override;
    // The host sets the bypass as a property; the plug-in's own switch is not reported back.
    void SendBypassAutomation(bool) override {}
    // Kept for the host's MIDI output call-back until the end of the current render (dropped without one).
    void GenerateMIDIEvent(int32_t offset, const uint8_t* message) override;
    // The latency property changed.
    void ReportLatency() override;

    // The preset name of the saved state.
    const YString& GetPresetName() const { return m_presetName; }
    // The plug-in object; null when it could not be made.
    YEffectPluginFacade* GetPlugin() { return m_plugin.get(); }

private:
    void EndExpiredGestures(uint32_t frames);
    void FlushMIDIInput();
    void SendMIDIOutput(const AudioTimeStamp& timeStamp);
    void Notify(AudioUnitEventType type, int32_t index);
    int32_t ParameterCount();
    bool IsGlobalParameter(AudioUnitScope scope, AudioUnitParameterID id);

    std::unique_ptr<YEffectPluginFacade> m_plugin;
    bool m_counted = false;
    bool m_inPlace = false;
    double m_sampleRate = 44100.0;
    std::vector<AUOutputElement*> m_outputElements;
    std::vector<AUInputElement*> m_inputElements;
    std::vector<AUInputElement*> m_pulledInputs;
    std::vector<AUChannelInfo> m_channelInfos;
    const float* m_inputPointers[8 * kMaximumBuses] = {};
    float* m_outputPointers[8 * kMaximumBuses] = {};
    double m_previousBeat = 0.0;
    YMIDIEventQueueT<YAUMapping::Note, kMIDIQueueCapacity> m_midiIn;
    YMIDIEventQueueT<YAUMapping::NoteToSend, kMIDIQueueCapacity> m_midiOut;
    std::unique_ptr<YAUMapping::Note[]> m_takenIn;
    std::unique_ptr<YAUMapping::NoteToSend[]> m_takenOut;
    std::vector<uint8_t> m_packetList;
    YString m_presetName;
    std::atomic<AUMIDIOutputCallback> m_midiOutputCallback{nullptr};
    std::atomic<void*> m_midiOutputUserData{nullptr};
    YGestureList m_gestures;
    YLock m_gestureLock;
    YAutomationEcho m_echo;
};

// The kit's Component Manager entry made for the adapter.
ComponentResult AUComponentEntryDispatch(ComponentParameters* params, void* storage);
