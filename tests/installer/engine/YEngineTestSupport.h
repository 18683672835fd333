// Test support of the installation engine: one temporary root for every folder a run touches, and
// definitions whose "file" items carry package entries.
#pragma once

#include "installer/app/YLargeResourceLibrary.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"
#include "tools/package/YPackageWriter.h"

#include <map>
#include <memory>
#include <string>

// Home, data folders and system folders all beneath one temporary folder, and no invoking user.
class YEngineRoot
{
public:
    YEngineRoot()
        : m_home("HOME", m_folder / "home")
        , m_userData("YQ_USER_DATA_HOME", m_folder / "userdata")
        , m_globalData("YQ_GLOBAL_DATA_HOME", m_folder / "global")
        , m_system("YQ_SYSTEM_ROOT", m_folder / "system")
        , m_xdg("XDG_DATA_HOME", std::nullopt)
        , m_pkexec("PKEXEC_UID", std::nullopt)
        , m_sudo("SUDO_UID", std::nullopt)
    {
    }
    const std::string& Path() const { return m_folder.Path(); }
    std::string operator/(const std::string& name) const { return m_folder / name; }

private:
    YTemporaryFolder m_folder;
    YScopedEnvironment m_home;
    YScopedEnvironment m_userData;
    YScopedEnvironment m_globalData;
    YScopedEnvironment m_system;
    YScopedEnvironment m_xdg;
    YScopedEnvironment m_pkexec;
    YScopedEnvironment m_sudo;
};

// Replaces every "@ROOT@" in the text by the root.
inline std::string YWithRoot(std::string text, const std::string& root)
{
    for (size_t at = text.find("@ROOT@"); at != std::string::npos; at = text.find("@ROOT@", at + root.size()))
        text.replace(at, 6, root);
    return text;
}

inline void YParseXml(YXmlItem& item, const std::string& text)
{
    YMemoryStream stream;
    stream.Write(text.data(), int32_t(text.size()));
    stream.Seek(0, YStream::SeekBegin);
    item.Parse(stream);
}

// An opened package whose definition is the given XML: every "file" item whose "name" is a key of
// `contents` gets that content as its entry, coded as the options say.
class YTestPackage
{
public:
    YTestPackage(const std::string& definitionXml, const std::map<std::string, std::string>& contents,
                 const YPackageOptions& options = YPackageOptions{})
    {
        YXmlItem definition;
        YParseXml(definition, definitionXml);
        YMemoryStream out;
        YPackageWriter writer(out, options);
        AddEntries(definition, contents, writer);
        writer.Finish(definition);
        m_bytes.assign(static_cast<const char*>(out.GetData()), size_t(out.GetSize()));
        m_stream.Attach(m_bytes.data(), int32_t(m_bytes.size()));
        Library.Open(&m_stream);
    }
    YLargeResourceLibrary Library;
    // The package's bytes.
    const std::string& Bytes() const { return m_bytes; }

private:
    static void AddEntries(YXmlItem& item, const std::map<std::string, std::string>& contents,
                           YPackageWriter& writer)
    {
        for (int i = 0; i < item.GetSubItemCount(); ++i)
        {
            YXmlItem& child = *item.GetSubItemAt(i);
            if (child.GetName().EqualsNoCase("file"))
            {
                YCHARBuffer name = child.GetAttribute("name", YString()).ToUTF8(true);
                auto found = contents.find(name.GetData() ? name.GetData() : "");
                if (found != contents.end())
                    writer.AddEntry(child, found->second.data(), int64_t(found->second.size()));
            }
            AddEntries(child, contents, writer);
        }
    }
    std::string m_bytes;
    YMemoryStream m_stream;
};
