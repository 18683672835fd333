// SSE2 forms of the sample conversions and panning transfers: four floats per operation, the rest by the
// plain loops.
#include "dsp/vector/YVectorRoutines.h"

#if Y_VECTOR_ROUTINES_X86

#include "dsp/vector/detail/YVectorRoutinesSSE2.h"

#include <emmintrin.h>

using Forms = YVectorConversions::SSE2;
using Portable = YVectorConversions::Portable;

namespace
{
// Eight 16-bit integers as two vectors of 32-bit integers, sign extended.
void Widen(const int16_t* s, __m128i& lo, __m128i& hi)
{
    // The load takes sixteen bytes with no alignment requirement, so a caller must have eight
    // readable integers at s; ConvertInt16toFloat therefore calls this for whole groups of eight.
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    // Unpacking v with itself puts a copy of the sample in both halves of a 32-bit slot, and the
    // arithmetic shift then drops the lower copy and spreads the sign. For -2 the slot goes from
    // 0xFFFEFFFE to 0xFFFFFFFE, which is -2 again in 32 bits.
    lo = _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16);
    hi = _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16);
}

// The low 16 bits of eight 32-bit integers, without saturation: each is sign extended from its low
// half first, so the saturating pack keeps it as it is.
__m128i Narrow(__m128i lo, __m128i hi)
{
    // Shifting up and back down discards the upper half, so the result wraps: 40000 is 0x9C40,
    // becomes 0xFFFF9C40 or -25536, and passes the pack unchanged. Without the shifts the pack
    // would give 32767 instead.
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
    // With the usual round-to-nearest-even mode a product of 2.5 gives 2 and 3.5 gives 4. A
    // product that is NaN or does not fit 32 bits gives 0x80000000, and Narrow then turns that
    // into 0, since its low half is empty.
    __m128 scale;
    __m128i operator()(__m128 v) const { return _mm_cvtps_epi32(_mm_mul_ps(v, scale)); }
};
struct ClampedScaled
{
    // The limits are in the units of the source, before scaling: with scale 32767 and limits -1
    // and 1, an input of 1.5 becomes 1 and then 32767.
    __m128 scale, low, high;
    __m128i operator()(__m128 v) const
    {
        // The order of operands decides the odd cases. The maximum returns its second operand when
        // v is NaN, so a NaN comes out as low; the minimum runs last, so high wins if low is above
        // it.
        return _mm_cvtps_epi32(_mm_mul_ps(_mm_min_ps(_mm_max_ps(v, low), high), scale));
    }
};

template <class Convert>
uint32_t ToInt16(int16_t* d, const float* s, uint32_t count, Convert convert)
{
    // The return value is the index where the vector work stopped, and the callers resume the
    // plain loop there. For a count of 19 the groups start at 0 and 8, and 16 is returned with
    // three elements left.
    return YVectorRoutines::Groups<8>(count,
                                      [=](uint32_t k)
                                      {
                                          // Two vectors of four floats fill one vector of eight
                                          // 16-bit results, which is why the group here is eight
                                          // wide while ToInt32 works in fours.
                                          const __m128i v =
                                              Narrow(convert(Ld(s + k)), convert(Ld(s + k + 4)));
                                          _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), v);
                                      });
}

template <class Convert>
uint32_t ToInt32(int32_t* d, const float* s, uint32_t count, Convert convert)
{
    return YVectorRoutines::Groups<4>(count, [=](uint32_t k) { StoreInts(d + k, convert(Ld(s + k))); });
}
} // namespace

void Forms::ConvertInt16toFloat(float* d, const int16_t* s, uint32_t count, float scale)
{
    const __m128 f = Splat(scale);
    const uint32_t i = YVectorRoutines::Groups<8>(count,
                                                  [=](uint32_t k)
                                                  {
                                                      // One load of eight integers yields two vectors of
                                                      // floats, stored four elements apart.
                                                      __m128i lo, hi;
                                                      Widen(s + k, lo, hi);
                                                      St(d + k, _mm_mul_ps(_mm_cvtepi32_ps(lo), f));
                                                      St(d + k + 4, _mm_mul_ps(_mm_cvtepi32_ps(hi), f));
                                                  });
    // The tail gets the same scale and pointers moved on by i. It is called even when i equals
    // count, then with a count of 0.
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
                                                      // The conversion to float rounds before the
                                                      // multiplication: an integer beyond 24 significant
                                                      // bits loses its lowest ones, so 16777217 is scaled
                                                      // as 16777216.
                                                      St(d + k, _mm_mul_ps(_mm_cvtepi32_ps(v), f));
                                                  });
    Portable::ConvertInt32toFloat(d + i, s + i, count - i, scale);
}

void Forms::ConvertFloattoInt16(int16_t* d, const float* s, uint32_t count, float scale)
{
    // The conversion object carries the splatted scale into the loop, while the tail below takes
    // the plain float.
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
    // Same path as the unlimited form; just the conversion object differs, so grouping and
    // narrowing stay common to both.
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
// Both outputs of four elements; u1 and u2 are the (enveloped) sources.
template <bool Accumulate>
void Pan(float* d1, float* d2, __m128 u1, __m128 u2, __m128 g11, __m128 g21, __m128 g12, __m128 g22)
{
    // The first digit of a gain is the source and the second the output. With u1 = 1, u2 = 0.5,
    // g11 = 0.8 and g21 = 0.2 the first output is 0.8 + 0.1 = 0.9.
    __m128 o1 = _mm_add_ps(_mm_mul_ps(u1, g11), _mm_mul_ps(u2, g21));
    __m128 o2 = _mm_add_ps(_mm_mul_ps(u1, g12), _mm_mul_ps(u2, g22));
    if constexpr (Accumulate)
    {
        // Both old outputs are loaded before either is stored. If d1 and d2 were the same buffer,
        // the second store would replace the first, not add to it.
        o1 = _mm_add_ps(o1, Ld(d1));
        o2 = _mm_add_ps(o2, Ld(d2));
    }
    St(d1, o1);
    St(d2, o2);
}

// The two flags are resolved at compile time, so the loop has no branch per group; the four public
// transfers below are the four combinations.
template <bool Accumulate, bool Envelope>
uint32_t PanGroups(float* d1, float* d2, const float* s1, const float* s2, const float* e, uint32_t count,
                   float g11, float g21, float g12, float g22)
{
    const __m128 v11 = Splat(g11), v21 = Splat(g21), v12 = Splat(g12), v22 = Splat(g22);
    return YVectorRoutines::Groups<4>(count,
                                      [=](uint32_t k)
                                      {
                                          __m128 u1 = Ld(s1 + k), u2 = Ld(s2 + k);
                                          // Without an envelope e is never used, which lets those
                                          // callers pass nullptr.
                                          if constexpr (Envelope)
                                          {
                                              const __m128 envelope = Ld(e + k);
                                              u1 = _mm_mul_ps(u1, envelope);
                                              u2 = _mm_mul_ps(u2, envelope);
                                          }
                                          // The sources were loaded above, before Pan stores
                                          // anything, so within a group an output may be the same
                                          // buffer as its source.
                                          Pan<Accumulate>(d1 + k, d2 + k, u1, u2, v11, v21, v12, v22);
                                      });
}
} // namespace

void Forms::TransferBufferPan(float* d1, float* d2, const float* s1, const float* s2, uint32_t count,
                              float g11, float g21, float g12, float g22)
{
    const uint32_t i = PanGroups<false, false>(d1, d2, s1, s2, nullptr, count, g11, g21, g12, g22);
    Portable::TransferBufferPan(d1 + i, d2 + i, s1 + i, s2 + i, count - i, g11, g21, g12, g22);
}

void Forms::TransferBufferPanEnvelope(float* d1, float* d2, const float* s1, const float* s2, const float* e,
                                      uint32_t count, float g11, float g21, float g12, float g22)
{
    const uint32_t i = PanGroups<false, true>(d1, d2, s1, s2, e, count, g11, g21, g12, g22);
    // The envelope advances with the sources, so the tail goes on with the gain that belongs to
    // element i.
    Portable::TransferBufferPanEnvelope(d1 + i, d2 + i, s1 + i, s2 + i, e + i, count - i, g11, g21, g12, g22);
}

void Forms::TransferBufferPanAdd(float* d1, float* d2, const float* s1, const float* s2, uint32_t count,
                                 float g11, float g21, float g12, float g22)
{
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

#endif
