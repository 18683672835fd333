// The attribute rules the meter sources store their settings by.
#pragma once

#include "core/YStoreContext.h"

// Stores a switch as the integer 0 or 1 when it differs from defaultValue and removes the attribute
// otherwise; loads a present attribute as a decimal integer (not 0: on) and an absent one as defaultValue.
// Nothing without an item. Main thread.
void YMeterStoreFlag(const YStoreContext& context, const char* key, bool& value, bool defaultValue);

// Stores a number (twelve significant digits) unless it lies within 1e-20 of defaultValue, when the
// attribute is removed; loads a present attribute clamped to minimum .. maximum (NaN: defaultValue) and an
// absent one as defaultValue. Nothing without an item. Main thread.
void YMeterStoreNumber(const YStoreContext& context, const char* key, double& value, double defaultValue,
                       double minimum, double maximum);
