// Tests of the first MIDI settings preset and the MIDI check of preset batch processing.
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/editors/midi/ControllerEditor.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/windows/YHeadlessWindows.h"
#include "presets/YPresetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class YControllerPresetCheckTest : public YConfiguredPluginTest
{
protected:
    YControllerAssignment& Record(int32_t i) { return *Plugin().Controllers[i]; }
    void ClearRecords()
    {
        for (int32_t i = 0; i < Plugin().Controllers.GetCount(); ++i)
        {
            Record(i).Enabled.boolean.value = false;
            Record(i).Channel = 0;
            Record(i).Controller = 1;
        }
    }

    YPresetDataFolders folders;
    YHeadlessWindows gui;
};
} // namespace

TEST_F(YControllerPresetCheckTest, TheCheckReportsOnlyAPresetsOwnControllersAndLoadsTheFirstPresetOtherwise)
{
    ASSERT_GE(Plugin().Controllers.GetCount(), 32);
    // The first MIDI settings preset: only record 31, on controller 1, channel 13.
    ClearRecords();
    Plugin().ControllersEnabled = true;
    Record(31).Enabled.boolean.value = true;
    Record(31).Channel = 13;
    {
        ControllerEditor window(Plugin(), -1, false);
        window.Presets.AddPreset(YString("First"));
    }
    const struct
    {
        bool notesEnabled;
        bool controllersEnabled;
        int32_t position;
        int32_t controller;
        bool reported;
        bool firstPresetLoaded;
    } cases[] = {
        {true, true, 0, 7, false, false},  // note controllers on: the presets stay as stored
        {false, false, 0, 7, false, true}, // controllers off: the first preset, no report
        {false, true, 0, 7, true, false},  // 7 is no default at position 0
        {false, true, 0, 11, false, true}, // 11 is a default at position 0
        {false, true, 1, 11, false, true}, // ... and of the second set at position 1
        {false, true, 7, 1, false, true},  // controller 1 never counts
        {false, true, 8, 7, false, true},  // position 8 and later never count
    };
    for (const auto& c : cases)
    {
        ClearRecords();
        Plugin().NoteControllersEnabled = c.notesEnabled;
        Plugin().ControllersEnabled = c.controllersEnabled;
        Record(c.position).Enabled.boolean.value = true;
        Record(c.position).Controller = c.controller;
        EXPECT_EQ(Plugin().CheckPredefinedMIDI(), c.reported) << c.position << " " << c.controller;
        EXPECT_EQ(Record(31).Channel == 13, c.firstPresetLoaded) << c.position << " " << c.controller;
    }
    // Every load went through one window, built hidden and kept.
    EXPECT_EQ(Plugin().ShownMIDIEditor, nullptr);
    EXPECT_NE(Plugin().KeptMIDIEditor, nullptr);
}

TEST_F(YControllerPresetCheckTest, WithoutMIDISettingsPresetsTheFirstPresetLoadsNothing)
{
    Record(0).Channel = 3;
    EXPECT_FALSE(Plugin().LoadFirstControllerPreset());
    EXPECT_EQ(Record(0).Channel, 3);
}
