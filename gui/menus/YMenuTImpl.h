// YMenuT: the menu template's bodies: sizing, showing, keys, choosing, submenus and painting.
#pragma once

#include "core/sync/YERWLock.h"
#include "graphics/YAlphaMask.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YContentMeasure.h"
#include "gui/controls/YStyle.h"
#include "gui/menus/YMenuT.h"
#include "text/YControlVocabulary.h"

#include <algorithm>

template <typename T>
YMenuT<T>::YMenuT(YControl* owner, const YString& id)
    : Base(nullptr, id)
{
    this->InitWindow(owner, YString(), 0, {0, 0}, {1, 1}, false);
    this->Flags.Set(SelectOnMove);
    this->Flags.Set(SkipDisabledItems);
    this->Flags.Set(OwnsItems);
    // A pop-up: it closes with cancel when another window becomes active or a press lands in a window
    // it blocks, whatever the process-wide default for windows is.
    this->Flags.Set(CloseOnDeactivate);
    for (int bit :
         {int(ItemChecks), int(MultiSelect), int(ItemMovable), int(DragItems), int(MoveToScreenCenter),
          int(AutoSaveState), int(SaveWindowPos), int(AutoDetectMinimalSize)})
        this->Flags.Clear(bit);
    this->SetControlType(int32_t(YControlType::Menu));
    // A menu shows all its rows in columns; its scroll bar stays hidden.
    this->ScrollBar->SetVisible(false);
    this->CaptionType = 0;
    this->SetCaptionButtons(1);
    this->SetStandardSize();
    this->OnSelect.AddHandler(this, &YMenuT::OnCurrentItemChanged);
    this->EnsureItemList();
}

template <typename T>
YMenuT<T>::~YMenuT()
{
    // A submenu shown beside this menu keeps no link back to a dead parent.
    if (OpenSubmenu != nullptr)
        OpenSubmenu->ParentMenu = nullptr;
    if (ParentMenu != nullptr && ParentMenu->OpenSubmenu == this)
        ParentMenu->OpenSubmenu = nullptr;
}

template <typename T>
int32_t YMenuT<T>::ArrowColumnWidth(YDrawer& drawer)
{
    YAlphaMask* arrow = drawer.GetIcon(int32_t(YStdIcon::Right));
    return (arrow != nullptr ? arrow->GetWidth() : 0) + ArrowGap;
}

template <typename T>
YVector2DT<int> YMenuT<T>::GetContentSize()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YVector2DT<int> size = Base::GetContentSize();
    const YRectT<int> screen = YControl::GetScreenArea(this);
    const int32_t screenW = std::max(screen.right + 1 - screen.left, 1);
    const int32_t screenH = std::max(screen.bottom + 1 - screen.top, 1);
    const int32_t count = this->GetItemCount();
    this->WithMeasuringDrawer(
        [&](YDrawer& drawer)
        {
            HasSubmenuItems = false;
            for (int32_t i = 0; i < count; ++i)
                HasSubmenuItems = HasSubmenuItems || this->GetItem(i)->Submenu != nullptr;
            int32_t arrow = HasSubmenuItems ? ArrowColumnWidth(drawer) : 0;
            if (this->Flags.Get(ItemChecks))
                arrow += this->GetCheckBoxSize() + 2 * this->CheckBoxMargin;
            const int32_t h0 = this->GetItemHeight();
            if (VariableRowHeights)
            {
                this->ItemHeight = 0;
                int32_t sumH = 0;
                int32_t maxW = arrow + 1;
                for (int32_t i = 0; i < count; ++i)
                {
                    const YVector2DT<int> s = YContentGetSize(this->GetItem(i)->GetContent(), drawer);
                    sumH += s.y;
                    maxW = std::max(maxW, s.x + arrow);
                }
                SetColumnCount(1);
                size = {std::max(size.x, maxW), std::max(size.y, sumH)};
                return;
            }
            int32_t maxW = arrow + 1;
            int32_t maxH = h0 - 2;
            for (int32_t i = 0; i < count; ++i)
            {
                const int32_t w =
                    YContentGetWidthForHeight(this->GetItem(i)->GetContent(), drawer, h0 - 2) + arrow;
                if (w > screenW)
                {
                    // A row wider than the screen: the widths come from the wrapped rows alone.
                    maxW = maxH = 1;
                    break;
                }
                maxW = std::max(maxW, w);
            }
            for (int32_t i = 0; i < count; ++i)
            {
                int32_t used = 0;
                const int32_t h =
                    YContentGetHeightForWidth(this->GetItem(i)->GetContent(), drawer, screenW - arrow, &used);
                maxW = std::max(maxW, used + arrow);
                maxH = std::max(maxH, h);
            }
            const int32_t rowH = std::max(maxH + 2, h0);
            this->ItemHeight = rowH;
            this->Flags.Set(AbsoluteItemHeight);
            const int32_t columnW = maxW + 4;
            const int32_t rowsFit = std::max(screenH / rowH, 1);
            int32_t columns = (rowsFit + count - 1) / rowsFit;
            columns = std::max(columns, this->ColumnCount);
            columns = std::max(std::min(columns, screenW / columnW), 1);
            const int32_t rows = (count + columns - 1) / columns;
            SetColumnCount(columns);
            size = {std::max(size.x, columns * columnW), std::max(size.y, rows * rowH)};
        });
    return size;
}

template <typename T>
int32_t YMenuT<T>::GetItemContentHeight(int32_t index)
{
    if (!VariableRowHeights)
        return Base::GetItemContentHeight(index);
    if (!this->IsValidIndex(index))
        return 0;
    int32_t height = 0;
    this->WithMeasuringDrawer([&](YDrawer& drawer)
                              { height = YContentGetHeight(this->GetItem(index)->GetContent(), drawer); });
    return std::max(height, 1);
}

template <typename T>
void YMenuT<T>::SetColumnCount(int32_t count)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    count = std::max(count, 1);
    if (count == this->ColumnCount)
        return;
    this->ColumnCount = count;
    if (this->Flags.Get(Initialized))
        this->Actualise();
}

template <typename T>
void YMenuT<T>::SizeWindow()
{
    this->ComputeMinimalSizes();
    const YVector2DT<int> inner = GetContentSize();
    YStyle* style = this->GetEffectiveStyle();
    this->Size = style != nullptr ? style->GetControlSizeForContent(this, inner) : inner;
    this->MinimalSize = this->Size;
}

template <typename T>
void YMenuT<T>::PrepareShow(YControl* owner)
{
    if (owner != YControl::kKeepOwner && owner != nullptr)
        this->AdoptStyle(owner);
    SizeWindow();
    this->SetWindowPosition(YControl::GetScreenMousePosition());
    ChosenItem = nullptr;
    ChosenId = ~uint64_t(0);
    OpenSubmenu = ParentMenu = nullptr;
    NotifyControl = nullptr;
}

template <typename T>
int32_t YMenuT<T>::ShowModal(YControl* owner)
{
    PrepareShow(owner);
    YControl::ShowModal(owner);
    return ChosenId != ~uint64_t(0) ? 1 : 2;
}

template <typename T>
void YMenuT<T>::ShowModeless(YControl* owner)
{
    PrepareShow(owner);
    YControl::ShowModeless(owner);
}

template <typename T>
YMenuT<T>* YMenuT<T>::GetRootMenu()
{
    YMenuT* root = this;
    while (root->ParentMenu != nullptr)
        root = root->ParentMenu;
    return root;
}

// --- Keys and choosing -----------------------------------------------------------------------------------

template <typename T>
int32_t YMenuT<T>::ProcessMessage(YControlMessage* message)
{
    using Type = YControlMessageType;
    if (message->type == Type::KeyDown)
    {
        switch (message->key)
        {
        case YKeyReturn:
        case YKeySpace:
            ExecuteCurrentItem();
            return 1;
        case YKeyEscape:
            ChosenId = ~uint64_t(0);
            CloseMenu(GetRootMenu(), 2);
            return 1;
        case YKeyLeft:
            if (ParentMenu != nullptr)
            {
                YMenuT* parent = ParentMenu;
                parent->BringToFront();
                parent->OpenSubmenu = nullptr;
                ParentMenu = nullptr;
                for (YMenuT* m = this; m != nullptr;)
                {
                    YMenuT* next = m->OpenSubmenu;
                    m->HideWindow();
                    m->OpenSubmenu = nullptr;
                    m = next;
                }
            }
            else if (NotifyControl != nullptr)
                this->ForwardMessage(NotifyControl, message);
            return 1;
        case YKeyRight:
            if (this->IsValidIndex(this->CurrentItem) && this->GetItem(this->CurrentItem)->Submenu != nullptr)
            {
                OpenSubmenuOfItem(this->CurrentItem);
                if (OpenSubmenu != nullptr)
                    OpenSubmenu->BringToFront();
            }
            else if (NotifyControl != nullptr)
                this->ForwardMessage(NotifyControl, message);
            return 1;
        default:
            Base::ProcessMessage(message);
            return 1;
        }
    }
    if (message->type == Type::KeyUp)
    {
        switch (message->key)
        {
        case YKeyReturn:
        case YKeyEscape:
        case YKeyLeft:
        case YKeyRight:
        case YKeySpace:
            return 1;
        default:
            return Base::ProcessMessage(message);
        }
    }
    // Showing holds CloseOnDeactivate off, so the activation changes of the showing itself close nothing.
    if (message->type == Type::Activation && message->active == 0 && this->ModalResult == 0 &&
        this->Flags.Get(CloseOnDeactivate))
    {
        OnDeactivated(message->otherWindow);
        return 1;
    }
    return Base::ProcessMessage(message);
}

template <typename T>
void YMenuT<T>::ChooseItem(YControlMessage* message, int32_t index)
{
    Base::ChooseItem(message, index);
    if (message->type == YControlMessageType::LeftUp)
        ExecuteCurrentItem();
}

template <typename T>
void YMenuT<T>::ExecuteCurrentItem()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (!this->IsValidIndex(this->CurrentItem))
        return;
    T* item = this->GetItem(this->CurrentItem);
    if (item->Submenu != nullptr)
    {
        OpenSubmenuOfItem(this->CurrentItem);
        return;
    }
    if ((item->Flags & YItemEnabled) == 0)
        return;
    YMenuT* root = GetRootMenu();
    root->ChosenItem = item;
    item->OnClick.Post(YOnNotifyParams{nullptr, item});
    root->ChosenId = item->Id;
    CloseMenu(root, 1);
}

template <typename T>
void YMenuT<T>::CloseMenu(YMenuT* menu, int32_t result)
{
    menu->SetOpenSubmenu(nullptr, -1);
    if (menu->NotifyControl != nullptr)
    {
        YControlMessage closed;
        closed.type = YControlMessageType::PopupResult;
        closed.sender = menu;
        closed.result = result;
        menu->NotifyControl->ProcessMessage(&closed);
        return;
    }
    menu->CloseWindow(result);
}

// --- Submenus and deactivation --------------------------------------------------------------------------

template <typename T>
void YMenuT<T>::OnCurrentItemChanged(YOnNotifyParams* /*params*/)
{
    OpenSubmenuOfItem(this->CurrentItem);
}

template <typename T>
void YMenuT<T>::OpenSubmenuOfItem(int32_t index)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (!this->IsValidIndex(index))
        return;
    T* item = this->GetItem(index);
    SetOpenSubmenu((item->Flags & YItemEnabled) != 0 ? item->Submenu : nullptr, index);
}

template <typename T>
void YMenuT<T>::SetOpenSubmenu(YMenuT* sub, int32_t index)
{
    if (sub == OpenSubmenu)
        return;
    for (YMenuT* m = OpenSubmenu; m != nullptr;)
    {
        YMenuT* next = m->OpenSubmenu;
        m->HideWindow();
        m->OpenSubmenu = nullptr;
        m->ParentMenu = nullptr;
        m = next;
    }
    OpenSubmenu = sub;
    if (sub == nullptr)
        return;
    sub->AdoptStyle(this);
    sub->SizeWindow();
    const YRectT<int> row = this->GetItemRect(index);
    sub->SetWindowPosition(
        {this->Position.x + this->GetEffectiveSize().x, this->Position.y + (row.IsEmpty() ? 0 : row.top)});
    sub->ChosenItem = nullptr;
    sub->OpenSubmenu = nullptr;
    sub->ParentMenu = this;
    sub->ShowWindow();
    this->BringToFront();
}

template <typename T>
void YMenuT<T>::OnDeactivated(YControl* window)
{
    YMenuT* root = GetRootMenu();
    if (root->NotifyControl != nullptr)
        return;
    for (YMenuT* m = OpenSubmenu; m != nullptr; m = m->OpenSubmenu)
        if (m == window)
            return;
    for (YMenuT* m = ParentMenu; m != nullptr; m = m->ParentMenu)
        if (m == window)
            return;
    ChosenId = ~uint64_t(0);
    CloseMenu(root, 2);
}

// --- Painting, cursor and state ----------------------------------------------------------------------------

template <typename T>
void YMenuT<T>::PaintItemContent(YDrawer& drawer, const YContent& content, const YRectT<int>& rect,
                                 uint8_t state, int32_t index)
{
    YRectT<int> inner = rect;
    if (HasSubmenuItems)
    {
        YAlphaMask* arrow = drawer.GetIcon(int32_t(YStdIcon::Right));
        const int32_t column = ArrowColumnWidth(drawer);
        if (arrow != nullptr && this->IsValidIndex(index) && this->GetItem(index)->Submenu != nullptr)
            drawer.PaintAlphaMaskFitted({rect.right + 1 - column, rect.top, rect.right, rect.bottom}, *arrow,
                                        {0, 0, arrow->GetWidth() - 1, arrow->GetHeight() - 1}, 0,
                                        drawer.GetColor(1), YColorOp::Alphablend);
        inner.right -= column;
    }
    Base::PaintItemContent(drawer, content, inner, state, index);
}

template <typename T>
int32_t YMenuT<T>::GetCursor(YVector2DT<int> point, YCursor*& /*custom*/)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return int32_t(this->ItemFromPoint(point.x, point.y) >= 0 ? YStdCursor::Link : YStdCursor::No);
}

template <typename T>
bool YMenuT<T>::SaveState(YXmlItem& item)
{
    return YControl::SaveState(item);
}

template <typename T>
void YMenuT<T>::LoadState(YXmlItem& item)
{
    YControl::LoadState(item);
    this->ClearMarks();
}
