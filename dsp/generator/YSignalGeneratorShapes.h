// YSignalGeneratorShapes: the process-wide named waveforms and step shapes of the signal generator.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// Sixteen named one-period waveforms of 8192 samples (the integer part of a generator's shape position)
// and 37 step shapes of 1024 samples (the shape of one step of a step sequence). Computed in double and
// stored as float, once per process, by the first call of Get (thread-safe); afterwards read-only, so
// any thread (the audio thread included) may read them without a lock.
class YSignalGeneratorShapes
{
public:
    static constexpr int32_t kNamedShapeCount = 16;
    static constexpr int32_t kNamedShapeSize = 8192;
    static constexpr int32_t kStepShapeCount = 37;
    static constexpr int32_t kStepShapeSize = 1024;
    // The shape position of "Sine", the generator's default.
    static constexpr double kDefaultShapePosition = 5.0;
    // The index of "Rectangle".
    static constexpr int32_t kRectangleShape = 11;

    // The tables; built on the first call (allocates nothing: they are static storage).
    static const YSignalGeneratorShapes& Get();

    // Named shape `index` (0 .. 15, unchecked): 8192 samples.
    const float* GetNamedShape(int32_t index) const { return m_named[index]; }
    // Step shape `index` (0 .. 36, unchecked): 1024 samples from 0 to 1 (or the reverse).
    const float* GetStepShape(int32_t index) const { return m_steps[index]; }

    // "Exponential" ... "Mess"; an index outside 0 .. 15 is clamped into it.
    static YString GetNamedShapeName(int32_t index);
    // "Default" ... "Swerve 4 mirror"; an index outside 0 .. 36 is clamped into it.
    static YString GetStepShapeName(int32_t index);

    YSignalGeneratorShapes(const YSignalGeneratorShapes&) = delete;
    YSignalGeneratorShapes& operator=(const YSignalGeneratorShapes&) = delete;

private:
    YSignalGeneratorShapes();
    void BuildNamedShapes();
    void BuildStepShapes();

    float m_named[kNamedShapeCount][kNamedShapeSize];
    float m_steps[kStepShapeCount][kStepShapeSize];
};
