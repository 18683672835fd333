// Tests of the bypass of YQuandel as hosts switch it through VST 2 and VST 3: a short fade, no click.
#include "formats/vst3/YVST3Mapping.h"
#include "tools/host/YHostVst2.h"
#include "tools/host/YHostVst3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr int kBypassBlock = 256;
constexpr int kBlocks = 80;
constexpr int kOnBlock = 40;  // bypass on in this block
constexpr int kOffBlock = 60; // and off again in this one
constexpr int kOffset = 100;  // at this sample of the block (VST 3 says where; VST 2 switches between blocks)

// A 1 kHz sine at -6 dBFS at 48 kHz, sample i.
float Sine(int i)
{
    return float(0.5 * std::sin(2.0 * M_PI * 1000.0 * i / 48000.0));
}

// The left output of the sine through the library, the bypass switched by `bypass` before blocks kOnBlock
// and kOffBlock (or never, for a reference).
template <class TBlock>
std::vector<float> Render(TBlock&& block)
{
    std::vector<float> out(size_t(kBypassBlock * kBlocks), 0.0f);
    std::vector<float> in(size_t(4 * kBypassBlock), 0.0f), right(size_t(kBypassBlock), 0.0f);
    for (int b = 0; b < kBlocks; ++b)
    {
        for (int i = 0; i < kBypassBlock; ++i)
            in[size_t(i)] = in[size_t(kBypassBlock + i)] = Sine(b * kBypassBlock + i);
        float* inputs[4] = {&in[0], &in[size_t(kBypassBlock)], &in[size_t(2 * kBypassBlock)],
                            &in[size_t(3 * kBypassBlock)]};
        float* outputs[2] = {&out[size_t(b * kBypassBlock)], right.data()};
        block(b, inputs, outputs);
    }
    return out;
}

std::vector<float> RenderVst2(bool switchBypass)
{
    YHost::YVst2Library library;
    YHost::YVst2Instance instance;
    std::string error;
    EXPECT_TRUE(library.Load(YQ_LIBRARY_PATH, error)) << error;
    EXPECT_TRUE(instance.Create(library));
    instance.Start(48000.0f, kBypassBlock);
    EXPECT_EQ(1, instance.Dispatch(Vst2::EffectOpcode::effCanDo, 0, 0, const_cast<char*>("bypass")));
    std::vector<float> out = Render(
        [&](int b, float** inputs, float** outputs)
        {
            if (switchBypass && (b == kOnBlock || b == kOffBlock))
            {
                EXPECT_EQ(1, instance.Dispatch(Vst2::EffectOpcode::effSetBypass, 0, b == kOnBlock ? 1 : 0));
            }
            instance.Process(inputs, outputs, kBypassBlock, {});
        });
    instance.Close();
    return out;
}

std::vector<float> RenderVst3(bool switchBypass)
{
    YHost::YVst3Module module;
    YHost::YVst3Instance instance;
    std::string error;
    EXPECT_TRUE(module.Load(YQ_LIBRARY_PATH, error)) << error;
    EXPECT_TRUE(instance.Create(module, error)) << error;
    EXPECT_TRUE(instance.Start(48000.0, kBypassBlock));
    std::vector<float> out = Render(
        [&](int b, float** inputs, float** outputs)
        {
            YHost::YHostParameterChanges changes;
            if (switchBypass && (b == kOnBlock || b == kOffBlock))
                changes.Add(YVST3Mapping::kBypassId, kOffset, b == kOnBlock ? 1.0 : 0.0);
            instance.Process(inputs, 4, outputs, 2, kBypassBlock, &changes, nullptr, nullptr);
        });
    instance.Destroy();
    return out;
}

// The largest |x[i] - x[i - 1]| from sample `first` on.
float LargestStep(const std::vector<float>& x, size_t first)
{
    float largest = 0.0f;
    for (size_t i = first; i < x.size(); ++i)
        largest = std::fmax(largest, std::fabs(x[i] - x[i - 1]));
    return largest;
}
} // namespace

TEST(YQuandelBypassTest, BypassOnAndOffStepsNoFurtherThanTheSineThroughEitherFormat)
{
    // The sine steps by at most 0.0654; without the fade the bypass stepped 23 and 33 times as far.
    const float normal = 2.0f * 0.5f * float(std::sin(M_PI * 1000.0 / 48000.0));
    const std::vector<float> outputs[2] = {RenderVst2(true), RenderVst3(true)};
    for (int format = 0; format < 2; ++format)
    {
        const std::vector<float>& out = outputs[format];
        EXPECT_LT(LargestStep(out, size_t(20 * kBypassBlock)), 3.0f * normal)
            << (format == 0 ? "VST 2" : "VST 3");
        // Bypassed, the input comes through (with the frame's tiny offset) once the fade is over.
        const size_t settled = size_t(kOnBlock * kBypassBlock + kOffset + 480);
        for (size_t i = settled; i < size_t(kOffBlock * kBypassBlock); ++i)
            ASSERT_NEAR(out[i], Sine(int(i)), 1e-12) << i;
    }
}

TEST(YQuandelBypassTest, AVst3BypassFadesFromTheSampleTheHostNames)
{
    const std::vector<float> plain = RenderVst3(false);
    const std::vector<float> switched = RenderVst3(true);
    const size_t at = size_t(kOnBlock * kBypassBlock + kOffset);
    for (size_t i = size_t(kOnBlock * kBypassBlock); i < at; ++i)
        ASSERT_EQ(switched[i], plain[i]) << i;
    EXPECT_NE(switched[at], plain[at]);
}
