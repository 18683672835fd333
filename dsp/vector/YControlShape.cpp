// YControlShape: the plain loop and the choice of form.
#include "dsp/vector/YControlShape.h"

#include "dsp/vector/YVectorRoutines.h"

namespace
{
template <bool Invert, bool Mix>
[[gnu::always_inline]] inline float Shaped(float x, const float* __restrict mix, int32_t i, float keep,
                                           float depth)
{
    return YControlShape::Element<Invert, Mix>(x, Mix ? mix[i] : 0.0f, keep, depth);
}

// In chunks of eight (a fixed trip count the vectoriser of -O2 takes), out of line so that the arrays'
// restrict holds.
template <bool Invert, bool Mix>
[[gnu::noinline]] void Shape(float* __restrict x, const float* __restrict mix, float keep, float depth,
                             int32_t count)
{
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
        for (int32_t k = 0; k < 8; ++k)
            x[i + k] = Shaped<Invert, Mix>(x[i + k], mix, i + k, keep, depth);
    for (; i < count; ++i)
        x[i] = Shaped<Invert, Mix>(x[i], mix, i, keep, depth);
}

} // namespace

void YControlShape::Apply(float* x, const float* mix, float keep, float depth, bool invert, int32_t count)
{
    if (YVectorRoutines::UsesWide())
        AVX2::Apply(x, mix, keep, depth, invert, count);
    else
        Portable::Apply(x, mix, keep, depth, invert, count);
}

void YControlShape::Portable::Apply(float* x, const float* mix, float keep, float depth, bool invert,
                                    int32_t count)
{
    if (invert && mix != nullptr)
        Shape<true, true>(x, mix, keep, depth, count);
    else if (invert)
        Shape<true, false>(x, mix, keep, depth, count);
    else if (mix != nullptr)
        Shape<false, true>(x, mix, keep, depth, count);
    else
        Shape<false, false>(x, mix, keep, depth, count);
}
