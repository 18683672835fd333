// The plug-in's own preset manager through its preset window on the headless display: open, add (the
// name asked in the standard dialog), rename, move, delete, and the presets file read again.
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "gui/dialogs/YEditTextDialog.h"
#include "gui/presets/YPresetWindowTestSupport.h"
#include "gui/widgets/text/YEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The next text dialog gets `name` (and the description `info`) and Ok.
void Type(YModalSteps& steps, const char* name, const char* info, std::string* prompt = nullptr)
{
    // The step is queued before the click that opens the dialog and runs when that dialog is up.
    // It copies the pointers, since Type has returned by then, so the string behind the prompt
    // pointer must outlive the step.
    steps.Add(
        [=](YControl& window)
        {
            // The cast to a reference throws when some other window opens, so a wrong dialog
            // cannot pass unnoticed.
            auto& dialog = dynamic_cast<YEditTextDialog&>(window);
            // The proposed name has to be read before the next line overwrites it.
            if (prompt != nullptr)
                *prompt = YTestText(dialog.Editor->GetText());
            dialog.Editor->SetText(YString(name));
            dialog.SecondEditor->SetText(YString(info));
            window.CloseWindow(1);
        });
}
} // namespace

TEST(YVornaxisAudioEffectPluginPresetWindowTest, ThePluginsPresetsAreAddedRenamedMovedAndDeletedInTheWindow)
{
    YPresetDataFolders folders;
    YEffectBaseConfiguration configuration;
    // The file lies there before the plug-in is made. The directory never shows up in the rows
    // checked below, but it must survive the save.
    folders.WriteUserFile("YQuandelpresets.xml",
                          R"(<YQuandel><preset name="Top" CollapsedMultiParamLFOPanel="1"/>)"
                          R"(<Directory Name="Pads"><preset name="Soft"/></Directory></YQuandel>)");
    YHeadlessWindows gui;
    YModalSteps steps;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(facade, nullptr);
    auto& manager = YPluginOf(*facade).PresetManager;
    auto reopen = [&]
    {
        // The manager owns the window, so each reopening replaces the local pointer instead of
        // reusing the old one.
        auto* window = manager.OpenPresetWindow(nullptr, false);
        gui.Tick();
        return window;
    };

    auto* window = reopen();
    EXPECT_EQ(YPresetRows(*window), (std::vector<std::string>{"Top"}));
    std::string proposed;
    Type(steps, "Mine", "my info", &proposed);
    window->OnAddPresetClick(nullptr);
    EXPECT_EQ(proposed, "Preset 2");
    EXPECT_FALSE(window->Flags.Get(Shown)) << "a new preset closes the window";
    EXPECT_EQ(YTestText(manager.CurrentPreset.Name), "Mine");

    window = reopen();
    EXPECT_EQ(YPresetRows(*window), (std::vector<std::string>{"Top", "Mine"}));
    EXPECT_EQ(window->PresetList->GetCurrentItem(), 1) << "the current preset is revealed";
    Type(steps, "Ours", "our info");
    window->OnRenamePresetClick(nullptr);
    YOnItemParams<YVector2DT<int>> moved;
    // Item 1, "Ours", goes to position 0 and pushes "Top" down to row 1.
    moved.item = {1, 0};
    window->OnPresetMoved(&moved);
    EXPECT_EQ(YPresetRows(*window), (std::vector<std::string>{"Ours", "Top"}));
    // After the move "Top" is in row 1, so this selects it for the deletion and "Ours" remains.
    window->PresetList->SetCurrentItem(1, false);
    // The deletion asks first, so the Yes has to be queued before the click.
    steps.Add([](YControl& box) { YModalSteps::Close(box, int32_t(YModalValue::Yes)); });
    window->OnDeletePresetClick(nullptr);
    EXPECT_TRUE(steps.Done());

    // Each preset reads as name, description and an empty last part. "Soft" never had a
    // description, hence its two bars in a row.
    const std::vector<std::string> saved{"preset Ours|our info|", "Directory Pads", "preset Soft||"};
    EXPECT_EQ(YSavedEntries(folders.ReadUserFile("YQuandelpresets.xml")), saved);
    // The file read again holds what the window showed.
    manager.Window.reset();
    // No file has the size -1, so a comparison with the remembered size cannot match and skip the
    // reading.
    manager.FileSize = -1;
    manager.LoadPresetsFile(false, nullptr);
    window = reopen();
    EXPECT_EQ(YPresetRows(*window), (std::vector<std::string>{"Ours"}));
    // The window goes while the plug-in and the headless display still exist.
    manager.Window.reset();
}
