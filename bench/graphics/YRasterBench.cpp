// Speed of the raster primitives and of the bitmap drawer's slots on 256 x 256 pixels against hand-written
// loops over the same pixels and against the primitives called directly.
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"

#include <benchmark/benchmark.h>

#include <cmath>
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

// A fill through two sub-drawers over the bitmap drawer: the dispatch and forwarding cost beside the
// baseline loop.
void DrawerFillRectangleAlphablend(benchmark::State& state)
{
    YBitmap target = Noise(2);
    YDrawerToYBitmap drawer(&target);
    YDrawer outer;
    outer.parent = &drawer;
    outer.offset = {3, 5};
    YDrawer inner;
    inner.parent = &outer;
    inner.offset = {-3, -5};
    for (auto _ : state)
    {
        inner.FillRectangle({0, 0, kSize - 1, kSize - 1}, YColor(40, 150, 230, 200), YColorOp::Alphablend);
        benchmark::DoNotOptimize(target.GetPixels());
        benchmark::ClobberMemory();
    }
    Report(state);
}

// The colours of a left-to-right gradient from `first` to `second` over kSize columns, as the drawer
// computes them.
YColor GradientColour(const YColor& first, const YColor& second, int x)
{
    const uint32_t t = uint32_t(x * 255 / (kSize - 1));
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t((a * (255 - t) + b * t) >> 8); };
    return YColor(mix(first.red, second.red), mix(first.green, second.green), mix(first.blue, second.blue),
                  mix(first.alpha, second.alpha));
}

const YColor kGradientFirst(0, 40, 80, 255);
const YColor kGradientSecond(250, 200, 10, 255);

// The baseline of the gradients: each pixel blended with its column's colour, row by row.
void BaselineGradient(benchmark::State& state)
{
    YBitmap target = Noise(2);
    YColor colours[kSize];
    for (int x = 0; x < kSize; ++x)
        colours[x] = GradientColour(kGradientFirst, kGradientSecond, x);
    for (auto _ : state)
    {
        YColor* d = target.GetPixels();
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x, ++d)
            {
                const uint32_t e = colours[x].alpha;
                d->red = uint8_t((colours[x].red * e + d->red * (255 - e)) >> 8);
                d->green = uint8_t((colours[x].green * e + d->green * (255 - e)) >> 8);
                d->blue = uint8_t((colours[x].blue * e + d->blue * (255 - e)) >> 8);
            }
        benchmark::DoNotOptimize(target.GetPixels());
        benchmark::ClobberMemory();
    }
    Report(state);
}

// The drawer's gradient, left to right (one column fill per column) or top to bottom (one row each).
void DrawerGradient(benchmark::State& state)
{
    YBitmap target = Noise(2);
    YDrawerToYBitmap drawer(&target);
    const int32_t direction = int32_t(state.range(0));
    for (auto _ : state)
    {
        drawer.FillRectangleGradient({0, 0, kSize - 1, kSize - 1}, kGradientFirst, kGradientSecond, direction,
                                     YColorOp::Alphablend);
        benchmark::DoNotOptimize(target.GetPixels());
        benchmark::ClobberMemory();
    }
    Report(state);
}

// 1024 points of a wave across the target.
YList<YVector2DT<int>> Wave()
{
    YList<YVector2DT<int>> points;
    for (int i = 0; i < 1024; ++i)
        points.Add(YVector2DT<int>{i / 4, int(127 + 120 * std::sin(i * 0.05))});
    return points;
}

void BaselinePolyLineOp(benchmark::State& state)
{
    YBitmap target = Noise(2);
    const YList<YVector2DT<int>> points = Wave();
    for (auto _ : state)
    {
        YDrawerToYBitmap::PolyLineOp<YColorOp::Alphablend>(target, points, {0, 0}, YColor(240, 60, 20, 220));
        benchmark::DoNotOptimize(target.GetPixels());
        benchmark::ClobberMemory();
    }
    state.counters["points/s"] =
        benchmark::Counter(double(state.iterations()) * 1024, benchmark::Counter::kIsRate);
}

void DrawerPolyLine(benchmark::State& state)
{
    YBitmap target = Noise(2);
    YDrawerToYBitmap drawer(&target);
    const YList<YVector2DT<int>> points = Wave();
    const YLineStyle style{YColor(240, 60, 20, 220), YColorOp::Alphablend, 1};
    for (auto _ : state)
    {
        drawer.PolyLine(points, style, {0, 0});
        benchmark::DoNotOptimize(target.GetPixels());
        benchmark::ClobberMemory();
    }
    state.counters["points/s"] =
        benchmark::Counter(double(state.iterations()) * 1024, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(BaselineAlphablend);
BENCHMARK(BitBltAlphablend);
BENCHMARK(StretchBltCopy);
BENCHMARK(FillCircleAlphablend);
BENCHMARK(DrawerFillRectangleAlphablend);
BENCHMARK(BaselineGradient);
BENCHMARK(DrawerGradient)->Arg(1)->Arg(2);
BENCHMARK(BaselinePolyLineOp);
BENCHMARK(DrawerPolyLine);
