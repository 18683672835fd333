// Tests of the categorizer editors: the state buttons, the item selector, the info editor, the save dialog.
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/files/YCategorizerItemInfoEditor.h"
#include "gui/files/YCategorizerItemSelector.h"
#include "gui/files/YCategorizerSaveDialog.h"
#include "gui/files/YCategorizerStateEditor.h"
#include "gui/files/YFileSelector.h"
#include "gui/files/YFilesTestSupport.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/text/YEdit.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// "Type" (single choice, 50 items), "Mood" (multi-choice: Dark, Bright, Calm).
void Fill(YCategorizer& categorizer)
{
    // 50 items go past bit 31 of an item set, so a set handled in 32 bits would lose the upper
    // ones.
    YStringList types;
    for (int i = 0; i < 50; ++i)
        types.Add(YString("T") + YString::FromInteger(i));
    categorizer.AddCategory(YString("Type"), types);
    YStringList moods;
    moods.Add(YString("Dark"));
    moods.Add(YString("Bright"));
    moods.Add(YString("Calm"));
    // AddCategory returns the new category, whose choice mode is changed afterwards. "Type" above
    // keeps the single choice it starts with.
    categorizer.AddCategory(YString("Mood"), moods, YCategorizer::Category::SelectAll)->multiChoice = true;
}

// A small categorizer for pictures: "Type" (Bass, Lead, Pad, Keys) and "Mood" (Dark, Bright, Calm).
void FillSmall(YCategorizer& categorizer)
{
    YStringList types;
    for (const char* name : {"Bass", "Lead", "Pad", "Keys"})
        types.Add(YString(name));
    categorizer.AddCategory(YString("Type"), types);
    YStringList moods;
    for (const char* name : {"Dark", "Bright", "Calm"})
        moods.Add(YString(name));
    categorizer.AddCategory(YString("Mood"), moods, YCategorizer::Category::SelectAll)->multiChoice = true;
}

// Calls the editor's handler directly with the button as sender, without a mouse event, so it
// reaches disabled buttons as well. The item must exist, as GetButton returns null for an index
// past the category's end.
void Click(YCategorizerStateEditor& editor, int32_t category, int32_t item)
{
    YOnClickParams params;
    params.sender = editor.GetButton(category, item);
    editor.OnButtonClick(&params);
}
} // namespace

TEST(YCategorizerEditorsTest, ASingleChoiceClickLeavesOnlyThatItemAndAMultiChoiceClickToggles)
{
    YFilesFixture f;
    YCategorizer categorizer;
    Fill(categorizer);
    YCategorizerState state;
    // 0x7 sets items 0, 1 and 2, more than a single choice allows by clicking. The editor shows
    // such a state as it is until the first click reduces it to one item.
    state.itemSets[0] = 0x7;
    // The editor works on the caller's array itself: clicks show up in `state`, which therefore
    // has to outlive the editor.
    YCategorizerStateEditor editor(f.window.get(), YString("State"), &categorizer, state.itemSets);
    EXPECT_TRUE(editor.GetButton(0, 2)->IsSwitched());
    Click(editor, 0, 40);
    // The 1 is widened before the shift, since shifting a plain int by 40 is undefined.
    EXPECT_EQ(state.itemSets[0], uint64_t(1) << 40);
    // The buttons must follow the bits: items 0 to 2 were on before and have to be switched off by
    // the click on 40.
    for (int32_t i = 0; i < 50; ++i)
        EXPECT_EQ(editor.GetButton(0, i)->IsSwitched(), i == 40) << i;
    Click(editor, 0, 40);
    EXPECT_EQ(state.itemSets[0], uint64_t(1) << 40) << "the chosen item stays chosen";

    // Calm is bit 2 and Dark bit 0, so the two clicks give 4 + 1 = 5; a second click on Calm takes
    // the 4 away and leaves 1.
    Click(editor, 1, 2);
    Click(editor, 1, 0);
    EXPECT_EQ(state.itemSets[1], 0x5u);
    Click(editor, 1, 2);
    EXPECT_EQ(state.itemSets[1], 0x1u);
    EXPECT_FALSE(editor.GetButton(1, 2)->IsSwitched());
    // Mood has the indices 0 to 2, so 3 is the first one without a button.
    EXPECT_EQ(editor.GetButton(1, 3), nullptr);

    // Without a state array there is nothing to write to: the buttons are disabled, and a click
    // sent past that to the handler must still not throw.
    YCategorizerStateEditor without(f.window.get(), YString("None"), &categorizer, nullptr);
    EXPECT_FALSE(without.GetButton(1, 0)->Flags.Get(Enabled));
    EXPECT_NO_THROW(Click(without, 1, 0));
}

TEST(YCategorizerEditorsTest, TheItemSelectorListsTheMatchingFilesAndNamesTheCurrentOne)
{
    YFilesFixture f;
    YCategorizer categorizer;
    Fill(categorizer);
    categorizer.SetFolder(f.Path("presets"));
    std::filesystem::create_directories(f.folder / "presets");
    YXmlItem item("Preset");
    YCategorizerItemInfo info;
    YCategorizerState bass;
    // Item 0 of Type, with Dark and Bright (1 + 2) as moods.
    bass.itemSets[0] = 1;
    bass.itemSets[1] = 0x3;
    categorizer.SaveFile(YString("Deep Bass.xml"), bass, info, item);
    YCategorizerState pad;
    // Item 1 of Type, with Calm alone (bit 2), so the two files share neither a type nor a mood.
    pad.itemSets[0] = 2;
    pad.itemSets[1] = 0x4;
    categorizer.SaveFile(YString("Soft Pad.xml"), pad, info, item);

    YCategorizerState filter;
    YCategorizerItemSelector selector(f.window.get(), YString("Selector"), &categorizer, filter.itemSets);
    selector.Actualise();
    EXPECT_EQ(selector.GetListBox()->GetItemCount(), 0) << "an exact match of nothing in Type";
    EXPECT_TRUE(selector.GetSelectedItemName().IsEmpty());

    // The filter's Type set becomes 1, which equals that of "Deep Bass" and not the 2 of "Soft
    // Pad". The click refreshes the list by itself; Actualise is not called again.
    Click(selector, 0, 0);
    ASSERT_EQ(selector.GetListBox()->GetItemCount(), 1);
    EXPECT_EQ(YTestText(selector.GetListBox()->GetItem(0)->Text), "Deep Bass");
    // The file is found by its name alone, as this folder is not the categorizer's. The list shows
    // the name without the extension, while GetSelectedItemName keeps it.
    selector.SelectFile(YString("/anywhere/Deep Bass.xml"));
    EXPECT_EQ(YTestText(selector.GetSelectedItemName()), "Deep Bass.xml");
    // The filter now asks for mood bit 4 while the file has 3. They have no bit in common, so the
    // only row disappears.
    Click(selector, 1, 2);
    EXPECT_EQ(selector.GetListBox()->GetItemCount(), 0) << "Deep Bass has no Calm";
}

TEST(YCategorizerEditorsTest, TheInfoEditorWritesTypedTextsAndTheReadOnlyOneHidesAnEmptyLink)
{
    YFilesFixture f;
    YCategorizerItemInfo record;
    YCategorizerItemInfoEditor editor(f.window.get(), YString("Info"), true);
    // The editor is bound to the record by address, so the record is declared first and outlives
    // it.
    editor.BindInfo(&record);
    editor.GetAuthorEdit()->SetText(YString("Ann"));
    editor.GetEmailEdit()->SetText(YString("ann@example.org"));
    // One notification from the author field is enough to write the e-mail as well, so the editor
    // copies more than the field that changed.
    editor.GetAuthorEdit()->ExecuteOnChange();
    EXPECT_EQ(YTestText(record.author), "Ann");
    EXPECT_EQ(YTestText(record.email), "ann@example.org");

    YCategorizerItemInfoEditor shown(f.window.get(), YString("Shown"), false);
    YCategorizerItemInfo other;
    // Only the e-mail is filled in. Each link is shown or hidden by its own text, so this one
    // appears while the web link stays hidden.
    other.email = YString("bob@example.org");
    shown.SetInfo(other);
    EXPECT_FALSE(shown.GetWebLink()->Flags.Get(Visible));
    EXPECT_TRUE(shown.GetEmailLink()->Flags.Get(Visible));
    EXPECT_TRUE(shown.GetAuthorEdit()->IsReadOnly());
}

TEST(YCategorizerEditorsTest, TheSaveDialogStoresTheChosenFileWithItsCategorization)
{
    struct Case
    {
        const char* folder; // chosen in the dialog's tree; "" the categorizer's folder
        const char* name;   // the name the file is recorded under
        const char* shot;
    };
    const Case cases[] = {
        {"", "Fresh.xml", "categorizer-save-dialog"},
        {"Sub", "Sub/Fresh.xml", "categorizer-save-dialog-subfolder"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new fixture and categorizer for each case keep the files of the first out of the
        // second.
        YFilesFixture f;
        YShotStyle shots(f.gui);
        YCategorizer categorizer;
        FillSmall(categorizer);
        categorizer.AddFileFilter(YString("Presets"), YString("xml"));
        categorizer.SetFolder(f.Path("presets"));
        f.Make({"presets/Old.xml", "presets/Sub/Low.xml"});
        YCategorizerState state;
        // Bit 2 of Type, which is Pad in the small categorizer; the same 4 is expected in the
        // stored file's entry below.
        state.itemSets[0] = 4;
        YCategorizerItemInfo info;
        info.author = YString("Ann");
        YModalScript script(f.gui);
        // The dialog receives the addresses of the state and the info, so both stay in scope until
        // the categorization has been stored.
        YCategorizerSaveDialog dialog(YString("save"), YString("Save preset"), &categorizer, &state, &info);
        script.Arm(
            [&](YControl& window)
            {
                if (c.folder[0] != '\0')
                    dialog.SetDirectory(YString(c.folder), false);
                // Typed without an extension; the name comes back as "Fresh.xml", with the
                // extension of the file filter added above.
                dialog.GetFileNameEdit()->SetText(YString("Fresh"));
                YShootDialog(f.gui, window, c.shot);
                dialog.OnOk(nullptr);
            });
        ASSERT_EQ(dialog.ShowModal(nullptr), 1);
        // The name is relative to the categorizer's folder and includes the sub-folder, so a file
        // in "Sub" is recorded as "Sub/Fresh.xml".
        EXPECT_EQ(YTestText(dialog.GetRelativeFileName()), c.name);
        YXmlItem item("Preset");
        // The modal run only settles the name and the categories; the preset's own data is handed
        // over here. Afterwards the file must be on the disk, in the categorizer's list and
        // readable again.
        dialog.StoreCategorization(item);
        EXPECT_TRUE(std::filesystem::exists(f.folder / (std::string("presets/") + c.name)));
        const int index = categorizer.FindFile(YString(c.name));
        // Stops the test on a negative index, which would otherwise be used to access the list on
        // the next line.
        ASSERT_GE(index, 0);
        EXPECT_EQ(categorizer.GetFiles()[index]->itemSets[0], 4u);
        YXmlItem loaded;
        categorizer.LoadFile(YString(c.name), loaded);
        ASSERT_TRUE(loaded.HasSubItem("CategoryItemInfo"));
        EXPECT_EQ(YTestText(loaded.GetSubItem()->GetAttribute("Author", YString())), "Ann");
    }
}
