// YTreeControlItem: one item of a plain tree: links, level, owned children, flags and content.
#pragma once

#include "core/YObject.h"
#include "core/containers/YList.h"
#include "gui/lists/YListBoxItem.h"
#include "text/YContent.h"
#include "text/strings/YString.h"

#include <cstdint>

// A tree item built in memory. What the tree template asks of every item type: the links (Parent,
// Next, Previous), Level, the owned Children, the Flags (YListItemFlag bits, YItemOpen for an open
// item), GetContent, GetIdentifier (the "id" in saved state), ReadChildren (lazy types read their
// children here; nothing for this one), IsEmpty (the emptiness probe), SetOpen (lazy types discard
// their children on closing), ResetChildren (lazy types read them again), AppendChild and
// RemoveChild (deletes the child). Main thread.
class YTreeControlItem
{
public:
    using ChildList = YList<YTreeControlItem, YItemType::Owned>;

    // Enabled, open, with a check box (0x34); content empty, left and centred, single line.
    YTreeControlItem();
    explicit YTreeControlItem(const YContent& content);
    YTreeControlItem(const YTreeControlItem&) = delete;
    YTreeControlItem& operator=(const YTreeControlItem&) = delete;
    // Deletes the bound object of kind 2, then the children.
    ~YTreeControlItem();

    YContent GetContent() const { return Content; }
    YString GetIdentifier() const { return Content.GetText(); }
    void ReadChildren() {}
    bool IsEmpty() const { return Children.IsEmpty(); }
    bool IsOpen() const { return (Flags & YItemOpen) != 0; }
    void SetOpen(bool open) { Flags = open ? uint8_t(Flags | YItemOpen) : uint8_t(Flags & ~YItemOpen); }
    void ResetChildren() {}
    // Appends a child (owned from now on) and links it.
    YTreeControlItem* AppendChild(YTreeControlItem* child);
    // Unlinks and deletes a child of this item; anything else is left alone.
    void RemoveChild(YTreeControlItem* child);

    YTreeControlItem* Parent = nullptr;
    YTreeControlItem* Next = nullptr;
    YTreeControlItem* Previous = nullptr;
    int32_t Level = 0;
    ChildList Children;
    uint8_t Flags = YItemHasCheckBox | YItemOpen | YItemEnabled;
    YContent Content;
    // 2: the object is owned and deleted with the item; 0 none.
    uint32_t BoundObjectKind = 0;
    YObject* BoundObject = nullptr;
};
