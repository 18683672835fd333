// YSTMLTextLayout: the word-wrapping line layout of a styled paragraph and the run iterator that feeds it.
#pragma once

#include "graphics/YColor.h"
#include "graphics/YRectT.h"

#include <cstdint>

class YAlphaMask;
class YFont;
class YSTMLObject;
class YSTMLParagraph;
struct YSTMLPaintContext;
struct YSTMLRun;

// Walks the characters of one paragraph run by run, with each run's font and colour from the drawer.
// An object run counts as one character.
struct YSTMLRunIterator
{
    YSTMLRunIterator(YSTMLPaintContext& paintContext, const YSTMLParagraph& walked);

    // True once every run is used up (the position then stays at 2147483647); otherwise moves to the
    // next run with text when the current one is used up, and answers false.
    bool NextRun();
    // The character at the position (an 8-bit literal's byte widened as a signed byte) and the font;
    // the position moves on.
    char16_t NextChar(YFont*& characterFont);
    // Moves to the character `index` of the paragraph, counted over the runs.
    void Seek(int32_t index);
    const YSTMLRun& Run() const;

    YSTMLPaintContext& context;
    const YSTMLParagraph& paragraph;
    int32_t position = 0;
    int32_t runIndex = 0;
    // The current run's font (null when the drawer has none) and colour with the run's alpha.
    YFont* font = nullptr;
    YColor colour;
    uint8_t inverted = 0;

private:
    void SelectRun();
};

// What NextElement hands the painter: a glyph (kind 0, its mask at (x, y) or none) or an object (kind
// 1), with its cell: its advance by the line's height.
struct YSTMLElement
{
    int32_t kind = 0;
    int32_t x = 0;
    int32_t y = 0;
    const YAlphaMask* mask = nullptr;
    YSTMLObject* object = nullptr;
    YRectT<int> cell;
};

// One paragraph laid out in a rectangle, built on the stack for each operation: Start measures every
// line and places the first; NextElement hands out the glyphs and objects line by line. A line breaks
// after its last blank or control character when the next element passes the width; a line whose first
// element does not fit ends the layout. Justified lines (alignment 3) other than the last and those ended
// by a line feed spread the spare width over every element and the blanks.
struct YSTMLTextLayout
{
    explicit YSTMLTextLayout(YSTMLRunIterator& runs)
        : iterator(&runs)
    {
    }

    // Lays out the paragraph in `rect` with the paragraph's flags.
    void Start(YRectT<int> rect, uint32_t layoutFlags);
    // The next glyph or object of the lines; false when nothing is left.
    bool NextElement(YSTMLElement& element);

    // Start in (0, 0)-(width - 1, 2147483646): the total height; `widestLine` the widest line.
    static int32_t Measure(YSTMLRunIterator& runs, int32_t width, int32_t& widestLine, uint32_t layoutFlags);
    // Single line: the line's width; otherwise the widest word (objects and characters above 32).
    static int32_t MinimalWidth(YSTMLRunIterator& runs, uint32_t layoutFlags);

    int32_t x = 0;
    int32_t y = 0;
    int32_t ascent = 0;
    int32_t lineWidth = 0;
    int32_t lineHeight = 0;
    int32_t textHeight = 0;
    int32_t toDraw = 0;
    int32_t consumed = 0;
    uint8_t endedByLineFeed = 0;
    uint8_t endOfText = 0;
    YSTMLRunIterator* iterator;
    int32_t gaps = 0;
    int32_t remainder = 0;
    int32_t extra = 0;
    YRectT<int> rect;
    int32_t nextTop = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t consumedSoFar = 0;
    int32_t totalHeight = 0;
    int32_t widest = 0;
    int32_t lineCount = 0;
    int32_t lineIndex = 0;
    uint32_t flags = 0;

private:
    // Zero counts, flags and measures of the line.
    void ClearLine();
    // The line's ascent, text height and line height take a character's font (none: 0).
    void TakeFont(const YFont* font);
    // Measures one line from the iterator's position with the width limit.
    void NextLine(int32_t limit);
    // Measures the single line (no limit, no breaks).
    void MeasureLine();
    // Places the line just measured (alignment, justification, y) and moves the next line's top.
    void PlaceLine();
    bool IsSingleLine() const { return (flags & 16) != 0; }
};
