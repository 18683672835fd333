// YTimer: installing on and removing from the main-thread run loop.
#include "core/threads/YTimer.h"

#include "core/threads/YRunLoop.h"

YTimer::~YTimer()
{
    Stop();
}

void YTimer::Start(int32_t interval)
{
    Stop();
    YRunLoop& loop = YRunLoop::GetMain();
    m_loop.store(&loop, std::memory_order_release);
    m_timer.store(loop.Install(this, interval), std::memory_order_release);
}

void YTimer::Stop()
{
    YRunLoop* loop = m_loop.load(std::memory_order_acquire);
    if (loop == nullptr)
        return;
    // A spent one-shot timer (id 0) may still be ticking: the loop waits for that too.
    loop->Remove(m_timer.exchange(0, std::memory_order_acq_rel), this);
    m_loop.store(nullptr, std::memory_order_release);
}

void YTimer::OnTimer()
{
    OnTimerEvent.Call(YOnNotifyParams{nullptr, this});
}
