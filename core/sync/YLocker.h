// Scoped guards of the framework's locks: YLocker, YTryLocker, YGlobalLocker, YSynchronizationLocker.
#pragma once

#include "core/sync/YSynchronizer.h"

#include <cstdint>

class YLock;
class YSynchronizationObject;

// Takes a synchronizer for the scope. Failure throws YException "Could not acquire lock." (code 0,
// untranslated) and the scope does not run. Not for the audio thread (use YTryLocker there).
//   YLocker locker(m_processingLock);
class YLocker
{
public:
    // Takes `synchronizer`, waiting at most `timeout` ms.
    explicit YLocker(YSynchronizer& synchronizer, int32_t timeout = YTimeoutInfinite);
    // The variant for an optional synchronizer: null does nothing.
    explicit YLocker(YSynchronizer* synchronizer, int32_t timeout = YTimeoutInfinite);
    YLocker(const YLocker&) = delete;
    YLocker& operator=(const YLocker&) = delete;
    // Gives the synchronizer back.
    ~YLocker();

private:
    YSynchronizer* m_synchronizer;
};

// Tries a synchronizer for the scope and never throws: IsLocked tells whether the scope holds it. A null
// synchronizer (a guarded object without one) is tolerated: nothing is taken and IsLocked is false.
// With time-out 0 it is the audio thread's guard: no allocation, no wait, no exception.
//   YTryLocker locker(m_processingLock, 0);
//   if (!locker.IsLocked()) { pass the block through; return; }
class YTryLocker
{
public:
    // Inline, so that a guard of a lock whose type is known calls its Lock and Unlock directly.
    explicit YTryLocker(YSynchronizer* synchronizer, int32_t timeout = YTimeoutInfinite) noexcept
    {
        if (synchronizer != nullptr && synchronizer->Lock(timeout) == 0)
            m_held = synchronizer;
    }
    explicit YTryLocker(YSynchronizer& synchronizer, int32_t timeout = YTimeoutInfinite) noexcept
        : YTryLocker(&synchronizer, timeout)
    {
    }
    YTryLocker(const YTryLocker&) = delete;
    YTryLocker& operator=(const YTryLocker&) = delete;
    // Gives back what was taken.
    ~YTryLocker()
    {
        if (m_held != nullptr)
            m_held->Unlock();
    }

    // True when the scope holds the synchronizer.
    bool IsLocked() const noexcept { return m_held != nullptr; }

private:
    YSynchronizer* m_held = nullptr;
};

// Takes the global framework lock (YGetGlobalLock) without limit for the scope; the same lock is given
// back even if a hand-over replaced the pointer meanwhile. Never throws.
class YGlobalLocker
{
public:
    YGlobalLocker() noexcept;
    YGlobalLocker(const YGlobalLocker&) = delete;
    YGlobalLocker& operator=(const YGlobalLocker&) = delete;
    ~YGlobalLocker();

private:
    YLock* m_lock;
};

// Acquires an emulated synchronisation object (a window's YERWLock) in a mode for the scope. A null
// object does nothing. Failure throws YException "Could not acquire emulated synchronization object."
// (code 0, untranslated) and the scope does not run.
//   YSynchronizationLocker locker(window->GetWindowLock(), YERWLock::ModeWrite);
class YSynchronizationLocker
{
public:
    YSynchronizationLocker(YSynchronizationObject* object, int32_t mode, int32_t timeout = YTimeoutInfinite);
    YSynchronizationLocker(const YSynchronizationLocker&) = delete;
    YSynchronizationLocker& operator=(const YSynchronizationLocker&) = delete;
    // Releases the object in the same mode.
    ~YSynchronizationLocker();

private:
    YSynchronizationObject* m_object;
    int32_t m_mode;
};
