// YSignalGeneratorCurveWorker: the process's thread that makes the signal generators' curves ahead of the
// blocks that render with them.
#pragma once

#include <atomic>
#include <cstdint>

// A curve is a table that depends on one setting alone (the read positions of a warp stage, a smoothing
// kernel and its spectrum). Computing it can take longer than an audio block may spend, so the audio
// thread asks this worker for it (Post) and takes it at a later block; the worker never touches a
// generator, only the job it was given.
//
// Threads: Register and Unregister run on the main thread (they take the registry lock, which the worker
// holds while it computes, and start or stop the worker); Post runs on any thread, the audio thread
// included: no lock, no allocation, no wait (one semaphore post when the worker sleeps). The worker runs
// with flush-to-zero and denormals-are-zero set, as the blocks do.
class YSignalGeneratorCurveWorker
{
public:
    // One curve to make. The owner sets `setting` and `table` while the job is Idle, then posts it
    // (Pending); the worker takes it (Working), calls `make` and leaves it Done, or Idle when the owner gave
    // it up meanwhile (Abandoned). The owner reads `table` once it has seen Done (acquire) and sets the job
    // Idle again; a job the owner gives up while it is Pending goes back to Idle at once.
    struct Job
    {
        enum State : uint32_t
        {
            Idle = 0,
            Pending = 1,
            Working = 2,
            Done = 3,
            Abandoned = 4,
        };

        std::atomic<uint32_t> state{Idle};
        // What to make: make(kind, setting, table) fills the table (the owner's storage, of the owner's
        // type). Set before Register.
        void (*make)(int32_t kind, double setting, void* table) = nullptr;
        int32_t kind = 0;
        double setting = 0.0;
        void* table = nullptr;

        // The registry's links; the worker's business.
        Job* previous = nullptr;
        Job* next = nullptr;
        bool registered = false;
    };

    // Adds the job to those the worker looks at, starting the worker with the first. Main thread; may
    // allocate (the thread); throws nothing.
    static void Register(Job& job) noexcept;
    // Removes the job; once this returns the worker no longer reads or writes it (a curve in the making
    // is finished first). The last job stops the worker and waits for it. Main thread. Nothing for a job
    // that is not registered.
    static void Unregister(Job& job) noexcept;
    // Posts a registered Idle job (Pending) and wakes the worker; false (nothing done) when the job was
    // not Idle. Any thread; wait-free.
    static bool Post(Job& job) noexcept;
    // Gives a posted job up: Pending goes back to Idle, Working becomes Abandoned (the worker sets it Idle
    // when it is done), Done goes back to Idle. Any thread; wait-free.
    static void Withdraw(Job& job) noexcept;

    // Whether the worker thread runs (tests).
    static bool IsRunning() noexcept;
};
