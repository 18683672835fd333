// YValueTexts: the short texts of gain, frequency, note, pan and phase values.
#pragma once

#include "text/strings/YString.h"

// Each function formats its number with YStringFormatter in the C locale and returns a new string
// (fixed results such as "silence" are borrowed literals). None changes its argument or throws (short
// of memory exhaustion). Not for the audio thread (allocates).

// Decibels of a linear gain with the unit: "silence" below 1e-20 in magnitude; "{0;.2} dB" while the
// decibels lie within +-10 (exclusive), else "{0;.1} dB" (0.1 gives "-20.0 dB").
YString YGetGainText(const double& gain);
// The same without the unit ("-20.0").
YString YGetGainNumberText(const double& gain);
// A frequency in Hz: "0 Hz" below 1e-5, then 4, 2 and 1 decimals below 1, 10 and 100 Hz, whole hertz
// (half up) below 10000 Hz, else kHz with one decimal. The thresholds test the magnitude.
YString YGetFrequencyText(const double& frequency);
// YGetFrequencyText of 10 to the power `logFrequency`.
YString YGetFrequencyTextFromLog(const double& logFrequency);
// As YGetFrequencyText with `separator` between the number and the unit.
YString YGetFrequencyTextWithSeparator(const double& frequency, const YString& separator);
// Note name, octave (note 69 = 440 Hz is "A5") and cents: "A5 (0 cents)", "A#5 (+2 cents)"; empty for
// 0 Hz, negative frequencies and frequencies more than 100 octaves below audio.
YString YGetNoteText(const double& frequency);
// A pan position -1 (left) .. 1 (right): "center", "{0}% left" or "{0}% right" (percent truncated).
YString YGetPanText(const double& pan);
// A phase as a fraction of a cycle: degrees (half up) and percent with one decimal ("180° (50.0%)").
YString YGetPhaseText(const double& phase);

// The name of semitone `semitone` (0..11) of an octave: "C", "C#", ... "B"; other numbers wrap.
const char* YGetSemitoneName(int semitone);

// The editor mode named by a text: "Sliders" 0, "Knobs" 1, "Buttons" 2, ignoring case and accents; an
// empty or unknown text gives 0.
int YGetEditorModeFromName(const YString& name);
