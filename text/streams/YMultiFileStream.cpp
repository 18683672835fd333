// YMultiFileStream: the parts of a split package, listed in "setup.multi", read as one stream.
#include "text/streams/YMultiFileStream.h"

#include "core/YException.h"
#include "core/containers/YStringList.h"
#include "core/files/YFile.h"
#include "text/codecs/YMD5Stream.h"
#include "text/xml/YXmlItemIterator.h"

#include <cstdint>

namespace
{
// A part's name comes from outside: it must stay below the folder it is looked up in.
bool IsSafePartName(const YString& name)
{
    // The emptiness test comes first because the other tests read the first character.
    if (name.IsEmpty() || name[0] == u'/' || name[0] == u'\\' || name[0] == u'~')
        return false;
    YString path = name;
    // With one kind of separator left, "a\..\b" is split just like "a/../b" and its ".." is found.
    path.Replace(u'\\', YString("/"));
    YStringList pieces;
    path.Split(u'/', pieces);
    // Whole pieces are compared, so a name such as "a..b" is accepted.
    for (int i = 0; i < pieces.GetCount(); ++i)
        if (pieces[i] == YString(".."))
            return false;
    return true;
}
} // namespace

YMultiFileStream::YMultiFileStream() = default;

YMultiFileStream::~YMultiFileStream()
{
    Close();
}

void YMultiFileStream::Close()
{
    // The parts go before the document because each Item keeps a pointer to an element inside it.
    m_parts.Clear();
    m_document.Clear();
    m_mode = -1;
    m_currentPart = 0;
    m_positionInPart = 0;
}

YString YMultiFileStream::FindPart(const YString& name) const
{
    // For a list at /a/b/setup.multi the search tries /a/b, then /a. The next parent is shorter
    // than two characters, which ends the search with the error.
    YString folder = YFile::GetParentPath(m_listPath);
    for (;;)
    {
        YString candidate = YFile::CombinePath(folder, name);
        if (YFile::FileExists(candidate))
            return candidate;
        folder = YFile::GetParentPath(folder);
        // This test follows the lookup, so the list's own folder is tried even when that folder is
        // the root.
        if (folder.GetLength() < 2)
            YThrowFormatted("Could not find file {0}.", YException::CodeGeneral, name);
    }
}

void YMultiFileStream::Open(const YString& listPath)
{
    Close();
    m_mode = 0;
    // FindPart climbs from this path, so it must be absolute; a relative one would run out of
    // parent folders too early.
    m_listPath = YFile::GetAbsolutePath(listPath);
    m_document.LoadFromFile(m_listPath, YXmlItem::UserFileLimits());
    m_partSize = m_document.GetRequiredAttribute("PartSize").ToInteger(10);
    YXmlItemIterator files(&m_document, "File");
    while (YXmlItem* file = files.Next())
    {
        YString name = file->GetRequiredAttribute("Name");
        // The name is checked before FindPart, so a refused name is never looked up on disk.
        if (!IsSafePartName(name))
            YThrowFormatted("Invalid part file name \"{0}\".", YException::CodeGeneral, name);
        YString path = FindPart(name);
        Item* part = new Item(file);
        // The owning list takes the part before it is opened, so the object is still released by
        // Close if Open throws.
        m_parts.Add(part);
        part->Open(path, YFileStream::ModeRead);
    }
}

bool YMultiFileStream::CheckPart(int32_t index)
{
    if (index < 0 || index >= m_parts.GetCount())
        return false;
    Item* part = m_parts[index];
    // Comparing sizes first spares reading and hashing the whole part when it already differs in
    // length.
    int64_t expectedSize = part->File->GetAttribute("Size", YString()).ToInteger(10);
    if (part->GetSize() != expectedSize)
        return false;
    part->Seek(0, SeekBegin);
    YMD5Stream md5;
    CopyStreamLarge(*part, md5);
    // The digest is complete only after this call, since MD5 still has to process its padding and
    // the data length.
    md5.Finish();
    return YString::CompareNoCase(YGetDigestText(md5), part->File->GetAttribute("MD5", YString())) == 0;
}

void YMultiFileStream::Write(const void*, int32_t)
{
    YThrowUntranslated("Invalid operation (writing to a read-only multistream).");
}

int32_t YMultiFileStream::Read(void* buffer, int32_t count)
{
    int32_t total = 0;
    char* out = static_cast<char*>(buffer);
    while (count > 0 && m_currentPart < m_parts.GetCount())
    {
        // With parts of 10 and 20 bytes, position 8 and count 5, the first pass gets 2 bytes; the
        // second reads the other 3 from the start of the next part.
        int32_t got = m_parts[m_currentPart]->Read(out + total, count);
        if (got < 0)
            got = 0;
        m_positionInPart += got;
        total += got;
        // A short read of the last part returns here as well, without advancing, so m_currentPart
        // remains a valid index.
        if (got == count || m_currentPart == m_parts.GetCount() - 1)
            return total;
        // A short read ends this part for the call; the rest comes from the next part.
        count -= got;
        ++m_currentPart;
        m_positionInPart = 0;
        // The next part may have been left anywhere by an earlier read or by CheckPart, so it is
        // rewound before use.
        m_parts[m_currentPart]->Seek(0, SeekBegin);
    }
    return total;
}

int64_t YMultiFileStream::Seek(int64_t offset, int32_t origin)
{
    int64_t target = GetSeekTarget(offset, origin, GetPosition(), GetSize());
    const int32_t count = m_parts.GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        int64_t size = m_parts[i]->GetSize();
        // The target is reduced by each part passed over. With parts of 10 and 20 bytes, target 15
        // becomes offset 5 in the second part, and target 10 is its first byte. Because the
        // comparison is strict, empty parts are skipped and the total size itself matches no part.
        if (target < size)
        {
            m_currentPart = i;
            int64_t result = m_parts[i]->Seek(target, SeekBegin);
            m_positionInPart = target;
            return result;
        }
        target -= size;
    }
    // Before throwing, the state is put on the last part and its actual file position, so
    // GetPosition still gives a consistent answer afterwards.
    m_currentPart = count > 0 ? count - 1 : 0;
    m_positionInPart = count > 0 ? m_parts[m_currentPart]->GetPosition() : 0;
    YThrow("Could not perform file seek.", YException::CodeStreamData);
}

int64_t YMultiFileStream::GetPosition()
{
    int64_t position = 0;
    // The second condition covers a stream without parts and keeps the index within the list.
    for (int32_t i = 0; i < m_currentPart && i < m_parts.GetCount(); ++i)
        position += m_parts[i]->GetSize();
    return position + m_positionInPart;
}

void YMultiFileStream::Flush()
{
    for (int32_t i = 0; i < m_parts.GetCount(); ++i)
        m_parts[i]->Flush();
}

bool YMultiFileStream::IsEnd()
{
    const int32_t count = m_parts.GetCount();
    if (count == 0)
        return true;
    if (m_currentPart < count - 1)
        return false;
    return m_parts[count - 1]->IsEnd();
}

int64_t YMultiFileStream::GetSize()
{
    int64_t size = 0;
    for (int32_t i = 0; i < m_parts.GetCount(); ++i)
        size += m_parts[i]->GetSize();
    return size;
}
