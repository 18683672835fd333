// YAudioPlugin: the format-independent plug-in object that every host format adapter drives.
#pragma once

#include "core/containers/YArrayQueue.h"
#include "core/containers/YList.h"
#include "core/containers/YStringList.h"
#include "core/events/YEvent.h"
#include "core/events/YEventTarget.h"
#include "core/sync/YLock.h"
#include "core/sync/YLocker.h"
#include "core/threads/YTimer.h"
#include "dsp/YOversampler.h"
#include "dsp/YSwitchFade.h"
#include "dsp/analysis/YAGCMatcher.h"
#include "plugin/YAudioFrameBuffers.h"
#include "plugin/YAudioPluginAutomation.h"
#include "plugin/YHostValueCache.h"
#include "plugin/YInterpolationRecord.h"
#include "plugin/YInterpolationScan.h"
#include "plugin/YOutputLimiter.h"
#include "plugin/YScheduledEventList.h"
#include "plugin/midi/YMIDIProcessor.h"
#include "plugin/parameters/YParameterNameTable.h"
#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <atomic>
#include <cstdint>
#include <memory>

class YAudioPluginAdapter;
class YControl;
class YDocumentationContext;
class YStream;
struct YStoreContext;
// A list of parameter identifiers kept once in the process (defined where it is built).
struct YSharedParameterIdentifiers;

// The host format an adapter drives the plug-in object in. The numbers of the first three are the
// format indexes the platform report sends; AAX and an unset format report -1.
enum class YHostFormat : int32_t
{
    None = -1,
    VST = 0,
    VST3 = 1,
    AU = 2,
    AAX = 3,
};

// The plug-in object. Every host format adapter creates one object derived from it per plug-in
// instance, sets `adapter` and `hostFormat`, and drives it: channel and sample-rate configuration,
// block processing (ProcessBlock), scheduled MIDI and parameter events, the host parameters, state and
// editor. The effect plug-in base derives from it and overrides the processing hooks.
//
// Threads: ProcessBlock, the scheduling operations, GetTransport and the MIDI part run on the host's
// audio thread; configuration (SetChannelCounts, SetSampleRate, SetUpsamplingFactor, InitProcessing),
// the registry and the editor run on the host's main thread. The three locks are always taken in the
// order initialisation, editor, processing; a block that finds the initialisation lock busy passes
// through. Notifications raised on the audio thread (program change, panic, editor refreshes) are
// wait-free: an atomic flag, turned into a posted event by the next drain of the event processor (the
// module timer), where posts coalesce (at most one pending post per event).
//
// Channel pointer arrays hold eight entries per bus: channel c of bus b is entry 8 x b + c; 16 buses.
class YAudioPlugin : public YEventTarget, public YAudioPluginAutomation<YMIDIProcessor>, public YTimer
{
public:
    class AutomationAdapter;
    // The root control of the editor (defined with the editor controls, effectbase/editors/).
    class YEditor;

    // Channel modes of the processing (the channel-mode menu and the stored settings use these values).
    enum ChannelMode : int32_t
    {
        ChannelModeLeftRight = 0,
        ChannelModeLeft = 1,
        ChannelModeRight = 2,
        ChannelModeMid = 3,
        ChannelModeSide = 4,
        ChannelModeMidSide = 5,
        ChannelModeLeftRightNegative = 6,
        ChannelModeLeftZeroRight = 7,
        ChannelModeRightZeroLeft = 8,
        ChannelModeMidZeroSide = 9,
        ChannelModeSideZeroMid = 10,
        ChannelModeSurround = 11,
        ChannelModeCount = 12,
    };

    // One row of the channel-mode table: menu name, short button name, help text, channels the processor
    // handles (A) and channels of the frame (B).
    struct ChannelModeInfo
    {
        const char* name;
        const char* shortName;
        const char* help;
        int32_t processedChannels;
        int32_t frameChannels;
    };
    // The row of a mode; null outside 0 ... 11.
    static const ChannelModeInfo* GetChannelModeInfo(int32_t mode);

    // The longest block the frame sizes its buffers for (host samples); longer blocks run in pieces.
    static constexpr int32_t MaximumBlockSize = 8192;
    // Host sample rates the plug-in accepts, in Hz.
    static constexpr double MinimumSampleRate = 8000.0;
    static constexpr double MaximumSampleRate = 768000.0;

    static constexpr int MaximumBuses = YAudioFrameBuffers::MaximumBuses;
    static constexpr int ChannelsPerBusSlots = YAudioFrameBuffers::ChannelsPerBus;
    static constexpr int MaximumEntries = YAudioFrameBuffers::MaximumEntries;

    // Base parts, then the defaults of every member, then the factory presets from the "ypresets"
    // resource of the module's archive (none without a module, a resource or a readable document);
    // registers the handlers of the four notification events. Main thread.
    YAudioPlugin();
    YAudioPlugin(const YAudioPlugin&) = delete;
    YAudioPlugin& operator=(const YAudioPlugin&) = delete;
    // Destroys the editor first, then the owned automation adapters (the others are unregistered and
    // left alive), the processing resources (FreeProcessingResources) and the rest; the base
    // YEventTarget detaches the object from every event.
    ~YAudioPlugin() override;

    // --- Virtual operations, in the order of the class table -------------------------------------------

    // Loads or stores the state. Base: when loading while the editor exists, posts the state-loaded
    // event (its handler runs ActualiseGUIAfterStore on the main thread).
    virtual void Store(YStoreContext& context);
    // Lays the open editor out again after a state was loaded. Main thread.
    virtual void ActualiseGUIAfterStore();
    // Channel counts (see the class comment of InitProcessing): processor input / output, frame input /
    // output. Never negative.
    virtual int32_t GetProcessingInputChannels();
    virtual int32_t GetProcessingOutputChannels();
    virtual int32_t GetInputChannels();
    virtual int32_t GetOutputChannels();
    // Offered input / output channels divided by the channels per bus. Inline: every block asks several
    // times.
    int32_t GetInputBusCount() const { return WholeBuses(inputChannelNames.GetCount(), channelsPerBus); }
    int32_t GetOutputBusCount() const { return WholeBuses(outputChannelNames.GetCount(), channelsPerBus); }
    // Forwards a MIDI message to the adapter (nothing without one). Audio thread.
    virtual void GenerateMIDIEvent(int32_t offset, const uint8_t* message);
    // Stores the bypass flag (read by the next block, which fades to it over 10 ms).
    virtual void SetBypass(bool bypassed);
    // SetBypass for a change at sample `offset` of the next block: the fade starts there. The host
    // formats' bypass parameters arrive this way.
    void ScheduleBypass(bool bypassed, int32_t offset);
    // Prepares processing for the current channels, rates, mode and switches, under the three locks.
    // Defined with the processing frame.
    virtual void InitProcessing();
    // Editor side of a new processing set-up; posted by InitProcessing while the editor exists. Nothing.
    virtual void InitProcessingGUI();
    // InitProcessing under the three locks, then an interpolation reset. Handler of the panic event.
    virtual void ReinitializeProcessing();
    // Selects a program (the product selects one of its stored states). Main thread. Nothing.
    virtual void SelectProgram(int32_t program);
    // The MIDI part's program change, then PostProgramChange. Audio thread.
    void ProcessProgramChange(int32_t offset, double time, int channel, int program) override;
    // All notes off through the MIDI part, then the panic event (re-initialisation on the main thread).
    void ProcessPanic() override;
    // Latency of the product in processing-rate samples. Base: 0.
    virtual int32_t GetLatencySamples();
    // Tail of the product in processing-rate samples; -1 is endless. Base: -1.
    virtual int32_t GetTailSamples();
    // Recomputes the latency and reports it to the adapter when it changed.
    virtual void UpdateLatency();
    // Magnitude the outputs are clamped to after oversampling; below 0 no clamp. Base: -1.
    virtual double GetOutputLimit();
    // Hook for the channel a channel mode leaves unprocessed, after its delay. Base: nothing.
    virtual void ProcessUnprocessedChannel(float* samples, int32_t count, int32_t flag);
    // Processes one sub-block (the product's DSP). Base: nothing.
    virtual void Process(float** inputs, float** outputs, int32_t count);
    // Deferred update of the product after parameter changes. Base: nothing.
    virtual void ProcessUpdate();
    // Called once per processed block before anything else of it; derived classes set the sub-block
    // lengths here. Base: nothing.
    virtual void PrepareBlock(float** inputs, float** outputs, int32_t count, bool replace);
    // Meters after a block. Base: nothing.
    virtual void ProcessMeters(float** inputs, float** outputs, int32_t count);
    // Ends every processed block: automatic gain compensation and output limiter. Frame.
    virtual void FinishBlock(float** inputs, float** outputs, int32_t count);
    // Once per block before the sub-blocks (modulation). Base: nothing.
    virtual void PrepareForProcessingOnce(float** inputs, float** outputs, int32_t count);
    // Whether the block may read the input buses after the first (the side-chain), asked by the frame
    // right after PrepareBlock of a block that has such buses (PrepareBlock must not read them). When not,
    // the frame makes no copies of them: their channels stand in as the frame's shared buffers of silence
    // (the denormal offset in the processed channels). Audio thread; never allocates. Base: true.
    virtual bool ReadsSideChainInputs();
    // Writes the product's output gain parameter from a gain; answers 0 when there is none. Base: 0.
    virtual int32_t SetOutputGainParameter(double& gain);

    // Editor (the window system attaches here).
    // Makes sure the window system and the editors' style exist before an editor is made; false while
    // none can be had (no editor then). Base: false.
    virtual bool InitializeYWindows();
    // Creates the editor control inside a parent; null while no window system is available.
    virtual YControl* CreateEditorControl(YControl* parent, int32_t width, int32_t height);
    // Builds the editor's content into the editor control. Base: nothing.
    virtual void CreateEditor(YControl* editorControl);
    // The editor control is about to be destroyed / has been initialised. Base: nothing.
    virtual void OnEditorDestroying();
    virtual void OnEditorInitialized();
    // The editor's window and control tree are gone. Base: nothing.
    virtual void OnEditorReleased();
    // Asks the adapter for a new editor size; when it agrees, the editor follows and the answer is true.
    virtual bool ChangeEditorSize(int32_t width, int32_t height);
    // Records whether the host shows the editor.
    virtual void SetEditorOpen(bool open);
    // Builds the editor's content again in the existing root control; with `applySize` the stored default
    // size is applied again (ApplyEditorSize), else the size stays. False without an editor or when the
    // build failed. Base (no control library): false.
    virtual bool RecreateEditor(bool applySize);
    // Fits the editor to the stored default size and the screen. Base: nothing.
    virtual void ApplyEditorSize();
    // The documentation hooks of the editor control: its reset before a picture and its documentation
    // request with the generator's context (documentation mode only). Base: nothing.
    virtual void ResetEditorForDocumentation();
    virtual void GenerateEditorDoc(YDocumentationContext* context);

    // Host parameters (the registry of automation adapters). None of these throws.
    int32_t GetHostParameterCount() override;
    // Forwards a value change to the adapter unless automation is held back (hold counter above 0).
    virtual void SendAutomation(int32_t index, double value);
    // One tick of the editor timer: fires OnTimerEvent, then refreshes the editor controls of the
    // queued adapters. Main thread.
    virtual void OnEditorTimer();
    // Interpolation moved parameter values (audio thread). Base: nothing.
    virtual void OnParametersChanged();
    void SetParameter(int32_t index, bool noNotify, double value) override;
    void SetParameterIfChanged(int32_t index, bool noNotify, double value) override;
    double GetParameter(int32_t index) override;
    // What GetParameter answers, asked of the adapter only when the storage its value is a function of
    // changed since the last such read (YHostValueCache): for walks over every parameter, such as the
    // state's. Main thread, with the values held still (the state's locks); not for the audio thread.
    double GetParameterKept(int32_t index) { return hostValueCache.Get(*this, index); }
    // Calls differs(index, value) for each of the first `count` parameters whose GetParameterKept value is
    // not reference[index] (`reference` holds `count` values), in index order. As GetParameterKept.
    // Writes GetParameterKept's value of each of the first `count` parameters to values[0 .. count-1] in
    // one walk over the adapters, keeping nothing for later reads. As GetParameterKept.
    void GetParametersOnce(double* values, int32_t count) { YHostValueCache::ReadAll(*this, values, count); }
    template <typename TDiffers>
    void ForEachParameterKeptDifferent(const double* reference, int32_t count, TDiffers&& differs)
    {
        hostValueCache.ForEachDifferent(*this, reference, count, differs);
    }
    // Calls visit(index, value) for each of the first `count` parameters in index order, `value` read as
    // GetParameterKept reads it when the index's turn comes (after the visits before it). As
    // GetParameterKept.
    template <typename TVisit>
    void ForEachParameterKept(int32_t count, TVisit&& visit)
    {
        hostValueCache.ForEach(*this, count, visit);
    }
    YString GetParameterName(int32_t index) override;
    YString GetParameterID(int32_t index) override;
    YString GetParameterValueName(int32_t index) override;
    YString GetParameterValueNameFrom01(int32_t index, double value) override;
    double ParseParameterValueName(int32_t index, const YString& text) override;
    YString GetParameterUnitsName(int32_t index) override;
    int32_t GetParameterType(int32_t index) override;
    double GetParameterDefaultValue(int32_t index) override;
    int32_t GetParameterStepCount(int32_t index) override;
    bool HasParameterNamedSteps(int32_t index) override;
    // The group a host shows the parameter in: the parts of its identifier between the description's
    // stable identifier and its name, joined by " - " ("Filter 1", "LFO 1 - Shape - Step sequencer");
    // empty for a parameter at the top.
    YString GetParameterGroupName(int32_t index) override;
    // Whether random settings may change a parameter. Base: true.
    virtual bool CanRandomizeParameterIndex(int32_t index);

    // The MIDI part's output goes to GenerateMIDIEvent.
    void SendMIDIEvent(int32_t offset, const uint8_t* message) override;
    // The timer tick runs OnEditorTimer.
    void OnTimer() override;

    // --- Configuration ------------------------------------------------------------------------------------

    // Stores the host's channel counts; when their maximum differs from the processing channel count it
    // becomes the processing channel count and InitProcessing runs. Main thread; takes the three locks
    // and the frame's configuration lock, so no block, not even one passing through, sees half of it.
    void SetChannelCounts(int32_t hostInputs, int32_t hostOutputs);
    // Stores the host sample rate (Hz) and sets the processing rate to factor x rate; no re-initialisation.
    // A rate outside MinimumSampleRate ... MaximumSampleRate (or not a number) is refused: the rates stay
    // and the answer is false. Main thread; takes the locks as SetChannelCounts does.
    bool SetSampleRate(double rate);
    // Stores the host's maximum block size, limited to 1 ... MaximumBlockSize samples; InitProcessing
    // sizes every buffer for it and longer blocks run in pieces. No re-initialisation. Main thread; takes
    // the locks as SetChannelCounts does.
    void SetMaximumBlockSize(int32_t samples);
    // Changes the upsampling factor (1 = off) and re-initialises when it differs. Frame.
    void SetUpsamplingFactor(int32_t factor);
    int32_t GetUpsamplingFactor() const { return frameLayout.upsamplingFactor; }
    double GetHostSampleRate() const { return hostSampleRate; }
    double GetProcessingSampleRate() const { return sampleRate; }
    // 0 "VST", 1 "VST3", 2 "AU", -1 otherwise.
    int32_t GetHostFormatIndex() const;
    // "VST", "VST3", "AU", "AAX", or empty while no format is set.
    const char* GetHostFormatName() const;
    // Factory presets: the "preset" items of the factory preset document, in document order.
    int32_t GetFactoryPresetCount() const { return factoryPresets.GetCount(); }
    // Preset `index` (0 ... count - 1); the item belongs to the document and lives until the next load.
    YXmlItem* GetFactoryPreset(int32_t index) const { return factoryPresets[index]; }
    // Loads a plain XML preset file, when one exists at the path, as the factory preset document and
    // lists its "preset" items. A damaged file changes nothing. Never throws. Main thread.
    void LoadFactoryPresetsFile(const YString& path);
    // The same from a stream that yields the document as text (the factory preset resource of the
    // module's archive, already inflated). Answers whether a document was taken. Never throws.
    bool LoadFactoryPresets(YStream& stream);
    // Loads the factory presets from the "ypresets" resource of the module's archive, when there are a
    // module and such a resource (the constructor does). Never throws. Main thread.
    void LoadFactoryPresetsResource();

    // Copies the transport for the processor. While the host is not playing the copy carries the
    // current tempo and fixed values otherwise (positions and time signature -1). Audio thread.
    void GetTransport(YHostTransport& result) const;

    // --- Processing (defined with the processing frame)
    // -------------------------------------------------------

    // Processes one host block: `inputs` and `outputs` are channel pointer arrays (8 per bus; entries may
    // be null), `replace` overwrites the outputs, otherwise the result is added to them. Never throws,
    // never allocates in steady state, never waits for the initialisation lock: while it is busy the
    // block passes through delayed by the latency. A block longer than the buffers were sized for runs
    // in pieces of that size. The host's arrays and input buffers are not written.
    void ProcessBlock(const float* const* inputs, float* const* outputs, int32_t sampleCount, bool replace);
    // Queues a MIDI message (four bytes) at a sample offset of the coming block, or applies it at once
    // (offset 0 or less, or sample-accurate events off). Audio thread, before ProcessBlock.
    void ScheduleMIDIEvent(int32_t offset, const uint8_t* message);
    // The same for a parameter change (host index, normalised value).
    void ScheduleParameterChange(int32_t offset, int32_t index, double value);
    // Latency in host samples: GetLatencySamples / factor + the oversampler's share.
    int32_t GetLatency();
    // Tail in host samples; all bits set for an endless tail.
    uint32_t GetTailLength();
    // Host samples the oversampler adds to the latency.
    int32_t GetOversamplerLatency();
    // Creates the oversampler when missing; with `prepare`, configures it and its channel states (at
    // factor 1 nothing is created when none exists yet).
    void PrepareOversampler(bool prepare);
    // Makes a delay line hold exactly n zeros.
    static void ResetDelayLine(YArrayQueue<float>& line, int32_t n);
    // Deletes the oversampler, its channel states and the AGC matcher (called by the destructor).
    void FreeProcessingResources();

    // --- Notifications to the main thread -----------------------------------------------------------------

    // Posts an event unless it has no handler; while a post of it is still pending nothing more is
    // posted (true). Answers whether a post is pending now. Takes the global framework lock without
    // limit: never on the audio thread.
    template <typename TParams>
    static bool PostIfHandled(YEvent<TParams>& event, const TParams& params);
    // The four notifications below only raise an atomic flag (wait-free, no allocation, any thread,
    // the audio thread included); the next drain of the event processor posts the event.
    // Remembers the program and raises the program change; its handler selects the latest program
    // remembered, so of several changes before the main thread runs the last one wins.
    void PostProgramChange(int32_t program);
    // Raises the panic (handler: ReinitializeProcessing).
    void PostPanic();
    // Raises the processing-initialised notification (handler: InitProcessingGUI) while the editor
    // exists.
    void PostProcessingInitialized();
    // Raises the state-loaded notification (handler: ActualiseGUIAfterStore).
    void PostStateLoaded();

    // --- Parameter registry -------------------------------------------------------------------------------

    // Appends an adapter (sets its plug-in when it has none). Main thread, before
    // FinishAutomationAdapters. An adapter listed in another registry is left where it is.
    void AddAutomationAdapter(AutomationAdapter* adapter);
    // Takes an adapter out of the registry without deleting it (its plug-in becomes null when it was
    // this one). Indexes of the other adapters stay; the one removed covers nothing any more. Main
    // thread; takes the processing lock, so no block uses the adapter afterwards. Never throws.
    void RemoveAutomationAdapter(AutomationAdapter* adapter) noexcept;
    // Empties the registry for good, last adapter first: each is unlisted (its plug-in becomes null when
    // it was this one) and deleted when owned; the identifier cache and name tables are forgotten. For
    // teardown: main thread, no block processed, nothing looked up per adapter.
    void ReleaseAutomationAdapters();
    // Numbers the parameters: sorts the adapters when asked (non-temporary first, then by order key),
    // gives each its first index, counts total and host parameters, builds the interpolation table and
    // forgets the identifier cache and name tables. Main thread, while no block is processed.
    void FinishAutomationAdapters();
    // The adapter covering a global index; throws YException "Undefined automation adapter." when none.
    AutomationAdapter* FindAutomationAdapter(int32_t index);
    // The same without throwing: null when no adapter covers the index. Safe on the audio thread.
    AutomationAdapter* TryFindAutomationAdapter(int32_t index) const noexcept;
    // Whether the covering adapter may be randomised.
    bool CanRandomizeParameter(int32_t index);
    // A random parameter that may be randomised and whose identifier contains none of the excluded texts
    // (case-sensitive); -1 when none. Draws from the shared generator.
    int32_t GetRandomParameter(const YStringList& excluded);
    // Index of the parameter whose identifier equals `identifier` ignoring case and accents (the first
    // such parameter), -1 when none. An identifier as the plug-in writes it is found without folding.
    int32_t FindParameterWithID(const YString& identifier);
    // Index of an identifier (exact, ignoring case; then with "Band 1 " in front); 0 for an empty
    // identifier, -1 when not found.
    int32_t FindParameterByID(const YString& identifier);
    // Index of a stored parameter name, old names included: identifier, normalised name, sub-string and
    // word similarity in turn. `matched` (optional) receives the identifier found by the loose steps.
    int32_t FindParameterByName(const YString& name, YString* matched = nullptr);
    // A stored name with its parenthesised parts moved in front of the last capitalised word before them:
    // "Filter Gain (Band 2)" becomes "Filter Band 2 Gain".
    static YString NormalizeParameterName(const YString& name);
    // Marks an adapter (once) for an editor refresh at the next editor timer tick. Wait-free, no
    // allocation, any thread (the audio thread included).
    void NeedUpdateEditor(AutomationAdapter* adapter);
    // Removes the temporary adapters (deleting the owned ones) and forgets the caches.
    void DestroyTemporaryAutomationAdapters();
    // Asks the adapter to resend every parameter (not held back).
    void SendAllAutomation();
    int32_t GetTotalParameterCount() const { return totalParameterCount; }
    int32_t GetAutomationAdapterCount() const { return automationAdapters.GetCount(); }
    AutomationAdapter* GetAutomationAdapter(int32_t position) const { return automationAdapters[position]; }

    // --- Members others read and write -------------------------------------------------------------------

    // Identity texts and version.
    YString productName;
    YString editorName;
    YString presetFamilyName;
    YString makerName;
    YString versionText;
    YString productPageAddress;
    int32_t versionNumber = 0;

    // Channel descriptions the product offers to hosts (main bus first, then the side-chain bus).
    YStringList inputChannelNames;
    YStringList outputChannelNames;

    // Channel configuration: -1 until a host set counts; channels per bus 2.
    int32_t processingChannelCount = -1;
    int32_t hostInputChannels = -1;
    int32_t hostOutputChannels = -1;
    int32_t channelsPerBus = 2;

    // Options.
    bool receivesMIDI = false;
    bool sendsMIDI = false;
    // The processor adds its result into the outputs instead of writing them.
    bool processorAdds = false;
    // Inputs are copied before processing when the host passes the same buffers for input and output.
    bool inPlaceCopy = true;
    // Process accepts a main input channel that is its output channel's buffer (it reads no input after
    // writing that output): the frame then makes its copy of the input in the host's output buffer, so a
    // block touches one buffer less a channel.
    bool processesInPlace = false;
    bool wantsHostTransport = true;

    // Processing switches (stored by the effect base as "hqupsampling", "AGC", "Limiter").
    bool highQualityUpsampling = true;
    bool agc = false;
    bool limiterEnabled = false;
    // Events with an offset inside the block are queued and applied at their offsets. Read by the audio
    // thread while a state load may write it.
    std::atomic<bool> sampleAccurateEvents{true};

    // The host's product name (VST 2) and the host format (set by the adapter).
    YString hostName;
    YHostFormat hostFormat = YHostFormat::None;
    // The adapter's call-back interface; null until the adapter sets it. Not owned.
    YAudioPluginAdapter* adapter = nullptr;
    // Automation is not sent to the host while this is above 0 (raised by adapters and random-settings
    // generators around batches of changes).
    std::atomic<int32_t> automationHoldCounter{0};

    // Bypass flag; a bypassed plug-in passes its input through, delayed by its latency. A change fades
    // between the processed and the passed-through signal (processed: the fade's "on" signal), starting
    // `bypassOffset` samples into the next block. Replacing blocks fade; accumulating ones switch at once.
    std::atomic<bool> bypass{false};
    std::atomic<int32_t> bypassOffset{0};
    YSwitchFade bypassFade;

    // Editor state.
    YControl* editorControl = nullptr;
    bool editorExists = false;
    bool editorOpen = false;
    int32_t defaultEditorWidth = 0;
    int32_t defaultEditorHeight = 0;

    // Sub-block settings a derived class sets in PrepareBlock: the longest sub-block (0x7fffffff =
    // unlimited) and the sub-block length while parameters are interpolated.
    int32_t maxSubBlockLength = 0x7fffffff;
    int32_t interpolationSubBlockLength = 256;

    // Channel mode requested (applied by the next InitProcessing) and surround channel enables requested;
    // a state load writes them without the locks that InitProcessing reads them under.
    std::atomic<int32_t> channelModeRequested{ChannelModeLeftRight};
    std::atomic<bool> surroundRequested[8] = {true, true, true, true, true, true, true, true};

    // The three locks, always taken in the order initialisation, editor, processing. The DSP object
    // shares the processing lock.
    YLock processingLock;
    YLock initializationLock;
    YLock editorLock;

    // Benchmark results: processing time in seconds (-1 before a result and after a failure) and
    // progress 0 ... 1, written by the benchmark's worker thread and read by the main thread.
    std::atomic<double> benchmarkTime{-1.0};
    std::atomic<double> benchmarkProgress{0.0};

    // The next interpolated block starts from the current values instead of ramping.
    std::atomic<bool> interpolationReset{true};

    // Every writer of a value an interpolation watch reads (an adapter's value source) calls this after
    // the write: the block frame looks at the watches again only when the mark moved since it last found
    // them all quiet. Any thread; no lock, no allocation. The increment releases the write before it, and
    // the frame reads the mark with acquire before it reads the values.
    void MarkValuesChanged() noexcept { valueChanges->fetch_add(1, std::memory_order_release); }
    // Makes the plug-in count its changes in `mark` (the DSP object's shared context's mark, so that the
    // DSP object's own writers move it too) instead of its own. Main thread, while no block runs; `mark`
    // outlives the plug-in object's blocks.
    void ShareValueChanges(std::atomic<uint32_t>& mark) noexcept
    {
        // Written once: a set-up done again leaves the pointer the blocks read untouched.
        if (valueChanges != &mark)
            valueChanges = &mark;
    }
    // The change mark as it stands (it only ever moves on).
    uint32_t GetValueChanges() const noexcept { return valueChanges->load(std::memory_order_acquire); }

protected:
    // --- Processing state (the frame reads and writes it under the processing lock) ----------------------

    // Upsampling factor, channel mode and frame channel counts in effect.
    YAudioFrameBuffers::Layout frameLayout{1, ChannelModeLeftRight, 0, 0};
    // Host sample rate in Hz (the processing rate is YMIDIState::sampleRate).
    double hostSampleRate = 44100.0;
    // Longest block the host announced (at most MaximumBlockSize); every buffer is sized for it in
    // InitProcessing, which stores the size it prepared for (0 before the first).
    int32_t maximumBlockSize = 4096;
    std::atomic<int32_t> preparedBlockSize{0};

    // Pass-through delay in host samples (its delay lines are passThroughLines below).
    int32_t passThroughDelay = 0;

    // Buffers and pointer tables of the frame.
    YAudioFrameBuffers frameBuffers;

    // Oversampler (created on first use) and its per-channel states (created on demand).
    std::unique_ptr<YOversampler> oversampler;
    std::unique_ptr<YOversampler::ChannelState> oversamplerStates[MaximumEntries];
    // The pass-through delay lines (one per bus and channel) and the channel mode's delay lines (5 KiB
    // each; their delays are passThroughDelay and channelModeDelay). They lie here, beside the frame
    // buffers' tail and the oversampler's states, which no block at the usual settings reads either, so
    // that they part none of the members every block reads.
    YArrayQueue<float> passThroughLines[MaximumEntries];
    YArrayQueue<float> channelModeLines[MaximumEntries];

    YOutputLimiter limiter;

    // Automatic gain compensation: the matcher (created while the AGC is on) and whether it measures
    // (after the limiter, whose 2 KiB of state a block reads only at its end, beside what follows).
    std::unique_ptr<YAGCMatcher> agcMatcher;
    bool agcMeasuring = false;

    // Scheduled sample-accurate events.
    YScheduledEventList scheduledEvents;

    // The delay (processing-rate samples) of the channel mode's delay lines.
    int32_t channelModeDelay = 0;

    // Surround channel enables in effect and their count.
    bool surroundApplied[8] = {true, true, true, true, true, true, true, true};
    int32_t surroundCount = 8;

    // Channel counts of the mode in effect (0 before the first InitProcessing).
    int32_t modeProcessedChannels = 0;
    int32_t modeFrameChannels = 0;

    // Counts stored by InitProcessing, and the last latency reported to the host.
    int32_t processorInputChannels = 0;
    int32_t processorOutputChannels = 0;
    int32_t reportedLatency = 0;

    // Interpolation records (one per interpolated parameter, built by FinishAutomationAdapters while any
    // parameter is interpolated) and, in the same order, the global indexes of those parameters.
    YList<YInterpolationRecord> interpolationRecords;
    YList<int32_t> interpolatedIndices;
    // One watch per entry of interpolatedIndices, in the same order.
    YList<YInterpolationWatch> interpolationWatches;
    // The positions in interpolatedIndices of the records an interpolated block looked at while it
    // prepares them, then of those it ramps, the first interpolationMovingCount (sized with the list, so
    // that a block never allocates).
    YList<int32_t> interpolationMoving;
    int32_t interpolationMovingCount = 0;
    // The watches grouped for the block's first look (rebuilt whenever the watch list changes).
    YInterpolationScan interpolationScan;
    // The change mark (MarkValuesChanged): the plug-in's own unless shared; and the mark as it stood
    // before the scan last compared the watched bytes (or before the full look that armed it).
    std::atomic<uint32_t> ownValueChanges{0};
    std::atomic<uint32_t>* valueChanges = &ownValueChanges;
    uint32_t armedValueChanges = 0;
    // Frames since the armed scan last compared the watched bytes (counted by each block before it looks):
    // they are compared again once YAudioPluginFrame::BytesLookFrames have passed, mark or not.
    uint32_t framesSinceBytesLook = 0;

    // Registry state.
    int32_t totalParameterCount = 0;
    int32_t hostParameterCount = 0;
    // Lowest order key an adapter keeps when the registry is sorted (applied when 1 or more).
    int32_t minimumOrderKey = 0;
    // Whether FinishAutomationAdapters sorts the adapters.
    bool sortAutomationAdapters = false;
    bool registryFinished = false;
    YList<AutomationAdapter*> automationAdapters;

    // The frame's part of processing (defined with the processing frame). A piece that starts
    // `pieceStart` samples into a longer block moves the transport from the block's `startPosition`.
    void ProcessPiece(const float* const* inputs, float* const* outputs, int32_t count, bool replace,
                      int32_t pieceStart, double startPosition = 0.0);
    void ProcessFrame(const float* const* inputs, float* const* outputs, int32_t count, bool replace);
    // The body of ProcessFrame, inline in the block entry's usual path (defined with the processing frame).
    void RunFrame(const float* const* inputs, float* const* outputs, int32_t count, bool replace);
    // A block or piece the locks did not let run: passed through as while busy. Out of line (rare).
    void PassThroughPiece(const float* const* inputs, float* const* outputs, int32_t count, bool replace);
    void FixAudioBuffers(float** pointers, int32_t hostChannels, int32_t channels, int32_t buses, bool input,
                         int32_t count);
    void PassThrough(float** inputs, float** outputs, int32_t count, bool replace);
    void PrepareScratchBuffers(int32_t count);
    void ProcessSubBlocks(float** inputs, float** outputs, int32_t count);
    bool InterpolationPrepare(int32_t count);
    void InterpolationProcess(int32_t samples);
    void InterpolationFinish();

    // The factory preset document and the list of its "preset" items (pointing into the document).
    YXmlItem factoryPresetDocument;
    YList<YXmlItem*> factoryPresets;

private:
    friend class YAudioPluginFrame;

    // Whole buses of `channels` channels; the pairs of the usual stereo buses cost no division.
    static int32_t WholeBuses(int32_t channels, int32_t perBus)
    {
        if (perBus == 2)
            return channels / 2;
        return perBus > 0 ? channels / perBus : 0;
    }

    void OnProcessingInitializedEvent(YOnNotifyParams* params);
    void OnStateLoadedEvent(YOnNotifyParams* params);
    void OnPanicEvent(YOnNotifyParams* params);
    void OnProgramChangeEvent(YOnItemParams<int32_t>* params);
    // The processing channel count, or the channels per bus while no host set counts.
    int32_t GetEffectiveProcessingChannels() const;
    // The identifier of a parameter: adapter, group and parameter names joined; empty when not found.
    YString MakeParameterID(int32_t index);
    void BuildIdentifierCache();
    // Forgets the identifiers and the name tables; they are built again at the next request.
    void ForgetIdentifiers();
    void BuildExactNameTable();
    void BuildLooseNameTable();
    void FreeInterpolationTable();
    void AdoptFactoryPresetDocument(const YXmlItem& document);

    // Notification events, each connected to one operation of this object.
    YEvent<YOnNotifyParams> processingInitializedEvent;
    YEvent<YOnNotifyParams> stateLoadedEvent;
    YEvent<YOnNotifyParams> panicEvent;
    YEvent<YOnItemParams<int32_t>> programChangeEvent;
    // The latest program change (the program-change handler selects it).
    std::atomic<int32_t> latestProgram{0};

    // Some adapter is marked for an editor refresh (each adapter carries its own mark).
    std::atomic<bool> editorUpdatesPending{false};

    // Turns the raised notifications into posts; registered with the global event processor for the
    // object's life.
    class NotificationPoster final : public YDeferredPoster
    {
    public:
        explicit NotificationPoster(YAudioPlugin& owner)
            : m_owner(owner)
        {
        }
        void PostDeferred() noexcept override { m_owner.PostRaisedNotifications(); }

    private:
        YAudioPlugin& m_owner;
    };
    enum RaisedNotification : uint32_t
    {
        RaisedProcessingInitialized = 1u << 0,
        RaisedStateLoaded = 1u << 1,
        RaisedPanic = 1u << 2,
        RaisedProgramChange = 1u << 3,
    };
    void PostRaisedNotifications() noexcept;
    std::atomic<uint32_t> raisedNotifications{0};
    NotificationPoster notificationPoster{*this};

    // Identifiers and the two name tables, built on first use: the process's kept list of this instance's
    // identifiers when they are plain text, else its own strings.
    const YSharedParameterIdentifiers* sharedIdentifiers = nullptr;
    YStringList identifierCache;
    YParameterNameTable exactNameTable;
    YParameterNameTable looseNameTable;
    // The values GetParameterKept answers, forgotten with the identifiers.
    YHostValueCache hostValueCache;
};

template <typename TParams>
bool YAudioPlugin::PostIfHandled(YEvent<TParams>& event, const TParams& params)
{
    YGlobalLocker lock;
    if (event.GetHandlerCount() == 0)
        return false;
    if (event.GetPendingCount() > 0)
        return true;
    return event.Post(params);
}
