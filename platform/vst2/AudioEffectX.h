// AudioEffect and AudioEffectX: the base of a VST 2 effect: its effect record, the bridge functions the
// host calls through the record, the dispatcher that turns opcodes into virtual operations, and the host
// calls an effect makes.
#pragma once

#include "platform/vst2/AEffEditor.h"
#include "platform/vst2/Vst2Types.h"

#include <cstddef>
#include <cstdint>

namespace Vst2
{
// Room every text getter may fill, the terminating zero included. The dispatcher then copies the text into
// the host's buffer within the limit of the opcode (see TextLimit).
constexpr size_t kTextScratchBytes = 256;

// Bytes and characters of the host's buffer for a text opcode: unit 8 bytes; parameter name and value
// text 24 characters and the zero within 64 bytes; program names 24 bytes; effect name 32; vendor and
// product 64. {0, 0} for an opcode that writes no text.
struct TextLimit
{
    size_t bytes;
    size_t characters;
};
TextLimit GetTextLimit(EffectOpcode opcode);

// The effect: owns its record (AEffect::object points back here) and its editor. The host deletes it with
// effClose, after which the record is gone. Defaults answer as an effect with nothing to offer.
//
// Threads: the process entries on the host's audio thread, the rest on its main thread; getParameter and
// setParameter on any. The bridge functions catch every exception and answer 0.
class AudioEffect
{
public:
    // Sample rate 44100, block size 1024, one input, two outputs, effFlagsCanReplacing, I/O ratio 1.
    AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams);
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;
    // Deletes the editor.
    virtual ~AudioEffect();

    // One host request; unknown opcodes answer 0.
    virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}
    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(int32_t size) { blockSize = size; }

    virtual void processReplacing(float**, float**, int32_t) {}
    virtual void processDoubleReplacing(double**, double**, int32_t) {}
    // The accumulating entry (results added to the outputs).
    virtual void process(float**, float**, int32_t) {}

    virtual void setParameter(int32_t, float) {}
    virtual float getParameter(int32_t) { return 0.0f; }
    // setParameter, then tells the host (audioMasterAutomate).
    virtual void setParameterAutomated(int32_t index, float value);

    virtual void setProgram(int32_t program) { currentProgram = program; }
    virtual int32_t getProgram() { return currentProgram; }
    // Text getters write into `text`, which holds kTextScratchBytes bytes.
    virtual void setProgramName(char*) {}
    virtual void getProgramName(char* text) { text[0] = 0; }
    virtual void getParameterLabel(int32_t, char* text) { text[0] = 0; }
    virtual void getParameterDisplay(int32_t, char* text) { text[0] = 0; }
    virtual void getParameterName(int32_t, char* text) { text[0] = 0; }

    // The state: `*data` points at memory the effect keeps until the next call; answers the bytes.
    virtual int32_t getChunk(void**, bool) { return 0; }
    virtual int32_t setChunk(void*, int32_t, bool) { return 0; }

    // The host's version (audioMasterVersion); 1 when the host answers 0.
    int32_t getMasterVersion();
    // Registers the editor (owned from now on; null: none) and sets or clears effFlagsHasEditor.
    void setEditor(AEffEditor* newEditor);
    AEffEditor* getEditor() const { return editor; }

    // Fields of the record.
    void setUniqueID(int32_t id) { cEffect.uniqueID = id; }
    void setNumInputs(int32_t inputs) { cEffect.numInputs = inputs; }
    void setNumOutputs(int32_t outputs) { cEffect.numOutputs = outputs; }
    void setInitialDelay(int32_t delay) { cEffect.initialDelay = delay; }
    void canProcessReplacing(bool state = true) { SetFlag(effFlagsCanReplacing, state); }
    void canDoubleReplacing(bool state = true) { SetFlag(effFlagsCanDoubleReplacing, state); }
    void programsAreChunks(bool state = true) { SetFlag(effFlagsProgramChunks, state); }

    AEffect* getAeffect() { return &cEffect; }
    float getSampleRate() const { return sampleRate; }
    int32_t getBlockSize() const { return blockSize; }
    audioMasterCallback getAudioMaster() const { return audioMaster; }

    // The effect behind a record (null for a foreign record).
    static AudioEffect* FromRecord(AEffect* effect);

protected:
    void SetFlag(int32_t flag, bool state);
    // The host call-back, 0 without one.
    intptr_t CallHost(HostOpcode opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);

    audioMasterCallback audioMaster;
    AEffEditor* editor = nullptr;
    float sampleRate = 44100.0f;
    int32_t blockSize = 1024;
    int32_t numPrograms;
    int32_t numParams;
    int32_t currentProgram = 0;
    AEffect cEffect;
};

// The VST 2.4 effect: the extended requests and host calls.
class AudioEffectX : public AudioEffect
{
public:
    AudioEffectX(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams);

    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

    // Asks the host for MIDI (wantEvents) when the effect is a synth or takes MIDI events.
    void resume() override;

    // A block of events for the coming block; answers 1 when taken. Any host thread.
    virtual int32_t processEvents(VstEvents*) { return 0; }
    virtual bool canParameterBeAutomated(int32_t) { return true; }
    virtual bool string2parameter(int32_t, char*) { return false; }
    // Writes a program name into `text` (kTextScratchBytes bytes).
    virtual bool getProgramNameIndexed(int32_t, int32_t, char*) { return false; }
    virtual bool getInputProperties(int32_t, VstPinProperties*) { return false; }
    virtual bool getOutputProperties(int32_t, VstPinProperties*) { return false; }
    virtual bool setSpeakerArrangement(VstSpeakerArrangement*, VstSpeakerArrangement*) { return false; }
    virtual bool getSpeakerArrangement(VstSpeakerArrangement** inputs, VstSpeakerArrangement** outputs);
    virtual bool setBypass(bool) { return false; }
    // Names write into `text` (kTextScratchBytes bytes).
    virtual bool getEffectName(char*) { return false; }
    virtual bool getVendorString(char*) { return false; }
    virtual bool getProductString(char*) { return false; }
    virtual int32_t getVendorVersion() { return 0; }
    // 1 yes, -1 no, 0 unknown.
    virtual int32_t canDo(char*) { return 0; }
    // Samples; 0 default, 1 no tail.
    virtual int32_t getTailSize() { return 0; }
    virtual int32_t getVstVersion() { return 2400; }
    // Synth when isSynth was set, else unknown.
    virtual int32_t getPlugCategory();
    virtual int32_t startProcess() { return 0; }
    virtual int32_t stopProcess() { return 0; }

    // Host calls.
    // The host's transport for the fields of `filter`; null when the host has none.
    VstTimeInfo* getTimeInfo(int32_t filter);
    // Tells the host that inputs, outputs or the initial delay changed; true when it supports that.
    bool ioChanged();
    // Asks the host to resize the editor's window; true when it did.
    bool sizeWindow(int32_t width, int32_t height);
    // The user starts / ends an edit gesture on a parameter (audioMasterBeginEdit, audioMasterEndEdit);
    // true when the host answered.
    bool beginEdit(int32_t index);
    bool endEdit(int32_t index);
    // Asks the host to read the effect's parameters and programs again (audioMasterUpdateDisplay); true
    // when it answered.
    bool updateDisplay();
    // Hands the host an events block (the host copies what it keeps); true when taken.
    bool sendVstEventsToHost(VstEvents* events);
    // The deprecated MIDI request (audioMasterWantMidi).
    void wantEvents(int32_t filter = 1);
    // The host's product text into `text` (the host writes at most 64 bytes there).
    bool getHostProductString(char* text);
    void isSynth(bool state = true) { SetFlag(effFlagsIsSynth, state); }
};
} // namespace Vst2
