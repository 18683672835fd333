// YAudioFilters::Vibrato: a delay line with a fractional delay and interpolation margin.
#include "dsp/YAudioFiltersVibrato.h"

#include <algorithm>
#include <cmath>

namespace YAudioFilters
{

template <typename T>
bool Vibrato<T>::SetDelay(bool highQuality, bool discardContent, double delay)
{
    Margin = highQuality ? 39 : 5;
    const double slots = std::trunc(Margin + delay);
    // NaN and out-of-range sizes are pinned rather than left to an undefined conversion.
    const int32_t n =
        std::isnan(slots) ? 0 : static_cast<int32_t>(std::clamp(slots, -2147483648.0, 2147483647.0));
    bool changed;
    if (discardContent)
    {
        changed = this->SetLength(n);
        if (changed && this->Length > 0)
        {
            std::fill_n(this->Buffer.GetItems(), this->Length, T(0));
        }
    }
    else
    {
        changed = this->Resize(n);
    }
    DelayTime = delay;
    HighQuality = highQuality;
    MidOffset = (Margin / 2) + delay;
    FarOffset = Margin + delay;
    return changed;
}

template class Vibrato<float>;

} // namespace YAudioFilters
