// YValueTexts: the short texts of gain, frequency, note, pan and phase values.
#include "text/locale/YValueTexts.h"

#include "core/containers/YEnumNameDictionary.h"
#include "text/strings/YStringFormatter.h"

#include <climits>
#include <cmath>

namespace
{
// floor(x) plus 1 when the fraction is at least one half, as a 32-bit integer; values outside the
// 32-bit range (and NaN) give the most negative integer, as the processor's conversion does.
int32_t RoundHalfUp(double x)
{
    const double floored = std::floor(x);
    const double rounded = x - floored >= 0.5 ? floored + 1.0 : floored;
    if (!(rounded >= double(INT32_MIN) && rounded <= double(INT32_MAX)))
        return INT32_MIN;
    return static_cast<int32_t>(rounded);
}

int32_t TruncateToInt(double x)
{
    if (!(x > double(INT32_MIN) - 1.0 && x < double(INT32_MAX) + 1.0))
        return INT32_MIN;
    return static_cast<int32_t>(x);
}

YString GainText(double gain, const char* small, const char* large)
{
    if (std::fabs(gain) < 1e-20)
        return YString("silence");
    const double decibels = 20.0 * std::log10(gain);
    YStringFormatter formatter(YString::Borrow(std::fabs(decibels) < 10.0 ? small : large));
    formatter.AppendDouble(decibels);
    return formatter.GetResult();
}

// The frequency formats share their thresholds; `withSeparator` selects the forms with argument 1.
YString FrequencyText(double frequency, const YString* separator)
{
    const double magnitude = std::fabs(frequency);
    if (magnitude < 1e-5)
    {
        if (separator == nullptr)
            return YString("0 Hz");
        YStringFormatter formatter("0{0}Hz");
        formatter.AppendString(*separator);
        return formatter.GetResult();
    }
    const char* format;
    bool whole = false;
    double shown = frequency;
    if (magnitude < 1.0)
        format = separator ? "{0;.4}{1}Hz" : "{0;.4} Hz";
    else if (magnitude < 10.0)
        format = separator ? "{0;.2}{1}Hz" : "{0;.2} Hz";
    else if (magnitude < 100.0)
        format = separator ? "{0;.1}{1}Hz" : "{0;.1} Hz";
    else if (magnitude < 10000.0)
    {
        format = separator ? "{0}{1}Hz" : "{0} Hz";
        whole = true;
    }
    else
    {
        format = separator ? "{0;.1}{1}kHz" : "{0;.1} kHz";
        shown = frequency * 0.001;
    }
    YStringFormatter formatter{YString::Borrow(format)};
    if (whole)
        formatter.AppendInteger(RoundHalfUp(shown));
    else
        formatter.AppendDouble(shown);
    if (separator != nullptr)
        formatter.AppendString(*separator);
    return formatter.GetResult();
}

const char* const kNoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
const char* const kEditorModeNames[3] = {"Sliders", "Knobs", "Buttons"};
} // namespace

YString YGetGainText(const double& gain)
{
    return GainText(gain, "{0;.2} dB", "{0;.1} dB");
}

YString YGetGainNumberText(const double& gain)
{
    return GainText(gain, "{0;.2}", "{0;.1}");
}

YString YGetFrequencyText(const double& frequency)
{
    return FrequencyText(frequency, nullptr);
}

YString YGetFrequencyTextFromLog(const double& logFrequency)
{
    return FrequencyText(std::pow(10.0, logFrequency), nullptr);
}

YString YGetFrequencyTextWithSeparator(const double& frequency, const YString& separator)
{
    return FrequencyText(frequency, &separator);
}

YString YGetNoteText(const double& frequency)
{
    // 12 semitones per octave from A = 440 Hz (MIDI note 69); 1200 keeps x positive for audible
    // frequencies so that the octave and note come out of integer division and remainder.
    const double x = 12.0 * std::log(frequency / 440.0) * 1.4426950408889634 + 69.0 + 1200.0;
    const int32_t note = RoundHalfUp(x);
    if (note < 0)
        return YString();
    const int32_t cents = RoundHalfUp((x - note) * 100.0);
    YStringFormatter formatter("{0}{1} ({2+} cents)");
    formatter.AppendString(YString::Borrow(YGetSemitoneName(note)));
    formatter.AppendString(YString::FromInteger(note / 12 - 100));
    formatter.AppendInteger(cents);
    return formatter.GetResult();
}

const char* YGetSemitoneName(int semitone)
{
    return kNoteNames[((semitone % 12) + 12) % 12];
}

YString YGetPanText(const double& pan)
{
    if (std::fabs(pan) < 1e-20)
        return YString("center");
    YStringFormatter formatter(pan < 0.0 ? "{0}% left" : "{0}% right");
    formatter.AppendInteger(TruncateToInt(pan < 0.0 ? -100.0 * pan : 100.0 * pan));
    return formatter.GetResult();
}

YString YGetPhaseText(const double& phase)
{
    const YString degree(char16_t(0x00B0));
    if (std::fabs(phase) < 1e-20)
    {
        YStringFormatter formatter("0{0} (0%)");
        formatter.AppendString(degree);
        return formatter.GetResult();
    }
    YStringFormatter formatter("{0}{1} ({2.1}%)");
    formatter.AppendInteger(RoundHalfUp(phase * 360.0));
    formatter.AppendString(degree);
    formatter.AppendDouble(phase * 100.0);
    return formatter.GetResult();
}

int YGetEditorModeFromName(const YString& name)
{
    static const YEnumNameDictionary dictionary(kEditorModeNames, 3);
    if (name.IsEmpty())
        return 0;
    const int found = dictionary.Find(name);
    return found < 0 ? 0 : found;
}
