// Tests of the preset window's export and import on the file and folder dialogs: a folder written to a
// "ypresets" file and read back by adding or replacing, the information prefix, an unreadable file, and
// importing every preset file below a directory.
#include "gui/files/YDirectoryDialog.h"
#include "gui/files/YFileDialog.h"
#include "gui/files/YFileSelector.h"
#include "gui/presets/YPresetWindowTestSupport.h"
#include "gui/widgets/text/YEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Window = YTestPresetManager::PresetWindow;
using Entries = std::vector<std::string>;

// The folder Sub is child 0 of the tree's root and R lies directly under the root. Mark is an
// extra attribute that the export test looks for in the written file, so dropping it here would
// break that check.
const std::string kTransferStore = YTestPresetStore(
    "<Directory Name=\"Sub\" Mark=\"x\"><preset name=\"S\" info=\"deep\" value=\"1\"/></Directory>"
    "<preset name=\"R\" value=\"2\"/>");

// The path below the file dialogs' root "/".
YString BelowRoot(const std::string& path)
{
    // Cuts the leading slash, so "/tmp/out" becomes "tmp/out". The path has to be absolute and not
    // empty: substr(1) throws on an empty string and would eat a letter of a relative path.
    return YString(path.substr(1).c_str());
}

// A file dialog step: goes to `folder`, then saves under `name` or opens the file `name` with the
// information text `info`.
void ChooseFile(YModalSteps& steps, const std::string& folder, const char* name, const char* info = nullptr)
{
    // The step is only queued here and runs later, when the dialog opens during the click. The
    // folder is therefore captured as a copy, while `name` and `info` are captured as bare
    // pointers whose text must live until then.
    steps.Add(
        [folder, name, info](YControl& window)
        {
            auto& dialog = dynamic_cast<YFileDialog&>(window);
            dialog.SetDirectory(BelowRoot(folder), false);
            // A dialog with a name edit takes the name as text; one without it needs an existing
            // file to be selected in the list.
            if (dialog.GetFileNameEdit() != nullptr)
                dialog.GetFileNameEdit()->SetText(YString(name));
            else
                dialog.GetSelector()->SelectFile(YString(name));
            // Null skips the information field altogether, as for the export. An empty string
            // still checks that the field is there and clears it.
            if (info != nullptr)
            {
                // A failing ASSERT leaves just this lambda, so the dialog is then not confirmed
                // and the test body goes on.
                ASSERT_EQ(dialog.GetCustom()->Children.size(), 1u);
                auto* edit = dynamic_cast<YEdit*>(dialog.GetCustom()->Children[0]);
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(YTestText(edit->Id), "Info");
                edit->SetText(YString(info));
            }
            dialog.OnOk(nullptr);
        });
}

// A negative index stands for the root node, any other value for that child of it. The index isn't
// checked, so the child must exist.
void SelectFolder(Window& window, int index)
{
    window.FolderTree->SetSelectedItem(index < 0 ? window.RootNode : window.RootNode->Children[index], false);
    window.Actualise();
}
} // namespace

TEST(YPresetWindowTransferTest, AnExportedFolderImportsBackByAddingOrReplacing)
{
    struct Case
    {
        // The button given to the question after the file dialog: 4 adds, 3 replaces, 2 leaves the
        // store as it is.
        int32_t answer;
        const char* info;
        // The store file as a flat list in document order, a folder's line standing before its
        // presets, which read as name and information between bars.
        Entries saved;
        std::vector<std::string> messages;
    };
    // The prefix goes straight before the preset's own information: "Bass" and "deep" give
    // "Bassdeep". A prefix of blanks counts as none. The folder Sub itself isn't imported, just
    // its contents, which is why replacing leaves the single entry S. Answer 2 ends without a
    // message, even with a prefix typed in.
    const Case cases[] = {
        {4,
         "Bass",
         {"Directory Sub", "preset S|deep|", "preset R||", "preset S|Bassdeep|"},
         {"1 new presets have been added."}},
        {4,
         "  ",
         {"Directory Sub", "preset S|deep|", "preset R||", "preset S|deep|"},
         {"1 new presets have been added."}},
        {3, "", {"preset S|deep|"}, {"Contents have been replaced with 1 new presets."}},
        {2, "Bass", {"Directory Sub", "preset S|deep|", "preset R||"}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        // A fresh store for each case, since the import rewrites the file that the next case would
        // start from.
        YPresetScreensFixture f(kTransferStore, false, true);
        const std::string folder = f.folders.Folder() / "out";
        std::filesystem::create_directories(folder);
        YModalSteps steps;
        YErrorBoxRecorder errors;
        Window& window = f.Open();

        // The export writes the selected folder, so Sub has to be chosen before the click.
        SelectFolder(window, 0);
        // The name goes in without an extension; the file is then read as "bank.ypresets", so the
        // export has to append it.
        ChooseFile(steps, folder, "bank");
        window.OnExportClick(nullptr);
        const std::string exported = YTemporaryFolder::ReadFile(folder + "/bank.ypresets");
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a test for a prefix. Mark comes before Name here although the store has them the other
        // way round.
        EXPECT_EQ(exported.rfind(
                      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Directory Mark=\"x\" Name=\"Sub\">", 0),
                  0u);

        // Back to the root, so that the imported S lands after R and not inside Sub.
        SelectFolder(window, -1);
        std::vector<std::string> messages;
        ChooseFile(steps, folder, "bank.ypresets", c.info);
        // The steps answer the boxes in the order they were added: file dialog, question, message.
        // The lambdas hold references, which is fine as they run before the click returns.
        steps.Add([&](YControl& box) { YModalSteps::Close(box, c.answer); });
        // Queued just when a message is expected; a step left over would make the check of Done()
        // fail.
        if (!c.messages.empty())
            steps.Add([&](YControl& box) { YModalSteps::Close(box, 1, &messages); });
        window.OnImportClick(nullptr);
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(YSavedEntries(f.File()), c.saved);
        // Replacing removes Sub, the one folder node; adding or cancelling keeps it.
        EXPECT_EQ(window.RootNode->Children.GetCount(), c.answer == 3 ? 0 : 1)
            << "the tree follows the store";
        EXPECT_TRUE(YErrorBoxRecorder::messages().empty());
    }
}

TEST(YPresetWindowTransferTest, AFileThatDoesNotParseIsReportedBeforeAnyQuestion)
{
    YPresetScreensFixture f(kTransferStore, false, true);
    const std::string folder = f.folders.Folder() / "in";
    std::filesystem::create_directories(folder);
    YTemporaryFolder::WriteFile(folder + "/bad.ypresets", "not a document");
    YModalSteps steps;
    YErrorBoxRecorder errors;
    Window& window = f.Open();
    const std::string before = f.File();
    // No step for a question follows, because the import has to stop at the unreadable file.
    ChooseFile(steps, folder, "bad.ypresets", "");
    window.OnImportClick(nullptr);
    EXPECT_EQ(YErrorBoxRecorder::messages().size(), 1u);
    EXPECT_EQ(f.File(), before);
    // The rows are those of the root; the preset S inside Sub isn't among them.
    EXPECT_EQ(YPresetRows(window), (std::vector<std::string>{"R"}));
}

TEST(YPresetWindowTransferTest, ImportAllMergesEveryPresetFileBelowTheDirectory)
{
    YPresetScreensFixture f(kTransferStore, true, true);
    const std::string folder = f.folders.Folder() / "bank";
    std::filesystem::create_directories(folder + "/sub/deep");
    YTemporaryFolder::WriteFile(folder + "/a.ypresets",
                                "<Directory Name=\"x\"><preset name=\"A1\"/></Directory>");
    // Two levels down and with the extension in capitals, so the search must descend and ignore
    // case. R also exists in the store already.
    YTemporaryFolder::WriteFile(
        folder + "/sub/deep/b.YPRESETS",
        "<Directory Name=\"y\"><preset name=\"B1\"/><preset name=\"R\"/></Directory>");
    // The content would be a valid preset file, so nothing but the extension keeps C1 out.
    YTemporaryFolder::WriteFile(folder + "/c.txt", "<Directory Name=\"z\"><preset name=\"C1\"/></Directory>");
    YTemporaryFolder::WriteFile(folder + "/sub/bad.ypresets", "junk");
    YModalSteps steps;
    YErrorBoxRecorder errors;
    Window& window = f.Open();
    std::vector<std::string> messages;
    // The parameter hides the outer `window`: inside the step it is the directory dialog, closed
    // with 1 to accept the preselected folder.
    steps.Add(
        [&](YControl& window)
        {
            auto& dialog = dynamic_cast<YDirectoryDialog&>(window);
            dialog.Preselect(YString(folder.c_str()));
            window.CloseWindow(1);
        });
    steps.Add([&](YControl& box) { YModalSteps::Close(box, 1, &messages); });
    window.OnImportAllClick(nullptr);
    // A1, B1 and R make three; the R whose name is taken still counts as new. One message covers
    // all the files.
    EXPECT_EQ(messages, (std::vector<std::string>{"3 new presets have been added."}));
    EXPECT_EQ(YErrorBoxRecorder::messages().size(), 1u) << "the bad file is reported and skipped";
    // The renamed import shows as "preset S||", which can't be mistaken for the S in Sub, listed
    // as "preset S|deep|".
    Entries saved = YSavedEntries(f.File());
    // A duplicate name is added beside the preset; the listing then makes it unique (R, then S).
    for (const char* name : {"preset A1||", "preset B1||", "preset R||", "preset S||"})
        EXPECT_NE(std::find(saved.begin(), saved.end(), name), saved.end()) << name;
}

TEST(YPresetWindowTransferTest, ImportedPresetsWhoseSaveFailsStayForTheNextSave)
{
    struct Case
    {
        int32_t answer;
        const char* message;
        // Expected twice: in the manager's tree right after the failed save, and in the file after
        // the later one.
        Entries memory;
        int32_t nodes;
    };
    const Case cases[] = {
        {4,
         "1 new presets have been added.",
         {"Directory Sub", "preset S|deep|", "preset R||", "preset Imp||"},
         1},
        {3, "Contents have been replaced with 1 new presets.", {"preset Imp||"}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        YPresetScreensFixture f(kTransferStore, false, true);
        const std::string folder = f.folders.Folder() / "in";
        std::filesystem::create_directories(folder);
        YTemporaryFolder::WriteFile(folder + "/bank.ypresets",
                                    "<Directory Name=\"x\"><preset name=\"Imp\" value=\"7\"/></Directory>");
        // The window is opened and the file's text kept while the file is still writable, so the
        // import's own save is the one that fails.
        Window& window = f.Open();
        const std::string original = f.File();
        // The file stream refuses to replace a write-protected file, whoever runs the test.
        const std::string path = f.folders.UserFile("Testpresets.xml");
        namespace fs = std::filesystem;
        // Takes the write permission from everyone but leaves reading alone, as the file is
        // compared below.
        fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        YModalSteps steps;
        YErrorBoxRecorder errors;
        std::vector<std::string> messages;
        ChooseFile(steps, folder, "bank.ypresets", "");
        steps.Add([&](YControl& box) { YModalSteps::Close(box, c.answer); });
        // The count of new presets is reported even though the save fails, so this box needs its
        // step too.
        steps.Add([&](YControl& box) { YModalSteps::Close(box, 1, &messages); });
        window.OnImportClick(nullptr);
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(YErrorBoxRecorder::messages(),
                  std::vector<std::string>{"File \"" + path +
                                           "\" could not be created. Make sure there is no write-protected "
                                           "file already existing."});
        EXPECT_EQ(f.File(), original);
        // Memory and file differ from here on: the root holds the import while the file still has
        // its former text.
        EXPECT_EQ(YSavedEntries(YCompactXml(f.manager.Root)), c.memory);
        EXPECT_EQ(window.RootNode->Children.GetCount(), c.nodes) << "the tree stands for the store in memory";

        // With the permission back, a plain save writes the import without a second reading of the
        // bank file.
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
        f.manager.SavePresetsFile();
        EXPECT_EQ(YSavedEntries(f.File()), c.memory);
    }
}
