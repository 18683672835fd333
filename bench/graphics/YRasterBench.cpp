// Speed of the raster primitives on 256 x 256 pixels against a hand-written Alphablend loop over the same
// pixels.
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
constexpr int kSize = 256;

YBitmap Noise(unsigned seed)
{
    YBitmap bitmap(YVector2DT<int>{kSize, kSize});
    std::mt19937 random(seed);
    for (int i = 0; i < kSize * kSize; ++i)
        bitmap.GetPixels()[i] = YColor::FromWord(uint32_t(random()));
    return bitmap;
}

void Report(benchmark::State& state)
{
    state.counters["pixels/s"] =
        benchmark::Counter(double(state.iterations()) * kSize * kSize, benchmark::Counter::kIsRate);
}

// The baseline: each source pixel blended over its target pixel by its own alpha times the opacity.
void BaselineAlphablend(benchmark::State& state)
{
    const YBitmap source = Noise(1);
    YBitmap target = Noise(2);
    const uint32_t opacity = 200;
    for (auto _ : state)
    {
        const YColor* s = source.GetPixels();
        YColor* d = target.GetPixels();
        for (int i = 0; i < kSize * kSize; ++i)
        {
            const uint32_t a = ((s[i].alpha + 1u) * opacity) >> 8;
            const uint32_t na = 255 - a;
            d[i].red = uint8_t((s[i].red * a + d[i].red * na) >> 8);
            d[i].green = uint8_t((s[i].green * a + d[i].green * na) >> 8);
            d[i].blue = uint8_t((s[i].blue * a + d[i].blue * na) >> 8);
        }
        benchmark::DoNotOptimize(target.GetPixels());
        benchmark::ClobberMemory();
    }
    Report(state);
}

void BitBltAlphablend(benchmark::State& state)
{
    const YBitmap source = Noise(1);
    YBitmap target = Noise(2);
    for (auto _ : state)
    {
        YDrawerToYBitmap::BitBltOp<YColorOp::Alphablend>(target, {0, 0, kSize - 1, kSize - 1}, source, {0, 0},
                                                         YColor(255, 255, 255, 200));
        benchmark::DoNotOptimize(target.GetPixels());
        benchmark::ClobberMemory();
    }
    Report(state);
}

void StretchBltCopy(benchmark::State& state)
{
    const YBitmap source = Noise(3);
    YBitmap target = Noise(2);
    for (auto _ : state)
    {
        // A quarter of the source stretched over the whole target.
        YDrawerToYBitmap::StretchBltOp<YColorOp::Copy>(target, {0, 0, kSize - 1, kSize - 1}, source,
                                                       YColor(255, 255, 255, 255), {10, 20, 137, 147});
        benchmark::DoNotOptimize(target.GetPixels());
        benchmark::ClobberMemory();
    }
    Report(state);
}

void FillCircleAlphablend(benchmark::State& state)
{
    YBitmap target = Noise(2);
    for (auto _ : state)
    {
        // The disc inscribed in the 256 x 256 target.
        YDrawerToYBitmap::FillCircleOp<YColorOp::Alphablend>(target, {127, 127}, 127,
                                                             YColor(40, 150, 230, 200));
        benchmark::DoNotOptimize(target.GetPixels());
        benchmark::ClobberMemory();
    }
    Report(state);
}
} // namespace

BENCHMARK(BaselineAlphablend);
BENCHMARK(BitBltAlphablend);
BENCHMARK(StretchBltCopy);
BENCHMARK(FillCircleAlphablend);
