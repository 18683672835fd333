// YParameterTextCallbacks: the value-text functions that parameter descriptions carry.
#pragma once

#include "plugin/parameters/YPluginParameterDescriptor.h"

// Each has the shape YParameterTextCallback. A non-empty typed text is read as a decimal number (C
// locale), converted as listed, written to the number's value and previously applied value, and the
// empty text is answered; an empty typed text answers the text of the current value. Not for the audio
// thread (allocates).

// Typed percent (n x 0.01); shows YGetPercentText.
YString YPercentTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed);
// Typed milliseconds (n x 0.001 seconds); shows YGetTimeText.
YString YTimeTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed);
// Typed degrees (n / 360 of a cycle); shows YGetPhaseText.
YString YPhaseTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed);
// The value is log10 of a frequency: typed Hz become log10(n) when n > 0 (else unchanged).
YString YFrequencyLogTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed);
// As YFrequencyLogTextCallback; shows "Off" within 1e-6 of the minimum / maximum.
YString YFrequencyLogOffAtMinimumTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed);
YString YFrequencyLogOffAtMaximumTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed);
// Frequency in Hz; typed n taken when n > 0.
YString YFrequencyTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed);
// Linear amplitude shown and typed in decibels.
YString YGainTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed);
// The square root of the amplitude, shown and typed in decibels of the amplitude.
YString YGainSquaredTextCallback(YPluginParameterDescriptor& descriptor, const YString& typed);
