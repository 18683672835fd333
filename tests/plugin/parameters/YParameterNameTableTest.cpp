// Tests of YParameterNameTable: look-ups that ignore case, first entry of equal keys.
#include "plugin/parameters/YParameterNameTable.h"

#include <gtest/gtest.h>

TEST(YParameterNameTableTest, FindsKeysIgnoringCase)
{
    YParameterNameTable table;
    const char* keys[] = {"Filter - Gain",
                          "Filter - Resonance",
                          "LFO 1 - Rate",
                          "Mix",
                          "filter - gain",
                          "A",
                          "B",
                          "C",
                          "D",
                          "E",
                          "F",
                          "G",
                          "H",
                          "I",
                          "J",
                          "K",
                          "L",
                          "M",
                          "N",
                          "O",
                          "P",
                          "Q",
                          "R",
                          "S",
                          "T",
                          "U",
                          "V",
                          "W",
                          "X",
                          "Y",
                          "Z",
                          "Output"};
    int index = 0;
    for (const char* key : keys)
        table.Add(YString(key), index++);
    table.SetBuilt(true);
    EXPECT_EQ(table.GetCount(), 32);
    const struct
    {
        const char* key;
        int32_t index;
    } cases[] = {{"FILTER - GAIN", 0},
                 {"filter - resonance", 1},
                 {"lfo 1 - rate", 2},
                 {"mix", 3},
                 {"Q", 21},
                 {"output", 31},
                 {"Missing", -1},
                 {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(table.Find(YString(c.key)), c.index) << c.key;
    table.Clear();
    EXPECT_FALSE(table.IsBuilt());
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.Find(YString("Mix")), -1);
}
