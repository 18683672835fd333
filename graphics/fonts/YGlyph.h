// YGlyph: one rendered character of a font: advances, mask offset and coverage mask.
#pragma once

#include "graphics/YAlphaMask.h"

#include <cstdint>
#include <memory>

// The cached rendering of one character at the font's size and style. The font owns its glyphs; a
// glyph stays valid until the font's cache is cleared (SetSize, SetSyntheticStyle, Close, a load).
struct YGlyph
{
    // 1 once the glyph has been rendered.
    uint8_t valid = 0;
    // How far the pen moves after the glyph, in pixels.
    int32_t advanceX = 0;
    int32_t advanceY = 0;
    // The mask's top-left corner from the pen: left to the right, top down from the top of a line whose
    // ascent is the font's own.
    int32_t left = 0;
    int32_t top = 0;
    // The coverage with its run list; none for a glyph without pixels or one the face cannot render.
    std::unique_ptr<YAlphaMask> mask;

    // Not valid, all numbers 0, no mask.
    void Reset()
    {
        valid = 0;
        advanceX = advanceY = left = top = 0;
        mask.reset();
    }
};
