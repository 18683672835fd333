// YStream: the framework's abstract byte stream and the helpers every stream offers.
#pragma once

#include "core/YObject.h"
#include "text/strings/YString.h"

#include <cstdint>

// The abstract byte stream under files, memory blocks, console, hexadecimal text, compression, ciphers,
// hashes and network replies. Positions, offsets and sizes are signed 64-bit; byte counts of Read,
// Write and WritePadding are signed 32-bit. A Read that returns fewer bytes than asked means the end of
// the data. Operations a derived class does not provide throw YException "Service \"{0}\" is not
// implemented." (code 1) with the operation's text. A stream belongs to one thread at a time and takes
// no lock; wrapping streams never own the stream they wrap. A failure leaves the stream where the last
// successful operation left it. Not for the audio thread (may allocate and throw).
class YStream : public YObject
{
public:
    // Seek origins.
    enum : int32_t
    {
        SeekBegin = 0,
        SeekCurrent = 1,
        SeekEnd = 2,
    };

    // Results of the byte-buffer ReadLine.
    enum : int32_t
    {
        LineComplete = 0,
        LineBufferFull = 1,
        LineEndOfStream = 2,
    };

    YStream() = default;
    ~YStream() override;

    // The stream this one works on. Base: not provided ("return substream").
    virtual YStream* GetSubStream();
    // Writes count bytes. Base: not provided ("write to stream").
    virtual void Write(const void* bytes, int32_t count);
    // Writes count zero bytes through Write in pieces of at most 1024; 0 or less writes nothing.
    virtual void WritePadding(int32_t count);
    // Reads up to count bytes into buffer; returns the number read (0 at the end). Base: not provided
    // ("read from stream").
    virtual int32_t Read(void* buffer, int32_t count);
    // Reads one line of bytes into buffer (size bytes, terminator included): carriage returns skipped,
    // a line feed or zero byte ends the line and is not stored. Returns LineComplete, LineBufferFull
    // (the rest of the line stays for the next call) or LineEndOfStream (nothing stored, no data).
    // Base: one Read per byte.
    virtual int32_t ReadLine(char* buffer, int32_t size);
    // Writes the text's UTF-8 bytes without terminator.
    virtual void WriteString(const YString& text);
    // WriteString, then one byte 0x0A.
    virtual void WriteLine(const YString& text);
    // Moves to offset from origin (SeekBegin, SeekCurrent, SeekEnd) and returns the new position.
    // Base: moves forward only, by reading and discarding (1024 bytes at a time) until the distance is
    // covered or the data ends; a backward distance throws not provided ("backward seek in a stream");
    // an unknown origin throws "Invalid seek origin." (code 2). The base returns the position reached
    // for SeekBegin and SeekEnd, and -1 (unknown) for SeekCurrent.
    virtual int64_t Seek(int64_t offset, int32_t origin);
    // The current position. Base: not provided ("get stream position").
    virtual int64_t GetPosition();
    // Passes buffered data on. Base: not provided ("flush stream").
    virtual void Flush();
    // True at the end of the data. Base: not provided ("end of stream test").
    virtual bool IsEnd();
    // Cuts the stream at the current position. Base: not provided ("truncate stream").
    virtual void Truncate();
    // The size of the data. Base: not provided ("stream size detection").
    virtual int64_t GetSize();
    // True while the stream can be used. Base: true.
    virtual bool IsOpen();

    // The target of a seek: offset from 0 (SeekBegin), from position (SeekCurrent) or from size (SeekEnd),
    // saturated to the 64-bit range. Another origin throws "Invalid seek origin." (code 2).
    static int64_t GetSeekTarget(int64_t offset, int32_t origin, int64_t position, int64_t size);
    // Copies the rest of source into destination in blocks of 4096 bytes, until a read comes back
    // short.
    static void CopyStream(YStream& source, YStream& destination);
    // The same in blocks of 1 MiB (one block on the heap), for large files.
    static void CopyStreamLarge(YStream& source, YStream& destination);
    // Throws "Could not read required data from stream." (code 256, translated).
    [[noreturn]] static void ThrowReadError();
    // Reads the next line as 8-bit text (each byte widened; no decoding). False only at the end of the
    // stream with nothing read; an empty line in the middle gives true and the empty text.
    bool ReadLine(YString& line);
    // The next line; throws "Could not load a line from stream." (code 256) at the end of the stream.
    YString LoadLine();
    // The rest of the stream (or all of it, from position 0, when fromStart) as upper-case
    // hexadecimal text.
    YString GetHexText(bool fromStart);
    // Writes the bytes spelled by hexadecimal text (pairs of '0'-'9', 'A'-'F', 'a'-'f'; a last odd
    // character is ignored). Another character throws "Invalid character to be converted to a
    // number." (code 0); the bytes before it stay written.
    void WriteHexText(const YString& text);
    // The rest of the stream (or all of it when fromStart) as 8-bit text: zero bytes become line feeds
    // and the control characters 1-8 and 11-31 are removed.
    YString ReadAllText(bool fromStart);
};
