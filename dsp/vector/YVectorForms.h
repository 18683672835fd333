// The ground the vector routine families share: their contract, the plain loops' helpers, the walk over
// the wide forms' groups, the AVX2 form and the processor probe that chooses it.
#pragma once

#include "core/module/YProcessorFeatures.h"

#include <atomic>
#include <cmath>
#include <cstdint>

#if defined(__x86_64__)
#define Y_VECTOR_ROUTINES_X86 1
#else
#define Y_VECTOR_ROUTINES_X86 0
#endif

// Contract of every routine:
// - Arrays are pointers to their first element, owned by the caller and aligned to their element size
//   only; destinations come first. A complex value is two floats, real part first; a complex count
//   counts values.
// - A count of 0 (or, where the count is signed, below 1) reads and writes no element of an array;
//   the sums then store 0. Routines never allocate, lock, throw or keep state: reentrant, and safe on the
//   audio thread.
// - A destination may be the very same array as a source of the same length; partial overlap is not
//   supported.
// - Each element follows its formula's operations and operand order, every operation rounded in the
//   current rounding mode, with flush-to-zero and denormals-are-zero as the caller set them; the result
//   does not depend on where the arrays lie. Maximum, minimum and clamp keep their second operand (the
//   element or the bound) when the two are equal or either is not a number.
// - All forms of a routine give the same bits, except that the sign and payload of a not-a-number
//   result are not pinned.
//
// The entries of YVectorRoutines choose the form at run time: AVX2 where YProcessorFeatures::HasAVX2
// says so (element-wise real and complex routines, conversions, panning transfers), else SSE2 on
// x86-64, and the portable plain loops on other processors. The forms are public for tests and
// benchmarks.

#if Y_VECTOR_ROUTINES_X86
// The routines both x86 forms have, declared once for SSE2 and AVX2 alike: the element-wise real and
// complex ones (YVectorArithmetic) and the conversions and panning transfers (YVectorConversions); each
// form's sources define them for its width. The duplicate-and-alternate-add complex form gives the same
// bits as the plain one, so it is that one.
#define Y_VECTOR_ELEMENTWISE_ROUTINES                                                                        \
    static void Add(float* buffer, uint32_t count, float value);                                             \
    static void AddDst(float* d, const float* s, uint32_t count);                                            \
    static void Subtract(float* d, const float* s, uint32_t count);                                          \
    static void Limit(float* buffer, uint32_t count, float low, float high);                                 \
    static void MultiplySrc(float* buffer, uint32_t count, float factor);                                    \
    static void MultiplySrcDst(float* d, const float* s, uint32_t count, float factor);                      \
    static void MultiplySrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor);          \
    static void MultiplyAddSrcDst(float* d, const float* s, uint32_t count, float factor);                   \
    static void MultiplyAddSrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor);       \
    static void MultiplyArraysSrc2Dst(float* d, const float* a, const float* b, uint32_t count);             \
    static void MultiplyArraysSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,         \
                                           float value);                                                     \
    static void MultiplyArraysSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,             \
                                            uint32_t count, float value);                                    \
    static void MultiplyAndAddArrays(float* d, const float* a, float fa, const float* b, float fb,           \
                                     uint32_t count);                                                        \
    static void MultiplyArraysAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count);          \
    static void MultiplyArraysAddSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,      \
                                              float value);                                                  \
    static void MultiplyArraysAddSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,          \
                                               uint32_t count, float value);                                 \
    static void MultiplyAndMaximize(float* d, const float* s, uint32_t count, float multiplier,              \
                                    float addend);                                                           \
    static void MultiplyArraysComplexSrc2Dst(float* d, const float* a, const float* b, uint32_t count);      \
    static void MultiplyArraysComplexAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count);   \
    static void MultiplyArraysComplexAddSrc2DstSSE3(float* d, const float* a, const float* b,                \
                                                    uint32_t count)                                          \
    {                                                                                                        \
        MultiplyArraysComplexAddSrc2Dst(d, a, b, count);                                                     \
    }                                                                                                        \
    static void ComputeMagnitudes(float* d, const float* s, uint32_t count);

#define Y_VECTOR_CONVERSION_ROUTINES                                                                         \
    static void ConvertInt16toFloat(float* d, const int16_t* s, uint32_t count, float scale);                \
    static void ConvertInt32toFloat(float* d, const int32_t* s, uint32_t count, float scale);                \
    static void ConvertFloattoInt16(int16_t* d, const float* s, uint32_t count, float scale);                \
    static void ConvertFloattoInt32(int32_t* d, const float* s, uint32_t count, float scale);                \
    static void ConvertFloattoInt16Limit(int16_t* d, const float* s, uint32_t count, float scale, float low, \
                                         float high);                                                        \
    static void ConvertFloattoInt32Limit(int32_t* d, const float* s, uint32_t count, float scale, float low, \
                                         float high);                                                        \
    static void TransferBufferPan(float* d1, float* d2, const float* s1, const float* s2, uint32_t count,    \
                                  float g11, float g21, float g12, float g22);                               \
    static void TransferBufferPanEnvelope(float* d1, float* d2, const float* s1, const float* s2,            \
                                          const float* e, uint32_t count, float g11, float g21, float g12,   \
                                          float g22);                                                        \
    static void TransferBufferPanAdd(float* d1, float* d2, const float* s1, const float* s2, uint32_t count, \
                                     float g11, float g21, float g12, float g22);                            \
    static void TransferBufferPanAddEnvelope(float* d1, float* d2, const float* s1, const float* s2,         \
                                             const float* e, uint32_t count, float g11, float g21,           \
                                             float g12, float g22);
#endif

// Each family (YVectorReductions, YVectorArithmetic, YVectorConversions, YVectorInterpolation,
// YVectorFilterLoops) derives from YVectorForms and holds its plain loops, its SSE2 form and its entries;
// YVectorRoutines gathers them under one name.
struct YVectorForms
{
    // The plain loops' helpers, which every family's plain loops build on.
    struct PortableHelpers
    {
        // f(i) for every i below count, in order. The helpers below are shared with the x86-64 forms,
        // which hand their last few elements and their reductions' partials to them.
        template <class F>
        static void ForEach(uint32_t count, F f)
        {
            for (uint32_t i = 0; i < count; ++i)
            {
                f(i);
            }
        }

        // The processor's maximum and minimum: the running value first, the element second.
        static float MaxOf(float running, float element) { return running > element ? running : element; }
        static float MinOf(float running, float element) { return running < element ? running : element; }
        static double MaxOf(double running, double element) { return running > element ? running : element; }
        // |x| by clearing the sign bit: |-0| = +0.
        static float AbsOf(float x) { return std::fabs(x); }
    };

    // For the wide forms: runs block(i) for the groups of Width elements from the first, four groups per
    // step while they last, and returns where the remaining count mod Width elements start.
    template <uint32_t Width, class Block>
    static uint32_t Groups(uint32_t count, Block block)
    {
        uint32_t i = 0;
        for (; count - i >= 4 * Width; i += 4 * Width)
        {
            block(i);
            block(i + Width);
            block(i + 2 * Width);
            block(i + 3 * Width);
        }
        for (; count - i >= Width; i += Width)
        {
            block(i);
        }
        return i;
    }

#if Y_VECTOR_ROUTINES_X86
    // Eight floats per operation (dsp/vector/detail/YVectorRoutinesAVX2.cpp); only where
    // YProcessorFeatures::HasAVX2 is set. One struct for the element-wise, complex, conversion and
    // panning families, as their one source file holds them all.
    struct AVX2
    {
        Y_VECTOR_ELEMENTWISE_ROUTINES
        Y_VECTOR_CONVERSION_ROUTINES
    };

    // Whether the wide form runs. The processor is probed on the first call; racing first callers store
    // the same answer, and later calls only load it.
    static bool UsesWide()
    {
        const int8_t wide = s_wide.load(std::memory_order_relaxed);
        return wide >= 0 ? wide != 0 : ProbeWide();
    }
    [[gnu::cold, gnu::noinline]] static bool ProbeWide()
    {
        const bool wide = YProcessorFeatures::Get().HasAVX2;
        s_wide.store(wide ? 1 : 0, std::memory_order_relaxed);
        return wide;
    }
    static inline std::atomic<int8_t> s_wide{-1};
#else
    static constexpr bool UsesWide()
    {
        return false;
    }
#endif
};
