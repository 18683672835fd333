// YMenuBarT: the menu bar's bodies: entries, measuring, painting, the active entry and messages.
#pragma once

#include "core/sync/YERWLock.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/drawing/YDrawerClipper.h"
#include "gui/controls/YContentMeasure.h"
#include "gui/controls/YContentPaint.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "gui/controls/YStyle.h"
#include "gui/menus/YMenuBarT.h"
#include "text/YControlVocabulary.h"

#include <algorithm>

// Keeps a strip of overlapping entries and shows the active entry's menu below it. ProcessMessage
// turns mouse, key and focus input into changes of MenusOpen and ActiveItem; SetActiveItem then
// closes the old entry's menu and opens the new one's if MenusOpen is set. A shown menu reports
// its end through PopupResult, which clears MenusOpen and hides it. Rectangles derive from the
// widths LayoutItems stored, so entries must be measured before painting or hit testing. Methods
// nest their locks on the bar, which relies on the lock admitting a thread that already holds it.
template <typename TMenu>
YMenuBarT<TMenu>::Item::Item(const YContent& content, TMenu* menu, bool ownsMenu, bool enabled)
    : Content(content)
    , Menu(menu)
    , Flags(uint8_t((ownsMenu ? 1 : 0) | (enabled ? 2 : 0)))
{
    // The corrector lives in the menu's tags, so a menu destroyed before this entry sets Menu to
    // null and the destructor does not touch it again.
    if (menu != nullptr)
        menu->Tags.SetObject(kCorrectorTag, new ItemCorrector(this), 2);
}

template <typename TMenu>
YMenuBarT<TMenu>::Item::~Item()
{
    if (Menu != nullptr)
    {
        // Kept in a local because destroying the corrector sets Menu to null, and the pointer is
        // still needed for the delete.
        TMenu* menu = Menu;
        // The corrector would otherwise outlive this entry in a menu that lives on.
        menu->Tags.Clear(kCorrectorTag);
        if ((Flags & 1) != 0)
            delete menu;
    }
    if (UserValueKind == 2)
        delete UserValue;
}

template <typename TMenu>
YMenuBarT<TMenu>::YMenuBarT(YControl* parent, const YString& id)
    : YControl(parent, id)
{
    SetControlType(int32_t(YControlType::MenuBar));
    Flags.Set(TabStop);
    SetStandardSize();
}

template <typename TMenu>
YMenuBarT<TMenu>::~YMenuBarT()
{
    // Entries and their owned menus go while OnMenu and the base control still exist; left to
    // member destruction, they would go after OnMenu.
    Items.Clear();
}

// The new entry has Width 0 until LayoutItems next runs, so its rectangle spans just the side
// sizes till then.
template <typename TMenu>
void YMenuBarT<TMenu>::AddItem(Item* item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    Items.Add(item);
}

template <typename TMenu>
void YMenuBarT<TMenu>::LayoutItems(int32_t height)
{
    auto measure = [&](YDrawer& drawer)
    {
        for (Item* item : Items)
        {
            item->Content.SetAlignment(0);
            const YVector2DT<int> size = YContentGetSize(item->Content, drawer);
            item->Width = size.x;
            item->Height = size.y;
            // Single-line content lower than the bar is stretched to `height` and may need more
            // width for it; multi-line content keeps its natural size. A `height` of 0 never
            // enters this branch.
            if (item->Height < height && !YContentIsMultiLine(item->Content))
            {
                item->Width = std::max(item->Width, YContentGetWidthForHeight(item->Content, drawer, height));
                item->Height = height;
            }
        }
    };
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(this, GetEffectiveStyle());
    measure(drawer);
}

template <typename TMenu>
YVector2DT<int> YMenuBarT<TMenu>::GetContentSize()
{
    // A write lock, although this is a query: LayoutItems stores new sizes in the entries.
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (Items.IsEmpty())
        return {0, 0};
    LayoutItems(0);
    YStyle* style = GetEffectiveStyle();
    auto metric = [&](YStdMetric m) { return style != nullptr ? style->GetMetric(int32_t(m)) : 0; };
    int32_t width = 0;
    int32_t height = 0;
    for (Item* item : Items)
    {
        width += item->Width + metric(YStdMetric::MenuBarLeftSize) + metric(YStdMetric::MenuBarRightSize);
        height = std::max(height, item->Height);
    }
    // Each neighbouring pair shares one overlap. Widths 40 and 50 with sides 5 + 5 and overlap 4
    // give 50 + 60 - 4 = 106.
    width -= (Items.GetCount() - 1) * metric(YStdMetric::MenuBarOverlapSize);
    return {width, height};
}

template <typename TMenu>
void YMenuBarT<TMenu>::Initialize()
{
    YControl::Initialize();
    YControlLocker locker(this, YERWLock::ModeWrite);
    // The client rectangle's edges are inclusive, so top 0 and bottom 23 make a height of 24.
    LayoutItems(ClientRect.bottom + 1 - ClientRect.top);
}

template <typename TMenu>
YRectT<int> YMenuBarT<TMenu>::GetItemRect(int32_t index)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // With inclusive edges, a right edge of -1 left of 0 makes a rectangle that contains no point.
    if (index < 0 || index >= Items.GetCount())
        return {0, 0, -1, -1};
    YStyle* style = GetEffectiveStyle();
    auto metric = [&](YStdMetric m) { return style != nullptr ? style->GetMetric(int32_t(m)) : 0; };
    const int32_t sides = metric(YStdMetric::MenuBarLeftSize) + metric(YStdMetric::MenuBarRightSize);
    int32_t x = ClientRect.left;
    // Each step goes back by the overlap. With widths 40 and 50, sides 10, overlap 4 and left 0,
    // entry 0 covers 0 to 49 and entry 1 covers 46 to 105.
    for (int32_t i = 0; i < index; ++i)
        x += sides + Items[i]->Width - metric(YStdMetric::MenuBarOverlapSize);
    return {x, ClientRect.top, x + sides + Items[index]->Width - 1, ClientRect.bottom};
}

template <typename TMenu>
YRectT<int> YMenuBarT<TMenu>::GetItemContentRect(int32_t index)
{
    YRectT<int> rect = GetItemRect(index);
    if (YStyle* style = GetEffectiveStyle())
    {
        rect.left += style->GetMetric(int32_t(YStdMetric::MenuBarLeftSize));
        rect.right -= style->GetMetric(int32_t(YStdMetric::MenuBarRightSize));
    }
    return rect;
}

// In an overlap the lower index wins, even where the active entry is painted on top.
template <typename TMenu>
int32_t YMenuBarT<TMenu>::GetItemAtPoint(YVector2DT<int> point)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    for (int32_t i = 0; i < Items.GetCount(); ++i)
    {
        const YRectT<int> r = GetItemRect(i);
        if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom)
            return i;
    }
    return -1;
}

template <typename TMenu>
void YMenuBarT<TMenu>::Paint(YDrawer& drawer)
{
    YStyle* style = GetEffectiveStyle();
    YDrawerClipper clipper(drawer);
    const int32_t height = GetEffectiveSize().y;
    auto paintOne = [&](int32_t i)
    {
        const YRectT<int> r = GetItemRect(i);
        // Only the clip is cut to the client area; the style still gets the entry's full width, so
        // a partly visible entry keeps its shape.
        clipper.SetClip(
            {std::max(ClientRect.left, r.left), 0, std::min(r.right, ClientRect.right), height - 1}, true);
        if (clipper.IsEmpty())
            return;
        if (style != nullptr)
            style->PaintMenuBarItem(this, drawer, {r.left, 0, r.right, height - 1}, i == ActiveItem,
                                    (Items[i]->Flags & 2) != 0);
        PaintItemContent(drawer, Items[i], GetItemContentRect(i));
    };
    for (int32_t i = 0; i < Items.GetCount(); ++i)
        if (i != ActiveItem)
            paintOne(i);
    if (ActiveItem >= 0 && ActiveItem < Items.GetCount())
        paintOne(ActiveItem);
}

template <typename TMenu>
void YMenuBarT<TMenu>::PaintItemContent(YDrawer& drawer, Item* item, const YRectT<int>& rect)
{
    // The drawer is shared by all entries, so its paint state is put back afterwards.
    const uint8_t saved = drawer.GetPaintState();
    drawer.SetPaintState(GetState());
    YPaintContent(item->Content, drawer, rect);
    drawer.SetPaintState(saved);
}

template <typename TMenu>
int32_t YMenuBarT<TMenu>::GetCursor(YVector2DT<int> point, YCursor*& custom)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (IsEnabledItem(GetItemAtPoint(point)))
        return int32_t(YStdCursor::Link);
    return YControl::GetCursor(point, custom);
}

// --- The active entry and its menu -----------------------------------------------------------------------

template <typename TMenu>
void YMenuBarT<TMenu>::SetActiveItem(int32_t index)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // Skipped only when the same entry stays active with menus open, so its menu is not hidden
    // first. With MenusOpen false, even an unchanged index closes the menu.
    if (index != ActiveItem || !MenusOpen)
    {
        // Must precede the assignment below, as it needs the old index; -1 is ignored.
        CloseItemMenu(ActiveItem);
        if (index != ActiveItem)
        {
            ActiveItem = index;
            Invalidate();
            PostOnChange();
        }
    }
    OpenItemMenu(index);
}

template <typename TMenu>
void YMenuBarT<TMenu>::OpenItemMenu(int32_t index)
{
    if (!MenusOpen || !IsEnabledItem(index) || Items[index]->Menu == nullptr)
        return;
    const YRectT<int> rect = GetItemRect(index);
    const YRectT<int> inWindow = GetWindowRect();
    // Entry, control and window offsets add up to screen coordinates: entry left 46, bar at 10 and
    // window at 200 put the menu at x = 256.
    const YVector2DT<int> screen = Window != nullptr ? Window->Position : YVector2DT<int>{0, 0};
    ShowMenuAt(Items[index]->Menu, rect.left + inWindow.left + screen.x,
               inWindow.top + GetEffectiveSize().y + screen.y, this, this);
    Flags.Set(MenuBarMenuShown);
}

// The choice of the previous showing is cleared before the window appears, so a dismissed menu
// cannot report an old row. A null ParentMenu makes this menu the root of its submenu chain, and
// `notify` is told of the end in place of the window being closed.
template <typename TMenu>
void YMenuBarT<TMenu>::ShowMenuAt(TMenu* menu, int32_t x, int32_t y, YControl* styleSource, YControl* notify)
{
    menu->AdoptStyle(styleSource);
    menu->SizeWindow();
    menu->SetWindowPosition({x, y});
    menu->ChosenItem = nullptr;
    menu->ChosenId = ~uint64_t(0);
    menu->ParentMenu = nullptr;
    menu->NotifyControl = notify;
    menu->ShowWindow();
    menu->BringToFront();
    menu->UpdateNow();
}

template <typename TMenu>
void YMenuBarT<TMenu>::CloseItemMenu(int32_t index)
{
    if (!IsEnabledItem(index) || Items[index]->Menu == nullptr)
        return;
    // Walks from the entry's menu down the open submenus. The cast to the OpenSubmenu type lets
    // one variable hold both, and the next link is read before it is cleared.
    for (auto* m = static_cast<decltype(Items[index]->Menu->OpenSubmenu)>(Items[index]->Menu); m != nullptr;)
    {
        auto* next = m->OpenSubmenu;
        m->HideWindow();
        m->OpenSubmenu = nullptr;
        m = next;
    }
    Flags.Clear(MenuBarMenuShown);
}

template <typename TMenu>
int32_t YMenuBarT<TMenu>::ProcessMessage(YControlMessage* message)
{
    using Type = YControlMessageType;
    switch (message->type)
    {
    case Type::LeftDown:
    case Type::MouseMove:
    {
        // The vertical centre replaces the message's y, so the entry is picked by x alone, even
        // when the mouse is above or below the bar.
        const YVector2DT<int> point{message->x - GetWindowRect().left,
                                    (ClientRect.top + ClientRect.bottom) / 2};
        // Toggled before the hit test: a press on the entry whose menu is open makes MenusOpen
        // false, and SetActiveItem then closes that menu.
        if (message->type == Type::LeftDown)
            MenusOpen = !MenusOpen;
        YControlLocker locker(this, YERWLock::ModeWrite);
        const int32_t index = GetItemAtPoint(point);
        if (message->type == Type::LeftDown && index >= 0 && Items[index]->Menu == nullptr)
        {
            Item* item = Items[index];
            item->OnClick.Post(YOnNotifyParams{nullptr, item});
            OnMenu.Post(Params{nullptr, this, nullptr, item});
            SetActiveItem(-1);
            // Undoes the toggle above, since an entry without a menu leaves nothing open.
            MenusOpen = false;
        }
        else
            SetActiveItem(index);
        return 1;
    }
    case Type::CaptureLost:
        // An active entry survives the end of mouse capture while the bar has the focus or a menu
        // is open.
        if (!HasFocus() && !MenusOpen)
            SetActiveItem(-1);
        return YControl::ProcessMessage(message);
    case Type::KeyDown:
        if (message->key == YKeyReturn)
        {
            MenusOpen = true;
            OpenItemMenu(ActiveItem);
            return 1;
        }
        if (message->key == YKeyRight || message->key == YKeyLeft)
        {
            const int32_t step = message->key == YKeyRight ? 1 : -1;
            // Clamped, without wrapping: with three entries, Right on index 2 stays at 2, and Left
            // from -1 gives 0.
            SetActiveItem(std::max(std::min(ActiveItem + step, Items.GetCount() - 1), 0));
            return 1;
        }
        if (ActiveItem == -1)
            SetActiveItem(0);
        return YControl::ProcessMessage(message);
    case Type::KeyUp:
        // Releases of the keys KeyDown consumes are consumed too, so the base control does not see
        // half a keystroke.
        if (message->key == YKeyReturn || message->key == YKeyRight || message->key == YKeyLeft)
            return 1;
        if (ActiveItem == -1)
            SetActiveItem(0);
        return YControl::ProcessMessage(message);
    case Type::FocusGained:
        if (ActiveItem == -1)
            SetActiveItem(0);
        return YControl::ProcessMessage(message);
    case Type::FocusLost:
        SetActiveItem(-1);
        return YControl::ProcessMessage(message);
    case Type::PopupResult:
    {
        // Cleared first, so that SetActiveItem below hides the menu and does not reopen it. Result
        // 2 means no choice: the entry stays active with its menu closed. Other results post
        // OnMenu and leave no entry active.
        MenusOpen = false;
        auto* menu = static_cast<TMenu*>(message->sender);
        if (message->result != 2)
        {
            OnMenu.Post(Params{nullptr, this, menu, menu != nullptr ? menu->ChosenItem : nullptr});
            SetActiveItem(-1);
        }
        else
            SetActiveItem(ActiveItem);
        // ShowMenuAt had put the menu in front; the bar's own window takes that place back.
        if (Window != nullptr)
            Window->BringToFront();
        return 1;
    }
    default:
        return YControl::ProcessMessage(message);
    }
}
