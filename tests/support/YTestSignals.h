// Test support: reproducible test signals.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

// The sample values no audio path may let stick in its state: NaN and both infinities.
inline constexpr float YTestNonFinite[] = {std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity()};

// The index of the first NaN or infinity of the samples, -1 when there is none.
inline int YTestFirstNonFinite(const std::vector<float>& samples)
{
    for (size_t i = 0; i < samples.size(); ++i)
        if (!std::isfinite(samples[i]))
            return int(i);
    return -1;
}

// n samples of white noise, uniform in [-1, 1), the same for the same seed on every run.
inline std::vector<float> YTestNoise(int n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> v(static_cast<size_t>(n));
    for (auto& x : v)
        x = dist(gen);
    return v;
}
