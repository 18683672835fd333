// Pictures of the preset screens in the build's Default style for a person to look at: the preset window
// over a named store with the word list, the preset menu, and the bars in a panel's caption.
#include "gui/YPictureChecks.h"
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
    // The folder tree left of the preset list, the information field below the list, the buttons below
    // them: each painted at its place.
    ASSERT_NE(window.FolderTree, nullptr);
    ASSERT_NE(window.PresetList, nullptr);
    ASSERT_NE(window.InformationField, nullptr);
    ASSERT_NE(window.LoadButton, nullptr);
    EXPECT_LT(window.FolderTree->WindowOrigin.x, window.PresetList->WindowOrigin.x);
    EXPECT_GT(window.InformationField->WindowOrigin.y, window.PresetList->WindowOrigin.y);
    for (const YControl* control :
         {static_cast<const YControl*>(window.FolderTree), static_cast<const YControl*>(window.PresetList),
          static_cast<const YControl*>(window.InformationField),
          static_cast<const YControl*>(window.LoadButton)})
        EXPECT_GT(YDistinctColours(picture, YWindowRectOf(*control)), 2u) << YTestText(control->Id);
    // The search row: its label once, left of the field, and the field reaching the row's right end.
    ASSERT_NE(window.SearchField, nullptr);
    const YControl* label = window.SearchField->Label;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(YTestText(label->Id), "SearchLabel");
    EXPECT_LE(label->WindowOrigin.x + label->Size.x, window.SearchField->WindowOrigin.x);
    EXPECT_GT(YDistinctColours(picture, YWindowRectOf(*label)), 2u);
    EXPECT_GE(window.SearchField->WindowOrigin.x + window.SearchField->Size.x,
              window.PresetList->WindowOrigin.x + window.PresetList->Size.x);
    f.manager.Window.reset();

    // The bars in the caption of a window, the way an editor shows them.
    std::unique_ptr<YWindow> host = f.gui->MakeWindow({0, 0}, {560, 80});
    host->SetCaption(YString("Filter"), 1);
    f.manager.CreatePresetBars(host.get(), 1);
    host->ShowWindow();
    const YBitmap bars = YShootDialog(*f.gui, *host, "presets-bars");
    // The bars are painted in the caption: its row differs from the same caption without them.
    std::unique_ptr<YWindow> plain = f.gui->MakeWindow({0, 0}, {560, 80});
    plain->SetCaption(YString("Filter"), 1);
    plain->ShowWindow();
    const YBitmap without = YShootDialog(*f.gui, *plain, "presets-bars-without");
    ASSERT_NE(f.manager.CaptionButton, nullptr);
    ASSERT_GT(host->ClientRect.top, 4);
    int differing = 0;
    for (int y = 0; y < host->ClientRect.top; ++y)
        for (int x = 0; x < 560; ++x)
            differing += bars.GetPixels()[y * 560 + x] != without.GetPixels()[y * 560 + x] ? 1 : 0;
    EXPECT_GT(differing, 200);

    // The menu behind the caption button.
    bool shot = false;
    f.script->Arm(
        [&](YControl& menu)
        {
            const YBitmap picture = YShootDialog(*f.gui, menu, "presets-menu");
            // A menu of rows: its picture is not one plain colour, and it is a window of its own.
            EXPECT_TRUE(menu.IsWindow());
            EXPECT_GT(YDistinctColours(picture, {0, 0, picture.GetWidth() - 1, picture.GetHeight() - 1}), 2u);
            EXPECT_GT(picture.GetHeight(), 20);
            shot = true;
            menu.CloseWindow(2);
        });
    EXPECT_EQ(f.manager.ShowPresetMenu(f.manager.CaptionButton), 0);
    EXPECT_TRUE(shot);
}

TEST(YPresetScreensPictureTest, ThePresetsButtonTakesTheBarsWidthAsItsLeastWidth)
{
    struct Case
    {
        int32_t width;
        int32_t least; // 0: the button keeps the size of its text
    } cases[] = {{0, 0}, {1, 160}, {250, 250}};
    for (const Case& c : cases)
    {
        YPresetScreensFixture f(kStore, false, true);
        YShotStyle shots(*f.gui);
        f.manager.CurrentPresetRef->Name = YString("Pad");
        std::unique_ptr<YWindow> host = f.gui->MakeWindow({0, 0}, {560, 80});
        host->SetCaption(YString("Filter"), 1);
        f.manager.CreatePresetBar(host.get(), c.width, false);
        host->ShowWindow();
        YShootDialog(*f.gui, *host, "presets-bar-width-" + std::to_string(c.width));
        ASSERT_NE(f.manager.CaptionButton, nullptr);
        const YControl* shown = f.manager.CaptionButton->shownButton;
        ASSERT_NE(shown, nullptr) << c.width;
        if (c.least == 0)
            EXPECT_LT(shown->Size.x, 160) << c.width;
        else
            EXPECT_GE(shown->Size.x, c.least) << c.width;
    }
}
