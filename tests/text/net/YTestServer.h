// Test helper: a scripted TCP server on 127.0.0.1 (an ephemeral port) for the network tests.
#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Listens on 127.0.0.1 only, on a port the system picks, and serves the accepted connections one after
// the other on its own thread with the test's handler. Every request it reads is recorded. Destroying
// the server stops it: waits end, the thread is joined and every socket is closed.
class YTestServer
{
public:
    // One accepted connection, handed to the handler.
    class Connection
    {
    public:
        Connection(YTestServer& server, int descriptor, int index)
            : m_server(server)
            , m_descriptor(descriptor)
            , m_index(index)
        {
        }
        ~Connection() { Close(); }

        // 0 for the first connection of the server, 1 for the next ...
        int Index() const { return m_index; }

        // Reads one request: the header up to its empty line, then as many body bytes as its
        // Content-Length says. Waits at most 5 seconds; records and returns what it read.
        std::string ReadRequest()
        {
            std::string data;
            size_t headerEnd = std::string::npos;
            size_t bodyLength = 0;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (std::chrono::steady_clock::now() < deadline && !m_server.m_stopping)
            {
                if (headerEnd != std::string::npos && data.size() >= headerEnd + bodyLength)
                    break;
                char block[1024];
                const int got = Receive(block, sizeof block, 50);
                if (got == 0)
                    break;
                if (got < 0)
                    continue;
                data.append(block, size_t(got));
                if (headerEnd == std::string::npos)
                {
                    // The header ends at its first empty line, whether its lines end with CR LF or LF.
                    const size_t lf = data.find("\n\n");
                    const size_t crlf = data.find("\r\n\r\n");
                    if (crlf != std::string::npos && (lf == std::string::npos || crlf < lf))
                        headerEnd = crlf + 4;
                    else if (lf != std::string::npos)
                        headerEnd = lf + 2;
                    if (headerEnd != std::string::npos)
                        bodyLength = ContentLength(data.substr(0, headerEnd));
                }
            }
            m_server.Record(data);
            return data;
        }

        // Sends the bytes (a peer that went away is ignored).
        void Send(const std::string& bytes)
        {
            size_t sent = 0;
            while (sent < bytes.size())
            {
                const ssize_t n = send(m_descriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    return;
                sent += size_t(n);
            }
        }

        // Sends nothing more and waits until the client closes its side (or the server stops, or
        // `limitMs` passed).
        void WaitForClientClose(int limitMs = 10000)
        {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
            char block[1024];
            while (std::chrono::steady_clock::now() < deadline && !m_server.m_stopping)
            {
                if (Receive(block, sizeof block, 50) == 0)
                    return;
            }
        }

        // Reads nothing and sends nothing until the client closes (or the server stops, or `limitMs`
        // passed), so that what the client sends piles up.
        void StayIdle(int limitMs = 10000)
        {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
            while (std::chrono::steady_clock::now() < deadline && !m_server.m_stopping && m_descriptor >= 0)
            {
                pollfd entry = {m_descriptor, POLLRDHUP, 0};
                if (poll(&entry, 1, 50) > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0)
                    return;
            }
        }

        // Sends `bytes` slowly, one byte per `gapMs`, until they are sent, the client closes or the
        // server stops.
        void Trickle(const std::string& bytes, int gapMs)
        {
            for (char byte : bytes)
            {
                if (m_server.m_stopping || send(m_descriptor, &byte, 1, MSG_NOSIGNAL) != 1)
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
            }
        }

        // Closes at once with a reset instead of an orderly close.
        void Reset()
        {
            linger option = {1, 0};
            setsockopt(m_descriptor, SOL_SOCKET, SO_LINGER, &option, sizeof option);
            Close();
        }

        void Close()
        {
            if (m_descriptor >= 0)
                close(m_descriptor);
            m_descriptor = -1;
        }

    private:
        // Receive with a wait: bytes received, 0 when the peer closed, -1 on time-out or failure.
        int Receive(char* buffer, size_t size, int waitMs)
        {
            if (m_descriptor < 0)
                return 0;
            pollfd entry = {m_descriptor, POLLIN, 0};
            if (poll(&entry, 1, waitMs) <= 0)
                return -1;
            const ssize_t got = recv(m_descriptor, buffer, size, 0);
            return got < 0 ? (errno == ECONNRESET ? 0 : -1) : int(got);
        }

        static size_t ContentLength(const std::string& header)
        {
            std::string lower;
            for (char c : header)
                lower += char(std::tolower(static_cast<unsigned char>(c)));
            const size_t at = lower.find("\ncontent-length:");
            return at == std::string::npos ? 0 : size_t(std::strtoul(lower.c_str() + at + 16, nullptr, 10));
        }

        YTestServer& m_server;
        int m_descriptor;
        int m_index;
    };

    using Handler = std::function<void(Connection&)>;

    explicit YTestServer(Handler handler, int backlog = 8)
        : m_handler(std::move(handler))
    {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        const bool ready = m_listener >= 0 &&
                           bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                           listen(m_listener, backlog) == 0 &&
                           getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        EXPECT_TRUE(ready) << "test server could not listen on 127.0.0.1";
        m_port = ntohs(address.sin_port);
        if (ready && m_handler)
            m_thread = std::thread([this] { Serve(); });
    }

    ~YTestServer()
    {
        m_stopping = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            close(m_listener);
    }

    YTestServer(const YTestServer&) = delete;
    YTestServer& operator=(const YTestServer&) = delete;

    uint16_t Port() const { return m_port; }
    int Connections() const { return m_connections; }
    // The requests read so far, in order.
    std::vector<std::string> Requests()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_requests;
    }

    // Waits until `count` requests were recorded (at most `limitMs`); answers whether they were.
    bool WaitForRequests(size_t count, int limitMs = 5000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (Requests().size() >= count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // A port on 127.0.0.1 where nothing listens (bound for a moment, then released).
    static uint16_t ClosedPort()
    {
        const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        close(probe);
        return ntohs(address.sin_port);
    }

private:
    void Serve()
    {
        while (!m_stopping)
        {
            pollfd entry = {m_listener, POLLIN, 0};
            if (poll(&entry, 1, 50) <= 0)
                continue;
            const int descriptor = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (descriptor < 0)
                continue;
            Connection connection(*this, descriptor, m_connections);
            ++m_connections;
            m_handler(connection);
        }
    }

    void Record(const std::string& request)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_requests.push_back(request);
    }

    Handler m_handler;
    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connections{0};
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};
