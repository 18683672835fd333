// YParameterTextCallbacks: parsing and formatting of descriptor values in their units.
#include "plugin/parameters/YParameterTextCallbacks.h"

#include "text/locale/YValueTexts.h"

#include <cmath>

namespace
{
// Stores the converted number as it is, without clamping, and leaves the interpolation field
// alone; ClampValue is a separate step.
void Write(YPluginParameterDescriptor& descriptor, double value)
{
    descriptor.number.value = value;
    descriptor.number.previous = value;
}

// The mode picks the end of the range that reads "Off": negative the minimum, positive the
// maximum, 0 neither. It matters only for showing; typed text is always read as a number.
YString LogFrequency(YPluginParameterDescriptor& descriptor, const YString& typed, int offMode)
{
    if (!typed.IsEmpty())
    {
        const double n = typed.ToDouble();
        // Zero and negative numbers have no logarithm and leave the value as it was; typed "1000"
        // stores 3.
        if (n > 0.0)
            Write(descriptor, std::log10(n));
        return YString();
    }
    const double v = descriptor.number.value;
    // The bounds are logarithms like the value, so the tolerance is a ratio in Hz: near 20000 Hz,
    // 1e-6 is about 0.05 Hz.
    if ((offMode < 0 && std::fabs(v - descriptor.number.minimum) < 1e-6) ||
        (offMode > 0 && std::fabs(v - descriptor.number.maximum) < 1e-6))
        return YString("Off");
    return YGetFrequencyTextWithSeparator(std::pow(10.0, v), YString(" "));
}
} // namespace

YString YPercentTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed)
{
    if (!typed.IsEmpty())
    {
        // Typed "50" stores 0.5.
        Write(descriptor, typed.ToDouble() * 0.01);
        return YString();
    }
    return YGetPercentText(descriptor.number.value);
}

YString YTimeTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed)
{
    if (!typed.IsEmpty())
    {
        // Typed "250" stores 0.25 seconds.
        Write(descriptor, typed.ToDouble() * 0.001);
        return YString();
    }
    return YGetTimeText(descriptor.number.value);
}

YString YPhaseTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed)
{
    if (!typed.IsEmpty())
    {
        // Typed "90" stores 0.25, a quarter of a cycle.
        Write(descriptor, typed.ToDouble() * (1.0 / 360.0));
        return YString();
    }
    return YGetPhaseText(descriptor.number.value);
}

YString YFrequencyLogTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed)
{
    return LogFrequency(descriptor, typed, 0);
}

YString YFrequencyLogOffAtMinimumTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed)
{
    return LogFrequency(descriptor, typed, -1);
}

YString YFrequencyLogOffAtMaximumTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed)
{
    return LogFrequency(descriptor, typed, 1);
}

YString YFrequencyTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed)
{
    if (!typed.IsEmpty())
    {
        const double n = typed.ToDouble();
        if (n > 0.0)
            Write(descriptor, n);
        return YString();
    }
    return YGetFrequencyTextWithSeparator(descriptor.number.value, YString(" "));
}

YString YGainTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed)
{
    if (!typed.IsEmpty())
    {
        // Typed "0" stores 1, and "-6" stores 10 to the power -0.3, about 0.501.
        Write(descriptor, std::pow(10.0, typed.ToDouble() * 0.05));
        return YString();
    }
    return YGetGainText(descriptor.number.value);
}

YString YGainSquaredTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed)
{
    if (!typed.IsEmpty())
    {
        // The root is stored so that squaring gives the typed level back: "-6" is amplitude 0.501,
        // stored as about 0.708, and 0.708 squared is shown as -6 dB again.
        Write(descriptor, std::sqrt(std::pow(10.0, typed.ToDouble() * 0.05)));
        return YString();
    }
    const double amplitude = descriptor.number.value * descriptor.number.value;
    return YGetGainText(amplitude);
}
