// The global framework lock and the pointer through which every framework module reaches it.
#include "core/sync/YGlobalLock.h"

#include "core/sync/YLock.h"

#include <atomic>

namespace
{
constinit YLock gOwnGlobalLock;
constinit std::atomic<YLock*> gGlobalLock{&gOwnGlobalLock};
} // namespace

YLock* YGetGlobalLock() noexcept
{
    return gGlobalLock.load(std::memory_order_acquire);
}

YLock* YSetGlobalLock(YLock* lock) noexcept
{
    return gGlobalLock.exchange(lock != nullptr ? lock : &gOwnGlobalLock, std::memory_order_acq_rel);
}

YLock& YGetOwnGlobalLock() noexcept
{
    return gOwnGlobalLock;
}
