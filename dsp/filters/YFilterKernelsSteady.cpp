// The steady-path kernels of the generalized filter (curves hold final values) and their dispatcher.
#include "dsp/filters/YFilterKernelsImpl.h"

// Keeps a compile-time table of the kernels made with false. A block can look up its kernel and
// run it at once, or the lookup can be stored in the block's holder without running anything.
static constexpr auto SteadyTable =
    YFilterKernelsImpl::MakeTable<false>(std::make_index_sequence<YFilterKernels::KernelsPerPath>());

YFilterKernels::Kernel YFilterKernels::SteadyKernel(int32_t mask, int32_t channelCase, int32_t intervalCase)
{
    return SteadyTable[YFilterKernelsImpl::TableIndex(mask, channelCase, intervalCase)];
}

void YGeneralizedFilter::ProcessSteady(BlockContext& context)
{
    const YFilterKernels::Kernel kernel = YFilterKernels::SteadyKernel(
        YFilterKernels::ConstantMask(context), YFilterKernels::ChannelCase(context.ChannelCount),
        YFilterKernels::IntervalCase(context.UpdateInterval));
    kernel(context, YFilterKernels::FamilyOf(context.Holder->Type));
}

// Stores the kernel and family together with the raw channel count and interval they were chosen
// for, not the cases derived from them. The mask shapes the choice but is not recorded here.
void YGeneralizedFilter::ChooseSteadyKernel(const BlockContext& context)
{
    FilterHolder& holder = *context.Holder;
    holder.SteadyKernel = YFilterKernels::SteadyKernel(YFilterKernels::ConstantMask(context),
                                                       YFilterKernels::ChannelCase(context.ChannelCount),
                                                       YFilterKernels::IntervalCase(context.UpdateInterval));
    holder.SteadyFamily = YFilterKernels::FamilyOf(holder.Type);
    holder.SteadyChannels = context.ChannelCount;
    holder.SteadyInterval = context.UpdateInterval;
}
