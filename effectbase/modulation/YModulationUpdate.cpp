// YAudioEffectPluginToAudioPluginAdapter: the modulators and multiparameters of each sub-block.
#include "core/sync/YLocker.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/detail/YMainThreadQueue.h"
#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"

#include <algorithm>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

void Adapter::ProcessModulators(float** inputs, int32_t count, bool allOff)
{
    if (LFOsEnabled && !allOff)
    {
        const int32_t channels = std::clamp(processorInputChannels, 0, YLFO::MaxAnalysedChannels);
        // The side-chain is looked up for the first running modulator: most blocks run none.
        float** sideChain = nullptr;
        bool sideChainKnown = false;
        bool snapshot = false;
        // The lists change only while no block runs, so the walks take them as they stand at their start.
        for (YLFO* lfo : LFOs)
        {
            YLFO& modulator = *lfo;
            if (!modulator.IsEnabled() || modulator.Recording)
                continue;
            if (!sideChainKnown)
            {
                sideChain = inputs != nullptr && GetInputBusCount() >= 2 && hostInputChannels > channelsPerBus
                                ? inputs + ChannelsPerBusSlots
                                : nullptr;
                sideChainKnown = true;
            }
            // A modulator switched on here (a host's automation) runs once the main thread prepared it.
            if (!(modulator.SampleRate > 0.0))
            {
                mainThreadWork->modulatorPreparation.store(true);
                mainThreadWork->Raise();
                continue;
            }
            modulator.ProcessBlock(HostTransport, inputs, sideChain, count, channels);
            // A running modulator writes its own values and its targets'.
            MarkValuesChanged();
            snapshot = snapshot || modulator.FollowerSnapshotPending.load(std::memory_order_relaxed);
        }
        if (snapshot)
        {
            mainThreadWork->followerSnapshot.store(true);
            mainThreadWork->Raise();
        }
    }
    // Most blocks move no multiparameter: the cheap inline check spares the call.
    if (!(allOff && MultiParametersStill))
        for (YMultiParameter* m : MultiParameters)
            if (m->MovesInBlock())
            {
                m->ProcessBlock(count);
                MarkValuesChanged();
            }
    if (Arp != nullptr && Arp->Process(count) > 0)
    {
        MarkValuesChanged();
        mainThreadWork->arpStep.store(true);
        mainThreadWork->Raise();
    }
}

bool Adapter::IsMultiParameterSwitchStarted(YMultiParameter& m)
{
    if (!m.IsSwitching())
        return false;
    bool on = false;
    if (m.Mode == YMultiParameterMode::Switch)
        on = m.SwitchStarted ? m.SwitchDirection > 0.0 : m.SwitchPosition >= 0.5;
    // A value moved by the host or a controller presses the switch so that the two agree again.
    if (on != (m.GetValue() >= 0.5))
        m.PressSwitch();
    return m.SwitchStarted;
}

void Adapter::OnMultiParameterValueChange(YOnNotifyParams* params)
{
    for (int32_t i = 0; i < MultiParameters.GetCount(); ++i)
    {
        YMultiParameter& m = *MultiParameters[i];
        if (params == nullptr || m.HostParameter != params->sender)
            continue;
        // The host already knows the value.
        YLocker processing(processingLock);
        m.ApplyValue(false);
    }
}
