// Tests of the file dialog: names and extensions, the overwrite question, filters, state and a picture.
#include "gui/files/YFileDialog.h"

#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/files/YDirectoryTreeControl.h"
#include "gui/files/YFileListBox.h"
#include "gui/files/YFileSelector.h"
#include "gui/files/YFilesTestSupport.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/text/YEdit.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <string>

// Drives a YFileDialog through its own handlers and checks names, paths, filters and saved state.
// In the first three tests a YModalScript is armed before ShowModal, and its callback plays the
// user: it fills fields, picks rows and calls OnOk. A message box raised by OnOk is closed by a
// YMessageBoxCatcher that was armed just before. The outcome is mostly read after ShowModal has
// returned. The last test needs no modal run, since it hands one XML item from a first dialog to a
// second.
TEST(YFileDialogTest, SaveModeAppendsTheExtensionAndAsksBeforeRewritingWithNoAsDefault)
{
    YFilesFixture f;
    f.Make({"presets/a.xml", "presets/notes.txt"});
    YTestFilters xml;
    xml.Add("Presets", "xml");
    YModalScript script(f.gui);
    YMessageBoxCatcher question(int32_t(YModalValue::No));
    // The filter list is passed by address, so it is declared before the dialog and destroyed
    // after it.
    YFileDialog dialog(YString("export"), true, YString("Export"), &xml.list, f.Path("presets"),
                       YFileSelector::kDefaultFlags);
    EXPECT_FALSE(dialog.GetFilterButton()->Flags.Get(Enabled)) << "one filter: shown, not enabled";
    EXPECT_EQ(YTestText(dialog.GetFilterButton()->GetContent().GetText()), "Presets (xml)");

    std::string typed;
    bool stayedOpen = false;
    script.Arm(
        [&](YControl&)
        {
            dialog.GetFileNameEdit()->SetText(YString("b.xml"));
            // The field holds a name without its extension, so the text is not searched for one:
            // "b.xml" counts as a bare name and comes back as "b.xml.xml".
            typed = YTestText(dialog.GetFileName());
            // Clicking a.xml shows "a" in the field; Ok on it asks before rewriting.
            dialog.GetSelector()->SelectFile(YString("a.xml"));
            dialog.OnFileClick(nullptr);
            // Arming has to come before OnOk, because the box runs inside that call and is closed
            // from the event rounds it keeps going.
            question.Arm();
            dialog.OnOk(nullptr);
            stayedOpen = dialog.ModalResult == 0;
            question.message.clear();
            dialog.GetFileNameEdit()->SetText(YString("new"));
            // No new.xml exists, so this Ok closes the dialog with 1 and no question. The catcher
            // disarmed itself after the first box and would not answer another.
            dialog.OnOk(nullptr);
        });
    EXPECT_EQ(dialog.ShowModal(nullptr), 1);
    EXPECT_EQ(typed, "b.xml.xml");
    EXPECT_EQ(question.seen, 1);
    // Buttons count from 0, so index 1 is the second one.
    EXPECT_EQ(question.defaultButton, 1) << "\"No\" is the default";
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(YTestText(dialog.GetFullPath()), f.folder / "presets/new.xml");
    EXPECT_EQ(f.gui.system->GetModalTimeouts(), 0);
}

TEST(YFileDialogTest, TheRewriteQuestionNamesTheFullPath)
{
    YFilesFixture f;
    f.Make({"p/a.xml"});
    YTestFilters xml;
    xml.Add("Presets", "xml");
    YModalScript script(f.gui);
    YMessageBoxCatcher question(int32_t(YModalValue::Yes));
    YFileDialog dialog(YString("q"), true, YString("Export"), &xml.list, f.Path("p"),
                       YFileSelector::kDefaultFlags);
    script.Arm(
        [&](YControl&)
        {
            // The bare name becomes a.xml through the filter, which matches the file made above
            // and so brings up the question.
            dialog.GetFileNameEdit()->SetText(YString("a"));
            question.Arm();
            dialog.OnOk(nullptr);
        });
    // Answering Yes lets the same OnOk call go on and end the dialog, unlike No in the test
    // before.
    EXPECT_EQ(dialog.ShowModal(nullptr), 1);
    EXPECT_EQ(question.message, "Are you sure you want to rewrite file \"" + (f.folder / "p/a.xml") + "\"?");
}

TEST(YFileDialogTest, OpenModeWantsAFileAndTheFilterMenuSwitchesTheList)
{
    YFilesFixture f;
    YShotStyle shots(f.gui);
    f.Make({"audio/kick.wav", "audio/snare.wav", "audio/pad.aif", "audio/Loops/", "audio/One Shots/"});
    YTestFilters filters;
    filters.Add("Wave files", "wav");
    filters.Add("AIFF files", "aif");
    filters.Add("All audio", "wav;aif");
    YModalScript script(f.gui);
    YMessageBoxCatcher notice;
    YFileDialog dialog(YString("open"), false, YString("Open audio file"), &filters.list, f.Path("audio"),
                       YFileSelector::kDefaultFlags);
    EXPECT_TRUE(dialog.GetFilterButton()->Flags.Get(Enabled));
    // The extensions were given as "wav;aif" but appear in alphabetical order in the caption.
    EXPECT_EQ(dialog.GetFilterCaption(2), YString("All audio (aif;wav)"));
    std::string rows;
    script.Arm(
        [&](YControl& window)
        {
            // An empty folder, nothing chosen: Ok asks for a file.
            dialog.SetDirectory(YString("Loops"), false);
            notice.Arm();
            dialog.OnOk(nullptr);
            EXPECT_EQ(dialog.ModalResult, 0);
            dialog.SetDirectory(YString(""), false);
            dialog.OnFilterButton(nullptr);
            // A fatal assertion leaves only this lambda, not the test, so the modal run around it
            // is still open at that point.
            ASSERT_NE(dialog.GetFilterMenu(), nullptr);
            EXPECT_EQ(dialog.GetFilterMenu()->GetItemCount(), 3);
            // Under the first filter the rows are kick and snare, so index 1 puts the current row
            // on snare for the picture.
            dialog.GetSelector()->GetList()->SetCurrentItem(1, false);
            YShootDialog(f.gui, window, "file-dialog");
            YShootDialog(f.gui, *dialog.GetFilterMenu(), "file-dialog-filter-menu");
            // Stands in for a click in the menu: the id is the index of the filter, here "All
            // audio", and the closed handler reads it and refills the list.
            dialog.GetFilterMenu()->ChosenId = 2;
            dialog.OnFilterMenuClosed(nullptr);
            YFileListBox* list = dialog.GetSelector()->GetList();
            for (int32_t i = 0; i < list->GetItemCount(); ++i)
                rows += (i ? "," : "") + YTestText(list->GetItem(i)->Text);
            list->SelectFile(YString("pad.aif"), false);
            dialog.OnOk(nullptr);
        });
    EXPECT_EQ(dialog.ShowModal(nullptr), 1);
    EXPECT_EQ(notice.message, "You have to select a file.");
    EXPECT_EQ(rows, "kick.wav,pad.aif,snare.wav");
    EXPECT_EQ(dialog.GetFilterIndex(), 2);
    EXPECT_EQ(YTestText(dialog.GetFileName()), "pad.aif");
}

TEST(YFileDialogTest, TheStateKeepsFolderFilterAndNameAndIgnoresAFilterIndexOutsideTheFilters)
{
    YFilesFixture f;
    f.Make({"root/sub/x.wav", "root/sub/y.aif"});
    YTestFilters filters;
    filters.Add("Wave files", "wav");
    filters.Add("AIFF files", "aif");
    YXmlItem state("state");
    {
        YFileDialog dialog(YString("s"), true, YString("Save"), &filters.list, f.Path("root"),
                           YFileSelector::kDefaultFlags);
        dialog.SetDirectory(YString("sub"), false);
        dialog.GetFileNameEdit()->SetText(YString("take"));
        dialog.SaveState(state);
    }
    EXPECT_EQ(YTestText(state.GetAttribute(YString("Path"), YString())), "sub");
    // The name is stored with the extension of the current filter, while the field itself only
    // held "take".
    EXPECT_EQ(YTestText(state.GetAttribute(YString("FileName"), YString())), "take.wav");
    EXPECT_EQ(YTestText(state.GetAttribute(YString("filterindex"), YString())), "0");
    // Two filters allow the indexes 0 and 1, so 7 must not be taken over; the dialog ends up on 0.
    state.SetAttribute(YString("filterindex"), YString("7"));
    YFileDialog dialog(YString("s"), true, YString("Save"), &filters.list, f.Path("root"),
                       YFileSelector::kDefaultFlags);
    dialog.LoadState(state);
    EXPECT_EQ(dialog.GetFilterIndex(), 0);
    EXPECT_EQ(YTestText(dialog.GetDirectory()), f.folder / "root/sub");
    // The path field shows the folder relative to the root, whereas GetDirectory gives the full
    // path.
    EXPECT_EQ(YTestText(dialog.GetPathEdit()->GetText()), "sub");
    EXPECT_EQ(YTestText(dialog.GetFileNameEdit()->GetText()), "take");
}
