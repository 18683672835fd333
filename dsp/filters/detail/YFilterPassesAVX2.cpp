// The two-pass high-pass kernel, the one source of the filters built for AVX2 (never FMA: the bits are
// pinned). It uses nothing inline that other files emit too.
#include "dsp/filters/detail/YFilterPassesAVX2.h"

#include "dsp/filters/detail/YClampedPairStep.h"

#if defined(__x86_64__)

#include <immintrin.h>

namespace YAudioFilters::Detail
{
namespace
{
// S sections' state in registers for the run.
template <int S>
struct Lanes
{
    __m256d b0[S], b1[S], b2[S], m1[S], m2[S], x1[S], x2[S], y1[S], y2[S];
};

// One sample of every lane through the S sections, each followed by the guard, then the guard once more.
// Lanes outside `Active` (a blend mask: bits 0-1 the first pass, 2-3 the second) keep their history.
template <int S, int Active>
__attribute__((always_inline)) inline __m128 Step(Lanes<S>& l, __m128 f, __m128 guard)
{
#pragma GCC unroll 4
    for (int k = 0; k < S; ++k)
    {
        const __m256d x = _mm256_cvtps_pd(f);
        __m256d y = _mm256_mul_pd(l.b0[k], x);
        y = _mm256_add_pd(y, _mm256_mul_pd(l.b1[k], l.x1[k]));
        y = _mm256_add_pd(y, _mm256_mul_pd(l.b2[k], l.x2[k]));
        y = _mm256_add_pd(y, _mm256_mul_pd(l.m2[k], l.y2[k]));
        y = _mm256_add_pd(y, _mm256_mul_pd(l.m1[k], l.y1[k]));
        if constexpr (Active == 0xF)
        {
            l.x2[k] = l.x1[k];
            l.x1[k] = x;
            l.y2[k] = l.y1[k];
            l.y1[k] = y;
        }
        else
        {
            l.x2[k] = _mm256_blend_pd(l.x2[k], l.x1[k], Active);
            l.x1[k] = _mm256_blend_pd(l.x1[k], x, Active);
            l.y2[k] = _mm256_blend_pd(l.y2[k], l.y1[k], Active);
            l.y1[k] = _mm256_blend_pd(l.y1[k], y, Active);
        }
        f = _mm_add_ps(_mm256_cvtpd_ps(y), guard);
    }
    return _mm_add_ps(f, guard);
}

// With fewer samples between the passes the second waits on the first pass's results; with more, the
// half-filled steps at a block's ends cost more than the overlap gains (measured at 16 to 1024 samples).
constexpr int kLag = 6;

template <int S>
void Load(Lanes<S>& l, const FourLaneSection* sections)
{
    for (int k = 0; k < S; ++k)
    {
        const FourLaneSection& s = sections[k];
        l.b0[k] = _mm256_load_pd(s.b0);
        l.b1[k] = _mm256_load_pd(s.b1);
        l.b2[k] = _mm256_load_pd(s.b2);
        l.m1[k] = _mm256_load_pd(s.m1);
        l.m2[k] = _mm256_load_pd(s.m2);
        l.x1[k] = _mm256_load_pd(s.x1);
        l.x2[k] = _mm256_load_pd(s.x2);
        l.y1[k] = _mm256_load_pd(s.y1);
        l.y2[k] = _mm256_load_pd(s.y2);
    }
}

template <int S>
void Store(const Lanes<S>& l, FourLaneSection* sections)
{
    for (int k = 0; k < S; ++k)
    {
        FourLaneSection& s = sections[k];
        _mm256_store_pd(s.x1, l.x1[k]);
        _mm256_store_pd(s.x2, l.x2[k]);
        _mm256_store_pd(s.y1, l.y1[k]);
        _mm256_store_pd(s.y2, l.y2[k]);
    }
}

// Samples the passes run behind a clamped section that feeds them: its results wait for them in the
// buffers. Closer, the passes wait on the section; 8 to 16 ran fastest (measured at 64 and 256 samples).
constexpr int kSectionLead = 8;

// One sample of the clamped section ahead of the passes, in place.
inline void SectionStep(ClampedPairLanes& p, float* da, float* db, int i)
{
    const __m128 f = ClampedPairStep(p, _mm_setr_ps(da[i], db[i], 0.0f, 0.0f));
    _mm_store_ss(da + i, f);
    _mm_store_ss(db + i, _mm_shuffle_ps(f, f, _MM_SHUFFLE(1, 1, 1, 1)));
}

// The two passes over the block. With a clamped section (Sectioned), the section runs kSectionLead samples
// ahead of them in the same loop: nothing waits on the passes, so the processor overlaps the section's
// chain of operations with theirs.
template <int S, bool Sectioned>
void Run(FourLaneSection* sections, float* da, float* db, int n, ClampedPairLanes* section)
{
    ClampedPairLanes p;
    if constexpr (Sectioned)
    {
        p = *section;
        for (int i = 0; i < kSectionLead && i < n; ++i)
            SectionStep(p, da, db, i);
    }
    Lanes<S> l;
    Load(l, sections);
    const __m128 guard = _mm_set1_ps(1e-15f);
    // The second pass runs kLag samples behind the first and takes the first pass's results from the
    // buffers, where they wait: consecutive samples then depend on each other only through the sections'
    // histories, so the processor overlaps them.
    const int lead = n < kLag ? n : kLag;
    for (int i = 0; i < lead; ++i)
    {
        if constexpr (Sectioned)
            if (i + kSectionLead < n)
                SectionStep(p, da, db, i + kSectionLead);
        const __m128 f = Step<S, 0x3>(l, _mm_setr_ps(da[i], db[i], 0.0f, 0.0f), guard);
        _mm_store_ss(da + i, f);
        _mm_store_ss(db + i, _mm_shuffle_ps(f, f, _MM_SHUFFLE(1, 1, 1, 1)));
    }
    auto both = [&](int i)
    {
        const __m128 in = _mm_setr_ps(da[i], db[i], da[i - kLag], db[i - kLag]);
        const __m128 f = Step<S, 0xF>(l, in, guard);
        _mm_store_ss(da + i, f);
        _mm_store_ss(db + i, _mm_shuffle_ps(f, f, _MM_SHUFFLE(1, 1, 1, 1)));
        _mm_store_ss(da + i - kLag, _mm_movehl_ps(f, f));
        _mm_store_ss(db + i - kLag, _mm_shuffle_ps(f, f, _MM_SHUFFLE(3, 3, 3, 3)));
    };
    int i = kLag;
    if constexpr (Sectioned)
        for (; i < n - kSectionLead; ++i)
        {
            SectionStep(p, da, db, i + kSectionLead);
            both(i);
        }
    for (; i < n; ++i)
        both(i);
    for (i = n - lead; i < n; ++i)
    {
        const __m128 f = Step<S, 0xC>(l, _mm_setr_ps(0.0f, 0.0f, da[i], db[i]), guard);
        _mm_store_ss(da + i, _mm_movehl_ps(f, f));
        _mm_store_ss(db + i, _mm_shuffle_ps(f, f, _MM_SHUFFLE(3, 3, 3, 3)));
    }
    Store(l, sections);
    if constexpr (Sectioned)
        *section = p;
}
} // namespace

void RunTwoPassesAVX2(FourLaneSection* sections, int count, float* da, float* db, int n)
{
    if (n <= 0)
        return;
    if (count == 1)
        Run<1, false>(sections, da, db, n, nullptr);
    else
        Run<2, false>(sections, da, db, n, nullptr);
}

int RunClampedPairThenTwoPassesAVX2(ClampedPairSection& pair, FourLaneSection* sections, int count, float* da,
                                    float* db, int n)
{
    if (n <= 0)
        return 0;
    ClampedPairLanes p =
        LoadClampedPair(pair.b0, pair.b1, pair.b2, pair.m1, pair.m2, pair.z1, pair.z2, pair.offset);
    if (count == 1)
        Run<1, true>(sections, da, db, n, &p);
    else
        Run<2, true>(sections, da, db, n, &p);
    _mm_storeu_pd(pair.z1, p.h1);
    _mm_storeu_pd(pair.z2, p.h2);
    return p.nanLanes;
}
} // namespace YAudioFilters::Detail

#endif
