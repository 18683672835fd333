// YListBox: the template's instances for list rows and string rows, and the list box's XML items.
#include "gui/lists/YListBox.h"

#include "text/YControlVocabulary.h"
#include "text/xml/YXmlItem.h"

template class YListBoxT<YListBoxItem>;
template class YListBoxT<YStringListBoxItem>;

YListBox::YListBox(YControl* parent, const YString& id)
    : YListBoxT<YListBoxItem>(parent, id)
{
}

void YListBox::LoadXml(YXmlItem& item)
{
    using namespace YListBoxDetail;
    YListBoxT<YListBoxItem>::LoadXml(item);
    EnsureItemList();
    for (int i = 0; i < item.GetSubItemCount(); ++i)
    {
        YXmlItem* sub = item.GetSubItemAt(i);
        if (sub->GetName() != YString("item"))
            continue;
        auto row = std::make_unique<YListBoxItem>();
        row->Flags = uint8_t(YItemEnabled | YItemHasCheckBox);
        // A described row shows its text on one line, at the left and centred in the row's height,
        // unless its own attributes say otherwise.
        row->content.SetTextFlags(uint8_t(row->content.GetTextFlags() | 16));
        row->content.SetAlignment(uint8_t(YAlignment::LeftCenter));
        row->content.LoadXml(*sub);
        // Only the low two bits of "check" count: 4 is off, 5 on, 6 grayed.
        row->Flags = uint8_t((row->Flags & ~YItemCheckMask) | (ReadInt(*sub, "check", 0) & YItemCheckMask));
        for (auto [name, bit] :
             {std::pair{"hascheckbox", uint8_t(YItemHasCheckBox)},
              std::pair{"enabled", uint8_t(YItemEnabled)}, std::pair{"selected", uint8_t(YItemSelected)}})
            if (sub->HasAttribute(YString(name)))
                row->Flags = (sub->GetAttribute().ToInteger() & 1) != 0 ? uint8_t(row->Flags | bit)
                                                                        : uint8_t(row->Flags & ~bit);
        Items->Add(row.release());
    }
    if (item.HasAttribute(YString("selected")))
        SetCurrentItem(ReadInt(item, "selected", 0), false);
    if (item.HasAttribute(YString("checkboxes")))
        Flags.Set(ItemChecks, (item.GetAttribute().ToInteger() & 1) != 0);
}
