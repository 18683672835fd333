// Semitone correction of a followed pitch.
#include "dsp/analysis/YPitchAutoTune.h"

#include <algorithm>
#include <cmath>

// Keeps a fade-in weight and a smoothed deviation from the nearest note between blocks; Process
// subtracts that deviation in proportion to the weight, at rates UpdateCoefficients derives from
// the settings.
void YPitchAutoTune::UpdateCoefficients()
{
    const double s = (1.0 - speed) * (1.0 - speed);
    weightIncrement = 1.0 / (s * s * sampleRate + 1.0);
    const double d = (1.0 - depth) * (1.0 - depth);
    depthTime = d * d * sampleRate;
}

int32_t YPitchAutoTune::Quantize(double pitch)
{
    const double rounded = std::floor(pitch + 0.5);
    // Written so that NaN gives -1 as well.
    if (!(rounded >= 0.0))
    {
        return -1;
    }
    return rounded < 2147483647.0 ? static_cast<int32_t>(rounded) : 2147483647;
}

double YPitchAutoTune::Process(int32_t n, double pitch)
{
    inputPitch = pitch;
    const int32_t q = Quantize(pitch);
    if (q < 0)
    {
        outputPitch = pitch;
        note = -1;
        return outputPitch;
    }
    if (q != note)
    {
        weight = 0.0;
        deviation = 0.0;
    }
    note = q;
    const double f = pitch - q;
    const double t = depthTime / n;
    // Depth 1 makes t zero; a is then 0, which removes the whole deviation and avoids dividing by
    // zero.
    const double a = std::fabs(t) < 1e-20 ? 0.0 : std::exp(-1.0 / t);
    deviation = a * deviation + (1.0 - a) * f;
    outputPitch = (1.0 - weight) * pitch + weight * (q + f - deviation);
    // Advancing after the output is formed leaves the first block on a new note uncorrected.
    weight = std::min(1.0, n * weightIncrement + weight);
    return outputPitch;
}
