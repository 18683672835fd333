// YSignalGeneratorEnvelopeEditor and YSignalGeneratorStepSequencerEditor: construction.
#include "effectbase/editors/graphs/YSignalGeneratorWindows.h"

#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "text/locale/YTranslationDictionary.h"

YSignalGeneratorEnvelopeEditor::YSignalGeneratorEnvelopeEditor(YEnvelope& envelope)
    : YEnvelopeEditor(YString("SignalGenerator_EnvelopeEditor"), YTranslate(YString("Edit signal shape")),
                      envelope)
{
    SetHelp(
        YTranslate(YString("<name>Signal generator custom shape editor</name> lets you draw the custom "
                           "shape freely; it is blended with the standard shapes and the step sequencer.")));
    presets.SetFamily(graph, YString("YSignalGeneratorCustomShape"), this);
}

YSignalGeneratorStepSequencerEditor::YSignalGeneratorStepSequencerEditor(YSignalGeneratorEditor* editor)
    : YStepSequencerEditor(YString("SignalGenerator_StepSequencer"), YTranslate(YString("Step sequencer")),
                           &editor->GetGenerator().stepCount, editor->GetGenerator().stepValues,
                           editor->GetControlKind(), &editor->GetGenerator())
{
    SetHelp(
        YTranslate(YString("<name>Signal generator step sequencer editor</name> edits the steps with their "
                           "values and shapes. The output of rectangular steps is rough; see the "
                           "<reference>Smoothness</reference> parameter.")));
    graph.OnStepChange.AddHandler(editor, &YSignalGeneratorEditor::ForwardStepChange);
    graph.OnStepType.AddHandler(editor, &YSignalGeneratorEditor::ForwardStepTypeChange);
}
