// Test support of the installer: packages written with the package writer, in memory or as files.
#pragma once

#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"
#include "tools/package/YPackageWriter.h"

#include <string>
#include <vector>

// One entry of a test package: the item's name and its bytes.
struct YTestEntry
{
    std::string name;
    std::string bytes;
};

// Writes a package with the entries as "file" items of a "files" set under a root named "installation"
// with the attribute name="Test" (plus `extraXml` parsed into the root when not empty); returns its bytes.
inline std::string YWriteTestPackage(const std::vector<YTestEntry>& entries, const YPackageOptions& options,
                                     const std::string& extraXml = std::string())
{
    YXmlItem definition("installation");
    definition.SetAttribute("name", "Test");
    if (!extraXml.empty())
    {
        YMemoryStream text;
        text.Write(extraXml.data(), int32_t(extraXml.size()));
        text.Seek(0, YStream::SeekBegin);
        YXmlItem extra;
        extra.Parse(text);
        YXmlItem* copy = definition.AddSubItem(extra.GetName());
        *copy = extra;
    }
    YXmlItem* files = definition.AddSubItem("files");
    YMemoryStream out;
    YPackageWriter writer(out, options);
    for (const YTestEntry& entry : entries)
    {
        YXmlItem* file = files->AddSubItem("file");
        file->SetAttribute("name", YString::FromUTF8(entry.name.c_str()));
        writer.AddEntry(*file, entry.bytes.data(), int64_t(entry.bytes.size()));
    }
    writer.Finish(definition);
    return std::string(static_cast<const char*>(out.GetData()), size_t(out.GetSize()));
}
