// YInterpolationRecord: the per-parameter state of linear parameter interpolation across a block, and the
// compact watch the block frame looks at first.
#pragma once

#include <cstdint>
#include <cstring>

// One interpolated host parameter's interpolation state. The parameter registration fills AdapterIndex,
// SubIndex, Interpolated and Start; the block frame moves the rest. Values are
// normalised 0 .. 1. A record is valid when AdapterIndex addresses an existing automation adapter.
// Laid out in 40 bytes (one record per interpolated parameter of every instance): the adapter position
// is 16 bits, which is why MaximumAdapters bounds the adapters of a registry that interpolates.
struct YInterpolationRecord
{
    static constexpr int MaximumAdapters = 32767;

    int16_t AdapterIndex = -1; // position of the parameter's automation adapter in the adapter list
    bool Interpolated = false; // the parameter is interpolated at all
    bool Moving = false;       // it moves in the current block
    int32_t SubIndex = 0;      // the parameter within that adapter
    double Start = 0.0;        // the value the processor had at the end of the last interpolated block
    double Target = 0.0;       // the value the host set for this block
    double Current = 0.0;      // the running interpolated value
    double Step = 0.0;         // change per sample
};
static_assert(sizeof(YInterpolationRecord) == 40, "a record is five words");

// What the block frame keeps of an interpolated parameter in one small array beside its record: the
// bytes the adapter's value is a function of (AutomationAdapter::GetValueSource; none when the adapter
// names none), those bytes as they were when the record's Target was last read, and whether the record
// was quiet then (not moving, Start equal to Target). A quiet record whose bytes did not change would
// come out of the block's look at it unchanged, so the frame passes it over without touching the record
// or asking the adapter: a block in which nothing moved costs one comparison per parameter.
struct YInterpolationWatch
{
    const void* Source = nullptr;
    uint64_t Bits = 0;
    int32_t Size = 0;
    bool Quiet = false;

    // Binds the watch to the adapter's value source and reads the value into record.Target
    // (registration). The record's AdapterIndex and SubIndex are set.
    template <class TAdapter>
    void Bind(TAdapter& adapter, YInterpolationRecord& record)
    {
        int32_t size = 0;
        const void* source = adapter.GetValueSource(record.SubIndex, size);
        Source = size > 0 && size <= int32_t(sizeof(Bits)) ? source : nullptr;
        Size = Source != nullptr ? size : 0;
        Quiet = false;
        Bits = TakeBits();
        record.Target = adapter.GetValue(record.SubIndex);
    }

    // Forgets the source (its adapter went away): the record is looked at in full from now on.
    void Unbind()
    {
        Source = nullptr;
        Size = 0;
        Quiet = false;
    }

    // Whether the record is quiet and its value's bytes did not change since they were read.
    bool Unchanged() const { return Quiet && Source != nullptr && TakeBits() == Bits; }

    // The adapter's current value, kept in record.Target: asked of the adapter only when the bytes
    // changed since the last read (always when there is no source). Audio thread; no allocation.
    template <class TAdapter>
    double Read(TAdapter& adapter, YInterpolationRecord& record)
    {
        if (Source != nullptr)
        {
            // The bytes are taken before the value: a change between the two reads is seen next time.
            const uint64_t bits = TakeBits();
            if (bits == Bits)
                return record.Target;
            Bits = bits;
        }
        record.Target = adapter.GetValue(record.SubIndex);
        return record.Target;
    }

    // Notes whether the record is quiet after the frame moved it.
    void Settle(const YInterpolationRecord& record)
    {
        Quiet = !record.Moving && record.Start == record.Target;
    }

private:
    uint64_t TakeBits() const
    {
        // Fixed sizes, so that each read is one load and never a library call.
        switch (Size)
        {
        case 8:
            return Load<uint64_t>();
        case 4:
            return Load<uint32_t>();
        case 2:
            return Load<uint16_t>();
        case 1:
            return Load<uint8_t>();
        default:
        {
            uint64_t bits = 0;
            if (Source != nullptr)
                std::memcpy(&bits, Source, size_t(Size));
            return bits;
        }
        }
    }

    template <class T>
    uint64_t Load() const
    {
        T bits;
        std::memcpy(&bits, Source, sizeof(T));
        return uint64_t(bits);
    }
};
