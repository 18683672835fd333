// YValueEnum: a value bound to a variable of an enumeration whose names the framework knows.
#pragma once

#include "core/containers/YEnumNameDictionary.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueIndexed.h"
#include "values/YValueRef.h"

// The names of enumeration E, given by the enumeration's owner as a specialisation with kCount and
// either a table Get() or a function Name(index); an owner whose look-up answers something else than 0
// for an unknown name adds its own Parse(text) (an index 0..kCount-1):
//   template <> struct YEnumNames<YLFORandomMode>
//   {
//       static constexpr int kCount = 2;
//       static const char* const* Get() { static const char* const names[] = {"Smooth", "Steps"}; return
//       names; }
//   };
// Values are the name indexes 0..kCount-1.
template <typename E>
struct YEnumNames;

// The value of a name of E: the owner's Parse when it has one; otherwise the index of the name,
// ignoring case and accents, and 0 for an empty or unknown name.
template <typename E>
E YParseEnum(const YString& text)
{
    if constexpr (requires { YEnumNames<E>::Parse(text); })
    {
        return static_cast<E>(YEnumNames<E>::Parse(text));
    }
    else
    {
        static const YEnumNameDictionary dictionary(YEnumNames<E>::Get(), YEnumNames<E>::kCount);
        if (text.IsEmpty())
            return static_cast<E>(0);
        const int found = dictionary.Find(text);
        return static_cast<E>(found < 0 ? 0 : found);
    }
}

// The name of index `index` (0..kCount-1) of E.
template <typename E>
YString YEnumName(int32_t index)
{
    if constexpr (requires { YEnumNames<E>::Name(index); })
        return YEnumNames<E>::Name(index);
    else
        return YString::Borrow(YEnumNames<E>::Get()[index]);
}

// A value bound to a 32-bit int that holds an index of E (how owners keep their enumerations); stored by
// name, an unknown stored name takes what YParseEnum answers. Display text: the name (or the text
// hook's). Construction clamps the variable into 0..N-1 (written back only when it changed), takes the
// result as default and marks the value assigned.
template <typename E>
class YValueEnum : public YValueIndexed
{
public:
    explicit YValueEnum(const YValueRef<int32_t>& record)
    {
        m_binding.Bind(record);
        m_binding.assigned = 1;
        const int32_t index = GetIndex();
        int32_t clamped = index < 0 ? 0 : index;
        if (clamped > YEnumNames<E>::kCount - 1)
            clamped = YEnumNames<E>::kCount - 1;
        if (clamped != index)
            WriteIndex(clamped);
        m_default = clamped;
    }

    // Binds another variable (no clamping, no change report): a window showing the current record.
    void Rebind(const YValueRef<int32_t>& record) { m_binding.Bind(record); }

    // The name (through the text hook when set).
    YString GetValueText() override { return GetText(); }
    // Typed or stored name, through SetText.
    void SetValueText(const YString& text) override { SetText(text); }
    // Reads "id", "default" and "value" (names), then validates.
    void LoadFromXml(YXmlItem& item) override
    {
        YValue::LoadFromXml(item);
        bool hasDefault = false;
        if (item.HasAttribute("default"))
        {
            m_default = static_cast<int32_t>(YParseEnum<E>(item.GetAttribute()));
            WriteIndex(m_default);
            m_binding.assigned = 1;
            hasDefault = true;
        }
        if (item.HasAttribute("value"))
        {
            WriteIndex(static_cast<int32_t>(YParseEnum<E>(item.GetAttribute())));
            m_binding.assigned = 1;
            if (!hasDefault)
                m_default = GetIndex();
        }
        Validate();
    }

    E GetValue() const { return static_cast<E>(*m_binding.variable); }
    int32_t GetIndex() const override { return *m_binding.variable; }
    int32_t GetEntryCount() const override { return YEnumNames<E>::kCount; }
    YString GetEntryText(int32_t index) const override { return YEnumName<E>(index); }

protected:
    void WriteIndex(int32_t index) override { *m_binding.variable = index; }
    uint8_t GetAssignedFlag() const override { return m_binding.assigned; }
    void SetAssignedFlag() override { m_binding.assigned = 1; }
    bool ParseEntry(const YString& text, int32_t& index) const override
    {
        index = static_cast<int32_t>(YParseEnum<E>(text));
        return true;
    }

private:
    YValueBinding<int32_t> m_binding;
};
