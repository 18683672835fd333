// YSignalGeneratorEnvelopeEditor and YSignalGeneratorStepSequencerEditor: the custom shape and step
// sequencer windows of the signal generator editor, and what its windows share for presets and samples.
#pragma once

#include "effectbase/editors/graphs/YEnvelopeEditor.h"
#include "effectbase/editors/graphs/YStepSequencerEditor.h"

class YAudioSample;
class YSignalGenerator;
class YSignalGeneratorEditor;
struct YStoreContext;

// One part of a generator's storage (its transformations, its harmonics settings).
using YSignalGeneratorPart = void (YSignalGenerator::*)(YStoreContext& context);
// A window's preset: unless silent it first asks for the name (false when cancelled); then the part of
// the generator is written into the element.
bool YSaveSignalGeneratorPart(YSignalGenerator& generator, YSignalGeneratorPart part, YXmlItem& preset,
                              int32_t index, YControl* parent, bool silent);
// The part of the generator read from an untrusted element (the generator clamps every number).
void YLoadSignalGeneratorPart(YSignalGenerator& generator, YSignalGeneratorPart part, YXmlItem& preset);
// Asks for an audio file (wav, mp3, flac) in the file dialog "AudioFileAnalysis" titled `title`, owned
// by `owner`; false when cancelled.
bool YAskAudioFilePath(YControl* owner, const YString& title, YString& path);
// Reads the audio file into `sample`; a failed load shows the loader's message over `owner`, leaves
// `sample` as it was and answers false.
bool YLoadAudioSample(YControl* owner, const YString& path, YAudioSample& sample);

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
