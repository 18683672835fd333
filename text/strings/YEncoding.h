// YEncoding: the text codecs (UTF-8, UTF-16, ASCII, 28 single-byte code pages) found by name.
#pragma once

#include "core/containers/YList.h"
#include "text/streams/YBuffer.h"
#include "text/strings/YString.h"

#include <atomic>
#include <cstdint>

class YStream;
class YStreamReadBuffer;
class YStreamWriteBuffer;

// Converts between YString (UTF-16) and bytes in a named encoding, and reads and writes text lines on
// the buffers of YTextReader and YTextWriter. Characters of a borrowed 8-bit literal are seen as YString
// reads them (bytes 0x80-0xFF as U+FF80-U+FFFF). Conversions never fail: undecodable input becomes
// U+0001 (UTF-8; an encoded surrogate U+FFFD) or the table's U+FFFD; unencodable characters are dropped
// (tables), narrowed (ASCII) or, for a lone surrogate in UTF-8, written as U+FFFD.
// Codecs are static objects that live for the whole process; they keep no state while converting and
// may be used from any thread. The two lazy builds (the name map, a table's reverse map) run under a
// lock of their own.
class YEncoding
{
public:
    YEncoding() = delete;

    // A text encoding. There is no virtual destructor: codecs are never deleted.
    class Codec
    {
    public:
        // The codec's name ("utf8", "utf16", "ascii" or the code page's main name).
        virtual YString GetName() const = 0;
        // The text of the bytes (stopping at the encoding's zero terminator or the buffer's end).
        virtual YString Decode(const YCHARBuffer& bytes) const = 0;
        // The bytes of the text, plus the encoding's zero terminator when asked.
        virtual YCHARBuffer Encode(const YString& text, bool withTerminator) const = 0;
        // Reads the encoding's byte-order mark from the stream. Base: nothing.
        virtual void ReadHeader(YStream& stream) const;
        // Writes the encoding's byte-order mark to the stream. Base: nothing.
        virtual void WriteHeader(YStream& stream) const;
        // Reads one line from a reader's buffer: carriage returns skipped, a zero or a line feed ends
        // the line. At the end of the data the characters read so far make the line, and the answer is
        // whether it is not empty. Other stream errors pass through.
        virtual bool ReadLine(YStreamReadBuffer& buffer, YString& line) const = 0;
        // Writes the text into a writer's buffer.
        virtual void WriteString(YStreamWriteBuffer& buffer, const YString& text) const = 0;
        // WriteString of the text followed by "\n".
        virtual void WriteLine(YStreamWriteBuffer& buffer, const YString& text) const;

    protected:
        Codec() = default;
        ~Codec() = default;
    };

    // An entry of a code page's reverse map.
    struct ReverseEntry
    {
        char16_t unit;
        uint8_t byte;
    };

    // One single-byte code page: static, lives for the whole process.
    struct CodePage
    {
        // Main name, then aliases, ended by a null pointer.
        const char* const* names;
        // The character of each byte 0x80-0xFF; U+FFFD where the code page defines none.
        const char16_t* characters;
        // The inverse of the characters, bucket by the unit's low 5 bits, each sorted by unit; built on
        // the first encoding.
        YList<ReverseEntry> reverse[32];
        // Entries in the reverse buckets; 0 until built.
        std::atomic<int32_t> reverseCount{0};
    };

    // UTF-8: decoding and encoding of text/YUTF8.h; byte-order marks dropped, broken sequences U+0001.
    class UTF8Codec final : public Codec
    {
    public:
        YString GetName() const override { return "utf8"; }
        YString Decode(const YCHARBuffer& bytes) const override;
        YCHARBuffer Encode(const YString& text, bool withTerminator) const override;
        bool ReadLine(YStreamReadBuffer& buffer, YString& line) const override;
        void WriteString(YStreamWriteBuffer& buffer, const YString& text) const override;
    };

    // UTF-16 little-endian with the byte-order mark FF FE.
    class UTF16Codec final : public Codec
    {
    public:
        YString GetName() const override { return "utf16"; }
        YString Decode(const YCHARBuffer& bytes) const override;
        YCHARBuffer Encode(const YString& text, bool withTerminator) const override;
        // Reads two bytes; fewer throws "Could not read required data from stream." (code 256), bytes
        // other than FF FE throw "Invalid UTF8 header." (code 0).
        void ReadHeader(YStream& stream) const override;
        void WriteHeader(YStream& stream) const override;
        bool ReadLine(YStreamReadBuffer& buffer, YString& line) const override;
        void WriteString(YStreamWriteBuffer& buffer, const YString& text) const override;
    };

    // One byte per character: decoding widens each byte as a signed value; Encode folds accents and
    // keeps the low byte, WriteString keeps the low byte without folding.
    class ASCIICodec final : public Codec
    {
    public:
        YString GetName() const override { return "ascii"; }
        YString Decode(const YCHARBuffer& bytes) const override;
        YCHARBuffer Encode(const YString& text, bool withTerminator) const override;
        bool ReadLine(YStreamReadBuffer& buffer, YString& line) const override;
        void WriteString(YStreamWriteBuffer& buffer, const YString& text) const override;
    };

    // A single-byte code page: bytes 0x00-0x7F are ASCII, 0x80-0xFF the page's characters.
    class TableCodec final : public Codec
    {
    public:
        explicit TableCodec(CodePage* page = nullptr)
            : m_page(page)
        {
        }
        YString GetName() const override;
        YString Decode(const YCHARBuffer& bytes) const override;
        YCHARBuffer Encode(const YString& text, bool withTerminator) const override;
        bool ReadLine(YStreamReadBuffer& buffer, YString& line) const override;
        void WriteString(YStreamWriteBuffer& buffer, const YString& text) const override;

        // Binds the codec to its code page (done when the name map is built).
        void Bind(CodePage* page) { m_page = page; }
        // Builds the reverse map of the code page once.
        void BuildReverseMap() const;
        // The byte of a character of 0x80 or above; -1 when the page cannot express it.
        int FindCharacter(char16_t character) const;

    private:
        CodePage* m_page;
    };

    // The codec of an encoding name (compared ignoring case and accents): the empty name gives ASCII,
    // "utf8"/"utf-8" UTF-8, "utf16"/"utf-16" UTF-16, otherwise a code page's name or alias. An unknown
    // name throws "No codec found for encoding {0}." (code 0) with the name.
    static Codec& GetCodec(const YString& name);

    // Empties the name map and every code page's reverse map; the next use builds them again. Called
    // when the module ends; no codec may be in use on another thread meanwhile.
    static void ClearCaches();

    // The shared codec objects.
    static UTF8Codec& GetUTF8Codec();
    static UTF16Codec& GetUTF16Codec();
    static ASCIICodec& GetASCIICodec();
};
