// Tests of YHostValueCache through the plug-in's GetParameterKept: values asked again only where their
// storage changed, adapters without storage always asked, a changed registry read afresh.
#include "plugin/YHostValueCache.h"

#include "tests/plugin/YPluginTestDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{
// Parameters whose value is the stored number times `scale`; each names its number as its storage when
// `withSource` is set. Counts the values asked of it.
class YWatchedTestParameters : public YTestParameters
{
public:
    YWatchedTestParameters(int32_t count, bool withSource)
        : YTestParameters(count)
        , source(withSource)
    {
    }
    double GetValue(int32_t local) override
    {
        ++asked;
        return values.at(size_t(local)) * scale;
    }
    const void* GetValueSource(int32_t local, int32_t& size) override
    {
        size = source ? int32_t(sizeof(double)) : 0;
        return source ? &values.at(size_t(local)) : nullptr;
    }
    bool source;
    double scale = 2.0;
    int asked = 0;
};
} // namespace

TEST(YHostValueCacheTest, ValuesAreAskedAgainOnlyWhereTheirStorageChanged)
{
    YCountingPlugin plugin;
    YWatchedTestParameters watched(3, true);
    YWatchedTestParameters plain(2, false);
    plugin.AddAutomationAdapter(&watched);
    plugin.AddAutomationAdapter(&plain);
    plugin.FinishAutomationAdapters();
    watched.values = {0.1, 0.2, 0.3};
    plain.values = {0.4, 0.5};

    const double expected[] = {0.2, 0.4, 0.6, 0.8, 1.0};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(plugin.GetParameterKept(i), expected[i]) << i;
    const int watchedAsked = watched.asked;
    const int plainAsked = plain.asked;
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(plugin.GetParameterKept(i), expected[i]) << i;
    EXPECT_EQ(watched.asked, watchedAsked);
    EXPECT_EQ(plain.asked, plainAsked + 2);

    // A changed number is read again; a change of what the value is besides its storage (the scale
    // here, a definition for the adapters) is not the kept value's business.
    watched.values[1] = 0.25;
    plain.values[0] = 0.45;
    EXPECT_EQ(plugin.GetParameterKept(1), 0.5);
    EXPECT_EQ(plugin.GetParameterKept(3), 0.9);
    EXPECT_EQ(plugin.GetParameterKept(0), 0.2);
    EXPECT_EQ(plugin.GetParameterKept(5), 0.0);
    EXPECT_EQ(plugin.GetParameterKept(-1), 0.0);

    // The walk against reference values names the parameters that differ, in order, with their values;
    // indexes beyond the parameters read as 0.
    const double reference[] = {0.2, 0.4, 0.6, 0.8, 1.0, 0.0, 0.3};
    std::vector<std::pair<int32_t, double>> differing;
    plugin.ForEachParameterKeptDifferent(reference, 7,
                                         [&](int32_t i, double v) { differing.emplace_back(i, v); });
    EXPECT_EQ(differing, (std::vector<std::pair<int32_t, double>>{{1, 0.5}, {3, 0.9}, {6, 0.0}}));

    // A registry renumbered is read from its adapters again.
    YWatchedTestParameters added(1, true);
    added.values = {0.05};
    plugin.AddAutomationAdapter(&added);
    plugin.FinishAutomationAdapters();
    EXPECT_EQ(plugin.GetParameterKept(5), 0.1);
    plugin.RemoveAutomationAdapter(&watched);
    EXPECT_EQ(plugin.GetParameterKept(0), 0.0);
    EXPECT_EQ(plugin.GetParameterKept(3), 0.9);
}

// The one-walk read answers what the kept reads answer (indexes without an adapter and beyond the
// parameters as 0) and keeps nothing: the first kept read afterwards still fills from the adapters.
TEST(YHostValueCacheTest, AReadOfEveryValueAnswersTheKeptValuesWithoutKeepingThem)
{
    YCountingPlugin plugin;
    YWatchedTestParameters watched(3, true);
    YWatchedTestParameters plain(2, false);
    plugin.AddAutomationAdapter(&watched);
    plugin.AddAutomationAdapter(&plain);
    plugin.FinishAutomationAdapters();
    watched.values = {0.1, 0.2, 0.3};
    plain.values = {0.4, 0.5};

    std::vector<double> once(7, -1.0);
    plugin.GetParametersOnce(once.data(), 7);
    EXPECT_EQ(once, (std::vector<double>{0.2, 0.4, 0.6, 0.8, 1.0, 0.0, 0.0}));
    EXPECT_EQ(watched.asked, 3);
    plugin.GetParametersOnce(once.data(), 2);
    EXPECT_EQ(watched.asked, 5); // nothing kept: asked again
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(plugin.GetParameterKept(i), once[size_t(i)]) << i;
    EXPECT_EQ(watched.asked, 8); // the kept reads filled from the adapters
    plugin.GetParametersOnce(nullptr, 0);
}

namespace
{
// Two sourced parameters, one without storage, another sourced one: the walks below run on a plug-in of
// these adapters.
struct YWalkedPlugin
{
    YWalkedPlugin()
    {
        for (YWatchedTestParameters* adapter : {&first, &plain, &last})
            plugin.AddAutomationAdapter(adapter);
        plugin.FinishAutomationAdapters();
        first.values = {0.1, 0.2};
        plain.values = {0.3};
        last.values = {0.4};
    }
    YCountingPlugin plugin;
    YWatchedTestParameters first{2, true};
    YWatchedTestParameters plain{1, false};
    YWatchedTestParameters last{1, true};
};
} // namespace

TEST(YHostValueCacheTest, AWalkReadsEachValueAsALoopOfReadsWouldAtItsTurn)
{
    // Each case's visit of index 1 changes something; the walk must see what a loop of GetParameterKept
    // calls doing the same sees: a later value moved, an earlier one moved (not read again), a value moved
    // back to the kept bits, the registry renumbered under the walk.
    const struct
    {
        const char* what;
        std::function<void(YWalkedPlugin&)> change;
    } cases[] = {
        {"nothing", [](YWalkedPlugin&) {}},
        {"a later sourced value", [](YWalkedPlugin& p) { p.last.values[0] = 0.45; }},
        {"a later plain value", [](YWalkedPlugin& p) { p.plain.values[0] = 0.35; }},
        {"an earlier value", [](YWalkedPlugin& p) { p.first.values[0] = 0.15; }},
        {"a later value and back",
         [](YWalkedPlugin& p)
         {
             p.last.values[0] = 0.45;
             p.plugin.GetParameterKept(3);
             p.last.values[0] = 0.4;
         }},
        {"the registry", [](YWalkedPlugin& p) { p.plugin.RemoveAutomationAdapter(&p.first); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const int32_t count : {0, 4, 6})
        {
            SCOPED_TRACE(count);
            YWalkedPlugin looped;
            YWalkedPlugin walked;
            // Both kept once, as a load's earlier walks leave them.
            for (int32_t i = 0; i < 4; ++i)
            {
                looped.plugin.GetParameterKept(i);
                walked.plugin.GetParameterKept(i);
            }
            std::vector<std::pair<int32_t, double>> expected;
            for (int32_t i = 0; i < count; ++i)
            {
                expected.emplace_back(i, looped.plugin.GetParameterKept(i));
                if (i == 1)
                    c.change(looped);
            }
            std::vector<std::pair<int32_t, double>> seen;
            walked.plugin.ForEachParameterKept(count,
                                               [&](int32_t i, double value)
                                               {
                                                   seen.emplace_back(i, value);
                                                   if (i == 1)
                                                       c.change(walked);
                                               });
            EXPECT_EQ(expected, seen);
            EXPECT_EQ(looped.first.asked + looped.plain.asked + looped.last.asked,
                      walked.first.asked + walked.plain.asked + walked.last.asked);
        }
    }
}

TEST(YHostValueCacheTest, AWalkOfAPluginNotYetReadFillsItsValuesFirst)
{
    YWalkedPlugin walked;
    std::vector<double> seen;
    walked.plugin.ForEachParameterKept(5, [&](int32_t, double value) { seen.push_back(value); });
    EXPECT_EQ((std::vector<double>{0.2, 0.4, 0.6, 0.8, 0.0}), seen);
}
