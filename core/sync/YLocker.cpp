// The scoped lock guards.
#include "core/sync/YLocker.h"

#include "core/YException.h"
#include "core/sync/YGlobalLock.h"
#include "core/sync/YLock.h"
#include "core/sync/YSynchronizationObject.h"

YLocker::YLocker(YSynchronizer& synchronizer, int32_t timeout)
    : YLocker(&synchronizer, timeout)
{
}

YLocker::YLocker(YSynchronizer* synchronizer, int32_t timeout)
    : m_synchronizer(synchronizer)
{
    // A throw here leaves the guard unconstructed, so its destructor never runs and a lock that
    // was not obtained is not given back.
    if (m_synchronizer != nullptr && m_synchronizer->Lock(timeout) != 0)
        YThrowUntranslated("Could not acquire lock.");
}

YLocker::~YLocker()
{
    if (m_synchronizer != nullptr)
        m_synchronizer->Unlock();
}

// Keeps the pointer it read, so the destructor unlocks this same lock even if YSetGlobalLock swaps
// the global one meanwhile.
YGlobalLocker::YGlobalLocker() noexcept
    : m_lock(YGetGlobalLock())
{
    m_lock->Lock(YTimeoutInfinite);
}

YGlobalLocker::~YGlobalLocker()
{
    m_lock->Unlock();
}

YSynchronizationLocker::YSynchronizationLocker(YSynchronizationObject* object, int32_t mode, int32_t timeout)
    : m_object(object)
    , m_mode(mode)
{
    if (m_object != nullptr && m_object->Acquire(mode, timeout) != 0)
        YThrowUntranslated("Could not acquire emulated synchronization object.");
}

YSynchronizationLocker::~YSynchronizationLocker()
{
    // The mode must match the acquire: YERWLock counts reads and writes separately, and a read
    // given back as ModeWrite would leave the read held.
    if (m_object != nullptr)
        m_object->Release(m_mode);
}
