// YEdit and YMultiLineEdit: single-line and multi-line text entry with caret, selection, clipboard,
// password character, maximum length, character filter, scroll bars and the on-screen keyboard.
#pragma once

#include "core/threads/YTimer.h"
#include "graphics/YAlphaMask.h"
#include "gui/controls/YControl.h"

#include <cstdint>
#include <memory>
#include <vector>

class YButton;
class YFont;
class YKeyboardControl;
class YMenu;
class YScrollBar;

namespace YCharFilter
{
class Interface;
}

// The flag bits of an edit (the derived class's range from 88 on).
enum YEditFlag : int
{
    EditWrapLines = 88,
    EditReadOnly = 89,
    EditMultiLine = 90,
    EditCenterText = 91,
    EditClipboard = 92,
};

// A text entry control. One line, or with the multi-line flag many lines wrapped to the width (or kept
// whole with a horizontal scroll bar) under a vertical scroll bar. Typing, the editing keys, the mouse,
// word selection, the clipboard (Command+C, Command+V, Command+A) and a context menu edit the text;
// user edits post OnChange, Enter in a single-line edit posts OnEnter. Positions are character indices
// 0 .. text length; the selection runs from the smaller to the larger of anchor and end (the larger
// excluded), and end -1 means no selection. Everything runs on the main thread under the window's lock
// (queries read, changes write). Clipboard failures show the error box; bad input never throws.
class YEdit : public YControl, public YTimer
{
public:
    // One laid-out line: its first character and how many characters it shows (the separator that
    // ended it not counted).
    struct Line
    {
        int32_t start = 0;
        int32_t length = 0;
    };

    // An empty-selection edit holding `text` with hidden scroll bars; with `keyboardButton` a "Key"
    // button at the right opens the on-screen keyboard window.
    YEdit(YControl* parent, const YString& id, const YString& text = YString(), bool keyboardButton = false);
    // Closes and deletes the keyboard window and the context menu first.
    ~YEdit() override;

    // --- Text, cursor and selection --------------------------------------------------------------------

    YString GetText();
    // Replaces the text unless equal ignoring case and accents: the cursor is clamped, the selection
    // cleared and the lines laid out again. Sends no change event.
    void SetText(const YString& text);
    int32_t GetCursorPos() const { return m_cursor; }
    // Clamped to 0 .. text length; the selection is not touched.
    void SetCursorPos(int32_t position);
    // Both ends clamped to 0 .. text length; an end of -1 keeps meaning no selection.
    void SetSelection(int32_t anchor, int32_t end);
    int32_t GetSelectionAnchor() const { return m_selectionAnchor; }
    int32_t GetSelectionEnd() const { return m_selectionEnd; }
    bool HasSelection() const { return m_selectionEnd != -1; }
    // first = min(anchor, end), last = max(anchor, end) - 1, each at most text length - 1. Only
    // meaningful while a selection exists.
    void GetSelectionRange(int32_t& first, int32_t& last);
    // No selection; the anchor follows the cursor.
    void ClearSelection();

    // --- Settings --------------------------------------------------------------------------------------

    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return Flags.Get(EditReadOnly); }
    void SetMultiLine(bool multiLine);
    bool IsMultiLine() const { return Flags.Get(EditMultiLine); }
    void SetWrapLines(bool wrap);
    bool GetWrapLines() const { return Flags.Get(EditWrapLines); }
    void SetCenterText(bool center);
    bool GetCenterText() const { return Flags.Get(EditCenterText); }
    // Stored (below 0 as 0); a longer text is cut to it. The text is never checked against the filter.
    void SetMaxLength(int32_t count);
    int32_t GetMaxLength() const { return m_maxLength; }
    // The filter deciding which typed and pasted characters are taken (not owned; null takes all).
    void SetCharFilter(const YCharFilter::Interface* filter);
    const YCharFilter::Interface* GetCharFilter() const { return m_filter; }
    // 0: none; else every character of a single-line edit shows as this one.
    void SetPasswordChar(char16_t character) { m_passwordChar = character; }
    char16_t GetPasswordChar() const { return m_passwordChar; }
    // Copy and paste allowed (on after construction).
    void SetClipboardAllowed(bool allowed) { Flags.Set(EditClipboard, allowed); }
    // `target` takes text, font, cursor, selection, limits, filter, password character, rows, flags and
    // the least client size of `source`.
    static void CopySettingsFrom(YEdit* source, YEdit* target);
    // A new on-screen keyboard "Keyboard" (owned by `parent`, or by the caller without one) for this
    // edit's filter and multi-line mode, typing into this edit.
    YKeyboardControl* CreateKeyboardControl(YControl* parent);

    // --- Layout and view -------------------------------------------------------------------------------

    // The rectangle the text is laid out in, for the given client rectangle; base: unchanged.
    virtual YRectT<int> GetTextRect(const YRectT<int>& client);
    // Lays the lines out again (multi-line) and updates the scroll bars.
    void RewrapLines();
    void UpdateScrollBars();
    // Scrolls a multi-line edit so that the cursor's line (and, unwrapped, its column) is in view.
    void EnsureCursorVisible();
    // Below 0 as 0; on a change the scroll bars follow.
    void SetHorizontalScroll(int32_t value);
    // The line holding the cursor (multi-line).
    int32_t GetCursorLine();
    // The text as shown: every character as the password character in a single-line password edit.
    YString GetDisplayText();
    // The character position under a point in control coordinates.
    int32_t PositionFromPoint(int32_t x, int32_t y);
    const std::vector<Line>& GetLines() const { return m_lines; }
    int32_t GetFirstVisibleLine() const { return m_firstVisibleLine; }
    int32_t GetVisibleLines() const { return m_visibleLines; }
    int32_t GetHorizontalScroll() const { return m_horizontalScroll; }
    bool IsCaretShown() const { return m_caretShown != 0; }

    // --- Editing ---------------------------------------------------------------------------------------

    // Replaces the selection by the character and moves past it; posts OnChange. Length and filter are
    // the caller's to check.
    void InsertCharacter(char16_t character);
    // Removes the selected characters (nothing without a selection); no repaint or event.
    void DeleteSelection();
    // The selection end follows the cursor.
    void ExtendSelectionToCursor();
    // The selected text to the clipboard (YException on failure).
    void CopyToClipboard();
    // Replaces the selection by the clipboard's text, filtered and cut to the maximum length; posts
    // OnChange unless the edit was already full (YException on failure, nothing changed).
    void PasteFromClipboard();
    // Opens the keyboard window under the edit (the "Key" button's click).
    void ShowKeyboard();
    // `rect` moved, without resizing, so that it lies inside `area` where it fits: right, then left,
    // then bottom, then top edge (all inclusive screen coordinates).
    static YRectT<int> KeepOnScreen(YRectT<int> rect, const YRectT<int>& area);
    // The context menu and the keyboard window of the last opening (null before the first).
    YMenu* GetContextMenu() const { return m_contextMenu.get(); }
    YKeyboardControl* GetKeyboardWindow() const { return m_keyboardWindow.get(); }
    YEdit* GetKeyboardEdit() const { return m_keyboardEdit; }
    // The context menu's ending: runs the chosen row's command.
    void OnContextMenuClose(YOnNotifyParams* params);
    // The keyboard window's ending: takes its edit's text and settings back, posts OnChange.
    void OnKeyboardClose(YOnNotifyParams* params);

    // Caret blinking while focused (200 ms).
    void StartCaret();
    void StopCaret();
    void OnTimer() override;

    // --- Control overrides -----------------------------------------------------------------------------

    void LoadXml(YXmlItem& item) override;
    // Line height x rows high; the width as given.
    YVector2DT<int> GetContentSize() override;
    int32_t GetStretchFlags() override;
    void Initialize() override;
    void Paint(YDrawer& drawer) override;
    void GenerateHelp(YXmlItem& item) override;
    // An edit keeps help of its own.
    bool AcceptsFocus() override { return true; }
    int32_t ProcessMessage(YControlMessage* message) override;
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;
    bool SaveState(YXmlItem& item) override;
    // Restores the text (cursor clamped, selection cleared, lines laid out again), then runs OnApply.
    void LoadState(YXmlItem& item) override;

    // Posted when Enter is pressed in a single-line edit.
    YOnNotifyEvent OnEnter;
    // The number of text lines the preferred height is computed for.
    int32_t Rows = 1;

protected:
    // The font the text is measured with (the drawer's while painting); may be null.
    YFont* GetMeasureFont();
    void Repaint();

    std::vector<Line> m_lines;
    int32_t m_cursor = 0;
    int32_t m_horizontalScroll = 0;
    int32_t m_firstVisibleLine = 0;
    int32_t m_visibleLines = 1;
    int32_t m_widestLine = 0;
    int32_t m_caretShown = 0;
    YString m_text;
    int32_t m_selectionAnchor = 0;
    int32_t m_selectionEnd = -1;
    YScrollBar* m_vScrollBar = nullptr;
    YScrollBar* m_hScrollBar = nullptr;
    int32_t m_maxLength = 0x7fffffff;
    const YCharFilter::Interface* m_filter = nullptr;
    char16_t m_passwordChar = 0;
    YAlphaMask m_keyboardSymbol;
    YButton* m_keyButton = nullptr;
    std::unique_ptr<YMenu> m_contextMenu;
    std::unique_ptr<YKeyboardControl> m_keyboardWindow;
    YEdit* m_keyboardEdit = nullptr;

private:
    void OnScroll(YOnNotifyParams* params);
    void OnKeyButton(YOnClickParams* params);
    void ShowContextMenu();
    // Each key's action; non-zero when taken.
    int32_t ProcessKeyDown(YControlMessage* message);
    int32_t ProcessKeyUp(YControlMessage* message);
    int32_t ProcessMouse(YControlMessage* message);
    // Up, Down, Page Up and Page Down: the cursor to the same x on line `line`.
    void MoveToLine(int32_t line, bool extend);
    void SelectWordAtCursor();
    // The pixel width of `count` characters of `text` from `start`.
    int32_t TextWidth(YFont* font, const YString& text, int32_t start, int32_t count);
    // Left and Right: the selection follows with Shift, else collapses to the side of the move.
    void Collapse(bool shift, bool toLeft);
    // Backspace and Delete after their removal.
    void FinishDeletion();
    // The text replaced as it stands: cursor clamped, selection cleared, lines laid out, repaint.
    void ReplaceText(const YString& text);
    // The selected characters (first, count); false without a selection.
    bool GetSelectedSpan(int32_t& first, int32_t& count);
    // Stores a flag that changes the lines; a change lays them out again once the window is laid out.
    void SetLayoutFlag(int bit, bool on);
    // The font measured with while a paint runs (null otherwise).
    YFont* m_paintFont = nullptr;
};

// An edit created in multi-line mode that grows vertically in layouts.
class YMultiLineEdit : public YEdit
{
public:
    YMultiLineEdit(YControl* parent, const YString& id, const YString& text = YString(),
                   bool keyboardButton = false);
    ~YMultiLineEdit() override;
};
