// Tests of YZeroedArray: zero values at every size, mapped pages for large blocks, memory only where written.
#include "core/containers/YZeroedArray.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
struct Edit
{
    uint8_t kind = 1;
    int32_t index = 5;
    float value = 2.0f;
};

template <typename T>
bool AllBytesZero(const YZeroedArray<T>& array)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(array.data());
    for (size_t i = 0; i < array.size() * sizeof(T); ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

// Resident pages of the block (mincore).
size_t ResidentPages(const void* data, size_t bytes)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t pages = (bytes + page - 1) / page;
    std::vector<unsigned char> resident(pages);
    EXPECT_EQ(0, mincore(const_cast<void*>(data), bytes, resident.data()));
    size_t count = 0;
    for (unsigned char r : resident)
        count += r & 1;
    return count;
}
} // namespace

TEST(YZeroedArrayTest, EverySizeIsZeroWritableAndZeroAgainWhenAssignedAfresh)
{
    const size_t threshold = YZeroedArray<float>::kMappedBytes / sizeof(float);
    const struct
    {
        size_t count;
        bool mapped;
    } cases[] = {
        {1, false}, {255, false}, {threshold - 1, false}, {threshold, true}, {threshold * 16 + 3, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        YZeroedArray<float> array;
        for (int round = 0; round < 2; ++round)
        {
            array.Assign(c.count);
            ASSERT_NE(nullptr, array.data());
            EXPECT_EQ(c.count, array.size());
            EXPECT_EQ(c.mapped, array.IsMapped());
            EXPECT_TRUE(AllBytesZero(array));
            for (size_t i = 0; i < c.count; ++i)
                array.data()[i] = float(i + 1);
            EXPECT_EQ(float(c.count), array.data()[c.count - 1]);
        }
        array.Reset();
        EXPECT_EQ(nullptr, array.data());
        EXPECT_EQ(0u, array.size());
        EXPECT_FALSE(array.IsMapped());
    }
    // Records with their own initial values come as zero bytes too, mapped by their size in bytes.
    YZeroedArray<Edit> edits;
    edits.Assign(YZeroedArray<Edit>::kMappedBytes / sizeof(Edit));
    EXPECT_TRUE(edits.IsMapped());
    EXPECT_TRUE(AllBytesZero(edits));
    edits.Assign(3);
    EXPECT_FALSE(edits.IsMapped());
    EXPECT_TRUE(AllBytesZero(edits));
}

TEST(YZeroedArrayTest, ALargeBlockTakesMemoryOnlyForThePagesWrittenEvenAfterTheHeapWasUsed)
{
    // Heap memory written and freed first: a block carved from it would already be resident and cleared.
    const size_t bytes = 1 << 20;
    for (int i = 0; i < 4; ++i)
    {
        void* used = std::malloc(bytes);
        ASSERT_NE(nullptr, used);
        std::memset(used, 0x5a, bytes);
        std::free(used);
    }
    YZeroedArray<float> array;
    array.Assign(bytes / sizeof(float));
    ASSERT_TRUE(array.IsMapped());
    EXPECT_EQ(0u, ResidentPages(array.data(), bytes));
    array.data()[0] = 1.0f;
    array.data()[bytes / sizeof(float) - 1] = 1.0f;
    EXPECT_EQ(2u, ResidentPages(array.data(), bytes));
    // Assigned afresh at the same size, the block keeps its place, reads zero and gives its pages back.
    const float* const before = array.data();
    array.Assign(bytes / sizeof(float));
    EXPECT_EQ(before, array.data());
    EXPECT_EQ(0u, ResidentPages(array.data(), bytes));
    EXPECT_EQ(0.0f, array.data()[0]);
    EXPECT_EQ(0.0f, array.data()[bytes / sizeof(float) - 1]);
}
