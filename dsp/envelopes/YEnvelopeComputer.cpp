// YEnvelopeComputer: building the segment items of an envelope, the corner pass, the cursor and block fills.
#include "dsp/envelopes/YEnvelopeComputer.h"

#include "core/YException.h"
#include "dsp/envelopes/YEnvelope.h"
#include "dsp/envelopes/YEnvelopeComputerItem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

namespace
{
constexpr int MaxSize(std::initializer_list<int> sizes)
{
    int largest = 0;
    for (int size : sizes)
        largest = size > largest ? size : largest;
    return (largest + 15) / 16 * 16;
}

// Grows the list's storage to hold `count` elements without changing its elements.
template <class T>
void ReserveList(YList<T>& list, int count)
{
    if (int64_t(list.GetCapacity()) >= count)
        return;
    YList<T> grown;
    grown.GrowTo(count);
    grown.Clear(false, false);
    for (int i = 0; i < list.GetCount(); ++i)
        grown.Add(list[i]);
    list = std::move(grown);
}
} // namespace

using Computer = YEnvelopeComputer;

const int Computer::kSlotSize = MaxSize(
    {int(sizeof(ItemConstant)), int(sizeof(ItemLinear)), int(sizeof(ItemQuadratic)), int(sizeof(ItemCubic)),
     int(sizeof(ItemFourthOrder)), int(sizeof(ItemDouble)), int(sizeof(ItemBezier)),
     int(sizeof(ItemExponencial)), int(sizeof(ItemSines)), int(sizeof(ItemTriangles)), int(sizeof(ItemSaw)),
     int(sizeof(ItemPulses)), int(sizeof(ItemStairs))});

Computer::YEnvelopeComputer() = default;

Computer::YEnvelopeComputer(const YEnvelope& envelope)
{
    try
    {
        Build(envelope);
    }
    catch (...)
    {
        // The destructor will not run: release the items and their storage here.
        FreeStorage();
        throw;
    }
}

Computer::YEnvelopeComputer(const YEnvelopeComputer& other)
{
    Assign(other);
}

Computer& Computer::operator=(const YEnvelopeComputer& other)
{
    Assign(other);
    return *this;
}

Computer::~YEnvelopeComputer()
{
    FreeStorage();
}

void Computer::FreeStorage()
{
    Clear();
    for (void* block : m_blocks)
        ::operator delete(block);
    m_blocks.Clear();
    m_freeSlots.Clear();
    m_slotCount = 0;
}

void* Computer::NewBlock(int slots)
{
    // The list takes the block without growing, so the block cannot be lost.
    ReserveList(m_blocks, m_blocks.GetCount() + 1);
    void* block = ::operator new(size_t(slots) * size_t(kSlotSize));
    m_blocks.Add(block);
    return block;
}

void* Computer::TakeSlot()
{
    const int count = m_freeSlots.GetCount();
    if (count > 0)
    {
        void* slot = m_freeSlots[count - 1];
        m_freeSlots.RemoveAt(count - 1);
        return slot;
    }
    // The free list must later take back every slot without growing: size it for all of them first.
    ReserveList(m_freeSlots, m_slotCount + 1);
    void* slot = NewBlock(1);
    ++m_slotCount;
    return slot;
}

void Computer::ReleaseItem(Item* item)
{
    if (item == nullptr)
        return;
    item->~Item();
    m_freeSlots.Add(static_cast<void*>(item));
}

template <class T, class... TArgs>
Computer::Item* Computer::Make(TArgs&&... args)
{
    static_assert(sizeof(T) <= 256, "item classes are small records");
    void* slot = TakeSlot();
    return ::new (slot) T(std::forward<TArgs>(args)...);
}

void Computer::Clear()
{
    for (Item* item : m_items)
        ReleaseItem(item);
    m_items.Clear(false, false);
    m_cursor = 0;
}

void Computer::Reserve(int itemCount)
{
    ReserveList(m_items, itemCount);
    ReserveList(m_freeSlots, std::max(itemCount, m_slotCount));
    if (m_slotCount >= itemCount)
        return;
    // One block for all the new slots: a slot's memory is first written by the item built into it, so
    // room reserved for items never built costs no memory.
    auto* block = static_cast<std::byte*>(NewBlock(itemCount - m_slotCount));
    for (; m_slotCount < itemCount; ++m_slotCount, block += kSlotSize)
        m_freeSlots.Add(block);
}

void Computer::Assign(const YEnvelopeComputer& other)
{
    if (this == &other)
        return;
    Clear();
    ReserveList(m_items, other.m_items.GetCount());
    for (const Item* item : other.m_items)
        m_items.Add(item->CloneInto(TakeSlot()));
    m_position = other.m_position;
    m_cursor = other.m_cursor;
    m_rangeStart = other.m_rangeStart;
    m_rangeEnd = other.m_rangeEnd;
    m_zeroFrom = other.m_zeroFrom;
}

// --- Building ----------------------------------------------------------------------------------------------

void Computer::Build(const YEnvelope& envelope)
{
    Clear();
    m_deferred.Clear(false, false);
    m_rangeStart = envelope.minX;
    m_rangeEnd = envelope.maxX;

    const int n = envelope.GetCount();
    if (n == 0)
    {
        m_items.Add(Make<ItemConstant>(kEndless, (envelope.minY + envelope.maxY) / 2));
        return;
    }
    if (n == 1)
    {
        m_items.Add(Make<ItemConstant>(kEndless, envelope[0].y));
        return;
    }

    // Item 0 holds the first value before the first point; item k (1..n-1) ends at point k; item n holds
    // the last value after the last point.
    m_items.Add(Make<ItemConstant>(envelope[0].x, envelope[0].y));
    for (int i = 0; i < n - 1; ++i)
        BuildSegment(envelope, i);
    m_items.Add(Make<ItemConstant>(kEndless, envelope[n - 1].y));

    ResolveDeferred();
    m_zeroFrom = kEndless;
    SmoothCorners(envelope);
    m_position = envelope.minX;
}

void Computer::BuildSegment(const YEnvelope& envelope, int i)
{
    const int n = envelope.GetCount();
    const YEnvelope::Point& p = envelope[i];
    const YEnvelope::Point& q = envelope[i + 1];
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double c = p.c;

    if (std::fabs(dx) <= 1e-8)
    {
        // A vertical step: the next point's value starts at q.x.
        m_items.Add(Make<ItemConstant>(q.x, p.y));
        return;
    }
    switch (p.type)
    {
    case YEnvelope::Stairs:
        if (YEnvelope::GetRepetitionCount(c) < 2)
            m_items.Add(Make<ItemConstant>(q.x, p.y));
        else
            m_items.Add(Make<ItemStairs>(p.x, p.y, q.x, q.y, c));
        return;
    case YEnvelope::Pulses:
        m_items.Add(Make<ItemPulses>(p.x, p.y, q.x, q.y, c));
        return;
    case YEnvelope::Saw:
        m_items.Add(Make<ItemSaw>(p.x, p.y, q.x, q.y, c));
        return;
    case YEnvelope::Triangles:
        m_items.Add(Make<ItemTriangles>(p.x, p.y, q.x, q.y, c));
        return;
    case YEnvelope::Sines:
        m_items.Add(Make<ItemSines>(p.x, p.y, q.x, q.y, c));
        return;
    case YEnvelope::Smooth1:
    case YEnvelope::Smooth2:
    {
        // The slopes come from the neighbours, which do not all exist yet: a placeholder holds the place
        // (a constant, so that the list stays evaluable should a later segment throw).
        const YEnvelope::Point& previous = envelope[std::max(i - 1, 0)];
        const YEnvelope::Point& next = envelope[std::min(i + 2, n - 1)];
        m_items.Add(Make<ItemConstant>(q.x, p.y));
        m_deferred.Add(Deferred{m_items.GetCount() - 1, p.type, previous.x, previous.y, p.x, p.y, q.x, q.y,
                                next.x, next.y});
        return;
    }
    default:
        break;
    }

    if (std::fabs(dy) < 1e-20)
    {
        m_items.Add(Make<ItemConstant>(q.x, p.y));
        return;
    }
    const double controlX = p.x + (p.cx + 1) * dx / 2;
    const double controlY = p.y + (c + 1) * dy / 2;
    if (p.type == YEnvelope::Free && std::fabs(p.cx) >= 1e-20)
    {
        m_items.Add(Make<ItemBezier>(p.x, p.y, controlX, controlY, q.x, q.y));
        return;
    }
    if (std::fabs(c) < 1e-20)
    {
        m_items.Add(Make<ItemLinear>(p.x, p.y, q.x, q.y));
        return;
    }
    switch (p.type)
    {
    case YEnvelope::Quadratic:
        m_items.Add(Make<ItemQuadratic>(p.x, p.y, q.x, q.y, c));
        return;
    case YEnvelope::FourthOrder:
        m_items.Add(Make<ItemFourthOrder>(p.x, p.y, q.x, q.y, c));
        return;
    case YEnvelope::Exponential:
        m_items.Add(Make<ItemExponencial>(p.x, p.y, q.x, q.y, c));
        return;
    case YEnvelope::Free:
        m_items.Add(Make<ItemBezier>(p.x, p.y, controlX, controlY, q.x, q.y));
        return;
    case YEnvelope::Double:
        m_items.Add(Make<ItemDouble>(p.x, p.y, q.x, q.y, c));
        return;
    default:
        YThrow("Invalid control point type.");
    }
}

void Computer::ResolveDeferred()
{
    const int count = m_deferred.GetCount();
    for (int r = 0; r < count; ++r)
    {
        const Deferred& d = m_deferred[r];
        const double dx = d.qX - d.pX;
        const double dy = d.qY - d.pY;
        double s0 = 0;
        double s1 = 0;
        if (d.type == YEnvelope::Smooth2)
        {
            // The averaged secant slope applies only where the point stands above the lower of its two
            // neighbours; at the ends prev or next is the point itself and the slope stays 0.
            if (std::fabs(d.prevX - d.pX) >= 1e-6 && std::fabs(dx) >= 1e-6 &&
                std::min(d.prevY, d.qY) < d.pY - 1e-20)
                s0 = ((d.pY - d.prevY) / (d.pX - d.prevX) + dy / dx) / 2;
            if (std::fabs(dx) >= 1e-6 && std::fabs(d.qX - d.nextX) >= 1e-6 &&
                std::min(d.pY, d.nextY) < d.qY - 1e-20)
                s1 = (dy / dx + (d.nextY - d.qY) / (d.nextX - d.qX)) / 2;
        }
        else
        {
            s0 = m_items[d.index - 1]->GetLeftSlope(d.pX);
            const bool nextIsPending = r + 1 < count && m_deferred[r + 1].index == d.index + 1;
            s1 = nextIsPending ? 0 : m_items[d.index + 1]->GetRightSlope(d.qX);
        }
        ReleaseItem(m_items[d.index]);
        m_items[d.index] = Make<ItemCubic>(d.pX, d.pY, s0, d.qX, d.qY, s1);
    }
    m_deferred.Clear(false, false);
}

void Computer::SmoothCorners(const YEnvelope& envelope)
{
    const int n = envelope.GetCount();
    bool tracking = true;
    // From the last point to the first, so that an inserted corner never shifts an index still to come.
    for (int k = n - 1; k >= 0; --k)
    {
        const YEnvelope::Point& point = envelope[k];

        bool pointSetZero = false;
        if (tracking)
        {
            if (std::fabs(point.y) < 1e-20)
            {
                m_zeroFrom = point.x;
                pointSetZero = true;
            }
            else
            {
                tracking = false;
            }
        }

        // A run of coincident points is stepped over as a whole (it still ends the zero run above).
        const bool coincident = (k > 0 && std::fabs(point.x - envelope[k - 1].x) <= 1e-8) ||
                                (k < n - 1 && std::fabs(envelope[k + 1].x - point.x) <= 1e-8);
        if (coincident)
            continue;
        if (!(std::fabs(point.smoothLeft) >= 1e-5 || std::fabs(point.smoothRight) >= 1e-5))
            continue;

        double left = 0;
        double right = 0;
        envelope.GetSmoothedPointValues(k, left, right);
        if (!(right > left))
            continue; // no room for a corner (shares of 0 on the side that counts)
        Item* before = m_items[k];
        Item* after = m_items[k + 1];
        const double yL = before->GetValue(left);
        const double yR = after->GetValue(right);
        if (std::fabs(yL - yR) < 1e-20 && std::fabs(yL - point.y) < 1e-20)
            continue; // a flat corner

        const double sL = before->GetLeftSlope(left);
        const double sR = after->GetRightSlope(right);
        Item* corner = nullptr;
        if (point.smoothingType != YEnvelope::SmoothingCubic)
        {
            // Where the tangents at both ends cross, a Bezier through that point rounds the corner.
            const double t =
                std::fabs(sL - sR) < 1e-20 ? kEndless : ((yL - yR) - (left - right) * sR) / (sR - sL);
            if (t >= 1e-10 && t <= (right - left) - 1e-10)
                corner = Make<ItemBezier>(left, yL, left + t, yL + sL * t, right, yR);
        }
        if (corner == nullptr)
            corner = Make<ItemCubic>(left, yL, sL, right, yR, sR);
        m_items.InsertAt(k + 1, corner);
        before->end = left;

        if (pointSetZero && std::fabs(yR) < 1e-20)
            m_zeroFrom = right;
        else
            tracking = false;
    }
}

// --- Evaluation --------------------------------------------------------------------------------------------

double Computer::GetValue(const double& x)
{
    const int last = m_items.GetCount() - 1;
    if (last < 0)
        return 0;
    while (m_cursor < last && x >= m_items[m_cursor]->end)
        ++m_cursor;
    m_position = x;
    return m_items[m_cursor]->GetValue(x);
}

void Computer::SetPosition(const double& x)
{
    if (!(x < m_position))
        return;
    while (m_cursor > 0 && m_items[m_cursor - 1]->end > x)
        --m_cursor;
    m_position = x;
}

template <class T>
void Computer::FillBlockT(T* out, int n, double x, double dx)
{
    const int last = m_items.GetCount() - 1;
    if (last < 0)
    {
        for (int i = 0; i < n; ++i)
            out[i] = 0;
        m_position = x + n * dx;
        return;
    }
    while (m_cursor < last && x >= m_items[m_cursor]->end)
        ++m_cursor;
    const double invDx = 1 / dx;
    while (n > 0)
    {
        const Item* item = m_items[m_cursor];
        int k = n;
        bool segmentEnds = false;
        if (m_cursor < last)
        {
            const double count = std::ceil((item->end - x) * invDx);
            if (count < double(n))
            {
                k = count > 0 ? int(count) : 0;
                segmentEnds = true;
            }
        }
        item->Fill(out, k, x, dx);
        x += k * dx;
        out += k;
        n -= k;
        if (segmentEnds)
        {
            // Float blocks: rounding must not leave x below the end of the segment just finished.
            if constexpr (std::is_same_v<T, float>)
            {
                if (x < item->end)
                    x = item->end;
            }
            ++m_cursor;
        }
    }
    m_position = x;
}

void Computer::FillBlock(double* out, int n, double x, double dx)
{
    FillBlockT(out, n, x, dx);
}

void Computer::FillBlock(float* out, int n, double x, double dx)
{
    FillBlockT(out, n, x, dx);
}
