// A fixed bank of up to four biquad sections designed from a table of rows.
#pragma once

#include "dsp/filters/YFilter.h"

#include <cstdint>

namespace YAudioFilters
{
// One row of a bank table (constant data of the bank's owner).
struct BankRow
{
    double Q;
    int32_t Type;          // a FilterType
    double Log10Frequency; // log10 of the frequency in Hz
    double GainDb;
};

// Four sections designed row by row; the owner runs them with its own IIR states. A plain record.
struct FilterBank
{
    static constexpr int MaxSections = 4;

    Filter<double> sections[MaxSections];
    int32_t sectionCount = MaxSections; // rows to design, set by the owner (at most MaxSections)

    // For each row k below sectionCount: f = 10^row.Log10Frequency; when f is above half the sample
    // rate the section passes audio unchanged (b0 = 1, the rest 0, changeCount moved), otherwise it
    // gets Set(row type, row gain, f, sampleRate, row Q). table holds at least sectionCount rows.
    // Throws what Filter::Set throws for an invalid row type.
    void Design(const BankRow* table, double sampleRate);
};
} // namespace YAudioFilters
