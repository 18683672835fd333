// YSignalGenerator: one period of a periodic control signal as a table of 8192 samples.
#pragma once

#include "core/containers/YList.h"
#include "core/sync/YLock.h"
#include "core/sync/YSemaphore.h"
#include "dsp/YPeriodicSmoother.h"
#include "dsp/envelopes/YEnvelope.h"
#include "dsp/envelopes/YEnvelopeComputer.h"
#include "dsp/generator/YSignalGeneratorCurveWorker.h"
#include "dsp/vector/YRealFFT.h"
#include "presets/YPresetBase.h"
#include "text/strings/YString.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class YXmlItem;
struct YStoreContext;

// The waveform of the LFOs and of the ADSR's tremolo. In "Normal" mode a render mixes a morph between
// two neighbouring named shapes with a user-drawn custom shape, a step sequence and a custom sample, then
// runs the transformations (phase, skew, full skew, halve, added harmonics, time warp), smoothing,
// normalisation and an amplitude transfer curve. In "Harmonics" mode it synthesises the period from up to
// 256 harmonic magnitudes and phases by an inverse FFT. Harmonics can be computed from a few musical
// settings, randomised, or analysed from a period or an audio sample.
//
// Threads: settings are plain fields written by their owner (editor, parameters, storage) under the
// owner's locks. Rendering, ComputeHarmonics and the sample analysis run under the generator's recursive
// lock. Readers of the table take no lock: a render writes a table that nobody is reading and then
// publishes it by swapping an index (three tables in turn), so a reader never sees a half-written table.
// GetTable, TableReader, UpdateIfNeeded, UpdateDue and UpdateInBlock are safe on the audio thread (no
// allocation, no wait, no throw); everything else may allocate and is meant for the main thread. A
// prepared generator has the process's curve worker (YSignalGeneratorCurveWorker) make the full skew's
// read positions and the smoothing kernels for the blocks' updates.
class YSignalGenerator
{
public:
    static constexpr int32_t kTableSize = 8192;       // samples of one period
    static constexpr int32_t kTableLength = 8194;     // the period and two guard samples
    static constexpr int32_t kMaxSteps = 32;          // steps of the step sequence
    static constexpr int32_t kMaxHarmonics = 256;     // harmonics of "Harmonics" mode
    static constexpr int32_t kStepShapeCount = 37;    // step shape tables (stepTypes 0 .. 36)
    static constexpr int32_t kAddedHarmonicCount = 7; // added harmonics 2 .. 8 of the transformations

    enum Mode : int32_t
    {
        ModeNormal = 0,    // "Normal"
        ModeHarmonics = 1, // "Harmonics"
    };

    // How one period of a loaded sample is resampled to 8192 samples.
    enum YHarmonicDetectionMode : int32_t
    {
        DetectionQuick = 0,               // "Quick": stretched linearly
        DetectionAccurateByDetection = 1, // "Accurate by detection": cubic, step from the measured period
        DetectionAccurateByPitch = 2,     // "Accurate by pitch": cubic, step from the detected pitch
    };

    // The transformations applied after the mix in "Normal" mode.
    struct Transformations
    {
        double phase = 0;    // rotation, fraction of a period
        double skew = 0;     // cubic warp with end slopes 3^skew
        double fullSkew = 0; // power warp with exponent 10^|fullSkew|
        double halve = 0;    // moves the middle of the period by halve x 4094 samples (-1 .. 1)
        double harmonicWeight[kAddedHarmonicCount] = {}; // weights of harmonics 2 .. 8 added to the period
        double harmonicPhase[kAddedHarmonicCount] = {};  // their phases, fractions of a period
        double fundamental = 1;                          // gain of the period itself when harmonics are added
        bool transformEnable = false;                    // time warp through `transform`
        bool amplitudeTransformEnable = false;           // amplitude transfer through `amplitudeTransform`
        YEnvelope transform;                             // x 0..1 -> position 0..1; points (0, 0) and (1, 1)
        YEnvelope amplitudeTransform;                    // x -1..1 -> value -1..1; points (-1, -1) and (1, 1)

        Transformations();
        // Every value 0, fundamental 1, both enables off; the envelopes stay.
        void ResetValues();
    };

    // A state derived from the table by its owner; every render marks it out of date.
    struct DependentState
    {
        std::atomic<uint8_t> upToDate{0}; // 0 after every render
        std::vector<float> buffer;        // the owner's data
        YLock lock;                       // the owner's synchroniser

        DependentState() = default;
        // A copy of the flag and the buffer with a lock of its own.
        DependentState(const DependentState& other);
        DependentState& operator=(const DependentState&) = delete;
    };

    // The spectrum viewer's hand-over: a render sets newData and signals the semaphore; the viewer's own
    // thread then reads viewerSpectrum and viewerHarmonicCount.
    struct Viewer
    {
        std::atomic<bool> newData{false};
        YSemaphore semaphore{1, 0};
    };

    // One channel of an audio sample: what the analysis and the custom sample need of an audio file.
    struct MonoSample
    {
        std::vector<float> samples;
        double sampleRate = 44100.0; // Hz

        int32_t GetLength() const { return int32_t(samples.size()); }
        void Clear() { samples.clear(); }
    };

    // Keeps the table that was published when it was made intact (no render writes it) while it lives,
    // and marks it played (UpdateInBlock). A few atomic operations, no lock, no allocation: safe on the
    // audio thread. Take one per block, and never render on a thread that holds one (a render waits,
    // yielding, while every table it could write is held).
    class TableReader
    {
    public:
        explicit TableReader(const YSignalGenerator& generator) noexcept;
        ~TableReader();
        TableReader(const TableReader&) = delete;
        TableReader& operator=(const TableReader&) = delete;

        // kTableLength samples: the period and its two guard samples.
        const float* Get() const noexcept { return m_table; }

    private:
        const YSignalGenerator& m_generator;
        int32_t m_index;
        const float* m_table;
    };

    // --- Settings ---------------------------------------------------------------------------------------

    double frequencyFactor = 1;   // published by each render: ratioB / ratioA
    double positionFactor = 8192; // published by each render: ratioA / ratioB x 8192
    double morphFraction = 0;     // fraction of the shape position at the last render
    int32_t mode = ModeNormal;    // ModeNormal or ModeHarmonics ("Mode")
    double shapePosition = 5;     // 0 .. 15, named shape plus morph fraction ("value")
    double ratioA = 1;
    double ratioB = 1;
    bool normalize = true;    // scale the period to a peak of 1 ("Normalize")
    YEnvelope customShape;    // the user-drawn shape, x 0..1, y -1..1
    double envelopeDepth = 0; // weight of the custom shape ("EnvelopeDepth")
    bool customSampleEnabled = false;
    double customSampleDepth = 0;           // weight of the custom sample
    double smoothness = 0;                  // 0 .. 1 ("Smoothness")
    std::atomic<bool> renderPending{false}; // cleared by every render
    float stepValues[kMaxSteps];            // -1 .. 1 ("Item0" ...)
    int32_t stepCount = 8;                  // 1 .. 32 ("StepItemCount")
    uint8_t stepTypes[kMaxSteps] = {};      // step shape per step, 0 .. 36 ("Types0" ...)
    bool stepBaseLowest = true;             // shaped steps rise from -1 to their value
    int32_t stepQuantization = 1;           // kept for the step editor
    double stepDepth = 0;                   // weight of the step sequence ("StepDepth")
    Transformations transformations;

    // Harmonics.
    int32_t harmonicCount = 32;       // 0 .. 256 ("Count")
    double harmonicity = 0.5;         // -1 .. 1
    double slope = -0.5;              // -1 .. 1
    double fullness = 0.5;            // 0 .. 1
    double fundamentalMinimum = 0.75; // 0 .. 1
    uint64_t seed = 0;                // random seed of ComputeHarmonics
    double sampleRatio = 1;           // 0 .. 1: share of the analysed sample's spectrum
    double sharpen = 0;               // -1 .. 1
    double noise = 0;                 // 0 .. 1
    double clean = 0;                 // 0 .. 1
    double compress = 0;              // 0 .. 1
    double harmonize = 0;             // 0 .. 1

    // Sample analysis.
    double samplePosition = 0.2; // start of the analysis, fraction of the sample's length
    double sampleAveraging = 1;  // periods averaged; a fraction weights one more period
    int32_t detectionMode = DetectionAccurateByPitch;
    YString sampleFilePath;      // the file the editor loaded the sample from
    MonoSample sourceSample;     // the loaded sample (channel 0)
    MonoSample periodSample;     // the averaged period, 8192 samples at the source rate
    int32_t sampleAvailable = 0; // an analysed sample spectrum exists
    YString status;              // outcome of the last AnalyzeLoadedSample

    // The preset the generator shows as current ("CurrentPresetID", "CurrentPresetName"): stored with its
    // settings in both modes, so that a reopened project shows the shape preset it was saved with. The
    // owner's preset manager points its current-preset record here.
    YCurrentPreset currentPreset;

    // Derived states and the viewer.
    YOwnedList<DependentState> dependentStates;
    std::atomic<int32_t> viewerHarmonicCount{0x7fffffff};
    bool spectrumIsHarmonics = false; // viewerSpectrum (declared last, with the tables) is current
    std::unique_ptr<Viewer> viewer;   // null when no viewer is attached

    std::atomic<bool> renderNeeded{false};     // set by the parameters
    std::atomic<bool> harmonicsChanged{false}; // set by the parameters when a harmonics setting changed

    // --- Life -------------------------------------------------------------------------------------------

    // The defaults (sine, custom shape (0, 0) - (0.25, 1) - (0.75, -1) - (1, 0), steps 1, -1, ...) with
    // Reset's settings, and their table published: the process-wide table of the defaults, which the
    // first generator renders, so a generator that is never rendered writes no table of its own. Builds
    // the process-wide shape tables on first use. Allocates.
    YSignalGenerator();
    // A copy of every setting, sample, list and the table; the copy has its own lock, FFT set-ups and no
    // viewer.
    YSignalGenerator(const YSignalGenerator& other);
    // Copies every setting, sample, text and list and publishes the other's table; this generator's lock,
    // its FFT set-ups (re-made only when the sizes differ) and its viewer stay. Under this generator's lock.
    YSignalGenerator& operator=(const YSignalGenerator& other);
    ~YSignalGenerator();

    // Mode "Normal"; envelope, step and custom-sample depths and smoothness 0; custom sample off; steps
    // based at the lowest value, quantization 1; the harmonics and analysis settings to their defaults
    // (with a new seed); transformation values 0, fundamental 1; then Render. Shape position, normalize,
    // the envelopes and the step values and types stay. Throws what Render throws.
    void Reset();

    // Renders the table from the settings under the lock (waiting without limit) and publishes it.
    // Returns true. Throws YException "Invalid control point type." from a custom envelope the computer
    // rejects; the published table then stays as it was. Allocation-free once the envelopes' structure
    // has been rendered before.
    bool Render();

    // When renderNeeded is set and the lock is free: clears the flag, runs ComputeHarmonics when
    // harmonicsChanged is set, renders and returns true. Otherwise (nothing to do, the lock busy with a
    // render of another thread, or settings that need the render buffers of a generator that has none
    // yet: the request stays for the next call) false. Audio-thread safe: never waits, never throws (a
    // failed render answers false).
    bool UpdateIfNeeded() noexcept;

    // The update of an owner that plays the table block after block on the audio thread (the LFOs), in
    // place of UpdateIfNeeded, called at the start of each of its processing calls. `hostBlock` numbers
    // the host block the call belongs to (a counter that moves on once per host block; an owner without
    // one gives each call a number of its own). One update runs per host block, in the first call that
    // finds something waiting (UpdateDue): a request (renderNeeded, handled as UpdateIfNeeded handles
    // it) or a curve asked for by an earlier block. Changes made after it in the same host block wait
    // for the next one.
    //
    // Two stages depend on a curve that is a function of their setting alone and costs more than a
    // block may spend: the full skew's read positions (8192 powers) and, when a smoothness asks for a
    // kernel of another width on the transform route, the kernel's spectrum. A render reads them rather
    // than making them: the curve of the setting when it is there; otherwise the render keeps what the
    // table had for that stage (the curve, the kernel, or the stage left out), and the curve worker is
    // asked for the new curve, which the next host block's update takes (made in place when the worker
    // has not finished by then), so that the table follows the same blocks however the worker is timed.
    // A table that no block has played yet (TableReader) is replaced with its curves made in place, as
    // nobody has heard it. A generator without render buffers makes the curves in place.
    //
    // Returns true when a table was published. Audio-thread safe as UpdateIfNeeded.
    bool UpdateInBlock(uint32_t hostBlock) noexcept;
    // Whether UpdateInBlock(hostBlock) has something to do, so that the owner lets go of the tables it
    // holds first. Audio thread; a few loads.
    bool UpdateDue(uint32_t hostBlock) const noexcept
    {
        if (m_updateBlockValid && hostBlock == m_updateBlock)
            return false;
        return renderNeeded.load(std::memory_order_relaxed) ||
               m_curveRequested.load(std::memory_order_relaxed);
    }

    // Makes the render buffers (the FFT set-up, the smoother's widest kernel, the computers' item storage
    // and the curves, which it registers with the curve worker) when the generator has none yet. A generator
    // is made without them: a render that needs them makes them (Render, on the main thread), or waits for
    // them (UpdateIfNeeded, on the audio thread). An owner whose generator renders on the audio thread calls
    // this before. Main thread; allocates.
    void PrepareRendering();
    // Whether the render buffers are made.
    bool IsRenderingPrepared() const { return m_prepared.load(std::memory_order_acquire); }

    // --- Table ------------------------------------------------------------------------------------------

    // The published table: kTableLength samples, [8192] and [8193] equal [0] and [1]. No lock. The
    // pointer's contents stay intact through the next two renders; hold a TableReader to be sure beyond.
    const float* GetTable() const noexcept;

    // --- Normal mode ------------------------------------------------------------------------------------

    // The text of a shape position: a shape's name, or "{0}% {1}, {2}% {3}" for a morph
    // (5.25 -> "75% Sine, 25% Harmonics"). Positions are clamped to 0 .. 15.
    static YString GetShapeDescription(double position);
    // The custom sample: one period (kTableSize values) taken from an audio sample, zeros until it is
    // first written. Safe on the audio thread.
    const float* GetCustomSample() const noexcept;
    // The custom sample for writing; its storage (zeros) is made by the first call, so a generator that
    // never takes a sample keeps no memory for it. Main thread, under the owner's locks; allocates once.
    float* EditCustomSample();
    // The step sequence into 8192 samples; each step value is multiplied by `multiplier`. Step count and
    // types are used clamped to 1 .. 32 and 0 .. 36. No allocation.
    void RenderSteps(float* out, double multiplier) const;
    // Takes `length` samples as the custom sample (nearest sample per table position, scaled to a peak
    // of 1 unless silent) and switches it on; depth and rendering are the caller's. Throws YException
    // "Specified sample is empty" (translated) when length is 0 or less.
    void SetCustomSample(const float* samples, int32_t length);
    // The spectrum of the published table into viewerSpectrum (forward FFT, Perm packing), unless
    // spectrumIsHarmonics says it is current; sets that flag.
    void ComputeViewerSpectrum();

    // --- Harmonics --------------------------------------------------------------------------------------

    // Recomputes magnitudes and phases from the settings and the analysed sample, under the lock; does not
    // render. No allocation.
    void ComputeHarmonics();
    // Moves the harmonics settings by up to `amount` (< 1) or draws them anew (>= 1) from the shared
    // random generator. No lock, nothing computed.
    void RandomizeHarmonics(double amount);
    // "Harmonics" mode: RandomizeHarmonics(1), ComputeHarmonics, Render. "Normal" mode: nothing.
    void Randomize();

    // --- Analysis ---------------------------------------------------------------------------------------

    // Analyses one period (8192 samples) into 256 magnitudes and phases (the two outputs, 256 floats
    // each; they may be the generator's own arrays), then switches to "Harmonics" and renders.
    void AnalyzeSample(const float* period, float* outMagnitudes, float* outPhases);
    // Copies channel 0 of an audio sample (length samples at `sampleRate` Hz) into sourceSample; the
    // audio-file readers hand their samples over here.
    void SetSourceSample(const float* samples, int32_t length, double sampleRate);
    // Finds the pitch of sourceSample, averages periods cut at matching crossings into one, analyses it
    // into sampleMagnitudes and samplePhases (switching to "Harmonics" and rendering), and reports the
    // outcome in status and sampleAvailable. Under the lock. Throws nothing of its own.
    void AnalyzeLoadedSample();
    // Where the analysis of a sample of `length` samples starts: trunc(length x position), at most
    // length - 16384, at least 0.
    static int32_t GetAnalysisStart(int32_t length, double position);
    // Mode of a name, ignoring case; empty or unknown text gives 2 ("Accurate by pitch").
    static int32_t ParseHarmonicDetectionMode(const YString& text);
    static YString GetHarmonicDetectionModeName(int32_t detectionMode);
    // "Normal" 0, "Harmonics" 1, ignoring case; empty or unknown text gives 0.
    static int32_t ParseMode(const YString& text);
    static YString GetModeName(int32_t mode);

    // --- Storage ----------------------------------------------------------------------------------------

    // Save or Load of the context's item, by the context's direction. Returns Save's or Load's result.
    bool Store(YStoreContext& context);
    // Writes the settings of the current mode into the item's attributes and sub-items. Returns true.
    bool Save(YXmlItem& item);
    // Reads the settings (missing ones keep or take their defaults, numbers clamped to their ranges), then
    // renders once; returns the render's result. Throws YException "Value doesn't have correct format."
    // for a custom-sample block shorter than 8192 floats (the load stops there) and what Render throws.
    bool Load(YXmlItem& item);
    // "Operations", "CustomSample", "Transform" and "AmplitudeTransform" of the context's element, both
    // directions.
    void StoreTransformations(YStoreContext& context);
    // "Count", "Magnitudes", "Phases" of the "Harmonics" item (and the older "X0".., "Y0".. on load).
    void StoreHarmonicsTables(YStoreContext& context);
    // The harmonics settings from "Harmonicity" to "PostProcess.Harmonize" and the sample spectrum.
    void StoreHarmonicsSettings(YStoreContext& context);

    // --- Lock and derived states ------------------------------------------------------------------------

    // The lock of rendering and harmonics: the generator's own unless an owner shares one of its own
    // (null restores the own lock). The lock must outlive its use by this generator.
    void SetLock(YLock* lock);
    YLock& GetLock() const { return *m_lock; }
    // Appends a new dependent state (owned by the generator) and returns it.
    DependentState& AddDependentState();
    // Creates the viewer hand-over when there is none and returns it.
    Viewer& AttachViewer();

private:
    struct DefaultsOnly
    {
    };
    // The defaults with Reset's settings and no table published.
    explicit YSignalGenerator(DefaultsOnly);
    // Reset without the render.
    void ResetSettings();
    // The table of the defaults, rendered once per process by a generator of its own; read only.
    static const float* DefaultTable() noexcept;
    // Table `index`: one of the three own tables, or kDefaultTable.
    const float* TableAt(int32_t index) const noexcept;

    // The FFT set-up, the smoother's widest kernel and the computers' item storage.
    void PrepareProcessing();
    // Whether a render of the current settings (or the viewer) uses the render buffers.
    bool NeedsRenderBuffers() const;
    // The index of a table that no reader holds and that is not published (waits while there is none).
    int32_t AcquireBackTable();
    // Guards, dependent states, read-out factors; then the table becomes the published one.
    void FinishRender(int32_t back);
    void RenderNormal(float* table);
    void RenderHarmonics(float* table);
    // The mix of morph, custom shape, steps and custom sample into out (kSize samples).
    void RenderMix(float* out);
    // The transformations of the mix in out, in place (m_aux and m_scratch as work buffers).
    void ApplyTransformations(float* out);
    void ComputeViewerSpectrumOf(const float* table);
    // Resets the harmonics and analysis settings to their defaults (a new seed included).
    void ResetHarmonicsSettings();
    void CopyFrom(const YSignalGenerator& other);
    // The "Step" sub-item, both directions (loading clamps counts and types).
    void StoreSteps(YStoreContext& context);
    // The "Normal" mode part of Save: the shape, the custom shape, the steps and the transformations.
    void SaveNormalSettings(YXmlItem& item);

    YLock m_ownLock;
    YLock* m_lock = &m_ownLock;

    // The custom sample's storage (GetCustomSample); null while it has never been written.
    std::unique_ptr<float[]> m_customSample;

    // Three tables in turn (m_tables, below); m_published is the one readers get (kDefaultTable until the
    // first render), m_readers counts the readers of each.
    static constexpr int32_t kDefaultTable = 3;
    std::atomic<int32_t> m_published{0};
    mutable std::atomic<int32_t> m_readers[4] = {};

    YRealFFT m_fft;               // size 8192, inverse divided by the size
    YPeriodicSmoother m_smoother; // the smoothing filter
    YEnvelopeComputer m_shapeComputer;
    YEnvelopeComputer m_warpComputer;
    YEnvelopeComputer m_amplitudeComputer;
    // Set by PrepareRendering once the render buffers above are made (read by UpdateIfNeeded).
    std::atomic<bool> m_prepared{false};

    // What a "Normal" render reads of the settings when it uses neither an envelope (custom shape, time
    // warp, amplitude transfer) nor the custom sample: the table is a function of these alone.
    struct PlainInputs
    {
        double shapePosition;
        double envelopeDepth;
        double stepDepth;
        double customSampleDepth;
        double smoothness; // the width of the kernel that smooths (0: none)
        double phase;
        double skew;
        double fullSkew;
        double halve;
        double harmonicWeight[kAddedHarmonicCount];
        double harmonicPhase[kAddedHarmonicCount];
        double fundamental;
        float stepValues[kMaxSteps];
        int32_t stepCount;
        uint8_t stepTypes[kMaxSteps];
        bool stepBaseLowest;
        bool normalize;
        bool customSampleEnabled;
        bool transformEnable;
        bool amplitudeTransformEnable;
    };
    // The plain inputs of the settings (padding zeroed, so that two of them compare bytewise); false when
    // the render would read more than they hold (another mode, an envelope, the custom sample, a viewer).
    bool TakePlainInputs(PlainInputs& inputs) const;
    // Clamps the shape position (a position that is not a number counts as 0), sets morphFraction and
    // the custom sample's depth (0 while it is off), as every "Normal" render does first.
    void SettleMixSettings();
    // The plain inputs the published own table m_plainTable was rendered from; valid only while
    // m_plainValid (a render from them that used nothing else, and no table published since but by a
    // render). A render of the same inputs then publishes that table again without writing it.
    PlainInputs m_plainInputs = {};
    int32_t m_plainTable = -1;
    bool m_plainValid = false;

    // How a render takes its curves: made for the settings where they are not (Render, UpdateIfNeeded,
    // and UpdateInBlock on a table nobody has played), or as an update in a block finds them
    // (UpdateInBlock).
    enum class CurveUse
    {
        InPlace,
        InBlock,
    };
    // The curves, the two costliest things a render would otherwise work out from a setting alone: the
    // full skew's read positions (8192 powers) and the smoothing kernel's spectrum (a transform of the
    // padded period), by index into m_curves.
    enum CurveKind : int32_t
    {
        FullSkewCurve = 0,
        SmoothingCurve = 1,
        CurveCount = 2,
    };
    // One curve's state: what renders read (for the full skew the positions `front`, for the smoothing
    // the smoother's own kernel) was made for frontSetting; the worker writes the job's table (the
    // positions `back`, or the kernel maker), which an update takes (swapping the positions, installing
    // the kernel). Written under the render lock.
    struct Curve
    {
        YSignalGeneratorCurveWorker::Job job;
        // The setting what renders read was made for; 0 (the stage left out) while it holds nothing.
        double frontSetting = 0.0;
        // A setting an update asked for, for the next host block's update to take.
        double requestedSetting = 0.0;
        bool requested = false;
    };
    // The worker's jobs: the full skew's read positions for `setting` (|setting| >= 1e-20) into the
    // kTableSize doubles at `table`, which a render without the curve computes the same way as it reads;
    // the smoothing kernel for smoothness `setting` with its spectrum, into the smoother at `table`, as
    // the render's smoother would make it. `kind` unused.
    static void MakeFullSkewCurve(int32_t kind, double setting, void* table);
    static void MakeSmoothingKernel(int32_t kind, double setting, void* table);
    // Under the render lock. The full skew and the smoothness this render uses (m_fullSkewInUse,
    // m_smoothnessInUse): the settings, with their curves made or already there, or, in a block whose
    // curve is not there yet, what the table had, the setting's own curve asked for.
    void TakeCurveSettings(CurveUse use);
    // Whether the render can take `setting` of a curve's stage without a new curve.
    bool HasCurveFor(int32_t kind, double setting) const;
    // Asks the worker for a curve (the next block's update takes it).
    void RequestCurve(int32_t kind, double setting);
    // Takes the curve an earlier update asked for: the worker's, or made here.
    void TakeRequestedCurve(int32_t kind);
    // Gives up what was asked for.
    void WithdrawCurve(int32_t kind);
    void NoteCurveRequests();
    // Render's body under the lock.
    bool RenderLocked(CurveUse use);

    Curve m_curves[CurveCount];
    // The full skew's two position tables (kTableSize doubles each); null until PrepareProcessing.
    std::unique_ptr<double[]> m_curveStorage;
    double* m_fullSkewFront = nullptr;
    double* m_fullSkewBack = nullptr;
    // The smoothing job's table: the worker's smoother, which makes kernels for the render's smoother,
    // and, when the block that asked for a kernel handed it the period it had before smoothing, that
    // period smoothed with the new kernel, which the next block takes instead of smoothing the same period
    // itself.
    struct SmoothingWork
    {
        YPeriodicSmoother maker;
        bool hasInput = false;
        float input[kTableSize];
        float output[kTableSize];
    };
    // Under the render lock: posts the smoothing request of this render (RequestCurve leaves it for the
    // render) with `period`, the period before smoothing, or none.
    void PostSmoothingRequest(const float* period);
    // Whether the render of `period` (before smoothing) can take the worker's smoothed period.
    bool TakeSmoothedPeriod(float* period);
    std::unique_ptr<SmoothingWork> m_smoothingWork;
    // The render's smoother has the kernel the worker smoothed m_smoothingWork's period with (the radius
    // it had then), so the output serves a render of the same period.
    bool m_smoothedReady = false;
    int32_t m_smoothedRadius = -1;
    // A smoothing request of the render in progress waits for its period.
    bool m_smoothingPostWaiting = false;
    // The full skew and the smoothness the render in progress uses.
    double m_fullSkewInUse = 0.0;
    double m_smoothnessInUse = 0.0;
    // Whether a curve was asked for (read by UpdateDue without the lock).
    std::atomic<bool> m_curveRequested{false};
    // The host block of the last UpdateInBlock that ran (audio thread).
    uint32_t m_updateBlock = 0;
    bool m_updateBlockValid = false;
    // Set by a TableReader, cleared when a new table is published: whether the published table was
    // played.
    mutable std::atomic<bool> m_tablePlayed{false};

    friend class TableReader;

    // The large buffers come last, after every small field, so that the fields a generator writes at
    // construction share a few pages and the buffers' pages stay untouched until they are first written.
public:
    // The harmonics' magnitudes (index i is harmonic i + 1) and phases (fractions of a cycle), and the
    // analysed sample's spectrum (4 KiB together): after the small fields, so that the settings a block's
    // scan compares and the render and table flags share a page.
    float magnitudes[kMaxHarmonics] = {};
    float phases[kMaxHarmonics] = {};
    float sampleMagnitudes[kMaxHarmonics] = {};
    float samplePhases[kMaxHarmonics] = {};
    // Perm-packed spectrum of the last render, written before it is first read: left unset (its pages
    // untouched) until then.
    float viewerSpectrum[kTableSize];

private:
    // A table is written whole before it is published, so tables not yet rendered are left unset.
    alignas(64) float m_tables[3][kTableLength];
    // Work buffers of the renders and the analysis; a render in "Normal" mode builds the period in the
    // table itself, so m_work serves the analysis only.
    alignas(64) float m_work[kTableSize];
    alignas(64) float m_scratch[kTableSize];
    alignas(64) float m_aux[kTableSize];
};
