// The pipelined cascade of clamped sections, built for AVX2 (never FMA: the bits are pinned). It uses nothing
// inline that other files emit too.
#include "dsp/filters/detail/YClampedCascadeAVX2.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <type_traits>
#include <utility>

namespace YAudioFilters::Detail
{
namespace
{
// A vector's four lanes hold groups of C lanes (one lane a channel): group g of vector v runs section
// g V + v of the cascade, where V is the count of vectors. What vector v gives in a round is what vector v +
// 1 takes in the next; the last vector's groups move up one group into vector 0, whose group 0 takes the next
// sample. So in round r section k works on sample r - k, and the stages of a round depend on each other only
// through the round before.
template <int C, int Count>
struct Layout
{
    static constexpr int G = 4 / C;
    static constexpr int V = (Count + G - 1) / G;
    // Where the last section's lanes are.
    static constexpr int LastVector = (Count - 1) % V;
    static constexpr int LastGroup = (Count - 1) / V;
    static_assert(C == 1 || C == 2);
    static_assert(Count >= 1 && Count <= kMaxCascadeSections);
};

// A vector's coefficients, each for its four lanes (zero in lanes without a section).
struct Taps
{
    alignas(32) double b0[4];
    alignas(32) double b1[4];
    alignas(32) double b2[4];
    alignas(32) double m1[4];
    alignas(32) double m2[4];
};

// The section of each lane of a vector, as a double, for the masks of the pipeline's ends.
struct LaneSections
{
    alignas(32) double s[4];
};

// The run's registers: each vector's last outputs and histories.
template <int V>
struct Lanes
{
    __m256d y[V], z1[V], z2[V];
};

// The constants of a step.
struct Constants
{
    __m256d offset, high, low, magnitude;
};

// One clamped step of a vector's lanes on x; with Masked, the lanes outside `working` keep their histories.
template <bool Masked>
__attribute__((always_inline)) inline __m256d Step(const Taps& t, const Constants& k, __m256d x, __m256d& z1,
                                                   __m256d& z2, __m256d working)
{
    __m256d y = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_load_pd(t.b0), x), z1), k.offset);
    // |y| <= 10 is false for a NaN; the limit stays off the chain while every lane is inside.
    if (__builtin_expect(
            _mm256_movemask_pd(_mm256_cmp_pd(_mm256_and_pd(y, k.magnitude), k.high, _CMP_LE_OQ)) != 0xF, 0))
        // (10 < y ? 10 : y), then (-10 > y ? -10 : y), as the scalar limit: a NaN passes both.
        y = _mm256_max_pd(k.low, _mm256_min_pd(k.high, y));
    const __m256d nz1 = _mm256_add_pd(_mm256_mul_pd(_mm256_load_pd(t.m1), y),
                                      _mm256_add_pd(_mm256_mul_pd(_mm256_load_pd(t.b1), x), z2));
    const __m256d nz2 =
        _mm256_add_pd(_mm256_mul_pd(_mm256_load_pd(t.m2), y), _mm256_mul_pd(_mm256_load_pd(t.b2), x));
    if constexpr (Masked)
    {
        z1 = _mm256_blendv_pd(z1, nz1, working);
        z2 = _mm256_blendv_pd(z2, nz2, working);
    }
    else
    {
        z1 = nz1;
        z2 = nz2;
    }
    return y;
}

// Vector 0's input: the last vector's groups one group up, the sample (lanes 0 .. C - 1 of in) in group 0.
template <int C>
__attribute__((always_inline)) inline __m256d Entry(__m256d last, __m256d in)
{
    if constexpr (C == 2)
        return _mm256_permute2f128_pd(in, last, 0x20);
    else
        return _mm256_blend_pd(_mm256_permute4x64_pd(last, _MM_SHUFFLE(2, 1, 0, 0)), in, 0b0001);
}

// The sample r of the channels in the low lanes, in double.
template <int C>
__attribute__((always_inline)) inline __m256d Load(const float* in0, const float* in1, int r)
{
    if constexpr (C == 2)
        return _mm256_cvtps_pd(_mm_insert_ps(_mm_load_ss(in0 + r), _mm_load_ss(in1 + r), 0x10));
    else
        return _mm256_cvtps_pd(_mm_load_ss(in0 + r));
}

// The last section's lanes of y in single precision into sample j.
template <int C, int Group>
__attribute__((always_inline)) inline void Store(float* out0, float* out1, int j, __m256d y)
{
    if constexpr (C == 2)
    {
        const __m128d half = Group == 0 ? _mm256_castpd256_pd128(y) : _mm256_extractf128_pd(y, 1);
        const __m128 f = _mm_cvtpd_ps(half);
        _mm_store_ss(out0 + j, f);
        _mm_store_ss(out1 + j, _mm_shuffle_ps(f, f, _MM_SHUFFLE(1, 1, 1, 1)));
    }
    else
    {
        const __m128d half = Group < 2 ? _mm256_castpd256_pd128(y) : _mm256_extractf128_pd(y, 1);
        const __m128d lane = (Group & 1) == 0 ? half : _mm_unpackhi_pd(half, half);
        _mm_store_ss(out0 + j, _mm_cvtsd_ss(_mm_setzero_ps(), lane));
    }
}

// The lanes of section s of a vector and channel c.
template <int C, int Count>
constexpr int SectionOfLane(int v, int lane)
{
    return (lane / C) * Layout<C, Count>::V + v;
}

// Round r: with Masked (the pipeline's filling and draining), only the lanes whose section has a sample work.
// Vector v takes its coefficients from tapsOf(v).
template <int C, int Count, bool Masked, class TTaps>
__attribute__((always_inline)) inline void
Round(const TTaps& tapsOf, const LaneSections* sections, const Constants& k, Lanes<Layout<C, Count>::V>& l,
      const float* in0, const float* in1, float* out0, float* out1, int r, int n)
{
    using L = Layout<C, Count>;
    constexpr int V = L::V;
    __m256d in = _mm256_setzero_pd();
    if (!Masked || r < n)
        in = Load<C>(in0, in1, r);
    __m256d x[V];
    x[0] = Entry<C>(l.y[V - 1], in);
#pragma GCC unroll 16
    for (int v = 1; v < V; ++v)
        x[v] = l.y[v - 1];
    // Section s works in round r when 0 <= r - s < n.
    const __m256d round = _mm256_set1_pd(double(r));
    const __m256d back = _mm256_set1_pd(double(r - n));
#pragma GCC unroll 16
    for (int v = 0; v < V; ++v)
    {
        __m256d working = _mm256_setzero_pd();
        if constexpr (Masked)
        {
            const __m256d s = _mm256_load_pd(sections[v].s);
            working = _mm256_and_pd(_mm256_cmp_pd(s, round, _CMP_LE_OQ), _mm256_cmp_pd(s, back, _CMP_GT_OQ));
        }
        l.y[v] = Step<Masked>(tapsOf(v), k, x[v], l.z1[v], l.z2[v], working);
    }
    const int j = r - (Count - 1);
    if (!Masked || (j >= 0 && j < n))
        Store<C, L::LastGroup>(out0, out1, j, l.y[L::LastVector]);
}

// The shortest run whose filling and draining rounds are laid out when built (EndRound): from its first
// round on, every lane's section (with or without a section) has a sample up to its last round.
constexpr int kFixedEndsSamples = 16;
static_assert(kFixedEndsSamples > kMaxCascadeSections + 2);

// f(std::integral_constant<int, I>()) for each I in order.
template <int... I, class F>
__attribute__((always_inline)) inline void Unrolled(std::integer_sequence<int, I...>, F&& f)
{
    (f(std::integral_constant<int, I>()), ...);
}

// The lanes of vector v (bit i for lane i) that work in round Index of the filling (Filling) or in the
// round Index after the last sample entered (the draining) of a run of kFixedEndsSamples samples or more:
// those whose section has a sample then, as Round's masks find them.
template <int C, int Count, bool Filling, int Index>
constexpr int WorkingLanes(int v)
{
    int set = 0;
    for (int lane = 0; lane < 4; ++lane)
    {
        const int s = SectionOfLane<C, Count>(v, lane);
        if (Filling ? s <= Index : s > Index)
            set |= 1 << lane;
    }
    return set;
}

// Round<C, Count, true> in the filling (round r = Index) or the draining (Index rounds after the last
// sample entered) of a run of kFixedEndsSamples samples or more, its working lanes known when built: a
// vector none of whose lanes works is left out (no working lane reads what it would give), one whose lanes
// all work runs as in the middle of the run, and the others keep their idle lanes' histories by a constant
// blend. The working lanes do Round's operations, so the bits are Round's.
template <int C, int Count, bool Filling, int Index, class TTaps>
__attribute__((always_inline)) inline void EndRound(const TTaps& tapsOf, const Constants& k,
                                                    Lanes<Layout<C, Count>::V>& l, const float* in0,
                                                    const float* in1, float* out0, float* out1, int r)
{
    using L = Layout<C, Count>;
    constexpr int V = L::V;
    __m256d in = _mm256_setzero_pd();
    if constexpr (Filling)
        in = Load<C>(in0, in1, r);
    __m256d x[V];
    x[0] = Entry<C>(l.y[V - 1], in);
#pragma GCC unroll 16
    for (int v = 1; v < V; ++v)
        x[v] = l.y[v - 1];
    Unrolled(
        std::make_integer_sequence<int, V>(), [&](auto vector) __attribute__((always_inline)) {
            constexpr int v = decltype(vector)::value;
            constexpr int set = WorkingLanes<C, Count, Filling, Index>(v);
            const __m256d none = _mm256_setzero_pd();
            if constexpr (set == 0xF)
                l.y[v] = Step<false>(tapsOf(v), k, x[v], l.z1[v], l.z2[v], none);
            else if constexpr (set != 0)
            {
                __m256d z1 = l.z1[v];
                __m256d z2 = l.z2[v];
                l.y[v] = Step<false>(tapsOf(v), k, x[v], z1, z2, none);
                l.z1[v] = _mm256_blend_pd(l.z1[v], z1, set);
                l.z2[v] = _mm256_blend_pd(l.z2[v], z2, set);
            }
        });
    // The filling's rounds come before the first output, the draining's each give one.
    if constexpr (!Filling)
        Store<C, L::LastGroup>(out0, out1, r - (Count - 1), l.y[L::LastVector]);
}

// Vector v's coefficients from sets[g] for its lane group g (the records of `Count` sections each), each
// coefficient's four lanes made in a register and stored whole, so that the rounds' loads of them find one
// store to read from.
template <int C, int Count>
inline void Gather(Taps& t, int v, const BiquadCoefficients* const* sets)
{
    const auto lanes = [&](double BiquadCoefficients::*field) __attribute__((always_inline))
    {
        const auto lane = [&](int lane) __attribute__((always_inline))
        {
            const int s = SectionOfLane<C, Count>(v, lane);
            return s < Count ? sets[lane / C][s].*field : 0.0;
        };
        return _mm256_setr_pd(lane(0), lane(1), lane(2), lane(3));
    };
    _mm256_store_pd(t.b0, lanes(&BiquadCoefficients::b0));
    _mm256_store_pd(t.b1, lanes(&BiquadCoefficients::b1));
    _mm256_store_pd(t.b2, lanes(&BiquadCoefficients::b2));
    _mm256_store_pd(t.m1, lanes(&BiquadCoefficients::negA1));
    _mm256_store_pd(t.m2, lanes(&BiquadCoefficients::negA2));
}

// Vector v's coefficients of two channels: group 0 from section v of `low`, group 1 from section v + V of
// `high` (zero where the cascade has no such section), each coefficient in both lanes of its group.
template <int Count, int V, int v>
__attribute__((always_inline)) inline void GatherPair(Taps& t, const BiquadCoefficients* low,
                                                      const BiquadCoefficients* high)
{
    const auto put = [](double* field, const double* a, const double* b)
    {
        const __m128d x = _mm_loaddup_pd(a);
        const __m128d y = b != nullptr ? _mm_loaddup_pd(b) : _mm_setzero_pd();
        _mm256_store_pd(field, _mm256_insertf128_pd(_mm256_castpd128_pd256(x), y, 1));
    };
    const BiquadCoefficients& a = low[v];
    const BiquadCoefficients* b = v + V < Count ? &high[v + V] : nullptr;
    put(t.b0, &a.b0, b != nullptr ? &b->b0 : nullptr);
    put(t.b1, &a.b1, b != nullptr ? &b->b1 : nullptr);
    put(t.b2, &a.b2, b != nullptr ? &b->b2 : nullptr);
    put(t.m1, &a.negA1, b != nullptr ? &b->negA1 : nullptr);
    put(t.m2, &a.negA2, b != nullptr ? &b->negA2 : nullptr);
}

template <int Count, int... v>
__attribute__((always_inline)) inline void GatherPairs(Taps* t, const BiquadCoefficients* low,
                                                       const BiquadCoefficients* high,
                                                       std::integer_sequence<int, v...>)
{
    (GatherPair<Count, int(sizeof...(v)), v>(t[v], low, high), ...);
}

// The lanes' sections of every vector of a layout, as doubles: a constant of the layout, so that a run reads
// them without making them.
template <int C, int Count>
struct LaneTable
{
    LaneSections vectors[Layout<C, Count>::V];
};

template <int C, int Count>
constexpr LaneTable<C, Count> MakeLaneTable()
{
    LaneTable<C, Count> table{};
    for (int v = 0; v < Layout<C, Count>::V; ++v)
        for (int lane = 0; lane < 4; ++lane)
            table.vectors[v].s[lane] = double(SectionOfLane<C, Count>(v, lane));
    return table;
}

template <int C, int Count>
inline constexpr LaneTable<C, Count> kLaneTable = MakeLaneTable<C, Count>();

// History h (z1 or z2) of a lane's section and channel, zero for a lane without a section.
template <int C, int Count>
__attribute__((always_inline)) inline double LaneHistory(const double* h, int v, int lane)
{
    const int s = SectionOfLane<C, Count>(v, lane);
    return s < Count ? h[(lane % C) * kMaxCascadeSections + s] : 0.0;
}

// The run's histories into the lanes (zero in lanes without a section), and back. Each vector is built in
// registers: one stored lane by lane and read back whole would wait for its stores to leave the store
// buffer, ten times at every call.
template <int C, int Count>
inline void LoadLanes(Lanes<Layout<C, Count>::V>& l, const double* z1, const double* z2)
{
    constexpr int V = Layout<C, Count>::V;
#pragma GCC unroll 12
    for (int v = 0; v < V; ++v)
    {
        l.y[v] = _mm256_setzero_pd();
        l.z1[v] = _mm256_setr_pd(LaneHistory<C, Count>(z1, v, 0), LaneHistory<C, Count>(z1, v, 1),
                                 LaneHistory<C, Count>(z1, v, 2), LaneHistory<C, Count>(z1, v, 3));
        l.z2[v] = _mm256_setr_pd(LaneHistory<C, Count>(z2, v, 0), LaneHistory<C, Count>(z2, v, 1),
                                 LaneHistory<C, Count>(z2, v, 2), LaneHistory<C, Count>(z2, v, 3));
    }
}

template <int C, int Count>
inline void StoreLanes(const Lanes<Layout<C, Count>::V>& l, double* z1, double* z2)
{
    // Each lane straight from its register half to its place, the places known when built.
    Unrolled(
        std::make_integer_sequence<int, Layout<C, Count>::V>(), [&](auto vector) __attribute__((
                                                                    always_inline)) {
            constexpr int v = decltype(vector)::value;
            const auto put = [&](double* h, __m256d x) __attribute__((always_inline))
            {
                const __m128d halves[2] = {_mm256_castpd256_pd128(x), _mm256_extractf128_pd(x, 1)};
                Unrolled(
                    std::make_integer_sequence<int, 4>(), [&](auto index) __attribute__((always_inline)) {
                        constexpr int lane = decltype(index)::value;
                        constexpr int s = SectionOfLane<C, Count>(v, lane);
                        double* at = h + (lane % C) * kMaxCascadeSections + s;
                        if constexpr (s < Count && lane % 2 == 0)
                            _mm_storel_pd(at, halves[lane / 2]);
                        else if constexpr (s < Count)
                            _mm_storeh_pd(at, halves[lane / 2]);
                    });
            };
            put(z1, l.z1[v]);
            put(z2, l.z2[v]);
        });
}

inline Constants MakeConstants()
{
    return {_mm256_set1_pd(CoefficientOffset), _mm256_set1_pd(10.0), _mm256_set1_pd(-10.0),
            _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF))};
}

template <int C, int Count>
void Run(const BiquadCoefficients* sections, double* z1, double* z2, const float* in0, const float* in1,
         float* out0, float* out1, int n)
{
    constexpr int V = Layout<C, Count>::V;
    Taps taps[V];
    if constexpr (C == 2)
        // Both groups' coefficients by vectors, as the moving run gathers them, rather than lane by lane.
        GatherPairs<Count>(taps, sections, sections, std::make_integer_sequence<int, V>());
    else
    {
        const BiquadCoefficients* const sets[4] = {sections, sections, sections, sections};
        for (int v = 0; v < V; ++v)
            Gather<C, Count>(taps[v], v, sets);
    }
    Lanes<V> l;
    const LaneSections* laneSections = kLaneTable<C, Count>.vectors;
    LoadLanes<C, Count>(l, z1, z2);
    const Constants k = MakeConstants();
    const auto tapsOf = [&](int v) -> const Taps& { return taps[v]; };
    const int rounds = n + Count - 1;
    const int filled = Count - 1 < rounds ? Count - 1 : rounds;
    constexpr auto ends = std::make_integer_sequence<int, Count - 1>();
    const bool fixedEnds = n >= kFixedEndsSamples;
    int r = 0;
    if (fixedEnds)
        Unrolled(
            ends, [&](auto index) __attribute__((always_inline)) {
                EndRound<C, Count, true, decltype(index)::value>(tapsOf, k, l, in0, in1, out0, out1, r++);
            });
    else
        for (; r < filled; ++r)
            Round<C, Count, true>(tapsOf, laneSections, k, l, in0, in1, out0, out1, r, n);
    for (; r < n; ++r)
        Round<C, Count, false>(tapsOf, laneSections, k, l, in0, in1, out0, out1, r, n);
    if (fixedEnds)
        Unrolled(
            ends, [&](auto index) __attribute__((always_inline)) {
                EndRound<C, Count, false, decltype(index)::value>(tapsOf, k, l, in0, in1, out0, out1, r++);
            });
    else
        for (; r < rounds; ++r)
            Round<C, Count, true>(tapsOf, laneSections, k, l, in0, in1, out0, out1, r, n);
    StoreLanes<C, Count>(l, z1, z2);
}

// The moving run of two channels. The sets of the updates are kept in a ring (kSetRing of them), and for each
// set the coefficients of every vector in two forms (kEntryRing sets of them): group 0 from the set, group 1
// from the set `near` or `far` updates before it, the two distances by which group 1 (V sections on) lags
// behind group 0 on a regular grid of updates. Round r's vector v takes the form noted when sample r - v
// entered: that of its set and of the distance back to the set of sample r - v - V. A distance off the grid
// (the count's wrap, the samples after the run's last) gets a form of its own.
constexpr int kSetRing = 16;
constexpr int kEntryRing = 8;
constexpr int kSampleRing = 8;

template <int Count>
void RunMoving(const BiquadCoefficients* held, const CascadeUpdates& updates, double* z1, double* z2,
               const float* in0, const float* in1, float* out0, float* out1, int n)
{
    constexpr int V = Layout<2, Count>::V;
    static_assert(V < kSampleRing && V + 2 <= kEntryRing && V + 2 <= kSetRing);
    BiquadCoefficients sets[kSetRing][Count];
    Taps entries[kEntryRing][2][V];
    Taps own[kSampleRing][V];
    // Per sample (ring): the set and the form of its group 0.
    int setOf[kSampleRing] = {};
    const Taps* formOf[kSampleRing];
    // The held coefficients into the ring's first set through registers: a block copy would take longer to
    // start than it takes to move them.
    static_assert(sizeof(BiquadCoefficients) == 5 * sizeof(double));
    {
        const double* from = &held[0].b0;
        double* to = &sets[0][0].b0;
        constexpr int Doubles = 5 * Count;
        int i = 0;
#pragma GCC unroll 16
        for (; i + 4 <= Doubles; i += 4)
            _mm256_storeu_pd(to + i, _mm256_loadu_pd(from + i));
#pragma GCC unroll 4
        for (; i < Doubles; ++i)
            to[i] = from[i];
    }
    const int interval = updates.interval;
    const int near = interval > 0 ? V / interval : 0;
    const int far = interval > 0 ? near + 1 : 0;
    const auto form = [&](Taps* out, int set, int before)
    {
        GatherPairs<Count>(out, sets[set % kSetRing], sets[before % kSetRing],
                           std::make_integer_sequence<int, V>());
    };
    const auto build = [&](int set)
    {
        form(entries[set % kEntryRing][0], set, set - near > 0 ? set - near : 0);
        form(entries[set % kEntryRing][1], set, set - far > 0 ? set - far : 0);
    };
    build(0);
    for (const Taps*& f : formOf)
        f = entries[0][0];
    int latest = 0; // the set of the last sample that entered
    int nextUpdate = updates.first;
    // Sample r's set and form as it enters (its update, if any, designed before); inline, with no call, so
    // that the rounds keep their registers.
    const auto note = [&](int r)
    {
        const int slot = r & (kSampleRing - 1);
        setOf[slot] = latest;
        if (r < V)
        {
            // Group 1 has no sample yet: any form.
            formOf[slot] = entries[latest % kEntryRing][0];
            return;
        }
        const int behind = setOf[(r - V) & (kSampleRing - 1)];
        if (latest - behind == near)
            formOf[slot] = entries[latest % kEntryRing][0];
        else if (latest - behind == far)
            formOf[slot] = entries[latest % kEntryRing][1];
        else
        {
            form(own[slot], latest, behind);
            formOf[slot] = own[slot];
        }
    };
    Lanes<V> l;
    const LaneSections* laneSections = kLaneTable<2, Count>.vectors;
    LoadLanes<2, Count>(l, z1, z2);
    const Constants k = MakeConstants();
    int r = 0;
    // Rounds r .. end - 1, masked or not: the designs are asked for between stretches of rounds, so that no
    // call lies inside a stretch. Inline, so that the lanes stay in registers from one stretch to the next.
    const auto rounds = [&](int end, auto masked) __attribute__((always_inline))
    {
        while (r < end)
        {
            if (r < n && r == nextUpdate)
            {
                ++latest;
                nextUpdate = updates.design(updates.owner, r, sets[latest % kSetRing]);
                build(latest);
            }
            const int stop = nextUpdate > r && nextUpdate < end ? nextUpdate : end;
            // The stretch's own copy of the lanes, which nothing else sees, so that they stay in registers.
            Lanes<V> lanes = l;
            for (; r < stop; ++r)
            {
                // Past the run's samples, group 1 of the vectors still works for V of them.
                if (r < n + V)
                    note(r);
                const int round = r;
                const auto tapsOf = [&formOf, round](int v) -> const Taps&
                { return formOf[(round - v) & (kSampleRing - 1)][v]; };
                Round<2, Count, decltype(masked)::value>(tapsOf, laneSections, k, lanes, in0, in1, out0, out1,
                                                         r, n);
            }
            l = lanes;
        }
    };
    const int total = n + Count - 1;
    if (n < kFixedEndsSamples)
    {
        rounds(Count - 1 < total ? Count - 1 : total, std::true_type());
        rounds(n, std::false_type());
        rounds(total, std::true_type());
        StoreLanes<2, Count>(l, z1, z2);
        return;
    }
    // The filling's and the draining's rounds laid out, the filling's with the updates of their samples as
    // the rounds above take them.
    constexpr auto ends = std::make_integer_sequence<int, Count - 1>();
    const auto end = [&](auto index, auto filling, Lanes<V>& lanes) __attribute__((always_inline))
    {
        if (filling && r == nextUpdate)
        {
            ++latest;
            nextUpdate = updates.design(updates.owner, r, sets[latest % kSetRing]);
            build(latest);
        }
        if (r < n + V)
            note(r);
        const int round = r;
        const auto tapsOf = [&formOf, round](int v) -> const Taps&
        { return formOf[(round - v) & (kSampleRing - 1)][v]; };
        EndRound<2, Count, decltype(filling)::value, decltype(index)::value>(tapsOf, k, lanes, in0, in1, out0,
                                                                             out1, r++);
    };
    // Each on a copy of the lanes of its own, as the stretches above, so that they stay in registers.
    {
        Lanes<V> lanes = l;
        Unrolled(
            ends, [&](auto index) __attribute__((always_inline)) { end(index, std::true_type(), lanes); });
        l = lanes;
    }
    rounds(n, std::false_type());
    Lanes<V> lanes = l;
    Unrolled(
        ends, [&](auto index) __attribute__((always_inline)) { end(index, std::false_type(), lanes); });
    StoreLanes<2, Count>(lanes, z1, z2);
}

using Runner = void (*)(const BiquadCoefficients*, double*, double*, const float*, const float*, float*,
                        float*, int);
using MovingRunner = void (*)(const BiquadCoefficients*, const CascadeUpdates&, double*, double*,
                              const float*, const float*, float*, float*, int);

template <int C, int... I>
constexpr Runner kRunners[] = {&Run<C, I + 1>...};

template <int... I>
constexpr MovingRunner kMovingRunners[] = {&RunMoving<I + 1>...};

template <int C, int... I>
constexpr const Runner* Table(std::integer_sequence<int, I...>)
{
    return kRunners<C, I...>;
}

template <int... I>
constexpr const MovingRunner* MovingTable(std::integer_sequence<int, I...>)
{
    return kMovingRunners<I...>;
}
} // namespace

void RunClampedCascadeAVX2(const BiquadCoefficients* sections, int count, int channels, double* z1,
                           double* z2, const float* in0, const float* in1, float* out0, float* out1, int n)
{
    if (n <= 0 || count < 1 || count > kMaxCascadeSections || channels < 1 || channels > 2)
        return;
    constexpr auto indices = std::make_integer_sequence<int, kMaxCascadeSections>();
    const Runner run = channels == 2 ? Table<2>(indices)[count - 1] : Table<1>(indices)[count - 1];
    run(sections, z1, z2, in0, in1, out0, out1, n);
}

void RunMovingClampedCascadeAVX2(const BiquadCoefficients* held, int count, const CascadeUpdates& updates,
                                 double* z1, double* z2, const float* in0, const float* in1, float* out0,
                                 float* out1, int n)
{
    if (n <= 0 || count < 1 || count > kMaxCascadeSections)
        return;
    MovingTable(std::make_integer_sequence<int, kMaxCascadeSections>())[count - 1](held, updates, z1, z2, in0,
                                                                                   in1, out0, out1, n);
}
} // namespace YAudioFilters::Detail

#endif
