// YZoomer: zoom arithmetic, the scroll bar in units, buttons, targets, XML, help and stored state.
#include "gui/widgets/YZoomer.h"

#include "core/sync/YERWLock.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YScrollBar.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kTiny = 2.3e-308;

// A finite number read from the attribute, or false (the current value stays).
bool ReadFinite(YXmlItem& item, const char* name, double& value)
{
    // GetAttribute without a name reads the attribute that HasAttribute has just found, so no
    // other lookup may come between the two.
    if (!item.HasAttribute(YString(name)))
        return false;
    const double read = item.GetAttribute().ToDouble();
    // An infinity or NaN would run through the divisions and limits of Update, so value is left as
    // it was.
    if (!std::isfinite(read))
        return false;
    value = read;
    return true;
}
} // namespace

// scrollBar and the buttons stay null until LoadXml makes them; Update and Step test for that.
YZoomer::YZoomer(YControl* parent, const YString& id)
    : YControl(parent, id)
{
    ControlType = int32_t(YControlType::Empty);
    Flags.Clear(TabStop);
    SetStandardSize();
}

YZoomer::YZoomer(YControl* parent, const YString& id, int32_t orientation, int32_t buttons, double minimum_,
                 double maximum_, double minimalPageSize_)
    : YControl(parent, id)
    , minimum(minimum_)
    , maximum(maximum_)
    , minimalPageSize(minimalPageSize_)
    , position(minimum_)
    , pageSize(maximum_ - minimum_)
{
    ControlType = int32_t(YControlType::Empty);
    Flags.Clear(TabStop);
    // The bar must exist first, because AddZoomButton asks it for the orientation; Update comes
    // last, as it sets the state of bar and buttons.
    MakeScrollBar(orientation);
    MakeButtons(buttons);
    Update(false);
}

void YZoomer::MakeScrollBar(int32_t orientation)
{
    scrollBar = new YScrollBar(this, YString("ScrollBar"), orientation, 0, 100, 0, 10, 1);
    SetClientControl(scrollBar);
    scrollBar->Flags.Set(UseParentHelp);
    scrollBar->OnChange.AddHandler(this, &YZoomer::OnScrollBarChange);
}

// A button whose bit is missing stays null and Update passes over it: 3 makes zoom in and zoom out
// only, 7 makes all three.
void YZoomer::MakeButtons(int32_t buttons)
{
    if ((buttons & 4) != 0)
        zoomDefault = AddZoomButton("ZoomDefault", "zoomdefault", &YZoomer::OnZoomDefault);
    if ((buttons & 2) != 0)
        zoomOut = AddZoomButton("ZoomOut", "zoomout", &YZoomer::OnZoomOut);
    if ((buttons & 1) != 0)
        zoomIn = AddZoomButton("ZoomIn", "zoomin", &YZoomer::OnZoomIn);
}

YButton* YZoomer::AddZoomButton(const char* id, const char* icon, void (YZoomer::*click)(YOnClickParams*))
{
    const bool horizontal = scrollBar->IsHorizontal();
    YContent content;
    content.Edit().SetIcon(YParseStdIcon(YString(icon)));
    content.Edit().SetBorder(horizontal ? 4 : 0, horizontal ? 0 : 4);
    auto* button = new YButton(this, YString(id), content, this, click);
    button->Flags.Set(UseParentHelp);
    button->Flags.Clear(TabStop);
    button->SetBackground(false);
    auto* side = new YLayoutSide(this, horizontal ? 1 : 3);
    side->AddControl(button);
    return button;
}

// An equal value returns without an event. A different one is stored as given and limited by
// Update, so a request that the limits bring back to the old place still notifies.
void YZoomer::SetPosition(double value, bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (value == position)
        return;
    position = value;
    // Update takes the same lock again while this one is held, so the code relies on a lock that
    // its holder can re-enter.
    Update(notify);
}

void YZoomer::SetPageSize(double value, bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (value == pageSize)
        return;
    pageSize = value;
    Update(notify);
}

// Stores all four values before the single Update, so that no value is limited against a
// half-changed range. Nothing is compared, so equal values notify too.
void YZoomer::SetRange(double minimum_, double maximum_, double position_, double pageSize_, bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    minimum = minimum_;
    maximum = maximum_;
    position = position_;
    pageSize = pageSize_;
    Update(notify);
}

// Keeps the centre: the window 0..1 with factor 0.8 gets page 0.8 and position 0 + 0.2 * 1 * 0.5 =
// 0.1, thus 0.1..0.9. Update may then shift it at the limits.
void YZoomer::ZoomIn(bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    const double p = pageSize;
    pageSize = zoomFactor * p;
    position = position + (1 - zoomFactor) * p * 0.5;
    Update(notify);
}

// The inverse of ZoomIn: page 0.8 at 0.1 becomes page 1 at 0.1 - 0.2 * 1 * 0.5 = 0.
void YZoomer::ZoomOut(bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    const double p = pageSize;
    pageSize = p / zoomFactor;
    position = position - (1 - zoomFactor) * (p / zoomFactor) * 0.5;
    Update(notify);
}

// Keeps x at the same relative place in the window: for x = 0.25 in 0..1 the page becomes 0.8 and
// the position 0.25 - 0.25 * 0.8 = 0.05, and (0.25 - 0.05) / 0.8 is again 0.25.
void YZoomer::ZoomInAt(double x, bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    pageSize = zoomFactor * pageSize;
    position = x - (x - position) * zoomFactor;
    Update(notify);
}

void YZoomer::ZoomOutAt(double x, bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    pageSize = pageSize / zoomFactor;
    position = x - (x - position) / zoomFactor;
    Update(notify);
}

void YZoomer::ZoomToDefault(bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    pageSize = maximum - minimum;
    position = minimum;
    Update(notify);
}

void YZoomer::Step(int direction, bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (scrollBar == nullptr)
        return;
    // The bar moves by its own increase, which Update set, and without notifying; the event for
    // the step comes from Update below.
    direction < 0 ? scrollBar->StepBackward(false) : scrollBar->StepForward(false);
    position = minimum + (maximum - minimum) * double(scrollBar->position) / kUnits;
    Update(notify);
}

void YZoomer::Update(bool notify)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        const double r = maximum - minimum;
        // The minimal page wins here and the next line caps it by the range, so a range smaller
        // than the minimal page is shown whole: 0..0.05 with a minimum of 0.1 gives 0.1, then
        // 0.05.
        pageSize = std::max(minimalPageSize, std::min(r, pageSize));
        pageSize = std::min(pageSize, r);
        // Needs the final pageSize, since the highest position allowed is maximum - pageSize.
        position = std::max(minimum, std::min(maximum - pageSize, position));
        // A range of no width would divide by zero; 1 keeps the unit values finite.
        const double inv = std::fabs(r) < 1e-20 ? 1.0 : 1.0 / r;
        if (scrollBar != nullptr)
        {
            // For 0..1 and position 0.25 this is 268435455.75, cut to 268435455. The page next to
            // it is never below one unit.
            const int32_t units = int32_t(std::trunc((position - minimum) * inv * kUnits));
            const int32_t page = YRoundHalfUp(std::max(1.0, pageSize * inv * kUnits));
            scrollBar->SetRange(0, kUnits, units, page, false);
            // A step is a fraction of the page, so it gets finer as the window narrows.
            scrollBar->increase = int32_t(std::trunc(inv * (increaseFraction * pageSize) * kUnits));
        }
        if (zoomIn != nullptr)
            zoomIn->SetEnabled(pageSize > minimalPageSize + kTiny);
        if (zoomOut != nullptr)
            zoomOut->SetEnabled(r - kTiny > pageSize);
        if (zoomDefault != nullptr)
            zoomDefault->SetEnabled(r - kTiny > pageSize);
        // The targets are written before OnChange is posted, so a handler can already read the new
        // window there.
        if (positionTarget != nullptr)
            *positionTarget = position;
        if (endTarget != nullptr)
            *endTarget = position + pageSize;
    }
    if (!notify)
        return;
    // This method's own lock is released by now, but a caller such as ZoomIn still holds its own
    // while the handlers run.
    PostOnChange();
    if (view != nullptr)
    {
        const YVector2DT<int> size = view->GetEffectiveSize();
        view->InvalidateRect({0, 0, size.x - 1, size.y - 1});
    }
}

void YZoomer::OnScrollBarChange(YOnNotifyParams*)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    position = minimum + (maximum - minimum) * double(scrollBar->position) / kUnits;
    Update(true);
}

void YZoomer::LoadXml(YXmlItem& item)
{
    YControl::LoadXml(item);
    // Without the attribute the zoomer is vertical.
    const bool vertical = !item.HasAttribute(YString("vertical")) || item.GetAttribute().ToInteger() != 0;
    // A range whose maximum is not above its minimum is refused whole; other values one by one.
    double low = minimum;
    double high = maximum;
    ReadFinite(item, "mmin", low);
    ReadFinite(item, "mmax", high);
    if (high > low)
    {
        minimum = low;
        maximum = high;
    }
    ReadFinite(item, "minpagesize", minimalPageSize);
    ReadFinite(item, "pagesize", pageSize);
    ReadFinite(item, "position", position);
    // Loading again keeps the existing children, and with them the orientation of the first load.
    if (scrollBar == nullptr)
    {
        MakeScrollBar(vertical ? 0 : 1);
        MakeButtons(7);
    }
    Update(false);
}

void YZoomer::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControl::GenerateHelp(item);
    item.SetAttribute(YString("controlname"), YTranslate(YString("Zoomer")));
    item.SetAttribute(
        YString("control"),
        YTranslate(YString("Zoomer provides a simple way to zoom and move in an enlargeable view. ")));
    for (const char* line :
         {"<control>Plus (+) button</control> zooms-in.", "<control>Minus (-) button</control> zooms-out.",
          "<control>Slash (/) button</control> zooms to default ratio, which typically means "
          "full zoom-out."})
        item.AddSubItem(YString("controlitem"))->SetText(YTranslate(YString(line)));
}

bool YZoomer::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControl::SaveState(item);
    item.SetAttribute(YString("mmin"), minimum);
    item.SetAttribute(YString("mmax"), maximum);
    // LoadState reads the position under this same short name, while LoadXml reads "position".
    item.SetAttribute(YString("pos"), position);
    item.SetAttribute(YString("pagesize"), pageSize);
    return true;
}

void YZoomer::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControl::LoadState(item);
    // Starting from the current values means that a missing or non-finite attribute changes
    // nothing.
    double low = minimum;
    double high = maximum;
    double pos = position;
    double page = pageSize;
    ReadFinite(item, "mmin", low);
    ReadFinite(item, "mmax", high);
    ReadFinite(item, "pos", pos);
    ReadFinite(item, "pagesize", page);
    // A refused range falls back to the present one; the stored position and page still apply and
    // are limited by the Update in SetRange.
    if (!(high > low))
    {
        low = minimum;
        high = maximum;
    }
    SetRange(low, high, pos, page, false);
}
