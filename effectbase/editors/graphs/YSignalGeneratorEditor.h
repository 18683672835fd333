// YSignalGeneratorEditor: the control that edits a signal generator in its normal (shape) or harmonics
// mode, with its custom shape and step sequencer windows.
#pragma once

#include "dsp/generator/YSignalGenerator.h"
#include "effectbase/presets/YDSPPresetOwners.h"
#include "graphics/YBitmap.h"
#include "gui/controls/YControl.h"
#include "gui/graphs/YAxisRenderer.h"
#include "gui/graphs/YBarGraph.h"
#include "presets/YPresetManagerT.h"

#include <array>
#include <memory>

class YButton;
class YContainer;
class YGraphEditor;
class YLayoutSwitch;
class YMenu;
class YSignalGeneratorEditorAdvanced;
class YSignalGeneratorEditorHarmonicsGenerator;
class YSignalGeneratorEnvelopeEditor;
class YSignalGeneratorStepSequencerEditor;
class YSignalGeneratorViewer;
class YValue;
class YDocumentationContext;

// Edits the caller's YSignalGenerator in place (or one of its own when given none). Normal mode: the
// sections "Shape", "EnvelopeDepth", "StepDepth" and "Smoothness" over the viewer, whose drag moves the
// phase; the Edit buttons open the custom shape and the step sequencer windows (modeless, owned, one of
// each). Harmonics mode: the harmonic count and the level and phase bars. Every change renders the
// generator, repaints and runs ExecuteOnChange (the editor's OnChange); the events below tell the
// hosting parameters which automatable values changed. Presets of the family "YSignalGenerator" come
// from a manager of the editor's own unless the generator's owner gives its own (SetPresetManager); its
// bars stand in the editor's caption. Main thread; Render takes the generator's lock.
class YSignalGeneratorEditor : public YControl
{
public:
    // Bars over an outside float array (the generator's magnitudes or phases) with an outside count;
    // octave bars (1, 2, 4, 8 ... : indices 0, 1, 3, 7 ...) are brighter, with their column highlighted.
    class HarmonicBars : public YBarGraph<YBarGraphBaseClass>
    {
    public:
        void Paint(YGraphEditor* editor, YDrawer& drawer) override;
        // Whether bar `index` is an octave of the fundamental.
        static bool IsOctave(int index) { return ((index + 1) & index) == 0; }
    };

    // `controlKind` -1 takes the process-wide editor mode; `layoutMode` above 0 gives the compact grid.
    YSignalGeneratorEditor(YControl* parent, const YString& id, YSignalGenerator* generator,
                           int32_t controlKind, int32_t layoutMode);
    ~YSignalGeneratorEditor() override;

    // Makes the description loader build the element "signalgeneratoreditor": an editor of its own
    // generator in the style's editor mode with the compact grid. Any thread; once per process.
    static void RegisterWithLoader();

    // The index 0 ... 15 of a named shape (any case); another name throws YException.
    static double ParseShapeName(const YString& name);

    using PresetManager = YPresetManagerT<YSignalGeneratorPresetOwner>;
    // Takes the presets of the generator's owner (not owned; it outlives the editor) in place of the
    // editor's own: its bars replace the caption buttons and its loads refresh the editor.
    void SetPresetManager(PresetManager* presets);
    PresetManager& GetPresetManager() { return *m_presets; }

    void LoadXml(YXmlItem& item) override;
    // The presets button shows the current preset, then the layout and Actualise.
    void Initialize() override;
    void Actualise() override;
    // "info": the own help text and the documentation text "F_SignalGenerator"; empty without the first.
    void GenerateHelp(YXmlItem& item) override;
    bool HasOwnHelp() override { return true; }
    // The children, then the generator's defaults with custom shape and step amounts 0.25, smoothness 0.5.
    void ResetToDefault() override;
    // Converts the shape to harmonics and documents the harmonics panel, then goes back to the normal
    // mode (the harmonics stay).
    void GenerateDoc(YDocumentationContext* context) override;
    // The generator goes into (and comes from) the sub-item "value".
    bool SaveState(YXmlItem& item) override;
    void LoadState(YXmlItem& item) override;
    // The mode buttons, the panels and the convert button follow the generator's mode.
    void UpdateModeControls();
    // Marks 0 ... n (n the harmonic count) under both bar graphs.
    void UpdateHarmonicsAxis();
    // The four section values into the generator, Render, repaint, ExecuteOnChange.
    void ApplyValues();

    void OnModeClick(YOnClickParams* params);
    void OnConvertToHarmonicsClick(YOnClickParams* params);
    void OnCustomShapeClick(YOnClickParams* params);
    // Opens the advanced settings window (modeless, owned, replacing an open one).
    void OnAdvancedClick(YOnClickParams* params);
    YSignalGeneratorEditorAdvanced* GetAdvancedWindow() const { return m_advancedWindow.get(); }
    // Opens the harmonics generator window (modeless, a child of the editor, replacing an open one).
    void OnHarmonicsGeneratorClick(YOnClickParams* params);
    YSignalGeneratorEditorHarmonicsGenerator* GetHarmonicsGeneratorWindow() const
    {
        return m_harmonicsWindow.get();
    }
    void OnStepSequencerClick(YOnClickParams* params);
    void OnRandomHarmonicsClick(YOnClickParams* params);
    // "Randomize": new settings drawn from the presets.
    void OnRandomizeClick(YOnClickParams* params);
    // After a preset or random settings were applied: the layout and OnChange.
    void OnPresetLoaded(YOnNotifyParams* params);
    // The menu of the 16 named shapes with their pictures, "Presets", "Randomize" and "Normalize", shown
    // modeless (viewer right click, Shape double click); the previous one is deleted.
    void ShowShapeMenu(YOnClickParams* params);
    // Carries out a chosen menu id: 0 ... 15 the shape, 100 the preset window, 101 random settings from
    // the presets, 102 toggles normalisation; others nothing.
    void ChooseShapeMenuItem(uint64_t id);
    YMenu* GetShapeMenu() const { return m_shapeMenu.get(); }

    YSignalGenerator& GetGenerator() { return *m_generator; }
    int32_t GetControlKind() const { return m_kind; }
    YSignalGeneratorEnvelopeEditor* GetCustomShapeWindow() const { return m_customShapeWindow.get(); }
    YSignalGeneratorStepSequencerEditor* GetStepSequencerWindow() const { return m_stepWindow.get(); }
    // After the host changed a transformation, a step or a harmonics generator value: when that window is
    // open its controls read the generator again, it is laid out again and repainted; otherwise nothing.
    void ActualiseAdvancedWindow();
    void ActualiseStepSequencerWindow();
    void ActualiseHarmonicsGeneratorWindow();

    YContainer* normalPanel = nullptr;
    YContainer* harmonicsPanel = nullptr;
    YButton* normalButton = nullptr;
    YButton* harmonicsButton = nullptr;
    YButton* convertButton = nullptr;
    YButton* randomizeButton = nullptr;
    YSignalGeneratorViewer* viewer = nullptr;
    // "Shape", "EnvelopeDepth", "StepDepth", "Smoothness".
    std::array<YControl*, 4> sectionControls{};
    HarmonicBars magnitudeBars;
    HarmonicBars phaseBars;
    YAxisRendererList harmonicAxis;
    YGraphEditor* magnitudesEditor = nullptr;
    YGraphEditor* phasesEditor = nullptr;

    // The change events the hosting parameters attach to.
    using NotifyEvent = YEvent<YOnNotifyParams, YHandlerNoAdditionals>;
    using ItemEvent = YEvent<YOnItemParams<int>, YHandlerNoAdditionals>;
    NotifyEvent OnMainChange;
    NotifyEvent OnPhaseChange;
    NotifyEvent OnTransformationsChange;
    NotifyEvent OnCustomShapeChange;
    NotifyEvent OnHarmonicsGeneratorChange;
    ItemEvent OnStepChange;
    ItemEvent OnStepTypeChange;
    ItemEvent OnShapeHarmonicLevelChange;
    ItemEvent OnShapeHarmonicPhaseChange;
    ItemEvent OnHarmonicLevelChange;
    ItemEvent OnHarmonicPhaseChange;

    // Forwarders the sub-windows attach to.
    void ForwardStepChange(YOnItemParams<int>* params) { OnStepChange.Call(*params); }
    void ForwardStepTypeChange(YOnItemParams<int>* params) { OnStepTypeChange.Call(*params); }

private:
    void OnSectionChange(YOnNotifyParams* params);
    void OnViewerChange(YOnNotifyParams* params);
    void OnViewerValueChange(YOnNotifyParams* params);
    void OnWindowChange(YOnNotifyParams* params);
    void OnCustomShapeWindowChange(YOnNotifyParams* params);
    void OnHarmonicsCountChange(YOnNotifyParams* params);
    void OnMagnitudeChange(YOnItemParams<int>* params);
    void OnPhaseBarChange(YOnItemParams<int>* params);
    void Rerender();

    // The documentation hooks of the buttons that open the sub-windows: each builds its window on the
    // stack and documents it.
    void DocumentAdvancedWindow(YOnItemParams<YDocumentationContext*>* params);
    void DocumentCustomShapeWindow(YOnItemParams<YDocumentationContext*>* params);
    void DocumentStepSequencerWindow(YOnItemParams<YDocumentationContext*>* params);
    void DocumentHarmonicsGeneratorWindow(YOnItemParams<YDocumentationContext*>* params);

    int32_t m_kind;
    std::unique_ptr<YSignalGenerator> m_ownGenerator;
    YSignalGenerator* m_generator;
    YSignalGeneratorPresetOwner m_ownPresetOwner;
    // Null once the owner's manager is used.
    std::unique_ptr<PresetManager> m_ownPresets;
    PresetManager* m_presets = nullptr;
    YLayoutSwitch* m_switch = nullptr;
    std::array<std::unique_ptr<YValue>, 4> m_values;
    std::unique_ptr<YSignalGeneratorEnvelopeEditor> m_customShapeWindow;
    std::unique_ptr<YSignalGeneratorStepSequencerEditor> m_stepWindow;
    std::unique_ptr<YSignalGeneratorEditorAdvanced> m_advancedWindow;
    std::unique_ptr<YSignalGeneratorEditorHarmonicsGenerator> m_harmonicsWindow;
    std::unique_ptr<YMenu> m_shapeMenu;
    // 54 x 25 pictures of the named shapes, drawn on first use.
    std::array<std::unique_ptr<YBitmap>, 16> m_shapeIcons;

    void OnShapeMenuClose(YOnNotifyParams* params);
    // The harmonics analysed from the rendered table, and the harmonics mode.
    void SwitchToAnalysedHarmonics();
    // The bars of the current preset manager in the caption, and its loads followed.
    void AttachPresets();
    // An added harmonic of the advanced window changed: its level (even tag) or phase (odd tag).
    void OnAdvancedItemChange(YOnNotifyParams* params);
};
