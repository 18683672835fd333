// YListBoxItem: one row of a list box, and the item flag bits every list item type shares.
#pragma once

#include "core/YObject.h"
#include "text/YContent.h"
#include "text/strings/YString.h"

#include <cstdint>

// Bits of an item's flags: the check state (0 off, 1 on, 2 grayed) in the low two bits, then the
// switches. Trees set YItemSelected only while the selected row is painted and use YItemOpen.
enum YListItemFlag : uint8_t
{
    YItemCheckMask = 3,
    YItemEnabled = 4,
    YItemSelected = 8,
    YItemOpen = 16,
    YItemHasCheckBox = 32,
};

// One row of a plain list box: flags, what it shows, and a caller's object bound to it. The content's
// text identifies the row in saved state. Owned by the list box's item list.
class YListBoxItem
{
public:
    YListBoxItem() = default;
    explicit YListBoxItem(const YContent& content, uint8_t flags = YItemEnabled)
        : Flags(flags)
        , content(content)
    {
    }
    YListBoxItem(const YListBoxItem& other)
        : Flags(other.Flags)
        , content(other.content)
    {
    }
    YListBoxItem& operator=(const YListBoxItem&) = delete;
    // Deletes the user object when it is owned (kind 2).
    ~YListBoxItem()
    {
        if (userObjectKind == 2)
            delete userObject;
    }

    // What the row shows.
    YContent GetContent() const { return content; }
    // The row's identity for saved state and FindItemByText.
    YString GetText() const { return content.GetText(); }

    uint8_t Flags = YItemEnabled;
    YContent content;
    // 0 none; 2 the user object is owned and deleted with the item; anything else is never deleted.
    int32_t userObjectKind = 0;
    YObject* userObject = nullptr;
};
