// YPlugin: construction, the command dispatch and the call-back to the host.
#include "plugin/YPlugin.h"

#include "core/sync/YLocker.h"
#include "plugin/parameters/YValueEnumNames.h"

#include <atomic>

// Connects the plug-in object and its host by numbered commands in both directions. Dispatch turns
// a command and its argument cells into a call on this object, answering -1 for a number it does
// not know. CallHost goes the other way through the callback that SetHostCallback stored, and
// answers -1 while there is none. Announced parameter changes and update requests also mark the
// context in use, if one is set. An update either runs at once from a parameter change or waits
// behind a flag that SetUpdatePending raises and RunPendingUpdate clears.
YPlugin::YPlugin()
    : synchronizer(&dspLock)
{
    YInstallValueUnitTexts();
}

YPlugin::~YPlugin()
{
    // The second goes first.
    ownedSecond.reset();
    // Resetting both by hand fixes the order of destruction, whatever order the members are
    // declared in.
    ownedFirst.reset();
}

int64_t YPlugin::Dispatch(int32_t command, YPluginArgumentCell* arguments)
{
    const auto name = static_cast<YPluginCommand>(command);
    switch (name)
    {
    case YPluginCommand::SetHostCallback:
        return reinterpret_cast<intptr_t>(SetHostCallback(
            arguments[0].value, arguments[1].GetPointer<std::remove_pointer_t<YPluginHostCallback>>()));
    case YPluginCommand::Close:
    {
        // A block in progress on the audio thread finishes before the object goes away.
        synchronizer->Lock(YTimeoutInfinite);
        // The synchronizer works on this object's own dspLock, so it is released before the
        // delete; after that no member may be touched.
        synchronizer->Unlock();
        delete this;
        return 0;
    }
    case YPluginCommand::GetDescription:
        return reinterpret_cast<intptr_t>(&info);
    case YPluginCommand::Initialize:
        Initialize();
        return 0;
    case YPluginCommand::ParameterChanged:
    {
        const int32_t index = arguments[0].GetInt32();
        // The editor announces a value it wrote.
        if (info.contextInUse != nullptr)
            info.contextInUse->MarkValuesChanged();
        OnParameterChange(index);
        const YPluginParameterDescriptor* record = GetDescriptor(index);
        // An index without a descriptor counts as needing the update; a known parameter triggers
        // it only when its flag asks for it.
        if (record == nullptr || record->HasFlag(YPluginParameterDescriptor::FlagNeedsUpdate))
            Update();
        return 0;
    }
    case YPluginCommand::AttachEditor:
        AttachEditor(arguments[0].GetPointer<void*>());
        return 0;
    case YPluginCommand::DetachEditor:
        DetachEditor();
        return 0;
    case YPluginCommand::ActualisePresetCaptions:
        ActualisePresetCaptions();
        return 0;
    case YPluginCommand::StoreParameters:
    case YPluginCommand::LoadParameters:
    {
        YXmlItem* item = arguments[0].GetPointer<YXmlItem>();
        // A missing item answers -1, which keeps it apart from the 0 of a store or load that
        // failed.
        if (item == nullptr)
            return -1;
        const bool result =
            name == YPluginCommand::StoreParameters ? StoreParameters(*item) : LoadParameters(*item);
        return result ? 1 : 0;
    }
    case YPluginCommand::Hook13:
        OnCommand13();
        return 0;
    case YPluginCommand::Query14:
        return Query14(arguments[0].value);
    case YPluginCommand::Randomize:
    {
        const double* amount = arguments[0].GetPointer<double>();
        return amount != nullptr ? Randomize(*amount) : -1;
    }
    case YPluginCommand::Extension20:
        return OnCommand20(arguments[0].value, arguments[1].value);
    default:
        return -1;
    }
}

YPlugin* YPlugin::SetHostCallback(int64_t context, YPluginHostCallback callback)
{
    hostContext = context;
    hostCallback = callback;
    return this;
}

void YPlugin::Initialize()
{
}

void YPlugin::RestartSmoothing()
{
    for (int32_t i = 0; i < info.descriptorCount; ++i)
    {
        YPluginParameterDescriptor& record = info.descriptors[i];
        // With previous equal to value there is no distance left to smooth: a number on its way
        // from 0.2 to 0.8 is at 0.8 at once. Other kinds are left alone.
        if (record.kind == YPluginParameterDescriptor::Kind::Number)
            record.number.previous = record.number.value;
    }
}

void YPlugin::OnParameterChange(int32_t)
{
}

void YPlugin::Update()
{
}

void YPlugin::AttachEditor(void** editor_)
{
    editor = editor_;
}

void YPlugin::DetachEditor()
{
    editor = nullptr;
}

void YPlugin::StoreGroupExtras(int32_t, YStoreContext&)
{
}

void YPlugin::OnLoaded()
{
}

void YPlugin::OnCommand13()
{
}

int32_t YPlugin::Query14(int64_t)
{
    return -1;
}

int64_t YPlugin::OnCommand20(int64_t, int64_t)
{
    return -1;
}

int64_t YPlugin::CallHost(YPluginCallback command, YPluginArgumentCell* arguments)
{
    if (hostCallback == nullptr)
        return -1;
    return hostCallback(hostContext, int32_t(command), arguments);
}

void YPlugin::NotifyParameterChange(int32_t index)
{
    // Whoever announces a change wrote values.
    if (info.contextInUse != nullptr)
        info.contextInUse->MarkValuesChanged();
    // The values are marked before this return, so the context learns of the change even when no
    // host is connected.
    if (hostCallback == nullptr)
        return;
    YPluginArguments arguments;
    arguments.SetValue(0, index);
    // The host gets the whole row of cells, so those after the index are given a defined 0.
    for (int i = 1; i < YPluginArguments::SlotCount; ++i)
        arguments.SetValue(i, 0);
    CallHost(YPluginCallback::ParameterChanged, arguments.cells);
}

void YPlugin::RunPendingUpdate()
{
    std::atomic_ref<uint32_t> flags(info.flags);
    // The flag is cleared before Update runs: a request arriving during the update raises it again
    // and is not lost. The atomic operation leaves the other flag bits as they are.
    flags.fetch_and(~uint32_t(YPluginInfo::FlagUpdatePending), std::memory_order_acq_rel);
    Update();
}

void YPlugin::SetUpdatePending()
{
    std::atomic_ref<uint32_t> flags(info.flags);
    // Several requests before the next RunPendingUpdate share this one bit and lead to a single
    // Update.
    flags.fetch_or(YPluginInfo::FlagUpdatePending, std::memory_order_acq_rel);
    // A change that needs an update changed values.
    if (info.contextInUse != nullptr)
        info.contextInUse->MarkValuesChanged();
}
