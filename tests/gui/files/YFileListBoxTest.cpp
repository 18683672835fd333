// Tests of the file list: rows under filters, order, the kept current row, rename and delete.
#include "gui/files/YFileListBox.h"

#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YEditTextDialog.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/files/YFilesTestSupport.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/text/YEdit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// Checks the rows of a YFileListBox over small temporary folders: what shows under a set of
// filters, in which order, and where the current row goes after a folder change, a rename or a
// delete. Rows joins the row texts with commas, so a single string comparison covers content,
// order and count. Folder and filters reach the list together through SetPath. Rename and delete
// open a modal window, so their tests arm a YModalScript first and call the handler afterwards.
std::string Rows(YFileListBox& list)
{
    std::string out;
    for (int32_t i = 0; i < list.GetItemCount(); ++i)
        out += (i == 0 ? "" : ",") + YTestText(list.GetItem(i)->Text);
    return out;
}
} // namespace

TEST(YFileListBoxTest, RowsFollowTheFiltersFilesFirstAndFoldersWithoutDotNames)
{
    YFilesFixture f;
    f.Make({"d/b.wav", "d/A.wav", "d/c.txt", "d/x.aif", "d/Sub/", "d/.hidden/", "d/early/"});
    YTestFilters wav;
    wav.Add("Audio", "wav");
    YTestFilters two;
    two.Add("Wave", "wav");
    two.Add("AIFF", "aif");
    // Extensions are dropped from the rows only when the filters allow a single one, as they are
    // needed to tell files apart otherwise. The order ignores case, which is why "early" precedes
    // "Sub", and ".hidden" is left out even when folders show.
    const struct
    {
        const char* name;
        bool folders;
        const YFile::FileFilterList* filters;
        const char* rows;
    } cases[] = {
        {"one extension", false, &wav.list, "A,b"},
        {"two extensions", false, &two.list, "A.wav,b.wav,x.aif"},
        {"no filters, folders last", true, nullptr, "A.wav,b.wav,c.txt,x.aif,early,Sub"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        YFileListBox list(f.window.get(), YString("files"), c.folders, false);
        list.SetPath(f.Path("d"), c.filters);
        EXPECT_EQ(Rows(list), c.rows);
    }
    YFileListBox list(f.window.get(), YString("files"), true, false);
    list.SetPath(f.Path("d"), &wav.list);
    // Nothing was selected yet, so this is the first row, current by default. The file name keeps
    // the extension that the row text "A" leaves out.
    EXPECT_EQ(YTestText(list.GetSelectedFileName()), "A.wav");
    EXPECT_EQ(YTestText(list.GetSelectedFilePath()), f.folder / "d/A.wav");
    EXPECT_EQ(YTestText(list.GetDisplayText(list.GetItem(0))), "A");
    // The lookup takes full file names and ignores case, so "B.WAV" finds the row shown as "b".
    list.SelectFile(YString("B.WAV"), false);
    EXPECT_EQ(list.GetCurrentItem(), list.GetItem(1));
    list.SelectFile(YString("Sub"), false);
    EXPECT_TRUE(list.GetSelectedFileName().IsEmpty()) << "a folder row names no file";
    EXPECT_TRUE(list.GetSelectedFilePath().IsEmpty());
    EXPECT_EQ(list.FindItem(YString("missing")), -1);
}

TEST(YFileListBoxTest, ANewFolderKeepsTheCurrentIndexClampedToItsRows)
{
    YFilesFixture f;
    // The string behind c_str() is a temporary that lives until the end of the full expression,
    // which is long enough for Make to use it.
    for (int i = 0; i < 10; ++i)
        f.Make({("ten/f" + std::to_string(i) + ".txt").c_str()});
    f.Make({"three/a.txt", "three/b.txt", "three/c.txt"});
    YFileListBox list(f.window.get(), YString("files"), false, false);
    list.SetPath(f.Path("ten"), nullptr);
    list.SetCurrentItem(7, false);
    // Index 7 does not exist among three rows, so it is clamped to the last one, 2, which is
    // c.txt.
    list.SetPath(f.Path("three"), nullptr);
    EXPECT_EQ(list.GetCurrentItem(), list.GetItem(2));
    EXPECT_EQ(YTestText(list.GetSelectedFileName()), "c.txt");
    // A folder that does not exist gives an empty list with a null current item, not an error.
    list.SetPath(f.Path("missing"), nullptr);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetCurrentItem(), nullptr);
    EXPECT_TRUE(list.GetSelectedText().IsEmpty());
}

TEST(YFileListBoxTest, RenameUnderOneExtensionTrimsAddsTheExtensionResortsAndKeepsTheRow)
{
    YFilesFixture f;
    f.Make({"d/Track.wav", "d/Beat.wav", "d/Zone.wav"});
    YTestFilters wav;
    wav.Add("Audio", "wav");
    YModalScript script(f.gui);
    YFileListBox list(f.window.get(), YString("files"), false, false);
    list.SetPath(f.Path("d"), &wav.list);
    // Selection goes by the name on disk, although the row reads "Track".
    list.SelectFile(YString("Track.wav"), false);
    std::string prompt;
    script.Arm(
        [&](YControl& window)
        {
            auto& dialog = static_cast<YEditTextDialog&>(window);
            prompt = YTestText(dialog.Editor->GetCaption());
            // The blanks around the name are cut and the single extension is added, so "  Loop "
            // ends as Loop.wav on disk.
            dialog.Editor->SetText(YString("  Loop "));
            window.CloseWindow(1);
        });
    list.OnRename(nullptr);
    EXPECT_EQ(prompt, "Rename file \"Track\" to");
    EXPECT_TRUE(std::filesystem::exists(f.folder / "d/Loop.wav"));
    EXPECT_FALSE(std::filesystem::exists(f.folder / "d/Track.wav"));
    EXPECT_EQ(Rows(list), "Beat,Loop,Zone");
    EXPECT_EQ(YTestText(list.GetSelectedFileName()), "Loop.wav");
}

TEST(YFileListBoxTest, DeleteAsksAndRemovesTheRowAndAFolderRowDoesNothing)
{
    YFilesFixture f;
    f.Make({"d/a.txt", "d/b.txt", "d/c.txt", "d/Sub/"});
    YModalScript script(f.gui);
    YFileListBox list(f.window.get(), YString("files"), true, false);
    list.SetPath(f.Path("d"), nullptr);
    list.SelectFile(YString("c.txt"), false);
    // The first button confirms the deletion. The script must be armed before OnDelete, which
    // returns only after the box is closed.
    script.Arm([&](YControl& window)
               { script.Click(*static_cast<YMessageDialogWindow&>(window).GetButton(0)); });
    list.OnDelete(nullptr);
    EXPECT_TRUE(script.ran);
    EXPECT_FALSE(std::filesystem::exists(f.folder / "d/c.txt"));
    EXPECT_EQ(Rows(list), "a.txt,b.txt,Sub");

    // A folder row: no prompt, nothing on disk changes.
    list.SelectFile(YString("Sub"), false);
    // The deletion above left the flag set, so it is cleared to show that neither of the next two
    // calls runs the script.
    script.ran = false;
    list.OnDelete(nullptr);
    list.OnRename(nullptr);
    EXPECT_FALSE(script.ran);
    EXPECT_TRUE(std::filesystem::is_directory(f.folder / "d/Sub"));
    EXPECT_EQ(f.gui.system->GetModalTimeouts(), 0);
}
