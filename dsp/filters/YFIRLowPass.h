// Linear-phase windowed-sinc low-pass of up to N taps, run by FFT block convolution.
#pragma once

#include "dsp/vector/YRealFFT.h"
#include "dsp/vector/YSignalWindow.h"

#include <cstdint>
#include <vector>

// A low-pass FIR of at most N taps (N odd: 513 or 2049). Blocks of B = N - 1 samples are transformed
// with a real FFT of 2B values, multiplied by the kernel's spectrum and added up with overlap, so the
// output lags the input by B samples plus the kernel's centre offset (Length - 1) / 2.
//
// Design and PrepareKernel run when the owner prepares processing (they may allocate and plan);
// Process runs on the audio thread: it allocates nothing, prepares nothing and never throws. One filter
// serves many channel states, one call at a time (the transform set-up is shared).
template <int N>
struct YFIRLowPass
{
    static_assert(N >= 3 && (N & 1) == 1 && ((N - 1) & (N - 2)) == 0, "N must be a power of two plus one");
    static constexpr int BlockLength = N - 1;           // B
    static constexpr int TransformLength = 2 * (N - 1); // 2B

    // One channel's convolution state: samples waiting for a full block, filtered samples not yet
    // handed out, and the second half of the last block's convolution. Input and output always hold
    // B samples together, so both live in fixed buffers of B values.
    struct ChannelState
    {
        std::vector<float> Input;   // the first InputCount values wait for a full block
        std::vector<float> Output;  // values InputCount .. B-1 are the pending output
        std::vector<float> Overlap; // added to the next block's first half
        int32_t InputCount = 0;

        // Brings the state into its ready condition: no input waiting, B zeros of output pending, a
        // zero overlap. Allocates on its first call only.
        void Reset();
    };

    alignas(32) float Taps[(N + 7) / 8 * 8] = {}; // impulse response centred on tap Length / 2
    int32_t Length = 0;                           // taps designed, odd, at most N
    int32_t EffectiveLength = 0;                  // odd count of central taps that are not zero
    YSignalWindow Window;                         // the design window (Kaiser, 170 dB)
    std::vector<float> KernelSpectrum;            // transform of the zero-padded taps, Perm packing
    YRealFFT KernelFFT;                           // set-up of length 2B for the kernel and the blocks

    // Computes the taps: Length = min(length with its lowest bit set, N); with transitionWidth > 0 (Hz)
    // only the central taps of Kaiser's length estimate for 180 dB carry the sinc. Tap centre = 2 x
    // cutoff / sampleRate, side taps sin(pi c k) / (pi k), then the Kaiser window when applyWindow.
    void Design(int32_t length, bool applyWindow, double cutoff, double sampleRate, double transitionWidth);
    // Multiplies the EffectiveLength central taps by a window of that type (regenerated when its length
    // or type differ). Throws for an unknown type, as YSignalWindow::Generate does.
    void ApplyWindow(uint32_t type);
    // Transforms the taps into KernelSpectrum; call after every Design.
    void PrepareKernel();

    // Whether PrepareKernel has run since the last change of the transform set-up.
    bool IsPrepared() const;
    // Filters count samples through a state brought ready by ChannelState::Reset; input may equal
    // output. Without a prepared kernel or a ready state it writes count zeros and answers false.
    bool Process(ChannelState& state, const float* input, float* output, int32_t count);
};

extern template struct YFIRLowPass<513>;
extern template struct YFIRLowPass<2049>;
