// YLanesAVX2: the AVX2 registers as lane types (four doubles, eight floats, 256 bits of integers), for the
// sources built for AVX2 only, which run where the processor has it (YProcessorFeatures::HasAVX2). Like
// the SSE2 lanes, every function is inline and does one instruction's work. Any thread; no state.
#pragma once

#if !defined(__AVX2__)
#error "YLanesAVX2.h is included only by the sources built for AVX2"
#endif

#include <immintrin.h>

#include <cstdint>

namespace YLanesAVX2
{
// Four doubles. Each lane does exactly what the same expression does on a double (no operation fuses);
// a double operand stands for the same value in every lane.
struct F64x4
{
    __m256d v;

    F64x4() = default;
    F64x4(__m256d x)
        : v(x)
    {
    }
    F64x4(double x)
        : v(_mm256_set1_pd(x))
    {
    }

    friend F64x4 operator+(F64x4 a, F64x4 b) { return _mm256_add_pd(a.v, b.v); }
    friend F64x4 operator-(F64x4 a, F64x4 b) { return _mm256_sub_pd(a.v, b.v); }
    friend F64x4 operator*(F64x4 a, F64x4 b) { return _mm256_mul_pd(a.v, b.v); }
    friend F64x4 operator/(F64x4 a, F64x4 b) { return _mm256_div_pd(a.v, b.v); }
    friend F64x4 operator+(double a, F64x4 b) { return F64x4(a) + b; }
    friend F64x4 operator+(F64x4 a, double b) { return a + F64x4(b); }
    friend F64x4 operator-(double a, F64x4 b) { return F64x4(a) - b; }
    friend F64x4 operator-(F64x4 a, double b) { return a - F64x4(b); }
    friend F64x4 operator*(double a, F64x4 b) { return F64x4(a) * b; }
    friend F64x4 operator*(F64x4 a, double b) { return a * F64x4(b); }
    friend F64x4 operator/(double a, F64x4 b) { return F64x4(a) / b; }
    friend F64x4 operator/(F64x4 a, double b) { return a / F64x4(b); }
    // The sign flipped, as unary minus flips a double's.
    friend F64x4 operator-(F64x4 a) { return _mm256_xor_pd(a.v, _mm256_set1_pd(-0.0)); }

    // All ones in the lanes where a > b (false where either is not a number), zeros elsewhere.
    friend F64x4 GreaterThan(F64x4 a, F64x4 b) { return _mm256_cmp_pd(a.v, b.v, _CMP_GT_OQ); }
    // yes where the mask's lane is all ones, no where it is zero.
    friend F64x4 Select(F64x4 mask, F64x4 yes, F64x4 no) { return _mm256_blendv_pd(no.v, yes.v, mask.v); }
    // |a| by clearing the sign bit; the magnitude of m with the sign of s.
    friend F64x4 Abs(F64x4 a) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), a.v); }
    friend F64x4 CopySign(F64x4 m, F64x4 s)
    {
        return _mm256_or_pd(m.v, _mm256_and_pd(_mm256_set1_pd(-0.0), s.v));
    }
};

// Eight floats, with the arithmetic operators of a float.
struct F32x8
{
    __m256 v;

    F32x8() = default;
    F32x8(__m256 x)
        : v(x)
    {
    }
    // Every lane x.
    explicit F32x8(float x)
        : v(_mm256_set1_ps(x))
    {
    }

    friend F32x8 operator+(F32x8 a, F32x8 b) { return _mm256_add_ps(a.v, b.v); }
    friend F32x8 operator-(F32x8 a, F32x8 b) { return _mm256_sub_ps(a.v, b.v); }
    friend F32x8 operator*(F32x8 a, F32x8 b) { return _mm256_mul_ps(a.v, b.v); }
    friend F32x8 operator/(F32x8 a, F32x8 b) { return _mm256_div_ps(a.v, b.v); }
};

// 256 bits of integers, read as 8 double words or 4 quad words as each function says.
struct I256
{
    __m256i v;

    I256() = default;
    I256(__m256i x)
        : v(x)
    {
    }
    static I256 Zero() { return _mm256_setzero_si256(); }
    static I256 Load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
    static I256 Int32s(int32_t x) { return _mm256_set1_epi32(x); }
    static I256 Int64s(int64_t x) { return _mm256_set1_epi64x(x); }
    // The four quad words at the addresses the lanes of `at` hold.
    static I256 GatherInt64s(I256 at)
    {
        return _mm256_i64gather_epi64(static_cast<const long long*>(nullptr), at.v, 1);
    }

    friend I256 operator|(I256 a, I256 b) { return _mm256_or_si256(a.v, b.v); }
    friend I256 operator^(I256 a, I256 b) { return _mm256_xor_si256(a.v, b.v); }
    // Whether any bit is set.
    bool Any() const { return _mm256_testz_si256(v, v) == 0; }

    // Double words: sums, differences; (members) shifts by N bits filling with zeros.
    friend I256 AddInt32s(I256 a, I256 b) { return _mm256_add_epi32(a.v, b.v); }
    friend I256 SubInt32s(I256 a, I256 b) { return _mm256_sub_epi32(a.v, b.v); }
    template <int N>
    I256 ShiftLeftInt32s() const
    {
        return _mm256_slli_epi32(v, N);
    }
    template <int N>
    I256 ShiftRightInt32s() const
    {
        return _mm256_srli_epi32(v, N);
    }
    // Quad words: sums, differences; (members) shifts by N bits filling with zeros.
    friend I256 AddInt64s(I256 a, I256 b) { return _mm256_add_epi64(a.v, b.v); }
    friend I256 SubInt64s(I256 a, I256 b) { return _mm256_sub_epi64(a.v, b.v); }
    template <int N>
    I256 ShiftLeftInt64s() const
    {
        return _mm256_slli_epi64(v, N);
    }
    template <int N>
    I256 ShiftRightInt64s() const
    {
        return _mm256_srli_epi64(v, N);
    }

    // The same bits as doubles or floats, and back.
    F64x4 AsDoubles() const { return _mm256_castsi256_pd(v); }
    F32x8 AsFloats() const { return _mm256_castsi256_ps(v); }
    static I256 BitsOf(F64x4 x) { return _mm256_castpd_si256(x.v); }
    static I256 BitsOf(F32x8 x) { return _mm256_castps_si256(x.v); }
};
} // namespace YLanesAVX2
