// Speed of the file controls: refilling a file list from a folder of 2,000 files under one filter beside
// listing and sorting the same folder; opening a folder of 1,000 sub-folders in the folder tree and
// painting its first page beside listing and sorting that folder.
#include "core/files/YFileList.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/files/YDirectoryTreeControl.h"
#include "gui/files/YFileListBox.h"
#include "tests/gui/lists/YListTestStyle.h"
#include "tests/gui/windows/YHeadlessWindows.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// A temporary folder under $TMPDIR (default /tmp) with `files` files ("f<n>.wav" and, for every second
// one, "f<n>.txt" beside it) or `folders` sub-folders; removed with the object.
struct Folder
{
    Folder(int files, int folders)
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/yq-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
        for (int i = 0; i < files; ++i)
            std::ofstream(path + "/f" + std::to_string(i) + (i % 2 == 0 ? ".wav" : ".txt")) << "x";
        for (int i = 0; i < folders; ++i)
            std::filesystem::create_directory(path + "/d" + std::to_string(i));
        text = YString::FromUTF8(path.data(), int(path.size()));
    }
    ~Folder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    std::string path;
    YString text;
};

YFile::FileFilter gWav(YString("Wave"), YString("wav"));

void FileListSetPath(benchmark::State& state)
{
    Folder folder(2000, 0);
    YHeadlessWindows gui;
    YListTestStyle style;
    std::unique_ptr<YWindow> window = gui.MakeWindow({0, 0}, {220, 420});
    window->SetStyle(&style);
    auto* list = new YFileListBox(window.get(), YString("files"), false, false);
    YFile::FileFilterList filters;
    filters.Add(&gWav);
    for (auto _ : state)
    {
        list->SetPath(folder.text, &filters);
        benchmark::DoNotOptimize(list->GetItemCount());
    }
}

// The baseline: the same listing under the same filter, sorted.
void ListAndSortFiles(benchmark::State& state)
{
    Folder folder(2000, 0);
    YFile::FileFilterList filters;
    filters.Add(&gWav);
    for (auto _ : state)
    {
        YStringList names;
        YString base = folder.text;
        YFile::GetFileList(false, true, base, folder.text, false, names, &filters);
        names.Sort();
        benchmark::DoNotOptimize(names.GetCount());
    }
}

void TreeOpenAndPaintFirstPage(benchmark::State& state)
{
    Folder folder(0, 1000);
    YHeadlessWindows gui;
    YListTestStyle style;
    std::unique_ptr<YWindow> window = gui.MakeWindow({0, 0}, {220, 420});
    window->SetStyle(&style);
    auto* tree = new YDirectoryTreeControl(window.get(), YString("tree"), folder.text, false, false);
    tree->Size = {200, 400};
    window->ShowWindow();
    gui.Tick();
    YBitmap bitmap;
    bitmap.SetSize({200, 400});
    YDrawerToYBitmap drawer(&bitmap);
    for (auto _ : state)
    {
        // The root forgets its folders, as a folder that was closed, then opens and shows its first page.
        tree->GetRoot()->ResetChildren();
        tree->SetSelectedItem(nullptr, false);
        tree->SetFirstVisibleItem(nullptr);
        tree->Actualise();
        bitmap.ResetClipRect();
        tree->Paint(drawer);
        benchmark::DoNotOptimize(tree->ItemCount);
    }
}

// The baseline: listing the sub-folders and sorting them.
void ListAndSortFolders(benchmark::State& state)
{
    Folder folder(0, 1000);
    for (auto _ : state)
    {
        YStringList names;
        YString base = folder.text;
        YFile::GetFileList(true, false, base, folder.text, false, names);
        names.Sort();
        benchmark::DoNotOptimize(names.GetCount());
    }
}
} // namespace

BENCHMARK(FileListSetPath);
BENCHMARK(ListAndSortFiles);
BENCHMARK(TreeOpenAndPaintFirstPage);
BENCHMARK(ListAndSortFolders);
