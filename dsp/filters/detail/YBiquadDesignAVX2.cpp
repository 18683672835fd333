// Biquad designs of four frequencies at a time, the one source of them built for AVX2 (never FMA: the
// bits are pinned). It uses nothing inline that other files emit too: its number type and its sine are
// its own, and the design template is instantiated for that type only.
#include "dsp/filters/detail/YBiquadDesignAVX2.h"

#include "dsp/vector/YSineCosine.h"

#if defined(__x86_64__)

#include <immintrin.h>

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
    friend Quad operator-(Quad a, double b) { return a - Quad(b); }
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
} // namespace

int32_t DesignBiquadsAVX2(FilterType type, double A, double twoQ, double sampleRate, const double* hz,
                          int32_t count, BiquadCoefficients* out, double& sine, double& cosine)
{
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const Quad w = Quad(_mm256_loadu_pd(hz + i)) * 6.283185307179586 / sampleRate;
        Quad s, c;
        if (!SineCosine(w, s, c))
            break;
        QuadCoefficients quad;
        if (!DesignBiquadCoefficients(type, c, s / twoQ, A, quad))
            break;
        alignas(32) double lanes[7][4];
        _mm256_store_pd(lanes[0], quad.b0.v);
        _mm256_store_pd(lanes[1], quad.b1.v);
        _mm256_store_pd(lanes[2], quad.b2.v);
        _mm256_store_pd(lanes[3], quad.negA1.v);
        _mm256_store_pd(lanes[4], quad.negA2.v);
        _mm256_store_pd(lanes[5], s.v);
        _mm256_store_pd(lanes[6], c.v);
        for (int32_t k = 0; k < 4; ++k)
            out[i + k] = {lanes[0][k], lanes[1][k], lanes[2][k], lanes[3][k], lanes[4][k]};
        sine = lanes[5][3];
        cosine = lanes[6][3];
    }
    return i;
}
} // namespace YAudioFilters::Detail

#endif
