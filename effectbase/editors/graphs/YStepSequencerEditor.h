// YStepSequencerEditor: the window that edits a step sequence: step values as bars, the count and, for a
// signal generator, a shape type per step, the quantization and the base.
#pragma once

#include "effectbase/editors/YStepSequencerGraph.h"
#include "graphics/YBitmap.h"
#include "gui/graphs/YAxisRendererPercents.h"
#include "gui/widgets/YDialogHelpers.h"
#include "presets/YPresetManagerT.h"

#include <array>
#include <memory>
#include <vector>

class YValueIntWithSpecialValue0;
class YXmlItem;

// Edits the caller's step count (2 ... 32) and 32 step values (-1 ... 1) in place, and with a generator
// its step types (0 ... 36), its quantization (1 ... 100, 1 "Off") and its "Base on 0%" flag. Every edit
// fires the window's OnChange (sender the window): the event the opener attaches to, the generator's
// editor to render again. Cancel puts back the count, the values and the types of the moment the window
// was built. Presets of the family "YStepSequence". Opened modally (a result of 1 keeps the edits) or
// modeless by its opener, which deletes it. Without a generator the caller's variables are the window's
// only; with one they are the generator's, written on the main thread while its owner renders. Main
// thread.
class YStepSequencerEditor : public YWindow
{
public:
    // `stepCount` and `stepValues` (32 entries) must outlive the window; `controlKind` is the editor mode
    // of the value controls (0 sliders, 1 knobs, 2 buttons).
    YStepSequencerEditor(const YString& id, const YString& caption, int32_t* stepCount, float* stepValues,
                         int32_t controlKind, YSignalGenerator* generator);
    ~YStepSequencerEditor() override;

    // The bars (without a generator) or one period of the generator's steps as a filled curve.
    virtual void PaintGraph(YGraphEditor* editor, YDrawer& drawer);
    // The X marks of the step numbers, the Y marks of the quantization levels or the percents, the base
    // value and the levels from the current settings; the editor is repainted.
    void UpdateAxes();

    void OnCancel(YOnClickParams* params);
    void OnBaseChange(YOnItemParams<YCaptionButton*>* params);
    void OnCountChange(YOnNotifyParams* params);
    void OnQuantizationChange(YOnNotifyParams* params);
    void OnTypeClick(YOnClickParams* params);
    void OnRandomValues(YOnClickParams* params);
    void OnRandomShapes(YOnClickParams* params);

    // The preset side: "Count", "Quantization" (left out when 1), "Item0" ... "Item31" and, with a
    // generator, "Types0" ... Loading reads each entry as an attribute or a sub-item's "value", clamps
    // it into its range (a value that is not a number is 0) and changes nothing when the item is damaged.
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent);
    bool LoadPreset(YXmlItem& preset, YControl* control);

    // The 32 x 32 icon of step shape `type` (0 ... 36); valid with a generator.
    const YBitmap& GetTypeIcon(int type) const { return m_icons[size_t(type)]; }
    YGraphEditor* GetGraphEditor() const { return graphEditor; }
    int32_t GetQuantization() const;

    // The step graph; its Paint is the window's PaintGraph.
    class Graph : public YStepSequencerGraph
    {
    public:
        void Paint(YGraphEditor* editor, YDrawer& drawer) override { window->PaintGraph(editor, drawer); }
        void PaintBars(YGraphEditor* editor, YDrawer& drawer) { YStepSequencerGraph::Paint(editor, drawer); }
        YStepSequencerEditor* window = nullptr;
    };

    Graph graph;
    YDialogButtons buttons;
    YPresetManagerT<YStepSequencerEditor> presets;
    float savedValues[YSignalGenerator::kMaxSteps] = {};
    uint8_t savedTypes[YSignalGenerator::kMaxSteps] = {};
    int32_t savedCount = 0;
    YGraphEditor* graphEditor = nullptr;
    YControl* countControl = nullptr;
    YControl* quantizationControl = nullptr;
    YAxisRendererList marksX;
    YAxisRendererPercents percentMarks{-100, 100, 20};
    YAxisRendererList marksY;

private:
    // A step-graph change: the window's OnChange.
    void OnStepChange(YOnItemParams<int>* params);
    void DrawTypeIcon(int type);

    int32_t* m_count;
    float* m_values;
    YSignalGenerator* m_generator;
    int32_t m_ownQuantization = 1;
    YValueIntWithSpecialValue0* m_quantization = nullptr;
    std::array<YBitmap, YSignalGenerator::kStepShapeCount> m_icons;
    std::vector<float> m_wave;
    YList<YVector2DT<double>> m_points;
};
