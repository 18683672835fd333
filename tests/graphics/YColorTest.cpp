// Tests of YColor: the text form, the integer hue/saturation/value conversions and lightness inversion.
#include "graphics/YColor.h"

#include "YRasterTestSupport.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

// Checks the conversions between a colour's four bytes and its text, its hue, saturation and
// value, its inverted form and the text colour that suits it. The conversions work in whole
// numbers, so the expected bytes include truncation, and several cases start from preset bytes to
// show which ones a call writes.
TEST(YColorTest, TextReadsEightDigitsWithAlphaAndOthersAsOpaqueColour)
{
    struct Case
    {
        const char* text;
        YColor expected;
    };
    // The length of the text, not its valid digits, decides whether alpha is read. "FFF" is the
    // number 0x000FFF, so red is 0 and green 15. "12G45678" stops at the G with 0x12 = 18, which
    // lands in the lowest byte, and with eight characters that byte is alpha.
    const Case cases[] = {
        {"80FF0040", YColor(128, 255, 0, 64)},
        {"80FF00", YColor(128, 255, 0, 255)},
        {"FFF", YColor(0, 15, 255, 255)},
        {"ff0000ff", YColor(255, 0, 0, 255)},
        {"", YColor(0, 0, 0, 255)},
        {"zzzzzzzz", YColor(0, 0, 0, 0)},
        {"12G45678", YColor(0, 0, 0, 18)},
    };
    for (const Case& c : cases)
    {
        YColor colour(9, 9, 9, 9);
        colour.FromText(YString(c.text));
        EXPECT_EQ(colour, c.expected) << c.text;
    }
    EXPECT_EQ(YTestText(YColor(255, 0, 0, 255).ToText()), "FF0000FF");
    EXPECT_EQ(YTestText(YColor(1, 171, 16, 0).ToText()), "01AB1000");
}

TEST(YColorTest, HueSaturationAndValueFollowTheIntegerCircle)
{
    struct Case
    {
        YColor colour;
        int hue, saturation, value;
    };
    // The hue circle has 256 steps. Magenta lies 42 steps before red and wraps to 256 - 42 = 214.
    // For (200, 100, 50) the saturation is 255 * 150 / 200 = 191.25, cut to 191. Grey and black
    // have no hue, and 0 is expected.
    const Case cases[] = {
        {YColor(255, 0, 0), 0, 255, 255},     {YColor(0, 255, 0), 85, 255, 255},
        {YColor(0, 0, 255), 170, 255, 255},   {YColor(100, 100, 100), 0, 0, 100},
        {YColor(255, 0, 255), 214, 255, 255}, {YColor(0, 0, 0), 0, 0, 0},
        {YColor(200, 100, 50), 14, 191, 200},
    };
    for (const Case& c : cases)
    {
        // Starts at 1 so that an expected 0 has to be written.
        uint8_t h = 1, s = 1, v = 1;
        c.colour.ToHSV(h, s, v);
        EXPECT_EQ(int(h), c.hue) << c.colour;
        EXPECT_EQ(int(s), c.saturation) << c.colour;
        EXPECT_EQ(int(v), c.value) << c.colour;
    }
}

TEST(YColorTest, FromHueSaturationAndValueWritesColourBytesOnly)
{
    struct Case
    {
        int hue, saturation, value;
        YColor expected;
    };
    // The bytes fit a circle of six sectors of 256 steps: 85 * 6 = 510 is sector 1 with remainder
    // 254, which leaves red at 255 - 254 = 1. Pure green therefore does not survive a round trip
    // through hue 85 exactly.
    const Case cases[] = {
        {0, 255, 255, YColor(255, 0, 0, 7)},     {85, 255, 255, YColor(1, 255, 0, 7)},
        {170, 255, 255, YColor(0, 3, 255, 7)},   {33, 0, 77, YColor(77, 77, 77, 7)},
        {214, 255, 255, YColor(255, 0, 251, 7)}, {128, 128, 200, YColor(99, 200, 200, 7)},
    };
    for (const Case& c : cases)
    {
        // The alpha of 7 must come through unchanged.
        YColor colour(1, 2, 3, 7);
        colour.FromHSV(uint8_t(c.hue), uint8_t(c.saturation), uint8_t(c.value));
        EXPECT_EQ(colour, c.expected) << c.hue << "/" << c.saturation << "/" << c.value;
    }
}

TEST(YColorTest, InvertLightnessMirrorsTheLargestChannelAndKeepsRatios)
{
    struct Case
    {
        YColor colour, expected;
    };
    // The largest channel 128 becomes 255 - 128 = 127, and 64 scales to 64 * 127 / 128 = 63.5, cut
    // to 63. Black has no ratios to keep and turns white.
    const Case cases[] = {
        {YColor(0, 0, 0, 5), YColor(255, 255, 255, 5)},
        {YColor(255, 255, 255, 5), YColor(0, 0, 0, 5)},
        {YColor(128, 64, 0, 5), YColor(127, 63, 0, 5)},
    };
    for (const Case& c : cases)
    {
        YColor colour = c.colour;
        colour.InvertLightness();
        EXPECT_EQ(colour, c.expected) << c.colour;
    }
}

TEST(YColorTest, TextOnABackgroundIsBlackFromLumaOneHundredTwentyEight)
{
    const struct
    {
        YColor background, expected;
    } cases[] = {
        {YColor(128, 128, 128), YColor(255, 255, 255, 255)},
        {YColor(130, 130, 130), YColor(0, 0, 0, 255)},
        {YColor(255, 255, 0), YColor(0, 0, 0, 255)},
        {YColor(0, 0, 255), YColor(255, 255, 255, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YGetTextColorForBackground(c.background), c.expected) << c.background;
}
