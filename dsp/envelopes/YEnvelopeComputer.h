// YEnvelopeComputer: an envelope turned into segment items, evaluated with a forward cursor.
#pragma once

#include "core/containers/YList.h"

#include <cstdint>

class YEnvelope;

// Evaluates a YEnvelope fast, value after value: Build turns the points into an ordered list of segment
// items (a constant before the first point, one item per segment, a constant after the last point, and
// rounded-corner items around smoothed points); evaluation walks a cursor forward through the items, so a
// run of increasing x costs one comparison per value. The computer belongs to one thread at a time.
//
// Memory: the computer keeps the storage of the items it deletes and builds new items into it, so
// rebuilding or assigning a structure it has held before allocates nothing. GetValue, SetPosition and
// FillBlock never allocate, lock or throw: they are safe on the audio thread. Build and Assign may
// allocate when the item count grows beyond what the computer has held (Reserve prepares for that).
class YEnvelopeComputer
{
public:
    // One segment shape with precomputed coefficients in the envelope's own x. An item answers x values
    // below its end; the computer moves on to the next item as soon as x reaches the end. Items are
    // immutable after construction: any number of threads may evaluate one item.
    class Item
    {
    public:
        explicit Item(double endX)
            : end(endX)
        {
        }
        virtual ~Item() = default;

        // A new heap copy; the caller owns it (delete).
        virtual Item* Clone() const = 0;
        // A copy built into `slot` (at least kSlotSize bytes, aligned for any item); the computer's own
        // storage uses it.
        virtual Item* CloneInto(void* slot) const = 0;
        // The shape's value at x.
        virtual double GetValue(double x) const = 0;
        // Writes the values at x, x + step, x + 2 step, ... (x advanced by addition unless an item says
        // otherwise); count <= 0 writes nothing; step > 0. The float form computes each value in double
        // and rounds it to float.
        virtual void Fill(double* out, int count, double x, double step) const = 0;
        virtual void Fill(float* out, int count, double x, double step) const = 0;
        // Slopes of the curve arriving at x and leaving x. Default: numeric, (v(x) - v(x - 1e-10)) x 1e10
        // and (v(x + 1e-10) - v(x)) x 1e10.
        virtual double GetLeftSlope(double x) const;
        virtual double GetRightSlope(double x) const;

        // The x at which the item stops.
        double end;
    };

    // The thirteen shapes (dsp/envelopes/YEnvelopeComputerItem.h).
    class ItemConstant;
    class ItemLinear;
    class ItemQuadratic;
    class ItemCubic;
    class ItemFourthOrder;
    class ItemDouble;
    class ItemBezier;
    class ItemExponencial;
    class ItemSines;
    class ItemTriangles;
    class ItemSaw;
    class ItemPulses;
    class ItemStairs;

    // Size of one item slot of the computer's storage (the largest item class).
    static const int kSlotSize;
    // End of the trailing item: no x reaches it.
    static constexpr double kEndless = 1.7e308;

    // No items (evaluation gives 0 until Build), position 0, cursor 0, range 0..1, zeroFrom 1.7e308.
    YEnvelopeComputer();
    // An empty computer, then Build(envelope); when Build throws, the items are released and the
    // exception passes on.
    explicit YEnvelopeComputer(const YEnvelope& envelope);
    // A copy (Assign).
    YEnvelopeComputer(const YEnvelopeComputer& other);
    YEnvelopeComputer& operator=(const YEnvelopeComputer& other);
    ~YEnvelopeComputer();

    // Replaces the items by the envelope's segments, resolves the smooth segments, inserts the rounded
    // corners and computes zeroFrom; position = minX (envelopes of fewer than two points leave position
    // and zeroFrom as they were). Throws YException "Invalid control point type." when a point's type is
    // unknown and its segment is neither flat nor uncurved; the items built so far stay (evaluation stays
    // safe, owners rebuild before relying on it).
    void Build(const YEnvelope& envelope);

    // Advances the cursor while x >= the cursor item's end, sets position = x and returns the value. The
    // cursor never moves back here (SetPosition does). 0 when the computer holds no items.
    double GetValue(const double& x);
    // When x < position: moves the cursor back to the item that holds x and sets position = x; otherwise
    // nothing changes.
    void SetPosition(const double& x);
    // n values at x, x + dx, ... (dx > 0); afterwards position is the x after the last value. Each item
    // writes its own run of values. Cursor rules as GetValue.
    void FillBlock(double* out, int n, double x, double dx);
    void FillBlock(float* out, int n, double x, double dx);

    // Becomes a copy of `other`: position, cursor, range and zeroFrom, and a clone of every item. The
    // storage of the own items is reused.
    void Assign(const YEnvelopeComputer& other);
    // Deletes the items (their storage is kept for reuse).
    void Clear();
    // Prepares storage for `itemCount` items, so that building or assigning up to that many items
    // allocates nothing.
    void Reserve(int itemCount);

    int GetItemCount() const { return m_items.GetCount(); }
    // The item at `index` (unchecked).
    const Item& GetItem(int index) const { return *m_items[index]; }
    // The last x evaluated.
    double GetPosition() const { return m_position; }
    // Index of the item that holds the position.
    int GetCursor() const { return m_cursor; }
    // The envelope's x range at Build.
    double GetRangeStart() const { return m_rangeStart; }
    double GetRangeEnd() const { return m_rangeEnd; }
    // The x from which the envelope stays at 0 up to its end; 1.7e308 when it ends elsewhere.
    double GetZeroFrom() const { return m_zeroFrom; }

private:
    // A smooth segment resolved after every other segment exists.
    struct Deferred
    {
        int32_t index;
        int32_t type;
        double prevX, prevY, pX, pY, qX, qY, nextX, nextY;
    };

    // A slot from the free list, or a new one.
    void* TakeSlot();
    // A new block of `slots` slots, kept in m_blocks until FreeStorage. Allocates.
    void* NewBlock(int slots);
    // Deletes the items and frees every block.
    void FreeStorage();
    // Destroys the item and keeps its slot.
    void ReleaseItem(Item* item);
    // Builds an item of type T into a slot.
    template <class T, class... TArgs>
    Item* Make(TArgs&&... args);
    void BuildSegment(const YEnvelope& envelope, int i);
    void ResolveDeferred();
    void SmoothCorners(const YEnvelope& envelope);
    template <class T>
    void FillBlockT(T* out, int n, double x, double dx);

    YList<Item*> m_items;
    double m_position = 0;
    int32_t m_cursor = 0;
    double m_rangeStart = 0;
    double m_rangeEnd = 1;
    double m_zeroFrom = kEndless;
    // Storage of deleted items, reused by the next items; m_slotCount slots exist in all, in the blocks
    // of m_blocks (each of one or more slots, kSlotSize bytes apart).
    YList<void*> m_freeSlots;
    int32_t m_slotCount = 0;
    YList<void*> m_blocks;
    YList<Deferred> m_deferred;
};
