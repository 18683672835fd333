// Tests of settings storage as XML attributes and text (arrays, flags, numbers, binary blocks) and the
// new-preset-name prompt.
#include "values/YValueStorage.h"

#include "core/YException.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

// The first field of YStoreContext picks the direction: 1 writes the variables into the item, 0
// reads the item into the variables.
TEST(YValueStorageTest, FloatsStoreWithSixDecimals)
{
    YXmlItem item("settings");
    float values[2] = {0.5f, 1.0f};
    // The last argument numbers the first element, so the two values land in "A3" and "A4", not
    // "A0" and "A1".
    YStoreArray(YStoreContext{1, &item}, values, 2, "A", 3);
    EXPECT_EQ(item.GetAttribute("A3", ""), YString("0.500000"));
    EXPECT_EQ(item.GetAttribute("A4", ""), YString("1.000000"));
    EXPECT_EQ(item.GetAttributeCount(), 2);
}

TEST(YValueStorageTest, FloatsLoadFromSubItemsAttributesOrZero)
{
    YXmlItem item("settings");
    item.SetAttribute("A0", YString("5"));
    // Element 0 exists both as an attribute (5) and as a sub-item (2); the expected 2 shows that
    // the sub-item wins.
    item.GetOrAddSubItem("A0")->SetAttribute("value", YString("2"));
    item.SetAttribute("A1", YString("nan"));
    // 1e300 is a finite double but beyond the range of a float, so it loads as 0, like "nan" and
    // the absent "A3".
    item.SetAttribute("A2", YString("1e300"));
    // The 9s make an element that the load skips visible, since 9 is not among the expected
    // results.
    float values[4] = {9, 9, 9, 9};
    YStoreArray(YStoreContext{0, &item}, values, 4, "A", 0);
    const float expected[4] = {2.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(values[i], expected[i]) << i;
}

// A sub-item without its "value" attribute is an error, unlike a wholly absent element, which
// loads as 0.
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
        uint8_t value;
        const char* stored; // null: no attribute
    } cases[] = {
        {true, 1, nullptr}, {true, 0, "0"}, {false, 1, "1"}, {false, 0, nullptr}, {false, 0xFF, "-1"}};
    // The byte is written as a signed number, so 0xFF is stored as "-1". Any value equal to the
    // default leaves no attribute.
    for (const auto& c : cases)
    {
        YXmlItem item("settings");
        // Storing a default has to remove an attribute left from an earlier save; otherwise the
        // next load would bring the old value back.
        item.SetAttribute("S0", YString("stale"));
        uint8_t value = c.value;
        YStoreArray(YStoreContext{1, &item}, &value, 1, "S", 0, c.defaultValue);
        if (c.stored == nullptr)
            EXPECT_FALSE(item.HasAttribute("S0"));
        else
            EXPECT_EQ(item.GetAttribute("S0", ""), YString(c.stored));
        // 7 is neither 0 nor 1, so both expected results prove that the load wrote the variable.
        uint8_t loaded = 7;
        item.RemoveAttribute("S0");
        YStoreArray(YStoreContext{0, &item}, &loaded, 1, "S", 0, c.defaultValue);
        EXPECT_EQ(loaded, c.defaultValue ? 1 : 0);
    }
}

namespace
{
// The prompt functions get no pointer to a test's own data, so they report through these two
// globals.
int gCalls = 0;
YString gProposed;

// Accepts an empty name on the first call, which makes the caller ask again, and gives a real name
// on the second.
bool AnswerEmptyThenName(YString& name, YString& info, YControl*)
{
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
    // With the last argument true the call succeeds without giving the preset a name.
    EXPECT_TRUE(YEnterNewPresetName(preset, 0, nullptr, true));
    EXPECT_FALSE(preset.HasAttribute("name"));

    // The setter returns the function installed before; the test puts it back at its end so that
    // later tests are not affected.
    const YAskPresetNameFunction previous = YSetAskPresetNameFunction(AnswerEmptyThenName);
    // AnswerEmptyThenName depends on this counter: without the reset it might skip its empty
    // answer.
    gCalls = 0;
    EXPECT_TRUE(YEnterNewPresetName(preset, 0, nullptr, false));
    EXPECT_EQ(gCalls, 2);
    // The number 0 passed in is offered to the user counted from one.
    EXPECT_EQ(gProposed, YString("Preset 1"));
    EXPECT_EQ(preset.GetAttribute("name", ""), YString("Warm pad"));
    EXPECT_EQ(preset.GetAttribute("info", ""), YString("soft"));

    // Cancelling makes the call return false and leaves the item unnamed.
    YSetAskPresetNameFunction(Cancel);
    YXmlItem other("preset");
    EXPECT_FALSE(YEnterNewPresetName(other, 4, nullptr, false));
    EXPECT_FALSE(other.HasAttribute("name"));
    YSetAskPresetNameFunction(previous);
}

TEST(YValueStorageTest, FlagsReadTheLowByteAndNumbersOutsideTheRealsLoadTheirDefault)
{
    const struct
    {
        const char* text;
        bool flag;
        // "256" has a zero low byte and reads as false, while "-1" has the low byte 255 and reads
        // as true. As numbers they are clamped to 3.0 and 0.0, but infinities and nan take the
        // default 0.5 instead of a limit.
        double number;
    } cases[] = {{"2", true, 2.0},    {"256", false, 3.0},  {"-1", true, 0.0},
                 {"inf", false, 0.5}, {"-inf", false, 0.5}, {"nan", false, 0.5}};
    for (const auto& c : cases)
    {
        YXmlItem item("settings");
        item.SetAttribute("F", YString(c.text));
        item.SetAttribute("N", YString(c.text));
        YStoreContext context{0, &item};
        // Starts as the opposite of the expected flag, so a load that writes nothing fails.
        bool flag = !c.flag;
        double number = 9.0;
        YStoreFlag(context, "F", flag, false);
        YStoreNumber(context, "N", number, 0.5, 0.0, 3.0);
        EXPECT_EQ(c.flag, flag) << c.text;
        EXPECT_EQ(c.number, number) << c.text;
    }
}

TEST(YValueStorageTest, OnlyTheDefaultItselfIsLeftOutAndEveryOtherNumberLoadsBackExactly)
{
    // 0.5000000000001 is written exactly, although its twelve digits read "0.5", the default's text: left
    // out, it would load back as the default.
    YXmlItem item("settings");
    YStoreContext store{1, &item};
    double values[] = {0.5, 0.5000000000001, 0.5001, 1.0 / 3.0};
    const char* const names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        YStoreNumber(store, names[i], values[i], 0.5, 0.0, 1.0);
    // "A" holds exactly the default and is left out; the loop below still gets 0.5 for it, from
    // the default argument.
    EXPECT_FALSE(item.HasAttribute("A"));
    EXPECT_EQ(YString("0.5000000000001"), item.GetAttribute("B", ""));
    EXPECT_EQ(YString("0.5001"), item.GetAttribute("C", ""));
    EXPECT_EQ(YString("0.3333333333333333"), item.GetAttribute("D", ""));
    YStoreContext load{0, &item};
    for (int i = 0; i < 4; ++i)
    {
        // -1.0 lies outside the range 0 to 1, so it cannot pass for a loaded value.
        double loaded = -1.0;
        YStoreNumber(load, names[i], loaded, 0.5, 0.0, 1.0);
        EXPECT_EQ(loaded, values[i]) << names[i];
    }
}

TEST(YValueStorageTest, BinaryBlocksLoadWithTheirRestCleared)
{
    const struct
    {
        const char* text;
        bool deflated;
        // Plain text gives the block's full size (8 for the two bytes "0102"), deflated text the
        // number of bytes unpacked (3). Empty, malformed or cut-off text gives 0 and a block of
        // zeros; not even the valid "01" of "01XY" stays.
        int32_t result;
        const char* bytes; // the eight bytes as hexadecimal text
    } cases[] = {
        {"0102", false, 8, "0102000000000000"}, {"", false, 0, "0000000000000000"},
        {"01XY", false, 0, "0000000000000000"}, {"78DA6364620600000D0007", true, 3, "0102030000000000"},
        {"78DA", true, 0, "0000000000000000"},  {"", true, 0, "0000000000000000"},
    };
    for (const auto& c : cases)
    {
        YXmlItem item("block");
        item.SetText(YString(c.text));
        uint8_t block[8];
        // The 0xEE filling shows that the bytes the text does not cover are really cleared.
        for (uint8_t& b : block)
            b = 0xEE;
        YStoreContext context{0, &item};
        EXPECT_EQ(c.result, YStoreBinary(context, block, 8, c.deflated, 2)) << c.text;
        YXmlItem expected("expected");
        // Turns the block into plain hexadecimal text, so one string comparison covers all eight
        // bytes.
        expected.SetBinaryData(block, 8, false);
        EXPECT_EQ(YString(c.bytes), expected.GetText()) << c.text;
    }
    YXmlItem item("block");
    const uint8_t source[3] = {1, 2, 3};
    YStoreContext storing{1, &item};
    // The parameter is not const because the same function fills the block when it loads.
    EXPECT_EQ(3, YStoreBinary(storing, const_cast<uint8_t*>(source), 3, false, 2));
    EXPECT_EQ(YString("010203"), item.GetText());
}
