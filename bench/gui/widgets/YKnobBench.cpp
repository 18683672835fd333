// Speed of the knob's paint: a 120 x 40 knob with a label and a value beside painting the same two
// contents into the same two rectangles straight through the drawer.
#include "gui/widgets/values/YKnob.h"

#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/fonts/YFont.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/controls/YContentPaint.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "tests/gui/YTestStyle.h"
#include "values/YValueNumber.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// DejaVu Sans at 13 pixels; a font without a face (nothing drawn) when it is not installed.
std::unique_ptr<YFont> LoadFont()
{
    YStartFontLibrary();
    auto font = std::make_unique<YFont>();
    try
    {
        YFontDescriptor descriptor;
        descriptor.file = YString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        font->LoadFromFile(descriptor);
        font->SetSize(-13, 0);
    }
    catch (...)
    {
    }
    return font;
}

struct KnobScene
{
    std::unique_ptr<YFont> font = LoadFont();
    YTestStyle style;
    YControl window{nullptr, YString("w")};
    double number = 0.25;
    YValueDouble value{&number, 0.0, 1.0};
    YKnob* knob = new YKnob(&window, YString("knob"), &value);
    YBitmap bitmap;

    KnobScene()
    {
        style.font = font.get();
        knob->SetLabel(YContent::FromText(YString("Frequency")));
        knob->Size = {120, 40};
        knob->InnerRect = knob->ClientRect = {0, 0, 119, 39};
        knob->Actualise();
        bitmap.SetSize({120, 40});
    }
};

void KnobPaint(benchmark::State& state)
{
    KnobScene scene;
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(scene.knob, &scene.style);
    drawer.target = &scene.bitmap;
    for (auto _ : state)
    {
        scene.knob->Paint(drawer);
        benchmark::DoNotOptimize(scene.bitmap.GetPixels());
    }
}
BENCHMARK(KnobPaint);

// The baseline: the label in bold into the upper half and the value text into the lower half.
void KnobContentsBaseline(benchmark::State& state)
{
    KnobScene scene;
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(scene.knob, &scene.style);
    drawer.target = &scene.bitmap;
    const YContent label = scene.knob->GetLabel();
    const YContent text = scene.knob->GetContent();
    for (auto _ : state)
    {
        scene.knob->SetFont(int32_t(YStdFont::Bold));
        YPaintContent(label, drawer, {0, 0, 119, 19});
        scene.knob->SetFont(int32_t(YStdFont::Normal));
        YPaintContent(text, drawer, {0, 19, 119, 39});
        benchmark::DoNotOptimize(scene.bitmap.GetPixels());
    }
}
BENCHMARK(KnobContentsBaseline);
} // namespace
