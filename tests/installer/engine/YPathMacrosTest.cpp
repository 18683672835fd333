// Tests of the installer's macro table and the expansion of definition texts.
#include "installer/engine/YPathMacros.h"

#include "core/files/YFile.h"
#include "installer/engine/YEngineTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Checks the macro table from two sides: tables built for 32 and 64 bits are compared with the
// system folders, and YExpandMacros runs on small handmade name and value lists whose result can
// be worked out by hand. Tests that call CreatePathMacros first construct a YEngineRoot, beneath
// which the expected folders lie. CountName scans the complete name list instead of stopping at a
// match, so a doubled entry shows as 2.
int CountName(const YPathMacroTable& table, const char* name)
{
    int count = 0;
    for (int i = 0; i < table.GetNames().GetCount(); ++i)
        count += table.GetNames()[i] == YString(name) ? 1 : 0;
    return count;
}
} // namespace

TEST(YPathMacros, TheTableHoldsFortyTwoOrSixtyThreeFolderEntriesAndTheExeEntry)
{
    YEngineRoot root;
    for (bool is64Bit : {false, true})
    {
        YPathMacroTable table;
        table.CreatePathMacros(is64Bit);
        const int count = table.GetNames().GetCount();
        // The folder entries are followed by one more, which makes 43 or 64 names, with "{.exe}"
        // last at index 42 or 63.
        EXPECT_EQ(count, (is64Bit ? 63 : 42) + 1);
        EXPECT_EQ(table.GetNames()[count - 1], YString("{.exe}"));
        EXPECT_EQ(table.GetValues()[count - 1], YString(".app"));
        EXPECT_EQ(CountName(table, "{programfiles64}"), is64Bit ? 1 : 0);
        EXPECT_EQ(CountName(table, "{programfiles32}"), 1);
        EXPECT_EQ(table.Expand("{programfiles32}"), YFile::GetSystemFolder(5));
    }
}

TEST(YPathMacros, SystemFoldersLieBeneathTheSystemRoot)
{
    YEngineRoot root;
    YPathMacroTable table;
    table.CreatePathMacros(false);
    for (const char* name : {"{programfiles}", "{components}", "{system}", "{fonts}"})
    {
        YCHARBuffer value = table.Expand(name).ToUTF8(true);
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test.
        EXPECT_EQ(std::string(value.GetData()).rfind(root / "system", 0), 0u) << name;
    }
    YCHARBuffer user = table.Expand("{userdata}").ToUTF8(true);
    EXPECT_EQ(std::string(user.GetData()), root / "userdata/Vornaxis");
}

TEST(YPathMacros, ExpansionFollowsTheTable)
{
    YStringList names;
    YStringList values;
    for (auto [name, value] : {std::pair{"{user}", "/home/u"},
                               {"{userdata}", "/home/u/data"},
                               {"{app}", "{user}/app"},
                               {"{}", "/movies"},
                               {"{user}", "/second"}})
    {
        names.Add(name);
        values.Add(value);
    }
    struct Case
    {
        const char* text;
        const char* expanded;
        int count;
    };
    // "{USERDATA}" matches although the list has it in lower case, and "{user}" leaves
    // "{userdata}" alone because the closing brace belongs to the name.
    const Case cases[] = {
        {"{USERDATA}/x", "/home/u/data/x", 1},
        {"{user}{userdata}", "/home/u/home/u/data", 2},
        // A name brought in by a later entry's value is met by the entries after it in the same pass.
        {"{app}/bin", "/second/app/bin", 2},
        {"a{}b", "a/moviesb", 1},
        {"plain/path", "plain/path", 0},
    };
    for (const Case& c : cases)
    {
        YString text = c.text;
        EXPECT_EQ(YExpandMacros(text, names, values), c.count) << c.text;
        EXPECT_EQ(text, YString(c.expanded)) << c.text;
    }
    YStringList none;
    YString text = "{user}";
    EXPECT_EQ(YExpandMacros(text, none, none), 0);
}

TEST(YPathMacros, AValueNamingItselfStopsAfterTheLastPass)
{
    YStringList names;
    YStringList values;
    names.Add("{loop}");
    values.Add("x{loop}");
    YString text = "{loop}";
    // A pass replaces the name once and puts it back behind one more x, so the text ends as
    // kMaxMacroPasses times x before the six characters of "{loop}".
    EXPECT_EQ(YExpandMacros(text, names, values), kMaxMacroPasses);
    EXPECT_EQ(text.GetLength(), kMaxMacroPasses + 6);
}

TEST(YPathMacros, AnAddressIsTextWithASchemeSeparator)
{
    EXPECT_TRUE(YIsURL("https://example.org/x"));
    EXPECT_FALSE(YIsURL("/opt/Vornaxis"));
}
