// Frame analysis, candidate stability and smoothing of the FFT pitch detector.
#include "dsp/analysis/YPitchDetectorFFT.h"

#include "dsp/vector/YVector.h"

#include <algorithm>
#include <cmath>

// Each frame from the base reader passes through OnFrame, which estimates a period when the
// frequency range is low, and then OnSpectrum, which picks a peak, checks its frequency and hands
// a steady one to AcceptPitch. UpdateSettings ends in SetSampleRate, which recomputes what depends
// on rate and hop. Both put the bin range back to 50 .. 2000 Hz, so SetFrequencyRange has to
// follow them. UpdateStabilityCount goes before UpdateSmoothing, whose step uses the count.
YPitchDetectorFFT::YPitchDetectorFFT()
{
    FrameSize = DetectorFrameSize;
    SetSampleRate(30000.0);
    OverlapRatio = 0.5;
    UpdateSettings();
    LevelGate = -1.0;
    StabilityTime = 0.0;
    Smoothness = 1.0;
    MinimumFrequency = 50.0;
    MaximumFrequency = 2000.0;
}

YPitchDetectorFFT::~YPitchDetectorFFT() = default;

int32_t YPitchDetectorFFT::Hop() const
{
    return std::max(1, FrameSize - Overlap);
}

int32_t YPitchDetectorFFT::FrequencyToBin(double frequency) const
{
    const double bin = frequency * FrameSize / SampleRate;
    // Written so that NaN falls to 0.
    if (!(bin > 0.0))
    {
        return 0;
    }
    return bin < 2147483647.0 ? static_cast<int32_t>(bin) : 2147483647;
}

void YPitchDetectorFFT::SetSampleRate(double rate)
{
    if (rate > 0.0)
    {
        SampleRate = rate;
    }
    Pitch = 0.0;
    LastCandidate = 0.0;
    StabilityCountdown = 0;
    UpdateStabilityCount();
    UpdateSmoothing();

    const int32_t n = std::min(FrameSize, DetectorFrameSize);
    const double hop = Hop();
    OverlapFactor = n / hop;
    FundamentalBin = -1;
    PhaseStep = 2.0 * M_PI * hop / n;
    BinWidth = SampleRate / n;
    LowBin = FrequencyToBin(50.0);
    // At 30000 Hz and N = 4096 the range is bins 6 to 273, truncated from 6.83 and 273.07.
    HighBin = std::min(n / 2 - 1, FrequencyToBin(2000.0));
    if (m_binsCleared)
    {
        ClearPhases();
    }
    PrepareAutocorrelation(n);
}

void YPitchDetectorFFT::SetFrequencyRange()
{
    const int32_t n = std::min(FrameSize, DetectorFrameSize);
    LowBin = FrequencyToBin(MinimumFrequency);
    HighBin = std::min(n / 2 - 1, FrequencyToBin(MaximumFrequency));
}

void YPitchDetectorFFT::UpdateStabilityCount()
{
    const double frames = SampleRate / Hop() * StabilityTime;
    StabilityCount =
        frames > 0.0 && frames < 2147483647.0 ? static_cast<int32_t>(std::floor(frames + 0.5)) : 0;
}

void YPitchDetectorFFT::UpdateSmoothing()
{
    const double s = Smoothness;
    if (!(s + 1e-20 < 1.0))
    {
        SmoothingOn = false;
        return;
    }
    const double s2 = s * s;
    // With Smoothness 0.5, 30000 Hz and a hop of 2048 the step is about 0.086 decades, a factor of
    // 1.22; lower values move Pitch more slowly.
    SmoothingStep = Hop() / SampleRate * (20.0 * s2 * s2 + 0.01);
    if (StabilityCount > 0)
    {
        // With a stability count, an estimate is accepted at most once in that many frames, so the
        // step grows to allow the same change per second.
        SmoothingStep *= StabilityCount;
    }
    SmoothingOn = true;
}

int32_t YPitchDetectorFFT::UpdateSettings()
{
    const int32_t overlap = YAudioFFTReader::UpdateSettings();
    SetSampleRate(SampleRate);
    return overlap;
}

void YPitchDetectorFFT::AcceptPitch(double f)
{
    // Limiting the logarithm makes the largest move the same ratio at every pitch. After a reset
    // Pitch is 0, so the first estimate is taken whole.
    if (SmoothingOn && Pitch >= 1.0)
    {
        const double old = std::log10(Pitch);
        const double limited = std::max(old - SmoothingStep, std::min(old + SmoothingStep, std::log10(f)));
        Pitch = std::pow(10.0, limited);
    }
    else
    {
        Pitch = f;
    }
}

void YPitchDetectorFFT::OnFrame(int32_t n, const float* frame)
{
    LowRangeMode = MaximumFrequency < 2200.0;
    if (LowRangeMode)
    {
        EstimatePeriod(n, frame);
    }
}

void YPitchDetectorFFT::OnSpectrum(int32_t n, float* spectrum)
{
    n = std::min(n, DetectorFrameSize);
    if (!m_binsCleared)
    {
        YVector::Zero(Frequencies, BinCount);
        ClearPhases();
        m_binsCleared = true;
    }
    AnalyseSpectrum(n, spectrum, LowBin, HighBin);
    const int32_t half = n / 2;
    float largest = 0.0f;
    int32_t largestBin = 0;
    YVector::MaxIndex(Magnitudes, half, largest, largestBin);
    // A frame that is too quiet leaves Pitch, the last candidate and the countdown as they were.
    if (LevelGate > 1e-20 && largest < LevelGate * half)
    {
        return;
    }
    if (!LowRangeMode)
    {
        FundamentalBin = largestBin;
    }
    const int32_t bin = FindPeakBin(n, LowBin, HighBin);
    if (bin <= 0 || bin >= half)
    {
        return;
    }
    const double f = Frequencies[bin];
    if (!(f >= MinimumFrequency && f <= MaximumFrequency))
    {
        return;
    }
    if (StabilityCount == 0)
    {
        AcceptPitch(f);
    }
    else if (f >= 0.8 * LastCandidate && f <= 1.25 * LastCandidate)
    {
        // With StabilityCount 3, a new candidate sets the countdown to 3; the third agreeing frame
        // after it finds before equal to 1 and is accepted.
        const int32_t before = StabilityCountdown--;
        if (before > 1)
        {
            LastCandidate = f;
        }
        else
        {
            AcceptPitch(f);
            LastCandidate = f;
            StabilityCountdown = StabilityCount;
        }
    }
    else
    {
        LastCandidate = f;
        StabilityCountdown = StabilityCount;
    }
}
