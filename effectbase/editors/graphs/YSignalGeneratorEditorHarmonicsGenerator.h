// YSignalGeneratorEditorHarmonicsGenerator: the window of a signal generator's harmonics generator,
// post-processor and sample analyser.
#pragma once

#include "graphics/YAudioSample.h"
#include "gui/controls/YControl.h"
#include "gui/dialogs/YDialogCloseButton.h"
#include "gui/graphs/YAudioImageGraph.h"
#include "gui/graphs/YAxisRendererPercents.h"
#include "gui/graphs/YLineGraphVertical.h"
#include "presets/YPresetManagerT.h"

class YGraphEditor;
class YMultiLineEdit;
class YSignalGenerator;
class YSignalGeneratorEditor;
class YXmlItem;

// A modeless window "Harmonics generator" (child of the editor) whose controls edit the generator's
// harmonics settings in place. Every change computes the harmonics, renders the generator, repaints the
// editor and raises its OnChange and OnHarmonicsGeneratorChange. "Load file" loads an audio file whose
// picture, analysis position and analysed period the window shows; loading alone analyses nothing, the
// analysis runs when the position or an analyser setting changes. Presets of the family
// "YSignalGenerator_HarmonicGenerator". Main thread.
class YSignalGeneratorEditorHarmonicsGenerator : public YWindow
{
public:
    YSignalGeneratorEditorHarmonicsGenerator(YSignalGenerator* generator, YSignalGeneratorEditor* editor,
                                             int32_t controlKind);
    ~YSignalGeneratorEditorHarmonicsGenerator() override;

    // ComputeHarmonics, the report into the log, the period picture, Render, the editor's change.
    void Regenerate();
    // Shows the analyser's controls, pictures and log only with a loaded sample ("Sample ratio" also
    // while analysed harmonics are stored), then lays the window out again.
    void UpdateSampleControls();
    // Loads the sample of the stored path again (frees it for an empty path); a failed load is ignored.
    void ReloadSample();
    // Loads `path` into the analyser's sample and stores the path; a failed load shows the loader's
    // message and keeps the stored path.
    void LoadFile(const YString& path);
    // Every value control shows the generator's value again (after the generator changed directly:
    // presets, random settings, the host), then the window repaints.
    void Actualise() override;

    // The preset side: the generator's harmonics settings.
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent);
    bool LoadPreset(YXmlItem& preset, YControl* control);
    // After random settings from presets: new random harmonics settings, the sample dropped.
    void AfterRandomize();

    const YAudioSample& GetSourceSample() const { return m_sourceSample; }

    YDialogCloseButton closeButton;
    YGraphEditor* sampleEditor = nullptr;
    YGraphEditor* periodEditor = nullptr;
    YMultiLineEdit* log = nullptr;
    YControl* sampleRatioControl = nullptr;
    YControl* averagingControl = nullptr;
    YControl* detectionModeControl = nullptr;
    YControl* generatorPanel = nullptr;
    YControl* postProcessorPanel = nullptr;
    YControl* fileButton = nullptr;
    YPresetManagerT<YSignalGeneratorEditorHarmonicsGenerator> presets;

    void OnNewSeed(YOnClickParams* params);
    void OnLoadFile(YOnClickParams* params);

private:
    void OnSettingChange(YOnNotifyParams* params);
    void OnAnalyzerSettingChange(YOnNotifyParams* params);
    // A control's change, raised again as the editor's OnHarmonicsGeneratorChange.
    void ForwardChange(YOnNotifyParams* params);
    // The generator's averaged period into the period picture's sample.
    void CopyPeriodSample();
    bool HasSample() const;

    YSignalGenerator* m_generator;
    YSignalGeneratorEditor* m_editor;
    YAudioSample m_sourceSample;
    YAudioSample m_periodSample;
    YAudioImageGraph m_sampleImage;
    YAudioImageGraph m_periodImage;
    YLineGraphVertical m_positionMark;
    YAxisRendererPercents m_percentAxis{-100, 100, 50};
};
