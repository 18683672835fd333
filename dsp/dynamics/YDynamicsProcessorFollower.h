// YDynamicsProcessorFollower: the level follower's settings, its prepared processor and channel state.
#pragma once

#include "dsp/YMovingAverage.h"
#include "dsp/YMovingMaximum.h"
#include "dsp/envelopes/YEnvelope.h"
#include "dsp/envelopes/YEnvelopeComputer.h"

#include <cstdint>

class YString;
struct YStoreContext;

// Turns blocks of power values (mean squares) into a smooth amplitude envelope: RMS window (exponential
// or true moving average), peak hold (exponential decay or true moving maximum), eight attack and eight
// release laws and six release-time modes, two of them ("Custom", "Custom (logarithmic)") following curves
// the user draws. The object itself is the settings record; Prepare derives a YAttackReleaseProcessor from
// it (the processor also keeps the drawn curves), and Process runs one ChannelState.
class YDynamicsProcessorFollower
{
public:
    enum YReleaseTimeMode : int32_t
    {
        Manual = 0,
        Automatic,
        AutomaticFast,
        Linear1,
        Linear2,
        Opto
    };
    static constexpr int ReleaseTimeModeCount = 6;

    struct ChannelState;

    // What Prepare derives from the settings, read by Process and by the step functions.
    class YAttackReleaseProcessor
    {
    public:
        // The curve law of the attack or the release side.
        enum Mode : int32_t
        {
            Slowest = 0,
            Slow,
            Medium,
            Fast,
            Fastest,
            Extreme,
            Custom,
            CustomLogarithmic
        };
        static constexpr int ModeCount = 8;

        // Moves the state's Level towards `target`; c in 0..1, near 1 moves slowly.
        using StepFunction = void (*)(ChannelState& state, double target, double c);
        // Adapts the state's release coefficient; `parameters` are the six ReleaseTimeParameters.
        using ReleaseTimeFunction = void (*)(const double* parameters, ChannelState& state);

        double SampleRate = 0.0;
        bool TrueRMS = false;
        bool RMSOff = true; // the RMS window is shorter than 1e-20 samples
        double RMSSamples = 0.0;
        double RMSInputWeight = 0.0; // 1 - c of the exponential RMS
        double RMSFeedback = 0.0;    // c of the exponential RMS
        bool TrueHold = false;       // true hold on and a hold longer than one sample
        double HoldDecay = 0.0;
        int32_t HoldLength = 0; // samples
        double AttackCoefficient = 0.0;
        int32_t ReleaseTimeMode = Manual;
        double ManualReleaseCoefficient = 0.0;
        double MinimumLevel = 0.0; // a floor for the output when at least 1e-5
        // The user's curves of the custom laws: the weight of a step as a function of the level
        // difference d (x 0..1, y 0..4; d beyond 1 takes the value at 1). Edited by the owner, stored by
        // StoreShapes; they take effect at the next Prepare.
        YEnvelope CustomAttackShape;
        YEnvelope CustomReleaseShape;
        // Built from the curves by Prepare while their side's law is a custom one. The custom steps move
        // their evaluation cursors, so one processor runs on one thread at a time.
        mutable YEnvelopeComputer AttackShapeComputer;
        mutable YEnvelopeComputer ReleaseShapeComputer;
        double ReleaseTimeParameters[6] = {0, 0, 0, 0, 0, 0};
        StepFunction AttackStep = SmoothLinear;
        StepFunction ReleaseStep = SmoothLogarithmic;
        ReleaseTimeFunction ReleaseTimeStep = ReleaseTimeManual;

        // Everything zeroed, the laws of the default settings, both curves at their defaults (ResetShapes).
        // Allocates the curves' points and the computers' item storage.
        YAttackReleaseProcessor();

        // Both curves back to their default: y range 0..4, the two end points (0, 1) and (1, 1), a flat
        // weight of 1 (the custom laws then move like the linear one).
        void ResetShapes();
        // Stores both curves into the sub-items "CustomAttackShape" and "CustomReleaseShape" of the
        // context's item (rewriting them), or loads them from those sub-items, by the context's direction;
        // a curve whose sub-item is missing keeps its points. Not for the audio thread.
        void StoreShapes(YStoreContext& context);

        // The step functions, indexed by Mode: attack laws and release laws.
        static const StepFunction AttackTable[ModeCount];
        static const StepFunction ReleaseTable[ModeCount];

        static void SmoothLogarithmic(ChannelState& s, double x, double c);
        static void SmoothSquareRoot(ChannelState& s, double x, double c);
        static void SmoothLinear(ChannelState& s, double x, double c);
        static void SmoothSquared(ChannelState& s, double x, double c);
        static void AttackMedium(ChannelState& s, double x, double c);
        static void AttackExtreme(ChannelState& s, double x, double c);
        static void ReleaseFastest(ChannelState& s, double x, double c);
        static void ReleaseExtreme(ChannelState& s, double x, double c);
        static void AttackCustom(ChannelState& s, double x, double c);
        static void AttackCustomLogarithmic(ChannelState& s, double x, double c);
        static void ReleaseCustom(ChannelState& s, double x, double c);
        static void ReleaseCustomLogarithmic(ChannelState& s, double x, double c);

        static void ReleaseTimeManual(const double* p, ChannelState& s);
        static void ReleaseTimeAutomatic(const double* p, ChannelState& s);
        static void ReleaseTimeAutomaticFast(const double* p, ChannelState& s);
        static void ReleaseTimeLinear1(const double* p, ChannelState& s);
        static void ReleaseTimeByLevel(const double* p, ChannelState& s);
        static void ReleaseTimeByLevelNoThreshold(const double* p, ChannelState& s);

        // The mode of a name, ignoring case; empty or unknown text gives Fast.
        static Mode ParseMode(const YString& text);
        // The name of a mode ("Slowest" .. "Custom (logarithmic)"); empty outside 0..7.
        static YString GetModeName(int32_t mode);
    };

    // One follower channel (several channels mixed to one power signal share one state).
    struct ChannelState
    {
        double HoldLevel = 0.0;    // output of the RMS and hold stage, power domain
        double Level = 0.0;        // the envelope
        double BlockMaximum = 0.0; // largest output of the last block
        double ReleaseCoefficient = 0.0;
        double ReleaseTime = 0.0; // adaptive release time, samples
        YMovingAverage Average;   // true RMS window
        YMovingMaximum Maximum;   // true hold window
        int8_t UpdateCounter = 0; // 0 .. 15
        const YAttackReleaseProcessor* Processor = nullptr;
    };

    double SampleRate = 0.0; // Hz, set by the owner before Prepare
    double Attack = 0.001;   // s
    double Release = 0.01;   // s
    double AutoReleaseSpeed = 0.1;
    double Threshold = 0.3; // linear amplitude
    double RMSLength = 0.0; // s
    double PeakHold = 0.0;  // s
    bool TrueRMS = true;
    bool TrueHold = true;
    int32_t ReleaseTimeMode = Manual;
    int32_t AttackMode = YAttackReleaseProcessor::Fast;
    int32_t ReleaseMode = YAttackReleaseProcessor::Fast;

    // The defaults (the sample rate is left to the owner).
    YDynamicsProcessorFollower() = default;

    // Stores or loads "Attack", "Release", "AutoReleaseSpeed", "Threshold", "RMSLength", "PeakHold",
    // "TrueRMS", "TrueHold", "ReleaseTimeMode", "AttackMode", "ReleaseMode". Absent attributes leave
    // their field, except "TrueHold" (absent means off); non-finite or negative loaded numbers are
    // ignored. Not for the audio thread.
    void Store(YStoreContext& context);

    // The mode of a name, ignoring case; empty or unknown text gives Fast.
    static int32_t ParseMode(const YString& text);
    // The release-time mode of a name, ignoring case; empty or unknown text gives Manual.
    static int32_t ParseReleaseTimeMode(const YString& text);
    // "Manual" .. "Opto"; empty outside 0..5.
    static YString GetReleaseTimeModeName(int32_t mode);

    // Derives the processor from the settings. Modes outside their ranges take the defaults. A
    // threshold at or near 1 keeps the span (1 - threshold) of the level laws at 0.001 or more. Builds
    // the shape computer of a side whose law is custom from that side's curve (a point of an unknown
    // type leaves the computer with the segments built before it) and keeps the other computer and
    // MinimumLevel. Allocates only when a curve needs more segments than its computer has held; throws
    // nothing.
    static void Prepare(YAttackReleaseProcessor& processor, const YDynamicsProcessorFollower& settings);
    // Zeroes the level, envelope, block maximum, release coefficient, adaptive release time, counter.
    static void ResetState(ChannelState& state);
    // Binds a state to a prepared processor and sizes its windows (allocates: call in preparation).
    static void PrepareState(const YAttackReleaseProcessor& processor, ChannelState& state);
    // Replaces n power values (not negative) with n envelope values. A block whose values leave the
    // state non-finite (a NaN or an infinity among them) resets the state, its windows and its block
    // maximum afterwards, as ResetState and PrepareState would, so only that block is lost. Audio
    // thread; no allocation.
    static void Process(const YAttackReleaseProcessor& processor, ChannelState& state, float* buffer, int n);
    // Process for a reader of some of the block's envelope values only: where the logarithmic release runs
    // over the block in its series form, the values of its releases wait as their exponents in `exponents`
    // (n values) for CompleteLevels, the block maximum is left at -1 (not known), and the answer is true;
    // else the block is Process's and the answer is false. The state moves as Process moves it.
    static bool ProcessWaiting(const YAttackReleaseProcessor& processor, ChannelState& state, float* buffer,
                               double* exponents, int n);
    // The values of a block ProcessWaiting left waiting, Process's bits, at samples first, first + interval,
    // ... below n (interval 1 or more), or at every sample for a first below 0.
    static void CompleteLevels(float* buffer, const double* exponents, int n, int first, int interval);
    // CompleteLevels at samples first, first + interval, ... (first 0 or more) with each value then
    // YFollowerPasses::ScaledLevels's min(max(value factor, 0), 1), those bits, in the same pass.
    static void CompleteScaledLevels(float* buffer, const double* exponents, int n, int first, int interval,
                                     float factor);

private:
    // CompleteLevels at samples first, first + interval, ..., and ScaledLevels by *factor after where
    // factor is given.
    static void CompleteEvery(float* buffer, const double* exponents, int n, int first, int interval,
                              const float* factor);
    static bool Run(const YAttackReleaseProcessor& processor, ChannelState& state, float* buffer, int n,
                    double* waiting);
};
