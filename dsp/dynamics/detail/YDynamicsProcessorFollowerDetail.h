// What the level follower's two sources share: the short names of its processor and channel state, and the
// offset its laws add to a level before taking its logarithm.
#pragma once

#include "dsp/dynamics/YDynamicsProcessorFollower.h"

namespace YDynamicsProcessorFollowerDetail
{
using Processor = YDynamicsProcessorFollower::YAttackReleaseProcessor;
using State = YDynamicsProcessorFollower::ChannelState;

// The single-precision 1e-15 widened to double.
constexpr double Eps = double(1e-15f);
} // namespace YDynamicsProcessorFollowerDetail
