// ypackage: builds, splits and digests installation packages.
//   ypackage build DEFINITION SOURCE-FOLDER OUTPUT [--entries stored|zlib|bzip2] [--index plain|zlib|bzip2]
//   ypackage split PACKAGE LIST PART-SIZE
//   ypackage md5 FILE
// "build" reads an installation definition whose "file" items name their content with "source" (a path
// relative to SOURCE-FOLDER) and whose "dir" items may name a whole folder with "source" (its files and
// folders become "file" and "dir" items with op "create"); a "files" set with optional="1" whose sources
// are missing is left out. The sources are stored as entries, the "source" attributes dropped, and the
// definition becomes the package's index. A file named by several items is stored once. "md5" writes FILE.md5
// as the installer's MD5 mode does.
#include "core/YException.h"
#include "core/files/YFile.h"
#include "installer/app/YSetupApplication.h"
#include "text/streams/YFileStream.h"
#include "text/xml/YXmlItem.h"
#include "tools/package/YPackageWriter.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace
{
bool SourcesExist(YXmlItem& item, const YString& root)
{
    if (item.HasAttribute("source") && !YFile::PathExists(YFile::CombinePath(root, item.GetAttribute())))
        return false;
    const YXmlItem::SubItemList& children = item.GetSubItems();
    for (int i = 0; i < children.GetCount(); ++i)
        if (!SourcesExist(*children[i], root))
            return false;
    return true;
}

// Adds the folder's files and sub-folders as items; their sources stay relative to the source folder.
void AddFolderItems(YXmlItem& dir, const YString& root, const YString& relativeFolder)
{
    const YString folder = YFile::CombinePath(root, relativeFolder);
    YString base = folder;
    YStringList names;
    YFile::GetFileList(true, true, base, folder, false, names);
    for (int i = 0; i < names.GetCount(); ++i)
    {
        const YString path = YFile::CombinePath(folder, names[i]);
        YXmlItem* child = dir.AddSubItem(YFile::IsDirectory(path) ? "dir" : "file");
        child->SetAttribute("name", YFile::GetFileName(names[i]));
        child->SetAttribute("op", "create");
        child->SetAttribute("source", relativeFolder + "/" + YFile::GetFileName(names[i]));
    }
}

// The entry already stored for each source file ("filestart", "filesize", "filemd5"): a file named twice
// is stored once.
struct StoredEntry
{
    YString start;
    YString size;
    YString md5;
};
using StoredEntries = std::map<std::string, StoredEntry>;

void Embed(YXmlItem& item, const YString& root, YPackageWriter& writer, StoredEntries& stored)
{
    YXmlItem::SubItemList& children = const_cast<YXmlItem::SubItemList&>(item.GetSubItems());
    for (int i = children.GetCount() - 1; i >= 0; --i)
    {
        YXmlItem& child = *children[i];
        if (YString::CompareNoCase(child.GetName(), YString("files")) == 0 && !SourcesExist(child, root))
        {
            if (child.GetAttribute("optional", YString()).ToInteger(10) == 0)
                YThrowFormatted("Could not find file {0}.", YException::CodeGeneral,
                                child.GetAttribute("id", "?"));
            item.RemoveSubItemAt(i);
        }
    }
    if (item.HasAttribute("source"))
    {
        const YString relative = item.GetAttribute();
        const YString source = YFile::CombinePath(root, relative);
        item.RemoveAttribute("source");
        const std::string key = YFile::GetAbsolutePath(source).ToUTF8(true).GetData();
        if (YFile::IsDirectory(source))
            AddFolderItems(item, root, relative);
        else if (auto found = stored.find(key); found != stored.end())
        {
            item.SetAttribute("filestart", found->second.start);
            item.SetAttribute("filesize", found->second.size);
            item.SetAttribute("filemd5", found->second.md5);
        }
        else
        {
            writer.AddFile(item, source);
            stored[key] = {item.GetAttribute("filestart", YString()),
                           item.GetAttribute("filesize", YString()), item.GetAttribute("filemd5", YString())};
        }
    }
    for (int i = 0; i < children.GetCount(); ++i)
        Embed(*children[i], root, writer, stored);
}

bool Coding(const char* text, bool& compressed, bool& bzip2)
{
    if (!std::strcmp(text, "stored") || !std::strcmp(text, "plain"))
        compressed = false;
    else if (!std::strcmp(text, "zlib"))
        compressed = true;
    else if (!std::strcmp(text, "bzip2"))
        compressed = bzip2 = true;
    else
        return false;
    return true;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: ypackage build DEFINITION SOURCE-FOLDER OUTPUT [--entries stored|zlib|bzip2] "
                 "[--index plain|zlib|bzip2]\n       ypackage split PACKAGE LIST PART-SIZE\n"
                 "       ypackage md5 FILE\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    try
    {
        if (!std::strcmp(argv[1], "md5") && argc == 3)
        {
            std::printf("%s\n", YWritePackageDigestFile(YString::FromUTF8(argv[2])).ToUTF8(true).GetData());
            return 0;
        }
        if (!std::strcmp(argv[1], "split") && argc == 5)
        {
            YPackageWriter::Split(YString::FromUTF8(argv[2]), YString::FromUTF8(argv[3]),
                                  YString::FromUTF8(argv[4]).ToInteger(10));
            return 0;
        }
        if (std::strcmp(argv[1], "build") != 0 || argc < 5)
            return Usage();
        YPackageOptions options;
        bool indexBZip2 = false;
        for (int i = 5; i + 1 < argc; i += 2)
        {
            bool ok = !std::strcmp(argv[i], "--entries")
                          ? Coding(argv[i + 1], options.EntriesCompressed, options.BZip2)
                          : !std::strcmp(argv[i], "--index") &&
                                Coding(argv[i + 1], options.IndexCompressed, indexBZip2);
            if (!ok)
                return Usage();
        }
        // One compressor serves both: bzip2 when either asks for it.
        options.BZip2 = options.BZip2 || indexBZip2;
        YXmlItem definition;
        definition.LoadFromFile(YString::FromUTF8(argv[2]));
        const YString output = YString::FromUTF8(argv[4]);
        YFileStream out(output, YFileStream::ModeWrite | YFileStream::ModeCreate);
        YPackageWriter writer(out, options);
        StoredEntries stored;
        Embed(definition, YFile::GetAbsolutePath(YString::FromUTF8(argv[3])), writer, stored);
        writer.Finish(definition);
        out.Close();
        std::printf("%s: %lld bytes\n", argv[4], static_cast<long long>(writer.GetSize()));
        return 0;
    }
    catch (const YException& e)
    {
        std::fprintf(stderr, "ypackage: %s\n", e.message.ToUTF8(true).GetData());
        return 1;
    }
}
