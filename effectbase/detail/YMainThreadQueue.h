// The main-thread work queue of the effect plug-in base (shared by its processing sources).
#pragma once

#include "core/YException.h"
#include "core/events/YEventProcessor.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

// What the audio thread leaves for the main thread: preset steps as counters, and targets that learning
// must create, in a ring that never allocates. Producers hold the plug-in's processing lock (the audio
// thread, or the main thread inside a locked operation), so there is one producer at a time; the main
// thread consumes without the lock. Every raise also sets a mark that the event processor's next drain
// turns into a posted call of DrainMainThreadWork.
class YAudioEffectPluginToAudioPluginAdapter::MainThreadQueue final : public YDeferredPoster
{
public:
    explicit MainThreadQueue(YAudioEffectPluginToAudioPluginAdapter& owner)
        : m_owner(owner)
    {
    }

    // Marks work for the next drain. Wait-free; any thread.
    void Raise() { m_raised.store(true, std::memory_order_release); }
    void PostDeferred() noexcept override
    {
        if (m_raised.exchange(false, std::memory_order_acquire))
            YGuard("YAudioEffectPluginToAudioPluginAdapter::PostDeferred",
                   [&] { m_owner.PostMainThreadWork(); });
    }

    struct LearnedValue
    {
        bool modulator;
        int32_t ownerIndex;
        int32_t parameterIndex;
        double value;
    };
    static constexpr uint32_t Capacity = 256;

    // False when the ring is full (the value is dropped: learning misses one move).
    bool Push(const LearnedValue& record)
    {
        const uint32_t head = m_head.load(std::memory_order_relaxed);
        if (head - m_tail.load(std::memory_order_acquire) >= Capacity)
            return false;
        m_ring[head % Capacity] = record;
        m_head.store(head + 1, std::memory_order_release);
        Raise();
        return true;
    }
    bool Pop(LearnedValue& record)
    {
        const uint32_t tail = m_tail.load(std::memory_order_relaxed);
        if (tail == m_head.load(std::memory_order_acquire))
            return false;
        record = m_ring[tail % Capacity];
        m_tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Stores the latest learnable MIDI input or note ({channel, number}) for the next drain; a newer one
    // replaces one not yet taken. Wait-free.
    void PostController(int32_t channel, int32_t number) { Store(m_controller, channel, number); }
    void PostNote(int32_t channel, int32_t note) { Store(m_note, channel, note); }
    // Takes what PostController / PostNote left; false when nothing is waiting.
    bool TakeController(YMIDIControlPair& pair) { return Take(m_controller, pair); }
    bool TakeNote(YMIDIControlPair& pair) { return Take(m_note, pair); }

    // Preset steps waiting, per direction. At most kMaxPendingSteps wait: a burst that the main thread
    // cannot follow (an unpaced audio thread) loses the steps beyond, as a full ring loses a learned move.
    static constexpr int32_t kMaxPendingSteps = 256;
    // A drain applies at most this many steps of each direction (every step reads the presets file) and
    // leaves the rest raised for the next drain, so that a tick holds the main thread's work lock for a
    // bounded time whatever the audio thread posts meanwhile.
    static constexpr int32_t kStepsPerDrain = 8;
    std::atomic<int32_t> previousSteps{0};
    std::atomic<int32_t> nextSteps{0};

    // Counts one step of `step`'s sign (-1: previous). Wait-free; one producer at a time.
    void PostStep(int32_t step)
    {
        std::atomic<int32_t>& steps = step < 0 ? previousSteps : nextSteps;
        // The consumer only lowers the count, so the sole producer never passes the limit.
        if (steps.load(std::memory_order_relaxed) < kMaxPendingSteps)
            steps.fetch_add(1, std::memory_order_relaxed);
        Raise();
    }
    // Takes up to kStepsPerDrain waiting steps of `steps` and answers how many; raises the work again
    // when some stay. Main thread.
    int32_t TakeSteps(std::atomic<int32_t>& steps)
    {
        int32_t waiting = steps.load(std::memory_order_relaxed);
        int32_t taken = 0;
        do
        {
            taken = std::min(waiting, kStepsPerDrain);
            if (taken <= 0)
                return 0;
        } while (!steps.compare_exchange_weak(waiting, waiting - taken, std::memory_order_relaxed));
        if (waiting > taken)
            Raise();
        return taken;
    }
    std::atomic<bool> sendAll{false};
    std::atomic<bool> bypassChanged{false};
    // A modulator found its follower settings changed (DrainMainThreadWork takes them over).
    std::atomic<bool> followerSnapshot{false};
    // A modulator was switched on while not prepared for processing (DrainMainThreadWork prepares it).
    std::atomic<bool> modulatorPreparation{false};
    // Steps of the arpeggiator passed (its step event is due).
    std::atomic<bool> arpStep{false};
    // Sub-system windows were released (DrainMainThreadWork deletes them).
    std::atomic<bool> retiredWindows{false};

private:
    // Bit 63: waiting; bits 32 ... 47: channel; bits 0 ... 31: number.
    static constexpr uint64_t kWaiting = uint64_t(1) << 63;
    void Store(std::atomic<uint64_t>& slot, int32_t channel, int32_t number)
    {
        slot.store(kWaiting | (uint64_t(uint16_t(channel)) << 32) | uint32_t(number),
                   std::memory_order_release);
        Raise();
    }
    static bool Take(std::atomic<uint64_t>& slot, YMIDIControlPair& pair)
    {
        const uint64_t value = slot.exchange(0, std::memory_order_acquire);
        if ((value & kWaiting) == 0)
            return false;
        pair.channel = int32_t(uint16_t(value >> 32));
        pair.number = int32_t(uint32_t(value));
        return true;
    }

    YAudioEffectPluginToAudioPluginAdapter& m_owner;
    std::atomic<uint64_t> m_controller{0};
    std::atomic<uint64_t> m_note{0};
    std::atomic<bool> m_raised{false};
    LearnedValue m_ring[Capacity] = {};
    std::atomic<uint32_t> m_head{0};
    std::atomic<uint32_t> m_tail{0};
};
