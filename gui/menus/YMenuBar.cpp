// YMenuBar: the bar's instance on YMenu and its XML description.
#include "gui/menus/YMenuBar.h"

#include "text/xml/YXmlItem.h"

// Builds the bar's entries from XML, letting each "item" element describe both the entry's content
// and, when it has nested items, the menu below it.
template class YMenuBarT<YMenu>;

YMenuBar::YMenuBar(YControl* parent, const YString& id)
    : YMenuBarT<YMenu>(parent, id)
{
}

void YMenuBar::LoadXml(YXmlItem& item)
{
    YControl::LoadXml(item);
    for (int i = 0; i < item.GetSubItemCount(); ++i)
    {
        YXmlItem* sub = item.GetSubItemAt(i);
        if (sub->GetName() != YString("item"))
            continue;
        YMenu* menu = nullptr;
        if (sub->HasSubItem(YString("item")))
        {
            menu = new YMenu(nullptr, YString());
            menu->LoadXml(*sub);
        }
        YContent content;
        content.LoadXml(*sub);
        // A null menu makes a clickable entry; the ownership flag then has no effect.
        AddItem(new Item(content, menu, true, true));
    }
}
