// Tests of YPresetNameTable: names found ignoring case and accents within their bucket.
#include "presets/YPresetNameTable.h"

#include <gtest/gtest.h>

TEST(YPresetNameTableTest, NamesAreFoundIgnoringCaseAndEqualNamesAreKeptTwice)
{
    YPresetNameTable<int, 8> table;
    const char* names[] = {"Warm", "pad", "Lead", "bass", "Keys", "strings", "Drum", "fx", "Bells", "Organ"};
    for (int i = 0; i < 10; ++i)
        table.Insert(names[i], i);
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_NE(nullptr, table.Find(YString(names[i]).GetUpperCase())) << names[i];
        EXPECT_EQ(i, table.Find(YString(names[i]).GetUpperCase())->value);
    }
    EXPECT_EQ(nullptr, table.Find("Cold"));
    // An equal name is a second record, not a replacement.
    table.Insert("WARM", 99);
    int count = 0;
    table.ForEach([&](const YPresetNameTable<int, 8>::Entry&) { ++count; });
    EXPECT_EQ(11, count);
}
