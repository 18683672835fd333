// YValueList: an integer index into a list of texts; YValueContentList: the same shown with contents.
#pragma once

#include "core/containers/YList.h"
#include "core/containers/YStringList.h"
#include "values/YValueIndexed.h"
#include "values/YValueRef.h"

#include <type_traits>

// An index into entries given at construction: a YStringList (L = YStringList const&) or an array of C
// strings (L = char const* const*). The entries belong to the caller and outlive the value. Stored by
// the entry text; typed or stored text selects the first entry equal to it ignoring case and accents,
// and an unknown text is refused (the index stays). Construction clamps the variable into 0..count-1
// (0 without entries), writes it back, takes it as default and marks the value assigned.
template <typename T, typename L, typename I>
class YValueList : public YValueIndexed
{
    static_assert(std::is_same_v<I, int>, "list values bind a 32-bit index");

public:
    using EntriesPointer = std::conditional_t<std::is_reference_v<L>, const std::remove_cvref_t<L>*, L>;

    YValueList(L entries, const YValueRef<int32_t>& record, int32_t count)
        : m_count(count)
    {
        if constexpr (std::is_reference_v<L>)
            m_entries = &entries;
        else
            m_entries = entries;
        m_binding.Bind(record);
        int32_t index = *m_binding.variable;
        if (count <= 0 || index < 0)
            index = 0;
        else if (index > count - 1)
            index = count - 1;
        *m_binding.variable = index;
        m_default = index;
        m_binding.assigned = 1;
    }

    // Binds another variable (no clamping, no change report): a window showing the current record.
    void Rebind(const YValueRef<int32_t>& record) { m_binding.Bind(record); }

    YString GetValueText() override { return FormatText(); }
    void SetValueText(const YString& text) override { ParseText(text); }

    int32_t GetIndex() const override { return *m_binding.variable; }
    int32_t GetEntryCount() const override { return m_count; }
    YString GetEntryText(int32_t index) const override
    {
        if constexpr (std::is_reference_v<L>)
            return (*m_entries)[index];
        else
            return YString(m_entries[index]);
    }

protected:
    void WriteIndex(int32_t index) override { *m_binding.variable = index; }
    uint8_t GetAssignedFlag() const override { return m_binding.assigned; }
    void SetAssignedFlag() override { m_binding.assigned = 1; }
    bool ParseEntry(const YString& text, int32_t& index) const override
    {
        for (int32_t i = 0; i < m_count; ++i)
            if (YString::CompareNoCase(GetEntryText(i), text) == 0)
            {
                index = i;
                return true;
            }
        return false;
    }

private:
    EntriesPointer m_entries;
    int32_t m_count;
    YValueBinding<int32_t> m_binding;
};

using YValueStringList = YValueList<YString, YStringList const&, int>;
using YValueCStringList = YValueList<char const*, char const* const*, int>;

// A list value that shows one content per entry (an icon, a styled text) instead of the plain entry
// text. The contents belong to the caller; a missing, empty or too short list shows empty contents.
template <typename L>
class YValueContentList : public L
{
public:
    template <typename TEntries>
    YValueContentList(TEntries&& entries, const YValueRef<int32_t>& record, int32_t count,
                      const YList<YContent>* contents)
        : L(std::forward<TEntries>(entries), record, count)
        , m_contents(contents)
    {
    }

    YContent GetContent() override { return ContentAt(this->GetIndex()); }
    YContent GetContentFrom01(double x) override { return ContentAt(this->IndexAt01(x)); }
    YContent GetItemContent(int index) override { return ContentAt(index); }

private:
    YContent ContentAt(int64_t index) const
    {
        if (m_contents == nullptr || index < 0 || index >= m_contents->GetCount())
            return YContent();
        return (*m_contents)[static_cast<int>(index)];
    }

    const YList<YContent>* m_contents;
};
