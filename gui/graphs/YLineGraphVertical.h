// YLineGraphVertical: a draggable vertical marker line over a graph editor, and its log-frequency form.
#pragma once

#include "core/events/YEvent.h"
#include "gui/controls/YControlEvents.h"
#include "gui/graphs/YGraphWithRanges.h"

// A vertical line at the value behind `value` (an x of the editor's range 0..1 as a position; not
// owned; null: the line neither paints nor reacts), with a small handle at its top and, while dragged,
// a label with the value's text. A left press within 4 pixels of the line starts a drag; moves set the
// value from the pointer (kept in the x range), repaint and call OnChange; the release ends it. Main
// thread.
class YLineGraphVertical : public YGraphWithRanges<YGraph>
{
public:
    YLineGraphVertical();

    // The graph x of a normalised position and back; the plain line maps a position to itself.
    virtual double PositionToValue(double position) const { return position; }
    virtual double ValueToPosition(double value) const { return value; }
    // The label's text of a value.
    virtual YString GetValueText(double value) const;

    void Paint(YGraphEditor* editor, YDrawer& drawer) override;
    uint32_t OnMouse(YGraphEditor* editor, YControlMessage* message) override;
    // Cursor 12 while dragging or within 4 pixels of the line; none otherwise.
    uint32_t GetCursor(YGraphEditor* editor, YVector2DT<int> point, uint8_t modifiers) override;
    void OnResize(YGraphEditor* editor) override { UpdateMapping(editor); }

    // Whether the editor pixel lies within 4 pixels of the line.
    bool HitTest(YGraphEditor* editor, YVector2DT<int> point) const;
    bool IsDragging() const { return m_dragging; }
    // The line's pixel column.
    int LinePixel() const;

    double* value = nullptr;
    YOnNotifyEvent OnChange;

private:
    bool m_dragging = false;
};

// The marker of a low-cut or high-cut frequency: the value is log10 Hz, a position p maps to
// 3p + log10 20 kept within log10 20 .. log10 20000, and the label is the frequency text.
class YLineGraphVerticalLogFrequency : public YLineGraphVertical
{
public:
    double PositionToValue(double position) const override;
    double ValueToPosition(double value) const override;
    YString GetValueText(double value) const override;
    // log10 20 .. log10 20000 by 0 .. 1.
    void GetRange(double& x0, double& x1, double& y0, double& y1) override;
};
