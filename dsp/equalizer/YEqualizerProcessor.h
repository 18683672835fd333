// YEqualizerProcessor: the six-band equalizer with its band cascade rebuild.
#pragma once

#include "dsp/equalizer/YEqualizerBase.h"

// The equalizer its owners use: UpdateFilters builds the cut stages and the band cascade (or the
// listening forms) into a free filter set and publishes it; Process filters with the published one.
class YEqualizerProcessor : public YEqualizerBase
{
public:
    YEqualizerProcessor() = default;
    // Holds `lock` when set (without time limit), builds the cut stages, then the band sections: every
    // enabled band (only band min(listenedBand, 5) while auto listen selects one), or one band-pass at
    // listenFrequency while listenAtPointer is set; no band section while gainScale is at or below
    // 1e-20. Not for the audio thread; never overlaps another UpdateFilters of the same object.
    void UpdateFilters() override;
};
