// YValueUnits: numeric values that show frequencies, gains, pans, times, percentages, phases and notes.
#pragma once

#include "text/YContent.h"
#include "values/YValueNumber.h"

// Each class changes only the operations named in its comment; the rest is YValueNumber's. The standard
// range is the one a control description creates the value with.

// A number on a grid of `step` (standard range 0..100, step 0.01): Validate first snaps the value to
// round-half-up(v / step) * step, then clamps. LoadFromXml also reads "step".
class YValueStepDouble : public YValueNumber<double, double, 0, 0>
{
public:
    YValueStepDouble(const YValueRef<double>& record, double minimum, double maximum, double step);
    void LoadFromXml(YXmlItem& item) override;
    void Validate() override;
    double GetStep() const { return m_step; }
    void SetStep(double step);

private:
    double m_step;
    double m_inverseStep;
};

// The units of the unit values, each with its description in one table (YGetValueUnitDescription).
enum class YValueUnit
{
    Percents,        // a fraction shown as a percentage (standard range 0..1); typed t means t %
    Degrees,         // a phase as a fraction of a cycle, shown in degrees and percent; typed t in degrees
    Frequency,       // a frequency in Hz; typed t in Hz (a "kHz" after the number is ignored)
    FrequencyLog,    // log10 of a frequency in Hz; typed t in Hz, t <= 0 refused
    FrequencyLinear, // a frequency in Hz; positions and typed text by the format
    Volume,          // a linear gain shown in decibels (standard range 0..1); typed t in decibels
    Pan,             // -1 (left) .. 1 (right); typed t a signed percentage
    TimeMS,          // seconds shown in milliseconds (standard range 0..1); typed t in milliseconds
    SignalGeneratorShape, // a generator's shape position 0..15, shown as its description (installed);
                          // typed by format
};

// How a unit shows and reads its numbers.
struct YValueUnitDescription
{
    // Where the number of a 0..1 position comes from, for GetContentFrom01.
    enum class Content
    {
        Range, // the value's range (min + (max - min) x)
        Span,  // `span` x, whatever the value's range
        Format // the number value's own content (the format)
    };

    // Text of a stored number.
    YString (*text)(const double& value);
    // The stored number of the typed number t; false refuses the text. Null: the format reads it.
    bool (*fromTyped)(double typed, double& value);
    Content content;
    double span;
};

// The description of a unit.
const YValueUnitDescription& YGetValueUnitDescription(YValueUnit unit);

// The text of a signal generator's shape position (0..15). The values know no generator: the plug-in side
// installs the generator's description (YInstallValueUnitTexts); until then a position shows as its number.
using YShapeTextHook = YString (*)(double position);
void YSetSignalGeneratorShapeText(YShapeTextHook hook);

// The typed-entry extension of the frequency values (a strip with a piano): the value's typed-entry
// dialog and its range in Hz. The GUI installs it; null (the default) adds nothing.
using YFrequencyEntryHook = void (*)(YControl* dialog, double minimumHz, double maximumHz);
// Installs the hook; returns the one replaced.
YFrequencyEntryHook YSetFrequencyEntryHook(YFrequencyEntryHook hook);
// Calls the hook for a range that reaches into 20..20000 Hz (maximum above 20, minimum below 20000);
// a logarithmic range (log10 of Hz) is converted to Hz first.
void YAddFrequencyEntryExtension(YControl* dialog, double minimum, double maximum, bool logarithmic);

// A number value shown and typed in a unit; the rest is YValueNumber's. "Typed number t" is the number at
// the start of the typed text (C conversion; text without one reads as 0).
template <typename T, YValueUnit TUnit, int TMoveIn01 = 0>
class YValueUnitT : public YValueNumber<T, double, 0, TMoveIn01>
{
    using Base = YValueNumber<T, double, 0, TMoveIn01>;

public:
    using Base::Base;

    YString FormatText() override { return Unit().text(double(this->GetValue())); }
    YContent GetContentFrom01(double x) override
    {
        const YValueUnitDescription& unit = Unit();
        if (unit.content == YValueUnitDescription::Content::Format)
            return Base::GetContentFrom01(x);
        const double number =
            unit.content == YValueUnitDescription::Content::Span ? unit.span * x : this->ValueAt01(x);
        return YContent::FromText(unit.text(number));
    }
    bool ParseText(const YString& text) override
    {
        const YValueUnitDescription& unit = Unit();
        if (unit.fromTyped == nullptr)
            return Base::ParseText(text);
        double value = 0.0;
        if (!unit.fromTyped(text.ToDouble(), value))
            return false;
        return this->SetCommon(value, false);
    }
    // The frequency units add their typed-entry extension; the others nothing.
    void AddTextEditorExtension(YControl* parent) override
    {
        if constexpr (TUnit == YValueUnit::Frequency || TUnit == YValueUnit::FrequencyLog ||
                      TUnit == YValueUnit::FrequencyLinear)
            YAddFrequencyEntryExtension(parent, double(this->GetMinimum()), double(this->GetMaximum()),
                                        TUnit == YValueUnit::FrequencyLog);
        else
            Base::AddTextEditorExtension(parent);
    }

protected:
    static const YValueUnitDescription& Unit() { return YGetValueUnitDescription(TUnit); }
};

using YValuePercents = YValueUnitT<double, YValueUnit::Percents>;
// YValuePercents over a 32-bit float variable.
using YValuePercentsF = YValueUnitT<float, YValueUnit::Percents>;
using YValueDegreesFrom01 = YValueUnitT<double, YValueUnit::Degrees>;
// log10 of a frequency in Hz (standard range 1.30103..4.30103).
using YValueFrequencyLog = YValueUnitT<double, YValueUnit::FrequencyLog>;
using YValueFrequencyLinear = YValueUnitT<double, YValueUnit::FrequencyLinear>;
using YValueVolume = YValueUnitT<double, YValueUnit::Volume>;
using YValuePan = YValueUnitT<double, YValueUnit::Pan>;
using YValueTimeMS = YValueUnitT<double, YValueUnit::TimeMS>;
// Standard range 0..15, initial 5; the content of a 0..1 position is the description of position 15 x.
using YValueSignalGeneratorShape = YValueUnitT<double, YValueUnit::SignalGeneratorShape>;

// A frequency in Hz on a logarithmic scale (standard range 20..20000): the 0..1 position is
// (log10(v) - log10(min)) / (log10(max) - log10(min)), unclamped, 1 for an empty range and 0 for a value
// or range without a logarithm. Increments 1 and 100 Hz, or 1 % and 10 % of a range narrower than 100 Hz.
class YValueFrequency : public YValueUnitT<double, YValueUnit::Frequency, 1>
{
public:
    YValueFrequency(const YValueRef<double>& record, double minimum, double maximum);
    void LoadFromXml(YXmlItem& item) override;
    YContent GetContentFrom01(double x) override;
    double GetValue01() override;
    bool SetValue01(double x) override;

protected:
    void UpdateLogRange();

    double m_logMinimum = 0.0;
    double m_logMaximum = 0.0;
};

// A pitch ratio (standard range 0.25..4) with the format "{0;+.02}".
class YValuePitch : public YValueNumber<double, double, 0, 0>
{
public:
    YValuePitch(const YValueRef<double>& record, double minimum, double maximum);
};

// A MIDI note number shown as name and octave without offset (60 is "C5", 69 "A5").
class YValueMIDINote : public YValueNumber<int, int, 1, 0>
{
public:
    using YValueNumber::YValueNumber;
    YString FormatText() override;
    // The text of note `index` for 0..127, else an empty content.
    YContent GetItemContent(int index) override;
    // The note text of note `note`; empty below 0.
    static YString GetNoteName(int note);
};

// An integer with one special value shown by a special text ("Off", "Auto").
class YValueIntWithSpecialValue0 : public YValueNumber<int, int, 1, 0>
{
public:
    using YValueNumber::YValueNumber;
    YString FormatText() override;
    YContent GetItemContent(int index) override;
    void SetSpecial(int32_t value, const YString& text)
    {
        m_specialValue = value;
        m_specialText = text;
    }

private:
    int32_t m_specialValue = 0;
    YString m_specialText;
};
