// YMenuItem: the styled-text rows of menus and separators.
#include "gui/menus/YMenuItem.h"

#include "gui/controls/YContentSTML.h"
#include "gui/menus/YMenu.h"
#include "text/YControlVocabulary.h"
#include "text/xml/YEntityTable.h"

namespace
{
// The icon cell's markup: the standard icon's image, or nothing for -1 or an unknown index.
YString IconMarkup(int32_t icon)
{
    // Book itself is accepted; the test keeps the index into the icon names within range.
    if (icon < 0 || icon > int32_t(YStdIcon::Book))
        return YString();
    YString markup("<img icon=");
    markup += YStdIconNames()[icon];
    markup += " align=center valign=center>";
    return markup;
}
} // namespace

YMenuItem::YMenuItem(const YString& title, int32_t icon, uint64_t id)
    : Id(id)
{
    // Built on the first call and shared by later rows; this is the one constructor that escapes
    // its title.
    static const YEntityTable entities(YEntityTable::kMarkupEntities, 6);
    YString rest("<td valign=center><left>");
    rest += entities.Escape(title);
    Build(IconMarkup(icon), rest);
}

YMenuItem::YMenuItem(const YString& title, const YString& description, int32_t icon, uint64_t id)
    : Id(id)
{
    YString rest("<td valign=center autosize=1><left><b>");
    rest += title;
    rest += "</b><p>";
    rest += description;
    Build(IconMarkup(icon), rest);
}

// Id holds the pointer's value, so it may exceed the range of command numbers.
YMenuItem::YMenuItem(const YString& title, const YBitmap* image, void* user)
    : Id(uint64_t(reinterpret_cast<uintptr_t>(user)))
{
    YString rest("<td valign=center><left>");
    rest += title;
    Build(YString("<img number=0 align=center valign=center>"), rest);
    // Runs after Build because the document with image slot 0 comes from the markup set there.
    if (YSTML* document = YContentSTMLOf(Content.Edit()))
        document->SetImage(0, image);
}

// `rest` must open its own cell and leave it open, as the cell and the row are closed here. A row
// without an icon still gets the first cell, so titles line up.
void YMenuItem::Build(const YString& iconCell, const YString& rest)
{
    YString markup("<tr padding=0 cellspaces=0 height=100%><td valign=center width=MaxStdIconSizeX "
                   "fillalpha=50 padding=3><center>");
    markup += iconCell;
    markup += "</center></td>";
    markup += rest;
    markup += "</td></tr>";
    Content.Edit().SetSTML(markup);
    Content.Edit().SetBorder(0, 0);
}

YMenuItem::~YMenuItem()
{
    // A submenu that is not owned stays with whoever made it.
    if (OwnsSubmenu)
        delete Submenu;
    if (UserValueKind == 2)
        delete UserValue;
}

YMenuItem* YMenuItem::MakeSeparator()
{
    auto* item = new YMenuItem();
    item->Content.Edit().SetSTML(YString("<hline>"));
    item->Content.SetAlignment(uint8_t(YParseAlignment(YString("left,center"))));
    // Replaces the default 0x24 with 0x20, dropping the enabled bit. Id 0 is also the default for
    // rows read from XML, so it does not identify a separator.
    item->Flags = YItemHasCheckBox;
    item->Id = 0;
    return item;
}
