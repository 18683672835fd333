// YString: number-to-text and text-to-number conversions, independent of the process locale.
#include "core/YException.h"
#include "text/strings/YString.h"

#include <locale.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace
{
const char kDigits[] = "0123456789ABCDEF";

// The C locale as a locale object, made once; formatting and parsing through it ignore the process
// locale (a host running with a comma decimal separator still gets "0.5").
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

int ClampBase(int base)
{
    return (base < 2 || base > 16) ? 10 : base;
}

YString DigitsToString(uint64_t magnitude, bool negative, int base, int width, char16_t fill)
{
    // Digits from the least significant end into 64 units whose last is the terminator: at most 63
    // characters, so the width is kept to 62 digits.
    char16_t buffer[64];
    int position = 63;
    buffer[position] = 0;
    if (width < 0)
        width = 0;
    if (width > 62)
        width = 62;
    base = ClampBase(base);
    do
    {
        buffer[--position] = char16_t(kDigits[magnitude % uint64_t(base)]);
        magnitude /= uint64_t(base);
    } while (magnitude != 0);
    while (63 - position < width)
        buffer[--position] = fill;
    if (negative)
        buffer[--position] = u'-';
    return YString(buffer + position, 63 - position);
}
} // namespace

YString YString::FromInteger(int64_t value, int base, int width, char16_t fill)
{
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    return DigitsToString(magnitude, negative, base, width, fill);
}

YString YString::FromUnsigned(uint64_t value, int base, int width, char16_t fill)
{
    return DigitsToString(value, false, base, width, fill);
}

YString YString::FromDouble(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 99)
        decimals = 99;
    // Fixed notation below 10 decimals ("%.2f"), general notation with that many significant digits from
    // 10 on ("%.12g"); to_chars gives printf's text in the C locale.
    char buffer[512];
    const std::chars_format format = decimals <= 9 ? std::chars_format::fixed : std::chars_format::general;
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, format, decimals);
    if (result.ec != std::errc())
        return YString();
    return YString(buffer, int(result.ptr - buffer));
}

YString YString::FromPrintf(const char* format, ...)
{
    char buffer[8192];
    buffer[0] = 0;
    const locale_t previous = uselocale(CLocale());
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, 8191, format, arguments);
    va_end(arguments);
    uselocale(previous);
    buffer[8191] = 0;
    return YString(static_cast<char*>(buffer));
}

int64_t YString::ToInteger(int base, int* used) const
{
    int i = 0;
    bool negative = false;
    if (m_length > 0 && GetAt(0) == u'-')
    {
        negative = true;
        i = 1;
    }
    uint64_t value = 0;
    if (base == 10)
    {
        for (; i < m_length; ++i)
        {
            const char16_t c = GetAt(i);
            if (c < u'0' || c > u'9')
                break;
            value = value * 10 + uint64_t(c - u'0');
        }
    }
    else
    {
        for (; i < m_length; ++i)
        {
            const char16_t c = GetAt(i);
            int digit;
            if (c >= u'0' && c <= u'9')
                digit = c - u'0';
            else if (c >= u'A' && c <= u'F')
                digit = c - u'A' + 10;
            else if (c >= u'a' && c <= u'f')
                digit = c - u'a' + 10;
            else
                break;
            if (digit >= base)
                break;
            value = value * uint64_t(base) + uint64_t(digit);
        }
    }
    if (used != nullptr)
        *used = i;
    return negative ? int64_t(uint64_t(0) - value) : int64_t(value);
}

double YString::ToDouble() const
{
    // A short owned text is narrowed on the stack as ToCHARBuffer narrows it: numbers are read by the
    // thousand from documents, and a block for each is most of their cost.
    constexpr int kShort = 64;
    if (!IsLiteral() && m_length < kShort)
    {
        char bytes[kShort];
        for (int i = 0; i < m_length; ++i)
            bytes[i] = char(RemoveAccent(m_units[i]) & 0xFF);
        bytes[m_length] = 0;
        return strtod_l(bytes, nullptr, CLocale());
    }
    const YCHARBuffer bytes = ToCHARBuffer(true);
    if (bytes.GetData() == nullptr)
        return 0.0;
    return strtod_l(bytes.GetData(), nullptr, CLocale());
}

int YString::HexDigitValue(char16_t character)
{
    if (character >= u'0' && character <= u'9')
        return character - u'0';
    if (character >= u'A' && character <= u'F')
        return character - u'A' + 10;
    if (character >= u'a' && character <= u'f')
        return character - u'a' + 10;
    YThrow("Invalid character to be converted to a number.");
}
