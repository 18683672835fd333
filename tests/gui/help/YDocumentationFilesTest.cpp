// Tests of the documentation's files: pictures, the page, its folder, the PDF run and screenshots.
#include "gui/help/YDocumentationFiles.h"

#include "core/files/YFile.h"
#include "graphics/YBitmap.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControl.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/help/YHelpTestSupport.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckGrid.h"
#include "support/YTestText.h"
#include "text/YControlVocabulary.h"
#include "text/streams/YFileStream.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// The size of a PNG file (its header), or (0, 0).
YVector2DT<int> PictureSize(const std::string& path)
{
    YBitmap picture;
    YFileStream stream(YString::FromUTF8(path.c_str()), YFileStream::ModeRead);
    picture.LoadPNG(stream);
    return picture.GetSize();
}

// Sets the origin in the window and the size by hand, so a picture can be cut without a layout or
// a shown window.
YControl* Place(YControl* parent, const char* id, YVector2DT<int> origin, YVector2DT<int> size)
{
    auto* control = new YControl(parent, YString(id));
    control->WindowOrigin = origin;
    control->Size = size;
    return control;
}
} // namespace

TEST(YDocumentationFilesTest, PicturesAreCutFromTheWindowImageAndNamedAfterTheirIdPath)
{
    YTemporaryFolder folder;
    // Large enough to hold every control placed below, so no expected size is reduced by the
    // image's edge.
    YBitmap image({1000, 600});
    image.Fill(YColor(10, 20, 30, 255));
    YMemoryStream stream;
    YDocumentationContext context(&stream);
    context.windowImage = &image;
    context.imagesFolder = YString::FromUTF8(folder.Path().c_str());

    YControl window(nullptr, YString("w"));
    YControl* wide = Place(&window, "wide", {10, 10}, {950, 20});
    YControl* twice = Place(&window, "twice", {0, 0}, {30, 20});
    YControl* labelled = Place(&window, "knob", {100, 100}, {40, 40});
    // The label covers x 60 to 90 and the control x 100 to 140, so the picture that holds both is
    // 80 wide. The label's rows lie within the control's, so the height stays 40.
    labelled->Label = Place(&window, "knobLabel", {60, 110}, {30, 10});
    YControl* empty = Place(&window, "group", {0, 200}, {400, 300});
    empty->ControlType = int32_t(YControlType::Empty);
    // The two children span x 50 to 130 and y 250 to 300, which gives a picture of 80 by 50
    // instead of the container's 400 by 300.
    Place(empty, "a", {50, 250}, {20, 20});
    Place(empty, "b", {100, 260}, {30, 40});
    YControl* slashed = Place(&window, "in/out", {0, 0}, {5, 5});
    YControl* longId = Place(&window, std::string(70, 'x').c_str(), {0, 0}, {5, 5});

    struct Case
    {
        const char* name;
        YControl* control;
        const char* attributes;
        const char* file;
        YVector2DT<int> size;
    };
    const std::string cut56 = "w_" + std::string(56, 'x') + ".png";
    // The rows depend on their order: "twice" appears two times, and only the second call finds
    // its file name taken and appends 0.
    const Case cases[] = {
        {"wider than 900 keeps its size",
         wide,
         " src=\"images/w_wide.png\" width=\"900\" ",
         "w_wide.png",
         {950, 20}},
        {"first picture", twice, " src=\"images/w_twice.png\" ", "w_twice.png", {30, 20}},
        {"second picture numbered 0", twice, " src=\"images/w_twice0.png\" ", "w_twice0.png", {30, 20}},
        {"label and control", labelled, " src=\"images/w_knob.png\" ", "w_knob.png", {80, 40}},
        {"empty container cut to its children",
         empty,
         " src=\"images/w_group.png\" ",
         "w_group.png",
         {80, 50}},
        {"slash removed", slashed, " src=\"images/w_inout.png\" ", "w_inout.png", {5, 5}},
        {"ids cut to 56", longId, nullptr, cut56.c_str(), {5, 5}},
    };
    for (const Case& c : cases)
    {
        const std::string attributes = YTestText(c.control->GenerateDocImage(&context, YString()));
        // A null entry means that only the file is checked, not the returned attributes.
        if (c.attributes != nullptr)
        {
            EXPECT_EQ(attributes, c.attributes) << c.name;
        }
        EXPECT_EQ(PictureSize(folder / c.file), c.size) << c.name;
    }

    // A control that covers nothing has no picture.
    EXPECT_EQ(YTestText(Place(&window, "nothing", {0, 0}, {0, 0})->GenerateDocImage(&context, YString())),
              "");
    // With an empty window image even a control that has a size gets no picture, and the returned
    // attributes are empty.
    YBitmap none;
    context.windowImage = &none;
    EXPECT_EQ(YTestText(wide->GenerateDocImage(&context, YString())), "");
}

TEST(YDocumentationFilesTest, NamesStayInsideTheDocumentationFolderAndFitAFileName)
{
    struct Case
    {
        const char* id;
        const char* name;
    };
    // The leading "Vornaxis " is dropped whatever its case, and each slash or backslash becomes an
    // underscore. A name that is empty, "." or ".." becomes "_", since as a path it would mean the
    // parent folder or the folder itself. The last row shows that this test comes after the prefix
    // is dropped.
    const Case cases[] = {
        {"Vornaxis Demo", "Demo"},
        {"vornaxis YQuandel", "YQuandel"},
        {"../etc", ".._etc"},
        {"a/b\\c", "a_b_c"},
        {"", "_"},
        {".", "_"},
        {"..", "_"},
        {"Vornaxis ..", "_"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YTestText(YDocumentationName(YString(c.id))), c.name) << c.id;
    // Cut on a character boundary: "é" is two bytes.
    EXPECT_EQ(YTestText(YCutToUTF8Bytes(YString::FromUTF8("aé"), 2)), "a");
    // Three bytes hold both characters, so nothing is cut, and the length counts characters, not
    // bytes.
    EXPECT_EQ(YCutToUTF8Bytes(YString::FromUTF8("aé"), 3).GetLength(), 2);
}

TEST(YDocumentationFilesTest, ThePageIsWrittenLineByLineWithItsPicturesAndUsedControls)
{
    YDocumentationData data;
    YHeadlessWindows gui(&data.module);
    auto window = gui.MakeWindow({100, 100}, {320, 200});
    // The ampersand shows where escaping applies: the page's text and image links contain "&amp;",
    // while folder and file names keep the plain character. The first word is dropped from the
    // folder and the title but stays in the picture names.
    window->Id = "Vornaxis A&B";
    auto* grid = new YCheckGrid(window.get(), YString("grid"), {4, 2}, false);
    grid->Position = {10, 10};
    grid->Size = {80, 40};
    grid->SetHelp(YString("<name>Steps</name> choose the steps."));
    window->ShowWindow();
    gui.Pump();

    // A picture of an earlier run is gone after the next.
    const std::string folder = data.GlobalDocumentation("A&B");
    // The leftovers must be in place before the page is generated, as that call is what clears the
    // pictures folder.
    std::filesystem::create_directories(folder + "/images");
    YTemporaryFolder::WriteFile(folder + "/images/stale.png", "old");
    // A link in the pictures folder goes, what it points to stays.
    YTemporaryFolder outside;
    YTemporaryFolder::WriteFile(outside / "keep.txt", "mine");
    std::filesystem::create_directory_symlink(outside.Path(), folder + "/images/link");

    const std::string index = YTestText(window->GenerateHtmlDocumentation());
    EXPECT_EQ(index, folder + "/index.htm");
    EXPECT_FALSE(std::filesystem::exists(folder + "/images/stale.png"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/images/link"));
    // Clearing has to remove the link itself. If it followed the link, it would delete files
    // outside the documentation folder.
    EXPECT_EQ(YTemporaryFolder::ReadFile(outside / "keep.txt"), "mine");
    const std::vector<std::string> lines = YLinesOf(YTemporaryFolder::ReadFile(index));
    const std::string used =
        "<p>Here we will discuss the general properties of all application controls. As a most important "
        "rule "
        "you should note, that you can always use any question mark button or F1 (or ctrl+F1 or ctrl+H) key "
        "with mouse cursor at a specified control to get detailed information about what it does and how to "
        "use it.</p>";
    // Compared as a whole, blank lines included, so one line more or less fails the test. The grid
    // gets two pictures, one for its own section and one with the prefix "CONTROLS_" for the list
    // of used controls.
    const std::vector<std::string> expected = {
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><html xmlns=\"http://www.w3.org/1999/xhtml\">",
        "<head>",
        "<title>A&amp;B documentation</title>",
        "",
        "</head>",
        "<body>",
        "",
        "",
        "",
        "<div class=\"container1\">",
        "<h1>Window</h1>",
        "<div align=\"center\"><img class=\"mainscreenshot\"  src=\"images/Vornaxis A&amp;B.png\" /></div>",
        "",
        "",
        "",
        "<div class=\"container2\">",
        "<h2>Steps</h2>",
        "<div align=\"center\"><img class=\"mainscreenshot\"  src=\"images/Vornaxis A&amp;B_grid.png\" "
        "/></div>",
        "",
        "<p>",
        "<span class=\"name\">Steps</span> choose the steps.",
        "</p></div></div>",
        "",
        "",
        "",
        "<div class=\"container1\"><h2>Used controls</h2>",
        "",
        used,
        "<h3>Check grid</h3>",
        "",
        "<div align=\"center\"><img src=\"images/CONTROLS_Vornaxis A&amp;B_grid.png\" /></div>",
        "",
        "<div class=\"controltypeinfo\">Check grid controls a grid of on/off values.</div>",
        "",
        "<ul><li><span class=\"control\">Left mouse button</span> click and drag turns the items on.</li>",
        "<li><span class=\"control\">Right mouse button</span> click and drag turns the items off. You can "
        "also "
        "use the <span class=\"control\">left mouse button while holding ctrl key</span>.</li>",
        "</ul>",
        "",
        "",
        "</div>",
        "</body>",
    };
    EXPECT_EQ(lines, expected);
    const std::string images = folder + "/images/Vornaxis A&B";
    EXPECT_EQ(PictureSize(images + "_grid.png"), (YVector2DT<int>{80, 40}));
    // The picture of the whole window is measured against its effective size, not the size
    // requested above.
    EXPECT_EQ(PictureSize(images + ".png"), window->GetEffectiveSize());
    EXPECT_TRUE(std::filesystem::exists(folder + "/images/CONTROLS_Vornaxis A&B_grid.png"));
}

TEST(YDocumentationFilesTest, ThePageTakesTheModuleTextsAndTheProductTitle)
{
    YDocumentationData data;
    const std::string texts = data.folder.Path() + "/global/Vornaxis/Data/Doc/";
    std::filesystem::create_directories(texts);
    // Each file contains its own name inside an HTML comment, so the test can find where in the
    // page its text was placed.
    for (const char* name : {"DTAGS", "DBEGIN", "DBEGINMAIN", "DEND", "EXTRA"})
        YTemporaryFolder::WriteFile(texts + name + ".txt", std::string("<!--") + name + "-->");
    // This list is shared by the whole program, so the entry would reach pages generated by later
    // tests if it stayed.
    YDocTextsAfterControls.Add(YString("EXTRA"));
    YHeadlessWindows gui(&data.module);
    auto window = gui.MakeWindow({0, 0}, {100, 100});
    window->Id = "Editor";
    // With this flag the heading is the product's title, "YQuandel", and not the window's id,
    // "Editor".
    window->Flags.Set(DocProductTitle);
    Place(window.get(), "knob", {10, 10}, {20, 20})->SetHelp(YString("Turns."));
    window->ShowWindow();
    gui.Pump();
    const std::vector<std::string> lines =
        YLinesOf(YTemporaryFolder::ReadFile(YTestText(window->GenerateHtmlDocumentation())));
    // Done before the first ASSERT, because a failing ASSERT returns at once and would skip the
    // clean-up.
    YDocTextsAfterControls.Clear();
    // Guards the accesses below, which read the line at index 4 and the last five lines.
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[4], "<!--DTAGS-->");
    // Outside documentation mode: no heading and no "DBEGIN"; the product's texts close the page.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<!--DBEGIN-->"), 0);
    EXPECT_EQ(
        std::vector<std::string>(lines.end() - 5, lines.end()),
        (std::vector<std::string>{"</div>", "<!--EXTRA-->", "<!--DBEGINMAIN-->", "<!--DEND-->", "</body>"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<h1>YQuandel</h1>"), lines.end());
}

TEST(YDocumentationFilesTest, AnUnwritableGlobalFolderSendsTheDocumentationToTheUserFolder)
{
    YDocumentationData data;
    std::filesystem::create_directories(data.folder.Path() + "/global");
    // A file stands where the product's folder would have to be, so creating the folder fails
    // whatever permissions the tests run with.
    YTemporaryFolder::WriteFile(data.folder.Path() + "/global/Vornaxis", "a file, not a folder");
    YHeadlessWindows gui(&data.module);
    auto window = gui.MakeWindow({0, 0}, {100, 100});
    window->Id = "Solo";
    window->ShowWindow();
    gui.Pump();
    EXPECT_EQ(YTestText(window->GenerateHtmlDocumentation()), data.UserDocumentation("Solo") + "/index.htm");
}

TEST(YDocumentationFilesTest, ThePdfRunHandsTheConverterThePageAndOnlyItsFolder)
{
    YDocumentationData data;
    YRecordingPrograms programs({"wkhtmltopdf", "xdg-open"});
    YHeadlessWindows gui(&data.module);
    auto window = gui.MakeWindow({0, 0}, {100, 100});
    window->Id = "Pdf";
    window->ShowWindow();
    gui.Pump();
    window->GenerateDocumentationPdf();
    const std::string folder = data.GlobalDocumentation("Pdf");
    // The log holds one argument per line and is compared as a whole, so allowing a second folder
    // would fail the test. The PDF goes next to the page and takes its name from the window's id.
    EXPECT_EQ(programs.Log("wkhtmltopdf"), "--quiet\n--allow\n" + folder + "\n" + folder + "/index.htm\n" +
                                               folder + "/Pdf_documentation.pdf\n");
    // The stand-in wrote no PDF: nothing is opened.
    EXPECT_EQ(programs.Log("xdg-open", false), "");
}

TEST(YDocumentationFilesTest, AConverterThatCannotStartIsReportedInAnErrorBox)
{
    YDocumentationData data;
    YTemporaryFolder empty;
    // The search path leads to an empty folder for the length of this test, so the converter
    // cannot be found.
    YScopedEnvironment path("PATH", empty.Path());
    YHeadlessWindows gui(&data.module);
    YModalScript script(gui);
    auto window = gui.MakeWindow({0, 0}, {100, 100});
    window->Id = "NoPdf";
    window->ShowWindow();
    gui.Pump();
    std::string title;
    // Armed before the call below, because a modal box keeps that call from returning until
    // something closes it. The callback reads the caption first and then ends the box.
    script.Arm(
        [&](YControl& shown)
        {
            title = YTestText(shown.Caption);
            script.Return(shown);
        });
    window->GenerateDocumentationPdf();
    // Tells a box that never appeared from one with the wrong title.
    EXPECT_TRUE(script.ran);
    EXPECT_EQ(title, "Error");
}

TEST(YDocumentationFilesTest, ScreenshotsAreNumberedUpTo99ThenTheLastIsReplaced)
{
    YDocumentationData data;
    // Folder and file names below use only "YQuandel", without the leading word.
    data.module.Name = "Vornaxis YQuandel";
    YHeadlessWindows gui(&data.module);
    auto window = gui.MakeWindow({0, 0}, {64, 48});
    window->ShowWindow();
    gui.Pump();
    const std::string folder = data.folder.Path() + "/user/Vornaxis/SCREENSHOTS/YQuandel";
    window->SaveScreenshot();
    EXPECT_EQ(PictureSize(folder + "/YQuandel00.png"), (YVector2DT<int>{64, 48}));
    // Takes the numbers 01 to 99 with one-character files, padded to two digits. Together with the
    // real 00 no number is left free.
    for (int n = 1; n < 100; ++n)
        YTemporaryFolder::WriteFile(folder + "/YQuandel" + (n < 10 ? "0" : "") + std::to_string(n) + ".png",
                                    "x");
    window->SaveScreenshot();
    // Number 99 is now a real picture of the window's size, while 98 still holds its one
    // character, so only the last file was replaced.
    EXPECT_EQ(PictureSize(folder + "/YQuandel99.png"), (YVector2DT<int>{64, 48}));
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder + "/YQuandel98.png"), "x");
}

TEST(YDocumentationFilesTest, CtrlAndShiftWithoutAltSaveAScreenshot)
{
    struct Case
    {
        const char* name;
        uint32_t modifiers;
        bool saved;
    };
    // Ctrl and Shift are both needed, and Alt blocks the screenshot even when both are held.
    const Case cases[] = {
        {"Ctrl and Shift", YModifierCtrl | YModifierShift, true},
        {"with Alt too", YModifierCtrl | YModifierAlt | YModifierShift, false},
        {"Shift alone", YModifierShift, false},
        {"nothing held", 0, false},
    };
    for (const Case& c : cases)
    {
        // A new folder for each case, so a picture saved by an earlier case cannot be taken for
        // this one's.
        YDocumentationData data;
        YHeadlessWindows gui(&data.module);
        auto window = gui.MakeWindow({0, 0}, {64, 48});
        window->ShowWindow();
        gui.Pump();
        // The held modifiers are part of the pointer state, which has to be set before the call
        // that reads them.
        gui.display->SetPointer(10, 10, 0, c.modifiers);
        window->DocumentOnModifiers();
        EXPECT_EQ(std::filesystem::exists(data.folder.Path() +
                                          "/user/Vornaxis/SCREENSHOTS/YQuandel/YQuandel00.png"),
                  c.saved)
            << c.name;
    }
}

TEST(YDocumentationFilesTest, ACaptionButtonWithoutAShownButtonIsPaintedFromItsContent)
{
    YHeadlessWindows gui;
    YShotStyle style(gui);
    YTemporaryFolder folder;
    auto window = gui.MakeWindow({0, 0}, {100, 100});
    auto* pin = new YCaptionButton(YString("Pin"), YContent::FromText(YString("Pin it")), false);
    window->AddCaptionButton(pin);
    YBitmap image({100, 100});
    YMemoryStream stream;
    YDocumentationContext context(&stream);
    context.windowImage = &image;
    context.imagesFolder = YString::FromUTF8(folder.Path().c_str());
    // The window is never shown here, so the button's picture has to come from its text content.
    // The size depends on how that text is drawn, so the test only asks for more than zero.
    EXPECT_EQ(YTestText(window->GenerateCaptionButtonDocImage(pin, &context, YString())),
              " src=\"images/w_Pin.png\" ");
    const YVector2DT<int> size = PictureSize(folder / "w_Pin.png");
    EXPECT_GT(size.x, 0);
    EXPECT_GT(size.y, 0);
    // An empty content has no picture.
    auto* blank = new YCaptionButton(YString("Blank"), YContent(), false);
    window->AddCaptionButton(blank);
    EXPECT_EQ(YTestText(window->GenerateCaptionButtonDocImage(blank, &context, YString())), "");
}

TEST(YDocumentationFilesTest, WaitingPumpsPostedEventsAtLeastOnce)
{
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {100, 100});
    YProbeControl probe(nullptr, YString("probe"));
    YClickLog log;
    log.Watch(probe);
    // Posting only queues the event; the log stays empty until something pumps it.
    probe.PostOnClose();
    // A wait of zero must still make one pass. A loop that checked the time before its first pump
    // would leave the event in the queue.
    window->WaitPumpingEvents(0);
    EXPECT_EQ(log.log, std::vector<std::string>{"close"});
}

TEST(YDocumentationFilesTest, ResettingToTheMinimalSizeKeepsTheLayoutFlag)
{
    YControl window(nullptr, YString("w"));
    window.Flags.Set(AutoSize);
    window.Flags.Set(LayoutDone);
    // A size other than zero, so that the reset has something to change.
    window.Size = {500, 400};
    window.ResetToMinimalSize();
    EXPECT_EQ(window.Size, (YVector2DT<int>{0, 0}));
    // The reset clears the size but must leave this flag as it was set above.
    EXPECT_TRUE(window.Flags.Get(LayoutDone));
    EXPECT_FALSE(window.Flags.Get(SizesDetected));
}
