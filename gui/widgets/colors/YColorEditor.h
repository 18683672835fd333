// YColorEditor: the colour editor panel: field, swatches, component sliders, hexadecimal text, presets.
#pragma once

#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "presets/YPresetManagerT.h"
#include "values/YValueNumber.h"
#include "values/YValueRef.h"

#include <array>
#include <memory>
#include <vector>

class YColorButton;
class YColorEditorField;
class YEdit;
class YTracker;

// Edits one RGBA colour (its own, white at first, or an outside one bound through the reference): the
// hue/saturation/value field, 9 grey and 80 palette swatches, sliders for Red, Green, Blue, Alpha, Hue,
// Saturation and Value (three check boxes choose which of the last three the field's bar shows), the
// colour as hexadecimal text, copy and paste through the clipboard as "VornaxisColor", and the colour
// presets of the family "ycolor" with their bar (Random, Presets, Copy, Paste) in the caption after them;
// the bar needs the module (for the word list of random names). The panel's free content area previews
// the colour. Every change the
// user makes is posted as OnChange; an applied preset calls it at once. Main thread; set operations,
// handlers and state take the window's write lock, queries the read lock.
class YColorEditor : public YPanel
{
public:
    // The components, in slider order.
    enum Component : int32_t
    {
        Red,
        Green,
        Blue,
        Alpha,
        Hue,
        Saturation,
        Value,
        ComponentCount
    };

    // Binds the reference but shows white (field: hue 0, saturation 128, value 128) until SetColor.
    YColorEditor(YControl* parent, const YString& id, const YValueRef<YColor>& colour = YValueRef<YColor>());
    ~YColorEditor() override;

    // The Red, Green, Blue and Alpha components (read lock).
    YColor GetColor();
    // Updates the bound colour by the reference, the components (hue and saturation only where the
    // colour defines them), the sliders, with `updateField` the field, and the hexadecimal text; then
    // repaints. No event.
    void SetColor(const YValueRef<YColor>& colour, bool updateField);

    void LoadXml(YXmlItem& item) override;
    YVector2DT<int> GetContentSize() override;
    void Paint(YDrawer& drawer) override;
    bool SaveState(YXmlItem& item) override;
    void LoadState(YXmlItem& item) override;

    // The preset owner operations: "value" holds the colour text.
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* control, bool silent);
    bool LoadPreset(YXmlItem& preset, YControl* control);
    // The preset lists hand this editor unpacked presets, so that rows preview the colour.
    static constexpr bool kPresetRowsPreview = true;
    // A swatch of the preset's colour, 48 x 24 scaled by the style, owned by the content.
    bool GetPresetContent(YXmlItem& preset, YContent& content, YControl* control);

    // Handlers of the children (public so the events reach them).
    void OnSwatchClick(YOnClickParams* params);
    void OnFieldChange(YOnNotifyParams* params);
    void OnRgbaChange(YOnNotifyParams* params);
    void OnHsvChange(YOnNotifyParams* params);
    void OnModeChange(YOnNotifyParams* params);
    void OnPresetApplied(YOnNotifyParams* params);
    void OnCopy(YOnItemParams<YCaptionButton*>* params);
    void OnPaste(YOnItemParams<YCaptionButton*>* params);
    // Enter in the hexadecimal edit: its text read as a colour (YColor::FromText), then a report.
    void OnHexEnter(YOnNotifyParams* params);
    // The colour read from `text` (YColor::FromText) set with the field, then a report.
    void ApplyHexText(const YString& text);

    // The components' storage and their values (0..255 each, small step 1, large step 10).
    std::array<int32_t, ComponentCount> Components{};
    std::vector<std::unique_ptr<YValueInt>> Values;
    YValueBinding<YColor> Color;
    YColorEditorField* Field = nullptr;
    YRadioGroup ModeGroup;
    std::vector<YTracker*> Sliders;
    std::vector<YColorButton*> Swatches;
    // The colour as eight hexadecimal digits RRGGBBAA.
    YEdit* HexEdit = nullptr;
    YPresetManagerT<YColorEditor> Presets;

private:
    // Shows every component on its slider.
    void ActualiseSliders();
    // The editor's colour with the hue, saturation and value components applied, alpha kept.
    YColor ColorFromHsvComponents();
};
