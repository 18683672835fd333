// YValueUnits: texts, typed numbers and positions of the unit values.
#include "values/YValueUnits.h"

#include "text/locale/YValueTexts.h"
#include "text/xml/YXmlItem.h"

#include <atomic>
#include <cmath>

// --- YValueStepDouble

YValueStepDouble::YValueStepDouble(const YValueRef<double>& record, double minimum, double maximum,
                                   double step)
    : YValueNumber(record, minimum, maximum)
{
    // Goes through SetStep so that the step and its inverse are set together; Validate uses both
    // and relies on them matching.
    SetStep(step);
}

void YValueStepDouble::SetStep(double step)
{
    m_step = step;
    m_inverseStep = 1.0 / step;
}

void YValueStepDouble::LoadFromXml(YXmlItem& item)
{
    YValueNumber::LoadFromXml(item);
    // Without the attribute the present step stays in force.
    if (item.HasAttribute("step"))
        SetStep(item.GetAttribute().ToDouble());
}

void YValueStepDouble::Validate()
{
    double& variable = *m_binding.variable;
    const double scaled = variable * m_inverseStep;
    const double floored = std::floor(scaled);
    // With a step of 0.25, 0.4 scales to 1.6, is 0.6 above its floor, and becomes 2 * 0.25 = 0.5.
    // Halves go up for negative values too: with step 1, -1.5 becomes -1.
    const double snapped = (scaled - floored >= 0.5 ? floored + 1.0 : floored) * m_step;
    // A zero or broken step snaps nothing.
    if (std::isfinite(snapped))
    {
        variable = snapped;
        m_binding.assigned = 1;
    }
    // Clamping comes last so that the range wins over the grid: with step 0.4 and maximum 1, a
    // value of 1.1 snaps to 1.2 and then ends at 1, which is off the grid.
    YValueNumber::Validate();
}

// --- the unit table

namespace
{
using Content = YValueUnitDescription::Content;

bool Scaled(double typed, double scale, double& value)
{
    value = typed * scale;
    return true;
}

std::atomic<YShapeTextHook> gShapeText{nullptr};

YString ShapeText(const double& position)
{
    // The pointer is loaded once into a local, so replacing the hook between the test and the call
    // cannot turn it into null.
    const YShapeTextHook hook = gShapeText.load(std::memory_order_acquire);
    return hook != nullptr ? hook(position) : YString::FromDouble(position, 2);
}

YString PercentText(const double& fraction)
{
    return YGetPercentText(fraction);
}

YString TimeText(const double& seconds)
{
    return YGetTimeText(seconds);
}

// Indexed directly by YValueUnit, so the rows must keep the order of the enumerators. The
// assertion below checks only their number: two swapped rows would still compile and show the
// wrong unit.
const YValueUnitDescription kUnits[] = {
    // Percents
    {PercentText, [](double t, double& v) { return Scaled(t, 0.01, v); }, Content::Range, 0.0},
    // Degrees
    {YGetPhaseText, [](double t, double& v) { return Scaled(t, 1.0 / 360.0, v); }, Content::Range, 0.0},
    // Frequency
    {YGetFrequencyText, [](double t, double& v) { return Scaled(t, 1.0, v); }, Content::Range, 0.0},
    // FrequencyLog
    {YGetFrequencyTextFromLog,
     [](double t, double& v)
     {
         // Typing 1000 gives 3. For zero or less the logarithm is not usable, but the false result
         // makes ParseText drop it before it reaches the value.
         v = std::log10(t);
         return t > 0.0;
     },
     Content::Range, 0.0},
    // FrequencyLinear
    {YGetFrequencyText, nullptr, Content::Format, 0.0},
    // Volume
    {YGetGainText,
     [](double t, double& v)
     {
         // Decibels to linear gain: typing -20 gives 10^-1 = 0.1, and 0 gives 1.
         v = std::pow(10.0, t * 0.05);
         return true;
     },
     Content::Range, 0.0},
    // Pan
    {YGetPanText, [](double t, double& v) { return Scaled(t, 0.01, v); }, Content::Range, 0.0},
    // TimeMS
    {TimeText, [](double t, double& v) { return Scaled(t, 0.001, v); }, Content::Range, 0.0},
    // SignalGeneratorShape: all 16 shapes whatever the range
    {ShapeText, nullptr, Content::Span, 15.0},
};
static_assert(sizeof(kUnits) / sizeof(kUnits[0]) == size_t(YValueUnit::SignalGeneratorShape) + 1,
              "one description per unit");
} // namespace

const YValueUnitDescription& YGetValueUnitDescription(YValueUnit unit)
{
    // The index is not checked; the unit must be one of the enumerators.
    return kUnits[size_t(unit)];
}

void YSetSignalGeneratorShapeText(YShapeTextHook hook)
{
    gShapeText.store(hook, std::memory_order_release);
}

// --- the typed-entry extension of frequencies

namespace
{
std::atomic<YFrequencyEntryHook> gFrequencyEntry{nullptr};
} // namespace

YFrequencyEntryHook YSetFrequencyEntryHook(YFrequencyEntryHook hook)
{
    return gFrequencyEntry.exchange(hook, std::memory_order_acq_rel);
}

void YAddFrequencyEntryExtension(YControl* dialog, double minimum, double maximum, bool logarithmic)
{
    const YFrequencyEntryHook hook = gFrequencyEntry.load(std::memory_order_acquire);
    if (hook == nullptr)
        return;
    if (logarithmic)
    {
        // The limits are tested and passed on in Hz, so the conversion has to come first: 1.30103
        // becomes about 20.
        minimum = std::pow(10.0, minimum);
        maximum = std::pow(10.0, maximum);
    }
    // Both comparisons are strict, so a range of 20000..40000 gets no extension.
    if (maximum > 20.0 && minimum < 20000.0)
        hook(dialog, minimum, maximum);
}

// --- frequencies on a logarithmic scale

YValueFrequency::YValueFrequency(const YValueRef<double>& record, double minimum, double maximum)
    : YValueUnitT(record, minimum, maximum)
{
    UpdateLogRange();
    // A range of 20..70 gives 0.5, so the increments are 0.5 and 5 Hz. A width of exactly 100 Hz
    // already takes the fixed 1 and 100.
    const double percent = (maximum - minimum) * 0.01;
    if (percent < 1.0)
        SetIncrements(percent, percent * 10.0);
    else
        SetIncrements(1.0, 100.0);
}

void YValueFrequency::UpdateLogRange()
{
    // These cached logarithms serve every position conversion below, so they must be refreshed
    // whenever the range changes, as LoadFromXml does after the base class has read its settings.
    m_logMinimum = std::log10(GetMinimum());
    m_logMaximum = std::log10(GetMaximum());
}

void YValueFrequency::LoadFromXml(YXmlItem& item)
{
    YValueUnitT::LoadFromXml(item);
    UpdateLogRange();
}

YContent YValueFrequency::GetContentFrom01(double x)
{
    // Interpolates between the logarithms: for 20..20000, the middle position 0.5 shows about 632
    // Hz, not 10010.
    return YContent::FromText(
        YGetFrequencyText(std::pow(10.0, m_logMinimum + (m_logMaximum - m_logMinimum) * x)));
}

double YValueFrequency::GetValue01()
{
    // An empty range would otherwise divide by zero.
    if (GetMaximum() == GetMinimum())
        return 1.0;
    const double position = (std::log10(GetValue()) - m_logMinimum) / (m_logMaximum - m_logMinimum);
    // A value of 0 has the logarithm minus infinity, and such a result is reported as position 0.
    return std::isfinite(position) ? position : 0.0;
}

bool YValueFrequency::SetValue01(double x)
{
    // NaN is taken as position 0, the lower end of the range.
    if (std::isnan(x))
        x = 0.0;
    return SetCommon(std::pow(10.0, m_logMinimum + (m_logMaximum - m_logMinimum) * x), true);
}

// --- pitch

YValuePitch::YValuePitch(const YValueRef<double>& record, double minimum, double maximum)
    : YValueNumber(record, minimum, maximum)
{
    SetFormat("{0;+.02}");
}

// --- integers

YString YValueMIDINote::GetNoteName(int note)
{
    if (note < 0)
        return YString();
    // The division puts notes 0 to 11 in octave 0, so 69 gives 69 / 12 = 5.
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
    return YContent::FromText(GetNoteName(index));
}

YString YValueIntWithSpecialValue0::FormatText()
{
    // Until SetSpecial is called the special value is 0 and its text is empty, so a value of 0
    // then shows no text.
    if (GetValue() == m_specialValue)
        return m_specialText;
    return YValueNumber::FormatText();
}

YContent YValueIntWithSpecialValue0::GetItemContent(int index)
{
    if (index == m_specialValue)
        return YContent::FromText(m_specialText);
    return YValueNumber::GetItemContent(index);
}
