// YWindowMenu: the pop-up window that callers fill with columns of buttons and run at the mouse.
#pragma once

#include "gui/controls/YControl.h"

// A parentless pop-up window of the style's "menu" type without caption. The caller adds side layouts
// and buttons with modal values to it, runs it with YControl::ShowModalAtMouse and destroys it (a stack
// object). Main thread.
class YWindowMenu : public YWindow
{
public:
    explicit YWindowMenu(const YString& id);
};
