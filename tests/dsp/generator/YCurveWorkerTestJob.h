// YCurveWorkerTestJob: a job of a test's own on the signal generators' curve worker, to wait for the
// worker or to hold it up.
#pragma once

#include "dsp/generator/YSignalGeneratorCurveWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// Waits (up to 20 s) until `condition` holds, and asserts that it does.
inline void YWaitForCondition(const std::function<bool()>& condition)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition() && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    ASSERT_TRUE(condition());
}

// Registered with the worker for its life. Flush waits until the worker has made every job posted
// before it (two rounds of this job: the second round's look starts after the look that found them);
// HoldWorker keeps the worker inside this job, so that jobs posted meanwhile wait, until Release. A
// held worker also holds up every generator's destruction: release it before any goes.
struct YCurveWorkerTestJob
{
    using Job = YSignalGeneratorCurveWorker::Job;

    YCurveWorkerTestJob()
    {
        job.make = [](int32_t, double, void* table) { Hold(table); };
        job.table = this;
        YSignalGeneratorCurveWorker::Register(job);
    }
    ~YCurveWorkerTestJob()
    {
        Release();
        YSignalGeneratorCurveWorker::Unregister(job);
    }
    YCurveWorkerTestJob(const YCurveWorkerTestJob&) = delete;
    YCurveWorkerTestJob& operator=(const YCurveWorkerTestJob&) = delete;

    void Flush()
    {
        Round();
        Round();
    }
    void HoldWorker()
    {
        holding = true;
        released = false;
        ASSERT_TRUE(YSignalGeneratorCurveWorker::Post(job));
        YWaitForCondition([&] { return job.state.load() == Job::Working; });
    }
    void Release()
    {
        released = true;
        YWaitForCondition([&] { return job.state.load() != Job::Working; });
        if (job.state.load() == Job::Done)
            job.state.store(Job::Idle);
        holding = false;
    }

    Job job;
    std::atomic<bool> holding{false};
    std::atomic<bool> released{false};

private:
    static void Hold(void* self)
    {
        auto* test = static_cast<YCurveWorkerTestJob*>(self);
        while (test->holding && !test->released)
            std::this_thread::yield();
    }
    // Posts the job and waits until the worker is done with it.
    void Round()
    {
        ASSERT_TRUE(YSignalGeneratorCurveWorker::Post(job));
        YWaitForCondition([&] { return job.state.load() == Job::Done; });
        job.state.store(Job::Idle);
    }
};
