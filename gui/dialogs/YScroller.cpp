// YScroller: construction, measuring the container, the bars' ranges and the wheel.
#include "gui/dialogs/YScroller.h"

#include "core/sync/YERWLock.h"
#include "gui/controls/YStyle.h"
#include "gui/layouts/YLayoutCorner.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YScrollBar.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

namespace
{
constexpr int32_t kHorizontal = 1;
constexpr int32_t kVertical = 2;

int32_t ScrollerSpace(YControl* scroller)
{
    YStyle* style = scroller->GetEffectiveStyle();
    return style != nullptr ? style->GetMetric(int32_t(YStdMetric::ScrollerLayoutSpace)) : 0;
}

// The bar's range for a content of `content` pixels in a view of `view`; the content's offset.
int32_t FitBar(YScrollBar* bar, int32_t content, int32_t view)
{
    if (content > view)
        bar->SetRange(0, content, bar->position, view, false);
    else
        bar->ResetRange(false);
    return -bar->position;
}
} // namespace

YScroller::YScroller(YControl* parent, const YString& id, int32_t barFlags, int32_t controlType)
    : YControl(parent, id)
{
    Flags.Clear(TabStop);
    // The container is measured by GetContentSize, not by where it stands.
    Flags.Clear(FreeChildrenSize);
    ControlType = controlType;
    auto* corner = new YLayoutCorner(this);
    m_horizontal = new YScrollBar(this, YString("hscrollbar"), kHorizontal, 0, 100, 0, 10, 1);
    m_horizontal->OnChange.AddHandler(this, &YScroller::OnBarChanged);
    m_horizontal->increase = kWheelStep;
    YControlLocker locker(this, YERWLock::ModeWrite);
    m_horizontal->SetStateFlag(Visible, (barFlags & 1) != 0);
    corner->bottomBand.AddControl(m_horizontal);
    corner->space = ScrollerSpace(this);
    m_vertical = new YScrollBar(this, YString("vscrollbar"), kVertical, 0, 100, 0, 10, 1);
    m_vertical->OnChange.AddHandler(this, &YScroller::OnBarChanged);
    m_vertical->increase = kWheelStep;
    m_vertical->SetStateFlag(Visible, (barFlags & 2) != 0);
    corner->rightBand.AddControl(m_vertical);
    corner->space = ScrollerSpace(this);
    m_container = new YContainer(this, YString("container"));
    SetStandardSize();
}

void YScroller::OnBarChanged(YOnNotifyParams*)
{
    RecomputeLayout();
    InvalidateRect(VisibleRect);
    UpdateNow();
}

void YScroller::MeasureContainer()
{
    // Size changes of the measured controls must not lay out or repaint the window on the way.
    YControl* window = Window;
    struct Quiet
    {
        YControl* window;
        bool saved;
        ~Quiet()
        {
            if (window != nullptr)
                window->Flags.Set(LayoutDone, saved);
        }
    } quiet{window, window != nullptr && window->Flags.Get(LayoutDone)};
    if (window != nullptr)
        window->Flags.Clear(LayoutDone);
    m_container->ComputeMinimalSizes();
}

YVector2DT<int> YScroller::GetContentSize()
{
    YVector2DT<int> size = YControl::GetContentSize();
    if (!m_horizontal->Flags.Get(Visible))
        size.x = m_container->MinimalSize.x;
    if (!m_vertical->Flags.Get(Visible))
        size.y = m_container->MinimalSize.y;
    return size;
}

void YScroller::Initialize()
{
    MeasureContainer();
    YControl::Initialize();
    // Along a shown bar the container is as large as its content and moved by the bar; along a hidden
    // one it fills the client area. Its position counts from the client area (it is in no layout).
    auto place = [](YScrollBar* bar, int32_t view, int32_t content, int32_t& position, int32_t& size)
    {
        const int32_t extent = std::max(view, content);
        const bool shown = bar->Flags.Get(Visible);
        position = shown ? FitBar(bar, extent, view) : 0;
        size = shown ? extent : view;
    };
    place(m_horizontal, ClientRect.right - ClientRect.left + 1, m_container->MinimalSize.x,
          m_container->Position.x, m_container->Size.x);
    place(m_vertical, ClientRect.bottom - ClientRect.top + 1, m_container->MinimalSize.y,
          m_container->Position.y, m_container->Size.y);
    m_container->ComputeWindowOrigin();
}

void YScroller::Actualise()
{
    MeasureContainer();
    RecomputeLayout();
}

int32_t YScroller::ProcessMessage(YControlMessage* message)
{
    if (message->type == YControlMessageType::MouseWheel)
        return m_vertical->ProcessMessage(message);
    return YControl::ProcessMessage(message);
}

void YScroller::LoadXml(YXmlItem& item)
{
    YControl::LoadXml(item);
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (item.HasAttribute(YString("hscrollbar")))
        m_horizontal->SetStateFlag(Visible, (item.GetAttribute().ToInteger() & 0xff) != 0);
    if (item.HasAttribute(YString("vscrollbar")))
        m_vertical->SetStateFlag(Visible, (item.GetAttribute().ToInteger() & 0xff) != 0);
}
