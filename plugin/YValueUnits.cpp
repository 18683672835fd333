// YValueUnits: texts, typed numbers and positions of the unit values.
#include "plugin/YValueUnits.h"

#include "text/YValueTexts.h"
#include "text/YXmlItem.h"

#include <cmath>

namespace
{
YContent TextContent(const YString& text)
{
    return YContent::FromText(text);
}
} // namespace

// --- YValueStepDouble

YValueStepDouble::YValueStepDouble(const YValueRef<double>& record, double minimum, double maximum,
                                   double step)
    : YValueNumber(record, minimum, maximum)
{
    SetStep(step);
}

// Keeps the inverse beside the step because Validate multiplies by it. The current value stays off
// the new grid until the next Validate.
void YValueStepDouble::SetStep(double step)
{
    m_step = step;
    m_inverseStep = 1.0 / step;
}

void YValueStepDouble::LoadFromXml(YXmlItem& item)
{
    YValueNumber::LoadFromXml(item);
    // Without the attribute the step set earlier stays in force.
    if (item.HasAttribute("step"))
        SetStep(item.GetAttribute().ToDouble());
}

void YValueStepDouble::Validate()
{
    double& variable = *m_binding.variable;
    // With step 0.25, 0.4 scales to 1.6, floors to 1 with 0.6 left over, and so becomes 2 * 0.25 =
    // 0.5. Halves go up for negative values too: -0.375 scales to -1.5 and becomes -0.25.
    const double scaled = variable * m_inverseStep;
    const double floored = std::floor(scaled);
    const double snapped = (scaled - floored >= 0.5 ? floored + 1.0 : floored) * m_step;
    // A zero or broken step snaps nothing.
    if (std::isfinite(snapped))
    {
        variable = snapped;
        m_binding.assigned = 1;
    }
    // Clamping comes after snapping because the grid may overshoot a bound: with maximum 1 and
    // step 0.6, the value 1 snaps to 1.2 and is brought back to 1.
    YValueNumber::Validate();
}

// --- percentages, phases

YString YValuePercents::FormatText()
{
    return YGetPercentText(GetValue());
}

YContent YValuePercents::GetContentFrom01(double x)
{
    return TextContent(YGetPercentText(ValueAt01(x)));
}

bool YValuePercents::ParseText(const YString& text)
{
    return SetCommon(text.ToDouble() * 0.01, false);
}

YString YValuePercentsF::FormatText()
{
    return YGetPercentText(GetValue());
}

YContent YValuePercentsF::GetContentFrom01(double x)
{
    return TextContent(YGetPercentText(ValueAt01(x)));
}

bool YValuePercentsF::ParseText(const YString& text)
{
    return SetCommon(text.ToDouble() * 0.01, false);
}

YString YValueDegreesFrom01::FormatText()
{
    return YGetPhaseText(GetValue());
}

YContent YValueDegreesFrom01::GetContentFrom01(double x)
{
    return TextContent(YGetPhaseText(ValueAt01(x)));
}

// Typed 90 becomes 0.25. Whole turns are not removed here: 450 is handed on as 1.25.
bool YValueDegreesFrom01::ParseText(const YString& text)
{
    return SetCommon(text.ToDouble() / 360.0, false);
}

// --- frequencies

YValueFrequency::YValueFrequency(const YValueRef<double>& record, double minimum, double maximum)
    : YValueNumber(record, minimum, maximum)
{
    UpdateLogRange();
    // The range 20..20000 gives 199.8, so the fixed increments apply; a range 50 Hz wide gives 0.5
    // and so increments of 0.5 and 5.
    const double percent = (maximum - minimum) * 0.01;
    if (percent < 1.0)
        SetIncrements(percent, percent * 10.0);
    else
        SetIncrements(1.0, 100.0);
}

// Caches the logarithms that the position methods below share, so it must run again whenever a
// bound changes. A minimum of 0 gives minus infinity, which GetValue01 turns into position 0.
void YValueFrequency::UpdateLogRange()
{
    m_logMinimum = std::log10(GetMinimum());
    m_logMaximum = std::log10(GetMaximum());
}

void YValueFrequency::LoadFromXml(YXmlItem& item)
{
    YValueNumber::LoadFromXml(item);
    // The base class may have read new bounds, which would leave the cached logarithms stale.
    UpdateLogRange();
}

YString YValueFrequency::FormatText()
{
    return YGetFrequencyText(GetValue());
}

YContent YValueFrequency::GetContentFrom01(double x)
{
    // Interpolates the exponent, not the frequency: over 20..20000, x = 0.5 gives 10^2.80103,
    // about 632 Hz, the geometric middle.
    return TextContent(YGetFrequencyText(std::pow(10.0, m_logMinimum + (m_logMaximum - m_logMinimum) * x)));
}

bool YValueFrequency::ParseText(const YString& text)
{
    return SetCommon(text.ToDouble(), false);
}

double YValueFrequency::GetValue01()
{
    // Equal bounds would make the divisor below zero.
    if (GetMaximum() == GetMinimum())
        return 1.0;
    // Over 20..20000, 200 Hz lies at (2.30103 - 1.30103) / 3, a third of the way.
    const double position = (std::log10(GetValue()) - m_logMinimum) / (m_logMaximum - m_logMinimum);
    return std::isfinite(position) ? position : 0.0;
}

bool YValueFrequency::SetValue01(double x)
{
    // NaN would pass through pow into the value, so it counts as the lower end.
    if (std::isnan(x))
        x = 0.0;
    return SetCommon(std::pow(10.0, m_logMinimum + (m_logMaximum - m_logMinimum) * x), true);
}

YString YValueFrequencyLog::FormatText()
{
    return YGetFrequencyText(std::pow(10.0, GetValue()));
}

YContent YValueFrequencyLog::GetContentFrom01(double x)
{
    return TextContent(YGetFrequencyText(std::pow(10.0, ValueAt01(x))));
}

bool YValueFrequencyLog::ParseText(const YString& text)
{
    const double typed = text.ToDouble();
    // Written as a negation so that NaN is refused as well, before log10 could yield minus
    // infinity or NaN; the value is left untouched.
    if (!(typed > 0.0))
        return false;
    return SetCommon(std::log10(typed), false);
}

YString YValueFrequencyLinear::FormatText()
{
    return YGetFrequencyText(GetValue());
}

// --- gain, pan, time, pitch

YString YValueVolume::FormatText()
{
    return YGetGainText(GetValue());
}

YContent YValueVolume::GetContentFrom01(double x)
{
    return TextContent(YGetGainText(ValueAt01(x)));
}

bool YValueVolume::ParseText(const YString& text)
{
    // Typed -6 becomes 10^-0.3, about 0.5. Text without a number reads as 0 dB and so asks for
    // gain 1, not silence.
    return SetCommon(std::pow(10.0, text.ToDouble() * 0.05), false);
}

YString YValuePan::FormatText()
{
    return YGetPanText(GetValue());
}

YContent YValuePan::GetContentFrom01(double x)
{
    return TextContent(YGetPanText(ValueAt01(x)));
}

bool YValuePan::ParseText(const YString& text)
{
    return SetCommon(text.ToDouble() * 0.01, false);
}

YString YValueTimeMS::FormatText()
{
    return YGetTimeText(GetValue());
}

YContent YValueTimeMS::GetContentFrom01(double x)
{
    return TextContent(YGetTimeText(ValueAt01(x)));
}

bool YValueTimeMS::ParseText(const YString& text)
{
    return SetCommon(text.ToDouble() * 0.001, false);
}

YValuePitch::YValuePitch(const YValueRef<double>& record, double minimum, double maximum)
    : YValueNumber(record, minimum, maximum)
{
    SetFormat("{0;+.02}");
}

// --- integers

YString YValueMIDINote::GetNoteName(int note)
{
    // Integer division rounds toward zero, so without this test -1 would be given octave 0.
    if (note < 0)
        return YString();
    // The octave changes at multiples of 12: 71 / 12 is still 5, while 72 starts octave 6.
    return YString::Borrow(YGetSemitoneName(note)) + YString::FromInteger(note / 12);
}

YString YValueMIDINote::FormatText()
{
    return GetNoteName(GetValue());
}

YContent YValueMIDINote::GetItemContent(int index)
{
    if (index < 0 || index > 127)
        return YContent();
    return TextContent(GetNoteName(index));
}

// The special text replaces only what is shown; the stored number remains the special value
// itself.
YString YValueIntWithSpecialValue0::FormatText()
{
    if (GetValue() == m_specialValue)
        return m_specialText;
    return YValueNumber::FormatText();
}

YContent YValueIntWithSpecialValue0::GetItemContent(int index)
{
    // The index is compared directly with the special value, so the list item and FormatText show
    // the same text for it.
    if (index == m_specialValue)
        return TextContent(m_specialText);
    return YValueNumber::GetItemContent(index);
}
