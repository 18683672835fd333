// Vst2Text: bounded copies of UTF-8 texts.
#include "platform/vst2/Vst2Text.h"

#include <cstdint>

namespace Vst2
{
namespace
{
// Bytes of the character that starts with `lead`; a stray continuation or invalid byte counts alone.
size_t SequenceLength(uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    // Reached by a continuation byte (0x80 to 0xBF) or by 0xF8 and above, so CopyText passes such
    // a byte on as one character.
    return 1;
}
} // namespace

size_t CopyText(char* destination, size_t capacity, const char* source, size_t maxCharacters)
{
    if (destination == nullptr || capacity == 0)
        return 0;
    size_t written = 0;
    size_t characters = 0;
    if (source != nullptr)
    {
        while (characters < maxCharacters && source[written] != 0)
        {
            const size_t length = SequenceLength(uint8_t(source[written]));
            // Since capacity is at least 1 here, the subtraction can't wrap. With capacity 8,
            // seven ASCII bytes fit; at written = 7 the test 7 + 1 > 7 stops the loop and leaves
            // index 7 for the zero.
            if (written + length > capacity - 1)
                break;
            bool complete = true;
            // A terminating zero fails the continuation test, and the short-circuit then stops
            // further reads, so nothing past the end of the source is touched.
            for (size_t k = 1; k < length; ++k)
                complete = complete && (uint8_t(source[written + k]) & 0xC0) == 0x80;
            if (!complete)
                break;
            for (size_t k = 0; k < length; ++k)
                destination[written + k] = source[written + k];
            written += length;
            ++characters;
        }
    }
    destination[written] = 0;
    return written;
}

size_t BoundedLength(const char* buffer, size_t capacity)
{
    if (buffer == nullptr)
        return 0;
    size_t n = 0;
    while (n < capacity && buffer[n] != 0)
        ++n;
    return n;
}
} // namespace Vst2
