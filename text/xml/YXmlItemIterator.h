// YXmlItemIterator: walks the direct sub-items of one name of an XML item.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

class YXmlItem;

// Start(parent, name), then Next() until it returns null. Names match ignoring ASCII case and accents.
// The iterator holds plain pointers: it stays valid only while the parent's sub-items do not change.
class YXmlItemIterator
{
public:
    YXmlItemIterator() = default;
    // Start(parent, name).
    YXmlItemIterator(YXmlItem* parent, const YString& name) { Start(parent, name); }

    // Sets parent and name; no current item, index -1.
    void Start(YXmlItem* parent, const YString& name);
    // The next direct sub-item of that name, which becomes the current item; null (and no current
    // item) at the end and on every later call.
    YXmlItem* Next();
    // The current item; throws YException "XML item iterator has not been initialized." (code 0) when
    // there is none.
    YXmlItem* GetItem() const;

private:
    YXmlItem* m_parent = nullptr;
    YXmlItem* m_current = nullptr;
    YString m_name;
    int32_t m_index = -1;
};
