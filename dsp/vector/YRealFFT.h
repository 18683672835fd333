// Real-signal FFT set-up with the "Perm" packed spectrum, on FFTW.
#pragma once

#include <memory>

// One real FFT of a power-of-two size, made when a size is first prepared and re-made only when the
// size changes.
//
// Spectrum layout ("Perm" packing) for a transform of n values (n >= 2): data[0] is the real value
// at frequency 0, data[1] the real value at frequency n/2, then bins 1 .. n/2 - 1 follow as
// (real, imaginary) pairs. The forward transform uses e^(-j 2 pi k t / n) and adds the single-precision
// 1e-15 to every spectrum value (a denormal guard); the inverse divides by n when DivideInverse is set
// and then multiplies by InverseScale unless it is 1.
//
// Prepare allocates and plans (never call it on the audio thread); Forward and Inverse allocate
// nothing, take no lock and may run on the audio thread. They work through the set-up's own buffer, so
// one set-up serves one call at a time; copies make their own set-up. The plans of a size are made once
// per process and shared by every set-up of that size; they stay until the binary unloads, when they
// and FFTW's planner memory are given back unless another binary of the process uses FFTW too.
struct YRealFFT
{
    int TransformSize = 0;     // the size the set-up was made for; 0 while there is none
    bool DivideInverse = true; // the inverse transform divides by TransformSize
    float InverseScale = 1.0f; // factor applied after the inverse transform
    int TransformOrder = 0;    // log2 of TransformSize

    YRealFFT();
    YRealFFT(const YRealFFT& other);
    YRealFFT& operator=(const YRealFFT& other);
    ~YRealFFT();

    // Makes the set-up fit size (a power of two, 1 .. 2^24); nothing when it already does. A size that
    // is not a power of two in that range is a programmer error (asserted) and leaves the set-up alone.
    void Prepare(int size);
    // Forward transform of TransformSize values in place, result in Perm packing (+1e-15 on each value).
    void Forward(float* data);
    // Inverse transform of TransformSize values in Perm packing, in place.
    void Inverse(float* data);
    // Frees the set-up; TransformSize becomes 0.
    void Free();
    // The number of sizes whose plans the process keeps.
    static int GetPlannedSizeCount();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
