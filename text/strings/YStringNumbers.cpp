// YString: number-to-text and text-to-number conversions, independent of the process locale.
#include "core/YException.h"
#include "text/strings/YString.h"

#include <locale.h>

#include <charconv>
#include <climits>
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

namespace
{
// The text that general notation with `digits` significant digits (1 ... 15) gives of a value that is the
// double nearest to a decimal of at most six decimals, at most `digits` significant digits and a size of
// 1e-4 or more (or zero): the decimal itself, without trailing zeros ("0.5", "-12", "440"). That text reads
// back as the value, so it is the exact text too. Writes it to `out` and answers its length; 0 for any
// other value.
// The significant digits of a number's text (sign, point and exponent aside, leading and trailing zeros
// not counted): 1 for "100", "0.0001" and "5e-324".
int SignificantDigits(const char* text, const char* end)
{
    int counted = 0;
    int zeros = 0;
    bool started = false;
    for (; text < end && *text != 'e'; ++text)
    {
        if (*text < '0' || *text > '9')
            continue;
        if (*text == '0')
        {
            // Zeros count once a digit follows them, and only after the first digit that is not one.
            zeros += started ? 1 : 0;
            continue;
        }
        started = true;
        counted += zeros + 1;
        zeros = 0;
    }
    return counted;
}

int ShortDecimalText(double value, int digits, char* out)
{
    static constexpr double kPowers[] = {1.0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (digits > 15)
        return 0;
    const bool negative = std::signbit(value);
    const double size = std::fabs(value);
    int length = 0;
    if (negative)
        out[length++] = '-';
    if (size == 0.0)
    {
        out[length++] = '0';
        return length;
    }
    const double bound = kPowers[digits];
    if (!(size >= 1e-4 && size < bound))
        return 0;
    for (int decimals = 0; decimals <= 6; ++decimals)
    {
        // The scaled value is within an ulp of an integer below 2^50: rounding finds that integer, and
        // the correctly rounded division tells whether the value is the double nearest to the decimal.
        const double scaled = std::nearbyint(size * kPowers[decimals]);
        if (scaled >= bound)
            return 0;
        if (scaled / kPowers[decimals] != size)
            continue;
        uint64_t whole = uint64_t(scaled);
        char reversed[24];
        int count = 0;
        int fraction = decimals;
        // Trailing zeros of the fraction are dropped, and the point with an empty fraction.
        while (fraction > 0 && whole % 10 == 0)
        {
            whole /= 10;
            --fraction;
        }
        for (int i = 0; i < fraction; ++i, whole /= 10)
            reversed[count++] = char('0' + whole % 10);
        if (fraction > 0)
            reversed[count++] = '.';
        do
        {
            reversed[count++] = char('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        while (count > 0)
            out[length++] = reversed[--count];
        return length;
    }
    return 0;
}
} // namespace

YString YString::FromDoubleExact(double value, int digits)
{
    if (!std::isfinite(value))
        return FromDouble(value, 12);
    digits = digits < 1 ? 1 : (digits > 17 ? 17 : digits);
    char buffer[64];
    // The usual values of parameters and settings are short decimals: their text without a conversion.
    if (const int length = ShortDecimalText(value, digits, buffer))
        return YString(buffer, length);
    if (digits <= 14)
    {
        // The shortest text first: with more significant digits than `digits`, no text of that many reads
        // back, so it is the answer; with at most that many, the general text of `digits` digits names the
        // same decimal (the value lies far closer to it than to any other of that many digits) and reads
        // back. The answer of the conversions below, without reading a text back.
        const std::to_chars_result shortest = std::to_chars(buffer, buffer + sizeof(buffer), value);
        if (SignificantDigits(buffer, shortest.ptr) > digits)
            return YString(buffer, int(shortest.ptr - buffer));
        const std::to_chars_result general =
            std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, digits);
        return YString(buffer, int(general.ptr - buffer));
    }
    std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, digits);
    double read = 0.0;
    const std::from_chars_result back = std::from_chars(buffer, result.ptr, read);
    // Texts that read back keep their form, so documents of such values stay the same byte for byte;
    // the others take the shortest text of the value, which is exact by construction.
    if (back.ec != std::errc() || read != value)
        result = std::to_chars(buffer, buffer + sizeof(buffer), value);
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
        // Decimal text names a quantity: beyond the signed 64-bit range it saturates, never wraps.
        bool overflow = false;
        for (; i < m_length; ++i)
        {
            const char16_t c = GetAt(i);
            if (c < u'0' || c > u'9')
                break;
            const uint64_t digit = uint64_t(c - u'0');
            if (value > (UINT64_MAX - digit) / 10)
                overflow = true;
            else
                value = value * 10 + digit;
        }
        const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
        if (overflow || value > limit)
            value = limit;
    }
    else
    {
        // Other bases spell bit patterns (digests, colours): the low 64 bits are kept.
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

uint64_t YString::ToUnsigned(int base) const
{
    uint64_t value = 0;
    bool overflow = false;
    for (int i = 0; i < m_length; ++i)
    {
        const char16_t c = GetAt(i);
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base != 10 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (base != 10 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        if (digit < 0 || digit >= base)
            break;
        if (base == 10 && value > (UINT64_MAX - uint64_t(digit)) / 10)
            overflow = true;
        value = value * uint64_t(base) + uint64_t(digit);
    }
    return overflow ? UINT64_MAX : value;
}

int32_t YString::ToInt32(int base) const
{
    const int64_t value = ToInteger(base);
    if (base != 10)
        return int32_t(uint32_t(uint64_t(value)));
    return int32_t(value < INT32_MIN ? INT32_MIN : (value > INT32_MAX ? INT32_MAX : value));
}

namespace
{
// A text that is only a plain decimal ("-12.5", "0.25", "440", ".5", "5.") of at most 2^53 as a whole
// number of its digits and at most 22 decimals: its value as strtod reads it, which is that number divided
// by a power of ten (both exact, the division correctly rounded). False for every other text.
template <typename TUnit>
bool ReadPlainDecimal(const TUnit* units, int length, double& value)
{
    static constexpr double kPowers[] = {1.0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr uint64_t kExactLimit = uint64_t(1) << 53;
    int i = 0;
    const bool negative = length > 0 && units[0] == TUnit('-');
    if (negative)
        i = 1;
    uint64_t whole = 0;
    int digits = 0;
    int decimals = -1;
    for (; i < length; ++i)
    {
        const auto c = static_cast<uint32_t>(units[i]);
        if (c >= '0' && c <= '9')
        {
            if (whole > (kExactLimit - 9) / 10)
                return false;
            whole = whole * 10 + (c - '0');
            ++digits;
            if (decimals >= 0)
                ++decimals;
        }
        else if (c == '.' && decimals < 0)
            decimals = 0;
        else
            return false;
    }
    if (digits == 0 || decimals > 22)
        return false;
    const double read = decimals > 0 ? double(whole) / kPowers[decimals] : double(whole);
    value = negative ? -read : read;
    return true;
}
} // namespace

double YString::ToDouble() const
{
    // Plain decimals, most of the numbers of documents, are read without the library's conversion.
    double plain = 0.0;
    if (IsLiteral() ? ReadPlainDecimal(m_literal, m_length, plain)
                    : ReadPlainDecimal(m_units, m_length, plain))
        return plain;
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
