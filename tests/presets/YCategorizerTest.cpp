// Tests of YCategorizer: category state and item information in XML, saved files, the cache and filtering.
#include "presets/YCategorizer.h"

#include "core/YException.h"
#include "core/YStoreContext.h"
#include "support/YCatchException.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "text/codecs/YBlowfishStream.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YFileStream.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Converts UTF-8 text, such as a path of the temporary folder, to the string type the categorizer
// takes.
YString Y(const std::string& text)
{
    return YString::FromUTF8(text.c_str());
}

YStringList Names(std::initializer_list<const char*> names)
{
    YStringList list;
    for (const char* name : names)
        list.Add(YString::FromUTF8(name));
    return list;
}

// Three categories: "Style" (exact), "Two Words" (exact when something is selected), "Mood" (all).
void AddCategories(YCategorizer& categorizer)
{
    // The order of these calls fixes the category indices 0, 1 and 2, which State(), the itemSets
    // array and the cache attributes C0 to C2 rely on. Within a category, item i is bit i of its
    // set, so "Wide" is 0b100 in "Style".
    categorizer.AddCategory("Style", Names({"Soft", "Hard", "Wide"}), YCategorizer::Category::SelectExact);
    categorizer.AddCategory("Two Words", Names({"One", "Two"}), YCategorizer::Category::SelectExactWhenSome);
    categorizer.AddCategory("Mood", Names({"Calm", "Dark", "Warm", "Cold", "Odd", "Bright"}),
                            YCategorizer::Category::SelectAll);
}

// Fills the sets of the three categories from AddCategories() and leaves the rest of the state,
// including its number, at the defaults.
YCategorizerState State(uint64_t style, uint64_t words, uint64_t mood)
{
    YCategorizerState state;
    state.itemSets[0] = style;
    state.itemSets[1] = words;
    state.itemSets[2] = mood;
    return state;
}

// A settings tree with some content of its own.
YXmlItem Settings()
{
    YXmlItem item("settings");
    // The tests read this attribute back after a load to see that the caller's own content
    // survived next to the category state.
    item.SetAttribute("Gain", "0.5");
    item.AddSubItem("Filter")->SetAttribute("Type", "LowPass");
    return item;
}

// Reads the cache from disk and not from the categorizer's memory, so the tests see what was
// really written. Call it after a successful save, since the file is opened for reading.
YXmlItem ReadCache(const YCategorizer& categorizer)
{
    YFileStream file(categorizer.GetCachePath(), YFileStream::ModeRead);
    YXmlItem cache;
    cache.LoadFromStream(file);
    return cache;
}

} // namespace

TEST(YCategorizerTest, CategoryStateNamesSubItemsWithoutBlanksAndSetsOneAttributePerItem)
{
    YCategorizer categorizer;
    AddCategories(categorizer);
    YXmlItem item("settings");
    // 0b101 selects items 0 and 2, "Soft" and "Wide". 0b100010 selects items 1 and 5 of "Mood",
    // which gives the two attributes counted below.
    const YCategorizerState state = State(0b101, 0, 0b100010);
    categorizer.SaveCategoryState(state.itemSets, item);

    YXmlItem* categoryState = item.FindSubItem("CategoryState");
    ASSERT_NE(categoryState, nullptr);
    ASSERT_EQ(categoryState->GetSubItemCount(), 3);
    EXPECT_EQ(YTestText(categoryState->GetSubItemAt(0)->GetName()), "Style");
    // An XML element name cannot contain a blank, so "Two Words" is stored without it.
    EXPECT_EQ(YTestText(categoryState->GetSubItemAt(1)->GetName()), "TwoWords");
    EXPECT_EQ(YTestText(categoryState->GetSubItemAt(2)->GetName()), "Mood");
    EXPECT_EQ(YTestText(categoryState->GetSubItemAt(0)->GetAttribute("Soft", "-")), "1");
    // The fallback "-" tells an absent attribute from an empty one or a "0": an item that is not
    // selected gets no attribute at all.
    EXPECT_EQ(YTestText(categoryState->GetSubItemAt(0)->GetAttribute("Hard", "-")), "-");
    EXPECT_EQ(YTestText(categoryState->GetSubItemAt(0)->GetAttribute("Wide", "-")), "1");
    // A category with nothing selected still gets its sub-item, so the sub-items stay in step with
    // the category indices.
    EXPECT_EQ(categoryState->GetSubItemAt(1)->GetAttributeCount(), 0);
    EXPECT_EQ(categoryState->GetSubItemAt(2)->GetAttributeCount(), 2);

    // Saving again replaces the old state instead of adding to it.
    const YCategorizerState empty = State(0, 0, 0);
    categorizer.SaveCategoryState(empty.itemSets, item);
    // The recursive count would also find a second state nested deeper in the tree.
    ASSERT_EQ(item.CountSubItemsRecursive("CategoryState"), 1);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(item.FindSubItem("CategoryState")->GetSubItemAt(c)->GetAttributeCount(), 0);
}

TEST(YCategorizerTest, LoadingTheStateCountsEveryPresentAttribute)
{
    YCategorizer categorizer;
    AddCategories(categorizer);
    YXmlItem item("settings");
    YXmlItem* state = item.AddSubItem("CategoryState");
    YXmlItem* style = state->AddSubItem("Style");
    // The presence of the attribute selects the item, not its value, so even "0" sets bit 1 for
    // "Hard".
    style->SetAttribute("Hard", "0");
    // No item of "Style" has this name, so it must not add a bit.
    style->SetAttribute("Unknown", "1");
    // The lower-case name still finds "Bright", which is item 5 and so bit 0b100000.
    state->AddSubItem("Mood")->SetAttribute("bright", "1");

    uint64_t sets[16];
    // The pattern makes a cleared set differ from an untouched one. The three sets with a category
    // are overwritten, even the empty one, while the set at index 3 has no category and keeps its
    // pattern.
    for (uint64_t& set : sets)
        set = 0xAAAA;
    categorizer.LoadCategoryState(sets, item);
    EXPECT_EQ(sets[0], 0b10u);
    EXPECT_EQ(sets[1], 0u);
    EXPECT_EQ(sets[2], 0b100000u);
    EXPECT_EQ(sets[3], 0xAAAAu);
    // The missing category's sub-item is made.
    EXPECT_NE(state->FindSubItem("TwoWords"), nullptr);
}

TEST(YCategorizerTest, ItemInformationStoresAllAndLoadsWhatIsPresent)
{
    YCategorizer categorizer;
    YXmlItem item("settings");
    YCategorizerItemInfo stored{"Ann", "", "ann@example.invalid", "notes"};
    // The first member gives the direction: 1 stores the fields into the item and 0, used below,
    // loads them from it.
    YStoreContext storing{1, &item};
    categorizer.StoreItemInfo(storing, stored);
    YXmlItem* info = item.FindSubItem("CategoryItemInfo");
    ASSERT_NE(info, nullptr);
    // All four fields are written, the empty web address included. That matters when loading,
    // because an empty attribute and a missing one are treated differently.
    EXPECT_EQ(info->GetAttributeCount(), 4);
    EXPECT_EQ(YTestText(info->GetAttribute("WWW", "-")), "");

    // With this attribute gone the load has nothing to put into the info field, so the field must
    // keep its former "kept".
    info->RemoveAttribute("Info");
    YCategorizerItemInfo loaded{"x", "y", "z", "kept"};
    YStoreContext loading{0, &item};
    categorizer.StoreItemInfo(loading, loaded);
    EXPECT_EQ(YTestText(loaded.author), "Ann");
    // The attribute is present though empty, so it replaces the former "y".
    EXPECT_EQ(YTestText(loaded.www), "");
    EXPECT_EQ(YTestText(loaded.email), "ann@example.invalid");
    EXPECT_EQ(YTestText(loaded.info), "kept");
}

TEST(YCategorizerTest, ItemInformationComparesFieldByFieldIgnoringCase)
{
    struct Case
    {
        YCategorizerItemInfo a;
        YCategorizerItemInfo b;
        int result;
    };
    // The fields count in the order author, www, email, info, and the first difference decides. In
    // the second case "ann" comes before "bob", so the result is -1 although the later fields
    // would say 1. In the third the web address gives 1 before the email is looked at.
    const Case cases[] = {
        {{"ann", "w", "e", "i"}, {"ANN", "W", "E", "I"}, 0},
        {{"ann", "w", "e", "i"}, {"bob", "a", "a", "a"}, -1},
        {{"ann", "x", "e", "i"}, {"ann", "w", "z", "z"}, 1},
        {{"ann", "w", "e", "a"}, {"ann", "w", "e", "b"}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.Compare(c.b), c.result);
}

TEST(YCategorizerTest, FileWithoutKeyIsPlainXmlAndReadsBack)
{
    YTemporaryFolder folder;
    YCategorizer categorizer;
    AddCategories(categorizer);
    categorizer.SetFolder(Y(folder.Path()));
    YXmlItem item = Settings();
    YCategorizerItemInfo info{"Ann", "www", "mail", "text"};
    // The sets 1, 2 and 3 differ from one another, so a mix-up of categories would show after
    // loading. The 3 stands for two items, "Calm" and "Dark".
    categorizer.SaveFile("Preset One.xml", State(1, 2, 3), info, item);

    const std::string bytes = YTemporaryFolder::ReadFile(folder / "Preset One.xml");
    // Searching backwards from position 0 can match only there, so this checks that the file
    // starts with the declaration.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
    // The single tab shows that the document is indented and that the state lies directly below
    // the root element.
    EXPECT_NE(bytes.find("\t<CategoryState>"), std::string::npos);

    YXmlItem loaded;
    categorizer.LoadFile("Preset One.xml", loaded);
    EXPECT_EQ(YTestText(loaded.GetName()), "settings");
    EXPECT_EQ(YTestText(loaded.GetAttribute("Gain", "")), "0.5");
    uint64_t sets[16] = {};
    categorizer.LoadCategoryState(sets, loaded);
    EXPECT_EQ(sets[0], 1u);
    EXPECT_EQ(sets[1], 2u);
    EXPECT_EQ(sets[2], 3u);
    YCategorizerItemInfo back;
    categorizer.LoadItemInfo(back, loaded);
    // Compare() ignores case, so this shows the fields equal apart from upper and lower case.
    EXPECT_EQ(back.Compare(info), 0);
}

TEST(YCategorizerTest, FileWithKeyIsDeflatedInsideBlowfish)
{
    YTemporaryFolder folder;
    YCategorizer categorizer;
    AddCategories(categorizer);
    categorizer.SetFolder(Y(folder.Path()));
    categorizer.SetKeyText("preset key");
    YXmlItem item = Settings();
    YCategorizerItemInfo info;
    categorizer.SaveFile("locked", State(4, 0, 0), info, item);

    // Decipher and inflate by hand: the layers are exactly Blowfish over zlib over the document.
    const std::string bytes = YTemporaryFolder::ReadFile(folder / "locked");
    // The cipher covers the whole document, so not even the XML declaration can be read in the
    // file.
    EXPECT_EQ(bytes.find("<?xml"), std::string::npos);
    YMemoryStream raw;
    raw.Write(bytes.data(), int32_t(bytes.size()));
    // Writing leaves the position at the end, so without this the cipher stream would find nothing
    // to read.
    raw.Seek(0, YStream::SeekBegin);
    YBlowfishStream cipher(&raw, 0);
    cipher.SetKeyText("preset key");
    YZLibStream zlib;
    // Reading pulls through the chain: the parser asks zlib, zlib asks the cipher and the cipher
    // asks the raw bytes. The cipher therefore has its key before zlib is attached to it.
    zlib.Initialize(&cipher, YZLibStream::ModeInflate);
    YXmlItem manual;
    EXPECT_TRUE(manual.Parse(zlib));
    EXPECT_EQ(YTestText(manual.GetName()), "settings");

    YXmlItem loaded;
    categorizer.LoadFile("locked", loaded);
    EXPECT_EQ(YTestText(loaded.GetAttribute("Gain", "")), "0.5");

    // A plain file still reads through the fallback with a key set, and a wrong key ends in a failure.
    YCategorizer other;
    // This second categorizer shares the folder but has no key at first, so it writes a plain
    // file. Later it gets a wrong key to try the locked one.
    other.SetFolder(Y(folder.Path()));
    YXmlItem plain = Settings();
    other.SaveFile("plain", State(0, 0, 0), info, plain);
    YXmlItem fromPlain;
    categorizer.LoadFile("plain", fromPlain);
    EXPECT_EQ(YTestText(fromPlain.GetAttribute("Gain", "")), "0.5");
    other.SetKeyText("wrong key");
    YXmlItem failed;
    EXPECT_THROW(other.LoadFile("locked", failed), YException);
}

TEST(YCategorizerTest, CacheListsFilesByNameWithTimeAndSets)
{
    YTemporaryFolder folder;
    YCategorizer categorizer;
    AddCategories(categorizer);
    categorizer.SetFolder(Y(folder.Path()));
    categorizer.SetVersionText("1.2.3");
    YCategorizerItemInfo info;
    // The saving order differs from the sorted order, so the cache cannot pass by just listing the
    // files as they were saved.
    const char* order[] = {"b.xml", "A.xml", "c.xml"};
    for (const char* name : order)
    {
        YXmlItem item = Settings();
        // The highest bit shows how sets are written. Bit 63 together with bit 0 is
        // -9223372036854775807 as a signed 64-bit number, and that is the text expected for
        // "A.xml".
        const uint64_t top = uint64_t(1) << 63;
        categorizer.SaveFile(YString::FromUTF8(name), State(name[0] == 'A' ? top | 1 : 2, 0, 5), info, item);
    }
    // Saving an existing name again keeps one record.
    YXmlItem again = Settings();
    // The name differs from "b.xml" only in case and so finds the same record. The record keeps
    // the spelling "b.xml" but takes the new sets, which is why its C0 is 7 and not 2.
    categorizer.SaveFile("B.XML", State(7, 1, 0), info, again);
    ASSERT_EQ(categorizer.GetFiles().GetCount(), 3);

    YXmlItem cache = ReadCache(categorizer);
    EXPECT_EQ(YTestText(cache.GetName()), "Cache");
    EXPECT_EQ(YTestText(cache.GetAttribute("Version", "")), "1.2.3");
    ASSERT_EQ(cache.GetSubItemCount(), 3);
    const char* expectedNames[] = {"A.xml", "b.xml", "c.xml"};
    const char* expectedC0[] = {"-9223372036854775807", "7", "2"};
    for (int i = 0; i < 3; ++i)
    {
        YXmlItem* entry = cache.GetSubItemAt(i);
        EXPECT_EQ(YTestText(entry->GetName()), "Item");
        EXPECT_EQ(YTestText(entry->GetAttribute("Name", "")), expectedNames[i]);
        EXPECT_EQ(YTestText(entry->GetAttribute("Time", "")), "1980-01-01 00:00:00");
        EXPECT_EQ(YTestText(entry->GetAttribute("C0", "")), expectedC0[i]);
        EXPECT_TRUE(entry->HasAttribute("C1"));
        EXPECT_TRUE(entry->HasAttribute("C2"));
        EXPECT_FALSE(entry->HasAttribute("C3"));
        // The five are Name, Time and one set for each of the three categories. An empty set is
        // written as well.
        EXPECT_EQ(entry->GetAttributeCount(), 5);
    }
}

TEST(YCategorizerTest, NamesThatLeaveTheFolderAreRefused)
{
    YTemporaryFolder folder;
    // The categorizer works in "inner", so a name that climbed out by one level would land in the
    // temporary folder, where the end of the test looks for it.
    std::filesystem::create_directories(folder / "inner/sub");
    YCategorizer categorizer;
    AddCategories(categorizer);
    categorizer.SetFolder(Y(folder / "inner"));
    // The names cover an empty name, parts that are "." or "..", an absolute path, empty parts
    // between or after slashes, backslashes, control characters and the cache's own name in any
    // case. "sub/../../escape.xml" starts in an existing folder and still has to be refused.
    const char* names[] = {"",           ".",          "..",         "../escape.xml", "sub/../../escape.xml",
                           "/etc/x",     "sub//b.xml", "sub/",       "./b.xml",       "sub/./b.xml",
                           "..\\up.xml", "tab\there",  "sub/tab\tx", "cache.dat",     "Cache.DAT"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        YXmlItem item = Settings();
        YCategorizerItemInfo info;
        const YException e = YCatchException(
            [&] { categorizer.SaveFile(YString::FromUTF8(name), State(1, 0, 0), info, item); });
        EXPECT_EQ(e.code, YException::CodeCannotOpen);
        // The message quotes the name just as it was given, control characters included.
        EXPECT_EQ(YTestText(e.message), "Invalid file name \"" + std::string(name) + "\".");
        YXmlItem loaded;
        // Loading applies the same rule as saving.
        EXPECT_THROW(categorizer.LoadFile(YString::FromUTF8(name), loaded), YException);
    }
    EXPECT_EQ(categorizer.GetFiles().GetCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.xml"));
    // The cache is written along with a save, so its absence shows that the refused saves stopped
    // before that step.
    EXPECT_FALSE(std::filesystem::exists(folder / "inner/cache.dat"));
    // Two dots inside a longer name are no path part of their own and do no harm.
    EXPECT_TRUE(YCategorizer::IsNameInFolder("a..b.xml"));
}

TEST(YCategorizerTest, AFileIsSavedIntoASubFolderAndReadBackByItsName)
{
    YTemporaryFolder folder;
    // The sub-folders are made up front, because saving into a folder that does not exist fails.
    std::filesystem::create_directories(folder / "Bass/Deep");
    YCategorizer categorizer;
    AddCategories(categorizer);
    categorizer.SetFolder(Y(folder.Path()));
    YCategorizerItemInfo info;
    info.author = "Ann";
    // "cache.dat" is refused only where the cache lies.
    for (const char* name : {"Bass/Fresh.xml", "Bass/Deep/Low.xml", "Bass/cache.dat"})
    {
        SCOPED_TRACE(name);
        YXmlItem item = Settings();
        categorizer.SaveFile(Y(name), State(2, 0, 0), info, item);
        EXPECT_TRUE(std::filesystem::exists(folder / name));
        YXmlItem loaded;
        categorizer.LoadFile(Y(name), loaded);
        EXPECT_EQ(YTestText(loaded.GetAttribute("Gain", YString())), "0.5");
        const int index = categorizer.FindFile(Y(name));
        // A negative index means that the file was not found. The assertion has to stop the test
        // here, since the next line uses the index.
        ASSERT_GE(index, 0);
        EXPECT_EQ(categorizer.GetFiles()[index]->itemSets[0], 2u);
    }
    std::vector<std::string> cached;
    YXmlItem cache = ReadCache(categorizer);
    for (YXmlItem* entry : cache.GetSubItems())
        cached.push_back(YTestText(entry->GetAttribute("Name", YString())));
    // The names are sorted with their path and without regard to case. Compared by bytes, the
    // capital D of "Deep" would come before the small c of "cache.dat".
    EXPECT_EQ(cached, (std::vector<std::string>{"Bass/cache.dat", "Bass/Deep/Low.xml", "Bass/Fresh.xml"}));
}

TEST(YCategorizerTest, FailedWriteAddsNoRecordAndNoCache)
{
    YTemporaryFolder folder;
    YCategorizer categorizer;
    AddCategories(categorizer);
    // Saving does not create the folder, so opening the file for writing fails.
    categorizer.SetFolder(Y(folder / "missing-folder"));
    YXmlItem item = Settings();
    YCategorizerItemInfo info;
    EXPECT_THROW(categorizer.SaveFile("x.xml", State(1, 0, 0), info, item), YException);
    // The record is added only when the file has been written. Otherwise the list would name a
    // file that does not exist.
    EXPECT_EQ(categorizer.GetFiles().GetCount(), 0);
}

TEST(YCategorizerTest, FailedSaveLeavesTheRecordAndTheCacheAsTheyWere)
{
    YTemporaryFolder folder;
    YCategorizer categorizer;
    AddCategories(categorizer);
    categorizer.SetFolder(Y(folder.Path()));
    YCategorizerItemInfo info;
    YXmlItem first = Settings();
    categorizer.SaveFile("a.xml", State(1, 0, 0), info, first);
    // A write-protected file refuses to be replaced.
    std::filesystem::permissions(folder / "a.xml", std::filesystem::perms::owner_read);
    YXmlItem second = Settings();
    // Two sets and the number all differ from the first save, so a record updated even in part
    // before the failure would be noticed.
    YCategorizerState changed = State(2, 1, 0);
    changed.number = 0.25;
    EXPECT_THROW(categorizer.SaveFile("a.xml", changed, info, second), YException);
    ASSERT_EQ(categorizer.GetFiles().GetCount(), 1);
    EXPECT_EQ(categorizer.GetFiles()[0]->itemSets[0], 1u);
    EXPECT_EQ(categorizer.GetFiles()[0]->itemSets[1], 0u);
    // State() does not set the number, so 0.5 is what the first save left in the record.
    EXPECT_EQ(categorizer.GetFiles()[0]->number, 0.5);

    YXmlItem other = Settings();
    // This save succeeds and writes the cache anew from the records. If the failed save had
    // changed the record of "a.xml", its sets 2 and 1 would turn up in the first entry now.
    categorizer.SaveFile("b.xml", State(4, 0, 0), info, other);
    YXmlItem cache = ReadCache(categorizer);
    ASSERT_EQ(cache.GetSubItemCount(), 2);
    EXPECT_EQ(YTestText(cache.GetSubItemAt(0)->GetAttribute("C0", "")), "1");
    EXPECT_EQ(YTestText(cache.GetSubItemAt(0)->GetAttribute("C1", "")), "0");
}

TEST(YCategorizerTest, FilesOfAnotherKeyOrDamagedAreReportedAsSuch)
{
    YTemporaryFolder folder;
    YCategorizer categorizer;
    AddCategories(categorizer);
    categorizer.SetFolder(Y(folder.Path()));
    categorizer.SetKeyText("preset key");
    YCategorizerItemInfo info;
    YXmlItem item = Settings();
    categorizer.SaveFile("locked", State(1, 0, 0), info, item);
    const std::string bytes = YTemporaryFolder::ReadFile(folder / "locked");
    std::string damaged = bytes;
    // One byte in seven is changed, from the ninth on. XOR with a value other than zero changes
    // every byte it touches, so the damage cannot cancel out.
    for (size_t i = 8; i < damaged.size(); i += 7)
        damaged[i] = char(damaged[i] ^ 0x5A);
    YTemporaryFolder::WriteFile(folder / "damaged", damaged);
    YTemporaryFolder::WriteFile(folder / "cut", bytes.substr(0, bytes.size() / 2));
    // The element b is still open when a is closed, which the XML reader rejects.
    YTemporaryFolder::WriteFile(folder / "broken.xml", "<?xml version=\"1.0\"?>\n<a><b></a>\n");

    struct Case
    {
        const char* name;
        const char* key;
        const char* message;
    };
    // A wrong key, no key, changed bytes and a cut file all end in the same message, since a
    // failed read does not tell these causes apart.
    const Case cases[] = {
        {"locked", "wrong key", "The file \"locked\" is damaged or was saved with another key."},
        {"locked", "", "The file \"locked\" is damaged or was saved with another key."},
        {"damaged", "preset key", "The file \"damaged\" is damaged or was saved with another key."},
        {"cut", "preset key", "The file \"cut\" is damaged or was saved with another key."},
        // A plain document keeps the reader's own message.
        {"broken.xml", "preset key", "Invalid file contents. Invalid closing element name."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One categorizer serves all cases, so each case has to set its key before loading, even
        // when that key is empty.
        categorizer.SetKeyText(c.key);
        YXmlItem loaded;
        const YException e = YCatchException([&] { categorizer.LoadFile(c.name, loaded); });
        EXPECT_EQ(YTestText(e.message), c.message);
    }
}

TEST(YCategorizerTest, FilterAppliesEachCategorysMode)
{
    YTemporaryFolder folder;
    YCategorizer categorizer;
    AddCategories(categorizer);
    categorizer.SetFolder(Y(folder.Path()));
    YCategorizerItemInfo info;
    struct File
    {
        const char* name;
        uint64_t style, words, mood;
    };
    const File files[] = {
        {"a", 1, 0, 0b101010}, // mood items 1, 3, 5
        {"b", 1, 1, 0b000010}, // mood item 1 only
        {"c", 0, 2, 0b001010}, // mood items 1, 3
    };
    for (const File& f : files)
    {
        YXmlItem item = Settings();
        categorizer.SaveFile(YString::FromUTF8(f.name), State(f.style, f.words, f.mood), info, item);
    }
    struct Case
    {
        uint64_t style, words, mood;
        const char* visible;
    };
    // The first case shows the mode of "Two Words": b has the word "One", yet it stays visible
    // because no word is selected. "Style" has no such exception, so a selection of 0 in the
    // second case hides a and b.
    const Case cases[] = {
        {1, 0, 0, "ab"},     // exact style 1; nothing else selected
        {0, 0, 0, "c"},      // exact style 0 keeps only files without a style
        {1, 1, 0, "b"},      // words selected: must equal
        {1, 0, 0b1010, "a"}, // mood items 1 and 3 selected: a has them (and 5), b lacks 3
        {0, 2, 0b1010, "c"}, // all three tests pass for c
        {2, 0, 0, ""},       // nobody has style 2 exactly
    };
    for (const Case& c : cases)
    {
        // One set for each category in index order. The other thirteen are zero and belong to no
        // category here.
        uint64_t selected[16] = {c.style, c.words, c.mood};
        // Filtering leaves the list as it is and sets the visible flag of each record, so the same
        // records can be filtered again for the next case.
        categorizer.Filter(selected);
        std::string visible;
        // The names have one letter each, so joining the visible ones in list order gives a text
        // such as "ab" to compare.
        for (int i = 0; i < categorizer.GetFiles().GetCount(); ++i)
            if (categorizer.GetFiles()[i]->visible)
                visible += YTestText(categorizer.GetFiles()[i]->name);
        EXPECT_EQ(visible, c.visible) << c.style << " " << c.words << " " << c.mood;
    }
}

TEST(YCategorizerTest, CategoryAndItemCountsAreBounded)
{
    YCategorizer categorizer;
    YStringList tooMany;
    // One item more than allowed. A category's selection is a single uint64_t with one bit for
    // each item, so the number of items has to be bounded.
    for (int i = 0; i < YCategorizer::kMaxItems + 1; ++i)
        tooMany.Add(YString::FromInteger(i));
    // The refused category must leave nothing behind, or the loop below could not add the full
    // number of categories.
    EXPECT_THROW(categorizer.AddCategory("big", tooMany), YException);
    for (int i = 0; i < YCategorizer::kMaxCategories; ++i)
        categorizer.AddCategory(YString::FromInteger(i), Names({"x"}));
    EXPECT_THROW(categorizer.AddCategory("one more", Names({"x"})), YException);
    // The count shows that the failed call did not add its category before it threw.
    EXPECT_EQ(categorizer.GetCategories().GetCount(), YCategorizer::kMaxCategories);
}

TEST(YCategorizerTest, FileFiltersAndTheMultiChoiceFlagAreKeptAsGiven)
{
    YCategorizer categorizer;
    EXPECT_EQ(categorizer.GetFileFilters().GetCount(), 0);
    categorizer.AddFileFilter(YString("Presets"), YString("xml"));
    // A semicolon separates the extensions, so this one filter holds two of them.
    categorizer.AddFileFilter(YString("Old presets"), YString("ypreset;xml"));
    ASSERT_EQ(categorizer.GetFileFilters().GetCount(), 2);
    EXPECT_EQ(categorizer.GetFileFilters()[1]->GetDescription(), YString("Old presets"));
    EXPECT_EQ(categorizer.GetFileFilters()[1]->GetExtensions().GetCount(), 2);
    YStringList items;
    items.Add(YString("A"));
    // Called without a selection mode, and the category does not get the multi-choice flag.
    EXPECT_FALSE(categorizer.AddCategory(YString("Single"), items)->multiChoice);
}
