// Host scripts of the Audio Unit and AAX harness: tables of steps (call, arguments, expected answer,
// expected recorded calls) run against a table of named host calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// What the host's stand-ins received, one line per call ("Begin 3", "PropertyChanged 12 0 0"), in order.
// Any thread.
class YCallRecorder
{
public:
    template <typename... TArgs>
    void Record(const std::string& call, const TArgs&... args)
    {
        std::ostringstream line;
        line << call;
        ((line << ' ' << args), ...);
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back(line.str());
    }
    // The calls so far, and forgets them.
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return std::exchange(m_calls, {});
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_calls;
};

// One step of a host script.
struct YHostStep
{
    std::string call;
    std::vector<double> args;
    int64_t answer = 0;
    // The calls the host's stand-ins receive during the step; `anyCalls` skips the check.
    std::vector<std::string> recorded;
    bool anyCalls = false;
    std::string text;
};

// A host call of a script: performs the step on the host and answers its result.
using YHostCall = std::function<int64_t(const YHostStep& step)>;
using YHostCallTable = std::map<std::string, YHostCall>;

// Runs every step in order: the answer and the recorded calls must be the step's.
inline void RunHostScript(const std::vector<YHostStep>& steps, const YHostCallTable& calls,
                          YCallRecorder& recorder)
{
    recorder.Take();
    for (size_t k = 0; k < steps.size(); ++k)
    {
        const YHostStep& step = steps[k];
        const auto found = calls.find(step.call);
        ASSERT_NE(found, calls.end()) << "step " << k << ": no host call " << step.call;
        const int64_t answer = found->second(step);
        const std::vector<std::string> recorded = recorder.Take();
        EXPECT_EQ(answer, step.answer) << "step " << k << ": " << step.call;
        if (!step.anyCalls)
        {
            EXPECT_EQ(recorded, step.recorded) << "step " << k << ": " << step.call;
        }
    }
}

// The argument `index` of a step as an integer (0 when missing).
inline int64_t StepInteger(const YHostStep& step, size_t index)
{
    return index < step.args.size() ? int64_t(step.args[index]) : 0;
}
inline double StepNumber(const YHostStep& step, size_t index)
{
    return index < step.args.size() ? step.args[index] : 0.0;
}
