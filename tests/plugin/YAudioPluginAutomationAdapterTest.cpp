// Tests of YAudioPlugin::AutomationAdapter: sending to the host, the hold counter and randomisation.
#include "plugin/YAudioPluginAutomationAdapter.h"

#include "core/YRandom.h"
#include "plugin/YPluginTestDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Checks how adapters map their own parameter numbers to plug-in indexes, send values to a host,
// leave the registry and randomise themselves. Sends pass from an adapter through its plug-in to a
// recording host, which keeps pairs of index and value. The fixture registers two parameters and
// then three, so the first adapter covers indexes 0 and 1 and the second 2 to 4.
// FinishAutomationAdapters follows the registrations because it settles that numbering. The
// randomising tests need no plug-in and replay the random generator beside the adapter.
struct Fixture
{
    Fixture()
    {
        plugin.adapter = &host;
        plugin.AddAutomationAdapter(&first);
        plugin.AddAutomationAdapter(&second);
        plugin.FinishAutomationAdapters();
        second.values = {0.1, 0.2, 0.9};
    }
    YRecordingHost host;
    YCountingPlugin plugin;
    YTestParameters first{2};
    YTestParameters second{3};
};
using Sent = std::vector<std::pair<int32_t, double>>;
} // namespace

TEST(YAudioPluginAutomationAdapterTest, HoldCounterDecidesWhetherValuesAreSent)
{
    const struct
    {
        int32_t hold;
        Sent sent;
    } cases[] = {{1, {}}, {5, {}}, {0, {{3, 0.2}}}, {-1, {{3, 0.2}}}};
    for (const auto& c : cases)
    {
        Fixture f;
        f.plugin.automationHoldCounter = c.hold;
        f.second.SendAutomation(1);
        EXPECT_EQ(f.host.automation, c.sent) << c.hold;
    }
}

TEST(YAudioPluginAutomationAdapterTest, SendsGivenAndNudgedValues)
{
    const struct
    {
        double value;
        // Two values are expected per call: a nudged one, then the exact one, so the host ends on
        // the true value. The nudge goes down by 1e-10, as from 0.5, but up from 0.0 and from
        // exactly 1e-10, which becomes 2e-10.
        Sent sent;
    } cases[] = {
        {0.0, {{2, 1e-10}, {2, 0.0}}},
        {0.5, {{2, 0.5 - 1e-10}, {2, 0.5}}},
        {1e-10, {{2, 2e-10}, {2, 1e-10}}},
    };
    for (const auto& c : cases)
    {
        Fixture f;
        f.second.SendAutomationValueWithChange(0, c.value);
        // Must stop the test on a mismatch, since the loop below indexes the recorded list by the
        // expected size.
        ASSERT_EQ(f.host.automation.size(), c.sent.size());
        for (size_t i = 0; i < c.sent.size(); ++i)
        {
            EXPECT_EQ(f.host.automation[i].first, c.sent[i].first);
            EXPECT_DOUBLE_EQ(f.host.automation[i].second, c.sent[i].second);
        }
    }
    Fixture f;
    // The plain send passes the given value once, without a nudge.
    f.first.SendAutomationValue(1, 0.125);
    EXPECT_EQ(f.host.automation, (Sent{{1, 0.125}}));
}

TEST(YAudioPluginAutomationAdapterTest, SendAllAutomationSendsEveryParameterInOrder)
{
    Fixture f;
    f.second.SendAllAutomation();
    EXPECT_EQ(f.host.automation, (Sent{{2, 0.1}, {3, 0.2}, {4, 0.9}}));
    f.host.automation.clear();
    // With the earlier records cleared, an empty list shows that the hold counter also stops the
    // bulk send.
    f.plugin.automationHoldCounter = 1;
    f.second.SendAllAutomation();
    EXPECT_TRUE(f.host.automation.empty());
}

TEST(YAudioPluginAutomationAdapterTest, AdapterWithoutPluginSendsNothing)
{
    // Never registered, taken out of the registry, or outliving its plug-in: no path reaches a host.
    enum class How
    {
        NeverRegistered,
        Removed,
        PluginDied,
    };
    for (How how : {How::NeverRegistered, How::Removed, How::PluginDied})
    {
        SCOPED_TRACE(int(how));
        YRecordingHost host;
        YTestParameters loose(2);
        // Held by pointer so that it can die before the adapter; the host and the adapter are
        // declared earlier and outlive it.
        auto plugin = std::make_unique<YCountingPlugin>();
        plugin->adapter = &host;
        if (how != How::NeverRegistered)
        {
            plugin->AddAutomationAdapter(&loose);
            plugin->FinishAutomationAdapters();
            // Proves that the link existed, so the null pointer found later comes from the removal
            // or the plug-in's death.
            ASSERT_EQ(loose.plugin, plugin.get());
        }
        if (how == How::Removed)
            plugin->RemoveAutomationAdapter(&loose);
        if (how == How::PluginDied)
            plugin.reset();
        // The back pointer has to be cleared when the plug-in goes, or the four sends below would
        // reach a destroyed object.
        EXPECT_EQ(loose.plugin, nullptr);
        loose.SendAutomation(0);
        loose.SendAutomationValue(1, 0.5);
        loose.SendAutomationValueWithChange(0, 0.5);
        loose.SendAllAutomation();
        EXPECT_TRUE(host.automation.empty());
    }
}

TEST(YAudioPluginAutomationAdapterTest, AnAdapterThatDiesFirstLeavesTheRegistry)
{
    YRecordingHost host;
    YCountingPlugin plugin;
    plugin.adapter = &host;
    YTestParameters kept(2);
    {
        // Registered first, it takes indexes 0 to 2 and leaves 3 and 4 to the other adapter. It
        // dies at the end of this scope while the plug-in lives on.
        YTestParameters brief(3);
        plugin.AddAutomationAdapter(&brief);
        plugin.AddAutomationAdapter(&kept);
        plugin.FinishAutomationAdapters();
        EXPECT_EQ(plugin.GetAutomationAdapterCount(), 2);
    }
    // The indexes of the adapter that died answer nothing; the others keep theirs.
    EXPECT_EQ(plugin.GetAutomationAdapterCount(), 1);
    EXPECT_EQ(plugin.TryFindAutomationAdapter(0), nullptr);
    EXPECT_EQ(plugin.TryFindAutomationAdapter(3), &kept);
    // Index 4 still maps to 4 - 3 = 1 in the surviving adapter. The host list checked below has a
    // single entry, so this call itself sends nothing.
    plugin.SetParameter(4, false, 0.25);
    EXPECT_EQ(kept.values[1], 0.25);
    kept.SendAutomation(1);
    EXPECT_EQ(host.automation, (Sent{{4, 0.25}}));
}

TEST(YAudioPluginAutomationAdapterTest, RemovingAnyAdapterLeavesTheOthersTheirIndexesAndNames)
{
    // Adapters "A" (indexes 0, 1), "B" (2) and "C" (3, 4), interpolated; one of them leaves.
    const char* names[] = {"A", "B", "C"};
    const int32_t firsts[] = {0, 2, 3};
    for (int removed = 0; removed < 3; ++removed)
    {
        SCOPED_TRACE(removed);
        YCountingPlugin plugin;
        std::vector<std::unique_ptr<YTestParameters>> adapters;
        for (int i = 0; i < 3; ++i)
        {
            adapters.push_back(std::make_unique<YTestParameters>(i == 1 ? 1 : 2, names[i], true));
            plugin.AddAutomationAdapter(adapters.back().get());
        }
        plugin.FinishAutomationAdapters();
        // Full names join the adapter's name and the parameter's, and C starts at index 3, so its
        // P1 is 4.
        ASSERT_EQ(plugin.FindParameterByID(YString("C - P1")), 4);
        // Removal only unregisters: the vector still owns the adapter, which stays alive for the
        // checks below.
        plugin.RemoveAutomationAdapter(adapters[size_t(removed)].get());
        EXPECT_EQ(plugin.GetAutomationAdapterCount(), 2);
        EXPECT_EQ(plugin.TryFindAutomationAdapter(firsts[removed]), nullptr);
        EXPECT_EQ(plugin.FindParameterByID(YJoinParameterNames(YString(names[removed]), YString("P0"))), -1);
        for (int i = 0; i < 3; ++i)
        {
            if (i == removed)
                continue;
            EXPECT_EQ(plugin.TryFindAutomationAdapter(firsts[i]), adapters[size_t(i)].get()) << i;
            EXPECT_EQ(plugin.FindParameterByID(YJoinParameterNames(YString(names[i]), YString("P0"))),
                      firsts[i]);
            plugin.SetParameter(firsts[i], false, 0.25);
            EXPECT_EQ(adapters[size_t(i)]->values[0], 0.25) << i;
        }
        // One registered after the numbering starts nowhere in particular and is found all the same.
        YTestParameters late(1, "D");
        // No FinishAutomationAdapters follows, so removal has to work for an adapter that was
        // never numbered.
        plugin.AddAutomationAdapter(&late);
        plugin.RemoveAutomationAdapter(&late);
        EXPECT_EQ(plugin.GetAutomationAdapterCount(), 2);
        EXPECT_EQ(late.plugin, nullptr);
    }
}

TEST(YAudioPluginAutomationAdapterTest, RandomizeMovesWithinTheAmount)
{
    const uint32_t seed = 2024;
    for (double amount : {0.0, 0.25, 0.5, 0.999})
    {
        SCOPED_TRACE(amount);
        YTestParameters p(50);
        // Spreads the start values evenly from 0 to 1, so that moves near both ends run into the
        // limits.
        for (size_t i = 0; i < p.values.size(); ++i)
            p.values[i] = double(i) / 49.0;
        const std::vector<double> before = p.values;
        // Seeded right before the call, because any draw in between would shift the sequence
        // replayed below.
        YSetRandomState(seed);
        p.Randomize(amount);
        // A naive replay of the generator gives each new value.
        uint32_t x = seed;
        for (size_t i = 0; i < before.size(); ++i)
        {
            // Unsigned arithmetic wraps at 32 bits, which the replay relies on. One step is taken
            // per parameter, in index order.
            x = x * 214013u + 2531011u;
            const double r = double((x >> 16) & 0x7fff) / 32767.0;
            // With amount 0.25, a start of 0.1 and r = 0.1, the move is -0.4 * 2 * 0.25 = -0.2;
            // the result of -0.1 is then limited to 0.
            double expected = before[i] + (r - 0.5) * 2.0 * amount;
            expected = expected < 0.0 ? 0.0 : (expected > 1.0 ? 1.0 : expected);
            EXPECT_DOUBLE_EQ(p.values[i], expected);
            // The small slack covers rounding in the subtraction.
            EXPECT_LE(std::fabs(p.values[i] - before[i]), amount + 1e-12);
            EXPECT_TRUE(p.setCalls[i].noNotify);
        }
    }
}

TEST(YAudioPluginAutomationAdapterTest, FullRandomizeTakesFreshDraws)
{
    YTestParameters p(4);
    YSetRandomState(7);
    // At the full amount the draw replaces the old value instead of moving it. From 0 with a draw
    // of 0.75, the moving formula would give 0.5, but 0.75 is expected.
    p.Randomize(1.0);
    uint32_t x = 7;
    for (double value : p.values)
    {
        x = x * 214013u + 2531011u;
        EXPECT_DOUBLE_EQ(value, double((x >> 16) & 0x7fff) / 32767.0);
    }
    YTestParameters fixed(2);
    // A parameter that may not be randomised gets no set call at all, not even one with its old
    // value.
    fixed.randomizable = false;
    fixed.Randomize(1.0);
    EXPECT_TRUE(fixed.setCalls.empty());
}

TEST(YAudioPluginAutomationAdapterTest, DefaultsOfTheBase)
{
    YAudioPlugin::AutomationAdapter adapter;
    EXPECT_EQ(adapter.count, 1);
    EXPECT_EQ(adapter.firstIndex, 0);
    EXPECT_TRUE(adapter.owned);
    EXPECT_FALSE(adapter.temporary);
    EXPECT_EQ(adapter.plugin, nullptr);
    EXPECT_EQ(adapter.GetType(0), 1);
    EXPECT_DOUBLE_EQ(adapter.GetDefaultValue(0), 0.5);
    // Parsing takes the leading number and ignores the unit after it.
    EXPECT_DOUBLE_EQ(adapter.ParseValueName(0, YString("0.75 dB")), 0.75);
    adapter.identifier = "Group";
    EXPECT_EQ(adapter.GetGroupName(0), YString("Group"));
    EXPECT_EQ(YJoinParameterNames(YString("a"), YString("b")), YString("a - b"));
    EXPECT_EQ(YJoinParameterNames(YString(""), YString("b")), YString("b"));
    EXPECT_EQ(YJoinParameterNames(YString("a"), YString("")), YString("a"));
}
