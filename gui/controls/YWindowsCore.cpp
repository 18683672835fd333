// YWindowsCore: the native window list, the invalidator list and the controls that leave them.
#include "gui/controls/YWindowsCore.h"

#include "core/sync/YLocker.h"

#include <algorithm>

// Keeps two lists of pointers it never deletes: invalidators, changed under a lock, and windows,
// changed without one. ForgetControl clears the remaining references to a control through
// RemoveWindow and the two public pointers.
YWindowsCore::~YWindowsCore() = default;

void YWindowsCore::AddInvalidator(YControlInvalidator* invalidator)
{
    YLocker locker(m_invalidatorLock);
    m_invalidators.push_back(invalidator);
}

void YWindowsCore::RemoveInvalidator(YControlInvalidator* invalidator)
{
    YLocker locker(m_invalidatorLock);
    auto found = std::find(m_invalidators.begin(), m_invalidators.end(), invalidator);
    if (found != m_invalidators.end())
        m_invalidators.erase(found);
}

void YWindowsCore::AddWindow(YControl* window)
{
    // A window added twice keeps one entry, at its first place in the list.
    if (!HasWindow(window))
        m_windows.push_back(window);
}

void YWindowsCore::RemoveWindow(YControl* window)
{
    // A window that is not listed leaves the list as it was.
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
}

bool YWindowsCore::HasWindow(const YControl* window) const
{
    return std::find(m_windows.begin(), m_windows.end(), window) != m_windows.end();
}

void YWindowsCore::ForgetControl(YControl* control)
{
    if (dragSource == control)
        dragSource = nullptr;
    if (flushingWindow == control)
        flushingWindow = nullptr;
    RemoveWindow(control);
}
