// Kernel selection of the generalized filter's sample loops, and the plain reference loop.
#pragma once

#include "dsp/filters/YGeneralizedFilter.h"

#include <bit>
#include <cstdint>

// How the per-sample call reaches the filter object: through its virtual slot, or inlined for the
// classes whose sample operation is known from the filter type (one biquad section; the cascades that
// share the multi-section operation).
enum class YFilterKernelFamily : int32_t
{
    Virtual = 0,
    BiQuad = 1,
    Multi = 2,
};

// The sample loops are one template instantiated for every combination of path (steady, ramped), the
// four constant flags, the channel case (2, 1, any other count) and the interval case (1, 2, 4, 8, 16,
// 32, any other): 672 kernels. A kernel counts samples for the coefficient updates and, between two
// update samples, runs the samples through the loop of its channel case for the filter family of the
// block, which walks the channels without testing anything per sample. For one section on one or two
// channels the next update is computed before each run, on a copy of the run's coefficients.
class YFilterKernels
{
public:
    using Kernel = void (*)(YGeneralizedFilter::BlockContext& context, YFilterKernelFamily family);

    static constexpr int32_t ChannelCases = 3;  // 0: two channels, 1: one channel, 2: any other count
    static constexpr int32_t IntervalCases = 7; // 0..5: intervals 1, 2, 4, 8, 16, 32; 6: any other
    static constexpr int32_t KernelsPerPath = 16 * ChannelCases * IntervalCases;

    static int32_t ChannelCase(int32_t channelCount)
    {
        return channelCount == 2 ? 0 : channelCount == 1 ? 1 : 2;
    }
    static int32_t IntervalCase(int32_t interval)
    {
        // The powers of two up to 32 are cases 0 to 5 by their exponent.
        const bool power = interval > 0 && interval <= 32 && (interval & (interval - 1)) == 0;
        return power ? std::countr_zero(uint32_t(interval)) : 6;
    }
    // Bit 0 frequency, 1 resonance, 2 gain, 3 character constant.
    static int32_t ConstantMask(const YGeneralizedFilter::BlockContext& context)
    {
        return (context.FrequencyConstant ? 1 : 0) | (context.ResonanceConstant ? 2 : 0) |
               (context.GainConstant ? 4 : 0) | (context.CharacterConstant ? 8 : 0);
    }

    static Kernel SteadyKernel(int32_t mask, int32_t channelCase, int32_t intervalCase);
    static Kernel RampedKernel(int32_t mask, int32_t channelCase, int32_t intervalCase);

    // The kernel family of a filter type's object (table of the factory); Virtual outside 0..117.
    static YFilterKernelFamily FamilyOf(int32_t filterType);
};

// The sample loop written plainly with run-time flags: one virtual call per sample and channel, the
// update test on every sample. Behaves exactly as every generated kernel (ramped selects the path);
// the kernels are tested against it bit for bit. Audio thread safe, but slow.
void YFilterKernelReference(YGeneralizedFilter::BlockContext& context, bool ramped);
