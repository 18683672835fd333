// YModulationPluginBase_NoSignalGeneratorT: bodies of the rate, sync, phase and MIDI reset operations.
#pragma once

#include "core/sync/YLocker.h"
#include "gui/controls/YControl.h"
#include "plugin/YAudioPluginHostSync.h"
#include "plugin/parameters/YParameterTextCallbacks.h"
#include "product/YModulationPluginBase_NoSignalGeneratorT.h"
#include "product/YParameterPanelFlags.h"
#include "product/YSyncPanelButtons.h"
#include "text/xml/YXmlItem.h"

#include <cmath>

// Keeps one LFO phase, counted in cycles, and its increment per sample in line with the Rate
// parameter, the host transport and MIDI notes. SetupRateParameter has to run first, since it
// stores the indices by which the descriptors are found. Prepare then brings the sample rate and
// zeroes phase and increment, and the next Update derives the increment. While sync is enabled,
// ComputeSync works on that same increment. Availability changes reach ProcessUpdate through an
// atomic flag.
template <class TSync>
void YModulationPluginBase_NoSignalGeneratorT<TSync>::MIDIResetProcessorType::PerformReset(
    const YMIDINoteEvent&)
{
    if (plugin != nullptr)
        plugin->ResetPhase();
}

template <class TSync>
YModulationPluginBase_NoSignalGeneratorT<TSync>::YModulationPluginBase_NoSignalGeneratorT()
{
    // Update and the follower stages wait for the first Prepare.
    sampleRate = 0.0;
}

template <class TSync>
YModulationPluginBase_NoSignalGeneratorT<TSync>::~YModulationPluginBase_NoSignalGeneratorT() = default;

template <class TSync>
void YModulationPluginBase_NoSignalGeneratorT<TSync>::ProcessUpdate()
{
    // Reading and clearing in one step keeps a mark set meanwhile for the next call; several marks
    // before one call give a single notification.
    if (!m_descriptionsChanged.exchange(false, std::memory_order_acq_rel))
        return;
    YPluginArguments arguments;
    CallHost(YPluginCallback::StatesChanged, arguments.cells);
}

template <class TSync>
void YModulationPluginBase_NoSignalGeneratorT<TSync>::SetupRateParameter(int32_t rateIndex, int32_t syncIndex,
                                                                         double minimum, double maximum,
                                                                         double defaultRate)
{
    m_rateIndex = rateIndex;
    m_syncIndex = syncIndex;
    // The range is held as log10 of Hz, so both limits and the default must be above 0: 0.01 to
    // 100 Hz becomes -2 to 2.
    GetDescriptor(rateIndex)->SetNumber(
        "Rate", "rate",
        "<name>Rate</name> defines speed of the low frequency oscillator. This is available only when "
        "synchronization to host is disabled.",
        "", &YFrequencyLogTextCallback, std::log10(minimum), std::log10(maximum), std::log10(defaultRate));
    // Pure virtual here, so the call must come from the constructor of a class that has the
    // override; both indices are already set for it to read.
    SetupHostSyncParameters();
    info.flags |= YPluginInfo::FlagNeedsTransport | (1u << 9);
    m_increment = 0.0;
    m_phase = 0.0;
    m_midiReset.plugin = this;
    info.midiProcessor = &m_midiReset;
}

template <class TSync>
bool YModulationPluginBase_NoSignalGeneratorT<TSync>::UpdateRateAndSync()
{
    // Written as a negation so that a NaN sample rate is turned away as well.
    if (!(sampleRate > 0.0))
        return false;
    YPluginParameterDescriptor* rate = GetDescriptor(m_rateIndex);
    // A Rate of 1 means 10 Hz, which at 48000 samples per second gives about 0.000208 cycles per
    // sample.
    if (rate != nullptr)
        m_increment = std::pow(10.0, EffectiveValue(*rate)) / sampleRate;
    m_hostSync.UpdateFactor();
    if (rate == nullptr)
        return false;
    const bool wasEnabled = rate->HasFlag(YFlagEnabled);
    rate->SetFlag(YFlagEnabled, !m_hostSync.enabled);
    return wasEnabled != rate->HasFlag(YFlagEnabled);
}

template <class TSync>
void YModulationPluginBase_NoSignalGeneratorT<TSync>::Update()
{
    if (!(sampleRate > 0.0))
        return;
    YTryLocker lock(synchronizer);
    if (UpdateRateAndSync())
        MarkDescriptionsChanged();
}

template <class TSync>
void YModulationPluginBase_NoSignalGeneratorT<TSync>::ApplyEnabledHostSync(const YHostTransport& transport)
{
    YSyncTransport sync;
    // Zero passes; a rejected value leaves the field as YSyncTransport initialises it.
    if (std::isfinite(transport.tempo) && transport.tempo >= 0.0)
        sync.tempo = transport.tempo;
    if (std::isfinite(transport.position) && transport.position >= 0.0)
        sync.position = transport.position;
    // While notes reset the phase, the host sets only the rate: its phase goes to a copy that is dropped.
    double scratch = m_phase;
    m_hostSync.ComputeSync(sync, m_midiReset.GetActiveSettings().enabled ? scratch : m_phase, m_increment,
                           sampleRate);
}

template <class TSync>
void YModulationPluginBase_NoSignalGeneratorT<TSync>::Store(YStoreContext& context)
{
    YPlugin::Store(context);
    if (context.item == nullptr)
        return;
    // Only storing may create the sub-item; loading leaves the item it reads unchanged.
    YXmlItem* child = context.IsStoring() ? context.item->GetOrAddSubItem("MIDIReset")
                                          : context.item->FindSubItem("MIDIReset");
    // Loading without a "MIDIReset" sub-item still runs the processor's Store, on an item that
    // holds nothing.
    YXmlItem empty("MIDIReset");
    YStoreContext childContext{context.direction, child != nullptr ? child : &empty};
    m_midiReset.Store(childContext);
}

template <class TSync>
int32_t YModulationPluginBase_NoSignalGeneratorT<TSync>::Prepare(int32_t channels, double rate)
{
    // The derived class picks its per-channel records with channel & 7, so a ninth channel would
    // share the first one's.
    YAudioEffectPlugin::Prepare(channels > 8 ? 8 : channels, rate);
    m_increment = 0.0;
    m_phase = 0.0;
    return 0;
}

template <class TSync>
int32_t YModulationPluginBase_NoSignalGeneratorT<TSync>::Query102()
{
    return 1;
}

template <class TSync>
int32_t YModulationPluginBase_NoSignalGeneratorT<TSync>::GetTailSamples()
{
    return -1;
}

template <class TSync>
void YModulationPluginBase_NoSignalGeneratorT<TSync>::AdvancePhase(int32_t samples)
{
    YTryLocker lock(synchronizer);
    m_phase += double(samples) * m_increment;
    // Subtracting the floor wraps both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75. Exactly 1
    // becomes 0 here, while AdvancePhaseAfterBlock leaves it at 1.
    m_phase = std::isfinite(m_phase) ? m_phase - std::floor(m_phase) : 0.0;
}

template <class TSync>
void YModulationPluginBase_NoSignalGeneratorT<TSync>::ResetPhase()
{
    YTryLocker lock(synchronizer);
    m_phase = m_midiReset.GetActiveSettings().phase;
}

template <class TSync>
void YModulationPluginBase_NoSignalGeneratorT<TSync>::AttachEditor(void** editor_)
{
    YPlugin::AttachEditor(editor_);
    // Dropped ahead of the early returns, so handlers of an earlier editor do not outlast it when
    // the new one shows no panel.
    m_syncButtons.reset();
    YPluginParameterDescriptor* sync = GetDescriptor(m_syncIndex);
    YPluginParameterDescriptor* rate = GetDescriptor(m_rateIndex);
    if (sync == nullptr || rate == nullptr)
        return;
    void* panel = sync->control != nullptr ? sync->control : sync->secondControl;
    if (panel == nullptr)
        return;
    m_syncButtons = std::make_unique<YSyncPanelButtons>(
        static_cast<YControl*>(panel), rate->name, [this] { ShowMIDIResetSettings(); },
        [this] { SetRateFromCurrentSpeed(); });
}

template <class TSync>
void YModulationPluginBase_NoSignalGeneratorT<TSync>::DetachEditor()
{
    // Undoes AttachEditor in reverse: the handlers go before the base lets go of the editor.
    m_syncButtons.reset();
    YPlugin::DetachEditor();
}

template <class TSync>
void YModulationPluginBase_NoSignalGeneratorT<TSync>::SetRateFromCurrentSpeed()
{
    YPluginParameterDescriptor* rate = GetDescriptor(m_rateIndex);
    if (rate == nullptr)
        return;
    // log10 0 before Prepare is minus infinity, which the clamp takes to the lowest rate.
    rate->number.value = std::log10(m_increment * sampleRate);
    // Clamped before the host is notified, so it hears of a value within the range.
    rate->ClampValue();
    NotifyParameterChange(m_rateIndex);
}

template <class TSync>
int32_t YModulationPluginBase_NoSignalGeneratorT<TSync>::GetEditorMode() const
{
    const void* settings = info.contextInUse != nullptr ? info.contextInUse->editorSettings : nullptr;
    // The settings pointer is untyped and must point at an int32_t holding the mode.
    return settings != nullptr ? *static_cast<const int32_t*>(settings) : 2;
}

template <class TSync>
void YModulationPluginBase_NoSignalGeneratorT<TSync>::ShowMIDIResetSettings()
{
    YSyncPanelButtons::ShowMIDIResetWindow(m_midiResetWindow, m_midiReset, GetEditorMode(), GetEditorRoot());
}
