// YFindControlById: the test helper that finds a control of a window's tree by its id.
#pragma once

#include "gui/controls/YControl.h"

// The first control named `id` in the subtree of `root` (root first, then depth-first); null when none.
inline YControl* YFindControlById(YControl* root, const char* id)
{
    if (root == nullptr)
        return nullptr;
    if (root->Id == YString(id))
        return root;
    for (YControl* child : root->Children)
        if (YControl* found = YFindControlById(child, id))
            return found;
    return nullptr;
}
