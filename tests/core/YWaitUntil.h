// Test helper: wait for a condition that another thread brings about, without timing assumptions.
#pragma once

#include <chrono>
#include <thread>

// Yields until `condition()` holds; gives up (false) only after a generous limit, so a broken test fails
// instead of hanging.
template <typename TCondition>
bool YWaitUntil(TCondition&& condition)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::yield();
    }
    return true;
}
