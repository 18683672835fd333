// YNetEntity: an IPv4 network endpoint, its host name and address.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// Names an IPv4 endpoint: the host name as resolved and the address in network byte order. Name
// resolution goes through the system resolver and blocks the calling thread; never on the audio thread.
class YNetEntity
{
public:
    // Not valid, no name, address 0.
    YNetEntity() = default;

    // A dotted IPv4 address text is taken as it is (SetAddress); any other text is looked up as a name
    // (ResolveName, with its failure).
    void Resolve(const YString& host);
    // Stores the address (valid from now on) and sets the name by a reverse look-up (empty when there
    // is none).
    void SetAddress(uint32_t address);
    // Looks the name up (as UTF-8): the first IPv4 address and the canonical name. Failure throws
    // "Could not resolve network name \"{0}\"." (code 512) with the name.
    void ResolveName(const YString& name);
    // Takes the computer's host name (at most 256 bytes) and resolves it like ResolveName. When the
    // host name cannot be read: "Could not resolve host network name." (code 512).
    void ResolveLocalHost();

    // Parses the text's 8-bit form as a dotted IPv4 address; the all-ones address counts as not parsed.
    static bool ParseAddress(const YString& text, uint32_t& address);
    // "a.b.c.d" of an address in network byte order, first byte first.
    static YString FormatAddress(uint32_t address);

    bool IsValid() const { return m_valid != 0; }
    const YString& GetName() const { return m_name; }
    uint32_t GetAddress() const { return m_address; }

protected:
    // Sets the name without a look-up (the local endpoint of a socket).
    void SetName(const YString& name) { m_name = name; }
    // Sets the address without a look-up.
    void SetAddressOnly(uint32_t address)
    {
        m_address = address;
        m_valid = 1;
    }

private:
    int32_t m_valid = 0;
    YString m_name;
    uint32_t m_address = 0;
};
