// YEventTarget: attaching and detaching events, and leaving them all on destruction.
#include "core/events/YEventTarget.h"

#include "core/events/YEventBase.h"
#include "core/sync/YLocker.h"

YEventTarget::~YEventTarget()
{
    YGlobalLocker lock;
    while (!m_events.IsEmpty())
    {
        YEventBase* event = m_events[0];
        event->RemoveTarget(this);
        // RemoveTarget detaches the event when it held a handler of ours; make sure the loop moves on
        // even if it did not.
        if (!m_events.IsEmpty() && m_events[0] == event)
            m_events.RemoveAt(0, false, true);
    }
    m_events.Clear();
}

void YEventTarget::AttachEvent(YEventBase* event)
{
    YGlobalLocker lock;
    if (m_events.IndexOf(event) < 0)
        m_events.Add(event);
}

void YEventTarget::DetachEvent(YEventBase* event)
{
    YGlobalLocker lock;
    const int index = m_events.IndexOf(event);
    if (index >= 0)
        m_events.RemoveAt(index, false, true);
}

int YEventTarget::GetAttachedEventCount() const
{
    YGlobalLocker lock;
    return m_events.GetCount();
}
