// SSE2 forms of the filter sample loops: the feed-forward terms for a block at once, the feedback sample
// by sample.
#include "dsp/vector/YVectorRoutines.h"

#if Y_VECTOR_ROUTINES_X86

#include "core/simd/YLanesSSE2.h"
#include "dsp/vector/detail/YVectorRoutinesSSE2.h"

#include <emmintrin.h>

using Forms = YVectorFilterLoops::SSE2;
using Portable = YVectorFilterLoops::Portable;

namespace
{
// A second-order section whose feed-forward terms, c1·x(n-2) + c3·x(n-1) and c0·x(n), are formed for a
// block of Lanes samples at once by feed(source, x(n-2), x(n-1), x, forward, direct); sample by sample
// then runs only the feedback, as short a chain as in the plain loop. feed reads the whole block before
// any of it is written, so the source may be the destination. The count is 1 or more.
template <int Lanes, class T, class In, class Out, class Feed>
void Section(const T* c, T* state, const In* source, Out* destination, int32_t count, Feed feed)
{
    const T c2 = c[2], c4 = c[4], tiny = T(1e-15);
    T xm2 = state[0], ym2 = state[1], xm1 = state[2], ym1 = state[3];
    int32_t n = 0;
    for (; count - n >= Lanes; n += Lanes)
    {
        alignas(16) T x[Lanes], forward[Lanes], direct[Lanes];
        feed(source + n, xm2, xm1, x, forward, direct);
        for (int j = 0; j < Lanes; ++j)
        {
            const T y = ((forward[j] + (c2 * ym2 + c4 * ym1)) + direct[j]) + tiny;
            destination[n + j] = Out(y);
            ym2 = ym1;
            ym1 = y;
        }
        xm2 = x[Lanes - 2];
        xm1 = x[Lanes - 1];
    }
    state[0] = xm2;
    state[1] = ym2;
    state[2] = xm1;
    state[3] = ym1;
    Portable::FilterSamples(c, state, source + n, destination + n, count - n);
}

__m128d LoadPair(const float* s)
{
    return YLanesSSE2::F64x2::Load(s).v;
}
__m128d LoadPair(const double* s)
{
    return _mm_loadu_pd(s);
}

// The double-precision section, two samples per feed-forward step.
template <class In, class Out>
void SectionDouble(const double* c, double* state, const In* source, Out* destination, int32_t count)
{
    if (count <= 0)
    {
        return;
    }
    const __m128d c0 = _mm_set1_pd(c[0]), c1 = _mm_set1_pd(c[1]), c3 = _mm_set1_pd(c[3]);
    Section<2>(c, state, source, destination, count,
               [=](const In* s, double xm2, double xm1, double* x, double* forward, double* direct)
               {
                   const __m128d v = LoadPair(s);
                   const __m128d back2 = _mm_setr_pd(xm2, xm1);
                   const __m128d back1 = _mm_shuffle_pd(back2, v, 1);
                   _mm_store_pd(x, v);
                   _mm_store_pd(forward, _mm_add_pd(_mm_mul_pd(c1, back2), _mm_mul_pd(c3, back1)));
                   _mm_store_pd(direct, _mm_mul_pd(c0, v));
               });
}
} // namespace

void Forms::AudioFilterProcessSamples(const float* c, float* state, const float* source, float* destination,
                                      int32_t count)
{
    if (count <= 0)
    {
        return;
    }
    const __m128 c0 = Splat(c[0]), c1 = Splat(c[1]), c3 = Splat(c[3]);
    Section<4>(c, state, source, destination, count,
               [=](const float* s, float xm2, float xm1, float* x, float* forward, float* direct)
               {
                   const __m128 v = Ld(s);
                   const __m128 back2 = _mm_movelh_ps(_mm_setr_ps(xm2, xm1, 0.0f, 0.0f), v);
                   const __m128 back1 = _mm_shuffle_ps(back2, v, _MM_SHUFFLE(2, 1, 2, 1));
                   _mm_store_ps(x, v);
                   _mm_store_ps(forward, _mm_add_ps(_mm_mul_ps(c1, back2), _mm_mul_ps(c3, back1)));
                   _mm_store_ps(direct, _mm_mul_ps(c0, v));
               });
}

void Forms::AudioFilterProcessSamplesDouble(const double* c, double* state, const float* source,
                                            float* destination, int32_t count)
{
    SectionDouble(c, state, source, destination, count);
}

void Forms::AudioFilterProcessSamplesDoubleDoubleData(const double* c, double* state, const double* source,
                                                      double* destination, int32_t count)
{
    SectionDouble(c, state, source, destination, count);
}

#endif
