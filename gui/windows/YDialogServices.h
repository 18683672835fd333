// YDialogServices: the standard dialogs behind the framework's seams while the window system runs.
#pragma once

#include "core/YException.h"
#include "gui/controls/YControl.h"
#include "presets/YPresetManagerView.h"
#include "values/YValueStorage.h"

#include <memory>

class YProgressWindow;

// While it lives: the framework's error box of plain texts (YSetShowErrorMessageHook) is the
// message-dialog error box, the close question of windows (YSetCloseQuestion) is YAskQuestion, and the
// preset managers' view (YPresetManagerView) lays out, shows captions and opens progress windows, and
// a new preset's name and information are asked for (YSetAskPresetNameFunction). The
// destructor puts the previous hooks and view back. YWindows makes one when the window system starts. Main
// thread.
class YDialogServices : public YPresetManagerView
{
public:
    YDialogServices();
    YDialogServices(const YDialogServices&) = delete;
    YDialogServices& operator=(const YDialogServices&) = delete;
    ~YDialogServices() override;

    // Lays the control out again.
    void RecomputeLayout(YControl* control) override;
    // The caption button shows the text as a single line, with the icon left of it when one is given,
    // and its control's caption is repainted.
    void ShowCaption(YPresetManagerCaptionButton* button, const YString& text, int32_t icon) override;
    // A one-level progress window from 0 to `maximum` without Cancel, shown at once over `parent`'s window
    // and closed when the returned object is destroyed.
    std::unique_ptr<YPresetProgress> OpenProgress(YControl* parent, double maximum,
                                                  const YString& info) override;

private:
    YShowErrorMessageHook m_previousErrorBox = nullptr;
    YCloseQuestion m_previousCloseQuestion = nullptr;
    YPresetManagerView* m_previousView = nullptr;
    YAskPresetNameFunction m_previousPresetName = nullptr;
};

// The preset operations' progress: a one-level YProgressWindow without Cancel, owned.
class YPresetProgressWindow : public YPresetProgress
{
public:
    // Builds the window and shows it at once (ShowAndActivate).
    YPresetProgressWindow(YControl* parent, double maximum, const YString& info);
    // Hides and destroys the window.
    ~YPresetProgressWindow() override;

    void SetInfo(const YString& text) override;
    void SetProgress(double value) override;
    void CheckCancelled() override;

    YProgressWindow& GetWindow() { return *m_window; }

private:
    std::unique_ptr<YProgressWindow> m_window;
};
