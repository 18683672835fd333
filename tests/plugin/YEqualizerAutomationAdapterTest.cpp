// Tests of YEqualizerAutomationAdapter: names and texts of the 42 band parameters, values through the
// plug-in's parameter interface, and the sync that sends only the parameters that moved.
#include "plugin/YEqualizerAutomationAdapter.h"

#include "plugin/YPluginTestDoubles.h"
#include "plugin/YPluginTestText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
// An equalizer that counts its filter rebuilds.
class CountingEqualizer : public YEqualizerBase
{
public:
    void UpdateFilters() override { ++rebuilds; }
    int rebuilds = 0;
};

// Three plain parameters first, so the equalizer's parameters start at host index 3.
struct EqualizerAdapterFixture
{
    // The adapters get their host indices in the order they are added: the three plain parameters
    // take 0 to 2 and the equalizer's 42 take 3 to 44. Swapping the two calls would break every "3
    // +" in these tests.
    EqualizerAdapterFixture()
    {
        plugin.adapter = &host;
        plugin.AddAutomationAdapter(&before);
        plugin.AddAutomationAdapter(&adapter);
        plugin.FinishAutomationAdapters();
    }
    YRecordingHost host;
    YCountingPlugin plugin;
    YTestParameters before{3};
    // Has to be declared before the adapter, which is constructed with a reference to it.
    CountingEqualizer eq;
    YEqualizerAutomationAdapter adapter{eq};
};
using Sent = std::vector<std::pair<int32_t, double>>;

// The position in this list is the parameter's kind, 0 to 6. Each label ends in a space because
// the band number is appended to it.
const char* const Labels[] = {"Enable ",    "Frequency ",          "Gain ", "Q ", "Type ",
                              "Harmonics ", "Harmonics semitones "};
} // namespace

// A local index is 7 * band + kind, with bands counted from 0 inside and from 1 in texts. Index 16
// gives 16 / 7 = 2 and 16 % 7 = 2, hence "Gain 3". The ID joins the group name and the parameter
// name.
TEST(YEqualizerAutomationAdapterTest, NamesEveryParameterByKindAndBand)
{
    EqualizerAdapterFixture f;
    ASSERT_EQ(f.adapter.firstIndex, 3);
    ASSERT_EQ(f.plugin.GetHostParameterCount(), 45);
    for (int32_t p = 0; p < 42; ++p)
    {
        const std::string band = std::to_string(p / 7 + 1);
        EXPECT_EQ(YText(f.plugin.GetParameterName(3 + p)), Labels[p % 7] + band) << p;
        EXPECT_EQ(YText(f.adapter.GetGroupName(p)), "Equalizer band " + band) << p;
        EXPECT_EQ(YText(f.plugin.GetParameterID(3 + p)),
                  "Equalizer band " + band + " - " + Labels[p % 7] + band)
            << p;
    }
    // Fixed texts check the formula used in the loop above at the band borders. The indices just
    // outside the range, -1 and 42, give an empty name.
    const struct
    {
        int32_t local;
        const char* name;
    } cases[] = {{0, "Enable 1"}, {6, "Harmonics semitones 1"},  {7, "Enable 2"},
                 {16, "Gain 3"},  {41, "Harmonics semitones 6"}, {-1, ""},
                 {42, ""}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(YText(f.adapter.GetName(c.local)), c.name) << c.local;
    }
}

// The texts follow from how each kind maps 0 to 1. Frequency is logarithmic, so 0.5 gives the
// geometric mean of 20 and 20000, about 632 Hz. Gain is -24 + 48 * 0.75 = +12 dB. Q runs
// downwards, from 20 at 0 to 0.05 at 1. Harmonics run from -100% to 100%, and semitones from 1 to
// 48.
TEST(YEqualizerAutomationAdapterTest, ValueTextsFollowTheKindOfEveryBand)
{
    const struct
    {
        int32_t kind;
        double value;
        // The type is the value times 8, rounded: 0.06 gives 0.48 and stays at Peak, while 0.07
        // gives 0.56 and moves to Low-shelf. Values beyond either end take the nearest type, and
        // NaN takes the first.
        const char* text;
    } cases[] = {
        {0, 0.5, "On"},
        {0, 0.49, "Off"},
        {1, 0.0, "20.0 Hz"},
        {1, 0.5, "632 Hz"},
        {1, 1.0, "20.0 kHz"},
        {2, 0.75, "+12.00 dB"},
        {2, 0.5, "0.00 dB"},
        {2, 0.0, "-24.00 dB"},
        {3, 0.0, "20.000000"},
        {3, 1.0, "0.050000"},
        {4, 0.0, "Peak"},
        {4, 0.06, "Peak"},
        {4, 0.07, "Low-shelf"},
        {4, 3 * 0.125, "Low-pass (12 dB/oct)"},
        {4, 6 * 0.125, "High-pass (6 dB/oct)"},
        {4, 1.0, "Notch"},
        {4, 1.25, "Notch"},
        {4, -0.5, "Peak"},
        {4, std::nan(""), "Peak"},
        {5, 1.0, "100.0%"},
        {5, 0.0, "-100.0%"},
        {5, 0.75, "50.0%"},
        {6, 0.0, "1.00"},
        {6, 1.0, "48.00"},
    };
    // One fixture serves all rows, because the text is made from the value passed in and nothing
    // in the equalizer is changed.
    EqualizerAdapterFixture f;
    for (int32_t band = 0; band < 6; ++band)
    {
        for (const auto& c : cases)
        {
            const int32_t local = 7 * band + c.kind;
            EXPECT_EQ(YText(f.plugin.GetParameterValueNameFrom01(3 + local, c.value)), c.text)
                << local << " " << c.value;
        }
    }
    EXPECT_EQ(YText(f.adapter.GetValueNameFrom01(42, 0.5)), "");
}

// Here the fields are set directly and read back through the host's indices, where 3 + 14 is the
// start of the third band.
TEST(YEqualizerAutomationAdapterTest, CurrentValuesAndTextsComeFromTheBand)
{
    EqualizerAdapterFixture f;
    YEqualizerBandPoint& band = f.eq.bands[2];
    const struct
    {
        // The edits are lambdas without captures, so they convert to plain function pointers and
        // fit in the table.
        void (*set)(YEqualizerBandPoint&);
        int32_t kind;
        double value;
        const char* text;
    } cases[] = {
        {[](YEqualizerBandPoint& b) { b.enabled = false; }, 0, 0.0, "Off"},
        {[](YEqualizerBandPoint& b) { b.x = YEqualizerBase::MinX; }, 1, 0.0, "20.0 Hz"},
        {[](YEqualizerBandPoint& b) { b.x = YEqualizerBase::MaxX; }, 1, 1.0, "20.0 kHz"},
        {[](YEqualizerBandPoint& b) { b.y = -24; }, 2, 0.0, "-24.00 dB"},
        {[](YEqualizerBandPoint& b) { b.y = 24; }, 2, 1.0, "+24.00 dB"},
        {[](YEqualizerBandPoint& b) { b.type = YAudioFilters::FilterType(9); }, 4, 1.125, "Notch"},
        {[](YEqualizerBandPoint& b) { b.type = YAudioFilters::FilterType(10); }, 4, 1.25, "Notch"},
        {[](YEqualizerBandPoint& b) { b.harmonicsDepth = 0; }, 5, 0.5, "0.00%"},
        {[](YEqualizerBandPoint& b) { b.harmonicsSemitones = 48; }, 6, 1.0, "48.00"},
    };
    for (const auto& c : cases)
    {
        // Starting from a default band keeps the edit of one row out of the next. The table's
        // types 9 and 10 lie past the last one: their values are 9 / 8 = 1.125 and 10 / 8 = 1.25,
        // not limited to 1, while the text stays at Notch.
        band = YEqualizerBandPoint();
        c.set(band);
        EXPECT_NEAR(f.plugin.GetParameter(3 + 14 + c.kind), c.value, 1e-12) << c.kind;
        EXPECT_EQ(YText(f.plugin.GetParameterValueName(3 + 14 + c.kind)), c.text) << c.kind;
    }
}

// The type snaps to the nearest of its steps of 1 / 8: 0.3 * 8 = 2.4 becomes 2 and reads back as
// 0.25, and 0.5625 * 8 = 4.5 rounds up to 5, which is 0.625. The enable switch turns 0.7 into 1
// and 0.3 into 0. The other kinds come back as set, within rounding.
TEST(YEqualizerAutomationAdapterTest, ValuesRoundTripThroughTheHost)
{
    // What a set value reads back as: the enable and type kinds are quantised.
    const struct
    {
        int32_t kind;
        double set;
        double get;
    } cases[] = {
        {0, 0.7, 1.0}, {0, 0.3, 0.0}, {1, 0.25, 0.25}, {1, 1.0, 1.0}, {2, 0.75, 0.75},
        {3, 0.1, 0.1}, {3, 0.0, 0.0}, {4, 0.3, 0.25},  {4, 1.0, 1.0}, {4, 0.5625, 0.625},
        {5, 0.2, 0.2}, {6, 0.5, 0.5}, {6, 0.0, 0.0},
    };
    // An untouched equalizer supplies the default values to compare against.
    CountingEqualizer defaults;
    YEqualizerAutomationAdapter reference(defaults);
    for (int32_t band = 0; band < 6; ++band)
    {
        for (const auto& c : cases)
        {
            EqualizerAdapterFixture f;
            const int32_t local = 7 * band + c.kind;
            f.plugin.SetParameter(3 + local, true, c.set);
            EXPECT_NEAR(f.plugin.GetParameter(3 + local), c.get, 1e-12) << local << " " << c.set;
            // The other bands keep their defaults.
            const int32_t other = 7 * ((band + 1) % 6) + c.kind;
            EXPECT_DOUBLE_EQ(f.adapter.GetValue(other), reference.GetValue(other)) << other;
        }
    }
    EqualizerAdapterFixture f;
    // Local index 8 is 7 + 1, the frequency of the second band. Half way gives the middle between
    // the two limits of x, so x is linear in the host value, and the logarithmic scale lies
    // between x and the frequency. Index 18 below is 14 + 4, the type of the third band.
    f.plugin.SetParameter(3 + 8, true, 0.5);
    EXPECT_NEAR(f.eq.bands[1].x, (YEqualizerBase::MinX + YEqualizerBase::MaxX) / 2, 1e-12);
    f.plugin.SetParameter(3 + 18, true, 1.0);
    EXPECT_EQ(f.eq.bands[2].type, YAudioFilters::Notch);
}

// The number is read in the unit of the kind and turned back into 0 to 1: "12 dB" gives (12 + 24)
// / 48 = 0.75. Numbers outside the range end at its limits, so -30 dB gives 0, as does a Q of 100,
// because the Q scale runs downwards. A text without a leading number, such as a type name, gives
// 0.
TEST(YEqualizerAutomationAdapterTest, ParsesTheLeadingNumberOfATypedText)
{
    const struct
    {
        int32_t kind;
        const char* text;
        double value;
    } cases[] = {
        {0, "1", 1.0},      {0, "0", 0.0},   {1, "20", 0.0},  {1, "20000", 1.0}, {1, "5", 0.0},
        {2, "12 dB", 0.75}, {2, "-30", 0.0}, {3, "20", 0.0},  {3, "0.05", 1.0},  {3, "100", 0.0},
        {4, "Notch", 0.0},  {5, "0", 0.5},   {5, "100", 1.0}, {6, "48", 1.0},    {6, "1", 0.0},
    };
    EqualizerAdapterFixture f;
    for (const auto& c : cases)
    {
        // 35 is the start of the sixth band, so the kind has to be found from an index in the last
        // band too.
        EXPECT_NEAR(f.plugin.ParseParameterValueName(3 + 35 + c.kind, YString(c.text)), c.value, 1e-12)
            << c.kind << " " << c.text;
    }
}

// The two flags differ for the harmonics kinds, which may be interpolated but not randomised.
// Enable and type allow neither. Indices outside the 42 parameters answer false to both.
TEST(YEqualizerAutomationAdapterTest, FlagsFollowTheKind)
{
    const bool interpolated[] = {false, true, true, true, false, true, true};
    const bool randomizable[] = {false, true, true, true, false, false, false};
    EqualizerAdapterFixture f;
    for (int32_t p = 0; p < 42; ++p)
    {
        EXPECT_EQ(f.adapter.IsInterpolated(p), interpolated[p % 7]) << p;
        EXPECT_EQ(f.adapter.CanRandomizeParameter(p), randomizable[p % 7]) << p;
    }
    EXPECT_FALSE(f.adapter.IsInterpolated(42));
    EXPECT_FALSE(f.adapter.CanRandomizeParameter(-1));
}

// This text is shorter than the one given to the host, which shows the same Q of 20 with six
// decimals.
TEST(YEqualizerAutomationAdapterTest, QTextHasTwoDecimals)
{
    const struct
    {
        double position;
        const char* text;
    } cases[] = {{0.0, "20.00"}, {1.0, "0.05"}, {YEqualizerBandPoint().q, "0.71"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(YText(YEqualizerAutomationAdapter::GetQText(c.position)), c.text) << c.position;
    }
}

// The sync rebuilds the filters, compares the chosen parameters with the cache and sends those
// that differ. A kind of -1 checks the whole band, and a band of -1 checks nothing. The gain row
// sends (12 + 24) / 48 = 0.75 at host index 3 + 14 + 2.
TEST(YEqualizerAutomationAdapterTest, SyncSendsOnlyTheParametersThatMoved)
{
    const struct
    {
        const char* what;
        void (*edit)(YEqualizerBandPoint&);
        int32_t band, kind;
        Sent sent; // host index and value
    } cases[] = {
        {"gain of band 3", [](YEqualizerBandPoint& b) { b.y = 12; }, 2, 2, {{3 + 16, 0.75}}},
        {"gain, band checked whole", [](YEqualizerBandPoint& b) { b.y = 12; }, 2, -1, {{3 + 16, 0.75}}},
        {"order only", [](YEqualizerBandPoint& b) { b.order = 4; }, 2, -1, {}},
        {"gain, frequency kind checked", [](YEqualizerBandPoint& b) { b.y = 12; }, 2, 1, {}},
        {"two fields",
         [](YEqualizerBandPoint& b)
         {
             b.enabled = !b.enabled;
             b.type = YAudioFilters::Notch;
         },
         2,
         -1,
         {{3 + 14, 1.0}, {3 + 18, 1.0}}},
        {"no band tag", [](YEqualizerBandPoint& b) { b.y = 12; }, -1, 2, {}},
    };
    for (const auto& c : cases)
    {
        EqualizerAdapterFixture f;
        // The cache must be filled before the edit. If it were empty, each checked parameter would
        // count as moved. If it were filled later, none would.
        f.adapter.FillParameterCache();
        c.edit(f.eq.bands[2]);
        f.adapter.SyncBandAutomation(c.band, c.kind);
        EXPECT_EQ(f.host.automation, c.sent) << c.what;
        // Each row expects one rebuild, even where nothing is sent, since an edit such as the
        // order still changes the filters.
        EXPECT_EQ(f.eq.rebuilds, 1) << c.what;
        // A second sync finds nothing new.
        f.host.automation.clear();
        f.adapter.SyncBandAutomation(c.band, c.kind);
        EXPECT_EQ(f.host.automation, Sent()) << c.what;
    }
}

// The kinds are limited to 0 to 6, so asking for -3 to 9 sends the 7 that exist. A first kind
// above the last gives an empty range, and the bands -1 and 6 do not exist.
TEST(YEqualizerAutomationAdapterTest, SendChangedParametersKeepsToItsBandAndKinds)
{
    const struct
    {
        int32_t band, first, last;
        size_t sent;
    } cases[] = {{0, 0, 6, 7}, {5, 3, 3, 1}, {1, 4, 2, 0}, {6, 0, 6, 0}, {-1, 0, 6, 0}, {4, -3, 9, 7}};
    for (const auto& c : cases)
    {
        // An unfilled cache (-1) differs from every value, so every checked parameter is sent.
        EqualizerAdapterFixture f;
        f.adapter.SendChangedParameters(c.band, c.first, c.last);
        // This stops the test when the count is wrong, because the loop below indexes the list up
        // to that count.
        ASSERT_EQ(f.host.automation.size(), c.sent) << c.band << " " << c.first << " " << c.last;
        for (size_t i = 0; i < c.sent; ++i)
        {
            const int32_t p = f.host.automation[i].first - 3;
            EXPECT_EQ(p / 7, c.band);
            EXPECT_DOUBLE_EQ(f.host.automation[i].second, f.adapter.GetValue(p));
            EXPECT_DOUBLE_EQ(f.adapter.GetCachedValue(p), f.adapter.GetValue(p));
        }
    }
}

TEST(YEqualizerAutomationAdapterTest, HeldOrDetachedAutomationSendsNothing)
{
    {
        // Held back: the plug-in drops the value, the cache still takes it.
        EqualizerAdapterFixture f;
        f.adapter.FillParameterCache();
        f.plugin.automationHoldCounter = 1;
        f.eq.bands[0].y = 6;
        f.adapter.SyncBandAutomation(0, 2);
        EXPECT_EQ(f.host.automation, Sent());
        // The cached value is (6 + 24) / 48 = 0.625. Since the cache has moved on, the value held
        // back is not sent later. After the hold ends, a new edit to 12 dB is sent as 0.75.
        EXPECT_DOUBLE_EQ(f.adapter.GetCachedValue(2), 0.625);
        f.plugin.automationHoldCounter = 0;
        f.eq.bands[0].y = 12;
        f.adapter.SyncBandAutomation(0, 2);
        EXPECT_EQ(f.host.automation, (Sent{{3 + 2, 0.75}}));
    }
    {
        // No plug-in: the filters are still rebuilt, nothing is cached.
        CountingEqualizer eq;
        YEqualizerAutomationAdapter adapter(eq);
        eq.bands[0].y = 6;
        adapter.SyncBandAutomation(0, -1);
        EXPECT_EQ(eq.rebuilds, 1);
        // -1 is the mark of an unfilled entry. It lies outside the 0 to 1 range of ordinary
        // values, so it cannot be mistaken for one of them.
        EXPECT_DOUBLE_EQ(adapter.GetCachedValue(2), -1.0);
    }
}

// A change from the host queues the refresh, and the editor's timer carries it out, so the timer
// has to be called before the count is checked.
TEST(YEqualizerAutomationAdapterTest, HostChangesQueueAnEditorRefreshUnlessTold)
{
    struct Refreshing : YEqualizerAutomationAdapter
    {
        using YEqualizerAutomationAdapter::YEqualizerAutomationAdapter;
        void UpdateEditor() override { ++refreshes; }
        int refreshes = 0;
    };
    const struct
    {
        bool noNotify;
        int refreshes;
    } cases[] = {{false, 1}, {true, 0}};
    for (const auto& c : cases)
    {
        YCountingPlugin plugin;
        CountingEqualizer eq;
        Refreshing adapter(eq);
        plugin.AddAutomationAdapter(&adapter);
        plugin.FinishAutomationAdapters();
        // This adapter is the sole one, so its indices start at 0 and 9 is 7 + 2, the gain of the
        // second band. The value 0.75 is 12 dB and reaches the band whether or not the refresh is
        // suppressed.
        plugin.SetParameter(9, c.noNotify, 0.75);
        plugin.OnEditorTimer();
        EXPECT_EQ(adapter.refreshes, c.refreshes) << c.noNotify;
        EXPECT_DOUBLE_EQ(eq.bands[1].y, 12.0);
        EXPECT_EQ(eq.rebuilds, 0); // the filters follow at the equalizer's next rebuild
    }
}

// The step count is the number of the last step and not the number of choices: 1 for a switch with
// two states, 8 for nine types. A count of 0 marks a parameter without steps, and is also the
// answer for an index out of range.
TEST(YEqualizerAutomationAdapterTest, EnablesAreSwitchesAndTypesAListOfNineNamedSteps)
{
    EqualizerAdapterFixture f;
    for (int32_t band = 0; band < 6; ++band)
        for (int32_t kind = 0; kind < 7; ++kind)
        {
            const int32_t local = band * 7 + kind;
            EXPECT_EQ(kind == 0 ? 1 : (kind == 4 ? 8 : 0), f.adapter.GetStepCount(local)) << local;
            EXPECT_EQ(kind == 4, f.adapter.HasNamedSteps(local)) << local;
        }
    // Step k of the type list names the k-th type, each a different one.
    std::set<std::string> names;
    for (int32_t k = 0; k <= 8; ++k)
        names.insert(YText(f.adapter.GetValueNameFrom01(4, k / 8.0)));
    EXPECT_EQ(9u, names.size());
    EXPECT_EQ(0, f.adapter.GetStepCount(42));
    EXPECT_FALSE(f.adapter.HasNamedSteps(-1));
}

TEST(YEqualizerAutomationAdapterTest, EveryValueSourceIsTheBandFieldItsValueComesFrom)
{
    // The frame asks GetValue again only when the source's bytes change: a value that moves without
    // them would be missed, so every parameter must change its bytes when it changes its value.
    EqualizerAdapterFixture f;
    // The pointer is fetched once per parameter and then read again after each change, so it must
    // point at the live field and not at a temporary copy.
    for (int32_t local = 0; local < YEqualizerBandAutomation::ParameterCount; ++local)
    {
        int32_t size = 0;
        const void* source = f.adapter.GetValueSource(local, size);
        // The three assertions stop the test before the bytes are read through a null pointer or
        // with an absurd size.
        ASSERT_NE(nullptr, source) << local;
        ASSERT_GE(size, 1) << local;
        ASSERT_LE(size, 8) << local;
        const auto* bytes = static_cast<const unsigned char*>(source);
        // Two positions are tried because the default may already equal one of them, in which case
        // that step moves nothing.
        for (const double position : {0.0, 1.0})
        {
            // The old bytes have to be copied before the value is set, because the source shows
            // the new ones right afterwards.
            const std::vector<unsigned char> kept(bytes, bytes + size);
            const double before = f.adapter.GetValue(local);
            f.adapter.SetValue(local, true, position);
            const bool moved = f.adapter.GetValue(local) != before;
            // The comparison works both ways: the bytes must change when the value does, and stay
            // the same when it does not.
            EXPECT_EQ(moved, std::vector<unsigned char>(bytes, bytes + size) != kept)
                << "parameter " << local << " at " << position;
        }
    }
}
