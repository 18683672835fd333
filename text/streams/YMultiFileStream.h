// YMultiFileStream: the parts of a split package, listed in "setup.multi", read as one stream.
#pragma once

#include "core/containers/YList.h"
#include "text/streams/YFileStream.h"
#include "text/streams/YStream.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>

// A read-only stream over the concatenation of part files. The list file is an XML document whose root
// has the required attribute "PartSize" and one "File" item per part, in stream order, each with the
// required "Name" (a relative path without ".." parts), and "Size" and "MD5" (decimal bytes and 32
// hexadecimal digits of the part's MD5) for CheckPart. A part is looked for beside the list file, then in
// each folder above it up to (not including) the root folder; the nearest wins. Sizes and positions are
// 64-bit. One thread at a time; not for the audio thread.
class YMultiFileStream : public YStream
{
public:
    // One part file opened for reading, with its "File" item in the list document (not owned).
    class Item : public YFileStream
    {
    public:
        explicit Item(YXmlItem* file)
            : File(file)
        {
        }
        YXmlItem* File;
    };

    // Empty document, no parts, open for reading (mode 0), first part, position 0.
    YMultiFileStream();
    // Close.
    ~YMultiFileStream() override;

    YMultiFileStream(const YMultiFileStream&) = delete;
    YMultiFileStream& operator=(const YMultiFileStream&) = delete;

    // Closes, then loads the list file (plain XML) and opens every part. Throws the file stream's or the
    // XML reader's error, the required-attribute error for a missing "PartSize" or "Name", "Invalid part
    // file name \"{0}\"." for an absolute name or one with ".." parts, and "Could not find file {0}."
    // (translated, the name inserted) for a part found nowhere.
    void Open(const YString& listPath);
    // Whether part `index` has the size and the MD5 (compared ignoring letter case) that its "File" item
    // gives (a missing "Size" counts as 0, a missing "MD5" as empty). Leaves the part file at its end;
    // readers seek before they read. Throws the file stream's errors; false for an index out of range.
    bool CheckPart(int32_t index);

    // Throws "Invalid operation (writing to a read-only multistream)." (code 0).
    void Write(const void* bytes, int32_t count) override;
    // Reads across part boundaries; returns the count read, fewer only at the end of the last part.
    int32_t Read(void* buffer, int32_t count) override;
    // Moves to the target (from the start, the position or the total size) and returns the part's seek
    // result. A target at or beyond the total size makes the last part current and throws "Could not
    // perform file seek." (translated, code 256); a negative target fails in the first part's seek.
    // Another origin throws "Invalid seek origin." (code 2).
    int64_t Seek(int64_t offset, int32_t origin) override;
    // The sizes of the parts before the current one plus the position in the current part.
    int64_t GetPosition() override;
    // Flushes every part.
    void Flush() override;
    // False while the current part is not the last; then whether the last part is at its end.
    bool IsEnd() override;
    // The sum of the part sizes.
    int64_t GetSize() override;
    // Not closed.
    bool IsOpen() override { return m_mode != -1; }
    // Deletes every part, empties the document and marks the stream closed.
    virtual void Close();

    // The number of parts, and one of them (no range check).
    int32_t GetPartCount() const { return m_parts.GetCount(); }
    Item* GetPart(int32_t index) const { return m_parts[index]; }
    // "PartSize" of the list.
    int64_t GetPartSize() const { return m_partSize; }
    const YString& GetListPath() const { return m_listPath; }

private:
    // The path of a part: the folder of the list, then each folder above it (the root excluded).
    YString FindPart(const YString& name) const;

    int32_t m_mode = 0;
    YXmlItem m_document;
    YString m_listPath;
    YList<Item, YItemType::Owned> m_parts;
    int64_t m_partSize = 0;
    int32_t m_currentPart = 0;
    int64_t m_positionInPart = 0;
};
