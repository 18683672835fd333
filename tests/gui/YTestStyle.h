// Test support: a plain style with fixed metrics that paints each control type in its own colour and
// records the fonts it was asked for.
#pragma once

#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YStyle.h"

#include <vector>

class YTestStyle : public YStyle
{
public:
    int32_t layoutSpace = 0;
    int32_t gridSpace = 0;
    int32_t frame = 0;
    // What GetFont answers (not owned) and the content metrics 0 to 3 ("xspaceinycontent" ...).
    YFont* font = nullptr;
    int32_t contentMetrics[4] = {0, 0, 0, 0};
    std::vector<int32_t> fontsAsked;
    int prepared = 0;
    int released = 0;
    // The tracker's track: x trackStart is 0, x trackEnd is 1; and its value text part (empty: none).
    int32_t trackStart = 0;
    int32_t trackEnd = 100;
    YRectT<int> trackerText{0, 0, -1, -1};
    // What every control type's standard size and standard layout border are.
    YVector2DT<int> standardSize{0, 0};
    YVector2DT<int> standardLayoutBorder{0, 0};

    void InitializeControl(YControl*) override { ++prepared; }
    void DeinitializeControl(YControl*) override { ++released; }
    void ComputeControlRects(YControl* c, YRectT<int>& inner, YRectT<int>& client) override
    {
        const YVector2DT<int> s = c->GetEffectiveSize();
        inner = client = {frame, frame, s.x - 1 - frame, s.y - 1 - frame};
    }
    YRectT<int> AdjustContentRect(YControl*, const YRectT<int>& inner) override { return inner; }
    YVector2DT<int> GetMinimalContentSize(YControl*) override { return {0, 0}; }
    YVector2DT<int> GetStandardSize(YControl*) override { return standardSize; }
    YVector2DT<int> GetStandardLayoutBorder(YControl*) override { return standardLayoutBorder; }
    YVector2DT<int> GetCollapsedSize(YControl*) override { return {0, 12}; }
    void ResetControlHeight(YControl* c) override { c->Size.y = c->MinimalSize.y = 0; }
    YVector2DT<int> GetControlSizeForContent(YControl*, YVector2DT<int> inner) override
    {
        return {inner.x + 2 * frame, inner.y + 2 * frame};
    }
    int32_t AddBorder(YControl*, int, int32_t inner) override { return inner + 2 * frame; }
    int32_t RemoveBorder(YControl*, int, int32_t outer) override { return outer - 2 * frame; }
    YFont* GetFont(int32_t font, YControl*, uint8_t) override
    {
        fontsAsked.push_back(font);
        return this->font;
    }
    YColor GetColor(int32_t, YControl*, uint8_t) override { return YColor(255, 255, 255, 255); }
    YAlphaMask* GetIcon(int32_t, YControl*, uint8_t) override { return nullptr; }
    YBitmap* GetBitmap(int32_t, YControl*, uint8_t) override { return nullptr; }
    YColor AdaptColor(YColor colour, YControl*, uint8_t) override { return colour; }
    int32_t GetMetric(int32_t metric) override
    {
        if (metric >= 0 && metric < 4)
            return contentMetrics[metric];
        if (metric == int32_t(YStdMetric::DefLayoutSpace))
            return layoutSpace;
        if (metric == int32_t(YStdMetric::DefGridLayoutSpace))
            return gridSpace;
        return 0;
    }
    uint8_t GetTextShadowAlpha(YControl*) override { return 0; }
    int32_t ScaleX(int32_t length) override { return length; }
    int32_t ScaleY(int32_t length) override { return length; }
    bool IsInCaption(YControl*, YVector2DT<int>) override { return false; }
    void PreparePaint(YControl*) override {}
    double GetSliderValueAt(YControl*, int32_t x) override
    {
        return double(x - trackStart) / double(trackEnd - trackStart);
    }
    YRectT<int> GetSliderValueButtonRect(YControl*) override { return trackerText; }
    // Fills the control with a colour of its type, framed one pixel darker.
    bool PaintBackground(YControl* c, YDrawer& drawer) override
    {
        static const YColor colours[] = {YColor(0, 0, 0),     YColor(0, 0, 0),      YColor(40, 44, 52),
                                         YColor(70, 90, 120), YColor(200, 140, 60), YColor(120, 170, 110),
                                         YColor(180, 80, 90)};
        if (c->ControlType <= int32_t(YControlType::NoBackground))
            return true;
        const YColor colour = colours[std::min<int32_t>(c->ControlType, 6)];
        const YVector2DT<int> s = c->GetEffectiveSize();
        drawer.FillRectangle({0, 0, s.x - 1, s.y - 1}, colour, YColorOp::Copy);
        drawer.Rectangle({0, 0, s.x - 1, s.y - 1}, YColor(colour.red / 2, colour.green / 2, colour.blue / 2),
                         YColorOp::Copy);
        return true;
    }
};

// Installs a style as the process default for the scope.
class YDefaultStyleScope
{
public:
    explicit YDefaultStyleScope(YStyle* style)
        : m_previous(YGetDefaultStyle())
    {
        YSetDefaultStyle(style);
    }
    ~YDefaultStyleScope() { YSetDefaultStyle(m_previous); }

private:
    YStyle* m_previous;
};
