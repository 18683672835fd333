// Speed of lists and trees: painting the visible page of a 100,000-row list of fixed rows beside the
// same page of a 100-row list; and rebuilding a 10,000-item tree's display order after one toggle
// beside a plain depth-first walk over the shown items.
#include "gui/lists/YListBox.h"

#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/lists/YTreeControl.h"
#include "tests/gui/lists/YListTestStyle.h"
#include "tests/gui/windows/YHeadlessWindows.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// A shown window with one list box of 200 x 400 (forty rows of ten pixels) holding `count` rows.
struct ListScene
{
    explicit ListScene(int count)
    {
        window = gui.MakeWindow({0, 0}, {220, 420});
        window->SetStyle(&style);
        list = new YListBox(window.get(), YString("list"));
        list->Position = {10, 10};
        list->Size = {200, 400};
        list->EnsureItemList();
        for (int i = 0; i < count; ++i)
            list->Items->Add(new YListBoxItem(YContent::FromText(YString("Row"))));
        window->ShowWindow();
        gui.Tick();
        // A page in the middle of the list.
        list->SetFirstVisible(count / 2);
        bitmap.SetSize({200, 400});
    }
    YHeadlessWindows gui;
    YListTestStyle style;
    std::unique_ptr<YWindow> window;
    YListBox* list = nullptr;
    YBitmap bitmap;
};

void PaintPage(benchmark::State& state)
{
    ListScene scene(int(state.range(0)));
    YDrawerToYBitmap drawer(&scene.bitmap);
    for (auto _ : state)
    {
        scene.bitmap.ResetClipRect();
        scene.list->Paint(drawer);
        benchmark::ClobberMemory();
    }
}

// A root with 100 open items of 99 children each: 10,000 items, all shown.
struct TreeScene
{
    TreeScene()
    {
        window = gui.MakeWindow({0, 0}, {220, 420});
        window->SetStyle(&style);
        tree = new YTreeControl(window.get(), YString("tree"));
        tree->Size = {200, 400};
        YTreeControlItem* root = tree->CreateRoot();
        for (int i = 0; i < 100; ++i)
        {
            YTreeControlItem* branch = root->AppendChild(new YTreeControlItem());
            for (int j = 0; j < 99; ++j)
                branch->AppendChild(new YTreeControlItem());
        }
        window->ShowWindow();
        gui.Tick();
        toggled = root->Children[50];
    }
    YHeadlessWindows gui;
    YListTestStyle style;
    std::unique_ptr<YWindow> window;
    YTreeControl* tree = nullptr;
    YTreeControlItem* toggled = nullptr;
};

// One item closes or opens, then the tree rebuilds its rows (the display order is walked once).
void TreeRebuildAfterToggle(benchmark::State& state)
{
    TreeScene scene;
    for (auto _ : state)
    {
        scene.toggled->SetOpen(!scene.toggled->IsOpen());
        scene.tree->Actualise();
        benchmark::DoNotOptimize(scene.tree->ItemCount);
    }
}

// The whole toggle as a click makes it: scrolling the opened item's children into view included.
void TreeToggleOpen(benchmark::State& state)
{
    TreeScene scene;
    for (auto _ : state)
    {
        scene.tree->ToggleOpen(scene.toggled);
        benchmark::DoNotOptimize(scene.tree->ItemCount);
    }
}

// The baseline: one depth-first walk over the shown items, counting them.
void TreeWalk(benchmark::State& state)
{
    TreeScene scene;
    for (auto _ : state)
    {
        int32_t count = 0;
        for (YTreeControlItem* x = scene.tree->GetRoot(); x != nullptr;)
        {
            ++count;
            if (x->IsOpen() && !x->Children.IsEmpty())
            {
                x = x->Children[0];
                continue;
            }
            while (x != nullptr && x->Next == nullptr)
                x = x->Parent;
            x = x != nullptr ? x->Next : nullptr;
        }
        benchmark::DoNotOptimize(count);
    }
}
} // namespace

BENCHMARK(PaintPage)->Arg(100)->Arg(100000);
BENCHMARK(TreeRebuildAfterToggle);
BENCHMARK(TreeToggleOpen);
BENCHMARK(TreeWalk);
