// YADSREditor: the panel that edits an ADSR envelope: a preview over value controls, or the attack and
// release stages drawn with the envelope graph.
#pragma once

#include "dsp/envelopes/YADSR.h"
#include "effectbase/editors/YEnvelopeGraph.h"
#include "gui/controls/YControlContainer.h"
#include "presets/YPresetManagerT.h"

#include <memory>
#include <vector>

class YADSRTremoloShapeSettings;
class YDocumentationContext;
class YCaptionButton;
class YContainer;
class YGraphEditor;
class YLayoutGrid;
class YLayoutSwitch;
class YSelector;
class YValue;
struct YADSRPresetOwner;

// Edits the caller's YADSR in place (or an ADSR of its own when given none). Normal mode: a read-only
// preview of the rendered envelope over a grid of value controls (times, levels, stage shapes,
// smoothing, tremolo). Custom shape mode (the ADSR's customShape, switched by the caption button
// "CustomShape"): the selector "Selector" shows the preview or lets the user draw the attack or the
// release stage. Every change runs YADSR::Update and fires the editor's OnChange (sender the editor),
// the event other editors attach to; "ImmediateRelease" writes the ADSR's flag and fires nothing. The
// ADSR's lock (YADSR::SetLock) is held to switch the mode, to copy the rendered envelope and by the
// custom graph while a stage is drawn. Main thread.
class YADSREditor : public YControlContainer
{
public:
    // `adsr` must outlive the editor (null: an own ADSR); `controlKind` 0 sliders, 1 and 2 value buttons;
    // the caption buttons go to `captionOwner` (null: the editor).
    YADSREditor(YControl* parent, const YString& id, YADSR* adsr, int32_t controlKind,
                YControl* captionOwner);
    // An ADSR whose settings the editor copies.
    struct CopyOf
    {
        const YADSR& adsr;
    };
    // Edits an ADSR of its own filled from the given one: settings, custom stages, tremolo shape, rate
    // and tempo.
    YADSREditor(YControl* parent, const YString& id, CopyOf given, int32_t controlKind,
                YControl* captionOwner);
    ~YADSREditor() override;

    // Puts the preset bars of the ADSR's preset manager (not owned; it outlives the editor) into the
    // caption and follows its loads.
    void SetPresetManager(YPresetManagerT<YADSRPresetOwner>* presets);
    // Before each layout: the presets button shows the loaded preset, then the editor follows the ADSR
    // (which a host, a state load or another window may have changed since).
    void Initialize() override;
    // Follows the ADSR: the mode's panel, the value controls and the graphs.
    void Actualise() override;
    // Scales an envelope's x into its display length D (0.3 x L when it ends by then, L when it ends by
    // L, else its end; L = max(1, timeScale)) and, with an editor, shows 0 ... D / L as times.
    static void FitPreview(YEnvelope& envelope, YGraphEditor* editor, double timeScale);

    void OnValueControlChange(YOnNotifyParams* params);
    void OnCustomShapeToggle(YOnNotifyParams* params);
    void OnCustomShapeClick(YOnItemParams<YCaptionButton*>* params);
    void OnCustomGraphChange(YOnNotifyParams* params);
    void OnPresetLoaded(YOnNotifyParams* params);
    // Opens the tremolo settings window (modeless, owned), replacing an open one.
    void OnTremoloClick(YOnClickParams* params);
    // The tremolo settings button's documentation: the window built on the stack and documented.
    void DocumentTremoloWindow(YOnItemParams<YDocumentationContext*>* params);
    YADSRTremoloShapeSettings* GetTremoloWindow() const { return m_tremoloWindow.get(); }

    YADSR& GetADSR() { return *m_adsr; }
    YGraphEditor* previewEditor = nullptr;
    YGraphEditor* customEditor = nullptr;
    YContainer* normalPanel = nullptr;
    YContainer* customPanel = nullptr;
    YSelector* selector = nullptr;
    YCaptionButton* customShapeButton = nullptr;
    YCaptionButton* immediateReleaseButton = nullptr;
    YEnvelopeGraph previewGraph;
    YEnvelopeGraph customGraph;
    // Every value control, in creation order.
    std::vector<YControl*> valueControls;

private:
    // A value control of the normal panel (unlabelled) bound to `field`; `shown` wraps the value.
    YControl* AddValue(YLayoutGrid* grid, const char* id, YValue* value, int power);
    void AddLabel(YLayoutGrid* grid, const char* text);
    void ShowPreview(YEnvelopeGraph& graph, YGraphEditor* editor);

    std::unique_ptr<YADSR> m_ownADSR;
    YADSR* m_adsr;
    // The kind the editor was built with (the tremolo window's), and the one of its own value controls
    // (knobs become value buttons).
    int32_t m_controlKind;
    int32_t m_kind;
    bool m_customShape = false;
    YLayoutSwitch* m_switch = nullptr;
    YPresetManagerT<YADSRPresetOwner>* m_presets = nullptr;
    std::vector<std::unique_ptr<YValue>> m_values;
    std::unique_ptr<YADSRTremoloShapeSettings> m_tremoloWindow;
};
