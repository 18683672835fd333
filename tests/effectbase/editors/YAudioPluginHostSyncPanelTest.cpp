// Tests of the host synchroniser's panel: its controls, and changes made in it reaching the synchroniser.
#include "effectbase/editors/YAudioPluginHostSyncPanel.h"

#include "effectbase/editors/YPluginParametersTestSupport.h"
#include "gui/YTestStyle.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/values/YControlValue.h"
#include "plugin/YAudioPluginHostSync.h"
#include "values/YValue.h"

#include <gtest/gtest.h>

namespace
{
// The event binds a member function to a target object, so the handler has to live in a
// YEventTarget; it ignores its parameters and just counts calls.
struct SyncChangeCount : YEventTarget
{
    void Changed(YOnNotifyParams*) { ++count; }
    int count = 0;
};
} // namespace

TEST(YAudioPluginHostSyncPanelTest, ThePanelsControlsChangeTheSynchronisersSettingsAndItsFactor)
{
    struct Case
    {
        bool withPhase;
        int32_t kind;
    };
    // The two cases vary the phase option and the kind together, and each pass builds its own
    // synchroniser, so the counts start at zero.
    for (const Case c : {Case{true, 0}, Case{false, 2}})
    {
        YTestStyle style;
        YDefaultStyleScope scope(&style);
        YControl editor(nullptr, YString("editor"));
        YAudioPluginHostSync sync(false, c.withPhase);
        SyncChangeCount changes;
        sync.changeEvent.AddHandler(&changes, &SyncChangeCount::Changed);
        YControl* panel = YAudioPluginHostSyncPanel::CreatePanel(&editor, sync, c.kind);
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(YString("Synchronization"), panel->Id);
        EXPECT_EQ(YString("Synchronization"), panel->GetCaption());
        EXPECT_EQ(c.withPhase, YFindById(panel, "syncphase") != nullptr);

        auto* enable = dynamic_cast<YCheckBox*>(YFindById(panel, "Enable"));
        ASSERT_NE(nullptr, enable);
        // One toggle has to do two things: set the flag in the synchroniser itself and raise
        // changeEvent exactly once.
        enable->Toggle();
        EXPECT_TRUE(sync.enabled);
        EXPECT_EQ(1, changes.count);

        // "1 / 4" triplets: the type control's change updates the factor before the event.
        sync.length.enumeration.value = 9;
        auto* type = dynamic_cast<YControlValue*>(YFindById(panel, "synctype"));
        ASSERT_NE(nullptr, type);
        ASSERT_NE(nullptr, YFindById(panel, "synclength"));
        // Position 1/3 has to select type index 1. With length index 9 the factor then becomes
        // 6.0.
        type->GetValue()->SetValue01(1.0 / 3.0);
        type->ExecuteOnChange();
        EXPECT_EQ(1, sync.type.enumeration.value);
        EXPECT_DOUBLE_EQ(6.0, sync.factor);
        // The total is 2: one event from the toggle and one from the type control. The direct
        // write to the length index raises none.
        EXPECT_EQ(2, changes.count);
    }
}
