// Test helper: a generalized filter chain of one or two channels with its own buffers, driven block by
// block.
#pragma once

#include "dsp/filters/YGeneralizedFilter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

// Owns what a generalized filter needs between blocks, namely channel states, holder, buffers and
// curve, and hands it out as a ready BlockContext. A test fills the input with Noise, takes a
// Context, adjusts it and processes it; since states and holder live here, the next block carries
// on from the last.
struct YGeneralizedFilterChain
{
    explicit YGeneralizedFilterChain(int32_t channels = 1, int32_t samples = 64)
        : Channels(channels)
        , States(new YGeneralizedFilter::ChannelState[channels])
    {
        for (int32_t c = 0; c < channels; ++c)
        {
            In.emplace_back(std::size_t(samples), 0.0f);
            Out.emplace_back(std::size_t(samples), 0.0f);
        }
        for (int32_t c = 0; c < channels; ++c)
        {
            InPointers.push_back(In[std::size_t(c)].data());
            OutPointers.push_back(Out[std::size_t(c)].data());
        }
        Curve.assign(std::size_t(samples), 0.5f);
    }

    // The context only points into this chain, so the chain must outlive it, and samples must not
    // exceed the count given to the constructor, 64 by default.
    YGeneralizedFilter::BlockContext Context(int32_t type, int32_t samples)
    {
        YGeneralizedFilter::BlockContext c;
        c.Inputs = InPointers.data();
        c.Outputs = OutPointers.data();
        c.SampleCount = samples;
        c.ChannelCount = Channels;
        c.SampleRate = 48000.0;
        c.ChannelStates = States.get();
        c.FilterType = type;
        c.Holder = &Holder;
        c.UpdateInterval = 8;
        c.FrequencyRange = {3.0, 0.0, 3.0, 0.0};
        c.ResonanceRange = {0.5, 0.0, 0.5, 0.0};
        c.GainRange = {0.0, 0.0, 0.0, 0.0};
        c.CharacterRange = {0.5, 0.0, 0.5, 0.0};
        c.QMin = 0.05;
        c.QMax = 100.0;
        c.FrequencyCurve = Curve.data();
        return c;
    }

    // One generator runs on through the channels, so they get different noise, while the same seed
    // fills them with the same values again.
    void Noise(uint32_t seed, float amplitude = 0.5f)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> unit(-amplitude, amplitude);
        for (auto& channel : In)
            for (auto& v : channel)
                v = unit(random);
    }

    int32_t Channels;
    std::unique_ptr<YGeneralizedFilter::ChannelState[]> States;
    YGeneralizedFilter::FilterHolder Holder;
    std::vector<std::vector<float>> In, Out;
    std::vector<const float*> InPointers;
    std::vector<float*> OutPointers;
    std::vector<float> Curve;
};
