// Tests of the file installer: its log, modes, questions, uninstalling and names that leave their folder.
#include "installer/engine/YFileInstaller.h"

#include "core/YException.h"
#include "installer/engine/YAskYesNoIgnore.h"
#include "installer/engine/YEngineTestSupport.h"
#include "installer/engine/YInstallProgress.h"
#include "installer/engine/YInterruptedRunSupport.h"
#include "platform/posix/YPosixConfinedFolder.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <vector>

namespace
{
const std::string kElf = std::string("\x7F"
                                     "ELF\x02\x01\x01",
                                     7) +
                         std::string(57, '\0');

// Uses lstat, so a link reports its own mode instead of its target's. The mask keeps the
// permission, setuid, setgid and sticky bits and drops the file type. A missing path gives
// 0xFFFFFFFF, which no masked mode can equal, so a comparison with an expected mode fails instead
// of passing by accident.
uint32_t ModeOf(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? uint32_t(st.st_mode & 07777) : 0xFFFFFFFFu;
}

// Keeps the phase and item texts in the order they arrive, so a test can look at a particular one,
// such as the first item. Progress within a single file is dropped.
class RecordingProgress : public YInstallProgress
{
public:
    void SetPhase(const YString& text) override { phases.push_back(text); }
    void SetItem(const YString& text) override { items.push_back(text); }
    void SetFileProgress(uint64_t, uint64_t) override {}
    // Each call overwrites the last pair, so after a run these fields hold the final state of the
    // total, not its history.
    void SetTotalProgress(uint64_t value, uint64_t maximum) override
    {
        lastTotal = value;
        lastMaximum = maximum;
    }
    void PumpEvents() override {}
    std::vector<YString> phases;
    std::vector<YString> items;
    uint64_t lastTotal = 0;
    uint64_t lastMaximum = 0;
};

// Answers every question with one answer and counts them, for the life of the object.
class ScopedAnswer
{
public:
    // The handler captures this, so the object has to stay at its address while it is installed; a
    // copy would leave the handler counting in the original. The counter has its initial 0 before
    // the handler is set, because it is declared ahead of m_previous.
    explicit ScopedAnswer(YYesNoIgnore answer)
        : m_previous(YSetAskYesNoIgnoreHandler(
              [this, answer](const YString&, const YString&)
              {
                  ++asked;
                  return answer;
              }))
    {
    }
    // Puts back the handler that was in place before, so nested objects must end in reverse order
    // of their creation, as scopes do by themselves.
    ~ScopedAnswer() { YSetAskYesNoIgnoreHandler(m_previous); }
    int asked = 0;

private:
    YAskYesNoIgnoreHandler m_previous;
};

// The YException the call throws; an empty message when it throws none.
template <typename TCall>
YException Outcome(TCall call)
{
    // Catches YException alone. Another kind of exception passes through and fails the test,
    // instead of being taken for a refusal by the installer.
    try
    {
        call();
    }
    catch (const YException& e)
    {
        return e;
    }
    // The empty message is the sign of success that callers test for. An exception thrown with an
    // empty message would therefore look the same as no exception.
    return YException(YString(), YString(), 0);
}

// Runs the installer in one mode on the definition (with "@ROOT@" replaced) and its contents.
struct InstallerRun
{
    // The root has to be put into the definition before the package is built, because the writer
    // stores the finished definition together with the entries.
    InstallerRun(const YEngineRoot& root, const std::string& xml,
                 const std::map<std::string, std::string>& contents)
        : package(YWithRoot(xml, root.Path()), contents)
    {
    }
    // The package serves twice here: its definition says what to do and its library supplies the
    // bytes. Without a progress object the installer gets null, which the tests that don't look at
    // progress rely on.
    YException Install(YInstallProgress* progress = nullptr)
    {
        return Outcome(
            [&]
            {
                installer.Process(package.Library.Definition, &package.Library, progress,
                                  YFileInstaller::Mode::Install);
            });
    }
    YException Uninstall()
    {
        // Uninstalling gets the same definition but a null library: it needs the names and
        // folders, not the contents. The installer object is the one Install used, so its
        // ErrorCount can be read after this call.
        return Outcome(
            [&] {
                installer.Process(package.Library.Definition, nullptr, nullptr,
                                  YFileInstaller::Mode::Uninstall);
            });
    }
    YTestPackage package;
    YFileInstaller installer;
};

// One set with the cases the tests tell apart: a plain file, a folder with a script and a program,
// an empty folder named like a bundle, and a file with the operation "leave". The tests supply
// content for three of the four files; keep.txt has none, so the package holds no entry for it.
const char* const kSimple = R"(<installation name="Test">
<files enabled="1" currentpath="@ROOT@/dest">
  <file name="a.txt" op="create"/>
  <dir name="sub" op="create"><file name="run.sh" op="update"/><file name="prog" op="create"/></dir>
  <dir name="App.app" op="create"/>
  <file name="keep.txt" op="leave"/>
</files></installation>)";
} // namespace

// Compares the whole log as one string, so an added, missing or reordered line fails the test, as
// does a changed word. The misspelled wording in the expected text has to match the installer's
// letter for letter.
TEST(YFileInstaller, TheLogTellsEachStepInItsOwnWords)
{
    YEngineRoot root;
    RecordingProgress progress;
    {
        // The inner scope destroys the installer and its package before the log is read below.
        InstallerRun run(root, kSimple, {{"a.txt", "hello"}, {"run.sh", "#!/bin/sh\n"}, {"prog", kElf}});
        EXPECT_TRUE(run.Install(&progress).message.IsEmpty());
    }
    // The destination differs from run to run, because it lies in a temporary folder, so it is
    // spliced into each expected line that names a path.
    const std::string d = root / "dest";
    // Steps repeat by design of the log: each written file first reports the creation of its
    // folder, so dest/sub appears once for the "dir" item and again for run.sh and prog. The sizes
    // are those of the contents: 5 for "hello", 10 for the script's first line with its newline,
    // and 64 for the program. The "leave" item gets its "Processing" line and nothing after it.
    const std::string expected = "Performing installation\n"
                                 "Initiating install to " +
                                 d +
                                 "\n"
                                 "Processing file \"" +
                                 d +
                                 "/a.txt\" operation create\n"
                                 "Creating directory " +
                                 d +
                                 "\n"
                                 "File exists = 0  rewritable = 1\n"
                                 "Rewriting file " +
                                 d +
                                 "/a.txt\n"
                                 "File successfuly created\n"
                                 "Writing file 5\n"
                                 "Success, closing the file\n"
                                 "Fixing file permissions\n"
                                 "Processing directory \"" +
                                 d +
                                 "/sub\" operation create\n"
                                 "Creating directory " +
                                 d +
                                 "/sub\n"
                                 "Processing file \"" +
                                 d +
                                 "/sub/run.sh\" operation update\n"
                                 "Creating directory " +
                                 d +
                                 "/sub\n"
                                 "File exists = 0  rewritable = 1\n"
                                 "Rewriting file " +
                                 d +
                                 "/sub/run.sh\n"
                                 "File successfuly created\n"
                                 "Writing file 10\n"
                                 "Success, closing the file\n"
                                 "Fixing file permissions\n"
                                 "Processing file \"" +
                                 d +
                                 "/sub/prog\" operation create\n"
                                 "Creating directory " +
                                 d +
                                 "/sub\n"
                                 "File exists = 0  rewritable = 1\n"
                                 "Rewriting file " +
                                 d +
                                 "/sub/prog\n"
                                 "File successfuly created\n"
                                 "Writing file 64\n"
                                 "Success, closing the file\n"
                                 "Fixing file permissions\n"
                                 "Processing directory \"" +
                                 d +
                                 "/App.app\" operation create\n"
                                 "Creating directory " +
                                 d +
                                 "/App.app\n"
                                 "Touching bundle " +
                                 d +
                                 "/App.app\n"
                                 "Processing file \"" +
                                 d + "/keep.txt\" operation leave\n";
    EXPECT_EQ(YTemporaryFolder::ReadFile(root / "userdata/Vornaxis/InstallerLog.txt"), expected);
    EXPECT_EQ(YTemporaryFolder::ReadFile(d + "/sub/run.sh"), "#!/bin/sh\n");
    // An assertion, because the next line reads the first element and would go out of bounds on an
    // empty vector.
    ASSERT_GE(progress.items.size(), 1u);
    // The count starts at 0 and covers the files to be written: a.txt, run.sh and prog make 3,
    // while keep.txt with its "leave" operation is not among them.
    EXPECT_EQ(progress.items[0], YString::FromUTF8(("creating file " + d + "/a.txt (0 of 3)").c_str()));
    // The total is measured in content bytes: 5 + 10 + 64 = 79.
    EXPECT_EQ(progress.lastMaximum, 79u);
}

TEST(YFileInstaller, FilesAre0644ProgramsAndScripts0755AndFolders0755)
{
    YEngineRoot root;
    // With an umask of 0 nothing is masked out of the modes the installer asks for. Under the
    // common 022, a file wrongly created with 0666 would still end up as 0644 and hide the
    // mistake.
    YScopedUmask umask(0);
    InstallerRun run(root, kSimple, {{"a.txt", "hello"}, {"run.sh", "#!/bin/sh\n"}, {"prog", kElf}});
    ASSERT_TRUE(run.Install().message.IsEmpty());
    // The name "prog" has no extension and its item has no mode attribute, so its 0755 has to come
    // from the ELF bytes at its start. a.txt has the same attributes apart from its name and stays
    // at 0644.
    const std::pair<std::string, uint32_t> cases[] = {
        {"dest", 0755},          {"dest/a.txt", 0644},   {"dest/sub", 0755}, {"dest/sub/run.sh", 0755},
        {"dest/sub/prog", 0755}, {"dest/App.app", 0755},
    };
    for (const auto& [name, mode] : cases)
        EXPECT_EQ(ModeOf(root / name), mode) << name;
}

// Installs first with the same object, so that the removal works on files the installer itself
// wrote.
TEST(YFileInstaller, UninstallingRemovesWhatWasInstalledAndCountsWhatStays)
{
    YEngineRoot root;
    InstallerRun run(root, kSimple, {{"a.txt", "hello"}, {"run.sh", "#!/bin/sh\n"}, {"prog", kElf}});
    ASSERT_TRUE(run.Install().message.IsEmpty());
    // A file the definition doesn't know, added after the installation. It must survive, and so it
    // keeps its folder from being removed.
    YTemporaryFolder::WriteFile(root / "dest/sub/user.txt", "mine");
    // A folder that can't be removed is no exception: the run goes on to its end and the leftover
    // shows in ErrorCount instead.
    EXPECT_TRUE(run.Uninstall().message.IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(root / "dest/a.txt"));
    EXPECT_FALSE(std::filesystem::exists(root / "dest/sub/run.sh"));
    EXPECT_FALSE(std::filesystem::exists(root / "dest/App.app"));
    EXPECT_TRUE(std::filesystem::exists(root / "dest/sub/user.txt"));
    // The folder of the "dir" item "sub" is not empty: that counts. The set's folder, which holds it,
    // stays without counting again.
    EXPECT_EQ(run.installer.ErrorCount, 1);
    // The set's folder still holds dest/sub with user.txt in it, so it has to stay as well.
    EXPECT_TRUE(std::filesystem::exists(root / "dest"));
}

// Keeping the existing file counts as a normal result: the run must end without an exception even
// though the package's content was not written.
TEST(YFileInstaller, AnExistingFileThatIsNotRewritableStays)
{
    YEngineRoot root;
    // The folder and file must be there before the run, because rewritable="0" matters for a file
    // that already exists.
    std::filesystem::create_directories(root / "dest");
    YTemporaryFolder::WriteFile(root / "dest/a.txt", "user's");
    InstallerRun run(root, R"(<i name="T"><files enabled="1" rewritable="0" currentpath="@ROOT@/dest">
        <file name="a.txt" op="update"/></files></i>)",
                     {{"a.txt", "package's"}});
    EXPECT_TRUE(run.Install().message.IsEmpty());
    EXPECT_EQ(YTemporaryFolder::ReadFile(root / "dest/a.txt"), "user's");
}

// Runs the same failing definition with three reactions. The second file, b.txt, comes after the
// one that fails, so its presence shows whether the run went on.
TEST(YFileInstaller, AFileThatCannotBeCreatedIsAskedAbout)
{
    // Both placeholders are filled in later: @LONG@ in the loop below and @ROOT@ by InstallerRun.
    const std::string xml = R"(<i name="T"><files enabled="1" currentpath="@ROOT@/dest">
        <file name="@LONG@" op="create"/><file name="b.txt" op="create"/></files></i>)";
    // A name longer than the file system allows: creating the file fails every time.
    const std::string longName(300, 'n');
    struct Case
    {
        // No value means the test installs no handler of its own. The expected outcome is then the
        // same as for Abort.
        std::optional<YYesNoIgnore> answer;
        bool ends;
        const char* lastLogLine;
    };
    const Case cases[] = {
        {std::nullopt, true, "File could NOT been created. Terminating."},
        {YYesNoIgnore::Abort, true, "File could NOT been created. Terminating."},
        {YYesNoIgnore::Ignore, false, "Fixing file permissions"},
    };
    for (const Case& c : cases)
    {
        YEngineRoot root;
        // Held in an optional so that the handler is replaced just for the cases that have an
        // answer. It is built in place by emplace, which keeps the address its handler captured
        // valid.
        std::optional<ScopedAnswer> answer;
        if (c.answer)
            answer.emplace(*c.answer);
        YException failure(YString(), YString(), 0);
        {
            // Six is the length of "@LONG@". The name has to match the key of the contents map, or
            // the package would get no entry for this file.
            std::string definition = xml;
            definition.replace(definition.find("@LONG@"), 6, longName);
            InstallerRun run(root, definition, {{longName, "x"}, {"b.txt", "b"}});
            failure = run.Install();
        }
        // The two sides agree when a run that should end has a message and a run that should
        // continue has none.
        EXPECT_EQ(failure.message.IsEmpty(), !c.ends);
        EXPECT_EQ(std::filesystem::exists(root / "dest/b.txt"), !c.ends);
        if (answer)
        {
            // One question for the one bad file: the failure isn't asked about again, and b.txt
            // raises no question of its own.
            EXPECT_EQ(answer->asked, 1);
        }
        std::string log = YTemporaryFolder::ReadFile(root / "userdata/Vornaxis/InstallerLog.txt");
        EXPECT_NE(log.find(c.ends ? c.lastLogLine : "File could NOT been created. Ignoring."),
                  std::string::npos);
    }
}

// Each name tries another way out of dest: straight up, up after going down, an absolute path, and
// through a link. The first two would land on x in the root and the last on outside/x, which is
// why both places are checked.
TEST(YFileInstaller, NamesLeavingTheirFolderAreRefusedInBothModes)
{
    const char* const names[] = {"../x", "a/../../x", "/abs/x", "linked/x"};
    for (bool fallback : {false, true})
    {
        // The switch is static, so it outlasts this iteration and applies to the installers made
        // below. Both settings must refuse the same names with the same message.
        YPosixConfinedFolder::SetForceFallbackWalk(fallback);
        for (const char* name : names)
        {
            YEngineRoot root;
            std::filesystem::create_directories(root / "dest");
            std::filesystem::create_directories(root / "outside");
            // The target of "linked/x" exists with known content, so writing through the link
            // would show as "evil" and deleting through it as a missing file.
            YTemporaryFolder::WriteFile(root / "outside/x", "keep");
            // A planted link inside the folder that leads out of it.
            std::filesystem::create_directory_symlink(root / "outside", root / "dest/linked");
            // The name goes into the definition unchanged, and it is also the key of the content.
            // The package thus carries a real entry for it, and the refusal can't come from
            // missing content.
            const std::string xml =
                std::string(R"(<i name="T"><files enabled="1" createpath="0" currentpath="@ROOT@/dest">)") +
                R"(<file name=")" + name + R"(" op="create"/></files></i>)";
            InstallerRun run(root, xml, {{name, "evil"}});
            YException failure = run.Install();
            // Find returns -1 when the text is absent. Just the tail of the message is compared,
            // as its beginning depends on the name.
            EXPECT_NE(failure.message.Find(YString("leaves its installation folder.")), -1)
                << name << " fallback " << fallback;
            EXPECT_EQ(YTemporaryFolder::ReadFile(root / "outside/x"), "keep") << name;
            EXPECT_FALSE(std::filesystem::exists(root / "x")) << name;
            EXPECT_FALSE(std::filesystem::exists("/abs/x"));

            // The two modes report differently: installing throws, while uninstalling finishes,
            // leaves the outside file alone and counts the refused name as one error.
            EXPECT_TRUE(run.Uninstall().message.IsEmpty()) << name;
            EXPECT_EQ(run.installer.ErrorCount, 1) << name;
            EXPECT_EQ(YTemporaryFolder::ReadFile(root / "outside/x"), "keep") << name;
        }
    }
    // Puts the static switch back for later tests. The checks above are EXPECTs, so a failed one
    // does not return early and skip this line.
    YPosixConfinedFolder::SetForceFallbackWalk(false);
}

// The set itself is not enabled and serves as a source for its "copy" item. The extension rule is
// given as "VST" and the file is a.vst, so the match has to ignore case; the result is copy/a.so.
TEST(YFileInstaller, ACopyGetsTheSetsContentWithItsExtensions)
{
    YEngineRoot root;
    InstallerRun run(root, R"(<i name="T"><files currentpath="@ROOT@/unused">
        <file name="a.vst" op="create"/>
        <copy enabled="1" currentpath="@ROOT@/copy"><extension src="VST" dst="so"/></copy></files></i>)",
                     {{"a.vst", "lib"}});
    EXPECT_TRUE(run.Install().message.IsEmpty());
    EXPECT_EQ(YTemporaryFolder::ReadFile(root / "copy/a.so"), "lib");
    // The set's own folder must not even be created, as nothing is installed into it.
    EXPECT_FALSE(std::filesystem::exists(root / "unused"));
}

// Preset files are merged even with rewritable="0", where an ordinary file would be left as it is.
// "A" exists on both sides, "U" on the user's alone and "B" in the package alone, which covers the
// three cases of the merge.
TEST(YFileInstaller, AnExistingPresetFileTakesThePackagesPresetsAndKeepsTheUsers)
{
    YEngineRoot root;
    std::filesystem::create_directories(root / "dest");
    const std::string users = R"(<presets><preset name="A" v="user"/><preset name="U"/></presets>)";
    YTemporaryFolder::WriteFile(root / "dest/presets.xml", users);
    {
        InstallerRun run(
            root, R"(<i name="T"><files enabled="1" rewritable="0" currentpath="@ROOT@/dest">
            <file name="presets.xml" op="update"/></files></i>)",
            {{"presets.xml", R"(<presets><preset name="A" v="package"/><preset name="B"/></presets>)"}});
        EXPECT_TRUE(run.Install().message.IsEmpty());
    }
    // The backup must be the user's file byte for byte, which includes the old value of "A" that
    // the merge replaces.
    EXPECT_EQ(YTemporaryFolder::ReadFile(root / "dest/presets.xmlbackup"), users);
    YXmlItem merged;
    merged.LoadFromFile(YString::FromUTF8((root / "dest/presets.xml").c_str()));
    // The result keeps the user's order and appends what is new: A, U, B. "A" now holds "package".
    // The assertion guards the element accesses that follow.
    ASSERT_EQ(merged.GetSubItemCount(), 3);
    EXPECT_EQ(merged.GetSubItemAt(0)->GetAttribute("v", YString()), YString("package"));
    EXPECT_EQ(merged.GetSubItemAt(1)->GetAttribute("name", YString()), YString("U"));
    EXPECT_EQ(merged.GetSubItemAt(2)->GetAttribute("name", YString()), YString("B"));
    std::string log = YTemporaryFolder::ReadFile(root / "userdata/Vornaxis/InstallerLog.txt");
    // The / binds more tightly than the +, so the newline belongs to the name handed to the root
    // and ends up at the end of the path.
    EXPECT_NE(log.find("Processing preset file " + root / "dest/presets.xml\n"), std::string::npos);
}

// Damages a compressed package one bit at a time and accepts two outcomes: an error with no file,
// or a file equal to the original. A file with wrong content is the outcome it rules out.
TEST(YFileInstaller, AFlippedBitInACompressedEntryInstallsTheIntactFileOrNothing)
{
    YEngineRoot root;
    std::string content(2500, '\0');
    // Blocks of 100 bytes alternate between two shifts of the same product, which gives stretches
    // of different character to compress. With i = 1 the shift is 29 and the byte is 4; with i =
    // 100 the shift is 24 and the byte is 205.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = char((i * 2654435761u) >> ((i / 100) % 2 ? 24 : 29));
    YPackageOptions options;
    options.EntriesCompressed = true;
    const YTestPackage intact(YWithRoot(R"(<i name="T"><files enabled="1" currentpath="@ROOT@/dest">
        <file name="lib.so" op="create"/></files></i>)",
                                        root.Path()),
                              {{"lib.so", content}}, options);
    const std::string& bytes = intact.Bytes();
    // The entry's data lies before the index, whose length the trailer holds.
    uint64_t indexLength = 0;
    // The length is stored little-endian in the eight bytes that start 12 before the end. Reading
    // from the highest byte down lets each step shift the value up: the bytes 2C 01 followed by
    // zeros give 0x012C, or 300.
    for (int i = 7; i >= 0; --i)
        indexLength = (indexLength << 8) | uint8_t(bytes[bytes.size() - 12 + size_t(i)]);
    const size_t dataEnd = bytes.size() - YLargeResourceLibrary::kTrailerSize - size_t(indexLength);
    // Makes sure there is enough data to damage. With more than 100 bytes, steps of seven give at
    // least 15 flips.
    ASSERT_GT(dataEnd, 100u);
    int refused = 0;
    int flips = 0;
    // Every seventh byte (the library's own test flips every bit of every byte).
    for (size_t at = 0; at < dataEnd; at += 7, ++flips)
    {
        std::string flipped = bytes;
        // The bit moves with the position: byte 0 flips bit 0, byte 7 bit 7, byte 14 bit 6. As 7
        // and 8 share no factor, eight steps in a row touch all eight bit positions.
        flipped[at] = char(flipped[at] ^ (1 << (at % 8)));
        YMemoryStream stream;
        stream.Attach(flipped.data(), int32_t(flipped.size()));
        YLargeResourceLibrary library;
        // Opening lies outside Outcome on purpose of the count: the index is intact, so an
        // exception here fails the test and isn't taken for a refused entry.
        library.Open(&stream);
        YFileInstaller installer;
        const YException error = Outcome(
            [&] { installer.Process(library.Definition, &library, nullptr, YFileInstaller::Mode::Install); });
        const std::string installed = root / "dest/lib.so";
        if (!error.message.IsEmpty())
        {
            ++refused;
            EXPECT_FALSE(std::filesystem::exists(installed)) << "byte " << at;
        }
        else
            EXPECT_TRUE(YTemporaryFolder::ReadFile(installed) == content) << "byte " << at;
        // Clears the folder for the next flip, or a file left from an accepted one would break the
        // check for absence. Removing a name that isn't there is no error.
        std::filesystem::remove(installed);
    }
    // A few flips may leave the decoded content unchanged, so not all have to be refused, but more
    // than nine in ten must. With 100 flips, at least 91 have to end in an error.
    EXPECT_GT(refused, flips * 9 / 10);
}

namespace
{
// Where hosts look: the VST 2 library, the VST 3 bundle, and a text beside them.
const char* const kPlugins = R"(<installation name="Q">
<files enabled="1" currentpath="@ROOT@/vst"><file name="YQuandel.so" op="create"/></files>
<files enabled="1" currentpath="@ROOT@/vst3"><dir name="YQuandel.vst3" op="create">
  <dir name="Contents" op="create"><dir name="x86_64-linux" op="create"><file name="YQuandel.so" op="create"/></dir>
  <dir name="Resources" op="create"><file name="moduleinfo.json" op="create"/></dir></dir></dir></files>
<files enabled="1" currentpath="@ROOT@/data"><file name="readme.txt" op="create"/></files>
</installation>)";

// Every file below the folders where hosts look, by its path relative to the root.
std::map<std::string, std::string> PluginFiles(const YEngineRoot& root)
{
    // Keys such as "vst/YQuandel.so" carry no root, so the results of two different roots can be
    // compared directly.
    std::map<std::string, std::string> files;
    for (const char* folder : {"vst", "vst3", "data"})
        for (const auto& [name, bytes] : YFilesBelow(root / folder))
            files[std::string(folder) + "/" + name] = bytes;
    return files;
}

// Checks that every file is the old one or the whole new one with its final mode, that a file the old
// installation lacked is absent or new, and that anything else is a writer's temporary. Returns how many
// files are new and whether a temporary was there.
std::pair<int, bool> ExpectOldOrWhole(const YEngineRoot& root, const std::map<std::string, std::string>& old,
                                      const std::map<std::string, std::string>& fresh, int step)
{
    int renewed = 0;
    bool temporary = false;
    const std::map<std::string, std::string> now = PluginFiles(root);
    for (const auto& [name, bytes] : now)
    {
        // A temporary may hold any part of a file, so neither its content nor its mode is checked.
        // The caller decides whether one is allowed at this point.
        if (YIsWriterTemporary(name))
        {
            temporary = true;
            continue;
        }
        auto expected = fresh.find(name);
        if (expected == fresh.end())
        {
            ADD_FAILURE() << "step " << step << ": " << name << " is no file of the installation";
            continue;
        }
        // Compares against the new content first, so old and new must differ for the count to mean
        // anything, as they do in the caller.
        const bool isNew = bytes == expected->second;
        auto before = old.find(name);
        EXPECT_TRUE(isNew || (before != old.end() && bytes == before->second))
            << "step " << step << ": " << name << " holds " << bytes.size() << " bytes";
        // The expected mode follows from the content found, whether old or new: 0755 after the ELF
        // bytes, otherwise 0644. A file under its final name with a provisional mode would fail
        // here. The comparison also works for texts shorter than four bytes, such as "new".
        EXPECT_EQ(ModeOf(root / name), bytes.compare(0, 4,
                                                     "\x7F"
                                                     "ELF") == 0
                                           ? 0755u
                                           : 0644u)
            << "step " << step << ": " << name;
        renewed += isNew ? 1 : 0;
    }
    // The loop above sees just the files that exist. This one catches an old file that was removed
    // before its replacement was in place.
    for (const auto& [name, bytes] : old)
        EXPECT_TRUE(now.count(name)) << "step " << step << ": " << name << " is gone";
    return {renewed, temporary};
}
} // namespace

TEST(YFileInstaller, AnInstallationKilledAtAnyStepLeavesEachFileOldOrWhole)
{
    YEngineRoot root;
    // The package matches content to items by name, so the one "YQuandel.so" entry here fills both
    // the plain library and the one inside the bundle. Three contents thus make four files.
    const std::map<std::string, std::string> oldContents = {{"YQuandel.so", YProgramBytes(1500000, 1)},
                                                            {"moduleinfo.json", "{\"version\": 1}"},
                                                            {"readme.txt", "old"}};
    const std::map<std::string, std::string> newContents = {{"YQuandel.so", YProgramBytes(3500000, 2)},
                                                            {"moduleinfo.json", "{\"version\": 2}"},
                                                            {"readme.txt", "new"}};
    {
        InstallerRun run(root, kPlugins, oldContents);
        ASSERT_TRUE(run.Install().message.IsEmpty());
    }
    // The text is new in this version: it may be absent until the run has written it whole.
    std::filesystem::remove(root / "data/readme.txt");
    // Taken after the text was removed, so it holds three files. The check then demands that
    // readme.txt is either absent or whole and new.
    const std::map<std::string, std::string> old = PluginFiles(root);
    std::filesystem::create_directories(root / "old");
    for (const char* folder : {"vst", "vst3", "data"})
        std::filesystem::copy(root / folder, root / (std::string("old/") + folder),
                              std::filesystem::copy_options::recursive);
    // The expected result comes from an undisturbed installation into a second root. That root
    // redirects the home and data folders for its lifetime, so it has to end before the runs
    // below.
    std::map<std::string, std::string> fresh;
    {
        YEngineRoot other;
        InstallerRun run(other, kPlugins, newContents);
        ASSERT_TRUE(run.Install().message.IsEmpty());
        fresh = PluginFiles(other);
    }
    ASSERT_EQ(fresh.size(), 4u);

    // One package for every run: each child process reads its own copy of it.
    const YTestPackage package(YWithRoot(kPlugins, root.Path()), newContents);
    int kills = 0;
    int killsWhileWriting = 0;
    int mixed = 0;
    // The step grows until a run gets through to its end, so the number of steps need not be known
    // beforehand.
    for (int step = 1;; ++step)
    {
        // Each run starts from the old installation.
        for (const char* folder : {"vst", "vst3", "data"})
            std::filesystem::remove_all(root / folder);
        // Copies the saved folders back into the root. Together with the removal above this also
        // clears temporaries left by the previous round, which would otherwise be counted again.
        std::filesystem::copy(root / "old", root.Path(), std::filesystem::copy_options::recursive);
        // A separate process dies the way a killed installer does, without running destructors or
        // cleaning up, while the test itself lives on to look at the folders.
        const YChildEnd end = YRunInChild(
            [&]
            {
                YKillingProgress progress(step);
                YLargeResourceLibrary& library = const_cast<YLargeResourceLibrary&>(package.Library);
                YFileInstaller installer;
                installer.Process(library.Definition, &library, &progress, YFileInstaller::Mode::Install);
            });
        // Checks the files before looking at how the child ended, so killed and finished runs are
        // held to the same rule.
        const auto [renewed, temporary] = ExpectOldOrWhole(root, old, fresh, step);
        // The step now lies beyond the end of the run. With nothing interrupted, all four files
        // must be new and no temporary may remain.
        if (end == YChildEnd::Finished)
        {
            EXPECT_EQ(renewed, 4);
            EXPECT_FALSE(temporary);
            break;
        }
        ASSERT_EQ(end, YChildEnd::Killed) << step;
        ++kills;
        killsWhileWriting += temporary ? 1 : 0;
        // Counts runs that stopped with one to three new files. Such a mixture is accepted: the
        // rule holds for each file, not for the installation as a whole.
        mixed += renewed > 0 && renewed < 4 ? 1 : 0;
        // One round is enough to check recovery. It runs in the test's own process and without a
        // killing progress, and the next round resets the folders anyway.
        if (step == 8)
        {
            // The next run installs over what the killed one left, whatever it left behind.
            InstallerRun run(root, kPlugins, newContents);
            ASSERT_TRUE(run.Install().message.IsEmpty());
            for (const auto& [name, bytes] : fresh)
                EXPECT_TRUE(PluginFiles(root)[name] == bytes) << name;
        }
        // Ends the test if no run ever finishes, since the loop has no other limit.
        ASSERT_LT(step, 500);
    }
    // The kills fell between every block of every file: many of them in the middle of a file's writing.
    std::cout << "[          ] " << kills << " runs killed" << std::endl;
    // These minimums keep the test from passing without having tested much, for instance if the
    // installer reported progress too rarely for a kill to fall inside a file.
    EXPECT_GT(kills, 20);
    EXPECT_GT(killsWhileWriting, 10);
    EXPECT_GT(mixed, 5);
}

// The child installs a small version, then one that doesn't fit, and writes what it saw into a
// report. The parent judges the report, because the child's variables are lost when it ends.
TEST(YFileInstaller, AFileSystemThatFillsUpKeepsTheOldFileAndLeavesNoTemporary)
{
    YEngineRoot root;
    // The folder has to exist before a file system can be mounted on it. The report lies outside
    // it, where the parent can read it and it takes none of the small space.
    std::filesystem::create_directories(root / "vst");
    const std::string report = root / "report.txt";
    const std::string xml = R"(<i name="Q"><files enabled="1" currentpath="@ROOT@/vst">
        <file name="YQuandel.so" op="create"/><file name="new.txt" op="create"/></files></i>)";
    // The sizes sit on both sides of the limit of 1 MiB, or 1048576 bytes: 200000 fits and 3000000
    // does not.
    const std::string old = YProgramBytes(200000, 3);
    const std::string fresh = YProgramBytes(3000000, 4);
    const YChildEnd end = YRunInChild(
        [&]
        {
            // A file system of 1 MiB where one can be made, else a limit on the size of every file.
            const bool mounted = YMountSmallFileSystem(root / "vst", 1 << 20);
            if (!mounted)
                YLimitFileSize(1 << 20);
            std::string text = std::string("mounted ") + (mounted ? "yes" : "no") + "\n";
            {
                InstallerRun run(root, xml, {{"YQuandel.so", old}, {"new.txt", "n"}});
                text += "old install: " + YTestText(run.Install().message) + "\n";
            }
            // Removed so that the second run would have to write it again. Its absence at the end
            // shows that the run stopped at the library before it.
            std::filesystem::remove(root / "vst/new.txt");
            {
                InstallerRun run(root, xml, {{"YQuandel.so", fresh}, {"new.txt", "n"}});
                text += "new install: " + YTestText(run.Install().message) + "\n";
            }
            // Lists whatever is in the folder, while the child still sees the small file system. A
            // leftover temporary would add a line of its own and fail the exact comparison below.
            for (const auto& [name, bytes] : YFilesBelow(root / "vst"))
                text += name + (bytes == old ? " old" : bytes == fresh ? " new" : " damaged") + "\n";
            // The cast comes before the shift because 1 << 40 doesn't fit a 32-bit int.
            YLimitFileSize(int64_t(1) << 40);
            YTemporaryFolder::WriteFile(report, text);
        });
    ASSERT_EQ(end, YChildEnd::Finished);
    const std::string text = YTemporaryFolder::ReadFile(report);
    // Whether a mount was possible depends on the machine, so this line is printed and left out of
    // the comparison.
    const std::string mounted = text.substr(0, text.find('\n'));
    std::cout << "[          ] the small file system: " << mounted << std::endl;
    EXPECT_EQ(text.substr(text.find('\n') + 1), "old install: \n"
                                                "new install: Error writing to file \"" +
                                                    root / "vst/YQuandel.so" +
                                                    "\". Probably disk full.\n"
                                                    "YQuandel.so old\n");
}

// The damaged file comes second, after b.txt, so the test also shows that a file finished before
// the error stays.
TEST(YFileInstaller, AStoredEntryWithAFlippedBitInstallsNothing)
{
    YEngineRoot root;
    std::filesystem::create_directories(root / "dest");
    YTemporaryFolder::WriteFile(root / "dest/a.txt", "old text");
    const std::string xml = YWithRoot(R"(<i name="T"><files enabled="1" currentpath="@ROOT@/dest">
        <file name="b.txt" op="create"/><file name="a.txt" op="create"/></files></i>)",
                                      root.Path());
    const YTestPackage intact(xml, {{"a.txt", "hello world!"}, {"b.txt", "b"}});
    std::string bytes = intact.Bytes();
    const size_t at = bytes.find("hello world!");
    // The text can be found because these default options store it uncompressed. If that changed,
    // the test would stop here instead of damaging the wrong byte.
    ASSERT_NE(at, std::string::npos);
    // "helmo world!"
    bytes[at + 3] = char(bytes[at + 3] ^ 1);
    YMemoryStream stream;
    stream.Attach(bytes.data(), int32_t(bytes.size()));
    YLargeResourceLibrary library;
    library.Open(&stream);
    YException error(YString(), YString(), 0);
    {
        YFileInstaller installer;
        error = Outcome(
            [&] { installer.Process(library.Definition, &library, nullptr, YFileInstaller::Mode::Install); });
    }
    EXPECT_EQ(YTestText(error.message), "Resource library file is corrupt.");
    // The file before it is whole, the damaged one never took its name, and nothing else is left.
    EXPECT_EQ(YFilesBelow(root / "dest"),
              (std::map<std::string, std::string>{{"a.txt", "old text"}, {"b.txt", "b"}}));
    const std::string log = YTemporaryFolder::ReadFile(root / "userdata/Vornaxis/InstallerLog.txt");
    // 12 is the length of "hello world!". The error comes after writing had begun, so the old
    // a.txt survives because the new bytes went to another name first.
    EXPECT_NE(log.find("Writing file 12\nError writing the file\n"), std::string::npos) << log;
}

TEST(YFileInstaller, AFileThatCannotBeCreatedSaysWhy)
{
    // Each case prepares its own obstacle in a fresh root, and the reason is the end of the
    // message that must result.
    struct Case
    {
        const char* name;
        std::function<void(const YEngineRoot&)> prepare;
        std::string file;
        const char* reason; // null: the file is installed
    };
    const Case cases[] = {
        {"an empty folder in the way",
         [](const YEngineRoot& r) { std::filesystem::create_directories(r / "dest/a.so"); }, "a.so", nullptr},
        {"a folder with files in the way",
         [](const YEngineRoot& r)
         {
             // The file inside makes the difference to the case before: an empty folder gives way
             // to the file, while one with content is kept and named as the reason.
             std::filesystem::create_directories(r / "dest/a.so");
             YTemporaryFolder::WriteFile(r / "dest/a.so/mine", "x");
         },
         "a.so", "could not be created: a folder has that name."},
        {"a name too long", [](const YEngineRoot&) {}, std::string(300, 'n'),
         "could not be created: its path is too long."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YEngineRoot root;
        c.prepare(root);
        // Abort turns the failure into an exception, whose message carries the reason. Ignore
        // would let the run end without one.
        ScopedAnswer answer(YYesNoIgnore::Abort);
        YException error(YString(), YString(), 0);
        {
            InstallerRun run(root,
                             R"(<i name="T"><files enabled="1" currentpath="@ROOT@/dest"><file name=")" +
                                 c.file + R"(" op="create"/></files></i>)",
                             {{c.file, "lib"}});
            error = run.Install();
        }
        // The case without a reason expects the installation to succeed, so it checks the content
        // and skips the checks on the question and the message.
        if (!c.reason)
        {
            EXPECT_EQ(YTestText(error.message), "");
            EXPECT_EQ(YTemporaryFolder::ReadFile(root / ("dest/" + c.file)), "lib");
            continue;
        }
        EXPECT_EQ(answer.asked, 1);
        // The message is compared in full, with the complete path, so the reason has to belong to
        // this very file.
        EXPECT_EQ(YTestText(error.message), "File \"" + root / ("dest/" + c.file) + "\" " + c.reason);
    }
}
