// YERWLock: the re-entrant reader/writer lock of windows, built on YSynchronizationObject.
#pragma once

#include "core/sync/YSynchronizationObject.h"

#include <atomic>
#include <cstdint>

// A re-entrant reader/writer lock; take it with YSynchronizationLocker or Acquire/Release in ModeRead
// (0) or ModeWrite (any other mode). A thread that already reads or writes may read again at once; a
// thread that writes may do anything again at once; a new reader waits while anyone writes or any writer
// waits (writers go first); a writer waits until no other thread writes and every read still held
// belongs to threads that are themselves waiting to write, so a reader may upgrade to writer when all
// other readers are waiting writers.
//
// Reads while no writer holds or waits take and give back the lock with one atomic exchange on the
// reader count, without the inner lock; everything else goes through the inner lock. Each thread's own
// read and write counts for this lock live in a small table of that thread, keyed by the lock's serial
// number, so a process may hold thousands of these locks without one thread-local key each. An entry
// exists only while its thread holds the lock. Not for the audio thread while it waits.
class YERWLock final : public YSynchronizationObject
{
public:
    static constexpr int32_t ModeRead = 0;
    static constexpr int32_t ModeWrite = 1;

    YERWLock();
    ~YERWLock() override;

    // A read hold and its end: the same as Acquire(ModeRead) with the unlimited time-out and
    // Release(ModeRead), with a short way for the usual hold (the calling thread holds no other YERWLock,
    // no writer holds or waits) that needs neither the virtual hooks nor a search of the thread's table.
    void AcquireRead() noexcept;
    void ReleaseRead() noexcept;

    // Snapshots of the shared counts (under the inner lock).
    int32_t GetReaders() const;
    int32_t GetWriters() const;
    int32_t GetWaitingWriters() const;
    int32_t GetReadsHeldByWaitingWriters() const;
    // The calling thread's own read and write acquisitions of this lock.
    int32_t GetThreadReadCount() const;
    int32_t GetThreadWriteCount() const;
    // A count of write acquisitions, nested ones included, bumped before the writer changes anything:
    // a reader that finds it as it was while it held the lock knows that nobody has written since, so
    // what it read then still holds.
    uint64_t GetWriteEpoch() const { return m_writeEpoch.load(std::memory_order_acquire); }

protected:
    bool TryAcquireAtOnce(int32_t mode) override;
    bool TryReleaseAtOnce(int32_t mode) override;
    void BeginWait(int32_t mode) override;
    bool CanAcquire(int32_t mode) override;
    void OnAcquire(int32_t mode) override;
    void EndWait(bool acquired, int32_t mode) override;
    bool OnRelease(int32_t mode) override;

private:
    // m_state: the reader count in the low bits and this bit while a writer holds or waits.
    static constexpr uint32_t kWriterPresent = 0x80000000u;

    int32_t Readers() const { return int32_t(m_state.load(std::memory_order_acquire) & ~kWriterPresent); }
    // Sets or clears kWriterPresent after a change of the writer counts (under the inner lock).
    void PublishWriters();
    // The calling thread's packed counts (low 16 bits reads, high 16 bits writes); 0 without an entry.
    uint32_t GetThreadCounts() const;
    // Adds `delta` to the calling thread's packed counts, making or dropping its entry as needed.
    void ChangeThreadCounts(int32_t delta);

    uint64_t m_serial;
    std::atomic<uint32_t> m_state{0};
    std::atomic<uint64_t> m_writeEpoch{0};
    int32_t m_writers = 0;
    int32_t m_waitingWriters = 0;
    int32_t m_readsHeldByWaitingWriters = 0;
};
