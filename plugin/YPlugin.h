// YPlugin: the DSP object's base, its description block and its numbered command interface.
#pragma once

#include "core/YStoreContext.h"
#include "core/containers/YList.h"
#include "core/events/YEvent.h"
#include "core/events/YEventTarget.h"
#include "core/sync/YLock.h"
#include "plugin/YPhaseSyncGroups.h"
#include "plugin/YPluginArgumentCell.h"
#include "plugin/parameters/YPluginParameterDescriptor.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class ParameterSpecialMainBase;
class YParameterKeyTable;
class YMIDIProcessorBase;
class YXmlItem;

// State the host-facing plug-in object shares with its DSP object. Every description block holds one;
// the effect plug-in base points the block's context in use at its own.
struct YPluginHostContext
{
    // The plug-in object's initialisation lock, set by the effect plug-in base; not owned.
    YSynchronizer* initializationLock = nullptr;
    bool flag = false;
    // The modulators' phase sync groups (audio thread, under the processing lock).
    YPhaseSyncGroups phaseSyncGroups;
    int32_t value32 = 0;
    int64_t value64 = 0;
    // Settings version (the effect base sets 0x80a00 and stores it as "Version").
    int32_t version = 0;
    // Set by the effect base: the channel mode in effect hands mid and side to the DSP object (modes 3,
    // 4, 5, 9 and 10), and whether its editor is open.
    bool midSideMode = false;
    bool editorOpen = true;
    // The plug-in's global editor settings (first 32-bit value: layout mode); not owned.
    void* editorSettings = nullptr;
    // Modulation bases smooth jumps of their modulator output while this is set.
    bool smoothing = true;
    void* pointer = nullptr;
    // The effect plug-in base registers its handler here.
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> notifyEvent;
    // The change mark of the values the host-facing plug-in object watches (YAudioPlugin::
    // MarkValuesChanged, which the effect plug-in base makes count here): the DSP object's side moves it
    // after writing parameter values. Any thread.
    std::atomic<uint32_t> valueChanges{0};
    void MarkValuesChanged() noexcept { valueChanges.fetch_add(1, std::memory_order_release); }
    // The host blocks begun: the effect plug-in base counts one before the sub-blocks of each host block
    // (audio thread, under the processing lock), so that work its sub-blocks share (a render of the LFO
    // shape) runs once per host block. Read on the audio thread.
    uint32_t hostBlocks = 0;
};

// One sub-object of a DSP object (signal generator, ADSR, envelope, or a ready parameter object). The
// DSP object fills the records in its constructor; the storage below stores kinds 0 to 5 by name, and the
// effect plug-in base publishes each record's fields as host parameters (a composite parameter per kind).
struct YPluginSubObject
{
    enum class Kind : uint32_t
    {
        // A YSignalGenerator; the second kind also publishes its harmonics. Stored by the generator.
        SignalGenerator = 0,
        SignalGeneratorHarmonics = 1,
        // A YADSR with its 11 or its 21 published fields. Stored by `store`.
        ADSR = 2,
        ADSR2 = 3,
        // A YEnvelope, or an object holding one (an envelope graph). Stored by `store`.
        Envelope = 4,
        EnvelopeGraph = 5,
        // `parameter` is a ready parameter object, published unchanged; nothing is stored.
        ParameterObject = 6,
    };

    Kind kind = Kind::ADSR;
    // Name of the sub-item and of the published composite; an empty name is not stored.
    YString name;
    // The two parts of the published display name (joined by " - ").
    YString displayNameFirst;
    YString displayNameSecond;
    // The object; not owned.
    void* object = nullptr;
    // Where the object's editor pointer lives (its content is null while no editor exists); may be null.
    void** editorLocation = nullptr;
    // A further object handed to the published envelope parameter; not owned.
    void* extra = nullptr;
    // Code of the published parameters (what the host format reports about them).
    int32_t code = 0;
    // Kind 6: the parameter object, owned by the DSP object, which outlives the plug-in's registry.
    ParameterSpecialMainBase* parameter = nullptr;
    // Stores ({1, child}) or loads ({0, child}) the object.
    void (*store)(void* object, YStoreContext& context) = nullptr;
    // Randomised with probability 1 / weight (0: never).
    uint32_t randomizeWeight = 0;
    // Loads a random preset of the object's preset manager; `withEditor` also refreshes its editor. It
    // receives `presets` when set, else the object.
    void (*randomize)(void* object, bool withEditor) = nullptr;
    // The object's preset manager when the object holds none itself; not owned.
    void* presets = nullptr;
    bool editorFlag = false;
};

// What a DSP object hands to the host side during its processing call (a gain or a level-detector
// signal for the meters). Attached by the effect plug-in base to the description block, which owns it.
// Audio thread: the operations allocate nothing, take no lock and never throw.
class YPluginReport
{
public:
    virtual ~YPluginReport() = default;
    // `count` samples of one channel.
    virtual void ReportChannel(int32_t channel, const float* samples, int32_t count) = 0;
    // `count` samples of channels 0 ... channelCount - 1.
    virtual void ReportAll(const float* const* channels, int32_t count, int32_t channelCount) = 0;
};

// The description block of a DSP object (its address answers command 2).
struct YPluginInfo
{
    enum : uint32_t
    {
        FlagsInitial = 0x122,
        // The DSP object needs the host's tempo and position.
        FlagNeedsTransport = 1u << 6,
        // A second set of descriptions and sub-objects exists (extraDescriptors, extraSubObjects) ...
        FlagSecondSet = 1u << 7,
        // ... and forms its own group: its indexes follow the main descriptions'.
        FlagSecondSetOwnGroup = 1u << 8,
        // The DSP object reports a level-detector signal / a gain signal.
        FlagLevelDetectorReport = 1u << 10,
        FlagGainReport = 1u << 11,
        // An update after parameter changes is pending (ProcessPendingUpdate runs it).
        FlagUpdatePending = 1u << 12,
    };

    YPluginInfo() { contextInUse = &ownContext; }
    YPluginInfo(const YPluginInfo&) = delete;
    YPluginInfo& operator=(const YPluginInfo&) = delete;

    uint32_t flags = FlagsInitial;
    // The parameter descriptions, owned by the DSP object.
    YPluginParameterDescriptor* descriptors = nullptr;
    int32_t descriptorCount = 0;
    YPluginSubObject* subObjects = nullptr;
    int32_t subObjectCount = 0;
    // The second set: descriptions the effect base offers to the host after the main ones, and their
    // sub-objects (not owned).
    YList<YPluginParameterDescriptor*> extraDescriptors;
    YList<YPluginSubObject*> extraSubObjects;
    int32_t counters[3] = {1, 1, 1};
    int32_t counter = 0;
    int64_t value64 = 0;
    YPluginHostContext ownContext;
    YPluginHostContext* contextInUse;
    int64_t limit = 0x7fffffffffffffff;
    // Input buses the DSP object takes: the main bus plus its side-chain buses.
    int32_t inputBusCount = 1;
    // The DSP object's own MIDI processor, fed by the plug-in's MIDI input; not owned. May be null.
    YMIDIProcessorBase* midiProcessor = nullptr;
    // Report slots filled by the effect base when the flags announce them.
    std::unique_ptr<YPluginReport> gainReport;
    std::unique_ptr<YPluginReport> levelDetectorReport;
};

// How a DSP object holds the window of its attached editor still while it loads: `pause` gets the content
// of the attached editor pointer (the editor's control), clears the repaint flag of its window and answers
// the flag's former state; `resume` gives the flag that state back. The editor side installs them
// (YPlugin::SetEditorPause); without them a load touches no window. Main thread.
struct YPluginEditorPause
{
    bool (*pause)(void* editor) = nullptr;
    void (*resume)(void* editor, bool previous) = nullptr;
};

// Base of every DSP object. A host side reaches it through the command entry (Dispatch) or, after taking
// its address with command 8, through its virtual operations. Commands and call-backs run on the host's
// main thread unless an operation says otherwise; the operations that touch the processing state take the
// lock of `synchronizer`.
class YPlugin : public YEventTarget
{
public:
    // The lock, the synchronizer at the own lock, the fresh description block.
    YPlugin();
    YPlugin(const YPlugin&) = delete;
    YPlugin& operator=(const YPlugin&) = delete;
    // Deletes the two owned objects (the second first).
    ~YPlugin() override;

    // Runs command `command` with four argument slots; -1 for an unknown command (commands 0 to 20 except
    // 8, 9, 10 and 16 to 19). Command 1 deletes the object after taking and releasing the synchronizer's
    // lock without limit. Exceptions of the operations pass on to the caller.
    virtual int64_t Dispatch(int32_t command, YPluginArgumentCell* arguments);
    // Stores the host's call-back and context; answers the object.
    virtual YPlugin* SetHostCallback(int64_t context, YPluginHostCallback callback);
    // Command 3, after the host connected. Base: nothing.
    virtual void Initialize();
    // Every number parameter's previously applied value becomes its value (no ramp from old values).
    virtual void RestartSmoothing();
    // A parameter changed (command 4). Base: nothing.
    virtual void OnParameterChange(int32_t index);
    // Recompute the processing state from the parameters. Base: nothing.
    virtual void Update();
    // Attaches an editor (the address of the editor pointer). Base: stores it.
    virtual void AttachEditor(void** editor);
    virtual void DetachEditor();
    // All parameters and sub-objects into / from an item; the result is false. While LoadParameters runs,
    // the window of an attached editor has its repaint flag cleared (YPluginEditorPause), restored
    // afterwards also when the load throws.
    virtual bool StoreParameters(YXmlItem& item);
    virtual bool LoadParameters(YXmlItem& item);
    // Stores or loads the named sub-objects.
    virtual void Store(YStoreContext& context);
    // Shows every panel's preset name again.
    virtual void ActualisePresetCaptions();
    // One panel (the descriptor run starting at `index`) with trimmed keys, for copy and paste between
    // like panels. LoadGroup then runs OnLoaded, Update, RestartSmoothing and calls the host with 2.
    virtual void StoreGroup(int32_t index, YXmlItem& item);
    virtual void LoadGroup(int32_t index, YXmlItem& item);
    // Extra settings of a panel, after its parameters. Base: nothing.
    virtual void StoreGroupExtras(int32_t index, YStoreContext& context);
    // After a load, before Update. Base: nothing.
    virtual void OnLoaded();
    // Commands 13, 14 and 20: base nothing, -1 and -1.
    virtual void OnCommand13();
    virtual int32_t Query14(int64_t value);
    // Randomises the randomisable parameters by an amount (1 = fresh values); then Update. Answers 0.
    virtual int32_t Randomize(double amount);
    // Randomises each sub-object with probability 1 / its weight.
    virtual void RandomizeSubObjects();
    // Every panel's preset manager loads a random randomiser preset.
    virtual void RandomizeFromPresets();
    virtual int64_t OnCommand20(int64_t first, int64_t second);

    // Installs the editor side's pause of an attached editor's window for every DSP object of the process.
    static void SetEditorPause(const YPluginEditorPause& hooks);
    static YPluginEditorPause GetEditorPause();

    // Calls the host's call-back with the context; -1 without call-back.
    int64_t CallHost(YPluginCallback command, YPluginArgumentCell* arguments);
    // Tells the host that parameter `index` (-1: all) changed: call-back 3 with the index in slot 0.
    void NotifyParameterChange(int32_t index);
    // Runs Update and clears the flag when an update is pending. Audio thread, under the processing lock.
    // Inline: every sub-block asks, and most have none.
    void ProcessPendingUpdate()
    {
        if ((std::atomic_ref<uint32_t>(info.flags).load(std::memory_order_acquire) &
             YPluginInfo::FlagUpdatePending) != 0)
            RunPendingUpdate();
    }
    // Marks an update as pending (the next processing call runs it). Any thread.
    void SetUpdatePending();

    // Stores / loads one descriptor under "parameter" + identifier; `trim` removes blanks and digits from
    // both ends of the key when the record carries an instance number.
    static void StoreParameter(YXmlItem& item, YPluginParameterDescriptor& record, bool trim);
    static void LoadParameter(YXmlItem& item, YPluginParameterDescriptor& record, bool trim);
    // The same under the given keys: the plain key, then the keys with "Enum", "Collapsed" and
    // "PresetManager" after it (YParameterKeyTable::KeysOf).
    static void StoreParameter(YXmlItem& item, YPluginParameterDescriptor& record, const YString* keys);
    static void LoadParameter(YXmlItem& item, YPluginParameterDescriptor& record, const YString* keys);
    // LoadParameter with the texts of keys[0] ... keys[2] found beforehand (null: absent); a null `found`
    // looks them up.
    static void LoadParameter(YXmlItem& item, YPluginParameterDescriptor& record, const YString* keys,
                              const YString* const* found);
    // The texts of the descriptors' keys 0 ... 2 that LoadParameter reads, at 4 * index + slot of `found`
    // (null: absent or not read), found in one walk; false when two attributes of one name make it
    // ambiguous.
    static bool FindParameterAttributes(const YXmlItem& item, const YParameterKeyTable& keys,
                                        const YPluginParameterDescriptor* descriptors,
                                        std::vector<const YString*>& found);
    // What StoreParameter writes under keys[slot] (slot 0 ... 2), and its "PresetManager" sub-item.
    static void StoreParameterAttribute(YXmlItem& item, YPluginParameterDescriptor& record,
                                        const YString* keys, int32_t slot);
    static void StoreParameterSubItem(YXmlItem& item, YPluginParameterDescriptor& record,
                                      const YString* keys);
    // Randomises one descriptor (nothing unless forced or its randomisation flag is set). Draws from the
    // shared generator.
    static void RandomizeParameter(YPluginParameterDescriptor& record, bool force, double amount);

    // Index of the end of the group starting at `index` (exclusive).
    int32_t GetGroupEnd(int32_t index) const;
    YPluginParameterDescriptor* GetDescriptor(int32_t index) const
    {
        return index >= 0 && index < info.descriptorCount ? &info.descriptors[index] : nullptr;
    }
    int32_t GetDescriptorCount() const { return info.descriptorCount; }
    YPluginInfo& GetInfo() { return info; }
    // The lock every user of the processing state takes.
    YSynchronizer* GetSynchronizer() const { return synchronizer; }
    void SetSynchronizer(YSynchronizer* lock) { synchronizer = lock != nullptr ? lock : &dspLock; }
    void** GetEditor() const { return editor; }

protected:
    YPluginHostCallback hostCallback = nullptr;
    int64_t hostContext = 0;
    YLock dspLock;
    YSynchronizer* synchronizer;
    void** editor = nullptr;
    YPluginInfo info;
    // The kept keys of the descriptors (StoreParameters, LoadParameters), checked against their
    // identifiers at each use; null before the first and for identifiers that are not plain text.
    const YParameterKeyTable* keyTable = nullptr;
    // The attributes LoadParameters found for the keys (FindParameterAttributes), reused from load to load.
    std::vector<const YString*> loadedAttributes;
    // The kept keys of the current descriptors, or null (they are then built at each use).
    const YParameterKeyTable* GetKeyTable();
    // Two owned objects deleted by the destructor (second first).
    std::unique_ptr<YObject> ownedFirst;
    std::unique_ptr<YObject> ownedSecond;

private:
    // ProcessPendingUpdate's update: clears the flag, then runs Update.
    void RunPendingUpdate();
};
