// YHostVst3Objects: the host side of the VST 3 interfaces for the test host: streams, parameter changes,
// event lists, a recording component handler, the host application and a plug frame.
#pragma once

#include "platform/vst3/Vst3Interfaces.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace YHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

// Host objects live on the host's stack or in its members: reference counts are kept for the plug-in's
// sake but never delete anything.
template <typename TInterface>
class YHostObject : public TInterface
{
public:
    tresult queryInterface(const TUID iid, void** obj) override
    {
        if (obj == nullptr)
            return kInvalidArgument;
        if (TInterface::iid.Matches(iid) || FUnknown::iid.Matches(iid))
        {
            *obj = static_cast<TInterface*>(this);
            ++references;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return ++references; }
    uint32 release() override { return --references; }

    int32_t references = 1;

protected:
    ~YHostObject() = default;
};

// A memory stream.
class YHostStream final : public YHostObject<IBStream>
{
public:
    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override;
    tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult seek(int64 pos, int32 mode, int64* result) override;
    tresult tell(int64* pos) override;

    std::vector<uint8_t> bytes;
    size_t position = 0;
};

// One parameter's points in a block.
class YHostParamQueue final : public YHostObject<IParamValueQueue>
{
public:
    ParamID getParameterId() override { return id; }
    int32 getPointCount() override { return int32(points.size()); }
    tresult getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
    tresult addPoint(int32 sampleOffset, ParamValue value, int32& index) override;

    ParamID id = 0;
    std::vector<std::pair<int32, ParamValue>> points;
};

// The parameter changes of a block, one queue per parameter.
class YHostParameterChanges final : public YHostObject<IParameterChanges>
{
public:
    int32 getParameterCount() override { return int32(queues.size()); }
    IParamValueQueue* getParameterData(int32 index) override;
    IParamValueQueue* addParameterData(const ParamID& id, int32& index) override;
    // Adds a point to the queue of `id`.
    void Add(ParamID id, int32 offset, ParamValue value);
    void Clear() { queues.clear(); }

    std::vector<YHostParamQueue> queues;
};

// A list of events.
class YHostEventList final : public YHostObject<IEventList>
{
public:
    int32 getEventCount() override { return int32(events.size()); }
    tresult getEvent(int32 index, Event& e) override;
    tresult addEvent(Event& e) override;

    std::vector<Event> events;
};

// Records what the plug-in sends: "begin 3", "perform 3 0.5", "end 3", "restart 8".
class YHostComponentHandler final : public YHostObject<IComponentHandler>
{
public:
    tresult beginEdit(ParamID id) override;
    tresult performEdit(ParamID id, ParamValue valueNormalized) override;
    tresult endEdit(ParamID id) override;
    tresult restartComponent(int32 flags) override;

    std::vector<std::string> calls;
    // Held while a call records (the plug-in calls from several threads).
    std::mutex recording;
};

// The host's name for the plug-in.
class YHostApplication final : public YHostObject<IHostApplication>
{
public:
    tresult getName(String128 name) override;
    tresult createInstance(TUID, TUID, void** obj) override;
};

// The host's run loop as a view sees it: it keeps what was registered; the host calls Fire on its timer.
class YHostRunLoop final : public YHostObject<Linux::IRunLoop>
{
public:
    tresult registerEventHandler(Linux::IEventHandler* handler, int fd) override;
    tresult unregisterEventHandler(Linux::IEventHandler* handler) override;
    tresult registerTimer(Linux::ITimerHandler* handler, uint64 milliseconds) override;
    tresult unregisterTimer(Linux::ITimerHandler* handler) override;
    // Calls the registered timer handler, and the event handler with its descriptor.
    void Fire();

    Linux::ITimerHandler* timer = nullptr;
    uint64 interval = 0;
    Linux::IEventHandler* events = nullptr;
    int descriptor = -1;
};

// A frame that grants every resize and records it; it offers `runLoop` when set.
class YHostPlugFrame final : public YHostObject<IPlugFrame>
{
public:
    tresult queryInterface(const TUID iid, void** obj) override;
    tresult resizeView(IPlugView* view, ViewRect* newSize) override;

    std::vector<ViewRect> resizes;
    YHostRunLoop* runLoop = nullptr;
};
} // namespace YHost
