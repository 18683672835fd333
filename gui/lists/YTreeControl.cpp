// YTreeControl: the template's instance on plain items, and their XML description.
#include "gui/lists/YTreeControl.h"

#include "text/xml/YXmlItem.h"

#include <utility>

// Instantiates the tree template for YTreeControlItem, matching the header's extern declaration,
// and builds such a tree from XML. LoadXml lets the template read its attributes, makes a new root
// and fills it through the recursive ReadItem. Selection and the tree-wide attributes follow last,
// since they act on the finished items.
template class YTreeControlT<YTreeControlItem>;

YTreeControl::YTreeControl(YControl* parent, const YString& id)
    : YTreeControlT<YTreeControlItem>(parent, id)
{
}

YTreeControlItem* YTreeControl::CreateRoot()
{
    auto* root = new YTreeControlItem();
    SetRoot(root);
    return root;
}

void YTreeControl::ReadItem(YTreeControlItem* target, YXmlItem& element, YTreeControlItem*& selected)
{
    target->Content.LoadXml(element);
    // Set after loading, so the bit holds whatever the XML gave, as in the item's constructors.
    target->Content.SetTextFlags(uint8_t(target->Content.GetTextFlags() | 16));
    // Only the low two bits of "check" count.
    if (element.HasAttribute(YString("check")))
        target->Flags = uint8_t((target->Flags & ~YItemCheckMask) |
                                (element.GetAttribute().ToInteger() & YItemCheckMask));
    // A missing attribute leaves its bit as the constructor set it, which is on for all three; a
    // value of 0 clears it.
    for (auto [name, bit] :
         {std::pair{"hascheckbox", uint8_t(YItemHasCheckBox)}, std::pair{"enabled", uint8_t(YItemEnabled)},
          std::pair{"open", uint8_t(YItemOpen)}})
        if (element.HasAttribute(YString(name)))
            target->Flags = element.GetAttribute().ToInteger() != 0 ? uint8_t(target->Flags | bit)
                                                                    : uint8_t(target->Flags & ~bit);
    // The reference is shared by the whole recursion, so with several marked items the last in
    // document order wins.
    if (element.GetAttribute(YString("selected"), YString("0")).ToInteger() != 0)
        selected = target;
    // Nesting is bounded by the XML reader's depth cap.
    for (int i = 0; i < element.GetSubItemCount(); ++i)
    {
        YXmlItem* sub = element.GetSubItemAt(i);
        if (sub->GetName() == YString("item"))
            ReadItem(target->AppendChild(new YTreeControlItem()), *sub, selected);
    }
}

void YTreeControl::LoadXml(YXmlItem& item)
{
    YTreeControlT<YTreeControlItem>::LoadXml(item);
    YTreeControlItem* root = CreateRoot();
    Flags.Set(OwnsRoot);
    YTreeControlItem* selected = nullptr;
    // A description without items gets an empty one: the root.
    ReadItem(root, *item.GetOrAddSubItem(YString("item")), selected);
    Actualise();
    if (selected != nullptr)
        SetSelectedItem(selected, false);
    if (item.HasAttribute(YString("checkboxes")))
        Flags.Set(ItemChecks, item.GetAttribute().ToInteger() != 0);
    if (item.HasAttribute(YString("showroot")))
        Flags.Set(ShowRoot, item.GetAttribute().ToInteger() != 0);
    // Applied after ReadItem, so it acts over the open state the single items asked for.
    if (item.HasAttribute(YString("open")))
        SetAllOpen(root, item.GetAttribute().ToInteger() != 0, true);
}
