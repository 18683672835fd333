// Test support for dialogs: a script that acts on the next modal window, and the real style for pictures.
#pragma once

#include "core/events/YEventProcessor.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/controls/YControlEvents.h"
#include "gui/lists/YListTestSupport.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <functional>
#include <string>

// The modal run a dialog function starts has no window before the call: the script is posted before it
// and delivered by the modal loop's first round, when the window is up, and acts on it (typically by
// posting clicks and keys to the headless display). A run that nothing ends times out after 200 idle
// rounds and counts in GetModalTimeouts. A left press delivers the posted events too: input that opens the
// dialog from outside a modal run is best a key.
class YModalScript : public YEventTarget
{
public:
    explicit YModalScript(YHeadlessWindows& gui)
        : m_gui(gui)
    {
        gui.system->SetModalIdleLimit(200);
        m_event.AddHandler(this, &YModalScript::Run);
    }

    // `action` runs on the innermost modal window once the next modal run started.
    void Arm(std::function<void(YControl& window)> action)
    {
        m_action = std::move(action);
        ran = false;
        YOnNotifyParams params;
        m_event.Post(params);
    }

    // The innermost window in a modal run, or null.
    static YControl* FindModalWindow()
    {
        const std::vector<YControl*>& windows = YWindowsInstance->GetWindows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if ((*it)->Flags.Get(InDialogRun) && !(*it)->Flags.Get(ModelessRun))
                return *it;
        return nullptr;
    }

    // A left click at the centre of `control` (in its window).
    void Click(YControl& control)
    {
        const YRectT<int> r = control.GetWindowRect();
        const int32_t x = (r.left + r.right) / 2;
        const int32_t y = (r.top + r.bottom) / 2;
        m_gui.Press(*control.Window, x, y);
        m_gui.Release(*control.Window, x, y);
    }
    void Return(YControl& window) { m_gui.Key(window, XK_Return, "\r"); }
    void Escape(YControl& window) { m_gui.Key(window, XK_Escape, "\x1b"); }

    bool ran = false;
    YControl* window = nullptr;

private:
    void Run(YOnNotifyParams*)
    {
        ran = true;
        window = FindModalWindow();
        ASSERT_NE(window, nullptr) << "no modal window is running";
        m_action(*window);
    }

    YHeadlessWindows& m_gui;
    YOnNotifyEvent m_event;
    std::function<void(YControl& window)> m_action;
};

// A new textured style of the build's "Default" style package, initialised (the font library started).
inline YTexturedStyle* YNewDefaultStyle()
{
    auto* style = new YTexturedStyle();
    style->SetStylesFolder(Y_STYLES_FOLDER);
    YXmlItem settings("StyleConfiguration");
    settings.SetAttribute("Style", "Default");
    style->LoadSettings(settings);
    style->Initialize(nullptr);
    return style;
}

// The build's "Default" style with its fonts as the windows' style while it lives, so the pictures a
// test saves show what a user sees.
class YShotStyle
{
public:
    explicit YShotStyle(YHeadlessWindows& gui)
    {
        YStartFontLibrary();
        gui.windows->CreateStyle(YNewDefaultStyle(), nullptr);
        gui.style = nullptr;
    }
    ~YShotStyle() { YStopFontLibrary(); }
    YShotStyle(const YShotStyle&) = delete;
    YShotStyle& operator=(const YShotStyle&) = delete;
};

// Paints the window's pending parts and saves what the display shows as build/screenshots/<name>.png.
inline YBitmap YShootDialog(YHeadlessWindows& gui, YControl& window, const std::string& name)
{
    gui.Tick();
    window.UpdateNow();
    return YShootWindow(gui, window, name);
}

// A point of the window's own area: no child under it, off its resize border, and in its caption bar
// when `inCaption` (as the window's style places the bar); (-1, -1) when there is none.
inline YVector2DT<int> YFreePointOf(YControl& window, bool inCaption)
{
    for (int y = 0; y < window.Size.y; ++y)
        for (int x = 0; x < window.Size.x; ++x)
            if (window.FindChildAt({x, y}) == nullptr && window.HitTestResizeBorder({x, y}) == 0 &&
                window.IsInCaptionBar({x, y}) == inCaption)
                return {x, y};
    return {-1, -1};
}

// Presses the left button at `at` of the shown window, drags 30 pixels right and 20 down and releases;
// the window's position on the screen afterwards.
inline YVector2DT<int> YDragWindow(YHeadlessWindows& gui, YControl& window, YVector2DT<int> at)
{
    gui.Press(window, at.x, at.y);
    gui.Pump();
    gui.Move(window, at.x + 30, at.y + 20);
    gui.Pump();
    gui.Release(window, at.x + 30, at.y + 20);
    gui.Pump();
    return window.Position;
}
