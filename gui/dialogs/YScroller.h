// YScroller: a control that shows a larger panel of controls and scrolls it with two scroll bars.
#pragma once

#include "gui/controls/YControl.h"

class YContainer;
class YScrollBar;

// Holds a container (id "container") that owners fill with their controls, a horizontal bar
// ("hscrollbar") and a vertical bar ("vscrollbar"), all children of the scroller. Bar flags: bit 0 shows
// the horizontal bar, bit 1 the vertical bar; along a hidden bar the scroller takes its content's size.
// The wheel always scrolls vertically, 16 pixels a notch, even while the vertical bar is hidden. The
// bars keep their positions across layout passes. Main thread.
class YScroller : public YControl
{
public:
    static constexpr int32_t kWheelStep = 16;

    YScroller(YControl* parent, const YString& id, int32_t barFlags, int32_t controlType);

    YScrollBar* GetHorizontalBar() const { return m_horizontal; }
    YScrollBar* GetVerticalBar() const { return m_vertical; }
    YContainer* GetContainer() const { return m_container; }

    // Also "hscrollbar" and "vscrollbar": a number whose low 8 bits, when not 0, show the bar, else hide it.
    void LoadXml(YXmlItem& item) override;
    // Along a hidden bar the container's minimal extent; along a shown one the core's.
    YVector2DT<int> GetContentSize() override;
    // The core's pass, then the bars' ranges and the container's offset and size.
    void Initialize() override;
    // Measures the container again and lays the scroller out.
    void Actualise() override;
    // Wheel messages go to the vertical bar; everything else to the core.
    int32_t ProcessMessage(YControlMessage* message) override;
    int32_t GetStretchFlags() override { return 3; }

private:
    // Both bars' change: the container moves at once.
    void OnBarChanged(YOnNotifyParams* params);
    // The container's minimal size, measured without laying out or repainting the window.
    void MeasureContainer();

    YScrollBar* m_vertical = nullptr;
    YScrollBar* m_horizontal = nullptr;
    YContainer* m_container = nullptr;
};
