// Test support: the list test style with a real DejaVu face, dark text and light panels, for screenshots
// a person can read.
#pragma once

#include "graphics/fonts/YFont.h"
#include "graphics/fonts/YFontDescriptor.h"
#include "graphics/fonts/YFontLibrary.h"
#include "tests/graphics/fonts/YTestFont.h"
#include "tests/gui/lists/YListTestStyle.h"

// Text black on light grey panels framed in mid grey (texts unframed on their parent); windows a shade
// darker; 4-pixel layout gaps.
class YScreenshotStyle : public YListTestStyle
{
public:
    YScreenshotStyle()
    {
        YStartFontLibrary();
        YFontDescriptor descriptor;
        descriptor.file = YString::FromUTF8(YDejaVuPath("DejaVuSans.ttf").c_str());
        m_face.LoadFromFile(descriptor);
        m_face.SetSize(-13, 0);
        font = &m_face;
        layoutSpace = 4;
        gridSpace = 4;
        itemHeight = 16;
        contentMetrics[0] = 2;
        contentMetrics[1] = 2;
    }
    ~YScreenshotStyle() override
    {
        m_face.Close();
        YStopFontLibrary();
    }

    YColor GetColor(int32_t id, YControl*, uint8_t) override
    {
        return id == 0   ? YColor(0, 0, 0, 255)
               : id == 1 ? YColor(90, 90, 90, 255)
                         : YColor(255, 255, 255, 255);
    }
    bool PaintBackground(YControl* c, YDrawer& drawer) override
    {
        if (c->ControlType <= int32_t(YControlType::NoBackground))
            return true;
        const bool window = c->ControlType == int32_t(YControlType::Window);
        if (c->ControlType == int32_t(YControlType::Static))
            return true;
        const YVector2DT<int> s = c->GetEffectiveSize();
        drawer.FillRectangle({0, 0, s.x - 1, s.y - 1}, window ? YColor(214, 214, 210) : YColor(236, 236, 232),
                             YColorOp::Copy);
        if (!window)
            drawer.Rectangle({0, 0, s.x - 1, s.y - 1}, YColor(160, 160, 160), YColorOp::Copy);
        return true;
    }

private:
    YFont m_face;
};
