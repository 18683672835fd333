// YReadTypedNumber: the check that a typed text begins with a number before it is read.
#include "effectbase/parameters/YTypedNumber.h"

#include <cmath>

namespace
{
bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

bool YReadTypedNumber(const YString& text, double& value)
{
    const int length = text.GetLength();
    int i = 0;
    while (i < length && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < length && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i < length && text[i] == u'.')
        ++i;
    // A digit must come next, so "-.5" passes while "-." and an empty text are refused.
    if (i >= length || !IsDigit(text[i]))
        return false;
    const double parsed = text.ToDouble();
    if (!std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool YContainsDigit(const YString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (IsDigit(text[i]))
            return true;
    return false;
}
