// Speed of the colour field: rendering its 256 x 256 area beside a plain loop of YColor::FromHSV
// into a bitmap of that size.
#include "gui/widgets/colors/YColorEditorField.h"

#include "graphics/YBitmap.h"

#include <benchmark/benchmark.h>

namespace
{
void RenderArea(benchmark::State& state)
{
    YControl window(nullptr, YString("w"));
    auto* field = new YColorEditorField(&window, YString("field"));
    field->Mode = int32_t(state.range(0));
    for (auto _ : state)
    {
        field->RenderArea();
        benchmark::ClobberMemory();
    }
}

void FromHSVLoop(benchmark::State& state)
{
    YBitmap bitmap({256, 256});
    for (auto _ : state)
    {
        YColor* pixels = bitmap.GetPixels();
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
            {
                YColor& p = pixels[(255 - y) * 256 + x];
                p.alpha = 255;
                p.FromHSV(uint8_t(x), uint8_t(y), 128);
            }
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK(RenderArea)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(FromHSVLoop)->Unit(benchmark::kMicrosecond);
