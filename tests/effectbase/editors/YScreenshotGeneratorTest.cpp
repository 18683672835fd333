// Tests of the screenshot and documentation tool: a run over the build's styles on the headless display
// on a clock of the test's own, the marker file between runs, and the documentation-only run.
#include "effectbase/editors/YScreenshotGenerator.h"

#include "core/module/YStartup.h"
#include "effectbase/editors/YPluginToolbar.h"
#include "graphics/YScreenshot.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/YScreenshotStyle.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/help/YHelpTestSupport.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/windows/YHeadlessWindows.h"
#include "platform/posix/YPosixProcess.h"
#include "support/YFakeClockRunLoop.h"
#include "support/YTestText.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"
#include "text/locale/YDateTime.h"
#include "text/streams/YFileStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using Generator = YVornaxisAudioEffectPlugin::YGenerateScreenshotsDocumentationTimer;

// Runs the screenshot and documentation tool of a test plug-in's editor from start to finish on a
// fake clock. The fixture sets up the module, the fonts and a textured style, Open() builds the
// plug-in with the global switches already set, and After() moves the clock so that the tool takes
// its next step. The tests then read the tool's index, the marker and style files, the pictures
// and the switches. Those switches are globals that outlive a test, so the destructor resets them.
// Plugin() needs a successful Open(), and Tool() also needs a tool that has been started, because
// both dereference pointers.
class YScreenshotGeneratorTest : public YFakeClockRunLoopTest
{
protected:
    // gui takes the address of data's module, which works because data is declared before gui and
    // is therefore constructed first.
    YScreenshotGeneratorTest()
        : gui(&data.module)
    {
        YSetModuleInstance(&data.module);
        YStartFontLibrary();
        // The editors' style as a plug-in has it: a textured style whose owner keeps the settings files.
        auto style = std::make_unique<YTexturedStyle>();
        style->SetStylesFolder(Y_STYLES_FOLDER);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", "Default");
        style->LoadSettings(settings);
        styles.SetModule(&data.module);
        // Ownership of the style moves into styles here, so its folder and settings have to be
        // loaded beforehand.
        styles.CreateStyle(std::move(style), nullptr);
    }
    ~YScreenshotGeneratorTest() override
    {
        // Members are destroyed only after this body has run. Without the explicit reset the
        // plug-in and its editor would outlive the font library and the module instance that are
        // taken down below.
        facade.reset();
        YDocumentationMode = YGenerateScreenshots = YGenerateDocumentation = false;
        // The documentation test lowers this global to 0, so it is put back for whichever test
        // runs next.
        YDocumentationContext::SettleMilliseconds = 2500;
        YStopFontLibrary();
        YSetModuleInstance(nullptr);
    }

    // A plug-in with its editor open, in documentation mode with the switches as given (the editor's
    // toolbar starts the tool when one is on).
    void Open(bool screenshots, bool documentation)
    {
        // The switches must be set before CreateEditor(), because the toolbar looks at them while
        // the editor is being built; changing them later has no effect until the toolbar is built
        // again.
        YDocumentationMode = true;
        YGenerateScreenshots = screenshots;
        YGenerateDocumentation = documentation;
        facade = YMakeTestPlugin();
        ASSERT_NE(facade, nullptr);
        YConfigure(*facade);
        ASSERT_TRUE(facade->CreateEditor());
        ASSERT_NE(facade->OpenEditorView(), 0u);
    }
    YTestEffectPlugin& Plugin() { return YPluginOf(*facade); }
    Generator& Tool() { return *Plugin().ScreenshotTimer; }
    std::string MarkerPath() { return data.folder.Path() + "/user/Vornaxis/YQuandel/!MUTEX.txt"; }
    std::string StylePath() { return data.folder.Path() + "/user/Vornaxis/YQuandel/StyleSettings.cfg"; }
    // Moves the clock on by `step` ms and pumps.
    void After(int64_t step) { PumpAt(m_now + step); }

    YDocumentationData data;
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    YWindowsStyles styles;
    std::unique_ptr<YEffectPluginFacade> facade;
};

YBitmap LoadPNG(const std::string& path)
{
    YFileStream file(YString::FromUTF8(path.c_str()), YFileStream::ModeRead);
    YBitmap picture;
    picture.LoadPNG(file);
    return picture;
}

// Compares the pixels as one run of width times height entries, so 3 x 2 pictures take 6
// comparisons. The size check comes first because the loop indexes both pictures with the size of
// a.
bool SamePicture(const YBitmap& a, const YBitmap& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    const YVector2DT<int> size = a.GetSize();
    for (int i = 0; i < size.x * size.y; ++i)
        if (!(a.GetPixels()[i] == b.GetPixels()[i]))
            return false;
    return true;
}
} // namespace

// Walks through the whole timetable. With four configurations, index 0 comes at 60 s, index 3 at
// 72 s and the end at 76 s; with two, the end comes at 68 s.
TEST_F(YScreenshotGeneratorTest, ARunCapturesEveryStyleConfigurationIntoNumberedPictures)
{
    Open(true, false);
    ASSERT_NE(Plugin().ScreenshotTimer, nullptr) << "the editor's toolbar starts the tool";
    const auto& configurations = Tool().GetConfigurations();
    // The build has two styles; "Minimalistic" is shown with buttons.
    ASSERT_EQ(configurations.size(), Plugin().EasyScreenAvailable ? 4u : 2u);
    EXPECT_EQ(configurations.front().GetAttribute("Style", YString()), YString("Default"));
    EXPECT_EQ(configurations.back().GetAttribute("Style", YString()), YString("Minimalistic"));
    EXPECT_EQ(configurations.back().GetAttribute("EditorMode", YString()), YString("Buttons"));
    // Taken before the first step, so that the check after the run compares with the mode the user
    // had.
    const bool savedEditMode = Plugin().EditMode;

    // One millisecond short of the first step; the next call supplies it, which pins the delay to
    // exactly 60000 ms.
    After(59999);
    EXPECT_EQ(Tool().GetIndex(), -1) << "the first step waits 60 s";
    After(1);
    EXPECT_EQ(Tool().GetIndex(), 0);
    EXPECT_TRUE(Tool().IsMarkerHeld());
    EXPECT_TRUE(std::filesystem::exists(MarkerPath()));
    YXmlItem written;
    written.LoadFromFile(YString::FromUTF8(StylePath().c_str()), YXmlItem::DefaultReadLimits());
    EXPECT_EQ(written.GetName(), YString("RandomStyle"));
    EXPECT_EQ(written.GetAttribute("Style", YString()), YString("Default"));
    EXPECT_EQ(YGetStyleName(), YString("Default"));

    // Starts at 1 because the first step has already shown configuration 0. Every further step
    // comes 4000 ms after the one before.
    for (size_t i = 1; i < configurations.size(); ++i)
    {
        After(4000);
        EXPECT_EQ(Tool().GetIndex(), int32_t(i));
        EXPECT_EQ(YGetStyleName(), configurations[i].GetAttribute("Style", YString()));
    }
    // At this point the last configuration is on show but the run is still open; one more 4 s step
    // ends it.
    EXPECT_FALSE(Tool().IsFinished());
    After(4000);
    ASSERT_TRUE(Tool().IsFinished());
    EXPECT_FALSE(YGenerateScreenshots) << "the run turns its switch off";
    EXPECT_FALSE(std::filesystem::exists(MarkerPath()));
    EXPECT_EQ(Plugin().EditMode, savedEditMode);

    const std::vector<YString>& files = Tool().GetWrittenFiles();
    ASSERT_EQ(files.size(), configurations.size());
    const std::string folder = data.folder.Path() + "/user/Vornaxis/SCREENSHOTS/";
    std::vector<YBitmap> pictures;
    for (size_t i = 0; i < files.size(); ++i)
    {
        EXPECT_EQ(YTestText(files[i]), folder + "YQuandel0" + std::to_string(i) + ".png");
        pictures.push_back(LoadPNG(YTestText(files[i])));
        EXPECT_GT(pictures.back().GetSize().x, 100);
        EXPECT_GT(pictures.back().GetSize().y, 100);
        YSaveScreenshot(pictures.back(), "screenshot-generator-" + std::to_string(i));
    }
    // Only the first and the last picture are compared, which the checks above tie to the styles
    // "Default" and "Minimalistic".
    EXPECT_FALSE(SamePicture(pictures.front(), pictures.back())) << "each style shows differently";
    EXPECT_FALSE(Tool().IsInstalled()) << "the finished run stays stopped";
}

// Two things have to be cut down to reach a single configuration: the styles folder, and
// EasyScreenAvailable, which otherwise doubles the count. The tool is therefore started by hand
// after both are set, not by the toolbar inside Open().
TEST_F(YScreenshotGeneratorTest, OneConfigurationGivesOnlyTheFirstPicture)
{
    // A styles folder with the one style "Default".
    const std::string single = data.folder.Path() + "/styles";
    std::filesystem::create_directories(single);
    for (const char* file : {"Default.ystyle", "StyleSettings_Defaultpresets.xml", "settings.xml"})
        std::filesystem::copy_file(std::string(Y_STYLES_FOLDER) + "/" + file, single + "/" + file);
    // The cast to a reference throws std::bad_cast if the default style is not the textured one
    // from the fixture, so a changed setup fails here at once.
    dynamic_cast<YTexturedStyle&>(*YGetDefaultStyle()).SetStylesFolder(YString::FromUTF8(single.c_str()));
    Open(false, false);
    Plugin().EasyScreenAvailable = false;
    YGenerateScreenshots = true;
    Plugin().StartScreenshotsDocumentation();
    ASSERT_EQ(Tool().GetConfigurations().size(), 1u);
    After(60000);
    EXPECT_EQ(Tool().GetIndex(), 0);
    After(4000);
    ASSERT_TRUE(Tool().IsFinished());
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(data.folder.Path() + "/user/Vornaxis/SCREENSHOTS"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"YQuandel00.png"});
}

// The first step at 60 s meets a foreign marker and leaves the index at -1. At 64.999 s it is
// still waiting, the marker is removed, and the retry at 65 s takes the turn.
TEST_F(YScreenshotGeneratorTest, AMarkerOfALivingRunHoldsTheRunUntilItGoesAndAClosedPluginReleasesIt)
{
    Open(true, false);
    // Another instance of a living process (this one) runs now.
    std::filesystem::create_directories(std::filesystem::path(MarkerPath()).parent_path());
    // The content is a process id, a space and the time in seconds. Both must look alive and
    // recent, or the tool would take the marker over instead of waiting.
    YTemporaryFolder::WriteFile(MarkerPath(), std::to_string(YPosixCurrentProcessId()) + " " +
                                                  std::to_string(YDateTime::GetCurrentUTC().GetSeconds()) +
                                                  "\n");
    Plugin().StartScreenshotsDocumentation();
    After(60000);
    EXPECT_EQ(Tool().GetIndex(), -1);
    EXPECT_FALSE(Tool().IsMarkerHeld());
    After(4999);
    EXPECT_EQ(Tool().GetIndex(), -1);
    std::filesystem::remove(MarkerPath());
    After(1);
    EXPECT_EQ(Tool().GetIndex(), 0) << "retried 5 s later";
    EXPECT_TRUE(Tool().IsMarkerHeld());

    // The rebuilt editor's toolbar starts the tool again: nothing changes.
    YPluginToolbar::Of(Plugin()).Build(Plugin().editorControl);
    // The switch is still on, so the toolbar asks for a start again; an unchanged index shows that
    // the run in progress is not restarted.
    EXPECT_EQ(Tool().GetIndex(), 0);
    EXPECT_TRUE(Tool().IsInstalled());

    // The plug-in goes in the middle of its run: the marker goes with it.
    facade.reset();
    EXPECT_FALSE(std::filesystem::exists(MarkerPath()));
}

// The editor is destroyed between two steps, so the tool finds out only at the next one, 4 s
// later. Even then the run has to clean up: switch off, marker gone, edit mode restored.
TEST_F(YScreenshotGeneratorTest, AnEditorClosedInTheMiddleOfTheRunEndsItWithAnErrorBox)
{
    Open(true, false);
    YModalScript script(gui);
    Plugin().StartScreenshotsDocumentation();
    const bool savedEditMode = Plugin().EditMode;
    After(60000);
    ASSERT_EQ(Tool().GetIndex(), 0);
    facade->DestroyEditor();
    std::string title;
    // Armed before the clock moves, because the box opens modally inside that pump and has to be
    // answered there. The caption is copied since the box is closed by the time it is checked.
    script.Arm(
        [&](YControl& shown)
        {
            title = YTestText(shown.Caption);
            script.Return(shown);
        });
    After(4000);
    EXPECT_TRUE(script.ran);
    EXPECT_EQ(title, "Error");
    EXPECT_TRUE(Tool().IsFinished());
    EXPECT_FALSE(YGenerateScreenshots);
    EXPECT_TRUE(Tool().GetWrittenFiles().empty()) << "pictures not yet written are not written";
    EXPECT_FALSE(std::filesystem::exists(MarkerPath()));
    EXPECT_EQ(Plugin().EditMode, savedEditMode);
}

TEST_F(YScreenshotGeneratorTest, OutsideDocumentationModeTheToolbarStartsNothing)
{
    Open(false, false);
    EXPECT_EQ(Plugin().ScreenshotTimer, nullptr) << "neither switch is on";
    YDocumentationMode = false;
    YGenerateScreenshots = YGenerateDocumentation = true;
    YPluginToolbar::Of(Plugin()).Build(Plugin().editorControl);
    EXPECT_EQ(Plugin().ScreenshotTimer, nullptr);
    YDocumentationMode = true;
    YGenerateScreenshots = false;
    // YGenerateDocumentation is still on from above and documentation mode is back, yet there is
    // no timer: assigning the switches starts nothing until the toolbar is built.
    EXPECT_EQ(Plugin().ScreenshotTimer, nullptr);
    YGenerateDocumentation = true;
    YPluginToolbar::Of(Plugin()).Build(Plugin().editorControl);
    ASSERT_NE(Plugin().ScreenshotTimer, nullptr);
    EXPECT_TRUE(Tool().IsStarted());
    // Configurations belong to screenshot runs, so a run for documentation alone has none.
    EXPECT_TRUE(Tool().GetConfigurations().empty());
}

// Unlike a screenshot run, this one finishes within its first step at 60 s.
TEST_F(YScreenshotGeneratorTest, ADocumentationRunResetsTheStyleAndWritesTheEditorsPages)
{
    // Stands in for the two external programs and records their arguments, which the test reads
    // back below.
    YRecordingPrograms programs({"wkhtmltopdf", "xdg-open"});
    YDocumentationContext::SettleMilliseconds = 0;
    // A plain style keeps the many pictures of the documentation walk cheap.
    styles.CreateStyle(std::make_unique<YScreenshotStyle>(), nullptr);
    Open(false, true);
    std::filesystem::create_directories(std::filesystem::path(StylePath()).parent_path());
    // Puts a non-default style on disk, so that its absence afterwards proves the reset.
    YTemporaryFolder::WriteFile(StylePath(), "<?xml version=\"1.0\"?><RandomStyle Style=\"Minimalistic\"/>");
    Plugin().StartScreenshotsDocumentation();
    After(60000);
    ASSERT_TRUE(Tool().IsFinished());
    EXPECT_FALSE(YGenerateDocumentation);
    EXPECT_FALSE(std::filesystem::exists(StylePath())) << "the style settings are reset";
    EXPECT_FALSE(std::filesystem::exists(MarkerPath()));
    EXPECT_TRUE(Plugin().EditMode);
    // The page goes to the converter: "--quiet", "--allow", the folder, the page, the PDF.
    const std::vector<std::string> arguments = YLinesOf(programs.Log("wkhtmltopdf"));
    // Has to stop the test on a mismatch, because the page path is read from index 3 next.
    ASSERT_EQ(arguments.size(), 5u);
    const std::string page = YTemporaryFolder::ReadFile(arguments[3]);
    // The preset selector, the settings, modulator, multiparameter and MIDI windows each have their part of
    // the page (the modulator's window adds its own sub-windows).
    size_t parts = 0;
    // Searching on from at + 1 finds each opening tag once, until find returns npos.
    for (size_t at = page.find("<div class=\"subwindow\">"); at != std::string::npos;
         at = page.find("<div class=\"subwindow\">", at + 1))
        ++parts;
    // A lower bound, since the sub-windows add parts beyond the five windows.
    EXPECT_GE(parts, 5u);
    for (const char* title : {"Preset management window", "Plugin settings window", "MIDI settings window"})
        EXPECT_NE(page.find(title), std::string::npos) << title;
}
