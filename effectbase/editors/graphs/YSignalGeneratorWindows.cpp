// YSignalGeneratorEnvelopeEditor and YSignalGeneratorStepSequencerEditor: construction; the windows'
// preset parts, the audio file question and the sample loading.
#include "effectbase/editors/graphs/YSignalGeneratorWindows.h"

#include "core/YStoreContext.h"
#include "core/files/YFileList.h"
#include "dsp/generator/YSignalGenerator.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "graphics/YAudioSample.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/files/YFileDialog.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueStorage.h"

bool YSaveSignalGeneratorPart(YSignalGenerator& generator, YSignalGeneratorPart part, YXmlItem& preset,
                              int32_t index, YControl* parent, bool silent)
{
    if (!YEnterNewPresetName(preset, index, parent, silent))
        return false;
    // The same member function of the generator both stores and loads. The first field of the
    // context picks the direction: 1 writes into the element here, 0 reads from it in
    // YLoadSignalGeneratorPart.
    YStoreContext context{1, &preset};
    (generator.*part)(context);
    return true;
}

void YLoadSignalGeneratorPart(YSignalGenerator& generator, YSignalGeneratorPart part, YXmlItem& preset)
{
    YStoreContext context{0, &preset};
    (generator.*part)(context);
}

bool YAskAudioFilePath(YControl* owner, const YString& title, YString& path)
{
    // The list takes the address of this local filter, so both are declared before the dialog and
    // outlive it.
    YFile::FileFilter filter(YTranslate(YString("Audio files")), YString("wav;mp3;flac"));
    YFile::FileFilterList filters;
    filters.Add(&filter);
    YFileDialog dialog(YString("AudioFileAnalysis"), false, title, &filters, YString("/"), 0x76);
    // A result other than 1 counts as cancelled, and path then keeps its old content.
    if (dialog.ShowModal(owner) != 1)
        return false;
    path = dialog.GetFullPath();
    return true;
}

bool YLoadAudioSample(YControl* owner, const YString& path, YAudioSample& sample)
{
    // Loading goes into a local sample that is assigned after success, so a file that fails
    // halfway cannot damage the caller's sample. Exceptions of types other than YException pass on
    // to the caller.
    YAudioSample loaded;
    try
    {
        loaded.LoadFromFile(path);
    }
    catch (const YException& e)
    {
        YShowErrorMessage(e.message, owner, YString());
        return false;
    }
    sample = loaded;
    return true;
}

YSignalGeneratorEnvelopeEditor::YSignalGeneratorEnvelopeEditor(YEnvelope& envelope)
    : YEnvelopeEditor(YString("SignalGenerator_EnvelopeEditor"), YTranslate(YString("Edit signal shape")),
                      envelope)
{
    SetHelp(
        YTranslate(YString("<name>Signal generator custom shape editor</name> lets you draw the custom "
                           "shape freely; it is blended with the standard shapes and the step sequencer.")));
    presets.SetFamily(graph, YString("YSignalGeneratorCustomShape"), this);
}

// The base class gets pointers to the generator's own step count and values and edits them in
// place, so editor must not be null and its generator has to outlive the window.
YSignalGeneratorStepSequencerEditor::YSignalGeneratorStepSequencerEditor(YSignalGeneratorEditor* editor)
    : YStepSequencerEditor(YString("SignalGenerator_StepSequencer"), YTranslate(YString("Step sequencer")),
                           &editor->GetGenerator().stepCount, editor->GetGenerator().stepValues,
                           editor->GetControlKind(), &editor->GetGenerator())
{
    SetHelp(
        YTranslate(YString("<name>Signal generator step sequencer editor</name> edits the steps with their "
                           "values and shapes. The output of rectangular steps is rough; see the "
                           "<reference>Smoothness</reference> parameter.")));
    // The base constructor has already attached its own handler to OnStepChange, which runs the
    // window's ExecuteOnChange; this one comes in addition. Both handlers point at the editor, so
    // it must exist as long as the graph can raise events.
    graph.OnStepChange.AddHandler(editor, &YSignalGeneratorEditor::ForwardStepChange);
    graph.OnStepType.AddHandler(editor, &YSignalGeneratorEditor::ForwardStepTypeChange);
}
