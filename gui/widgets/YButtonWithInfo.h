// YButtonWithInfo: a push button showing an icon, a bold title and an explanation below it.
#pragma once

#include "gui/widgets/YButton.h"

// A YButton whose content is styled text: a cell with the standard icon (index into YStdIconNames, -1 for
// none) beside a cell with the bold title and the explanation paragraph. Main thread.
class YButtonWithInfo : public YButton
{
public:
    YButtonWithInfo(YControl* parent, const YString& id, const YString& title, const YString& info,
                    int32_t icon);
};
