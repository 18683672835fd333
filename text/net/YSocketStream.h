// YSocketStream: a byte stream over a connected stream socket, with read and write time-outs.
#pragma once

#include "text/net/YNetEntity.h"
#include "text/streams/YStream.h"

#include <cstdint>

// A YStream over a connected TCP socket; the YNetEntity base is the local endpoint. Reads wait at most
// the read time-out (5 seconds unless set) for each piece of data and come back short when the peer
// closed or stayed silent; a failing receive throws the network error. Writes never raise SIGPIPE. The
// position, flush, end test, truncation and size are not provided; Seek moves forward by reading. One
// thread at a time; blocks the calling thread, so never on the audio thread.
class YSocketStream : public YStream, public YNetEntity
{
public:
    // How the last Read ended.
    enum : int32_t
    {
        ReadFilled = 0,   // every byte asked for arrived
        ReadClosed = 1,   // the peer closed the connection
        ReadTimedOut = 2, // nothing arrived within the read time-out
        ReadLate = 3,     // the read deadline passed before every byte arrived
    };

    static constexpr int32_t kDefaultReadTimeout = 5000;
    static constexpr int32_t kDefaultWriteTimeout = 30000;

    // No socket, empty local endpoint.
    YSocketStream();
    // Closes the socket.
    ~YSocketStream() override;

    YSocketStream(const YSocketStream&) = delete;
    YSocketStream& operator=(const YSocketStream&) = delete;

    // Closes an open socket; the descriptor becomes -1.
    void Close();
    // Throws "The network socket stream has not been initialized." (code 512) when no socket is open.
    void CheckInitialized() const;

    // Sends all bytes. No socket: "Could not write to socket stream." (code 512). A count of 0 sends
    // nothing. A send that fails before any byte went out: "All data were not sent before target
    // disconnected."; a send that stops part-way (failure, or no progress within the write time-out):
    // "Not all data have been sent." (both code 512).
    void Write(const void* bytes, int32_t count) override;
    // Receives until count bytes arrived, the peer closed, nothing arrived within the read time-out or
    // the read deadline passed; returns the bytes received (fewer than count in the last three cases,
    // see GetLastReadEnd). A
    // failing receive throws "Could not read from socket stream." (code 512). No socket: the
    // CheckInitialized failure.
    int32_t Read(void* buffer, int32_t count) override;

    // ReadFilled, ReadClosed, ReadTimedOut or ReadLate for the last Read.
    int32_t GetLastReadEnd() const { return m_lastReadEnd; }
    // Milliseconds a Read waits for each piece of data (negative: without limit).
    void SetReadTimeout(int32_t milliseconds) { m_readTimeout = milliseconds; }
    int32_t GetReadTimeout() const { return m_readTimeout; }
    // The steady-clock time (YSocketStream::Now) after which no Read waits any more, however slowly the
    // peer keeps sending; 0: none.
    void SetReadDeadline(int64_t milliseconds) { m_readDeadline = milliseconds; }
    // Milliseconds of the steady clock, the time base of read deadlines.
    static int64_t Now();
    // Milliseconds a Write waits for the socket to take more bytes (negative: without limit).
    void SetWriteTimeout(int32_t milliseconds) { m_writeTimeout = milliseconds; }
    int32_t GetWriteTimeout() const { return m_writeTimeout; }
    // The socket descriptor, -1 when none is open.
    int GetDescriptor() const { return m_socket; }

protected:
    // Takes over an open descriptor (the previous one is closed).
    void AttachDescriptor(int descriptor);
    // Records the local address of the connected socket (the name stays).
    void SetLocalAddress(uint32_t address) { SetAddressOnly(address); }
    void SetLocalName(const YString& name) { SetName(name); }

private:
    int m_socket = -1;
    int32_t m_readTimeout = kDefaultReadTimeout;
    int32_t m_writeTimeout = kDefaultWriteTimeout;
    int32_t m_lastReadEnd = ReadFilled;
    int64_t m_readDeadline = 0;
};
