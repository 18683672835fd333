// POSIX sockets and name resolution under the network streams: IPv4 TCP with time-outs.
#pragma once

#include <cstddef>
#include <cstdint>

// Addresses are IPv4 in network byte order. Functions that can fail return an errno value (0 on
// success) or say in their contract how they report; none throws. A time-out is given in milliseconds
// (0: one try without waiting; negative: without limit). Writes never raise SIGPIPE. Safe from any
// thread; each descriptor belongs to one thread at a time.

// Creates an IPv4 stream socket (close-on-exec); returns 0 or errno.
int YPosixSocketOpenTCP(int& descriptor);
// Closes a descriptor (negative: nothing).
void YPosixSocketClose(int descriptor);
// Sets or clears the non-blocking flag; returns 0 or errno.
int YPosixSocketSetBlocking(int descriptor, bool blocking);
// Connects to address:port, waiting at most timeoutMs, and leaves the socket blocking. Returns 0,
// ETIMEDOUT when the time ran out, or the connection's errno (ECONNREFUSED ...).
int YPosixSocketConnect(int descriptor, uint32_t address, uint16_t port, int32_t timeoutMs);
// Sends up to count bytes once the socket can take them, waiting at most timeoutMs. Returns the bytes
// sent (at least 1), or -1 with `error` set: EAGAIN when the time ran out, else the errno of the send.
int32_t YPosixSocketSend(int descriptor, const void* bytes, int32_t count, int32_t timeoutMs, int& error);
// Receives up to count bytes once some arrive, waiting at most timeoutMs. Returns the bytes received
// (at least 1), 0 when the peer closed the connection, or -1 with `error` set: EAGAIN when the time ran
// out, else the errno of the receive.
int32_t YPosixSocketReceive(int descriptor, void* buffer, int32_t count, int32_t timeoutMs, int& error);
// The local address of a connected socket; returns 0 or errno.
int YPosixSocketGetLocalAddress(int descriptor, uint32_t& address);

// Parses a dotted IPv4 address "a.b.c.d" (four decimal parts, nothing else). The all-ones address
// counts as not parsed.
bool YPosixParseIPv4(const char* text, uint32_t& address);
// Resolves a host name to its first IPv4 address through the system resolver; the canonical name (or
// the name itself when the resolver gives none) goes into `canonical` (size bytes, cut to fit,
// zero-terminated). Returns false when the name does not resolve.
bool YPosixResolveIPv4(const char* name, uint32_t& address, char* canonical, size_t size);
// The host name of an address by reverse look-up into `name` (size bytes); false when there is none.
bool YPosixReverseLookupIPv4(uint32_t address, char* name, size_t size);
// The computer's host name into `name` (size bytes, zero-terminated); false when it cannot be read.
bool YPosixGetHostName(char* name, size_t size);
