// Tests of the product's editor extras on the headless display, made through the real plug-in object and
// the generic parameter panel: the synchronisation panel's caption buttons, the LFO shape editor, the MIDI
// follow and follower equalizer windows, the filter tabs' switches and preset buttons, and the panel layout
// values.
#include "YQuandelTestSupport.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/editors/YMIDIResetProcessorEditor.h"
#include "effectbase/editors/YPluginParameters.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "effectbase/presets/YPresetManagerPluginGroup.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/widgets/tabs/YContainerWithTabSet.h"
#include "gui/widgets/tabs/YTabSet.h"
#include "gui/windows/YHeadlessWindows.h"
#include "presets/YPresetTestSupport.h"
#include "product/YFilterFollowMIDIProcessorEditor.h"
#include "product/YFollowerEqSettings.h"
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
// Index of the parameter whose name appears in the "SetAsRate" caption and whose number that
// button overwrites.
constexpr int32_t Rate = 51;

// Gives each test its own data folders, headless display and plug-in instance. The tests reach the
// effect through the facade, then drive the controls its descriptors point to.
class YQuandelEditorTest : public ::testing::Test
{
protected:
    YQuandelEditorTest()
        : user("YQ_USER_DATA_HOME", folder.Path() + "/user")
        , global("YQ_GLOBAL_DATA_HOME", folder.Path() + "/global")
    {
        // Runs in the constructor body, after all members are initialised, so both data folder
        // variables and the display are in place before the plug-in exists.
        facade = YEffectPluginFacade::Create(std::make_unique<YVornaxisAudioEffectPlugin>(),
                                             YQuandelPluginIdentity());
    }
    // The destructor body runs before any member is destroyed, so the plug-in goes while the
    // display, the environment values and the folder still exist.
    ~YQuandelEditorTest() override { facade.reset(); }

    // Needs a facade that was really created, which is why each test asserts that before calling
    // this.
    YQuandelAudioEffectPlugin& Effect()
    {
        return *dynamic_cast<YQuandelAudioEffectPlugin*>(facade->GetPlugin().Effect);
    }
    // Looks a button up by id in a panel's own list and gives null when no id matches. The panel
    // keeps ownership, so the pointer must not be used once the panel is gone.
    YCaptionButton* Button(YControl* panel, const char* id)
    {
        for (const auto& button : panel->CaptionButtons)
            if (button->id == YString(id))
                return button.get();
        return nullptr;
    }

    // A button the tab carries at the right end of its title.
    static YButton* TabButton(YTabSet::Button* tab, const char* id)
    {
        // A null tab is accepted so that callers can pass a lookup straight in. The price is that
        // a missing tab and a missing button look the same in the result.
        if (tab == nullptr || tab->tabContainer == nullptr)
            return nullptr;
        // The first child with the id decides: if it is not a YButton, the cast makes the result
        // null as well.
        for (YControl* child : tab->tabContainer->Children)
            if (child->Id == YString(id))
                return dynamic_cast<YButton*>(child);
        return nullptr;
    }

    // Must stay declared before the two environment members: members are initialised in
    // declaration order and both values are built from this folder's path. Destruction runs the
    // other way, so the folder goes last.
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
    // The same 48000 is used below to turn the increment into a speed, so the two must change
    // together.
    facade->SetSampleRate(48000.0);
    facade->SetMaximumBlockSize(512);
    facade->SetChannelCounts(4, 2);
    facade->Resume();
    ASSERT_TRUE(facade->CreateEditor());
    YPluginParameterDescriptor* sync = Effect().GetDescriptor(SyncPanel);
    ASSERT_NE(nullptr, sync);
    // Guards the bare index: if the parameters were renumbered, this would fail before the wrong
    // panel is searched for buttons.
    EXPECT_EQ("sync", YTestText(sync->id));
    // The panel may hang on either of the descriptor's two control pointers, so the second is used
    // when the first is null.
    auto* panel = static_cast<YControl*>(sync->control != nullptr ? sync->control : sync->secondControl);
    ASSERT_NE(nullptr, panel);
    YCaptionButton* reset = Button(panel, "MIDIReset");
    YCaptionButton* setAsRate = Button(panel, "SetAsRate");
    ASSERT_NE(nullptr, reset);
    ASSERT_NE(nullptr, setAsRate);
    // The expected caption is built from the rate parameter's current name, so renaming the
    // parameter does not break the test.
    EXPECT_EQ("Set " + YTestText(Effect().GetDescriptor(Rate)->name),
              YTestText(setAsRate->content.GetText()));

    // The button copies the running speed (the default rate while not synchronised) into the rate.
    YPluginParameterDescriptor* rate = Effect().GetDescriptor(Rate);
    // Increment per sample times samples per second gives a speed per second, and the rate
    // parameter holds its base-10 logarithm: a speed of 10 would be stored as 1. It is read before
    // the rate is changed, so the change cannot affect the expected value.
    const double running = std::log10(Effect().GetIncrement() * 48000.0);
    // Moves the rate away from its starting value first. Otherwise the check could pass on a rate
    // that already matched, with the button doing nothing.
    rate->number.value = rate->number.minimum;
    setAsRate->Click(panel, false);
    EXPECT_NEAR(running, rate->number.value, 1e-12);

    // A second click on "MIDI reset" replaces the window of the first.
    reset->Click(panel, false);
    reset->Click(panel, false);
    gui.Pump();

    facade->DestroyEditor();
    // The descriptor belongs to the effect and may still be read here, but its control pointers
    // must have been cleared. The panel and button pointers taken above must not be used any more.
    EXPECT_EQ(nullptr, sync->control);
    EXPECT_EQ(nullptr, sync->secondControl);
}

TEST_F(YQuandelEditorTest, TheShapeEditorFillsTheEditorAndEachFilterPanelOpensItsOwnMIDIFollowSettings)
{
    ASSERT_NE(nullptr, facade);
    ASSERT_TRUE(facade->CreateEditor());
    YQuandelAudioEffectPlugin& effect = Effect();
    auto* shapeEditor = dynamic_cast<YSignalGeneratorEditor*>(effect.GetShapeEditor());
    ASSERT_NE(nullptr, shapeEditor);
    EXPECT_EQ("signaleditor", YTestText(shapeEditor->Id));
    // Being the parent's client control is what the test takes as filling the editor.
    EXPECT_EQ(shapeEditor, shapeEditor->Parent->ClientControl);

    YControl* panels[2];
    for (int32_t filter = 0; filter < 2; ++filter)
    {
        // Entry 5 of a filter's parameters leads to the panel with the caption buttons, entry 4 to
        // the filter's tab.
        YPluginParameterDescriptor& description =
            effect.GetParameter(YQuandelAudioEffectPlugin::FilterParameter(filter, 5));
        panels[filter] = static_cast<YControl*>(description.control);
        ASSERT_NE(nullptr, panels[filter]);
        ASSERT_NE(nullptr, Button(panels[filter], "MIDIFollow"));
        // The filter's tab shows an enable switch bound to the filter's switch.
        auto* tab = static_cast<YTabSet::Button*>(
            effect.GetParameter(YQuandelAudioEffectPlugin::FilterParameter(filter, 4)).tab);
        ASSERT_NE(nullptr, tab);
        // Compares addresses, not values: the tab's switch must work on the effect's own flag, so
        // that the two cannot drift apart.
        EXPECT_EQ(&effect.FilterEnabledFlag(filter), tab->enableValue);
    }
    Button(panels[0], "MIDIFollow")->Click(panels[0], false);
    auto* first = dynamic_cast<YQuandelAudioEffectPlugin::YFilterFollowMIDIProcessorEditor*>(
        effect.GetMIDIFollowWindow());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(&effect.GetFollowProcessor(0), &first->processor);
    // The effect hands out a single follow window, so it is asked for again after this click, and
    // the pointer to the first one is not touched from here on.
    Button(panels[1], "MIDIFollow")->Click(panels[1], false);
    auto* second = dynamic_cast<YQuandelAudioEffectPlugin::YFilterFollowMIDIProcessorEditor*>(
        effect.GetMIDIFollowWindow());
    ASSERT_NE(nullptr, second);
    // The address shows that the second panel's button edits the second filter's processor and not
    // the one opened before.
    EXPECT_EQ(&effect.GetFollowProcessor(1), &second->processor);
    // The feature is off: everything but the caption buttons waits for the enable switch.
    EXPECT_FALSE(second->Flags.Get(ContentEnabled));
    second->enableButton->Click(second, true);
    // One click must change both the processor's state and the window's content state.
    EXPECT_TRUE(effect.GetFollowProcessor(1).enabled);
    EXPECT_TRUE(second->Flags.Get(ContentEnabled));
    gui.Pump();

    facade->DestroyEditor();
    EXPECT_EQ(nullptr, effect.GetShapeEditor());
    // The window outlives the editor.
    EXPECT_NE(nullptr, effect.GetMIDIFollowWindow());
}

TEST_F(YQuandelEditorTest, TheEqualizerButtonOpensTheFollowerEqualizerDisabledUntilItIsSwitchedOn)
{
    ASSERT_NE(nullptr, facade);
    ASSERT_TRUE(facade->CreateEditor());
    YQuandelAudioEffectPlugin& effect = Effect();
    auto* follower =
        static_cast<YControl*>(effect.GetParameter(YQuandelAudioEffectPlugin::FollowerEnabled).control);
    ASSERT_NE(nullptr, follower);
    YCaptionButton* equalizer = Button(follower, "Equalizer");
    ASSERT_NE(nullptr, equalizer);
    // The second click must leave a window open rather than toggle it shut. The window is fetched
    // only after both clicks, so the pointer is to the current one.
    for (int click = 0; click < 2; ++click)
        equalizer->Click(follower, false);
    auto* window = dynamic_cast<YQuandelAudioEffectPlugin::FollowerEqSettings*>(effect.GetFollowerEqWindow());
    ASSERT_NE(nullptr, window);
    ASSERT_NE(nullptr, window->editor);
    EXPECT_EQ("EqEditor", YTestText(window->editor->Id));
    EXPECT_EQ("Enabled", YTestText(window->enableButton->id));
    // The flag and the content state are checked together before and after the click, which ties
    // the greyed content to the effect's flag.
    EXPECT_FALSE(effect.FollowerEqEnabledFlag());
    EXPECT_FALSE(window->Flags.Get(ContentEnabled));
    window->enableButton->Click(window, true);
    EXPECT_TRUE(effect.FollowerEqEnabledFlag());
    EXPECT_TRUE(window->Flags.Get(ContentEnabled));
    gui.Pump();
    facade->DestroyEditor();
}

// Uses a bare effect without facade, display or editor, because the layout values are already set
// when the effect is constructed.
TEST(YQuandelPanelLayoutTest, TheProductPlacesItsRowsPerLayout)
{
    YQuandelAudioEffectPlugin effect;
    struct Case
    {
        int32_t index;
        // The three entries of each array belong to the three layout kinds, in the order the loop
        // below counts them.
        int32_t columns[3];
        int32_t span[3];
        int32_t ratio[3];
    };
    using Q = YQuandelAudioEffectPlugin;
    // Read a row across the kinds: Sync sits in column 1 for kinds 0 and 1 and in column 2 for
    // kind 2, while the filter's Type stays in column 0 and spans two columns in all three.
    const Case cases[] = {
        {Q::DryWet, {2, 4, 4}, {1, 1, 1}, {100, 100, 100}},
        {Q::FilterParameter(1, Q::Drive), {2, 4, 2}, {1, 1, 1}, {100, 100, 100}},
        {Q::Trim, {0, 3, 0}, {1, 1, 1}, {100, 100, 100}},
        {Q::FollowerDepth, {2, 3, 2}, {1, 1, 1}, {100, 100, 100}},
        {Q::LFOPanel, {1, 3, 2}, {1, 1, 1}, {100, 0, 100}},
        {Q::Sync, {1, 1, 2}, {1, 1, 1}, {100, 100, 100}},
        {Q::FilterParameter(1, Q::Type), {0, 0, 0}, {2, 2, 2}, {100, 100, 100}},
        {Q::FollowerEnabled, {1, 2, 2}, {1, 1, 1}, {100, 100, 100}},
        {Q::Frequency, {0, 0, 0}, {1, 1, 1}, {100, 100, 100}},
    };
    for (const Case& c : cases)
    {
        const YPluginParameterDescriptor::LayoutPart& layout = effect.GetParameter(c.index).layout;
        for (int kind = 0; kind < 3; ++kind)
        {
            EXPECT_EQ(c.columns[kind], layout.columns[kind]) << c.index << " kind " << kind;
            EXPECT_EQ(c.span[kind], layout.span[kind]) << c.index << " kind " << kind;
            EXPECT_EQ(c.ratio[kind], layout.ratio[kind]) << c.index << " kind " << kind;
            // None of these parameters shifts its order in any layout, so the offset is checked
            // here instead of taking a column in the table.
            EXPECT_EQ(0, layout.orderOffset[kind]) << c.index << " kind " << kind;
        }
    }
}

TEST_F(YQuandelEditorTest, AFilterPanelsPresetButtonsLoadRandomiseCopyAndPasteTheFilter)
{
    ASSERT_NE(nullptr, facade);
    // The presets file lies in the module's user data folder.
    YPresetDataFolders folders;
    ASSERT_TRUE(facade->CreateEditor());
    YQuandelAudioEffectPlugin& effect = Effect();
    // The second filter starts switched off.
    constexpr int32_t filter = 1;
    // This one descriptor leads to both the filter's preset manager and the panel that carries the
    // buttons.
    YPluginParameterDescriptor& group = effect.GetParameter(
        YQuandelAudioEffectPlugin::FilterParameter(filter, YQuandelAudioEffectPlugin::FilterEnabled));
    auto* presets = dynamic_cast<YPresetManagerPluginGroup*>(group.presetManager.get());
    ASSERT_NE(nullptr, presets);
    auto* panel = static_cast<YControl*>(group.control);
    ASSERT_NE(nullptr, panel);
    for (const char* id : {"Random", "PresetsButton", "Copy", "Paste", "enable", "MIDIFollow"})
        EXPECT_NE(nullptr, Button(panel, id)) << id;

    // References to the effect's own values: what is written here is what a preset stores, and
    // what a button loads is visible without another lookup.
    double& drive = effect
                        .GetParameter(YQuandelAudioEffectPlugin::FilterParameter(
                            filter, YQuandelAudioEffectPlugin::Drive))
                        .number.value;
    double& resonance = effect
                            .GetParameter(YQuandelAudioEffectPlugin::FilterParameter(
                                filter, YQuandelAudioEffectPlugin::Resonance))
                            .number.value;
    // Two presets that agree on the drive and differ in the resonance.
    drive = 0.75;
    // "First" becomes drive 0.75 with resonance 0.25, and "Second" drive 0.75 with resonance 0.5.
    // The shared drive makes any draw predictable, and the resonance tells which preset was drawn.
    resonance = 0.25;
    presets->AddPreset(YString("First"));
    resonance = 0.5;
    presets->AddPreset(YString("Second"));

    // The "Presets" button opens the filters' preset window, whose Load loads the preset chosen.
    drive = 0.125;
    // A modal run that nobody answers ends by itself.
    gui.system->SetModalIdleLimit(50);
    Button(panel, "PresetsButton")->Click(panel, false);
    // The window object must still be there after the modal run has ended, since the list and the
    // load handler are used directly below.
    ASSERT_NE(nullptr, presets->Window);
    auto* window = static_cast<YPresetManagerPluginGroup::PresetWindow*>(presets->Window.get());
    window->Actualise();
    // Both presets have drive 0.75, so the check does not depend on which of them the list shows
    // first.
    window->PresetList->SetCurrentItem(0, false);
    window->OnLoadPresetClick(nullptr);
    EXPECT_EQ(0.75, drive);
    presets->Window.reset();

    // Random settings come from the presets and switch the filter on.
    drive = 0.125;
    // Loading a preset has left the switch off, so the switch found on below is the work of
    // "Random".
    ASSERT_FALSE(effect.FilterEnabledFlag(filter));
    Button(panel, "Random")->Click(panel, false);
    EXPECT_EQ(0.75, drive);
    EXPECT_TRUE(resonance == 0.25 || resonance == 0.5) << resonance;
    EXPECT_TRUE(effect.FilterEnabledFlag(filter));
    EXPECT_TRUE(panel->Flags.Get(ContentEnabled));

    // "Copy" and "Paste" carry the filter's settings through the clipboard.
    drive = 0.375;
    // 0.375 occurs in neither preset and differs from the 0.125 set before pasting, so finding it
    // again shows that "Paste" restored the copied value.
    Button(panel, "Copy")->Click(panel, false);
    drive = 0.125;
    Button(panel, "Paste")->Click(panel, false);
    EXPECT_EQ(0.375, drive);
    gui.Pump();
    facade->DestroyEditor();
}

TEST_F(YQuandelEditorTest, AFilterTabsRandomButtonsDrawFromTheFiltersPresetsAndSwitchTheFilterOn)
{
    ASSERT_NE(nullptr, facade);
    YPresetDataFolders folders;
    ASSERT_TRUE(facade->CreateEditor());
    YQuandelAudioEffectPlugin& effect = Effect();
    using Q = YQuandelAudioEffectPlugin;
    auto tabOf = [&](int32_t index) { return static_cast<YTabSet::Button*>(effect.GetParameter(index).tab); };

    // Each filter tab carries both buttons; only the first filter's are documented. The follower's tab,
    // whose group has no presets, carries neither.
    for (int32_t filter = 0; filter < 2; ++filter)
        for (const char* id : {"Randomizer", "RandomPreset"})
        {
            YButton* button = TabButton(tabOf(Q::FilterParameter(filter, Q::FilterGroup)), id);
            ASSERT_NE(nullptr, button) << filter << id;
            EXPECT_EQ(filter == 0, button->Flags.Get(Documented)) << filter << id;
        }
    // Asserted first because TabButton also returns null for a missing tab, which would let the
    // two checks below pass for the wrong reason.
    ASSERT_NE(nullptr, tabOf(Q::FollowerGroup));
    EXPECT_EQ(nullptr, TabButton(tabOf(Q::FollowerGroup), "Randomizer"));
    EXPECT_EQ(nullptr, TabButton(tabOf(Q::FollowerGroup), "RandomPreset"));

    // Two presets of the second filter that agree on the drive and differ in the resonance.
    constexpr int32_t filter = 1;
    YPluginParameterDescriptor& group = effect.GetParameter(Q::FilterParameter(filter, Q::FilterEnabled));
    auto* presets = dynamic_cast<YPresetManagerPluginGroup*>(group.presetManager.get());
    ASSERT_NE(nullptr, presets);
    double& drive = effect.GetParameter(Q::FilterParameter(filter, Q::Drive)).number.value;
    double& resonance = effect.GetParameter(Q::FilterParameter(filter, Q::Resonance)).number.value;
    drive = 0.75;
    resonance = 0.25;
    presets->AddPreset(YString("First"));
    resonance = 0.5;
    presets->AddPreset(YString("Second"));

    YTabSet::Button* tab = tabOf(Q::FilterParameter(filter, Q::FilterGroup));
    const struct
    {
        const char* button;
        bool namesPreset;
    } cases[] = {{"Randomizer", false}, {"RandomPreset", true}};
    for (const auto& c : cases)
    {
        // Each round starts from values that neither preset holds, with the filter off and the
        // preset name empty, so the second button cannot pass on what the first one left behind.
        effect.FilterEnabledFlag(filter) = false;
        drive = 0.125;
        resonance = 0.0;
        presets->CurrentPresetRef->Name.Clear();
        TabButton(tab, c.button)->Click(0, 0);
        gui.Pump();
        EXPECT_EQ(0.75, drive) << c.button;
        EXPECT_TRUE(resonance == 0.25 || resonance == 0.5) << c.button << " " << resonance;
        EXPECT_TRUE(effect.FilterEnabledFlag(filter)) << c.button;
        EXPECT_TRUE(static_cast<YControl*>(group.control)->Flags.Get(ContentEnabled)) << c.button;
        // A random preset is a preset of the list; random settings are none of them.
        const std::string name = YTestText(presets->CurrentPresetRef->Name);
        // The resonance identifies the expected name: 0.25 asks for "First", 0.5 for "Second".
        // "RandomPreset" must match it, and "Randomizer" must not.
        EXPECT_EQ(c.namesPreset, name == (resonance == 0.25 ? "First" : "Second")) << c.button << " " << name;
    }
    gui.Pump();
    facade->DestroyEditor();
}

TEST_F(YQuandelEditorTest, SelectingAFilterTabTellsOfTheFiltersSwitchedGroup)
{
    ASSERT_NE(nullptr, facade);
    ASSERT_TRUE(facade->CreateEditor());
    YQuandelAudioEffectPlugin& effect = Effect();
    using Q = YQuandelAudioEffectPlugin;
    YControl* group =
        static_cast<YControl*>(effect.GetParameter(Q::FilterParameter(1, Q::FilterEnabled)).control);
    YPluginParameters* panel = nullptr;
    // Climbs from the group's control through its parents to the nearest parameter panel, and ends
    // with null if the top is reached without one.
    for (YControl* at = group; at != nullptr && panel == nullptr; at = at->Parent)
        panel = dynamic_cast<YPluginParameters*>(at);
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, panel->GetTabSet());
    // Keeps the reported indexes in order of arrival, so missing, extra and swapped notifications
    // all show up in the comparison.
    struct Recorder : YEventTarget
    {
        void OnChange(YOnPluginParameterChangeParams* params) { indexes.push_back(params->index); }
        std::vector<int32_t> indexes;
    } recorder;
    // Attached once the editor is complete, so changes reported while it was being built are not
    // recorded.
    panel->OnParameterChange.AddHandler(&recorder, &Recorder::OnChange);

    // Filter 2's tab, then the follower's (its group has a switch too), then filter 2's again.
    YTabSet& tabs = *panel->GetTabSet()->tabSet;
    for (int32_t selected : {1, 2, 1})
    {
        tabs.SetSelectedValue(YValueRef<int32_t>(selected), true);
        // Pumped after each selection, so a notification that is delivered late is still recorded
        // before the next tab is chosen.
        gui.Pump();
    }
    // The index reported is that of the switch inside the selected tab's group. Filter 2 appears
    // twice because returning to a tab seen before must be reported again.
    const std::vector<int32_t> expected = {Q::FilterParameter(1, Q::FilterEnabled), Q::FollowerEnabled,
                                           Q::FilterParameter(1, Q::FilterEnabled)};
    EXPECT_EQ(expected, recorder.indexes);
    // The recorder is still alive here, so a notification raised during the teardown would reach a
    // valid object.
    facade->DestroyEditor();
}
