// The value-control helpers of YControl: AddValueControl, AddDefaultValueControl, AddSliderOrValueButton
// and CreateSliderOrValueButton.
#include "gui/controls/YStyle.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/widgets/values/YKnob.h"
#include "gui/widgets/values/YTracker.h"
#include "gui/widgets/values/YValueButton.h"

// Turns a kind number into a value control and places it with its label. AddDefaultValueControl
// passes YEditorMode as the kind to AddValueControl, which builds a knob for kind 1 and hands
// other kinds on to AddSliderOrValueButton and this factory. Kind 1 therefore gives a knob there,
// but a value button when it comes here directly.
YControl* YControl::CreateSliderOrValueButton(int32_t kind, const YString& id, YValue* value, uint8_t flags)
{
    if (kind == 0)
        return new YTracker(this, id, value, flags);
    if (kind == 1 || kind == 2)
        return new YValueButton(this, id, value, flags, false);
    return nullptr;
}

YControl* YControl::AddSliderOrValueButton(int32_t kind, const YContent& label, const YString& id,
                                           YValue* value, uint8_t flags)
{
    YControl* control = CreateSliderOrValueButton(kind, id, value, flags);
    // An unknown kind adds nothing, not even the label, and the caller gets null.
    if (control != nullptr)
        AddLabeledControl(label, control);
    return control;
}

YControl* YControl::AddValueControl(int32_t kind, const YContent& label, const YString& id, YValue* value,
                                    uint8_t flags)
{
    if (kind != 1)
        return AddSliderOrValueButton(kind, label, id, value, flags);
    auto* knob = new YKnob(this, id, value, flags);
    knob->SetLabel(label);
    // The knob carries its own label, so it spans both columns instead of sitting beside a label
    // control.
    YLayout* layout = Layouts.empty() ? new YLayoutGrid(this, 2, 0) : Layouts.back().get();
    layout->AddControl(knob);
    layout->SetSpan(knob, 2, true);
    return knob;
}

YControl* YControl::AddDefaultValueControl(const YContent& label, const YString& id, YValue* value,
                                           uint8_t flags)
{
    return AddValueControl(YEditorMode, label, id, value, flags);
}
