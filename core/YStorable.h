// YStorable: the base of objects that store themselves as one attribute of an XML item.
#pragma once

#include "core/YObject.h"
#include "core/containers/YTagBase.h"
#include "text/strings/YString.h"

class YXmlItem;

// An object with a text form, stored under its name as one attribute of an XML item and read back
// from it. Value classes override GetValueText, SetValueText and SetToDefault; Store and Restore work
// through them. A storable may carry a tag (a value, a referred object or an owned object) with a
// callback that belongs to whoever set the tag. One thread at a time; not for the audio thread.
class YStorable : public YObject
{
public:
    // Receives what the tag's user wants; the storable itself never calls it.
    using TagCallback = void (*)(YStorable* storable);

    // A storable named "value", without tag.
    YStorable();
    explicit YStorable(const YString& name);
    YStorable(const YStorable&) = delete;
    YStorable& operator=(const YStorable&) = delete;
    // Deletes an owned tag object.
    ~YStorable() override;

    // The text form of the object. Base: the empty text.
    virtual YString GetValueText();
    // Takes the object's value from a text. Base: nothing.
    virtual void SetValueText(const YString& text);
    // Puts the object back to its default; true when it changed. Base: nothing, false.
    virtual bool SetToDefault();
    // Writes GetValueText as the attribute called by the name (replacing one of the same name,
    // ignoring case); true.
    virtual bool Store(YXmlItem& item);
    // Reads the attribute called by the name through SetValueText, or calls SetToDefault when the
    // item has no such attribute.
    virtual void Restore(YXmlItem& item);

    const YString& GetName() const { return m_name; }
    void SetName(const YString& name) { m_name = name; }

    // Sets the tag: an object referred to (kind 1) or owned (kind 2), with the user's callback. An
    // owned object held before is deleted first.
    void SetTag(YObject* object, int32_t kind, TagCallback callback);
    // Sets the tag to a value (kind 1) with the user's callback.
    void SetTagValue(int64_t value, TagCallback callback);
    const YTagBase& GetTag() const { return m_tag; }
    TagCallback GetTagCallback() const { return m_tagCallback; }

private:
    YString m_name;
    YTagBase m_tag;
    TagCallback m_tagCallback = nullptr;
};
