// YAudioFFTReader: cuts a mono stream into overlapping windowed frames and hands their spectra on.
#pragma once

#include "core/YObject.h"
#include "dsp/vector/YRealFFT.h"
#include "dsp/vector/YSignalWindow.h"

#include <cstdint>

// Collects mono float samples into frames of FrameSize samples that overlap by Overlap samples,
// and for every full frame calls OnFrame (the raw frame), multiplies it by the window into the work
// frame, calls OnWindowedFrame, transforms the work frame in place (real FFT, Perm packing, 1e-15 added
// to every value) and calls OnSpectrum. Subclasses override the hooks.
//
// The frame buffers are fixed arrays inside the object (frames of up to MaxFrameSize samples). The FFT
// set-up and the window (the process's shared one of the length, YSignalWindow::Shared) are made by the
// constructor and by UpdateSettings (preparation, which allocates); Process then allocates nothing, takes no
// lock and throws nothing, so it may run on the audio thread. A FrameSize changed without UpdateSettings is
// picked up by the next Process, which then re-makes the FFT set-up there.
class YAudioFFTReader : public YObject
{
public:
    static constexpr int32_t MaxFrameSize = 32768;

    float InputFrame[MaxFrameSize];        // samples gathered for the current frame
    float WorkFrame[MaxFrameSize];         // windowed frame, then its spectrum
    int32_t FillPosition = 0;              // samples already in InputFrame
    int32_t FrameSize = 4096;              // N; a power of two from 2 to MaxFrameSize
    double OverlapRatio = 0.0;             // fraction of a frame kept for the next one
    double EffectiveOverlapRatio = 0;      // Overlap / N after clamping
    int32_t Overlap = 0;                   // samples kept for the next frame, 0 .. N - 1
    const YSignalWindow* Window = nullptr; // Hann window of N values, shared by every reader (never null)
    YRealFFT FFT;                          // the forward transform; its inverse divides by N

    // Frame size 4096, no overlap, a Hann window and the FFT set-up for that size. Allocates.
    YAudioFFTReader();
    ~YAudioFFTReader() override;

    // Applies FrameSize and OverlapRatio: FillPosition = min(FillPosition, N); the window is re-made when
    // its type is not Hann or its length is not N; the FFT set-up follows N; Overlap = trunc(ratio x N)
    // clamped to 0 .. N - 1 and EffectiveOverlapRatio = Overlap / N. Returns Overlap. Allocates when the
    // size changed: call it in preparation.
    virtual int32_t UpdateSettings();

    // Consumes count samples (count <= 0 does nothing), calling the hooks for every frame completed.
    void Process(const float* samples, int32_t count);

    YAudioFFTReader(const YAudioFFTReader&) = delete;
    YAudioFFTReader& operator=(const YAudioFFTReader&) = delete;

protected:
    // The frame as gathered, before any window (n = N values).
    virtual void OnFrame(int32_t n, const float* frame);
    // The windowed frame, which the transform overwrites right after (n = N values).
    virtual void OnWindowedFrame(int32_t n, float* frame);
    // The frame's spectrum in Perm packing: n values, the real values at frequency 0 and n/2 first, then
    // the (real, imaginary) pairs of bins 1 .. n/2 - 1.
    virtual void OnSpectrum(int32_t n, float* spectrum);

private:
    // N clamped into 2 .. MaxFrameSize and rounded down to a power of two.
    int32_t EffectiveFrameSize() const;
};
