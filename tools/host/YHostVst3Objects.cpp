// YHostVst3Objects: the test host's streams, parameter changes, event lists and recorders.
#include "tools/host/YHostVst3Objects.h"

#include "platform/vst3/Vst3Text.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace YHost
{
// Implements the host objects a VST 3 plug-in talks to, all in memory: a byte stream, parameter
// changes, event lists, an edit recorder, a run loop and a plug frame. The same lists carry input
// the host fills in and output the plug-in adds. Requests such as edits, restarts and resizes are
// only recorded for the host to read. The edit recorder locks a mutex; the other objects do not,
// so their use from several threads needs outside ordering.
tresult YHostStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
    if (buffer == nullptr || numBytes < 0)
        return kInvalidArgument;
    // The position may lie past the end after a seek; the inner min then leaves 0 bytes instead of
    // wrapping around. With 10 bytes, position 8 and 5 asked for, 2 are read; from position 20,
    // none.
    const size_t count = std::min(size_t(numBytes), bytes.size() - std::min(position, bytes.size()));
    if (count > 0)
        std::memcpy(buffer, bytes.data() + position, count);
    position += count;
    if (numBytesRead != nullptr)
        *numBytesRead = int32(count);
    // A short read also answers kResultOk; only the count tells the caller that the end was
    // reached.
    return kResultOk;
}

tresult YHostStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (buffer == nullptr || numBytes < 0)
        return kInvalidArgument;
    const auto* data = static_cast<const uint8_t*>(buffer);
    // Grows only when needed, so writing in the middle keeps the bytes behind it. Five bytes at
    // position 8 of 10 give 13; a gap left by a seek past the end is filled with zeros.
    if (bytes.size() < position + size_t(numBytes))
        bytes.resize(position + size_t(numBytes));
    std::memcpy(bytes.data() + position, data, size_t(numBytes));
    position += size_t(numBytes);
    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;
    return kResultOk;
}

tresult YHostStream::seek(int64 pos, int32 mode, int64* result)
{
    // Zero serves seeking from the start, and also a mode that is neither of the two below.
    int64 base = 0;
    if (mode == int32(SeekMode::kIBSeekCur))
        base = int64(position);
    else if (mode == int32(SeekMode::kIBSeekEnd))
        base = int64(bytes.size());
    const int64 target = base + pos;
    // A target before the start is refused and the position kept; one past the end is allowed.
    // From the end of 10 bytes, -4 leads to 6.
    if (target < 0)
        return kResultFalse;
    position = size_t(target);
    if (result != nullptr)
        *result = target;
    return kResultOk;
}

tresult YHostStream::tell(int64* pos)
{
    if (pos == nullptr)
        return kInvalidArgument;
    *pos = int64(position);
    return kResultOk;
}

tresult YHostParamQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
    if (index < 0 || size_t(index) >= points.size())
        return kResultFalse;
    sampleOffset = points[size_t(index)].first;
    value = points[size_t(index)].second;
    return kResultOk;
}

tresult YHostParamQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    // Points stay in the order they are added, without sorting or merging, so the caller must add
    // them by rising offset as VST 3 expects.
    points.emplace_back(sampleOffset, value);
    index = int32(points.size()) - 1;
    return kResultOk;
}

IParamValueQueue* YHostParameterChanges::getParameterData(int32 index)
{
    if (index < 0 || size_t(index) >= queues.size())
        return nullptr;
    // The queue remains part of this object and no reference is added for the caller.
    return &queues[size_t(index)];
}

IParamValueQueue* YHostParameterChanges::addParameterData(const ParamID& id, int32& index)
{
    // Keeps one queue per parameter: a known id gets its existing queue back, so its points
    // collect in one place.
    for (size_t k = 0; k < queues.size(); ++k)
    {
        if (queues[k].id == id)
        {
            index = int32(k);
            return &queues[k];
        }
    }
    queues.emplace_back();
    queues.back().id = id;
    index = int32(queues.size()) - 1;
    return &queues.back();
}

void YHostParameterChanges::Add(ParamID id, int32 offset, ParamValue value)
{
    int32 index = 0;
    int32 point = 0;
    // Adding parameter 7 at offsets 0 and 64 gives one queue with two points. Both indices are
    // needed only as output arguments.
    addParameterData(id, index)->addPoint(offset, value, point);
}

tresult YHostEventList::getEvent(int32 index, Event& e)
{
    if (index < 0 || size_t(index) >= events.size())
        return kResultFalse;
    e = events[size_t(index)];
    return kResultOk;
}

tresult YHostEventList::addEvent(Event& e)
{
    // The record is copied, but not any data it points to.
    events.push_back(e);
    return kResultOk;
}

tresult YHostComponentHandler::beginEdit(ParamID id)
{
    // A reader of `calls` must hold the same mutex while edits can still arrive.
    std::lock_guard<std::mutex> lock(recording);
    calls.push_back("begin " + std::to_string(id));
    return kResultOk;
}

tresult YHostComponentHandler::performEdit(ParamID id, ParamValue valueNormalized)
{
    std::lock_guard<std::mutex> lock(recording);
    std::ostringstream text;
    text << "perform " << id << " " << valueNormalized;
    calls.push_back(text.str());
    return kResultOk;
}

tresult YHostComponentHandler::endEdit(ParamID id)
{
    std::lock_guard<std::mutex> lock(recording);
    calls.push_back("end " + std::to_string(id));
    return kResultOk;
}

tresult YHostComponentHandler::restartComponent(int32 flags)
{
    std::lock_guard<std::mutex> lock(recording);
    // Combined flags appear as one number: 2 and 4 together give "restart 6".
    calls.push_back("restart " + std::to_string(flags));
    return kResultOk;
}

tresult YHostApplication::getName(String128 name)
{
    CopyUtf8ToString16(name, 128, "yqhost");
    return kResultOk;
}

tresult YHostApplication::createInstance(TUID, TUID, void** obj)
{
    // The output is cleared, so a caller that overlooks the refusal finds null and not a leftover
    // pointer.
    if (obj != nullptr)
        *obj = nullptr;
    return kNotImplemented;
}

tresult YHostRunLoop::registerEventHandler(Linux::IEventHandler* handler, int fd)
{
    // There is one slot: a second handler is refused until the first is unregistered.
    if (handler == nullptr || events != nullptr)
        return kResultFalse;
    events = handler;
    descriptor = fd;
    return kResultOk;
}

tresult YHostRunLoop::unregisterEventHandler(Linux::IEventHandler* handler)
{
    if (handler == nullptr || handler != events)
        return kResultFalse;
    events = nullptr;
    descriptor = -1;
    return kResultOk;
}

tresult YHostRunLoop::registerTimer(Linux::ITimerHandler* handler, uint64 milliseconds)
{
    if (handler == nullptr || timer != nullptr)
        return kResultFalse;
    timer = handler;
    // Kept as information only; Fire calls the timer whatever the interval.
    interval = milliseconds;
    return kResultOk;
}

tresult YHostRunLoop::unregisterTimer(Linux::ITimerHandler* handler)
{
    if (handler == nullptr || handler != timer)
        return kResultFalse;
    timer = nullptr;
    interval = 0;
    return kResultOk;
}

void YHostRunLoop::Fire()
{
    // Called without polling the descriptor, so the handler must cope with nothing to read. The
    // timer is tested afterwards, so a handler that unregisters it here is respected.
    if (events != nullptr)
        events->onFDIsSet(descriptor);
    if (timer != nullptr)
        timer->onTimer();
}

tresult YHostPlugFrame::queryInterface(const TUID iid, void** obj)
{
    // A plug-in asks its frame for the run loop, so the request goes on to that object. With no
    // `runLoop` set it falls through to the base class.
    if (runLoop != nullptr && obj != nullptr && Linux::IRunLoop::iid.Matches(iid))
        return runLoop->queryInterface(iid, obj);
    return YHostObject<IPlugFrame>::queryInterface(iid, obj);
}

tresult YHostPlugFrame::resizeView(IPlugView*, ViewRect* newSize)
{
    if (newSize == nullptr)
        return kInvalidArgument;
    // The view is not told of the new size through onSize here; that is left to the code that
    // reads `resizes`.
    resizes.push_back(*newSize);
    return kResultOk;
}
} // namespace YHost
