// YFIRFilter: a symmetric FIR kernel applied to one period of a periodic signal, directly or by FFT.
#pragma once

#include "dsp/vector/YRealFFT.h"

#include <cstdint>
#include <vector>

// A symmetric FIR kernel of 2h + 1 taps (h = Radius, Kernel[h - k] = Kernel[h + k]) applied to a block
// that stands for one period of a periodic signal: output[i] = sum over k = 0 .. 2h of Kernel[k] x
// input[(i + k - h) mod n]. Kernels with h > 30 may go through a real FFT of the extended period instead
// (the same result up to rounding, times Gain).
//
// PrepareFFT sizes the buffers and, on the FFT route, computes the kernel spectrum and the transform
// set-up; it allocates only when a length grows or a set-up is made, so a filter reserved for its sizes
// (Reserve) processes without allocating. Not for concurrent use; copies own their set-up.
struct YFIRFilter
{
    int32_t Radius = -1;               // h, the kernel's half-width; -1 before the first kernel
    std::vector<float> Kernel;         // the 2h + 1 taps; Kernel[h] is the centre
    std::vector<float> Work;           // the period extended by h on each side (at least N values)
    int32_t SpectrumLength = 0;        // N the kernel spectrum was computed for; 0 = none or stale
    bool NormalizeInverse = true;      // the inverse transform divides by its length
    float Gain = 1.0f;                 // applied after the inverse transform unless 1
    YRealFFT FFT;                      // the set-up: its TransformSize is the set-up length N
    std::vector<float> KernelSpectrum; // the zero-padded taps transformed, Perm packing (+1e-15)

    // Takes 2 x radius + 1 symmetric taps (radius >= 0); the kernel spectrum is computed again on the
    // next FFT block.
    void SetKernel(const float* taps, int32_t radius);
    // The kernel changed in place: the kernel spectrum is computed again on the next FFT block.
    void KernelChanged() { SpectrumLength = 0; }

    // Prepares a block of n values and answers the work length N = n + 2h, raised to a power of two on
    // the FFT route when at least 3. Work grows to N. On the FFT route, unless the spectrum is current
    // for N, the taps are zero-padded to N and transformed, the set-up being made again when its length
    // differs from N. Without the FFT nothing but Work changes.
    int32_t PrepareFFT(int32_t n, bool useFFT);
    // Filters n values (n >= 1) of one period from input into output (output may equal input). The FFT
    // route is taken when h > 30 and allowFFT. Without a kernel the input is copied.
    void Process(float* output, const float* input, int32_t n, bool allowFFT);
    // Makes room for periods of up to n values and kernels of up to `radius` taps on each side (and,
    // with useFFT, plans the transform) without computing or writing anything. Allocates.
    void Reserve(int32_t n, int32_t radius, bool useFFT);
};
