// YPluginAutomationHold: raising and lowering the plug-in's automation hold.
#include "formats/YPluginAutomationHold.h"

#include "effectbase/YEffectPluginFacade.h"

YPluginAutomationHold::YPluginAutomationHold(YEffectPluginFacade& plugin)
    : m_plugin(plugin)
{
    m_plugin.RaiseAutomationHold();
}

YPluginAutomationHold::~YPluginAutomationHold()
{
    m_plugin.LowerAutomationHold();
}
