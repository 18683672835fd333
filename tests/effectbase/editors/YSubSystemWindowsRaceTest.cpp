// Race tests of the plug-in base's sub-system windows beside the host's threads: a state loaded on the
// host's thread leaves the windows it releases to the main thread (run under ThreadSanitizer by
// tools/sanitize.sh).
#include "effectbase/YEffectPluginFacade.h"
#include "gui/windows/YHeadlessWindows.h"
#include "gui/windows/YWindows.h"
#include "presets/YPresetTestSupport.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"

#include <gtest/gtest.h>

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
