// Tests of the folder dialog and the directory edit: paths relative to the root, choosing and cancelling.
#include "gui/files/YDirectoryDialog.h"

#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/files/YDirectoryTreeControl.h"
#include "gui/files/YFilesTestSupport.h"
#include "gui/widgets/text/YEdit.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Counts the two events apart, so that a change cannot be mistaken for an apply.
struct ChangeCounter : YEventTarget
{
    void Changed(YOnNotifyParams*) { ++changes; }
    void Applied(YOnNotifyParams*) { ++applies; }
    int changes = 0;
    int applies = 0;
};
} // namespace

TEST(YDirectoryDialogTest, TheEditShowsPathsRelativeToItsRoot)
{
    YFilesFixture f;
    YDirectoryEdit edit(f.window.get(), YString("folder"), f.Path("a"));
    const struct
    {
        const char* path;
        const char* field;
    } cases[] = {{"a/b/c", "b/c"}, {"a", ""}, {"a/x", "x"}};
    for (const auto& c : cases)
    {
        // With the root "a", the path "a/b/c" shows as "b/c" and the root itself as an empty
        // field. GetPath puts the root back in front, so the full path survives the shortening.
        edit.SetPath(f.Path(c.path));
        EXPECT_EQ(YTestText(edit.GetEdit()->GetText()), c.field) << c.path;
        EXPECT_EQ(YTestText(edit.GetPath()), f.folder / c.path);
    }
    ChangeCounter counter;
    edit.OnApply.AddHandler(&counter, &ChangeCounter::Applied);
    YXmlItem state("folder");
    // The item holds no saved values, and the apply event is raised all the same.
    edit.LoadState(state);
    EXPECT_EQ(counter.applies, 1) << "loading the state applies at once";
}

TEST(YDirectoryDialogTest, ChoosingAFolderWritesItRelativeAndPostsOnceCancelChangesNothing)
{
    YFilesFixture f;
    YShotStyle shots(f.gui);
    f.Make({"lib/Bass/Sub/", "lib/Drums/", "lib/Keys/"});
    YModalScript script(f.gui);
    YDirectoryEdit edit(f.window.get(), YString("folder"), f.Path("lib"));
    // Set before the handler is attached, so this first path does not count as a change.
    edit.SetPath(f.Path("lib/Bass"));
    ChangeCounter counter;
    edit.OnChange.AddHandler(&counter, &ChangeCounter::Changed);

    std::string preselected;
    script.Arm(
        [&](YControl& window)
        {
            // The script gets the window as a plain control; the cast holds because OnSelectClick
            // opens a YDirectoryDialog.
            auto& dialog = static_cast<YDirectoryDialog&>(window);
            // Read before the next line moves the selection, and copied out because the dialog is
            // gone when it is checked.
            preselected = YTestText(dialog.GetTree()->GetSelectedPath());
            dialog.GetTree()->SelectPath(YString("Drums"), false);
            YShootDialog(f.gui, window, "folder-dialog");
            script.Click(*dialog.GetButtons().ok);
        });
    // Returns when the dialog has closed. The change is posted rather than sent at once, so the
    // pump has to run before the events are counted.
    edit.OnSelectClick(nullptr);
    f.gui.Pump();
    EXPECT_EQ(preselected, f.folder / "lib/Bass") << "the field's folder is preselected";
    EXPECT_EQ(YTestText(edit.GetEdit()->GetText()), "Drums");
    EXPECT_EQ(counter.changes, 1);

    script.Arm(
        [&](YControl& window)
        {
            // A folder is selected and then abandoned with Escape: the field must keep "Drums",
            // and the counter stays at the 1 from the first run.
            static_cast<YDirectoryDialog&>(window).GetTree()->SelectPath(YString("Keys"), false);
            script.Escape(window);
        });
    edit.OnSelectClick(nullptr);
    f.gui.Pump();
    EXPECT_EQ(YTestText(edit.GetEdit()->GetText()), "Drums");
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(f.gui.system->GetModalTimeouts(), 0);
}
