// Speed of the list with tree: adding 10,000 items in 100 categories and one Actualise, beside
// inserting the same keys into a YStringHashMap and building the rows of one category directly.
#include "gui/lists/YStringListBoxWithTree.h"

#include "core/containers/YStringHashMap.h"
#include "core/containers/YStringList.h"
#include "tests/gui/YTestStyle.h"
#include "tests/gui/lists/YListTestStyle.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kItems = 10000;
constexpr int kCategories = 100;

// "Category c - Item i" for every item, the category cycling.
std::vector<YString> ItemTexts()
{
    std::vector<YString> texts;
    for (int i = 0; i < kItems; ++i)
        texts.push_back(YString("Category ") + YString::FromInteger(i % kCategories) + YString(" - Item ") +
                        YString::FromInteger(i));
    return texts;
}

void AddAndActualise(benchmark::State& state)
{
    YListTestStyle style;
    YDefaultStyleScope scope(&style);
    const std::vector<YString> texts = ItemTexts();
    for (auto _ : state)
    {
        YControl window(nullptr, YString("w"));
        auto* chooser = new YStringListBoxWithTree(&window, YString("c"), YString("Global"));
        for (int i = 0; i < kItems; ++i)
            chooser->AddItem(texts[size_t(i)], YString(" - "), uint64_t(i));
        chooser->Tree->SetSelectedItem(chooser->Tree->GetRoot()->Children[0], false);
        chooser->Actualise();
        benchmark::DoNotOptimize(chooser->List->GetItemCount());
    }
}

// The baseline: split each text, look its category up in (or insert it into) a hash map, keep the
// entries, then build the rows of the first category.
void HashMapAndRows(benchmark::State& state)
{
    const std::vector<YString> texts = ItemTexts();
    for (auto _ : state)
    {
        YStringHashMap index;
        std::vector<std::pair<int32_t, YString>> entries;
        int32_t categories = 0;
        for (int i = 0; i < kItems; ++i)
        {
            YStringList path;
            texts[size_t(i)].Split(YString(" - "), path);
            const YString name = path[path.GetCount() - 1];
            path.RemoveAt(path.GetCount() - 1);
            const YString key = path.Join(YString("#"));
            int32_t category = index.Find(key);
            if (category < 0)
            {
                category = categories++;
                index.Insert(key, category);
            }
            entries.emplace_back(category, name);
        }
        YList<YStringListBoxItem, YItemType::Owned> rows;
        for (const auto& [category, name] : entries)
            if (category == 0)
                rows.Add(new YStringListBoxItem(name, YItemEnabled | YItemHasCheckBox));
        benchmark::DoNotOptimize(rows.GetCount());
    }
}
} // namespace

BENCHMARK(AddAndActualise)->Unit(benchmark::kMillisecond);
BENCHMARK(HashMapAndRows)->Unit(benchmark::kMillisecond);
