// Tests of YVornaxisAudioEffectPlugin's states A to H: switching, program changes and the ABCD morph's
// outcome.
#include "core/events/YEventProcessor.h"
#include "effectbase/state/YVornaxisStatesTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using YVornaxisAudioEffectPluginStatesTest = YStatesPluginTest;

namespace
{
// A stored state (its item has no name of its own) as a compact document.
std::string StateText(const YXmlItem& state)
{
    // The name goes onto a copy, so that comparing a state never alters the item the plug-in
    // holds.
    YXmlItem copy(state);
    copy.SetName("state");
    return YCompactXml(copy);
}
} // namespace

// A switch stores the settings in use into the state being left before it loads the new one.
// Comparing the whole settings text, not just the three values, catches anything lost on the way
// through the state.
TEST_F(YVornaxisAudioEffectPluginStatesTest, SwitchingAwayAndBackReturnsExactlyTheSettingsLeftInTheState)
{
    SetValues({0.25, 0.125, 0.3});
    const std::string inA = Settings();
    SwitchTo(1);
    EXPECT_EQ(0, Plugin().PreviousState);
    SetValues({0.75, 0.5, 0.9});
    const std::string inB = Settings();
    SwitchTo(0);
    EXPECT_EQ(inA, Settings());
    EXPECT_EQ(0, Plugin().CurrentState);
    // The state in use before the last switch: the A/B button goes back to B.
    EXPECT_EQ(1, Plugin().PreviousState);
    SwitchTo(1);
    EXPECT_EQ(inB, Settings());
}

TEST_F(YVornaxisAudioEffectPluginStatesTest, AStateNeverStoredGivesTheSettingsAfterInitialisation)
{
    // Taken before SetValues, as this is what a state without stored settings must produce. Each
    // switch in the loop stores only into the state it leaves, so 7 and 4 are still unstored when
    // their turn comes.
    const std::string initial = Settings();
    SetValues({0.25, 0.125, 0.3});
    for (int32_t state : {2, 7, 4})
    {
        SwitchTo(state);
        EXPECT_EQ(initial, Settings()) << state;
        EXPECT_EQ(state, Plugin().CurrentState);
    }
}

TEST_F(YVornaxisAudioEffectPluginStatesTest, TheCurrentStateOrOneOutsideAToHChangesNothing)
{
    SetValues({0.25, 0.125, 0.3});
    // The stored item and the settings in use are captured separately, because a refused switch
    // must neither store into state A nor load from it. The loop tries the current state 0, then
    // -1 and 8 just outside the range 0 to 7. PreviousState stays at -1 as no switch has taken
    // place.
    const std::string stored = StateText(Plugin().States[0]);
    const std::string inUse = Settings();
    for (int32_t state : {0, -1, 8, 100})
    {
        SwitchTo(state);
        EXPECT_EQ(0, Plugin().CurrentState) << state;
        EXPECT_EQ(0, Plugin().RequestedState) << state;
        EXPECT_EQ(-1, Plugin().PreviousState) << state;
        EXPECT_EQ(stored, StateText(Plugin().States[0])) << state;
        EXPECT_EQ(inUse, Settings()) << state;
    }
}

TEST_F(YVornaxisAudioEffectPluginStatesTest, AProgramChangeSelectsStateProgramModEight)
{
    struct Case
    {
        int32_t program;
        int32_t state;
    };
    // For example 10 mod 8 is 2 and 127 is 15 * 8 + 7, giving 7. Consecutive rows name different
    // states, so each one needs a real switch to pass.
    const Case cases[] = {{10, 2}, {3, 3}, {16, 0}, {127, 7}};
    for (const Case& c : cases)
    {
        facade->SelectProgram(c.program);
        EXPECT_EQ(c.state, Plugin().CurrentState) << c.program;
    }
}

TEST_F(YVornaxisAudioEffectPluginStatesTest, OfProgramChangesBeforeTheMainThreadRunsTheLatestWins)
{
    // The event processor is global, so events left from the set-up are run before the two program
    // changes are posted.
    YEventProcessor::GetGlobal().ProcessEvents();
    Plugin().PostProgramChange(5);
    Plugin().PostProgramChange(10);
    YEventProcessor::GetGlobal().ProcessEvents();
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(2, Plugin().CurrentState);
    // Program 5 alone would select state 5. Had it been carried out before program 10,
    // PreviousState would be 5 here instead of 0.
    EXPECT_EQ(0, Plugin().PreviousState);
}

TEST_F(YVornaxisAudioEffectPluginStatesTest, AProgramChangeCanLoadAPresetOfTheProgramFolder)
{
    // The sub-folder stands before P0 and P1 in the file, yet the expected order is P0, P1, P2, so
    // program 2 gives P2. Top lies outside PROGRAMS and is not counted.
    folders.WriteUserFile(
        "YQuandelpresets.xml",
        R"(<YQuandel><preset name="Top"/>)"
        R"(<Directory Name="PROGRAMS"><Directory Name="Sub"><preset name="P2"/></Directory>)"
        R"(<preset name="P0"/><preset name="P1" CollapsedMultiParamLFOPanel="1"/></Directory>)"
        R"(</YQuandel>)");
    Plugin().ProgramChangeSelectsPresets = true;
    struct Case
    {
        int32_t program;
        const char* id;
    };
    // The folder's own presets first, then its sub-folders'; past the end the last one.
    const Case cases[] = {
        {0, "PROGRAMS~P0"}, {2, "PROGRAMS~Sub~P2"}, {1, "PROGRAMS~P1"}, {40, "PROGRAMS~Sub~P2"}};
    for (const Case& c : cases)
    {
        facade->SelectProgram(c.program);
        EXPECT_EQ(c.id, YText(Plugin().PresetManager.CurrentPreset.ID)) << c.program;
        // In this mode the program number no longer selects a state: program 2 would otherwise
        // have switched to state 2.
        EXPECT_EQ(0, Plugin().CurrentState);
    }
    // P1 is the preset that sets the collapsed flag, which shows that its content is loaded and
    // not only its ID. It also leaves P1 current for the check of the empty folder below, where
    // program 0 must not replace it.
    facade->SelectProgram(1);
    EXPECT_TRUE(Plugin().CollapsedMultiParamLFOPanel);

    // A folder without presets changes nothing.
    Plugin().ProgramChangeFolder = "EMPTY";
    EXPECT_FALSE(Plugin().PresetManager.LoadPresetFromFolder(nullptr, "EMPTY", 0));
    facade->SelectProgram(0);
    EXPECT_EQ("PROGRAMS~P1", YText(Plugin().PresetManager.CurrentPreset.ID));
}

TEST_F(YVornaxisAudioEffectPluginStatesTest, CancellingTheMorphRestoresTheSettingsEvenAfterDragging)
{
    SetValues({0.25, 0.125, 0.3});
    const std::string before = Settings();
    // The callback takes the place of the editor window. Its result decides the outcome of
    // OnPresetMorph: 0 cancels, while the 1 used in the next test confirms.
    Plugin().runEditor = [&](YVornaxisAudioEffectPlugin::ABCDEditor& editor)
    {
        editor.MorphX = 0.5;
        editor.MorphY = 0.5;
        editor.Morph();
        // Without this check the test would also pass if Morph had changed nothing and there were
        // nothing to restore.
        EXPECT_NE(0.25, Value(0)); // the blend is in use while the window is open
        return 0;
    };
    Plugin().OnPresetMorph();
    EXPECT_EQ(before, Settings());
    EXPECT_TRUE(Plugin().questions.empty());
}

TEST_F(YVornaxisAudioEffectPluginStatesTest, ConfirmingTheMorphOnAToDOffersStateE)
{
    struct Case
    {
        int32_t state;
        bool answer;
        int32_t current; // afterwards
        bool asked;
    };
    // States 1 and 3 are corners of the morph, so the question is asked: yes moves to state 4,
    // which is E, and no stays. State 5 is not a corner, so its answer is never used.
    const Case cases[] = {{1, true, 4, true}, {1, false, 1, true}, {3, true, 4, true}, {5, true, 5, false}};
    for (const Case& c : cases)
    {
        // The checks expect at most one question and one refresh per row, so each row begins with
        // a new set-up.
        SetUp();
        SwitchTo(c.state);
        SetValues({0.25, 0.125, 0.3});
        Plugin().answer = c.answer;
        Plugin().runEditor = [&](YVornaxisAudioEffectPlugin::ABCDEditor& editor)
        {
            editor.MorphX = 0.0;
            editor.MorphY = 0.0; // state A's settings: the initial ones
            editor.Morph();
            return 1;
        };
        Plugin().OnPresetMorph();
        const std::string morphed = Settings();
        EXPECT_EQ(c.current, Plugin().CurrentState) << c.state;
        EXPECT_EQ(c.current, Plugin().RequestedState) << c.state;
        ASSERT_EQ(c.asked ? 1u : 0u, Plugin().questions.size()) << c.state;
        EXPECT_EQ(c.asked && c.answer ? 1 : 0, Plugin().selectorRefreshes) << c.state;
        if (c.asked)
        {
            // State 1 gives the letter B. A find result of 0 means the question begins with this
            // text; the rest of its wording is left open.
            const std::string letter(1, char('A' + c.state));
            EXPECT_EQ(0u, Plugin().questions[0].find("Preset " + letter + " is currently selected,"));
        }
        // The next switch stores the morphed settings into the state in use.
        SwitchTo(6);
        // Switching straight to the current state would do nothing. The detour through state 6,
        // which no row uses, forces a store and then a load, so the morphed settings must survive
        // both.
        SwitchTo(c.current);
        EXPECT_EQ(morphed, Settings()) << c.state;
    }
}
