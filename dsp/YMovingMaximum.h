// YMovingMaximum: the maximum of the last L samples in amortised constant time per sample.
#pragma once

#include "core/containers/YList.h"

#include <cstdint>

// Maximum of the last L float samples, kept with a queue of candidates: from the oldest to the newest the
// candidates' slots are in writing order and their values strictly decrease, so the oldest one holds the
// window maximum. Usable from construction (L = 1). SetLength allocates (call it in preparation); Push never
// allocates and may run on the audio thread. Not thread-safe: one processing path per object.
class YMovingMaximum
{
public:
    // Value of BackValue right after a length change, a little above the lowest float (bits 0xFF7FC99E),
    // so that the first pushed sample always replaces the initial candidate.
    static constexpr float InitialBackValue = -3.4e38f;

    int32_t Length = 0;                 // window length L
    int32_t Position = 0;               // value slot that the next sample overwrites
    YList<float> Values;                // the last L samples as a ring, count L
    float BackValue = InitialBackValue; // value of the newest candidate
    int32_t CandidateCount = 0;         // candidates in the queue
    int32_t CandidateHead = 0;          // ring index of the oldest candidate, 0 .. L-1
    YList<int32_t> Candidates;          // ring of value-slot indices, count L

    // Window of length 1.
    YMovingMaximum();

    // Sets the window length (see YRoundWindowLength). The same length keeps everything; another one zeroes
    // the ring and restarts the queue. Allocates when the window grows.
    void SetLength(double length);

    // Zeroes the ring and restarts the queue, keeping the length, as a length change does. Allocates
    // nothing: audio thread.
    void Clear();

    // Pushes one sample and returns the maximum of the last L samples, x included. Until L samples have been
    // pushed after a length change, the maximum of those pushed so far. Audio-thread safe.
    float Push(float x)
    {
        const int32_t length = Length;
        float* values = Values.GetItems();
        int32_t* candidates = Candidates.GetItems();
        const int32_t slot = Position;
        values[slot] = x;
        Position = slot + 1 == length ? 0 : slot + 1;
        if (x >= BackValue)
        {
            // Drop the newest candidates that are not above x; of equal values the newest survives.
            for (;;)
            {
                if (--CandidateCount == 0)
                {
                    BackValue = x;
                    return Append(slot);
                }
                const float v = values[candidates[Wrap(CandidateHead + CandidateCount - 1)]];
                if (v > x)
                {
                    break;
                }
            }
        }
        BackValue = x;
        if (CandidateCount > 0 && candidates[CandidateHead] == slot)
        {
            // The oldest candidate is the sample that has just left the window.
            CandidateHead = CandidateHead + 1 == length ? 0 : CandidateHead + 1;
            --CandidateCount;
        }
        return Append(slot);
    }

    YMovingMaximum(const YMovingMaximum&) = delete;
    YMovingMaximum& operator=(const YMovingMaximum&) = delete;

private:
    int32_t Wrap(int32_t index) const { return index >= Length ? index - Length : index; }

    float Append(int32_t slot)
    {
        int32_t* candidates = Candidates.GetItems();
        candidates[Wrap(CandidateHead + CandidateCount)] = slot;
        ++CandidateCount;
        return Values.GetItems()[candidates[CandidateHead]];
    }
};
