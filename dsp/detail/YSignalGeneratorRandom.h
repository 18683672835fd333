// The random sources of the signal generator: the shared 32-bit generator and the 64-bit seed generator.
#pragma once

#include <cstdint>

// Both step x = x * 214013 + 2531011 (wrapping), one atomic step per draw, so concurrent draws never
// repeat a state. Each state is seeded from the clock on first use unless a test set it before.

// Steps the shared 32-bit state and answers (x >> 16) & 32767.
uint32_t YSignalGeneratorDrawRandom();
// Steps the 64-bit seed state and answers the new state.
uint64_t YSignalGeneratorNextSeed();
// Sets both states (reproducible tests).
void YSignalGeneratorSetRandomStates(uint32_t sharedState, uint64_t seedState);
