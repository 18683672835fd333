// YFileStream: the file stream through which the framework reads and writes its files.
#pragma once

#include "text/streams/YStream.h"

#include <cstdint>

// The open modes of the file streams (YFileStream, YStdFileStream), a bit set.
struct YFileOpenModes
{
    enum : int32_t
    {
        ModeRead = 1,
        ModeWrite = 2,
        ModeCreate = 4,
    };
};

// A file read and written at a mark of its own. Open modes are a bit set: ModeRead 1, ModeWrite 2,
// ModeCreate 4; the framework opens with 1 (read an existing file) and 6 (create and write).
// Creating never writes over the old file in place: the data goes to a temporary file in the same
// folder, and Close (or a normal destruction) flushes it to the disk and renames it over the target in
// one step, so a crash or an error leaves either the old file or the complete new one. A destruction
// while an exception unwinds, or Discard, removes the temporary and keeps the old file. The new file
// takes the permissions 0666 less the process's umask.
// Every data operation on a closed stream throws "File stream is not initialized." (code 258).
// One thread at a time; not for the audio thread.
class YFileStream : public YStream, public YFileOpenModes
{
public:
    // A closed stream with an empty name.
    YFileStream();
    // Opens path in mode (Open); its failure leaves the constructor with the exception.
    YFileStream(const YString& path, int32_t mode);
    // Closes the stream: commits a created file, except while an exception unwinds (then discards it).
    // Never throws.
    ~YFileStream() override;

    YFileStream(const YFileStream&) = delete;
    YFileStream& operator=(const YFileStream&) = delete;

    // Closes the stream, makes a non-empty path absolute and keeps it as the name, and opens the file.
    // Without ModeCreate the file must exist (a folder is refused). With ModeCreate an existing
    // write-protected file is refused. Failures (code 257, with the name; the stream stays closed with its
    // name kept) say what is wrong where the system tells: "File \"{0}\" could not be created: its folder
    // is read-only." ("... could not be open: it may not be read." without ModeCreate), "File \"{0}\"
    // could not be {1}: a folder has that name.", "...: a part of its path is a file, not a folder.",
    // "...: its path loops through symbolic links.", "...: its path is too long." ({1} "created" or
    // "open"); otherwise "File \"{0}\" could not be created. Make sure there is no write-protected file
    // already existing." (with ModeCreate) or "File \"{0}\" could not be open. Make sure it exists.".
    void Open(const YString& path, int32_t mode);
    // Opens an existing file for writing in place with the mark at its end; when that fails, creates it
    // (Open with ModeWrite | ModeCreate: the new file appears on Close). The failures of that creation.
    void OpenForAppend(const YString& path);
    // Closes an open stream. A created file is synchronised to the disk and renamed over its target;
    // failing that throws "Error writing to file \"{0}\". Probably disk full." (code 256) after
    // removing the temporary.
    virtual void Close();
    // Closes a created file without keeping it: the temporary is removed and the old file (if any)
    // stays. On a stream opened without ModeCreate it is Close.
    void Discard() noexcept;

    // Writes all bytes at the mark; a write that makes no progress throws "Error writing to file
    // \"{0}\". Probably disk full." (code 256).
    void Write(const void* bytes, int32_t count) override;
    // Reads up to count bytes at the mark; the end of the file is not a failure. A read error throws
    // "Error reading from file \"{0}\"." (code 256).
    int32_t Read(void* buffer, int32_t count) override;
    // SeekEnd from the end, SeekCurrent from the mark, any other origin from the start. A position
    // before the start or beyond the end throws "Could not perform file seek." (code 256).
    int64_t Seek(int64_t offset, int32_t origin) override;
    int64_t GetPosition() override;
    // Nothing is buffered in the process; the data reaches the disk on Close.
    void Flush() override;
    // Mark at or beyond the size the file had when it was opened.
    bool IsEnd() override;
    // The file ends at the mark.
    void Truncate() override;
    // The current size of the file.
    int64_t GetSize() override;
    bool IsOpen() override { return m_open; }

    // The absolute path of the file.
    const YString& GetName() const { return m_name; }

    // Throws the failure of opening the named file in `mode` as Open does, saying what is wrong where
    // `error` (an errno value; 0: none known) tells: for writers that make their files by other means.
    [[noreturn]] static void ThrowOpenFailure(const YString& name, int32_t mode, int error = 0);
    // Throws "Error writing to file \"{0}\". Probably disk full." (code 256) with `name`.
    [[noreturn]] static void ThrowWriteFailure(const YString& name);

private:
    void CheckInitialized() const;
    void CloseHandle(bool commit);

    YString m_name;
    int m_handle = -1;
    bool m_open = false;
    int64_t m_sizeAtOpen = 0;
    int64_t m_mark = 0;
    // A created file: the temporary it is written to, the target it replaces on Close, and the number
    // of exceptions in flight when it was opened (more at destruction means an error unwinds).
    YString m_temporary;
    YString m_target;
    int m_uncaughtAtOpen = 0;
};
