// Speed of window state files: SaveWindowState then LoadWindowState of a window with 100 collapsable
// children, beside saving and loading the same document with YXmlItem alone.
#include "core/module/YModule.h"
#include "gui/controls/YControl.h"
#include "tests/gui/windows/YHeadlessWindows.h"
#include "text/xml/YXmlItem.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// A private data folder for the state files of the run.
struct DataFolder
{
    DataFolder()
    {
        // An unset or empty TMPDIR falls back to /tmp; with TMPDIR=/var/tmp the pattern becomes
        // /var/tmp/yq-bench-XXXXXX.
        const char* base = std::getenv("TMPDIR");
        path = std::string(base && base[0] ? base : "/tmp") + "/yq-bench-XXXXXX";
        // mkdtemp overwrites the six X characters inside path itself, so path then holds the real
        // folder name that is exported on the next line.
        if (mkdtemp(path.data()) != nullptr)
            setenv("YQ_USER_DATA_HOME", path.c_str(), 1);
        module.Name = "YQuandel";
    }
    ~DataFolder()
    {
        // The error_code overload reports a failed removal through its argument instead of
        // throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
    YModule module;
};

// Keeps a pointer to the folder's module, so the DataFolder must outlive the scene. gui is
// declared before window because it makes the window, which is therefore destroyed first.
struct StateScene
{
    explicit StateScene(DataFolder& data)
        : gui(&data.module)
        , window(gui.MakeWindow({100, 100}, {400, 300}))
    {
        for (int i = 0; i < 100; ++i)
        {
            // The index makes each name distinct, child0 to child99.
            auto* child = new YControl(window.get(), YString(("child" + std::to_string(i)).c_str()));
            child->Flags.Set(Collapsable);
            child->Size = {20, 10};
        }
        window->ShowWindow();
        gui.Pump();
    }
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window;
};
} // namespace

static void BM_SaveAndLoadWindowState(benchmark::State& state)
{
    // Declared before the scene, so the folder is removed only after the window is gone.
    DataFolder data;
    StateScene scene(data);
    for (auto _ : state)
    {
        scene.window->SaveWindowState();
        benchmark::DoNotOptimize(scene.window->LoadWindowState());
    }
}
BENCHMARK(BM_SaveAndLoadWindowState);

static void BM_SaveAndLoadTheSameDocumentWithYXmlItem(benchmark::State& state)
{
    DataFolder data;
    StateScene scene(data);
    YXmlItem document(YString("ControlState"));
    // The document is filled once before the loop, which leaves only writing and reading the file
    // to be timed.
    scene.window->SaveState(document);
    // The suffix keeps this file apart from the window's own state file.
    const YString path = scene.window->GetWindowStateFileName() + YString(".baseline");
    for (auto _ : state)
    {
        document.SaveToFile(path, true, YString("utf-8"));
        YXmlItem read;
        read.LoadFromFile(path);
        benchmark::DoNotOptimize(read.GetSubItemCount());
    }
}
BENCHMARK(BM_SaveAndLoadTheSameDocumentWithYXmlItem);
