// YMessageThread: starting, running and joining the library's message thread.
#include "core/threads/YMessageThread.h"

#include "core/YException.h"
#include "core/sync/YLock.h"
#include "core/threads/YRunLoop.h"
#include "platform/posix/YPosixThreads.h"

#include <atomic>
#include <mutex>

namespace
{
std::atomic<bool> gEnabled{false};
// Start and Stop are serialised by this lock; the thread object is touched only under it.
std::mutex gLock;
YPosixThread gThread;
std::atomic<bool> gRunning{false};
// The loop the thread drives (the main loop when it started); Stop ends that one.
std::atomic<YRunLoop*> gLoop{nullptr};
constinit YLock gWorkLock;

void* MessageThreadProc(void* argument)
{
    auto* loop = static_cast<YRunLoop*>(argument);
    YGuard("YMessageThread", [&] { loop->RunFor(-1); });
    return nullptr;
}
} // namespace

void YMessageThread::SetEnabled(bool enabled) noexcept
{
    gEnabled.store(enabled, std::memory_order_release);
}

bool YMessageThread::IsEnabled() noexcept
{
    return gEnabled.load(std::memory_order_acquire);
}

bool YMessageThread::Start() noexcept
{
    std::lock_guard<std::mutex> lock(gLock);
    if (gRunning.load(std::memory_order_acquire))
        return true;
    YRunLoop& loop = YRunLoop::GetMain();
    if (!gThread.Create(&MessageThreadProc, &loop))
        return false;
    gLoop.store(&loop, std::memory_order_release);
    gRunning.store(true, std::memory_order_release);
    return true;
}

void YMessageThread::Stop() noexcept
{
    std::lock_guard<std::mutex> lock(gLock);
    if (!gRunning.load(std::memory_order_acquire))
        return;
    // A Quit that comes before the thread entered RunFor ends it after its first pump.
    gLoop.load(std::memory_order_acquire)->Quit();
    gThread.Join();
    gLoop.store(nullptr, std::memory_order_release);
    gRunning.store(false, std::memory_order_release);
}

bool YMessageThread::IsRunning() noexcept
{
    return gRunning.load(std::memory_order_acquire);
}

YLock& YMessageThread::GetWorkLock() noexcept
{
    return gWorkLock;
}
