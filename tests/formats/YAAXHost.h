// The AAX side of the harness: a host's controller, transport, automation, MIDI nodes and view container,
// each recording the calls it receives, and the algorithm contexts a host builds from a description.
#pragma once

#include "formats/YAUAAXHostScript.h"
#include "platform/aax/AAX_ACF.h"
#include "platform/aax/AAX_CEffectGUI.h"
#include "platform/aax/AAX_CEffectParameters.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The host's controller. Recorded: "SetSignalLatency <samples>", "PostPacket <field> <int32 value>"; the
// queries are not recorded.
class YAAXHostController : public AAX_IController
{
public:
    explicit YAAXHostController(YCallRecorder& recorder)
        : m_recorder(recorder)
    {
    }
    AAX_Result GetSampleRate(float* rate) const override;
    AAX_Result GetInputStemFormat(uint32_t* format) const override;
    AAX_Result GetOutputStemFormat(uint32_t* format) const override;
    AAX_Result GetMaxBufferLength(int32_t* samples) const override;
    AAX_Result GetSignalLatency(int32_t* samples) const override;
    AAX_Result SetSignalLatency(int32_t samples) override;
    AAX_Result PostPacket(AAX_CFieldIndex field, const void* payload, uint32_t size) override;

    float sampleRate = 44100.0f;
    uint32_t inputStemFormat = AAX_eStemFormat_Stereo;
    uint32_t outputStemFormat = AAX_eStemFormat_Stereo;
    int32_t maxBufferLength = 1024;
    // Queries answer this; stem formats and rates are left untouched when it is not AAX_SUCCESS.
    AAX_Result queryResult = AAX_SUCCESS;
    int32_t latency = 0;
    // The last packet posted for each field (4 bytes as an int32).
    int32_t lastPacket[8] = {};

private:
    YCallRecorder& m_recorder;
};

// The host's transport. Recorded: the query's name ("GetCurrentTempo" ...).
class YAAXHostTransport : public AAX_ITransport
{
public:
    explicit YAAXHostTransport(YCallRecorder& recorder)
        : m_recorder(recorder)
    {
    }
    AAX_Result GetCurrentNativeSampleLocation(int64_t* location) const override;
    AAX_Result GetCurrentTempo(double* tempo) const override;
    AAX_Result GetCurrentTickPosition(int64_t* ticks) const override;
    AAX_Result GetCurrentMeter(int32_t* numerator, int32_t* denominator) const override;
    AAX_Result GetCurrentLoopPosition(bool* looping, int64_t* start, int64_t* end) const override;
    AAX_Result IsTransportPlaying(bool* playing) const override;

    AAX_Result result = AAX_SUCCESS;
    int64_t sampleLocation = 0;
    double tempo = 120.0;
    int64_t ticks = 0;
    int32_t numerator = 4;
    int32_t denominator = 4;
    bool looping = false;
    int64_t loopStart = 0;
    int64_t loopEnd = 0;
    bool playing = false;

private:
    YCallRecorder& m_recorder;
};

// The host's automation. Recorded: "Touch <id>", "Release <id>", "SetValue <id> <value>". With an echo
// target, a set-value request is confirmed at once through the target's UpdateParameterNormalizedValue,
// as a host does.
class YAAXHostAutomation : public AAX_IAutomationDelegate
{
public:
    explicit YAAXHostAutomation(YCallRecorder& recorder)
        : m_recorder(recorder)
    {
    }
    AAX_Result TouchParameter(AAX_CParamID id) override;
    AAX_Result ReleaseParameter(AAX_CParamID id) override;
    AAX_Result PostSetValueRequest(AAX_CParamID id, double value) override;

    AAX_IEffectParameters* echoTarget = nullptr;

private:
    YCallRecorder& m_recorder;
};

// A MIDI node. The host's packets of the next call go into `packets`; recorded: "PostMIDIPacket <time
// stamp> <length> <b0> <b1> <b2> <b3> <immediate>".
class YAAXHostMIDINode : public AAX_IMIDINode
{
public:
    explicit YAAXHostMIDINode(YCallRecorder& recorder)
        : m_recorder(recorder)
    {
    }
    AAX_CMidiStream* GetNodeBuffer() override;
    AAX_Result PostMIDIPacket(AAX_CMidiPacket* packet) override;

    std::vector<AAX_CMidiPacket> packets;

private:
    YCallRecorder& m_recorder;
    AAX_CMidiStream m_stream{};
};

// The host's view. Recorded: "SetViewSize <width> <height>".
class YAAXHostViewContainer : public AAX_IViewContainer
{
public:
    explicit YAAXHostViewContainer(YCallRecorder& recorder, int32_t type = AAX_eViewContainer_Type_NSView)
        : type(type)
        , m_recorder(recorder)
    {
    }
    int32_t GetType() override { return type; }
    void* GetPtr() override { return &view; }
    AAX_Result SetViewSize(AAX_Point& size) override;

    int32_t type;
    int view = 0;

private:
    YCallRecorder& m_recorder;
};

// One host and its interfaces for one instance.
struct YAAXHost
{
    YCallRecorder recorder;
    YAAXHostController controller{recorder};
    YAAXHostTransport transport{recorder};
    YAAXHostAutomation automation{recorder};
    YAAXHostMIDINode midiIn{recorder};
    YAAXHostMIDINode midiOut{recorder};
    AAX_SHostInterfaces Interfaces() { return {&controller, &transport, &automation}; }
};

// The algorithm context of one instance, laid out by a component's fields: input channels (plus a
// side-chain channel when described), outputs, the sample count, the bypass port, the MIDI nodes and the
// private data block the effect fills through ResetFieldData.
class YAAXHostContext
{
public:
    // `inputs` / `outputs` channels of `maxFrames` frames; the private data block gets `privateBytes`.
    YAAXHostContext(const AAX_CComponentDescriptor& component, YAAXHost& host, AAX_IEffectParameters& effect,
                    int32_t inputs, int32_t outputs, int32_t maxFrames, uint32_t privateBytes = 8);
    // The field array the process procedure receives.
    void* Fields() { return m_fields; }
    // Input channel `c` (the side-chain channel is the last one when described).
    float* Input(int32_t channel) { return m_inputs[size_t(channel)].data(); }
    const float* Output(int32_t channel) const { return m_outputs[size_t(channel)].data(); }
    int32_t InputCount() const { return int32_t(m_inputs.size()); }
    void SetFrames(int32_t frames) { m_frames = frames; }
    void SetSideChainIndex(int32_t index) { m_sideChain = index; }
    const uint8_t* PrivateData() const { return m_private.data(); }

private:
    void* m_fields[8] = {};
    std::vector<std::vector<float>> m_inputs;
    std::vector<std::vector<float>> m_outputs;
    std::vector<float*> m_inputPointers;
    std::vector<float*> m_outputPointers;
    int32_t m_frames = 0;
    int32_t m_sideChain = 0;
    int32_t m_bypassPort = 0;
    std::vector<uint8_t> m_private;
};

// Runs a component's process procedure over several contexts (at most 8) in one call; allocates nothing.
void YAAXProcess(const AAX_CComponentDescriptor& component, std::initializer_list<YAAXHostContext*> contexts);

// A chunk record with `capacity` bytes of data.
struct YAAXHostChunk
{
    explicit YAAXHostChunk(uint32_t capacity);
    std::vector<char> data;
    AAX_SPlugInChunk record{};
};

// The bytes of chunk `id` as a host gets them (size first; none when the effect answers an error).
std::vector<uint8_t> YAAXGetChunkBytes(AAX_IEffectParameters& effect, AAX_CTypeID id);
// Sets chunk `id` to `bytes`; the effect's answer.
AAX_Result YAAXSetChunkBytes(AAX_IEffectParameters& effect, AAX_CTypeID id,
                             const std::vector<uint8_t>& bytes);

// The four-character text of a chunk id ("Vrnx"), and the id of a text.
std::string YAAXChunkName(AAX_CTypeID id);
AAX_CTypeID YAAXChunkID(const std::string& name);

// The named host calls of AAX scripts on one effect-parameters object (the step's text is the parameter
// identifier or the chunk name; arguments in brackets; "value" and "text" are what the call reads back):
//   GetNumberOfParameters (value); GetMasterBypassParameter (text); GetParameterIsAutomatable (value);
//   GetParameterNumberofSteps (value); GetParameterType (value); GetParameterName (text);
//   GetParameterNameOfLength [length] (text); GetParameterDefaultNormalizedValue (value);
//   GetParameterStringFromValue [value, max length] (text); GetParameterValueString [max length] (text);
//   GetParameterNormalizedValue (value); SetParameterNormalizedValue [value];
//   SetParameterNormalizedRelative [delta]; UpdateParameterNormalizedValue [value]; TouchParameter;
//   ReleaseParameter; GenerateCoefficients; GetNumberOfChunks (value);
//   GetChunkIDFromIndex [index] (value: the id, text: its name); GetChunkSize (value);
//   GetChunk [capacity; none: the size last measured] (value: the size field);
//   SetChunk [size field; none: as got] (the record of the last GetChunk, or of SetChunkText);
//   SetChunkText (the step's text becomes the next SetChunk's data).
class YAAXHostScript
{
public:
    YAAXHostScript(YAAXHost& host, AAX_IEffectParameters& effect);
    const YHostCallTable& Calls() const { return m_calls; }
    // The chunk of the last GetChunk.
    const YAAXHostChunk* LastChunk() const { return m_chunk.get(); }

private:
    void Add(const std::string& name, YHostCall call) { m_calls[name] = std::move(call); }

    YAAXHost& m_host;
    AAX_IEffectParameters& m_effect;
    YHostCallTable m_calls;
    uint32_t m_measured = 0;
    std::unique_ptr<YAAXHostChunk> m_chunk;
};
