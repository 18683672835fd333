// Speed of the meters panel's periodic update: OnTimer in the meters view with every meter of the plug-in
// on, beside the same readings written into bare bar ranges plus the value texts (the baseline).
#include "core/sync/YLock.h"
#include "effectbase/meters/YMeterBase.h"
#include "effectbase/meters/YMeterSource.h"
#include "effectbase/meters/YMeterViewSet.h"
#include "effectbase/meters/YMeters.h"
#include "gui/widgets/YBarMeter.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// The plug-in's whole panel in a parent control (no window: the update's repaints go nowhere), fed one
// second of a stereo tone.
struct PanelScene
{
    // Declared ahead of the meters, which are given its address, so it is destroyed after them.
    YLock lock;
    YMeters meters;
    YMeterViewSet views;
    // As the last member this is destroyed first, before the views and the meters, so the controls
    // created in it have to be gone by the end of the destructor's body.
    std::unique_ptr<YContainer> area = std::make_unique<YContainer>(nullptr, YString("MetersArea"));

    PanelScene()
    {
        meters.SetHistoryLock(&lock);
        meters.SetChannels(2, 48000.0, 512);
        meters.CreateControls(area.get());
        views.Create(meters, YMeterViewOptions::Everything(), true);
        std::vector<float> left(512), right(512);
        // 94 blocks of 512 make 48128 samples, just over a second at 48 kHz; 93 would give 47616
        // and fall short.
        for (int block = 0; block < 94; ++block)
        {
            for (int i = 0; i < 512; ++i)
            {
                // Time runs on from block to block, so the tones have no jump at the seams: block
                // 1 starts at 512 / 48000 s, about 10.7 ms.
                const double t = double(block * 512 + i) / 48000.0;
                left[size_t(i)] = float(0.5 * std::sin(2 * M_PI * 440.0 * t));
                right[size_t(i)] = float(0.3 * std::sin(2 * M_PI * 660.0 * t));
            }
            const float* table[2] = {left.data(), right.data()};
            views.ProcessInputs(table, 512, 2);
            views.ProcessSideChain(table, 512, 2);
            views.ProcessOutputs(meters, table, 512, 2);
            views.ProcessGains(table, 512, 2);
            views.ProcessLoudness(table, 512, 2);
            views.ProcessStereo(table, 512, 2);
            views.ProcessLevel(table, 512, 2);
        }
    }
    ~PanelScene()
    {
        // Done here while the parent control and the views still exist, since members are
        // destroyed only after this body.
        meters.DestroyControls();
        views.Forget();
    }
};

void MetersViewOnTimer(benchmark::State& state)
{
    PanelScene scene;
    // One update ahead of the timing puts the readings into the controls, which the check below
    // relies on, and keeps the first update's cost out of the result.
    scene.meters.OnTimer();
    const auto* out = scene.views.OutputPeak.GetMeter();
    // The output peak meter stands for the panel: its box must show the text its reading gives. On
    // an error the timed loop below runs no iteration.
    if (out->GetValueBox() == nullptr || out->GetValueBox()->GetContent().GetText() != out->GetReadoutText())
        state.SkipWithError("the update did not reach the meters");
    // No audio is processed between updates, so this times the update alone.
    for (auto _ : state)
        scene.meters.OnTimer();
    state.SetItemsProcessed(state.iterations() * scene.meters.GetMeterCount());
}
BENCHMARK(MetersViewOnTimer);

// The baseline: every classic meter's readings through its transforms into bare ranges, and its text.
void MetersBareRangesAndTexts(benchmark::State& state)
{
    PanelScene scene;
    std::vector<YMeters::YMeterClassic*> classics;
    // Meters of other kinds fail the cast and are left out.
    for (int i = 0; i < scene.meters.GetMeterCount(); ++i)
        if (auto* meter = dynamic_cast<YMeters::YMeterClassic*>(scene.meters.GetMeter(i)))
            classics.push_back(meter);
    // Eight ranges are set aside per meter and at most two used: channel 1 of meter 3 goes to
    // index 3 * 8 + 1 = 25.
    std::vector<YBarMeter::Range2Colors> values(classics.size() * 8), held(classics.size() * 8);
    for (auto _ : state)
    {
        for (size_t m = 0; m < classics.size(); ++m)
        {
            YMeters::YSource* source = classics[m]->GetSource();
            const int readings = source->GetReadingCount();
            if (readings == 1)
            {
                values[m * 8].End = source->Transform(source->GetValue());
                held[m * 8].Start = held[m * 8].End = source->Transform(source->GetHeldValue());
            }
            // Only the first two channels are taken; a source with no readings writes no range and
            // costs just its text.
            for (int r = 0; readings > 1 && r < 2; ++r)
            {
                values[m * 8 + size_t(r)].End = source->Transform(source->GetChannelValue(r));
                held[m * 8 + size_t(r)].Start = held[m * 8 + size_t(r)].End =
                    source->Transform(source->GetChannelHeldValue(r));
            }
            YString text = classics[m]->GetReadoutText();
            benchmark::DoNotOptimize(text);
        }
        benchmark::DoNotOptimize(values.data());
    }
    // Counts the whole panel's meters, not just the classic ones, so that items per second compare
    // directly with MetersViewOnTimer.
    state.SetItemsProcessed(state.iterations() * scene.meters.GetMeterCount());
}
BENCHMARK(MetersBareRangesAndTexts);
} // namespace
