// Tests of YDynamicsProcessorAdvancedSettings: which editors the laws and the equalizer switch enable, the
// change event, and a screenshot (build/screenshots/followeradvanced.png).
#include "effectbase/editors/YDynamicsProcessorAdvancedSettings.h"

#include "core/YException.h"
#include "dsp/dynamics/YFollowerSideChain.h"
#include "effectbase/editors/YEditorHelpSupport.h"
#include "effectbase/editors/equalizer/YEqualizerEditor.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/values/YSwitcher.h"
#include "support/YTestText.h"
#include "tests/effectbase/editors/equalizer/YEqualizerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using Processor = YDynamicsProcessorFollower::YAttackReleaseProcessor;

class ChangeCounter : public YEventTarget
{
public:
    void Changed(YOnNotifyParams*) { ++count; }
    int count = 0;
};

// Searches depth first, starting with the root itself. A control with the right id but another
// type yields null from the cast, and the callers up the tree then go on with its siblings.
template <typename T>
T* Find(YControl& root, const char* id)
{
    if (root.Id == YString(id))
        return dynamic_cast<T*>(&root);
    for (YControl* child : root.Children)
        if (T* found = Find<T>(*child, id))
            return found;
    return nullptr;
}

// The member order matters: the window is built on the processor, settings, side chain and
// equalizer part, so it comes last and is destroyed first. The part in turn refers to the side
// chain's equalizer and has to follow it.
struct AdvancedFixture
{
    AdvancedFixture()
    {
        window = std::make_unique<YDynamicsProcessorAdvancedSettings>(processor, settings, sideChain, part,
                                                                      YString("Advanced settings"),
                                                                      YString("AdvancedDetectorSettings"));
        // The counter is connected after the window is built, so it starts at zero whatever
        // construction does.
        window->OnSettingsChanged.AddHandler(&counter, &ChangeCounter::Changed);
    }
    YHeadlessWindows gui;
    Processor processor;
    YDynamicsProcessorFollower settings;
    YFollowerSideChain sideChain;
    YEqualizerEditor part{sideChain.equalizer, nullptr};
    ChangeCounter counter;
    // The pointer lets a test destroy the window early while the objects it was built on live on.
    std::unique_ptr<YDynamicsProcessorAdvancedSettings> window;
};
} // namespace

TEST(YDynamicsProcessorAdvancedSettingsTest, ShapeEditorsFollowTheirLaws)
{
    // A custom law enables its shape editor and a fixed one disables it. In the second case attack
    // is Fast and release CustomLogarithmic, so just the release editor is enabled.
    const struct
    {
        int32_t attack, release;
        bool attackEnabled, releaseEnabled;
    } cases[] = {{Processor::Fast, Processor::Fast, false, false},
                 {Processor::Fast, Processor::CustomLogarithmic, false, true},
                 {Processor::Custom, Processor::Slowest, true, false}};
    for (const auto& c : cases)
    {
        AdvancedFixture f;
        f.settings.AttackMode = c.attack;
        f.settings.ReleaseMode = c.release;
        // The modes are written after the window was built, so a control event has to bring the
        // editors up to date. The release switcher alone must refresh both: the third case expects
        // the attack editor to become enabled through it.
        Find<YSwitcher>(*f.window, "ReleaseMode")->ExecuteOnChange();
        EXPECT_EQ(f.window->attackEditor->Flags.Get(Enabled), c.attackEnabled)
            << c.attack << " " << c.release;
        EXPECT_EQ(f.window->releaseEditor->Flags.Get(Enabled), c.releaseEnabled)
            << c.attack << " " << c.release;
        // Two editors are updated, but the change is reported once.
        EXPECT_EQ(f.counter.count, 1);
    }
}

TEST(YDynamicsProcessorAdvancedSettingsTest, TheSideChainEqualizerIsDisabledUntilEnabled)
{
    AdvancedFixture f;
    // The test relies on the side chain's equalizer being off by default; otherwise the click
    // would turn it off.
    ASSERT_FALSE(f.sideChain.equalizerEnabled);
    EXPECT_FALSE(f.window->equalizerEditor->Flags.Get(Enabled));
    EXPECT_EQ(YTestText(f.window->equalizerEditor->Id), "EqEditor");
    // The part keeps a pointer to the editor shown in this window, which matters when the window
    // goes away below.
    EXPECT_EQ(f.part.GetEditor(), f.window->equalizerEditor);
    f.window->equalizerButton->Click(f.window.get(), true);
    EXPECT_TRUE(f.sideChain.equalizerEnabled);
    EXPECT_TRUE(f.window->equalizerEditor->Flags.Get(Enabled));
    EXPECT_EQ(f.counter.count, 1);
    // The window's equalizer editor goes with it; the part forgets it.
    f.window.reset();
    // The part outlives the window here, so a pointer it kept would dangle.
    EXPECT_EQ(f.part.GetEditor(), nullptr);
}

TEST(YDynamicsProcessorAdvancedSettingsTest, CheckBoxesWriteTheirFlagsAndReportTheChange)
{
    AdvancedFixture f;
    // With this flag on at the start, its toggle has to clear it, so the expected change is from
    // true to false.
    f.settings.TrueRMS = true;
    // The flags live in two objects, the follower settings and the side chain. The pointers let
    // one loop check that each box writes to the right one.
    const struct
    {
        const char* id;
        bool* flag;
    } cases[] = {{"TrueRMS", &f.settings.TrueRMS},
                 {"TrueHold", &f.settings.TrueHold},
                 {"DynamicsPsychoAcousticPrefiltering", &f.sideChain.psychoAcousticPrefiltering},
                 {"ThreePhaseFiltering", &f.sideChain.spectralSmoothing}};
    int changes = 0;
    for (const auto& c : cases)
    {
        const bool before = *c.flag;
        auto* box = Find<YCheckBox>(*f.window, c.id);
        ASSERT_NE(box, nullptr) << c.id;
        box->Toggle();
        EXPECT_NE(*c.flag, before) << c.id;
        // The expected total rises by one per box, 1 to 4, so a missing or doubled event is
        // reported at the box that caused it.
        EXPECT_EQ(f.counter.count, ++changes) << c.id;
    }
    // The prefiltering box alone shows a bold title with an explanation below it.
    for (const auto& c : cases)
    {
        // The lookup goes through the base type, which finds both kinds of box; the second cast
        // then tells the one with an explanation from the plain ones.
        auto* info = dynamic_cast<YCheckBoxWithInfo*>(Find<YCheckBox>(*f.window, c.id));
        EXPECT_EQ(info != nullptr, std::string(c.id) == "DynamicsPsychoAcousticPrefiltering") << c.id;
        if (info != nullptr)
        {
            EXPECT_NE(info->GetContent().GetData().flags & YContentData::StyledText, 0u);
        }
    }
}

#ifdef Y_STYLES_FOLDER
TEST(YDynamicsProcessorAdvancedSettingsTest, TheWindowShowsDetectorShapesAndEqualizer)
{
    // The style is declared before the fixture, so it outlives the window that uses it.
    YEqualizerScreenshotStyle look;
    AdvancedFixture f;
    f.settings.ReleaseMode = Processor::Custom;
    // The release mode was assigned directly, without a control event, so the enabled states have
    // to be updated by hand before the picture is taken.
    f.window->UpdateEnabledStates();
    f.window->SetStyle(&look.style);
    // The sizing flags are set before the window is shown, so that they apply to the layout that
    // is captured.
    f.window->Flags.Set(AutoDetectMinimalSize);
    f.window->Flags.Set(AutoSize);
    f.window->ShowWindow();
    f.gui.Tick();
    const YBitmap shot = YCaptureWindow(f.gui, *f.window, "followeradvanced");
    EXPECT_GT(shot.GetSize().x, 500);
    EXPECT_GE(f.window->equalizerEditor->Size.x, 300);
}
#endif

TEST(YDynamicsProcessorAdvancedSettingsTest, F1OverTheDetectorSettingsShowsTheirDocumentationTexts)
{
    YShippedDocumentation documentation;
    YHeadlessWindows gui;
    YShotStyle style(gui);
    // The module has no band pictures for the equalizer: their error boxes are not shown.
    const YShowErrorMessageHook previous =
        YSetShowErrorMessageHook([](const YString&, YControl*, const YString&) {});
    Processor processor;
    YDynamicsProcessorFollower settings;
    YFollowerSideChain sideChain;
    YEqualizerEditor part{sideChain.equalizer, nullptr};
    YDynamicsProcessorAdvancedSettings window(processor, settings, sideChain, part,
                                              YString("Advanced settings"),
                                              YString("AdvancedDetectorSettings"));
    // Centring is switched off first so that the position set next is the one used when the window
    // is shown.
    window.Flags.Clear(MoveToScreenCenter);
    window.SetWindowPosition({10, 10});
    window.ShowWindow();
    gui.Tick();
    // Control ids and documentation keys are paired by hand because they do not follow one from
    // the other: ThreePhaseFiltering, for instance, takes the text of D_SpectralSmoothing.
    const std::pair<const char*, const char*> cases[] = {
        {"TrueRMS", "D_TrueRMS"},
        {"TrueHold", "D_TrueHold"},
        {"DynamicsPsychoAcousticPrefiltering", "D_PsychoAcousticPrefiltering"},
        {"ThreePhaseFiltering", "D_SpectralSmoothing"},
        {"AttackMode", "D_AttackShape"},
        {"ReleaseMode", "D_ReleaseShape"},
    };
    for (const auto& [id, key] : cases)
    {
        SCOPED_TRACE(id);
        // The list mixes check boxes and switchers, so the lookup uses their common base type.
        YControl* control = Find<YControl>(window, id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(YTestText(control->Help), YShippedDocumentation::Text(key));
        // The stored help must equal the text exactly, while the help shown under F1 just has to
        // contain it and may hold more.
        EXPECT_NE(YHelpUnderF1(gui, *control).find(YShippedDocumentation::Text(key)), std::string::npos);
    }
    window.HandleWindowHidden();
    YSetShowErrorMessageHook(previous);
}
