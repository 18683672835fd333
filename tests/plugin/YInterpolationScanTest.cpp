// Tests of YInterpolationScan: which bytes send the block frame back to the full look.
#include "plugin/YInterpolationScan.h"

#include "core/module/YProcessorFeatures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
// An adapter of one parameter whose value lives in `size` bytes at `source` (none when null).
struct StorageAdapter
{
    const void* source = nullptr;
    int32_t size = 0;

    const void* GetValueSource(int32_t, int32_t& s)
    {
        s = size;
        return source;
    }
    double GetValue(int32_t) { return 0.5; }
};

struct Storage
{
    uint64_t eight = 1;
    uint32_t four = 2;
    uint16_t two = 3;
    uint8_t one = 4;
    uint8_t three[3] = {5, 6, 7};
};

// A watch bound to the adapter's storage, its record quiet.
YInterpolationWatch QuietWatch(StorageAdapter adapter)
{
    YInterpolationRecord record;
    record.AdapterIndex = 0;
    YInterpolationWatch watch;
    watch.Bind(adapter, record);
    record.Start = record.Target;
    watch.Settle(record);
    return watch;
}

// Watches of 8, 4, 2 and 1 byte, one without a source and one of 3 bytes, all quiet.
YList<YInterpolationWatch> Watches(Storage& storage)
{
    const StorageAdapter adapters[] = {{&storage.eight, 8}, {&storage.four, 4}, {nullptr, 0},
                                       {&storage.two, 2},   {&storage.one, 1},  {storage.three, 3}};
    YList<YInterpolationWatch> watches;
    for (StorageAdapter adapter : adapters)
        watches.Add(QuietWatch(adapter));
    return watches;
}
} // namespace

TEST(YInterpolationScanTest, AnArmedScanAsksForTheFullLookOnlyWhenAGroupedByteMoves)
{
    Storage storage;
    YList<YInterpolationWatch> watches = Watches(storage);
    YInterpolationScan scan;
    scan.Build(watches);
    ASSERT_EQ(scan.Others().GetCount(), 2);
    EXPECT_EQ(scan.Others()[0], 2) << "no source";
    EXPECT_EQ(scan.Others()[1], 5) << "a size the scan does not group";
    EXPECT_TRUE(scan.NeedsFullLook()) << "built disarmed";
    scan.Arm(watches);
    EXPECT_FALSE(scan.NeedsFullLook());

    storage.three[1] = 60;
    EXPECT_FALSE(scan.NeedsFullLook()) << "the others are looked at anyway";
    void* const grouped[] = {&storage.eight, &storage.four, &storage.two, &storage.one};
    const size_t sizes[] = {8, 4, 2, 1};
    for (int g = 0; g < 4; ++g)
    {
        // The highest byte of each field, so that no narrowing can hide it.
        uint8_t* last = static_cast<uint8_t*>(grouped[g]) + sizes[g] - 1;
        *last ^= 0x80;
        EXPECT_TRUE(scan.NeedsFullLook()) << "field of " << sizes[g] << " bytes";
        *last ^= 0x80;
        EXPECT_FALSE(scan.NeedsFullLook()) << "field of " << sizes[g] << " bytes back";
    }

    scan.Disarm();
    EXPECT_TRUE(scan.NeedsFullLook());
    scan.Arm(watches);
    scan.Build(watches);
    EXPECT_TRUE(scan.NeedsFullLook()) << "a rebuild disarms";
}

TEST(YInterpolationScanTest, ArmingTakesTheBytesTheWatchesReadNotTheStorageNow)
{
    // A write between the frame's look and the arming must still be seen in the next block.
    Storage storage;
    YList<YInterpolationWatch> watches = Watches(storage);
    YInterpolationScan scan;
    scan.Build(watches);
    storage.four = 40;
    scan.Arm(watches);
    EXPECT_TRUE(scan.NeedsFullLook());
}

TEST(YInterpolationScanTest, AMovedValueIsSeenAtEveryPlaceOfALongGroup)
{
    // Groups longer than one step of the comparison (four values), with remainders: 1 to 19 values of 8,
    // 4 and 1 byte. The value after the last watched one is not watched: its bytes moving must not count,
    // so no comparison reads past its values.
    for (int count = 1; count <= 19; ++count)
    {
        for (const int32_t size : {8, 4, 1})
        {
            uint64_t wide[20] = {};
            uint32_t middle[20] = {};
            uint8_t narrow[20] = {};
            auto place = [&](int i) -> void*
            {
                return size == 8   ? static_cast<void*>(&wide[i])
                       : size == 4 ? static_cast<void*>(&middle[i])
                                   : &narrow[i];
            };
            auto flip = [&](int i)
            {
                wide[i] ^= uint64_t(1) << 63;
                middle[i] ^= uint32_t(1) << 31;
                narrow[i] ^= 0x80;
            };
            YList<YInterpolationWatch> watches;
            for (int i = 0; i < count; ++i)
                watches.Add(QuietWatch({place(i), size}));
            YInterpolationScan scan;
            scan.Build(watches);
            scan.Arm(watches);
            ASSERT_FALSE(scan.NeedsFullLook()) << count;
            for (int i = 0; i < count; ++i)
            {
                flip(i);
                EXPECT_TRUE(scan.NeedsFullLook()) << count << " values of " << size << ", place " << i;
                flip(i);
            }
            flip(count);
            EXPECT_FALSE(scan.NeedsFullLook()) << count << " values of " << size << ", the one after";
            flip(count);
            EXPECT_FALSE(scan.NeedsFullLook()) << count;
        }
    }
}

TEST(YInterpolationScanTest, AdjacentFieldsOfMixedSizesFormRunsWhoseEveryByteCounts)
{
    // Fields laid end to end join one run; runs of odd lengths are compared in overlapping pieces. Each
    // case lists the sizes of adjacent watched fields; the byte after them is not watched.
    const std::vector<std::vector<int32_t>> cases = {
        {8, 1}, {4, 2, 1}, {2, 1}, {8, 8, 4}, {1, 8, 8, 8, 2}, {4, 4, 4, 4, 4, 4, 2}, {8, 4, 2, 1, 8, 8, 1}};
    for (const std::vector<int32_t>& sizes : cases)
    {
        uint8_t bytes[64] = {};
        YList<YInterpolationWatch> watches;
        int32_t length = 0;
        for (const int32_t size : sizes)
        {
            watches.Add(QuietWatch({bytes + length, size}));
            length += size;
        }
        YInterpolationScan scan;
        scan.Build(watches);
        ASSERT_EQ(scan.Others().GetCount(), 0);
        scan.Arm(watches);
        ASSERT_FALSE(scan.NeedsFullLook()) << length;
        for (int32_t b = 0; b <= length; ++b)
        {
            bytes[b] ^= 0x01;
            EXPECT_EQ(scan.NeedsFullLook(), b < length) << "run of " << length << " bytes, byte " << b;
            bytes[b] ^= 0x01;
        }
    }
}

TEST(YInterpolationScanTest, TwoWatchesOfTheSameBytesEachKeepWhatTheyRead)
{
    // A watch that read the bytes before a write and one that read them after: the earlier one's record
    // is behind the storage, so the armed scan must ask for the full look.
    uint64_t field = 1;
    YList<YInterpolationWatch> watches;
    watches.Add(QuietWatch({&field, 8}));
    field = 2;
    watches.Add(QuietWatch({&field, 8}));
    YInterpolationScan scan;
    scan.Build(watches);
    scan.Arm(watches);
    EXPECT_TRUE(scan.NeedsFullLook());
    watches[0] = QuietWatch({&field, 8});
    scan.Arm(watches);
    EXPECT_FALSE(scan.NeedsFullLook());
}

TEST(YInterpolationScanTest, EveryWatchedByteOfManyRunsCountsInBothForms)
{
    // Layouts of runs with unwatched gaps between them, so that pieces of every width come in numbers
    // that leave each register's gathering (and each group of four of the wide form) with a remainder,
    // and runs whose rest past their pieces of 32 is short or long. Each run is made of fields of 8 bytes,
    // then 4, 2 and 1 for the rest. Every byte of the storage is flipped in turn: a watched one must count,
    // one of a gap never.
    struct Layout
    {
        std::vector<int32_t> runs;
        int32_t gap;
    };
    std::vector<Layout> layouts;
    for (int32_t length = 1; length <= 80; ++length)
        layouts.push_back({{length}, 0});
    for (int32_t runs = 1; runs <= 9; ++runs)
        for (const int32_t length : {8, 16, 32, 12, 20, 40, 60, 128})
            layouts.push_back({std::vector<int32_t>(size_t(runs), length), 8});
    layouts.push_back({{40, 8, 16, 8, 8, 128, 24, 152, 8, 16, 3, 64, 33}, 12});
    std::vector<bool> forms = {false};
    if (YProcessorFeatures::Get().HasAVX2)
        forms.push_back(true);
    for (const bool wide : forms)
    {
        for (const Layout& layout : layouts)
        {
            uint8_t bytes[2048] = {};
            bool watched[2048] = {};
            YList<YInterpolationWatch> watches;
            int32_t at = 0;
            for (const int32_t length : layout.runs)
            {
                for (int32_t rest = length; rest > 0;)
                {
                    const int32_t size = rest >= 8 ? 8 : rest >= 4 ? 4 : rest >= 2 ? 2 : 1;
                    watches.Add(QuietWatch({bytes + at, size}));
                    std::fill(watched + at, watched + at + size, true);
                    at += size;
                    rest -= size;
                }
                at += layout.gap;
            }
            ASSERT_LE(at + 1, 2048);
            YInterpolationScan scan;
            scan.Build(watches, wide);
            scan.Arm(watches);
            ASSERT_FALSE(scan.NeedsFullLook()) << wide;
            for (int32_t b = 0; b <= at; ++b)
            {
                bytes[b] ^= 0x80;
                EXPECT_EQ(scan.NeedsFullLook(), watched[b])
                    << (wide ? "wide" : "narrow") << ", " << layout.runs.size() << " runs from "
                    << layout.runs[0] << " bytes, byte " << b;
                bytes[b] ^= 0x80;
            }
        }
    }
}

TEST(YInterpolationScanTest, GatherAnswersTheWatchesOfMovedPiecesAndTheListedOnesEachOnceInOrder)
{
    // Eleven values of 8 bytes end to end (pieces of 16 or 32 and 8, the last overlapping the one before
    // it) and one apart; the ninth not quiet when the scan arms. Each case moves some values: the gathered
    // watches hold every moved one and the listed one, each once, ascending, and no watch of a piece
    // that did not move.
    std::vector<std::vector<int>> cases = {{},   {0},    {10},
                                           {11}, {2, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
    std::vector<bool> forms = {false};
    if (YProcessorFeatures::Get().HasAVX2)
        forms.push_back(true);
    for (const bool wide : forms)
    {
        for (const std::vector<int>& moved : cases)
        {
            uint64_t run[11] = {};
            uint64_t apart = 0;
            auto field = [&](int i) -> uint64_t& { return i < 11 ? run[i] : apart; };
            YList<YInterpolationWatch> watches;
            for (int i = 0; i < 12; ++i)
                watches.Add(QuietWatch({&field(i), 8}));
            YInterpolationRecord moving;
            moving.Moving = true;
            watches[8].Settle(moving);
            YInterpolationScan scan;
            scan.Build(watches, wide);
            scan.Arm(watches);
            ASSERT_EQ(scan.GetMovingCount(), 1);
            for (const int i : moved)
                field(i) ^= uint64_t(1) << 63;
            ASSERT_EQ(scan.Gather(false), 1) << "the listed one only, without the comparison";
            EXPECT_EQ(scan.Gathered()[0], 8);
            const int32_t count = scan.Gather(true);
            const std::vector<int32_t> gathered(scan.Gathered(), scan.Gathered() + count);
            EXPECT_TRUE(std::is_sorted(gathered.begin(), gathered.end()));
            EXPECT_EQ(std::adjacent_find(gathered.begin(), gathered.end()), gathered.end()) << "each once";
            for (const int i : moved)
                EXPECT_NE(std::find(gathered.begin(), gathered.end(), i), gathered.end()) << wide << " " << i;
            EXPECT_NE(std::find(gathered.begin(), gathered.end(), 8), gathered.end());
            EXPECT_LE(count, int32_t(moved.size()) * 4 + 1) << "the moved pieces' watches only";
            if (moved.empty())
            {
                EXPECT_EQ(count, 1);
            }
            // The look reads the gathered ones and finds them quiet: kept, unlisted, nothing left to gather.
            for (const int32_t i : gathered)
                watches[i] = QuietWatch({&field(i), 8});
            scan.Keep(watches);
            EXPECT_EQ(scan.GetMovingCount(), 0);
            EXPECT_EQ(scan.Gather(true), 0) << wide << " " << moved.size();
            EXPECT_FALSE(scan.NeedsFullLook());
            // A value that moves again before its watch reads it is listed by Keep and gathered by every
            // block, compared or not, until a look finds it quiet.
            field(5) ^= 1;
            const int32_t again = scan.Gather(true);
            EXPECT_NE(std::find(scan.Gathered(), scan.Gathered() + again, 5), scan.Gathered() + again);
            scan.Keep(watches);
            ASSERT_EQ(scan.GetMovingCount(), 1);
            ASSERT_EQ(scan.Gather(false), 1);
            EXPECT_EQ(scan.Gathered()[0], 5);
            EXPECT_TRUE(scan.NeedsFullLook()) << "its kept bytes are what the watch read";
        }
    }
}
