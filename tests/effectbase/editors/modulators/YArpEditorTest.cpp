// Tests of the arpeggiator window: the step marker, the grids and their labels, the active columns,
// Clear and Randomize, the enable switch, the links to host automation, the opener and a picture.
#include "effectbase/editors/modulators/YArpEditor.h"

#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/editors/YEditorHelpSupport.h"
#include "effectbase/modulation/YArp.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/YPictureChecks.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/presets/YPresetManagerCaptionButton.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/YCheckGrid.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "tests/graphics/YScreenshot.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Creates the arpeggiator in its constructor, so `Arp` is already set once the plug-in object
// exists. The fixture below depends on that.
class ArpPlugin : public YTestEffectPlugin
{
public:
    ArpPlugin() { CreateArp(); }
};

// Gives each test a fresh plug-in with an arpeggiator and a headless window system. `Arp()` and
// `Plugin()` dereference without a check, so they hold only after `SetUp` has passed.
class YArpEditorTest : public ::testing::Test
{
protected:
    // The fatal assertions stop the test body from running when the plug-in or its arpeggiator is
    // absent, so the tests themselves don't repeat these checks.
    void SetUp() override
    {
        facade = YMakeTestPlugin<ArpPlugin>();
        ASSERT_NE(facade, nullptr);
        YConfigure(*facade);
        ASSERT_NE(Plugin().Arp, nullptr);
    }
    Adapter& Plugin() { return facade->GetPlugin(); }
    Adapter::YArp& Arp() { return *Plugin().Arp; }
    // Searches the direct children of one grid, because the same button id, such as "Clear",
    // occurs under more than one grid. Returns null when no child has the id.
    YControl* GridButton(YArpEditor& editor, int32_t grid, const char* id)
    {
        for (YControl* child : editor.Grids[grid]->Children)
            if (child->Id == YString(id))
                return child;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the plug-in goes first, while the window system
    // and the configuration still exist. Keep `facade` last.
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    std::unique_ptr<YEffectPluginFacade> facade;
};
} // namespace

// `StepColumn` is static, so this needs neither the fixture nor a window.
TEST(YArpEditorStepTest, TheMarkedColumnIsTheStepBeforeTheCounter)
{
    // The column is one before the counter, wrapped into the step count: with 8 steps, counter 9
    // wraps to 1 and marks column 0, while counter 0 wraps back to column 7. A step count of zero
    // or below gives column 0.
    const struct
    {
        int32_t steps, counter, column;
    } cases[] = {{8, 0, 7}, {8, 3, 2}, {8, 9, 0}, {4, 9, 0}, {1, 5, 0}, {0, 3, 0}, {-2, 0, 0}, {32, 31, 30}};
    for (const auto& c : cases)
        EXPECT_EQ(YArpEditor::StepColumn(c.steps, c.counter), c.column) << c.steps << " " << c.counter;
}

TEST_F(YArpEditorTest, TheGridsShowTheMatricesWithTheirRowNamesAndTheActiveSteps)
{
    // With 4 steps and the counter at 3, the editor should mark column 2 and leave columns 0 to 3
    // active. Both values are set before the editor is built, so its constructor has to pick them
    // up without a refresh.
    Arp().Steps.integer.value = 4;
    Arp().StepIndex = 3;
    YArpEditor editor(Arp(), Plugin());
    const struct
    {
        const char* id;
        int32_t rows;
        const char* first;
        const char* last;
    } cases[] = {{"Matrix", 25, "+12 semitones", "All"},
                 {"OctaveMatrix", 5, "+2 oct", "+-2 oct"},
                 {"VelocityMatrix", 4, "Vel 100%", "Vel 25%"},
                 {"LengthMatrix", 4, "Length 100%", "Length 25%"},
                 {"ProbabilityMatrix", 4, "Prob 100%", "Prob 25%"}};
    for (int32_t g = 0; g < 5; ++g)
    {
        const YCheckGrid& grid = *editor.Grids[g];
        EXPECT_EQ(YTestText(grid.Id), cases[g].id);
        EXPECT_EQ(grid.rows, cases[g].rows);
        // Each grid has all 32 columns whatever the step count; the count only narrows the active
        // range.
        EXPECT_EQ(grid.columns, 32);
        EXPECT_EQ(YTestText(grid.rowLabels.front()), cases[g].first);
        EXPECT_EQ(YTestText(grid.rowLabels.back()), cases[g].last);
        // The right end of the range is inclusive, so 4 steps end at column 3.
        EXPECT_EQ(grid.activeRange.right, 3) << cases[g].id;
        EXPECT_EQ(grid.highlightedColumns, std::vector<int32_t>{2}) << cases[g].id;
        // The grids form a ring: the modulo makes the last one, index 4, point back to index 0.
        EXPECT_EQ(grid.nextInGroup, editor.Grids[(g + 1) % 5]);
    }
    // A cell is the matrix byte.
    EXPECT_EQ(editor.Grids[0]->cells[18][5], reinterpret_cast<bool*>(&Arp().NoteMatrix[18 * 32 + 5]));
    EXPECT_FALSE(editor.Grids[0]->gridFlags & CheckGridOnePerColumn);
    // Setting the field alone doesn't go through the editor, so `Refresh` is called to carry the
    // mode over to the sequence grid's flag.
    Arp().Monophonic = true;
    editor.Refresh(nullptr);
    EXPECT_TRUE(editor.Grids[0]->gridFlags & CheckGridOnePerColumn);

    // The step event moves the marker.
    Arp().StepIndex = 1;
    // The event's parameters are empty, so the new position has to be in `StepIndex` before the
    // call. Counter 1 gives column 0.
    Arp().OnStep.Call(YOnNotifyParams{});
    EXPECT_EQ(editor.Grids[3]->highlightedColumns, std::vector<int32_t>{0});
}

TEST_F(YArpEditorTest, ClearRestoresAMatrixAndRandomizeChangesIt)
{
    YArpEditor editor(Arp(), Plugin());
    // Puts the matrix in a state that differs from its default in two ways: the first row is
    // empty, and one cell is on in the last row, at index 3 * 32 + 7 = 103.
    std::memset(Arp().VelocityMatrix, 0, sizeof Arp().VelocityMatrix);
    Arp().VelocityMatrix[3 * 32 + 7] = 1;
    YOnClickParams click;
    // The handlers take the matrix to change from the clicked control, so one `click` object
    // serves for several grids once its control is replaced.
    click.control = GridButton(editor, 2, "Clear");
    ASSERT_NE(click.control, nullptr);
    editor.OnClear(&click);
    // Clear goes back to the default pattern and not to an empty matrix: the first row, "Vel
    // 100%", is on in every column and the last row, "Vel 25%", is off.
    for (int32_t c = 0; c < 32; ++c)
    {
        EXPECT_EQ(Arp().VelocityMatrix[c], 1) << c;
        EXPECT_EQ(Arp().VelocityMatrix[3 * 32 + c], 0) << c;
    }
    click.control = GridButton(editor, 0, "Clear");
    editor.OnClear(&click);
    // The sequence matrix has its default row at 18, so the last column's cell is at 18 * 32 + 31
    // = 607.
    EXPECT_EQ(Arp().NoteMatrix[18 * 32 + 31], 1);
    // Starting from an all-zero matrix means that a cell found on afterwards can only come from
    // Randomize. The check asks for at least one such cell, as the exact result is random.
    std::memset(Arp().NoteMatrix, 0, sizeof Arp().NoteMatrix);
    click.control = GridButton(editor, 0, "Randomize");
    editor.OnRandomize(&click);
    int set = 0;
    for (uint8_t cell : Arp().NoteMatrix)
        set += cell;
    EXPECT_GT(set, 0);
}

TEST_F(YArpEditorTest, TheParameterControlsAreLinkedAndTheEnableSwitchReachesTheArpeggiator)
{
    YArpEditor editor(Arp(), Plugin());
    ASSERT_EQ(editor.ParameterControls.size(), 6u);
    EXPECT_NE(Plugin().FindDescriptorAdapter(Arp().Steps), nullptr);
    // The tag key packs four characters into 32 bits with the first in the lowest byte, which
    // gives 0x68637041. The order of the shifts matters, since another order would look up a
    // different tag.
    for (YControl* control : editor.ParameterControls)
        EXPECT_NE(control->Tags.FindObject('A' | ('p' << 8) | ('c' << 16) | (uint32_t('h') << 24)), nullptr);
    // The switch's value is set by hand first, because the handler gets no click data and has to
    // read the state from the parameter itself.
    Arp().Enabled.boolean.value = true;
    Plugin().OnArpEnableClick(nullptr);
    EXPECT_EQ(Arp().EnabledCopy, 1);
}

TEST_F(YArpEditorTest, TheOpenerKeepsTheWindowAndTogglesIt)
{
    // The call is a toggle: the first opens the window and returns it, the second hides it and
    // returns null, and the third returns the same pointer, which shows that hiding kept the
    // window.
    YControl* window = Plugin().OpenArpEditor(true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(YTestText(window->Id), "Arp_Editor");
    EXPECT_EQ(Plugin().OpenArpEditor(true), nullptr);
    EXPECT_EQ(Plugin().OpenArpEditor(true), window);
    // After the release the old `window` pointer must not be used, so the next check asks only for
    // a non-null result and doesn't compare pointers.
    Arp().ReleaseEditor();
    EXPECT_NE(Plugin().OpenArpEditor(false), nullptr);
    // Destroys the plug-in inside the test body while its arpeggiator window still exists, so that
    // this order of teardown is exercised too.
    facade.reset();
}

// Closing the plug-in's editor lets the arpeggiator's window go with the modulators' windows: the next
// opening shows a new window instead of hiding one left behind.
TEST_F(YArpEditorTest, ClosingThePluginsEditorLetsTheWindowGo)
{
    // The order matters: the arpeggiator window is opened while the plug-in's editor is open, so
    // closing that editor is what has to release it. A null from the second `OpenArpEditor` would
    // mean the toggle had found the old window.
    ASSERT_TRUE(facade->CreateEditor());
    facade->SetEditorOpen(true);
    ASSERT_NE(Plugin().OpenArpEditor(true), nullptr);
    facade->SetEditorOpen(false);
    gui.Pump();
    facade->SetEditorOpen(true);
    EXPECT_NE(Plugin().OpenArpEditor(true), nullptr) << "a window left open would be hidden by the toggle";
    facade->SetEditorOpen(false);
    facade->DestroyEditor();
}

#ifdef Y_STYLES_FOLDER
// Built only when the build defines the styles folder, as the picture needs the style's files.
TEST_F(YArpEditorTest, TheWindowInTheDefaultStyle)
{
    YTemporaryFolder home;
    YScopedEnvironment user("YQ_USER_DATA_HOME", home.Path());
    YStartFontLibrary();
    {
        // The block ends before the font library is stopped, so the window and the style are gone
        // by then. The style is declared before the window and therefore outlives it.
        YTexturedStyle style;
        style.SetStylesFolder(Y_STYLES_FOLDER);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", "Default");
        style.LoadSettings(settings);
        style.Initialize(nullptr);
        Arp().StepIndex = 3;
        YArpEditor window(Arp(), Plugin());
        window.SetStyle(&style);
        window.ShowWindow();
        gui.Tick();
        const YHeadlessDisplay::Window* native =
            gui.display->FindWindow(gui.system->GetNativeWindow(&window));
        ASSERT_NE(native, nullptr);
        // The bitmap takes the native window's size because the copy below gets its byte count
        // from the native pixels alone.
        YBitmap shot({native->request.width, native->request.height});
        std::memcpy(shot.GetPixels(), native->pixels.data(), native->pixels.size());
        YSaveScreenshot(shot, "arpeggiator");
        // The five grids show their cells: over the cells that answer the mouse, the ones switched on are
        // lit far brighter than the ones off.
        for (YCheckGrid* grid : window.Grids)
        {
            ASSERT_NE(grid, nullptr);
            // Sums and counts are kept apart for each grid, so a dark grid can't be hidden by a
            // bright one.
            long on = 0, off = 0, onCount = 0, offCount = 0;
            for (int y = 0; y < grid->Size.y; ++y)
                for (int x = 0; x < grid->Size.x; ++x)
                {
                    YVector2DT<int> cell;
                    // Points that hit no cell, such as those over labels, are left out of both
                    // averages.
                    if (!grid->HitTest({x, y}, cell))
                        continue;
                    // Cells are indexed by row and then column, so `cell.y` comes first. A null
                    // cell pointer counts as off.
                    const bool* value = grid->cells[size_t(cell.y)][size_t(cell.x)];
                    const int luminance = YLuminance(YPixelOf(shot, *grid, {x, y}));
                    if (value != nullptr && *value)
                        on += luminance, ++onCount;
                    else
                        off += luminance, ++offCount;
                }
            // Both counts are divisors below, so they must be above zero. This also means each
            // default matrix needs cells of both kinds.
            ASSERT_GT(onCount, 0) << YTestText(grid->Id);
            ASSERT_GT(offCount, 0) << YTestText(grid->Id);
            // The averages must differ by more than 60: with the off cells at 80, an average of
            // 141 for the on cells passes and 140 fails.
            EXPECT_GT(on / onCount, off / offCount + 60) << YTestText(grid->Id);
        }
        window.HandleWindowHidden();
    }
    YStopFontLibrary();
}
#endif

TEST_F(YArpEditorTest, F1OverTheWindowItsGridsItsOptionsAndItsParametersShowsTheirHelp)
{
    YShippedDocumentation documentation;
    YShotStyle style(gui);
    YArpEditor window(Arp(), Plugin());
    // Centring is turned off before the window is shown, so that the position set next is the one
    // it keeps.
    window.Flags.Clear(MoveToScreenCenter);
    window.SetWindowPosition({10, 10});
    window.ShowWindow();
    gui.Tick();
    EXPECT_EQ(YTestText(window.Help), YShippedDocumentation::Text("F_Arp"));

    const char* const grids[5] = {"F_ArpMatrix", "F_ArpOctaveMatrix", "F_ArpVelocityMatrix",
                                  "F_ArpLengthMatrix", "F_ArpProbabilityMatrix"};
    for (int32_t g = 0; g < 5; ++g)
    {
        SCOPED_TRACE(grids[g]);
        // Inside the grid's cells, away from the grids stacked under the sequence grid.
        const YVector2DT<int> at = YOwnPointOf(*window.Grids[g]);
        // A substring search is used, so the help shown may hold more than the expected text.
        EXPECT_NE(YHelpUnderF1(gui, *window.Grids[g], at).find(YShippedDocumentation::Text(grids[g])),
                  std::string::npos);
    }
    const struct
    {
        const char* id;
        const char* help;
    } options[] = {
        {"Monophonic",
         "<name>Monophonic button</name> enables or disables the monophonic mode. This doesn't do anything "
         "on "
         "its own and affects only the editor behaviour. When enabled, any change in the sequence will "
         "ensure "
         "the modified steps contain only one note (generator). If disabled, each step may contain multiple "
         "generators and the output would be polyphonic."},
        {"IgnoreVelocity", "velocity matrix alone"},
    };
    for (const auto& option : options)
    {
        SCOPED_TRACE(option.id);
        // Stays null when no caption button has the id, which the assertion below reports under
        // the traced option name.
        YControl* shown = nullptr;
        for (const auto& button : window.CaptionButtons)
            if (YTestText(button->id) == option.id)
                shown = button->shownButton;
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(YHelpUnderF1(gui, *shown).find(option.help), std::string::npos);
    }
    // The six parameters, each its own text.
    const char* const parameters[6] = {"<name>Steps</name>",   "<name>Rate</name>",
                                       "<name>Octaves</name>", "<name>Note length</name>",
                                       "<name>Shuffle</name>", "<name>Sequence length</name>"};
    // Must be fatal, as the loop below indexes six controls directly. Their order has to match
    // `parameters`.
    ASSERT_EQ(window.ParameterControls.size(), 6u);
    for (size_t p = 0; p < 6; ++p)
    {
        SCOPED_TRACE(parameters[p]);
        EXPECT_NE(YHelpUnderF1(gui, *window.ParameterControls[p]).find(parameters[p]), std::string::npos);
    }
    window.HandleWindowHidden();
}

TEST_F(YArpEditorTest, ThePresetBarLeadsTheCaptionAndItsCopyAndPasteCarryTheSettings)
{
    YShippedDocumentation data;
    YArpEditor window(Arp(), Plugin());
    std::string ids;
    for (const auto& button : window.CaptionButtons)
        ids += YTestText(button->id) + " ";
    // The string fixes both the set of buttons and their order. Its trailing space comes from the
    // loop, which adds one after each id.
    EXPECT_EQ(ids, "Random PresetsButton PresetPrevious PresetNext PresetRandom Copy Paste Enable Monophonic "
                   "IgnoreVelocity ");
    // The Presets button keeps the bar's standard width.
    ASSERT_NE(Arp().PresetManager.CaptionButton, nullptr);
    EXPECT_EQ(YPresetManagerCaptionButton::GetMinimumWidth(*Arp().PresetManager.CaptionButton), 160);
    // An unknown id clicks nothing and reports nothing; the ids used below are covered by the
    // comparison above.
    auto click = [&](const char* id)
    {
        for (const auto& button : window.CaptionButtons)
            if (YTestText(button->id) == id)
                button->Click(nullptr, false);
    };
    Arp().Steps.integer.value = 5;
    Arp().Monophonic = true;
    Arp().NoteMatrix[3] = 1;
    click("Copy");
    // All three settings are changed after the copy, so the values checked below can only have
    // come back through Paste.
    Arp().Steps.integer.value = 12;
    Arp().Monophonic = false;
    Arp().NoteMatrix[3] = 0;
    click("Paste");
    EXPECT_EQ(Arp().Steps.integer.value, 5);
    EXPECT_TRUE(Arp().Monophonic);
    EXPECT_EQ(Arp().NoteMatrix[3], 1);
    // The window follows the pasted settings: five active columns.
    EXPECT_EQ(window.Grids[0]->activeRange.right, 4);
}
