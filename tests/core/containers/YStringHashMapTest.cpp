// Tests of YStringHashMap: lookups in any case, sorted buckets and equal keys.
#include "core/containers/YStringHashMap.h"

#include <gtest/gtest.h>

#include <string>

TEST(YStringHashMapTest, EveryNameIsFoundInAnyCaseAndBucketsStaySorted)
{
    YStringHashMap map;
    for (int i = 0; i < 300; ++i)
        map.Insert(YString::FromUTF8(("Cutoff" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(map.GetCount(), 300);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(map.Find(YString::FromUTF8(("CUTOFF" + std::to_string(i)).c_str())), i);
    EXPECT_EQ(map.Find(YString("Cutoff300")), -1);
    EXPECT_EQ(map.Find(YString(""), 7), 7);
    for (int b = 0; b < YStringHashMap::kBucketCount; ++b)
    {
        const auto& bucket = map.GetBucket(b);
        for (int i = 1; i < bucket.GetCount(); ++i)
            EXPECT_LE(YString::CompareNoCase(bucket[i - 1].key, bucket[i].key), 0);
    }
    EXPECT_EQ(map.FindInBucket(3, 2, 0, YString("x")), -1) << "an empty range";
}

TEST(YStringHashMapTest, AnEqualKeyGoesBeforeTheExistingOne)
{
    YStringHashMap map;
    map.Insert(YString("Gain"), 1);
    map.Insert(YString("GAIN"), 2);
    const auto& bucket = map.GetBucket(YStringHashMap::BucketOf(YString("gain")));
    ASSERT_EQ(bucket.GetCount(), 2);
    EXPECT_EQ(bucket[0].value, 2);
    const int32_t found = map.Find(YString("gain"));
    EXPECT_TRUE(found == 1 || found == 2);
    map.Clear();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.Find(YString("Gain")), -1);
}
