// Speed of the generic parameter panel: building it for 120 number descriptions in 12 groups beside building
// as many plain panels and trackers directly (the baseline), and refreshing one parameter through the panel
// beside the control's own Actualise (the baseline).
#include "effectbase/editors/YPluginParameters.h"

#include "gui/layouts/YLayoutGrid.h"
#include "gui/widgets/values/YTracker.h"
#include "plugin/YPlugin.h"
#include "plugin/YPluginHost.h"
#include "values/YValueNumber.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int Groups = 12;
constexpr int PerGroup = 10;
// Each group is one switch followed by its ten numbers, so 12 * 11 = 132 descriptors.
constexpr int Count = Groups * (PerGroup + 1);

// A host over descriptions of its own; it talks to no DSP object.
class BlockHost : public YPluginHost
{
public:
    BlockHost()
        : records(std::make_unique<YPluginParameterDescriptor[]>(Count))
    {
        for (int i = 0; i < Count; ++i)
        {
            const YString id = YString("P") + YString::FromInteger(i);
            // Indices 0, 11, 22 and so on up to 121 become the switches that head the groups.
            if (i % (PerGroup + 1) == 0)
                records[size_t(i)].SetSwitch(id, "", false, id, nullptr);
            else
                records[size_t(i)].SetNumber(id, id, "Help", "", nullptr, 0.0, 1.0, 0.5);
        }
        // info only borrows the records and the mode, both members of this object, so the host has
        // to outlive whatever reads its description.
        info.descriptors = records.get();
        info.descriptorCount = Count;
        info.contextInUse->editorSettings = &mode;
        description = &info;
    }
    bool Connect() override { return false; }

    std::unique_ptr<YPluginParameterDescriptor[]> records;
    YPluginInfo info;
    int32_t mode = 0;
};

void BuildPanel(benchmark::State& state)
{
    BlockHost host;
    for (auto _ : state)
    {
        YControl window(nullptr, YString("w"));
        auto* panel = new YPluginParameters(&window, "MainPluginParameters", false, false);
        panel->SetPlugin(&host, false);
        benchmark::DoNotOptimize(panel->FindControl(1));
        // Detaches the panel while the host still exists. The window's destruction at the end of
        // the scope is part of the timed iteration, as it is in the baseline.
        panel->SetPlugin(nullptr, false);
    }
}
BENCHMARK(BuildPanel);

void BuildPlainControls(benchmark::State& state)
{
    BlockHost host;
    for (auto _ : state)
    {
        YControl window(nullptr, YString("w"));
        for (int g = 0; g < Groups; ++g)
        {
            auto* group = new YPanel(&window, YString("Group"), true);
            auto* grid = new YLayoutGrid(group, 2, 0);
            for (int i = 1; i <= PerGroup; ++i)
            {
                // i starts at 1 to step over the group's switch: g = 2 and i = 3 give record 2 *
                // 11 + 3 = 25.
                YPluginParameterDescriptor& d = host.records[size_t(g * (PerGroup + 1) + i)];
                // Refers straight to the descriptor's number, so the records must live longer than
                // the controls. The host is therefore made outside the loop.
                auto* value =
                    new YValueNumber<double, double, 0, 0>(YValueRef<double>(&d.number.value), 0.0, 1.0);
                auto* tracker = new YTracker(group, d.id, value, OwnsValue);
                grid->AddControl(tracker);
                grid->SetSpan(tracker, 2, true);
            }
        }
        benchmark::DoNotOptimize(window.Children.size());
    }
}
BENCHMARK(BuildPlainControls);

void ActualiseThroughThePanel(benchmark::State& state)
{
    // Declared before the window, so it is destroyed after it and the panel never outlives its
    // host.
    BlockHost host;
    YControl window(nullptr, YString("w"));
    auto* panel = new YPluginParameters(&window, "MainPluginParameters", false, false);
    panel->SetPlugin(&host, false);
    // Record 57 is a number, as 57 % 11 = 2. Its group starts with the switch at 55.
    for (auto _ : state)
        panel->ActualiseParameter(57);
}
BENCHMARK(ActualiseThroughThePanel);

void ActualiseTheControl(benchmark::State& state)
{
    BlockHost host;
    YControl window(nullptr, YString("w"));
    auto* panel = new YPluginParameters(&window, "MainPluginParameters", false, false);
    panel->SetPlugin(&host, false);
    // Looked up once before timing, so the loop measures the control alone. The difference from
    // the benchmark above is the cost of going through the panel.
    YControl* control = panel->FindControl(57);
    for (auto _ : state)
        control->Actualise();
}
BENCHMARK(ActualiseTheControl);
} // namespace
