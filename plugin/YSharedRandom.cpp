// YSharedRandom: the shared linear congruential generator.
#include "plugin/YSharedRandom.h"

#include <atomic>
#include <chrono>

namespace
{
// The state is a function-local static, so the first call, from whichever thread, seeds it exactly
// once from the steady clock, cut to 32 bits.
std::atomic<uint32_t>& State()
{
    static std::atomic<uint32_t> state{uint32_t(std::chrono::steady_clock::now().time_since_epoch().count())};
    return state;
}
} // namespace

uint32_t YDrawSharedRandom()
{
    std::atomic<uint32_t>& state = State();
    uint32_t x = state.load(std::memory_order_relaxed);
    uint32_t next;
    // A failed exchange reloads x with the current state, so next is computed afresh from it
    // before the retry.
    do
        next = x * 214013u + 2531011u;
    while (!state.compare_exchange_weak(x, next, std::memory_order_relaxed));
    return next;
}

double YDrawSharedRandomUnit()
{
    return double((YDrawSharedRandom() >> 16) & 0x7fffu) / 32767.0;
}

int32_t YDrawSharedRandomIndex(int32_t n)
{
    // Returns before drawing, so a refused n leaves the state where it was.
    if (n <= 0)
        return 0;
    return int32_t((YDrawSharedRandom() >> 16) % uint32_t(n));
}

uint32_t YGetSharedRandomState()
{
    return State().load(std::memory_order_relaxed);
}

void YSetSharedRandomState(uint32_t state)
{
    State().store(state, std::memory_order_relaxed);
}
