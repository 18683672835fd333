// YSetGradientCaption: the dark caption panel the installer's windows show in place of their own caption.
#pragma once

#include "text/YContent.h"

class YControl;

// Under the window's write lock: a "gradient" panel (dark grey to black) showing the content in the
// font "large3" across the top of the window, no caption of the window's own, and a border of 10 pixels
// on every side of what follows.
void YSetGradientCaption(YControl& window, const YContent& content);
