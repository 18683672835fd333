// YScrollBar: range, position, thumb geometry, mouse, wheel, keys and stored state.
#include "gui/widgets/YScrollBar.h"

#include "core/sync/YERWLock.h"
#include "gui/controls/YStyle.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>

// Keeps an integer position within a range and converts between it and thumb pixels. Steps, pages,
// keys, wheel and dragging all end in SetPosition, which limits, stores, repaints and notifies;
// SetRange does the same for the whole range. Left button messages and pressed moves go to the
// style, while TrackMouse and GetCursorAt hold the hit testing. These two read thumbStart and
// thumbEnd, so ComputeThumb must have run for the current state with the same `a`. Rounding takes
// halves upwards: 2.5 gives 3 and -2.5 gives -2.
int32_t YRoundHalfUp(double value)
{
    const double f = std::floor(value);
    return int32_t(value - f >= 0.5 ? f + 1 : f);
}

YScrollBar::YScrollBar(YControl* parent, const YString& id, int32_t orientation, int32_t minimum_,
                       int32_t maximum_, int32_t position_, int32_t pageSize_, int32_t increase_)
    : YControl(parent, id)
    , pageSize(pageSize_)
    , minimum(minimum_)
    , maximum(maximum_)
    , increase(increase_)
{
    Flags.Clear(TabStop);
    SetOrientation(orientation);
    Flags.Set(FixedInScroll);
    Flags.Set(PressFeedback);
    Flags.Set(UseParentHelp);
    SetStandardSize();
    // Comes last because the limits depend on the range and page size set above; no OnChange is
    // posted for the initial position.
    SetPosition(position_, false);
}

void YScrollBar::SetOrientation(int32_t orientation)
{
    // 1 means horizontal; every other value gives a vertical bar. The ratio lets the bar grow
    // along its own axis only.
    if (orientation == 1)
    {
        ControlType = int32_t(YControlType::HScrollBar);
        LayoutRatio = {100, 0};
    }
    else
    {
        ControlType = int32_t(YControlType::VScrollBar);
        LayoutRatio = {0, 100};
    }
    SetStandardSize();
}

void YScrollBar::Repaint()
{
    const YVector2DT<int> size = GetEffectiveSize();
    InvalidateRect({0, 0, size.x - 1, size.y - 1});
}

void YScrollBar::SetRange(int32_t minimum_, int32_t maximum_, int32_t position_, int32_t pageSize_,
                          bool notify)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        minimum = minimum_;
        maximum = maximum_;
        // The page is limited first, since the largest position depends on it. Range 0..99 with
        // page 10 allows positions up to 90, so 95 becomes 90. An empty range 0..-1 ends with page
        // 0 and position 0.
        pageSize = std::max(0, std::min(int32_t(int64_t(maximum) - minimum + 1), pageSize_));
        position = std::max(minimum, std::min(int32_t(int64_t(maximum) - pageSize + 1), position_));
        // Disabled when the page covers the whole range: for 0..99, page 99 still leaves one step,
        // page 100 none.
        SetEnabled(int64_t(minimum) + pageSize <= maximum);
    }
    Repaint();
    // Unlike SetPosition, this notifies even when nothing changed.
    if (notify)
        PostOnChange();
}

// The last reachable position is maximum - pageSize + 1, so the page never runs past the end. This
// expects a page no larger than the number of values, which SetRange ensures for a non-empty
// range.
void YScrollBar::SetPosition(int32_t requested, bool notify)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        int32_t next = requested;
        if (requested < minimum)
            next = minimum;
        else if (int64_t(requested) + pageSize - 1 > maximum)
            next = int32_t(int64_t(maximum) - pageSize + 1);
        // A request that ends at the current position, such as a step at either end, neither
        // repaints nor notifies.
        if (next == position)
            return;
        position = next;
    }
    Repaint();
    if (notify)
        PostOnChange();
}

void YScrollBar::StepBackward(bool notify)
{
    // The lock spans reading the position and setting the new one, so no other thread can move the
    // bar between them. SetPosition locks again inside it and does the limiting. The other step,
    // page and move methods follow the same pattern.
    YControlLocker locker(this, YERWLock::ModeWrite);
    SetPosition(position - increase, notify);
}

void YScrollBar::StepForward(bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    SetPosition(position + increase, notify);
}

void YScrollBar::PageBackward(bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    SetPosition(position - pageSize, notify);
}

void YScrollBar::PageForward(bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    SetPosition(position + pageSize, notify);
}

void YScrollBar::MoveToMinimum(bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    SetPosition(minimum, notify);
}

void YScrollBar::MoveToMaximum(bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // SetPosition takes this back to the last full page: 90 for range 0..99 with page 10.
    SetPosition(maximum, notify);
}

void YScrollBar::ResetRange(bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    SetRange(0, 100, 0, 100, notify);
    // Needed after SetRange: 0..100 holds 101 values, so a page of 100 leaves one step and the bar
    // would be enabled.
    SetEnabled(false);
}

int32_t YScrollBar::GetLength() const
{
    const bool horizontal = IsHorizontal();
    if (IsCollapsed())
    {
        const int32_t collapsed = horizontal ? CollapsedSize.x : CollapsedSize.y;
        // A collapsed size of zero along the axis means none is given, and the normal size is
        // used.
        if (collapsed != 0)
            return collapsed;
    }
    return horizontal ? Size.x : Size.y;
}

// Maps the page to the track between two end areas of `a` pixels. Range 0..99, position 45, page
// 10, length 232 and `a` 16 give a track of 200, a span of 90..110 and thumb edges 106 and 126.
void YScrollBar::ComputeThumb(int32_t a, int32_t minimalThumbLength)
{
    const double r = double(maximum) - minimum;
    double s = 0;
    double e = 1;
    // For an empty range the defaults stay, so the thumb fills the track; this also avoids
    // dividing by zero when the maximum is one below the minimum.
    if (r >= 0)
    {
        s = std::clamp((double(position) - minimum) / (r + 1), 0.0, 1.0);
        e = std::clamp((double(position) - minimum + pageSize) / (r + 1), 0.0, 1.0);
    }
    const double track = double(GetLength()) - 2.0 * a;
    double start = s * track;
    double end = e * track;
    const double length = end - start + 1;
    if (minimalThumbLength > length)
    {
        // A short thumb grows equally on both sides and is then pushed back into the track. With a
        // minimum of 11, a span 0..2 (3 pixels) grows to -4..6 and moves to 0..10.
        const double d = (minimalThumbLength - length) / 2;
        end += d;
        start -= d;
        if (start < 0)
        {
            end -= start;
            start = 0;
        }
        if (end > track)
        {
            start -= end - track;
            end = track;
        }
        // A track shorter than the minimal thumb would leave the start negative after the second
        // shift; the thumb then covers the whole track.
        start = std::max(0.0, start);
    }
    thumbStart = YRoundHalfUp(start) + a;
    thumbEnd = YRoundHalfUp(end) + a;
}

void YScrollBar::PageTowards(int32_t p, bool notify)
{
    if (p >= thumbStart)
        PageForward(notify);
    else
        PageBackward(notify);
}

void YScrollBar::TrackMouse(int32_t a, const YControlMessage* message)
{
    const int32_t length = GetLength();
    const YRectT<int> window = GetWindowRect();
    int32_t p = IsHorizontal() ? message->x - window.left : message->y - window.top;
    p = std::clamp(p, 0, std::max(0, length - 1));
    // Skipped while dragging, so the thumb keeps following the pointer over the end areas and the
    // rest of the track.
    if (!dragging)
    {
        if (p < a)
        {
            SetPosition(position - increase, true);
            return;
        }
        if (p > length - a)
        {
            SetPosition(position + increase, true);
            return;
        }
        if (p < thumbStart || p > thumbEnd)
        {
            grabOffset = -1;
            PageTowards(p, true);
            return;
        }
    }
    switch (message->type)
    {
    case YControlMessageType::LeftDown:
        // Remembers where in the thumb it was grabbed, so that it does not jump to the pointer on
        // the first move.
        grabOffset = p - thumbStart;
        dragging = true;
        break;
    case YControlMessageType::LeftUp:
        grabOffset = -1;
        dragging = false;
        break;
    case YControlMessageType::MouseMove:
    {
        if (grabOffset < 0)
        {
            PageTowards(p, true);
            break;
        }
        // A track of no length gives the position no meaning: it stays where it is.
        const double track = double(length) - 2.0 * a;
        if (track <= 0)
            break;
        // The inverse of ComputeThumb. With range 0..99, `a` 16, length 232 and a grab offset of
        // 10, p 136 gives 110 * 100 / 200 = 55, whose thumb starts at 126, again 10 before the
        // pointer. SetPosition limits results outside the range.
        const double moved = (double(p) - a - grabOffset) * (double(maximum) + 1 - minimum) / track;
        SetPosition(int32_t(int64_t(minimum) + int64_t(std::trunc(moved))), true);
        break;
    }
    default:
        break;
    }
}

// `point` is relative to the control, unlike the message coordinates in TrackMouse. Dragging is
// tested first, so the move cursor stays wherever the pointer goes.
int32_t YScrollBar::GetCursorAt(int32_t a, YVector2DT<int> point)
{
    const int32_t c = IsHorizontal() ? point.x : point.y;
    const int32_t length = GetLength();
    if (dragging)
        return int32_t(YStdCursor::Move);
    if (c < a || c > length - a)
        return int32_t(YStdCursor::Link);
    if (c < thumbStart)
        return int32_t(YStdCursor::Arrow);
    if (c <= thumbEnd)
        return int32_t(YStdCursor::Move);
    return int32_t(YStdCursor::Arrow);
}

int32_t YScrollBar::GetCursor(YVector2DT<int> point, YCursor*&)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YStyle* style = GetEffectiveStyle();
    // Without a style the result is 0; the read lock is held during the style's call.
    return style != nullptr ? style->GetScrollBarCursor(this, point) : 0;
}

int32_t YScrollBar::ProcessMessage(YControlMessage* message)
{
    using Type = YControlMessageType;
    YStyle* style = GetEffectiveStyle();
    switch (message->type)
    {
    case Type::LeftDown:
    case Type::LeftUp:
        if (style != nullptr)
            style->ProcessScrollBarMouse(this, message);
        // Presses and releases count as handled even without a style.
        return 1;
    case Type::MouseMove:
        // Moves without the left button held go to the base class.
        if (!Flags.Get(LeftPressed))
            break;
        if (style != nullptr)
            style->ProcessScrollBarMouse(this, message);
        return 1;
    case Type::MouseWheel:
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        const int32_t w = message->wheelDelta;
        // A delta of 120 or more scales the step; a smaller one counts as a full step by its sign.
        // With increase 3, 240 gives 6, 30 gives 3 and -30 gives -3.
        const double factor = std::abs(w) >= 120 ? double(w) / 120 : double((w > 0) - (w < 0));
        const int32_t n = YRoundHalfUp(double(increase) * factor);
        // A positive delta moves a vertical bar towards its minimum but a horizontal one towards
        // its maximum.
        SetPosition(IsHorizontal() ? position + n : position - n, true);
        return 1;
    }
    case Type::KeyDown:
    case Type::KeyUp:
    {
        // Only the key press acts, but the release of the same key is handled too and does not
        // reach the base class.
        const bool down = message->type == Type::KeyDown;
        switch (message->key)
        {
        case YKeyHome:
            if (down)
                MoveToMinimum(true);
            return 1;
        case YKeyEnd:
            if (down)
                MoveToMaximum(true);
            return 1;
        case YKeyPageUp:
            if (down)
                PageBackward(true);
            return 1;
        case YKeyPageDown:
            if (down)
                PageForward(true);
            return 1;
        case YKeyRight:
        case YKeyUp:
            if (down)
                StepBackward(true);
            return 1;
        case YKeyLeft:
        case YKeyDown:
            if (down)
                StepForward(true);
            return 1;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return YControl::ProcessMessage(message);
}

void YScrollBar::LoadXml(YXmlItem& item)
{
    YControl::LoadXml(item);
    auto read = [&](const char* name, int32_t& field)
    {
        if (item.HasAttribute(YString(name)))
            field = int32_t(item.GetAttribute().ToInteger());
    };
    // A missing attribute means vertical, whatever orientation the bar had before.
    if (item.HasAttribute(YString("vertical")))
        SetOrientation(item.GetAttribute().ToInteger() != 0 ? 0 : 1);
    else
        SetOrientation(0);
    read("mmin", minimum);
    read("mmax", maximum);
    read("pagesize", pageSize);
    read("increase", increase);
    read("position", position);
}

bool YScrollBar::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControl::SaveState(item);
    // The position is stored as "pos", the name LoadState reads, while LoadXml reads "position".
    // Increase and orientation are not written here.
    item.SetAttributeInt(YString("mmin"), minimum);
    item.SetAttributeInt(YString("mmax"), maximum);
    item.SetAttributeInt(YString("pos"), position);
    item.SetAttributeInt(YString("pagesize"), pageSize);
    return true;
}

void YScrollBar::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControl::LoadState(item);
    // Looking up and reading an attribute stay within one call, so the unspecified order in which
    // the arguments below are evaluated does no harm.
    auto read = [&](const char* name, int32_t current)
    { return item.HasAttribute(YString(name)) ? item.GetAttribute().ToInt32() : current; };
    // Going through SetRange limits stored values to each other and sets the enabled state;
    // without notification, restoring posts no OnChange.
    SetRange(read("mmin", minimum), read("mmax", maximum), read("pos", position), read("pagesize", pageSize),
             false);
}
