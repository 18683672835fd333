// SSE2 forms of the vector routines: four floats or two doubles per operation, the rest by the plain loops.
#include "dsp/vector/YVectorRoutines.h"

#if Y_VECTOR_ROUTINES_X86

#include "dsp/vector/YDoublePair.h"

#include <emmintrin.h>

using Forms = YVectorRoutines::SSE2;
using Portable = YVectorRoutines::Portable;

namespace
{
// The loads and stores here are the unaligned forms, so buffers may start at any float; swapping
// in the aligned forms would fault on addresses that are not multiples of 16.
__m128 Ld(const float* p)
{
    return _mm_loadu_ps(p);
}
void St(float* p, __m128 v)
{
    _mm_storeu_ps(p, v);
}
__m128 Splat(float v)
{
    return _mm_set1_ps(v);
}
__m128 AbsV(__m128 v)
{
    return _mm_and_ps(v, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
}

// The four partials of a reduction as a vector: lane j holds partial j. The rest of the elements, fewer
// than four, go to their partials one by one; then the partials are combined.
template <class Fold, class Term>
void Finish(__m128 partials, uint32_t from, uint32_t count, float* result, Fold fold, Term term)
{
    // _mm_store_ps faults on an address that is not a multiple of 16, hence the alignment of this
    // array.
    alignas(16) float p[4];
    _mm_store_ps(p, partials);
    Portable::FoldPartials(p, from, count, fold, term);
    *result = Portable::Combine(p, fold);
}

// A sum over any count, including 0: the accumulator starts at zero, which is neutral for
// addition. For 10 elements the vector loop takes 0 to 7, i is 8, and elements 8 and 9 are left
// for Finish. vterm(k) must form the same quantity for four elements that term(k) forms for one,
// or the result would depend on where the split falls.
template <class VTerm, class Term>
void Sum(uint32_t count, float* result, VTerm vterm, Term term)
{
    __m128 acc = _mm_setzero_ps();
    // Four running sums are kept side by side, so the additions happen in another order than in a
    // single left-to-right sum, and the rounding may differ from it in the last bits.
    const uint32_t i =
        YVectorRoutines::Groups<4>(count, [&](uint32_t k) { acc = _mm_add_ps(acc, vterm(k)); });
    Finish(acc, i, count, result, Portable::Plus{}, term);
}

// A seeded reduction from four or more elements; fewer take the plain loop.
template <class VFold, class Fold, class VTerm, class Term>
void Seeded(const float* s, uint32_t count, float* result, VFold vfold, Fold fold, VTerm vterm, Term term)
{
    // The seed below loads four elements unconditionally, so a shorter input, the empty one
    // included, must leave here.
    if (count < 4)
    {
        Portable::Seeded(s, count, result, fold, term);
        return;
    }
    // Maximum and minimum have no neutral start at zero: with -5, -3, -9, -4 a zero start would
    // give a maximum of 0, while seeding from the data gives -3. The term is applied to the seed
    // too, so that GetMaxAbs does not start from signed values.
    __m128 acc = vterm(Ld(s));
    // k counts from the end of the seed, hence s + 4 + k and the 4 added to the result. With 11
    // elements, one group covers 4 to 7, i becomes 8, and elements 8 to 10 remain.
    const uint32_t i = 4 + YVectorRoutines::Groups<4>(count - 4, [&](uint32_t k)
                                                      { acc = vfold(acc, vterm(Ld(s + 4 + k))); });
    Finish(acc, i, count, result, fold, [=](uint32_t k) { return term(s[k]); });
}

// Operand order matters in this and the next functor: the SSE maximum and minimum return the
// second operand when either is NaN or when both are zeros. Seeded passes the accumulator first
// and the new elements second.
struct VMax
{
    __m128 operator()(__m128 a, __m128 b) const { return _mm_max_ps(a, b); }
};
struct VMin
{
    __m128 operator()(__m128 a, __m128 b) const { return _mm_min_ps(a, b); }
};
// The identity term, for reductions that fold the elements as they are.
struct VSame
{
    __m128 operator()(__m128 v) const { return v; }
};
struct VAbs
{
    __m128 operator()(__m128 v) const { return AbsV(v); }
};
} // namespace

void Forms::GetMax(const float* s, uint32_t count, float* result)
{
    Seeded(s, count, result, VMax{}, Portable::Max{}, VSame{}, Portable::Same{});
}

void Forms::GetMin(const float* s, uint32_t count, float* result)
{
    Seeded(s, count, result, VMin{}, Portable::Min{}, VSame{}, Portable::Same{});
}

// Finds both extremes in one pass over s. It does not go through Seeded, because that carries a
// single accumulator.
void Forms::GetRange(const float* s, uint32_t count, float* minimum, float* maximum)
{
    if (count < 4)
    {
        Portable::GetRange(s, count, minimum, maximum);
        return;
    }
    // Both accumulators start from the same four elements, so a constant input ends with equal
    // minimum and maximum.
    __m128 lo = Ld(s), hi = lo;
    const uint32_t i = 4 + YVectorRoutines::Groups<4>(count - 4,
                                                      [&](uint32_t k)
                                                      {
                                                          const __m128 v = Ld(s + 4 + k);
                                                          lo = _mm_min_ps(lo, v);
                                                          hi = _mm_max_ps(hi, v);
                                                      });
    // The two reductions share the vector loop and so the same i; the remaining elements are then
    // read twice, once for each fold.
    const auto element = [=](uint32_t k) { return s[k]; };
    // The minimum is written before the remaining elements are read for the maximum, so minimum
    // must not point into s.
    Finish(lo, i, count, minimum, Portable::Min{}, element);
    Finish(hi, i, count, maximum, Portable::Max{}, element);
}

// The absolute value is taken before the fold, in the vector term and in the plain term alike: for
// -7, 2, 5, 1 the lanes become 7, 2, 5, 1 and the result is 7.
void Forms::GetMaxAbs(const float* s, uint32_t count, float* result)
{
    Seeded(s, count, result, VMax{}, Portable::Max{}, VAbs{}, Portable::Abs{});
}

void Forms::GetSum(const float* s, uint32_t count, float* result)
{
    Sum(
        count, result, [=](uint32_t k) { return Ld(s + k); }, [=](uint32_t k) { return s[k]; });
}

// The vector term and the plain term both drop the sign before adding, so positive and negative
// elements cannot cancel: 3 and -3 add up to 6.
void Forms::GetSumAbs(const float* s, uint32_t count, float* result)
{
    Sum(
        count, result, [=](uint32_t k) { return AbsV(Ld(s + k)); },
        [=](uint32_t k) { return Portable::AbsOf(s[k]); });
}

void Forms::GetSumSqr(const float* s, uint32_t count, float* result)
{
    Sum(
        count, result,
        [=](uint32_t k)
        {
            // The vector is loaded once and multiplied by itself; the squares are summed as they
            // are, with no division by count and no root.
            const __m128 v = Ld(s + k);
            return _mm_mul_ps(v, v);
        },
        [=](uint32_t k) { return s[k] * s[k]; });
}

// The dot product of a and b. The products are rounded to float before they are added, in the
// vector term and in the plain term.
void Forms::GetSumOfMultiplies(const float* a, const float* b, uint32_t count, float* result)
{
    Sum(
        count, result, [=](uint32_t k) { return _mm_mul_ps(Ld(a + k), Ld(b + k)); },
        [=](uint32_t k) { return a[k] * b[k]; });
}

// The pattern of the element-wise routines that follow: whole groups of four go through the vector
// loop, i is the number of elements done, and the plain routine gets the advanced pointers with
// the count that is left. For 11 elements i is 8 and the plain loop handles 3. Each pointer must
// be advanced by the same i.
void Forms::Add(float* buffer, uint32_t count, float value)
{
    const __m128 v = Splat(value);
    const uint32_t i =
        YVectorRoutines::Groups<4>(count, [=](uint32_t k) { St(buffer + k, _mm_add_ps(Ld(buffer + k), v)); });
    Portable::Add(buffer + i, count - i, value);
}

void Forms::AddDst(float* d, const float* s, uint32_t count)
{
    // Both loads of a group come before its store, so d and s may be the same buffer within the
    // vector loop.
    const uint32_t i =
        YVectorRoutines::Groups<4>(count, [=](uint32_t k) { St(d + k, _mm_add_ps(Ld(s + k), Ld(d + k))); });
    Portable::AddDst(d + i, s + i, count - i);
}

void Forms::Subtract(float* d, const float* s, uint32_t count)
{
    // The operand order gives d - s, not s - d: d = 5 and s = 2 leave 3 in d.
    const uint32_t i =
        YVectorRoutines::Groups<4>(count, [=](uint32_t k) { St(d + k, _mm_sub_ps(Ld(d + k), Ld(s + k))); });
    Portable::Subtract(d + i, s + i, count - i);
}

void Forms::Limit(float* buffer, uint32_t count, float low, float high)
{
    const __m128 lo = Splat(low), hi = Splat(high);
    // The lower bound is applied first and the upper one last, so if low is greater than high the
    // result is high. A NaN element becomes low at the maximum, since that returns its second
    // operand when the first is NaN; swapping the operands would let the NaN through.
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

void Forms::MultiplySrcDst(float* d, const float* s, uint32_t count, float factor)
{
    const __m128 f = Splat(factor);
    const uint32_t i =
        YVectorRoutines::Groups<4>(count, [=](uint32_t k) { St(d + k, _mm_mul_ps(Ld(s + k), f)); });
    Portable::MultiplySrcDst(d + i, s + i, count - i, factor);
}

// Writes the same scaled source to two destinations.
void Forms::MultiplySrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor)
{
    const __m128 f = Splat(factor);
    const uint32_t i = YVectorRoutines::Groups<4>(count,
                                                  [=](uint32_t k)
                                                  {
                                                      // The product is complete before either store, so
                                                      // within a group s may be the same buffer as d or
                                                      // d2.
                                                      const __m128 t = _mm_mul_ps(Ld(s + k), f);
                                                      St(d2 + k, t);
                                                      St(d + k, t);
                                                  });
    Portable::MultiplySrcDst2(d + i, d2 + i, s + i, count - i, factor);
}

void Forms::MultiplyAddSrcDst(float* d, const float* s, uint32_t count, float factor)
{
    const __m128 f = Splat(factor);
    // The multiplication and the addition are two separately rounded operations; a fused
    // multiply-add would give other last bits.
    const uint32_t i = YVectorRoutines::Groups<4>(
        count, [=](uint32_t k) { St(d + k, _mm_add_ps(_mm_mul_ps(Ld(s + k), f), Ld(d + k))); });
    Portable::MultiplyAddSrcDst(d + i, s + i, count - i, factor);
}

// Adds one scaled source to two separate accumulating buffers, computing the product once.
void Forms::MultiplyAddSrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor)
{
    const __m128 f = Splat(factor);
    const uint32_t i = YVectorRoutines::Groups<4>(count,
                                                  [=](uint32_t k)
                                                  {
                                                      const __m128 t = _mm_mul_ps(Ld(s + k), f);
                                                      // Both destinations are loaded before either is
                                                      // stored. If d and d2 are the same buffer, the
                                                      // product is therefore added once within the vector
                                                      // loop; storing d before loading d2 would add it
                                                      // twice.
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
    // a·b is rounded first and then scaled by value. Regrouping it as a·(b·value) could change the
    // last bits, or overflow where this order does not.
    const uint32_t i = YVectorRoutines::Groups<4>(
        count, [=](uint32_t k) { St(d + k, _mm_mul_ps(_mm_mul_ps(Ld(a + k), Ld(b + k)), v)); });
    Portable::MultiplyArraysSrc2DstValue(d + i, a + i, b + i, count - i, value);
}

// The two-destination form of the scaled product; both outputs receive identical values and
// nothing of their earlier contents is used.
void Forms::MultiplyArraysSrc2Dst2Value(float* d, float* d2, const float* a, const float* b, uint32_t count,
                                        float value)
{
    const __m128 v = Splat(value);
    const uint32_t i = YVectorRoutines::Groups<4>(count,
                                                  [=](uint32_t k)
                                                  {
                                                      const __m128 t =
                                                          _mm_mul_ps(_mm_mul_ps(Ld(a + k), Ld(b + k)), v);
                                                      St(d2 + k, t);
                                                      St(d + k, t);
                                                  });
    Portable::MultiplyArraysSrc2Dst2Value(d + i, d2 + i, a + i, b + i, count - i, value);
}

void Forms::MultiplyAndAddArrays(float* d, const float* a, float fa, const float* b, float fb, uint32_t count)
{
    const __m128 va = Splat(fa), vb = Splat(fb);
    const uint32_t i = YVectorRoutines::Groups<4>(
        count,
        [=](uint32_t k) { St(d + k, _mm_add_ps(_mm_mul_ps(Ld(a + k), va), _mm_mul_ps(Ld(b + k), vb))); });
    Portable::MultiplyAndAddArrays(d + i, a + i, fa, b + i, fb, count - i);
}

// Accumulates a·b into d, so d must hold meaningful values on entry.
void Forms::MultiplyArraysAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
{
    const uint32_t i = YVectorRoutines::Groups<4>(
        count, [=](uint32_t k) { St(d + k, _mm_add_ps(_mm_mul_ps(Ld(a + k), Ld(b + k)), Ld(d + k))); });
    Portable::MultiplyArraysAddSrc2Dst(d + i, a + i, b + i, count - i);
}

void Forms::MultiplyArraysAddSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,
                                          float value)
{
    const __m128 v = Splat(value);
    // The order is ((a·b)·value) + d: value scales the product only, not what d already holds.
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
                                                      // As in MultiplyAddSrcDst2, both sums are formed
                                                      // from the old contents before the first store,
                                                      // which matters when d and d2 coincide.
                                                      const __m128 o = _mm_add_ps(t, Ld(d + k));
                                                      const __m128 o2 = _mm_add_ps(t, Ld(d2 + k));
                                                      St(d + k, o);
                                                      St(d2 + k, o2);
                                                  });
    Portable::MultiplyArraysAddSrc2Dst2Value(d + i, d2 + i, a + i, b + i, count - i, value);
}

// Replaces d by the larger of d·multiplier + addend and s. With d = 0.8, multiplier 0.5 and addend
// 0, a source of 0.3 gives 0.4, and a source of 0.9 gives 0.9.
void Forms::MultiplyAndMaximize(float* d, const float* s, uint32_t count, float multiplier, float addend)
{
    const __m128 m = Splat(multiplier), add = Splat(addend);
    // The source is the second operand of the maximum, so a NaN already in d is replaced by the
    // source value, while a NaN in the source is passed on to d.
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
    const __m128 lo = Ld(z), hi = Ld(z + 4);
    // In memory the values lie as r0 i0 r1 i1 and r2 i2 r3 i3. Lanes 0 and 2 of each vector are
    // the real parts and lanes 1 and 3 the imaginary parts, so re becomes r0 r1 r2 r3 and im
    // becomes i0 i1 i2 i3.
    re = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0));
    im = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1));
}

// The products a[k]·b[k] of four complex values, interleaved again: lo holds values 0 and 1, hi 2 and 3.
void ComplexProducts(const float* a, const float* b, __m128& lo, __m128& hi)
{
    __m128 ar, ai, br, bi;
    Deinterleave(a, ar, ai);
    Deinterleave(b, br, bi);
    // For 1 + 2i times 3 + 4i the real part is 1·3 - 2·4 = -5 and the imaginary part is 2·3 + 1·4
    // = 10.
    const __m128 re = _mm_sub_ps(_mm_mul_ps(ar, br), _mm_mul_ps(ai, bi));
    const __m128 im = _mm_add_ps(_mm_mul_ps(ai, br), _mm_mul_ps(ar, bi));
    // The low unpack yields re0 im0 re1 im1 and the high one re2 im2 re3 im3, which is the memory
    // order again.
    lo = _mm_unpacklo_ps(re, im);
    hi = _mm_unpackhi_ps(re, im);
}
} // namespace

// count is in complex values, and each takes two floats, real part first. A group of four values
// thus spans eight floats in each array.
void Forms::MultiplyArraysComplexSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
{
    const uint32_t k = YVectorRoutines::Groups<4>(count,
                                                  [=](uint32_t j)
                                                  {
                                                      __m128 lo, hi;
                                                      // Both result vectors are complete before the first
                                                      // store, so within a group d may be the same buffer
                                                      // as a or b.
                                                      ComplexProducts(a + 2 * j, b + 2 * j, lo, hi);
                                                      St(d + 2 * j, lo);
                                                      St(d + 2 * j + 4, hi);
                                                  });
    // k counts complex values: the pointers move by 2·k floats, but the count shrinks by k.
    Portable::MultiplyArraysComplexSrc2Dst(d + 2 * k, a + 2 * k, b + 2 * k, count - k);
}

// The accumulating form: real and imaginary parts of each product are added to the matching floats
// of d. Addition is per float, so the interleaved layout can stay as it is.
void Forms::MultiplyArraysComplexAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
{
    const uint32_t k = YVectorRoutines::Groups<4>(count,
                                                  [=](uint32_t j)
                                                  {
                                                      __m128 lo, hi;
                                                      ComplexProducts(a + 2 * j, b + 2 * j, lo, hi);
                                                      St(d + 2 * j, _mm_add_ps(lo, Ld(d + 2 * j)));
                                                      St(d + 2 * j + 4, _mm_add_ps(hi, Ld(d + 2 * j + 4)));
                                                  });
    Portable::MultiplyArraysComplexAddSrc2Dst(d + 2 * k, a + 2 * k, b + 2 * k, count - k);
}

// Reads two floats per complex value and writes one, hence the different offsets into s and d.
void Forms::ComputeMagnitudes(float* d, const float* s, uint32_t count)
{
    const uint32_t k =
        YVectorRoutines::Groups<4>(count,
                                   [=](uint32_t j)
                                   {
                                       const __m128 lo = Ld(s + 2 * j), hi = Ld(s + 2 * j + 4);
                                       // Squaring comes before the separation into real and
                                       // imaginary parts, since it does not depend on which is
                                       // which. The value 3 + 4i becomes 9 and 16 here, then 25,
                                       // and its magnitude is 5.
                                       const __m128 lo2 = _mm_mul_ps(lo, lo), hi2 = _mm_mul_ps(hi, hi);
                                       const __m128 re2 = _mm_shuffle_ps(lo2, hi2, _MM_SHUFFLE(2, 0, 2, 0));
                                       const __m128 im2 = _mm_shuffle_ps(lo2, hi2, _MM_SHUFFLE(3, 1, 3, 1));
                                       St(d + j, _mm_sqrt_ps(_mm_add_ps(re2, im2)));
                                   });
    Portable::ComputeMagnitudes(d + k, s + 2 * k, count - k);
}

namespace
{
// Eight 16-bit integers as two vectors of 32-bit integers, sign extended.
void Widen(const int16_t* s, __m128i& lo, __m128i& hi)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    // Unpacking v with itself puts a copy of each value in both halves of a 32-bit lane, and the
    // arithmetic shift then drops the lower copy and extends the sign. For -2, 0xFFFE becomes
    // 0xFFFEFFFE and then 0xFFFFFFFE, still -2.
    lo = _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16);
    hi = _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16);
}

// The low 16 bits of eight 32-bit integers, without saturation: each is sign extended from its low
// half first, so the saturating pack keeps it as it is.
__m128i Narrow(__m128i lo, __m128i hi)
{
    // Without the shifts, the pack would turn 70000 into 32767. With them 70000, which is 0x11170,
    // is first reduced to 0x1170 and is stored as 4464; likewise 40000 wraps to -25536.
    return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(lo, 16), 16),
                           _mm_srai_epi32(_mm_slli_epi32(hi, 16), 16));
}

void StoreInts(int32_t* d, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
}

// Float to integer in the current rounding mode; the clamp, when given, comes before the scale.
struct Scaled
{
    __m128 scale;
    // In the default rounding mode ties go to the even integer, so 2.5 becomes 2 and 3.5 becomes
    // 4. A NaN or a product outside the 32-bit range converts to 0x80000000, whose low half Narrow
    // then stores as 0.
    __m128i operator()(__m128 v) const { return _mm_cvtps_epi32(_mm_mul_ps(v, scale)); }
};
// low and high are in the units of the source, not of the result: with limits -1 and 1 and a scale
// of 1000, an input of 1.5 is held at 1 and gives 1000. The limits times the scale must themselves
// fit the integer type, because nothing is clamped after the scaling.
struct ClampedScaled
{
    __m128 scale, low, high;
    __m128i operator()(__m128 v) const
    {
        // The sample is the first operand of the maximum, so a NaN becomes low instead of reaching
        // the conversion.
        return _mm_cvtps_epi32(_mm_mul_ps(_mm_min_ps(_mm_max_ps(v, low), high), scale));
    }
};

// Converts whole groups of eight, since two float vectors fill one vector of 16-bit values, and
// returns how many samples were done so that the caller can pass the rest to its plain routine.
// convert decides whether clamping takes place.
template <class Convert>
uint32_t ToInt16(int16_t* d, const float* s, uint32_t count, Convert convert)
{
    return YVectorRoutines::Groups<8>(count,
                                      [=](uint32_t k)
                                      {
                                          const __m128i v =
                                              Narrow(convert(Ld(s + k)), convert(Ld(s + k + 4)));
                                          _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), v);
                                      });
}

// The 32-bit counterpart: one float vector fills one integer vector, so groups of four are enough
// and no narrowing takes place.
template <class Convert>
uint32_t ToInt32(int32_t* d, const float* s, uint32_t count, Convert convert)
{
    return YVectorRoutines::Groups<4>(count, [=](uint32_t k) { StoreInts(d + k, convert(Ld(s + k))); });
}
} // namespace

void Forms::ConvertInt16toFloat(float* d, const int16_t* s, uint32_t count, float scale)
{
    const __m128 f = Splat(scale);
    // One load brings eight samples, which become two float vectors; up to seven samples can
    // therefore be left for the plain loop.
    const uint32_t i = YVectorRoutines::Groups<8>(count,
                                                  [=](uint32_t k)
                                                  {
                                                      __m128i lo, hi;
                                                      Widen(s + k, lo, hi);
                                                      // A 16-bit integer fits a float exactly, so rounding
                                                      // enters only with the multiplication by scale.
                                                      St(d + k, _mm_mul_ps(_mm_cvtepi32_ps(lo), f));
                                                      St(d + k + 4, _mm_mul_ps(_mm_cvtepi32_ps(hi), f));
                                                  });
    Portable::ConvertInt16toFloat(d + i, s + i, count - i, scale);
}

void Forms::ConvertInt32toFloat(float* d, const int32_t* s, uint32_t count, float scale)
{
    const __m128 f = Splat(scale);
    const uint32_t i = YVectorRoutines::Groups<4>(count,
                                                  [=](uint32_t k)
                                                  {
                                                      const __m128i v = _mm_loadu_si128(
                                                          reinterpret_cast<const __m128i*>(s + k));
                                                      // Integers beyond 24 significant bits are rounded by
                                                      // the conversion itself, before scale is applied:
                                                      // 16777217 becomes 16777216.
                                                      St(d + k, _mm_mul_ps(_mm_cvtepi32_ps(v), f));
                                                  });
    Portable::ConvertInt32toFloat(d + i, s + i, count - i, scale);
}

void Forms::ConvertFloattoInt16(int16_t* d, const float* s, uint32_t count, float scale)
{
    // The vector part and the plain remainder must get the same scale; the value returned by
    // ToInt16 tells where the second takes over.
    const uint32_t i = ToInt16(d, s, count, Scaled{Splat(scale)});
    Portable::ConvertFloattoInt16(d + i, s + i, count - i, scale);
}

void Forms::ConvertFloattoInt32(int32_t* d, const float* s, uint32_t count, float scale)
{
    const uint32_t i = ToInt32(d, s, count, Scaled{Splat(scale)});
    Portable::ConvertFloattoInt32(d + i, s + i, count - i, scale);
}

void Forms::ConvertFloattoInt16Limit(int16_t* d, const float* s, uint32_t count, float scale, float low,
                                     float high)
{
    // The braces fill scale, low and high in their order of declaration; exchanging two of them
    // would still compile.
    const uint32_t i = ToInt16(d, s, count, ClampedScaled{Splat(scale), Splat(low), Splat(high)});
    Portable::ConvertFloattoInt16Limit(d + i, s + i, count - i, scale, low, high);
}

void Forms::ConvertFloattoInt32Limit(int32_t* d, const float* s, uint32_t count, float scale, float low,
                                     float high)
{
    const uint32_t i = ToInt32(d, s, count, ClampedScaled{Splat(scale), Splat(low), Splat(high)});
    Portable::ConvertFloattoInt32Limit(d + i, s + i, count - i, scale, low, high);
}

namespace
{
// The samples s[i - 1], s[i], s[i + 1], s[i + 2] of two read indices: lane 0 from i0, lane 1 from i1.
struct Window
{
    // Each member pairs the same relative sample of both windows, so Hermite can compute two
    // outputs with one set of operations.
    __m128d ym, y0, y1, y2;
};
// Reads four samples starting one before i, so s[i - 1] to s[i + 2] must all be readable. low
// receives s[i - 1] and s[i], high receives s[i + 1] and s[i + 2].
void Around(const float* s, int32_t i, __m128d& low, __m128d& high)
{
    const __m128 v = Ld(s + i - 1);
    low = _mm_cvtps_pd(v);
    // The conversion to double takes only the lower two floats, so the upper two are moved down
    // first.
    high = _mm_cvtps_pd(_mm_movehl_ps(v, v));
}
void Around(const int16_t* s, int32_t i, __m128d& low, __m128d& high)
{
    // Loads exactly eight bytes, the four samples needed; a full 16-byte load would read four
    // samples more than the window holds.
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + i - 1));
    const __m128i wide = _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16);
    low = _mm_cvtepi32_pd(wide);
    // Swaps the two halves, because the conversion to double looks only at the lower two integers.
    high = _mm_cvtepi32_pd(_mm_shuffle_epi32(wide, _MM_SHUFFLE(1, 0, 3, 2)));
}
template <class T>
Window Gather(const T* s, int32_t i0, int32_t i1)
{
    __m128d low0, high0, low1, high1;
    Around(s, i0, low0, high0);
    Around(s, i1, low1, high1);
    // Turns two windows stored along the samples into four vectors stored across them. If low0 is
    // (a0, a1) and low1 is (b0, b1), the unpacks give (a0, b0) for ym and (a1, b1) for y0; the
    // high parts give y1 and y2 in the same way.
    return {_mm_unpacklo_pd(low0, low1), _mm_unpackhi_pd(low0, low1), _mm_unpacklo_pd(high0, high1),
            _mm_unpackhi_pd(high0, high1)};
}

// Cubic interpolation between y0 and y1, with half the difference of the neighbours as the slope
// at each end. It yields y0 at f = 0 and, apart from rounding, y1 at f = 1. For the samples 0, 1,
// 4, 9 and f = 0.5: c = 2, v = -3, sum = -1, a = 0, b = -1, t = 2.5, and the result is 2.5·0.5 + 1
// = 2.25.
__m128d Hermite(const Window& w, __m128d f)
{
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d c = _mm_mul_pd(half, _mm_sub_pd(w.y1, w.ym));
    const __m128d v = _mm_sub_pd(w.y0, w.y1);
    const __m128d sum = _mm_add_pd(c, v);
    const __m128d a = _mm_add_pd(_mm_add_pd(_mm_mul_pd(half, _mm_sub_pd(w.y2, w.y0)), sum), v);
    const __m128d b = _mm_add_pd(sum, a);
    const __m128d t = _mm_add_pd(_mm_mul_pd(_mm_sub_pd(_mm_mul_pd(a, f), b), f), c);
    return _mm_add_pd(_mm_mul_pd(t, f), w.y0);
}

// Two outputs per step, one per lane, each with the plain loop's operations; the positions are formed
// one by one, as there. value(i0, i1, f) gives both lanes' values from their read indices and fractions.
template <class Value>
void Resample(const double* position, const double* step, uint32_t count, float* destination,
              int32_t lastIndex, Value value)
{
    // With nothing to do, or positions that fail the check, the destination is left untouched. The
    // check precedes the first ReadIndex and the first read of the source.
    if (count == 0 || !Portable::PositionsInRange(*position, *step, count))
    {
        return;
    }
    const double dx = *step;
    double x = *position;
    uint32_t k = 0;
    // k never exceeds count, so the unsigned subtraction cannot wrap, whereas k + 2 could for a
    // count near the top of the range.
    for (; count - k >= 2; k += 2)
    {
        // Repeated addition accumulates the same rounding as the plain loop; computing start +
        // k·dx would give slightly different positions.
        const double x1 = x + dx;
        const int32_t i0 = Portable::ReadIndex(x, lastIndex), i1 = Portable::ReadIndex(x1, lastIndex);
        // _mm_set_pd takes the upper lane first, so x and i0 land in lane 0, which is stored
        // first. For x = 2.75 with index 2 and x1 = 3.25 with index 3, the fractions are 0.75 and
        // 0.25.
        const __m128d f = _mm_sub_pd(_mm_set_pd(x1, x), _mm_set_pd(double(i1), double(i0)));
        // The conversion leaves two floats in the lower half, and this store writes just those
        // two.
        _mm_storel_pi(reinterpret_cast<__m64*>(destination + k), _mm_cvtpd_ps(value(i0, i1, f)));
        x = x1 + dx;
    }
    if (k < count)
    {
        const int32_t i = Portable::ReadIndex(x, lastIndex);
        // An odd last output puts the same index and fraction in both lanes and stores one float,
        // so no position past the last one is formed or read.
        _mm_store_ss(destination + k, _mm_cvtpd_ps(value(i, i, _mm_set1_pd(x - double(i)))));
    }
}
} // namespace

void Forms::AudioInterpolate(const double* position, const double* step, uint32_t count, const float* source,
                             float* destination, int32_t lastIndex)
{
    Resample(position, step, count, destination, lastIndex,
             [=](int32_t i0, int32_t i1, __m128d f) { return Hermite(Gather(source, i0, i1), f); });
}

void Forms::AudioInterpolate16(const double* position, const double* step, uint32_t count,
                               const int16_t* source, float* destination, int32_t lastIndex)
{
    // The scaling from integer to float units is applied to the interpolated value while it is
    // still double; the rounding to float comes last, in Resample.
    const __m128d unit = _mm_set1_pd(Portable::kInt16Unit);
    Resample(position, step, count, destination, lastIndex,
             [=](int32_t i0, int32_t i1, __m128d f)
             { return _mm_mul_pd(Hermite(Gather(source, i0, i1), f), unit); });
}

void Forms::AudioInterpolate16Linear(const double* position, const double* step, uint32_t count,
                                     const int16_t* source, float* destination, int32_t lastIndex)
{
    const __m128d unit = _mm_set1_pd(Portable::kInt16Unit), one = _mm_set1_pd(1.0);
    Resample(position, step, count, destination, lastIndex,
             [=](int32_t i0, int32_t i1, __m128d f)
             {
                 // Only s[i] and s[i + 1] may be read here.
                 const __m128d y0 = _mm_set_pd(source[i1], source[i0]);
                 // Upper lane first again: i0 belongs to lane 0, as in f.
                 const __m128d y1 = _mm_set_pd(source[i1 + 1], source[i0 + 1]);
                 // A weighted mean of the two samples: with y0 = 100, y1 = 200 and f = 0.25 it is
                 // 75 + 50 = 125, before the scaling by unit.
                 const __m128d mix = _mm_add_pd(_mm_mul_pd(_mm_sub_pd(one, f), y0), _mm_mul_pd(f, y1));
                 return _mm_mul_pd(mix, unit);
             });
}

namespace
{
// Both outputs of four elements; u1 and u2 are the (enveloped) sources.
template <bool Accumulate>
void Pan(float* d1, float* d2, __m128 u1, __m128 u2, __m128 g11, __m128 g21, __m128 g12, __m128 g22)
{
    // In the gain names the first digit is the source and the second the destination. With u1 = 1,
    // u2 = 0.5, g11 = 0.5, g21 = 0.2, g12 = 0 and g22 = 1 the outputs are 0.6 and 0.5.
    __m128 o1 = _mm_add_ps(_mm_mul_ps(u1, g11), _mm_mul_ps(u2, g21));
    __m128 o2 = _mm_add_ps(_mm_mul_ps(u1, g12), _mm_mul_ps(u2, g22));
    // Resolved at compile time, so the overwriting form never reads the destinations, which may
    // then be uninitialised.
    if constexpr (Accumulate)
    {
        o1 = _mm_add_ps(o1, Ld(d1));
        o2 = _mm_add_ps(o2, Ld(d2));
    }
    // Both outputs are complete before the first store, and the sources were already loaded by the
    // caller, so within a group a destination may be one of the sources.
    St(d1, o1);
    St(d2, o2);
}

// The vector part shared by the four panning routines; the two flags select accumulation and
// envelope. It returns the number of elements done.
template <bool Accumulate, bool Envelope>
uint32_t PanGroups(float* d1, float* d2, const float* s1, const float* s2, const float* e, uint32_t count,
                   float g11, float g21, float g12, float g22)
{
    const __m128 v11 = Splat(g11), v21 = Splat(g21), v12 = Splat(g12), v22 = Splat(g22);
    return YVectorRoutines::Groups<4>(count,
                                      [=](uint32_t k)
                                      {
                                          __m128 u1 = Ld(s1 + k), u2 = Ld(s2 + k);
                                          // e may be null when Envelope is false, as this branch
                                          // is then not compiled in.
                                          if constexpr (Envelope)
                                          {
                                              const __m128 envelope = Ld(e + k);
                                              // One envelope value per element scales both sources
                                              // before the gains are applied, so each of the four
                                              // gain paths follows the envelope.
                                              u1 = _mm_mul_ps(u1, envelope);
                                              u2 = _mm_mul_ps(u2, envelope);
                                          }
                                          Pan<Accumulate>(d1 + k, d2 + k, u1, u2, v11, v21, v12, v22);
                                      });
}
} // namespace

void Forms::TransferBufferPan(float* d1, float* d2, const float* s1, const float* s2, uint32_t count,
                              float g11, float g21, float g12, float g22)
{
    // The template flags must describe the same operation as the plain routine called next;
    // otherwise the last few elements would be treated differently from the others.
    const uint32_t i = PanGroups<false, false>(d1, d2, s1, s2, nullptr, count, g11, g21, g12, g22);
    Portable::TransferBufferPan(d1 + i, d2 + i, s1 + i, s2 + i, count - i, g11, g21, g12, g22);
}

void Forms::TransferBufferPanEnvelope(float* d1, float* d2, const float* s1, const float* s2, const float* e,
                                      uint32_t count, float g11, float g21, float g12, float g22)
{
    const uint32_t i = PanGroups<false, true>(d1, d2, s1, s2, e, count, g11, g21, g12, g22);
    // The envelope runs in step with the samples, so its pointer is advanced by i as well.
    Portable::TransferBufferPanEnvelope(d1 + i, d2 + i, s1 + i, s2 + i, e + i, count - i, g11, g21, g12, g22);
}

void Forms::TransferBufferPanAdd(float* d1, float* d2, const float* s1, const float* s2, uint32_t count,
                                 float g11, float g21, float g12, float g22)
{
    // Accumulates, so the destinations must hold valid samples on entry.
    const uint32_t i = PanGroups<true, false>(d1, d2, s1, s2, nullptr, count, g11, g21, g12, g22);
    Portable::TransferBufferPanAdd(d1 + i, d2 + i, s1 + i, s2 + i, count - i, g11, g21, g12, g22);
}

void Forms::TransferBufferPanAddEnvelope(float* d1, float* d2, const float* s1, const float* s2,
                                         const float* e, uint32_t count, float g11, float g21, float g12,
                                         float g22)
{
    const uint32_t i = PanGroups<true, true>(d1, d2, s1, s2, e, count, g11, g21, g12, g22);
    Portable::TransferBufferPanAddEnvelope(d1 + i, d2 + i, s1 + i, s2 + i, e + i, count - i, g11, g21, g12,
                                           g22);
}

namespace
{
// A second-order section whose feed-forward terms, c1·x(n-2) + c3·x(n-1) and c0·x(n), are formed for a
// block of Lanes samples at once by feed(source, x(n-2), x(n-1), x, forward, direct); sample by sample
// then runs only the feedback, as short a chain as in the plain loop. feed reads the whole block before
// any of it is written, so the source may be the destination. The count is 1 or more.
template <int Lanes, class T, class In, class Out, class Feed>
void Section(const T* c, T* state, const In* source, Out* destination, int32_t count, Feed feed)
{
    // The small constant joins the feedback with each output, so a stable section fed with silence
    // tends to a tiny offset instead of decaying into subnormal numbers, which are slow on x86.
    const T c2 = c[2], c4 = c[4], tiny = T(1e-15);
    // The state array holds x(n-2), y(n-2), x(n-1), y(n-1) in that order. It is worked on in
    // locals and written back after the blocks.
    T xm2 = state[0], ym2 = state[1], xm1 = state[2], ym1 = state[3];
    int32_t n = 0;
    for (; count - n >= Lanes; n += Lanes)
    {
        // feed fills these arrays with aligned stores, which need the 16-byte alignment.
        alignas(16) T x[Lanes], forward[Lanes], direct[Lanes];
        feed(source + n, xm2, xm1, x, forward, direct);
        for (int j = 0; j < Lanes; ++j)
        {
            // The output depends on the two outputs just before it, so this part cannot run across
            // lanes. With forward = 0.1, c2 = -0.5, y(n-2) = 0.2, c4 = 1, y(n-1) = 0.4 and direct
            // = 0.3, the feedback is 0.3 and y is 0.7 plus the constant. The brackets fix the
            // order of rounding.
            const T y = ((forward[j] + (c2 * ym2 + c4 * ym1)) + direct[j]) + tiny;
            // Only the stored sample is narrowed to Out; the feedback keeps y in the full
            // precision of T.
            destination[n + j] = Out(y);
            ym2 = ym1;
            ym1 = y;
        }
        // The history comes from the saved copy x, because when the source is the destination the
        // inputs have been overwritten by now. Lanes must be at least 2 for this.
        xm2 = x[Lanes - 2];
        xm1 = x[Lanes - 1];
    }
    // The state must be written back before the call below, which carries on from it for the fewer
    // than Lanes samples that remain.
    state[0] = xm2;
    state[1] = ym2;
    state[2] = xm1;
    state[3] = ym1;
    Portable::FilterSamples(c, state, source + n, destination + n, count - n);
}

// Together with the overload for double, this lets one feed function serve both source types.
__m128d LoadPair(const float* s)
{
    return YDoublePair::Load(s).v;
}
__m128d LoadPair(const double* s)
{
    return _mm_loadu_pd(s);
}

// The double-precision section, two samples per feed-forward step.
template <class In, class Out>
void SectionDouble(const double* c, double* state, const In* source, Out* destination, int32_t count)
{
    // Leaves before the coefficients are read and before the state is touched.
    if (count <= 0)
    {
        return;
    }
    const __m128d c0 = _mm_set1_pd(c[0]), c1 = _mm_set1_pd(c[1]), c3 = _mm_set1_pd(c[3]);
    Section<2>(c, state, source, destination, count,
               [=](const In* s, double xm2, double xm1, double* x, double* forward, double* direct)
               {
                   const __m128d v = LoadPair(s);
                   // These are x(n-2) for the two samples of the block: for the first it is xm2
                   // and for the second xm1.
                   const __m128d back2 = _mm_setr_pd(xm2, xm1);
                   // Takes the upper lane of back2 and the lower lane of v, giving xm1 and the
                   // first new sample, which are x(n-1) for the two samples.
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
    // Section requires a count of 1 or more, and the coefficients are read right after this test.
    if (count <= 0)
    {
        return;
    }
    const __m128 c0 = Splat(c[0]), c1 = Splat(c[1]), c3 = Splat(c[3]);
    Section<4>(c, state, source, destination, count,
               [=](const float* s, float xm2, float xm1, float* x, float* forward, float* direct)
               {
                   const __m128 v = Ld(s);
                   // Gives xm2, xm1, v0, v1: the input two samples back for each of the four
                   // lanes.
                   const __m128 back2 = _mm_movelh_ps(_mm_setr_ps(xm2, xm1, 0.0f, 0.0f), v);
                   // Picks lanes 1 and 2 of back2 and lanes 1 and 2 of v, giving xm1, v0, v1, v2:
                   // the input one sample back for each lane.
                   const __m128 back1 = _mm_shuffle_ps(back2, v, _MM_SHUFFLE(2, 1, 2, 1));
                   _mm_store_ps(x, v);
                   _mm_store_ps(forward, _mm_add_ps(_mm_mul_ps(c1, back2), _mm_mul_ps(c3, back1)));
                   _mm_store_ps(direct, _mm_mul_ps(c0, v));
               });
}

// Samples are float, while coefficients, state and feedback are double; rounding to float happens
// as each output is stored.
void Forms::AudioFilterProcessSamplesDouble(const double* c, double* state, const float* source,
                                            float* destination, int32_t count)
{
    SectionDouble(c, state, source, destination, count);
}

// Input and output are double as well, so the outputs are stored without narrowing.
void Forms::AudioFilterProcessSamplesDoubleDoubleData(const double* c, double* state, const double* source,
                                                      double* destination, int32_t count)
{
    SectionDouble(c, state, source, destination, count);
}

namespace
{
// The store overloads let Fill work for float and double outputs alike: this pair writes two
// values, the StoreValue pair writes lane 0 only, which an odd last element needs to stay inside
// the buffer.
void StoreValues(float* d, __m128d v)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(d), _mm_cvtpd_ps(v));
}
void StoreValues(double* d, __m128d v)
{
    _mm_storeu_pd(d, v);
}
void StoreValue(float* d, __m128d v)
{
    _mm_store_ss(d, _mm_cvtpd_ps(v));
}
void StoreValue(double* d, __m128d v)
{
    _mm_store_sd(d, v);
}

// Two values per step, one per lane; x is advanced one step at a time, as in the plain loop.
template <class Out, class Value>
void Fill(Out* d, const double* x0, const double* dx, int32_t count, Value value)
{
    // Start and step are read before the count is looked at, so callers must handle an empty fill
    // themselves.
    const double step = *dx;
    double x = *x0;
    int32_t k = 0;
    for (; count - k >= 2; k += 2)
    {
        const double x1 = x + step;
        // The upper lane comes first in _mm_set_pd, so the value for x is stored at d[k] and the
        // one for x1 at d[k + 1].
        StoreValues(d + k, value(_mm_set_pd(x1, x)));
        x = x1 + step;
    }
    if (k < count)
    {
        StoreValue(d + k, value(_mm_set1_pd(x)));
    }
}

__m128d Mul(__m128d a, __m128d b)
{
    return _mm_mul_pd(a, b);
}
// An overload beside the reduction template of the same name; the number of arguments tells them
// apart.
__m128d Sum(__m128d a, __m128d b)
{
    return _mm_add_pd(a, b);
}

// A polynomial's coefficients, each in both lanes.
struct Coefficients
{
    // Room for the largest polynomial, of fourth order. Just the first n entries are set, so n
    // must not exceed 5 and an evaluator must not use entries beyond it.
    __m128d c[5];
    Coefficients(const double* values, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            c[i] = _mm_set1_pd(values[i]);
        }
    }
};

// Coefficients run from the highest power to the constant: 2, 3, 4 at x = 2 give 8 + 6 + 4 = 18.
// The order of the additions decides the rounding, so rewriting it in Horner form could change the
// last bits.
__m128d Quadratic(const Coefficients& k, __m128d x)
{
    const __m128d x2 = Mul(x, x);
    return Sum(Sum(Mul(x, k.c[1]), k.c[2]), Mul(x2, k.c[0]));
}
__m128d Cubic(const Coefficients& k, __m128d x)
{
    const __m128d x2 = Mul(x, x), x3 = Mul(x2, x);
    // The sum starts with the linear and constant terms, then takes the cube and last the square.
    // The coefficients 1, 2, 3, 4 at x = 2 give 6 + 4 + 8 + 8 = 26.
    return Sum(Sum(Sum(Mul(x, k.c[2]), k.c[3]), Mul(x3, k.c[0])), Mul(x2, k.c[1]));
}
__m128d FourthOrder(const Coefficients& k, __m128d x)
{
    const __m128d x2 = Mul(x, x), x3 = Mul(x2, x), x4 = Mul(x3, x);
    // The additions go constant and linear term, square, fourth power, cube; the powers are built
    // by repeated multiplication with x.
    return Sum(Sum(Sum(Sum(Mul(x, k.c[3]), k.c[4]), Mul(x2, k.c[2])), Mul(x4, k.c[0])), Mul(x3, k.c[1]));
}
// Finds the curve parameter t for x, then evaluates the curve at t: t = inverse[0] +
// inverse[3]·sqrt(inverse[2]·x + inverse[1]). With the inverse coefficients -1, 1, 1, 1 and x = 3
// the radicand is 4 and t is 1; curve coefficients 1, 0, 0.5 then give 1.5.
__m128d BezierQuadratic(const Coefficients& curve, const Coefficients& inverse, __m128d x)
{
    const __m128d radicand = Sum(Mul(x, inverse.c[2]), inverse.c[1]);
    // A negative radicand is raised to zero, so the root does not become NaN. Zero is the second
    // operand, so a NaN radicand ends up as zero too.
    __m128d t = _mm_sqrt_pd(_mm_max_pd(radicand, _mm_setzero_pd()));
    t = Sum(Mul(t, inverse.c[3]), inverse.c[0]);
    return Quadratic(curve, t);
}

// A fill whose value eval(k, x) takes the N coefficients k; nothing is read for a count below 1.
template <int N, class Out, class Eval>
void FillPolynomial(const double* c, Out* d, const double* x0, const double* dx, int32_t count, Eval eval)
{
    if (count <= 0)
    {
        return;
    }
    // The coefficients are copied into vectors once, ahead of the first store to d.
    const Coefficients k(c, N);
    Fill(d, x0, dx, count, [&](__m128d x) { return eval(k, x); });
}

template <class Out>
void FillBezierQuadratic(const double* c, const double* r, Out* d, const double* x0, const double* dx,
                         int32_t count)
{
    if (count <= 0)
    {
        return;
    }
    // The curve takes three coefficients and the inverse four, matching the entries
    // BezierQuadratic reads.
    const Coefficients curve(c, 3), inverse(r, 4);
    Fill(d, x0, dx, count, [&](__m128d x) { return BezierQuadratic(curve, inverse, x); });
}
} // namespace

void Forms::InterpolationQuadratic(const double* c, double* d, const double* x0, const double* dx,
                                   int32_t count)
{
    // The template argument is the number of coefficients read from c, one more than the degree;
    // it must cover what the evaluator uses.
    FillPolynomial<3>(c, d, x0, dx, count, Quadratic);
}

void Forms::InterpolationQuadraticFloat(const double* c, float* d, const double* x0, const double* dx,
                                        int32_t count)
{
    // The float forms evaluate in double just like the others and round once, in the store.
    FillPolynomial<3>(c, d, x0, dx, count, Quadratic);
}

void Forms::InterpolationCubic(const double* c, double* d, const double* x0, const double* dx, int32_t count)
{
    FillPolynomial<4>(c, d, x0, dx, count, Cubic);
}

void Forms::InterpolationCubicFloat(const double* c, float* d, const double* x0, const double* dx,
                                    int32_t count)
{
    FillPolynomial<4>(c, d, x0, dx, count, Cubic);
}

void Forms::InterpolationFourthOrder(const double* c, double* d, const double* x0, const double* dx,
                                     int32_t count)
{
    FillPolynomial<5>(c, d, x0, dx, count, FourthOrder);
}

void Forms::InterpolationFourthOrderFloat(const double* c, float* d, const double* x0, const double* dx,
                                          int32_t count)
{
    FillPolynomial<5>(c, d, x0, dx, count, FourthOrder);
}

void Forms::InterpolationBezierQuadratic(const double* c, const double* r, double* d, const double* x0,
                                         const double* dx, int32_t count)
{
    FillBezierQuadratic(c, r, d, x0, dx, count);
}

void Forms::InterpolationBezierQuadraticFloat(const double* c, const double* r, float* d, const double* x0,
                                              const double* dx, int32_t count)
{
    FillBezierQuadratic(c, r, d, x0, dx, count);
}

#endif
