// YMenu: the template's instance on menu rows, separators and the XML description.
#include "gui/menus/YMenu.h"

#include "core/events/YEvent.h"
#include "text/YControlVocabulary.h"
#include "text/xml/YXmlItem.h"

// Builds menu rows from code or XML and turns a close notification into a command number. LoadXml
// walks the "item" sub-elements and calls itself on a fresh menu for nested ones, so the depth of
// the XML becomes the depth of the submenu chain. ChosenCommand reads the ChosenId that the
// inherited menu code recorded.
template class YListBoxT<YMenuItem>;
template class YMenuT<YMenuItem>;

YMenu::YMenu(YControl* owner, const YString& id)
    : YMenuT<YMenuItem>(owner, id)
{
}

void YMenu::AddSeparator()
{
    // Held over both the count test and the append, so the two act as one step.
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (GetItemCount() > 0)
        AddItem(YMenuItem::MakeSeparator());
}

void YMenu::LoadXml(YXmlItem& item)
{
    YListBoxT<YMenuItem>::LoadXml(item);
    for (int i = 0; i < item.GetSubItemCount(); ++i)
    {
        YXmlItem* sub = item.GetSubItemAt(i);
        if (sub->GetName() != YString("item"))
            continue;
        const int32_t icon =
            sub->HasAttribute(YString("icon")) ? YParseStdIcon(sub->GetAttribute()) : int32_t(-1);
        const uint64_t id = uint64_t(sub->GetAttribute(YString("id"), YString("0")).ToInteger());
        auto row = std::make_unique<YMenuItem>(sub->GetAttribute(YString("text"), YString()), icon, id);
        if (sub->HasSubItem(YString("item")))
        {
            auto submenu = std::make_unique<YMenu>(nullptr, YString());
            submenu->LoadXml(*sub);
            // Ownership moves to the row here; without OwnsSubmenu the row's destructor would
            // leave the submenu undeleted.
            row->Submenu = submenu.release();
            row->OwnsSubmenu = true;
        }
        AddItem(row.release());
    }
}

int32_t YMenu::ChosenCommand(const YOnNotifyParams* params) const
{
    if (params != nullptr && params->sender != nullptr && params->sender != this)
        return -1;
    // Ids can be wider than a command, since a row may keep a pointer in Id.
    if (ChosenId == YMenuItem::kNoId || ChosenId > uint64_t(INT32_MAX))
        return -1;
    return int32_t(ChosenId);
}
