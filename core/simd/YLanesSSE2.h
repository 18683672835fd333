// YLanesSSE2: the SSE2 registers as lane types (two doubles, four floats, 128 bits of integers), the one
// place outside the DSP kernels where x86 intrinsics are written. Every function is inline and does one
// instruction's work (or the fixed few it names), so code written over the lanes compiles as if written
// in intrinsics. Any thread; no state.
#pragma once

#include <emmintrin.h>
#include <pmmintrin.h>

#include <cstdint>

namespace YLanesSSE2
{
// Two doubles. Each lane does exactly what the same expression does on a double (SSE2 rounds every lane
// as the scalar unit does, and no operation here fuses), so that a formula written once for a number type
// runs on a pair of values with each lane's bits those of the scalar form. A double operand stands for the
// same value in both lanes.
struct F64x2
{
    __m128d v;

    F64x2() = default;
    F64x2(__m128d x)
        : v(x)
    {
    }
    // Both lanes x.
    F64x2(double x)
        : v(_mm_set1_pd(x))
    {
    }
    // Lane 0 from p[0], lane 1 from p[1].
    static F64x2 Load(const double* p) { return _mm_loadu_pd(p); }
    // Lane 0 from p[0], lane 1 from p[1], two floats widened.
    static F64x2 Load(const float* p)
    {
        return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
    }
    void Store(double* p) const { _mm_storeu_pd(p, v); }
    // Both lanes narrowed to floats, to p[0] and p[1].
    void StoreAsFloats(float* p) const { _mm_storel_pi(reinterpret_cast<__m64*>(p), _mm_cvtpd_ps(v)); }
    double Low() const { return _mm_cvtsd_f64(v); }
    double High() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }

    friend F64x2 operator+(F64x2 a, F64x2 b) { return _mm_add_pd(a.v, b.v); }
    friend F64x2 operator-(F64x2 a, F64x2 b) { return _mm_sub_pd(a.v, b.v); }
    friend F64x2 operator*(F64x2 a, F64x2 b) { return _mm_mul_pd(a.v, b.v); }
    friend F64x2 operator/(F64x2 a, F64x2 b) { return _mm_div_pd(a.v, b.v); }
    friend F64x2 operator+(double a, F64x2 b) { return F64x2(a) + b; }
    friend F64x2 operator+(F64x2 a, double b) { return a + F64x2(b); }
    friend F64x2 operator-(double a, F64x2 b) { return F64x2(a) - b; }
    friend F64x2 operator-(F64x2 a, double b) { return a - F64x2(b); }
    friend F64x2 operator*(double a, F64x2 b) { return F64x2(a) * b; }
    friend F64x2 operator*(F64x2 a, double b) { return a * F64x2(b); }
    friend F64x2 operator/(double a, F64x2 b) { return F64x2(a) / b; }
    friend F64x2 operator/(F64x2 a, double b) { return a / F64x2(b); }
    // The sign flipped, as unary minus flips a double's.
    friend F64x2 operator-(F64x2 a) { return _mm_xor_pd(a.v, _mm_set1_pd(-0.0)); }

    // All ones in the lanes where a > b (false where either is not a number), zeros elsewhere.
    friend F64x2 GreaterThan(F64x2 a, F64x2 b) { return _mm_cmpgt_pd(a.v, b.v); }
    // yes where the mask's lane is all ones, no where it is zero.
    friend F64x2 Select(F64x2 mask, F64x2 yes, F64x2 no)
    {
        return _mm_or_pd(_mm_and_pd(mask.v, yes.v), _mm_andnot_pd(mask.v, no.v));
    }
    // |a| by clearing the sign bit; the magnitude of m with the sign of s.
    friend F64x2 Abs(F64x2 a) { return _mm_andnot_pd(_mm_set1_pd(-0.0), a.v); }
    friend F64x2 CopySign(F64x2 m, F64x2 s) { return _mm_or_pd(m.v, _mm_and_pd(_mm_set1_pd(-0.0), s.v)); }
};

// Four floats, with the arithmetic operators of a float (each lane rounds as the scalar unit does).
struct F32x4
{
    __m128 v;

    F32x4() = default;
    F32x4(__m128 x)
        : v(x)
    {
    }
    // Every lane x.
    explicit F32x4(float x)
        : v(_mm_set1_ps(x))
    {
    }
    static F32x4 Zero() { return _mm_setzero_ps(); }
    // Lanes 0 and 1 from low's, 2 and 3 from high's doubles, each narrowed to a float.
    static F32x4 Narrowed(F64x2 low, F64x2 high)
    {
        return _mm_movelh_ps(_mm_cvtpd_ps(low.v), _mm_cvtpd_ps(high.v));
    }
    static F32x4 Load(const float* p) { return _mm_loadu_ps(p); }
    void Store(float* p) const { _mm_storeu_ps(p, v); }

    friend F32x4 operator+(F32x4 a, F32x4 b) { return _mm_add_ps(a.v, b.v); }
    friend F32x4 operator-(F32x4 a, F32x4 b) { return _mm_sub_ps(a.v, b.v); }
    friend F32x4 operator*(F32x4 a, F32x4 b) { return _mm_mul_ps(a.v, b.v); }
    friend F32x4 operator/(F32x4 a, F32x4 b) { return _mm_div_ps(a.v, b.v); }
    // The bits of both.
    friend F32x4 operator&(F32x4 a, F32x4 b) { return _mm_and_ps(a.v, b.v); }

    // The processor's maximum and minimum: b where the two are equal or either is not a number.
    friend F32x4 Max(F32x4 a, F32x4 b) { return _mm_max_ps(a.v, b.v); }
    friend F32x4 Min(F32x4 a, F32x4 b) { return _mm_min_ps(a.v, b.v); }
    // |a| by clearing the sign bit.
    friend F32x4 Abs(F32x4 a) { return _mm_and_ps(a.v, _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff))); }
    // All ones in the lanes where a is a number, zeros where it is not.
    friend F32x4 NumberMask(F32x4 a) { return _mm_cmpord_ps(a.v, a.v); }
};

// 128 bits of integers, read as 16 bytes, 8 words, 4 double words or 2 quad words as each function says.
struct I128
{
    __m128i v;

    I128() = default;
    I128(__m128i x)
        : v(x)
    {
    }
    static I128 Zero() { return _mm_setzero_si128(); }
    static I128 Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
    // From 16 bytes aligned to 16.
    static I128 LoadAligned(const void* p) { return _mm_load_si128(static_cast<const __m128i*>(p)); }
    // The low 8 bytes from p, the high 8 zero.
    static I128 LoadLow(const void* p) { return _mm_loadl_epi64(static_cast<const __m128i*>(p)); }
    // The low 4 bytes from x, the rest zero.
    static I128 FromInt32(int32_t x) { return _mm_cvtsi32_si128(x); }
    void Store(void* p) const { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
    // The low 8 bytes to p.
    void StoreLow(void* p) const { _mm_storel_epi64(static_cast<__m128i*>(p), v); }
    int32_t LowInt32() const { return _mm_cvtsi128_si32(v); }
    int64_t LowInt64() const { return _mm_cvtsi128_si64(v); }

    static I128 Bytes(int8_t x) { return _mm_set1_epi8(char(x)); }
    static I128 Words(int16_t x) { return _mm_set1_epi16(x); }
    static I128 Int32s(int32_t x) { return _mm_set1_epi32(x); }
    static I128 Int64s(int64_t x) { return _mm_set1_epi64x(x); }
    // Quad word 0 low, quad word 1 high.
    static I128 Int64s(int64_t low, int64_t high) { return _mm_set_epi64x(high, low); }

    friend I128 operator|(I128 a, I128 b) { return _mm_or_si128(a.v, b.v); }
    friend I128 operator&(I128 a, I128 b) { return _mm_and_si128(a.v, b.v); }
    friend I128 operator^(I128 a, I128 b) { return _mm_xor_si128(a.v, b.v); }
    // ~a & b.
    friend I128 AndNot(I128 a, I128 b) { return _mm_andnot_si128(a.v, b.v); }

    // Bytes: all ones where the lanes are equal, where a < b as signed bytes; the sum wrapping.
    friend I128 EqualBytes(I128 a, I128 b) { return _mm_cmpeq_epi8(a.v, b.v); }
    friend I128 LessBytes(I128 a, I128 b) { return _mm_cmplt_epi8(a.v, b.v); }
    friend I128 AddBytes(I128 a, I128 b) { return _mm_add_epi8(a.v, b.v); }
    // The top bit of each byte, byte 0 in bit 0.
    friend uint32_t ByteMask(I128 a) { return uint32_t(_mm_movemask_epi8(a.v)); }
    // Words: equal lanes; the words of a then b narrowed to bytes, saturating unsigned.
    friend I128 EqualWords(I128 a, I128 b) { return _mm_cmpeq_epi16(a.v, b.v); }
    friend I128 PackWordsToBytes(I128 a, I128 b) { return _mm_packus_epi16(a.v, b.v); }
    // Double words: equal lanes, sums, differences; (members) shifts by N bits filling with zeros.
    friend I128 EqualInt32s(I128 a, I128 b) { return _mm_cmpeq_epi32(a.v, b.v); }
    friend I128 AddInt32s(I128 a, I128 b) { return _mm_add_epi32(a.v, b.v); }
    friend I128 SubInt32s(I128 a, I128 b) { return _mm_sub_epi32(a.v, b.v); }
    template <int N>
    I128 ShiftLeftInt32s() const
    {
        return _mm_slli_epi32(v, N);
    }
    template <int N>
    I128 ShiftRightInt32s() const
    {
        return _mm_srli_epi32(v, N);
    }
    // The two quad words swapped; the double words of each quad word swapped.
    I128 SwapInt64s() const { return _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)); }
    I128 SwapInt32Pairs() const { return _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)); }
    // Quad words: sums, differences, shifts; the high quad word of a and of b.
    friend I128 AddInt64s(I128 a, I128 b) { return _mm_add_epi64(a.v, b.v); }
    friend I128 SubInt64s(I128 a, I128 b) { return _mm_sub_epi64(a.v, b.v); }
    template <int N>
    I128 ShiftLeftInt64s() const
    {
        return _mm_slli_epi64(v, N);
    }
    template <int N>
    I128 ShiftRightInt64s() const
    {
        return _mm_srli_epi64(v, N);
    }
    friend I128 HighInt64s(I128 a, I128 b) { return _mm_unpackhi_epi64(a.v, b.v); }
    // The top bit of each quad word, quad word 0 in bit 0.
    friend uint32_t Int64Mask(I128 a) { return uint32_t(_mm_movemask_pd(_mm_castsi128_pd(a.v))); }
    // The whole register shifted down by N bytes, zeros coming in.
    template <int N>
    I128 ShiftRightBytes() const
    {
        return _mm_srli_si128(v, N);
    }

    // The same bits as doubles or floats, and back.
    F64x2 AsDoubles() const { return _mm_castsi128_pd(v); }
    F32x4 AsFloats() const { return _mm_castsi128_ps(v); }
    static I128 BitsOf(F64x2 x) { return _mm_castpd_si128(x.v); }
    static I128 BitsOf(F32x4 x) { return _mm_castps_si128(x.v); }
};

// Whether both of flush-to-zero and denormals-are-zero are on for this thread, and switching them on.
// Reading the control register is cheap; writing it stalls the pipeline.
inline bool FlushesToZero()
{
    constexpr unsigned kBoth = _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON;
    return (_mm_getcsr() & kBoth) == kBoth;
}
inline void EnableFlushToZero()
{
    _mm_setcsr(_mm_getcsr() | _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON);
}
} // namespace YLanesSSE2
