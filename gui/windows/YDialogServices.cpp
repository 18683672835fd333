// YDialogServices: the hooks of the error box, the close question and the preset progress windows.
#include "gui/windows/YDialogServices.h"

#include "gui/dialogs/YEditTextDialog.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/dialogs/YProgressWindow.h"
#include "gui/presets/YPresetManagerCaptionButton.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YCharacterFilter.h"

namespace
{
// The hook delivers plain text, while the message dialog takes YContent, hence the conversion.
void ShowErrorBox(const YString& message, YControl* parent, const YString& title)
{
    YShowErrorMessage(YContent::FromText(message), parent, title);
}

bool AskBeforeClosing(YControl* window, const YString& text)
{
    return YAskQuestion(YContent::FromText(text), window, true);
}

// Both strings are passed on by reference, so the dialog works directly on the caller's name and
// information.
bool AskPresetName(YString& name, YString& info, YControl* parent)
{
    return YAskTextWithDescription(YContent(YTranslate(YString("Enter name of the new preset")), 24), name,
                                   YTranslate(YString("Information")), info, true, parent, YString(),
                                   &YCharFilter::gAll);
}
} // namespace

// Each setter installs the new hook and returns the one it replaces, so a single call both saves
// and switches.
YDialogServices::YDialogServices()
    : m_previousErrorBox(YSetShowErrorMessageHook(&ShowErrorBox))
    , m_previousCloseQuestion(YSetCloseQuestion(&AskBeforeClosing))
    , m_previousView(YPresetManagerView::Install(this))
    , m_previousPresetName(YSetAskPresetNameFunction(&AskPresetName))
{
}

// Puts the hooks back in reverse order of installation. Nested instances must also die in reverse
// order of creation: m_previousView may point at an older instance, which has to be alive still
// when it becomes the view again.
YDialogServices::~YDialogServices()
{
    YSetAskPresetNameFunction(m_previousPresetName);
    YPresetManagerView::Install(m_previousView);
    YSetCloseQuestion(m_previousCloseQuestion);
    YSetShowErrorMessageHook(m_previousErrorBox);
}

void YDialogServices::RecomputeLayout(YControl* control)
{
    if (control != nullptr)
        control->RecomputeLayout();
}

void YDialogServices::ShowCaption(YPresetManagerCaptionButton* button, const YString& text, int32_t icon)
{
    if (button == nullptr)
        return;
    YContent content(text, 24);
    // Icon 0 means no icon, and the content then keeps its default image settings.
    if (icon != 0)
    {
        content.Edit().SetIcon(icon);
        content.Edit().imagePosition = 1;
    }
    button->content = content;
    // A button without an owner still takes the new content; only the repaint is left out.
    if (button->owner != nullptr)
        button->owner->Invalidate();
}

std::unique_ptr<YPresetProgress> YDialogServices::OpenProgress(YControl* parent, double maximum,
                                                               const YString& info)
{
    return std::make_unique<YPresetProgressWindow>(parent, maximum, info);
}

YPresetProgressWindow::YPresetProgressWindow(YControl* parent, double maximum, const YString& info)
    : m_window(std::make_unique<YProgressWindow>(YContent::FromText(info), parent, false, 1, YString(), 0.0,
                                                 maximum, 0.0))
{
    m_window->ShowAndActivate();
}

YPresetProgressWindow::~YPresetProgressWindow()
{
    // Runs before m_window is destroyed, so the window is hidden while it still exists.
    m_window->HideWindow();
}

void YPresetProgressWindow::SetInfo(const YString& text)
{
    // The 0 picks the window's only level; it comes last here but first in SetProgress below.
    m_window->SetInfo(YContent::FromText(text), 0);
}

void YPresetProgressWindow::SetProgress(double value)
{
    m_window->SetProgress(0, value);
    // Paints the new value at once, so that progress shows while the operation is still running.
    m_window->UpdateNow();
}

void YPresetProgressWindow::CheckCancelled()
{
    m_window->CheckCancelled();
}
