// Test support: reproducible test signals.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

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
