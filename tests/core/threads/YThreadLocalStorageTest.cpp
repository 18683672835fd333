// Tests of YThreadLocalStorage: one value per thread, starting at 0.
#include "core/threads/YThreadLocalStorage.h"

#include <gtest/gtest.h>

#include <thread>

// Stores values through one storage object from two threads and through two objects on one thread,
// to show that neither pair shares a value.
TEST(YThreadLocalStorageTest, EachThreadHasItsOwnValue)
{
    YThreadLocalStorage storage;
    EXPECT_EQ(storage.GetValue(), 0u);
    storage.SetValue(42);
    // Starts at 1, so the 0 checked below must have been read by the thread.
    uintptr_t seen = 1;
    std::thread(
        [&]
        {
            seen = storage.GetValue();
            storage.SetValue(7);
        })
        .join();
    EXPECT_EQ(seen, 0u);
    // The 7 set by the other thread has not touched the value of this one.
    EXPECT_EQ(storage.GetValue(), 42u);
}

TEST(YThreadLocalStorageTest, KeysAreIndependent)
{
    YThreadLocalStorage first;
    YThreadLocalStorage second;
    first.SetValue(1);
    second.SetValue(2);
    EXPECT_EQ(first.GetValue(), 1u);
    EXPECT_EQ(second.GetValue(), 2u);
}
