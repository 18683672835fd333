// Tests of the update service: its address, the offers of its index, downloads and their installation,
// against a service on 127.0.0.1.
#include "installer/update/YUpdateService.h"

#include "core/YException.h"
#include "installer/app/YSetupInteraction.h"
#include "installer/engine/YEngineTestSupport.h"
#include "installer/engine/YInstallProgress.h"
#include "installer/engine/YInterruptedRunSupport.h"
#include "installer/update/YFileSizeText.h"
#include "installer/update/YUpdateTestSupport.h"
#include "support/YCatchException.h"
#include "support/YHostileDocument.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// Drives YUpdateService through its full course: an index is served, CheckForUpdates filters it
// into Updates and Packages, and ProcessSelected downloads, installs and records what is selected.
// That order is needed, since processing works on the lists of the check. Settings such as the
// host or a time limit are changed between constructing the service and the call that uses them.
// Some tests skip the network and hand package bytes to InstallPackage. Results are read from
// ErrorText, the recorded messages, the files beneath the main folder and setup.state.
YString ServiceString(const std::string& text)
{
    return YString::FromUTF8(text.c_str());
}

// The request expected for the fixture's update. Replies are stored under the complete path with
// its query, so this has to agree to the letter with what the service builds; note "Patch.1.5"
// here against "Patch 1.5" in the texts shown.
const char* const kUpdatePath = "/downloadupdate/?name=P1mac&op=getupdate&updatename=Patch.1.5";

// What the update manager's processing panel is told: the headlines, the step texts and the total bar.
class UpdateProgressRecorder : public YInstallProgress
{
public:
    void SetPhase(const YString& text) override { phases.push_back(YTestText(text)); }
    void SetItem(const YString& text) override { items.push_back(YTestText(text)); }
    // Only counted, because the test needs to know that file progress arrives at all and not how
    // often.
    void SetFileProgress(uint64_t, uint64_t) override { ++fileSteps; }
    void SetTotalProgress(uint64_t value, uint64_t maximum) override
    {
        // Each call replaces the one before, so the value left at the end is the final state of
        // the bar.
        lastTotal = std::to_string(value) + "/" + std::to_string(maximum);
    }
    void PumpEvents() override {}
    std::vector<std::string> phases;
    std::vector<std::string> items;
    std::string lastTotal;
    int fileSteps = 0;
};
} // namespace

TEST(YUpdateServiceTest, ServiceAddressFollowsTheRecord)
{
    struct Case
    {
        const char* attributes;
        const char* host;
        const char* queryBase;
    };
    // Without an address the id gives the query, with "mac" added to it. A general address gets
    // "mac" appended at its very end, so "example.org/update/" becomes the path "/update/mac/",
    // while an address without a path takes it onto the host. An address meant for the platform is
    // used without the suffix.
    const Case cases[] = {
        {"id=\"P1\"", "update.vornaxis.com", "/downloadupdate/?name=P1mac&"},
        {"updateaddress=\"example.org\"", "example.orgmac", "/?"},
        {"updateaddress=\"example.org/update/\"", "example.org", "/update/mac/?"},
        {"updateaddress=\"example.org/u\" updateaddressmac=\"mac.example.org/x\"", "mac.example.org", "/x/?"},
    };
    for (const Case& c : cases)
    {
        YEngineRoot root;
        // Written before the service is constructed, because the constructor reads the record.
        YTemporaryFolder::WriteFile(root / "setup.state",
                                    std::string("<i name=\"Q\" mainpath=\"/m\" ") + c.attributes + "/>");
        YSetupInteraction interaction;
        YUpdateService update(ServiceString(root.Path()), interaction, nullptr);
        update.FindServiceAddress();
        EXPECT_EQ(YTestText(update.Host), c.host) << c.attributes;
        EXPECT_EQ(YTestText(update.QueryBase), c.queryBase) << c.attributes;
    }
}

TEST(YUpdateServiceTest, AMissingOrUnreadableRecordIsReportedAsSuch)
{
    YEngineRoot root;
    YSetupInteraction interaction;
    // This record can be parsed but has no main path, while the folder "none" has no record at
    // all. Both must end in the same message.
    YTemporaryFolder::WriteFile(root / "setup.state", "<i name=\"Q\"/>");
    for (const std::string& folder : {root / "none", root.Path()})
    {
        try
        {
            YUpdateService update(ServiceString(folder), interaction, nullptr);
            // Reached only when the constructor accepts the folder, which is the failure this test
            // looks for.
            ADD_FAILURE() << folder;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(YTestText(e.message),
                      "Software definition file has not been found. Please reinstall the "
                      "application.");
        }
    }
}

TEST(YUpdateServiceTest, OnlySignedNewEntriesAndUninstalledPackagesAreOffered)
{
    YUpdateFixture f;
    YXmlItem index;
    // The installed time is 10:00:00, so "Same" is not newer and "Newer" is, by one second.
    // Packages do not follow the time: "Pack" is older than the installation and is offered,
    // because it is not installed yet.
    YParseXmlText(index, R"(<index>
<update name="Same" time="2024-01-01 10:00:00" size="1" filename="a.zip"/>
<update name="Newer" time="2024-01-01 10:00:01" size="10240" filename="b.zip"/>
<update name="Unsigned" time="2024-03-01 10:00:00" size="1" filename="c.zip"/>
<update name="Missigned" time="2024-03-01 10:00:00" size="1" filename="d.zip"/>
<update name="Installed" package="1" time="2023-05-05 05:05:05" size="1" filename="e.zip"/>
<update name="Pack" package="1" time="2022-01-01 00:00:00" size="10485760" filename="f.zip"/>
<other name="Ignored"/>
</index>)");
    std::string bytes = "x";
    // Entry 2 is left out on purpose and stays without a signature.
    for (int i : {0, 1, 3, 4, 5})
        f.key.SignEntry(*index.GetSubItemAt(i), &bytes);
    // Gives the unsigned entry a digest, so that it is not merely an entry without one.
    index.GetSubItemAt(2)->SetAttribute("sha256", YString("00"));
    // Has to follow the signing: the signature was made for "d.zip", and the changed name makes it
    // invalid.
    index.GetSubItemAt(3)->SetAttribute("filename", YString("other.zip"));
    // The index is turned into text here, so changes to its entries have to be finished before.
    f.service.Set("/downloadupdate/?name=P1mac&op=getindex", YTestWebService::Ok(YXmlText(index)));

    auto update = f.Open();
    ASSERT_TRUE(update->CheckForUpdates());
    ASSERT_EQ(update->Updates.size(), 1u);
    EXPECT_EQ(YTestText(update->Updates[0]->GetAttribute("name", YString())), "Newer");
    ASSERT_EQ(update->Packages.size(), 1u);
    EXPECT_EQ(YTestText(update->Packages[0]->GetAttribute("name", YString())), "Pack");
    // The update is selected without being ticked, the package is not.
    EXPECT_EQ(update->GetSelectedCount(), 1);
    update->PackageTicked[0] = true;
    EXPECT_EQ(update->GetSelectedCount(), 2);
    // 10240 bytes are shown as 10 kB and 10485760 as 10 MB. Together they are 10496000 bytes,
    // which is a little over 10 MB and is cut down to that.
    EXPECT_EQ(
        YTestText(update->GetSummaryText()),
        "<tr><td><p>Number of updates: 1<p>Size: 10 kB</td><td><p>Number of packages: 1 of 1<p>Size: 10 "
        "MB</td><td valign=center><p><b>To download: <cgreen>10 MB</cgreen></b>");
}

TEST(YUpdateServiceTest, WithoutAKeyNothingIsOffered)
{
    YUpdateFixture f;
    f.ServeIndex();
    // Taken away after ServeIndex has signed, so the index is the same as in a successful run and
    // the missing key alone empties the offer.
    YUpdateSignature::SetKeyForTests(nullptr);
    auto update = f.Open();
    EXPECT_FALSE(update->CheckForUpdates());
    EXPECT_EQ(f.interaction.Messages,
              std::vector<std::string>{"No updates or packages are available at the moment."});
}

TEST(YUpdateServiceTest, ADownloadedUpdateIsInstalledRecordedAndItsProgramRun)
{
    YUpdateFixture f;
    // The text of showinfo is escaped for the attribute, and the message expected below has its
    // tags back.
    f.ServeIndex("execute=\"files/run.sh\" showinfo=\"Done &lt;b&gt;now&lt;/b&gt;\"");
    f.service.Set(kUpdatePath, YTestWebService::Ok(f.data));
    auto update = f.Open();
    ASSERT_TRUE(update->CheckForUpdates());
    // A failed update returns 0 as well, as the test of hostile replies shows, so success has to
    // be read from ErrorText and the files.
    EXPECT_EQ(update->ProcessSelected(), 0);
    EXPECT_EQ(YTestText(update->ErrorText), "");
    // The update has to be the last thing asked for; installing it needs no further request.
    EXPECT_EQ(f.service.Paths().back(), kUpdatePath);
    EXPECT_EQ(YTemporaryFolder::ReadFile(f.root / "main/files/new.txt"), "fresh");
    // The program ran beneath the main folder, in it.
    EXPECT_EQ(YTemporaryFolder::ReadFile(f.root / "main/ran.txt"), "ran\n");
    // The time of the entry has become the time of the installation, which is what later checks
    // compare with.
    EXPECT_NE(f.State().find("time=\"2024-02-01 10:00:00\""), std::string::npos);
    EXPECT_EQ(f.interaction.Messages, std::vector<std::string>{"Done <b>now</b>"});
    // The update is now installed: asking again offers nothing.
    auto again = f.Open();
    EXPECT_FALSE(again->CheckForUpdates());
}

TEST(YUpdateServiceTest, TheHeadlineNamesTheEntryWhileTheFileInstallerReportsItsFiles)
{
    YUpdateFixture f;
    f.ServeIndex();
    f.service.Set(kUpdatePath, YTestWebService::Ok(f.data));
    UpdateProgressRecorder progress;
    // Constructed here instead of through the fixture's Open, in order to pass the recorder. The
    // host then has to be set by hand, or the service would use the address from its record.
    YUpdateService update(ServiceString(f.root / "main"), f.interaction, &progress);
    update.Settings.host = ServiceString(f.service.Host());
    ASSERT_TRUE(update.CheckForUpdates());
    EXPECT_EQ(update.ProcessSelected(), 0);
    EXPECT_EQ(YTestText(update.ErrorText), "");

    // The file installer's phases ("Checking installation...", "Copying files...") never replace the
    // headline; its file texts and bars reach the panel.
    EXPECT_EQ(progress.phases,
              (std::vector<std::string>{"<b>Installing Patch 1.5...", "<b>Installing <i>Patch 1.5</i>..."}));
    // The package holds two files, and the count in the text is that of the files done before this
    // one.
    const std::string created = "creating file " + f.root / "main/files/new.txt" + " (0 of 2)";
    // Searched for anywhere in the list, as its position depends on what the file installer
    // reports before it.
    EXPECT_NE(std::find(progress.items.begin(), progress.items.end(), created), progress.items.end());
    // The ends of the list fix the order: the download comes first and the record is written last,
    // after the files.
    EXPECT_EQ(progress.items.front(), "Downloading Patch 1.5...");
    EXPECT_EQ(progress.items.back(), "Updating installation state...");
    EXPECT_GT(progress.fileSteps, 0);
    // One entry was selected, so the bar ends at one of one.
    EXPECT_EQ(progress.lastTotal, "1/1");
}

TEST(YUpdateServiceTest, HostileRepliesEndWithClearErrorsAndTouchNothing)
{
    struct Case
    {
        const char* name;
        std::string reply;
        std::string extra;
        int64_t maxSize;
        const char* error;
    };
    // A complete and readable package that is still not the one signed by default, so in the case
    // "tampered" only the comparison with the signed digest can reject it.
    const std::string library =
        YPackageBytes(kTestUpdateDefinition, {{"new.txt", "fresh"}, {"run.sh", "#!/bin/sh\n"}});
    // Begins like an archive but cannot be read as one. It is signed in its case, to get past the
    // digest check.
    const std::string notLibrary = "PK not a package at all";
    // The truncated reply promises 100000 bytes and closes after 7. The oversized one has 5000
    // bytes against a limit of 4096. The last case has a null error, because its text contains the
    // root and can be put together only while the test runs.
    const Case cases[] = {
        {"tampered", YTestWebService::Ok(library), "", 1 << 20,
         "The update has not been downloaded correctly. Please try again."},
        {"truncated", "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\nPartial", "", 1 << 20,
         "Could not read from socket stream."},
        {"oversized", YTestWebService::Ok(std::string(5000, 'x')), "", 4096, "The HTTP reply is too large."},
        {"refused", "HTTP/1.0 403 Forbidden\r\n\r\n", "", 1 << 20,
         "Could not download a file from the update server."},
        {"signed but no package", YTestWebService::Ok(notLibrary), "", 1 << 20,
         "The update has not been downloaded correctly. Please try again."},
        {"escaping program", YTestWebService::Ok(library), "execute=\"../evil\"", 1 << 20, nullptr},
    };
    for (const Case& c : cases)
    {
        YUpdateFixture f;
        const std::string before = f.State();
        // The index signs what the case needs: the unreadable bytes or the good package where the
        // error has to come after the signature check, and the fixture's own data otherwise.
        const bool signsNotLibrary = std::string(c.name) == "signed but no package";
        const bool signsLibrary = std::string(c.name) == "escaping program";
        f.ServeIndex(c.extra, signsNotLibrary ? &notLibrary : signsLibrary ? &library : &f.data);
        f.service.Set(kUpdatePath, c.reply);
        auto update = f.Open();
        // Set after Open and before processing, which is when the limit is applied.
        update->Settings.maxUpdateSize = c.maxSize;
        // The index is good in these cases; the hostile part is the reply to the download.
        ASSERT_TRUE(update->CheckForUpdates()) << c.name;
        EXPECT_EQ(update->ProcessSelected(), 0) << c.name;
        if (c.error)
        {
            EXPECT_EQ(YTestText(update->ErrorText), c.error) << c.name;
            // The failure has to come before the first file is written, and the record must be the
            // same text as before.
            EXPECT_FALSE(std::filesystem::exists(f.root / "main/files/new.txt")) << c.name;
            EXPECT_EQ(f.State(), before) << c.name;
        }
        else
            EXPECT_EQ(YTestText(update->ErrorText),
                      "The path \"" + f.root / "main/../evil" + "\" leaves its installation folder.");
        // Holds for the escaping program as well, where the package itself was acceptable.
        EXPECT_EQ(YTemporaryFolder::ReadFile(f.root / "main/files/old.txt"), "old") << c.name;
    }
}

TEST(YUpdateServiceTest, FiveRedirectsAreFollowedAndASixthFails)
{
    for (int hops : {5, 6})
    {
        YUpdateFixture f;
        f.ServeIndex();
        YXmlItem index;
        std::string previous = "/downloadupdate/?name=P1mac&op=getindex";
        const std::string body = f.State();
        // Builds a chain from the index address over "/hop1" to the last hop. The variable
        // previous names the address that has no reply yet, so after the loop it is the place for
        // the index itself.
        for (int i = 1; i <= hops; ++i)
        {
            const std::string next = "/hop" + std::to_string(i);
            f.service.Set(previous, "HTTP/1.0 302 Found\r\nLocation: " + next + "\r\n\r\n");
            previous = next;
        }
        // With 5 hops this is reached after five redirects, with 6 it would take a sixth.
        f.service.Set(previous, YTestWebService::Ok("<index/>"));
        auto update = f.Open();
        try
        {
            EXPECT_FALSE(update->CheckForUpdates());
            // Getting here without an exception is right for 5 hops only, and the handler below
            // accepts 6 only, so either wrong outcome fails.
            EXPECT_EQ(hops, 5);
        }
        catch (const YException& e)
        {
            EXPECT_EQ(hops, 6);
            EXPECT_EQ(YTestText(e.message), "Could not download a file from the update server.");
        }
    }
}

TEST(YUpdateServiceTest, FileSizesUseTheirUnitFromTenOfIt)
{
    // A unit is used from ten of it onwards: 10239 stays in bytes and 10240 / 1024 gives 10 kB.
    // Division cuts off the rest, so 10485759 bytes are 10239 kB and one byte more is 10 MB.
    // Negative sizes count as zero.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0 B"},          {10239, "10239 B"},     {10240, "10 kB"}, {10485759, "10239 kB"},
        {10485760, "10 MB"}, {10737418240, "10 GB"}, {-5, "0 B"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(YTestText(YFormatFileSize(bytes)), text) << bytes;
}

TEST(YUpdateServiceTest, ARestartOrAStopEndsTheRunBeforeTheNextEntry)
{
    for (bool stop : {false, true})
    {
        YUpdateFixture f;
        YXmlItem index;
        YParseXmlText(index, R"(<index>
<update name="First" time="2024-02-01 10:00:00" size="1" filename="First.zip"/>
<update name="Second" time="2024-03-01 10:00:00" size="1" filename="Second.zip"/>
</index>)");
        // Set before the signing below, so that the signature is made for the entry as it is
        // served.
        if (!stop)
            index.GetSubItemAt(0)->SetAttribute("restart", YString("1"));
        for (int i = 0; i < 2; ++i)
            f.key.SignEntry(*index.GetSubItemAt(i), &f.data);
        f.service.Set("/downloadupdate/?name=P1mac&op=getindex", YTestWebService::Ok(YXmlText(index)));
        f.service.Set("/downloadupdate/?name=P1mac&op=getupdate&updatename=First",
                      YTestWebService::Ok(f.data));
        f.service.Set("/downloadupdate/?name=P1mac&op=getupdate&updatename=Second",
                      YTestWebService::Ok(f.data));
        auto update = f.Open();
        ASSERT_TRUE(update->CheckForUpdates());
        // The request is made before processing starts and has to be remembered until the first
        // entry is looked at.
        if (stop)
            update->RequestStop();
        // 1 tells that the installer has to exit; a stop asked for by the user gives 0.
        EXPECT_EQ(update->ProcessSelected(), stop ? 0 : 1);
        // The index is always one request. A stop adds none, and a restart adds the download of
        // "First" but not that of "Second".
        const std::vector<std::string> paths = f.service.Paths();
        // A stop is looked at before each entry, a restart after its entry.
        EXPECT_EQ(paths.size(), stop ? 1u : 2u);
        EXPECT_EQ(f.interaction.Messages,
                  stop ? std::vector<std::string>{}
                       : std::vector<std::string>{
                             "The update requires the installer to exit. Please run the update "
                             "installer again later."});
        // After a stop the old time is still there. Before a restart the first entry was installed
        // and recorded, so its work is not lost by leaving.
        EXPECT_NE(f.State().find(stop ? "2024-01-01 10:00:00" : "2024-02-01 10:00:00"), std::string::npos);
    }
}

TEST(YUpdateServiceTest, OnlyOlderUpdatesAskBeforeTheyAreReinstalled)
{
    YUpdateFixture f;
    auto update = f.Open();
    // Built by hand without a signature, since the question depends on the time and the package
    // mark alone.
    YXmlItem entry("update");
    entry.SetAttribute("time", YString("2024-01-01 10:00:00"));
    // An equal time is treated like an older one and asks. The entry is usable because the
    // fixture's interaction agrees.
    EXPECT_TRUE(update->IsUpdateUsable(entry));
    EXPECT_EQ(f.interaction.Questions.size(), 1u);
    // One second later than the installation is an ordinary update and asks nothing.
    entry.SetAttribute("time", YString("2024-01-01 10:00:01"));
    EXPECT_TRUE(update->IsUpdateUsable(entry));
    entry.SetAttribute("package", YString("1"));
    entry.SetAttribute("time", YString("2000-01-01 00:00:00"));
    EXPECT_TRUE(update->IsUpdateUsable(entry));
    // Still the one question from the first entry: a package does not ask, however old it is.
    EXPECT_EQ(f.interaction.Questions.size(), 1u);
}

TEST(YUpdateServiceTest, AnUpdateThatRemovesTheLastFileFromPathsKeepsFolderPaths)
{
    struct Case
    {
        const char* currentPath;
        const char* expected;
    };
    // The first path names a file and has to lose its last part; the second is already a folder
    // and has to stay, or the update would land one level too high.
    const Case cases[] = {
        {"@ROOT@/main/files/plugin.so", "@ROOT@/main/files"},
        {"@ROOT@/main/files", "@ROOT@/main/files"},
    };
    for (const Case& c : cases)
    {
        YUpdateFixture f;
        // Replaces the fixture's own record and therefore has to come before Open, which reads it.
        YTemporaryFolder::WriteFile(
            f.root / "main/setup.state",
            YWithRoot(std::string("<installation name=\"Q\" mainpath=\"@ROOT@/main\"><files enabled=\"1\" "
                                  "currentpath=\"") +
                          c.currentPath + "\"><file name=\"old.txt\" op=\"create\"/></files></installation>",
                      f.root.Path()));
        // The attribute removelastfilefrompath in the package is what asks for the path to be
        // shortened.
        const std::string package = YPackageBytes(
            R"(<update><files removelastfilefrompath="1"><file name="new.txt" op="create"/></files></update>)",
            {{"new.txt", "fresh"}});
        YMemoryStream data;
        data.Write(package.data(), int32_t(package.size()));
        auto update = f.Open();
        YXmlItem entry("update");
        entry.SetAttribute("name", YString("Fix"));
        entry.SetAttribute("time", YString("2024-02-01 10:00:00"));
        // Called directly, so neither an index nor a download takes part, and the entry needs just
        // a name and a time.
        EXPECT_FALSE(update->InstallPackage(entry, data));
        const std::string expected = YWithRoot(c.expected, f.root.Path());
        // The record and the place of the file are checked separately: a right path in the record
        // would be of no use if the file had gone elsewhere.
        EXPECT_NE(f.State().find("currentpath=\"" + expected + "\""), std::string::npos) << f.State();
        EXPECT_EQ(YTemporaryFolder::ReadFile(expected + "/new.txt"), "fresh");
        // The installed set now lists what the update installed.
        EXPECT_EQ(f.State().find("old.txt"), std::string::npos);
    }
}

TEST(YUpdateServiceTest, TheIndexHasItsOwnTotalDeadlineAndTheLimitsOfAUserFile)
{
    // Looked at before any test value is set, so these are the limits a real run has: 30 seconds
    // for the index and 30 minutes for a download.
    const YUpdateServiceSettings defaults;
    EXPECT_EQ(defaults.indexTimeLimit, 30000);
    EXPECT_EQ(defaults.maxIndexSize, YXmlItem::UserFileLimits().maxSize);
    EXPECT_EQ(defaults.exchangeTimeLimit, 30 * 60 * 1000);

    std::string manyElements = "<index>";
    // Four characters an element up to 1900000 characters give about 475000 elements. The text
    // stays below the size limit, so it is the number of elements that is refused.
    while (manyElements.size() < 1900000)
        manyElements += "<a/>";
    manyElements += "</index>";
    struct Case
    {
        const char* name;
        std::function<void(YTestServer::Connection&)> serve;
        const char* error;
        // Leaves room above the limit of 1.5 seconds, yet lies far below the time the slow reply
        // would take in full.
        double atMost; // seconds
    };
    // The first reply would need more than 100 seconds, and as a byte arrives every 100 ms, a
    // limit on the wait for a single read would not end it. The second has 3 MB of spaces and
    // fails by its size alone.
    const Case cases[] = {
        {"a byte every 100 ms",
         [](YTestServer::Connection& c)
         {
             c.ReadRequest();
             c.Trickle("HTTP/1.0 200 OK\r\n\r\n<index>" + std::string(1000, ' '), 100);
         },
         "The HTTP exchange took too long.", 3.0},
        {"larger than a user file",
         [](YTestServer::Connection& c)
         {
             c.ReadRequest();
             c.Send(YTestWebService::Ok("<index>" + std::string(3 << 20, ' ') + "</index>"));
         },
         "The HTTP reply is too large.", 2.0},
        {"more elements than a user file",
         [&](YTestServer::Connection& c)
         {
             c.ReadRequest();
             c.Send(YTestWebService::Ok(manyElements));
         },
         // The reader's reason, "Invalid file contents. The document has too many elements.", goes to the
         // log.
         "The update server's reply could not be read. Please try again later.", 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YUpdateFixture f;
        // A separate server for the case, because the replies need control over timing that the
        // fixture's stored replies do not give.
        YTestServer dripping(c.serve);
        auto update = f.Open();
        // Points the service away from the fixture's own server, before the check makes its first
        // request.
        update->Settings.host = Y("127.0.0.1:" + std::to_string(dripping.Port()));
        update->Settings.indexTimeLimit = 1500;
        // Started after the setup, so that the time and memory of building the replies are not
        // counted.
        const YCostProbe cost;
        const YException error = YCatchException([&] { update->CheckForUpdates(); });
        EXPECT_EQ(YTestText(error.message), c.error);
        EXPECT_LT(cost.Seconds(), c.atMost);
        // 100 MB is a bound against runaway parsing and not a measure of normal use.
        EXPECT_LT(cost.PeakGrowth(), int64_t(100) << 20);
        EXPECT_TRUE(update->Updates.empty());
    }
}

TEST(YUpdateServiceTest, AnUpdateIsStreamedToATemporaryFileThatGoesWhateverTheOutcome)
{
    // A large signed update, one whose body is not what was signed, and an endless body that never ends.
    const std::string large = YPackageBytes(
        kTestUpdateDefinition, {{"new.txt", std::string(6 << 20, 'n')}, {"run.sh", "#!/bin/sh\n"}});
    const std::string whole = YTestWebService::Ok(large);
    std::string tampered = whole;
    // Flips one bit near the end of the body. The length stays right, so the transfer completes
    // and the signed digest is what catches it.
    tampered[tampered.size() - 100] = char(tampered[tampered.size() - 100] ^ 1);
    const std::string block(1 << 20, 'z');
    struct Case
    {
        const char* name;
        const std::string* reply; // null: 40 MB without a length, then silence
        const char* error;
    };
    const Case cases[] = {
        {"large and whole", &whole, ""},
        {"not what was signed", &tampered, "The update has not been downloaded correctly. Please try again."},
        {"40 MB and then nothing", nullptr, "The HTTP exchange took too long."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YUpdateFixture f;
        YTestServer server(
            [&](YTestServer::Connection& connection)
            {
                // The check makes the first connection and processing the second, so the number of
                // the connection decides what is served.
                if (connection.Index() == 0)
                {
                    // The index comes from the fixture's service; this server serves the update only.
                    connection.ReadRequest();
                    // The index signs the large package in each case, which is why the changed
                    // body no longer fits.
                    connection.Send(YTestWebService::Ok(f.IndexText(&large)));
                    return;
                }
                connection.ReadRequest();
                if (c.reply != nullptr)
                {
                    connection.Send(*c.reply);
                    return;
                }
                // Without a length the client can tell the end only by the connection closing,
                // which it does not do in time.
                connection.Send("HTTP/1.0 200 OK\r\n\r\n");
                for (int i = 0; i < 40; ++i)
                    connection.Send(block);
                // Idle for 4 seconds against a limit of 2.5, so the client gives up before the
                // server closes. If the server closed first, the body would count as complete.
                connection.StayIdle(4000);
            });
        auto update = f.Open();
        update->Settings.host = Y("127.0.0.1:" + std::to_string(server.Port()));
        // Shortened from the default, and still long enough for the two replies that arrive whole.
        update->Settings.exchangeTimeLimit = 2500;
        ASSERT_TRUE(update->CheckForUpdates());
        // Begins after the index has been read, so the figure is that of the download and the
        // installation.
        const YCostProbe cost;
        EXPECT_EQ(update->ProcessSelected(), 0);
        EXPECT_EQ(YTestText(update->ErrorText), c.error);
        // However large the body, it never stood in memory whole.
        EXPECT_LT(cost.PeakGrowth(), int64_t(24) << 20);
        // The new file exists exactly in the case that expects no error.
        EXPECT_EQ(std::filesystem::exists(f.root / "main/files/new.txt"), c.error[0] == 0);
        // Nothing of the download is left beside the record.
        for (const auto& entry : std::filesystem::directory_iterator(f.root / "main"))
            EXPECT_TRUE(entry.path().filename() == "files" || entry.path().filename() == "setup.state")
                << entry.path();
    }
}

TEST(YUpdateServiceTest, AnUpdateKilledAtAnyStepLeavesEachFileAndTheRecordOldOrWhole)
{
    // No service here: the update's data is at hand, and the child processes copy nothing but the test.
    YEngineRoot root;
    // The two versions differ in size and content, so a file that is half one and half the other
    // matches neither.
    const std::string oldLibrary = YProgramBytes(1200000, 5);
    const std::string newLibrary = YProgramBytes(2500000, 6);
    std::filesystem::create_directories(root / "main/files");
    YTemporaryFolder::WriteFile(root / "main/files/lib.so", oldLibrary);
    std::filesystem::permissions(root / "main/files/lib.so", std::filesystem::perms(0755));
    YTemporaryFolder::WriteFile(
        root / "main/setup.state",
        YWithRoot(R"(<installation name="Q" mainpath="@ROOT@/main" time="2024-01-01 10:00:00">)"
                  R"(<files enabled="1" currentpath="@ROOT@/main/files"><file name="lib.so" op="create"/>)"
                  R"(</files></installation>)",
                  root.Path()));
    // Kept on disk to restore the installation for each step, while the map below holds the same
    // files in memory for comparison.
    std::filesystem::copy(root / "main", root / "before", std::filesystem::copy_options::recursive);
    const std::map<std::string, std::string> before = YFilesBelow(root / "main");
    const std::string package = YPackageBytes(
        R"(<update><files><file name="lib.so" op="create"/><file name="new.txt" op="create"/></files></update>)",
        {{"lib.so", newLibrary}, {"new.txt", "new"}});

    int kills = 0;
    int killsWhileWriting = 0;
    // The kill comes one step later each time until the update gets through, so the number of
    // steps does not have to be known. The loop is left only from inside.
    for (int step = 1;; ++step)
    {
        // Starts again from the old installation, so that a half finished step does not influence
        // the next one.
        std::filesystem::remove_all(root / "main");
        std::filesystem::copy(root / "before", root / "main", std::filesystem::copy_options::recursive);
        // The service runs in a child process, because the kill ends the process without any
        // cleanup and would take the test with it.
        const YChildEnd end = YRunInChild(
            [&]
            {
                YSetupInteraction interaction;
                YKillingProgress progress(step);
                YUpdateService update(Y(root / "main"), interaction, &progress);
                YMemoryStream data;
                data.Write(package.data(), int32_t(package.size()));
                YXmlItem entry("update");
                entry.SetAttribute("name", YString("Fix"));
                entry.SetAttribute("time", YString("2024-02-01 10:00:00"));
                update.InstallPackage(entry, data);
            });
        bool temporary = false;
        int renewed = 0;
        for (const auto& [name, bytes] : YFilesBelow(root / "main"))
        {
            // A temporary file of the writer may be left by a kill and may hold anything, so it is
            // noted and not compared.
            if (YIsWriterTemporary(name))
            {
                temporary = true;
                continue;
            }
            // The record counts as new only with both the new time and the new file in it. One
            // without the other would be a mixture, and it would fail the comparison below.
            const bool isNew = name == "files/lib.so"    ? bytes == newLibrary
                               : name == "files/new.txt" ? bytes == "new"
                               : name == "setup.state"
                                   ? bytes.find("time=\"2024-02-01 10:00:00\"") != std::string::npos &&
                                         bytes.find("new.txt") != std::string::npos
                                   : false;
            // There is no old "new.txt", so that file has to be complete as soon as it exists, and
            // a file with an unexpected name fails here too.
            auto old = before.find(name);
            EXPECT_TRUE(isNew || (old != before.end() && old->second == bytes))
                << "step " << step << ": " << name << " holds " << bytes.size() << " bytes";
            renewed += isNew ? 1 : 0;
        }
        // The loop above sees only files that exist, so a library or a record that vanished
        // between removing and replacing has to be looked for separately.
        EXPECT_TRUE(std::filesystem::exists(root / "main/files/lib.so")) << step;
        EXPECT_TRUE(std::filesystem::exists(root / "main/setup.state")) << step;
        if (end == YChildEnd::Finished)
        {
            // The library, the new file and the record.
            EXPECT_EQ(renewed, 3);
            break;
        }
        // Any other end of the child, such as an error of its own, would make the comparison above
        // meaningless.
        ASSERT_EQ(end, YChildEnd::Killed) << step;
        ++kills;
        killsWhileWriting += temporary ? 1 : 0;
        // Keeps the test from running without end if the update never finishes.
        ASSERT_LT(step, 500);
    }
    // Guards the test itself: with few kills, or none while a file was being written, the checks
    // above would pass without having shown anything.
    EXPECT_GT(kills, 10);
    EXPECT_GT(killsWhileWriting, 5);
}

TEST(YUpdateServiceTest, AReplyThatCannotBeReadIsSaidSoAndItsReasonLogged)
{
    struct Case
    {
        const char* name;
        std::string reply;
        const char* logged;
    };
    const std::string index = "<index><update name=\"A\" time=\"2024-02-01 10:00:00\"/></index>";
    // The first two are refused for a header that names an encoding, the third for a header line
    // that cannot be split. The fourth is a proper reply with text ahead of its first element, so
    // there it is the document reader that complains.
    const Case cases[] = {
        {"sent in chunks",
         "HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string("3e\r\n") + index +
             "\r\n0\r\n\r\n",
         "Transfer-Encoding: chunked is not read here."},
        {"compressed",
         "HTTP/1.0 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 4\r\n\r\n\x1f\x8b\x08\x00",
         "Content-Encoding: gzip is not read here."},
        {"a header line without a colon", "HTTP/1.0 200 OK\r\nJunk line\r\n\r\n" + index,
         "YHTTPStream invalid HTTP reply header line."},
        {"a body that is no document", YTestWebService::Ok("1a3\r\n" + index),
         "Text outside of any element."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YUpdateFixture f;
        f.service.Set("/downloadupdate/?name=P1mac&op=getindex", c.reply);
        auto update = f.Open();
        // The user gets the same sentence for all four, as the technical reason would not help;
        // that goes to the log.
        const YException error = YCatchException([&] { update->CheckForUpdates(); });
        EXPECT_EQ(YTestText(error.message),
                  "The update server's reply could not be read. Please try again later.");
        EXPECT_TRUE(update->Updates.empty());
        // The service is destroyed before the log file is read.
        update.reset();
        const std::string log = YTemporaryFolder::ReadFile(f.root / "userdata/Vornaxis/InstallerLog.txt");
        // The line break belongs to the search, so the reason has to end the line with nothing
        // added behind it.
        EXPECT_NE(log.find(std::string("The update server's reply could not be read: ") + c.logged + "\n"),
                  std::string::npos)
            << log;
    }
}
