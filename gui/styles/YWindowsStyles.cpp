// YWindowsStyles: creating, loading and storing the style and fitting windows to the screen.
#include "gui/styles/YWindowsStyles.h"

#include "core/YStartup.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YStyle.h"

int32_t YEditorMode = int32_t(YEditorModeKind::Buttons);
bool YStyleWizardAllowed = false;
bool YPerProductStyleSettings = true;

YWindowsStyles::YWindowsStyles() = default;

YWindowsStyles::~YWindowsStyles() = default;

YModule* YWindowsStyles::GetModule() const
{
    return m_module != nullptr ? m_module : YGetModuleInstance();
}

YRectT<int> YWindowsStyles::GetScreenArea()
{
    return YGetControlSeams().GetScreenArea(nullptr);
}
