// Tests of the signal generator editor: shape names, harmonic axis and octave bars, the sections editing
// the generator in place with their events, the viewer's phase gestures, conversion to harmonics, the
// custom shape and step sequencer windows, and pictures of both modes and both windows
// (build/screenshots/signalgenerator-*.png).
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"

#include "core/YException.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "effectbase/editors/YEditorHelpSupport.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditorAdvanced.h"
#include "effectbase/editors/graphs/YSignalGeneratorViewer.h"
#include "effectbase/editors/graphs/YSignalGeneratorWindows.h"
#include "graphics/YAudioTestFiles.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControlContent.h"
#include "gui/controls/YControlMessage.h"
#include "gui/controls/YXmlLoader.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/files/YFilesTestSupport.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/menus/YMenu.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/widgets/values/YControlValue.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "tests/gui/YFindControl.h"
#include "text/YControlVocabulary.h"
#include "text/streams/YMemoryStream.h"
#include "values/YValue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace
{
// Tests declare this first, so it is destroyed last and the module instance and user folder
// outlive the windows and editors built after it.
struct GeneratorModuleScope
{
    GeneratorModuleScope()
    {
        module.Name = "YQuandel";
        YSetModuleInstance(&module);
    }
    ~GeneratorModuleScope() { YSetModuleInstance(nullptr); }
    // Declared before `user`, which takes its path during initialisation.
    YTemporaryFolder home;
    YScopedEnvironment user{"YQ_USER_DATA_HOME", home.Path()};
    YModule module;
};

// Serves events with and without an index. `item` keeps the last index reported and starts at -1,
// so a reported index of 0 can be told from no report.
struct GeneratorEditorCounter : YEventTarget
{
    void Changed(YOnNotifyParams*) { ++count; }
    void Item(YOnItemParams<int>* params)
    {
        ++count;
        item = params->item;
    }
    int count = 0;
    int item = -1;
};

// Hands the message straight to the viewer without a window or hit testing. The height is fixed at
// 10, so only x and the wheel vary between calls.
void Send(YSignalGeneratorViewer& viewer, YControlMessageType type, int x, int wheel = 0)
{
    YControlMessage m;
    m.type = type;
    m.x = x;
    m.y = 10;
    m.wheelDelta = wheel;
    viewer.ProcessMessage(&m);
}
} // namespace

TEST(YSignalGeneratorEditorTest, ShapeNamesAreFoundInAnyCaseAndOthersThrow)
{
    // The names are written in differing case on purpose. The expected number is the shape's
    // position as stored in `shapePosition`.
    const std::pair<const char*, double> cases[] = {
        {"sine", 5}, {"MESS", 15}, {"Rect-saw", 12}, {"Exponential", 0}};
    for (const auto& [name, index] : cases)
        EXPECT_EQ(YSignalGeneratorEditor::ParseShapeName(YString(name)), index) << name;
    // An unknown name has to raise an exception instead of falling back to some shape.
    EXPECT_THROW(YSignalGeneratorEditor::ParseShapeName(YString("Square")), YException);
}

TEST(YSignalGeneratorEditorTest, TheCaptionedEditorKeepsItsHelpButtonAndTheViewerGrowsBothWays)
{
    YControl parent(nullptr, YString("p"));
    YSignalGenerator generator;
    auto* editor = new YSignalGeneratorEditor(&parent, YString("g"), &generator, 0, 1);
    editor->SetCaption(YString("Shape"), 2);
    // Without a visible child whose help could keep it: the editor's own help keeps the button.
    for (YControl* child : editor->Children)
        child->Flags.Clear(Visible);
    editor->Initialize();
    EXPECT_NE(editor->CaptionButtonFlags & 8, 0);
    // Both stretch bits, 1 and 2, must be set, one for each direction.
    EXPECT_EQ(editor->viewer->GetStretchFlags(), 3);
}

TEST(YSignalGeneratorEditorTest, TheHarmonicAxisMarksEveryHarmonicAndOctaveBarsArePowersOfTwo)
{
    YControl parent(nullptr, YString("p"));
    YSignalGenerator generator;
    // Set before the editor is constructed, because the axis is examined right afterwards with no
    // refresh in between.
    generator.harmonicCount = 256;
    auto* editor = new YSignalGeneratorEditor(&parent, YString("g"), &generator, 0, 1);
    // One mark more than there are harmonics: 256 + 1.
    EXPECT_EQ(editor->harmonicAxis.GetMarks().size(), 257u);
    EXPECT_EQ(editor->magnitudesEditor->OverrideRendererX, &editor->harmonicAxis);
    std::vector<int> octaves;
    for (int i = 0; i < 32; ++i)
        if (YSignalGeneratorEditor::HarmonicBars::IsOctave(i))
            octaves.push_back(i);
    // Index i stands for harmonic i + 1, so the octaves are the indices one below a power of two:
    // 0, 1, 3, 7, 15 and 31 are harmonics 1, 2, 4, 8, 16 and 32.
    EXPECT_EQ(octaves, (std::vector<int>{0, 1, 3, 7, 15, 31}));
}

TEST(YSignalGeneratorEditorTest, InteractiveHarmonicBarsAreOutlinedWhenWideAndFilledWithTheColourWhenNarrow)
{
    struct Case
    {
        int32_t count;
        bool interactive;
        int edge;   // red of the left column of a full-height ordinary bar over black
        int inside; // red two columns further in (wide bars only)
    };
    // Opaque red: an even ordinary bar's shade is red at alpha (256 * 100) / 256.
    const Case cases[] = {
        {8, true, 255, 100}, {8, false, 100, 100}, {256, true, 255, -1}, {256, false, 100, -1}};
    for (const Case& c : cases)
    {
        YGraphEditor editor(nullptr, YString());
        editor.Size = {400, 200};
        // Set by hand because nothing lays out this parentless editor. The rectangle's right and
        // bottom are inclusive, hence 399 and 199.
        editor.ClientRect = {0, 0, 399, 199};
        editor.Initialize();
        float values[YSignalGenerator::kMaxHarmonics];
        std::fill(std::begin(values), std::end(values), 1.0f);
        // The bars keep a pointer to the count, so it needs a variable that lives as long as they
        // do.
        int32_t count = c.count;
        YSignalGeneratorEditor::HarmonicBars bars;
        bars.AttachData(values, false);
        bars.StepCount = &count;
        bars.OwnColor = YColor(255, 0, 0, 255);
        bars.GraphFlags.Set(GraphInteractive, c.interactive);
        editor.AddGraph(&bars, true);
        YBitmap bitmap(editor.Size);
        // An opaque black ground makes the red channel a direct reading of the painted alpha.
        bitmap.Fill(YColor(0, 0, 0, 255));
        YDrawerToYBitmap drawer(&bitmap);
        bars.Paint(&editor, drawer);
        const YRectT<int> g = editor.GetGraphRect();
        // The right edge is inclusive, so the width needs the extra 1.
        const double w = g.right + 1 - g.left;
        // Bar 2 is neither an octave nor odd.
        const int x0 = g.left + int(2 * w / c.count);
        const int y = (g.top + g.bottom) / 2;
        const auto red = [&](int x) { return int(bitmap.GetPixels()[y * bitmap.GetWidth() + x].red); };
        // A tolerance of 2 absorbs rounding in the blending.
        EXPECT_NEAR(red(x0), c.edge, 2) << c.count << " " << c.interactive;
        if (c.inside >= 0)
        {
            EXPECT_NEAR(red(x0 + 2), c.inside, 2) << c.count << " " << c.interactive;
        }
        // The bars are declared after the editor and so are destroyed before it. Taking them out
        // first keeps the editor from holding a pointer to a dead graph.
        editor.RemoveGraph(&bars);
    }
}

TEST(YSignalGeneratorEditorTest, SectionsEditTheGeneratorInPlaceAndRaiseTheMainChange)
{
    YControl parent(nullptr, YString("p"));
    YSignalGenerator generator;
    // YEditorMode is global, so its old value is kept and put back as soon as the editor is built.
    // With -1 passed for the kind, the editor takes the mode in force at construction and still
    // answers 2 after the global has been restored.
    const int32_t mode = YEditorMode;
    YEditorMode = 2;
    auto* editor = new YSignalGeneratorEditor(&parent, YString("g"), &generator, -1, 0);
    YEditorMode = mode;
    EXPECT_EQ(editor->GetControlKind(), 2);
    GeneratorEditorCounter main;
    GeneratorEditorCounter changes;
    editor->OnMainChange.AddHandler(&main, &GeneratorEditorCounter::Changed);
    editor->OnChange.AddHandler(&changes, &GeneratorEditorCounter::Changed);
    auto* smoothness = static_cast<YControlValue*>(editor->sectionControls[3]);
    ASSERT_NE(smoothness, nullptr);
    ASSERT_TRUE(smoothness->GetValue()->SetValue01(0.5));
    // Setting the value and announcing it are separate steps. The counts of 1 below show that the
    // two together raise each event once.
    smoothness->ExecuteOnChange();
    EXPECT_DOUBLE_EQ(generator.smoothness, 0.5);
    EXPECT_EQ(main.count, 1);
    EXPECT_EQ(changes.count, 1);
}

TEST(YSignalGeneratorEditorTest, TheViewerDragsWheelsAndResetsThePhaseWithinItsRange)
{
    YControl parent(nullptr, YString("p"));
    YSignalGenerator generator;
    auto* editor = new YSignalGeneratorEditor(&parent, YString("g"), &generator, 0, 1);
    GeneratorEditorCounter phase;
    editor->OnPhaseChange.AddHandler(&phase, &GeneratorEditorCounter::Changed);
    YSignalGeneratorViewer& viewer = *editor->viewer;
    // Nothing lays the viewer out here, so it gets a width by hand: 0 to 199 inclusive is 200
    // pixels, the distance that makes up a full turn of the phase.
    viewer.ClientRect = {0, 0, 199, 91};
    double& p = generator.transformations.phase;
    struct Case
    {
        YControlMessageType type;
        int wheel;
        double expected;
    };
    // One wheel notch of 120 adds 0.01, so the 240 that follows adds 0.02 and brings the sum to
    // 0.03.
    Send(viewer, YControlMessageType::MouseWheel, 0, 120);
    EXPECT_NEAR(p, 0.01, 1e-12);
    Send(viewer, YControlMessageType::MouseWheel, 0, 240);
    EXPECT_NEAR(p, 0.03, 1e-12);
    Send(viewer, YControlMessageType::LeftDoubleClick, 0);
    EXPECT_EQ(p, 0.0);
    // Pressing only sets the start of the drag. The phase follows the distance from there: 100 of
    // 200 pixels gives 0.5, and 400 pixels would give 2.0 but stops at 1.0.
    Send(viewer, YControlMessageType::LeftDown, 0);
    Send(viewer, YControlMessageType::MouseMove, 100);
    EXPECT_NEAR(p, 0.5, 1e-12);
    Send(viewer, YControlMessageType::MouseMove, 400);
    EXPECT_EQ(p, 1.0);
    Send(viewer, YControlMessageType::LeftUp, 0);
    // Two wheel turns, one double click and two moves make five changes. The press and the release
    // raise none.
    EXPECT_EQ(phase.count, 5);
}

TEST(YSignalGeneratorEditorTest, ConvertingToHarmonicsSwitchesThePanelAndDisablesTheButton)
{
    YControl parent(nullptr, YString("p"));
    YSignalGenerator generator;
    auto* editor = new YSignalGeneratorEditor(&parent, YString("g"), &generator, 0, 1);
    EXPECT_TRUE(editor->normalPanel->Flags.Get(Visible));
    // The handler ignores its parameters here, so null will do. It changes the generator's mode
    // and swaps the visible panel in the same call, without a layout or event pass.
    editor->OnConvertToHarmonicsClick(nullptr);
    EXPECT_EQ(generator.mode, int32_t(YSignalGenerator::ModeHarmonics));
    EXPECT_TRUE(editor->harmonicsPanel->Flags.Get(Visible));
    EXPECT_FALSE(editor->normalPanel->Flags.Get(Visible));
    EXPECT_FALSE(editor->convertButton->Flags.Get(Enabled));
    // A sine: the fundamental carries nearly everything.
    EXPECT_GT(generator.magnitudes[0], 0.5f);
    EXPECT_LT(generator.magnitudes[2], 0.05f);
}

TEST(YSignalGeneratorEditorTest, TheWindowsEditTheGeneratorAndReportStepsAndTheCustomShape)
{
    // Comes before everything else so that it is torn down last, after the window and its editors.
    GeneratorModuleScope scope;
    YHeadlessWindows gui;
    YShotStyle shotStyle(gui);
    std::unique_ptr<YWindow> window = gui.MakeWindow({40, 40}, {520, 260});
    YSignalGenerator generator;
    // A fraction between two shapes, so the picture shows a blend instead of a pure shape.
    generator.shapePosition = 3.3;
    generator.stepDepth = 0.3;
    auto* editor = new YSignalGeneratorEditor(window.get(), YString("g"), &generator, 0, 1);
    window->SetClientControl(editor);
    // The window grows to what the editor needs, so that no label is cut.
    window->Flags.Set(AutoDetectMinimalSize);
    window->Flags.Set(AutoSize);
    window->ShowWindow();
    YShootDialog(gui, *window, "signalgenerator-normal");
    EXPECT_GE(editor->Size.x, editor->MinimalSize.x);

    GeneratorEditorCounter steps;
    editor->OnStepChange.AddHandler(&steps, &GeneratorEditorCounter::Item);
    editor->OnStepSequencerClick(nullptr);
    YSignalGeneratorStepSequencerEditor* stepWindow = editor->GetStepSequencerWindow();
    ASSERT_NE(stepWindow, nullptr);
    YShootDialog(gui, *stepWindow, "signalgenerator-steps");
    const YRectT<int>& g = stepWindow->GetGraphEditor()->GetGraphRect();
    YControlMessage m;
    m.type = YControlMessageType::LeftDown;
    m.modifiers = YModifierLeft;
    // 5/16 of the width is the middle of its third eighth, well away from both step borders, and
    // the report must name index 2.
    m.x = g.left + (g.right - g.left) * 5 / 16;
    // Two pixels below the top edge, so the step must come out close to 1, which the check against
    // 0.9 allows for.
    m.y = g.top + 2;
    // The graph's mouse handler is called directly, so the test does not depend on hit testing in
    // the window.
    stepWindow->graph.OnMouse(stepWindow->GetGraphEditor(), &m);
    EXPECT_EQ(steps.item, 2);
    EXPECT_GT(generator.stepValues[2], 0.9f);

    GeneratorEditorCounter custom;
    editor->OnCustomShapeChange.AddHandler(&custom, &GeneratorEditorCounter::Changed);
    editor->OnCustomShapeClick(nullptr);
    YSignalGeneratorEnvelopeEditor* shapeWindow = editor->GetCustomShapeWindow();
    ASSERT_NE(shapeWindow, nullptr);
    // Comparing addresses proves that the window edits the generator's own envelope and not a
    // copy.
    EXPECT_EQ(shapeWindow->GetGraph().GetEnvelope(), &generator.customShape);
    EXPECT_EQ(shapeWindow->presets.FamilyId, YString("YSignalGeneratorCustomShape"));
    YShootDialog(gui, *shapeWindow, "signalgenerator-customshape");
    // Stands in for a user edit. The envelope itself is unchanged, and only the path of the event
    // to the editor is tested.
    shapeWindow->GetGraph().NotifyChanged();
    EXPECT_EQ(custom.count, 1);

    editor->OnConvertToHarmonicsClick(nullptr);
    // Converting swaps the panels, so the window is laid out again before the picture is taken.
    window->RecomputeLayout();
    YShootDialog(gui, *window, "signalgenerator-harmonics");
}

TEST(YSignalGeneratorEditorTest, TheHarmonicsPanelRowsTheCountGeneratorAndRandomAndNamesBothGraphs)
{
    GeneratorModuleScope scope;
    YHeadlessWindows gui;
    YShotStyle shotStyle(gui);
    std::unique_ptr<YWindow> window = gui.MakeWindow({40, 40}, {560, 320});
    YSignalGenerator generator;
    // The mode and all harmonics are filled in before the editor is built, so its first layout is
    // already the harmonics panel.
    generator.mode = YSignalGenerator::ModeHarmonics;
    generator.harmonicCount = 16;
    for (int i = 0; i < 16; ++i)
    {
        // Levels fall as 1, 1/2, 1/3 and so on, and phases cycle through 0, 0.25, 0.5 and 0.75,
        // which gives bars of clearly different heights in both graphs.
        generator.magnitudes[i] = 1.0f / float(i + 1);
        generator.phases[i] = float(i % 4) / 4.0f;
    }
    auto* editor = new YSignalGeneratorEditor(window.get(), YString("g"), &generator, 0, 1);
    window->SetClientControl(editor);
    window->Flags.Set(AutoDetectMinimalSize);
    window->ShowWindow();
    gui.Tick();
    YShootDialog(gui, *window, "signalgenerator-harmonics-panel");

    // A column left of the graphs: the labelled count, an 8-pixel gap, "Generator" with its icon, then
    // "Random".
    YControl* panel = editor->harmonicsPanel;
    const auto rect = [&](const char* id)
    {
        YControl* control = YFindControlById(panel, id);
        EXPECT_NE(control, nullptr) << id;
        // An empty rectangle for a missing control lets the test go on and report every missing id
        // instead of crashing on the first.
        return control != nullptr ? control->GetWindowRect() : YRectT<int>{};
    };
    const YRectT<int> label = rect("HarmonicsLabel");
    const YRectT<int> count = rect("Harmonics");
    const YRectT<int> spacer = rect("spacer");
    const YRectT<int> generatorButton = rect("Generator");
    const YRectT<int> random = rect("Random");
    EXPECT_LT(label.bottom, count.top);
    EXPECT_LT(count.bottom, spacer.top);
    // Rectangles include their bottom row, so the height is bottom + 1 - top.
    EXPECT_EQ(spacer.bottom + 1 - spacer.top, 8);
    EXPECT_LT(spacer.bottom, generatorButton.top);
    EXPECT_LT(generatorButton.bottom, random.top);
    EXPECT_LT(random.right, editor->magnitudesEditor->GetWindowRect().left);
    YControl* generatorControl = YFindControlById(panel, "Generator");
    ASSERT_NE(generatorControl, nullptr);
    EXPECT_EQ(generatorControl->MinimalClientSize.x, 32);
    const YContent content = static_cast<YControlContent*>(generatorControl)->GetContent();
    EXPECT_EQ(YTestText(content.GetText()), "Generator");
    EXPECT_EQ(content.GetData().image.id, YParseStdIcon(YString("settings")));

    // Each graph carries its name on the left of its bars.
    const std::pair<YGraphEditor*, const char*> graphs[] = {{editor->magnitudesEditor, "Level"},
                                                            {editor->phasesEditor, "Phase"}};
    for (const auto& [graphEditor, name] : graphs)
    {
        YControl* graphName = YFindControlById(graphEditor, "GraphName");
        ASSERT_NE(graphName, nullptr) << name;
        EXPECT_EQ(graphName->Parent, graphEditor);
        EXPECT_EQ(YTestText(static_cast<YControlContent*>(graphName)->GetContent().GetText()), name);
        // The graph rectangle is relative to its editor, while the name's rectangle is relative to
        // the window. Adding the editor's left edge brings both to the same origin.
        EXPECT_LT(graphName->GetWindowRect().right,
                  graphEditor->GetGraphRect().left + graphEditor->GetWindowRect().left);
    }
    window->HandleWindowHidden();
}

TEST(YSignalGeneratorEditorTest, TheShapeMenuChoosesAWholeShapeAndTogglesNormalisation)
{
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window = gui.MakeWindow({40, 40}, {520, 260});
    YSignalGenerator generator;
    // A fractional position, so choosing a menu item visibly replaces it with a whole number.
    generator.shapePosition = 3.3;
    auto* editor = new YSignalGeneratorEditor(window.get(), YString("g"), &generator, 0, 1);
    window->SetClientControl(editor);
    window->ShowWindow();
    gui.Tick();
    editor->ShowShapeMenu(nullptr);
    YMenu* menu = editor->GetShapeMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->ColumnCount, 2);
    // For the shapes, an item's id equals its place in the menu and its shape position. Commands
    // use ids from 100 upwards, and normalisation, 102, is the last item.
    EXPECT_EQ(menu->GetItem(13)->Id, 13u);
    EXPECT_EQ(menu->GetItem(menu->GetItemCount() - 1)->Id, 102u);
    GeneratorEditorCounter main;
    editor->OnMainChange.AddHandler(&main, &GeneratorEditorCounter::Changed);
    editor->ChooseShapeMenuItem(11);
    EXPECT_EQ(generator.shapePosition, 11.0);
    EXPECT_EQ(main.count, 1);
    const bool normalize = generator.normalize;
    // Toggling normalisation must leave the shape alone. It also raises no main change, since the
    // count is still 1 at the end.
    editor->ChooseShapeMenuItem(102);
    EXPECT_EQ(generator.normalize, !normalize);
    // An id that belongs to no item is ignored: neither the position nor the event count moves.
    editor->ChooseShapeMenuItem(500);
    EXPECT_EQ(generator.shapePosition, 11.0);
    EXPECT_EQ(main.count, 1);
    menu->Close();
    // Runs what is still queued after closing the menu while the window and editor exist.
    YEventProcessor::GetGlobal().ProcessEvents();
}

TEST(YSignalGeneratorEditorTest, TheAdvancedWindowReportsTransformationsAndAddedHarmonicsByIndex)
{
    GeneratorModuleScope scope;
    YHeadlessWindows gui;
    YShotStyle shotStyle(gui);
    std::unique_ptr<YWindow> window = gui.MakeWindow({40, 40}, {520, 260});
    YSignalGenerator generator;
    auto* editor = new YSignalGeneratorEditor(window.get(), YString("g"), &generator, 0, 1);
    window->SetClientControl(editor);
    window->ShowWindow();
    editor->OnAdvancedClick(nullptr);
    YSignalGeneratorEditorAdvanced* advanced = editor->GetAdvancedWindow();
    ASSERT_NE(advanced, nullptr);
    // Both transformation flags off: the panel starts collapsed.
    EXPECT_TRUE(advanced->transformations->IsCollapsed());
    YShootDialog(gui, *advanced, "signalgenerator-advanced");

    GeneratorEditorCounter transformations;
    GeneratorEditorCounter levels;
    GeneratorEditorCounter phases;
    editor->OnTransformationsChange.AddHandler(&transformations, &GeneratorEditorCounter::Changed);
    editor->OnShapeHarmonicLevelChange.AddHandler(&levels, &GeneratorEditorCounter::Item);
    editor->OnShapeHarmonicPhaseChange.AddHandler(&phases, &GeneratorEditorCounter::Item);
    // Finds a control by id, moves it and raises its change as a user would. An ASSERT inside
    // leaves only this lambda, so the test itself goes on after a failure.
    auto change = [&](const char* id, double x)
    {
        YControl* control = nullptr;
        // A std::function is used because the search calls itself. It does not stop at a match, so
        // if an id occurred twice, the last one visited would win.
        std::function<void(YControl*)> find = [&](YControl* root)
        {
            for (YControl* child : root->Children)
            {
                if (child->Id == YString(id))
                    control = child;
                find(child);
            }
        };
        find(advanced);
        ASSERT_NE(control, nullptr) << id;
        ASSERT_TRUE(static_cast<YControlValue*>(control)->GetValue()->SetValue01(x));
        control->ExecuteOnChange();
    };
    change("Skew", 0.75);
    // The slider's 0 to 1 maps to -1 to 1: 2 * 0.75 - 1 = 0.5.
    EXPECT_DOUBLE_EQ(generator.transformations.skew, 0.5);
    EXPECT_EQ(transformations.count, 1);
    change("3phase", 0.25);
    // The ids carry the harmonic's number while the arrays start at the second harmonic, so the
    // index is the number minus 2: "3phase" is index 1 and "5" is index 3.
    EXPECT_DOUBLE_EQ(generator.transformations.harmonicPhase[1], 0.25);
    EXPECT_EQ(phases.item, 1);
    change("5", 1.0);
    EXPECT_DOUBLE_EQ(generator.transformations.harmonicWeight[3], 1.0);
    EXPECT_EQ(levels.item, 3);
    // Harmonic edits go out through their own indexed events. The transformations count remains at
    // the 1 from the skew.
    EXPECT_EQ(transformations.count, 1);
}

TEST(YSignalGeneratorEditorTest, TheAdvancedWindowTakesACustomSampleFromAFileAndKeepsItsOwnOnAFailedLoad)
{
    GeneratorModuleScope scope;
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window = gui.MakeWindow({40, 40}, {520, 260});
    YSignalGenerator generator;
    auto* editor = new YSignalGeneratorEditor(window.get(), YString("g"), &generator, 0, 1);
    window->SetClientControl(editor);
    window->ShowWindow();
    editor->OnAdvancedClick(nullptr);
    YSignalGeneratorEditorAdvanced* advanced = editor->GetAdvancedWindow();
    ASSERT_NE(advanced, nullptr);

    // A ramp of 100 frames at half scale: normalised to a peak of 1.
    std::string data;
    for (int i = 0; i < 100; ++i)
        YPutLE(data, uint16_t(int16_t(i * 160)), 2);
    const std::string good = scope.home.Path() + "/ramp.wav";
    std::ofstream(good, std::ios::binary) << YWaveFile(1, 1, 44100, 16, data);
    advanced->LoadCustomSample(YString(good.c_str()));
    EXPECT_TRUE(generator.customSampleEnabled);
    // The ramp ends at its peak, so the last table entry must be exactly 1 after normalising.
    EXPECT_FLOAT_EQ(generator.GetCustomSample()[YSignalGenerator::kTableSize - 1], 1.0f);
    EXPECT_TRUE(advanced->customSamplePanel->Flags.Get(ContentEnabled));

    const struct
    {
        const char* name;
        std::string bytes;
        const char* message;
    } bad[] = {{"noise.wav", "not audio", nullptr},
               {"missing.flac", "", nullptr},
               {"empty.wav", YWaveFile(1, 1, 44100, 16, std::string(1, char(0))), "Empty audio file."}};
    for (const auto& b : bad)
    {
        const std::string path = scope.home.Path() + "/" + b.name;
        if (!b.bytes.empty())
            std::ofstream(path, std::ios::binary) << b.bytes;
        // A new catcher for each file, so `seen` starts again from zero.
        YMessageBoxCatcher notice;
        notice.Arm();
        advanced->LoadCustomSample(YString(path.c_str()));
        EXPECT_EQ(notice.seen, 1) << b.name;
        if (b.message != nullptr)
        {
            EXPECT_NE(notice.message.find(b.message), std::string::npos) << notice.message;
        }
        // The end of the earlier ramp is still in place, so a failed load has not touched the
        // table.
        EXPECT_FLOAT_EQ(generator.GetCustomSample()[YSignalGenerator::kTableSize - 1], 1.0f) << b.name;
    }
}

TEST(YSignalGeneratorEditorTest, RandomSettingsComeFromThePresetsThroughTheButtonTheMenuAndTheCaption)
{
    GeneratorModuleScope scope;
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window = gui.MakeWindow({40, 40}, {520, 260});
    YSignalGenerator generator;
    // In this mode the randomising shows in the magnitudes and phases, which are the fields
    // compared below.
    generator.mode = YSignalGenerator::ModeHarmonics;
    auto* editor = new YSignalGeneratorEditor(window.get(), YString("g"), &generator, 0, 1);
    window->SetClientControl(editor);
    window->ShowWindow();
    gui.Tick();
    std::vector<YString> captions;
    for (const auto& button : editor->CaptionButtons)
        captions.push_back(button->id);
    // Checks only that these buttons are present, not their order or whether there are others.
    for (const char* id : {"Random", "PresetsButton", "Copy", "Paste"})
        EXPECT_NE(std::find(captions.begin(), captions.end(), YString(id)), captions.end()) << id;
    EXPECT_EQ(editor->GetPresetManager().FamilyId, YString("YSignalGenerator"));

    // With no presets stored, random settings are new random harmonics (the harmonics mode's own).
    const std::function<void()> ways[] = {[&] { editor->randomizeButton->Click(0, 0); },
                                          [&] { editor->ChooseShapeMenuItem(101); },
                                          [&] { editor->GetPresetManager().RandomizeFromPresets(); }};
    int way = 0;
    for (const auto& randomize : ways)
    {
        // Declared inside the loop so that each way is counted from zero.
        GeneratorEditorCounter changes;
        editor->OnChange.AddHandler(&changes, &GeneratorEditorCounter::Changed);
        // A level and a phase are added into one number as a cheap fingerprint of the harmonics.
        const float before = generator.magnitudes[1] + generator.phases[2];
        randomize();
        // The result is read only after the queue has been worked off, so work that was put off
        // until then is included.
        YEventProcessor::GetGlobal().ProcessEvents();
        EXPECT_NE(generator.magnitudes[1] + generator.phases[2], before) << way;
        // At least one change is asked for, not exactly one, because a way of randomising may
        // report more than once.
        EXPECT_GE(changes.count, 1) << way;
        ++way;
    }

    editor->ChooseShapeMenuItem(100);
    EXPECT_NE(editor->GetPresetManager().Window, nullptr);

    // The owner's manager takes the place of the editor's own.
    YSignalGeneratorPresetOwner owner{&generator};
    YSignalGeneratorEditor::PresetManager outside;
    outside.SetFamily(&owner, YString("YSignalGenerator"), nullptr);
    editor->SetPresetManager(&outside);
    EXPECT_EQ(&editor->GetPresetManager(), &outside);
    GeneratorEditorCounter loaded;
    editor->OnChange.AddHandler(&loaded, &GeneratorEditorCounter::Changed);
    // Raised by the outside manager and counted at the editor, which proves that SetPresetManager
    // also connected its notifications.
    outside.NotifyPresetLoaded();
    EXPECT_EQ(loaded.count, 1);
    // The outside manager and its owner are declared after the window and would be destroyed
    // before it. Destroying the window here ends the editor while the manager it points to is
    // still alive.
    window.reset();
}

TEST(YSignalGeneratorEditorTest, HelpResetAndStateGoThroughTheGenerator)
{
    GeneratorModuleScope scope;
    YControl parent(nullptr, YString("p"));
    YSignalGenerator generator;
    auto* editor = new YSignalGeneratorEditor(&parent, YString("g"), &generator, 0, 1);
    YXmlItem help("help");
    editor->GenerateHelp(help);
    // The second argument differs from the expected result, so an attribute that was never written
    // would be noticed.
    EXPECT_EQ(help.GetAttribute(YString("info"), YString("x")), YString());
    editor->SetHelp(YString("<name>Shape</name>"));
    editor->GenerateHelp(help);
    EXPECT_EQ(help.GetAttribute(YString("info"), YString()), YString("<name>Shape</name>"));

    // Documenting converts the shape into harmonics and comes back to the normal mode, also when the
    // harmonics panel cannot be shown.
    YMemoryStream page;
    YDocumentationContext context(&page);
    YTemporaryFolder images;
    context.imagesFolder = YString::FromUTF8(images.Path().c_str());
    generator.shapePosition = 5.0;
    generator.Render();
    // Clears the first levels, so that a large fundamental afterwards can only come from the
    // conversion done while documenting.
    std::fill(generator.magnitudes, generator.magnitudes + 4, 0.0f);
    // The editor sits in a bare parent without a window, so showing the harmonics panel fails. The
    // mode must be put back on this path too, or the user's shape would be left converted.
    EXPECT_THROW(editor->GenerateDoc(&context), YException);
    EXPECT_EQ(generator.mode, YSignalGenerator::ModeNormal);
    EXPECT_GT(generator.magnitudes[0], 0.5f);
    EXPECT_FALSE(editor->harmonicsPanel->Flags.Get(Visible));

    // These values differ from what a reset gives, so the test can tell the reset and the reload
    // apart.
    generator.shapePosition = 7.5;
    generator.smoothness = 0.9;
    generator.mode = YSignalGenerator::ModeHarmonics;
    YXmlItem state("state");
    EXPECT_TRUE(editor->SaveState(state));
    ASSERT_NE(state.FindSubItem(YString("value")), nullptr);

    editor->ResetToDefault();
    const double reset[][2] = {{generator.envelopeDepth, 0.25},
                               {generator.stepDepth, 0.25},
                               {generator.smoothness, 0.5},
                               {double(generator.mode), double(YSignalGenerator::ModeNormal)}};
    for (const auto& r : reset)
        EXPECT_EQ(r[0], r[1]);
    EXPECT_FALSE(editor->harmonicsPanel->Flags.Get(Visible));

    editor->LoadState(state);
    EXPECT_EQ(generator.shapePosition, 7.5);
    EXPECT_EQ(generator.smoothness, 0.9);
    // Loading has to restore the visible panel as well as the generator's fields.
    EXPECT_TRUE(editor->harmonicsPanel->Flags.Get(Visible));

    // A state whose custom sample is cut short changes nothing.
    std::function<YXmlItem*(YXmlItem&)> find = [&](YXmlItem& item) -> YXmlItem*
    {
        if (item.GetName() == YString("CustomSample"))
            return &item;
        for (int i = 0; i < item.GetSubItemCount(); ++i)
            if (YXmlItem* found = find(*item.GetSubItemAt(i)))
                return found;
        return nullptr;
    };
    generator.mode = YSignalGenerator::ModeNormal;
    // Switched on before saving so that the state contains a custom sample to damage.
    generator.customSampleEnabled = true;
    generator.customSampleDepth = 0.5;
    YXmlItem cut("state");
    editor->SaveState(cut);
    YXmlItem* sample = find(cut);
    ASSERT_NE(sample, nullptr);
    sample->SetText(YString("AAAA"));
    // Both fields now differ from what was saved: the state holds a depth of 0.5. If loading wrote
    // fields before it met the damaged sample, the checks below would find the saved values
    // instead of 0.7 and 0.3.
    generator.customSampleDepth = 0.7;
    generator.harmonicity = 0.3;
    EXPECT_THROW(editor->LoadState(cut), YException);
    EXPECT_EQ(generator.customSampleDepth, 0.7);
    EXPECT_EQ(generator.harmonicity, 0.3);
}

TEST(YSignalGeneratorEditorTest, TheDescriptionLoaderBuildsAnEditorOfItsOwnGeneratorOnceRegistered)
{
    YControl::YXmlLoader& loader = YControl::YXmlLoader::Get();
    // The loader is shared by the whole process, so the other creators are registered before
    // counting. Only a second registration of this editor could then change the number.
    loader.RegisterAll();
    YSignalGeneratorEditor::RegisterWithLoader();
    const int count = loader.GetCreatorCount();
    YSignalGeneratorEditor::RegisterWithLoader();
    EXPECT_EQ(loader.GetCreatorCount(), count);
    YControl parent(nullptr, YString("p"));
    YXmlItem xml = YParseXml(R"(<w><signalgeneratoreditor id="shape" type="saw"/></w>)");
    parent.LoadChildrenXml(xml, false);
    ASSERT_EQ(parent.Children.size(), 1u);
    // The cast also checks the type: any other kind of control gives null and stops the test.
    auto* editor = dynamic_cast<YSignalGeneratorEditor*>(parent.Children[0]);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Id, YString("shape"));
    // The `type` attribute is read as a shape name, and "saw" is position 13.
    EXPECT_EQ(editor->GetGenerator().shapePosition, 13.0);
    // No kind is given in the description, so the editor takes the global mode.
    EXPECT_EQ(editor->GetControlKind(), YEditorMode);

    YXmlItem bad = YParseXml(R"(<w><signalgeneratoreditor type="square"/></w>)");
    // "square" is not a shape name, so the exception from reading the name has to reach the caller
    // of the description loader.
    EXPECT_THROW(parent.LoadChildrenXml(bad, false), YException);
}

TEST(YSignalGeneratorEditorTest, TheNormalPanelStacksItsTrackersOverTheViewerAndF1ShowsEachModesHelp)
{
    YHeadlessWindows gui;
    YShotStyle style(gui);
    // Set up before the editor is built, so the shipped help texts are there when its panels
    // receive theirs.
    YShippedDocumentation documentation;
    auto window = gui.MakeWindow({10, 10}, {640, 380});
    window->Flags.Set(AutoDetectMinimalSize);
    YSignalGenerator generator;
    auto* editor = new YSignalGeneratorEditor(window.get(), YString("g"), &generator, 0, 1);
    window->SetClientControl(editor);
    window->ShowWindow();
    gui.Tick();

    // "Trackers" holds the sections and "Advanced"; the viewer fills the rest of the panel under it.
    YControl* trackers = YFindControlById(editor->normalPanel, "Trackers");
    ASSERT_NE(trackers, nullptr);
    EXPECT_EQ(trackers->Parent, editor->normalPanel);
    for (const char* id : {"Shape", "EnvelopeDepth", "StepDepth", "Smoothness", "Advanced"})
        EXPECT_NE(YFindControlById(trackers, id), nullptr) << id;
    EXPECT_EQ(editor->viewer->Parent, editor->normalPanel);
    // The trackers' bottom row and the viewer's top row may coincide, but the viewer must not
    // start any higher.
    EXPECT_GE(editor->viewer->GetWindowRect().top, trackers->GetWindowRect().bottom);
    EXPECT_LE(YFindControlById(trackers, "Advanced")->Size.y, trackers->Size.y);
    YShootDialog(gui, *window, "signal-generator-normal");

    // F1 over the preview tells the normal mode; in the harmonics mode over its panel, the harmonics.
    EXPECT_NE(
        YHelpUnderF1(gui, *editor->viewer).find(YShippedDocumentation::Text("F_SignalGenerator_Normal")),
        std::string::npos);
    generator.mode = YSignalGenerator::ModeHarmonics;
    // Writing the mode field alone does not switch the panels. The controls are updated, then the
    // window is laid out, then a tick runs, so that the harmonics panel has its final place before
    // F1 is tried over it.
    editor->UpdateModeControls();
    window->RecomputeLayout();
    gui.Tick();
    // First the text stored on the panel is compared, then what F1 really shows, so a failure
    // tells a wrong text from a wrong lookup.
    EXPECT_EQ(YTestText(editor->harmonicsPanel->Help),
              YShippedDocumentation::Text("F_SignalGenerator_Harmonics"));
    EXPECT_NE(YHelpUnderF1(gui, *editor->harmonicsPanel, YOwnPointOf(*editor->harmonicsPanel))
                  .find(YShippedDocumentation::Text("F_SignalGenerator_Harmonics")),
              std::string::npos);
    window->HandleWindowHidden();
}
