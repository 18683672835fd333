// YAudioFilters::Delay: a ring-buffer delay line that delays blocks by exactly L samples.
#include "dsp/YAudioFiltersDelay.h"

#include "dsp/YTableResampling.h"

#include <algorithm>
#include <cstring>

namespace YAudioFilters
{

namespace
{

// A shrinking line gives its storage back only when it stays this large.
constexpr int32_t KeepStorageLimit = 1249999;

// The ranges must not overlap, and count must be 0 or more: the cast would turn a negative one
// into a huge size.
template <typename T>
void CopySamples(T* to, const T* from, int32_t count)
{
    std::memcpy(to, from, sizeof(T) * static_cast<size_t>(count));
}

// Sets a list's count: growing by the list's growth rule, shrinking (or equal) fitted to the new count.
template <typename T>
void SetCount(YList<T>& list, int32_t count)
{
    if (count > list.GetCount())
    {
        list.GrowTo(count);
    }
    else
    {
        list.Truncate(count);
    }
}

} // namespace

template <typename T>
Delay<T>::~Delay()
{
    Buffer.Clear(false, true);
}

template <typename T>
void Delay<T>::Clear()
{
    Length = 0;
    RequestedLength = 0;
    Position = 0;
    Buffer.Clear(false, true);
}

template <typename T>
bool Delay<T>::SetLength(int32_t length)
{
    if (length == Length)
    {
        return false;
    }
    RequestedLength = length;
    // One slot is the minimum, so wrapping and the modulo in Write stay valid; for length 0 it is
    // RequestedLength that makes Process bypass the ring.
    const int32_t n = std::max(length, 1);
    SetCount(Buffer, n);
    Length = n;
    // Old samples stay in the slots that are kept; a caller that wants silence zeroes the ring
    // afterwards, as Vibrato::SetDelay does.
    Position = 0;
    return true;
}

template <typename T>
bool Delay<T>::ReserveStorage(int32_t length)
{
    // Only the capacity is raised: growth within it zero-fills what it adds, so storage a line never uses
    // is never written (and costs no resident memory).
    const uint32_t capacity = Buffer.GetCapacity();
    Buffer.ReserveCapacity(length);
    return Buffer.GetCapacity() != capacity;
}

template <typename T>
void Delay<T>::ZeroContent()
{
    if (Length > 0)
    {
        std::fill_n(Buffer.GetItems(), Length, T(0));
    }
}

template <typename T>
void Delay<T>::Linearise()
{
    if (Position <= 0)
    {
        return;
    }
    // An in-place rotation needs no room beyond the ring, so it never allocates.
    T* const values = Buffer.GetItems();
    // With Length 5 and Position 2, slots a b c d e become c d e a b.
    std::rotate(values, values + Position, values + Length);
    Position = 0;
}

template <typename T>
bool Delay<T>::Resize(int32_t length)
{
    // Recorded before the early return, so going from length 1 to 0 keeps the one-slot ring yet
    // switches to pass-through.
    RequestedLength = length;
    const int32_t n = std::max(length, 1);
    if (n == Length)
    {
        return false;
    }
    // The interpolation runs over neighbouring slots, so the samples must be in time order first;
    // otherwise it would blend the newest with the oldest at the seam.
    Linearise();
    if (n > Length)
    {
        Buffer.GrowTo(n); // zeros appended when the buffer holds fewer than n values
        YResizeLinearInPlace(Buffer.GetItems(), Length, n);
    }
    else
    {
        // Squeezed before any truncation, which would cut off samples still to be read. Below the
        // limit the buffer's count stays above Length, so the ring wraps at Length, not at that
        // count.
        YResizeLinearInPlace(Buffer.GetItems(), Length, n);
        if (n > KeepStorageLimit)
        {
            Buffer.Truncate(n);
        }
    }
    Length = n;
    return true;
}

template <typename T>
void Delay<T>::Read(T* out, int32_t count) const
{
    // With Length 10, Position 7 and count 5, this takes 3 samples from slots 7 to 9, then 2 from
    // slots 0 and 1.
    const int32_t first = std::min(count, Length - Position);
    const T* const values = Buffer.GetItems();
    CopySamples(out, values + Position, first);
    CopySamples(out + first, values, count - first);
}

template <typename T>
void Delay<T>::Write(const T* in, int32_t count)
{
    T* const values = Buffer.GetItems();
    // Only the last Length samples can survive: with Length 4 and count 6 the first two inputs are
    // skipped, and slot 0 then holds the oldest.
    if (count >= Length)
    {
        CopySamples(values, in + (count - Length), Length);
        Position = 0;
        return;
    }
    const int32_t first = std::min(count, Length - Position);
    CopySamples(values + Position, in, first);
    CopySamples(values, in + first, count - first);
    Position = (Position + count) % Length;
}

template <typename T>
void Delay<T>::Process(const T* in, T* out, int32_t count)
{
    // Reading into out first would destroy the input when both are one buffer.
    if (in == out)
    {
        ProcessInPlace(out, count);
        return;
    }
    if (count <= 0)
    {
        return;
    }
    if (RequestedLength <= 0)
    {
        std::memmove(out, in, sizeof(T) * static_cast<size_t>(count));
        return;
    }
    const int32_t length = Length;
    // Read comes before Write because Write overwrites the very slots being read.
    if (length >= count)
    {
        Read(out, count);
        Write(in, count);
        return;
    }
    if (length >= 16)
    {
        while (count > 0)
        {
            // A chunk never exceeds the ring: Length 100 and count 250 give 100, 100 and 50, each
            // reading what the previous one stored.
            const int32_t chunk = std::min(count, length);
            Read(out, chunk);
            Write(in, chunk);
            in += chunk;
            out += chunk;
            count -= chunk;
        }
        return;
    }
    T* values = Buffer.GetItems();
    int32_t position = Position;
    for (int32_t i = 0; i < count; ++i)
    {
        out[i] = values[position];
        values[position] = in[i];
        if (++position == length)
        {
            position = 0;
        }
    }
    Position = position;
}

template <typename T>
void Delay<T>::ProcessInPlace(T* samples, int32_t count)
{
    if (RequestedLength <= 0 || count <= 0)
    {
        return;
    }
    const int32_t length = Length;
    // The limit never exceeds Length or the temporary array: count 200 with Length 64 gives 16,
    // and with Length 8 gives 0, which selects the per-sample loop below.
    const int32_t chunkLimit = count >= 128 && length >= 128 ? 128 : count >= 16 && length >= 16 ? 16 : 0;
    if (chunkLimit > 0)
    {
        T temporary[128];
        while (count > 0)
        {
            const int32_t chunk = std::min(count, chunkLimit);
            Read(temporary, chunk);
            Write(samples, chunk);
            CopySamples(samples, temporary, chunk);
            samples += chunk;
            count -= chunk;
        }
        return;
    }
    T* values = Buffer.GetItems();
    int32_t position = Position;
    for (int32_t i = 0; i < count; ++i)
    {
        const T delayed = values[position];
        values[position] = samples[i];
        samples[i] = delayed;
        if (++position == length)
        {
            position = 0;
        }
    }
    Position = position;
}

template class Delay<float>;

} // namespace YAudioFilters
