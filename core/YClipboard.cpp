// YClipboard: plain text and the framework's XML data formats on the system clipboard.
#include "core/YClipboard.h"

#include "core/YException.h"
#include "core/YInProcessClipboard.h"
#include "core/containers/YStringList.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <atomic>

namespace
{
constinit std::atomic<YClipboardBackend*> gBackend{nullptr};

constexpr const char kTextType[] = "public.utf16-plain-text";
} // namespace

YClipboardBackend::~YClipboardBackend() = default;

YString YClipboard::GetFormat(const YString& format)
{
    return format;
}

YClipboardBackend& YClipboard::GetBackend()
{
    YClipboardBackend* backend = gBackend.load(std::memory_order_acquire);
    return backend != nullptr ? *backend : YInProcessClipboard::GetGlobal();
}

YClipboardBackend* YClipboard::SetBackend(YClipboardBackend* backend)
{
    return gBackend.exchange(backend, std::memory_order_acq_rel);
}

void YClipboard::SetData(const YString& format, const YBuffer& bytes)
{
    YClipboardBackend& backend = GetBackend();
    if (!backend.Clear())
        YThrow("Error opening system clipboard.");
    if (!backend.Put(GetFormat(format), bytes))
        YThrow("Error copying data to clipboard.");
}

bool YClipboardBackend::ReadFirstItemData(const YString& type,
                                          const std::function<void(const void* bytes, int32_t size)>& reader)
{
    YBuffer bytes;
    if (!CopyFirstItemData(type, bytes))
        return false;
    reader(bytes.GetBytes(), bytes.GetSize());
    return true;
}

YString YClipboard::FindFirstItemType(YClipboardBackend& backend, const YString& format)
{
    const int count = backend.GetItemCount();
    if (count < 0)
        YThrow("Error accessing clipboard.");
    if (count == 0)
        YThrow("Clipboard is empty.");
    YStringList types;
    if (!backend.GetFirstItemTypes(types))
        YThrow("Error accessing clipboard.");
    const YString wanted = GetFormat(format);
    for (int i = 0; i < types.GetCount(); ++i)
    {
        if (YString::CompareNoCase(types[i], wanted) == 0)
            return types[i];
    }
    YThrow("Clipboard is empty.");
}

void YClipboard::GetData(const YString& format, YBuffer& bytes)
{
    YClipboardBackend& backend = GetBackend();
    YBuffer data;
    if (!backend.CopyFirstItemData(FindFirstItemType(backend, format), data))
        YThrow("Error getting data from clipboard.");
    if (data.IsEmpty())
        YThrow("Clipboard is empty.");
    // The backend's own copy is handed on as it is; bytes it only lent are copied.
    bytes = data.IsAttached() ? YBuffer(data.GetBytes(), data.GetSize()) : data;
}

void YClipboard::SetStreamData(const YString& format, YMemoryStream& stream)
{
    SetData(format, stream.GetBuffer());
}

void YClipboard::GetStreamData(const YString& format, YMemoryStream& stream)
{
    YBuffer bytes;
    GetData(format, bytes);
    stream.SetBuffer(bytes);
}

void YClipboard::SetText(const YString& text)
{
    SetData(kTextType, text.ToUTF16(true));
}

YString YClipboard::GetText()
{
    YBuffer bytes;
    GetData(kTextType, bytes);
    const char16_t* units = static_cast<const char16_t*>(bytes.GetBytes());
    const int count = bytes.GetSize() / 2;
    int length = 0;
    while (length < count && units[length] != 0)
        ++length;
    return YString(units, length);
}

void YClipboard::SetXml(const YString& format, const YXmlItem& item)
{
    // The same settings are copied again and again: room for the size of the last document written
    // (up to 64 KiB, so that one large copy costs later small ones nothing) saves the stream growing by
    // copies from its first kilobyte on.
    thread_local int32_t t_lastSize = 0;
    YMemoryStream stream;
    stream.Reserve(std::min(t_lastSize, int32_t(1) << 16));
    item.SaveToStream(stream, true, "utf-8");
    t_lastSize = int32_t(stream.GetSize());
    // Shrunk in place, the storage is handed to the backend as it is instead of copied to its size first.
    stream.Compact();
    SetStreamData(format, stream);
}

void YClipboard::GetXml(const YString& format, YXmlItem& item)
{
    YClipboardBackend& backend = GetBackend();
    bool empty = false;
    // The document is parsed from the clipboard's bytes where it lends them, without a copy of its own.
    const auto parse = [&](const void* bytes, int32_t size)
    {
        empty = size <= 0;
        if (empty)
            return;
        YMemoryStream stream;
        stream.Attach(bytes, size);
        // Another program may have put anything there: a document is read within a data file's limits.
        item.Parse(stream, YXmlItem::DataFileLimits());
    };
    if (!backend.ReadFirstItemData(FindFirstItemType(backend, format), parse))
        YThrow("Error getting data from clipboard.");
    if (empty)
        YThrow("Clipboard is empty.");
}
