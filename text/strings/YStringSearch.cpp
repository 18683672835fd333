// YString: searching, replacing, splitting, trimming, case, accents, comparison and hashing.
#include "core/containers/YStringList.h"
#include "text/strings/YCharacterFilter.h"
#include "text/strings/YString.h"
#include "text/strings/detail/YAccentTable.h"
#include "text/strings/detail/YNoCaseAscii.h"

#include <cstring>

namespace
{
char16_t LowerAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

char16_t UpperAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

bool IsBlank(char16_t c)
{
    return c <= 32;
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsBlankOrDigit(char16_t c)
{
    return IsBlank(c) || IsDigit(c);
}

bool IsRemovableControl(char16_t c)
{
    return (c >= 1 && c <= 8) || (c >= 11 && c <= 31);
}

// The folds of the comparisons; characters up to 191 have no accent to remove, so they take no table
// search.
struct NoCaseFolding
{
    static char16_t Fold(char16_t c) { return c <= 191 ? LowerAscii(c) : YString::FoldNoCase(c); }
};

struct FoldAccents
{
    static char16_t Fold(char16_t c) { return c <= 191 ? c : YString::RemoveAccent(c); }
};
} // namespace

// --- Searching
// -------------------------------------------------------------------------------------------------

int YString::Find(char16_t character, int start) const
{
    if (start < 0)
        start = 0;
    for (int i = start; i < m_length; ++i)
        if (GetAt(i) == character)
            return i;
    return -1;
}

int YString::ReverseFind(char16_t character, int start) const
{
    if (start < 0)
        return -1;
    if (start > m_length - 1)
        start = m_length - 1;
    for (int i = start; i >= 0; --i)
        if (GetAt(i) == character)
            return i;
    return -1;
}

int YString::Find(const YString& pattern, int start) const
{
    if (start < 0)
        start = 0;
    const int patternLength = pattern.m_length;
    if (start > m_length || patternLength == 0)
        return -1;
    for (int i = start; i + patternLength <= m_length; ++i)
    {
        int k = 0;
        while (k < patternLength && GetAt(i + k) == pattern.GetAt(k))
            ++k;
        if (k == patternLength)
            return i;
    }
    return -1;
}

int YString::FindNoCase(const YString& pattern, int start) const
{
    if (start < 0)
        start = 0;
    const int patternLength = pattern.m_length;
    if (start > m_length || patternLength == 0)
        return -1;
    const YString lower = pattern.GetLowerCase();
    for (int i = start; i + patternLength <= m_length; ++i)
    {
        int k = 0;
        while (k < patternLength && LowerAscii(GetAt(i + k)) == lower.GetAt(k))
            ++k;
        if (k == patternLength)
            return i;
    }
    return -1;
}

int YString::Replace(const YString& pattern, const YString& replacement)
{
    int position = FindNoCase(pattern, 0);
    if (position < 0)
        return 0;
    const YString source(*this);
    const YString with(replacement);
    YString result;
    int done = 0;
    int count = 0;
    while (position >= 0)
    {
        result += source.Mid(done, position - done);
        result += with;
        ++count;
        done = position + pattern.m_length;
        position = source.FindNoCase(pattern, done);
    }
    result += source.Mid(done);
    *this = result;
    return count;
}

int YString::Replace(char16_t character, const YString& replacement)
{
    int position = Find(character, 0);
    if (position < 0)
        return 0;
    const YString source(*this);
    const YString with(replacement);
    YString result;
    int done = 0;
    int count = 0;
    while (position >= 0)
    {
        result += source.Mid(done, position - done);
        result += with;
        ++count;
        done = position + 1;
        position = source.Find(character, done);
    }
    result += source.Mid(done);
    *this = result;
    return count;
}

// --- Splitting
// ----------------------------------------------------------------------------------------------------

void YString::Split(char16_t separator, YStringList& pieces) const
{
    int i = 0;
    while (i < m_length)
    {
        while (i < m_length && GetAt(i) == separator)
            ++i;
        const int begin = i;
        while (i < m_length && GetAt(i) != separator)
            ++i;
        if (i > begin)
            pieces.Add(Mid(begin, i - begin));
    }
}

void YString::SplitAtBlanks(YStringList& pieces) const
{
    int i = 0;
    while (i < m_length)
    {
        while (i < m_length && IsBlank(GetAt(i)))
            ++i;
        const int begin = i;
        while (i < m_length && !IsBlank(GetAt(i)))
            ++i;
        if (i > begin)
            pieces.Add(Mid(begin, i - begin));
    }
}

void YString::Split(const YString& separator, YStringList& pieces) const
{
    int position = 0;
    while (position < m_length)
    {
        const int found = FindNoCase(separator, position);
        if (found < 0)
        {
            pieces.Add(Mid(position));
            return;
        }
        pieces.Add(Mid(position, found - position));
        position = found + separator.m_length;
    }
}

// --- Trimming and cleaning
// -------------------------------------------------------------------------------------------

void YString::Trim()
{
    TrimLeft();
    TrimRight();
}

void YString::TrimLeft()
{
    MakeUnique(m_length + 1);
    int count = 0;
    while (count < m_length && IsBlank(m_units[count]))
        ++count;
    Delete(0, count);
}

void YString::TrimRight()
{
    MakeUnique(m_length + 1);
    int end = m_length;
    while (end > 0 && IsBlank(m_units[end - 1]))
        --end;
    Delete(end, m_length - end);
}

void YString::TrimLeftBlanksAndDigits()
{
    MakeUnique(m_length + 1);
    int count = 0;
    while (count < m_length && IsBlankOrDigit(m_units[count]))
        ++count;
    Delete(0, count);
}

void YString::TrimRightBlanksAndDigits()
{
    MakeUnique(m_length + 1);
    int end = m_length;
    while (end > 0 && IsBlankOrDigit(m_units[end - 1]))
        --end;
    Delete(end, m_length - end);
}

void YString::RemoveWhere(bool (*test)(char16_t))
{
    int first = 0;
    while (first < m_length && !test(GetAt(first)))
        ++first;
    if (first == m_length)
        return;
    MakeUnique(m_length + 1);
    int kept = first;
    for (int i = first; i < m_length; ++i)
        if (!test(m_units[i]))
            m_units[kept++] = m_units[i];
    m_length = kept;
    m_units[kept] = 0;
}

void YString::RemoveBlanks()
{
    RemoveWhere(IsBlank);
}

void YString::RemoveControlCharacters()
{
    RemoveWhere(IsRemovableControl);
}

void YString::ReplaceControlCharacters()
{
    for (int i = 0; i < m_length; ++i)
    {
        if (GetAt(i) < 32)
        {
            MakeUnique(m_length + 1);
            for (int k = i; k < m_length; ++k)
                if (m_units[k] < 32)
                    m_units[k] = u' ';
            return;
        }
    }
}

void YString::ApplyFilter(const YCharFilter::Interface& filter)
{
    int first = 0;
    while (first < m_length && filter.Accept(GetAt(first)))
        ++first;
    if (first == m_length)
        return;
    MakeUnique(m_length + 1);
    int kept = first;
    for (int i = first; i < m_length; ++i)
        if (filter.Accept(m_units[i]))
            m_units[kept++] = m_units[i];
    m_length = kept;
    m_units[kept] = 0;
}

void YString::ApplyFilter(const YCharFilter::Interface* filter)
{
    if (filter != nullptr)
        ApplyFilter(*filter);
}

void YString::RemoveNonAlphanumeric()
{
    RemoveBlanks();
    ApplyFilter(YCharFilter::gAlphaStrict);
}

bool YString::IsNumber() const
{
    for (int i = 0; i < m_length; ++i)
        if (!IsDigit(GetAt(i)))
            return false;
    return true;
}

// --- Case and accents
// -------------------------------------------------------------------------------------------------

YString YString::ChangeAsciiCase(bool toUpper) const
{
    const char16_t first = toUpper ? u'a' : u'A';
    const char16_t last = toUpper ? u'z' : u'Z';
    YString result(*this);
    for (int i = 0; i < m_length; ++i)
    {
        const char16_t c = GetAt(i);
        if (c >= first && c <= last)
        {
            result.MakeUnique(m_length + 1);
            for (int k = i; k < m_length; ++k)
                result.m_units[k] = toUpper ? UpperAscii(result.m_units[k]) : LowerAscii(result.m_units[k]);
            break;
        }
    }
    return result;
}

YString YString::GetLowerCase() const
{
    return ChangeAsciiCase(false);
}

YString YString::GetUpperCase() const
{
    return ChangeAsciiCase(true);
}

YString YString::Capitalize() const
{
    YString result(*this);
    result.Trim();
    if (result.m_length == 0)
        return result;
    result.m_units[0] = UpperAscii(result.m_units[0]);
    // The first letter or digit after the second character decides whether the rest is lower-cased
    // ("aBc" keeps "ABc", "x1Y" gives "X1y").
    bool lowerRest = true;
    for (int i = 2; i < result.m_length; ++i)
    {
        const char16_t c = result.m_units[i];
        if (c >= u'a' && c <= u'z')
        {
            lowerRest = false;
            break;
        }
        if ((c >= u'A' && c <= u'Z') || IsDigit(c))
            break;
    }
    if (lowerRest)
        for (int i = 1; i < result.m_length; ++i)
            result.m_units[i] = LowerAscii(result.m_units[i]);
    return result;
}

char16_t YString::RemoveAccent(char16_t character)
{
    if (character <= 191)
        return character;
    int low = 0;
    int high = kYAccentTableSize - 1;
    while (low <= high)
    {
        const int middle = (low + high) / 2;
        const uint16_t code = gYAccentTable[middle].accented;
        if (code == character)
            return char16_t(gYAccentTable[middle].base);
        if (code < character)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return character;
}

void YString::RemoveAccents()
{
    for (int i = 0; i < m_length; ++i)
    {
        if (RemoveAccent(GetAt(i)) != GetAt(i))
        {
            MakeUnique(m_length + 1);
            for (int k = i; k < m_length; ++k)
                m_units[k] = RemoveAccent(m_units[k]);
            return;
        }
    }
}

// --- Comparison and hashing
// -------------------------------------------------------------------------------------------

namespace
{
char16_t UnitAt(const char* text, int index)
{
    return char16_t(int16_t(static_cast<signed char>(text[index])));
}

char16_t UnitAt(const char16_t* text, int index)
{
    return text[index];
}

// The comparison over two character arrays of either width. Every index read stays within 0 ... length:
// the loop ends at the first terminator (a zero unit). Equal units fold equally, so only units that
// differ are folded.
template <typename TFold, typename TA, typename TB>
int64_t CompareRun(const TA* a, const TB* b, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const char16_t ra = UnitAt(a, i);
        const char16_t rb = UnitAt(b, i);
        if (ra == rb)
        {
            if (ra == 0)
                return 0;
            continue;
        }
        const char16_t ca = TFold::Fold(ra);
        const char16_t cb = TFold::Fold(rb);
        if (ca != cb)
            return int64_t(ca) - int64_t(cb);
        if (ca == 0)
            return 0;
    }
    return 0;
}

// Eight bytes read from any alignment.
uint64_t LoadWord(const void* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof(word));
    return word;
}

// Whether a word of 8-bit or 16-bit characters holds a zero one.
template <typename TChar>
bool HasZero(uint64_t word)
{
    constexpr uint64_t lows = sizeof(TChar) == 1 ? 0x0101010101010101u : 0x0001000100010001u;
    return ((word - lows) & ~word & (lows << (8 * sizeof(TChar) - 1))) != 0;
}

// The number of leading positions below `limit` at which both arrays hold the same non-zero unit,
// stepping a word at a time; it may stop short of the first difference, never beyond it. The unit loop
// goes on from there, so the exact run costs no folding and no test per character.
template <typename TChar>
int SkipExactRun(const TChar* a, const TChar* b, int limit)
{
    constexpr int step = int(sizeof(uint64_t) / sizeof(TChar));
    int i = 0;
    for (; i + step <= limit; i += step)
    {
        const uint64_t word = LoadWord(a + i);
        if (word != LoadWord(b + i) || HasZero<TChar>(word))
            break;
    }
    return i;
}

// Four 16-bit units below 0x100 narrowed to their four low bytes, in order.
uint32_t NarrowFour(uint64_t units)
{
    const uint64_t x = (units | (units >> 8)) & 0x0000FFFF0000FFFFu;
    return uint32_t(x | (x >> 16));
}

// Eight characters a step, then four: the units must all lie below 0x80 (a byte from 0x80 up widens
// with its sign, which the unit loop handles), their low bytes then equal the bytes, and no byte is zero.
[[gnu::always_inline]] inline int SkipExactRun(const char* a, const char16_t* b, int limit)
{
    constexpr uint64_t kAbove7F = 0xFF80FF80FF80FF80u;
    int i = 0;
    for (; i + 8 <= limit; i += 8)
    {
        const uint64_t bytes = LoadWord(a + i);
        const uint64_t low = LoadWord(b + i);
        const uint64_t high = LoadWord(b + i + 4);
        if (((low | high) & kAbove7F) != 0 ||
            (uint64_t(NarrowFour(low)) | (uint64_t(NarrowFour(high)) << 32)) != bytes || HasZero<char>(bytes))
            return i;
    }
    if (i + 4 <= limit)
    {
        uint32_t bytes;
        std::memcpy(&bytes, a + i, sizeof(bytes));
        const uint64_t units = LoadWord(b + i);
        if ((units & kAbove7F) == 0 && NarrowFour(units) == bytes &&
            !HasZero<char>(bytes | 0xFFFFFFFF00000000u))
            i += 4;
    }
    return i;
}

[[gnu::always_inline]] inline int SkipExactRun(const char16_t* a, const char* b, int limit)
{
    return SkipExactRun(b, a, limit);
}

// CompareRun after the exact run both arrays start with. `available` is the smaller number of units
// either array holds before its terminator, so the words read stay inside both.
template <typename TFold, typename TA, typename TB>
int64_t CompareRunSkipping(const TA* a, const TB* b, int available, int count)
{
    const int skipped = SkipExactRun(a, b, available < count ? available : count);
    return CompareRun<TFold>(a + skipped, b + skipped, count - skipped);
}

template <typename TFold, typename TA>
int64_t CompareRunWith(const TA* a, int available, const YString& b, int bStart, int count)
{
    if (b.GetLength() - bStart < available)
        available = b.GetLength() - bStart;
    if (const char* literal = b.GetLiteral())
        return CompareRunSkipping<TFold>(a, literal + bStart, available, count);
    return CompareRunSkipping<TFold>(a, b.GetUnits() + bStart, available, count);
}
} // namespace

template <typename TFold>
int64_t YString::CompareFolded(const YString& a, int aStart, const YString& b, int bStart, int count)
{
    aStart = aStart < 0 ? 0 : (aStart > a.m_length ? a.m_length : aStart);
    bStart = bStart < 0 ? 0 : (bStart > b.m_length ? b.m_length : bStart);
    if (a.IsLiteral())
        return CompareRunWith<TFold>(a.m_literal + aStart, a.m_length - aStart, b, bStart, count);
    return CompareRunWith<TFold>(a.m_units + aStart, a.m_length - aStart, b, bStart, count);
}

int64_t YString::CompareNoCase(const YString& a, int aStart, const YString& b, int bStart, int count)
{
    return CompareFolded<NoCaseFolding>(a, aStart, b, bStart, count);
}

int64_t YString::CompareNoCase(const YString& a, const YString& b)
{
    // Two 8-bit texts (the names of documents and the keys looked up in them) are compared here while
    // every byte that differs is ASCII, which folds to its lower case alone; the first other byte that
    // differs leaves the comparison to the general form. Equal bytes, the terminators included, are
    // taken as the general form takes them.
    if (a.IsLiteral() && b.IsLiteral())
    {
        const unsigned char* x = reinterpret_cast<const unsigned char*>(a.m_literal);
        const unsigned char* y = reinterpret_cast<const unsigned char*>(b.m_literal);
        const int shorter = a.m_length < b.m_length ? a.m_length : b.m_length;
        int i = 0;
        for (; i + 8 <= shorter; i += 8)
        {
            const uint64_t word = LoadWord(x + i);
            if (word != LoadWord(y + i) || HasZero<char>(word))
                break;
        }
        int64_t result = 0;
        if (YCompareAsciiNoCase(a.m_literal, b.m_literal, i, result))
            return result;
    }
    // The whole strings: no start to clamp.
    if (a.IsLiteral())
        return CompareRunWith<NoCaseFolding>(a.m_literal, a.m_length, b, 0, 0x7fffffff);
    return CompareRunWith<NoCaseFolding>(a.m_units, a.m_length, b, 0, 0x7fffffff);
}

int64_t YString::Compare(const YString& a, int aStart, const YString& b, int bStart, int count)
{
    return CompareFolded<FoldAccents>(a, aStart, b, bStart, count);
}

int64_t YString::Compare(const YString& a, const YString& b)
{
    return CompareFolded<FoldAccents>(a, 0, b, 0, 0x7fffffff);
}

bool YString::EqualsNoCase(const YString& other) const
{
    return CompareNoCase(*this, other) == 0;
}

uint32_t YString::GetHash() const
{
    uint32_t hash = 0;
    auto mix = [&](int i)
    {
        const char16_t c = LowerAscii(GetAt(i));
        const int32_t value = static_cast<signed char>(c & 0xFF);
        hash ^= uint32_t(value) << i;
    };
    if (m_length <= 15)
    {
        for (int i = 0; i < m_length; ++i)
            mix(i);
    }
    else
    {
        const int bound = m_length / 4 < 8 ? m_length / 4 : 8;
        for (int i = 0; i < bound; i += 4)
            mix(i);
    }
    return hash;
}
