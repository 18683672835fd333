// YHTTPStream: a minimal HTTP/1.0 client (GET and form POST) whose reply body is read as a stream.
#pragma once

#include "core/containers/YAttribute.h"
#include "core/containers/YList.h"
#include "text/net/YTCPClient.h"
#include "text/streams/YMemoryStream.h"

#include <cstdint>

// One HTTP/1.0 exchange per object: OpenGet or OpenPost (connects and prepares the request),
// PerformRequest (sends it, reads and checks the reply header, follows redirects), then the caller reads
// the body with Read (for example YStream::CopyStream into a memory stream) and lets the object go.
//
// Replies are untrusted: a header line is at most kMaxHeaderLine bytes, a reply has at most
// kMaxHeaderCount header fields and must complete its header within the header time limit, and the body
// is at most the body limit (SetMaxBodySize); the whole exchange, from sending the request to the last
// byte of the body, ends within the exchange time limit however slowly the peer sends. A body with a
// "Content-length" is handed out up to that length and must arrive whole; one without ends when the peer
// closes. Redirects are followed only to the same host and port over plain HTTP. Form values are
// percent-encoded from their UTF-8 bytes. One thread at a time; blocks the calling thread, never on the audio
// thread.
class YHTTPStream : public YTCPClient
{
public:
    using PairList = YList<YAttribute, YItemType::Owned>;

    enum : int32_t
    {
        MethodGet = 0,
        MethodPost = 1,
    };

    // Longest reply header line, in bytes.
    static constexpr int32_t kMaxHeaderLine = 8192;
    // Most header fields of one reply.
    static constexpr int32_t kMaxHeaderCount = 100;
    // Most redirects one PerformRequest follows, whatever it is allowed.
    static constexpr int32_t kMaxRedirects = 8;
    static constexpr int64_t kDefaultMaxBodySize = int64_t(64) << 20;
    static constexpr int32_t kDefaultHeaderTimeLimit = 30000;
    static constexpr int32_t kDefaultExchangeTimeLimit = 120000;

    // Empty, no socket, status -1, method GET.
    YHTTPStream();
    ~YHTTPStream() override;

    // Connects to host:port (a new socket, the host resolved) and prepares a GET of `path` (not yet
    // encoded). The parameters (name/value pairs, may be null or empty) become the query: "name=value"
    // joined by "&", each value encoded by EncodeQueryValue. Network failures of YTCPClient pass through.
    void OpenGet(const YString& host, const YString& path, const PairList* parameters, uint32_t port);
    // As OpenGet for a POST; the parameters become the form body "name=value" joined by "&", each value
    // encoded by EncodeQueryValue, and the query stays empty.
    void OpenPost(const YString& host, const YString& path, const PairList* parameters, uint32_t port);
    // Prepares a GET of a whole address: SplitURL gives the host, path and port, the text after the
    // path's first '?' becomes the query as it stands, and the previous connection and reply are
    // dropped before connecting. The failures of SplitURL and of YTCPClient pass through.
    void OpenURL(const YString& url);

    // Sends the request, reads the reply header and, when `redirects` is at least 1 and the status is
    // 3xx, follows the "Location" to the same host (at most kMaxRedirects times); a redirect to another
    // host or scheme is not followed. Answers whether the final status lies in 200 ... 299; the stream
    // then stands at the first byte of the body. Failures (code 513): "Invalid HTTP reply header." (no
    // status line), "Invalid HTTP reply header line." (no space in it, too long, or a NUL byte in it),
    // "YHTTPStream reading HTTP reply header." (the header ends without an empty line, has too many
    // fields or takes longer than the header time limit), "YHTTPStream invalid HTTP reply header line."
    // (a line without ':', too long, with a NUL byte, or a "Content-length" that is not a decimal
    // number), "Invalid port in URL \"{0}\"." (a redirect to a port SplitURL refuses), "The HTTP reply is too
    // large." (a length above the body limit), "Requested HTTP header not found." (a redirect without
    // "Location"); network failures (code 512) pass through.
    bool PerformRequest(int32_t redirects);

    // Appends a copy of the pair to the reply headers; returns its index.
    virtual int AddHeader(const YString& name, const YString& value);
    // The value of the reply header of that name (any case and accents). Absent: "Requested HTTP header
    // not found." (code 513).
    YString GetHeader(const YString& name) const;
    // The reply's "Content-length", 0 when it has none.
    int64_t GetSize() override { return m_contentLength; }

    // Reads the reply body (before PerformRequest: the raw socket). With a "Content-length", at most
    // the bytes left of it; a connection that ends or stays silent before them throws "Could not read
    // from socket stream." (code 512). Without one, until the peer closes; a silent peer throws the
    // same failure. More than the body limit throws "The HTTP reply is too large." (code 513).
    int32_t Read(void* buffer, int32_t count) override;

    // Extra request header fields, sent in order after "Connection" (control characters removed).
    void AddRequestHeader(const YString& name, const YString& value);

    int32_t GetStatus() const { return m_status; }
    const YString& GetReason() const { return m_reason; }
    const YString& GetHost() const { return m_host; }
    const YString& GetPath() const { return m_path; }
    const YString& GetQuery() const { return m_query; }
    uint32_t GetRequestPort() const { return m_requestPort; }
    int32_t GetMethod() const { return m_method; }
    // The reply headers, sorted by name after PerformRequest.
    const PairList& GetReplyHeaders() const { return m_replyHeaders; }

    // Largest body accepted (bytes, at least 0).
    void SetMaxBodySize(int64_t bytes) { m_maxBodySize = bytes < 0 ? 0 : bytes; }
    int64_t GetMaxBodySize() const { return m_maxBodySize; }
    // Milliseconds the whole reply header may take (negative: without limit).
    void SetHeaderTimeLimit(int32_t milliseconds) { m_headerTimeLimit = milliseconds; }
    // Milliseconds that PerformRequest and the reading of the body may take together, counted from
    // PerformRequest (negative: without limit). Past it, reading throws "The HTTP exchange took too
    // long." (code 513).
    void SetExchangeTimeLimit(int32_t milliseconds) { m_exchangeTimeLimit = milliseconds; }

    // Splits "scheme://host:port/path": the part up to "://" is dropped; the host is the text before the
    // first '/', the path the rest from it ("/" when there is none); a ":port" after the host gives the
    // port (0 and none give 80). A port that is not decimal digits, or above 65535, throws "Invalid port
    // in URL \"{0}\"." (code 513) with the URL.
    static void SplitURL(const YString& url, YString& host, YString& path, uint32_t& port);
    // Percent-encodes the bytes of the path's UTF-8 form that are 0x20 or below or 0x80 and above
    // ("%" and two upper-case hexadecimal digits); the others stay.
    static YString EncodePath(const YString& text);
    // Percent-encodes every byte of the text's UTF-8 form except ASCII letters and digits.
    static YString EncodeQueryValue(const YString& text);

private:
    void Open(const YString& host, const YString& path, uint32_t port, int32_t method);
    void Reconnect();
    void SendRequest();
    void ReadReplyHeader();
    // Reads one header line (carriage returns skipped, a line feed ends it) within the limits; false at
    // the end of the data with nothing read. A line longer than kMaxHeaderLine or holding a NUL byte
    // throws `invalid`.
    bool ReadHeaderLine(YString& line, const char* invalid);
    // Applies a redirect's location; false when it leads away from this host.
    bool TakeLocation(const YString& location);
    // Throws the exchange time-out failure when the last read stopped at the deadline.
    void ThrowIfLate() const;

    PairList m_requestHeaders;
    PairList m_replyHeaders;
    YString m_host;
    YString m_path;
    YString m_query;
    uint32_t m_requestPort = 0;
    YMemoryStream m_body;
    int64_t m_contentLength = 0;
    bool m_hasContentLength = false;
    int32_t m_status = -1;
    YString m_reason;
    int32_t m_method = MethodGet;

    // The body's state once the header has been read.
    bool m_inBody = false;
    int64_t m_bodyRead = 0;
    int64_t m_maxBodySize = kDefaultMaxBodySize;
    int32_t m_headerTimeLimit = kDefaultHeaderTimeLimit;
    int32_t m_exchangeTimeLimit = kDefaultExchangeTimeLimit;
    int64_t m_headerDeadline = 0;
};
