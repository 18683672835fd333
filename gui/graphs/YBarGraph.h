// YBarGraph: a row of step values drawn as bars and set by clicking or dragging across them, over a base
// derived from YBarGraphBaseClass.
#pragma once

#include "graphics/drawing/YDrawer.h"
#include "graphics/drawing/YDrawerClipper.h"
#include "gui/graphs/YGraphEditor.h"

#include <algorithm>
#include <cmath>

// The fields every bar graph shares. The YGraph data pointer holds the step values (floats, not owned);
// StepCount points at the owner's count. SetStep writes one value; bases override it to keep more per
// step.
class YBarGraphBaseClass : public YGraph
{
public:
    float* GetSteps() const { return static_cast<float*>(GetData()); }
    // Sets step `index` (0 <= index < count) to `value`.
    virtual void SetStep(int index, double value) { GetSteps()[index] = float(value); }

    int32_t* StepCount = nullptr;
    // Given to every step the mouse sets (bases that keep types); -1 leaves the types alone.
    int32_t CurrentType = -1;
    double Minimum = 0.0;
    double Maximum = 1.0;
    // Where bars start; also the value a right click sets.
    double BaseValue = 0.0;
    // With 2 or more: values are rounded to that many evenly spaced values from Minimum to Maximum.
    int32_t Levels = 1;
    // Fired with the step index after the mouse set a step.
    YEvent<YOnItemParams<int>, YHandlerNoAdditionals> OnStepChange;
};

// Paints the steps of a T (a YBarGraphBaseClass) as bars in alternating shades and sets them with the
// left button (the value under the mouse, quantised by Levels) or resets them with the right button
// (BaseValue). Steps narrower than a pixel are neither drawn nor edited. Main thread.
template <typename T>
class YBarGraph : public T
{
public:
    void Paint(YGraphEditor* editor, YDrawer& drawer) override
    {
        Geometry g;
        if (!Measure(editor, g))
            return;
        YDrawerClipper clipper(drawer);
        clipper.SetClip(g.rect, true);
        if (clipper.IsEmpty())
            return;
        const YColor c = this->GetColor(editor, drawer);
        YColor shades[2] = {c, c};
        shades[0].alpha = uint8_t((c.alpha * 100 + 100) >> 8);
        shades[1].alpha = uint8_t((c.alpha * 80 + 80) >> 8);
        const bool interactive = this->GraphFlags.Get(GraphInteractive);
        const float* steps = this->GetSteps();
        const int base = RowOf(g, this->BaseValue);
        for (int i = 0; i < g.n; ++i)
        {
            const int x0 = g.rect.left + int(i * g.s - g.xOffset);
            const int x1 = g.rect.left - 1 + int((i + 1) * g.s - g.xOffset);
            const int y = RowOf(g, steps[i]);
            const YRectT<int> bar{x0, std::clamp(std::min(base, y), g.rect.top, g.rect.bottom), x1,
                                  std::clamp(std::max(base, y), g.rect.top, g.rect.bottom)};
            PaintBar(drawer, bar, shades[i & 1], c, interactive);
        }
    }

    // Takes left and right presses and moves with a button held (the message's button bits).
    uint32_t OnMouse(YGraphEditor* editor, YControlMessage* message) override
    {
        using M = YControlMessageType;
        const bool leftHeld = (message->modifiers & YModifierLeft) != 0;
        const bool rightHeld = (message->modifiers & YModifierRight) != 0;
        const bool set = message->type == M::LeftDown || (message->type == M::MouseMove && leftHeld);
        const bool reset =
            message->type == M::RightDown || (message->type == M::MouseMove && !leftHeld && rightHeld);
        Geometry g;
        if ((!set && !reset) || !Measure(editor, g))
            return 0;
        const int k = int(std::floor((message->x - g.rect.left + g.xOffset) / g.s));
        if (k < 0 || k >= g.n)
            return 1;
        double value = this->BaseValue;
        if (set)
        {
            value = std::clamp(this->Maximum - (message->y - g.rect.top) / g.u, this->Minimum, this->Maximum);
            if (this->Levels >= 2 && this->Maximum != this->Minimum)
            {
                const double t = (value - this->Minimum) / (this->Maximum - this->Minimum);
                value = (this->Maximum - this->Minimum) * std::floor(t * (this->Levels - 1) + 0.5) /
                            (this->Levels - 1) +
                        this->Minimum;
            }
        }
        this->SetStep(k, value);
        this->OnStepChange.Call(YOnItemParams<int>{nullptr, this, k});
        editor->Invalidate();
        return 1;
    }

protected:
    // One bar spanning `bar`'s columns: narrower than 3 pixels it is filled in `colour` when the graph is
    // interactive, else in `shade`; wider it is filled in `shade` and, when interactive, outlined in
    // `colour`.
    static void PaintBar(YDrawer& drawer, const YRectT<int>& bar, YColor shade, YColor colour,
                         bool interactive)
    {
        if (bar.right + 1 - bar.left < 3)
            drawer.FillRectangle(bar, interactive ? colour : shade, YColorOp::Alphablend);
        else
        {
            drawer.FillRectangle(bar, shade, YColorOp::Alphablend);
            if (interactive)
                drawer.Rectangle(bar, colour, YColorOp::Alphablend);
        }
    }

private:
    struct Geometry
    {
        YRectT<int> rect;
        int n = 0;
        double s = 0.0;
        double xOffset = 0.0;
        double u = 0.0;
        double yOffset = 0.0;
    };

    // False when there is nothing to show: no steps, no data, or steps narrower than a pixel.
    bool Measure(YGraphEditor* editor, Geometry& g) const
    {
        g.rect = editor->GetGraphRect();
        g.n = this->StepCount != nullptr ? *this->StepCount : 0;
        if (g.n < 1 || this->GetSteps() == nullptr)
            return false;
        const double w = g.rect.right + 1 - g.rect.left;
        const double h = g.rect.bottom + 1 - g.rect.top;
        const double viewX = editor->ViewX.end - editor->ViewX.start;
        const double viewY = editor->ViewY.end - editor->ViewY.start;
        const double span = this->Maximum - this->Minimum;
        if (viewX <= 0.0 || viewY <= 0.0 || span == 0.0)
            return false;
        const double p = w / viewX;
        g.s = p / g.n;
        g.xOffset = editor->ViewX.start * p;
        g.u = h / viewY / span;
        g.yOffset = editor->ViewY.start * h / viewY;
        return g.s >= 1.0 && std::isfinite(g.u);
    }
    int RowOf(const Geometry& g, double value) const
    {
        return g.rect.bottom - int((value - this->Minimum) * g.u - g.yOffset);
    }
};
