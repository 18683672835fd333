// Test helpers of the meter tests: a prepared YMeters with its lock, sine signals and channel tables.
#pragma once

#include "core/sync/YLock.h"
#include "effectbase/meters/YMeterSource.h"
#include "effectbase/meters/YMeters.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// n samples of amplitude x sin(2 pi f t / rate + phase).
inline std::vector<float> YMeterSine(double frequency, double rate, int n, double amplitude = 1.0,
                                     double phase = 0.0)
{
    std::vector<float> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out[size_t(i)] = float(amplitude * std::sin(2.0 * M_PI * frequency * i / rate + phase));
    return out;
}

// Planar channels and the pointer table a view or source takes.
struct YMeterChannels
{
    std::vector<std::vector<float>> planar;
    std::vector<const float*> table;

    explicit YMeterChannels(std::vector<std::vector<float>> channels)
        : planar(std::move(channels))
    {
        for (const auto& channel : planar)
            table.push_back(channel.data());
    }
    YMeterChannels(std::initializer_list<std::vector<float>> channels)
        : YMeterChannels(std::vector<std::vector<float>>(channels))
    {
    }
    // The table from sample `offset` on.
    std::vector<const float*> From(int offset) const
    {
        std::vector<const float*> shifted;
        for (const auto& channel : planar)
            shifted.push_back(channel.data() + offset);
        return shifted;
    }
    const float* const* Table() const { return table.data(); }
    int Count() const { return int(planar.size()); }
    int Length() const { return planar.empty() ? 0 : int(planar[0].size()); }
};

// A YMeters with its history lock, its channels and rate set, that owns the sources registered through Add.
struct YMeterRig
{
    YLock lock;
    YMeters meters;

    YMeterRig(int channels, double rate, int maximumBlockSize = 512)
    {
        meters.SetHistoryLock(&lock);
        meters.SetChannels(channels, rate, maximumBlockSize);
    }

    // Registers a new source and prepares it with the rig's channels and rate.
    template <class TSource>
    TSource* Add()
    {
        auto source = std::make_unique<TSource>();
        TSource* raw = source.get();
        meters.AddSource(std::move(source));
        raw->Prepare(meters.GetMeteredChannels(), meters.GetSampleRate());
        return raw;
    }

    // Feeds a whole signal in blocks of `block` samples.
    static void Feed(YMeters::YSource& source, const YMeterChannels& signal, int block)
    {
        for (int done = 0; done < signal.Length(); done += block)
        {
            const auto table = signal.From(done);
            source.Process(table.data(), std::min(block, signal.Length() - done), signal.Count());
        }
    }
};
