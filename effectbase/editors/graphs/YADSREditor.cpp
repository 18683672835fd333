// YADSREditor: construction of both panels, following the ADSR, the preview's time scale and handlers.
#include "effectbase/editors/graphs/YADSREditor.h"

#include "core/sync/YLocker.h"
#include "dsp/generator/YSignalGenerator.h"
#include "effectbase/editors/graphs/YADSRTremoloShapeSettings.h"
#include "effectbase/presets/YDSPPresetOwners.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/pickers/YSelector.h"
#include "gui/widgets/values/YControlValue.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueScale.h"
#include "values/YValueUnits.h"

#include <algorithm>
#include <cmath>

namespace
{
YString T(const char* text)
{
    return YTranslate(YString(text));
}

// A value on an ADSR field with its range and its initial value as the default.
template <typename V>
V* Bound(double& field, double minimum, double maximum, double initial)
{
    // The value refers straight to the ADSR's field, so the ADSR must outlive it. The caller takes
    // ownership: in this file each result goes into m_values.
    auto* value = new V(YValueRef<double>(&field), minimum, maximum);
    value->SetDefault(initial);
    return value;
}
} // namespace

// Builds both panels at once, whatever the mode, and lets Actualise pick the visible one. m_adsr
// is initialised from m_ownADSR, which works because m_ownADSR is declared first. Kind 1 becomes 2
// for the editor's own controls, while m_controlKind keeps the given kind for the tremolo window,
// which can show knobs.
YADSREditor::YADSREditor(YControl* parent, const YString& id, YADSR* adsr, int32_t controlKind,
                         YControl* captionOwner)
    : YControlContainer(parent, id)
    , m_ownADSR(adsr == nullptr ? std::make_unique<YADSR>() : nullptr)
    , m_adsr(adsr != nullptr ? adsr : m_ownADSR.get())
    , m_controlKind(controlKind)
    , m_kind(controlKind == 1 ? 2 : controlKind)
{
    YADSR& a = *m_adsr;
    const YADSR defaults;
    SetCaption(T("ADSR"), int32_t(YCaptionType::Small));
    YControl* owner = captionOwner != nullptr ? captionOwner : this;

    YContent custom(T("Custom shape"), 24);
    custom.Edit().SetIcon(YParseStdIcon(YString("graph")));
    // The button works on this copy, not on the ADSR's flag. OnCustomShapeToggle can then see that
    // the two differ and write the flag under the ADSR's lock.
    m_customShape = a.customShape;
    customShapeButton =
        new YCaptionButton(YString("CustomShape"), custom, true, YValueRef<bool>(&m_customShape));
    customShapeButton->help =
        T("<name>Custom shape button</name> lets you draw the attack and release stages "
          "with the envelope system; both are joined into the resulting envelope.");
    customShapeButton->OnClick.AddHandler(this, &YADSREditor::OnCustomShapeClick);
    owner->AddCaptionButton(customShapeButton);
    immediateReleaseButton =
        new YCaptionButton(YString("ImmediateRelease"), YContent(T("Immediate release"), 24), true,
                           YValueRef<bool>(&a.immediateRelease));
    immediateReleaseButton->help =
        T("<name>Immediate release button</name> makes a note-off switch to the release stage at once; "
          "otherwise the release waits until the whole attack and decay stage has finished.");
    owner->AddCaptionButton(immediateReleaseButton);

    // Holds the two panels in one place; Actualise switches between them by m_customShape.
    m_switch = new YLayoutSwitch(this);
    normalPanel = new YContainer(this, YString("EditorNormal"));
    customPanel = new YContainer(this, YString("EditorCustom"));
    m_switch->AddControl(normalPanel);
    m_switch->AddControl(customPanel);

    // Normal panel: the preview over the grid of values.
    previewEditor = new YGraphEditor(normalPanel, YString("ADSRGraphView"));
    previewEditor->LayoutRatio.y = 100;
    previewEditor->MinimalClientSize.x = 250;
    previewEditor->AddGraph(&previewGraph, true);
    for (int option : {YGraphEditor::ShowLabelsY, YGraphEditor::ShowZoomerX, YGraphEditor::ShowZoomerY,
                       YGraphEditor::ShowAxisLines})
        previewEditor->Options.Clear(option);
    previewEditor->ControlType = int32_t(YControlType::NoBackground);
    previewGraph.GraphFlags.Clear(GraphInteractive);
    normalPanel->SetClientControl(previewEditor);
    // Seven columns: Delay, Attack, Hold, Decay, Sustain, Tremolo, Release. Cells fill in call
    // order, so adding, removing or moving one call shifts the controls after it under the wrong
    // heading.
    auto* grid = new YLayoutGrid(normalPanel, 7, 0);
    for (const char* label : {"Delay", "Attack", "Hold", "Decay", "Sustain"})
        AddLabel(grid, label);
    // The tremolo's column head: its label with the button of its settings window.
    auto* tremolo = new YContainer(normalPanel, YString("TremoloPanel"));
    tremolo->SetClientControl(new YStatic(tremolo, YString(), YContent(YString("Tremolo"), 25)));
    YContent settings;
    settings.Edit().SetIcon(YParseStdIcon(YString("settings")));
    auto* open =
        new YButton(tremolo, YString("TremoloSettings"), settings, this, &YADSREditor::OnTremoloClick);
    open->SetHelp(
        T("<name><img icon=settings> button</name> shows the additional tremolo settings (behaviour and "
          "shape)."));
    open->OnGenerateDoc.AddHandler(this, &YADSREditor::DocumentTremoloWindow);
    open->LayoutRatio.x = 0;
    (new YLayoutRight(tremolo))->AddControl(open);
    // Takes the sixth heading cell, between Sustain and Release, so the tremolo depth, rate and
    // fade-in line up below it.
    grid->AddControl(tremolo);
    AddLabel(grid, "Release");
    AddValue(grid, "Delay", Bound<YValueTimeMS>(a.delay, 0, 10, defaults.delay), 4);
    AddValue(grid, "Attack", Bound<YValueTimeMS>(a.attack, 0, 10, defaults.attack), 4);
    AddValue(grid, "Hold", Bound<YValueTimeMS>(a.hold, 0, 10, defaults.hold), 4);
    AddValue(grid, "Decay", Bound<YValueTimeMS>(a.decay, 0, 10, defaults.decay), 4);
    AddValue(grid, "Sustain", Bound<YValueVolume>(a.sustain, 0, 1, defaults.sustain), 1);
    AddValue(grid, "Tremolo", Bound<YValuePercents>(a.tremoloDepth, 0, 1, defaults.tremoloDepth), 2);
    AddValue(grid, "Release", Bound<YValueTimeMS>(a.release, 0, 10, defaults.release), 4);
    // Starts the third row in the Delay column, as a heading for the Smoothing control that opens
    // the fourth row. The rest of this row holds the shape or level belonging to the stage above
    // it.
    AddLabel(grid, "Smoothness");
    AddValue(grid, "AttackShape", Bound<YValuePercents>(a.attackShape, -1, 1, 0), 1);
    AddValue(grid, "HoldLevel", Bound<YValueVolume>(a.holdLevel, 0, 1, defaults.holdLevel), 1);
    AddValue(grid, "DecayShape", Bound<YValuePercents>(a.decayShape, -1, 1, 0), 1);
    // Sustain has no second setting; the empty cell keeps TremoloRate in the sixth column.
    grid->NextCell();
    AddValue(grid, "TremoloRate", Bound<YValueFrequencyLog>(a.tremoloRate, -2, 2, defaults.tremoloRate), 1);
    AddValue(grid, "ReleaseShape", Bound<YValuePercents>(a.releaseShape, -1, 1, 0), 1);
    AddValue(grid, "Smoothing", Bound<YValuePercents>(a.smoothing, 0, 1, 0), 1);
    // Smoothing fills column one, and these four blanks cover columns two to five, so
    // TremoloFadeIn lands in the sixth, under Tremolo.
    for (int i = 0; i < 4; ++i)
        grid->NextCell();
    AddValue(grid, "TremoloFadeIn", Bound<YValueTimeMS>(a.tremoloFadeIn, 0, 10, defaults.tremoloFadeIn), 4);
    // Runs before the custom panel adds its own controls, so only the grid's controls are changed.
    // The cast is unchecked and relies on valueControls holding nothing but controls made by
    // AddValue at this point.
    for (YControl* control : valueControls)
        static_cast<YControlValue*>(control)->SetValueFlag(ValueMenuAllowed, false);

    // Custom panel: the attack and release times, the selector and the drawable stages.
    new YLayoutGrid(customPanel, 5, 0);
    for (const char* stage : {"Attack", "Release"})
    {
        // The first letter selects the stage. These are the same fields as in the normal panel's
        // grid, so both panels edit one attack and one release time, and Actualise brings the
        // other panel's control up to date.
        double& field = stage[0] == 'A' ? a.attack : a.release;
        auto* time = Bound<YValueTimeMS>(field, 0, 10, stage[0] == 'A' ? defaults.attack : defaults.release);
        // m_values keeps the plain value, while the control owns the scale around it. The scale is
        // built with false and does not own the value, so each object has one owner.
        m_values.emplace_back(time);
        YControl* control = customPanel->AddValueControl(m_kind, YContent(T(stage), 24), YString(stage),
                                                         new YValueScalePower<4>(time, false), OwnsValue);
        if (control == nullptr)
            continue;
        control->OnChange.AddHandler(this, &YADSREditor::OnValueControlChange);
        valueControls.push_back(control);
    }
    YContent tremoloButton(T("Tremolo"), 24);
    tremoloButton.Edit().SetIcon(YParseStdIcon(YString("settings")));
    auto* customTremolo =
        new YButton(customPanel, YString("Tremolo"), tremoloButton, this, &YADSREditor::OnTremoloClick);
    customTremolo->OnGenerateDoc.AddHandler(this, &YADSREditor::DocumentTremoloWindow);
    customTremolo->SetHelp(
        T("<name>Tremolo button</name> shows the additional tremolo settings (behaviour and "
          "shape)."));
    // The last layout is still the five-column grid made above. This has to happen before the
    // selector's YLayoutTop is created, or the button would join that layout instead.
    customPanel->Layouts.back()->AddControl(customTremolo);
    selector = new YSelector(customPanel, YString("Selector"));
    // The order matters: Actualise reads index 1 as attack and 2 as release, and shows the preview
    // for any other index.
    for (const char* item : {"Preview", "Attack", "Release"})
        selector->AddItem(YContent(T(item), 24));
    selector->SetHelp(T("<name>Selector</name> shows the preview of the whole envelope, or the attack or the "
                        "release stage to draw."));
    // Shares the caption button's handler. A selector change leaves the mode flag equal to its
    // copy, so only the notification, the refresh and the new layout take place.
    selector->OnChange.AddHandler(this, &YADSREditor::OnCustomShapeToggle);
    (new YLayoutTop(customPanel))->AddControl(selector);
    customEditor = new YGraphEditor(customPanel, YString("ADSRCustomEnvelope"));
    customEditor->SetHelp(
        T("<name>Envelope graph</name> shows the preview, or lets you draw the attack or the "
          "release stage."));
    customEditor->LayoutRatio.y = 100;
    customEditor->MinimalClientSize.x = 250;
    // Added once and kept; Actualise changes what the graph shows, either a stage of the ADSR or a
    // copy of the rendered envelope.
    customEditor->AddGraph(&customGraph, true);
    customEditor->ControlType = int32_t(YControlType::NoBackground);
    customPanel->SetClientControl(customEditor);
    customGraph.OnChange.AddHandler(this, &YADSREditor::OnCustomGraphChange);

    // Update comes first because Actualise copies the rendered envelope for the preview.
    m_adsr->Update();
    Actualise();
}

// Delegates with a null ADSR, so the controls are already bound to the editor's own one when the
// body runs. The settings are therefore copied field by field into that object; replacing it would
// leave the values referring to the old fields.
YADSREditor::YADSREditor(YControl* parent, const YString& id, CopyOf given, int32_t controlKind,
                         YControl* captionOwner)
    : YADSREditor(parent, id, nullptr, controlKind, captionOwner)
{
    YADSR& a = *m_adsr;
    const YADSR& g = given.adsr;
    // The double fields. The rate is among them because ShowPreview divides by it to turn ticks
    // into seconds. A new ADSR setting has to be added to one of these lists or it stays at its
    // default in the copy.
    for (auto field :
         {&YADSR::delay, &YADSR::attack, &YADSR::hold, &YADSR::decay, &YADSR::release, &YADSR::tremoloFadeIn,
          &YADSR::sustain, &YADSR::smoothing, &YADSR::holdLevel, &YADSR::tremoloDepth, &YADSR::attackShape,
          &YADSR::decayShape, &YADSR::releaseShape, &YADSR::tremoloRate, &YADSR::rate, &YADSR::tempo})
        a.*field = g.*field;
    for (auto flag : {&YADSR::customShape, &YADSR::immediateRelease, &YADSR::tremoloInDecayStage,
                      &YADSR::tremoloInReleaseStage, &YADSR::tremoloRandomPhase})
        a.*flag = g.*flag;
    a.tempoSync = g.tempoSync;
    a.customAttack = g.customAttack;
    a.customRelease = g.customRelease;
    a.GetTremoloShape() = g.GetTremoloShape();
    // The delegated constructor rendered and showed the defaults, so both steps are repeated for
    // the copied settings.
    a.Update();
    Actualise();
}

// The tremolo window, the graphs leave their editors, and the children go, before the members.
YADSREditor::~YADSREditor()
{
    // The window's values refer to the ADSR, which may be m_ownADSR, and some of its controls call
    // back into this editor, so it goes while both are whole.
    m_tremoloWindow.reset();
    // The graphs are members and the graph editors are children holding pointers to them, so they
    // are detached before either side is destroyed.
    previewEditor->RemoveGraph(&previewGraph);
    customEditor->RemoveGraph(&customGraph);
    // Controls and their scales refer to values in m_values, so they must be deleted while that
    // vector still exists.
    DeleteChildren(0);
}

void YADSREditor::AddLabel(YLayoutGrid* grid, const char* text)
{
    grid->AddControl(new YStatic(normalPanel, YString(), YContent(YString(text), 25)));
}

// Adds one control to the next cell. The plain value always goes to m_values. Power 4 or 2 wraps
// it in a scale that the control owns; any other power shows the value itself, and the ownership
// flag is then 0 so that it is not deleted twice.
YControl* YADSREditor::AddValue(YLayoutGrid* grid, const char* id, YValue* value, int power)
{
    value->SetName(YString(id));
    m_values.emplace_back(value);
    YValue* shown = power == 4   ? new YValueScalePower<4>(value, false)
                    : power == 2 ? new YValueScaleSqr(value, false)
                                 : value;
    YControl* control = normalPanel->CreateSliderOrValueButton(
        m_kind, YString(id), shown, shown != value ? uint8_t(OwnsValue) : uint8_t(0));
    // With no control to own it, the scale is deleted here, and the cell is skipped so that later
    // controls keep their columns. The plain value stays in m_values.
    if (control == nullptr)
    {
        if (shown != value)
            delete shown;
        grid->NextCell();
        return nullptr;
    }
    grid->AddControl(control);
    control->OnChange.AddHandler(this, &YADSREditor::OnValueControlChange);
    valueControls.push_back(control);
    return control;
}

// Null is accepted and means no preset bars; Initialize checks for it as well.
void YADSREditor::SetPresetManager(YPresetManagerT<YADSRPresetOwner>* presets)
{
    m_presets = presets;
    if (presets == nullptr)
        return;
    presets->CreatePresetBars(this, 1);
    presets->OnPresetLoaded.AddHandler(this, &YADSREditor::OnPresetLoaded);
}

// With timeScale 1, an envelope ending at 0.2 gets d = 0.3, so its end moves to 0.67 and the axis
// reads 0 to 0.3. An end of 0.5 gives d = 1, and an end of 2.5 gives d = 2.5.
void YADSREditor::FitPreview(YEnvelope& envelope, YGraphEditor* editor, double timeScale)
{
    // A NaN or infinite scale counts as 1, and so does one below 1. Hence d is at least 0.3 and
    // the divisions below cannot divide by zero.
    const double l = std::max(1.0, std::isfinite(timeScale) ? timeScale : 1.0);
    const double end = std::isfinite(envelope.maxX) ? envelope.maxX : l;
    const double d = end <= 0.3 * l ? 0.3 * l : end <= l ? l : end;
    envelope.minX /= d;
    envelope.maxX /= d;
    for (int i = 0; i < envelope.GetCount(); ++i)
        envelope[i].x /= d;
    // A short envelope ends before 1 after scaling; raising maxX makes it span the full display
    // length that RangeX labels.
    envelope.maxX = std::max(envelope.maxX, 1.0);
    // Without an editor the envelope is still scaled; only the axis and the repaint are left out.
    if (editor == nullptr)
        return;
    editor->RangeX = {0.0, d / l};
    editor->TextX = &YGraphEditor::TimeText;
    editor->Invalidate();
}

// Shows a read-only copy of the rendered envelope. The custom graph may come here straight from
// drawing a stage, so its lock, its interaction and its attached data are all replaced first.
void YADSREditor::ShowPreview(YEnvelopeGraph& graph, YGraphEditor* editor)
{
    graph.DataLock = nullptr;
    graph.GraphFlags.Clear(GraphInteractive);
    // Gives the graph an envelope separate from the ADSR's stages, so the copy and the scaling
    // below do not alter a drawn attack or release.
    graph.CreateOwnEnvelope();
    YEnvelope& e = *graph.GetEnvelope();
    {
        // The lock covers the copy alone; scaling works on the graph's own envelope and needs no
        // lock.
        YLocker locker(m_adsr->GetLock());
        e = m_adsr->GetRenderedEnvelope();
    }
    // The rendered envelope runs in ticks; the preview shows seconds.
    const double ticks = m_adsr->rate > 0.0 && std::isfinite(m_adsr->rate) ? m_adsr->rate : 1.0;
    // At a rate of 48000, a point at tick 96000 moves to 2 seconds. A rate that is zero, negative
    // or not finite is replaced by 1, which leaves x unchanged.
    e.minX /= ticks;
    e.maxX /= ticks;
    for (int i = 0; i < e.GetCount(); ++i)
        e[i].x /= ticks;
    FitPreview(e, editor, 1.0);
    graph.OnResize(editor);
}

void YADSREditor::Initialize()
{
    if (m_presets != nullptr)
        m_presets->UpdateCaption();
    // The mode's panel is chosen before the layout places the panels.
    Actualise();
    YControlContainer::Initialize();
}

// Pulls state from the ADSR into the screen and itself neither fires OnChange nor calls Update, so
// the handlers can end with it without starting another round.
void YADSREditor::Actualise()
{
    Invalidate();
    // Brings the button's copy back in line, so that the next click is again seen as a difference.
    m_customShape = m_adsr->customShape;
    m_switch->SwitchTo(m_customShape ? static_cast<YControl*>(customPanel) : normalPanel, false);
    for (YControl* control : valueControls)
        control->Actualise();
    if (m_customShape)
    {
        const int32_t stage = selector->GetSelectedIndex();
        if (stage == 1 || stage == 2)
        {
            // In these stages the graph edits the ADSR's own envelope, not a copy, so it is given
            // the ADSR's lock before the data is attached and interaction is turned on.
            customGraph.DataLock = m_adsr->GetLock();
            customGraph.AttachData(stage == 1 ? &m_adsr->customAttack : &m_adsr->customRelease, false);
            customGraph.GraphFlags.Set(GraphInteractive);
            // The axis runs to the stage's time, for example 0 to 0.25 for an attack of 0.25. The
            // lower bound keeps the range from being empty when the time is 0.
            customEditor->RangeX = {0.0, std::max(1e-6, stage == 1 ? m_adsr->attack : m_adsr->release)};
            customEditor->TextX = &YGraphEditor::TimeText;
            customGraph.OnResize(customEditor);
            customEditor->Invalidate();
        }
        else
            ShowPreview(customGraph, customEditor);
    }
    else
        ShowPreview(previewGraph, previewEditor);
}

// Also handles depth, rate and fade-in in the tremolo window, which edit the same ADSR fields.
// OnChange listeners run before Update, so they see the new field values ahead of the update.
void YADSREditor::OnValueControlChange(YOnNotifyParams*)
{
    ExecuteOnChange();
    m_adsr->Update();
    Actualise();
}

void YADSREditor::OnCustomShapeClick(YOnItemParams<YCaptionButton*>*)
{
    OnCustomShapeToggle(nullptr);
}

// After a click the copy differs from the flag, for example true against false, so the flag is
// written and the ADSR updated before listeners hear of it. When the selector calls, both are
// equal and that block is skipped.
void YADSREditor::OnCustomShapeToggle(YOnNotifyParams*)
{
    if (m_adsr->customShape != m_customShape)
    {
        {
            YLocker locker(m_adsr->GetLock());
            m_adsr->customShape = m_customShape;
        }
        m_adsr->Update();
    }
    ExecuteOnChange();
    Actualise();
    // The two panels hold different controls, so the layout is computed again after a switch.
    RecomputeLayout();
}

// The graph has already changed the stage in place. Only a repaint follows, as Actualise would
// attach the data again in the middle of drawing. The preview catches up when the selector returns
// to it.
void YADSREditor::OnCustomGraphChange(YOnNotifyParams*)
{
    ExecuteOnChange();
    m_adsr->Update();
    Invalidate();
}

// A preset can change the mode along with the values, hence the new layout after the refresh.
void YADSREditor::OnPresetLoaded(YOnNotifyParams*)
{
    ExecuteOnChange();
    Actualise();
    RecomputeLayout();
}

void YADSREditor::OnTremoloClick(YOnClickParams*)
{
    // Destroys the old window before the new one is built; the assignment alone would construct
    // the second while the first still existed.
    m_tremoloWindow.reset();
    m_tremoloWindow = std::make_unique<YADSRTremoloShapeSettings>(this, *m_adsr, m_controlKind);
    m_tremoloWindow->ShowModeless(this);
}

void YADSREditor::DocumentTremoloWindow(YOnItemParams<YDocumentationContext*>* params)
{
    // A separate window on the stack, so one the user has open in m_tremoloWindow is left alone.
    YADSRTremoloShapeSettings window(this, *m_adsr, m_controlKind);
    window.ShowAndDocumentWindow(params->item, YString(), -1);
}
