// Tests of YWindowsStyles: the settings files, the first start and fitting a window to the screen.
#include "gui/styles/YWindowsStyles.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/controls/YControl.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/styles/YStyleTestPackage.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/YStatic.h"
#include "support/YHostileDocument.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
// A style owner with a screen of 1920 x 900 and a wizard that answers as told.
class Owner : public YWindowsStyles
{
public:
    // The rectangle holds its last pixel inclusively, so 1919 and 899 stand for a width of 1920
    // and a height of 900.
    YRectT<int> GetScreenArea() override { return {0, 0, 1919, 899}; }
    // Shows nothing: it counts the call and returns the preset answer, so a test can prove from
    // wizardRuns that the wizard was not opened.
    bool ShowStyleWizard(YControl*) override
    {
        ++wizardRuns;
        return confirm;
    }
    int wizardRuns = 0;
    bool confirm = false;
};

// A style owner whose wizard cannot be built.
class FailingOwner : public YWindowsStyles
{
public:
    // The error leaves through the exception, so no value is returned. The last test of this
    // fixture compares the message word for word.
    bool ShowStyleWizard(YControl*) override { YThrow("The style presets could not be read."); }
};

// A base style over the test package that records the scale and style of every settings item it gets.
class RecordingStyle : public YTestBaseStyle
{
public:
    // The package is loaded during construction, so the style already has its contents when
    // CreateStyle takes it over.
    RecordingStyle()
    {
        YStylePackageWriter writer = YMakeTestPackageWriter();
        YLoadTestPackage(*this, writer);
    }
    // Notes the item before the base class applies it. An absent attribute reads as an empty
    // string, so ":1.8" is a change of scale alone, ":" an item with neither attribute, and
    // "Minimalistic:" a change of style without a scale.
    void LoadSettings(YXmlItem& settings) override
    {
        steps.push_back(settings.GetAttribute("Style", "") + ":" + settings.GetAttribute("ResizeY", ""));
        YTestBaseStyle::LoadSettings(settings);
    }
    std::vector<YString> steps;
};
} // namespace

// Gives each test its own user and global data folders below one temporary folder, so settings
// files and style packages never come from the machine's real folders. Tests build their owners
// themselves, after setting the globals they depend on.
class YWindowsStylesTest : public ::testing::Test
{
protected:
    // Editor mode and wizard permission are globals that starting the styles can change, so their
    // values are saved here and put back in the destructor. The module path is only text: no
    // library file is created there.
    YWindowsStylesTest()
        : m_user("YQ_USER_DATA_HOME", m_folder.Path() + "/user")
        , m_global("YQ_GLOBAL_DATA_HOME", m_folder.Path() + "/global")
    {
        YStartFontLibrary();
        m_module.Name = "YQuandel";
        m_module.Path = YString::FromUTF8((m_folder.Path() + "/YQuandel.so").c_str());
        m_savedMode = YEditorMode;
        m_savedWizard = YStyleWizardAllowed;
    }
    // Without the restored globals a mode set by one test would leak into the next. This body runs
    // before the members are destroyed, so the font library stops while the folder and the
    // environment still stand.
    ~YWindowsStylesTest() override
    {
        YEditorMode = m_savedMode;
        YStyleWizardAllowed = m_savedWizard;
        YStopFontLibrary();
    }

    // Only joins the names; a test has to create the folder itself before it writes there.
    std::string Path(const char* relative) const { return m_folder.Path() + "/" + relative; }
    // A "Default" package in the global styles folder.
    void InstallDefaultPackage()
    {
        // The folder is asked from YFile instead of being put together from m_folder, so the
        // package lands where the code under test will look for it.
        const YCHARBuffer global = YFile::GetSystemFolder(0).ToUTF8(false);
        const std::string folder =
            std::string(global.GetData(), size_t(global.GetSize())) + "/YTexturedStyles";
        // An output stream does not create missing folders, so this has to come before the write.
        std::filesystem::create_directories(folder);
        const std::vector<uint8_t> bytes = YMakeTexturedPackageWriter().ToBytes();
        // The stream is a temporary that closes at the end of the statement, so the package is
        // complete on disk when the method returns.
        std::ofstream(folder + "/Default.ystyle", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Has to stay declared before m_user and m_global: members are built in this order and both
    // take their path from it. Destruction runs the other way, so the folder goes last.
    YTemporaryFolder m_folder;
    YScopedEnvironment m_user;
    YScopedEnvironment m_global;
    YModule m_module;
    int32_t m_savedMode = 2;
    bool m_savedWizard = false;
};

// The second argument of ReadEditorMode is the mode for an item without the attribute. An
// attribute that is there but empty or unknown gives 0 instead, so "absent" and "not understood"
// stay distinct.
TEST_F(YWindowsStylesTest, EditorModesAreReadByNameIgnoringCase)
{
    struct Case
    {
        const char* text;
        int32_t mode;
    };
    for (const Case& c :
         {Case{"knobs", 1}, Case{"", 0}, Case{nullptr, 2}, Case{"BUTTONS", 2}, Case{"Dials", 0}})
    {
        YXmlItem item;
        // A null text leaves the attribute out altogether, which is a different case from the
        // empty text.
        if (c.text != nullptr)
            item.SetAttribute("EditorMode", c.text);
        EXPECT_EQ(YWindowsStyles::ReadEditorMode(item, 2), c.mode) << (c.text ? c.text : "absent");
    }
}

// Runs the first start twice, cancelled and confirmed. Both answers write the product's file,
// while the shared file appears only after a confirmation.
TEST_F(YWindowsStylesTest,
       AFirstStartWaitsForItsWizardThenWritesTheProductsFileAndTheSharedOneOnlyWhenConfirmed)
{
    InstallDefaultPackage();
    for (const bool confirm : {false, true})
    {
        // Removes the files of the round before; otherwise the second round would find settings
        // and would not be a first start.
        std::filesystem::remove_all(Path("user"));
        // Set again in each round and before InitializeStyles, which reads it and may clear it.
        YStyleWizardAllowed = true;
        Owner owner;
        owner.InitializeStyles(&m_module, nullptr, nullptr);
        // Starting shows nothing and waits for an editor: no call that starts the styles is held.
        EXPECT_EQ(owner.wizardRuns, 0);
        EXPECT_TRUE(owner.IsFirstStartPending());
        // The value -1 means that no settings file was used; the shared file gives 0 in the next
        // test.
        EXPECT_EQ(owner.GetStyleSettingsSource(), -1);
        EXPECT_EQ(YGetStyleName(), "Default");
        EXPECT_FALSE(YFile::FileExists(owner.GetStyleSettingsPath(true))) << confirm;
        // Without a window to show it over nothing is shown, and it still waits.
        EXPECT_FALSE(owner.ShowFirstStartWizard(nullptr));
        EXPECT_TRUE(owner.IsFirstStartPending());
        // Hands in the answer directly, without a wizard, and ends the waiting state either way.
        owner.FinishFirstStart(confirm);
        EXPECT_FALSE(owner.IsFirstStartPending());
        EXPECT_TRUE(YFile::FileExists(owner.GetStyleSettingsPath(true))) << confirm;
        EXPECT_EQ(YFile::FileExists(owner.GetStyleSettingsPath(false)), confirm);
    }
    // The owner of the last round is gone by now, and the global style name went with it.
    EXPECT_EQ(YGetStyleName(), "");
}

// Layers two sources: the shared file supplies ResizeX 1.25, while ResizeY is in both and the
// fallback's 2 wins over the file's 1.25.
TEST_F(YWindowsStylesTest, TheSharedFileStandsInForAMissingProductFileUnderTheFallback)
{
    InstallDefaultPackage();
    // Serves only to name the path of the settings file; it starts no styles.
    Owner writer;
    writer.SetModule(&m_module);
    std::filesystem::create_directories(Path("user"));
    YXmlItem shared("StyleConfiguration");
    shared.SetAttribute("EditorMode", "Knobs");
    shared.SetAttribute("ResizeX", "1.25");
    shared.SetAttribute("ResizeY", "1.25");
    shared.SaveToFile(writer.GetStyleSettingsPath(false), false);
    YXmlItem fallback("Fallback");
    fallback.SetAttribute("ResizeY", "2");

    YStyleWizardAllowed = true;
    Owner owner;
    owner.InitializeStyles(&m_module, &fallback, nullptr);
    EXPECT_EQ(owner.GetStyleSettingsSource(), 0);
    EXPECT_EQ(owner.wizardRuns, 0);
    // Settings were found, so this is no first start and the permission for the wizard is
    // withdrawn.
    EXPECT_FALSE(YStyleWizardAllowed);
    EXPECT_EQ(YEditorMode, 1);
    auto* style = dynamic_cast<YTexturedStyle*>(owner.GetStyle());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetResizeX(), 1.25);
    EXPECT_EQ(style->GetResizeY(), 2.0);

    // The way back: mode 1 becomes "Knobs" again, and the style name comes from the running style,
    // since neither source item named one.
    YXmlItem filled;
    owner.FillStyleSettings(filled);
    EXPECT_EQ(filled.GetName(), "StyleConfiguration");
    EXPECT_EQ(filled.GetAttribute("EditorMode", ""), "Knobs");
    EXPECT_EQ(filled.GetAttribute("Style", ""), "Default");
}

// A settings file far too large must cost little time and memory, must not stop the default style
// from loading, and must not be lost. It is moved to the same name with ".damaged" appended.
TEST_F(YWindowsStylesTest, AHugeSettingsFileIsRefusedAtOnceKeptAsideAndReplacedByTheNextSettings)
{
    InstallDefaultPackage();
    for (const int64_t bytes : {int64_t(60) << 20, int64_t(1900000)})
    {
        SCOPED_TRACE(bytes);
        Owner writer;
        writer.SetModule(&m_module);
        std::filesystem::create_directories(Path("user/YQuandel"));
        const YCHARBuffer native = writer.GetStyleSettingsPath(true).ToUTF8(false);
        const std::string path(native.GetData(), size_t(native.GetSize()));
        // The helper's return value is kept as the size to compare with, because whole elements
        // need not add up to exactly the requested number of bytes.
        const int64_t size = YWriteManyElements(path, "StyleConfiguration", bytes);

        YStyleWizardAllowed = false;
        Owner owner;
        // Created directly before the call it measures, so writing the large file does not count.
        const YCostProbe cost;
        owner.InitializeStyles(&m_module, nullptr, nullptr);
        EXPECT_LT(cost.Seconds(), 1.0);
        EXPECT_LT(cost.PeakGrowth(), int64_t(100) << 20);
        auto* style = dynamic_cast<YTexturedStyle*>(owner.GetStyle());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->GetStyleName(), "Default");
        EXPECT_EQ(int64_t(std::filesystem::file_size(path + ".damaged")), size);

        // Writes a small new file under the original name; the copy put aside must keep its full
        // size.
        owner.WriteStyleSettings(1);
        EXPECT_LT(std::filesystem::file_size(path), 1000u);
        EXPECT_EQ(int64_t(std::filesystem::file_size(path + ".damaged")), size);
        // Clears both names, so the second size starts without leftovers of the first.
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".damaged");
    }
}

// The expected steps follow from the scaled height plus the 50 passed below, against 900. A height
// of 500 needs 1050 at scale 2, 950 at 1.8 and 750 at 1.4, where it stops. A height of 1000 still
// needs 1050 unscaled, so the simpler style is tried last and the call fails.
TEST_F(YWindowsStylesTest, AWindowTooHighForTheScreenShrinksStepByStep)
{
    struct Case
    {
        int32_t clientHeight;
        int32_t editorMode;
        bool fits;
        std::vector<YString> steps;
        bool handled;
    };
    const Case cases[] = {
        {400, 2, true, {}, false},
        {440, 2, true, {":1.8"}, false},
        {500, 1, true, {":1.8", ":1.4"}, true},
        {700, 2, true, {":1.8", ":1.4", ":"}, false},
        {1000, 2, false, {":1.8", ":1.4", ":", "Minimalistic:"}, false},
    };
    for (const Case& c : cases)
    {
        // The check for a written file at the end of the loop is only meaningful if no earlier
        // case left one.
        std::filesystem::remove_all(Path("user"));
        YEditorMode = c.editorMode;
        Owner owner;
        owner.SetModule(&m_module);
        auto recording = std::make_unique<RecordingStyle>();
        // The plain pointer is taken before the move, because the owner holds the style afterwards
        // and the unique pointer is empty.
        RecordingStyle* style = recording.get();
        owner.CreateStyle(std::move(recording), nullptr);
        YXmlItem scale("StyleConfiguration");
        scale.SetAttribute("ResizeX", "2");
        scale.SetAttribute("ResizeY", "2");
        owner.ApplyStyleSettings(scale);
        // Drops whatever the setup recorded, so the list holds only what the fitting tried.
        style->steps.clear();

        YControl window(nullptr, YString("w"));
        window.MakeWindow();
        // A width of 100 is far below 1920 even at double scale, so the height alone decides.
        window.MinimalClientSize = {100, c.clientHeight};
        bool handled = false;
        const bool fits =
            owner.EnsureWindowFitsTheScreen(&window, true, 0, 50, [&](YControl*) { handled = true; });
        EXPECT_EQ(fits, c.fits) << c.clientHeight;
        EXPECT_EQ(style->steps, c.steps) << c.clientHeight;
        EXPECT_EQ(handled, c.handled) << c.clientHeight;
        // Only a change that made the window fit is written.
        EXPECT_EQ(YFile::FileExists(owner.GetStyleSettingsPath(true)), c.fits && !c.steps.empty())
            << c.clientHeight;
    }
}

// None of these folders exists during the loop, so the answer comes from the form of the path: a
// plain library uses its own folder, one inside a bundle uses Contents/Resources/YTexturedStyles.
TEST_F(YWindowsStylesTest, WithoutStylesInTheDataFoldersTheModulesOwnFolderOrBundleServes)
{
    struct Case
    {
        const char* module;
        const char* folder;
    };
    for (const Case& c :
         {Case{"lib/YQuandel.so", "lib"}, Case{"YQuandel.vst3/Contents/x86_64-linux/YQuandel.so",
                                               "YQuandel.vst3/Contents/Resources/YTexturedStyles"}})
    {
        YModule module;
        module.Path = YString::FromUTF8(Path(c.module).c_str());
        Owner owner;
        owner.SetModule(&module);
        YTexturedStyle style;
        // The qualified call runs the YStyle version only, which is enough to tie the style to its
        // owner without any override further down.
        style.YStyle::Initialize(&owner);
        EXPECT_EQ(style.GetStylesFolder(), YString::FromUTF8(Path(c.folder).c_str())) << c.module;
    }
    // Once a YTexturedStyles folder lies beside the library, it is preferred to the library's own
    // folder.
    std::filesystem::create_directories(Path("lib/YTexturedStyles"));
    YModule module;
    module.Path = YString::FromUTF8(Path("lib/YQuandel.so").c_str());
    Owner owner;
    owner.SetModule(&module);
    YTexturedStyle style;
    style.YStyle::Initialize(&owner);
    EXPECT_EQ(style.GetStylesFolder(), YString::FromUTF8(Path("lib/YTexturedStyles").c_str()));
}

// Writing merges into the existing file. "Custom" is unknown and survives, while "ColorScheme" is
// a known setting that the current state does not supply, so its old value is removed.
TEST_F(YWindowsStylesTest, WritingTheSettingsKeepsAttributesItDoesNotKnow)
{
    Owner owner;
    owner.SetModule(&m_module);
    owner.CreateStyle(std::make_unique<RecordingStyle>(), nullptr);
    std::filesystem::create_directories(Path("user"));
    YXmlItem before("StyleConfiguration");
    before.SetAttribute("Custom", "kept");
    before.SetAttribute("ColorScheme", "3");
    before.SaveToFile(owner.GetStyleSettingsPath(true), false);
    YEditorMode = 1;
    owner.WriteStyleSettings(1);

    YXmlItem after;
    after.LoadFromFile(owner.GetStyleSettingsPath(true));
    EXPECT_EQ(after.GetName(), "StyleConfiguration");
    EXPECT_EQ(after.GetAttribute("Custom", ""), "kept");
    EXPECT_FALSE(after.HasAttribute("ColorScheme"));
    EXPECT_EQ(after.GetAttribute("EditorMode", ""), "Knobs");
    EXPECT_EQ(after.GetAttribute("ResizeX", ""), "1");
}

// An exception from the wizard must not leave RunStyleWizard. It is shown in a message box, the
// result is false as after a cancel, and no settings are written.
TEST_F(YWindowsStylesTest, AWizardThatFailsShowsItsErrorInTheErrorBoxAndCountsAsCancelled)
{
    YHeadlessWindows gui;
    YModalScript script(gui);
    FailingOwner owner;
    owner.SetModule(&m_module);
    std::string caption;
    std::string message;
    // Has to be armed before the call below, because that call does not come back until the modal
    // box has ended.
    script.Arm(
        [&](YControl& window)
        {
            // The texts are copied out here, while the box exists; they are compared after it has
            // closed.
            caption = YTestText(window.Caption);
            if (auto* box = dynamic_cast<YMessageDialogWindow*>(&window))
                message = YTestText(static_cast<YStatic*>(box->GetInfoLabel())->GetContentRef().GetText());
            // Ends the box. The count of modal timeouts below proves that it closed this way and
            // not by running out of time.
            script.Return(window);
        });
    EXPECT_FALSE(owner.RunStyleWizard(nullptr, 1));
    EXPECT_TRUE(script.ran);
    EXPECT_EQ(caption, "Error");
    EXPECT_EQ(message, "The style presets could not be read.");
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
    EXPECT_FALSE(YFile::FileExists(owner.GetStyleSettingsPath(true)));
}
