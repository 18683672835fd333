// YString: conversions to and from 8-bit, UTF-8 and UTF-16 buffers.
#include "text/strings/YString.h"
#include "text/strings/YUTF8.h"

#include <cstring>
#include <string>
#include <utility>

// Strings held as a literal hand out their own bytes through Attach, with no conversion, so such a
// buffer depends on that storage staying valid. Strings held as UTF-16 units are converted into
// memory of the buffer, one byte per unit.
YCHARBuffer YString::ToCHARBuffer(bool withTerminator) const
{
    YCHARBuffer buffer;
    const int32_t size = m_length + (withTerminator ? 1 : 0);
    if (IsLiteral())
    {
        buffer.Attach(m_literal, size);
        return buffer;
    }
    buffer.SetSize(size);
    char* bytes = buffer.GetWritableData();
    // The conversion can lose information: RemoveAccent runs first, then just the low byte of its
    // result is kept.
    for (int i = 0; i < m_length; ++i)
        bytes[i] = char(RemoveAccent(m_units[i]) & 0xFF);
    return buffer;
}

YCHARBuffer YString::ToUTF8(bool withTerminator) const
{
    YCHARBuffer buffer;
    if (IsLiteral())
    {
        buffer.Attach(m_literal, m_length + (withTerminator ? 1 : 0));
        return buffer;
    }
    // Worst case: a unit needs at most 3 bytes, and a surrogate pair takes 4 for its two units.
    // The extra byte leaves room for a terminator.
    buffer.SetSize(3 * m_length + 1);
    auto* bytes = reinterpret_cast<uint8_t*>(buffer.GetWritableData());
    const int produced = YUTF8Encode(m_units, m_length, bytes);
    // Trims the estimate to the bytes really written. For "é€" 7 bytes are reserved, 5 produced,
    // and 6 remain with the terminator.
    buffer.SetSize(produced + (withTerminator ? 1 : 0));
    if (withTerminator)
        buffer.GetWritableData()[produced] = 0;
    return buffer;
}

// The reverse of the 8-bit conversions: here the unit strings are attached and the literals are
// widened into new memory.
YWCHARBuffer YString::ToUTF16(bool withTerminator) const
{
    YWCHARBuffer buffer;
    // Buffer sizes count bytes, not units: 3 characters plus terminator give 8.
    const int32_t size = int32_t(sizeof(char16_t)) * (m_length + (withTerminator ? 1 : 0));
    if (!IsLiteral())
    {
        buffer.Attach(m_units, size);
        return buffer;
    }
    buffer.SetSize(size);
    char16_t* units = buffer.GetWritableData();
    for (int i = 0; i < m_length; ++i)
        units[i] = Widen(m_literal[i]);
    return buffer;
}

void YString::SetFromCHARBuffer(const YBuffer& buffer)
{
    const auto* bytes = static_cast<const char*>(buffer.GetBytes());
    int count = 0;
    if (bytes != nullptr)
        while (count < buffer.GetSize() && bytes[count] != 0)
            ++count;
    // Filling a separate string keeps the current contents intact until the move, so the buffer
    // may refer to this string's own storage.
    YString result;
    char16_t* units = result.PrepareWrite(count);
    for (int i = 0; i < count; ++i)
        units[i] = Widen(bytes[i]);
    *this = std::move(result);
}

void YString::SetFromUTF8(const YBuffer& buffer)
{
    const auto* bytes = static_cast<const uint8_t*>(buffer.GetBytes());
    const int size = bytes != nullptr ? buffer.GetSize() : 0;
    YString result;
    char16_t* units = result.PrepareWrite(size);
    const int count = YUTF8Decode(bytes, size, units);
    // Multi-byte sequences shrink when decoded: the 3 bytes of "€" become one unit, so length and
    // terminator must follow the decoded count.
    result.m_length = count;
    units[count] = 0;
    *this = std::move(result);
}

void YString::SetFromUTF8(const char* text)
{
    if (text == nullptr)
    {
        Clear();
        return;
    }
    // The buffer only refers to the caller's bytes; they are never copied or freed.
    YCHARBuffer buffer;
    buffer.Attach(text, int32_t(std::strlen(text)));
    SetFromUTF8(buffer);
    buffer.Detach();
}

void YString::SetFromUTF16(const YBuffer& buffer)
{
    const auto* source = static_cast<const char16_t*>(buffer.GetBytes());
    // The division drops an odd trailing byte: 7 bytes give 3 units.
    const int available = source != nullptr ? buffer.GetSize() / int(sizeof(char16_t)) : 0;
    int count = 0;
    while (count < available && source[count] != 0)
        ++count;
    YString result(source, count);
    if (count == 0)
        result.PrepareWrite(0);
    *this = std::move(result);
}

YString YString::FromUTF8(const char* bytes, int size)
{
    YString result;
    if (bytes == nullptr)
        return result;
    // A negative size means zero-terminated text; otherwise no terminator is needed.
    if (size < 0)
        size = int(std::strlen(bytes));
    YCHARBuffer buffer;
    buffer.Attach(bytes, size);
    result.SetFromUTF8(buffer);
    buffer.Detach();
    return result;
}

// Decodes strictly and keeps going on malformed input: each rejected byte becomes one character
// from U+10FE80 to U+10FEFF instead of being dropped.
YString YString::FromNativeBytes(const char* text)
{
    std::u16string units;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text != nullptr ? text : "");
    const size_t size = std::strlen(reinterpret_cast<const char*>(bytes));
    auto append = [&units](uint32_t value)
    {
        if (value < 0x10000)
        {
            units.push_back(char16_t(value));
            return;
        }
        // U+1F600 leaves 0xF600 here, which gives the pair D83D DE00.
        value -= 0x10000;
        units.push_back(char16_t(0xD800 + (value >> 10)));
        units.push_back(char16_t(0xDC00 + (value & 0x3FF)));
    };
    for (size_t i = 0; i < size;)
    {
        const uint8_t lead = bytes[i];
        // Length 0 marks a byte that cannot start a sequence: continuation bytes, 0xC0, 0xC1 and
        // anything above 0xF4.
        int length = lead < 0x80                    ? 1
                     : lead >= 0xC2 && lead <= 0xDF ? 2
                     : lead >= 0xE0 && lead <= 0xEF ? 3
                     : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                    : 0;
        uint32_t value = length == 1   ? lead
                         : length == 2 ? lead & 0x1Fu
                         : length == 3 ? lead & 0x0Fu
                                       : lead & 0x07u;
        for (int k = 1; k < length; ++k)
        {
            if (i + size_t(k) >= size || (bytes[i + size_t(k)] & 0xC0) != 0x80)
            {
                length = 0;
                break;
            }
            // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
            value = (value << 6) | (bytes[i + size_t(k)] & 0x3Fu);
        }
        // Overlong forms, encoded surrogates and values beyond U+10FFFF are no well-formed UTF-8.
        const uint32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (length > 1 &&
            (value < smallest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF))
            length = 0;
        if (length == 0)
        {
            append(0x10FE00u + lead);
            // Skips just the lead byte, so the bytes after it are examined afresh: E2 41 gives
            // U+10FEE2, then "A".
            ++i;
            continue;
        }
        append(value);
        i += size_t(length);
    }
    return YString(units.data(), int(units.size()));
}
