// The ramped-path kernels of the generalized filter (curves map between moving ends), and their dispatcher.
#include "dsp/filters/YFilterKernelsImpl.h"

// Builds at compile time a table of the kernels made with true. For each block, the constant mask,
// channel case and interval case pick one entry, while the filter family is handed to that kernel
// as a run-time argument.
static constexpr auto RampedTable =
    YFilterKernelsImpl::MakeTable<true>(std::make_index_sequence<YFilterKernels::KernelsPerPath>());

YFilterKernels::Kernel YFilterKernels::RampedKernel(int32_t mask, int32_t channelCase, int32_t intervalCase)
{
    return RampedTable[YFilterKernelsImpl::TableIndex(mask, channelCase, intervalCase)];
}

void YGeneralizedFilter::ProcessRamped(BlockContext& context)
{
    const YFilterKernels::Kernel kernel = YFilterKernels::RampedKernel(
        YFilterKernels::ConstantMask(context), YFilterKernels::ChannelCase(context.ChannelCount),
        YFilterKernels::IntervalCase(context.UpdateInterval));
    kernel(context, YFilterKernels::FamilyOf(context.Holder->Type));
}
