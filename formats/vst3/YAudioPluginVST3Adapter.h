// YAudioPluginVST3Adapter: the VST 3 face of one plug-in instance: component, processor, its own edit
// controller and MIDI mapping in one object.
#pragma once

#include "core/sync/YLock.h"
#include "formats/YAutomationEcho.h"
#include "formats/YEditorEmbedding.h"
#include "formats/YHostTransportReader.h"
#include "formats/YMIDIEventQueueT.h"
#include "formats/vst3/YGestureList.h"
#include "formats/vst3/YVST3Mapping.h"
#include "platform/vst3/EditController.h"
#include "platform/vst3/VstBus.h"
#include "plugin/YAudioPluginAdapter.h"

#include <atomic>
#include <memory>

class YEffectPluginFacade;

// One instance as a VST 3 host sees it. The component and the controller are the same object:
// getControllerClassId answers kNotImplemented and IConnectionPoint is refused. Reference counted by the
// kit's FObject (one reference at creation); the last release deletes it, the plug-in object first.
//
// Threads: process (with the transport, parameter changes, MIDI and the plug-in's MIDI output) on the
// host's audio thread, allocating nothing: queues, gesture list and echo marks are reserved at initialize;
// the rest on the host's main thread; SendAutomation also from the audio thread. Every host entry
// catches all exceptions and answers the neutral value or error.
class YAudioPluginVST3Adapter final : public Steinberg::Vst::EditControllerEx1,
                                      public Steinberg::Vst::IComponent,
                                      public Steinberg::Vst::IAudioProcessor,
                                      public Steinberg::Vst::IMidiMapping,
                                      public YAudioPluginAdapter
{
public:
    class YEditor;

    // MIDI events the output queue holds per block.
    static constexpr int32_t kMIDIQueueCapacity = 1024;

    // Wraps a created plug-in object (not null). `counted`: the creator counted the instance
    // (YAddLiveInstance) and the destructor uncounts it.
    YAudioPluginVST3Adapter(std::unique_ptr<YEffectPluginFacade> plugin, bool counted = true);
    ~YAudioPluginVST3Adapter() override;

    // The editor the views embed (null: no editor; createView then answers null).
    void SetEditorEmbedding(std::unique_ptr<YEditorEmbedding> editor);

    // --- FUnknown, IPluginBase
    // ------------------------------------------------------------------------------

    Steinberg::tresult queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 addRef() override { return FObject::addRef(); }
    Steinberg::uint32 release() override { return FObject::release(); }
    Steinberg::FIDString isA() const override { return "YAudioPluginVST3Adapter"; }
    bool isTypeOf(Steinberg::FIDString name, bool askBaseClass = true) const override;
    Steinberg::tresult initialize(Steinberg::FUnknown* context) override;
    // Between ticks of the main thread, which may be sending automation through the handler.
    Steinberg::tresult terminate() override;
    Steinberg::tresult setComponentHandler(Steinberg::Vst::IComponentHandler* handler) override;

    // --- IComponent ----------------------------------------------------------------------------------------

    Steinberg::tresult getControllerClassId(Steinberg::TUID) override { return Steinberg::kNotImplemented; }
    Steinberg::tresult setIoMode(Steinberg::Vst::IoMode) override { return Steinberg::kNotImplemented; }
    Steinberg::int32 getBusCount(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir) override;
    Steinberg::tresult getBusInfo(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                  Steinberg::int32 index, Steinberg::Vst::BusInfo& bus) override;
    Steinberg::tresult getRoutingInfo(Steinberg::Vst::RoutingInfo&, Steinberg::Vst::RoutingInfo&) override
    {
        return Steinberg::kNotImplemented;
    }
    Steinberg::tresult activateBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                   Steinberg::int32 index, Steinberg::TBool state) override;
    Steinberg::tresult setActive(Steinberg::TBool state) override;
    // One operation for the component and the controller: the state document's bytes. An unreadable
    // stream answers kResultFalse and changes nothing.
    Steinberg::tresult setState(Steinberg::IBStream* state) override;
    Steinberg::tresult getState(Steinberg::IBStream* state) override;

    // --- IEditController
    // ------------------------------------------------------------------------------------

    Steinberg::Vst::ParamValue getParamNormalized(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult getParamStringByValue(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value,
                                             Steinberg::Vst::String128 string) override;
    Steinberg::tresult getParamValueByString(Steinberg::Vst::ParamID id, Steinberg::char16* string,
                                             Steinberg::Vst::ParamValue& value) override;
    Steinberg::IPlugView* createView(Steinberg::FIDString name) override;
    // The host's value of a plug-in parameter (its controller's copy of what the processor gets) reaches
    // the plug-in like a change in process; the bypass and the controller ids only the kit's copy.
    Steinberg::tresult setParamNormalized(Steinberg::Vst::ParamID id,
                                          Steinberg::Vst::ParamValue value) override;

    // --- IAudioProcessor
    // ------------------------------------------------------------------------------------

    // Adopts what it supports (kResultTrue, channel counts set); otherwise kResultFalse with the buses
    // showing the nearest supported arrangements.
    Steinberg::tresult setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
                                          Steinberg::Vst::SpeakerArrangement* outputs,
                                          Steinberg::int32 numOuts) override;
    Steinberg::tresult getBusArrangement(Steinberg::Vst::BusDirection dir, Steinberg::int32 index,
                                         Steinberg::Vst::SpeakerArrangement& arr) override;
    Steinberg::tresult canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;
    Steinberg::uint32 getLatencySamples() override;
    // Rate rounded half up to whole hertz; the largest block reaches the plug-in before its processing is
    // prepared again.
    Steinberg::tresult setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    Steinberg::tresult setProcessing(Steinberg::TBool) override { return Steinberg::kNotImplemented; }
    Steinberg::tresult process(Steinberg::Vst::ProcessData& data) override;
    Steinberg::uint32 getTailSamples() override;

    // --- IMidiMapping
    // ---------------------------------------------------------------------------------------

    // Controller n (0 ... 129) of any bus and channel is parameter 10000 + n; kResultFalse beyond.
    Steinberg::tresult getMidiControllerAssignment(Steinberg::int32 busIndex, Steinberg::int16 channel,
                                                   Steinberg::Vst::CtrlNumber number,
                                                   Steinberg::Vst::ParamID& id) override;

    // --- The plug-in's call-backs
    // ---------------------------------------------------------------------------

    void SendAutomation(int32_t index, double value) override;
    void SendAllAutomation() override;
    void SendBypassAutomation(bool bypassed) override;
    // The user's gesture on a parameter: beginEdit once (a timed gesture of it is held from then on),
    // endEdit when it ends; the values between go out as performEdit.
    void BeginEdit(int32_t index) override;
    void EndEdit(int32_t index) override;
    // restartComponent(kParamValuesChanged): the host reads every value again.
    void ParameterValuesChanged() override;
    void GenerateMIDIEvent(int32_t offset, const uint8_t* message) override;
    void ReportLatency() override;
    bool ChangeEditorSize(int32_t width, int32_t height) override;

    // --- Parts of process
    // -----------------------------------------------------------------------------------

    // The body of process, inside its guard: the adapter and the data stay in registers across its calls (a
    // guard's closure, read through memory, is read again after each call).
    void RunBlock(Steinberg::Vst::ProcessData& data);
    // Ends the gestures whose second of samples ran out.
    void FinishAutomation(int32_t samples);
    // A host change of one parameter, controller or the bypass at a sample offset.
    void ApplyParameterChange(Steinberg::Vst::ParamValue value, Steinberg::Vst::ParamID id, int32_t offset);

    YEffectPluginFacade& GetPlugin() { return *m_plugin; }
    Steinberg::Vst::SpeakerArrangement GetInputArrangement() const { return m_inputArrangement; }
    Steinberg::Vst::SpeakerArrangement GetOutputArrangement() const { return m_outputArrangement; }
    double GetRunningPosition() const { return m_transport.GetRunningPosition(); }

private:
    friend class YEditor;

    void RebuildAudioBuses();
    void BuildParameters();
    Steinberg::Vst::BusList* FindBusList(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir);
    int32_t HostSampleRate() const;
    // The view went (its last reference): no resize request reaches it or its frame again.
    void ForgetView(YEditor* view);

    std::unique_ptr<YEffectPluginFacade> m_plugin;
    bool m_counted;
    Steinberg::Vst::SpeakerArrangement m_inputArrangement = Steinberg::Vst::kStereo;
    Steinberg::Vst::SpeakerArrangement m_outputArrangement = Steinberg::Vst::kStereo;
    YHostTransportReader m_transport;
    double m_hostRate = 44100.0;
    std::atomic<bool> m_resizing{false};
    std::atomic<bool> m_activating{false};
    Steinberg::IPlugFrame* m_plugFrame = nullptr;
    YEditor* m_editorView = nullptr;
    std::unique_ptr<YEditorEmbedding> m_editor;
    YMIDIEventQueueT<Steinberg::Vst::Event, kMIDIQueueCapacity> m_midiOut;
    std::unique_ptr<Steinberg::Vst::Event[]> m_taken;
    // The slot tables of the blocks (audio thread), kept between blocks so that a block writes only the
    // slots of its buses (YVST3Mapping::MapBuses).
    float* m_inputSlots[YVST3Mapping::kSlots] = {};
    float* m_outputSlots[YVST3Mapping::kSlots] = {};
    int32_t m_inputReach = 0;
    int32_t m_outputReach = 0;
    YLock m_gestureLock;
    YGestureList m_gestures;
    YAutomationEcho m_echo;
    Steinberg::Vst::BusList m_audioInputs{Steinberg::Vst::kAudio, Steinberg::Vst::kInput};
    Steinberg::Vst::BusList m_audioOutputs{Steinberg::Vst::kAudio, Steinberg::Vst::kOutput};
    Steinberg::Vst::BusList m_eventInputs{Steinberg::Vst::kEvent, Steinberg::Vst::kInput};
    Steinberg::Vst::BusList m_eventOutputs{Steinberg::Vst::kEvent, Steinberg::Vst::kOutput};
};
