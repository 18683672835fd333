// YAudioFilters::Delay: a ring-buffer delay line that delays blocks by exactly L samples.
#pragma once

#include "core/YObject.h"
#include "core/containers/YList.h"

#include <cstdint>

namespace YAudioFilters
{

// Ring-buffer delay line of L samples: out[i] = in[i - L], the samples before a block coming from the ring.
// A new or cleared line (requested length 0 or less) passes audio through. Only the length changes
// (SetLength, Resize, ReserveStorage) may allocate; Read, Write, Process and ProcessInPlace never do and may
// run on the audio thread. Not thread-safe: length changes and processing must not overlap.
// Only the float instance exists.
template <typename T>
class Delay : public YObject
{
public:
    YList<T> Buffer;             // ring storage; its count is at least Length
    int32_t Length = 0;          // ring length L; 0 after Clear
    int32_t RequestedLength = 0; // the length last asked for; 0 or less makes the line a pass-through
    int32_t Position = 0;        // slot of the oldest sample, which the next sample overwrites

    Delay() = default;
    ~Delay() override;

    // Length 0, requested length 0, position 0, storage freed: the line passes audio through.
    void Clear();

    // Sets the ring length to max(length, 1) without keeping or clearing its content; position 0. The same
    // length returns false and leaves RequestedLength alone. Allocates when the ring grows.
    bool SetLength(int32_t length);

    // Sets the ring length to max(length, 1) keeping the content, stretched or squeezed linearly onto the new
    // length (oldest sample first, position 0). Records RequestedLength even when L stays, in which case it
    // returns false. Allocates only when the ring grows beyond its storage; a shrinking ring keeps its
    // storage unless the new length exceeds 1249999.
    bool Resize(int32_t length);

    // Makes the storage hold at least length samples without touching the ring, so that later length
    // changes up to that length allocate nothing. Call in preparation. Returns whether it allocated.
    bool ReserveStorage(int32_t length);

    // Sets the L ring values to 0, keeping length, position and storage; never allocates (a channel whose
    // output is no longer finite is silenced this way).
    void ZeroContent();

    // Rotates the ring in place so that the oldest sample is in slot 0 (position 0).
    void Linearise();

    // Copies count (<= L) samples starting at the oldest into out; the ring is unchanged.
    void Read(T* out, int32_t count) const;

    // Stores count samples starting at the position and advances it; count >= L keeps the last L samples.
    void Write(const T* in, int32_t count);

    // Delays count samples by L from in to out (out may be in).
    void Process(const T* in, T* out, int32_t count);

    // Delays count samples by L in place.
    void ProcessInPlace(T* samples, int32_t count);

    Delay(const Delay&) = delete;
    Delay& operator=(const Delay&) = delete;
};

extern template class Delay<float>;

} // namespace YAudioFilters
