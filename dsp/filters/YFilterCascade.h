// Butterworth cascades of biquad sections and the order table they are designed from.
#pragma once

#include "dsp/filters/YFilter.h"
#include "dsp/filters/YFourLaneSection.h"
#include "dsp/filters/YIIRState.h"

#include <cstdint>

namespace YAudioFilters
{
// One row of the Butterworth order table: the section count (equal to the order) and the section Q
// values of a Butterworth filter of 2 x order poles, highest first; unused entries are 0.
struct OrderRow
{
    int32_t SectionCount;
    double Q[10];
};

// Rows for orders 1..10 (index order - 1), the values rounded to 10 decimals and used exactly as listed.
extern const OrderRow OrderTable[10];

// Up to ten biquad sections run one after the other. A plain record.
struct FilterCascade
{
    static constexpr int MaxSections = 10;

    Filter<double> sections[MaxSections];
    int32_t sectionCount = 0; // sections in use, counted from the first

    // Designs a Butterworth filter of 2 x order poles: the first `order` sections get the type (LowPass
    // or HighPass), 0 dB, the frequency, the sample rate and the order table's Q values; the sections
    // beyond are left as they were. order must lie in 1..10 (asserted; clamped in release builds).
    void Design(FilterType type, int order, double frequency, double sampleRate);

    // The same design under its other name: n sections for a Butterworth filter of order 2n.
    void SetButterworth(FilterType type, int n, double frequency, double sampleRate)
    {
        Design(type, n, frequency, sampleRate);
    }

    // Runs the sections in use over n samples, each through its own state (states[k] for section k,
    // at least sectionCount of them), adding the single-precision 1e-15 after each section.
    // src may equal dst. Audio-thread safe; with no section in use dst receives src.
    void Process(IIRState* states, const float* src, float* dst, int n) const;

    // Runs the sections in use in place over `channels` channels: channel c through its states at
    // states + c * stride (sectionCount of them), exactly as Process per channel, then, when addGuard,
    // the single-precision 1e-15 added once more to every sample. The same bits as those calls: on
    // x86-64 two channels share one vector pass with every section of a sample fused. The channels' arrays
    // are distinct. Audio-thread safe.
    void ProcessChannels(IIRState* states, int stride, float* const* data, int channels, int n,
                         bool addGuard) const;

    // ProcessChannels with the extra guard through the states at `first`, then the same through those
    // at `second`: the same bits as the two calls. Where the processor has AVX2, two channels of both
    // passes share one vector pass, the second pass a sample behind the first.
    void ProcessChannelsTwice(IIRState* first, IIRState* second, int stride, float* const* data, int channels,
                              int n) const;
};

namespace Detail
{
// Four prepared states' taps and histories into the four lanes of one record (lanes[k] into lane k), and
// their histories back: the gathering and scattering of every run that takes one section in four lanes.
inline void PackFourLanes(IIRState* const lanes[4], FourLaneSection& four)
{
    for (int lane = 0; lane < 4; ++lane)
    {
        const IIRState::Biquad& q = lanes[lane]->BiquadState;
        four.b0[lane] = q.b0;
        four.b1[lane] = q.b1;
        four.b2[lane] = q.b2;
        four.m1[lane] = q.negA1;
        four.m2[lane] = q.negA2;
        four.x1[lane] = q.x1;
        four.x2[lane] = q.x2;
        four.y1[lane] = q.y1;
        four.y2[lane] = q.y2;
    }
}

inline void UnpackFourLanes(const FourLaneSection& four, IIRState* const lanes[4])
{
    for (int lane = 0; lane < 4; ++lane)
    {
        IIRState::Biquad& q = lanes[lane]->BiquadState;
        q.x1 = four.x1[lane];
        q.x2 = four.x2[lane];
        q.y1 = four.y1[lane];
        q.y2 = four.y2[lane];
    }
}
} // namespace Detail

// The two passes of ProcessChannelsTwice for a caller that runs the same pair of state arrays block after
// block: where the processor has AVX2, the first two channels' four lanes stay packed here between blocks
// instead of being gathered from and scattered to their states every block. While it holds states, their
// histories live here and the states' own copies are stale: whoever runs, reads or changes those states
// another way calls Release (or ReleaseIfHolds) first. Audio-thread safe, allocation-free. Not copyable.
class CascadeLanes
{
public:
    CascadeLanes() = default;
    CascadeLanes(const CascadeLanes&) = delete;
    CascadeLanes& operator=(const CascadeLanes&) = delete;

    // cascade.ProcessChannelsTwice(first, second, stride, data, channels, n), then
    // IIRState::ClearNonFiniteHistories over the sectionCount states of every channel of both passes:
    // the same samples and, once released, the same states, bit for bit. The states' Delays, which the
    // block runner never writes, are taken to be zero.
    void RunTwice(const FilterCascade& cascade, IIRState* first, IIRState* second, int stride,
                  float* const* data, int channels, int n);

    // Detail::RunClampedSectionPair(pair, z1, z2, data[0], data[1], data[0], data[1], n), then RunTwice
    // (channels at least 2): the same samples and states, bit for bit, and the same answer (the channels
    // whose section output held a NaN). Where the lanes are packed, both runs share one loop, the passes a
    // few samples behind the section, so that their chains of operations overlap.
    int RunTwiceAfterClampedPair(const BiquadCoefficients& pair, double* z1, double* z2,
                                 const FilterCascade& cascade, IIRState* first, IIRState* second, int stride,
                                 float* const* data, int channels, int n);

    // The same with the section's coefficients moving (Detail::RunClampedSectionPairSchedule's run: sample i
    // through sets[(i + phase) >> shift]), setCount of them.
    int RunTwiceAfterMovingClampedPair(const BiquadCoefficients* sets, int setCount, int phase, int shift,
                                       double* z1, double* z2, const FilterCascade& cascade, IIRState* first,
                                       IIRState* second, int stride, float* const* data, int channels, int n);

    // Writes the held histories back into their states and holds nothing.
    void Release();

    // Release, when any of the `count` states from `states` on is held.
    void ReleaseIfHolds(const IIRState* states, int count);

private:
    // Packs the first two channels' lanes of this call unless they are held already; false, holding what it
    // held, where the packed run does not serve the call.
    bool TakeLanes(const FilterCascade& cascade, IIRState* first, IIRState* second, int stride, int channels,
                   int n);
    // RunTwiceAfterClampedPair where the held lanes are not those of a stereo call. Never inlined, so
    // that the held case keeps no register for it.
    [[gnu::noinline]] int RunTwiceAfterClampedPairTaking(const BiquadCoefficients& pair, double* z1,
                                                         double* z2, const FilterCascade& cascade,
                                                         IIRState* first, IIRState* second, int stride,
                                                         float* const* data, int channels, int n);
    // TakeLanes for lanes not held: releases the held ones and packs these, or false where the processor or
    // the cascade does not allow the packed run.
    bool PackLanes(const FilterCascade& cascade, IIRState* first, IIRState* second, int stride);
    // The channels from c on as ProcessChannelsTwice runs them with the clearing; with c 0 the lanes are
    // released first.
    void RunRest(const FilterCascade& cascade, IIRState* first, IIRState* second, int stride,
                 float* const* data, int channels, int n, int c);
    // Whether the held lanes are those of this call, with the cascade's taps as they were taken.
    bool Holds(const FilterCascade& cascade, const IIRState* first, const IIRState* second, int stride) const;

    Detail::FourLaneSection m_sections[2];
    IIRState* m_lanes[4] = {}; // first pass channels 0 and 1, second pass channels 0 and 1; null: none
    int m_stride = 0;
    int m_count = 0;        // sections held
    int m_versions[2] = {}; // the sections' changeCount when their taps were taken
};
} // namespace YAudioFilters
