// YAudioPluginAAXAdapter: the AAX effect-parameters object of one plug-in instance.
#pragma once

#include "core/sync/YLock.h"
#include "formats/YAutomationEcho.h"
#include "formats/YEditorEmbedding.h"
#include "formats/YMIDIEventQueueT.h"
#include "formats/aax/YAAXMapping.h"
#include "formats/vst3/YGestureList.h"
#include "platform/aax/AAX_CEffectParameters.h"
#include "plugin/YAudioPluginAdapter.h"

#include <cstdint>
#include <memory>
#include <vector>

class YAAXGUI;
class YEffectPluginFacade;

// One instance as an AAX host sees it, apart from its GUI: the effect-parameters object over the plug-in
// object (reached only through its facade, owned, deleted first by the destructor), with the master bypass
// "MasterBypassID" and one parameter per plug-in parameter named by its decimal index, the plug-in's state
// as chunk 'Vrnx' beside the base's 'elck', the audio callback of every component, and the plug-in's
// call-back interface towards the host (touch and release of parameters the plug-in changes).
//
// Threads: the audio callback on the host's audio thread (allocating nothing: MIDI queue, touch list and
// pointer tables are reserved with the adapter); parameters from the host's main and automation threads;
// chunks and initialisation on its main thread. Every host operation catches all exceptions.
class YAudioPluginAAXAdapter : public AAX_CEffectParameters, public YAudioPluginAdapter
{
public:
    static constexpr int32_t kMIDIQueueCapacity = 1024;

    // The create procedure (procedure id 0): counts the instance and makes its plug-in object; null when
    // that failed (the count is as it was).
    static AAX_IEffectParameters* Create();
    // The native process procedure of every component: runs the adapter each context's private data names.
    static void YAAXProcessCallback(void* const inInstancesBegin[], const void* inInstancesEnd);

    // Wraps a created plug-in object: host format "AAX", host "ProTools", working at 44100 Hz until the
    // host initialises it. `counted`: the creator counted the instance and the destructor uncounts it.
    YAudioPluginAAXAdapter(std::unique_ptr<YEffectPluginFacade> plugin, bool counted);
    ~YAudioPluginAAXAdapter() override;

    // --- Host requests
    // ----------------------------------------------------------------------------------------

    // An identifier that is neither "MasterBypassID" nor the decimal index of a plug-in parameter answers
    // −20001 and touches nothing.
    AAX_Result GetParameterName(AAX_CParamID id, AAX_IString* name) override;
    AAX_Result GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length) override;
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                           int32_t maxLength) override;
    AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) override;
    AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value) override;
    AAX_Result SetParameterNormalizedRelative(AAX_CParamID id, double delta) override;
    // The host's confirmation: the parameter object follows; the plug-in too, unless it is the echo of
    // automation this adapter sends or the plug-in holds its automation.
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                              AAX_EUpdateSource source) override;
    // The private data block (field 7) names this adapter.
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const override;
    AAX_Result GetNumberOfChunks(int32_t* count) const override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const override;
    // 'Vrnx': measures the state and keeps its bytes for the following GetChunk.
    AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const override;
    // 'Vrnx': the bytes measured (or a fresh state); −20008 and nothing written when they exceed the
    // record.
    AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const override;
    // 'Vrnx': −20008 for a size field outside the record's data or bytes that cannot be read (the plug-in
    // stays as it was).
    AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;

    // --- The plug-in's call-backs
    // -----------------------------------------------------------------------------

    // Touches the parameter (released one second of processed audio after its last value) and sends the
    // value.
    void SendAutomation(int32_t index, double value) override;
    // Sends every parameter's value; releases every touched parameter.
    void SendAllAutomation() override;
    // The user's gesture on a parameter: touched once, the values sent, released when it ends.
    void BeginEdit(int32_t index) override;
    void EndEdit(int32_t index) override;
    void SendBypassAutomation(bool bypassed) override;
    // Queued for the next audio callback (bounded; dropped unless the plug-in sends MIDI).
    void GenerateMIDIEvent(int32_t offset, const uint8_t* message) override;
    void ReportLatency() override;
    // Asks the GUI's view container for the size; false in every case.
    bool ChangeEditorSize(int32_t width, int32_t height) override;

    // --- Processing
    // ---------------------------------------------------------------------------------------------

    // One block of this instance: the context's fields as the description lays them out.
    void Process(void* const* fields);

    // The GUI attached to this instance (set and cleared by the GUI).
    void SetGUI(YAAXGUI* gui) { m_gui = gui; }
    // The plug-in's editor as the GUI embeds it (none until the window system offers one).
    void SetEditorEmbedding(std::unique_ptr<YEditorEmbedding> editor) { m_editor = std::move(editor); }
    YEditorEmbedding* GetEditor() const { return m_editor.get(); }
    YAAXGUI* GetGUI() const { return m_gui; }
    YEffectPluginFacade& GetPlugin() { return *m_plugin; }
    bool IsConstructed() const { return m_constructed; }

protected:
    // The host's sample rate and largest buffer, the parameter objects, the bypass port, then
    // PreparePlugin.
    AAX_Result EffectInit() override;

private:
    // The host's stem formats become the plug-in's channel counts; its latency goes to the host.
    void PreparePlugin();
    void FinishAutomation(int32_t samples);
    // Answers a host request about identifier `id` (`where` names it in failure reports): −20001 for an
    // identifier that names nothing, −20004 for a null answer record `out` or when an exception ends it;
    // otherwise what `answer` gives for the parameter.
    template <typename TAnswer>
    AAX_Result Answer(const char* where, AAX_CParamID id, const void* out, TAnswer answer);
    // The 'Vrnx' chunk's bytes, measured when none are kept.
    void BuildChunk() const;

    std::unique_ptr<YEffectPluginFacade> m_plugin;
    bool m_counted;
    int32_t m_baseChunkCount = 1;
    mutable std::vector<uint8_t> m_chunk;
    int32_t m_inputChannels = 0;
    int32_t m_outputChannels = 0;
    double m_sampleRate = 44100.0;
    double m_lastTransportPosition = 0.0;
    YAAXMapping::Transport m_transport;
    bool m_constructed = false;
    YMIDIEventQueueT<AAX_CMidiPacket, kMIDIQueueCapacity> m_midiOut;
    std::unique_ptr<AAX_CMidiPacket[]> m_taken;
    YGestureList m_touched;
    YLock m_touchLock;
    YAutomationEcho m_echo;
    YAAXGUI* m_gui = nullptr;
    std::unique_ptr<YEditorEmbedding> m_editor;
    const float* m_inputPointers[8 * 16] = {};
    float* m_outputPointers[8 * 16] = {};
};
