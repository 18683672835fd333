// Tests of YTagSet: hashed search with wrapping, replacing, refusing when full, owning objects.
#include "core/containers/YTagBase.h"

#include <gtest/gtest.h>

namespace
{
// Checks YTagSet, a fixed-size table keyed by 32-bit tags, by storing values and objects and
// reading them back by tag or slot. TagCounted adds one to the caller's counter in its destructor,
// so ownership shows up as a number of deaths. The counter is held by reference and has to outlive
// the object.
struct TagCounted : YObject
{
    explicit TagCounted(int& deaths)
        : deaths(deaths)
    {
    }
    ~TagCounted() override { ++deaths; }
    int& deaths;
};
} // namespace

TEST(YTagSetTest, ATagStartsAtTheFoldedBytesAndWrapsOnCollision)
{
    YTagSet<16> set;
    const uint32_t tag = YMakeTag('Y', 'B', 'C', 'P');
    EXPECT_EQ(YTagSet<16>::StartSlot(tag), int(('Y' ^ 'B' ^ 'C' ^ 'P') % 16));
    // Two tags with the same start: the second takes the next item.
    const uint32_t a = 0x0000000f;
    // The bytes 0x01 and 0x0e fold to 0x0f, which is slot 15, the same start as a.
    const uint32_t b = 0x0000010e;
    ASSERT_EQ(YTagSet<16>::StartSlot(a), 15);
    ASSERT_EQ(YTagSet<16>::StartSlot(b), 15);
    ASSERT_TRUE(set.SetValue(a, 1));
    ASSERT_TRUE(set.SetValue(b, 2));
    EXPECT_EQ(set.GetTagAt(15), a);
    EXPECT_EQ(set.GetTagAt(0), b);
    EXPECT_EQ(set.Find(b)->GetValue(), 2);
    set.Clear(a);
    // The start slot of b no longer holds a, yet the search still has to reach b.
    EXPECT_EQ(set.Find(b)->GetValue(), 2);
}

TEST(YTagSetTest, AFullSetRefusesANewTagAndTheCallerKeepsTheObject)
{
    YTagSet<8> set;
    for (uint32_t tag = 0; tag < 8; ++tag)
        ASSERT_TRUE(set.SetValue(tag, int64_t(tag)));
    int deaths = 0;
    TagCounted kept(deaths);
    // The object lives on the stack, so a set that took it over despite refusing would delete
    // memory it must not.
    EXPECT_FALSE(set.SetObject(100, &kept, YTagBase::KindOwned));
    // Tag 3 is already present, so replacing its value needs no free slot.
    EXPECT_TRUE(set.SetValue(3, 33));
    EXPECT_EQ(set.Find(3)->GetValue(), 33);
    EXPECT_FALSE(set.SetValue(YTagSet<8>::kFree, 1));
    EXPECT_EQ(deaths, 0);
}

TEST(YTagSetTest, OwnedObjectsDieWithTheirItemOrTheSet)
{
    int deaths = 0;
    {
        YTagSet<16> set;
        set.SetObject(1, new TagCounted(deaths), YTagBase::KindOwned);
        set.SetObject(2, new TagCounted(deaths), YTagBase::KindOwned);
        set.Clear(1);
        EXPECT_EQ(deaths, 1);
        EXPECT_NE(set.FindObject(2), nullptr);
    }
    EXPECT_EQ(deaths, 2);
}
