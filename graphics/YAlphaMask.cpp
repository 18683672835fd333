// YAlphaMask: sizing, runs, the coloured bitmap, rotation and the "MASK" stream reader.
#include "graphics/YAlphaMask.h"

#include "core/YException.h"
#include "core/YMemory.h"
#include "graphics/YBitmap.h"
#include "text/streams/YMemoryStream.h"
#include "text/streams/YStream.h"

#include <cstring>
#include <utility>

namespace
{
// Keeps a block of coverage bytes together with the data derived from it: a run list and one
// cached coloured bitmap. SetSize and Free replace or release the block and drop the derived data
// with it, while Fill keeps the block and drops the derived data only. Load decodes a stream into
// a separate mask and takes over its contents through Swap, so bad input does not disturb the old
// ones. RotateClockwise uses the same detour when a mask is turned onto itself.
int32_t ReadInt32(YStream& stream)
{
    uint8_t bytes[4];
    if (stream.Read(bytes, 4) != 4)
        YStream::ThrowReadError();
    // Assembled by shifts, so the result does not depend on the host's byte order: 10 00 00 00
    // (hex) gives 16. The casts keep the top byte from being shifted into the sign bit of an int.
    return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                   uint32_t(bytes[3]) << 24);
}

// The bytes the stream still holds, or -1 when it cannot tell.
int64_t RemainingBytes(YStream& stream)
{
    try
    {
        return stream.GetSize() - stream.GetPosition();
    }
    catch (const YException&)
    {
        return -1;
    }
}

constexpr int32_t kMagic = 0x4B53414D; // "MASK" read as a little-endian word
} // namespace

YAlphaMask::YAlphaMask() = default;

YAlphaMask::~YAlphaMask()
{
    Free();
}

void YAlphaMask::SetSize(YVector2DT<int> size)
{
    // Counting and allocating come before Free, so a throw from either leaves the old block in
    // place. A count of 0 allocates nothing and ends as the empty mask that Free leaves.
    const int64_t count = CountPixels(size);
    uint8_t* bytes = count > 0 ? static_cast<uint8_t*>(YMemoryAllocate(size_t(count))) : nullptr;
    Free();
    if (bytes == nullptr)
        return;
    m_bytes = bytes;
    SetDimensions(size.x, size.y);
}

void YAlphaMask::Free()
{
    if (m_bytes != nullptr)
        YMemoryRelease(m_bytes);
    // Nulled so that a later Free, such as the one in the destructor, does not release the block
    // twice.
    m_bytes = nullptr;
    DropRuns();
    DropColoredBitmap();
    m_texture.reset();
    SetDimensions(0, 0);
}

void YAlphaMask::Fill(uint8_t value)
{
    if (m_bytes != nullptr)
        std::memset(m_bytes, value, size_t(GetWidth()) * size_t(GetHeight()));
    DropRuns();
    DropColoredBitmap();
    SetChanged(true);
}

void YAlphaMask::DropRuns()
{
    m_runs.Clear();
    m_hasRuns = false;
}

void YAlphaMask::DropColoredBitmap()
{
    m_colored.reset();
    m_coloredFor = YColor(255, 255, 255, 255);
}

void YAlphaMask::BuildRuns()
{
    m_runs.Clear();
    // Set even if no run is found: an all-zero mask has an empty list, which differs from having
    // no list.
    m_hasRuns = true;
    const int32_t width = GetWidth();
    for (int32_t y = 0; y < GetHeight(); ++y)
    {
        const uint8_t* row = m_bytes + size_t(y) * size_t(width);
        int32_t x = 0;
        while (x < width)
        {
            if (row[x] == 0)
            {
                ++x;
                continue;
            }
            // x stops one past the stretch, hence x - 1 below. The row 0 5 9 0 7 gives the runs 1
            // to 2 and 4 to 4.
            const int32_t first = x;
            while (x < width && row[x] != 0)
                ++x;
            m_runs.Add(YAlphaMaskRun{y, first, x - 1});
        }
    }
}

const YBitmap& YAlphaMask::GetColoredBitmap(const YColor& colour)
{
    if (m_colored != nullptr && m_coloredFor == colour)
        return *m_colored;
    auto bitmap = std::make_unique<YBitmap>(GetSize());
    YColor* pixels = bitmap->GetPixels();
    const size_t count = size_t(GetWidth()) * size_t(GetHeight());
    // The + 1 lets alpha 255 keep the mask byte (128 * 256 >> 8 = 128), while alpha 0 still gives
    // 0 (255 * 1 >> 8).
    for (size_t i = 0; pixels != nullptr && i < count; ++i)
        pixels[i] =
            YColor(colour.red, colour.green, colour.blue, uint8_t((m_bytes[i] * (colour.alpha + 1u)) >> 8));
    // Destroys the previously cached bitmap, so a reference returned for another colour ends here.
    m_colored = std::move(bitmap);
    m_coloredFor = colour;
    return *m_colored;
}

void YAlphaMask::RotateClockwise(YAlphaMask& target) const
{
    // Sizing the target would release the bytes still to be read, so a mask turned onto itself
    // goes through a temporary.
    if (&target == this)
    {
        YAlphaMask turned;
        RotateClockwise(turned);
        target.Swap(turned);
        return;
    }
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    target.SetSize(YVector2DT<int>{height, width});
    if (target.m_bytes == nullptr)
        return;
    // Row y becomes column height - 1 - y. In a mask 3 wide and 2 high, byte (0, 0) lands at
    // column 1 of row 0, index 1.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            target.m_bytes[size_t(x) * size_t(height) + size_t(height - 1 - y)] =
                m_bytes[size_t(y) * size_t(width) + size_t(x)];
    target.SetChanged(true);
}

void YAlphaMask::Load(YStream& stream)
{
    if (ReadInt32(stream) != kMagic)
        YThrow("Alphamask stream content is invalid.");
    const int32_t width = ReadInt32(stream);
    const int32_t height = ReadInt32(stream);
    ReadInt32(stream);
    ReadInt32(stream);

    // Sizes come from outside: checked in 64 bits against the cap and the bytes left before anything is
    // allocated.
    const int64_t count = int64_t(width) * height;
    const int64_t remaining = RemainingBytes(stream);
    // The signs need their own test because two negative sides give a positive product: -2 x -3 is
    // 6.
    if (width < 0 || height < 0 || count > kMaximumPixels || (remaining >= 0 && count > remaining))
        YThrow("Alphamask stream content is invalid.");
    YAlphaMask loaded;
    loaded.SetSize(YVector2DT<int>{width, height});
    if (loaded.m_bytes != nullptr && stream.Read(loaded.m_bytes, int32_t(count)) != int32_t(count))
        YStream::ThrowReadError();
    // The old block and its derived data move into `loaded` and are released when it goes out of
    // scope.
    Swap(loaded);
    SetChanged(true);
}

void YAlphaMask::LoadFromMemory(const void* data, int32_t size)
{
    YMemoryStream stream;
    stream.Attach(data, size);
    Load(stream);
}

void YAlphaMask::Swap(YAlphaMask& other)
{
    SwapDimensions(other);
    std::swap(m_texture, other.m_texture);
    std::swap(m_colored, other.m_colored);
    std::swap(m_coloredFor, other.m_coloredFor);
    std::swap(m_bytes, other.m_bytes);
    std::swap(m_hasRuns, other.m_hasRuns);
    std::swap(m_runs, other.m_runs);
}
