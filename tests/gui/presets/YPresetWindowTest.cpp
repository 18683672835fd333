// Tests of the preset screens over a small managed object: the controls the window builds, auto-open, the
// unique names a listing writes back, the preset menu's rows, the bars, and a damaged presets file.
#include "gui/presets/YPresetWindowTestSupport.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSplitter.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/widgets/colors/YColorEditor.h"
#include "presets/YPresetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Manager = YTestPresetManager;
using Fixture = YPresetScreensFixture;

// Builds store text with `count` top-level folders, each holding one preset, so a test can choose
// the folder count exactly. Folders(2) gives F0 with P0 and F1 with P1; Folders(0) gives a root
// with nothing in it.
std::string Folders(int count)
{
    std::string body;
    for (int i = 0; i < count; ++i)
        body += "<Directory Name=\"F" + std::to_string(i) + "\"><preset name=\"P" + std::to_string(i) +
                "\" value=\"1\"/></Directory>";
    return YTestPresetStore(body);
}

// "id" of every push button under `control`, in child order; "id-" for a disabled one.
std::vector<std::string> Buttons(YControl* control)
{
    std::vector<std::string> ids;
    // Only direct children are visited, so a button nested inside another child is not reported,
    // and children that are not push buttons are skipped by the cast.
    for (YControl* child : control->Children)
        if (dynamic_cast<YButton*>(child) != nullptr)
            ids.push_back(YTestText(child->Id) + (child->Flags.Get(Enabled) ? "" : "-"));
    return ids;
}

// Caption buttons live in their own list and not among Children, so Buttons() does not see them.
// No enabled state is reported here, unlike there.
std::vector<std::string> CaptionIds(YControl* control)
{
    std::vector<std::string> ids;
    for (const auto& button : control->CaptionButtons)
        ids.push_back(YTestText(button->id));
    return ids;
}

} // namespace

TEST(YPresetWindowTest, NamedPresetsWithTheWordListGetEveryControlInOrder)
{
    // The second argument makes the fixture write the word list before the manager gets its
    // family. No headless window system is started, so Open() does not tick and the test calls
    // Actualise() itself.
    Fixture f(YTestPresetStore("<preset name=\"Bass\" value=\"1\"/><Directory Name=\"Sub\"/>"), true);
    Manager::PresetWindow& window = f.Open();
    window.Actualise();
    EXPECT_EQ(YTestText(window.Id), "Presets_Test");
    EXPECT_EQ(CaptionIds(window.FolderTree), (std::vector<std::string>{"AutoOpen", "OpenAll"}));
    // "importall" stands here twice, as "add" does in the list below, so an id alone does not
    // identify a button; comparing the whole sequence also pins the order. The test selects no
    // folder, and rename and delete are disabled in that state.
    EXPECT_EQ(Buttons(window.FolderTree), (std::vector<std::string>{"add", "rename-", "delete-", "export",
                                                                    "import", "importall", "importall"}));
    EXPECT_EQ(CaptionIds(window.PresetList),
              (std::vector<std::string>{"Favourite", "ShowFavourite", "RandomPreset", "Prev", "Next"}));
    EXPECT_EQ(Buttons(window.PresetList), (std::vector<std::string>{"load", "add", "add", "randomrename",
                                                                    "rename", "replace", "delete", "sort"}));
    // ASSERT stops the test on null, because the information field is dereferenced just below.
    ASSERT_NE(window.SearchField, nullptr);
    ASSERT_NE(window.InformationField, nullptr);
    EXPECT_TRUE(window.InformationField->IsCollapsed());
    // The tree and the list share a splitter that fills the rest of the window.
    ASSERT_NE(window.Splitter, nullptr);
    EXPECT_EQ(window.Splitter->Parent, &window);
    // The first coordinate runs over the two cells: size {2, 1} puts the tree at {0, 0} and the
    // list at {1, 0}.
    EXPECT_EQ(window.Splitter->GetGridSize(), (YVector2DT<int>{2, 1}));
    EXPECT_EQ(window.Splitter->GetControl({0, 0}), window.FolderTree);
    EXPECT_EQ(window.Splitter->GetControl({1, 0}), window.PresetList);
    // The grid cell and Parent are separate links between splitter and control, so both directions
    // are checked.
    EXPECT_EQ(window.FolderTree->Parent, window.Splitter);
    EXPECT_EQ(window.PresetList->Parent, window.Splitter);
}

TEST(YPresetWindowTest, UnnamedPresetsWithoutTheWordListGetTheShortForm)
{
    Fixture f(YTestPresetStore("<preset value=\"1\"/>"));
    Manager::PresetWindow& window = f.Open();
    window.Actualise();
    EXPECT_FALSE(window.NamedPresets);
    EXPECT_EQ(Buttons(window.FolderTree),
              (std::vector<std::string>{"add", "rename-", "delete-", "export", "import"}));
    EXPECT_EQ(CaptionIds(window.PresetList), (std::vector<std::string>{"RandomPreset", "Prev", "Next"}));
    // The store holds one preset, yet load, replace and delete are disabled and only add can be
    // used. The named store in the test above leaves them enabled, also without a selection made
    // by the test.
    EXPECT_EQ(Buttons(window.PresetList), (std::vector<std::string>{"load-", "add", "replace-", "delete-"}));
    // In the short form these two controls are not created at all, not merely hidden, so code that
    // uses them has to allow for null.
    EXPECT_EQ(window.SearchField, nullptr);
    EXPECT_EQ(window.InformationField, nullptr);
}

TEST(YPresetWindowTest, TwentyFoldersOpenInAutoOpenModeWithEveryFolderClosed)
{
    struct Case
    {
        int folders;
        bool autoOpen;
    };
    // The two counts sit on either side of the threshold: 19 folders leave auto-open off and the
    // first folder open, 20 turn it on and the first folder closed.
    for (const Case c : {Case{19, false}, Case{20, true}})
    {
        Fixture f(Folders(c.folders));
        Manager::PresetWindow& window = f.Open();
        EXPECT_EQ(window.AutoOpen, c.autoOpen) << c.folders;
        EXPECT_EQ(window.RootNode->Children[0]->IsOpen(), !c.autoOpen) << c.folders;
    }
}

TEST(YPresetWindowTest, ListingWritesUniqueNamesBackAndSavesThem)
{
    // The second pair already ends in a single letter. The suffix is added to the whole name,
    // giving "Lead Z A"; the Z is not taken for an earlier suffix and counted on.
    Fixture f(YTestPresetStore("<preset name=\"Bass\" value=\"1\"/><preset name=\"Bass\" value=\"2\"/>"
                               "<preset name=\"Lead Z\" value=\"3\"/><preset name=\"Lead Z\" value=\"4\"/>"));
    Manager::PresetWindow& window = f.Open();
    window.Actualise();
    EXPECT_EQ(YPresetRows(window), (std::vector<std::string>{"Bass", "Bass A", "Lead Z", "Lead Z A"}));
    // Reading the file back shows that the new name reached the disk and not just the tree in
    // memory.
    EXPECT_NE(f.folders.ReadUserFile("Testpresets.xml").find("Bass A"), std::string::npos);

    // A third "Bass" goes straight into the store while the window is open. "Bass" and "Bass A"
    // are both taken by now, so the next listing gives it "Bass B", in the fifth row.
    f.manager.Root.AddSubItem("preset")->SetAttribute("name", YString("Bass"));
    window.Actualise();
    EXPECT_EQ(YPresetRows(window)[4], "Bass B");
}

TEST(YPresetWindowTest, APresetWithoutANameBesideNamedOnesReadsAsTheEmptyName)
{
    struct Case
    {
        std::string body;
        std::vector<std::string> rows;
        // Entries have the form name|info|Favourite. These presets carry neither info nor a
        // favourite mark, so each one ends in "||".
        std::vector<std::string> saved;
        const char* shot;
    };
    // The first empty name is free: a preset without a name keeps none and is not listed; a later one
    // takes the next free name, which is written back.
    const Case cases[] = {
        {"<preset name=\"A\" value=\"1\"/><preset value=\"2\"/><preset value=\"3\"/>",
         {"A", "X"},
         {"preset A||", "preset ||", "preset X||"},
         "presets-window-nameless-beside-named"},
        {"<preset name=\"X\" value=\"1\"/><preset name=\"\" value=\"2\"/><preset value=\"3\"/>",
         {"X", "Unnamed preset", "Y"},
         {"preset X||", "preset ||", "preset Y||"},
         "presets-window-nameless-beside-empty-name"},
    };
    // In the first case A is kept, the first nameless preset takes the empty name and gets no row,
    // and the second becomes X. In the second case X is in use and the explicit name="" holds the
    // empty name, shown as "Unnamed preset", so the nameless one becomes Y. A missing name
    // attribute and an empty one therefore differ in the list, though both are saved as "preset
    // ||".
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        Fixture f(YTestPresetStore(c.body), false, true);
        // Declared after the fixture, so it is destroyed first, while the window system it refers
        // to still exists.
        YShotStyle shots(*f.gui);
        Manager::PresetWindow& window = f.Open();
        window.Actualise();
        YShootDialog(*f.gui, window, c.shot);
        EXPECT_TRUE(window.NamedPresets);
        EXPECT_EQ(YPresetRows(window), c.rows);
        EXPECT_EQ(YSavedEntries(f.File()), c.saved);
    }
}

TEST(YPresetWindowTest, FoldersAreSortedAndRandomizerFoldersHidden)
{
    Fixture f(YTestPresetStore(
        "<Directory Name=\"gamma\"/><Directory Name=\"Randomizer\"/><Directory Name=\"Alpha\"/>"
        "<Directory Name=\"beta\"/>"));
    // The tree's nodes are there as soon as the window is opened; no Actualise() is needed before
    // reading them.
    Manager::PresetWindow& window = f.Open();
    std::vector<std::string> names;
    for (auto* node : window.RootNode->Children)
        names.push_back(YTestText(node->Name));
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
}

TEST(YPresetWindowTest, EveryLevelIsSortedIgnoringCaseAndAccentsWithEqualNamesInStoreOrder)
{
    // The literal is split before "cho" because a hex escape takes in every hex digit that
    // follows, and the c would become part of \x89. The data puts equal names (b and B), an
    // accented name, a name that is a prefix of another (Bass, Bass 2) and a nested lower-case
    // randomizer folder into one store.
    Fixture f(
        YTestPresetStore("<Directory Name=\"b\" id=\"1\"><Directory Name=\"zz\"/><Directory Name=\"\xc3\x89"
                         "cho\" id=\"E\"/>"
                         "<Directory Name=\"randomizer multi\"/><Directory Name=\"dusk\"/></Directory>"
                         "<Directory Name=\"Bass 2\"/><Directory Name=\"B\" id=\"2\"/>"
                         "<Directory Name=\"Bass\"/><Directory Name=\"a\"/>"));
    Manager::PresetWindow& window = f.Open();
    // Each node as "name(level)" or "id(level)", depth first; parents and links checked along the way.
    std::vector<std::string> nodes;
    // A lambda cannot name itself, so it receives itself as `self` in order to recurse.
    const auto walk = [&](auto& self, Manager::PresetTree* node) -> void
    {
        Manager::PresetTree* previous = nullptr;
        for (auto* child : node->Children)
        {
            EXPECT_EQ(child->Parent, node);
            EXPECT_EQ(child->Previous, previous);
            if (previous != nullptr)
            {
                EXPECT_EQ(previous->Next, child);
            }
            // The id replaces the name where one is set: it tells "b" from "B" and keeps the
            // accented letter out of the expected list.
            const YString id = child->Element->GetAttribute("id", YString());
            nodes.push_back(YTestText(id.IsEmpty() ? child->Name : id) + "(" + std::to_string(child->Level) +
                            ")");
            self(self, child);
            previous = child;
        }
        // The last sibling must end the chain. A folder without children leaves `previous` null
        // and has nothing to check.
        if (previous != nullptr)
        {
            EXPECT_EQ(previous->Next, nullptr);
        }
    };
    walk(walk, window.RootNode);
    // Top-level folders have level 1. "b" (1) comes before "B" (2) because they compare equal and
    // stand in that order in the store; the accented name falls between dusk and zz, and
    // "randomizer multi" is absent although it is nested and in lower case.
    EXPECT_EQ(nodes, (std::vector<std::string>{"a(1)", "1(1)", "dusk(2)", "E(2)", "zz(2)", "2(1)", "Bass(1)",
                                               "Bass 2(1)"}));
}

TEST(YPresetWindowTest, RefilledRowsStandForTheirOwnPresets)
{
    Fixture f(YTestPresetStore("<preset name=\"One\" value=\"1\"/><preset name=\"Two\" value=\"2\"/>"
                               "<Directory Name=\"D\"><preset name=\"Three\" value=\"3\"/></Directory>"));
    Manager::PresetWindow& window = f.Open();
    // Repeated listings must neither pile up rows nor leave a row tied to another preset's
    // element, so text and element are compared after each refill.
    for (int round = 0; round < 3; ++round)
    {
        window.Actualise();
        // "Three" lies inside folder D and is not counted; the list shows just the presets
        // directly in the current folder.
        ASSERT_EQ(window.PresetList->GetItemCount(), 2);
        for (int32_t i = 0; i < 2; ++i)
            EXPECT_EQ(YTestText(window.PresetList->GetElement(i)->GetAttribute("name", YString())),
                      YPresetRows(window)[size_t(i)]);
    }
    // Changing the selection alone is not relied on here; the following Actualise() refills the
    // list from folder D.
    window.FolderTree->SetSelectedItem(window.RootNode->Children[0], false);
    window.Actualise();
    ASSERT_EQ(YPresetRows(window), std::vector<std::string>{"Three"});
    EXPECT_EQ(YTestText(window.PresetList->GetElement(0)->GetAttribute("name", YString())), "Three");
}

TEST(YPresetWindowTest, TheMenuListsTheFirstHundredTopLevelPresets)
{
    // The folder comes first in the store, so P0 at index 0 below shows that neither the folder
    // nor the preset inside it takes up an index.
    std::string body = "<Directory Name=\"D\"><preset name=\"inside\"/></Directory>";
    for (int i = 0; i < 150; ++i)
        body += "<preset name=\"P" + std::to_string(i) + "\" value=\"1\"/>";
    Fixture f(YTestPresetStore(body));
    // No window is opened in this test, so the file is loaded explicitly before the store is
    // queried.
    f.manager.LoadPresetsFile(false, nullptr);
    std::vector<YContent> contents;
    f.manager.CollectTopLevelPresets(nullptr, contents, 100);
    ASSERT_EQ(contents.size(), 100u);
    EXPECT_EQ(YTestText(contents[0].GetText()), "P0");
    EXPECT_EQ(YTestText(contents[99].GetText()), "P99");
    // The limit of 100 applies to collecting the menu rows, not to lookup by index: 149 is the
    // last of the 150 presets, and an index equal to the count throws instead of returning null.
    EXPECT_EQ(YTestText(f.manager.GetTopLevelPreset(149)->GetAttribute("name", YString())), "P149");
    EXPECT_THROW(f.manager.GetTopLevelPreset(150), YException);
}

TEST(YPresetWindowTest, ThePresetBarHasFourButtonsOrSixWithTheWordList)
{
    struct Case
    {
        bool wordList;
        std::vector<std::string> ids;
        // Id of the one button expected to carry the group-end flag; it moves from PresetRandom to
        // PresetCreate when the bar grows.
        const char* groupEnd;
    };
    const Case cases[] = {
        {false, {"PresetsButton", "PresetPrevious", "PresetNext", "PresetRandom"}, "PresetRandom"},
        {true,
         {"PresetsButton", "PresetPrevious", "PresetNext", "PresetRandom", "PresetSave", "PresetCreate"},
         "PresetCreate"},
    };
    for (const Case& c : cases)
    {
        Fixture f("", c.wordList);
        YPanel panel(nullptr, YString("panel"));
        YPresetManagerCaptionButton* presets = f.manager.CreatePresetBar(&panel, 1, false);
        EXPECT_EQ(CaptionIds(&panel), c.ids);
        // Comparing flag and id for equality catches a missing flag on the last button as well as
        // a surplus one on an earlier button.
        for (const auto& button : panel.CaptionButtons)
            EXPECT_EQ(button->flags.Get(YPresetManagerCaptionButton::kGroupEnd),
                      YTestText(button->id) == c.groupEnd);
        EXPECT_EQ(f.manager.CaptionButton, presets);
        EXPECT_EQ(YTestText(presets->content.GetText()), "Presets");
        EXPECT_EQ(YPresetManagerCaptionButton::GetMinimumWidth(*presets), 160);
        EXPECT_FALSE(presets->flags.Get(YPresetManagerCaptionButton::kAutomaticSize));
    }
}

TEST(YPresetWindowTest, TheBarsStandInOrderAndTheDestroyedButtonIsForgotten)
{
    // An empty string makes the fixture write no presets file. The inner block exists to destroy
    // the panel while the manager is still alive.
    Fixture f("");
    {
        YPanel panel(nullptr, YString("panel"));
        f.manager.CreatePresetBars(&panel, 0);
        EXPECT_EQ(CaptionIds(&panel),
                  (std::vector<std::string>{"Random", "PresetsButton", "PresetPrevious", "PresetNext",
                                            "PresetRandom", "Copy", "Paste"}));
        EXPECT_TRUE(f.manager.CaptionButton->flags.Get(YPresetManagerCaptionButton::kAutomaticSize));
    }
    // The panel's buttons are gone at this point, and the manager's pointer must have been cleared
    // or it would dangle.
    EXPECT_EQ(f.manager.CaptionButton, nullptr);
}

TEST(YPresetWindowTest, ADamagedFileIsShownAndNeverOverwrittenByTheListing)
{
    // The closing root tag is missing, which is what makes the file damaged.
    const std::string damaged = "<Testpresets><preset name=\"Bass\"/><preset name=\"Bass\"/>";
    Fixture f(damaged);
    // The store in memory is filled by hand with two equal names so that the listing has a rename
    // to write back. Without the duplicate, an unchanged file would prove nothing.
    f.manager.Root = YXmlItem(YString("Testpresets"));
    f.manager.Root.AddSubItem("preset")->SetAttribute("name", YString("Bass"));
    f.manager.Root.AddSubItem("preset")->SetAttribute("name", YString("Bass"));
    // Must be in place before Open(), so that messages from opening and from listing are both
    // recorded.
    YErrorBoxRecorder errors;
    Manager::PresetWindow& window = f.Open();
    window.Actualise();
    EXPECT_EQ(f.folders.ReadUserFile("Testpresets.xml"), damaged);
    ASSERT_FALSE(YErrorBoxRecorder::messages().empty());
    EXPECT_NE(YErrorBoxRecorder::messages()[0].find("is damaged and was not changed"), std::string::npos);
}

TEST(YPresetWindowTest, AColourPresetWithoutANameIsListedWithItsSwatch)
{
    // The colour editor brings its own preset manager, so the shared fixture is not used and the
    // style, its scope and the data folders are set up here in the same order.
    YPaletteStyle style;
    YDefaultStyleScope scope{&style};
    YPresetDataFolders folders;
    // The named preset is packed when the file is read; the one without a name stays as it is.
    folders.WriteUserFile("ycolorpresets.xml", "<ycolorpresets><preset name=\"Blue\" value=\"0000FFFF\"/>"
                                               "<preset value=\"FF0000FF\"/></ycolorpresets>");
    YControl owner(nullptr, YString("w"));
    auto* editor = new YColorEditor(&owner, YString("editor"));
    auto& window = *editor->Presets.OpenPresetWindow(nullptr, false);
    window.Actualise();
    // The nameless entry gets a row of its own here, unlike the first nameless preset in the
    // window of the plain test type.
    ASSERT_EQ(window.PresetList->GetItemCount(), 2);
    EXPECT_TRUE(editor->Presets.Root.GetSubItems()[0]->HasAttribute("compressed"));
    // The stored text reads as red, green, blue, alpha: "0000FFFF" is (0, 0, 255, 255) and
    // "FF0000FF" is (255, 0, 0, 255).
    const YColor expected[] = {YColor(0, 0, 255, 255), YColor(255, 0, 0, 255)};
    for (int32_t row = 0; row < 2; ++row)
    {
        const YContent content = window.PresetList->GetItem(row)->GetContent();
        // The kind is asserted first because the untyped image pointer may be cast to a bitmap
        // only when the content holds one.
        ASSERT_EQ(content.GetData().imageKind, YContentData::ImageBitmap);
        const auto* swatch = static_cast<const YBitmap*>(content.GetData().image.pointer);
        ASSERT_NE(swatch, nullptr) << row;
        EXPECT_EQ(swatch->GetPixels()[0].ToText(), expected[row].ToText()) << row;
    }
    // The fixture's destructor normally drops the window; here it is done by hand, while the
    // editor and its owner still exist.
    editor->Presets.Window.reset();
}
