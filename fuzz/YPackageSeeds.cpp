// Writes the seeds of the package and bzip2 fuzz targets with the package writer: one small package per
// coding of entries and index, and the bzip2 streams of a few texts.
//   YPackageSeeds PACKAGE-FOLDER BZIP2-FOLDER
#include "core/YException.h"
#include "text/streams/YFileStream.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"
#include "tools/package/YPackageWriter.h"

#include <cstdio>
#include <string>

// Exits with 2 on a wrong argument count, 1 when a YException stops the writing and 0 once every
// seed is written. Files finished before an exception stay in their folders.
int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    try
    {
        // The empty text, a single byte, a long run that ends in something else, and a few lines
        // that resemble each other.
        const std::string texts[] = {"", "a", std::string(3000, 'x') + "tail", "line 1\nline 2\nline 3\n"};
        // Each of the three low bits switches one option, so the eight values cover every
        // combination: 5 (binary 101) writes package5 with compressed entries, a plain index and
        // BZip2 set.
        for (int flags = 0; flags < 8; ++flags)
        {
            YPackageOptions options;
            options.EntriesCompressed = flags & 1;
            options.IndexCompressed = flags & 2;
            options.BZip2 = flags & 4;
            YFileStream out(
                YString::FromUTF8((std::string(argv[1]) + "/package" + std::to_string(flags)).c_str()),
                YFileStream::ModeWrite | YFileStream::ModeCreate);
            YPackageWriter writer(out, options);
            YXmlItem definition("installation");
            definition.SetAttribute("name", "Seed");
            YXmlItem* files = definition.AddSubItem("files");
            for (const std::string& text : texts)
            {
                YXmlItem* file = files->AddSubItem("file");
                file->SetAttribute("name", "f");
                // Entries go in one by one, each with its own item of the definition; Finish gets
                // the definition only after the last of them.
                writer.AddEntry(*file, text.data(), int64_t(text.size()));
            }
            writer.Finish(definition);
            out.Close();
        }
        for (size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i)
        {
            YMemoryStream plain;
            plain.Write(texts[i].data(), int32_t(texts[i].size()));
            // Back to the start after the write, so that the compression begins at the first byte
            // of the text.
            plain.Seek(0, YStream::SeekBegin);
            YFileStream out(
                YString::FromUTF8((std::string(argv[2]) + "/text" + std::to_string(i) + ".bz2").c_str()),
                YFileStream::ModeWrite | YFileStream::ModeCreate);
            // No package is written around these streams: the bzip2 target feeds its whole input
            // to the inflater.
            YPackageWriter::Compress(plain, out, true);
            out.Close();
        }
        return 0;
    }
    catch (const YException& e)
    {
        std::fprintf(stderr, "YPackageSeeds: %s\n", e.message.ToUTF8(true).GetData());
        return 1;
    }
}
