// YStoreContext: the direction and the XML item of a Store operation.
#pragma once

#include <cstdint>

class YXmlItem;

// Handed to every Store operation, which loads from or stores into the item according to the direction.
struct YStoreContext
{
    // 0 loads from the item; any other value stores into it.
    int32_t direction = 0;
    // The item that holds the settings; not owned.
    YXmlItem* item = nullptr;

    bool IsLoading() const { return direction == 0; }
    bool IsStoring() const { return direction != 0; }
};
