// YColorEditorField: the hue/saturation/value picker of the colour editor: a 256 x 256 area and a bar.
#pragma once

#include "graphics/YBitmap.h"
#include "gui/controls/YControl.h"

#include <cstdint>

// A 256 x 256 area over two of hue, saturation and value and, 16 pixels to its right, a 24 x 256 bar
// over the third (the mode: 0 hue, 1 saturation, 2 value). Dragging with the left button in the area
// sets the area's two components, in the bar (from x 264 on) the bar's one; every such change is
// posted as OnChange. Type "nobackground", no tab stop. Main thread, under the window's lock.
class YColorEditorField : public YControl
{
public:
    // Hue 0, saturation 128, value 128, mode 2; both pictures rendered.
    YColorEditorField(YControl* parent, const YString& id);

    // FromHSV(Hue, Saturation, Value), opaque (read lock).
    YColor GetColor();
    // Takes value always, saturation only when the value is not 0 and hue only when saturation is not 0
    // too, so black and greys keep what they cannot express; renders and repaints (write lock).
    void SetColor(YColor colour);
    // Redraw the bar and the area from the components and the mode (read lock).
    void RenderBar();
    void RenderArea();

    // 312 x 256: the area, the gap, the bar and its right-hand marker.
    YVector2DT<int> GetContentSize() override { return {312, 256}; }
    void Paint(YDrawer& drawer) override;
    int32_t ProcessMessage(YControlMessage* message) override;

    // Left edge of the bar and of the part that the bar's drag takes.
    static constexpr int32_t kBarLeft = 272;
    static constexpr int32_t kBarDragFrom = 264;

    uint8_t Hue = 0;
    uint8_t Saturation = 128;
    uint8_t Value = 128;
    int32_t Mode = 2;
    YBitmap AreaBitmap;
    YBitmap BarBitmap;
};
