// Tests of YXmlNameStore: names found again, told apart at every byte, bounded, shared by threads.
#include "text/xml/YXmlNameStore.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
const YString* Find(YXmlNameStore& store, const std::string& name)
{
    return store.Find(reinterpret_cast<const uint8_t*>(name.data()), int(name.size()));
}

// The stored name is the text asked for, borrowed.
void ExpectStored(const YString* stored, const std::string& name)
{
    ASSERT_NE(stored, nullptr) << name;
    EXPECT_TRUE(stored->IsLiteral()) << name;
    EXPECT_EQ(stored->GetLength(), int(name.size())) << name;
    EXPECT_EQ(std::string(stored->GetLiteral(), size_t(stored->GetLength())), name);
}
} // namespace

TEST(YXmlNameStoreTest, NamesDifferingInAnyOneByteAreToldApart)
{
    // Every length up to the longest stored, each name beside the ones that differ from it in one byte
    // at each position (what the words compared and hashed must cover) and the ones a byte shorter.
    YXmlNameStore store(1 << 15, 1 << 20);
    for (int length = 1; length <= YXmlNameStore::kMaxNameLength; ++length)
    {
        std::string base;
        for (int i = 0; i < length; ++i)
            base += char('A' + (i * 7 + length) % 26);
        std::vector<std::string> names = {base, base.substr(0, size_t(length - 1))};
        for (int at = 0; at < length; ++at)
        {
            std::string changed = base;
            changed[size_t(at)] = changed[size_t(at)] == 'z' ? 'y' : 'z';
            names.push_back(changed);
        }
        std::vector<const YString*> first;
        for (const std::string& name : names)
            first.push_back(Find(store, name));
        for (size_t k = 0; k < names.size(); ++k)
        {
            if (names[k].empty())
            {
                EXPECT_EQ(first[k], nullptr);
                continue;
            }
            ExpectStored(first[k], names[k]);
            // Found again: the same stored name.
            EXPECT_EQ(Find(store, names[k]), first[k]) << names[k];
        }
    }
}

TEST(YXmlNameStoreTest, LengthsOutsideTheRangeAreNotStored)
{
    YXmlNameStore store(64, 4096);
    EXPECT_EQ(Find(store, ""), nullptr);
    EXPECT_EQ(Find(store, std::string(size_t(YXmlNameStore::kMaxNameLength + 1), 'n')), nullptr);
    ExpectStored(Find(store, std::string(size_t(YXmlNameStore::kMaxNameLength), 'n')),
                 std::string(size_t(YXmlNameStore::kMaxNameLength), 'n'));
}

TEST(YXmlNameStoreTest, ValuesWithBlanksAndControlCharactersAreKeptAsGiven)
{
    YXmlNameStore store(64, 4096);
    for (const std::string value : {"a b", "\t1", "x\x01y", "<>", "1 ", " 1", "=?!/"})
        ExpectStored(Find(store, value), value);
    EXPECT_NE(Find(store, "1 "), Find(store, " 1"));
}

TEST(YXmlNameStoreTest, AFullStoreLendsTheNamesItHoldsAndNoMore)
{
    // Full by its names (half its slots) or by its bytes (each name takes its length and one more).
    struct Case
    {
        int slots;
        int bytes;
        int fits;
    } cases[] = {{16, 4096, 8}, {1024, 6 * 7, 7}};
    for (const Case& c : cases)
    {
        YXmlNameStore store(c.slots, c.bytes);
        std::vector<const YString*> stored;
        for (int i = 0; i < c.fits; ++i)
            stored.push_back(Find(store, "name" + std::to_string(i)));
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(Find(store, "more" + std::to_string(i)), nullptr) << c.slots;
        for (int i = 0; i < c.fits; ++i)
        {
            ExpectStored(stored[size_t(i)], "name" + std::to_string(i));
            EXPECT_EQ(Find(store, "name" + std::to_string(i)), stored[size_t(i)]);
        }
    }
}

TEST(YXmlNameStoreTest, ThreadsAddingTheSameNamesAtOnceShareOneOfEach)
{
    YXmlNameStore store(4096, 1 << 16);
    constexpr int kThreads = 4;
    constexpr int kNames = 500;
    std::vector<std::vector<const YString*>> found(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kNames; ++i)
                    found[size_t(t)].push_back(Find(store, "parameter" + std::to_string(i)));
            });
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < kNames; ++i)
    {
        ExpectStored(found[0][size_t(i)], "parameter" + std::to_string(i));
        for (int t = 1; t < kThreads; ++t)
            EXPECT_EQ(found[size_t(t)][size_t(i)], found[0][size_t(i)]) << i;
    }
}
