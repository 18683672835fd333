// YMeters::YMeterClassic: the meter's control group, its bar ranges, refresh and clicks.
#include "effectbase/meters/YMeterBase.h"
#include "effectbase/meters/YMeterSource.h"
#include "gui/controls/YControlMessage.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "gui/windows/YWindows.h"

#include <algorithm>

// The meter's panel: tells the meter when the control tree deletes it, before its bars go, so the meter
// never refers to a freed bar and no bar keeps a range of a deleted meter.
class YMeters::YMeterClassic::YMeterPanel : public YPanel
{
public:
    YMeterPanel(YControl* parent, const YString& id, YMeterClassic* owner)
        : YPanel(parent, id, false)
        , meter(owner)
    {
    }
    ~YMeterPanel() override
    {
        if (meter != nullptr)
            meter->DetachControls();
    }

    // Not owned. DetachControls sets it to null, so a panel that outlives its meter skips the call
    // in its destructor.
    YMeterClassic* meter;
};

namespace
{
// Without a window system the key counts as not held, so a click then takes the path of a plain
// click.
bool WindowSystemCommandKeyHeld()
{
    YWindowSystem* system = YGetWindowSystem();
    return system != nullptr && (system->GetModifierKeys() & YModifierCtrl) != 0;
}
} // namespace

YMeters::YMeterClassic::YMeterClassic(YSource* source, const YString& name)
    : YMeter(source, name)
{
    SetRangeColors();
}

YMeters::YMeterClassic::~YMeterClassic()
{
    DetachControls();
}

YControl* YMeters::YMeterClassic::GetControl() const
{
    return control;
}

// Fills the two-color and the three-color ranges alike, whichever mode is on, so neither set is
// left without its color ids.
void YMeters::YMeterClassic::SetRangeColors()
{
    for (int r = 0; r < MaxReadings; ++r)
    {
        SetColors2(r, 1, 2);
        SetColors3(r, 1, 3, 2);
    }
}

void YMeters::YMeterClassic::SetColors2(int reading, int32_t first, int32_t second)
{
    // The value range and the held range share their colors, so the held mark has the color its
    // position would have in the bar.
    for (YBarMeter::Range2Colors* range : {&values2[reading], &held2[reading]})
    {
        range->ColorIds[0] = first;
        range->ColorIds[1] = second;
        range->Colors[0].alpha = range->Colors[1].alpha = 0;
    }
}

void YMeters::YMeterClassic::SetColors3(int reading, int32_t first, int32_t second, int32_t third)
{
    for (YBarMeter::Range3Colors* range : {&values3[reading], &held3[reading]})
    {
        range->ColorIds[0] = first;
        range->ColorIds[1] = second;
        range->ColorIds[2] = third;
        range->Colors[0].alpha = range->Colors[1].alpha = range->Colors[2].alpha = 0;
    }
}

void YMeters::YMeterClassic::InvalidateBar(int reading)
{
    // A 10 by 100 bar passes {0, 0, 9, 99}. A reading without a bar is skipped, so values may be
    // stored while no panel exists.
    if (YBarMeter* bar = bars[reading]; bar != nullptr)
        bar->InvalidateRect({0, 0, bar->Size.x - 1, bar->Size.y - 1});
}

YControl* YMeters::YMeterClassic::CreateControl(YControl* parent)
{
    // Lets go of an earlier panel first. If it still pointed here, its later destruction would
    // call DetachControls and drop the new controls.
    DetachControls();
    // Must be set before BuildControl, which does nothing while control is null.
    control = new YMeterPanel(parent, name, this);
    BuildControl(name);
    return control;
}

void YMeters::YMeterClassic::BuildControl(const YString& label)
{
    if (control == nullptr)
        return;
    if (!label.IsEmpty())
    {
        YStatic* text = new YStatic(control, YString("name"), YContent(label, 25));
        text->MinimalClientSize.y = LineHeight;
        (new YLayoutTop(control))->AddControl(text);
    }
    if (ShowValueText)
    {
        valueBox = new YButton(control, YString("Content"), YContent());
        valueBox->MinimalClientSize.x = MinimalControlSize;
        valueBox->MinimalClientSize.y = LineHeight;
        valueBox->OnClick.AddHandler(this, &YMeterClassic::OnMeterClick);
        valueBox->OnRightClick.AddHandler(this, &YMeterClassic::RightClicked);
        (new YLayoutTop(control))->AddControl(valueBox);
    }
    // A horizontal meter stacks its bars in rows one below the other; otherwise they stand side by
    // side as columns.
    YLayout* row = Horizontal ? static_cast<YLayout*>(new YLayoutVertical(control))
                              : static_cast<YLayout*>(new YLayoutHorizontal(control));
    // Capped at MaxReadings because r indexes the per-reading ranges and bars. A null source gives
    // a panel without bars.
    const int readings = source != nullptr ? std::min(source->GetReadingCount(), int(MaxReadings)) : 0;
    for (int r = 0; r < readings; ++r)
    {
        YBarMeter* bar = new YBarMeter(control, YString("Channel") + YString::FromInteger(r));
        bar->OnRightClick.AddHandler(this, &YMeterClassic::RightClicked);
        if (ThreeColorMode)
        {
            values3[r].ColorIds[1] = held3[r].ColorIds[1] = 3;
            // The bar gets pointers into this meter's own members, not copies: SetValues changes
            // what it draws without touching the bar, and DetachControls has to clear the list
            // before those members go. The mode is read here once, so a later change of
            // ThreeColorMode does not by itself swap the ranges.
            bar->Ranges = {&values3[r], &held3[r]};
        }
        else
            bar->Ranges = {&values2[r], &held2[r]};
        // Bars beyond channelCount are built but hidden, so a change in the number of channels
        // needs only Update and no rebuild.
        bar->SetVisible(r < channelCount);
        row->AddControl(bar);
        bars[r] = bar;
    }
}

void YMeters::YMeterClassic::Update()
{
    if (control == nullptr)
        return;
    control->SetVisible(IsShown());
    const int readings = source != nullptr ? std::min(source->GetReadingCount(), int(MaxReadings)) : 0;
    // With 8 readings, 2 channels and 10 pixels per reading this gives 20, raised to
    // MinimalControlSize if that is larger.
    const int size = std::max(MinimalControlSize, std::min(readings, channelCount) * PixelsPerReading);
    // A fixed size: the least size, and no share of the spare room.
    if (Horizontal)
    {
        control->MinimalSize.y = control->MaximalSize.y = control->MinimalClientSize.y = size;
    }
    else
    {
        control->MinimalSize.x = control->MaximalSize.x = control->MinimalClientSize.x = size;
    }
    for (int r = 0; r < readings; ++r)
    {
        // Runs for hidden readings too, before the skip below, so that a bar shown earlier
        // disappears when channelCount falls.
        if (bars[r] != nullptr)
            bars[r]->SetVisible(r < channelCount);
        if (r >= channelCount)
            continue;
        // Two-color ranges change color at UpperBoundary alone; three-color ranges use both
        // boundaries. Boundaries changed later reach the bars only through another Update.
        values2[r].Threshold = held2[r].Threshold = UpperBoundary;
        values3[r].Threshold1 = held3[r].Threshold1 = LowerBoundary;
        values3[r].Threshold2 = held3[r].Threshold2 = UpperBoundary;
    }
}

// Takes each reading through the source's Transform, then TransformForDisplay, then SetValues. A
// source with one reading is asked for its overall value, one with several for its values per
// channel; the text box is refreshed in both cases.
void YMeters::YMeterClassic::Refresh()
{
    if (source == nullptr || source->GetReadingCount() == 0)
        return;
    if (source->GetReadingCount() == 1)
        SetValues(0, TransformForDisplay(source->Transform(source->GetValue())),
                  TransformForDisplay(source->Transform(source->GetHeldValue())));
    if (ShowValueText && valueBox != nullptr)
    {
        // Most refreshes show the same text again: the box keeps its content then, unpainted.
        const YString text = GetReadoutText();
        if (valueBox->GetContent().GetText() != text)
            valueBox->SetContent(YContent(text, 24));
    }
    if (source->GetReadingCount() < 2)
        return;
    // The smallest of the three limits: 8 readings with 2 channels update bars 0 and 1 only,
    // leaving the hidden ones alone.
    const int readings = std::min({source->GetReadingCount(), channelCount, int(MaxReadings)});
    for (int r = 0; r < readings; ++r)
        SetValues(r, TransformForDisplay(source->Transform(source->GetChannelValue(r))),
                  TransformForDisplay(source->Transform(source->GetChannelHeldValue(r))));
}

// Only the end of the value range moves; its start keeps what it had. The held range starts and
// ends at the same point, which makes it a mark instead of a bar.
void YMeters::YMeterClassic::SetValues(int reading, double value, double held)
{
    if (reading < 0 || reading >= MaxReadings)
        return;
    if (TwoColorMode)
    {
        values2[reading].End = value;
        held2[reading].Start = held2[reading].End = held;
    }
    if (ThreeColorMode)
    {
        values3[reading].End = value;
        held3[reading].Start = held3[reading].End = held;
    }
    InvalidateBar(reading);
}

void YMeters::YMeterFromTop::SetValues(int reading, double value, double held)
{
    if (reading < 0 || reading >= MaxReadings)
        return;
    // The bar hangs from just above the top, so that no reduction lights nothing.
    if (TwoColorMode)
    {
        // The reverse of the order the base constructor stores through SetRangeColors, so it is
        // set here along with the values.
        SetColors2(reading, 2, 1);
        // A value of 0.7 lights 0.71 to 1.01; a value of 1 gives 1.01 to 1.01, an empty range.
        GetValueRange2(reading).Start = value + 0.01;
        GetValueRange2(reading).End = 1.01;
        GetHeldRange2(reading).Start = GetHeldRange2(reading).End = held + 0.01;
    }
    if (ThreeColorMode)
    {
        SetColors3(reading, 2, 4, 1);
        GetValueRange3(reading).Start = value + 0.01;
        GetValueRange3(reading).End = 1.01;
        GetHeldRange3(reading).Start = GetHeldRange3(reading).End = held + 0.01;
    }
    InvalidateBar(reading);
}

void YMeters::YMeterCrest::SetValues(int reading, double value, double held)
{
    YMeterFromTop::SetValues(reading, value, held);
    // Has to follow the base call, which stores 2, 4, 1 for three-color ranges and would overwrite
    // these. Two-color ranges keep the colors the base call gave them.
    if (reading >= 0 && reading < MaxReadings)
        SetColors3(reading, 1, 3, 2);
}

void YMeters::YMeterFromZero::Update()
{
    // The boundaries lie halfway between zero and each end of the scale: a floor value of 0.5
    // gives 0.25 and 0.75, a floor of 0 gives 0 and 1. They must be set before the base Update,
    // which copies them into the ranges.
    ZeroPosition = source != nullptr ? double(source->GetFloorValue()) : 0.0;
    LowerBoundary = ZeroPosition / 2;
    UpperBoundary = 1 - ZeroPosition / 2;
    YMeterClassic::Update();
}

// Works on three-color ranges only; in any other mode the call changes nothing.
void YMeters::YMeterFromZero::SetValues(int reading, double value, double held)
{
    if (reading < 0 || reading >= MaxReadings || !ThreeColorMode)
        return;
    SetColors3(reading, 2, 1, 2);
    YBarMeter::Range3Colors& range = GetValueRange3(reading);
    // The bar grows away from zero to either side. With zero at 0.5, a value of 0.3 lights 0.31 to
    // 0.5 and a value of 0.8 lights 0.5 to 0.79.
    if (ZeroPosition > value)
    {
        range.Start = value + 0.01;
        range.End = ZeroPosition;
    }
    else
    {
        range.Start = ZeroPosition;
        range.End = value - 0.01;
    }
    GetHeldRange3(reading).Start = GetHeldRange3(reading).End = held;
    InvalidateBar(reading);
}

void YMeters::YMeterStereo::SetValues(int reading, double value, double held)
{
    // The base call stores values but no colors, so the ids set after it replace those from
    // SetRangeColors.
    YMeterClassic::SetValues(reading, value, held);
    if (reading >= 0 && reading < MaxReadings)
        SetColors3(reading, 3, 4, 2);
}

// The pair other meters take as value and held value is here the two ends of one bar. The held
// ranges are not written.
void YMeters::YMeterInterval::SetValues(int reading, double lower, double upper)
{
    if (reading < 0 || reading >= MaxReadings)
        return;
    if (TwoColorMode)
    {
        GetValueRange2(reading).Start = lower;
        GetValueRange2(reading).End = upper;
    }
    if (ThreeColorMode)
    {
        GetValueRange3(reading).Start = lower;
        GetValueRange3(reading).End = upper;
    }
    InvalidateBar(reading);
}

void YMeters::YMeterClassic::OnMeterClick(YOnClickParams*)
{
    // CommandKeyHeld, when set, replaces the question to the window system. With the key held, or
    // without an owner, only this meter resets; a plain click resets all through the owner.
    const bool command = CommandKeyHeld != nullptr ? CommandKeyHeld() : WindowSystemCommandKeyHeld();
    if (command || owner == nullptr)
        Reset();
    else
        owner->ResetAll();
}

void YMeters::YMeterClassic::RightClicked(YOnClickParams* params)
{
    // Works on a copy, so the caller's parameters keep their own sender while handlers see this
    // meter as the sender, whichever bar or box was clicked.
    YOnClickParams forwarded = params != nullptr ? *params : YOnClickParams{};
    forwarded.sender = this;
    OnMeterRightClick.Call(forwarded);
}

// Reached from the meter's destructor, the panel's destructor and CreateControl. It deletes no
// control, only cuts the links, and a second call finds nulls and does nothing more.
void YMeters::YMeterClassic::DetachControls()
{
    for (YBarMeter*& bar : bars)
    {
        // The list points at ranges inside this meter, which a bar that lives longer must not
        // read.
        if (bar != nullptr)
            bar->Ranges.clear();
        bar = nullptr;
    }
    valueBox = nullptr;
    if (control != nullptr)
        control->meter = nullptr;
    control = nullptr;
}
