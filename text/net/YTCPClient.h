// YTCPClient: a TCP connection to a host and port, with a connection time-out.
#pragma once

#include "text/net/YSocketStream.h"

#include <cstdint>

// Opens a TCP connection: CreateSocket, then Resolve the host on GetRemote(), then Connect(port); the
// socket is blocking afterwards and is read and written through the YSocketStream operations. The local
// endpoint (the YNetEntity base of the socket stream) gets the computer's host name and, once connected,
// the local address of the connection; no name look-up is made for it. One thread at a time; blocks the
// calling thread, so never on the audio thread.
class YTCPClient : public YSocketStream
{
public:
    static constexpr int32_t kDefaultConnectTimeout = 10000;

    YTCPClient();
    ~YTCPClient() override;

    // Creates a new IPv4 stream socket (an open one is closed first). Failure: "Could not create TCP
    // socket." (code 512).
    void CreateSocket();
    // Connects to the remote endpoint. A port of 0 means the stored port; another port is stored.
    // Failure (also a time-out, a port above 65535 or an unresolved remote): "Could not connect to a
    // TCP server (host {0}, port {1}, code {2})." (code 512) with the remote address, the port and the
    // system's error number. No socket: "The network socket stream has not been initialized.".
    void Connect(uint32_t port);

    // The server endpoint; Resolve it before Connect.
    YNetEntity& GetRemote() { return m_remote; }
    uint32_t GetPort() const { return m_port; }
    // Milliseconds Connect waits for the server (negative: without limit).
    void SetConnectTimeout(int32_t milliseconds) { m_connectTimeout = milliseconds; }
    int32_t GetConnectTimeout() const { return m_connectTimeout; }

private:
    YNetEntity m_remote;
    uint32_t m_port = 0;
    int32_t m_connectTimeout = kDefaultConnectTimeout;
};
