// Tests of YPresetManagerBase::PerformOnlineExchange against a scripted exchange server on 127.0.0.1.
#include "YPresetTestSupport.h"
#include "presets/YPresetManagerBase.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"
#include "text/net/YTestServer.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Connection failures, unusable replies and refused uploads all end in this one message.
const char* const kNoAccess = "Could not access the preset exchange server.";

// The length is taken from the body, so an empty or binary body still makes a well-formed reply.
// Tests that need a broken reply write the header themselves.
std::string Reply(const std::string& body, const std::string& status = "200 OK")
{
    return "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A deflated document, as the service may send it.
std::string Deflated(const std::string& document)
{
    // Parsing first lets a test write its document as plain text and still send the compressed
    // form.
    YXmlItem item = YParsePresetXml(document);
    YMemoryStream stream;
    item.SaveCompressedToStream(stream, "utf-8");
    // The size is passed along because compressed data can contain zero bytes, which would end the
    // string early.
    return std::string(static_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
}

// The body of a recorded request.
std::string Body(const std::string& request)
{
    const size_t end = request.find("\r\n\r\n");
    // The four characters skipped are the line ends that close the header. A request without them
    // gives an empty body.
    return end == std::string::npos ? std::string() : request.substr(end + 4);
}

// The document sent in the "data" field of a send request (hexadecimal text of a deflated document).
YXmlItem SentDocument(const std::string& request)
{
    const std::string body = Body(request);
    const size_t data = body.find("&data=");
    YMemoryStream stream;
    // Two hexadecimal digits of the field become one byte of the compressed document. The 6 above
    // is the length of "&data=".
    stream.WriteHexText(YString::FromUTF8(body.substr(data + 6).c_str()));
    stream.Seek(0, YStream::SeekBegin);
    YXmlItem document;
    document.LoadFromStream(stream);
    return document;
}

// Gives each test its own data folders, a recording view and a manager set up for the exchange. A
// test writes the presets file, starts a scripted server, runs the exchange and then compares the
// requests, the stored file and the returned count or message.
class YPresetManagerBaseExchangeTest : public ::testing::Test
{
protected:
    YPresetManagerBaseExchangeTest()
    {
        // The family names both the file, "YQuandelpresets.xml", and the id sent in the requests.
        manager.FamilyId = "YQuandel";
        manager.ExchangeLimits.connectTimeout = 2000;
        // Short limits in milliseconds keep the tests with a silent or broken server quick.
        manager.ExchangeLimits.ioTimeout = 300;
        manager.ExchangeLimits.headerTimeLimit = 1000;
    }

    // A server answering its connections in order with the given replies (a connection beyond them is
    // closed after its request).
    static YTestServer::Handler Script(std::vector<std::string> replies)
    {
        // The replies are captured by value, because the handler is used after this function and
        // its parameter are gone.
        return [replies](YTestServer::Connection& connection)
        {
            connection.ReadRequest();
            // An exchange uses one connection for each request: index 0 receives the presets and
            // index 1 uploads the user's own.
            if (connection.Index() < int(replies.size()))
                connection.Send(replies[size_t(connection.Index())]);
        };
    }
    YString Url(const YTestServer& server) const
    {
        return YString::FromUTF8(
            ("http://127.0.0.1:" + std::to_string(server.Port()) + "/yonlinepresetexchange.php").c_str());
    }
    // Returns the number of received presets that were added, and lets exceptions through for the
    // tests to catch.
    int32_t Exchange(YTestServer& server)
    {
        return YPresetManagerBase::PerformOnlineExchange(manager, Url(server), nullptr);
    }

    void WritePresets(const std::string& text) { folders.WriteUserFile("YQuandelpresets.xml", text); }
    std::string ReadPresets() const { return folders.ReadUserFile("YQuandelpresets.xml"); }
    YXmlItem StoredDocument() const { return YParsePresetXml(ReadPresets()); }

    // Declared before the manager, so the folders exist when it is built and are still there when
    // it is destroyed.
    YPresetDataFolders folders;
    YRecordingPresetView view;
    YPresetManagerBase manager;
};
} // namespace

TEST_F(YPresetManagerBaseExchangeTest, ReceivedPresetsFromTheStoredIndexOnAreMergedAndOwnOnesSent)
{
    // "Mine" and "Warm" are the user's own and get sent. "Preset 12" and the empty name stay
    // behind, "Old" has an index from an earlier exchange and "Offered" has the 0 that marks a
    // preset already offered.
    WritePresets("<r ExchangeIndex=\"5\"><preset name=\"Mine\" value=\"1\"/><preset name=\"Preset 12\"/>"
                 "<preset name=\"\"/><preset name=\"Old\" ExchangeIndex=\"2\"/><preset name=\"Offered\" "
                 "ExchangeIndex=\"0\"/><Directory Name=\"D\"><preset name=\"Warm\"/></Directory>"
                 "<Directory Name=\"E\"><Directory/></Directory></r>");
    YTestServer server(Script(
        {Reply("<any><preset name=\"three\" ExchangeIndex=\"3\"/><preset name=\"five\" ExchangeIndex=\"5\"/>"
               "<preset name=\"none\"/><Directory Name=\"d\"><preset name=\"eight\" ExchangeIndex=\"8\"/>"
               "<preset name=\"WARM\" ExchangeIndex=\"7\"/></Directory></any>"),
         Reply(" ok \r\nmore")}));
    // Of the five received, "three" lies below the stored index 5, "none" has no index and "WARM"
    // exists already as "Warm". That leaves "five" and "eight".
    EXPECT_EQ(2, Exchange(server));

    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(2u, requests.size());
    const std::string host = "Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n";
    // The body "id=YQuandel&cmd=receive" has 23 characters, which is the length announced in the
    // header.
    EXPECT_EQ(
        "POST /yonlinepresetexchange.php HTTP/1.0\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: 23\r\n" +
            host + "Connection: Close\r\n\r\nid=YQuandel&cmd=receive",
        requests[0]);
    // 78DA is the start of a zlib stream in hexadecimal, so the document travels compressed.
    EXPECT_EQ("id=YQuandel&cmd=send&data=78DA", Body(requests[1]).substr(0, 30));
    // Only the user's own named presets travel; folders left empty without attributes go.
    YXmlItem sent = SentDocument(requests[1]);
    EXPECT_EQ("5", YTestText(sent.GetAttribute("ExchangeIndex", "")));
    // This attribute changes with each run, so it is taken out before the exact comparison.
    sent.RemoveAttribute("LastOnlineExchange");
    // The empty folder inside "E" is dropped, while "E" itself stays because it has a name.
    EXPECT_EQ("<r ExchangeIndex=\"5\"><preset name=\"Mine\" value=\"1\"/><Directory Name=\"D\">"
              "<preset name=\"Warm\"/></Directory><Directory Name=\"E\"/></r>",
              YCompactXml(sent));

    YXmlItem stored = StoredDocument();
    EXPECT_FALSE(stored.GetAttribute("LastOnlineExchange", "").IsEmpty());
    stored.RemoveAttribute("LastOnlineExchange");
    // The highest index received is 8, so the file continues from 9, and the two new presets carry
    // that 9 as well. The user's own presets now have 0, which keeps them out of the next upload.
    // The received folder "d" is merged into "D" without regard to case.
    EXPECT_EQ("<r ExchangeIndex=\"9\"><preset ExchangeIndex=\"0\" name=\"Mine\" value=\"1\"/>"
              "<preset ExchangeIndex=\"0\" name=\"Preset 12\"/><preset ExchangeIndex=\"0\" name=\"\"/>"
              "<preset ExchangeIndex=\"2\" name=\"Old\"/><preset ExchangeIndex=\"0\" name=\"Offered\"/>"
              "<Directory Name=\"D\"><preset ExchangeIndex=\"0\" name=\"Warm\"/>"
              "<preset ExchangeIndex=\"9\" name=\"eight\"/></Directory><Directory "
              "Name=\"E\"><Directory/></Directory>"
              "<preset ExchangeIndex=\"9\" name=\"five\"/></r>",
              YCompactXml(stored));
    EXPECT_EQ((std::vector<std::string>{"open 5 Searching for internet connection for online preset exchange",
                                        "level 1", "info Performing online preset exchange", "level 2",
                                        "level 3", "level 4", "level 5", "level 5", "close"}),
              view.progress);
}

TEST_F(YPresetManagerBaseExchangeTest, WithoutOwnPresetsNothingIsSentAndAMissingFileIsMade)
{
    // One scripted reply is enough, as there is no second request without presets to send. The
    // compressed reply is accepted just like plain XML.
    YTestServer server(Script({Reply(Deflated("<p><preset name=\"a\" ExchangeIndex=\"4\"/></p>"))}));
    EXPECT_EQ(1, Exchange(server));
    EXPECT_EQ(1u, server.Requests().size());
    YXmlItem stored = StoredDocument();
    stored.RemoveAttribute("LastOnlineExchange");
    // The file is made with the root "presets", and the received index 4 leads to 5 as the next
    // one.
    EXPECT_EQ("<presets ExchangeIndex=\"5\"><preset ExchangeIndex=\"5\" name=\"a\"/></presets>",
              YCompactXml(stored));
}

TEST_F(YPresetManagerBaseExchangeTest, AnAnswerWithOnlyAnAttributeAddsNothing)
{
    WritePresets("<r ExchangeIndex=\"5\"><preset name=\"x\" ExchangeIndex=\"1\"/></r>");
    // An attribute on the root is enough for a valid answer, whereas a root with neither
    // attributes nor content counts as a bad reply in the next test.
    YTestServer server(Script({Reply("<p version=\"1\"/>")}));
    EXPECT_EQ(0, Exchange(server));
    EXPECT_EQ("1", YTestText(StoredDocument().GetAttribute("ExchangeIndex", "")));
}

TEST_F(YPresetManagerBaseExchangeTest, EveryBadReplyOnlyRecordsTheAttempt)
{
    const std::string before = "<r ExchangeIndex=\"2\"><preset name=\"mine\" value=\"1\"/></r>";
    struct Case
    {
        const char* what;
        std::string reply; // empty: the server closes without a reply
        bool silent = false;
    } cases[] = {
        {"no reply", ""},
        {"status", Reply("<p><preset name=\"a\"/></p>", "500 Internal Server Error")},
        {"header", "garbage\r\n\r\n"},
        {"too large", Reply("<p>" + std::string(2000, ' ') + "</p>")},
        {"short body", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n<p/>"},
        {"not xml", Reply("plain words")},
        {"bad deflate", Reply("\x78\xDA\x01\x02\x03")},
        {"empty root", Reply("<p></p>")},
        {"nameless preset", Reply("<p><preset ExchangeIndex=\"3\"/></p>")},
        {"index too large", Reply("<p><preset name=\"a\" ExchangeIndex=\"2147483647\"/></p>")},
        {"folder without name",
         Reply("<p><Directory><preset name=\"a\" ExchangeIndex=\"3\"/></Directory></p>")},
        {"silent", "", true},
    };
    // The reply of the "too large" case has more than 2000 bytes and exceeds this limit, while the
    // other replies stay below it.
    manager.ExchangeLimits.maxBodySize = 1000;
    for (const Case& c : cases)
    {
        // Each failed run adds the time of the attempt to the file, so every case starts from a
        // fresh one.
        WritePresets(before);
        YTestServer server(
            [&c](YTestServer::Connection& connection)
            {
                connection.ReadRequest();
                // Staying idle for 2000 ms outlasts the client's read limit of 300 ms, so the
                // client gives up first.
                if (c.silent)
                    connection.StayIdle(2000);
                else
                    connection.Send(c.reply);
            });
        EXPECT_EQ(kNoAccess, YTestText(YCatchException([&] { Exchange(server); }).message)) << c.what;
        // Under load the client's short read limit can end the exchange before the server thread has
        // recorded the request it read.
        EXPECT_TRUE(server.WaitForRequests(1)) << c.what;
        // A failed receive ends the exchange, so the user's own preset is not uploaded.
        EXPECT_EQ(1u, server.Requests().size()) << c.what;
        YXmlItem stored = StoredDocument();
        EXPECT_FALSE(stored.GetAttribute("LastOnlineExchange", "").IsEmpty()) << c.what;
        stored.RemoveAttribute("LastOnlineExchange");
        // Apart from the time of the attempt the file is unchanged: the index stays 2, and "mine"
        // is not marked as offered.
        EXPECT_EQ(before, YCompactXml(stored)) << c.what;
    }

    WritePresets(before);
    // Nothing listens on this port, so here the connection itself fails and not the reply.
    const YString url = YString::FromUTF8(
        ("http://127.0.0.1:" + std::to_string(YTestServer::ClosedPort()) + "/yonlinepresetexchange.php")
            .c_str());
    EXPECT_EQ(
        kNoAccess,
        YTestText(YCatchException([&] { YPresetManagerBase::PerformOnlineExchange(manager, url, nullptr); })
                      .message));
}

TEST_F(YPresetManagerBaseExchangeTest, OnlyAnOKFirstLineAcceptsTheUpload)
{
    const std::string before = "<r><preset name=\"mine\" value=\"1\"/></r>";
    // The first line of the answer must be "OK" as a whole, with outer blanks and case ignored.
    // "OK then" has more text, "\nOK" has an empty first line, and a 403 status spoils even a
    // correct body.
    struct Case
    {
        std::string reply;
        bool accepted;
    } cases[] = {
        {Reply("OK"), true},
        {Reply("ok\n"), true},
        {Reply("  OK  \r\n"), true},
        {Reply("OK then"), false},
        {Reply("\nOK"), false},
        {Reply(""), false},
        {Reply("OK", "403 Forbidden"), false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        WritePresets(before);
        // The first reply is good in every case, so the outcome depends on the answer to the
        // upload alone.
        YTestServer server(Script({Reply("<p><preset name=\"in\" ExchangeIndex=\"1\"/></p>"), c.reply}));
        if (c.accepted)
        {
            EXPECT_EQ(1, Exchange(server)) << c.reply;
            EXPECT_NE(std::string::npos, ReadPresets().find("name=\"in\"")) << c.reply;
        }
        else
        {
            EXPECT_EQ(kNoAccess, YTestText(YCatchException([&] { Exchange(server); }).message)) << c.reply;
            // A refused upload leaves the file exactly as it was. Neither the received preset nor
            // the time of the attempt is stored, unlike after a failed receive.
            EXPECT_EQ(before, ReadPresets()) << c.reply;
        }
        // Both requests are made in each case, which shows that the run got as far as the upload.
        EXPECT_EQ(2u, server.Requests().size()) << c.reply;
    }
}

TEST_F(YPresetManagerBaseExchangeTest, AnOwnPresetWithoutNameStopsTheRunBeforeWriting)
{
    // The name attribute is missing altogether. An empty name, as in the first test, merely keeps
    // a preset out of the upload.
    const std::string before = "<r><preset value=\"1\"/></r>";
    WritePresets(before);
    YTestServer server(Script({Reply("<p><preset name=\"in\" ExchangeIndex=\"1\"/></p>")}));
    // The error is about the user's own file, so its message comes through and is not replaced by
    // the one about the server.
    EXPECT_EQ("Could not find required attribute (name).",
              YTestText(YCatchException([&] { Exchange(server); }).message));
    EXPECT_EQ(before, ReadPresets());
}

TEST_F(YPresetManagerBaseExchangeTest, ADamagedFileStopsTheRunBeforeAnyRequest)
{
    // The preset element is never closed, so the file cannot be parsed.
    const std::string damaged = "<r><preset name=\"mine\"></r>";
    WritePresets(damaged);
    YTestServer server(Script({Reply("<p><preset name=\"in\" ExchangeIndex=\"1\"/></p>")}));
    // The message names the full path. Stopping here keeps a damaged file from being replaced by a
    // new one holding just the received presets.
    EXPECT_EQ("The presets file \"" + folders.UserFile("YQuandelpresets.xml") +
                  "\" is damaged and was not changed.",
              YTestText(YCatchException([&] { Exchange(server); }).message));
    // The stored file is read before the network is used, so the server sees no connection, and no
    // progress is shown either.
    EXPECT_EQ(0, server.Connections());
    EXPECT_EQ(damaged, ReadPresets());
    EXPECT_TRUE(view.progress.empty());
}
