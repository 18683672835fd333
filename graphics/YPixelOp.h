// YPixelOp: the exact integer pixel rule of each drawing operation, and the three forms of its strength.
#pragma once

#include "graphics/YColor.h"
#include "graphics/YColorOp.h"

#include <algorithm>
#include <cstdint>

// The effective alpha e (0-255) with which a primitive hands a pixel to YPixelOp, in its three forms.
struct YPixelAlpha
{
    // Plain colour (pixels a primitive covers fully): the colour's alpha A, computed as (A * 255 + 255)
    // >> 8.
    static constexpr uint32_t Plain(uint32_t colourAlpha) { return (colourAlpha * 255 + 255) >> 8; }
    // Colour with coverage (anti-aliased edges, lines, mask bytes): (coverage * (A + 1)) >> 8.
    static constexpr uint32_t Coverage(uint32_t coverage, uint32_t colourAlpha)
    {
        return (coverage * (colourAlpha + 1)) >> 8;
    }
    // Source pixel (pattern, blit, stretch): ((source alpha + 1) * opacity) >> 8.
    static constexpr uint32_t Source(uint32_t sourceAlpha, uint32_t opacity)
    {
        return ((sourceAlpha + 1) * opacity) >> 8;
    }
};

namespace YPixelOpDetail
{
// The blend that ends most rules: weight e for the result, 255 - e for the old channel, shifted by 8.
inline uint8_t Blend(uint32_t result, uint32_t old, uint32_t e)
{
    return uint8_t((result * e + old * (255 - e)) >> 8);
}

inline uint8_t Clamp(int32_t v)
{
    return uint8_t(std::clamp(v, 0, 255));
}

// Lighten and Darken: the channels keep their ratio to the new largest channel n.
inline void Rescale(YColor& d, uint32_t largest, uint32_t n)
{
    if (largest == 0)
    {
        d.red = d.green = d.blue = uint8_t(n);
        return;
    }
    d.red = uint8_t(d.red * n / largest);
    d.green = uint8_t(d.green * n / largest);
    d.blue = uint8_t(d.blue * n / largest);
}
} // namespace YPixelOpDetail

// The pixel rule of operation Op (1 to 16): rewrites the destination pixel d from the source channels
// s.red, s.green, s.blue (s.alpha is not read: the primitive folds it into e) and the effective alpha e,
// 0-255, in integer arithmetic with shifts by 8 (never a division by 255 in a blend), reading the whole
// old pixel before writing. Copy and Overlay write the alpha byte; every other rule keeps it. Inlined into
// every primitive's instance, so the operation is chosen once per call, never per pixel.
template <YColorOp::Value Op>
inline void YPixelOp(YColor& d, const YColor& s, uint32_t e)
{
    using namespace YPixelOpDetail;
    static_assert(Op >= YColorOp::Alphablend && Op <= YColorOp::AddAndOverflow, "no pixel rule");
    if constexpr (Op == YColorOp::Alphablend)
    {
        d.red = Blend(s.red, d.red, e);
        d.green = Blend(s.green, d.green, e);
        d.blue = Blend(s.blue, d.blue, e);
    }
    else if constexpr (Op == YColorOp::Modulate)
    {
        d.red = Blend((uint32_t(s.red) * (d.red + 1u)) >> 8, d.red, e);
        d.green = Blend((uint32_t(s.green) * (d.green + 1u)) >> 8, d.green, e);
        d.blue = Blend((uint32_t(s.blue) * (d.blue + 1u)) >> 8, d.blue, e);
    }
    else if constexpr (Op == YColorOp::Copy)
    {
        d = YColor(s.red, s.green, s.blue, uint8_t(e));
    }
    else if constexpr (Op == YColorOp::Overlay)
    {
        if (d.alpha == 0)
        {
            d = YColor(s.red, s.green, s.blue, uint8_t(e));
            return;
        }
        d.red = Blend(s.red, d.red, e);
        d.green = Blend(s.green, d.green, e);
        d.blue = Blend(s.blue, d.blue, e);
        d.alpha = uint8_t(std::min(255u, d.alpha + e));
    }
    else if constexpr (Op == YColorOp::Color)
    {
        uint8_t hS = 0, sS = 0, vS = 0, hD = 0, sD = 0, vD = 0;
        s.ToHSV(hS, sS, vS);
        d.ToHSV(hD, sD, vD);
        YColor c;
        c.FromHSV(hS, uint8_t((sD * (sS + 1u)) >> 8), vD);
        d.red = Blend(c.red, d.red, e);
        d.green = Blend(c.green, d.green, e);
        d.blue = Blend(c.blue, d.blue, e);
    }
    else if constexpr (Op == YColorOp::Invert)
    {
        d.red = Blend(255u - d.red, d.red, e);
        d.green = Blend(255u - d.green, d.green, e);
        d.blue = Blend(255u - d.blue, d.blue, e);
    }
    else if constexpr (Op == YColorOp::Add)
    {
        d.red = uint8_t(std::min(255u, d.red + (((s.red + 1u) * e) >> 8)));
        d.green = uint8_t(std::min(255u, d.green + (((s.green + 1u) * e) >> 8)));
        d.blue = uint8_t(std::min(255u, d.blue + (((s.blue + 1u) * e) >> 8)));
    }
    else if constexpr (Op == YColorOp::Subtract)
    {
        d.red = Clamp(int32_t(d.red) - int32_t(((s.red + 1u) * e) >> 8));
        d.green = Clamp(int32_t(d.green) - int32_t(((s.green + 1u) * e) >> 8));
        d.blue = Clamp(int32_t(d.blue) - int32_t(((s.blue + 1u) * e) >> 8));
    }
    else if constexpr (Op == YColorOp::Lighten)
    {
        const uint32_t mS = std::max({s.red, s.green, s.blue});
        const uint32_t mD = std::max({d.red, d.green, d.blue});
        Rescale(d, mD, std::min(255u, mD + (((mS + 1) * e) >> 8)));
    }
    else if constexpr (Op == YColorOp::Darken)
    {
        const uint32_t mS = std::max({s.red, s.green, s.blue});
        const uint32_t mD = std::max({d.red, d.green, d.blue});
        Rescale(d, mD, uint32_t(std::max(0, int32_t(mD) - int32_t(((256 - mS) * e) >> 8))));
    }
    else if constexpr (Op == YColorOp::Difference)
    {
        d.red = Blend(s.red > d.red ? uint32_t(s.red - d.red) : 0u, d.red, e);
        d.green = Blend(s.green > d.green ? uint32_t(s.green - d.green) : 0u, d.green, e);
        d.blue = Blend(s.blue > d.blue ? uint32_t(s.blue - d.blue) : 0u, d.blue, e);
    }
    else if constexpr (Op == YColorOp::IncContrast || Op == YColorOp::DecContrast)
    {
        // The distance from 127 scaled by (4335 - 16 s) / 255 (17 down to 1) or by s / 255.
        auto contrast = [e](uint8_t& dc, int32_t sc)
        {
            const int32_t gain = Op == YColorOp::IncContrast ? 4335 - 16 * sc : sc;
            dc = Blend(Clamp((int32_t(dc) - 127) * gain / 255 + 127), dc, e);
        };
        contrast(d.red, s.red);
        contrast(d.green, s.green);
        contrast(d.blue, s.blue);
    }
    else if constexpr (Op == YColorOp::LightenByContrast)
    {
        auto dodge = [e](uint8_t& dc, uint32_t sc)
        {
            const uint32_t k = ((sc + 1) * e) >> 8;
            dc = k < 255 ? uint8_t(std::min(255u, dc * 255u / (255 - k))) : 255;
        };
        dodge(d.red, s.red);
        dodge(d.green, s.green);
        dodge(d.blue, s.blue);
    }
    else if constexpr (Op == YColorOp::DarkenByContrast)
    {
        auto burn = [e](uint8_t& dc, uint32_t sc)
        {
            const int32_t k = int32_t(((256 - sc) * e) >> 8);
            dc = k < 255 ? Clamp((int32_t(dc) - k) * 255 / (255 - k)) : 0;
        };
        burn(d.red, s.red);
        burn(d.green, s.green);
        burn(d.blue, s.blue);
    }
    else
    {
        // AddAndOverflow: the bare channels, wrapping; neither e nor any alpha enters.
        d.red = uint8_t(d.red + s.red);
        d.green = uint8_t(d.green + s.green);
        d.blue = uint8_t(d.blue + s.blue);
    }
}

// The same rule under the name the colour-operation description gives it: d the destination pixel, s the
// source colour, a the coverage-weighted strength.
template <YColorOp::Value Op>
inline void YColorOpPixel(YColor& d, const YColor& s, uint32_t a)
{
    YPixelOp<Op>(d, s, a);
}
