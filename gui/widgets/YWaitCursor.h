// YWaitCursor and YWaitCursorPause: the wait cursor around a long operation, and its pause around a
// modal dialog inside one.
#pragma once

#include <cstdint>

// Shows the wait cursor over every window while it lives (the override cursor of YWindows), then none.
// Main thread.
class YWaitCursor
{
public:
    YWaitCursor();
    ~YWaitCursor();
    YWaitCursor(const YWaitCursor&) = delete;
    YWaitCursor& operator=(const YWaitCursor&) = delete;
};

// Removes the override cursor while it lives and puts the one it found back afterwards.
class YWaitCursorPause
{
public:
    YWaitCursorPause();
    ~YWaitCursorPause();
    YWaitCursorPause(const YWaitCursorPause&) = delete;
    YWaitCursorPause& operator=(const YWaitCursorPause&) = delete;

private:
    int32_t m_saved = -1;
};

// Sets the override cursor (-1: none) and updates the cursor of the control under the mouse at once.
void YSetOverrideCursor(int32_t cursor);
// The override cursor, -1 without one (or without YWindows).
int32_t YGetOverrideCursor();
