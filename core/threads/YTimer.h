// YTimer: a periodic call on the main thread from the main-thread run loop.
#pragma once

#include "core/events/YEvent.h"

#include <atomic>
#include <cstdint>

class YRunLoop;

// A mixin base (or member) that gives an object a periodic call on the main thread: override OnTimer or
// register handlers on OnTimerEvent. Ticks come from the main-thread run loop (YRunLoop::GetMain) between
// other work, never on the audio thread. Start and Stop may come from a host's thread while the loop's
// driver ticks: once Stop (or the destructor) returned, no tick of the timer runs. The destructor is not
// virtual: classes that derive destroy it through their own destructors.
class YTimer
{
public:
    // Not installed; no handlers.
    YTimer() = default;
    YTimer(const YTimer&) = delete;
    YTimer& operator=(const YTimer&) = delete;
    // Removes an installed timer first, so no tick reaches a dying object; then OnTimerEvent goes.
    ~YTimer();

    // Installs the timer on the main run loop, replacing an installed one: the first tick comes
    // `interval` ms after the call and the next ones every `interval` ms. An interval of 0 (or less)
    // gives one tick as soon as the loop runs, then none.
    void Start(int32_t interval);
    // Removes an installed timer and waits for a tick of it running on another thread; nothing when none
    // is installed or ticking.
    void Stop();
    // True while the timer is installed (a one-shot timer stops being installed when it ticks).
    bool IsInstalled() const { return m_timer.load(std::memory_order_acquire) != 0; }

    // Called on every tick, on the main thread; no exception may leave it (the run loop catches and
    // reports). The base calls OnTimerEvent at once with this timer as sender and no processor.
    virtual void OnTimer();

    // The tick event of the base OnTimer.
    YEvent<YOnNotifyParams> OnTimerEvent;

private:
    friend class YRunLoop;

    // The run loop's id of the installed timer; 0 while not installed. The loop it was last installed on
    // (null when that loop went first). Written by the owner and by the loop's driver.
    std::atomic<uint64_t> m_timer{0};
    std::atomic<YRunLoop*> m_loop{nullptr};
};
