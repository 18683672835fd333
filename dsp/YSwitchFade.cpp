// YSwitchFade: the fade length, the mix and the advance.
#include "dsp/YSwitchFade.h"

#include <cmath>

void YSwitchFade::Prepare(double sampleRate, bool on)
{
    const double samples = std::floor(Seconds * sampleRate + 0.5);
    m_length = samples >= 1.0 && samples < 1.0e7 ? int32_t(samples) : 1;
    m_target = on;
    Settle();
}

void YSwitchFade::Mix(const float* const* off, const float* const* on, float* const* out, int32_t channels,
                      int32_t n)
{
    const int32_t start = m_position;
    const int32_t delay = m_delay;
    const int32_t step = m_target ? 1 : -1;
    const int32_t end = m_target ? m_length : 0;
    const float scale = 1.0f / float(m_length);
    for (int32_t c = 0; c < channels; ++c)
    {
        const float* a = off[c];
        const float* b = on[c];
        float* y = out[c];
        for (int32_t i = 0; i < n; ++i)
        {
            // The weight of sample i: one step further than the sample before, then resting at the end.
            const int32_t moved = i + 1 - delay;
            int32_t p = start + step * (moved > 0 ? moved : 0);
            p = step > 0 ? (p < end ? p : end) : (p > end ? p : end);
            // Written so that the weights 0 and 1 give either signal exactly.
            const float w = float(p) * scale;
            y[i] = a[i] * (1.0f - w) + b[i] * w;
        }
    }
    Advance(n);
}

void YSwitchFade::Advance(int32_t n)
{
    if (n <= 0)
        return;
    if (m_delay > 0)
    {
        const int32_t waited = n < m_delay ? n : m_delay;
        m_delay -= waited;
        n -= waited;
    }
    if (m_target)
        m_position = n >= m_length - m_position ? m_length : m_position + n;
    else
        m_position = n >= m_position ? 0 : m_position - n;
}
