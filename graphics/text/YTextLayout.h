// YTextLayout: plain text broken into lines that fit a rectangle, with one font, placed by alignment.
#pragma once

#include "graphics/YRectT.h"
#include "text/strings/YString.h"

#include <cstdint>

class YFont;

// What a layout reads: the text, the font and the index of the next character (0 at the start). The
// layout advances and resets the index; the drawers read the characters of the current line from it.
struct YTextSource
{
    YString text;
    YFont* font = nullptr;
    int32_t index = 0;

    // The character at the index, an 8-bit literal's byte widened as a signed byte; the index moves on.
    char16_t Next() { return text.GetAt(index++); }
    bool HasMore() const { return index < text.GetLength(); }
};

// The state of a text laid out line by line in a rectangle: a small object on the caller's stack. Start
// measures the whole text (line count, total height, widest line) and lays out the first line; each
// NextLine lays out the following one. The text drawers walk the current line's characters from the
// source (draw count characters from its index); measuring code reads only the totals. Lines break after
// blanks and control characters when the next character would pass the rectangle's width (a word wider
// than the rectangle is cut between characters), and at line feeds. Main thread.
struct YTextLayout
{
    // Flag bits of Start.
    enum : uint32_t
    {
        AlignLeft = 0,
        AlignCenter = 1,
        AlignRight = 2,
        AlignJustify = 3,
        AlignMask = 3,
        Bottom = 4,
        VerticalCenter = 8,
        SingleLine = 16,
    };

    // Pen position of the current line: its left edge and its top.
    int32_t x = 0;
    int32_t y = 0;
    // The font's ascent for the line (the baseline lies ascent pixels below y).
    int32_t ascent = 0;
    // The line's width and height (the font's line height + extra line gap).
    int32_t width = 0;
    int32_t height = 0;
    // The height once a character has been kept in the line; 0 for a line without characters.
    int32_t keptHeight = 0;
    // Characters of the line to draw, from its first one; characters it uses up, breaking blank or
    // line feed included.
    int32_t drawCount = 0;
    int32_t consumed = 0;
    uint8_t endedByLineFeed = 0;
    uint8_t endOfText = 0;
    YTextSource source;
    // Blanks that share the justification width, the width still to share, pixels after every character.
    int32_t blanks = 0;
    int32_t sparePixels = 0;
    int32_t letterSpacing = 0;
    YRectT<int> rect;
    // Top of the next line.
    int32_t nextLineTop = 0;
    int32_t rectWidth = 0;
    int32_t rectHeight = 0;
    // Index of the first character of the next line.
    int32_t nextLineStart = 0;
    int32_t totalHeight = 0;
    int32_t widest = 0;
    int32_t lineCount = 0;
    // Lines already handed to the drawer (kept by the drawer).
    int32_t lineIndex = 0;
    uint32_t flags = 0;

    // Measures `source`'s text in `rect` (inclusive) with `flags` (alignment in bits 0-1: left, centre,
    // right, justify; 4 bottom; 8 vertical centre, which wins; 16 single line: the text up to its first
    // line feed is the one line) and lays out the first line. Exceptions of the font pass on.
    void Start(YRectT<int> rect, const YTextSource& source, uint32_t flags);
    // Lays out the line that starts at nextLineStart; when no character is left, only the line's counts
    // change (to 0).
    void NextLine();

    // The width of the widest word (a run of characters of code 33 or more, the sum of their advances);
    // reads the text from index 0 and leaves the index at its end.
    static int32_t GetWidestWordWidth(YTextSource& source);

private:
    // Measures one line from the source index (multi-line mode).
    void MeasureLine();
    // Measures the single line of single-line mode.
    void MeasureSingleLine();
};
