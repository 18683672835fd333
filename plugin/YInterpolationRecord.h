// YInterpolationRecord: the per-parameter state of linear parameter interpolation across a block.
#pragma once

#include <cstdint>
#include <cstring>

// One host parameter's interpolation state. The parameter registration fills AdapterIndex, SubIndex,
// Interpolated and, for interpolated parameters, Start and Source; the block frame moves the rest. Values
// are normalised 0 .. 1. A record is valid when AdapterIndex addresses an existing automation adapter.
struct YInterpolationRecord
{
    int32_t AdapterIndex = -1; // position of the parameter's automation adapter in the adapter list
    int32_t SubIndex = 0;      // the parameter within that adapter
    double Start = 0.0;        // the value the processor had at the end of the last interpolated block
    double Target = 0.0;       // the value the host set for this block
    double Current = 0.0;      // the running interpolated value
    double Step = 0.0;         // change per sample
    bool Interpolated = false; // the parameter is interpolated at all
    bool Moving = false;       // it moves in the current block
    // The bytes the adapter's value is a function of (AutomationAdapter::GetValueSource), null when the
    // adapter names none; SourceBits holds them as they were when Target was last read.
    const void* Source = nullptr;
    int32_t SourceSize = 0;
    uint64_t SourceBits = 0;

    // Binds the record to the adapter's value source and reads the value into Target (registration).
    template <class TAdapter>
    void Bind(TAdapter& adapter)
    {
        int32_t size = 0;
        const void* source = adapter.GetValueSource(SubIndex, size);
        Source = size > 0 && size <= int32_t(sizeof(SourceBits)) ? source : nullptr;
        SourceSize = Source != nullptr ? size : 0;
        SourceBits = TakeSourceBits();
        Target = adapter.GetValue(SubIndex);
    }

    // The adapter's current value, kept in Target: asked of the adapter only when the source's bytes
    // changed since the last read (always when there is no source), so that a block in which nothing
    // moved costs a comparison per parameter. Audio thread; no allocation.
    template <class TAdapter>
    double ReadValue(TAdapter& adapter)
    {
        if (Source != nullptr)
        {
            // The bytes are taken before the value: a change between the two reads is seen next time.
            const uint64_t bits = TakeSourceBits();
            if (bits == SourceBits)
                return Target;
            SourceBits = bits;
        }
        Target = adapter.GetValue(SubIndex);
        return Target;
    }

private:
    uint64_t TakeSourceBits() const
    {
        // Fixed sizes, so that each read is one load and never a library call.
        switch (SourceSize)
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
                std::memcpy(&bits, Source, size_t(SourceSize));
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
