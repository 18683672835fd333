// Tests of YQuandel's steady blocks through VST 2: a change between blocks that run alike is heard from the
// block it is made before, though the blocks before it took what the block before them kept.
#include "tools/host/YHostSession.h"
#include "tools/host/YHostVst2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Named: the unity build puts this file beside others with helpers of the same names.
namespace SteadyBlocks
{
constexpr int kBlock = 16;
constexpr int kBlocks = 48;
constexpr int kChangeBlock = 32; // the change is made before this block

// One instance of the library at 48 kHz and its output, block by block, of a sine on both main inputs
// and silence in the side chain. `change(instance, b, events)` runs before block b, which brings `events`.
using Change = std::function<void(YHost::YVst2Instance&, int, std::vector<Vst2::VstMidiEvent>&)>;
std::vector<std::vector<float>> Render(const Change& change)
{
    YHost::YVst2Library library;
    YHost::YVst2Instance instance;
    std::string error;
    EXPECT_TRUE(library.Load(YQ_LIBRARY_PATH, error)) << error;
    EXPECT_TRUE(instance.Create(library));
    instance.Start(48000.0f, kBlock);
    std::vector<std::vector<float>> blocks;
    std::vector<float> in(size_t(4 * kBlock), 0.0f), out(size_t(2 * kBlock), 0.0f);
    for (int b = 0; b < kBlocks; ++b)
    {
        for (int i = 0; i < kBlock; ++i)
            in[size_t(i)] = in[size_t(kBlock + i)] =
                float(0.5 * std::sin(2.0 * M_PI * 1000.0 * (b * kBlock + i) / 48000.0));
        std::vector<Vst2::VstMidiEvent> events;
        change(instance, b, events);
        float* inputs[4] = {&in[0], &in[size_t(kBlock)], &in[size_t(2 * kBlock)], &in[size_t(3 * kBlock)]};
        float* outputs[2] = {&out[0], &out[size_t(kBlock)]};
        instance.Process(inputs, outputs, kBlock, events);
        blocks.push_back(out);
    }
    instance.Close();
    return blocks;
}

bool Same(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(float) * a.size()) == 0;
}
} // namespace SteadyBlocks

TEST(YVst2SteadyBlockTest, AChangeBetweenSteadyBlocksIsHeardFromTheBlockItIsMadeBefore)
{
    // The state of an instance whose first parameter was moved, for the load.
    std::vector<uint8_t> moved;
    SteadyBlocks::Render(
        [&](YHost::YVst2Instance& instance, int b, std::vector<Vst2::VstMidiEvent>&)
        {
            if (b == 0)
                instance.effect->setParameter(instance.effect, 0, 0.9f);
            if (b == 1)
                moved = instance.GetChunk();
        });
    ASSERT_FALSE(moved.empty());

    // A change that is heard makes the block it is made before differ from the steady one, and the blocks
    // before it stay as they were; one that is undone before its block changes nothing.
    struct Case
    {
        const char* name;
        std::function<void(YHost::YVst2Instance&, std::vector<Vst2::VstMidiEvent>&)> change;
        bool heard;
    };
    const auto bypass = [](YHost::YVst2Instance& i, int on)
    { i.Dispatch(Vst2::EffectOpcode::effSetBypass, 0, on); };
    const Case cases[] = {
        {"parameter write", [](YHost::YVst2Instance& i, auto&) { i.effect->setParameter(i.effect, 0, 0.9f); },
         true},
        {"parameter written back",
         [](YHost::YVst2Instance& i, auto&)
         {
             const float value = i.effect->getParameter(i.effect, 0);
             i.effect->setParameter(i.effect, 0, 0.9f);
             i.effect->setParameter(i.effect, 0, value);
         },
         false},
        {"state load", [&](YHost::YVst2Instance& i, auto&) { EXPECT_EQ(1, i.SetChunk(moved)); }, true},
        {"bypass", [&](YHost::YVst2Instance& i, auto&) { bypass(i, 1); }, true},
        {"bypass on and off",
         [&](YHost::YVst2Instance& i, auto&)
         {
             bypass(i, 1);
             bypass(i, 0);
         },
         false},
        // A note the default settings play nothing for: the block takes its events in sub-blocks.
        {"MIDI note",
         [](YHost::YVst2Instance&, std::vector<Vst2::VstMidiEvent>& events) {
             events = {YHost::MakeMidiEvent(5, 0x90, 60, 100), YHost::MakeMidiEvent(11, 0x80, 60, 0)};
         },
         false},
    };
    const std::vector<std::vector<float>> steady =
        SteadyBlocks::Render([](YHost::YVst2Instance&, int, std::vector<Vst2::VstMidiEvent>&) {});
    for (const Case& c : cases)
    {
        const std::vector<std::vector<float>> changed = SteadyBlocks::Render(
            [&](YHost::YVst2Instance& instance, int b, std::vector<Vst2::VstMidiEvent>& events)
            {
                if (b == SteadyBlocks::kChangeBlock)
                    c.change(instance, events);
            });
        for (int b = 0; b < SteadyBlocks::kBlocks; ++b)
            EXPECT_EQ(c.heard && b >= SteadyBlocks::kChangeBlock,
                      !SteadyBlocks::Same(steady[size_t(b)], changed[size_t(b)]))
                << c.name << ", block " << b;
    }
}
