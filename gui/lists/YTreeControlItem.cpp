// YTreeControlItem: construction, linking and removal of plain tree items.
#include "gui/lists/YTreeControlItem.h"

#include "gui/lists/YTreeLinks.h"

// Gives items the same alignment and text flag in both constructors, deletes an owned bound
// object, and passes child linking and removal to the YTreeLinks functions.
YTreeControlItem::YTreeControlItem()
{
    Content.SetAlignment(1);
    Content.SetTextFlags(uint8_t(Content.GetTextFlags() | 16));
}

YTreeControlItem::YTreeControlItem(const YContent& content)
    : Content(content)
{
    Content.SetAlignment(1);
    Content.SetTextFlags(uint8_t(Content.GetTextFlags() | 16));
}

YTreeControlItem::~YTreeControlItem()
{
    // With any other kind the object is left alone and outlives the item.
    if (BoundObjectKind == 2)
        delete BoundObject;
    BoundObjectKind = 0;
}

YTreeControlItem* YTreeControlItem::AppendChild(YTreeControlItem* child)
{
    return YTreeAppendChild(this, child);
}

void YTreeControlItem::RemoveChild(YTreeControlItem* child)
{
    YTreeRemoveChild(this, child);
}
