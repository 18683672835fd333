// YDrawerUsingStyle: the drawer a control paints through; style questions go to the window's style.
#pragma once

#include "graphics/YDrawerToYBitmap.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YStyle.h"

#include <cstdint>

// A drawer of class T (YDrawer for sub-drawers into the window's drawer, YDrawerToYBitmap for cached
// bitmaps) whose style questions (icons, bitmaps, fonts, colours, metrics, scaling, paint state) are
// answered by `style` for the painting control in its visual state; everything else is T's. Lives for
// one painting call on the main thread; owns nothing.
template <typename T>
class YDrawerUsingStyle : public T
{
public:
    // The paint state is the control's GetState; the text shadow is the style's for the control when the
    // control asks for one (its TextShadow flag), otherwise none.
    YDrawerUsingStyle(YControl* control, YStyle* style)
        : m_control(control)
        , m_style(style)
    {
        m_state = control != nullptr ? control->GetState() : 0;
        if (style != nullptr && control != nullptr && control->Flags.Get(TextShadow))
            this->textShadowStrength = style->GetTextShadowAlpha(control);
    }

    YAlphaMask* GetIcon(int32_t n) override
    {
        return m_style ? m_style->GetIcon(n, m_control, m_state) : nullptr;
    }
    YBitmap* GetBitmap(int32_t n) override
    {
        return m_style ? m_style->GetBitmap(n, m_control, m_state) : nullptr;
    }
    // -1 asks for the control's own font (font 0 without a control).
    YFont* GetFont(int32_t n) override
    {
        if (m_style == nullptr)
            return nullptr;
        if (n == -1)
            n = m_control != nullptr ? m_control->GetFont() : 0;
        return m_style->GetFont(n, m_control, m_state);
    }
    YColor GetColor(int32_t n) override
    {
        return m_style ? m_style->GetColor(n, m_control, m_state) : YColor();
    }
    YColor AdaptColor(YColor colour) override
    {
        return m_style ? m_style->AdaptColor(colour, m_control, m_state) : colour;
    }
    int32_t GetMetric(int32_t n) override { return m_style ? m_style->GetMetric(n) : 0; }
    int32_t ScaleX(int32_t v) override { return m_style ? m_style->ScaleX(v) : v; }
    int32_t ScaleY(int32_t v) override { return m_style ? m_style->ScaleY(v) : v; }
    uint8_t GetPaintState() const override { return m_state; }
    void SetPaintState(uint8_t state) override { m_state = state; }

    YControl* GetControl() const { return m_control; }

private:
    YControl* m_control;
    YStyle* m_style;
    uint8_t m_state = 0;
};

extern template class YDrawerUsingStyle<YDrawer>;
extern template class YDrawerUsingStyle<YDrawerToYBitmap>;
