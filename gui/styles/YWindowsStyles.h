// YWindowsStyles: the style half of the window-system owner: the style, its settings files and fitting.
#pragma once

#include "graphics/YRectT.h"
#include "gui/controls/YStyle.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <functional>
#include <memory>

class YControl;
class YModule;
class YStyle;
class YTransientWindow;
class YXmlItem;

// The process-wide style switches (one set per loaded library; main thread); the editor mode is the
// style interface's (YStyle.h).
// Whether the style wizard may run when the first editor opens; the product module turns it on, an AAX
// host and loaded style settings turn it off.
extern bool YStyleWizardAllowed;
// Whether "StyleSettings.cfg" is kept per product (true) or only in the shared folder.
extern bool YPerProductStyleSettings;

// The name of the process default style's package ("Default", "Minimalistic"); empty when the default
// style is not a textured one or there is none.
YString YGetStyleName();

// The style half of the one window-system owner: it owns the current style, creates and loads it (the
// module's built-in package, else the user's "StyleSettings.cfg" files with a fallback item), writes the
// settings files, keeps the first start (the style wizard shown over the first editor, without a modal
// loop) and shrinks the style when a window does not fit the screen.
// The window-system owner (YWindows: windows, invalidators, timer work) holds one and answers its
// virtual hooks. Main thread only.
class YWindowsStyles
{
public:
    // Called with the window to rebuild after the editor mode changed (the plug-in rebuilds its editor).
    using EditorModeHandler = std::function<void(YControl*)>;

    YWindowsStyles();
    // Deletes the style; it stops being the process default style.
    virtual ~YWindowsStyles();
    YWindowsStyles(const YWindowsStyles&) = delete;
    YWindowsStyles& operator=(const YWindowsStyles&) = delete;

    // The module whose resources and data folders the style uses (not owned); the process module
    // unless one was set.
    YModule* GetModule() const;
    void SetModule(YModule* module) { m_module = module; }
    // The current style (owned); null before CreateStyle and after ReleaseStyle.
    YStyle* GetStyle() const { return m_style.get(); }
    // Deletes the current style; it stops being the process default style. Nothing without one. For a
    // program that has closed every window.
    void ReleaseStyle();
    // -1 no style settings could be loaded, 0 the shared file was loaded, 1 the per-product file.
    int32_t GetStyleSettingsSource() const { return m_settingsSource; }

    // --- Hooks of the window-system half (defaults for a process without one) --------------------------

    // The usable area of the main screen (inclusive); the controls' screen seam here.
    virtual YRectT<int> GetScreenArea();
    // Before a style change, for every open window that uses the style; nothing here.
    virtual void PrepareStyleChange(YStyle* /*style*/) {}
    // After a style change: every open window that uses the style lays itself out again; nothing here.
    virtual void RecomputeWindowSizes(YStyle* /*style*/) {}
    // Shows the style wizard ("StyleWizard") modally over the parent; true when the user confirmed it
    // (modal value 1). Without a native window the modal run ends at once and the answer is false.
    virtual bool ShowStyleWizard(YControl* parent);

    // ShowStyleWizard; when confirmed, writes the settings to `where` (WriteStyleSettings) and answers
    // true. A YException on the way is shown in the error box over the parent (YShowErrorMessage) and
    // counts as cancelled.
    bool RunStyleWizard(YControl* parent, int32_t where);

    // --- Start-up and settings ----------------------------------------------------------------------------

    // Stores the module, creates the style (CreateStyle), then RunFirstStart.
    void InitializeStyles(YModule* module, const YXmlItem* fallback, std::unique_ptr<YStyle> style);
    // On a first start (YStyleWizardAllowed and no settings loaded) the first start becomes pending: the
    // wizard waits for an editor to show it over (ShowFirstStartWizard), so that no call of a host is
    // held by it; otherwise nothing.
    void RunFirstStart();
    // Whether a first start waits for its wizard's answer (shown or not yet shown).
    bool IsFirstStartPending() const { return m_firstStartPending; }
    // The first-start wizard's window while it is shown; null otherwise.
    YControl* GetFirstStartWizard() const;
    // While the first start is pending and no wizard is shown: builds the wizard (MakeStyleWizard) and
    // shows it as a transient window over the window of `over` (YTransientWindow), returning at once;
    // nothing without `over` in a native window.
    // Ended by the user, FinishFirstStart writes the settings and `ended` learns whether it was
    // confirmed. Abandoned (the window it stands over goes: the host closes the editor or the plug-in),
    // it ends as a cancel that stores nothing: the style takes back the settings it had before the
    // wizard, the editor mode too, and the first start stays pending for the next editor. A wizard that
    // cannot be built shows its YException in the error box and counts as cancelled. True when a wizard
    // is shown.
    bool ShowFirstStartWizard(YControl* over, std::function<void(bool confirmed)> ended = nullptr);
    // The end of the first start by the user: when confirmed the shared file (WriteStyleSettings(0), a
    // YException shown in the error box and counted as cancelled), then in every case the file that
    // YPerProductStyleSettings chooses (a file that cannot be written is left quietly). The first start
    // is done.
    void FinishFirstStart(bool confirmed);
    // The first-start wizard's window, hidden; the style wizard "StyleWizard" here.
    virtual std::unique_ptr<YControl> MakeStyleWizard();
    // The style becomes the process default style (YSetDefaultStyle). A given style is initialised as it
    // is; otherwise a textured style is created and loaded
    // (LoadStyleResources). Any failure becomes YException "Could not load required resources. The
    // software hasn't been installed correctly. Please reinstall the software and contact our support
    // if it won't help.".
    void CreateStyle(std::unique_ptr<YStyle> style, const YXmlItem* fallback);
    // (Re)loads the current style: the module's resource "ystyle" without user settings, else the
    // settings file (merged with the fallback when the shared file stood in for the per-product one),
    // else the fallback or an empty item; then the style's Initialize.
    void LoadStyleResources(const YXmlItem* fallback);
    // Loads "StyleSettings.cfg" into the item and sets the source; true when the per-product file was
    // wanted but the shared one was read. A missing or unreadable file throws (source unchanged); an
    // unreadable one (also beyond a user file's limits) is set aside as "StyleSettings.cfg.damaged".
    bool LoadStyleSettingsFile(YXmlItem& item);
    // The per-product file (in the module's user data folder) or the shared one (the user data root).
    YString GetStyleSettingsPath(bool perProduct);
    // Names the item "StyleConfiguration", stores the style's settings and "EditorMode".
    void FillStyleSettings(YXmlItem& item);
    // Writes the settings to the per-product file (1), the shared one (0) or the one YPerProductStyleSettings
    // chooses (negative), over the attributes the file already holds (unknown ones survive); through a
    // temporary file.
    void WriteStyleSettings(int32_t where);
    // Deletes the per-product file and loads the style again with the fallback; failures end quietly.
    void ResetStyleSettings(const YXmlItem* fallback);
    // Applies a changed settings item to the style: PrepareStyleChange, LoadSettings, Initialize and
    // RecomputeWindowSizes.
    void ApplyStyleSettings(YXmlItem& settings);

    // Shrinks until the window (plus the margins) fits the screen: the "Buttons" editor mode (with a
    // handler), the scales 1.8, 1.4 and 1.0, then the "Minimalistic" style with its default colours.
    // True when it fits; a fit after a change writes the settings when `save` is set.
    bool EnsureWindowFitsTheScreen(YControl* window, bool save, int32_t marginX, int32_t marginY,
                                   const EditorModeHandler& handler);

    // "EditorMode" of an item: absent gives `defaultMode`; "Sliders" 0, "Knobs" 1, "Buttons" 2 (case
    // ignored); empty or unknown 0.
    static int32_t ReadEditorMode(YXmlItem& item, int32_t defaultMode);
    // The name of an editor mode ("Buttons" for values outside 0..2).
    static const char* EditorModeName(int32_t mode);

private:
    bool Fits(YControl* window, int32_t marginX, int32_t marginY);
    // The first-start wizard ended: `result` its modal result, 0 abandoned.
    void OnFirstStartWizardEnded(int32_t result, const std::function<void(bool)>& ended);

    YModule* m_module = nullptr;
    int32_t m_settingsSource = 0;
    bool m_firstStartPending = false;
    std::unique_ptr<YTransientWindow> m_firstStartWizard;
    // What the style and the editor mode were when the first-start wizard was shown.
    std::unique_ptr<YXmlItem> m_settingsBeforeWizard;
    int32_t m_modeBeforeWizard = 2;

protected:
    // Destroys a shown first-start wizard without telling anyone (the owner goes; a derived owner calls it
    // before its window system goes).
    void DropFirstStartWizard();

    std::unique_ptr<YStyle> m_style;
};

// The style half of the process's one YWindows (YWindowsInstance); null without one.
YWindowsStyles* YGetWindowsStyles();
