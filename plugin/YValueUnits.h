// YValueUnits: numeric values that show frequencies, gains, pans, times, percentages, phases and notes.
#pragma once

#include "plugin/YValueNumber.h"

// Each class changes only the operations named in its comment; the rest is YValueNumber's. "Typed
// number t" is the number at the start of the typed text (C conversion; text without one reads as 0).
// The standard range is the one a control description creates the value with.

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

// A fraction shown as a percentage (standard range 0..1); typed t means t %.
class YValuePercents : public YValueNumber<double, double, 0, 0>
{
public:
    using YValueNumber::YValueNumber;
    YString FormatText() override;
    YContent GetContentFrom01(double x) override;
    bool ParseText(const YString& text) override;
};

// YValuePercents over a 32-bit float variable.
class YValuePercentsF : public YValueNumber<float, double, 0, 0>
{
public:
    using YValueNumber::YValueNumber;
    YString FormatText() override;
    YContent GetContentFrom01(double x) override;
    bool ParseText(const YString& text) override;
};

// A phase as a fraction of a cycle, shown in degrees and percent; typed t is in degrees.
class YValueDegreesFrom01 : public YValueNumber<double, double, 0, 0>
{
public:
    using YValueNumber::YValueNumber;
    YString FormatText() override;
    YContent GetContentFrom01(double x) override;
    bool ParseText(const YString& text) override;
};

// A frequency in Hz on a logarithmic scale (standard range 20..20000): the 0..1 position is
// (log10(v) - log10(min)) / (log10(max) - log10(min)), unclamped, 1 for an empty range and 0 for a value
// or range without a logarithm. Increments 1 and 100 Hz, or 1 % and 10 % of a range narrower than 100 Hz.
// Typed t is in Hz (a "kHz" after the number is ignored).
class YValueFrequency : public YValueNumber<double, double, 0, 1>
{
public:
    YValueFrequency(const YValueRef<double>& record, double minimum, double maximum);
    void LoadFromXml(YXmlItem& item) override;
    YString FormatText() override;
    YContent GetContentFrom01(double x) override;
    bool ParseText(const YString& text) override;
    double GetValue01() override;
    bool SetValue01(double x) override;

protected:
    void UpdateLogRange();

    double m_logMinimum = 0.0;
    double m_logMaximum = 0.0;
};

// log10 of a frequency in Hz (standard range 1.30103..4.30103); typed t <= 0 is refused.
class YValueFrequencyLog : public YValueNumber<double, double, 0, 0>
{
public:
    using YValueNumber::YValueNumber;
    YString FormatText() override;
    YContent GetContentFrom01(double x) override;
    bool ParseText(const YString& text) override;
};

// A frequency in Hz on a linear scale: shown as a frequency, positions and typed text by the format.
class YValueFrequencyLinear : public YValueNumber<double, double, 0, 0>
{
public:
    using YValueNumber::YValueNumber;
    YString FormatText() override;
};

// A linear gain shown in decibels (standard range 0..1); typed t is in decibels.
class YValueVolume : public YValueNumber<double, double, 0, 0>
{
public:
    using YValueNumber::YValueNumber;
    YString FormatText() override;
    YContent GetContentFrom01(double x) override;
    bool ParseText(const YString& text) override;
};

// A pan position -1 (left) .. 1 (right); typed t is a signed percentage.
class YValuePan : public YValueNumber<double, double, 0, 0>
{
public:
    using YValueNumber::YValueNumber;
    YString FormatText() override;
    YContent GetContentFrom01(double x) override;
    bool ParseText(const YString& text) override;
};

// A time in seconds shown in milliseconds (standard range 0..1); typed t is in milliseconds.
class YValueTimeMS : public YValueNumber<double, double, 0, 0>
{
public:
    using YValueNumber::YValueNumber;
    YString FormatText() override;
    YContent GetContentFrom01(double x) override;
    bool ParseText(const YString& text) override;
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
