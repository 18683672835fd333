// Tests of YScreenshotMarker: the marker file through which screenshot runs take turns.
#include "effectbase/editors/YScreenshotMarker.h"

#include "platform/posix/YPosixProcess.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// Checks when a marker file may be taken, by giving TryAcquire() a fixed time and comparing its
// answer, IsHeld() and the file on disk. The file holds a process id and a time in seconds, so the
// cases vary those two against this constant and the test's own process. Each test works in its
// own temporary folder.
constexpr int64_t Now = 1'800'000'000;

std::string OwnPid()
{
    return std::to_string(YPosixCurrentProcessId());
}

// An id above every kernel's process limit, so no process has it.
const std::string GonePid = "2147483000";

struct ExistingMarkerCase
{
    const char* name;
    std::string content;
    bool taken;
};
} // namespace

TEST(YScreenshotMarkerTest, TakesAMissingMarkerAndWritesItsProcessAndTime)
{
    YTemporaryFolder folder;
    const std::string path = folder / "!MUTEX.txt";
    YScreenshotMarker marker(YString(path.c_str()));
    ASSERT_TRUE(marker.TryAcquire(Now));
    EXPECT_TRUE(marker.IsHeld());
    EXPECT_EQ(YTemporaryFolder::ReadFile(path), OwnPid() + " " + std::to_string(Now) + "\n");
    // The file now names a living process and a recent time, which would make another object wait;
    // the holder itself is let through.
    EXPECT_TRUE(marker.TryAcquire(Now + 5)) << "holding it again is no wait";
    marker.Release();
    EXPECT_FALSE(marker.IsHeld());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(YScreenshotMarkerTest, WaitsOnlyForALivingRecentRunAndTakesOverEveryOtherMarker)
{
    // The age limit is pinned from both sides: 599 s still blocks, 600 s does not. Some blocking
    // cases lack the final newline, so it is not required. A content without two readable fields
    // never blocks.
    const ExistingMarkerCase cases[] = {
        {"living and recent", OwnPid() + " " + std::to_string(Now - 60) + "\n", false},
        {"living, just under ten minutes", OwnPid() + " " + std::to_string(Now - 599), false},
        {"living but ten minutes old", OwnPid() + " " + std::to_string(Now - 600), true},
        {"process gone", GonePid + " " + std::to_string(Now - 1), true},
        {"time a little ahead of the clock", OwnPid() + " " + std::to_string(Now + 30), false},
        {"time far ahead of the clock", OwnPid() + " " + std::to_string(Now + 100000), true},
        {"empty", "", true},
        {"garbage", "\x01\xffzz 12x", true},
        {"one field", OwnPid(), true},
    };
    for (const ExistingMarkerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        YTemporaryFolder folder;
        const std::string path = folder / "!MUTEX.txt";
        YTemporaryFolder::WriteFile(path, c.content);
        {
            // The inner block destroys the marker before the file is checked, because destruction
            // is what removes a held one.
            YScreenshotMarker marker(YString(path.c_str()));
            EXPECT_EQ(marker.TryAcquire(Now), c.taken);
            EXPECT_EQ(marker.IsHeld(), c.taken);
        }
        // A marker taken over goes with its new holder; one that was not taken stays as it was.
        EXPECT_EQ(std::filesystem::exists(path), !c.taken);
        if (!c.taken)
        {
            EXPECT_EQ(YTemporaryFolder::ReadFile(path), c.content);
        }
    }
}

// The parent folder does not exist, so creating the file fails; this is reported as false, with no
// exception.
TEST(YScreenshotMarkerTest, AMarkerThatCannotBeWrittenIsNotHeld)
{
    YTemporaryFolder folder;
    YScreenshotMarker marker(YString((folder / "missing/!MUTEX.txt").c_str()));
    EXPECT_FALSE(marker.TryAcquire(Now));
    EXPECT_FALSE(marker.IsHeld());
}

// Both objects share one process id, so the turn belongs to the object, not to the process.
TEST(YScreenshotMarkerTest, AnotherObjectWaitsWhileTheFirstHoldsTheMarker)
{
    YTemporaryFolder folder;
    const YString path((folder / "!MUTEX.txt").c_str());
    YScreenshotMarker first(path);
    YScreenshotMarker second(path);
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_FALSE(second.TryAcquire());
    first.Release();
    EXPECT_TRUE(second.TryAcquire());
}
