// YGPUSettingsPage: the small modal window on which the user chooses how editors draw (the GPU mode).
#pragma once

#include "gui/controls/YControl.h"
#include "gui/widgets/YCheckBox.h"

#include <cstdint>

class YWindows;

// The window "GPU" (caption "GPU settings") owned by `parent`: one check box with its explanation per
// drawing mode ("Full GPU acceleration", "Basic GPU acceleration", "Disabled", top to bottom), the three
// in one radio group whose member index is the mode, and a "Close" button. Main thread.
class YGPUSettingsPage : public YWindow
{
public:
    // The boxes start checked for the process's YGPUMode.
    explicit YGPUSettingsPage(YControl* parent);
    ~YGPUSettingsPage() override;

    // The mode of the checked box (0 disabled, 1 full, 2 basic), -1 when none is checked.
    int32_t GetSelectedMode() const;
    // The box of a mode (0..2).
    YCheckBoxWithInfo* GetBox(int32_t mode) const { return m_boxes[mode]; }

    // Shows the page modally over `parent`. When the checked mode differs from YGPUMode: YGPUMode takes
    // it, `windows` writes "GPU.xml" and a notice asks for a restart of the host; true. Otherwise false.
    // A YException (a file that cannot be written) shows an error box and answers false; YGPUMode then
    // keeps the new mode.
    static bool Show(YControl* parent, YWindows& windows);
    // The notice after a change to `mode` (translated).
    static YString NoticeOf(int32_t mode);

private:
    YCheckBoxWithInfo* m_boxes[3] = {};
    char m_checked[3] = {};
    YRadioGroup m_group;
};
