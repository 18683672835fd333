// YNoCaseAscii: the case-folded comparison of two 8-bit texts while the bytes that differ are ASCII.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// Compares the zero-terminated 8-bit texts a and b from byte `start` on (the bytes before it equal, the
// terminators not among them) as YString::CompareNoCase compares them, as long as every byte that differs
// is ASCII, which folds to its lower case alone. Answers true with `result` (negative, 0, positive) when
// that decides the order: equal bytes up to a common terminator, or a first pair of differing bytes that
// are both ASCII. Answers false at the first differing pair with a byte of 0x80 or more, which the
// general form (accents removed) must decide. Small enough to be inlined into searches of sorted names.
inline bool YCompareAsciiNoCase(const char* a, const char* b, int start, int64_t& result)
{
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    for (int i = start;; ++i)
    {
        const unsigned cx = x[i];
        const unsigned cy = y[i];
        if (cx == cy)
        {
            if (cx == 0)
            {
                result = 0;
                return true;
            }
            continue;
        }
        if ((cx | cy) >= 0x80)
            return false;
        const unsigned lx = cx - 'A' < 26u ? cx + 32 : cx;
        const unsigned ly = cy - 'A' < 26u ? cy + 32 : cy;
        if (lx != ly)
        {
            result = int64_t(lx) - int64_t(ly);
            return true;
        }
    }
}

// YString::CompareNoCase(a, b), with the usual case (two 8-bit texts whose first differing bytes are
// ASCII) decided inline: for searches of sorted names that compare a few times per look-up.
inline int64_t YCompareNoCaseInline(const YString& a, const YString& b)
{
    const char* x = a.GetLiteral();
    const char* y = b.GetLiteral();
    int64_t result = 0;
    if (x != nullptr && y != nullptr && YCompareAsciiNoCase(x, y, 0, result))
        return result;
    return YString::CompareNoCase(a, b);
}
