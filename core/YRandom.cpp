// The shared random generators: one 32-bit and one 64-bit linear congruential state per process.
#include "core/YRandom.h"

#include "core/detail/YRandomState.h"
#include "text/locale/YDateTime.h"

#include <atomic>
#include <chrono>

namespace
{
// Steps two shared states, 32 and 64 bits wide, and derives ranged numbers from them. A derived
// number costs one step of its state, except that an empty range returns 0 and takes none. Setting
// a state fixes the sequence that follows, as long as no other thread steps it.
constexpr uint32_t kMultiplier = 214013u;
constexpr uint32_t kIncrement = 2531011u;

// Seconds from 1 January 1970 to 1 January 2001, the epoch of the platform's absolute time.
constexpr int64_t kAbsoluteTimeEpoch = 978307200;
} // namespace

uint32_t YRandomNext() noexcept
{
    std::atomic<uint32_t>& state = YRandomState32();
    uint32_t x = state.load(std::memory_order_relaxed);
    uint32_t next;
    // A failed exchange reloads x with the current state, so next must be recomputed on each pass.
    do
        next = x * kMultiplier + kIncrement;
    while (!state.compare_exchange_weak(x, next, std::memory_order_relaxed));
    return next;
}

int32_t YRandom() noexcept
{
    // The mask keeps 15 bits: state 0 steps to 2531011, and 2531011 >> 16 gives 38.
    return int32_t((YRandomNext() >> 16) & 0x7FFF);
}

double YRandomUnit() noexcept
{
    // Dividing by 32767, the largest YRandom result, makes exactly 1.0 possible.
    return double(YRandom()) / 32767.0;
}

bool YRandomCoin() noexcept
{
    return ((YRandomNext() >> 16) & 1) != 0;
}

int32_t YRandomBelow(int32_t n) noexcept
{
    if (n <= 0)
        return 0;
    // The shifted value has 16 bits, so results stay below 65536 however large n is; 38 with n =
    // 10 gives 8.
    return int32_t((YRandomNext() >> 16) % uint32_t(n));
}

uint32_t YGetRandomState() noexcept
{
    return YRandomState32().load(std::memory_order_relaxed);
}

void YSetRandomState(uint32_t state) noexcept
{
    YRandomState32().store(state, std::memory_order_relaxed);
}

uint64_t YRandomNext64() noexcept
{
    std::atomic<uint64_t>& state = YRandomState64();
    uint64_t x = state.load(std::memory_order_relaxed);
    uint64_t next;
    // x is 64 bits wide, so both constants are widened and the product keeps its upper half.
    do
        next = x * kMultiplier + kIncrement;
    while (!state.compare_exchange_weak(x, next, std::memory_order_relaxed));
    return next;
}

uint64_t YRandomBelow64(uint64_t range) noexcept
{
    if (range == 0)
        return 0;
    // The whole state enters the modulo, unshifted, so range may use all 64 bits.
    return YRandomNext64() % range;
}

uint64_t YGetRandomState64() noexcept
{
    return YRandomState64().load(std::memory_order_relaxed);
}

void YSetRandomState64(uint64_t state) noexcept
{
    YRandomState64().store(state, std::memory_order_relaxed);
}

void YSeedRandomStates()
{
    const int64_t milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count() -
                                 kAbsoluteTimeEpoch * 1000;
    // The low 32 bits of the millisecond count: the count itself no longer fits.
    YSetRandomState(uint32_t(uint64_t(milliseconds)));
    YSetRandomState64(YRandomMixSeed(uint64_t(YDateTime::GetCurrent().GetMicroseconds())));
}
