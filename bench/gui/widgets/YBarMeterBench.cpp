// Speed of the bar meter: a 300 x 12 bar with two ranges beside filling the same segment rectangles with
// the drawer directly, and the fitted bitmap paint beside the stretching copy of its computed rectangle.
#include "gui/widgets/YBarMeter.h"

#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "tests/gui/YTestStyle.h"

#include <benchmark/benchmark.h>

namespace
{
struct MeterScene
{
    YTestStyle style;
    YControl window{nullptr, YString("w")};
    YBarMeter* bar = new YBarMeter(&window, YString("meter"));
    YBarMeter::Range2Colors peak;
    YBarMeter::Range3Colors level;
    YMeterAtomic<double> peakValue{0.9};
    YMeterAtomic<double> levelValue{0.7};
    YBitmap bitmap;

    MeterScene()
    {
        bar->Size = {300, 12};
        bar->InnerRect = bar->ClientRect = {0, 0, 299, 11};
        peak.EndSource = &peakValue;
        level.EndSource = &levelValue;
        bar->Ranges = {&level, &peak};
        bitmap.SetSize({300, 12});
    }
};

void BarMeterPaint(benchmark::State& state)
{
    MeterScene scene;
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(scene.bar, &scene.style);
    drawer.target = &scene.bitmap;
    for (auto _ : state)
    {
        scene.bar->Paint(drawer);
        benchmark::DoNotOptimize(scene.bitmap.GetPixels());
    }
}
BENCHMARK(BarMeterPaint);

// The baseline: the same segment gradients (background, then two ranges) filled straight.
void BarMeterSegmentsBaseline(benchmark::State& state)
{
    MeterScene scene;
    YDrawerToYBitmap drawer(&scene.bitmap);
    const YColor c(255, 255, 255, 32);
    const YColor lit(255, 255, 255, 255);
    const YColor end(223, 223, 223, 255);
    for (auto _ : state)
    {
        for (int x = 0; x <= 297; x += 3)
            drawer.FillRectangleGradient({x, 0, x + 1, 11}, c, c, 1, YColorOp::Alphablend);
        for (int x = 0; x <= 210; x += 3)
            drawer.FillRectangleGradient({x, 0, x + 1, 11}, lit, end, 1, YColorOp::Alphablend);
        for (int x = 0; x <= 267; x += 3)
            drawer.FillRectangleGradient({x, 0, x + 1, 11}, lit, end, 1, YColorOp::Alphablend);
        benchmark::DoNotOptimize(scene.bitmap.GetPixels());
    }
}
BENCHMARK(BarMeterSegmentsBaseline);

struct FittedScene
{
    YBitmap source;
    YBitmap target;
    FittedScene()
    {
        source.SetSize({512, 512});
        source.Fill(YColor(10, 200, 30, 255));
        target.SetSize({200, 200});
    }
};

void PaintBitmapFitted(benchmark::State& state)
{
    FittedScene scene;
    YDrawerToYBitmap drawer(&scene.target);
    for (auto _ : state)
    {
        drawer.PaintBitmapFitted({0, 0, 200, 200}, scene.source, {0, 0, 512, 512}, 0, 255, YColorOp::Copy);
        benchmark::DoNotOptimize(scene.target.GetPixels());
    }
}
BENCHMARK(PaintBitmapFitted);

// The baseline: the stretching copy of the rectangle the fitting computes (200 x 200 at the corner).
void StretchBltBaseline(benchmark::State& state)
{
    FittedScene scene;
    YDrawerToYBitmap drawer(&scene.target);
    for (auto _ : state)
    {
        drawer.StretchBlt({0, 0, 200, 200}, scene.source, {0, 0, 512, 512}, 255, YColorOp::Copy);
        benchmark::DoNotOptimize(scene.target.GetPixels());
    }
}
BENCHMARK(StretchBltBaseline);
} // namespace
