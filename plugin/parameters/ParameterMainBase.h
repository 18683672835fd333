// ParameterMainBase: the parameter objects that serve one parameter description to the host.
#pragma once

#include "core/events/YEvent.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "plugin/parameters/YPluginParameterDescriptor.h"

#include <atomic>
#include <cstdint>
#include <memory>

class YPlugin;

// Common base of the simple and composite parameters: the description's name and the two parts of the
// identifier. GetName answers the name; GetGroupName joins the adapter's identifier text with the two
// parts (" - " between non-empty parts).
class ParameterMainBase : public YAudioPlugin::AutomationAdapter
{
public:
    ParameterMainBase() = default;

    YString GetName(int32_t local) override;
    YString GetGroupName(int32_t local) override;

    YString parameterName;
    YString firstIdPart;
    YString secondIdPart;
};

// Base of the composite parameters: the composite's name.
class ParameterSpecialMainBase : public YAudioPlugin::AutomationAdapter
{
public:
    YString compositeName;
};

// A parameter that serves one description owned by the effect plug-in base itself (modulators,
// controllers, arpeggiator). After every change the changed event is called at once with the parameter
// as sender; a change that is not a batch change marks the parameter for an editor refresh, which
// posts the editor-update record to the owner's shared editor-update event and then to the parameter's
// own, each when it has handlers (the mark is wait-free: changes come from the audio thread too).
class ParameterBaseCustom : public ParameterMainBase
{
public:
    // How the parameter holds its companion object.
    enum class CompanionKind : int32_t
    {
        None = 0,
        Borrowed = 1,
        Owned = 2,
    };

    ParameterBaseCustom() = default;
    // Deletes an owned companion.
    ~ParameterBaseCustom() override;

    // Binds to a description: its name, its identifier as the first part, its order key.
    void Bind(YAudioPlugin* plugin, YPluginParameterDescriptor* description);
    // Posts the editor-update record with the parameter as sender to the framework's event processor:
    // to the shared editor-update event first, then to the parameter's own, each when it has handlers.
    void UpdateEditor() override;
    bool CanRandomize() override;

    // By the description's kind: number, integer, enumeration or on/off parameter, bound, named with the
    // group prefix, given the order key and registered with the plug-in, whose registry owns it; null for
    // any other kind.
    static ParameterBaseCustom* CreateParameter(YAudioPlugin* plugin, YPluginParameterDescriptor* description,
                                                const YString& groupPrefix, int32_t orderKey);

    // Attaches a companion object (null: none): borrowed (its owner keeps it alive) or owned (deleted
    // with the parameter or when another companion replaces it).
    void SetCompanion(YObject* object, CompanionKind kind);
    YObject* GetCompanion() const { return m_rare != nullptr ? m_rare->companion : nullptr; }
    CompanionKind GetCompanionKind() const
    {
        return m_rare != nullptr ? m_rare->companionKind : CompanionKind::None;
    }

    YPluginParameterDescriptor* GetDescription() const { return description; }
    // The end of every SetValue.
    void NotifyChange(bool noNotify);

    using NotifyEvent = YEvent<YOnNotifyParams, YHandlerNoAdditionals>;
    // The changed event, made when it is first asked for (allocates: on the main thread, where handlers
    // are added), since most parameters never get a handler; until then a change calls nothing.
    NotifyEvent& ChangedEvent();
    // Whether the changed event is made (it is never taken back).
    bool HasChangedEvent() const { return m_changedEvent.load(std::memory_order_acquire) != nullptr; }

    // The parameter's own editor-update event, made when it is first asked for (allocates: on the main
    // thread, where handlers are added), since most parameters share their owner's event instead.
    NotifyEvent& EditorUpdateEvent();
    // The owner's event that every editor-update record of the parameter is posted to (null: none; not
    // owned, it outlives the parameter): one handler follows many parameters without a handler record,
    // and an event, of each. Main thread.
    void SetSharedEditorUpdateEvent(NotifyEvent* event) { m_sharedEditorUpdateEvent = event; }
    NotifyEvent* GetSharedEditorUpdateEvent() const { return m_sharedEditorUpdateEvent; }

    YPluginParameterDescriptor* description = nullptr;

private:
    // What few parameters ever get (their own editor-update event, a companion), made when first set:
    // every modulator and controller parameter of every instance is one of these objects, so the common
    // one stays small. Main thread.
    struct RarePart
    {
        std::unique_ptr<NotifyEvent> editorUpdateEvent;
        CompanionKind companionKind = CompanionKind::None;
        YObject* companion = nullptr;
        std::unique_ptr<YObject> ownedCompanion;
    };
    RarePart& Rare();

    NotifyEvent* m_sharedEditorUpdateEvent = nullptr;
    // Published with release once made, read with acquire by the audio thread's NotifyChange.
    std::atomic<NotifyEvent*> m_changedEvent{nullptr};
    std::unique_ptr<RarePart> m_rare;
};

// A parameter that serves one description of the DSP object. A change that the editor must follow tells
// the DSP object (OnParameterChange), marks its update pending when the description asks for one, and
// queues an editor refresh when a generic panel location is known.
class ParameterBase : public ParameterMainBase
{
public:
    ParameterBase() = default;

    // Binds to the description `index` of a DSP object.
    void Bind(YAudioPlugin* plugin, YPlugin* dsp, void** panelLocation,
              YPluginParameterDescriptor* description, int32_t index, const YString& secondIdPart);
    // Asks the generic panel (when one is attached) to refresh the parameter's row.
    void UpdateEditor() override;
    bool CanRandomize() override;
    // The description's randomiser (without force) with the amount.
    void Randomize(double amount) override;

    // By the description's kind: 1 number, 2 integer, 3 enumeration, 4 on/off, 7 switch panel with a
    // linked flag; nothing (null) for kinds 0, 6 and 8, for a switch panel without flag and for a
    // description not offered to the host. Any other kind throws YException "Invalid plugin parameter
    // type.". The parameter is bound but not registered: the caller owns it.
    static std::unique_ptr<ParameterBase> CreateParameter(YAudioPlugin* plugin, YPlugin* dsp,
                                                          void** panelLocation,
                                                          YPluginParameterDescriptor* description,
                                                          int32_t index, const YString& secondIdPart);

    // How a generic panel refreshes a row: installed by the panel's code; null while there is none.
    using RowRefresher = void (*)(void* panel, int32_t index);
    static void SetRowRefresher(RowRefresher refresher);

    YPluginParameterDescriptor* GetDescription() const { return description; }
    void NotifyChange(bool noNotify);

    YPlugin* dsp = nullptr;
    YPluginParameterDescriptor* description = nullptr;
    void** panelLocation = nullptr;
    int32_t index = 0;
};

// Parameters of a DSP object filed by DSP index in eight lists (the buckets: index & 7), each in ascending
// index order, a new pair going before pairs of the same index. Not owning.
class ParameterBaseLookup
{
public:
    void Add(int32_t index, ParameterBase* parameter);
    // The first parameter of the bucket filed under the index; null when none. A search by halving
    // (FindSorted).
    ParameterBase* Find(int32_t index) const;
    // The position of an entry with `key` among the entries `first` ... `last` (inclusive) of bucket
    // `bucket`, found by halving; -1 when none has it (or the range is empty, or the bucket is not 0 ... 7).
    int32_t FindSorted(int32_t first, int32_t last, int32_t bucket, uint32_t key) const;
    // Entries in a bucket (0 ... 7; 0 for another number).
    int32_t GetBucketCount(int32_t bucket) const;
    void Clear();

private:
    struct Entry
    {
        int32_t index;
        ParameterBase* parameter;
    };
    YList<Entry> lists[8];
};
