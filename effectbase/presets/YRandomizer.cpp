// YAudioEffectPluginToAudioPluginAdapter: random settings of the whole plug-in, of its multiparameters and
// of its modulators.
#include "core/YException.h"
#include "core/YRandom.h"
#include "core/sync/YLocker.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "gui/controls/YControlMessage.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "plugin/YPlugin.h"
#include "presets/YPresetManagerView.h"

#include <algorithm>
#include <cmath>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Holds the plug-in's single automation changes back for a run of random settings; at the end (also
// when the run failed) the hold is lowered, never below 0, and the host hears every parameter.
class RandomSettingsRun
{
public:
    explicit RandomSettingsRun(Adapter& plugin)
        : m_plugin(plugin)
    {
        // A counter and not a flag, because runs nest: GenerateRandomSettingsSmart can call
        // GenerateRandomSettings, which takes it from 1 to 2 and back to 1.
        ++m_plugin.automationHoldCounter;
    }
    ~RandomSettingsRun()
    {
        int32_t value = m_plugin.automationHoldCounter.load();
        // A failed exchange reloads the value, so the test for above 0 is repeated on the fresh
        // count. A plain decrement could go below 0 if the counter was cleared in between.
        while (value > 0 && !m_plugin.automationHoldCounter.compare_exchange_weak(value, value - 1))
        {
        }
        // After a successful exchange the variable still holds the old count, which is above 0.
        // The store is therefore reached only when no hold was left to lower.
        if (value <= 0)
            m_plugin.automationHoldCounter.store(0);
        m_plugin.SendAllAutomation();
    }
    // A copy would lower the hold a second time for a single raise.
    RandomSettingsRun(const RandomSettingsRun&) = delete;
    RandomSettingsRun& operator=(const RandomSettingsRun&) = delete;

private:
    Adapter& m_plugin;
};

// An effect (input channels named for the host) rather than an instrument; the output gain measurement
// makes the same distinction.
bool HasInputs(const Adapter& plugin)
{
    return !plugin.inputChannelNames.IsEmpty();
}

// The initialisation, editor and processing locks, taken in this order and given back in reverse.
class ThreeLocks
{
public:
    explicit ThreeLocks(Adapter& plugin)
        : m_initialization(plugin.initializationLock)
        , m_editor(plugin.editorLock)
        , m_processing(plugin.processingLock)
    {
    }

private:
    // Members are constructed in the order of declaration, whatever the initialiser list says, and
    // destroyed in reverse. Moving these lines would change the locking order.
    YLocker m_initialization;
    YLocker m_editor;
    YLocker m_processing;
};
} // namespace

void Adapter::GenerateRandomLFOSettings()
{
    YGuard("GenerateRandomLFOSettings",
           [&]
           {
               // On one side of the coin some modulators get random settings, on the other all are
               // switched off.
               if (YRandomCoin())
                   RandomizeModulators();
               else
                   DisableModulators();
           });
}

void Adapter::AfterRandomSettings()
{
    if (HasInputs(*this))
        ReinitializeProcessing();
    else
        ComputeOptimalOutputGain();
}

void Adapter::GenerateRandomSettings(double amount)
{
    // Declared outside the guarded part, so the host is told after the locks taken inside have
    // been released.
    RandomSettingsRun run(*this);
    YGuard("YAudioEffectPluginToAudioPluginAdapter::GenerateRandomSettings",
           [&]
           {
               // GenerateRandomSettingsSmart calls this method with the same three locks held, so
               // they must allow a second entry by the same thread.
               ThreeLocks locks(*this);
               for (int32_t i = 0; i < GetAutomationAdapterCount(); ++i)
                   GetAutomationAdapter(i)->Randomize(amount);
               // The tolerance is far below the spacing of doubles near 1, so only exactly 1.0
               // passes. A gentle run with 0.1 leaves modulators, multiparameters and the
               // arpeggiator alone.
               if (std::fabs(amount - 1.0) < 1e-20)
                   GenerateSubSystemRandomSettings();
               AfterRandomSettings();
           });
}

void Adapter::GenerateRandomSettingsSmart(bool allowFullRandom)
{
    RandomSettingsRun run(*this);
    YGuard("YAudioEffectPluginToAudioPluginAdapter::GenerateRandomSettingsSmart",
           [&]
           {
               ThreeLocks locks(*this);
               // Without an owner there are no presets to draw from, and n is 0.
               const int32_t n = PresetManager.Owner != nullptr ? PresetManager.RandomizeFromPresets() : 0;
               // With no presets the full random run is certain, if allowed. Otherwise its chance
               // is one in n, so 10 presets give one in ten. Testing for 0 first keeps
               // YRandomBelow from being called with 0.
               if (allowFullRandom && (n == 0 || YRandomBelow(n) == 0))
                   GenerateRandomSettings(1.0);
               if (Effect != nullptr)
               {
                   // The effect's own presets come after the full random run, so they have the
                   // last word on the parameters they set.
                   Effect->RandomizeFromPresets();
                   Effect->RandomizeSubObjects();
               }
               GenerateSubSystemRandomSettings();
               AfterRandomSettings();
           });
}

void Adapter::GenerateRandomSettingsForMultiParameters(double amount)
{
    RandomSettingsRun run(*this);
    YGuard("YAudioEffectPluginToAudioPluginAdapter::GenerateRandomSettingsForMultiParameters",
           [&]
           {
               // Leaving here skips the locks, but the run's destructor still reports to the host.
               if (MultiParameters.GetCount() == 0)
                   return;
               ThreeLocks locks(*this);
               for (int32_t i = 0; i < MultiParameters.GetCount(); ++i)
               {
                   YMultiParameter& multiParameter = *MultiParameters[i];
                   // Multiparameters without a name are left as they are.
                   if (multiParameter.Name.IsEmpty())
                       continue;
                   YPlugin::RandomizeParameter(multiParameter.Value, true, amount);
                   multiParameter.ApplyValue(true);
               }
               InitProcessing();
               interpolationReset = true;
           });
}

void Adapter::GenerateRandomSettingsByModifiers(uint32_t modifiers)
{
    const bool command = (modifiers & YModifierCtrl) != 0;
    const bool option = (modifiers & YModifierAlt) != 0;
    // Outside the multiparameter case, Ctrl alone gives a gentle run at 0.1 and Alt alone a full
    // one at 1.0. Neither key gives the smart run with full random allowed, both keys the smart
    // run without it; the amount is then unused.
    const double amount = command ? 0.1 : 1.0;
    // In this case only the multiparameters change, and only Ctrl matters.
    if (EasyScreenAvailable && ActivePresetsFromList && !ActivePresetList.empty() && !EditMode)
        GenerateRandomSettingsForMultiParameters(amount);
    else if (command != option)
        GenerateRandomSettings(amount);
    else
        GenerateRandomSettingsSmart(!command);
}

void Adapter::GenerateSubSystemRandomSettings()
{
    YGuard("GenerateSubSystemRandomSettings",
           [&]
           {
               // Only plug-ins with named inputs get new modulator settings; the others keep
               // theirs.
               if (HasInputs(*this))
                   GenerateRandomLFOSettings();
               // Multiparameters are reset here, not randomized.
               for (int32_t i = 0; i < MultiParameters.GetCount(); ++i)
                   MultiParameters[i]->Reset();
               if (Arp != nullptr && Arp->IsEnabled())
                   Arp->GenerateRandomSettings();
           });
}

void Adapter::RandomizeModulators()
{
    if (LFOs.GetCount() == 0)
        return;
    {
        YLocker processing(processingLock);
        // At most three modulators are switched on, and always fewer than there are: of 8, k is 0
        // to 3; of 2, it is 0 or 1.
        const int32_t k = YRandomBelow(std::min<int32_t>(LFOs.GetCount(), 4));
        // This must come before the switches change, because it restores the targets only of
        // modulators that are enabled at that moment. It takes the processing lock again on the
        // same thread.
        RestoreModulatedParameters();
        for (int32_t i = 0; i < k; ++i)
        {
            // The switch the editor shows and "Enabled" both go on.
            LFOs[i]->EnabledCopy = 1;
            LFOs[i]->Enabled.boolean.value = true;
            LFOs[i]->Randomize();
        }
        for (int32_t i = k; i < LFOs.GetCount(); ++i)
            LFOs[i]->Disable();
        interpolationReset = true;
    }
    // The layout is recomputed after the lock taken above is given back, and only when there is an
    // editor control.
    if (editorControl != nullptr)
        YPresetManagerView::Get().RecomputeLayout(editorControl);
}

void Adapter::DisableModulators()
{
    YLocker processing(processingLock);
    for (int32_t i = 0; i < LFOs.GetCount(); ++i)
        LFOs[i]->Disable();
}

void Adapter::RestoreModulatedParameters()
{
    YLocker processing(processingLock);
    for (int32_t i = 0; i < LFOs.GetCount(); ++i)
        if (LFOs[i]->IsEnabled())
            LFOs[i]->RestoreTargetValues();
}
