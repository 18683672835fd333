// Speed of the controls core: a renderer paint of a 64 x 64 control in a cached 512 x 512 panel beside
// its plain work (two 64 x 64 copies and the control's painting into a bitmap), and a 200-control
// window's layout pass beside the PlaceInRect calls it makes.
#include "gui/controls/YRenderer.h"

#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/controls/YControl.h"
#include "gui/layouts/YLayoutGrid.h"
#include "tests/gui/YTestStyle.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Answers every request for a window drawer with one drawer over an in-memory bitmap, whichever
// control asks, so a renderer's paint ends in pixels that the benchmark can read.
class BitmapSeams : public YControlSeams
{
public:
    BitmapSeams() { windowBitmap.SetSize({512, 512}); }
    YDrawer* GetWindowDrawer(YControl*) override
    {
        // All paints share this one drawer, so a clip left by the previous paint is dropped before
        // the next one starts.
        windowBitmap.ResetClipRect();
        return &drawer;
    }
    YBitmap windowBitmap;
    // Declared after windowBitmap because it takes that member's address and members are
    // constructed in declaration order.
    YDrawerToYBitmap drawer{&windowBitmap};
};

// A control that paints a frame and a filled circle.
class Knob : public YControl
{
public:
    using YControl::YControl;
    void Paint(YDrawer& drawer) override
    {
        drawer.FillCircle({32, 32}, 28, YColor(230, 230, 220), YColorOp::Copy);
        drawer.Rectangle({2, 2, 61, 61}, YColor(20, 20, 20), YColorOp::Copy);
    }
};

// Installs its own style and seams as process-wide defaults, then builds window, panel and knob on
// top of them. The style and seams members stand before window, so they are constructed first and
// destroyed after it.
struct PanelScene
{
    YTestStyle style;
    BitmapSeams seams;
    YControl window{nullptr, YString("w")};
    YControl* panel;
    Knob* knob;

    PanelScene()
    {
        YSetDefaultStyle(&style);
        YSetControlSeams(&seams);
        window.MakeWindow();
        window.ControlType = int32_t(YControlType::Window);
        window.Renderer = std::make_unique<YRenderer_YBitmap>();
        window.Size = {512, 512};
        panel = new YControl(&window, YString("p"));
        panel->ControlType = int32_t(YControlType::Panel);
        panel->Size = {512, 512};
        knob = new Knob(panel, YString("k"));
        knob->Position = {100, 100};
        knob->Size = {64, 64};
        window.Flags.Set(LayoutDone);
        window.LayoutSubtree();
        // These paints of the window and of the panel run outside the timed loop, so the first
        // measured knob paint doesn't carry their cost.
        window.Renderer->Paint(&window, {0, 0, 511, 511});
        window.Renderer->Paint(panel, {0, 0, 511, 511});
    }
    ~PanelScene()
    {
        // The globals hold addresses of members of this scene, so they are cleared here, before
        // those members are destroyed.
        YSetControlSeams(nullptr);
        YSetDefaultStyle(nullptr);
    }
};

void RendererPaintOfACachedControl(benchmark::State& state)
{
    PanelScene scene;
    // The rectangle's right and bottom edges are inclusive and it starts at the knob's own corner:
    // 0 to 63 is 64 pixels, the whole knob.
    for (auto _ : state)
        scene.window.Renderer->Paint(scene.knob, {0, 0, 63, 63});
    benchmark::DoNotOptimize(scene.seams.windowBitmap.GetPixels());
}
BENCHMARK(RendererPaintOfACachedControl);

// The baseline: the copy from the panel's cache, the painting and the copy into the window bitmap.
void BaselineCopiesAndPainting(benchmark::State& state)
{
    PanelScene scene;
    // Only the size matters here, not the picture: the 64 x 64 block read at {100, 100} ends at
    // 163, well inside 512.
    YBitmap panelCache;
    panelCache.SetSize({512, 512});
    YBitmap control;
    control.SetSize({64, 64});
    YDrawerToYBitmap drawer(&control);
    for (auto _ : state)
    {
        // The order matters: background and painting go over the copied panel pixels, and the last
        // copy carries the finished 64 x 64 block to 100..163 of the window bitmap.
        YBitmap::CopyPlain(control, {0, 0, 63, 63}, panelCache, {100, 100});
        scene.knob->PaintBackground(drawer);
        scene.knob->Paint(drawer);
        YBitmap::CopyPlain(scene.seams.windowBitmap, {100, 100, 163, 163}, control, {0, 0});
    }
    benchmark::DoNotOptimize(scene.seams.windowBitmap.GetPixels());
}
BENCHMARK(BaselineCopiesAndPainting);

struct GridScene
{
    YTestStyle style;
    YControl window{nullptr, YString("w")};
    std::vector<YControl*> controls;

    GridScene()
    {
        // Both spacings are set before the style becomes the default and before the grid is built.
        style.layoutSpace = 4;
        style.gridSpace = 4;
        YSetDefaultStyle(&style);
        window.MakeWindow();
        window.Size = {800, 2200};
        auto* grid = new YLayoutGrid(&window, 2, 0);
        for (int i = 0; i < 200; ++i)
        {
            YControl* c = new YControl(&window, YString());
            // Even and odd controls differ: number 0 is 60 wide with ratio 0, number 1 is 30 wide
            // with ratio 100, and so on alternately through all 200.
            c->Size = {i % 2 == 0 ? 60 : 30, 18};
            c->LayoutRatio = {i % 2 == 0 ? 0 : 100, 0};
            grid->AddControl(c);
            controls.push_back(c);
        }
        window.Flags.Set(LayoutDone);
    }
    ~GridScene() { YSetDefaultStyle(nullptr); }
};

void LayoutPassOfA200ControlWindow(benchmark::State& state)
{
    GridScene scene;
    for (auto _ : state)
        scene.window.LayoutSubtree();
}
BENCHMARK(LayoutPassOfA200ControlWindow);

void BaselinePlaceInRectCalls(benchmark::State& state)
{
    GridScene scene;
    // One untimed pass gives each control its final rectangle. The loop then puts every control
    // back where it already is, so working out the rectangles stays out of the baseline.
    scene.window.LayoutSubtree();
    std::vector<YRectT<int>> rects;
    for (YControl* c : scene.controls)
        rects.push_back(c->GetRectInParent());
    for (auto _ : state)
        for (size_t i = 0; i < rects.size(); ++i)
            YControl::PlaceInRect(scene.controls[i], rects[i]);
    benchmark::DoNotOptimize(scene.controls.back()->Position);
}
BENCHMARK(BaselinePlaceInRectCalls);
} // namespace
