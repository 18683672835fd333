// Test helper: an independent EBU R128 loudness meter (libebur128) and the test signals fed to both.
#pragma once

#include <gtest/gtest.h>

#include <ebur128.h>

#include <cmath>
#include <vector>

// One libebur128 measurement over planar float channels; `modes` are libebur128's EBUR128_MODE_* flags.
class YLoudnessOracle
{
public:
    YLoudnessOracle(unsigned channels, unsigned long sampleRate,
                    int modes = EBUR128_MODE_I | EBUR128_MODE_LRA)
        : channels(channels)
        , state(ebur128_init(channels, sampleRate, modes))
    {
    }
    ~YLoudnessOracle() { ebur128_destroy(&state); }
    YLoudnessOracle(const YLoudnessOracle&) = delete;
    YLoudnessOracle& operator=(const YLoudnessOracle&) = delete;

    bool IsValid() const { return state != nullptr; }

    // Gives channel c a role (EBUR128_LEFT, EBUR128_LEFT_SURROUND, EBUR128_UNUSED, ...).
    void SetChannel(unsigned c, int role) { ebur128_set_channel(state, c, role); }

    void Add(const std::vector<std::vector<float>>& planar)
    {
        const size_t frames = planar[0].size();
        std::vector<float> interleaved(frames * channels);
        for (size_t i = 0; i < frames; ++i)
            for (unsigned c = 0; c < channels; ++c)
                interleaved[i * channels + c] = planar[c][i];
        ebur128_add_frames_float(state, interleaved.data(), frames);
    }

    // Integrated loudness in LUFS.
    double Integrated()
    {
        double out = 0.0;
        ebur128_loudness_global(state, &out);
        return out;
    }

    // Loudness range in LU.
    double Range()
    {
        double out = 0.0;
        ebur128_loudness_range(state, &out);
        return out;
    }

    // Loudness of the last 400 ms in LUFS (EBUR128_MODE_M).
    double Momentary()
    {
        double out = 0.0;
        ebur128_loudness_momentary(state, &out);
        return out;
    }

    // Loudness of the last 3 s in LUFS (EBUR128_MODE_S).
    double ShortTerm()
    {
        double out = 0.0;
        ebur128_loudness_shortterm(state, &out);
        return out;
    }

    // Largest interpolated |sample| of channel c so far, linear (EBUR128_MODE_TRUE_PEAK).
    double TruePeak(unsigned c)
    {
        double out = 0.0;
        ebur128_true_peak(state, c, &out);
        return out;
    }

private:
    unsigned channels;
    ebur128_state* state;
};

// Loudness in LUFS of a K-weighted mean power.
inline double YLoudnessLUFS(double power)
{
    return -0.691 + 10.0 * std::log10(power);
}

// A sine of the given frequency whose amplitude is taken from a list of (seconds, amplitude) segments.
inline std::vector<float> YSegmentedSine(double frequency, double sampleRate,
                                         const std::vector<std::pair<double, double>>& segments)
{
    std::vector<float> out;
    double phase = 0.0;
    for (const auto& [seconds, amplitude] : segments)
    {
        const size_t n = size_t(seconds * sampleRate);
        for (size_t i = 0; i < n; ++i)
        {
            out.push_back(float(amplitude * std::sin(phase)));
            phase += 2.0 * M_PI * frequency / sampleRate;
            if (phase > 2.0 * M_PI)
                phase -= 2.0 * M_PI;
        }
    }
    return out;
}

// Channel pointers for YAudioBlockProcessor::Process: group 0 holds the given channels.
inline std::vector<const float*> YChannelTable(const std::vector<std::vector<float>>& planar,
                                               size_t offset = 0)
{
    std::vector<const float*> table(16, nullptr);
    for (size_t c = 0; c < planar.size(); ++c)
        table[c] = planar[c].data() + offset;
    return table;
}
