// YWindowsCore: the controls' half of the window-system owner (native windows, window system, invalidators).
#pragma once

#include "core/sync/YLock.h"
#include "gui/controls/YWindowSystem.h"

#include <cstdint>
#include <memory>
#include <vector>

class YControl;
class YControlInvalidator;
class YModule;

// The process-wide GUI values (main thread). GPU mode: 0 off, 1 full, 2 basic acceleration.
extern int32_t YGPUMode;
extern bool YEnablePluginKeyboardInput;
extern bool YDocumentationMode;
extern bool YGenerateScreenshots;
extern bool YGenerateDocumentation;

// What the controls core and the widgets reach in the one window-system owner (YWindows, which is one):
// the module, the window system, the open native windows (not owned), the invalidators of other threads
// (not owned), the drag source and the window whose input is flushed. Main thread, except the
// invalidator list.
class YWindowsCore
{
public:
    YWindowsCore(const YWindowsCore&) = delete;
    YWindowsCore& operator=(const YWindowsCore&) = delete;

    // Invalidators add and remove themselves (any thread, under the list lock).
    void AddInvalidator(YControlInvalidator* invalidator);
    void RemoveInvalidator(YControlInvalidator* invalidator);

    // Native windows: the controls core adds a window when its native window is made and removes it
    // when that is destroyed; a dying control removes itself.
    void AddWindow(YControl* window);
    void RemoveWindow(YControl* window);
    bool HasWindow(const YControl* window) const;
    const std::vector<YControl*>& GetWindows() const { return m_windows; }
    // Clears what refers to a dying control: drag source, flushing window, window list entry.
    void ForgetControl(YControl* control);

    // The module given at construction or start-up; null without one.
    YModule* GetModule() const { return m_module; }
    YWindowSystem* GetWindowSystem() const { return m_windowSystem.get(); }

    YControl* dragSource = nullptr;
    YControl* flushingWindow = nullptr;
    // A standard cursor every control shows (the wait cursor), -1 for none.
    int32_t overrideCursor = -1;

protected:
    explicit YWindowsCore(YModule* module)
        : m_module(module)
    {
    }
    ~YWindowsCore();

    YModule* m_module = nullptr;
    std::unique_ptr<YWindowSystem> m_windowSystem;
    std::vector<YControl*> m_windows;
    YLock m_invalidatorLock;
    std::vector<YControlInvalidator*> m_invalidators;
};

// The controls' half of the process's one YWindows (YWindowsInstance); null until the first editor
// opens.
YWindowsCore* YGetWindowsCore();

// The window system of YWindowsInstance; null without one.
inline YWindowSystem* YGetWindowSystem()
{
    YWindowsCore* windows = YGetWindowsCore();
    return windows == nullptr ? nullptr : windows->GetWindowSystem();
}
