// YTabSet: tab geometry, selection, tab buttons, scrolling, refresh, painting, XML, help and state.
#include "gui/widgets/tabs/YTabSet.h"

#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YContentMeasure.h"
#include "gui/controls/YContentPaint.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "gui/controls/YRenderer.h"
#include "gui/controls/YSpacer.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/YPanel.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

namespace
{
// `alpha` dims the image alone: UpdateTabControls uses 60 for the switched-off look of an "Enable"
// button and 255 for the switched-on look.
YContent IconContent(const char* icon, uint8_t alpha)
{
    YContent content;
    content.Edit().SetIcon(YParseStdIcon(YString(icon)));
    content.Edit().imageAlpha = alpha;
    return content;
}

// With no tabs the result is 0, which also keeps std::clamp from being called with an upper bound
// below its lower one. With 3 tabs, 7 becomes 2 and -1 becomes 0.
int32_t Clamp(int32_t value, int32_t count)
{
    return count <= 0 ? 0 : std::clamp(value, 0, count - 1);
}

// Runs `use` with the window renderer's drawer for the control, or a style drawer made for the purpose.
template <typename TUse>
void WithDrawer(YControl* control, TUse&& use)
{
    YRenderer* renderer = control->Window != nullptr ? control->Window->Renderer.get() : nullptr;
    if (renderer != nullptr)
        if (YDrawer* lent = renderer->CreateDrawer(control))
        {
            // Hands the drawer back to the renderer that made it when the scope ends, also when
            // `use` throws.
            struct Lend
            {
                YRenderer* renderer;
                YControl* control;
                YDrawer* drawer;
                ~Lend() { renderer->DestroyDrawer(control, drawer); }
            } lend{renderer, control, lent};
            use(*lent);
            return;
        }
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(control, control->GetEffectiveStyle());
    use(drawer);
}
} // namespace

YTabSet::Button::~Button() = default;

YTabSet::YTabSet(YControl* parent, const YString& id, bool fitAllButtons)
    : YControl(parent, id)
{
    Flags.Set(TabSetEqualWidths);
    Flags.Set(TabSetFitAllButtons, fitAllButtons);
    ControlType = int32_t(YControlType::TabSet);
    LayoutRatio.y = 0;
    Flags.Set(PressFeedback);
    SetStandardSize();
    // Builds one scroll button docked to its side of the tab set. The two calls differ in id,
    // icon, layout side and click handler.
    auto makeButton = [this](const char* id_, const char* icon, bool left)
    {
        auto* button = new YRepeaterButton(this, YString(id_), IconContent(icon, 255));
        YLayoutSide* side = left ? static_cast<YLayoutSide*>(new YLayoutLeft(this))
                                 : static_cast<YLayoutSide*>(new YLayoutRight(this));
        side->AddControl(button);
        // Only its arrow, as narrow as that: the tabs keep the row.
        button->SetBackground(false);
        // Comes after the background is switched off, so the size is computed for the bare arrow.
        button->ComputeMinimalSize();
        button->Flags.Set(UseParentHelp);
        button->Flags.Clear(TabStop);
        button->LayoutBorder = {0, 0};
        button->OnClick.AddHandler(this, left ? &YTabSet::OnScrollLeft : &YTabSet::OnScrollRight);
        return button;
    };
    leftButton = makeButton("Left", "lefttriangle", true);
    rightButton = makeButton("Right", "righttriangle", false);
}

// Defined here because YMenu is complete in this file, which the unique_ptr to the context menu
// needs for its deletion. The body also sets the order: the menu goes first, then the tabs with
// the popup windows they own, while the rest of the tab set still exists.
YTabSet::~YTabSet()
{
    contextMenu.reset();
    m_tabs.clear();
}

void YTabSet::SetFitAllButtons(bool on)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (Flags.Get(TabSetFitAllButtons) == on)
        return;
    Flags.Set(TabSetFitAllButtons, on);
    // Before the first layout there is nothing to refresh, and Initialize calls Actualise anyway.
    if (Window != nullptr && Window->Flags.Get(LayoutDone))
    {
        Actualise();
        RepaintAll();
    }
}

YTabSet::Button* YTabSet::AddTab(const YContent& content, YControl* page)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    auto tab = std::make_unique<Button>();
    tab->content = content;
    tab->page = page;
    // Tested before the new tab is appended, so the list is empty just for the first tab and later
    // pages start hidden.
    if (page != nullptr)
        page->SetStateFlag(Visible, m_tabs.empty());
    m_tabs.push_back(std::move(tab));
    // The first tab needs a refresh at once, since it becomes the selected one. Later tabs added
    // before the window is laid out wait for Initialize, so a long run of AddTab calls does not
    // refresh each time.
    if (m_tabs.size() == 1 || (Window != nullptr && Window->Flags.Get(LayoutDone)))
        Actualise();
    return m_tabs.back().get();
}

YTabSet::Button* YTabSet::GetTab(int32_t index) const
{
    return index >= 0 && index < GetTabCount() ? m_tabs[size_t(index)].get() : nullptr;
}

// Clamps on reading and leaves the variable alone, because a bound int belongs to the owner and
// can change without the tab set being told.
int32_t YTabSet::GetSelectedIndex() const
{
    return Clamp(*m_selection, GetTabCount());
}

// Works in three stages: decide which int holds the selection, write the clamped index into it,
// then refresh the pages and the layout. The early returns, for no tabs, a popped-out tab or no
// change, also skip the notification.
void YTabSet::SetSelectedValue(const YValueRef<int32_t>& value, bool notify)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        const int32_t n = GetTabCount();
        if (n == 0)
            return;
        int32_t v = *value.variable;
        const int32_t i = Clamp(v, n);
        // Comes before any change, so for a popped-out tab both the selected index and the binding
        // stay as they were.
        if (m_tabs[size_t(i)]->popupWindow != nullptr)
        {
            ShowTabPopup(i);
            return;
        }
        // An outside int is kept as a plain pointer and is read on later paints and messages, so
        // it has to outlive the tab set or the next rebinding.
        if (!value.IsInline())
        {
            if (m_selection == value.variable)
                return;
            m_selection = value.variable;
        }
        else if (value.hasValue != 0)
        {
            // A plain value goes through `m_selection`, so while an outside int is bound it is the
            // owner's int that gets written.
            if (*m_selection == v)
                return;
        }
        else
        {
            // A record without a value drops the binding and brings back the index last kept in
            // `m_ownSelection`.
            if (m_selection == &m_ownSelection)
                return;
            m_selection = &m_ownSelection;
            v = m_ownSelection;
        }
        *m_selection = Clamp(v, n);
        // Pages are switched with LayoutDone off. The former value is put back, not simply true,
        // because the window may not have had its first layout yet; the layout is then recomputed
        // once for the final state.
        const bool laidOut = Window != nullptr && Window->Flags.Get(LayoutDone);
        if (Window != nullptr)
            Window->Flags.Clear(LayoutDone);
        Actualise();
        if (Window != nullptr)
        {
            Window->Flags.Set(LayoutDone, laidOut);
            Window->RecomputeLayout();
        }
    }
    // Posted after the block above has ended, so handlers do not run under the lock taken there
    // and find the new page already in place.
    if (notify)
        PostOnChange();
}

// --- Tab buttons -------------------------------------------------------------------------------------

void YTabSet::EnsureTabContainer(Button* tab)
{
    // One container serves all buttons of a tab, so repeated calls keep the first one.
    if (tab->tabContainer != nullptr)
        return;
    YControlLocker locker(this, YERWLock::ModeWrite);
    auto* container = new YPanel(this, YString("Container"), false);
    container->Flags.Set(OverlayControl);
    tab->tabContainerLayout = new YLayoutHorizontal(container);
    tab->tabContainer = container;
}

// The tab must already have its container, as EnsureTabContainer makes it and this method uses it
// unchecked. AddTabButton makes both calls in the right order.
void YTabSet::AddToTabContainer(Button* tab, YControl* control, bool withSpacer)
{
    YControl* container = tab->tabContainer;
    // The spacer separates neighbours: the first control in a container gets none, even when the
    // caller asks for it.
    if (withSpacer && container->Layout != nullptr && !tab->tabContainerLayout->GetControls().empty())
        tab->tabContainerLayout->AddControl(new YSpacer(container, YString(), 6, 6));
    control->SetControlType(int32_t(YControlType::NoBackground));
    control->SetStandardSize();
    control->Flags.Set(ButtonNoHighlight);
    control->LayoutRatio.x = 0;
    tab->tabContainerLayout->AddControl(control);
}

YButton* YTabSet::AddTabButton(Button* tab, const YString& id, const YContent& content, bool withSpacer)
{
    EnsureTabContainer(tab);
    auto* button = new YButton(tab->tabContainer, id, content);
    AddToTabContainer(tab, button, withSpacer);
    return button;
}

// --- Geometry ----------------------------------------------------------------------------------------

void YTabSet::GetMetrics(int32_t& left, int32_t& right, int32_t& overlap) const
{
    YStyle* style = GetEffectiveStyle();
    left = style != nullptr ? style->GetMetric(int32_t(YStdMetric::TabSetLeftSize)) : 0;
    right = style != nullptr ? style->GetMetric(int32_t(YStdMetric::TabSetRightSize)) : 0;
    overlap = style != nullptr ? style->GetMetric(int32_t(YStdMetric::TabSetOverlapSize)) : 0;
}

// Neighbouring tabs share O pixels, so each start lies g = L + R - O plus a content width after
// the previous one. TabAt, painting, scrolling and the container placement all take their
// positions from here, so a change moves them together.
YRectT<int> YTabSet::GetTabRect(int32_t index)
{
    // Actualise and TabAt get here with the lock already held, so this lock nests inside theirs.
    YControlLocker locker(this, YERWLock::ModeRead);
    const YRectT<int> v = VisibleRect;
    const int32_t n = GetTabCount();
    // Needed before the fit modes below, which divide by the number of tabs.
    if (n == 0)
        return v;
    int32_t l = 0, r = 0, o = 0;
    GetMetrics(l, r, o);
    const int32_t g = l + r - o;
    if (!IsFitAllButtons())
    {
        // Scrolling mode, with L = R = 10, O = 5 and widths 40 and 60 at offset 0: the first tab
        // covers 0 to 59 and the second 55 to 134, sharing the 5 pixels 55 to 59.
        int32_t left = v.left - scrollOffset;
        for (int32_t k = 0; k < index && k < n; ++k)
            left += g + m_tabs[size_t(k)]->width;
        const int32_t w = index >= 0 && index < n ? m_tabs[size_t(index)]->width : 0;
        return {left, v.top, left + l + w + r - 1, v.bottom};
    }
    const int32_t width = v.right + 1 - v.left;
    int32_t s = 0, e = 0;
    if (Flags.Get(TabSetEqualWidths))
    {
        // `a` is the content width left for all tabs. For a width of 301 with L = R = 10, O = 5
        // and 3 tabs, g is 15 and a = 301 - 1 - 20 - 30 = 250.
        const int32_t a = width - 1 - l - r - (n - 1) * g;
        // Both edges come from the same division, so one tab's end equals the next one's start and
        // rounding leaves no gap. With a = 250 and 3 tabs the bounds are 0, 83, 166 and 250, which
        // puts the last tab's right edge at 20 + 30 + 250 = 300, the right edge of the row.
        s = a * index / n;
        e = a * (index + 1) / n;
    }
    else
    {
        // The natural width of a tab in this mode includes its button container, which
        // Button::width leaves out.
        auto extra = [&](int32_t k)
        {
            const Button& b = *m_tabs[size_t(k)];
            return b.width + (b.tabContainer != nullptr ? b.tabContainer->MinimalSize.x : 0);
        };
        // The room left over beside the natural widths, measured as in the equal mode so that the
        // last tab ends at the right edge.
        int32_t room = width - 1 - l - r - (n - 1) * g;
        for (int32_t k = 0; k < n; ++k)
            room -= extra(k);
        int32_t left = room;
        for (int32_t k = 0; k <= index && k < n; ++k)
        {
            // Dividing what is left by the tabs still to come spreads the rounding: a room of 100
            // over 3 tabs gives 33, 33 and 34, with nothing lost at the right edge.
            const int32_t share = left / (n - k);
            left -= share;
            if (k < index)
                s += share + extra(k);
            else
                e = s + share + extra(k);
        }
    }
    return {v.left + g * index + s, v.top, v.left + l + r + g * index + e, v.bottom};
}

YRectT<int> YTabSet::GetTabContentRect(const YRectT<int>& rect)
{
    int32_t l = 0, r = 0, o = 0;
    GetMetrics(l, r, o);
    return {rect.left + l, rect.top, rect.right - r, rect.bottom};
}

// Where two tabs overlap, the lower index wins. The visible rectangle is not consulted, so in
// scrolling mode a tab outside the view can be found as well.
int32_t YTabSet::TabAt(int32_t x, int32_t y)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    for (int32_t i = 0; i < GetTabCount(); ++i)
    {
        const YRectT<int> t = GetTabRect(i);
        if (t.left <= x && x <= t.right && t.top <= y && y <= t.bottom)
            return i;
    }
    return -1;
}

// Measures the tabs and, as a side effect, stores the natural widths that GetTabRect uses in the
// scrolling and unequal modes. Until it has run, those widths are 0.
YVector2DT<int> YTabSet::GetContentSize()
{
    const int32_t n = GetTabCount();
    if (n == 0)
        return {0, 0};
    // Runs first because it creates missing "Enable" buttons together with their containers, which
    // the loop below adds to the tab sizes.
    UpdateTabControls();
    YVector2DT<int> result{0, 0};
    WithDrawer(this,
               [&](YDrawer& drawer)
               {
                   const int32_t l = drawer.GetMetric(int32_t(YStdMetric::TabSetLeftSize));
                   const int32_t r = drawer.GetMetric(int32_t(YStdMetric::TabSetRightSize));
                   const int32_t o = drawer.GetMetric(int32_t(YStdMetric::TabSetOverlapSize));
                   const int32_t givenHeight = result.y;
                   int32_t maxW = 0, sumW = 0, maxH = givenHeight;
                   for (auto& tab : m_tabs)
                   {
                       YVector2DT<int> size = YContentGetSize(tab->content, drawer);
                       // Stored before the container's width is added; GetTabRect adds that itself
                       // where it applies.
                       tab->width = size.x;
                       if (givenHeight > size.y && !YContentIsMultiLine(tab->content))
                       {
                           const int32_t w = YContentGetWidthForHeight(tab->content, drawer, givenHeight);
                           if (w < size.x)
                           {
                               size.x = w;
                               size.y = givenHeight;
                           }
                       }
                       if (tab->tabContainer != nullptr)
                       {
                           size.x += tab->tabContainer->MinimalSize.x;
                           size.y = std::max(size.y, tab->tabContainer->MinimalSize.y);
                       }
                       maxW = std::max(maxW, size.x);
                       sumW += size.x;
                       maxH = std::max(maxH, size.y);
                   }
                   // Scrolling needs room for just the widest tab. With L = R = 10, O = 5 and
                   // widths 40 and 60 the results are 80 when scrolling, (20 + 60) * 2 - 5 = 155
                   // with equal widths and 20 * 2 - 5 + 100 = 135 with natural widths.
                   if (!IsFitAllButtons())
                       result.x = l + r + maxW;
                   else if (Flags.Get(TabSetEqualWidths))
                       result.x = (l + r + maxW) * n - o * (n - 1);
                   else
                       result.x = (l + r) * n - o * (n - 1) + sumW;
                   result.y = maxH;
               });
    return result;
}

// --- Scrolling and tab controls ------------------------------------------------------------------------

void YTabSet::ScrollToTab(int32_t index)
{
    // A single tab has nowhere to scroll to, so an older offset is dropped.
    if (GetTabCount() < 2)
    {
        scrollOffset = 0;
        return;
    }
    if (IsFitAllButtons())
        return;
    const YRectT<int> v = VisibleRect;
    const int32_t before = scrollOffset;
    const YRectT<int> last = GetTabRect(GetTabCount() - 1);
    // Closes a gap after the last tab, for example when the row has become wider: with the view
    // ending at 199, the last tab at 179 and an offset of 50, the offset becomes 30.
    if (last.right < v.right)
        scrollOffset -= v.right - last.right;
    // Read after the gap is closed, since that may have moved every tab.
    const YRectT<int> t = GetTabRect(index);
    if (t.left < v.left || t.right > v.right)
    {
        // A tab that fits but sticks out on the right is moved just far enough: in a view of 0 to
        // 199, a tab at 180 to 239 adds 40 and ends at 199. A tab hidden on the left, or one too
        // wide for the view, is aligned at its left edge.
        if (v.right - v.left > t.right - t.left && t.left >= v.left)
            scrollOffset += t.right - v.right;
        else
            scrollOffset += t.left - v.left;
    }
    // Closing the gap can push the offset below 0 when all tabs together are narrower than the
    // view.
    scrollOffset = std::max(scrollOffset, 0);
    if (scrollOffset != before)
    {
        RepaintAll();
        UpdateTabControls();
    }
}

void YTabSet::OnScrollLeft(YOnClickParams*)
{
    if (scrollOffset <= 0)
        return;
    // Goes to the tab before the one at the left edge: with tab 2 there, tab 1 is brought into
    // view. The selection does not change.
    ScrollToTab(std::max(0, TabAt(VisibleRect.left, VisibleRect.top) - 1));
}

void YTabSet::OnScrollRight(YOnClickParams*)
{
    // Goes to the tab after the one at the right edge; the clamp keeps the last tab as the limit.
    ScrollToTab(Clamp(TabAt(VisibleRect.right, VisibleRect.bottom) + 1, GetTabCount()));
}

// Also creates the "Enable" buttons on demand, so an owner may set `enableValue` after AddTab and
// have the button appear at the next update.
void YTabSet::UpdateTabControls()
{
    // A tab set made inside a window that is laid out already is laid out while its constructor makes the
    // scroll buttons; it updates them once both exist.
    if (leftButton == nullptr || rightButton == nullptr)
        return;
    const int32_t n = GetTabCount();
    const YRectT<int> v = VisibleRect;
    int32_t l = 0, r = 0, o = 0;
    GetMetrics(l, r, o);
    if (IsFitAllButtons() || n == 0)
    {
        leftButton->SetVisible(false);
        rightButton->SetVisible(false);
    }
    else
    {
        leftButton->SetVisible(true);
        rightButton->SetVisible(true);
        // Looks R pixels inside the edge, so a first tab showing no more than its right decoration
        // counts as hidden. With R = 10 and tab 0 ending at x = 8, the point at 10 falls on tab 1
        // and the button is enabled.
        leftButton->SetEnabled(TabAt(v.left + r, v.top) > 0);
        const int32_t atRight = TabAt(v.right - l, v.bottom);
        // A result of -1 means the row ends before this point, so there is nothing further right
        // to scroll to.
        rightButton->SetEnabled(atRight >= 0 && atRight < n - 1);
    }
    for (int32_t i = 0; i < n; ++i)
    {
        Button& tab = *m_tabs[size_t(i)];
        if (tab.enableValue != nullptr)
        {
            if (tab.enableButton == nullptr)
            {
                YButton* button = AddTabButton(&tab, YString("Enable"), IconContent("enable", 60), this,
                                               &YTabSet::OnEnableButtonClick, true);
                button->Flags.Set(ButtonSwitchable);
                button->SetSwitchedContent(IconContent("enable", 255));
                // The index travels with the button, since one click handler serves all tabs;
                // OnEnableButtonClick reads it back.
                button->Tags.SetValue(0, i);
                tab.enableButton = button;
            }
            tab.enableButton->SetVisible(true);
            // Bound again on each update, so the button follows when the owner points
            // `enableValue` at another bool.
            tab.enableButton->SetSwitchedValue(YValueRef<bool>(tab.enableValue));
        }
        else if (tab.enableButton != nullptr)
            tab.enableButton->SetVisible(false);
        if (tab.tabContainer != nullptr)
        {
            // The container is placed by hand at the right end of the tab, and it has to be placed
            // again after each change of scrolling or width. Rectangles include their last pixel,
            // hence the + 1 in the size.
            const YRectT<int> c = GetTabContentRect(GetTabRect(i));
            const int32_t x = c.right - tab.tabContainer->MinimalSize.x;
            tab.tabContainer->Position = {x, c.top};
            tab.tabContainer->Size = {c.right + 1 - x, c.bottom + 1 - c.top};
        }
    }
}

void YTabSet::OnEnableButtonClick(YOnClickParams* params)
{
    auto* sender = static_cast<YControl*>(params->control);
    YTagBase* tag = sender != nullptr ? sender->Tags.Find(0) : nullptr;
    const int32_t index = tag != nullptr ? int32_t(tag->GetValue()) : -1;
    // Posted before the layout is recomputed, so changes made by the handlers are included in it.
    // The index is -1 when the button carries no tag.
    OnTabEnableClick.Post(YOnItemParams<int32_t>{nullptr, this, index});
    if (Window != nullptr)
        Window->RecomputeLayout();
}

// --- Refresh -------------------------------------------------------------------------------------------

void YTabSet::Actualise()
{
    // Showing and hiding pages or repainting may lead back here; the inner call returns at once
    // and the outer one finishes the work.
    if (m_refreshDepth > 0)
        return;
    ++m_refreshDepth;
    YGuard("YTabSet::Actualise",
           [&]
           {
               YControlLocker locker(this, YERWLock::ModeWrite);
               const int32_t s = GetSelectedIndex();
               // The other pages are hidden before the selected one is shown. In the opposite
               // order, a page used by two tabs would end up hidden.
               for (int32_t i = 0; i < GetTabCount(); ++i)
                   if (i != s && m_tabs[size_t(i)]->page != nullptr)
                       m_tabs[size_t(i)]->page->SetVisible(false);
               // Without tabs the selected index is 0, which is not below the count, so no page is
               // looked up.
               if (YControl* page = s < GetTabCount() ? m_tabs[size_t(s)]->page : nullptr)
                   page->SetVisible(true);
               ScrollToTab(s);
               UpdateTabControls();
           });
    --m_refreshDepth;
}

void YTabSet::Initialize()
{
    YControl::Initialize();
    Actualise();
    // Repeated because Actualise returns without doing anything when a refresh is already running.
    UpdateTabControls();
    for (auto& tab : m_tabs)
        if (tab->popupWindow != nullptr)
            tab->popupWindow->RecomputeLayout();
}

void YTabSet::RepaintAll()
{
    const YVector2DT<int> size = GetEffectiveSize();
    InvalidateRect({0, 0, size.x - 1, size.y - 1});
}

// --- Painting ------------------------------------------------------------------------------------------

void YTabSet::PaintTab(YDrawer& drawer, int32_t index, const YRectT<int>& rect, uint8_t state)
{
    const uint8_t previous = drawer.GetPaintState();
    drawer.SetPaintState(state);
    YPaintContent(m_tabs[size_t(index)]->content, drawer, rect);
    drawer.SetPaintState(previous);
}

// Paints the unselected tabs first and the selected one last, so that it lies on top where
// neighbours overlap.
void YTabSet::Paint(YDrawer& drawer)
{
    const int32_t n = GetTabCount();
    const int32_t s = GetSelectedIndex();
    const int32_t h = GetEffectiveSize().y;
    // Bit 4 is taken out of the control's state and given back below to the hot tab alone, so
    // pointing at one tab does not highlight the whole row.
    const uint8_t state = uint8_t(GetState() & ~4);
    const YRectT<int> q = drawer.GetClipRect();
    const YRectT<int> v = VisibleRect;
    const bool ownType = ControlType == int32_t(YControlType::TabSet);
    YStyle* style = GetEffectiveStyle();
    const YColor shape = drawer.GetColor(int32_t(YStdColor::Shape));
    // With another control type the style's tab painting is not used: the row gets a faint tint of
    // the shape colour and the selected tab the full colour. An alpha of 255 gives (255 * 30 + 30)
    // / 256 = 30.
    if (!ownType)
        drawer.FillRectangle(
            q, YColor(shape.red, shape.green, shape.blue, uint8_t((shape.alpha * 30 + 30) / 256)),
            YColorOp::Alphablend);
    auto paintOne = [&](int32_t i, bool selected)
    {
        const YRectT<int> t = GetTabRect(i);
        // The part shared by the tab, the visible rectangle and the clip the caller set; tabs
        // scrolled out of view end up empty and are skipped.
        const YRectT<int> clip{std::max({t.left, v.left, q.left}), std::max(q.top, 0),
                               std::min({t.right, v.right, q.right}), std::min(q.bottom, h - 1)};
        if (clip.left > clip.right || clip.top > clip.bottom)
            return;
        drawer.SetClipRect(clip);
        const YRectT<int> tab{t.left, t.top, t.right, h - 1};
        if (ownType && style != nullptr)
            style->PaintTab(this, drawer, tab, selected);
        else if (!ownType && selected)
            drawer.FillRectangle(tab, shape, YColorOp::Alphablend);
        PaintTab(drawer, i, GetTabContentRect(t), uint8_t(state | (i == hotTab ? 4 : 0)));
        // The caller's clip must be back before the next tab, and before Paint returns.
        drawer.SetClipRect(q);
    };
    for (int32_t i = 0; i < n; ++i)
        if (i != s)
            paintOne(i, false);
    // The selected index is 0 even without tabs, so painting on would read a tab that does not
    // exist.
    if (n == 0)
        return;
    // The selected tab's content in the contrast colours.
    YTagBase* mark = Tags.Find(YStyle::kInvertedTag);
    // -1 stands for "no tag", so the tag can afterwards be removed or given back its old value,
    // whichever applied before.
    const int64_t before = mark != nullptr ? mark->GetValue() : -1;
    Tags.SetValue(YStyle::kInvertedTag, 1);
    paintOne(s, true);
    if (before < 0)
        Tags.Clear(YStyle::kInvertedTag);
    else
        Tags.SetValue(YStyle::kInvertedTag, before);
}

// --- XML, help and state ---------------------------------------------------------------------------------

void YTabSet::LoadXml(YXmlItem& item)
{
    YControl::LoadXml(item);
    if (item.HasAttribute(YString("fitallbuttons")))
        SetFitAllButtons(item.GetAttribute().ToInteger() != 0);
    if (YXmlItem* items = item.FindSubItem(YString("items")))
        for (int i = 0; i < items->GetSubItemCount(); ++i)
        {
            YXmlItem* entry = items->GetSubItems()[i];
            // Other entries are skipped and take no index, so indexes count "item" entries alone.
            if (entry->GetName() != YString("item"))
                continue;
            YContent content;
            content.LoadXml(*entry);
            // Tabs from XML start without a page; the record's `page` stays null until other code
            // sets it.
            AddTab(content, nullptr);
        }
}

void YTabSet::GenerateHelp(YXmlItem& item)
{
    YControl::GenerateHelp(item);
    item.SetAttribute(YString("controlname"), YTranslate(YString("Tab-set")));
    item.SetAttribute(YString("control"),
                      YTranslate(YString("Tab-set is typically used whereever there is too much to edit, but "
                                         "not enough space to fit. It can be also used to switch between "
                                         "possible alternatives.")));
    for (const char* line :
         {"<control>Left mouse button</control> selects a tab.",
          "<control>Ctrl + Left mouse button or Right mouse button</control> displays the whole tab in a "
          "popup window. This comes handy when you want to have multiple tabs visible at the same time.",
          "<control>Left and right arrows</control> select neighboring tab.",
          "Click on one of the buttons on the border to scroll in the control and show currently invisible "
          "tabs."})
        item.AddSubItem(YString("controlitem"))->SetText(YTranslate(YString(line)));
}

bool YTabSet::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControl::SaveState(item);
    // The stored value is written as it is, without clamping; LoadState clamps it to the tabs
    // present then.
    item.SetAttributeInt(YString("selected"), *m_selection);
    return true;
}

// The tabs have to be there before this runs, as the index is limited to the current count.
// Without the attribute the present selection is kept.
void YTabSet::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControl::LoadState(item);
    int64_t selected = *m_selection;
    if (item.HasAttribute(YString("selected")))
        selected = item.GetAttribute().ToInteger();
    const int32_t n = GetTabCount();
    // Clamped as 64 bits before narrowing, so a huge number ends at the last tab and does not
    // wrap. With 3 tabs, a saved 9 gives 2.
    selected = n == 0 ? 0 : std::clamp<int64_t>(selected, 0, n - 1);
    // Restoring a state does not count as a user's choice, so no OnChange is posted. If an outside
    // int is bound, it receives the index.
    SetSelectedValue(YValueRef<int32_t>(int32_t(selected)), false);
}
