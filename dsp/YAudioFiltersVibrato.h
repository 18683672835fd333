// YAudioFilters::Vibrato: a delay line with a fractional delay and interpolation margin, read cubically.
#pragma once

#include "dsp/YAudioFiltersDelay.h"

#include <cstdint>

namespace YAudioFilters
{

// Delay line sized for a fractional delay plus a margin of extra slots for interpolated reads (5, or 39 in
// high quality). Every channel state of the generalized filter carries one; the comb filters keep their
// delay in it. SetDelay may allocate (see Delay::Resize and Delay::ReserveStorage); ReadCubic never does.
template <typename T>
class Vibrato : public Delay<T>
{
public:
    double DelayTime = 0.0; // delay in samples last set (may be fractional)
    int32_t Margin = 5;     // extra ring slots beyond the delay
    bool HighQuality = false;
    double FarOffset = 0.0; // Margin + DelayTime
    double MidOffset = 0.0; // Margin / 2 (halved as an integer) + DelayTime

    Vibrato() = default;
    ~Vibrato() override = default;

    // Sizes the ring to trunc(margin + delay) slots. With discardContent the ring is re-made and zeroed when
    // its length changes; otherwise its content is kept, stretched to the new length. Returns whether the
    // ring length changed.
    bool SetDelay(bool highQuality, bool discardContent, double delay);

    // Four-point cubic (Catmull-Rom) value between ring slot i and slot i + 1 at fraction t, in single
    // precision; the four slots i - 1 .. i + 2 wrap around the ring. t = 0 gives slot i exactly. Needs a ring
    // of at least one slot; the comb filters always have at least 4.
    float ReadCubic(int32_t i, double t) const
    {
        const int32_t length = this->Length;
        const T* values = this->Buffer.GetItems();
        const float f = static_cast<float>(t);
        const float ym1 = values[WrapSlot(i - 1, length)];
        const float y0 = values[WrapSlot(i, length)];
        const float y1 = values[WrapSlot(i + 1, length)];
        const float y2 = values[WrapSlot(i + 2, length)];
        const float c3 = (((y0 - y1) * 3.0f - ym1) + y2) * 0.5f;
        const float c2 = ((y1 + y1) + ym1) - ((5.0f * y0) + y2) * 0.5f;
        const float c1 = (y1 - ym1) * 0.5f;
        return (((c3 * f) + c2) * f + c1) * f + y0;
    }

    // Reduces a slot index into 0 .. length - 1; indexes within one ring length of the ring, as the comb
    // taps give, take the quick path.
    static int32_t WrapSlot(int32_t index, int32_t length)
    {
        if (static_cast<uint32_t>(index) < static_cast<uint32_t>(length))
        {
            return index;
        }
        if (index >= length && index - length < length)
        {
            return index - length;
        }
        const int32_t r = index % length;
        return r < 0 ? r + length : r;
    }
};

extern template class Vibrato<float>;

} // namespace YAudioFilters
