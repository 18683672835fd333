// YBitmap::LoadTGA and LoadTGAFromArchive: the framework's own TGA reader.
#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "graphics/detail/YReaderDetail.h"
#include "text/streams/YStream.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Serves the stream's bytes from a block, so that pixel-by-pixel decoding costs no call per pixel. A
// request the stream cannot fill throws the stream's read error.
class ByteSource
{
public:
    explicit ByteSource(YStream& stream)
        : m_stream(stream)
    {
    }

    void Read(uint8_t* out, int32_t count)
    {
        while (count > 0)
        {
            if (m_at == m_end)
            {
                m_at = 0;
                m_end = m_stream.Read(m_block, int32_t(sizeof(m_block)));
                if (m_end <= 0)
                {
                    m_end = 0;
                    YStream::ThrowReadError();
                }
            }
            const int32_t n = std::min(count, m_end - m_at);
            std::memcpy(out, m_block + m_at, size_t(n));
            m_at += n;
            out += n;
            count -= n;
        }
    }
    uint8_t ReadByte()
    {
        uint8_t b;
        Read(&b, 1);
        return b;
    }

private:
    YStream& m_stream;
    uint8_t m_block[4096];
    int32_t m_at = 0;
    int32_t m_end = 0;
};

int16_t Int16(const uint8_t* p)
{
    return int16_t(uint16_t(p[0] | p[1] << 8));
}

// The bytes a true-colour or grey pixel of `depth` bits takes: 4, 3, 2 or 1; 0 for any other depth,
// whose pixels are not read.
int PixelBytes(int depth)
{
    return depth == 32 || depth == 24 || depth == 16 || depth == 8 ? depth / 8 : 0;
}

// One true-colour or grey pixel of `depth` bits (PixelBytes of them at `b`).
YColor DecodePixel(const uint8_t* b, int depth)
{
    switch (depth)
    {
    case 32:
        return YColor(b[2], b[1], b[0], b[3]);
    case 24:
        return YColor(b[2], b[1], b[0], 255);
    case 16:
    {
        const uint32_t v = uint32_t(b[0] | b[1] << 8);
        return YColor(uint8_t((v >> 7) & 0xf8), uint8_t((v >> 2) & 0xf8), uint8_t((v << 3) & 0xf8),
                      (v & 0x8000) != 0 ? 0x80 : 0);
    }
    default:
        return YColor(b[0], b[0], b[0], 255);
    }
}

// Reads one pixel of `depth` bits; other depths read nothing and keep the pixel.
void ReadPixel(ByteSource& source, int depth, YColor& pixel)
{
    const int bytes = PixelBytes(depth);
    if (bytes == 0)
        return;
    uint8_t b[4];
    source.Read(b, bytes);
    pixel = DecodePixel(b, depth);
}

// Fills `count` items through `readOne(i)` for item i, run-length decoded: a packet byte h with the top
// bit set repeats one item (h & 0x7f) + 1 times, otherwise h + 1 items follow as they are. A packet that
// runs past the last item is cut there.
template <typename TItem, typename TReadOne>
void ReadRunLength(ByteSource& source, TItem* items, int64_t count, TReadOne&& readOne)
{
    for (int64_t i = 0; i < count;)
    {
        const uint8_t h = source.ReadByte();
        const int64_t n = std::min<int64_t>((h & 0x7f) + 1, count - i);
        if ((h & 0x80) != 0)
        {
            readOne(items[i]);
            std::fill(items + i + 1, items + i + n, items[i]);
        }
        else
            for (int64_t k = 0; k < n; ++k)
                readOne(items[i + k]);
        i += n;
        // The rest of a cut literal packet lies beyond the image and is not read.
    }
}
} // namespace

void YBitmap::LoadTGA(YStream& stream)
{
    Free();
    uint8_t header[18];
    if (stream.Read(header, 18) < 18)
        YReaderDetail::ThrowInvalid("No TGA header present.");
    if (header[0] > 0)
        stream.Seek(header[0], YStream::SeekCurrent);
    const bool mapped = header[1] != 0;
    const bool runLength = (header[2] & 8) != 0;
    const int16_t mapLength = Int16(header + 5);
    const int mapEntryBits = header[7];
    const int16_t width = Int16(header + 12);
    const int16_t height = Int16(header + 14);
    const int depth = header[16];
    const bool topFirst = (header[17] & 0x20) != 0;
    if (mapped && (mapLength > 256 || (mapEntryBits != 24 && mapEntryBits != 32)))
        YReaderDetail::ThrowInvalid("Invalid TGA header.");
    if (width < 1 || height < 1)
        return;

    const int64_t count = int64_t(width) * height;
    // The data must be there before the picture is allocated: every pixel uncompressed, or at least one
    // packet of a header and one pixel per 128 pixels run-length encoded.
    const int pixelBytes = mapped ? 1 : PixelBytes(depth);
    const int64_t mapBytes = mapped ? int64_t(std::max<int16_t>(mapLength, 0)) * (mapEntryBits / 8) : 0;
    const int64_t dataBytes = runLength ? (count + 127) / 128 * (1 + pixelBytes) : count * pixelBytes;
    if (mapBytes + dataBytes > YReaderDetail::BytesLeft(stream))
        YStream::ThrowReadError();

    ByteSource source(stream);
    if (mapped)
    {
        YColor palette[256];
        std::fill(palette, palette + 256, YColor(255, 255, 255, 255));
        for (int i = 0; i < mapLength; ++i)
            ReadPixel(source, mapEntryBits, palette[i]);
        SetSizePaletted({width, height}, palette);
        uint8_t* indices = GetIndices();
        if (runLength)
            ReadRunLength(source, indices, count, [&](uint8_t& index) { index = source.ReadByte(); });
        else
            source.Read(indices, int32_t(count));
    }
    else
    {
        SetSize({width, height});
        YColor* pixels = GetPixels();
        if (runLength)
            ReadRunLength(source, pixels, count, [&](YColor& pixel) { ReadPixel(source, depth, pixel); });
        else if (pixelBytes > 0)
        {
            // Row by row, so that the bytes of a row come in one read.
            std::vector<uint8_t> row(size_t(width) * size_t(pixelBytes));
            for (int64_t i = 0; i < count; i += width)
            {
                source.Read(row.data(), int32_t(row.size()));
                for (int32_t x = 0; x < width; ++x)
                    pixels[i + x] = DecodePixel(row.data() + size_t(x) * size_t(pixelBytes), depth);
            }
        }
    }
    if (!topFirst)
        FlipVertically();
    ResetClipRect();
    SetChanged(true);
}

void YBitmap::LoadTGAFromArchive(YResourceArchive::Resource& entry)
{
    LoadTGA(*YResourceArchive::GetDataStream(entry));
}
