// Test support of the installer: packages written with the package writer, in memory or as files.
#pragma once

#include "installer/app/YLargeResourceLibrary.h"
#include "text/codecs/YMD5Stream.h"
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

// A package of no entries whose index is the text (any text: the caller's hostile one), compressed as
// asked, with the text's digest in its trailer.
inline std::string YPackageAroundIndex(const std::string& text, bool bzip2)
{
    YMemoryStream plain;
    plain.Attach(text.data(), int32_t(text.size()));
    YMemoryStream out;
    YPackageWriter::Compress(plain, out, bzip2);
    const uint64_t indexSize = uint64_t(out.GetSize());
    YMD5Stream md5;
    md5.Write(text.data(), int32_t(text.size()));
    md5.Finish();
    uint8_t digest[YMD5Stream::kDigestSize];
    md5.GetDigest(digest);
    YPackageWriter::WriteTrailer(out, digest, indexSize,
                                 YLargeResourceLibrary::kIndexCompressed |
                                     (bzip2 ? YLargeResourceLibrary::kBZip2 : 0u));
    return std::string(static_cast<const char*>(out.GetData()), size_t(out.GetSize()));
}

// `<installation name="Bomb">`, then empty elements `<a/>` up to about `bytes` bytes, then the end tag.
inline std::string YManyEmptyElements(size_t bytes)
{
    std::string text = "<installation name=\"Bomb\">";
    text.reserve(bytes + 32);
    while (text.size() < bytes)
        text += "<a/>";
    return text + "</installation>";
}
