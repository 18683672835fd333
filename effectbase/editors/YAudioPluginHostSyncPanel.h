// YAudioPluginHostSyncPanel: the editor panel of a host tempo synchroniser.
#pragma once

#include <cstdint>

class YAudioPluginHostSync;
class YControl;

// Builds the panel of a synchroniser's settings; the synchroniser lives in the plug-in side and knows no
// controls, so its panel is made here. Main thread.
class YAudioPluginHostSyncPanel
{
public:
    // The panel "Synchronization" (caption and help of the synchroniser's panel description) as a child
    // of `editor`: an "Enable" check box bound to the synchroniser's switch, then the controls of Length
    // ("synclength"), Type ("synctype") and, when the synchroniser has it, Phase ("syncphase") in a grid,
    // made for value-control kind `kind` (0 sliders, 1 knobs, 2 buttons) and bound to the descriptions'
    // values. Every change of them reaches the synchroniser's OnParameterChanged, which updates its
    // factor and fires its change event. The caller places the panel in a layout of `editor`.
    static YControl* CreatePanel(YControl* editor, YAudioPluginHostSync& sync, int32_t kind);
};
