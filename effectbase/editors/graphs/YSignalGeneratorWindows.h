// YSignalGeneratorEnvelopeEditor and YSignalGeneratorStepSequencerEditor: the custom shape and step
// sequencer windows of the signal generator editor.
#pragma once

#include "effectbase/editors/graphs/YEnvelopeEditor.h"
#include "effectbase/editors/graphs/YStepSequencerEditor.h"

class YSignalGeneratorEditor;

// The envelope editor window over a generator's custom shape, with presets of the family
// "YSignalGeneratorCustomShape".
class YSignalGeneratorEnvelopeEditor : public YEnvelopeEditor
{
public:
    explicit YSignalGeneratorEnvelopeEditor(YEnvelope& envelope);
};

// The step sequencer window over the editor's generator; each step the mouse sets raises the editor's
// OnStepChange, and each step whose shape changed its OnStepTypeChange.
class YSignalGeneratorStepSequencerEditor : public YStepSequencerEditor
{
public:
    explicit YSignalGeneratorStepSequencerEditor(YSignalGeneratorEditor* editor);
};
