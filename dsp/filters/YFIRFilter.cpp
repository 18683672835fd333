// YFIRFilter: the work length, the kernel spectrum and both routes of the periodic FIR filter.
#include "dsp/filters/YFIRFilter.h"

#include "dsp/vector/YVector.h"

#include <algorithm>

namespace
{
// The work length of a period of n values and a kernel reaching h on each side: n + 2h, raised to a
// power of two on the FFT route when at least 3.
int32_t WorkLength(int32_t n, int32_t h, bool useFFT)
{
    int32_t length = n + 2 * h;
    if (useFFT && length >= 3)
    {
        int32_t power = 1;
        while (power < length)
            power <<= 1;
        length = power;
    }
    return length;
}
} // namespace

void YFIRFilter::SetKernel(const float* taps, int32_t radius)
{
    Radius = std::max(radius, 0);
    Kernel.assign(taps, taps + 2 * Radius + 1);
    KernelChanged();
}

void YFIRFilter::Reserve(int32_t n, int32_t radius, bool useFFT)
{
    const int32_t h = std::max(radius, 0);
    const int32_t length = WorkLength(n, h, useFFT);
    Kernel.reserve(size_t(2 * h + 1));
    Work.reserve(size_t(length));
    if (useFFT && length >= 3)
    {
        KernelSpectrum.reserve(size_t(length));
        FFT.DivideInverse = NormalizeInverse;
        FFT.Prepare(length);
    }
}

int32_t YFIRFilter::PrepareFFT(int32_t n, bool useFFT)
{
    const int32_t h = std::max(Radius, 0);
    const int32_t length = WorkLength(n, h, useFFT);
    if (int32_t(Work.size()) < length)
        Work.resize(size_t(length));
    if (!useFFT || SpectrumLength == length)
        return length;
    // The spectrum keeps its storage when it shrinks: a reserved filter never allocates again.
    KernelSpectrum.resize(size_t(length));
    SpectrumLength = length;
    // Before the first kernel there are no taps: the spectrum is that of a zero kernel.
    const int32_t taps = Radius < 0 ? 0 : 2 * h + 1;
    YVector::Copy(Kernel.data(), KernelSpectrum.data(), taps);
    YVector::Zero(KernelSpectrum.data() + taps, length - taps);
    FFT.DivideInverse = NormalizeInverse;
    // Nothing is made again while the set-up has this length.
    FFT.Prepare(length);
    FFT.Forward(KernelSpectrum.data());
    return length;
}

void YFIRFilter::Process(float* output, const float* input, int32_t n, bool allowFFT)
{
    if (n <= 0)
        return;
    if (Radius < 0)
    {
        // No kernel yet: the neutral path.
        YVector::Move(input, output, n);
        return;
    }
    const int32_t h = Radius;
    const bool useFFT = h > 30 && allowFFT;
    const int32_t length = PrepareFFT(n, useFFT);
    float* work = Work.data();
    // The periodic extension: the last h values, the period, then the period again from its start.
    // Indexes wrap modulo n, so a kernel wider than the period still reads inside the input.
    if (h <= n && length - h - n <= n)
    {
        YVector::Copy(input + (n - h), work, h);
        YVector::Copy(input, work + h, n);
        YVector::Copy(input, work + h + n, length - h - n);
    }
    else
    {
        for (int32_t i = 0; i < length; ++i)
            work[i] = input[((i - h) % n + n) % n];
    }
    if (!useFFT)
    {
        const float* k = Kernel.data();
        YVector::Mul(work, k[0], output, n);
        for (int32_t j = 1; j <= 2 * h; ++j)
            YVector::AddProductC(work + j, k[j], output, n);
        return;
    }
    FFT.DivideInverse = NormalizeInverse;
    FFT.InverseScale = Gain;
    FFT.Forward(work);
    YVector::MulPermI(KernelSpectrum.data(), work, length);
    FFT.Inverse(work);
    YVector::Copy(work + 2 * h, output, n);
}
