// YTabSet: mouse and key messages, shortcuts forwarded to the selected page, the context menu and popups.
#include "core/events/YEventProcessor.h"
#include "core/sync/YERWLock.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/tabs/YTabSet.h"

// --- Messages ------------------------------------------------------------------------------------------

void YTabSet::UpdateHotTab(int32_t x, int32_t y)
{
    // Repaints when the hot tab changes, not on every mouse move. Off the tabs TabAt gives -1,
    // which clears the highlight at the next paint.
    YControlLocker locker(this, YERWLock::ModeWrite);
    const int32_t hot = TabAt(x, y);
    if (hot == hotTab)
        return;
    hotTab = hot;
    RepaintAll();
}

int32_t YTabSet::ProcessMessage(YControlMessage* message)
{
    // Messages come in window coordinates, while TabAt and the tab rectangles count from the tab
    // set's own origin.
    const int32_t x = message->x - WindowOrigin.x;
    const int32_t y = message->y - WindowOrigin.y;
    const YRectT<int> v = VisibleRect;
    switch (message->type)
    {
    case YControlMessageType::LeftDown:
    {
        // The visible rectangle is tested first because TabAt also finds tabs that are scrolled
        // out of view.
        const int32_t index = v.left <= x && x <= v.right && v.top <= y && y <= v.bottom ? TabAt(x, y) : -1;
        if (index >= 0)
        {
            Button& tab = *m_tabs[size_t(index)];
            // Ctrl matters just for tabs with a page; on a tab without one, Ctrl+click selects
            // like a plain click.
            if ((message->modifiers & YModifierCtrl) != 0 && tab.page != nullptr)
            {
                // Ctrl+click toggles: a second one puts the page's controls back into the tab set.
                if (tab.popupWindow != nullptr)
                    CloseTabPopup(index);
                else
                    ShowTabPopup(index);
            }
            else
                SetSelectedValue(YValueRef<int32_t>(index), true);
        }
        // Comes after the selection, which may have scrolled another tab under the pointer.
        UpdateHotTab(x, y);
        return 1;
    }
    case YControlMessageType::MouseMove:
        UpdateHotTab(x, y);
        return 1;
    // Taken here so the base class does not handle the press; the action follows on release.
    case YControlMessageType::RightDown:
        return 1;
    case YControlMessageType::RightUp:
        if (!IsFitAllButtons())
            ShowContextMenu();
        else if (const int32_t index = TabAt(x, y); index >= 0)
            ShowTabPopup(index);
        return 1;
    case YControlMessageType::KeyDown:
        if (YIsLeftOrRight(message->key))
        {
            const int32_t s = GetSelectedIndex();
            const int32_t next = YStepByArrow(message->key, s, GetTabCount());
            if (next != s)
                SetSelectedValue(YValueRef<int32_t>(next), true);
            // Left and Right are used up even when the selection cannot move, and their releases
            // are taken below to match.
            return 1;
        }
        break;
    case YControlMessageType::KeyUp:
        if (YIsLeftOrRight(message->key))
            return 1;
        break;
    default:
        break;
    }
    return YControl::ProcessMessage(message);
}

int32_t YTabSet::PreviewMessage(YControl* child, YControlMessage* message)
{
    // The index is used unclamped here: if an owner's int is out of range, no page is offered the
    // key.
    const int32_t s = *m_selection;
    if (s < 0 || s >= GetTabCount() || m_tabs[size_t(s)]->page == nullptr)
        return YControl::PreviewMessage(child, message);
    YControl* page = m_tabs[size_t(s)]->page;
    // Mouse button bits are removed, so a shortcut still matches while a button is held down.
    const uint8_t modifiers =
        uint8_t(message->modifiers & ~(YModifierLeft | YModifierMiddle | YModifierRight));
    if (message->type == YControlMessageType::KeyDown)
    {
        YOnKeyboardShortcutParams params;
        params.sender = page;
        params.control = page;
        params.key = message->key;
        params.modifiers = modifiers;
        params.x = message->x;
        params.y = message->y;
        params.preview = 0;
        if (page->OnKeyboardShortcut.PostToEveryMatching(&YEventProcessor::GetGlobal(), params))
            return 1;
    }
    else if (message->type == YControlMessageType::KeyUp)
    {
        // The release is checked against the shortcuts without running them, and is swallowed when
        // one matches, so the child does not get a release whose press was used up here.
        if (page->OnKeyboardShortcut.AnyHandlerMatches(
                [&](const YKeyboardShortcut& shortcut)
                { return shortcut.Matches(message->key, modifiers, 0); }))
            return 1;
    }
    return YControl::PreviewMessage(child, message);
}

int32_t YTabSet::GetCursor(YVector2DT<int> point, YCursor*& custom)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (TabAt(point.x, point.y) >= 0)
        return int32_t(YStdCursor::Link);
    return YControl::GetCursor(point, custom);
}

// --- Context menu and popups ------------------------------------------------------------------------------

void YTabSet::ShowContextMenu()
{
    // Kept in a member because the menu is shown modeless and must outlive this call; a new menu
    // replaces the previous one.
    contextMenu = std::make_unique<YMenu>(nullptr, YString("YTabSetContextMenu"));
    {
        YControlLocker locker(this, YERWLock::ModeRead);
        for (int32_t i = 0; i < GetTabCount(); ++i)
        {
            // The item's id is the tab index, which OnContextMenuClose turns back into a
            // selection.
            auto* item = new YMenuItem(m_tabs[size_t(i)]->content.GetText(), -1, uint64_t(i));
            item->Content = m_tabs[size_t(i)]->content;
            contextMenu->AddItem(item);
        }
    }
    contextMenu->OnClose.AddHandler(this, &YTabSet::OnContextMenuClose);
    contextMenu->ShowModeless(this);
}

void YTabSet::OnContextMenuClose(YOnNotifyParams*)
{
    if (contextMenu == nullptr || contextMenu->ChosenId == YMenuItem::kNoId)
        return;
    const int64_t chosen = int64_t(contextMenu->ChosenId);
    // Checked against the present count, since the id was given when the menu was built.
    if (chosen < 0 || chosen >= GetTabCount())
        return;
    // OnChange is posted separately, so it is sent even when the chosen tab was already selected;
    // SetSelectedValue would return early and post nothing.
    SetSelectedValue(YValueRef<int32_t>(int32_t(chosen)), false);
    PostOnChange();
}

void YTabSet::ShowTabPopup(int32_t index)
{
    Button* tab = GetTab(index);
    if (!Flags.Get(TabSetPopupsAllowed) || tab == nullptr || tab->page == nullptr)
        return;
    // A tab has at most one popup: an existing window is laid out again and brought forward.
    if (tab->popupWindow != nullptr)
    {
        tab->popupWindow->RecomputeLayout();
        tab->popupWindow->ShowWindow();
        tab->popupWindow->BringToFront();
        return;
    }
    const YString id = YString("TabPopup") + Id + YString::FromInteger(index);
    auto window = std::make_unique<YWindow>(Window, id, tab->content.GetText(), 1);
    window->Tags.SetValue(0, index);
    window->SetCaptionContent(tab->content);
    window->Flags.Clear(SaveSubcontrolState);
    window->Flags.Set(Transparent);
    auto* container = new YContainer(window.get(), YString("PopupContainer"));
    window->SetClientControl(container);
    // The page's children move and the page itself stays in its place, empty, ready to take them
    // back in CloseTabPopup.
    tab->page->MoveChildrenTo(container, false);
    tab->page->RecomputeLayout();
    window->OnClose.AddHandler(this, &YTabSet::OnPopupClose);
    window->ComputeMinimalSizes();
    tab->popupContainer = container;
    // Stored before the window is shown, because OnPopupClose finds the tab by comparing this
    // pointer.
    tab->popupWindow = std::move(window);
    tab->popupWindow->ShowWindow();
}

void YTabSet::CloseTabPopup(int32_t index)
{
    Button* tab = GetTab(index);
    if (!Flags.Get(TabSetPopupsAllowed) || tab == nullptr || tab->popupWindow == nullptr ||
        tab->page == nullptr)
        return;
    // Taken from the record first: closing may report back through OnPopupClose.
    std::unique_ptr<YControl> window = std::move(tab->popupWindow);
    YControl* container = tab->popupContainer;
    tab->popupContainer = nullptr;
    window->Close();
    // The container belongs to the window, which is destroyed when this method returns, so the
    // children must move back to the page before that.
    container->MoveChildrenTo(tab->page, false);
    tab->page->RecomputeLayout();
}

void YTabSet::OnPopupClose(YOnNotifyParams* params)
{
    auto* window = static_cast<YControl*>(params->sender);
    // If CloseTabPopup started the closing, the record is already empty, no tab matches and the
    // work is not done twice. If the window was closed directly, the match leads to CloseTabPopup.
    for (int32_t i = 0; i < GetTabCount(); ++i)
        if (m_tabs[size_t(i)]->popupWindow.get() == window)
        {
            CloseTabPopup(i);
            return;
        }
}
