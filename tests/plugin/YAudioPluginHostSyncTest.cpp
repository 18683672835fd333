// Tests of the tempo synchronisers and the tempo-sync and channel-mode name tables.
#include "plugin/YAudioPluginHostSync.h"

#include "dsp/YTempoSyncNames.h"
#include "tests/plugin/YPluginTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

// Sets parameter records by hand and checks the factor, rate and phase that the two synchronisers
// derive from them, then the name tables. The simple synchroniser works on three records of the
// caller's, so RegisterParameters has to come first; the full one has records of its own. A
// changed length or type shows in the factor only after UpdateFactor, which loading through Store
// makes needless.
TEST(YAudioPluginHostSyncTest, SimpleFactorsFollowTheCombinedIndex)
{
    struct Case
    {
        int32_t index;
        const char* name;
        double factor;
        int32_t type;
    } cases[] = {{36, "1 / 4", 4.0, 0},
                 {37, "1 / 4 tuplets", 5.0, 1},
                 {38, "1 / 4 dotted", 16.0 / 3.0, 2},
                 {39, "1 / 4 triplets", 6.0, 3},
                 {0, "128", 1.0 / 128, 0},
                 {59, "1 / 128 triplets", 192.0, 3},
                 {28, "1", 1.0, 0}};
    YPluginParameterDescriptor records[3];
    YAudioPluginHostSyncSimple sync;
    sync.RegisterParameters(records);
    EXPECT_EQ(36, records[1].enumeration.value);
    EXPECT_EQ("synclength__", YText(records[1].id));
    EXPECT_EQ("sync", YText(records[0].id));
    EXPECT_EQ(0.25, records[2].number.value);
    // The index packs length * 4 + type: 39 is length 9, type 3, so 2^(9 - 7) * 1.5 = 6.
    for (const Case& c : cases)
    {
        records[1].enumeration.value = c.index;
        EXPECT_EQ(c.type, sync.UpdateFactor());
        EXPECT_DOUBLE_EQ(c.factor, sync.factor) << c.index;
        EXPECT_EQ(c.name, YText(records[1].GetItemName(c.index)));
    }
}

TEST(YAudioPluginHostSyncTest, RateAndPhaseFollowTheTransport)
{
    YPluginParameterDescriptor records[3];
    YAudioPluginHostSyncSimple sync;
    sync.RegisterParameters(records);
    sync.enabled = true;
    double phase = -5, rate = -5;
    ASSERT_TRUE(sync.ComputeSync({120.0, 2.5}, phase, rate, 48000.0));
    // 120 beats a minute are 24000 samples a beat at 48000 Hz, and a quarter lasts one beat. The
    // phase is the position 2.5 plus the registered offset 0.25, not wrapped to below 1.
    EXPECT_DOUBLE_EQ(1.0 / 24000.0, rate);
    EXPECT_DOUBLE_EQ(2.75, phase);

    phase = rate = -5;
    EXPECT_FALSE(sync.ComputeSync({-1.0, 2.5}, phase, rate, 48000.0));
    EXPECT_EQ(-5, rate);
    // A negative position costs only the phase, which stays as it was; a negative tempo fails the
    // whole call.
    EXPECT_TRUE(sync.ComputeSync({120.0, -1.0}, phase, rate, 48000.0));
    EXPECT_EQ(-5, phase);
    sync.enabled = false;
    rate = -5;
    EXPECT_FALSE(sync.ComputeSync({120.0, 1.0}, phase, rate, 48000.0));
    EXPECT_EQ(-5, rate);
}

TEST(YAudioPluginHostSyncTest, FullSynchroniserMultipliesLengthAndType)
{
    YAudioPluginHostSync sync;
    sync.length.enumeration.value = 9;
    sync.type.enumeration.value = 1;
    EXPECT_EQ(1, sync.UpdateFactor());
    // Types count differently here: 1 is the factor 1.5 and 3 is 1.25, the reverse of the simple
    // synchroniser.
    EXPECT_DOUBLE_EQ(6.0, sync.factor);
    sync.type.enumeration.value = 2;
    sync.UpdateFactor();
    EXPECT_DOUBLE_EQ(16.0 / 3.0, sync.factor);
    YAudioPluginHostSync shorter(true, false);
    EXPECT_EQ("1 / 4", YText(shorter.length.GetItemName(shorter.length.enumeration.value)));
    EXPECT_DOUBLE_EQ(4.0, shorter.factor);
    EXPECT_EQ(0.0, shorter.GetPhaseOffset());
}

TEST(YAudioPluginHostSyncTest, StoreWritesLengthFromOneAndDropsDefaults)
{
    YAudioPluginHostSync sync;
    sync.length.enumeration.value = 7;
    YXmlItem item("Sync");
    YStoreContext store{1, &item};
    sync.Store(store);
    // Length 7, the factor 1, is stored as 0.
    EXPECT_EQ("0", YText(item.GetAttribute("Length", "<none>")));
    EXPECT_EQ("<none>", YText(item.GetAttribute("Enabled", "<none>")));
    EXPECT_EQ("<none>", YText(item.GetAttribute("Phase", "<none>")));

    YXmlItem empty("Sync");
    YStoreContext load{0, &empty};
    sync.length.enumeration.value = 12;
    sync.Store(load);
    // A missing attribute loads as 7 too, replacing the 12 set before.
    EXPECT_EQ(7, sync.length.enumeration.value);

    sync.enabled = true;
    sync.type.enumeration.value = 3;
    sync.phase.number.value = 0.5;
    sync.length.enumeration.value = 9;
    sync.Store(store);
    YAudioPluginHostSync copy;
    YStoreContext reload{0, &item};
    copy.Store(reload);
    EXPECT_TRUE(copy.enabled);
    EXPECT_EQ(9, copy.length.enumeration.value);
    EXPECT_EQ(3, copy.type.enumeration.value);
    EXPECT_EQ(0.5, copy.phase.number.value);
    // 4 * 1.25, worked out by the load itself.
    EXPECT_DOUBLE_EQ(5.0, copy.factor);
}

TEST(YAudioPluginHostSyncTest, NameTablesParseIgnoringCase)
{
    struct Case
    {
        const char* text;
        int32_t tempo;
        int32_t mode;
    } cases[] = {
        {"1/8 T", 18, 0},        {"", 0, 0},          {"nonsense", 0, 0}, {"off", 0, 0},
        {"Mono + Stereo", 0, 5}, {"surround", 0, 11}, {"1/64 t", 24, 0},  {"Stereo & zero Mono", 0, 10}};
    for (const Case& c : cases)
    {
        // Each text goes through both parsers, so a name of one table must give 0 in the other, as
        // unknown text does.
        EXPECT_EQ(c.tempo, YParseTempoSync(c.text)) << c.text;
        EXPECT_EQ(c.mode, YParseChannelMode(c.text)) << c.text;
    }
    EXPECT_EQ("Left + Right (neg)", YText(YChannelModeName(6)));
    EXPECT_EQ("Left + Right", YText(YChannelModeName(40)));
}
