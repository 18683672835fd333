// Tests of YPlatformReport: agreement and address, the values and the key, the seven-day rule, the form
// post to a scripted server on 127.0.0.1, the "OK" check, the report file and the report thread.
#include "effectbase/YPlatformReport.h"

#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "presets/YPresetTestSupport.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"
#include "text/locale/YDateTime.h"
#include "text/net/YTestServer.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A local date and time `seconds` after the current one (negative: before), as the report file writes it.
std::string DateFromNow(int64_t seconds)
{
    // The moment is handled as one count of seconds, so an offset that crosses midnight also moves
    // the date. A day has 86400 seconds: the quotient is the day number and the remainder the time
    // of day. A remainder of 45296 gives hour 12, minute 754 % 60 = 34 and second 56.
    const int64_t total = YDateTime::GetCurrent().GetSeconds() + seconds;
    YDateTime date;
    date.SetDateFromDayNumber(total / 86400);
    const int64_t inDay = total % 86400;
    date.hour = int8_t(inDay / 3600);
    date.minute = int8_t(inDay / 60 % 60);
    date.second = int8_t(inDay % 60);
    return YTestText(date.ToText());
}

// The body of a recorded request (after its empty line).
std::string Body(const std::string& request)
{
    // The separator is four characters long, which the + 4 steps over. A request without it gives
    // an empty string instead of a substr with an invalid position.
    const size_t at = request.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : request.substr(at + 4);
}

// A server that answers every request with `status` and `body`.
YTestServer::Handler Replying(const std::string& status, const std::string& body)
{
    // Both strings are captured by value, because the server calls the handler after this function
    // has returned and its reference parameters may be gone.
    return [status, body](YTestServer::Connection& connection)
    {
        connection.ReadRequest();
        // The length is taken from the body itself, so "OK\r\n" announces 4 bytes and an empty
        // body announces 0.
        connection.Send("HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\n\r\n" + body);
        connection.Close();
    };
}

// Waits until the started report finished its work (at most 5 seconds), then joins its thread.
void FinishReport()
{
    for (int i = 0; i < 500 && YPlatformReport::IsReportRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // This check does not end the function, so a report that is still running after the wait fails
    // the test and is nevertheless stopped and joined by the next call.
    EXPECT_FALSE(YPlatformReport::IsReportRunning());
    YPlatformReport::StopRunningReport();
}

// The members are constructed in the order of their declaration, before the constructor's body, so
// the folders exist when the body asks them for the report file's path. GoogleTest makes a new
// fixture for each test, so a changed value does not reach the next one.
class YPlatformReportTest : public ::testing::Test
{
protected:
    YPlatformReportTest()
    {
        values.host = "Bitwig";
        values.interfaceIndex = 1;
        values.editorMode = 2;
        values.style = "Dark Blue";
        values.product = "YQuandel";
        // This lies above 2147483647, the largest signed 32-bit number, so a signed conversion on
        // the way to the form would show up as a minus sign in the hw field.
        values.machineNumber = 3735928559u;
        values.serverHost = "127.0.0.1";
        values.filePath = YString::FromUTF8(folders.UserFile(YPlatformReport::FileName).c_str());
        // The user data folder exists, as the module makes it.
        folders.WriteUserFile("placeholder", "");
    }
    // The provider is set through a static call and does not belong to the fixture. Clearing it
    // keeps the style of one test out of the keys of the following ones.
    ~YPlatformReportTest() override { YPlatformReport::SetStyleProvider(nullptr); }

    // The key is computed from the present values at each call, so it follows a change of the
    // style. A test that needs the earlier key must store it first.
    std::string Key() const { return YTestText(YPlatformReport::GetCombinationKey(values)); }
    void WriteReportFile(const std::string& attributes)
    {
        folders.WriteUserFile(YPlatformReport::FileName, "<PlatformReport " + attributes + "/>");
    }
    // Reads the file again at each call, so it shows what the last send left there. "none" stands
    // for a combination without an attribute.
    std::string StoredDate()
    {
        YXmlItem root;
        root.LoadFromFile(values.filePath);
        return YTestText(root.GetAttribute(YString::FromUTF8(Key().c_str()), "none"));
    }
    // Sends the report to `server`.
    void Send(YTestServer& server)
    {
        // Each test server has its own port, so the port must be copied before the send. The send
        // runs on the calling thread, and the tests look at the server and the file right after
        // it.
        values.serverPort = server.Port();
        YPlatformReport::SendPlatformReport(values);
    }

    YEffectBaseConfiguration configuration;
    YPresetDataFolders folders;
    YPlatformReportValues values;
};
} // namespace

TEST_F(YPlatformReportTest, TheFieldsArePostedInOrderAndTheDateRecordedAfterOK)
{
    YTestServer server(Replying("200 OK", "OK\r\n"));
    Send(server);
    // A fatal check, as the next line reads the first request and would go out of range if there
    // were none.
    ASSERT_EQ(1u, server.Requests().size());
    const std::string request = server.Requests()[0];
    // The 31 characters include the space after the path, so a longer path or an added query would
    // fail here too.
    EXPECT_EQ("POST /submitplatformreport.php ", request.substr(0, 31));
    EXPECT_EQ("hw=3735928559&os=1&host=Bitwig&sw=YQuandel&bit=1&interface=1&editormode=2&style=Dark%20Blue",
              Body(request));
    // The key keeps only the style's letters and digits, as it names an attribute of the file.
    EXPECT_EQ("Bitwig_1_1_2_DarkBlue", Key());
    // The first ten characters are compared, which leaves out the time of day, as that may move on
    // between the send and this line.
    EXPECT_EQ(DateFromNow(0).substr(0, 10), StoredDate().substr(0, 10));
}

TEST_F(YPlatformReportTest, OnlyASuccessfulReplyWhoseFirstLineIsOKRecordsTheDate)
{
    // The first line must equal OK, in capitals or small letters, and what follows it is ignored,
    // so "ok\nmore" passes. "OK " fails for its trailing space, "\nOK" because its first line is
    // empty, and an OK body does not make up for status 500.
    struct Case
    {
        const char* status;
        const char* body;
        bool recorded;
    } cases[] = {
        {"200 OK", "OK", true},    {"200 OK", "ok\nmore", true}, {"200 OK", "OK\r\n", true},
        {"200 OK", "OK ", false},  {"200 OK", "Refused", false}, {"500 Server Error", "OK", false},
        {"200 OK", "\nOK", false},
    };
    for (const Case& c : cases)
    {
        // The file is written anew for each case. A date recorded by an earlier case would
        // otherwise hold back the next report, and the server would count no connection.
        WriteReportFile("Other=\"x\"");
        YTestServer server(Replying(c.status, c.body));
        Send(server);
        EXPECT_EQ(1, server.Connections()) << c.body;
        EXPECT_EQ(c.recorded, StoredDate() != "none") << c.status << " " << c.body;
    }
}

TEST_F(YPlatformReportTest, AnEmptyReplyThrowsAndLeavesTheFileAlone)
{
    WriteReportFile("Other=\"x\"");
    YTestServer server(Replying("200 OK", ""));
    values.serverPort = server.Port();
    // A reply without any line is an error and not a refusal: the "\nOK" case above returns
    // normally, while this one throws before the file is touched.
    const YException error = YCatchException([&] { YPlatformReport::SendPlatformReport(values); });
    EXPECT_EQ("Could not load a line from stream.", YTestText(error.message));
    EXPECT_EQ("<PlatformReport Other=\"x\"/>", folders.ReadUserFile(YPlatformReport::FileName));
}

TEST_F(YPlatformReportTest, ACombinationIsReportedAgainOnlySevenDaysAfterItsDate)
{
    // Seven days are 604800 seconds. The age 604790 is ten seconds short, which leaves time for
    // the test to reach the send, and 604810 is ten seconds past. A future date has a negative age
    // and so counts as recent, while a text that is no date counts as none.
    struct Case
    {
        const char* name;
        std::string stored;
        bool sent;
    } cases[] = {
        {"a moment short of seven days", DateFromNow(-604790), false},
        {"seven days and more", DateFromNow(-604810), true},
        {"a date in the future", DateFromNow(3600), false},
        {"an unreadable date", "yesterday", true},
        {"no date", "", true},
    };
    for (const Case& c : cases)
    {
        YXmlItem root("PlatformReport");
        // The "no date" case leaves the attribute out altogether instead of storing an empty one.
        if (!c.stored.empty())
            root.SetAttribute(YPlatformReport::GetCombinationKey(values),
                              YString::FromUTF8(c.stored.c_str()));
        root.SaveToFile(values.filePath, false, "utf-8");

        YTestServer server(Replying("200 OK", "OK"));
        Send(server);
        EXPECT_EQ(c.sent ? 1 : 0, server.Connections()) << c.name;
        // A report that was sent replaces the date with today's, and one that was held back leaves
        // the stored date as it was.
        EXPECT_EQ(c.sent ? DateFromNow(0).substr(0, 10) : c.stored.substr(0, 10), StoredDate().substr(0, 10))
            << c.name;
    }
}

TEST_F(YPlatformReportTest, EachCombinationKeepsItsOwnDate)
{
    YTestServer server(Replying("200 OK", "OK"));
    Send(server);
    // Stored now, because Key() would give the other style's key after the next assignment.
    const std::string first = Key();
    values.style = "Light <grey>";
    Send(server);
    // The first style is not reported again.
    values.style = "Dark Blue";
    Send(server);
    // Three sends make two connections: the third finds the date that the first one recorded under
    // its own key.
    EXPECT_EQ(2, server.Connections());
    YXmlItem root;
    root.LoadFromFile(values.filePath);
    EXPECT_TRUE(root.HasAttribute(YString::FromUTF8(first.c_str())));
    // The space and the angle brackets of "Light <grey>" are dropped, as they could not stand in
    // an XML attribute's name.
    EXPECT_TRUE(root.HasAttribute("Bitwig_1_1_2_Lightgrey"));
}

TEST_F(YPlatformReportTest, ADamagedReportFileIsReportedFromButNeverOverwritten)
{
    // No date can be read from this text, so the report goes out. The result is not recorded, and
    // the file keeps its bytes.
    folders.WriteUserFile(YPlatformReport::FileName, "<PlatformReport <<");
    YTestServer server(Replying("200 OK", "OK"));
    Send(server);
    EXPECT_EQ(1, server.Connections());
    EXPECT_EQ("<PlatformReport <<", folders.ReadUserFile(YPlatformReport::FileName));
}

TEST_F(YPlatformReportTest, TheMachineNumberIsTheLowWordOfTheIdentifiersMD5)
{
    // MD5("") = D41D8CD98F00B204E9800998ECF8427E; MD5("abc") = 900150983CD24FB0D6963F7D28E17F72.
    EXPECT_EQ(0xECF8427Eu, YPlatformReport::ComputeMachineNumber(""));
    // The number is made of the digest's last eight hexadecimal digits in the order they are
    // written: ...28E17F72 becomes 0x28E17F72.
    EXPECT_EQ(0x28E17F72u, YPlatformReport::ComputeMachineNumber("abc"));
}

TEST_F(YPlatformReportTest, NothingIsCollectedWithoutAgreementAndAnAddress)
{
    // Agreement is the value "1" exactly, so "2" is refused like "0" or a missing attribute. An
    // address without a port gets 80, and from a full URL the scheme and the path are cut off,
    // which leaves reports.example and 8080.
    struct Case
    {
        const char* enabled;
        const char* server;
        bool collected;
        const char* host;
        uint32_t port;
    } cases[] = {
        {nullptr, "127.0.0.1:81", false, "", 80},
        {"0", "127.0.0.1:81", false, "", 80},
        {"2", "127.0.0.1:81", false, "", 80},
        {"1", nullptr, false, "", 80},
        {"1", "", false, "", 80},
        {"1", "127.0.0.1", true, "127.0.0.1", 80},
        {"1", "http://reports.example:8080/ignored", true, "reports.example", 8080},
    };
    YVornaxisAudioEffectPlugin plugin;
    for (const Case& c : cases)
    {
        YXmlItem configurationItem("Configuration");
        if (c.enabled != nullptr)
            configurationItem.SetAttribute("PlatformReportEnabled", c.enabled);
        if (c.server != nullptr)
            configurationItem.SetAttribute("PlatformReportServer", c.server);
        YAudioPluginConfiguration::SavePluginConfiguration(configurationItem);
        YPlatformReportValues collected;
        EXPECT_EQ(c.collected, YPlatformReport::CollectValues(plugin, collected))
            << (c.server ? c.server : "-");
        if (c.collected)
        {
            EXPECT_EQ(c.host, YTestText(collected.serverHost));
            EXPECT_EQ(c.port, collected.serverPort);
        }
    }
}

TEST_F(YPlatformReportTest, CollectedValuesAreCopiesOfThePluginStyleAndInstallation)
{
    YXmlItem configurationItem("Configuration");
    configurationItem.SetAttribute("PlatformReportEnabled", "1");
    configurationItem.SetAttribute("PlatformReportServer", "127.0.0.1");
    YAudioPluginConfiguration::SavePluginConfiguration(configurationItem);
    // The provider supplies both the editor mode and the style's name, which the loop expects back
    // as 1 and "Graphite".
    YPlatformReport::SetStyleProvider([] { return YPlatformReport::Style{1, "Graphite"}; });

    // The host's name keeps its letters and digits, so "Studio One 6.5 (x64)!" becomes
    // "StudioOne65x64". VST3 gives interface 1 and AU gives 2, while AAX and None both give -1.
    struct Case
    {
        const char* hostName;
        YHostFormat format;
        const char* host;
        int32_t interfaceIndex;
    } cases[] = {
        {"Studio One 6.5 (x64)!", YHostFormat::VST3, "StudioOne65x64", 1},
        {"", YHostFormat::AAX, "", -1},
        {"Reaper", YHostFormat::None, "Reaper", -1},
        {"Live", YHostFormat::AU, "Live", 2},
    };
    // Zero means that no case has run yet, so the comparison starts with the second one.
    uint32_t machineNumber = 0;
    for (const Case& c : cases)
    {
        YVornaxisAudioEffectPlugin plugin;
        plugin.productName = "YQuandel";
        plugin.hostName = c.hostName;
        plugin.hostFormat = c.format;
        YPlatformReportValues collected;
        ASSERT_TRUE(YPlatformReport::CollectValues(plugin, collected));
        EXPECT_EQ(c.host, YTestText(collected.host));
        EXPECT_EQ(c.interfaceIndex, collected.interfaceIndex);
        EXPECT_EQ("YQuandel", YTestText(collected.product));
        EXPECT_EQ(1, collected.editorMode);
        EXPECT_EQ("Graphite", YTestText(collected.style));
        EXPECT_EQ(1, collected.bits);
        EXPECT_EQ(folders.UserFile("PlatformReport.xml"), YTestText(collected.filePath));
        // One installation, one number.
        if (machineNumber != 0)
        {
            EXPECT_EQ(machineNumber, collected.machineNumber);
        }
        machineNumber = collected.machineNumber;
    }
    // The number comes from the stored random identifier, never from the hardware.
    YXmlItem stored;
    // The configuration saved at the start had no InstallationID, so finding one here shows that
    // collecting the values created and stored it.
    YAudioPluginConfiguration::LoadPluginConfiguration(stored);
    const YString identifier = stored.GetAttribute("InstallationID", YString());
    EXPECT_EQ(32, identifier.GetLength());
    EXPECT_EQ(YPlatformReport::ComputeMachineNumber(identifier), machineNumber);
    // An empty host name makes a key that starts with "_".
    EXPECT_EQ("_-1_1_0_", YTestText(YPlatformReport::GetCombinationKey(YPlatformReportValues{})));
}

TEST_F(YPlatformReportTest, AnInvalidStoredIdentifierIsReplaced)
{
    // The four texts are empty, too short, not hexadecimal, and one digit too long with 33
    // characters.
    for (const char* stored :
         {"", "12", "ZZ000000000000000000000000000000", "0123456789abcdef0123456789ABCDEF0"})
    {
        YXmlItem configurationItem("Configuration");
        configurationItem.SetAttribute("InstallationID", stored);
        YAudioPluginConfiguration::SavePluginConfiguration(configurationItem);
        const YString identifier = YAudioPluginConfiguration::LoadInstallationID();
        EXPECT_EQ(32, identifier.GetLength()) << stored;
        EXPECT_NE(stored, YTestText(identifier));
        // A second load returns the same identifier, so the replacement was saved and is not drawn
        // again at each call.
        EXPECT_EQ(YTestText(identifier), YTestText(YAudioPluginConfiguration::LoadInstallationID()))
            << stored;
    }
    // A valid identifier has 32 hexadecimal digits. Small and capital letters may be mixed, and
    // they come back unchanged.
    const YString kept = "0123456789abcdef0123456789ABCDEF";
    YXmlItem configurationItem("Configuration");
    configurationItem.SetAttribute("InstallationID", kept);
    YAudioPluginConfiguration::SavePluginConfiguration(configurationItem);
    EXPECT_EQ(YTestText(kept), YTestText(YAudioPluginConfiguration::LoadInstallationID()));
}

TEST_F(YPlatformReportTest, TheThreadReportsOnceAndIsJoinedWithoutAgreementNothingConnects)
{
    YTestServer server(Replying("200 OK", "OK"));
    YVornaxisAudioEffectPlugin plugin;
    plugin.productName = "YQuandel";
    plugin.hostName = "Bitwig";

    // Not allowed yet, then allowed without an address: no thread, no connection.
    EXPECT_FALSE(YPlatformReport::Start(plugin));
    YAudioPluginConfiguration::SavePlatformReportEnabled(true);
    EXPECT_FALSE(YPlatformReport::Start(plugin));
    EXPECT_EQ(0, server.Connections());

    // The stored configuration is loaded before the address is added, so that the agreement saved
    // above is still in the item when it is written back.
    YXmlItem configurationItem("Configuration");
    YAudioPluginConfiguration::LoadPluginConfiguration(configurationItem);
    configurationItem.SetAttribute("PlatformReportServer",
                                   "127.0.0.1:" + YString::FromInteger(int64_t(server.Port())));
    YAudioPluginConfiguration::SavePluginConfiguration(configurationItem);
    EXPECT_TRUE(YPlatformReport::Start(plugin));
    FinishReport();
    EXPECT_EQ(1, server.Connections());
    // No host format and no style provider are set here, which gives the -1, the 0 and the empty
    // end of the key. The =\" makes sure that the attribute's name ends there.
    EXPECT_NE(std::string::npos, folders.ReadUserFile("PlatformReport.xml").find("Bitwig_-1_1_0_=\""));

    // The date now keeps the same combination from being sent again.
    EXPECT_TRUE(YPlatformReport::Start(plugin));
    // Start returned true although nothing is sent this time, so its result tells that a thread
    // was started and not that a report went out. The date is checked in the report's own work.
    FinishReport();
    EXPECT_EQ(1, server.Connections());
}

TEST_F(YPlatformReportTest, AStillRunningReportIsStoppedAndJoined)
{
    // The server keeps the connection open without answering until the client gives up.
    YTestServer server(
        [](YTestServer::Connection& connection)
        {
            connection.ReadRequest();
            // The 20 seconds are far longer than the client's limits below, so it is the client
            // that ends the exchange.
            connection.StayIdle(20000);
        });
    values.serverPort = server.Port();
    // Stopping joins the thread, so these limits of 200 milliseconds bound how long the join can
    // wait for a server that does not answer.
    values.ioTimeout = 200;
    values.headerTimeLimit = 200;
    ASSERT_TRUE(YPlatformReport::StartWith(values));
    // Once the request has arrived the report is surely under way, so the second start meets a
    // running one and does not depend on timing.
    ASSERT_TRUE(server.WaitForRequests(1));
    // One report at a time.
    EXPECT_FALSE(YPlatformReport::StartWith(values));
    YPlatformReport::StopRunningReport();
    EXPECT_EQ(1, server.Connections());
    // No reply came, so no date was recorded and the file reads as empty.
    EXPECT_EQ("", folders.ReadUserFile("PlatformReport.xml"));
}
