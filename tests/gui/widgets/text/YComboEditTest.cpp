// Tests of the combo edit: its rows from the description, the choice taken into the edit, the keys that
// open the list, and its help.
#include "gui/widgets/text/YComboEdit.h"

#include "core/containers/YStringList.h"
#include "graphics/fonts/YTestFont.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

namespace
{
// Stands a combo edit holding "start" in a plain window and drives it without a screen: Choose
// leaves in the menu what a user's choice would leave, Key hands a message straight to the
// control, and Rows reads back the menu's texts for comparison.
struct Fixture
{
    YTestFont font;
    YPaletteStyle style;
    // Takes the address of the style above it. Members are destroyed in reverse order, so the
    // style and its font outlive the scope and the window.
    YDefaultStyleScope scope{&style};
    YControl window{nullptr, YString("w")};
    YComboEdit* combo = new YComboEdit(&window, YString("c"), YString("start"));
    YChangeCounter counter;

    Fixture()
    {
        style.font = &font;
        combo->OnChange.AddHandler(&counter, &YChangeCounter::Changed);
    }
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int i = 0; i < combo->Menu.GetItemCount(); ++i)
            rows.push_back(YTestText(combo->Menu.GetItem(i)->Text));
        return rows;
    }
    void Choose(int index)
    {
        // The chosen item and its id must be in place before the close handler runs, because the
        // handler reads the choice from the menu. Calling it directly spares opening a menu.
        combo->Menu.ChosenItem = combo->Menu.GetItem(index);
        combo->Menu.ChosenId = combo->Menu.ChosenItem->Id;
        combo->OnMenuClose(nullptr);
    }
    int32_t Key(int32_t key, YControlMessageType type)
    {
        YControlMessage message;
        message.type = type;
        message.key = key;
        return combo->ProcessMessage(&message);
    }
};
} // namespace

TEST(YComboEditTest, TheDescriptionGivesTheRowsInOrderAndAnItemWithoutTextAnEmptyRow)
{
    Fixture f;
    YXmlItem item =
        YParseXml(R"(<comboedit><items><item text="<b>bold</b>"/><item/><item text="{0}"/></items>)"
                  R"(</comboedit>)");
    f.combo->LoadXml(item);
    EXPECT_EQ(f.Rows(), (std::vector<std::string>{"<b>bold</b>", "", "{0}"}));
    // Rows from a description share the id 0, so a row is told apart by its item and not by its
    // id.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.combo->Menu.GetItem(i)->Id, 0u);
    EXPECT_EQ(YTestText(f.combo->Menu.GetItem(0)->GetText()), "<b>bold</b>"); // shown literally
    // Loading a description without rows drops the three from before. Afterwards the description
    // holds an items element that its text lacked.
    YXmlItem bare = YParseXml("<comboedit/>");
    f.combo->LoadXml(bare);
    EXPECT_TRUE(f.Rows().empty());
    EXPECT_NE(bare.FindSubItem(YString("items")), nullptr);
}

TEST(YComboEditTest, AChoiceReplacesTheTextWithoutAChangeEventAndNoChoiceChangesNothing)
{
    Fixture f;
    YStringList texts;
    texts.Add(YString("Alpha"));
    texts.Add(YString("START"));
    f.combo->SetItems(texts);
    f.combo->SetItems(texts); // a second call leaves exactly the second set
    ASSERT_EQ(f.Rows(), (std::vector<std::string>{"Alpha", "START"}));
    // Cursor and selection are set so that the next two choices can be told apart: a text equal
    // but for case keeps the selection, a new one clears it.
    f.combo->SetCursorPos(5);
    f.combo->SetSelection(0, 3);
    f.Choose(1);
    EXPECT_EQ(YTestText(f.combo->GetText()), "start"); // equal ignoring case: unchanged
    EXPECT_TRUE(f.combo->HasSelection());
    f.Choose(0);
    EXPECT_EQ(YTestText(f.combo->GetText()), "Alpha");
    EXPECT_FALSE(f.combo->HasSelection());
    // "Alpha" has five characters, so the old cursor position 5 is still within the text and
    // stays.
    EXPECT_EQ(f.combo->GetCursorPos(), 5);
    // This is how the menu looks when it closes without a choice; "typed" must survive the close.
    f.combo->Menu.ChosenItem = nullptr;
    f.combo->Menu.ChosenId = YMenuItem::kNoId;
    f.combo->SetText(YString("typed"));
    f.combo->OnMenuClose(nullptr);
    EXPECT_EQ(YTestText(f.combo->GetText()), "typed");
    EXPECT_EQ(f.counter.changes, 0);
}

TEST(YComboEditTest, UpAndDownAreTakenEvenReadOnlyAndSpaceTypesASpace)
{
    Fixture f;
    f.combo->SetReadOnly(true);
    // A result of 1 means the key was taken, here although the edit is read-only.
    EXPECT_EQ(f.Key(YKeyUp, YControlMessageType::KeyDown), 1);
    EXPECT_EQ(f.Key(YKeyDown, YControlMessageType::KeyUp), 1);
    f.combo->SetReadOnly(false);
    // With the cursor behind the last letter, the typed space lands at the end.
    f.combo->SetCursorPos(5);
    YControlMessage space;
    space.type = YControlMessageType::Character;
    space.character = u' ';
    f.combo->ProcessMessage(&space);
    EXPECT_EQ(YTestText(f.combo->GetText()), "start ");
}

TEST(YComboEditTest, TheHelpNamesTheComboEditAndAddsTheMenuLine)
{
    Fixture f;
    YXmlItem help;
    f.combo->GenerateHelp(help);
    EXPECT_EQ(YTestText(help.GetAttribute(YString("controlname"), YString())), "Combo-edit");
    // The menu line is expected as the last sub-item. The count is tested first so that an empty
    // help fails the comparison instead of asking for index -1.
    EXPECT_EQ(help.GetSubItemCount() > 0 ? YTestText(help.GetSubItemAt(help.GetSubItemCount() - 1)->GetText())
                                         : "",
              "<control>Up, Down or Space key</control> or a click on the button shows the menu.");
    EXPECT_EQ(f.combo->MenuButton->Id, YString("Menu"));
}
