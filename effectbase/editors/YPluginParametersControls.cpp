// YPluginParameters: the value object, control, row and range text of one parameter description.
#include "core/containers/YStringList.h"
#include "effectbase/editors/YPluginParameters.h"
#include "gui/controls/YLayout.h"
#include "gui/files/YDirectoryDialog.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/pickers/YSelector.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YKnob.h"
#include "gui/widgets/values/YSwitcher.h"
#include "gui/widgets/values/YTracker.h"
#include "gui/widgets/values/YValueButton.h"
#include "plugin/parameters/YParameterTextCallbacks.h"
#include "text/strings/YStringFormatter.h"
#include "values/YValueList.h"
#include "values/YValueNumber.h"
#include "values/YValueScale.h"
#include "values/YValueUnits.h"

#include <algorithm>

using Kind = YPluginParameterDescriptor::Kind;

namespace
{
// Shared by the four places that show a description's name (knob, push button, check box and row
// label), so a change here alters all of them together.
constexpr int32_t NameStyle = 24;

// What a value made for a description knows of it: the text hook finds the description here.
class DescriptionLink
{
public:
    virtual ~DescriptionLink() = default;
    // Not owned, and null until Describe installs a value-text function. The value keeps the bare
    // address, so the description must stay in place for as long as the value can still be asked
    // for its text.
    YPluginParameterDescriptor* description = nullptr;
};

// A value class of the family that also links its description.
template <typename TBase>
class DescribedValue : public TBase, public DescriptionLink
{
public:
    using TBase::TBase;
};

// The text hook of number and integer values: the description's value-text function.
YString FormatValueText(YValue& value, const YString& input)
{
    // YValue and DescriptionLink are unrelated types that meet only in DescribedValue, so the link
    // has to be found through the run-time type. A value of another class gives null here and
    // falls back to its own text.
    auto* link = dynamic_cast<DescriptionLink*>(&value);
    if (link == nullptr || link->description == nullptr || link->description->valueText == nullptr)
        return value.FormatText();
    // Only the description and the input are handed on, not the value object, so the function has
    // to take the current number from the description.
    return link->description->valueText(*link->description, input);
}

// Gives a number or integer value the description's default, format text and value-text function.
template <typename TValue, typename T>
YValue* Describe(DescribedValue<TValue>* value, YPluginParameterDescriptor& description, T defaultValue)
{
    value->SetDefault(defaultValue);
    // An empty format text means the description has no wish of its own, and the value keeps the
    // format of its class.
    if (!description.formatText.IsEmpty())
        value->SetFormat(description.formatText);
    if (description.valueText != nullptr)
    {
        // The link goes in together with the hook, because FormatValueText cannot reach the
        // description without it.
        value->description = &description;
        value->SetTextHook(&FormatValueText);
    }
    return value;
}

// A number value of class TValue over the description's number, with its increments, default and format.
template <typename TValue>
YValue* MakeNumber(YPluginParameterDescriptor& description)
{
    // The value works on the number inside the description by address rather than on one of its
    // own, so the description must neither move nor go away while the value is in use.
    auto* value = new DescribedValue<TValue>(YValueRef<double>(&description.number.value),
                                             description.number.minimum, description.number.maximum);
    const double range = description.number.maximum - description.number.minimum;
    // The steps follow the width of the range: for 0 to 100 the small one is 0.05 and the large
    // one 0.5.
    double small = 0.0005 * range;
    double large = std::max(small, 0.005 * range);
    if (0.01 * range < small)
    {
        small = 0.01 * range;
        large = 0.1 * range;
    }
    value->SetIncrements(small, large);
    return Describe(value, description, description.number.defaultValue);
}

// The text of the working copy's current value, as the description formats it.
YString FormatCopy(YPluginParameterDescriptor& copy)
{
    // The value-text function goes first, whatever the kind or format text. It reads the number
    // from the copy it is given, so the caller must store the number there before calling.
    if (copy.valueText != nullptr)
        return copy.valueText(copy, YString());
    if (copy.kind == Kind::Number)
    {
        // Without a format the number is written with six decimals, so 0.5 becomes 0.500000.
        if (copy.formatText.IsEmpty())
            return YString::FromPrintf("%.06f", copy.number.value);
        return YStringFormatter(copy.formatText).AppendDouble(copy.number.value).GetResult();
    }
    // Whatever is not a Number is read as an integer from here on. That holds because
    // GetRangeText, the caller, lets only the Number and Integer kinds through.
    if (copy.formatText.IsEmpty())
        return YString::FromInteger(copy.integer.value);
    return YStringFormatter(copy.formatText).AppendInteger(copy.integer.value).GetResult();
}

// A value control of kind `kind` for a number or integer value.
YControl* MakeValueControl(YPluginParameterDescriptor& description, YControl* parent, YValue* value,
                           int32_t kind, bool& wantsLabel)
{
    // Kind 0 gives a tracker and 1 a knob, while any other number, negative ones included, gives a
    // value button. In each case the new control is told to own the value, so the caller must not
    // delete it.
    switch (kind)
    {
    case 0:
        return new YTracker(parent, description.id, value, OwnsValue);
    case 1:
    {
        auto* knob = new YKnob(parent, description.id, value, OwnsValue);
        knob->SetLabel(YContent(description.name, NameStyle));
        // The knob carries the name itself, so a separate label would show it twice. The other two
        // controls leave the caller's choice as it was.
        wantsLabel = false;
        return knob;
    }
    default:
        return new YValueButton(parent, description.id, value, OwnsValue, false);
    }
}
} // namespace

// Builds a new value object that reads and writes the description's own storage, and leaves its
// ownership to the caller. Bool and Text give null, because CreateParameterControl ties their
// controls to the description without a value object.
YValue* YPluginParameters::CreateParameterValue(YPluginParameterDescriptor& description)
{
    switch (description.kind)
    {
    case Kind::Number:
    {
        // The number class is picked by comparing the address of the value-text function. A null
        // or unlisted function gets the plain number class, and a function that is set still
        // becomes the text hook through Describe.
        const YParameterTextCallback function = description.valueText;
        YValue* value = nullptr;
        if (function == &YPercentTextCallback)
            value = MakeNumber<YValuePercents>(description);
        else if (function == &YTimeTextCallback)
            value = MakeNumber<YValueTimeMS>(description);
        else if (function == &YFrequencyLogTextCallback ||
                 function == &YFrequencyLogOffAtMinimumTextCallback ||
                 function == &YFrequencyLogOffAtMaximumTextCallback)
            value = MakeNumber<YValueFrequencyLog>(description);
        else
            value = MakeNumber<YValueNumber<double, double, 0, 0>>(description);
        // A curve wraps the finished number value. The default, increments, format and text hook
        // were set on the inner value, in the description's own units, before the scale was put
        // around it.
        if (description.curve == YPluginParameterDescriptor::CurveSquare)
            return new YValueScaleSqr(value, true);
        if (description.curve == YPluginParameterDescriptor::CurveFourth)
            return new YValueScalePower<4>(value, true);
        return value;
    }
    case Kind::Integer:
    {
        // Integers go through Describe like numbers, but no increments are set for them, so the
        // class's own apply.
        auto* value = new DescribedValue<YValueNumber<int, int, 1, 0>>(
            YValueRef<int>(&description.integer.value), description.integer.minimum,
            description.integer.maximum);
        return Describe(value, description, description.integer.defaultValue);
    }
    case Kind::Enum:
    {
        YPluginParameterDescriptor::EnumPart& e = description.enumeration;
        // Refers to the index in the description, so a choice made in the control lands there
        // directly.
        const YValueRef<int32_t> index(&e.value);
        YValueIndexed* value = nullptr;
        // Two independent choices make four classes: the item names come from the fixed array or
        // are made at run time, and the items may have contents besides their names.
        // MakeRunTimeItemNames is called only when there is no fixed array.
        if (e.items != nullptr)
            value = e.contents != nullptr
                        ? new YValueContentList<YValueCStringList>(e.items, index, e.count, e.contents)
                        : new YValueCStringList(e.items, index, e.count);
        else
            value = e.contents != nullptr
                        ? new YValueContentList<YValueStringList>(description.MakeRunTimeItemNames(), index,
                                                                  e.count, e.contents)
                        : new YValueStringList(description.MakeRunTimeItemNames(), index, e.count);
        // Lists set their default here instead of going through Describe, so an enumeration's
        // format text and value-text function have no effect on its value.
        value->SetDefault(description.enumeration.defaultIndex);
        return value;
    }
    default:
        return nullptr;
    }
}

// Makes the control for the description's kind, ties it to the description's data, then adds the
// help and the edit counter. The caller learns through wantsLabel whether a separate label is
// still needed, and gets null for a kind that is not handled.
YControl* YPluginParameters::CreateParameterControl(YPluginParameterDescriptor& description, YControl* parent,
                                                    bool& wantsLabel, int32_t kind)
{
    // This is only the starting answer. It has to be set before the switch, because the knob and
    // the Bool controls overrule it with false.
    wantsLabel = description.HasFlag(FlagLabel);
    YControl* control = nullptr;
    switch (description.kind)
    {
    case Kind::Number:
        control = MakeValueControl(description, parent, CreateParameterValue(description), kind, wantsLabel);
        break;
    case Kind::Integer:
        // A switcher is used whatever control kind was asked for. The kind argument counts only
        // for numbers and for integers without this setting.
        if (description.integer.showAsSwitcher)
        {
            auto* switcher =
                new YSwitcher(parent, description.id, CreateParameterValue(description), OwnsValue, true);
            // A switcher loses its value menu only when a function writes its text, whereas the
            // other integer controls below lose it in every case.
            if (description.valueText != nullptr)
                switcher->SetValueFlag(ValueMenuAllowed, false);
            control = switcher;
            break;
        }
        control = MakeValueControl(description, parent, CreateParameterValue(description), kind, wantsLabel);
        // MakeValueControl returns the general control type, so the value interface has to be
        // recovered before its flag can be changed.
        if (auto* valueControl = dynamic_cast<YControlValue*>(control))
            valueControl->SetValueFlag(ValueMenuAllowed, false);
        break;
    case Kind::Enum:
        if (description.enumeration.showAsSelector)
        {
            auto* selector =
                new YSelector(parent, description.id, CreateParameterValue(description), SelectorOwnsValue);
            selector->MinimalClientSize.y = 24;
            control = selector;
            break;
        }
        control = new YSwitcher(parent, description.id, CreateParameterValue(description), OwnsValue, true);
        break;
    case Kind::Bool:
        if (description.boolean.pushButton)
        {
            auto* button = new YButton(parent, description.id, YContent(description.name, NameStyle));
            button->Flags.Set(ButtonSwitchable);
            // The button switches the bool inside the description by address, so no handler is
            // needed to carry the state over.
            button->SetSwitchedValue(YValueRef<bool>(&description.boolean.value));
            control = button;
        }
        else
            // The on/off byte is the check box's state (0 or 1).
            control = new YCheckBox(parent, description.id, YContent(description.name, NameStyle),
                                    YValueRef<char>(reinterpret_cast<char*>(&description.boolean.value)));
        // Both Bool controls already show the name, so the label is dropped even when the
        // description has FlagLabel.
        wantsLabel = false;
        break;
    case Kind::Text:
        if (description.textIsPath)
        {
            auto* folder = new YDirectoryEdit(parent, description.id, YString("/"));
            folder->SetPath(description.textValue);
            control = folder;
        }
        else
            control = new YEdit(parent, description.id, description.textValue);
        break;
    default:
        // Leaving at once matters, since the help calls after the switch use the control without
        // testing it for null.
        return nullptr;
    }
    if (description.kind == Kind::Number || description.kind == Kind::Integer)
    {
        // The range is added only to an existing help text, so a number without help shows no
        // range either. Bool, Enum and Text get their help unchanged.
        if (!description.help.IsEmpty())
            control->SetHelp(description.help + GetRangeText(description));
        // The control gets the address of the description's counter, which is one more reason why
        // the description must outlive the control.
        if (auto* valueControl = dynamic_cast<YControlValue*>(control))
            valueControl->SetEditCounter(&description.editCounter);
    }
    else
        control->SetHelp(description.help);
    return control;
}

// Makes the control and places it as a row of single span. The control is returned even when there
// is no grid, and null means that nothing was made or placed.
YControl* YPluginParameters::AddParameterRow(YPluginParameterDescriptor& description, YControl* parent,
                                             YLayout* grid, int32_t kind)
{
    bool wantsLabel = false;
    YControl* control = CreateParameterControl(description, parent, wantsLabel, kind);
    if (control != nullptr)
        PlaceRow(description, control, wantsLabel, parent, grid, 1);
    return control;
}

// Each unit of span stands for two grid cells, one for a label and one for a control. A row fills
// the same number of cells with or without a label, which keeps the rows below it aligned.
void YPluginParameters::PlaceRow(YPluginParameterDescriptor& description, YControl* control, bool wantsLabel,
                                 YControl* parent, YLayout* grid, int32_t span)
{
    // Without a grid no label is made either, and the control is left for the caller to place.
    if (grid == nullptr)
        return;
    if (!wantsLabel)
    {
        grid->AddControl(control);
        // The control also takes the cell its label would have used. A span of 0 or less counts as
        // 1, giving two cells.
        grid->SetSpan(control, 2 * std::max(span, 1), true);
        return;
    }
    // A copy is extended, so the description keeps its id: "gain" gives the label "gainLabel".
    YString id = description.id;
    id += "Label";
    auto* label = new YLabel(parent, id, YContent(description.name, NameStyle));
    label->LayoutRatio = {0, 0};
    if (description.HasFlag(FlagBoldLabel))
        label->SetFont(1);
    control->Label = label;
    // The label goes in ahead of its control so that it takes the cell before it.
    grid->AddControl(label);
    grid->AddControl(control);
    // With span 2 the label takes one of four cells and the control the other three. With span 1
    // the control needs just its single cell, so no span is set.
    if (span > 1)
        grid->SetSpan(control, 2 * span - 1, true);
}

// Formats the minimum, maximum and default by storing each in turn as the current value of a copy,
// so the help text is written the same way as the description writes its values. Kinds other than
// Number and Integer give an empty text.
YString YPluginParameters::GetRangeText(const YPluginParameterDescriptor& description)
{
    // A working copy: the live value the audio thread reads is never touched.
    YPluginParameterDescriptor copy;
    copy.CopyDefinition(description);
    YString texts[3];
    if (copy.kind == Kind::Number)
    {
        // The order is fixed by the sentence at the end, which takes the texts as minimum, maximum
        // and default.
        const double numbers[3] = {copy.number.minimum, copy.number.maximum, copy.number.defaultValue};
        for (int i = 0; i < 3; ++i)
        {
            copy.number.value = numbers[i];
            texts[i] = FormatCopy(copy);
        }
    }
    else if (copy.kind == Kind::Integer)
    {
        const int32_t numbers[3] = {copy.integer.minimum, copy.integer.maximum, copy.integer.defaultValue};
        for (int i = 0; i < 3; ++i)
        {
            copy.integer.value = numbers[i];
            texts[i] = FormatCopy(copy);
        }
    }
    else
        return YString();
    // An integer from 0 to 10 with default 5 and no format reads "Range: 0 to 10, default 5".
    return YStringFormatter(YString("<p><range>Range: {0} to {1}, default {2}</range>"))
        .AppendString(texts[0])
        .AppendString(texts[1])
        .AppendString(texts[2])
        .GetResult();
}
