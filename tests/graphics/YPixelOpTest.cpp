// Tests of YPixelOp: the pixel rule of every drawing operation and the three forms of its strength.
#include "graphics/YPixelOp.h"

#include "YRasterTestSupport.h"
#include "graphics/YColorOpInstances.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

namespace
{
struct PixelCase
{
    YColorOp op;
    YColor destination;
    YColor source;
    uint32_t strength;
    YColor expected;
};

YColor Apply(const PixelCase& c)
{
    YColor pixel = c.destination;
    EXPECT_TRUE(YWithColorOpInstance(c.op, [&](auto o)
                                     { YPixelOp<decltype(o)::value>(pixel, c.source, c.strength); }));
    return pixel;
}

const YColor kBlack(0, 0, 0, 255);
const YColor kOpWhite(255, 255, 255, 255);
} // namespace

TEST(YPixelOpTest, EveryRuleGivesTheDocumentedPixels)
{
    const PixelCase cases[] = {
        // The blend divides by 256: opaque white over black is 254, and strength 0 still lowers by one.
        {YColorOp::Alphablend, kBlack, kOpWhite, 255, YColor(254, 254, 254, 255)},
        {YColorOp::Alphablend, YColor(100, 0, 255, 7), YColor(9, 9, 9, 0), 0, YColor(99, 0, 254, 7)},
        {YColorOp::Alphablend, YColor(20, 40, 60, 0), YColor(220, 140, 60, 255), 128, YColor(119, 89, 59, 0)},
        {YColorOp::Modulate, YColor(200, 100, 50, 3), YColor(128, 255, 0, 255), 255, YColor(99, 99, 0, 3)},
        // Copy replaces the whole word, the strength becoming the alpha.
        {YColorOp::Copy, YColor(1, 2, 3, 4), YColor(10, 20, 30, 255), 128, YColor(10, 20, 30, 128)},
        {YColorOp::Copy, YColor(1, 2, 3, 4), YColor(10, 20, 30, 255), 0, YColor(10, 20, 30, 0)},
        // Overlay replaces an empty pixel, blends elsewhere and accumulates the alpha.
        {YColorOp::Overlay, YColor(200, 200, 200, 0), YColor(10, 20, 30, 100), 100, YColor(10, 20, 30, 100)},
        {YColorOp::Overlay, YColor(200, 200, 200, 200), YColor(10, 20, 30, 100), 100,
         YColor(125, 128, 132, 255)},
        // Color keeps the destination's value and takes the source's hue.
        {YColorOp::Color, YColor(255, 0, 0, 9), YColor(128, 128, 128, 255), 255, YColor(254, 254, 254, 9)},
        {YColorOp::Color, YColor(100, 100, 100, 5), YColor(255, 0, 0, 255), 37, YColor(99, 99, 99, 5)},
        {YColorOp::Color, YColor(0, 0, 200, 5), YColor(255, 0, 0, 255), 255, YColor(199, 0, 0, 5)},
        {YColorOp::Invert, YColor(100, 0, 200, 3), kBlack, 255, YColor(154, 254, 54, 3)},
        {YColorOp::Add, YColor(100, 100, 100, 1), YColor(255, 0, 128, 255), 255, YColor(255, 100, 228, 1)},
        {YColorOp::Subtract, YColor(100, 100, 100, 1), YColor(255, 0, 128, 255), 255, YColor(0, 100, 0, 1)},
        {YColorOp::Lighten, YColor(0, 0, 0, 8), kBlack, 255, YColor(0, 0, 0, 8)},
        {YColorOp::Lighten, YColor(100, 50, 0, 8), kOpWhite, 255, YColor(255, 127, 0, 8)},
        {YColorOp::Lighten, YColor(0, 0, 0, 8), kOpWhite, 255, YColor(255, 255, 255, 8)},
        {YColorOp::Darken, YColor(100, 50, 20, 9), kOpWhite, 200, YColor(100, 50, 20, 9)},
        {YColorOp::Darken, YColor(100, 50, 20, 9), kBlack, 255, YColor(0, 0, 0, 9)},
        // Difference is one-sided: a brighter destination is pulled toward black.
        {YColorOp::Difference, YColor(80, 30, 200, 2), YColor(50, 100, 100, 255), 255, YColor(0, 69, 0, 2)},
        {YColorOp::IncContrast, YColor(200, 200, 200, 2), kOpWhite, 255, YColor(199, 199, 199, 2)},
        {YColorOp::IncContrast, YColor(140, 120, 0, 2), kBlack, 255, YColor(254, 7, 0, 2)},
        {YColorOp::DecContrast, YColor(0, 200, 255, 2), kBlack, 255, YColor(126, 126, 126, 2)},
        {YColorOp::LightenByContrast, YColor(0, 0, 0, 2), kOpWhite, 255, YColor(255, 255, 255, 2)},
        {YColorOp::LightenByContrast, YColor(100, 10, 0, 2), YColor(127, 127, 127, 255), 255,
         YColor(199, 19, 0, 2)},
        {YColorOp::DarkenByContrast, YColor(255, 255, 255, 2), kBlack, 255, YColor(0, 0, 0, 2)},
        {YColorOp::DarkenByContrast, YColor(255, 100, 10, 2), YColor(128, 128, 128, 255), 255,
         YColor(255, 0, 0, 2)},
        // AddAndOverflow adds the bare channels whatever the strength and alphas.
        {YColorOp::AddAndOverflow, YColor(200, 10, 0, 50), YColor(100, 100, 100, 0), 0,
         YColor(44, 110, 100, 50)},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(Apply(c), c.expected) << YTestText(c.op.GetName()) << " onto " << c.destination;
}

TEST(YPixelOpTest, StrengthZeroLeavesSaturatingRulesAloneAndLowersBlendedChannels)
{
    const YColor pixel(100, 150, 0, 60);
    const YColor source(250, 10, 90, 255);
    for (const YColorOp op : {YColorOp::Add, YColorOp::Subtract, YColorOp::Lighten, YColorOp::Darken,
                              YColorOp::LightenByContrast, YColorOp::DarkenByContrast})
        EXPECT_EQ(Apply({op, pixel, source, 0, {}}), pixel) << YTestText(op.GetName());
    for (const YColorOp op : {YColorOp::Alphablend, YColorOp::Modulate, YColorOp::Color, YColorOp::Invert,
                              YColorOp::Difference, YColorOp::IncContrast, YColorOp::DecContrast})
        EXPECT_EQ(Apply({op, pixel, source, 0, {}}), YColor(99, 149, 0, 60)) << YTestText(op.GetName());
}

TEST(YPixelOpTest, StrengthFormsMeetAtTheirEnds)
{
    struct FormCase
    {
        uint32_t value;
        uint32_t expected;
    };
    const FormCase cases[] = {
        // The plain form is the colour's alpha itself.
        {YPixelAlpha::Plain(0), 0},
        {YPixelAlpha::Plain(128), 128},
        {YPixelAlpha::Plain(255), 255},
        // Full coverage gives the plain form; an opaque colour passes the coverage through.
        {YPixelAlpha::Coverage(255, 200), 200},
        {YPixelAlpha::Coverage(128, 255), 128},
        {YPixelAlpha::Coverage(255, 0), 0},
        // A transparent source pixel stays transparent whatever the opacity.
        {YPixelAlpha::Source(0, 255), 0},
        {YPixelAlpha::Source(255, 255), 255},
        {YPixelAlpha::Source(127, 128), 64},
    };
    for (const FormCase& c : cases)
        EXPECT_EQ(c.value, c.expected);
}
