// YSharedRandom: the process-wide random generator of random choices and random settings.
#pragma once

#include <cstdint>

// One process-wide 32-bit state advanced by x = x * 214013 + 2531011 (wrapping). Any thread: each draw
// is one atomic step, so concurrent draws never repeat a state.

// Advances the state and answers the new one.
uint32_t YDrawSharedRandom();
// (x >> 16) & 0x7fff of a new draw, divided by 32767: 0 ... 1.
double YDrawSharedRandomUnit();
// (x >> 16) mod n of a new draw; 0 when n is 0 or less.
int32_t YDrawSharedRandomIndex(int32_t n);
// Reads and sets the state (tests, reproducible random settings).
uint32_t YGetSharedRandomState();
void YSetSharedRandomState(uint32_t state);
