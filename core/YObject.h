// YObject: the root of the framework's polymorphic classes.
#pragma once

// Root class of the framework's polymorphic classes; its only virtual operation is the destructor,
// so an object can be deleted through a YObject pointer (owned tags, attached objects).
class YObject
{
public:
    YObject() = default;
    YObject(const YObject&) = default;
    YObject& operator=(const YObject&) = default;
    virtual ~YObject() = default;
};
