// YCollapsableContainer: folding, the window's size, the splitter cell and the stretch weights.
#include "gui/widgets/YCollapsableContainer.h"

#include "core/sync/YERWLock.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YSplitter.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>

namespace
{
// Holds a window's layout back (its laid-out flag cleared) for a scope, so that the steps of a fold do
// not each lay the window out; the flag comes back also when a step throws.
class LayoutHold
{
public:
    // Remembers the flag it found, so holds can nest: the one inside ApplyCollapsedState finds the
    // flag already cleared by ToggleCollapsed and leaves it cleared, and the outer one brings it
    // back. A null window is accepted and does nothing.
    explicit LayoutHold(YControl* window)
        : m_window(window)
        , m_wasDone(window != nullptr && window->Flags.Get(LayoutDone))
    {
        if (m_window != nullptr)
            m_window->Flags.Clear(LayoutDone);
    }
    // A copy would restore the flag a second time, possibly after the layout had changed it.
    LayoutHold(const LayoutHold&) = delete;
    LayoutHold& operator=(const LayoutHold&) = delete;
    ~LayoutHold()
    {
        if (m_window != nullptr)
            m_window->Flags.Set(LayoutDone, m_wasDone);
    }

private:
    YControl* m_window;
    bool m_wasDone;
};
} // namespace

YCollapsableContainer::YCollapsableContainer(YControl* parent, const YString& id, int32_t captionSide,
                                             int32_t direction)
    : YContainer(parent, id)
{
    m_content = new YContainer(this, YString("Container"));
    // Directions 0 and 1 fold the width, other values the height. This picks the icon here and the
    // weight that PrepareLayout sets to zero.
    m_horizontal = direction == 0 || direction == 1;
    YContent icon;
    icon.Edit().SetIcon(YParseStdIcon(YString(m_horizontal ? "collapseh" : "collapse")));
    m_caption = new YButton(this, YString("Collapse"), icon, this, &YCollapsableContainer::ToggleCollapsed);
    m_caption->SetHelp(YTranslate(YString("<name><img icon=collapse> Collapse button</name> minimizes or "
                                          "enlarges the panel to save space for other editors.")));
    m_captionLayout = new YLayoutSide(this, uint32_t(captionSide));
}

YCollapsableContainer::~YCollapsableContainer() = default;

void YCollapsableContainer::SetSplitterCell(YSplitter* splitter, YVector2DT<int> cell)
{
    // A null splitter is accepted; folding then works through the stretch weights.
    if (splitter != nullptr)
        splitter->SetControl(cell, this);
    m_splitter = splitter;
    m_cell = cell;
}

void YCollapsableContainer::SetCollapsedValue(const YValueRef<bool>& value)
{
    if (YRebindVariable(m_collapsed, m_ownCollapsed, value))
        ApplyCollapsedState();
}

void YCollapsableContainer::ApplyCollapsedState()
{
    const bool collapsed = *m_collapsed;
    {
        LayoutHold hold(Window);
        YControlLocker locker(this, YERWLock::ModeWrite);
        // The caption is taken out of its layout first, because it becomes either the client
        // control or a side control below. This also lets the method run again in an unchanged
        // state.
        if (m_caption->Layout != nullptr)
            m_caption->Layout->RemoveControl(m_caption);
        m_content->SetVisible(!collapsed);
        if (collapsed)
        {
            // The size is cut down only when the state changes, so a repeated call while folded
            // leaves the size alone.
            if (collapsed != m_lastApplied)
            {
                MinimalSize = {1, 1};
                Resize({1, 1});
            }
            SetClientControl(m_caption);
        }
        else
        {
            SetClientControl(m_content);
            m_captionLayout->AddControl(m_caption);
        }
        m_lastApplied = collapsed;
    }
    // With a splitter, its cell controls the size. The weights are used without one, and not
    // before PrepareLayout has saved them.
    if (m_splitter != nullptr)
    {
        if (m_splitter->SetCellOpen(m_cell, !collapsed))
            m_splitter->ApplyControlSize(this);
    }
    else if (m_weightsSaved)
        LayoutRatio = collapsed ? m_collapsedWeights : m_expandedWeights;
}

void YCollapsableContainer::ToggleCollapsed(YOnClickParams*)
{
    *m_collapsed = !*m_collapsed;
    YControl* window = Window != nullptr ? Window : this;
    // Taken before the fold, as both the shrinking and the measured growth start from this size.
    const YVector2DT<int> before = window->GetEffectiveSize();
    {
        LayoutHold hold(window);
        ApplyCollapsedState();
        if (m_resizeWindow && *m_collapsed)
        {
            YVector2DT<int> shrink = m_growth;
            // Growth stored below is at least zero, so two negative values mean no expansion has
            // been measured yet. The drop in the window's minimal size is used instead.
            if (m_growth.x < 0 && m_growth.y < 0)
            {
                const YVector2DT<int> minimal = window->MinimalSize;
                window->ComputeMinimalSizes();
                shrink = {std::max(0, minimal.x - window->MinimalSize.x),
                          std::max(0, minimal.y - window->MinimalSize.y)};
            }
            // With a stored growth of 120, a window 600 wide folds to 480.
            window->Resize({std::max(0, before.x - std::max(0, shrink.x)),
                            std::max(0, before.y - std::max(0, shrink.y))});
        }
    }
    window->Flags.Clear(SizesDetected);
    // Runs after the hold has ended, so the finished fold is laid out once.
    window->RecomputeLayout();
    if (!*m_collapsed)
    {
        // The growth can be measured only after the layout. If the window did not grow, zero is
        // stored and the next fold keeps its size.
        const YVector2DT<int> after = window->GetEffectiveSize();
        m_growth = {std::max(0, after.x - before.x), std::max(0, after.y - before.y)};
    }
    PostOnChange();
}

void YCollapsableContainer::PrepareLayout()
{
    // Saved once, because ApplyCollapsedState overwrites LayoutRatio; a second save while folded
    // would take the zero weight as the expanded one. Horizontal weights {1, 1} fold to {0, 1}.
    if (!m_weightsSaved)
    {
        m_weightsSaved = true;
        m_expandedWeights = m_collapsedWeights = LayoutRatio;
        (m_horizontal ? m_collapsedWeights.x : m_collapsedWeights.y) = 0;
    }
    ApplyCollapsedState();
}

void YCollapsableContainer::Actualise()
{
    // Catches a change the owner made directly to a bound bool, which no setter has seen.
    if (*m_collapsed != m_lastApplied)
        ApplyCollapsedState();
    YContainer::Actualise();
}

void YCollapsableContainer::ResetToDefault()
{
    YContainer::ResetToDefault();
    SetCollapsedValue(YValueRef<bool>(false));
}
