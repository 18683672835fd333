// YStdFileStream: a file stream over the C library's buffered files; YConsoleStream over stdin/stdout.
#include "text/streams/YStdFileStream.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "platform/posix/YPosixFile.h"

#include <cstring>

YStdFileStream::YStdFileStream() = default;

YStdFileStream::~YStdFileStream()
{
    CloseHandles();
}

void YStdFileStream::CloseHandles()
{
    // Open stores one C file in both members, so the comparison prevents closing it twice.
    if (m_write && m_write != m_read)
        std::fclose(m_write);
    if (m_read)
        std::fclose(m_read);
    // Cleared handles make a repeated Close harmless and let CheckInitialized detect the closed
    // state.
    m_read = nullptr;
    m_write = nullptr;
}

void YStdFileStream::Close()
{
    CloseHandles();
}

void YStdFileStream::Open(const YString& path, int32_t mode)
{
    Close();
    // An empty path keeps the earlier name, which is how Truncate reopens the same file.
    if (!path.IsEmpty())
        m_name = path;
    const char* cMode = "";
    // Write with create gives "w+b", an empty file open for both directions; write alone gives
    // "r+b", which requires an existing file. If neither the write nor the read flag is set, cMode
    // stays empty and the call ends in ThrowOpenFailure.
    if ((mode & ModeWrite) && (mode & ModeCreate))
    {
        cMode = "w+b";
        if (!m_name.IsEmpty())
        {
            try
            {
                // A failed delete, for example because the file does not exist yet, is ignored;
                // the fopen below decides whether the call succeeds.
                YFile::Delete(m_name);
            }
            catch (const YException&)
            {
            }
        }
    }
    else if (mode & ModeWrite)
        cMode = "r+b";
    else if (mode & ModeRead)
        cMode = "rb";
    std::FILE* file = nullptr;
    if (!m_name.IsEmpty() && cMode[0] != 0)
    {
        YPosixFileStatus status;
        YCHARBuffer native = m_name.ToUTF8(true);
        // A folder opens in the C library but reads nothing; it is refused like a missing file.
        if (YPosixGetStatus(native.GetData(), status) != 0 || !status.IsDirectory)
            file = std::fopen(native.GetData(), cMode);
    }
    if (!file)
        YFileStream::ThrowOpenFailure(m_name, mode);
    m_read = file;
    m_write = file;
    // GetSize needs the handles, so this comes after they are set. IsEnd compares with this stored
    // value, which stays as it is until the next Open.
    m_sizeAtOpen = GetSize();
}

void YStdFileStream::CheckInitialized() const
{
    if (!m_read && !m_write)
        YThrow("File stream is not initialized.", YException::CodeNotInitialized);
}

void YStdFileStream::Write(const void* bytes, int32_t count)
{
    CheckInitialized();
    const char* p = static_cast<const char*>(bytes);
    while (count > 0)
    {
        // fwrite may accept only part of the data, so the loop offers the remainder again; zero
        // progress counts as failure, which also keeps the loop from running forever.
        size_t n = m_write ? std::fwrite(p, 1, size_t(count), m_write) : 0;
        if (n == 0)
            YFileStream::ThrowWriteFailure(m_name);
        p += n;
        count -= int32_t(n);
    }
}

int32_t YStdFileStream::Read(void* buffer, int32_t count)
{
    CheckInitialized();
    if (count <= 0 || !m_read)
        return 0;
    // Reading after writing on one C file needs a positioning call in between.
    if (m_read == m_write)
        std::fseek(m_read, 0, SEEK_CUR);
    size_t n = std::fread(buffer, 1, size_t(count), m_read);
    // A short count at the end of the file is a normal result; only a real read error throws.
    if (n < size_t(count) && std::ferror(m_read) && !std::feof(m_read))
        YThrowFormatted("Error reading from file \"{0}\".", YException::CodeStreamData, m_name);
    return int32_t(n);
}

int64_t YStdFileStream::Seek(int64_t offset, int32_t origin)
{
    CheckInitialized();
    // Any origin other than SeekEnd and SeekCurrent is taken as a seek from the start.
    int whence = origin == SeekEnd ? SEEK_END : origin == SeekCurrent ? SEEK_CUR : SEEK_SET;
    if (!m_read || fseeko(m_read, off_t(offset), whence) != 0)
        YThrow("Could not perform file seek.", YException::CodeStreamData);
    return int64_t(ftello(m_read));
}

int64_t YStdFileStream::GetPosition()
{
    CheckInitialized();
    return m_read ? int64_t(ftello(m_read)) : 0;
}

void YStdFileStream::Flush()
{
    CheckInitialized();
    if (m_write)
        std::fflush(m_write);
}

bool YStdFileStream::IsEnd()
{
    return GetPosition() >= m_sizeAtOpen;
}

void YStdFileStream::Truncate()
{
    // The position must be read before Close, because it cannot be asked for once the handles are
    // gone. Closing also writes out buffered bytes before the file is cut by its path.
    int64_t position = GetPosition();
    Close();
    if (YPosixTruncatePath(m_name.ToUTF8(true).GetData(), position) != 0)
        YFileStream::ThrowWriteFailure(m_name);
    Open(YString(), ModeRead);
    Seek(position, SeekBegin);
}

int64_t YStdFileStream::GetSize()
{
    CheckInitialized();
    std::FILE* file = m_read ? m_read : m_write;
    // Bytes still in the C library's buffer are written out first, so they count towards the size.
    if (m_write)
        std::fflush(m_write);
    off_t here = ftello(file);
    if (fseeko(file, 0, SEEK_END) != 0)
        YThrow("Could not perform file seek.", YException::CodeStreamData);
    off_t size = ftello(file);
    // The saved offset is restored, so asking for the size does not move the stream.
    fseeko(file, here, SEEK_SET);
    return int64_t(size);
}

YConsoleStream::YConsoleStream()
{
    // These handles are borrowed from the process, not opened here.
    m_read = stdin;
    m_write = stdout;
}

YConsoleStream::~YConsoleStream()
{
    // The base destructor runs after this one and closes whatever handles it finds; clearing them
    // keeps stdin and stdout open for the rest of the program.
    m_read = nullptr;
    m_write = nullptr;
}

void YConsoleStream::Write(const void* bytes, int32_t count)
{
    CheckInitialized();
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    for (int32_t i = 0; i < count; ++i)
        std::fputc(p[i], m_write);
}

int32_t YConsoleStream::Read(void* buffer, int32_t count)
{
    CheckInitialized();
    unsigned char* p = static_cast<unsigned char*>(buffer);
    int32_t n = 0;
    // The loop ends only with count bytes or at the end of input, so on a terminal it keeps
    // waiting after a shorter line.
    while (n < count)
    {
        int c = std::fgetc(m_read);
        if (c == EOF)
            break;
        p[n++] = static_cast<unsigned char>(c);
    }
    return n;
}

int32_t YConsoleStream::ReadLine(char* buffer, int32_t size)
{
    CheckInitialized();
    if (size < 1)
        return LineEndOfStream;
    if (!std::fgets(buffer, size, m_read))
    {
        buffer[0] = 0;
        return LineEndOfStream;
    }
    // For "abc\r\n" cutting at the carriage return already removes the line feed too; the second
    // search handles lines that end in "\n" alone.
    if (char* cr = std::strrchr(buffer, '\r'))
        *cr = 0;
    if (char* lf = std::strrchr(buffer, '\n'))
        *lf = 0;
    return LineComplete;
}

void YConsoleStream::WriteString(const YString& text)
{
    CheckInitialized();
    YCHARBuffer bytes = text.ToCHARBuffer(true);
    // fputs must not be given a null pointer, so text without a buffer prints nothing.
    if (bytes.GetData())
        std::fputs(bytes.GetData(), m_write);
}

void YConsoleStream::WriteLine(const YString& text)
{
    // WriteString also checks the handles, so a closed stream throws before the line feed is
    // output.
    WriteString(text);
    std::fputs("\n", m_write);
}
