// Periodic Gaussian smoothing: the kernel design.
#include "dsp/YPeriodicSmoother.h"

#include "dsp/vector/YVector.h"

#include <cmath>

// Builds a symmetric Gaussian kernel around index h and scales it to unit sum, so smoothing keeps
// a constant level. Widths 2.3 and 2.8 share h = 3, so going between them rebuilds nothing.
void YPeriodicSmoother::SetWidth(double width)
{
    const auto h = int32_t(std::ceil(width));
    if (h == Radius)
        return;
    Radius = h;
    Width = width;
    if (int32_t(Kernel.size()) < 2 * h + 1)
        Kernel.resize(size_t(2 * h + 1));
    KernelChanged();
    Kernel[size_t(h)] = 1.0f;
    double sum = 0.0;
    double x = 0.0;
    for (int j = 1; j <= h; ++j)
    {
        // The position advances by repeated addition.
        x += 2.0 / width;
        const float weight = float(std::exp(-(x * x)));
        Kernel[size_t(h - j)] = weight;
        Kernel[size_t(h + j)] = weight;
        sum += double(weight);
    }
    // Width 2 gives side weights 0.368 and 0.018, hence a sum near 1.772.
    KernelSum = 2.0 * sum + 1.0;
    YVector::MulCI(float(1.0 / KernelSum), Kernel.data(), 2 * h + 1);
}
