// YTextFinder: quick sub-string search that ignores accents and, on request, ASCII case.
#pragma once

#include "text/streams/YBuffer.h"
#include "text/strings/YString.h"

#include <cstdint>

// Finds a pattern in texts the way a list filter matches names while the user types: the pattern is
// prepared once (accents removed, lower-cased unless case sensitive, narrowed to 8-bit characters) and
// every search folds the text's characters the same way on the fly, skipping up to pattern length + 1
// characters per step (quick search). Searching allocates nothing.
//
// The text's characters are folded by YString::RemoveAccent (an owned string's units; a literal's bytes
// are used as they are) and, unless case sensitive, A-Z are lower-cased; each is compared with a pattern
// byte read as a signed 8-bit value. So only patterns that are ASCII after folding can match: a pattern
// character that folds to a code of 128 or above never does.
//
// A finder is not changed by searching; one finder may serve several threads once built.
class YTextFinder
{
public:
    // Prepares the pattern and the shift table. `caseSensitive` false compares ASCII letters lower-cased.
    YTextFinder(const YString& pattern, bool caseSensitive);
    // Releases the pattern buffer.
    ~YTextFinder() = default;

    // Index of the first occurrence of the pattern in `text` at or after `start`, or -1. A start above
    // text length - pattern length gives -1; an empty pattern is found at `start` (when start is not
    // beyond the end). A negative start counts as 0.
    int Find(const YString& text, int start = 0) const;

    // The prepared pattern (8-bit characters, no terminator).
    const YCHARBuffer& GetPattern() const { return m_pattern; }
    bool IsCaseSensitive() const { return m_caseSensitive; }
    // The step after a mismatch when the character after the window has the low byte `code`:
    // pattern length + 1 for codes not in the pattern, else the distance of its last occurrence from the
    // pattern's end.
    uint32_t GetShift(uint8_t code) const { return m_shifts[code]; }

private:
    bool m_caseSensitive;
    YCHARBuffer m_pattern;
    uint32_t m_shifts[256];
};
