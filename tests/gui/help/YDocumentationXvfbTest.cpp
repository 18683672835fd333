// Tests of the documentation on a real X server (Xvfb): a demo window documented to HTML, pictures and a
// PDF by the outside converter, and a screenshot.
#include "core/events/YEventProcessor.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/controls/YControl.h"
#include "gui/help/YHelpTestSupport.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YCheckGrid.h"
#include "gui/windows/YWindowSystemX11.h"
#include "gui/windows/YWindows.h"
#include "platform/x11/YXlibDisplay.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

// Runs the whole chain once: window on the X server, pictures taken from it, HTML page, PDF,
// opener, and finally a screenshot. The steps at the end undo the global state set up at the
// start.
TEST(YDocumentationXvfbTest, ADemoWindowBecomesAPageWithPicturesAPdfAndAScreenshot)
{
    // Comes first because it redirects the data folders through environment variables; everything
    // created later must find them set.
    YDocumentationData data;
    // The shipped documentation texts style the page.
    if (const char* testData = std::getenv("YQ_TEST_DATA"))
    {
        const std::filesystem::path texts = data.folder.Path() + "/global/Vornaxis/Data/DocEffects";
        std::filesystem::create_directories(texts);
        // The source lies two levels above the test data folder. Without the recursive option only
        // the files directly in it are copied, not its subfolders.
        std::filesystem::copy(std::filesystem::path(testData).parent_path().parent_path() / "installer" /
                                  "package" / "DocEffects",
                              texts);
        data.module.DocumentationFolder = "DocEffects";
    }
    // The page and the PDF are opened by the desktop's opener: a stand-in records them instead.
    YRecordingPrograms opener({"xdg-open"});
    auto xlib = std::make_unique<YXlibDisplay>();
    // Asserted before any global state is touched, so a missing X server ends the test with the
    // GPU mode and the font library as they were.
    ASSERT_EQ(xlib->Open(), YDisplaySeam::Ok)
        << xlib->GetErrorText() << " (run the x11 tests under xvfb-run)";
    YGPUMode = 0;
    YStartFontLibrary();
    // The display moves into the window system and the local pointer is null from here on; later
    // code reaches it through GetDisplay().
    auto* system = new YWindowSystemX11(std::move(xlib));
    auto windows = std::make_unique<YWindows>();
    YWindowsInstance = windows.get();
    auto* style = new YTexturedStyle();
    style->SetStylesFolder(Y_STYLES_FOLDER);
    YXmlItem settings("StyleConfiguration");
    settings.SetAttribute("Style", "Default");
    style->LoadSettings(settings);
    style->Initialize(nullptr);
    // The style and the window system are handed over as raw pointers and are not deleted in this
    // test.
    windows->Initialize(&data.module, nullptr, style, system);

    {
        // Lives in an inner block so that the window is destroyed before the window manager and
        // the fonts are shut down below.
        auto window = std::make_unique<YWindow>(nullptr, YString("Vornaxis Demo"), YString("Demo"), 1);
        // The three flags are cleared before size and position are set, so that the demo keeps the
        // same geometry on each run.
        window->Flags.Clear(MoveToScreenCenter);
        window->Flags.Clear(AutoDetectMinimalSize);
        window->Flags.Clear(AutoSize);
        window->Size = {360, 240};
        window->SetWindowPosition({40, 40});
        auto* run = new YButton(window.get(), YString("run"), YContent::FromText(YString("Run")));
        run->Position = {20, 20};
        run->Size = {90, 28};
        run->SetHelp(YString("<name>Run button</name> starts the <value>sweep</value>."));
        auto* loop = new YCheckBox(window.get(), YString("loop"), YContent::FromText(YString("Loop")));
        loop->Position = {20, 60};
        loop->Size = {120, 24};
        loop->SetHelp(YString("<name>Loop</name> repeats the sweep."));
        auto* grid = new YCheckGrid(window.get(), YString("steps"), {8, 2}, false);
        grid->Position = {20, 100};
        grid->Size = {200, 60};
        grid->SetHelp(YString("<name>Steps</name> choose where the filter opens."));
        window->ShowWindow();
        // An X server shows a window some time after the request, so events are handled until it
        // is visible. The limit of 50 rounds keeps a window that never appears from hanging the
        // test.
        for (int i = 0; i < 50 && !system->IsVisible(window.get()); ++i)
        {
            system->ProcessEvents();
            YEventProcessor::GetGlobal().ProcessEvents();
            system->GetDisplay().Wait(10);
        }
        ASSERT_TRUE(system->IsVisible(window.get()));

        window->GenerateDocumentationPdf();
        const std::string folder = data.GlobalDocumentation("Demo");
        const std::string page = YTemporaryFolder::ReadFile(folder + "/index.htm");
        // The picture name joins window id and control id with an underscore, and the space in the
        // window id is kept. The heading is the name from the help text, "Run button", not the id
        // "run".
        EXPECT_TRUE(Contains(page, "<h6><img src=\"images/Vornaxis Demo_run.png\" />\nRun button</h6>"))
            << page;
        // The check grid is also described as a kind of control, which accounts for the extra
        // picture with the CONTROLS_ prefix below.
        EXPECT_TRUE(Contains(page, "<h3>Check grid</h3>")) << page;
        // A missing picture makes file_size throw, which fails the test as well; the size limit
        // catches files that were created but left nearly empty.
        for (const char* picture : {"Vornaxis Demo.png", "Vornaxis Demo_run.png", "Vornaxis Demo_loop.png",
                                    "Vornaxis Demo_steps.png", "CONTROLS_Vornaxis Demo_steps.png"})
            EXPECT_GT(std::filesystem::file_size(folder + "/images/" + picture), 100u) << picture;
        const std::string pdf = folder + "/Demo_documentation.pdf";
        // Asserted because the following lines read the file.
        ASSERT_TRUE(std::filesystem::exists(pdf)) << "wkhtmltopdf wrote no PDF";
        const std::string bytes = YTemporaryFolder::ReadFile(pdf);
        EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
        // The pictures were let in: the PDF holds images.
        EXPECT_TRUE(Contains(bytes, "/Subtype /Image") || Contains(bytes, "/Subtype/Image"));
        // Log waits, since the opener runs detached. The comparison also shows that it got exactly
        // one argument, the PDF as a file address.
        EXPECT_EQ(opener.Log("xdg-open"), "file://" + pdf + "\n");

        window->SaveScreenshot();
        EXPECT_GT(std::filesystem::file_size(data.folder.Path() +
                                             "/user/Vornaxis/SCREENSHOTS/YQuandel/YQuandel00.png"),
                  100u);
        // Kept for a look beside the other pictures of the tests: build/screenshots/documentation-demo.
        const std::filesystem::path kept =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "screenshots" /
            "documentation-demo";
        // The copy below does not overwrite, so files left by an earlier run would make it fail.
        std::filesystem::remove_all(kept);
        std::filesystem::create_directories(kept);
        std::filesystem::copy(folder, kept, std::filesystem::copy_options::recursive);
    }
    // Handles what is still queued after the window's destruction while the window manager exists.
    YEventProcessor::GetGlobal().ProcessEvents();
    // The window manager goes before the font library, so that nothing that draws text outlives
    // the fonts.
    windows.reset();
    YStopFontLibrary();
    // The mode is global to the process, and the 0 set above must not carry over into later tests.
    YGPUMode = 1;
}
