// YHostEditor: the test host's editor command: opens a plug-in's editor in an X window of its own.
#include "tools/host/YHostEditor.h"

#include "graphics/YBitmap.h"
#include "tools/host/YHostSession.h"
#include "tools/host/YHostToolbar.h"
#include "tools/host/YHostVst2.h"
#include "tools/host/YHostVst3.h"
#include "tools/host/YHostVst3Objects.h"
#include "tools/host/YHostWindowManager.h"
#include "tools/host/YHostX11.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace YHost
{
namespace
{
// What an idle call may take at most while a first-start window is open, in milliseconds; the
// sanitizers' instrumented code runs several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int32_t kIdleCallLimit = 500;
#else
constexpr int32_t kIdleCallLimit = 100;
#endif
int PrintXError(Display*, XErrorEvent* error)
{
    std::fprintf(stderr, "X error %d (request %d) ignored\n", int(error->error_code),
                 int(error->request_code));
    return 0;
}

bool IsRed(uint32_t pixel)
{
    return ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) < 60 && (pixel & 0xFF) < 60;
}

// What the driver of the colour dialog saw and did.
struct ColorDialogRun
{
    bool found = false;
    bool swatchClicked = false;
    bool screenshot = false;
    bool okClicked = false;
};

// Runs on a thread of its own with a display connection of its own while the host's thread is held in the
// editor's modal colour dialog: waits for the dialog, clicks its first red swatch, takes a screenshot and
// clicks OK (the left one of the two buttons along the bottom edge). Without a swatch it presses Escape,
// so that the host's call returns in any case.
void DriveColorDialog(const std::string& path, ColorDialogRun& run)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    int32_t width = 0;
    int32_t height = 0;
    const Window dialog = WaitForTopLevel(display, "Select a color", width, height);
    run.found = dialog != 0;
    if (dialog != 0)
    {
        // The swatches are painted once the dialog had its first idle rounds.
        int32_t swatchX = -1;
        int32_t swatchY = -1;
        for (int round = 0; round < 80 && swatchX < 0; ++round)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            const std::vector<uint32_t> pixels = Pixels(display, dialog, width, height);
            for (size_t i = 0; i < pixels.size() && swatchX < 0; ++i)
                if (IsRed(pixels[i]))
                {
                    swatchX = int32_t(i % size_t(width));
                    swatchY = int32_t(i / size_t(width));
                }
        }
        if (swatchX >= 0)
        {
            Click(display, dialog, swatchX + 5, swatchY + 5);
            run.swatchClicked = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            run.screenshot = !Screenshot(display, dialog, path, width, height).empty();
            Click(display, dialog, width / 4, height - 8);
            run.okClicked = true;
        }
        else
            TypeKey(display, XK_Escape);
    }
    XCloseDisplay(display);
}

// What the driver of the file dialog saw and did.
struct FileDialogRun
{
    bool found = false;
    bool screenshot = false;
    bool doubleClicked = false;
    // The share of pure white pixels in the screenshot: the demo's dark style has white only in small
    // icons, while images drawn with textures of an ended OpenGL context leave wide white areas.
    double white = 1.0;
};

// Runs on a thread of its own with a display connection of its own while the host's thread is held in the
// demo's modal file dialog: waits for the dialog and the first file row's place (the geometry file with
// ".file-dialog" appended), takes a screenshot and double-clicks the row. Without a row it presses
// Escape, so that the host's call returns in any case.
void DriveFileDialog(const std::string& path, const std::string& geometry, FileDialogRun& run)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    int32_t width = 0;
    int32_t height = 0;
    const Window dialog = WaitForTopLevel(display, "Choose a file", width, height);
    run.found = dialog != 0;
    ControlRect row;
    for (int round = 0; dialog != 0 && round < 80 && row.width <= 0; ++round)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        const std::map<std::string, ControlRect> rows = ReadGeometry(geometry);
        if (rows.count("filerow") != 0)
            row = rows.at("filerow");
    }
    if (row.width > 0)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        const std::vector<uint32_t> shot = Screenshot(display, dialog, path, width, height);
        run.screenshot = !shot.empty();
        if (run.screenshot)
            run.white = double(std::count_if(shot.begin(), shot.end(),
                                             [](uint32_t pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF; })) /
                        double(shot.size());
        Click(display, dialog, row.x + std::min(row.width / 2, 30), row.CentreY());
        Click(display, dialog, row.x + std::min(row.width / 2, 30), row.CentreY());
        run.doubleClicked = true;
    }
    else if (dialog != 0)
        TypeKey(display, XK_Escape);
    XCloseDisplay(display);
}

// Whether a window manager of the run's own manages the display, and the host's windows its checks look
// at: the one that holds the editor and the main window beside it (0 while there is none).
bool g_windowManager = false;
std::atomic<unsigned long> g_editorWindow{0};
std::atomic<unsigned long> g_mainWindow{0};

constexpr const char* kDialogType = "_NET_WM_WINDOW_TYPE_DIALOG";

// Idles until a viewable top-level window titled `title` shows (at most 320 rounds, about ten seconds),
// then some rounds more, so that it is painted; 0 when none came. The slowest idle call while the window is
// shown into `slowest`.
Window AwaitWindow(Display* display, EditorWindow& window, const EditorCalls& calls, const char* title,
                   int32_t& width, int32_t& height, int32_t& slowest)
{
    for (int round = 0; round < 320; ++round)
    {
        window.Run(calls.idle, 1);
        const Window shown = FindTopLevel(display, title, width, height);
        if (shown != 0)
        {
            for (int paint = 0; paint < 16; ++paint)
                slowest = std::max(slowest, window.Run(calls.idle, 1));
            return shown;
        }
    }
    return 0;
}

// The product's plug-in configuration in the format's user data folder, as text.
std::string PluginConfiguration()
{
    const char* userData = getenv("YQ_USER_DATA_HOME");
    std::ifstream configuration(std::string(userData != nullptr ? userData : "") +
                                "/Vornaxis/YPluginConfiguration.xml");
    return std::string((std::istreambuf_iterator<char>(configuration)), std::istreambuf_iterator<char>());
}

// The product's first editor tick in a fresh installation asks whether anonymous platform reporting is
// allowed: a "Question" dialog of the host's editor window that holds no host call. The host idles until it
// shows (each idle call returning at once), pictures it ("<format>-consent.png") and checks it is a dialog
// of the editor's window (with a window manager also that it frames it with a title bar and "xdotool
// windowmove" moves it, pictured over its editor as "<format>-consent-screen.png"); then closes the
// editor while it is open, as a person closes a plug-in window: the question goes with its editor, no
// window of the plug-in stays or comes back without it, and nothing is stored. The next editor asks
// again; "No" (the right one of the two buttons along the bottom edge) answers it and is kept.
void ExerciseConsentQuestion(Display* display, EditorWindow& window, const std::string& format,
                             const EditorCalls& calls, void* parent, const std::string& folder,
                             YCheckLog& log)
{
    const std::vector<Window> host = {window.window, Window(g_mainWindow.load())};
    int32_t width = 0;
    int32_t height = 0;
    int32_t slowest = 0;
    Window question = AwaitWindow(display, window, calls, "Question", width, height, slowest);
    log.Check(format + " the first editor asks for the platform-report consent", question != 0);
    if (question == 0)
        return;
    log.Check(format + " consent question screenshot",
              !Screenshot(display, question, folder + "/" + format + "-consent.png", width, height).empty());
    ManagedWindow facts = InspectWindow(display, question);
    log.Check(format + " the question is a dialog", facts.type == kDialogType, "its type is " + facts.type);
    log.Check(format + " the question is a dialog of the editor's window",
              facts.transientFor == window.window);
    if (g_windowManager)
    {
        log.Check(format + " the window manager frames the question", facts.managed && facts.frame[2] > 0);
        log.Check(format + " the window manager moves the question", MoveWithTool(display, question, 40, 30));
        // The editor repaints what the move uncovered.
        for (int round = 0; round < 16; ++round)
            slowest = std::max(slowest, window.Run(calls.idle, 1));
        log.Check(format + " the question pictured over its editor",
                  ScreenshotScreen(display, folder + "/" + format + "-consent-screen.png"));
    }

    // The host closes its editor window while the question is open; the plug-in stays.
    log.Check(format + " editor closes with the question open", calls.close() && window.Children() == 0);
    for (int round = 0; round < 60; ++round)
        slowest = std::max(slowest, window.Run(calls.idle, 1));
    std::string left;
    for (const Window shown : TopLevels(display))
        if (std::find(host.begin(), host.end(), shown) == host.end())
        {
            char* name = nullptr;
            XFetchName(display, shown, &name);
            left += std::string(left.empty() ? "" : ", ") + "\"" + (name != nullptr ? name : "") + "\"";
            if (name != nullptr)
                XFree(name);
        }
    log.Check(format + " no window of the plug-in outlives its editor", left.empty(), left + " left");
    log.Check(format + " closing the editor answers nothing",
              PluginConfiguration().find("PlatformReportEnabled") == std::string::npos);

    // The next editor asks again, over itself.
    log.Check(format + " editor reopens after the question", calls.open(parent) && window.Children() == 1);
    question = AwaitWindow(display, window, calls, "Question", width, height, slowest);
    log.Check(format + " the next editor asks again", question != 0);
    if (question == 0)
        return;
    facts = InspectWindow(display, question);
    log.Check(format + " the question asked again is a dialog of the editor's window",
              facts.type == kDialogType && facts.transientFor == window.window);
    Click(display, question, width * 3 / 4, height - 12);
    for (int round = 0; round < 80 && TopLevelShown(display, "Question"); ++round)
        slowest = std::max(slowest, window.Run(calls.idle, 1));
    window.Run(calls.idle, 4);
    log.Check(format + " the question is answered", !TopLevelShown(display, "Question"));
    log.Check(format + " idle calls return while the question is open", slowest < kIdleCallLimit,
              "an idle call took " + std::to_string(slowest) + " ms");
    // "No" is kept in the plug-in configuration of the format's user data folder.
    log.Check(format + " the answer No is kept",
              PluginConfiguration().find("PlatformReportEnabled=\"0\"") != std::string::npos,
              "no PlatformReportEnabled=\"0\" in the plug-in configuration");
}

// What the driver of a style window saw and did.
struct StyleWindowRun
{
    bool found = false;
    int32_t screenshots = 0;
    bool closed = false;
    // The first start's wizard as a dialog (CheckFirstStartDialog): its window type, its owner, and with a
    // window manager its frame, a move, the stacking beside the host's windows and a framed picture.
    std::string type;
    bool ownedByEditor = false;
    bool framed = false;
    bool moved = false;
    bool belowTheHostsMainWindow = false;
    bool aboveItsEditor = false;
    bool framedShot = false;
    std::atomic<bool> done{false};
};

// The driver of a first start's style wizard while one runs: the editor is exercised once it is done.
StyleWindowRun* g_firstStartWizard = nullptr;

// The first start's wizard seen from outside: a dialog of the host's editor window. With a window manager
// also framed with a title bar, moved by "xdotool windowmove", below the host's main window when that one is
// activated (as a click on it does) and above its editor when the editor's window is, then activated
// itself, as a person clicks it to go on; pictured with its frame ("<prefix>-dialog.png") and over the
// host's windows ("<prefix>-screen.png").
void CheckFirstStartDialog(Display* display, Window wizard, const std::string& prefix, StyleWindowRun& run)
{
    // The window manager takes a new window on before the program paints it.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const ManagedWindow facts = InspectWindow(display, wizard);
    run.type = facts.type;
    run.ownedByEditor = facts.transientFor != 0 && facts.transientFor == Window(g_editorWindow.load());
    if (!g_windowManager)
        return;
    run.framed = facts.managed && facts.frame[2] > 0;
    run.moved = MoveWithTool(display, wizard, 40, 30);
    const Window main = Window(g_mainWindow.load());
    const Window editor = Window(g_editorWindow.load());
    run.belowTheHostsMainWindow = Activate(display, main) && StandsAbove(display, main, wizard);
    run.aboveItsEditor = Activate(display, editor) && StandsAbove(display, wizard, editor);
    Activate(display, wizard);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    run.framedShot = ScreenshotFramed(display, wizard, prefix + "-dialog.png") &&
                     ScreenshotScreen(display, prefix + "-screen.png");
}

// Runs on a thread of its own with a display connection of its own while a style window is open (the
// style wizard, the style configuration window or the GPU page, modal inside a host's call when the
// editor opened them; the first start's wizard over the editor while the host idles): waits for the
// window titled `title`, takes `pages` screenshots ("<prefix>-<n>.png"), clicking the wizard's "Next"
// between them where `nextGeometry` says, then presses Escape over the window (and, should it stay,
// asks it to close), so that it ends in any case.
void DriveStyleWindow(const char* title, const std::string& prefix, int32_t pages,
                      const std::string& nextGeometry, StyleWindowRun& run)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        run.done = true;
        return;
    }
    int32_t width = 0;
    int32_t height = 0;
    const Window window = WaitForTopLevel(display, title, width, height);
    run.found = window != 0;
    if (window != 0 && &run == g_firstStartWizard)
        CheckFirstStartDialog(display, window, prefix, run);
    for (int32_t page = 1; window != 0 && page <= pages; ++page)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        FindTopLevel(display, title, width, height);
        const std::string path = pages == 1 ? prefix + ".png" : prefix + "-" + std::to_string(page) + ".png";
        if (!Screenshot(display, window, path, width, height).empty())
            ++run.screenshots;
        if (page == pages)
            break;
        ControlRect next;
        for (int round = 0; round < 80 && next.width <= 0; ++round)
        {
            const std::map<std::string, ControlRect> marks = ReadGeometry(nextGeometry);
            if (marks.count("next") != 0)
                next = marks.at("next");
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        if (next.width <= 0)
            break;
        Click(display, window, next.CentreX(), next.CentreY());
    }
    if (window != 0)
    {
        // The keyboard goes where the pointer is.
        MovePointer(display, window, width / 2, height / 2);
        TypeKey(display, XK_Escape);
        for (int round = 0; round < 80 && TopLevelShown(display, title); ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (TopLevelShown(display, title))
            AskToClose(display, window);
        for (int round = 0; round < 80 && TopLevelShown(display, title); ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        run.closed = !TopLevelShown(display, title);
    }
    XCloseDisplay(display);
    run.done = true;
}

// The demo editor's "Styles" row: the style wizard's five pages, the style configuration window and the
// GPU page pictured in the editor's style ("<format>-style-wizard-<style>-<n>.png",
// "<format>-style-configuration-<style>.png", "<format>-gpu-<style>.png"), each closed with Escape.
void ExerciseStyleWindows(EditorWindow& window, const std::string& format, const EditorCalls& calls,
                          const std::string& prefix, const std::string& geometry, const std::string& style,
                          YCheckLog& log)
{
    // Where the buttons are now: a style change moves them.
    const std::map<std::string, ControlRect> controls = ReadGeometry(geometry);
    const struct
    {
        const char* id;
        const char* title;
        const char* name;
        int32_t pages;
    } windows[] = {{"styleconfig", "Style configuration", "style-configuration", 1},
                   {"gpu", "GPU settings", "gpu", 1},
                   // Last: a wizard too large for the screen shrinks the style it shares.
                   {"wizard", "User interface configuration wizard", "style-wizard", 5}};
    for (const auto& w : windows)
    {
        if (!log.Check(format + " " + w.name + " button in " + style, controls.count(w.id) != 0))
            continue;
        const ControlRect button = controls.at(w.id);
        const std::string nextGeometry = geometry + ".wizard";
        std::error_code ignored;
        std::filesystem::remove(nextGeometry, ignored);
        StyleWindowRun run;
        const std::string shot = prefix + "-" + w.name + "-" + style;
        std::thread driver([&] { DriveStyleWindow(w.title, shot, w.pages, nextGeometry, run); });
        window.Click(button.CentreX(), button.CentreY());
        window.Run(calls.idle, 8);
        driver.join();
        window.Run(calls.idle, 4);
        log.Check(format + " " + w.name + " opens in " + style, run.found);
        log.Check(format + " " + w.name + " pictured in " + style, run.screenshots == w.pages);
        log.Check(format + " " + w.name + " closes", run.closed);
    }
}

// Drives the demo editor's widgets as a person does, aiming by the editor's geometry file: drags the knob
// up, clicks the edit and types into it, clicks the last tab, and opens the colour select button's
// dialog (modal inside the host's call), where a second thread picks red and OK, and the file button's
// dialog, where a second thread double-clicks the file row. Screenshots "<format>-knob.png",
// "<format>-edit.png", "<format>-tabs.png", "<format>-color-editor.png", "<format>-color.png",
// "<format>-file-dialog.png" and "<format>-file.png". Through VST 2 also the style windows in the
// "Default" style, then switched to "Minimalistic" ("<format>-minimalistic.png") and the style windows
// again (ExerciseStyleWindows).
void ExerciseWidgets(EditorWindow& window, const std::string& format, int32_t width, int32_t height,
                     const EditorCalls& calls, const std::string& folder, const std::string& geometry,
                     YCheckLog& log)
{
    const std::map<std::string, ControlRect> controls = ReadGeometry(geometry);
    const char* const ids[] = {"knob", "switcher", "edit",        "tabs", "color",
                               "file", "wizard",   "styleconfig", "gpu",  "styleswitch"};
    bool all = true;
    for (const char* id : ids)
        all = all && controls.count(id) != 0 && controls.at(id).width > 0 && controls.at(id).height > 0;
    if (!log.Check(format + " demo widgets laid out", all, "no geometry in " + geometry))
        return;
    const std::string prefix = folder + "/" + format;

    // The knob: pressed on its dial (the square at its left), dragged up in steps, released.
    const ControlRect knob = controls.at("knob");
    const std::vector<uint32_t> before = window.Pixels(width, height);
    const int32_t dialX = knob.x + knob.height / 2;
    window.Pointer(dialX, knob.CentreY(), 1);
    window.Run(calls.idle, 2);
    for (int32_t step = 1; step <= 4; ++step)
    {
        window.Pointer(dialX, knob.CentreY() - 8 * step, 0);
        window.Run(calls.idle, 2);
    }
    window.Pointer(dialX, knob.CentreY() - 32, 2);
    window.Run(calls.idle, 6);
    const std::vector<uint32_t> turned = window.Screenshot(prefix + "-knob.png", width, height);
    log.Check(format + " a drag turns the knob",
              !turned.empty() && Region(turned, width, knob) != Region(before, width, knob));

    // The edit: a click gives it the keyboard, then the typed keys land in it.
    const ControlRect edit = controls.at("edit");
    window.Click(edit.CentreX(), edit.CentreY());
    window.Run(calls.idle, 4);
    const std::vector<uint32_t> focused = window.Pixels(width, height);
    for (KeySym key : {XK_y, XK_q})
        window.Type(key);
    window.Run(calls.idle, 8);
    const std::vector<uint32_t> typed = window.Screenshot(prefix + "-edit.png", width, height);
    log.Check(format + " typed keys reach the edit",
              !typed.empty() && Region(typed, width, edit) != Region(focused, width, edit));

    // The tab set: a click on its last tab selects it.
    const ControlRect tabs = controls.at("tabs");
    window.Click(tabs.x + tabs.width * 5 / 6, tabs.CentreY());
    window.Run(calls.idle, 6);
    const std::vector<uint32_t> tabbed = window.Screenshot(prefix + "-tabs.png", width, height);
    log.Check(format + " a click selects the last tab",
              !tabbed.empty() && Region(tabbed, width, tabs) != Region(typed, width, tabs));

    // The colour select button: its dialog runs modally inside one of the idle calls below.
    const ControlRect color = controls.at("color");
    ColorDialogRun run;
    std::thread driver([&] { DriveColorDialog(prefix + "-color-editor.png", run); });
    window.Click(color.CentreX(), color.CentreY());
    window.Run(calls.idle, 8);
    driver.join();
    window.Run(calls.idle, 4);
    log.Check(format + " the colour button opens its dialog", run.found);
    log.Check(format + " a swatch and OK are clicked", run.swatchClicked && run.okClicked);
    log.Check(format + " colour dialog screenshot", run.screenshot);
    const std::vector<uint32_t> coloured = window.Screenshot(prefix + "-color.png", width, height);
    const std::vector<uint32_t> swatch =
        Region(coloured, width, {color.CentreX() - 2, color.CentreY() - 2, 4, 4});
    log.Check(format + " the colour button shows the chosen colour",
              !swatch.empty() && std::all_of(swatch.begin(), swatch.end(), IsRed));

    // The file button: its dialog runs modally inside one of the idle calls below; the chosen file's
    // name replaces the button's text.
    const ControlRect file = controls.at("file");
    const std::string rowGeometry = geometry + ".file-dialog";
    std::error_code ignored;
    std::filesystem::remove(rowGeometry, ignored);
    FileDialogRun fileRun;
    std::thread fileDriver([&] { DriveFileDialog(prefix + "-file-dialog.png", rowGeometry, fileRun); });
    window.Click(file.CentreX(), file.CentreY());
    window.Run(calls.idle, 8);
    fileDriver.join();
    window.Run(calls.idle, 4);
    log.Check(format + " the file button opens its dialog", fileRun.found);
    log.Check(format + " a file row is double-clicked", fileRun.doubleClicked);
    log.Check(format + " file dialog screenshot", fileRun.screenshot);
    // VST 3 met a first start, whose wizard may have chosen the light style for the product.
    if (format == "vst2")
        log.Check(format + " the file dialog is painted in the editor's style", fileRun.white < 0.02);
    const std::vector<uint32_t> chosen = window.Screenshot(prefix + "-file.png", width, height);
    log.Check(format + " the file button shows the chosen file",
              !chosen.empty() && Region(chosen, width, file) != Region(coloured, width, file));

    // The style windows in both styles (once: they look the same in either format).
    if (format != "vst2")
        return;
    ExerciseStyleWindows(window, format, calls, prefix, geometry, "Default", log);
    const ControlRect styleSwitch = controls.at("styleswitch");
    window.Click(styleSwitch.CentreX(), styleSwitch.CentreY());
    window.Run(calls.idle, 8);
    const std::vector<uint32_t> minimal = window.Screenshot(prefix + "-minimalistic.png", width, height);
    log.Check(format + " the style switch repaints the editor", !minimal.empty() && minimal != chosen);
    ExerciseStyleWindows(window, format, calls, prefix, geometry, "Minimalistic", log);
}

// Opens the editor (the product's on its easy screen, which it leaves for the full editor: LeaveEasyScreen),
// clicks and types into it, closes and reopens it; screenshots "<format>-open.png",
// "<format>-input.png" (the input changed the picture) and "<format>-reopened.png" (the editor kept its tree:
// the picture after the input again); then the demo's widgets (ExerciseWidgets) or the product's toolbar
// (ExerciseToolbar).
void Exercise(Display* display, const std::string& format, int32_t width, int32_t height,
              const EditorCalls& calls, const std::string& folder, YCheckLog& log)
{
    if (!log.Check(format + " editor size", width > 0 && height > 0))
        return;
    // Under a window manager the host has a main window beside the one that holds the editor.
    std::unique_ptr<EditorWindow> main;
    if (g_windowManager)
        main = std::make_unique<EditorWindow>(display, 480, 320, "yqhost main");
    EditorWindow window(display, width, height);
    g_mainWindow = main != nullptr ? main->window : 0;
    g_editorWindow = window.window;
    void* parent = reinterpret_cast<void*>(uintptr_t(window.window));
    // The product's first editor in a fresh user data folder asks for the platform-report consent at its
    // first tick; the demo asks nothing.
    const bool demo = getenv("YQ_DEMO_EXPECTED") != nullptr;
    log.Check(format + " editor opens", calls.open(parent));
    window.Run(calls.idle, 8);
    // A first start shows its style wizard over the editor once it is open; the host keeps idling, each
    // idle call returning at once, until the driver has pictured and cancelled it.
    if (g_firstStartWizard != nullptr)
    {
        int32_t slowest = 0;
        while (!g_firstStartWizard->done)
            slowest = std::max(slowest, window.Run(calls.idle, 1));
        log.Check(format + " idle calls return while the wizard is open", slowest < kIdleCallLimit,
                  "an idle call took " + std::to_string(slowest) + " ms");
        window.Run(calls.idle, 4);
    }
    if (!demo)
        ExerciseConsentQuestion(display, window, format, calls, parent, folder, log);
    // An installed product opens on its easy screen; what follows takes place in the full editor.
    if (!demo)
        LeaveEasyScreen(window, format, width, height, calls, folder, folder + "/editor-geometry.txt", log);
    log.Check(format + " editor embedded", window.Children() == 1);
    const std::vector<uint32_t> opened =
        window.Screenshot(folder + "/" + format + "-open.png", width, height);
    log.Check(format + " screenshot", !opened.empty());
    // The editor takes the keyboard with the press, so the key follows once the press was handled. The
    // press lands a third across and above the middle, on an enabled row of the product's left
    // column of parameters ("Frequency range" of the first filter; the demo's big button).
    window.Click(width / 3, height * 39 / 100);
    window.Run(calls.idle, 4);
    window.Type();
    window.Run(calls.idle, 8);
    const std::vector<uint32_t> input =
        window.Screenshot(folder + "/" + format + "-input.png", width, height);
    log.Check(format + " screenshot after input", !input.empty());
    log.Check(format + " input changes the editor", input != opened);
    log.Check(format + " editor closes", calls.close() && window.Children() == 0);
    log.Check(format + " editor reopens", calls.open(parent) && window.Children() == 1);
    // The reopened editor paints with its first idle calls; under a sanitizer on a loaded machine that can
    // take longer than the usual wait, so the host keeps idling until the picture is the one before closing
    // or some seconds have passed (a lost state never matches).
    std::vector<uint32_t> reopened;
    for (int wait = 0; wait < 30; ++wait)
    {
        window.Run(calls.idle, wait == 0 ? 8 : 4);
        reopened = window.Screenshot(folder + "/" + format + "-reopened.png", width, height);
        if (!reopened.empty() && SamePicture(reopened, input))
            break;
    }
    log.Check(format + " reopened editor kept its state", !reopened.empty() && SamePicture(reopened, input));
    // Only the demo editor tells where its widgets are; another library's editor is driven as above.
    const std::string geometry = folder + "/demo-geometry.txt";
    if (std::filesystem::exists(geometry) || getenv("YQ_DEMO_EXPECTED") != nullptr)
        ExerciseWidgets(window, format, width, height, calls, folder, geometry, log);
    else
        ExerciseToolbar(display, window, format, width, height, calls, folder,
                        folder + "/editor-geometry.txt", log);
    calls.close();
    g_editorWindow = 0;
    g_mainWindow = 0;
}

void EditVst2(Display* display, const std::string& path, const std::string& folder, YCheckLog& log)
{
    YVst2Library library;
    std::string error;
    if (!log.Check("vst2 load", library.Load(path, error), error))
        return;
    YVst2Instance instance;
    if (!log.Check("vst2 create", instance.Create(library)))
        return;
    if (log.Check("vst2 has editor", (instance.effect->flags & Vst2::effFlagsHasEditor) != 0))
    {
        Vst2::ERect* rect = nullptr;
        instance.Dispatch(Vst2::EffectOpcode::effEditGetRect, 0, 0, &rect);
        EditorCalls calls;
        calls.open = [&](void* parent)
        { return instance.Dispatch(Vst2::EffectOpcode::effEditOpen, 0, 0, parent) == 1; };
        calls.idle = [&] { instance.Dispatch(Vst2::EffectOpcode::effEditIdle); };
        calls.close = [&]
        {
            instance.Dispatch(Vst2::EffectOpcode::effEditClose);
            return true;
        };
        calls.size = [&](int32_t& width, int32_t& height)
        {
            Vst2::ERect* now = nullptr;
            instance.Dispatch(Vst2::EffectOpcode::effEditGetRect, 0, 0, &now);
            if (now == nullptr)
                return false;
            width = now->right - now->left;
            height = now->bottom - now->top;
            return width > 0 && height > 0;
        };
        Exercise(display, "vst2", rect != nullptr ? rect->right - rect->left : 0,
                 rect != nullptr ? rect->bottom - rect->top : 0, calls, folder, log);
    }
    instance.Close();
}

void EditVst3(Display* display, const std::string& path, const std::string& folder, YCheckLog& log)
{
    YVst3Module module;
    std::string error;
    if (!log.Check("vst3 load", module.Load(path, error), error))
        return;
    YVst3Instance instance;
    if (!log.Check("vst3 create", instance.Create(module, error), error))
        return;
    IPlugView* view = instance.controller != nullptr ? instance.controller->createView("editor") : nullptr;
    if (log.Check("vst3 view", view != nullptr))
    {
        ViewRect size{};
        view->getSize(&size);
        YHostRunLoop loop;
        YHostPlugFrame frame;
        frame.runLoop = &loop;
        view->setFrame(&frame);
        EditorCalls calls;
        // Attached means embedded and on the host's run loop with a 25 ms timer.
        calls.open = [&](void* parent)
        {
            return view->attached(parent, "X11EmbedWindowID") == kResultOk && loop.timer != nullptr &&
                   loop.interval == 25;
        };
        calls.idle = [&] { loop.Fire(); };
        calls.close = [&]
        {
            view->removed();
            return loop.timer == nullptr && loop.events == nullptr;
        };
        // The host takes the size the view asks for and tells the view so.
        calls.size = [&](int32_t& width, int32_t& height)
        {
            ViewRect now{};
            if (view->getSize(&now) != kResultOk)
                return false;
            view->onSize(&now);
            width = now.right - now.left;
            height = now.bottom - now.top;
            return width > 0 && height > 0;
        };
        Exercise(display, "vst3", size.right - size.left, size.bottom - size.top, calls, folder, log);
        view->setFrame(nullptr);
        view->release();
    }
    instance.Destroy();
}
} // namespace

bool DisplayReachable()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XCloseDisplay(display);
    return true;
}

int EditorCommand(const std::string& library, const std::string& bundle, const std::string& folder,
                  const std::string& windowManager)
{
    YCheckLog log;
    // The drivers' threads look at windows that the plug-in may destroy at the same moment: a protocol
    // error is printed, not the end of the host (Xlib's default).
    XSetErrorHandler(PrintXError);
    Display* display = XOpenDisplay(nullptr);
    if (!log.Check("display", display != nullptr, "no X display (DISPLAY unset or unreachable)"))
        return 1;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // A window manager asked for must manage the display: without it the run fails.
    std::unique_ptr<WindowManager> manager;
    if (!windowManager.empty())
    {
        manager = std::make_unique<WindowManager>(display, windowManager, folder + "/window-manager");
        if (!log.Check("the window manager " + windowManager + " manages the display", manager->Running(),
                       manager->Error()))
        {
            std::printf("%d passed, %d failed\n", log.passed, log.failed);
            return 1;
        }
        g_windowManager = true;
    }
    // The demo editor tells where its controls are through this file.
    const std::string geometry = folder + "/demo-geometry.txt";
    std::filesystem::remove(geometry, ignored);
    setenv("YQ_DEMO_GEOMETRY", geometry.c_str(), 1);
    // The product's toolbar tells where its controls are through this one.
    const std::string editorGeometry = folder + "/editor-geometry.txt";
    setenv("YQ_EDITOR_GEOMETRY", editorGeometry.c_str(), 1);
    // The product is installed for all users, as its package does, into a global data folder of this
    // run's own: its list of active presets offers the easy screen.
    if (getenv("YQ_DEMO_EXPECTED") == nullptr)
    {
        const std::string globalData = std::filesystem::absolute(folder + "/global-data").string();
        std::filesystem::remove_all(globalData, ignored);
        setenv("YQ_GLOBAL_DATA_HOME", globalData.c_str(), 1);
        log.Check("the product's data installed", InstallProductData(library, globalData),
                  "no package-data beside " + library + " (build the target setup-package)");
    }
    // Each format gets a user data folder of its own, emptied for this run: the window states an earlier
    // editor saved (the editor's size, the knob, the edit's text, the colour) must not carry over into
    // what this one checks. (The library may still write its font cache there when the process ends.)
    for (const std::string format : {"vst2", "vst3"})
    {
        std::filesystem::remove(editorGeometry, ignored);
        const std::string userData = folder + "/" + format + "-user-data";
        std::filesystem::remove_all(userData, ignored);
        if (!log.Check(format + " user data folder", std::filesystem::create_directories(userData, ignored)))
            continue;
        setenv("YQ_USER_DATA_HOME", userData.c_str(), 1);
        // VST 2 runs with stored style settings; VST 3 (a library of its own) meets a first start.
        const bool firstStart = format == "vst3";
        if (!firstStart)
            log.Check(format + " style settings stored", SeedStyleSettings(userData));
        // The product paints on the CPU through VST 2 and with OpenGL through VST 3.
        if (!firstStart && getenv("YQ_DEMO_EXPECTED") == nullptr)
            log.Check(format + " drawing on the CPU stored", SeedCPUDrawing(userData));
        // Without stored style settings the first editor of the process shows the style wizard over
        // itself once it is open, while the host idles: a second thread pictures it and cancels it.
        StyleWindowRun wizard;
        std::thread wizardDriver;
        if (firstStart)
        {
            g_firstStartWizard = &wizard;
            wizardDriver = std::thread(
                [&]
                {
                    DriveStyleWindow("User interface configuration wizard",
                                     folder + "/" + format + "-first-start-wizard", 1, std::string(), wizard);
                });
        }
        if (format == "vst2")
            EditVst2(display, library, folder, log);
        else
            EditVst3(display, bundle, folder, log);
        if (firstStart)
        {
            wizardDriver.join();
            g_firstStartWizard = nullptr;
            log.Check(format + " a first start shows the style wizard",
                      wizard.found && wizard.screenshots == 1);
            log.Check(format + " the first start's wizard is a dialog", wizard.type == kDialogType,
                      "its type is " + wizard.type);
            log.Check(format + " the first start's wizard is a dialog of the editor's window",
                      wizard.ownedByEditor);
            if (g_windowManager)
            {
                log.Check(format + " the window manager frames the wizard", wizard.framed);
                log.Check(format + " the window manager moves the wizard", wizard.moved);
                log.Check(format + " the host's main window comes above the wizard",
                          wizard.belowTheHostsMainWindow);
                log.Check(format + " the wizard stays above its editor", wizard.aboveItsEditor);
                log.Check(format + " the wizard pictured with its frame", wizard.framedShot);
            }
            log.Check(format + " the first start's wizard closes", wizard.closed);
            // Confirmed or not, the first start leaves the product's own style settings.
            bool stored = false;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(userData, ignored))
                stored = stored || (entry.path().filename() == "StyleSettings.cfg" &&
                                    entry.path().parent_path().filename() != "Vornaxis");
            log.Check(format + " the first start stores the product's style settings", stored);
        }
    }
    manager.reset();
    g_windowManager = false;
    XCloseDisplay(display);
    std::printf("%d passed, %d failed\n", log.passed, log.failed);
    return log.failed == 0 ? 0 : 1;
}
} // namespace YHost
