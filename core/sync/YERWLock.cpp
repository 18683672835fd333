// YERWLock: the reader/writer rules as hooks, the lock-free path of plain reads, and each thread's table
// of its own counts.
#include "core/sync/YERWLock.h"

#include "core/containers/YList.h"

namespace
{
struct ThreadCountEntry
{
    uint64_t serial;
    uint32_t counts;
};

constexpr uint32_t kOneRead = 1;
constexpr uint32_t kOneWrite = 0x10000;
constexpr int kInlineEntries = 8;

std::atomic<uint64_t> gNextSerial{1};

// The calling thread's counts of every YERWLock it holds: the first entries in plain thread-local data
// (reached without any set-up call), the rest in a list used only while those are all taken. Entries
// are dropped when their counts reach 0; the list keeps its storage, so a thread that takes many locks
// again does not allocate again.
thread_local ThreadCountEntry tInline[kInlineEntries];
thread_local int tInlineCount = 0;

// The entry of `serial` when it is the last inline one (the lock taken last), else null: the one look
// that most takes and gives back of a lock need.
ThreadCountEntry* LastEntryIf(uint64_t serial)
{
    const int count = tInlineCount;
    return count > 0 && tInline[count - 1].serial == serial ? &tInline[count - 1] : nullptr;
}

YList<ThreadCountEntry>& Overflow()
{
    thread_local YList<ThreadCountEntry> list;
    return list;
}

ThreadCountEntry* FindEntry(uint64_t serial)
{
    for (int i = 0; i < tInlineCount; ++i)
        if (tInline[i].serial == serial)
            return &tInline[i];
    // The list holds entries only while the inline ones are all taken.
    if (tInlineCount < kInlineEntries)
        return nullptr;
    YList<ThreadCountEntry>& list = Overflow();
    for (int i = 0; i < list.GetCount(); ++i)
        if (list[i].serial == serial)
            return &list[i];
    return nullptr;
}

void AddEntry(uint64_t serial, uint32_t counts)
{
    if (tInlineCount < kInlineEntries)
        tInline[tInlineCount++] = ThreadCountEntry{serial, counts};
    else
        Overflow().Add(ThreadCountEntry{serial, counts});
}

// Drops an entry: the last entry of its storage takes the freed place, and an inline place freed while
// the list holds entries takes the list's last one.
void RemoveEntry(ThreadCountEntry* entry)
{
    const bool isInline = entry >= tInline && entry < tInline + kInlineEntries;
    if (isInline && (tInlineCount < kInlineEntries || Overflow().IsEmpty()))
    {
        // The last entry (the usual one: locks are given back in the reverse order) needs no copy.
        ThreadCountEntry* last = &tInline[--tInlineCount];
        if (entry != last)
            *entry = *last;
        return;
    }
    YList<ThreadCountEntry>& list = Overflow();
    if (entry != &list[list.GetCount() - 1])
        *entry = list[list.GetCount() - 1];
    list.RemoveAt(list.GetCount() - 1);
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
    return WithInnerLock([&] { return Readers(); });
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

void YERWLock::AcquireRead() noexcept
{
    // A thread that holds no YERWLock has an empty table: the hold is its first entry.
    if (tInlineCount == 0)
    {
        uint32_t state = m_state.load(std::memory_order_relaxed);
        if ((state & kWriterPresent) == 0 &&
            m_state.compare_exchange_strong(state, state + 1, std::memory_order_acquire,
                                            std::memory_order_relaxed))
        {
            tInline[0] = ThreadCountEntry{m_serial, kOneRead};
            tInlineCount = 1;
            return;
        }
    }
    Acquire(ModeRead);
}

void YERWLock::ReleaseRead() noexcept
{
    // The one read of the only lock the thread holds: its table becomes empty again.
    if (tInlineCount == 1 && tInline[0].serial == m_serial && tInline[0].counts == kOneRead)
    {
        uint32_t state = m_state.load(std::memory_order_relaxed);
        if ((state & kWriterPresent) == 0 &&
            m_state.compare_exchange_strong(state, state - 1, std::memory_order_release,
                                            std::memory_order_relaxed))
        {
            tInlineCount = 0;
            return;
        }
    }
    Release(ModeRead);
}

bool YERWLock::TryAcquireAtOnce(int32_t mode)
{
    // Without a writer holding or waiting every read is granted and nobody waits: the reader count is
    // all there is to change. A writer sets its bit under the inner lock before it looks at the count,
    // so it sees every read taken here, and every read after its bit goes the locked way.
    if (mode != ModeRead)
        return false;
    uint32_t state = m_state.load(std::memory_order_relaxed);
    do
    {
        if ((state & kWriterPresent) != 0)
            return false;
    } while (!m_state.compare_exchange_weak(state, state + 1, std::memory_order_acquire,
                                            std::memory_order_relaxed));
    // A first hold while the inline table has room (the usual case) is one new entry at its end.
    const int count = tInlineCount;
    if (count == 0 || (count < kInlineEntries && FindEntry(m_serial) == nullptr))
    {
        tInline[count] = ThreadCountEntry{m_serial, kOneRead};
        tInlineCount = count + 1;
    }
    else
        ChangeThreadCounts(int32_t(kOneRead));
    return true;
}

bool YERWLock::TryReleaseAtOnce(int32_t mode)
{
    // Only a read this thread holds, and only while no writer holds or waits (a waiting writer must be
    // woken, which the locked way does).
    if (mode != ModeRead)
        return false;
    // The lock taken last (the usual one: locks are given back in the reverse order) has the last
    // inline entry.
    const int count = tInlineCount;
    ThreadCountEntry* entry = LastEntryIf(m_serial);
    const bool last = entry != nullptr;
    if (!last)
        entry = FindEntry(m_serial);
    if (entry == nullptr || Reads(entry->counts) == 0)
        return false;
    uint32_t state = m_state.load(std::memory_order_relaxed);
    do
    {
        if ((state & kWriterPresent) != 0)
            return false;
    } while (!m_state.compare_exchange_weak(state, state - 1, std::memory_order_release,
                                            std::memory_order_relaxed));
    if (entry->counts != kOneRead)
        entry->counts -= kOneRead;
    // The last inline entry is dropped without a copy while the list is unused.
    else if (last && count < kInlineEntries)
        tInlineCount = count - 1;
    else
        RemoveEntry(entry);
    return true;
}

void YERWLock::BeginWait(int32_t mode)
{
    if (mode == ModeRead)
        return;
    ++m_waitingWriters;
    m_readsHeldByWaitingWriters += Reads(GetThreadCounts());
    PublishWriters();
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
    return m_writers == 0 && Readers() == m_readsHeldByWaitingWriters;
}

void YERWLock::OnAcquire(int32_t mode)
{
    if (mode == ModeRead)
    {
        m_state.fetch_add(1, std::memory_order_acq_rel);
        ChangeThreadCounts(int32_t(kOneRead));
    }
    else
    {
        ++m_writers;
        PublishWriters();
        m_writeEpoch.fetch_add(1, std::memory_order_acq_rel);
        ChangeThreadCounts(int32_t(kOneWrite));
    }
}

void YERWLock::EndWait(bool, int32_t mode)
{
    if (mode == ModeRead)
        return;
    --m_waitingWriters;
    m_readsHeldByWaitingWriters -= Reads(GetThreadCounts());
    PublishWriters();
}

bool YERWLock::OnRelease(int32_t mode)
{
    const uint32_t counts = GetThreadCounts();
    // A thread gives back only what it holds, so the shared counts never go wrong.
    if (mode == ModeRead)
    {
        if (Reads(counts) == 0)
            return false;
        m_state.fetch_sub(1, std::memory_order_acq_rel);
        ChangeThreadCounts(-int32_t(kOneRead));
    }
    else
    {
        if (Writes(counts) == 0)
            return false;
        --m_writers;
        PublishWriters();
        ChangeThreadCounts(-int32_t(kOneWrite));
    }
    return Readers() == 0 && m_writers == 0;
}

void YERWLock::PublishWriters()
{
    // Only this function changes the bit, always under the inner lock, so the bit read here is current;
    // the exchange is paid only when the bit changes (a first writer comes, the last one goes).
    const bool present = m_writers != 0 || m_waitingWriters != 0;
    if (present == ((m_state.load(std::memory_order_relaxed) & kWriterPresent) != 0))
        return;
    if (present)
        m_state.fetch_or(kWriterPresent, std::memory_order_acq_rel);
    else
        m_state.fetch_and(~kWriterPresent, std::memory_order_acq_rel);
}

uint32_t YERWLock::GetThreadCounts() const
{
    const ThreadCountEntry* entry = FindEntry(m_serial);
    return entry == nullptr ? 0 : entry->counts;
}

void YERWLock::ChangeThreadCounts(int32_t delta)
{
    ThreadCountEntry* entry = FindEntry(m_serial);
    if (entry == nullptr)
    {
        AddEntry(m_serial, uint32_t(delta));
        return;
    }
    const uint32_t counts = uint32_t(int32_t(entry->counts) + delta);
    if (counts == 0)
        RemoveEntry(entry);
    else
        entry->counts = counts;
}
