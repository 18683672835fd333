// YEventTarget: the base of every object that registers event handlers of its own.
#pragma once

#include "core/YObject.h"
#include "core/containers/YList.h"

class YEventBase;

// An object whose member functions serve as event handlers (YEvent::AddHandler). It keeps the events in
// which it has at least one handler, each once, so that its destructor can take its handlers out of all
// of them: after a target is destroyed no event calls it. Events and targets never own each other.
// The list changes only under the global framework lock.
class YEventTarget : public YObject
{
public:
    YEventTarget() = default;
    // A copy has no handlers anywhere: registrations belong to the original.
    YEventTarget(const YEventTarget&)
        : YObject()
    {
    }
    YEventTarget& operator=(const YEventTarget&) { return *this; }
    // Removes this target's handlers from every event that has one (under the global lock).
    ~YEventTarget() override;

    // Under the global lock, records `event` unless it is recorded already. Called by YEvent::AddHandler.
    void AttachEvent(YEventBase* event);
    // Under the global lock, forgets the first record of `event` (storage fitted); nothing when absent.
    void DetachEvent(YEventBase* event);

    // Number of events this target has handlers in (under the global lock).
    int GetAttachedEventCount() const;

private:
    YList<YEventBase*> m_events;
};
