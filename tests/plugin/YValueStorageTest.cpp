// Tests of array storage as XML attributes and the new-preset-name prompt.
#include "plugin/YValueStorage.h"

#include "core/YException.h"
#include "text/YXmlItem.h"

#include <gtest/gtest.h>

// Exercises YStoreArray in both directions and YEnterNewPresetName, using a YXmlItem in memory as
// the store. The first field of YStoreContext picks the direction: with 1 the array is written to
// attributes named by prefix plus index, with 0 it is filled from them. The preset test swaps the
// prompt function for scripted ones; that function, gCalls and gProposed outlive a single call, so
// the test resets the counter and puts the previous function back at its end.
TEST(YValueStorageTest, FloatsStoreWithSixDecimals)
{
    YXmlItem item("settings");
    float values[2] = {0.5f, 1.0f};
    // The last argument is the first index, so elements 0 and 1 become A3 and A4.
    YStoreArray(YStoreContext{1, &item}, values, 2, "A", 3);
    EXPECT_EQ(item.GetAttribute("A3", ""), YString("0.500000"));
    EXPECT_EQ(item.GetAttribute("A4", ""), YString("1.000000"));
    EXPECT_EQ(item.GetAttributeCount(), 2);
}

TEST(YValueStorageTest, FloatsLoadFromSubItemsAttributesOrZero)
{
    YXmlItem item("settings");
    item.SetAttribute("A0", YString("5"));
    // A0 now exists as attribute 5 and as a sub-item holding 2; the sub-item wins.
    item.GetOrAddSubItem("A0")->SetAttribute("value", YString("2"));
    item.SetAttribute("A1", YString("nan"));
    item.SetAttribute("A2", YString("1e300"));
    // Filled with 9 so that a 0 must come from the load, also for A3, which is not stored.
    float values[4] = {9, 9, 9, 9};
    YStoreArray(YStoreContext{0, &item}, values, 4, "A", 0);
    const float expected[4] = {2.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(values[i], expected[i]) << i;
}

TEST(YValueStorageTest, SubItemWithoutValueThrows)
{
    YXmlItem item("settings");
    item.GetOrAddSubItem("A0");
    float value = 0;
    EXPECT_THROW(YStoreArray(YStoreContext{0, &item}, &value, 1, "A", 0), YException);
}

TEST(YValueStorageTest, SwitchesStoreOnlyWhatDiffersFromTheDefault)
{
    const struct
    {
        bool defaultValue;
        // 0xFF comes out as "-1", so the byte is written as a signed number.
        uint8_t value;
        const char* stored; // null: no attribute
    } cases[] = {
        {true, 1, nullptr}, {true, 0, "0"}, {false, 1, "1"}, {false, 0, nullptr}, {false, 0xFF, "-1"}};
    for (const auto& c : cases)
    {
        YXmlItem item("settings");
        // A value equal to the default must remove this old attribute, not just skip the write.
        item.SetAttribute("S0", YString("stale"));
        uint8_t value = c.value;
        YStoreArray(YStoreContext{1, &item}, &value, 1, "S", 0, c.defaultValue);
        if (c.stored == nullptr)
            EXPECT_FALSE(item.HasAttribute("S0"));
        else
            EXPECT_EQ(item.GetAttribute("S0", ""), YString(c.stored));
        uint8_t loaded = 7;
        item.RemoveAttribute("S0");
        YStoreArray(YStoreContext{0, &item}, &loaded, 1, "S", 0, c.defaultValue);
        EXPECT_EQ(loaded, c.defaultValue ? 1 : 0);
    }
}

namespace
{
int gCalls = 0;
YString gProposed;

bool AnswerEmptyThenName(YString& name, YString& info, YControl*)
{
    // The empty name of the first call must lead to a second call, although both return true.
    if (++gCalls == 1)
    {
        gProposed = name;
        name = "";
        return true;
    }
    name = "Warm pad";
    info = "soft";
    return true;
}

bool Cancel(YString&, YString&, YControl*)
{
    return false;
}
} // namespace

TEST(YValueStorageTest, NewPresetNameAsksUntilANameIsGiven)
{
    YXmlItem preset("preset");
    EXPECT_TRUE(YEnterNewPresetName(preset, 0, nullptr, true));
    EXPECT_FALSE(preset.HasAttribute("name"));

    const YAskPresetNameFunction previous = YSetAskPresetNameFunction(AnswerEmptyThenName);
    gCalls = 0;
    EXPECT_TRUE(YEnterNewPresetName(preset, 0, nullptr, false));
    EXPECT_EQ(gCalls, 2);
    EXPECT_EQ(gProposed, YString("Preset 1"));
    EXPECT_EQ(preset.GetAttribute("name", ""), YString("Warm pad"));
    EXPECT_EQ(preset.GetAttribute("info", ""), YString("soft"));

    YSetAskPresetNameFunction(Cancel);
    YXmlItem other("preset");
    EXPECT_FALSE(YEnterNewPresetName(other, 4, nullptr, false));
    EXPECT_FALSE(other.HasAttribute("name"));
    YSetAskPresetNameFunction(previous);
}
