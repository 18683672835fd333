// Tests of the measurements' progress window and pumped wait: the live output-gain measurement on a test
// clock shows its steps while other timers keep running, blocks only the window it started from, refuses
// a second start and leaves the AGC switch as it found it.
#include "core/YException.h"
#include "core/threads/YRunLoop.h"
#include "core/threads/YTimer.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/editors/modulators/MultiParameterEditor.h"
#include "gui/dialogs/YProgressWindow.h"
#include "gui/widgets/YWaitCursor.h"
#include "gui/windows/YHeadlessWindows.h"
#include "presets/YPresetTestSupport.h"
#include "support/YFakeClockRunLoop.h"
#include "tests/gui/YScreenshotStyle.h"
#include "tests/gui/lists/YListTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Every read of the clock moves it on by one millisecond, so a wait on it ends without real time passing.
int64_t AdvancingClock(void* context)
{
    return ++*static_cast<int64_t*>(context);
}

// The production plug-in class; the progress calls are only counted on their way through.
class ProgressPlugin : public YVornaxisAudioEffectPlugin
{
public:
    void ShowProgress(const YString& text, double fraction) override
    {
        fractions.push_back(fraction);
        cursors.push_back(YGetOverrideCursor());
        YVornaxisAudioEffectPlugin::ShowProgress(text, fraction);
    }
    int32_t SetOutputGainParameter(double& gain) override
    {
        cursors.push_back(YGetOverrideCursor());
        return YVornaxisAudioEffectPlugin::SetOutputGainParameter(gain);
    }
    std::vector<double> fractions;
    // The override cursor at each progress step and at each gain handed over.
    std::vector<int32_t> cursors;
};

// The timer of some other window.
class CountingTimer : public YTimer
{
public:
    ~CountingTimer() { Stop(); }
    void OnTimer() override
    {
        ++ticks;
        if (onTick)
            onTick();
    }
    int ticks = 0;
    std::function<void()> onTick;
};
} // namespace

TEST(YMeasurementProgressTest, TheLiveMeasurementShowsItsStepsWhileTheLoopAndOtherWindowsRunOn)
{
    YEffectBaseConfiguration configuration;
    int64_t now = 0;
    YRunLoop loop(&AdvancingClock, &now);
    YMainLoopScope scope(loop);
    YHeadlessWindows gui;
    YScreenshotStyle style;
    YDefaultStyleScope styleScope(&style);

    auto facade = YMakeTestPlugin<ProgressPlugin>();
    ASSERT_NE(facade, nullptr);
    YConfigure(*facade);
    auto& plugin = static_cast<ProgressPlugin&>(facade->GetPlugin());
    ASSERT_GT(plugin.GetInputChannels(), 0);

    auto starter = gui.MakeWindow({0, 0}, {300, 200});
    auto other = gui.MakeWindow({320, 0}, {300, 200});
    for (YWindow* window : {starter.get(), other.get()})
    {
        window->SetStyle(&style);
        window->ShowWindow();
    }
    plugin.ProgressOwner = starter.get();

    CountingTimer timer;
    bool checked = false;
    timer.onTick = [&]
    {
        if (checked || plugin.GetProgressWindow() == nullptr || plugin.fractions.size() < 20)
            return;
        checked = true;
        YProgressWindow* progress = plugin.GetProgressWindow();
        EXPECT_EQ(starter->GetBlockingModalWindow(), progress);
        EXPECT_EQ(other->GetBlockingModalWindow(), nullptr);
        EXPECT_TRUE(plugin.IsMeasurementRunning());
        // A second waiting measurement started through the running loop is refused.
        EXPECT_THROW(plugin.RunBenchmark(), YException);
        EXPECT_TRUE(plugin.IsMeasurementRunning());
        progress->SetStyle(&style);
        progress->UpdateNow();
        gui.Pump();
        YShootWindow(gui, *progress, "measurement-progress");
    };
    timer.Start(50);

    plugin.agc = false;
    const int64_t start = now;
    plugin.ComputeOptimalOutputGain();

    // Open, 40 steps of 100 ms, close.
    ASSERT_EQ(plugin.fractions.size(), 42u);
    EXPECT_EQ(plugin.fractions.front(), 0.0);
    EXPECT_DOUBLE_EQ(plugin.fractions[40], 1.0);
    EXPECT_LT(plugin.fractions.back(), 0.0);
    EXPECT_GE(now - start, 4000);
    EXPECT_LT(now - start, 4500);
    EXPECT_GE(timer.ticks, 75);
    EXPECT_TRUE(checked);
    EXPECT_EQ(plugin.GetProgressWindow(), nullptr);
    EXPECT_EQ(starter->GetBlockingModalWindow(), nullptr);
    EXPECT_FALSE(plugin.IsMeasurementRunning());
    EXPECT_FALSE(plugin.agc);
}

TEST(YMeasurementProgressTest, WithoutAWindowSystemTheWaitStillRunsTheLoop)
{
    YEffectBaseConfiguration configuration;
    int64_t now = 0;
    YRunLoop loop(&AdvancingClock, &now);
    YMainLoopScope scope(loop);
    auto facade = YMakeTestPlugin<ProgressPlugin>();
    ASSERT_NE(facade, nullptr);
    YConfigure(*facade);
    auto& plugin = static_cast<ProgressPlugin&>(facade->GetPlugin());
    CountingTimer timer;
    timer.Start(10);
    plugin.agc = true;
    plugin.ComputeOptimalOutputGain();
    // The running AGC's gain is taken at once: nothing waits.
    EXPECT_TRUE(plugin.fractions.empty());
    plugin.agc = false;
    plugin.ComputeOptimalOutputGain();
    EXPECT_EQ(plugin.fractions.size(), 42u);
    EXPECT_EQ(plugin.GetProgressWindow(), nullptr);
    EXPECT_GE(timer.ticks, 350);
    EXPECT_FALSE(plugin.agc);
}

TEST(YMeasurementProgressTest, BankAutoGainMeasuresEveryBankBehindOneProgressWindow)
{
    YEffectBaseConfiguration configuration;
    // The window's preset bar names its family in the module's data folders.
    YPresetDataFolders folders;
    int64_t now = 0;
    YRunLoop loop(&AdvancingClock, &now);
    YMainLoopScope scope(loop);
    YHeadlessWindows gui;
    YScreenshotStyle style;
    YDefaultStyleScope styleScope(&style);
    auto facade = YMakeTestPlugin<ProgressPlugin>();
    ASSERT_NE(facade, nullptr);
    YConfigure(*facade);
    auto& plugin = static_cast<ProgressPlugin&>(facade->GetPlugin());
    YAudioEffectPluginToAudioPluginAdapter::YMultiParameter& multi = *plugin.MultiParameters[0];
    multi.Mode = YAudioEffectPluginToAudioPluginAdapter::YMultiParameterMode::Banks;
    multi.BankCount = 2;
    MultiParameterEditor editor(0, multi, plugin);
    ASSERT_NE(editor.AutoGainButton, nullptr);
    editor.ShowWindow();

    CountingTimer timer;
    bool blocked = false;
    bool shot = false;
    timer.onTick = [&]
    {
        YProgressWindow* progress = plugin.GetProgressWindow();
        if (progress == nullptr)
            return;
        blocked = editor.GetBlockingModalWindow() == progress;
        // The second bank, half measured.
        if (shot || plugin.fractions.size() < 60)
            return;
        shot = true;
        progress->SetStyle(&style);
        progress->UpdateNow();
        gui.Pump();
        YShootWindow(gui, *progress, "multiparameter-auto-gain");
    };
    timer.Start(50);
    plugin.agc = false;
    const int64_t start = now;
    editor.OnAutoGain(nullptr);

    // 40 steps of 100 ms per bank, then the window closes.
    ASSERT_EQ(plugin.fractions.size(), 81u);
    EXPECT_DOUBLE_EQ(plugin.fractions[79], 1.0);
    EXPECT_LT(plugin.fractions.back(), 0.0);
    EXPECT_GE(now - start, 8000);
    EXPECT_LT(now - start, 9000);
    EXPECT_GE(timer.ticks, 150);
    EXPECT_TRUE(blocked);
    EXPECT_TRUE(shot);
    EXPECT_FALSE(plugin.agc);
    EXPECT_FALSE(plugin.IsMeasurementRunning());
    EXPECT_EQ(editor.GetBlockingModalWindow(), nullptr);
    EXPECT_DOUBLE_EQ(multi.Value.number.value, 1.0);
}

TEST(YMeasurementProgressTest, EveryMeasurementShowsTheWaitCursorUntilItEnds)
{
    YEffectBaseConfiguration configuration;
    int64_t now = 0;
    YRunLoop loop(&AdvancingClock, &now);
    YMainLoopScope scope(loop);
    YHeadlessWindows gui;
    const struct
    {
        const char* name;
        bool generator;
        bool benchmark;
    } cases[] = {
        {"live output gain", false, false}, {"offline output gain", true, false}, {"benchmark", false, true}};
    for (const auto& c : cases)
    {
        YEffectTestDSPObject::Options options;
        options.generator = c.generator;
        auto facade = YMakeTestPlugin<ProgressPlugin>(options);
        ASSERT_NE(facade, nullptr) << c.name;
        YConfigure(*facade);
        auto& plugin = static_cast<ProgressPlugin&>(facade->GetPlugin());
        plugin.agc = false;
        if (c.benchmark)
            plugin.RunBenchmark();
        else
            plugin.ComputeOptimalOutputGain();
        ASSERT_FALSE(plugin.cursors.empty()) << c.name;
        for (int32_t cursor : plugin.cursors)
            EXPECT_EQ(cursor, int32_t(YStdCursor::Wait)) << c.name;
        EXPECT_EQ(YGetOverrideCursor(), -1) << c.name;
    }
}
