// YStepSequencerGraphBase: the step bar graph's base that also keeps a shape type per step in a signal
// generator; YStepSequencerGraph is the bar graph over it.
#pragma once

#include "dsp/generator/YSignalGenerator.h"
#include "gui/graphs/YBarGraph.h"

// Steps of a step sequence (at most YSignalGenerator::kMaxSteps; a step beyond is never written). With a
// generator and a current type of 0 or more, every step set also gets that type, and OnStepType fires
// with the index (the opening editor forwards it as its step-types event).
class YStepSequencerGraphBase : public YBarGraphBaseClass
{
public:
    void SetStep(int index, double value) override
    {
        if (index < 0 || index >= YSignalGenerator::kMaxSteps)
            return;
        if (Generator != nullptr && CurrentType >= 0)
        {
            Generator->stepTypes[index] =
                uint8_t(std::min(CurrentType, YSignalGenerator::kStepShapeCount - 1));
            OnStepType.Call(YOnItemParams<int>{nullptr, this, index});
        }
        YBarGraphBaseClass::SetStep(index, std::isfinite(value) ? value : 0.0);
    }

    YSignalGenerator* Generator = nullptr;
    YEvent<YOnItemParams<int>, YHandlerNoAdditionals> OnStepType;
};

using YStepSequencerGraph = YBarGraph<YStepSequencerGraphBase>;
