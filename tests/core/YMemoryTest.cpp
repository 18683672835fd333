// Tests of the memory-function table and its three entries.
#include "core/YMemory.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
int gReleases = 0;

void CountingRelease(void* pointer)
{
    ++gReleases;
    YMemoryRelease(pointer);
}

std::string MemoryMessageOf(void (*body)())
{
    try
    {
        body();
    }
    catch (const YException& e)
    {
        YCHARBuffer text = e.message.ToUTF8(false);
        return std::string(text.GetData(), size_t(text.GetSize()));
    }
    return std::string();
}
} // namespace

TEST(YMemoryTest, TableHoldsTheLibrarysOwnEntries)
{
    const YMemoryFunctions& table = YGetMemoryFunctions();
    EXPECT_EQ(table.Allocate, &YMemoryAllocate);
    EXPECT_EQ(table.Release, &YMemoryRelease);
    EXPECT_EQ(table.Reallocate, &YMemoryReallocate);
    ASSERT_NE(table.Reserved1, nullptr);
    ASSERT_NE(table.Reserved2, nullptr);
    table.Reserved1();
    table.Reserved2();
}

TEST(YMemoryTest, ReallocateFollowsItsThreeCases)
{
    const YMemoryFunctions saved = YGetMemoryFunctions();
    YGetMemoryFunctions().Release = &CountingRelease;
    gReleases = 0;

    // Null and size 0: nothing to free, null back.
    EXPECT_EQ(YMemoryReallocate(nullptr, 0), nullptr);
    EXPECT_EQ(gReleases, 0);
    // Null and a size: a fresh block.
    char* block = static_cast<char*>(YMemoryReallocate(nullptr, 4));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "abcd", 4);
    // A block and a larger size: the content moves along.
    block = static_cast<char*>(YMemoryReallocate(block, 1 << 20));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(block, 4), "abcd");
    // A block and size 0: released through the table.
    EXPECT_EQ(YMemoryReallocate(block, 0), nullptr);
    EXPECT_EQ(gReleases, 1);

    YGetMemoryFunctions() = saved;
}

TEST(YMemoryTest, FailuresThrowTheirMessages)
{
    EXPECT_EQ(MemoryMessageOf([] { YMemoryRelease(nullptr); }), "NULL cannot be released.");
    void* empty = YMemoryAllocate(0);
    EXPECT_NE(empty, nullptr);
    YMemoryRelease(empty);
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator stops the process on impossible sizes";
#endif
    EXPECT_EQ(MemoryMessageOf([] { YMemoryAllocate(~size_t(0) / 2); }), "Out of memory.");
    EXPECT_EQ(MemoryMessageOf(
                  []
                  {
                      void* block = YMemoryAllocate(8);
                      try
                      {
                          YMemoryReallocate(block, ~size_t(0) / 2);
                      }
                      catch (...)
                      {
                          YMemoryRelease(block);
                          throw;
                      }
                  }),
              "Out of memory.");
}
