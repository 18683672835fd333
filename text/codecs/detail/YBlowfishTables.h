// The initial tables of the Blowfish cipher (generated data in YBlowfishTables.cpp).
#pragma once

#include <cstdint>

// The 18 words of the initial P-array.
extern const uint32_t gYBlowfishInitialP[18];
// The four initial S-boxes of 256 words each.
extern const uint32_t gYBlowfishInitialS[4][256];
