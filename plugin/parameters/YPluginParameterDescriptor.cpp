// YPluginParameterDescriptor: initialisers, copying, clamping and texts of a parameter description.
#include "plugin/parameters/YPluginParameterDescriptor.h"

#include <cmath>

YPluginParameterDescriptor::~YPluginParameterDescriptor() = default;

// Value, previous value and interpolation all start at the default, so a new description begins
// with no difference between them. The default is stored without clamping, and the flags keep
// their state.
void YPluginParameterDescriptor::SetNumber(const YString& name_, const YString& id_, const YString& help_,
                                           const YString& format, YParameterTextCallback valueText_,
                                           double minimum, double maximum, double defaultValue)
{
    kind = Kind::Number;
    name = name_;
    id = id_;
    help = help_;
    number.minimum = minimum;
    number.maximum = maximum;
    number.defaultValue = defaultValue;
    number.value = defaultValue;
    number.previous = defaultValue;
    number.interpolation = defaultValue;
    formatText = format;
    valueText = valueText_;
}

void YPluginParameterDescriptor::SetInteger(const YString& name_, const YString& id_, const YString& help_,
                                            int32_t minimum, int32_t maximum, int32_t defaultValue,
                                            const YString& format, YParameterTextCallback valueText_)
{
    kind = Kind::Integer;
    name = name_;
    id = id_;
    help = help_;
    integer.minimum = minimum;
    integer.maximum = maximum;
    integer.defaultValue = defaultValue;
    integer.value = defaultValue;
    integer.interpolation = defaultValue;
    // Widened to 64 bits because the difference of two 32-bit bounds can overflow, as with the
    // full integer range. A range of 0 ... 19 counts as small, 0 ... 20 does not.
    integer.smallRange = int64_t(maximum) - int64_t(minimum) < 20;
    formatText = format;
    valueText = valueText_;
}

// Keeps the pointer to the item texts and copies nothing: the array must outlive the description
// and every text that GetItemName borrows from it. Names left from an earlier run-time list are
// cleared, so they cannot stand beside the new items.
void YPluginParameterDescriptor::SetEnum(const YString& name_, const YString& id_, const YString& help_,
                                         const char* const* items, int32_t count, int32_t defaultIndex,
                                         YParameterTextCallback valueText_, int64_t extra)
{
    kind = Kind::Enum;
    name = name_;
    id = id_;
    help = help_;
    enumeration.items = items;
    if (enumeration.names != nullptr)
        enumeration.names->Clear();
    enumeration.extra = extra;
    enumeration.count = count;
    enumeration.defaultIndex = defaultIndex;
    enumeration.value = defaultIndex;
    enumeration.storeByName = true;
    valueText = valueText_;
}

void YPluginParameterDescriptor::SetEnum(const YString& name_, const YString& id_, const YString& help_,
                                         const YStringList& items, int32_t defaultIndex,
                                         YParameterTextCallback valueText_)
{
    // This call comes first because it clears the run-time names that the loop below fills. The
    // null item array is what sends GetItemName to those names.
    SetEnum(name_, id_, help_, nullptr, items.GetCount(), defaultIndex, valueText_);
    YStringList& names = MakeRunTimeItemNames();
    for (int i = 0; i < items.GetCount(); ++i)
        names.Add(items[i]);
}

void YPluginParameterDescriptor::SetBool(const YString& name_, const YString& id_, const YString& help_,
                                         bool state, bool extra)
{
    kind = Kind::Bool;
    name = name_;
    id = id_;
    help = help_;
    boolean.defaultValue = state;
    boolean.value = state;
    boolean.extra = extra;
}

void YPluginParameterDescriptor::SetSwitch(const YString& name_, const YString& help_, bool linked,
                                           const YString& id_, bool* state)
{
    kind = Kind::Switch;
    name = name_;
    help = help_;
    id = id_;
    // One argument sets or clears the link flags of all three modes together.
    SetFlag(FlagLinkMode0 | FlagLinkMode1 | FlagLinkMode2, linked);
    panel.state = state;
    // The flag's state at this moment becomes the default, so the owner must give it its initial
    // value before the call. Without a flag the default is off.
    panel.defaultState = state != nullptr && *state;
    for (int mode = 0; mode < 3; ++mode)
        layout.ratio[mode] = 100;
    layout.columns[0] = 1;
    layout.columns[1] = 2;
    layout.columns[2] = 2;
    // Drops a manager left from an earlier use of the description.
    SetPresetManager(nullptr);
}

void YPluginParameterDescriptor::SetText(const YString& name_, const YString& id_, const YString& help_,
                                         const YString& text)
{
    kind = Kind::Text;
    name = name_;
    id = id_;
    help = help_;
    textValue = text;
}

void YPluginParameterDescriptor::SetPanelMarker(const YString& name_)
{
    kind = Kind::PanelMarker;
    name = name_;
    // A marker is withdrawn from the host; its identifier and help text are not touched and keep
    // what they held.
    SetFlag(FlagHost, false);
}

// Takes over the identity, text functions and current value, but not the range, default, item
// names or flags. The target keeps its own limits and nothing is clamped here: a value of 12
// copied into a range of 0 ... 10 stays 12 until ClampValue runs. CopyDefinition is the full copy.
void YPluginParameterDescriptor::CopyFrom(const YPluginParameterDescriptor& source)
{
    kind = source.kind;
    name = source.name;
    id = source.id;
    valueText = source.valueText;
    formatText = source.formatText;
    holdCount = 0;
    switch (kind)
    {
    case Kind::Number:
        number.value = source.number.value;
        break;
    case Kind::Integer:
        integer.value = source.integer.value;
        break;
    case Kind::Enum:
        enumeration.value = source.enumeration.value;
        break;
    case Kind::Bool:
        boolean.value = source.boolean.value;
        break;
    case Kind::Text:
        textValue = source.textValue;
        break;
    case Kind::Switch:
        // The state lives behind a pointer, so this writes the target's own flag and leaves the
        // two descriptions with separate flags. When either has none, nothing is copied.
        if (panel.state != nullptr && source.panel.state != nullptr)
            *panel.state = *source.panel.state;
        break;
    default:
        break;
    }
}

// Copies field by field because the run-time names are held by an owning pointer and need a list
// of their own. The preset manager is not taken over: the target keeps the one it has.
void YPluginParameterDescriptor::CopyDefinition(const YPluginParameterDescriptor& source)
{
    flags = source.flags;
    kind = source.kind;
    name = source.name;
    id = source.id;
    help = source.help;
    formatText = source.formatText;
    context = source.context;
    valueText = source.valueText;
    orderKey = source.orderKey;
    holdCount = source.holdCount;
    number = source.number;
    integer = source.integer;
    enumeration.items = source.enumeration.items;
    // Cleared even when the source has no run-time names, or the old ones would remain behind the
    // new definition. The list object itself is kept for reuse.
    if (enumeration.names != nullptr)
        enumeration.names->Clear();
    if (source.enumeration.names != nullptr)
    {
        YStringList& names = MakeRunTimeItemNames();
        for (int i = 0; i < source.enumeration.names->GetCount(); ++i)
            names.Add((*source.enumeration.names)[i]);
    }
    enumeration.extra = source.enumeration.extra;
    enumeration.count = source.enumeration.count;
    enumeration.defaultIndex = source.enumeration.defaultIndex;
    enumeration.value = source.enumeration.value;
    enumeration.storeByName = source.enumeration.storeByName;
    enumeration.showAsSelector = source.enumeration.showAsSelector;
    enumeration.contents = source.enumeration.contents;
    boolean = source.boolean;
    // Copies the pointer to the flag, not just its state: afterwards both descriptions switch the
    // same flag, unlike after CopyFrom.
    panel = source.panel;
    layout = source.layout;
    curve = source.curve;
    textValue = source.textValue;
    textIsPath = source.textIsPath;
    action = source.action;
}

void YPluginParameterDescriptor::ClampValue()
{
    switch (kind)
    {
    case Kind::Number:
    {
        // The bounds may be given in falling order: minimum 1 and maximum 0 still clamp to 0 ...
        // 1.
        const double low = std::fmin(number.minimum, number.maximum);
        const double high = std::fmax(number.minimum, number.maximum);
        double value = number.value;
        // NaN fails both comparisons below and would pass through unclamped, so it is replaced
        // first. The default put in its place is still clamped.
        if (std::isnan(value))
            value = std::isnan(number.defaultValue) ? low : number.defaultValue;
        number.value = value < low ? low : (value > high ? high : value);
        break;
    }
    case Kind::Integer:
        if (integer.value < integer.minimum)
            integer.value = integer.minimum;
        if (integer.value > integer.maximum)
            integer.value = integer.maximum;
        break;
    case Kind::Enum:
        // The upper limit goes first so that an empty list ends at 0: with count 0 any value from
        // 0 up becomes -1 here and 0 in the next step. GetItemName then answers the empty text for
        // it.
        if (enumeration.value > enumeration.count - 1)
            enumeration.value = enumeration.count - 1;
        if (enumeration.value < 0)
            enumeration.value = 0;
        break;
    // The other kinds have no range to keep.
    default:
        break;
    }
}

YString YPluginParameterDescriptor::GetItemName(int32_t index) const
{
    if (index < 0 || index >= enumeration.count)
        return YString();
    // Borrowed from the static array without a copy; the array wins over run-time names when both
    // exist.
    if (enumeration.items != nullptr)
        return YString::Borrow(enumeration.items[index]);
    // The list can be changed apart from the count, so its own length is checked too; an item
    // without a name gives the empty text.
    if (enumeration.names != nullptr && index < enumeration.names->GetCount())
        return (*enumeration.names)[index];
    return YString();
}

// Allocates on first use only, so descriptions with static items carry no list. An existing list
// comes back with its contents: a caller that refills it clears it first, as SetEnum and
// CopyDefinition do.
YStringList& YPluginParameterDescriptor::MakeRunTimeItemNames()
{
    if (enumeration.names == nullptr)
        enumeration.names = std::make_unique<YStringList>();
    return *enumeration.names;
}

double YPluginParameterDescriptor::GetNumberFraction(double value) const
{
    const double range = number.maximum - number.minimum;
    // Written as a negation so that a NaN range also answers 0, as a range too narrow to divide by
    // does.
    if (!(std::fabs(range) >= 1e-20))
        return 0.0;
    // Not limited to 0 ... 1: 15 in a range of 0 ... 10 gives 1.5. A falling range works too: from
    // 1 down to 0, the value 0.25 gives -0.75 / -1 = 0.75.
    const double fraction = (value - number.minimum) / range;
    return std::isnan(fraction) ? 0.0 : fraction;
}

YString YPluginParameterDescriptor::GetValueText()
{
    // The empty typed text asks the callback to show the value rather than to parse one. On/off,
    // switch and text kinds never reach it, even when one is set.
    if (valueText != nullptr && (kind == Kind::Number || kind == Kind::Integer || kind == Kind::Enum))
        return valueText(*this, YString());
    switch (kind)
    {
    case Kind::Number:
        // Six decimals: 0.5 reads "0.500000".
        return YString::FromPrintf("%.06f", number.value);
    case Kind::Integer:
        return YString::FromInteger(integer.value);
    case Kind::Enum:
        return GetItemName(enumeration.value);
    case Kind::Bool:
        return boolean.value ? YString("On") : YString("Off");
    case Kind::Switch:
        return panel.state != nullptr && *panel.state ? YString("On") : YString("Off");
    case Kind::Text:
        return textValue;
    default:
        return YString();
    }
}

void YPluginParameterDescriptor::SetPresetManager(YPluginPresetGroup* manager)
{
    // The description owns the manager, and replacing it deletes the former one. Setting the same
    // pointer again must do nothing, or the manager would be deleted while still held; null
    // removes it.
    if (manager != presetManager.get())
        presetManager.reset(manager);
}
