// YVector's AVX2 forms: 32-byte lanes (this source alone is built for AVX2).
#include "dsp/vector/detail/YVectorAVX2.h"

#include <immintrin.h>

namespace
{
// A value is not finite when its magnitude bits, read as an integer, exceed those of the largest float:
// the lanes keep the largest magnitude bits met, and one comparison at the end reads them.
constexpr int kLargestFinite = 0x7f7fffff;

[[gnu::always_inline]] inline __m256i Magnitudes(const float* p)
{
    return _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)),
                            _mm256_set1_epi32(0x7fffffff));
}

// The lanes of the last n values (0 < n < 8) of an array, the lanes after them zero (a finite value); the
// masked lanes are not read.
[[gnu::always_inline]] inline __m256i TailMagnitudes(const float* p, int n)
{
    const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    return _mm256_and_si256(_mm256_castps_si256(_mm256_maskload_ps(p, lanes)), _mm256_set1_epi32(0x7fffffff));
}

[[gnu::always_inline]] inline bool NoneAboveLargest(__m256i most)
{
    const __m256i above = _mm256_cmpgt_epi32(most, _mm256_set1_epi32(kLargestFinite));
    return _mm256_testz_si256(above, above) != 0;
}

// The largest magnitude bits of the K arrays' first n values, four lanes of each a turn, then two, then
// one, then the masked rest, with one index for every array: a block of 16 is two straight passes over
// each array.
template <int K>
[[gnu::always_inline]] inline bool AllFiniteOf(const float* const (&arrays)[K], int n)
{
    __m256i most = _mm256_setzero_si256();
    int i = 0;
    for (const int whole = n & ~31; i != whole; i += 32)
        for (int c = 0; c < K; ++c)
        {
            const float* p = arrays[c] + i;
            most = _mm256_max_epi32(
                most, _mm256_max_epi32(_mm256_max_epi32(Magnitudes(p), Magnitudes(p + 8)),
                                       _mm256_max_epi32(Magnitudes(p + 16), Magnitudes(p + 24))));
        }
    if ((n & 16) != 0)
    {
        for (int c = 0; c < K; ++c)
            most = _mm256_max_epi32(
                most, _mm256_max_epi32(Magnitudes(arrays[c] + i), Magnitudes(arrays[c] + i + 8)));
        i += 16;
    }
    if ((n & 8) != 0)
    {
        for (int c = 0; c < K; ++c)
            most = _mm256_max_epi32(most, Magnitudes(arrays[c] + i));
        i += 8;
    }
    if ((n & 7) != 0)
        for (int c = 0; c < K; ++c)
            most = _mm256_max_epi32(most, TailMagnitudes(arrays[c] + i, n & 7));
    return NoneAboveLargest(most);
}
} // namespace

bool YVectorAVX2::AllFinite(const float* src, int n)
{
    const float* const arrays[1] = {src};
    return AllFiniteOf<1>(arrays, n);
}

bool YVectorAVX2::AllFinite(const float* a, const float* b, int n)
{
    const float* const arrays[2] = {a, b};
    return AllFiniteOf<2>(arrays, n);
}

void YVectorAVX2::Add(const float* __restrict src, float value, float* __restrict dst, int n)
{
    // Four lanes a turn, then two, then one, then the rest one by one (the same additions, so the same
    // bits). One index for both arrays: a long block's turn costs three steps besides its lanes.
    const __m256 v = _mm256_set1_ps(value);
    const auto lane = [&](int i) { _mm256_storeu_ps(dst + i, _mm256_add_ps(_mm256_loadu_ps(src + i), v)); };
    int i = 0;
    for (const int whole = n & ~31; i != whole; i += 32)
    {
        lane(i);
        lane(i + 8);
        lane(i + 16);
        lane(i + 24);
    }
    if ((n & 16) != 0)
    {
        lane(i);
        lane(i + 8);
        i += 16;
    }
    if ((n & 8) != 0)
    {
        lane(i);
        i += 8;
    }
    for (; i < n; ++i)
        dst[i] = src[i] + value;
}

void YVectorAVX2::Add(const float* __restrict a, const float* __restrict b, float value,
                      float* __restrict aDst, float* __restrict bDst, int n)
{
    // Two lanes of each a turn, then one, then the rest one by one: the additions of the single form.
    const __m256 v = _mm256_set1_ps(value);
    const auto lane = [&](const float* src, float* dst, int i)
    { _mm256_storeu_ps(dst + i, _mm256_add_ps(_mm256_loadu_ps(src + i), v)); };
    int i = 0;
    for (const int whole = n & ~15; i != whole; i += 16)
    {
        lane(a, aDst, i);
        lane(a, aDst, i + 8);
        lane(b, bDst, i);
        lane(b, bDst, i + 8);
    }
    if ((n & 8) != 0)
    {
        lane(a, aDst, i);
        lane(b, bDst, i);
        i += 8;
    }
    for (; i < n; ++i)
    {
        aDst[i] = a[i] + value;
        bDst[i] = b[i] + value;
    }
}

void YVectorAVX2::SubToDoubleFours(const float* a, const float* b, double* dst, int n)
{
    for (int i = 0; i < n; i += 4)
        _mm256_storeu_pd(dst + i, _mm256_sub_pd(_mm256_cvtps_pd(_mm_loadu_ps(a + i)),
                                                _mm256_cvtps_pd(_mm_loadu_ps(b + i))));
}
