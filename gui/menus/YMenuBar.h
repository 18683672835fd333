// YMenuBar: the menu bar over YMenu menus, read from its XML description.
#pragma once

#include "gui/menus/YMenu.h"
#include "gui/menus/YMenuBarT.h"

extern template class YMenuBarT<YMenu>;

using YOnMenuParams = YOnMenuParamsT<YMenu>;

// The menu bar the "menubar" element builds.
class YMenuBar : public YMenuBarT<YMenu>
{
public:
    YMenuBar(YControl* parent, const YString& id);
    // The control's attributes, then one entry per "item" (content from the element; an owned menu
    // read from it when it has "item" children).
    void LoadXml(YXmlItem& item) override;
};
