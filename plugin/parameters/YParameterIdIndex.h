// YParameterIdIndex: the exact look-up of parameter identifiers kept as plain 8-bit texts.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>
#include <vector>

// An open-addressing hash table over a list of zero-terminated plain (ASCII) texts held elsewhere, by
// their positions in the list: Find answers the position of the text whose characters equal the key
// exactly, without folding. Built once for a list that does not change while the index lives (the
// identifiers of one set of parameters). When two texts of the list are equal ignoring ASCII case, the
// index answers nothing (IsUsable false), so that look-ups that must ignore case never get a different
// answer from it than from their folding tables. Read by any thread once built; not for the audio
// thread while it is built (allocates).
class YParameterIdIndex
{
public:
    // Indexes the `count` texts at `text + starts[k]`.
    void Build(const char* text, const uint32_t* starts, int32_t count);
    // The position of the text equal to `key`, or -1 (also for keys with characters beyond ASCII, and
    // always when the index is not usable).
    int32_t Find(const YString& key) const;
    // Whether the index answers look-ups: built, and no two texts equal ignoring ASCII case.
    bool IsUsable() const { return m_usable; }

private:
    const char* m_text = nullptr;
    const uint32_t* m_starts = nullptr;
    // Positions + 1 (0: empty slot), a power of two of them.
    std::vector<int32_t> m_slots;
    bool m_usable = false;
};
