// YControlValueVerticalDragging: the value control edited by vertical drags, the wheel and the keys.
#pragma once

#include "gui/widgets/values/YControlValue.h"

// Edits a single value: a vertical drag with the pointer held in place (up raises the value; a fine mode
// with Ctrl or the middle button), the wheel, the arrow keys, Home and End, right click for the default,
// Escape or Backspace during a drag for the value the drag started with, and Shift-click or a double-click
// for typed entry or the value menu. Main thread.
class YControlValueVerticalDragging : public YControlValue
{
public:
    // The base with no maximum value; Dragging, ClickOpensMenu and ClickSteps cleared. Pixels per step:
    // the square root of (101 - items) for values with 1 to 99 items, else 1; fixed from now on.
    YControlValueVerticalDragging(YControl* parent, const YString& id, YValue* value = nullptr,
                                  uint32_t flags = 0);

    int32_t GetPixelsPerStep() const { return m_pixelsPerStep; }
    // Vertical pixels of the running drag not yet turned into steps (keeps the sign of the movement).
    int32_t GetRemainder() const { return m_remainder; }

    // Whether a click at the point (control coordinates) asks for typed entry. Base: false.
    virtual bool IsPointInTextArea(YVector2DT<int> point);

    // The core's help, then one "controlitem" per line of the dragging behaviour (read lock).
    void GenerateHelp(YXmlItem& item) override;
    bool HasOwnHelp() override { return true; }
    int32_t ProcessMessage(YControlMessage* message) override;
    // "link" in the click modes, with Shift or over the text area; else "arrowud", "hollow" while dragging.
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;

private:
    // Typed entry, or the value menu for values with up to 97 items.
    void ClickAction();
    // Sets the value back to where the last left-button drag began.
    void RestoreStartValue();

    YVector2DT<int> m_dragOrigin{0, 0};
    int32_t m_pixelsPerStep = 1;
    int32_t m_remainder = 0;
    double m_startValue = 0.0;
};
