// YEqualizerBandAutomation: normalised values, setters and labels of the equalizer's band parameters.
#include "dsp/equalizer/YEqualizerBandAutomation.h"

#include "text/strings/YString.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Span = YEqualizerBase::MaxX - YEqualizerBase::MinX;

// NaN needs its own test: every comparison with it is false, so std::clamp would pass it on.
// Infinities go to the nearer end.
double Clamp01(double v)
{
    return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
}
} // namespace

const char* const YEqualizerBandAutomation::KindLabels[KindCount] = {
    "Enable ", "Frequency ", "Gain ", "Q ", "Type ", "Harmonics ", "Harmonics semitones "};

YString YEqualizerBandAutomation::GetLabel(int32_t index)
{
    // An index outside the table moves to the nearest parameter. 50 becomes 41, which is kind 41 %
    // 7 = 6 of band 41 / 7 + 1 = 6: "Harmonics semitones 6".
    const int32_t i = std::clamp<int32_t>(index, 0, ParameterCount - 1);
    return YString(KindLabels[i % KindCount]) + YString::FromInteger(i / KindCount + 1);
}

double YEqualizerBandAutomation::GetValue(const YEqualizerBase& eq, int32_t index)
{
    const int32_t i = std::clamp<int32_t>(index, 0, ParameterCount - 1);
    const YEqualizerBandPoint& band = eq.bands[i / KindCount];
    switch (i % KindCount)
    {
    case 0:
        return band.enabled ? 1.0 : 0.0;
    case 1:
        return (band.x - YEqualizerBase::MinX) / Span;
    case 2:
        return (band.y + 24.0) / 48.0;
    case 3:
        return band.q;
    case 4:
        return double(band.type) * 0.125;
    case 5:
        return (band.harmonicsDepth + 1.0) * 0.5;
    default:
        return (band.harmonicsSemitones - 1.0) * 0.02127659574468085;
    }
}

const void* YEqualizerBandAutomation::GetField(const YEqualizerBase& eq, int32_t index, int32_t& size)
{
    const int32_t i = std::clamp<int32_t>(index, 0, ParameterCount - 1);
    const YEqualizerBandPoint& band = eq.bands[i / KindCount];
    const int32_t kind = i % KindCount;
    // Enable and type are not doubles, so they report their own sizes, and the table below holds
    // null in their places. It must keep the kind order of GetValue. The pointer leads into eq and
    // lives no longer than it.
    if (kind == 0)
    {
        size = int32_t(sizeof(band.enabled));
        return &band.enabled;
    }
    if (kind == 4)
    {
        size = int32_t(sizeof(band.type));
        return &band.type;
    }
    const double* const numbers[KindCount] = {
        nullptr, &band.x, &band.y, &band.q, nullptr, &band.harmonicsDepth, &band.harmonicsSemitones};
    size = int32_t(sizeof(double));
    return numbers[kind];
}

// Unlike the readers, this ignores an index out of range, so a wrong one cannot change the first
// or last band. Only the model changes; the designed filters follow at the next UpdateFilters.
void YEqualizerBandAutomation::SetValue(YEqualizerBase& eq, int32_t index, double value)
{
    if (index < 0 || index >= ParameterCount)
    {
        return;
    }
    YEqualizerBandPoint& band = eq.bands[index / KindCount];
    const double v = Clamp01(value);
    switch (index % KindCount)
    {
    case 0:
        band.enabled = v >= 0.5;
        break;
    case 1:
        band.x = YEqualizerBase::MinX + Span * v;
        break;
    case 2:
        band.y = 48.0 * v - 24.0;
        break;
    case 3:
        band.q = v;
        break;
    case 4:
    {
        // Rounds 8v to the nearest type, halves upwards: 0.3 gives 2.4 and type 2, 0.32 gives 2.56
        // and type 3. The steps of 0.125 from GetValue return to the same type.
        const double t = 8.0 * v;
        const double whole = std::floor(t);
        band.type = YAudioFilters::FilterType(std::min(8, int(whole) + (t - whole >= 0.5 ? 1 : 0)));
        break;
    }
    case 5:
        band.harmonicsDepth = 2.0 * v - 1.0;
        break;
    default:
        band.harmonicsSemitones = 1.0 + 47.0 * v;
        break;
    }
}

double YEqualizerBandAutomation::ParseNumber(int32_t kind, double number)
{
    switch (kind)
    {
    case 0:
        // The remainder by 256 comes first so that the conversion to int64_t stays defined for
        // huge numbers: 300 gives 44.
        return std::isfinite(number) ? double(int8_t(int64_t(std::fmod(number, 256.0)))) : 0.0;
    case 1:
        // 1000 Hz gives (3 - 1.30103) / 3, about 0.566. Zero gives minus infinity and a negative
        // number gives NaN; Clamp01 turns both into 0.
        return Clamp01((std::log10(number) - YEqualizerBase::MinX) / Span);
    case 2:
        return Clamp01((number + 24.0) / 48.0);
    case 3:
        // The position of a typed Q is kept inside 0..1 like every other parsed value.
        return YEqualizerBandPoint::PositionFromQ(std::isnan(number) ? 20.0 : number);
    case 5:
        return Clamp01((number * 0.01 + 1.0) * 0.5);
    case 6:
        return Clamp01((number - 1.0) * 0.02127659574468085);
    default:
        return 0.0;
    }
}
