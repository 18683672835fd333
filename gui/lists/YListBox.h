// YListBox: the plain list box over YListBoxItem rows, read from XML; the string list box beside it.
#pragma once

#include "gui/lists/YListBoxItem.h"
#include "gui/lists/YListBoxT.h"
#include "gui/lists/YStringListBoxItem.h"

extern template class YListBoxT<YListBoxItem>;
extern template class YListBoxT<YStringListBoxItem>;

// The list box of string rows: the template's code on YStringListBoxItem.
using YStringListBox = YListBoxT<YStringListBoxItem>;

// The plain list box: the template over YListBoxItem with its items read from XML.
class YListBox : public YListBoxT<YListBoxItem>
{
public:
    YListBox(YControl* parent, const YString& id);

    // The template's attributes, then one row per sub-item "item" (content from the sub-item; "check"
    // 0-2, larger values 2; "hascheckbox", "enabled", "selected"; starting flags Enabled and
    // HasCheckBox) in document order, then "selected" once more and "checkboxes" (ItemChecks).
    void LoadXml(YXmlItem& item) override;
};
