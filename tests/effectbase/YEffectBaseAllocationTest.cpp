// Proves that blocks with learning, modulators in every mode, multiparameters, MIDI input, preset triggers,
// bypass fades and every meter allocate nothing.
#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "presets/YPresetTestSupport.h"
#include "presets/YRandomTestSupport.h"
#include "support/YAllocationCounter.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// A plug-in made through the facade, telling the counting adapter; skipped where nothing is counted.
class YEffectBaseAllocationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Y_REQUIRE_ALLOCATION_COUNTER();
        facade = YMakeTestPlugin();
        ASSERT_NE(nullptr, facade);
        facade->SetAdapter(&host);
    }

    // Members are destroyed in reverse order, so the facade goes first, while the host it points
    // to and the configuration folder still exist. Keep the facade last.
    YEffectBaseConfiguration configuration;
    YCountingHost host;
    std::unique_ptr<YEffectPluginFacade> facade;
};
} // namespace

TEST_F(YEffectBaseAllocationTest, BlocksWithLearningTargetsAndTriggersAllocateNothing)
{
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    YEffectTestDSPObject& dsp = YDspOf(*facade);
    dsp.latency = 48;
    plugin.GainMeter = true;
    plugin.GainReductionMeter = true;
    plugin.LevelDetectorMeter = true;
    plugin.MidSideMeters = true;
    facade->SetEditorOpen(true);
    YConfigure(*facade, 48000.0, 512);
    // Every meter shown, time graphs included, with the period detection of the output.
    plugin.MeterViews.Create(plugin.Meters, YMeterViewOptions::Everything(), true);
    plugin.Meters.SetProcessHiddenGraphs(true);
    plugin.Meters.SetDetectionAvailable(true);
    plugin.Meters.SetGraphWidth(200);

    // The lookups compare the ID of one parameter after another, so they are made here, before the
    // probe exists, and the blocks only use the resulting indexes.
    const int32_t mix = YFindParameter(*facade, "Mix - Mix");
    const int32_t depth = YFindParameter(*facade, "Depth - Filter - Envelope - Depth");
    const int32_t trigger = YFindParameter(*facade, "Preset trigger - next");
    // Learned for the first time while the allocations are counted.
    const int32_t cutoff = YFindParameter(*facade, "Cutoff - Filter - Cutoff");
    // Modulator 1 learns a parameter it already drives; modulator 2 learns a new one (made later by the main
    // thread); modulator 3 runs, is switched off and restores its target; a multiparameter ramp runs.
    Adapter::YLFO& learning = *plugin.LFOs[0];
    learning.Recording = true;
    // Sent while only modulator 1 records. If modulator 2 were already recording, mix would be the
    // first parameter it learned, and the order of targets checked at the end (depth, mix, cutoff)
    // would change.
    plugin.SendAutomation(mix, 0.5);
    Adapter::YLFO& learningNew = *plugin.LFOs[1];
    learningNew.Recording = true;
    Adapter::YLFO& restoring = *plugin.LFOs[2];
    Adapter::SetTargetParameter(restoring.GetFirstTarget(), depth, plugin);
    restoring.GetFirstTarget().ParameterEnabled = true;
    restoring.RestoreWhenDisabled = true;
    Adapter::YMultiParameter& ramp = *plugin.MultiParameters[0];
    ramp.Mode = Adapter::YMultiParameterMode::Switch;
    ramp.SwitchStarted = true;
    dsp.learnSink = &plugin;

    YHostBuffers in(facade->GetInputBusCount(), 2, 512, 0.25f), out(1, 2, 512);
    // Runs one host block whose settings depend on i, so that neighbouring blocks differ in
    // learned parameter, trigger, bypass and length. The lengths cycle through 512, 480 and 448
    // samples, and the change offsets 100 and 300 lie inside even the shortest.
    const auto block = [&](int i, bool counted)
    {
        // Alternates from block to block, so that the switch-off with its restore of depth happens
        // again and again, not just once.
        restoring.Enabled.boolean.value = i % 2 == 0;
        // Cutoff is used in counted block 5 alone, where 5 % 3 = 2 would otherwise give mix. The
        // uncounted blocks 0 to 3 send depth, mix, mix, depth, so cutoff is still new to modulator
        // 2 when counting starts.
        dsp.learnIndex = counted && i == 5 ? cutoff : (i % 3 == 0 ? depth : mix);
        dsp.learnValue = 0.1 * (i % 7);
        facade->ScheduleParameterChange(100, trigger, i % 2 == 0 ? 1.0 : 0.0);
        facade->ScheduleParameterChange(300, mix, 0.05 * (i % 5));
        // The bypass fades in and out, now and then in the middle of a block.
        facade->SetBypass(i % 3 == 1, 200);
        facade->ProcessBlock(in.Table(), out.Table(), 512 - 32 * (i % 3), true);
    };
    // These blocks go through all three lengths and both trigger values before the probe exists,
    // so work done only in the first blocks is not counted.
    for (int i = 0; i < 4; ++i)
        block(i, false);

    YAllocationProbe probe;
    for (int i = 0; i < 8; ++i)
        block(i, true);
    // Read before Idle, because the main thread makes the new targets there and may allocate for
    // them.
    EXPECT_EQ(0, probe.Count());

    // What the blocks did shows on the main thread.
    dsp.learnSink = nullptr;
    facade->Idle();
    // One step per rise of the trigger; each block's change is seen by the next block.
    EXPECT_EQ(6u, plugin.presetSteps.size());
    // An assertion rather than an expectation, because the next lines index the targets up to 3.
    ASSERT_EQ(4, learningNew.GetTargetCount());
    EXPECT_EQ(depth, learningNew.Targets[1]->ParameterIndex);
    EXPECT_EQ(mix, learningNew.Targets[2]->ParameterIndex);
    EXPECT_EQ(cutoff, learningNew.Targets[3]->ParameterIndex);
    // The lowest learn value for mix is 0, from counted block 7 with 0.1 * (7 % 7). The others are
    // 0.1, 0.2 and 0.4, after the 0.5 sent at the start.
    EXPECT_EQ(0.0, learning.Targets[1]->RecordedMin);
    EXPECT_TRUE(plugin.ModulationActive);
    EXPECT_GT(host.sent, 0);
}

namespace
{
class MIDIListener : public YEventTarget
{
public:
    // Does nothing but count, so the handler adds no allocation of its own to the probe's result.
    void OnController(YOnItemParams<YMIDIControlPair>*) { ++controllers; }
    int controllers = 0;
};
} // namespace

TEST_F(YEffectBaseAllocationTest, ModulatorsMultiparametersAndMIDIInputAllocateNothing)
{
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    YConfigure(*facade, 48000.0, 512);
    MIDIListener listener;
    plugin.OnMIDIControllerReceived.AddHandler(&listener, &MIDIListener::OnController);

    const int32_t mix = YFindParameter(*facade, "Mix - Mix");
    const int32_t depth = YFindParameter(*facade, "Depth - Filter - Envelope - Depth");
    const int32_t cutoff = YFindParameter(*facade, "Cutoff - Filter - Cutoff");
    // Points one entry of a modulator or multiparameter at a host parameter and switches it on.
    // The owner's descriptors are refreshed last, so that they are built from the new index and
    // state.
    const auto target =
        [&](Adapter::YParameterToEditContainerBase& owner, Adapter::YParameterToEdit& entry, int32_t index)
    {
        Adapter::SetTargetParameter(entry, index, plugin);
        entry.ParameterEnabled = true;
        owner.RefreshTargetDescriptors();
    };
    // The four modulators run every source; a second target of the first drives a multiparameter.
    const Adapter::YLFOMode modes[4] = {Adapter::YLFOMode::Normal, Adapter::YLFOMode::Envelope,
                                        Adapter::YLFOMode::MIDIEnvelope, Adapter::YLFOMode::Random};
    for (int i = 0; i < 4; ++i)
    {
        Adapter::YLFO& m = *plugin.LFOs[i];
        m.Enabled.boolean.value = true;
        m.Mode = modes[i];
        target(m, m.GetFirstTarget(), i % 2 == 0 ? mix : cutoff);
    }
    Adapter::YLFO& follower = *plugin.LFOs[1];
    follower.FollowerSideChain.enabled = true;
    follower.FollowerBandpassMin.number.value = 2.0;
    follower.FollowerMaximize = true;
    follower.AutomationW = true;
    follower.PhaseSyncGroup = 1;
    Adapter::YLFO& shaped = *plugin.LFOs[0];
    shaped.PhaseSyncGroup = 1;
    shaped.HostSync.enabled = true;
    auto& shapedSecond = shaped.AddTarget();
    // This builds a chain: modulator 0 drives the first multiparameter, which in turn drives depth
    // through its own first target below.
    target(shaped, shapedSecond, plugin.MultiParameters[0]->HostParameter->firstIndex);
    shapedSecond.ShapeEnabled = true;
    Adapter::YLFO& envelope = *plugin.LFOs[2];
    envelope.ActionOnTrigger = Adapter::YLFOEnvelopeAction::StartForced;
    Adapter::YLFO& random = *plugin.LFOs[3];

    // Multiparameters: gliding, switching, banks.
    Adapter::YMultiParameter& glide = *plugin.MultiParameters[0];
    glide.Speed.number.value = 0.05;
    target(glide, glide.GetFirstTarget(), depth);
    Adapter::YMultiParameter& toggle = *plugin.MultiParameters[1];
    toggle.Mode = Adapter::YMultiParameterMode::Switch;
    toggle.SwitchTime.number.value = 0.01;
    target(toggle, toggle.GetFirstTarget(), depth);
    Adapter::YMultiParameter& banks = *plugin.MultiParameters[2];
    banks.Mode = Adapter::YMultiParameterMode::Banks;
    target(banks, banks.GetFirstTarget(), mix);

    // MIDI: a controller record, note controllers and the preset control.
    plugin.ControllersEnabled = true;
    plugin.Controllers[0]->Enabled.boolean.value = true;
    // Controller is left as it is. A new record has 1 there, the same number as the preset control
    // below, so one controller message in each block can serve both.
    plugin.Controllers[0]->ParameterIndex = mix;
    plugin.NoteControllersEnabled = true;
    plugin.NoteControllers[0]->Enabled.boolean.value = true;
    plugin.NoteControllers[0]->ParameterIndex = cutoff;
    plugin.NoteControllers[1]->Enabled.boolean.value = true;
    plugin.NoteControllers[1]->Mode = YNoteControllerAssignment::YNoteControllerMode::Switch;
    plugin.NoteControllers[1]->ParameterIndex = depth;
    plugin.PreviousNextPresetController.enabled = true;
    plugin.PreviousNextPresetController.controller = 1;
    // A running arpeggiator over the played notes.
    plugin.Arp = std::make_unique<Adapter::YArp>();
    plugin.Arp->Owner = &plugin;
    plugin.Arp->Enabled.boolean.value = true;
    plugin.Arp->Rate.integer.value = 9;
    plugin.Arp->Octaves.integer.value = 3;
    plugin.Arp->Shuffle.number.value = 0.5;
    plugin.Arp->RandomizeAll();

    YHostBuffers in(facade->GetInputBusCount(), 2, 512, 0.25f), out(1, 2, 512);
    // Runs one block with fresh audio, changed modulator modes, parameter changes and MIDI, all
    // derived from i. The caller keeps i running from the uncounted blocks into the counted ones,
    // so the patterns continue without a restart.
    const auto block = [&](int i)
    {
        // Writes a sine of amplitude 0.5 and silences every third block, so the level falls and
        // rises again for the follower and the audio trigger. The phase assumes 512 samples a
        // block, so after a shorter block the wave jumps by 32 or 64 samples.
        for (auto& channel : in.data)
            for (size_t s = 0; s < channel.size(); ++s)
                channel[s] = float(0.5 * std::sin(0.05 * double(s + 512 * i))) * (i % 3 == 0 ? 0.0f : 1.0f);
        envelope.EnvelopeTrigger =
            i % 2 == 0 ? Adapter::YLFOEnvelopeMode::Audio : Adapter::YLFOEnvelopeMode::MIDI;
        random.Mode = i % 2 == 0 ? Adapter::YLFOMode::Random : Adapter::YLFOMode::Pitch;
        // Random mode runs only in even blocks, hence the period of four: blocks 0, 4, 8 are
        // Smooth and blocks 2, 6, 10 are Steps. With i % 2 here, one of the two would never run in
        // Random mode.
        random.RandomMode = i % 4 < 2 ? Adapter::YLFORandomMode::Smooth : Adapter::YLFORandomMode::Steps;
        follower.FollowerAttack.number.value = 0.01 + 0.001 * i; // a change waits for the main thread
        facade->ScheduleParameterChange(10, glide.HostParameter->firstIndex, 0.1 * (i % 10));
        facade->ScheduleParameterChange(20, toggle.HostParameter->firstIndex, i % 4 < 2 ? 1.0 : 0.0);
        facade->ScheduleParameterChange(30, banks.HostParameter->firstIndex, 0.3 * (i % 4));
        // Note on, controller 1, pitch bend, channel pressure, note off and sustain pedal. The
        // notes run from 48 to 59, so 48, the note a new note controller has, returns in counted
        // blocks 12 and 24. The pedal goes down at the end of odd blocks, so the next block's note
        // off arrives while it is still held.
        const uint8_t messages[][4] = {
            {0x90, uint8_t(48 + i % 12), 100, 3}, {0xB0, 1, uint8_t(i * 20 % 128), 3},
            {0xE0, 0, uint8_t(i * 8 % 128), 3},   {0xD0, 70, 0, 3},
            {0x80, uint8_t(48 + i % 12), 0, 3},   {0xB0, 64, uint8_t(i % 2 * 127), 3}};
        // The six events fall at 40, 110, 180, 250, 320 and 390, all inside the shortest block of
        // 448 samples.
        int32_t offset = 40;
        for (const auto& message : messages)
        {
            facade->ScheduleMIDIEvent(offset, message);
            offset += 70;
        }
        facade->ProcessBlock(in.Table(), out.Table(), 512 - 32 * (i % 3), true);
    };
    for (int i = 0; i < 6; ++i)
        block(i);
    // Lets the main thread finish what the first six blocks left for it before counting starts.
    facade->Idle();

    YAllocationProbe probe;
    // The 24 blocks cover the twelve-note cycle twice, and with it each combination of the
    // patterns of two, three and four blocks.
    for (int i = 6; i < 30; ++i)
        block(i);
    EXPECT_EQ(0, probe.Count());

    facade->Idle();
    EXPECT_GT(listener.controllers, 0);
    EXPECT_FALSE(plugin.presetSteps.empty());
    // The last block set the attack to 0.01 + 0.001 * 29 = 0.039. The settings in use match it
    // only because Idle ran after that block.
    EXPECT_EQ(follower.FollowerAttack.number.value, follower.FollowerSettings.Attack);
    EXPECT_GT(host.sent, 0); // the recorded modulator output
    EXPECT_GT(host.midi, 0); // the arpeggiator's notes
}

TEST_F(YEffectBaseAllocationTest, BlocksAfterRandomModulatorSettingsAllocateNothing)
{
    YPresetDataFolders folders;
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    YConfigure(*facade, 48000.0, 512);
    // Must stand directly before the randomizing call, so that no other draw uses up the fixed
    // value.
    YNextDrawIs(3); // three modulators switched on with random targets
    plugin.RandomizeModulators();
    // Stops the test if the third modulator is off, since a count of zero would then say little
    // about running modulators.
    ASSERT_TRUE(plugin.LFOs[2]->IsEnabled());

    YHostBuffers in(facade->GetInputBusCount(), 2, 512, 0.25f), out(1, 2, 512);
    // Only full blocks run here, so the lengths 480 and 448 occur for the first time while the
    // probe counts.
    for (int i = 0; i < 4; ++i)
        facade->ProcessBlock(in.Table(), out.Table(), 512, true);
    YAllocationProbe probe;
    for (int i = 0; i < 8; ++i)
        facade->ProcessBlock(in.Table(), out.Table(), 512 - 32 * (i % 3), true);
    EXPECT_EQ(0, probe.Count());
}
