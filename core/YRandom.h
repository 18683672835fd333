// The shared random generators: one 32-bit and one 64-bit linear congruential state per process.
#pragma once

#include <cstdint>

// Both generators advance with x = x * 214013 + 2531011 (in 32-bit, resp. 64-bit arithmetic). The
// states are seeded from the clock by the framework's start-up (core/YStartup.cpp). Every call advances
// the state atomically, so concurrent callers never lose or share a step (the order in which they get
// their numbers is open). Lock-free; safe on any thread. Not for cryptographic use.

// Advances the 32-bit state and returns the new x.
uint32_t YRandomNext() noexcept;
// The classic random number: (x >> 16) & 0x7FFF of the next state, 0 ... 32767.
int32_t YRandom() noexcept;
// A coin: bit 16 of the next state.
bool YRandomCoin() noexcept;
// YRandom() / 32767: a number 0 ... 1.
double YRandomUnit() noexcept;
// A number below n: (x >> 16) mod n of the next state; 0 (without advancing) when n is 0 or less.
int32_t YRandomBelow(int32_t n) noexcept;
// The current 32-bit state, and setting it (reproducible runs, tests).
uint32_t YGetRandomState() noexcept;
void YSetRandomState(uint32_t state) noexcept;

// Advances the 64-bit state and returns the new x.
uint64_t YRandomNext64() noexcept;
// The next 64-bit state modulo `range`; 0 (without advancing) when range is 0.
uint64_t YRandomBelow64(uint64_t range) noexcept;
// The current 64-bit state, and setting it.
uint64_t YGetRandomState64() noexcept;
void YSetRandomState64(uint64_t state) noexcept;

// The fixed mixing constant of seeds derived from a time: every such seed in the framework (the 64-bit
// state, random cipher keys) is YRandomMixSeed(t).
inline constexpr uint64_t kYRandomSeedMix = 0x9E3779B9u;
// (t * C + C) * t in 64-bit arithmetic, with C = kYRandomSeedMix.
constexpr uint64_t YRandomMixSeed(uint64_t t) noexcept
{
    return (t * kYRandomSeedMix + kYRandomSeedMix) * t;
}

// Seeds both states from the clock: the 32-bit one from the milliseconds since 1 January 2001 (UTC),
// the 64-bit one with YRandomMixSeed of the local time's microseconds. Run once by the start-up.
void YSeedRandomStates();
