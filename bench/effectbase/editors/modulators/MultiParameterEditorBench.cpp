// Speed of the multiparameter window's rebuild (16 targets in 32 banks: 512 cells; the same targets, and a
// target more or less) beside making 512 value buttons over YValuePercentsF in a container, and of the time
// it holds the target lock beside copying the target list; and of the parameter selector's fill beside
// AddItem of the same entries.
#include "effectbase/editors/modulators/MultiParameterEditor.h"

#include "core/sync/YLocker.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/editors/YParameterSelector.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "effectbase/parameters/YParameterToEdit.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/lists/YStringListBoxWithTree.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/values/YValueButton.h"
#include "tests/gui/YTestStyle.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
constexpr int kTargets = 16;
constexpr int kParameters = 400;

// A plug-in whose multiparameter has 16 targets.
struct Fixture
{
    Fixture()
    {
        Adapter::YMultiParameter& multi = *plugin.MultiParameters[0];
        YLocker lock(plugin.MultiParameterTargetLock());
        for (int t = 1; t < kTargets; ++t)
            multi.AddTarget();
    }
    YTestStyle style;
    YDefaultStyleScope scope{&style};
    YVornaxisAudioEffectPlugin plugin;
};

void UpdateParameterSettings(benchmark::State& state)
{
    Fixture f;
    MultiParameterEditor editor(0, *f.plugin.MultiParameters[0], f.plugin);
    for (auto _ : state)
        editor.UpdateParameterSettings();
}

// The rebuild after the list lost or gained a target (15 and 16 in turn): the cells are made again.
void UpdateParameterSettingsNewCount(benchmark::State& state)
{
    Fixture f;
    Adapter::YMultiParameter& multi = *f.plugin.MultiParameters[0];
    MultiParameterEditor editor(0, multi, f.plugin);
    for (auto _ : state)
    {
        {
            YLocker lock(f.plugin.MultiParameterTargetLock());
            if (multi.GetTargetCount() == kTargets)
                multi.RemoveTarget(kTargets - 1);
            else
                multi.AddTarget();
        }
        editor.UpdateParameterSettings();
    }
}

// The baseline: 512 value buttons over YValuePercentsF in a container with a vertical layout.
void MakeValueButtons(benchmark::State& state)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    std::vector<float> values(kTargets * MultiParameterEditor::kBankColumns, 0.5f);
    YControl window(nullptr, YString("w"));
    auto* container = new YContainer(&window, YString("values"));
    for (auto _ : state)
    {
        container->DeleteChildren(0);
        container->RemoveLayouts();
        new YLayoutVertical(container);
        for (float& value : values)
        {
            auto* cell =
                new YValueButton(container, YString("0"),
                                 new YValuePercentsF(YValueRef<float>(&value), 0.0f, 1.0f), OwnsValue);
            container->Layouts.back()->AddControl(cell);
        }
    }
}

// What the rebuild does under the target lock: the copy of the list.
void LockedCopy(benchmark::State& state)
{
    Fixture f;
    Adapter::YMultiParameter& multi = *f.plugin.MultiParameters[0];
    std::vector<Adapter::YMultiParameterParameter*> targets;
    targets.reserve(64);
    for (auto _ : state)
    {
        targets.clear();
        YLocker lock(f.plugin.MultiParameterTargetLock());
        for (int32_t t = 0; t < multi.Targets.GetCount(); ++t)
            targets.push_back(multi.Targets[t]);
        benchmark::DoNotOptimize(targets.data());
    }
}

// The baseline: the same copy without the lock.
void PlainCopy(benchmark::State& state)
{
    Fixture f;
    Adapter::YMultiParameter& multi = *f.plugin.MultiParameters[0];
    std::vector<Adapter::YMultiParameterParameter*> targets;
    targets.reserve(64);
    for (auto _ : state)
    {
        targets.clear();
        for (int32_t t = 0; t < multi.Targets.GetCount(); ++t)
            targets.push_back(multi.Targets[t]);
        benchmark::DoNotOptimize(targets.data());
    }
}

// A plug-in that only names its parameters, in the product's group form.
class NamedPlugin : public YAudioPlugin
{
public:
    NamedPlugin()
    {
        for (int i = 0; i < kParameters; ++i)
            ids.push_back(YString("Group ") + YString::FromInteger(i / 20) + YString(" - Part ") +
                          YString::FromInteger(i % 5) + YString(" - Parameter ") + YString::FromInteger(i));
    }
    int32_t GetHostParameterCount() override { return int32_t(ids.size()); }
    YString GetParameterID(int32_t index) override { return ids[size_t(index)]; }
    std::vector<YString> ids;
};

void SelectorFill(benchmark::State& state)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    NamedPlugin plugin;
    for (auto _ : state)
        benchmark::DoNotOptimize(CreateParameterSelector(plugin, 7).get());
}

// The baseline: the window and AddItem of the same entries.
void SelectorAddItems(benchmark::State& state)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    NamedPlugin plugin;
    for (auto _ : state)
    {
        YStringListBoxWithTreeWindow window(YString("ParameterSelector"), YString("Select parameter"),
                                            YString("Global"));
        for (int32_t i = 0; i < kParameters; ++i)
            window.AddItem(plugin.ids[size_t(i)], YString(" - "), i);
        benchmark::DoNotOptimize(window.Entries.GetCount());
    }
}
} // namespace

BENCHMARK(UpdateParameterSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateParameterSettingsNewCount)->Unit(benchmark::kMillisecond);
BENCHMARK(MakeValueButtons)->Unit(benchmark::kMillisecond);
BENCHMARK(LockedCopy);
BENCHMARK(PlainCopy);
BENCHMARK(SelectorFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectorAddItems)->Unit(benchmark::kMicrosecond);
