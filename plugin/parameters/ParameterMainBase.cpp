// ParameterMainBase: binding, change notification and creation of the simple parameters.
#include "plugin/parameters/ParameterMainBase.h"

#include "core/YException.h"
#include "plugin/YPlugin.h"
#include "plugin/parameters/ParameterKindsT.h"

#include <atomic>

// Connects parameter descriptions to the host, the DSP object and the editor. A factory picks the
// class for the description's kind and binds it; from then on SetValue writes into the description
// and ends in NotifyChange, which marks the change and requests an editor refresh that
// UpdateEditor later carries out. ParameterBase reports to a DSP object and refreshes a panel row,
// while ParameterBaseCustom works through events. These instantiations match the extern
// declarations in the header, so a new combination needs an entry in both places.
template class ParameterBoolT<ParameterBase>;
template class ParameterGroupT<ParameterBase>;
template class ParameterEnumT<ParameterBase>;
template class ParameterNumericT<ParameterBase, YIntegerParameterKind>;
template class ParameterNumericT<ParameterBase, YNumberParameterKind>;
// The panel switch has no custom variant, which is why the custom factory answers null for that
// kind.
template class ParameterBoolT<ParameterBaseCustom>;
template class ParameterEnumT<ParameterBaseCustom>;
template class ParameterNumericT<ParameterBaseCustom, YIntegerParameterKind>;
template class ParameterNumericT<ParameterBaseCustom, YNumberParameterKind>;

namespace
{
// Shared by all ParameterBase objects; while it is null, their UpdateEditor does nothing.
std::atomic<ParameterBase::RowRefresher> gRowRefresher{nullptr};
}

YString ParameterMainBase::GetName(int32_t)
{
    return parameterName;
}

YString ParameterMainBase::GetGroupName(int32_t)
{
    // Joins identifier, firstIdPart and secondIdPart in that order. The custom Bind fills only the
    // first id part, the ParameterBase one fills both.
    return YJoinParameterNames(YJoinParameterNames(identifier, firstIdPart), secondIdPart);
}

ParameterBaseCustom::~ParameterBaseCustom()
{
    delete m_changedEvent.load(std::memory_order_acquire);
}

ParameterBaseCustom::NotifyEvent& ParameterBaseCustom::ChangedEvent()
{
    NotifyEvent* event = m_changedEvent.load(std::memory_order_acquire);
    if (event == nullptr)
    {
        event = new NotifyEvent();
        // The release store pairs with the acquire load in NotifyChange, so a thread that sees the
        // pointer also sees the constructed event. The event then stays until the destructor,
        // which keeps returned references valid for the parameter's lifetime.
        m_changedEvent.store(event, std::memory_order_release);
    }
    return *event;
}

// Creates the seldom needed members on first use. Code that only wants to look tests m_rare
// instead, as UpdateEditor does, to avoid the allocation.
ParameterBaseCustom::RarePart& ParameterBaseCustom::Rare()
{
    if (m_rare == nullptr)
        m_rare = std::make_unique<RarePart>();
    return *m_rare;
}

void ParameterBaseCustom::SetCompanion(YObject* object, CompanionKind kind)
{
    // Clearing a companion that was never set must not allocate the rare part.
    if (object == nullptr && m_rare == nullptr)
        return;
    RarePart& rare = Rare();
    // Moving the old owner out first leaves ownedCompanion empty, so the reset below deletes
    // nothing, and the old object dies only after the new companion is in place.
    std::unique_ptr<YObject> previous = std::move(rare.ownedCompanion);
    // The same object only changes hands; a different one that was owned goes at the end of this call.
    if (previous.get() == object)
        previous.release();
    rare.companion = object;
    // A null object always gets None, so Owned is never recorded without an object.
    rare.companionKind = object != nullptr ? kind : CompanionKind::None;
    if (rare.companionKind == CompanionKind::Owned)
        rare.ownedCompanion.reset(object);
}

// Copies the name, id and order key but keeps only a pointer to the description, which therefore
// has to outlive the parameter.
void ParameterBaseCustom::Bind(YAudioPlugin* plugin_, YPluginParameterDescriptor* description_)
{
    description = description_;
    parameterName = description_->name;
    firstIdPart = description_->id;
    plugin = plugin_;
    orderKey = description_->orderKey;
}

ParameterBaseCustom::NotifyEvent& ParameterBaseCustom::EditorUpdateEvent()
{
    RarePart& rare = Rare();
    if (rare.editorUpdateEvent == nullptr)
        rare.editorUpdateEvent = std::make_unique<NotifyEvent>();
    return *rare.editorUpdateEvent;
}

void ParameterBaseCustom::UpdateEditor()
{
    // Both events may fire for one update, the shared one first; an event without handlers is
    // skipped.
    if (m_sharedEditorUpdateEvent != nullptr && m_sharedEditorUpdateEvent->GetHandlerCount() > 0)
        m_sharedEditorUpdateEvent->Post(YOnNotifyParams{nullptr, this});
    NotifyEvent* own = m_rare != nullptr ? m_rare->editorUpdateEvent.get() : nullptr;
    if (own != nullptr && own->GetHandlerCount() > 0)
        own->Post(YOnNotifyParams{nullptr, this});
}

bool ParameterBaseCustom::CanRandomize()
{
    return description->HasFlag(YPluginParameterDescriptor::FlagRandomize);
}

void ParameterBaseCustom::NotifyChange(bool noNotify)
{
    MarkValuesChanged();
    // Asking the event for its handlers would take the global lock on the audio thread: the refresh
    // is marked always, and UpdateEditor on the main thread posts only to handlers that exist.
    if (!noNotify && plugin != nullptr)
        plugin->NeedUpdateEditor(this);
    // noNotify holds back only the editor refresh: these handlers run either way, on the calling
    // thread. SetValue stores before it notifies, so they read the new value.
    if (NotifyEvent* event = m_changedEvent.load(std::memory_order_acquire))
        event->Call(YOnNotifyParams{nullptr, this});
}

// Returns null, with nothing registered, for a kind that has no custom class. Otherwise the result
// is a plain pointer that the caller must not delete.
ParameterBaseCustom* ParameterBaseCustom::CreateParameter(YAudioPlugin* plugin,
                                                          YPluginParameterDescriptor* description,
                                                          const YString& groupPrefix, int32_t orderKey)
{
    std::unique_ptr<ParameterBaseCustom> parameter;
    switch (description->kind)
    {
    case YPluginParameterDescriptor::Kind::Number:
        parameter = std::make_unique<ParameterFloatT<ParameterBaseCustom>>();
        break;
    case YPluginParameterDescriptor::Kind::Integer:
        parameter = std::make_unique<ParameterIntT<ParameterBaseCustom>>();
        break;
    case YPluginParameterDescriptor::Kind::Enum:
        parameter = std::make_unique<ParameterEnumT<ParameterBaseCustom>>();
        break;
    case YPluginParameterDescriptor::Kind::Bool:
        parameter = std::make_unique<ParameterBoolT<ParameterBaseCustom>>();
        break;
    default:
        return nullptr;
    }
    parameter->Bind(plugin, description);
    parameter->name = groupPrefix;
    // Has to follow Bind, which sets the key from the description, and precede registration, so
    // that the plug-in receives a finished parameter.
    parameter->orderKey = orderKey;
    plugin->AddAutomationAdapter(parameter.get());
    // The registry owns it now (its owned flag is set).
    return parameter.release();
}

// Takes the address of the panel pointer rather than the panel, so a panel opened or closed later
// is noticed without binding again.
void ParameterBase::Bind(YAudioPlugin* plugin_, YPlugin* dsp_, void** panelLocation_,
                         YPluginParameterDescriptor* description_, int32_t index_,
                         const YString& secondIdPart_)
{
    plugin = plugin_;
    dsp = dsp_;
    panelLocation = panelLocation_;
    description = description_;
    index = index_;
    parameterName = description_->name;
    firstIdPart = description_->id;
    secondIdPart = secondIdPart_;
    orderKey = description_->orderKey;
}

void ParameterBase::UpdateEditor()
{
    // One load into a local makes the test and the call use the same function even if
    // SetRowRefresher runs in between.
    RowRefresher refresher = gRowRefresher.load();
    if (refresher != nullptr && panelLocation != nullptr && *panelLocation != nullptr)
        refresher(*panelLocation, index);
}

bool ParameterBase::CanRandomize()
{
    return description->HasFlag(YPluginParameterDescriptor::FlagRandomize);
}

void ParameterBase::Randomize(double amount)
{
    // Works directly on the description, not through SetValue. The randomize flag is not tested
    // here; CanRandomize answers that separately.
    YPlugin::RandomizeParameter(*description, false, amount);
}

void ParameterBase::NotifyChange(bool noNotify)
{
    MarkValuesChanged();
    // Unlike in the custom class, noNotify ends everything here except the change mark, so the DSP
    // object is not told either.
    if (noNotify)
        return;
    if (dsp != nullptr)
    {
        dsp->OnParameterChange(index);
        if (description->HasFlag(YPluginParameterDescriptor::FlagNeedsUpdate))
            dsp->SetUpdatePending();
    }
    // Tests only that a panel location exists; whether a panel is open there is decided in
    // UpdateEditor.
    if (panelLocation != nullptr && plugin != nullptr)
        plugin->NeedUpdateEditor(this);
}

void ParameterBase::SetRowRefresher(RowRefresher refresher)
{
    gRowRefresher.store(refresher);
}

// Gives null for descriptions the host should not see. The caller owns the result, and unlike the
// custom factory this one does not register it with the plug-in.
std::unique_ptr<ParameterBase> ParameterBase::CreateParameter(YAudioPlugin* plugin, YPlugin* dsp,
                                                              void** panelLocation,
                                                              YPluginParameterDescriptor* description,
                                                              int32_t index, const YString& secondIdPart)
{
    const YPluginParameterDescriptor::Kind kind = description->kind;
    if (kind == YPluginParameterDescriptor::Kind::None || kind == YPluginParameterDescriptor::Kind::Text ||
        kind == YPluginParameterDescriptor::Kind::PanelMarker ||
        !description->HasFlag(YPluginParameterDescriptor::FlagHost))
        return nullptr;
    std::unique_ptr<ParameterBase> parameter;
    switch (kind)
    {
    case YPluginParameterDescriptor::Kind::Number:
        parameter = std::make_unique<ParameterFloatT<ParameterBase>>();
        break;
    case YPluginParameterDescriptor::Kind::Integer:
        parameter = std::make_unique<ParameterIntT<ParameterBase>>();
        break;
    case YPluginParameterDescriptor::Kind::Enum:
        parameter = std::make_unique<ParameterEnumT<ParameterBase>>();
        break;
    case YPluginParameterDescriptor::Kind::Bool:
        parameter = std::make_unique<ParameterBoolT<ParameterBase>>();
        break;
    case YPluginParameterDescriptor::Kind::Switch:
        // Without a linked flag the switch would ignore writes and always read as off, so no
        // parameter is made.
        if (description->panel.state == nullptr)
            return nullptr;
        parameter = std::make_unique<ParameterGroupT<ParameterBase>>();
        break;
    default:
        // Reached by a kind that neither the filter above nor a case covers; throwing keeps Bind
        // from being called on an empty pointer.
        YThrow("Invalid plugin parameter type.");
    }
    parameter->Bind(plugin, dsp, panelLocation, description, index, secondIdPart);
    return parameter;
}

// Files the pair in bucket index mod 8, in ascending order, as FindSorted requires. With 5 and 21
// in bucket 5, index 13 goes between them.
void ParameterBaseLookup::Add(int32_t index, ParameterBase* parameter)
{
    YList<Entry>& list = lists[uint32_t(index) % 8u];
    int position = 0;
    // Stopping at an equal index puts a duplicate before the older ones, so Find returns the
    // latest.
    while (position < list.GetCount() && list[position].index < index)
        ++position;
    list.InsertAt(position, Entry{index, parameter});
}

ParameterBase* ParameterBaseLookup::Find(int32_t index) const
{
    const int32_t bucket = int32_t(uint32_t(index) & 7u);
    const YList<Entry>& list = lists[bucket];
    // An empty bucket passes last = -1, which FindSorted rejects with -1.
    int32_t position = FindSorted(0, list.GetCount() - 1, bucket, uint32_t(index));
    if (position < 0)
        return nullptr;
    // Of several pairs of one index the first in the bucket (the one filed last) counts.
    while (position > 0 && list[position - 1].index == index)
        --position;
    return list[position].parameter;
}

// Binary search over the inclusive range first ... last; returns a position in the bucket, or -1
// for a missing key or an invalid range. Among duplicates it may hit any one, hence the step back
// in Find.
int32_t ParameterBaseLookup::FindSorted(int32_t first, int32_t last, int32_t bucket, uint32_t key) const
{
    if (bucket < 0 || bucket > 7 || last < first || first < 0 || last >= lists[bucket].GetCount())
        return -1;
    const YList<Entry>& list = lists[bucket];
    while (last - first + 1 > 1)
    {
        // The upper middle: the entry just below it is compared.
        const int32_t mid = first + (last - first + 2) / 2;
        const uint32_t probe = uint32_t(list[mid - 1].index);
        if (probe == key)
            return mid - 1;
        if (probe > key)
            last = mid - 2;
        else
            first = mid;
    }
    // The loop can end with last below first, but first is still a valid position, so this
    // comparison stays in bounds.
    return uint32_t(list[first].index) == key ? first : -1;
}

int32_t ParameterBaseLookup::GetBucketCount(int32_t bucket) const
{
    return bucket >= 0 && bucket <= 7 ? lists[bucket].GetCount() : 0;
}

void ParameterBaseLookup::Clear()
{
    for (YList<Entry>& list : lists)
        list.Clear();
}
