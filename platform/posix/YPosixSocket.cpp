// POSIX sockets and name resolution under the network streams: IPv4 TCP with time-outs.
#include "platform/posix/YPosixSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace
{
using Clock = std::chrono::steady_clock;

// Waits for `events` on the descriptor; answers 1 when ready, 0 on time-out, -1 with errno. Interrupted
// waits resume with the time that is left.
int WaitFor(int descriptor, short events, int32_t timeoutMs)
{
    // Fixing the end time once lets a retry after a signal wait only for the remainder: with 500
    // ms given and an interruption after 200, the next poll gets about 300. A negative time-out
    // never uses this value.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;)
    {
        int wait = -1;
        if (timeoutMs >= 0)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            wait = left.count() > 0 ? int(left.count()) : 0;
        }
        pollfd entry = {descriptor, events, 0};
        const int result = poll(&entry, 1, wait);
        // An error or hang-up on the descriptor also counts as ready, so the caller's next socket
        // call is the one that reports it.
        if (result >= 0)
            return result > 0 ? 1 : 0;
        if (errno != EINTR)
            return -1;
    }
}

void CopyName(const char* text, char* target, size_t size)
{
    if (size == 0)
        return;
    // strncpy writes no terminator when the text fills the space, so the last byte is set
    // separately. With size 4, "host" is stored as "hos".
    std::strncpy(target, text, size - 1);
    target[size - 1] = 0;
}
} // namespace

int YPosixSocketOpenTCP(int& descriptor)
{
    descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    return descriptor < 0 ? errno : 0;
}

void YPosixSocketClose(int descriptor)
{
    if (descriptor >= 0)
        close(descriptor);
}

int YPosixSocketSetBlocking(int descriptor, bool blocking)
{
    const int flags = fcntl(descriptor, F_GETFL, 0);
    if (flags < 0)
        return errno;
    // Only O_NONBLOCK changes; the other status flags are written back as they were read, and the
    // second fcntl is skipped when nothing differs.
    const int wanted = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    if (wanted != flags && fcntl(descriptor, F_SETFL, wanted) < 0)
        return errno;
    return 0;
}

// The socket is made non-blocking so that connect returns at once and the wait can be bounded by
// poll. Both success and failure of the connection pass through the switch back to blocking.
int YPosixSocketConnect(int descriptor, uint32_t address, uint16_t port, int32_t timeoutMs)
{
    sockaddr_in target;
    std::memset(&target, 0, sizeof target);
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = address;

    if (int error = YPosixSocketSetBlocking(descriptor, false))
        return error;
    int error = 0;
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&target), sizeof target) < 0)
    {
        error = errno;
        // An interrupted connect carries on in the background just like one in progress, so both
        // wait for the socket to become writable instead of calling connect again.
        if (error == EINPROGRESS || error == EINTR)
        {
            const int ready = WaitFor(descriptor, POLLOUT, timeoutMs);
            if (ready < 0)
                error = errno;
            else if (ready == 0)
                error = ETIMEDOUT;
            else
            {
                // Writable means only that the attempt is over. SO_ERROR tells how it ended and
                // overwrites error, with 0 when the connection stands.
                socklen_t length = sizeof error;
                if (getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) < 0)
                    error = errno;
            }
        }
    }
    const int restored = YPosixSocketSetBlocking(descriptor, true);
    // The connection's own error comes first; a failure to restore blocking mode is reported only
    // when the connection succeeded.
    return error != 0 ? error : restored;
}

// May send fewer than count bytes, so a caller with more to send continues from the returned
// number. The time-out covers only the wait for room, not the whole buffer.
int32_t YPosixSocketSend(int descriptor, const void* bytes, int32_t count, int32_t timeoutMs, int& error)
{
    error = 0;
    const int ready = WaitFor(descriptor, POLLOUT, timeoutMs);
    if (ready <= 0)
    {
        error = ready == 0 ? EAGAIN : errno;
        return -1;
    }
    for (;;)
    {
        // The socket itself is in blocking mode after a connect, so MSG_DONTWAIT keeps this call
        // from blocking past the time-out if the room found by poll is gone. MSG_NOSIGNAL turns a
        // closed peer into EPIPE instead of a signal.
        const ssize_t sent = send(descriptor, bytes, size_t(count), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0)
        {
            if (sent > 0)
                return int32_t(sent);
            // Zero bytes sent, as with a count of 0, is reported as EAGAIN, so a result that is
            // not -1 is always positive.
            error = EAGAIN;
            return -1;
        }
        if (errno != EINTR)
        {
            error = errno == EWOULDBLOCK ? EAGAIN : errno;
            return -1;
        }
    }
}

int32_t YPosixSocketReceive(int descriptor, void* buffer, int32_t count, int32_t timeoutMs, int& error)
{
    error = 0;
    const int ready = WaitFor(descriptor, POLLIN, timeoutMs);
    if (ready <= 0)
    {
        error = ready == 0 ? EAGAIN : errno;
        return -1;
    }
    for (;;)
    {
        const ssize_t got = recv(descriptor, buffer, size_t(count), MSG_DONTWAIT);
        // Unlike in sending, 0 is a valid result here and is passed on with error still 0.
        if (got >= 0)
            return int32_t(got);
        if (errno != EINTR)
        {
            error = errno == EWOULDBLOCK ? EAGAIN : errno;
            return -1;
        }
    }
}

int YPosixSocketGetLocalAddress(int descriptor, uint32_t& address)
{
    sockaddr_in local;
    socklen_t length = sizeof local;
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &length) < 0)
        return errno;
    address = local.sin_addr.s_addr;
    return 0;
}

bool YPosixParseIPv4(const char* text, uint32_t& address)
{
    in_addr parsed;
    if (inet_pton(AF_INET, text, &parsed) != 1 || parsed.s_addr == INADDR_NONE)
        return false;
    address = parsed.s_addr;
    return true;
}

bool YPosixResolveIPv4(const char* name, uint32_t& address, char* canonical, size_t size)
{
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* answer = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &answer) != 0 || answer == nullptr)
        return false;
    bool found = false;
    for (addrinfo* entry = answer; entry != nullptr; entry = entry->ai_next)
    {
        if (entry->ai_family == AF_INET && entry->ai_addr != nullptr)
        {
            address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
            found = true;
            break;
        }
    }
    // The resolver puts the canonical name on the first entry only, so it is read from answer and
    // not from the entry that matched. The copy must come before freeaddrinfo, which releases that
    // text.
    if (found)
        CopyName(answer->ai_canonname != nullptr ? answer->ai_canonname : name, canonical, size);
    freeaddrinfo(answer);
    return found;
}

bool YPosixReverseLookupIPv4(uint32_t address, char* name, size_t size)
{
    sockaddr_in source;
    std::memset(&source, 0, sizeof source);
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = address;
    char host[NI_MAXHOST];
    // NI_NAMEREQD makes an address without a name fail; otherwise its numeric form would come back
    // as if it were a name.
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&source), sizeof source, host, sizeof host, nullptr, 0,
                    NI_NAMEREQD) != 0)
        return false;
    CopyName(host, name, size);
    return true;
}

bool YPosixGetHostName(char* name, size_t size)
{
    if (size == 0 || gethostname(name, size) != 0)
        return false;
    // A name cut to fit may come back without a terminator, so the last byte is always set.
    name[size - 1] = 0;
    return true;
}
