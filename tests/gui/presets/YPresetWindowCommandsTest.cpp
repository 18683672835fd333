// Tests of the preset window's commands over a small managed object on the headless display: loading and
// stepping, adding, renaming, information, replacing, deleting, favourites, sorting, moving rows, the folder
// commands, the window's state, a store read again behind the window's back and saves that fail.
#include "gui/dialogs/YEditTextDialog.h"
#include "gui/presets/YPresetWindowTestSupport.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/text/YEdit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Window = YTestPresetManager::PresetWindow;
using Entries = std::vector<std::string>;

const std::string kThree = YTestPresetStore("<preset name=\"A\" info=\"ia\" value=\"1\"/>"
                                            "<preset name=\"B\" value=\"2\"/>"
                                            "<preset name=\"C\" Favourite=\"0\" value=\"3\"/>");
const Entries kThreeEntries{"preset A|ia|", "preset B||", "preset C||0"};

// Answers the next text dialog with `text` (and `second` in its description field); null cancels it.
void AnswerText(YPresetScreensFixture& f, const char* text, const char* second = "")
{
    f.script->Arm(
        [text, second](YControl& window)
        {
            auto* dialog = dynamic_cast<YEditTextDialog*>(&window);
            ASSERT_NE(dialog, nullptr);
            if (text == nullptr)
            {
                window.CloseWindow(2);
                return;
            }
            dialog->Editor->SetText(YString(text));
            if (dialog->SecondEditor != nullptr)
                dialog->SecondEditor->SetText(YString(second));
            window.CloseWindow(1);
        });
}

// Answers the next question: 3 yes, 4 no. The question's text goes to `asked` when given.
void AnswerQuestion(YPresetScreensFixture& f, int32_t answer, std::string* asked = nullptr)
{
    f.script->Arm(
        [answer, asked](YControl& window)
        {
            if (asked != nullptr)
            {
                auto* box = dynamic_cast<YMessageDialogWindow*>(&window);
                ASSERT_NE(box, nullptr);
                *asked = YTestText(static_cast<YStatic*>(box->GetInfoLabel())->GetContentRef().GetText());
            }
            window.CloseWindow(answer);
        });
}

std::string CurrentRow(Window& window)
{
    YXmlItem* preset = window.GetCurrentPreset();
    return preset == nullptr ? std::string("-") : YTestText(preset->GetAttribute("name", YString()));
}

bool IsShown(Window& window)
{
    return window.Flags.Get(Shown);
}
} // namespace

TEST(YPresetWindowCommandsTest, StepsWrapAroundTheListAndLoadTheRowTheyReach)
{
    struct Case
    {
        int32_t start;
        int32_t step;
        int32_t row;
    };
    for (const Case c : {Case{0, -1, 2}, Case{2, 1, 0}, Case{1, 1, 2}, Case{1, -1, 0}})
    {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.step));
        YPresetScreensFixture f(kThree, false, true);
        Window& window = f.Open();
        window.PresetList->SetCurrentItem(c.start, false);
        (c.step < 0 ? window.OnPrevPresetClick(nullptr) : window.OnNextPresetClick(nullptr));
        EXPECT_EQ(window.PresetList->GetCurrentItem(), c.row);
        ASSERT_EQ(f.owner.loaded.size(), 1u);
        EXPECT_EQ(f.owner.value, c.row + 1);
        EXPECT_EQ(YTestText(f.manager.CurrentPresetRef->Name), std::string(1, char('A' + c.row)));
        EXPECT_TRUE(IsShown(window)) << "loading leaves the window open";
    }

    YPresetScreensFixture f(kThree, false, true);
    Window& window = f.Open();
    for (int i = 0; i < 8; ++i)
        window.OnRandomPresetClick(nullptr);
    EXPECT_EQ(f.owner.loaded.size(), 8u);
    EXPECT_EQ(f.owner.value, window.PresetList->GetCurrentItem() + 1);
}

TEST(YPresetWindowCommandsTest, StepsOnAnEmptyListDoNothingAndOneRowReloadsItself)
{
    YPresetScreensFixture empty(YTestPresetStore("<Directory Name=\"D\"/>"), false, true);
    Window& none = empty.Open();
    none.OnNextPresetClick(nullptr);
    none.OnPrevPresetClick(nullptr);
    none.OnRandomPresetClick(nullptr);
    none.OnLoadPresetClick(nullptr);
    EXPECT_TRUE(empty.owner.loaded.empty());

    YPresetScreensFixture one(YTestPresetStore("<preset name=\"Solo\" value=\"5\"/>"), false, true);
    Window& window = one.Open();
    window.OnPrevPresetClick(nullptr);
    window.OnNextPresetClick(nullptr);
    EXPECT_EQ(one.owner.loaded.size(), 2u);
    EXPECT_EQ(one.owner.value, 5);
}

TEST(YPresetWindowCommandsTest, CommandsOnTheCurrentPresetChangeTheStoreAndSaveIt)
{
    struct Case
    {
        const char* name;
        int32_t row;
        std::function<void(YPresetScreensFixture&)> answer;
        std::function<void(Window&)> command;
        Entries saved;
        const char* current;
    };
    const auto rename = [](Window& w) { w.OnRenamePresetClick(nullptr); };
    const auto remove = [](Window& w) { w.OnDeletePresetClick(nullptr); };
    const auto favourite = [](Window& w) { w.OnFavouriteClick(nullptr); };
    const auto none = [](YPresetScreensFixture&) {};
    const Case cases[] = {
        {"rename",
         1,
         [](auto& f) { AnswerText(f, "Bee", "ib"); },
         rename,
         {"preset A|ia|", "preset Bee|ib|", "preset C||0"},
         "Bee"},
        {"rename cancelled", 1, [](auto& f) { AnswerText(f, nullptr); }, rename, kThreeEntries, "B"},
        {"rename to an empty name",
         1,
         [](auto& f) { AnswerText(f, ""); },
         rename,
         {"preset A|ia|", "preset ||", "preset C||0"},
         ""},
        // The listing keeps names unique: the later of two equal names gets the next letter.
        {"rename to a listed name",
         1,
         [](auto& f) { AnswerText(f, "C"); },
         rename,
         {"preset A|ia|", "preset C||", "preset D||0"},
         "C"},
        {"information",
         0,
         [](auto& f) { AnswerText(f, "deep"); },
         [](Window& w) { w.OnEditInformationClick(nullptr); },
         {"preset A|deep|", "preset B||", "preset C||0"},
         "A"},
        {"favourite", 0, none, favourite, {"preset A|ia|1", "preset B||", "preset C||0"}, "A"},
        {"favourite of any value", 2, none, favourite, {"preset A|ia|", "preset B||", "preset C||"}, "C"},
        {"delete", 1, [](auto& f) { AnswerQuestion(f, 3); }, remove, {"preset A|ia|", "preset C||0"}, "C"},
        {"delete the last row",
         2,
         [](auto& f) { AnswerQuestion(f, 3); },
         remove,
         {"preset A|ia|", "preset B||"},
         "B"},
        {"delete refused", 1, [](auto& f) { AnswerQuestion(f, 4); }, remove, kThreeEntries, "B"},
        {"replace refused", 1, [](auto& f) { AnswerQuestion(f, 4); },
         [](Window& w) { w.OnReplacePresetClick(nullptr); }, kThreeEntries, "B"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YPresetScreensFixture f(kThree, false, true);
        Window& window = f.Open();
        window.PresetList->SetCurrentItem(c.row, false);
        YErrorBoxRecorder errors;
        c.answer(f);
        c.command(window);
        EXPECT_EQ(YErrorBoxRecorder::messages(), std::vector<std::string>());
        EXPECT_EQ(YSavedEntries(f.File()), c.saved);
        EXPECT_EQ(CurrentRow(window), c.current);
        EXPECT_TRUE(IsShown(window));
    }
}

TEST(YPresetWindowCommandsTest, QuestionsOfANamedStoreNameThePreset)
{
    struct Case
    {
        std::string store;
        bool replace;
        std::string question;
    };
    const Case cases[] = {
        {kThree, true, "Are you sure you want to replace selected preset 'A' ?"},
        {kThree, false, "Are you sure you want to delete selected preset 'A' ?"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.question);
        YPresetScreensFixture f(c.store, false, true);
        Window& window = f.Open();
        std::string asked;
        AnswerQuestion(f, 4, &asked);
        (c.replace ? window.OnReplacePresetClick(nullptr) : window.OnDeletePresetClick(nullptr));
        EXPECT_EQ(asked, c.question);
    }
}

TEST(YPresetWindowCommandsTest, AddStoresTheSettingsSavesAndClosesOrLeavesNothingWhenRefused)
{
    struct Case
    {
        bool randomName;
        bool refuse;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}})
    {
        SCOPED_TRACE(std::to_string(c.randomName) + std::to_string(c.refuse));
        YPresetScreensFixture f(kThree, true, true);
        Window& window = f.Open();
        f.owner.refuseSave = c.refuse;
        f.owner.value = 7;
        (c.randomName ? window.OnAddRandomPresetClick(nullptr) : window.OnAddPresetClick(nullptr));
        EXPECT_EQ(f.owner.lastSaveIndex, 3) << "the index is the number of rows";
        EXPECT_EQ(f.owner.lastSaveSilent, c.randomName);
        const Entries saved = YSavedEntries(f.File());
        EXPECT_EQ(f.manager.Root.GetSubItemCount(), c.refuse ? 3 : 4);
        EXPECT_EQ(saved.size(), c.refuse ? 3u : 4u);
        EXPECT_EQ(IsShown(window), c.refuse);
        if (c.refuse)
            continue;
        YXmlItem* added = f.manager.Root.GetSubItems()[3];
        EXPECT_EQ(f.manager.CurrentPresetRef->Name, added->GetAttribute("name", YString()));
        EXPECT_EQ(added->GetAttribute("name", YString()).IsEmpty(), !c.randomName);
        EXPECT_FALSE(added->HasAttribute("info"));
    }
}

TEST(YPresetWindowCommandsTest, RandomRenameKeepsInformationAndFavourite)
{
    YPresetScreensFixture f(YTestPresetStore("<preset name=\"A\" info=\"ia\" Favourite=\"1\" value=\"1\"/>"),
                            true, true);
    Window& window = f.Open();
    window.OnRandomRenameClick(nullptr);
    const Entries saved = YSavedEntries(f.File());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0], "preset A|ia|1");
    EXPECT_EQ(saved[0].substr(saved[0].find('|')), "|ia|1");
}

TEST(YPresetWindowCommandsTest, ReplaceStoresTheSettingsKeepsTheMarksAndCloses)
{
    YPresetScreensFixture f(kThree, false, true);
    Window& window = f.Open();
    window.PresetList->SetCurrentItem(2, false);
    f.owner.value = 9;
    AnswerQuestion(f, 3);
    window.OnReplacePresetClick(nullptr);
    EXPECT_EQ(YSavedEntries(f.File()), kThreeEntries);
    EXPECT_TRUE(f.owner.lastSaveSilent);
    YXmlItem* replaced = f.manager.Root.GetSubItems()[2];
    ASSERT_TRUE(replaced->HasAttribute("compressed"));
    YXmlItem unpacked;
    YPresetManagerBase::UnpackPreset(replaced, unpacked);
    EXPECT_EQ(YTestText(unpacked.GetAttribute("value", YString())), "9");
    EXPECT_EQ(YTestText(f.manager.CurrentPresetRef->Name), "C");
    EXPECT_FALSE(IsShown(window));
}

TEST(YPresetWindowCommandsTest, SortOrdersTheFolderByNameInTheFile)
{
    YPresetScreensFixture f(YTestPresetStore("<preset name=\"delta\"/><Directory Name=\"Zed\"/>"
                                             "<preset name=\"Bravo\"/><preset name=\"alpha\"/>"),
                            true, true);
    Window& window = f.Open();
    window.OnSortClick(nullptr);
    EXPECT_EQ(YSavedEntries(f.File()),
              (Entries{"Directory Zed", "preset alpha||", "preset Bravo||", "preset delta||"}));
    EXPECT_EQ(YPresetRows(window), (std::vector<std::string>{"alpha", "Bravo", "delta"}));
    ASSERT_EQ(window.RootNode->Children.GetCount(), 1);
}

TEST(YPresetWindowCommandsTest, DraggingARowMovesItsPresetWithinTheFolder)
{
    struct Case
    {
        int32_t from;
        int32_t to;
        Entries saved;
    };
    const Case cases[] = {
        {2, 0, {"Directory D", "preset P2||", "preset P0||", "preset P1||"}},
        {0, 2, {"Directory D", "preset P1||", "preset P2||", "preset P0||"}},
        {1, 1, {"Directory D", "preset P0||", "preset P1||", "preset P2||"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.to));
        YPresetScreensFixture f(YTestPresetStore("<Directory Name=\"D\"/><preset name=\"P0\"/>"
                                                 "<preset name=\"P1\"/><preset name=\"P2\"/>"),
                                false, true);
        Window& window = f.Open();
        YOnItemParams<YVector2DT<int>> moved;
        moved.item = {c.from, c.to};
        window.OnPresetMoved(&moved);
        EXPECT_EQ(YSavedEntries(f.File()), c.saved);
        EXPECT_EQ(window.PresetList->GetCurrentItem(), c.to);
    }
}

TEST(YPresetWindowCommandsTest, FolderCommandsChangeTheTreeAndTheFile)
{
    struct Case
    {
        const char* name;
        bool selectSub;
        std::function<void(YPresetScreensFixture&)> answer;
        std::function<void(Window&)> command;
        Entries saved;
        std::vector<std::string> nodes;
    };
    const Case cases[] = {
        {"new folder",
         false,
         [](auto& f) { AnswerText(f, "Keys"); },
         [](Window& w) { w.OnNewFolderClick(nullptr); },
         {"Directory Sub", "preset S||", "preset R||", "Directory Keys"},
         {"Sub", "Keys"}},
        {"new folder cancelled",
         false,
         [](auto& f) { AnswerText(f, nullptr); },
         [](Window& w) { w.OnNewFolderClick(nullptr); },
         {"Directory Sub", "preset S||", "preset R||"},
         {"Sub"}},
        {"rename folder",
         true,
         [](auto& f) { AnswerText(f, "Pads"); },
         [](Window& w) { w.OnRenameFolderClick(nullptr); },
         {"Directory Pads", "preset S||", "preset R||"},
         {"Pads"}},
        {"delete folder",
         true,
         [](auto& f) { AnswerQuestion(f, 3); },
         [](Window& w) { w.OnDeleteFolderClick(nullptr); },
         {"preset R||"},
         {}},
        {"delete folder refused",
         true,
         [](auto& f) { AnswerQuestion(f, 4); },
         [](Window& w) { w.OnDeleteFolderClick(nullptr); },
         {"Directory Sub", "preset S||", "preset R||"},
         {"Sub"}},
        {"the root is neither renamed nor deleted",
         false,
         [](YPresetScreensFixture&) {},
         [](Window& w)
         {
             w.OnRenameFolderClick(nullptr);
             w.OnDeleteFolderClick(nullptr);
         },
         {"Directory Sub", "preset S||", "preset R||"},
         {"Sub"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YPresetScreensFixture f(YTestPresetStore("<Directory Name=\"Sub\"><preset name=\"S\"/></Directory>"
                                                 "<preset name=\"R\"/>"),
                                false, true);
        Window& window = f.Open();
        if (c.selectSub)
        {
            window.FolderTree->SetSelectedItem(window.RootNode->Children[0], false);
            window.Actualise();
        }
        YErrorBoxRecorder errors;
        c.answer(f);
        c.command(window);
        EXPECT_EQ(YErrorBoxRecorder::messages(), std::vector<std::string>());
        EXPECT_EQ(YSavedEntries(f.File()), c.saved);
        std::vector<std::string> nodes;
        for (auto* node : window.RootNode->Children)
            nodes.push_back(YTestText(node->Name));
        EXPECT_EQ(nodes, c.nodes);
        EXPECT_NE(window.GetCurrentFolder(), nullptr);
    }
}

TEST(YPresetWindowCommandsTest, StateBringsBackTheFolderAndRowUnlessAPresetIsCurrent)
{
    const std::string store =
        YTestPresetStore("<preset name=\"R\"/><Directory Name=\"Sub\"><preset name=\"S0\"/>"
                         "<preset name=\"S1\"/></Directory>");
    YXmlItem state(YString("state"));
    {
        YPresetScreensFixture f(store, false, true);
        Window& window = f.Open();
        window.FolderTree->SetSelectedItem(window.RootNode->Children[0], false);
        window.Actualise();
        window.PresetList->SetCurrentItem(1, false);
        window.SaveState(state);
    }
    for (bool current : {false, true})
    {
        SCOPED_TRACE(current);
        YPresetScreensFixture f(store, false, true);
        if (current)
        {
            f.manager.LoadPresetsFile(false, nullptr);
            YList<YXmlItem*> presets;
            YPresetManagerBase::CollectPresets(&f.manager.Root, presets, true);
            f.manager.CurrentPresetRef->ID = YPresetManagerBase::GetNodePath(presets[0], presets);
        }
        Window& window = f.Open();
        window.LoadState(state);
        EXPECT_EQ(window.GetCurrentFolder() == window.RootNode, current);
        EXPECT_EQ(CurrentRow(window), current ? "R" : "S1");
    }
}

TEST(YPresetWindowCommandsTest, AStoreReadAgainBehindTheWindowIsListedBeforeTheNextCommand)
{
    YPresetScreensFixture f(kThree, false, true);
    Window& window = f.Open();
    window.PresetList->SetCurrentItem(0, false);
    // Another instance writes the file; a bar of this instance reads it again.
    f.folders.WriteUserFile("Testpresets.xml",
                            YTestPresetStore("<Directory Name=\"New\"/><preset name=\"X\" value=\"4\"/>"
                                             "<preset name=\"Y\" value=\"5\"/>"));
    f.manager.FileSize = -1;
    f.manager.LoadPresetsFile(false, nullptr);
    window.OnNextPresetClick(nullptr);
    EXPECT_EQ(YPresetRows(window), (std::vector<std::string>{"X", "Y"}));
    ASSERT_EQ(window.RootNode->Children.GetCount(), 1);
    EXPECT_EQ(YTestText(window.RootNode->Children[0]->Name), "New");
    EXPECT_EQ(f.owner.value, 5);
}

TEST(YPresetWindowCommandsTest, ACommandOnADamagedFileShowsTheErrorAndLeavesTheFile)
{
    YPresetScreensFixture f(kThree, false, true);
    Window& window = f.Open();
    const std::string damaged = "<Testpresets><preset name=\"A\"/>";
    f.folders.WriteUserFile("Testpresets.xml", damaged);
    YErrorBoxRecorder errors;
    window.OnFavouriteClick(nullptr);
    EXPECT_EQ(f.File(), damaged);
    ASSERT_EQ(YErrorBoxRecorder::messages().size(), 1u);
    EXPECT_NE(YErrorBoxRecorder::messages()[0].find("is damaged and was not changed"), std::string::npos);
}

TEST(YPresetWindowCommandsTest, ChangesWhoseSaveFailsStayInMemoryAndTheNextSaveWritesThem)
{
    YPresetScreensFixture f(
        YTestPresetStore("<preset name=\"C\" value=\"3\"/><preset name=\"A\" value=\"1\"/>"
                         "<preset name=\"B\" value=\"2\"/>"
                         "<Directory Name=\"Sub\"><preset name=\"S\"/></Directory>"),
        true, true);
    YShotStyle shots(*f.gui);
    Window& window = f.Open();
    const std::string original = f.File();
    const std::string path = f.folders.UserFile("Testpresets.xml");
    // The file stream refuses to replace a write-protected file, whoever runs the test.
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string failure =
        "File \"" + path +
        "\" could not be created. Make sure there is no write-protected file already existing.";

    struct Step
    {
        const char* name;
        const char* folder; // the folder node selected first ("" the top node)
        int32_t row;
        std::function<void(YPresetScreensFixture&)> answer;
        std::function<void(Window&)> command;
        Entries memory;
        const char* selected = ""; // the folder node selected afterwards
    };
    const auto none = [](YPresetScreensFixture&) {};
    const auto yes = [](YPresetScreensFixture& f) { AnswerQuestion(f, 3); };
    const Step steps[] = {
        {"favourite",
         "",
         0,
         none,
         [](Window& w) { w.OnFavouriteClick(nullptr); },
         {"preset C||1", "preset A||", "preset B||", "Directory Sub", "preset S||"}},
        {"rename",
         "",
         2,
         [](auto& f) { AnswerText(f, "Bee", "ib"); },
         [](Window& w) { w.OnRenamePresetClick(nullptr); },
         {"preset C||1", "preset A||", "preset Bee|ib|", "Directory Sub", "preset S||"}},
        {"sort",
         "",
         0,
         none,
         [](Window& w) { w.OnSortClick(nullptr); },
         {"Directory Sub", "preset S||", "preset A||", "preset Bee|ib|", "preset C||1"}},
        {"move",
         "",
         0,
         none,
         [](Window& w)
         {
             YOnItemParams<YVector2DT<int>> moved;
             moved.item = {2, 0};
             w.OnPresetMoved(&moved);
         },
         {"Directory Sub", "preset S||", "preset C||1", "preset A||", "preset Bee|ib|"}},
        {"delete",
         "",
         1,
         yes,
         [](Window& w) { w.OnDeletePresetClick(nullptr); },
         {"Directory Sub", "preset S||", "preset C||1", "preset Bee|ib|"}},
        {"add",
         "",
         0,
         none,
         [](Window& w) { w.OnAddPresetClick(nullptr); },
         {"Directory Sub", "preset S||", "preset C||1", "preset Bee|ib|", "preset ||"}},
        {"new folder",
         "",
         0,
         [](auto& f) { AnswerText(f, "Keys"); },
         [](Window& w) { w.OnNewFolderClick(nullptr); },
         {"Directory Sub", "preset S||", "preset C||1", "preset Bee|ib|", "preset ||", "Directory Keys"}},
        {"delete folder",
         "Sub",
         0,
         yes,
         [](Window& w) { w.OnDeleteFolderClick(nullptr); },
         {"preset C||1", "preset Bee|ib|", "preset ||", "Directory Keys"}},
        {"rename folder",
         "Keys",
         0,
         [](auto& f) { AnswerText(f, "Pads"); },
         [](Window& w) { w.OnRenameFolderClick(nullptr); },
         {"preset C||1", "preset Bee|ib|", "preset ||", "Directory Pads"},
         "Pads"},
    };
    const auto select = [&window](const std::string& folder, int32_t row)
    {
        window.OnRefreshClick(nullptr);
        YTestPresetManager::PresetTree* node = window.RootNode;
        for (auto* child : window.RootNode->Children)
            if (YTestText(child->Name) == folder)
                node = child;
        window.FolderTree->SetSelectedItem(node, false);
        window.Actualise();
        window.PresetList->SetCurrentItem(row, false);
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        select(step.folder, step.row);
        YErrorBoxRecorder errors;
        step.answer(f);
        step.command(window);
        EXPECT_EQ(YErrorBoxRecorder::messages(), std::vector<std::string>{failure});
        EXPECT_EQ(YSavedEntries(YCompactXml(f.manager.Root)), step.memory);
        EXPECT_EQ(f.File(), original);
        EXPECT_TRUE(IsShown(window));
        // The tree stands for the folders in memory.
        std::vector<std::string> nodes;
        for (auto* node : window.RootNode->Children)
        {
            nodes.push_back(YTestText(node->Name));
            EXPECT_EQ(YTestText(node->Element->GetAttribute("Name", YString())), nodes.back());
        }
        Entries folders;
        for (const std::string& entry : step.memory)
            if (entry.rfind("Directory ", 0) == 0)
                folders.push_back(entry.substr(10));
        EXPECT_EQ(nodes, folders);
        // A deleted folder leaves its parent selected.
        EXPECT_EQ(YTestText(window.GetCurrentFolder()->Name), step.selected);
    }

    // The window shows what the store holds in memory; the preset without a name is not listed.
    select("", 1);
    YShootDialog(*f.gui, window, "presets-window-after-failed-saves");
    EXPECT_EQ(YPresetRows(window), (std::vector<std::string>{"C", "Bee"}));

    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    select("", 1);
    YErrorBoxRecorder errors;
    window.OnFavouriteClick(nullptr);
    EXPECT_EQ(YErrorBoxRecorder::messages(), std::vector<std::string>());
    const Entries written{"preset C||1", "preset Bee|ib|1", "preset ||", "Directory Pads"};
    EXPECT_EQ(YSavedEntries(f.File()), written);
    EXPECT_EQ(YSavedEntries(YCompactXml(f.manager.Root)), written);
}
