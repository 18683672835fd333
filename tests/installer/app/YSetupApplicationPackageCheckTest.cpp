// Tests of YSetupApplication's package location, integrity check and MD5 mode.
#include "YSetupTestSupport.h"
#include "core/YClipboard.h"
#include "installer/app/YSetupApplication.h"
#include "support/YCatchException.h"
#include "support/YTemporaryFolder.h"
#include "text/codecs/YMD5Stream.h"
#include "tools/package/YPackageWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Start of the log line for the integrity check. The tests append the progress total: the
// package's size in bytes for a single file, or 4 for the package that is split into parts.
const char* const kChecking = "progress Checking installer integrity... ";
const char* const kCorrupt =
    "question We are very sorry, but the installer is corrupt. It is strongly recommended "
    "to download it again.\n\nDo you want to try to install the software anyway?";

// Builds the package the checks run on. The entry's 3000 bytes matter to the split test, which
// cuts the package at 1000 bytes and expects a progress total of 4, so a much smaller or larger
// entry would break that expectation.
std::string CheckedPackage()
{
    return YWriteTestPackage({{"a", std::string(3000, 'q')}}, YPackageOptions());
}

// Computes the expected digest independently of the application, so a check can be compared with
// it. Finish has to come before the text is taken, because MD5 pads and closes its last block
// there.
std::string DigestOf(const std::string& bytes)
{
    YMD5Stream md5;
    md5.Write(bytes.data(), int32_t(bytes.size()));
    md5.Finish();
    return YTestText(YGetDigestText(md5));
}

// Works on its own copy, so the caller's digest keeps its case. Hexadecimal digits are plain
// ASCII, which keeps the values given to tolower in its valid range.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(c));
    return text;
}
} // namespace

// Runs the check once per row on a fresh bundle. The digest file's content decides whether the
// question appears, and the prepared answer decides the result only when it does.
TEST(YSetupApplicationPackageCheckTest, TheDigestFileDecidesWhetherTheUserIsAsked)
{
    const std::string package = CheckedPackage();
    const std::string size = std::to_string(package.size());
    struct Case
    {
        const char* name;
        const char* md5; // null: no ".md5" file
        bool answer;
        // The expected return value of CheckAndOpenPackage: true means the user chose not to go
        // on, false means the package is open and may be used.
        bool declined;
        std::vector<std::string> log;
    };
    // The rows below keep only pointers into these strings, so the strings must stay alive and
    // unchanged until the loop has ended.
    const std::string good = DigestOf(package) + "\n";
    const std::string lowerCRLF = Lower(DigestOf(package)) + "\r\n";
    const std::string wrong = DigestOf("other") + "\n";
    const std::string noEnd = DigestOf(package);
    // The rows with a matching digest use the answer false on purpose: if the question were asked
    // there, the result would turn to declined and the log would gain a line. An empty digest file
    // counts like a missing one, with no progress and no question.
    const Case cases[] = {
        {"upper case", good.c_str(), false, false, {kChecking + size, "close progress"}},
        {"lower case with CR LF", lowerCRLF.c_str(), false, false, {kChecking + size, "close progress"}},
        {"no line end", noEnd.c_str(), false, false, {kChecking + size, "close progress"}},
        {"corrupt declined", wrong.c_str(), false, true, {kChecking + size, "close progress", kCorrupt}},
        {"corrupt accepted", wrong.c_str(), true, false, {kChecking + size, "close progress", kCorrupt}},
        {"empty digest file", "", false, false, {}},
        {"no digest file", nullptr, false, false, {}},
    };
    for (const Case& c : cases)
    {
        YTestBundle bundle;
        YTemporaryFolder::WriteFile(bundle.resources + "/setup.dat", package);
        // A null pointer leaves the file out, while "" still creates one of zero bytes, which
        // keeps the last two rows apart.
        if (c.md5)
            YTemporaryFolder::WriteFile(bundle.resources + "/setup.dat.md5", c.md5);
        YRecordingSetupApplication application;
        application.SetAnswer(c.answer);
        bundle.Use(application, {"root"});
        EXPECT_EQ(application.CheckAndOpenPackage(), c.declined) << c.name;
        EXPECT_EQ(application.log, c.log) << c.name;
        if (!c.declined)
        {
            // Has to be an ASSERT, since the following lines dereference the stream.
            ASSERT_EQ(application.PackageStream, &application.PackageFile) << c.name;
            // Computing the digest reads through the file, so position 0 shows that the stream was
            // rewound before it was handed on.
            EXPECT_EQ(application.PackageStream->GetPosition(), 0) << c.name;
            // Proves that the stream is usable as a package, also after a corrupt digest was
            // accepted: an exception here fails the test.
            application.Library.Open(application.PackageStream);
        }
    }
}

// No answer is set, so the recording application's default applies, which declines. The question
// must be the last log entry: no wizard and no "style" step may follow it.
TEST(YSetupApplicationPackageCheckTest, ACorruptPackageDeclinedEndsTheProgramWithStatusMinusOne)
{
    YTestBundle bundle;
    YTemporaryFolder::WriteFile(bundle.resources + "/setup.dat", CheckedPackage());
    YTemporaryFolder::WriteFile(bundle.resources + "/setup.dat.md5", DigestOf("other") + "\n");
    YRecordingSetupApplication application;
    bundle.Use(application, {"root"});
    EXPECT_EQ(application.PerformMain(), -1);
    EXPECT_EQ(application.log.back(), kCorrupt);
}

// Three bundles try the places in turn: a file inside the resources beats one beside the bundle,
// the one beside is used when the inside is empty, and a folder of that name is not opened as a
// package.
TEST(YSetupApplicationPackageCheckTest, ThePackageInsideTheBundleWinsAndAFolderBesideItMeansParts)
{
    const std::string package = CheckedPackage();
    {
        YTestBundle bundle;
        YTemporaryFolder::WriteFile(bundle.resources + "/setup.dat", package);
        YTemporaryFolder::WriteFile(bundle.folder + "/setup.dat", "beside");
        YRecordingSetupApplication application;
        bundle.Use(application, {"root"});
        EXPECT_FALSE(application.CheckAndOpenPackage());
        // The size tells the two files apart: "beside" has 6 bytes, the real package more than
        // 3000 characters of input.
        EXPECT_EQ(application.PackageFile.GetSize(), int64_t(package.size()));
    }
    {
        YTestBundle bundle;
        YTemporaryFolder::WriteFile(bundle.folder + "/setup.dat", package);
        YRecordingSetupApplication application;
        bundle.Use(application, {"root"});
        EXPECT_FALSE(application.CheckAndOpenPackage());
        EXPECT_EQ(application.PackageFile.GetSize(), int64_t(package.size()));
    }
    {
        YTestBundle bundle;
        std::filesystem::create_directories(bundle.folder + "/setup.dat");
        YRecordingSetupApplication application;
        bundle.Use(application, {"root"});
        // Only a folder carries the package's name and no list of parts exists, so opening must
        // end in this exception instead of returning a result.
        EXPECT_EQ(YCatchException([&] { application.CheckAndOpenPackage(); }).code,
                  YException::CodeCannotOpen);
    }
}

// Repeats the check with zero, one and two damaged parts. With none the joined parts must open as
// one package; otherwise the question must name exactly the damaged files.
TEST(YSetupApplicationPackageCheckTest, APackageInPartsIsCheckedPartByPartAndListsTheCorruptOnes)
{
    const std::string package = CheckedPackage();
    for (int corrupt : {0, 1, 2})
    {
        YTestBundle bundle;
        YTemporaryFolder::WriteFile(bundle.Root() / "download.dat", package);
        YPackageWriter::Split(YString::FromUTF8((bundle.Root() / "download.dat").c_str()),
                              YString::FromUTF8((bundle.resources + "/setup.multi").c_str()), 1000);
        // The parts lie in the download folder, two levels above the list's folder's bundle.
        for (const auto& entry : std::filesystem::directory_iterator(bundle.resources))
            if (entry.path().extension() != ".multi")
                std::filesystem::rename(entry.path(), bundle.Root() / entry.path().filename().string());
        std::vector<std::string> damaged;
        for (int i = 0; i < corrupt; ++i)
        {
            // Damage starts at the second part: for corrupt = 2 the loop overwrites setup.002 and
            // setup.003 and leaves setup.001 intact.
            const std::string path = bundle.Root() / ("setup.00" + std::to_string(i + 2));
            YTemporaryFolder::WriteFile(path, "damaged");
            damaged.push_back(path);
        }
        YRecordingSetupApplication application;
        bundle.Use(application, {"root"});
        EXPECT_EQ(application.CheckAndOpenPackage(), corrupt > 0) << corrupt;
        ASSERT_GE(application.log.size(), 2u);
        EXPECT_EQ(application.log[0], std::string(kChecking) + "4");
        if (corrupt > 0)
        {
            std::string list;
            // Joins the paths in ascending order with line breaks between them and none at the
            // end. The single space before the list in the expected text therefore stands before
            // the first path only.
            for (const std::string& path : damaged)
                list += (list.empty() ? "" : "\n") + path;
            EXPECT_EQ(
                application.log.back(),
                "question We are very sorry, but following files are corrupt:\n " + list +
                    "\nPlease check your internet connection and redownload the corrupt files again.Note "
                    "that "
                    "it is highly recommended to use a downloader application instead of your browser if you "
                    "are using a problematic browser such as Safari.\n\nDo you want to try to install the "
                    "software anyway?");
            continue;
        }
        // The parts are read through MultiFile, not PackageFile, and the definition's name can be
        // read back only if the parts are joined in the right order.
        EXPECT_EQ(application.PackageStream, &application.MultiFile);
        application.Library.Open(application.PackageStream);
        EXPECT_EQ(YTestText(application.Library.Definition.GetAttribute("name", YString())), "Test");
    }
}

namespace
{
// What the call writes to the standard output (the module's console).
template <typename TCall>
std::string ConsoleOf(TCall call)
{
    YTemporaryFolder folder;
    const std::string path = folder / "stdout";
    // Text still buffered from earlier output would otherwise be flushed into the file and counted
    // as the call's.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Redirects the descriptor itself, so output is caught whether it goes through stdio or
    // straight to the descriptor. The saved duplicate is what brings the old output back
    // afterwards.
    dup2(file, STDOUT_FILENO);
    close(file);
    call();
    // Must happen before the descriptor is restored, or the call's buffered text would go to the
    // real output and be missing from the result.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    return YTemporaryFolder::ReadFile(path);
}
} // namespace

TEST(YSetupApplicationPackageCheckTest, TheMD5ModeSaysEachStepOnTheConsoleOnlyOnceItGotThere)
{
    YTestBundle bundle;
    const std::string package = CheckedPackage();
    const std::string digest = DigestOf(package);
    const std::string input = bundle.Root() / "setup.dat";
    YTemporaryFolder::WriteFile(input, package);
    // The digest file cannot be written where a folder has its name.
    const std::string blocked = bundle.Root() / "blocked.dat";
    YTemporaryFolder::WriteFile(blocked, package);
    std::filesystem::create_directories(blocked + ".md5");
    const std::string missing = bundle.Root() / "none.dat";
    struct Case
    {
        std::string input;
        std::string console;
        std::vector<std::string> shown; // the screen's log, the error's text cut after "error "
    };
    // The console text shows how far a run got: a missing input stops before "Processing...",
    // while a blocked digest file stops only after the hash was printed.
    const Case cases[] = {
        {input,
         "Generate MD5\n" + input + "\nProcessing...\nResulting hash: " + digest + "\n",
         {"progress Generating MD5... 1", "close progress", "text Resulting MD5 hash is: " + digest}},
        // Nothing is processed before the input is open.
        {missing, "Generate MD5\n" + missing + "\n", {"error "}},
        // The hash is told before the digest file is written.
        {blocked,
         "Generate MD5\n" + blocked + "\nProcessing...\nResulting hash: " + digest + "\n",
         {"progress Generating MD5... 1", "close progress", "error "}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        std::vector<std::string> log;
        YSetupApplication md5;
        md5.SetInteraction(std::make_unique<YRecordingInteraction>(log));
        bundle.Use(md5, {"md5", c.input});
        EXPECT_EQ(ConsoleOf([&] { md5.RunMD5Mode(); }), c.console);
        // Error texts depend on the path and the system, so lines that start with "error " are cut
        // to that prefix before the comparison.
        for (std::string& line : log)
            if (line.rfind("error ", 0) == 0)
                line = "error ";
        EXPECT_EQ(log, c.shown);
    }
}

TEST(YSetupApplicationPackageCheckTest, TheMD5ModeWritesADigestFileThatTheCheckAccepts)
{
    YTestBundle bundle;
    const std::string package = CheckedPackage();
    const std::string input = bundle.Root() / "setup.dat";
    YTemporaryFolder::WriteFile(input, package);
    std::vector<std::string> log;
    YSetupApplication md5;
    md5.SetInteraction(std::make_unique<YRecordingInteraction>(log));
    bundle.Use(md5, {"md5", input});
    md5.RunMD5Mode();
    const std::string digest = DigestOf(package);
    // The file holds the 32 hexadecimal digits and one line feed, and the same digest without the
    // line feed goes to the clipboard.
    EXPECT_EQ(YTemporaryFolder::ReadFile(input + ".md5"), digest + "\n");
    EXPECT_EQ(log, (std::vector<std::string>{"progress Generating MD5... 1", "close progress",
                                             "text Resulting MD5 hash is: " + digest}));
    EXPECT_EQ(YTestText(YClipboard::GetText()), digest);

    // The file the mode wrote (33 bytes) passes the check of that package.
    std::filesystem::copy_file(input, bundle.resources + "/setup.dat");
    std::filesystem::copy_file(input + ".md5", bundle.resources + "/setup.dat.md5");
    YRecordingSetupApplication application;
    bundle.Use(application, {"root"});
    EXPECT_FALSE(application.CheckAndOpenPackage());
    EXPECT_EQ(application.log,
              (std::vector<std::string>{kChecking + std::to_string(package.size()), "close progress"}));

    // A missing input is shown as an error, and the mode ends normally.
    log.clear();
    // A second application writes to the same log, which is why it was cleared first; its last
    // line then belongs to this run.
    YSetupApplication missing;
    missing.SetInteraction(std::make_unique<YRecordingInteraction>(log));
    bundle.Use(missing, {"md5", bundle.Root() / "none.dat"});
    missing.RunMD5Mode();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().rfind("error File ", 0), 0u) << log.back();
}
