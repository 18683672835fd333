// The block runner of a filter section: double taps and history over float samples.
#include "dsp/filters/YIIRState.h"

namespace YAudioFilters
{
namespace
{
// One loop for both block forms. The feedback term of y[n-1] is added last, so the recursion's
// critical path is one multiplication and one addition per sample.
template <bool AddGuard>
inline void RunBiquad(IIRState::Biquad& s, const float* src, float* dst, int n)
{
    const double b0 = s.b0, b1 = s.b1, b2 = s.b2, m1 = s.negA1, m2 = s.negA2;
    double x1 = s.x1, x2 = s.x2, y1 = s.y1, y2 = s.y2;
    for (int i = 0; i < n; ++i)
    {
        const double x = src[i];
        const double y = (((b0 * x + b1 * x1) + b2 * x2) + m2 * y2) + m1 * y1;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        float out = float(y);
        if constexpr (AddGuard)
        {
            out += 1e-15f;
        }
        dst[i] = out;
    }
    s.x1 = x1;
    s.x2 = x2;
    s.y1 = y1;
    s.y2 = y2;
}
} // namespace

void IIRState::Free()
{
    BiquadState = Biquad();
    for (double& d : Delays)
    {
        d = 0.0;
    }
}

void IIRState::Prepare(const Filter<double>& section)
{
    if (BiquadState.created && TapsVersion == section.changeCount)
    {
        return;
    }
    BiquadState.b0 = section.b0;
    BiquadState.b1 = section.b1;
    BiquadState.b2 = section.b2;
    BiquadState.negA1 = section.negA1;
    BiquadState.negA2 = section.negA2;
    BiquadState.created = true;
    TapsVersion = section.changeCount;
}

void IIRState::Run(const float* src, float* dst, int n)
{
    RunBiquad<false>(BiquadState, src, dst, n);
}

void IIRState::Process(const Filter<double>& section, const float* src, float* dst, int n)
{
    Prepare(section);
    RunBiquad<true>(BiquadState, src, dst, n);
}

bool IIRState::ClearNonFiniteHistory()
{
    Biquad& s = BiquadState;
    // v - v is 0 for every finite v and NaN otherwise: one sum tests the whole history.
    double probe = (s.x1 - s.x1) + (s.x2 - s.x2) + (s.y1 - s.y1) + (s.y2 - s.y2);
    for (double d : Delays)
    {
        probe += d - d;
    }
    if (probe == 0.0)
    {
        return false;
    }
    s.x1 = s.x2 = s.y1 = s.y2 = 0.0;
    for (double& d : Delays)
    {
        d = 0.0;
    }
    return true;
}

void IIRState::ClearNonFiniteHistories(IIRState* states, int count)
{
    for (int i = 0; i < count; ++i)
    {
        states[i].ClearNonFiniteHistory();
    }
}
} // namespace YAudioFilters
