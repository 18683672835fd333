// Tests of the effect plug-in base's editor layout on the headless display: the top bar's buttons, the
// left and right panels, the modulator container and the panel states kept across editors and loads.
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/editors/YAudioPluginEditor.h"
#include "effectbase/editors/YPluginParameters.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControlContent.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YCollapsableContainer.h"
#include "gui/widgets/YSplitter.h"
#include "gui/windows/YHeadlessWindows.h"
#include "presets/YPresetTestSupport.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string Text(const YString& text)
{
    const YCHARBuffer bytes = text.ToUTF8(true);
    return bytes.GetData() != nullptr ? std::string(bytes.GetData()) : std::string();
}

// A plug-in object with a chosen number of multiparameters and modulators and the layout switches set
// by the test before the editor is made.
class YLayoutPlugin : public YAudioEffectPluginToAudioPluginAdapter
{
public:
    static inline int multiParameters = 0;
    static inline int modulators = 0;
    YLayoutPlugin()
    {
        CreateMultiParameters(multiParameters);
        CreateLFOs(modulators);
    }
    void CreateMultiParameterButtons(YControl* parent, int32_t perRow) override
    {
        calls.push_back("multi " + Text(parent->Id) + " " + std::to_string(perRow));
    }
    void CreateModulatorButtons(YControl* parent, bool menuAtSide, int32_t perRow) override
    {
        calls.push_back("lfo " + Text(parent->Id) + " " + std::to_string(menuAtSide) + " " +
                        std::to_string(perRow));
    }
    std::vector<std::string> calls;
};

// A plug-in object of more multiparameters than its modulator container takes, with the real buttons.
class YManyMultiParametersPlugin : public YAudioEffectPluginToAudioPluginAdapter
{
public:
    YManyMultiParametersPlugin()
    {
        CreateMultiParameters(10);
        CreateLFOs(2);
    }
};

// The ids of a control's caption buttons, in order, leaving out the maker's toolbar's ("random",
// "settings", "settingsinfo").
std::vector<std::string> CaptionIds(YControl* control)
{
    std::vector<std::string> ids;
    for (const auto& button : control->CaptionButtons)
    {
        const std::string id = Text(button->id);
        if (id != "random" && id != "settings" && id != "settingsinfo")
            ids.push_back(id);
    }
    return ids;
}

// The first control of that id in the tree below `control` (itself included).
YControl* FindById(YControl* control, const char* id)
{
    if (control->Id == YString(id))
        return control;
    for (YControl* child : control->Children)
        if (YControl* found = FindById(child, id))
            return found;
    return nullptr;
}

YCaptionButton* CaptionButton(YControl* control, const char* id)
{
    for (const auto& button : control->CaptionButtons)
        if (button->id == YString(id))
            return button.get();
    return nullptr;
}

class YAudioEffectPluginEditorLayoutTest : public ::testing::Test
{
protected:
    YAudioEffectPluginToAudioPluginAdapter& Plugin() { return facade->GetPlugin(); }
    YControl* Root() { return Plugin().editorControl; }

    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    std::unique_ptr<YEffectPluginFacade> facade;
};
} // namespace

TEST_F(YAudioEffectPluginEditorLayoutTest, TheMakersEditorSplitsTheParameterPanelFromACollapsedRightPanel)
{
    facade = YMakeTestPlugin();
    ASSERT_TRUE(facade->CreateEditor());
    YAudioEffectPluginToAudioPluginAdapter& plugin = Plugin();
    YControl* root = Root();

    auto* splitter = dynamic_cast<YSplitter*>(plugin.LeftRightSplitter);
    ASSERT_NE(nullptr, splitter);
    EXPECT_EQ(root, splitter->Parent);
    EXPECT_EQ(plugin.LeftPanel, splitter->GetControl({0, 0}));
    auto* right = dynamic_cast<YCollapsableContainer*>(plugin.RightPanel);
    ASSERT_NE(nullptr, right);
    EXPECT_EQ(YString("RightPanel"), right->Id);
    // A fresh plug-in object of the maker's class opens with the right panel folded.
    EXPECT_TRUE(right->IsFolded());
    EXPECT_EQ(plugin.LeftPanel, plugin.GetParametersPanel()->Parent);
    ASSERT_NE(nullptr, dynamic_cast<YPluginParameters*>(plugin.GetParametersPanel()));

    // The right panel's inner column: user controls (empty, so hidden), meters, modulators.
    ASSERT_NE(nullptr, plugin.UserControls);
    EXPECT_FALSE(plugin.UserControls->Flags.Get(Visible));
    ASSERT_NE(nullptr, plugin.MetersContainer);
    EXPECT_EQ(right->GetContentControl(), plugin.MetersContainer->Parent);
    ASSERT_NE(nullptr, plugin.MultiLFOContainer);
    EXPECT_EQ(right->GetContentControl(), plugin.MultiLFOContainer->Parent);
    EXPECT_EQ(YString("Multiparameters & Modulators"), plugin.MultiLFOContainer->Caption);

    // The top bar: the caption with the preset bar, "Bypass" and "Panic" (an effect with inputs has no
    // "Example").
    const std::vector<std::string> ids = CaptionIds(root);
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ("PresetsButton", ids.front());
    EXPECT_EQ((std::vector<std::string>{"Bypass", "Panic"}),
              std::vector<std::string>(ids.end() - 2, ids.end()));
    EXPECT_EQ(CaptionButton(root, "Bypass"), plugin.BypassButton);
    EXPECT_EQ(CaptionButton(root, "Panic"), plugin.PanicButton);

    facade->DestroyEditor();
    EXPECT_EQ(nullptr, plugin.LeftPanel);
    EXPECT_EQ(nullptr, plugin.RightPanel);
    EXPECT_EQ(nullptr, plugin.MultiLFOContainer);
    EXPECT_EQ(nullptr, plugin.BypassButton);
}

TEST_F(YAudioEffectPluginEditorLayoutTest, APresetLoadedThroughThePluginsManagerLaysTheEditorOutAgain)
{
    YPresetDataFolders folders;
    folders.WriteUserFile("YQuandelpresets.xml",
                          R"(<YQuandel><preset name="soft pad"/><preset name="bright lead"/></YQuandel>)");
    YShotStyle style(gui);
    facade = YMakeTestPlugin();
    ASSERT_TRUE(facade->CreateEditor());
    ASSERT_NE(facade->OpenEditorView(), 0u);
    facade->ResizeEditor(800, 480);
    gui.Tick();
    YAudioEffectPluginToAudioPluginAdapter& plugin = Plugin();
    YControl* splitter = plugin.LeftRightSplitter;
    ASSERT_NE(nullptr, splitter);
    const YVector2DT<int> placed = splitter->Position;
    const YVector2DT<int> size = splitter->Size;
    // Knocked out of place, as a loaded preset that changes what the editor shows leaves it.
    splitter->Position = {placed.x + 37, placed.y + 41};
    splitter->Size = {size.x / 2, size.y / 2};
    EXPECT_TRUE(plugin.PresetManager.StepPreset(nullptr, 1));
    EXPECT_EQ(YTestText(plugin.PresetManager.CurrentPresetRef->Name), "soft pad");
    EXPECT_EQ(placed, splitter->Position);
    EXPECT_EQ(size, splitter->Size);
    YShootDialog(gui, *facade->GetEditorWindow(), "effectbase-editor-after-preset-load");

    // Without an editor a preset still loads, with nothing to lay out.
    facade->DestroyEditor();
    EXPECT_EQ(nullptr, plugin.PresetManager.RelayoutControl);
    EXPECT_TRUE(plugin.PresetManager.StepPreset(nullptr, 1));
    EXPECT_EQ(YTestText(plugin.PresetManager.CurrentPresetRef->Name), "bright lead");

    // An editor made after that (as a project reopens with its state) names the current preset on its
    // Presets button, which is at least 160 pixels wide.
    ASSERT_TRUE(facade->CreateEditor());
    YCaptionButton* presets = CaptionButton(Root(), "PresetsButton");
    ASSERT_NE(nullptr, presets);
    EXPECT_EQ("bright lead", YTestText(presets->content.GetText()));
    EXPECT_EQ(160, presets->words[0]);
}

TEST_F(YAudioEffectPluginEditorLayoutTest, TheModulatorContainerIsNamedAndFilledByWhatThePluginHas)
{
    struct Case
    {
        int multiParameters;
        int modulators;
        const char* caption; // null: no container
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, 0, nullptr, {}},
        {2, 0, "Multiparameters", {"multi MultiParameters 2"}},
        {0, 3, "Modulators", {"lfo LFOs 1 2"}},
        {8, 1, "Multiparameters & Modulators", {"multi MultiParameters 2", "lfo LFOs 1 2"}},
        // Nine multiparameters get a panel of their own at the content area's right edge.
        {9, 0, "Multiparameters", {"multi Container 0"}},
    };
    for (const Case& c : cases)
    {
        YLayoutPlugin::multiParameters = c.multiParameters;
        YLayoutPlugin::modulators = c.modulators;
        facade = YMakeTestPlugin<YLayoutPlugin>();
        ASSERT_TRUE(facade->CreateEditor());
        auto& plugin = static_cast<YLayoutPlugin&>(Plugin());
        const std::string label = std::to_string(c.multiParameters) + "/" + std::to_string(c.modulators);
        if (c.caption == nullptr)
            EXPECT_EQ(nullptr, plugin.MultiLFOContainer) << label;
        else
        {
            ASSERT_NE(nullptr, plugin.MultiLFOContainer) << label;
            EXPECT_EQ(YString(c.caption), plugin.MultiLFOContainer->Caption) << label;
        }
        EXPECT_EQ(c.calls, plugin.calls) << label;
        if (c.multiParameters > 8)
        {
            YControl* side = FindById(Root(), "MultiParameters");
            ASSERT_NE(nullptr, dynamic_cast<YCollapsableContainer*>(side)) << label;
            EXPECT_TRUE(static_cast<YCollapsableContainer*>(side)->IsFolded());
            EXPECT_EQ(Root(), side->Parent);
        }
        facade.reset();
    }
    YLayoutPlugin::multiParameters = 0;
    YLayoutPlugin::modulators = 0;
}

TEST_F(YAudioEffectPluginEditorLayoutTest, ManyMultiParametersFillTwoColumnsOfTheirOwnPanel)
{
    YShotStyle style(gui);
    facade = YMakeTestPlugin<YManyMultiParametersPlugin>();
    ASSERT_TRUE(facade->CreateEditor());
    ASSERT_NE(facade->OpenEditorView(), 0u);
    facade->ResizeEditor(900, 640);
    gui.Tick();
    auto* side = dynamic_cast<YCollapsableContainer*>(FindById(Root(), "MultiParameters"));
    ASSERT_NE(nullptr, side);
    side->ToggleCollapsed();
    gui.Tick();
    YShootDialog(gui, *facade->GetEditorWindow(), "effectbase-editor-many-multiparameters");
    // Two buttons a row, each row below the last.
    std::vector<YControl*> buttons;
    for (int i = 0; i < 10; ++i)
    {
        buttons.push_back(FindById(side, ("multiparam" + std::to_string(i)).c_str()));
        ASSERT_NE(nullptr, buttons.back()) << i;
        EXPECT_TRUE(buttons.back()->IsVisibleOnScreen()) << i;
    }
    for (int i = 0; i + 2 < 10; i += 2)
    {
        EXPECT_EQ(buttons[i]->WindowOrigin.y, buttons[i + 1]->WindowOrigin.y) << i;
        EXPECT_LT(buttons[i]->WindowOrigin.x, buttons[i + 1]->WindowOrigin.x) << i;
        EXPECT_LT(buttons[i]->WindowOrigin.y, buttons[i + 2]->WindowOrigin.y) << i;
        EXPECT_EQ(buttons[i]->WindowOrigin.x, buttons[i + 2]->WindowOrigin.x) << i;
    }
}

TEST_F(YAudioEffectPluginEditorLayoutTest, WithoutEditorPanelsOnlyTheTopBarAndTheParameterPanelAreBuilt)
{
    facade = YMakeTestPlugin();
    Plugin().UseEditorPanels = false;
    ASSERT_TRUE(facade->CreateEditor());
    YAudioEffectPluginToAudioPluginAdapter& plugin = Plugin();
    EXPECT_EQ(Root(), plugin.LeftPanel);
    EXPECT_EQ(Root(), plugin.GetParametersPanel()->Parent);
    EXPECT_EQ(nullptr, plugin.RightPanel);
    EXPECT_EQ(nullptr, plugin.LeftRightSplitter);
    EXPECT_EQ(nullptr, plugin.UserControls);
    EXPECT_EQ(nullptr, plugin.MetersContainer);
    EXPECT_EQ(nullptr, plugin.MultiLFOContainer);
    EXPECT_NE(nullptr, plugin.BypassButton);
}

TEST_F(YAudioEffectPluginEditorLayoutTest, APluginWithoutInputsGetsTheExampleButtonBetweenBypassAndPanic)
{
    YEffectTestDSPObject::Options options;
    options.generator = true;
    facade = YMakeTestPlugin(options);
    ASSERT_TRUE(facade->CreateEditor());
    const std::vector<std::string> ids = CaptionIds(Root());
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{"Bypass", "Example", "Panic"}),
              std::vector<std::string>(ids.end() - 3, ids.end()));
    // The button asks the next block for the example note.
    CaptionButton(Root(), "Example")->Click(Root(), false);
    EXPECT_TRUE(Plugin().ExampleNoteRequested);
}

TEST_F(YAudioEffectPluginEditorLayoutTest, TheBypassButtonSwitchesTheBypassAndShowsAHostsChange)
{
    facade = YMakeTestPlugin();
    YCountingHost host;
    facade->SetAdapter(&host);
    ASSERT_TRUE(facade->CreateEditor());
    YCaptionButton* bypass = Plugin().BypassButton;
    ASSERT_NE(nullptr, bypass);
    EXPECT_FALSE(bypass->GetValue());

    bypass->Click(Root(), true);
    EXPECT_TRUE(Plugin().bypass.load());

    facade->SetEditorOpen(true);
    Plugin().SetBypass(false);
    gui.Pump();
    EXPECT_FALSE(bypass->GetValue());
    facade->SetAdapter(nullptr);
}

TEST_F(YAudioEffectPluginEditorLayoutTest, TheRightPanelAndModulatorStatesSurviveTheEditorAndAStateLoad)
{
    facade = YMakeTestPlugin();
    ASSERT_TRUE(facade->CreateEditor());
    facade->SetEditorOpen(true);
    auto* right = static_cast<YCollapsableContainer*>(Plugin().RightPanel);
    right->ToggleCollapsed();
    EXPECT_FALSE(Plugin().CollapsedRightPanel);
    Plugin().MultiLFOContainer->SetCollapsed(true);
    YXmlItem state("settings");
    ASSERT_TRUE(facade->SaveState(state));
    facade->SetEditorOpen(false);
    facade->DestroyEditor();
    EXPECT_TRUE(Plugin().CollapsedMultiParamLFOPanel);

    // The next editor opens as the last one was left.
    ASSERT_TRUE(facade->CreateEditor());
    EXPECT_FALSE(static_cast<YCollapsableContainer*>(Plugin().RightPanel)->IsFolded());
    EXPECT_TRUE(Plugin().MultiLFOContainer->IsCollapsed());

    // A state load re-applies the stored panel states to the open editor.
    facade->SetEditorOpen(true);
    Plugin().MultiLFOContainer->SetCollapsed(false);
    Plugin().CollapsedMultiParamLFOPanel = false;
    ASSERT_TRUE(facade->LoadState(state));
    gui.Pump();
    EXPECT_TRUE(Plugin().MultiLFOContainer->IsCollapsed());
    facade->SetEditorOpen(false);
}

TEST_F(YAudioEffectPluginEditorLayoutTest, OnlyAnAAXHostTurnsTheStyleWizardOffBeforeTheEditorStarts)
{
    const bool allowed = YStyleWizardAllowed;
    for (YHostFormat format : {YHostFormat::VST, YHostFormat::VST3, YHostFormat::AAX})
    {
        facade = YMakeTestPlugin();
        YStyleWizardAllowed = true;
        facade->SetHost("Host", format);
        ASSERT_TRUE(facade->CreateEditor());
        EXPECT_EQ(format != YHostFormat::AAX, YStyleWizardAllowed) << int(format);
        facade.reset();
    }
    YStyleWizardAllowed = allowed;
}

TEST_F(YAudioEffectPluginEditorLayoutTest, TheMetersAreFedOnlyWhileTheirContainerIsVisibleOnScreen)
{
    facade = YMakeTestPlugin();
    ASSERT_TRUE(facade->CreateEditor());
    facade->GetEditorWindow()->ShowWindow();
    facade->SetEditorOpen(true);
    YAudioEffectPluginToAudioPluginAdapter& plugin = Plugin();
    plugin.Meters.SetControlsCreated(true);
    // The right panel starts folded, so the meters are out of sight.
    plugin.OnEditorTimer();
    EXPECT_FALSE(plugin.Meters.IsPanelVisible());
    static_cast<YCollapsableContainer*>(plugin.RightPanel)->ToggleCollapsed();
    gui.Tick();
    plugin.OnEditorTimer();
    EXPECT_TRUE(plugin.Meters.IsPanelVisible());
    plugin.Meters.SetControlsCreated(false);
    facade->SetEditorOpen(false);
}

TEST_F(YAudioEffectPluginEditorLayoutTest, AFreshPluginsEditorShowsItsMetersAndTheirGraphsUntilItCloses)
{
    // A plug-in with its main input (and its side chain when it has one), and a generator without inputs.
    for (const bool generator : {false, true})
    {
        YEffectTestDSPObject::Options options;
        options.generator = generator;
        facade = YMakeTestPlugin<YVornaxisAudioEffectPlugin>(options);
        YAudioEffectPluginToAudioPluginAdapter& plugin = Plugin();
        YConfigure(*facade);
        const struct
        {
            int32_t inputBuses;
            bool input;
            bool side;
        } c{facade->GetInputBusCount(), !generator, facade->GetInputBusCount() >= 2};
        ASSERT_TRUE(facade->CreateEditor()) << c.inputBuses;
        facade->SetEditorOpen(true);
        YMeterViewSet& views = plugin.MeterViews;
        ASSERT_TRUE(plugin.Meters.AreControlsCreated());
        ASSERT_NE(nullptr, plugin.Meters.GetParentControl());
        EXPECT_NE(YString(), plugin.MetersContainer->Help);
        EXPECT_EQ(c.input, views.InputPeak.GetMeter() != nullptr) << c.inputBuses;
        EXPECT_EQ(c.input, views.InputWaveform.GetTimeGraph() != nullptr) << c.inputBuses;
        EXPECT_EQ(c.side, views.SideChainPeak.GetMeter() != nullptr) << c.inputBuses;
        EXPECT_EQ(c.side, views.SideChainWaveform.GetTimeGraph() != nullptr) << c.inputBuses;
        ASSERT_NE(nullptr, views.OutputPeak.GetMeter());
        ASSERT_NE(nullptr, views.Stereo.GetMeter());
        EXPECT_EQ(nullptr, views.TruePeak.GetMeter());
        EXPECT_EQ(nullptr, views.Gain.GetMeter());
        // The meters have their controls; the peak and width graphs start hidden, the waveforms not.
        EXPECT_NE(nullptr, views.OutputPeak.GetMeter()->GetControl());
        EXPECT_NE(nullptr, views.Stereo.GetMeter()->GetControl());
        EXPECT_FALSE(views.OutputPeak.GetTimeGraph()->IsVisible());
        EXPECT_FALSE(views.Stereo.GetTimeGraph()->IsVisible());
        EXPECT_TRUE(views.OutputWaveform.GetTimeGraph()->IsVisible());
        // Without a main input the plug-in keeps its input meter off for later editors.
        EXPECT_EQ(c.input, plugin.InputMeter);

        // The editor timer refreshes the panel; closing the editor takes the controls and views away.
        plugin.OnEditorTimer();
        facade->SetEditorOpen(false);
        facade->DestroyEditor();
        EXPECT_FALSE(plugin.Meters.AreControlsCreated());
        EXPECT_EQ(nullptr, plugin.Meters.GetParentControl());
        EXPECT_EQ(nullptr, views.OutputPeak.GetMeter());
        EXPECT_EQ(nullptr, views.OutputWaveform.GetTimeGraph());
        facade.reset();
    }
}

// Processing prepared for another channel count while the editor is open: once the main thread hears of it
// the meters show a bar for each channel they meter, and their panel is laid out for them.
TEST_F(YAudioEffectPluginEditorLayoutTest, TheMetersFollowTheChannelsOfANewProcessingSetUp)
{
    YShotStyle style(gui);
    facade = YMakeTestPlugin<YVornaxisAudioEffectPlugin>();
    YAudioEffectPluginToAudioPluginAdapter& plugin = Plugin();
    YConfigure(*facade);
    // The meters stand in the right panel, open.
    plugin.CollapsedRightPanel = false;
    ASSERT_TRUE(facade->CreateEditor());
    ASSERT_NE(facade->OpenEditorView(), 0u);
    facade->ResizeEditor(1000, 640);
    gui.Tick();
    YMeters::YMeterClassic* out =
        dynamic_cast<YMeters::YMeterClassic*>(plugin.MeterViews.OutputPeak.GetMeter());
    ASSERT_NE(nullptr, out);
    const auto shownBars = [&]
    {
        int shown = 0;
        for (int r = 0; r < YMeters::YMeterClassic::MaxReadings; ++r)
            if (out->GetBar(r) != nullptr && out->GetBar(r)->Flags.Get(Visible))
                ++shown;
        return shown;
    };
    ASSERT_EQ(2, shownBars());
    for (const int channels : {1, 2})
    {
        plugin.MeterChannels = channels;
        plugin.InitProcessing();
        gui.Tick();
        EXPECT_EQ(channels, shownBars()) << channels;
        if (channels == 1)
            YShootDialog(gui, *Root()->Window, "effectbase-meters-one-channel");
    }
    facade->SetEditorOpen(false);
    facade->DestroyEditor();
    facade.reset();
}

// An automatic-gain result changes the DSP object's output gain: the open editor shows the new gain at its
// next tick.
TEST_F(YAudioEffectPluginEditorLayoutTest, AnAutomaticGainResultShowsInTheOpenEditor)
{
    YShotStyle style(gui);
    facade = YMakeTestPlugin<YVornaxisAudioEffectPlugin>();
    YAudioEffectPluginToAudioPluginAdapter& plugin = Plugin();
    YConfigure(*facade);
    ASSERT_TRUE(facade->CreateEditor());
    ASSERT_NE(facade->OpenEditorView(), 0u);
    facade->ResizeEditor(1000, 640);
    gui.Tick();
    auto* gain = dynamic_cast<YControlContent*>(FindById(Root(), "OutputGain"));
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ("0.00 dB", Text(gain->GetContent().GetText()));
    double factor = 2.0;
    ASSERT_EQ(1, plugin.SetOutputGainParameter(factor));
    plugin.OnEditorTimer();
    EXPECT_EQ("6.02 dB", Text(gain->GetContent().GetText()));
    YShootDialog(gui, *Root()->Window, "effectbase-editor-after-automatic-gain");
    facade->SetEditorOpen(false);
    facade->DestroyEditor();
    facade.reset();
}

TEST_F(YAudioEffectPluginEditorLayoutTest, TheTimeGraphsSpan80DecibelsOr40WithTheReducedRange)
{
    for (const bool reduced : {false, true})
    {
        facade = YMakeTestPlugin();
        YAudioEffectPluginToAudioPluginAdapter& plugin = Plugin();
        YConfigure(*facade);
        plugin.MetersReducedRange = reduced;
        ASSERT_TRUE(facade->CreateEditor()) << reduced;
        YMeters::YSource* peak = plugin.MeterViews.OutputPeak.GetSourceBase();
        ASSERT_NE(nullptr, peak) << reduced;
        // -60 dB lies a quarter up the 80 dB scale and below the 40 dB one; 0 dB at the top of both.
        EXPECT_NEAR(reduced ? -0.5 : 0.25, peak->TransformByMeter(0.001), 1e-12) << reduced;
        EXPECT_NEAR(1.0, peak->TransformByMeter(1.0), 1e-12) << reduced;
        // The time-graph view's left axis is labelled over the same range.
        EXPECT_EQ(reduced ? "-40dB" : "-80dB",
                  std::string(YMeters::AxisTypeName(plugin.Meters.GetAxisType(0))))
            << reduced;
        if (!reduced)
        {
            // What a user sees of it: the time-graph view of the open right panel.
            YShotStyle style(gui);
            ASSERT_NE(facade->OpenEditorView(), 0u);
            facade->ResizeEditor(900, 560);
            static_cast<YCollapsableContainer*>(plugin.RightPanel)->ToggleCollapsed();
            plugin.Meters.SetTimeGraphViewSelected(true);
            plugin.Meters.ApplyMode();
            YShootDialog(gui, *facade->GetEditorWindow(), "effectbase-editor-time-graphs-80db");
        }
        facade.reset();
    }
}

TEST(YAudioEffectPluginEditorStartTest, WithoutAWindowSystemOrAModuleToMakeOneThereIsNoEditor)
{
    YEffectBaseConfiguration configuration;
    ASSERT_EQ(nullptr, YWindowsInstance);
    std::unique_ptr<YEffectPluginFacade> facade = YMakeTestPlugin();
    EXPECT_FALSE(facade->GetPlugin().InitializeYWindows());
    EXPECT_FALSE(facade->CreateEditor());
    EXPECT_EQ(nullptr, facade->GetPlugin().editorControl);
    EXPECT_EQ(nullptr, facade->GetPlugin().LeftPanel);
}
