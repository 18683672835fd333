// Tests of the test host's spectrogram: where a tone, silence and non-finite samples land in the picture.
#include "tools/host/YHostSpectrogram.h"

#include "graphics/YBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace YHost;

namespace
{
constexpr double kRate = 48000.0;

// The picture row of a frequency in a panel of `height` rows spanning 20 Hz - 20 kHz.
int RowOf(double frequency, int height)
{
    return int(height - 0.5 - height * std::log(frequency / 20.0) / std::log(1000.0));
}

YStereo Tone(double frequency, double amplitude, size_t frames)
{
    YStereo audio;
    for (size_t n = 0; n < frames; ++n)
    {
        const float x = float(amplitude * std::sin(2.0 * M_PI * frequency * double(n) / kRate));
        audio.left.push_back(x);
        audio.right.push_back(x);
    }
    return audio;
}
} // namespace

TEST(YHostSpectrogramTest, ATonesRowLightsUpAndSilenceStaysBlackWhileNonFiniteColumnsAreMagenta)
{
    const YStereo input = Tone(1000.0, 0.5, 48000);
    YStereo output = Tone(0.0, 0.0, 48000);
    output.left[24000] = std::numeric_limits<float>::quiet_NaN();
    YSpectrogramLayout layout;
    YBitmap bitmap;
    DrawSpectrogram(bitmap, input, output, kRate, layout);
    ASSERT_EQ(2 * layout.panelWidth + 3 * layout.border, bitmap.GetSize().x);
    ASSERT_EQ(layout.panelHeight + 2 * layout.border, bitmap.GetSize().y);
    const YColor* pixels = bitmap.GetPixels();
    const auto at = [&](int panel, int x, int y)
    {
        const int left = layout.border + panel * (layout.panelWidth + layout.border);
        return pixels[(layout.border + y) * bitmap.GetSize().x + left + x];
    };
    // An odd column, clear of the grid's dots.
    const int column = 201;
    const YColor tone = at(0, column, RowOf(1000.0, layout.panelHeight) - 1);
    EXPECT_GT(tone.red, 200) << int(tone.red) << " " << int(tone.green) << " " << int(tone.blue);
    EXPECT_GT(tone.green, 150);
    const YColor above = at(0, column, RowOf(8000.0, layout.panelHeight));
    EXPECT_LT(above.red + above.green + above.blue, 60);
    const YColor silence = at(1, column, RowOf(1000.0, layout.panelHeight) - 1);
    EXPECT_EQ(0, silence.red + silence.green + silence.blue);
    const YColor broken = at(1, layout.panelWidth / 2, 10);
    EXPECT_EQ(255, broken.red);
    EXPECT_EQ(0, broken.green);
    EXPECT_EQ(255, broken.blue);
    // The input at the same time is finite and keeps its colours.
    EXPECT_NE(255, at(0, layout.panelWidth / 2, 10).blue);
}
