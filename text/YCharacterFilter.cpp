// YCharFilter: the seven character filters and their shared instances.
#include "text/YCharacterFilter.h"

namespace
{
// Covers the 26 basic Latin letters in both cases; accented letters and other alphabets do not
// count as letters in any filter here.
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
// constinit makes the compiler build these instances, so code that runs during the start-up of
// other files can already use them.
constinit const AllFilter gAll;
constinit const LettersFilter gLetters;
constinit const AlphaFilter gAlpha;
constinit const AlphaStrictFilter gAlphaStrict;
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
    // Besides letters and digits this lets through space, minus and dot, but not the underscore or
    // the comma.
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

bool IntegerHexaFilter::Accept(const char16_t& c) const
{
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
uint8_t IntegerHexaFilter::GetKinds() const
{
    // Reports hexadecimal letters as a kind of their own, because Accept takes just a to f in
    // either case, not the whole alphabet.
    return KindDigits | KindHexLetters;
}

bool IntegerFilter::Accept(const char16_t& c) const
{
    return IsDigit(c) || c == u'-';
}
uint8_t IntegerFilter::GetKinds() const
{
    return KindDigits;
}

bool FloatFilter::Accept(const char16_t& c) const
{
    // Each character is judged without its neighbours, so "1.2-3" passes; a caller still has to
    // check that the whole text is a number.
    return IsDigit(c) || c == u'-' || c == u'.';
}
uint8_t FloatFilter::GetKinds() const
{
    return KindDigits | KindSigns;
}
} // namespace YCharFilter
