// Tests of the LFO shape's host parameters during play: what a change is heard as, however the curve
// worker is timed, and writers on other threads beside the blocks.
#include "YQuandelTestSupport.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "product/YQuandelAudioEffectPluginInterface.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestSignals.h"
#include "support/YTestText.h"
#include "tests/dsp/generator/YCurveWorkerTestJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A stereo instance with its side-chain bus as a host format makes it, prepared at 48 kHz for blocks of
// up to 512 samples, fed the tests' noise; its data folders live in a folder of the test.
class YShapeInstance
{
public:
    YShapeInstance()
        : m_user("YQ_USER_DATA_HOME", m_folder.Path() + "/user")
        , m_global("YQ_GLOBAL_DATA_HOME", m_folder.Path() + "/global")
    {
        facade = YEffectPluginFacade::Create(std::make_unique<YVornaxisAudioEffectPlugin>(),
                                             YQuandelPluginIdentity());
        if (facade == nullptr)
            return;
        facade->SetSampleRate(48000.0);
        facade->SetMaximumBlockSize(512);
        facade->SetChannelCounts(4, 2);
        facade->Resume();
        for (int c = 0; c < 2; ++c)
        {
            const std::vector<float> noise = YTestNoise(512, unsigned(c + 1));
            for (int i = 0; i < 512; ++i)
                input.data[size_t(c)][size_t(i)] = 0.5f * noise[size_t(i)];
        }
    }

    YQuandelAudioEffectPlugin& Effect()
    {
        return *dynamic_cast<YQuandelAudioEffectPlugin*>(facade->GetPlugin().Effect);
    }
    // The host index of the parameter of a name in a group, as a host shows them; -1 when there is none.
    int32_t Find(const char* group, const char* name)
    {
        for (int32_t i = 0; i < facade->GetParameterCount(); ++i)
            if (YTestText(facade->GetParameterName(i)) == name &&
                YTestText(facade->GetParameterGroupName(i)) == group)
                return i;
        return -1;
    }
    // One host block of `n` samples; its output appended to `heard`.
    void Block(int n, std::vector<float>* heard = nullptr)
    {
        const float* in[16] = {input.data[0].data(), input.data[1].data(), silence.data(), silence.data()};
        facade->ProcessBlock(in, output.Table(), n, true);
        if (heard != nullptr)
            for (int c = 0; c < 2; ++c)
                heard->insert(heard->end(), output.data[size_t(c)].begin(),
                              output.data[size_t(c)].begin() + n);
    }

    std::unique_ptr<YEffectPluginFacade> facade;
    YChannelBuffers input{2, 512};
    YChannelBuffers output{2, 512};
    std::vector<float> silence = std::vector<float>(512, 0.0f);

private:
    YTemporaryFolder m_folder;
    YScopedEnvironment m_user;
    YScopedEnvironment m_global;
};

// The shape parameters the tests move, by their names in the "Shape" groups.
struct YShapeIndexes
{
    explicit YShapeIndexes(YShapeInstance& instance)
        : fullSkew(instance.Find("Shape - Transformations", "Full skew"))
        , skew(instance.Find("Shape - Transformations", "Skew"))
        , smoothness(instance.Find("Shape", "Smoothness"))
        , halve(instance.Find("Shape - Transformations", "Halve"))
        , shape(instance.Find("Shape", "Shape"))
        , phase(instance.Find("Shape - Transformations", "Phase"))
        , frequency(instance.Find("Filter 1", "Frequency"))
        , range(instance.Find("Filter 1", "Frequency range"))
    {
    }
    int32_t fullSkew;
    int32_t skew;
    int32_t smoothness;
    int32_t halve;
    int32_t shape;
    int32_t phase;
    int32_t frequency;
    int32_t range; // filter 1's frequency range, so that the LFO is heard
};
} // namespace

TEST(YQuandelShapeChangeTest, ShapeRampsSoundTheSameWhetherTheCurveWorkerIsOnTimeOrHeldUp)
{
    // Both instances are made (and go) while the worker runs freely: a held worker holds up the
    // generators' destruction.
    YShapeInstance onTime;
    YShapeInstance heldUp;
    ASSERT_NE(onTime.facade, nullptr);
    ASSERT_NE(heldUp.facade, nullptr);
    const YShapeIndexes index(onTime);
    ASSERT_GE(index.fullSkew, 0);
    ASSERT_GE(index.skew, 0);
    ASSERT_GE(index.smoothness, 0);
    ASSERT_GE(index.range, 0);
    std::vector<float> heard[2];
    YCurveWorkerTestJob test;
    for (int run = 0; run < 2; ++run)
    {
        YShapeInstance& instance = run == 0 ? onTime : heldUp;
        instance.facade->SetParameter(index.range, 0.9);
        if (run == 1)
            test.HoldWorker();
        // Ramps in blocks of 128 and 512 samples (sub-blocks of the interpolation), with steady blocks
        // between them.
        for (int b = 0; b < 40; ++b)
        {
            const double x = 0.5 + 0.4 * std::sin(0.3 * b);
            if (b < 16 || b >= 24)
            {
                instance.facade->SetParameter(index.fullSkew, x);
                instance.facade->SetParameter(index.skew, 1.0 - x);
                instance.facade->SetParameter(index.smoothness, 0.25 * x);
            }
            instance.Block(b % 3 == 0 ? 512 : 128, &heard[run]);
            if (run == 0)
                test.Flush();
        }
        if (run == 1)
            test.Release();
    }
    ASSERT_EQ(heard[0].size(), heard[1].size());
    EXPECT_TRUE(heard[0] == heard[1]);
    // The ramps were heard: the LFO moved the filter.
    EXPECT_NE(heard[0][0], heard[0][heard[0].size() / 2]);
}

TEST(YQuandelShapeChangeTest, ShapeSettingsMadeBeforeTheFirstBlockAreHeardFromIt)
{
    YShapeInstance instance;
    ASSERT_NE(instance.facade, nullptr);
    const YShapeIndexes index(instance);
    instance.facade->SetParameter(index.fullSkew, 0.8);
    instance.facade->SetParameter(index.skew, 0.3);
    instance.facade->SetParameter(index.halve, 0.65);
    instance.facade->SetParameter(index.smoothness, 0.4);
    instance.Block(512);
    // The first block's table is the render of these settings, curves and all.
    YSignalGenerator& shape = instance.Effect().GetShape();
    EXPECT_NE(shape.transformations.fullSkew, 0.0);
    YSignalGenerator reference(shape);
    reference.Render();
    EXPECT_TRUE(std::equal(shape.GetTable(), shape.GetTable() + YSignalGenerator::kTableLength,
                           reference.GetTable()));
    EXPECT_FALSE(shape.renderNeeded.load());
}

TEST(YQuandelShapeWritersRaceTest, WritersOnTwoThreadsBesideTheBlocksLeaveAShapeOfTheLastValues)
{
    YShapeInstance instance;
    ASSERT_NE(instance.facade, nullptr);
    const YShapeIndexes index(instance);
    // The shape's warps, smoothing and halve, its shape and phase, and filter 1's frequency and range.
    const int32_t moved[] = {index.fullSkew, index.skew,  index.smoothness, index.halve,
                             index.shape,    index.phase, index.frequency,  index.range};
    for (const int32_t i : moved)
        ASSERT_GE(i, 0);
    constexpr unsigned kMoved = sizeof(moved) / sizeof(moved[0]);
    std::atomic<bool> stop{false};
    std::atomic<int> writes{0};
    const auto writer = [&](unsigned seed)
    {
        unsigned x = seed;
        while (!stop.load())
        {
            x = x * 214013u + 2531011u;
            instance.facade->SetParameter(moved[(x >> 8) % kMoved], double((x >> 16) & 32767) / 32767.0);
            writes.fetch_add(1);
        }
    };
    std::thread first(writer, 1u);
    std::thread second(writer, 2u);
    bool finite = true;
    for (int b = 0; b < 300 || writes.load() < 2000; ++b)
    {
        instance.Block(b % 2 == 0 ? 128 : 512);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 128; ++i)
                finite = finite && std::isfinite(instance.output.data[size_t(c)][size_t(i)]);
        if (b > 20000)
            break;
    }
    stop = true;
    first.join();
    second.join();
    EXPECT_TRUE(finite);
    // Three quiet blocks later the shape is the render of the values last written: the first block ramps
    // to them, the second renders them, the third takes the warps' curves for them.
    for (int b = 0; b < 3; ++b)
        instance.Block(128);
    YSignalGenerator& shape = instance.Effect().GetShape();
    YSignalGenerator reference(shape);
    reference.Render();
    EXPECT_TRUE(std::equal(shape.GetTable(), shape.GetTable() + YSignalGenerator::kTableLength,
                           reference.GetTable()));
}
