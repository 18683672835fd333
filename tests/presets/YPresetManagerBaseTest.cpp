// Tests of YPresetManagerBase: packing, preset order and paths, shared attributes, merging, the authors
// report, import helpers and random words.
#include "presets/YPresetManagerBase.h"

#include "YPresetTestSupport.h"
#include "core/YRandom.h"
#include "core/containers/YStringList.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Returns a marker text for an absent attribute, so that a test can tell it from one that is
// present but empty.
std::string Attribute(YXmlItem* item, const char* name)
{
    return YTestText(item->GetAttribute(name, "<none>"));
}

// The names ("name" or "Name") of the listed elements joined by blanks.
std::string Names(const YList<YXmlItem*>& list)
{
    std::string out;
    // An element without a name shows as "?", so it still takes its place in the joined text and
    // the order stays readable.
    for (YXmlItem* item : list)
        out += (out.empty() ? "" : " ") + YTestText(item->GetAttribute("name", "?"));
    return out;
}

// The 64-bit state whose next step gives `next`: the generator's multiplier is odd, so it has an inverse
// modulo 2^64 (Newton's iteration doubles the correct low bits each round).
uint64_t StateBefore(uint64_t next)
{
    const uint64_t a = 214013;
    // An odd number times itself is 1 modulo 8, so the multiplier is its own inverse in the lowest
    // three bits. The rounds raise that to 6, 12, 24, 48 and 96 bits, which covers the 64 needed.
    uint64_t inverse = a;
    for (int i = 0; i < 6; ++i)
        inverse *= 2 - a * inverse;
    // Undoes next = state * 214013 + 2531011: the addend comes off first, then the inverse cancels
    // the multiplier. Unsigned arithmetic wraps modulo 2^64, so a `next` smaller than the addend,
    // such as 4, works as well.
    return (next - 2531011) * inverse;
}
} // namespace

// Packing moves the whole element into text and leaves a few attributes readable on the outside;
// "value" is not one of them. The expected texts list attributes alphabetically without regard to
// case, not in the order of the source.
TEST(YPresetManagerBaseTest, PackingKeepsNameInfoAndTheMarksSetAfterPacking)
{
    YXmlItem tree =
        YParsePresetXml("<r><preset name=\"Warm\" info=\"soft\" Favourite=\"1\" ExchangeIndex=\"4\""
                        " SharedAttribute3=\"s\" value=\"7\"><Data x=\"1\"/></preset>"
                        "<preset name=\"Cold\" info=\"\" value=\"2\"/></r>");
    EXPECT_EQ(2, YPresetManagerBase::CompressPresets(tree));
    YXmlItem* warm = tree.GetSubItemAt(0);
    EXPECT_EQ("<preset compressed=\"1\" ExchangeIndex=\"4\" Favourite=\"1\" info=\"soft\" name=\"Warm\" "
              "SharedAttribute3=\"s\">",
              YCompactXml(*warm).substr(0, YCompactXml(*warm).find('>') + 1));
    // The Data child now lives in the packed text and shows up as an element again once the preset
    // is unpacked.
    EXPECT_EQ(0, warm->GetSubItemCount());
    // Just the first four characters are compared, so the check does not depend on the exact bytes
    // that compression yields for the rest.
    EXPECT_EQ("78DA", YTestText(warm->GetText()).substr(0, 4));
    // An empty "info" is not carried over.
    EXPECT_EQ("<none>", Attribute(tree.GetSubItemAt(1), "info"));

    // The packed document is the whole element as it stood.
    YXmlItem unpacked;
    YPresetManagerBase::UnpackPreset(warm, unpacked);
    EXPECT_EQ(
        "<preset ExchangeIndex=\"4\" Favourite=\"1\" info=\"soft\" name=\"Warm\" SharedAttribute3=\"s\" "
        "value=\"7\"><Data x=\"1\"/></preset>",
        YCompactXml(unpacked));
    // Packed presets are left alone.
    EXPECT_EQ(0, YPresetManagerBase::CompressPresets(tree));
}

// Two kinds of nameless preset are told apart: one without attributes and children is removed,
// while one with content, or already marked as packed, ends the run. The result is then 0 even if
// presets before it were packed, so 0 does not mean that the tree is unchanged.
TEST(YPresetManagerBaseTest, PackingDropsEmptyPresetsAndStopsAtANamelessOne)
{
    struct Case
    {
        const char* tree;
        // In the third row "a" is packed before the nameless preset is met, yet the count is 0 and
        // "c" stays unpacked. The fourth row shows that a stop inside a folder ends the whole run
        // as well.
        int32_t count;
        const char* names; // "name" or "-" (unpacked) per preset left, in order
    } cases[] = {
        {"<r><preset/><preset name=\"a\" v=\"1\"/></r>", 1, "a"},
        {"<r><Directory Name=\"F\"><preset/><preset/><preset name=\"b\"/></Directory></r>", 1, "b"},
        {"<r><preset name=\"a\"/><preset v=\"1\"/><preset name=\"c\"/></r>", 0, "a - -"},
        {"<r><preset name=\"a\"/><Directory Name=\"F\"><preset><x/></preset></Directory></r>", 0, "a -"},
        {"<r><preset compressed=\"1\"/><preset name=\"b\"/></r>", 0, "? -"},
    };
    for (const Case& c : cases)
    {
        YXmlItem tree = YParsePresetXml(c.tree);
        EXPECT_EQ(c.count, YPresetManagerBase::CompressPresets(tree)) << c.tree;
        YList<YXmlItem*> list;
        // Passing false keeps the randomizer folders in, so the list holds what is left of the
        // presets in the tree.
        YPresetManagerBase::CollectPresets(&tree, list, false);
        std::string names;
        // A packed preset shows its name, or "?" if it has none, and an unpacked one shows "-".
        // That makes visible how far packing got before it stopped.
        for (YXmlItem* preset : list)
            names +=
                (names.empty() ? "" : " ") +
                (preset->HasAttribute("compressed") ? YTestText(preset->GetAttribute("name", "?")) : "-");
        EXPECT_EQ(c.names, names) << c.tree;
    }
}

// A folder lists its own presets before those of its sub-folders, wherever they stand in the
// document: "top" comes first although two folders precede it, and "a1" comes before "ar". Folder
// names are compared without case, so "A" sorts before "b" and "randomizer multi" after
// "Randomizer".
TEST(YPresetManagerBaseTest, PresetsComeBeforeSubFoldersAndFoldersGoByName)
{
    YXmlItem root = YParsePresetXml(
        "<r><Directory Name=\"b\"><preset name=\"b1\"/></Directory>"
        "<Directory Name=\"Randomizer\"><preset name=\"r1\"/></Directory>"
        "<Directory Name=\"A\"><Directory Name=\"Randomizer\"><preset name=\"ar\"/></Directory>"
        "<preset name=\"a1\"/></Directory><preset name=\"top\"/>"
        "<Directory Name=\"randomizer multi\"><preset name=\"m1\"/></Directory>"
        "<Directory Name=\"Randomizer\"><preset name=\"r2\"/></Directory></r>");
    YList<YXmlItem*> all;
    YPresetManagerBase::CollectPresets(&root, all, false);
    // Folders of equal names come in either order.
    const std::string names = Names(all);
    // The sort does not promise an order for the two folders called "Randomizer", so both outcomes
    // are accepted.
    EXPECT_TRUE(names == "top a1 ar b1 r1 r2 m1" || names == "top a1 ar b1 r2 r1 m1") << names;
    // Only the first folder of each randomizer name, and only at the top, is left out.
    YList<YXmlItem*> stepping;
    YPresetManagerBase::CollectPresets(&root, stepping, true);
    // Left out are "r1", from the first top-level "Randomizer", and "m1", from "randomizer multi".
    // "ar" stays because its folder lies inside "A", and "r2" because its folder is the second of
    // that name.
    EXPECT_EQ("top a1 ar b1 r2", Names(stepping));
}

// A path joins folder names and the preset name with "~". A nameless preset is written as "~" and
// its index in the given list, so such a path holds only for a list collected in the same way.
TEST(YPresetManagerBaseTest, PathsNameFoldersAndPresets)
{
    YXmlItem root = YParsePresetXml("<r><preset name=\"x\"/><Directory Name=\"A\"><preset name=\"x\"/>"
                                    "<Directory Name=\"B\"><preset name=\"deep\"/></Directory></Directory>"
                                    "<preset info=\"unnamed\"/></r>");
    YList<YXmlItem*> list;
    YPresetManagerBase::CollectPresets(&root, list, false);
    ASSERT_EQ(4, list.GetCount()); // x, unnamed, A~x, A~B~deep
    // The index in "~1" is the position in the collected list, where the unnamed preset comes
    // second because top-level presets precede those of folder "A".
    const char* paths[] = {"x", "~1", "A~x", "A~B~deep"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(paths[i], YTestText(YPresetManagerBase::GetNodePath(list[i], list)));

    struct Case
    {
        const char* path;
        // Names match without case and an empty part between two separators is skipped. A leading
        // "~" switches to reading a number: "~3" is 3, "~4" lies past the four presets and gives
        // -1, and text that is no number, as in "~A~x", reads as 0. "A~B" names a folder, not a
        // preset, hence -1.
        int32_t index;
    } cases[] = {
        {"x", 0},    {"X", 0},  {"A~x", 2},  {"a~b~DEEP", 3},   {"A~~x", 2},
        {"~A~x", 0}, {"~3", 3}, {"~-1", -1}, {"~4", -1},        {"~", 0},
        {"~z", 0},   {"", -1},  {"C~x", -1}, {"A~nothing", -1}, {"A~B", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.index, YPresetManagerBase::FindPresetIndex(&root, list, c.path)) << c.path;
}

// The index is a position in the list, not in the tree. The path leads to an existing preset, but
// the list was collected without its folder, so the lookup ends in -1.
TEST(YPresetManagerBaseTest, PresetsOfALeftOutFolderHaveNoIndex)
{
    YXmlItem root = YParsePresetXml("<r><Directory Name=\"Randomizer\"><preset name=\"r\"/></Directory></r>");
    YList<YXmlItem*> list;
    YPresetManagerBase::CollectPresets(&root, list, true);
    EXPECT_EQ(-1, YPresetManagerBase::FindPresetIndex(&root, list, "Randomizer~r"));
}

TEST(YPresetManagerBaseTest, StepsWrapAround)
{
    struct Case
    {
        // An index of -1 means that nothing is current. One step forward then gives 0, while one
        // step back in five gives -1 - 1 + 5 = 3. With a single preset the result is 0 in either
        // direction.
        int32_t index, step, count, expected;
    } cases[] = {
        {0, -1, 5, 4}, {4, 1, 5, 0}, {-1, 1, 5, 0}, {-1, -1, 5, 3}, {-1, -1, 1, 0}, {2, 1, 5, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, YPresetManagerBase::StepIndex(c.index, c.step, c.count))
            << c.index << " " << c.step << " " << c.count;
}

// The numbers are tried from 0 upwards. For each one the preset's own value wins over its
// folder's, and the first number that neither of them has ends the search.
TEST(YPresetManagerBaseTest, SharedAttributesComeFromThePresetOrItsFolderUntilAGap)
{
    YXmlItem root =
        YParsePresetXml("<r SharedAttribute4=\"root\"><Directory Name=\"F\" SharedAttribute0=\"f0\" "
                        "SharedAttribute1=\"f1\" SharedAttribute3=\"f3\" SharedAttribute4=\"f4\">"
                        "<preset name=\"plain\"/><preset name=\"own\" SharedAttribute1=\"p1\" "
                        "SharedAttribute2=\"p2\"/></Directory></r>");
    YXmlItem* folder = root.GetSubItemAt(0);
    struct Case
    {
        int preset;
        // "plain" gets 0 and 1 from the folder and stops at 2, so "f3" and "f4" are not reached.
        // "own" fills the gap with its own 2, which lets 3 and 4 follow from the folder.
        const char* expected;
    } cases[] = {
        {0, "<u SharedAttribute0=\"f0\" SharedAttribute1=\"f1\"/>"},
        {1,
         "<u SharedAttribute0=\"f0\" SharedAttribute1=\"p1\" SharedAttribute2=\"p2\" SharedAttribute3=\"f3\" "
         "SharedAttribute4=\"f4\"/>"},
    };
    for (const Case& c : cases)
    {
        // The target starts without attributes, so the expected text shows exactly what was
        // applied.
        YXmlItem unpacked("u");
        YPresetManagerBase::ApplySharedAttributes(folder->GetSubItemAt(c.preset), unpacked);
        EXPECT_EQ(c.expected, YCompactXml(unpacked));
    }
}

// Folders and presets of the two trees are matched by name without case, and the destination's
// folder name stays, as "Pads" does here. The two source presets called "New" are both added in
// each mode, so a preset that has just been merged does not count as a duplicate of the next one.
TEST(YPresetManagerBaseTest, MergingKeepsReplacesOrAddsDuplicatesAndMarksAddedPresets)
{
    const char* destination = "<d><preset name=\"WARM\"/><Directory Name=\"Pads\"><preset name=\"p\"/>"
                              "</Directory></d>";
    const char* source = "<s><preset name=\"Warm\"/><preset name=\"New\"/><preset name=\"New\"/>"
                         "<Directory Name=\"pads\"><preset name=\"p\"/><preset name=\"q\"/></Directory>"
                         "<Directory Name=\"Leads\"><preset name=\"l\"/><Directory Name=\"In\">"
                         "<preset name=\"i\"/></Directory></Directory></s>";
    struct Case
    {
        YPresetDuplicates duplicates;
        // With -1 the added presets get no ExchangeIndex; the last row passes 5 and finds it on
        // the seven added presets, but not on the two that were there before.
        int32_t index;
        // Keep adds "q", "New" twice, "l" and "i", which makes 5. Replace also counts the two
        // replaced presets and Add the two extra ones, so both return 7.
        int32_t count;
        const char* result;
    } cases[] = {
        {YPresetDuplicates::Keep, -1, 5,
         "<d><preset name=\"WARM\"/><Directory Name=\"Pads\"><preset name=\"p\"/><preset "
         "name=\"q\"/></Directory>"
         "<preset name=\"New\"/><preset name=\"New\"/><Directory Name=\"Leads\"><preset name=\"l\"/>"
         "<Directory Name=\"In\"><preset name=\"i\"/></Directory></Directory></d>"},
        // A duplicate takes the destination's place, under the source's spelling.
        {YPresetDuplicates::Replace, -1, 7,
         "<d><preset name=\"Warm\"/><Directory Name=\"Pads\"><preset name=\"p\"/><preset "
         "name=\"q\"/></Directory>"
         "<preset name=\"New\"/><preset name=\"New\"/><Directory Name=\"Leads\"><preset name=\"l\"/>"
         "<Directory Name=\"In\"><preset name=\"i\"/></Directory></Directory></d>"},
        {YPresetDuplicates::Add, 5, 7,
         "<d><preset name=\"WARM\"/><Directory Name=\"Pads\"><preset name=\"p\"/>"
         "<preset ExchangeIndex=\"5\" name=\"p\"/><preset ExchangeIndex=\"5\" name=\"q\"/></Directory>"
         "<preset ExchangeIndex=\"5\" name=\"Warm\"/><preset ExchangeIndex=\"5\" name=\"New\"/>"
         "<preset ExchangeIndex=\"5\" name=\"New\"/><Directory Name=\"Leads\">"
         "<preset ExchangeIndex=\"5\" name=\"l\"/><Directory Name=\"In\"><preset ExchangeIndex=\"5\" "
         "name=\"i\"/></Directory></Directory></d>"},
    };
    for (const Case& c : cases)
    {
        // Merging changes the destination, so both trees are parsed anew for each row.
        YXmlItem into = YParsePresetXml(destination);
        YXmlItem from = YParsePresetXml(source);
        EXPECT_EQ(c.count, YPresetManagerBase::MergePresets(&into, &from, c.index, c.duplicates, false));
        EXPECT_EQ(c.result, YCompactXml(into));
    }
}

// With the last argument true, incoming folder names are mapped to categories before they are
// matched: "Basses & Leads" lands in the existing "Bass". "Drum Loops" and "Drum Kits" both become
// "Drums" yet stay two folders, as the destination had none of that name when the merge began.
TEST(YPresetManagerBaseTest, CategorisedFoldersGatherButNewOnesStaySeparate)
{
    YXmlItem into = YParsePresetXml("<d><Directory Name=\"Bass\"><preset name=\"b\"/></Directory></d>");
    YXmlItem from = YParsePresetXml("<s><Directory Name=\"Basses &amp; Leads\"><preset name=\"x\"/>"
                                    "<Directory Name=\"Synth Pads\"/></Directory>"
                                    "<Directory Name=\"Drum Loops\"><Directory Name=\"Keys FX\"/></Directory>"
                                    "<Directory Name=\"Drum Kits\"/><Directory Name=\"Ambient\"/></s>");
    // The result counts presets, not folders: "x" is the one preset brought in, although several
    // folders are new.
    EXPECT_EQ(1, YPresetManagerBase::MergePresets(&into, &from, -1, YPresetDuplicates::Add, true));
    // Sub-folders of a merged folder are categorised; those of a new folder keep their names.
    EXPECT_EQ("<d><Directory Name=\"Bass\"><preset name=\"b\"/><preset name=\"x\"/><Directory Name=\"Pad\"/>"
              "</Directory><Directory Name=\"Drums\"><Directory Name=\"Keys FX\"/></Directory>"
              "<Directory Name=\"Drums\"/><Directory Name=\"Ambient\"/></d>",
              YCompactXml(into));
}

// Presets need "name" and folders need "Name"; the spelling differs in case, and the message says
// which one is lacking. The destination is checked even when the source has nothing to merge.
TEST(YPresetManagerBaseTest, MergingNeedsNamesOnBothSides)
{
    struct Case
    {
        const char* destination;
        const char* source;
        const char* missing;
    } cases[] = {
        {"<d><preset/></d>", "<s/>", "name"},
        {"<d/>", "<s><preset v=\"1\"/></s>", "name"},
        {"<d><Directory/></d>", "<s/>", "Name"},
        {"<d/>", "<s><Directory/></s>", "Name"},
    };
    for (const Case& c : cases)
    {
        YXmlItem into = YParsePresetXml(c.destination);
        YXmlItem from = YParsePresetXml(c.source);
        EXPECT_EQ("Could not find required attribute (" + std::string(c.missing) + ").",
                  YTestText(YCatchException(
                                [&] {
                                    YPresetManagerBase::MergePresets(&into, &from, -1, YPresetDuplicates::Add,
                                                                     false);
                                })
                                .message))
            << c.destination << c.source;
    }
}

TEST(YPresetManagerBaseTest, StampingWithoutOverwriteMarksOnlyUnmarkedPresets)
{
    YXmlItem root =
        YParsePresetXml("<r><preset name=\"a\" ExchangeIndex=\"3\"/><preset name=\"b\"/>"
                        "<Directory Name=\"F\"><Directory Name=\"G\"><preset name=\"c\"/></Directory>"
                        "</Directory></r>");
    // "b" and "c" are stamped, "c" two folders down, while "a" keeps its 3. The result is the
    // number of presets stamped, not the number found.
    EXPECT_EQ(2, YPresetManagerBase::StampExchangeIndex(&root, false, "0"));
    EXPECT_EQ(
        "<r><preset ExchangeIndex=\"3\" name=\"a\"/><preset ExchangeIndex=\"0\" name=\"b\"/>"
        "<Directory Name=\"F\"><Directory Name=\"G\"><preset ExchangeIndex=\"0\" name=\"c\"/></Directory>"
        "</Directory></r>",
        YCompactXml(root));
    // With overwrite the existing marks no longer protect a preset, so the three presets are
    // counted.
    EXPECT_EQ(3, YPresetManagerBase::StampExchangeIndex(&root, true, "7"));
}

// An author is the text after "author: " up to the end of the line, with the keyword matched in
// any case. The blank after the colon is required, so "Author:Ann" counts as undefined.
TEST(YPresetManagerBaseTest, AuthorsReportCountsAuthorsOfEveryDepth)
{
    struct Case
    {
        const char* tree;
        // In the last row "ann" and "ANN" count as one author, but "ann " with its trailing blank
        // is another, and an empty name is counted too. The order is that of the finished lines
        // without case: a blank sorts before a colon, so "ann : 1" precedes "ann: 2", and "bob"
        // precedes "Carl".
        const char* report;
    } cases[] = {
        {"<r><Directory Name=\"F\"/></r>", "Total: 0\nUndefined: 0\n\n"},
        {"<r><preset/><preset info=\"no author\"/><preset info=\"Author:Ann\"/></r>",
         "Total: 3\nUndefined: 3\n\n"},
        {"<r><preset info=\"by AUTHOR: ann&#10;more\"/><Directory Name=\"F\"><preset info=\"author: ANN\"/>"
         "</Directory><preset info=\"Author: ann \"/><preset info=\"Author: \"/><preset info=\"author: "
         "bob\"/>"
         "<preset info=\"Author: Carl\"/></r>",
         "Total: 6\nUndefined: 0\n\n: 1\nann : 1\nann: 2\nbob: 1\nCarl: 1"},
    };
    for (const Case& c : cases)
    {
        YXmlItem tree = YParsePresetXml(c.tree);
        EXPECT_EQ(c.report, YTestText(YPresetManagerBase::BuildAuthorsReport(tree))) << c.tree;
    }
}

TEST(YPresetManagerBaseTest, InfoTextGoesInFrontOfEveryImportedInfo)
{
    struct Case
    {
        const char* text;
        // The text is joined without a separator, and a preset without info gets it as its whole
        // info. A text of blanks adds nothing visible but still creates an empty info on "b",
        // whereas an empty text leaves the presets untouched.
        const char* infos; // the two presets' infos afterwards
    } cases[] = {
        {"Bass", "Bassdeep|Bass"},
        {"  ", "deep|"},
        {"", "deep|<none>"},
    };
    for (const Case& c : cases)
    {
        YXmlItem source = YParsePresetXml("<r><preset name=\"a\" info=\"deep\"/>"
                                          "<Directory Name=\"F\"><preset name=\"b\"/></Directory></r>");
        YPresetManagerBase::PrefixPresetInfo(source, c.text);
        EXPECT_EQ(c.infos, Attribute(source.GetSubItemAt(0), "info") + "|" +
                               Attribute(source.GetSubItemAt(1)->GetSubItemAt(0), "info"))
            << "'" << c.text << "'";
    }
}

TEST(YPresetManagerBaseTest, ImportResultsAreCounted)
{
    EXPECT_EQ("Contents have been replaced with 0 new presets.",
              YTestText(YPresetManagerBase::ImportResultText(true, 0)));
    EXPECT_EQ("12 new presets have been added.", YTestText(YPresetManagerBase::ImportResultText(false, 12)));
}

// The extension counts without regard to case and needs its dot: the file called just "ypresets"
// is not picked up.
TEST(YPresetManagerBaseTest, ExportFilesAreFoundAtAnyDepthInAnyCase)
{
    YTemporaryFolder folder;
    std::filesystem::create_directories(folder / "a/b");
    for (const char* name :
         {"one.ypresets", "a/TWO.YPRESETS", "a/b/three.yPresets", "a/other.xml", "ypresets"})
        YTemporaryFolder::WriteFile(folder / name, "<r/>");
    YStringList paths;
    YPresetManagerBase::CollectExportFiles(YString::FromUTF8(folder.Path().c_str()), paths);
    std::vector<std::string> found;
    // Cuts off the temporary folder and the separator after it, since that path differs from run
    // to run.
    for (const YString& path : paths)
        found.push_back(YTestText(path).substr(folder.Path().size() + 1));
    // The order in which a directory lists its entries is not fixed, so the paths are sorted
    // before they are compared.
    std::sort(found.begin(), found.end());
    EXPECT_EQ((std::vector<std::string>{"a/TWO.YPRESETS", "a/b/three.yPresets", "one.ypresets"}), found);

    YStringList none;
    // A folder that does not exist yields an empty list instead of an exception.
    YPresetManagerBase::CollectExportFiles(YString::FromUTF8((folder / "missing").c_str()), none);
    EXPECT_EQ(0, none.GetCount());
}

// The random offset selects a line, and the word is taken from the line after it; from the last
// line the choice wraps to the first. A slash ends the word, so "apple/fruit" gives "apple", and
// the case of the list is kept.
TEST(YPresetManagerBaseTest, RandomWordsComeFromTheLineAfterTheOffset)
{
    // Lines "one", "apple/fruit", "PEAR", "two": bytes 0-3, 4-15, 16-20, 21-24.
    const std::string list = "one\napple/fruit\nPEAR\ntwo\n";
    struct Case
    {
        uint64_t offset;
        const char* word;
    } cases[] = {
        {0, "apple"}, {3, "apple"}, {4, "PEAR"}, {15, "PEAR"},
        {16, "two"},  {20, "two"},  {21, "one"}, {24, "one"},
    };
    for (const Case& c : cases)
    {
        YMemoryStream stream;
        stream.Write(list.data(), int32_t(list.size()));
        // Sets the generator so that its next step yields the wanted offset. The offsets used stay
        // below the list's 25 bytes, so each one is a position in the list as it stands.
        YSetRandomState64(StateBefore(c.offset));
        EXPECT_EQ(c.word, YTestText(YPresetManagerBase::PickRandomWord(stream))) << c.offset;
    }

    // A last word without a line end wraps around as well; an empty list has no word.
    YMemoryStream open;
    open.Write("ab\ncd", 5);
    // In "ab\ncd" offset 4 is the "d" of the last line, so the next word is the first one, "ab".
    YSetRandomState64(StateBefore(4));
    EXPECT_EQ("ab", YTestText(YPresetManagerBase::PickRandomWord(open)));
    YMemoryStream empty;
    EXPECT_EQ("The word list is empty.",
              YTestText(YCatchException([&] { YPresetManagerBase::PickRandomWord(empty); }).message));
}
