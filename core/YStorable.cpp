// YStorable: storing and restoring an object's text form as an XML attribute.
#include "core/YStorable.h"

#include "text/xml/YXmlItem.h"

// Gives the base behaviour of a stored value: without overrides it writes an empty text and
// ignores what it reads back.
YStorable::YStorable()
    : m_name("value")
{
}

YStorable::YStorable(const YString& name)
    : m_name(name)
{
}

YStorable::~YStorable()
{
    m_tag.Release();
}

YString YStorable::GetValueText()
{
    return YString();
}

void YStorable::SetValueText(const YString&)
{
}

bool YStorable::SetToDefault()
{
    return false;
}

bool YStorable::Store(YXmlItem& item)
{
    item.SetAttribute(m_name, GetValueText());
    return true;
}

void YStorable::Restore(YXmlItem& item)
{
    // GetAttribute takes no name and relies on the attribute HasAttribute just found, so keep the
    // two calls together.
    if (item.HasAttribute(m_name))
        SetValueText(item.GetAttribute());
    else
        SetToDefault();
}

void YStorable::SetTag(YObject* object, int32_t kind, TagCallback callback)
{
    // This may delete the previously owned object, whose destructor runs before the callback
    // changes.
    m_tag.SetObject(object, kind);
    m_tagCallback = callback;
}

void YStorable::SetTagValue(int64_t value, TagCallback callback)
{
    m_tag.SetValue(value);
    m_tagCallback = callback;
}
