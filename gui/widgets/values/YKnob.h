// YKnob and YRotator: the rotary value controls with a label above the value text.
#pragma once

#include "gui/widgets/values/YControlValueVerticalDragging.h"

// A knob drawn by the style (control type "knob") with its label in the upper half of the content
// rectangle (in bold where the control's font is "normal") and the value text in the lower half. The
// text area is what lies right of the square of the control's height at its left edge: a click there
// opens typed entry or the value menu. Main thread.
class YKnob : public YControlValueVerticalDragging
{
public:
    YKnob(YControl* parent, const YString& id, YValue* value = nullptr, uint32_t flags = 0);

    // Takes the label (write lock, content lock), centres it on one line (text style 25) and repaints;
    // the size is not recomputed.
    void SetLabel(const YContent& label);

    YContent GetLabel() override;
    // The value control's attributes, then "label" as a text label.
    void LoadXml(YXmlItem& item) override;
    // The larger of the value text's and the label's widths and heights.
    YVector2DT<int> GetContentSize() override;
    int32_t GetStretchFlags() override { return 1; }
    void Paint(YDrawer& drawer) override;
    // The dragging help, presented as "Knob".
    void GenerateHelp(YXmlItem& item) override;
    // Right of the square of the effective height, inside the control (edges included).
    bool IsPointInTextArea(YVector2DT<int> point) override;

private:
    YContent m_label;
};

// A knob of the control type "rotator" in the font "large2".
class YRotator : public YKnob
{
public:
    YRotator(YControl* parent, const YString& id, YValue* value = nullptr, uint32_t flags = 0);
};
