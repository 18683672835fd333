// Speed of rebuilding YQuandel's editor in place (RecreateEditor: top bar, parameter panel, meters, shape
// editor, the product's buttons) on the headless display, beside building directly as many plain panels
// and trackers as the editor holds containers and other controls (the baseline).
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/values/YTracker.h"
#include "product/YQuandelAudioEffectPluginInterface.h"
#include "tests/gui/windows/YHeadlessWindows.h"
#include "values/YValueNumber.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
std::unique_ptr<YEffectPluginFacade> MakeFacade()
{
    return YEffectPluginFacade::Create(std::make_unique<YVornaxisAudioEffectPlugin>(),
                                       YQuandelPluginIdentity());
}

void RecreateEditor(benchmark::State& state)
{
    YHeadlessWindows gui;
    std::unique_ptr<YEffectPluginFacade> facade = MakeFacade();
    if (facade == nullptr || !facade->CreateEditor())
    {
        state.SkipWithError("no editor");
        return;
    }
    YAudioEffectPluginToAudioPluginAdapter& plugin = facade->GetPlugin();
    if (!plugin.RecreateEditor(false))
    {
        state.SkipWithError("no rebuild");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(plugin.RecreateEditor(false));
    facade->DestroyEditor();
}
BENCHMARK(RecreateEditor)->Unit(benchmark::kMillisecond);

// Counts the controls below `control`: those with children as panels, the others as leaves.
void CountControls(YControl* control, int& panels, int& leaves)
{
    for (YControl* child : control->Children)
    {
        if (child->Children.empty())
            ++leaves;
        else
        {
            ++panels;
            CountControls(child, panels, leaves);
        }
    }
}

// As many framed panels with a grid and trackers as the editor holds containers and other controls, in one
// window, with their minimal sizes computed.
void BuildPlainPanelsAndTrackers(benchmark::State& state)
{
    YHeadlessWindows gui;
    int panels = 0;
    int leaves = 0;
    {
        std::unique_ptr<YEffectPluginFacade> facade = MakeFacade();
        if (facade == nullptr || !facade->CreateEditor())
        {
            state.SkipWithError("no editor");
            return;
        }
        CountControls(facade->GetPlugin().editorControl, panels, leaves);
        facade->DestroyEditor();
    }
    double value = 0.5;
    for (auto _ : state)
    {
        YControl window(nullptr, YString("w"));
        for (int p = 0; p < panels; ++p)
        {
            auto* panel = new YPanel(&window, YString("Group"), true);
            auto* grid = new YLayoutGrid(panel, 4, 0);
            for (int i = p; i < leaves; i += panels)
            {
                auto* number = new YValueNumber<double, double, 0, 0>(YValueRef<double>(&value), 0.0, 1.0);
                grid->AddControl(new YTracker(panel, YString("Tracker"), number, OwnsValue));
            }
        }
        window.ComputeMinimalSizes();
        benchmark::DoNotOptimize(window.Children.size());
    }
    state.counters["panels"] = panels;
    state.counters["controls"] = leaves;
}
BENCHMARK(BuildPlainPanelsAndTrackers)->Unit(benchmark::kMillisecond);
} // namespace
