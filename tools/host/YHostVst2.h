// YHostVst2: the test host's VST 2 side: loads a library, creates effects and answers their host calls.
#pragma once

#include "platform/vst2/Vst2Types.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace YHost
{
// A loaded VST 2 library (dlopen). Unloads in its destructor; every effect must be closed first.
class YVst2Library
{
public:
    YVst2Library() = default;
    YVst2Library(const YVst2Library&) = delete;
    YVst2Library& operator=(const YVst2Library&) = delete;
    ~YVst2Library();

    // Loads the library and finds VSTPluginMain (or main); false with `error` set otherwise.
    bool Load(const std::string& path, std::string& error);
    void Unload();
    Vst2::AEffect* (*entry)(Vst2::audioMasterCallback) = nullptr;

private:
    void* handle = nullptr;
};

// One effect and everything it told the host.
class YVst2Instance
{
public:
    YVst2Instance() = default;
    YVst2Instance(const YVst2Instance&) = delete;
    YVst2Instance& operator=(const YVst2Instance&) = delete;
    // Closes the effect when still open.
    ~YVst2Instance();

    // Calls the library's entry with this host's call-back; false when it gave no valid record.
    bool Create(YVst2Library& library);
    // effClose; the record is gone afterwards.
    void Close();

    intptr_t Dispatch(Vst2::EffectOpcode opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);
    // effSetSampleRate, effSetBlockSize, effMainsChanged 1.
    void Start(float rate, int32_t maximumBlock);
    // A text answer of the dispatcher (buffer of 256 bytes).
    std::string Text(Vst2::EffectOpcode opcode, int32_t index = 0);
    // processReplacing with `events` (MIDI records) handed in before.
    void Process(float** inputs, float** outputs, int32_t samples,
                 const std::vector<Vst2::VstMidiEvent>& events);
    // The state chunk (copied).
    std::vector<uint8_t> GetChunk();
    intptr_t SetChunk(const std::vector<uint8_t>& bytes);

    Vst2::AEffect* effect = nullptr;
    // What the host answers: its version, and the time record (null: none).
    intptr_t hostVersion = 2400;
    Vst2::VstTimeInfo timeInfo{};
    bool giveTimeInfo = false;
    double sampleRate = 48000.0;
    int32_t blockSize = 512;
    // Recorded host calls: "automate 3 0.5", "begin 3", "end 3", "updatedisplay", "iochanged",
    // "size 400 300", "wantmidi";
    // MIDI the effect sent.
    std::vector<std::string> calls;
    std::vector<Vst2::VstMidiEvent> midiOut;
    // Held while a call-back records (calls come from several threads).
    std::mutex recording;

private:
    static intptr_t HostCallback(Vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                 void* ptr, float opt);
    intptr_t Answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
};
} // namespace YHost
