// YPresetManagerView: what the preset managers need of the screen, installed by the user interface.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>
#include <memory>

class YControl;
class YPresetManagerCaptionButton;

// The progress window of a long preset operation (the online exchange): one level running from 0 to
// the maximum given when it was opened. Destroying it hides and closes the window. Main thread.
class YPresetProgress
{
public:
    virtual ~YPresetProgress();
    // Replaces the information text (already translated).
    virtual void SetInfo(const YString& text) = 0;
    // Sets the level (clamped to 0 ... maximum by the window) and repaints at once.
    virtual void SetProgress(double value) = 0;
    // Throws a YException when the user cancelled (windows without a cancel button never do).
    virtual void CheckCancelled() = 0;
};

// The base of a manager's preset window, through which the manager (below the screen) deletes it.
class YPresetWindowBase
{
public:
    virtual ~YPresetWindowBase();
};

// The screen side of the preset managers. The base implementation shows nothing, so preset logic runs
// without a window system (and in tests); the user interface installs its own once. Called on the main
// thread only.
class YPresetManagerView
{
public:
    // The icon the caption shows beside "Presets" when no preset is current.
    static constexpr int32_t kPresetsIcon = 118;

    virtual ~YPresetManagerView();

    // Lays out the control again after a preset was applied to the object it shows.
    virtual void RecomputeLayout(YControl* control);
    // Shows a caption on a preset bar's caption button: the current preset's name (icon 0), or the
    // translated "Presets" with kPresetsIcon.
    virtual void ShowCaption(YPresetManagerCaptionButton* button, const YString& text, int32_t icon);
    // Opens a progress window without a cancel button over `parent` (may be null), level 0 of
    // `maximum`, showing `info`. Null when there is no window system.
    virtual std::unique_ptr<YPresetProgress> OpenProgress(YControl* parent, double maximum,
                                                          const YString& info);

    // The installed view, else the base one.
    static YPresetManagerView& Get();
    // Installs a view (not owned; null: the base one again) and returns the previous one (null when it
    // was the base one).
    static YPresetManagerView* Install(YPresetManagerView* view);
};
