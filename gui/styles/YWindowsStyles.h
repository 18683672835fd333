// YWindowsStyles: the style half of the window-system owner: the style, its settings files and fitting.
#pragma once

#include "graphics/YRectT.h"
#include "text/YString.h"

#include <cstdint>
#include <functional>
#include <memory>

class YControl;
class YModule;
class YStyle;
class YXmlItem;

// How value controls are built: 0 "Sliders", 1 "Knobs", 2 "Buttons".
enum class YEditorModeKind : int32_t
{
    Sliders = 0,
    Knobs = 1,
    Buttons = 2,
};

// The process-wide style switches (one set per loaded library; main thread).
// The editor mode value controls are created with; 2 ("Buttons") initially.
extern int32_t YEditorMode;
// Whether the style wizard may run when the first editor opens; the product module turns it on.
extern bool YStyleWizardAllowed;
// Whether "StyleSettings.cfg" is kept per product (true) or only in the shared folder.
extern bool YPerProductStyleSettings;

// The style half of the one window-system owner: it owns the current style, creates and loads it (the
// module's built-in package, else the user's "StyleSettings.cfg" files with a fallback item), writes the
// settings files, runs the first-start step and shrinks the style when a window does not fit the screen.
// The window-system half (windows, invalidators, timer work) builds on it. Main thread only.
class YWindowsStyles
{
public:
    YWindowsStyles();
    virtual ~YWindowsStyles();
    YWindowsStyles(const YWindowsStyles&) = delete;
    YWindowsStyles& operator=(const YWindowsStyles&) = delete;

    // The module whose resources and data folders the style uses (not owned; may be null, then the
    // process module).
    YModule* GetModule() const;
    void SetModule(YModule* module) { m_module = module; }
    // The current style (owned); null before CreateStyle.
    YStyle* GetStyle() const { return m_style.get(); }
    // The usable area of the main screen (inclusive rectangle); the controls' screen seam here.
    virtual YRectT<int> GetScreenArea();

private:
    YModule* m_module = nullptr;

protected:
    std::unique_ptr<YStyle> m_style;
};
