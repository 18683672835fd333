// YValueButton: the small field that shows a value's text and edits it by vertical drags.
#pragma once

#include "gui/widgets/values/YControlValueVerticalDragging.h"

// A value field in the look of a button (control type "button") or of an edit field ("edit"), with a
// value bar of opacity 50 behind its text. Main thread.
class YValueButton : public YControlValueVerticalDragging
{
public:
    YValueButton(YControl* parent, const YString& id, YValue* value = nullptr, uint32_t flags = 0,
                 bool buttonLook = false);

    int32_t GetStretchFlags() override { return 1; }
    // The dragging help, presented as "Value button".
    void GenerateHelp(YXmlItem& item) override;
};
