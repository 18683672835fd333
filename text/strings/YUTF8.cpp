// YUTF8: UTF-8 decoding and encoding by the framework's rules.
#include "text/strings/YUTF8.h"

int YUTF8Decoder::Feed(uint8_t byte, char16_t out[2])
{
    if (m_pending > 0)
    {
        if ((byte & 0xC0) != 0x80)
        {
            // A broken sequence: the offending byte is consumed with it.
            Reset();
            out[0] = 0x0001;
            return 1;
        }
        m_value = (m_value << 6) | (byte & 0x3F);
        if (--m_pending > 0)
            return 0;
    }
    else if (byte < 0x80)
    {
        out[0] = byte;
        return 1;
    }
    else if (byte >= 0xC0 && byte <= 0xDF)
    {
        m_value = byte & 0x1F;
        m_pending = 1;
        return 0;
    }
    else if (byte >= 0xE0 && byte <= 0xEF)
    {
        m_value = byte & 0x0F;
        m_pending = 2;
        return 0;
    }
    else if (byte >= 0xF0 && byte <= 0xF7)
    {
        m_value = byte & 0x07;
        m_pending = 3;
        return 0;
    }
    else
    {
        // A continuation byte or 0xF8-0xFF where a character starts is skipped.
        return 0;
    }

    uint32_t value = m_value;
    m_value = 0;
    if (value == 0xFEFF)
        return 0;
    if ((value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        value = 0xFFFD;
    if (value >= 0x10000)
    {
        const uint32_t offset = value - 0x10000;
        out[0] = char16_t(0xD800 + (offset >> 10));
        out[1] = char16_t(0xDC00 | (offset & 0x3FF));
        return 2;
    }
    out[0] = char16_t(value);
    return 1;
}

namespace
{
// U+FFFD in UTF-8.
int WriteReplacement(uint8_t* out)
{
    out[0] = 0xEF;
    out[1] = 0xBF;
    out[2] = 0xBD;
    return 3;
}
} // namespace

int YUTF8Encoder::Feed(char16_t unit, uint8_t out[6])
{
    uint32_t value = unit;
    int written = 0;
    if (m_high != 0)
    {
        const char16_t high = m_high;
        m_high = 0;
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            value = 0x10000 + ((uint32_t(high) - 0xD800) << 10) + (uint32_t(unit) - 0xDC00);
        else
            written = WriteReplacement(out); // the lone high surrogate; this unit follows
    }
    if (value >= 0xD800 && value <= 0xDBFF)
    {
        m_high = char16_t(value);
        return written;
    }
    if (value >= 0xDC00 && value <= 0xDFFF)
        return written + WriteReplacement(out + written); // a low surrogate without its high one
    return written + EncodeValue(value, out + written);
}

int YUTF8Encoder::Finish(uint8_t out[3])
{
    if (m_high == 0)
        return 0;
    m_high = 0;
    return WriteReplacement(out);
}

int YUTF8Encoder::EncodeValue(uint32_t value, uint8_t* out)
{
    if (value < 0x80)
    {
        out[0] = uint8_t(value);
        return 1;
    }
    if (value < 0x800)
    {
        out[0] = uint8_t(0xC0 | (value >> 6));
        out[1] = uint8_t(0x80 | (value & 0x3F));
        return 2;
    }
    if (value < 0x10000)
    {
        out[0] = uint8_t(0xE0 | (value >> 12));
        out[1] = uint8_t(0x80 | ((value >> 6) & 0x3F));
        out[2] = uint8_t(0x80 | (value & 0x3F));
        return 3;
    }
    if (value >= 0x10FE80 && value <= 0x10FEFF)
    {
        // Raw bytes 0x80-0xFF carried through a string come out as themselves.
        out[0] = uint8_t(value & 0xFF);
        return 1;
    }
    out[0] = uint8_t(0xF0 | (value >> 18));
    out[1] = uint8_t(0x80 | ((value >> 12) & 0x3F));
    out[2] = uint8_t(0x80 | ((value >> 6) & 0x3F));
    out[3] = uint8_t(0x80 | (value & 0x3F));
    return 4;
}

int YUTF8Decode(const uint8_t* bytes, int size, char16_t* out)
{
    YUTF8Decoder decoder;
    int written = 0;
    for (int i = 0; i < size; ++i)
    {
        if (bytes[i] == 0 && !decoder.IsInSequence())
            break;
        written += decoder.Feed(bytes[i], out + written);
    }
    return written;
}

int YUTF8Encode(const char16_t* units, int count, uint8_t* out)
{
    YUTF8Encoder encoder;
    int written = 0;
    for (int i = 0; i < count; ++i)
        written += encoder.Feed(units[i], out + written);
    return written + encoder.Finish(out + written);
}
