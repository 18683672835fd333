// YHTTPStream: request building, reply header parsing, redirects, body limits, URL splitting and encoders.
#include "text/net/YHTTPStream.h"

#include "core/YException.h"
#include "core/containers/YSort.h"
#include "core/files/YFile.h"
#include "text/streams/YBuffer.h"

#include <algorithm>
#include <vector>

namespace
{
const char kHexDigits[] = "0123456789ABCDEF";

// Percent-encodes the bytes of the text's UTF-8 form for which `escape` answers true.
template <typename TEscape>
YString PercentEncode(const YString& text, TEscape escape)
{
    const YCHARBuffer bytes = text.ToUTF8(false);
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.GetData());
    std::vector<char16_t> units;
    units.reserve(size_t(bytes.GetSize()) * 3);
    for (int32_t i = 0; i < bytes.GetSize(); ++i)
    {
        const uint8_t byte = data[i];
        if (escape(byte))
        {
            units.push_back(u'%');
            units.push_back(char16_t(kHexDigits[byte >> 4]));
            units.push_back(char16_t(kHexDigits[byte & 15]));
        }
        else
            units.push_back(char16_t(byte));
    }
    return YString(units.data(), int(units.size()));
}

// The text without control characters, so that no value can end a request header line.
YString WithoutControls(const YString& text)
{
    std::vector<char16_t> units;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const char16_t unit = text[i];
        if (unit >= 32 && unit != 127)
            units.push_back(unit);
    }
    return YString(units.data(), int(units.size()));
}

// "name=value&name=value" with the values encoded.
YString JoinForm(const YHTTPStream::PairList* parameters)
{
    YString text;
    if (parameters == nullptr)
        return text;
    for (int i = 0; i < parameters->GetCount(); ++i)
    {
        const YAttribute* pair = (*parameters)[i];
        if (pair == nullptr)
            continue;
        if (!text.IsEmpty())
            text += "&";
        text += pair->name;
        text += "=";
        text += YHTTPStream::EncodeQueryValue(pair->value);
    }
    return text;
}

// A decimal number of at most 18 digits and nothing else; false otherwise.
bool ParseLength(const YString& text, int64_t& value)
{
    const int length = text.GetLength();
    if (length < 1 || length > 18)
        return false;
    value = 0;
    for (int i = 0; i < length; ++i)
    {
        const char16_t unit = text[i];
        if (unit < u'0' || unit > u'9')
            return false;
        value = value * 10 + (unit - u'0');
    }
    return true;
}
} // namespace

YHTTPStream::YHTTPStream() = default;

YHTTPStream::~YHTTPStream() = default;

void YHTTPStream::Open(const YString& host, const YString& path, uint32_t port, int32_t method)
{
    m_status = -1;
    m_reason.Clear();
    m_method = method;
    m_inBody = false;
    m_bodyRead = 0;
    m_replyHeaders.Clear();
    m_contentLength = 0;
    m_hasContentLength = false;
    CreateSocket();
    GetRemote().Resolve(host);
    Connect(port);
    m_body.Reset();
    m_host = host;
    m_path = path;
    m_requestPort = GetPort();
}

void YHTTPStream::OpenGet(const YString& host, const YString& path, const PairList* parameters, uint32_t port)
{
    Open(host, path, port, MethodGet);
    m_query = JoinForm(parameters);
}

void YHTTPStream::OpenPost(const YString& host, const YString& path, const PairList* parameters,
                           uint32_t port)
{
    Open(host, path, port, MethodPost);
    m_query.Clear();
    const YString form = JoinForm(parameters);
    if (!form.IsEmpty())
        m_body.WriteString(form);
}

void YHTTPStream::OpenURL(const YString& url)
{
    YString host;
    YString path;
    uint32_t port = 80;
    SplitURL(url, host, path, port);
    YString query;
    const int mark = path.Find(u'?');
    if (mark >= 0)
    {
        query = path.Mid(mark + 1);
        path = path.Left(mark);
    }
    Open(host, path, port, MethodGet);
    m_query = query;
}

void YHTTPStream::AddRequestHeader(const YString& name, const YString& value)
{
    m_requestHeaders.Add(new YAttribute(WithoutControls(name), WithoutControls(value)));
}

int YHTTPStream::AddHeader(const YString& name, const YString& value)
{
    m_replyHeaders.Add(new YAttribute(name, value));
    return m_replyHeaders.GetCount() - 1;
}

YString YHTTPStream::GetHeader(const YString& name) const
{
    const int index = m_replyHeaders.BinarySearch(name);
    if (index < 0)
        YThrow("Requested HTTP header not found.", YException::CodeHTTP);
    return m_replyHeaders[index]->value;
}

bool YHTTPStream::PerformRequest(int32_t redirects)
{
    if (redirects > kMaxRedirects)
        redirects = kMaxRedirects;
    // However slowly a peer trickles its reply, the whole exchange ends by this time.
    SetReadDeadline(m_exchangeTimeLimit >= 0 ? Now() + std::max<int64_t>(m_exchangeTimeLimit, 1) : 0);
    for (;;)
    {
        SendRequest();
        ReadReplyHeader();
        if (redirects >= 1 && m_status >= 300 && m_status <= 399)
        {
            if (TakeLocation(GetHeader("Location")))
            {
                --redirects;
                Reconnect();
                continue;
            }
        }
        m_inBody = true;
        return m_status >= 200 && m_status <= 299;
    }
}

bool YHTTPStream::TakeLocation(const YString& location)
{
    const int scheme = location.FindNoCase("://");
    if (scheme >= 0)
    {
        if (!location.Left(scheme).EqualsNoCase("http"))
            return false;
        YString host, path;
        uint32_t port = 0;
        SplitURL(location, host, path, port);
        if (!host.EqualsNoCase(m_host) || port != GetPort())
            return false;
        m_path = path;
    }
    else if (location.GetLength() > 0 && location[0] == u'/')
        m_path = location;
    else
        m_path = YFile::CombinePath(YFile::GetParentPath(m_path), location);
    m_query.Clear();
    return true;
}

void YHTTPStream::Reconnect()
{
    m_inBody = false;
    CreateSocket();
    GetRemote().Resolve(m_host);
    Connect(GetPort());
}

void YHTTPStream::SendRequest()
{
    // Every line ends with CR LF, as HTTP asks; servers that insist on it answer nothing else.
    YString header;
    if (m_method == MethodPost)
    {
        header += "POST ";
        header += EncodePath(m_path);
        header += " HTTP/1.0\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: ";
        header += YString::FromInteger(m_body.GetSize());
        header += "\r\n";
    }
    else
    {
        header += "GET ";
        header += EncodePath(m_path);
        if (!m_query.IsEmpty())
        {
            header += "?";
            header += m_query;
        }
        header += " HTTP/1.0\r\n";
    }
    header += "Host: ";
    header += WithoutControls(m_host);
    header += ":";
    header += YString::FromUnsigned(GetPort());
    header += "\r\nConnection: Close\r\n";
    for (int i = 0; i < m_requestHeaders.GetCount(); ++i)
    {
        header += m_requestHeaders[i]->name;
        header += ": ";
        header += m_requestHeaders[i]->value;
        header += "\r\n";
    }
    header += "\r\n";
    WriteString(header);
    if (m_method == MethodPost && m_body.GetSize() > 0)
    {
        m_body.Seek(0, SeekBegin);
        CopyStream(m_body, *this);
    }
}

bool YHTTPStream::ReadHeaderLine(YString& line, const char* invalid)
{
    std::vector<char> bytes;
    for (;;)
    {
        if (m_headerTimeLimit >= 0 && Now() > m_headerDeadline)
            YThrow("YHTTPStream reading HTTP reply header.", YException::CodeHTTP);
        char byte = 0;
        // One byte at a time, so that no byte of the body is taken with the header.
        if (YSocketStream::Read(&byte, 1) < 1)
        {
            ThrowIfLate();
            if (bytes.empty())
                return false;
            break;
        }
        if (byte == '\r')
            continue;
        if (byte == '\n')
            break;
        // A NUL would end the line early (and an empty one the whole header, the rest then passing for
        // the body): no header line may hold one.
        if (byte == 0 || int32_t(bytes.size()) >= kMaxHeaderLine)
            YThrow(YString::Borrow(invalid), YException::CodeHTTP);
        bytes.push_back(byte);
    }
    line = YString::FromUTF8(bytes.data(), int(bytes.size()));
    return true;
}

void YHTTPStream::ReadReplyHeader()
{
    m_status = -1;
    m_reason.Clear();
    m_replyHeaders.Clear();
    m_contentLength = 0;
    m_hasContentLength = false;
    m_inBody = false;
    m_bodyRead = 0;
    m_headerDeadline = Now() + (m_headerTimeLimit > 0 ? m_headerTimeLimit : 0);

    YString line;
    if (!ReadHeaderLine(line, "Invalid HTTP reply header line."))
        YThrow("Invalid HTTP reply header.", YException::CodeHTTP);
    const int space = line.Find(u' ');
    if (space < 0)
        YThrow("Invalid HTTP reply header line.", YException::CodeHTTP);
    m_status = int32_t(line.Mid(space + 1, 3).ToInteger());
    m_reason = line.Mid(space + 4);
    m_reason.Trim();

    for (int count = 0;;)
    {
        if (!ReadHeaderLine(line, "YHTTPStream invalid HTTP reply header line."))
            YThrow("YHTTPStream reading HTTP reply header.", YException::CodeHTTP);
        if (line.IsEmpty())
            break;
        if (++count > kMaxHeaderCount)
            YThrow("YHTTPStream reading HTTP reply header.", YException::CodeHTTP);
        const int colon = line.Find(u':');
        if (colon < 0)
            YThrow("YHTTPStream invalid HTTP reply header line.", YException::CodeHTTP);
        YString name = line.Left(colon);
        YString value = line.Mid(colon + 1);
        name.Trim();
        value.Trim();
        AddHeader(name, value);
        if (name.EqualsNoCase("Content-length"))
        {
            int64_t length = 0;
            if (!ParseLength(value, length))
                YThrow("YHTTPStream invalid HTTP reply header line.", YException::CodeHTTP);
            if (length > m_maxBodySize)
                YThrow("The HTTP reply is too large.", YException::CodeHTTP);
            m_contentLength = length;
            m_hasContentLength = true;
        }
    }
    YQuickSort(m_replyHeaders.GetItems(), 0, m_replyHeaders.GetCount() - 1,
               [](const YAttribute* a, const YAttribute* b)
               { return YString::CompareNoCase(a->name, b->name); });
}

int32_t YHTTPStream::Read(void* buffer, int32_t count)
{
    if (!m_inBody)
        return YSocketStream::Read(buffer, count);
    CheckInitialized();
    if (count <= 0)
        return 0;
    int32_t want = count;
    if (m_hasContentLength)
    {
        const int64_t left = m_contentLength - m_bodyRead;
        if (left <= 0)
            return 0;
        if (left < want)
            want = int32_t(left);
    }
    else
    {
        // One byte beyond the limit is asked for, to tell a body of exactly the limit from a longer one.
        const int64_t room = m_maxBodySize - m_bodyRead + 1;
        if (room < want)
            want = int32_t(room);
    }
    const int32_t got = YSocketStream::Read(buffer, want);
    ThrowIfLate();
    m_bodyRead += got;
    if (!m_hasContentLength && m_bodyRead > m_maxBodySize)
        YThrow("The HTTP reply is too large.", YException::CodeHTTP);
    if (got < want && (m_hasContentLength || GetLastReadEnd() == ReadTimedOut))
        YThrow("Could not read from socket stream.", YException::CodeNetwork);
    return got;
}

void YHTTPStream::ThrowIfLate() const
{
    if (GetLastReadEnd() == ReadLate)
        YThrow("The HTTP exchange took too long.", YException::CodeHTTP);
}

void YHTTPStream::SplitURL(const YString& url, YString& host, YString& path, uint32_t& port)
{
    YString text = url;
    const int scheme = text.FindNoCase("://");
    if (scheme >= 0)
        text = text.Mid(scheme + 3);
    const int slash = text.Find(u'/');
    if (slash < 0)
    {
        host = text;
        path = "/";
    }
    else
    {
        host = text.Left(slash);
        path = text.Mid(slash);
    }
    port = 80;
    const int colon = host.Find(u':');
    if (colon >= 0)
    {
        // The port as written: decimal digits only, none or 0 meaning the default.
        const YString text = host.Mid(colon + 1);
        int64_t value = 0;
        if (!text.IsEmpty() && (!ParseLength(text, value) || value > 65535))
            YThrowFormatted("Invalid port in URL \"{0}\".", YException::CodeHTTP, url);
        port = value == 0 ? 80u : uint32_t(value);
        host = host.Left(colon);
    }
}

YString YHTTPStream::EncodePath(const YString& text)
{
    return PercentEncode(text, [](uint8_t byte) { return byte <= 32 || byte >= 128; });
}

YString YHTTPStream::EncodeQueryValue(const YString& text)
{
    return PercentEncode(text,
                         [](uint8_t byte)
                         {
                             const bool alphanumeric = (byte >= 'a' && byte <= 'z') ||
                                                       (byte >= 'A' && byte <= 'Z') ||
                                                       (byte >= '0' && byte <= '9');
                             return !alphanumeric;
                         });
}
