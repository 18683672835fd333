// Vst3Text: bounded copies into the fixed-size texts of VST 3 records.
#include "platform/vst3/Vst3Text.h"

#include "platform/vst2/Vst2Text.h"

#include <cstdint>

namespace Steinberg
{
namespace
{
// High and low halves have separate ranges, so one unit is enough to tell which half it is.
bool IsHighSurrogate(char16 unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16 unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Decodes one UTF-8 character at `text`; sets `length` to the bytes it took (0 at the end).
uint32_t DecodeUtf8(const unsigned char* text, size_t& length)
{
    // Read as unsigned: with a signed char, bytes from 0x80 up would be negative and fail the
    // range tests below.
    const unsigned char lead = text[0];
    if (lead == 0)
    {
        length = 0;
        return 0;
    }
    size_t count = lead < 0x80             ? 1
                   : (lead & 0xE0) == 0xC0 ? 2
                   : (lead & 0xF0) == 0xE0 ? 3
                   : (lead & 0xF8) == 0xF0 ? 4
                                           : 0;
    // A stray continuation byte or 0xF8 and above. One byte is consumed, so the caller's loop
    // moves on.
    if (count == 0)
    {
        length = 1;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2
    // 82 AC gives 2, then 0x82, then 0x20AC.
    uint32_t value = count == 1 ? lead : lead & (0xFF >> (count + 1));
    for (size_t k = 1; k < count; ++k)
    {
        // The terminator also fails this test, so a cut-off character is not read past the end of
        // the text. `k` is at least 1, and the offending byte is decoded afresh next time.
        if ((text[k] & 0xC0) != 0x80)
        {
            length = k;
            return 0xFFFD;
        }
        value = (value << 6) | (text[k] & 0x3F);
    }
    length = count;
    return value > 0x10FFFF ? 0xFFFD : value;
}
} // namespace

size_t CopyString16(char16* destination, size_t capacity, const char16* source)
{
    if (destination == nullptr || capacity == 0)
        return 0;
    size_t n = 0;
    if (source != nullptr)
    {
        while (n + 1 < capacity && source[n] != 0)
        {
            // A high half goes in only if its partner follows and both fit before the zero. With
            // capacity 2 a leading pair is dropped, with capacity 3 it is copied.
            if (IsHighSurrogate(source[n]) && (n + 2 >= capacity || !IsLowSurrogate(source[n + 1])))
                break;
            destination[n] = source[n];
            ++n;
        }
    }
    destination[n] = 0;
    return n;
}

size_t CopyUtf8ToString16(char16* destination, size_t capacity, const char* source)
{
    if (destination == nullptr || capacity == 0)
        return 0;
    size_t n = 0;
    const auto* text = reinterpret_cast<const unsigned char*>(source);
    while (text != nullptr)
    {
        size_t length = 0;
        const uint32_t value = DecodeUtf8(text, length);
        if (length == 0)
            break;
        const size_t units = value >= 0x10000 ? 2 : 1;
        // Counts the closing zero, so a pair needs three free units. Stopping here keeps the text
        // a prefix of the source.
        if (n + units + 1 > capacity)
            break;
        if (units == 2)
        {
            // U+1F600 leaves 0xF600 after the subtraction: the upper ten bits give 0xD83D, the
            // lower ten 0xDE00.
            destination[n++] = char16(0xD800 + ((value - 0x10000) >> 10));
            destination[n++] = char16(0xDC00 + ((value - 0x10000) & 0x3FF));
        }
        else
        {
            destination[n++] = char16(value);
        }
        text += length;
    }
    destination[n] = 0;
    return n;
}

size_t CopyString16ToUtf8(char* destination, size_t capacity, const char16* source)
{
    if (destination == nullptr || capacity == 0)
        return 0;
    size_t n = 0;
    for (size_t k = 0; source != nullptr && source[k] != 0; ++k)
    {
        uint32_t value = source[k];
        // Reading one unit ahead stays inside the text, because source[k] is not zero and the next
        // unit is at worst the terminator.
        if (IsHighSurrogate(source[k]) && IsLowSurrogate(source[k + 1]))
        {
            value = 0x10000 + ((value - 0xD800) << 10) + (uint32_t(source[k + 1]) - 0xDC00);
            ++k;
        }
        else if (IsHighSurrogate(source[k]) || IsLowSurrogate(source[k]))
        {
            value = 0xFFFD;
        }
        char bytes[4];
        size_t count = 0;
        if (value < 0x80)
        {
            bytes[count++] = char(value);
        }
        else if (value < 0x800)
        {
            bytes[count++] = char(0xC0 | (value >> 6));
            bytes[count++] = char(0x80 | (value & 0x3F));
        }
        else if (value < 0x10000)
        {
            bytes[count++] = char(0xE0 | (value >> 12));
            bytes[count++] = char(0x80 | ((value >> 6) & 0x3F));
            bytes[count++] = char(0x80 | (value & 0x3F));
        }
        else
        {
            bytes[count++] = char(0xF0 | (value >> 18));
            bytes[count++] = char(0x80 | ((value >> 12) & 0x3F));
            bytes[count++] = char(0x80 | ((value >> 6) & 0x3F));
            bytes[count++] = char(0x80 | (value & 0x3F));
        }
        // The character is built in `bytes` first, so it goes in whole or not at all. U+20AC takes
        // 3 bytes and needs capacity 4.
        if (n + count + 1 > capacity)
            break;
        for (size_t b = 0; b < count; ++b)
            destination[n++] = bytes[b];
    }
    destination[n] = 0;
    return n;
}

size_t CopyString8(char* destination, size_t capacity, const char* source)
{
    // Shares the VST 2 helper, so a change to its cutting rule also changes these texts.
    return Vst2::CopyText(destination, capacity, source);
}

size_t String16Length(const char16* text, size_t capacity)
{
    size_t n = 0;
    // The bound is tested before the unit is read, so a full field without a zero is not overrun.
    while (text != nullptr && n < capacity && text[n] != 0)
        ++n;
    return n;
}
} // namespace Steinberg
