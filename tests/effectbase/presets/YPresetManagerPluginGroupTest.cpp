// Tests of YPresetManagerPluginGroup: presets of a DSP object's parameter group.
#include "effectbase/presets/YPresetManagerPluginGroup.h"

#include "plugin/YTestDSPObject.h"
#include "presets/YPresetTestSupport.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Keeps the host calls in the order they arrive, each as the command and the value of its first
// argument.
struct HostLog
{
    std::vector<std::pair<int32_t, int64_t>> calls;
};

int64_t RecordHost(int64_t context, int32_t command, YPluginArgumentCell* arguments)
{
    // The callback receives no object, so the log's address travels as the integer context and is
    // turned back here. The log must therefore outlive the calls.
    reinterpret_cast<HostLog*>(static_cast<intptr_t>(context))
        ->calls.emplace_back(command, arguments[0].value);
    return 0;
}
} // namespace

TEST(YPresetManagerPluginGroupTest, GroupPresetsHoldTheGroupsParametersAndReachTheHost)
{
    YPresetDataFolders folders;
    YTestDSPObject first;
    YTestDSPObject second;
    auto* firstGroup =
        new YPresetManagerPluginGroup(&first, YTestDSPObject::PanelSwitch, "YQuandelFilter", true);
    auto* secondGroup =
        new YPresetManagerPluginGroup(&second, YTestDSPObject::PanelSwitch, "YQuandelFilter", false);
    // The panel descriptors own the managers.
    first.records[YTestDSPObject::PanelSwitch].SetPresetManager(firstGroup);
    second.records[YTestDSPObject::PanelSwitch].SetPresetManager(secondGroup);
    // The constructor's last argument shows up as this flag, and the manager's owner is the group
    // it holds itself, so the two share one lifetime.
    EXPECT_EQ(1, firstGroup->Group.ClipboardFlag);
    EXPECT_EQ(&firstGroup->Group, firstGroup->Owner);

    first.records[YTestDSPObject::PanelLevel].number.value = 7.5;
    // Gain lies outside the panel's group. It is set to 1.5 here so that the second object, which
    // must keep 1.0, would reveal a preset that stored or loaded too much.
    first.records[YTestDSPObject::Gain].number.value = 1.5;
    firstGroup->AddPreset("Loud");
    EXPECT_NE(
        std::string::npos,
        folders.ReadUserFile("YQuandelFilterpresets.xml").find("<preset compressed=\"1\" name=\"Loud\">"));

    // The other filter shares the family's file; loading reaches only its group and tells the host.
    HostLog log;
    second.SetHostCallback(reinterpret_cast<intptr_t>(&log), &RecordHost);
    EXPECT_TRUE(secondGroup->StepPreset(nullptr, 1));
    EXPECT_EQ(7.5, second.records[YTestDSPObject::PanelLevel].number.value);
    EXPECT_EQ(1.0, second.records[YTestDSPObject::Gain].number.value);
    ASSERT_FALSE(log.calls.empty());
    // Just the last call is compared, so earlier messages about single parameters are allowed.
    EXPECT_EQ((std::pair<int32_t, int64_t>(3, -1)), log.calls.back());
    EXPECT_EQ("Loud", YTestText(secondGroup->CurrentPreset.ID));

    // The panel's settings keep the current preset.
    YXmlItem settings("Settings");
    second.StoreParameters(settings);
    YTestDSPObject third;
    auto* thirdGroup =
        new YPresetManagerPluginGroup(&third, YTestDSPObject::PanelSwitch, "YQuandelFilter", true);
    // The manager must be in place before the settings are loaded, since the stored current preset
    // is handed to it.
    third.records[YTestDSPObject::PanelSwitch].SetPresetManager(thirdGroup);
    third.LoadParameters(settings);
    EXPECT_EQ("Loud", YTestText(thirdGroup->CurrentPreset.Name));
}
