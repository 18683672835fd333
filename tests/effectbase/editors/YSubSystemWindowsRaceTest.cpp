// Race tests of the plug-in base's sub-system windows beside the host's threads: a state loaded on the
// host's thread leaves the windows it releases to the main thread, and a modulator's target list shows
// names of its own while the host loads states (run under ThreadSanitizer by tools/sanitize.sh).
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/editors/modulators/LFOEditor.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/parameters/YParameterToEdit.h"
#include "gui/lists/YListBox.h"
#include "gui/lists/YStringListBoxItem.h"
#include "gui/widgets/YButton.h"
#include "gui/windows/YHeadlessWindows.h"
#include "gui/windows/YWindows.h"
#include "presets/YPresetTestSupport.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

class YSubSystemWindowsRaceTest : public YConfiguredPluginTest
{
protected:
    YPresetDataFolders folders;
    YHeadlessWindows gui;
};
} // namespace

TEST_F(YSubSystemWindowsRaceTest, AStateLoadedOnTheHostsThreadLeavesItsReleasedWindowsToTheMainThread)
{
    Adapter& plugin = Plugin();
    const std::vector<uint8_t> state = facade->SaveStateBytes();
    ASSERT_FALSE(state.empty());
    // What the main thread does next: its drain of posted work, or the host's pump of the editor.
    const struct
    {
        const char* name;
        std::function<void()> step;
    } steps[] = {{"drain", [&] { gui.Pump(); }}, {"editor pump", [&] { facade->PumpEditor(); }}};
    for (const auto& next : steps)
    {
        SCOPED_TRACE(next.name);
        std::vector<YControl*> windows = {plugin.OpenLFOEditor(0), plugin.OpenMultiParameterEditor(0),
                                          plugin.OpenMIDIEditor(-1, false)};
        if (plugin.Arp != nullptr)
            windows.push_back(plugin.OpenArpEditor(false));
        std::vector<std::string> ids;
        for (YControl* window : windows)
        {
            ASSERT_NE(nullptr, window);
            ids.push_back(YText(window->Id));
        }
        gui.Pump();

        bool loaded = false;
        std::thread host([&] { loaded = facade->LoadStateBytes(state.data(), state.size()); });
        host.join();
        ASSERT_TRUE(loaded);
        // The load forgot every window and deleted none on the host's thread.
        EXPECT_EQ(nullptr, plugin.ShownMIDIEditor);
        EXPECT_EQ(nullptr, plugin.KeptMIDIEditor);
        bool kept = true;
        for (size_t k = 0; k < windows.size(); ++k)
        {
            EXPECT_TRUE(YWindowsInstance->HasWindow(windows[k]))
                << ids[k] << " was deleted on the host's thread";
            kept = kept && YWindowsInstance->HasWindow(windows[k]);
        }
        if (!kept)
            return;

        // Meanwhile the editor opens a new modulator window; the released one closing leaves it shown.
        YControl* reopened = plugin.OpenLFOEditor(0);
        ASSERT_NE(nullptr, reopened);
        EXPECT_NE(windows[0], reopened);
        windows[0]->PostOnClose();
        // The main thread's next step hides and deletes the released windows.
        next.step();
        for (YControl* window : windows)
            EXPECT_FALSE(YWindowsInstance->HasWindow(window));
        gui.Pump();
        EXPECT_TRUE(gui.system->IsVisible(reopened));
        EXPECT_EQ(nullptr, plugin.OpenLFOEditor(0, true)) << "the shown window toggles off";
    }
}

TEST_F(YSubSystemWindowsRaceTest, ATargetListShowsNamesOfItsOwnWhileTheHostLoadsStatesOnItsThread)
{
    Adapter::YLFO& modulator = *Plugin().LFOs[0];
    Adapter::YLFOParameter& target = *modulator.Targets[0];
    // Two states whose first target names another parameter.
    std::vector<uint8_t> states[2];
    const int32_t parameters[2] = {mix, cutoff};
    for (int k = 0; k < 2; ++k)
    {
        Adapter::SetTargetParameter(target, parameters[k], Plugin());
        target.ParameterEnabled = true;
        states[k] = facade->SaveStateBytes();
    }
    ASSERT_NE(states[0], states[1]);
    ASSERT_TRUE(facade->LoadStateBytes(states[0].data(), states[0].size()));
    // A name in a string block of the record's own, not a borrowed literal.
    target.ParameterName = YString(u"Mix - Mix");
    LFOEditor window(0, modulator, Plugin());
    window.ShowWindow();
    gui.Tick();
    const YString row = window.TargetList->GetItem(0)->GetText();
    const YString button = window.ParameterButton->GetContent().GetText();
    EXPECT_EQ("Mix - Mix", YText(row));
    EXPECT_EQ("Mix - Mix", YText(button));
    EXPECT_NE(target.ParameterName.GetUnits(), row.GetUnits());
    EXPECT_NE(target.ParameterName.GetUnits(), button.GetUnits());

    // The host loads the two states on a thread of its own, rewriting the record's name each time, while
    // the window's texts are read (as painting copies them). The count of loads is read relaxed, so that
    // reading it orders nothing between the threads.
    std::atomic<bool> started{false};
    std::atomic<bool> stop{false};
    std::atomic<int> loads{0};
    std::thread host(
        [&]
        {
            started = true;
            for (int k = 1; !stop.load(); k = 1 - k)
            {
                EXPECT_TRUE(facade->LoadStateBytes(states[k].data(), states[k].size()));
                loads.fetch_add(1, std::memory_order_relaxed);
            }
        });
    while (!started.load())
        std::this_thread::yield();
    int rounds = 0;
    size_t length = 0;
    for (; rounds < 2000 || loads.load(std::memory_order_relaxed) < 4; ++rounds)
        length += size_t(window.TargetList->GetItem(0)->GetText().GetLength() +
                         window.ParameterButton->GetContent().GetText().GetLength());
    stop = true;
    host.join();
    EXPECT_EQ(size_t(rounds) * 18, length);
    window.HandleWindowHidden();
}
