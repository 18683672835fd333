// Tests of YHTTPStream against a server the test starts on 127.0.0.1: requests, replies, redirects, limits.
#include "text/net/YHTTPStream.h"

#include "YTestServer.h"
#include "core/YException.h"
#include "support/YTestText.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace
{

std::string Utf8(const YString& text)
{
    YCHARBuffer bytes = text.ToUTF8(false);
    return std::string(bytes.GetData(), size_t(bytes.GetSize()));
}

std::string HostLine(const YTestServer& server)
{
    return "Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n";
}

// The outcome of one exchange.
struct Outcome
{
    bool threw = false;
    int32_t code = 0;
    std::string message;
    bool success = false;
    int32_t status = -1;
    std::string body;
    int64_t size = 0;
};

using Parameters = YHTTPStream::PairList;

// Opens a GET (or POST) to the server, performs it and reads the whole body, with short time-outs.
Outcome Exchange(const YTestServer& server, const YString& path, const Parameters* parameters,
                 int32_t redirects, bool post = false,
                 const std::function<void(YHTTPStream&)>& configure = nullptr)
{
    Outcome outcome;
    YHTTPStream http;
    http.SetReadTimeout(300);
    http.SetWriteTimeout(1000);
    http.SetConnectTimeout(2000);
    if (configure)
        configure(http);
    try
    {
        if (post)
            http.OpenPost("127.0.0.1", path, parameters, server.Port());
        else
            http.OpenGet("127.0.0.1", path, parameters, server.Port());
        outcome.success = http.PerformRequest(redirects);
        outcome.status = http.GetStatus();
        outcome.size = http.GetSize();
        YMemoryStream body;
        YStream::CopyStream(http, body);
        outcome.body.assign(static_cast<const char*>(body.GetData()), size_t(body.GetSize()));
    }
    catch (const YException& e)
    {
        outcome.threw = true;
        outcome.code = e.code;
        outcome.message = YTestText(e.message);
        outcome.status = http.GetStatus();
    }
    return outcome;
}

// A server that answers every request with the given bytes and closes.
YTestServer::Handler Reply(const std::string& bytes)
{
    return [bytes](YTestServer::Connection& connection)
    {
        connection.ReadRequest();
        connection.Send(bytes);
    };
}

Parameters Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    Parameters list;
    for (const auto& pair : pairs)
        list.Add(new YAttribute(YString::FromUTF8(pair.first), YString::FromUTF8(pair.second)));
    return list;
}

} // namespace

TEST(YHTTPStreamTest, EncodersEscapeTheirCharacterSets)
{
    struct Case
    {
        const char* text;
        const char* path;
        const char* query;
    };
    const Case cases[] = {
        {"a b", "a%20b", "a%20b"},
        {"&%=?", "&%=?", "%26%25%3D%3F"},
        {"Az09", "Az09", "Az09"},
        {"/p/q.php", "/p/q.php", "%2Fp%2Fq%2Ephp"},
        {"\t\n", "%09%0A", "%09%0A"},
        {"\xC3\xA9", "%C3%A9", "%C3%A9"},
        {"\xE4\xB8\xAD", "%E4%B8%AD", "%E4%B8%AD"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        const YString text = YString::FromUTF8(c.text);
        EXPECT_EQ(YTestText(YHTTPStream::EncodePath(text)), c.path) << c.text;
        EXPECT_EQ(YTestText(YHTTPStream::EncodeQueryValue(text)), c.query) << c.text;
    }
}

TEST(YHTTPStreamTest, SplitURLFindsHostPathAndPort)
{
    struct Case
    {
        const char* url;
        const char* host;
        const char* path;
        uint32_t port;
    };
    const Case cases[] = {
        {"HTTP://h:8080/p/q", "h", "/p/q", 8080},
        {"http://example.org", "example.org", "/", 80},
        {"example.org/x", "example.org", "/x", 80},
        {"h:0/x", "h", "/x", 80},
        {"hTtP://h:/x?y=1", "h", "/x?y=1", 80},
        {"h:65535", "h", "/", 65535},
        {"h:00443/x", "h", "/x", 443},
    };
    for (const Case& c : cases)
    {
        YString host, path;
        uint32_t port = 0;
        YHTTPStream::SplitURL(YString::FromUTF8(c.url), host, path, port);
        EXPECT_EQ(YTestText(host), c.host) << c.url;
        EXPECT_EQ(YTestText(path), c.path) << c.url;
        EXPECT_EQ(port, c.port) << c.url;
    }
}

TEST(YHTTPStreamTest, SplitURLRefusesAPortItCannotReadAsWritten)
{
    for (const char* url : {"h:99999/x", "h:65536", "h:-1/x", "http://h:80a/x", "h: 80/x", "h:4294967376/x",
                            "h:99999999999999999999/x"})
    {
        SCOPED_TRACE(url);
        YString host, path;
        uint32_t port = 0;
        try
        {
            YHTTPStream::SplitURL(YString::FromUTF8(url), host, path, port);
            ADD_FAILURE() << "accepted as port " << port;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.code, YException::CodeHTTP);
            EXPECT_EQ(YTestText(e.message), "Invalid port in URL \"" + std::string(url) + "\".");
        }
    }
}

TEST(YHTTPStreamTest, GetSendsExactlyTheRequestLines)
{
    YTestServer server(Reply("HTTP/1.0 200 OK\n\n"));
    const Parameters parameters = Pairs({{"cmd", "check"}});
    const Outcome outcome = Exchange(server, "/a b", &parameters, 0);
    EXPECT_TRUE(outcome.success);
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(server.Requests()[0],
              "GET /a%20b?cmd=check HTTP/1.0\r\n" + HostLine(server) + "Connection: Close\r\n\r\n");
}

TEST(YHTTPStreamTest, OpenURLSendsTheAddressPathAndQueryToItsPort)
{
    YTestServer server(Reply("HTTP/1.0 200 OK\nContent-Length: 2\n\nok"));
    YHTTPStream http;
    http.SetReadTimeout(1000);
    http.OpenURL(YString::FromUTF8(
        ("http://127.0.0.1:" + std::to_string(server.Port()) + "/mirror/P/INDEX.ZIP?a=1&b=%20").c_str()));
    EXPECT_TRUE(http.PerformRequest(0));
    YMemoryStream body;
    YStream::CopyStream(http, body);
    EXPECT_EQ(body.GetSize(), 2);
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(server.Requests()[0], "GET /mirror/P/INDEX.ZIP?a=1&b=%20 HTTP/1.0\r\n" + HostLine(server) +
                                        "Connection: Close\r\n\r\n");
}

TEST(YHTTPStreamTest, PostSendsTheEncodedFormAsBody)
{
    struct Case
    {
        Parameters parameters;
        std::string body;
    };
    Case cases[] = {
        {Pairs({{"cmd", "receive"}, {"id", "12"}}), "cmd=receive&id=12"},
        {Pairs({{"note", "a&b=c d"}, {"who", "\xC3\xA9"}}), "note=a%26b%3Dc%20d&who=%C3%A9"},
        {Pairs({}), ""},
    };
    for (const Case& c : cases)
    {
        YTestServer server(Reply("HTTP/1.0 200 OK\n\n"));
        EXPECT_TRUE(Exchange(server, "/form.php", &c.parameters, 0, true).success);
        ASSERT_TRUE(server.WaitForRequests(1));
        EXPECT_EQ(server.Requests()[0], "POST /form.php HTTP/1.0\r\n"
                                        "Content-Type: application/x-www-form-urlencoded\r\n"
                                        "Content-Length: " +
                                            std::to_string(c.body.size()) + "\r\n" + HostLine(server) +
                                            "Connection: Close\r\n\r\n" + c.body);
    }
}

TEST(YHTTPStreamTest, GetValuesCannotInjectFields)
{
    YTestServer server(Reply("HTTP/1.0 200 OK\n\n"));
    const Parameters parameters = Pairs({{"a", "1&admin=1"}, {"b", "x y"}});
    Exchange(server, "/q", &parameters, 0);
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(server.Requests()[0].substr(0, server.Requests()[0].find('\n')),
              "GET /q?a=1%26admin%3D1&b=x%20y HTTP/1.0\r");
}

TEST(YHTTPStreamTest, ExtraRequestHeadersFollowConnectionWithoutControlCharacters)
{
    YTestServer server(Reply("HTTP/1.0 200 OK\n\n"));
    Exchange(server, "/", nullptr, 0, false,
             [](YHTTPStream& http) { http.AddRequestHeader("X-Test", "one\r\nInjected: yes"); });
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(server.Requests()[0], "GET / HTTP/1.0\r\n" + HostLine(server) +
                                        "Connection: Close\r\nX-Test: oneInjected: yes\r\n\r\n");
}

TEST(YHTTPStreamTest, RepliesAreParsedOrRefused)
{
    const std::string longLine(YHTTPStream::kMaxHeaderLine + 10, 'a');
    std::string manyHeaders = "HTTP/1.0 200 OK\n";
    for (int i = 0; i < YHTTPStream::kMaxHeaderCount + 1; ++i)
        manyHeaders += "X-" + std::to_string(i) + ": v\n";
    manyHeaders += "\n";

    struct Case
    {
        const char* name;
        std::string reply;
        bool threw;
        int32_t code;
        const char* message;
        bool success;
        int32_t status;
        int64_t size;
        const char* body;
    };
    const Case cases[] = {
        {"length in any case", "HTTP/1.0 200 OK\ncontent-LENGTH: 5\n\nhelloEXTRA", false, 0, "", true, 200, 5,
         "hello"},
        {"carriage returns", "HTTP/1.1 201 Created\r\nX: y\r\n\r\nbody", false, 0, "", true, 201, 0, "body"},
        {"not found", "HTTP/1.0 404 Not Found\n\nmissing", false, 0, "", false, 404, 0, "missing"},
        {"zero length", "HTTP/1.0 204 No Content\nContent-Length: 0\n\nignored", false, 0, "", true, 204, 0,
         ""},
        {"nothing at all", "", true, 513, "Invalid HTTP reply header.", false, -1, 0, ""},
        {"status without space", "HTTP/1.0200\n\n", true, 513, "Invalid HTTP reply header line.", false, -1,
         0, ""},
        {"header without end", "HTTP/1.0 200 OK\nX: y\n", true, 513, "YHTTPStream reading HTTP reply header.",
         false, 200, 0, ""},
        {"line without colon", "HTTP/1.0 200 OK\nbad line\n\n", true, 513,
         "YHTTPStream invalid HTTP reply header line.", false, 200, 0, ""},
        {"endless headers", manyHeaders, true, 513, "YHTTPStream reading HTTP reply header.", false, 200, 0,
         ""},
        {"long status line", "HTTP/1.0 200 " + longLine + "\n\n", true, 513,
         "Invalid HTTP reply header line.", false, -1, 0, ""},
        {"long header line", "HTTP/1.0 200 OK\nX: " + longLine + "\n\n", true, 513,
         "YHTTPStream invalid HTTP reply header line.", false, 200, 0, ""},
        {"huge length", "HTTP/1.0 200 OK\nContent-Length: 99999999999999\n\n", true, 513,
         "The HTTP reply is too large.", false, 200, 0, ""},
        {"length not a number", "HTTP/1.0 200 OK\nContent-Length: 12abc\n\n", true, 513,
         "YHTTPStream invalid HTTP reply header line.", false, 200, 0, ""},
        {"cut in the body", "HTTP/1.0 200 OK\nContent-Length: 100\n\nonly this", true, 512,
         "Could not read from socket stream.", false, 200, 0, ""},
        {"redirect without location", "HTTP/1.0 302 Found\n\n", true, 513, "Requested HTTP header not found.",
         false, 302, 0, ""},
        {"redirect to a port out of range", "HTTP/1.0 302 Found\nLocation: http://127.0.0.1:70000/x\n\n",
         true, 513, "Invalid port in URL \"http://127.0.0.1:70000/x\".", false, 302, 0, ""},
        // A NUL byte is no line end: it would end the header early and pass the rest off as the body.
        {"NUL starting a header line", std::string("HTTP/1.0 200 OK\n\0X: y\n\nbody", 27), true, 513,
         "YHTTPStream invalid HTTP reply header line.", false, 200, 0, ""},
        {"NUL inside a header line", std::string("HTTP/1.0 200 OK\nX: a\0b\n\nbody", 28), true, 513,
         "YHTTPStream invalid HTTP reply header line.", false, 200, 0, ""},
        {"NUL in the status line", std::string("HTTP/1.0 200 OK\0\n\nbody", 22), true, 513,
         "Invalid HTTP reply header line.", false, -1, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YTestServer server(Reply(c.reply));
        const Outcome outcome = Exchange(server, "/", nullptr, 1);
        EXPECT_EQ(outcome.threw, c.threw) << outcome.message;
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.status, c.status);
        if (!c.threw)
        {
            EXPECT_EQ(outcome.success, c.success);
            EXPECT_EQ(outcome.size, c.size);
            EXPECT_EQ(outcome.body, c.body);
        }
    }
}

TEST(YHTTPStreamTest, HeadersAreFoundByNameInAnyCase)
{
    YTestServer server(Reply("HTTP/1.0 200  Fine  \nZeta: 1\nalpha: 2\nMiddle : 3\n\n"));
    YHTTPStream http;
    http.SetReadTimeout(300);
    http.OpenGet("127.0.0.1", "/", nullptr, server.Port());
    EXPECT_TRUE(http.PerformRequest(0));
    EXPECT_EQ(YTestText(http.GetReason()), "Fine");
    EXPECT_EQ(YTestText(http.GetHeader("ALPHA")), "2");
    EXPECT_EQ(YTestText(http.GetHeader("middle")), "3");
    EXPECT_EQ(YTestText(http.GetHeader("zeta")), "1");
    ASSERT_EQ(http.GetReplyHeaders().GetCount(), 3);
    EXPECT_EQ(YTestText(http.GetReplyHeaders()[0]->name), "alpha");
    EXPECT_EQ(YTestText(http.GetReplyHeaders()[2]->name), "Zeta");
    try
    {
        http.GetHeader("Location");
        ADD_FAILURE() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.code, YException::CodeHTTP);
        EXPECT_EQ(YTestText(e.message), "Requested HTTP header not found.");
    }
}

TEST(YHTTPStreamTest, RedirectsStayOnTheSameHost)
{
    struct Case
    {
        const char* name;
        std::string location;
        int32_t redirects;
        bool followed;
        const char* secondLine;
    };
    const std::string self = "http://127.0.0.1:";
    const Case cases[] = {
        {"relative", "b.php", 1, true, "GET /api/b.php HTTP/1.0"},
        {"relative upwards", "../c.php", 1, true, "GET /c.php HTTP/1.0"},
        {"absolute path", "/root/d.php", 1, true, "GET /root/d.php HTTP/1.0"},
        {"not allowed", "b.php", 0, false, ""},
        {"other host", "http://example.invalid/x", 1, false, ""},
        {"other scheme", "https://127.0.0.1/x", 1, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YTestServer server(
            [&](YTestServer::Connection& connection)
            {
                connection.ReadRequest();
                if (connection.Index() == 0)
                    connection.Send("HTTP/1.0 302 Found\nLocation: " + c.location + "\n\nmoved");
                else
                    connection.Send("HTTP/1.0 200 OK\n\nhere");
            });
        const Parameters parameters = Pairs({{"k", "v"}});
        const Outcome outcome = Exchange(server, "/api/a.php", &parameters, c.redirects);
        EXPECT_FALSE(outcome.threw) << outcome.message;
        EXPECT_EQ(outcome.success, c.followed);
        EXPECT_EQ(outcome.status, c.followed ? 200 : 302);
        EXPECT_EQ(outcome.body, c.followed ? "here" : "moved");
        if (c.followed)
        {
            ASSERT_TRUE(server.WaitForRequests(2));
            const std::string second = server.Requests()[1];
            EXPECT_EQ(second.substr(0, second.find("\r\n")), c.secondLine);
        }
        EXPECT_EQ(server.Connections(), c.followed ? 2 : 1);
    }
}

TEST(YHTTPStreamTest, AbsoluteRedirectMustKeepHostAndPort)
{
    YTestServer other(Reply("HTTP/1.0 200 OK\n\nother"));
    for (bool samePort : {true, false})
    {
        SCOPED_TRACE(samePort);
        // The handler runs only once a client connected, so the port is known by then.
        std::atomic<uint16_t> port{0};
        YTestServer server(
            [&](YTestServer::Connection& connection)
            {
                connection.ReadRequest();
                if (connection.Index() == 0)
                    connection.Send("HTTP/1.0 301 Moved\nLocation: HTTP://127.0.0.1:" + std::to_string(port) +
                                    "/new\n\n");
                else
                    connection.Send("HTTP/1.0 200 OK\n\nnew");
            });
        port = samePort ? server.Port() : other.Port();
        const Outcome outcome = Exchange(server, "/old", nullptr, 3);
        EXPECT_EQ(outcome.success, samePort) << outcome.message;
        EXPECT_EQ(outcome.status, samePort ? 200 : 301);
        EXPECT_EQ(outcome.body, samePort ? "new" : "");
    }
    EXPECT_EQ(other.Connections(), 0);
}

TEST(YHTTPStreamTest, PostRedirectSendsTheBodyAgain)
{
    YTestServer server(
        [](YTestServer::Connection& connection)
        {
            connection.ReadRequest();
            connection.Send(connection.Index() == 0 ? "HTTP/1.0 302 Found\nLocation: /next\n\n"
                                                    : "HTTP/1.0 200 OK\n\ndone");
        });
    const Parameters parameters = Pairs({{"id", "7"}});
    const Outcome outcome = Exchange(server, "/first", &parameters, 2, true);
    EXPECT_TRUE(outcome.success);
    ASSERT_TRUE(server.WaitForRequests(2));
    const std::string second = server.Requests()[1];
    EXPECT_EQ(second.substr(0, second.find("\r\n")), "POST /next HTTP/1.0");
    EXPECT_EQ(second.substr(second.size() - 4), "id=7");
}

TEST(YHTTPStreamTest, RedirectLoopEndsAfterTheLimit)
{
    YTestServer server(Reply("HTTP/1.0 302 Found\nLocation: /loop\n\n"));
    const Outcome outcome = Exchange(server, "/loop", nullptr, 1000);
    EXPECT_FALSE(outcome.threw) << outcome.message;
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.status, 302);
    EXPECT_EQ(server.Connections(), YHTTPStream::kMaxRedirects + 1);
}

TEST(YHTTPStreamTest, BodyWithoutLengthStopsAtTheLimit)
{
    struct Case
    {
        size_t bodySize;
        bool threw;
    };
    const Case cases[] = {{16, false}, {17, true}, {5000, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bodySize);
        YTestServer server(Reply("HTTP/1.0 200 OK\n\n" + std::string(c.bodySize, 'b')));
        const Outcome outcome =
            Exchange(server, "/", nullptr, 0, false, [](YHTTPStream& http) { http.SetMaxBodySize(16); });
        EXPECT_EQ(outcome.threw, c.threw);
        if (c.threw)
        {
            EXPECT_EQ(outcome.code, YException::CodeHTTP);
            EXPECT_EQ(outcome.message, "The HTTP reply is too large.");
        }
        else
            EXPECT_EQ(outcome.body.size(), c.bodySize);
    }
}

TEST(YHTTPStreamTest, SilentOrSlowServersEndInAnError)
{
    struct Case
    {
        const char* name;
        YTestServer::Handler handler;
        int32_t code;
        const char* message;
    };
    const Case cases[] = {
        {"silent", [](YTestServer::Connection& connection) { connection.StayIdle(); }, 513,
         "Invalid HTTP reply header."},
        {"trickling header",
         [](YTestServer::Connection& connection)
         {
             connection.ReadRequest();
             connection.Trickle("HTTP/1.0 200 OK\nX-Slow: " + std::string(1000, 's') + "\n\n", 10);
         },
         513, "YHTTPStream reading HTTP reply header."},
        {"silent in the body",
         [](YTestServer::Connection& connection)
         {
             connection.ReadRequest();
             connection.Send("HTTP/1.0 200 OK\n\nstart");
             connection.StayIdle();
         },
         512, "Could not read from socket stream."},
        // Every byte comes well within the read time-out; only the deadline of the exchange ends it.
        {"trickling body",
         [](YTestServer::Connection& connection)
         {
             connection.ReadRequest();
             connection.Send("HTTP/1.0 200 OK\nContent-length: 1000\n\n");
             connection.Trickle(std::string(1000, 'b'), 10);
         },
         513, "The HTTP exchange took too long."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YTestServer server(c.handler);
        const Outcome outcome = Exchange(server, "/", nullptr, 0, false,
                                         [](YHTTPStream& http)
                                         {
                                             http.SetHeaderTimeLimit(300);
                                             http.SetExchangeTimeLimit(600);
                                         });
        EXPECT_TRUE(outcome.threw);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.message, c.message);
    }
}

TEST(YHTTPStreamTest, ClosedPortFailsBeforeSending)
{
    YHTTPStream http;
    http.SetConnectTimeout(2000);
    try
    {
        http.OpenGet("127.0.0.1", "/", nullptr, YTestServer::ClosedPort());
        ADD_FAILURE() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.code, YException::CodeNetwork);
        EXPECT_EQ(YTestText(e.message).rfind("Could not connect to a TCP server (host 127.0.0.1", 0), 0u);
    }
    EXPECT_EQ(http.GetStatus(), -1);
}

TEST(YHTTPStreamTest, ReplyTextIsDecodedAsUTF8)
{
    YTestServer server(Reply("HTTP/1.0 200 \xC3\x9C"
                             "ber\nX-Name: \xE2\x82\xAC\n\n"));
    YHTTPStream http;
    http.SetReadTimeout(300);
    http.OpenGet("127.0.0.1", "/", nullptr, server.Port());
    EXPECT_TRUE(http.PerformRequest(0));
    EXPECT_EQ(Utf8(http.GetReason()), "\xC3\x9C"
                                      "ber");
    EXPECT_EQ(Utf8(http.GetHeader("x-name")), "\xE2\x82\xAC");
}
