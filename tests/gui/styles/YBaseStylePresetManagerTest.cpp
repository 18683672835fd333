// Tests of YBaseStylePresetManager: finding, loading, storing and previewing a style's colour schemes.
#include "gui/styles/YBaseStylePresetManager.h"

#include "graphics/YBitmap.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/styles/YStyleTestPackage.h"
#include "presets/YPresetTestSupport.h"
#include "support/YCatchException.h"

#include <gtest/gtest.h>

// Each test gets its own user folder with a colour scheme file for the style "Default" and a
// running font library.
class YBaseStylePresetManagerTest : public ::testing::Test
{
protected:
    YBaseStylePresetManagerTest()
    {
        YStartFontLibrary();
        // The style's name is part of the file name, which is how SetStyle("Default") finds these
        // schemes. Two presets lie directly under the root, with a folder between them that holds
        // a third.
        m_folders.WriteUserFile(
            "StyleSettings_Defaultpresets.xml",
            "<Presets><preset name=\"A\" MainColor0=\"FF000080\" MainColor1=\"00FF00\"/>"
            "<Directory Name=\"F\"><preset name=\"Inside\" MainColor0=\"FFFFFFFF\"/></Directory>"
            "<preset name=\"B\" InvertColors=\"1\" EnableUpperCase=\"0\" MainColor2=\"0000FFFF\"/>"
            "</Presets>");
    }
    // Balances the start in the constructor. The folder member goes after this body has run, so
    // the files outlast the library.
    ~YBaseStylePresetManagerTest() override { YStopFontLibrary(); }

    YPresetDataFolders m_folders;
};

TEST_F(YBaseStylePresetManagerTest, PresetsAreCountedDirectlyUnderTheRootAndHandedOutExpanded)
{
    YBaseStylePresetManager presets;
    presets.SetStyle("Default");
    YXmlItem preset;
    // Index 1 is B although the folder F stands between A and B: folders aren't counted.
    presets.GetPresetItem(1, preset);
    EXPECT_EQ(preset.GetAttribute("name", ""), "B");
    EXPECT_EQ(preset.GetAttribute("MainColor2", ""), "0000FFFF");
    // The same family whatever the case: the loaded store stays.
    presets.SetStyle("default");
    presets.GetPresetItem(0, preset);
    EXPECT_EQ(preset.GetAttribute("name", ""), "A");
    // Index 2 would exist if the preset inside F were counted, so it shows the upper bound; -1
    // shows the lower one.
    for (const int32_t index : {2, -1})
        EXPECT_EQ(YCatchException([&] { presets.GetPresetItem(index, preset); }).message,
                  "Preset hasn't been found.")
            << index;
}

TEST_F(YBaseStylePresetManagerTest, APresetLoadsIntoTheStyleAndPreviewsItsColours)
{
    YStylePackageWriter writer = YMakeTestPackageWriter();
    YTestBaseStyle style;
    YXmlItem scale("StyleConfiguration");
    // The scale shows in the preview's size below: 96 by 24 becomes 144 by 36.
    scale.SetAttribute("ResizeX", "1.5");
    scale.SetAttribute("ResizeY", "1.5");
    style.Load(writer, scale);
    YBaseStylePresetManager presets;
    // Loading and saving a preset act on this style, which is declared before the manager and so
    // outlives it.
    presets.Style = &style;
    presets.SetStyle("Default");

    YXmlItem preset;
    presets.GetPresetItem(1, preset);
    ASSERT_TRUE(presets.LoadPreset(preset, nullptr));
    EXPECT_TRUE(style.GetInvertColors());
    EXPECT_FALSE(style.GetEnableUpperCase());
    EXPECT_EQ(style.GetUserMainColor(2), YColor(0, 0, 255, 255));
    YXmlItem stored;
    // Reads the settings back out of the style into an empty item, so the values checked next have
    // passed through the style and aren't copies of the preset's attributes.
    ASSERT_TRUE(presets.SavePreset(stored, 0, nullptr, true));
    EXPECT_EQ(stored.GetAttribute("MainColor2", ""), "0000FFFF");
    EXPECT_EQ(stored.GetAttribute("InvertColors", ""), "1");

    presets.GetPresetItem(0, preset);
    YBitmap image;
    presets.MakePresetImage(preset, image);
    // Four squares of 36 pixels side by side, 4 * 36 = 144.
    ASSERT_EQ(image.GetSize(), (YVector2DT<int>{144, 36}));
    // Pixels are stored row by row, so x + y * 144 is the index. The alpha 80 (hex) is kept as
    // 128.
    EXPECT_EQ(image.GetPixels()[0], YColor(255, 0, 0, 128));
    // Column 36 in row 5 lies in the second square. "00FF00" has no alpha digits and reads as
    // opaque.
    EXPECT_EQ(image.GetPixels()[36 + 5 * 144], YColor(0, 255, 0, 255));
    // The fourth square starts at column 108; A sets no such colour, so it is opaque black.
    EXPECT_EQ(image.GetPixels()[3 * 36], YColor(0, 0, 0, 255));
}

TEST_F(YBaseStylePresetManagerTest, DefaultColoursTakeTheSchemeOfTheNumberThroughTheStyle)
{
    YStylePackageWriter writer = YMakeTestPackageWriter();
    YTestBaseStyle style;
    YXmlItem settings("StyleConfiguration");
    settings.SetAttribute("Style", "Default");
    settings.SetAttribute("SetDefaultColors", "1");
    // Scheme 1 is the preset at index 1, so B's inversion and blue are expected below.
    settings.SetAttribute("ColorScheme", "1");
    style.Load(writer, settings);
    EXPECT_EQ(style.GetColorScheme(), 1);
    EXPECT_TRUE(style.GetInvertColors());
    EXPECT_EQ(style.GetUserMainColor(2), YColor(0, 0, 255, 255));
    // Inverted lightness: the blue of value 255 becomes black.
    EXPECT_EQ(style.GetMainColor(2), YColor(0, 0, 0, 255));
}

TEST_F(YBaseStylePresetManagerTest, APresetRowShowsItsPreviewBesideItsNamePackedOrNot)
{
    YBaseStylePresetManager presets;
    presets.SetStyle("Default");
    YXmlItem plain;
    presets.GetPresetItem(0, plain);
    YXmlItem tree("Presets");
    *tree.AddSubItem("preset") = plain;
    // The tree holds a copy, so packing it leaves `plain` unpacked and both forms can be compared.
    // The result is the number of presets packed.
    ASSERT_EQ(YPresetManagerBase::CompressPresets(tree), 1);
    YXmlItem* packed = tree.GetSubItemAt(0);
    ASSERT_TRUE(packed->HasAttribute("compressed"));
    for (YXmlItem* preset : {&plain, packed})
    {
        YContent content;
        ASSERT_TRUE(YPresetManagerScreens::GetRowContent(presets, *preset, content, nullptr));
        EXPECT_EQ(content.GetText(), "A");
        const auto* image = dynamic_cast<const YBitmap*>(content.GetData().GetAttached());
        ASSERT_NE(image, nullptr);
        // No style is set on this manager, so the preview has the unscaled squares of 24 pixels
        // and the second one starts at index 24.
        ASSERT_EQ(image->GetSize(), (YVector2DT<int>{96, 24}));
        EXPECT_EQ(image->GetPixels()[0], YColor(255, 0, 0, 128));
        EXPECT_EQ(image->GetPixels()[24], YColor(0, 255, 0, 255));
    }
}

TEST_F(YBaseStylePresetManagerTest, ThePresetWindowListsTheSchemesWithTheirSwatches)
{
    YHeadlessWindows gui;
    YTexturedStyle* style = YLoadBuiltStyle("Default");
    gui.windows->CreateStyle(style, nullptr);
    gui.style = nullptr;
    YBaseStylePresetManager presets;
    presets.Style = style;
    presets.SetStyle("Default");
    presets.LoadPresetsFile(false, nullptr);
    auto* window = presets.OpenPresetWindow(nullptr, false);
    ASSERT_NE(window, nullptr);
    gui.Tick();
    const YBitmap shot = YShootDialog(gui, *window, "style-presets-window");
    // Preset B's third swatch is blue (fitted to the row); nothing else on the page is.
    bool blue = false;
    // Stops at the first match. The limits are loose because fitting the swatch to the row may
    // blend its colour.
    for (int32_t i = 0; i < shot.GetSize().x * shot.GetSize().y && !blue; ++i)
    {
        const YColor c = shot.GetPixels()[i];
        blue = c.blue > 200 && c.red < 40 && c.green < 40;
    }
    EXPECT_TRUE(blue);
    presets.Window.reset();
}
