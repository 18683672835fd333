// Tests of the install folder: names confined beneath it in both resolutions, links never followed.
#include "installer/engine/YInstallFolder.h"

#include "installer/engine/YEngineTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

namespace
{
// Exercises the install folder on real directories and judges most calls by what the disk holds
// afterwards, read with plain std::filesystem calls rather than through the class under test. The
// tests that touch the disk build their own YEngineRoot, with "dest" or a similar folder as the
// confined place and a sibling beside it that has to stay untouched. Two settings are shared by
// the whole process, the forced fallback walk and the ownership object; the code that changes one
// also puts it back, since later tests would otherwise run with it.
YString Y(const std::string& text)
{
    return YString::FromUTF8(text.c_str());
}

// True for YPathLeavesFolderException alone. A call that returns, or that fails with some other
// YException such as one for a missing file, gives false, so a refusal for the wrong reason still
// fails the expectation. Handlers are tried in order, which is why the specific one stands before
// the general one.
bool Leaves(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const YPathLeavesFolderException&)
    {
        return true;
    }
    catch (const YException&)
    {
    }
    return false;
}

// Runs the body once with openat2 and once with the fallback walk.
template <typename TBody>
void InBothResolutions(TBody body)
{
    for (bool fallback : {false, true})
    {
        YPosixConfinedFolder::SetForceFallbackWalk(fallback);
        body(fallback);
    }
    // The switch is static, so without this line the tests that follow would keep using the
    // fallback walk.
    YPosixConfinedFolder::SetForceFallbackWalk(false);
}
} // namespace

TEST(YInstallFolder, EveryChangeThroughAPlantedLinkIsRefused)
{
    InBothResolutions(
        [](bool fallback)
        {
            // Built inside the body, so the second pass starts from a fresh tree and not from what
            // the first one left.
            YEngineRoot root;
            std::filesystem::create_directories(root / "dest");
            std::filesystem::create_directories(root / "outside/sub");
            YTemporaryFolder::WriteFile(root / "outside/file", "keep");
            // "out/new" stays beneath "dest" as text and leaves it only through this link, so a
            // check of the name alone would not notice.
            std::filesystem::create_directory_symlink(root / "outside", root / "dest/out");
            YInstallFolder folder(Y(root / "dest"));
            EXPECT_TRUE(Leaves([&] { folder.MakeDirectories("out/new"); })) << fallback;
            EXPECT_TRUE(Leaves([&] { folder.CreateFile("out/new.txt"); })) << fallback;
            // The names are chosen so that following the link would work: "file" and "sub" exist
            // outside, while "new" and "new.txt" do not. A refusal can then come only from the
            // confinement.
            EXPECT_TRUE(Leaves([&] { folder.DeleteFile("out/file"); })) << fallback;
            EXPECT_TRUE(Leaves([&] { folder.RemoveDirectory("out/sub"); })) << fallback;
            EXPECT_TRUE(Leaves([&] { folder.CreateLink("/etc", "out/link"); })) << fallback;
            EXPECT_TRUE(Leaves([&] { folder.Exists("out/file"); })) << fallback;
            // "a/../../x" goes down one level and up two, which ends at "../x". "./x" would stay
            // inside, yet it is refused in the same way, as is the empty name.
            for (const char* name : {"../x", "a/../../x", "/abs", "", "./x"})
                EXPECT_TRUE(Leaves([&] { folder.CreateFile(name); })) << name;
            // An exception alone does not show that nothing happened before it, so the outside
            // folder is checked too.
            EXPECT_EQ(YTemporaryFolder::ReadFile(root / "outside/file"), "keep");
            EXPECT_FALSE(std::filesystem::exists(root / "outside/new"));
            EXPECT_FALSE(std::filesystem::exists(root / "outside/new.txt"));
            EXPECT_TRUE(std::filesystem::exists(root / "outside/sub"));
        });
}

TEST(YInstallFolder, TheLastPartIsNeverFollowed)
{
    YEngineRoot root;
    std::filesystem::create_directories(root / "dest");
    std::filesystem::create_directories(root / "outside/inner");
    YTemporaryFolder::WriteFile(root / "outside/inner/file", "keep");
    YTemporaryFolder::WriteFile(root / "outside/target", "keep");
    // Here the links are the last part of their names, not a middle part as "out" is above, so the
    // calls act on the link itself instead of reporting that the path leaves the folder.
    std::filesystem::create_directory_symlink(root / "outside", root / "dest/tree");
    std::filesystem::create_symlink(root / "outside/target", root / "dest/file");
    YInstallFolder folder(Y(root / "dest"));
    // Creating over a link fails; touching, moding or deleting it changes the link only.
    EXPECT_THROW(folder.CreateFile("file"), YException);
    struct stat before;
    ASSERT_EQ(stat((root / "outside/target").c_str(), &before), 0);
    folder.Touch("file");
    folder.DeleteFile("file");
    EXPECT_EQ(YTemporaryFolder::ReadFile(root / "outside/target"), "keep");
    // Removing a tree removes a link in it, never what it points to.
    std::filesystem::create_directories(root / "dest/sub");
    std::filesystem::create_directory_symlink(root / "outside", root / "dest/sub/out");
    folder.RemoveTree("sub");
    // "sub" is a real folder holding a link, while "tree" is itself a link; the removal has to
    // unlink both links without descending through either.
    folder.RemoveTree("tree");
    EXPECT_FALSE(std::filesystem::exists(root / "dest/sub"));
    // is_symlink looks at the entry itself, whereas exists would follow it.
    EXPECT_FALSE(std::filesystem::is_symlink(root / "dest/tree"));
    EXPECT_EQ(YTemporaryFolder::ReadFile(root / "outside/inner/file"), "keep");
}

TEST(YInstallFolder, TouchSetsTheTimeWithoutMakingAnything)
{
    YEngineRoot root;
    std::filesystem::create_directories(root / "dest/App.app");
    // Access time first, then modification time. 1000 seconds after the epoch is so long ago that
    // the current time is greater without any waiting.
    const timespec old[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (root / "dest/App.app").c_str(), old, 0), 0);
    YInstallFolder folder(Y(root / "dest"));
    EXPECT_TRUE(folder.Touch("App.app"));
    struct stat st;
    ASSERT_EQ(stat((root / "dest/App.app").c_str(), &st), 0);
    EXPECT_GT(st.st_mtime, 1000);
    // A missing entry is reported by false, not by an exception, and is not created.
    EXPECT_FALSE(folder.Touch("Missing.app"));
    EXPECT_FALSE(std::filesystem::exists(root / "dest/Missing.app"));
}

TEST(YInstallFolder, ModesComeFromTheFirstBytes)
{
    // The literals are split after \x7F because a hex escape takes in every hex digit that
    // follows, and "E" is one. "#" and "\x7F" "EL" each stop one byte short of a program's mark,
    // so a partial match has to give 0644, as does empty input.
    const std::pair<std::string, uint32_t> cases[] = {
        {"\x7F"
         "ELF\x02",
         0755},
        {"#!/bin/sh", 0755},
        {"#", 0644},
        {"text", 0644},
        {"", 0644},
        {"\x7F"
         "EL",
         0644},
    };
    for (const auto& [bytes, mode] : cases)
        EXPECT_EQ(YInstallFolder::FileModeFor(reinterpret_cast<const uint8_t*>(bytes.data()),
                                              int64_t(bytes.size())),
                  mode)
            << bytes;
}

namespace
{
// Works for the test's own user with the given home, and records what it gives while giving it the
// production way (which changes nothing here: the administrator owns none of it).
class RecordingOwnership : public YInstallOwnership
{
public:
    explicit RecordingOwnership(const std::string& home)
        : m_home(home)
    {
    }
    // Reports the test's own ids, so handing entries over needs no special rights, and a home
    // below the test root in place of the real one.
    bool GetInvokingUser(uint32_t& uid, uint32_t& gid, YString& home) override
    {
        uid = uint32_t(getuid());
        gid = uint32_t(getgid());
        home = YString::FromUTF8(m_home.c_str());
        return true;
    }
    int GiveEntry(const YString& path, uint32_t uid, uint32_t gid) override
    {
        // The buffer is a named local so that its bytes stay alive until push_back has copied
        // them.
        YCHARBuffer bytes = path.ToUTF8(true);
        Given.push_back(bytes.GetData());
        return YInstallOwnership::GiveEntry(path, uid, gid);
    }
    // Files arrive with an open descriptor but go into the same list as other entries, which keeps
    // one order over both kinds.
    int GiveCreatedFile(int fd, const YString& path, uint32_t uid, uint32_t gid) override
    {
        YCHARBuffer bytes = path.ToUTF8(true);
        Given.push_back(bytes.GetData());
        return YInstallOwnership::GiveCreatedFile(fd, path, uid, gid);
    }
    std::vector<std::string> Given;

private:
    std::string m_home;
};
} // namespace

TEST(YInstallFolderTest, WhatIsMadeInTheInvokingUsersHomeIsGivenToThatUser)
{
    YEngineRoot root;
    RecordingOwnership ownership(root / "home");
    // The object replaced is kept for restoring, because the new one lives on this function's
    // stack and must not stay registered after it returns.
    YInstallOwnership* previous = YInstallFolder::SetOwnership(&ownership);
    {
        YInstallFolder inHome(Y(root / "home/.local/share/Q"));
        inHome.CreateSelf();
        inHome.MakeDirectories(Y("a/b"));
        YInstallFolder::CloseFile(inHome.CreateFile(Y("a/b/f.txt")));
        // Lies beside the invoking user's home, so nothing made through this folder may appear in
        // the list.
        YInstallFolder outside(Y(root / "system/opt/Q"));
        outside.CreateSelf();
        outside.MakeDirectories(Y("c"));
    }
    YInstallFolder::SetOwnership(previous);
    const std::string base = root / "home";
    // Order and count both matter: four entries come from CreateSelf, from the home down to "Q",
    // two from MakeDirectories and one from CreateFile. Parents precede children, and no entry is
    // given twice.
    EXPECT_EQ(ownership.Given,
              (std::vector<std::string>{base, base + "/.local", base + "/.local/share",
                                        base + "/.local/share/Q", base + "/.local/share/Q/a",
                                        base + "/.local/share/Q/a/b", base + "/.local/share/Q/a/b/f.txt"}));

    // The production policy works for nobody else in a run without an invoking user (YEngineRoot clears
    // PKEXEC_UID and SUDO_UID).
    YInstallOwnership production;
    uint32_t uid = 0, gid = 0;
    YString home;
    EXPECT_FALSE(production.GetInvokingUser(uid, gid, home));
}
