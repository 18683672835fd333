// YPitchDetectorFFT: the fundamental frequency of a monophonic signal, once per 4096-sample frame.
#pragma once

#include "dsp/analysis/YAudioFFTReader.h"
#include "dsp/analysis/YPitchFFTBase.h"

#include <cstdint>

// Estimates the pitch of a mono signal fed through Process (4096-sample Hann frames with 50 % overlap,
// one estimate every 2048 samples). The strongest bin (or, when MaximumFrequency is below 2200 Hz, the bin
// implied by the autocorrelation period) is climbed to its spectral peak, whose phase-vocoder frequency is
// the candidate. Candidates outside MinimumFrequency .. MaximumFrequency are dropped; with a stability
// count a candidate must stay within 0.8 .. 1.25 of the previous one for that many frames; smoothing
// limits how many decades the reported Pitch moves per accepted estimate.
//
// Owner's order: SetSampleRate, set the frequency fields and call SetFrequencyRange, set StabilityTime
// and Smoothness and call UpdateStabilityCount and UpdateSmoothing (all preparation: they allocate or
// may), then feed audio. Process allocates nothing, locks nothing and throws nothing: audio-thread safe.
class YPitchDetectorFFT : public YAudioFFTReader, public YPitchFFTBase<4096>
{
public:
    static constexpr int32_t DetectorFrameSize = 4096;

    double SampleRate = 30000.0; // Hz
    double Pitch = 0.0;          // reported pitch in Hz; 0 until the first estimate
    double LevelGate = -1.0;     // frames whose largest magnitude is below gate x N/2 are ignored; <= 0 off
    double MinimumFrequency = 50.0;   // Hz
    double MaximumFrequency = 2000.0; // Hz
    double LastCandidate = 0.0;       // Hz
    double StabilityTime = 0.0;       // seconds a candidate must stay stable; 0 off
    double Smoothness = 1.0;          // 0 .. 1; 1 = no smoothing
    double SmoothingStep = 0.0;       // decades per accepted estimate
    bool SmoothingOn = false;
    int32_t StabilityCount = 0;     // frames
    int32_t StabilityCountdown = 0; // frames still to wait
    bool LowRangeMode = false;      // set per frame: MaximumFrequency below 2200 Hz

    // Frame size 4096, rate 30000 Hz, overlap 0.5, gate off, no stability time, no smoothing, range
    // 50 .. 2000 Hz. Allocates (FFT set-ups, window).
    YPitchDetectorFFT();
    ~YPitchDetectorFFT() override;

    // Prepares for a sample rate in Hz (a rate of 0 or less keeps the stored one): clears Pitch,
    // LastCandidate, the countdown and the previous phases, recomputes the stability count and the
    // smoothing, the phase-vocoder constants and the bin range for the fixed 50 .. 2000 Hz. May allocate.
    void SetSampleRate(double rate);

    // Bin range from MinimumFrequency and MaximumFrequency: lowest = trunc(min x N / rate), highest =
    // min(N/2 - 1, trunc(max x N / rate)). Call after SetSampleRate and after changing the fields.
    void SetFrequencyRange();

    // StabilityCount = round half up of (rate / hop x StabilityTime).
    void UpdateStabilityCount();

    // Smoothing off when Smoothness + 1e-20 >= 1; otherwise SmoothingStep = hop / rate x
    // (20 s^4 + 0.01), multiplied by StabilityCount when that is above 0.
    void UpdateSmoothing();

    // The reader's update (frame size, overlap, window, FFT), then SetSampleRate with the stored rate.
    int32_t UpdateSettings() override;

    // Takes an accepted estimate f (Hz): with smoothing on and a Pitch of at least 1 Hz, Pitch moves
    // towards f by at most SmoothingStep decades; otherwise Pitch = f.
    void AcceptPitch(double f);

protected:
    void OnFrame(int32_t n, const float* frame) override;
    void OnSpectrum(int32_t n, float* spectrum) override;

private:
    // Whether Frequencies and PreviousPhases have been cleared since construction: the first spectrum
    // clears them, so a detector that never analyses a frame leaves their memory unwritten.
    bool m_binsCleared = false;

    // Hop between frames in samples (at least 1).
    int32_t Hop() const;
    // trunc(frequency x N / rate), limited to the int32 range.
    int32_t FrequencyToBin(double frequency) const;
};
