// Speed of two toolbar actions on YQuandel's parameters: the ABCD pad's Morph beside setting the same
// values with SetParameter directly (the baseline), and copy then paste of the settings through the
// clipboard beside StoreSettings out of and into the same item (the baseline).
#include "effectbase/editors/YPluginToolbar.h"

#include "core/YRandom.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/state/YVornaxisABCDEditor.h"
#include "product/YQuandelAudioEffectPluginInterface.h"
#include "text/xml/YXmlItem.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using ABCDEditor = YVornaxisAudioEffectPlugin::ABCDEditor;

// The marker's two places the loops alternate between, so that every iteration moves the blend.
constexpr double kPlaces[2][2] = {{0.25, 0.3}, {0.75, 0.6}};

// A YQuandel instance as a host format makes it, its data folders in a temporary folder (never the real
// home), with the states A to D holding four different random settings.
class Instance
{
public:
    Instance()
    {
        char folder[] = "/tmp/yq-bench-XXXXXX";
        if (mkdtemp(folder) != nullptr)
            m_folder = folder;
        setenv("YQ_USER_DATA_HOME", m_folder.c_str(), 1);
        setenv("YQ_GLOBAL_DATA_HOME", m_folder.c_str(), 1);
        facade = YEffectPluginFacade::Create(std::make_unique<YVornaxisAudioEffectPlugin>(),
                                             YQuandelPluginIdentity());
        if (facade == nullptr)
            return;
        facade->SetSampleRate(48000.0);
        facade->SetMaximumBlockSize(256);
        facade->SetChannelCounts(4, 2);
        facade->Resume();
        auto& plugin = Plugin();
        // The same settings in every instance and every run: the random generators start from one seed, so
        // that each benchmark and its baseline, and old and new binaries, work on the same document.
        YSetRandomState(0x5EEDu);
        YSetRandomState64(0x5EEDu);
        for (int32_t state = 0; state < 4; ++state)
        {
            plugin.GenerateRandomSettings(1.0);
            plugin.StoreSettingsInto(plugin.States[state]);
        }
        plugin.LoadSettingsFrom(plugin.States[0]);
    }
    ~Instance()
    {
        facade.reset();
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
    }

    YVornaxisAudioEffectPlugin& Plugin()
    {
        return static_cast<YVornaxisAudioEffectPlugin&>(facade->GetPlugin());
    }

    std::unique_ptr<YEffectPluginFacade> facade;

private:
    std::string m_folder;
};

// The pad's blend at both places: the values Morph sets, the baseline's input.
std::vector<double> Blend(const ABCDEditor& pad, int place)
{
    const double x = kPlaces[place][0];
    const double y = kPlaces[place][1];
    std::vector<double> values;
    for (const ABCDEditor::Corners& c : pad.CornerValues)
        values.push_back(x * (y * c.D + (1.0 - y) * c.B) + (1.0 - x) * (y * c.C + (1.0 - y) * c.A));
    return values;
}

void BM_SetParameterBaseline(benchmark::State& state)
{
    Instance instance;
    if (instance.facade == nullptr)
    {
        state.SkipWithError("no plug-in");
        return;
    }
    auto& plugin = instance.Plugin();
    ABCDEditor pad(nullptr, plugin);
    const std::vector<double> values[2] = {Blend(pad, 0), Blend(pad, 1)};
    int place = 0;
    for (auto _ : state)
    {
        const std::vector<double>& v = values[place];
        for (size_t k = 0; k < v.size(); ++k)
            plugin.SetParameter(int32_t(k), true, v[k]);
        place ^= 1;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(pad.CornerValues.size()));
}
BENCHMARK(BM_SetParameterBaseline);

void BM_Morph(benchmark::State& state)
{
    Instance instance;
    if (instance.facade == nullptr)
    {
        state.SkipWithError("no plug-in");
        return;
    }
    ABCDEditor pad(nullptr, instance.Plugin());
    int place = 0;
    for (auto _ : state)
    {
        pad.MorphX = kPlaces[place][0];
        pad.MorphY = kPlaces[place][1];
        pad.Morph();
        place ^= 1;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(pad.CornerValues.size()));
}
BENCHMARK(BM_Morph);

void BM_StoreSettingsBaseline(benchmark::State& state)
{
    Instance instance;
    if (instance.facade == nullptr)
    {
        state.SkipWithError("no plug-in");
        return;
    }
    auto& plugin = instance.Plugin();
    YXmlItem item;
    for (auto _ : state)
    {
        plugin.StoreSettingsInto(item);
        plugin.LoadSettingsFrom(item);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StoreSettingsBaseline);

void BM_CopyPaste(benchmark::State& state)
{
    Instance instance;
    if (instance.facade == nullptr)
    {
        state.SkipWithError("no plug-in");
        return;
    }
    YPluginToolbar& toolbar = YPluginToolbar::Of(instance.Plugin());
    for (auto _ : state)
    {
        toolbar.OnCopyClick(nullptr);
        toolbar.OnPasteClick(nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPaste);
} // namespace
