// YWindowMenu: the pop-up window of columns of buttons.
#include "gui/widgets/YWindowMenu.h"

YWindowMenu::YWindowMenu(const YString& id)
    : YWindow(nullptr, id, YString(), 1)
{
    SetCaptionButtons(1);
    SetControlType(int32_t(YControlType::Menu));
    SetCaptionType(0);
    SetStandardSize();
}
