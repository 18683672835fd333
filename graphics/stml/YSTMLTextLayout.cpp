// YSTMLTextLayout: line breaking, placement and element walk of styled paragraphs, and the run iterator.
#include "graphics/stml/YSTMLTextLayout.h"

#include "graphics/drawing/YDrawer.h"
#include "graphics/fonts/YFont.h"
#include "graphics/stml/YSTMLObjects.h"
#include "graphics/stml/YSTMLParagraph.h"

#include <algorithm>

namespace
{
// Lies above any index into a run's text, so an iterator with this position can't pass for one
// that still has characters.
constexpr int32_t kExhausted = 2147483647;
} // namespace

// --- YSTMLRunIterator ------------------------------------------------------------------------------------

YSTMLRunIterator::YSTMLRunIterator(YSTMLPaintContext& paintContext, const YSTMLParagraph& walked)
    : context(paintContext)
    , paragraph(walked)
{
    // Selects the first run, so font and colour are set before the first character is read. In a
    // paragraph without runs they keep their defaults.
    Seek(0);
}

const YSTMLRun& YSTMLRunIterator::Run() const
{
    return *paragraph.runs[runIndex];
}

void YSTMLRunIterator::SelectRun()
{
    const YSTMLRun& run = Run();
    // An object run has no use for font and colour, so those of the run before stay in place; only
    // the inversion is taken over.
    if (!run.object)
    {
        colour = run.colour == -1 ? context.defaultColor : context.drawer->GetColor(run.colour);
        // Multiplies the two alphas. The added 1 lets an opaque colour keep the run's alpha
        // exactly: 128 * 256 >> 8 is 128.
        colour.alpha = uint8_t((run.alpha * (colour.alpha + 1)) >> 8);
        font = context.drawer->GetFont(run.font == -1 ? context.defaultFont : run.font);
    }
    inverted = run.inverted;
}

// Has to be called before Run or NextChar, as it is what steps over used-up and empty runs. It
// consumes nothing, so calling it twice in a row is harmless, and once it has answered true it
// goes on doing so until a Seek.
bool YSTMLRunIterator::NextRun()
{
    const int count = paragraph.runs.GetCount();
    if (runIndex < count && position < Run().text.GetLength())
        return false;
    for (int i = runIndex + 1; i < count; ++i)
        if (!paragraph.runs[i]->text.IsEmpty())
        {
            runIndex = i;
            position = 0;
            SelectRun();
            return false;
        }
    position = kExhausted;
    return true;
}

// Does no bounds check of its own; it relies on NextRun having just answered false.
char16_t YSTMLRunIterator::NextChar(YFont*& characterFont)
{
    characterFont = font;
    return Run().text.GetAt(position++);
}

void YSTMLRunIterator::Seek(int32_t index)
{
    const int count = paragraph.runs.GetCount();
    int64_t remaining = index;
    for (int i = 0; i < count; ++i)
    {
        const int32_t length = paragraph.runs[i]->text.GetLength();
        // An index on the border of two runs lands at the end of the earlier one, and the next
        // NextRun moves on. With runs of 3 and 5 characters, index 3 is run 0 at position 3, and
        // index 4 is run 1 at position 1. An index past the end is held at the end of the last
        // run.
        if (remaining <= length || i == count - 1)
        {
            runIndex = i;
            position = int32_t(std::min<int64_t>(remaining, length));
            SelectRun();
            return;
        }
        remaining -= length;
    }
    // Reached only without runs. Run must not be called in this state, and NextRun reports the
    // end.
    runIndex = count;
    position = kExhausted;
}

// --- YSTMLTextLayout -------------------------------------------------------------------------------------

void YSTMLTextLayout::ClearLine()
{
    gaps = consumed = toDraw = 0;
    endedByLineFeed = endOfText = 0;
    ascent = lineWidth = lineHeight = textHeight = 0;
}

// Objects raise the line height but not the text height, so a text height of 0 later tells that no
// font contributed to the line.
void YSTMLTextLayout::TakeFont(const YFont* font)
{
    const int32_t fontHeight = font ? font->GetLineStep() : 0;
    ascent = std::max(ascent, font ? font->GetAscent() : 0);
    textHeight = std::max(textHeight, fontHeight);
    lineHeight = std::max(lineHeight, fontHeight);
}

// Reads ahead until something does not fit, so the iterator usually ends beyond the line. Callers
// go back with Seek, using the consumed count. With 10-pixel glyphs and a limit of 35, "ab cd"
// breaks at c: consumed is 3, toDraw is 2 and the width is 20.
void YSTMLTextLayout::NextLine(int32_t limit)
{
    ClearLine();
    YSTMLRunIterator& it = *iterator;
    // Nothing left at all: consumed stays 0, which is how Start and NextElement recognise the end.
    if (it.NextRun())
    {
        endedByLineFeed = endOfText = 1;
        return;
    }
    int64_t x = 0;
    int32_t count = 0;
    // The last break candidate: the count after it, and the measures before it.
    int32_t candidate = 0;
    int64_t candidateWidth = 0;
    int32_t candidateAscent = 0;
    int32_t candidateLineHeight = 0;
    int32_t candidateTextHeight = 0;
    for (;; ++count)
    {
        if (it.NextRun())
        {
            endedByLineFeed = endOfText = 1;
            break;
        }
        if (YSTMLObject* object = it.Run().object.get())
        {
            const YVector2DT<int> size = object->GetObjectSize(it.context);
            // An object that does not fit is not counted and so opens the next line. Objects are
            // no break candidates: one that directly follows a word moves down together with it if
            // the line has an earlier blank.
            if (x + size.x > limit)
                break;
            x += size.x;
            lineHeight = std::max(lineHeight, size.y);
            ++it.position;
            continue;
        }
        YFont* font = nullptr;
        const char16_t c = it.NextChar(font);
        TakeFont(font);
        // The candidate is recorded before the width check, so a blank that no longer fits is
        // still swallowed at the line's end and does not open the next line. Its advance is left
        // out of the width, but its font counts in the height.
        if (c <= 32)
        {
            candidateWidth = x;
            candidateAscent = ascent;
            candidateLineHeight = lineHeight;
            candidateTextHeight = textHeight;
            candidate = count + 1;
            if (c == 10)
            {
                endedByLineFeed = 1;
                break;
            }
            // Other control characters allow a break but have no advance and take no part in
            // justification.
            if (c < 32 && c != 9)
                continue;
            ++gaps;
        }
        const int64_t next = x + (font ? font->Glyph(c).advanceX : 0);
        if (next > limit)
            break;
        x = next;
    }
    // Without a candidate a word wider than the line is cut where the limit falls. If not even the
    // first element fits, the count is 0 and the layout ends there. At the end of the text the
    // whole rest is taken, final blanks included.
    if (endOfText || candidate == 0)
    {
        toDraw = consumed = count;
        lineWidth = YSTMLSaturate(x);
    }
    else
    {
        consumed = candidate;
        toDraw = candidate - 1;
        lineWidth = YSTMLSaturate(candidateWidth);
        // The measures go back to those at the break, so a large font or object that moves to the
        // next line does not make this one taller.
        ascent = candidateAscent;
        lineHeight = candidateLineHeight;
        textHeight = candidateTextHeight;
        // The blank at the break is not drawn, so it must not receive a part of the spare width.
        --gaps;
    }
    // Without text there is no font to take the baseline from, so the lowest pixel row of the line
    // serves instead.
    if (textHeight == 0)
        ascent = lineHeight - 1;
}

void YSTMLTextLayout::MeasureLine()
{
    ClearLine();
    YSTMLRunIterator& it = *iterator;
    int64_t x = 0;
    int32_t count = 0;
    char16_t last = 0;
    for (;; ++count)
    {
        if (it.NextRun())
        {
            endedByLineFeed = endOfText = 1;
            break;
        }
        if (YSTMLObject* object = it.Run().object.get())
        {
            const YVector2DT<int> size = object->GetObjectSize(it.context);
            x += size.x;
            lineHeight = std::max(lineHeight, size.y);
            ++it.position;
            // Marks an object as something other than a blank, so that it is not dropped at the
            // end.
            last = 0xFFFF;
            continue;
        }
        YFont* font = nullptr;
        const char16_t c = it.NextChar(font);
        // The line ends before the line feed, which is neither counted nor allowed to add its font
        // to the height. Text after it is not shown, since a single-line layout has just one line.
        if (c == 10)
        {
            endedByLineFeed = 1;
            break;
        }
        TakeFont(font);
        if (c == 32 || c == 9)
            ++gaps;
        if ((c >= 32 || c == 9) && font != nullptr)
            x += font->Glyph(c).advanceX;
        last = c;
    }
    // A final blank or control character is not drawn; the width keeps a final blank's advance.
    if (endOfText && count > 0 && last >= 1 && last <= 32)
        --count;
    toDraw = consumed = count;
    lineWidth = YSTMLSaturate(x);
    if (textHeight == 0)
        ascent = lineHeight - 1;
}

void YSTMLTextLayout::PlaceLine()
{
    // Cleared for each placement, so the spread of a justified line does not carry over to a last
    // line that is not spread.
    extra = remainder = 0;
    if (consumed <= 0)
        return;
    switch (flags & 3)
    {
    case 1:
        // The added 1 rounds an odd rest up: a line of 41 in a width of 100 leaves 59 and starts
        // 30 to the right.
        x = YSTMLSaturate(rect.left + ((1 - int64_t(lineWidth) + width) >> 1));
        break;
    case 2:
        x = YSTMLSaturate(int64_t(rect.left) + width - lineWidth);
        break;
    case 3:
        x = rect.left;
        if (!endOfText && !endedByLineFeed)
        {
            const int64_t spare = int64_t(width) - lineWidth;
            // One of the consumed elements is the swallowed blank, hence the division by one less.
            // With 13 pixels spare and 6 consumed, each of the 5 drawn elements gets 2, and the
            // remaining 3 go to the blanks in NextElement.
            extra = consumed >= 2 ? YSTMLSaturate(spare / (consumed - 1)) : 0;
            remainder = YSTMLSaturate(spare - int64_t(consumed - 1) * extra);
        }
        break;
    default:
        x = rect.left;
        break;
    }
    y = nextTop;
    // Measuring has run the iterator ahead, so it returns to the line's first element for drawing.
    iterator->Seek(consumedSoFar);
    nextTop = YSTMLSaturate(int64_t(nextTop) + lineHeight);
}

// Goes through the whole text once to learn the number of lines and the total height, which
// vertical alignment needs, and then measures the first line again for drawing.
void YSTMLTextLayout::Start(YRectT<int> layoutRect, uint32_t layoutFlags)
{
    rect = layoutRect;
    flags = layoutFlags;
    width = YSTMLSaturate(int64_t(rect.right) + 1 - rect.left);
    height = YSTMLSaturate(int64_t(rect.bottom) + 1 - rect.top);
    x = rect.left;
    y = rect.top;
    lineCount = 0;
    widest = 0;
    int64_t total = 0;
    if (IsSingleLine())
    {
        lineCount = 1;
        iterator->Seek(0);
        MeasureLine();
        total = lineHeight;
        widest = lineWidth;
    }
    else
    {
        int64_t index = 0;
        for (;;)
        {
            iterator->Seek(YSTMLSaturate(index));
            NextLine(width);
            if (consumed == 0)
                break;
            index += consumed;
            ++lineCount;
            total += lineHeight;
            widest = std::max(widest, lineWidth);
        }
    }
    totalHeight = YSTMLSaturate(total);
    int64_t offset = 0;
    // Centring takes precedence if both bits are set. With a height of 100 and 40 of text the
    // offset is 30 when centred and 60 at the bottom; text that is too tall starts at the top.
    if (flags & 8)
        offset = std::max<int64_t>(0, (int64_t(height) - totalHeight) / 2);
    else if (flags & 4)
        offset = std::max<int64_t>(0, int64_t(height) - totalHeight);
    nextTop = YSTMLSaturate(rect.top + offset);
    consumedSoFar = 0;
    lineIndex = 0;
    iterator->Seek(0);
    // A single line keeps the measures that MeasureLine left, as nothing has cleared them since.
    if (!IsSingleLine())
        NextLine(width);
    PlaceLine();
}

bool YSTMLTextLayout::NextElement(YSTMLElement& element)
{
    YSTMLRunIterator& it = *iterator;
    for (;;)
    {
        // Replays the elements that were measured. The count is tested first, so the iterator does
        // not move beyond the line.
        while (toDraw > 0 && !it.NextRun())
        {
            --toDraw;
            if (YSTMLObject* object = it.Run().object.get())
            {
                const YVector2DT<int> size = object->GetObjectSize(it.context);
                element.kind = 1;
                element.object = object;
                element.mask = nullptr;
                element.x = x;
                element.y = y;
                element.cell = YRectT<int>{x, y, YSTMLSaturate(int64_t(x) + size.x - 1),
                                           YSTMLSaturate(int64_t(y) + lineHeight - 1)};
                x = YSTMLSaturate(int64_t(x) + size.x + extra);
                ++it.position;
                return true;
            }
            YFont* font = nullptr;
            const char16_t c = it.NextChar(font);
            // Uses up one of the line's elements without handing anything out or moving x.
            if (c < 32 && c != 9)
                continue;
            element.kind = 0;
            element.object = nullptr;
            element.mask = nullptr;
            element.x = x;
            element.y = y;
            int64_t advance = 0;
            int32_t advanceY = 0;
            if (font != nullptr)
            {
                const YGlyph& glyph = font->Glyph(c);
                element.mask = glyph.mask.get();
                element.x = YSTMLSaturate(int64_t(x) + glyph.left);
                // Puts all fonts of a line on one baseline: a font with ascent 12 in a line with
                // ascent 20 is moved down by 8.
                element.y = YSTMLSaturate(int64_t(y) + glyph.top - font->GetAscent() + ascent);
                advance = glyph.advanceX;
                advanceY = glyph.advanceY;
            }
            if ((c == 9 || c == 32) && gaps >= 1)
            {
                // Dividing by the blanks still to come uses up the remainder exactly: 3 pixels
                // over two blanks give 1 and then 2. On lines that are not spread the share is 0.
                const int32_t share = remainder / gaps;
                advance += share;
                remainder -= share;
                --gaps;
            }
            element.cell =
                YRectT<int>{x, y, YSTMLSaturate(x + advance - 1), YSTMLSaturate(int64_t(y) + lineHeight - 1)};
            // The extra spacing moves the next element but is not part of this cell.
            x = YSTMLSaturate(x + advance + extra);
            y = YSTMLSaturate(int64_t(y) + advanceY);
            return true;
        }
        // Only the top of the next line is tested, so a line that begins inside the rectangle is
        // handed out in full even if it reaches below it.
        if (nextTop > rect.bottom || lineIndex + 1 >= lineCount)
            return false;
        consumedSoFar = YSTMLSaturate(int64_t(consumedSoFar) + consumed);
        it.Seek(consumedSoFar);
        NextLine(width);
        if (consumed == 0)
            return false;
        PlaceLine();
        ++lineIndex;
    }
}

int32_t YSTMLTextLayout::Measure(YSTMLRunIterator& runs, int32_t measureWidth, int32_t& widestLine,
                                 uint32_t layoutFlags)
{
    YSTMLTextLayout layout(runs);
    // Edges are inclusive, so a right edge of width - 1 gives back exactly the requested width in
    // Start.
    layout.Start(YRectT<int>{0, 0, YSTMLSaturate(int64_t(measureWidth) - 1), 2147483646}, layoutFlags);
    widestLine = layout.widest;
    return layout.totalHeight;
}

int32_t YSTMLTextLayout::MinimalWidth(YSTMLRunIterator& runs, uint32_t layoutFlags)
{
    if (layoutFlags & 16)
    {
        YSTMLTextLayout layout(runs);
        layout.Start(YRectT<int>{0, 0, 2147483645, 2147483645}, layoutFlags);
        return layout.widest;
    }
    // Objects join the word they touch, as they offer no break in NextLine either. At 10 pixels
    // per glyph, "ab cde" gives 20, starts again at the blank and ends with 30.
    int64_t word = 0;
    int64_t widestWord = 0;
    runs.Seek(0);
    while (!runs.NextRun())
    {
        if (YSTMLObject* object = runs.Run().object.get())
        {
            word += object->GetObjectSize(runs.context).x;
            ++runs.position;
        }
        else
        {
            YFont* font = nullptr;
            const char16_t c = runs.NextChar(font);
            if (c > 32)
                word += font ? font->Glyph(c).advanceX : 0;
            else
                word = 0;
        }
        widestWord = std::max(widestWord, word);
    }
    return YSTMLSaturate(widestWord);
}
