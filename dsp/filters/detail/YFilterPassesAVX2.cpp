// The two-pass high-pass kernel, the one source of the filters built for AVX2 (never FMA: the bits are
// pinned). It uses nothing inline that other files emit too.
#include "dsp/filters/detail/YFilterPassesAVX2.h"

#include "dsp/filters/detail/YClampedPairStep.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstring>
#include <type_traits>
#include <utility>

namespace YAudioFilters::Detail
{
namespace
{
// A run is a pipeline over the samples, one sample of each stage a round. Stage 0 (the clamped section,
// or only the gathering of both channels) takes sample r in round r; chain stage c of the passes'
// sections (pass c / S, section c % S) takes sample r - kSpacing (c + 1). Vector k of the sections holds
// chain stages k (lanes 0-1) and S + k (lanes 2-3), so what a round's stages give is what the stages of
// the round kSpacing later take, and it waits for them in a short ring: the stages of one round depend on
// each other only through rounds kSpacing apart, so the processor overlaps their chains of operations
// and no round waits on a sample's way through all the sections.
//
// A section takes some 30 cycles from its input to its output; closer, the stages would wait on each
// other, further apart the partial rounds at the block's ends would cost more.
//
// Where stage 0 is the clamped section, its own chain of operations sets the pace of the rounds and three
// rounds cover a section's way; where it only gathers the channels, the rounds go faster and take four.
constexpr int kGathered = 0; // what stage 0 is (below): only the gathering of both channels
template <int Sectioned>
constexpr int kSpacingOf = Sectioned == kGathered ? 4 : 3;
constexpr int kSlots = 4; // the ring's rounds, a power of two of at least the spacing
static_assert(kSlots >= kSpacingOf<kGathered> && kSlots >= kSpacingOf<1> && (kSlots & (kSlots - 1)) == 0);

// The pipeline's depth (2 S kSpacing rounds) up to a multiple of kSlots: where the middle's groups of four
// rounds start, and the shortest block that takes the pipeline.
template <int S, int Sectioned>
constexpr int AlignedDepth = (2 * S * kSpacingOf<Sectioned> + kSlots - 1) & ~(kSlots - 1);

// The passes' histories in registers for the run; vector k's lanes as FourLaneSection's: section k of the
// first pass in lanes 0-1, of the second pass in lanes 2-3.
template <int S>
struct Histories
{
    __m256d x1[S], x2[S], y1[S], y2[S];
};

// Lane masks of _mm256_blend_pd: a vector's lanes 2-3, the second pass's.
constexpr int kHigh = 0b1100;

// Vector K's histories into its record; with clear, a lane's four are zeroed when any of them is a NaN or
// an infinity (IIRState::ClearNonFiniteHistory, the Delays being zero).
inline void StoreHistories(FourLaneSection& s, __m256d x1, __m256d x2, __m256d y1, __m256d y2, bool clear)
{
    if (clear)
    {
        // v - v is 0 for every finite v and NaN otherwise: one sum tests a lane's whole history.
        const __m256d probe = _mm256_add_pd(
            _mm256_add_pd(_mm256_add_pd(_mm256_sub_pd(x1, x1), _mm256_sub_pd(x2, x2)), _mm256_sub_pd(y1, y1)),
            _mm256_sub_pd(y2, y2));
        const __m256d finite = _mm256_cmp_pd(probe, _mm256_setzero_pd(), _CMP_EQ_OQ);
        x1 = _mm256_and_pd(x1, finite);
        x2 = _mm256_and_pd(x2, finite);
        y1 = _mm256_and_pd(y1, finite);
        y2 = _mm256_and_pd(y2, finite);
    }
    _mm256_store_pd(s.x1, x1);
    _mm256_store_pd(s.x2, x2);
    _mm256_store_pd(s.y1, y1);
    _mm256_store_pd(s.y2, y2);
}

// Vector K one sample on: its lanes' inputs in f, the coefficients read from the record (the registers
// hold the histories). With Partial, lanes outside `working` keep their histories. Returns float(y) plus
// the 1e-15 guard, and plus the guard once more after a pass's last section.
template <int S, int K, bool Partial>
__attribute__((always_inline)) inline __m128 SectionStep(const FourLaneSection& s, Histories<S>& h, __m128 f,
                                                         __m128 guard, __m128 endGuard, __m256d working)
{
    // The coefficients are read where each step takes them: a step's address the compiler cannot follow
    // keeps it from holding them in registers for the whole run, which the histories and the ring need.
    const FourLaneSection* c = &s;
    asm("" : "+r"(c));
    const __m256d x = _mm256_cvtps_pd(f);
    __m256d y = _mm256_mul_pd(_mm256_load_pd(c->b0), x);
    y = _mm256_add_pd(y, _mm256_mul_pd(_mm256_load_pd(c->b1), h.x1[K]));
    y = _mm256_add_pd(y, _mm256_mul_pd(_mm256_load_pd(c->b2), h.x2[K]));
    y = _mm256_add_pd(y, _mm256_mul_pd(_mm256_load_pd(c->m2), h.y2[K]));
    y = _mm256_add_pd(y, _mm256_mul_pd(_mm256_load_pd(c->m1), h.y1[K]));
    if constexpr (!Partial)
    {
        h.x2[K] = h.x1[K];
        h.x1[K] = x;
        h.y2[K] = h.y1[K];
        h.y1[K] = y;
    }
    else
    {
        h.x2[K] = _mm256_blendv_pd(h.x2[K], h.x1[K], working);
        h.x1[K] = _mm256_blendv_pd(h.x1[K], x, working);
        h.y2[K] = _mm256_blendv_pd(h.y2[K], h.y1[K], working);
        h.y1[K] = _mm256_blendv_pd(h.y1[K], y, working);
    }
    const __m128 out = _mm_add_ps(_mm256_cvtpd_ps(y), guard);
    if constexpr (K == S - 1)
        return _mm_add_ps(out, endGuard);
    return out;
}

// What a run works on besides the histories, which stay in registers apart.
template <int S>
struct Lanes
{
    FourLaneSection* sections;
    const ClampedPairTaps* taps;    // the steady clamped section's; null: none
    const BiquadCoefficients* sets; // the moving clamped section's: sample r's are sets[(r + phase) >> shift]
    int phase;
    int shift;
    float* da;
    float* db;
    float* ring; // kSlots rounds of eight
    __m128 guard;
    // Added once more after a pass's last section: the guard in every lane, or (a single pass of two
    // sections in one vector) only in the second section's lanes, zero elsewhere.
    __m128 endGuard;
};

// What stage 0 is: only the gathering of both channels (kGathered), the clamped section on one set of
// taps, or on the set of each sample's update.
constexpr int kSteady = 1;
constexpr int kMoving = 2;
// kSteady for coefficients whose b2 has the bits of b0 (a low-pass or a high-pass design): the step takes b2
// x from b0 x.
constexpr int kSteadySameOuter = 3;

// The steady taps read as taps whose b2 is b0.
struct SameOuterTapsOf
{
    static constexpr bool SameOuterTaps = true;
    const ClampedPairTaps& t;

    __m128d B0() const { return t.B0(); }
    __m128d B1() const { return t.B1(); }
    __m128d M1() const { return t.M1(); }
    __m128d M2() const { return t.M2(); }
    __m128d Offset() const { return t.Offset(); }
};

// A moving section's taps straight from its record of coefficients: each in both lanes by one load (the
// offset a constant), so that no run copies its sets first.
struct RecordTaps
{
    const BiquadCoefficients& c;

    __m128d B0() const { return _mm_loaddup_pd(&c.b0); }
    __m128d B1() const { return _mm_loaddup_pd(&c.b1); }
    __m128d B2() const { return _mm_loaddup_pd(&c.b2); }
    __m128d M1() const { return _mm_loaddup_pd(&c.negA1); }
    __m128d M2() const { return _mm_loaddup_pd(&c.negA2); }
    __m128d Offset() const { return _mm_set1_pd(CoefficientOffset); }
};

// The taps stage 0 takes sample r through.
template <int S, int Sectioned>
__attribute__((always_inline)) inline auto TapsOf(const Lanes<S>& l, int r)
{
    if constexpr (Sectioned == kMoving)
        return RecordTaps{l.sets[(r + l.phase) >> l.shift]};
    else if constexpr (Sectioned == kSteadySameOuter)
        return SameOuterTapsOf{*l.taps};
    else
        return *l.taps;
}

// One round of a block long enough that every stage runs fully in the middle: its stages take their inputs
// from the ring's slot `in` (the round kSpacing before) and leave their outputs in `out`. With Load, the pair
// s (lanes 0-1) enters stage 0; the vectors whose bit is set in Vectors work on every lane (a lane whose
// stage has no sample works on numbers that nothing reads, and the run puts back its histories). Returns the
// last vector's output: lanes 2-3 the second pass's, the last stage's.
template <int S, int Sectioned, bool Load, int Vectors, class TIn, class TOut>
__attribute__((always_inline)) inline __m128 Advance(const Lanes<S>& l, Histories<S>& h, ClampedPairLanes& p,
                                                     __m128 s, int r, const TIn& in, TOut&& out)
{
    // Where every vector works, the clamped step comes after the vectors' steps in the round: its chain of
    // operations, which sets the rounds' pace, then waits less on theirs (the vectors read only what the
    // step left kSpacing rounds before).
    constexpr bool stepLast = Vectors == (1 << S) - 1;
    if constexpr (!stepLast && Load && Sectioned != kGathered)
        s = ClampedPairStep(TapsOf<S, Sectioned>(l, r), p, s);
    const __m256d all = _mm256_setzero_pd();
    // What a vector that does not work leaves in the ring: any numbers, since only lanes without a sample
    // read them.
    __m128 last = s;
    if constexpr ((Vectors & 1) != 0)
        last = SectionStep<S, 0, false>(l.sections[0], h, in.Lo(), l.guard, l.endGuard, all);
    if constexpr (S == 2)
    {
        const __m128 first = last;
        last = s;
        if constexpr ((Vectors & 2) != 0)
            last = SectionStep<S, 1, false>(l.sections[1], h, in.Hi(), l.guard, l.endGuard, all);
        if constexpr ((Vectors & 1) != 0)
            out.SetHi(first);
    }
    if constexpr (stepLast && Load && Sectioned != kGathered)
        s = ClampedPairStep(TapsOf<S, Sectioned>(l, r), p, s);
    out.SetLo(_mm_movelh_ps(s, last));
    return last;
}

// Sample r of both channels, a's in lane 0 and b's in lane 1.
inline __m128 LoadPair(const float* da, const float* db, int r)
{
    return _mm_insert_ps(_mm_load_ss(da + r), _mm_load_ss(db + r), 0x10);
}

// Lanes 2 and 3 of y into sample j of channels a and b, each straight from its lane.
inline void StorePair(float* da, float* db, int j, __m128 y)
{
    const int a = _mm_extract_ps(y, 2), b = _mm_extract_ps(y, 3);
    std::memcpy(da + j, &a, sizeof a);
    std::memcpy(db + j, &b, sizeof b);
}

// The ring's slot of round r.
inline float* Slot(float* ring, int r)
{
    return ring + 8 * (r & (kSlots - 1));
}

// A round's eight places of the ring in memory, where the middle keeps them: there every register holds a
// history or a tap, and the values wait out their rounds in the slots. Lo is what the first vector takes
// kSpacing rounds later (stage 0's output in lanes 0-1), Hi what the second takes (the first's output).
struct MemorySlot
{
    float* at;

    __m128 Lo() const { return _mm_load_ps(at); }
    __m128 Hi() const { return _mm_load_ps(at + 4); }
    void SetLo(__m128 v) const { _mm_store_ps(at, v); }
    void SetHi(__m128 v) const { _mm_store_ps(at + 4, v); }
};

// The same places in registers, where the filling and the draining keep them: their rounds are known when
// compiling, and with only some vectors working there are registers to spare. A place a round does not set
// keeps the value of the round kSlots before, as the memory slot does.
struct RoundSlot
{
    __m128 lo, hi;

    __m128 Lo() const { return lo; }
    __m128 Hi() const { return hi; }
    void SetLo(__m128 v) { lo = v; }
    void SetHi(__m128 v) { hi = v; }
};

// f(std::integral_constant<int, First + k>()) for k = 0 .. Count - 1: rounds whose places of the ring are
// known when compiling, so that the ring's values are named, not stored.
template <int First, int Count, class F>
__attribute__((always_inline)) inline void EachRound(F&& f)
{
    [&]<int... K>(std::integer_sequence<int, K...>) __attribute__((always_inline))
    {
        (f(std::integral_constant<int, First + K>()), ...);
    }
    (std::make_integer_sequence<int, Count>());
}

// Places in registers of the ring's round k, k known (negative for rounds before the first).
template <int K>
__attribute__((always_inline)) inline RoundSlot& At(RoundSlot (&ring)[kSlots])
{
    return ring[K & (kSlots - 1)];
}

// The samples of four rounds of the filling or the draining, which enter and leave four at a time as in the
// middle wherever the four lie within the rounds: entering, both channels' interleaved (v[0] the first two
// samples, v[1] the last two); leaving, each round's last vector's output.
struct Group
{
    __m128 v[4];
};

// Sample R of both channels in round R of the filling, R known: in lanes 0-1 as LoadPair gives them.
template <int Depth, int R>
__attribute__((always_inline)) inline __m128 Enter(const float* da, const float* db, Group& g)
{
    if constexpr ((R & ~3) + 4 > Depth)
        return LoadPair(da, db, R);
    else
    {
        if constexpr ((R & 3) == 0)
        {
            const __m128 a = _mm_loadu_ps(da + R), b = _mm_loadu_ps(db + R);
            g.v[0] = _mm_unpacklo_ps(a, b);
            g.v[1] = _mm_unpackhi_ps(a, b);
        }
        const __m128 v = g.v[(R >> 1) & 1];
        if constexpr ((R & 1) != 0)
            return _mm_movehl_ps(v, v);
        return v;
    }
}

// Round n + K of the draining's output y (lanes 2-3) into sample n + K - Depth, K known: a group's four
// leave together on its last round.
template <int Depth, int K>
__attribute__((always_inline)) inline void Leave(float* da, float* db, int n, __m128 y, Group& g)
{
    const int j = n + K - Depth;
    if constexpr ((K & ~3) + 4 > Depth)
        StorePair(da, db, j, y);
    else
    {
        g.v[K & 3] = y;
        if constexpr ((K & 3) == 3)
        {
            const __m128 first = _mm_unpackhi_ps(g.v[0], g.v[1]), second = _mm_unpackhi_ps(g.v[2], g.v[3]);
            _mm_storeu_ps(da + j - 3, _mm_movelh_ps(first, second));
            _mm_storeu_ps(db + j - 3, _mm_movehl_ps(second, first));
        }
    }
}

// Round r of such a block in the slots of rounds r - kSpacing (in) and r (out): Load (r < n), sample r
// enters; Store (r >= the pipeline's depth), sample r - depth leaves.
template <int S, int Sectioned, bool Load, int Vectors, bool Store, class TIn, class TOut>
__attribute__((always_inline)) inline void Round(const Lanes<S>& l, Histories<S>& h, ClampedPairLanes& p,
                                                 int r, const TIn& in, TOut&& out)
{
    constexpr int kSpacing = kSpacingOf<Sectioned>;
    __m128 s = _mm_setzero_ps();
    if constexpr (Load)
        s = LoadPair(l.da, l.db, r);
    const __m128 last = Advance<S, Sectioned, Load, Vectors>(l, h, p, s, r, in, out);
    if constexpr (Store)
    {
        const int j = r - 2 * S * kSpacing;
        StorePair(l.da, l.db, j, last);
    }
}

// Rounds r .. r + 3 of the middle, r a multiple of kSlots: the ring's slots are known, the histories pass
// from round to round without copies, and the samples enter and leave four at a time.
template <int S, int Sectioned>
__attribute__((always_inline)) inline void FourRounds(const Lanes<S>& l, Histories<S>& h, ClampedPairLanes& p,
                                                      int r)
{
    constexpr int kSpacing = kSpacingOf<Sectioned>;
    static_assert(kSlots == 4);
    constexpr int all = (1 << S) - 1;
    float* ring = l.ring;
    const __m128 a = _mm_loadu_ps(l.da + r), b = _mm_loadu_ps(l.db + r);
    const __m128 low = _mm_unpacklo_ps(a, b), high = _mm_unpackhi_ps(a, b);
    const __m128 y0 = Advance<S, Sectioned, true, all>(l, h, p, low, r, MemorySlot{Slot(ring, -kSpacing)},
                                                       MemorySlot{Slot(ring, 0)});
    const __m128 y1 =
        Advance<S, Sectioned, true, all>(l, h, p, _mm_movehl_ps(low, low), r + 1,
                                         MemorySlot{Slot(ring, 1 - kSpacing)}, MemorySlot{Slot(ring, 1)});
    const __m128 first = _mm_unpackhi_ps(y0, y1);
    const __m128 y2 = Advance<S, Sectioned, true, all>(
        l, h, p, high, r + 2, MemorySlot{Slot(ring, 2 - kSpacing)}, MemorySlot{Slot(ring, 2)});
    const __m128 y3 =
        Advance<S, Sectioned, true, all>(l, h, p, _mm_movehl_ps(high, high), r + 3,
                                         MemorySlot{Slot(ring, 3 - kSpacing)}, MemorySlot{Slot(ring, 3)});
    const __m128 second = _mm_unpackhi_ps(y2, y3);
    const int j = r - 2 * S * kSpacing;
    _mm_storeu_ps(l.da + j, _mm_movelh_ps(first, second));
    _mm_storeu_ps(l.db + j, _mm_movehl_ps(second, first));
}

// A pipeline with two sections works on one pass's lanes of both vectors in one vector while the other
// pass's lanes of both have no sample: the second half of the filling (the first pass's stages 0 and 1 in
// lanes 0-1 and 2-3) and of the draining (the second pass's stages 2 and 3). Each lane does what it does in
// its own vector, so the bits stay; the run takes half the vector steps there.

// Half 0 (lanes 0-1, the first pass) or 1 (lanes 2-3, the second) of sections 0 and 1 in one vector: section
// 0's in lanes 0-1, section 1's in lanes 2-3.
template <int Half>
__attribute__((always_inline)) inline __m256d Halves(__m256d v0, __m256d v1)
{
    return _mm256_permute2f128_pd(v0, v1, Half == 0 ? 0x20 : 0x31);
}

// The coefficients of records a and b, half Half of each, into one record (its histories are not used).
template <int Half>
inline void PairHalves(const FourLaneSection& a, const FourLaneSection& b, FourLaneSection& paired)
{
    _mm256_store_pd(paired.b0, Halves<Half>(_mm256_load_pd(a.b0), _mm256_load_pd(b.b0)));
    _mm256_store_pd(paired.b1, Halves<Half>(_mm256_load_pd(a.b1), _mm256_load_pd(b.b1)));
    _mm256_store_pd(paired.b2, Halves<Half>(_mm256_load_pd(a.b2), _mm256_load_pd(b.b2)));
    _mm256_store_pd(paired.m1, Halves<Half>(_mm256_load_pd(a.m1), _mm256_load_pd(b.m1)));
    _mm256_store_pd(paired.m2, Halves<Half>(_mm256_load_pd(a.m2), _mm256_load_pd(b.m2)));
}

// Half Half of both vectors' histories into vector 0 of w.
template <int Half>
__attribute__((always_inline)) inline void PairHistories(const Histories<2>& h, Histories<2>& w)
{
    w.x1[0] = Halves<Half>(h.x1[0], h.x1[1]);
    w.x2[0] = Halves<Half>(h.x2[0], h.x2[1]);
    w.y1[0] = Halves<Half>(h.y1[0], h.y1[1]);
    w.y2[0] = Halves<Half>(h.y2[0], h.y2[1]);
}

// Round r of the filling's phase 2 with two sections: sample r enters stage 0, the paired vector runs chain
// stages 0 and 1, and their outputs go to the ring's places where the two vectors leave them.
template <int Sectioned>
__attribute__((always_inline)) inline void PairedFillRound(const Lanes<2>& l, const FourLaneSection& paired,
                                                           Histories<2>& w, ClampedPairLanes& p, int r,
                                                           __m128 s, const RoundSlot& in, RoundSlot& out)
{
    if constexpr (Sectioned != kGathered)
        s = ClampedPairStep(TapsOf<2, Sectioned>(l, r), p, s);
    // Stage 0's input from lanes 0-1 of the slot, stage 1's from lanes 4-5.
    const __m128 f = _mm_shuffle_ps(in.lo, in.hi, _MM_SHUFFLE(1, 0, 1, 0));
    const __m128 once = SectionStep<2, 0, false>(paired, w, f, l.guard, l.endGuard, _mm256_setzero_pd());
    // Stage 1 ends the pass: its output takes the guard once more.
    const __m128 twice = _mm_add_ps(once, l.endGuard);
    out.lo = _mm_shuffle_ps(s, twice, _MM_SHUFFLE(3, 2, 1, 0));
    out.hi = once;
}

// Round n + k of the draining's phases 2 and 3 with two sections: the paired vector runs chain stages 2 and
// 3; returns stage 3's output (lanes 2-3), which leaves. With Feeds (phase 2), stage 2's output goes to the
// ring for stage 3; in phase 3 stage 2 has stopped and no later round reads the ring.
template <bool Feeds>
__attribute__((always_inline)) inline __m128 PairedDrainRound(const Lanes<2>& l,
                                                              const FourLaneSection& paired, Histories<2>& w,
                                                              const RoundSlot& in, RoundSlot& out)
{
    // Stage 2's input from lanes 2-3 of the slot, stage 3's from lanes 6-7.
    const __m128 f = _mm_shuffle_ps(in.lo, in.hi, _MM_SHUFFLE(3, 2, 3, 2));
    const __m128 once = SectionStep<2, 0, false>(paired, w, f, l.guard, l.endGuard, _mm256_setzero_pd());
    if constexpr (Feeds)
        out.hi = _mm_shuffle_ps(once, once, _MM_SHUFFLE(1, 0, 1, 0));
    else
        (void)out;
    return _mm_add_ps(once, l.endGuard);
}

// Vector K's histories from its record into the registers.
template <int S, int K>
__attribute__((always_inline)) inline void LoadHistories(const FourLaneSection& s, Histories<S>& h)
{
    h.x1[K] = _mm256_load_pd(s.x1);
    h.x2[K] = _mm256_load_pd(s.x2);
    h.y1[K] = _mm256_load_pd(s.y1);
    h.y2[K] = _mm256_load_pd(s.y2);
}

// Phase I (0 .. 2 S) of the pipeline's filling, rounds kSpacing I on, the last being the middle's start:
// chain stage I - 1 starts with it. The vectors of the stages started work; the second pass's lanes of a
// vector that works before their stage starts get their histories back from the record as it does. The
// rounds are known, and so are their slots. Vector K's histories come into the registers as its first
// stage starts (phase K + 1), not before: the rounds before it hold nothing else there.
template <int S, int Sectioned, int I>
__attribute__((always_inline)) inline void Fill(const Lanes<S>& l, Histories<S>& h, ClampedPairLanes& p,
                                                RoundSlot (&ring)[kSlots], Group& g)
{
    constexpr int kSpacing = kSpacingOf<Sectioned>;
    constexpr int depth = 2 * S * kSpacing;
    constexpr int c = I - 1;
    if constexpr (I >= 1 && I <= S)
        LoadHistories<S, I - 1>(l.sections[I - 1], h);
    if constexpr (S == 2 && I == 2)
    {
        // Stages 0 and 1 in one vector; vector 1's lanes 0-1 come back from it, vector 0's lanes 2-3 and
        // vector 1's from the record as they start.
        FourLaneSection paired;
        PairHalves<0>(l.sections[0], l.sections[1], paired);
        Histories<2> w;
        PairHistories<0>(h, w);
        EachRound<kSpacing * I, kSpacing>([&](auto r) __attribute__((always_inline)) {
            PairedFillRound<Sectioned>(l, paired, w, p, r, Enter<depth, r>(l.da, l.db, g),
                                       At<r - kSpacing>(ring), At<r>(ring));
        });
        h.x1[0] = w.x1[0];
        h.x2[0] = w.x2[0];
        h.y1[0] = w.y1[0];
        h.y2[0] = w.y2[0];
        h.x1[1] = _mm256_permute2f128_pd(w.x1[0], w.x1[0], 0x11);
        h.x2[1] = _mm256_permute2f128_pd(w.x2[0], w.x2[0], 0x11);
        h.y1[1] = _mm256_permute2f128_pd(w.y1[0], w.y1[0], 0x11);
        h.y2[1] = _mm256_permute2f128_pd(w.y2[0], w.y2[0], 0x11);
        return;
    }
    if constexpr (c >= S)
    {
        const FourLaneSection& s = l.sections[c - S];
        h.x1[c - S] = _mm256_blend_pd(h.x1[c - S], _mm256_load_pd(s.x1), kHigh);
        h.x2[c - S] = _mm256_blend_pd(h.x2[c - S], _mm256_load_pd(s.x2), kHigh);
        h.y1[c - S] = _mm256_blend_pd(h.y1[c - S], _mm256_load_pd(s.y1), kHigh);
        h.y2[c - S] = _mm256_blend_pd(h.y2[c - S], _mm256_load_pd(s.y2), kHigh);
    }
    if constexpr (I < 2 * S)
    {
        constexpr int vectors = (1 << (I < S ? I : S)) - 1;
        EachRound<kSpacing * I, kSpacing>([&](auto r) __attribute__((always_inline)) {
            Advance<S, Sectioned, true, vectors>(l, h, p, Enter<depth, r>(l.da, l.db, g), r,
                                                 At<r - kSpacing>(ring), At<r>(ring));
        });
    }
}

// Vector K's lanes 0-1, those of the first pass's stage K, into its record as the stage stops.
template <int S, int K>
__attribute__((always_inline)) inline void StoreFirstPass(const Lanes<S>& l, const Histories<S>& h)
{
    FourLaneSection& s = l.sections[K];
    _mm_store_pd(s.x1, _mm256_castpd256_pd128(h.x1[K]));
    _mm_store_pd(s.x2, _mm256_castpd256_pd128(h.x2[K]));
    _mm_store_pd(s.y1, _mm256_castpd256_pd128(h.y1[K]));
    _mm_store_pd(s.y2, _mm256_castpd256_pd128(h.y2[K]));
}

// The draining's phases 2 to 4 of two sections: stage 1 stops, then stages 2 and 3 run in one vector, and
// each leaves its lanes in the second pass's lanes of its section as it stops.
template <int Sectioned>
__attribute__((always_inline)) inline void PairedDrain(const Lanes<2>& l, Histories<2>& h, int n,
                                                       RoundSlot (&ring)[kSlots], Group& g, bool clear)
{
    constexpr int kSpacing = kSpacingOf<Sectioned>;
    constexpr int depth = 4 * kSpacing;
    // Stage 1 stops: its lanes stay in vector 1's registers until the section's record takes all four.
    const Histories<2> stopped = h;
    FourLaneSection paired;
    PairHalves<1>(l.sections[0], l.sections[1], paired);
    Histories<2> w;
    PairHistories<1>(h, w);
    // A section's histories as the vectors leave them: the second pass's lanes from w's half `lanes`, the
    // first pass's from the record (section 0's, stored as stage 0 stopped) or from `first` (section 1's).
    struct Left
    {
        __m256d x1, x2, y1, y2;
    };
    const auto left = [&](const Left& first, auto low)
    {
        constexpr int lanes = decltype(low)::value;
        return Left{_mm256_blend_pd(first.x1, _mm256_permute2f128_pd(w.x1[0], w.x1[0], lanes), kHigh),
                    _mm256_blend_pd(first.x2, _mm256_permute2f128_pd(w.x2[0], w.x2[0], lanes), kHigh),
                    _mm256_blend_pd(first.y1, _mm256_permute2f128_pd(w.y1[0], w.y1[0], lanes), kHigh),
                    _mm256_blend_pd(first.y2, _mm256_permute2f128_pd(w.y2[0], w.y2[0], lanes), kHigh)};
    };
    EachRound<2 * kSpacing, kSpacing>([&](auto k) __attribute__((always_inline)) {
        Leave<depth, k>(l.da, l.db, n,
                        PairedDrainRound<true>(l, paired, w, At<k - kSpacing>(ring), At<k>(ring)), g);
    });
    // Stage 2 stops: w's lanes 0-1 are section 0's, kept until section 1's are known too.
    const FourLaneSection& s0 = l.sections[0];
    const Left a =
        left({_mm256_load_pd(s0.x1), _mm256_load_pd(s0.x2), _mm256_load_pd(s0.y1), _mm256_load_pd(s0.y2)},
             std::integral_constant<int, 0x00>());
    EachRound<3 * kSpacing, kSpacing>([&](auto k) __attribute__((always_inline)) {
        Leave<depth, k>(l.da, l.db, n,
                        PairedDrainRound<false>(l, paired, w, At<k - kSpacing>(ring), At<k>(ring)), g);
    });
    // Stage 3 stops: w's lanes 2-3 are section 1's.
    const Left b = left({stopped.x1[1], stopped.x2[1], stopped.y1[1], stopped.y2[1]},
                        std::integral_constant<int, 0x11>());
    // One look at both sections: a sum of every history that is a number (v - v is 0) says that each is
    // one, so no lane has a history to clear. A sum that overflowed only sends the histories through the
    // look of each lane.
    bool spoiled = clear;
    if (clear)
    {
        const __m256d sum =
            _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(a.x1, a.x2), _mm256_add_pd(a.y1, a.y2)),
                          _mm256_add_pd(_mm256_add_pd(b.x1, b.x2), _mm256_add_pd(b.y1, b.y2)));
        const __m256d other = _mm256_cmp_pd(_mm256_sub_pd(sum, sum), _mm256_setzero_pd(), _CMP_NEQ_UQ);
        spoiled = _mm256_testz_pd(other, other) == 0;
    }
    StoreHistories(l.sections[0], a.x1, a.x2, a.y1, a.y2, spoiled);
    StoreHistories(l.sections[1], b.x1, b.x2, b.y1, b.y2, spoiled);
}

// Phase I (0 .. 2 S) of the pipeline's draining, rounds n + kSpacing I on, the last being the run's end:
// chain stage I - 1 stops with it. A first pass's stage leaves its lanes' histories in the record; the
// stage of a vector's second pass, the last to stop, leaves the vector's histories there with the first
// pass's lanes kept, and the vector stops. At<k>(ring) holds round n + k.
template <int S, int Sectioned, int I>
__attribute__((always_inline)) inline void Drain(const Lanes<S>& l, Histories<S>& h, ClampedPairLanes& p,
                                                 int n, RoundSlot (&ring)[kSlots], Group& g, bool clear)
{
    constexpr int kSpacing = kSpacingOf<Sectioned>;
    constexpr int depth = 2 * S * kSpacing;
    constexpr int c = I - 1;
    if constexpr (S == 2 && I >= 2)
    {
        // Stages 2 and 3 in one vector from the stop of stage 1 on: phase 2 runs the rest.
        if constexpr (I == 2)
            PairedDrain<Sectioned>(l, h, n, ring, g, clear);
        return;
    }
    if constexpr (c >= 0 && c < S)
        StoreFirstPass<S, c>(l, h);
    else if constexpr (c >= S)
    {
        FourLaneSection& s = l.sections[c - S];
        StoreHistories(s, _mm256_blend_pd(_mm256_load_pd(s.x1), h.x1[c - S], kHigh),
                       _mm256_blend_pd(_mm256_load_pd(s.x2), h.x2[c - S], kHigh),
                       _mm256_blend_pd(_mm256_load_pd(s.y1), h.y1[c - S], kHigh),
                       _mm256_blend_pd(_mm256_load_pd(s.y2), h.y2[c - S], kHigh), clear);
    }
    if constexpr (I < 2 * S)
    {
        constexpr int vectors = ((1 << S) - 1) & ~((1 << (I > S ? I - S : 0)) - 1);
        EachRound<kSpacing * I, kSpacing>([&](auto k) __attribute__((always_inline)) {
            Leave<depth, k>(l.da, l.db, n,
                            Advance<S, Sectioned, false, vectors>(l, h, p, _mm_setzero_ps(), n + k,
                                                                  At<k - kSpacing>(ring), At<k>(ring)),
                            g);
        });
    }
}

// Which lanes of a vector work in a round of a short block: all ones for a working lane.
inline __m256d Working(bool low, bool high)
{
    const long long l = low ? -1 : 0, h = high ? -1 : 0;
    return _mm256_castsi256_pd(_mm256_setr_epi64x(l, l, h, h));
}

// Whether chain stage c has a sample in round r.
template <int Sectioned>
inline bool Works(int c, int r, int n)
{
    constexpr int kSpacing = kSpacingOf<Sectioned>;
    return unsigned(r - kSpacing * (c + 1)) < unsigned(n);
}

// Round r of a block shorter than the pipeline's depth: only the stages with a sample work.
template <int S, int Sectioned>
__attribute__((always_inline)) inline void ShortRound(const Lanes<S>& l, Histories<S>& h, ClampedPairLanes& p,
                                                      int r, int n)
{
    constexpr int kSpacing = kSpacingOf<Sectioned>;
    __m128 s = _mm_setzero_ps();
    if (r < n)
    {
        s = LoadPair(l.da, l.db, r);
        if constexpr (Sectioned != kGathered)
            s = ClampedPairStep(TapsOf<S, Sectioned>(l, r), p, s);
    }
    const float* in = Slot(l.ring, r - kSpacing);
    float* out = Slot(l.ring, r);
    __m256d working[S];
    for (int k = 0; k < S; ++k)
        working[k] = Working(Works<Sectioned>(k, r, n), Works<Sectioned>(S + k, r, n));
    __m128 last = SectionStep<S, 0, true>(l.sections[0], h, _mm_load_ps(in), l.guard, l.endGuard, working[0]);
    if constexpr (S == 2)
    {
        const __m128 first = last;
        last =
            SectionStep<S, 1, true>(l.sections[1], h, _mm_load_ps(in + 4), l.guard, l.endGuard, working[1]);
        _mm_store_ps(out + 4, first);
    }
    _mm_store_ps(out, _mm_movelh_ps(s, last));
    if (Works<Sectioned>(2 * S - 1, r, n))
    {
        const int j = r - 2 * S * kSpacing;
        StorePair(l.da, l.db, j, last);
    }
}

template <int S, int Sectioned, int... I>
__attribute__((always_inline)) inline void Pipeline(const Lanes<S>& l, Histories<S>& h, ClampedPairLanes& p,
                                                    int n, bool clear, std::integer_sequence<int, I...>)
{
    constexpr int kSpacing = kSpacingOf<Sectioned>;
    RoundSlot ring[kSlots];
    Group g;
    (Fill<S, Sectioned, I>(l, h, p, ring, g), ...);
    constexpr int all = (1 << S) - 1;
    constexpr int depth = 2 * S * kSpacing;
    // The middle from depth on: up to a multiple of kSlots one round at a time, then four at a time, then the
    // rest, each in slots known.
    constexpr int aligned = AlignedDepth<S, Sectioned>;
    // The filling's last rounds, which the middle's take their inputs from, wait for them in memory.
    EachRound<depth - kSpacing, kSpacing>([&](auto r) __attribute__((always_inline)) {
        const MemorySlot m{Slot(l.ring, r)};
        m.SetLo(At<r>(ring).lo);
        if constexpr (S == 2)
            m.SetHi(At<r>(ring).hi);
    });
    EachRound<depth, aligned - depth>([&](auto q) __attribute__((always_inline)) {
        Round<S, Sectioned, true, all, true>(l, h, p, q, MemorySlot{Slot(l.ring, q - kSpacing)},
                                             MemorySlot{Slot(l.ring, q)});
    });
    for (int r = aligned; r + kSlots <= n; r += kSlots)
        FourRounds<S, Sectioned>(l, h, p, r);
    // The middle's last rounds back into registers, then the m = n & 3 rounds after its last four there too,
    // each case knowing its slots (round n - m is a multiple of kSlots): round n + k in At<k> from here on.
    const auto finish = [&](auto m) __attribute__((always_inline))
    {
        EachRound<-m - kSpacing, kSpacing>([&](auto k) __attribute__((always_inline)) {
            const MemorySlot slot{Slot(l.ring, k + m)};
            At<k>(ring).lo = slot.Lo();
            if constexpr (S == 2)
                At<k>(ring).hi = slot.Hi();
        });
        EachRound<-m, m>([&](auto k) __attribute__((always_inline)) {
            Round<S, Sectioned, true, all, true>(l, h, p, n + k, At<k - kSpacing>(ring), At<k>(ring));
        });
    };
    static_assert(kSlots == 4);
    switch (n & (kSlots - 1))
    {
    case 0:
        finish(std::integral_constant<int, 0>());
        break;
    case 1:
        finish(std::integral_constant<int, 1>());
        break;
    case 2:
        finish(std::integral_constant<int, 2>());
        break;
    default:
        finish(std::integral_constant<int, 3>());
        break;
    }
    (Drain<S, Sectioned, I>(l, h, p, n, ring, g, clear), ...);
}

// The run over n > 0 samples, after the clamped section (kSteady: its coefficients in sets[0], kMoving:
// sample r's in sets[(r + phase) >> shift]; its histories in z1 and z2) with its answer, the lanes whose
// section output held a NaN; with clear, the histories stored as StoreHistories stores them with clear.
template <int S, int Sectioned>
int Run(FourLaneSection* sections, float* __restrict da, float* __restrict db, int n,
        const BiquadCoefficients* sets, int phase, int shift, double* z1, double* z2, bool clear,
        __m128 endGuard = _mm_set1_ps(1e-15f))
{
    constexpr int kSpacing = kSpacingOf<Sectioned>;
    ClampedPairLanes p = {};
    if constexpr (Sectioned != kGathered)
        p = LoadClampedPair(z1, z2);
    // The histories come into the registers as the filling reaches their stages (Fill), or all at once for
    // a short block.
    Histories<S> h;
    constexpr int depth = 2 * S * kSpacing;
    alignas(16) float ring[8 * kSlots];
    // The steady section's taps are the run's own, so that the middle's rounds read them where no sample
    // store may reach them; the moving section's are read from their records (doubles, which no float store
    // reaches).
    ClampedPairTaps t[1];
    if constexpr (Sectioned == kSteady || Sectioned == kSteadySameOuter)
        t[0] = MakeClampedPairTaps(sets[0].b0, sets[0].b1, sets[0].b2, sets[0].negA1, sets[0].negA2,
                                   CoefficientOffset);
    const Lanes<S> l = {sections, t, sets, phase, shift, da, db, ring, _mm_set1_ps(1e-15f), endGuard};
    if (n >= AlignedDepth<S, Sectioned>)
    {
        // Every stage starts and stops at a round known from n, so no round tests which lanes work.
        Pipeline<S, Sectioned>(l, h, p, n, clear, std::make_integer_sequence<int, 2 * S + 1>());
    }
    else
    {
        // Zeros, so that the lanes of the first rounds that have no sample compute on numbers.
        for (float& v : ring)
            v = 0.0f;
        LoadHistories<S, 0>(sections[0], h);
        if constexpr (S == 2)
            LoadHistories<S, 1>(sections[1], h);
        for (int r = 0; r < n + depth; ++r)
            ShortRound<S, Sectioned>(l, h, p, r, n);
        for (int k = 0; k < S; ++k)
            StoreHistories(sections[k], h.x1[k], h.x2[k], h.y1[k], h.y2[k], clear);
    }
    if constexpr (Sectioned != kGathered)
    {
        _mm_storeu_pd(z1, p.h1);
        _mm_storeu_pd(z2, p.h2);
    }
    return p.nanLanes;
}
} // namespace

void RunTwoPassesAVX2(FourLaneSection* sections, int count, float* da, float* db, int n, bool clear)
{
    if (n <= 0)
        return;
    if (count == 1)
        Run<1, kGathered>(sections, da, db, n, nullptr, 0, 0, nullptr, nullptr, clear);
    else
        Run<2, kGathered>(sections, da, db, n, nullptr, 0, 0, nullptr, nullptr, clear);
}

void RunPassOfTwoSectionsAVX2(FourLaneSection* section, float* da, float* db, int n, bool addGuard)
{
    if (n <= 0)
        return;
    // The first section's lanes take no guard after it; the second's once, or twice with addGuard.
    const float end = addGuard ? 1e-15f : 0.0f;
    Run<1, kGathered>(section, da, db, n, nullptr, 0, 0, nullptr, nullptr, false,
                      _mm_setr_ps(0.0f, 0.0f, end, end));
}

int RunClampedPairThenTwoPassesAVX2(const BiquadCoefficients& section, double* z1, double* z2,
                                    FourLaneSection* sections, int count, float* da, float* db, int n)
{
    if (n <= 0)
        return 0;
    if (count == 1)
        return Run<1, kSteady>(sections, da, db, n, &section, 0, 0, z1, z2, true);
    // The two-section passes follow a stage's low-pass or high-pass section, whose b2 is its b0.
    if (std::memcmp(&section.b0, &section.b2, sizeof section.b0) == 0)
        return Run<2, kSteadySameOuter>(sections, da, db, n, &section, 0, 0, z1, z2, true);
    return Run<2, kSteady>(sections, da, db, n, &section, 0, 0, z1, z2, true);
}

int RunMovingClampedPairThenTwoPassesAVX2(const BiquadCoefficients* sets, int phase, int shift, double* z1,
                                          double* z2, FourLaneSection* sections, int count, float* da,
                                          float* db, int n)
{
    if (n <= 0)
        return 0;
    if (count == 1)
        return Run<1, kMoving>(sections, da, db, n, sets, phase, shift, z1, z2, true);
    return Run<2, kMoving>(sections, da, db, n, sets, phase, shift, z1, z2, true);
}
} // namespace YAudioFilters::Detail

#endif
