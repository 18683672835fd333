// Autocorrelation period, phase vocoder and peak climb of the pitch detector's spectral state.
#include "dsp/analysis/YPitchFFTBase.h"

#include "dsp/vector/YVector.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 6.283185307179586;

// The transform length of the autocorrelation: the smallest power of two not below 2n.
int32_t AutocorrelationLength(int32_t n)
{
    int32_t length = 1;
    while (length < 2 * n)
    {
        length *= 2;
    }
    return length;
}
} // namespace

template <int TMaxFrame>
void YPitchFFTBase<TMaxFrame>::PrepareAutocorrelation(int32_t maxFrameLength)
{
    const int32_t n = std::clamp(maxFrameLength, 1, TMaxFrame);
    const int32_t length = AutocorrelationLength(n);
    // Room only: EstimatePeriod writes the buffer before it reads it, so its pages stay untouched until then.
    AutocorrelationBuffer.ReserveCapacity(length);
    AutocorrelationFFT.Prepare(length);
}

template <int TMaxFrame>
void YPitchFFTBase<TMaxFrame>::ClearPhases()
{
    YVector::Zero(PreviousPhases, BinCount);
}

template <int TMaxFrame>
int32_t YPitchFFTBase<TMaxFrame>::EstimatePeriod(int32_t n, const float* frame)
{
    n = std::min(n, TMaxFrame);
    if (n < 1)
    {
        FundamentalBin = -1;
        return -1;
    }
    const int32_t length = AutocorrelationLength(n);
    AutocorrelationBuffer.GrowTo(length);
    float* r = AutocorrelationBuffer.GetItems();
    YVector::Copy(frame, r, n);
    YVector::Zero(r + n, length - n);

    AutocorrelationFFT.Prepare(length);
    AutocorrelationFFT.Forward(r);
    // Power spectrum in place, kept in Perm packing: the two real end values, then |X|^2 in the real
    // slot of every pair with a zero imaginary part.
    r[0] *= r[0];
    if (length > 1)
    {
        r[1] *= r[1];
    }
    for (int32_t i = 2; i + 1 < length; i += 2)
    {
        r[i] = r[i] * r[i] + r[i + 1] * r[i + 1];
        r[i + 1] = 0.0f;
    }
    AutocorrelationFFT.Inverse(r);

    if (!(r[0] > 1e-5f))
    {
        FundamentalBin = -1;
        return -1;
    }
    // Skip the main lobe around lag 0, then the first negative lobe; the period is the strongest lag
    // of what follows.
    int32_t s = 1;
    while (s < n && !(r[s] < 0.0f))
    {
        ++s;
    }
    while (s < n && !(r[s] > 0.0f))
    {
        ++s;
    }
    int32_t period = n;
    if (s < n)
    {
        float peak = 0.0f;
        int32_t index = 0;
        YVector::MaxIndex(r + s, n - s, peak, index);
        period = s + index;
    }
    FundamentalBin = n / period;
    return period;
}

template <int TMaxFrame>
double YPitchFFTBase<TMaxFrame>::WrapPhase(double d)
{
    const int64_t halfTurns = static_cast<int64_t>(std::fabs(d) / Pi);
    const int64_t turns = (halfTurns + 1) / 2;
    return d > 0.0 ? d - TwoPi * double(turns) : d + TwoPi * double(turns);
}

template <int TMaxFrame>
void YPitchFFTBase<TMaxFrame>::AnalyseSpectrum(int32_t n, const float* spectrum, int32_t lowBin,
                                               int32_t highBin)
{
    const int32_t half = std::min(n, TMaxFrame) / 2;
    YVector::Phase(spectrum, Phases, half);
    const int32_t top = std::min(highBin, half);
    for (int32_t k = std::max(lowBin, 0); k < top; ++k)
    {
        double d = double(Phases[k]) - PreviousPhases[k];
        PreviousPhases[k] = Phases[k];
        d -= PhaseStep * double(k);
        d = WrapPhase(d);
        Frequencies[k] = (double(k) + d * OverlapFactor / TwoPi) * BinWidth;
    }
    YVector::Magnitude(spectrum, Magnitudes, half);
}

template <int TMaxFrame>
int32_t YPitchFFTBase<TMaxFrame>::FindPeakBin(int32_t n, int32_t lowBin, int32_t highBin) const
{
    const int32_t half = std::min(n, TMaxFrame) / 2;
    // The climb looks one bin beyond the current one, so the top stays below the last filled bin even
    // when an owner passes a highBin of n/2 or more.
    const int32_t top = std::min(std::min(half, highBin), half - 1);
    int32_t b = FundamentalBin;
    while (lowBin < b && b < top)
    {
        const float left = Magnitudes[b - 1];
        const float centre = Magnitudes[b];
        const float right = Magnitudes[b + 1];
        if (right > left)
        {
            if (!(right > centre))
            {
                break;
            }
            ++b;
        }
        else
        {
            if (!(left > centre))
            {
                break;
            }
            --b;
        }
    }
    return std::max(std::min(b, top), lowBin);
}

template struct YPitchFFTBase<4096>;
