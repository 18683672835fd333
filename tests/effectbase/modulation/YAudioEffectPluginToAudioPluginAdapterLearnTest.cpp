// Tests of learning targets by moving parameters, the learn-menu choices and binding MIDI controllers.
#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "presets/YPresetTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Each test starts with one enabled target on Mix in the first multiparameter. Plain learning
// therefore appends at index 1, and learning with clearing has something to remove.
class LearnTest : public YConfiguredPluginTest
{
protected:
    void SetUp() override
    {
        // Must come first: the lines after it already use the plug-in that the base class sets up.
        YConfiguredPluginTest::SetUp();
        Adapter::SetTargetParameter(M().GetFirstTarget(), mix, Plugin());
        M().GetFirstTarget().ParameterEnabled = true;
    }
    Adapter::YMultiParameter& M() { return *Plugin().MultiParameters[0]; }
    // The user moves a parameter: the host and every learning container hear of it.
    void Move(int32_t index, double value) { Plugin().SendAutomation(index, value); }
};
} // namespace

TEST_F(LearnTest, LearnAddsAMovedParameterWithTheIntervalItSwept)
{
    // False keeps the present targets; true clears them first.
    Plugin().StartRecording(M(), false);
    EXPECT_TRUE(M().Recording);
    // The sweep ends between its extremes on purpose: the lowest value 0.2 and the highest 0.6
    // must be kept, not the first and last. The range is their difference, which rounding makes
    // inexact, hence the tolerance there and exact comparison for the two ends.
    for (double value : {0.2, 0.6, 0.4})
        Move(depth, value);
    EXPECT_TRUE(Plugin().EndRecording(M()));
    EXPECT_FALSE(M().Recording);
    ASSERT_EQ(2, M().GetTargetCount());
    EXPECT_EQ(mix, M().Targets[0]->ParameterIndex);
    const Adapter::YMultiParameterParameter& learned = *M().Targets[1];
    EXPECT_EQ(depth, learned.ParameterIndex);
    EXPECT_EQ(0.2, learned.Value.number.value);
    EXPECT_EQ(0.6, learned.MaxValue.number.value);
    EXPECT_NEAR(0.4, learned.Range.number.value, 1e-15);
    EXPECT_EQ(Adapter::YRangeMode::Interval, learned.RangeMode);
}

TEST_F(LearnTest, AParameterTouchedOnceIsDroppedAtTheEnd)
{
    Plugin().StartRecording(M(), false);
    // One value spans no interval, so EndRecording removes the entry that this move added and only
    // Mix remains.
    Move(depth, 0.3);
    Plugin().EndRecording(M());
    ASSERT_EQ(1, M().GetTargetCount());
    EXPECT_EQ(mix, M().GetFirstTarget().ParameterIndex);
}

TEST_F(LearnTest, ClearAndLearnReplacesTheTargetsInTheFirstEntryObject)
{
    // A second target, so that clearing really has to shorten the list to one.
    M().AddTarget();
    // Kept to compare identity: clearing must reuse this object rather than put a new one in its
    // place.
    Adapter::YMultiParameterParameter* first = M().Targets[0];
    struct Case
    {
        bool movesCutoff;
        bool enabled;
        int32_t parameter;
    };
    // The second case runs on what the first left behind: with nothing moved, the entry still
    // names Mix but is disabled. Learning Cutoff then has to fill that same entry and enable it.
    for (const Case& c : {Case{false, false, mix}, Case{true, true, cutoff}})
    {
        Plugin().StartRecording(M(), true);
        EXPECT_EQ(1, M().GetTargetCount());
        if (c.movesCutoff)
        {
            Move(cutoff, 0.1);
            Move(cutoff, 0.7);
        }
        Plugin().EndRecording(M());
        ASSERT_EQ(1, M().GetTargetCount()) << c.movesCutoff;
        EXPECT_EQ(first, M().Targets[0]) << c.movesCutoff;
        EXPECT_EQ(c.enabled, first->ParameterEnabled) << c.movesCutoff;
        EXPECT_EQ(c.parameter, first->ParameterIndex) << c.movesCutoff;
        // The descriptor table holds addresses inside the targets, so it has to point at the
        // surviving entry's own value.
        EXPECT_EQ(&first->Value, M().TargetDescriptorTable[0][0]);
    }
}

TEST_F(LearnTest, AModulatorLearnsLikeAMultiparameter)
{
    Adapter::YLFO& modulator = *Plugin().LFOs[1];
    // Choice 0 does the same as StartRecording without clearing, so the modulator's first target
    // stays and Cutoff becomes the second.
    Plugin().OnLearnMenuItem(modulator, 0);
    EXPECT_TRUE(modulator.Recording);
    Move(cutoff, 0.4);
    Move(cutoff, 0.9);
    Plugin().EndRecording(modulator);
    ASSERT_EQ(2, modulator.GetTargetCount());
    EXPECT_EQ(cutoff, modulator.Targets[1]->ParameterIndex);
    EXPECT_EQ(0.9, modulator.Targets[1]->MaxValue.number.value);
}

TEST_F(LearnTest, LearnMenuChoicesStartLearningOrGoToTheContainer)
{
    struct Case
    {
        int32_t id;
        bool recording;
        bool clear;
        bool locked;
    };
    // 0 learns and 1 clears and learns; other choices go to the container, where 11 toggles the
    // lock.
    const Case cases[] = {
        {0, true, false, false},
        {1, true, true, false},
        {-1, false, false, false}, // a dismissed menu
        {11, false, false, true},  // the multiparameter's "Lock"
    };
    for (const Case& c : cases)
    {
        // Learning goes on until it is ended, so the flags are reset by hand or one case would
        // show in the next.
        M().Recording = false;
        M().ClearOnRecord = false;
        Plugin().MultiParameterSettingsLocked = false;
        Plugin().OnLearnMenuItem(M(), c.id);
        EXPECT_EQ(c.recording, M().Recording) << c.id;
        EXPECT_EQ(c.clear, M().ClearOnRecord) << c.id;
        EXPECT_EQ(c.locked, Plugin().MultiParameterSettingsLocked) << c.id;
    }
}

TEST_F(LearnTest, ClickingALearningMultiparameterEndsLearningEvenWhenLocked)
{
    Plugin().MultiParameterSettingsLocked = true;
    Plugin().StartRecording(M(), false);
    // While the multiparameter learns, a click means "stop learning", and the lock does not block
    // that.
    Plugin().OnMultiParameterButtonClick(0);
    EXPECT_FALSE(M().Recording);
    Plugin().OnMultiParameterButtonClick(99); // outside the list: nothing
    // The click has already ended learning, so there is nothing left to end and the result is
    // false.
    EXPECT_FALSE(Plugin().EndRecording(M()));
}

TEST_F(LearnTest, AttachingAControllerReusesTheNamedRecordAndFailsWhenAllAreInUse)
{
    // Attaching opens the MIDI settings window, whose preset bar looks into the module's data folders.
    YPresetDataFolders folders;
    YTestEffectPlugin& plugin = Plugin();
    const int32_t first = plugin.AttachMIDIController("MultiParameter 3");
    ASSERT_GE(first, 0);
    // Marks the record, so that the second call can be seen to find it again, by a name that
    // differs only in case, without resetting it.
    plugin.Controllers[first]->Controller = 74;
    EXPECT_EQ(first, plugin.AttachMIDIController("multiparameter 3"));
    EXPECT_EQ(74, plugin.Controllers[first]->Controller); // kept unchanged
    // An enabled record counts as taken. With all of them enabled, none is left for a new name and
    // attaching throws.
    for (int32_t i = 0; i < plugin.Controllers.GetCount(); ++i)
        plugin.Controllers[i]->Enabled.boolean.value = true;
    EXPECT_THROW(plugin.AttachMIDIController("MultiParameter 4"), YException);
}

TEST_F(LearnTest, LearningAndListEditsWhileBlocksRunLeaveWholeLists)
{
    Adapter::YLFO& modulator = *Plugin().LFOs[0];
    modulator.Enabled.boolean.value = true;
    Adapter::SetTargetParameter(modulator.GetFirstTarget(), mix, Plugin());
    modulator.GetFirstTarget().ParameterEnabled = true;
    // Shared with the audio thread by reference, as is the block counter, so both are atomic and
    // must outlive the thread; the join below sees to that.
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio(
        [&]
        {
            YHostBuffers in(facade->GetInputBusCount(), 2, 128, 0.25f), out(1, 2, 128);
            while (!stop.load())
            {
                facade->ProcessBlock(in.Table(), out.Table(), 128, true);
                ++blocks;
            }
        });
    // The edits start once blocks are running, so they overlap them even on a busy machine.
    while (blocks.load() == 0)
        std::this_thread::yield();
    for (int round = 0; round < 200; ++round)
    {
        Plugin().StartRecording(M(), round % 2 == 1);
        // The first value runs from 0 to 0.6, so the move to 0.9 always sweeps an interval and
        // Depth is learned in every round. Cutoff moves just once and is dropped again, which
        // makes the list grow and shrink while blocks run.
        Move(depth, 0.1 * (round % 7));
        Move(depth, 0.9);
        Move(cutoff, 0.5);
        Plugin().EndRecording(M());
        // The editor's way: the processing lock, then the target lock.
        YLocker processing(Plugin().processingLock);
        YLocker targets(Plugin().ModulatorTargetLock());
        Adapter::SetTargetParameter(modulator.AddTarget(), cutoff, Plugin());
        // One target is added and one removed, so the count stays the same. Odd rounds remove the
        // first, which forces the descriptor table onto a new first target. Both locks are
        // released at the end of the round, letting the audio thread in.
        modulator.RemoveTarget(round % 2 == 0 ? modulator.GetTargetCount() - 1 : 0);
    }
    stop = true;
    // Waits for the last block, so the checks below read the lists with no other thread at work.
    audio.join();
    EXPECT_GT(blocks.load(), 0);
    EXPECT_GE(M().GetTargetCount(), 1);
    // An address left over from a removed target would show here.
    EXPECT_EQ(&modulator.GetFirstTarget().Value, modulator.TargetDescriptorTable[0][0]);
}
