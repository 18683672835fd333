// The table of the 118 generalized filter types: class, construction settings and display name.
#pragma once

#include "dsp/filters/YFilterKernels.h"
#include "dsp/filters/YGeneralizedFilter.h"

#include <cstdint>

// One filter type: its name, the function that builds its object in a holder's storage and the
// settings that function passes to the class's constructor. Fields a class does not take are 0.
struct YFilterTypeRow
{
    using Maker = YGeneralizedFilter::FilterBase* (*)(void* storage, const YFilterTypeRow& row);

    const char* Name;
    Maker Make;                 // builds the object in a holder's storage
    int32_t SectionType;        // YAudioFilters::FilterType of the (first) cascade
    int32_t Order;              // cascade order
    int32_t SecondType;         // second cascade of the fades
    int32_t ThirdType;          // third cascade of the three-way fades
    int32_t Variant;            // harmonics: the type; formant: vowel 0..4; combs: type of the tap tables
    YFilterKernelFamily Family; // how the sample loop calls the object
};

// The row of a filter type 0..117 (callers check the range).
const YFilterTypeRow& YGetFilterTypeRow(int32_t filterType);
