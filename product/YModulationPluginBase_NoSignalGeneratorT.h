// YModulationPluginBase_NoSignalGeneratorT: an effect DSP object with one LFO phase, its rate, tempo sync and
// MIDI reset.
#pragma once

#include "plugin/YAudioEffectPlugin.h"
#include "plugin/midi/YMIDIProcessor.h"
#include "plugin/midi/YMIDIResetProcessor.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>

// The lower modulation base: the LFO's phase and increment, the rate parameter, the host tempo
// synchroniser `TSync` (its three parameters are built by the derived class, SetupHostSyncParameters) and
// the "MIDI reset - (Re)Trigger" processor that restarts the phase on notes. The derived class renders
// the LFO (YModulationPluginBaseT) and processes audio.
//
// Threads: construction, Prepare and the storage run on the main thread; Update may run on either
// (command 4 on the main thread, a pending update on the audio thread); UpdateRateAndSync, ApplyHostSync,
// AdvancePhase, ResetPhase and the MIDI processor run on the audio thread and allocate nothing. The phase
// operations take the processing lock (GetSynchronizer), which is recursive and which the effect base
// already holds around every block.
class YControl;

template <class TSync>
class YModulationPluginBase_NoSignalGeneratorT : public YAudioEffectPlugin
{
public:
    // The MIDI reset processor of the base: its reset restarts the owner's phase (ResetPhase).
    class MIDIResetProcessorType : public YMIDIResetProcessor
    {
    public:
        // Calls the owner's ResetPhase; nothing before SetupRateParameter set the owner.
        void PerformReset(const YMIDINoteEvent& event) override;

        YModulationPluginBase_NoSignalGeneratorT* plugin = nullptr;
    };

    // Channel count and sample rate 0 (Update does nothing before Prepare), phase and increment 0.
    YModulationPluginBase_NoSignalGeneratorT();
    ~YModulationPluginBase_NoSignalGeneratorT() override;

    // Rate, sync factor and the Rate parameter's availability (UpdateRateAndSync) under the lock; a change
    // of the availability is kept for ProcessUpdate to tell the host.
    void Update() override;
    // Main thread (the editor's idle): when an Update changed a description's availability since the last
    // call, tells the host once (call-back 2, which rebuilds the plug-in's parameter list). Update itself
    // may run on the audio thread, where that rebuild must not run.
    void ProcessUpdate() override;
    // The named sub-objects (YPlugin), then the sub-item "MIDIReset" with the reset settings.
    void Store(YStoreContext& context) override;
    // Channels (kept within 0 ... 8) and sample rate; increment and phase 0. Answers 0.
    int32_t Prepare(int32_t channels, double sampleRate) override;
    // 1: the base answers that it modulates (command 102).
    int32_t Query102() override;
    // -1: an LFO effect has no known end of its tail.
    int32_t GetTailSamples() override;
    // Under the processing lock: phase += samples x increment, kept within 0 ... 1.
    void AdvancePhase(int32_t samples) override;
    // The editor's hooks: the base remembers the editor (YPlugin) and, when the generic panel shows the
    // "Synchronization" panel, adds its "MIDIReset" and "SetAsRate" caption buttons there; detaching
    // drops their handlers. Main thread.
    void AttachEditor(void** editor) override;
    void DetachEditor() override;
    // "SetAsRate": the rate takes the speed the LFO runs at now, log10(increment x sample rate), clamped
    // to its range (before Prepare the lowest rate), and the host hears of it. Main thread.
    void SetRateFromCurrentSpeed();
    // "MIDIReset": a new MIDI reset settings window replaces the one opened before and is shown beside
    // the editor. Main thread.
    void ShowMIDIResetSettings();

    // Builds the synchroniser's three parameters from the sync index on; called once by SetupRateParameter.
    virtual void SetupHostSyncParameters() = 0;
    // Under the processing lock: phase := the MIDI reset phase. Audio thread (MIDI processing).
    virtual void ResetPhase();

    // Fills the rate description at `rateIndex` ("Rate", log10 Hz from minimum to maximum Hz), asks the
    // derived class for the sync parameters at `syncIndex` ... + 2, sets the information flags of a
    // modulating plug-in (it needs the host transport) and publishes the MIDI reset processor as the
    // object's MIDI processor, connected to this object. Constructor only.
    void SetupRateParameter(int32_t rateIndex, int32_t syncIndex, double minimum, double maximum,
                            double defaultRate);

    // The processor the effect base feeds this object's MIDI to; its sub-processors receive every note.
    YMIDIProcessorBase& GetMIDIProcessor() { return m_midiReset; }
    MIDIResetProcessorType& GetMIDIResetProcessor() { return m_midiReset; }
    TSync& GetHostSync() { return m_hostSync; }
    double GetPhase() const { return m_phase; }
    double GetIncrement() const { return m_increment; }
    void SetPhase(double phase) { m_phase = phase; }

protected:
    // Under the processing lock (the caller holds it): increment := 10^rate / sample rate from the
    // Rate's effective value, the synchroniser's factor, and Rate enabled while not synchronised.
    // Answers whether that enabled flag changed. Nothing before Prepare (false).
    bool UpdateRateAndSync();
    // The synchroniser's rate and phase from the block's transport: a tempo or position that is not
    // finite or below 0 counts as unknown. While MIDI reset is enabled only the rate follows the host.
    void ApplyHostSync(const YHostTransport& transport)
    {
        // Without sync the host's transport changes neither rate nor phase.
        if (m_hostSync.enabled)
            ApplyEnabledHostSync(transport);
    }
    // Phase advance at the end of a block: phase + samples x increment, the integer part removed when it
    // passes 1; a phase that is no longer finite restarts at 0. Inline: every block ends with it.
    void AdvancePhaseAfterBlock(int32_t samples)
    {
        m_phase += double(samples) * m_increment;
        if (!std::isfinite(m_phase))
            m_phase = 0.0;
        else if (m_phase > 1.0)
            m_phase -= std::floor(m_phase);
    }
    // ApplyHostSync while the synchroniser is enabled.
    void ApplyEnabledHostSync(const YHostTransport& transport);
    // The value-control kind the editor is built in (0 sliders, 1 knobs, 2 buttons; 2 when the effect
    // base gives none).
    int32_t GetEditorMode() const;
    // The control the generic panel hands over for the object's own controls; null without an editor.
    YControl* GetEditorRoot() const { return editor != nullptr ? static_cast<YControl*>(*editor) : nullptr; }
    // Keeps a change of the descriptions for the next ProcessUpdate. Any thread; wait-free.
    void MarkDescriptionsChanged() { m_descriptionsChanged.store(true, std::memory_order_release); }
    // The effective value of a number: the interpolated value while an interpolation runs, else the value.
    // Inline: the processing asks it of several parameters in every block.
    static double EffectiveValue(const YPluginParameterDescriptor& description)
    {
        return description.HasFlag(YPluginParameterDescriptor::FlagInterpolating)
                   ? description.number.interpolation
                   : description.number.value;
    }

    TSync m_hostSync;
    double m_phase = 0.0;
    double m_increment = 0.0;
    int32_t m_rateIndex = -1;
    int32_t m_syncIndex = -1;
    MIDIResetProcessorType m_midiReset;
    // The synchronisation panel's button handlers while an editor shows the panel.
    std::unique_ptr<YEventTarget> m_syncButtons;
    // The last MIDI reset settings window (outlives the editor; goes with the object).
    std::unique_ptr<YControl> m_midiResetWindow;
    std::atomic<bool> m_descriptionsChanged{false};
};
