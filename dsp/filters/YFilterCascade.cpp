// Butterworth cascade design from the order table, and its block run.
#include "dsp/filters/YFilterCascade.h"

#include "core/module/YProcessorFeatures.h"
#include "dsp/filters/detail/YClampedSectionPair.h"
#include "dsp/filters/detail/YFilterPassesAVX2.h"
#include "dsp/vector/YVector.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include <cassert>

namespace YAudioFilters
{
namespace
{
// One channel as Process runs it, then the extra guard.
void RunChannel(const FilterCascade& cascade, IIRState* states, float* data, int n, bool addGuard)
{
    // Data goes in as both source and destination, so the channel runs in place.
    cascade.Process(states, data, data, n);
    if (addGuard)
    {
        // This guard comes on top of the one Process adds after each section. RunPair's addGuard
        // branch has to do the same, or paired and single channels would differ in their last
        // bits.
        YVector::AddCI(1e-15f, data, n);
    }
}

#if defined(__x86_64__)
// Two channels (lane 0: a, lane 1: b) through S prepared sections, each sample through every section
// before the next sample. Every lane does the scalar block runner's operations in its order, with the
// section output rounded to float and guarded before it feeds the next section, so the bits match.
template <int S>
void RunPair(IIRState* a, IIRState* b, float* da, float* db, int n, bool addGuard)
{
    // The sections run in direct form I: each keeps its last two inputs (x1, x2) and last two
    // outputs (y1, y2). These locals stand in for the states until the loop ends, so the states
    // are out of date while it runs.
    __m128d b0[S], b1[S], b2[S], m1[S], m2[S], x1[S], x2[S], y1[S], y2[S];
    for (int k = 0; k < S; ++k)
    {
        const IIRState::Biquad& p = a[k].BiquadState;
        const IIRState::Biquad& q = b[k].BiquadState;
        // _mm_set_pd takes the high lane first, so q (channel b) comes before p (channel a) here
        // and in the lines below.
        b0[k] = _mm_set_pd(q.b0, p.b0);
        b1[k] = _mm_set_pd(q.b1, p.b1);
        b2[k] = _mm_set_pd(q.b2, p.b2);
        m1[k] = _mm_set_pd(q.negA1, p.negA1);
        m2[k] = _mm_set_pd(q.negA2, p.negA2);
        x1[k] = _mm_set_pd(q.x1, p.x1);
        x2[k] = _mm_set_pd(q.x2, p.x2);
        y1[k] = _mm_set_pd(q.y1, p.y1);
        y2[k] = _mm_set_pd(q.y2, p.y2);
    }
    const __m128 guard = _mm_set1_ps(1e-15f);
    for (int i = 0; i < n; ++i)
    {
        // Channel a sits in float lane 0 and channel b in lane 1; the two upper floats are never
        // stored.
        __m128 f = _mm_unpacklo_ps(_mm_load_ss(da + i), _mm_load_ss(db + i));
        // Unrolled, so that the sections' histories stay in registers from sample to sample.
#pragma GCC unroll 4
        for (int k = 0; k < S; ++k)
        {
            const __m128d x = _mm_cvtps_pd(f);
            // The products are added one at a time in this fixed order. Floating-point addition is
            // not associative, so regrouping them, or fusing a product with its sum, could change
            // the last bits and break the match with the scalar runner. m1 and m2 hold taps that
            // are already negated, which is why they are added.
            __m128d y = _mm_mul_pd(b0[k], x);
            y = _mm_add_pd(y, _mm_mul_pd(b1[k], x1[k]));
            y = _mm_add_pd(y, _mm_mul_pd(b2[k], x2[k]));
            y = _mm_add_pd(y, _mm_mul_pd(m2[k], y2[k]));
            y = _mm_add_pd(y, _mm_mul_pd(m1[k], y1[k]));
            // The older value moves first; if x1 were overwritten before this, x2 would receive
            // the current input instead of the previous one.
            x2[k] = x1[k];
            x1[k] = x;
            y2[k] = y1[k];
            // The history keeps the double-precision output without the guard; only the value
            // handed to the next section is rounded and offset.
            y1[k] = y;
            f = _mm_add_ps(_mm_cvtpd_ps(y), guard);
        }
        if (addGuard)
        {
            f = _mm_add_ps(f, guard);
        }
        _mm_store_ss(da + i, f);
        // _mm_store_ss writes the lowest float only, so channel b is first copied down from lane
        // 1.
        _mm_store_ss(db + i, _mm_shuffle_ps(f, f, _MM_SHUFFLE(1, 1, 1, 1)));
    }
    // Only the histories go back, because the loop never changes the taps.
    for (int k = 0; k < S; ++k)
    {
        IIRState::Biquad& p = a[k].BiquadState;
        IIRState::Biquad& q = b[k].BiquadState;
        _mm_storel_pd(&p.x1, x1[k]);
        _mm_storeh_pd(&q.x1, x1[k]);
        _mm_storel_pd(&p.x2, x2[k]);
        _mm_storeh_pd(&q.x2, x2[k]);
        _mm_storel_pd(&p.y1, y1[k]);
        _mm_storeh_pd(&q.y1, y1[k]);
        _mm_storel_pd(&p.y2, y2[k]);
        _mm_storeh_pd(&q.y2, y2[k]);
    }
}

// The four lanes of the two-pass kernel: lanes[0..1] the first pass's channels, lanes[2..3] the second's,
// each an array of `count` states. Pack prepares the states for the cascade's sections and gathers their
// taps and histories; Unpack scatters the histories back.
void Pack(const FilterCascade& cascade, IIRState* const lanes[4], int count, Detail::FourLaneSection* four)
{
    for (int k = 0; k < count; ++k)
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            // The taps below are read from the state, not from cascade.sections, so Prepare has to
            // run before the copy.
            lanes[lane][k].Prepare(cascade.sections[k]);
            const IIRState::Biquad& q = lanes[lane][k].BiquadState;
            four[k].b0[lane] = q.b0;
            four[k].b1[lane] = q.b1;
            four[k].b2[lane] = q.b2;
            four[k].m1[lane] = q.negA1;
            four[k].m2[lane] = q.negA2;
            four[k].x1[lane] = q.x1;
            four[k].x2[lane] = q.x2;
            four[k].y1[lane] = q.y1;
            four[k].y2[lane] = q.y2;
        }
    }
}

// The inverse of Pack for the histories alone. lanes and count must be those given to Pack, or
// histories would land in the wrong states.
void Unpack(const Detail::FourLaneSection* four, int count, IIRState* const lanes[4])
{
    for (int k = 0; k < count; ++k)
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            IIRState::Biquad& q = lanes[lane][k].BiquadState;
            q.x1 = four[k].x1[lane];
            q.x2 = four[k].x2[lane];
            q.y1 = four[k].y1[lane];
            q.y2 = four[k].y2[lane];
        }
    }
}

#endif
} // namespace

// Up to rounding, entry k (from 0) in the row for order n is 1 / (2 sin((2k + 1) * 45 / n
// degrees)). For n = 2 the angles are 22.5 and 67.5 degrees, which give 1.3065629649 and
// 0.5411961001. Odd orders meet 45 degrees in the middle, hence their 0.7071067812.
const OrderRow OrderTable[10] = {
    {1, {0.7071067812}},
    {2, {1.3065629649, 0.5411961001}},
    {3, {1.9318516526, 0.7071067812, 0.5176380902}},
    {4, {2.5629154477, 0.8999762231, 0.6013448869, 0.5097955791}},
    {5, {3.1962266107, 1.1013446323, 0.7071067812, 0.5611631188, 0.5062325629}},
    {6, {3.8306487878, 1.3065629649, 0.8213398159, 0.6302362070, 0.5411961001, 0.5043144803}},
    {7, {4.4657021352, 1.5138713215, 0.9397929600, 0.7071067812, 0.5905110548, 0.5297264863, 0.5031637883}},
    {8,
     {5.1011486187, 1.7224470982, 1.0606776860, 0.7881546235, 0.6468217834, 0.5669440348, 0.5224986149,
      0.5024192862}},
    {9,
     {5.7368566228, 1.9318516526, 1.1831007916, 0.8717233978, 0.7071067812, 0.6103872944, 0.5516889595,
      0.5176380902, 0.5019099188}},
    {10,
     {6.3727474216, 2.1418287849, 1.3065629649, 0.9569404277, 0.7698845216, 0.6575434999, 0.5864138483,
      0.5411961001, 0.5142075968, 0.5015460992}},
};

void FilterCascade::Design(FilterType type, int order, double frequency, double sampleRate)
{
    assert(order >= 1 && order <= MaxSections);
    // Keeps the table index inside 0..9 where assertions are compiled out: order 0 designs one
    // section, order 12 designs ten.
    order = order < 1 ? 1 : (order > MaxSections ? MaxSections : order);
    const OrderRow& row = OrderTable[order - 1];
    for (int k = 0; k < row.SectionCount; ++k)
    {
        sections[k].Set(type, 0.0, frequency, sampleRate, row.Q[k]);
    }
    // CascadeLanes::Holds compares this count, so a change of order is enough to make it reject
    // lanes packed for the old one.
    sectionCount = row.SectionCount;
}

void FilterCascade::Process(IIRState* states, const float* src, float* dst, int n) const
{
    // Without a section nothing would write dst, so the input is copied across; in place there is
    // nothing to do.
    if (sectionCount <= 0)
    {
        if (src != dst)
        {
            YVector::Move(src, dst, n);
        }
        return;
    }
    for (int k = 0; k < sectionCount; ++k)
    {
        // Only the first section reads src. Later ones read dst, which holds the output of the
        // section before them.
        states[k].Process(sections[k], k == 0 ? src : dst, dst, n);
    }
}

void FilterCascade::ProcessChannels(IIRState* states, int stride, float* const* data, int channels, int n,
                                    bool addGuard) const
{
    int c = 0;
#if defined(__x86_64__)
    // Cascades of three or more sections skip the pairing and go to the scalar loop with c still
    // 0.
    if (sectionCount >= 1 && sectionCount <= 2 && n > 0)
    {
        // An odd channel is left over: with 5 channels c takes 0 and 2 and stops at 4, which the
        // loop at the end handles.
        for (; c + 1 < channels; c += 2)
        {
            IIRState* a = states + c * stride;
            IIRState* b = a + stride;
            for (int k = 0; k < sectionCount; ++k)
            {
                // RunPair and PackFourLanes see only the states, never the cascade, so the
                // sections must be taken into the states here.
                a[k].Prepare(sections[k]);
                b[k].Prepare(sections[k]);
            }
            if (sectionCount == 2 && YProcessorFeatures::Get().HasAVX2)
            {
                // Both sections in one vector, the second a sample behind the first.
                IIRState* const lanes[4] = {a, b, a + 1, b + 1};
                Detail::FourLaneSection four;
                // The lanes are two channels by two sections, so one record holds the whole
                // cascade and its halves carry different taps. ProcessChannelsTwice splits its
                // lanes by pass instead.
                Detail::PackFourLanes(lanes, four);
                Detail::RunPassOfTwoSectionsAVX2(&four, data[c], data[c + 1], n, addGuard);
                Detail::UnpackFourLanes(four, lanes);
            }
            else if (sectionCount == 1)
            {
                RunPair<1>(a, b, data[c], data[c + 1], n, addGuard);
            }
            else
            {
                RunPair<2>(a, b, data[c], data[c + 1], n, addGuard);
            }
        }
    }
#endif
    for (; c < channels; ++c)
    {
        RunChannel(*this, states + c * stride, data[c], n, addGuard);
    }
}

void FilterCascade::ProcessChannelsTwice(IIRState* first, IIRState* second, int stride, float* const* data,
                                         int channels, int n) const
{
    int c = 0;
#if defined(__x86_64__)
    if (YProcessorFeatures::Get().HasAVX2 && sectionCount >= 1 && sectionCount <= 2 && n > 0)
    {
        for (; c + 1 < channels; c += 2)
        {
            IIRState* const lanes[4] = {first + c * stride, first + (c + 1) * stride, second + c * stride,
                                        second + (c + 1) * stride};
            Detail::FourLaneSection four[2];
            // One record per section is filled; with a single section the second record stays
            // unset, and the kernel is told the count.
            Pack(*this, lanes, sectionCount, four);
            Detail::RunTwoPassesAVX2(four, sectionCount, data[c], data[c + 1], n, false);
            Unpack(four, sectionCount, lanes);
        }
    }
#endif
    // No pair was taken, so each pass goes over all channels through ProcessChannels, which can
    // still pair them without AVX2 or when the cascade is longer than the two-pass kernel accepts.
    if (c == 0)
    {
        ProcessChannels(first, stride, data, channels, n, true);
        ProcessChannels(second, stride, data, channels, n, true);
        return;
    }
    // At most one channel is left after the pairs. Its first pass must finish before the second
    // starts, since the second filters the first's output in place.
    for (; c < channels; ++c)
    {
        RunChannel(*this, first + c * stride, data[c], n, true);
        RunChannel(*this, second + c * stride, data[c], n, true);
    }
}

inline bool CascadeLanes::TakeLanes(const FilterCascade& cascade, IIRState* first, IIRState* second,
                                    int stride, int channels, int n)
{
    // The lanes cover exactly two channels. An empty or mono call is refused before anything is
    // packed.
    if (n <= 0 || channels < 2)
    {
        return false;
    }
    // Holds is asked first because PackLanes would scatter and gather histories that are already
    // in place.
    return Holds(cascade, first, second, stride) || PackLanes(cascade, first, second, stride);
}

void CascadeLanes::RunTwice(const FilterCascade& cascade, IIRState* first, IIRState* second, int stride,
                            float* const* data, int channels, int n)
{
    int c = 0;
#if defined(__x86_64__)
    if (TakeLanes(cascade, first, second, stride, channels, n))
    {
        // No ClearNonFiniteHistories call follows for these two channels, so the clearing RunTwice
        // promises rests on the last argument, which ProcessChannelsTwice passes as false.
        Detail::RunTwoPassesAVX2(m_sections, m_count, data[0], data[1], n, true);
        c = 2;
    }
#endif
    // With c still 0 this runs every channel through its own states; with c = 2 it handles only
    // the channels beyond the lanes.
    RunRest(cascade, first, second, stride, data, channels, n, c);
}

int CascadeLanes::RunTwiceAfterClampedPair(const BiquadCoefficients& pair, double* z1, double* z2,
                                           const FilterCascade& cascade, IIRState* first, IIRState* second,
                                           int stride, float* const* data, int channels, int n)
{
#if defined(__x86_64__)
    // A stereo block on the lanes held since the last: the run is the whole call, so nothing waits on it
    // here and no register is kept across it (the other cases are a call of their own, so this one saves
    // none).
    if (channels == 2 && n > 0 && Holds(cascade, first, second, stride))
        return Detail::RunClampedPairThenTwoPassesAVX2(pair, z1, z2, m_sections, m_count, data[0], data[1],
                                                       n);
#endif
    return RunTwiceAfterClampedPairTaking(pair, z1, z2, cascade, first, second, stride, data, channels, n);
}

int CascadeLanes::RunTwiceAfterClampedPairTaking(const BiquadCoefficients& pair, double* z1, double* z2,
                                                 const FilterCascade& cascade, IIRState* first,
                                                 IIRState* second, int stride, float* const* data,
                                                 int channels, int n)
{
#if defined(__x86_64__)
    if (TakeLanes(cascade, first, second, stride, channels, n))
    {
        const int nanChannels =
            Detail::RunClampedPairThenTwoPassesAVX2(pair, z1, z2, m_sections, m_count, data[0], data[1], n);
        // The clamped pair touches channels 0 and 1 only; any further channels still need their
        // two passes.
        if (channels > 2)
        {
            RunRest(cascade, first, second, stride, data, channels, n, 2);
        }
        return nanChannels;
    }
#endif
    // The section has to filter both channels completely before the passes, which work in place on
    // its output.
    const int nanChannels =
        Detail::RunClampedSectionPair(pair, z1, z2, data[0], data[1], data[0], data[1], n);
    RunTwice(cascade, first, second, stride, data, channels, n);
    return nanChannels;
}

// With phase 4 and shift 4, samples 0..11 use sets[0] and samples 12..27 use sets[1]. setCount
// only chooses the path and is not handed on, so sets must reach index (n - 1 + phase) >> shift.
int CascadeLanes::RunTwiceAfterMovingClampedPair(const BiquadCoefficients* sets, int setCount, int phase,
                                                 int shift, double* z1, double* z2,
                                                 const FilterCascade& cascade, IIRState* first,
                                                 IIRState* second, int stride, float* const* data,
                                                 int channels, int n)
{
#if defined(__x86_64__)
    // As RunTwiceAfterClampedPair: a stereo block on the lanes held is the run alone.
    if (channels == 2 && n > 0 && setCount <= Detail::kMaxClampedPairSets &&
        Holds(cascade, first, second, stride))
        return Detail::RunMovingClampedPairThenTwoPassesAVX2(sets, phase, shift, z1, z2, m_sections, m_count,
                                                             data[0], data[1], n);
    // The set count is tested first, so a schedule too long for the joint kernel leaves the lanes
    // alone here.
    if (setCount <= Detail::kMaxClampedPairSets && TakeLanes(cascade, first, second, stride, channels, n))
    {
        const int nanChannels = Detail::RunMovingClampedPairThenTwoPassesAVX2(
            sets, phase, shift, z1, z2, m_sections, m_count, data[0], data[1], n);
        if (channels > 2)
            RunRest(cascade, first, second, stride, data, channels, n, 2);
        return nanChannels;
    }
#endif
    const int nanChannels =
        Detail::RunClampedSectionPairSchedule(sets, phase, shift, z1, z2, data[0], data[1], n);
    // After a schedule refused only for its set count, RunTwice can still run the passes on packed
    // lanes.
    RunTwice(cascade, first, second, stride, data, channels, n);
    return nanChannels;
}

bool CascadeLanes::PackLanes(const FilterCascade& cascade, IIRState* first, IIRState* second, int stride)
{
#if defined(__x86_64__)
    if (YProcessorFeatures::Get().HasAVX2 && cascade.sectionCount >= 1 && cascade.sectionCount <= 2)
    {
        // Must come before the members below are overwritten, because Release scatters through the
        // old lanes and count. It also matters when the same states are packed again after a
        // coefficient change: their current histories are in the records, and Pack would otherwise
        // gather stale ones.
        Release();
        m_lanes[0] = first;
        m_lanes[1] = first + stride;
        m_lanes[2] = second;
        m_lanes[3] = second + stride;
        m_stride = stride;
        m_count = cascade.sectionCount;
        for (int k = 0; k < m_count; ++k)
        {
            // Remembers which design the taps belong to; Holds compares these counters to notice a
            // later change.
            m_versions[k] = cascade.sections[k].changeCount;
        }
        Pack(cascade, m_lanes, m_count, m_sections);
        return true;
    }
#else
    (void)cascade, (void)first, (void)second, (void)stride;
#endif
    // Nothing was released on this path, so lanes held from an earlier call stay held.
    return false;
}

void CascadeLanes::RunRest(const FilterCascade& cascade, IIRState* first, IIRState* second, int stride,
                           float* const* data, int channels, int n, int c)
{
    // The first two channels are about to run through their states, which may be stale while lanes
    // are held. With c = 2 the lanes stay packed, since the channels left use other states.
    if (c == 0)
    {
        Release();
    }
    if (c < channels)
    {
        // All pointers are moved on by c channels, so the callee counts from 0: 3 channels with c
        // = 2 become a call for one.
        cascade.ProcessChannelsTwice(first + c * stride, second + c * stride, stride, data + c, channels - c,
                                     n);
    }
    for (; c < channels; ++c)
    {
        IIRState::ClearNonFiniteHistories(first + c * stride, cascade.sectionCount);
        IIRState::ClearNonFiniteHistories(second + c * stride, cascade.sectionCount);
    }
}

bool CascadeLanes::Holds(const FilterCascade& cascade, const IIRState* first, const IIRState* second,
                         int stride) const
{
    // Lanes 1 and 3 need no test of their own, as they follow from lanes 0 and 2 and the stride.
    // After Release the lanes are null, so a real state array cannot match.
    if (m_lanes[0] != first || m_lanes[2] != second || m_stride != stride || m_count != cascade.sectionCount)
    {
        return false;
    }
    // At most two sections (PackLanes holds no more): the versions compared without a loop.
    return (m_count < 1 || m_versions[0] == cascade.sections[0].changeCount) &&
           (m_count < 2 || m_versions[1] == cascade.sections[1].changeCount);
}

void CascadeLanes::Release()
{
    // The four lanes are set and cleared together, so the first one tells whether anything is
    // held, and a repeated call does nothing.
    if (m_lanes[0] == nullptr)
    {
        return;
    }
#if defined(__x86_64__)
    // The histories have to be written back while the lane pointers are still there.
    Unpack(m_sections, m_count, m_lanes);
#endif
    for (IIRState*& lane : m_lanes)
    {
        lane = nullptr;
    }
}

// For example, with two sections a lane starting at state 10 covers 10 and 11; a range of 3 from
// state 11 overlaps it, since 10 < 14 and 11 < 12.
void CascadeLanes::ReleaseIfHolds(const IIRState* states, int count)
{
    for (const IIRState* lane : m_lanes)
    {
        // Held lanes are arrays of m_count states; any overlap with the given range counts.
        if (lane != nullptr && lane < states + count && states < lane + m_count)
        {
            // Release gives up all four lanes at once, so the remaining ones need no test.
            Release();
            return;
        }
    }
}
} // namespace YAudioFilters
