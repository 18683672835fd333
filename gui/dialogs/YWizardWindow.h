// YWizardWindow: the base of step-by-step windows: pages, a time line of their captions, Previous and Next.
#pragma once

#include "gui/controls/YControl.h"
#include "text/YContent.h"

#include <vector>

class YButton;
class YContainer;
class YLayoutBottom;
class YLayoutSwitch;
class YTimeLine;

// A subclass names its pages (AddPage), lets Build make a container per page ("Page0", ...), a time line
// with the captions and the buttons "Previous", "Next" (on the last page "Finish") and optionally
// "Cancel", then fills the page containers. The current page moves by one step; CanGoNext and CanGoBack
// may veto a move. Finish ends the modal run with ok (1); Cancel, Escape or closing the window end it
// with cancel (2). Main thread.
class YWizardWindow : public YWindow
{
public:
    YWizardWindow(YControl* parent, const YString& id, const YString& title, int32_t windowKind);
    ~YWizardWindow() override;

    // Asked before moving forward from `page` or finishing on it. Base: true.
    virtual bool CanGoNext(int32_t page);
    // Asked before moving back from `page`. Base: true.
    virtual bool CanGoBack(int32_t page);

    // Appends a page with a copy of `caption` (centred). Before Build.
    void AddPage(const YContent& caption);
    // Makes the controls for the pages added so far; with Cancel a "Cancel" button closing with cancel.
    void Build(bool withCancel);

    int32_t GetCurrentPage() const { return m_current; }
    int32_t GetPageCount() const { return int32_t(m_captions.size()); }
    // The container of page `index`, null outside the pages built.
    YContainer* GetPage(int32_t index) const;
    YButton* GetNextButton() const { return m_next; }
    YButton* GetPreviousButton() const { return m_previous; }
    YButton* GetCancelButton() const { return m_cancel; }
    YTimeLine* GetTimeLine() const { return m_timeLine; }

    // Repaints, enables "Previous" above the first page, names "Next" or "Finish", marks the current page
    // on the time line and shows its container.
    void Actualise() override;
    void Initialize() override;

private:
    // Actualise without laying the window out again.
    void ShowCurrentPage();
    void OnNext(YOnClickParams* params);
    void OnPrevious(YOnClickParams* params);

    std::vector<YContent> m_captions;
    YContainer* m_pages = nullptr;
    YLayoutSwitch* m_switch = nullptr;
    YTimeLine* m_timeLine = nullptr;
    std::vector<YContainer*> m_pageContainers;
    YButton* m_next = nullptr;
    YButton* m_previous = nullptr;
    YButton* m_cancel = nullptr;
    YLayoutBottom* m_buttonRow = nullptr;
    int32_t m_current = 0;
};
