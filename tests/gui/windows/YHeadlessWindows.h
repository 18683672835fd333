// Test support: a YWindows on the X11 window system over the headless display, with a plain test style.
#pragma once

#include "core/events/YEventProcessor.h"
#include "gui/controls/YControl.h"
#include "gui/windows/YWindowSystemX11.h"
#include "gui/windows/YWindows.h"
#include "platform/x11/YHeadlessDisplay.h"
#include "tests/gui/YTestStyle.h"

#include <memory>
#include <string>
#include <vector>

class YModule;

// A control that records the messages it receives and answers them with `answer`.
class YProbeControl : public YControl
{
public:
    using YControl::YControl;

    struct Seen
    {
        YControlMessageType type;
        int32_t key;
        uint16_t character;
    };

    int32_t ProcessMessage(YControlMessage* message) override
    {
        seen.push_back({message->type, message->key, message->character});
        const int32_t base = YControl::ProcessMessage(message);
        return answer != 0 ? answer : base;
    }
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override
    {
        return cursor >= 0 ? cursor : YControl::GetCursor(point, custom);
    }
    bool AcceptsFocus() override { return true; }

    // The types seen, in order, leaving out capture and activation bookkeeping.
    std::vector<YControlMessageType> Types(bool withCapture = false) const
    {
        std::vector<YControlMessageType> types;
        for (const Seen& s : seen)
            if (withCapture ||
                (s.type != YControlMessageType::CaptureGained && s.type != YControlMessageType::CaptureLost &&
                 s.type != YControlMessageType::Activation))
                types.push_back(s.type);
        return types;
    }

    std::vector<Seen> seen;
    int32_t answer = 0;
    int32_t cursor = -1;
};

// Records click events in the order they are delivered.
class YClickLog : public YEventTarget
{
public:
    void Watch(YControl& control)
    {
        control.OnClick.AddHandler(this, &YClickLog::Click);
        control.OnDoubleClick.AddHandler(this, &YClickLog::DoubleClick);
        control.OnRightClick.AddHandler(this, &YClickLog::RightClick);
        control.OnClose.AddHandler(this, &YClickLog::Closed);
    }
    void Click(YOnClickParams*) { log.push_back("click"); }
    void DoubleClick(YOnClickParams*) { log.push_back("double"); }
    void RightClick(YOnClickParams*) { log.push_back("right"); }
    void Closed(YOnNotifyParams*) { log.push_back("close"); }

    std::vector<std::string> log;
};

// The process's YWindows for the test's duration, on a headless display.
class YHeadlessWindows
{
public:
    // `module`: what the windows' data paths are asked of (state files); null for none.
    explicit YHeadlessWindows(YModule* module = nullptr)
    {
        auto headless = std::make_unique<YHeadlessDisplay>();
        display = headless.get();
        system = new YWindowSystemX11(std::move(headless));
        style = new YTestStyle();
        windows = std::make_unique<YWindows>();
        YWindowsInstance = windows.get();
        windows->Initialize(module, nullptr, style, system);
    }
    ~YHeadlessWindows()
    {
        YEventProcessor::GetGlobal().ProcessEvents();
        windows.reset();
    }

    // A window of `size` at `position`, laid out where it is put (no centring, no size detection); of
    // class `T`, a YWindow or one derived from it with YWindow's constructor.
    template <typename T = YWindow>
    std::unique_ptr<T> MakeWindow(YVector2DT<int> position, YVector2DT<int> size, YControl* owner = nullptr)
    {
        auto window = std::make_unique<T>(owner, YString("w"), YString("Window"), 1);
        window->Flags.Clear(MoveToScreenCenter);
        window->Flags.Clear(AutoDetectMinimalSize);
        window->Flags.Clear(AutoSize);
        window->Size = size;
        window->SetWindowPosition(position);
        return window;
    }

    // Native events, then the posted events.
    void Pump()
    {
        system->ProcessEvents();
        YEventProcessor::GetGlobal().ProcessEvents();
    }
    // The module tick's window work, then the native events and the paint that follows them.
    void Tick()
    {
        windows->OnTimer();
        Pump();
    }

    // Scripted input in window coordinates of `window`.
    void Press(YControl& window, int32_t x, int32_t y, uint32_t button = YDisplayButtonLeft)
    {
        Button(window, YDisplayEventType::ButtonDown, x, y, button);
    }
    void Release(YControl& window, int32_t x, int32_t y, uint32_t button = YDisplayButtonLeft)
    {
        Button(window, YDisplayEventType::ButtonUp, x, y, button);
    }
    void Move(YControl& window, int32_t x, int32_t y)
    {
        Button(window, YDisplayEventType::MouseMove, x, y, 0);
    }
    void Key(YControl& window, uint32_t keysym, const std::string& text, uint32_t modifiers = 0)
    {
        for (YDisplayEventType type : {YDisplayEventType::KeyDown, YDisplayEventType::KeyUp})
        {
            YDisplayEvent e;
            e.type = type;
            e.window = system->GetNativeWindow(&window);
            e.keysym = keysym;
            e.text = text;
            e.modifiers = modifiers;
            display->PostEvent(e);
        }
    }

    YHeadlessDisplay* display = nullptr;
    YWindowSystemX11* system = nullptr;
    YTestStyle* style = nullptr;
    std::unique_ptr<YWindows> windows;

private:
    void Button(YControl& window, YDisplayEventType type, int32_t x, int32_t y, uint32_t button)
    {
        YDisplayEvent e;
        e.type = type;
        e.window = system->GetNativeWindow(&window);
        e.x = x;
        e.y = y;
        e.button = button;
        display->PostEvent(e);
    }
};
