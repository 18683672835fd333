// YSignalGeneratorEditor: both mode panels, the sections, the harmonic bars, the sub-windows and the events.
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"

#include "core/YException.h"
#include "core/containers/YEnumNameDictionary.h"
#include "core/module/YStartup.h"
#include "dsp/generator/YSignalGeneratorShapes.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditorAdvanced.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditorHarmonicsGenerator.h"
#include "effectbase/editors/graphs/YSignalGeneratorViewer.h"
#include "effectbase/editors/graphs/YSignalGeneratorWindows.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "gui/controls/YSpacer.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/controls/YXmlLoader.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/menus/YMenu.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/values/YControlValue.h"
#include "gui/widgets/values/YValueButton.h"
#include "gui/windows/YWindows.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueNumber.h"
#include "values/YValueUnits.h"

#include <algorithm>
#include <cmath>

namespace
{
YString T(const char* text)
{
    return YTranslate(YString(text));
}

// The position in this list is the shape number: ParseShapeName returns it as a shape position,
// and the shape menu uses it as item id and as the index for GetNamedShape. Moving an entry
// changes what an XML "type" attribute and a menu choice select. "Sine" stands at 5, the position
// the constructor falls back to.
const char* const kShapeNames[] = {
    "Exponential", "Triangle",  "Sine power 8",   "Sine power 4", "Sine square",
    "Sine",        "Harmonics", "More harmonics", "Disharmonics", "Sine square root",
    "Sine 4-root", "Rectangle", "Rect-saw",       "Saw",          "Noise",
    "Mess"};

// Creates the button without a click handler or a place in the layout; the constructor adds both
// afterwards, so that the two mode buttons can share one handler.
YButton* ModeButton(YControl* parent, const char* id, const char* caption, const char* help)
{
    YContent content(T(caption), 24);
    content.SetFont(uint32_t(YStdFont::Bold));
    auto* button = new YButton(parent, YString(id), content);
    button->SetHelp(T(help));
    return button;
}
} // namespace

// Draws one bar per step from the row of BaseValue to the row of the step's value, and lays a
// translucent full-height column over the octave bars.
void YSignalGeneratorEditor::HarmonicBars::Paint(YGraphEditor* editor, YDrawer& drawer)
{
    const YRectT<int>& g = editor->GetGraphRect();
    const int n = StepCount != nullptr ? *StepCount : 0;
    const float* values = GetSteps();
    const double w = g.right + 1 - g.left;
    const double span = Maximum - Minimum;
    // The order of the tests matters: n is known to be at least 1 before w / n is evaluated. Bars
    // narrower than one pixel are not drawn, so 300 steps in a graph 200 pixels wide leave it
    // empty, and a zero span would divide by zero below.
    if (n < 1 || values == nullptr || w / n < 1.0 || span == 0.0)
        return;
    YDrawerClipper clipper(drawer);
    clipper.SetClip(g, true);
    if (clipper.IsEmpty())
        return;
    const YColor c = GetColor(editor, drawer);
    YColor column = drawer.GetColor(4);
    // Scales the alpha by 50/256 in integers. The + 1 makes a full alpha of 255 count as 256,
    // which gives exactly 50.
    column.alpha = uint8_t((column.alpha + 1) * 50 / 256);
    // The same alpha scaling for the bar colour. With scales up to 180 the result stays within a
    // byte.
    auto shade = [&](int scale)
    {
        YColor s = c;
        s.alpha = uint8_t((c.alpha + 1) * scale / 256);
        return s;
    };
    // Pixels per unit of value. The rectangle's edges are inclusive, so rows 0 to 99 with a span
    // of 1 give 100; the value at Maximum then lands on row -1, which the clamps below bring back
    // to row 0.
    const double unit = (g.bottom + 1 - g.top) / span;
    const int base = g.bottom - int((BaseValue - Minimum) * unit);
    const bool interactive = GraphFlags.Get(GraphInteractive);
    for (int i = 0; i < n; ++i)
    {
        // Both edges come from the exact fraction and not from a rounded bar width, so neighbours
        // leave no gap and do not overlap. For a width of 100 and three steps the bars cover 0-32,
        // 33-65 and 66-99.
        const int x0 = g.left + int(i * w / n);
        const int x1 = g.left - 1 + int((i + 1) * w / n);
        // A NaN or infinite step is drawn as 0, because converting such a value to int is
        // undefined.
        const double v = std::isfinite(values[i]) ? values[i] : 0.0;
        const int y = g.bottom - int((v - Minimum) * unit);
        const bool octave = IsOctave(i);
        // Octave bars are more opaque than the others, and within both groups even and odd steps
        // differ a little so that adjacent bars stay distinguishable.
        const YColor fill = octave ? shade(i % 2 == 0 ? 180 : 150) : shade(i % 2 == 0 ? 100 : 80);
        // Rows grow downwards, so min and max sort the two ends: a value below BaseValue gives a
        // bar that hangs down from the base line. The clamps keep values outside Minimum to
        // Maximum inside the graph.
        PaintBar(drawer,
                 {x0, std::clamp(std::min(base, y), g.top, g.bottom), x1,
                  std::clamp(std::max(base, y), g.top, g.bottom)},
                 fill, c, interactive);
        // The column spans the whole height and not just the bar, so an octave can be found even
        // when its level is zero.
        if (octave)
            drawer.FillRectangle({x0, g.top, x1, g.bottom}, column, YColorOp::Alphablend);
    }
}

// A generator passed in is borrowed and must outlive the editor; with null the editor creates and
// owns one. A negative controlKind selects YEditorMode. The controls are bound to the generator's
// fields by reference or pointer, so an edit writes straight into the generator and the handlers
// only have to render and notify.
YSignalGeneratorEditor::YSignalGeneratorEditor(YControl* parent, const YString& id,
                                               YSignalGenerator* generator, int32_t controlKind,
                                               int32_t layoutMode)
    : YControl(parent, id)
    , m_kind(controlKind < 0 ? YEditorMode : controlKind)
    , m_ownGenerator(generator == nullptr ? std::make_unique<YSignalGenerator>() : nullptr)
    , m_generator(generator != nullptr ? generator : m_ownGenerator.get())
    , m_ownPresetOwner{m_generator}
    , m_ownPresets(std::make_unique<PresetManager>())
    , m_presets(m_ownPresets.get())
{
    YSignalGenerator& gen = *m_generator;
    SetStandardSize();
    // The manager keeps the address of a field of the generator. This binding and the family are
    // set up before AttachPresets asks the manager for its bars.
    m_ownPresets->CurrentPresetRef = &gen.currentPreset;
    m_ownPresets->SetFamily(&m_ownPresetOwner, YString("YSignalGenerator"), nullptr);
    AttachPresets();

    auto* modes = new YLayoutLeft(this);
    YContent dice;
    dice.Edit().SetIcon(YParseStdIcon(YString("randomize")));
    randomizeButton =
        new YButton(this, YString("Randomize"), dice, this, &YSignalGeneratorEditor::OnRandomizeClick);
    randomizeButton->LayoutRatio.y = 0;
    randomizeButton->SetHelp(T("<name><img icon=randomize> button</name> generates random settings from the "
                               "presets."));
    modes->AddControl(randomizeButton);
    normalButton = ModeButton(this, "ModeShape", "Normal",
                              "<name>Normal</name> mode edits the shape; meant for low-frequency use.");
    convertButton = new YButton(this, YString("ConvertToHarmonics"));
    YContent down;
    down.Edit().SetIcon(YParseStdIcon(YString("downthick")));
    convertButton->SetContent(down);
    convertButton->LayoutRatio.y = 0;
    convertButton->SetHelp(T("<name><img icon=downthick> button</name> converts the current shape into "
                             "harmonics; the conversion is approximate."));
    convertButton->OnClick.AddHandler(this, &YSignalGeneratorEditor::OnConvertToHarmonicsClick);
    harmonicsButton = ModeButton(this, "ModeHarmonics", "Harmonics",
                                 "<name>Harmonics</name> mode edits the levels and phases of individual "
                                 "harmonics; meant for sound generators.");
    // One handler serves both buttons; OnModeClick tells them apart by the clicked control.
    normalButton->OnClick.AddHandler(this, &YSignalGeneratorEditor::OnModeClick);
    harmonicsButton->OnClick.AddHandler(this, &YSignalGeneratorEditor::OnModeClick);
    // The casts give the braced list a single element type; with mixed button and control pointers
    // it could not be deduced.
    for (YControl* button : {static_cast<YControl*>(normalButton), static_cast<YControl*>(convertButton),
                             static_cast<YControl*>(harmonicsButton)})
    {
        button->MinimalClientSize.x = 90;
        modes->AddControl(button);
    }

    // Both panels exist from the start, and UpdateModeControls selects the one to show. Code that
    // refreshes the bars or the viewer therefore need not ask for the mode first.
    m_switch = new YLayoutSwitch(this);
    normalPanel = new YContainer(this, YString("ModeNormal"));
    normalPanel->SetHelp(YModuleHelp(YString("F_SignalGenerator_Normal")));
    harmonicsPanel = new YContainer(this, YString("ModeHarmonics"));
    harmonicsPanel->SetHelp(YModuleHelp(YString("F_SignalGenerator_Harmonics")));
    m_switch->AddControl(normalPanel);
    m_switch->AddControl(harmonicsPanel);

    // Normal mode: the sections in "Trackers" over the viewer, with "Advanced" on their right.
    auto* trackers = new YContainer(normalPanel, YString("Trackers"));
    trackers->LayoutRatio.y = 0;
    // Between its controls the help is the normal mode's.
    trackers->Flags.Set(UseParentHelp);
    (new YLayoutTop(normalPanel))->AddControl(trackers);
    auto* advanced = new YButton(trackers, YString("Advanced"), YContent(T("Advanced"), 24), this,
                                 &YSignalGeneratorEditor::OnAdvancedClick);
    advanced->OnGenerateDoc.AddHandler(this, &YSignalGeneratorEditor::DocumentAdvancedWindow);
    advanced->SetHelp(
        T("<name>Advanced</name> opens the window of the advanced post-processing: custom sample, "
          "shape transformations, added harmonics and transformation graphs."));
    (new YLayoutRight(trackers))->AddControl(advanced);
    // A layoutMode above 0 gives the compact grid for every kind, and 0 gives it for kind 2 only.
    // The XML loader passes 1 and so gets the compact form, while kind 0 with mode 0 gets the
    // three-column one.
    const bool compact = (m_kind == 2 && layoutMode >= 0) || layoutMode > 0;
    auto* grid = new YLayoutGrid(trackers, compact ? 5 : 3, 0);
    // The finite test comes first because std::clamp returns a NaN unchanged. The position must be
    // in range before the value object below is bound to it.
    gen.shapePosition = std::clamp(std::isfinite(gen.shapePosition) ? gen.shapePosition : 5.0, 0.0, 15.0);
    // The values refer directly to the generator's fields, and the controls receive only raw
    // pointers to them. The array therefore has to outlive the controls, which is why the
    // destructor deletes the children itself.
    m_values[0] =
        std::make_unique<YValueSignalGeneratorShape>(YValueRef<double>(&gen.shapePosition), 0.0, 15.0);
    m_values[1] = std::make_unique<YValuePercents>(YValueRef<double>(&gen.envelopeDepth), 0.0, 1.0);
    m_values[2] = std::make_unique<YValuePercents>(YValueRef<double>(&gen.stepDepth), 0.0, 1.0);
    m_values[3] = std::make_unique<YValuePercents>(YValueRef<double>(&gen.smoothness), 0.0, 1.0);
    // One row of the table below: value indexes both m_values and sectionControls, and a null icon
    // means that the section has no "Edit" button.
    struct Section
    {
        int value;
        const char* caption;
        const char* id;
        const char* icon;
    };
    const Section normalOrder[] = {{0, "Main shape", "Shape", nullptr},
                                   {1, "Custom shape", "EnvelopeDepth", "graph"},
                                   {2, "Step sequencer", "StepDepth", "analyse"},
                                   {3, "Smoothness", "Smoothness", nullptr}};
    // The compact order alternates a section without an "Edit" button with one that has it: 0, 1,
    // 3, 2.
    const Section compactOrder[] = {normalOrder[0], normalOrder[1], normalOrder[3], normalOrder[2]};
    for (const Section& s : compact ? compactOrder : normalOrder)
    {
        YControl* control = trackers->AddValueControl(m_kind, YContent(T(s.caption), 24), YString(s.id),
                                                      m_values[s.value].get(), 0);
        if (control == nullptr)
            continue;
        // Stored by the section's number, not by its place in the order, so index 0 is the main
        // shape in both layouts. A section whose control was not created is skipped above, hence
        // the null checks wherever this array is used.
        sectionControls[size_t(s.value)] = control;
        // The cast is unchecked and relies on AddValueControl returning a YControlValue.
        static_cast<YControlValue*>(control)->SetValueFlag(ValueMenuAllowed, false);
        if (m_kind == 0)
            control->MinimalClientSize.x = 100;
        control->SetHelp(YString("<name>") + T(s.caption) + YString("</name>"));
        control->OnChange.AddHandler(this, &YSignalGeneratorEditor::OnSectionChange);
        // The two sections without an "Edit" button span two columns and so also take up the one
        // the button needs in the other rows.
        if (!compact && (s.value == 0 || s.value == 3))
            grid->SetSpan(control, 2, true);
        // Only sections 1 and 2 have an icon, so the else branch below means the step sequencer. A
        // further section with an icon would need a branch of its own.
        if (s.icon != nullptr)
        {
            YContent edit(T("Edit"), 24);
            edit.Edit().SetIcon(YParseStdIcon(YString(s.icon)));
            auto* button = new YButton(trackers, YString("edit"), edit);
            button->LayoutRatio.x = 0;
            if (s.value == 1)
            {
                button->OnClick.AddHandler(this, &YSignalGeneratorEditor::OnCustomShapeClick);
                button->OnGenerateDoc.AddHandler(this, &YSignalGeneratorEditor::DocumentCustomShapeWindow);
            }
            else
            {
                button->OnClick.AddHandler(this, &YSignalGeneratorEditor::OnStepSequencerClick);
                button->OnGenerateDoc.AddHandler(this, &YSignalGeneratorEditor::DocumentStepSequencerWindow);
            }
            grid->AddControl(button);
        }
    }
    viewer = new YSignalGeneratorViewer(normalPanel, YString("Viewer"), m_generator);
    viewer->Flags.Set(UseParentHelp);
    // The viewer edits the phase through this pointer. That is why it has two events: OnChange
    // renders and notifies in general, OnValueChange is passed on as OnPhaseChange.
    viewer->value = &gen.transformations.phase;
    viewer->OnChange.AddHandler(this, &YSignalGeneratorEditor::OnViewerChange);
    viewer->OnValueChange.AddHandler(this, &YSignalGeneratorEditor::OnViewerValueChange);
    viewer->OnRightClick.AddHandler(this, &YSignalGeneratorEditor::ShowShapeMenu);
    // The shape menu opens from two places, a right click in the viewer and a double click on the
    // main shape control.
    if (sectionControls[0] != nullptr)
        sectionControls[0]->OnDoubleClick.AddHandler(this, &YSignalGeneratorEditor::ShowShapeMenu);
    normalPanel->SetClientControl(viewer);

    // Harmonics mode: a column of the count, the generator and the random button left of the two bar
    // graphs.
    auto* row = new YLayoutLeft(harmonicsPanel);
    // Clamped before the value and the bars take the field's address, so both start from a count
    // between 1 and kMaxHarmonics.
    gen.harmonicCount = std::clamp(gen.harmonicCount, 1, YSignalGenerator::kMaxHarmonics);
    auto* count = new YValueNumber<int, int, 1, 0>(YValueRef<int>(&gen.harmonicCount), 1,
                                                   YSignalGenerator::kMaxHarmonics);
    count->SetDefault(32);
    // OwnsValue hands the count object over to the button, unlike the section values, which the
    // editor keeps in m_values.
    auto* countButton = new YValueButton(harmonicsPanel, YString("Harmonics"), count, OwnsValue);
    countButton->OnChange.AddHandler(this, &YSignalGeneratorEditor::OnHarmonicsCountChange);
    // The label and the count go into the column (the panel's last layout), the label first.
    harmonicsPanel->AddLabeledControl(YContent(T("Harmonics"), 24), countButton);
    countButton->LayoutBorder.x = 8;
    row->AddControl(new YSpacer(harmonicsPanel, YString("spacer"), 8, 8));
    YContent generatorContent(T("Generator"), 24);
    generatorContent.Edit().SetIcon(YParseStdIcon(YString("settings")));
    auto* generatorButton = new YButton(harmonicsPanel, YString("Generator"), generatorContent, this,
                                        &YSignalGeneratorEditor::OnHarmonicsGeneratorClick);
    generatorButton->MinimalClientSize.x = 32;
    generatorButton->OnGenerateDoc.AddHandler(this,
                                              &YSignalGeneratorEditor::DocumentHarmonicsGeneratorWindow);
    generatorButton->SetHelp(
        T("<name>Generator</name> opens the harmonics generator: random harmonic series, "
          "a post-processor and the analysis of a sample file."));
    row->AddControl(generatorButton);
    YContent random(T("Randomize"), 24);
    random.Edit().SetIcon(YParseStdIcon(YString("randomize")));
    auto* randomButton = new YButton(harmonicsPanel, YString("Random"), random, this,
                                     &YSignalGeneratorEditor::OnRandomHarmonicsClick);
    randomButton->SetHelp(T("<name><img icon=randomize> Randomize</name> picks random harmonics generator "
                            "settings; with Ctrl held it changes them only slightly."));
    row->AddControl(randomButton);
    auto* stack = new YLayoutVertical(harmonicsPanel);
    // Builds the two graphs alike: 0 is magnitudes, 1 is phases.
    for (int k = 0; k < 2; ++k)
    {
        HarmonicBars& bars = k == 0 ? magnitudeBars : phaseBars;
        bars.AttachData(k == 0 ? gen.magnitudes : gen.phases, false);
        // A pointer to the live count, not a copy: Paint reads it anew, so a changed harmonic
        // count needs a repaint but no new attachment of the data.
        bars.StepCount = &gen.harmonicCount;
        auto* editor = new YGraphEditor(harmonicsPanel, YString(k == 0 ? "Magnitudes" : "Phases"));
        editor->Options.Clear(YGraphEditor::ShowZoomerX);
        editor->Options.Clear(YGraphEditor::ShowZoomerY);
        editor->Options.Clear(YGraphEditor::ShowLabelsX);
        editor->SubdivisionsX = 0;
        editor->ControlType = int32_t(YControlType::NoBackground);
        // The graph's name on its left.
        (new YLayoutLeft(editor))
            ->AddControl(
                new YStatic(editor, YString("GraphName"), YContent(T(k == 0 ? "Level" : "Phase"), 24)));
        editor->SetHelp(T(k == 0
                              ? "<name>Magnitudes graph</name> sets the level of each harmonic; highlighted "
                                "bars are octaves (1st, 2nd, 4th, 8th ...)."
                              : "<name>Phases graph</name> sets the phase of each harmonic; highlighted bars "
                                "are octaves (1st, 2nd, 4th, 8th ...)."));
        // The bars are members of this editor and not heap objects, so the destructor takes them
        // out of the graph editor before that is deleted.
        editor->AddGraph(&bars, true);
        editor->LayoutRatio.y = 100;
        stack->AddControl(editor);
        (k == 0 ? magnitudesEditor : phasesEditor) = editor;
    }
    magnitudeBars.OnStepChange.AddHandler(this, &YSignalGeneratorEditor::OnMagnitudeChange);
    phaseBars.OnStepChange.AddHandler(this, &YSignalGeneratorEditor::OnPhaseBarChange);
    // These calls come last because they use the graph editors, the viewer, the panels and the
    // mode buttons without null checks.
    UpdateHarmonicsAxis();
    Rerender();
    UpdateModeControls();
}

// The windows and the children (which point at the bars, the axis and the values) go before the members.
YSignalGeneratorEditor::~YSignalGeneratorEditor()
{
    // The sub-windows and the menu were given this editor, its generator or its icons, so they are
    // destroyed while those still exist.
    m_advancedWindow.reset();
    m_harmonicsWindow.reset();
    m_shapeMenu.reset();
    m_customShapeWindow.reset();
    m_stepWindow.reset();
    // Detaches the member bars first, so that deleting the children cannot reach them through the
    // graph editors.
    magnitudesEditor->RemoveGraph(&magnitudeBars);
    phasesEditor->RemoveGraph(&phaseBars);
    DeleteChildren(0);
    ClearCaptionButtons();
}

// Turns a shape name into its position, for example "Triangle" into 1.0. The dictionary is built
// once, on the first call.
double YSignalGeneratorEditor::ParseShapeName(const YString& name)
{
    static const YEnumNameDictionary dictionary(kShapeNames, 16);
    const int index = dictionary.Find(name);
    // An unknown name throws instead of falling back to a default, so a misspelt "type" attribute
    // ends the loading of that control with a message naming it.
    if (index < 0)
        YThrow(YStringFormatter(YString("Unknown signal shape \"{0}\".")).AppendString(name).GetResult());
    return double(index);
}

namespace
{
// Creates the editor for an XML element. The null generator makes the editor own one, -1 selects
// YEditorMode, and layout mode 1 gives the compact grid.
class EditorCreator final : public YControl::YXmlLoader::Creator
{
public:
    using Creator::Creator;
    void Create(YControl* parent, YXmlItem& item, bool addToLayout) override
    {
        YControl::YXmlLoader::LoadCreated(
            parent, new YSignalGeneratorEditor(parent, YString(), nullptr, -1, 1), item, addToLayout);
    }
};

void AddEditorCreator(YControl::YXmlLoader& loader)
{
    loader.AddCreator(std::make_unique<EditorCreator>(YString("signalgeneratoreditor")));
}
} // namespace

// Registers a function and not a creator: AddEditorCreator receives a loader and gives it a
// creator object of its own.
void YSignalGeneratorEditor::RegisterWithLoader()
{
    YControl::YXmlLoader::AddRegistration(&AddEditorCreator);
}

// Replaces the manager in use by a borrowed one, which must outlive the editor. Null, or the
// manager already in use, changes nothing.
void YSignalGeneratorEditor::SetPresetManager(PresetManager* presets)
{
    if (presets == nullptr || presets == m_presets)
        return;
    // The caption buttons go before the own manager is destroyed, because they came from it.
    // Between its reset and the assignment m_presets must not be used.
    ClearCaptionButtons();
    m_ownPresets.reset();
    m_presets = presets;
    AttachPresets();
}

void YSignalGeneratorEditor::AttachPresets()
{
    // The bars name the module's preset files; without a module (a bare control) there are none.
    if (YGetModuleInstance() != nullptr)
        m_presets->CreatePresetBars(this, 1);
    m_presets->OnPresetLoaded.AddHandler(this, &YSignalGeneratorEditor::OnPresetLoaded);
}

// Neither renders nor notifies by itself; OnPresetLoaded does both when the manager reports a
// loaded preset.
void YSignalGeneratorEditor::OnRandomizeClick(YOnClickParams*)
{
    m_presets->RandomizeFromPresets();
}

// A preset can change the mode as well as the values, so the layout, the controls and the rendered
// table are all brought up to date before the change is announced.
void YSignalGeneratorEditor::OnPresetLoaded(YOnNotifyParams*)
{
    RecomputeLayout();
    Actualise();
    ExecuteOnChange();
}

void YSignalGeneratorEditor::Initialize()
{
    m_presets->UpdateCaption();
    YControl::Initialize();
    Actualise();
}

void YSignalGeneratorEditor::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // The general help of the module is only appended to a help text of the control's own; without
    // one the attribute stays empty.
    item.SetAttribute(YString("info"),
                      Help.IsEmpty() ? YString() : Help + YModuleHelp(YString("F_SignalGenerator")));
}

void YSignalGeneratorEditor::ResetToDefault()
{
    YControl::ResetToDefault();
    YSignalGenerator& gen = *m_generator;
    // The editor's own defaults follow Reset so that they win over what it sets: 25 % for both
    // depths and 50 % for the smoothness.
    gen.Reset();
    gen.envelopeDepth = 0.25;
    gen.stepDepth = 0.25;
    gen.smoothness = 0.5;
    Actualise();
}

void YSignalGeneratorEditor::GenerateDoc(YDocumentationContext* context)
{
    // The harmonics panel has to be the visible one while it is documented. Analysing the current
    // shape first fills its bars with matching levels and phases.
    SwitchToAnalysedHarmonics();
    Actualise();
    RecomputeLayout();
    // The normal mode comes back also when documenting fails.
    struct Back
    {
        YSignalGeneratorEditor* editor;
        ~Back()
        {
            editor->m_generator->mode = YSignalGenerator::ModeNormal;
            editor->Actualise();
            editor->RecomputeLayout();
        }
    } back{this};
    YString anchor("#");
    harmonicsPanel->GenerateSubWindowDoc(context, anchor, -1);
}

bool YSignalGeneratorEditor::SaveState(YXmlItem& item)
{
    YControl::SaveState(item);
    // The generator's settings go into a sub-item "value", beside the control's own state;
    // LoadState looks for the same name and leaves the generator as it is when the sub-item is
    // absent.
    m_generator->Save(*item.GetOrAddSubItem(YString("value")));
    return true;
}

void YSignalGeneratorEditor::LoadState(YXmlItem& item)
{
    YControl::LoadState(item);
    if (YXmlItem* value = item.FindSubItem(YString("value")))
    {
        // Loaded beside the generator, so that a damaged state changes nothing.
        YSignalGenerator loaded(*m_generator);
        loaded.Load(*value);
        *m_generator = loaded;
    }
    Actualise();
}

namespace
{
// Brings a sub-window in line with the generator after a change made elsewhere. The pointer is
// null until the window is first opened, and then nothing happens.
void RefreshOpenWindow(YControl* window)
{
    if (window == nullptr)
        return;
    window->Actualise();
    window->RecomputeLayout();
    window->Invalidate();
}
} // namespace

void YSignalGeneratorEditor::ActualiseAdvancedWindow()
{
    RefreshOpenWindow(m_advancedWindow.get());
}

void YSignalGeneratorEditor::ActualiseStepSequencerWindow()
{
    RefreshOpenWindow(m_stepWindow.get());
}

void YSignalGeneratorEditor::ActualiseHarmonicsGeneratorWindow()
{
    RefreshOpenWindow(m_harmonicsWindow.get());
}

void YSignalGeneratorEditor::DocumentAdvancedWindow(YOnItemParams<YDocumentationContext*>* params)
{
    // Documents a temporary window on the stack, so one the user may have open is left alone. No
    // change handlers are attached. The three methods below work the same way.
    YSignalGeneratorEditorAdvanced window(m_generator, this, m_kind);
    window.ShowAndDocumentWindow(params->item, YString(), -1);
}

void YSignalGeneratorEditor::DocumentCustomShapeWindow(YOnItemParams<YDocumentationContext*>* params)
{
    YSignalGeneratorEnvelopeEditor window(m_generator->customShape);
    window.ShowAndDocumentWindow(params->item, YString(), -1);
}

void YSignalGeneratorEditor::DocumentStepSequencerWindow(YOnItemParams<YDocumentationContext*>* params)
{
    YSignalGeneratorStepSequencerEditor window(this);
    window.ShowAndDocumentWindow(params->item, YString(), -1);
}

void YSignalGeneratorEditor::DocumentHarmonicsGeneratorWindow(YOnItemParams<YDocumentationContext*>* params)
{
    YSignalGeneratorEditorHarmonicsGenerator window(m_generator, this, m_kind);
    window.ShowAndDocumentWindow(params->item, YString(), -1);
}

void YSignalGeneratorEditor::LoadXml(YXmlItem& item)
{
    YControl::LoadXml(item);
    // Runs after the base class has loaded its part. Without the attribute the shape position
    // keeps its value.
    if (item.HasAttribute(YString("type")))
        m_generator->shapePosition = ParseShapeName(item.GetAttribute(YString("type"), YString()));
}

// Brings the controls, the table and the mode buttons in line with the generator. It sends no
// change event itself, so callers that changed the sound call ExecuteOnChange afterwards.
void YSignalGeneratorEditor::Actualise()
{
    for (YControl* control : sectionControls)
        if (control != nullptr)
            control->Actualise();
    Rerender();
    UpdateModeControls();
}

// Derives the buttons and the visible panel from the generator's mode alone, so code that sets the
// mode must call this. Conversion is offered only in normal mode.
void YSignalGeneratorEditor::UpdateModeControls()
{
    const bool harmonics = m_generator->mode == YSignalGenerator::ModeHarmonics;
    normalButton->SetSwitched(!harmonics);
    harmonicsButton->SetSwitched(harmonics);
    m_switch->SwitchTo(harmonics ? static_cast<YControl*>(harmonicsPanel) : normalPanel, false);
    convertButton->SetEnabled(!harmonics);
}

void YSignalGeneratorEditor::UpdateHarmonicsAxis()
{
    // The editors let go of the shared axis while its marks are rebuilt and get it back once it is
    // complete. With a count below 1 it is left without marks.
    magnitudesEditor->OverrideRendererX = nullptr;
    phasesEditor->OverrideRendererX = nullptr;
    const int n = std::clamp(m_generator->harmonicCount, 0, YSignalGenerator::kMaxHarmonics);
    harmonicAxis.RemoveAllMarks();
    if (n >= 1)
        harmonicAxis.SetIntegerMarks(0, n, 1);
    magnitudesEditor->OverrideRendererX = &harmonicAxis;
    phasesEditor->OverrideRendererX = &harmonicAxis;
    Invalidate();
}

// Renders the generator's table first and then invalidates what shows it. It does not notify;
// ApplyValues adds that for the handlers that need nothing else.
void YSignalGeneratorEditor::Rerender()
{
    m_generator->Render();
    Invalidate();
    magnitudesEditor->Invalidate();
    phasesEditor->Invalidate();
    viewer->Invalidate();
}

void YSignalGeneratorEditor::ApplyValues()
{
    Rerender();
    ExecuteOnChange();
}

// Serves all four sections, so a change of smoothness raises OnMainChange just as a change of the
// main shape does. The event comes last, when the table already matches the new value.
void YSignalGeneratorEditor::OnSectionChange(YOnNotifyParams* params)
{
    ApplyValues();
    OnMainChange.Call(*params);
}

void YSignalGeneratorEditor::OnViewerChange(YOnNotifyParams*)
{
    ApplyValues();
}

void YSignalGeneratorEditor::OnViewerValueChange(YOnNotifyParams* params)
{
    OnPhaseChange.Call(*params);
}

void YSignalGeneratorEditor::OnWindowChange(YOnNotifyParams*)
{
    ApplyValues();
}

void YSignalGeneratorEditor::OnCustomShapeWindowChange(YOnNotifyParams* params)
{
    ApplyValues();
    OnCustomShapeChange.Call(*params);
}

// Anything but the harmonics button, including null parameters, selects the normal mode. The
// layout is recomputed because the other panel becomes visible.
void YSignalGeneratorEditor::OnModeClick(YOnClickParams* params)
{
    m_generator->mode = params != nullptr && params->control == harmonicsButton
                            ? YSignalGenerator::ModeHarmonics
                            : YSignalGenerator::ModeNormal;
    Rerender();
    UpdateModeControls();
    RecomputeLayout();
    ExecuteOnChange();
}

// Replaces the stored levels and phases by those of the current waveform and sets harmonics mode.
// It leaves rendering and the controls to the caller, which must refresh both.
void YSignalGeneratorEditor::SwitchToAnalysedHarmonics()
{
    YSignalGenerator& gen = *m_generator;
    std::vector<float> period(YSignalGenerator::kTableSize);
    {
        YSignalGenerator::TableReader reader(gen);
        std::copy(reader.Get(), reader.Get() + YSignalGenerator::kTableSize, period.begin());
    }
    gen.AnalyzeSample(period.data(), gen.magnitudes, gen.phases);
    gen.mode = YSignalGenerator::ModeHarmonics;
}

void YSignalGeneratorEditor::OnConvertToHarmonicsClick(YOnClickParams*)
{
    SwitchToAnalysedHarmonics();
    Rerender();
    UpdateModeControls();
    RecomputeLayout();
    ExecuteOnChange();
}

void YSignalGeneratorEditor::OnRandomHarmonicsClick(YOnClickParams* params)
{
    YWindowSystem* system = YGetWindowSystem();
    // With the modifier held the amount is 0.1 instead of 1.0, the slight change promised in the
    // button's help. Without a window system the full amount applies.
    const bool fine = system != nullptr && (system->GetModifierKeys() & 16) != 0;
    m_generator->RandomizeHarmonics(fine ? 0.1 : 1.0);
    // The order is fixed: the random settings first, the levels and phases computed from them
    // next, and then the table rendered from those.
    m_generator->ComputeHarmonics();
    Rerender();
    ExecuteOnChange();
    // Names the clicked control as sender, or the editor itself when the method was called without
    // parameters.
    OnHarmonicsGeneratorChange.Call(YOnNotifyParams{nullptr, params != nullptr ? params->sender : this});
}

// The bars read the count through their pointer, but the axis holds marks built for the old count
// and has to be rebuilt.
void YSignalGeneratorEditor::OnHarmonicsCountChange(YOnNotifyParams*)
{
    Rerender();
    UpdateHarmonicsAxis();
    ExecuteOnChange();
}

// The parameters are passed on unchanged, so listeners learn which harmonic was edited, after the
// table has been rendered.
void YSignalGeneratorEditor::OnMagnitudeChange(YOnItemParams<int>* params)
{
    Rerender();
    ExecuteOnChange();
    OnHarmonicLevelChange.Call(*params);
}

void YSignalGeneratorEditor::OnPhaseBarChange(YOnItemParams<int>* params)
{
    Rerender();
    ExecuteOnChange();
    OnHarmonicPhaseChange.Call(*params);
}

void YSignalGeneratorEditor::OnCustomShapeClick(YOnClickParams*)
{
    // The explicit reset destroys a previous window before the new one is built; the assignment
    // alone would construct the new one first and have both alive for a moment. The other
    // sub-windows follow the same pattern.
    m_customShapeWindow.reset();
    m_customShapeWindow = std::make_unique<YSignalGeneratorEnvelopeEditor>(m_generator->customShape);
    // The custom shape has a handler of its own, because its change is also reported through
    // OnCustomShapeChange.
    m_customShapeWindow->OnChange.AddHandler(this, &YSignalGeneratorEditor::OnCustomShapeWindowChange);
    m_customShapeWindow->ShowModeless(this);
}

void YSignalGeneratorEditor::OnStepSequencerClick(YOnClickParams*)
{
    m_stepWindow.reset();
    m_stepWindow = std::make_unique<YSignalGeneratorStepSequencerEditor>(this);
    m_stepWindow->OnChange.AddHandler(this, &YSignalGeneratorEditor::OnWindowChange);
    m_stepWindow->ShowModeless(this);
}

// Builds the menu afresh at each opening, which keeps the "Normalize" check mark current, while
// the shape icons are drawn once and kept. The choice arrives later through OnShapeMenuClose,
// since the menu is modeless.
void YSignalGeneratorEditor::ShowShapeMenu(YOnClickParams*)
{
    m_shapeMenu.reset();
    m_shapeMenu = std::make_unique<YMenu>(this, YString("SignalTypeMenu"));
    m_shapeMenu->SetColumnCount(2);
    const YSignalGeneratorShapes& shapes = YSignalGeneratorShapes::Get();
    for (int i = 0; i < 16; ++i)
    {
        std::unique_ptr<YBitmap>& icon = m_shapeIcons[size_t(i)];
        if (icon == nullptr)
        {
            icon = std::make_unique<YBitmap>(YVector2DT<int>{54, 25});
            YDrawerUsingStyle<YDrawerToYBitmap> drawer(m_shapeMenu.get(), GetEffectiveStyle());
            drawer.target = icon.get();
            YColor c = drawer.GetColor(1);
            c.alpha = 255;
            YColor clear = c;
            // The background is the line's own colour at zero alpha, so it is fully transparent.
            clear.alpha = 0;
            icon->Fill(clear);
            YColor contrast = c;
            YGetContrastColor(contrast);
            const float* table = shapes.GetNamedShape(i);
            YList<YVector2DT<double>> line;
            for (int x = 0; x < 54; ++x)
            {
                // Samples the table once per column: column 27 reads entry 4096, the last column
                // 8040. The factor 12 maps 1 to row 0, 0 to row 12 and -1 to row 24, which fills
                // the 25 rows.
                const double v = 12.0 * table[(8192 * x) / 54];
                // Fills from the middle row to the curve, with min and max covering both signs;
                // the line itself is drawn over the filling afterwards.
                drawer.FillRectangle({x, std::min(12, 12 - int(v)), x, std::max(12, 12 - int(v))}, contrast,
                                     YColorOp::Overlay);
                line.Add({double(x), 12.0 - v});
            }
            drawer.PolyLineF(line, {c, YColorOp::Overlay, 1}, {0, 0});
        }
        // The item gets a raw pointer to the cached icon, so the icons have to outlive the menu.
        m_shapeMenu->AddItem(new YMenuItem(YString(kShapeNames[i]), icon.get(), nullptr));
        // The id is the shape number, 0 to 15. The commands below use 100 to 102 and cannot
        // collide with it.
        m_shapeMenu->GetItem(m_shapeMenu->GetItemCount() - 1)->Id = uint64_t(i);
    }
    m_shapeMenu->AddSeparator();
    m_shapeMenu->AddSeparator();
    m_shapeMenu->AddItem(new YMenuItem(T("Presets"), T("Shows preset manager window."),
                                       YParseStdIcon(YString("presets")), 100));
    m_shapeMenu->AddItem(new YMenuItem(T("Randomize"), T("Generates random settings using presets."),
                                       YParseStdIcon(YString("randomize")), 101));
    m_shapeMenu->AddItem(
        new YMenuItem(T("Normalize"), T("Normalize the shape?"),
                      YParseStdIcon(YString(m_generator->normalize ? "checkboxon" : "checkboxoff")), 102));
    m_shapeMenu->OnClose.AddHandler(this, &YSignalGeneratorEditor::OnShapeMenuClose);
    m_shapeMenu->ShowModeless(this);
}

void YSignalGeneratorEditor::OnShapeMenuClose(YOnNotifyParams* params)
{
    // Accepts only the close of the current menu. When ShowShapeMenu resets the old one, the
    // pointer is already null during its destruction, so a close event sent from there is ignored.
    if (m_shapeMenu == nullptr || params->sender != static_cast<YControl*>(m_shapeMenu.get()))
        return;
    ChooseShapeMenuItem(m_shapeMenu->ChosenId);
}

// Ids below 16 choose a shape and 102 toggles normalisation; both go on to render and notify. The
// preset commands 100 and 101 are handed to the preset manager.
void YSignalGeneratorEditor::ChooseShapeMenuItem(uint64_t id)
{
    if (id < 16)
    {
        m_generator->shapePosition = double(id);
        // The position was written past the control, so the control has to read it again.
        if (sectionControls[0] != nullptr)
            sectionControls[0]->Actualise();
    }
    else if (id == 102)
        m_generator->normalize = !m_generator->normalize;
    else
    {
        if (id == 100)
            m_presets->OpenPresetWindow(this, true);
        else if (id == 101)
            m_presets->RandomizeFromPresets();
        // Leaves without rendering or notifying, also for an id that matches no item, because
        // nothing in the generator was changed here.
        return;
    }
    Rerender();
    ExecuteOnChange();
    // The shape is automated; normalisation is not.
    if (id < 16)
        OnMainChange.Call(YOnNotifyParams{nullptr, this});
}

void YSignalGeneratorEditor::OnAdvancedClick(YOnClickParams*)
{
    m_advancedWindow.reset();
    m_advancedWindow = std::make_unique<YSignalGeneratorEditorAdvanced>(m_generator, this, m_kind);
    m_advancedWindow->OnChange.AddHandler(this, &YSignalGeneratorEditor::OnWindowChange);
    // Besides the general OnChange, this window reports single harmonics, which
    // OnAdvancedItemChange turns into level or phase events.
    m_advancedWindow->OnHarmonicChange.AddHandler(this, &YSignalGeneratorEditor::OnAdvancedItemChange);
    m_advancedWindow->ShowModeless(this);
}

void YSignalGeneratorEditor::OnHarmonicsGeneratorClick(YOnClickParams*)
{
    m_harmonicsWindow.reset();
    m_harmonicsWindow = std::make_unique<YSignalGeneratorEditorHarmonicsGenerator>(m_generator, this, m_kind);
    // Unlike the other sub-windows, this one gets no change handler here and is shown with
    // kKeepOwner instead of this editor as argument.
    m_harmonicsWindow->ShowModeless(YControl::kKeepOwner);
}

// Finds out from the sender's tag which harmonic was edited and whether its level or its phase.
// Controls without a tag are ignored.
void YSignalGeneratorEditor::OnAdvancedItemChange(YOnNotifyParams* params)
{
    auto* control = static_cast<YControl*>(params->sender);
    YTagBase* tag = control != nullptr ? control->Tags.Find(0) : nullptr;
    if (tag == nullptr)
        return;
    const int64_t t = tag->GetValue();
    // The tag packs both: half of it is the harmonic's index, and even means level, odd means
    // phase. Tag 6 is the level of index 3, tag 7 its phase.
    YOnItemParams<int> item{nullptr, this, int(t / 2)};
    (t % 2 == 0 ? OnShapeHarmonicLevelChange : OnShapeHarmonicPhaseChange).Call(item);
}
