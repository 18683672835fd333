// The signal generator's random sources, stepped atomically.
#include "dsp/detail/YSignalGeneratorRandom.h"

#include <atomic>
#include <chrono>

namespace
{
// Two independent atomic states advance through the same wrapping recurrence, and each draw first
// passes a one-time clock seeding.
std::atomic<uint32_t> sharedState{0};
std::atomic<uint64_t> seedState{0};
std::atomic<bool> seeded{false};

void SeedOnce()
{
    bool expected = false;
    if (seeded.load(std::memory_order_acquire) || !seeded.compare_exchange_strong(expected, true))
    {
        return;
    }
    const auto now = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    // Folds the upper clock half into the lower, so both affect the 32-bit state.
    sharedState.store(uint32_t(now ^ (now >> 32)));
    seedState.store(now);
}

template <typename T>
T Step(std::atomic<T>& state)
{
    T x = state.load(std::memory_order_relaxed);
    T next;
    do
    {
        // A failed exchange reloads x, so next is recomputed from the current state.
        next = x * T(214013u) + T(2531011u);
    } while (!state.compare_exchange_weak(x, next, std::memory_order_relaxed));
    return next;
}
} // namespace

uint32_t YSignalGeneratorDrawRandom()
{
    SeedOnce();
    // State 0 steps to 2531011, which yields 38.
    return (Step(sharedState) >> 16) & 32767u;
}

uint64_t YSignalGeneratorNextSeed()
{
    SeedOnce();
    return Step(seedState);
}

void YSignalGeneratorSetRandomStates(uint32_t shared, uint64_t seed)
{
    // With the flag set, later draws skip clock seeding and keep these states.
    seeded.store(true);
    sharedState.store(shared);
    seedState.store(seed);
}
