// YTCPClient: socket creation and connection.
#include "text/net/YTCPClient.h"

#include "core/YException.h"
#include "platform/posix/YPosixSocket.h"

#include <cerrno>

YTCPClient::YTCPClient() = default;

YTCPClient::~YTCPClient() = default;

void YTCPClient::CreateSocket()
{
    Close();
    int descriptor = -1;
    if (YPosixSocketOpenTCP(descriptor) != 0)
        YThrow("Could not create TCP socket.", YException::CodeNetwork);
    AttachDescriptor(descriptor);
    // Only the name: looking the computer's own name up could wait on a name server and fail a request
    // that never needs it. The address comes from the connection itself.
    char host[257];
    YString name;
    if (YPosixGetHostName(host, sizeof host))
        name.SetFromUTF8(host);
    SetLocalName(name);
}

void YTCPClient::Connect(uint32_t port)
{
    CheckInitialized();
    if (port != 0)
        m_port = port;
    int error = EINVAL;
    if (m_port <= 0xFFFF && m_remote.IsValid())
        error =
            YPosixSocketConnect(GetDescriptor(), m_remote.GetAddress(), uint16_t(m_port), m_connectTimeout);
    if (error != 0)
        YThrowFormatted("Could not connect to a TCP server (host {0}, port {1}, code {2}).",
                        YException::CodeNetwork, YNetEntity::FormatAddress(m_remote.GetAddress()), m_port,
                        error);
    uint32_t local = 0;
    if (YPosixSocketGetLocalAddress(GetDescriptor(), local) == 0)
        SetLocalAddress(local);
}
