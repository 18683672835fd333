// YDepthGuard: counts a nesting level for the length of a scope.
#pragma once

#include <cstdint>

// Raises a counter for the scope and lowers it again at its end, also when the scope throws. The
// counter belongs to the caller (not atomic: one thread at a time).
class YDepthGuard
{
public:
    explicit YDepthGuard(int32_t& depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~YDepthGuard() { --m_depth; }
    YDepthGuard(const YDepthGuard&) = delete;
    YDepthGuard& operator=(const YDepthGuard&) = delete;

private:
    int32_t& m_depth;
};
