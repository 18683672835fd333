// Tests of YControllerPresetOwner: presets of the MIDI settings hold the controller assignments.
#include "effectbase/presets/YControllerPresetOwner.h"

#include "effectbase/modulation/YControllerAssignment.h"
#include "presets/YPresetTestSupport.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"

#include <gtest/gtest.h>

TEST(YControllerPresetOwnerTest, APresetHoldsTheAssignmentsAndTheHostHearsThemAgain)
{
    YEffectBaseConfiguration configuration;
    YPresetDataFolders folders;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    YCountingHost host;
    facade->SetAdapter(&host);
    YAudioEffectPluginToAudioPluginAdapter& plugin = facade->GetPlugin();
    YControllerPresetOwner owner(plugin);
    YPresetManagerT<YControllerPresetOwner> manager;
    owner.Attach(manager);
    EXPECT_EQ("YQuandelControllers", YText(manager.FamilyId));

    YControllerAssignment& wheel = *plugin.Controllers[0];
    plugin.ControllersEnabled = true;
    wheel.Enabled.boolean.value = true;
    wheel.Controller = 1;
    wheel.Channel = 3;
    wheel.MaxValue.number.value = 0.8;
    manager.AddPreset("Wheel");

    plugin.ControllersEnabled = false;
    wheel.Enabled.boolean.value = false;
    wheel.Controller = 7;
    wheel.MaxValue.number.value = 0.5;
    host.sent = 0;
    host.valuesChanged = 0;
    ASSERT_TRUE(manager.StepPreset(nullptr, 1));
    EXPECT_TRUE(plugin.ControllersEnabled);
    EXPECT_TRUE(wheel.IsEnabled());
    EXPECT_EQ(1, wheel.Controller);
    EXPECT_EQ(3, wheel.Channel);
    EXPECT_EQ(0.8, wheel.MaxValue.number.value);
    // The host hears the changed values (the switches, the controller, its range) once after the load.
    EXPECT_GE(host.sent, 2);
    EXPECT_EQ(1, host.valuesChanged);
    // The current preset is the one the plug-in stores with its controllers.
    EXPECT_EQ("Wheel", YText(plugin.ControllersPresetIdentity.Name));
}
