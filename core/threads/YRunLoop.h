// YRunLoop: the framework's main-thread run loop, which ticks the installed YTimers.
#pragma once

#include "core/containers/YList.h"
#include "platform/posix/YPosixRunLoopWaiter.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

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
// the next pump at the earliest. Install and Remove are safe from any thread; a Remove on another thread
// than the one ticking that timer waits until the tick ended, so no tick reaches a timer after its Stop.
//
// Driving: exactly one thread at a time runs ticks. Pump takes the drive (a Pump on another thread waits
// until the running one ended; a Pump inside a tick on the same thread, a nested loop, runs at once). The
// driver is the library's message thread (YMessageThread, a RunFor without limit) unless a host's GUI
// thread pumps the loop from its own idle calls or run loop (an open editor): that thread takes the role
// with BeginHostDriving and gives it back with EndHostDriving. The hand-over happens between pumps under
// the loop's lock, so every due tick runs once, on one of the two threads, and none is lost.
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
    // Whether the loop runs on a clock of its own (a test's): then nothing may wait for its time to pass.
    bool HasOwnClock() const { return m_ownClock; }

    // Installs `timer` with its first tick `interval` ms from now (interval 0 or less: one tick at the
    // next pump, then it is removed); returns the id (never 0). Used by YTimer::Start.
    uint64_t Install(YTimer* timer, int32_t interval);
    // Removes the timer of `id` (0: none) belonging to `timer`; when another thread is ticking `timer`
    // right now, waits until that tick ended.
    void Remove(uint64_t id, const YTimer* timer);

    // Ticks every timer that is due now; returns the number of ticks. Waits while another thread pumps;
    // ticks nothing (0) while a host thread other than the caller holds the role.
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

    // The calling thread (a host's GUI thread) drives the loop from now on by calling Pump: a RunFor on
    // any other thread stops pumping after its current pump and waits until the role is given back (or
    // Quit). Calls nest: the role goes back at the matching EndHostDriving. Any thread.
    void BeginHostDriving();
    // Gives the role back; a waiting RunFor pumps again at once. Nothing without a BeginHostDriving.
    void EndHostDriving();
    // True while a host thread holds the role.
    bool IsHostDriving() const;

    // Closes the loop's descriptors while no timer is installed and no thread pumps or waits; the next
    // Install opens them again. The library calls it when its last instance went, so an unload leaves no
    // descriptor behind. False (nothing closed) while timers or a driver remain.
    bool ReleaseDescriptors();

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
    // Takes the drive for the calling thread (waits while another thread pumps); false (not taken) while
    // a host thread other than the caller holds the role. ReleaseDrive gives it back.
    bool AcquireDrive();
    void ReleaseDrive();
    // RunFor: waits while a host thread drives; false when Quit ended the wait.
    bool WaitWhileHostDrives();

    Clock m_clock;
    void* m_context;
    bool m_ownClock;
    mutable std::mutex m_mutex;
    YList<Entry> m_entries;
    uint64_t m_nextId = 1;
    std::atomic<bool> m_quit{false};
    YPosixRunLoopWaiter m_waiter;

    // Under m_mutex: the thread that pumps and its nesting depth, the timer it ticks, the host thread
    // that holds the role and its nesting count, the threads inside RunFor; m_changed is signalled
    // whenever one of them changes.
    std::condition_variable m_changed;
    std::thread::id m_driver;
    int m_driveDepth = 0;
    struct Ticking
    {
        const YTimer* timer = nullptr;
        // A Remove of the timer came during its tick: the timer may be gone.
        bool removed = false;
    };
    Ticking m_ticking;
    int m_hostDriving = 0;
    std::thread::id m_hostThread;
    int m_running = 0;
};
