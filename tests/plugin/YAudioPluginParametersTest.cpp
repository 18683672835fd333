// Tests of the plug-in object's parameter registry: numbering, host operations, identifiers and names.
#include "core/YRandom.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YPluginTestDoubles.h"
#include "plugin/parameters/ParameterMainBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// A plug-in with adapters of the given counts, registered and numbered.
struct Registry
{
    // The registry is given plain pointers, so each adapter is allocated on its own and stays put
    // while the vector grows. Numbering comes last, once all the adapters are in.
    explicit Registry(std::vector<int32_t> counts)
    {
        for (int32_t n : counts)
        {
            adapters.push_back(std::make_unique<YTestParameters>(n));
            plugin.AddAutomationAdapter(adapters.back().get());
        }
        plugin.FinishAutomationAdapters();
    }
    YTestParameters& operator[](size_t i) { return *adapters[i]; }

    YCountingPlugin plugin;
    std::vector<std::unique_ptr<YTestParameters>> adapters;
};
} // namespace

TEST(YAudioPluginParametersTest, GlobalIndexesReachTheCoveringAdapter)
{
    Registry registry({3, 1, 2});
    EXPECT_EQ(registry.plugin.GetTotalParameterCount(), 6);
    EXPECT_EQ(registry.plugin.GetHostParameterCount(), 6);
    struct Case
    {
        int32_t index;
        size_t adapter;
        int32_t local;
    };
    // The local index is the global one less the parameters of the adapters before: 5 - (3 + 1) =
    // 1 in adapter 2.
    const Case cases[] = {{0, 0, 0}, {2, 0, 2}, {3, 1, 0}, {4, 2, 0}, {5, 2, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        registry.plugin.SetParameter(c.index, false, 0.25);
        ASSERT_EQ(registry[c.adapter].setCalls.size(), 1u);
        EXPECT_EQ(registry[c.adapter].setCalls[0].local, c.local);
        EXPECT_DOUBLE_EQ(registry.plugin.GetParameter(c.index), 0.25);
        // Indexes 0 and 2 share an adapter, as do 4 and 5, so the calls are cleared to let the
        // next case expect exactly one again.
        registry[c.adapter].setCalls.clear();
    }
}

TEST(YAudioPluginParametersTest, IndexesOutsideTheRegistryGiveQuietResults)
{
    Registry registry({3, 1, 2});
    // 6 is the first index past the end of the six parameters, -1 the nearest below the start.
    for (int32_t index : {6, -1, 1000})
    {
        EXPECT_DOUBLE_EQ(registry.plugin.GetParameter(index), 0.0);
        EXPECT_EQ(registry.plugin.GetParameterName(index), YString());
        EXPECT_EQ(registry.plugin.GetParameterID(index), YString());
        EXPECT_EQ(registry.plugin.GetParameterType(index), 0);
        registry.plugin.SetParameter(index, false, 0.3);
    }
    for (auto& adapter : registry.adapters)
        EXPECT_TRUE(adapter->setCalls.empty());
    // The lookup of an adapter throws where the getters above return a zero or an empty string, so
    // code that calls it directly needs an index in range.
    EXPECT_THROW(registry.plugin.FindAutomationAdapter(6), YException);
    YCountingPlugin empty;
    EXPECT_THROW(empty.FindAutomationAdapter(0), YException);
}

TEST(YAudioPluginParametersTest, SetParameterIfChangedIgnoresTinyChanges)
{
    const struct
    {
        // Added to the starting value 0.5. The limit applies to the size of the change in either
        // direction: 0.99e-7 is still ignored, while 2e-7 and -2e-7 are both set.
        double delta;
        bool set;
    } cases[] = {{5e-8, false}, {1e-7 * 0.99, false}, {2e-7, true}, {-2e-7, true}, {0.1, true}};
    for (const auto& c : cases)
    {
        // A new registry for each case keeps the comparison against 0.5 and not against what an
        // earlier case has set.
        Registry registry({1});
        registry.plugin.SetParameterIfChanged(0, false, 0.5 + c.delta);
        EXPECT_EQ(registry[0].setCalls.size(), c.set ? 1u : 0u) << c.delta;
    }
}

TEST(YAudioPluginParametersTest, HostValuesAreKeptWithinZeroToOne)
{
    const struct
    {
        double value;
        bool set;
        double stored;
    } cases[] = {{1.5, true, 1.0}, {-0.2, true, 0.0}, {std::nan(""), false, 0.5}, {INFINITY, true, 1.0}};
    // Values beyond the range, infinity included, are clamped and still set. Not-a-number has no
    // nearest bound, so it is dropped before it reaches the adapter, which keeps its 0.5.
    for (const auto& c : cases)
    {
        Registry registry({1});
        registry.plugin.SetParameter(0, false, c.value);
        EXPECT_EQ(registry[0].setCalls.size(), c.set ? 1u : 0u) << c.value;
        EXPECT_DOUBLE_EQ(registry[0].values[0], c.stored) << c.value;
    }
}

TEST(YAudioPluginParametersTest, SortingPutsTemporaryAdaptersLastAndOrdersByKey)
{
    YCountingPlugin plugin;
    plugin.SetSorting(true, 3);
    // Made with new and marked as owned, because the registry is to destroy it; the pointer must
    // not be used after DestroyTemporaryAutomationAdapters below.
    auto temporary = new YTestParameters(2, "Temp");
    temporary->temporary = true;
    temporary->owned = true;
    YTestParameters a(1, "A"), b(1, "B"), c(1, "C");
    a.orderKey = 5;
    b.orderKey = 2; // raised to the minimum key 3
    c.orderKey = 3;
    plugin.AddAutomationAdapter(temporary);
    plugin.AddAutomationAdapter(&a);
    plugin.AddAutomationAdapter(&b);
    plugin.AddAutomationAdapter(&c);
    plugin.FinishAutomationAdapters();
    ASSERT_EQ(plugin.GetAutomationAdapterCount(), 4);
    // The temporary adapter goes last though it was added first. Of the others, b is raised from 2
    // to 3 and ties with c, and the tie keeps the order of adding, so b, c, a.
    EXPECT_EQ(plugin.GetAutomationAdapter(0), &b);
    EXPECT_EQ(plugin.GetAutomationAdapter(1), &c);
    EXPECT_EQ(plugin.GetAutomationAdapter(2), &a);
    EXPECT_EQ(plugin.GetAutomationAdapter(3), temporary);
    EXPECT_EQ(b.orderKey, 3);
    // The three adapters before it have one parameter each, so its two parameters get the indexes
    // 3 and 4.
    EXPECT_EQ(temporary->firstIndex, 3);
    EXPECT_EQ(plugin.GetTotalParameterCount(), 5);
    // The host is told of the three lasting parameters only. That works because temporary ones are
    // numbered last, so their removal leaves the host's indexes 0 to 2 as they were.
    EXPECT_EQ(plugin.GetHostParameterCount(), 3);
    EXPECT_EQ(plugin.GetParameterID(4), YString("Temp - P1"));

    plugin.DestroyTemporaryAutomationAdapters();
    EXPECT_EQ(plugin.GetAutomationAdapterCount(), 3);
    // The totals follow at once, with no new FinishAutomationAdapters, and index 3 now counts as
    // outside the registry.
    EXPECT_EQ(plugin.GetTotalParameterCount(), 3);
    EXPECT_EQ(plugin.GetParameterID(3), YString());
    EXPECT_DOUBLE_EQ(plugin.GetParameter(3), 0.0);
}

TEST(YAudioPluginParametersTest, IdentifiersJoinAdapterGroupAndParameterNames)
{
    YCountingPlugin plugin;
    YTestParameters filter(2, "Filter");
    filter.names = {"Gain", "Resonance"};
    YTestParameters band(1, "Filter");
    band.identifier = "Band 2";
    band.names = {"Gain"};
    YTestParameters bare(1, "");
    bare.names = {"Mix"};
    YTestParameters nameless(1, "Solo");
    nameless.names = {""};
    for (YTestParameters* p : {&filter, &band, &bare, &nameless})
        plugin.AddAutomationAdapter(p);
    plugin.FinishAutomationAdapters();
    // The parts are joined by " - " and an empty part takes its separator with it, so "Mix" has no
    // leading and "Solo" no trailing one.
    const char* expected[] = {"Filter - Gain", "Filter - Resonance", "Filter - Band 2 - Gain", "Mix", "Solo"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(plugin.GetParameterID(i), YString(expected[i])) << i;
}

TEST(YAudioPluginParametersTest, GroupsAreTheIdentifiersPiecesButTheLastWithoutTheDescriptionsOwn)
{
    // name, identifier, description identifier, second part, parameter name -> identifier, group
    struct Case
    {
        const char* name;
        const char* identifier;
        const char* first;
        const char* second;
        const char* parameter;
        const char* id;
        const char* group;
    };
    // The group is the identifier without the description's first part, cut at its last separator.
    // "Filter - F1 - Low - High" loses "F1" and then "High", which leaves "Filter - Low": the cut
    // goes by the text, even inside a parameter name. The first part is found by its place and not
    // by its text, so "F1 - F1 - Gain" keeps the "F1" that is the adapter's name. An identifier of
    // a single piece has no group.
    const Case cases[] = {
        {"Filter", "", "F1", "", "Gain", "Filter - F1 - Gain", "Filter"},
        {"F1", "", "F1", "", "Gain", "F1 - F1 - Gain", "F1"},
        {"LFO 1", "", "Shape", "", "Shape", "LFO 1 - Shape - Shape", "LFO 1"},
        {"Filter", "", "F1", "", "Low - High", "Filter - F1 - Low - High", "Filter - Low"},
        {"Filter", "Band 2", "F1", "Left", "Gain", "Filter - Band 2 - F1 - Left - Gain",
         "Filter - Band 2 - Left"},
        {"", "", "F1", "Left", "Gain", "F1 - Left - Gain", "Left"},
        {"", "", "F1", "", "Gain", "F1 - Gain", ""},
        {"Out", "", "", "", "Gain", "Out - Gain", "Out"},
        {"Mix", "", "", "", "", "Mix", ""},
        {"", "", "", "", "", "", ""},
        // Empty pieces, separators that overlap and one at the very end.
        {"Filter", "X - ", "F1", "", "Gain", "Filter - X -  - F1 - Gain", "Filter - X - "},
        {"", " - ", "F1", "", "Gain", " -  - F1 - Gain", " - "},
        {"A", "-", "", "", "Gain", "A - - - Gain", "A - -"},
        {"Filter", "", "F1", "", "Gain - ", "Filter - F1 - Gain - ", "Filter"},
    };
    YCountingPlugin plugin;
    std::vector<std::unique_ptr<ParameterMainBase>> parameters;
    for (const Case& c : cases)
    {
        parameters.push_back(std::make_unique<ParameterMainBase>());
        ParameterMainBase& p = *parameters.back();
        // The vector here holds the parameters, so the registry must not delete them as well.
        p.owned = false;
        p.name = c.name;
        p.identifier = c.identifier;
        p.firstIdPart = c.first;
        p.secondIdPart = c.second;
        p.parameterName = c.parameter;
        plugin.AddAutomationAdapter(&p);
    }
    // Only a description's parameter hides its identifier: another adapter's middle part stays.
    YTestParameters plain(1, "Filter");
    plain.identifier = "F1";
    plain.names = {"Gain"};
    plugin.AddAutomationAdapter(&plain);
    plugin.FinishAutomationAdapters();
    // Each description adds one parameter and nothing is sorted, so case i has the global index i.
    for (int32_t i = 0; i < int32_t(std::size(cases)); ++i)
    {
        SCOPED_TRACE(cases[i].id);
        EXPECT_EQ(plugin.GetParameterID(i), YString(cases[i].id));
        EXPECT_EQ(plugin.GetParameterGroupName(i), YString(cases[i].group));
    }
    // The identifier equals that of the first case, "Filter - F1 - Gain", yet the group differs,
    // so a group can't be worked out from the identifier alone.
    EXPECT_EQ(plugin.GetParameterGroupName(int32_t(std::size(cases))), YString("Filter - F1"));
    EXPECT_EQ(plugin.GetParameterGroupName(int32_t(std::size(cases)) + 1), YString());
}

namespace
{
// Identifiers: 0 "Filter - Gain", 1 "Filter - Band 2 - Gain", 2 "Filter - Resonance",
// 3 "LFO 1 - Shape - Shape", 4 "Band 1 Frequency", 5 "Output Volume".
struct NamedRegistry
{
    // Each adapter has one parameter, so the order of this loop fixes the indexes 0 to 5 that the
    // tests below rely on.
    NamedRegistry()
    {
        filter.names = {"Gain"};
        band.identifier = "Band 2";
        band.names = {"Gain"};
        resonance.names = {"Resonance"};
        lfo.identifier = "Shape";
        lfo.names = {"Shape"};
        frequency.names = {"Band 1 Frequency"};
        volume.names = {"Output Volume"};
        for (YTestParameters* p : {&filter, &band, &resonance, &lfo, &frequency, &volume})
            plugin.AddAutomationAdapter(p);
        plugin.FinishAutomationAdapters();
    }
    YCountingPlugin plugin;
    YTestParameters filter{1, "Filter"}, band{1, "Filter"}, resonance{1, "Filter"}, lfo{1, "LFO 1"},
        frequency{1, ""}, volume{1, ""};
};
} // namespace

TEST(YAudioPluginParametersTest, FindsParametersByIdentifier)
{
    NamedRegistry registry;
    const struct
    {
        const char* identifier;
        int32_t index;
    } cases[] = {
        {"Filter - Gain", 0}, {"FILTER - band 2 - gain", 1}, {"Frequency", 4}, {"", 0},
        {"Unknown", -1},      {"Filter Gain", -1},
    };
    // Part of an identifier is enough and case doesn't matter, so "Frequency" finds "Band 1
    // Frequency" and the empty text matches the first parameter. Separators do count: "Filter
    // Gain" is contained in no identifier and gives -1.
    for (const auto& c : cases)
        EXPECT_EQ(registry.plugin.FindParameterByID(YString(c.identifier)), c.index) << c.identifier;
}

TEST(YAudioPluginParametersTest, InstancesWithTheSameParametersShareTheirIdentifiersText)
{
    YString kept;
    const char* sharedText = nullptr;
    {
        NamedRegistry first;
        kept = first.plugin.GetParameterID(3);
        // The address is kept as well as the text, since only equal addresses show that two
        // instances use one text and not two equal ones.
        sharedText = kept.GetLiteral();
        ASSERT_NE(sharedText, nullptr);
    }
    // The text outlives the instance that made it, and the next instance borrows the same.
    EXPECT_EQ(kept, YString("LFO 1 - Shape - Shape"));
    NamedRegistry second;
    EXPECT_EQ(second.plugin.GetParameterID(3).GetLiteral(), sharedText);

    // Another parameter set keeps a text of its own; a name outside 7-bit text stays a string of its own.
    const struct
    {
        const char* volumeName;
        bool shared;
    } cases[] = {{"Output Level", true}, {"Output \xb5", false}};
    for (const auto& c : cases)
    {
        NamedRegistry other;
        other.volume.names = {c.volumeName};
        // The constructor has already numbered the registry under the old name; a second pass is
        // needed for the identifiers to take up the new one.
        other.plugin.FinishAutomationAdapters();
        EXPECT_EQ(other.plugin.GetParameterID(5), YString(c.volumeName)) << c.volumeName;
        EXPECT_EQ(other.plugin.GetParameterID(0), YString("Filter - Gain")) << c.volumeName;
        // Parameter 3 reads the same in each registry, but sharing goes by the whole set: one
        // different name gives the set another text, and one name with a character above 127
        // leaves all of its identifiers without a shared text, so the pointer is null.
        const char* text = other.plugin.GetParameterID(3).GetLiteral();
        EXPECT_EQ(text != nullptr, c.shared) << c.volumeName;
        EXPECT_NE(text, sharedText) << c.volumeName;
    }
}

TEST(YAudioPluginParametersTest, EqualIdentifiersWithOtherDescriptionPartsKeepTheirOwnGroups)
{
    // "Sweep - S1 - Depth" twice: from a description whose own part is "S1" (group "Sweep") and from a
    // plain adapter whose middle part is "S1" (group "Sweep - S1"); the order they are made in is
    // irrelevant, as is a name outside 7-bit text, which keeps the identifiers in the instance.
    const struct
    {
        bool describedFirst;
        const char* otherName;
    } cases[] = {{true, "Mix"}, {false, "Mix"}, {true, "Mix \xb5"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.otherName);
        SCOPED_TRACE(c.describedFirst);
        ParameterMainBase described;
        described.owned = false;
        described.name = "Sweep";
        described.firstIdPart = "S1";
        described.parameterName = "Depth";
        YTestParameters plain(1, "Sweep");
        plain.identifier = "S1";
        plain.names = {"Depth"};
        YTestParameters other(1, "");
        other.names = {c.otherName};
        YCountingPlugin describedPlugin;
        YCountingPlugin plainPlugin;
        describedPlugin.AddAutomationAdapter(&described);
        plainPlugin.AddAutomationAdapter(&plain);
        YCountingPlugin* plugins[] = {&describedPlugin, &plainPlugin};
        // Whichever plug-in is numbered first is the one whose text could be borrowed by the
        // second, so both orders are tried.
        if (!c.describedFirst)
            std::swap(plugins[0], plugins[1]);
        for (YCountingPlugin* plugin : plugins)
        {
            plugin->FinishAutomationAdapters();
            EXPECT_EQ(plugin->GetParameterID(0), YString("Sweep - S1 - Depth"));
        }
        // Checked only after both are numbered, so that the second can't have changed the groups
        // of the first. Sharing by identifier text alone would give both plug-ins the same group.
        EXPECT_EQ(describedPlugin.GetParameterGroupName(0), YString("Sweep"));
        EXPECT_EQ(plainPlugin.GetParameterGroupName(0), YString("Sweep - S1"));
        // A parameter added later renumbers the registry and is grouped with the rest.
        describedPlugin.AddAutomationAdapter(&other);
        describedPlugin.FinishAutomationAdapters();
        EXPECT_EQ(describedPlugin.GetParameterGroupName(0), YString("Sweep"));
        EXPECT_EQ(describedPlugin.GetParameterID(1), YString(c.otherName));
        EXPECT_EQ(describedPlugin.GetParameterGroupName(1), YString());
        EXPECT_EQ(describedPlugin.GetParameterGroupName(2), YString());
        EXPECT_EQ(describedPlugin.GetParameterGroupName(-1), YString());
    }
}

TEST(YAudioPluginParametersTest, NormalisesParenthesisedNameParts)
{
    const struct
    {
        const char* name;
        const char* normalized;
    } cases[] = {
        {"Filter Gain (Band 2)", "Filter Band 2 Gain"},
        {"Gain (Band 2)", "Band 2 Gain"},
        {"(Band 2)", "Band 2 "},
        {"No parentheses", "No parentheses"},
        {"A (b) C (d)", "b A d C"},
        {"Open ( only", "Open ( only"},
        {"Close ) before (x", "Close ) before (x"},
    };
    // Each bracketed part moves in front of the word before it: in "Filter Gain (Band 2)" that
    // word is "Gain", which gives "Filter Band 2 Gain". With no word before it, the part keeps a
    // space at its end. A bracket without its partner in the right order leaves the name
    // unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(YAudioPlugin::NormalizeParameterName(YString(c.name)), YString(c.normalized)) << c.name;
}

TEST(YAudioPluginParametersTest, FindsStoredNamesThroughEverySearchStep)
{
    const struct
    {
        const char* name;
        int32_t index;
        const char* matched; // identifier handed back by the loose steps, "" when the exact step found it
    } cases[] = {
        {"Filter - Resonance", 2, ""},          {"Filter Gain (Band 2)", 1, "Filter - Band 2 - Gain"},
        {"Filter Gain", 0, "Filter - Gain"},    {"LFO 1 Shape", 3, "LFO 1 - Shape - Shape"},
        {"resonance", 2, "Filter - Resonance"}, {"Volume Output", 5, "Output Volume"},
        {"Nothing alike", 0, "Filter - Gain"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        NamedRegistry registry;
        // The marker shows whether the search wrote to the string: an exact match leaves it alone,
        // and the looser steps replace it with the identifier they settled on.
        YString matched("untouched");
        // Unlike FindParameterByID, this gives an index even for "Nothing alike", which ends at
        // parameter 0. A caller that needs a true match has to compare the identifier handed back.
        EXPECT_EQ(registry.plugin.FindParameterByName(YString(c.name), &matched), c.index);
        EXPECT_EQ(matched, YString(*c.matched ? c.matched : "untouched"));
    }
}

TEST(YAudioPluginParametersTest, InterpolationTableListsInterpolatedParameters)
{
    YCountingPlugin plugin;
    YTestParameters plain(2);
    YTestParameters moving(3, "", true);
    // Takes the middle one of the global indexes 2, 3 and 4 out of the table, so that records and
    // parameters no longer run in step.
    moving.interpolatedFlags[1] = false;
    moving.values = {0.1, 0.2, 0.3};
    plugin.AddAutomationAdapter(&plain);
    plugin.AddAutomationAdapter(&moving);
    plugin.FinishAutomationAdapters();
    // One record per interpolated parameter, in the order of the global indexes, each sized exactly.
    ASSERT_EQ(plugin.Records().GetCount(), 2);
    ASSERT_EQ(plugin.InterpolatedIndices().GetCount(), 2);
    EXPECT_EQ(plugin.Records().GetCapacity(), 2u);
    EXPECT_EQ(plugin.InterpolatedIndices().GetCapacity(), 2u);
    EXPECT_EQ(plugin.InterpolatedIndices()[0], 2);
    EXPECT_EQ(plugin.InterpolatedIndices()[1], 4);
    const struct
    {
        int32_t subIndex;
        double start;
    } expected[] = {{0, 0.1}, {2, 0.3}};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const YInterpolationRecord& record = plugin.Records()[i];
        // The adapter's place in the registry; SubIndex is the parameter's place within that
        // adapter, so global index 4 is adapter 1, sub-index 2.
        EXPECT_EQ(record.AdapterIndex, 1);
        EXPECT_EQ(record.SubIndex, expected[i].subIndex);
        EXPECT_TRUE(record.Interpolated);
        // The record starts from the value the parameter had when it was numbered.
        EXPECT_DOUBLE_EQ(record.Start, expected[i].start);
    }
    // A removed adapter's records no longer address it; a later adapter's records follow it down.
    YTestParameters late(1, "late", true);
    plugin.AddAutomationAdapter(&late);
    plugin.FinishAutomationAdapters();
    ASSERT_EQ(plugin.Records().GetCount(), 3);
    // No numbering follows, so the table keeps its three records: the two of the removed adapter
    // are marked with -1, and the late one's place drops from 2 to 1. Code that walks the records
    // has to skip those at -1.
    plugin.RemoveAutomationAdapter(&moving);
    EXPECT_EQ(plugin.Records()[0].AdapterIndex, -1);
    EXPECT_EQ(plugin.Records()[1].AdapterIndex, -1);
    EXPECT_EQ(plugin.Records()[2].AdapterIndex, 1);
    EXPECT_EQ(plugin.Records()[2].SubIndex, 0);

    Registry none({2, 2});
    EXPECT_EQ(none.plugin.Records().GetCount(), 0);
    EXPECT_EQ(none.plugin.InterpolatedIndices().GetCount(), 0);
}

TEST(YAudioPluginParametersTest, EditorUpdatesAreQueuedOncePerTick)
{
    Registry registry({1, 1});
    registry.plugin.NeedUpdateEditor(&registry[0]);
    // A second request before the tick adds nothing, so the adapter is updated once below.
    registry.plugin.NeedUpdateEditor(&registry[0]);
    registry.plugin.NeedUpdateEditor(&registry[1]);
    registry.plugin.OnEditorTimer();
    EXPECT_EQ(registry[0].editorUpdates, 1);
    EXPECT_EQ(registry[1].editorUpdates, 1);
    // The first tick has emptied the queue; without a new request nothing is updated again.
    registry.plugin.OnEditorTimer();
    EXPECT_EQ(registry[0].editorUpdates, 1);
}

TEST(YAudioPluginParametersTest, RandomParameterSkipsExcludedAndFixedOnes)
{
    NamedRegistry registry;
    registry.resonance.randomizable = false;
    YStringList excluded;
    excluded.Add(YString("Filter"));
    // An excluded text rules out each identifier that contains it: "Filter" takes out 0 to 2 and
    // "Shape" 3, which leaves 4 and 5.
    excluded.Add(YString("Shape"));
    YSetRandomState(12345);
    std::vector<int32_t> drawn;
    for (int i = 0; i < 20; ++i)
        drawn.push_back(registry.plugin.GetRandomParameter(excluded));
    for (int32_t index : drawn)
        EXPECT_TRUE(index == 4 || index == 5) << index;
    // The same generator state draws the same sequence.
    YSetRandomState(12345);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(registry.plugin.GetRandomParameter(excluded), drawn[size_t(i)]);
    // Both remaining identifiers, "Band 1 Frequency" and "Output Volume", contain an "e". With
    // nothing left to draw, the result is -1, which callers must check before they use it as an
    // index.
    excluded.Add(YString("e"));
    EXPECT_EQ(registry.plugin.GetRandomParameter(excluded), -1);
}

TEST(YAudioPluginParametersTest, AutomationReachesTheHostUnlessHeldBack)
{
    Registry registry({2});
    YRecordingHost host;
    registry.plugin.adapter = &host;
    registry.plugin.automationHoldCounter = 1;
    registry.plugin.SendAutomation(1, 0.7);
    EXPECT_TRUE(host.automation.empty());
    registry.plugin.automationHoldCounter = 0;
    registry.plugin.SendAutomation(1, 0.7);
    // One entry and not two: the value sent while the counter was above zero was dropped, not kept
    // for later.
    ASSERT_EQ(host.automation.size(), 1u);
    EXPECT_EQ(host.automation[0].first, 1);
    // The counter holds back single values only; the request to send everything goes through even
    // at 3.
    registry.plugin.automationHoldCounter = 3;
    registry.plugin.SendAllAutomation();
    EXPECT_EQ(host.allAutomation, 1);
}
