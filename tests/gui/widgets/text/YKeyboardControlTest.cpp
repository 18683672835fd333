// Tests of the on-screen keyboard: the blocks built for each filter, disabled keys, the capitals mode
// and the messages its keys send to the target edit.
#include "gui/widgets/text/YKeyboardControl.h"

#include "core/events/YEventProcessor.h"
#include "graphics/fonts/YTestFont.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCollapsableContainer.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/widgets/text/YEdit.h"
#include "support/YTestText.h"
#include "tests/gui/YFindControl.h"
#include "text/strings/YCharacterFilter.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Members are built top to bottom, so the scope takes the address of style before the constructor
// body gives style its font. Destruction runs the other way: the window goes first, then the
// scope, while the style and font still exist.
struct KeyboardFixture
{
    YTestFont font;
    YPaletteStyle style;
    YDefaultStyleScope scope{&style};
    YControl window{nullptr, YString("w")};

    KeyboardFixture() { style.font = &font; }
};

std::vector<std::string> BlockIds(YKeyboardControl& keyboard)
{
    // Keeps the order of Children and leaves out every child whose id is "spacer", so comparing
    // the result with a list checks the order of the blocks as well as their presence.
    std::vector<std::string> ids;
    for (YControl* child : keyboard.Children)
        if (child->Id != YString("spacer"))
            ids.push_back(YTestText(child->Id));
    return ids;
}

// Clicks the key of that id as its OnClick handler would be called.
void Click(YKeyboardControl& keyboard, const char* id, bool special = false)
{
    YControl* key = YFindControlById(&keyboard, id);
    // ASSERT_NE returns from this helper only. The calling test goes on after a missing key, and
    // the printed id tells which key it was.
    ASSERT_NE(key, nullptr) << id;
    YOnClickParams params;
    params.control = key;
    if (special)
        keyboard.OnSpecialKey(&params);
    else
        keyboard.OnCharacterKey(&params);
}
} // namespace

TEST(YKeyboardControlTest, TheFilterDecidesWhichBlocksAreBuilt)
{
    struct Case
    {
        const YCharFilter::Interface* filter;
        std::vector<std::string> blocks;
    };
    // The hexadecimal filter gives the same four blocks as no filter at all. The integer filter
    // drops Letters and RightPanel, and the letters filter drops just Numbers.
    const Case cases[] = {
        {nullptr, {"Letters", "Numbers", "SpecKeys2", "RightPanel"}},
        {&YCharFilter::gInteger, {"Numbers", "SpecKeys2"}},
        {&YCharFilter::gIntegerHexa, {"Letters", "Numbers", "SpecKeys2", "RightPanel"}},
        {&YCharFilter::gLetters, {"Letters", "SpecKeys2", "RightPanel"}},
    };
    for (const Case& c : cases)
    {
        // A new fixture per case gives each keyboard a window of its own. The keyboard is declared
        // after it and is therefore destroyed before its parent window.
        KeyboardFixture f;
        YKeyboardControl keyboard(&f.window, YString("Keyboard"), c.filter, true);
        EXPECT_EQ(BlockIds(keyboard), c.blocks);
    }
}

TEST(YKeyboardControlTest, AnIntegerKeyboardDisablesTheDotAndIsAtLeast150Wide)
{
    KeyboardFixture f;
    YKeyboardControl keyboard(&f.window, YString("Keyboard"), &YCharFilter::gInteger, true);
    EXPECT_FALSE(YFindControlById(&keyboard, ".")->Flags.Get(Enabled));
    EXPECT_TRUE(YFindControlById(&keyboard, "-")->Flags.Get(Enabled));
    EXPECT_TRUE(YFindControlById(&keyboard, "7")->Flags.Get(Enabled));
    EXPECT_EQ(YFindControlById(&keyboard, "Numbers")->MinimalClientSize.x, 150);
    EXPECT_NE(YFindControlById(&keyboard, "Tab"), nullptr);
    YKeyboardControl noTab(&f.window, YString("Keyboard"), &YCharFilter::gInteger, false);
    // The last constructor argument decides on the Tab key: with true the key is found above, with
    // false SpecKeys2 is left with two children.
    EXPECT_EQ(YFindControlById(&noTab, "SpecKeys2")->Children.size(), 2u);
}

TEST(YKeyboardControlTest, AHexadecimalKeyboardEnablesOnlyAToFAndOffersOnlyTheCapitalsOptions)
{
    KeyboardFixture f;
    YKeyboardControl keyboard(&f.window, YString("Keyboard"), &YCharFilter::gIntegerHexa, true);
    EXPECT_TRUE(YFindControlById(&keyboard, "F")->Flags.Get(Enabled));
    EXPECT_FALSE(YFindControlById(&keyboard, "G")->Flags.Get(Enabled));
    EXPECT_NE(YFindControlById(&keyboard, "SpecKeys1"), nullptr);
    EXPECT_EQ(YFindControlById(&keyboard, "SpecChar"), nullptr);
    ASSERT_NE(keyboard.RightPanelContent, nullptr);
    EXPECT_FALSE(keyboard.RightPanelContent->Flags.Get(Visible)); // closed until its button opens it
    ASSERT_NE(YFindControlById(&keyboard, "Collapse"), nullptr);
    ASSERT_NE(keyboard.RightPanel, nullptr);
    EXPECT_TRUE(keyboard.RightPanel->IsFolded());
    EXPECT_EQ(keyboard.RightPanelContent, keyboard.RightPanel->GetContentControl());
    // Called directly with null in place of click parameters, so the handler has to work without
    // them.
    keyboard.ToggleRightPanel(nullptr);
    EXPECT_FALSE(keyboard.RightPanel->IsFolded());
    EXPECT_TRUE(keyboard.RightPanelContent->Flags.Get(Visible));
    // Folding back goes through a click on the caption instead of the handler, and the global
    // event queue is run before the result is checked.
    keyboard.RightPanel->GetCaptionControl()->Click(0, 0);
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_TRUE(keyboard.RightPanel->IsFolded());
    EXPECT_FALSE(keyboard.RightPanelContent->Flags.Get(Visible));
}

TEST(YKeyboardControlTest, AutomaticCapitalsStartSentencesAndLookOnlyBeforeTheInsertionPoint)
{
    struct Case
    {
        const char* text;
        int32_t cursor;
        const char* expected;
    };
    // Traced for the last case: the four characters before the cursor are "Go. ", a finished
    // sentence, so a capital is typed and "now" stays behind it, giving "Go. Anow". A comma and a
    // space do not end a sentence, hence "Go, a". Empty text counts as a start.
    const Case cases[] = {
        {"", 0, "A"},         {"Go", 2, "Goa"},           {"Go. ", 4, "Go. A"},
        {"Go, ", 4, "Go, a"}, {"Go. now", 4, "Go. Anow"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        KeyboardFixture f;
        auto* edit = new YEdit(&f.window, YString("e"), YString(c.text));
        edit->SetCursorPos(c.cursor);
        YKeyboardControl keyboard(&f.window, YString("Keyboard"), nullptr, true);
        keyboard.TargetEdit = edit;
        // The key's id is the capital "A" whichever case it types, as the expected texts show.
        Click(keyboard, "A");
        EXPECT_EQ(YTestText(edit->GetText()), c.expected);
    }
}

TEST(YKeyboardControlTest, TheCapitalsOptionsSwitchBetweenCapsLockAndLowerCase)
{
    KeyboardFixture f;
    auto* edit = new YEdit(&f.window, YString("e"));
    YKeyboardControl keyboard(&f.window, YString("Keyboard"), nullptr, true);
    keyboard.TargetEdit = edit;
    auto* capsLock = static_cast<YCheckBox*>(YFindControlById(&keyboard, "CapsLock"));
    // Selecting through the option group changes both fields at once: automatic capitals go off as
    // caps lock goes on.
    keyboard.CapitalsOptions.Select(capsLock);
    EXPECT_EQ(keyboard.AutoCapitals, 0);
    EXPECT_EQ(keyboard.CapsLock, 1);
    Click(keyboard, "Q");
    keyboard.CapitalsOptions.Select(static_cast<YCheckBox*>(YFindControlById(&keyboard, "NoCapsLock")));
    Click(keyboard, "Q");
    Click(keyboard, "Spacebar");
    Click(keyboard, "7");
    // Caps lock gives "Q", the lower-case option gives "q" from the same key, and Spacebar and "7"
    // pass through the character handler too.
    EXPECT_EQ(YTestText(edit->GetText()), "Qq 7");
}

TEST(YKeyboardControlTest, SpecialKeysSendKeyDownThenUpAndTabCarriesTheCommandModifier)
{
    KeyboardFixture f;
    auto* edit = new YEdit(&f.window, YString("e"), YString("ab"));
    edit->SetCursorPos(2);
    YKeyboardControl keyboard(&f.window, YString("Keyboard"), nullptr, true);
    keyboard.TargetEdit = edit;
    Click(keyboard, "Tab", true);
    EXPECT_EQ(YTestText(edit->GetText()), "ab\t");
    // The tab is one character in the edit, so the first BackSpace removes it and the second
    // removes "b", leaving "a".
    Click(keyboard, "BackSpace", true);
    Click(keyboard, "BackSpace", true);
    EXPECT_EQ(YTestText(edit->GetText()), "a");
    keyboard.TargetEdit = nullptr; // sends nowhere
    // Nothing is compared after this call. The check is that a key press with a null target
    // returns normally.
    Click(keyboard, "Delete", true);
}
