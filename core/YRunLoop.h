// YRunLoop: the framework's main-thread run loop, which ticks the installed YTimers.
#pragma once

#include "core/YList.h"
#include "platform/posix/YPosixRunLoopWaiter.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class YTimer;

// Keeps the installed timers with their due times and ticks them when pumped. In a host it is driven from
// the host's GUI idle or run loop: either call Pump regularly, or watch GetFileDescriptor (readable when
// a tick is due) and call Pump when it is. A program without a loop of its own calls RunFor. Ticks run
// on the thread that pumps (the main thread), in order of due time, without any lock held, each guarded
// so that no exception leaves it. A loop may run on a clock of its own (tests): then it never waits,
// and Pump ticks what is due at the clock's time.
//
// Periodic timers keep their phase: after a late pump the next tick is the next multiple of the interval
// after the current time (missed ticks are not repeated). A timer installed while a pump runs ticks at
// the next pump at the earliest. Install and Remove are safe from any thread; YTimer's own rules keep
// them on the main thread.
class YRunLoop
{
public:
    // Milliseconds on some monotonic scale.
    using Clock = int64_t (*)(void* context);

    // A loop on the monotonic system clock, with its timer descriptor.
    YRunLoop();
    // A loop on `clock(context)`; it has no descriptor and never waits.
    YRunLoop(Clock clock, void* context);
    YRunLoop(const YRunLoop&) = delete;
    YRunLoop& operator=(const YRunLoop&) = delete;
    // Timers still installed become not installed.
    ~YRunLoop();

    // The main run loop: the one set by SetMain, else the process-wide loop on the system clock (made on
    // first use, never destroyed).
    static YRunLoop& GetMain();
    // Makes `loop` the main run loop (null: the process-wide one again); returns the previous override.
    // For tests and for programs that own their loop; timers installed before keep their loop.
    static YRunLoop* SetMain(YRunLoop* loop);

    // The loop's current time in milliseconds.
    int64_t Now() const { return m_clock(m_context); }

    // Installs `timer` with its first tick `interval` ms from now (interval 0 or less: one tick at the
    // next pump, then it is removed); returns the id (never 0). Used by YTimer::Start.
    uint64_t Install(YTimer* timer, int32_t interval);
    // Removes the timer of `id`; nothing when it is not installed.
    void Remove(uint64_t id);

    // Ticks every timer that is due now; returns the number of ticks.
    int Pump();
    // Milliseconds until the next tick is due (0 when one is due now); -1 without timers.
    int64_t GetTimeToNextTick() const;
    // Number of installed timers.
    int GetTimerCount() const;

    // The descriptor a host polls: readable while a tick is due; -1 for a loop on its own clock.
    int GetFileDescriptor() const { return m_ownClock ? -1 : m_waiter.GetTimerDescriptor(); }

    // Pumps and waits for due ticks until `maxMilliseconds` passed (negative: no limit) or Quit was
    // called; returns the number of ticks. A loop on its own clock pumps once and returns.
    int RunFor(int32_t maxMilliseconds);
    // Ends a RunFor in progress, or the next one after its first pump. Any thread.
    void Quit();

private:
    struct Entry
    {
        uint64_t id;
        YTimer* timer;
        int64_t interval;
        int64_t due;
    };

    // Under m_mutex: the earliest due time, -1 without timers.
    int64_t EarliestDueLocked() const;
    // Under m_mutex: arms the descriptor for the earliest due time.
    void RearmLocked();
    int64_t TimeToNextTickLocked(int64_t now) const;

    Clock m_clock;
    void* m_context;
    bool m_ownClock;
    mutable std::mutex m_mutex;
    YList<Entry> m_entries;
    uint64_t m_nextId = 1;
    std::atomic<bool> m_quit{false};
    YPosixRunLoopWaiter m_waiter;
};
