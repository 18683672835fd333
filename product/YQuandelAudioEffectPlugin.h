// YQuandelAudioEffectPlugin: the filter modulation effect, YQuandel's DSP object.
#pragma once

#include "core/containers/YFirstUseArray.h"
#include "core/containers/YZeroedArray.h"
#include "dsp/YSwitchFade.h"
#include "dsp/YWaveShaper.h"
#include "dsp/dynamics/YDynamicsProcessorFollower.h"
#include "dsp/equalizer/YEqualizerProcessor.h"
#include "dsp/filters/YFilterCascade.h"
#include "dsp/filters/YGeneralizedFilter.h"
#include "dsp/filters/YIIRState.h"
#include "gui/controls/YControlEvents.h"
#include "plugin/YEqualizerAutomationAdapter.h"
#include "plugin/midi/YMIDIProcessorBase.h"
#include "product/YModulationPluginBaseSyncSimple.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

class YCaptionButton;
class YControl;
class YEqualizerEditor;

// The product's DSP object: 58 parameters, an LFO (the modulation base) that can follow the host's
// tempo and be restarted by notes, a level follower of the main or side-chain input with its own
// six-band equalizer, note-following of the filter frequencies, and two filter stages of the generalized
// filter engine, each with drive, saturation, a 20 Hz high-pass, gain and clipping, followed by an output
// saturation, high-pass, gain, clipping and the dry/wet mix.
//
// The effect plug-in base creates it through YQuandelAudioEffectPluginInterface, prepares it (Prepare,
// Update, RestartSmoothing), runs Process per sub-block under its processing lock and stores it. At most
// 8 channels. Process, the MIDI follow processors and an Update that the effect base runs before a
// sub-block are on the audio thread and allocate nothing; buffers are sized by Prepare for the largest
// sub-block (SetMaximumSubBlock). Everything else runs on the main thread.
class YQuandelAudioEffectPlugin : public YModulationPluginBaseSyncSimple
{
public:
    // Description indexes. A filter parameter of filter f (0 or 1) is the filter 1 index + 19 f.
    enum Parameter : int32_t
    {
        DryWet = 0,
        Saturation = 1,
        Gain = 2,
        Clipping = 3,
        FilterGroup = 4,
        FilterEnabled = 5,
        Drive = 6,
        DriveMode = 7,
        FilterSaturation = 8,
        OutputGain = 9,
        Clip = 10,
        Frequency = 11,
        FrequencyRange = 12,
        Resonance = 13,
        ResonanceRange = 14,
        FilterGain = 15,
        GainRange = 16,
        Character = 17,
        CharacterRange = 18,
        Trim = 19,
        Quality = 20,
        Type = 21,
        FollowMIDIOffset = 22,
        FollowerGroup = 42,
        FollowerEnabled = 43,
        FollowerDepth = 44,
        FollowerAttack = 45,
        FollowerRelease = 46,
        FollowerRMS = 47,
        FollowerMax = 48,
        FollowerSideChain = 49,
        LFOPanel = 50,
        LFORate = 51,
        LFOPhaseDifference = 52,
        LFOOverride = 53,
        LFOInvert = 54,
        Sync = 55,
        SyncLength = 56,
        SyncPhase = 57,
        ParameterCount = 58,
    };
    static constexpr int32_t FilterStride = 19;
    static constexpr int32_t FilterCount = 2;
    static constexpr int32_t MaxChannels = 8;

    // The index of a filter parameter (given by its filter 1 index) of filter `filter`.
    static constexpr int32_t FilterParameter(int32_t filter, int32_t index)
    {
        return index + FilterStride * filter;
    }
    // Whether a filter type (0 ... 117) uses Resonance and its range, and Gain and its range. Character
    // serves the types above 44, its range those from 45 to 113 (a polymorph keeps its character).
    // Inline: each filter stage asks them in every block.
    static bool UsesResonance(int32_t type)
    {
        return type != 0 && type != 11 && !(type >= 90 && type <= 113);
    }
    static bool UsesGain(int32_t type) { return (type >= 42 && type <= 44) || (type >= 57 && type <= 117); }
    // The controls a filter type uses, one bit each: frequency (every type), resonance, gain, character.
    static constexpr int32_t ControlCount = 4;
    static uint32_t UsedControls(int32_t type)
    {
        return 1u | (UsesResonance(type) ? 2u : 0u) | (UsesGain(type) ? 4u : 0u) | (type > 44 ? 8u : 0u);
    }
    // Samples between coefficient updates of a "Quality" item (64, 16, 8, 4, 1); 8 outside 0 ... 4.
    // Inline: each filter stage asks it in every block.
    static int32_t GetUpdateInterval(int32_t quality)
    {
        constexpr int32_t intervals[5] = {64, 16, 8, 4, 1};
        return quality >= 0 && quality < 5 ? intervals[quality] : 8;
    }

    // A waveshaper stage: y = sign(x) curve(|x|), out = x (1 - w) + w (y + a (y - x)^2), in doubles.
    struct Shape
    {
        YWaveShaper curve;
        double w = 1.0;
        double oneMinusW = 0.0;
        double a = 0.0;

        // Sets the mix w (1 - w follows) and the even-harmonic factor a.
        void Set(double mix, double evenHarmonics);
        // Shapes n samples in place. Audio thread.
        void Apply(float* samples, int32_t n) const;
        // Shapes n samples of each of `count` channels in place, the channels through the curve together
        // where they fit in one stretch: the same bits as one channel after the other. Audio thread.
        void Apply(float* const* channels, int32_t count, int32_t n) const;

    private:
        // The values a shaping pass takes at a time.
        static constexpr int32_t Stretch = 64;
        // shaped[i] = |x[i]| in double.
        static void Magnitudes(const float* x, int32_t m, double* shaped);
        // x[i] mixed with the curve's value of its magnitude, shaped[i].
        void Mix(float* x, int32_t m, const double* shaped) const;
    };

    // Sets one filter's "Frequency" from the notes that pass its settings. A sub-processor of the MIDI
    // reset processor, so every note the effect receives reaches it. Audio thread, like every MIDI
    // processor; its settings are plain fields written by the main thread.
    class YFilterFollowMIDIProcessor : public YMIDIProcessorBase
    {
    public:
        // The defaults below; named "YQuandel".
        YFilterFollowMIDIProcessor();

        // A note-on that passes the settings, in order (enabled, a note-on, first note of its channel when
        // asked, note range, channel, velocity range within 1e-20, an owner), sets the filter's
        // "Frequency" to log10(440 x 2^((note + offset - 69) / 12)) within its range, "Follow MIDI
        // offset" giving the offset in semitones, and tells the host of the change.
        void ProcessNotePerform(YMIDINoteEvent& event) override;
        // Stores or loads "Enabled", "NoteOnOnlyFirst", "MinVelocity", "MaxVelocity", "Channel",
        // "MinNote", "MaxNote"; a value at its default is not written (and a stale attribute removed);
        // a missing attribute loads the default; loaded values are kept in their ranges (velocities
        // 0 ... 1, notes 0 ... 127, channel 0 ... 16, NaN the default). A context without item does
        // nothing. Main thread.
        void Store(YStoreContext& context);

        YQuandelAudioEffectPlugin* product = nullptr;
        int32_t filterIndex = 0;
        bool enabled = false;
        bool noteOnOnlyFirst = false;
        double minVelocity = 0.0;
        double maxVelocity = 1.0;
        int32_t minNote = 0;
        int32_t maxNote = 127;
        // 0 every channel, else the MIDI channel 1 ... 16.
        int32_t channel = 0;
    };

    // The panel of one filter's MIDI follow settings (YFilterFollowMIDIProcessorEditor.h) and the
    // follower equalizer's window (YFollowerEqSettings.h).
    class YFilterFollowMIDIProcessorEditor;
    class FollowerEqSettings;

    // Every parameter at its default, filter 1 on and filter 2 off, sample rate 0 (Update waits for
    // Prepare).
    YQuandelAudioEffectPlugin();
    ~YQuandelAudioEffectPlugin() override;

    // Rate and sync (modulation base); the side-chain bus; each filter's parameters enabled by its type;
    // the LFO phase offsets of the channels; the follower's settings. Under the processing lock; a change of
    // an enabled flag is kept for one description-change call from ProcessUpdate. Nothing before Prepare.
    void Update() override;
    // The modulation base's sub-items, "MIDIFollow1" and "MIDIFollow2", the attribute "FollowerEqEnabled"
    // and the sub-item "FollowerEq" (after loading, the equalizer rebuilds its filters).
    void Store(YStoreContext& context) override;
    // The sub-item "MIDIFollow" of a filter preset holds that filter's MIDI follow settings (index 5 or
    // 24, the filter's switch panel; other indexes do nothing).
    void StoreGroupExtras(int32_t index, YStoreContext& context) override;
    // Sets up every processing state for the rate and at most 8 channels and sizes the buffers for the
    // largest sub-block. Main thread, under the effect base's locks. Answers 0.
    int32_t Prepare(int32_t channels, double sampleRate) override;
    // One sub-block: the LFO and follower control signal, the two filter stages and the output stage.
    // The transport's tempo and position drive the LFO's host sync (below 0 or not finite: unknown).
    // `sideChainInputs` may be null or hold null channels (read as silence); inputs and outputs hold the
    // channel count's channels (a null input reads as silence). A block longer than the largest sub-block
    // runs in pieces. Audio thread; takes the processing lock.
    void Process(const YHostTransport& transport, float** inputs, float** sideChainInputs, float** outputs,
                 int32_t samples) override;
    // Only the follower reads the side-chain, and only with "FollowerSideChain" on: while neither that
    // parameter nor the setting Update last took is on, the block reads none of it.
    bool ReadsSideChain() override;
    // True: a block in place keeps a copy of the dry signal where the mix reads it.
    bool ProcessesInPlace() const override { return true; }
    // 0.
    int32_t Query102() override;
    // 16384: the filters may ring on after the input falls silent.
    int32_t GetTailSamples() override;
    // The synchroniser's panel, "Length" and "Phase" at 55 ... 57.
    void SetupHostSyncParameters() override;
    // The modulation base's editor pieces, then on each filter panel the caption button "MIDIFollow"
    // and the tab's enable switch bound to the filter's switch, and on the follower panel the caption
    // button "Equalizer". A panel the editor did not build gets nothing. Main thread.
    void AttachEditor(void** editor) override;
    // A new MIDI follow settings window of filter `filter` (0 or 1) replaces the one opened before, for
    // whichever filter, and is shown beside the editor. Main thread.
    void OpenMIDIFollowSettings(int32_t filter);
    // A new follower equalizer window replaces the one opened before and is shown beside the editor.
    // Main thread.
    void OpenFollowerEqSettings();
    // The last window each opened (they outlive the editor); null before the first.
    YControl* GetMIDIFollowWindow() const { return m_midiFollowWindow.get(); }
    YControl* GetFollowerEqWindow() const { return m_followerEqWindow.get(); }

    YPluginParameterDescriptor& GetParameter(int32_t index) { return m_parameters[index]; }
    bool& FilterEnabledFlag(int32_t filter) { return m_filterEnabled[filter]; }
    bool& FollowerEnabledFlag() { return m_followerEnabled; }
    bool& FollowerEqEnabledFlag() { return m_followerEqEnabled; }
    bool IsFollowerSideChainActive() const { return m_followerSideChain.load(std::memory_order_relaxed); }
    YEqualizerProcessor& GetFollowerEqualizer() { return m_followerEq; }
    YEqualizerAutomationAdapter& GetFollowerEqualizerAdapter() { return m_followerEqAdapter; }
    // The follower's prepared processor (Update prepares it anew from the parameters).
    YDynamicsProcessorFollower::YAttackReleaseProcessor& GetFollowerProcessor()
    {
        return m_followerProcessor;
    }
    YFilterFollowMIDIProcessor& GetFollowProcessor(int32_t filter) { return m_follow[filter]; }
    double GetPhaseOffset(int32_t channel) const { return m_phaseOffsets[channel]; }

private:
    void SetupParameters();
    void SetupFilterParameters(int32_t filter);
    // The parameter panel's grids, spans and the LFO panel's ratios.
    void SetupPanelLayout();
    // Enables each filter's parameters by its type; answers whether a flag changed.
    bool UpdateEnabledByType();
    // One block of at most the largest sub-block; a missing output channel leaves it unprocessed.
    void ProcessPiece(const YHostTransport& transport, float* const* inputs, float* const* sideChainInputs,
                      float* const* outputs, int32_t n);
    // The follower signal (mean square, envelope, normalised to 0 ... 1) into `target`.
    // With waiting, the values of the logarithmic release may wait as exponents and the normalising waits
    // too, for FinishFollower.
    void ComputeFollower(float* const* sources, float* target, int32_t n, bool waiting);
    // ComputeFollower's values of `target` finished at samples first, first + interval, ... (every sample
    // for a first below 0): their waiting exponentials, then the normalising to 0 ... 1.
    void FinishFollower(float* target, int32_t n, int32_t first, int32_t interval);
    // The block's control signal of each LFO channel (m_lfo): the LFO, mixed with the follower by its
    // depth. Made when the first filter stage reads it; a block in which no stage reads it only advances
    // the LFO's transition records.
    struct BlockControl
    {
        const float* table = nullptr;
        int32_t channels = 1;
        bool ready = false;
        bool followerOnly = false;
        bool depthMoves = false;
        double depthStart = 0.0;
        float depthSlope = 0.0f;
        // At 0 or more, only samples first, first + interval, ... of the control were made.
        int32_t first = -1;
        int32_t interval = 1;
    };
    // With first at 0 or more, only samples first, first + interval, ... of the control are made where the
    // LFO allows it (the others hold any numbers): for a block whose one reader reads only those.
    void ComputeControl(BlockControl& control, int32_t n, int32_t first = -1, int32_t interval = 1);
    // One filter stage in place; `audible` is false while the stage's own fade stands at silence, so
    // that a type change need not fade.
    void ProcessFilter(int32_t filter, float* const* outputs, BlockControl& control, int32_t n, bool audible);
    // Brings the engine slots of a filter up to its type and coefficient interval: the interval applies
    // at once; a new type fades in on the other slot (from silence of its memory) while the playing one
    // fades out, a later change waiting for the fade's end; without a playing type or while inaudible the
    // type applies at once.
    void UpdateSlots(int32_t filter, int32_t type, int32_t interval, bool audible);
    // Sets the ranges and moving flags of the controls that stage `filter`'s playing type `type` and,
    // while a type change fades, its fading-in type `nextType` (else `type`) use in the block record of
    // n samples, and answers whether the engine reads the control curve for either type.
    // `planned`: the block runs a kept plan (m_plan), so the parameters the kept controls were made of
    // stand as they were.
    bool SetStageControls(int32_t filter, int32_t type, int32_t nextType, int32_t n,
                          YGeneralizedFilter::BlockContext& block, bool planned);
    // SetStageControls where the controls of the last block do not serve: they are made from the
    // parameters (and kept when nothing moved).
    bool MakeStageControls(int32_t filter, int32_t type, int32_t nextType, int32_t n,
                           YGeneralizedFilter::BlockContext& block);
    // The end of a filter stage and of the output stage: saturation (when above 0), the 20 Hz high-pass
    // (1e-15 added after each section and once more), the gain and, when switched on, the clipper. A
    // settled filter stage (m_highPassMayWait) whose gain and clipper leave the samples as they are
    // leaves its high-pass waiting (m_waitingHighPass); the output stage runs it together with its own.
    void FinishFilterStage(int32_t filter, float* const* out, int32_t n);
    void FinishOutputStage(float* const* out, int32_t n);
    // The pieces of a stage's end: the shaper at `amount` (above 0), after a waiting high-pass; the
    // stage's high-pass on its own, after a waiting one; the gain and the clipper.
    void Saturate(Shape& shaper, double amount, float* const* out, int32_t n);
    void RunHighPass(YAudioFilters::IIRState (*highPassStates)[2], float* const* out, int32_t n);
    // `leaves`: the gain leaves the samples as they are (LeavesSamples); `clips`: the clipper is on.
    void ApplyGainAndClip(YPluginParameterDescriptor& gain, bool leaves, bool clips, float* const* out,
                          int32_t n);
    // The block plan (m_plan) for a block of n frames: the kept one while it stands, else made anew from
    // the parameters.
    void PlanBlock(int32_t n);
    void MakeBlockPlan(uint32_t mark, bool shared);
    // Runs a waiting filter-stage high-pass, if any, before anything reads the samples. Inline: each
    // stage asks before it runs, and mostly nothing waits.
    void RunWaitingHighPass(float* const* out, int32_t n)
    {
        if (m_deferredPair.States != nullptr || m_waitingHighPass != nullptr)
            RunWaitingPasses(out, n);
    }
    // RunWaitingHighPass's runs: the deferred section pair, then the waiting high-pass.
    void RunWaitingPasses(float* const* out, int32_t n);
    // The last answer of LeavesSamples for one gain parameter, with what it was worked out from: the bits
    // of the value and the previous value, and the text callback that tells how the value maps to a gain.
    struct UnityGain
    {
        bool known = false;
        bool leaves = false;
        YParameterTextCallback text = nullptr;
        uint64_t value = 0;
        uint64_t previous = 0;
    };
    // Whether a gain parameter leaves the samples as they are in this block (steady at unity): the answer
    // kept in `unity` while its inputs stay the same, else worked out anew. Inline: each stage asks it in
    // every block.
    static bool LeavesSamples(const YPluginParameterDescriptor& gain, UnityGain& unity)
    {
        const uint64_t value = std::bit_cast<uint64_t>(gain.number.value);
        const uint64_t previous = std::bit_cast<uint64_t>(gain.number.previous);
        if (!unity.known || value != unity.value || previous != unity.previous ||
            gain.valueText != unity.text)
        {
            unity.known = true;
            unity.text = gain.valueText;
            unity.value = value;
            unity.previous = previous;
            unity.leaves = std::fabs(gain.number.value - gain.number.previous) < 1e-20 &&
                           std::fabs(GetGainOf(gain, gain.number.value) - 1.0) < 1e-20;
        }
        return unity.leaves;
    }

    YPluginParameterDescriptor m_parameters[ParameterCount];
    YPluginSubObject m_subObjects[2];
    bool m_filterEnabled[FilterCount] = {true, false};
    YGeneralizedFilter m_engine;

    // One set of filter objects and filter memory per channel with the type and coefficient interval
    // it runs (type -1: none yet). Prepare makes the objects and memories of the channels it prepares
    // for (`channels` of them, none before), so channels a block never carries cost no memory. The
    // memories come first and the objects right after them, in one allocation, so that what a block reads
    // of both (the first channels' histories, the first object's head) lies on as few pages as can be.
    struct EngineSlot
    {
        using State = YGeneralizedFilter::ChannelState;
        using Holder = YGeneralizedFilter::FilterHolder;
        static_assert(sizeof(State) % alignof(Holder) == 0, "the filter objects follow the states aligned");
        static constexpr std::align_val_t Alignment{alignof(State)};

        EngineSlot() = default;
        ~EngineSlot() { Free(); }
        EngineSlot(const EngineSlot&) = delete;
        EngineSlot& operator=(const EngineSlot&) = delete;

        // Makes `count` (> 0) new channel states and filter objects in place of the last ones. Not for the
        // audio thread (allocates and frees).
        void Make(int32_t count)
        {
            Free();
            const std::size_t n = std::size_t(count);
            void* memory = ::operator new((sizeof(State) + sizeof(Holder)) * n, Alignment);
            states = static_cast<State*>(memory);
            holders = reinterpret_cast<Holder*>(static_cast<unsigned char*>(memory) + sizeof(State) * n);
            for (std::size_t c = 0; c < n; ++c)
            {
                new (&states[c]) State();
                new (&holders[c]) Holder();
            }
            channels = count;
        }
        // Destroys and frees them. Not for the audio thread.
        void Free()
        {
            if (states == nullptr)
                return;
            for (int32_t c = channels; c-- > 0;)
            {
                holders[c].~Holder();
                states[c].~State();
            }
            ::operator delete(static_cast<void*>(states), Alignment);
            states = nullptr;
            holders = nullptr;
            channels = 0;
        }

        State* states = nullptr;
        Holder* holders = nullptr;
        int32_t channels = 0;
        int32_t type = -1;
        int32_t interval = 8;
    };
    // The first sample of the control that stage `filter`'s engine call on its playing slot reads, every
    // slot's interval from it, where that call is the block's only reader of the control and reads it at
    // those samples only; else -1. Sets the call's type, interval, states and holder in `block` where it asks
    // the engine (an interval of 1 reads every sample: -1 without the question).
    int32_t ControlSamplesRead(int32_t filter, EngineSlot& playing, const BlockControl& control,
                               YGeneralizedFilter::BlockContext& block);
    // Two slots per filter: the playing one and, while a type change fades, the one that takes over.
    EngineSlot m_slots[FilterCount][2];
    int32_t m_playingSlot[FilterCount] = {};
    bool m_slotFading[FilterCount] = {};
    YSwitchFade m_slotFade[FilterCount];
    // Each filter stage fades in and out with its switch.
    YSwitchFade m_stageFade[FilterCount];
    // A stage's controls of its last block that moved none of them (SetStageControls): the ranges of the
    // used controls and whether the engine read the curve, with what they were made of, the two types and
    // the bits of the value and previous value of each centre and range parameter read. A block whose
    // types and parameters are all the same bits takes them as they are.
    struct StageControls
    {
        bool steady = false;
        int32_t type = -1;
        int32_t nextType = -1;
        uint32_t used = 0;
        bool readsCurves = false;
        uint64_t bits[ControlCount][4] = {};
        YGeneralizedFilter::ParameterRange ranges[ControlCount];
    };
    StageControls m_stageControls[FilterCount];

    // What a block decides from the parameters alone: whether the dry/wet mixes, whether the LFO channels
    // share one phase, and each stage's drive, type, interval, saturation, trim, clipper and whether its
    // gain leaves the samples. Made at the start of a block from the parameters; kept for later blocks
    // while the host context's change mark of the values stands, no value it read moved or ramps, and
    // fewer than YAudioPluginFrame::BytesLookFrames frames have passed (the armed scan's safety net), so
    // that a steady block reads this record instead of the parameters.
    struct BlockPlan
    {
        struct Stage
        {
            double drive = 0.0;
            float driveGain = 1.0f; // 10^drive, the drive's input gain
            double saturation = 0.0;
            // The trim of the control, as the control's limit uses it: its start and the scale above it.
            float trimStart = 0.0f;
            float trimScale = 1.0f;
            int32_t type = 0;
            int32_t interval = 8;
            bool drives = false;    // the drive is on (above 1e-20)
            bool saturates = false; // the saturation is on (above 1e-20)
            bool trims = false;     // the trim is above 1e-20
            bool clips = false;
            bool leaves = false;
            bool looked = false; // a block on this plan compared or made the stage's kept controls
        };
        bool kept = false;   // may serve the next block (see above)
        bool reused = false; // this block runs a plan made in an earlier block
        uint32_t mark = 0;   // the change mark the plan was made at
        uint32_t frames = 0; // frames run on the plan since it was made
        bool mixesAtEnd = false;
        bool samePhase = false;
        Stage stages[FilterCount];
        double saturation = 0.0; // the output stage's
        bool saturates = false;  // the output stage's saturation is on (above 1e-20)
        bool clips = false;
        bool leaves = false;
    };
    BlockPlan m_plan;

    // Buffers of the largest sub-block: 8 LFO channels, the follower, the control scratch, 8 dry copies
    // (used when the host processes in place), 8 stage inputs and 8 outputs of a fading-in slot (both used
    // while a switch fades) and the fading-in slot's control. None is cleared; every buffer is written in
    // a block before that block reads it.
    std::unique_ptr<float[]> m_buffers;
    // The silence of the largest sub-block, never written: mapped zero pages, which take no memory.
    YZeroedArray<float> m_silenceBlock;
    int32_t m_bufferCapacity = 0;
    float* m_lfo[MaxChannels] = {};
    float* m_followerBuffer = nullptr;
    // The exponents of the follower's waiting values (capacity values, uncleared), whether the block's
    // values wait on them, and the block's maximum squared, which the normalising divides by.
    std::unique_ptr<double[]> m_followerExponents;
    bool m_followerWaits = false;
    float m_followerSquare = 1.0f;
    float* m_scratch = nullptr;
    float* m_silence = nullptr;
    float* m_dry[MaxChannels] = {};
    float* m_stageInput[MaxChannels] = {};
    float* m_slotOutput[MaxChannels] = {};
    float* m_slotControl = nullptr;

    double m_phaseOffsets[MaxChannels] = {};
    bool m_followerEnabled = false;
    YDynamicsProcessorFollower m_follower;
    YDynamicsProcessorFollower::YAttackReleaseProcessor m_followerProcessor;
    YDynamicsProcessorFollower::ChannelState m_followerState;
    // Written by Update under the synchroniser's lock, read by ReadsSideChain outside it.
    std::atomic<bool> m_followerSideChain{false};
    bool m_followerEqEnabled = false;

    Shape m_drive;
    Shape m_filterSaturation;
    Shape m_outputSaturation;
    YAudioFilters::FilterCascade m_highPass;
    // LeavesSamples of each filter stage's gain and of the output gain.
    UnityGain m_filterUnityGain[FilterCount];
    UnityGain m_outputUnityGain;
    // The filter stage's high-pass states waiting to run (see FinishFilterStage), and whether the stage now
    // running may leave its high-pass waiting.
    YAudioFilters::IIRState (*m_waitingHighPass)[2] = nullptr;
    bool m_highPassMayWait = false;
    // The settled stage's steady section on two channels, left by the engine to run with the waiting
    // high-pass; whatever runs the waiting high-pass runs it first (RunWaitingHighPass), or with it.
    YGeneralizedFilter::DeferredPair m_deferredPair;
    // The output stage's two passes of the high-pass, kept packed between blocks; any other run of the
    // high-pass states, and their preparation, releases them first.
    YAudioFilters::CascadeLanes m_highPassLanes;
    // The high-pass histories of every stage and channel (6 KiB, of which a block reads its channels'),
    // after the small state above.
    YAudioFilters::IIRState m_filterHighPassStates[FilterCount][MaxChannels][2];
    YAudioFilters::IIRState m_outputHighPassStates[MaxChannels][2];

    // The follower's equalizer and its channels' histories (150 KiB) lie after the state every block reads,
    // so that the stages' shapers, high-passes and gains share pages with the stage records above.
    YEqualizerProcessor m_followerEq;
    // Each channel's equalizer histories, made when the equalizer first filters the channel and their
    // bands reset at the first block after each preparation.
    YFirstUseArray<YEqualizerChannelState, MaxChannels> m_followerEqStates;
    YEqualizerAutomationAdapter m_followerEqAdapter{m_followerEq};

    YFilterFollowMIDIProcessor m_follow[FilterCount];

    void OnMIDIFollowClick(YOnItemParams<YCaptionButton*>* params);
    void OnEqualizerClick(YOnItemParams<YCaptionButton*>* params);
    // The follower equalizer's screen part, made with its first window; the windows go before it.
    std::unique_ptr<YEqualizerEditor> m_followerEqPart;
    std::unique_ptr<YControl> m_midiFollowWindow;
    std::unique_ptr<YControl> m_followerEqWindow;
};
