// YEdit: construction, text and settings, line layout, scroll bars, painting, description, state and help.
#include "gui/widgets/text/YEdit.h"

#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/fonts/YFont.h"
#include "gui/controls/YStyle.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/text/YKeyboardControl.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YCharacterFilter.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

namespace
{
// The keyboard symbol of the "Key" button: a key cap outline with three rows of keys.
void DrawKeyboardSymbol(YAlphaMask& mask)
{
    constexpr int kWidth = 17;
    constexpr int kHeight = 11;
    mask.SetSize({kWidth, kHeight});
    mask.Fill(0);
    uint8_t* bytes = mask.GetBytes();
    // Pixels lie row by row, one byte each, so x 3, y 2 is byte 37. Nothing checks the range: the
    // loops below must keep x within 0 to 16 and y within 0 to 10.
    auto set = [bytes](int x, int y) { bytes[y * kWidth + x] = 255; };
    for (int x = 0; x < kWidth; ++x)
    {
        set(x, 0);
        set(x, kHeight - 1);
    }
    for (int y = 0; y < kHeight; ++y)
    {
        set(0, y);
        set(kWidth - 1, y);
    }
    // The two rows are staggered: x 2, 4 up to 14 at y 2, then x 3, 5 up to 13 at y 4.
    for (int row = 0; row < 2; ++row)
        for (int x = 2 + row; x < kWidth - 2; x += 2)
            set(x, 2 + 2 * row);
    // The third row is one unbroken bar from x 4 to 12.
    for (int x = 4; x < kWidth - 4; ++x)
        set(x, 7);
    mask.BuildRuns();
}

int32_t Clamp(int32_t value, int32_t low, int32_t high)
{
    // Callers must pass a range that is not empty: with low 0 and high -1 a value of 0 would come
    // out as -1.
    return value < low ? low : value > high ? high : value;
}
} // namespace

YEdit::YEdit(YControl* parent, const YString& id, const YString& text, bool keyboardButton)
    : YControl(parent, id)
    , m_text(text)
    , m_filter(&YCharFilter::gAll)
{
    Flags.Set(EditWrapLines);
    Flags.Set(EditClipboard);
    ControlType = int32_t(YControlType::Edit);
    LayoutRatio.y = 0;

    // Both bars are made in every mode, single-line too, because UpdateScrollBars and OnScroll use
    // them without a null test.
    m_vScrollBar = new YScrollBar(this, YString("VScrollBar"), 0, 0, 100, 0, 10, 1);
    m_hScrollBar = new YScrollBar(this, YString("HScrollBar"), 1, 0, 100, 0, 10, 1);
    for (YScrollBar* bar : {m_vScrollBar, m_hScrollBar})
    {
        bar->SetStateFlag(Visible, false);
        bar->OnChange.AddHandler(this, &YEdit::OnScroll);
    }
    (new YLayoutRight(this))->AddControl(m_vScrollBar);
    (new YLayoutBottom(this))->AddControl(m_hScrollBar);
    SetStandardSize();

    if (keyboardButton)
    {
        DrawKeyboardSymbol(m_keyboardSymbol);
        YContent content;
        YContentData& data = content.Edit();
        // The content gets the address of the member mask, not a copy, so the mask has to live as
        // long as the button shows it; a local one would not.
        data.image.pointer = &m_keyboardSymbol;
        data.imageKind = YContentData::ImageAlphaMask;
        data.flags |= YContentData::HasImage;
        m_keyButton = new YButton(this, YString("Key"), content, this, &YEdit::OnKeyButton);
        m_keyButton->SetControlType(int32_t(YControlType::NoBackground));
        m_keyButton->SetStandardSize();
        m_keyButton->Flags.Clear(TabStop);
        (new YLayoutRight(this))->AddControl(m_keyButton);
    }
}

YEdit::~YEdit()
{
    // Cleared before the window is destroyed, so code that runs during that teardown finds null
    // here.
    m_keyboardEdit = nullptr;
    m_keyboardWindow.reset();
    m_contextMenu.reset();
    Stop();
}

YMultiLineEdit::YMultiLineEdit(YControl* parent, const YString& id, const YString& text, bool keyboardButton)
    : YEdit(parent, id, text, keyboardButton)
{
    // This ends in UpdateScrollBars and so needs both bars, which the YEdit constructor has made
    // by now.
    SetMultiLine(true);
    LayoutRatio.y = 100;
}

YMultiLineEdit::~YMultiLineEdit() = default;

// --- Text, cursor and selection ------------------------------------------------------------------------

YString YEdit::GetText()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return m_text;
}

void YEdit::SetText(const YString& text)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // A text that differs only in case counts as unchanged: with "Abc" held, "ABC" is not taken
    // over. ReplaceText makes no such test.
    if (YString::CompareNoCase(text, m_text) == 0)
        return;
    ReplaceText(text);
}

void YEdit::ReplaceText(const YString& text)
{
    // SetText and LoadState already hold this lock when they call, so the code relies on one
    // thread being able to take it again.
    YControlLocker locker(this, YERWLock::ModeWrite);
    m_text = text;
    // A shorter text must not leave the cursor, the selection or the lines past its end.
    const int32_t cursor = m_cursor;
    // SetCursorPos returns early on an equal position. Its clamped value is never -1, so the
    // cursor is stored again for certain: position 8 with the new text "abc" becomes 3.
    m_cursor = -1;
    SetCursorPos(cursor);
    // Comes after the cursor is placed, because the selection anchor is moved to m_cursor.
    ClearSelection();
    RewrapLines();
    Repaint();
}

void YEdit::SetCursorPos(int32_t position)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // The length itself is a valid position, the one after the last character, so a text of 5
    // characters has 6 positions. A multi-line edit is not scrolled from here; EnsureCursorVisible
    // does that.
    position = Clamp(position, 0, m_text.GetLength());
    if (position == m_cursor)
        return;
    m_cursor = position;
    Repaint();
}

void YEdit::SetSelection(int32_t anchor, int32_t end)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // Ends past the text would select characters that do not exist; -1 stays "no selection".
    const int32_t length = m_text.GetLength();
    anchor = Clamp(anchor, 0, length);
    if (end != -1)
        end = Clamp(end, 0, length);
    if (anchor == m_selectionAnchor && end == m_selectionEnd)
        return;
    // The ends are stored in the order given, so end may lie before anchor; GetSelectionRange
    // sorts them.
    m_selectionAnchor = anchor;
    m_selectionEnd = end;
    Repaint();
}

void YEdit::GetSelectionRange(int32_t& first, int32_t& last)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // The larger end is exclusive, while the result is inclusive: anchor 7 and end 3 in a text of
    // 10 give first 3, last 6. Ask HasSelection before calling, since an end of -1 would come out
    // as first -1.
    const int32_t top = m_text.GetLength() - 1;
    first = std::min(std::min(m_selectionAnchor, m_selectionEnd), top);
    last = std::min(std::max(m_selectionAnchor, m_selectionEnd) - 1, top);
}

void YEdit::ClearSelection()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // Asked before the fields are reset, as the answer depends on them.
    if (HasSelection())
        Repaint();
    m_selectionEnd = -1;
    m_selectionAnchor = m_cursor;
}

// --- Settings ------------------------------------------------------------------------------------------

void YEdit::SetReadOnly(bool readOnly)
{
    Flags.Set(EditReadOnly, readOnly);
    // The button exists only when the constructor was asked for it.
    if (m_keyButton != nullptr)
        m_keyButton->SetVisible(!readOnly);
}

void YEdit::SetLayoutFlag(int bit, bool on)
{
    // The old value has to be read before the flag is overwritten.
    const bool changed = Flags.Get(bit) != on;
    Flags.Set(bit, on);
    // Until the window is laid out there is no settled ClientRect to wrap to. Initialize calls
    // RewrapLines too, which covers flags set before then.
    if (changed && Window != nullptr && Window->Flags.Get(LayoutDone))
    {
        RewrapLines();
        Repaint();
    }
}

void YEdit::SetMultiLine(bool multiLine)
{
    SetLayoutFlag(EditMultiLine, multiLine);
    // SetLayoutFlag may have skipped the rewrap, and with it the bars, so they are matched to the
    // mode here in any case.
    UpdateScrollBars();
}

void YEdit::SetWrapLines(bool wrap)
{
    SetLayoutFlag(EditWrapLines, wrap);
}

void YEdit::SetCenterText(bool center)
{
    if (Flags.Get(EditCenterText) == center)
        return;
    // Line breaks do not depend on centring, so a repaint is enough and m_lines stays valid.
    Flags.Set(EditCenterText, center);
    Repaint();
}

void YEdit::SetMaxLength(int32_t count)
{
    // A negative limit counts as 0, which empties the text.
    count = std::max(count, 0);
    if (count == m_maxLength)
        return;
    m_maxLength = count;
    // Text beyond the new limit is cut off: "abcdef" with a limit of 4 becomes "abcd". Going
    // through SetText also brings the cursor back inside the text.
    if (m_text.GetLength() > count)
    {
        SetText(m_text.Left(count));
        Repaint();
    }
}

void YEdit::SetCharFilter(const YCharFilter::Interface* filter)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (filter == m_filter)
        return;
    // Only the pointer is kept, so the filter must outlive the edit, as the YCharFilter globals
    // do. The text already held is not tested against it here.
    m_filter = filter;
    RecomputeLayout();
}

void YEdit::CopySettingsFrom(YEdit* source, YEdit* target)
{
    if (source == nullptr || target == nullptr || source == target)
        return;
    // The text goes first: SetCursorPos limits the position to the target's own text, and
    // replacing the text clears the selection, so both would be lost if copied earlier. The
    // read-only flag and the scroll position are not copied.
    target->SetText(source->GetText());
    target->SetFont(source->GetFont());
    target->SetCursorPos(source->m_cursor);
    target->m_selectionAnchor = source->m_selectionAnchor;
    target->m_selectionEnd = source->m_selectionEnd;
    target->SetMaxLength(source->m_maxLength);
    target->SetCharFilter(source->m_filter);
    target->m_passwordChar = source->m_passwordChar;
    target->Rows = source->Rows;
    target->SetMultiLine(source->IsMultiLine());
    target->SetWrapLines(source->GetWrapLines());
    target->SetCenterText(source->GetCenterText());
    target->Flags.Set(EditClipboard, source->Flags.Get(EditClipboard));
    target->MinimalClientSize = source->MinimalClientSize;
}

// --- Layout and view -----------------------------------------------------------------------------------

YRectT<int> YEdit::GetTextRect(const YRectT<int>& client)
{
    // Wrapping, scroll bars, hit testing and painting all take their text area from here, so a
    // change to it reaches them together.
    return client;
}

YFont* YEdit::GetMeasureFont()
{
    // Set only while Paint runs, so that measuring uses the very font being drawn. At other times
    // the style supplies the font, and the result can be null; callers have to allow for that.
    if (m_paintFont != nullptr)
        return m_paintFont;
    YStyle* style = GetEffectiveStyle();
    return style != nullptr ? style->GetFont(Font, this, GetState()) : nullptr;
}

void YEdit::Repaint()
{
    const YVector2DT<int> size = GetEffectiveSize();
    // Rectangles include their right and bottom edges: a size of 100 by 20 gives 0, 0, 99, 19.
    InvalidateRect({0, 0, size.x - 1, size.y - 1});
}

int32_t YEdit::TextWidth(YFont* font, const YString& text, int32_t start, int32_t count)
{
    // Without a font each width is 0, so lines can still be split at line feeds before a font is
    // available.
    if (font == nullptr || count <= 0)
        return 0;
    return font->GetTextWidth(text.Mid(start, count));
}

// Rebuilds m_lines, the start and length of each line within m_text, then fits the view to the new
// count. It must run after a change of text, wrapping or client size, or painting would use spans
// of the old text. A single-line edit does not use m_lines.
void YEdit::RewrapLines()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!IsMultiLine())
    {
        UpdateScrollBars();
        return;
    }
    m_lines.clear();
    const YRectT<int> rect = GetTextRect(ClientRect);
    const int32_t width = rect.right - rect.left + 1;
    // Leaves m_lines empty, which is why EnsureCursorVisible and PositionFromPoint test for that.
    if (width < 1)
        return;
    YFont* font = GetMeasureFont();
    const int32_t length = m_text.GetLength();
    if (!GetWrapLines())
    {
        m_widestLine = 0;
        for (int32_t start = 0;;)
        {
            // The line feed belongs to no line: "a", feed, "bc" gives {0, 1} and {2, 2}. A feed at
            // the very end gives a last line {length, 0}, and an empty text gives {0, 0}.
            int32_t end = m_text.Find(char16_t(10), start);
            if (end < 0)
                end = length;
            m_lines.push_back({start, end - start});
            m_widestLine = std::max(m_widestLine, TextWidth(font, m_text, start, end - start));
            if (end >= length)
                break;
            start = end + 1;
        }
    }
    else
    {
        int32_t start = 0;
        while (start < length)
        {
            int32_t n = font != nullptr ? font->GetCharsInWidthWrapped(m_text, start, width - 1, nullptr) : 0;
            if (font == nullptr)
            {
                // With no font to measure by, only line feeds break lines. The feed is counted in
                // n, as the step to the next line has to pass it.
                const int32_t feed = m_text.Find(char16_t(10), start);
                n = feed < 0 ? length - start : feed - start + 1;
            }
            // A character wider than the edit still makes a line of its own.
            n = std::max(n, 1);
            // A space or control character that ends a line is passed over but left out of its
            // length: "one two" broken after the space has n 4 and gives {0, 3}, and the next line
            // starts at 4.
            const char16_t last = m_text.GetAt(start + n - 1);
            m_lines.push_back({start, last <= 32 ? n - 1 : n});
            start += n;
        }
        // The loop stops once start reaches the length, so the empty line after a final feed has
        // to be added here: "ab" and a feed gives {0, 2} and {3, 0}.
        if (length > 0 && m_text.GetAt(length - 1) == 10)
            m_lines.push_back({length, 0});
    }
    // Only an empty text in wrapping mode comes here without a line; the cursor still needs one to
    // stand on.
    if (m_lines.empty())
        m_lines.push_back({0, 0});
    const int32_t count = int32_t(m_lines.size());
    // After a text shrinks from 20 lines to 5, a first visible line of 12 becomes 4.
    m_firstVisibleLine = std::max(std::min(m_firstVisibleLine, count - 1), 0);
    const int32_t lineHeight = font != nullptr ? font->GetLineStep() : 0;
    // Only whole lines count: a height of 50 with a line step of 16 gives 3.
    m_visibleLines = lineHeight > 0 ? (rect.bottom - rect.top + 1) / lineHeight : 1;
    UpdateScrollBars();
}

void YEdit::UpdateScrollBars()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!IsMultiLine())
    {
        m_vScrollBar->SetVisible(false);
        m_hScrollBar->SetVisible(false);
        return;
    }
    const YRectT<int> rect = GetTextRect(ClientRect);
    m_hScrollBar->SetVisible(!GetWrapLines());
    if (!GetWrapLines())
    {
        // The range is in pixels, from 0 to the widest line measured by RewrapLines.
        m_hScrollBar->SetRange(0, m_widestLine, m_horizontalScroll, rect.right - rect.left, false);
        // The position is read back so that edit and bar agree even when the old value lies
        // outside the new range.
        m_horizontalScroll = m_hScrollBar->position;
    }
    m_vScrollBar->SetVisible(true);
    // The range ends at the last line's index, so even that line can be scrolled to the top.
    m_vScrollBar->SetRange(0, std::max(int32_t(m_lines.size()) - 1, 0), m_firstVisibleLine, m_visibleLines,
                           false);
    m_firstVisibleLine = m_vScrollBar->position;
}

void YEdit::OnScroll(YOnNotifyParams* /*params*/)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // One handler serves both bars, so both positions are taken whichever bar moved.
    m_firstVisibleLine = m_vScrollBar->position;
    m_horizontalScroll = m_hScrollBar->position;
    Repaint();
}

int32_t YEdit::GetCursorLine()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const int32_t count = int32_t(m_lines.size());
    for (int32_t i = 0; i < count; ++i)
    {
        const Line& line = m_lines[size_t(i)];
        // The first line that reaches the cursor wins. With lines {0, 4} and {4, 3}, position 4
        // belongs to the first, as its end. The last line takes any position after its start,
        // because a trailing blank is not part of its length.
        if (line.start <= m_cursor && (line.start + line.length >= m_cursor || i == count - 1))
            return i;
    }
    return std::max(count - 1, 0);
}

void YEdit::EnsureCursorVisible()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // A single-line edit is brought to its cursor by Paint instead.
    if (!IsMultiLine() || m_lines.empty())
        return;
    const int32_t line = GetCursorLine();
    int32_t first = m_firstVisibleLine;
    if (line < first)
        first = line;
    else if (line >= first + m_visibleLines)
        first = line + 1 - m_visibleLines;
    if (first != m_firstVisibleLine)
    {
        m_firstVisibleLine = first;
        UpdateScrollBars();
        Repaint();
    }
    // Wrapped lines are broken to fit the width, so there is nothing to scroll sideways.
    if (GetWrapLines())
        return;
    const Line& l = m_lines[size_t(line)];
    const int32_t x = TextWidth(GetMeasureFont(), m_text, l.start, m_cursor - l.start);
    const YRectT<int> rect = GetTextRect(ClientRect);
    const int32_t width = rect.right - rect.left + 1;
    // The same rule in pixels: x 250 in a width of 200 scrolls to 51, which puts the cursor in the
    // last column.
    if (x < m_horizontalScroll)
        SetHorizontalScroll(x);
    else if (x >= m_horizontalScroll + width)
        SetHorizontalScroll(x + 1 - width);
}

void YEdit::SetHorizontalScroll(int32_t value)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    value = std::max(value, 0);
    if (value == m_horizontalScroll)
        return;
    // The unit depends on the mode: a single-line edit counts characters hidden on the left, a
    // multi-line one counts pixels. Code that reads this field has to know which mode it is in.
    m_horizontalScroll = value;
    UpdateScrollBars();
}

YString YEdit::GetDisplayText()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // The password character works in single-line mode only; a multi-line edit shows its real
    // text.
    if (IsMultiLine() || m_passwordChar == 0)
        return m_text;
    YString shown;
    // One character stands for each real one, so cursor and selection positions fit both texts.
    shown.AppendRepeated(m_passwordChar, m_text.GetLength());
    return shown;
}

int32_t YEdit::PositionFromPoint(int32_t x, int32_t y)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // Centred text is not hit-tested: the cursor position is returned whatever the point.
    if (GetCenterText())
        return m_cursor;
    const YRectT<int> rect = GetTextRect(ClientRect);
    YFont* font = GetMeasureFont();
    if (IsMultiLine())
    {
        if (m_lines.empty())
            return 0;
        const int32_t lineHeight = font != nullptr ? std::max(font->GetLineStep(), 1) : 1;
        const int32_t count = int32_t(m_lines.size());
        const int32_t index =
            Clamp((m_firstVisibleLine * lineHeight + (y - rect.top)) / lineHeight, 0, count - 1);
        const Line& line = m_lines[size_t(index)];
        if (font == nullptr)
            return line.start;
        // Measures this line's characters only, so a point to the right of its end does not run on
        // into the next line.
        const int32_t inLine = font->GetCharsInWidth(m_text.Mid(line.start, line.length),
                                                     x - rect.left + m_horizontalScroll, nullptr);
        return line.start + std::max(inLine, 0);
    }
    // Widths are taken from what is shown, which matters when a password character replaces the
    // text.
    const YString shown = GetDisplayText();
    int32_t dx = x - rect.left;
    if (dx < 0)
    {
        // The point is left of the view, so hidden characters are walked backwards until their
        // widths cover the distance. With 5 hidden, dx -15 and widths of 10, dx becomes -5 at
        // position 4 and 5 at position 3, so 3 is returned.
        int32_t position = m_horizontalScroll - 1;
        while (position > 0)
        {
            dx += TextWidth(font, shown, position, 1);
            if (dx >= 0)
                return position;
            --position;
        }
        return std::max(position, 0);
    }
    if (font == nullptr)
        return m_horizontalScroll;
    return m_horizontalScroll + font->GetCharsInWidth(shown.Mid(m_horizontalScroll), dx, nullptr);
}

// --- Painting ------------------------------------------------------------------------------------------

void YEdit::Paint(YDrawer& drawer)
{
    const YString shown = GetDisplayText();
    // An empty text has nothing to select, so leftover ends are dropped before the selection is
    // drawn.
    if (shown.IsEmpty())
        ClearSelection();
    YFont* font = drawer.GetFont(Font);
    if (font == nullptr)
        return;
    // A write lock, because painting sets m_paintFont and can move m_horizontalScroll.
    YControlLocker locker(this, YERWLock::ModeWrite);
    // Each return after this has to set it back to null, or GetMeasureFont would keep using this
    // font after the paint.
    m_paintFont = font;
    const YRectT<int> rect = GetTextRect(ClientRect);
    const YRectT<int> oldClip = drawer.GetClipRect();
    // Clipping to the overlap of both areas keeps text out of the rest of the control and respects
    // the caller's clip, which is restored at the end.
    const YRectT<int> clip{std::max(rect.left, oldClip.left), std::max(rect.top, oldClip.top),
                           std::min(rect.right, oldClip.right), std::min(rect.bottom, oldClip.bottom)};
    if (clip.IsEmpty())
    {
        m_paintFont = nullptr;
        return;
    }
    drawer.SetClipRect(clip);
    const YColor colour = drawer.GetColor(0);
    // Selection and caret invert what is already on the surface, so the text has to be drawn
    // before them.
    const YColor inverse(255, 255, 255, 255);
    const YLineStyle caretStyle{inverse, YColorOp::Invert, 1};
    const bool caret = m_caretShown != 0 && !IsReadOnly();
    int32_t first = 0;
    int32_t last = -1;
    if (HasSelection())
        GetSelectionRange(first, last);
    if (!IsMultiLine())
    {
        const int32_t length = shown.GetLength();
        // Brings the cursor into view. Widths differ between characters, so the start moves on one
        // character at a time until the part up to the cursor fits: with widths of 10, right -
        // left of 99 and the cursor at 15, it stops at 6, where 90 pixels remain.
        if (m_cursor < m_horizontalScroll)
            SetHorizontalScroll(m_cursor);
        else
            while (TextWidth(font, shown, m_horizontalScroll, m_cursor - m_horizontalScroll) >
                       rect.right - rect.left &&
                   m_horizontalScroll < length)
                SetHorizontalScroll(m_horizontalScroll + 1);
        const YString visible = shown.Mid(m_horizontalScroll);
        drawer.AlignedTextOut(font, rect, visible, uint8_t(GetCenterText() ? 25 : 24), colour,
                              YColorOp::Alphablend);
        if (HasSelection())
        {
            const int32_t a = std::max(first - m_horizontalScroll, 0);
            const int32_t b = std::max(last - m_horizontalScroll, 0);
            const int32_t x1 = TextWidth(font, visible, 0, a);
            const int32_t w = TextWidth(font, visible, a, b - a + 1);
            if (w > 0)
                drawer.FillRectangle({rect.left + x1, rect.top, rect.left + x1 + w - 1, rect.bottom}, inverse,
                                     YColorOp::Invert);
        }
        if (caret)
        {
            const int32_t x = rect.left + TextWidth(font, visible, 0, m_cursor - m_horizontalScroll);
            drawer.Line({x, rect.top}, {x, rect.bottom}, caretStyle);
        }
    }
    else
    {
        // Sideways scrolling moves the whole text left by pixels; the clip cuts off what sticks
        // out.
        const int32_t left = rect.left - m_horizontalScroll;
        const int32_t lineHeight = font->GetLineStep();
        const int32_t count = int32_t(m_lines.size());
        int32_t top = rect.top;
        // Runs until a line starts below the clip, so a line only partly visible at the bottom is
        // drawn too.
        for (int32_t i = m_firstVisibleLine; i < count && top <= clip.bottom; ++i, top += lineHeight)
        {
            const Line& line = m_lines[size_t(i)];
            const YString characters = shown.Mid(line.start, line.length);
            drawer.AlignedTextOut(font, {left, top, rect.right, top + lineHeight - 1}, characters,
                                  uint8_t(GetCenterText() ? 17 : 16), colour, YColorOp::Alphablend);
            if (HasSelection())
            {
                // Turns the selection into positions within this line. For a line {10, 5} and a
                // selection of 12 to 20, a is 2 and b is 4, so three characters are inverted. A
                // line outside the selection gets b below a and is skipped.
                const int32_t a = std::max(first - line.start, 0);
                const int32_t b = std::min(last - line.start, line.length - 1);
                if (b >= a)
                {
                    const int32_t x1 = left + TextWidth(font, characters, 0, a);
                    const int32_t w = TextWidth(font, characters, a, b - a + 1);
                    drawer.FillRectangle({x1, top, x1 + w - 1, top + lineHeight - 1}, inverse,
                                         YColorOp::Invert);
                }
            }
            const int32_t d = m_cursor - line.start;
            if (caret && d >= 0 && (i == count - 1 || d <= line.length))
            {
                const int32_t x = left + TextWidth(font, characters, 0, d);
                drawer.Line({x, top}, {x, top + lineHeight - 1}, caretStyle);
            }
        }
    }
    drawer.SetClipRect(oldClip);
    m_paintFont = nullptr;
}

// --- Control overrides ---------------------------------------------------------------------------------

YVector2DT<int> YEdit::GetContentSize()
{
    YFont* font = GetMeasureFont();
    // Asks for no width of its own; the height is Rows lines, so 3 rows with a line step of 16
    // need 48.
    return {0, font != nullptr ? font->GetLineStep() * Rows : 0};
}

int32_t YEdit::GetStretchFlags()
{
    return IsMultiLine() ? 3 : 1;
}

void YEdit::Initialize()
{
    YControl::Initialize();
    RewrapLines();
}

int32_t YEdit::GetCursor(YVector2DT<int> /*point*/, YCursor*& /*custom*/)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return int32_t(YStdCursor::IBeam);
}

void YEdit::LoadXml(YXmlItem& item)
{
    YControl::LoadXml(item);
    auto flag = [&item](const char* name, bool& value)
    {
        // GetAttribute without a name reads the attribute that HasAttribute has just found, so no
        // other lookup may come between the two. A missing attribute leaves the setting as it was.
        if (!item.HasAttribute(YString(name)))
            return false;
        value = item.GetAttribute().ToInteger() != 0;
        return true;
    };
    bool on = false;
    if (flag("wraplines", on))
        SetWrapLines(on);
    if (flag("readonly", on))
        SetReadOnly(on);
    if (flag("multiline", on))
        SetMultiLine(on);
    if (flag("centertext", on))
        SetCenterText(on);
    if (item.HasAttribute(YString("maxlength")))
    {
        const int64_t count = item.GetAttribute().ToInteger();
        // Limited while still 64 bits wide: 5000000000 becomes 2147483647 instead of wrapping when
        // narrowed, and a negative number becomes 0.
        SetMaxLength(int32_t(std::clamp<int64_t>(count, 0, 0x7fffffff)));
    }
    if (item.HasAttribute(YString("text")))
        SetText(item.GetAttribute());
    // Read after the text, since the position is limited to the text's length; on a still empty
    // text it would become 0.
    if (item.HasAttribute(YString("cursorpos")))
        SetCursorPos(int32_t(std::clamp<int64_t>(item.GetAttribute().ToInteger(), 0, 0x7fffffff)));
    if (item.HasAttribute(YString("showchar")))
    {
        const YString shown = item.GetAttribute();
        // Only the first character counts, and an empty attribute keeps the current one.
        if (!shown.IsEmpty())
            m_passwordChar = shown.GetAt(0);
    }
    // Starting from the current ends lets a description give just one of them and keep the other.
    int32_t anchor = m_selectionAnchor;
    int32_t end = m_selectionEnd;
    bool selection = false;
    if (item.HasAttribute(YString("selectionstart")))
    {
        anchor = int32_t(std::clamp<int64_t>(item.GetAttribute().ToInteger(), -1, 0x7fffffff));
        selection = true;
    }
    if (item.HasAttribute(YString("selectionend")))
    {
        end = int32_t(std::clamp<int64_t>(item.GetAttribute().ToInteger(), -1, 0x7fffffff));
        selection = true;
    }
    if (selection)
        SetSelection(anchor, end);
    if (item.HasAttribute(YString("filter")))
    {
        const YString name = item.GetAttribute();
        // Case does not matter in the name, and a name other than these two, such as "integer",
        // selects gAll.
        if (YString::CompareNoCase(name, YString("int")) == 0)
            SetCharFilter(&YCharFilter::gInteger);
        else if (YString::CompareNoCase(name, YString("float")) == 0)
            SetCharFilter(&YCharFilter::gFloat);
        else
            SetCharFilter(&YCharFilter::gAll);
    }
}

bool YEdit::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControl::SaveState(item);
    // Only the text is added to the base state; cursor and selection are not stored.
    item.SetAttribute(YString("text"), m_text);
    return true;
}

void YEdit::LoadState(YXmlItem& item)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        YControl::LoadState(item);
        // ReplaceText is used so that a stored text differing only in case is still restored.
        // Without the attribute the present text is set again, which clears the selection and
        // rewraps.
        ReplaceText(item.HasAttribute(YString("text")) ? item.GetAttribute() : m_text);
    }
    // Called after the block above has released its lock, so this method does not hold it while
    // the handlers run. They are called even when no text was stored.
    YGuard("YEdit::LoadState", [this] { OnApply.Call(YOnNotifyParams{nullptr, this}); });
}

void YEdit::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControl::GenerateHelp(item);
    item.SetAttribute(YString("controlname"), YTranslate(YString("Edit")));
    item.SetAttribute(
        YString("control"),
        YTranslate(YString("Edit control provides standard way to specify any kind of text string. "
                           "It can have limited length or limited set of allowed characters. ")));
    // Neighbouring literals without a comma join into one, so this makes five help lines, each
    // translated as a whole.
    for (const char* line :
         {"<control>Shift+arrows/home/end</control> modifies selection.",
          "<control>Ctrl+C</control> copies selected text to clipboard.",
          "<control>Ctrl+V</control> pastes text from clipboard replacing selected text or inserting it into "
          "current cursor position.",
          "<control>Ctrl+A</control> selects the whole text.",
          "<control>Ctrl+Tab</control> inserts a tabulator character. This combination is provided because "
          "tab key alone moves keyboard focus to the next control."})
        item.AddSubItem(YString("controlitem"))->SetText(YTranslate(YString(line)));
}
