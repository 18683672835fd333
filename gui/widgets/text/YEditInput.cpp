// YEdit: editing operations, clipboard, keys, mouse, word selection, context menu and caret.
#include "core/YClipboard.h"
#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "graphics/fonts/YFont.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/text/YEdit.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YCharacterFilter.h"

#include <algorithm>

namespace
{
using Type = YControlMessageType;

// Letters a-z and A-Z (after removing accents) and digits 0-9: the characters of a word.
bool IsWordCharacter(char16_t c)
{
    // Accents are stripped first, so an accented Latin letter counts like its plain one.
    // Everything else, such as an underscore, an apostrophe or a hyphen, ends a word.
    c = YString::RemoveAccent(c);
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The context menu's rows: caption, standard icon name and identifier (its index).
struct ContextRow
{
    // Passed through YTranslate when the menu is built, so the English text is also the lookup
    // key.
    const char* caption;
    const char* icon;
};
// The order is shared with the enabled array in ShowContextMenu and the case numbers in
// OnContextMenuClose, and the loop there runs to a fixed 4. Adding or moving a row means changing
// all of these together.
constexpr ContextRow kContextRows[] = {
    {"Copy", "clipboardcopy"}, {"Paste", "clipboardpaste"}, {"Cut", "delete"}, {"Clear", "eraser"}};
} // namespace

// --- Editing -------------------------------------------------------------------------------------------

void YEdit::InsertCharacter(char16_t character)
{
    // The write lock is taken again inside DeleteSelection, so nested locking by the same thread
    // is relied on throughout these methods.
    YControlLocker locker(this, YERWLock::ModeWrite);
    // This must come before the insertion, because it moves the cursor to the start of the removed
    // span. With "hello", selection 1 to 3 and X typed, "el" goes, the cursor becomes 1, and the
    // result is "hXlo" with the cursor at 2.
    DeleteSelection();
    m_text.Insert(m_cursor, character);
    ++m_cursor;
    // The selection end is already -1 here, so only the anchor has to follow; a later Shift move
    // then selects from this position.
    m_selectionAnchor = m_cursor;
    // The lines must be rebuilt before the scrolling step, which looks for the cursor's line among
    // them.
    RewrapLines();
    EnsureCursorVisible();
    Repaint();
    PostOnChange();
}

// Turns the inclusive range of GetSelectionRange into a start and a count. Anchor 5 and end 2 give
// first 2 and last 4, so the count is 3 whichever way the selection was made.
bool YEdit::GetSelectedSpan(int32_t& first, int32_t& count)
{
    if (!HasSelection())
        return false;
    int32_t last = -1;
    GetSelectionRange(first, last);
    // In an empty text the limit of text length - 1 is -1, so first is raised to 0 and the count
    // comes out as 0 instead of passing a negative start on.
    first = std::max(first, 0);
    count = std::max(last - first + 1, 0);
    return true;
}

// Leaves the cursor where the removed text began, which InsertCharacter and PasteFromClipboard use
// as their insertion point. Callers repaint and post the event themselves, so that a replacement
// reports one change and not two.
void YEdit::DeleteSelection()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    int32_t first = 0;
    int32_t count = 0;
    if (!GetSelectedSpan(first, count))
        return;
    m_text.Delete(first, count);
    // Set after the removal, so that the cursor is clamped against the shortened text.
    SetCursorPos(first);
    ClearSelection();
    RewrapLines();
}

// Callers move the cursor first. The anchor is not touched, so repeated calls stretch or shrink
// the selection around the same fixed end.
void YEdit::ExtendSelectionToCursor()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (m_selectionEnd == m_cursor)
        return;
    m_selectionEnd = m_cursor;
    Repaint();
}

// Without a selection the clipboard keeps its content. In a password edit it is the real text that
// is copied, since m_text is read and not the display text.
void YEdit::CopyToClipboard()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    int32_t first = 0;
    int32_t count = 0;
    if (GetSelectedSpan(first, count))
        YClipboard::SetText(m_text.Mid(first, count));
}

void YEdit::PasteFromClipboard()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // Read first: a failed read leaves the selection in place.
    YString pasted = YClipboard::GetText();
    // Done before the length test, so that the replaced characters make room for the pasted ones.
    DeleteSelection();
    if (m_text.GetLength() >= m_maxLength)
        return;
    // A single-line edit must not receive line breaks or tabs; a multi-line edit keeps them.
    if (!IsMultiLine())
        pasted.ReplaceControlCharacters();
    // Filtering comes before cutting, so rejected characters do not use up the remaining room.
    if (m_filter != nullptr)
        pasted.ApplyFilter(m_filter);
    // With a maximum of 10 and 8 characters present, a pasted "abcde" is cut to "ab". The early
    // return above guarantees that the room is at least 1.
    pasted = pasted.Left(m_maxLength - m_text.GetLength());
    m_text.Insert(m_cursor, pasted);
    m_cursor += pasted.GetLength();
    m_selectionAnchor = m_cursor;
    RewrapLines();
    Repaint();
    PostOnChange();
}

// --- Keys ----------------------------------------------------------------------------------------------

void YEdit::Collapse(bool shift, bool toLeft)
{
    // The cursor has already been moved by the caller, so with Shift only the selection end has to
    // catch up.
    if (shift)
        ExtendSelectionToCursor();
    else
    {
        // A selection overrides the step just made: with 2 to 5 selected and the cursor at 5, Left
        // first goes to 4 and then lands on 2, while Right lands on 5.
        if (HasSelection())
            SetCursorPos(toLeft ? std::min(m_selectionAnchor, m_selectionEnd)
                                : std::max(m_selectionAnchor, m_selectionEnd));
        ClearSelection();
    }
    EnsureCursorVisible();
}

// Keeps the horizontal place by measuring pixels and not by counting characters, as widths differ
// in a proportional font. The x is taken afresh from the cursor on each move, so passing through a
// short line loses the former column. Both the line list and `line` must be valid, which
// ProcessKeyDown checks.
void YEdit::MoveToLine(int32_t line, bool extend)
{
    YFont* font = GetMeasureFont();
    const Line& from = m_lines[size_t(GetCursorLine())];
    const int32_t x = TextWidth(font, m_text, from.start, m_cursor - from.start);
    const Line& to = m_lines[size_t(line)];
    // Only the target line's own characters are measured, so the cursor cannot run past its end.
    // Without a font it goes to the line's start.
    const int32_t inLine =
        font != nullptr ? font->GetCharsInWidth(m_text.Mid(to.start, to.length), x, nullptr) : 0;
    SetCursorPos(to.start + inLine);
    if (extend)
        ExtendSelectionToCursor();
    else
        ClearSelection();
    EnsureCursorVisible();
}

// ClearSelection comes first because it ties the anchor to the new cursor; a stale anchor would
// make the next Shift move select from the old place.
void YEdit::FinishDeletion()
{
    ClearSelection();
    RewrapLines();
    EnsureCursorVisible();
    Repaint();
    PostOnChange();
}

// Zero means the key was not used, and ProcessMessage then offers it to the base class. Movement,
// select all and copying work in a read-only edit; the changing keys test `editable` themselves.
int32_t YEdit::ProcessKeyDown(YControlMessage* message)
{
    const bool command = (message->modifiers & YModifierCtrl) != 0;
    const bool shift = (message->modifiers & YModifierShift) != 0;
    const bool editable = !IsReadOnly();
    const bool multi = IsMultiLine();
    YControlLocker locker(this, YERWLock::ModeWrite);
    switch (message->key)
    {
    case YKeyLeft:
        if (command)
        {
            // Starting one character back guarantees progress when the cursor already stands at a
            // word's start. In "ab cd" with the cursor at 5, p starts at 4, steps to 3 and stops,
            // because the character before it is a space (codes below 33 separate words).
            int32_t p = std::max(m_cursor - 1, 0);
            while (p > 0 && m_text.GetAt(p - 1) >= 33)
                --p;
            SetCursorPos(p);
        }
        else
            SetCursorPos(m_cursor - 1);
        Collapse(shift, true);
        return 1;
    case YKeyRight:
        if (command)
        {
            int32_t p = m_cursor;
            while (p < m_text.GetLength() && m_text.GetAt(p) >= 33)
                ++p;
            SetCursorPos(p);
        }
        else
            SetCursorPos(m_cursor + 1);
        Collapse(shift, false);
        return 1;
    case YKeyUp:
    case YKeyDown:
    case YKeyPageUp:
    case YKeyPageDown:
    {
        if (!multi || m_lines.empty())
            return 0;
        const int32_t line = GetCursorLine();
        const int32_t count = int32_t(m_lines.size());
        int32_t target = line;
        if (message->key == YKeyUp)
            target = line - 1;
        else if (message->key == YKeyDown)
            target = line + 1;
        else if (message->key == YKeyPageUp)
            target = line > 0 ? std::max(line - m_visibleLines, 0) : -1;
        else
            target = line < count - 1 ? std::min(line + m_visibleLines, count - 1) : count;
        if (target >= 0 && target < count && target != line)
            MoveToLine(target, shift);
        // The key counts as taken even on the first or last line, so it is not passed on to the
        // base class there.
        return 1;
    }
    case YKeyHome:
    case YKeyEnd:
    {
        const bool home = message->key == YKeyHome;
        if (multi && !m_lines.empty())
        {
            // Home and End work on the laid-out line, so in a wrapped paragraph they stop at the
            // wrap. The length leaves out the separator, which puts End before the line break.
            const Line& line = m_lines[size_t(GetCursorLine())];
            SetCursorPos(home ? line.start : line.start + line.length);
        }
        else
            SetCursorPos(home ? 0 : m_text.GetLength());
        if (shift)
            ExtendSelectionToCursor();
        else
            ClearSelection();
        EnsureCursorVisible();
        return 1;
    }
    case YKeyBackspace:
    case YKeyDelete:
        if (!editable)
            return 0;
        if (HasSelection())
            DeleteSelection();
        else if (message->key == YKeyBackspace && m_cursor > 0)
        {
            m_text.Delete(m_cursor - 1, 1);
            // The cursor is moved after the removal; at the end of a 5-character text it goes to
            // 4, which is then the text's length.
            SetCursorPos(m_cursor - 1);
        }
        else if (message->key == YKeyDelete && m_cursor < m_text.GetLength())
            m_text.Delete(m_cursor, 1);
        FinishDeletion();
        return 1;
    // A plain Tab is left to the base class; only with the Ctrl modifier does it insert a tab. The
    // on-screen keyboard adds that modifier for its Tab key.
    case YKeyTab:
        if (!command || !editable)
            return 0;
        // InsertCharacter checks neither length nor filter, so the length is tested here. Tab and
        // line feed enter the text without asking the filter.
        if (m_text.GetLength() < m_maxLength)
            InsertCharacter(char16_t(9));
        return 1;
    case YKeyReturn:
        if (!editable)
            return 0;
        if (multi)
        {
            if (m_text.GetLength() < m_maxLength)
                InsertCharacter(char16_t(10));
            return 1;
        }
        // When the post reports nothing, the key is handed on to the base class.
        return OnEnter.Post(YOnNotifyParams{nullptr, this}) ? 1 : 0;
    // No space is inserted here, since the text change comes with the separate Character message.
    // Claiming the key keeps it from the base class.
    case YKeySpace:
        return editable ? 1 : 0;
    case 'A':
        if (!command)
            return 0;
        m_selectionAnchor = 0;
        SetCursorPos(m_text.GetLength());
        // SetCursorPos leaves the selection alone, so the end has to be set separately.
        m_selectionEnd = m_cursor;
        Repaint();
        return 1;
    case 'C':
        if (!command || !Flags.Get(EditClipboard))
            return 0;
        // The guard turns a clipboard exception into the error box, and the key counts as taken
        // either way.
        YGuardGUI("YEdit::CopyToClipboard", this, [this] { CopyToClipboard(); });
        return 1;
    case 'V':
        if (!command || !Flags.Get(EditClipboard) || !editable)
            return 0;
        YGuardGUI("YEdit::PasteFromClipboard", this, [this] { PasteFromClipboard(); });
        return 1;
    default:
        return 0;
    }
}

// Claims the releases of keys the edit uses, so that the base class does not act on them. It
// changes nothing in the edit itself.
int32_t YEdit::ProcessKeyUp(YControlMessage* message)
{
    if (IsReadOnly())
        return 0;
    const int32_t key = message->key;
    switch (key)
    {
    case YKeyDelete:
    case YKeyHome:
    case YKeyEnd:
    case YKeyBackspace:
    case YKeyLeft:
    case YKeyRight:
    case YKeySpace:
        return 1;
    case YKeyUp:
    case YKeyDown:
        return IsMultiLine() ? 1 : 0;
    case YKeyReturn:
        // In a single-line edit, Enter is only of interest when somebody listens to OnEnter.
        return IsMultiLine() || OnEnter.GetHandlerCount() > 0 ? 1 : 0;
    default:
        return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') ? 1 : 0;
    }
}

// --- Mouse ---------------------------------------------------------------------------------------------

void YEdit::SelectWordAtCursor()
{
    int32_t anchor = m_cursor;
    int32_t end = m_cursor;
    while (anchor > 0 && IsWordCharacter(m_text.GetAt(anchor - 1)))
        --anchor;
    while (end < m_text.GetLength() && IsWordCharacter(m_text.GetAt(end)))
        ++end;
    m_selectionAnchor = anchor;
    m_selectionEnd = end;
    EnsureCursorVisible();
    Repaint();
}

// Returns -1 for a message it does not want, which sends it to the base class. A result of 0 or
// more is final, so 0 from the scroll bar is passed back too.
int32_t YEdit::ProcessMouse(YControlMessage* message)
{
    const YRectT<int> window = GetWindowRect();
    const int32_t x = message->x - window.left;
    const int32_t y = message->y - window.top;
    switch (message->type)
    {
    case Type::LeftDown:
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        SetCursorPos(PositionFromPoint(x, y));
        if ((message->modifiers & YModifierShift) != 0)
            ExtendSelectionToCursor();
        else
            ClearSelection();
        EnsureCursorVisible();
        return 1;
    }
    case Type::MouseMove:
    {
        // Only a move with the left button held is a selection drag.
        if (!Flags.Get(LeftPressed))
            return -1;
        YControlLocker locker(this, YERWLock::ModeWrite);
        SetCursorPos(PositionFromPoint(x, y));
        ExtendSelectionToCursor();
        EnsureCursorVisible();
        return 1;
    }
    case Type::LeftDoubleClick:
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        SetCursorPos(PositionFromPoint(x, y));
        SelectWordAtCursor();
        return 1;
    }
    // Taken without action, because the menu opens on release.
    case Type::RightDown:
        return 1;
    case Type::RightUp:
        ShowContextMenu();
        return 1;
    case Type::MouseWheel:
        if (!IsMultiLine())
            return -1;
        return ForwardMessage(m_vScrollBar, message);
    default:
        return -1;
    }
}

int32_t YEdit::ProcessMessage(YControlMessage* message)
{
    switch (message->type)
    {
    case Type::KeyDown:
    {
        int32_t taken = 0;
        {
            // The inner scope releases this lock before the base class handles an unused key.
            YControlLocker locker(this, YERWLock::ModeRead);
            taken = ProcessKeyDown(message);
        }
        return taken != 0 ? taken : YControl::ProcessMessage(message);
    }
    case Type::KeyUp:
    {
        const int32_t taken = ProcessKeyUp(message);
        return taken != 0 ? taken : YControl::ProcessMessage(message);
    }
    case Type::Character:
    {
        YControlLocker locker(this, YERWLock::ModeRead);
        // Senders that fill only the key field are covered by the fallback.
        const char16_t c = char16_t(message->character != 0 ? message->character : message->key);
        // Codes below 32 are dropped, since tab and line feed come in through the key-down path.
        // These are the length and filter checks InsertCharacter leaves to its caller.
        if (!IsReadOnly() && m_text.GetLength() < m_maxLength && c >= 32 &&
            (m_filter == nullptr || m_filter->Accept(c)))
            InsertCharacter(c);
        // A rejected character is still taken, so it does not reach the base class.
        return 1;
    }
    case Type::FocusGained:
        StartCaret();
        return YControl::ProcessMessage(message);
    case Type::FocusLost:
        StopCaret();
        return YControl::ProcessMessage(message);
    default:
        break;
    }
    if (message->IsMouse())
    {
        const int32_t taken = ProcessMouse(message);
        if (taken >= 0)
            return taken;
    }
    return YControl::ProcessMessage(message);
}

// --- Context menu --------------------------------------------------------------------------------------

void YEdit::ShowContextMenu()
{
    const bool selection = HasSelection();
    const bool clipboard = Flags.Get(EditClipboard);
    const bool editable = !IsReadOnly();
    // In the order of kContextRows: Copy, Paste, Cut, Clear. Paste needs no selection, and Clear
    // depends on the whole text, not on the selection.
    const bool enabled[] = {selection && clipboard, editable && clipboard, editable && selection,
                            editable && !m_text.IsEmpty()};
    // Replaces the menu of the previous opening. The new one has to stay in the member, because
    // OnContextMenuClose reads the choice from it later.
    m_contextMenu = std::make_unique<YMenu>(nullptr, YString());
    for (int i = 0; i < 4; ++i)
    {
        auto* row = new YMenuItem(YTranslate(YString(kContextRows[i].caption)),
                                  YParseStdIcon(YString(kContextRows[i].icon)), uint64_t(i));
        if (!enabled[i])
            row->Flags = uint8_t(row->Flags & ~YItemEnabled);
        m_contextMenu->AddItem(row);
    }
    m_contextMenu->OnClose.AddHandler(this, &YEdit::OnContextMenuClose);
    m_contextMenu->ShowModeless(this);
}

void YEdit::OnContextMenuClose(YOnNotifyParams* /*params*/)
{
    // No chosen item means the menu was dismissed without a command.
    if (!m_contextMenu || m_contextMenu->ChosenItem == nullptr)
        return;
    switch (m_contextMenu->ChosenId)
    {
    case 0:
        YGuardGUI("YEdit::CopyToClipboard", this, [this] { CopyToClipboard(); });
        break;
    case 1:
        YGuardGUI("YEdit::PasteFromClipboard", this, [this] { PasteFromClipboard(); });
        break;
    case 2:
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        DeleteSelection();
        ClearSelection();
        Repaint();
        PostOnChange();
        break;
    }
    case 3:
        // SetText sends no event, so this user edit has to post it afterwards.
        SetText(YString());
        Repaint();
        PostOnChange();
        break;
    default:
        break;
    }
}

// --- Caret ---------------------------------------------------------------------------------------------

void YEdit::StartCaret()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // Begins with the caret visible, so it appears at once on focus. Each tick toggles it, giving
    // 200 ms shown and 200 ms hidden.
    m_caretShown = 1;
    Repaint();
    Start(200);
}

void YEdit::StopCaret()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    m_caretShown = 0;
    Repaint();
    Stop();
}

// Runs under a guard so that an exception does not escape into the timer's caller.
void YEdit::OnTimer()
{
    YGuard("YEdit::OnTimer",
           [this]
           {
               YControlLocker locker(this, YERWLock::ModeWrite);
               m_caretShown = m_caretShown != 0 ? 0 : 1;
               InvalidateRect(ClientRect);
               UpdateNow();
           });
}
