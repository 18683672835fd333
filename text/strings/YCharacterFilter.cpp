// YCharFilter: the character filters and their shared instances.
#include "text/strings/YCharacterFilter.h"

namespace
{
bool IsLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

namespace YCharFilter
{
// constinit makes the build fail if a filter's constructor ever stops being constexpr; without it
// the instance could silently move to run-time setup, and a static initialiser running earlier
// would see it unready.
constinit const AllFilter gAll;
constinit const LettersFilter gLetters;
constinit const AlphaFilter gAlpha;
constinit const AlphaStrictFilter gAlphaStrict;
constinit const WordFilter gWord;
constinit const IntegerHexaFilter gIntegerHexa;
constinit const IntegerFilter gInteger;
constinit const FloatFilter gFloat;

bool AllFilter::Accept(const char16_t&) const
{
    return true;
}
uint8_t AllFilter::GetKinds() const
{
    return KindLetters | KindDigits | KindSigns | KindOther;
}

bool LettersFilter::Accept(const char16_t& c) const
{
    return IsLetter(c);
}
uint8_t LettersFilter::GetKinds() const
{
    return KindLetters;
}

bool AlphaFilter::Accept(const char16_t& c) const
{
    return IsLetter(c) || IsDigit(c) || c == u' ' || c == u'-' || c == u'.';
}
uint8_t AlphaFilter::GetKinds() const
{
    return KindLetters | KindDigits | KindSigns;
}

bool AlphaStrictFilter::Accept(const char16_t& c) const
{
    return IsLetter(c) || IsDigit(c);
}
uint8_t AlphaStrictFilter::GetKinds() const
{
    return KindLetters | KindDigits;
}

bool WordFilter::Accept(const char16_t& c) const
{
    // Below U+00C0 only the ASCII letters and digits count, so U+00B5 is refused although it lies
    // next to the accented letters.
    if (c < 0xC0)
        return IsLetter(c) || IsDigit(c);
    // Signs, combining marks (a decomposed accent belongs to no word of its own), punctuation and symbol
    // blocks, private use and specials.
    struct Range
    {
        char16_t first, last;
    };
    // Both ends of a range are included. U+00E9 is in none of them and passes, while U+2019 falls
    // in U+2000-U+2BFF and is refused. Surrogates (U+D800-U+DFFF) end just before the private-use
    // range starts.
    constexpr Range excluded[] = {{0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x0300, 0x036F}, {0x2000, 0x2BFF},
                                  {0x3000, 0x303F}, {0xE000, 0xF8FF}, {0xFE00, 0xFE0F}, {0xFFF0, 0xFFFF}};
    for (const Range& range : excluded)
    {
        if (c >= range.first && c <= range.last)
            return false;
    }
    return true;
}
uint8_t WordFilter::GetKinds() const
{
    return KindLetters | KindDigits;
}

bool IntegerHexaFilter::Accept(const char16_t& c) const
{
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
uint8_t IntegerHexaFilter::GetKinds() const
{
    // KindLetters stays out, because only six letters of the alphabet pass.
    return KindDigits | KindHexLetters;
}

bool IntegerFilter::Accept(const char16_t& c) const
{
    // Each character is judged alone, without its position, so "1-2" and "--" pass too; a text
    // that passes need not be a number.
    return IsDigit(c) || c == u'-';
}
uint8_t IntegerFilter::GetKinds() const
{
    return KindDigits;
}

bool FloatFilter::Accept(const char16_t& c) const
{
    return IsDigit(c) || c == u'-' || c == u'.';
}
uint8_t FloatFilter::GetKinds() const
{
    return KindDigits | KindSigns;
}
} // namespace YCharFilter
