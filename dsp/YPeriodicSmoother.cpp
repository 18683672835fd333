// Periodic Gaussian smoothing: kernel design, padded buffers and both convolution routes.
#include "dsp/YPeriodicSmoother.h"

#include "dsp/vector/YVector.h"

#include <cmath>

void YPeriodicSmoother::SetWidth(double width)
{
    const auto r = int32_t(std::ceil(width));
    if (r == Radius)
    {
        return;
    }
    Radius = r;
    if (int32_t(Kernel.size()) < 2 * r + 1)
    {
        Kernel.resize(size_t(2 * r + 1));
    }
    SpectrumLength = 0;
    Kernel[size_t(r)] = 1.0f;
    double sum = 0.0;
    double x = 0.0;
    for (int j = 1; j <= r; ++j)
    {
        // The position advances by repeated addition.
        x += 2.0 / width;
        const float weight = float(std::exp(-(x * x)));
        Kernel[size_t(r - j)] = weight;
        Kernel[size_t(r + j)] = weight;
        sum += double(weight);
    }
    KernelSum = 2.0 * sum + 1.0;
    YVector::MulCI(float(1.0 / KernelSum), Kernel.data(), 2 * r + 1);
}

namespace
{
// The padded length of a period of n values and a kernel of radius r: n + 2r, raised to a power of two
// on the transform route when at least 3.
int32_t PaddedLength(int32_t n, int32_t r, bool transform)
{
    int32_t length = n + 2 * r;
    if (transform && length >= 3)
    {
        int32_t power = 1;
        while (power < length)
        {
            power <<= 1;
        }
        length = power;
    }
    return length;
}
} // namespace

void YPeriodicSmoother::Reserve(int32_t n, int32_t radius, bool transform)
{
    const int32_t r = radius > 0 ? radius : 0;
    const int32_t length = PaddedLength(n, r, transform);
    Kernel.reserve(size_t(2 * r + 1));
    Work.reserve(size_t(length));
    if (transform && length >= 3)
    {
        KernelSpectrum.reserve(size_t(length));
        FFT.DivideInverse = NormalizeInverse;
        FFT.Prepare(length);
    }
}

int32_t YPeriodicSmoother::PrepareBuffers(int32_t n, bool transform)
{
    const int32_t r = Radius > 0 ? Radius : 0;
    const int32_t length = PaddedLength(n, r, transform);
    if (int32_t(Work.size()) < length)
    {
        Work.resize(size_t(length));
    }
    if (!transform || SpectrumLength == length)
    {
        return length;
    }
    KernelSpectrum.resize(size_t(length));
    SpectrumLength = length;
    YVector::Copy(Kernel.data(), KernelSpectrum.data(), 2 * r + 1);
    YVector::Zero(KernelSpectrum.data() + 2 * r + 1, length - (2 * r + 1));
    FFT.DivideInverse = NormalizeInverse;
    FFT.Prepare(length);
    FFT.Forward(KernelSpectrum.data());
    return length;
}

void YPeriodicSmoother::Process(float* output, const float* input, int32_t n, bool allowTransform)
{
    if (n <= 0)
    {
        return;
    }
    if (Radius < 0)
    {
        // No kernel yet: the neutral path.
        YVector::Move(input, output, n);
        return;
    }
    const int32_t r = Radius;
    const bool transform = r > 30 && allowTransform;
    const int32_t length = PrepareBuffers(n, transform);
    float* work = Work.data();
    // The periodic extension: the last r values, the period, then the period again from its start.
    // Indexes wrap modulo n, so a kernel wider than the period still reads inside the input.
    if (r <= n && length - r - n <= n)
    {
        YVector::Copy(input + (n - r), work, r);
        YVector::Copy(input, work + r, n);
        YVector::Copy(input, work + r + n, length - r - n);
    }
    else
    {
        for (int32_t i = 0; i < length; ++i)
        {
            work[i] = input[((i - r) % n + n) % n];
        }
    }
    if (!transform)
    {
        const float* k = Kernel.data();
        YVector::Mul(work, k[0], output, n);
        for (int32_t j = 1; j <= 2 * r; ++j)
        {
            YVector::AddProductC(work + j, k[j], output, n);
        }
        return;
    }
    FFT.DivideInverse = NormalizeInverse;
    FFT.InverseScale = Gain;
    FFT.Forward(work);
    YVector::MulPermI(KernelSpectrum.data(), work, length);
    FFT.Inverse(work);
    YVector::Copy(work + 2 * r, output, n);
}
