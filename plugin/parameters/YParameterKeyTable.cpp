// YParameterKeyTable: making and keeping the tables of the process.
#include "plugin/parameters/YParameterKeyTable.h"

#include "core/sync/YLock.h"
#include "core/sync/YLocker.h"
#include "plugin/parameters/YPluginParameterDescriptor.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace
{
// Appends the text's characters when all are plain ASCII (1 ... 127); false otherwise.
bool AppendPlain(std::string& out, const YString& text)
{
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i)
    {
        const char16_t c = text[i];
        // Characters before a refused one are already in the output; Keep drops the whole text on
        // false, so nothing is undone here.
        if (c == 0 || c > 127)
            return false;
        out += char(c);
    }
    return true;
}
} // namespace

// Tables are told apart by the joined identifier text alone, so descriptor sets share one when
// identifiers and order agree, whatever their names or values. A count of 0 is accepted even with
// a null array and gives a table without keys.
const YParameterKeyTable* YParameterKeyTable::Keep(const YPluginParameterDescriptor* descriptors,
                                                   int32_t count)
{
    if (count < 0 || (count > 0 && descriptors == nullptr))
        return nullptr;
    std::string identifiers;
    std::vector<uint32_t> identifierStarts;
    identifierStarts.reserve(size_t(count));
    for (int32_t k = 0; k < count; ++k)
    {
        identifierStarts.push_back(uint32_t(identifiers.size()));
        if (!AppendPlain(identifiers, descriptors[k].id))
            return nullptr;
        // The terminator keeps the joined text unambiguous: "ab", "c" and "a", "bc" would
        // otherwise both read "abc" and share a table. AppendPlain refuses character 0, so none
        // sits inside an identifier.
        identifiers += '\0';
    }
    static YLock lock;
    // Never erased; a deque keeps each table where it was made.
    static std::deque<YParameterKeyTable> tables;
    // Search and insertion share one lock, so two threads bringing the same new identifiers cannot
    // both add a table, and no thread finds one that is half filled.
    YLocker locked(lock);
    for (const YParameterKeyTable& table : tables)
        if (table.m_identifiers == identifiers)
            return &table;
    YParameterKeyTable& table = tables.emplace_back();
    table.m_identifiers = std::move(identifiers);
    table.m_identifierStarts = std::move(identifierStarts);
    std::vector<uint32_t> starts;
    starts.reserve(4 * size_t(count));
    for (int32_t k = 0; k < count; ++k)
    {
        const char* id = table.m_identifiers.data() + table.m_identifierStarts[size_t(k)];
        // The suffix order fixes the slots that KeysOf and the attribute order count on: slot s of
        // descriptor k is key 4 * k + s, so "parameterGainEnum" of descriptor 2 is key 9.
        for (const char* suffix : {"", "Enum", "Collapsed", "PresetManager"})
        {
            // Kept as an offset, since appending may move the text and leave a pointer dangling.
            starts.push_back(uint32_t(table.m_text.size()));
            table.m_text += "parameter";
            table.m_text += id;
            table.m_text += suffix;
            table.m_text += '\0';
        }
    }
    // Borrowed once the text no longer moves.
    table.m_keys.reserve(starts.size());
    for (const uint32_t start : starts)
        table.m_keys.push_back(YString::Borrow(table.m_text.data() + start));
    table.m_attributeOrder.reserve(3 * size_t(count));
    // Slot 3, the preset manager key, stays out: two descriptors give 0, 1, 2, 4, 5, 6 before
    // sorting.
    for (int32_t k = 0; k < count; ++k)
        for (uint32_t slot = 0; slot < 3; ++slot)
            table.m_attributeOrder.push_back(4 * uint32_t(k) + slot);
    std::stable_sort(table.m_attributeOrder.begin(), table.m_attributeOrder.end(),
                     [&table](uint32_t a, uint32_t b)
                     { return YString::CompareNoCase(table.m_keys[a], table.m_keys[b]) < 0; });
    return &table;
}

bool YParameterKeyTable::Matches(const YPluginParameterDescriptor* descriptors, int32_t count) const
{
    if (count < 0 || size_t(count) != m_identifierStarts.size())
        return false;
    // Each identifier is the plain ASCII between its start and the terminator before the next one: its
    // length is known without a scan, and only identifiers of that length are compared.
    for (int32_t k = 0; k < count; ++k)
    {
        const size_t start = m_identifierStarts[size_t(k)];
        const size_t next = size_t(k) + 1 < m_identifierStarts.size() ? m_identifierStarts[size_t(k) + 1]
                                                                      : m_identifiers.size();
        // Identifiers "Gain" and "Mix" start at 0 and 5 in a text of 9 bytes: 5 - 0 - 1 = 4 and 9
        // - 5 - 1 = 3.
        const int length = int(next - start - 1);
        const YString& id = descriptors[k].id;
        if (id.GetLength() != length)
            return false;
        const char* text = m_identifiers.data() + start;
        if (const char* literal = id.GetLiteral())
        {
            if (std::memcmp(literal, text, size_t(length)) != 0)
                return false;
            continue;
        }
        const char16_t* units = id.GetUnits();
        // A unit beyond ASCII equals no byte of the table, so such an identifier fails here
        // without a check of its own.
        for (int i = 0; i < length; ++i)
            if (units[i] != char16_t(uint8_t(text[i])))
                return false;
    }
    return true;
}
