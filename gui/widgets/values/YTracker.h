// YTracker: the slider (and, with a maximum value, the interval slider) over the style's track.
#pragma once

#include "gui/widgets/values/YControlValue.h"

// A horizontal track on which a press or a drag puts the value at the pointer (the style converts
// positions, GetSliderValueAt); with a maximum value the right button sets the maximum. A vertical fine
// drag (middle button, or Ctrl with a button) moves one step per pixel with the pointer held in place;
// the wheel and arrow keys step; Home and End go to the ends; Alt aims these at the maximum value. Escape
// or Backspace during a drag restores the position saved at the last left press. Shift, a double-click
// or a press in the style's text part opens typed entry (with TextEntryAllowed). The fine drag lives in
// the Dragging flag, the position drag in ClickOpensMenu. Main thread.
class YTracker : public YControlValue
{
public:
    YTracker(YControl* parent, const YString& id, YValue* value = nullptr, uint32_t flags = 0,
             YValue* maximum = nullptr, bool ownsMaximum = false);

    int32_t GetStretchFlags() override { return 1; }
    // The core's help, "Tracker" or "Interval tracker" and their lines (read lock).
    void GenerateHelp(YXmlItem& item) override;
    bool HasOwnHelp() override { return true; }
    int32_t ProcessMessage(YControlMessage* message) override;
    // "link" with Shift or over the text (with TextEntryAllowed); "hollow" in a fine drag, "arrow" in a
    // position drag; else the core's.
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;

private:
    bool InText(YVector2DT<int> point);
    double ValueAt(int32_t x);
    void StartFineDrag(YVector2DT<int> point);
    // Writes the saved position back into the target value, OnChange, Actualise.
    void RestoreSaved(int which);

    YVector2DT<int> m_last{0, 0};
    double m_saved = 0.0;
};
