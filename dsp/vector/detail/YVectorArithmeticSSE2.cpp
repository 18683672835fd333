// SSE2 forms of the element-wise real and complex routines: four floats per operation, the rest by the
// plain loops.
#include "dsp/vector/YVectorRoutines.h"

#if Y_VECTOR_ROUTINES_X86

#include "dsp/vector/detail/YVectorRoutinesSSE2.h"

#include <emmintrin.h>

using Forms = YVectorArithmetic::SSE2;
using Portable = YVectorArithmetic::Portable;

// Works in place. The group step covers whole fours and i is where it stopped, so the plain loop
// takes over at buffer + i with count - i values: for a count of 10 the groups start at 0 and 4, i
// is 8 and two values are left. The other routines here split their work the same way.
void Forms::Add(float* buffer, uint32_t count, float value)
{
    const __m128 v = Splat(value);
    const uint32_t i =
        YVectorRoutines::Groups<4>(count, [=](uint32_t k) { St(buffer + k, _mm_add_ps(Ld(buffer + k), v)); });
    Portable::Add(buffer + i, count - i, value);
}

// Accumulates: d is read as well as written, so it must hold valid values on entry.
void Forms::AddDst(float* d, const float* s, uint32_t count)
{
    const uint32_t i =
        YVectorRoutines::Groups<4>(count, [=](uint32_t k) { St(d + k, _mm_add_ps(Ld(s + k), Ld(d + k))); });
    Portable::AddDst(d + i, s + i, count - i);
}

// The order of the operands matters: d becomes d - s, not s - d.
void Forms::Subtract(float* d, const float* s, uint32_t count)
{
    const uint32_t i =
        YVectorRoutines::Groups<4>(count, [=](uint32_t k) { St(d + k, _mm_sub_ps(Ld(d + k), Ld(s + k))); });
    Portable::Subtract(d + i, s + i, count - i);
}

void Forms::Limit(float* buffer, uint32_t count, float low, float high)
{
    const __m128 lo = Splat(low), hi = Splat(high);
    // The lower bound is applied first and the upper one last, so high wins if low exceeds it.
    // With bounds -1 and 1, a value of 1.5 passes the maximum unchanged and the minimum brings it
    // to 1. _mm_max_ps returns its second operand when either is a NaN, so a NaN sample takes the
    // lower bound in this step; swapping the operands would let it through.
    const uint32_t i = YVectorRoutines::Groups<4>(
        count, [=](uint32_t k) { St(buffer + k, _mm_min_ps(_mm_max_ps(Ld(buffer + k), lo), hi)); });
    Portable::Limit(buffer + i, count - i, low, high);
}

void Forms::MultiplySrc(float* buffer, uint32_t count, float factor)
{
    const __m128 f = Splat(factor);
    const uint32_t i =
        YVectorRoutines::Groups<4>(count, [=](uint32_t k) { St(buffer + k, _mm_mul_ps(Ld(buffer + k), f)); });
    Portable::MultiplySrc(buffer + i, count - i, factor);
}

// Overwrites d with the scaled source; the earlier contents of d play no part, unlike in
// MultiplyAddSrcDst.
void Forms::MultiplySrcDst(float* d, const float* s, uint32_t count, float factor)
{
    const __m128 f = Splat(factor);
    const uint32_t i =
        YVectorRoutines::Groups<4>(count, [=](uint32_t k) { St(d + k, _mm_mul_ps(Ld(s + k), f)); });
    Portable::MultiplySrcDst(d + i, s + i, count - i, factor);
}

void Forms::MultiplySrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor)
{
    const __m128 f = Splat(factor);
    const uint32_t i = YVectorRoutines::Groups<4>(count,
                                                  [=](uint32_t k)
                                                  {
                                                      // One product serves both outputs, and s is read
                                                      // before either store, so within a group an output
                                                      // that is the same array as s does not disturb the
                                                      // other one.
                                                      const __m128 t = _mm_mul_ps(Ld(s + k), f);
                                                      St(d2 + k, t);
                                                      St(d + k, t);
                                                  });
    Portable::MultiplySrcDst2(d + i, d2 + i, s + i, count - i, factor);
}

void Forms::MultiplyAddSrcDst(float* d, const float* s, uint32_t count, float factor)
{
    const __m128 f = Splat(factor);
    // The product and the sum are two separate operations, each with its own rounding. A fused
    // form would change the low bits of the result.
    const uint32_t i = YVectorRoutines::Groups<4>(
        count, [=](uint32_t k) { St(d + k, _mm_add_ps(_mm_mul_ps(Ld(s + k), f), Ld(d + k))); });
    Portable::MultiplyAddSrcDst(d + i, s + i, count - i, factor);
}

void Forms::MultiplyAddSrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor)
{
    const __m128 f = Splat(factor);
    const uint32_t i = YVectorRoutines::Groups<4>(count,
                                                  [=](uint32_t k)
                                                  {
                                                      const __m128 t = _mm_mul_ps(Ld(s + k), f);
                                                      // Both sums are formed before either store. If d and
                                                      // d2 were the same array, a group would therefore
                                                      // add the product once, not twice; storing d before
                                                      // loading d2 would change that.
                                                      const __m128 o = _mm_add_ps(t, Ld(d + k));
                                                      const __m128 o2 = _mm_add_ps(t, Ld(d2 + k));
                                                      St(d + k, o);
                                                      St(d2 + k, o2);
                                                  });
    Portable::MultiplyAddSrcDst2(d + i, d2 + i, s + i, count - i, factor);
}

void Forms::MultiplyArraysSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
{
    const uint32_t i =
        YVectorRoutines::Groups<4>(count, [=](uint32_t k) { St(d + k, _mm_mul_ps(Ld(a + k), Ld(b + k))); });
    Portable::MultiplyArraysSrc2Dst(d + i, a + i, b + i, count - i);
}

void Forms::MultiplyArraysSrc2DstValue(float* d, const float* a, const float* b, uint32_t count, float value)
{
    const __m128 v = Splat(value);
    // The two arrays are multiplied first and the scale comes last. The order shows in the
    // rounding and in the range: 1e20 times 1e20 is already infinite as a float, so a value of
    // 1e-10 does not bring it back.
    const uint32_t i = YVectorRoutines::Groups<4>(
        count, [=](uint32_t k) { St(d + k, _mm_mul_ps(_mm_mul_ps(Ld(a + k), Ld(b + k)), v)); });
    Portable::MultiplyArraysSrc2DstValue(d + i, a + i, b + i, count - i, value);
}

void Forms::MultiplyArraysSrc2Dst2Value(float* d, float* d2, const float* a, const float* b, uint32_t count,
                                        float value)
{
    const __m128 v = Splat(value);
    const uint32_t i = YVectorRoutines::Groups<4>(count,
                                                  [=](uint32_t k)
                                                  {
                                                      // The product keeps the order of the single-output
                                                      // form, (a b) value, and is computed once for both
                                                      // destinations.
                                                      const __m128 t =
                                                          _mm_mul_ps(_mm_mul_ps(Ld(a + k), Ld(b + k)), v);
                                                      St(d2 + k, t);
                                                      St(d + k, t);
                                                  });
    Portable::MultiplyArraysSrc2Dst2Value(d + i, d2 + i, a + i, b + i, count - i, value);
}

// A weighted mix of two sources that replaces d: with a = 2, fa = 0.5, b = 4 and fb = 0.25 the
// result is 1 + 1 = 2.
void Forms::MultiplyAndAddArrays(float* d, const float* a, float fa, const float* b, float fb, uint32_t count)
{
    const __m128 va = Splat(fa), vb = Splat(fb);
    const uint32_t i = YVectorRoutines::Groups<4>(
        count,
        [=](uint32_t k) { St(d + k, _mm_add_ps(_mm_mul_ps(Ld(a + k), va), _mm_mul_ps(Ld(b + k), vb))); });
    Portable::MultiplyAndAddArrays(d + i, a + i, fa, b + i, fb, count - i);
}

void Forms::MultiplyArraysAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
{
    // Here the factor is a second array instead of a constant, and the product is added to what d
    // already holds.
    const uint32_t i = YVectorRoutines::Groups<4>(
        count, [=](uint32_t k) { St(d + k, _mm_add_ps(_mm_mul_ps(Ld(a + k), Ld(b + k)), Ld(d + k))); });
    Portable::MultiplyArraysAddSrc2Dst(d + i, a + i, b + i, count - i);
}

void Forms::MultiplyArraysAddSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,
                                          float value)
{
    const __m128 v = Splat(value);
    // Only the product a b is scaled by value; the old contents of d are added afterwards at full
    // weight.
    const uint32_t i = YVectorRoutines::Groups<4>(
        count, [=](uint32_t k)
        { St(d + k, _mm_add_ps(_mm_mul_ps(_mm_mul_ps(Ld(a + k), Ld(b + k)), v), Ld(d + k))); });
    Portable::MultiplyArraysAddSrc2DstValue(d + i, a + i, b + i, count - i, value);
}

void Forms::MultiplyArraysAddSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,
                                           uint32_t count, float value)
{
    const __m128 v = Splat(value);
    const uint32_t i = YVectorRoutines::Groups<4>(count,
                                                  [=](uint32_t k)
                                                  {
                                                      const __m128 t =
                                                          _mm_mul_ps(_mm_mul_ps(Ld(a + k), Ld(b + k)), v);
                                                      // As in MultiplyAddSrcDst2, each destination keeps
                                                      // its own running sum, and both are loaded before
                                                      // either is written.
                                                      const __m128 o = _mm_add_ps(t, Ld(d + k));
                                                      const __m128 o2 = _mm_add_ps(t, Ld(d2 + k));
                                                      St(d + k, o);
                                                      St(d2 + k, o2);
                                                  });
    Portable::MultiplyArraysAddSrc2Dst2Value(d + i, d2 + i, a + i, b + i, count - i, value);
}

// Each d becomes the larger of d multiplier + addend and s. With d = 0.8, multiplier 0.5 and
// addend 0.1 the scaled value is 0.5, which stays against s = 0.3 but gives way to s = 0.7.
void Forms::MultiplyAndMaximize(float* d, const float* s, uint32_t count, float multiplier, float addend)
{
    const __m128 m = Splat(multiplier), add = Splat(addend);
    // s is the second operand of _mm_max_ps, which is the one returned when either is a NaN: a NaN
    // held in d is replaced by s instead of being carried on from call to call, while a NaN in s
    // is stored.
    const uint32_t i = YVectorRoutines::Groups<4>(
        count,
        [=](uint32_t k) { St(d + k, _mm_max_ps(_mm_add_ps(_mm_mul_ps(Ld(d + k), m), add), Ld(s + k))); });
    Portable::MultiplyAndMaximize(d + i, s + i, count - i, multiplier, addend);
}

namespace
{
// Four complex values from two vectors: real parts and imaginary parts gathered.
void Deinterleave(const float* z, __m128& re, __m128& im)
{
    // Memory holds r0 i0 r1 i1 in the first vector and r2 i2 r3 i3 in the second. Lanes 0 and 2 of
    // each give r0 r1 r2 r3, lanes 1 and 3 give i0 i1 i2 i3.
    const __m128 lo = Ld(z), hi = Ld(z + 4);
    re = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0));
    im = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1));
}

// The products a[k]·b[k] of four complex values, interleaved again: lo holds values 0 and 1, hi 2 and 3.
void ComplexProducts(const float* a, const float* b, __m128& lo, __m128& hi)
{
    __m128 ar, ai, br, bi;
    Deinterleave(a, ar, ai);
    Deinterleave(b, br, bi);
    // (ar + i ai)(br + i bi) has the real part ar br - ai bi and the imaginary part ai br + ar bi:
    // for (1 + 2i)(3 + 4i) that is 3 - 8 = -5 and 6 + 4 = 10.
    const __m128 re = _mm_sub_ps(_mm_mul_ps(ar, br), _mm_mul_ps(ai, bi));
    const __m128 im = _mm_add_ps(_mm_mul_ps(ai, br), _mm_mul_ps(ar, bi));
    // Unpacking pairs each real part with its imaginary part again: re0 im0 re1 im1 here, re2 im2
    // re3 im3 in hi.
    lo = _mm_unpacklo_ps(re, im);
    hi = _mm_unpackhi_ps(re, im);
}
} // namespace

// count is in complex values, so each array holds 2 count floats and a group of four spans eight
// of them.
void Forms::MultiplyArraysComplexSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
{
    const uint32_t k = YVectorRoutines::Groups<4>(count,
                                                  [=](uint32_t j)
                                                  {
                                                      __m128 lo, hi;
                                                      // Both inputs are fully loaded before the first
                                                      // store, so within a group d may be the same array
                                                      // as a or b.
                                                      ComplexProducts(a + 2 * j, b + 2 * j, lo, hi);
                                                      St(d + 2 * j, lo);
                                                      St(d + 2 * j + 4, hi);
                                                  });
    // Float offsets are doubled but the remaining count is not: for 6 values k is 4, and the plain
    // loop starts at float 8 with 2 values to do.
    Portable::MultiplyArraysComplexSrc2Dst(d + 2 * k, a + 2 * k, b + 2 * k, count - k);
}

void Forms::MultiplyArraysComplexAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
{
    const uint32_t k = YVectorRoutines::Groups<4>(count,
                                                  [=](uint32_t j)
                                                  {
                                                      __m128 lo, hi;
                                                      ComplexProducts(a + 2 * j, b + 2 * j, lo, hi);
                                                      // The products are already interleaved like d, so
                                                      // they add lane by lane without taking d apart.
                                                      St(d + 2 * j, _mm_add_ps(lo, Ld(d + 2 * j)));
                                                      St(d + 2 * j + 4, _mm_add_ps(hi, Ld(d + 2 * j + 4)));
                                                  });
    Portable::MultiplyArraysComplexAddSrc2Dst(d + 2 * k, a + 2 * k, b + 2 * k, count - k);
}

// Reads 2 count floats and writes count. Output j lies at or before input 2j and a group loads
// before it stores, so the groups do not overwrite input still to be read when d equals s.
void Forms::ComputeMagnitudes(float* d, const float* s, uint32_t count)
{
    const uint32_t k =
        YVectorRoutines::Groups<4>(count,
                                   [=](uint32_t j)
                                   {
                                       const __m128 lo = Ld(s + 2 * j), hi = Ld(s + 2 * j + 4);
                                       // Squaring before the shuffle takes one multiplication per
                                       // vector. The squares are not rescaled: 3 + 4i gives 5, but
                                       // a part of 1e20 squares to infinity and one of 1e-23 to
                                       // zero.
                                       const __m128 lo2 = _mm_mul_ps(lo, lo), hi2 = _mm_mul_ps(hi, hi);
                                       const __m128 re2 = _mm_shuffle_ps(lo2, hi2, _MM_SHUFFLE(2, 0, 2, 0));
                                       const __m128 im2 = _mm_shuffle_ps(lo2, hi2, _MM_SHUFFLE(3, 1, 3, 1));
                                       St(d + j, _mm_sqrt_ps(_mm_add_ps(re2, im2)));
                                   });
    // The output advances by one float per value and the input by two, hence k against 2 k.
    Portable::ComputeMagnitudes(d + k, s + 2 * k, count - k);
}

#endif
