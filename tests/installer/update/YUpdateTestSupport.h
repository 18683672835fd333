// Test support of the update tests: a signing key, signed entries, packages as bytes and a service on
// 127.0.0.1 that answers by request path.
#pragma once

#include "installer/app/YSetupInteraction.h"
#include "installer/engine/YEngineTestSupport.h"
#include "installer/update/YUpdateService.h"
#include "installer/update/YUpdateSignature.h"
#include "support/YTestText.h"
#include "text/net/YTestServer.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"
#include "tools/package/YPackageWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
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

// Answers every question with "Yes" and keeps the messages.
class YRecordingUpdateInteraction : public YSetupInteraction
{
public:
    bool AskQuestion(const YString& question) override
    {
        Questions.push_back(YTestText(question));
        return true;
    }
    void ShowMessage(const YString& text) override { Messages.push_back(YTestText(text)); }
    std::vector<std::string> Questions;
    std::vector<std::string> Messages;
};

inline const char* const kTestUpdateState =
    R"(<installation name="Quandel" id="P1" mainpath="@ROOT@/main" time="2024-01-01 10:00:00">
<files enabled="1" currentpath="@ROOT@/main/files"><file name="old.txt" op="create"/></files>
<package name="Old" time="2023-05-05 05:05:05"/>
</installation>)";

inline const char* const kTestUpdateDefinition =
    R"(<update><files><file name="new.txt" op="create"/><file name="run.sh" op="create"/></files></update>)";

// An installation in the root, the service on 127.0.0.1 and one signed update "Patch 1.5" whose data is
// a package installing new.txt and run.sh.
struct YUpdateFixture
{
    YUpdateFixture()
    {
        std::filesystem::create_directories(root / "main/files");
        YTemporaryFolder::WriteFile(root / "main/setup.state", YWithRoot(kTestUpdateState, root.Path()));
        YTemporaryFolder::WriteFile(root / "main/files/old.txt", "old");
        data = YPackageBytes(kTestUpdateDefinition,
                             {{"new.txt", "fresh"}, {"run.sh", "#!/bin/sh\necho ran > ran.txt\n"}});
    }
    // The index text with the one update (attributes added to it, then signed over `signedData`).
    std::string IndexText(const std::string* signedData = nullptr, const std::string& extra = "")
    {
        YXmlItem index;
        YParseXmlText(index, "<index><update name=\"Patch 1.5\" time=\"2024-02-01 10:00:00\" size=\"100\" "
                             "filename=\"sub/dir/Patch.1.5.zip\" " +
                                 extra + ">Fixes</update></index>");
        key.SignEntry(*index.GetSubItemAt(0), signedData ? signedData : &data);
        return YXmlText(index);
    }
    // The index served by the fixture's service.
    void ServeIndex(const std::string& extra = "", const std::string* signedData = nullptr)
    {
        service.Set("/downloadupdate/?name=P1mac&op=getindex",
                    YTestWebService::Ok(IndexText(signedData, extra)));
    }
    std::unique_ptr<YUpdateService> Open()
    {
        auto update = std::make_unique<YUpdateService>(YString::FromUTF8((root / "main").c_str()),
                                                       interaction, nullptr);
        update->Settings.host = YString::FromUTF8(service.Host().c_str());
        return update;
    }
    std::string State() { return YTemporaryFolder::ReadFile(root / "main/setup.state"); }

    YEngineRoot root;
    YTestUpdateKey key;
    YTestWebService service;
    YRecordingUpdateInteraction interaction;
    std::string data;
};
