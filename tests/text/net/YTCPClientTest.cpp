// Tests of YTCPClient: connecting to a server the test starts on 127.0.0.1, refusals and time-outs.
#include "text/net/YTCPClient.h"

#include "YTestServer.h"
#include "core/YException.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>

#include <cerrno>
#include <string>
#include <vector>

namespace
{
std::string ConnectFailure(uint32_t port, int code)
{
    return "Could not connect to a TCP server (host 127.0.0.1, port " + std::to_string(port) + ", code " +
           std::to_string(code) + ").";
}
} // namespace

TEST(YTCPClientTest, ConnectsAndKnowsItsLocalAddress)
{
    YTestServer server([](YTestServer::Connection& connection) { connection.Send("hi"); });
    YTCPClient client;
    client.CreateSocket();
    client.GetRemote().Resolve("127.0.0.1");
    client.Connect(server.Port());
    EXPECT_EQ(client.GetPort(), server.Port());
    EXPECT_TRUE(client.IsValid());
    EXPECT_EQ(client.GetAddress(), htonl(0x7F000001));
    // The socket is blocking once connected.
    EXPECT_EQ(fcntl(client.GetDescriptor(), F_GETFL) & O_NONBLOCK, 0);
    char buffer[8];
    EXPECT_EQ(client.Read(buffer, 8), 2);
}

TEST(YTCPClientTest, PortZeroReusesTheStoredPort)
{
    YTestServer server([](YTestServer::Connection& connection) { connection.Send("x"); });
    YTCPClient client;
    client.CreateSocket();
    client.GetRemote().Resolve("127.0.0.1");
    client.Connect(server.Port());
    client.CreateSocket();
    client.Connect(0);
    char byte;
    EXPECT_EQ(client.Read(&byte, 1), 1);
    EXPECT_EQ(server.Connections(), 2);
}

TEST(YTCPClientTest, FailuresNameHostPortAndCode)
{
    const uint16_t closed = YTestServer::ClosedPort();
    struct Case
    {
        const char* name;
        uint32_t port;
        int code;
    };
    const Case cases[] = {
        {"closed port", closed, ECONNREFUSED},
        {"port out of range", 70000, EINVAL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YTCPClient client;
        client.CreateSocket();
        client.GetRemote().Resolve("127.0.0.1");
        const YException e = YCatchException([&] { client.Connect(c.port); });
        EXPECT_EQ(e.code, YException::CodeNetwork);
        EXPECT_EQ(YTestText(e.message), ConnectFailure(c.port, c.code));
    }
}

TEST(YTCPClientTest, ConnectWithoutSocketOrRemoteFails)
{
    YTCPClient client;
    const YException noSocket = YCatchException([&] { client.Connect(80); });
    EXPECT_EQ(YTestText(noSocket.message), "The network socket stream has not been initialized.");
    client.CreateSocket();
    const YException noRemote = YCatchException([&] { client.Connect(80); });
    EXPECT_EQ(noRemote.code, YException::CodeNetwork);
    EXPECT_EQ(
        YTestText(noRemote.message).rfind("Could not connect to a TCP server (host 0.0.0.0, port 80", 0), 0u);
}

TEST(YTCPClientTest, ServerThatNeverAnswersTimesOut)
{
    // A listener that accepts nothing, with its queue filled: further connection attempts get no answer.
    YTestServer server(nullptr, 0);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i)
    {
        const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(server.Port());
        connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(filler);
    }
    YTCPClient client;
    client.SetConnectTimeout(200);
    client.CreateSocket();
    client.GetRemote().Resolve("127.0.0.1");
    const YException e = YCatchException([&] { client.Connect(server.Port()); });
    EXPECT_EQ(e.code, YException::CodeNetwork);
    EXPECT_EQ(YTestText(e.message), ConnectFailure(server.Port(), ETIMEDOUT));
    for (int filler : fillers)
        close(filler);
}
