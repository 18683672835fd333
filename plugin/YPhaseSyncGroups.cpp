// YPhaseSyncGroups: joining a phase sync group and starting a new round.
#include "plugin/YPhaseSyncGroups.h"

#include <cmath>

namespace
{
// Phase after `samples` at `rate`; only a value above 1 loses its whole cycles.
double NextPhase(double phase, double rate, int32_t samples)
{
    double next = double(samples) * rate + phase;
    // A sum of 2.25 becomes 0.25, while exactly 1.0 stays 1.0 and a negative sum is kept.
    if (next > 1.0)
        next -= std::trunc(next);
    return next;
}
} // namespace

int32_t YPhaseSyncGroups::Join(int index, double& phase, double& rate, int32_t samples)
{
    if (index < 0 || index >= SlotCount)
        return 0;
    Slot& slot = slots[index];
    // A claim by the third member has mark 2: next round the first two still follow its rate, then
    // the count reaches 2 and the claim lapses, so the third may claim anew.
    if (slot.users == slot.claimMark)
    {
        slot.claimMark = 0;
        slot.claimed = false;
    }
    const bool differs = std::fabs(slot.rate - rate) >= 1e-20;
    if (!differs || slot.claimed)
    {
        rate = slot.rate;
        if (slot.users > 0)
        {
            phase = slot.phase;
        }
        else
        {
            slot.phase = phase;
            slot.nextPhase = NextPhase(phase, rate, samples);
        }
        ++slot.users;
        return differs ? 1 : 0;
    }
    slot.claimed = true;
    slot.claimMark = slot.users;
    slot.rate = rate;
    slot.phase = phase;
    slot.nextPhase = NextPhase(phase, rate, samples);
    ++slot.users;
    return 0;
}

void YPhaseSyncGroups::Reset()
{
    for (Slot& slot : slots)
    {
        // With mark 2 and a single join this round, Join never reached the mark that releases the
        // claim, so it is released here.
        if (slot.users < slot.claimMark)
            slot.claimed = false;
        slot.phase = slot.nextPhase;
        slot.users = 0;
    }
}
