// YTimeLine: a row of labelled steps on a line, a dot per step, the current step marked.
#pragma once

#include "gui/controls/YControl.h"

#include <vector>

// Shows the owner's marks (not owned; they must outlive the control) side by side above a line with a
// dot per mark, the current one larger, opaque and in the current-mark font. Main thread.
class YTimeLine : public YControl
{
public:
    YTimeLine(YControl* parent, const YString& id, std::vector<YContent>* marks);

    // The widest mark times the number of marks, and the tallest mark plus 16; unchanged (the core's)
    // without marks.
    YVector2DT<int> GetContentSize() override;
    void Paint(YDrawer& drawer) override;

    std::vector<YContent>* marks = nullptr;
    int32_t currentMark = 0;
    // A YStdFont for the current mark; -1 the control's own font.
    int32_t currentFont = -1;
};
