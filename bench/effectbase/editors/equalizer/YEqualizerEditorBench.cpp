// Speed of the equalizer editor: painting the first response curve over 600 columns (six peak bands and
// both cut stages) beside the plain response of the same 600 frequencies into an array (the baseline);
// one band drag step through the editor (automation, rebuild, repaint request) beside the rebuild alone.
#include "effectbase/editors/equalizer/YEqualizerEditor.h"

#include "dsp/equalizer/YEqualizerProcessor.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/controls/YControlMessage.h"
#include "gui/graphs/YGraphEditor.h"
#include "plugin/YEqualizerAutomationAdapter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int kColumns = 600;

// Six peak bands and both cut stages at 48 kHz, shown in an editor whose graph is 600 columns wide.
struct Setup
{
    Setup()
    {
        eq.highPassFrequency = &lowCut;
        eq.lowPassFrequency = &highCut;
        for (int i = 0; i < YEqualizerBase::BandCount; ++i)
        {
            eq.bands[i].enabled = true;
            eq.bands[i].type = YAudioFilters::Peak;
            eq.bands[i].x = 1.6 + 0.45 * i;
            eq.bands[i].y = i % 2 == 0 ? 6.0 : -4.0;
        }
        YEqualizerPrepareSettings settings;
        settings.sampleRate = 48000.0;
        eq.Prepare(settings);
        adapter.FillParameterCache();
        editor = part.CreateEditor(&holder);
        const YRectT<int> margins = editor->GetMargins();
        editor->Size = {kColumns + margins.left + margins.right, 300};
        editor->ClientRect = {0, 0, editor->Size.x - 1, 299};
        editor->Initialize();
        editor->OnZoomChanged();
    }

    double lowCut = 1.7;
    double highCut = 4.1;
    YEqualizerProcessor eq;
    YEqualizerAutomationAdapter adapter{eq};
    YControl holder{nullptr, YString("holder")};
    YEqualizerEditor part{eq, &adapter};
    YGraphEditor* editor = nullptr;
};

void PaintResponseCurve(benchmark::State& state)
{
    Setup s;
    YBitmap bitmap(s.editor->Size);
    YDrawerToYBitmap drawer(&bitmap);
    for (auto _ : state)
    {
        s.part.curves[0].Paint(s.editor, drawer);
        benchmark::DoNotOptimize(bitmap.GetPixels());
    }
}
BENCHMARK(PaintResponseCurve);

void ResponseIntoArray(benchmark::State& state)
{
    Setup s;
    YEqualizerFilters filters;
    s.eq.Snapshot(filters);
    std::vector<double> out(kColumns);
    for (auto _ : state)
    {
        for (int i = 0; i < kColumns; ++i)
            out[size_t(i)] = filters.Response(YEqualizerBase::MinX + 3.0 * i / (kColumns - 1), 48000.0);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(ResponseIntoArray);

void DragBandPoint(benchmark::State& state)
{
    Setup s;
    YVector2DT<int> p = s.part.bandGraph.PointPixel(2);
    YControlMessage down;
    down.type = YControlMessageType::LeftDown;
    down.x = p.x;
    down.y = p.y;
    s.editor->ProcessMessage(&down);
    int step = 0;
    for (auto _ : state)
    {
        YControlMessage move;
        move.type = YControlMessageType::MouseMove;
        move.x = p.x + (step & 1);
        move.y = p.y - 10 + (step & 3);
        ++step;
        s.editor->ProcessMessage(&move);
    }
}
BENCHMARK(DragBandPoint);

void UpdateFiltersAlone(benchmark::State& state)
{
    Setup s;
    int step = 0;
    for (auto _ : state)
    {
        s.eq.bands[2].y = 2.0 + (step++ & 3);
        s.eq.UpdateFilters();
    }
}
BENCHMARK(UpdateFiltersAlone);
} // namespace
