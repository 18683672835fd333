// YADSRTremoloShapeSettings: construction and the settings' handler.
#include "effectbase/editors/graphs/YADSRTremoloShapeSettings.h"

#include "dsp/envelopes/YADSR.h"
#include "effectbase/editors/graphs/YADSREditor.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/values/YSwitcher.h"
#include "plugin/parameters/YValueEnumNames.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueEnum.h"
#include "values/YValueScale.h"
#include "values/YValueUnits.h"

namespace
{
YString T(const char* text)
{
    return YTranslate(YString(text));
}
} // namespace

// Edits the ADSR's tremolo settings in place, so the ADSR must outlive the window. Depth, rate,
// fade-in and tempo sync are bound to its fields directly; the three check boxes go through
// m_flags and are written back by OnSettingChange.
YADSRTremoloShapeSettings::YADSRTremoloShapeSettings(YADSREditor* editor, YADSR& adsr, int32_t controlKind)
    : YWindow(editor, YString("TremoloSettings"), T("Tremolo settings"), 1)
    , m_adsr(adsr)
{
    Flags.Clear(SaveSubcontrolState);
    auto* panel = new YPanel(this, YString("Settings"), true);
    panel->SetCaption(T("Tremolo behaviour"), int32_t(YCaptionType::Normal));
    (new YLayoutTop(this))->AddControl(panel);
    // Knobs stand three to a row (each with its label above it takes two cells); labelled sliders and value
    // buttons take a row each.
    const bool knobs = controlKind == 1;
    // Six cells hold three label and knob pairs, so depth, rate and fade-in fill exactly one row.
    // With two cells, each label and its control form a row.
    new YLayoutGrid(panel, knobs ? 6 : 2, 0);

    const YADSR defaults;
    auto* depth = new YValuePercents(YValueRef<double>(&adsr.tremoloDepth), 0.0, 1.0);
    depth->SetDefault(0.0);
    depth->SetName(YString("Tremolo"));
    auto* rate = new YValueFrequencyLog(YValueRef<double>(&adsr.tremoloRate), -2.0, 2.0);
    rate->SetDefault(defaults.tremoloRate);
    rate->SetName(YString("TremoloRate"));
    auto* fadeIn = new YValueTimeMS(YValueRef<double>(&adsr.tremoloFadeIn), 0.0, 10.0);
    fadeIn->SetDefault(0.0);
    fadeIn->SetName(YString("TremoloFadeIn"));
    // Each row's value is handed to its control. The scales are built with true and own the value
    // inside them, so deleting the control frees the whole chain, and no list of values is needed
    // as in YADSREditor.
    const struct
    {
        const char* caption;
        const char* id;
        YValue* value;
        const char* help;
    } rows[] = {{"Depth", "Depth", new YValueScaleSqr(depth, true),
                 "<name>Depth</name> sets how deep the tremolo lowers the envelope's level."},
                {"Rate", "TremoloRate", rate,
                 "<name>Rate</name> sets the speed of the tremolo; it is used only while <reference>Tempo "
                 "sync</reference> is off."},
                {"Fade-in", "TremoloFadeIn", new YValueScalePower<4>(fadeIn, true),
                 "<name>Fade-in</name> sets the time the tremolo takes to reach its full depth; together "
                 "with <reference>Random initial phase</reference> it keeps notes from pulsing in step."}};
    for (const auto& row : rows)
    {
        YControl* control = panel->AddValueControl(controlKind, YContent(T(row.caption), 24), YString(row.id),
                                                   row.value, OwnsValue);
        if (control == nullptr)
        {
            // No control took the value over, so it is deleted here, together with the value
            // inside it when it is a scale.
            delete row.value;
            continue;
        }
        control->SetHelp(T(row.help));
        // These three settings also appear in the editor's grid. Going through the editor's
        // handler updates the ADSR, fires the editor's OnChange and refreshes its controls and
        // preview. Without an editor, the window's own handler updates the ADSR alone.
        if (editor != nullptr)
            control->OnChange.AddHandler(editor, &YADSREditor::OnValueControlChange);
        else
            control->OnChange.AddHandler(this, &YADSRTremoloShapeSettings::OnSettingChange);
    }
    // Below the knobs the tempo switch gets a row of its own.
    if (knobs)
        new YLayoutGrid(panel, 2, 0);
    // Bound to the ADSR's integer field, so the choice is already stored when the handler runs.
    // The switcher owns this value.
    auto* sync = new YValueEnum<YTempoSync>(YValueRef<int32_t>(&adsr.tempoSync));
    sync->SetName(YString("TempoSync"));
    auto* switcher = new YSwitcher(panel, YString("TempoSync"), sync, OwnsValue, true);
    switcher->SetHelp(
        T("<name>Tempo sync</name> follows the host's tempo: the tremolo then runs at the chosen "
          "note length instead of its <reference>Rate</reference>."));
    panel->AddLabeledControl(YContent(T("Tempo sync"), 24), switcher);
    switcher->OnChange.AddHandler(this, &YADSRTremoloShapeSettings::OnSettingChange);

    // The check boxes work on char values while the ADSR's flags are bool, so the states are
    // copied here, once, when the window is built. The indexes must match the order of the boxes
    // below and the assignments in OnSettingChange.
    m_flags[0] = char(adsr.tremoloInDecayStage);
    m_flags[1] = char(adsr.tremoloInReleaseStage);
    m_flags[2] = char(adsr.tremoloRandomPhase);
    const struct
    {
        const char* id;
        const char* caption;
        const char* help;
    } boxes[] = {
        {"TremoloInDecayStage", "Tremolo starts in decay stage",
         "<name>Tremolo starts in decay stage</name> lets the tremolo begin only once the attack has "
         "ended; it is off by default, so the tremolo runs from the start of the note."},
        {"TremoloInReleaseStage", "Tremolo continues in release stage",
         "<name>Tremolo continues in release stage</name> keeps the tremolo running after the note "
         "ends; it is off by default."},
        {"TremoloRandomPhase", "Random initial phase",
         "<name>Random initial phase</name> starts every note's tremolo at a random point of its "
         "period; it is off by default."}};
    // Box i refers to m_flags[i] in this window, so the array has to live as long as the boxes do.
    for (int i = 0; i < 3; ++i)
    {
        auto* box = new YCheckBox(panel, YString(boxes[i].id), YContent(T(boxes[i].caption), 24),
                                  YValueRef<char>(&m_flags[i]));
        box->SetHelp(T(boxes[i].help));
        box->OnChange.AddHandler(this, &YADSRTremoloShapeSettings::OnSettingChange);
        (new YLayoutTop(panel))->AddControl(box);
    }

    // Edits the ADSR's own tremolo shape through the pointer and is set as the window's client
    // control, with the settings panel laid out at the top.
    m_shape =
        new YSignalGeneratorEditor(this, YString("TremoloShape"), &adsr.GetTremoloShape(), controlKind, 1);
    m_shape->SetCaption(T("Tremolo shape"), int32_t(YCaptionType::Normal));
    SetClientControl(m_shape);
}

YADSRTremoloShapeSettings::~YADSRTremoloShapeSettings()
{
    // The check boxes refer to m_flags, so the children are deleted while the members still exist.
    DeleteChildren(0);
}

// Shared by the switcher and the boxes, so it writes all three flags back whichever control
// changed. Ticking the second box, for instance, makes m_flags[1] nonzero and turns
// tremoloInReleaseStage on, while the other two are written with the values they have in m_flags.
// Update follows once the flags are in place, so it works with the new settings.
void YADSRTremoloShapeSettings::OnSettingChange(YOnNotifyParams*)
{
    m_adsr.tremoloInDecayStage = m_flags[0] != 0;
    m_adsr.tremoloInReleaseStage = m_flags[1] != 0;
    m_adsr.tremoloRandomPhase = m_flags[2] != 0;
    m_adsr.Update();
}
