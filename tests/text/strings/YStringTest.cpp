// Tests of YString: storage modes, copy-on-write, editing, searching, splitting, trimming and case.
#include "text/strings/YString.h"

#include "core/containers/YStringList.h"
#include "text/strings/YCharacterFilter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Converts the list to standard strings, so that a whole split result can be compared with one
// expected vector, empty pieces included.
std::vector<std::string> Pieces(const YStringList& list)
{
    std::vector<std::string> result;
    for (const YString& piece : list)
    {
        const YCHARBuffer utf8 = piece.ToUTF8(false);
        // GetData may give null, which must not be passed on to std::string, so an empty text
        // takes its place.
        result.emplace_back(utf8.GetData() ? utf8.GetData() : "", size_t(utf8.GetSize()));
    }
    return result;
}

// Gives the content as UTF-8 bytes, so the checks built on it compare text alone, whatever the
// storage mode.
std::string StringText(const YString& text)
{
    const YCHARBuffer utf8 = text.ToUTF8(false);
    return std::string(utf8.GetData() ? utf8.GetData() : "", size_t(utf8.GetSize()));
}
} // namespace

TEST(YStringTest, LiteralsAreBorrowedAndRunTimePointersCopied)
{
    static const char staticText[] = "static";
    // The pointer refers to static text, yet the string built from it is copied: the argument's
    // type decides, not the lifetime of the characters.
    const char* pointer = staticText;
    char mutableBuffer[8] = "buffer";

    const YString literal = "hello";
    const YString fromPointer = pointer;
    const YString fromBuffer = mutableBuffer;
    const YString empty;
    // A null pointer is accepted and gives the same kind of empty literal as the default
    // constructor.
    const YString null = static_cast<const char*>(nullptr);

    EXPECT_TRUE(literal.IsLiteral());
    EXPECT_NE(literal.GetLiteral(), nullptr);
    EXPECT_FALSE(fromPointer.IsLiteral());
    EXPECT_FALSE(fromBuffer.IsLiteral());
    EXPECT_EQ(fromPointer, "static");
    EXPECT_EQ(fromBuffer, "buffer");
    EXPECT_TRUE(empty.IsLiteral());
    EXPECT_TRUE(null.IsLiteral());
    EXPECT_EQ(null.GetLength(), 0);
    // Changing the source afterwards shows that the string has its own characters.
    mutableBuffer[0] = 'X';
    EXPECT_EQ(fromBuffer, "buffer");
}

TEST(YStringTest, BytesAboveSevenBitsWidenAsSignedValues)
{
    // The final zero is needed because the string is built from a bare pointer and finds its
    // length by the terminator.
    const char bytes[] = {'a', char(0x80), char(0xE9), 0};
    const YString copied = static_cast<const char*>(bytes);
    // 0x80 is -128 as a signed byte, and widening it to 16 bits gives 0xFF80 rather than 0x0080.
    EXPECT_EQ(copied[1], char16_t(0xFF80));
    EXPECT_EQ(copied[2], char16_t(0xFFE9));
    // Narrowing keeps the low byte: the 8-bit text survives the round trip.
    const YCHARBuffer narrowed = copied.ToCHARBuffer(true);
    EXPECT_EQ(std::string(narrowed.GetData()), std::string(bytes));
}

TEST(YStringTest, CopiesShareAndWritesCopyOnWrite)
{
    // The cast makes the argument a run-time pointer and so forces an owned block. A plain literal
    // would be borrowed, and the reference counts below would not apply.
    YString original = static_cast<const char*>("abc");
    EXPECT_EQ(original.GetReferenceCount(), 1u);
    YString copy = original;
    EXPECT_EQ(original.GetReferenceCount(), 2u);
    EXPECT_EQ(copy.GetUnits(), original.GetUnits());

    // The write detaches the copy into a block of its own, which also drops the original's count
    // from 2 back to 1.
    copy += "d";
    EXPECT_EQ(original, "abc");
    EXPECT_EQ(copy, "abcd");
    EXPECT_EQ(copy.GetReferenceCount(), 1u);
    EXPECT_EQ(original.GetReferenceCount(), 1u);
    EXPECT_NE(copy.GetUnits(), original.GetUnits());

    const YString literal = "lit";
    const YString literalCopy = literal;
    EXPECT_TRUE(literalCopy.IsLiteral());
}

// Covers a borrowed literal, a block with one owner and a block with two. An assignment that
// released the old block before taking the new one could destroy the very text it is about to
// keep.
TEST(YStringTest, SelfAssignmentLeavesEveryKindUnchanged)
{
    YString literal = "lit";
    YString unique = static_cast<const char*>("unique");
    YString shared = static_cast<const char*>("shared");
    const YString other = shared;
    for (YString* s : {&literal, &unique, &shared})
    {
        const std::string before = StringText(*s);
        YString& alias = *s;
        *s = alias;
        EXPECT_EQ(StringText(*s), before);
    }
    // The count is still 2, so assigning to itself neither leaks nor drops a reference.
    EXPECT_EQ(shared.GetReferenceCount(), 2u);
}

// Source and target are the same object here, so growing the target must not lose the characters
// still to be appended.
TEST(YStringTest, AppendingAStringToItselfDoublesIt)
{
    YString literal = "ab";
    YString unique = static_cast<const char*>("ab");
    YString shared = static_cast<const char*>("ab");
    const YString keep = shared;
    for (YString* s : {&literal, &unique, &shared})
    {
        *s += *s;
        EXPECT_EQ(*s, "abab");
        // Index 4 is just past the four characters and must hold the terminator.
        EXPECT_EQ((*s)[4], 0);
    }
    // The other owner of the shared block must not see the append.
    EXPECT_EQ(keep, "ab");
}

TEST(YStringTest, BlocksGrowToPowersOfTwoAndNeverShrink)
{
    struct Case
    {
        int length;
        uint32_t capacity;
    };
    // Capacity is not a character count: 5 characters need 32 and 12 need 64. The row of length 0
    // shows 16 as the smallest block.
    for (const Case& c : {Case{1, 16}, Case{5, 32}, Case{12, 64}, Case{28, 128}, Case{0, 16}})
    {
        YString s;
        s.AppendRepeated(u'x', c.length);
        // Asks for one unit more than the length, which leaves room for the terminator, and gives
        // the empty string a block that can be measured.
        s.MakeUnique(c.length + 1);
        EXPECT_EQ(s.GetCapacity(), c.capacity) << c.length;
    }
    YString s = static_cast<const char*>("abc");
    EXPECT_EQ(s.GetCapacity(), 16u);
    // Three characters still fit the block of 16; the fourth moves the string to 32.
    s += u'd';
    EXPECT_EQ(s.GetCapacity(), 32u);
    // One character is left, which would fit a block of 16, but the larger block is kept.
    s.Delete(0, 3);
    EXPECT_EQ(s.GetCapacity(), 32u);
}

// A negative start is not moved to 0: Mid(-1, 3) is empty, as is a start at the end or a count of
// 0. A count that runs too far is cut, so Mid(4, 99) gives "ef".
TEST(YStringTest, MidGivesEmptyLiteralSharedCopyOrNewBlock)
{
    const YString s = static_cast<const char*>("abcdef");
    struct Case
    {
        int start;
        int count;
        const char* expected;
    };
    for (const Case& c : {Case{-1, 3, ""}, Case{6, 1, ""}, Case{2, 0, ""}, Case{2, 2, "cd"},
                          Case{4, 99, "ef"}, Case{0, 6, "abcdef"}})
    {
        const YString piece = s.Mid(c.start, c.count);
        EXPECT_EQ(StringText(piece), c.expected) << c.start << "," << c.count;
        if (*c.expected == 0)
        {
            EXPECT_TRUE(piece.IsLiteral());
        }
    }
    // Equal unit pointers show that taking the whole range shares the block instead of copying it.
    EXPECT_EQ(s.Mid(0, 6).GetUnits(), s.GetUnits());
    EXPECT_EQ(s.Mid(0).GetUnits(), s.GetUnits());
}

// Insert moves an index outside the text to the nearer end. Delete cuts a count that is too large
// but ignores a start outside the text, so Delete(-1, 2) removes nothing.
TEST(YStringTest, InsertAndDeleteClampTheirIndices)
{
    struct Case
    {
        const char* text;
        int index;
        const char* inserted;
        const char* expected;
    };
    for (const Case& c :
         {Case{"abc", 1, "XY", "aXYbc"}, Case{"abc", 0, "X", "Xabc"}, Case{"abc", 3, "X", "abcX"},
          Case{"abc", 99, "X", "abcX"}, Case{"abc", -5, "X", "Xabc"}})
    {
        YString s = c.text;
        s.Insert(c.index, YString(c.inserted));
        EXPECT_EQ(StringText(s), c.expected);
    }
    YString self = "ab";
    // The inserted text is the string being edited, so its old content has to be used: "a" + "ab"
    // + "b" gives "aabb".
    self.Insert(1, self);
    EXPECT_EQ(self, "aabb");

    struct DeleteCase
    {
        int start;
        int count;
        const char* expected;
    };
    for (const DeleteCase& c : {DeleteCase{1, 2, "ade"}, DeleteCase{3, 99, "abc"}, DeleteCase{5, 1, "abcde"},
                                DeleteCase{-1, 2, "abcde"}, DeleteCase{0, 0, "abcde"}})
    {
        YString s = "abcde";
        s.Delete(c.start, c.count);
        EXPECT_EQ(StringText(s), c.expected) << c.start << "," << c.count;
    }
}

TEST(YStringTest, FindsCharactersAndPatterns)
{
    const YString s = "Hello hello";
    EXPECT_EQ(s.Find(u'l'), 2);
    EXPECT_EQ(s.Find(u'l', 4), 8);
    EXPECT_EQ(s.Find(u'l', 11), -1);
    EXPECT_EQ(s.ReverseFind(u'l'), 9);
    // The second argument is where the backward search begins: from index 7 the nearest 'l' is at
    // 3.
    EXPECT_EQ(s.ReverseFind(u'l', 7), 3);
    EXPECT_EQ(s.ReverseFind(u'H', -1), -1);
    EXPECT_EQ(s.Find(YString("hello")), 6);
    EXPECT_EQ(s.Find(YString("hello"), 7), -1);
    // An empty pattern is never found, with or without case, so callers get -1 and not the start
    // index.
    EXPECT_EQ(s.Find(YString("")), -1);
    EXPECT_EQ(s.Find(YString("o"), 12), -1);
    EXPECT_EQ(s.FindNoCase(YString("HELLO")), 0);
    EXPECT_EQ(s.FindNoCase(YString("HELLO"), 1), 6);
    EXPECT_EQ(s.FindNoCase(YString("")), -1);
    // Accents are not folded by the search.
    EXPECT_EQ(YString(u"\u00C9t\u00E9").FindNoCase(YString("ete")), -1);
}

// The pattern is matched without regard to case, so "ABC" replaces both words of "Abc abc". The
// search goes on behind the inserted text: "aaa" with "a" to "aa" makes 3 replacements, where
// rescanning would find new matches without end. An empty pattern replaces nothing.
TEST(YStringTest, ReplaceCountsAndResumesAfterTheReplacement)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        const char* replacement;
        int count;
        const char* expected;
    };
    for (const Case& c : {Case{"a-b-c", "-", "--", 2, "a--b--c"}, Case{"Abc abc", "ABC", "x", 2, "x x"},
                          Case{"aaa", "a", "aa", 3, "aaaaaa"}, Case{"abc", "", "x", 0, "abc"},
                          Case{"abc", "z", "x", 0, "abc"}})
    {
        YString s = c.text;
        EXPECT_EQ(s.Replace(YString(c.pattern), YString(c.replacement)), c.count) << c.text;
        EXPECT_EQ(StringText(s), c.expected);
    }
    YString s = "a,b,,c";
    EXPECT_EQ(s.Replace(u',', YString(", ")), 3);
    EXPECT_EQ(s, "a, b, , c");
}

TEST(YStringTest, SplitsAtCharactersBlanksAndStrings)
{
    YStringList list;
    YString("a,,b").Split(u',', list);
    // Splitting at a character drops empty pieces.
    EXPECT_EQ(Pieces(list), (std::vector<std::string>{"a", "b"}));

    list.Clear();
    YString(",a,,b,").Split(YString(","), list);
    // Splitting at a string keeps empty pieces at the front and in the middle but adds none after
    // a trailing separator.
    EXPECT_EQ(Pieces(list), (std::vector<std::string>{"", "a", "", "b"}));

    list.Clear();
    YString("").Split(YString(","), list);
    EXPECT_EQ(list.GetCount(), 0);

    list.Clear();
    YString("A - b - c").Split(YString(" - "), list);
    EXPECT_EQ(Pieces(list), (std::vector<std::string>{"A", "b", "c"}));

    list.Clear();
    YString(" one\ttwo  \n three ").SplitAtBlanks(list);
    EXPECT_EQ(Pieces(list), (std::vector<std::string>{"one", "two", "three"}));

    // Pieces are appended: the list is not cleared first.
    YString("x").Split(u',', list);
    // Three pieces from the blank split plus the new one.
    EXPECT_EQ(list.GetCount(), 4);
}

TEST(YStringTest, TrimsAndCleans)
{
    struct Case
    {
        // The operations edit the string in place and return nothing, so one table can drive them
        // all.
        void (YString::*operation)();
        const char* text;
        const char* expected;
    };
    // Trimming takes control characters such as 0x01 for blanks. RemoveControlCharacters keeps tab
    // and newline but drops the carriage return, while ReplaceControlCharacters turns tab and
    // newline into spaces.
    const Case cases[] = {
        {&YString::Trim, " \t ab c \r\n", "ab c"},
        {&YString::Trim, " \x01\x02\t ", ""},
        {&YString::TrimLeft, "  ab ", "ab "},
        {&YString::TrimRight, "  ab ", "  ab"},
        {&YString::TrimLeftBlanksAndDigits, " 12 ab3 ", "ab3 "},
        {&YString::TrimRightBlanksAndDigits, " 1ab 23 ", " 1ab"},
        {&YString::RemoveBlanks, " a b\tc ", "abc"},
        {&YString::RemoveControlCharacters, "a\tb\nc\rd\x01", "a\tb\ncd"},
        {&YString::ReplaceControlCharacters, "a\tb\nc", "a b c"},
        {&YString::RemoveNonAlphanumeric, "a-b c_9!", "abc9"},
    };
    for (const Case& c : cases)
    {
        YString s = c.text;
        (s.*c.operation)();
        EXPECT_EQ(StringText(s), c.expected) << c.text;
    }
    // Trims make even an unchanged literal an owned string.
    YString literal = "abc";
    literal.Trim();
    EXPECT_FALSE(literal.IsLiteral());
}

TEST(YStringTest, AppliesCharacterFilters)
{
    YString s = "-12.5e3,x";
    // The filter judges each character by itself and does not parse a number: 'e', ',' and 'x' go,
    // and the 3 behind the 'e' closes up to give "-12.53".
    s.ApplyFilter(YCharFilter::gFloat);
    EXPECT_EQ(s, "-12.53");
    YString hex = "0x1F-g";
    hex.ApplyFilter(&YCharFilter::gIntegerHexa);
    EXPECT_EQ(hex, "01F");
}

TEST(YStringTest, IsNumberAcceptsOnlyDigits)
{
    // No character fails the test in an empty string, so it counts as a number; a caller that
    // needs a digit must check the length too.
    EXPECT_TRUE(YString("").IsNumber());
    EXPECT_TRUE(YString("0123").IsNumber());
    EXPECT_FALSE(YString("-1").IsNumber());
    EXPECT_FALSE(YString("1 ").IsNumber());
}

TEST(YStringTest, ChangesCaseOfAsciiLettersOnly)
{
    // U+00C9 has a lower-case form, yet both conversions leave it as it is.
    const YString s(u"Ab\u00C9z");
    EXPECT_EQ(s.GetLowerCase(), YString(u"ab\u00C9z"));
    EXPECT_EQ(s.GetUpperCase(), YString(u"AB\u00C9Z"));
}

TEST(YStringTest, CapitalizesByTheFirstDecidingCharacter)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // Outer blanks are trimmed as well, so a blank text becomes empty. An inner capital may
    // survive, as in "aBc" to "ABc", or be lowered, as in "x1Y" to "X1y".
    for (const Case& c : {Case{"hello world", "Hello world"}, Case{"HELLO WORLD", "Hello world"},
                          Case{"aBc", "ABc"}, Case{"x1Y", "X1y"}, Case{"  ", ""}, Case{" a ", "A"}})
        EXPECT_EQ(StringText(YString(c.text).Capitalize()), c.expected) << c.text;
}

TEST(YStringTest, RemovesAccentsThroughTheGeneratedTable)
{
    struct Case
    {
        char16_t accented;
        char16_t base;
    };
    // The base need not be ASCII: U+0419 gives U+0418. Some composed characters have no entry and
    // come back unchanged, such as the Hangul syllable U+AC01 and the angstrom sign U+212B.
    for (const Case& c :
         {Case{0x00C0, u'A'}, Case{0x00C7, u'C'}, Case{0x00E9, u'e'}, Case{0x0160, u'S'},
          Case{0x1E9B, 0x017F}, Case{0x2260, u'='}, Case{0x226E, u'<'}, Case{0x0419, 0x0418},
          Case{0xFB4E, 0x05E4}, Case{0x00BF, 0x00BF}, Case{0x00D7, 0x00D7}, Case{0x0344, 0x0344},
          Case{0xAC01, 0xAC01}, Case{0x212B, 0x212B}, Case{0x1B06, 0x1B06}, Case{u'a', u'a'}})
        EXPECT_EQ(YString::RemoveAccent(c.accented), c.base) << std::hex << int(c.accented);

    YString s(u"\u00C9l\u00E8ve");
    s.RemoveAccents();
    EXPECT_EQ(s, "Eleve");
}

// The result is the difference of the first two units that differ, not just a sign. Compare folds
// accents too and keeps only case apart: U+00C1 against 'a' becomes 'A' - 'a', 65 - 97 = -32.
// Where one text ends, its terminator counts as 0, so "abc" against "abcd" gives 0 - 100.
TEST(YStringTest, ComparesFoldingAccentsAndCase)
{
    const YString accented(u"\u00C1bc");
    struct Case
    {
        YString a;
        YString b;
        int64_t noCase;
        int64_t withCase;
    };
    const Case cases[] = {
        {accented, "abc", 0, -32},
        {"abc", "abcd", -100, -100},
        {"abcd", "abc", 100, 100},
        {"ABC", "abc", 0, -32},
        {"", "", 0, 0},
        {"b", "a", 1, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(YString::CompareNoCase(c.a, c.b), c.noCase) << c.a << " / " << c.b;
        EXPECT_EQ(YString::Compare(c.a, c.b), c.withCase) << c.a << " / " << c.b;
    }
    // Offsets and a maximum count select the parts: "ABC" from index 2 against the first three
    // characters of "abcd".
    EXPECT_EQ(YString::CompareNoCase(YString("xxABC"), 2, YString("abcd"), 0, 3), 0);
    // A start beyond the end acts as an empty text.
    EXPECT_EQ(YString::CompareNoCase(YString("abc"), 99, YString(""), 0, 5), 0);
    EXPECT_TRUE(YString(u"\u00E9t\u00C9").EqualsNoCase(YString("ETE")));
}

TEST(YStringTest, ComparesLongNamesAlikeWhetherBorrowedOrOwned)
{
    // A name longer than a few words, changed at every position: in case only, to a higher character,
    // and cut there; each pair borrowed and owned on either side.
    const std::string name = "ParameterName_Number17x";
    // The text comes in by reference because a borrowed string goes on pointing at its characters.
    // A parameter passed by value would be gone when the lambda returns.
    const auto make = [](const std::string& text, bool borrowed)
    { return borrowed ? YString::Borrow(text.c_str()) : YString(text.c_str()); };
    for (size_t at = 0; at < name.size(); ++at)
    {
        std::string recased = name;
        // Digits and the underscore have no other case, so at those positions the two names are
        // identical.
        recased[at] = char(std::isupper(name[at]) ? std::tolower(name[at]) : std::toupper(name[at]));
        std::string higher = name;
        // '~' is 126, above the letters, digits and underscore in the name, so the name always
        // sorts first. At position 0 the result is 'p' - '~', 112 - 126 = -14.
        higher[at] = '~';
        const std::string cut = name.substr(0, at);
        // Results are differences of lower-case values. Against the cut name the other side is the
        // terminator 0, so the folded character itself is the result.
        const int64_t folded = std::tolower(name[at]);
        for (const bool borrowedA : {false, true})
        {
            for (const bool borrowedB : {false, true})
            {
                const YString a = make(name, borrowedA);
                EXPECT_EQ(YString::CompareNoCase(a, make(recased, borrowedB)), 0) << at;
                EXPECT_EQ(YString::CompareNoCase(a, make(higher, borrowedB)), folded - '~') << at;
                EXPECT_EQ(YString::CompareNoCase(a, make(cut, borrowedB)), folded) << at;
                EXPECT_EQ(YString::CompareNoCase(make(cut, borrowedB), a), -folded) << at;
            }
        }
    }
    // A zero unit ends the comparison; a byte above 0x7F is a unit from U+FF80 up.
    EXPECT_EQ(YString::CompareNoCase(YString(u"abcd\0efgXYZW", 12), YString(u"abcd\0efgxyzq", 12)), 0);
    EXPECT_EQ(YString::CompareNoCase(YString(u"abcdefgh\0ijk", 12), YString("abcdefgh")), 0);
    EXPECT_EQ(
        YString::CompareNoCase(YString::Borrow("abcdefgh\xC9"), YString(std::string("ABCDEFGH\xC9").c_str())),
        0);
    EXPECT_EQ(YString::CompareNoCase(YString::Borrow("abcdefgh\xC9"), YString(u"abcdefgh\uFFC9")), 0);
    // The borrowed byte 0xC9 widens to U+FFC9, which is greater than the real U+00C9, so the two
    // are not equal.
    EXPECT_GT(YString::CompareNoCase(YString::Borrow("abcdefgh\xC9"), YString(u"abcdefgh\u00C9")), 0);
    // The same at every position of a long 8-bit name against units: a byte above 0x7F equals only its
    // sign-widened unit, and a zero unit ends the comparison.
    for (size_t at = 0; at < name.size(); ++at)
    {
        std::string high = name;
        high[at] = '\xC9';
        std::u16string units(name.begin(), name.end());
        units[at] = u'\uFFC9';
        EXPECT_EQ(YString::CompareNoCase(YString::Borrow(high.c_str()), YString(units.c_str())), 0) << at;
        units[at] = u'\u00C9';
        EXPECT_GT(YString::CompareNoCase(YString::Borrow(high.c_str()), YString(units.c_str())), 0) << at;
        units[at] = 0;
        // The length has to be given, since building from a pointer alone would stop at the zero
        // just written.
        const YString zeroed(units.data(), int(units.size()));
        const std::string cut = name.substr(0, at);
        EXPECT_EQ(YString::CompareNoCase(YString::Borrow(cut.c_str()), zeroed), 0) << at;
        // Here a character of the full name meets the zero unit, so the full name is the greater
        // one.
        EXPECT_GT(YString::CompareNoCase(YString::Borrow(name.c_str()), zeroed), 0) << at;
    }
}

TEST(YStringTest, TwoBorrowedTextsCompareAsTheirOwnedCopies)
{
    // Pairs that differ in case, in ASCII, above 0x7F, at a terminator and past a long equal run: two
    // borrowed 8-bit texts give the number their owned copies give, in either order.
    const std::pair<const char*, const char*> pairs[] = {
        {"Mode", "mode"},
        {"Mode", "Modes"},
        {"Gain1", "Gain2"},
        {"Gain_", "GainA"},
        {"Gain_", "Gaina"},
        {"[", "a"},
        {"@", "`"},
        {"Z", "z"},
        {"caf\xC9", "caf\xE9"},
        {"caf\xC9", "CAF\xC9"},
        {"caf\xC9", "cafe"},
        {"caf\xE9s", "CAF\xC9T"},
        {"\x80", "\x7F"},
        {"parameterQuality1Enum", "parameterQuality1enum"},
        {"parameterQuality1Enum", "parameterquality2Enum"},
        {"parameterQuality1Enum", "parameterQuality1"},
        {"parameterQuality1\xC0num", "parameterQuality1Enum"},
        {"", "a"},
        {"", ""},
    };
    for (const auto& [first, second] : pairs)
    {
        for (const bool swapped : {false, true})
        {
            const char* a = swapped ? second : first;
            const char* b = swapped ? first : second;
            // The expected number comes from the owned copies and not from a table, so this checks
            // that both storage modes agree, in size as well as sign.
            EXPECT_EQ(
                YString::CompareNoCase(YString::Borrow(a), YString::Borrow(b)),
                YString::CompareNoCase(YString(std::string(a).c_str()), YString(std::string(b).c_str())))
                << a << " / " << b;
        }
    }
}

// Different long texts may share a hash by design, so equal hashes do not prove equal strings and
// a lookup still has to compare them.
TEST(YStringTest, HashIgnoresCaseAndSamplesLongStrings)
{
    EXPECT_EQ(YString("").GetHash(), 0u);
    EXPECT_EQ(YString("ABC").GetHash(), YString("abc").GetHash());
    EXPECT_NE(YString("abc").GetHash(), YString("abd").GetHash());
    // 16 to 19 characters: only position 0 counts.
    EXPECT_EQ(YString("a123456789012345").GetHash(), YString("aXXXXXXXXXXXXXXXXXX").GetHash());
    // 20 and more: positions 0 and 4.
    EXPECT_EQ(YString("a123b5678901234567890").GetHash(), YString("aZZZbZZZZZZZZZZZZZZZZZZZZZ").GetHash());
    // The texts differ at position 4 alone, which is one of the sampled positions at this length.
    EXPECT_NE(YString("a123b5678901234567890").GetHash(), YString("a123c5678901234567890").GetHash());
    // (-23 << 0) ^ ('b' << 1): a byte above 0x7F is taken as signed.
    EXPECT_EQ(YString(u"\u00E9b").GetHash(), uint32_t(int32_t(int8_t(0xE9))) ^ (uint32_t('b') << 1));
}

TEST(YStringTest, ConcatenatesAndPrints)
{
    const YString a = "ab";
    const YString b(u"\u00E9");
    EXPECT_EQ(a + b, YString(u"ab\u00E9"));
    std::ostringstream out;
    out << (a + b);
    // The stream receives UTF-8, so the single unit U+00E9 comes out as the two bytes C3 A9.
    EXPECT_EQ(out.str(), "ab\xC3\xA9");
}
