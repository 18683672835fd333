// Pictures of the preset screens in the build's Default style for a person to look at: the preset window
// over a named store with the word list, the preset menu, and the bars in a panel's caption.
#include "gui/presets/YPresetWindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string kStore = YTestPresetStore(
    "<preset name=\"Warm Pad\" info=\"A slow sweep over the low mids.\" Favourite=\"1\" value=\"1\"/>"
    "<preset name=\"Bass Wobble\" value=\"2\"/><preset name=\"Lead Sparkle\" value=\"3\"/>"
    "<Directory Name=\"Drums\"><preset name=\"Snare Gate\" value=\"4\"/>"
    "<Directory Name=\"Loops\"><preset name=\"Break\" value=\"5\"/></Directory></Directory>"
    "<Directory Name=\"Keys\"><preset name=\"Organ\" value=\"6\"/></Directory>");
} // namespace

TEST(YPresetScreensPictureTest, TheWindowTheMenuAndTheBarsArePainted)
{
    YPresetScreensFixture f(kStore, true, true);
    YShotStyle shots(*f.gui);
    f.manager.LoadPresetsFile(false, nullptr);
    f.manager.CurrentPresetRef->Name = YString("Warm Pad");
    f.manager.CurrentPresetRef->ID = YString("Warm Pad");

    // The window reveals the current preset: the root folder, the first row and its information.
    YTestPresetManager::PresetWindow& window = f.Open();
    window.InformationField->SetCollapsed(false);
    const YBitmap picture = YShootDialog(*f.gui, window, "presets-window");
    EXPECT_GE(picture.GetWidth(), 300);
    EXPECT_EQ(YTestText(window.GetCurrentPreset()->GetAttribute("name", YString())), "Warm Pad");
    f.manager.Window.reset();

    // The bars in the caption of a window, the way an editor shows them.
    std::unique_ptr<YWindow> host = f.gui->MakeWindow({0, 0}, {560, 80});
    host->SetCaption(YString("Filter"), 1);
    f.manager.CreatePresetBars(host.get(), 1);
    host->ShowWindow();
    YShootDialog(*f.gui, *host, "presets-bars");

    // The menu behind the caption button.
    bool shot = false;
    f.script->Arm(
        [&](YControl& menu)
        {
            YShootDialog(*f.gui, menu, "presets-menu");
            shot = true;
            menu.CloseWindow(2);
        });
    EXPECT_EQ(f.manager.ShowPresetMenu(f.manager.CaptionButton), 0);
    EXPECT_TRUE(shot);
}
