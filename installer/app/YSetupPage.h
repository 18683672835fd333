// YSetupPage: one page of the installation wizard and the protocol by which the wizard moves between pages.
#pragma once

#include "gui/widgets/YPanel.h"

class YSetupWindow;
class YXmlItem;

// A wizard page: a hidden, unframed panel of a YSetupWindow, linked to the pages before and after it. The
// window enters a page with Activate and routes its three buttons to GoNext, GoBack and Exit; a derived
// page answers through the eight operations below. Pages hand their results on only through the
// installation definition and the window's values. Main thread.
class YSetupPage : public YPanel
{
public:
    // A hidden page with the id, no links, not final.
    YSetupPage(YSetupWindow* window, const YString& id);
    ~YSetupPage() override;

    // --- The page protocol, in order --------------------------------------------------------------------

    // Whether the page is passed over on arrival (in the given direction). Base: false.
    virtual bool IsSkipped(bool backwards);
    // The page became current and is shown. Base: nothing.
    virtual void OnActivate();
    // Whether "Next >" may be used. Base: true.
    virtual bool CanGoNext();
    // Whether "< Previous" may be used. Base: true.
    virtual bool CanGoBack();
    // Whether "Exit" is offered. Base: true.
    virtual bool CanExit();
    // Validates and applies the page before it is left forwards; false keeps the page. Base: true.
    virtual bool OnNext();
    // Called before the page is left backwards; false keeps the page. Base: true.
    virtual bool OnBack();
    // The wizard is left from this page. Base: nothing.
    virtual void OnExit();

    // --- What the window and the pages call -------------------------------------------------------------

    // Makes the page current, or passes it over (applying it with OnNext) to the next page in the
    // direction; running out of pages closes the window with 1. A YException while the page is passed
    // over or shown leads to the error page and an error box over this page.
    void Activate(bool backwards);
    // Sets the window's buttons for this page.
    void UpdateButtons();
    // The actions of "Next >", "< Previous" and "Exit".
    void GoNext();
    void GoBack();
    void Exit();

    YSetupWindow& GetSetupWindow() const { return *m_window; }
    // The installation definition's root.
    YXmlItem& GetDefinition() const;
    // The text with the window's path macros expanded.
    YString ExpandMacros(const YString& text) const;

    // The page after this one in the wizard order (null for the last and the closing pages).
    YSetupPage* NextPage = nullptr;
    // The page before this one (null for the first and the closing pages).
    YSetupPage* PreviousPage = nullptr;
    // A closing page: no "< Previous" and "Next >", "Exit" leaves without a question.
    bool IsFinal = false;

private:
    // Hides the page and activates the target in the direction, or closes the window with 1.
    void MoveTo(YSetupPage* target, bool backwards);
    bool IsFirstPage() const;
    bool IsLastPage() const;

    YSetupWindow* m_window;
};
