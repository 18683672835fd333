// YADSRTremoloShapeSettings: construction and the settings' handler.
#include "effectbase/editors/graphs/YADSRTremoloShapeSettings.h"

#include "dsp/envelopes/YADSR.h"
#include "effectbase/editors/graphs/YADSREditor.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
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

YADSRTremoloShapeSettings::YADSRTremoloShapeSettings(YADSREditor* editor, YADSR& adsr, int32_t controlKind)
    : YWindow(nullptr, YString("TremoloSettings"), T("Tremolo settings"), 1)
    , m_adsr(adsr)
{
    Flags.Clear(SaveSubcontrolState);
    auto* panel = new YPanel(this, YString("Settings"), true);
    panel->SetCaption(T("Tremolo behaviour"), int32_t(YCaptionType::Normal));
    (new YLayoutTop(this))->AddControl(panel);
    auto* grid = new YLayoutGrid(panel, 2, 0);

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
    const struct
    {
        const char* caption;
        const char* id;
        YValue* value;
    } rows[] = {{"Depth", "Depth", new YValueScaleSqr(depth, true)},
                {"Rate", "TremoloRate", rate},
                {"Fade-in", "TremoloFadeIn", new YValueScalePower<4>(fadeIn, true)}};
    for (const auto& row : rows)
    {
        YControl* control = panel->AddValueControl(controlKind, YContent(T(row.caption), 24), YString(row.id),
                                                   row.value, OwnsValue);
        if (control == nullptr)
        {
            delete row.value;
            continue;
        }
        if (editor != nullptr)
            control->OnChange.AddHandler(editor, &YADSREditor::OnValueControlChange);
        else
            control->OnChange.AddHandler(this, &YADSRTremoloShapeSettings::OnSettingChange);
    }
    auto* sync = new YValueEnum<YTempoSync>(YValueRef<int32_t>(&adsr.tempoSync));
    sync->SetName(YString("TempoSync"));
    auto* switcher = new YSwitcher(panel, YString("TempoSync"), sync, OwnsValue, true);
    grid->AddControl(new YStatic(panel, YString(), YContent(T("Tempo sync"), 24)));
    grid->AddControl(switcher);
    switcher->OnChange.AddHandler(this, &YADSRTremoloShapeSettings::OnSettingChange);

    m_flags[0] = char(adsr.tremoloInDecayStage);
    m_flags[1] = char(adsr.tremoloInReleaseStage);
    m_flags[2] = char(adsr.tremoloRandomPhase);
    const struct
    {
        const char* id;
        const char* caption;
    } boxes[] = {{"TremoloInDecayStage", "Tremolo starts in decay stage"},
                 {"TremoloInReleaseStage", "Tremolo continues in release stage"},
                 {"TremoloRandomPhase", "Random initial phase"}};
    for (int i = 0; i < 3; ++i)
    {
        auto* box = new YCheckBox(panel, YString(boxes[i].id), YContent(T(boxes[i].caption), 24),
                                  YValueRef<char>(&m_flags[i]));
        box->OnChange.AddHandler(this, &YADSRTremoloShapeSettings::OnSettingChange);
        grid->AddControl(box);
        grid->NextCell();
    }

    m_shape =
        new YSignalGeneratorEditor(this, YString("TremoloShape"), &adsr.GetTremoloShape(), controlKind, 1);
    m_shape->SetCaption(T("Tremolo shape"), int32_t(YCaptionType::Normal));
    SetClientControl(m_shape);
}

YADSRTremoloShapeSettings::~YADSRTremoloShapeSettings()
{
    DeleteChildren(0);
}

void YADSRTremoloShapeSettings::OnSettingChange(YOnNotifyParams*)
{
    m_adsr.tremoloInDecayStage = m_flags[0] != 0;
    m_adsr.tremoloInReleaseStage = m_flags[1] != 0;
    m_adsr.tremoloRandomPhase = m_flags[2] != 0;
    m_adsr.Update();
}
