// YAudioEffectPluginToAudioPluginAdapter: the plug-in object that turns a product's DSP object into a
// plug-in.
#pragma once

#include "core/YException.h"
#include "core/YMeterAtomic.h"
#include "core/YStoreContext.h"
#include "core/containers/YList.h"
#include "core/containers/YZeroedArray.h"
#include "core/events/YEvent.h"
#include "core/sync/YLock.h"
#include "effectbase/meters/YMeterViewSet.h"
#include "effectbase/modulation/YMIDIControlPair.h"
#include "effectbase/modulation/YPresetStepController.h"
#include "effectbase/state/YActivePresets.h"
#include "plugin/YAudioEffectPlugin.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YPlugin.h"
#include "plugin/YPluginHost.h"
#include "plugin/parameters/ParameterMainBase.h"
#include "plugin/parameters/YPluginParameterDescriptor.h"
#include "presets/YPresetBase.h"
#include "presets/YPresetManagerT.h"
#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class YCaptionButton;
class YControl;
class YControllerAssignment;
class YDocumentationContext;
class YEffectEditorSeam;
class YProgressWindow;
class YWindowsStyles;
class YNoteControllerAssignment;

// The plug-in object of an audio effect. Initialize creates the product's DSP object through its factory
// (an effect host owns it), names the channels, publishes the DSP object's descriptions and the object's
// own modulation settings (modulators, multiparameters, MIDI and note controllers, preset triggers) as
// host parameters, and from then on runs every sub-block through the modulation, the DSP object and the
// meters. It owns everything of its instance: the effect host (and through it the DSP object), the host
// parameters, the modulators, multiparameters and controller records.
//
// Threads: construction, Initialize, destruction, configuration and every editor or menu command run on
// the main thread; the processing operations (PrepareBlock, PrepareForProcessingOnce, Process,
// ProcessMeters, the report operations) on the host's audio thread under the processing lock. What the
// audio thread raises for the main thread (preset triggers, targets to be created by learning) waits in
// wait-free records that DrainMainThreadWork turns into actions; nothing on the audio path allocates,
// throws or waits once InitProcessing sized its buffers.
//
// Host format adapters do not call this class directly: they use YEffectPluginFacade.
class YAudioEffectPluginToAudioPluginAdapter : public YAudioPlugin
{
public:
    // --- Nested types of the modulation sub-systems and the meters (each defined in its own room) -------

    class YParameterToEdit;
    class YLFOParameter;
    class YMultiParameterParameter;
    class YParameterToEditContainerBase;
    template <typename TTarget>
    class YParameterToEditContainer;
    class YLFO;
    class YMultiParameter;
    class YArp;
    class YCustomPluginGainReport;
    class YCustomPluginLevelDetectorReport;
    // The main parameter panel (effectbase/editors/PluginParametersExt.h); the operation of the same name
    // below hides the name, so code names the class as "class PluginParametersExt".
    class PluginParametersExt;

    // --- Modes of the targets, modulators and multiparameters (their stored numbers) ------------------

    // How a target maps its driver's swing s (-1 ... 1) into its parameter (MapToTargetRange).
    enum class YRangeMode : int32_t
    {
        UpAndDown = 0, // "Up and down"
        FullRange = 1, // "Full range"
        UpOnly = 2,    // "Up only"
        DownOnly = 3,  // "Down only"
        Interval = 4,  // "Interval"
    };
    // The modulator's source.
    enum class YLFOMode : int32_t
    {
        Normal = 0,       // "Normal"
        Envelope = 1,     // "Envelope"
        MIDIEnvelope = 2, // "MIDI Envelope"
        Random = 3,       // "Random"
        Pitch = 4,        // "Pitch"
    };
    enum class YLFOFollowerMode : int32_t
    {
        Linear = 0,      // "Linear"
        Squared = 1,     // "Squared"
        Logarithmic = 2, // "Logarithmic"
        Direct = 3,      // "Direct"
    };
    // What triggers a modulator's envelope.
    enum class YLFOEnvelopeMode : int32_t
    {
        MIDI = 0,  // "MIDI"
        Audio = 1, // "Audio"
    };
    enum class YLFOEnvelopeAction : int32_t
    {
        StartSingle = 0, // "Start single"
        Start = 1,       // "Start"
        StartForced = 2, // "Start forced"
        StopSingle = 3,  // "Stop single"
        Stop = 4,        // "Stop"
        Ignore = 5,      // "Ignore"
    };
    enum class YLFORandomMode : int32_t
    {
        Smooth = 0, // "Smooth"
        Steps = 1,  // "Steps"
    };
    enum class YMultiParameterMode : int32_t
    {
        Normal = 0,  // "Normal"
        Switch = 1,  // "Switch"
        Trigger = 2, // "Trigger"
        Banks = 3,   // "Banks"
    };
    // How a multiparameter's value is shown and typed.
    enum class YMultiParameterValueMode : int32_t
    {
        Percents = 0,         // "Percents"
        ByFirstParameter = 1, // "By first parameter"
    };

    // --- Constants, construction and destruction ------------------------------------------------------

    // The settings version kept in the modulation context (stored as "Version").
    static constexpr uint32_t ProductVersion = 0x080A00;
    // Order keys (codes) of the published parameters.
    static constexpr int32_t PresetTriggerCode = 73;
    static constexpr int32_t SignalGeneratorMinimumCode = 78;

    // Every member at its initial value; 2/3 is where a preset trigger fires. No DSP object yet.
    YAudioEffectPluginToAudioPluginAdapter();
    // Without a DSP object: the parameters only. With one: parameters, then the effect host (which makes
    // the DSP object delete itself). No exception leaves it.
    ~YAudioEffectPluginToAudioPluginAdapter() override;

    // --- Creation (main thread, once, before any other call of a host format) -----------------------------

    // Creates the DSP object through `factory`, names the channels, connects the DSP object, builds the host
    // parameters (the DSP object's, then the modulation sub-systems' and the preset triggers'), loads the
    // factory presets of the family `name`, the default settings and the active presets. `editorSize` points
    // to width and height (may be null). A factory that cannot make a DSP object ends with "Error creating
    // plugin." and true: the plug-in lives on without DSP object, channel names or parameters, and no
    // operation touches the missing object. Any other failure answers false, and the caller destroys the
    // object (its parameter list is half built). Never throws.
    virtual bool Initialize(const YString& name, const YString& productName, const YString& presetFamilyName,
                            const YString& maker, YPluginEntry factory, const int32_t* editorSize);
    // The message of the failure that ended Initialize early (empty when none).
    const YString& GetInitializeError() const { return InitializeError; }

    // 0 on success; 4 without factory, 5 when the DSP object cannot be opened, 6 without description.
    // `host` receives the new effect host (owned by the caller).
    static int32_t LoadEffect(const YString& name, YPluginEntry factory,
                              std::unique_ptr<YAudioEffectPluginHost>& host);
    // The DSP object of an effect host (command 8); null without one.
    static YAudioEffectPlugin* GetEffect(YAudioEffectPluginHost* host);
    // Input and output channel names for `inputBuses` buses (main plus side-chain); see the source.
    void CreateChannelNames(int32_t inputBuses);
    // Installs the effect host's call-backs, makes the plug-in its owner, attaches the report objects the
    // description asks for and registers the DSP object's MIDI processor for `midiChannel` (-1: all).
    void ConnectEffect(int32_t ownerIndex, YAudioEffectPluginHost* host, YAudioEffectPlugin* effect,
                       int32_t midiChannel);
    // Publishes the main descriptions (secondSet false) or the second set. Throws YException "Invalid plugin
    // parameter type." for a description of an unknown kind (the parameters made before it stay
    // registered).
    void BuildHostParameters(YAudioEffectPluginHost* host, YAudioEffectPlugin* effect,
                             ParameterBaseLookup& table, ParameterBaseLookup& secondTable, void** slot,
                             const YString& groupText, bool secondSet);
    // Publishes the modulators, multiparameters, controllers, note controllers, the arpeggiator (when there
    // is one) and the preset triggers.
    void CreateSubSystemParameters();
    // Publishes one of the plug-in's own descriptions (number, integer, enumeration, on/off, or a switch
    // panel with a linked flag) under a group prefix with an order key; null for any other kind.
    AutomationAdapter* RegisterDescriptorParameter(YPluginParameterDescriptor& description,
                                                   const YString& prefix, int32_t code);
    // Tells the modulators' and multiparameters' target-list presets their families.
    void SetPresetDirectories();
    // Gives the first controller records to "MultiParameter 1" and the named multiparameters (easy screen).
    void AssignDefaultControllers();

    // --- YAudioPlugin's operations ----------------------------------------------------------------------

    void InitProcessing() override;
    int32_t GetProcessingInputChannels() override;
    int32_t GetProcessingOutputChannels() override;
    int32_t GetInputChannels() override;
    int32_t GetOutputChannels() override;
    void SetBypass(bool bypassed) override;
    // After processing was prepared anew while the editor exists (main thread): the meters' panel is
    // rebuilt for the channels and rate it now meters.
    void InitProcessingGUI() override;
    // A host program change: with ProgramChangeSelectsPresets, preset p of ProgramChangeFolder.
    void SelectProgram(int32_t program) override;
    int32_t GetLatencySamples() override;
    int32_t GetTailSamples() override;
    double GetOutputLimit() override;
    void Process(float** inputs, float** outputs, int32_t count) override;
    void ProcessUpdate() override;
    // UpdateModulationActive: the frame calls it before it splits each block.
    void PrepareBlock(float** inputs, float** outputs, int32_t count, bool replace) override;
    void ProcessMeters(float** inputs, float** outputs, int32_t count) override;
    void PrepareForProcessingOnce(float** inputs, float** outputs, int32_t count) override;
    // The side-chain is read by the input meters (editor open, meters attached), by an enabled modulator
    // with its "SideChain" switch on (which may analyse it) and by the DSP object when it says so; without
    // a DSP object the inputs pass.
    bool ReadsSideChainInputs() override;
    // Adds 20 log10(gain) dB to the DSP object's output gain parameter. A gain that is not a finite number
    // above 0 changes nothing (0). Answers 1 when a parameter was written.
    int32_t SetOutputGainParameter(double& gain) override;
    // Remembers whether the editor is shown; closing it lets the windows of the modulators, the
    // multiparameters and the arpeggiator go (they are built again when next shown).
    void SetEditorOpen(bool open) override;

    // --- Editor (effectbase/editors/YAudioEffectPluginEditor.cpp) -----------------------------------------

    // The editor's root control of `width` x `height` pixels in `parent` (the editor window), owned by it.
    YControl* CreateEditorControl(YControl* parent, int32_t width, int32_t height) override;
    // Builds the editor's tree into the root: the top bar (CreateTopBar), then with UseEditorPanels a
    // splitter (or a row) of "LeftPanel" with the parameter panel and the collapsable "RightPanel" (bound
    // to CollapsedRightPanel) holding "UserControls", "Meters" (ShowMeters) and "MultiLFOContainer" with
    // the multiparameter and modulator buttons, then every parameter's editor hook. A failure ends the
    // build quietly and keeps what was built.
    void CreateEditor(YControl* editorControl) override;
    // The editor's state is captured (CaptureEditorState), the parameter panel leaves the DSP object and
    // the editor's control pointers are cleared under the processing lock.
    void OnEditorDestroying() override;
    // Under the editor lock: OnEditorDestroying, the root's children go, the content is built again and
    // the minimal sizes computed; with `applySize` ApplyEditorSize. False without an editor.
    bool RecreateEditor(bool applySize) override;
    // Under the editor lock: the root's initial size, then the stored default size (at least the minimal
    // size; a stored size above 16384 is limited to it) and, once per process, the fit to the screen.
    void ApplyEditorSize() override;
    // Under the editor lock: the editor takes the size kept for the view it now shows (EditorSizeEasy on
    // the easy screen, else EditorSize; a stored size above 16384 limited to it), at least its minimal
    // size; without a kept size it keeps its size. Then it is laid out again. Nothing without an editor.
    // Main thread.
    void ApplyViewEditorSize();
    // The generic parameter panel of the editor; null without an editor.
    YControl* GetParametersPanel() const { return m_parametersPanel; }
    // Makes the process's window system when there is none and takes a share of the editors' style (the
    // textured style loaded with GetDefaultStyleSettings as its default settings, made by the first
    // editor, released with the last). Failure: the message "Could not load required resources. ..." in
    // the module's message box and false (no editor). Called before every editor is made. Main thread.
    bool InitializeYWindows() override;
    // The default settings the editors' style is loaded with (null: the style's own).
    virtual const YXmlItem* GetDefaultStyleSettings() const { return nullptr; }
    // After the editor's window is gone: the editor's share of the style is given back.
    void OnEditorReleased() override;
    // While the meters panel exists, records whether its place (either view's meters area) is on screen.
    void UpdateMetersVisibility();
    // After a state load: "RightPanel" shows CollapsedRightPanel and "MultiLFOContainer"
    // CollapsedMultiParamLFOPanel.
    void ActualiseEditorPanelsAfterStore();
    // After a state load with the editor open: a size the state brought (EditorSizeRestored) is given to
    // the editor (EditorSizeEasy on the easy screen), at least its minimal size, and laid out afresh.
    void ActualiseEditorSizeAfterStore();
    // This object's seam to its editor side (effectbase/YEffectEditorSeam.h): made on first use by
    // CreateEditorSeam, kept until the object goes. The editor side keeps what it builds for the object
    // (the easy screen's panel, the toolbar) in it. Main thread.
    YEffectEditorSeam& GetEditorSeam();

    // --- Documentation hooks (effectbase/editors/YEditorDocumentation.cpp) -------------------------------
    // All three do nothing outside documentation mode (YDocumentationMode). Main thread.

    // The editor's reset before its picture, while the edit mode is available (EasyScreenAvailable) and no
    // edit-mode page is being written: the editor's help gains the "F_ActivePresets" text once until the
    // next documentation request ends, EditMode goes off and is shown (the easy screen), and the editor
    // stops documenting its contents (DocContents).
    void ResetEditorForDocumentation() override;
    // The editor's documentation request: with the edit mode available, the page "Edit mode" of the full
    // editor (left shown); the preset selector "Preset selector"; then GenerateSubWindowsDoc. Throws what
    // documenting throws.
    void GenerateEditorDoc(YDocumentationContext* context) override;
    // The pages of the first modulator's, the arpeggiator's, the first multiparameter's and the MIDI
    // settings windows (those the plug-in has), each opened, documented, closed and deleted. A window that
    // does not open throws "LFO editor not available.", "ARP editor not available.", "MultiParameter
    // editor not available." or "MIDI editor not available.".
    virtual void GenerateSubWindowsDoc(YDocumentationContext* context);
    // The editor's help before the reset extended it, and whether it is kept; whether the edit-mode page
    // is being written.
    YString DocSavedHelp;
    bool DocHelpSaved = false;
    bool DocEditModeInProgress = false;

    // --- Editor layout (effectbase/editors/YAudioEffectPluginEditorLayout.cpp) ---------------------------

    // The root's size and caption, the preset bar (PresetSwitchingEnabled), "Bypass", "Example" (only
    // without main inputs) and "Panic" in the root's caption; answers the content area (the root, or the
    // active-presets panel when CreateActivePresetsPanel makes one).
    YControl* CreateTopBar(YControl* root);
    // Builds the panels into `parent` as its client control: "MainPluginParameters", the main parameter
    // panel over the DSP object's descriptions (class PluginParametersExt), stored as the parameters panel
    // and as ParametersExt, where the host parameters find it to refresh their rows.
    virtual void PluginParametersExt(YControl* parent);
    // Hooks the layout calls (the meters, the modulator and multiparameter buttons build nothing here;
    // their owners fill them): the meters into "Meters", the multiparameter buttons,
    // the modulator buttons ("LFOMenu" at the side when `menuAtSide`), the arpeggiator's buttons, and the
    // active-presets panel (null without a list: the root is the content area).
    virtual void CreateMeters(YControl* container);
    // CreateMeters' hooks: text appended to the meters' help after its first paragraph, and calls before
    // and after the views are made (each empty here).
    virtual YString GetMetersHelpText();
    virtual void BeforeCreatingMeters(YControl* container);
    virtual void AfterCreatingMeters(YControl* container);
    virtual void CreateMultiParameterButtons(YControl* parent, int32_t buttonsPerRow);
    virtual void CreateModulatorButtons(YControl* parent, bool menuAtSide, int32_t buttonsPerRow);
    virtual void CreateArpButtons(YControl* parent);
    virtual YControl* CreateActivePresetsPanel(YControl* root);
    // The bypass button shows the bypass flag (OnBypassChange's handler).
    void ShowBypassState();
    // Every host parameter's editor-attach hook (composite parameters connect to the editor).
    void AttachParameterEditors();
    // The editor's containers (not owned: the editor's tree owns them; null while not built).
    YControl* LeftPanel = nullptr;
    YControl* RightPanel = nullptr;
    YControl* LeftRightSplitter = nullptr;
    YControl* UserControls = nullptr;
    YControl* MultiLFOContainer = nullptr;
    YControl* MetersContainer = nullptr;
    YCaptionButton* BypassButton = nullptr;
    YCaptionButton* PanicButton = nullptr;
    // Whether the parameter panel builds tab descriptions as tabs: one setting for every instance of the
    // process ("EnableTabs" of the global configuration, read by each construction of the maker's plug-in
    // class, on without it; toggled by the settings menu). Editors built after a change show it.
    static inline std::atomic<bool> TabsEnabled{true};

    // The host sees the change; then every learning modulator or multiparameter takes the parameter as a
    // target (created at once on the main thread, by the next DrainMainThreadWork when called from
    // processing) and widens its learned range.
    void SendAutomation(int32_t index, double value) override;
    void OnParametersChanged() override;
    void OnEditorTimer() override;
    // Every parameter may be a modulation target or a random choice.
    virtual bool AcceptParameter(int32_t index);

    // --- Processing glue ----------------------------------------------------------------------------------

    // Runs the rest of InitProcessing with the three locks held: the frame, the DSP object (largest
    // sub-block, Prepare, Update, value snapping), delay queues, modulation and meter buffers, modulators,
    // multiparameters, meters.
    virtual void InitProcessing_LockedPart();
    // Sets ModulationActive and the sub-block lengths.
    void UpdateModulationActive(float** inputs, float** outputs, int32_t count, bool replace);
    // UpdateModulationActive's walk over the modulators and multiparameters, out of the way of the
    // usual block, which reuses an earlier one: `mark` is the change mark read before it, `controlBlock`
    // the longest sub-block while modulation runs.
    [[gnu::noinline]] void WalkModulators(uint32_t mark, int32_t controlBlock);
    // Whether a modulator is switched on while the modulators are (a quiet walk is not reused then). A
    // switch is a plain value that code can set without moving the change mark: reading the switches
    // themselves lets such a write start its modulator at the next block, as a marked one does.
    bool AnyLFOSwitchedOn() const
    {
        return LFOsEnabled && (AnyRecordSwitchOn() || (LaterLFOSwitches && AnyLaterLFOSwitchedOn()));
    }
    // Of what the plug-in reads the host's transport for at all (UsesHostTransport, which the caller has
    // asked), whether something reads it in the coming block, asked before the block: a modulator switched
    // on, a walk that is not known quiet (a moving multiparameter may switch a modulator on between
    // sub-blocks), the arpeggiator, the example note, the DSP object's synchroniser (or a DSP object that
    // needs the transport without one the plug-in found), or events queued for the block (they may switch any
    // of these on at their offset). The format adapter also reads it for a block that brings its own events.
    bool ReadsHostTransport() const
    {
        return AnyLFOSwitchedOn() || !(QuietWalk.quiet && GetValueChanges() == QuietWalk.mark) ||
               Arp != nullptr || ExampleNoteRequested ||
               (EffectSyncSwitch != nullptr ? *EffectSyncSwitch : EffectNeedsTransport) ||
               !scheduledEvents.IsEmpty() || scheduledEvents.HasCoalesced();
    }
    // Whether one of the record's first LFOSwitchesRead switches is on: four bytes, read without a loop or
    // a call (every block asks).
    bool AnyRecordSwitchOn() const
    {
        const YPluginParameterDescriptor* switches = LFOSwitches.get();
        static_assert(LFOSwitchesRead == 4, "the look reads four switches");
        return switches != nullptr && (switches[0].boolean.value | switches[1].boolean.value |
                                       switches[2].boolean.value | switches[3].boolean.value) != 0;
    }
    // The switches of the modulators past those the record's first LFOSwitchesRead entries stand for
    // (LaterLFOSwitches), read in the modulators.
    bool AnyLaterLFOSwitchedOn() const;
    // UpdateModulationActive's reuse of a quiet walk: the settings the walk made, for `mark` and the frames
    // since the walk.
    void ReuseQuietWalk(uint32_t mark, uint32_t frames, int32_t controlBlock);
    // UpdateModulationActive when some modulators keep their switches past those of the record.
    [[gnu::noinline]] void UpdateWithLaterSwitches(uint32_t mark, uint32_t frames, int32_t controlBlock);
    // The DSP object's preferred block size, at least 1.
    void UpdatePreferredBlockSize();
    // Before each sub-block: the host transport into HostTransport, a new phase sync round, the input
    // meters and the modulators. Audio thread.
    void PrepareForProcessing(float** inputs, int32_t count);
    // PrepareForProcessing's body, inline in Process.
    void PrepareSubBlock(float** inputs, int32_t count);
    // The part of PrepareForProcessing that can fail, for every sub-block but the usual quiet one with the
    // editor closed: the input meters, then the modulators (`allOff`: the note of a quiet look was
    // taken). Audio thread.
    [[gnu::noinline]] void PrepareModulation(float** inputs, int32_t count, bool allOff);
    // After each sub-block while the editor is open (Process asks): the output, gain and loudness meters
    // while they are attached. Audio thread.
    [[gnu::noinline]] void FinishBlockProcessing(float** outputs, int32_t count);
    virtual void ProcessGainMeters(int32_t channels, int32_t count);
    // Report objects' targets: copy into MeterInputBuffers, or hand to the level-detector meter. Audio
    // thread; `count` is limited to the prepared sub-block length.
    void ReportGain(int32_t index, int32_t channel, const float* samples, int32_t count);
    void ReportGainAll(int32_t index, const float* const* channels, int32_t count, int32_t channelCount);
    void ReportLevel(int32_t index, int32_t channel, const float* samples, int32_t count);
    void ReportLevelAll(int32_t index, const float* const* channels, int32_t count, int32_t channelCount);
    // Publishes the DSP object's second set again (after the DSP object changed it).
    void RebuildParameterList();
    // The DSP object changed its parameter list: rebuild under the three locks, re-resolve every target.
    void ReloadParameterList();
    // Composite parameters re-attach to their editors.
    void NotifyHostParameterObjects();
    // The DSP object changed its parameter `index` itself (-1: any of them, a group preset for one): the
    // host hears the changed values, from the main thread when this runs inside processing.
    void AnnounceEffectParameterChange(int32_t index);
    // A modulator was switched on or off: back up or restore its targets' values.
    void OnLFOEnabledChanged(int32_t index);
    // Prepares one modulator for a sample rate (Hz).
    void PrepareLFOForSampleRate(YLFO& modulator, double sampleRate);
    // Prepares every modulator that is on and not prepared, at the rate and sub-block length processing
    // was last prepared for (nothing before the first preparation). Main thread; takes the processing
    // lock; allocates.
    void PrepareSwitchedOnLFOs();

    // --- Automatic output gain and benchmark --------------------------------------------------------------

    // Sets the DSP object's output gain so the output is as loud as the input: the running AGC's gain,
    // a live 4-second AGC measurement, or (without inputs) an offline render of three notes; the wait
    // cursor shows while a measurement runs. The AGC switch is restored on every path. Main thread;
    // throws what processing set-up throws.
    void ComputeOptimalOutputGain();
    // Measures the processing time of 30 s of noise on a worker thread behind the wait cursor; answers the
    // result text, styled text markup (or the plain failure text, with benchmarkTime -1). Main thread.
    YString RunBenchmark();
    // The AGC section's "Set" (effectbase/editors/YPresetBatchRun.cpp): with Command (16), Option (32) and
    // Shift (64) all in `modifiers` ProcessPresetLibrary, else ComputeOptimalOutputGain. Main thread.
    void OnSetAGCClick(uint32_t modifiers);
    // The maker's preset batch: with the AGC switched on, every preset of PresetManager is loaded, its
    // multiparameters prepared for export, its modulators' idle targets removed, its MIDI checked, its
    // output gain computed and the preset written back (name capitalised), behind a progress window with
    // Cancel over the editor. A YException ends the run and is shown; the presets that had predefined MIDI
    // are listed (", " between their paths) on the clipboard and in a message box, and answered. Without
    // main inputs the AGC is switched off again at the end.
    YString ProcessPresetLibrary();
    // The worker's body: processes 30 s at the host rate under the three locks and stores the time in
    // benchmarkTime (-1 on failure) and the progress in benchmarkProgress.
    void BenchmarkWorker();
    // The result text for a processing time in seconds; a time that is not above 0 gives the failure
    // text "The benchmark failed.".
    static YString FormatBenchmarkResult(double seconds);

    // --- Main-thread work raised by the audio thread -----------------------------------------------------

    // Deletes the sub-system windows released meanwhile, runs the preset steps that triggers raised,
    // creates the targets that learning asked for, tells the host of restored values and the editor of a
    // bypass change. Main thread: posted by the event processor's drain after work was raised; the editor
    // timer and the facade's idle call run it too.
    void DrainMainThreadWork();

    // --- Helpers shared by the modulation sub-systems ------------------------------------------------------

    // The one range mapping of targets: s in -1 ... 1 (inverted first when `invert`).
    static double MapToTargetRange(double s, double value, double maxValue, double range, YRangeMode mode,
                                   bool invert);
    // Binds a target to parameter `index`: its ID and the parameter's present value.
    static void SetTargetParameter(YParameterToEdit& target, int32_t index, YAudioPlugin& plugin);
    // The named multiparameters (name not empty, not starting with '*') sorted by group, ignoring case,
    // keeping slot order within a group.
    YList<YMultiParameter*> SortMultiParametersByGroup() const;

    // This instance's locks of its modulators' and of its multiparameters' target lists (recursive). The
    // main thread holds them around list edits; the audio thread only tries them and, when one is busy,
    // leaves the targets at last block's values (no instance waits on another one's lists).
    YLock& ModulatorTargetLock() const { return modulatorTargetLock; }
    YLock& MultiParameterTargetLock() const { return multiParameterTargetLock; }

    // --- Modulation, MIDI input and learning (YModulationUpdate.cpp, YMIDIInput.cpp, YMIDILearn.cpp) ------

    // Whether a multiparameter's switch or trigger ramp runs; first a switch whose shown state disagrees
    // with "Value" (0.5 or more is on) is pressed once, so a host or MIDI change of the value starts the
    // ramp. Audio thread.
    static bool IsMultiParameterSwitchStarted(YMultiParameter& multiParameter);

    // MIDI input (audio thread, inside the processing lock; nothing waits, allocates or throws). The
    // processor's operations: controllers, channel pressure and pitch bend drive the controller records
    // and the preset-stepping control; notes drive the records of controller 130 and 131 and the note
    // controllers; every learnable message is posted to OnMIDIControllerReceived, every note to
    // OnMIDINoteReceived (the latest of each waits for the main thread).
    bool ProcessMIDIController(int32_t offset, double time, int channel, int controller,
                               double value) override;
    void ProcessPressure(YMIDINoteEvent& event) override;
    void ProcessPitchBend(int32_t offset, double time, int channel, double value) override;
    // A note after the held-note bookkeeping (the plug-in's note handling; see above).
    void ProcessNotePerform(YMIDINoteEvent& event) override;
    // The note routing: with the arpeggiator on, the plug-in's own note handling and then the
    // arpeggiator's (whose pattern reaches the sub-processors); otherwise the sub-processors and then the
    // plug-in's own note handling.
    void ProcessNoteEvent(YMIDINoteEvent& event, bool perform) override;
    // The pedal routing: with the arpeggiator on, the sub-processors see the pedal released and the
    // arpeggiator and the plug-in the real one; otherwise the sub-processors, then the plug-in.
    void ProcessSustainEvent(int32_t offset, double time, int channel, bool down) override;
    // Every enabled controller record on channel 0 or `channel` (1 ... 16) with controller number
    // `controller` sets its parameter from the value 0 ... 1 over its range.
    void ApplyMIDIControllers(int32_t channel, int32_t controller, double value);
    // The preset-stepping control: rising through 2/3 steps forward, falling below 1/3 steps back.
    void StepPresetByController(int32_t channel, int32_t controller, double value);
    // A note controller's value for note `note` shifted by `offset` semitones: its Value ... MaxValue over
    // 20 Hz ... 20 kHz (note 60 at 523.25 Hz), logarithmically or linearly by its mode; not clamped.
    static double NoteToTargetValue(const YNoteControllerAssignment& controller, int32_t note, double offset);
    // Note 60 in Hz: the note and pitch mappings sit one octave above the usual reference.
    static constexpr double Note60Frequency = 523.2511306011972;
    // The pitch bend of the MIDI processor in semitones (bend x PitchBendRange).
    double GetPitchBendOffset() const { return pitchBend * PitchBendRange; }
    // Semitones of a full pitch bend.
    double PitchBendRange = 2.0;

    // Binds a controller record to the parameter named `name` (a record already bound to that name is
    // reused unchanged, else the first free one gets Value 0, MaxValue 1, channel 0, controller 1,
    // "Interval", enabled) and opens the MIDI settings in learn mode; answers the record's index, -1
    // without records. Switches the controllers on (every record off first) when they were off. Throws
    // YException "Sorry, all controllers are already in use." when every record is in use. Main thread.
    int32_t AttachMIDIController(const YString& name);

    // A multiparameter's knob moved (its value is set): its targets follow under the processing lock and
    // the host hears of the value. A click on its switch button: one press, the host hears of the new
    // value and the buttons show it. An index outside the list does nothing. Main thread.
    void OnMultiParameterKnobChange(int32_t index);
    void OnMultiParameterSwitchClick(int32_t index);
    // Moves the settings of multiparameter `from` to position `to` (each clamped into the list), the ones
    // between one place towards `from`: every multiparameter stores its record, the records are reordered
    // and loaded back under the processing lock. Editors are closed first; the objects, their host
    // parameters and the MIDI assignments stay. Main thread.
    void ReorderMultiParameter(int32_t from, int32_t to);

    // Learning (main thread): starts it on a modulator or multiparameter (`clear`: "Clear & Learn");
    // ends it when it runs (answers true; the learn menu is not shown then); runs a learn-menu choice
    // (0 "Learn", 1 "Clear & Learn", anything else, -1 for a dismissed menu, goes to the container).
    void StartRecording(YParameterToEditContainerBase& container, bool clear);
    bool EndRecording(YParameterToEditContainerBase& container);
    void OnLearnMenuItem(YParameterToEditContainerBase& container, int32_t id);
    // The click on a multiparameter's button: ends its learning, else (unless the settings are locked)
    // opens or closes its editor. An index outside the list does nothing.
    void OnMultiParameterButtonClick(int32_t index);

    // Shows the settings window of multiparameter `index` (effectbase/editors/modulators/), made on first use
    // and kept; with `toggle` a shown one is hidden instead. A recording multiparameter ends its learning
    // instead, and nothing opens while the settings are locked. Answers the shown window, else null.
    virtual YControl* OpenMultiParameterEditor(int32_t index, bool toggle = false);
    // The close event of a multiparameter's window: it is no longer the shown one (it stays kept).
    void OnMultiParameterEditorClose(YOnNotifyParams* params);
    // Forgets multiparameter `index`'s window: hidden and deleted.
    void ReleaseMultiParameterEditor(int32_t index);
    // CreateMultiParameterButtons (effectbase/editors/modulators/YModulationButtons.cpp): one button
    // "multiparam<i>" per multiparameter, with its value button "value" or its switch "switch" under the
    // caption; a new row every `buttonsPerRow` buttons (below 1: all into the parent's last layout). A
    // click opens or closes the multiparameter's window. Then the captions. CreateArpButtons: the "Arp"
    // button (a click opens or closes the arpeggiator's window) into the parent's last layout, with its
    // "Enable" check box; nothing without an arpeggiator.
    // Button handlers: the index is the button's tag 0.
    void OnMultiParameterButtonClicked(YOnClickParams* params);
    void OnMultiParameterValueChanged(YOnNotifyParams* params);
    void OnMultiParameterSwitchClicked(YOnClickParams* params);
    // The display event of a multiparameter's host parameter (the editor timer, after the host or a
    // control moved the value): UpdateMultiParameterControls of that multiparameter.
    void OnMultiParameterValueShown(YOnNotifyParams* params);
    // A parameter of the sub-systems (modulators, multiparameters, controllers, arpeggiator) changed by
    // the host or a load: the open editor's modulator and multiparameter windows show the values again,
    // once per editor tick however many changed (main thread,
    // effectbase/editors/YAudioEffectPluginEditor.cpp).
    void OnSubSystemParameterShown(YOnNotifyParams* params);
    // The editor-update event every sub-system parameter posts to (RegisterDescriptorParameter), with
    // OnSubSystemParameterShown as its one handler.
    ParameterBaseCustom::NotifyEvent SubSystemParameterShownEvent;
    // Whether the sub-system windows were refreshed since the last editor tick.
    bool SubSystemWindowsFollowed = false;
    // Multiparameter `index`'s controls show its value: the switch buttons (button and easy screen) its
    // switch state in the modes "Switch" and "Trigger", else the value buttons and easy knobs its value;
    // its shown window its bank numbers. Main thread.
    void UpdateMultiParameterControls(int32_t index);
    void OnArpButtonClick(YOnClickParams* params);
    void OnArpEnableChange(YOnNotifyParams* params);
    // The "Randomize" button on the "Arp" button: new arpeggiator settings from its presets (under the
    // processing lock); an open arpeggiator window shows them.
    void OnArpRandomizeClick(YOnClickParams* params);
    // CreateModulatorButtons (effectbase/editors/modulators/YModulatorButtons.cpp): one button "lfo<i>" per
    // modulator with its "enable<i>" check box, a new row every `buttonsPerRow` buttons (at least 1). A
    // click on a learning modulator's button ends its learning; the check box switches the modulator.
    // A "LFOMenu" button follows the buttons (`menuAtSide`: at the right edge of the whole parent) and
    // pops up the modulators menu: "Enable modulators" (id 5), "Randomize" (2), "Randomize (only
    // enabled)" (3), "Presets" (0). OnModulatorsMenuItem runs the item with that id.
    void OnModulatorButtonClicked(YOnClickParams* params);
    void OnModulatorEnableChanged(YOnNotifyParams* params);
    // Modulator `index`'s "enable<i>" check box shows the modulator's switch and the editor is repainted,
    // after a change that did not come through the box. Main thread.
    void ShowModulatorEnabled(int32_t index);
    void ShowModulatorsMenu();
    void OnModulatorsMenuItem(uint64_t id);
    void OnModulatorsMenuClick(YOnClickParams* params);
    void OnModulatorsMenuClose(YOnNotifyParams* params);

    // Shows the settings window of modulator `index` (effectbase/editors/modulators/YLFOEditorOpener.cpp),
    // made on first use and kept; with `toggle` a shown one is hidden instead. A learning modulator ends
    // its learning instead. While shown, the modulator's shape and envelope composites follow the window's
    // generator and ADSR editors. Answers the shown window, else null. Main thread.
    virtual YControl* OpenLFOEditor(int32_t index, bool toggle = false);
    // The close event of a modulator's window: it is no longer shown and its editors are not watched.
    void OnLFOEditorClose(YOnNotifyParams* params);
    // Forgets modulator `index`'s window: hidden and deleted.
    void ReleaseLFOEditor(int32_t index);
    // The "Enable" caption button of a modulator's window (tag 0: the index): the switch takes effect
    // (OnLFOEnabledChanged), the host hears of it and the editor is repainted.
    void OnModulatorEnableClick(YOnItemParams<YCaptionButton*>* params);
    // The learn menu of a modulator or multiparameter at `at` (effectbase/editors/modulators/
    // YLearnMenu.cpp): a learning container ends its learning instead; otherwise a new menu ("Learn" 0,
    // "Clear & Learn" 1, then the container's AddMenuItems) replaces the previous one and its choice runs
    // OnLearnMenuItem. Main thread.
    void ShowLearnMenu(YParameterToEditContainerBase& container, YControl* at);
    // The "Menu" buttons and right clicks of the modulator and multiparameter buttons (tag 0: the index).
    void OnModulatorMenuClick(YOnClickParams* params);
    void OnMultiParameterMenuClick(YOnClickParams* params);
    void OnLearnMenuClose(YOnNotifyParams* params);
    // The "Menu" button at the right side of a modulator's (`modulator`) or multiparameter's button, tag 0
    // `index`: its click and right click show the learn menu.
    void AddLearnMenuButton(YControl* button, int32_t index, bool modulator);
    // The learn menu last shown (null before), and its container.
    YControl* GetLearnMenu() const { return learnMenu.get(); }

    // Shows the arpeggiator's window (effectbase/editors/modulators/), made on first use and
    // kept; with `toggle` a shown one is hidden instead. Null without an arpeggiator or when hidden.
    YControl* OpenArpEditor(bool toggle);
    void OnArpEditorClose(YOnNotifyParams* params);
    // Hides and deletes the arpeggiator's window.
    void ReleaseArpEditor();
    // The "Enable" caption button of the arpeggiator's window: ApplyArpEnabled.
    void OnArpEnableClick(YOnItemParams<YCaptionButton*>* params);
    // Under the processing lock the arpeggiator takes its switch; the host hears it as automation.
    void ApplyArpEnabled();
    // Every user change of `control` reaches the host as automation of the parameter that publishes
    // `description`; nothing when no parameter does.
    static void LinkControlToParameter(YAudioEffectPluginToAudioPluginAdapter& plugin, YControl* control,
                                       YPluginParameterDescriptor& description);
    // The host parameter that publishes `description`, null when none.
    AutomationAdapter* FindDescriptorAdapter(const YPluginParameterDescriptor& description);
    void OnLinkedControlChange(YOnNotifyParams* params);
    // The MIDI settings window (effectbase/editors/midi/YMIDIEditorOpener.cpp): with `toggle` a shown
    // window closes (answering null); otherwise a fresh window is built for (record: its start row, -1
    // none; learn) when none is shown, owned by the plug-in object, shown beside the editor control and
    // brought to the front. Answers the shown window. Main thread.
    virtual YControl* OpenMIDIEditor(int32_t record, bool learn, bool toggle = false);
    // The MIDI settings window's OnClose: it is no longer shown (it stays kept).
    void OnMIDIEditorClosed(YOnNotifyParams* params);
    // The MIDI window's step of ReleaseSubSystemEditors: closes a shown MIDI settings window and deletes
    // the kept one.
    void ReleaseMIDIEditor();
    // Loads the first preset of the MIDI settings' presets through the MIDI settings window's manager:
    // the shown window, else the kept one, else a new window built hidden and kept (not shown, so the MIDI
    // button's next click opens a window). False when there is no such preset. Main thread.
    bool LoadFirstControllerPreset();
    // The MIDI check of preset batch processing, on the preset just loaded: nothing while note
    // controllers are enabled; with controllers disabled the first MIDI settings preset is loaded; else
    // the controller records are walked from the first: true ("had predefined MIDI") at the first one of
    // positions 0 ... 7 that is enabled on a controller other than 1 and other than both default numbers
    // of its position, and the first MIDI settings preset is loaded for every record that is not. Main
    // thread.
    bool CheckPredefinedMIDI();

    // --- The instance's settings, sub-systems and editor state (declaration order is construction order) -

    // The current preset of the MIDI settings window's presets.
    PresetIdentity ControllersPresetIdentity;
    // Posted with (channel 1 ... 16, controller) for learnable MIDI input, and (channel, note) for notes.
    YEvent<YOnItemParams<YMIDIControlPair>, YHandlerNoAdditionals> OnMIDIControllerReceived;
    YEvent<YOnItemParams<YMIDIControlPair>, YHandlerNoAdditionals> OnMIDINoteReceived;
    bool RandomButtonEnabled = true;
    // Whether MIDI controllers and notes drive their records' parameters: the MIDI input reads them on the
    // audio thread while the MIDI settings window's Enable buttons write them.
    YMeterAtomic<bool> ControllersEnabled = false;
    YMeterAtomic<bool> NoteControllersEnabled = false;
    bool SeparateSecondParameterSet = false;
    // Meters that exist (the meters panel reads them).
    bool ShowMeters = true;
    bool InputMeter = true;
    bool TruePeakOnOutput = true;
    bool TruePeakMeter = false;
    bool LoudnessMeter = false;
    bool LoudnessRangeMeter = false;
    bool CrestMeter = false;
    bool StereoWidthMeter = false;
    bool MidSideMeters = false;
    bool StereoWidthGraphVisible = false;
    bool GainReductionMeter = false;
    bool GainMeter = false;
    bool LevelDetectorMeter = false;
    bool SaturationMeter = false;
    int32_t GainMeterMin = -48;
    int32_t GainMeterMax = 48;
    int32_t GainMeterStep = 12;
    bool MetersReducedRange = false;
    // Most channels the meters show; channels named for the host; least channel count reported.
    int32_t MeterChannels = 2;
    int32_t MaxChannels = 8;
    int32_t MinChannels = 8;
    // Editor layout.
    bool UseEditorPanels = true;
    bool UseLeftRightSplitter = true;
    bool CollapsedRightPanel = false;
    bool CollapsedMultiParamLFOPanel = false;
    bool HasRightPanel = true;
    int32_t MultiLFOContainerPlacement = 1;
    bool MultiLFOSideBySide = false;
    int32_t MultiParameterButtonsPerRow = 2;
    int32_t ModulatorButtonsPerRow = 2;
    bool UserControlsInLeftPanel = false;
    // Presets.
    bool PresetSwitchingEnabled = true;
    int32_t PresetOperationDepth = 0;
    // Raised while a whole state loads that prepares processing once after all of it (the facade's
    // LoadState): loading the settings then leaves InitProcessing to that caller.
    int32_t StateLoadDepth = 0;
    // Raised while the whole state is written for the host (the facade's SaveState): a part that fails to
    // store then fails the whole store (GuardStore), so that no host is handed a state without it. Any
    // thread reads it.
    std::atomic<int32_t> StateSaveDepth{0};
    bool EasyScreenAvailable = false;
    bool ActivePresetsFromList = true;
    bool EasyScreenByDefault = true;

    // The state the DSP object shares with the modulators and the host parameters.
    YPluginHostContext ModulationContext;
    // Loads and owns the DSP object; null until Initialize made one.
    std::unique_ptr<YAudioEffectPluginHost> EffectHost;
    // The DSP object (owned through EffectHost); null without one.
    YAudioEffectPlugin* Effect = nullptr;
    // The main parameter panel (a class PluginParametersExt) while the editor exists, else null: the host
    // parameters of the DSP object's descriptions refresh their rows through it.
    void* ParametersExt = nullptr;
    // The steps of CreateEditor after its guard.
    void BuildEditorTree(YControl* root);
    // The top bar buttons' handler (made with the first top bar).
    std::unique_ptr<YEventTarget> m_topBarHandler;
    // The generic parameter panel while the editor exists (a control of the editor's tree).
    YControl* m_parametersPanel = nullptr;
    // This plug-in object's share of the editors' style while its editor exists.
    std::shared_ptr<YWindowsStyles> m_editorStyles;
    // The DSP object's parameters by DSP index: the main set, and the second set when it is its own group.
    ParameterBaseLookup ParameterTable;
    ParameterBaseLookup SecondParameterTable;
    // Editor sizes (width, height) and whether a loaded size waits for the editor.
    int32_t EditorSize[2] = {0, 0};
    int32_t EditorSizeEasy[2] = {0, 0};
    bool EditorSizeRestored = false;
    // The host parameters' values as a new plug-in object holds them, taken by Initialize before the
    // default settings load: the defaults of the state's host parameter record.
    std::vector<double> InitialHostValues;
    // A state load's value for each host parameter its record names (NaN for the others), kept from
    // load to load.
    std::vector<double> listedHostValues;
    // Raised by SetBypass while the editor is open.
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> OnBypassChange;
    // The input delayed by the latency for the input meters, and the modulation's sample lists
    // (effectbase/detail/YProcessingBuffers.h).
    struct DelayQueueSet;
    std::unique_ptr<DelayQueueSet> DelayQueues;
    struct ModulationBufferSet;
    std::unique_ptr<ModulationBufferSet> ModulationBuffers;

    // The per-block copy of the host transport (tempo and position below 0 without host transport).
    YHostTransport HostTransport;
    bool UsesHostTransport = false;
    // The DSP object's synchroniser switch when it needs the transport and has exactly one (its sync is
    // then the only reader), else null; without it EffectNeedsTransport is the DSP object's flag.
    const bool* EffectSyncSwitch = nullptr;
    bool EffectNeedsTransport = false;
    int32_t PreferredBlockSize = 0x7fffffff;
    bool ModulationActive = false;
    // The longest sub-block while any modulation runs.
    std::atomic<int32_t> MaxLFOBlockSize{32};

    // The "Enabled" descriptors of the first LFOSwitchCount modulators (those CreateLFOs made first), side
    // by side in one small allocation rather than one in each modulator: every block reads the switches,
    // and so touches none of the large modulator objects. Declared before LFOs, which refer to them.
    // The record holds at least LFOSwitchesRead entries, the look's fixed read; those past LFOSwitchCount
    // belong to no modulator and stay off.
    static constexpr int32_t LFOSwitchesRead = 4;
    std::unique_ptr<YPluginParameterDescriptor[]> LFOSwitches;
    int32_t LFOSwitchCount = 0;
    // Whether a modulator's switch lies past the record's first LFOSwitchesRead entries (set by CreateLFOs).
    bool LaterLFOSwitches = false;
    YOwnedList<YLFO> LFOs;
    bool LFOsEnabled = false;
    bool SidechainForLFOs = false;
    // Whether an enabled modulator has its side-chain switch on, as UpdateModulationActive last found.
    bool SideChainModulators = true;
    // The audio thread's note that UpdateModulationActive found every modulator off, none of them on at the
    // last look of PrepareForProcessingOnce (WasEnabled): that look of the same block then has nothing to
    // do, and when it changes nothing either, neither has the modulators' walk of the first
    // ProcessModulators after it. Each step takes the note and hands it on only to the next one, so a
    // sub-block after the first walks them as ever; and it holds only while the change mark stands where
    // it stood at the note (ModulatorsMark): whatever writes a value in between (an event applied before
    // the first sub-block, the interpolation) moves it.
    enum class ModulatorsNote : uint8_t
    {
        None,
        AllOff,       // set by UpdateModulationActive
        AllOffLooked, // handed on by PrepareForProcessingOnce
    };
    ModulatorsNote ModulatorsIdle = ModulatorsNote::None;
    uint32_t ModulatorsMark = 0;
    // Whether that look found every multiparameter still (MovesInBlock false); read with the note, so only
    // by the first sub-block's ProcessModulators while the mark stands.
    bool MultiParametersStill = false;
    // UpdateModulationActive's last full walk: whether it found everything quiet (every modulator off and
    // none of them on at the last look, no multiparameter switching or moving), the change mark it read
    // before it and the frames of the blocks since. While the mark stands and fewer than
    // YAudioPluginFrame::BytesLookFrames have passed, a quiet walk stands for the block's own: every
    // writer of what it reads marks, the frames bound how late a write that failed to mark is seen, as in
    // the frame's armed scan, and whatever lengthens the lists clears `quiet`. Audio thread.
    struct QuietWalkRecord
    {
        bool quiet = false;
        // Whether this block's look took the walk of an earlier block at the same mark.
        bool reused = false;
        uint32_t mark = 0;
        uint32_t frames = 0;
    };
    QuietWalkRecord QuietWalk;
    // Takes the note: whether it was `note` with the change mark where it stood then.
    bool TakeModulatorsNote(ModulatorsNote note)
    {
        const bool taken = ModulatorsIdle == note && GetValueChanges() == ModulatorsMark;
        ModulatorsIdle = ModulatorsNote::None;
        return taken;
    }
    YOwnedList<YMultiParameter> MultiParameters;
    // Editor controls per multiparameter (not owned; null while not built).
    YList<void*> MultiParameterKnobs;
    YList<void*> MultiParameterEasyKnobs;
    YList<void*> MultiParameterButtons;
    YList<void*> MultiParameterSwitches;
    YList<void*> MultiParameterEasySwitches;
    bool MultiParameterControlsBuilt = false;
    bool MultiParameterSettingsLocked = false;
    YOwnedList<YControllerAssignment> Controllers;
    bool DoNotLoadControllersFromPresets = false;
    YOwnedList<YNoteControllerAssignment> NoteControllers;
    // The arpeggiator; null unless the product creates one.
    std::unique_ptr<YArp> Arp;

    bool ExampleNotePlaying = false;
    bool ExampleNoteRequested = false;
    int32_t HeldNoteCount = 0;
    uint8_t LastNoteNumber = 60;

    // The MIDI control that steps presets (effectbase/modulation/YPresetStepController.h).
    using PresetStepController = YPresetStepController;
    PresetStepController PreviousNextPresetController;
    // Host parameters that step to the previous / next preset when they rise through 2/3.
    YPluginParameterDescriptor PresetTriggerPrevious;
    YPluginParameterDescriptor PresetTriggerNext;
    // The level meters and the plug-in's sixteen views of them; the editor creates the views it shows
    // (MeterViews.Create with GetMeterViewOptions), processing feeds them. They (3 KiB) lie after the
    // modulation state, notes and preset triggers above, which every block reads, so that those share a
    // page with the host context.
    YMeters Meters;
    YMeterViewSet MeterViews;
    // The meters the switches above ask for.
    YMeterViewOptions GetMeterViewOptions() const;

    // Per-channel sample lists behind MeterInputBuffers (the DSP object's gain report fills them), sized by
    // InitProcessing to the longest sub-block.
    YZeroedArray<float> MeterInputLists[8];
    float* MeterInputBuffers[8] = {};
    // Whether a program change loads a preset of ProgramChangeFolder. Read by the thread that delivers
    // program changes while the MIDI settings window switches it.
    std::atomic<bool> ProgramChangeSelectsPresets{false};
    // The preset folder of program changes. Where another thread may read or write it at the same time
    // (the MIDI settings window, program changes, the state), it goes through GetProgramChangeFolder and
    // SetProgramChangeFolder.
    YString ProgramChangeFolder = "PROGRAMS";
    // A copy of ProgramChangeFolder, taken under the editor lock, that shares no string block with it.
    // Any thread.
    YString GetProgramChangeFolder();
    // Replaces ProgramChangeFolder, under the editor lock, by a copy that shares no block with `folder`.
    // Any thread.
    void SetProgramChangeFolder(const YString& folder);
    // A copy of `text`, a string of the records that a settings load rewrites (a controller's parameter
    // name), read under the editor lock and sharing no string block with it: what a window paints stays
    // its own while a program change on another thread loads the settings. Any thread.
    YString CopyUnderEditorLock(const YString& text);
    // Called on the main thread with the step (-1 previous, +1 next) in `item`.
    YEvent<YOnItemParams<int32_t>, YHandlerNoAdditionals> OnPresetTriggerEvent;
    // The last MIDI settings window built (owned) and the one shown (null while none is). Declared after
    // every field the window binds and the events it listens to, so it is destroyed before them.
    std::unique_ptr<YControl> KeptMIDIEditor;
    YControl* ShownMIDIEditor = nullptr;
    int32_t ActivePresetIndex = 0;
    YString ActivePresetName;
    bool EditMode = false;
    uint8_t EditModeShown = 0;
    // The active presets of the list file, in file order (LoadActivePresets).
    std::vector<YActivePreset> ActivePresetList;

    // --- Active presets of the easy screen (main thread) ------------------------------------------------

    // Loads ActivePresetList[ActivePresetIndex] without a preset name (StoreSettings, then the default
    // controller assignments and the host hears every parameter) and returns to the easy screen. Nothing
    // while the index lies outside the list; an entry that does not decode ends it quietly with nothing
    // changed.
    void LoadActivePreset();
    // The selector wrote the chosen index into ActivePresetIndex: LoadActivePreset.
    void OnActivePresetSelected();
    // Either "Edit" switch changed EditMode: UpdateEasyScreen.
    void OnActivePresetsEditClick();
    // After a state load, with the easy screen and an open editor: UpdateEasyScreen, and the selector shows
    // the restored ActivePresetIndex.
    void ActualiseActivePresetsAfterLoading();
    // After a state load: the active presets' view and the preset bar's caption, then the base's layout.
    void ActualiseGUIAfterStore() override;

    // --- Plug-in state: the element "settings" and presets (main thread) -----------------------------------
    //
    // Every Store operation runs both directions through one YStoreContext. Loading brings every number
    // into its range before the audio thread can see it (NaN and infinities load as the key's absent
    // value). Each operation catches its own failures: a YException ends it quietly, any other exception
    // is reported as "SYSTEM EXCEPTION! {0}" with its name; the keys handled before keep their effect.

    // "Version", the channel mode and surround switches, preset stepping, program change, "Bypass",
    // "MaxLFOBlockSize" and the editor sizes, then StoreSettings. Loading first destroys the
    // multiparameter editors and afterwards leaves EditorSizeRestored set.
    //
    // Around them the host parameters come back exactly: loading first returns every host parameter to
    // its initial value (InitialHostValues; what the document does not carry stays there), storing last
    // writes the element "HostParameters" with each host parameter that is not at its initial value, and
    // loading sets those last, after the records (StoreHostParameters). A plug-in whose host
    // parameters are all at their defaults writes no such element.
    void Store(YStoreContext& context) override;
    // The catch of the store operations: `body` runs inside the framework's catch-all under `name` (a
    // YException ends it quietly, any other exception is reported; the keys handled before keep their
    // effect). While the whole state is written for the host (StateSaveDepth above 0) a failure of storing
    // is let out instead, to the facade, which then answers the host's save as failed.
    template <typename TBody>
    void GuardStore(const char* name, const YStoreContext& context, TBody&& body)
    {
        if (context.IsStoring() && StateSaveDepth.load(std::memory_order_relaxed) > 0)
            std::forward<TBody>(body)();
        else
            YGuard(name, std::forward<TBody>(body));
    }
    // Whether Store can let an exception out when loading, after it changed part of the state. Not here:
    // every operation above catches its own failures, so a load keeps what it loaded and always answers
    // success; nobody can need the state from before it. A class whose Store lets failures out answers
    // true (a load through the host formats then saves the state first and restores it on failure).
    virtual bool CanFailLoadingMidway() const { return false; }
    // The element "HostParameters": sub-items "P" with the parameter's "ID" and its normalised value
    // "V" (shortest text that reads back to the same double). See Store.
    void StoreHostParameters(YStoreContext& context);
    // Sets every host parameter to its initial value without telling the host.
    void ResetHostParameters();
    // The initial value of a host parameter (its descriptor's default when none was taken).
    double GetInitialHostValue(int32_t index)
    {
        return index >= 0 && size_t(index) < InitialHostValues.size() ? InitialHostValues[size_t(index)]
                                                                      : GetParameterDefaultValue(index);
    }
    // What a preset holds: the DSP object's keys and StoreStandardSettings. Loading holds the
    // initialisation, editor and processing locks (in this order) for both, then restarts interpolation
    // and re-initialises processing; storing takes no lock.
    virtual void StoreSettings(YStoreContext& context);
    // The modulators, controllers, multiparameters, active preset, arpeggiator, current preset, meters
    // and panel states. Loading releases the sub-system editors first unless KeepEditorsOnLoad.
    void StoreStandardSettings(YStoreContext& context);
    // Forgets every sub-system editor (the editor builds them again when next shown). The windows go to
    // the main thread (RetireEditorWindow): a load on any thread deletes none of them there.
    void ReleaseSubSystemEditors();
    // Hands a sub-system window the plug-in no longer keeps (`shown`: it was shown) to the main thread,
    // which hides and deletes it at its next drain (DrainMainThreadWork, before the drain's other work) or
    // the host's next editor pump (before the display's events): windows are deleted on the main thread
    // only, whichever thread releases them. The caller has
    // forgotten every pointer to it, so nothing of the editor reaches it meanwhile. Any thread but the
    // audio thread.
    void RetireEditorWindow(std::unique_ptr<YControl> window, bool shown);
    // Hides and deletes the windows retired so far. Main thread.
    void DeleteRetiredEditorWindows();
    // Every modulator forgets its editor's controls and lets the editor object it owns go (to the main
    // thread, RetireEditorWindow).
    void ForgetModulatorEditors();
    // After a load with KeepEditorsOnLoad: every kept modulator and multiparameter window shows the
    // targets the load made (their rows and cells pointed at the targets it replaced).
    void RefreshKeptEditors();
    // The records of the sub-systems (sub-items "LFOs", "Controllers" and "NoteControllers",
    // "MultiParameters", "ActivePreset", "Arp").
    void StoreLFO(YStoreContext& context);
    void StoreControllers(YStoreContext& context);
    void StoreMultiParameters(YStoreContext& context);
    void StoreActivePresets(YStoreContext& context);
    void StoreArp(YStoreContext& context);
    // The objects of `list` as sub-items prefix + (first + i): storing writes the objects in use and
    // removes the elements of the others; loading loads each object from its element, or resets it
    // (modulators, multiparameters) or switches it off (controllers) when there is none. Defined for
    // YLFO, YMultiParameter, YControllerAssignment and YNoteControllerAssignment.
    template <typename TObject>
    static void StoreNumberedList(YStoreContext& context, YOwnedList<TObject>& list, const char* prefix,
                                  int32_t first);

    // A preset of the plug-in: StoreSettings on the preset item (PresetOperationDepth raised meanwhile),
    // then the host hears every parameter again. Always true.
    // The preset's row in lists and menus: its name (false without "name").
    bool GetPresetContent(YXmlItem& preset, YContent& content, YControl*)
    {
        return YReadPresetName(preset, content);
    }
    bool LoadPreset(YXmlItem& preset, YControl* control = nullptr);
    // Asks for the name (YEnterNewPresetName: at once with `quiet`) and stores the settings into the
    // preset item; false when the name question was cancelled (nothing stored).
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* control, bool quiet);

    // Captions of the modulator buttons: "Mod " and the number, "REC" while the modulator records.
    void UpdateModulatorButtons();
    // Refreshes the multiparameter buttons (after a load, learning, a knob or switch change): every slot's
    // caption through ShowMultiParameterButtonCaption.
    virtual void UpdateMultiParameterButtons();
    YString GetModulatorButtonCaption(int32_t index) const;
    // Caption of multiparameter slot `index`: "REC" while it learns, else its name, an unnamed one "M " and
    // the slot's number from 1; empty outside the list.
    YString GetMultiParameterButtonCaption(int32_t index) const;

    // Binds a target to a random parameter whose ID contains none of "LFO", "MultiParameter", "Shape",
    // "Synchronization", "MIDI controllers", "MIDI note controllers" (the binding stays when there is
    // none); the target drives its parameter afterwards either way. Draws from the shared generator.
    static void SetRandomTargetParameter(YParameterToEdit& target, YAudioPlugin& plugin);

    // --- Preset batch helpers (main thread) ---------------------------------------------------------------

    // The presets of a manager's family (its presets file read again, folders included).
    static int32_t CountPresets(YPresetManagerBase& manager);
    // Loads preset `index` (0 ... count - 1) of the family on behalf of `owner` and makes it the current
    // preset; false when there is no such preset (nothing changes).
    template <typename T>
    static bool LoadPresetByIndex(YPresetManagerT<T>& manager, YControl* owner, int32_t index);
    // A named multiparameter keeps its present value as its default and gets a capitalised name; every
    // multiparameter drops its targets that drive nothing.
    static void PrepareMultiParameterForExport(YMultiParameter& multiParameter);
    // Removes the targets that drive nothing (the first target object stays; a lone one is kept).
    static void RemoveUnassignedLFOTargets(YLFO& modulator);
    static void RemoveUnassignedMultiParameterTargets(YMultiParameter& multiParameter);
    // Removes target `index` of a modulator (the first object takes the second's contents); nothing with
    // fewer than two targets. Under ModulatorTargetLock.
    static void RemoveLFOTarget(YLFO& modulator, int32_t index);

    // The plug-in's presets; its current preset is stored as "CurrentPresetID".
    YPresetManagerT<YAudioEffectPluginToAudioPluginAdapter> PresetManager;
    // Set while a settings store is read back at once (the editors stay).
    bool KeepEditorsOnLoad = false;

    // --- Random settings (YRandomizer.cpp; main thread, editor commands) ---------------------------------
    //
    // Every draw comes from the shared 32-bit generator. The three full operations (GenerateRandomSettings,
    // GenerateRandomSettingsSmart, GenerateRandomSettingsForMultiParameters) raise automationHoldCounter for
    // their whole run and take the initialisation, editor and processing locks in this order; at the end
    // (also after a caught exception) the counter is lowered, never below 0, and the host hears every
    // parameter again. They, GenerateRandomLFOSettings and GenerateSubSystemRandomSettings catch their
    // failures (a YException quietly, others reported as "SYSTEM EXCEPTION! {0}"); the others let them
    // pass. Nothing here runs on the audio thread.

    // A coin: RandomizeModulators, else DisableModulators.
    virtual void GenerateRandomLFOSettings();
    // With input channels ReinitializeProcessing, without them ComputeOptimalOutputGain.
    virtual void AfterRandomSettings();
    // Every host parameter randomises itself by `amount` (1: new values, below 1: a move of up to
    // +-amount); at amount 1 (within 1e-20) the sub-systems follow. Then AfterRandomSettings.
    virtual void GenerateRandomSettings(double amount);
    // New settings from the presets of the "Randomizer" folders (PresetManager); with `allowFullRandom`
    // a full randomisation replaces them when nothing was loaded or a pick among the candidate count is
    // 0. Then the DSP object's preset-managed parts, the sub-systems and AfterRandomSettings.
    virtual void GenerateRandomSettingsSmart(bool allowFullRandom);
    // The "Value" of every named multiparameter randomised by `amount` (forced) and applied; processing
    // is set up again.
    virtual void GenerateRandomSettingsForMultiParameters(double amount);
    // The editors' random button by the modifier keys (Ctrl stands for Command, Alt for Option): amount
    // 0.1 with Command, else 1; while an active preset of the list is in use and not edited
    // GenerateRandomSettingsForMultiParameters, else with exactly one of Command and Alt
    // GenerateRandomSettings, else GenerateRandomSettingsSmart (a full random allowed without Command).
    void GenerateRandomSettingsByModifiers(uint32_t modifiers);
    // With input channels GenerateRandomLFOSettings; every multiparameter Reset; an enabled arpeggiator
    // draws settings from its presets.
    void GenerateSubSystemRandomSettings();
    // Under the processing lock: the first k modulators (k a pick among min(count, 4)) switched on with
    // random targets and settings, the others disabled; then the editor is laid out again.
    void RandomizeModulators();
    // Under the processing lock, every modulator disabled (its targets' values restored first).
    void DisableModulators();
    // Under the processing lock, every enabled modulator gives its targets their stored values back.
    void RestoreModulatedParameters();

    // --- Presets of all modulators together (YLFOsPresetBase.cpp) ---------------------------------------

    class YLFOsPresetBase;
    // Makes the all-modulators preset object (on first call) and names its family "YModulators"; the
    // modulators panel calls it each time it is built. Main thread.
    void AttachLFOsPresets();
    // Stands for all modulators in LFOsPresetManager; null until AttachLFOsPresets.
    std::unique_ptr<YLFOsPresetBase> LFOsPresetObject;
    YPresetManagerT<YLFOsPresetBase> LFOsPresetManager;

protected:
    // --- Seams of the editor for the plug-in state (filled by the editor) ---------------------------------

    // Deletes the multiparameter editor windows.
    virtual void DestroyMultiParameterEditors();
    // Lets the open editor record its size and panel state.
    virtual void CaptureEditorState();
    // Shows a caption on multiparameter button `index` (`recording`: the caption is "REC", drawn
    // highlighted).
    virtual void ShowMultiParameterButtonCaption(int32_t index, const YString& caption, bool recording);
    // Shows a caption on modulator button `index` (`recording`: the caption is "REC").
    virtual void ShowModulatorButtonCaption(int32_t index, const YString& caption, bool recording);
    // The position in ActivePresetList of the entry named `name` (ignoring case), -1 when none.
    virtual int32_t FindActivePreset(const YString& name);

    // --- Meters' settings and preset stepping ----------------------------------------------------------

    // Stores or loads the meters' settings through their sub-item "Meters" (YMeters::Store: while no
    // editor built the meters panel, a loaded item waits unchanged and is written back as it came).
    virtual void StoreMeters(YStoreContext& context);
    // Steps the plug-in's presets by -1 or +1 from the current one (OnPresetTrigger, on the main thread):
    // PresetManager applies the neighbour in preset order, wrapping around, and makes it current. Nothing
    // before Initialize named the family or when the store is empty; a failure (a damaged presets file or
    // preset) ends the step quietly.
    virtual void StepPreset(int32_t step);

    // --- Seams filled by later parts of the effect base (each does nothing here) -------------------------

    // Reads the list file into ActivePresetList (a missing or damaged file switches the easy screen off)
    // and, with `loadFirst`, loads its first entry on the easy screen. Nothing without the easy screen;
    // without a module (no data folders) the list stays empty and the flag as it is.
    virtual void LoadActivePresets(bool loadFirst);
    // The easy screen or the full editor per EditMode, and the active-presets selector showing
    // ActivePresetIndex (ActivePresetsPanel; nothing before an editor built it).
    virtual void UpdateEasyScreen();
    virtual void ActualiseActivePresetSelector();
    // Loads preset `program` of a preset folder (the last one when there are fewer).
    virtual void LoadProgramPreset(const YString& folder, int32_t program);
    // Whether the meters are fed: while the editor is open and the meters panel's controls exist.
    virtual bool MetersAttached() const;

public:
    // --- Long measurements on the main thread (effectbase/editors/YMeasurementProgress.cpp) ------------

    // Progress of a long measurement: the first call opens a
    // progress window over ProgressOwner (the editor's window when null; its input waits meanwhile),
    // each call sets the bar to `fraction` (0 ... 1), a negative fraction closes it. Without a window
    // system nothing is shown. Main thread.
    virtual void ShowProgress(const YString& text, double fraction);
    // How a live measurement waits for the host's audio to pass: the main run loop, the window system's
    // input and the posted events keep running for `milliseconds` of the main loop's clock. Main thread.
    virtual void Sleep(int32_t milliseconds);
    // Marks a main-thread measurement for its lifetime (effectbase/detail/YMeasurementScope.h).
    class MeasurementScope;
    // The window a measurement's progress window is shown over (not owned; null: the editor's window).
    YControl* ProgressOwner = nullptr;
    // The open progress window of ShowProgress; null between measurements.
    YProgressWindow* GetProgressWindow() const { return measurementProgress.get(); }
    bool IsMeasurementRunning() const { return measurementRunning; }

protected:
    // --- Names kept from Initialize ---------------------------------------------------------------------

    // The preset family of every modulator's and multiparameter's target-list presets.
    YString ModulatorPresetFamily;
    YString MultiParameterPresetFamily;
    YString InitializeError;

private:
    // --- Event handlers and the private steps of storage, processing, learning and parameter building ---

    class MainThreadQueue;

    // "SurroundChannelsEnable": eight characters "0" or "1", channel 1 first.
    void StoreSurroundSwitches(YStoreContext& context);

    void OnOptimalGainRequest(YOnNotifyParams* params);
    void OnPresetTrigger(YOnItemParams<int32_t>* params);
    void OnBypassChanged(YOnNotifyParams* params);
    void OnModulatorEnabledChange(YOnNotifyParams* params);
    // The host parameter of a multiparameter's value changed: its targets follow at once.
    void OnMultiParameterValueChange(YOnNotifyParams* params);
    // The latest learnable MIDI input and note for the main thread (wait-free; audio thread).
    void PostMIDIControllerReceived(int32_t channel, int32_t number);
    void PostMIDINoteReceived(int32_t channel, int32_t note);
    // Runs the modulators' part of a sub-block; `allOff`: the first sub-block after a look that found every
    // modulator off, with nothing written since (the note taken), which has none to run, nor a
    // multiparameter to move when that look found them all still (MultiParametersStill).
    void ProcessModulators(float** inputs, int32_t count, bool allOff);
    // Counts a preset step for the main thread (wait-free; audio thread).
    void PostPresetStep(int32_t step);
    // PrepareForProcessingOnce's rare steps, out of its way: a modulator just switched off gives its
    // targets their stored values back (false while the main thread holds the target list: a later
    // block does it), and the requested example note starts or stops.
    [[gnu::noinline]] bool RestoreDisabledModulatorTargets(YLFO& modulator);
    // PrepareForProcessingOnce's whole look, for every block but the usual quiet one: the preset
    // triggers, the modulators' switches and the example note.
    [[gnu::noinline]] void LookBeforeSubBlocks();
    [[gnu::noinline]] void PlayExampleNote();
    // Asks the main thread to raise OnBypassChange (wait-free; any thread).
    void PostBypassChange();
    // The event processor's drain found raised work: post its call.
    void PostMainThreadWork();
    void OnMainThreadWork(YOnNotifyParams* params);
    void DestroyParameters();
    // Descriptors of every sub-system object registered under its group text.
    void CreateLFOParameters();
    void CreateMultiParameterParameters();
    void CreateControllerParameters();
    // The arpeggiator's seven settings under "Arpeggiator" (order key 0), when there is one.
    void CreateArpParameters();
    void RegisterPresetTriggers();
    // Learning: record the parameter into every learning modulator and multiparameter.
    template <typename TContainer>
    void RecordAutomation(TContainer& owner, int32_t ownerIndex, bool modulator, int32_t index, double value);
    void CreateLearnedTarget(bool modulator, int32_t ownerIndex, int32_t index, double value);
    // Copies the inputs to the outputs (a plug-in without DSP object passes its audio through).
    void PassInputs(float** inputs, float** outputs, int32_t count);
    // The delayed input for the input meters.
    void DelayInputForMeters(float** inputs, int32_t count);
    void ResizeProcessingBuffers();
    void OfflineGainMeasurement();
    void LiveGainMeasurement();

protected:
    // --- The editor seam (effectbase/YEffectEditorSeam.h) ------------------------------------------------

    // The seam of this plug-in class: the editor side's one factory call, defined with the editors
    // (effectbase/editors/). GetEditorSeam calls it when the object has no seam.
    virtual std::unique_ptr<YEffectEditorSeam> CreateEditorSeam();
    // The seam when one was made (null: the editor side built nothing for this object yet), for the calls
    // that only tell the editor side of a change.
    YEffectEditorSeam* FindEditorSeam() const { return m_editorSeam.get(); }
    // Destroys the seam and with it what the editor side keeps for this object; the destructors call it
    // before anything else goes. A later GetEditorSeam makes a new one.
    void ReleaseEditorSeam();

    // --- Creation of the sub-systems (the product's constructor) ----------------------------------------

    // The modulators, multiparameters and controllers the product asks for (constructor of the product).
    void CreateMultiParameters(int32_t count);
    void CreateLFOs(int32_t count);
    void CreateControllers(int32_t count);
    void CreateNoteControllers(int32_t count);
    // The arpeggiator (owned by Arp, Owner this); made before Initialize, its settings become host
    // parameters after the controllers'.
    void CreateArp();

private:
    // --- Windows, menus and buttons kept for the editor; target locks; main-thread work ----------------

    // The modulators' settings windows by index (kept), and the shown ones.
    std::vector<std::unique_ptr<YControl>> lfoEditors;
    std::vector<YControl*> shownLFOEditors;
    std::unique_ptr<YControl> learnMenu;
    YParameterToEditContainerBase* learnMenuOwner = nullptr;

    // The multiparameters' settings windows by index (kept), and the shown ones.
    std::vector<std::unique_ptr<YControl>> multiParameterEditors;
    std::vector<YControl*> shownMultiParameterEditors;
    std::unique_ptr<YControl> arpEditor;
    YControl* shownArpEditor = nullptr;
    // The "Arp" button (not owned); its check box shows the arpeggiator's EnabledCopy.
    YControl* arpButton = nullptr;
    // The modulator buttons (not owned; empty while not built); their check boxes show the modulators'
    // EnabledCopy.
    YList<void*> modulatorButtons;
    // The modulators menu; the next one replaces it.
    std::unique_ptr<YControl> modulatorMenu;
    std::unique_ptr<YProgressWindow> measurementProgress;
    bool measurementRunning = false;
    mutable YLock modulatorTargetLock;
    mutable YLock multiParameterTargetLock;
    std::unique_ptr<MainThreadQueue> mainThreadWork;
    // Posted by the drain, handled by OnMainThreadWork.
    YEvent<YOnNotifyParams> mainThreadWorkEvent;
    // The longest sub-block the buffers were sized for.
    int32_t preparedSubBlock = 0;
    // The seam to the editor side; null until first used (GetEditorSeam) and after ReleaseEditorSeam.
    std::unique_ptr<YEffectEditorSeam> m_editorSeam;
    // Released sub-system windows waiting for the main thread (RetireEditorWindow), under their own lock;
    // declared last, so that windows still waiting go before everything they bind.
    struct RetiredWindow
    {
        std::unique_ptr<YControl> window;
        bool shown = false;
    };
    YLock retiredWindowsLock;
    std::vector<RetiredWindow> retiredWindows;
};

template <typename T>
bool YAudioEffectPluginToAudioPluginAdapter::LoadPresetByIndex(YPresetManagerT<T>& manager, YControl* owner,
                                                               int32_t index)
{
    YList<YXmlItem*> presets;
    if (!manager.LoadAndCollectPresets(presets, false) || index < 0 || index >= presets.GetCount())
        return false;
    YXmlItem* preset = presets[index];
    manager.LoadPresetNode(preset, owner);
    manager.SetCurrentPreset(preset, presets);
    manager.UpdateCaption();
    return true;
}
