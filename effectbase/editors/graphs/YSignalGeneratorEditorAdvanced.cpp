// YSignalGeneratorEditorAdvanced: construction, forwarding and presets.
#include "effectbase/editors/graphs/YSignalGeneratorEditorAdvanced.h"

#include "core/YException.h"
#include "dsp/generator/YSignalGenerator.h"
#include "effectbase/editors/graphs/YEnvelopeEditorControl.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "effectbase/editors/graphs/YSignalGeneratorWindows.h"
#include "graphics/YAudioSample.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/values/YTracker.h"
#include "gui/widgets/values/YValueButton.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueStorage.h"
#include "values/YValueUnits.h"

namespace
{
YString T(const char* text)
{
    return YTranslate(YString(text));
}

// Builds a value of type V that edits `field` in place, so the field must outlive the control. The
// caller gets a raw pointer and passes it on with OwnsValue, which leaves the deletion to the
// control.
template <typename V>
V* Bound(double& field, double minimum, double maximum, double initial)
{
    auto* value = new V(YValueRef<double>(&field), minimum, maximum);
    value->SetDefault(initial);
    return value;
}

// Creates a captioned panel and puts it in a top layout of its parent, so panels framed one after
// another in the same parent stack downwards in the order of the calls.
YPanel* Framed(YControl* parent, const char* id, const char* caption, const char* help)
{
    auto* panel = new YPanel(parent, YString(id), true);
    panel->SetCaption(T(caption), int32_t(YCaptionType::Normal));
    panel->SetHelp(T(help));
    (new YLayoutTop(parent))->AddControl(panel);
    return panel;
}
} // namespace

// Binds the controls straight to the generator's fields. No copy has to be written back, and the
// change handlers only announce what has already happened. The generator must therefore outlive
// the window. The editor may be null, in which case the shape controls have nobody else to notify.
YSignalGeneratorEditorAdvanced::YSignalGeneratorEditorAdvanced(YSignalGenerator* generator,
                                                               YSignalGeneratorEditor* editor, int32_t kind)
    : YWindow(nullptr, YString("SignalGenerator_AdvancedSettings"), T("Advanced settings"), 1)
    , m_generator(generator)
    , m_editor(editor)
{
    // A reference, not a copy: the addresses taken from `t` below have to point into the live
    // generator.
    YSignalGenerator::Transformations& t = generator->transformations;
    MinimalClientSize.x = 300;
    // The subcontrols show fields that belong to the generator, so their state is kept out of the
    // window's own saved state.
    Flags.Clear(SaveSubcontrolState);
    YDialogButtons::Create(buttons, this, false);
    presets.SetFamily(this, YString("YSignalGenerator_AdvancedSettings"), nullptr);
    presets.CreatePresetBars(this, 1);

    auto* left = new YContainer(this, YString("Left"));
    auto* right = new YContainer(this, YString("Right"));
    // A side layout stacks its controls along the side: one each puts the two columns side by side.
    (new YLayoutLeft(this))->AddControl(left);
    (new YLayoutLeft(this))->AddControl(right);

    customSamplePanel =
        Framed(left, "CustomSample", "Custom sample",
               "<name>Custom sample</name> is one period of the waveform taken from an audio file; "
               "it is stored with limited precision and only while its depth is not 0%.");
    // The content follows the generator's flag, so the depth stays disabled until there is a
    // custom sample to apply it to.
    customSamplePanel->SetStateFlag(ContentEnabled, generator->customSampleEnabled);
    new YLayoutGrid(customSamplePanel, 2, 0);
    YControl* depth = customSamplePanel->AddValueControl(
        kind, YContent(T("Depth"), 24), YString("Depth"),
        Bound<YValuePercents>(generator->customSampleDepth, 0, 1, 0), OwnsValue);
    if (depth != nullptr)
        depth->OnChange.AddHandler(this, &YSignalGeneratorEditorAdvanced::OnControlChange);

    // Loading is offered in the caption and not in the panel's content, because the content is
    // disabled while no sample is present.
    auto* load = new YCaptionButton(YString("Load"), YContent(T("Load sample"), 24), false);
    load->help = T("<name>Load sample</name> opens the file selection for the custom sample.");
    load->OnClick.AddHandler(this, &YSignalGeneratorEditorAdvanced::OnLoadCustomSample);
    customSamplePanel->AddCaptionButton(load);
    // Room for the caption beside its buttons.
    customSamplePanel->MinimalClientSize.x = 270;

    YPanel* shape = Framed(left, "Shape", "Shape",
                           "<name>Shape</name> transformations cost much processor time and should not be "
                           "modulated.");
    // Four controls follow: kind 0 arranges them as two rows of two, the other kinds as a single
    // row of four.
    new YLayoutGrid(shape, kind == 0 ? 2 : 4, 0);
    // All four shapes share the range -1 to 1 and the default 0. `degrees` only selects the unit
    // shown, and it is set for the phase alone.
    const struct
    {
        const char* caption;
        const char* id;
        double* field;
        bool degrees;
    } shapes[] = {{"Phase", "Phase", &t.phase, true},
                  {"Skew", "Skew", &t.skew, false},
                  {"Full skew", "FullSkew", &t.fullSkew, false},
                  {"Halve", "Halve", &t.halve, false}};
    for (const auto& s : shapes)
    {
        // The two branches give pointers to different classes, so one is cast to the common base
        // to give the conditional expression a single type.
        YValue* value = s.degrees ? static_cast<YValue*>(Bound<YValueDegreesFrom01>(*s.field, -1, 1, 0))
                                  : Bound<YValuePercents>(*s.field, -1, 1, 0);
        YControl* control =
            shape->AddValueControl(kind, YContent(T(s.caption), 24), YString(s.id), value, OwnsValue);
        if (control != nullptr)
            control->OnChange.AddHandler(this, &YSignalGeneratorEditorAdvanced::OnShapeChange);
    }

    YPanel* harmonics = Framed(right, "Harmonics", "Harmonics",
                               "<name>Harmonics</name> adds separate harmonics of the source signal.");
    auto* grid = new YLayoutGrid(harmonics, 3, 0);
    // The fundamental defaults to 1 and the added harmonics to 0, so by default nothing is added
    // to the source. It uses the plain change handler and gets no tag, so a change here does not
    // fire OnHarmonicChange.
    YControl* fundamental =
        harmonics->AddSliderOrValueButton(kind, YContent(YString("1"), 24), YString("1"),
                                          Bound<YValuePercents>(t.fundamental, -1, 1, 1), OwnsValue);
    if (fundamental != nullptr)
        fundamental->OnChange.AddHandler(this, &YSignalGeneratorEditorAdvanced::OnControlChange);
    // The fundamental has no phase control. Skipping its cell keeps harmonic 2 and the following
    // ones aligned, each on its own row.
    grid->NextCell();
    for (int n = 2; n <= 8; ++n)
    {
        // Harmonics 2 to 8 use the array elements 0 to 6. The number also serves as the id of the
        // level control, and with "phase" appended as that of the phase control.
        const YString number = YString::FromInteger(n);
        YControl* level = harmonics->AddSliderOrValueButton(
            kind, YContent(number, 24), number, Bound<YValuePercents>(t.harmonicWeight[n - 2], -1, 1, 0),
            OwnsValue);
        // The phase runs from 0 to 1, unlike the level beside it, which may go negative down to
        // -1.
        YValue* phaseValue = Bound<YValueDegreesFrom01>(t.harmonicPhase[n - 2], 0, 1, 0);
        YControl* phase = kind == 0
                              ? static_cast<YControl*>(new YTracker(harmonics, number + YString("phase"),
                                                                    phaseValue, OwnsValue, 0, 0))
                              : new YValueButton(harmonics, number + YString("phase"), phaseValue, OwnsValue);
        grid->AddControl(phase);
        for (int k = 0; k < 2; ++k)
        {
            YControl* control = k == 0 ? level : phase;
            if (control == nullptr)
                continue;
            // For n = 5 the level gets tag 6 and the phase tag 7. A listener gets the harmonic
            // back as tag / 2 + 2 and tells the two apart by whether the tag is odd.
            control->Tags.SetValue(0, 2 * (n - 2) + k);
            control->OnChange.AddHandler(this, &YSignalGeneratorEditorAdvanced::OnHarmonicControlChange);
        }
    }

    transformations = new YPanel(this, YString("Transformations"), true);
    transformations->SetCaption(T("Transformations"), int32_t(YCaptionType::Normal));
    SetClientControl(transformations);
    auto* row = new YLayoutLeft(transformations);
    transformations->Flags.Set(Collapsable);
    const struct
    {
        // The first letter of the id also decides which member keeps the control at the end of the
        // loop: 'T' selects shapeTransform, anything else amplitudeTransform. An id changed here
        // has to respect that test.
        const char* id;
        const char* caption;
        YEnvelope* envelope;
        bool* enabled;
        const char* help;
    } envelopes[] = {{"Transform", "Shape", &t.transform, &t.transformEnable,
                      "<name>Shape</name> graph maps positions in the target signal to positions in the "
                      "source signal (in time)."},
                     {"AmplitudeTransform", "Amplitude", &t.amplitudeTransform, &t.amplitudeTransformEnable,
                      "<name>Amplitude</name> graph maps the input value (X) to the resulting value (Y)."}};
    for (const auto& e : envelopes)
    {
        auto* control = new YEnvelopeEditorControl(transformations, YString(e.id), e.envelope, 220);
        control->SetCaption(T(e.caption), int32_t(YCaptionType::Small));
        control->SetHelp(T(e.help));
        control->OnChange.AddHandler(this, &YSignalGeneratorEditorAdvanced::OnControlChange);
        row->AddControl(control);
        YContent enable(T("Enable"), 24);
        enable.Edit().SetIcon(YParseStdIcon(YString("enable")));
        // The button works on the generator's own enable flag and is tied to the graph it
        // switches, so OnEnableClick has no value to copy.
        auto* button = new YCaptionButtonEnable(YValueRef<bool>(e.enabled), control, true, enable);
        button->OnClick.AddHandler(this, &YSignalGeneratorEditorAdvanced::OnEnableClick);
        control->AddCaptionButton(button);
        (e.id[0] == 'T' ? shapeTransform : amplitudeTransform) = control;
    }
    // The panel starts collapsed only when both envelopes are off. With the shape envelope on and
    // the amplitude envelope off, the condition is false and the panel stays open.
    transformations->SetCollapsed(!t.transformEnable && !t.amplitudeTransformEnable);
    customSamplePanel->SetStateFlag(ContentEnabled, generator->customSampleEnabled);
}

YSignalGeneratorEditorAdvanced::~YSignalGeneratorEditorAdvanced()
{
    // Children and caption buttons go while the window's members still exist. Left to the base
    // class, they would be deleted after `buttons`, `presets` and OnHarmonicChange had already
    // been destroyed.
    DeleteChildren(0);
    ClearCaptionButtons();
}

void YSignalGeneratorEditorAdvanced::OnControlChange(YOnNotifyParams*)
{
    ExecuteOnChange();
}

// The window's own change runs first, so its listeners have dealt with the new value before those
// of the editor's event hear of it.
void YSignalGeneratorEditorAdvanced::OnShapeChange(YOnNotifyParams* params)
{
    ExecuteOnChange();
    if (m_editor != nullptr)
        m_editor->OnTransformationsChange.Call(*params);
}

// Passes the original parameters on, because the listener needs the sending control to read its
// tag.
void YSignalGeneratorEditorAdvanced::OnHarmonicControlChange(YOnNotifyParams* params)
{
    ExecuteOnChange();
    OnHarmonicChange.Call(*params);
}

void YSignalGeneratorEditorAdvanced::OnEnableClick(YOnItemParams<YCaptionButton*>*)
{
    RecomputeLayout();
    ExecuteOnChange();
}

// Saving and loading name the same StoreTransformations member, so a field added there takes part
// in both directions.
bool YSignalGeneratorEditorAdvanced::SavePreset(YXmlItem& preset, int32_t index, YControl* parent,
                                                bool silent)
{
    return YSaveSignalGeneratorPart(*m_generator, &YSignalGenerator::StoreTransformations, preset, index,
                                    parent, silent);
}

// The generator's loading clamps every number; the envelopes are validated by their own loading.
bool YSignalGeneratorEditorAdvanced::LoadPreset(YXmlItem& preset, YControl*)
{
    // The preset can switch the custom sample on or off, so the panel's flag is read again after
    // loading. Rendering comes before the change event so that listeners find a current waveform.
    YLoadSignalGeneratorPart(*m_generator, &YSignalGenerator::StoreTransformations, preset);
    m_generator->Render();
    customSamplePanel->SetStateFlag(ContentEnabled, m_generator->customSampleEnabled);
    RecomputeLayout();
    ExecuteOnChange();
    return true;
}

void YSignalGeneratorEditorAdvanced::OnLoadCustomSample(YOnItemParams<YCaptionButton*>*)
{
    YString path;
    // If the dialog yields no path, nothing is loaded and no change is announced.
    if (YAskAudioFilePath(this, T("Load custom sample"), path))
        LoadCustomSample(path);
}

void YSignalGeneratorEditorAdvanced::LoadCustomSample(const YString& path)
{
    // The decoded file lives only until the return, and just its first channel is handed to the
    // generator; further channels are ignored.
    YAudioSample sample;
    if (!YLoadAudioSample(this, path, sample))
        return;
    try
    {
        // Throws, changing nothing, for a sample without frames.
        m_generator->SetCustomSample(sample.GetChannel(0), sample.GetLength());
    }
    catch (const YException& e)
    {
        YShowErrorMessage(e.message, this, YString());
        return;
    }
    // Reached only once the generator has accepted the sample, so the error paths above neither
    // render nor post a change.
    m_generator->Render();
    customSamplePanel->SetStateFlag(ContentEnabled, true);
    RecomputeLayout();
    PostOnChange();
}
