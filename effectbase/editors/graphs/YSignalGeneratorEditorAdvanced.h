// YSignalGeneratorEditorAdvanced: the window of a signal generator's transformations: custom sample depth,
// phase, skews, halve, added harmonics and the two transformation envelopes.
#pragma once

#include "gui/controls/YControl.h"
#include "gui/widgets/YDialogHelpers.h"
#include "presets/YPresetManagerT.h"

class YEnvelopeEditorControl;
class YPanel;
class YSignalGenerator;
class YSignalGeneratorEditor;
class YXmlItem;

// A modeless window "Advanced settings" (no parent; its opener owns it) whose controls edit the
// generator's transformations in place; every change fires the window's OnChange (the editor renders
// again), the shape transformations also the editor's OnTransformationsChange, and the added harmonics
// OnHarmonicChange with the control as sender, whose tag 0 is 2 (n - 2) for harmonic n's level and
// 2 (n - 2) + 1 for its phase. Presets of the family "YSignalGenerator_AdvancedSettings". Main thread.
class YSignalGeneratorEditorAdvanced : public YWindow
{
public:
    YSignalGeneratorEditorAdvanced(YSignalGenerator* generator, YSignalGeneratorEditor* editor,
                                   int32_t controlKind);
    ~YSignalGeneratorEditorAdvanced() override;

    // The preset side: the generator's transformations.
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent);
    bool LoadPreset(YXmlItem& preset, YControl* control);
    // Takes one period of the audio file at `path` as the generator's custom sample, renders and posts
    // the window's change; a failed load shows the loader's message and keeps the former custom sample.
    void LoadCustomSample(const YString& path);

    YDialogButtons buttons;
    YEnvelopeEditorControl* shapeTransform = nullptr;
    YEnvelopeEditorControl* amplitudeTransform = nullptr;
    YPanel* customSamplePanel = nullptr;
    YPanel* transformations = nullptr;
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> OnHarmonicChange;
    YPresetManagerT<YSignalGeneratorEditorAdvanced> presets;

private:
    void OnControlChange(YOnNotifyParams* params);
    void OnShapeChange(YOnNotifyParams* params);
    void OnHarmonicControlChange(YOnNotifyParams* params);
    void OnEnableClick(YOnItemParams<YCaptionButton*>* params);
    // "Load sample": the file dialog, then LoadCustomSample.
    void OnLoadCustomSample(YOnItemParams<YCaptionButton*>* params);

    YSignalGenerator* m_generator;
    YSignalGeneratorEditor* m_editor;
};
