// YSocketStream: sending and receiving over a connected socket.
#include "text/net/YSocketStream.h"

#include "core/YException.h"
#include "platform/posix/YPosixSocket.h"

#include <cerrno>
#include <chrono>

YSocketStream::YSocketStream() = default;

YSocketStream::~YSocketStream()
{
    Close();
}

void YSocketStream::Close()
{
    YPosixSocketClose(m_socket);
    // Marks the stream as closed, so a second Close cannot hit a descriptor number the system has
    // since reused.
    m_socket = -1;
}

void YSocketStream::AttachDescriptor(int descriptor)
{
    // The old socket is closed first, so the descriptor passed in must not be the one already
    // held.
    Close();
    m_socket = descriptor;
}

void YSocketStream::CheckInitialized() const
{
    if (m_socket < 0)
        YThrow("The network socket stream has not been initialized.", YException::CodeNetwork);
}

void YSocketStream::Write(const void* bytes, int32_t count)
{
    if (m_socket < 0)
        YThrow("Could not write to socket stream.", YException::CodeNetwork);
    if (count <= 0)
        return;
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    int32_t sent = 0;
    while (sent < count)
    {
        int error = 0;
        // The time-out applies to each send, so a Write that keeps progressing may last longer
        // than it.
        const int32_t n = YPosixSocketSend(m_socket, source + sent, count - sent, m_writeTimeout, error);
        if (n > 0)
        {
            sent += n;
            continue;
        }
        // A time-out with nothing sent skips this throw and ends in the "Not all data" failure
        // below.
        if (error != EAGAIN && sent == 0)
            YThrow("All data were not sent before target disconnected.", YException::CodeNetwork);
        break;
    }
    if (sent < count)
        YThrow("Not all data have been sent.", YException::CodeNetwork);
}

int32_t YSocketStream::Read(void* buffer, int32_t count)
{
    CheckInitialized();
    m_lastReadEnd = ReadFilled;
    if (count <= 0)
        return 0;
    uint8_t* target = static_cast<uint8_t*>(buffer);
    int32_t received = 0;
    while (received < count)
    {
        int32_t timeout = m_readTimeout;
        bool cutByDeadline = false;
        if (m_readDeadline > 0)
        {
            // Recomputed each round, so a peer trickling single bytes cannot extend the deadline.
            // Stopping at 0 or below also keeps a negative value from meaning "without limit".
            const int64_t left = m_readDeadline - Now();
            if (left <= 0)
            {
                m_lastReadEnd = ReadLate;
                break;
            }
            // With a time-out of 5000 and 1200 left, the wait is 1200 and silence counts as
            // ReadLate; with 8000 left it is 5000 and counts as ReadTimedOut.
            cutByDeadline = timeout < 0 || left < timeout;
            if (cutByDeadline)
                timeout = int32_t(left);
        }
        int error = 0;
        const int32_t n = YPosixSocketReceive(m_socket, target + received, count - received, timeout, error);
        if (n > 0)
        {
            received += n;
            continue;
        }
        if (n == 0)
        {
            m_lastReadEnd = ReadClosed;
            break;
        }
        if (error == EAGAIN)
        {
            m_lastReadEnd = cutByDeadline ? ReadLate : ReadTimedOut;
            break;
        }
        // Bytes already received in this call may be in the buffer, but their count is lost with
        // the throw.
        YThrow("Could not read from socket stream.", YException::CodeNetwork);
    }
    return received;
}

int64_t YSocketStream::Now()
{
    // The steady clock ignores changes to the system time; build deadlines from it, such as Now()
    // + 30000.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
