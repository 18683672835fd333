// YSynchronizer: the one interface of the framework's blocking objects, and the time-out conventions.
#pragma once

#include <cstdint>

// Wait without limit. Time-outs are signed 32-bit millisecond counts: 0 means one try without waiting,
// YTimeoutInfinite waits until the object is had.
constexpr int32_t YTimeoutInfinite = 0x7fffffff;

// A blocking object: Lock takes it within a time-out, Unlock gives it back. Results of Lock: 0 success,
// nonzero failure (the object is not held). Neither throws. Objects are destroyed as members by their
// owners, never through this interface (its destructor is not virtual).
class YSynchronizer
{
public:
    YSynchronizer() = default;
    YSynchronizer(const YSynchronizer&) = delete;
    YSynchronizer& operator=(const YSynchronizer&) = delete;

    // Takes the object, waiting at most `timeout` milliseconds (see YTimeoutInfinite). 0 on success.
    virtual int Lock(int32_t timeout) noexcept = 0;
    // Gives back one Lock.
    virtual void Unlock() noexcept = 0;

protected:
    ~YSynchronizer() = default;
};
