// YRunLoop: timer table, pumping, waiting on the timer descriptor.
#include "core/threads/YRunLoop.h"

#include "core/YException.h"
#include "core/threads/YTimer.h"
#include "platform/posix/YPosixThreads.h"

#include <new>

namespace
{
int64_t SystemClock(void*)
{
    return YPosixMonotonicMilliseconds();
}

std::atomic<YRunLoop*> gMainOverride{nullptr};

// The first due time after `now` on the timer's grid of `interval` that starts at `due`.
int64_t NextDue(int64_t due, int64_t interval, int64_t now)
{
    int64_t next = due + interval;
    if (next <= now)
        next += ((now - next) / interval + 1) * interval;
    return next;
}
} // namespace

YRunLoop::YRunLoop()
    : m_clock(&SystemClock)
    , m_context(nullptr)
    , m_ownClock(false)
{
    m_waiter.Open();
}

YRunLoop::YRunLoop(Clock clock, void* context)
    : m_clock(clock)
    , m_context(context)
    , m_ownClock(true)
{
}

YRunLoop::~YRunLoop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Entry& entry : m_entries)
    {
        entry.timer->m_timer.store(0, std::memory_order_release);
        entry.timer->m_loop.store(nullptr, std::memory_order_release);
    }
    m_entries.Clear();
}

YRunLoop& YRunLoop::GetMain()
{
    if (YRunLoop* loop = gMainOverride.load(std::memory_order_acquire))
        return *loop;
    // Built in place and never destroyed: timers of globals may still be removed at process exit.
    alignas(YRunLoop) static unsigned char storage[sizeof(YRunLoop)];
    static YRunLoop* const loop = ::new (static_cast<void*>(storage)) YRunLoop();
    return *loop;
}

YRunLoop* YRunLoop::SetMain(YRunLoop* loop)
{
    return gMainOverride.exchange(loop, std::memory_order_acq_rel);
}

uint64_t YRunLoop::Install(YTimer* timer, int32_t interval)
{
    const int64_t now = Now();
    uint64_t id;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        id = m_nextId++;
        const int64_t period = interval > 0 ? interval : 0;
        m_entries.Add(Entry{id, timer, period, now + period});
        // Descriptors given back by ReleaseDescriptors come again with the first timer.
        if (!m_ownClock)
            m_waiter.Open();
        RearmLocked();
        // A RunFor waiting for a later tick must see the new one.
        if (!m_ownClock)
            m_waiter.Wake();
    }
    return id;
}

void YRunLoop::Remove(uint64_t id, const YTimer* timer)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (int i = 0; id != 0 && i < m_entries.GetCount(); ++i)
    {
        if (m_entries[i].id == id)
        {
            m_entries.RemoveAt(i);
            // The main loop is never destroyed: an empty list gives its storage back, so a library that
            // is unloaded after its last timer stopped leaves nothing behind.
            if (m_entries.GetCount() == 0)
                m_entries.Clear();
            RearmLocked();
            break;
        }
    }
    // The timer may be about to go: a tick of it running on the driving thread must end first. Its own
    // tick (or a tick on this thread further out) removes it without waiting. Either way the pump must
    // not touch it after its tick.
    if (timer != nullptr && m_ticking.timer == timer)
        m_ticking.removed = true;
    const std::thread::id self = std::this_thread::get_id();
    m_changed.wait(lock, [&] { return timer == nullptr || m_ticking.timer != timer || m_driver == self; });
}

bool YRunLoop::AcquireDrive()
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_driveDepth > 0 && m_driver == self)
    {
        ++m_driveDepth;
        return true;
    }
    m_changed.wait(lock, [&] { return m_driveDepth == 0; });
    // While a host thread holds the role, nobody else ticks.
    if (m_hostDriving > 0 && m_hostThread != self)
        return false;
    m_driver = self;
    m_driveDepth = 1;
    return true;
}

void YRunLoop::ReleaseDrive()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (--m_driveDepth == 0)
    {
        m_driver = std::thread::id();
        m_changed.notify_all();
    }
}

int YRunLoop::Pump()
{
    if (!AcquireDrive())
        return 0;
    struct DriveRelease
    {
        YRunLoop& loop;
        ~DriveRelease() { loop.ReleaseDrive(); }
    } release{*this};
    const int64_t now = Now();
    uint64_t limit;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        limit = m_nextId;
    }
    int ticks = 0;
    for (;;)
    {
        YTimer* timer = nullptr;
        Ticking outer;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            int best = -1;
            for (int i = 0; i < m_entries.GetCount(); ++i)
            {
                const Entry& entry = m_entries[i];
                if (entry.id >= limit || entry.due > now)
                    continue;
                if (best < 0 || entry.due < m_entries[best].due)
                    best = i;
            }
            if (best < 0)
            {
                RearmLocked();
                break;
            }
            Entry& entry = m_entries[best];
            timer = entry.timer;
            if (entry.interval == 0)
            {
                // A one-shot timer is spent by its tick; it keeps its loop until the tick ended, so that
                // a Stop meanwhile still waits for the tick.
                timer->m_timer.store(0, std::memory_order_release);
                m_entries.RemoveAt(best);
            }
            else
            {
                entry.due = NextDue(entry.due, entry.interval, now);
            }
            // Chosen and marked in one step: a Remove from now on waits for the tick.
            outer = m_ticking;
            m_ticking = Ticking{timer, false};
        }
        // The timer may stop, restart or destroy itself or other timers inside its tick.
        YGuard("YTimer::OnTimer", [&] { timer->OnTimer(); });
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A spent one-shot timer that nobody stopped or restarted (so it is still alive) lets go of
            // the loop, which may go before it.
            if (!m_ticking.removed && timer->m_timer.load(std::memory_order_acquire) == 0 &&
                timer->m_loop.load(std::memory_order_acquire) == this)
                timer->m_loop.store(nullptr, std::memory_order_release);
            m_ticking = outer;
            m_changed.notify_all();
        }
        ++ticks;
    }
    return ticks;
}

int64_t YRunLoop::GetTimeToNextTick() const
{
    const int64_t now = Now();
    std::lock_guard<std::mutex> lock(m_mutex);
    return TimeToNextTickLocked(now);
}

int YRunLoop::GetTimerCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.GetCount();
}

int YRunLoop::RunFor(int32_t maxMilliseconds)
{
    const bool limited = maxMilliseconds >= 0;
    const int64_t deadline = Now() + (limited ? maxMilliseconds : 0);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_running;
        if (!m_ownClock)
            m_waiter.Open();
    }
    struct RunningEnd
    {
        YRunLoop& loop;
        ~RunningEnd()
        {
            std::lock_guard<std::mutex> lock(loop.m_mutex);
            --loop.m_running;
            loop.m_changed.notify_all();
        }
    } runningEnd{*this};
    int ticks = 0;
    for (;;)
    {
        if (!WaitWhileHostDrives())
        {
            m_quit.store(false, std::memory_order_release);
            break;
        }
        ticks += Pump();
        if (m_quit.exchange(false, std::memory_order_acq_rel) || m_ownClock)
            break;
        const int64_t now = Now();
        if (limited && now >= deadline)
            break;
        int64_t wait = GetTimeToNextTick();
        if (limited && (wait < 0 || wait > deadline - now))
            wait = deadline - now;
        m_waiter.Wait(wait);
    }
    return ticks;
}

void YRunLoop::Quit()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_quit.store(true, std::memory_order_release);
    if (!m_ownClock)
        m_waiter.Wake();
    m_changed.notify_all();
}

bool YRunLoop::WaitWhileHostDrives()
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(m_mutex);
    // The host's own thread may run a RunFor of its own (a modal loop): it stays the driver.
    m_changed.wait(
        lock,
        [&] { return m_hostDriving == 0 || m_hostThread == self || m_quit.load(std::memory_order_acquire); });
    return !m_quit.load(std::memory_order_acquire);
}

void YRunLoop::BeginHostDriving()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_hostDriving;
    m_hostThread = std::this_thread::get_id();
    // A RunFor asleep until its next tick notices the hand-over before that tick.
    if (!m_ownClock)
        m_waiter.Wake();
}

void YRunLoop::EndHostDriving()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_hostDriving == 0)
        return;
    if (--m_hostDriving == 0)
    {
        m_hostThread = std::thread::id();
        m_changed.notify_all();
    }
}

bool YRunLoop::IsHostDriving() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_hostDriving > 0;
}

bool YRunLoop::ReleaseDescriptors()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_ownClock || m_entries.GetCount() > 0 || m_running > 0 || m_driveDepth > 0)
        return false;
    m_waiter.Close();
    return true;
}

int64_t YRunLoop::EarliestDueLocked() const
{
    int64_t earliest = -1;
    for (const Entry& entry : m_entries)
        if (earliest < 0 || entry.due < earliest)
            earliest = entry.due;
    return earliest;
}

void YRunLoop::RearmLocked()
{
    if (!m_ownClock)
        m_waiter.ArmAt(EarliestDueLocked());
}

int64_t YRunLoop::TimeToNextTickLocked(int64_t now) const
{
    const int64_t earliest = EarliestDueLocked();
    if (earliest < 0)
        return -1;
    return earliest > now ? earliest - now : 0;
}
