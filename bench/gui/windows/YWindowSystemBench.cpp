// Speed of the window system on the headless display: one flush and paint pass of a 200-control window
// with one 24 x 24 control invalidated, beside painting that control alone through its renderer; and a
// MouseMove dispatched down an 8-deep tree, beside a direct ProcessMessage of the target.
#include "gui/controls/YRenderer.h"
#include "gui/windows/YWindowSystemX11.h"
#include "tests/gui/windows/YHeadlessWindows.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// A shown window of 20 x 10 controls of 24 x 24, laid out and painted once.
struct GridWindow
{
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window;
    std::vector<YControl*> controls;

    GridWindow()
    {
        window = gui.MakeWindow({0, 0}, {20 * 26 + 4, 10 * 26 + 4});
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 20; ++column)
            {
                auto* c = new YControl(window.get(), YString());
                c->Position = {4 + column * 26, 4 + row * 26};
                c->Size = {24, 24};
                controls.push_back(c);
            }
        window->ShowWindow();
        gui.Tick();
    }
};

void FlushAndPaintOfOneControlIn200(benchmark::State& state)
{
    GridWindow scene;
    YControl* target = scene.controls[97];
    for (auto _ : state)
    {
        target->InvalidateRect({0, 0, 23, 23});
        scene.window->FlushInvalidation();
        scene.gui.system->PaintWindow(scene.window.get());
    }
}
BENCHMARK(FlushAndPaintOfOneControlIn200);

void BaselinePaintOfThatControlThroughItsRenderer(benchmark::State& state)
{
    GridWindow scene;
    YControl* target = scene.controls[97];
    for (auto _ : state)
        scene.window->Renderer->Paint(target, {0, 0, 23, 23});
}
BENCHMARK(BaselinePaintOfThatControlThroughItsRenderer);

// Eight nested controls, each 10 pixels inside its parent, in a shown window.
struct DeepTree
{
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window;
    YProbeControl* target = nullptr;

    DeepTree()
    {
        window = gui.MakeWindow({0, 0}, {400, 400});
        YControl* parent = window.get();
        for (int depth = 0; depth < 8; ++depth)
        {
            YControl* c =
                depth < 7 ? new YControl(parent, YString()) : (target = new YProbeControl(parent, YString()));
            c->Position = {10, 10};
            c->Size = {380 - 20 * depth, 380 - 20 * depth};
            parent = c;
        }
        window->ShowWindow();
        gui.Tick();
    }
};

void MouseMoveDispatchedDown8Levels(benchmark::State& state)
{
    DeepTree scene;
    YControlMessage message;
    message.type = YControlMessageType::MouseMove;
    message.x = message.y = 200;
    for (auto _ : state)
    {
        scene.target->seen.clear();
        benchmark::DoNotOptimize(scene.window->DispatchMessage(&message));
    }
}
BENCHMARK(MouseMoveDispatchedDown8Levels);

void BaselineProcessMessageOfTheTarget(benchmark::State& state)
{
    DeepTree scene;
    YControlMessage message;
    message.type = YControlMessageType::MouseMove;
    message.x = message.y = 200;
    for (auto _ : state)
    {
        scene.target->seen.clear();
        benchmark::DoNotOptimize(scene.target->ProcessMessage(&message));
    }
}
BENCHMARK(BaselineProcessMessageOfTheTarget);
} // namespace
