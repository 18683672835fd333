// YWindows: the one owner of the GUI machinery of a process (window system, style, windows, invalidators).
#pragma once

#include "core/events/YEventTarget.h"
#include "core/sync/YLock.h"
#include "gui/controls/YWindowsCore.h"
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

// The process-wide GUI values (YGPUMode and the others) are the controls' half's (YWindowsCore.h).
// YStyleWizardAllowed and YPerProductStyleSettings belong to the style half (YWindowsStyles.h), YEditorMode
// to the style interface (YStyle.h).

// Owns the window system and the current style; keeps the open native windows (not owned), the
// invalidators of other threads (not owned), the drag source and the window whose input is flushed
// (its controls' half, YWindowsCore, which the controls core reaches through YGetWindowsCore).
// While it exists, the controls core reaches the window system through it (it installs the controls'
// seams); YWindowsInstance points at the process's one. Its style half (settings files, first start,
// fitting) is a YWindowsStyles it holds, whose hooks reach the open windows here; the style half's
// calls are answered here too. Main thread, except the invalidator list.
class YWindows : public YEventTarget, public YWindowsCore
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
    // PrepareChangeStyle and RecomputeSize of every window that uses `style` (null: the current one);
    // the style half's hooks.
    void PrepareStyleChange(YStyle* style);
    void RecomputeWindowSizes(YStyle* style);

    // The style half: the current style, its settings files, the first start and the fitting.
    YWindowsStyles& GetStyles() const { return *m_styles; }
    // The style half's calls, answered by it.
    YStyle* GetStyle() const { return m_styles->GetStyle(); }
    void ReleaseStyle() { m_styles->ReleaseStyle(); }
    int32_t GetStyleSettingsSource() const { return m_styles->GetStyleSettingsSource(); }
    YRectT<int> GetScreenArea() { return m_styles->GetScreenArea(); }
    bool ShowStyleWizard(YControl* parent) { return m_styles->ShowStyleWizard(parent); }
    bool RunStyleWizard(YControl* parent, int32_t where) { return m_styles->RunStyleWizard(parent, where); }
    void RunFirstStart() { m_styles->RunFirstStart(); }
    bool IsFirstStartPending() const { return m_styles->IsFirstStartPending(); }
    YControl* GetFirstStartWizard() const { return m_styles->GetFirstStartWizard(); }
    bool ShowFirstStartWizard(YControl* over, std::function<void(bool confirmed)> ended = nullptr)
    {
        return m_styles->ShowFirstStartWizard(over, std::move(ended));
    }
    void FinishFirstStart(bool confirmed) { m_styles->FinishFirstStart(confirmed); }
    void LoadStyleResources(const YXmlItem* fallback) { m_styles->LoadStyleResources(fallback); }
    YString GetStyleSettingsPath(bool perProduct) { return m_styles->GetStyleSettingsPath(perProduct); }
    void FillStyleSettings(YXmlItem& item) { m_styles->FillStyleSettings(item); }
    void WriteStyleSettings(int32_t where) { m_styles->WriteStyleSettings(where); }
    void ResetStyleSettings(const YXmlItem* fallback) { m_styles->ResetStyleSettings(fallback); }
    void ApplyStyleSettings(YXmlItem& settings) { m_styles->ApplyStyleSettings(settings); }
    bool EnsureWindowFitsTheScreen(YControl* window, bool save, int32_t marginX, int32_t marginY,
                                   const YWindowsStyles::EditorModeHandler& handler)
    {
        return m_styles->EnsureWindowFitsTheScreen(window, save, marginX, marginY, handler);
    }

private:
    class StyleHooks;

    std::unique_ptr<YControlSeams> m_seams;
    // The standard dialogs behind the framework's seams, from the window system's start on.
    std::unique_ptr<YDialogServices> m_dialogs;
    std::unique_ptr<YWindowsStyles> m_styles;
};

// The process's one YWindows, null until the first editor opens (not owned here).
extern YWindows* YWindowsInstance;
