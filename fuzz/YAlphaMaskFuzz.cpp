// Fuzz target: "MASK" alpha-mask streams from style packages and resources, loaded from memory and from a
// stream that cannot tell its size, then run-listed, coloured, turned and painted into a bitmap.
#include "core/YException.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "text/streams/YStream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
// Hands out the bytes without a size, as a decompressing stream does.
class YSizelessStream : public YStream
{
public:
    YSizelessStream(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    int32_t Read(void* buffer, int32_t count) override
    {
        const size_t n = std::min(size_t(count), m_size - m_at);
        if (n > 0)
            std::memcpy(buffer, m_data + m_at, n);
        m_at += n;
        return int32_t(n);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    YAlphaMask sizeless;
    try
    {
        YSizelessStream stream(data, size);
        sizeless.Load(stream);
    }
    catch (const YException&)
    {
    }

    YAlphaMask mask;
    try
    {
        mask.LoadFromMemory(data, int32_t(size));
    }
    catch (const YException&)
    {
        return 0;
    }
    // The header's reserved words steer where the mask lands, so that clipping is explored too.
    const int32_t dx = size > 12 ? int8_t(data[12]) : 0;
    const int32_t dy = size > 16 ? int8_t(data[16]) : 0;
    YBitmap target(YVector2DT<int>{40, 30});
    const YRectT<int> dest{dx, dy, dx + mask.GetWidth() - 1, dy + mask.GetHeight() - 1};
    YDrawerToYBitmap::AlphaMaskOp<YColorOp::Alphablend>(target, dest, mask, {dy / 4, dx / 4},
                                                        YColor(10, 200, 30, 180));
    mask.BuildRuns();
    YDrawerToYBitmap::AlphaMaskOp<YColorOp::Copy>(target, dest, mask, {0, 0}, YColor(200, 10, 30, 255));
    YDrawerToYBitmap::AlphaMaskOp<YColorOp::AddAndOverflow>(target, {-dx, -dy, 39, 29}, mask, {dx, dy},
                                                            YColor(1, 2, 3, 4));
    const YBitmap& coloured = mask.GetColoredBitmap(YColor(1, 2, 3, 200));
    YDrawerToYBitmap::BitBltOp<YColorOp::Alphablend>(target, dest, coloured, {0, 0}, YColor(0, 0, 0, 255));
    YAlphaMask turned;
    mask.RotateClockwise(turned);
    turned.BuildRuns();
    YDrawerToYBitmap::AlphaMaskOp<YColorOp::Overlay>(target, {0, 0, 39, 29}, turned, {dx & 7, dy & 7},
                                                     YColor(5, 6, 7, 8));
    return 0;
}
