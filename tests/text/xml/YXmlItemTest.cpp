// Tests of the YXmlItem tree: attributes, sub-items, links, caches, copies, binary data, mixing.
#include "text/xml/YXmlItem.h"

#include "YXmlTestSupport.h"
#include "support/YCatchException.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItemIterator.h"
#include "text/xml/YXmlTreeIterator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Names of the direct sub-items in list order.
std::string SubItemNames(const YXmlItem& item)
{
    // The comma goes in before a name only when text is already there, so items a and b give "a,b"
    // and an item without sub-items gives an empty text.
    std::string names;
    for (const YXmlItem* child : item.GetSubItems())
        names += (names.empty() ? "" : ",") + YToStd(child->GetName());
    return names;
}

// Names of the direct sub-items following the sibling links from the first one.
std::string LinkedNames(const YXmlItem& item)
{
    std::string names;
    // The first list entry is just a way into the chain. The list and the links can differ after a
    // sort, so it need not be the head of the chain.
    const YXmlItem* child = item.GetSubItemCount() > 0 ? item.GetSubItems()[0] : nullptr;
    // Walks back to the head first. With the list sorted to "none,A,..." and the links still
    // "c,A,...,none", starting at list entry 0 would otherwise report only the tail.
    while (child != nullptr && child->GetPrevious() != nullptr)
        child = child->GetPrevious();
    for (; child != nullptr; child = child->GetNext())
        names += (names.empty() ? "" : ",") + YToStd(child->GetName());
    return names;
}

// Gives each attribute as name=value in list order, so one comparison checks the order, the
// spelling and the values.
std::string AttributeNames(const YXmlItem& item)
{
    std::string names;
    for (const YAttribute* attribute : item.GetAttributes())
        names += (names.empty() ? "" : ",") + YToStd(attribute->name) + "=" + YToStd(attribute->value);
    return names;
}

// An object that counts its destructions.
class Tracked : public YObject
{
public:
    // Keeps a reference to the caller's counter, so the counter has to be declared before whatever
    // may own a Tracked and must outlive it.
    explicit Tracked(int& deletions)
        : m_deletions(deletions)
    {
    }
    ~Tracked() override { ++m_deletions; }

private:
    int& m_deletions;
};

// Order and look-up both ignore case: "C" lands after "b", where a comparison of plain character
// codes would put it before "a".
TEST(YXmlItemTest, AttributesStaySortedAndKeepTheirFirstSpelling)
{
    YXmlItem item("x");
    item.SetAttribute("b", "1");
    item.SetAttribute("a", "2");
    item.SetAttribute("C", "3");
    EXPECT_EQ(AttributeNames(item), "a=2,b=1,C=3");
    // The second call finds the entry under another spelling and replaces only its value, hence
    // "Volume=2" and not "VOLUME=2".
    item.SetAttribute("Volume", "1");
    item.SetAttribute("VOLUME", "2");
    EXPECT_EQ(AttributeNames(item), "a=2,b=1,C=3,Volume=2");
    // Removal ignores case as well, and removing a name that is not there is expected to do
    // nothing.
    item.RemoveAttribute("volume");
    item.RemoveAttribute("missing");
    EXPECT_EQ(AttributeNames(item), "a=2,b=1,C=3");
}

// Doubles are written with as many digits as they need to be told apart: 0.1 stays "0.1", while
// 0.1 + 0.2 needs 17 digits. The float setter has a fixed form with six decimals, so 0.5f becomes
// "0.500000".
TEST(YXmlItemTest, TypedSettersWriteFixedTextForms)
{
    const struct
    {
        // A plain function pointer is enough because the lambdas of the table capture nothing.
        void (*set)(YXmlItem&);
        const char* text;
    } cases[] = {
        {[](YXmlItem& i) { i.SetAttributeInt("v", -5); }, "-5"},
        {[](YXmlItem& i) { i.SetAttributeInt("v", 2147483647); }, "2147483647"},
        {[](YXmlItem& i) { i.SetAttributeInt64("v", 0); }, "0"},
        {[](YXmlItem& i) { i.SetAttributeInt64("v", -9000000000LL); }, "-9000000000"},
        {[](YXmlItem& i) { i.SetAttribute("v", 0.1); }, "0.1"},
        {[](YXmlItem& i) { i.SetAttribute("v", 1.0 / 3.0); }, "0.3333333333333333"},
        {[](YXmlItem& i) { i.SetAttribute("v", 0.1 + 0.2); }, "0.30000000000000004"},
        {[](YXmlItem& i) { i.SetAttribute("v", 1234567.125); }, "1234567.125"},
        {[](YXmlItem& i) { i.SetAttribute("v", 1e20); }, "1e+20"},
        {[](YXmlItem& i) { i.SetAttribute("v", -2.5); }, "-2.5"},
        {[](YXmlItem& i) { i.SetAttributeFloat("v", 0.5f); }, "0.500000"},
        {[](YXmlItem& i) { i.SetAttributeFloat("v", -1.25f); }, "-1.250000"},
    };
    for (const auto& c : cases)
    {
        // A new item for each case, so a setter that writes nothing yields the empty default and
        // not the text of the case before.
        YXmlItem item("x");
        c.set(item);
        EXPECT_EQ(YToStd(item.GetAttribute("v", "")), c.text);
    }
}

TEST(YXmlItemTest, AttributesSetAndRemovedInAnyOrderKeepOneSortedListOfFirstSpellings)
{
    // Runs of names in sorted order (each set right after the one before) mixed with names elsewhere,
    // other spellings of names present and replaced values, against a list kept by a plain search.
    const uint32_t seed = 20261230;
    // The seed is fixed, and printed on failure, so a failing sequence can be run again unchanged.
    std::mt19937 random(seed);
    const auto lower = [](std::string text)
    {
        // The cast matters: std::tolower is undefined for a negative char.
        for (char& c : text)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (int round = 0; round < 200; ++round)
    {
        std::vector<std::string> names;
        for (int k = 0; k < 40; ++k)
        {
            std::string name = "p";
            // One to four characters out of four allow 4 + 16 + 64 + 256 = 340 names. Forty draws
            // from so few repeat now and then, and a repeated name takes the path that replaces a
            // value.
            const int length = 1 + int(random() % 4);
            for (int c = 0; c < length; ++c)
                name += "aBc1"[random() % 4];
            names.push_back(name);
        }
        // Sorted by the same caseless order the item is expected to keep, so walking through names
        // from any start yields ascending names.
        std::sort(names.begin(), names.end(),
                  [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
        YXmlItem item("x");
        std::vector<std::pair<std::string, std::string>> expected;
        for (int step = 0; step < 60; ++step)
        {
            // A name removed now and then, a sorted run from a random start, or one name at random.
            if (random() % 4 == 0)
            {
                // The reference stays valid because names is not changed after the sort.
                const std::string& removed = names[random() % names.size()];
                item.RemoveAttribute(YString::FromUTF8(removed.c_str()));
                std::erase_if(expected, [&](const std::pair<std::string, std::string>& entry)
                              { return lower(entry.first) == lower(removed); });
            }
            // About one time in three a single name is set; otherwise the run goes from first to
            // the end of names. With first at 30 that is 1 name or the 10 names 30 to 39.
            const size_t first = random() % names.size();
            const size_t count = random() % 3 == 0 ? 1 : names.size() - first;
            for (size_t k = first; k < first + count; ++k)
            {
                // Step and index make each value unique, such as "7.12", so a value left over from
                // an earlier step cannot pass for the current one.
                const std::string value = std::to_string(step) + "." + std::to_string(k);
                item.SetAttribute(YString::FromUTF8(names[k].c_str()), YString::FromUTF8(value.c_str()));
                // Finds the first entry that does not sort before the name. It is either the entry
                // of that name or the place where a new one keeps the list sorted.
                auto at = std::lower_bound(
                    expected.begin(), expected.end(), names[k],
                    [&](const std::pair<std::string, std::string>& entry, const std::string& name)
                    { return lower(entry.first) < lower(name); });
                // The test against end() has to come first, since at must not be dereferenced when
                // the name sorts after all entries.
                if (at != expected.end() && lower(at->first) == lower(names[k]))
                    at->second = value;
                else
                    expected.insert(at, {names[k], value});
            }
        }
        // Asserted before the loop because the loop runs to the item's count and uses the same
        // index in expected, which would be overrun if the item had more entries.
        ASSERT_EQ(item.GetAttributeCount(), int(expected.size())) << "seed " << seed;
        for (int k = 0; k < item.GetAttributeCount(); ++k)
        {
            ASSERT_EQ(YToStd(item.GetAttributes()[k]->name), expected[size_t(k)].first) << "seed " << seed;
            ASSERT_EQ(YToStd(item.GetAttributes()[k]->value), expected[size_t(k)].second) << "seed " << seed;
        }
    }
}

TEST(YXmlItemTest, FloatAttributesAreTheTextsOfPrintfForEveryFloat)
{
    // Floats of every kind drawn at random (whole numbers of millionths, halves and sixty-fourths, whole
    // numbers, unit values, every bit pattern) against printf's "%.06f".
    const uint32_t seed = 20261229;
    std::mt19937 random(seed);
    // Values picked by hand for the edges: both zeros (printf keeps the sign, "-0.000000"), one
    // millionth, about half of one where rounding decides, a value near the top of the float range
    // and a denormal one.
    std::vector<float> values = {0.0f,   -0.0f, 1.0f,       -1.0f,        0.5f,    1e-6f,
                                 -1e-6f, 5e-7f, 1099511.6f, 1099511.625f, 3.4e38f, 1e-45f};
    for (int i = 0; i < 100000; ++i)
    {
        float value = 0.0f;
        switch (i % 4)
        {
        case 0:
            // Gives steps of 1/64 between -15625 and 15625. The numerators stay below 2^24, so
            // each value is an exact float.
            value = float(int32_t(random() % 2000001) - 1000000) / 64.0f;
            break;
        case 1:
            value = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
            break;
        case 2:
        {
            // Taking 32 random bits as a float reaches each exponent, including denormal values,
            // which a uniform distribution hardly ever yields.
            const uint32_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
            // Infinities and NaNs are left out. The continue belongs to the for loop, so such a
            // draw adds no value at all.
            if (!std::isfinite(value))
                continue;
            break;
        }
        default:
            // Whole millionths from -0.01 to 0.01, the range in which the last of the six decimals
            // carries most of the value.
            value = float(int32_t(random() % 20001) - 10000) * 1e-6f;
            break;
        }
        values.push_back(value);
    }
    for (const float value : values)
    {
        YXmlItem item("x");
        item.SetAttributeFloat("v", value);
        // The largest float has 39 digits before the point; with sign, point, six decimals and the
        // final zero that is 48 characters, well within the buffer.
        char expected[512];
        std::snprintf(expected, sizeof expected, "%.06f", double(value));
        ASSERT_EQ(YToStd(item.GetAttribute("v", "")), expected) << "seed " << seed;
    }
}

// HasAttribute remembers the attribute it found and GetAttribute without a name returns that one,
// so the two calls belong together in this order.
TEST(YXmlItemTest, AttributeCacheFollowsHasAttribute)
{
    YXmlItem item("x");
    item.SetAttribute("gain", "3");
    EXPECT_EQ(YToStd(YCatchException([&] { item.GetAttribute(); }).message),
              "There is no attribute in the cache. Previous call to HasAttribute probably did not succeed.");
    ASSERT_TRUE(item.HasAttribute("GAIN"));
    EXPECT_EQ(YToStd(item.GetAttribute()), "3");
    // A failed look-up has to empty the cache. If it did not, the next GetAttribute would return
    // the value of "gain" as if it were that of "other".
    EXPECT_FALSE(item.HasAttribute("other"));
    EXPECT_EQ(YCatchException([&] { item.GetAttribute(); }).code, 0);
    ASSERT_TRUE(item.HasAttribute("gain"));
    // The cache is filled again first, so that the removal is what empties it.
    item.RemoveAttribute("gain");
    EXPECT_EQ(YCatchException([&] { item.GetAttribute(); }).code, 0)
        << "the removed attribute left the cache";
}

// The exceptions carry the name that was asked for. Only the required look-ups throw; the one with
// a default returns the default for the same missing attribute.
TEST(YXmlItemTest, RequiredLookupsNameWhatIsMissing)
{
    YXmlItem item("x");
    EXPECT_EQ(YToStd(YCatchException([&] { item.GetRequiredAttribute("a"); }).message),
              "Could not find required attribute (a).");
    EXPECT_EQ(YToStd(YCatchException([&] { item.GetRequiredSubItem("x"); }).message),
              "Could not find required subitem (x).");
    EXPECT_EQ(YToStd(item.GetAttribute("a", "default")), "default");
}

TEST(YXmlItemTest, SubItemsAreLinkedAndLevelled)
{
    YXmlItem root("root");
    YXmlItem* a = root.AddSubItem("a");
    YXmlItem* b = root.GetOrAddSubItem("b");
    // The look-up ignores case, so "B" returns the existing b and the list stays "a,b".
    EXPECT_EQ(root.GetOrAddSubItem("B"), b);
    YXmlItem* a1 = a->AddSubItem("a1");
    EXPECT_EQ(a->GetParent(), &root);
    // Levels count from the root at 0: a is at 1 and a1 at 2.
    EXPECT_EQ(a1->GetLevel(), 2);
    EXPECT_EQ(a->GetNext(), b);
    EXPECT_EQ(b->GetPrevious(), a);
    EXPECT_EQ(SubItemNames(root), "a,b");
    EXPECT_EQ(root.FindSubItem("A"), a);
    EXPECT_EQ(root.FindSubItem("c"), nullptr);
}

TEST(YXmlItemTest, SubItemNamesMatchIgnoringCaseAndAccentsUpToAZeroUnit)
{
    YXmlItem root("root");
    // The zero unit ends the name for the comparison but not for the string: the item is found as
    // "ab", and the "c" behind the zero plays no part.
    const char16_t zero[] = {u'A', u'b', 0, u'c'};
    YXmlItem* a = root.AddSubItem("Controller1");
    YXmlItem* b = root.AddSubItem("controller10");
    // The length is passed explicitly, because the name has to contain the zero and the unit after
    // it.
    YXmlItem* c = root.AddSubItem(YString(zero, 4));
    YXmlItem* d = root.AddSubItem(YString(u"Caf\u00e9"));
    // "Controller" and "Controller100" are a shorter and a longer neighbour of existing names;
    // they must find nothing, as a match on the beginning alone does not count.
    const struct
    {
        YString name;
        YXmlItem* found;
    } cases[] = {
        {"CONTROLLER1", a},
        {"Controller10", b},
        {"Controller", nullptr},
        {"Controller100", nullptr},
        {"ab", c},
        {"AB", c},
        {"Cafe", d},
        {"Caf", nullptr},
    };
    for (const auto& k : cases)
    {
        EXPECT_EQ(root.FindSubItem(k.name), k.found) << YString(k.name).ToUTF8(true).GetData();
        EXPECT_EQ(root.HasSubItemRecursive(k.name), k.found != nullptr);
    }
    // Counts and removals follow the same rule: "controller10" is not counted as "controller1",
    // and removing it leaves the other three items.
    EXPECT_EQ(root.CountSubItemsRecursive("controller1"), 1);
    root.RemoveSubItems("CONTROLLER10");
    EXPECT_EQ(root.GetSubItemCount(), 3);
}

TEST(YXmlItemTest, RemoveSubItemsRelinksTheRest)
{
    // Matches stand before and after q, and two of them are adjacent, so a removal that skips the
    // item after a removed one would leave a p behind.
    YXmlItem root("root");
    for (const char* name : {"p", "q", "p", "p"})
        root.AddSubItem(name);
    root.RemoveSubItems("P");
    ASSERT_EQ(SubItemNames(root), "q");
    // Both neighbours of q are gone, so both of its links have to be null; a link left alone would
    // point to a deleted item.
    EXPECT_EQ(root.GetSubItems()[0]->GetPrevious(), nullptr);
    EXPECT_EQ(root.GetSubItems()[0]->GetNext(), nullptr);
}

TEST(YXmlItemTest, RemovalAtABadIndexThrowsAndChangesNothing)
{
    YXmlItem root("root");
    root.AddSubItem("a");
    // With one sub-item the only valid index is 0; these are the nearest values outside on either
    // side.
    for (int index : {-1, 1})
    {
        const YException e = YCatchException([&] { root.RemoveSubItemAt(index); });
        EXPECT_EQ(YToStd(e.message), "Index out of range.");
        EXPECT_EQ(SubItemNames(root), "a");
    }
}

// Pre-order means that the content of an item comes before its next sibling. The x inside first is
// therefore found ahead of the x directly below the root, although it lies deeper.
TEST(YXmlItemTest, RecursiveSearchFindsTheFirstMatchInPreOrder)
{
    YXmlItem root("root");
    YXmlItem* first = root.AddSubItem("first");
    YXmlItem* grandchild = first->AddSubItem("x");
    root.AddSubItem("x");
    ASSERT_TRUE(root.HasSubItemRecursive("X"));
    EXPECT_EQ(root.GetSubItem(), grandchild);
    EXPECT_EQ(first->GetSubItem(), grandchild) << "the items on the way keep their own result";
    // A failed search also drops the earlier result, so the GetSubItem that follows throws and
    // does not return the grandchild.
    EXPECT_FALSE(root.HasSubItemRecursive("none"));
    EXPECT_EQ(YToStd(YCatchException([&] { root.GetSubItem(); }).message),
              "There is no subitem in the cache. Previous call to HasSubItem probably did not succeed.");
}

TEST(YXmlItemTest, RemovingAnItemEmptiesCachesThatPointIntoIt)
{
    YXmlItem root("root");
    YXmlItem* a = root.AddSubItem("a");
    // The cached x lies two levels below the item removed later, so comparing the cache with the
    // removed item alone would not be enough; everything below that item counts too.
    a->AddSubItem("deep")->AddSubItem("x");
    ASSERT_TRUE(root.HasSubItemRecursive("x"));
    root.RemoveSubItems("a");
    EXPECT_EQ(YCatchException([&] { root.GetSubItem(); }).code, 0);

    YXmlItem* b = root.AddSubItem("b");
    ASSERT_TRUE(root.HasSubItem("b"));
    root.AddSubItem("c");
    // FindSubItem does not touch the cache, or the check below would no longer see b there.
    YXmlItem::Delete(root.FindSubItem("c"));
    EXPECT_EQ(root.GetSubItem(), b) << "an unrelated removal keeps the cache";
    // Now the cached item itself goes, and the root would be left with a pointer to a deleted item
    // if its cache were not emptied.
    YXmlItem::Delete(b);
    EXPECT_EQ(YCatchException([&] { root.GetSubItem(); }).code, 0);
}

// Item name, attribute name and value are all compared ignoring case, and an item has to match in
// all three: "Bass" has the right names but is passed over for "LEADS".
TEST(YXmlItemTest, SubItemsByAttribute)
{
    YXmlItem root("root");
    root.AddSubItem("Directory")->SetAttribute("Name", "Bass");
    YXmlItem* leads = root.AddSubItem("directory");
    leads->SetAttribute("Name", "Leads");
    EXPECT_EQ(root.FindSubItemByAttribute("DIRECTORY", "name", "LEADS"), leads);
    EXPECT_EQ(root.FindSubItemByAttribute("Directory", "Name", "Pads"), nullptr);
    // Nothing matches, so an item is added and given the attribute. The later call with "pads"
    // then finds it and adds no fourth one.
    YXmlItem* pads = root.GetOrAddSubItemByAttribute("Directory", "Name", "Pads");
    EXPECT_EQ(root.GetSubItemCount(), 3);
    EXPECT_EQ(YToStd(pads->GetAttribute("Name", "")), "Pads");
    EXPECT_EQ(root.GetOrAddSubItemByAttribute("Directory", "Name", "pads"), pads);
}

TEST(YXmlItemTest, CountsBelowTheItem)
{
    YXmlItem root("preset");
    YXmlItem* folder = root.AddSubItem("Directory");
    folder->AddSubItem("preset")->SetAttribute("name", "Warm Bass");
    folder->AddSubItem("preset")->SetAttribute("author", "bassman");
    root.AddSubItem("preset")->SetAttribute("name", "Lead");
    // The root is named "preset" too but is not counted, which leaves two in the folder and one
    // beside it.
    EXPECT_EQ(root.CountSubItemsRecursive("PRESET"), 3);
    // One of the two attributes is enough, and the text may stand anywhere in the value: "Warm
    // Bass" matches by name, "bassman" by author, "Lead" by neither.
    EXPECT_EQ(root.CountMatchingSubItemsRecursive("preset", "name", "bass", "author", "bass"), 2);
    // An empty search text matches nothing, although it is contained in each value.
    EXPECT_EQ(root.CountMatchingSubItemsRecursive("preset", "name", "", "author", ""), 0);
}

TEST(YXmlItemTest, SortByAttributeReordersTheListOnly)
{
    YXmlItem root("root");
    const char* names[] = {"c", "A", "b", "D", "e", "F", "g", "h", "I"};
    for (const char* name : names)
        root.AddSubItem(name)->SetAttribute("key", name);
    root.AddSubItem("none");
    root.SortSubItems("key");
    // The item without the key sorts to the front, as if its key were empty.
    EXPECT_EQ(SubItemNames(root), "none,A,b,c,D,e,F,g,h,I");
    EXPECT_EQ(LinkedNames(root), "c,A,b,D,e,F,g,h,I,none");
    root.AddSubItem("last");
    EXPECT_EQ(LinkedNames(root), "c,A,b,D,e,F,g,h,I,none,last") << "a new item follows the last one added";
}

TEST(YXmlItemTest, DeepCopyLeavesAttachedObjectsBehind)
{
    int deletions = 0;
    YXmlItem source("src");
    source.SetText("text");
    source.SetAttribute("a", "1");
    YXmlItem* child = source.AddSubItem("child");
    child->SetAttachedObject(new Tracked(deletions), YXmlItem::kAttachedOwned);
    child->AddSubItem("grandchild")->SetAttribute("g", "2");
    {
        // The target starts with a name and a sub-item of its own, to show that assignment
        // replaces the old content and does not add to it.
        YXmlItem copy("old");
        copy.AddSubItem("gone");
        copy = source;
        EXPECT_EQ(YToStd(copy.GetName()), "src");
        EXPECT_EQ(YToStd(copy.GetText()), "text");
        EXPECT_EQ(AttributeNames(copy), "a=1");
        ASSERT_EQ(SubItemNames(copy), "child");
        const YXmlItem* copiedChild = copy.GetSubItems()[0];
        EXPECT_EQ(copiedChild->GetAttachedObject(), nullptr);
        EXPECT_EQ(copiedChild->GetParent(), &copy);
        EXPECT_EQ(copiedChild->GetLevel(), 1);
        EXPECT_EQ(AttributeNames(*copiedChild->GetSubItems()[0]), "g=2");
        EXPECT_EQ(copiedChild->GetSubItems()[0]->GetLevel(), 2);
    }
    // The copy has been destroyed by now. A count of 0 shows that it did not take the owned object
    // with it, which the source still holds.
    EXPECT_EQ(deletions, 0);
    YXmlItem::Delete(child);
    EXPECT_EQ(deletions, 1);
}

TEST(YXmlItemTest, CopyFromInsideTheSameTree)
{
    YXmlItem root("root");
    YXmlItem* a = root.AddSubItem("a");
    a->AddSubItem("b")->AddSubItem("c");
    // The root takes the copy of its own descendant; the descendant takes a copy of the root.
    YXmlItem other(root);
    // The source is part of what the assignment throws away, so its content has to be secured
    // before the old sub-items of the root are deleted.
    root = *root.GetSubItems()[0];
    EXPECT_EQ(YToStd(root.GetName()), "a");
    EXPECT_EQ(SubItemNames(root), "b");
    // This is b, at level 2 below other. Assigning other to it gives the chain root, a, root, a,
    // b, c, in which the last c is at level 5.
    YXmlItem* inner = other.GetSubItems()[0]->GetSubItems()[0];
    *inner = other;
    EXPECT_EQ(YToStd(inner->GetName()), "root");
    const YXmlItem* c = inner->GetSubItems()[0]->GetSubItems()[0]->GetSubItems()[0];
    EXPECT_EQ(YToStd(c->GetName()), "c");
    // The copy stops at the tree as it was before the assignment; following its own growing
    // result, it would never end.
    EXPECT_EQ(c->GetSubItemCount(), 0);
    EXPECT_EQ(c->GetLevel(), 5);
    root = root;
    EXPECT_EQ(SubItemNames(root), "b");
}

TEST(YXmlItemTest, DeepTreesAreCopiedAndDeletedWithoutRecursion)
{
    // Deep enough that a function calling itself once per level would be likely to exhaust the
    // stack. The destructors at the end of the test face the same depth.
    constexpr int kDepth = 200000;
    YXmlItem root("root");
    YXmlItem* item = &root;
    for (int i = 0; i < kDepth; ++i)
        item = item->AddSubItem("n");
    EXPECT_EQ(item->GetLevel(), kDepth);
    YXmlItem copy(root);
    EXPECT_EQ(copy.CountSubItemsRecursive("n"), kDepth);
    EXPECT_FALSE(copy.HasSubItemRecursive("missing"));
    YMemoryStream stream;
    copy.SaveToStream(stream, true);
    EXPECT_GT(stream.GetSize(), kDepth * 4);
    root.RemoveAllSubItems();
    EXPECT_EQ(root.GetSubItemCount(), 0);
}

TEST(YXmlItemTest, OwnedAttachedObjectsDieWithTheirItem)
{
    int deletions = 0;
    // This object lives on the stack, so an item that deleted it would corrupt the test. It is
    // declared after the counter because its destructor still writes to it.
    Tracked kept(deletions);
    {
        YXmlItem root("root");
        root.AddSubItem("a")->SetAttachedObject(new Tracked(deletions), YXmlItem::kAttachedOwned);
        // Any release of kept by its item would show as a fourth deletion below.
        root.AddSubItem("b")->SetAttachedObject(&kept, 1);
        root.SetAttachedObject(new Tracked(deletions), YXmlItem::kAttachedOwned);
        root.SetAttachedObject(new Tracked(deletions), YXmlItem::kAttachedOwned);
        EXPECT_EQ(deletions, 1) << "replacing an owned object deletes the old one";
    }
    // One object went when it was replaced, two more with the root and its sub-item a. The object
    // kept is still alive and not counted.
    EXPECT_EQ(deletions, 3);
}

TEST(YXmlItemTest, BinaryDataAsHexadecimalText)
{
    const unsigned char bytes[] = {0x01, 0xAB, 0xFF};
    YXmlItem item("data");
    // Each byte becomes two upper-case hexadecimal digits, with a leading zero where needed: 0x01
    // gives "01".
    item.SetBinaryData(bytes, 3, false);
    EXPECT_EQ(YToStd(item.GetText()), "01ABFF");
    unsigned char out[3] = {};
    EXPECT_EQ(item.GetBinaryData(out, 3, false, 0), 3);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 3), std::vector<unsigned char>(bytes, bytes + 3));

    item.SetBinaryData(bytes, 3, true);
    // Only the start is compared: 78DA is the header of a zlib stream, and the bytes after it
    // depend on the compressor.
    EXPECT_EQ(YToStd(item.GetText()).substr(0, 4), "78DA");
    unsigned char inflated[3] = {};
    EXPECT_EQ(item.GetBinaryData(inflated, 3, true, 0), 3);
    EXPECT_EQ(std::vector<unsigned char>(inflated, inflated + 3),
              std::vector<unsigned char>(bytes, bytes + 3));
}

TEST(YXmlItemTest, BinaryDataShortAndBadTextByMode)
{
    YXmlItem item("data");
    const unsigned char bytes[] = {1, 2};
    item.SetBinaryData(bytes, 2, true);
    // The fill value 9 does not occur in the data, so bytes the call leaves alone can be told from
    // bytes it writes.
    unsigned char buffer[4] = {9, 9, 9, 9};
    // The last argument decides what happens when the data hold 2 bytes and 4 are wanted: 0
    // throws, 1 returns the count and leaves the rest, 2 returns the count and sets the rest to
    // zero.
    EXPECT_EQ(YToStd(YCatchException([&] { item.GetBinaryData(buffer, 4, true, 0); }).message),
              "Value doesn't have correct format.");
    EXPECT_EQ(item.GetBinaryData(buffer, 4, true, 1), 2);
    EXPECT_EQ(buffer[3], 9);
    EXPECT_EQ(item.GetBinaryData(buffer, 4, true, 2), 2);
    EXPECT_EQ(buffer[2], 0);
    EXPECT_EQ(buffer[3], 0);

    // G is no hexadecimal digit. In mode 1 the result is 0 and the whole buffer is cleared, even
    // though the first pair "01" could be read; in mode 0 the same text throws.
    item.SetText("01G2");
    unsigned char two[2] = {7, 7};
    EXPECT_EQ(item.GetBinaryData(two, 2, false, 1), 0);
    EXPECT_EQ(two[0], 0);
    EXPECT_EQ(two[1], 0);
    EXPECT_EQ(YToStd(YCatchException([&] { item.GetBinaryData(two, 2, false, 0); }).message),
              "Invalid character to be converted to a number.");

    // Uncompressed text shorter than the buffer fills its start and leaves the rest.
    item.SetText("0A");
    unsigned char wide[3] = {5, 5, 5};
    EXPECT_EQ(item.GetBinaryData(wide, 3, false, 0), 3);
    EXPECT_EQ(wide[0], 0x0A);
    EXPECT_EQ(wide[1], 5);

    // Damaged deflated data.
    item.SetText("78DA0102");
    EXPECT_EQ(item.GetBinaryData(wide, 3, true, 1), 0);
    // The byte held 0x0A from the call before, so a zero shows that the buffer was cleared.
    EXPECT_EQ(wide[0], 0);
    EXPECT_NE(YCatchException([&] { item.GetBinaryData(wide, 3, true, 0); }).code, -1);
}

TEST(YXmlItemTest, BinaryDataThroughStreams)
{
    std::string bytes;
    // As 7 and 256 have no common factor, the values run through all 256 bytes, zero included,
    // before they repeat.
    for (int i = 0; i < 5000; ++i)
        bytes += char(i * 7);
    for (bool compress : {false, true})
    {
        YMemoryStream source;
        YFillStream(source, bytes);
        // The position is moved off the start on purpose: all 5000 bytes are expected back, so
        // SetBinaryData has to read the stream from its beginning.
        source.Seek(100, YStream::SeekBegin);
        YXmlItem item("data");
        item.SetBinaryData(source, compress);
        EXPECT_TRUE(source.IsEnd());

        YMemoryStream target;
        // The target already has content. The data go in behind "xy", and the position ends up at
        // 2, where they begin, ready to be read.
        target.Write("xy", 2);
        item.GetBinaryData(target, compress);
        EXPECT_EQ(target.GetPosition(), 2);
        EXPECT_EQ(YStreamBytes(target), "xy" + bytes) << compress;
    }
}

TEST(YXmlItemTest, ItemIteratorVisitsOneName)
{
    YXmlItem root("root");
    YXmlItem* x1 = root.AddSubItem("x");
    root.AddSubItem("y");
    YXmlItem* x2 = root.AddSubItem("X");
    YXmlItemIterator it;
    it.Start(&root, "x");
    // Start does not yet select an item; the first Next does, and GetItem throws until then.
    EXPECT_EQ(YCatchException([&] { it.GetItem(); }).message,
              YString("XML item iterator has not been initialized."));
    EXPECT_EQ(it.Next(), x1);
    EXPECT_EQ(it.GetItem(), x1);
    EXPECT_EQ(it.Next(), x2);
    EXPECT_EQ(it.Next(), nullptr);
    // Asking again past the end keeps returning null and does not start over.
    EXPECT_EQ(it.Next(), nullptr);
}

TEST(YXmlItemTest, TreeIteratorWalksInPreOrder)
{
    YXmlItem root("root");
    YXmlItem* a = root.AddSubItem("a");
    a->AddSubItem("a1")->SetAttribute("k", "v");
    a->AddSubItem("a2");
    root.AddSubItem("b");
    YXmlTreeIterator it;
    it.Start(&root);
    // Unlike the iterator over one name, this one stands on the root right after Start. Next moves
    // on from there, which is why the root is missing from the collected order.
    EXPECT_EQ(it.GetItem(), &root);
    std::string order;
    while (YXmlItem* item = it.Next())
        order += YToStd(item->GetName()) + " ";
    EXPECT_EQ(order, "a a1 a2 b ");
    EXPECT_EQ(YCatchException([&] { it.GetItem(); }).code, 0);

    YXmlItem lonely("lonely");
    // The same iterator can be started again after it has run to its end; for an item without
    // sub-items the first Next already ends the walk.
    it.Start(&lonely);
    EXPECT_EQ(it.GetItem(), &lonely);
    EXPECT_EQ(it.Next(), nullptr);
}

TEST(YXmlItemTest, TreeIteratorGoesOnAfterTheDeletedItem)
{
    // Deleting items with and without content, first and last among their siblings: the walk continues
    // with the follower and never enters what was deleted.
    YXmlItem root("root");
    YXmlItem* a = root.AddSubItem("a");
    a->AddSubItem("x")->AddSubItem("inside");
    a->AddSubItem("a2");
    a->AddSubItem("x");
    root.AddSubItem("x")->SetAttribute("k", "v");
    root.AddSubItem("b");
    YXmlTreeIterator it;
    it.Start(&root);
    std::string order;
    while (YXmlItem* item = it.Next())
    {
        if (item->GetName() == YString("x"))
        {
            // Has to come before the deletion: the iterator needs the item's links to find the
            // follower, and they are gone once the item is deleted.
            it.SetCurrentDeleted();
            YXmlItem::Delete(item);
            // The item no longer exists here, so its name must not be read below.
            continue;
        }
        order += YToStd(item->GetName()) + " ";
    }
    EXPECT_EQ(order, "a a2 b ");
    EXPECT_EQ(root.CountSubItemsRecursive("x"), 0);
}

TEST(YXmlItemTest, MixingConsumesMatchedItemsOfTheOtherTree)
{
    // The outcome is random, so the checks cover what has to hold for any draw and are repeated
    // over many of them.
    for (int round = 0; round < 50; ++round)
    {
        YXmlItem self("self");
        self.AddSubItem("p")->SetAttribute("v", "mine");
        self.AddSubItem("p")->SetAttribute("v", "mine");
        self.AddSubItem("q")->AddSubItem("inner");
        YXmlItem other("other");
        other.SetAttribute("shared", "1");
        other.AddSubItem("p")->SetAttribute("v", "theirs");
        other.AddSubItem("q")->AddSubItem("inner")->SetAttribute("v", "theirs");
        other.AddSubItem("r");
        self.MixRandomly(other, true);
        // Matched sub-items are used up; only the unmatched one is left over.
        EXPECT_EQ(SubItemNames(other), "r");
        for (const YXmlItem* child : self.GetSubItems())
        {
            const std::string name = YToStd(child->GetName());
            EXPECT_TRUE(name == "p" || name == "q" || name == "r") << name;
            // Items that came from the other tree have to be owned by this one; a parent left
            // pointing at other would dangle once other is destroyed.
            EXPECT_EQ(child->GetParent(), &self);
        }
        EXPECT_GE(self.GetSubItemCount(), 2);
    }
}

TEST(YXmlItemTest, EveryChangeMarksTheTreeAndReadingMarksNothing)
{
    const auto make = []
    {
        YXmlItem root("root");
        root.SetAttribute("a", "1");
        YXmlItem* child = root.AddSubItem("child");
        child->SetAttribute("b", "2");
        child->AddSubItem("leaf")->SetText("text");
        root.AddSubItem("other");
        return root;
    };
    YXmlItem fresh = make();
    EXPECT_TRUE(fresh.HasChangeMarks()); // made, never cleared
    // A new tree counts as changed. Without clearing it, the checks that reading marks nothing
    // could not pass.
    fresh.ClearChangeMarks();
    EXPECT_FALSE(fresh.HasChangeMarks());
    // Reading, the caches of the look-ups included, leaves the marks as they are.
    ASSERT_TRUE(fresh.HasAttribute("a"));
    EXPECT_EQ("1", YToStd(fresh.GetAttribute()));
    EXPECT_EQ("", YToStd(fresh.GetAttribute("missing", YString())));
    ASSERT_NE(nullptr, fresh.FindSubItem("child"));
    EXPECT_TRUE(fresh.HasSubItem("child"));
    // Both kinds of call here could change the tree but do not: "other" already exists, and there
    // is nothing named "missing" to remove.
    EXPECT_NE(nullptr, fresh.GetOrAddSubItem("other"));
    fresh.RemoveAttribute("missing");
    fresh.RemoveSubItems("missing");
    EXPECT_FALSE(fresh.HasChangeMarks());

    const std::pair<const char*, void (*)(YXmlItem&)> changes[] = {
        {"name", [](YXmlItem& r) { r.FindSubItem("child")->FindSubItem("leaf")->SetName("renamed"); }},
        {"text", [](YXmlItem& r) { r.FindSubItem("child")->FindSubItem("leaf")->SetText("other"); }},
        {"attribute set", [](YXmlItem& r) { r.FindSubItem("child")->SetAttribute("b", "3"); }},
        {"attribute added", [](YXmlItem& r) { r.FindSubItem("other")->SetAttributeInt("n", 4); }},
        {"attribute removed", [](YXmlItem& r) { r.FindSubItem("child")->RemoveAttribute("b"); }},
        {"sub-item added", [](YXmlItem& r) { r.FindSubItem("other")->GetOrAddSubItem("new"); }},
        {"sub-item removed", [](YXmlItem& r) { r.FindSubItem("child")->RemoveSubItems("leaf"); }},
        {"cleared", [](YXmlItem& r) { r.FindSubItem("other")->Clear(); }},
        {"copied over", [](YXmlItem& r) { *r.FindSubItem("other") = YXmlItem("other"); }},
        {"binary data", [](YXmlItem& r) { r.FindSubItem("other")->SetBinaryData("ab", 2, false); }},
        {"sorted", [](YXmlItem& r) { r.SortSubItems("a"); }},
    };
    for (const auto& [label, change] : changes)
    {
        YXmlItem root = make();
        // Otherwise the marks from building the tree would satisfy the check below whatever the
        // change did.
        root.ClearChangeMarks();
        change(root);
        // The changes are made at or below a sub-item, except for the sort, yet it is the root
        // that is asked: a mark has to be visible from every level above it.
        EXPECT_TRUE(root.HasChangeMarks()) << label;
        // Only the changed subtree carries the mark.
        const YXmlItem* child = root.FindSubItem("child");
        const YXmlItem* other = root.FindSubItem("other");
        // At most one of the two branches may be marked; setting b on child must leave other
        // unmarked. A branch no longer found by its name passes the check.
        EXPECT_FALSE(child != nullptr && other != nullptr && child->HasChangeMarks() &&
                     other->HasChangeMarks())
            << label;
        // Clearing at the root has to reach the marks deep in the tree, such as the one on the
        // renamed leaf.
        root.ClearChangeMarks();
        EXPECT_FALSE(root.HasChangeMarks()) << label;
    }
}
} // namespace

TEST(YXmlItemTest, TreesHaveTheSameContentExactlyWhenTheyAreWrittenAsTheSameText)
{
    YXmlItem base("settings");
    base.SetAttribute("Version", "3");
    base.SetAttribute("Gain", 0.25);
    base.AddSubItem("Band")->SetAttributeInt("Index", 1);
    YXmlItem* shape = base.AddSubItem("Shape");
    shape->SetText("points");
    shape->AddSubItem("Point")->SetAttribute("X", 0.5);
    // The written text is the yardstick: HasSameContent must say yes exactly when two trees give
    // the same bytes here.
    const auto text = [](const YXmlItem& item)
    {
        YMemoryStream stream;
        item.SaveToStream(stream, true);
        return YStreamBytes(stream);
    };
    struct Case
    {
        const char* change;
        // A plain function pointer takes only lambdas without captures, which is why the object to
        // attach is reached through a static variable.
        void (*apply)(YXmlItem&);
        bool same;
    };
    int deletions = 0;
    static Tracked* attached = nullptr;
    // Assigned apart from the definition, because a static is initialized only once while the
    // counter is a new local variable in each run of the test.
    attached = new Tracked(deletions);
    const Case cases[] = {
        {"nothing", [](YXmlItem&) {}, true},
        {"a value set to its own text", [](YXmlItem& item) { item.SetAttribute("Version", "3"); }, true},
        {"a value as a copied text",
         [](YXmlItem& item) { item.SetAttribute("Version", YString(std::string("3").c_str())); }, true},
        {"an attached object",
         [](YXmlItem& item) { item.SetAttachedObject(attached, YXmlItem::kAttachedOwned); }, true},
        {"a value", [](YXmlItem& item) { item.SetAttribute("Version", "4"); }, false},
        {"the case of a name", [](YXmlItem& item) { item.SetName("Settings"); }, false},
        {"an attribute more", [](YXmlItem& item) { item.SetAttribute("Mode", "1"); }, false},
        {"an attribute less", [](YXmlItem& item) { item.RemoveAttribute("Gain"); }, false},
        {"a text", [](YXmlItem& item) { item.GetSubItemAt(1)->SetText("point"); }, false},
        {"a sub-item more", [](YXmlItem& item) { item.AddSubItem("Band"); }, false},
        {"the order of the sub-items",
         [](YXmlItem& item)
         {
             // Removes Band and adds it again behind Shape: the same items with the same content,
             // but in another order, which has to count as a difference.
             item.RemoveSubItemAt(0);
             item.AddSubItem("Band")->SetAttributeInt("Index", 1);
         },
         false},
        {"a value two levels down",
         [](YXmlItem& item) { item.GetSubItemAt(1)->GetSubItemAt(0)->SetAttribute("X", 0.75); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        YXmlItem changed(base);
        c.apply(changed);
        EXPECT_EQ(c.same, changed.HasSameContent(base));
        // Compared both ways round, since a comparison that walks only one of the trees would miss
        // a sub-item or attribute that only the other has.
        EXPECT_EQ(c.same, base.HasSameContent(changed));
        EXPECT_EQ(c.same, text(changed) == text(base));
    }
    // The copy that was given the object owned it and deleted it at the end of its pass, exactly
    // once.
    EXPECT_EQ(1, deletions);
}
