// Test support: an object's Store run in one direction over an XML item.
#pragma once

#include "core/YStoreContext.h"

class YXmlItem;

// object.Store with a storing context over the item; returns what Store returns.
template <class TObject>
decltype(auto) YStoreInto(TObject& object, YXmlItem& item)
{
    YStoreContext context{1, &item};
    return object.Store(context);
}

// object.Store with a loading context over the item; returns what Store returns.
template <class TObject>
decltype(auto) YLoadFrom(TObject& object, YXmlItem& item)
{
    YStoreContext context{0, &item};
    return object.Store(context);
}
