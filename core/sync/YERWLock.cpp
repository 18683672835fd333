// YERWLock: the reader/writer rules as hooks, and each thread's table of its own counts.
#include "core/sync/YERWLock.h"

#include "core/containers/YList.h"

#include <atomic>

namespace
{
struct ThreadCountEntry
{
    uint64_t serial;
    uint32_t counts;
};

constexpr uint32_t kOneRead = 1;
constexpr uint32_t kOneWrite = 0x10000;

std::atomic<uint64_t> gNextSerial{1};

// The calling thread's counts of every YERWLock it holds. Entries are dropped when their counts reach 0
// (the storage is kept, so a thread that takes locks again does not allocate again).
YList<ThreadCountEntry>& ThreadTable()
{
    thread_local YList<ThreadCountEntry> table;
    return table;
}

int FindEntry(const YList<ThreadCountEntry>& table, uint64_t serial)
{
    for (int i = 0; i < table.GetCount(); ++i)
        if (table[i].serial == serial)
            return i;
    return -1;
}

int32_t Reads(uint32_t counts)
{
    return int32_t(counts & 0xffff);
}

int32_t Writes(uint32_t counts)
{
    return int32_t(counts >> 16);
}
} // namespace

YERWLock::YERWLock()
    : m_serial(gNextSerial.fetch_add(1, std::memory_order_relaxed))
{
}

YERWLock::~YERWLock() = default;

int32_t YERWLock::GetReaders() const
{
    return WithInnerLock([&] { return m_readers; });
}

int32_t YERWLock::GetWriters() const
{
    return WithInnerLock([&] { return m_writers; });
}

int32_t YERWLock::GetWaitingWriters() const
{
    return WithInnerLock([&] { return m_waitingWriters; });
}

int32_t YERWLock::GetReadsHeldByWaitingWriters() const
{
    return WithInnerLock([&] { return m_readsHeldByWaitingWriters; });
}

int32_t YERWLock::GetThreadReadCount() const
{
    return Reads(GetThreadCounts());
}

int32_t YERWLock::GetThreadWriteCount() const
{
    return Writes(GetThreadCounts());
}

void YERWLock::BeginWait(int32_t mode)
{
    if (mode == ModeRead)
        return;
    ++m_waitingWriters;
    m_readsHeldByWaitingWriters += Reads(GetThreadCounts());
}

bool YERWLock::CanAcquire(int32_t mode)
{
    const uint32_t counts = GetThreadCounts();
    if (mode == ModeRead)
    {
        if (counts != 0)
            return true;
        return m_writers == 0 && m_waitingWriters == 0;
    }
    if (Writes(counts) != 0)
        return true;
    return m_writers == 0 && m_readers == m_readsHeldByWaitingWriters;
}

void YERWLock::OnAcquire(int32_t mode)
{
    if (mode == ModeRead)
    {
        ++m_readers;
        ChangeThreadCounts(int32_t(kOneRead));
    }
    else
    {
        ++m_writers;
        ChangeThreadCounts(int32_t(kOneWrite));
    }
}

void YERWLock::EndWait(bool, int32_t mode)
{
    if (mode == ModeRead)
        return;
    --m_waitingWriters;
    m_readsHeldByWaitingWriters -= Reads(GetThreadCounts());
}

bool YERWLock::OnRelease(int32_t mode)
{
    const uint32_t counts = GetThreadCounts();
    // A thread gives back only what it holds, so the shared counts never go wrong.
    if (mode == ModeRead)
    {
        if (Reads(counts) == 0)
            return false;
        --m_readers;
        ChangeThreadCounts(-int32_t(kOneRead));
    }
    else
    {
        if (Writes(counts) == 0)
            return false;
        --m_writers;
        ChangeThreadCounts(-int32_t(kOneWrite));
    }
    return m_readers == 0 && m_writers == 0;
}

uint32_t YERWLock::GetThreadCounts() const
{
    const YList<ThreadCountEntry>& table = ThreadTable();
    const int index = FindEntry(table, m_serial);
    return index < 0 ? 0 : table[index].counts;
}

void YERWLock::ChangeThreadCounts(int32_t delta)
{
    YList<ThreadCountEntry>& table = ThreadTable();
    const int index = FindEntry(table, m_serial);
    if (index < 0)
    {
        table.Add(ThreadCountEntry{m_serial, uint32_t(delta)});
        return;
    }
    table[index].counts = uint32_t(int32_t(table[index].counts) + delta);
    if (table[index].counts == 0)
    {
        // Keep the table short: the last entry takes the freed place.
        table[index] = table[table.GetCount() - 1];
        table.RemoveAt(table.GetCount() - 1);
    }
}
