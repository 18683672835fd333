// ParameterBoolT, ParameterGroupT, ParameterEnumT, ParameterIntT, ParameterFloatT: the per-kind host
// mappings of the simple parameters, over ParameterBase or ParameterBaseCustom.
#pragma once

#include "plugin/ParameterMainBase.h"
#include "text/YStringFormatter.h"

#include <cmath>
#include <cstdint>

namespace YParameterMath
{
// floor(y), plus 1 when the fraction of y is at least 0.5.
inline double RoundHalfUp(double y)
{
    // Working from the fraction keeps exact halves going upwards for negative numbers too: -2.5
    // has floor -3 and fraction 0.5, so it gives -2, where std::round would give -3.
    const double whole = std::floor(y);
    return y - whole >= 0.5 ? whole + 1.0 : whole;
}
// A host position limited to 0 ... 1; NaN gives 0.
inline double ClampPosition(double x)
{
    // The order of the comparisons matters: NaN fails x >= 0.0 and so falls to the last branch.
    // Testing x < 0.0 first would let NaN through to the integer conversions in IndexOf and
    // ValueOf.
    return x >= 0.0 ? (x <= 1.0 ? x : 1.0) : 0.0;
}
// a / b, or 0 when b is 0 (an empty range or a one-entry enumeration answers 0, never NaN).
inline double SafeRatio(double a, double b)
{
    return b != 0.0 ? a / b : 0.0;
}
// The text a value-text function gives for a working copy of a description set by `set`.
template <typename TSet>
YString HookText(const YPluginParameterDescriptor& description, TSet&& set)
{
    // The hook reads its value out of a description, so the trial value is put into a copy and the
    // live parameter keeps its own. The caller must have checked that valueText is not null.
    YPluginParameterDescriptor copy;
    copy.CopyDefinition(description);
    set(copy);
    // The call goes through the copy's own pointer, so CopyDefinition has to bring valueText along
    // with the rest of the definition.
    return copy.valueText(copy, YString());
}
} // namespace YParameterMath

// On/off: a position of 0.5 or more is "On".
template <typename TBase>
class ParameterBoolT : public TBase
{
public:
    void SetValue(int32_t, bool noNotify, double x) override
    {
        // The base class depends on TBase, so its members need this-> to be found. NaN compares
        // false here and switches the parameter off.
        this->description->boolean.value = x >= 0.5;
        this->NotifyChange(noNotify);
    }
    double GetValue(int32_t) override { return this->description->boolean.value ? 1.0 : 0.0; }
    YString GetValueName(int32_t) override
    {
        return this->description->boolean.value ? YString("On") : YString("Off");
    }
    // Agrees with SetValue on where "On" begins.
    YString GetValueNameFrom01(int32_t, double x) override { return x >= 0.5 ? YString("On") : YString("Off"); }
    int32_t GetType(int32_t) override { return 4; }
};

// Switch panel: the DSP object's linked flag.
template <typename TBase>
class ParameterGroupT : public TBase
{
public:
    void SetValue(int32_t, bool noNotify, double x) override
    {
        // A panel without a linked flag ignores the write, yet the change is still notified below.
        // IsOn reads such a panel as off, so GetValue then stays at 0.
        if (this->description->panel.state != nullptr)
            *this->description->panel.state = x >= 0.5;
        this->NotifyChange(noNotify);
    }
    double GetValue(int32_t) override { return IsOn() ? 1.0 : 0.0; }
    YString GetValueName(int32_t) override { return IsOn() ? YString("On") : YString("Off"); }
    YString GetValueNameFrom01(int32_t, double x) override { return x >= 0.5 ? YString("On") : YString("Off"); }
    // This is the number ParameterBoolT returns as well, so a caller cannot tell a panel from a
    // plain switch by it.
    int32_t GetType(int32_t) override { return 4; }

private:
    bool IsOn() const { return this->description->panel.state != nullptr && *this->description->panel.state; }
};

// Enumeration: index = round(count x p - 0.5) clamped; position = index / (count - 1).
template <typename TBase>
class ParameterEnumT : public TBase
{
public:
    void SetValue(int32_t, bool noNotify, double x) override
    {
        // The stored value is an index, so a host that reads the parameter back gets the position
        // of the chosen entry and not the x it sent. With 4 entries, 0.5 stores index 2 and reads
        // back as 2/3.
        this->description->enumeration.value = IndexOf(x);
        this->NotifyChange(noNotify);
    }
    double GetValue(int32_t) override { return PositionOf(this->description->enumeration.value); }
    YString GetValueName(int32_t) override
    {
        YPluginParameterDescriptor& d = *this->description;
        // The hook takes precedence over the item names and works on the live description here,
        // because the value to show is already in it.
        if (d.valueText != nullptr)
            return d.valueText(d, YString());
        return d.GetItemName(d.enumeration.value);
    }
    YString GetValueNameFrom01(int32_t, double x) override
    {
        const YPluginParameterDescriptor& d = *this->description;
        const int32_t index = IndexOf(x);
        // The index is computed beforehand by the same IndexOf that SetValue uses, so the text
        // shown for a position is that of the entry SetValue would select.
        if (d.valueText != nullptr)
            return YParameterMath::HookText(d, [&](YPluginParameterDescriptor& c) { c.enumeration.value = index; });
        return d.GetItemName(index);
    }
    double ParseValueName(int32_t, const YString& text) override
    {
        const YPluginParameterDescriptor& d = *this->description;
        if (d.valueText != nullptr)
        {
            // With a hook, the text is parsed by letting the hook write into a copy, from which
            // the index is then read. The live value does not change; the caller gets a position
            // and has to set it itself.
            YPluginParameterDescriptor copy;
            copy.CopyDefinition(d);
            copy.valueText(copy, text);
            return PositionOf(copy.enumeration.value);
        }
        // The first entry that matches without regard to case wins, so of two entries with equal
        // names the later one cannot be reached by text. Unknown text ends at 0.0, which is also
        // the position of the first entry.
        for (int32_t i = 0; i < d.enumeration.count; ++i)
            if (d.GetItemName(i).EqualsNoCase(text))
                return PositionOf(i);
        return 0.0;
    }
    int32_t GetType(int32_t) override { return 3; }
    double GetDefaultValue(int32_t) override { return PositionOf(this->description->enumeration.defaultIndex); }

private:
    int32_t IndexOf(double x) const
    {
        const int32_t count = this->description->enumeration.count;
        // Each entry gets an equal share of the range 0 to 1. With 4 entries, 0.3 gives 1.2 - 0.5
        // = 0.7 and so index 1, while 1.0 gives 3.5, which rounds to 4 and is cut to 3 below.
        // Every position from PositionOf leads back to its own index: 1/3 gives 0.83 and so 1.
        const double index = YParameterMath::RoundHalfUp(double(count) * YParameterMath::ClampPosition(x) - 0.5);
        // The limits are applied while the number is still a double, before the cast. An empty
        // enumeration has count - 1 = -1, so the first test holds and index 0 is returned.
        return index > count - 1 ? (count > 0 ? count - 1 : 0) : (index < 0.0 ? 0 : int32_t(index));
    }
    double PositionOf(int32_t index) const
    {
        // The last entry lies at exactly 1.0, hence count - 1: index 2 of 5 entries gives 0.5.
        // With a single entry the divisor is 0 and SafeRatio answers 0.
        return YParameterMath::SafeRatio(double(index), double(this->description->enumeration.count - 1));
    }
};

// Integer: value = round(min + (max - min) x p); position = (value - min) / (max - min).
template <typename TBase>
class ParameterIntT : public TBase
{
public:
    void SetValue(int32_t, bool noNotify, double x) override
    {
        YPluginParameterDescriptor& d = *this->description;
        const int32_t v = ValueOf(x);
        // While interpolation is on, the host's value goes to the interpolation field and the
        // current value is left alone. GetValue and GetValueName read the current value, so they
        // do not show the new one yet.
        if (d.HasFlag(YPluginParameterDescriptor::FlagInterpolating))
            d.integer.interpolation = v;
        else
            d.integer.value = v;
        this->NotifyChange(noNotify);
    }
    double GetValue(int32_t) override { return PositionOf(this->description->integer.value); }
    YString GetValueName(int32_t) override
    {
        YPluginParameterDescriptor& d = *this->description;
        if (d.valueText != nullptr)
            return d.valueText(d, YString());
        return TextOf(d.integer.value);
    }
    YString GetValueNameFrom01(int32_t, double x) override
    {
        const YPluginParameterDescriptor& d = *this->description;
        const int32_t v = ValueOf(x);
        if (d.valueText != nullptr)
            return YParameterMath::HookText(d, [&](YPluginParameterDescriptor& c) { c.integer.value = v; });
        return TextOf(v);
    }
    double ParseValueName(int32_t, const YString& text) override
    {
        const YPluginParameterDescriptor& d = *this->description;
        if (d.valueText != nullptr)
        {
            YPluginParameterDescriptor copy;
            copy.CopyDefinition(d);
            copy.valueText(copy, text);
            return PositionOf(copy.integer.value);
        }
        // The typed number is not limited to the range: with 0 to 10, the text 15 gives position
        // 1.5. SetValue clamps such a position when it is passed on.
        const int64_t t = text.ToInteger(10);
        return YParameterMath::SafeRatio(double(t) - d.integer.minimum, double(d.integer.maximum) - d.integer.minimum);
    }
    bool IsInterpolated(int32_t) override
    {
        return this->description->HasFlag(YPluginParameterDescriptor::FlagInterpolated);
    }
    void SetInterpolating(int32_t, bool on) override
    {
        YPluginParameterDescriptor& d = *this->description;
        // The interpolation field is loaded before the flag changes, so that whoever sees the flag
        // set finds the current value there and not one left from an earlier run. Switching off
        // reloads it too.
        d.integer.interpolation = d.integer.value;
        d.SetFlag(YPluginParameterDescriptor::FlagInterpolating, on);
    }
    int32_t GetType(int32_t) override { return 2; }
    double GetDefaultValue(int32_t) override { return PositionOf(this->description->integer.defaultValue); }

private:
    int32_t ValueOf(double x) const
    {
        const YPluginParameterDescriptor& d = *this->description;
        // One end is widened to double before the subtraction, because the span of two int32_t
        // limits may not fit in 32 bits. From -10 to 10, position 0.33 gives -3.4, which rounds to
        // -3.
        const double v = YParameterMath::RoundHalfUp(
            d.integer.minimum + (double(d.integer.maximum) - d.integer.minimum) * YParameterMath::ClampPosition(x));
        return int32_t(v);
    }
    double PositionOf(int32_t v) const
    {
        const YPluginParameterDescriptor& d = *this->description;
        // Inverse of ValueOf up to rounding; equal limits give 0 through SafeRatio.
        return YParameterMath::SafeRatio(double(v) - d.integer.minimum, double(d.integer.maximum) - d.integer.minimum);
    }
    YString TextOf(int32_t v) const
    {
        const YPluginParameterDescriptor& d = *this->description;
        // Without a format the bare decimal number is shown; otherwise the number is fed to the
        // format as its one argument.
        if (d.formatText.IsEmpty())
            return YString::FromInteger(v);
        YStringFormatter formatter(d.formatText);
        formatter.AppendInteger(v);
        return formatter.GetResult();
    }
};

// Number: value = min + (max - min) x y with y = p, p^2 or p^4 by the scale; position = the fraction's
// square or fourth root.
template <typename TBase>
class ParameterFloatT : public TBase
{
public:
    void SetValue(int32_t, bool noNotify, double x) override
    {
        YPluginParameterDescriptor& d = *this->description;
        const double v = ValueOf(x);
        // Interpolation is tested first, so a hold does not keep a new value from the
        // interpolation field. Outside interpolation, a nonzero holdCount drops the value, but the
        // change is notified all the same.
        if (d.HasFlag(YPluginParameterDescriptor::FlagInterpolating))
            d.number.interpolation = v;
        else if (d.holdCount == 0)
            d.number.value = v;
        this->NotifyChange(noNotify);
    }
    double GetValue(int32_t) override { return PositionOf(this->description->number.value); }
    YString GetValueName(int32_t) override
    {
        YPluginParameterDescriptor& d = *this->description;
        if (d.valueText != nullptr)
            return d.valueText(d, YString());
        return TextOf(d.number.value);
    }
    YString GetValueNameFrom01(int32_t, double x) override
    {
        const YPluginParameterDescriptor& d = *this->description;
        const double v = ValueOf(x);
        if (d.valueText != nullptr)
            return YParameterMath::HookText(d, [&](YPluginParameterDescriptor& c) { c.number.value = v; });
        return TextOf(v);
    }
    double ParseValueName(int32_t, const YString& text) override
    {
        const YPluginParameterDescriptor& d = *this->description;
        double v;
        if (d.valueText != nullptr)
        {
            YPluginParameterDescriptor copy;
            copy.CopyDefinition(d);
            copy.valueText(copy, text);
            // The hook leaves a value in the parameter's own unit, as the plain number does, so
            // both paths share the conversion to a position below.
            v = copy.number.value;
        }
        else
            v = text.ToDouble();
        return PositionOf(v);
    }
    bool IsInterpolated(int32_t) override
    {
        return this->description->HasFlag(YPluginParameterDescriptor::FlagInterpolated);
    }
    void SetInterpolating(int32_t, bool on) override
    {
        YPluginParameterDescriptor& d = *this->description;
        // Same order as in ParameterIntT: load the field, then change the flag.
        d.number.interpolation = d.number.value;
        d.SetFlag(YPluginParameterDescriptor::FlagInterpolating, on);
    }
    int32_t GetType(int32_t) override { return 1; }
    double GetDefaultValue(int32_t) override { return PositionOf(this->description->number.defaultValue); }

private:
    double ValueOf(double x) const
    {
        const YPluginParameterDescriptor& d = *this->description;
        x = YParameterMath::ClampPosition(x);
        // The curve gives the low end of the range more of the control's travel. From 0 to 100,
        // position 0.5 gives 50 with the plain scale, 25 with scale 1 and 6.25 with scale 2. Any
        // change here needs its inverse in PositionOf.
        const double y = d.number.scale == 1 ? x * x : (d.number.scale == 2 ? x * x * x * x : x);
        return d.number.minimum + (d.number.maximum - d.number.minimum) * y;
    }
    double PositionOf(double v) const
    {
        const YPluginParameterDescriptor& d = *this->description;
        const double f = d.GetNumberFraction(v);
        if (d.number.scale == 1)
            return f > 0.0 ? std::sqrt(f) : 0.0;
        if (d.number.scale == 2)
            return f > 0.0 ? std::pow(f, 0.25) : 0.0;
        return f;
    }
    YString TextOf(double v) const
    {
        const YPluginParameterDescriptor& d = *this->description;
        // Six decimals are printed when no format is given, so 0.5 reads 0.500000.
        if (d.formatText.IsEmpty())
            return YString::FromPrintf("%.06f", v);
        YStringFormatter formatter(d.formatText);
        formatter.AppendDouble(v);
        return formatter.GetResult();
    }
};

// These declarations stop each including file from instantiating the listed classes again, so one
// source file has to hold the matching explicit instantiations. A new kind or base needs an entry
// in both places.
extern template class ParameterBoolT<ParameterBase>;
extern template class ParameterGroupT<ParameterBase>;
extern template class ParameterEnumT<ParameterBase>;
extern template class ParameterIntT<ParameterBase>;
extern template class ParameterFloatT<ParameterBase>;
extern template class ParameterBoolT<ParameterBaseCustom>;
extern template class ParameterEnumT<ParameterBaseCustom>;
extern template class ParameterIntT<ParameterBaseCustom>;
extern template class ParameterFloatT<ParameterBaseCustom>;
