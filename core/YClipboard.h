// YClipboard: plain text and the framework's XML data formats on the system clipboard.
#pragma once

#include "text/streams/YBuffer.h"
#include "text/strings/YString.h"

#include <functional>

class YMemoryStream;
class YStringList;
class YXmlItem;

// Where the clipboard's content lives: a list of items, each holding data under one or more flavour
// types (format names). A copy replaces the whole content with one item of one flavour. The in-process
// clipboard (YInProcessClipboard) serves until the window system installs the X11 one. Implementations
// are called from the main thread and return false where the platform refuses an operation.
class YClipboardBackend
{
public:
    virtual ~YClipboardBackend();

    // Empties the clipboard and takes ownership of it for this process.
    virtual bool Clear() = 0;
    // Puts `bytes` under `type` into the first item (made when missing).
    virtual bool Put(const YString& type, const YBuffer& bytes) = 0;
    // The number of items, -1 when it cannot be read.
    virtual int GetItemCount() = 0;
    // The flavour types of the first item, in order (appended to `types`); false when unreadable.
    virtual bool GetFirstItemTypes(YStringList& types) = 0;
    // The first item's data under `type`; false when it cannot be copied.
    virtual bool CopyFirstItemData(const YString& type, YBuffer& bytes) = 0;
    // Calls `reader` once with the first item's data under `type` (size bytes; null when empty), to be
    // read during the call only: by default those of a copy (CopyFirstItemData); a clipboard that holds
    // the bytes itself may lend its own. False when the data cannot be read (the reader is not called);
    // the reader's exceptions pass through.
    virtual bool ReadFirstItemData(const YString& type,
                                   const std::function<void(const void* bytes, int32_t size)>& reader);
};

// Static access to the clipboard. Text travels as "public.utf16-plain-text" (UTF-16 units in the
// machine's byte order, with a terminating zero unit); framework data as compact UTF-8 XML documents
// under a format name of the caller's choosing ("YPresetManager", ...). Only the first item of the
// clipboard is read. Failures throw YException (code 0, translated): "Error opening system clipboard."
// (writing refused), "Error copying data to clipboard.", "Error accessing clipboard." (reading refused),
// "Clipboard is empty." (no item, or the first item holds no non-empty data of the format), "Error
// getting data from clipboard.". Main thread; not for the audio thread.
class YClipboard
{
public:
    YClipboard() = delete;

    // The flavour type of a format name (the name itself).
    static YString GetFormat(const YString& format);

    // Replaces the clipboard's content with one item holding `bytes` under the format.
    static void SetData(const YString& format, const YBuffer& bytes);
    // Fills `bytes` (made unshared) with the first item's data of the first flavour type that conforms
    // to the format (equal ignoring ASCII case); later flavours are not looked at.
    static void GetData(const YString& format, YBuffer& bytes);
    // SetData of the stream's whole content.
    static void SetStreamData(const YString& format, YMemoryStream& stream);
    // The stream's content becomes the clipboard data of the format, position 0.
    static void GetStreamData(const YString& format, YMemoryStream& stream);

    // Puts the text with a terminating zero unit (the empty text: two zero bytes).
    static void SetText(const YString& text);
    // The clipboard's text up to its first zero unit (data without a terminator reads whole; an odd
    // last byte is dropped).
    static YString GetText();

    // Puts the item as a compact UTF-8 XML document under the format.
    static void SetXml(const YString& format, const YXmlItem& item);
    // Parses the format's data into the item (cleared first); the XML reader's errors pass through.
    static void GetXml(const YString& format, YXmlItem& item);

    // The clipboard in use: the installed one, else the process's in-process clipboard.
    static YClipboardBackend& GetBackend();
    // Installs a clipboard (not owned; null: the in-process one again); returns the previous one (null
    // when it was the in-process one). The window system installs the X11 clipboard here.
    static YClipboardBackend* SetBackend(YClipboardBackend* backend);

private:
    // The flavour type of the first item that conforms to the format, with the failures of GetData.
    static YString FindFirstItemType(YClipboardBackend& backend, const YString& format);
};
