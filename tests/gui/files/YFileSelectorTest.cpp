// Tests of the file selector: the list follows the tree, drops, filters and the restored state.
#include "gui/files/YFileSelector.h"

#include "gui/controls/YXmlLoader.h"
#include "gui/files/YDirectoryTreeControl.h"
#include "gui/files/YFileListBox.h"
#include "gui/files/YFilesTestSupport.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Tests a YFileSelector, which pairs a folder tree with a file list, on a fixed folder layout.
// SelectorWindow puts the selector into a shown headless window, and Drop sends file names to that
// window with the mouse over the list. Folder and File read back what the tree and the list have
// selected, so most tests act on the selector and then compare these two. SenderLog records who
// sent the relayed notifications. The last test works without SelectorWindow and creates the
// controls through the XML loader.
struct SelectorWindow : YFilesFixture
{
    // The far.wav file lies beside the root folder, not under it, to have a path the tree cannot
    // show. Position and size are set before the window is shown, as Drop later aims at the middle
    // of the list's rectangle.
    SelectorWindow()
    {
        Make({"root/a/one.wav", "root/a/two.wav", "root/a/x.txt", "root/b/", "outside/far.wav"});
        selector = new YFileSelector(window.get(), YString("files"), Path("root"), nullptr,
                                     YFileSelector::kDefaultFlags);
        selector->Position = {0, 0};
        selector->Size = {400, 300};
        window->SetClientControl(selector);
        window->ShowWindow();
        gui.Tick();
    }
    // Drops the paths with the mouse over the file list, as a file manager would.
    bool Drop(std::initializer_list<std::string> paths)
    {
        YStringList names;
        for (const std::string& path : paths)
            names.Add(YFilesText(path));
        const YRectT<int> r = selector->GetList()->GetWindowRect();
        // DropFiles gets names but no position, so the mouse has to be over the list already, and
        // Pump lets the move take effect first.
        gui.Move(*window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        gui.Pump();
        return window->DropFiles(names);
    }
    std::string Folder() { return YTestText(selector->GetTree()->GetSelectedPath()); }
    std::string File() { return YTestText(selector->GetList()->GetSelectedFileName()); }

    YFileSelector* selector = nullptr;
};

// The senders of the notifications it was given, in order.
class SenderLog : public YEventTarget
{
public:
    // Keeps the bare pointer for comparison by address and never follows it.
    void Seen(YOnNotifyParams* params) { senders.push_back(params->sender); }
    std::vector<void*> senders;
};
} // namespace

TEST(YFileSelectorTest, ADroppedFileSelectsItsFolderAndItselfAndAFolderOutsideSelectsTheRoot)
{
    SelectorWindow w;
    EXPECT_TRUE(w.window->Flags.Get(AcceptsFiles)) << "the window takes dragged file names";
    // Only the first path counts: the file in "a" is selected and "b", dropped along with it, is
    // ignored.
    EXPECT_TRUE(w.Drop({w.folder / "root/a/two.wav", w.folder / "root/b"}));
    EXPECT_EQ(w.Folder(), w.folder / "root/a");
    EXPECT_EQ(w.File(), "two.wav");
    EXPECT_TRUE(w.Drop({w.folder / "root/b"}));
    EXPECT_EQ(w.Folder(), w.folder / "root/b");
    EXPECT_EQ(w.selector->GetList()->GetItemCount(), 0);
    EXPECT_TRUE(w.Drop({w.folder / "outside/far.wav"}));
    EXPECT_EQ(w.Folder(), w.folder / "root") << "a path outside the root matches no folder";
    EXPECT_FALSE(w.Drop({}));
    // A disabled selector refuses the drop and keeps its folder, even though the path lies under
    // the root.
    w.selector->SetEnabled(false);
    EXPECT_FALSE(w.Drop({w.folder / "root/a/one.wav"}));
    EXPECT_EQ(w.Folder(), w.folder / "root");
}

TEST(YFileSelectorTest, FiltersDecideIconsAndRowsAndKeepTheSelectedFile)
{
    SelectorWindow w;
    YTestFilters wav;
    wav.Add("Wave", "wav");
    YTestFilters two;
    two.Add("Wave", "wav");
    two.Add("Text", "txt");
    // Both selectors live on the stack with the window as parent. They are declared after w, so
    // they are destroyed before the window is.
    YFileSelector single(w.window.get(), YString("single"), w.Path("root"), &wav.list,
                         YFileSelector::kDefaultFlags);
    YFileSelector both(w.window.get(), YString("both"), w.Path("root"), &two.list,
                       YFileSelector::kDefaultFlags);
    // Icons follow the same rule as the extensions in the rows: one extension needs none, two do.
    EXPECT_FALSE(single.GetList()->ShowIcons);
    EXPECT_TRUE(both.GetList()->ShowIcons);
    EXPECT_GE(both.GetList()->ItemHeight, 18);

    w.selector->SetFilePath(w.Path("root/a/two.wav"));
    EXPECT_EQ(w.selector->GetList()->GetItemCount(), 3);
    // The filter removes x.txt, leaving two of the three rows, and the list is refilled without
    // losing the current file.
    w.selector->SetFilters(&wav.list);
    EXPECT_EQ(w.selector->GetList()->GetItemCount(), 2);
    EXPECT_EQ(w.File(), "two.wav") << "the selected file still passes";
    EXPECT_EQ(YTestText(w.selector->GetList()->GetItem(0)->Text), "one");
}

TEST(YFileSelectorTest, RelayedEventsCarryTheSenderOfTheEventTheyPassOn)
{
    SelectorWindow w;
    SenderLog changes;
    SenderLog folders;
    w.selector->OnChange.AddHandler(&changes, &SenderLog::Seen);
    w.selector->OnFolderSelect.AddHandler(&folders, &SenderLog::Seen);
    YDirectoryTreeControl* tree = w.selector->GetTree();
    YFileListBox* list = w.selector->GetList();
    tree->SetSelectedItem(tree->FindItem(YString("a"), false), true);
    // Delivers the folder change before the list is touched, so that the three rows of "a" are
    // there and the tree comes first in the log.
    YEventProcessor::GetGlobal().ProcessEvents();
    ASSERT_EQ(list->GetItemCount(), 3);
    list->SetCurrentItem(1, true);
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(folders.senders, (std::vector<void*>{tree}));
    // A folder change is relayed through both events, a row change through OnChange alone.
    // Refilling the list for the new folder adds no entry of its own.
    EXPECT_EQ(changes.senders, (std::vector<void*>{tree, list}));
}

TEST(YFileSelectorTest, TheStateBringsBackTheFolderAndThenTheFileRow)
{
    SelectorWindow w;
    w.selector->SetFilePath(w.Path("root/a/two.wav"));
    YXmlItem state("files");
    w.selector->SaveState(state);
    // Moves to a folder without files, so neither the folder nor the row found after LoadState can
    // be left over from before.
    w.selector->SelectFolder(YString("b"), YString());
    EXPECT_EQ(w.selector->GetList()->GetItemCount(), 0);
    // The folder has to be restored first, because the row of two.wav exists only once the list
    // shows "a".
    w.selector->LoadState(state);
    EXPECT_EQ(w.Folder(), w.folder / "root/a");
    EXPECT_EQ(w.File(), "two.wav");
}

TEST(YFileSelectorTest, TheLoaderBuildsTheFileControlsByName)
{
    YFilesFixture f;
    YControl::YXmlLoader& loader = YControl::YXmlLoader::Get();
    loader.RegisterAll();
    for (const char* name : {"directorytree", "FileListBox", "fileselector"})
    {
        YXmlItem item(name);
        item.SetAttribute(YString("id"), YString(name));
        YControl::YXmlLoader::Creator* creator = loader.Find(item);
        ASSERT_NE(creator, nullptr) << name;
        creator->Create(f.window.get(), item, false);
    }
    // The children are in the order of the names above. The count is a fatal check because the
    // indexing below relies on it.
    ASSERT_EQ(f.window->Children.size(), 3u);
    auto* tree = dynamic_cast<YDirectoryTreeControl*>(f.window->Children[0]);
    ASSERT_NE(tree, nullptr);
    // With only an id set, the tree starts at the file system root, and the list below shows icons
    // but no folders.
    EXPECT_EQ(YTestText(tree->GetRootPath()), "/");
    auto* list = dynamic_cast<YFileListBox*>(f.window->Children[1]);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->ShowIcons);
    EXPECT_FALSE(list->ShowFolders);
    EXPECT_NE(dynamic_cast<YFileSelector*>(f.window->Children[2]), nullptr);
}
