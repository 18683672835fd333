// Tests of the loader probe that tells whether another binary of the process needs a library.
#include "platform/posix/YPosixDynamicLibrary.h"

#include <gtest/gtest.h>

namespace
{
const char kOwnAddress = 0;
} // namespace

TEST(YPosixDynamicLibraryTest, ALibraryNeededOnlyByTheCallersBinaryHasNoOtherUser)
{
    // This test program needs zlib and nothing else loaded here does; nothing needs a library never loaded.
    EXPECT_TRUE(YPosixIsLibraryNeededOnlyBy("libz.so", &kOwnAddress));
    EXPECT_TRUE(YPosixIsLibraryNeededOnlyBy("libfftw3f", &kOwnAddress));
}

TEST(YPosixDynamicLibraryTest, ALibraryAnotherLoadedBinaryNeedsHasAnotherUser)
{
    // The C++ runtime needs the maths library and the C library.
    EXPECT_FALSE(YPosixIsLibraryNeededOnlyBy("libm.so", &kOwnAddress));
    EXPECT_FALSE(YPosixIsLibraryNeededOnlyBy("libc.so", &kOwnAddress));
}

TEST(YPosixDynamicLibraryTest, AnEmptyNameOrAnUnknownAddressCountsAsShared)
{
    EXPECT_FALSE(YPosixIsLibraryNeededOnlyBy("", &kOwnAddress));
    EXPECT_FALSE(YPosixIsLibraryNeededOnlyBy(nullptr, &kOwnAddress));
    int onTheStack = 0;
    EXPECT_FALSE(YPosixIsLibraryNeededOnlyBy("libfftw3f", &onTheStack));
}
