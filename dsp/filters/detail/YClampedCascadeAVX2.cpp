// The pipelined cascade of clamped sections, built for AVX2 (never FMA: the bits are pinned). It uses nothing
// inline that other files emit too.
#include "dsp/filters/detail/YClampedCascadeAVX2.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <utility>

namespace YAudioFilters::Detail
{
namespace
{
// A vector's four lanes hold groups of C lanes (one lane a channel): group g of vector v runs section
// g V + v of the cascade, where V is the count of vectors. What vector v gives in a round is what vector v +
// 1 takes in the next; the last vector's groups move up one group into vector 0, whose group 0 takes the next
// sample. So in round r section k works on sample r - k, and the stages of a round depend on each other only
// through the round before.
template <int C, int Count>
struct Layout
{
    static constexpr int G = 4 / C;
    static constexpr int V = (Count + G - 1) / G;
    // Where the last section's lanes are.
    static constexpr int LastVector = (Count - 1) % V;
    static constexpr int LastGroup = (Count - 1) / V;
    static_assert(C == 1 || C == 2);
    static_assert(Count >= 1 && Count <= kMaxCascadeSections);
};

// A vector's coefficients, each for its four lanes (zero in lanes without a section).
struct Taps
{
    alignas(32) double b0[4];
    alignas(32) double b1[4];
    alignas(32) double b2[4];
    alignas(32) double m1[4];
    alignas(32) double m2[4];
    alignas(32) double sections[4]; // the section of each lane, as a double
};

// The run's registers: each vector's last outputs and histories.
template <int V>
struct Lanes
{
    __m256d y[V], z1[V], z2[V];
};

// The constants of a step.
struct Constants
{
    __m256d offset, high, low, magnitude;
};

// One clamped step of a vector's lanes on x; with Masked, the lanes outside `working` keep their histories.
template <bool Masked>
__attribute__((always_inline)) inline __m256d Step(const Taps& t, const Constants& k, __m256d x, __m256d& z1,
                                                   __m256d& z2, __m256d working)
{
    __m256d y = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_load_pd(t.b0), x), z1), k.offset);
    // |y| <= 10 is false for a NaN; the limit stays off the chain while every lane is inside.
    if (__builtin_expect(
            _mm256_movemask_pd(_mm256_cmp_pd(_mm256_and_pd(y, k.magnitude), k.high, _CMP_LE_OQ)) != 0xF, 0))
        // (10 < y ? 10 : y), then (-10 > y ? -10 : y), as the scalar limit: a NaN passes both.
        y = _mm256_max_pd(k.low, _mm256_min_pd(k.high, y));
    const __m256d nz1 = _mm256_add_pd(_mm256_mul_pd(_mm256_load_pd(t.m1), y),
                                      _mm256_add_pd(_mm256_mul_pd(_mm256_load_pd(t.b1), x), z2));
    const __m256d nz2 =
        _mm256_add_pd(_mm256_mul_pd(_mm256_load_pd(t.m2), y), _mm256_mul_pd(_mm256_load_pd(t.b2), x));
    if constexpr (Masked)
    {
        z1 = _mm256_blendv_pd(z1, nz1, working);
        z2 = _mm256_blendv_pd(z2, nz2, working);
    }
    else
    {
        z1 = nz1;
        z2 = nz2;
    }
    return y;
}

// Vector 0's input: the last vector's groups one group up, the sample (lanes 0 .. C - 1 of in) in group 0.
template <int C>
__attribute__((always_inline)) inline __m256d Entry(__m256d last, __m256d in)
{
    if constexpr (C == 2)
        return _mm256_permute2f128_pd(in, last, 0x20);
    else
        return _mm256_blend_pd(_mm256_permute4x64_pd(last, _MM_SHUFFLE(2, 1, 0, 0)), in, 0b0001);
}

// The sample r of the channels in the low lanes, in double.
template <int C>
__attribute__((always_inline)) inline __m256d Load(const float* in0, const float* in1, int r)
{
    if constexpr (C == 2)
        return _mm256_cvtps_pd(_mm_insert_ps(_mm_load_ss(in0 + r), _mm_load_ss(in1 + r), 0x10));
    else
        return _mm256_cvtps_pd(_mm_load_ss(in0 + r));
}

// The last section's lanes of y in single precision into sample j.
template <int C, int Group>
__attribute__((always_inline)) inline void Store(float* out0, float* out1, int j, __m256d y)
{
    if constexpr (C == 2)
    {
        const __m128d half = Group == 0 ? _mm256_castpd256_pd128(y) : _mm256_extractf128_pd(y, 1);
        const __m128 f = _mm_cvtpd_ps(half);
        _mm_store_ss(out0 + j, f);
        _mm_store_ss(out1 + j, _mm_shuffle_ps(f, f, _MM_SHUFFLE(1, 1, 1, 1)));
    }
    else
    {
        const __m128d half = Group < 2 ? _mm256_castpd256_pd128(y) : _mm256_extractf128_pd(y, 1);
        const __m128d lane = (Group & 1) == 0 ? half : _mm_unpackhi_pd(half, half);
        _mm_store_ss(out0 + j, _mm_cvtsd_ss(_mm_setzero_ps(), lane));
    }
}

// Round r: with Masked (the pipeline's filling and draining), only the lanes whose section has a sample work.
template <int C, int Count, bool Masked>
__attribute__((always_inline)) inline void Round(const Taps* taps, const Constants& k,
                                                 Lanes<Layout<C, Count>::V>& l, const float* in0,
                                                 const float* in1, float* out0, float* out1, int r, int n)
{
    using L = Layout<C, Count>;
    constexpr int V = L::V;
    __m256d in = _mm256_setzero_pd();
    if (!Masked || r < n)
        in = Load<C>(in0, in1, r);
    __m256d x[V];
    x[0] = Entry<C>(l.y[V - 1], in);
#pragma GCC unroll 16
    for (int v = 1; v < V; ++v)
        x[v] = l.y[v - 1];
    // Section s works in round r when 0 <= r - s < n.
    const __m256d round = _mm256_set1_pd(double(r));
    const __m256d back = _mm256_set1_pd(double(r - n));
#pragma GCC unroll 16
    for (int v = 0; v < V; ++v)
    {
        __m256d working = _mm256_setzero_pd();
        if constexpr (Masked)
        {
            const __m256d s = _mm256_load_pd(taps[v].sections);
            working = _mm256_and_pd(_mm256_cmp_pd(s, round, _CMP_LE_OQ), _mm256_cmp_pd(s, back, _CMP_GT_OQ));
        }
        l.y[v] = Step<Masked>(taps[v], k, x[v], l.z1[v], l.z2[v], working);
    }
    const int j = r - (Count - 1);
    if (!Masked || (j >= 0 && j < n))
        Store<C, L::LastGroup>(out0, out1, j, l.y[L::LastVector]);
}

template <int C, int Count>
void Run(const BiquadCoefficients* sections, double* z1, double* z2, const float* in0, const float* in1,
         float* out0, float* out1, int n)
{
    using L = Layout<C, Count>;
    constexpr int V = L::V;
    Taps taps[V];
    alignas(32) double h1[V][4];
    alignas(32) double h2[V][4];
    for (int v = 0; v < V; ++v)
        for (int lane = 0; lane < 4; ++lane)
        {
            const int s = (lane / C) * V + v;
            const int c = lane % C;
            const bool used = s < Count;
            taps[v].b0[lane] = used ? sections[s].b0 : 0.0;
            taps[v].b1[lane] = used ? sections[s].b1 : 0.0;
            taps[v].b2[lane] = used ? sections[s].b2 : 0.0;
            taps[v].m1[lane] = used ? sections[s].negA1 : 0.0;
            taps[v].m2[lane] = used ? sections[s].negA2 : 0.0;
            taps[v].sections[lane] = double(s);
            h1[v][lane] = used ? z1[c * kMaxCascadeSections + s] : 0.0;
            h2[v][lane] = used ? z2[c * kMaxCascadeSections + s] : 0.0;
        }
    Lanes<V> l;
    for (int v = 0; v < V; ++v)
    {
        l.y[v] = _mm256_setzero_pd();
        l.z1[v] = _mm256_load_pd(h1[v]);
        l.z2[v] = _mm256_load_pd(h2[v]);
    }
    const Constants k = {_mm256_set1_pd(CoefficientOffset), _mm256_set1_pd(10.0), _mm256_set1_pd(-10.0),
                         _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF))};
    const int rounds = n + Count - 1;
    const int filled = Count - 1 < rounds ? Count - 1 : rounds;
    int r = 0;
    for (; r < filled; ++r)
        Round<C, Count, true>(taps, k, l, in0, in1, out0, out1, r, n);
    for (; r < n; ++r)
        Round<C, Count, false>(taps, k, l, in0, in1, out0, out1, r, n);
    for (; r < rounds; ++r)
        Round<C, Count, true>(taps, k, l, in0, in1, out0, out1, r, n);
    for (int v = 0; v < V; ++v)
    {
        _mm256_store_pd(h1[v], l.z1[v]);
        _mm256_store_pd(h2[v], l.z2[v]);
    }
    for (int v = 0; v < V; ++v)
        for (int lane = 0; lane < 4; ++lane)
        {
            const int s = (lane / C) * V + v;
            if (s < Count)
            {
                z1[(lane % C) * kMaxCascadeSections + s] = h1[v][lane];
                z2[(lane % C) * kMaxCascadeSections + s] = h2[v][lane];
            }
        }
}

using Runner = void (*)(const BiquadCoefficients*, double*, double*, const float*, const float*, float*,
                        float*, int);

template <int C, int... I>
constexpr Runner kRunners[] = {&Run<C, I + 1>...};

template <int C, int... I>
constexpr const Runner* Table(std::integer_sequence<int, I...>)
{
    return kRunners<C, I...>;
}
} // namespace

void RunClampedCascadeAVX2(const BiquadCoefficients* sections, int count, int channels, double* z1,
                           double* z2, const float* in0, const float* in1, float* out0, float* out1, int n)
{
    if (n <= 0 || count < 1 || count > kMaxCascadeSections || channels < 1 || channels > 2)
        return;
    constexpr auto indices = std::make_integer_sequence<int, kMaxCascadeSections>();
    const Runner run = channels == 2 ? Table<2>(indices)[count - 1] : Table<1>(indices)[count - 1];
    run(sections, z1, z2, in0, in1, out0, out1, n);
}
} // namespace YAudioFilters::Detail

#endif
