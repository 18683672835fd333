// Tests of the plug-in's random settings: full, from presets, of the multiparameters and of the modulators.
#include "core/YRandom.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "presets/YPresetTestSupport.h"
#include "presets/YRandomTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Records the hold counter while random settings are applied and every full randomisation.
class RandomRecordingPlugin : public YTestEffectPlugin
{
public:
    // The amount is noted before the base class runs, so a full randomisation started from inside
    // the smart one is counted too.
    void GenerateRandomSettings(double amount) override
    {
        fullRuns.push_back(amount);
        YTestEffectPlugin::GenerateRandomSettings(amount);
    }
    void AfterRandomSettings() override
    {
        // The counter is read on entry, while the run that calls this hook still has its hold
        // raised.
        holdsSeen.push_back(automationHoldCounter.load());
        YTestEffectPlugin::AfterRandomSettings();
    }
    std::vector<double> fullRuns;
    std::vector<int32_t> holdsSeen;
};

// SetUp builds a default plug-in through Make, and a test that needs other options calls Make
// again, which replaces the facade and looks the parameter indexes up anew. The host is declared
// before the facade, so it outlives the plug-in that holds its address.
class YAudioEffectPluginToAudioPluginAdapterRandomTest : public ::testing::Test
{
protected:
    void SetUp() override { Make({}); }
    void Make(YEffectTestDSPObject::Options options)
    {
        // The options reach the DSP object through a static member, which is why they are set just
        // before the plug-in is created and put back to the defaults straight after. Otherwise an
        // object created later would inherit them.
        YEffectTestDSPObject::next = options;
        facade = YEffectPluginFacade::Create(std::make_unique<RandomRecordingPlugin>(), YTestIdentity());
        YEffectTestDSPObject::next = {};
        // A failed assertion leaves this function only. In SetUp that also keeps the test body
        // from running, but a test that calls Make itself would carry on.
        ASSERT_NE(nullptr, facade);
        YConfigure(*facade);
        facade->SetAdapter(&host);
        mix = YFindParameter(*facade, "Mix - Mix");
        depth = YFindParameter(*facade, "Depth - Filter - Envelope - Depth");
        cutoff = YFindParameter(*facade, "Cutoff - Filter - Cutoff");
        for (int record :
             {YEffectTestDSPObject::Mix, YEffectTestDSPObject::Depth, YEffectTestDSPObject::Cutoff})
            YDspOf(*facade).records[record].SetFlag(YPluginParameterDescriptor::FlagRandomize, true);
        // The state is set last, so draws made while the plug-in is being built cannot shift the
        // sequence a test sees.
        YSetRandomState(20261217);
    }
    // The cast holds because Make creates no other kind of plug-in.
    RandomRecordingPlugin& Plugin() { return static_cast<RandomRecordingPlugin&>(facade->GetPlugin()); }
    // The DSP object's three numbers, made randomisable (composite parameters draw their own shapes).
    std::vector<double> Values()
    {
        std::vector<double> values;
        for (int32_t index : {mix, depth, cutoff})
            values.push_back(facade->GetParameter(index));
        return values;
    }
    // Modulator `index` enabled (or not) with one target on `parameter` holding `stored`.
    void Bind(int index, bool enabled, int32_t parameter, double stored)
    {
        Adapter::YLFO& m = *Plugin().LFOs[index];
        Adapter::SetTargetParameter(m.GetFirstTarget(), parameter, Plugin());
        m.GetFirstTarget().ParameterEnabled = true;
        // The backup is written after the target has been bound, so it ends up as `stored`
        // whatever the binding put there.
        m.GetFirstTarget().ValueBackup = stored;
        m.Enabled.boolean.value = enabled;
    }

    YPresetDataFolders folders;
    YEffectBaseConfiguration configuration;
    YCountingHost host;
    std::unique_ptr<YEffectPluginFacade> facade;
    int32_t mix = -1;
    int32_t depth = -1;
    int32_t cutoff = -1;
};
} // namespace

TEST_F(YAudioEffectPluginToAudioPluginAdapterRandomTest,
       TheAmountDecidesWhatMovesAndWhetherTheSubSystemsFollow)
{
    struct Case
    {
        double amount;
        bool parametersMove;
        // Zero changes nothing, a small amount moves the parameters alone, and the full amount
        // also reaches the sub-systems. The multiparameter's name is the probe for the last: a
        // sub-system run empties it.
        bool subSystemsFollow;
    } cases[] = {{0.0, false, false}, {0.1, true, false}, {1.0, true, true}};
    for (const Case& c : cases)
    {
        // The name is set again in each round, since a run that reaches the sub-systems leaves it
        // empty.
        Plugin().MultiParameters[0]->Name = "Drive";
        const std::vector<double> before = Values();
        Plugin().GenerateRandomSettings(c.amount);
        // The vectors differ as soon as one of the three values moves, so the check does not ask
        // for all of them to change.
        EXPECT_EQ(c.parametersMove, before != Values()) << c.amount;
        EXPECT_EQ(c.subSystemsFollow, Plugin().MultiParameters[0]->Name.IsEmpty()) << c.amount;
    }
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterRandomTest, TheHoldIsRaisedForTheRunAndNeverLeftBelowZero)
{
    // A run adds one to the hold and takes it back afterwards: from 2 the hook sees 3 and the end
    // is 2 again. From -3 the hook sees -2, but the end is 0, because a negative count is not
    // carried on. In the smart case the nested run sees 2 and lowers it to 1, which the outer hook
    // then sees before the count returns to 0.
    struct Case
    {
        const char* name;
        std::function<void(Adapter&)> run;
        int32_t start;
        std::vector<int32_t> seen; // the hold at each AfterRandomSettings
        int32_t after;
    } cases[] = {
        {"full", [](Adapter& p) { p.GenerateRandomSettings(0.1); }, 0, {1}, 0},
        {"full, held by the host", [](Adapter& p) { p.GenerateRandomSettings(0.1); }, 2, {3}, 2},
        {"full, below zero", [](Adapter& p) { p.GenerateRandomSettings(0.1); }, -3, {-2}, 0},
        // Without presets the smart run nests a full one, which lowers its own hold.
        {"smart", [](Adapter& p) { p.GenerateRandomSettingsSmart(true); }, 0, {2, 1}, 0},
        {"multiparameters", [](Adapter& p) { p.GenerateRandomSettingsForMultiParameters(1.0); }, 0, {}, 0},
    };
    for (const Case& c : cases)
    {
        Plugin().holdsSeen.clear();
        Plugin().automationHoldCounter = c.start;
        // The host's counters run on through all cases, so the messages of one run are measured as
        // a difference from this value.
        const int sent = host.sent;
        std::vector<double> before;
        for (int32_t index = 0; index < facade->GetParameterCount(); ++index)
            before.push_back(facade->GetParameter(index));
        c.run(Plugin());
        EXPECT_EQ(c.seen, Plugin().holdsSeen) << c.name;
        EXPECT_EQ(c.after, Plugin().automationHoldCounter.load()) << c.name;
        // Held or not, the run ends with the host hearing every value it changed, each in a gesture.
        int changed = 0;
        for (int32_t index = 0; index < facade->GetParameterCount(); ++index)
            changed += facade->GetParameter(index) != before[size_t(index)] ? 1 : 0;
        // The comparison is one-sided because the host may be told about a parameter more than
        // once, or about one that ends at its old value. What must not happen is a changed value
        // without a message.
        EXPECT_LE(changed, host.sent - sent) << c.name;
        // Both totals cover the cases so far, so a gesture left open in one case would also show
        // in those after it.
        EXPECT_EQ(host.begun, host.ended) << c.name;
    }
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterRandomTest, SmartSettingsFallBackToAFullRandomisationWhenAllowed)
{
    // A folder with a single preset gives a store that exists but has too few candidates to draw
    // from, which must lead to the same fallback as having no store.
    const std::string one = "<Directory Name=\"Randomizer\">" + YRandomizerPresets("r", 1) + "</Directory>";
    struct Case
    {
        const char* name;
        const char* store; // null: no presets file
        bool allowFull;
        size_t fullRuns;
    } cases[] = {
        {"no presets, allowed", nullptr, true, 1},
        {"no presets, not allowed", nullptr, false, 0},
        {"one candidate (divisor 1), allowed", one.c_str(), true, 1},
        {"one candidate, not allowed", one.c_str(), false, 0},
    };
    for (const Case& c : cases)
    {
        // Nothing removes the file between rounds, so the cases without presets have to come first
        // in the table.
        if (c.store != nullptr)
            folders.WriteUserFile("YQuandelpresets.xml", std::string("<r>") + c.store + "</r>");
        Plugin().fullRuns.clear();
        // A named preset is put back before each run, so the empty name afterwards shows that even
        // a run that draws nothing clears it.
        Plugin().PresetManager.CurrentPreset = {"Kept", "Kept"};
        Plugin().GenerateRandomSettingsSmart(c.allowFull);
        EXPECT_EQ(c.fullRuns, Plugin().fullRuns.size()) << c.name;
        EXPECT_TRUE(Plugin().PresetManager.CurrentPreset.Name.IsEmpty()) << c.name;
    }
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterRandomTest, TheFirstDrawSwitchesOnThatManyLeadingModulators)
{
    // The loops below index four modulators, so a different count has to stop the test here.
    ASSERT_EQ(4, Plugin().LFOs.GetCount());
    for (int k = 0; k < 4; ++k)
    {
        // All four start switched on, so those from k onwards have to be switched off by the run
        // and cannot pass by having been off already.
        for (int i = 0; i < 4; ++i)
            Plugin().LFOs[i]->Enabled.boolean.value = true;
        // The remainder by 4 is k: for k = 2 the draw is 10, so modulators 0 and 1 stay on while 2
        // and 3 go off. The largest pick is 3, which leaves the last modulator off in each round.
        YNextDrawIs(8 + k); // a pick among 4
        Plugin().RandomizeModulators();
        for (int i = 0; i < 4; ++i)
        {
            Adapter::YLFO& m = *Plugin().LFOs[i];
            EXPECT_EQ(i < k, m.IsEnabled()) << "k " << k << " modulator " << i;
            if (i >= k)
                continue;
            // A switched-on modulator drives new targets and keeps their parameters' present values.
            EXPECT_TRUE(m.GetFirstTarget().ParameterEnabled);
            // The backup is what a modulator later gives back to its parameter, so for each new
            // target it has to equal the value the parameter has now.
            for (int32_t t = 0; t < m.GetTargetCount(); ++t)
                EXPECT_EQ(Plugin().GetParameter(m.Targets[t]->ParameterIndex), m.Targets[t]->ValueBackup);
        }
    }
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterRandomTest, EnabledModulatorsGiveTheirTargetsTheStoredValuesBack)
{
    struct Case
    {
        const char* name;
        std::function<void(Adapter&)> run;
        bool firstStaysEnabled;
    } cases[] = {
        {"disabling", [](Adapter& p) { p.DisableModulators(); }, false},
        {"restoring", [](Adapter& p) { p.RestoreModulatedParameters(); }, true},
    };
    for (const Case& c : cases)
    {
        // Both modulators are bound again in each round, because the disabling case leaves the
        // first one off. The stored values differ from those set next: Mix must go from 0.9 back
        // to 0.25, while Depth must stay at 0.3 and not become 0.75.
        Bind(0, true, mix, 0.25);
        Bind(1, false, depth, 0.75);
        Plugin().SetParameter(mix, false, 0.9);
        Plugin().SetParameter(depth, false, 0.3);
        c.run(Plugin());
        EXPECT_DOUBLE_EQ(0.25, facade->GetParameter(mix)) << c.name;
        EXPECT_DOUBLE_EQ(0.3, facade->GetParameter(depth)) << c.name; // its modulator was off
        EXPECT_EQ(c.firstStaysEnabled, Plugin().LFOs[0]->IsEnabled()) << c.name;
        EXPECT_FALSE(Plugin().LFOs[1]->IsEnabled()) << c.name;
    }
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterRandomTest, OnlyNamedMultiParametersGetNewValues)
{
    Plugin().MultiParameters[0]->Name = "Drive";
    // Both multiparameters start from the same value, so the name is the difference that decides
    // which of them moves.
    Plugin().MultiParameters[1]->Value.number.value = 0.125;
    Plugin().MultiParameters[0]->Value.number.value = 0.125;
    Plugin().GenerateRandomSettingsForMultiParameters(1.0);
    EXPECT_NE(0.125, Plugin().MultiParameters[0]->GetValue());
    EXPECT_EQ(0.125, Plugin().MultiParameters[1]->GetValue());
    // The run also raises the interpolation reset flag, besides writing the new value.
    EXPECT_TRUE(Plugin().interpolationReset.load());
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterRandomTest, OnlyAnEnabledArpeggiatorDrawsNewSettings)
{
    Plugin().Arp = std::make_unique<Adapter::YArp>();
    // This arpeggiator is created by the test and not by the plug-in, so its owner has to be set
    // by hand.
    Plugin().Arp->Owner = &Plugin();
    for (bool enabled : {false, true})
    {
        Adapter::YArp& arp = *Plugin().Arp;
        // Both rounds use the same arpeggiator, so its matrices are brought back to their initial
        // state to make the comparison with a fresh one meaningful.
        arp.ResetMatrices();
        arp.Enabled.boolean.value = enabled;
        Adapter::YArp fresh;
        Plugin().GenerateSubSystemRandomSettings();
        // Without presets the settings stay, but the matrices are drawn anew.
        EXPECT_EQ(!enabled, std::memcmp(fresh.NoteMatrix, arp.NoteMatrix, sizeof(fresh.NoteMatrix)) == 0)
            << enabled;
    }
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterRandomTest,
       AGeneratorKeepsItsModulatorTargetsAndComputesItsOutputGain)
{
    YEffectTestDSPObject::Options options;
    options.generator = true;
    // This replaces the plug-in from SetUp, so the binding and the gain reference below must come
    // after it. Either would otherwise refer to the old plug-in.
    Make(options);
    Bind(0, true, mix, 0.25);
    double& outputGain = YDspOf(*facade).records[YEffectTestDSPObject::OutputGain].number.value;
    // Starting at zero lets the last check tell a computed gain from one that was left alone.
    outputGain = 0.0;
    // The full amount is the one that makes the sub-systems follow, so the unchanged target is due
    // to the generator and not to a small amount.
    Plugin().GenerateRandomSettings(1.0);
    // Its host parameters may move, but no new targets are drawn.
    EXPECT_EQ(1, Plugin().LFOs[0]->GetTargetCount());
    EXPECT_EQ(mix, Plugin().LFOs[0]->GetFirstTarget().ParameterIndex);
    EXPECT_EQ(0.25, Plugin().LFOs[0]->GetFirstTarget().ValueBackup);
    EXPECT_NE(0.0, outputGain);
}
