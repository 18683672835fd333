// YWaitCursor and YWaitCursorPause over the override cursor of YWindows.
#include "gui/widgets/YWaitCursor.h"

#include "gui/controls/YControl.h"
#include "gui/windows/YWindowSystem.h"
#include "gui/windows/YWindows.h"

void YSetOverrideCursor(int32_t cursor)
{
    if (YWindowsInstance == nullptr)
        return;
    YWindowsInstance->overrideCursor = cursor;
    if (YWindowSystem* system = YGetWindowSystem())
        if (YControl* control = system->GetControlUnderMouse())
            control->UpdateCursor();
}

int32_t YGetOverrideCursor()
{
    return YWindowsInstance != nullptr ? YWindowsInstance->overrideCursor : -1;
}

YWaitCursor::YWaitCursor()
{
    YSetOverrideCursor(int32_t(YStdCursor::Wait));
}

YWaitCursor::~YWaitCursor()
{
    YSetOverrideCursor(-1);
}

YWaitCursorPause::YWaitCursorPause()
    : m_saved(YGetOverrideCursor())
{
    YSetOverrideCursor(-1);
}

YWaitCursorPause::~YWaitCursorPause()
{
    YSetOverrideCursor(m_saved);
}
