// Tests of YStorable: storing, restoring with the default fallback, and tag ownership.
#include "core/YStorable.h"

#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A storable integer with a default of 7.
class StoredNumber : public YStorable
{
public:
    explicit StoredNumber(const YString& name)
        : YStorable(name)
    {
    }
    YString GetValueText() override { return YString::FromInteger(value); }
    void SetValueText(const YString& text) override { value = int(text.ToInteger()); }
    bool SetToDefault() override
    {
        ++defaults;
        value = 7;
        return true;
    }

    int value = 0;
    int defaults = 0;
};

class Counted : public YObject
{
public:
    explicit Counted(int& deletions)
        : m_deletions(deletions)
    {
    }
    ~Counted() override { ++m_deletions; }

private:
    int& m_deletions;
};

TEST(YStorableTest, StoreReplacesAnAttributeOfTheSameNameInAnyCase)
{
    YXmlItem item("settings");
    item.SetAttribute("gain", "1");
    StoredNumber gain("Gain");
    gain.value = 42;
    EXPECT_TRUE(gain.Store(item));
    ASSERT_EQ(item.GetAttributeCount(), 1);
    EXPECT_EQ(item.GetAttributes()[0]->name, YString("gain"));
    EXPECT_EQ(item.GetAttributes()[0]->value, YString("42"));
}

TEST(YStorableTest, RestoreReadsTheAttributeOrFallsBackToTheDefault)
{
    YXmlItem item("settings");
    item.SetAttribute("gain", "-3");
    StoredNumber gain("GAIN");
    gain.Restore(item);
    EXPECT_EQ(gain.value, -3);
    EXPECT_EQ(gain.defaults, 0);

    StoredNumber missing("other");
    missing.value = 99;
    missing.Restore(item);
    EXPECT_EQ(missing.value, 7);
    EXPECT_EQ(missing.defaults, 1);
}

TEST(YStorableTest, BareStorableStoresEmptyTextAndKeepsItsState)
{
    YStorable bare;
    EXPECT_EQ(bare.GetName(), YString("value"));
    YXmlItem item("x");
    bare.Store(item);
    EXPECT_EQ(item.GetAttribute("value", "missing"), YString(""));
    YXmlItem empty("x");
    bare.Restore(empty);
    EXPECT_FALSE(bare.SetToDefault());
}

TEST(YStorableTest, OwnedTagsAreDeletedExactlyOnce)
{
    int deletions = 0;
    Counted referred(deletions);
    {
        YStorable storable;
        storable.SetTag(&referred, YTagBase::KindReference, nullptr);
        EXPECT_EQ(storable.GetTag().GetKind(), YTagBase::KindReference);
    }
    EXPECT_EQ(deletions, 0);
    {
        YStorable storable;
        storable.SetTag(new Counted(deletions), YTagBase::KindOwned, nullptr);
        storable.SetTag(new Counted(deletions), YTagBase::KindOwned, nullptr);
        EXPECT_EQ(deletions, 1) << "a new tag deletes the owned one first";
        storable.SetTag(storable.GetTag().GetObject(), YTagBase::KindOwned, nullptr);
        EXPECT_EQ(deletions, 1) << "setting the same object again keeps it";
        storable.SetTagValue(5, nullptr);
        EXPECT_EQ(deletions, 2);
        EXPECT_EQ(storable.GetTag().GetValue(), 5);
        storable.SetTag(new Counted(deletions), YTagBase::KindOwned, nullptr);
    }
    EXPECT_EQ(deletions, 3);
}
} // namespace
