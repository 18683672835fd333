// YMenuItem: one row of a menu: styled-text content, identifier, submenu and click event.
#pragma once

#include "core/YObject.h"
#include "gui/controls/YControlEvents.h"
#include "gui/lists/YListBoxItem.h"
#include "text/YContent.h"
#include "text/strings/YString.h"

#include <cstdint>

class YBitmap;
class YMenu;

// A menu row. Its content is styled text: a fixed-width first cell with an optional standard icon,
// then the title (plain rows) or a bold title over a description (rich rows). A row deletes its
// submenu when OwnsSubmenu is set and its user value of kind 2. Main thread.
class YMenuItem : public YObject
{
public:
    // The identifier no row uses: nothing was chosen.
    static constexpr uint64_t kNoId = ~uint64_t(0);

    // A plain row; the title's markup characters are shown as they are. `icon`: a YStdIcon, -1 none.
    YMenuItem(const YString& title, int32_t icon, uint64_t id);
    // A rich row; title and description are inserted as markup.
    YMenuItem(const YString& title, const YString& description, int32_t icon, uint64_t id);
    // A row showing `image` (not owned: it must outlive the row and its copies) in the first cell and the
    // title as markup; `user` is kept in Id.
    YMenuItem(const YString& title, const YBitmap* image, void* user);
    YMenuItem(const YMenuItem&) = delete;
    YMenuItem& operator=(const YMenuItem&) = delete;
    ~YMenuItem() override;

    // A separator row: a horizontal line, not enabled, identifier 0.
    static YMenuItem* MakeSeparator();

    YContent GetContent() const { return Content; }
    YString GetText() const { return Content.GetText(); }

    // The list item bits (YListItemFlag); 0x24 for rows, 0x20 for separators.
    uint8_t Flags = YItemEnabled | YItemHasCheckBox;
    uint64_t Id = 0;
    YMenu* Submenu = nullptr;
    bool OwnsSubmenu = false;
    YContent Content;
    // Posted with the row as sender when the row is chosen.
    YOnNotifyEvent OnClick;
    // 0 none; 2 an owned object deleted with the row; the menu never reads it otherwise.
    int32_t UserValueKind = 0;
    YObject* UserValue = nullptr;

private:
    YMenuItem() = default;
    void Build(const YString& iconCell, const YString& rest);
};
