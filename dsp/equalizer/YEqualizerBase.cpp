// YEqualizerBase: band model, cut stages, section design of one band, publication and block filter.
#include "dsp/equalizer/YEqualizerBase.h"

#include "core/sync/YLocker.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace
{
// What Process and the snapshots read before the first set is published: nothing runs.
const YEqualizerFilters kNothingPublished;

// Infinities go to the end of the range on their side; only NaN, which has no side, takes the
// fallback.
double ClampFinite(double v, double lo, double hi, double fallback)
{
    if (!std::isfinite(v))
    {
        return std::isnan(v) ? fallback : (v > 0 ? hi : lo);
    }
    return std::clamp(v, lo, hi);
}
} // namespace

double YEqualizerBandPoint::QFromPosition(double q)
{
    // The position must not be negative, since pow would then give NaN; the filter builders clamp
    // it first. Position 0.5 gives 20 - 19.95 * 0.841, a Q of about 3.22.
    return 20.0 - 19.95 * std::pow(q, 0.25);
}

double YEqualizerBandPoint::PositionFromQ(double Q)
{
    // The quartic is even, so a Q above 20 would fold back to a wide band: the Q is kept in its own
    // range before it is inverted.
    if (std::isnan(Q))
    {
        return 1.0;
    }
    // r runs from -1 at Q 0.05 to 0 at Q 20, and the fourth power drops its sign. Q 10 gives r of
    // about -0.501 and a position of about 0.063. The last clamp catches rounding just past 1.
    const double r = (std::clamp(Q, 0.05, 20.0) - 20.0) * (1.0 / 19.95);
    return std::clamp(r * r * r * r, 0.0, 1.0);
}

void YEqualizerBandPoint::Clamp()
{
    x = ClampFinite(x, YEqualizerBase::MinX, YEqualizerBase::MaxX, 3.0);
    y = ClampFinite(y, -24.0, 24.0, 0.0);
    q = ClampFinite(q, 0.0, 1.0, 1.0);
    // Compared as unsigned, a negative type becomes a huge number and ends at Notch like any other
    // value that is too large.
    type = YAudioFilters::FilterType(std::min<uint32_t>(uint32_t(type), YAudioFilters::Notch));
    order = std::clamp<int32_t>(order, 0, 9);
    harmonicsMaxCount = std::clamp<int32_t>(harmonicsMaxCount, 0, 16);
    harmonicsSemitones = ClampFinite(harmonicsSemitones, 1.0, 48.0, 12.0);
    harmonicsDepth = ClampFinite(harmonicsDepth, -1.0, 1.0, 0.0);
}

YEqualizerBase::YEqualizerBase()
{
    ResetBands(true);
}

YEqualizerBase::~YEqualizerBase() = default;

void YEqualizerBase::ResetBands(bool force)
{
    (void)force; // the six bands are fixed members, so nothing is ever missing
    for (int i = 0; i < BandCount; ++i)
    {
        YEqualizerBandPoint& band = bands[i];
        band = YEqualizerBandPoint();
        band.enabled = (i == 3);
        // Six bands divide the three decades into seven equal steps, leaving both ends free: band
        // 0 lies near 54 Hz, band 3 (the one enabled) near 1036 Hz and band 5 near 7455 Hz.
        band.x = MinX + (MaxX - MinX) * (i + 1) / 7.0;
    }
    bands[0].type = YAudioFilters::LowShelf;
    bands[BandCount - 1].type = YAudioFilters::HighShelf;
}

void YEqualizerBase::Prepare(const YEqualizerPrepareSettings& settings)
{
    sampleRate = settings.sampleRate;
    gainScale = float(settings.gainScale);
    // The rate and scale must be stored before this call, which designs from them. It is virtual,
    // so a derived equalizer rebuilds its band sections here as well.
    UpdateFilters();
}

YEqualizerFilters& YEqualizerBase::BeginRebuild()
{
    const int published = m_published.load();
    const int reading = m_reading.load();
    int target = 0;
    // At most two of the three sets are taken, so the search ends at index 2 or earlier: with 0
    // published and 1 still being read it picks 2.
    while (target == published || target == reading)
    {
        ++target;
    }
    // A set is made on its first rebuild; its sections are all rewritten below before it is published.
    YEqualizerFilters& filters = m_sets.Get(target, [](YEqualizerFilters&) {});
    m_rebuilding = target;
    // The set may hold an older design, so its band count and cut flags are cleared before
    // anything is added. BuildBandSections appends at this count.
    filters.bandSectionCount = 0;
    filters.highCutActive = false;
    filters.lowCutActive = false;
    if (IsListening() || sampleRate <= 0.0)
    {
        return filters; // no cut stage runs while listening
    }
    const double limit = GetFrequencyLimit();
    auto setCut = [&](YAudioFilters::FilterCascade& cascade, int32_t slope, double f, bool high)
    {
        f = std::min(f, limit);
        // Slope 0 is a single first-order-type section set directly; a larger slope is handed to
        // the cascade design as its section count, up to the cascade's capacity.
        if (slope <= 0)
        {
            cascade.sections[0].Set(high ? YAudioFilters::HighPass6 : YAudioFilters::LowPass6, 0.0, f,
                                    sampleRate, 0.7071067811865476);
            cascade.sectionCount = 1;
        }
        else
        {
            const int n = std::min<int32_t>(slope, YAudioFilters::FilterCascade::MaxSections);
            cascade.Design(high ? YAudioFilters::HighPass : YAudioFilters::LowPass, n, f, sampleRate);
            cascade.sectionCount = n;
        }
    };
    if (highPassFrequency != nullptr)
    {
        const double f = std::pow(10.0, *highPassFrequency);
        // The lowest setting, MinX or 20 Hz, lies below this threshold and so switches the stage
        // off; MaxX does the same for the other stage at 19999 Hz. A NaN frequency fails both
        // comparisons, leaving its stage off.
        filters.highCutActive = f >= 21.0;
        if (filters.highCutActive)
        {
            setCut(filters.highCut, highPassType, f, true);
        }
    }
    if (lowPassFrequency != nullptr)
    {
        const double f = std::pow(10.0, *lowPassFrequency);
        filters.lowCutActive = 19999.0 >= f;
        if (filters.lowCutActive)
        {
            setCut(filters.lowCut, lowPassType, f, false);
        }
    }
    return filters;
}

void YEqualizerBase::Publish(YEqualizerFilters& filters)
{
    auto stamp = [&](YAudioFilters::Filter<double>& section) { section.changeCount = ++m_designCount; };
    for (int i = 0; i < filters.bandSectionCount; ++i)
    {
        stamp(filters.bandSections[i]);
    }
    for (int i = 0; i < filters.highCut.sectionCount; ++i)
    {
        stamp(filters.highCut.sections[i]);
    }
    for (int i = 0; i < filters.lowCut.sectionCount; ++i)
    {
        stamp(filters.lowCut.sections[i]);
    }
    assert(&filters == m_sets.Find(m_rebuilding));
    // This store comes last: from here on Process may pick the set up, so it must be complete and
    // must not be written again while published or being read.
    m_published.store(m_rebuilding);
}

const YEqualizerFilters& YEqualizerBase::SetAt(int index) const
{
    return index < 0 ? kNothingPublished : *m_sets.Find(index);
}

void YEqualizerBase::UpdateFilters()
{
    YLocker locker(lock);
    Publish(BeginRebuild());
}

void YEqualizerBase::Snapshot(YEqualizerFilters& filters) const
{
    // The copy is not announced in m_reading, so the lock alone keeps rebuilds on other threads
    // from reusing this set during the copy.
    YLocker locker(lock);
    filters = SetAt(m_published.load());
}

void YEqualizerBase::BuildBandSections(const YEqualizerBandPoint& band, YEqualizerFilters& filters,
                                       double scale) const
{
    using namespace YAudioFilters;
    constexpr int Max = YEqualizerFilters::MaxBandSections;
    const uint32_t type = std::min<uint32_t>(uint32_t(band.type), Notch);
    const bool harmonic = type <= HighShelf;
    double Q = YEqualizerBandPoint::QFromPosition(std::clamp(band.q, 0.0, 1.0));
    double f = std::min(std::pow(10.0, band.x), GetFrequencyLimit());
    double g = scale * band.y;
    // Peak and shelf types get the base section plus up to 16 harmonics, the others order + 1
    // equal sections. Six bands of 17 make 102 sections, which fits into MaxBandSections.
    const int n = harmonic ? std::clamp(band.harmonicsMaxCount + 1, 1, 17) : std::clamp(band.order, 0, 9) + 1;
    int& count = filters.bandSectionCount;
    const FilterType t = FilterType(type);

    if (autoListenEnabled && listenedBand >= 0)
    {
        if (type == Peak || type == LowShelf || type == HighShelf || type == Notch)
        {
            if (count < Max)
            {
                Filter<double>& s = filters.bandSections[count++];
                // Taking 1 from the transfer function leaves what the band adds to the signal, so
                // the design gain is raised by 1 as a factor first. At g = 6 dB the factor is
                // 1.995 + 1 = 2.995, and 1.995 remains after the subtraction. The b terms change
                // by the denominator 1 - negA1 z^-1 - negA2 z^-2.
                s.Set(t, std::fabs(20.0 * std::log10(std::pow(10.0, g * 0.05) + 1.0)), f, sampleRate, Q);
                s.b0 -= 1.0;
                s.b1 += s.negA1;
                s.b2 += s.negA2;
            }
        }
        else
        {
            for (int i = 0; i < n && count < Max; ++i)
            {
                filters.bandSections[count++].Set(t, std::fabs(g), f, sampleRate, Q);
            }
        }
        return;
    }

    const double f0 = f;
    const double nyquist = sampleRate * 0.5;
    for (int i = 0; i < n && count < Max; ++i)
    {
        // The base section has no switch, so harmonic i uses switch i - 1. A harmonic switched off
        // adds no section, but gain and frequency still advance for the next one.
        if (i == 0 || band.harmonicOn[i - 1])
        {
            filters.bandSections[count++].Set(t, g, f, sampleRate, Q);
        }
        if (!harmonic)
        {
            continue; // the next repetition is an identical section
        }
        // 12 dB at depth 0.5 gives 12, 6, 3 and so on; a negative depth alternates boost and cut.
        // The default depth 0 ends the loop after the base section.
        g *= band.harmonicsDepth;
        if (std::fabs(g) < 0.001)
        {
            break;
        }
        const bool octave = std::fabs(band.harmonicsSemitones - 12.0) < 1e-20;
        if (band.harmonicsLinear)
        {
            // This prepares section i + 1, hence the i + 2: an octave setting gives 2, 3, 4 times
            // f0. At 24 semitones the exponent is 2^2 - 1 = 3, so the first harmonic lies at 8 f0.
            f = octave ? (i + 2) * f0
                       : f0 * std::pow(double(i + 2), std::pow(2.0, band.harmonicsSemitones / 12.0) - 1.0);
            // Each step closes a tenth of the gap to 20, so Q 1 is followed by 2.9 and then 4.61.
            Q = Q + (20.0 - Q) * 0.1;
        }
        else
        {
            f = octave ? 2.0 * f : f * std::pow(2.0, band.harmonicsSemitones / 12.0);
        }
        // With at least one semitone per step the frequencies only rise, so no later harmonic
        // could fall below half the rate again.
        if (f >= nyquist)
        {
            break;
        }
    }
}

void YEqualizerBase::Process(YEqualizerChannelState& state, const float* src, float* dst, int n) const
{
    // Announce the set being read, then check it is still the published one: a rebuild that published
    // in between would otherwise be free to overwrite it while it is read.
    int index = m_published.load();
    for (;;)
    {
        m_reading.store(index);
        const int again = m_published.load();
        if (again == index)
        {
            break;
        }
        index = again;
    }
    const YEqualizerFilters& filters = SetAt(index);
    const float* current = src;
    for (int i = 0; i < filters.bandSectionCount; ++i)
    {
        // Only the first section that runs reads src; each later one filters dst in place, which
        // chains the sections without a scratch buffer.
        state.bandStates[i].Process(filters.bandSections[i], current, dst, n);
        current = dst;
    }
    if (filters.highCutActive && filters.highCut.sectionCount > 0)
    {
        filters.highCut.Process(state.highCutStates, current, dst, n);
        current = dst;
    }
    if (filters.lowCutActive && filters.lowCut.sectionCount > 0)
    {
        filters.lowCut.Process(state.lowCutStates, current, dst, n);
        current = dst;
    }
    // current still equals src only if no section ran. With src equal to dst there is nothing to
    // copy, and memmove allows partly overlapping buffers.
    if (current != dst && n > 0)
    {
        std::memmove(dst, src, sizeof(float) * size_t(n));
    }
    // One NaN or infinity in the input would otherwise keep every later block non-finite.
    YAudioFilters::IIRState::ClearNonFiniteHistories(state.bandStates, filters.bandSectionCount);
    if (filters.highCutActive)
    {
        YAudioFilters::IIRState::ClearNonFiniteHistories(state.highCutStates, filters.highCut.sectionCount);
    }
    if (filters.lowCutActive)
    {
        YAudioFilters::IIRState::ClearNonFiniteHistories(state.lowCutStates, filters.lowCut.sectionCount);
    }
    // The set is released only after its last use, the section counts above; from then on a
    // rebuild may overwrite it once it is no longer published.
    m_reading.store(-1);
}

void YEqualizerBase::ResetChannelState(YEqualizerChannelState& state)
{
    for (YAudioFilters::IIRState& s : state.bandStates)
    {
        s.Free();
    }
}
