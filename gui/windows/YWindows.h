// YWindows: the one owner of the GUI machinery of a process (window system, style, windows, invalidators).
#pragma once

#include "core/events/YEventTarget.h"
#include "core/sync/YLock.h"
#include "gui/styles/YWindowsStyles.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <memory>
#include <vector>

class YControl;
class YControlInvalidator;
class YControlSeams;
class YDialogServices;
class YModule;
class YStyle;
class YWindowSystem;
class YXmlItem;

// The process-wide GUI values (main thread). GPU mode: 0 off, 1 full, 2 basic acceleration.
extern int32_t YGPUMode;
extern bool YEnablePluginKeyboardInput;
extern bool YDocumentationMode;
extern bool YGenerateScreenshots;
extern bool YGenerateDocumentation;
// YStyleWizardAllowed, YPerProductStyleSettings and YEditorMode belong to the style half (YWindowsStyles.h).

// Owns the window system and the current style; keeps the open native windows (not owned), the
// invalidators of other threads (not owned), the drag source and the window whose input is flushed.
// While it exists, the controls core reaches the window system through it (it installs the controls'
// seams); YWindowsInstance points at the process's one. Its style half (settings files, first start,
// fitting) is YWindowsStyles, whose hooks reach the open windows here. Main thread, except the
// invalidator list.
class YWindows : public YEventTarget, public YWindowsStyles
{
public:
    // Empty; reads "GPU.xml" of the module's user data folder unless the GPU mode is 0.
    explicit YWindows(YModule* module = nullptr);
    YWindows(const YWindows&) = delete;
    YWindows& operator=(const YWindows&) = delete;
    // Deletes the style, then the window system; the controls' headless seams and the hooks the dialogs
    // replaced return.
    ~YWindows() override;

    // Start-up: stores the module, takes the window system (SetWindowSystem), takes the given style or
    // creates and loads the textured one with the fallback settings (YWindowsStyles::CreateStyle), then
    // runs the first start (RunFirstStart: the style wizard when allowed and no settings were found).
    // Failures to create the style throw YException.
    void Initialize(YModule* module, YXmlItem* fallback, YStyle* style, YWindowSystem* windowSystem);
    // Deletes the current window system and takes `windowSystem` (owned), or makes the X11 one on the
    // process's display; then initialises it with this owner.
    void SetWindowSystem(YWindowSystem* windowSystem);
    // Takes `style` (owned) as the current style and the process default, as it is (not initialised
    // again). Without a style nothing changes.
    void CreateStyle(YStyle* style, YXmlItem* fallback);

    // Reads a "GPU.xml" into the GPU values; a missing or bad file stops the reading quietly. A file that
    // cannot be read within a user file's limits is set aside as "GPU.xml.damaged".
    static void ReadGPUSettings(const YString& path);
    // Writes "Enable" and "EnablePluginKeyboardInput" into the module's "GPU.xml", keeping its other
    // attributes (a file that cannot be read is set aside and a fresh one written); a failure to save
    // throws.
    void WriteGPUSettings();
    // The path of the module's "GPU.xml" (empty without a module).
    YString GetGPUSettingsPath() const;
    // The GPU page over `parent` (YGPUSettingsPage::Show): true when the mode changed and was stored.
    bool ShowGPUSettings(YControl* parent);

    // The timer work: the invalidators' pending repaints, every window's flush, then the window
    // system's waiting events and the painting that follows them. No exception leaves it.
    void OnTimer();
    // Refreshes the cursor of the control under the mouse.
    void UpdateCursor();
    // PrepareChangeStyle and RecomputeSize of every window that uses `style` (null: the current one).
    void PrepareStyleChange(YStyle* style) override;
    void RecomputeWindowSizes(YStyle* style) override;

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

private:
    YModule* m_module = nullptr;
    std::unique_ptr<YWindowSystem> m_windowSystem;
    std::vector<YControl*> m_windows;
    YLock m_invalidatorLock;
    std::vector<YControlInvalidator*> m_invalidators;
    std::unique_ptr<YControlSeams> m_seams;
    // The standard dialogs behind the framework's seams, from the window system's start on.
    std::unique_ptr<YDialogServices> m_dialogs;
};

// The process's one YWindows, null until the first editor opens (not owned here).
extern YWindows* YWindowsInstance;

// The window system of YWindowsInstance; null without one.
inline YWindowSystem* YGetWindowSystem()
{
    return YWindowsInstance == nullptr ? nullptr : YWindowsInstance->GetWindowSystem();
}
