// The vector reductions: the extremes, the largest absolute value and the sums of a float array, with
// their forms.
#pragma once

#include "dsp/vector/YVectorForms.h"

#include <cstdint>

// The reductions of YVectorRoutines (the contract is YVectorForms'): SSE2 on x86-64, else the plain
// loops.
struct YVectorReductions : YVectorForms
{
    // The plain loops: the contract written out, and the only form on processors other than x86-64.
    struct Portable : PortableHelpers
    {
        // The folds and terms of the reductions.
        struct Plus
        {
            float operator()(float a, float b) const { return a + b; }
        };
        struct Max
        {
            float operator()(float a, float b) const { return MaxOf(a, b); }
        };
        struct Min
        {
            float operator()(float a, float b) const { return MinOf(a, b); }
        };
        struct Same
        {
            float operator()(float x) const { return x; }
        };
        struct Abs
        {
            float operator()(float x) const { return AbsOf(x); }
        };

        // Reductions keep four partials, element i folded into partial i mod 4 in order, whatever the
        // address; they are combined as fold(fold(p0, p2), fold(p1, p3)).
        template <class Fold, class Term>
        static void FoldPartials(float* partials, uint32_t from, uint32_t count, Fold fold, Term term)
        {
            for (uint32_t i = from; i < count; ++i)
            {
                partials[i & 3] = fold(partials[i & 3], term(i));
            }
        }
        template <class Fold>
        static float Combine(const float* partials, Fold fold)
        {
            return fold(fold(partials[0], partials[2]), fold(partials[1], partials[3]));
        }
        // Sums start from four zeros.
        template <class Term>
        static void Sum(uint32_t count, float* result, Term term)
        {
            float partials[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            FoldPartials(partials, 0, count, Plus{}, term);
            *result = Combine(partials, Plus{});
        }
        // Seeded reductions start from the first four elements; with fewer, the missing partials start
        // from the first element, and with none nothing is written.
        template <class Fold, class Term>
        static void Seeded(const float* source, uint32_t count, float* result, Fold fold, Term term)
        {
            if (count == 0)
            {
                return;
            }
            float partials[4];
            for (uint32_t j = 0; j < 4; ++j)
            {
                partials[j] = term(source[j < count ? j : 0]);
            }
            FoldPartials(partials, 4, count, fold, [=](uint32_t i) { return term(source[i]); });
            *result = Combine(partials, fold);
        }

        static void GetMax(const float* source, uint32_t count, float* result)
        {
            Seeded(source, count, result, Max{}, Same{});
        }
        static void GetMin(const float* source, uint32_t count, float* result)
        {
            Seeded(source, count, result, Min{}, Same{});
        }
        static void GetRange(const float* source, uint32_t count, float* minimum, float* maximum)
        {
            Seeded(source, count, minimum, Min{}, Same{});
            Seeded(source, count, maximum, Max{}, Same{});
        }
        static void GetMaxAbs(const float* source, uint32_t count, float* result)
        {
            Seeded(source, count, result, Max{}, Abs{});
        }
        static void GetSum(const float* source, uint32_t count, float* result)
        {
            Sum(count, result, [=](uint32_t i) { return source[i]; });
        }
        static void GetSumAbs(const float* source, uint32_t count, float* result)
        {
            Sum(count, result, [=](uint32_t i) { return AbsOf(source[i]); });
        }
        static void GetSumSqr(const float* source, uint32_t count, float* result)
        {
            Sum(count, result, [=](uint32_t i) { return source[i] * source[i]; });
        }
        static void GetSumOfMultiplies(const float* a, const float* b, uint32_t count, float* result)
        {
            Sum(count, result, [=](uint32_t i) { return a[i] * b[i]; });
        }
    };

#if Y_VECTOR_ROUTINES_X86
    // Four partials in one vector (dsp/vector/detail/YVectorReductionsSSE2.cpp).
    struct SSE2
    {
        static void GetMax(const float* source, uint32_t count, float* result);
        static void GetMin(const float* source, uint32_t count, float* result);
        static void GetRange(const float* source, uint32_t count, float* minimum, float* maximum);
        static void GetMaxAbs(const float* source, uint32_t count, float* result);
        static void GetSum(const float* source, uint32_t count, float* result);
        static void GetSumAbs(const float* source, uint32_t count, float* result);
        static void GetSumSqr(const float* source, uint32_t count, float* result);
        static void GetSumOfMultiplies(const float* a, const float* b, uint32_t count, float* result);
    };

    // The form every processor of the family has.
    using Base = SSE2;
#else
    using Base = Portable;
#endif

    // Reductions (source, count, result pointers). GetMax, GetMin, GetRange and GetMaxAbs are seeded
    // from the first elements and write nothing for a count of 0; the sums store 0 then.
    // Largest element.
    static void GetMax(const float* source, uint32_t count, float* result)
    {
        Base::GetMax(source, count, result);
    }
    // Smallest element.
    static void GetMin(const float* source, uint32_t count, float* result)
    {
        Base::GetMin(source, count, result);
    }
    // Smallest element into minimum, largest into maximum.
    static void GetRange(const float* source, uint32_t count, float* minimum, float* maximum)
    {
        Base::GetRange(source, count, minimum, maximum);
    }
    // Largest absolute value.
    static void GetMaxAbs(const float* source, uint32_t count, float* result)
    {
        Base::GetMaxAbs(source, count, result);
    }
    // Sum of the elements.
    static void GetSum(const float* source, uint32_t count, float* result)
    {
        Base::GetSum(source, count, result);
    }
    // Sum of the absolute values.
    static void GetSumAbs(const float* source, uint32_t count, float* result)
    {
        Base::GetSumAbs(source, count, result);
    }
    // Sum of the squares, each square rounded first.
    static void GetSumSqr(const float* source, uint32_t count, float* result)
    {
        Base::GetSumSqr(source, count, result);
    }
    // Sum of a[i]·b[i].
    static void GetSumOfMultiplies(const float* a, const float* b, uint32_t count, float* result)
    {
        Base::GetSumOfMultiplies(a, b, count, result);
    }
};
