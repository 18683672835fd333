// YGPUSettingsPage: building the GPU page, running it and storing the chosen mode.
#include "gui/windows/YGPUSettingsPage.h"

#include "core/YException.h"
#include "gui/dialogs/YDialogCloseButton.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/windows/YWindows.h"
#include "text/locale/YTranslationDictionary.h"

namespace
{
struct Option
{
    const char* title;
    const char* info;
    int32_t mode;
};

// In their order on the page, top to bottom.
const Option kOptions[] = {
    {"Full GPU acceleration",
     "Provides maximum speed, lets GPU perform as many drawing operations as possible.", 1},
    {"Basic GPU acceleration",
     "GPU is used for drawing, but doesn't use modern technologies for maximum performance.<p>Use if you "
     "experience occasional problems with drawing, usual case for older ATI graphics cards.",
     2},
    {"Disabled", "Disables GPU acceleration, drawing is performed by CPU.", 0},
};
} // namespace

YGPUSettingsPage::YGPUSettingsPage(YControl* parent)
    : YWindow(parent, YString("GPU"), YString("GPU settings"), 1)
{
    Flags.Clear(SaveSubcontrolState);
    YDialogCloseButton close;
    YDialogCloseButton::Create(close, this);
    for (const Option& option : kOptions)
    {
        m_checked[option.mode] = YGPUMode == option.mode ? 1 : 0;
        auto* box = new YCheckBoxWithInfo(this, YString(), YString(option.title), YString(option.info),
                                          YValueRef<char>(&m_checked[option.mode]));
        box->LayoutBorder = {5, 5};
        (new YLayoutTop(this))->AddControl(box);
        m_boxes[option.mode] = box;
    }
    // The group's member index is the mode.
    for (YCheckBoxWithInfo* box : m_boxes)
        m_group.Add(box);
}

YGPUSettingsPage::~YGPUSettingsPage()
{
    // The boxes refer to the group and the flags of this page.
    DeleteChildren(0);
}

int32_t YGPUSettingsPage::GetSelectedMode() const
{
    for (int32_t mode = 0; mode < 3; ++mode)
        if (m_group.GetSelected() == m_boxes[mode])
            return mode;
    return -1;
}

YString YGPUSettingsPage::NoticeOf(int32_t mode)
{
    if (mode == 0)
        return YTranslate(YString("GPU acceleration has been disabled. Please restart your host. Note that "
                                  "non-accelerated graphics will require much more CPU power and will "
                                  "probably look slightly different."));
    if (mode == 2)
        return YTranslate(YString("Basic GPU acceleration has been enabled. Please restart your host."));
    return YTranslate(YString("GPU acceleration has been enabled. Please restart your host."));
}

bool YGPUSettingsPage::Show(YControl* parent, YWindows& windows)
{
    try
    {
        YGPUSettingsPage page(parent);
        page.ShowModal(parent);
        // No box is checked only when the stored mode was none of the three: nothing to store then.
        const int32_t mode = page.GetSelectedMode();
        if (mode == YGPUMode || mode < 0)
            return false;
        YGPUMode = mode;
        windows.WriteGPUSettings();
        YShowMessage(YContent(NoticeOf(mode), 24), parent);
        return true;
    }
    catch (const YException& e)
    {
        YShowErrorMessage(YContent(e.message, 24), parent);
        return false;
    }
}
