// YAutomationEcho: per-parameter echo marks and the whole hold.
#include "formats/YAutomationEcho.h"

// Counts the sends to the host that are under way, per parameter and for all at once, so that
// IsEcho can recognise the host's answers. Scopes raise a counter when built and lower it when
// destroyed, so overlapping scopes keep it set until the last ends. Resize must not run while a
// ParameterScope lives, which points into the marks.
int32_t YDecrementNotBelowZero(std::atomic<int32_t>& counter) noexcept
{
    int32_t value = counter.load();
    // A failed exchange reloads value, so the test is repeated on the current count: 2 becomes 1,
    // while 0 stays 0.
    while (value > 0 && !counter.compare_exchange_weak(value, value - 1))
    {
    }
    return value > 0 ? value - 1 : value;
}

void YAutomationEcho::Resize(int32_t count)
{
    m_count = 0;
    m_marks.reset();
    if (count <= 0)
        return;
    m_marks = std::make_unique<std::atomic<int32_t>[]>(size_t(count));
    for (int32_t k = 0; k < count; ++k)
        m_marks[size_t(k)].store(0);
    // Set last: if the allocation throws, the count is still 0 and Mark answers null for every
    // index.
    m_count = count;
}

std::atomic<int32_t>* YAutomationEcho::Mark(int32_t index) const noexcept
{
    return index >= 0 && index < m_count ? &m_marks[size_t(index)] : nullptr;
}

YAutomationEcho::ParameterScope::ParameterScope(YAutomationEcho& echo, int32_t index) noexcept
    : m_mark(echo.Mark(index))
{
    if (m_mark != nullptr)
        ++*m_mark;
}

YAutomationEcho::ParameterScope::~ParameterScope()
{
    if (m_mark != nullptr)
        YDecrementNotBelowZero(*m_mark);
}

YAutomationEcho::HoldScope::HoldScope(YAutomationEcho& echo) noexcept
    : m_echo(echo)
{
    ++m_echo.m_hold;
}

YAutomationEcho::HoldScope::~HoldScope()
{
    YDecrementNotBelowZero(m_echo.m_hold);
}

bool YAutomationEcho::IsEcho(int32_t index) const noexcept
{
    if (m_hold.load() > 0)
        return true;
    const std::atomic<int32_t>* mark = Mark(index);
    return mark != nullptr && mark->load() > 0;
}
