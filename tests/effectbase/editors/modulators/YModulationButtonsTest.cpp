// Tests of the multiparameter and arpeggiator buttons: rows, captions ("M " and the slot, the name,
// "REC"), the value or the switch by mode, and what a click opens.
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

class ArpButtonPlugin : public YTestEffectPlugin
{
public:
    ArpButtonPlugin() { CreateArp(); }
    using YTestEffectPlugin::UpdateMultiParameterButtons;
};

class YModulationButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        facade = YMakeTestPlugin<ArpButtonPlugin>();
        ASSERT_NE(facade, nullptr);
        YConfigure(*facade);
    }
    ArpButtonPlugin& Plugin() { return static_cast<ArpButtonPlugin&>(facade->GetPlugin()); }
    YButton* Button(int32_t i) { return static_cast<YButton*>(Plugin().MultiParameterButtons[i]); }
    std::string Caption(int32_t i) { return YTestText(Button(i)->GetContent().GetText()); }

    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    std::unique_ptr<YEffectPluginFacade> facade;
    YControl window{nullptr, YString("w")};
};
} // namespace

TEST_F(YModulationButtonsTest, CaptionsShowTheSlotTheNameOrTheRecording)
{
    auto* panel = new YContainer(&window, YString("MultiParameters"));
    Plugin().CreateMultiParameterButtons(panel, 2);
    ASSERT_EQ(Plugin().MultiParameters.GetCount(), 4);
    EXPECT_EQ(panel->Layouts.size(), 2u);
    EXPECT_EQ(YTestText(Button(3)->Id), "multiparam3");
    Plugin().MultiParameters[1]->Name = YString("Sweep");
    Plugin().MultiParameters[0]->Recording = true;
    Plugin().MultiParameters[3]->Mode = Adapter::YMultiParameterMode::Switch;
    Plugin().UpdateMultiParameterButtons();
    const char* captions[] = {"REC", "Sweep", "M 3", "M 4"};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Caption(i), captions[i]) << i;
    for (int32_t i : {2, 3})
    {
        auto* value = static_cast<YControl*>(Plugin().MultiParameterKnobs[i]);
        auto* toggle = static_cast<YControl*>(Plugin().MultiParameterSwitches[i]);
        EXPECT_EQ(value->Flags.Get(Visible), i == 2) << i;
        EXPECT_EQ(toggle->Flags.Get(Visible), i == 3) << i;
    }

    // A click on the recording button ends the learning: "REC" goes and no window opens.
    YOnClickParams click;
    click.sender = Button(0);
    Plugin().OnMultiParameterButtonClicked(&click);
    EXPECT_FALSE(Plugin().MultiParameters[0]->Recording);
    EXPECT_EQ(Caption(0), "M 1");
    // The next click opens the window, the one after closes it.
    Plugin().OnMultiParameterButtonClicked(&click);
    EXPECT_EQ(Plugin().OpenMultiParameterEditor(0, true), nullptr);
}

TEST_F(YModulationButtonsTest, TheArpButtonOpensItsWindowAndItsBoxSwitchesTheArpeggiator)
{
    auto* panel = new YContainer(&window, YString("LFOs"));
    Plugin().CreateArpButtons(panel);
    ASSERT_EQ(panel->Children.size(), 1u);
    YControl* button = panel->Children[0];
    EXPECT_EQ(YTestText(button->Id), "Arp");
    Plugin().OnArpButtonClick(nullptr);
    EXPECT_EQ(Plugin().OpenArpEditor(true), nullptr);
    auto* box = static_cast<YCheckBox*>(button->Children[0]);
    box->Toggle();
    EXPECT_TRUE(Plugin().Arp->IsEnabled());
    EXPECT_EQ(Plugin().Arp->EnabledCopy, 1);
}
