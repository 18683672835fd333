// YMenu: the menu every caller builds: YMenuItem rows, separators and the XML description.
#pragma once

#include "gui/menus/YMenuItem.h"
#include "gui/menus/YMenuT.h"

extern template class YListBoxT<YMenuItem>;
extern template class YMenuT<YMenuItem>;

// A menu of YMenuItem rows (owned). Submenus are YMenu objects made with a null owner.
class YMenu : public YMenuT<YMenuItem>
{
public:
    YMenu(YControl* owner, const YString& id);

    // Appends a separator row after at least one row; an empty menu stays empty.
    void AddSeparator();
    // The list box's attributes, then one plain row per sub-element "item" ("text", "icon" as a
    // standard icon name, "id" decimal, default 0); an "item" with "item" children gets an owned
    // submenu read from it.
    void LoadXml(YXmlItem& item) override;

    // The command a menu kept by its caller chose, as its close notification `params` tells (null params
    // or a null sender count as this menu's): the chosen row's id, or -1 when the notification is another
    // menu's, no row was chosen or the id is above the command numbers (INT32_MAX).
    int32_t ChosenCommand(const YOnNotifyParams* params) const;
};
