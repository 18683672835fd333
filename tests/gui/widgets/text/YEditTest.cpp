// Tests of the edit: construction, text and selection rules, line layout, keys, characters, clipboard,
// mouse, context menu, keyboard window placement, painting, description, state and help.
#include "gui/widgets/text/YEdit.h"

#include "core/YClipboard.h"
#include "core/YException.h"
#include "core/events/YEventProcessor.h"
#include "graphics/fonts/YTestFont.h"
#include "gui/controls/YXmlLoader.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/lists/YListTestSupport.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/widgets/text/YComboEdit.h"
#include "gui/widgets/text/YKeyboardControl.h"
#include "support/YTestText.h"
#include "text/strings/YCharacterFilter.h"

#include <gtest/gtest.h>

namespace
{
using Type = YControlMessageType;

// An edit of 70 x 36 pixels (ten 7-pixel characters a line, three 12-pixel lines) in a window.
struct EditFixture
{
    YTestFont font;
    YPaletteStyle style;
    // Built after the style it points to and destroyed before it, so the default style stays valid
    // for as long as the window and its edit use it.
    YDefaultStyleScope scope{&style};
    YControl window{nullptr, YString("w")};
    YEdit* edit;
    YChangeCounter counter;

    explicit EditFixture(bool multiLine = false, const char* text = "")
    {
        style.font = &font;
        // Both kinds are held as a YEdit pointer, so the helpers below serve single-line and
        // multi-line tests alike.
        edit = multiLine ? new YMultiLineEdit(&window, YString("e"), YString(text))
                         : new YEdit(&window, YString("e"), YString(text));
        edit->OnChange.AddHandler(&counter, &YChangeCounter::Changed);
        // 71 less the free column leaves 70 pixels, which is ten 7-pixel characters, and 36 pixels
        // hold three 12-pixel lines. The line and click positions expected below rest on these
        // numbers.
        Layout(71, 36);
    }
    // The text rectangle is `width` - 1 wide for the wrapping (the last pixel column stays free).
    void Layout(int32_t width, int32_t height)
    {
        edit->Size = {width, height};
        // Run again after each new size, so that a test can ask for another width, such as 4
        // pixels, and then read the lines that fit it.
        edit->Initialize();
    }
    int Changes()
    {
        // Change events are posted to a queue, so the queue is emptied before the count is read.
        // The count is a running total for the fixture and is not reset between calls.
        YEventProcessor::GetGlobal().ProcessEvents();
        return counter.changes;
    }
    // Returns what the edit answers: 1 when it took the key, 0 when the key is left to others.
    int32_t Key(int32_t key, uint8_t modifiers = 0, Type type = Type::KeyDown)
    {
        YControlMessage message;
        message.type = type;
        message.key = key;
        message.modifiers = modifiers;
        return edit->ProcessMessage(&message);
    }
    // Sends one character message per byte, without any key message, so it suits plain ASCII text.
    // The underscore keeps it apart from the alias Type.
    void Type_(const char* text)
    {
        for (const char* c = text; *c != 0; ++c)
        {
            YControlMessage message;
            message.type = Type::Character;
            message.character = char16_t(*c);
            edit->ProcessMessage(&message);
        }
    }
    // Sends just the message. The LeftPressed flag is not touched here, so a test that drags sets
    // it itself.
    int32_t Mouse(Type type, int32_t x, int32_t y, uint8_t modifiers = 0)
    {
        YControlMessage message;
        message.type = type;
        message.x = x;
        message.y = y;
        message.modifiers = modifiers;
        return edit->ProcessMessage(&message);
    }
    std::string Text() { return YTestText(edit->GetText()); }
    // Turns the lines into pairs of start and length, which can be compared with a literal list in
    // one step.
    std::vector<std::pair<int, int>> Lines()
    {
        std::vector<std::pair<int, int>> lines;
        for (const YEdit::Line& line : edit->GetLines())
            lines.emplace_back(line.start, line.length);
        return lines;
    }
};

// A clipboard that refuses every read and write.
class BrokenClipboard : public YClipboardBackend
{
public:
    bool Clear() override { return false; }
    bool Put(const YString&, const YBuffer&) override { return false; }
    // A negative count stands for failure here, since 0 would read as an empty clipboard.
    int GetItemCount() override { return -1; }
    bool GetFirstItemTypes(YStringList&) override { return false; }
    bool CopyFirstItemData(const YString&, YBuffer&) override { return false; }
};

// DejaVu Sans at 13 pixels, for pictures a person reads.
void LoadDejaVu(YFont& font)
{
    // The font library is started before the file is loaded through it.
    YStartFontLibrary();
    YFontDescriptor descriptor;
    descriptor.file = YString(YDejaVuPath("DejaVuSans.ttf").c_str());
    font.LoadFromFile(descriptor);
    font.SetSize(-13, 0);
}

// The error hook is a plain function with no object to write to, so the messages are gathered in a
// global, and a test clears it before use.
std::vector<std::string> g_errors;
void RecordError(const YString& message, YControl*, const YString&)
{
    g_errors.push_back(YTestText(message));
}
} // namespace

TEST(YEditTest, ANewEditIsEmptyWithoutSelectionUnlimitedAndTakesEveryCharacter)
{
    EditFixture f;
    EXPECT_EQ(f.Text(), "");
    EXPECT_EQ(f.edit->GetCursorPos(), 0);
    // An end of -1 is the mark for no selection; the anchor alone does not make one.
    EXPECT_EQ(f.edit->GetSelectionEnd(), -1);
    EXPECT_EQ(f.edit->GetMaxLength(), 0x7fffffff);
    EXPECT_EQ(f.edit->GetCharFilter(), &YCharFilter::gAll);
    EXPECT_EQ(f.edit->ControlType, int32_t(YControlType::Edit));
    EXPECT_EQ(f.edit->GetStretchFlags(), 1);
    // One line of the test font, 12 pixels, is the whole content height of a single-line edit.
    EXPECT_EQ(f.edit->GetContentSize().y, 12);
    EditFixture multi(true);
    // Even an empty text has one line, of length 0, so the cursor has a line to stand on.
    EXPECT_EQ(multi.Lines(), (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(multi.edit->GetStretchFlags(), 3);
    EXPECT_EQ(multi.edit->LayoutRatio.y, 100);
}

TEST(YEditTest, SetTextIgnoresACaseChangeClampsTheCursorAndClearsTheSelectionWithoutAChangeEvent)
{
    EditFixture f(false, "Hello world");
    f.edit->SetCursorPos(11);
    f.edit->SetSelection(2, 6);
    // SetText compares without regard to case and leaves an equal text alone, so the old spelling
    // stays.
    f.edit->SetText(YString("HELLO WORLD"));
    EXPECT_EQ(f.Text(), "Hello world");
    // The new text has two characters, so the cursor moves from 11 back to 2, and the selection
    // from 2 to 6 is dropped.
    f.edit->SetText(YString("Hi"));
    EXPECT_EQ(f.edit->GetCursorPos(), 2);
    EXPECT_FALSE(f.edit->HasSelection());
    EXPECT_EQ(f.Changes(), 0);
}

TEST(YEditTest, SetSelectionClampsBothEndsToTheTextAndMinusOneStillMeansNone)
{
    struct Case
    {
        int32_t anchor, end, expectedAnchor, expectedEnd;
    };
    // In a text of five characters, -5 becomes 0 and 99 becomes 5. An end of -1 is exempt from the
    // clamping because it means no selection. In the third case the anchor goes from 7 to 5 while
    // the end stays at 3: the end may lie before the anchor, and the two are not swapped.
    const Case cases[] = {{-5, 99, 0, 5}, {2, -1, 2, -1}, {7, 3, 5, 3}, {1, 4, 1, 4}};
    for (const Case& c : cases)
    {
        // Names the case in a failure message by its anchor, which differs in each of them.
        SCOPED_TRACE(c.anchor);
        EditFixture f(false, "abcde");
        f.edit->SetSelection(c.anchor, c.end);
        EXPECT_EQ(f.edit->GetSelectionAnchor(), c.expectedAnchor);
        EXPECT_EQ(f.edit->GetSelectionEnd(), c.expectedEnd);
    }
}

TEST(YEditTest, WrappingBreaksAtSpacesSplitsLongWordsAndKeepsAnEmptyLastLineAfterALineFeed)
{
    struct Case
    {
        const char* text;
        std::vector<std::pair<int, int>> lines;
    };
    // Each line holds ten characters. In the first case the tenth falls inside the second word, so
    // the line goes back to the space at 4 and the next starts at 5. In the third the line feeds
    // at 2 and 5 belong to no line, which gives the starts 0, 3 and 6.
    const Case cases[] = {
        {"aaaa bbbbbbb", {{0, 4}, {5, 7}}},     // broken at the space, which is left out
        {"abcdefghijklmn", {{0, 10}, {10, 4}}}, // a word wider than the edit loses nothing
        {"ab\ncd\n", {{0, 2}, {3, 2}, {6, 0}}}, // the last line after a line feed is empty
        {"", {{0, 0}}},                         // one empty line
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EditFixture f(true, c.text);
        EXPECT_EQ(f.Lines(), c.lines);
    }
    EditFixture narrow(true, "abc");
    // Width 4 leaves 3 pixels for a 7-pixel character. A line still takes at least one character,
    // as the layout could not move forward otherwise.
    narrow.Layout(4, 36); // narrower than one character: one character a line
    EXPECT_EQ(narrow.Lines(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}}));
}

TEST(YEditTest, UnwrappedLinesBreakOnlyAtLineFeedsAndShowTheHorizontalScrollBar)
{
    EditFixture f(true, "a long first line\nb\n");
    f.edit->SetWrapLines(false);
    // The lines are laid out anew after the switch, so that the list read next is the unwrapped
    // one.
    f.edit->RewrapLines();
    // The first line has 17 characters, more than the ten that fit, and stays whole. Its line feed
    // at 17 and the one at 19 are skipped, and the feed at the end leaves an empty line at 20.
    EXPECT_EQ(f.Lines(), (std::vector<std::pair<int, int>>{{0, 17}, {18, 1}, {20, 0}}));
    // The edit's scroll bars are its first two children: index 0 is the vertical one, index 1 the
    // horizontal one.
    auto* bar = static_cast<YScrollBar*>(f.edit->Children[1]);
    EXPECT_TRUE(bar->Flags.Get(Visible));
    // The range is counted in pixels of the widest line: 17 characters of 7 pixels make 119.
    EXPECT_EQ(bar->maximum, 17 * 7);
}

TEST(YEditTest, TypingHonoursTheFilterTheMaximumLengthAndReadOnlyAndPostsChanges)
{
    EditFixture f;
    f.edit->SetCharFilter(&YCharFilter::gInteger);
    f.edit->SetMaxLength(4);
    // The letter is refused by the filter. 1, 2, the minus sign and 3 then fill the four places,
    // and the last 4 finds no room. The minus sign is taken after digits too, so the filter does
    // not demand a well-formed number.
    f.Type_("1a2-34");
    EXPECT_EQ(f.Text(), "12-3");
    EXPECT_EQ(f.edit->GetCursorPos(), 4);
    // One change for each character taken; the two refused ones post none.
    EXPECT_EQ(f.Changes(), 4);
    // Lowering the maximum below the present length cuts the text at once, from "12-3" to "12".
    f.edit->SetMaxLength(2);
    EXPECT_EQ(f.Text(), "12");
    f.edit->SetReadOnly(true);
    // The maximum is raised again so that it has room for the 5, which leaves the read-only state
    // to refuse it.
    f.edit->SetMaxLength(10);
    f.Type_("5");
    EXPECT_EQ(f.Key(YKeyBackspace), 0);
    EXPECT_EQ(f.Text(), "12");
}

TEST(YEditTest, BackspaceAtTheStartStillPostsAChangeAndDeleteRemovesTheSelection)
{
    EditFixture f(false, "abcdef");
    f.edit->SetCursorPos(0);
    // Nothing stands before the cursor to be removed, yet the key counts as taken and a change is
    // posted. A handler of OnChange must therefore accept calls where the text is the same as
    // before.
    EXPECT_EQ(f.Key(YKeyBackspace), 1);
    EXPECT_EQ(f.Changes(), 1);
    // The end is exclusive: 1 to 4 covers "bcd". Delete takes these out and puts the cursor at the
    // start of the gap.
    f.edit->SetSelection(1, 4);
    f.Key(YKeyDelete);
    EXPECT_EQ(f.Text(), "aef");
    EXPECT_EQ(f.edit->GetCursorPos(), 1);
    f.edit->SetCursorPos(3);
    f.Key(YKeyBackspace);
    EXPECT_EQ(f.Text(), "ae");
}

TEST(YEditTest, ArrowsCollapseASelectionToItsEdgeAndShiftExtendsIt)
{
    EditFixture f(false, "one two three");
    f.edit->SetCursorPos(6);
    // The words start at 0, 4 and 8, so 4 to 6 covers "tw". Left without Shift goes to the
    // selection's lower edge, 4, and not one character back from the cursor.
    f.edit->SetSelection(4, 6);
    f.Key(YKeyLeft);
    EXPECT_EQ(f.edit->GetCursorPos(), 4);
    EXPECT_FALSE(f.edit->HasSelection());
    // Shift starts a selection at the cursor, which becomes the anchor, and each further step
    // moves the end alone.
    f.Key(YKeyRight, YModifierShift);
    f.Key(YKeyRight, YModifierShift);
    EXPECT_EQ(f.edit->GetSelectionAnchor(), 4);
    EXPECT_EQ(f.edit->GetSelectionEnd(), 6);
    // The upper edge is 6, so the first Right collapses the selection there instead of moving on
    // to 7.
    f.Key(YKeyRight);
    EXPECT_EQ(f.edit->GetCursorPos(), 6);
    // From inside "two" the word step to the right stops at 7, the end of the word, and the step
    // to the left returns to its start at 4.
    f.Key(YKeyRight, YModifierCtrl);
    EXPECT_EQ(f.edit->GetCursorPos(), 7);
    f.Key(YKeyLeft, YModifierCtrl);
    EXPECT_EQ(f.edit->GetCursorPos(), 4);
    f.Key(YKeyEnd, YModifierShift);
    EXPECT_EQ(f.edit->GetSelectionEnd(), 13);
    f.Key(YKeyHome);
    EXPECT_EQ(f.edit->GetCursorPos(), 0);
}

TEST(YEditTest, UpAndDownMoveLinesInAMultiLineEditAndTheFocusInASingleLineOne)
{
    // The three lines start at 0, 11 and 15. The first fills the width of ten characters exactly
    // and is not wrapped.
    EditFixture f(true, "abcdefghij\nabc\nabcdefgh");
    f.edit->SetCursorPos(8);
    f.Key(YKeyDown);
    EXPECT_EQ(f.edit->GetCursorPos(), 14); // the shorter line's end
    // The cursor stands at column 3 after the short line, and 15 + 3 gives 18. The column is taken
    // from where the cursor is now; the 8 it came from is not remembered.
    f.Key(YKeyDown);
    EXPECT_EQ(f.edit->GetCursorPos(), 18);
    // Column 3 of the second line is 11 + 3 = 14, and with Shift the selection's end goes along
    // with the cursor.
    f.Key(YKeyUp, YModifierShift);
    EXPECT_EQ(f.edit->GetCursorPos(), 14);
    EXPECT_EQ(f.edit->GetSelectionEnd(), 14);
    EditFixture single(false, "abc");
    EXPECT_EQ(single.Key(YKeyUp), 1); // taken by the base, which moves the focus
    EXPECT_EQ(single.edit->GetCursorPos(), 0);
}

TEST(YEditTest, EnterIsTakenOnlyWithOnEnterHandlersAndTypesALineFeedInAMultiLineEdit)
{
    EditFixture f(false, "x");
    // Without a handler the key is refused, which lets it pass on to others.
    EXPECT_EQ(f.Key(YKeyReturn), 0);
    YChangeCounter entered;
    f.edit->OnEnter.AddHandler(&entered, &YChangeCounter::Changed);
    EXPECT_EQ(f.Key(YKeyReturn), 1);
    // OnEnter is posted like a change, so the handler runs when the queue is processed and not
    // within the key message.
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(entered.changes, 1);
    EditFixture multi(true, "ab");
    multi.edit->SetCursorPos(1);
    EXPECT_EQ(multi.Key(YKeyReturn), 1);
    EXPECT_EQ(multi.Text(), "a\nb");
    // The line feed now at 1 belongs to neither line, so the second starts at 2.
    EXPECT_EQ(multi.Lines(), (std::vector<std::pair<int, int>>{{0, 1}, {2, 1}}));
}

TEST(YEditTest, SelectAllAndCopyWorkReadOnlyButPasteDoesNot)
{
    EditFixture f(false, "secret");
    // Read-only blocks what alters the text. Selecting and copying do not, so both keys are still
    // taken, while the paste key comes back with 0.
    f.edit->SetReadOnly(true);
    EXPECT_EQ(f.Key('A', YModifierCtrl), 1);
    EXPECT_EQ(f.edit->GetSelectionAnchor(), 0);
    EXPECT_EQ(f.edit->GetSelectionEnd(), 6);
    EXPECT_EQ(f.Key('C', YModifierCtrl), 1);
    EXPECT_EQ(YTestText(YClipboard::GetText()), "secret");
    EXPECT_EQ(f.Key('V', YModifierCtrl), 0);
    EXPECT_EQ(f.Text(), "secret");
}

TEST(YEditTest, PasteTurnsLineFeedsIntoSpacesInOneLineFiltersAndStopsAtTheMaximum)
{
    EditFixture f(false, "ab");
    f.edit->SetCursorPos(1);
    // The clipboard is shared by the tests, so each paste test first puts its own text there.
    YClipboard::SetText(YString("x\ny"));
    f.Key('V', YModifierCtrl);
    EXPECT_EQ(f.Text(), "ax yb");
    // Three characters went in at 1, which leaves the cursor at 4, behind the pasted text. The
    // whole paste posts a single change.
    EXPECT_EQ(f.edit->GetCursorPos(), 4);
    EXPECT_EQ(f.Changes(), 1);

    EditFixture full(false, "1234");
    full.edit->SetMaxLength(4);
    // Removing "23" leaves "14" with room for two characters, so two of the five nines go in
    // between. The room is counted after the selection is gone; counted before, the edit would
    // have been full.
    full.edit->SetSelection(1, 3);
    YClipboard::SetText(YString("99999"));
    full.Key('V', YModifierCtrl);
    EXPECT_EQ(full.Text(), "1994"); // the selection went, then two characters fit
    EXPECT_EQ(full.Changes(), 1);
    full.Key('V', YModifierCtrl);
    EXPECT_EQ(full.Text(), "1994"); // a full edit takes nothing and reports no change
    EXPECT_EQ(full.Changes(), 1);
}

TEST(YEditTest, AFailingClipboardShowsTheErrorAndAFailedPasteKeepsTheSelection)
{
    BrokenClipboard broken;
    // The backend and the error hook are global. Both are put back before the checks, and the
    // backend before the local object it points to ends.
    YClipboard::SetBackend(&broken);
    const auto previous = YSetShowErrorMessageHook(&RecordError);
    g_errors.clear();
    EditFixture f(false, "abc");
    f.edit->SetSelection(0, 2);
    f.Key('V', YModifierCtrl);
    f.Key('C', YModifierCtrl);
    YSetShowErrorMessageHook(previous);
    YClipboard::SetBackend(nullptr);
    // One message for the failed paste and one for the failed copy.
    EXPECT_EQ(g_errors.size(), 2u);
    EXPECT_EQ(f.Text(), "abc");
    // The clipboard is read before the selection is removed, so a failed read leaves text and
    // selection as they were.
    EXPECT_EQ(f.edit->GetSelectionEnd(), 2);
}

TEST(YEditTest, AClickPlacesTheCursorShiftExtendsAndADoubleClickSelectsTheWord)
{
    EditFixture f(false, "hello w");
    // Set separately because the fixture takes a plain char text, and this one needs a letter
    // outside ASCII.
    f.edit->SetText(YString(u"hello w\u00f6rld 42"));
    // With 7-pixel cells, x 15 lies in the cell of character 2, x 30 in that of 4 and x 44 in that
    // of 6.
    f.Mouse(Type::LeftDown, 15, 5);
    EXPECT_EQ(f.edit->GetCursorPos(), 2);
    f.Mouse(Type::LeftDown, 30, 5, YModifierShift);
    EXPECT_EQ(f.edit->GetSelectionAnchor(), 2);
    EXPECT_EQ(f.edit->GetSelectionEnd(), 4);
    // Set by hand because the messages go straight to the edit. A move is a drag as long as this
    // flag is set, so it is cleared again before the move that must change nothing.
    f.edit->Flags.Set(LeftPressed);
    f.Mouse(Type::MouseMove, 44, 5); // dragging with the button held extends from the anchor
    EXPECT_EQ(f.edit->GetSelectionAnchor(), 2);
    EXPECT_EQ(f.edit->GetSelectionEnd(), 6);
    f.edit->Flags.Clear(LeftPressed);
    f.Mouse(Type::MouseMove, 60, 5);
    EXPECT_EQ(f.edit->GetCursorPos(), 6); // a move without the button changes nothing
    // x 50 lies in cell 7, the letter outside ASCII. The word runs from 6 to 11, so that letter
    // counts as part of it and does not end the selection.
    f.Mouse(Type::LeftDoubleClick, 50, 5);
    EXPECT_EQ(f.edit->GetSelectionAnchor(), 6);
    EXPECT_EQ(f.edit->GetSelectionEnd(), 11);
    f.edit->SetCenterText(true);
    // A click at x 0 would otherwise move the cursor to 0. It stays at 7, where the double click
    // put it.
    f.Mouse(Type::LeftDown, 0, 5);
    EXPECT_EQ(f.edit->GetCursorPos(), 7); // a centred edit keeps its cursor
}

TEST(YEditTest, TheContextMenuEnablesItsRowsByStateAndCutLeavesTheClipboardAlone)
{
    EditFixture f(false, "abcdef");
    // A selection, a writable edit and text on the clipboard together give the state in which all
    // four rows are enabled.
    f.edit->SetSelection(1, 3);
    YClipboard::SetText(YString("kept"));
    EXPECT_EQ(f.Mouse(Type::RightDown, 5, 5), 1);
    EXPECT_EQ(f.Mouse(Type::RightUp, 5, 5), 1);
    YMenu* menu = f.edit->GetContextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetItemCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(menu->GetItem(i)->Flags & YItemEnabled, 0) << i;
    // The handler reads the choice from the menu, so it is written there and the handler is called
    // directly, with no menu closed by a user. Row 2 takes out the selected "bc" and leaves "kept"
    // on the clipboard.
    menu->ChosenItem = menu->GetItem(2);
    menu->ChosenId = 2;
    f.edit->OnContextMenuClose(nullptr);
    EXPECT_EQ(f.Text(), "adef");
    EXPECT_EQ(YTestText(YClipboard::GetText()), "kept");
    f.edit->SetReadOnly(true);
    f.Mouse(Type::RightUp, 5, 5);
    // The pointer is fetched again after each right click, so the test does not rely on the menu
    // staying the same object. The state of the rows is that of the latest click.
    menu = f.edit->GetContextMenu();
    EXPECT_EQ(menu->GetItem(1)->Flags & YItemEnabled, 0);
    EXPECT_EQ(menu->GetItem(3)->Flags & YItemEnabled, 0);
    f.edit->SetReadOnly(false);
    f.Mouse(Type::RightUp, 5, 5);
    menu = f.edit->GetContextMenu();
    // Row 3 empties the whole text; there is no selection at this point.
    menu->ChosenItem = menu->GetItem(3);
    menu->ChosenId = 3;
    f.edit->OnContextMenuClose(nullptr);
    EXPECT_EQ(f.Text(), "");
    // The id still holds 3 from the last choice, which would empty the text. That "z" survives
    // shows that a null item decides, whatever the id says.
    menu->ChosenItem = nullptr; // closed without a choice
    f.edit->SetText(YString("z"));
    f.edit->OnContextMenuClose(nullptr);
    EXPECT_EQ(f.Text(), "z");
}

TEST(YEditTest, APasswordEditShowsOnlyThePasswordCharacterUnlessMultiLine)
{
    EditFixture f(false, "abc");
    f.edit->SetPasswordChar(u'*');
    EXPECT_EQ(YTestText(f.edit->GetDisplayText()), "***");
    // The password character is still set, but a multi-line edit shows its text plainly.
    f.edit->SetMultiLine(true);
    EXPECT_EQ(YTestText(f.edit->GetDisplayText()), "abc");
}

TEST(YEditTest, TheKeyboardWindowIsKeptInsideTheScreenArea)
{
    const YRectT<int> area{0, 0, 1919, 1049};
    struct Case
    {
        YRectT<int> rect, expected;
    };
    // Both edges belong to a rectangle, so 100 to 499 is 400 wide, and a move keeps the size. In
    // the second case the right edge goes back from 2199 to 1919, which is 280, and the left one
    // from 1800 to 1520. In the third the window moves 50 right and 150 up. In the last, 2000
    // pixels cannot fit into 1920, so the left edge is set to 0 and the right one hangs over.
    const Case cases[] = {
        {{100, 100, 499, 299}, {100, 100, 499, 299}},
        {{1800, 100, 2199, 299}, {1520, 100, 1919, 299}},
        {{-50, 1000, 349, 1199}, {0, 850, 399, 1049}},
        {{10, -20, 2009, 179}, {0, 0, 1999, 199}}, // wider than the area: the left edge wins
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rect.left);
        EXPECT_EQ(YEdit::KeepOnScreen(c.rect, area), c.expected);
    }
}

TEST(YEditTest, TheKeyboardWindowTypesIntoItsOwnEditAndHandsTheTextBackOnClose)
{
    EditFixture f(false, "ab");
    f.edit->SetMaxLength(5);
    f.edit->ShowKeyboard();
    YKeyboardControl* keyboard = f.edit->GetKeyboardWindow();
    ASSERT_NE(keyboard, nullptr);
    // The keyboard window has an edit of its own, which starts with the text and the maximum
    // length of the first one. Keys change this copy, and the first edit gets the result at the
    // close.
    YEdit* inner = f.edit->GetKeyboardEdit();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(keyboard->TargetEdit, inner);
    EXPECT_EQ(inner->GetMaxLength(), 5);
    inner->SetCursorPos(2);
    YControlMessage message;
    message.type = Type::Character;
    message.character = u'c';
    inner->ProcessMessage(&message);
    f.edit->OnKeyboardClose(nullptr);
    EXPECT_EQ(f.Text(), "abc");
    // The number of changes posted by the handing back is left open; at least one must arrive.
    EXPECT_GE(f.Changes(), 1);
}

TEST(YEditTest, TheDescriptionClampsMaxLengthAndCursorAndSelectsTheFilter)
{
    EditFixture f;
    // The negative maximum becomes 0. Unlike SetMaxLength, which cuts a text that is too long,
    // loading leaves "abc" whole.
    YXmlItem item = YParseXml("<edit maxlength=\"-3\" text=\"abc\" cursorpos=\"99\" showchar=\"#\" "
                              "selectionend=\"70\" filter=\"FLOAT\" readonly=\"1\"/>");
    f.edit->LoadXml(item);
    EXPECT_EQ(f.edit->GetMaxLength(), 0);
    f.edit->SetReadOnly(false);
    f.Type_("d");
    EXPECT_EQ(f.Text(), "abc"); // the text is not cut by the description, but nothing more is typed
    EditFixture g;
    // The same description without a maximum but with several lines. The cursor at 99 and the
    // selection's end at 70 are both clamped to the text's length, 3.
    YXmlItem second = YParseXml("<edit text=\"abc\" cursorpos=\"99\" showchar=\"#\" selectionend=\"70\" "
                                "filter=\"FLOAT\" readonly=\"1\" multiline=\"1\"/>");
    g.edit->LoadXml(second);
    EXPECT_EQ(g.Text(), "abc");
    EXPECT_EQ(g.edit->GetCursorPos(), 3);
    EXPECT_EQ(g.edit->GetPasswordChar(), u'#');
    EXPECT_EQ(g.edit->GetSelectionEnd(), 3);
    EXPECT_EQ(g.edit->GetCharFilter(), &YCharFilter::gFloat);
    EXPECT_TRUE(g.edit->IsReadOnly());
    EXPECT_TRUE(g.edit->IsMultiLine());
}

TEST(YEditTest, TheLoaderBuildsEditsMultiLineEditsAndComboEdits)
{
    // Needed for its default style and font; its own edit plays no part here.
    EditFixture f;
    YControl parent(nullptr, YString("p"));
    YXmlItem item =
        YParseXml("<control><edit id=\"one\" text=\"x\"/><multilineedit id=\"two\"/>"
                  "<comboedit id=\"three\"><items><item text=\"a\"/></items></comboedit></control>");
    parent.LoadChildrenXml(item, false);
    ASSERT_EQ(parent.Children.size(), 3u);
    // The cast gives null for a child of another type, and the assertion after it ends the test
    // before the pointer is used.
    auto* three = dynamic_cast<YComboEdit*>(parent.Children[2]);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Menu.GetItemCount(), 1);
    auto* one = dynamic_cast<YEdit*>(parent.Children[0]);
    auto* two = dynamic_cast<YMultiLineEdit*>(parent.Children[1]);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(YTestText(one->GetText()), "x");
    EXPECT_TRUE(two->IsMultiLine());
}

TEST(YEditTest, LoadStateClampsTheCursorClearsTheSelectionRelaysTheLinesAndApplies)
{
    EditFixture f(true, "a long text that wraps");
    // Both lie beyond the two characters of the state loaded below, so the load has to bring the
    // cursor back from 20 to 2 and drop the selection.
    f.edit->SetCursorPos(20);
    f.edit->SetSelection(5, 20);
    YXmlItem saved;
    f.edit->SaveState(saved);
    EXPECT_EQ(YTestText(saved.GetAttribute(YString("text"), YString())), "a long text that wraps");
    YChangeCounter applied;
    f.edit->OnApply.AddHandler(&applied, &YChangeCounter::Changed);
    YXmlItem state = YParseXml("<e text=\"ab\"/>");
    f.edit->LoadState(state);
    EXPECT_EQ(f.Text(), "ab");
    EXPECT_EQ(f.edit->GetCursorPos(), 2);
    EXPECT_FALSE(f.edit->HasSelection());
    // The old text took several lines. A single line of two characters shows that the layout was
    // redone along with the text.
    EXPECT_EQ(f.Lines(), (std::vector<std::pair<int, int>>{{0, 2}}));
    // The count is right without processing the event queue: OnApply is called within LoadState,
    // unlike the posted OnChange and OnEnter.
    EXPECT_EQ(applied.changes, 1);
}

TEST(YEditTest, TheHelpNamesTheEditAndListsItsFiveShortcuts)
{
    EditFixture f;
    YXmlItem help;
    f.edit->GenerateHelp(help);
    EXPECT_EQ(YTestText(help.GetAttribute(YString("controlname"), YString())), "Edit");
    // Counts the entries by their element name, because the help may hold other sub-items as well.
    int items = 0;
    for (int i = 0; i < help.GetSubItemCount(); ++i)
        items += help.GetSubItemAt(i)->GetName() == YString("controlitem") ? 1 : 0;
    EXPECT_EQ(items, 5);
}

TEST(YEditTest, TheCaretBlinksOnlyWhileFocused)
{
    EditFixture f(false, "ab");
    YControlMessage focus;
    focus.type = Type::FocusGained;
    f.edit->ProcessMessage(&focus);
    EXPECT_TRUE(f.edit->IsCaretShown());
    // The edit is its own timer, installed while it has the focus.
    EXPECT_TRUE(f.edit->IsInstalled());
    // One tick, called by hand, switches the caret off. Losing the focus then takes the timer out,
    // so no later tick can bring the caret back.
    f.edit->OnTimer();
    EXPECT_FALSE(f.edit->IsCaretShown());
    focus.type = Type::FocusLost;
    f.edit->ProcessMessage(&focus);
    EXPECT_FALSE(f.edit->IsCaretShown());
    EXPECT_FALSE(f.edit->IsInstalled());
}

TEST(YEditTest, PaintingInvertsTheSelectionAndDrawsTheCaretAtTheCursor)
{
    EditFixture f(false, "abcdef");
    f.style.palette[0] = YColor(255, 255, 255, 255); // white text on the edit's background
    f.edit->SetSelection(1, 3);
    // Setting the cursor after the selection leaves the selection in place, so one picture can
    // show both.
    f.edit->SetCursorPos(5);
    YControlMessage focus;
    focus.type = Type::FocusGained;
    f.edit->ProcessMessage(&focus);
    // Stops the blinking with the caret shown, so that no timer tick can hide it before the
    // picture is taken.
    f.edit->Stop();
    const YBitmap picture = YPaintControl(*f.edit, f.style, {71, 16}, "edit-selection-caret");
    // The pixels lie row after row, so a point is found at y times the width plus x.
    auto at = [&picture](int x, int y) { return picture.GetPixels()[y * picture.GetWidth() + x]; };
    // Characters are 6-pixel boxes on 7-pixel cells from the line top of the centred line (y 2).
    const YColor glyph = at(2, 5);
    // Character n covers the columns 7n to 7n + 5, and column 7n + 6 is its gap. x 9 is thus
    // inside character 1, the first selected one, while x 2 is inside character 0, which is not
    // selected.
    const YColor selected = at(9, 5);
    EXPECT_NE(glyph.red, selected.red); // the selected glyph is inverted
    const YColor gap = at(6, 5);        // between two unselected glyphs: the background
    // Column 13 is the gap between characters 1 and 2, both selected. The inversion covers whole
    // cells and not just the glyphs.
    const YColor selectedGap = at(13, 5);
    EXPECT_NE(gap.red, selectedGap.red);
    // Cursor 5 puts the caret at 5 * 7 = 35. Column 34 beside it is the plain gap of character 4.
    EXPECT_NE(at(35, 5).red, at(34, 5).red); // the caret column before the sixth character
}

// The display sends a key's character before its key message and stops at a taken character: the edit
// must leave control characters to the key message, or Return, Tab and Escape never reach it.
TEST(YEditTest, ReturnAndTabTypedIntoAWindowReachTheEditsKeyHandling)
{
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({200, 200}, {320, 80});
    auto* edit = new YEdit(window.get(), YString("e"));
    auto* multi = new YMultiLineEdit(window.get(), YString("m"));
    auto* layout = new YLayoutTop(window.get());
    layout->AddControl(edit);
    layout->AddControl(multi);
    edit->Size = {320, 24};
    multi->Size = {320, 48};
    YChangeCounter entered;
    edit->OnEnter.AddHandler(&entered, &YChangeCounter::Changed);
    window->ShowWindow();
    gui.Tick();
    // The click gives the edit the focus, without which the keys below would not reach it.
    gui.Press(*window, 20, 8);
    gui.Release(*window, 20, 8);
    ASSERT_TRUE(edit->HasFocus());
    gui.Key(*window, 'a', "a", 0);
    // The key comes with its control character as text. The edit's text stays "a", so the
    // character was not typed, and the handler's count of 1 shows that the key message still
    // arrived.
    gui.Key(*window, 0xff0d, "\r", 0); // Return
    gui.Tick();
    EXPECT_EQ(entered.changes, 1);
    EXPECT_EQ(YTestText(edit->GetText()), "a");
    // Tab also brings a character. Neither edit may keep it, as the final text of the multi-line
    // one confirms.
    gui.Key(*window, 0xff09, "\t", 0); // Tab moves the focus on
    gui.Tick();
    ASSERT_TRUE(multi->HasFocus());
    gui.Key(*window, 'b', "b", 0);
    // The same key now becomes a line feed between b and c, since the focused edit has several
    // lines.
    gui.Key(*window, 0xff0d, "\r", 0);
    gui.Key(*window, 'c', "c", 0);
    gui.Tick();
    EXPECT_EQ(YTestText(multi->GetText()), "b\nc");
}

TEST(YEditTest, KeysTypedIntoAWindowReachTheFocusedEditAndTheKeyboardWindowOpensBelowIt)
{
    YHeadlessWindows gui;
    YFont font;
    LoadDejaVu(font);
    gui.style->font = &font;
    auto window = gui.MakeWindow({200, 200}, {320, 60});
    auto* edit = new YEdit(window.get(), YString("e"), YString(), true);
    (new YLayoutTop(window.get()))->AddControl(edit);
    edit->Size = {320, 24};
    window->ShowWindow();
    gui.Tick();
    gui.Press(*window, 20, 8);
    gui.Release(*window, 20, 8);
    gui.Key(*window, 'H', "H", 0);
    gui.Key(*window, 'i', "i", 0);
    gui.Tick();
    EXPECT_EQ(YTestText(edit->GetText()), "Hi");
    gui.Tick();
    YShootWindow(gui, *window, "edit-typed");

    // The window's position on the screen plus the edit's origin inside the window. The keyboard
    // window must open with its top edge at this height.
    const int32_t editTop = window->Position.y + edit->WindowOrigin.y;
    edit->ShowKeyboard();
    gui.Tick();
    YKeyboardControl* keyboard = edit->GetKeyboardWindow();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(keyboard->Flags.Get(HasNativeWindow));
    EXPECT_EQ(keyboard->Position.y, editTop);
    YShootWindow(gui, *keyboard, "edit-keyboard-window");
    // Remembered before the panel opens, as the growth is measured against it.
    const int32_t closedWidth = keyboard->Size.x;
    keyboard->ToggleRightPanel(nullptr);
    gui.Tick();                               // the panel's change grows the window
    gui.Tick();                               // and the grown window is painted
    EXPECT_GT(keyboard->Size.x, closedWidth); // the window grew to show the capitals options and signs
    YShootWindow(gui, *keyboard, "edit-keyboard-window-options");
    // Replaces the text in the keyboard window's own edit. The edit below still has "Hi" until the
    // window is hidden and the next tick has handled the close.
    edit->GetKeyboardEdit()->SetText(YString("Hi there"));
    keyboard->HideWindow();
    gui.Tick();
    EXPECT_EQ(YTestText(edit->GetText()), "Hi there");
    // The font was declared after gui and is destroyed before it, so the style must let go of the
    // pointer first.
    gui.style->font = nullptr;
}

TEST(YEditTest, AMultiLineEditWrapsAtWordsUnderItsScrollBarOnTheScreen)
{
    YHeadlessWindows gui;
    YFont font;
    LoadDejaVu(font);
    gui.style->font = &font;
    auto window = gui.MakeWindow({100, 100}, {200, 80});
    auto* edit =
        new YMultiLineEdit(window.get(), YString("e"),
                           YString("The quick brown fox jumps over the lazy dog, then walks home along "
                                   "the river.\nSecond paragraph."));
    window->SetClientControl(edit);
    window->ShowWindow();
    gui.Tick();
    // Covers "quick brown", so that the picture shows a selection among wrapped lines.
    edit->SetSelection(4, 15);
    gui.Tick();
    YShootWindow(gui, *window, "edit-multiline-wrapped");
    const std::vector<YEdit::Line>& lines = edit->GetLines();
    ASSERT_GE(lines.size(), 4u);
    for (const YEdit::Line& line : lines)
    {
        const YString piece = edit->GetText().Mid(line.start, line.length);
        // Both edges of the rectangle belong to it, so right minus left is one less than its
        // width: the last pixel column stays free.
        EXPECT_LE(font.GetTextWidth(piece), edit->ClientRect.right - edit->ClientRect.left)
            << YTestText(piece);
        // An empty piece would have no last character, and the index below would be -1. The text
        // has no empty paragraph, so every line must hold something.
        ASSERT_FALSE(piece.IsEmpty());
        EXPECT_NE(piece.GetAt(piece.GetLength() - 1), u' '); // a line never ends in its break
    }
    EXPECT_TRUE(edit->Children[0]->Flags.Get(Visible)); // the vertical scroll bar
    // The rectangle's height, both edges included, divided by the line step and rounded down: a
    // line that fits in part does not count.
    EXPECT_EQ(edit->GetVisibleLines(),
              (edit->ClientRect.bottom - edit->ClientRect.top + 1) / font.GetLineStep());
    // As above, the style outlives the font and must not keep its address.
    gui.style->font = nullptr;
}

TEST(YEditTest, TheWheelScrollsAMultiLineEditAndPageDownMovesByTheVisibleLines)
{
    // Nine lines of one digit each: line n starts at 2n, and the text is 17 characters long.
    EditFixture f(true, "1\n2\n3\n4\n5\n6\n7\n8\n9");
    ASSERT_EQ(f.edit->GetVisibleLines(), 3);
    YControlMessage wheel;
    wheel.type = Type::MouseWheel;
    wheel.wheelDelta = -240; // two steps toward the user
    EXPECT_EQ(f.edit->ProcessMessage(&wheel), 1);
    // The wheel's scrolling takes effect through the event queue, so the first visible line is
    // read after it has been processed.
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(f.edit->GetFirstVisibleLine(), 2);
    f.edit->SetCursorPos(0);
    f.Key(YKeyPageDown);
    EXPECT_EQ(f.edit->GetCursorPos(), 6); // line 3
    f.Key(YKeyEnd, YModifierCtrl);
    f.Key(YKeyPageDown);
    f.Key(YKeyPageDown);
    EXPECT_EQ(f.edit->GetCursorPos(), 17); // the last line, at the same x
    EXPECT_EQ(f.edit->GetFirstVisibleLine(), 6);
    EditFixture single(false, "abc");
    EXPECT_EQ(single.Key(YKeyPageDown), 0); // base: nothing to do for a single line
}
