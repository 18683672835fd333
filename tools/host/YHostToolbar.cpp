// YHostToolbar: the test host's walk through the product editor's toolbar windows and menus.
#include "tools/host/YHostToolbar.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>

namespace YHost
{
namespace
{
// Idle rounds that give a window shown in one of them time to appear and paint.
constexpr int kAppearRounds = 80;
constexpr int kPaintRounds = 12;

// Runs idle rounds until a top-level window that is not among `before` shows and then a few more, so that
// it is painted; 0 when none came.
Window AwaitNewWindow(Display* display, EditorWindow& window, const EditorCalls& calls,
                      const std::vector<Window>& before, int32_t& width, int32_t& height)
{
    for (int round = 0; round < kAppearRounds; ++round)
    {
        window.Run(calls.idle, 1);
        const Window shown = NewTopLevel(display, before, width, height);
        if (shown != 0)
        {
            window.Run(calls.idle, kPaintRounds);
            return shown;
        }
    }
    return 0;
}

// Whether a window's picture is painted: no more than 2 % of its pixels black (the X server's background
// where nothing was drawn).
bool Painted(const std::vector<uint32_t>& pixels)
{
    const auto black = std::count_if(pixels.begin(), pixels.end(), [](uint32_t pixel) { return pixel == 0; });
    return !pixels.empty() && double(black) <= 0.02 * double(pixels.size());
}

bool Viewable(Display* display, Window target)
{
    const std::vector<Window> now = TopLevels(display);
    return std::find(now.begin(), now.end(), target) != now.end();
}

// Closes a modeless window as a person does, the idle calls going on: Escape with the pointer over it and,
// should it stay, a close request as a window manager sends it. Whether it went.
bool CloseWindow(Display* display, EditorWindow& window, const EditorCalls& calls, Window target,
                 int32_t width, int32_t height)
{
    MovePointer(display, target, width / 2, height / 2);
    TypeKey(display, XK_Escape);
    for (int round = 0; round < kAppearRounds / 2 && Viewable(display, target); ++round)
        window.Run(calls.idle, 1);
    if (Viewable(display, target))
        AskToClose(display, target);
    for (int round = 0; round < kAppearRounds / 2 && Viewable(display, target); ++round)
        window.Run(calls.idle, 1);
    return !Viewable(display, target);
}

// What the driver of a modal window saw and did.
struct ModalRun
{
    bool found = false;
    bool screenshot = false;
    bool closed = false;
    std::atomic<bool> done{false};
};

// Runs on a thread of its own with a display connection of its own while the host's thread is held in the
// modal "ABCD morphing" window: waits for it, drags the marker from the middle of the pad towards the
// bottom left, takes a screenshot and cancels with Escape (or, should the window stay, a close request),
// so that the host's call returns in any case.
void DriveABCDWindow(const std::string& path, ModalRun& run)
{
    Display* display = XOpenDisplay(nullptr);
    if (display != nullptr)
    {
        int32_t width = 0;
        int32_t height = 0;
        const Window pad = WaitForTopLevel(display, "ABCD morphing", width, height);
        run.found = pad != 0;
        if (pad != 0)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            MovePointer(display, pad, width / 2, height / 2);
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XSync(display, False);
            for (int32_t step = 1; step <= 6; ++step)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                MovePointer(display, pad, width / 2 - step * width / 20, height / 2 + step * height / 30);
                XSync(display, False);
            }
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            run.screenshot = !Screenshot(display, pad, path, width, height).empty();
            TypeKey(display, XK_Escape);
            for (int round = 0; round < 80 && TopLevelShown(display, "ABCD morphing"); ++round)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            if (TopLevelShown(display, "ABCD morphing"))
                AskToClose(display, pad);
            for (int round = 0; round < 80 && TopLevelShown(display, "ABCD morphing"); ++round)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            run.closed = !TopLevelShown(display, "ABCD morphing");
        }
        XCloseDisplay(display);
    }
    run.done = true;
}

// Runs on a thread of its own with a display connection of its own while the host's thread is held in a
// modal window that is not among `before` (its title unknown here): waits for it, takes a screenshot and
// closes it with Escape (or, should it stay, a close request), so that the host's call returns.
void DriveNewModal(const std::vector<Window> before, const std::string& path, ModalRun& run)
{
    Display* display = XOpenDisplay(nullptr);
    if (display != nullptr)
    {
        int32_t width = 0;
        int32_t height = 0;
        Window shown = 0;
        for (int round = 0; round < 200 && shown == 0; ++round)
        {
            shown = NewTopLevel(display, before, width, height);
            if (shown == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        run.found = shown != 0;
        if (shown != 0)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            run.screenshot = !Screenshot(display, shown, path, width, height).empty();
            MovePointer(display, shown, width / 2, height / 2);
            TypeKey(display, XK_Escape);
            for (int round = 0; round < 80 && Viewable(display, shown); ++round)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            if (Viewable(display, shown))
                AskToClose(display, shown);
            for (int round = 0; round < 80 && Viewable(display, shown); ++round)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            run.closed = !Viewable(display, shown);
        }
        XCloseDisplay(display);
    }
    run.done = true;
}

// The height of a menu's rows, read off its picture while the pointer rests on the first row: the run of
// rows from the top whose right edge has the first row's highlight colour; 0 when the picture is empty.
int32_t MenuRowHeight(const std::vector<uint32_t>& pixels, int32_t width, int32_t height)
{
    if (pixels.empty() || width < 8)
        return 0;
    const int32_t x = width - 4;
    const uint32_t highlight = pixels[size_t(4) * size_t(width) + size_t(x)];
    // A style may shade its highlight (a gradient): the row goes on while the colour stays near it.
    const auto near = [highlight](uint32_t pixel)
    {
        for (int shift : {0, 8, 16})
            if (std::abs(int((pixel >> shift) & 0xFF) - int((highlight >> shift) & 0xFF)) > 48)
                return false;
        return true;
    };
    int32_t y = 4;
    while (y < height && near(pixels[size_t(y) * size_t(width) + size_t(x)]))
        ++y;
    return y;
}

// Clicks a toolbar control and pictures the menu it opens ("<prefix>-<name>-menu.png"); answers the menu
// (0 when none came) and its size.
Window OpenMenu(Display* display, EditorWindow& window, const EditorCalls& calls, const ControlRect& button,
                const std::string& format, const std::string& prefix, const std::string& name, bool painted,
                int32_t& width, int32_t& height, YCheckLog& log, int32_t* rowHeight = nullptr)
{
    const std::vector<Window> before = TopLevels(display);
    window.Click(button.CentreX(), button.CentreY());
    const Window menu = AwaitNewWindow(display, window, calls, before, width, height);
    if (!log.Check(format + " the " + name + " menu opens", menu != 0))
        return 0;
    // The pointer rests on the first entry, as a person's does before choosing.
    MovePointer(display, menu, width / 2, 12);
    window.Run(calls.idle, kPaintRounds);
    const std::vector<uint32_t> shot =
        Screenshot(display, menu, prefix + "-" + name + "-menu.png", width, height);
    log.Check(format + " " + name + " menu screenshot", !shot.empty());
    if (painted)
        log.Check(format + " the " + name + " menu is painted", Painted(shot));
    if (rowHeight != nullptr)
        *rowHeight = MenuRowHeight(shot, width, height);
    return menu;
}
// Clicks the caption's "Edit" switch, which turns between the easy screen and the full editor, and gives
// the host's window the size the editor then asks for (`width`, `height` updated), as a host does. False
// when the switch is not in the geometry file.
bool ClickEditSwitch(EditorWindow& window, const EditorCalls& calls, const std::string& geometry,
                     int32_t& width, int32_t& height)
{
    std::map<std::string, ControlRect> controls = ReadGeometry(geometry);
    for (int round = 0; round < kAppearRounds && controls.count("EditButton") == 0; ++round)
    {
        window.Run(calls.idle, 1);
        controls = ReadGeometry(geometry);
    }
    if (controls.count("EditButton") == 0)
        return false;
    const ControlRect edit = controls.at("EditButton");
    window.Click(edit.CentreX(), edit.CentreY());
    window.Run(calls.idle, kPaintRounds);
    int32_t asked = 0;
    int32_t askedHeight = 0;
    if (calls.size && calls.size(asked, askedHeight) && (asked != width || askedHeight != height))
    {
        width = asked;
        height = askedHeight;
        window.Resize(width, height);
        window.Run(calls.idle, kPaintRounds);
    }
    return true;
}
} // namespace

bool SeedCPUDrawing(const std::string& userDataHome)
{
    const std::filesystem::path folder = std::filesystem::path(userDataHome) / "Vornaxis" / "YQuandel";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path temporary = folder / "GPU.xml.tmp";
    {
        std::ofstream file(temporary, std::ios::binary);
        file << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GPU Enable=\"0\"/>\n";
        if (!file.flush())
            return false;
    }
    std::filesystem::rename(temporary, folder / "GPU.xml", error);
    return !error;
}

bool InstallProductData(const std::string& library, const std::string& globalDataHome)
{
    const std::filesystem::path path(library);
    const std::string product = path.stem().string();
    const std::filesystem::path source = path.parent_path() / "package-data" / product;
    const std::filesystem::path target = std::filesystem::path(globalDataHome) / "Vornaxis" / product;
    std::error_code error;
    std::filesystem::create_directories(target, error);
    for (const auto& entry : std::filesystem::directory_iterator(source, error))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), target / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing, error);
    return std::filesystem::is_regular_file(target / (product + "presets.active"), error);
}

bool LeaveEasyScreen(EditorWindow& window, const std::string& format, int32_t& width, int32_t& height,
                     const EditorCalls& calls, const std::string& folder, const std::string& geometry,
                     YCheckLog& log)
{
    const std::vector<uint32_t> easy =
        window.Screenshot(folder + "/" + format + "-easy-screen.png", width, height);
    log.Check(format + " easy screen screenshot", !easy.empty());
    log.Check(format + " the easy screen is painted", Painted(easy));
    if (!log.Check(format + " the installed product offers the easy screen",
                   ClickEditSwitch(window, calls, geometry, width, height), "no EditButton in " + geometry))
        return false;
    const std::vector<uint32_t> full = window.Pixels(width, height);
    return log.Check(format + " the Edit switch turns to the full editor", !full.empty() && full != easy);
}

void ExerciseToolbar(Display* display, EditorWindow& window, const std::string& format, int32_t width,
                     int32_t height, const EditorCalls& calls, const std::string& folder,
                     const std::string& geometry, YCheckLog& log)
{
    // The toolbar writes its geometry at every editor tick.
    std::map<std::string, ControlRect> controls;
    const char* const ids[] = {"settings", "settingsinfo", "ChannelMode", "Morph"};
    auto complete = [&]
    {
        for (const char* id : ids)
            if (controls.count(id) == 0 || controls.at(id).width <= 0)
                return false;
        return true;
    };
    for (int round = 0; round < kAppearRounds && !complete(); ++round)
    {
        window.Run(calls.idle, 1);
        controls = ReadGeometry(geometry);
    }
    if (!log.Check(format + " toolbar laid out", complete(), "no toolbar geometry in " + geometry))
        return;
    const std::string prefix = folder + "/" + format + "-toolbar";

    // The settings menu, and its first entry "Settings": the modeless settings window.
    int32_t menuWidth = 0;
    int32_t menuHeight = 0;
    const Window settingsMenu = OpenMenu(display, window, calls, controls.at("settings"), format, prefix,
                                         "settings", true, menuWidth, menuHeight, log);
    if (settingsMenu != 0)
    {
        const std::vector<Window> before = TopLevels(display);
        Click(display, settingsMenu, menuWidth / 2, 12);
        int32_t settingsWidth = 0;
        int32_t settingsHeight = 0;
        const Window settings = AwaitNewWindow(display, window, calls, before, settingsWidth, settingsHeight);
        if (log.Check(format + " the settings menu opens the settings window", settings != 0))
        {
            const std::vector<uint32_t> shot =
                Screenshot(display, settings, prefix + "-settings.png", settingsWidth, settingsHeight);
            log.Check(format + " settings window screenshot", !shot.empty());
            log.Check(format + " the settings window is painted", Painted(shot));
            log.Check(format + " the settings window closes",
                      CloseWindow(display, window, calls, settings, settingsWidth, settingsHeight));
        }
    }

    // The channel-mode menu and the contact menu, each closed again without a choice.
    for (const auto& [id, name] : {std::pair<const char*, const char*>{"ChannelMode", "channel-mode"},
                                   std::pair<const char*, const char*>{"settingsinfo", "contact"}})
    {
        const Window menu = OpenMenu(display, window, calls, controls.at(id), format, prefix, name, true,
                                     menuWidth, menuHeight, log);
        if (menu != 0)
            log.Check(format + " the " + name + " menu closes",
                      CloseWindow(display, window, calls, menu, menuWidth, menuHeight));
    }

    // Surround through the channel-mode menu as a person turns it on: "Activate surround" (its last
    // entry) tells in a modal message to restart the host; the menu then offers "Surround settings" (the
    // entry before the last), the modal surround window. Second threads picture and close both. The rows
    // are aimed at by the menu's picture.
    const struct
    {
        const char* name;
        int32_t rowFromEnd;
    } surroundSteps[] = {{"surround-activated", 1}, {"surround", 2}};
    for (const auto& step : surroundSteps)
    {
        int32_t rowHeight = 0;
        const Window menu =
            OpenMenu(display, window, calls, controls.at("ChannelMode"), format, prefix,
                     std::string(step.name) + "-channel-mode", false, menuWidth, menuHeight, log, &rowHeight);
        if (menu == 0 || !log.Check(format + " the channel-mode menu's rows found", rowHeight > 8))
            continue;
        const std::vector<Window> before = TopLevels(display);
        ModalRun run;
        std::thread stepDriver([&] { DriveNewModal(before, prefix + "-" + step.name + ".png", run); });
        Click(display, menu, menuWidth / 2, menuHeight - rowHeight * step.rowFromEnd + rowHeight / 2);
        while (!run.done)
            window.Run(calls.idle, 1);
        stepDriver.join();
        window.Run(calls.idle, kPaintRounds);
        // A click that missed its row leaves the menu open.
        if (Viewable(display, menu))
            CloseWindow(display, window, calls, menu, menuWidth, menuHeight);
        log.Check(format + " " + step.name + " window opens", run.found);
        log.Check(format + " " + step.name + " window screenshot", run.screenshot);
        log.Check(format + " " + step.name + " window closes", run.closed);
    }

    // The ABCD window runs modally inside one of the idle calls: a second thread drags and cancels it.
    const ControlRect morph = controls.at("Morph");
    ModalRun abcd;
    std::thread driver([&] { DriveABCDWindow(prefix + "-abcd.png", abcd); });
    window.Click(morph.CentreX(), morph.CentreY());
    while (!abcd.done)
        window.Run(calls.idle, 1);
    driver.join();
    window.Run(calls.idle, kPaintRounds);
    log.Check(format + " the morph button opens the ABCD window", abcd.found);
    log.Check(format + " ABCD window screenshot", abcd.screenshot);
    log.Check(format + " the ABCD window is cancelled", abcd.closed);

    // The easy screen once more through the caption's "Edit" switch, then back to the full editor. The
    // full editor is pictured with the pointer where it will be at the end, over the switch, which
    // highlights what it rests on.
    const std::map<std::string, ControlRect> now = ReadGeometry(geometry);
    if (now.count("EditButton") != 0)
    {
        window.Pointer(now.at("EditButton").CentreX(), now.at("EditButton").CentreY(), 0);
        window.Run(calls.idle, kPaintRounds);
    }
    const std::vector<uint32_t> full = window.Screenshot(prefix + "-full-editor.png", width, height);
    int32_t viewWidth = width;
    int32_t viewHeight = height;
    if (log.Check(format + " the Edit switch turns to the easy screen",
                  ClickEditSwitch(window, calls, geometry, viewWidth, viewHeight)))
    {
        const std::vector<uint32_t> easy =
            window.Screenshot(prefix + "-easy-screen.png", viewWidth, viewHeight);
        log.Check(format + " the easy screen shows again", !easy.empty() && easy != full);
        log.Check(format + " the Edit switch turns back to the full editor",
                  ClickEditSwitch(window, calls, geometry, viewWidth, viewHeight) && viewWidth == width &&
                      viewHeight == height);
    }

    // The host is still live: the editor embedded and painting as before the easy screen.
    log.Check(format + " the editor stays embedded after the toolbar's windows", window.Children() == 1);
    const std::vector<uint32_t> after = window.Screenshot(prefix + "-after.png", width, height);
    log.Check(format + " toolbar screenshot after its windows", !after.empty());
    log.Check(format + " the full editor comes back as it was", SamePicture(after, full));
}
} // namespace YHost
