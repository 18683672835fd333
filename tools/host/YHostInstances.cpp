// YHostInstances: the test host's many-instances run: what one instance's block costs among many.
#include "tools/host/YHostInstances.h"

#include "tools/host/YHostVst2.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace YHost
{
namespace
{
constexpr int32_t kBlock = 256;
constexpr int32_t kRate = 48000;
constexpr int32_t kBlocks = kRate / kBlock;
constexpr long kCallsPerSlice = 20000;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int Instances(const std::string& library, int count, double seconds)
{
    YVst2Library loaded;
    std::string error;
    if (!loaded.Load(library, error))
    {
        std::fprintf(stderr, "yqhost: %s\n", error.c_str());
        return 1;
    }
    {
        std::vector<std::unique_ptr<YVst2Instance>> instances;
        for (int i = 0; i < count; ++i)
        {
            auto instance = std::make_unique<YVst2Instance>();
            if (!instance->Create(loaded) || instance->effect->numInputs < 2 ||
                instance->effect->numOutputs < 2)
            {
                std::fprintf(stderr, "yqhost: %s: instance %d is no effect with two inputs and two outputs\n",
                             library.c_str(), i + 1);
                return 1;
            }
            instance->Start(float(kRate), kBlock);
            instances.push_back(std::move(instance));
        }
        // Each instance's own second of noise, and its own outputs: a project's tracks share no audio.
        std::mt19937 random(1);
        std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
        std::vector<std::vector<float>> inputs(size_t(2 * count),
                                               std::vector<float>(size_t(kBlock * kBlocks)));
        std::vector<std::vector<float>> outputs(size_t(2 * count), std::vector<float>(size_t(kBlock)));
        for (auto& channel : inputs)
            for (float& sample : channel)
                sample = noise(random);
        // A host hands every input and output the effect declares: the main pair its noise and its own
        // outputs, any further input (a side-chain) silence, any further output one scratch buffer.
        std::vector<float> silence(size_t(kBlock), 0.0f);
        std::vector<float> scratch(static_cast<size_t>(kBlock));
        std::vector<std::vector<float*>> in(static_cast<size_t>(count));
        std::vector<std::vector<float*>> out(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            in[size_t(i)].assign(size_t(instances[size_t(i)]->effect->numInputs), silence.data());
            out[size_t(i)].assign(size_t(instances[size_t(i)]->effect->numOutputs), scratch.data());
            out[size_t(i)][0] = outputs[size_t(2 * i)].data();
            out[size_t(i)][1] = outputs[size_t(2 * i + 1)].data();
        }
        const std::vector<Vst2::VstMidiEvent> noEvents;
        int32_t position = 0;
        auto run = [&](int among, long blocks)
        {
            for (long b = 0; b < blocks; ++b)
            {
                for (int i = 0; i < among; ++i)
                {
                    std::vector<float*>& ins = in[size_t(i)];
                    ins[0] = inputs[size_t(2 * i)].data() + position * kBlock;
                    ins[1] = inputs[size_t(2 * i + 1)].data() + position * kBlock;
                    instances[size_t(i)]->Process(ins.data(), out[size_t(i)].data(), kBlock, noEvents);
                }
                position = (position + 1) % kBlocks;
            }
        };
        // Warm every instance, then alternate the slices so that both medians see the same machine.
        run(count, kBlocks);
        std::vector<double> alone;
        std::vector<double> among;
        const int slices = std::max(3, int(seconds * 10.0));
        // Each slice times one instance, then all of them (one instance twice when the count is 1).
        for (int s = 0; s < slices; ++s)
            for (std::vector<double>* times : {&alone, &among})
            {
                const int n = times == &alone ? 1 : count;
                const long blocks = std::max(1L, kCallsPerSlice / n);
                const auto start = std::chrono::steady_clock::now();
                run(n, blocks);
                const double ns =
                    std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                        .count();
                times->push_back(ns / double(blocks * n));
            }
        const double one = Median(alone);
        const double many = Median(among);
        std::printf(
            "%s: 1 instance %.1f ns, %d instances %.1f ns a %d-sample block per instance (%+.1f %%)\n",
            library.c_str(), one, count, many, kBlock, (many / one - 1.0) * 100.0);
        for (auto& instance : instances)
            instance->Close();
    }
    return 0;
}
} // namespace YHost
