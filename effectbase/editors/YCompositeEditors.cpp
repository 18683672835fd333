// YCompositeEditors: the refresher and the attacher of the composites' editors.
#include "effectbase/editors/YCompositeEditors.h"

#include "effectbase/editors/YEnvelopeGraph.h"
#include "effectbase/editors/graphs/YADSREditor.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditorAdvanced.h"
#include "effectbase/editors/graphs/YSignalGeneratorWindows.h"
#include "effectbase/parameters/ParameterEnvelopeTImpl.h"
#include "gui/graphs/YGraphEditor.h"

// The composite of an envelope graph's points (a graph the DSP object hands over as a sub-object).
template class ParameterEnvelopeT<ParameterSpecialBase<YEnvelopeGraph>>;

namespace
{
// `editor` must be the address of a YADSREditor: a cast from void* is neither checked nor
// adjusted, so a pointer to a different base or type would be misread here.
void AttachADSREditor(void* editor, YCompositeEditorLink& link)
{
    static_cast<YADSREditor*>(editor)->OnChange.AddHandler(&link, &YCompositeEditorLink::OnEdited);
}

void RefreshADSREditor(void* editor)
{
    static_cast<YADSREditor*>(editor)->Actualise();
}

// Each family hears the events of its own panel: the shape's sections, viewer and advanced window; the
// step sequencer window's steps; the harmonics mode's bars and generator.
void AttachGeneratorEditor(void* editor, YCompositeFamily family, YCompositeEditorLink& link)
{
    auto* generator = static_cast<YSignalGeneratorEditor*>(editor);
    switch (family)
    {
    // The sections' events carry YOnNotifyParams and the harmonics' events YOnItemParams<int>. A
    // braced list of pointers needs one common type, so each kind has its own loop and its own
    // handler of the link.
    case YCompositeFamily::SignalGenerator:
        for (auto* event : {&generator->OnMainChange, &generator->OnPhaseChange,
                            &generator->OnTransformationsChange, &generator->OnCustomShapeChange})
            event->AddHandler(&link, &YCompositeEditorLink::OnEdited);
        for (auto* event : {&generator->OnShapeHarmonicLevelChange, &generator->OnShapeHarmonicPhaseChange})
            event->AddHandler(&link, &YCompositeEditorLink::OnItemEdited);
        break;
    case YCompositeFamily::StepSequencer:
        for (auto* event : {&generator->OnStepChange, &generator->OnStepTypeChange})
            event->AddHandler(&link, &YCompositeEditorLink::OnItemEdited);
        break;
    case YCompositeFamily::Harmonics:
        generator->OnHarmonicsGeneratorChange.AddHandler(&link, &YCompositeEditorLink::OnEdited);
        for (auto* event : {&generator->OnHarmonicLevelChange, &generator->OnHarmonicPhaseChange})
            event->AddHandler(&link, &YCompositeEditorLink::OnItemEdited);
        break;
    // Envelope and ADSR are routed elsewhere by YAttachCompositeEditor; a family without a case
    // here connects nothing.
    default:
        break;
    }
}

// The editor itself is actualised for every family, then the one window that belongs to `family`.
// A new family with a window of its own needs a branch here as well as a case in
// AttachGeneratorEditor.
void RefreshGeneratorEditor(void* editor, YCompositeFamily family)
{
    auto* generator = static_cast<YSignalGeneratorEditor*>(editor);
    generator->Actualise();
    if (family == YCompositeFamily::StepSequencer)
        generator->ActualiseStepSequencerWindow();
    else if (family == YCompositeFamily::SignalGenerator)
        generator->ActualiseAdvancedWindow();
    else if (family == YCompositeFamily::Harmonics)
        generator->ActualiseHarmonicsGeneratorWindow();
}
} // namespace

YCompositeEditorHooks& YGetCompositeEditorHooks()
{
    // Made on the first call, so the hooks can be used during static initialisation in any order.
    // All four are null until YInstallCompositeEditors sets them.
    static YCompositeEditorHooks hooks;
    return hooks;
}

void YRefreshCompositeEditor(void* editor, YCompositeFamily family)
{
    if (editor == nullptr)
        return;
    const YCompositeEditorHooks& hooks = YGetCompositeEditorHooks();
    switch (family)
    {
    case YCompositeFamily::Envelope:
        // A graph that no editor shows has nothing to repaint.
        if (YGraphEditor* graphEditor = static_cast<YEnvelopeGraph*>(editor)->GetEditor())
            graphEditor->Invalidate();
        break;
    case YCompositeFamily::ADSR:
        if (hooks.refreshADSR != nullptr)
            hooks.refreshADSR(editor);
        break;
    // Every family other than Envelope and ADSR is taken for one of the signal generator's, and
    // the hook receives the family to tell them apart.
    default:
        if (hooks.refreshGenerator != nullptr)
            hooks.refreshGenerator(editor, family);
        break;
    }
}

// `link` is both input and output: it holds the previous connection on entry and the new one on a
// complete return. It stays null when the editor is null or the family's hook is not set.
void YAttachCompositeEditor(void* editor, YCompositeFamily family, YAudioPlugin::AutomationAdapter& parameter,
                            std::unique_ptr<YEventTarget>& link)
{
    // The earlier handlers go with the earlier link.
    link.reset();
    // A call with a null editor therefore just disconnects.
    if (editor == nullptr)
        return;
    // The new link stays local until everything is connected. An early return or an exception
    // destroys it, which takes its handlers out again and leaves `link` null.
    auto made = std::make_unique<YCompositeEditorLink>(parameter);
    const YCompositeEditorHooks& hooks = YGetCompositeEditorHooks();
    switch (family)
    {
    case YCompositeFamily::Envelope:
        static_cast<YEnvelopeGraph*>(editor)->OnChange.AddHandler(made.get(),
                                                                  &YCompositeEditorLink::OnEdited);
        break;
    case YCompositeFamily::ADSR:
        if (hooks.attachADSR == nullptr)
            return;
        hooks.attachADSR(editor, *made);
        break;
    default:
        if (hooks.attachGenerator == nullptr)
            return;
        hooks.attachGenerator(editor, family, *made);
        break;
    }
    // The values are sent once on attaching, without waiting for a first edit. This is reached
    // just when the handlers were connected.
    parameter.SendAllAutomation();
    link = std::move(made);
}

void YInstallCompositeEditors()
{
    YSetCompositeEditorRefresher(&YRefreshCompositeEditor);
    YSetCompositeEditorAttacher(&YAttachCompositeEditor);
    // Taken by reference, since the assignments below have to change the shared hooks that the
    // refresher and attacher read.
    YCompositeEditorHooks& hooks = YGetCompositeEditorHooks();
    hooks.attachADSR = &AttachADSREditor;
    hooks.refreshADSR = &RefreshADSREditor;
    hooks.attachGenerator = &AttachGeneratorEditor;
    hooks.refreshGenerator = &RefreshGeneratorEditor;
}
