// YWaitCursor and YWaitCursorPause over the override cursor of YWindows.
#include "gui/widgets/YWaitCursor.h"

#include "gui/controls/YControl.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/controls/YWindowsCore.h"

// Keeps one override cursor in the windows core, and two scope guards set and clear it. The wait
// guard ends with -1 whatever was set before. The pause guard puts back what it found. Without a
// core, setting does nothing and reading gives -1.
void YSetOverrideCursor(int32_t cursor)
{
    if (YGetWindowsCore() == nullptr)
        return;
    YGetWindowsCore()->overrideCursor = cursor;
    if (YWindowSystem* system = YGetWindowSystem())
        if (YControl* control = system->GetControlUnderMouse())
            control->UpdateCursor();
}

int32_t YGetOverrideCursor()
{
    return YGetWindowsCore() != nullptr ? YGetWindowsCore()->overrideCursor : -1;
}

YWaitCursor::YWaitCursor()
{
    YSetOverrideCursor(int32_t(YStdCursor::Wait));
}

YWaitCursor::~YWaitCursor()
{
    YSetOverrideCursor(-1);
}

// The cursor is read in the initializer list, before the body clears it.
YWaitCursorPause::YWaitCursorPause()
    : m_saved(YGetOverrideCursor())
{
    YSetOverrideCursor(-1);
}

YWaitCursorPause::~YWaitCursorPause()
{
    YSetOverrideCursor(m_saved);
}
