// AVX2 forms of the element-wise, complex, conversion and panning routines: eight floats per operation.
#include "dsp/vector/YVectorRoutines.h"

#if Y_VECTOR_ROUTINES_X86

#include <immintrin.h>

// This file alone is compiled for AVX2 (never FMA: the results are pinned). It uses nothing inline that
// other files emit too (no standard library, no portable forms): the linker could keep this file's AVX2
// copy of such a function for every caller. YVectorRoutines::Groups only ever gets this file's own
// lambdas, so its copies stay local. What is left after the blocks of eight goes to the SSE2 form.

using Forms = YVectorRoutines::AVX2;
using Narrow = YVectorRoutines::SSE2;

namespace
{
__m256 Ld(const float* p)
{
    // Loads and stores here accept any address, so the routines put no 32-byte alignment demand on
    // their buffers.
    return _mm256_loadu_ps(p);
}
void St(float* p, __m256 v)
{
    _mm256_storeu_ps(p, v);
}
__m256 Splat(float v)
{
    return _mm256_set1_ps(v);
}

// Runs block(i) for the groups of Width elements (see YVectorRoutines::Groups), then rest(i) for what is
// left, if anything.
template <uint32_t Width, class Block, class Rest>
void Blocks(uint32_t count, Block block, Rest rest)
{
    const uint32_t i = YVectorRoutines::Groups<Width>(count, block);
    // The rest handler gets the index of the first element not yet done, and the callers derive
    // pointers and remaining count from it. A count of 21 runs blocks at 0 and 8, then rest(16)
    // with five left; a count of 16 makes no further call.
    if (i < count)
    {
        rest(i);
    }
}
} // namespace

void Forms::Add(float* buffer, uint32_t count, float value)
{
    const __m256 v = Splat(value);
    Blocks<8>(
        count, [=](uint32_t k) { St(buffer + k, _mm256_add_ps(Ld(buffer + k), v)); },
        [=](uint32_t i) { Narrow::Add(buffer + i, count - i, value); });
}

void Forms::AddDst(float* d, const float* s, uint32_t count)
{
    // The old destination is loaded before the block is stored, which is what makes the in-place
    // sum work.
    Blocks<8>(
        count, [=](uint32_t k) { St(d + k, _mm256_add_ps(Ld(s + k), Ld(d + k))); },
        [=](uint32_t i) { Narrow::AddDst(d + i, s + i, count - i); });
}

void Forms::Subtract(float* d, const float* s, uint32_t count)
{
    // The source is taken from the destination: d = 5 and s = 2 leave 3.
    Blocks<8>(
        count, [=](uint32_t k) { St(d + k, _mm256_sub_ps(Ld(d + k), Ld(s + k))); },
        [=](uint32_t i) { Narrow::Subtract(d + i, s + i, count - i); });
}

void Forms::Limit(float* buffer, uint32_t count, float low, float high)
{
    const __m256 lo = Splat(low), hi = Splat(high);
    // The lower limit is applied first. If low is above high the result is high, and a NaN comes
    // out as low, because the maximum returns its second operand when the first is NaN.
    Blocks<8>(
        count, [=](uint32_t k) { St(buffer + k, _mm256_min_ps(_mm256_max_ps(Ld(buffer + k), lo), hi)); },
        [=](uint32_t i) { Narrow::Limit(buffer + i, count - i, low, high); });
}

void Forms::MultiplySrc(float* buffer, uint32_t count, float factor)
{
    const __m256 f = Splat(factor);
    Blocks<8>(
        count, [=](uint32_t k) { St(buffer + k, _mm256_mul_ps(Ld(buffer + k), f)); },
        [=](uint32_t i) { Narrow::MultiplySrc(buffer + i, count - i, factor); });
}

void Forms::MultiplySrcDst(float* d, const float* s, uint32_t count, float factor)
{
    const __m256 f = Splat(factor);
    Blocks<8>(
        count, [=](uint32_t k) { St(d + k, _mm256_mul_ps(Ld(s + k), f)); },
        [=](uint32_t i) { Narrow::MultiplySrcDst(d + i, s + i, count - i, factor); });
}

void Forms::MultiplySrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor)
{
    const __m256 f = Splat(factor);
    Blocks<8>(
        count,
        [=](uint32_t k)
        {
            // The product is formed once, before either store, so within a block s may be the same
            // buffer as d or d2.
            const __m256 t = _mm256_mul_ps(Ld(s + k), f);
            St(d2 + k, t);
            St(d + k, t);
        },
        [=](uint32_t i) { Narrow::MultiplySrcDst2(d + i, d2 + i, s + i, count - i, factor); });
}

void Forms::MultiplyAddSrcDst(float* d, const float* s, uint32_t count, float factor)
{
    const __m256 f = Splat(factor);
    // Product and sum are two separately rounded steps. Merging them into one fused operation
    // would change the last bits of the results.
    Blocks<8>(
        count, [=](uint32_t k) { St(d + k, _mm256_add_ps(_mm256_mul_ps(Ld(s + k), f), Ld(d + k))); },
        [=](uint32_t i) { Narrow::MultiplyAddSrcDst(d + i, s + i, count - i, factor); });
}

void Forms::MultiplyAddSrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor)
{
    const __m256 f = Splat(factor);
    Blocks<8>(
        count,
        [=](uint32_t k)
        {
            const __m256 t = _mm256_mul_ps(Ld(s + k), f);
            // Both sums are formed before either store. If d and d2 were the same buffer, t would
            // be added once, not twice.
            const __m256 o = _mm256_add_ps(t, Ld(d + k));
            const __m256 o2 = _mm256_add_ps(t, Ld(d2 + k));
            St(d + k, o);
            St(d2 + k, o2);
        },
        [=](uint32_t i) { Narrow::MultiplyAddSrcDst2(d + i, d2 + i, s + i, count - i, factor); });
}

void Forms::MultiplyArraysSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
{
    Blocks<8>(
        count, [=](uint32_t k) { St(d + k, _mm256_mul_ps(Ld(a + k), Ld(b + k))); },
        [=](uint32_t i) { Narrow::MultiplyArraysSrc2Dst(d + i, a + i, b + i, count - i); });
}

void Forms::MultiplyArraysSrc2DstValue(float* d, const float* a, const float* b, uint32_t count, float value)
{
    const __m256 v = Splat(value);
    // The two arrays are multiplied first and the value comes last. The order matters at the
    // extremes: 1e20 times 1e20 overflows to infinity, and a value of 1e-10 does not bring it
    // back.
    Blocks<8>(
        count, [=](uint32_t k) { St(d + k, _mm256_mul_ps(_mm256_mul_ps(Ld(a + k), Ld(b + k)), v)); },
        [=](uint32_t i) { Narrow::MultiplyArraysSrc2DstValue(d + i, a + i, b + i, count - i, value); });
}

void Forms::MultiplyArraysSrc2Dst2Value(float* d, float* d2, const float* a, const float* b, uint32_t count,
                                        float value)
{
    const __m256 v = Splat(value);
    Blocks<8>(
        count,
        [=](uint32_t k)
        {
            // Same order of factors as in the single-output form, so both give equal bits for
            // equal inputs.
            const __m256 t = _mm256_mul_ps(_mm256_mul_ps(Ld(a + k), Ld(b + k)), v);
            St(d2 + k, t);
            St(d + k, t);
        },
        [=](uint32_t i)
        { Narrow::MultiplyArraysSrc2Dst2Value(d + i, d2 + i, a + i, b + i, count - i, value); });
}

void Forms::MultiplyAndAddArrays(float* d, const float* a, float fa, const float* b, float fb, uint32_t count)
{
    // Each factor belongs to the array named before it. With a = 2, fa = 0.5, b = 4 and fb = 0.25
    // the element becomes 1 + 1 = 2, and the old content of d plays no part.
    const __m256 va = Splat(fa), vb = Splat(fb);
    Blocks<8>(
        count,
        [=](uint32_t k)
        { St(d + k, _mm256_add_ps(_mm256_mul_ps(Ld(a + k), va), _mm256_mul_ps(Ld(b + k), vb))); },
        [=](uint32_t i) { Narrow::MultiplyAndAddArrays(d + i, a + i, fa, b + i, fb, count - i); });
}

void Forms::MultiplyArraysAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
{
    // The product is added to what d already holds, so d must contain valid values before the
    // call.
    Blocks<8>(
        count, [=](uint32_t k) { St(d + k, _mm256_add_ps(_mm256_mul_ps(Ld(a + k), Ld(b + k)), Ld(d + k))); },
        [=](uint32_t i) { Narrow::MultiplyArraysAddSrc2Dst(d + i, a + i, b + i, count - i); });
}

void Forms::MultiplyArraysAddSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,
                                          float value)
{
    const __m256 v = Splat(value);
    // The order is a times b, then the value, then the old destination; the tail gets the same
    // value.
    Blocks<8>(
        count,
        [=](uint32_t k)
        { St(d + k, _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(Ld(a + k), Ld(b + k)), v), Ld(d + k))); },
        [=](uint32_t i) { Narrow::MultiplyArraysAddSrc2DstValue(d + i, a + i, b + i, count - i, value); });
}

void Forms::MultiplyArraysAddSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,
                                           uint32_t count, float value)
{
    const __m256 v = Splat(value);
    Blocks<8>(
        count,
        [=](uint32_t k)
        {
            const __m256 t = _mm256_mul_ps(_mm256_mul_ps(Ld(a + k), Ld(b + k)), v);
            // As in MultiplyAddSrcDst2, the two old destinations are read before anything is
            // written.
            const __m256 o = _mm256_add_ps(t, Ld(d + k));
            const __m256 o2 = _mm256_add_ps(t, Ld(d2 + k));
            St(d + k, o);
            St(d2 + k, o2);
        },
        [=](uint32_t i)
        { Narrow::MultiplyArraysAddSrc2Dst2Value(d + i, d2 + i, a + i, b + i, count - i, value); });
}

void Forms::MultiplyAndMaximize(float* d, const float* s, uint32_t count, float multiplier, float addend)
{
    const __m256 m = Splat(multiplier), add = Splat(addend);
    // The destination is both input and output: its old value is scaled and offset, and the source
    // replaces the result where it is larger. With d = 0.8, multiplier 0.5 and addend 0.1 the
    // candidate is 0.5; a source of 0.3 leaves 0.5, one of 0.7 gives 0.7. A NaN on either side
    // yields the source, the second operand.
    Blocks<8>(
        count,
        [=](uint32_t k)
        { St(d + k, _mm256_max_ps(_mm256_add_ps(_mm256_mul_ps(Ld(d + k), m), add), Ld(s + k))); },
        [=](uint32_t i) { Narrow::MultiplyAndMaximize(d + i, s + i, count - i, multiplier, addend); });
}

namespace
{
// Eight complex values from two vectors: real and imaginary parts gathered within each 128-bit lane,
// so the values come in the order 0 1 4 5 | 2 3 6 7; Interleave undoes exactly that order.
void Deinterleave(const float* z, __m256& re, __m256& im)
{
    // Sixteen floats are read, real and imaginary parts alternating, so z must have eight whole
    // complex values.
    const __m256 lo = Ld(z), hi = Ld(z + 8);
    // The shuffle picks the even positions of both vectors for the real parts, the next one the
    // odd positions for the imaginary parts.
    re = _mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0));
    im = _mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1));
}
void Interleave(__m256 re, __m256 im, __m256& lo, __m256& hi)
{
    // The unpack also works within 128-bit lanes. From the order 0 1 4 5 | 2 3 6 7 the lower
    // halves give values 0 to 3 and the upper halves 4 to 7, so no permute across lanes is needed.
    lo = _mm256_unpacklo_ps(re, im);
    hi = _mm256_unpackhi_ps(re, im);
}

void ComplexProducts(const float* a, const float* b, __m256& lo, __m256& hi)
{
    __m256 ar, ai, br, bi;
    Deinterleave(a, ar, ai);
    Deinterleave(b, br, bi);
    // The usual complex product: 1 + 2i times 3 + 4i gives 3 - 8 = -5 for the real part and 6 + 4
    // = 10 for the imaginary part.
    const __m256 re = _mm256_sub_ps(_mm256_mul_ps(ar, br), _mm256_mul_ps(ai, bi));
    const __m256 im = _mm256_add_ps(_mm256_mul_ps(ai, br), _mm256_mul_ps(ar, bi));
    Interleave(re, im, lo, hi);
}
} // namespace

void Forms::MultiplyArraysComplexSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
{
    // The count is in complex values while the pointers are to floats, hence the factor 2 on the
    // offsets. A block of eight values covers sixteen floats, stored as two vectors.
    Blocks<8>(
        count,
        [=](uint32_t j)
        {
            __m256 lo, hi;
            // Both operands are read in full before the stores below, so within a block d may be a
            // or b itself.
            ComplexProducts(a + 2 * j, b + 2 * j, lo, hi);
            St(d + 2 * j, lo);
            St(d + 2 * j + 8, hi);
        },
        [=](uint32_t k)
        { Narrow::MultiplyArraysComplexSrc2Dst(d + 2 * k, a + 2 * k, b + 2 * k, count - k); });
}

void Forms::MultiplyArraysComplexAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
{
    Blocks<8>(
        count,
        [=](uint32_t j)
        {
            __m256 lo, hi;
            ComplexProducts(a + 2 * j, b + 2 * j, lo, hi);
            // Here the products are back in memory order, so they can be added directly to the
            // interleaved destination.
            St(d + 2 * j, _mm256_add_ps(lo, Ld(d + 2 * j)));
            St(d + 2 * j + 8, _mm256_add_ps(hi, Ld(d + 2 * j + 8)));
        },
        [=](uint32_t k)
        { Narrow::MultiplyArraysComplexAddSrc2Dst(d + 2 * k, a + 2 * k, b + 2 * k, count - k); });
}

void Forms::ComputeMagnitudes(float* d, const float* s, uint32_t count)
{
    // Two floats go in for each one that comes out, so s advances by 2 * j where d advances by j.
    Blocks<8>(
        count,
        [=](uint32_t j)
        {
            const __m256 lo = Ld(s + 2 * j), hi = Ld(s + 2 * j + 8);
            // Squaring comes before the parts are separated, so the shuffles below gather squares.
            // A value of 3 + 4i gives 9 and 16, and the root of their sum is 5.
            const __m256 lo2 = _mm256_mul_ps(lo, lo), hi2 = _mm256_mul_ps(hi, hi);
            const __m256 re2 = _mm256_shuffle_ps(lo2, hi2, _MM_SHUFFLE(2, 0, 2, 0));
            const __m256 im2 = _mm256_shuffle_ps(lo2, hi2, _MM_SHUFFLE(3, 1, 3, 1));
            // The magnitudes come as 0 1 4 5 | 2 3 6 7; the pairs are put back in order.
            const __m256 m = _mm256_sqrt_ps(_mm256_add_ps(re2, im2));
            // The permute moves pairs of floats, taking the 64-bit pieces in the order 0, 2, 1, 3:
            // 0 1 | 4 5 | 2 3 | 6 7 becomes 0 to 7. The casts just relabel the bits for an
            // instruction that is defined on doubles.
            St(d + j, _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(m), _MM_SHUFFLE(3, 1, 2, 0))));
        },
        [=](uint32_t k) { Narrow::ComputeMagnitudes(d + k, s + 2 * k, count - k); });
}

namespace
{
__m256i LoadInts(const int32_t* s)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
}
void StoreInts(int32_t* d, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), v);
}

// The low 16 bits of sixteen 32-bit integers, in order, without saturation (see the SSE2 form).
__m256i LowHalves(__m256i lo, __m256i hi)
{
    // The pack works within 128-bit lanes, so the sixteen values come out as 0 to 3, 8 to 11, 4 to
    // 7, 12 to 15.
    const __m256i packed = _mm256_packs_epi32(_mm256_srai_epi32(_mm256_slli_epi32(lo, 16), 16),
                                              _mm256_srai_epi32(_mm256_slli_epi32(hi, 16), 16));
    // Swapping the two middle 64-bit pieces restores the order 0 to 15.
    return _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0));
}

struct Scaled
{
    __m256 scale;
    // Rounding follows the current mode, as in the SSE2 form, so an element converts alike whether
    // it falls in a block or in the tail.
    __m256i operator()(__m256 v) const { return _mm256_cvtps_epi32(_mm256_mul_ps(v, scale)); }
};
struct ClampedScaled
{
    __m256 scale, low, high;
    __m256i operator()(__m256 v) const
    {
        // Clamping is done on the unscaled input. With limits -1 and 1 and scale 32767, an input
        // of -3 becomes -1 and then -32767.
        return _mm256_cvtps_epi32(_mm256_mul_ps(_mm256_min_ps(_mm256_max_ps(v, low), high), scale));
    }
};

template <class Convert, class Rest>
void ToInt16(int16_t* d, const float* s, uint32_t count, Convert convert, Rest rest)
{
    // One vector of 16-bit results needs two vectors of eight floats, so the block is sixteen wide
    // and up to fifteen elements are left to the SSE2 form, which can still take eight of them at
    // once.
    Blocks<16>(
        count,
        [=](uint32_t k)
        {
            const __m256i v = LowHalves(convert(Ld(s + k)), convert(Ld(s + k + 8)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k), v);
        },
        rest);
}

template <class Convert, class Rest>
void ToInt32(int32_t* d, const float* s, uint32_t count, Convert convert, Rest rest)
{
    // Integers of 32 bits match the floats one to one, so eight per block suffice and no
    // reordering is needed.
    Blocks<8>(
        count, [=](uint32_t k) { StoreInts(d + k, convert(Ld(s + k))); }, rest);
}
} // namespace

void Forms::ConvertInt16toFloat(float* d, const int16_t* s, uint32_t count, float scale)
{
    const __m256 f = Splat(scale);
    Blocks<8>(
        count,
        [=](uint32_t k)
        {
            // Eight 16-bit samples fill just a 128-bit vector; a 256-bit load would read eight
            // samples too many.
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
            // This widening extends the sign and keeps the order across the whole vector, so
            // unlike the narrowing direction it needs no permute.
            St(d + k, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(v)), f));
        },
        [=](uint32_t i) { Narrow::ConvertInt16toFloat(d + i, s + i, count - i, scale); });
}

void Forms::ConvertInt32toFloat(float* d, const int32_t* s, uint32_t count, float scale)
{
    const __m256 f = Splat(scale);
    // Integers with more than 24 significant bits are rounded when they become floats, before the
    // scale is applied.
    Blocks<8>(
        count, [=](uint32_t k) { St(d + k, _mm256_mul_ps(_mm256_cvtepi32_ps(LoadInts(s + k)), f)); },
        [=](uint32_t i) { Narrow::ConvertInt32toFloat(d + i, s + i, count - i, scale); });
}

void Forms::ConvertFloattoInt16(int16_t* d, const float* s, uint32_t count, float scale)
{
    // The scale is passed twice: splatted for the blocks, and as a plain float captured by the
    // handler for the tail.
    ToInt16(d, s, count, Scaled{Splat(scale)},
            [=](uint32_t i) { Narrow::ConvertFloattoInt16(d + i, s + i, count - i, scale); });
}

void Forms::ConvertFloattoInt32(int32_t* d, const float* s, uint32_t count, float scale)
{
    ToInt32(d, s, count, Scaled{Splat(scale)},
            [=](uint32_t i) { Narrow::ConvertFloattoInt32(d + i, s + i, count - i, scale); });
}

void Forms::ConvertFloattoInt16Limit(int16_t* d, const float* s, uint32_t count, float scale, float low,
                                     float high)
{
    // The tail handler must pass the same limits on, or the last elements could exceed the range
    // kept by the blocks.
    ToInt16(d, s, count, ClampedScaled{Splat(scale), Splat(low), Splat(high)},
            [=](uint32_t i) { Narrow::ConvertFloattoInt16Limit(d + i, s + i, count - i, scale, low, high); });
}

void Forms::ConvertFloattoInt32Limit(int32_t* d, const float* s, uint32_t count, float scale, float low,
                                     float high)
{
    ToInt32(d, s, count, ClampedScaled{Splat(scale), Splat(low), Splat(high)},
            [=](uint32_t i) { Narrow::ConvertFloattoInt32Limit(d + i, s + i, count - i, scale, low, high); });
}

namespace
{
// Both outputs of eight elements, from the sources s1 and s2 (times e when Envelope).
template <bool Accumulate, bool Envelope, class Rest>
void Pan(float* d1, float* d2, const float* s1, const float* s2, const float* e, uint32_t count, float g11,
         float g21, float g12, float g22, Rest rest)
{
    // In each gain the first digit names the source and the second the output: g21 carries s2 into
    // d1, and g12 carries s1 into d2.
    const __m256 v11 = Splat(g11), v21 = Splat(g21), v12 = Splat(g12), v22 = Splat(g22);
    Blocks<8>(
        count,
        [=](uint32_t k)
        {
            __m256 u1 = Ld(s1 + k), u2 = Ld(s2 + k);
            // The envelope scales both sources before the gains are applied, so it shapes both
            // outputs alike. Without it e is not read and may be null.
            if constexpr (Envelope)
            {
                const __m256 envelope = Ld(e + k);
                u1 = _mm256_mul_ps(u1, envelope);
                u2 = _mm256_mul_ps(u2, envelope);
            }
            // Both mixes use the loaded copies u1 and u2, so storing d1 below cannot disturb the
            // second output even if d1 is one of the sources.
            __m256 o1 = _mm256_add_ps(_mm256_mul_ps(u1, v11), _mm256_mul_ps(u2, v21));
            __m256 o2 = _mm256_add_ps(_mm256_mul_ps(u1, v12), _mm256_mul_ps(u2, v22));
            if constexpr (Accumulate)
            {
                // The old outputs are added last, after the two products have been summed; the
                // SSE2 form uses the same order, which keeps the rounding equal.
                o1 = _mm256_add_ps(o1, Ld(d1 + k));
                o2 = _mm256_add_ps(o2, Ld(d2 + k));
            }
            St(d1 + k, o1);
            St(d2 + k, o2);
        },
        rest);
}
} // namespace

void Forms::TransferBufferPan(float* d1, float* d2, const float* s1, const float* s2, uint32_t count,
                              float g11, float g21, float g12, float g22)
{
    // The first flag is Accumulate and the second Envelope; here the outputs are overwritten and
    // no envelope is passed.
    Pan<false, false>(
        d1, d2, s1, s2, nullptr, count, g11, g21, g12, g22,
        [=](uint32_t i)
        { Narrow::TransferBufferPan(d1 + i, d2 + i, s1 + i, s2 + i, count - i, g11, g21, g12, g22); });
}

void Forms::TransferBufferPanEnvelope(float* d1, float* d2, const float* s1, const float* s2, const float* e,
                                      uint32_t count, float g11, float g21, float g12, float g22)
{
    Pan<false, true>(d1, d2, s1, s2, e, count, g11, g21, g12, g22,
                     [=](uint32_t i) {
                         // All five pointers move on by the same i, so sources, outputs and
                         // envelope stay aligned element by element in the tail.
                         Narrow::TransferBufferPanEnvelope(d1 + i, d2 + i, s1 + i, s2 + i, e + i, count - i,
                                                           g11, g21, g12, g22);
                     });
}

void Forms::TransferBufferPanAdd(float* d1, float* d2, const float* s1, const float* s2, uint32_t count,
                                 float g11, float g21, float g12, float g22)
{
    // Accumulating form: d1 and d2 must hold valid samples on entry, since the mix is added to
    // them.
    Pan<true, false>(
        d1, d2, s1, s2, nullptr, count, g11, g21, g12, g22,
        [=](uint32_t i)
        { Narrow::TransferBufferPanAdd(d1 + i, d2 + i, s1 + i, s2 + i, count - i, g11, g21, g12, g22); });
}

void Forms::TransferBufferPanAddEnvelope(float* d1, float* d2, const float* s1, const float* s2,
                                         const float* e, uint32_t count, float g11, float g21, float g12,
                                         float g22)
{
    // Per element this adds e times the gained sum of the sources: with e = 0.5, s1 = 1, s2 = 0
    // and g11 = 0.8, d1 grows by 0.4.
    Pan<true, true>(d1, d2, s1, s2, e, count, g11, g21, g12, g22,
                    [=](uint32_t i)
                    {
                        Narrow::TransferBufferPanAddEnvelope(d1 + i, d2 + i, s1 + i, s2 + i, e + i, count - i,
                                                             g11, g21, g12, g22);
                    });
}

#endif
