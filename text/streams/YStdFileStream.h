// YStdFileStream: a file stream over the C library's buffered files.
#pragma once

#include "text/streams/YFileStream.h"

#include <cstdint>
#include <cstdio>

// A file opened with the C library: one read handle and one write handle (the same file for a file
// opened by Open; standard input and output for the console stream). Open modes as YFileStream: 1 read,
// 2 write, 4 create. Every operation except Open, Close and IsOpen throws "File stream is not
// initialized." (code 258) while no handle is set. One thread at a time; not for the audio thread.
class YStdFileStream : public YStream, public YFileOpenModes
{
public:
    // A closed stream with an empty name.
    YStdFileStream();
    // Closes the stream.
    ~YStdFileStream() override;

    YStdFileStream(const YStdFileStream&) = delete;
    YStdFileStream& operator=(const YStdFileStream&) = delete;

    // Closes the stream, keeps a non-empty path as the name (an empty path reuses the name kept before)
    // and opens it: write with create "w+b" (an existing file is deleted first), write "r+b", read "rb".
    // Failure throws "File \"{0}\" could not be created. Make sure there is no write-protected file
    // already existing." (with create) or "File \"{0}\" could not be open. Make sure it exists.", code
    // 257, with the name.
    void Open(const YString& path, int32_t mode);
    // Closes the read handle and, when it is another file, the write handle.
    virtual void Close();

    // Writes all bytes; a write that makes no progress throws "Error writing to file \"{0}\". Probably
    // disk full." (code 256).
    void Write(const void* bytes, int32_t count) override;
    // Reads up to count bytes; a short read with an error (not the end) throws "Error reading from file
    // \"{0}\"." (code 256).
    int32_t Read(void* buffer, int32_t count) override;
    // Positions the read handle (SeekBegin, SeekCurrent, SeekEnd); a refused position throws "Could not
    // perform file seek." (code 256). Returns the new position.
    int64_t Seek(int64_t offset, int32_t origin) override;
    int64_t GetPosition() override;
    // Flushes the write handle.
    void Flush() override;
    // Position at or beyond the size at open.
    bool IsEnd() override;
    // Cuts the file at the position; afterwards the stream is open for reading only, at the cut.
    void Truncate() override;
    // The file's current length.
    int64_t GetSize() override;
    // Either handle is set.
    bool IsOpen() override { return m_read != nullptr || m_write != nullptr; }

    const YString& GetName() const { return m_name; }

protected:
    void CheckInitialized() const;
    void CloseHandles();

    YString m_name;
    std::FILE* m_read = nullptr;
    std::FILE* m_write = nullptr;
    int64_t m_sizeAtOpen = 0;
};

// The process's standard input and output as a stream (the module keeps one). Writing and reading go
// character by character through the C library; the standard files stay open when the stream ends.
class YConsoleStream : public YStdFileStream
{
public:
    // Read handle: standard input; write handle: standard output; empty name.
    YConsoleStream();
    // Forgets both handles without closing them.
    ~YConsoleStream() override;

    // Each byte to the standard output.
    void Write(const void* bytes, int32_t count) override;
    // Characters from the standard input until count bytes are read or the input ends.
    int32_t Read(void* buffer, int32_t count) override;
    // One line from the standard input (at most size - 1 bytes), cut at its last carriage return and
    // its last line feed; LineEndOfStream when nothing could be read, else LineComplete.
    int32_t ReadLine(char* buffer, int32_t size) override;
    using YStream::ReadLine;
    // The text's 8-bit form (accents folded) to the standard output.
    void WriteString(const YString& text) override;
    // WriteString, then "\n".
    void WriteLine(const YString& text) override;
};
