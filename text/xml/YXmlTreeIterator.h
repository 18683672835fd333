// YXmlTreeIterator: walks an XML item tree depth-first, in document order.
#pragma once

#include "core/containers/YList.h"

#include <cstdint>

class YXmlItem;

// Start(root), then Next() until it returns null: every item below the root in pre-order (the root
// itself is never returned, but is the current item right after Start). Uses an explicit stack, so
// trees of any depth are safe. Plain pointers: valid only while the tree does not change.
class YXmlTreeIterator
{
public:
    YXmlTreeIterator() = default;

    // Empties the stack (freeing it) and pushes the root; the root is the current item.
    void Start(YXmlItem* root);
    // The next item of the walk, which becomes the current item; null (and no current item) at the end.
    YXmlItem* Next();
    // The current item; throws YException "XML item iterator has not been initialized." (code 0) when
    // there is none.
    YXmlItem* GetItem() const;
    // Call right before deleting the current item (YXmlItem::Delete): the next step goes on with the
    // item that followed it, without entering it. There is no current item afterwards.
    void SetCurrentDeleted();

private:
    struct Entry
    {
        YXmlItem* item;
        int32_t index;
    };

    YList<Entry> m_stack;
    YXmlItem* m_current = nullptr;
};
