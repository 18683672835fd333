// Tests of YAudioEffectPluginToAudioPluginAdapter's processing glue, automatic output gain and benchmark.
#include "core/YException.h"
#include "core/events/YEventProcessor.h"
#include "core/threads/YThread.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "presets/YPresetTestSupport.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"
#include "tests/support/YAllocationCounter.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Runs blocks of a constant input through the plug-in.
void RunFacadeBlocks(YEffectPluginFacade& facade, int blocks, int32_t samples = 512, float value = 0.25f)
{
    // The bus count is asked of the facade because it depends on the plug-in: a generator has no
    // input bus, so a fixed count would not fit each plug-in. The buffers are built here, which
    // allocates, so a test that counts allocations calls ProcessBlock itself.
    YHostBuffers in(facade.GetInputBusCount(), 2, samples, value), out(1, 2, samples);
    for (int i = 0; i < blocks; ++i)
        facade.ProcessBlock(in.Table(), out.Table(), samples, true);
}

// Runs `seconds` of noise (0.5 peak) through the plug-in at 48 kHz, as a host playing would.
void Play(YEffectPluginFacade& facade, double seconds)
{
    // 480 samples are 10 ms at 48 kHz, hence 100 blocks a second: 3.0 seconds give 300 blocks. A
    // remainder shorter than a block is dropped by the cast to int.
    const int32_t n = 480;
    YHostBuffers in(facade.GetInputBusCount(), 2, n), out(1, 2, n);
    // The seed is fixed and set anew on each call, so each call plays the same noise and the
    // measured levels can be repeated.
    uint32_t x = 12345;
    for (int block = 0; block < int(seconds * 100.0); ++block)
    {
        // The generator's state runs on from one channel to the next, so the channels carry
        // different noise and not copies of one signal.
        for (auto& channel : in.data)
            for (float& sample : channel)
            {
                x = x * 214013u + 2531011u;
                // Bits 16 to 30 give 0 to 32767. Less 16384 and divided by 32768 that is -0.5 for
                // 0 and just under 0.5 for 32767. The unsigned product above wraps modulo 2^32,
                // which is well defined.
                sample = float(int((x >> 16) & 0x7fff) - 16384) / 32768.0f;
            }
        facade.ProcessBlock(in.Table(), out.Table(), n, true);
    }
}

// Counts the notifications it receives. The counter is a plain int, so it suits handlers that run
// on the thread that reads it, as those called from Idle do here.
class Recorder : public YEventTarget
{
public:
    void OnNotify(YOnNotifyParams*) { ++calls; }
    int calls = 0;
};

// Gives each test a fresh plug-in that is already configured, so switches, smoothing and recorded
// steps do not carry over from test to test. Within a test they do, which is why the table-driven
// tests set each switch again in every row.
class ProcessingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        facade = YMakeTestPlugin();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // facade without a null check.
        ASSERT_NE(nullptr, facade);
        YConfigure(*facade);
    }
    Adapter& Plugin() { return facade->GetPlugin(); }
    YEffectTestDSPObject& Dsp() { return YDspOf(*facade); }

    // Declared before the facade and therefore constructed before it and destroyed after it, so it
    // is in place for the plug-in's whole life.
    YEffectBaseConfiguration configuration;
    std::unique_ptr<YEffectPluginFacade> facade;
};
} // namespace

TEST_F(ProcessingTest, TheDspObjectGetsTheHostTransportAndTheSideChainOfTheModulators)
{
    YHostTransport transport;
    transport.playing = true;
    transport.tempo = 133.0;
    transport.position = 8.0;
    facade->SetTransport(transport);
    // The DSP object notes what it sees while it processes, so a block must run between setting
    // the transport and checking the tempo.
    RunFacadeBlocks(*facade, 1);
    EXPECT_EQ(133.0, Dsp().seenTempo);
    EXPECT_EQ(8.0, Plugin().HostTransport.position);
    EXPECT_TRUE(Dsp().seenSideChain);
}

TEST_F(ProcessingTest, TheSideChainIsCopiedWhileTheDspObjectAModulatorOrTheInputMetersReadIt)
{
    // A block whose DSP object, modulators and meters read no side-chain hands the DSP object the frame's
    // stand-in (the denormal offset) instead of a copy of the host's side-chain. A modulator reads it when
    // it runs with its side-chain switch on.
    const struct
    {
        bool dspReads;
        bool modulatorOn;
        bool modulatorSideChain;
        bool editorOpen;
        bool copied;
    } cases[] = {
        {true, false, false, false, true},  {false, false, false, false, false},
        {false, true, true, false, true},   {false, true, false, false, false},
        {false, false, true, false, false}, {false, false, false, true, true},
        {true, true, true, true, true},
    };
    Adapter& plugin = Plugin();
    // Without these views the row that only opens the editor would have no input meter to read the
    // side-chain, and its copy would not be expected.
    plugin.MeterViews.Create(plugin.Meters, YMeterViewOptions::Everything(), true);
    for (const auto& c : cases)
    {
        Dsp().readsSideChain = c.dspReads;
        plugin.LFOs[0]->Enabled.boolean.value = c.modulatorOn;
        plugin.LFOs[0]->SideChain.boolean.value = c.modulatorSideChain;
        facade->SetEditorOpen(c.editorOpen);
        RunFacadeBlocks(*facade, 2, 256, 0.5f);
        EXPECT_EQ(Dsp().lastSideChainSample, c.copied ? 0.5f + 1e-15f : 1e-15f)
            << c.dspReads << c.modulatorOn << c.modulatorSideChain << c.editorOpen;
    }
}

TEST_F(ProcessingTest, TheDspObjectLearnsItsLargestSubBlockBeforeItIsPrepared)
{
    // Setting the field changes nothing by itself; the update call applies it. No block runs
    // before the checks, so both numbers must come from the set-up: 2 * 512 = 1024 samples and 2 *
    // 48000 = 96000 Hz.
    YPluginOf(*facade).UpsamplingFactor = 2;
    YPluginOf(*facade).UpdateUpsamplingFactor();
    EXPECT_EQ(1024, Dsp().GetMaximumSubBlock());
    EXPECT_EQ(96000.0, Dsp().GetSampleRate());
}

TEST_F(ProcessingTest, RunningModulationCutsSubBlocksToTheControlRate)
{
    struct Case
    {
        bool modulatorOn;
        bool modulatorLearning;
        bool switchStarted;
        // The expected length of the last sub-block. 512 is a multiple of 32, so when the block is
        // cut its last piece is a full 32 samples as well.
        int32_t longest;
    };
    const Case cases[] = {
        {false, false, false, 512},
        {true, false, false, 32},
        {true, true, false, 512}, // a learning modulator does not run
        {false, false, true, 32},
    };
    for (const Case& c : cases)
    {
        Adapter::YLFO& modulator = *Plugin().LFOs[2];
        modulator.Enabled.boolean.value = c.modulatorOn;
        // Learning is written in each row, so the row after the learning one does not inherit it.
        // The last row keeps the modulator off, so its 32 comes from the switch ramp alone.
        modulator.Recording = c.modulatorLearning;
        Adapter::YMultiParameter& m = *Plugin().MultiParameters[1];
        m.Mode = Adapter::YMultiParameterMode::Trigger;
        // A trigger at 0.5 or more would be pressed by the block.
        m.Value.number.value = 0.0;
        m.SwitchStarted = c.switchStarted;
        RunFacadeBlocks(*facade, 1);
        EXPECT_EQ(c.longest, Dsp().lastSubBlock) << c.modulatorOn << c.modulatorLearning << c.switchStarted;
    }
}

// Checks two things that have to agree: what MovesInBlock predicts and whether a block really
// writes the target.
TEST_F(ProcessingTest, AMultiParameterDrivesItsTargetOnlyWhileItGlidesOrRamps)
{
    using Mode = Adapter::YMultiParameterMode;
    const int32_t mix = YFindParameter(*facade, "Mix - Mix");
    const struct
    {
        Mode mode;
        bool started;
        bool learning;
        // Where the smoothed value stands before the block. Its distance to the value decides
        // whether a normal or banks multiparameter still glides.
        double smoothed;
        bool moves;
    } cases[] = {
        {Mode::Normal, false, false, 0.5, false},         // settled
        {Mode::Normal, false, false, 0.5 - 5e-11, false}, // closer than 1e-10 counts as settled
        {Mode::Normal, false, false, 0.5 - 2e-10, true},  // still gliding
        {Mode::Normal, false, true, 0.2, false},          // learning
        {Mode::Normal, false, false, std::nan(""), true}, // a value that is not a number is not reached
        {Mode::Switch, false, false, 0.2, false},         // a switch at rest does not glide
        {Mode::Switch, true, false, 0.5, true},           // a running switch ramp
        {Mode::Trigger, true, false, 0.5, true},          // a running trigger ramp
        {Mode::Trigger, true, true, 0.5, false},          // learning stops the ramp too
        {Mode::Switch, true, false, 1.0, true},           // a running ramp moves where the value stands
        {Mode::Switch, false, false, 0.0, false},         // a switch at rest at its value
        {Mode::Banks, false, false, 0.2, true},           // banks glide as a normal value does
        {Mode::Banks, false, true, 0.2, false},           // unless learning
        {Mode::Normal, false, true, std::nan(""), false}, // learning, whatever the value
    };
    for (const auto& c : cases)
    {
        Adapter::YMultiParameter& m = *Plugin().MultiParameters[0];
        Adapter::YMultiParameterParameter& target = m.GetFirstTarget();
        Adapter::SetTargetParameter(target, mix, Plugin());
        target.ParameterEnabled = true;
        // With an interval from 0 to 1 the target has the whole range to follow, so a driven mix
        // ends up away from the marker value set below.
        target.RangeMode = Adapter::YRangeMode::Interval;
        target.Value.number.value = 0.0;
        target.MaxValue.number.value = 1.0;
        m.Mode = c.mode;
        m.Speed.number.value = 10.0;
        // One block of 512 samples lasts about 10.7 ms at 48 kHz, roughly a thousandth of this
        // ramp. It therefore cannot finish within the block, and the position stays near 0.5.
        m.SwitchTime.number.value = 10.0;
        m.SwitchStarted = c.started;
        m.SwitchDirection = 1.0;
        // A switch or trigger whose value agrees with its shown state, so that the block presses nothing.
        const bool switchOn = c.mode == Mode::Switch && c.started;
        // A banks row gets the value 0.0 against a smoothed 0.2 and so has a distance to glide,
        // while a normal row compares 0.5 with its own smoothed column.
        m.Value.number.value = c.mode == Mode::Normal ? 0.5 : (switchOn ? 1.0 : 0.0);
        m.SwitchPosition = c.started ? 0.5 : 0.0;
        m.SmoothedValue = c.smoothed;
        m.Recording = c.learning;
        // A marker for "not written". 0.125 is a power of two and so is exact in float and double;
        // no conversion on the way can make an untouched mix look changed.
        facade->SetParameter(mix, 0.125);
        // Asked before the block runs, because the block itself moves the smoothed value and the
        // ramp, and the answer afterwards could differ.
        EXPECT_EQ(c.moves, m.MovesInBlock()) << int(c.mode) << c.started << c.learning << c.smoothed;
        RunFacadeBlocks(*facade, 1);
        EXPECT_EQ(c.moves, facade->GetParameter(mix) != 0.125)
            << int(c.mode) << c.started << c.learning << c.smoothed;
        // Cleared at the end of the row because the next row sets up its target before it assigns
        // these two flags.
        m.Recording = false;
        m.SwitchStarted = false;
    }
}

TEST_F(ProcessingTest, APresetTriggerStepsOncePerRiseThroughTwoThirds)
{
    const int32_t next = YFindParameter(*facade, "Preset trigger - next");
    const int32_t previous = YFindParameter(*facade, "Preset trigger - previous");
    struct Step
    {
        // The trigger parameter this step sets; the other trigger keeps the value it last had.
        int32_t index;
        double value;
    };
    const Step steps[] = {{next, 1.0},     {next, 1.0}, {next, 0.5},     {next, 1.0},    {next, 0.7},
                          {previous, 0.7}, {next, 1.0}, {previous, 0.0}, {previous, 0.9}};
    for (const Step& s : steps)
    {
        facade->SetParameter(s.index, s.value);
        // Each value gets a block of its own, since the blocks are what notice a rise. Setting 0.5
        // and then 1.0 without a block between them would look like a trigger that stayed high.
        RunFacadeBlocks(*facade, 1);
    }
    EXPECT_TRUE(YPluginOf(*facade).presetSteps.empty()); // the main thread has not run yet
    facade->Idle();
    // Next: 0 -> 1 fires, staying at 1 does not, 0.5 -> 1 fires again, 0.7 -> 1 does not. Previous: 0 -> 0.7
    // and 0 -> 0.9 fire. The main thread takes the previous steps first.
    EXPECT_EQ((std::vector<int32_t>{-1, -1, 1, 1}), YPluginOf(*facade).presetSteps);
}

TEST_F(ProcessingTest, APresetStepOnAnEmptyOrDamagedStoreChangesNothing)
{
    // The production step (the test class above records it instead).
    YPresetDataFolders folders;
    // The fixture's own plug-in only records its steps, so this second one is needed to run the
    // real step through to the preset store.
    auto production = YMakeTestPlugin<YVornaxisAudioEffectPlugin>();
    ASSERT_NE(nullptr, production);
    YConfigure(*production);
    const int32_t next = YFindParameter(*production, "Preset trigger - next");
    const int32_t mix = YFindParameter(*production, "Mix - Mix");
    // A preset that did get loaded would be expected to replace this value, so 0.3 still standing
    // after the step shows that nothing was applied.
    production->SetParameter(mix, 0.3);
    for (const char* file : {"", "<presets><preset name="})
    {
        if (*file != 0)
            folders.WriteUserFile("YQuandelpresets.xml", file);
        // Returned to 0 with a block in each round. Otherwise the second round would start with
        // the trigger still at 1.0, no rise would be seen and the damaged store would not be
        // tried.
        production->SetParameter(next, 0.0);
        RunFacadeBlocks(*production, 1);
        production->SetParameter(next, 1.0);
        RunFacadeBlocks(*production, 1);
        production->Idle();
        EXPECT_EQ(0.3, production->GetParameter(mix)) << file;
    }
    EXPECT_EQ("<presets><preset name=", folders.ReadUserFile("YQuandelpresets.xml")); // left as it was
}

TEST_F(ProcessingTest, TheEventProcessorsDrainRunsTheWorkTheAudioThreadRaised)
{
    facade->SetParameter(YFindParameter(*facade, "Preset trigger - previous"), 1.0);
    RunFacadeBlocks(*facade, 1);
    // No Idle call here: the global event processor alone has to reach the plug-in's waiting work.
    // The second drain below must find nothing, so that one rise gives one step and not one per
    // drain.
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ((std::vector<int32_t>{-1}), YPluginOf(*facade).presetSteps);
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(1u, YPluginOf(*facade).presetSteps.size());
}

TEST_F(ProcessingTest, StepsPostedFasterThanTheMainThreadStepsWaitForLaterDrainsAndAllArrive)
{
    // Every step the main thread carries out lets the blocks post two more (steps slower than blocks),
    // until 400 are posted: a drain that took all waiting steps would take twice as many each time.
    const int32_t next = YFindParameter(*facade, "Preset trigger - next");
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    size_t posted = 0;
    // One low block and one high block make exactly one rise, so `posted` counts the steps that
    // have to arrive. Blocks of 32 samples keep the many rounds short.
    auto rise = [&]
    {
        facade->SetParameter(next, 0.0);
        RunFacadeBlocks(*facade, 1, 32);
        facade->SetParameter(next, 1.0);
        RunFacadeBlocks(*facade, 1, 32);
        ++posted;
    };
    rise();
    // Runs inside the drain that carries out the step, so new steps arrive while the drain is
    // still at work. Up to two per step: 1, 2, 4, 8 and so on if a drain took all that waits.
    plugin.onStep = [&](int32_t)
    {
        for (int k = 0; k < 2 && posted < 400; ++k)
            rise();
    };
    size_t largest = 0;
    // The facade's idle call and the event processor's drain both leave what stays for the next one.
    for (int round = 0; round < 400 && plugin.presetSteps.size() < posted; ++round)
    {
        const size_t before = plugin.presetSteps.size();
        if (round % 2 == 0)
            facade->Idle();
        else
            YEventProcessor::GetGlobal().ProcessEvents();
        // The steps this one drain carried out. The maximum over all rounds is checked, so a
        // single oversized drain is enough to fail the test.
        largest = std::max(largest, plugin.presetSteps.size() - before);
    }
    EXPECT_LE(largest, 8u);
    EXPECT_EQ(400u, posted);
    // Comparing the whole list catches lost steps, extra steps and steps of the wrong direction
    // alike.
    EXPECT_EQ(std::vector<int32_t>(400, 1), plugin.presetSteps);
}

TEST_F(ProcessingTest, ABurstOfStepsTheMainThreadDoesNotFollowKeepsItsFirst256OfEachDirection)
{
    const int32_t next = YFindParameter(*facade, "Preset trigger - next");
    const int32_t previous = YFindParameter(*facade, "Preset trigger - previous");
    for (int i = 0; i < 300; ++i)
        for (double value : {0.0, 1.0})
        {
            facade->SetParameter(next, value);
            // Previous rises only in the first three rounds and then rests at 0, while next rises
            // in all 300. The two directions are counted apart: 3 steps stay for one, and 256 of
            // 300 for the other, so 44 are dropped.
            facade->SetParameter(previous, i < 3 ? value : 0.0);
            RunFacadeBlocks(*facade, 1, 32);
        }
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    // Steps are carried out a few at a time. At 8 a call, 256 steps take 32 calls, so 100 leave
    // ample room for everything that waits.
    for (int round = 0; round < 100; ++round)
        facade->Idle();
    EXPECT_EQ(3, std::count(plugin.presetSteps.begin(), plugin.presetSteps.end(), -1));
    EXPECT_EQ(256, std::count(plugin.presetSteps.begin(), plugin.presetSteps.end(), 1));
}

TEST_F(ProcessingTest, ASwitchedOffModulatorRestoresItsTargetsOnlyWhenAsked)
{
    const int32_t mix = YFindParameter(*facade, "Mix - Mix");
    for (bool restore : {true, false})
    {
        Adapter::YLFO& modulator = *Plugin().LFOs[0];
        Adapter::YLFOParameter& target = modulator.GetFirstTarget();
        target.ParameterIndex = mix;
        target.ParameterEnabled = true;
        // The backup is set by hand to a value that differs from the later 0.9, so the result
        // tells a restored target from one left alone.
        target.ValueBackup = 0.2;
        modulator.RestoreWhenDisabled = restore;
        modulator.Enabled.boolean.value = true;
        // The plug-in must see the modulator on in one block and off in a later one, because the
        // restore hangs on that change. The 0.9 is set after this block, so that the running
        // modulator cannot overwrite it.
        RunFacadeBlocks(*facade, 1);
        facade->SetParameter(mix, 0.9);
        modulator.Enabled.boolean.value = false;
        RunFacadeBlocks(*facade, 1);
        EXPECT_EQ(restore ? 0.2 : 0.9, facade->GetParameter(mix)) << restore;
    }
}

TEST_F(ProcessingTest, PreparedProcessingForgetsThatASwitchedOffModulatorWasOn)
{
    // Switched off between two blocks and then re-prepared (directly, or by loading a state in which it
    // is off): the values that stand, the loaded ones among them, are not replaced by its backups.
    const int32_t mix = YFindParameter(*facade, "Mix - Mix");
    for (bool load : {false, true})
    {
        Adapter::YLFO& modulator = *Plugin().LFOs[0];
        Adapter::YLFOParameter& target = modulator.GetFirstTarget();
        target.ParameterIndex = mix;
        target.ParameterEnabled = true;
        target.ValueBackup = 0.2;
        modulator.RestoreWhenDisabled = true;
        modulator.Enabled.boolean.value = true;
        RunFacadeBlocks(*facade, 1);
        YXmlItem state("settings");
        if (load)
        {
            modulator.Enabled.boolean.value = false;
            facade->SetParameter(mix, 0.9);
            ASSERT_TRUE(facade->SaveState(state));
            // Saving needed the modulator off, so it is switched on again and run for a block. The
            // load then meets a plug-in that has just seen it on, which is the case under test.
            modulator.Enabled.boolean.value = true;
            RunFacadeBlocks(*facade, 1);
            ASSERT_TRUE(facade->LoadState(state));
        }
        else
        {
            modulator.Enabled.boolean.value = false;
            facade->SetParameter(mix, 0.9);
            Plugin().InitProcessing();
        }
        // If the set-up had kept the memory of a running modulator, this block would take it for
        // one just switched off and write the backup 0.2 over the 0.9.
        RunFacadeBlocks(*facade, 1);
        EXPECT_EQ(0.9, facade->GetParameter(mix)) << load;
    }
}

TEST_F(ProcessingTest, ASwitchedOffModulatorSkipsATargetWhoseParameterALoadLost)
{
    const int32_t mix = YFindParameter(*facade, "Mix - Mix");
    Adapter::YLFO& modulator = *Plugin().LFOs[0];
    Adapter::YLFOParameter& lost = modulator.GetFirstTarget();
    // An index of -1 stands for a parameter that no longer exists. This target comes first in the
    // list, so the one behind it is restored only if the plug-in steps over the missing one and
    // goes on.
    lost.ParameterIndex = -1;
    lost.ParameterEnabled = true;
    lost.ValueBackup = 0.7;
    Adapter::YLFOParameter& kept = modulator.AddTarget();
    kept.ParameterIndex = mix;
    kept.ParameterEnabled = true;
    kept.ValueBackup = 0.2;
    modulator.RestoreWhenDisabled = true;
    modulator.Enabled.boolean.value = true;
    // Built before the probe starts, and ProcessBlock is called directly, because the block helper
    // allocates buffers on each call and those would be counted.
    YHostBuffers in(facade->GetInputBusCount(), 2, 128, 0.25f), out(1, 2, 128);
    facade->ProcessBlock(in.Table(), out.Table(), 128, true);
    modulator.Enabled.boolean.value = false;
    YAllocationProbe probe;
    facade->ProcessBlock(in.Table(), out.Table(), 128, true);
    EXPECT_EQ(0, probe.Count()); // nothing thrown on the audio thread
    EXPECT_EQ(0.2, facade->GetParameter(mix));
}

TEST_F(ProcessingTest, LearningInsideProcessingCreatesItsTargetOnTheMainThread)
{
    Adapter::YLFO& modulator = *Plugin().LFOs[3];
    modulator.Recording = true;
    // Makes the DSP object report a parameter change from inside its processing, as if the control
    // were moved during the block.
    Dsp().learnSink = &Plugin();
    Dsp().learnIndex = YFindParameter(*facade, "Mix - Mix");
    Dsp().learnValue = 0.6;
    RunFacadeBlocks(*facade, 1);
    // Still only the target it began with: the block may note the change, but growing the list is
    // left to the Idle call below.
    EXPECT_EQ(1, modulator.GetTargetCount());
    Dsp().learnSink = nullptr;
    facade->Idle();
    ASSERT_EQ(2, modulator.GetTargetCount());
    EXPECT_EQ(Dsp().learnIndex, modulator.Targets[1]->ParameterIndex);
    // Only 0.6 was reported, so the learned range starts as a single point with equal ends.
    EXPECT_EQ(0.6, modulator.Targets[1]->RecordedMin);
    EXPECT_EQ(0.6, modulator.Targets[1]->RecordedMax);
}

TEST_F(ProcessingTest, TheGainReportFillsTheMeterInputs)
{
    Dsp().records[YTestDSPObject::Gain].number.value = 2.0;
    // Ends the glide from the old gain. Otherwise the block could still be on its way to 2.0, and
    // the last sample would fall short of 0.25 * 2 = 0.5.
    Dsp().RestartSmoothing();
    RunFacadeBlocks(*facade, 1, 64, 0.25f);
    for (int c = 0; c < 2; ++c)
        EXPECT_FLOAT_EQ(0.5f, Plugin().MeterInputBuffers[c][63]) << c;
}

TEST_F(ProcessingTest, OutputsAboveFullScalePassUnclamped)
{
    YHostBuffers in(facade->GetInputBusCount(), 2, 64, 1.5f), out(1, 2, 64);
    facade->ProcessBlock(in.Table(), out.Table(), 64, true);
    EXPECT_EQ(-1.0, Plugin().GetOutputLimit());
    // An input of 1.5 held to full scale would come out as 1.0 at most. The bound of 1.4 tells the
    // two apart and leaves room for small changes on the way.
    EXPECT_GT(out.Channel(0, 1)[63], 1.4f);
}

TEST_F(ProcessingTest, EveryPassStartsANewRoundOfThePhaseSyncGroups)
{
    YPhaseSyncGroups::Slot& slot = Plugin().ModulationContext.phaseSyncGroups.slots[0];
    // Stands for three members that joined in the last round. The pass must clear the count and
    // turn the next phase into the current one.
    slot.users = 3;
    slot.nextPhase = 0.4;
    RunFacadeBlocks(*facade, 1);
    EXPECT_EQ(0, slot.users);
    EXPECT_EQ(0.4, slot.phase);
}

TEST_F(ProcessingTest, ARoundIsStartedAfterAJoinInAnyGroupAndARoundNobodyJoinedChangesNothing)
{
    // The slot a member joined (-1: none); its users, claim and next phase before the pass.
    struct Case
    {
        int joined;
        int32_t users;
        int32_t claimMark;
        double nextPhase;
    };
    const Case cases[] = {
        {0, 1, 2, 0.25}, {1, 3, 0, 0.5}, {2, 1, 2, 0.75}, {3, 2, 3, 0.125}, {-1, 0, 0, 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.joined);
        YPhaseSyncGroups& groups = Plugin().ModulationContext.phaseSyncGroups;
        // Ends whatever round the previous case left open, so that the copy taken next is a
        // resting state. It has to be a copy, since `groups` refers to the live slots that the
        // second pass changes.
        RunFacadeBlocks(*facade, 1);
        YPhaseSyncGroups::Slot settled[YPhaseSyncGroups::SlotCount];
        std::copy(std::begin(groups.slots), std::end(groups.slots), settled);
        if (c.joined >= 0)
        {
            YPhaseSyncGroups::Slot& slot = groups.slots[c.joined];
            slot.users = c.users;
            slot.claimMark = c.claimMark;
            slot.claimed = true;
            slot.nextPhase = c.nextPhase;
        }
        RunFacadeBlocks(*facade, 1);
        for (int k = 0; k < YPhaseSyncGroups::SlotCount; ++k)
        {
            const YPhaseSyncGroups::Slot& slot = groups.slots[k];
            EXPECT_EQ(0, slot.users) << k;
            if (k != c.joined)
            {
                EXPECT_EQ(settled[k].phase, slot.phase) << k;
                EXPECT_EQ(settled[k].claimed, slot.claimed) << k;
                continue;
            }
            EXPECT_EQ(c.nextPhase, slot.phase);
            // A claim made before the round ended is dropped, one made in the round stays.
            EXPECT_EQ(c.users >= c.claimMark, slot.claimed);
        }
    }
}

// The first request starts the note and the second ends it. The third is left pending with no
// block after it, so that Resume itself has to drop it; otherwise the note would sound at the next
// start.
TEST_F(ProcessingTest, TheExampleNoteAlternatesAndProcessingSetUpEndsIt)
{
    Adapter& plugin = Plugin();
    plugin.ExampleNoteRequested = true;
    RunFacadeBlocks(*facade, 1);
    EXPECT_TRUE(plugin.ExampleNotePlaying);
    EXPECT_EQ(1, plugin.GetHeldCount(0, 48));
    plugin.ExampleNoteRequested = true;
    RunFacadeBlocks(*facade, 1);
    EXPECT_FALSE(plugin.ExampleNotePlaying);
    EXPECT_EQ(0, plugin.GetHeldCount(0, 48));
    plugin.ExampleNoteRequested = true;
    facade->Resume();
    EXPECT_FALSE(plugin.ExampleNoteRequested);
}

TEST_F(ProcessingTest, TheModulationContextKnowsTheMidSideModesAndTheOpenEditor)
{
    for (int32_t mode = 0; mode < YAudioPlugin::ChannelModeCount; ++mode)
    {
        YPluginOf(*facade).PerformChannelModeCommand(100 + mode);
        // The expected modes are listed here by number and not asked of the plug-in. A mode added
        // later counts as not mid-side until it is entered in this list.
        const bool midSide = mode == 3 || mode == 4 || mode == 5 || mode == 9 || mode == 10;
        EXPECT_EQ(midSide, Plugin().ModulationContext.midSideMode) << mode;
    }
    facade->SetEditorOpen(false);
    EXPECT_FALSE(Plugin().ModulationContext.editorOpen);
}

TEST_F(ProcessingTest, MetersAreFedOnlyWhileTheEditorIsOpen)
{
    Adapter& plugin = Plugin();
    plugin.MeterViews.Create(plugin.Meters, YMeterViewOptions::Everything(), true);
    YMeters::YSource& input = *plugin.MeterViews.InputPeak.GetSourceBase();
    YMeters::YSource& output = *plugin.MeterViews.OutputPeak.GetSourceBase();
    // The resting levels are read and not assumed to be zero, so the test does not depend on how a
    // meter shows silence.
    const double silentInput = input.GetValue();
    const double silentOutput = output.GetValue();
    RunFacadeBlocks(*facade, 4);
    EXPECT_EQ(silentInput, input.GetValue());
    EXPECT_EQ(silentOutput, output.GetValue());
    facade->SetEditorOpen(true);
    RunFacadeBlocks(*facade, 4);
    EXPECT_GT(input.GetValue(), silentInput);
    EXPECT_GT(output.GetValue(), silentOutput);
}

TEST_F(ProcessingTest, ABypassChangeReachesTheOpenEditorFromTheMainThread)
{
    Recorder recorder;
    Plugin().OnBypassChange.AddHandler(&recorder, &Recorder::OnNotify);
    facade->SetEditorOpen(true);
    facade->SetBypass(true);
    // SetBypass must not call the handler itself; the call comes from Idle. With the editor closed
    // the second change is not passed on at all, so the count stays at 1.
    EXPECT_EQ(0, recorder.calls);
    facade->Idle();
    EXPECT_EQ(1, recorder.calls);
    facade->SetEditorOpen(false);
    facade->SetBypass(false);
    facade->Idle();
    EXPECT_EQ(1, recorder.calls);
}

TEST_F(ProcessingTest, TheChannelCountsAreAtLeastTheMinimum)
{
    Adapter& plugin = Plugin();
    // A minimum of 3 lifts the two channels to 3, while a minimum of 1 leaves them at 2: it is a
    // lower bound and not a channel count.
    plugin.MinChannels = 3;
    EXPECT_EQ(3, plugin.GetOutputChannels());
    EXPECT_EQ(3, plugin.GetInputChannels());
    plugin.MinChannels = 1;
    EXPECT_EQ(2, plugin.GetOutputChannels());
}

TEST_F(ProcessingTest, ARunningAutomaticGainHandsItsMeasuredGainToTheOutputGain)
{
    Dsp().records[YTestDSPObject::Gain].number.value = 2.0; // the product is 6 dB louder than its input
    Plugin().agc = true;
    // Processing is set up again with the automatic gain on before any noise plays. A gain of 2 is
    // 20 * log10(2) = 6.02 dB, so the output gain that undoes it is -6.02 dB.
    facade->Resume();
    Play(*facade, 3.0);
    Plugin().ComputeOptimalOutputGain();
    EXPECT_NEAR(-6.02, Dsp().records[YEffectTestDSPObject::OutputGain].number.value, 0.5);
    // The switch was on before the measurement, so it stays on. Only a measurement that had to
    // turn it on turns it off again.
    EXPECT_TRUE(Plugin().agc);
}

TEST_F(ProcessingTest, ALiveMeasurementListensFourSecondsAndSwitchesTheAutomaticGainOffAgain)
{
    Dsp().records[YTestDSPObject::Gain].number.value = 2.0;
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    int waits = 0;
    // Takes the place of real waiting: each wait plays noise of the same length, so the
    // measurement has a signal to hear. Four seconds in 40 waits are 100 ms each, or 10 blocks.
    plugin.sleeper = [&](int32_t milliseconds)
    {
        ++waits;
        EXPECT_TRUE(plugin.agc);
        Play(*facade, milliseconds * 0.001);
    };
    plugin.ComputeOptimalOutputGain();
    EXPECT_EQ(40, waits);
    EXPECT_FALSE(plugin.agc);
    EXPECT_NEAR(-6.02, Dsp().records[YEffectTestDSPObject::OutputGain].number.value, 0.5);
    ASSERT_FALSE(plugin.progress.empty());
    // The last report of -1.0 marks the end of the progress display. It has to come after a
    // failure too, as the next test checks.
    EXPECT_EQ(-1.0, plugin.progress.back());
}

TEST_F(ProcessingTest, AFailingLiveMeasurementStillRestoresTheAutomaticGainSwitch)
{
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    int waits = 0;
    plugin.sleeper = [&](int32_t)
    {
        // Fails on the third of the waits, when the automatic gain is already on and the
        // measurement is not finished.
        if (++waits == 3)
            YThrow("The host went away.");
    };
    EXPECT_THROW(plugin.ComputeOptimalOutputGain(), YException);
    EXPECT_FALSE(plugin.agc);
    EXPECT_EQ(-1.0, plugin.progress.back());
    // The gain keeps its initial 0 dB: a broken-off measurement must not leave a half-measured
    // value behind.
    EXPECT_EQ(0.0, Dsp().records[YEffectTestDSPObject::OutputGain].number.value);
}

TEST(YAudioEffectPluginToAudioPluginAdapterGainTest, AGeneratorIsRenderedOfflineToAShortTermLevelOfOneFifth)
{
    YEffectBaseConfiguration configuration;
    YEffectTestDSPObject::Options options;
    options.generator = true;
    auto facade = YMakeTestPlugin(options);
    ASSERT_NE(nullptr, facade);
    EXPECT_EQ(0, facade->GetInputBusCount());
    YConfigure(*facade, 44100.0, 256);
    Adapter& plugin = facade->GetPlugin();
    // A reference into the live record: it shows each new result without another lookup, and
    // writing to it below sets the plug-in's gain.
    double& outputGain = YDspOf(*facade).records[YEffectTestDSPObject::OutputGain].number.value;

    plugin.ComputeOptimalOutputGain();
    const double first = outputGain;
    // A correction below -1 dB towards 0.2 means a measured level above 0.2 * 10^(1/20), about
    // 0.224.
    EXPECT_LT(first, -1.0); // a 0.5 tone is louder than 0.2
    // Measured again at the new gain, the level is 0.2: the gain stays.
    plugin.ComputeOptimalOutputGain();
    EXPECT_NEAR(first, outputGain, 0.05);

    // A generator that stays silent keeps its gain.
    YDspOf(*facade).toneAmplitude = 0.0;
    // A value that no earlier measurement gave, so finding it unchanged shows that silence, which
    // has no level to scale to 0.2, led to no write.
    outputGain = 3.0;
    plugin.ComputeOptimalOutputGain();
    EXPECT_EQ(3.0, outputGain);
}

TEST(YAudioEffectPluginToAudioPluginAdapterGainTest, TheBenchmarkResultShowsTimeLoadAndInstances)
{
    // 1.5 seconds for 30 seconds of sound is a load of 1.5 / 30 = 5 %, and 100 / 5 gives 20
    // instances.
    const std::string text = YText(Adapter::FormatBenchmarkResult(1.5));
    for (const char* part :
         {"<l1>30 seconds</l1>", "<l1>1.50 seconds</l1>", "<l1>5.00%</l1>", "<l1>20.0 instances</l1>"})
        EXPECT_NE(std::string::npos, text.find(part)) << part << " in " << text;
    // Zero would otherwise end up as a divisor, and a value that is not a number fails every
    // ordered comparison, so a plain "not above zero" test written as <= 0 would let it through.
    for (double failed : {-1.0, 0.0, std::nan("")})
        EXPECT_EQ("The benchmark failed.", YText(Adapter::FormatBenchmarkResult(failed)));
}

TEST_F(ProcessingTest, TheBenchmarkProcessesThirtySecondsOnAWorkerThread)
{
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    // Really sleeps, but only for 1 ms whatever wait is asked for, so the worker gets time to run
    // and its end is noticed soon.
    plugin.sleeper = [](int32_t) { YThread::Sleep(1); };
    // Only the difference counts, because setting up the plug-in may already have called the DSP
    // object.
    const int before = Dsp().processCalls;
    const std::string text = YText(plugin.RunBenchmark());
    EXPECT_GT(plugin.benchmarkTime.load(), 0.0);
    EXPECT_NE(std::string::npos, text.find("Processing time")) << text;
    // 30 s at 48 kHz in blocks of 256 samples.
    EXPECT_EQ(5625, Dsp().processCalls - before);
}

namespace
{
// Trace lines of the catch-alls while a test runs.
std::vector<std::string>& UpsamplingTraces()
{
    // Created at the first call and kept until the program ends, so a test has to clear it before
    // it records.
    static std::vector<std::string> lines;
    return lines;
}
// The hook is handed over as a plain function, which cannot carry a test's local list; that is why
// the lines go to the shared one.
void RecordUpsamplingTrace(const YString& text)
{
    UpsamplingTraces().push_back(YText(text));
}

// A plug-in whose processing set-up fails with a failure that is no framework error once armed.
class FailingSetUpPlugin : public YTestEffectPlugin
{
public:
    void InitProcessing() override
    {
        // Thrown before the base class is called, so an armed set-up fails without having prepared
        // anything. The type is a standard exception and not the framework's own, which leads to
        // the catch-all.
        if (fail)
            throw std::runtime_error("set-up");
        YTestEffectPlugin::InitProcessing();
    }
    bool fail = false;
};
} // namespace

// A new upsampling factor whose set-up fails is reported under the name of the operation that applies it,
// and nothing leaves it.
TEST(UpsamplingFactorTest, AFailingSetUpIsReportedUnderTheOperationsName)
{
    auto facade = YMakeTestPlugin<FailingSetUpPlugin>();
    ASSERT_NE(nullptr, facade);
    YConfigure(*facade);
    auto& plugin = static_cast<FailingSetUpPlugin&>(facade->GetPlugin());
    const YTraceHook previous = YSetTraceHook(&RecordUpsamplingTrace);
    UpsamplingTraces().clear();
    // Armed only after YConfigure, so that the first set-up succeeds and just the one for the new
    // factor fails.
    plugin.fail = true;
    plugin.UpsamplingFactor = 2;
    EXPECT_NO_THROW(plugin.UpdateUpsamplingFactor());
    // Disarmed and unhooked before the list is checked. The hook is global and would otherwise go
    // on recording in later tests; the expectation above does not end the test, so these lines are
    // reached even when it fails.
    plugin.fail = false;
    YSetTraceHook(previous);
    // The whole list is compared, so a second report of the same failure would show up as well.
    EXPECT_EQ(UpsamplingTraces(), std::vector<std::string>{"SYSTEM EXCEPTION! UpdateUpsamplingFactor"});
}
