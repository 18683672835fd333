// Test support of the update tests: a signing key, signed entries, packages as bytes and a service on
// 127.0.0.1 that answers by request path.
#pragma once

#include "installer/update/YUpdateSignature.h"
#include "text/YMemoryStream.h"
#include "text/YTestServer.h"
#include "text/YXmlItem.h"
#include "tools/package/YPackageWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The fixed-seed test key, installed as the public key while the object lives.
class YTestUpdateKey
{
public:
    YTestUpdateKey()
    {
        for (int i = 0; i < YUpdateSignature::kKeySize; ++i)
            m_private[i] = uint8_t(i * 7 + 1);
        uint8_t publicKey[YUpdateSignature::kKeySize];
        YUpdateSignature::GetPublicKey(m_private, publicKey);
        YUpdateSignature::SetKeyForTests(publicKey);
    }
    ~YTestUpdateKey() { YUpdateSignature::SetKeyForTests(nullptr); }

    // Sets "sha256" (when data is given) and "signature" of an index entry.
    void SignEntry(YXmlItem& entry, const std::string* data = nullptr) const
    {
        if (data)
            entry.SetAttribute("sha256",
                               YUpdateSignature::ComputeSHA256Text(data->data(), int64_t(data->size())));
        entry.SetAttribute("signature",
                           YUpdateSignature::Sign(YUpdateSignature::GetEntryMessage(entry), m_private));
    }
    // The same for a downloader "File".
    void SignFile(YXmlItem& file, const std::string& data) const
    {
        file.SetAttribute("sha256", YUpdateSignature::ComputeSHA256Text(data.data(), int64_t(data.size())));
        file.SetAttribute("signature",
                          YUpdateSignature::Sign(YUpdateSignature::GetFileMessage(file), m_private));
    }

private:
    uint8_t m_private[YUpdateSignature::kKeySize];
};

inline void YParseXmlText(YXmlItem& item, const std::string& text)
{
    YMemoryStream stream;
    stream.Write(text.data(), int32_t(text.size()));
    stream.Seek(0, YStream::SeekBegin);
    item.Parse(stream);
}

inline std::string YXmlText(const YXmlItem& item, bool compressed = false)
{
    YMemoryStream stream;
    if (compressed)
        item.SaveCompressedToStream(stream);
    else
        item.SaveToStream(stream, true);
    return std::string(static_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
}

// The bytes of a package whose definition is the XML; "file" items named in `contents` carry them.
inline std::string YPackageBytes(const std::string& definitionXml,
                                 const std::map<std::string, std::string>& contents)
{
    YXmlItem definition;
    YParseXmlText(definition, definitionXml);
    YMemoryStream out;
    YPackageWriter writer(out, YPackageOptions{});
    std::function<void(YXmlItem&)> add = [&](YXmlItem& item)
    {
        for (int i = 0; i < item.GetSubItemCount(); ++i)
        {
            YXmlItem& child = *item.GetSubItemAt(i);
            YCHARBuffer name = child.GetAttribute("name", YString()).ToUTF8(true);
            auto found = contents.find(name.GetData() ? name.GetData() : "");
            if (child.GetName().EqualsNoCase("file") && found != contents.end())
                writer.AddEntry(child, found->second.data(), int64_t(found->second.size()));
            add(child);
        }
    };
    add(definition);
    writer.Finish(definition);
    return std::string(static_cast<const char*>(out.GetData()), size_t(out.GetSize()));
}

// A web service on 127.0.0.1: each request's path (with its query) is looked up in the replies, which
// hold whole HTTP replies; an unknown path gets 404.
class YTestWebService
{
public:
    YTestWebService()
        : m_server(
              [this](YTestServer::Connection& connection)
              {
                  const std::string request = connection.ReadRequest();
                  const size_t start = request.find(' ') + 1;
                  const std::string path = request.substr(start, request.find(' ', start) - start);
                  std::string reply = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
                  {
                      std::lock_guard<std::mutex> guard(m_mutex);
                      m_paths.push_back(path);
                      auto found = m_replies.find(path);
                      if (found != m_replies.end())
                          reply = found->second;
                  }
                  connection.Send(reply);
              })
    {
    }

    // A 200 reply with the body and its length.
    static std::string Ok(const std::string& body)
    {
        return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    void Set(const std::string& path, const std::string& reply)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_replies[path] = reply;
    }
    std::vector<std::string> Paths()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_paths;
    }
    // "127.0.0.1:<port>".
    std::string Host() const { return "127.0.0.1:" + std::to_string(m_server.Port()); }

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_replies;
    std::vector<std::string> m_paths;
    YTestServer m_server;
};
