// YPluginAutomationHold: holds the plug-in's own automation while an adapter announces everything.
#pragma once

class YEffectPluginFacade;

// Holds the plug-in's own automation (its hold counter) for the scope: it sends nothing meanwhile.
class YPluginAutomationHold
{
public:
    explicit YPluginAutomationHold(YEffectPluginFacade& plugin);
    ~YPluginAutomationHold();
    YPluginAutomationHold(const YPluginAutomationHold&) = delete;
    YPluginAutomationHold& operator=(const YPluginAutomationHold&) = delete;

private:
    YEffectPluginFacade& m_plugin;
};
