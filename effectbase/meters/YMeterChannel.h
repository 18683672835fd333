// YMeters::YChannel and YMeters::YPeakHold: the ballistics and history of one reading, and the level helpers.
#pragma once

#include "core/YMeterAtomic.h"
#include "core/YObject.h"
#include "core/containers/YList.h"
#include "effectbase/meters/YMeters.h"
#include "text/strings/YString.h"

#include <cstdint>

// The denormal guard the meters add to decaying powers: the single-precision 1e-15 as a double.
inline constexpr double YMeterDenormalGuard = static_cast<double>(1e-15f);

// The per-sample decay factor exp(-1 / (seconds x rate)) of a release with that time constant; 0 when
// |seconds x rate| < 1e-20 (and for NaN).
double YMeterReleaseFactor(double seconds, double sampleRate);
// 20 log10(max(v, 1e-20)): silence reads -400 dB.
double YMeterLevelDecibels(double value);
// The least level a meter writes in decibels: -200 dB. Nothing a converter carries comes near it, and the
// denormal guards processing adds to silent signals (1e-15 per stage) stay far below it, so a silent
// input reads as silence and not as "-300.0".
inline constexpr double YMeterSilenceLevel = 1e-10;
// "silence" when |value| < YMeterSilenceLevel, else 20 log10(|value|) with two decimals below 10 in
// magnitude and one decimal otherwise. Main thread (allocates).
YString YMeterFormatLevel(double value);
// The largest |x[i]| of n samples; 0 for n < 1. Audio-thread safe.
float YMeterPeakMagnitude(const float* x, int n);

// One reading: its ballistics (a mean square that may decay, a held value with a hold time, the maximum
// since reset) and its history of one value per time-graph pixel. The audio thread writes the readings,
// which the main thread reads without a lock (relaxed atomics); the history changes size only on the main
// thread under the history lock, and PushHistory never allocates.
class YMeters::YChannel : public YObject
{
public:
    YMeterAtomic<double> MeanSquare{0.0}; // square of the reading, or a decaying power
    double ReleaseComplement;             // 1 - c
    double Release;                       // c, the decay per sample: exp(-1/256) until Prepare
    YMeterAtomic<double> HeldValue{0.0};  // largest value of the hold period
    int32_t HoldCounter = 0;              // samples since the held value was taken
    int32_t HoldLength = 256;             // samples; 2 s after Prepare
    YMeterAtomic<double> MaxValue{0.0};   // maximum since reset
    YList<float> History;                 // one value per pixel; empty until a time graph sizes it
    int32_t HistoryPosition = 0;          // the slot the next pixel writes

    YChannel();

    // Release c = exp(-1/(0.1 x rate)) (100 ms), hold length = trunc(2 x rate) (2 s, limited to int32).
    void Prepare(double sampleRate);
    // Maximum = floor; mean square, held value and hold counter 0.
    void Reset(float floor);
    // Adds count samples to the hold counter; a value above the held one, or a full hold time, takes the
    // value and restarts the count.
    void Hold(double value, int count);
    // Mean square = max(value^2, mean square x c^count) + the denormal guard.
    void Decay(double value, int count);

    // Every history entry = floor, write position 0.
    void ResetHistory(float floor);
    // For position >= 0: rotates the history so that its oldest value lands at position, which becomes
    // the write position; a history not longer than position is emptied. Negative: nothing.
    void AlignHistory(int position);
    // Resizes the history to pixels (below 0: 0), nothing when unchanged. Scrolling: keeps the newest
    // values at the end, padding older time with floor. Static: keeps every value's column, cutting or
    // extending at the end with floor (the write position restarts at 0 when cut off). Allocates.
    void SetHistoryLength(int pixels, float floor, bool staticMode);
    // Stores one value at the write position and advances it; nothing while the history is empty.
    void PushHistory(float value);
    // Copies the history into out (resized to its length: allocates) and returns the write position.
    int GetHistory(YList<float>& out) const;
    // Empties the history when its write position is not 0 (a new time base starts a new history).
    void DropMovedHistory();
};

// A squared peak held for a while and then released: the bar of the peak meters and the crest meter's
// peak. Audio thread; the power is read without a lock.
struct YMeters::YPeakHold
{
    YMeterAtomic<double> Power{0.0}; // held and released square of the peak
    double ReleaseComplement;        // 1 - d
    double Release;                  // d, the decay per sample: exp(-1/256) until set
    int32_t HoldCounter = 0;         // samples since the power was last raised (stops at HoldLength)
    int32_t HoldLength = 256;        // samples

    YPeakHold();
    // d = exp(-1/(seconds x rate)) (0 when seconds x rate is below 1e-20).
    void SetRelease(double seconds, double sampleRate);
    // p = peak^2: a higher p is taken at once and restarts the hold; otherwise after the hold length the
    // power falls to max(p, power x d^count) + the denormal guard, block after block.
    void Update(double peak, int count);
};
