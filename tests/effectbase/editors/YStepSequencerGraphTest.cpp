// Tests of the step sequencer graph: types kept in the generator, and no write past the last step.
#include "effectbase/editors/YStepSequencerGraph.h"

#include <gtest/gtest.h>

TEST(YStepSequencerGraphTest, SetStepsGiveTheCurrentTypeAndNeverWritePastTheLastStep)
{
    YSignalGenerator generator;
    YStepSequencerGraph graph;
    // The graph works on the generator's own arrays through pointers, so the generator is declared
    // first and outlives it.
    graph.AttachData(generator.stepValues, false);
    graph.StepCount = &generator.stepCount;
    graph.Generator = &generator;
    struct Case
    {
        int32_t currentType;
        int index;
        double value;
        uint8_t type;
        float stored;
    };
    // A current type outside the range is brought to its nearest end: -1 is stored as 0 and 99 as
    // 36. A value that is not a number is stored as 0.
    const Case cases[] = {{5, 2, 0.25, 5, 0.25f}, {-1, 3, 0.5, 0, 0.5f}, {99, 4, std::nan(""), 36, 0.0f}};
    for (const Case& c : cases)
    {
        graph.CurrentType = c.currentType;
        graph.SetStep(c.index, c.value);
        EXPECT_EQ(generator.stepTypes[c.index], c.type) << c.index;
        EXPECT_EQ(generator.stepValues[c.index], c.stored) << c.index;
    }
    // Index 31 is the last step, so 32 is the first index past it.
    const float last = generator.stepValues[31];
    graph.SetStep(32, 1.0);
    graph.SetStep(-1, 1.0);
    EXPECT_EQ(generator.stepValues[31], last);
}
