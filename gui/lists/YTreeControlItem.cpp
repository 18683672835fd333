// YTreeControlItem: construction, linking and removal of plain tree items.
#include "gui/lists/YTreeControlItem.h"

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
    if (BoundObjectKind == 2)
        delete BoundObject;
    BoundObjectKind = 0;
}

YTreeControlItem* YTreeControlItem::AppendChild(YTreeControlItem* child)
{
    child->Parent = this;
    child->Level = Level + 1;
    child->Next = nullptr;
    child->Previous = Children.IsEmpty() ? nullptr : Children[Children.GetCount() - 1];
    if (child->Previous != nullptr)
        child->Previous->Next = child;
    Children.Add(child);
    return child;
}

void YTreeControlItem::RemoveChild(YTreeControlItem* child)
{
    const int index = Children.IndexOf(child);
    if (index < 0)
        return;
    if (child->Previous != nullptr)
        child->Previous->Next = child->Next;
    if (child->Next != nullptr)
        child->Next->Previous = child->Previous;
    Children.RemoveAt(index);
}
