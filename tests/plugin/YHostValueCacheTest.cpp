// Tests of YHostValueCache through the plug-in's GetParameterKept: values asked again only where their
// storage changed, adapters without storage always asked, a changed registry read afresh.
#include "plugin/YHostValueCache.h"

#include "tests/plugin/YPluginTestDoubles.h"

#include <gtest/gtest.h>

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
