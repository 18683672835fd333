// YContainerWithTabSet: the tab set, the page area with its switch layout and the documentation walk.
#include "gui/widgets/tabs/YContainerWithTabSet.h"

#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutSide.h"
#include "text/locale/YTranslationDictionary.h"

// Joins a row of tabs with an area that holds their pages. AddTab gives a page to the switch
// layout of the area and to the tab set, which ties it to its button. A change of tab comes back
// through OnTabSetChange and leaves as the container's own OnChange. For documentation the page
// area walks through the tabs by selecting them one after another.
YContainerWithTabSet::YContainerType::YContainerType(YContainerWithTabSet* container_, const YString& id,
                                                     bool framed)
    : YPanel(container_, id, framed)
    , container(container_)
{
}

void YContainerWithTabSet::YContainerType::GenerateDoc(YDocumentationContext* context)
{
    YTabSet* tabs = container->tabSet;
    for (int32_t i = 0; i < tabs->GetTabCount(); ++i)
    {
        // The page is selected and the tab set brought up to date before its documentation is
        // written. The old selection is not restored: the last tab stays selected after the walk.
        tabs->SetSelectedValue(YValueRef<int32_t>(i), true);
        tabs->Actualise();
        // Each page is a sub-window of its own; the anchor "#" writes it however often it comes.
        YString anchor("#");
        if (YControl* page = tabs->GetTab(i)->page)
            page->GenerateSubWindowDoc(context, anchor, -1);
    }
}

YContainerWithTabSet::YContainerWithTabSet(YControl* parent, const YString& id, bool framed, bool pagesFramed)
    : YPanel(parent, id, framed)
{
    auto* vertical = new YLayoutVertical(this);
    // The tab set shares the container's id, while the page area gets a suffix that tells the two
    // apart.
    tabSet = new YTabSet(this, id, true);
    tabSet->Flags.Set(TabSetPopupsAllowed);
    tabSet->LayoutRatio.y = 0;
    tabSet->SetHelp(YTranslate(YString("<name>Tab selector</name> switches between subsections.")));
    vertical->AddControl(tabSet);
    pageArea = new YContainerType(this, id + YString("Panel"), pagesFramed);
    pageArea->Flags.Set(Transparent);
    pageArea->SetControlType(int32_t(pagesFramed ? YControlType::Panel : YControlType::Empty));
    pageArea->SetStandardSize();
    vertical->AddControl(pageArea);
    pageLayout = new YLayoutSwitch(pageArea);
    pageLayout->measureAll = true;
    // Connected last, when the tab set, the page area and its layout all exist.
    tabSet->OnChange.AddHandler(this, &YContainerWithTabSet::OnTabSetChange);
}

// A null page is allowed and gives a tab with nothing to switch to; GenerateDoc tests for it.
// Otherwise the page is in the layout before the tab set learns of it.
YTabSet::Button* YContainerWithTabSet::AddTab(const YContent& content, YControl* page)
{
    if (page != nullptr)
        pageLayout->AddControl(page);
    return tabSet->AddTab(content, page);
}

void YContainerWithTabSet::OnTabSetChange(YOnNotifyParams*)
{
    // Listeners can attach to the container and need not know the inner tab set.
    ExecuteOnChange();
}
