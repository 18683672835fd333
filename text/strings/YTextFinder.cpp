// YTextFinder: quick sub-string search that ignores accents and, on request, ASCII case.
#include "text/strings/YTextFinder.h"

namespace
{
char16_t LowerAscii(char16_t character)
{
    return (character >= u'A' && character <= u'Z') ? char16_t(character + 32) : character;
}

// The four ways of reading a text character for comparison with a (signed) pattern byte.
struct LiteralExact
{
    static int Fold(char byte) { return static_cast<signed char>(byte); }
};

struct LiteralNoCase
{
    static int Fold(char byte)
    {
        const int value = static_cast<signed char>(byte);
        return (value >= 'A' && value <= 'Z') ? value + 32 : value;
    }
};

struct OwnedExact
{
    static int Fold(char16_t unit) { return YString::RemoveAccent(unit); }
};

struct OwnedNoCase
{
    static int Fold(char16_t unit) { return LowerAscii(YString::RemoveAccent(unit)); }
};

// Quick search of `pattern` (k bytes) in `text` (n characters) from `start`; 0 <= start <= n - k, k > 0.
template <typename TFold, typename TChar>
int QuickSearch(const TChar* text, int n, int start, const char* pattern, int k, const uint32_t* shifts)
{
    int i = start;
    while (i <= n - k)
    {
        int j = 0;
        while (j < k && TFold::Fold(text[i + j]) == static_cast<signed char>(pattern[j]))
        {
            ++j;
        }
        if (j == k)
        {
            return i;
        }
        // The character just after the window decides the step; a window that ends the text has none.
        if (i + k >= n)
        {
            return -1;
        }
        i += int(shifts[static_cast<uint8_t>(TFold::Fold(text[i + k]))]);
    }
    return -1;
}
} // namespace

YTextFinder::YTextFinder(const YString& pattern, bool caseSensitive)
    : m_caseSensitive(caseSensitive)
{
    YString prepared = pattern;
    prepared.RemoveAccents();
    if (!caseSensitive)
    {
        prepared = prepared.GetLowerCase();
    }
    m_pattern = prepared.ToCHARBuffer(false);

    const int k = m_pattern.GetCount();
    const char* bytes = m_pattern.GetData();
    for (uint32_t& shift : m_shifts)
    {
        shift = uint32_t(k) + 1;
    }
    // A later occurrence overrides an earlier one, so each code keeps its last position.
    for (int i = 0; i < k; ++i)
    {
        m_shifts[static_cast<uint8_t>(bytes[i])] = uint32_t(k - i);
    }
}

int YTextFinder::Find(const YString& text, int start) const
{
    const int k = m_pattern.GetCount();
    const int n = text.GetLength();
    if (start < 0)
    {
        start = 0;
    }
    if (start > n - k)
    {
        return -1;
    }
    if (k == 0)
    {
        return start;
    }
    const char* pattern = m_pattern.GetData();
    if (const char* literal = text.GetLiteral())
    {
        return m_caseSensitive ? QuickSearch<LiteralExact>(literal, n, start, pattern, k, m_shifts)
                               : QuickSearch<LiteralNoCase>(literal, n, start, pattern, k, m_shifts);
    }
    const char16_t* units = text.GetUnits();
    return m_caseSensitive ? QuickSearch<OwnedExact>(units, n, start, pattern, k, m_shifts)
                           : QuickSearch<OwnedNoCase>(units, n, start, pattern, k, m_shifts);
}
