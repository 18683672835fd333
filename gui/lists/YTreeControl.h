// YTreeControl: the plain tree of YTreeControlItem items, built in code or from XML.
#pragma once

#include "gui/lists/YTreeControlItem.h"
#include "gui/lists/YTreeControlT.h"

extern template class YTreeControlT<YTreeControlItem>;

// The plain tree control.
class YTreeControl : public YTreeControlT<YTreeControlItem>
{
public:
    YTreeControl(YControl* parent, const YString& id);

    // A new empty item becomes the root (SetRoot).
    YTreeControlItem* CreateRoot();
    // The template's attributes; the root from the first "item" sub-element (content attributes,
    // "check" (above 2 stored as 2), "hascheckbox", "enabled", "open", "selected", nested "item"s),
    // then "checkboxes", "showroot" and "open" (SetAllOpen on the root).
    void LoadXml(YXmlItem& item) override;

private:
    void ReadItem(YTreeControlItem* target, YXmlItem& element, YTreeControlItem*& selected);
};
