// Tests of the folder tree: folders read as they open, labels, fonts, buttons, places, drives, saved checks
// and a failed create.
#include "gui/files/YDirectoryTreeControl.h"

#include "graphics/YBitmap.h"
#include "graphics/stml/YSTML.h"
#include "gui/controls/YContentSTML.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YEditTextDialog.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/files/YFilesTestSupport.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/text/YEdit.h"
#include "platform/posix/YPosixUser.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// Lists the ids of the direct children that are buttons, in child order and separated by commas,
// so a comparison checks both the set and the order.
std::string ButtonIds(YControl& control)
{
    std::string out;
    for (YControl* child : control.Children)
        if (dynamic_cast<YButton*>(child) != nullptr)
            out += (out.empty() ? "" : ",") + YTestText(child->Id);
    return out;
}

// Shows only what the item holds at the moment and reads nothing from the disk. An empty string
// can therefore mean a folder not yet read as well as one without entries.
std::string Children(YDirectoryTreeDynamic* item)
{
    std::string out;
    for (YDirectoryTreeDynamic* child : item->Children)
        out += (out.empty() ? "" : ",") + YTestText(child->Name);
    return out;
}
} // namespace

TEST(YDirectoryTreeControlTest, TheSystemRootGetsPlacesAndDrivesAnotherRootShowsItsPathAlone)
{
    YFilesFixture f;
    YDirectoryTreeControl top(f.window.get(), YString("top"), YString("/"), false, true);
    top.SetRootPath(YString("/"), false, true);
    top.CreateButtons(nullptr, false);
    EXPECT_EQ(YTestText(top.GetRoot()->GetContent().GetText()), "Root");
    // Three command buttons, then the eight places from Root to MyPictures, then Drives, which is
    // not counted as a place.
    EXPECT_EQ(ButtonIds(top), "create,rename,delete,Root,Home,Documents,Desktop,Downloads,MyMusic,MyVideo,"
                              "MyPictures,Drives");
    ASSERT_EQ(top.GetPlaces().GetCount(), 8);
    // The places run in the order of their buttons, so index 5 is MyMusic. It lies in the
    // fixture's home folder, not in that of the user running the test.
    EXPECT_EQ(YTestText(top.GetPlaces()[5]), f.folder / "home/Music");
    EXPECT_FALSE(std::filesystem::exists(f.folder / "home/Music")) << "the places are not made";

    YDirectoryTreeControl other(f.window.get(), YString("other"), f.Path("a"), false, false);
    other.SetRootPath(f.Path("a"), false, true);
    other.CreateButtons(nullptr, true);
    EXPECT_EQ(YTestText(other.GetRoot()->GetContent().GetText()), f.folder / "a");
    EXPECT_EQ(ButtonIds(other), "create,rename,delete");
    // A root other than "/" gets no place buttons, and the list of places stays empty with them.
    EXPECT_EQ(other.GetPlaces().GetCount(), 0);

    // A place that does not exist still becomes the root, which then shows alone.
    YOnClickParams click;
    // OnPlace learns from the sender which place is meant, so the button is looked up by its id
    // among the tree's children.
    for (YControl* child : top.Children)
        if (YTestText(child->Id) == "MyMusic")
            click.sender = child;
    top.OnPlace(&click);
    EXPECT_EQ(YTestText(top.GetRootPath()), f.folder / "home/Music");
    EXPECT_EQ(YTestText(top.GetRoot()->GetContent().GetText()), f.folder / "home/Music");
    // Reading a folder that does not exist leaves the item without children and is not an error.
    top.GetRoot()->ReadChildren();
    EXPECT_TRUE(top.GetRoot()->Children.IsEmpty());
}

TEST(YDirectoryTreeControlTest, FoldersAreReadWhenTheyOpenAndProbedOnceForASubFolder)
{
    YFilesFixture f;
    // Names that end in a slash are made as folders, the others as files.
    f.Make({"r/b/inner/", "r/A/", "r/c/file.txt", "r/b/x.txt"});
    YDirectoryTreeControl tree(f.window.get(), YString("tree"), f.Path("r"), false, false);
    YDirectoryTreeDynamic* root = tree.GetRoot();
    // Building the tree reads nothing, not even the root's folder.
    EXPECT_EQ(Children(root), "");
    root->ReadChildren();
    EXPECT_EQ(Children(root), "A,b,c") << "sub-folders only, sorted";
    // The indices rely on the sorted order A, b, c checked just above.
    YDirectoryTreeDynamic* b = root->Children[1];
    YDirectoryTreeDynamic* c = root->Children[2];
    // IsEmpty asks only whether there is a sub-folder, which is enough to decide on an expand
    // mark; "c" counts as empty although it holds a file.
    EXPECT_FALSE(b->IsEmpty());
    EXPECT_TRUE(c->IsEmpty()) << "files do not count";
    EXPECT_TRUE(b->Children.IsEmpty()) << "the probe lists nothing";

    // The path is matched without regard to case, but the item keeps the spelling on the disk, so
    // the results below are in lower case. Selecting also reads the folders on the way.
    tree.SelectPath(YString("B/INNER"), false);
    ASSERT_NE(tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(YTestText(tree.GetSelectedPath()), f.folder / "r/b/inner");
    EXPECT_EQ(YTestText(tree.GetRelativePath(tree.GetSelectedItem())), "b/inner");
    tree.SelectFullPath(f.Path("r/b/missing/deeper"), false);
    EXPECT_EQ(YTestText(tree.GetSelectedPath()), f.folder / "r/b") << "the deepest existing folder";

    // Closing frees the children; opening again lists the folder afresh.
    std::filesystem::create_directories(f.folder / "r/b/new");
    tree.SetSelectedItem(nullptr, false);
    // Closing drops the children, yet the folder does not count as empty: whether it has a
    // sub-folder is remembered separately from the list.
    b->SetOpen(false);
    EXPECT_TRUE(b->Children.IsEmpty());
    EXPECT_FALSE(b->IsEmpty());
    b->SetOpen(true);
    // "new" was made after the folder had first been read, so it can appear only if the old list
    // was not reused.
    b->ReadChildren();
    EXPECT_EQ(Children(b), "inner,new");
}

TEST(YDirectoryTreeControlTest, TheStateKeepsTheRootAndAMissingRootShowsItAlone)
{
    YFilesFixture f;
    f.Make({"r/a/b/", "s/"});
    YXmlItem state("tree");
    {
        // The first tree lives only in this block, so the second one can learn the root and the
        // selection from the XML item alone.
        YDirectoryTreeControl tree(f.window.get(), YString("tree"), f.Path("s"), false, false);
        tree.SetRootPath(f.Path("r"), false, true);
        tree.SelectPath(YString("a/b"), false);
        EXPECT_TRUE(tree.SaveState(state));
    }
    EXPECT_EQ(YTestText(state.GetAttribute(YString("RootPath"), YString())), f.folder / "r");
    // Built with the root "s", which the saved root "r" has to replace.
    YDirectoryTreeControl tree(f.window.get(), YString("tree"), f.Path("s"), false, false);
    tree.LoadState(state);
    EXPECT_EQ(YTestText(tree.GetRootPath()), f.folder / "r");
    EXPECT_EQ(YTestText(tree.GetSelectedPath()), f.folder / "r/a/b");

    // The saved root is taken over even if it does not exist; the tree does not fall back to the
    // root it had before.
    state.SetAttribute(YString("RootPath"), f.Path("gone"));
    tree.LoadState(state);
    EXPECT_EQ(YTestText(tree.GetRootPath()), f.folder / "gone");
    tree.GetRoot()->ReadChildren();
    EXPECT_TRUE(tree.GetRoot()->Children.IsEmpty());
}

TEST(YDirectoryTreeControlTest, AFailedCreateShowsTheErrorAndReadsTheSelectedFolderAgain)
{
    YFilesFixture f;
    f.Make({"r/a/blocker", "r/a/old/"});
    YModalScript script(f.gui);
    YDirectoryTreeControl tree(f.window.get(), YString("tree"), f.Path("r"), false, false);
    tree.SelectPath(YString("a"), false);
    YDirectoryTreeDynamic* a = tree.GetSelectedItem();
    ASSERT_NE(a, nullptr);
    // Read before "appeared" is made, so the tree's list is out of date and a fresh reading can be
    // told from the old one.
    a->ReadChildren();
    EXPECT_EQ(Children(a), "old");
    std::filesystem::create_directories(f.folder / "r/a/appeared");

    YMessageBoxCatcher error;
    script.Arm(
        [&](YControl& window)
        {
            auto& dialog = static_cast<YEditTextDialog&>(window);
            // A file stands where the folder would go.
            dialog.Editor->SetText(YString(" blocker/sub "));
            window.CloseWindow(1);
            // Armed only now, because the name prompt is the first modal window and the error box
            // follows once it has closed.
            error.Arm();
        });
    tree.OnCreate(nullptr);
    EXPECT_EQ(error.caption, "Error");
    EXPECT_EQ(error.message, "Could not create path \"" + (f.folder / "r/a/blocker") + "\".");
    // The item is looked up again instead of compared with `a`: the folder was read anew, and the
    // old pointer is not used after that.
    EXPECT_EQ(tree.GetSelectedItem(), tree.FindItem(YString("a"), false));
    EXPECT_EQ(YTestText(tree.GetSelectedPath()), f.folder / "r/a");
    EXPECT_EQ(Children(tree.GetSelectedItem()), "appeared,old") << "the folder was read again";
    EXPECT_EQ(f.gui.system->GetModalTimeouts(), 0);
}

TEST(YDirectoryTreeControlTest, DrivesListsTheVolumesUnderTheUsersMediaFolder)
{
    YFilesFixture f;
    // Moves the system root into the fixture's folder for the length of the test, so the volumes
    // of the machine running it do not count. It has to be in place before OnDrives looks for
    // them.
    YScopedEnvironment root("YQ_SYSTEM_ROOT", f.folder / "system");
    // The media folder is kept per user, so the path needs the name of the user the test runs as.
    const std::string user = YPosixGetUserName(YPosixGetEffectiveUserId());
    YDirectoryTreeControl tree(f.window.get(), YString("tree"), YString("/"), false, false);
    tree.OnDrives(nullptr);
    EXPECT_EQ(tree.GetDriveMenu(), nullptr) << "no volumes, no menu";

    // The string is a temporary that lives until the end of the whole statement, so its pointer is
    // valid for the call to Make.
    f.Make({("system/run/media/" + user + "/STICK/").c_str()});
    tree.OnDrives(nullptr);
    ASSERT_EQ(tree.GetVolumeList().GetCount(), 1);
    EXPECT_EQ(YTestText(tree.GetVolumeList()[0]), f.folder / ("system/run/media/" + user + "/STICK"));
    ASSERT_NE(tree.GetDriveMenu(), nullptr);
    EXPECT_EQ(tree.GetDriveMenu()->GetItemCount(), 1);
    // Stands in for a choice in the menu: the handler takes ChosenId as the index into the volume
    // list, and 0 is the only volume.
    tree.GetDriveMenu()->ChosenId = 0;
    tree.OnDriveChosen(nullptr);
    EXPECT_EQ(YTestText(tree.GetRootPath()), f.folder / ("system/run/media/" + user + "/STICK"));
}

TEST(YDirectoryTreeControlTest, AClosedFolderKeepsItsProbeAndTheRootIsListedAfreshWhenItOpensAgain)
{
    YFilesFixture f;
    f.Make({"r/files/only.txt", "r/sub/"});
    // The fourth argument is true here, and this tree lists files as well as folders.
    YDirectoryTreeControl tree(f.window.get(), YString("tree"), f.Path("r"), true, false);
    YDirectoryTreeDynamic* root = tree.GetRoot();
    root->ReadChildren();
    ASSERT_EQ(Children(root), "files,sub");
    YDirectoryTreeDynamic* files = root->Children[0];
    // IsEmpty has two sources. Before reading it gives the sub-folder probe, which ignores files
    // even in a tree that shows them; once read, it goes by the actual children.
    EXPECT_TRUE(files->IsEmpty()) << "no sub-folder: no expand mark";
    files->ReadChildren();
    EXPECT_EQ(Children(files), "only.txt");
    EXPECT_FALSE(files->IsEmpty());
    files->SetOpen(true);
    files->SetOpen(false);
    EXPECT_TRUE(files->Children.IsEmpty());
    EXPECT_TRUE(files->IsEmpty()) << "closed, the folder answers with its sub-folder probe again";

    // The root too frees its children on closing and lists its folder again on opening.
    std::filesystem::create_directories(f.folder / "r/late");
    // The root is open from the start, so the first toggle closes it. `root` itself stays valid,
    // but its children are freed, so `files` must not be used from here on.
    tree.ToggleOpen(root);
    EXPECT_FALSE(root->IsOpen());
    EXPECT_TRUE(root->Children.IsEmpty());
    tree.ToggleOpen(root);
    EXPECT_TRUE(root->IsOpen());
    // "late" was made while the tree still held the old list, so its presence shows that the
    // folder was listed again.
    root->ReadChildren();
    EXPECT_EQ(Children(root), "files,late,sub");
}

TEST(YDirectoryTreeControlTest, AFolderSettingsFileNamesTheStandardFontOfItsRow)
{
    YFilesFixture f;
    struct Case
    {
        const char* folder;
        // Null writes no settings file at all, which is a different case from the broken file;
        // both end in -1, no font of its own.
        const char* settings;
        int32_t font;
    };
    // An unknown font name gives font 0, whereas a missing or unreadable file gives -1. The
    // "large" case uses another element name and an extra attribute, and neither gets in the way
    // of the font.
    const Case cases[] = {
        {"bold", R"(<dirsettings font="bold"/>)", 1},
        {"large", R"(<folder font="large2" colour="red"/>)", 5},
        {"strange", R"(<dirsettings font="fancy"/>)", 0},
        {"none", nullptr, -1},
        {"broken", "<dirsettings font=", -1},
    };
    for (const Case& c : cases)
    {
        f.Make({(std::string("r/") + c.folder + "/").c_str()});
        if (c.settings != nullptr)
            YTemporaryFolder::WriteFile(f.folder / ("r/" + std::string(c.folder) + "/.dirsettings"),
                                        c.settings);
    }
    // Built after the settings files are written, so the folders are read with them in place.
    YDirectoryTreeControl tree(f.window.get(), YString("tree"), f.Path("r"), false, true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.folder);
        // FindItem reads the folders it needs on the way, so the root does not have to be opened
        // first.
        YDirectoryTreeDynamic* item = tree.FindItem(YString(c.folder), false);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Font, c.font);
        // An item without a font passes -1 on as the unsigned value 0xFFFFFFFF, so the row's
        // content has no font number set.
        EXPECT_EQ(item->GetContent().GetFont(), c.font < 0 ? 0xFFFFFFFFu : uint32_t(c.font));
    }
}

TEST(YDirectoryTreeControlTest, AVolumeWithAFolderIconShowsItInTheDriveMenu)
{
    YFilesFixture f;
    YScopedEnvironment root("YQ_SYSTEM_ROOT", f.folder / "system");
    const std::string media = "system/run/media/" + YPosixGetUserName(YPosixGetEffectiveUserId()) + "/";
    f.Make({(media + "DISK/").c_str(), (media + "STICK/").c_str()});
    // The unequal sides of 3 x 2 let the check below recognise the picture by its size.
    YBitmap picture({3, 2});
    // PNG data under a name without an extension, and in one of the two volumes only.
    picture.SaveToPNGFile(f.Path(media + "STICK/.directoryicon"));
    YDirectoryTreeControl tree(f.window.get(), YString("tree"), YString("/"), false, false);
    tree.OnDrives(nullptr);
    ASSERT_NE(tree.GetDriveMenu(), nullptr);
    ASSERT_EQ(tree.GetDriveMenu()->GetItemCount(), 2);
    // The order of the volumes is not assumed: each row is judged by the path at the same index in
    // the volume list.
    for (int32_t i = 0; i < 2; ++i)
    {
        const std::string volume = YTestText(tree.GetVolumeList()[i]);
        SCOPED_TRACE(volume);
        YMenuItem* row = tree.GetDriveMenu()->GetItem(i);
        // The id must equal the index, since OnDriveChosen uses the chosen id to find the volume.
        EXPECT_EQ(row->Id, uint64_t(i));
        const YSTML* document = YContentSTMLOf(row->Content.GetData());
        ASSERT_NE(document, nullptr);
        // Asks for the document's first picture; null means that the row has text only.
        const YBitmap* shown = document->FindImage(0);
        const bool stick = volume.ends_with("STICK");
        EXPECT_EQ(shown != nullptr, stick) << "only the volume with an icon shows a picture";
        if (shown != nullptr)
        {
            EXPECT_EQ(shown->GetSize(), (YVector2DT<int>{3, 2}));
        }
    }
}

TEST(YDirectoryTreeControlTest, SavingChecksListsNoFolderThatWasNeverRead)
{
    YFilesFixture f;
    f.Make({"r/a/deep/deeper/", "r/b/"});
    YDirectoryTreeControl tree(f.window.get(), YString("tree"), f.Path("r"), false, false);
    // Switches the check marks on for the tree before an item is checked and the state is saved.
    tree.Flags.Set(ItemChecks);
    YDirectoryTreeDynamic* a = tree.FindItem(YString("a"), false);
    YDirectoryTreeDynamic* b = tree.FindItem(YString("b"), false);
    ASSERT_NE(b, nullptr);
    // FindItem read "a" on the way; closing it frees what it read.
    a->SetOpen(false);
    // Done on the closed folder: neither checking nor saving may read it again, which the two
    // checks after SaveState confirm.
    tree.ToggleCheck(a);
    YXmlItem state(YString("tree"));
    EXPECT_TRUE(tree.SaveState(state));
    EXPECT_FALSE(a->HasReadChildren());
    EXPECT_TRUE(a->Children.IsEmpty()) << "saving lists nothing on the disk";
    YXmlItem* saved = state.FindSubItemByAttribute(YString("item"), YString("id"), YString("a"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetAttribute(YString("check"), YString()), YString("1"));
    // A closed folder leaves the attribute out instead of writing a 0.
    EXPECT_FALSE(saved->HasAttribute(YString("open")));
    // "deep" exists on the disk but is not in memory, so it must not appear below the saved item.
    EXPECT_EQ(saved->GetSubItemCount(), 0);
    EXPECT_EQ(state.FindSubItemByAttribute(YString("item"), YString("id"), YString("b")), nullptr)
        << "an unchecked, closed folder writes nothing";
}

TEST(YDirectoryTreeControlTest, TheRootFolderIsNeitherRenamedNorDeleted)
{
    YFilesFixture f;
    f.Make({"r/a/"});
    // No script is armed here, so nothing would answer a prompt. The limit ends such a wait, and
    // the timeout count below would then show it.
    f.gui.system->SetModalIdleLimit(20);
    YDirectoryTreeControl tree(f.window.get(), YString("tree"), f.Path("r"), false, false);
    // Both commands act on the selected item, so the root is selected explicitly to make it their
    // target.
    tree.SetSelectedItem(tree.GetRoot(), false);
    tree.OnRename(nullptr);
    tree.OnDelete(nullptr);
    EXPECT_EQ(f.gui.system->GetModalTimeouts(), 0) << "no prompt or question was shown";
    // The folder's content has to be intact as well, not only the root's name.
    EXPECT_TRUE(std::filesystem::is_directory(f.folder / "r/a"));
    EXPECT_EQ(YTestText(tree.GetRootPath()), f.folder / "r");
}
