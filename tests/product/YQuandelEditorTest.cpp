// Tests of the product's editor extras on the headless display: the synchronisation panel's caption
// buttons, made through the real plug-in object and the generic parameter panel.
#include "YQuandelTestSupport.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/editors/YMIDIResetProcessorEditor.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/windows/YHeadlessWindows.h"
#include "product/YQuandelAudioEffectPlugin.h"
#include "product/YQuandelAudioEffectPluginInterface.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The "Synchronization" switch panel's description.
constexpr int32_t SyncPanel = 55;
constexpr int32_t Rate = 51;

class YQuandelEditorTest : public ::testing::Test
{
protected:
    YQuandelEditorTest()
        : user("YQ_USER_DATA_HOME", folder.Path() + "/user")
        , global("YQ_GLOBAL_DATA_HOME", folder.Path() + "/global")
    {
        facade = YEffectPluginFacade::Create(std::make_unique<YVornaxisAudioEffectPlugin>(),
                                             YQuandelPluginIdentity());
    }
    ~YQuandelEditorTest() override { facade.reset(); }

    YQuandelAudioEffectPlugin& Effect()
    {
        return *dynamic_cast<YQuandelAudioEffectPlugin*>(facade->GetPlugin().Effect);
    }
    YCaptionButton* Button(YControl* panel, const char* id)
    {
        for (const auto& button : panel->CaptionButtons)
            if (button->id == YString(id))
                return button.get();
        return nullptr;
    }

    YTemporaryFolder folder;
    YScopedEnvironment user;
    YScopedEnvironment global;
    YHeadlessWindows gui;
    std::unique_ptr<YEffectPluginFacade> facade;
};
} // namespace

TEST_F(YQuandelEditorTest, TheSynchronizationPanelCarriesMIDIResetAndSetAsRateWhileTheEditorShowsIt)
{
    ASSERT_NE(nullptr, facade);
    facade->SetSampleRate(48000.0);
    facade->SetMaximumBlockSize(512);
    facade->SetChannelCounts(4, 2);
    facade->Resume();
    ASSERT_TRUE(facade->CreateEditor());
    YPluginParameterDescriptor* sync = Effect().GetDescriptor(SyncPanel);
    ASSERT_NE(nullptr, sync);
    EXPECT_EQ("sync", YTestText(sync->id));
    auto* panel = static_cast<YControl*>(sync->control != nullptr ? sync->control : sync->secondControl);
    ASSERT_NE(nullptr, panel);
    YCaptionButton* reset = Button(panel, "MIDIReset");
    YCaptionButton* setAsRate = Button(panel, "SetAsRate");
    ASSERT_NE(nullptr, reset);
    ASSERT_NE(nullptr, setAsRate);
    EXPECT_EQ("Set " + YTestText(Effect().GetDescriptor(Rate)->name),
              YTestText(setAsRate->content.GetText()));

    // The button copies the running speed (the default rate while not synchronised) into the rate.
    YPluginParameterDescriptor* rate = Effect().GetDescriptor(Rate);
    const double running = std::log10(Effect().GetIncrement() * 48000.0);
    rate->number.value = rate->number.minimum;
    setAsRate->Click(panel, false);
    EXPECT_NEAR(running, rate->number.value, 1e-12);

    // A second click on "MIDI reset" replaces the window of the first.
    reset->Click(panel, false);
    reset->Click(panel, false);
    gui.Pump();

    facade->DestroyEditor();
    EXPECT_EQ(nullptr, sync->control);
    EXPECT_EQ(nullptr, sync->secondControl);
}
