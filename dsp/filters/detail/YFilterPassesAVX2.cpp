// The two-pass high-pass kernel, the one source of the filters built for AVX2 (never FMA: the bits are
// pinned). It uses nothing inline that other files emit too.
#include "dsp/filters/detail/YFilterPassesAVX2.h"

#if defined(__x86_64__)

#include <immintrin.h>

namespace YAudioFilters::Detail
{
namespace
{
// A run is a pipeline over the samples, one sample of each stage a round. Stage 0 (the clamped section,
// or only the gathering of both channels) takes sample r in round r; chain stage c of the passes'
// sections (pass c / S, section c % S) takes sample r - kSpacing (c + 1). Vector k of the sections holds
// chain stages k (lanes 0-1) and S + k (lanes 2-3), so what a round's stages give is what the stages of
// the round kSpacing later take, and it waits for them in a short ring: the stages of one round depend on
// each other only through rounds kSpacing apart, so the processor overlaps their chains of operations
// and no round waits on a sample's way through all the sections.
//
// A section takes some 30 cycles from its input to its output; closer, the stages would wait on each
// other, further apart the partial rounds at the block's ends would cost more.
constexpr int kSpacing = 3;
constexpr int kSlots = 4; // the ring's rounds, a power of two of at least kSpacing
static_assert(kSlots >= kSpacing && (kSlots & (kSlots - 1)) == 0);

// The passes' histories in registers for the run; vector k's lanes as FourLaneSection's: section k of the
// first pass in lanes 0-1, of the second pass in lanes 2-3.
template <int S>
struct Histories
{
    __m256d x1[S], x2[S], y1[S], y2[S];
};

// Which lanes of a vector work in a round at the block's ends: all ones for a working lane.
inline __m256d Working(bool low, bool high)
{
    const long long l = low ? -1 : 0, h = high ? -1 : 0;
    return _mm256_castsi256_pd(_mm256_setr_epi64x(l, l, h, h));
}

// Vector K one sample on: its lanes' inputs in f, the coefficients read from the record (the registers
// hold the histories). With Partial, lanes outside `working` keep their histories. Returns float(y) plus
// the 1e-15 guard, and plus the guard once more after a pass's last section.
template <int S, int K, bool Partial>
__attribute__((always_inline)) inline __m128 SectionStep(const FourLaneSection& s, Histories<S>& h, __m128 f,
                                                         __m128 guard, __m256d working)
{
    const __m256d x = _mm256_cvtps_pd(f);
    __m256d y = _mm256_mul_pd(_mm256_load_pd(s.b0), x);
    y = _mm256_add_pd(y, _mm256_mul_pd(_mm256_load_pd(s.b1), h.x1[K]));
    y = _mm256_add_pd(y, _mm256_mul_pd(_mm256_load_pd(s.b2), h.x2[K]));
    y = _mm256_add_pd(y, _mm256_mul_pd(_mm256_load_pd(s.m2), h.y2[K]));
    y = _mm256_add_pd(y, _mm256_mul_pd(_mm256_load_pd(s.m1), h.y1[K]));
    if constexpr (!Partial)
    {
        h.x2[K] = h.x1[K];
        h.x1[K] = x;
        h.y2[K] = h.y1[K];
        h.y1[K] = y;
    }
    else
    {
        h.x2[K] = _mm256_blendv_pd(h.x2[K], h.x1[K], working);
        h.x1[K] = _mm256_blendv_pd(h.x1[K], x, working);
        h.y2[K] = _mm256_blendv_pd(h.y2[K], h.y1[K], working);
        h.y1[K] = _mm256_blendv_pd(h.y1[K], y, working);
    }
    const __m128 out = _mm_add_ps(_mm256_cvtpd_ps(y), guard);
    if constexpr (K == S - 1)
        return _mm_add_ps(out, guard);
    return out;
}

// Whether chain stage c has a sample in round r.
template <int S>
inline bool Works(int c, int r, int n)
{
    return unsigned(r - kSpacing * (c + 1)) < unsigned(n);
}

// Round r. The ring's slot of a round holds what its stages give: the inputs of vector 0 (stage 0's pair,
// then the first pass's result) and, with two sections, those of vector 1 (vector 0's results). With
// Partial (a round at the block's ends), only the stages with a sample work.
template <int S, bool Sectioned, bool Partial>
__attribute__((always_inline)) inline void
Round(const FourLaneSection* sections, Histories<S>& h, const ClampedPairTaps* taps, ClampedPairLanes& p,
      float* ring, float* da, float* db, int r, int n, __m128 guard)
{
    __m128 s = _mm_setzero_ps();
    if (!Partial || r < n)
    {
        s = _mm_unpacklo_ps(_mm_load_ss(da + r), _mm_load_ss(db + r));
        if constexpr (Sectioned)
            s = ClampedPairStep(*taps, p, s);
    }
    const float* in = ring + 8 * ((r - kSpacing) & (kSlots - 1));
    float* out = ring + 8 * (r & (kSlots - 1));
    __m256d working[S] = {};
    if constexpr (Partial)
        for (int k = 0; k < S; ++k)
            working[k] = Working(Works<S>(k, r, n), Works<S>(S + k, r, n));
    __m128 last = SectionStep<S, 0, Partial>(sections[0], h, _mm_load_ps(in), guard, working[0]);
    if constexpr (S == 2)
    {
        const __m128 first = last;
        last = SectionStep<S, 1, Partial>(sections[1], h, _mm_load_ps(in + 4), guard, working[1]);
        _mm_store_ps(out + 4, first);
    }
    _mm_store_ps(out, _mm_movelh_ps(s, last));
    if (!Partial || Works<S>(2 * S - 1, r, n))
    {
        const int j = r - 2 * S * kSpacing;
        _mm_store_ss(da + j, _mm_movehl_ps(last, last));
        _mm_store_ss(db + j, _mm_shuffle_ps(last, last, _MM_SHUFFLE(3, 3, 3, 3)));
    }
}

template <int S, bool Sectioned>
void Run(FourLaneSection* sections, float* da, float* db, int n, const ClampedPairTaps* taps,
         ClampedPairLanes* section)
{
    ClampedPairLanes p = {};
    if constexpr (Sectioned)
        p = *section;
    Histories<S> h;
    for (int k = 0; k < S; ++k)
    {
        h.x1[k] = _mm256_load_pd(sections[k].x1);
        h.x2[k] = _mm256_load_pd(sections[k].x2);
        h.y1[k] = _mm256_load_pd(sections[k].y1);
        h.y2[k] = _mm256_load_pd(sections[k].y2);
    }
    // Zeros, so that the lanes of the first rounds that have no sample compute on numbers.
    alignas(16) float ring[8 * kSlots] = {};
    const __m128 guard = _mm_set1_ps(1e-15f);
    constexpr int depth = 2 * S * kSpacing;
    const int head = n < depth ? n : depth;
    int r = 0;
    for (; r < head; ++r)
        Round<S, Sectioned, true>(sections, h, taps, p, ring, da, db, r, n, guard);
    for (; r < n; ++r)
        Round<S, Sectioned, false>(sections, h, taps, p, ring, da, db, r, n, guard);
    for (; r < n + depth; ++r)
        Round<S, Sectioned, true>(sections, h, taps, p, ring, da, db, r, n, guard);
    for (int k = 0; k < S; ++k)
    {
        _mm256_store_pd(sections[k].x1, h.x1[k]);
        _mm256_store_pd(sections[k].x2, h.x2[k]);
        _mm256_store_pd(sections[k].y1, h.y1[k]);
        _mm256_store_pd(sections[k].y2, h.y2[k]);
    }
    if constexpr (Sectioned)
        *section = p;
}
} // namespace

void RunTwoPassesAVX2(FourLaneSection* sections, int count, float* da, float* db, int n)
{
    if (n <= 0)
        return;
    if (count == 1)
        Run<1, false>(sections, da, db, n, nullptr, nullptr);
    else
        Run<2, false>(sections, da, db, n, nullptr, nullptr);
}

int RunClampedPairThenTwoPassesAVX2(ClampedPairSection& pair, FourLaneSection* sections, int count, float* da,
                                    float* db, int n)
{
    if (n <= 0)
        return 0;
    ClampedPairLanes p = LoadClampedPair(pair.z1, pair.z2);
    if (count == 1)
        Run<1, true>(sections, da, db, n, &pair.taps, &p);
    else
        Run<2, true>(sections, da, db, n, &pair.taps, &p);
    _mm_storeu_pd(pair.z1, p.h1);
    _mm_storeu_pd(pair.z2, p.h2);
    return p.nanLanes;
}
} // namespace YAudioFilters::Detail

#endif
