// Host scripts of the Audio Unit and AAX harness: tables of steps (call, arguments, expected answer,
// expected recorded calls) run against a table of named host calls.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// What the host's stand-ins received, one line per call ("Begin 3", "PropertyChanged 12 0 0"), in order.
// Any thread.
class YCallRecorder
{
public:
    template <typename TCall, typename... TArgs>
    void Record(const TCall& call, const TArgs&... args)
    {
        if (!enabled)
            return;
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

    // Off: nothing is recorded (a host that allocates nothing while it is called).
    std::atomic<bool> enabled{true};

private:
    std::mutex m_lock;
    std::vector<std::string> m_calls;
};

// One step of a host script: the call and its arguments, the answer it must give, what the host's
// stand-ins must receive meanwhile and, when given, the number and text the call reads back.
struct YHostStep
{
    std::string call{};
    std::vector<double> args{};
    std::string text{};
    int64_t answer = 0;
    std::vector<std::string> recorded{};
    // Skips the check of the recorded calls.
    bool anyCalls = false;
    std::optional<double> value{};
    std::optional<std::string> textOut{};
};

// What a host call gives back.
struct YHostCallResult
{
    int64_t answer = 0;
    double value = 0.0;
    std::string text{};
};

// A host call of a script: performs the step on the host.
using YHostCall = std::function<YHostCallResult(const YHostStep& step)>;
using YHostCallTable = std::map<std::string, YHostCall>;

// Runs every step in order: the answer, the recorded calls and what was read back must be the step's.
inline void RunHostScript(const std::vector<YHostStep>& steps, const YHostCallTable& calls,
                          YCallRecorder& recorder)
{
    recorder.Take();
    for (size_t k = 0; k < steps.size(); ++k)
    {
        const YHostStep& step = steps[k];
        const auto found = calls.find(step.call);
        ASSERT_NE(found, calls.end()) << "step " << k << ": no host call " << step.call;
        const YHostCallResult result = found->second(step);
        const std::vector<std::string> recorded = recorder.Take();
        EXPECT_EQ(result.answer, step.answer) << "step " << k << ": " << step.call;
        if (!step.anyCalls)
        {
            EXPECT_EQ(recorded, step.recorded) << "step " << k << ": " << step.call;
        }
        if (step.value)
        {
            EXPECT_NEAR(result.value, *step.value, 1e-9) << "step " << k << ": " << step.call;
        }
        if (step.textOut)
        {
            EXPECT_EQ(result.text, *step.textOut) << "step " << k << ": " << step.call;
        }
    }
}

// Argument `index` of a step as an integer or a number (0 when missing).
inline int64_t StepInteger(const YHostStep& step, size_t index)
{
    return index < step.args.size() ? int64_t(step.args[index]) : 0;
}
inline double StepNumber(const YHostStep& step, size_t index)
{
    return index < step.args.size() ? step.args[index] : 0.0;
}
