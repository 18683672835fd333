// Tests of YSocketStream over connections to a server the test starts on 127.0.0.1.
#include "text/net/YSocketStream.h"

#include "YTestServer.h"
#include "core/YException.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"
#include "text/net/YTCPClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A client connected to the server, with short time-outs.
void ConnectTo(YTCPClient& client, const YTestServer& server, int32_t readTimeout = 200)
{
    client.SetReadTimeout(readTimeout);
    client.SetWriteTimeout(200);
    client.SetConnectTimeout(2000);
    client.CreateSocket();
    client.GetRemote().Resolve("127.0.0.1");
    client.Connect(server.Port());
}

} // namespace

TEST(YSocketStreamTest, StreamWithoutSocketRefusesReadAndWrite)
{
    YSocketStream stream;
    char byte = 0;
    const YException write = YCatchException([&] { stream.Write(&byte, 1); });
    EXPECT_EQ(write.code, YException::CodeNetwork);
    EXPECT_EQ(YTestText(write.message), "Could not write to socket stream.");
    const YException read = YCatchException([&] { stream.Read(&byte, 1); });
    EXPECT_EQ(read.code, YException::CodeNetwork);
    EXPECT_EQ(YTestText(read.message), "The network socket stream has not been initialized.");
}

TEST(YSocketStreamTest, ShortReadsTellClosedFromSilent)
{
    struct Case
    {
        const char* name;
        std::string sent;
        bool closeAfter;
        int32_t expected;
        int32_t end;
    };
    const Case cases[] = {
        {"forty bytes then close", std::string(40, 'x'), true, 40, YSocketStream::ReadClosed},
        {"forty bytes then silence", std::string(40, 'y'), false, 40, YSocketStream::ReadTimedOut},
        {"silence", std::string(), false, 0, YSocketStream::ReadTimedOut},
        {"exactly enough", std::string(100, 'z'), false, 100, YSocketStream::ReadFilled},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YTestServer server(
            [&](YTestServer::Connection& connection)
            {
                connection.Send(c.sent);
                if (c.closeAfter)
                    connection.Close();
                else
                    connection.WaitForClientClose();
            });
        YTCPClient client;
        ConnectTo(client, server);
        char buffer[100];
        EXPECT_EQ(client.Read(buffer, 100), c.expected);
        EXPECT_EQ(client.GetLastReadEnd(), c.end);
        if (c.closeAfter)
        {
            EXPECT_EQ(client.Read(buffer, 100), 0);
        }
        EXPECT_EQ(client.Read(buffer, 0), 0);
    }
}

TEST(YSocketStreamTest, ResetConnectionThrowsTheNetworkError)
{
    YTestServer server(
        [](YTestServer::Connection& connection)
        {
            connection.ReadRequest();
            connection.Reset();
        });
    YTCPClient client;
    ConnectTo(client, server, 2000);
    client.Write("go\n\n", 4);
    char buffer[16];
    const YException e = YCatchException([&] { client.Read(buffer, 16); });
    EXPECT_EQ(e.code, YException::CodeNetwork);
    EXPECT_EQ(YTestText(e.message), "Could not read from socket stream.");
}

TEST(YSocketStreamTest, WritingToAGonePeerThrowsWithoutASignal)
{
    YTestServer server(
        [](YTestServer::Connection& connection)
        {
            connection.ReadRequest();
            connection.Reset();
        });
    YTCPClient client;
    ConnectTo(client, server, 2000);
    client.Write("go\n\n", 4);
    // Wait until the reset arrived, then keep writing: the failure must be an exception, not SIGPIPE.
    char byte;
    YCatchException([&] { client.Read(&byte, 1); });
    const std::vector<char> block(1 << 16, 'a');
    const YException e = YCatchException(
        [&]
        {
            for (int i = 0; i < 100; ++i)
                client.Write(block.data(), int32_t(block.size()));
        });
    EXPECT_EQ(e.code, YException::CodeNetwork);
}

TEST(YSocketStreamTest, WriteToAPeerThatDoesNotReadStopsAfterTheTimeOut)
{
    YTestServer server([](YTestServer::Connection& connection) { connection.StayIdle(); });
    YTCPClient client;
    ConnectTo(client, server);
    const std::vector<char> block(1 << 22, 'b');
    const YException e = YCatchException(
        [&]
        {
            for (int i = 0; i < 64; ++i)
                client.Write(block.data(), int32_t(block.size()));
        });
    EXPECT_EQ(e.code, YException::CodeNetwork);
    EXPECT_EQ(YTestText(e.message), "Not all data have been sent.");
    client.Close();
}

TEST(YSocketStreamTest, WriteOfNothingOnAnOpenSocketSendsNothing)
{
    YTestServer server([](YTestServer::Connection& connection) { connection.ReadRequest(); });
    YTCPClient client;
    ConnectTo(client, server);
    client.Write("", 0);
    client.Write("ping\n\n", 6);
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(server.Requests()[0], "ping\n\n");
}
