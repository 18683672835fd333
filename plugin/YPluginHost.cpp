// YPluginHost: sending commands, receiving call-backs and connecting an effect DSP object.
#include "plugin/YPluginHost.h"

#include "core/YException.h"

// Carries numbered commands from a host object to its DSP object and routes the DSP object's
// call-backs back to handlers. Create builds a host, Connect obtains the handle, and the Send
// overloads all end in one call of the entry with that handle. In the other direction, Callback
// turns the context back into the host and HandleCallback picks the handlers by number.
YPluginHost::~YPluginHost()
{
    if (owner != nullptr)
        Disconnect();
    ClearTags();
}

void YPluginHost::OnConnected()
{
}

int64_t YPluginHost::HandleCallback(int32_t command, YPluginArgumentCell* arguments)
{
    switch (static_cast<YPluginCallback>(command))
    {
    case YPluginCallback::Command:
        return HandleCommand(arguments != nullptr ? arguments[0].value : 0);
    case YPluginCallback::Modulation:
    case YPluginCallback::StatesChanged:
    case YPluginCallback::Handler4:
    case YPluginCallback::Handler5:
    case YPluginCallback::Handler6:
    case YPluginCallback::Handler7:
        // Command n uses slot n - 1, so command 4 reads handlers[3] and 7 reads the last,
        // handlers[6]. Both pointers are copied into the list before the first handler runs, so a
        // handler exchanged meanwhile counts from the next call-back on.
        for (Handler handler : {handlers[command - 1], editorHandlers[command - 1]})
            if (handler != nullptr)
                handler(this, command, arguments);
        return 0;
    case YPluginCallback::ParameterChanged:
    {
        // Handlers of this command receive the parameter index where the others receive the
        // command number.
        const int32_t index = arguments != nullptr ? arguments[0].GetInt32() : -1;
        for (Handler handler : {handlers[2], editorHandlers[2]})
            if (handler != nullptr)
                handler(this, index, arguments);
        return 0;
    }
    default:
        return -1;
    }
}

int32_t YPluginHost::HandleCommand(int64_t)
{
    return -1;
}

int64_t YPluginHost::Send(int32_t command, YPluginArgumentCell* arguments)
{
    // A DSP object also answers -1 to an unknown command, so the result alone does not tell the
    // two cases apart.
    if (entry == nullptr)
        return -1;
    return entry(handle, command, arguments);
}

int64_t YPluginHost::Send(int32_t command)
{
    // Lives until the entry has returned, then releases anything left in its slots.
    YPluginArguments arguments;
    return Send(command, arguments.cells);
}

int64_t YPluginHost::Send(YPluginCommand command, YPluginArgumentCell* arguments)
{
    return Send(int32_t(command), arguments);
}

int64_t YPluginHost::Send(YPluginCommand command)
{
    return Send(int32_t(command));
}

void YPluginHost::Disconnect()
{
    // An entry given a null handle creates a new object, so Close must not travel without one.
    // This also makes a second call do nothing.
    if (entry == nullptr || handle == 0)
        return;
    Send(YPluginCommand::Close);
    handle = 0;
    // The block belongs to the DSP object, which Close has just deleted.
    description = nullptr;
}

int64_t YPluginHost::Callback(int64_t context, int32_t command, YPluginArgumentCell* arguments)
{
    YPluginHost* host = reinterpret_cast<YPluginHost*>(static_cast<intptr_t>(context));
    if (host == nullptr)
        return -1;
    return YGuard("YPluginHost::Callback", int64_t(-1),
                  [&] { return host->HandleCallback(command, arguments); });
}

bool YAudioEffectPluginHost::Connect()
{
    YPluginArguments arguments;
    arguments.SetPointer(0, this);
    arguments.SetPointer(1, reinterpret_cast<const void*>(&YPluginHost::Callback));
    arguments.SetValue(2, 0);
    arguments.SetValue(3, 0);
    handle = entry != nullptr ? entry(0, 0, arguments.cells) : 0;
    // A failed call and a null handle become the same state, which Disconnect recognises as
    // nothing to close.
    if (handle == -1)
        handle = 0;
    return handle == 0;
}

int32_t YAudioEffectPluginHost::GetTailSamples()
{
    return int32_t(Send(YPluginCommand::GetTailSamples));
}

int32_t YAudioEffectPluginHost::SendCommand106()
{
    return int32_t(Send(YPluginCommand::ProcessUpdate));
}

std::unique_ptr<YAudioEffectPluginHost> YAudioEffectPluginHost::Create(YPluginEntry entry, void* owner,
                                                                       const YString& name, int32_t& error,
                                                                       void** object)
{
    error = int32_t(CreateError::Ok);
    if (entry == nullptr)
    {
        error = int32_t(CreateError::NoEntry);
        return nullptr;
    }
    auto host = std::make_unique<YAudioEffectPluginHost>();
    host->entry = entry;
    if (host->Connect())
    {
        error = int32_t(CreateError::ConnectFailed);
        return nullptr;
    }
    const int64_t block = host->Send(YPluginCommand::GetDescription);
    if (block == 0 || block == -1)
    {
        // The object exists: the host must delete it although it has no owner yet.
        host->Disconnect();
        error = int32_t(CreateError::NoDescription);
        return nullptr;
    }
    // Set before OnConnected, so that an override can already read the description.
    host->description = reinterpret_cast<YPluginInfo*>(static_cast<intptr_t>(block));
    host->OnConnected();
    host->Send(YPluginCommand::Initialize);
    host->owner = owner;
    host->name = name;
    const int64_t address = host->Send(YPluginCommand::GetObject);
    if (object != nullptr)
        *object = address == -1 ? nullptr : reinterpret_cast<void*>(static_cast<intptr_t>(address));
    return host;
}
