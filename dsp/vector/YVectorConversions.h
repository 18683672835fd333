// Sample conversions between float and 16- or 32-bit integer arrays, and the panning transfers of a
// channel pair, with their forms.
#pragma once

#include "dsp/vector/YVectorForms.h"

#include <cmath>
#include <cstdint>

// The sample conversions and panning transfers of YVectorRoutines (the contract is YVectorForms'):
// AVX2 where the processor has it, else SSE2 on x86-64, else the plain loops.
struct YVectorConversions : YVectorForms
{
    // The plain loops: the contract written out, and the only form on processors other than x86-64.
    struct Portable : PortableHelpers
    {
        // Rounds in the current rounding mode as the processor's conversion does: not a number and
        // values outside the 32-bit range give the most negative integer.
        static int32_t RoundToInt32(float v)
        {
            if (!(v >= -2147483648.0f && v < 2147483648.0f))
            {
                return INT32_MIN;
            }
            return int32_t(std::nearbyint(v));
        }
        static void ConvertInt16toFloat(float* d, const int16_t* s, uint32_t count, float scale)
        {
            ForEach(count, [=](uint32_t i) { d[i] = float(s[i]) * scale; });
        }
        static void ConvertInt32toFloat(float* d, const int32_t* s, uint32_t count, float scale)
        {
            ForEach(count, [=](uint32_t i) { d[i] = float(s[i]) * scale; });
        }
        static void ConvertFloattoInt16(int16_t* d, const float* s, uint32_t count, float scale)
        {
            ForEach(count, [=](uint32_t i) { d[i] = int16_t(RoundToInt32(s[i] * scale)); });
        }
        static void ConvertFloattoInt32(int32_t* d, const float* s, uint32_t count, float scale)
        {
            ForEach(count, [=](uint32_t i) { d[i] = RoundToInt32(s[i] * scale); });
        }
        static void ConvertFloattoInt16Limit(int16_t* d, const float* s, uint32_t count, float scale,
                                             float low, float high)
        {
            ForEach(count,
                    [=](uint32_t i) { d[i] = int16_t(RoundToInt32(MinOf(MaxOf(s[i], low), high) * scale)); });
        }
        static void ConvertFloattoInt32Limit(int32_t* d, const float* s, uint32_t count, float scale,
                                             float low, float high)
        {
            ForEach(count, [=](uint32_t i) { d[i] = RoundToInt32(MinOf(MaxOf(s[i], low), high) * scale); });
        }

        // Both outputs of one element, with the old destination values added when Accumulate; every
        // input is read before an output is written.
        template <bool Accumulate>
        static void Pan(float* d1, float* d2, uint32_t i, float u1, float u2, float g11, float g21, float g12,
                        float g22)
        {
            float o1 = u1 * g11 + u2 * g21;
            float o2 = u1 * g12 + u2 * g22;
            if constexpr (Accumulate)
            {
                o1 = o1 + d1[i];
                o2 = o2 + d2[i];
            }
            d1[i] = o1;
            d2[i] = o2;
        }
        static void TransferBufferPan(float* d1, float* d2, const float* s1, const float* s2, uint32_t count,
                                      float g11, float g21, float g12, float g22)
        {
            ForEach(count, [=](uint32_t i) { Pan<false>(d1, d2, i, s1[i], s2[i], g11, g21, g12, g22); });
        }
        static void TransferBufferPanEnvelope(float* d1, float* d2, const float* s1, const float* s2,
                                              const float* e, uint32_t count, float g11, float g21, float g12,
                                              float g22)
        {
            ForEach(count, [=](uint32_t i)
                    { Pan<false>(d1, d2, i, s1[i] * e[i], s2[i] * e[i], g11, g21, g12, g22); });
        }
        static void TransferBufferPanAdd(float* d1, float* d2, const float* s1, const float* s2,
                                         uint32_t count, float g11, float g21, float g12, float g22)
        {
            ForEach(count, [=](uint32_t i) { Pan<true>(d1, d2, i, s1[i], s2[i], g11, g21, g12, g22); });
        }
        static void TransferBufferPanAddEnvelope(float* d1, float* d2, const float* s1, const float* s2,
                                                 const float* e, uint32_t count, float g11, float g21,
                                                 float g12, float g22)
        {
            ForEach(count, [=](uint32_t i)
                    { Pan<true>(d1, d2, i, s1[i] * e[i], s2[i] * e[i], g11, g21, g12, g22); });
        }
    };

#if Y_VECTOR_ROUTINES_X86
    // Four floats per operation (dsp/vector/detail/YVectorConversionsSSE2.cpp).
    struct SSE2
    {
        Y_VECTOR_CONVERSION_ROUTINES
    };

    // The form every processor of the family has, and the wide form for the routines that have one.
    using Base = SSE2;
    using Wide = AVX2;
#else
    using Base = Portable;
    using Wide = Portable;
#endif

    // Sample conversions. Float to integer rounds s[i]·scale in the current rounding mode; not a number
    // and values outside the 32-bit range give -2147483648; the 16-bit forms store the low 16 bits, without
    // saturation. The Limit forms clamp s[i] to [low, high] (in source units; not a number becomes low)
    // before the scale.
    // d[i] = s[i]·scale.
    static void ConvertInt16toFloat(float* d, const int16_t* s, uint32_t count, float scale)
    {
        UsesWide() ? Wide::ConvertInt16toFloat(d, s, count, scale)
                   : Base::ConvertInt16toFloat(d, s, count, scale);
    }
    // d[i] = float(s[i])·scale; magnitudes above 2^24 round to single precision first.
    static void ConvertInt32toFloat(float* d, const int32_t* s, uint32_t count, float scale)
    {
        UsesWide() ? Wide::ConvertInt32toFloat(d, s, count, scale)
                   : Base::ConvertInt32toFloat(d, s, count, scale);
    }
    static void ConvertFloattoInt16(int16_t* d, const float* s, uint32_t count, float scale)
    {
        UsesWide() ? Wide::ConvertFloattoInt16(d, s, count, scale)
                   : Base::ConvertFloattoInt16(d, s, count, scale);
    }
    static void ConvertFloattoInt32(int32_t* d, const float* s, uint32_t count, float scale)
    {
        UsesWide() ? Wide::ConvertFloattoInt32(d, s, count, scale)
                   : Base::ConvertFloattoInt32(d, s, count, scale);
    }
    static void ConvertFloattoInt16Limit(int16_t* d, const float* s, uint32_t count, float scale, float low,
                                         float high)
    {
        UsesWide() ? Wide::ConvertFloattoInt16Limit(d, s, count, scale, low, high)
                   : Base::ConvertFloattoInt16Limit(d, s, count, scale, low, high);
    }
    static void ConvertFloattoInt32Limit(int32_t* d, const float* s, uint32_t count, float scale, float low,
                                         float high)
    {
        UsesWide() ? Wide::ConvertFloattoInt32Limit(d, s, count, scale, low, high)
                   : Base::ConvertFloattoInt32Limit(d, s, count, scale, low, high);
    }

    // Panning transfers: d1[i] = s1[i]·g11 + s2[i]·g21, d2[i] = s1[i]·g12 + s2[i]·g22. The Envelope forms
    // multiply each source by e[i] first; the Add forms add the old destination value last. The
    // destinations may be the sources (d1 = s1, d2 = s2).
    static void TransferBufferPan(float* d1, float* d2, const float* s1, const float* s2, uint32_t count,
                                  float g11, float g21, float g12, float g22)
    {
        UsesWide() ? Wide::TransferBufferPan(d1, d2, s1, s2, count, g11, g21, g12, g22)
                   : Base::TransferBufferPan(d1, d2, s1, s2, count, g11, g21, g12, g22);
    }
    static void TransferBufferPanEnvelope(float* d1, float* d2, const float* s1, const float* s2,
                                          const float* e, uint32_t count, float g11, float g21, float g12,
                                          float g22)
    {
        UsesWide() ? Wide::TransferBufferPanEnvelope(d1, d2, s1, s2, e, count, g11, g21, g12, g22)
                   : Base::TransferBufferPanEnvelope(d1, d2, s1, s2, e, count, g11, g21, g12, g22);
    }
    static void TransferBufferPanAdd(float* d1, float* d2, const float* s1, const float* s2, uint32_t count,
                                     float g11, float g21, float g12, float g22)
    {
        UsesWide() ? Wide::TransferBufferPanAdd(d1, d2, s1, s2, count, g11, g21, g12, g22)
                   : Base::TransferBufferPanAdd(d1, d2, s1, s2, count, g11, g21, g12, g22);
    }
    static void TransferBufferPanAddEnvelope(float* d1, float* d2, const float* s1, const float* s2,
                                             const float* e, uint32_t count, float g11, float g21, float g12,
                                             float g22)
    {
        UsesWide() ? Wide::TransferBufferPanAddEnvelope(d1, d2, s1, s2, e, count, g11, g21, g12, g22)
                   : Base::TransferBufferPanAddEnvelope(d1, d2, s1, s2, e, count, g11, g21, g12, g22);
    }
};
