// Gaussian smoothing of one period of a periodic signal, directly or through the real FFT.
#pragma once

#include "dsp/vector/YRealFFT.h"

#include <cstdint>
#include <vector>

// A symmetric FIR kernel of 2 x Radius + 1 weights applied to one period of a signal with wrap-around:
// output[i] = sum over d = -r..r of Kernel[r + d] x input[(i + d) mod n]. Kernels wider than 30 on
// each side may go through a real FFT of the padded period instead (the same result up to rounding).
//
// SetWidth and the first Process for a new length allocate (buffers, FFT set-up); later calls with the
// same length and kernel allocate nothing. Not for concurrent use.
struct YPeriodicSmoother
{
    int32_t Radius = -1;               // r, the kernel's half-width; -1 before the first SetWidth
    std::vector<float> Kernel;         // normalised weights; Kernel[r] is the centre
    std::vector<float> Work;           // the padded copy of the input
    int32_t SpectrumLength = 0;        // padded length KernelSpectrum was computed for; 0 = stale
    bool NormalizeInverse = true;      // the inverse transform divides by its length
    float Gain = 1.0f;                 // applied to the transform route's result unless 1
    YRealFFT FFT;                      // set-up for the padded length (its TransformSize and Order)
    std::vector<float> KernelSpectrum; // the zero-padded kernel transformed, Perm packing (+1e-15)
    double KernelSum = 0.0;            // 1 + 2 x the sum of the unnormalised side weights

    // Builds the Gaussian kernel exp(-(2k/w)^2), k = -r..r with r = ceil(width), divided by its sum.
    // Nothing happens when r equals the current Radius (the existing kernel stays). width >= 0.
    void SetWidth(double width);

    // Smooths n values periodically from input into output (output may equal input). The transform
    // route is taken when Radius > 30 and allowTransform; otherwise the direct route.
    void Process(float* output, const float* input, int32_t n, bool allowTransform);

    // Makes room for periods of up to n values and kernels up to `radius` on each side (and, with
    // `transform`, plans the padded transform) without computing or writing anything, so that later
    // SetWidth and Process calls within those sizes allocate nothing and the buffers' memory is only
    // touched by the first Process that uses it. Allocates.
    void Reserve(int32_t n, int32_t radius, bool transform);
    // Sizes the buffers for a period of n values and answers the padded length L = n + 2r, raised to
    // a power of two on the transform route (when at least 3). On that route it also recomputes the
    // kernel spectrum (and the FFT set-up) when L changed or the kernel was rebuilt.
    int32_t PrepareBuffers(int32_t n, bool transform);
};
