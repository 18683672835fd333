// Tests of YBlockShelf: freed blocks come back to the thread's next allocations, up to the shelf's count.
#include "core/containers/YBlockShelf.h"

#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace
{
// A shelf of its own (no other code uses this size and count), holding at most four blocks.
using Shelf = YBlockShelf<40, 4>;

#if !defined(__SANITIZE_ADDRESS__)
TEST(YBlockShelfTest, FreedBlocksServeTheNextAllocationsUpToTheShelfsCount)
{
    // Six blocks freed: four are shelved, two go back to the allocator.
    std::vector<void*> blocks;
    for (int i = 0; i < 6; ++i)
        blocks.push_back(Shelf::Allocate());
    for (void* block : blocks)
        Shelf::Free(block);
    void* again[5];
    const YAllocationProbe probe(YAllocationScope::ThisThread);
    for (int i = 0; i < 4; ++i)
        again[i] = Shelf::Allocate();
    const long shelved = probe.Count();
    again[4] = Shelf::Allocate();
    const long emptied = probe.Count();
    if (Y_COUNTING_ALLOCATOR)
    {
        EXPECT_EQ(shelved, 0) << "the shelved blocks need no allocation";
        EXPECT_EQ(emptied, 1) << "an empty shelf allocates";
    }
    // The last ones freed come first.
    EXPECT_EQ(std::set<void*>(again, again + 4), std::set<void*>(blocks.begin(), blocks.begin() + 4));
    for (void* block : again)
        Shelf::Free(block);
    Shelf::Free(nullptr);
}

TEST(YBlockShelfTest, BlocksFreedOnAnotherThreadJoinThatThreadsShelf)
{
    void* block = Shelf::Allocate();
    void* reused = nullptr;
    std::thread other(
        [&]
        {
            Shelf::Free(block);
            reused = Shelf::Allocate();
            Shelf::Free(reused);
            // The thread's end frees what it shelved.
        });
    other.join();
    EXPECT_EQ(reused, block);
}
#endif
} // namespace
