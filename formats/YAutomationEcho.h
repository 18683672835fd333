// YAutomationEcho: tells apart the host's echo of automation an adapter sends from real host changes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

// Lowers an atomic counter by one unless it is 0 or below already; answers the new value.
int32_t YDecrementNotBelowZero(std::atomic<int32_t>& counter) noexcept;

// While an adapter sends parameter i to the host, the host's changes of i are its own echo and dropped;
// changes of other parameters go through. While the adapter announces everything (SendAllAutomation,
// bypass) the whole hold drops every host change. Marks are atomic: the host may echo from any thread.
// Never throws on the audio thread; marks are allocated by Resize on the main thread only.
class YAutomationEcho
{
public:
    // Room for `count` parameter marks (all clear).
    void Resize(int32_t count);

    // Marks parameter `index` as being sent for the scope (nothing outside the marks).
    class ParameterScope
    {
    public:
        ParameterScope(YAutomationEcho& echo, int32_t index) noexcept;
        ~ParameterScope();
        ParameterScope(const ParameterScope&) = delete;
        ParameterScope& operator=(const ParameterScope&) = delete;

    private:
        std::atomic<int32_t>* m_mark;
    };

    // Holds every parameter for the scope.
    class HoldScope
    {
    public:
        explicit HoldScope(YAutomationEcho& echo) noexcept;
        ~HoldScope();
        HoldScope(const HoldScope&) = delete;
        HoldScope& operator=(const HoldScope&) = delete;

    private:
        YAutomationEcho& m_echo;
    };

    // Whether a host change of `index` is an echo to drop.
    bool IsEcho(int32_t index) const noexcept;

private:
    std::atomic<int32_t>* Mark(int32_t index) const noexcept;

    std::unique_ptr<std::atomic<int32_t>[]> m_marks;
    int32_t m_count = 0;
    std::atomic<int32_t> m_hold{0};
};
