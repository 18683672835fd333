// Gaussian smoothing of one period of a periodic signal, directly or through the real FFT.
#pragma once

#include "dsp/filters/YFIRFilter.h"

#include <cstdint>

// The periodic FIR filter with a normalised Gaussian kernel of 2 x Radius + 1 weights, its width
// set by SetWidth (see YFIRFilter for the routes, buffers and allocation).
struct YPeriodicSmoother : YFIRFilter
{
    double KernelSum = 0.0; // 1 + 2 x the sum of the unnormalised side weights
    double Width = 0.0;     // the width the kernel was built for (0 before the first kernel)

    // The work length of a period of n values (PrepareFFT of the filter, under the smoother's name).
    int32_t PrepareBuffers(int32_t n, bool transform) { return PrepareFFT(n, transform); }

    // Builds the Gaussian kernel exp(-(2k/w)^2), k = -h..h with h = ceil(width), divided by its sum.
    // Nothing happens when h equals the current Radius (the existing kernel stays). width >= 0.
    void SetWidth(double width);
};
