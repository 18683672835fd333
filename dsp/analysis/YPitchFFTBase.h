// The spectral half of the FFT pitch detector: autocorrelation period, phase vocoder and peak climb.
#pragma once

#include "core/containers/YList.h"
#include "dsp/vector/YRealFFT.h"

#include <cstdint>

// Spectral state of a pitch detector working on frames of up to TMaxFrame samples (bins 0 .. TMaxFrame/2 -
// 1). Its owner sets OverlapFactor, LowBin, HighBin, PhaseStep and BinWidth when it prepares for a sample
// rate, clears PreviousPhases, and then per frame calls EstimatePeriod (optional), AnalyseSpectrum and
// FindPeakBin, reading Frequencies of the bin FindPeakBin returns.
//
// The per-frame operations allocate nothing once PrepareAutocorrelation has sized the autocorrelation
// set-up for the longest frame; they take no lock and throw nothing, so they may run on the audio
// thread. Frame lengths above TMaxFrame are treated as TMaxFrame.
template <int TMaxFrame>
struct YPitchFFTBase
{
    static constexpr int BinCount = TMaxFrame / 2;

    double OverlapFactor = 2.0; // frame length / hop
    int32_t LowBin = 0;         // lowest bin searched
    int32_t HighBin = 0;        // highest bin searched, at most frame length / 2 - 1
    // |X[k]| and arg X[k] (radians) of the last frame: left uncleared (AnalyseSpectrum writes every bin
    // of a frame before anything reads it), so the memory of a detector that never runs is not written.
    float Magnitudes[BinCount];
    float Phases[BinCount];
    // The phase-vocoder frequency (Hz) and the phase of the previous frame of each bin: zero in a base made
    // by value initialisation; an owner whose construction leaves them unset clears both before its first
    // frame (so a detector that never runs does not write them).
    double Frequencies[BinCount];
    double PreviousPhases[BinCount];
    double PhaseStep = 0.0;             // expected phase advance of bin 1 per hop: 2 pi hop / frame length
    double BinWidth = 0.0;              // sample rate / frame length, Hz
    int32_t FundamentalBin = -1;        // bin the peak climb starts from; -1 none
    YRealFFT AutocorrelationFFT;        // transform of EstimatePeriod (inverse divides by its size)
    YList<float> AutocorrelationBuffer; // work buffer of EstimatePeriod; only grows

    // Sizes the autocorrelation transform and reserves the buffer for frames of up to maxFrameLength samples
    // (clamped to 1 .. TMaxFrame), so that EstimatePeriod allocates nothing. Allocates and plans: call
    // it in preparation, never on the audio thread. Throws what the list growth throws.
    void PrepareAutocorrelation(int32_t maxFrameLength);

    // Clears all PreviousPhases, so the next frame measures its phase deviation against zero.
    void ClearPhases();

    // Period of the frame (n >= 1 samples, before any window) from its autocorrelation, computed through
    // the power spectrum of a zero-padded transform of the smallest power of two not below 2n. Returns
    // the lag in samples of the strongest autocorrelation peak after the first negative lobe, n when there
    // is no such lobe, or -1 for a frame whose energy is at most 1e-5. Sets FundamentalBin to n / period
    // (or -1). Allocates only when the frame is longer than the prepared one.
    int32_t EstimatePeriod(int32_t n, const float* frame);

    // Reads the n-value Perm-packed spectrum of a frame of n samples: Phases and Magnitudes of bins
    // 0 .. n/2 - 1 (pair 0 holds the two real end values), and for bins lowBin .. min(highBin, n/2) - 1
    // the phase-vocoder frequency in Frequencies, PreviousPhases taking the new phase. Other bins keep
    // their Frequencies and PreviousPhases.
    void AnalyseSpectrum(int32_t n, const float* spectrum, int32_t lowBin, int32_t highBin);

    // From FundamentalBin, climbs the magnitude spectrum to its local maximum while the bin lies strictly
    // between lowBin and min(n/2, highBin), and returns the bin reached clamped into that range (lowBin
    // when the range is empty or there was no start bin). The bin never exceeds n/2 - 1.
    int32_t FindPeakBin(int32_t n, int32_t lowBin, int32_t highBin) const;

    // Wraps a phase difference into -pi .. pi by removing whole turns: an odd count of half turns is
    // rounded up to the next even one, so +pi and +3pi give -pi.
    static double WrapPhase(double d);
};

extern template struct YPitchFFTBase<4096>;
