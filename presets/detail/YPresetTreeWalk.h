// YPresetTreeWalk: the element tests and the depth-first walk that the preset tree operations share.
#pragma once

#include "text/xml/YXmlItem.h"
#include "text/xml/YXmlTreeIterator.h"

// A preset element ("preset", any case).
inline bool YIsPresetElement(const YXmlItem* item)
{
    return item != nullptr && item->GetName().EqualsNoCase("preset");
}

// A folder element ("Directory", any case).
inline bool YIsFolderElement(const YXmlItem* item)
{
    return item != nullptr && item->GetName().EqualsNoCase("Directory");
}

// The first direct "Directory" child of `node` whose "Name" equals `name` ignoring case, or null.
inline YXmlItem* YFindFolder(YXmlItem* node, const char* name)
{
    for (YXmlItem* item : node->GetSubItems())
        if (YIsFolderElement(item) && item->GetAttribute("Name", YString()).EqualsNoCase(name))
            return item;
    return nullptr;
}

// What a visit of YWalkElements asks for.
enum class YPresetWalk
{
    Next,   // go on (into the element's sub-elements first)
    Delete, // delete the element with everything below it and go on with its follower
    Stop,   // end the walk
};

// Visits every element below `root` (not the root) depth first, in stored order; `visit(YXmlItem*)`
// answers a YPresetWalk. Returns false when a visit stopped the walk.
template <typename TVisit>
bool YWalkElements(YXmlItem& root, TVisit&& visit)
{
    YXmlTreeIterator walk;
    walk.Start(&root);
    while (YXmlItem* item = walk.Next())
    {
        switch (visit(item))
        {
        case YPresetWalk::Next:
            break;
        case YPresetWalk::Delete:
            walk.SetCurrentDeleted();
            YXmlItem::Delete(item);
            break;
        case YPresetWalk::Stop:
            return false;
        }
    }
    return true;
}
