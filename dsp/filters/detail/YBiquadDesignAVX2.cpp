// Biquad designs of four frequencies at a time, the one source of them built for AVX2 (never FMA: the
// bits are pinned). It uses nothing inline that sources built without AVX2 emit too: its number type is
// the AVX2 lanes' (which only such sources include), its sine is its own, and the design template is
// instantiated for that type only.
#include "dsp/filters/detail/YBiquadDesignAVX2.h"

#include "dsp/filters/detail/YClampedPairStep.h"
#include "dsp/vector/YSineCosine.h"

#if defined(__x86_64__)

#include "core/simd/YLanesAVX2.h"

#include <immintrin.h>

#include <cstddef>

namespace YAudioFilters::Detail
{
namespace
{
using Quad = YLanesAVX2::F64x4;

struct QuadCoefficients
{
    Quad b0, b1, b2, negA1, negA2;
};

// YSineCosine::OfHalfTurnPair for four angles: false, with s and c untouched, when one lies outside
// 0 ... 3.2 (or is NaN).
[[gnu::always_inline]] inline bool InSineRange(Quad w)
{
    const __m256d inside = _mm256_and_pd(_mm256_cmp_pd(w.v, _mm256_setzero_pd(), _CMP_GE_OQ),
                                         _mm256_cmp_pd(w.v, _mm256_set1_pd(3.2), _CMP_LE_OQ));
    return _mm256_movemask_pd(inside) == 0xF;
}

// Whether the angles of both quads lie in that range.
[[gnu::always_inline]] inline bool InSineRange(Quad w0, Quad w1)
{
    const __m256d zero = _mm256_setzero_pd(), top = _mm256_set1_pd(3.2);
    const __m256d inside0 =
        _mm256_and_pd(_mm256_cmp_pd(w0.v, zero, _CMP_GE_OQ), _mm256_cmp_pd(w0.v, top, _CMP_LE_OQ));
    const __m256d inside1 =
        _mm256_and_pd(_mm256_cmp_pd(w1.v, zero, _CMP_GE_OQ), _mm256_cmp_pd(w1.v, top, _CMP_LE_OQ));
    return _mm256_movemask_pd(_mm256_and_pd(inside0, inside1)) == 0xF;
}

// The same for four angles known to lie in its range.
[[gnu::always_inline]] inline void SineCosineInRange(Quad w, Quad& s, Quad& c)
{
    // Positive and below 3, so truncation in place gives the whole number int() does, in one operation.
    const Quad kd = _mm256_round_pd((w * 0.6366197723675814 + 0.5).v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const Quad r = (w - kd * YSineCosine::Detail::HalfPiHigh) - kd * YSineCosine::Detail::HalfPiLow;
    const Quad z = r * r;
    const Quad sr = r + r * YSineCosine::Detail::SinTail(z);
    const Quad cr = (1.0 - 0.5 * z) + YSineCosine::Detail::CosTail(z);
    const Quad negativeSr = -sr;
    const __m256d one = _mm256_cmp_pd(kd.v, _mm256_set1_pd(1.0), _CMP_EQ_OQ);
    const __m256d two = _mm256_cmp_pd(kd.v, _mm256_set1_pd(2.0), _CMP_EQ_OQ);
    auto select = [](__m256d mask, Quad yes, Quad no) { return Quad(_mm256_blendv_pd(no.v, yes.v, mask)); };
    s = select(two, negativeSr, select(one, cr, sr));
    c = select(two, -cr, select(one, negativeSr, cr));
}

[[gnu::always_inline]] inline bool SineCosine(Quad w, Quad& s, Quad& c)
{
    if (!InSineRange(w))
        return false;
    SineCosineInRange(w, s, c);
    return true;
}

// The value of lane 3.
double LastLane(Quad x)
{
    const __m128d high = _mm256_extractf128_pd(x.v, 1);
    return _mm_cvtsd_f64(_mm_unpackhi_pd(high, high));
}

// The records are written four fields at a time.
static_assert(sizeof(BiquadCoefficients) == 5 * sizeof(double) &&
              offsetof(BiquadCoefficients, negA1) == 3 * sizeof(double));
// The four designs of the frequencies hz (Hz) into quad, as DesignBiquadsAVX2 makes them: false where an
// angle lies outside the sine's range or the type is not a biquad one.
[[gnu::always_inline]] inline bool DesignFour(FilterType type, double A, double twoQ, double sampleRate,
                                              Quad hz, QuadCoefficients& quad, Quad& s, Quad& c)
{
    const Quad w = hz * 6.283185307179586 / sampleRate;
    if (!SineCosine(w, s, c))
        return false;
    return DesignBiquadCoefficients(type, c, s / twoQ, A, quad);
}

// Four records of (b0, b1, b2, negA1) from the four pairs of lanes, then negA2 lane by lane.
[[gnu::always_inline]] inline void StoreFour(const QuadCoefficients& quad, BiquadCoefficients* out)
{
    const __m256d low01 = _mm256_unpacklo_pd(quad.b0.v, quad.b1.v);  // b0 b1 of designs 0, 2
    const __m256d high01 = _mm256_unpackhi_pd(quad.b0.v, quad.b1.v); // b0 b1 of designs 1, 3
    const __m256d low23 = _mm256_unpacklo_pd(quad.b2.v, quad.negA1.v);
    const __m256d high23 = _mm256_unpackhi_pd(quad.b2.v, quad.negA1.v);
    _mm256_storeu_pd(&out[0].b0, _mm256_permute2f128_pd(low01, low23, 0x20));
    _mm256_storeu_pd(&out[1].b0, _mm256_permute2f128_pd(high01, high23, 0x20));
    _mm256_storeu_pd(&out[2].b0, _mm256_permute2f128_pd(low01, low23, 0x31));
    _mm256_storeu_pd(&out[3].b0, _mm256_permute2f128_pd(high01, high23, 0x31));
    const __m128d negA2Low = _mm256_castpd256_pd128(quad.negA2.v);
    const __m128d negA2High = _mm256_extractf128_pd(quad.negA2.v, 1);
    _mm_storel_pd(&out[0].negA2, negA2Low);
    _mm_storeh_pd(&out[1].negA2, negA2Low);
    _mm_storel_pd(&out[2].negA2, negA2High);
    _mm_storeh_pd(&out[3].negA2, negA2High);
}

// What the section of a pair of channels takes from a group of four samples, made a group ahead of it:
// for each sample both channels' products b0 x, b1 x and b2 x of its design and inputs, sample j's two
// lanes from Lane(j) (samples 0 and 2 fill the first four doubles of each field, 1 and 3 the last four, as
// the in-lane unpacking of a row of four leaves them); -a1 and -a2 each sample's in two lanes from 2 j (lane
// moves where the group is made, so that each step's multiplication takes its coefficient from memory with no
// load of its own). Where a type's b2 is its b0 (OuterTapsEqual), p2 is left unwritten and the steps take p0
// for it.
struct GroupTaps
{
    alignas(32) double p0[8];
    alignas(32) double p1[8];
    alignas(32) double p2[8];
    alignas(32) double m1[8];
    alignas(32) double m2[8];
};

constexpr int Lane(int j)
{
    return (j & 1) * 4 + (j >> 1) * 2;
}

// The group's slot from its four designs (a coefficient a row of four, sample j in lane j) and both
// channels' four inputs: each product the multiplication the section's step makes.
template <bool SharedOuter = false>
[[gnu::always_inline]] inline void FillGroup(const QuadCoefficients& quad, const float* in0, const float* in1,
                                             GroupTaps& g)
{
    // Each channel's four samples widened as they lie, multiplied by the row, and the two channels' products
    // then paired by the in-lane unpacking: samples 0 and 2 first, 1 and 3 after.
    const __m256d a = _mm256_cvtps_pd(_mm_loadu_ps(in0)), b = _mm256_cvtps_pd(_mm_loadu_ps(in1));
    auto products = [&](Quad row, double* into)
    {
        const __m256d pa = _mm256_mul_pd(row.v, a), pb = _mm256_mul_pd(row.v, b);
        _mm256_store_pd(into, _mm256_unpacklo_pd(pa, pb));
        _mm256_store_pd(into + 4, _mm256_unpackhi_pd(pa, pb));
    };
    products(quad.b0, g.p0);
    products(quad.b1, g.p1);
    if constexpr (!SharedOuter)
        products(quad.b2, g.p2);
    _mm256_store_pd(g.m1, _mm256_permute4x64_pd(quad.negA1.v, 0x50));
    _mm256_store_pd(g.m1 + 4, _mm256_permute4x64_pd(quad.negA1.v, 0xFA));
    _mm256_store_pd(g.m2, _mm256_permute4x64_pd(quad.negA2.v, 0x50));
    _mm256_store_pd(g.m2 + 4, _mm256_permute4x64_pd(quad.negA2.v, 0xFA));
}

// Whether a type's b2 is its b0, bit for bit (the same expression over the same values), so that the
// products of one serve for the other.
constexpr bool OuterTapsEqual(FilterType type)
{
    return type == LowPass || type == HighPass || type == Notch;
}

// ClampedPairStep's operations, in its order, for sample J of a group, its products made before (with
// SharedOuter, b2 x is the b0 x of the slot).
template <int J, bool SharedOuter = false>
[[gnu::always_inline]] inline __m128 PairStep(const GroupTaps& g, ClampedPairLanes& s)
{
    constexpr int at = Lane(J);
    const __m128d high = _mm_set1_pd(10.0);
    const __m128d p0 = _mm_load_pd(g.p0 + at);
    __m128d y = _mm_add_pd(_mm_add_pd(p0, s.h1), _mm_set1_pd(CoefficientOffset));
    const __m128d magnitude = _mm_and_pd(y, _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF)));
    if (__builtin_expect(ClampedPairOutside(magnitude, high), 0))
    {
        s.nanLanes |= _mm_movemask_pd(_mm_cmpunord_pd(y, y));
        y = _mm_max_pd(_mm_set1_pd(-10.0), _mm_min_pd(high, y));
    }
    s.h1 = _mm_add_pd(_mm_mul_pd(_mm_load_pd(g.m1 + 2 * J), y), _mm_add_pd(_mm_load_pd(g.p1 + at), s.h2));
    s.h2 = _mm_add_pd(_mm_mul_pd(_mm_load_pd(g.m2 + 2 * J), y), SharedOuter ? p0 : _mm_load_pd(g.p2 + at));
    return _mm_cvtpd_ps(y);
}
} // namespace

int32_t DesignBiquadsAVX2(FilterType type, double A, double twoQ, double sampleRate, const double* hz,
                          int32_t count, BiquadCoefficients* out, double& sine, double& cosine)
{
    int32_t i = 0;
    Quad lastSine = 0.0;
    Quad lastCosine = 1.0;
    // Two groups of four a round: both angles (and so their divisions) first, then both sines and both
    // designs, so that the two groups' long chains of operations overlap. Each lane's operations stay those
    // of the one-by-one design. An angle out of range in the second group stops the run after the first.
    bool stopped = false;
    for (; i + 8 <= count; i += 8)
    {
        const Quad w0 = Quad(_mm256_loadu_pd(hz + i)) * 6.283185307179586 / sampleRate;
        const Quad w1 = Quad(_mm256_loadu_pd(hz + i + 4)) * 6.283185307179586 / sampleRate;
        Quad s0, c0, s1, c1;
        if (!SineCosine(w0, s0, c0))
        {
            stopped = true;
            break;
        }
        const bool second = SineCosine(w1, s1, c1);
        QuadCoefficients quad;
        if (!DesignBiquadCoefficients(type, c0, s0 / twoQ, A, quad))
        {
            stopped = true;
            break;
        }
        StoreFour(quad, out + i);
        lastSine = s0;
        lastCosine = c0;
        if (!second)
        {
            i += 4;
            stopped = true;
            break;
        }
        DesignBiquadCoefficients(type, c1, s1 / twoQ, A, quad);
        StoreFour(quad, out + i + 4);
        lastSine = s1;
        lastCosine = c1;
    }
    // A last group of four alone.
    if (!stopped && i + 4 <= count)
    {
        Quad s, c;
        QuadCoefficients quad;
        if (DesignFour(type, A, twoQ, sampleRate, _mm256_loadu_pd(hz + i), quad, s, c))
        {
            StoreFour(quad, out + i);
            lastSine = s;
            lastCosine = c;
            i += 4;
        }
    }
    if (i > 0)
    {
        sine = LastLane(lastSine);
        cosine = LastLane(lastCosine);
    }
    return i;
}

namespace
{
// Four frequencies of a curve in Hz, widened and held below the limit as
// YGeneralizedFilter::HoldBelowNyquist holds them (a NaN stays).
[[gnu::always_inline]] inline Quad Held(const float* curve, double limit)
{
    const __m256d hz = _mm256_cvtps_pd(_mm_loadu_ps(curve));
    // (top < hz ? top : hz), which answers hz itself for a NaN: the limit where hz lies above it.
    return _mm256_min_pd(_mm256_set1_pd(limit), hz);
}

// The histories of a following pass in registers for a run, lanes as FourLaneSection's: section 0 of
// channels a and b in lanes 0-1, section 1 in lanes 2-3.
struct FollowingLanes
{
    __m256d x1, x2, y1, y2;
};

// One round of the following pass: lanes 0-1 of f (section 0's inputs, both channels) and lanes 2-3
// (section 1's, what section 0 gave some rounds before) through the block runner's step of each lane,
// in its order; with Partial, only the lanes of `working` move on. Returns each lane's output rounded to
// float plus the 1e-15 guard (section 1's then takes it once more).
template <bool Partial>
[[gnu::always_inline]] inline __m128 FollowingRound(const FourLaneSection& t, FollowingLanes& h, __m128 f,
                                                    __m256d working = _mm256_setzero_pd())
{
    const __m256d x = _mm256_cvtps_pd(f);
    __m256d y = _mm256_mul_pd(_mm256_load_pd(t.b0), x);
    y = _mm256_add_pd(y, _mm256_mul_pd(_mm256_load_pd(t.b1), h.x1));
    y = _mm256_add_pd(y, _mm256_mul_pd(_mm256_load_pd(t.b2), h.x2));
    y = _mm256_add_pd(y, _mm256_mul_pd(_mm256_load_pd(t.m2), h.y2));
    y = _mm256_add_pd(y, _mm256_mul_pd(_mm256_load_pd(t.m1), h.y1));
    if constexpr (!Partial)
    {
        h.x2 = h.x1;
        h.x1 = x;
        h.y2 = h.y1;
        h.y1 = y;
    }
    else
    {
        h.x2 = _mm256_blendv_pd(h.x2, h.x1, working);
        h.x1 = _mm256_blendv_pd(h.x1, x, working);
        h.y2 = _mm256_blendv_pd(h.y2, h.y1, working);
        h.y1 = _mm256_blendv_pd(h.y1, y, working);
    }
    return _mm_add_ps(_mm256_cvtpd_ps(y), _mm_set1_ps(1e-15f));
}

// Lanes 2-3 of four rounds' outputs (samples j .. j + 3 of channels a and b), each with the guard once
// more, into out0 and out1 from j.
[[gnu::always_inline]] inline void StoreFollowing(__m128 o0, __m128 o1, __m128 o2, __m128 o3, float* out0,
                                                  float* out1)
{
    // The guard is added lane by lane, after the unpacking as before it.
    const __m128 guard = _mm_set1_ps(1e-15f);
    const __m128 first = _mm_add_ps(_mm_unpackhi_ps(o0, o1), guard);
    const __m128 second = _mm_add_ps(_mm_unpackhi_ps(o2, o3), guard);
    _mm_storeu_ps(out0, _mm_movelh_ps(first, second));
    _mm_storeu_ps(out1, _mm_movehl_ps(second, first));
}

// DesignAndRunBiquadPairAVX2 for one section type known at compile time (so that the design's choice of
// type folds away) over at most kAngleStretch samples, each design in two halves so that its long chain of
// operations (a division, the sine, two more divisions) never holds up the section: the angles of the
// stretch are taken first (they depend on nothing the loop makes, and they end it where one leaves the
// sine's range), then a round takes the sines of the group after next and makes the coefficients of the
// next group of four while the section runs through the four samples of its own (the section's chain of
// operations leaves room for that work beside it). With
// Following, the samples then go through the following pass: its section 1 takes what section 0 gave four
// samples before, so that the two chains of a step wait on nothing of each other; a group's outputs leave
// with the next group (the last in steps of section 1 alone), and the first group runs section 0 alone.
constexpr int32_t kAngleStretch = 256;
template <FilterType Type, bool Following>
int32_t DesignInHalvesAndRunPair(double A, double twoQ, double sampleRate, const float* curve, int32_t count,
                                 double* z1, double* z2, const float* in0, const float* in1, float* out0,
                                 float* out1, BiquadCoefficients& last, double& sine, double& cosine,
                                 double& frequency, FourLaneSection* following, int& nanLanes)
{
    const double limit = sampleRate * 0.4999;
    const double factor = 6.283185307179586;
    // The first halves: the angles of the leading groups of four that lie in the sine's range (a group's
    // sine and cosine are taken in the loop two groups ahead of the section, its design one group ahead).
    alignas(32) double angles[kAngleStretch];
    alignas(32) double sines[kAngleStretch];
    alignas(32) double cosines[kAngleStretch];
    const int32_t most = count < kAngleStretch ? count : kAngleStretch;
    int32_t inRange = 0;
    // Eight at a time with one test of both groups' ranges; where it fails, the first group alone.
    for (; inRange + 8 <= most; inRange += 8)
    {
        const Quad w0 = Held(curve + inRange, limit) * factor / sampleRate;
        const Quad w1 = Held(curve + inRange + 4, limit) * factor / sampleRate;
        _mm256_store_pd(angles + inRange, w0.v);
        _mm256_store_pd(angles + inRange + 4, w1.v);
        if (!InSineRange(w0, w1))
            break;
    }
    for (; inRange + 4 <= most; inRange += 4)
    {
        const Quad w = Held(curve + inRange, limit) * factor / sampleRate;
        if (!InSineRange(w))
            break;
        _mm256_store_pd(angles + inRange, w.v);
    }
    if (inRange == 0)
        return 0;
    // The second halves, a group ahead of the section: group g's designs and the products of its inputs in
    // slot g & 1 (in memory, so that the loop keeps its registers for the section and the pass).
    GroupTaps taps[2];
    auto sineOf = [&](int32_t at)
    {
        Quad sg, cg;
        SineCosineInRange(Quad(_mm256_load_pd(angles + at)), sg, cg);
        _mm256_store_pd(sines + at, sg.v);
        _mm256_store_pd(cosines + at, cg.v);
    };
    sineOf(0);
    if (4 < inRange)
        sineOf(4);
    auto design = [&](int32_t at, QuadCoefficients& quad)
    {
        DesignBiquadCoefficients(Type, Quad(_mm256_load_pd(cosines + at)),
                                 Quad(_mm256_load_pd(sines + at)) / twoQ, A, quad);
    };
    auto fill = [&](int32_t at, GroupTaps& g)
    {
        QuadCoefficients quad;
        design(at, quad);
        FillGroup<OuterTapsEqual(Type)>(quad, in0 + at, in1 + at, g);
    };
    fill(0, taps[0]);
    ClampedPairLanes lanes = LoadClampedPair(z1, z2);
    FollowingLanes h;
    __m128 held0 = _mm_setzero_ps(), held1 = held0, held2 = held0, held3 = held0;
    if constexpr (Following)
        h = {_mm256_load_pd(following->x1), _mm256_load_pd(following->x2), _mm256_load_pd(following->y1),
             _mm256_load_pd(following->y2)};
    int32_t i = 0;
    // The group from sample i through the designs in `row`, the next one's made into `ahead`.
    auto group = [&](const GroupTaps& row, GroupTaps& ahead) __attribute__((always_inline))
    {
        // The next group's inputs are read before this group's outputs are written (in place, the
        // pass writes those of the group before).
        if (i + 8 < inRange)
            sineOf(i + 8);
        if (i + 4 < inRange)
            fill(i + 4, ahead);
        // Sample j of the four through design j: RunClampedSectionPairSets's steps.
        const __m128 y0 = PairStep<0, OuterTapsEqual(Type)>(row, lanes);
        const __m128 y1 = PairStep<1, OuterTapsEqual(Type)>(row, lanes);
        const __m128 y2 = PairStep<2, OuterTapsEqual(Type)>(row, lanes);
        const __m128 y3 = PairStep<3, OuterTapsEqual(Type)>(row, lanes);
        if constexpr (Following)
        {
            if (i > 0)
            {
                const __m128 o0 = FollowingRound<false>(*following, h, _mm_movelh_ps(y0, held0));
                const __m128 o1 = FollowingRound<false>(*following, h, _mm_movelh_ps(y1, held1));
                const __m128 o2 = FollowingRound<false>(*following, h, _mm_movelh_ps(y2, held2));
                const __m128 o3 = FollowingRound<false>(*following, h, _mm_movelh_ps(y3, held3));
                StoreFollowing(o0, o1, o2, o3, out0 + i - 4, out1 + i - 4);
                held0 = o0, held1 = o1, held2 = o2, held3 = o3;
            }
            else
            {
                const __m256d first = _mm256_castsi256_pd(_mm256_setr_epi64x(-1, -1, 0, 0));
                held0 = FollowingRound<true>(*following, h, y0, first);
                held1 = FollowingRound<true>(*following, h, y1, first);
                held2 = FollowingRound<true>(*following, h, y2, first);
                held3 = FollowingRound<true>(*following, h, y3, first);
            }
        }
        else
        {
            const __m128 first = _mm_unpacklo_ps(y0, y1);
            const __m128 second = _mm_unpacklo_ps(y2, y3);
            _mm_storeu_ps(out0 + i, _mm_movelh_ps(first, second));
            _mm_storeu_ps(out1 + i, _mm_movehl_ps(second, first));
        }
    };
    // Two groups a round, so that each finds its slots without a computation.
    for (; i + 8 <= inRange; i += 4)
    {
        group(taps[0], taps[1]);
        i += 4;
        group(taps[1], taps[0]);
    }
    if (i < inRange)
    {
        group(taps[0], taps[1]);
        i += 4;
    }
    if constexpr (Following)
    {
        // The last group's section 0 outputs through section 1 alone.
        const __m256d second = _mm256_castsi256_pd(_mm256_setr_epi64x(0, 0, -1, -1));
        const __m128 zero = _mm_setzero_ps();
        const __m128 o0 = FollowingRound<true>(*following, h, _mm_movelh_ps(zero, held0), second);
        const __m128 o1 = FollowingRound<true>(*following, h, _mm_movelh_ps(zero, held1), second);
        const __m128 o2 = FollowingRound<true>(*following, h, _mm_movelh_ps(zero, held2), second);
        const __m128 o3 = FollowingRound<true>(*following, h, _mm_movelh_ps(zero, held3), second);
        StoreFollowing(o0, o1, o2, o3, out0 + i - 4, out1 + i - 4);
        _mm256_store_pd(following->x1, h.x1);
        _mm256_store_pd(following->x2, h.x2);
        _mm256_store_pd(following->y1, h.y1);
        _mm256_store_pd(following->y2, h.y2);
    }
    // The last design made: lane 3 of the last group's, made once more.
    QuadCoefficients lastQuad;
    design(i - 4, lastQuad);
    last = {LastLane(lastQuad.b0), LastLane(lastQuad.b1), LastLane(lastQuad.b2), LastLane(lastQuad.negA1),
            LastLane(lastQuad.negA2)};
    sine = sines[i - 1];
    cosine = cosines[i - 1];
    frequency = LastLane(Held(curve + i - 4, limit));
    _mm_storeu_pd(z1, lanes.h1);
    _mm_storeu_pd(z2, lanes.h2);
    nanLanes |= lanes.nanLanes;
    return i;
}

// The type's run, with or without the following pass, stretch after stretch as long as each runs whole: a
// stretch's last group leaves the pass before the next one's first enters, the same bits as one run.
template <FilterType Type>
int32_t DesignAndRunPairOf(double A, double twoQ, double sampleRate, const float* curve, int32_t count,
                           double* z1, double* z2, const float* in0, const float* in1, float* out0,
                           float* out1, BiquadCoefficients& last, double& sine, double& cosine,
                           double& frequency, FourLaneSection* following, int& nanLanes)
{
    int32_t done = 0;
    while (done < count)
    {
        const auto run = following != nullptr ? &DesignInHalvesAndRunPair<Type, true>
                                              : &DesignInHalvesAndRunPair<Type, false>;
        const int32_t n = run(A, twoQ, sampleRate, curve + done, count - done, z1, z2, in0 + done, in1 + done,
                              out0 + done, out1 + done, last, sine, cosine, frequency, following, nanLanes);
        done += n;
        if (n < kAngleStretch)
            break;
    }
    return done;
}
} // namespace

int32_t DesignAndRunBiquadPairAVX2(FilterType type, double A, double twoQ, double sampleRate,
                                   const float* curve, int32_t count, double* z1, double* z2,
                                   const float* in0, const float* in1, float* out0, float* out1,
                                   BiquadCoefficients& last, double& sine, double& cosine, double& frequency,
                                   FourLaneSection* following, int* nanLanes)
{
    int nan = 0;
    auto run = [&]<FilterType Type>()
    {
        return DesignAndRunPairOf<Type>(A, twoQ, sampleRate, curve, count, z1, z2, in0, in1, out0, out1, last,
                                        sine, cosine, frequency, following, nan);
    };
    int32_t done = 0;
    switch (type)
    {
    case LowPass:
        done = run.operator()<LowPass>();
        break;
    case HighPass:
        done = run.operator()<HighPass>();
        break;
    case BandPass:
        done = run.operator()<BandPass>();
        break;
    case Notch:
        done = run.operator()<Notch>();
        break;
    case AllPass:
        done = run.operator()<AllPass>();
        break;
    case Peak:
        done = run.operator()<Peak>();
        break;
    case LowShelf:
        done = run.operator()<LowShelf>();
        break;
    case HighShelf:
        done = run.operator()<HighShelf>();
        break;
    default:
        break;
    }
    if (nanLanes != nullptr)
        *nanLanes = nan;
    return done;
}
} // namespace YAudioFilters::Detail

#endif
