// YReadTypedNumber: a number typed by the user, with the difference between "0" and no number at all.
#pragma once

#include "text/strings/YString.h"

// Reads `text` as YString::ToDouble does (C locale, leading blanks, sign, decimals, exponent) into `value`
// and answers true; answers false, leaving `value` alone, when the text does not begin with a number or
// gives NaN or an infinity. Any thread.
bool YReadTypedNumber(const YString& text, double& value);
// Whether the text holds a decimal digit anywhere.
bool YContainsDigit(const YString& text);
