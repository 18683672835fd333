// Tests of "YInstallations.dat": records written and found again, keys, and files that are kept.
#include "installer/engine/YInstallationRecords.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "installer/engine/YEngineTestSupport.h"
#include "support/YCatchException.h"
#include "support/YHostileDocument.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace
{
// Writes records with WriteRecord, looks them up with GetSoftwareInstallationPath, and opens the
// list file itself where the two calls alone could not show how a record is stored. A folder
// counts as an installation only while it holds "setup.state", so the tests plant that file
// wherever a lookup should succeed. Each test that touches the disk has its own YEngineRoot, with
// the list below "global" and the fallback program folders below "system/opt", so no record
// carries over.
YString RecordsString(const std::string& text)
{
    return YString::FromUTF8(text.c_str());
}

// Makes the least that a lookup accepts; the tests here depend on "setup.state" being present, not
// on what it says.
void MakeInstallation(const std::string& folder)
{
    YFile::CreatePath(RecordsString(folder));
    YTemporaryFolder::WriteFile(folder + "/setup.state", "<installation/>");
}
} // namespace

TEST(YInstallationRecords, ARecordIsFoundAgainUnderItsNameWithoutBlanksAndCase)
{
    YEngineRoot root;
    MakeInstallation(root / "main");
    ASSERT_TRUE(YInstallationRecords::WriteRecord("Vornaxis Quandel", RecordsString(root / "main")));
    EXPECT_EQ(YInstallationRecords::GetSoftwareInstallationPath("vornaxis quandel"),
              RecordsString(root / "main"));
    std::string text = YTemporaryFolder::ReadFile(root / "global/Vornaxis/YInstallations.dat");
    // The blank is dropped but the letter case is kept. The closing bracket is left out of the
    // search because attributes may follow the name.
    EXPECT_NE(text.find("<VornaxisQuandel"), std::string::npos) << text;

    // A second writing that differs in letter case updates the same record.
    MakeInstallation(root / "other");
    ASSERT_TRUE(YInstallationRecords::WriteRecord("VORNAXIS quandel", RecordsString(root / "other")));
    EXPECT_EQ(YInstallationRecords::GetSoftwareInstallationPath("Vornaxis Quandel"),
              RecordsString(root / "other"));
    text = YTemporaryFolder::ReadFile(root / "global/Vornaxis/YInstallations.dat");
    // The record keeps the spelling of its first writing, so the second spelling would show up
    // only if another record had been added.
    EXPECT_EQ(text.find("VORNAXIS"), std::string::npos) << text;
}

TEST(YInstallationRecords, KeysAreXmlNames)
{
    // Blanks vanish, and each character a name cannot hold becomes one underscore, so ">&" gives
    // two. A digit or a dot may not come first and gets an underscore before it; an empty name
    // becomes a lone underscore.
    const std::pair<const char*, const char*> cases[] = {
        {"Vornaxis Quandel", "VornaxisQuandel"},
        {"3Band EQ", "_3BandEQ"},
        {"a<b>&c", "a_b__c"},
        {"", "_"},
        {".hidden", "_.hidden"},
    };
    for (auto [name, key] : cases)
        EXPECT_EQ(YInstallationRecords::MakeKey(name), YString(key)) << name;

    YEngineRoot root;
    MakeInstallation(root / "main");
    // By the same rules this name becomes "_3Band_EQ_", and the lookup has to arrive at that key
    // from the original name.
    ASSERT_TRUE(YInstallationRecords::WriteRecord("3Band <EQ>", RecordsString(root / "main")));
    EXPECT_EQ(YInstallationRecords::GetSoftwareInstallationPath("3Band <EQ>"), RecordsString(root / "main"));
}

TEST(YInstallationRecords, AnUnreadableListIsKeptAsideAndNeverWrittenBack)
{
    struct Case
    {
        const char* name;
        int64_t bytes; // of empty elements; 0 for the broken text
    };
    // One list is malformed and the others are stuffed with elements. The smaller of those must be
    // set aside as well, so a list need not be huge to be refused.
    const Case cases[] = {
        {"broken", 0}, {"60 MB of elements", int64_t(60) << 20}, {"1.9 MB of elements", 1900000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YEngineRoot root;
        MakeInstallation(root / "main");
        YFile::CreatePath(RecordsString(root / "global/Vornaxis"));
        const std::string path = root / "global/Vornaxis/YInstallations.dat";
        int64_t size = 0;
        if (c.bytes == 0)
        {
            YTemporaryFolder::WriteFile(path, "<Installations><broken");
            // The length of the text above: 15 characters for the first tag and 7 for the broken
            // one.
            size = 22;
        }
        else
            size = YWriteManyElements(path, "Installations", c.bytes);
        // Started after the junk is written, so the cost of making it does not count.
        const YCostProbe cost;
        EXPECT_TRUE(YInstallationRecords::WriteRecord("Product", RecordsString(root / "main")));
        EXPECT_LT(cost.Seconds(), 1.0);
        // The limit leaves room for the 60 MB list once in memory, but not twice.
        EXPECT_LT(cost.PeakGrowth(), int64_t(100) << 20);
        // The junk stays for a person to look at; the list is a fresh one with the new record alone.
        EXPECT_EQ(int64_t(std::filesystem::file_size(path + ".damaged")), size);
        EXPECT_LT(std::filesystem::file_size(path), 1000u);
        EXPECT_EQ(YInstallationRecords::GetSoftwareInstallationPath("Product"), RecordsString(root / "main"));
    }
}

TEST(YInstallationRecords, AsAdministratorAListOthersMayWriteIsNotTrusted)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs the administrator";
    YEngineRoot root;
    MakeInstallation(root / "planted");
    // Written while the file's mode is still acceptable, so the refusals below follow from the
    // change of mode.
    ASSERT_TRUE(YInstallationRecords::WriteRecord("Product", RecordsString(root / "planted")));
    const std::string path = root / "global/Vornaxis/YInstallations.dat";
    const std::string before = YTemporaryFolder::ReadFile(path);
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    EXPECT_FALSE(YInstallationRecords::WriteRecord("Product", RecordsString(root / "main")));
    EXPECT_EQ(YTemporaryFolder::ReadFile(path), before);
    // The record is well formed and its folder holds "setup.state", yet the lookup ends as if
    // nothing had been recorded.
    EXPECT_EQ(YCatchException([&] { YInstallationRecords::GetSoftwareInstallationPath("Product"); }).message,
              YString("Software installation has not been found. Please use the newest installer."));
}

TEST(YInstallationRecords, TheProgramFoldersAreTheFallbacks)
{
    YEngineRoot root;
    const std::string programs = root / "system/opt/Vornaxis";
    MakeInstallation(programs + "/Vornaxis Quandel");
    EXPECT_EQ(YInstallationRecords::GetSoftwareInstallationPath("Vornaxis Quandel"),
              RecordsString(programs + "/Vornaxis Quandel"));
    MakeInstallation(programs + "/Delay");
    // The folder is called just "Delay": the first word of the product name, which is also the
    // parent folder's name, may be absent.
    EXPECT_EQ(YInstallationRecords::GetSoftwareInstallationPath("Vornaxis Delay"),
              RecordsString(programs + "/Delay"));
    // A recorded folder without "setup.state" is passed over.
    YFile::CreatePath(RecordsString(root / "gone"));
    // Writing accepts a folder without "setup.state"; that file matters only at lookup, which then
    // goes on to the program folders.
    ASSERT_TRUE(YInstallationRecords::WriteRecord("Vornaxis Delay", RecordsString(root / "gone")));
    EXPECT_EQ(YInstallationRecords::GetSoftwareInstallationPath("Vornaxis Delay"),
              RecordsString(programs + "/Delay"));
}
