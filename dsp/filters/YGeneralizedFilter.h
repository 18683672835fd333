// The generalized filter engine: block entry, per-call records and the per-channel filter memory.
#pragma once

#include "core/containers/YList.h"
#include "dsp/YAudioFiltersVibrato.h"
#include "dsp/filters/YFilter.h"
#include "dsp/filters/YFilterCascade.h"
#include "dsp/filters/YIIRState.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

enum class YFilterKernelFamily : int32_t;

// Runs one block of audio through one filter of any of the 118 filter types while frequency,
// resonance, gain and character move from sample to sample. Filter state and coefficients are double
// precision, samples single precision. The object itself holds only scratch storage for the steady
// path; filter objects live in their FilterHolder and filter memory in ChannelState records, both
// owned by the caller. One engine serves any number of holders and channel states, one call at a time.
// Every operation marked "audio thread" allocates nothing (after Prepare), locks nothing, throws nothing.
class YGeneralizedFilter
{
public:
    // Coefficient input of every filter algorithm's SetParameters.
    struct Parameters
    {
        double Frequency = 1000.0;             // cutoff or centre frequency in Hz
        double SampleRate = 44100.0;           // Hz
        double Resonance = 0.7071067811865476; // Q, already mapped between QMin and QMax
        double Gain = 0.0;                     // dB
        double Character = 0.0;                // type-specific control, 0..1 in the effect
    };

    // One control over one block: Start where the modulation curve is 0, End where it is 1. The steps
    // are added after every sample on the ramped path (0 for a control that does not move).
    struct ParameterRange
    {
        double Start = 0.0;
        double StartStep = 0.0;
        double End = 0.0;
        double EndStep = 0.0;
    };

    class FilterBase;
    class Filter_BiQuad;
    class Filter_Multi;
    class Filter_MultiDouble;
    class Filter_MultiTriple;
    class Filter_Harmonics;
    class Filter_HarmonicsLinear;
    class Filter_Scream;
    class Filter_ScreamLinear;
    class Filter_BandScream;
    class Filter_Formant;
    template <int N, int D>
    class Filter_Comb;
    template <int N, int D>
    class Filter_BComb;
    class Filter_Polymorph;
    template <int N>
    class Filter_PolymorphComb;

    // The per-sample history of one section as the sample paths keep it (z2 in Delays[0], z1 in
    // Delays[2], the other two for paths of their own). Zero when made.
    struct SectionHistory
    {
        // Zeroes the four values.
        void Clear()
        {
            for (double& delay : Delays)
                delay = 0.0;
        }

        double Delays[4] = {0.0, 0.0, 0.0, 0.0};
    };
    static_assert(sizeof(SectionHistory) == 32, "two section histories to a cache line");

    // Filter memory of one channel of one filter chain: the histories of up to 12 sections and the
    // comb filters' delay line. Filter objects hold coefficients only, so one object serves every
    // channel state of its chain. Not copyable (it owns the sections' block-path states).
    struct ChannelState
    {
        ChannelState() = default;
        ~ChannelState();
        ChannelState(const ChannelState&) = delete;
        ChannelState& operator=(const ChannelState&) = delete;

        // Returns the channel to its empty state: section histories zeroed and their block-path states
        // freed, the delay line cleared and its storage freed. CoefficientCounter is not touched.
        // Not for the audio thread (it frees).
        void Reset();
        // Zeroes the section histories (their block-path states start again from silence) and the delay
        // line's content, keeping every storage: a channel that starts over. Audio thread (allocates and
        // frees nothing).
        void ClearMemory();
        // Reset, then reserves the delay line for the longest comb ring the sample rate allows, so
        // that no later filter type change allocates. Call when preparing for processing, not on the
        // audio thread.
        void Prepare(double sampleRate);

        // The sections' per-sample histories, back to back on six cache lines of their own: the look
        // for a non-finite history after every block reads these lines and no others.
        alignas(64) SectionHistory Sections[12];
        // The sections' block-path states (RunSectionBlock), apart from the histories above.
        YAudioFilters::IIRState BlockSections[12];
        YAudioFilters::Vibrato<float> DelayLine;
        // Samples counted for the coefficient updates of a call; only the first channel state's
        // counter of a call is used. Wraps around as an unsigned 32-bit value.
        uint32_t CoefficientCounter = 0;
    };

    struct BlockContext;

    // Owns the filter object of one filter chain (and channel). The object is built inside Storage,
    // so changing the filter type never allocates. Not copyable.
    struct FilterHolder
    {
        static constexpr std::size_t StorageSize = 2048;

        FilterHolder() = default;
        ~FilterHolder();
        FilterHolder(const FilterHolder&) = delete;
        FilterHolder& operator=(const FilterHolder&) = delete;

        // Destroys the filter object, if any; Type becomes -1. Audio thread safe (frees nothing).
        void Release();

        // 10^exponent, the bits of std::pow: kept from the last call, so that a chain whose frequency stands
        // still takes no power block after block. Audio thread.
        double PowerOfTen(double exponent)
        {
            if (!(exponent == LastExponent))
            {
                LastExponent = exponent;
                LastPower = std::pow(10.0, exponent);
            }
            return LastPower;
        }

        // What a call reads every time comes first, next to the head of the object in Storage, so that a
        // steady call reads a few lines in a row.
        FilterBase* Filter = nullptr; // the object in Storage, null at first
        int32_t Type = -1;            // filter type the object was made for, -1 at first
        // What the last call of Process on this holder made of its controls (for the type in Type): the
        // classes' bits and the parameters of the constant controls, kept for a call that says its
        // controls are those of the last call (BlockContext::ControlsAsLastCall). Release drops them.
        bool ControlsKept = false;
        // The last call, its controls every one constant and those kept, left its whole block to the caller
        // as a DeferredPair through the one section of a biquad type designed at its first sample, its
        // interval (SteadyInterval) a power of two: a call with the same controls and interval, two channels
        // in place, whose first sample is again an update, leaves the same pair without the kernel (the
        // design stands, since its parameters are the kept ones). Any other call clears it, Release too.
        bool RepeatsPair = false;
        uint32_t KeptClasses = 0;
        double LastExponent = std::numeric_limits<double>::quiet_NaN(); // never equal: nothing kept yet
        double LastPower = 0.0;
        Parameters KeptParams;
        // The steady sample loop (the one ProcessSteady runs) that Process chose for the kept classes, with
        // the object's kernel family and the channel count and interval it was chosen for: a later call
        // with those controls, that count and that interval runs it without choosing again. Null: none
        // chosen since the controls were last worked out.
        void (*SteadyKernel)(BlockContext& context, YFilterKernelFamily family) = nullptr;
        YFilterKernelFamily SteadyFamily{};
        int32_t SteadyChannels = 0;
        int32_t SteadyInterval = 0;
        alignas(16) unsigned char Storage[StorageSize];
    };

    struct DeferredPair;

    // One call of Process. Fields 1 to 13 are inputs set by the caller before every call; Process
    // fills Params and the Constant flags, clears the Moving flags of controls the type does not use
    // and holds the Polymorph types' character at the middle of its range.
    struct BlockContext
    {
        // Provided, so that each member takes its default by a store of its own: the compiler clears an
        // aggregate of mostly zeros by a string store, which costs the audio thread more in every block.
        BlockContext() noexcept {}

        const float* const* Inputs = nullptr; // ChannelCount arrays of SampleCount samples
        float* const* Outputs = nullptr;      // same shape; may be the Inputs arrays (in place)
        int32_t SampleCount = 0;
        int32_t ChannelCount = 0;
        double SampleRate = 44100.0;           // Hz
        ChannelState* ChannelStates = nullptr; // ChannelCount consecutive records (at least one)
        int32_t FilterType = 1;                // 0..117
        FilterHolder* Holder = nullptr;
        int32_t UpdateInterval = 8; // coefficients recomputed every UpdateInterval samples
        bool FrequencyMoving = false;
        bool ResonanceMoving = false;
        bool GainMoving = false;
        bool CharacterMoving = false;
        ParameterRange FrequencyRange; // log10 of Hz
        ParameterRange ResonanceRange; // 0..1, mapped to QMin..QMax by r^4
        ParameterRange GainRange;      // dB
        ParameterRange CharacterRange; // 0..1
        double QMin = 0.05;
        double QMax = 100.0;
        // Per-sample modulation positions (0..1 in the effect). The last three may be null; then the
        // frequency curve's shape serves them. On the steady path the given arrays are rewritten in
        // place with final values (Hz, Q, dB, character); the frequency curve holds Hz at the samples
        // the coefficients are updated on (all of them at UpdateInterval 1) and unspecified values
        // between them. Distinct arrays.
        float* FrequencyCurve = nullptr;
        float* ResonanceCurve = nullptr;
        float* GainCurve = nullptr;
        float* CharacterCurve = nullptr;
        Parameters Params;
        bool FrequencyConstant = false;
        bool ResonanceConstant = false;
        bool GainConstant = false;
        bool CharacterConstant = false;
        // Set by the caller whose type, Moving flags, ranges, SampleRate, QMin and QMax are bit for bit
        // those of the last call on this Holder: Process then takes what that call made of the controls
        // from the holder instead of working it out again.
        bool ControlsAsLastCall = false;
        // When set (and empty), a steady run of one section on two channels in place over the whole block
        // may be left here for the caller instead of run (see DeferredPair).
        DeferredPair* Deferred = nullptr;
        // Set by Process to -1 (unknown); a kernel that ran every sample of two channels through one
        // clamped section pair sets the channels (bit 0, bit 1) whose outputs hold a NaN, the only outputs
        // of such a section that are not finite, so that the memory check need not look at them again.
        int32_t OutputNaNChannels = -1;
        // When set, a cascade of two sections that the caller runs over both channels' outputs right after
        // the call (FollowingPass->ProcessChannels(FollowingStates, FollowingStride, Outputs, 2, SampleCount,
        // true)): a two-channel run through a section redesigned at every sample may take it in the same
        // loop, in place, and then sets FollowingPassRan, the states' histories moved on as that call moves
        // them. Left false otherwise, the pass not run.
        const YAudioFilters::FilterCascade* FollowingPass = nullptr;
        YAudioFilters::IIRState* FollowingStates = nullptr;
        int32_t FollowingStride = 0;
        bool FollowingPassRan = false;
    };

    // A run of one clamped section on two channels in place that Process left to its caller, steady
    // (Detail::RunClampedSectionPair's) or through the designs of the block's updates
    // (Detail::RunClampedSectionPairSchedule's), with the memory check that follows it: the caller runs it
    // before anything reads the samples or the channels' states, alone (RunDeferred) or together with what
    // comes after it, then hands back the histories and the channels that gave a NaN (CompleteDeferred).
    // Empty while States is null. Audio thread.
    struct DeferredPair
    {
        // Enough for a block of 8192 samples updated every 8 (or 4096 every 4), the run before its first
        // update included: the long blocks of the usual intervals wait to run with what follows as short
        // ones do.
        static constexpr int32_t MaxSets = 1025;
        YAudioFilters::BiquadCoefficients Coefficients{}; // a steady run's
        // A moving run's (SetCount of them, 0 for a steady run): sample i through Sets[(i + Phase) >> Shift].
        // Left uncleared: a run writes the sets it reads, so the pages of sets no block needs stay untouched.
        YAudioFilters::BiquadCoefficients Sets[MaxSets];
        int32_t SetCount = 0;
        int32_t Phase = 0;
        int32_t Shift = 0;
        double Z1[2] = {}; // channel k's histories for the run, written back by CompleteDeferred
        double Z2[2] = {};
        ChannelState* States = nullptr; // the two channels' states; null: nothing waits
        float* Data[2] = {};
        int32_t SampleCount = 0;
        uint64_t SpoiledInputs = 0; // the channels whose input held a NaN or an infinity

        // Takes a steady run of two channels in place over n samples through `coefficients`, the histories
        // those of the states' first sections.
        void Hold(const YAudioFilters::BiquadCoefficients& coefficients, ChannelState* states,
                  float* const* data, int32_t n)
        {
            Coefficients = coefficients;
            SetCount = 0;
            for (int32_t c = 0; c < 2; ++c)
            {
                Z1[c] = states[c].Sections[0].Delays[2];
                Z2[c] = states[c].Sections[0].Delays[0];
                Data[c] = data[c];
            }
            SampleCount = n;
            States = states;
        }
    };

    // Runs a waiting pair alone and completes it; nothing when empty.
    static void RunDeferred(DeferredPair& pair);
    // After the pair's run: its histories into the states, then the memory check Process skipped, the
    // channels (bit 0, bit 1) in nanChannels counting as outputs that held a NaN. Leaves the pair empty.
    static void CompleteDeferred(DeferredPair& pair, int nanChannels);

    static constexpr int32_t FilterTypeCount = 118;

    YGeneralizedFilter() = default;
    YGeneralizedFilter(const YGeneralizedFilter&) = delete;
    YGeneralizedFilter& operator=(const YGeneralizedFilter&) = delete;

    // Sizes the scratch curves for blocks of up to maximumBlockSize samples, so that Process never
    // allocates for such blocks. Not for the audio thread.
    void Prepare(int32_t maximumBlockSize);

    // Processes one block (audio thread). Replaces the holder's filter object when the type changed
    // (in its own storage), evaluates constant controls once, then runs the steady or ramped sample
    // loop. A type outside 0..117 or a missing holder filter passes the input through unchanged; an
    // UpdateInterval below 1 counts as 1. Leaves the curve pointers and UpdateInterval as given. Afterwards a
    // section whose history is no longer finite is zeroed, and a channel whose input or output holds a
    // NaN or an infinity gets all its filter memory zeroed: such a sample spoils its block only.
    void Process(BlockContext& context);

    // What Process does with a call whose controls are the last call's (BlockContext::ControlsAsLastCall) on
    // the holder, of type `type`, two channels in place on data[0] and data[1] over n samples, interval as
    // UpdateInterval and `pair` as Deferred, where its last call left its block as a pair it may leave again
    // (FilterHolder::RepeatsPair): the same pair, for a caller that reads nothing else of the context
    // Process would fill. False, having changed nothing, where the call needs Process. Audio thread.
    static bool LeavePairAgain(const FilterHolder& holder, int32_t type, ChannelState* states,
                               float* const* data, int32_t n, int32_t interval, DeferredPair& pair);

    // Whether Process would read the context's curves: its type is valid and one of the controls that
    // type uses moves or spans a range. Changes nothing; any thread. A caller may leave the curves
    // unfilled (or null) when this answers false.
    static bool ReadsCurves(const BlockContext& context);

    // The first sample from which Process, given the context as it stands, reads the frequency curve
    // only at every UpdateInterval-th sample and no other curve at all (SampleCount when it reads none of
    // the block's samples); -1 when it may read any sample: the controls steady and only the frequency
    // spanning a range, the holder already running the type (no new object restarts the count), the
    // interval a power of two above 1. Changes nothing; the caller may then fill only those samples.
    static int32_t UpdateSamplesRead(const BlockContext& context);

    // Makes sure the holder owns a filter object for the type (0..117): true when it installed a new
    // object, false when the holder already had the type (or the type is invalid). Audio thread safe.
    static bool CreateFilter(FilterHolder& holder, int32_t filterType);

    // The display name of a filter type ("LP 6" .. "Polymorph 4"); "" outside 0..117.
    static const char* GetFilterTypeName(int32_t filterType);

    // The sample loops: the steady path (curves already hold final values) and the ramped path
    // (curves are 0..1 shapes mapped between moving range ends). Called by Process with a context
    // whose Constant flags, Params and curve pointers are set. Audio thread.
    static void ProcessSteady(BlockContext& context);
    static void ProcessRamped(BlockContext& context);

    // Highest frequency handed to a filter: just below half the sample rate.
    static double HoldBelowNyquist(double frequency, double sampleRate)
    {
        const double limit = sampleRate * 0.4999;
        return frequency > limit ? limit : frequency;
    }

private:
    struct ControlClasses;
    // The Moving flags of the controls the context's type uses and the Constant flags, a polymorph type's
    // character held at the middle of its range; changes nothing. The context's type must be valid.
    static ControlClasses ClassifyControls(const BlockContext& context);
    // The pair the holder's last call left, again, where the call allows it (FilterHolder::RepeatsPair):
    // true when it did, false, having changed nothing, when the call takes the full path. Audio thread.
    static bool RepeatPair(BlockContext& context);
    // The steady loop ProcessSteady would run for the context (its Constant flags set), kept in the
    // context's holder with what it was chosen for (FilterHolder::SteadyKernel). Audio thread.
    static void ChooseSteadyKernel(const BlockContext& context);
    void ComputeSteadyCurves(BlockContext& local);
    // x[i] = e^((x[i] * scale + offset) * factor) for the n values of a curve whose every sample is an
    // update sample, the exponent in single precision as MulCI, AddCI and MulCI one after the other give it:
    // the exact exponential within 1e-11 rounded to float (YLogExp's paired series), so within a unit in the
    // last place of the library's and of the plain series', where the exponents lie within -80 ... 80
    // (finite Hz); else the library's.
    static void ExpOfEach(float* x, int32_t n, float scale, float offset, float factor);
    // Makes the scratch curves hold at least `count` samples each, grown to the next power of two (allocates
    // only to grow them).
    void ReserveScratch(int32_t count);
    // The channels (one bit each, from 63 on the last) whose input holds a NaN or an infinity.
    static uint64_t NonFiniteChannels(const float* const* inputs, int32_t channels, int32_t n);
    // Zeroes the histories of sections left non-finite; a channel whose input (a bit of spoiledInputs) or
    // output held a NaN or an infinity gets all its filter memory zeroed, its delay line included.
    static void ResetNonFiniteMemory(const BlockContext& context, uint64_t spoiledInputs);
    static void ResetNonFiniteMemory(ChannelState& state, bool outputFinite);
    // ResetNonFiniteMemory of a pair's two channels, those in `spoiled` (bit 0, bit 1) as spoiled outputs.
    static void ResetNonFinitePair(ChannelState* states, uint64_t spoiled);

    // The resonance, gain and character curves' scratch, m_scratchCapacity samples each, in one block
    // left uncleared: every use writes a curve before reading it, so the pages of curves a setting never
    // moves are never written.
    std::unique_ptr<float[]> m_scratch;
    int32_t m_scratchCapacity = 0;
};
