// PluginParametersExt: the main parameter panel's report of the user's changes to the host.
#include "effectbase/editors/PluginParametersExt.h"

#include "plugin/parameters/ParameterMainBase.h"

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

Adapter::PluginParametersExt::PluginParametersExt(YControl* parent, Adapter& owner,
                                                  ParameterBaseLookup& mainTable,
                                                  ParameterBaseLookup& secondTable)
    : YPluginParameters(parent, "MainPluginParameters", false, false)
    , m_owner(owner)
    , m_mainTable(mainTable)
    , m_secondTable(secondTable)
{
    // The refresher is a static function that gets its panel as an argument, so each new panel
    // registers the same function again and no panel pointer is kept with it.
    ParameterBase::SetRowRefresher(&PluginParametersExt::RefreshRow);
}

Adapter::PluginParametersExt::~PluginParametersExt()
{
    // Cleared only while it still names this panel: if another panel has taken the place,
    // destroying this one must leave that pointer alone.
    if (m_owner.ParametersExt == static_cast<void*>(this))
        m_owner.ParametersExt = nullptr;
}

void Adapter::PluginParametersExt::OnParameterChanged(int32_t index)
{
    YPluginParameters::OnParameterChanged(index);
    ParameterBase* parameter = m_mainTable.Find(index);
    // The second table is asked only when the main one has no entry, so an index found in both
    // goes to the main table's parameter.
    if (parameter == nullptr)
        parameter = m_secondTable.Find(index);
    if (parameter != nullptr)
        parameter->SendAllAutomation();
}

void Adapter::PluginParametersExt::RefreshRow(void* panel, int32_t index)
{
    // Null while no panel is named. The cast back from void* holds only if the pointer was stored
    // from a PluginParametersExt*.
    if (panel != nullptr)
        static_cast<PluginParametersExt*>(panel)->ActualiseParameter(index);
}
