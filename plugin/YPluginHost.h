// YPluginHost: the host side of a DSP object's command interface, and the effect host that connects it.
#pragma once

#include "core/containers/YTagBase.h"
#include "core/events/YEventTarget.h"
#include "plugin/YPluginArgumentCell.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <memory>

struct YPluginInfo;

// Holds the DSP object's entry and handle, receives its call-backs and sends it commands. Main thread.
class YPluginHost : public YEventTarget
{
public:
    // Handler of call-back command 1 to 7: (host, command or parameter index, arguments).
    using Handler = void (*)(YPluginHost* host, int32_t value, YPluginArgumentCell* arguments);

    YPluginHost() = default;
    YPluginHost(const YPluginHost&) = delete;
    YPluginHost& operator=(const YPluginHost&) = delete;
    // Disconnects when an owner is set, then clears the tags and the name.
    ~YPluginHost() override;

    // Connects to the DSP object; true means failure.
    virtual bool Connect() = 0;
    // After the description was taken. Base: nothing.
    virtual void OnConnected();
    // Call-back from the DSP object: 0 HandleCommand; 1, 2, 4 to 7 the handler of that number; 3 the
    // handler of 3 with the parameter index of slot 0 (-1: all); others -1. Of each number the owner's
    // handler (handlers) runs first, then the attached editor's (editorHandlers).
    virtual int64_t HandleCallback(int32_t command, YPluginArgumentCell* arguments);
    // Call-back command 0. Base: -1.
    virtual int32_t HandleCommand(int64_t value);

    // Calls the entry with the stored handle (command: the number that travels); -1 without entry.
    int64_t Send(int32_t command, YPluginArgumentCell* arguments);
    // The same with four empty slots.
    int64_t Send(int32_t command);
    int64_t Send(YPluginCommand command, YPluginArgumentCell* arguments);
    int64_t Send(YPluginCommand command);
    // Sends command 1 (the DSP object deletes itself) and forgets the handle.
    void Disconnect();

    // The call-back function every host hands to its DSP object: forwards to HandleCallback of the host
    // whose address is the context. Never lets an exception out (answers -1).
    static int64_t Callback(int64_t context, int32_t command, YPluginArgumentCell* arguments);

    // Tags: eight slots of (tag, value or object) that code attaches to the host (the generic parameter
    // panel registers itself while attached). SetTag replaces the slot of the same tag or takes a free
    // one (false when all are used); an owned object is deleted when its slot is cleared.
    bool SetTag(uint32_t tag, int64_t value) { return tags.SetValue(tag, value); }
    bool SetTagObject(uint32_t tag, YObject* object, int32_t kind)
    {
        return tags.SetObject(tag, object, kind);
    }
    YTagBase* FindTag(uint32_t tag) { return tags.Find(tag); }
    void ClearTag(uint32_t tag) { tags.Clear(tag); }
    void ClearTags() { tags.ClearAll(); }

    YPluginEntry entry = nullptr;
    int64_t handle = 0;
    // The handlers of call-back commands 1 to 7 of the host's owner (the plug-in object that made it).
    Handler handlers[7] = {};
    // The same of the editor attached to the host (the generic parameter panel, while it is attached): they
    // run after the owner's, so an editor never takes a call-back from the plug-in object.
    Handler editorHandlers[7] = {};
    YPluginInfo* description = nullptr;
    YString name;
    // The plug-in object that created the host; a host with an owner disconnects in its destructor.
    void* owner = nullptr;
    bool flag = true;

    static constexpr int TagCount = 8;

private:
    YTagSet<TagCount> tags;
};

// The host of an audio effect DSP object.
class YAudioEffectPluginHost : public YPluginHost
{
public:
    // Errors of Create: 0 none, 4 no entry function, 5 the connection failed, 6 no description.
    enum class CreateError : int32_t
    {
        Ok = 0,
        NoEntry = 4,
        ConnectFailed = 5,
        NoDescription = 6,
    };

    // Sends command 0 with the host's address and call-back (both kind 1); the result is the handle.
    // True (failure) when the handle is 0.
    bool Connect() override;
    // Commands 105 and 106; -1 without entry.
    virtual int32_t GetTailSamples();
    virtual int32_t SendCommand106();

    // The creation sequence: a new host with the entry, Connect, command 2 (the description), OnConnected,
    // command 3, owner and name, then command 8 for the DSP object's address (`object`, may be null).
    // Answers the host, or null with `error` set to a CreateError number (the host is deleted).
    static std::unique_ptr<YAudioEffectPluginHost>
    Create(YPluginEntry entry, void* owner, const YString& name, int32_t& error, void** object = nullptr);
};
