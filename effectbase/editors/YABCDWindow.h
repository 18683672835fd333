// YABCDWindow: the "ABCD morphing" window around the morphing pad, with OK and Cancel.
#pragma once

#include "effectbase/state/YVornaxisABCDEditor.h"
#include "gui/controls/YControl.h"
#include "gui/widgets/YDialogHelpers.h"

#include <cstdint>

// A modal window "ABCDEditor" whose client control is the pad: the diagonals and axes, the corner boxes
// "A" to "D" and the marker, dragged with the left button; each move applies the blend at once through
// the pad's logic (not owned; it outlives the window). OK ends with 1, Cancel and closing with 2.
// Main thread.
class YABCDWindow : public YWindow
{
public:
    // The pad control: paints the logic's pad and feeds it the mouse in its own coordinates.
    class Pad : public YControl
    {
    public:
        Pad(YControl* parent, YVornaxisAudioEffectPlugin::ABCDEditor& editor);
        void Paint(YDrawer& drawer) override;
        int32_t ProcessMessage(YControlMessage* message) override;
        int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;

    private:
        // The logic's client rectangle follows the pad's size.
        void SyncRect();

        YVornaxisAudioEffectPlugin::ABCDEditor& m_editor;
    };

    YABCDWindow(YControl* owner, YVornaxisAudioEffectPlugin::ABCDEditor& editor);
    ~YABCDWindow() override;

    Pad* PadControl = nullptr;
    YDialogButtons Buttons;
};
