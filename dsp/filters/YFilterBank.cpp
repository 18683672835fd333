// Design of a filter bank from its table, with sections above half the rate turned into wires.
#include "dsp/filters/YFilterBank.h"

#include <cmath>

namespace YAudioFilters
{
void FilterBank::Design(const BankRow* table, double sampleRate)
{
    const int count = sectionCount < MaxSections ? sectionCount : MaxSections;
    for (int k = 0; k < count; ++k)
    {
        const BankRow& row = table[k];
        const double f = std::pow(10.0, row.Log10Frequency);
        Filter<double>& section = sections[k];
        if (f > 0.5 * sampleRate)
        {
            section.b0 = 1.0;
            section.b1 = 0.0;
            section.b2 = 0.0;
            section.negA1 = 0.0;
            section.negA2 = 0.0;
            section.NextChange();
        }
        else
        {
            section.Set(FilterType(row.Type), row.GainDb, f, sampleRate, row.Q);
        }
    }
}
} // namespace YAudioFilters
