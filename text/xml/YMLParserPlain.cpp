// YMLParser's reader of plain documents: markup scanned straight from the bytes held in memory.
#include "core/YException.h"
#include "core/simd/YLanesSSE2.h"
#include "text/strings/YEncoding.h"
#include "text/xml/YEntityTable.h"
#include "text/xml/YMLParser.h"
#include "text/xml/YXmlNameStore.h"

#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace
{
// What a byte is to the plain reader: the markup classes of the tokenizer for ASCII (Separator for
// 1-32, Delimiter for < > " / ! =, Word for the rest), and Unplain for the bytes the plain reader
// leaves to the general one: zero, the carriage return (which the line reader drops, joining what
// stands on either side) and everything from 0x80 up (UTF-8 sequences).
enum ByteClass : uint8_t
{
    Word,
    Blank,
    Delimiter,
    Unplain,
};

constexpr std::array<uint8_t, 256> MakeClasses()
{
    std::array<uint8_t, 256> classes{};
    for (int b = 0; b < 256; ++b)
        classes[size_t(b)] = b == 0 || b == 13 || b >= 0x80 ? Unplain : (b <= 32 ? Blank : Word);
    for (const char delimiter : {'<', '>', '"', '/', '!', '='})
        classes[size_t(uint8_t(delimiter))] = Delimiter;
    return classes;
}

constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

// The bytes that end the plain run of a quoted value: 1 for those left to the general reader (zero,
// the line ends, non-ASCII), 2 for the closing quote and the ampersand.
constexpr std::array<uint8_t, 256> MakeValueStops()
{
    std::array<uint8_t, 256> stops{};
    for (int b = 0; b < 256; ++b)
        stops[size_t(b)] = b == 0 || b == 10 || b == 13 || b >= 0x80 ? 1 : 0;
    stops['"'] = 2;
    stops['&'] = 2;
    return stops;
}

constexpr std::array<uint8_t, 256> kValueStops = MakeValueStops();

// The scans below take 16 bytes at a time while that many remain, then go on byte by byte; both find the
// same first stop. Names and values are mostly longer than a few bytes, so most runs end in the first or
// second block.

// The first byte from `at` on that is not of class Word (end when there is none).
const uint8_t* SkipWordBytes(const uint8_t* at, const uint8_t* end)
{
    // Word bytes are 33-127 (above the blank as signed bytes) but for the delimiters.
    using YLanesSSE2::I128;
    const I128 belowWord = I128::Bytes(33);
    const auto is = [](I128 v, char c) { return EqualBytes(v, I128::Bytes(int8_t(c))); };
    while (end - at >= 16)
    {
        const I128 v = I128::Load(at);
        const I128 angles = is(v, '<') | is(v, '>');
        const I128 marks = is(v, '"') | is(v, '/');
        const I128 others = is(v, '!') | is(v, '=');
        const I128 stop = (LessBytes(v, belowWord) | angles) | (marks | others);
        const uint32_t mask = ByteMask(stop);
        if (mask != 0)
            return at + std::countr_zero(mask);
        at += 16;
    }
    while (at != end && kClasses[*at] == Word)
        ++at;
    return at;
}

// The first byte from `at` on that ends the plain run of a quoted value (kValueStops not 0).
const uint8_t* SkipValueBytes(const uint8_t* at, const uint8_t* end)
{
    using YLanesSSE2::I128;
    const auto is = [](I128 v, char c) { return EqualBytes(v, I128::Bytes(int8_t(c))); };
    while (end - at >= 16)
    {
        const I128 v = I128::Load(at);
        // Bytes from 0x80 up are negative as signed bytes.
        const I128 high = LessBytes(v, I128::Zero());
        const I128 controls = EqualBytes(v, I128::Zero()) | (is(v, '\n') | is(v, '\r'));
        const I128 ends = is(v, '"') | is(v, '&');
        const I128 stop = high | (controls | ends);
        const uint32_t mask = ByteMask(stop);
        if (mask != 0)
            return at + std::countr_zero(mask);
        at += 16;
    }
    while (at != end && kValueStops[*at] == 0)
        ++at;
    return at;
}

// The strings of the bytes read last, so that the names and short values a document repeats share one
// string instead of being made again (the strings of one tree belong to one thread, as its copies do).
// A string is found by its length and its first, middle and last bytes, then compared whole. A slot is
// made when first used and only the slots made are dropped with the cache: a short document costs no
// walk over every slot.
template <int kSlots>
class StringCache
{
public:
    StringCache() = default;
    StringCache(const StringCache&) = delete;
    StringCache& operator=(const StringCache&) = delete;
    ~StringCache()
    {
        for (int i = 0; i < m_madeCount; ++i)
            Slot(m_made[i]).~YString();
    }

    // The string of `count` ASCII bytes (at least one).
    const YString& Get(const uint8_t* bytes, int count)
    {
        const uint32_t key = uint32_t(count) * 0x9E3779B1u ^ (uint32_t(bytes[0]) << 4) ^
                             (uint32_t(bytes[count / 2]) << 9) ^ (uint32_t(bytes[count - 1]) << 14);
        const uint32_t index = (key ^ (key >> 16)) & (kSlots - 1);
        if ((m_madeBits[index / 64] & (uint64_t(1) << (index % 64))) == 0)
        {
            new (&m_storage[index * sizeof(YString)]) YString(reinterpret_cast<const char*>(bytes), count);
            m_madeBits[index / 64] |= uint64_t(1) << (index % 64);
            m_made[m_madeCount++] = uint16_t(index);
            return Slot(index);
        }
        YString& slot = Slot(index);
        if (slot.GetLength() != count || !Equals(slot.GetUnits(), bytes, count))
            slot = YString(reinterpret_cast<const char*>(bytes), count);
        return slot;
    }

private:
    static bool Equals(const char16_t* units, const uint8_t* bytes, int count)
    {
        for (int i = 0; i < count; ++i)
            if (units[i] != bytes[i])
                return false;
        return true;
    }

    YString& Slot(uint32_t index)
    {
        return *std::launder(reinterpret_cast<YString*>(&m_storage[index * sizeof(YString)]));
    }

    alignas(YString) unsigned char m_storage[kSlots * sizeof(YString)];
    uint64_t m_madeBits[(kSlots + 63) / 64] = {};
    uint16_t m_made[kSlots];
    int m_madeCount = 0;
};

// Values up to this many bytes are looked up in the value store, else in the cache (numbers, flags, names
// of modes).
constexpr int kCachedValueLength = 12;

// The bytes of one document and the position read up to.
struct Cursor
{
    const uint8_t* at;
    const uint8_t* end;
    YXmlNameStore& store;
    YXmlNameStore& valueStore;
    StringCache<256> names;
    StringCache<128> values;

    bool AtEnd() const { return at == end; }
    ByteClass Class() const { return ByteClass(kClasses[*at]); }

    // Steps over separators (line ends included); false when the bytes end.
    bool SkipBlanks()
    {
        while (at != end && kClasses[*at] == Blank)
            ++at;
        return at != end;
    }

    // Skips separators and takes `delimiter` when it comes next.
    bool Take(uint8_t delimiter)
    {
        if (!SkipBlanks() || *at != delimiter)
            return false;
        ++at;
        return true;
    }

    // The run of word bytes at the position, as the tokenizer's NextToken gives it; false when it is
    // empty or a non-ASCII byte would continue it. The name is the store's where it has room, else a
    // string of this document's own.
    bool ReadWord(YString& word)
    {
        const uint8_t* start = at;
        at = SkipWordBytes(at, end);
        if (at == start || (at != end && kClasses[*at] == Unplain))
            return false;
        const int count = int(at - start);
        if (const YString* stored = store.Find(start, count))
            word = *stored;
        else
            word = names.Get(start, count);
        return true;
    }
};

// The text before the next '<' as the tokenizer's ReadUntil gives it (each run of separators one
// blank); false when the bytes end first or hold a byte left to the general reader.
bool ReadText(Cursor& cursor, YString& text)
{
    const uint8_t* start = cursor.at;
    bool words = false;
    for (; cursor.at != cursor.end && *cursor.at != '<'; ++cursor.at)
    {
        const uint8_t c = kClasses[*cursor.at];
        if (c == Unplain)
            return false;
        words = words || c != Blank;
    }
    if (cursor.AtEnd())
        return false;
    if (cursor.at == start)
    {
        text = YString();
        return true;
    }
    if (!words)
    {
        text = YString::Borrow(" ");
        return true;
    }
    text = YString();
    bool inBlank = false;
    for (const uint8_t* p = start; p != cursor.at;)
    {
        if (kClasses[*p] == Blank)
        {
            if (!inBlank)
                text += u' ';
            inBlank = true;
            ++p;
            continue;
        }
        const uint8_t* run = p;
        while (p != cursor.at && kClasses[*p] != Blank)
            ++p;
        text.Append(reinterpret_cast<const char*>(run), int(p - run));
        inBlank = false;
    }
    return true;
}

// A quoted value's raw bytes up to the closing quote, which is taken; false when the bytes end first
// or hold a line end (the general reader joins lines), a zero or a non-ASCII byte. `ampersand` tells
// whether a reference may need decoding.
bool ReadQuoted(Cursor& cursor, YString& value, bool& ampersand)
{
    const uint8_t* start = cursor.at;
    ampersand = false;
    for (;;)
    {
        cursor.at = SkipValueBytes(cursor.at, cursor.end);
        if (cursor.AtEnd() || kValueStops[*cursor.at] == 1)
            return false;
        if (*cursor.at == '"')
            break;
        ampersand = true;
        ++cursor.at;
    }
    const int count = int(cursor.at - start);
    if (count == 0)
        value = YString();
    else if (count <= kCachedValueLength && !ampersand)
    {
        if (const YString* stored = cursor.valueStore.Find(start, count))
            value = *stored;
        else
            value = cursor.values.Get(start, count);
    }
    else
        value = YString(reinterpret_cast<const char*>(start), count);
    ++cursor.at;
    return true;
}

// Whether one ASCII name comes strictly before another as YString::CompareNoCase orders them (letters
// compared in lower case, a prefix first): pairs written in that order need no sorting. Names are
// borrowed from the store or owned, so either side holds bytes or units.
template <typename TA, typename TB>
bool IsBefore(const TA* x, int xCount, const TB* y, int yCount)
{
    const int count = xCount < yCount ? xCount : yCount;
    int i = 0;
    // Names of one family share long beginnings ("parameterGain1", "parameterGain2"): two stored names
    // skip theirs eight bytes at a time, and equal characters are never folded.
    if constexpr (std::is_same_v<TA, char> && std::is_same_v<TB, char>)
    {
        for (; i + 8 <= count; i += 8)
        {
            uint64_t a;
            uint64_t b;
            std::memcpy(&a, x + i, sizeof(a));
            std::memcpy(&b, y + i, sizeof(b));
            if (a != b)
                break;
        }
    }
    for (; i < count; ++i)
    {
        if (char16_t(x[i]) == char16_t(y[i]))
            continue;
        const char16_t cx = x[i] >= 'A' && x[i] <= 'Z' ? char16_t(x[i] + 32) : char16_t(x[i]);
        const char16_t cy = y[i] >= 'A' && y[i] <= 'Z' ? char16_t(y[i] + 32) : char16_t(y[i]);
        if (cx != cy)
            return cx < cy;
    }
    return xCount < yCount;
}

template <typename TA>
bool IsBefore(const TA* x, int xCount, const YString& b)
{
    if (const char* literal = b.GetLiteral())
        return IsBefore(x, xCount, literal, b.GetLength());
    return IsBefore(x, xCount, b.GetUnits(), b.GetLength());
}

bool IsBefore(const YString& a, const YString& b)
{
    if (const char* literal = a.GetLiteral())
        return IsBefore(literal, a.GetLength(), b);
    return IsBefore(a.GetUnits(), a.GetLength(), b);
}

// Whether a declaration's pairs leave the document in UTF-8 (no "encoding", or one naming UTF-8).
bool KeepsUTF8(const YMLParser::AttributeList& attributes)
{
    const int index = attributes.BinarySearch(YString("encoding"));
    if (index < 0)
        return true;
    try
    {
        return &YEncoding::GetCodec(attributes[index]->value) == &YEncoding::GetUTF8Codec();
    }
    catch (const YException&)
    {
        // An unknown name is the general reader's error to report.
        return false;
    }
}
} // namespace

bool YMLParser::ParsePlain(const uint8_t* bytes, int32_t size, int32_t& used, bool& result)
{
    const YEntityTable& entities = YEntityTable::GetMarkupTable();
    Cursor cursor{bytes,
                  bytes + (size > 0 ? size : 0),
                  YXmlNameStore::GetProcessStore(),
                  YXmlNameStore::GetValueStore(),
                  {},
                  {}};
    auto stop = [&](bool answer)
    {
        used = int32_t(cursor.at - bytes);
        result = answer;
        return true;
    };
    int tagCount = 0;
    AttributeList attributes;
    YString text;
    YString name;
    for (;;)
    {
        if (!ReadText(cursor, text))
            return false;
        if (!text.IsEmpty())
        {
            const YString decoded = DecodeText(text);
            if (!decoded.IsEmpty() && OnText(decoded))
                return stop(tagCount > 0);
        }
        ++cursor.at;
        if (cursor.AtEnd())
            return false;

        if (*cursor.at == '/')
        {
            ++cursor.at;
            if (!cursor.ReadWord(name) || !cursor.Take('>'))
                return false;
            if (OnElement(name, attributes, true))
                return stop(true);
        }
        else
        {
            if (!cursor.ReadWord(name))
                return false;
            // The pairs up to the delimiter that ends them, as ReadStartTag reads them.
            bool declarationEnd = false;
            bool ascending = true;
            uint8_t end = 0;
            for (;;)
            {
                if (!cursor.SkipBlanks() || cursor.Class() == Unplain)
                    return false;
                if (cursor.Class() == Delimiter)
                {
                    end = *cursor.at++;
                    break;
                }
                // The pair is read straight into its place in the list (no strings of its own to move),
                // and taken out again when it turns out to be the declaration's end.
                attributes.Add(new YAttribute());
                const int last = attributes.GetCount() - 1;
                YAttribute& pair = *attributes[last];
                if (!cursor.ReadWord(pair.name))
                    return false;
                if (pair.name.GetLength() == 1 && pair.name[0] == u'?')
                {
                    attributes.RemoveAt(last);
                    if (!cursor.Take('>'))
                        return false;
                    declarationEnd = true;
                    break;
                }
                bool ampersand = false;
                if (!cursor.Take('=') || !cursor.Take('"') || !ReadQuoted(cursor, pair.value, ampersand))
                    return false;
                if (ampersand)
                    pair.value = entities.Decode(pair.value);
                ascending = ascending && (last == 0 || IsBefore(attributes[last - 1]->name, pair.name));
            }
            if (!ascending)
                SortAttributes(attributes);

            bool closing = declarationEnd;
            if (!declarationEnd && end == '/')
            {
                if (!cursor.Take('>'))
                    return false;
                if (OnElement(name, attributes, false))
                    return stop(true);
                closing = true;
            }
            else if (!declarationEnd && end != '>')
            {
                return false;
            }

            if (name[0] == u'?')
            {
                if (!KeepsUTF8(attributes))
                    return false;
            }
            else if (OnElement(name, attributes, closing))
            {
                return stop(true);
            }
        }
        attributes.Clear(false, false);
        ++tagCount;
    }
}
