// YEqualizerProcessor: rebuild of the band cascade into a free filter set.
#include "dsp/equalizer/YEqualizerProcessor.h"

#include "core/sync/YLocker.h"

#include <algorithm>

// BeginRebuild clears the band count, so every branch that adds nothing still publishes a valid
// set without band sections.
void YEqualizerProcessor::UpdateFilters()
{
    YLocker locker(lock);
    YEqualizerFilters& filters = BeginRebuild();
    if (sampleRate > 0.0)
    {
        int first = 0, last = BandCount - 1;
        if (autoListenEnabled && listenedBand >= 0)
        {
            // Narrowing the loop to one band does not override its switch: a disabled listened
            // band adds no section.
            first = last = std::clamp<int32_t>(listenedBand, 0, BandCount - 1);
        }
        if (listenAtPointer)
        {
            const double Q = YEqualizerBandPoint::QFromPosition(std::clamp(listenQ, 0.0, 1.0));
            filters.bandSections[0].Set(YAudioFilters::BandPass, 0.0,
                                        std::min(listenFrequency, GetFrequencyLimit()), sampleRate, Q);
            // The pointer's band-pass takes slot 0 and replaces the band cascade, even while auto
            // listen is on, and ignores gainScale.
            filters.bandSectionCount = 1;
        }
        else if (gainScale - 1e-20 > 0)
        {
            for (int i = first; i <= last; ++i)
            {
                if (bands[i].enabled)
                {
                    BuildBandSections(bands[i], filters, gainScale);
                }
            }
        }
    }
    Publish(filters);
}
