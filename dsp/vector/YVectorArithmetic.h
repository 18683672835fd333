// Element-wise arithmetic on real and complex float arrays (sums, products, clamps, magnitudes), with
// its forms.
#pragma once

#include "dsp/vector/YVectorForms.h"

#include <cmath>
#include <cstdint>

// The element-wise real and complex routines of YVectorRoutines (the contract is YVectorForms'): AVX2
// where the processor has it, else SSE2 on x86-64, else the plain loops.
struct YVectorArithmetic : YVectorForms
{
    // The plain loops: the contract written out, and the only form on processors other than x86-64.
    struct Portable : PortableHelpers
    {
        // The count comes before the value and is unsigned, so a caller with a signed length must
        // clamp it first. YVector::AddCI does so through Count, which turns -3 into 0; a bare
        // conversion would ask for 4294967293 elements.
        static void Add(float* buffer, uint32_t count, float value)
        {
            ForEach(count, [=](uint32_t i) { buffer[i] = buffer[i] + value; });
        }
        static void AddDst(float* d, const float* s, uint32_t count)
        {
            // The old d[i] is an operand, so d must hold valid values before the call;
            // YVector::AddI passes its srcDst here as d.
            ForEach(count, [=](uint32_t i) { d[i] = s[i] + d[i]; });
        }
        // The destination is the minuend: d[i] = 5 and s[i] = 2 leave 3, not -3. Unlike AddDst,
        // the operands cannot be swapped.
        static void Subtract(float* d, const float* s, uint32_t count)
        {
            ForEach(count, [=](uint32_t i) { d[i] = d[i] - s[i]; });
        }
        static void Limit(float* buffer, uint32_t count, float low, float high)
        {
            // The lower bound is applied first and the upper bound last, which settles the odd
            // cases. With bounds -1 and 1, a NaN leaves MaxOf as -1 and stays -1, while 3 becomes
            // 1. With low = 2 and high = 1, the inner step gives at least 2 and the outer one
            // brings it to 1; the reverse nesting would give 2.
            ForEach(count, [=](uint32_t i) { buffer[i] = MinOf(MaxOf(buffer[i], low), high); });
        }
        // Despite the name, the buffer is source and destination at once; MultiplySrcDst is the
        // form that leaves its source alone.
        static void MultiplySrc(float* buffer, uint32_t count, float factor)
        {
            ForEach(count, [=](uint32_t i) { buffer[i] = buffer[i] * factor; });
        }
        static void MultiplySrcDst(float* d, const float* s, uint32_t count, float factor)
        {
            ForEach(count, [=](uint32_t i) { d[i] = s[i] * factor; });
        }
        static void MultiplySrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor)
        {
            // The product is formed once, stored in d2[i] and passed on to d[i], so both
            // destinations receive the same value. Neither is read beforehand, so their earlier
            // contents do not matter.
            ForEach(count, [=](uint32_t i) { d[i] = d2[i] = s[i] * factor; });
        }
        // The factor scales s[i] alone and the old d[i] enters at full weight: s[i] = 4, factor =
        // 0.5 and d[i] = 10 give 12.
        static void MultiplyAddSrcDst(float* d, const float* s, uint32_t count, float factor)
        {
            ForEach(count, [=](uint32_t i) { d[i] = s[i] * factor + d[i]; });
        }
        static void MultiplyAddSrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor)
        {
            ForEach(count,
                    [=](uint32_t i)
                    {
                        // The product is taken before either write, so both sums add the same t,
                        // and the write to d[i] cannot change what is added to d2[i].
                        const float t = s[i] * factor;
                        d[i] = t + d[i];
                        d2[i] = t + d2[i];
                    });
        }
        static void MultiplyArraysSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
        {
            ForEach(count, [=](uint32_t i) { d[i] = a[i] * b[i]; });
        }
        static void MultiplyArraysSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,
                                               float value)
        {
            // The grouping is part of the contract, because float multiplication is not
            // associative. With a[i] = b[i] = 1e30 and value = 1e-30, a[i] * b[i] already
            // overflows to infinity and stays there, whereas scaling b[i] first would give about
            // 1e30. Another form must multiply in this order to match the bits.
            ForEach(count, [=](uint32_t i) { d[i] = (a[i] * b[i]) * value; });
        }
        static void MultiplyArraysSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,
                                                uint32_t count, float value)
        {
            ForEach(count, [=](uint32_t i) { d[i] = d2[i] = (a[i] * b[i]) * value; });
        }
        // Each gain follows its own array in the argument list. With a[i] = 4, fa = 0.25, b[i] = 8
        // and fb = 0.75 the result is 1 + 6 = 7, and the old d[i] is overwritten, not added to.
        static void MultiplyAndAddArrays(float* d, const float* a, float fa, const float* b, float fb,
                                         uint32_t count)
        {
            ForEach(count, [=](uint32_t i) { d[i] = a[i] * fa + b[i] * fb; });
        }
        static void MultiplyArraysAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
        {
            ForEach(count, [=](uint32_t i) { d[i] = a[i] * b[i] + d[i]; });
        }
        static void MultiplyArraysAddSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,
                                                  float value)
        {
            // The value scales the product before the old d[i] is added: a[i] = 2, b[i] = 3, value
            // = 0.5 and d[i] = 10 give 13, not 8.
            ForEach(count, [=](uint32_t i) { d[i] = (a[i] * b[i]) * value + d[i]; });
        }
        static void MultiplyArraysAddSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,
                                                   uint32_t count, float value)
        {
            ForEach(count,
                    [=](uint32_t i)
                    {
                        const float t = (a[i] * b[i]) * value;
                        d[i] = t + d[i];
                        d2[i] = t + d2[i];
                    });
        }
        static void MultiplyAndMaximize(float* d, const float* s, uint32_t count, float multiplier,
                                        float addend)
        {
            // The old d[i] is scaled and offset first, then s[i] acts as its floor. With
            // multiplier 0.5, addend 0 and s[i] = 3, a d[i] of 8 becomes 4 on one call and 3 on
            // the next, where s[i] holds it. The scaled value is the first operand of MaxOf, as in
            // Limit, so a NaN in d[i] is replaced by s[i].
            ForEach(count, [=](uint32_t i) { d[i] = MaxOf(d[i] * multiplier + addend, s[i]); });
        }

        // Complex product a·b (+ d when Accumulate), one value; reads everything before writing.
        template <bool Accumulate>
        static void ComplexProduct(float* d, const float* a, const float* b, uint32_t k)
        {
            // Value k occupies floats 2k and 2k + 1, so k = 3 reads floats 6 and 7. Loading the
            // four parts up front lets d be the same array as a or b: otherwise storing the real
            // part would destroy an input the imaginary part still needs.
            const float ar = a[2 * k], ai = a[2 * k + 1], br = b[2 * k], bi = b[2 * k + 1];
            // For (1 + 2i)(3 + 4i) the real part is 3 - 8 = -5 and the imaginary part below is 6 +
            // 4 = 10.
            float re = ar * br - ai * bi;
            float im = ai * br + ar * bi;
            // Without Accumulate, d is never read here and may be uninitialised. With it, a
            // previous 1 + 1i turns the product -5 + 10i into -4 + 11i.
            if constexpr (Accumulate)
            {
                re = re + d[2 * k];
                im = im + d[2 * k + 1];
            }
            d[2 * k] = re;
            d[2 * k + 1] = im;
        }
        static void MultiplyArraysComplexSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
        {
            // The count is in complex values, so a count of 4 covers eight floats of d, a and b.
            // Passing the number of floats would run over twice the length.
            ForEach(count, [=](uint32_t k) { ComplexProduct<false>(d, a, b, k); });
        }
        static void MultiplyArraysComplexAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
        {
            ForEach(count, [=](uint32_t k) { ComplexProduct<true>(d, a, b, k); });
        }
        static void MultiplyArraysComplexAddSrc2DstSSE3(float* d, const float* a, const float* b,
                                                        uint32_t count)
        {
            // This loop needs no special instructions, so forwarding keeps the two names identical
            // in result.
            MultiplyArraysComplexAddSrc2Dst(d, a, b, count);
        }
        static void ComputeMagnitudes(float* d, const float* s, uint32_t count)
        {
            ForEach(count,
                    [=](uint32_t k)
                    {
                        // Two floats are read for one written, so d needs half the length of s:
                        // the pair (3, 4) gives 5. The squares are formed in float without prior
                        // scaling, so a part beyond about 1.8e19 makes the result infinity.
                        const float re = s[2 * k], im = s[2 * k + 1];
                        d[k] = std::sqrt(re * re + im * im);
                    });
        }
    };

#if Y_VECTOR_ROUTINES_X86
    // Four floats per operation (dsp/vector/detail/YVectorArithmeticSSE2.cpp).
    struct SSE2
    {
        // The dispatchers below name both Base and Wide in one expression, so a routine added
        // there must be declared in both forms with matching parameters, and in Portable for other
        // processors.
        Y_VECTOR_ELEMENTWISE_ROUTINES
    };

    // The form every processor of the family has, and the wide form for the routines that have one.
    using Base = SSE2;
    using Wide = AVX2;
#else
    using Base = Portable;
    using Wide = Portable;
#endif

    // Element-wise routines on real arrays (d, d2 destinations, s, a, b sources), for every i < count.
    // buffer[i] = buffer[i] + value.
    static void Add(float* buffer, uint32_t count, float value)
    {
        // The form is chosen once per call, not per element. Where Base and Wide both name
        // Portable, either arm runs the same loop. The dispatchers below follow this pattern.
        UsesWide() ? Wide::Add(buffer, count, value) : Base::Add(buffer, count, value);
    }
    // d[i] = s[i] + d[i].
    static void AddDst(float* d, const float* s, uint32_t count)
    {
        UsesWide() ? Wide::AddDst(d, s, count) : Base::AddDst(d, s, count);
    }
    // d[i] = d[i] - s[i].
    static void Subtract(float* d, const float* s, uint32_t count)
    {
        UsesWide() ? Wide::Subtract(d, s, count) : Base::Subtract(d, s, count);
    }
    // buffer[i] = min(max(buffer[i], low), high): not a number becomes low; low above high gives high.
    static void Limit(float* buffer, uint32_t count, float low, float high)
    {
        // Callers should keep low at or below high; otherwise the whole buffer ends up at high.
        UsesWide() ? Wide::Limit(buffer, count, low, high) : Base::Limit(buffer, count, low, high);
    }
    // buffer[i] = buffer[i]·factor.
    static void MultiplySrc(float* buffer, uint32_t count, float factor)
    {
        // The count and factor convert into each other implicitly, so swapping them still
        // compiles: a factor of 0.5 passed as the count becomes 0 and nothing is scaled.
        // YVector::MulCI takes its arguments in another order and rearranges them here.
        UsesWide() ? Wide::MultiplySrc(buffer, count, factor) : Base::MultiplySrc(buffer, count, factor);
    }
    // d[i] = s[i]·factor.
    static void MultiplySrcDst(float* d, const float* s, uint32_t count, float factor)
    {
        UsesWide() ? Wide::MultiplySrcDst(d, s, count, factor) : Base::MultiplySrcDst(d, s, count, factor);
    }
    // d[i] = d2[i] = s[i]·factor.
    static void MultiplySrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor)
    {
        UsesWide() ? Wide::MultiplySrcDst2(d, d2, s, count, factor)
                   : Base::MultiplySrcDst2(d, d2, s, count, factor);
    }
    // d[i] = s[i]·factor + d[i].
    static void MultiplyAddSrcDst(float* d, const float* s, uint32_t count, float factor)
    {
        UsesWide() ? Wide::MultiplyAddSrcDst(d, s, count, factor)
                   : Base::MultiplyAddSrcDst(d, s, count, factor);
    }
    // t = s[i]·factor; d[i] = t + d[i]; d2[i] = t + d2[i].
    static void MultiplyAddSrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor)
    {
        UsesWide() ? Wide::MultiplyAddSrcDst2(d, d2, s, count, factor)
                   : Base::MultiplyAddSrcDst2(d, d2, s, count, factor);
    }
    // d[i] = a[i]·b[i].
    static void MultiplyArraysSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
    {
        UsesWide() ? Wide::MultiplyArraysSrc2Dst(d, a, b, count)
                   : Base::MultiplyArraysSrc2Dst(d, a, b, count);
    }
    // d[i] = (a[i]·b[i])·value.
    static void MultiplyArraysSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,
                                           float value)
    {
        UsesWide() ? Wide::MultiplyArraysSrc2DstValue(d, a, b, count, value)
                   : Base::MultiplyArraysSrc2DstValue(d, a, b, count, value);
    }
    // d[i] = d2[i] = (a[i]·b[i])·value.
    static void MultiplyArraysSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,
                                            uint32_t count, float value)
    {
        UsesWide() ? Wide::MultiplyArraysSrc2Dst2Value(d, d2, a, b, count, value)
                   : Base::MultiplyArraysSrc2Dst2Value(d, d2, a, b, count, value);
    }
    // d[i] = a[i]·fa + b[i]·fb.
    static void MultiplyAndAddArrays(float* d, const float* a, float fa, const float* b, float fb,
                                     uint32_t count)
    {
        UsesWide() ? Wide::MultiplyAndAddArrays(d, a, fa, b, fb, count)
                   : Base::MultiplyAndAddArrays(d, a, fa, b, fb, count);
    }
    // d[i] = a[i]·b[i] + d[i].
    static void MultiplyArraysAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
    {
        // YVector::AddProduct arrives here with its last buffer moved to the front, since
        // destinations lead in this family.
        UsesWide() ? Wide::MultiplyArraysAddSrc2Dst(d, a, b, count)
                   : Base::MultiplyArraysAddSrc2Dst(d, a, b, count);
    }
    // d[i] = (a[i]·b[i])·value + d[i].
    static void MultiplyArraysAddSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,
                                              float value)
    {
        UsesWide() ? Wide::MultiplyArraysAddSrc2DstValue(d, a, b, count, value)
                   : Base::MultiplyArraysAddSrc2DstValue(d, a, b, count, value);
    }
    // t = (a[i]·b[i])·value; d[i] = t + d[i]; d2[i] = t + d2[i].
    static void MultiplyArraysAddSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,
                                               uint32_t count, float value)
    {
        UsesWide() ? Wide::MultiplyArraysAddSrc2Dst2Value(d, d2, a, b, count, value)
                   : Base::MultiplyArraysAddSrc2Dst2Value(d, d2, a, b, count, value);
    }
    // d[i] = max(d[i]·multiplier + addend, s[i]).
    static void MultiplyAndMaximize(float* d, const float* s, uint32_t count, float multiplier, float addend)
    {
        UsesWide() ? Wide::MultiplyAndMaximize(d, s, count, multiplier, addend)
                   : Base::MultiplyAndMaximize(d, s, count, multiplier, addend);
    }

    // Complex arrays, count in complex values: a·b has real part ar·br - ai·bi and imaginary part
    // ai·br + ar·bi.
    // d[k] = a[k]·b[k].
    static void MultiplyArraysComplexSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
    {
        // YVector::MulComplexI has its own loop and does not pass through here, so a change to
        // this routine leaves that one as it was.
        UsesWide() ? Wide::MultiplyArraysComplexSrc2Dst(d, a, b, count)
                   : Base::MultiplyArraysComplexSrc2Dst(d, a, b, count);
    }
    // d[k] = a[k]·b[k] + d[k], real and imaginary parts added separately.
    static void MultiplyArraysComplexAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
    {
        UsesWide() ? Wide::MultiplyArraysComplexAddSrc2Dst(d, a, b, count)
                   : Base::MultiplyArraysComplexAddSrc2Dst(d, a, b, count);
    }
    // The same bits as MultiplyArraysComplexAddSrc2Dst, on any processor.
    static void MultiplyArraysComplexAddSrc2DstSSE3(float* d, const float* a, const float* b, uint32_t count)
    {
        // The call goes back through the dispatcher above rather than to a form of its own, so it
        // too runs the AVX2 form where the processor has it.
        MultiplyArraysComplexAddSrc2Dst(d, a, b, count);
    }
    // d[k] (floats) = sqrt(re² + im²) of s[k] (complex), for every k < count.
    static void ComputeMagnitudes(float* d, const float* s, uint32_t count)
    {
        // YVector::Magnitude computes the same formula in a separate loop; the two have to be
        // changed together if they are to keep agreeing.
        UsesWide() ? Wide::ComputeMagnitudes(d, s, count) : Base::ComputeMagnitudes(d, s, count);
    }
};
