// Tests of the plug-in editor's documentation hooks: nothing outside documentation mode, the help
// extended once by the reset, the pages of the edit mode, the preset selector and the sub-windows, and a
// sub-window that does not open.
#include "core/module/YStartup.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "gui/YScreenshotStyle.h"
#include "gui/controls/YControl.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/help/YHelpTestSupport.h"
#include "gui/windows/YHeadlessWindows.h"
#include "gui/windows/YWindows.h"
#include "support/YCatchException.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class YEditorDocumentationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        YSetModuleInstance(&data.module);
        // The windows need the sizes of a style with a real font; a plain one keeps the many pictures of
        // a documentation walk cheap.
        gui.windows->CreateStyle(new YScreenshotStyle(), nullptr);
        gui.style = nullptr;
        YDocumentationContext::SettleMilliseconds = 0;
        facade = YMakeTestPlugin();
        ASSERT_NE(facade, nullptr);
        YConfigure(*facade);
        ASSERT_TRUE(facade->CreateEditor());
        ASSERT_NE(facade->OpenEditorView(), 0u);
        Editor()->SetHelp(YString("Editor."));
        // The edit mode exists with the multiparameters; the test plug-in has no active presets list.
        Plugin().EasyScreenAvailable = true;
    }
    void TearDown() override
    {
        facade.reset();
        YDocumentationMode = false;
        YDocumentationContext::SettleMilliseconds = 2500;
        YSetModuleInstance(nullptr);
    }
    YTestEffectPlugin& Plugin() { return YPluginOf(*facade); }
    YControl* Editor() { return Plugin().editorControl; }
    std::vector<std::string> Documented(const YDocumentationContext& context)
    {
        std::vector<std::string> names;
        for (int i = 0; i < context.documentedWindows.GetCount(); ++i)
            names.push_back(YTestText(context.documentedWindows[i]));
        return names;
    }

    YDocumentationData data;
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui{&data.module};
    std::unique_ptr<YEffectPluginFacade> facade;
    YMemoryStream page;
};
} // namespace

TEST_F(YEditorDocumentationTest, OutsideDocumentationModeTheHooksChangeNothing)
{
    Plugin().EditMode = true;
    Editor()->ResetToDefault();
    YDocumentationContext context(&page);
    YTemporaryFolder images;
    context.imagesFolder = YString::FromUTF8(images.Path().c_str());
    Plugin().GenerateEditorDoc(&context);
    Plugin().GenerateSubWindowsDoc(&context);
    EXPECT_EQ(Editor()->Help, YString("Editor."));
    EXPECT_TRUE(Plugin().EditMode);
    EXPECT_EQ(context.documentedWindows.GetCount(), 0);
    EXPECT_EQ(page.GetSize(), 0);
}

TEST_F(YEditorDocumentationTest, TheResetExtendsTheHelpOnceAndTheRequestDocumentsEveryWindowOnce)
{
    YDocumentationMode = true;
    Plugin().EditMode = true;
    Editor()->ResetToDefault();
    Editor()->ResetToDefault();
    EXPECT_EQ(Editor()->Help, YString("Editor.<p><p>") + YModuleHelp("F_ActivePresets"));
    EXPECT_FALSE(Plugin().EditMode) << "the reset shows the normal view";
    EXPECT_FALSE(Editor()->Flags.Get(DocContents));

    YDocumentationContext context(&page);
    YTemporaryFolder images;
    context.imagesFolder = YString::FromUTF8(images.Path().c_str());
    // The editor's own documentation request, as the framework's walk makes it.
    Editor()->GenerateDoc(&context);
    const std::vector<std::string> expected = {
        "Edit mode",          "Plugin LFO editor",
        "Plugin MIDI editor", "Plugin MultiParameter editor",
        "Preset selector",    YTestText(YVornaxisAudioEffectPlugin::SettingsWindow(Plugin()).Id)};
    std::vector<std::string> documented = Documented(context);
    std::sort(documented.begin(), documented.end());
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    // The modulator's window documents its own sub-windows beside them.
    EXPECT_TRUE(std::includes(documented.begin(), documented.end(), sorted.begin(), sorted.end()));
    EXPECT_TRUE(Plugin().EditMode) << "the edit mode stays on until the next reset";
    EXPECT_EQ(Editor()->Help, YString("Editor."));
    EXPECT_TRUE(Editor()->Flags.Get(DocProductTitle));
    EXPECT_EQ(Plugin().KeptMIDIEditor, nullptr) << "the documented windows are deleted";
    EXPECT_GT(page.GetSize(), 0);

    // The next reset extends the help again.
    Editor()->ResetToDefault();
    EXPECT_EQ(Editor()->Help, YString("Editor.<p><p>") + YModuleHelp("F_ActivePresets"));
}

TEST_F(YEditorDocumentationTest, ALockedMultiParameterStopsTheRunWithItsMessage)
{
    YDocumentationMode = true;
    Plugin().MultiParameterSettingsLocked = true;
    YDocumentationContext context(&page);
    YTemporaryFolder images;
    context.imagesFolder = YString::FromUTF8(images.Path().c_str());
    const YException e = YCatchException([&] { Plugin().GenerateSubWindowsDoc(&context); });
    EXPECT_EQ(e.message, YString("MultiParameter editor not available."));
}
