// Element-wise vector routines in chunks of eight, which g++ vectorises at -O2, or by the vector routines.
#include "dsp/vector/YVector.h"

#include "dsp/vector/YVectorRoutines.h"
#include "dsp/vector/detail/YVectorAVX2.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include "core/simd/YLanesSSE2.h"

#include <emmintrin.h>
#endif

namespace
{
// Runs f(i) for i in 0..n-1: whole chunks of eight first (a fixed inner trip count the cheap
// vectoriser of -O2 accepts), then the rest one by one. Results are those of the plain loop.
template <class F>
inline __attribute__((always_inline)) void ForEach(int n, F f)
{
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        for (int k = 0; k < 8; ++k)
        {
            f(i + k);
        }
    }
    for (; i < n; ++i)
    {
        f(i);
    }
}

// The length from which the AVX2 forms of this file are called where the processor has them: from one
// whole lane of eight on, a block of 16 is then a few straight lane operations in one call.
constexpr int kWideFrom = 8;

#if Y_VECTOR_ROUTINES_X86
// Whether the AVX2 forms run: 1 or 0 once the processor was probed, -1 before. Read without a call, so
// that the routines that choose by it set up no frame; the probe is their out-of-line first call.
int8_t WideKnown()
{
    return YVectorRoutines::s_wide.load(std::memory_order_relaxed);
}

[[gnu::noinline, gnu::cold]] void AddProbing(const float* src, float value, float* dst, int n)
{
    YVectorRoutines::ProbeWide();
    YVector::Add(src, value, dst, n);
}

[[gnu::noinline, gnu::cold]] bool AllFiniteProbing(const float* src, int n)
{
    YVectorRoutines::ProbeWide();
    return YVector::AllFinite(src, n);
}

[[gnu::noinline, gnu::cold]] bool AllFiniteProbing(const float* a, const float* b, int n)
{
    YVectorRoutines::ProbeWide();
    return YVector::AllFinite(a, b, n);
}
#endif

// dst[i] = src[i] + value in chunks of eight.
inline __attribute__((always_inline)) void AddNarrow(const float* __restrict src, float value,
                                                     float* __restrict dst, int n)
{
    ForEach(n, [&](int i) { dst[i] = src[i] + value; });
}

#if defined(__x86_64__)
// Whether no value of the K arrays' first n is a NaN or an infinity, four values a turn: v - v is a zero
// for every finite v (+0 or -0 by the rounding mode) and a NaN otherwise, so the bits of all differences
// OR-ed together are, the sign aside, zero only when every value is finite.
template <int K>
inline __attribute__((always_inline)) bool AllFiniteNarrow(const float* const* src, int n)
{
    __m128 found = _mm_setzero_ps();
    int i = 0;
    for (; i + 4 <= n; i += 4)
        for (int c = 0; c < K; ++c)
        {
            const __m128 v = _mm_loadu_ps(src[c] + i);
            found = _mm_or_ps(found, _mm_sub_ps(v, v));
        }
    for (; i < n; ++i)
        for (int c = 0; c < K; ++c)
        {
            const __m128 v = _mm_load_ss(src[c] + i);
            found = _mm_or_ps(found, _mm_sub_ss(v, v));
        }
    const __m128i magnitudes = _mm_slli_epi32(_mm_castps_si128(found), 1);
    return _mm_movemask_epi8(_mm_cmpeq_epi32(magnitudes, _mm_setzero_si128())) == 0xffff;
}
#else
// The same in eight lanes of integers: the exponent field plus one carries into the sign bit only when it
// is all ones.
template <int K>
inline bool AllFiniteNarrow(const float* const* src, int n)
{
    uint32_t lanes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int i = 0;
    for (; i + 8 <= n; i += 8)
        for (int c = 0; c < K; ++c)
            for (int k = 0; k < 8; ++k)
                lanes[k] |= (std::bit_cast<uint32_t>(src[c][i + k]) & 0x7f800000u) + 0x00800000u;
    uint32_t flags = 0;
    for (; i < n; ++i)
        for (int c = 0; c < K; ++c)
            flags |= (std::bit_cast<uint32_t>(src[c][i]) & 0x7f800000u) + 0x00800000u;
    for (uint32_t lane : lanes)
        flags |= lane;
    return (flags & 0x80000000u) == 0;
}
#endif

// The float routines whose formula the vector routine family has run its forms: the same bits (IEEE
// addition commutes, so srcDst + x is x + srcDst), with AVX2 where the processor has it. Count(n) is their
// count, which does nothing for 0.
uint32_t Count(int n)
{
    return n > 0 ? uint32_t(n) : 0;
}

template <class T>
double DotProductOf(const T* __restrict a, const T* __restrict b, int n)
{
    // Eight lane sums in a fixed order, so the result does not depend on the instruction set.
    double lanes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        for (int k = 0; k < 8; ++k)
        {
            lanes[k] += double(a[i + k]) * double(b[i + k]);
        }
    }
    double sum =
        ((lanes[0] + lanes[1]) + (lanes[2] + lanes[3])) + ((lanes[4] + lanes[5]) + (lanes[6] + lanes[7]));
    for (; i < n; ++i)
    {
        sum += double(a[i]) * double(b[i]);
    }
    return sum;
}
} // namespace

void YVector::Set(float value, float* __restrict dst, int n)
{
    ForEach(n, [&](int i) { dst[i] = value; });
}

void YVector::Set(double value, double* __restrict dst, int n)
{
    ForEach(n, [&](int i) { dst[i] = value; });
}

void YVector::Zero(float* dst, int n)
{
    Set(0.0f, dst, n);
}

void YVector::Zero(double* dst, int n)
{
    Set(0.0, dst, n);
}

void YVector::Copy(const float* __restrict src, float* __restrict dst, int n)
{
    if (n > 0)
    {
        std::memcpy(dst, src, sizeof(float) * size_t(n));
    }
}

void YVector::Copy(const double* __restrict src, double* __restrict dst, int n)
{
    if (n > 0)
    {
        std::memcpy(dst, src, sizeof(double) * size_t(n));
    }
}

void YVector::Move(const float* src, float* dst, int n)
{
    if (n > 0)
    {
        std::memmove(dst, src, sizeof(float) * size_t(n));
    }
}

void YVector::Add(const float* __restrict a, const float* __restrict b, float* __restrict dst, int n)
{
    ForEach(n, [&](int i) { dst[i] = a[i] + b[i]; });
}

void YVector::AddI(const float* src, float* srcDst, int n)
{
    YVectorRoutines::AddDst(srcDst, src, Count(n));
}

void YVector::AddI(const double* __restrict src, double* __restrict srcDst, int n)
{
    ForEach(n, [&](int i) { srcDst[i] += src[i]; });
}

void YVector::Add(const float* __restrict src, float value, float* __restrict dst, int n)
{
    // One pass: a copy followed by AddCI writes the same bits but walks the block twice.
#if Y_VECTOR_ROUTINES_X86
    const int8_t wide = WideKnown();
    if (n >= kWideFrom && wide != 0)
        return wide < 0 ? AddProbing(src, value, dst, n) : YVectorAVX2::Add(src, value, dst, n);
#endif
    AddNarrow(src, value, dst, n);
}

void YVector::Add(const float* a, const float* b, float value, float* aDst, float* bDst, int n)
{
#if Y_VECTOR_ROUTINES_X86
    const int8_t wide = WideKnown();
    if (n >= kWideFrom && wide > 0)
        return YVectorAVX2::Add(a, b, value, aDst, bDst, n);
#endif
    // Before the probe or without the wide form, as two single calls (the first of which probes).
    Add(a, value, aDst, n);
    Add(b, value, bDst, n);
}

void YVector::AddCI(float value, float* srcDst, int n)
{
    YVectorRoutines::Add(srcDst, Count(n), value);
}

void YVector::AddCI(double value, double* __restrict srcDst, int n)
{
    ForEach(n, [&](int i) { srcDst[i] += value; });
}

void YVector::SubToDouble(const float* a, const float* b, double* dst, int n)
{
    int i = 0;
#if Y_VECTOR_ROUTINES_X86
    // Four differences a turn in 32-byte lanes where the processor has them, else two with SSE2.
    if (n >= 4 && YVectorRoutines::UsesWide())
    {
        i = n & ~3;
        YVectorAVX2::SubToDoubleFours(a, b, dst, i);
    }
    for (; i + 2 <= n; i += 2)
    {
        _mm_storeu_pd(dst + i, (YLanesSSE2::F64x2::Load(a + i) - YLanesSSE2::F64x2::Load(b + i)).v);
    }
#endif
    for (; i < n; ++i)
    {
        dst[i] = double(a[i]) - double(b[i]);
    }
}

void YVector::AddProduct(const float* a, const float* b, float* srcDst, int n)
{
    YVectorRoutines::MultiplyArraysAddSrc2Dst(srcDst, a, b, Count(n));
}

void YVector::AddProductC(const float* src, float value, float* srcDst, int n)
{
    YVectorRoutines::MultiplyAddSrcDst(srcDst, src, Count(n), value);
}

void YVector::Mul(const float* src, float value, float* dst, int n)
{
    YVectorRoutines::MultiplySrcDst(dst, src, Count(n), value);
}

void YVector::Mul(const float* a, const float* b, float* dst, int n)
{
    YVectorRoutines::MultiplyArraysSrc2Dst(dst, a, b, Count(n));
}

void YVector::MulI(const float* __restrict src, float* __restrict srcDst, int n)
{
    ForEach(n, [&](int i) { srcDst[i] *= src[i]; });
}

void YVector::MulCI(float value, float* srcDst, int n)
{
    YVectorRoutines::MultiplySrc(srcDst, Count(n), value);
}

void YVector::MulCI(double value, double* __restrict srcDst, int n)
{
    ForEach(n, [&](int i) { srcDst[i] *= value; });
}

void YVector::Sqr(const float* src, float* dst, int n)
{
    // src may equal dst: each element is read before it is written.
    ForEach(n, [&](int i) { dst[i] = src[i] * src[i]; });
}

void YVector::Sqrt(const float* src, float* dst, int n)
{
    // std::sqrt keeps a branch to the library for errno on negative input, which stops the compiler from
    // vectorising it; the packed square root gives the same correctly rounded bits four at a time.
    int i = 0;
#if defined(__x86_64__)
    for (; i + 4 <= n; i += 4)
    {
        _mm_storeu_ps(dst + i, _mm_sqrt_ps(_mm_loadu_ps(src + i)));
    }
#endif
    for (; i < n; ++i)
    {
        dst[i] = std::sqrt(src[i]);
    }
}

void YVector::Abs(const float* src, float* dst, int n)
{
    ForEach(n, [&](int i) { dst[i] = std::fabs(src[i]); });
}

void YVector::Exp(const float* src, float* dst, int n)
{
    for (int i = 0; i < n; ++i)
    {
        dst[i] = std::exp(src[i]);
    }
}

void YVector::Exp(const double* src, double* dst, int n)
{
    for (int i = 0; i < n; ++i)
    {
        dst[i] = std::exp(src[i]);
    }
}

double YVector::DotProduct(const float* a, const float* b, int n)
{
    return DotProductOf(a, b, n);
}

double YVector::DotProduct(const double* a, const double* b, int n)
{
    return DotProductOf(a, b, n);
}

void YVector::MaxIndex(const float* src, int n, float& max, int& index)
{
    if (n <= 0)
    {
        return;
    }
    float best = src[0];
    int at = 0;
    for (int i = 1; i < n; ++i)
    {
        if (src[i] > best)
        {
            best = src[i];
            at = i;
        }
    }
    max = best;
    index = at;
}

bool YVector::AllFinite(const float* src, int n)
{
#if Y_VECTOR_ROUTINES_X86
    const int8_t wide = WideKnown();
    if (n >= kWideFrom && wide != 0)
        return wide < 0 ? AllFiniteProbing(src, n) : YVectorAVX2::AllFinite(src, n);
#endif
    const float* const arrays[1] = {src};
    return AllFiniteNarrow<1>(arrays, n);
}

bool YVector::AllFinite(const float* a, const float* b, int n)
{
#if Y_VECTOR_ROUTINES_X86
    const int8_t wide = WideKnown();
    if (n >= kWideFrom && wide != 0)
        return wide < 0 ? AllFiniteProbing(a, b, n) : YVectorAVX2::AllFinite(a, b, n);
#endif
    // Without the wide form, both arrays in one loop: one setup and one test for the pair.
    const float* const arrays[2] = {a, b};
    return AllFiniteNarrow<2>(arrays, n);
}

void YVector::CopyFinite(const float* src, float* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = std::isfinite(src[i]) ? src[i] : 0.0f;
}

namespace
{
// The plain MinMax from `first` on, starting from lo and hi.
void MinMaxFrom(const float* src, int first, int n, float& lo, float& hi)
{
    for (int i = first; i < n; ++i)
    {
        lo = src[i] < lo ? src[i] : lo;
        hi = src[i] > hi ? src[i] : hi;
    }
}
} // namespace

void YVector::MinMax(const float* src, int n, float& min, float& max)
{
    if (n <= 0)
    {
        return;
    }
    float lo = src[0];
    float hi = src[0];
    // Eight lanes, each the plain loop over its share, all starting from the first value: minps and
    // maxps take the second operand for a NaN as the comparisons of the plain loop do, so the lanes
    // meet in the same extremes. Only the sign of a zero extreme depends on which of the values equal to
    // it came first: that case takes the plain loop.
    int i = 1;
    if (n >= 17)
    {
        __m128 lo0 = _mm_set1_ps(lo);
        __m128 lo1 = lo0;
        __m128 hi0 = lo0;
        __m128 hi1 = lo0;
        for (; i + 8 <= n; i += 8)
        {
            const __m128 a = _mm_loadu_ps(src + i);
            const __m128 b = _mm_loadu_ps(src + i + 4);
            lo0 = _mm_min_ps(a, lo0);
            lo1 = _mm_min_ps(b, lo1);
            hi0 = _mm_max_ps(a, hi0);
            hi1 = _mm_max_ps(b, hi1);
        }
        alignas(16) float lows[8];
        alignas(16) float highs[8];
        _mm_store_ps(lows, lo0);
        _mm_store_ps(lows + 4, lo1);
        _mm_store_ps(highs, hi0);
        _mm_store_ps(highs + 4, hi1);
        for (int k = 0; k < 8; ++k)
        {
            lo = lows[k] < lo ? lows[k] : lo;
            hi = highs[k] > hi ? highs[k] : hi;
        }
    }
    MinMaxFrom(src, i, n, lo, hi);
    if (lo == 0.0f || hi == 0.0f)
    {
        lo = src[0];
        hi = src[0];
        MinMaxFrom(src, 1, n, lo, hi);
    }
    min = lo;
    max = hi;
}

void YVector::Magnitude(const float* __restrict complex, float* __restrict dst, int n)
{
    ForEach(n,
            [&](int k)
            {
                const float re = complex[2 * k];
                const float im = complex[2 * k + 1];
                dst[k] = std::sqrt(re * re + im * im);
            });
}

void YVector::Phase(const float* __restrict complex, float* __restrict dst, int n)
{
    for (int k = 0; k < n; ++k)
    {
        dst[k] = std::atan2(complex[2 * k + 1], complex[2 * k]);
    }
}

void YVector::MulComplexI(const float* __restrict src, float* __restrict srcDst, int n)
{
    ForEach(n,
            [&](int k)
            {
                const float ar = srcDst[2 * k];
                const float ai = srcDst[2 * k + 1];
                const float br = src[2 * k];
                const float bi = src[2 * k + 1];
                srcDst[2 * k] = ar * br - ai * bi;
                srcDst[2 * k + 1] = ar * bi + ai * br;
            });
}

void YVector::MulPermI(const float* __restrict src, float* __restrict srcDst, int n)
{
    if (n <= 0)
    {
        return;
    }
    srcDst[0] *= src[0];
    if (n < 2)
    {
        return;
    }
    srcDst[1] *= src[1];
    MulComplexI(src + 2, srcDst + 2, n / 2 - 1);
}
