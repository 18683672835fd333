// Speed of a time-graph layer: painting 1000 columns in draw mode 18 (a 2-pixel line over a fill at
// opacity 100) beside the drawer's PaintHorizontalGraph and PaintHorizontalPolyLine of the same points (the
// baseline).
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "gui/graphs/YArrayGraphT.h"
#include "gui/graphs/YGraphEditor.h"
#include "tests/gui/YTestStyle.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int kColumns = 1000;

// An editor whose graph area is wider than the layer, a layer of 1000 values and a bitmap to paint into.
struct LayerScene
{
    YTestStyle style;
    YControl window{nullptr, YString("w")};
    YGraphEditor* editor = new YGraphEditor(&window, YString("TimeGraphEditor"));
    YArrayGraphT<YArrayGraphFromListBase<float>> layer;
    YList<float> history;
    YBitmap bitmap;

    LayerScene()
    {
        editor->Size = {1200, 300};
        editor->ClientRect = editor->InnerRect = {0, 0, 1199, 299};
        editor->Initialize();
        history.GrowTo(kColumns);
        for (int i = 0; i < kColumns; ++i)
            history[i] = float(0.5 + 0.4 * std::sin(i * 0.05));
        layer.SetSources(&history, 0);
        layer.CopyHistory();
        layer.OwnColor = YColor(255, 100, 0, 255);
        layer.Opacity = 0.8f;
        bitmap.SetSize({1200, 300});
    }
};

void TimeGraphLayerPaint(benchmark::State& state)
{
    LayerScene scene;
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(scene.editor, &scene.style);
    drawer.target = &scene.bitmap;
    drawer.SetClipRect({0, 0, 1199, 299});
    for (auto _ : state)
    {
        scene.layer.Paint(scene.editor, drawer);
        benchmark::DoNotOptimize(scene.bitmap.GetPixels());
    }
    state.SetItemsProcessed(state.iterations() * kColumns);
}
BENCHMARK(TimeGraphLayerPaint);

// The baseline: the fill and the line of the same points, computed once.
void TimeGraphLayerDrawerBaseline(benchmark::State& state)
{
    LayerScene scene;
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(scene.editor, &scene.style);
    drawer.target = &scene.bitmap;
    drawer.SetClipRect({0, 0, 1199, 299});
    // One paint sets the mapping the points take.
    scene.layer.Paint(scene.editor, drawer);
    const YRectT<int> graph = scene.editor->GetGraphRect();
    YList<YVector2DT<double>> points;
    for (int i = 0; i < kColumns; ++i)
        points.Add({double(graph.left + i), scene.layer.MapY(scene.history[i])});
    const int32_t baseline = int32_t(std::floor(scene.layer.MapY(0.0) + 0.5));
    const YColor colour(255, 100, 0, 204);
    const YColor fill(255, 100, 0, uint8_t(((204 + 1) * 100) >> 8));
    const YLineStyle line{colour, YColorOp::Alphablend, 2};
    for (auto _ : state)
    {
        drawer.PaintHorizontalGraph(points, baseline, fill, YColorOp::Alphablend, {0, 0});
        drawer.PaintHorizontalPolyLine(points, line, {0, 0});
        benchmark::DoNotOptimize(scene.bitmap.GetPixels());
    }
    state.SetItemsProcessed(state.iterations() * kColumns);
}
BENCHMARK(TimeGraphLayerDrawerBaseline);
} // namespace
