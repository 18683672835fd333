// Speed of the preset window: listing a folder of 2,000 uniquely named presets beside collecting the same
// presets and reading their names; building the folder tree of a store with 500 folders beside a plain
// walk over its "Directory" elements.
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "presets/YPresetBase.h"
#include "tests/gui/windows/YHeadlessWindows.h"
#include "tests/support/YScopedEnvironment.h"
#include "text/xml/YXmlItemIterator.h"
#include "text/xml/YXmlTreeIterator.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
// A managed object that stores nothing.
struct BenchOwner
{
    bool SavePreset(YXmlItem&, int32_t, YControl*, bool) { return true; }
    bool LoadPreset(YXmlItem&, YControl*) { return true; }
};
using Manager = YPresetManagerT<BenchOwner>;

std::string MakeFolder()
{
    char pattern[] = "/tmp/yq-preset-bench-XXXXXX";
    return mkdtemp(pattern);
}

// A store of `presets` presets named "Preset <n>" at its root and `folders` folders (50 at the top, the
// rest spread below them), saved to a private data folder, with its window open on the headless display.
struct PresetScene
{
    PresetScene(int presets, int folders)
        : folder(MakeFolder())
        , user("YQ_USER_DATA_HOME", folder + "/user")
        , global("YQ_GLOBAL_DATA_HOME", folder + "/global")
        , previous(YGetModuleInstance())
    {
        module.Name = "YQuandel";
        YSetModuleInstance(&module);
        manager.SetFamily(&owner, YString("Bench"), nullptr);
        for (int i = 0; i < presets; ++i)
            manager.Root.AddSubItem("preset")->SetAttribute("name",
                                                            YString(("Preset " + std::to_string(i)).c_str()));
        const int top = folders < 50 ? folders : 50;
        for (int i = 0; i < top; ++i)
        {
            YXmlItem* parent = manager.Root.AddSubItem("Directory");
            parent->SetAttribute("Name", YString(("Folder " + std::to_string(i)).c_str()));
            for (int j = i + top; j < folders; j += top)
                parent->AddSubItem("Directory")
                    ->SetAttribute("Name", YString(("Sub " + std::to_string(j)).c_str()));
        }
        manager.SavePresetsFile();
        window = manager.OpenPresetWindow(nullptr, false);
        gui.Tick();
    }
    ~PresetScene()
    {
        manager.Window.reset();
        YSetModuleInstance(previous);
        std::filesystem::remove_all(folder);
    }

    std::string folder;
    YScopedEnvironment user;
    YScopedEnvironment global;
    YModule module;
    YModule* previous;
    YHeadlessWindows gui;
    BenchOwner owner;
    Manager manager;
    Manager::PresetWindow* window = nullptr;
};

void FillPresetList(benchmark::State& state)
{
    PresetScene scene(int(state.range(0)), 0);
    for (auto _ : state)
    {
        scene.window->PresetList->ClearItems();
        // The test style logs every font it is asked for; a real style keeps no such log.
        scene.gui.style->fontsAsked.clear();
        YXmlItemIterator presets(&scene.manager.Root, YString("preset"));
        benchmark::DoNotOptimize(scene.window->FillPresetList(presets, YString()));
    }
}

void CollectAndReadNames(benchmark::State& state)
{
    PresetScene scene(int(state.range(0)), 0);
    for (auto _ : state)
    {
        YList<YXmlItem*> presets;
        YPresetManagerBase::CollectPresets(&scene.manager.Root, presets, false);
        for (YXmlItem* preset : presets)
        {
            YContent content;
            benchmark::DoNotOptimize(YReadPresetName(*preset, content));
        }
    }
}

void BuildFolderNodes(benchmark::State& state)
{
    PresetScene scene(0, int(state.range(0)));
    for (auto _ : state)
    {
        auto root = std::make_unique<Manager::PresetTree>();
        Manager::PresetWindow::BuildFolderNodes(root.get(), &scene.manager.Root);
        benchmark::DoNotOptimize(root->Children.GetCount());
    }
}

void WalkFolders(benchmark::State& state)
{
    PresetScene scene(0, int(state.range(0)));
    for (auto _ : state)
    {
        YXmlTreeIterator walk;
        walk.Start(&scene.manager.Root);
        int32_t length = 0;
        for (YXmlItem* item = walk.Next(); item != nullptr; item = walk.Next())
            if (YString::CompareNoCase(item->GetName(), YString("Directory")) == 0)
                length += item->GetRequiredAttribute("Name").GetLength();
        benchmark::DoNotOptimize(length);
    }
}
} // namespace

BENCHMARK(FillPresetList)->Arg(2000);
BENCHMARK(CollectAndReadNames)->Arg(2000);
BENCHMARK(BuildFolderNodes)->Arg(500);
BENCHMARK(WalkFolders)->Arg(500);
