// YSwitchFade: the short linear cross-fade that makes a switch between two signals click-free.
#pragma once

#include <cstdint>

// A fade between an "off" and an "on" signal that moves by one step per sample, over a fixed 10 ms, and
// goes on from block to block: a switch (a stage on or off, a filter type, a bypass) sets the target
// and the next samples glide there from wherever the fade is. Every switch of the plug-in uses this one
// length, so they all sound alike. A plain record: no allocation; Mix runs on the audio thread.
class YSwitchFade
{
public:
    // The fade time in seconds.
    static constexpr double Seconds = 0.01;

    // The fade length for a rate: 10 ms rounded to whole samples, at least 1 (1 for a rate that is not
    // a positive number). Rests at `on` (no fade pending).
    void Prepare(double sampleRate, bool on);
    // Asks for the "on" (true) or the "off" signal; the fade moves there from where it stands, after
    // `delay` samples of the next Mix or Advance when the target changes (sample-accurate switching
    // within a block).
    void SetTarget(bool on, int32_t delay = 0)
    {
        if (on != m_target)
            m_delay = delay > 0 ? delay : 0;
        m_target = on;
    }
    bool GetTarget() const { return m_target; }
    // Starts a whole fade from the "off" to the "on" signal.
    void Restart()
    {
        m_position = 0;
        m_target = true;
        m_delay = 0;
    }
    // Jumps to the target without a fade.
    void Settle()
    {
        m_position = m_target ? m_length : 0;
        m_delay = 0;
    }

    // True while the fade rests at its target.
    bool IsSettled() const { return m_position == (m_target ? m_length : 0); }
    // True while the fade rests at the "off" signal: the "on" signal need not be computed.
    bool IsOff() const { return m_position == 0 && !m_target; }
    // The weight of the "on" signal now (0 ... 1).
    float GetLevel() const { return float(m_position) / float(m_length); }
    int32_t GetLength() const { return m_length; }

    // Mixes n samples of `channels` channels: out = off x (1 - w) + on x w, the weight w stepping by
    // 1 / length towards the target after every sample, the same for every channel; then advances the
    // fade by n samples. `out` may be `off` or `on`. Audio thread.
    void Mix(const float* const* off, const float* const* on, float* const* out, int32_t channels, int32_t n);
    // Advances the fade by n samples without mixing anything.
    void Advance(int32_t n);

private:
    int32_t m_length = 441;
    int32_t m_position = 441;
    bool m_target = true;
    int32_t m_delay = 0; // samples before the fade moves
};
