// Biquad designs of four frequencies at a time, the one source of them built for AVX2 (never FMA: the
// bits are pinned). It uses nothing inline that other files emit too: its number type and its sine are
// its own, and the design template is instantiated for that type only.
#include "dsp/filters/detail/YBiquadDesignAVX2.h"

#include "dsp/vector/YSineCosine.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstddef>

namespace YAudioFilters::Detail
{
namespace
{
// Four lanes that each do exactly what the same expression does on a double; a double operand stands for
// the same value in every lane.
struct Quad
{
    __m256d v;

    Quad() = default;
    Quad(__m256d x)
        : v(x)
    {
    }
    Quad(double x)
        : v(_mm256_set1_pd(x))
    {
    }

    friend Quad operator+(Quad a, Quad b) { return _mm256_add_pd(a.v, b.v); }
    friend Quad operator-(Quad a, Quad b) { return _mm256_sub_pd(a.v, b.v); }
    friend Quad operator*(Quad a, Quad b) { return _mm256_mul_pd(a.v, b.v); }
    friend Quad operator/(Quad a, Quad b) { return _mm256_div_pd(a.v, b.v); }
    friend Quad operator+(double a, Quad b) { return Quad(a) + b; }
    friend Quad operator+(Quad a, double b) { return a + Quad(b); }
    friend Quad operator-(double a, Quad b) { return Quad(a) - b; }
    friend Quad operator*(double a, Quad b) { return Quad(a) * b; }
    friend Quad operator*(Quad a, double b) { return a * Quad(b); }
    friend Quad operator/(double a, Quad b) { return Quad(a) / b; }
    friend Quad operator/(Quad a, double b) { return a / Quad(b); }
    friend Quad operator-(Quad a) { return _mm256_xor_pd(a.v, _mm256_set1_pd(-0.0)); }
};

struct QuadCoefficients
{
    Quad b0, b1, b2, negA1, negA2;
};

// YSineCosine::OfHalfTurnPair for four angles: false, with s and c untouched, when one lies outside
// 0 ... 3.2 (or is NaN).
bool SineCosine(Quad w, Quad& s, Quad& c)
{
    const __m256d inside = _mm256_and_pd(_mm256_cmp_pd(w.v, _mm256_setzero_pd(), _CMP_GE_OQ),
                                         _mm256_cmp_pd(w.v, _mm256_set1_pd(3.2), _CMP_LE_OQ));
    if (_mm256_movemask_pd(inside) != 0xF)
        return false;
    // Positive, so truncation rounds as int() does.
    const Quad kd = _mm256_cvtepi32_pd(_mm256_cvttpd_epi32((w * 0.6366197723675814 + 0.5).v));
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
} // namespace

int32_t DesignBiquadsAVX2(FilterType type, double A, double twoQ, double sampleRate, const double* hz,
                          int32_t count, BiquadCoefficients* out, double& sine, double& cosine)
{
    int32_t i = 0;
    Quad lastSine = 0.0;
    Quad lastCosine = 1.0;
    for (; i + 4 <= count; i += 4)
    {
        const Quad w = Quad(_mm256_loadu_pd(hz + i)) * 6.283185307179586 / sampleRate;
        Quad s, c;
        if (!SineCosine(w, s, c))
            break;
        QuadCoefficients quad;
        if (!DesignBiquadCoefficients(type, c, s / twoQ, A, quad))
            break;
        // Four records of (b0, b1, b2, negA1) from the four pairs of lanes, then negA2 lane by lane.
        const __m256d low01 = _mm256_unpacklo_pd(quad.b0.v, quad.b1.v);  // b0 b1 of designs 0, 2
        const __m256d high01 = _mm256_unpackhi_pd(quad.b0.v, quad.b1.v); // b0 b1 of designs 1, 3
        const __m256d low23 = _mm256_unpacklo_pd(quad.b2.v, quad.negA1.v);
        const __m256d high23 = _mm256_unpackhi_pd(quad.b2.v, quad.negA1.v);
        _mm256_storeu_pd(&out[i].b0, _mm256_permute2f128_pd(low01, low23, 0x20));
        _mm256_storeu_pd(&out[i + 1].b0, _mm256_permute2f128_pd(high01, high23, 0x20));
        _mm256_storeu_pd(&out[i + 2].b0, _mm256_permute2f128_pd(low01, low23, 0x31));
        _mm256_storeu_pd(&out[i + 3].b0, _mm256_permute2f128_pd(high01, high23, 0x31));
        const __m128d negA2Low = _mm256_castpd256_pd128(quad.negA2.v);
        const __m128d negA2High = _mm256_extractf128_pd(quad.negA2.v, 1);
        _mm_storel_pd(&out[i].negA2, negA2Low);
        _mm_storeh_pd(&out[i + 1].negA2, negA2Low);
        _mm_storel_pd(&out[i + 2].negA2, negA2High);
        _mm_storeh_pd(&out[i + 3].negA2, negA2High);
        lastSine = s;
        lastCosine = c;
    }
    if (i > 0)
    {
        sine = LastLane(lastSine);
        cosine = LastLane(lastCosine);
    }
    return i;
}
} // namespace YAudioFilters::Detail

#endif
