// YSetupPage: entering, passing over and leaving wizard pages, and the buttons each page offers.
#include "installer/app/YSetupPage.h"

#include "core/YException.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/widgets/YButton.h"
#include "installer/app/YLargeResourceLibrary.h"
#include "installer/app/YSetupWindow.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

// Moves the wizard from page to page and ends it. A button action first asks the page's own hooks,
// then MoveTo hides the page and calls Activate on its neighbour, which either shows itself and
// becomes the window's CurrentPage or passes control on in the same direction. Running out of
// neighbours finishes the window with 1, leaving through Exit finishes it with 2. Failures on
// entry are diverted to the window's ErrorPage, with ActivatingErrorPage shared through the window
// to stop that diversion from repeating.
YSetupPage::YSetupPage(YSetupWindow* window, const YString& id)
    : YPanel(window, id, false)
    , m_window(window)
{
    SetStateFlag(Visible, false);
}

YSetupPage::~YSetupPage() = default;

bool YSetupPage::IsSkipped(bool)
{
    return false;
}

void YSetupPage::OnActivate()
{
}

bool YSetupPage::CanGoNext()
{
    return true;
}

bool YSetupPage::CanGoBack()
{
    return true;
}

bool YSetupPage::CanExit()
{
    return true;
}

bool YSetupPage::OnNext()
{
    return true;
}

bool YSetupPage::OnBack()
{
    return true;
}

void YSetupPage::OnExit()
{
}

YXmlItem& YSetupPage::GetDefinition() const
{
    return m_window->GetDefinition();
}

YString YSetupPage::ExpandMacros(const YString& text) const
{
    return m_window->GetPathMacros().Expand(text);
}

bool YSetupPage::IsFirstPage() const
{
    const std::vector<YSetupPage*>& pages = m_window->GetPages();
    return !pages.empty() && pages.front() == this;
}

bool YSetupPage::IsLastPage() const
{
    const std::vector<YSetupPage*>& pages = m_window->GetPages();
    return !pages.empty() && pages.back() == this;
}

void YSetupPage::MoveTo(YSetupPage* target, bool backwards)
{
    SetVisible(false);
    if (target)
        target->Activate(backwards);
    else
        m_window->Finish(1);
}

void YSetupPage::Activate(bool backwards)
{
    YSetupWindow& window = *m_window;
    const bool isErrorPage = this == window.ErrorPage;
    // Set before anything can throw, and kept on the window rather than the page, so that a page
    // reached from a skipped error page also sees it.
    if (isErrorPage)
        window.ActivatingErrorPage = true;
    bool shown = false;
    try
    {
        if (IsSkipped(backwards))
        {
            YSetupPage* target = backwards ? PreviousPage : NextPage;
            // With no page left in the direction, OnNext is not called and MoveTo closes the
            // window. For linked pages A, B, C with B skipped going forwards, B.OnNext runs, then
            // C is activated from within this call.
            if (target)
                OnNext();
            MoveTo(target, backwards);
            if (isErrorPage)
                window.ActivatingErrorPage = false;
            return;
        }
        window.CurrentPage = this;
        SetVisible(true);
        UpdateButtons();
        shown = true;
    }
    catch (const YException& e)
    {
        SetVisible(false);
        // A failure on the way to the error page must not lead to it again: the message is shown and
        // the wizard ends as if left with "Exit".
        if (isErrorPage || window.ActivatingErrorPage || !window.ErrorPage)
        {
            window.ActivatingErrorPage = false;
            YShowErrorMessage(YContent::FromText(e.message), this);
            window.Finish(2);
            return;
        }
        // The error page is entered first, so it already stands behind the message box.
        window.ErrorPage->Activate(false);
        YShowErrorMessage(YContent::FromText(e.message), this);
        return;
    }
    if (isErrorPage)
        window.ActivatingErrorPage = false;
    if (!shown)
        return;
    // Layout and pending events come first, so the page can appear before OnActivate starts work
    // that may take long. OnActivate runs outside the try above: its exceptions pass to the caller
    // of Activate.
    window.RecomputeLayout();
    window.PumpEvents();
    OnActivate();
}

void YSetupPage::UpdateButtons()
{
    YSetupWindow& window = *m_window;
    YButton* previous = window.GetPreviousButton();
    YButton* next = window.GetNextButton();
    YButton* exit = window.GetExitButton();
    // All three buttons must exist before any is touched; otherwise the bar is left as it is.
    if (!previous || !next || !exit)
        return;
    previous->SetVisible(!IsFinal);
    next->SetVisible(!IsFinal);
    next->SetEnabled(!IsLastPage() && CanGoNext());
    previous->SetEnabled(!IsFirstPage() && CanGoBack());
    exit->SetVisible(CanExit());
}

void YSetupPage::GoNext()
{
    // The order matters: OnNext, which may apply changes, runs only once moving on is allowed, and
    // its false leaves the page shown.
    if (IsLastPage() || !CanGoNext() || !OnNext())
        return;
    MoveTo(NextPage, false);
}

void YSetupPage::GoBack()
{
    if (IsFirstPage() || !CanGoBack() || !OnBack())
        return;
    MoveTo(PreviousPage, true);
}

void YSetupPage::Exit()
{
    // The abort page is itself final, so after a confirmed exit its own Exit takes this branch and
    // ends the wizard without asking again.
    if (IsFinal)
    {
        OnExit();
        m_window->Finish(2);
        return;
    }
    // The definition may replace the question through its "exitconfirm" attribute; the translated
    // text is the fallback.
    const YString question = GetDefinition().GetAttribute(
        YString("exitconfirm"), YTranslate(YString("Are you sure you want to exit the installation.")));
    if (!YAskQuestion(YContent::FromText(question), this))
        return;
    OnExit();
    SetVisible(false);
    if (m_window->AbortPage)
        m_window->AbortPage->Activate(false);
    else
        m_window->Finish(2);
}
