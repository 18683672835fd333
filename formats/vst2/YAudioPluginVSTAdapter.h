// Vst2::YAudioPluginVSTAdapter: the VST 2 face of one plug-in instance.
#pragma once

#include "formats/YAutomationEcho.h"
#include "formats/YEditorEmbedding.h"
#include "formats/YHostTransportReader.h"
#include "formats/YMIDIEventQueueT.h"
#include "formats/vst2/YVSTChannelLayout.h"
#include "formats/vst2/YVSTEditQueue.h"
#include "platform/vst2/AudioEffectX.h"
#include "plugin/YAudioPluginAdapter.h"

#include <memory>
#include <vector>

class YEffectPluginFacade;

namespace Vst2
{
// One instance as a VST 2 host sees it: the effect record of the kit's AudioEffectX over the plug-in
// object (reached only through its facade, owned, deleted first by the destructor), and the plug-in's
// call-back interface towards the host. The host deletes it with effClose.
//
// Threads: the process entries on the host's audio thread (allocating nothing: MIDI queues, events block
// and pointer tables are reserved with the adapter); processEvents on any host thread (the MIDI input
// queue's lock separates it); the rest on the host's main thread; getParameter and setParameter on any.
// Every host entry catches all exceptions and answers the neutral value.
class YAudioPluginVSTAdapter : public AudioEffectX, public YAudioPluginAdapter
{
public:
    class YEditor;

    // MIDI records each queue holds per block.
    static constexpr int32_t kMIDIQueueCapacity = 1024;

    // Wraps a created plug-in object (not null) for the host `host` (may be null in tests): N parameters,
    // the record's counts, identifier "YQnd", chunks, the host's name and version, then processing
    // prepared. `counted`: the creator counted the instance (YAddLiveInstance) and the destructor
    // uncounts it.
    YAudioPluginVSTAdapter(audioMasterCallback host, std::unique_ptr<YEffectPluginFacade> plugin,
                           bool counted = true);
    ~YAudioPluginVSTAdapter() override;

    // --- Host requests
    // ---------------------------------------------------------------------------------------

    void resume() override;
    void setSampleRate(float rate) override;
    // The host's largest block reaches the plug-in before its processing is prepared again.
    void setBlockSize(int32_t size) override;
    void processReplacing(float** inputs, float** outputs, int32_t samples) override;
    void process(float** inputs, float** outputs, int32_t samples) override;
    // Dropped while it is the echo of automation this adapter sends.
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;
    void setProgram(int32_t) override {}
    void setProgramName(char*) override {}
    void getProgramName(char* text) override { text[0] = 0; }
    void getParameterLabel(int32_t index, char* text) override;
    void getParameterDisplay(int32_t index, char* text) override;
    // The group and name of the parameter, shortened to a name no other parameter has within the 24 bytes
    // hosts read (YMakeVSTParameterNames); the names are made once in the process for a parameter list.
    void getParameterName(int32_t index, char* text) override;
    // A host's typed value: the parameter takes the text as its own text reader reads it (true), false for
    // an index outside the parameters or no text.
    bool string2parameter(int32_t index, char* text) override;
    // The tail the VST 3 face reports, in host samples: 1 ("none") for no tail, the largest count for an
    // endless one.
    int32_t getTailSize() override;
    // The whole state for bank and program requests alike; memory kept until the next call.
    int32_t getChunk(void** data, bool isPreset) override;
    // 1 when loaded; 0 for bytes that cannot be read (nothing changes).
    int32_t setChunk(void* data, int32_t size, bool isPreset) override;
    bool getProgramNameIndexed(int32_t, int32_t, char*) override { return false; }
    bool getInputProperties(int32_t index, VstPinProperties* properties) override;
    bool getOutputProperties(int32_t index, VstPinProperties* properties) override;
    bool setSpeakerArrangement(VstSpeakerArrangement* input, VstSpeakerArrangement* output) override;
    // The host's soft bypass: it goes on calling process, which fades to the input and back. Answers true.
    bool setBypass(bool bypassed) override;
    int32_t processEvents(VstEvents* events) override;
    bool getEffectName(char* text) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t getVendorVersion() override;
    int32_t canDo(char* text) override;

    // --- The plug-in's call-backs
    // ----------------------------------------------------------------------------

    void SendAutomation(int32_t index, double value) override;
    void SendAllAutomation() override;
    // The user's gesture on a parameter: audioMasterBeginEdit, then the values as audioMasterAutomate,
    // then audioMasterEndEdit. While the host processes blocks, what the editor sends waits, in order,
    // for the start of the next block and is told from the audio thread (a host thread that runs the
    // editor need not be ready for automation writes; every host takes them from its audio thread); while
    // it does not, it is told at once.
    void BeginEdit(int32_t index) override;
    void EndEdit(int32_t index) override;
    // audioMasterUpdateDisplay: the host reads the parameters again.
    void ParameterValuesChanged() override;
    void GenerateMIDIEvent(int32_t offset, const uint8_t* message) override;
    void ReportLatency() override;
    // While the editor is shown: asks the host (sizeWindow) and answers true, whatever it answered.
    bool ChangeEditorSize(int32_t width, int32_t height) override;

    // The editor the host embeds (null: none, and the record leaves out effFlagsHasEditor).
    void SetEditorEmbedding(std::unique_ptr<YEditorEmbedding> editor);

    // The common body of both process entries.
    void PerformProcessing(float** inputs, float** outputs, int32_t samples, bool replace);

    YEffectPluginFacade& GetPlugin() { return *m_plugin; }
    const YVSTChannelLayout& GetChannelLayout() const { return m_layout; }

private:
    // The body of PerformProcessing, inside its guard: its arguments and the adapter stay in registers
    // across its calls (a guard's closure, read through memory, is read again after each call).
    void RunBlock(float** inputs, float** outputs, int32_t samples, bool replace);
    bool FillPin(int32_t index, VstPinProperties* properties, bool input);
    void BuildParameterNames();

    std::unique_ptr<YEffectPluginFacade> m_plugin;
    std::unique_ptr<YEditorEmbedding> m_editorEmbedding;
    bool m_counted;
    std::vector<uint8_t> m_chunk;
    // Shared by the instances with the same parameter list (YSharedVSTParameterNames); never null.
    std::shared_ptr<const std::vector<std::string>> m_parameterNames;
    double m_hostRate = 44100.0;
    YHostTransportReader m_transport;
    YVSTChannelLayout m_layout;
    // The plug-in's pointer tables, filled from the host's arrays each block (audio thread).
    YVSTChannelTables m_tables;
    // Tells the host one edit record (on whichever thread hands it over).
    void Deliver(const YVSTEditQueue::Record& record);
    // Queues an edit record of the editor's thread while blocks run, else tells it (after the queued ones).
    void Post(const YVSTEditQueue::Record& record);
    // Whether a block was processed lately (within a quarter of a second).
    bool BlocksRunning() const;

    YAutomationEcho m_echo;
    YVSTEditQueue m_edits{4096};
    // When a recent block began (steady clock, milliseconds): the audio thread reads the clock at the first
    // block, once m_clockFrames frames (20 ms at the host rate, at least 128) have passed since its last
    // read, and at the block after a look that found no block running (m_clockWanted), so that a block of
    // a host that resumes counts at once.
    std::atomic<int64_t> m_lastBlock{INT64_MIN / 2};
    mutable std::atomic<bool> m_clockWanted{true};
    int32_t m_framesSinceClock = 0; // audio thread
    int32_t m_clockFrames = 882;    // set with the host rate, as m_hostRate
    // Audio-thread room: the records taken out of a queue, and the events block handed to the host. Left
    // unset at construction (every block writes the entries it hands on before they are read), so the
    // pages of the room a block never reaches take no memory.
    struct EventsBlock
    {
        int32_t numEvents;
        intptr_t reserved;
        VstEvent* events[kMIDIQueueCapacity];
    };
    std::unique_ptr<VstMidiEvent[]> m_taken;
    std::unique_ptr<EventsBlock> m_block;
    // The event queues (33 KiB each) come last, so that the pointers above share a page with the state
    // every block reads before them.
    YMIDIEventQueueT<VstMidiEvent, kMIDIQueueCapacity> m_midiIn;
    YMIDIEventQueueT<VstMidiEvent, kMIDIQueueCapacity> m_midiOut;
};
// The editor object the kit's dispatcher calls for the host's editor requests: it embeds the plug-in's
// editor (through the adapter's YEditorEmbedding, not owned) into the host's X11 window. Main thread.
class YAudioPluginVSTAdapter::YEditor : public AEffEditor
{
public:
    YEditor(YAudioPluginVSTAdapter* adapter, YEditorEmbedding* editor);

    // Points *rect at the editor's rectangle (one record for every instance, rewritten by each call); a
    // side below 5 pixels is 0. False without an editor.
    bool getRect(ERect** rect) override;
    bool open(void* parent) override;
    void close() override;
    // The plug-in's main-thread work, the editor's display events and run loop ticks, then the first hook.
    void idle() override;
    bool onKeyDown(VstKeyCode&) override { return false; }
    bool onKeyUp(VstKeyCode&) override { return false; }
    // A hook of its own that idle calls; empty.
    virtual void OnIdle() {}

private:
    YAudioPluginVSTAdapter* m_adapter;
    YEditorEmbedding* m_editor;
};
} // namespace Vst2
