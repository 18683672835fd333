// Tests of the plug-in base's main parameter panel on the headless display: what the user changes in it
// reaches the host, the host's changes show in it at the next editor tick, the DSP object's own changes
// reach the host while the panel is attached, and building the editor announces nothing.
#include "effectbase/editors/PluginParametersExt.h"

#include "effectbase/YEffectPluginFacade.h"
#include "gui/widgets/values/YControlValue.h"
#include "gui/windows/YHeadlessWindows.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

class PluginParametersExtTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        YEffectTestDSPObject::Options options;
        options.secondSet = true;
        facade = YMakeTestPlugin(options);
        ASSERT_NE(nullptr, facade);
        YConfigure(*facade);
        facade->SetAdapter(&host);
        ASSERT_TRUE(facade->CreateEditor());
        facade->SetEditorOpen(true);
        gui.Pump();
        panel = dynamic_cast<class Adapter::PluginParametersExt*>(Plugin().GetParametersPanel());
        ASSERT_NE(nullptr, panel);
    }
    void TearDown() override
    {
        facade->SetEditorOpen(false);
        facade->DestroyEditor();
        facade->SetAdapter(nullptr);
    }
    Adapter& Plugin() { return facade->GetPlugin(); }
    YEffectTestDSPObject& Dsp() { return YDspOf(*facade); }
    // The host index of the parameter that publishes DSP description `record`.
    int32_t HostIndex(int record)
    {
        for (int32_t index = 0; index < facade->GetParameterCount(); ++index)
            if (auto* parameter = dynamic_cast<ParameterBase*>(Plugin().FindAutomationAdapter(index));
                parameter != nullptr && parameter->index == record)
                return index;
        return -1;
    }
    std::string Shown(int record)
    {
        auto* control = dynamic_cast<YControlValue*>(panel->FindControl(record));
        return control != nullptr ? YText(control->GetContent().GetText()) : std::string("(none)");
    }

    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    YGestureRecordingHost host;
    std::unique_ptr<YEffectPluginFacade> facade;
    class Adapter::PluginParametersExt* panel = nullptr;
};
} // namespace

TEST_F(PluginParametersExtTest, BuildingTheEditorAnnouncesNothingAndTheMainPanelIsTheExtendedOne)
{
    EXPECT_TRUE(host.Take().empty());
    EXPECT_EQ("MainPluginParameters", YText(panel->Id));
    EXPECT_EQ(static_cast<void*>(panel), Plugin().ParametersExt);
    EXPECT_EQ(Plugin().Effect, panel->effect);
}

TEST_F(PluginParametersExtTest, AChangeInThePanelReachesTheHostAsTheValuesOfItsHostParameter)
{
    const struct
    {
        const char* name;
        int record;
        bool hostParameter;
    } cases[] = {
        {"a number of the main set", YEffectTestDSPObject::Mix, true},
        {"a number of the second set", YEffectTestDSPObject::Extra, true},
        {"a text, which no host parameter publishes", YEffectTestDSPObject::Label, false},
    };
    for (const auto& c : cases)
    {
        const int32_t index = HostIndex(c.record);
        EXPECT_EQ(c.hostParameter, index >= 0) << c.name;
        if (auto* control = dynamic_cast<YControlValue*>(panel->FindControl(c.record)))
            control->SetNormalizedValue(0, 0.25);
        else
        {
            // Not shown in the main panel (the advanced window's way of telling it).
            Dsp().records[c.record].number.value = 0.25;
            panel->OnParameterChanged(c.record);
        }
        std::vector<std::string> expected;
        if (c.hostParameter)
        {
            std::ostringstream value;
            value << facade->GetParameter(index);
            expected = {"begin " + std::to_string(index), "send " + std::to_string(index) + " " + value.str(),
                        "end " + std::to_string(index)};
        }
        EXPECT_EQ(expected, host.Take()) << c.name;
    }
}

TEST_F(PluginParametersExtTest, TheHostsChangeShowsInItsRowAtTheNextEditorTick)
{
    const int32_t mix = HostIndex(YEffectTestDSPObject::Mix);
    ASSERT_GE(mix, 0);
    const std::string before = Shown(YEffectTestDSPObject::Mix);
    facade->SetParameter(mix, 0.25);
    EXPECT_EQ(before, Shown(YEffectTestDSPObject::Mix));
    Plugin().OnEditorTimer();
    const std::string after = Shown(YEffectTestDSPObject::Mix);
    EXPECT_NE(before, after);
    EXPECT_NE(std::string::npos, after.find("0.25")) << after;
    // The host's change is not sent back.
    EXPECT_TRUE(host.Take().empty());
}

TEST_F(PluginParametersExtTest, TheDSPObjectsOwnChangesStillReachThePluginWhileThePanelIsAttached)
{
    const int32_t mix = HostIndex(YEffectTestDSPObject::Mix);
    ASSERT_GE(mix, 0);
    // The DSP object changes a value and tells its host (call-back 3), then all of its values (-1).
    for (int32_t told : {int32_t(YEffectTestDSPObject::Mix), int32_t(-1)})
    {
        Dsp().records[YEffectTestDSPObject::Mix].number.value = told < 0 ? 0.5 : 0.125;
        Dsp().NotifyParameterChange(told);
        const std::vector<std::string> calls = host.Take();
        ASSERT_FALSE(calls.empty()) << told;
        EXPECT_EQ("begin " + std::to_string(mix), calls.front()) << told;
        // The panel's own handler refreshes the row when the posted event arrives, the editor tick a
        // change of all values.
        gui.Pump();
        Plugin().OnEditorTimer();
        EXPECT_NE(std::string::npos, Shown(YEffectTestDSPObject::Mix).find(told < 0 ? "0.5" : "0.125"))
            << Shown(YEffectTestDSPObject::Mix);
    }
    // Detached, the panel's handlers are gone and the plug-in's stay.
    panel->SetPlugin(nullptr, false);
    EXPECT_EQ(nullptr, Plugin().EffectHost->editorHandlers[2]);
    EXPECT_NE(nullptr, Plugin().EffectHost->handlers[1]);
    EXPECT_NE(nullptr, Plugin().EffectHost->handlers[2]);
}
