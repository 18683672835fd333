// YNetEntity: resolution and text forms of IPv4 endpoints.
#include "text/net/YNetEntity.h"

#include "core/YException.h"
#include "platform/posix/YPosixSocket.h"
#include "text/streams/YBuffer.h"
#include "text/strings/YStringFormatter.h"

#include <cstring>

void YNetEntity::Resolve(const YString& host)
{
    uint32_t address = 0;
    if (ParseAddress(host, address))
        SetAddress(address);
    else
        ResolveName(host);
}

void YNetEntity::SetAddress(uint32_t address)
{
    m_address = address;
    m_valid = 1;
    char name[1025];
    // A failed reverse look-up is no error: the address stays valid, and clearing drops a name
    // that belonged to the previous address.
    if (YPosixReverseLookupIPv4(address, name, sizeof name))
        m_name.SetFromUTF8(name);
    else
        m_name.Clear();
}

void YNetEntity::ResolveName(const YString& name)
{
    YCHARBuffer text = name.ToUTF8(true);
    uint32_t address = 0;
    char canonical[1025];
    // A name with a zero character inside would be cut by the resolver: it names nothing.
    const bool clean = text.GetSize() > 0 && int(std::strlen(text.GetData())) == text.GetSize() - 1;
    if (!clean || !YPosixResolveIPv4(text.GetData(), address, canonical, sizeof canonical))
        YThrowFormatted("Could not resolve network name \"{0}\".", YException::CodeNetwork, name);
    // Members change only after the look-up succeeded, so a throw above keeps the previous
    // endpoint.
    m_address = address;
    m_name.SetFromUTF8(canonical);
    m_valid = 1;
}

void YNetEntity::ResolveLocalHost()
{
    char host[257];
    if (!YPosixGetHostName(host, sizeof host))
        YThrow("Could not resolve host network name.", YException::CodeNetwork);
    YString name;
    name.SetFromUTF8(host);
    // Remains as the name if ResolveName throws; on success the canonical name replaces it.
    m_name = name;
    ResolveName(name);
}

bool YNetEntity::ParseAddress(const YString& text, uint32_t& address)
{
    YCHARBuffer bytes = text.ToCHARBuffer(true);
    if (bytes.GetSize() < 1 || int(std::strlen(bytes.GetData())) != bytes.GetSize() - 1)
        return false;
    return YPosixParseIPv4(bytes.GetData(), address);
}

YString YNetEntity::FormatAddress(uint32_t address)
{
    // Network order puts the first part at the lowest memory address, so reading bytes in memory
    // order works on any host.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&address);
    YStringFormatter formatter("{0}.{1}.{2}.{3}");
    for (int i = 0; i < 4; ++i)
        formatter.AppendUnsigned(bytes[i]);
    return formatter.GetResult();
}
