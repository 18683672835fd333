// YPhaseSyncGroups: the four slots through which modulators of one phase sync group share rate and phase.
#pragma once

#include <cstdint>

// Modulators whose "PhaseSyncGroup" is g (1 ... 4) join slot g - 1 once per processing pass, before their
// host tempo synchronisation. The first member after a Reset sets the group's phase; a member whose rate
// differs claims the slot (when nobody has), and every later member follows the slot's rate and phase.
// Audio thread, under the plug-in's processing lock; plain data, nothing allocates or locks.
class YPhaseSyncGroups
{
public:
    static constexpr int SlotCount = 4;

    struct Slot
    {
        bool claimed = false;
        // Joins since the last Reset.
        int32_t users = 0;
        // The users count when the slot was claimed.
        int32_t claimMark = 0;
        // Phase in cycles, the phase after the block of the member that set it, rate in cycles per sample.
        double phase = 0.0;
        double nextPhase = 0.0;
        double rate = 0.0;
    };

    // Every slot zeroed, then Reset.
    YPhaseSyncGroups() { Reset(); }

    // Joins slot `index` (0 ... 3) with the caller's phase and rate for a block of `samples`: the caller
    // follows the slot (its rate and, unless it is the first member, its phase are replaced) or claims
    // it. Answers 1 when the caller's own rate was replaced by a differing one, else 0. An index outside
    // 0 ... 3 changes nothing and answers 0.
    int32_t Join(int index, double& phase, double& rate, int32_t samples);
    // Starts a new round: a claim made before the last round ended is dropped, the phase advances to the
    // next phase and the users count restarts at 0. The effect base runs it before the first Join of
    // every modulation pass.
    void Reset();

    Slot slots[SlotCount];
};
