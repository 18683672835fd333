// YQuandelAudioEffectPlugin: the plan of a block, what it decides from the parameters alone.
#include "product/YQuandelAudioEffectPlugin.h"

#include <bit>
#include <cmath>
#include <cstdint>

void YQuandelAudioEffectPlugin::MakeBlockPlan(uint32_t mark, bool shared)
{
    BlockPlan& plan = m_plan;
    // A value that ramps is written by the sub-blocks' interpolation, and a gain or the dry/wet that moves
    // by the block itself (its previous value follows it): the plan then serves this block only.
    bool steady = shared;
    const auto read = [&steady](const YPluginParameterDescriptor& d)
    {
        steady = steady && !d.HasFlag(YPluginParameterDescriptor::FlagInterpolating);
        return EffectiveValue(d);
    };
    const auto still = [&steady](const YPluginParameterDescriptor& d) {
        steady =
            steady && std::bit_cast<uint64_t>(d.number.value) == std::bit_cast<uint64_t>(d.number.previous);
    };
    const auto leaves = [&](const YPluginParameterDescriptor& gain, UnityGain& unity)
    {
        read(gain);
        still(gain);
        return LeavesSamples(gain, unity);
    };

    const YPluginParameterDescriptor& dryWet = m_parameters[DryWet];
    still(dryWet);
    const double dryWetChange = std::fabs(dryWet.number.value - dryWet.number.previous);
    read(dryWet);
    const double dryWetFromWet = std::fabs(dryWet.number.value - 1.0);
    // Nothing before the mix moves the dry/wet, so its test is taken at the block's start: the mix (and the
    // copy it reads in place) is also made for a value that is not a number.
    plan.mixesAtEnd = dryWetChange >= 1e-20 || !(dryWetFromWet < 1e-20);
    plan.samePhase = std::fabs(read(m_parameters[LFOPhaseDifference])) < 1e-20;
    for (int32_t f = 0; f < FilterCount; ++f)
    {
        const YPluginParameterDescriptor* p = m_parameters + FilterStride * f;
        BlockPlan::Stage& stage = plan.stages[f];
        stage.drive = read(p[Drive]);
        stage.drives = stage.drive - 1e-20 > 0.0;
        stage.driveGain = stage.drives ? float(std::pow(10.0, stage.drive)) : 1.0f;
        stage.saturation = read(p[FilterSaturation]);
        stage.saturates = stage.saturation - 1e-20 > 0.0;
        const double trim = read(p[Trim]);
        stage.trims = !(trim - 1e-20 <= 0.0);
        stage.trimStart = float(trim);
        stage.trimScale = float(1.0 / (1.0 - trim));
        stage.type = p[Type].enumeration.value;
        stage.interval = GetUpdateInterval(p[Quality].enumeration.value);
        stage.clips = p[Clip].boolean.value;
        stage.leaves = leaves(p[OutputGain], m_filterUnityGain[f]);
        stage.looked = false;
    }
    plan.saturation = read(m_parameters[Saturation]);
    plan.saturates = plan.saturation - 1e-20 > 0.0;
    plan.clips = m_parameters[Clipping].boolean.value;
    plan.leaves = leaves(m_parameters[Gain], m_outputUnityGain);
    plan.kept = steady;
    plan.reused = false;
    plan.mark = mark;
    plan.frames = 0;
}
