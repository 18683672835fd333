// SSE2 forms of the vector reductions: four partials in one vector, the rest by the plain loops.
#include "dsp/vector/YVectorRoutines.h"

#if Y_VECTOR_ROUTINES_X86

#include "dsp/vector/detail/YVectorRoutinesSSE2.h"

#include <emmintrin.h>

using Forms = YVectorReductions::SSE2;
using Portable = YVectorReductions::Portable;

namespace
{
__m128 AbsV(__m128 v)
{
    // The mask clears the sign bit and keeps the rest, so -0 becomes 0 and a NaN stays a NaN.
    return _mm_and_ps(v, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
}

// The four partials of a reduction as a vector: lane j holds partial j. The rest of the elements, fewer
// than four, go to their partials one by one; then the partials are combined.
template <class Fold, class Term>
void Finish(__m128 partials, uint32_t from, uint32_t count, float* result, Fold fold, Term term)
{
    // The aligned store below needs this 16-byte alignment.
    alignas(16) float p[4];
    _mm_store_ps(p, partials);
    Portable::FoldPartials(p, from, count, fold, term);
    *result = Portable::Combine(p, fold);
}

template <class VTerm, class Term>
void Sum(uint32_t count, float* result, VTerm vterm, Term term)
{
    // Lane j adds up elements j, j + 4, j + 8 and so on. This fixes the order of the additions,
    // and with it the rounding; a single running sum could differ in the last bits.
    __m128 acc = _mm_setzero_ps();
    const uint32_t i =
        YVectorRoutines::Groups<4>(count, [&](uint32_t k) { acc = _mm_add_ps(acc, vterm(k)); });
    Finish(acc, i, count, result, Portable::Plus{}, term);
}

// A seeded reduction from four or more elements; fewer take the plain loop.
template <class VFold, class Fold, class VTerm, class Term>
void Seeded(const float* s, uint32_t count, float* result, VFold vfold, Fold fold, VTerm vterm, Term term)
{
    // The seed needs four elements. The test also protects the subtraction below, where an
    // unsigned count of 2 would wrap to 4294967294.
    if (count < 4)
    {
        Portable::Seeded(s, count, result, fold, term);
        return;
    }
    __m128 acc = vterm(Ld(s));
    // The index k counts from after the seed, hence the extra 4 in both places. For a count of 11
    // one group follows the seed, i is 8, and three elements are left to Finish.
    const uint32_t i = 4 + YVectorRoutines::Groups<4>(count - 4, [&](uint32_t k)
                                                      { acc = vfold(acc, vterm(Ld(s + 4 + k))); });
    Finish(acc, i, count, result, fold, [=](uint32_t k) { return term(s[k]); });
}

struct VMax
{
    // When either operand is NaN the second one is returned. As the new elements come second, a
    // NaN enters its lane but the next number there replaces it; swapping the operands would
    // change that.
    __m128 operator()(__m128 a, __m128 b) const { return _mm_max_ps(a, b); }
};
struct VMin
{
    __m128 operator()(__m128 a, __m128 b) const { return _mm_min_ps(a, b); }
};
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

void Forms::GetRange(const float* s, uint32_t count, float* minimum, float* maximum)
{
    if (count < 4)
    {
        Portable::GetRange(s, count, minimum, maximum);
        return;
    }
    // Both extremes start from the same four elements, so no artificial start value can show up in
    // a result.
    __m128 lo = Ld(s), hi = lo;
    const uint32_t i = 4 + YVectorRoutines::Groups<4>(count - 4,
                                                      [&](uint32_t k)
                                                      {
                                                          const __m128 v = Ld(s + 4 + k);
                                                          lo = _mm_min_ps(lo, v);
                                                          hi = _mm_max_ps(hi, v);
                                                      });
    const auto element = [=](uint32_t k) { return s[k]; };
    // The tail is walked twice, once for each extreme, with separate partials.
    Finish(lo, i, count, minimum, Portable::Min{}, element);
    Finish(hi, i, count, maximum, Portable::Max{}, element);
}

void Forms::GetMaxAbs(const float* s, uint32_t count, float* result)
{
    // The absolute value is applied to the seed as well as to later groups, so a leading negative
    // element enters with its magnitude.
    Seeded(s, count, result, VMax{}, Portable::Max{}, VAbs{}, Portable::Abs{});
}

void Forms::GetSum(const float* s, uint32_t count, float* result)
{
    Sum(
        count, result, [=](uint32_t k) { return Ld(s + k); }, [=](uint32_t k) { return s[k]; });
}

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
            // The square of the loaded vector needs one load; the tail squares its elements in the
            // same way.
            const __m128 v = Ld(s + k);
            return _mm_mul_ps(v, v);
        },
        [=](uint32_t k) { return s[k] * s[k]; });
}

void Forms::GetSumOfMultiplies(const float* a, const float* b, uint32_t count, float* result)
{
    // Products are rounded before they are added, in the groups and in the tail expression alike.
    Sum(
        count, result, [=](uint32_t k) { return _mm_mul_ps(Ld(a + k), Ld(b + k)); },
        [=](uint32_t k) { return a[k] * b[k]; });
}

#endif
