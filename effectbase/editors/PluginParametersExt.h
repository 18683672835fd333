// PluginParametersExt: the plug-in base's main parameter panel, which tells the host of the user's changes.
#pragma once

#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/editors/YPluginParameters.h"

#include <cstdint>

class ParameterBaseLookup;
class YAudioEffectPlugin;

// The generic parameter panel as the plug-in base makes it ("MainPluginParameters", unframed, without a
// scroll container): besides the panel's own handling, every change the user makes in it (or in its
// advanced window) reaches the host as the values of the host parameter that publishes the description
// (SendAllAutomation of the parameter found in the main table, else in the second table). While it
// lives, the plug-in's ParametersExt names it, so that host changes refresh its rows (RefreshRow). The
// tables and the plug-in are the owner's and outlive the panel. Main thread.
class YAudioEffectPluginToAudioPluginAdapter::PluginParametersExt : public YPluginParameters
{
public:
    PluginParametersExt(YControl* parent, YAudioEffectPluginToAudioPluginAdapter& owner,
                        ParameterBaseLookup& mainTable, ParameterBaseLookup& secondTable);
    // The plug-in's ParametersExt no longer names the panel.
    ~PluginParametersExt() override;

    // The base behaviour, then the host parameter of `index` (the main table first, then the second)
    // sends the current value of every host parameter it covers; nothing for an index in neither table.
    void OnParameterChanged(int32_t index) override;

    // The row refresher the host parameters call (ParameterBase::SetRowRefresher): `panel` is the plug-in's
    // ParametersExt; the row of description `index` shows the value again. Main thread.
    static void RefreshRow(void* panel, int32_t index);

    // The effect's parameter description object, set by the owner after the rows are built; unused here.
    YAudioEffectPlugin* effect = nullptr;

private:
    YAudioEffectPluginToAudioPluginAdapter& m_owner;
    ParameterBaseLookup& m_mainTable;
    ParameterBaseLookup& m_secondTable;
};
