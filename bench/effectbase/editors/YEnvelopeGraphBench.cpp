// Speed of the envelope graph: painting a 600 x 300 graph editor that holds an envelope of 16 points
// (grid, fill, curve, markers), beside the plain work under it (the baseline): one FillBlock over the same
// 600 columns, one PaintHorizontalGraph and one PaintHorizontalPolyLine of them on the same drawer.
#include "effectbase/editors/YEnvelopeGraph.h"

#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"

#include <benchmark/benchmark.h>

namespace
{
void Fill(YEnvelope& e)
{
    e.AddPoint(0.0, 0.2, YEnvelope::Point::FixedX | 0x0C);
    for (int i = 1; i < 15; ++i)
    {
        YEnvelope::Point& p = e.AddPoint(i / 15.0, i % 2 == 0 ? 0.8 : 0.3, 0x0C);
        p.type = i % 4;
        p.c = 0.3;
        p.smoothLeft = p.smoothRight = 0.3;
    }
    e.AddPoint(1.0, 0.5, YEnvelope::Point::FixedX | 0x0C);
    e.ValidatePoints();
}

void PaintEnvelopeEditor(benchmark::State& state)
{
    YGraphEditor editor(nullptr, YString());
    editor.Size = {600, 300};
    editor.ClientRect = {0, 0, 599, 299};
    editor.Options.Clear(YGraphEditor::ShowLabelsX);
    editor.Options.Clear(YGraphEditor::ShowLabelsY);
    editor.Initialize();
    YEnvelopeGraph graph;
    Fill(*graph.GetEnvelope());
    editor.AddGraph(&graph, true);
    YBitmap bitmap({600, 300});
    YDrawerToYBitmap drawer(&bitmap);
    for (auto _ : state)
        editor.Paint(drawer);
    editor.RemoveGraph(&graph);
}
BENCHMARK(PaintEnvelopeEditor);

void BlockFillAndPolyLineBaseline(benchmark::State& state)
{
    YEnvelope envelope;
    Fill(envelope);
    YEnvelopeComputer computer(envelope);
    YBitmap bitmap({600, 300});
    YDrawerToYBitmap drawer(&bitmap);
    std::vector<double> samples(600);
    YList<YVector2DT<double>> points;
    points.GrowTo(600);
    const YLineStyle pen{YColor(255, 255, 255, 200), YColorOp::Alphablend, 1};
    for (auto _ : state)
    {
        computer.Build(envelope);
        computer.FillBlock(samples.data(), 600, 0.0, 1.0 / 600);
        for (int k = 0; k < 600; ++k)
            points[k] = {double(k), 295.0 - samples[size_t(k)] * 290.0};
        drawer.PaintHorizontalGraph(points, 295, YColor(255, 255, 255, 100), YColorOp::Alphablend, {0, 0});
        drawer.PaintHorizontalPolyLine(points, pen, {0, 0});
    }
}
BENCHMARK(BlockFillAndPolyLineBaseline);
} // namespace
