// ParameterBoolT, ParameterGroupT, ParameterEnumT and ParameterNumericT (ParameterIntT, ParameterFloatT):
// the per-kind host mappings of the simple parameters, over ParameterBase or ParameterBaseCustom.
#pragma once

#include "plugin/parameters/ParameterMainBase.h"
#include "text/strings/YStringFormatter.h"

#include <cmath>
#include <cstdint>

namespace YParameterMath
{
// floor(y), plus 1 when the fraction of y is at least 0.5.
inline double RoundHalfUp(double y)
{
    const double whole = std::floor(y);
    return y - whole >= 0.5 ? whole + 1.0 : whole;
}
// A host position limited to 0 ... 1; NaN gives 0.
inline double ClampPosition(double x)
{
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
    YPluginParameterDescriptor copy;
    copy.CopyDefinition(description);
    set(copy);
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
        this->description->boolean.value = x >= 0.5;
        this->NotifyChange(noNotify);
    }
    double GetValue(int32_t) override { return this->description->boolean.value ? 1.0 : 0.0; }
    const void* GetValueSource(int32_t, int32_t& size) override
    {
        size = int32_t(sizeof(this->description->boolean.value));
        return &this->description->boolean.value;
    }
    YString GetValueName(int32_t) override
    {
        return this->description->boolean.value ? YString("On") : YString("Off");
    }
    // Agrees with SetValue on where "On" begins.
    YString GetValueNameFrom01(int32_t, double x) override
    {
        return x >= 0.5 ? YString("On") : YString("Off");
    }
    int32_t GetType(int32_t) override { return int32_t(YPluginParameterDescriptor::Kind::Bool); }
    int32_t GetStepCount(int32_t) override { return 1; }
    // The switch's own default, so a host that resets the parameter gets the state a fresh plug-in has
    // (a middle position would read as "On" for every switch).
    double GetDefaultValue(int32_t) override { return this->description->boolean.defaultValue ? 1.0 : 0.0; }
};

// Switch panel: the DSP object's linked flag.
template <typename TBase>
class ParameterGroupT : public TBase
{
public:
    void SetValue(int32_t, bool noNotify, double x) override
    {
        if (this->description->panel.state != nullptr)
            *this->description->panel.state = x >= 0.5;
        this->NotifyChange(noNotify);
    }
    double GetValue(int32_t) override { return IsOn() ? 1.0 : 0.0; }
    // The linked flag; none without one (the value is then always off).
    const void* GetValueSource(int32_t, int32_t& size) override
    {
        size =
            this->description->panel.state != nullptr ? int32_t(sizeof(*this->description->panel.state)) : 0;
        return this->description->panel.state;
    }
    YString GetValueName(int32_t) override { return IsOn() ? YString("On") : YString("Off"); }
    YString GetValueNameFrom01(int32_t, double x) override
    {
        return x >= 0.5 ? YString("On") : YString("Off");
    }
    int32_t GetType(int32_t) override { return int32_t(YPluginParameterDescriptor::Kind::Bool); }
    int32_t GetStepCount(int32_t) override { return 1; }
    double GetDefaultValue(int32_t) override { return this->description->panel.defaultState ? 1.0 : 0.0; }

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
        this->description->enumeration.value = IndexOf(x);
        this->NotifyChange(noNotify);
    }
    double GetValue(int32_t) override { return PositionOf(this->description->enumeration.value); }
    const void* GetValueSource(int32_t, int32_t& size) override
    {
        size = int32_t(sizeof(this->description->enumeration.value));
        return &this->description->enumeration.value;
    }
    YString GetValueName(int32_t) override
    {
        YPluginParameterDescriptor& d = *this->description;
        if (d.valueText != nullptr)
            return d.valueText(d, YString());
        return d.GetItemName(d.enumeration.value);
    }
    YString GetValueNameFrom01(int32_t, double x) override
    {
        const YPluginParameterDescriptor& d = *this->description;
        const int32_t index = IndexOf(x);
        if (d.valueText != nullptr)
            return YParameterMath::HookText(d, [&](YPluginParameterDescriptor& c)
                                            { c.enumeration.value = index; });
        return d.GetItemName(index);
    }
    double ParseValueName(int32_t, const YString& text) override
    {
        const YPluginParameterDescriptor& d = *this->description;
        if (d.valueText != nullptr)
        {
            YPluginParameterDescriptor copy;
            copy.CopyDefinition(d);
            copy.valueText(copy, text);
            return PositionOf(copy.enumeration.value);
        }
        for (int32_t i = 0; i < d.enumeration.count; ++i)
            if (d.GetItemName(i).EqualsNoCase(text))
                return PositionOf(i);
        return 0.0;
    }
    int32_t GetType(int32_t) override { return int32_t(YPluginParameterDescriptor::Kind::Enum); }
    // Item k sits at k / (count - 1), where IndexOf maps it back to k.
    int32_t GetStepCount(int32_t) override
    {
        return this->description->enumeration.count > 1 ? this->description->enumeration.count - 1 : 0;
    }
    bool HasNamedSteps(int32_t) override { return GetStepCount(0) > 0; }
    double GetDefaultValue(int32_t) override
    {
        return PositionOf(this->description->enumeration.defaultIndex);
    }

private:
    int32_t IndexOf(double x) const
    {
        const int32_t count = this->description->enumeration.count;
        const double index =
            YParameterMath::RoundHalfUp(double(count) * YParameterMath::ClampPosition(x) - 0.5);
        return index > count - 1 ? (count > 0 ? count - 1 : 0) : (index < 0.0 ? 0 : int32_t(index));
    }
    double PositionOf(int32_t index) const
    {
        return YParameterMath::SafeRatio(double(index), double(this->description->enumeration.count - 1));
    }
};

// What differs between the integer and the number parameters: the descriptor part, the mapping between
// host positions and values, the plain texts and the host kind.
struct YIntegerParameterKind
{
    using Value = int32_t;
    static constexpr YPluginParameterDescriptor::Kind Type = YPluginParameterDescriptor::Kind::Integer;
    static Value& Current(YPluginParameterDescriptor& d) { return d.integer.value; }
    static Value& Interpolation(YPluginParameterDescriptor& d) { return d.integer.interpolation; }
    static Value Default(const YPluginParameterDescriptor& d) { return d.integer.defaultValue; }
    // Integers ignore the hold count.
    static bool Held(const YPluginParameterDescriptor&) { return false; }
    // value = round-half-up(min + (max - min) x p).
    static Value ValueOf(const YPluginParameterDescriptor& d, double x)
    {
        return Value(
            YParameterMath::RoundHalfUp(d.integer.minimum + (double(d.integer.maximum) - d.integer.minimum) *
                                                                YParameterMath::ClampPosition(x)));
    }
    // position = (value - min) / (max - min).
    static double PositionOf(const YPluginParameterDescriptor& d, double v)
    {
        return YParameterMath::SafeRatio(v - d.integer.minimum,
                                         double(d.integer.maximum) - d.integer.minimum);
    }
    // Whole values read back exactly as they are.
    static Value ValueFor(const YPluginParameterDescriptor& d, double x) { return ValueOf(d, x); }
    static double Typed(const YString& text) { return double(text.ToInteger(10)); }
    // Every whole value between minimum and maximum is a step.
    static int32_t Steps(const YPluginParameterDescriptor& d)
    {
        const double steps = double(d.integer.maximum) - d.integer.minimum;
        return steps > 0.0 && steps < 2147483647.0 ? int32_t(steps) : 0;
    }
    static YString TextOf(const YPluginParameterDescriptor& d, Value v)
    {
        if (d.formatText.IsEmpty())
            return YString::FromInteger(v);
        YStringFormatter formatter(d.formatText);
        formatter.AppendInteger(v);
        return formatter.GetResult();
    }
};

struct YNumberParameterKind
{
    using Value = double;
    static constexpr YPluginParameterDescriptor::Kind Type = YPluginParameterDescriptor::Kind::Number;
    static Value& Current(YPluginParameterDescriptor& d) { return d.number.value; }
    static Value& Interpolation(YPluginParameterDescriptor& d) { return d.number.interpolation; }
    static Value Default(const YPluginParameterDescriptor& d) { return d.number.defaultValue; }
    // While the hold count is not 0 a host position leaves the value as it is.
    static bool Held(const YPluginParameterDescriptor& d) { return d.holdCount != 0; }
    // value = min + (max - min) x y with y = p, p^2 or p^4 by the scale.
    static Value ValueOf(const YPluginParameterDescriptor& d, double x)
    {
        x = YParameterMath::ClampPosition(x);
        const double y = d.number.scale == 1 ? x * x : (d.number.scale == 2 ? x * x * x * x : x);
        return d.number.minimum + (d.number.maximum - d.number.minimum) * y;
    }
    // position = the fraction, or its square or fourth root.
    static double PositionOf(const YPluginParameterDescriptor& d, double v)
    {
        const double f = d.GetNumberFraction(v);
        if (d.number.scale == 1)
            return f > 0.0 ? std::sqrt(f) : 0.0;
        if (d.number.scale == 2)
            return f > 0.0 ? std::pow(f, 0.25) : 0.0;
        return f;
    }
    // The value a host position sets: ValueOf, moved by at most two steps of the double's precision to a
    // value whose position reads back as exactly that position when there is one. The mapping and its
    // inverse are rounded, so without this a position the plug-in itself reported (what a host saved, a
    // state's list of host values) could come back one step off.
    static Value ValueFor(const YPluginParameterDescriptor& d, double x)
    {
        const Value v = ValueOf(d, x);
        if (!(x >= 0.0 && x <= 1.0) || PositionOf(d, v) == x)
            return v;
        const double low = std::fmin(d.number.minimum, d.number.maximum);
        const double high = std::fmax(d.number.minimum, d.number.maximum);
        Value up = v;
        Value down = v;
        for (int step = 0; step < 2; ++step)
        {
            up = std::nextafter(up, HUGE_VAL);
            if (up <= high && PositionOf(d, up) == x)
                return up;
            down = std::nextafter(down, -HUGE_VAL);
            if (down >= low && PositionOf(d, down) == x)
                return down;
        }
        return v;
    }
    static double Typed(const YString& text) { return text.ToDouble(); }
    static int32_t Steps(const YPluginParameterDescriptor&) { return 0; }
    static YString TextOf(const YPluginParameterDescriptor& d, Value v)
    {
        if (d.formatText.IsEmpty())
            return YString::FromPrintf("%.06f", v);
        YStringFormatter formatter(d.formatText);
        formatter.AppendDouble(v);
        return formatter.GetResult();
    }
};

// Integer and number parameters: one host position maps to one value of the kind TKind; the value-text
// function of the description, when set, gives and reads the texts. While an interpolation runs, host
// positions write the value the processor reads and leave the one the host and the editor see.
template <typename TBase, typename TKind>
class ParameterNumericT : public TBase
{
public:
    void SetValue(int32_t, bool noNotify, double x) override
    {
        YPluginParameterDescriptor& d = *this->description;
        const typename TKind::Value v = TKind::ValueFor(d, x);
        if (d.HasFlag(YPluginParameterDescriptor::FlagInterpolating))
            TKind::Interpolation(d) = v;
        else if (!TKind::Held(d))
            TKind::Current(d) = v;
        this->NotifyChange(noNotify);
    }
    double GetValue(int32_t) override
    {
        YPluginParameterDescriptor& d = *this->description;
        return TKind::PositionOf(d, double(TKind::Current(d)));
    }
    const void* GetValueSource(int32_t, int32_t& size) override
    {
        size = int32_t(sizeof(typename TKind::Value));
        return &TKind::Current(*this->description);
    }
    YString GetValueName(int32_t) override
    {
        YPluginParameterDescriptor& d = *this->description;
        if (d.valueText != nullptr)
            return d.valueText(d, YString());
        return TKind::TextOf(d, TKind::Current(d));
    }
    YString GetValueNameFrom01(int32_t, double x) override
    {
        const YPluginParameterDescriptor& d = *this->description;
        const typename TKind::Value v = TKind::ValueOf(d, x);
        if (d.valueText != nullptr)
            return YParameterMath::HookText(d, [&](YPluginParameterDescriptor& c) { TKind::Current(c) = v; });
        return TKind::TextOf(d, v);
    }
    double ParseValueName(int32_t, const YString& text) override
    {
        const YPluginParameterDescriptor& d = *this->description;
        if (d.valueText != nullptr)
        {
            YPluginParameterDescriptor copy;
            copy.CopyDefinition(d);
            copy.valueText(copy, text);
            return TKind::PositionOf(d, double(TKind::Current(copy)));
        }
        return TKind::PositionOf(d, TKind::Typed(text));
    }
    bool IsInterpolated(int32_t) override
    {
        return this->description->HasFlag(YPluginParameterDescriptor::FlagInterpolated);
    }
    void SetInterpolating(int32_t, bool on) override
    {
        YPluginParameterDescriptor& d = *this->description;
        TKind::Interpolation(d) = TKind::Current(d);
        d.SetFlag(YPluginParameterDescriptor::FlagInterpolating, on);
    }
    int32_t GetType(int32_t) override { return int32_t(TKind::Type); }
    int32_t GetStepCount(int32_t) override { return TKind::Steps(*this->description); }
    double GetDefaultValue(int32_t) override
    {
        const YPluginParameterDescriptor& d = *this->description;
        return TKind::PositionOf(d, double(TKind::Default(d)));
    }
};

// Integer: value = round(min + (max - min) x p); position = (value - min) / (max - min).
template <typename TBase>
using ParameterIntT = ParameterNumericT<TBase, YIntegerParameterKind>;

// Number: value = min + (max - min) x y with y = p, p^2 or p^4 by the scale; position = the fraction's
// square or fourth root.
template <typename TBase>
using ParameterFloatT = ParameterNumericT<TBase, YNumberParameterKind>;

extern template class ParameterBoolT<ParameterBase>;
extern template class ParameterGroupT<ParameterBase>;
extern template class ParameterEnumT<ParameterBase>;
extern template class ParameterNumericT<ParameterBase, YIntegerParameterKind>;
extern template class ParameterNumericT<ParameterBase, YNumberParameterKind>;
extern template class ParameterBoolT<ParameterBaseCustom>;
extern template class ParameterEnumT<ParameterBaseCustom>;
extern template class ParameterNumericT<ParameterBaseCustom, YIntegerParameterKind>;
extern template class ParameterNumericT<ParameterBaseCustom, YNumberParameterKind>;
