// YEncoding: the codecs, the name map and the code-page reverse maps.
#include "text/strings/YEncoding.h"

#include "core/YException.h"
#include "text/streams/YStream.h"
#include "text/streams/YTextReader.h"
#include "text/streams/YTextWriter.h"
#include "text/strings/YStringFormatter.h"
#include "text/strings/YUTF8.h"
#include "text/strings/detail/YCodePageTables.h"

#include <mutex>
#include <vector>

namespace
{
// Guards the two lazy builds and ClearCaches.
std::mutex& BuildLock()
{
    // One lock serves both builds and it is not recursive, so code that runs while it is held must
    // not call GetCodec, BuildReverseMap or ClearCaches. As a function static it exists from its
    // first use, even in a static initialiser.
    static std::mutex lock;
    return lock;
}

struct NameEntry
{
    YString name;
    // Not owned: points into the static array of TableCodecs.
    YEncoding::Codec* codec;
};

// The codec name map: 32 buckets by YString::GetHash & 31, each sorted by CompareNoCase.
struct NameMap
{
    YList<NameEntry> buckets[32];
    int32_t count = 0;
    // Set only after all the buckets are filled, so a thread that reads true with acquire order
    // also sees the complete buckets.
    std::atomic<bool> built{false};
};

NameMap& Names()
{
    static NameMap map;
    return map;
}

YEncoding::CodePage* CodePages()
{
    static YEncoding::CodePage pages[YCodePageCount];
    // The initialiser of this static runs once, even when several threads arrive together, so
    // every caller gets pages whose names and characters are already set. The reverse maps are not
    // touched here; BuildReverseMap fills them when first needed.
    static bool bound = []
    {
        for (int i = 0; i < YCodePageCount; ++i)
        {
            pages[i].names = YCodePageNames[i];
            pages[i].characters = YCodePageCharacters[i];
        }
        return true;
    }();
    (void)bound;
    return pages;
}

// One codec per code page, at the same index as in CodePages. They start without a page; GetCodec
// binds them when it builds the name map, before it hands one out.
YEncoding::TableCodec* TableCodecs()
{
    static YEncoding::TableCodec codecs[YCodePageCount];
    return codecs;
}

// A character of a string as every codec sees it (a literal's byte widened as a signed value).
inline char16_t CharacterAt(const YString& text, int index)
{
    return text[index];
}

// Collects the characters of one line in pieces of 256 units before appending them.
class LineCollector
{
public:
    // Empties the line at once, so a reader that finds no data leaves an empty line behind rather
    // than the previous one. The line must outlive the collector. There is no flush on
    // destruction: whoever uses the collector has to call Flush before looking at the line.
    explicit LineCollector(YString& line)
        : m_line(line)
    {
        m_line.Clear();
    }
    void Add(char16_t unit)
    {
        // There is room for this unit because both Add and AddASCII flush as soon as the piece is
        // full, so m_count is below kPiece on entry.
        m_piece[m_count++] = unit;
        if (m_count == kPiece)
            Flush();
    }
    void Flush()
    {
        if (m_count > 0)
            m_line.Append(m_piece, m_count);
        m_count = 0;
    }
    // Adds bytes below 0x80 as the units they are.
    void AddASCII(const uint8_t* bytes, int count)
    {
        while (count > 0)
        {
            // Takes what still fits in the piece. With 250 units collected and 20 bytes to add,
            // the first pass copies 6 and flushes, the second copies the other 14. As the piece is
            // never full here, n is at least 1 and the loop moves on.
            const int n = count < kPiece - m_count ? count : kPiece - m_count;
            for (int i = 0; i < n; ++i)
                m_piece[m_count + i] = char16_t(bytes[i]);
            m_count += n;
            bytes += n;
            count -= n;
            if (m_count == kPiece)
                Flush();
        }
    }

private:
    static constexpr int kPiece = 256;
    YString& m_line;
    char16_t m_piece[kPiece];
    int m_count = 0;
};

// Adds decoded units to a line, carriage returns left out; true at the line's end (a zero or a line feed),
// where the line is complete.
bool AddUnits(LineCollector& collector, const char16_t* units, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const char16_t unit = units[i];
        // Tested before the line end, so "\r\n" ends one line and not two. A carriage return
        // elsewhere vanishes as well: "a\rb" reads as "ab".
        if (unit == 13)
            continue;
        if (unit == 0 || unit == 10)
        {
            // The flush must come before the return, as the callers hand the line straight to
            // their own caller.
            collector.Flush();
            return true;
        }
        collector.Add(unit);
    }
    return false;
}

// The line loop shared by every codec: `next(units)` gives 0-2 decoded units, or -1 at the end of data.
template <typename TNext>
bool ReadLineWith(YString& line, TNext&& next)
{
    // Lives for one line only; whatever `next` has consumed beyond the units it returned is not
    // kept here.
    LineCollector collector(line);
    char16_t units[2];
    for (;;)
    {
        int got = next(units);
        if (got < 0)
        {
            collector.Flush();
            // A last line without a line end still counts, but an empty rest does not: "a\nb"
            // gives "a", "b", then false, and "a\n" gives "a", then false. An empty line in the
            // middle returned true earlier, through AddUnits, so false means the end of data and
            // not an empty line.
            return !line.IsEmpty();
        }
        if (AddUnits(collector, units, got))
            return true;
    }
}

// Bytes up to the first zero byte or the buffer's end.
int ZeroTerminatedLength(const YCHARBuffer& bytes)
{
    // The size is tested before the byte, so a buffer without any zero byte is not read past its
    // end.
    const char* data = bytes.GetData();
    int size = bytes.GetSize();
    int n = 0;
    while (n < size && data[n] != 0)
        ++n;
    return n;
}

// Writes the text's `units` (its UTF-16 units or a literal's bytes) as UTF-8: a run of units below 0x80 is
// its own bytes, unless a high surrogate is held before it; any other unit goes through the encoder as
// every codec sees it (CharacterAt).
template <typename TUnit>
void WriteUTF8(YStreamWriteBuffer& buffer, const YString& text, const TUnit* units)
{
    // The encoder carries a high surrogate from one unit to the next, so it has to live across the
    // whole text. For "ab", D83D, DE00, "c" the loop copies "ab" as a run, feeds the two
    // surrogates one by one, and copies "c" as a second run.
    YUTF8Encoder encoder;
    uint8_t bytes[6];
    const int length = text.GetLength();
    int i = 0;
    while (i < length)
    {
        // While a surrogate is held, even an ASCII unit has to go through Feed; copying it
        // directly would put it ahead of the bytes for the held unit.
        if (!encoder.IsHolding())
        {
            int run = i;
            while (run < length && units[run] < 0x80)
                ++run;
            buffer.PutASCII(units + i, run - i);
            i = run;
            if (i == length)
                break;
        }
        // Goes through CharacterAt and not units[i]: for a literal the byte 0xE9 has to be encoded
        // as U+FFE9, its signed widening, which is what the other codecs see.
        const int n = encoder.Feed(CharacterAt(text, i), bytes);
        for (int k = 0; k < n; ++k)
            buffer.Put(bytes[k]);
        ++i;
    }
    // Settles a high surrogate left at the very end of the text. Since every call finishes its own
    // encoder, a pair split over two WriteString calls is not joined.
    const int n = encoder.Finish(bytes);
    for (int k = 0; k < n; ++k)
        buffer.Put(bytes[k]);
}
} // namespace

// --- Codec -----------------------------------------------------------------------------------------------

void YEncoding::Codec::ReadHeader(YStream&) const
{
}

// No mark by default; UTF16Codec writes one.
void YEncoding::Codec::WriteHeader(YStream&) const
{
}

void YEncoding::Codec::WriteLine(YStreamWriteBuffer& buffer, const YString& text) const
{
    // Every codec writes a string as a whole, so the line end may follow on its own.
    WriteString(buffer, text);
    // The line end passes through the codec's own WriteString, so it takes the form of the
    // encoding: 0A as UTF-8, 0A 00 as UTF-16. No carriage return is added.
    WriteString(buffer, YString::Borrow("\n"));
}

// --- UTF-8 ------------------------------------------------------------------------------------------------

YString YEncoding::UTF8Codec::Decode(const YCHARBuffer& bytes) const
{
    YString text;
    text.SetFromUTF8(bytes);
    return text;
}

YCHARBuffer YEncoding::UTF8Codec::Encode(const YString& text, bool withTerminator) const
{
    int length = text.GetLength();
    std::vector<char16_t> widened;
    const char16_t* units = text.GetUnits();
    if (!units)
    {
        // Only a text without UTF-16 units, such as a literal, is widened. The extra element keeps
        // data() a valid pointer for an empty text.
        widened.resize(size_t(length) + 1);
        for (int i = 0; i < length; ++i)
            widened[size_t(i)] = CharacterAt(text, i);
        units = widened.data();
    }
    // A UTF-16 unit needs at most 3 bytes in UTF-8 (a surrogate pair takes 4 for two units), and 1
    // byte is kept for the terminator: a text of 10 units gets 31 bytes. The product is formed in
    // 64 bits, and SetSize later cuts the buffer to what was written.
    YCHARBuffer buffer(int32_t(3 * int64_t(length) + 1));
    int written = YUTF8Encode(units, length, reinterpret_cast<uint8_t*>(buffer.GetWritableData()));
    if (withTerminator)
        buffer.GetWritableData()[written++] = 0;
    buffer.SetSize(written);
    return buffer;
}

bool YEncoding::UTF8Codec::ReadLine(YStreamReadBuffer& buffer, YString& line) const
{
    // Keeps its state between bytes, so a sequence that straddles two fills of the read buffer is
    // still decoded as one character.
    YUTF8Decoder decoder;
    LineCollector collector(line);
    char16_t units[2];
    for (;;)
    {
        if (!buffer.TryEnsureData())
        {
            collector.Flush();
            return !line.IsEmpty();
        }
        // Outside a sequence, a run of ASCII bytes other than the line ends and zero is taken in place:
        // the decoder would give each of them as it is.
        if (!decoder.IsInSequence())
        {
            // The pointer and the count describe the buffer as it is now; both are fetched again
            // on each pass, because TryEnsureData may refill it.
            const uint8_t* bytes = buffer.PeekBytes();
            const int32_t available = buffer.GetAvailable();
            int32_t run = 0;
            // Zero, line feed and carriage return stop the run, since AddUnits has to see them to
            // end the line or drop them. Bytes from 0x80 on stop it because they belong to the
            // decoder.
            while (run < available && bytes[run] < 0x80 && bytes[run] != 0 && bytes[run] != 10 &&
                   bytes[run] != 13)
                ++run;
            collector.AddASCII(bytes, run);
            buffer.SkipBytes(run);
            // Everything buffered was taken, so the loop must go back to TryEnsureData before
            // TakeByte may be called.
            if (run == available)
                continue;
        }
        if (AddUnits(collector, units, decoder.Feed(buffer.TakeByte(), units)))
            return true;
    }
}

void YEncoding::UTF8Codec::WriteString(YStreamWriteBuffer& buffer, const YString& text) const
{
    // The cast to unsigned bytes matters: as signed characters, bytes from 0x80 on would be
    // negative, pass the test for units below 0x80 in WriteUTF8, and be written raw instead of
    // encoded.
    if (const char* literal = text.GetLiteral())
        WriteUTF8(buffer, text, reinterpret_cast<const uint8_t*>(literal));
    else
        WriteUTF8(buffer, text, text.GetUnits());
}

// --- UTF-16 -----------------------------------------------------------------------------------------------

YString YEncoding::UTF16Codec::Decode(const YCHARBuffer& bytes) const
{
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.GetData());
    // An odd last byte is ignored: 5 bytes give 2 units.
    int count = bytes.GetSize() / 2;
    std::vector<char16_t> units;
    units.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        // Low byte first: 41 00 gives U+0041. A mark FF FE at the start is not skipped here and
        // comes out as U+FEFF; ReadHeader consumes it only for streams.
        char16_t unit = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
        if (unit == 0)
            break;
        units.push_back(unit);
    }
    return YString(units.data(), int(units.size()));
}

YCHARBuffer YEncoding::UTF16Codec::Encode(const YString& text, bool withTerminator) const
{
    int length = text.GetLength();
    // The size is exact, so no SetSize follows: "abc" takes 6 bytes, or 8 with the terminator.
    YCHARBuffer buffer(int32_t(2 * (int64_t(length) + (withTerminator ? 1 : 0))));
    uint8_t* out = reinterpret_cast<uint8_t*>(buffer.GetWritableData());
    for (int i = 0; i < length; ++i)
    {
        char16_t unit = CharacterAt(text, i);
        out[2 * i] = uint8_t(unit & 0xFF);
        out[2 * i + 1] = uint8_t(unit >> 8);
    }
    // A requested terminator is already zero (new buffers are zero-filled).
    return buffer;
}

// Consumes the two-byte mark FF FE straight from the stream, so it has to run before any buffered
// reading, which would otherwise have taken these bytes. The mark is required: other bytes throw.
void YEncoding::UTF16Codec::ReadHeader(YStream& stream) const
{
    uint8_t first = 0;
    uint8_t second = 0;
    if (stream.Read(&first, 1) != 1)
        YStream::ThrowReadError();
    if (stream.Read(&second, 1) != 1)
        YStream::ThrowReadError();
    if (first != 0xFF || second != 0xFE)
        YThrowUntranslated("Invalid UTF8 header.");
}

void YEncoding::UTF16Codec::WriteHeader(YStream& stream) const
{
    // The same byte order as WriteString uses. It bypasses the write buffer, which is why
    // YTextWriter::Attach calls it before it sets up the buffer.
    const uint8_t mark[2] = {0xFF, 0xFE};
    stream.Write(&mark[0], 1);
    stream.Write(&mark[1], 1);
}

bool YEncoding::UTF16Codec::ReadLine(YStreamReadBuffer& buffer, YString& line) const
{
    return ReadLineWith(line,
                        [&](char16_t units[2])
                        {
                            // Asks for both bytes at once, so neither TakeByte can run dry; a
                            // single byte left at the end ends the data.
                            if (!buffer.TryEnsureBytes(2))
                                return -1;
                            // Two statements, because the order of two TakeByte calls within one
                            // expression would not be fixed and the halves could be swapped.
                            uint8_t low = buffer.TakeByte();
                            uint8_t high = buffer.TakeByte();
                            units[0] = char16_t(low | (high << 8));
                            return 1;
                        });
}

void YEncoding::UTF16Codec::WriteString(YStreamWriteBuffer& buffer, const YString& text) const
{
    int length = text.GetLength();
    for (int i = 0; i < length; ++i)
    {
        char16_t unit = CharacterAt(text, i);
        // Keeps both halves of a unit in the same block: with 1023 bytes pending it flushes first,
        // rather than letting the stream receive half a unit.
        buffer.Reserve(2);
        buffer.Put(uint8_t(unit & 0xFF));
        buffer.Put(uint8_t(unit >> 8));
    }
}

// --- ASCII ------------------------------------------------------------------------------------------------

YString YEncoding::ASCIICodec::Decode(const YCHARBuffer& bytes) const
{
    return YString(bytes.GetData(), ZeroTerminatedLength(bytes));
}

YCHARBuffer YEncoding::ASCIICodec::Encode(const YString& text, bool withTerminator) const
{
    return text.ToCHARBuffer(withTerminator);
}

bool YEncoding::ASCIICodec::ReadLine(YStreamReadBuffer& buffer, YString& line) const
{
    return ReadLineWith(line,
                        [&](char16_t units[2])
                        {
                            if (!buffer.TryEnsureData())
                                return -1;
                            // The byte is widened as a signed value, as for literals: 0xE9 becomes
                            // U+FFE9. WriteString keeps only the low 8 bits, so the same byte
                            // comes out again.
                            units[0] = char16_t(int16_t(static_cast<signed char>(buffer.TakeByte())));
                            return 1;
                        });
}

void YEncoding::ASCIICodec::WriteString(YStreamWriteBuffer& buffer, const YString& text) const
{
    int length = text.GetLength();
    // Only the low byte survives: U+0141 is written as 0x41, the letter A.
    for (int i = 0; i < length; ++i)
        buffer.Put(uint8_t(CharacterAt(text, i) & 0xFF));
}

// --- Code pages -------------------------------------------------------------------------------------------

YString YEncoding::TableCodec::GetName() const
{
    // The first of the page's names stands for the codec, whichever alias it was looked up by;
    // empty before Bind.
    return m_page ? YString::Borrow(m_page->names[0]) : YString();
}

YString YEncoding::TableCodec::Decode(const YCHARBuffer& bytes) const
{
    int n = ZeroTerminatedLength(bytes);
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.GetData());
    std::vector<char16_t> units(size_t(n) + 1);
    // Bytes below 0x80 are ASCII in every page; the table holds only the upper half, so byte 0x80
    // is entry 0 and byte 0xFF is entry 127.
    for (int i = 0; i < n; ++i)
        units[size_t(i)] = data[i] < 0x80 ? char16_t(data[i]) : m_page->characters[data[i] - 0x80];
    return YString(units.data(), n);
}

// Fills the page's unit-to-byte buckets on first use. Encode and WriteString must call it before
// FindCharacter, which does not check. The map belongs to the page and not to the codec, hence a
// const method can build it.
void YEncoding::TableCodec::BuildReverseMap() const
{
    if (m_page->reverseCount.load(std::memory_order_acquire) != 0)
        return;
    std::lock_guard<std::mutex> guard(BuildLock());
    // Another thread may have finished the build while this one waited for the lock; a second pass
    // would enter every byte twice.
    if (m_page->reverseCount.load(std::memory_order_relaxed) != 0)
        return;
    for (int b = 0x80; b < 0x100; ++b)
    {
        ReverseEntry entry{m_page->characters[b - 0x80], uint8_t(b)};
        // The low five bits choose the bucket: U+20AC goes to bucket 12. FindCharacter has to use
        // the same mask.
        YList<ReverseEntry>& bucket = m_page->reverse[entry.unit & 31];
        int at = 0;
        // Keeps the bucket ascending by unit, as the binary search in FindCharacter requires.
        while (at < bucket.GetCount() && bucket[at].unit < entry.unit)
            ++at;
        bucket.InsertAt(at, entry);
    }
    // Stored last and with release order: a thread that sees a non-zero count without the lock
    // then also sees the filled buckets. 128 is the number of bytes from 0x80 to 0xFF.
    m_page->reverseCount.store(128, std::memory_order_release);
}

// Binary search in one bucket; -1 when the page has no byte for the character. It serves units
// from 0x80 on only, as ASCII is not in the map.
int YEncoding::TableCodec::FindCharacter(char16_t character) const
{
    const YList<ReverseEntry>& bucket = m_page->reverse[character & 31];
    int low = 0;
    int high = bucket.GetCount() - 1;
    while (low <= high)
    {
        int middle = (low + high) / 2;
        char16_t unit = bucket[middle].unit;
        if (unit == character)
            return bucket[middle].byte;
        if (unit < character)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

YCHARBuffer YEncoding::TableCodec::Encode(const YString& text, bool withTerminator) const
{
    BuildReverseMap();
    int length = text.GetLength();
    YCHARBuffer buffer(int32_t(length + 1));
    char* out = buffer.GetWritableData();
    int n = 0;
    for (int i = 0; i < length; ++i)
    {
        char16_t c = CharacterAt(text, i);
        int byte = c < 0x80 ? int(c) : FindCharacter(c);
        // A character the page cannot express is left out, with no substitute, so the result may
        // be shorter than the text; SetSize trims the buffer to the bytes really put.
        if (byte >= 0)
            out[n++] = char(byte);
    }
    if (withTerminator)
        out[n++] = 0;
    buffer.SetSize(n);
    return buffer;
}

bool YEncoding::TableCodec::ReadLine(YStreamReadBuffer& buffer, YString& line) const
{
    return ReadLineWith(line,
                        [&](char16_t units[2])
                        {
                            if (!buffer.TryEnsureData())
                                return -1;
                            uint8_t byte = buffer.TakeByte();
                            units[0] = byte < 0x80 ? char16_t(byte) : m_page->characters[byte - 0x80];
                            return 1;
                        });
}

void YEncoding::TableCodec::WriteString(YStreamWriteBuffer& buffer, const YString& text) const
{
    BuildReverseMap();
    int length = text.GetLength();
    for (int i = 0; i < length; ++i)
    {
        char16_t c = CharacterAt(text, i);
        int byte = c < 0x80 ? int(c) : FindCharacter(c);
        // Drops what the page lacks, just as Encode does, so both give the same bytes for a text.
        if (byte >= 0)
            buffer.Put(uint8_t(byte));
    }
}

// --- Lookup -----------------------------------------------------------------------------------------------

YEncoding::UTF8Codec& YEncoding::GetUTF8Codec()
{
    static UTF8Codec codec;
    return codec;
}

YEncoding::UTF16Codec& YEncoding::GetUTF16Codec()
{
    static UTF16Codec codec;
    return codec;
}

YEncoding::ASCIICodec& YEncoding::GetASCIICodec()
{
    static ASCIICodec codec;
    return codec;
}

YEncoding::Codec& YEncoding::GetCodec(const YString& name)
{
    if (name.IsEmpty())
        return GetASCIICodec();
    // The built-in names are settled before the map, so they work without building it and a
    // code-page alias of the same name would not replace them.
    if (YString::CompareNoCase(name, "utf8") == 0 || YString::CompareNoCase(name, "utf-8") == 0)
        return GetUTF8Codec();
    if (YString::CompareNoCase(name, "utf16") == 0 || YString::CompareNoCase(name, "utf-16") == 0)
        return GetUTF16Codec();

    NameMap& map = Names();
    // The usual path takes no lock; only threads that find the map unbuilt queue up, and they test
    // again once inside.
    if (!map.built.load(std::memory_order_acquire))
    {
        std::lock_guard<std::mutex> guard(BuildLock());
        if (!map.built.load(std::memory_order_relaxed))
        {
            CodePage* pages = CodePages();
            TableCodec* codecs = TableCodecs();
            for (int i = 0; i < YCodePageCount; ++i)
            {
                // Before the names are entered, so no codec can be found without its page.
                codecs[i].Bind(&pages[i]);
                // A page's list of names ends with a null pointer; each alias becomes an entry of
                // its own for the same codec.
                for (int k = 0; pages[i].names[k]; ++k)
                {
                    NameEntry entry{YString::Borrow(pages[i].names[k]), &codecs[i]};
                    YList<NameEntry>& bucket = map.buckets[entry.name.GetHash() & 31];
                    int at = 0;
                    // Sorted by the same comparison the lookup below uses; a different order here
                    // would make the binary search miss names.
                    while (at < bucket.GetCount() && YString::CompareNoCase(bucket[at].name, entry.name) < 0)
                        ++at;
                    bucket.InsertAt(at, entry);
                    ++map.count;
                }
            }
            map.built.store(true, std::memory_order_release);
        }
    }

    // The search looks at this one bucket only, so a spelling is found only if its hash selects
    // the bucket the alias was entered in.
    const YList<NameEntry>& bucket = map.buckets[name.GetHash() & 31];
    int low = 0;
    int high = bucket.GetCount() - 1;
    while (low <= high)
    {
        int middle = (low + high) / 2;
        int64_t order = YString::CompareNoCase(bucket[middle].name, name);
        if (order == 0)
            return *bucket[middle].codec;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    YStringFormatter message("No codec found for encoding {0}.");
    message.AppendString(name);
    YThrowUntranslated(message.GetResult(), YException::CodeGeneral);
}

// Empties the name map and all the reverse maps, to be built again on the next use. The codecs and
// pages are statics and keep their addresses and binding, so references obtained from GetCodec
// still work afterwards.
void YEncoding::ClearCaches()
{
    std::lock_guard<std::mutex> guard(BuildLock());
    NameMap& map = Names();
    for (YList<NameEntry>& bucket : map.buckets)
        bucket.Clear();
    map.count = 0;
    map.built.store(false, std::memory_order_release);
    CodePage* pages = CodePages();
    for (int i = 0; i < YCodePageCount; ++i)
    {
        // A zero count is what makes BuildReverseMap fill the buckets again.
        pages[i].reverseCount.store(0, std::memory_order_release);
        for (YList<ReverseEntry>& bucket : pages[i].reverse)
            bucket.Clear();
    }
}
