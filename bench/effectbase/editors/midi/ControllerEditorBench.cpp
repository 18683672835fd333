// Speed of the MIDI settings window: Actualise after a row change of both lists (every tab control bound
// to the new records) beside actualising the same controls without binding (the baseline); and painting
// the controller list of 32 rows beside a list box of 32 plain text rows (the baseline), and of 32 text rows
// with check boxes (what the controller list's rows paint).
#include "effectbase/editors/midi/ControllerEditor.h"

#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/lists/YListBox.h"
#include "tests/effectbase/YEffectTestDSPObject.h"
#include "tests/gui/windows/YHeadlessWindows.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <memory>

namespace
{
// A shown MIDI settings window over a plug-in object with 32 controller and 32 note controller records,
// its data folders in a temporary folder.
struct MIDIWindowScene
{
    MIDIWindowScene()
    {
        char folder[] = "/tmp/yq-midi-bench-XXXXXX";
        if (mkdtemp(folder) != nullptr)
        {
            setenv("YQ_USER_DATA_HOME", folder, 1);
            setenv("YQ_GLOBAL_DATA_HOME", folder, 1);
        }
        module.Name = "YQuandel";
        previous = YGetModuleInstance();
        YSetModuleInstance(&module);
        facade = YEffectPluginFacade::Create(std::make_unique<YVornaxisAudioEffectPlugin>(), YTestIdentity());
        window = std::make_unique<ControllerEditor>(facade->GetPlugin(), 0, false);
        window->SetStyle(&style);
        window->ShowWindow();
        gui.Tick();
    }
    ~MIDIWindowScene()
    {
        window.reset();
        facade.reset();
        YSetModuleInstance(previous);
    }
    // The next row of both lists, made current without notification.
    void NextRow()
    {
        row = (row + 1) % window->ControllerList->GetItemCount();
        window->ControllerList->SetCurrentItem(row, false);
        window->NoteControllerList->SetCurrentItem(row % window->NoteControllerList->GetItemCount(), false);
    }

    YHeadlessWindows gui;
    YTestStyle style;
    YModule module;
    YModule* previous = nullptr;
    std::unique_ptr<YEffectPluginFacade> facade;
    std::unique_ptr<ControllerEditor> window;
    int32_t row = 0;
};

void ActualiseAfterRowChange(benchmark::State& state)
{
    MIDIWindowScene scene;
    for (auto _ : state)
    {
        scene.NextRow();
        scene.window->Actualise();
        benchmark::ClobberMemory();
    }
}

void ActualiseWithoutBinding(benchmark::State& state)
{
    MIDIWindowScene scene;
    for (auto _ : state)
    {
        scene.NextRow();
        scene.window->YWindow::Actualise();
        benchmark::ClobberMemory();
    }
}

// Paints the whole list into a bitmap of its size, once per iteration.
void PaintRepeatedly(benchmark::State& state, YControl& list)
{
    YBitmap bitmap({list.Size.x, list.Size.y});
    YDrawerToYBitmap drawer(&bitmap);
    for (auto _ : state)
    {
        bitmap.ResetClipRect();
        list.Paint(drawer);
        benchmark::ClobberMemory();
    }
}

void PaintControllerList(benchmark::State& state)
{
    MIDIWindowScene scene;
    YControl* list = scene.window->ControllerList;
    PaintRepeatedly(state, *list);
}

// The baseline: the same rows' texts as plain rows; with `checks`, each with a check box as well.
void PaintPlainList(benchmark::State& state)
{
    const bool checks = state.range(0) != 0;
    MIDIWindowScene scene;
    auto* controllers = scene.window->ControllerList;
    // The same rows' texts in a list box of the same size, alone in a shown window of the same style.
    std::unique_ptr<YWindow> window =
        scene.gui.MakeWindow({0, 0}, {controllers->Size.x + 20, controllers->Size.y + 20});
    window->SetStyle(&scene.style);
    auto* list = new YListBox(window.get(), YString("Plain"));
    list->Position = {10, 10};
    list->Size = controllers->Size;
    list->EnsureItemList();
    if (checks)
        list->Flags.Set(ItemChecks);
    for (int32_t i = 0; i < controllers->GetItemCount(); ++i)
        list->Items->Add(
            new YListBoxItem(YContent::FromText(scene.facade->GetPlugin().Controllers[i]->ParameterName),
                             uint8_t(checks ? YItemEnabled | YItemHasCheckBox : YItemEnabled)));
    window->ShowWindow();
    scene.gui.Tick();
    PaintRepeatedly(state, *list);
}
} // namespace

BENCHMARK(ActualiseAfterRowChange);
BENCHMARK(ActualiseWithoutBinding);
BENCHMARK(PaintControllerList);
BENCHMARK(PaintPlainList)->Arg(0)->Arg(1);
