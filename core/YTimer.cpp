// YTimer: installing on and removing from the main-thread run loop.
#include "core/YTimer.h"

#include "core/YRunLoop.h"

YTimer::~YTimer()
{
    Stop();
}

void YTimer::Start(int32_t interval)
{
    Stop();
    YRunLoop& loop = YRunLoop::GetMain();
    m_loop = &loop;
    m_timer = loop.Install(this, interval);
}

void YTimer::Stop()
{
    if (m_timer == 0)
        return;
    m_loop->Remove(m_timer);
    m_timer = 0;
    m_loop = nullptr;
}

void YTimer::OnTimer()
{
    OnTimerEvent.Call(YOnNotifyParams{nullptr, this});
}
