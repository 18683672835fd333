// YEntityTable: escaping and decoding of entity references; the shared markup table.
#include "text/xml/YEntityTable.h"

namespace
{
// The numeric reference at `ampersand` ("&#65;", "&#x41;"): its code and the index past its ';'; false
// for anything else (no digits, no ';', a code of 0, a surrogate or above 0x10FFFF).
bool ReadNumericReference(const YString& text, int ampersand, uint32_t& code, int& end)
{
    const int length = text.GetLength();
    int i = ampersand + 1;
    if (i >= length || text[i] != u'#')
        return false;
    ++i;
    const bool hex = i < length && (text[i] == u'x' || text[i] == u'X');
    if (hex)
        ++i;
    // Remembers where the digits begin, so that "&#;" and "&#x;" can be refused below: with no
    // digit read, i still equals this index.
    const int digits = i;
    uint32_t value = 0;
    for (; i < length; ++i)
    {
        const char16_t c = text[i];
        uint32_t digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            break;
        value = value * (hex ? 16 : 10) + digit;
        // Tested after each digit, so value is at most 0x10FFFF before the next step, and 0x10FFFF
        // * 16 + 15 = 0x10FFFFF fits 32 bits. However long the digit run is, it cannot wrap round
        // to a valid code.
        if (value > 0x10FFFF)
            return false;
    }
    if (i == digits || i >= length || text[i] != u';')
        return false;
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    code = value;
    end = i + 1;
    return true;
}

// Appends characters start ... start + count - 1 of text to result without an intermediate string.
void AppendRange(YString& result, const YString& text, int start, int count)
{
    // Adjoining references leave an empty run between them, as in "&lt;&gt;", and Escape and
    // Decode rely on it being skipped here.
    if (count <= 0)
        return;
    // A string without UTF-16 units holds its characters as an 8-bit literal; the offset counts
    // characters in either form.
    if (const char16_t* units = text.GetUnits())
        result.Append(units + start, count);
    else
        result.Append(text.GetLiteral() + start, count);
}
} // namespace

const YEntityPair YEntityTable::kMarkupEntities[6] = {
    {'&', "amp"}, {'<', "lt"}, {'>', "gt"}, {'\'', "apos"}, {'"', "quot"}, {10, "#10"},
};

// '&' has to stay first here too, for Escape without an index. Decoding the "#n" names needs no
// pairs, since Decode reads numeric references itself: the six-pair markup table also turns "&#9;"
// back into a tab.
const YEntityPair YEntityTable::kXmlEntities[kXmlEntityCount] = {
    {'&', "amp"}, {'<', "lt"}, {'>', "gt"}, {'\'', "apos"}, {'"', "quot"}, {1, "#1"},
    {2, "#2"},    {3, "#3"},   {4, "#4"},   {5, "#5"},      {6, "#6"},     {7, "#7"},
    {8, "#8"},    {9, "#9"},   {10, "#10"}, {11, "#11"},    {12, "#12"},   {13, "#13"},
    {14, "#14"},  {15, "#15"}, {16, "#16"}, {17, "#17"},    {18, "#18"},   {19, "#19"},
    {20, "#20"},  {21, "#21"}, {22, "#22"}, {23, "#23"},    {24, "#24"},   {25, "#25"},
    {26, "#26"},  {27, "#27"}, {28, "#28"}, {29, "#29"},    {30, "#30"},   {31, "#31"},
};

YEntityTable::YEntityTable(const YEntityPair* pairs, int count)
    : m_count(count < 0 ? 0 : count)
    , m_pairs(pairs)
    , m_index(nullptr)
{
}

YEntityTable::~YEntityTable()
{
    FreeIndex();
}

void YEntityTable::BuildIndex()
{
    FreeIndex();
    m_index = new Index();
    for (bool& flag : m_index->flags)
        flag = false;
    for (int i = 0; i < m_count; ++i)
    {
        const uint8_t character = m_pairs[i].character;
        m_index->flags[character] = true;
        YString reference("&");
        reference += m_pairs[i].name;
        reference += ";";
        m_index->entries[character] = reference;
    }
}

void YEntityTable::FreeIndex()
{
    delete m_index;
    // Null sends Escape back to its pair-by-pair path and lets BuildIndex or the destructor call
    // this again, as deleting null does nothing.
    m_index = nullptr;
}

YString YEntityTable::Escape(const YString& text) const
{
    if (m_index == nullptr)
    {
        // '&' comes first in the markup table, so the ampersands of inserted references are never
        // escaped a second time.
        YString result(text);
        for (int i = 0; i < m_count; ++i)
        {
            YString reference("&");
            reference += m_pairs[i].name;
            reference += ";";
            result.Replace(char16_t(m_pairs[i].character), reference);
        }
        return result;
    }

    const int length = text.GetLength();
    int runStart = 0;
    bool changed = false;
    YString result;
    const char16_t* units = text.GetUnits();
    for (int i = 0; i < length; ++i)
    {
        const char16_t character = units != nullptr ? units[i] : text[i];
        // The range test must come first: flags has 256 entries and a UTF-16 unit can be larger.
        if (character >= 256 || !m_index->flags[character])
            continue;
        if (!changed)
        {
            result.MakeUnique(length + 16);
            changed = true;
        }
        AppendRange(result, text, runStart, i - runStart);
        result += m_index->entries[character];
        runStart = i + 1;
    }
    if (!changed)
        return text;
    // Adds what follows the last reference. For "a<b" the loop appended "a" and "&lt;" and left
    // runStart at 2, so "b" is still due.
    AppendRange(result, text, runStart, length - runStart);
    return result;
}

YString YEntityTable::Decode(const YString& text) const
{
    const int length = text.GetLength();
    int ampersand = text.Find(u'&', 0);
    if (ampersand < 0)
        return text;

    YString result;
    // Decoding never lengthens the text: a reference gives one unit, or two for a code above
    // 0xFFFF, which takes at least eight characters to write ("&#65536;").
    result.MakeUnique(length + 1);
    int runStart = 0;
    while (ampersand >= 0)
    {
        uint32_t code = 0;
        int end = 0;
        if (ReadNumericReference(text, ampersand, code, end))
        {
            AppendRange(result, text, runStart, ampersand - runStart);
            if (code > 0xFFFF)
            {
                // Splits the code into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
                // upper bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
                result += char16_t(0xD800 + ((code - 0x10000) >> 10));
                result += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
            }
            else
            {
                result += char16_t(code);
            }
            // The search resumes behind the reference, so "&#38;lt;" decodes to "&lt;" and not on
            // to "<".
            runStart = end;
            ampersand = text.Find(u'&', runStart);
            continue;
        }
        int matched = -1;
        int nameLength = 0;
        // The loop must end at the first match, because nameLength has to remain that of the
        // matched pair for the step past the reference.
        for (int i = 0; i < m_count && matched < 0; ++i)
        {
            const YString name = YString::Borrow(m_pairs[i].name);
            nameLength = name.GetLength();
            if (YString::CompareNoCase(text, ampersand + 1, name, 0, nameLength) == 0)
                matched = i;
        }
        if (matched < 0)
        {
            // runStart stays where it is, so the unmatched '&' is copied later as part of the
            // plain run.
            ampersand = text.Find(u'&', ampersand + 1);
            continue;
        }
        AppendRange(result, text, runStart, ampersand - runStart);
        result += char16_t(m_pairs[matched].character);
        // The '&', the name and the one character after it (the ';') make way for the character.
        runStart = ampersand + 1 + nameLength + 1;
        // A text may end right after the name: "&amp" gives 0 + 1 + 3 + 1 = 5 for a length of 4.
        if (runStart > length)
            runStart = length;
        ampersand = text.Find(u'&', runStart);
    }
    AppendRange(result, text, runStart, length - runStart);
    return result;
}

const YEntityTable& YEntityTable::GetMarkupTable()
{
    static const YEntityTable table(kMarkupEntities, 6);
    return table;
}

YString YString::EscapeMarkup(const YString& text)
{
    return YEntityTable::GetMarkupTable().Escape(text);
}
