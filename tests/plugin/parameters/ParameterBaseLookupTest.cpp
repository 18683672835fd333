// Tests of the DSP index lookup of the plug-in base's parameters: eight sorted buckets searched by halving.
#include "plugin/parameters/ParameterMainBase.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ParameterBaseLookupTest, FindSortedHalvesTheRangeOfABucketAndAnswersThePositionOrMinusOne)
{
    // Bucket 1 holds 1, 9, 17, 25, 33 (positions 0 ... 4); bucket 2 holds 2 only; bucket 3 is empty.
    ParameterBaseLookup lookup;
    std::vector<ParameterBase> parameters(7);
    const int32_t indexes[] = {17, 1, 33, 9, 25, 2};
    for (size_t k = 0; k < std::size(indexes); ++k)
        lookup.Add(indexes[k], &parameters[k]);
    const struct
    {
        int32_t first, last, bucket;
        uint32_t key;
        int32_t expected;
    } cases[] = {
        {0, 4, 1, 1, 0},   {0, 4, 1, 9, 1},   {0, 4, 1, 17, 2},  {0, 4, 1, 25, 3},  {0, 4, 1, 33, 4},
        {0, 4, 1, 0, -1},  {0, 4, 1, 13, -1}, {0, 4, 1, 41, -1}, {2, 4, 1, 9, -1},  {1, 1, 1, 9, 1},
        {1, 1, 1, 17, -1}, {3, 2, 1, 25, -1}, {0, 0, 2, 2, 0},   {0, 0, 2, 10, -1}, {0, -1, 3, 3, -1},
        {0, 0, 3, 3, -1},  {0, 4, 8, 1, -1},  {0, 4, -1, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, lookup.FindSorted(c.first, c.last, c.bucket, c.key))
            << c.first << ".." << c.last << " of bucket " << c.bucket << " for " << c.key;
    EXPECT_EQ(5, lookup.GetBucketCount(1));
    EXPECT_EQ(0, lookup.GetBucketCount(3));
    EXPECT_EQ(&parameters[0], lookup.Find(17));
    EXPECT_EQ(&parameters[5], lookup.Find(2));
    EXPECT_EQ(nullptr, lookup.Find(3));
    EXPECT_EQ(nullptr, lookup.Find(-1));
}

TEST(ParameterBaseLookupTest, OfTwoParametersFiledUnderOneIndexTheLastFiledIsFound)
{
    ParameterBaseLookup lookup;
    ParameterBase first;
    ParameterBase second;
    ParameterBase other;
    lookup.Add(12, &first);
    lookup.Add(4, &other);
    lookup.Add(12, &second);
    EXPECT_EQ(&second, lookup.Find(12));
    EXPECT_EQ(&other, lookup.Find(4));
    lookup.Clear();
    EXPECT_EQ(nullptr, lookup.Find(12));
}
