// YPitchAutoTune: pulls a followed pitch towards the nearest semitone.
#pragma once

#include <cstdint>

// Corrects a pitch given in note numbers (semitones, 60 = middle C) once per block. After the pitch moves
// to another note the correction fades in at a rate set by speed; depth sets how slowly a deviation must
// vary to be removed (depth 1 removes every deviation at once, lower depths let quick deviations such as
// vibrato pass and correct slow drifts). A plain record; the owner sets speed, depth and sampleRate and
// calls UpdateCoefficients after changing them. Audio-thread safe: nothing allocates, locks or throws.
struct YPitchAutoTune
{
    double speed = 0.5;           // 0 .. 1
    double depth = 0.5;           // 0 .. 1
    double sampleRate = 0.0;      // Hz
    int32_t note = -1;            // the note the correction works towards; -1 none
    double inputPitch = -1.0;     // last pitch given
    double outputPitch = -1.0;    // last corrected pitch
    double weight = 0.0;          // how far the correction has faded in, 0 .. 1
    double weightIncrement = 0.0; // per sample: 1 / ((1 - speed)^4 x sampleRate + 1)
    double deviation = 0.0;       // smoothed deviation of the pitch from the note, semitones
    double depthTime = 0.0; // time constant of the deviation smoothing: (1 - depth)^4 x sampleRate samples

    YPitchAutoTune() = default;

    // Recomputes weightIncrement and depthTime from speed, depth and sampleRate.
    void UpdateCoefficients();

    // The nearest note: pitch rounded half up, -1 when that is negative (or the pitch is not a number).
    static int32_t Quantize(double pitch);

    // One block of n samples at the given pitch (note number); returns outputPitch, which is the pitch
    // less the share of its deviation from the nearest note that has lasted long enough, faded in by
    // weight. A change of the nearest note restarts the correction.
    double Process(int32_t n, double pitch);
};
