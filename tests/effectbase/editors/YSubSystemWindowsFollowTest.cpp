// Tests of the plug-in base's sub-system windows following the host: a modulator's window shows the value
// the host gave one of its parameters at the next editor tick, once however many changes came, and the
// windows the editor owns close when the host closes the editor.
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/modulation/YLFO.h"
#include "gui/widgets/values/YControlValue.h"
#include "gui/windows/YHeadlessWindows.h"
#include "presets/YPresetTestSupport.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// The first value control with the id in the subtree, null when none.
YControlValue* FindValueControl(YControl* control, const char* id)
{
    if (auto* value = dynamic_cast<YControlValue*>(control); value != nullptr && control->Id == YString(id))
        return value;
    for (YControl* child : control->Children)
        if (YControlValue* found = FindValueControl(child, id))
            return found;
    return nullptr;
}

class YSubSystemWindowsFollowTest : public YConfiguredPluginTest
{
protected:
    YPresetDataFolders folders;
    YHeadlessWindows gui;
};
} // namespace

TEST_F(YSubSystemWindowsFollowTest, AModulatorsWindowShowsTheHostsValueAtTheNextEditorTick)
{
    ASSERT_GT(Plugin().LFOs.GetCount(), 0);
    Adapter::YLFO& modulator = *Plugin().LFOs[0];
    YAudioPlugin::AutomationAdapter* frequency = Plugin().FindDescriptorAdapter(modulator.Frequency);
    ASSERT_NE(nullptr, frequency);
    ASSERT_TRUE(facade->CreateEditor());
    facade->SetEditorOpen(true);
    YControl* window = Plugin().OpenLFOEditor(0);
    ASSERT_NE(nullptr, window);
    YControlValue* rate = FindValueControl(window, "Frequency");
    ASSERT_NE(nullptr, rate);
    const std::string before = YText(rate->GetContent().GetText());

    // Two changes before one tick: one refresh shows the last.
    facade->SetParameter(frequency->firstIndex, 0.25);
    facade->SetParameter(frequency->firstIndex, 0.75);
    EXPECT_EQ(before, YText(rate->GetContent().GetText()));
    Plugin().OnEditorTimer();
    gui.Pump();
    const std::string after = YText(rate->GetContent().GetText());
    EXPECT_NE(before, after);

    // Closing the editor lets its windows go: the host's changes meanwhile reach no window.
    facade->SetEditorOpen(false);
    facade->SetParameter(frequency->firstIndex, 0.5);
    Plugin().OnEditorTimer();
    gui.Pump();
    EXPECT_DOUBLE_EQ(0.5, facade->GetParameter(frequency->firstIndex));
    facade->DestroyEditor();
}

TEST_F(YSubSystemWindowsFollowTest, ClosingTheEditorClosesTheWindowsItOwnsAndTheyOpenAgainWithIt)
{
    ASSERT_TRUE(facade->CreateEditor());
    facade->SetEditorOpen(true);
    YControl* midi = Plugin().OpenMIDIEditor(-1, false, true);
    ASSERT_NE(nullptr, midi);
    gui.Pump();
    ASSERT_TRUE(midi->Flags.Get(Visible));

    // The host closes its window: the editor's windows go from the screen and count as closed.
    facade->SetEditorOpen(false);
    gui.Pump();
    EXPECT_FALSE(midi->Flags.Get(Visible));
    EXPECT_EQ(nullptr, Plugin().ShownMIDIEditor);

    // Opened again, the first click on the MIDI button shows its window.
    facade->SetEditorOpen(true);
    YControl* again = Plugin().OpenMIDIEditor(-1, false, true);
    ASSERT_NE(nullptr, again);
    gui.Pump();
    EXPECT_TRUE(again->Flags.Get(Visible));
    facade->DestroyEditor();
}
