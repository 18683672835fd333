// YContainerWithTabSet: a panel with a tab set on top and a page area that shows one page per tab.
#pragma once

#include "gui/widgets/YPanel.h"
#include "gui/widgets/tabs/YTabSet.h"

class YLayoutSwitch;

// The usual way to use a tab set: the tab set (fitted, popups allowed) over a page area whose switch
// layout keeps the size of the largest page; the tab set shows and hides the pages. The tab set's
// OnChange is passed on as the container's own. Main thread.
class YContainerWithTabSet : public YPanel
{
public:
    // The page area: documents every page of the tab set in turn.
    class YContainerType : public YPanel
    {
    public:
        YContainerType(YContainerWithTabSet* container, const YString& id, bool framed);
        // Selects each tab in turn (with notification) and documents its page as a sub-window (nested in
        // a running walk); the last stays selected.
        void GenerateDoc(YDocumentationContext* context) override;
        void OnCollapsedChanged() override { PostOnChange(); }

        YContainerWithTabSet* container;
    };

    YContainerWithTabSet(YControl* parent, const YString& id, bool framed, bool pagesFramed);

    // Appends the page (a child of the page area, or null) to the switch layout and adds its tab.
    YTabSet::Button* AddTab(const YContent& content, YControl* page);
    void OnCollapsedChanged() override { PostOnChange(); }

    YTabSet* tabSet = nullptr;
    YContainerType* pageArea = nullptr;
    YLayoutSwitch* pageLayout = nullptr;

private:
    void OnTabSetChange(YOnNotifyParams* params);
};
