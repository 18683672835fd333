// Fuzz target: a package opened by the package library, then every entry read to its end (stored, zlib
// and bzip2 entries, plain and compressed indexes, as the trailer's flags say).
#include "core/YException.h"
#include "installer/app/YLargeResourceLibrary.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// The items that carry "filestart", in document order (no recursion: depth is the reader's to bound).
void CollectEntries(YXmlItem& root, std::vector<YXmlItem*>& entries)
{
    std::vector<YXmlItem*> pending = {&root};
    while (!pending.empty())
    {
        YXmlItem* item = pending.back();
        pending.pop_back();
        if (item->HasAttribute("filestart"))
            entries.push_back(item);
        const YXmlItem::SubItemList& children = item->GetSubItems();
        for (int i = children.GetCount() - 1; i >= 0; --i)
            pending.push_back(children[i]);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    YMemoryStream package;
    package.Attach(data, int32_t(size));
    YLargeResourceLibrary library;
    try
    {
        library.Open(&package);
    }
    catch (const YException&)
    {
        return 0;
    }
    std::vector<YXmlItem*> entries;
    CollectEntries(library.Definition, entries);
    // What an entry claims is bounded only by its decompressor: the harness reads at most 32 MiB in all.
    int64_t budget = int64_t(32) << 20;
    static uint8_t buffer[65536];
    for (YXmlItem* entry : entries)
    {
        try
        {
            std::unique_ptr<YLargeResourceLibraryStream> stream(library.OpenEntry(*entry));
            int32_t piece = 1;
            for (;;)
            {
                int32_t got = stream->Read(buffer, piece);
                if (got <= 0)
                    break;
                budget -= got;
                if (budget <= 0)
                    return 0;
                piece = piece % 60000 + 4093;
            }
            stream->Seek(-5, YStream::SeekCurrent);
        }
        catch (const YException&)
        {
        }
    }
    return 0;
}
