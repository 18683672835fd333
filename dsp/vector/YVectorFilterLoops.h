// The sample loops of a second-order filter section, in single and double precision, with their forms.
#pragma once

#include "dsp/vector/YVectorForms.h"

#include <cstdint>

// The filter sample loops of YVectorRoutines (the contract is YVectorForms'): SSE2 on x86-64, else the
// plain loops.
struct YVectorFilterLoops : YVectorForms
{
    // The plain loops: the contract written out, and the only form on processors other than x86-64.
    struct Portable : PortableHelpers
    {
        // Second-order section over count samples, state (x(n-2), y(n-2), x(n-1), y(n-1)) read at the
        // start and written back after the last sample; the output keeps T's precision in the state.
        template <class T, class In, class Out>
        static void FilterSamples(const T* c, T* state, const In* source, Out* destination, int32_t count)
        {
            if (count <= 0)
            {
                return;
            }
            const T tiny = T(1e-15);
            T s0 = state[0], s1 = state[1], s2 = state[2], s3 = state[3];
            for (int32_t n = 0; n < count; ++n)
            {
                const T x = T(source[n]);
                const T p = (c[1] * s0 + c[3] * s2) + (c[2] * s1 + c[4] * s3);
                const T y = (p + c[0] * x) + tiny;
                destination[n] = Out(y);
                s0 = s2;
                s1 = s3;
                s2 = x;
                s3 = y;
            }
            state[0] = s0;
            state[1] = s1;
            state[2] = s2;
            state[3] = s3;
        }
        static void AudioFilterProcessSamples(const float* c, float* state, const float* source,
                                              float* destination, int32_t count)
        {
            FilterSamples(c, state, source, destination, count);
        }
        static void AudioFilterProcessSamplesDouble(const double* c, double* state, const float* source,
                                                    float* destination, int32_t count)
        {
            FilterSamples(c, state, source, destination, count);
        }
        static void AudioFilterProcessSamplesDoubleDoubleData(const double* c, double* state,
                                                              const double* source, double* destination,
                                                              int32_t count)
        {
            FilterSamples(c, state, source, destination, count);
        }
    };

#if Y_VECTOR_ROUTINES_X86
    // The feed-forward terms for a block at once (dsp/vector/detail/YVectorFilterLoopsSSE2.cpp).
    struct SSE2
    {
        static void AudioFilterProcessSamples(const float* c, float* state, const float* source,
                                              float* destination, int32_t count);
        static void AudioFilterProcessSamplesDouble(const double* c, double* state, const float* source,
                                                    float* destination, int32_t count);
        static void AudioFilterProcessSamplesDoubleDoubleData(const double* c, double* state,
                                                              const double* source, double* destination,
                                                              int32_t count);
    };

    // The form every processor of the family has.
    using Base = SSE2;
#else
    using Base = Portable;
#endif

    // Filter sample loops: coefficients c0..c4 = (b0, b2, -a2, b1, -a1) of a second-order section, state
    // (x(n-2), y(n-2), x(n-1), y(n-1)) kept by the caller between blocks. For each sample:
    // p = (c1·s0 + c3·s2) + (c2·s1 + c4·s3), y = (p + c0·x) + 1e-15, then the state moves on by (x, y).
    // The source may be the destination. Nothing happens for a count below 1.
    // Single precision.
    static void AudioFilterProcessSamples(const float* c, float* state, const float* source,
                                          float* destination, int32_t count)
    {
        Base::AudioFilterProcessSamples(c, state, source, destination, count);
    }
    // Double precision, float samples; each output rounded to float when stored (the state keeps it whole).
    static void AudioFilterProcessSamplesDouble(const double* c, double* state, const float* source,
                                                float* destination, int32_t count)
    {
        Base::AudioFilterProcessSamplesDouble(c, state, source, destination, count);
    }
    // Double precision throughout.
    static void AudioFilterProcessSamplesDoubleDoubleData(const double* c, double* state,
                                                          const double* source, double* destination,
                                                          int32_t count)
    {
        Base::AudioFilterProcessSamplesDoubleDoubleData(c, state, source, destination, count);
    }
};
