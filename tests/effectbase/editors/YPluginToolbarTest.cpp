// Tests of the plug-in toolbar: its rows by the plug-in's features, A/B, copy and paste, the random
// button by its modifiers, a picture of the toolbar in an editor and the geometry it tells a test host.
#include "effectbase/editors/YPluginToolbar.h"

#include "core/YClipboard.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControlMessage.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/pickers/YSelector.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The plug-in class with its random-settings generators recorded.
class YRandomRecordingPlugin : public YTestEffectPlugin
{
public:
    // std::to_string prints six decimals, so an amount of 0.1 is recorded as "full 0.100000", the
    // form the expected strings use.
    void GenerateRandomSettings(double amount) override { calls.push_back("full " + std::to_string(amount)); }
    void GenerateRandomSettingsSmart(bool allowFullRandom) override
    {
        calls.push_back(allowFullRandom ? "smart full" : "smart");
    }
    void GenerateRandomSettingsForMultiParameters(double amount) override
    {
        calls.push_back("multi " + std::to_string(amount));
    }
    // Keeps calls in order. Comparing the whole list with a single entry also proves that no
    // second generator ran.
    std::vector<std::string> calls;
};

// The tests drive the toolbar over a configured plug-in whose editor is a headless window. Some
// make a toolbar of their own; others use the one YPluginToolbar::Of returns for the plug-in,
// which is needed where the plug-in itself must reach it, as when the editor is destroyed, a state
// is loaded or the editor timer ticks. Replacing the editor within a test follows a fixed order:
// OnEditorDestroying, a new window, the new editorControl, then the build.
class YPluginToolbarTest : public YConfiguredPluginTest
{
protected:
    void SetUp() override
    {
        YConfiguredPluginTest::SetUp();
        editor = gui.MakeWindow({10, 10}, {420, 420});
        Plugin().editorControl = editor.get();
        // The toolbar stands in an editor the host shows.
        Plugin().editorOpen = true;
    }
    // Undoes SetUp in reverse: the editor counts as closed before its pointer is cleared, so the
    // plug-in is not left open without a window.
    void TearDown() override
    {
        Plugin().editorOpen = false;
        Plugin().editorControl = nullptr;
    }

    // Searches depth first and returns the first match. The parent must not be null and is not
    // itself compared, so only its descendants can be found.
    static YControl* Find(YControl* parent, const char* id)
    {
        for (YControl* child : parent->Children)
        {
            if (child->Id == YString(id))
                return child;
            if (YControl* inner = Find(child, id))
                return inner;
        }
        return nullptr;
    }
    // Lists direct children only: the copy and paste buttons do not appear among the rows, but
    // asking for the children of "cp" gives them.
    static std::vector<std::string> RowIds(YControl* container)
    {
        std::vector<std::string> ids;
        for (YControl* child : container->Children)
            ids.push_back(YTestText(child->Id));
        return ids;
    }
    // Saves the pointers before emptying the list. Clear must leave the records alive, because the
    // caller adds the same objects back later.
    template <typename TList, typename TRecord>
    static void Detach(TList& list, std::vector<TRecord*>& kept)
    {
        for (int32_t i = 0; i < list.GetCount(); ++i)
            kept.push_back(list[i]);
        list.Clear(true, false);
    }
    // Tests compare values read back through the facade rather than the numbers they set, so any
    // conversion inside the parameter affects both sides alike.
    double Cutoff() { return facade->GetParameter(cutoff); }

    // Declared before the editor and so destroyed after it.
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> editor;
};
} // namespace

TEST_F(YPluginToolbarTest, TheRowsFollowThePluginsFeatures)
{
    YPluginToolbar toolbar(Plugin());
    YContainer* rows = toolbar.BuildRows(editor.get());
    EXPECT_EQ(rows->Id, YString("container"));
    const std::vector<std::string> all = {"upsampling", "ChannelMode", "AGC", "Limiter", "presets",
                                          "AB",         "Morph",       "cp",  "MIDI"};
    EXPECT_EQ(RowIds(rows), all);
    EXPECT_NE(Find(rows, "SetAGC"), nullptr) << "the test effect has an output gain";
    EXPECT_EQ(RowIds(Find(rows, "cp")), (std::vector<std::string>{"copy", "paste"}));
    EXPECT_EQ(toolbar.ChannelModeButton->GetContent().GetText(), YString("L+R"));
    // The plug-in and the toolbar refer to the same selector object, so both must let go of it
    // when the editor's tree is destroyed.
    EXPECT_EQ(Plugin().StateSelector, toolbar.StateSelector);
    EXPECT_EQ(toolbar.StateSelector->GetItemCount(), 8);
}

TEST_F(YPluginToolbarTest, NoteControllersAloneKeepTheMIDIRowAndNoRecordsDropIt)
{
    const struct
    {
        // Either list alone is enough for the MIDI row; it disappears when both are empty.
        bool controllers, notes, row;
    } cases[] = {{false, true, true}, {true, false, true}, {false, false, false}};
    for (const auto& c : cases)
    {
        // The records leave their lists for the build and come back afterwards.
        std::vector<YControllerAssignment*> controllers;
        std::vector<YNoteControllerAssignment*> notes;
        if (!c.controllers)
            Detach(Plugin().Controllers, controllers);
        if (!c.notes)
            Detach(Plugin().NoteControllers, notes);
        YPluginToolbar toolbar(Plugin());
        // Each round builds into a window of its own, so the rows of an earlier round cannot be
        // found by the search.
        auto window = gui.MakeWindow({0, 0}, {200, 300});
        YContainer* rows = toolbar.BuildRows(window.get());
        EXPECT_EQ(Find(rows, "MIDI") != nullptr, c.row) << c.controllers << c.notes;
        // Put back before the next round, which expects full lists. The check above is an EXPECT,
        // so a failure there does not skip this step.
        for (auto* record : controllers)
            Plugin().Controllers.Add(record);
        for (auto* record : notes)
            Plugin().NoteControllers.Add(record);
    }
}

TEST_F(YPluginToolbarTest, WithoutAnOutputGainTheAGCRowHasNoSetButtonAndTheGainStays)
{
    YAudioEffectPlugin& effect = *Plugin().Effect;
    int32_t gainIndex = -1;
    for (int32_t i = 0; i < effect.GetDescriptorCount(); ++i)
        if (effect.GetDescriptor(i)->HasFlag(YPluginParameterDescriptor::FlagOutputGain))
        {
            // The flag is removed from the descriptor instead of using another effect, so the
            // parameter still exists and its value can be watched.
            effect.GetDescriptor(i)->SetFlag(YPluginParameterDescriptor::FlagOutputGain, false);
            gainIndex = i;
        }
    // Proves the effect had an output gain to lose; otherwise the missing button below would show
    // nothing.
    ASSERT_GE(gainIndex, 0);
    const double gain = effect.GetDescriptor(gainIndex)->number.value;
    YPluginToolbar toolbar(Plugin());
    YContainer* rows = toolbar.BuildRows(editor.get());
    EXPECT_NE(Find(rows, "AGC"), nullptr);
    EXPECT_EQ(Find(rows, "SetAGC"), nullptr);
    // Building the rows must not write to a parameter that no longer carries the flag.
    EXPECT_EQ(effect.GetDescriptor(gainIndex)->number.value, gain);
}

TEST_F(YPluginToolbarTest, ABGoesToStateBBeforeAnySwitchAndThenToThePreviousState)
{
    YPluginToolbar toolbar(Plugin());
    toolbar.BuildRows(editor.get());
    const struct
    {
        // -1 stands for no switch yet and leads to index 1, state B. The case with 0 shows that
        // the first state is a valid previous one and is not taken for "none".
        int32_t previous, expected;
    } cases[] = {{-1, 1}, {3, 3}, {0, 0}};
    for (const auto& c : cases)
    {
        Plugin().PreviousState = c.previous;
        const int changes = Plugin().stateChanges;
        toolbar.OnABClick(nullptr);
        gui.Pump();
        EXPECT_EQ(Plugin().RequestedState, c.expected) << c.previous;
        EXPECT_EQ(toolbar.StateSelector->GetSelectedIndex(), c.expected) << c.previous;
        // The selection goes to 1, then 3, then 0, so each round is a real change and must switch
        // the state exactly once.
        EXPECT_EQ(Plugin().stateChanges, changes + 1) << "the selector's change switches the state";
    }
}

TEST_F(YPluginToolbarTest, CopyThenPasteBringsTheSettingsBack)
{
    // No rows are built here: copying and pasting must work without the toolbar's controls.
    YPluginToolbar toolbar(Plugin());
    facade->SetParameter(cutoff, 0.25);
    const double copied = Cutoff();
    toolbar.OnCopyClick(nullptr);
    facade->SetParameter(cutoff, 0.75);
    // If the second value read the same as the first, the paste would appear to work without doing
    // anything.
    ASSERT_NE(Cutoff(), copied);
    toolbar.OnPasteClick(nullptr);
    EXPECT_DOUBLE_EQ(Cutoff(), copied);
}

TEST_F(YPluginToolbarTest, PasteOfAnythingButSettingsChangesNothing)
{
    YPluginToolbar toolbar(Plugin());
    facade->SetParameter(cutoff, 0.75);
    const double before = Cutoff();
    // Three near misses follow: the right element name but as plain text, the right format with no
    // bytes, and the right format holding XML with another root element.
    YClipboard::SetText(YString("<YAudioPluginSettings/>"));
    toolbar.OnPasteClick(nullptr);
    EXPECT_EQ(Cutoff(), before);
    YClipboard::SetData(YClipboard::GetFormat(YString("YAudioPluginSettings")), YBuffer());
    toolbar.OnPasteClick(nullptr);
    EXPECT_EQ(Cutoff(), before);
    YXmlItem other("SomethingElse");
    YClipboard::SetXml(YClipboard::GetFormat(YString("YAudioPluginSettings")), other);
    toolbar.OnPasteClick(nullptr);
    EXPECT_EQ(Cutoff(), before);
}

// One toolbar keeps the items of its last copy and paste: each copy carries the settings of its moment,
// and a paste that finds no settings loads nothing, not what an earlier paste read.
TEST_F(YPluginToolbarTest, RepeatedCopiesAndPastesCarryEachCopysSettings)
{
    YPluginToolbar toolbar(Plugin());
    struct Step
    {
        const char* action;
        // The cutoff is set to this before the action, so a paste that loads nothing leaves it
        // visible.
        double setBefore;
        // Names the setting whose read-back value must hold after the action; it has to be the
        // setBefore of this step or an earlier one.
        double expected;
    };
    // The steps share one clipboard and one toolbar. After the copy at 0.25, a paste over 0.75
    // returns to 0.25; after the copy at 0.5, two pastes in a row both give 0.5. Once foreign or
    // broken data is on the clipboard, the paste after it must keep its own value, such as 0.3,
    // and not fall back to 0.5. The last three steps show that copying still works after
    // ForgetControls.
    const Step steps[] = {
        {"copy", 0.25, 0.25},  {"paste", 0.75, 0.25}, {"copy", 0.5, 0.5},  {"paste", 0.9, 0.5},
        {"paste", 0.8, 0.5},   {"foreign", 0.3, 0.3}, {"paste", 0.3, 0.3}, {"broken", 0.35, 0.35},
        {"paste", 0.35, 0.35}, {"foreign", 0.4, 0.4}, {"paste", 0.4, 0.4}, {"words", 0.45, 0.45},
        {"paste", 0.45, 0.45}, {"forget", 0.6, 0.6},  {"copy", 0.6, 0.6},  {"paste", 0.1, 0.6},
    };
    // Maps a set value to what the facade reads back for it. Looking up by double works because
    // the table repeats the same literals; an unknown key would silently give 0.
    std::map<double, double> cutoffOf;
    for (const Step& step : steps)
    {
        facade->SetParameter(cutoff, step.setBefore);
        cutoffOf[step.setBefore] = Cutoff();
        const std::string action = step.action;
        if (action == "copy")
            toolbar.OnCopyClick(nullptr);
        else if (action == "paste")
            toolbar.OnPasteClick(nullptr);
        else if (action == "foreign")
            YClipboard::SetXml(YClipboard::GetFormat(YString("YAudioPluginSettings")),
                               YXmlItem("SomethingElse"));
        else if (action == "broken" || action == "words")
        {
            // Two kinds of unreadable data in the right format: text with no markup, and an
            // element that breaks off inside a tag.
            const std::string broken =
                action == "words" ? "no markup at all" : "<YAudioPluginSettings><Unfinished";
            YClipboard::SetData(YClipboard::GetFormat(YString("YAudioPluginSettings")),
                                YBuffer(broken.data(), int32_t(broken.size())));
        }
        else
            toolbar.ForgetControls();
        EXPECT_DOUBLE_EQ(Cutoff(), cutoffOf[step.expected]) << action << " after " << step.setBefore;
    }
}

TEST(YPluginToolbarRandomTest, TheModifiersChooseTheGenerator)
{
    YEffectBaseConfiguration configuration;
    const struct
    {
        uint32_t modifiers;
        bool easyScreen;
        // Ctrl lowers the amount from 1 to 0.1 on the easy screen. Without that screen, no
        // modifier allows the smart generator full randomness, Ctrl and Alt together withhold it,
        // and either key alone picks the plain generator.
        const char* call;
    } cases[] = {
        {0, false, "smart full"},
        {YModifierCtrl, false, "full 0.100000"},
        {YModifierAlt, false, "full 1.000000"},
        {YModifierCtrl | YModifierAlt, false, "smart"},
        {0, true, "multi 1.000000"},
        {YModifierCtrl, true, "multi 0.100000"},
    };
    for (const auto& c : cases)
    {
        // A new plug-in for each case starts with an empty call list, so the comparison sees this
        // case's call alone.
        auto made = YMakeTestPlugin<YRandomRecordingPlugin>();
        auto& plugin = static_cast<YRandomRecordingPlugin&>(made->GetPlugin());
        plugin.EasyScreenAvailable = c.easyScreen;
        plugin.ActivePresetsFromList = true;
        plugin.EditMode = false;
        // The easy-screen cases need an active preset as well as the flags above; one default
        // entry is enough to reach the multi-parameter generator.
        if (c.easyScreen)
            plugin.ActivePresetList.resize(1);
        YPluginToolbar toolbar(plugin);
        toolbar.Randomize(c.modifiers);
        EXPECT_EQ(plugin.calls, std::vector<std::string>{c.call}) << c.modifiers << c.easyScreen;
        EXPECT_TRUE(plugin.RandomUndoAvailable);
    }
}

TEST_F(YPluginToolbarTest, ShiftRandomRestoresOnceAndDoesNothingBeforeARandomisation)
{
    YPluginToolbar toolbar(Plugin());
    facade->SetParameter(cutoff, 0.3);
    const double before = Cutoff();
    // Nothing has been randomised yet, so there is no saved state to restore, and the click must
    // not create one.
    toolbar.Randomize(YModifierShift);
    EXPECT_EQ(Cutoff(), before);
    EXPECT_FALSE(Plugin().RandomUndoAvailable);

    toolbar.Randomize(0);
    EXPECT_TRUE(Plugin().RandomUndoAvailable);
    // Moves the cutoff to a known other value, so the restore shows whatever the random draw
    // produced.
    facade->SetParameter(cutoff, 0.9);
    toolbar.Randomize(YModifierShift);
    EXPECT_DOUBLE_EQ(Cutoff(), before);
    facade->SetParameter(cutoff, 0.9);
    toolbar.Randomize(YModifierShift);
    EXPECT_DOUBLE_EQ(Cutoff(), facade->GetParameter(cutoff)) << "the second Shift-click restores nothing";
    // The cutoff must stay at the 0.9 just set. A return to the value read at 0.3 would mean the
    // saved settings had been used a second time.
    EXPECT_NE(Cutoff(), before);
}

TEST_F(YPluginToolbarTest, AttachPutsTheToolbarFirstAndAddsTheCaptionButtons)
{
    // Not a leak: the layout attaches itself to the window given to it, whose Layouts own it. It
    // stands for the editor's own content, in front of which Attach must place the toolbar.
    new YLayoutVertical(editor.get());
    YPluginToolbar& toolbar = YPluginToolbar::Of(Plugin());
    toolbar.Attach(editor.get());
    ASSERT_GE(editor->Layouts.size(), 2u);
    EXPECT_NE(dynamic_cast<YLayoutRight*>(editor->Layouts.front().get()), nullptr);
    std::vector<std::string> ids;
    for (const auto& button : editor->CaptionButtons)
        ids.push_back(YTestText(button->id));
    EXPECT_EQ(ids, (std::vector<std::string>{"random", "settings", "settingsinfo"}));
    // The editor's tree goes: the plug-in forgets its controls.
    Plugin().OnEditorDestroying();
    // The plug-in and its toolbar hold plain pointers into the editor's tree; both must be null
    // before that tree is destroyed.
    EXPECT_EQ(Plugin().StateSelector, nullptr);
    EXPECT_EQ(toolbar.StateSelector, nullptr);
}

// A state whose upsampling differs shows its factor on the selector once it is loaded.
TEST_F(YPluginToolbarTest, TheUpsamplingSelectorShowsTheFactorALoadSets)
{
    new YLayoutVertical(editor.get());
    YPluginToolbar& toolbar = YPluginToolbar::Of(Plugin());
    toolbar.Attach(editor.get());
    ASSERT_NE(toolbar.UpsamplingButton, nullptr);
    // Reads the button's text anew at each call, so the same check serves before and after the
    // load.
    const auto shown = [&] { return YTestText(toolbar.UpsamplingButton->GetContent().GetText()); };
    EXPECT_EQ("1x", shown());
    YXmlItem settings("settings");
    // The first field of the context gives the direction: 1 stores into the item, 0 loads from it.
    YStoreContext storing{1, &settings};
    Plugin().Store(storing);
    // Changing one attribute of a complete stored state makes the upsampling factor the only
    // difference the load brings.
    settings.SetAttributeInt("upsampling", 4);
    YStoreContext loading{0, &settings};
    Plugin().Store(loading);
    EXPECT_EQ(4, Plugin().UpsamplingFactor);
    EXPECT_EQ("4x", shown());
    Plugin().OnEditorDestroying();
}

#ifdef Y_STYLES_FOLDER
TEST_F(YPluginToolbarTest, TheToolbarInTheDefaultStyle)
{
    YShotStyle shot(gui);
    {
        new YLayoutVertical(editor.get());
        YPluginToolbar toolbar(Plugin());
        toolbar.Attach(editor.get());
        // Tall enough for the whole toolbar, the style's margins around its controls included.
        editor->Size.y = 520;
        editor->ComputeMinimalSizes();
        editor->ShowWindow();
        YShootDialog(gui, *editor, "plugin-toolbar");
        // The state selector holds eight states and has to be laid out taller than a single
        // button.
        EXPECT_GT(toolbar.StateSelector->Size.y, toolbar.ChannelModeButton->Size.y);
        editor->HandleWindowHidden();
        // The toolbar is a local object here, so the window with its controls is destroyed first,
        // while the toolbar they came from still exists.
        editor.reset();
    }
}

TEST_F(YPluginToolbarTest, TheGeometryTellsWhereTheRowsAndTheShownCaptionButtonsAre)
{
    // The style shows the caption buttons.
    YShotStyle style(gui);
    new YLayoutVertical(editor.get());
    YPluginToolbar& toolbar = YPluginToolbar::Of(Plugin());
    toolbar.Attach(editor.get());
    editor->ComputeMinimalSizes();
    editor->ShowWindow();
    // Lets the shown window run one step before positions are written and compared.
    gui.Tick();
    YTemporaryFolder folder;
    const std::string path = folder.Path() + "/geometry.txt";
    toolbar.WriteGeometry(path);
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    for (const char* id : {"ChannelMode", "Morph", "copy", "SetAGC"})
    {
        const YControl* control = Find(editor.get(), id);
        ASSERT_NE(control, nullptr) << id;
        std::ostringstream line;
        // Rebuilds the line expected for a control: id, x, y, width, height. A "copy" button at
        // 12, 300 sized 40 by 20 gives "copy 12 300 40 20".
        line << id << ' ' << control->WindowOrigin.x << ' ' << control->WindowOrigin.y << ' '
             << control->Size.x << ' ' << control->Size.y << '\n';
        EXPECT_NE(text.str().find(line.str()), std::string::npos) << line.str() << " in\n" << text.str();
        // A control that was never laid out would match its line with zeros, so a real width is
        // required as well.
        EXPECT_GT(control->Size.x, 0) << id;
    }
    int32_t shown = 0;
    for (const auto& button : editor->CaptionButtons)
        if (button->shownButton != nullptr)
        {
            ++shown;
            EXPECT_NE(text.str().find(YTestText(button->id) + " "), std::string::npos)
                << YTestText(button->id);
        }
    EXPECT_EQ(shown, 3) << "the style shows random, settings and settingsinfo";
    // Written again over the old file through a temporary that does not stay; a place that cannot be
    // written keeps nothing and throws nothing.
    toolbar.WriteGeometry(path);
    // The distance between the two iterators is the number of entries in the folder: geometry.txt
    // alone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
    // The path treats the existing file as a folder, so it cannot be created; the earlier file
    // must survive the attempt.
    toolbar.WriteGeometry(path + "/inside-a-file.txt");
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    // With the editor gone nothing is written.
    Plugin().OnEditorDestroying();
    const std::string after = folder.Path() + "/after.txt";
    toolbar.WriteGeometry(after);
    // The file must not exist at all: even an empty one would open.
    EXPECT_FALSE(std::ifstream(after).good());
    editor->HandleWindowHidden();
    editor.reset();
}
#endif

TEST_F(YPluginToolbarTest, TheBuildWritesTheExchangeSwitchOnceAndFollowsIt)
{
    YPluginToolbar& toolbar = YPluginToolbar::Of(Plugin());
    toolbar.Build(editor.get());
    YXmlItem configuration("Configuration");
    YAudioPluginConfiguration::LoadPluginConfiguration(configuration);
    // The key was absent, and reading it with an empty default shows that the build itself wrote
    // "0".
    EXPECT_EQ(configuration.GetAttribute(YString("OnlinePresetExchange"), YString()), YString("0"));
    EXPECT_TRUE(Plugin().PresetManager.ExchangeUrl.IsEmpty());
    EXPECT_NE(editor->CaptionContent, nullptr);

    // The second build finds the key present and must follow the stored 1 instead of writing its
    // own 0 again.
    configuration.SetAttributeInt(YString("OnlinePresetExchange"), 1);
    configuration.SetAttribute(YString("PresetExchangeServer"), YString("127.0.0.1:9"));
    YAudioPluginConfiguration::SavePluginConfiguration(configuration);
    // The plug-in drops its pointers before the assignment below destroys the old window.
    Plugin().OnEditorDestroying();
    editor = gui.MakeWindow({10, 10}, {420, 420});
    Plugin().editorControl = editor.get();
    toolbar.Build(editor.get());
    EXPECT_EQ(Plugin().PresetManager.ExchangeUrl, YString("127.0.0.1:9/yonlinepresetexchange.php"));
}

TEST_F(YPluginToolbarTest, ConsentIsAskedAtTheFirstTickAfterTheBuildAndOnlyWhileMissing)
{
    // An answer already stored would suppress the question, so the test starts without one.
    YEffectBaseConfiguration::ForgetConsent();
    YModalScript script(gui);
    YPluginToolbar& toolbar = YPluginToolbar::Of(Plugin());
    toolbar.Build(editor.get());
    // -1 means that no answer is stored yet; the build must neither ask nor decide.
    EXPECT_EQ(YAudioPluginConfiguration::LoadPlatformReportSetting(), -1) << "not asked during the build";
    // The host shows the editor.
    editor->ShowWindow();
    // The tick shows the question over the editor and returns; Return answers its default, "Yes".
    Plugin().OnEditorTimer();
    YControl* question = toolbar.GetConsentQuestion();
    ASSERT_NE(question, nullptr);
    // The question belongs to the editor window, so it stands over it.
    EXPECT_EQ(question->Owner, editor.get());
    script.Return(*question);
    gui.Pump();
    EXPECT_EQ(toolbar.GetConsentQuestion(), nullptr);
    EXPECT_EQ(YAudioPluginConfiguration::LoadPlatformReportSetting(), 1);
    // Later ticks and builds with the answer stored ask nothing (a question would time out).
    Plugin().OnEditorTimer();
    Plugin().OnEditorDestroying();
    editor = gui.MakeWindow({10, 10}, {420, 420});
    Plugin().editorControl = editor.get();
    toolbar.Build(editor.get());
    Plugin().OnEditorTimer();
    // Had a later tick opened another question, nobody would have answered it and the time-out
    // would be counted here.
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

TEST_F(YPluginToolbarTest, AnAAXHostGivesTheConsentWithoutAQuestion)
{
    struct Case
    {
        YHostFormat format;
        bool asked;
    };
    for (const Case c : {Case{YHostFormat::VST3, true}, Case{YHostFormat::AAX, false}})
    {
        // Needed in each round: the consent stored in the VST3 round would otherwise explain why
        // the AAX round asks nothing.
        YEffectBaseConfiguration::ForgetConsent();
        // Set before the build and the tick, which decide from it whether to ask.
        Plugin().hostFormat = c.format;
        YModalScript script(gui);
        Plugin().OnEditorDestroying();
        editor = gui.MakeWindow({10, 10}, {420, 420});
        Plugin().editorControl = editor.get();
        YPluginToolbar& toolbar = YPluginToolbar::Of(Plugin());
        toolbar.Build(editor.get());
        editor->ShowWindow();
        Plugin().OnEditorTimer();
        YControl* question = toolbar.GetConsentQuestion();
        EXPECT_EQ(question != nullptr, c.asked) << int(c.format);
        if (question != nullptr)
        {
            // Return answers the question's default, "Yes".
            script.Return(*question);
            gui.Pump();
        }
        EXPECT_EQ(toolbar.GetConsentQuestion(), nullptr) << int(c.format);
        // Both ways end with the consent stored as 1: answered by Return under VST3, given without
        // a question under AAX.
        EXPECT_EQ(YAudioPluginConfiguration::LoadPlatformReportSetting(), 1) << int(c.format);
        EXPECT_EQ(gui.system->GetModalTimeouts(), 0) << int(c.format);
    }
}
