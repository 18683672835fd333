// YStaticAxis: a control that only paints an axis renderer's marks.
#pragma once

#include "gui/controls/YControl.h"
#include "gui/graphs/YAxisRenderer.h"

// Paints the marks of its renderer (not owned; none paints nothing) into its content rectangle:
// horizontally when the rectangle is wider than tall, else vertically. A static control (no tab stop,
// passive to the mouse, focus and hover), at least 12 x 12 style pixels inside, in the small font.
// Main thread.
class YStaticAxis : public YControl
{
public:
    YStaticAxis(YControl* parent, const YString& id, YAxisRenderer* renderer);

    void Paint(YDrawer& drawer) override;

    YAxisRenderer* Renderer = nullptr;
    // Labels at least 10 pixels apart, ticks 2 pixels long on the near side.
    YAxisParameters AxisSettings{10, true, false, 2};
};
