// YString: the framework's string: a borrowed 8-bit literal or a shared copy-on-write UTF-16 block.
#pragma once

#include "text/streams/YBuffer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <type_traits>

class YStringList;
namespace YCharFilter
{
class Interface;
} // namespace YCharFilter

// The framework's only string type: a handle of a character pointer, a length and a flags byte, in one
// of two modes.
//  - Borrowed literal: refers to a zero-terminated 8-bit C string in static storage, never copied or
//    freed. Only string literals (and arrays of const char, which must then have static storage) are
//    borrowed; a run-time `const char*` is always copied.
//  - Owned block: a shared, reference-counted block of UTF-16 units (C allocator): an 8-byte header
//    {capacity in bytes, reference count} followed by the units and a terminating zero unit. Copies
//    share the block; every changing operation first makes the string unique (copy-on-write).
// An 8-bit character becomes a UTF-16 unit as a signed byte (0x80-0xFF give U+FF80-U+FFFF); a unit
// becomes an 8-bit character by keeping its low byte, so 8-bit text survives a round trip.
// Indices are 0-based character positions; "not found" is -1; out-of-range indices and counts are
// clamped or make the operation do nothing. Reference counts are plain integers: a string and every
// copy sharing its block belong to one thread at a time. The handle may be moved bytewise (YList).
// Nothing here allocates on a copy; changing operations may allocate, so they are not for the audio
// thread.
class YString
{
public:
    // The empty string (the shared empty literal; owns no memory).
    YString() noexcept
        : m_literal(kEmptyText)
        , m_length(0)
        , m_flags(kLiteralFlag)
    {
    }

    // Borrows a string literal (or a const char array of static storage); never copied or freed.
    template <std::size_t N>
    YString(const char (&literal)[N]) noexcept
        : m_literal(literal)
        , m_length(LiteralLength(literal, N))
        , m_flags(kLiteralFlag)
    {
    }

    // A mutable char array is never a literal: its text is copied.
    template <std::size_t N>
    YString(char (&buffer)[N])
        : YString()
    {
        AssignCopy(buffer, CopyLength(buffer, N));
    }

    // Copies a run-time zero-terminated 8-bit C string into a new block, each byte widened as a signed
    // value; a null pointer gives the empty string.
    template <typename TPointer>
    requires(std::is_same_v<std::remove_cvref_t<TPointer>, const char*> ||
             std::is_same_v<std::remove_cvref_t<TPointer>, char*>) YString(TPointer&& text)
        : YString()
    {
        AssignCopy(text, -1);
    }

    // The empty string.
    YString(std::nullptr_t) noexcept
        : YString()
    {
    }

    // Copies `count` 8-bit characters (widened); a null pointer or a count of 0 or less gives the
    // empty string.
    YString(const char* text, int count);

    // Copies a zero-terminated UTF-16 string up to its first zero unit; null gives the empty string.
    YString(const char16_t* units);

    // Copies `count` UTF-16 units as they are (zero units included).
    YString(const char16_t* units, int count);

    // The one-character string; character 0 gives a string of length 0.
    explicit YString(char16_t character);

    // Shares: an owned block gains a reference; a literal stays a borrowed literal.
    YString(const YString& other) noexcept
        : m_literal(other.m_literal)
        , m_length(other.m_length)
        , m_flags(other.m_flags)
    {
        if (!IsLiteral())
            ++Header()->refCount;
    }
    YString(YString&& other) noexcept
        : m_literal(other.m_literal)
        , m_length(other.m_length)
        , m_flags(other.m_flags)
    {
        other.m_literal = kEmptyText;
        other.m_length = 0;
        other.m_flags = kLiteralFlag;
    }

    // Releases the content, then shares the other's. Assigning a string to itself changes nothing.
    YString& operator=(const YString& other) noexcept;
    YString& operator=(YString&& other) noexcept;

    // Releases the content, then copies the C string into a new block (widened); null gives the empty
    // string. Use SetLiteral to borrow a literal.
    YString& operator=(const char* text);

    // A literal: nothing; an owned string: one reference less, the block freed at 0.
    ~YString()
    {
        if (!IsLiteral())
            Release();
    }

    // Makes this string borrow a literal, as the literal constructor does.
    template <std::size_t N>
    void SetLiteral(const char (&literal)[N]) noexcept
    {
        Release();
        m_literal = literal;
        m_length = LiteralLength(literal, N);
        m_flags = kLiteralFlag;
    }

    // Borrows a zero-terminated 8-bit string that lives at least as long as every copy of the result
    // (static tables of names). Null gives the empty string.
    static YString Borrow(const char* staticText) noexcept;

    // Releases the content and becomes the empty literal.
    void Clear() noexcept;

    // --- Reading ---------------------------------------------------------------------------------

    // Number of characters, not counting the terminator.
    int GetLength() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }
    // True while the string borrows a literal.
    bool IsLiteral() const { return (m_flags & kLiteralFlag) != 0; }

    // The character at `index` (a literal's byte widened); the terminator (0) at index length.
    // Unchecked: 0 <= index <= length.
    char16_t operator[](int index) const { return GetAt(index); }
    char16_t GetAt(int index) const { return IsLiteral() ? Widen(m_literal[index]) : m_units[index]; }

    // The borrowed bytes (zero-terminated), or null for an owned string.
    const char* GetLiteral() const { return IsLiteral() ? m_literal : nullptr; }
    // The owned units (zero-terminated), or null for a literal. Valid while the block lives unchanged.
    const char16_t* GetUnits() const { return IsLiteral() ? nullptr : m_units; }

    // Size of the owned block in bytes (header included); 0 for a literal.
    uint32_t GetCapacity() const;
    // Handles sharing the owned block; 0 for a literal.
    uint32_t GetReferenceCount() const;

    // Exact equality of the characters (a literal's bytes widened): no folding.
    bool operator==(const YString& other) const;

    // --- Writing preparation -----------------------------------------------------------------------

    // Makes the string unique with room for `units` units (units - 1 characters and the terminator):
    // a literal becomes an owned block holding its first min(length, units - 1) characters; a shared
    // block is copied likewise into a new block of reference count 1; a unique block grows to the
    // capacity for `units` when it is smaller (content kept). Capacity never shrinks. Called by every
    // changing operation.
    void MakeUnique(int units);

    // Size in bytes of the block for `units` units: 2 * units + 8 rounded up to a power of two
    // (1 character: 16, 5: 32, 12: 64, 28: 128).
    static uint32_t CapacityFor(int units);

    // --- Appending -----------------------------------------------------------------------------------

    // Appends another string (may be this string itself).
    YString& operator+=(const YString& other);
    // Appends the bytes of a zero-terminated C string, widened; null appends nothing.
    YString& operator+=(const char* text);
    // Appends one character.
    YString& operator+=(char16_t character);
    // Appends `count` 8-bit characters, widened.
    void Append(const char* bytes, int count);
    // Appends `count` UTF-16 units as they are (may point into this string).
    void Append(const char16_t* units, int count);
    // Appends one character `count` times.
    void AppendRepeated(char16_t character, int count);
    // Appends a line feed (code 10).
    void AppendNewLine();

    // --- Sub-strings and editing ------------------------------------------------------------------------

    // The characters from `start`, at most `count` of them and not past the end. A negative start or an
    // empty range gives the empty literal; start 0 with a count covering the whole string gives a
    // shared copy; otherwise a new block.
    YString Mid(int start, int count = 0x7fffffff) const;
    // The first / last `count` characters (Mid of the range).
    YString Left(int count) const;
    YString Right(int count) const;
    // Inserts a string before the character at `index`; an index beyond the end appends, a negative
    // index inserts at the front.
    void Insert(int index, const YString& text);
    // Inserts one character in the same way.
    void Insert(int index, char16_t character);
    // Removes min(count, length - start) characters from `start`; a negative start, a start at or
    // beyond the end, or a count of 0 or less changes nothing.
    void Delete(int start, int count);

    // --- Searching ----------------------------------------------------------------------------------------

    // First index at or after `start` holding the character; -1 when start is not below the length.
    // A negative start counts as 0.
    int Find(char16_t character, int start = 0) const;
    // Last index at or before `start` (clamped to the last character); -1 for a negative start.
    int ReverseFind(char16_t character, int start = 0x7fffffff) const;
    // First index at or after `start` where `pattern` occurs, comparing units exactly; -1 when start
    // exceeds the length. An empty pattern is never found.
    int Find(const YString& pattern, int start = 0) const;
    // The same with ASCII letters of both sides compared lower-cased (accents are not folded).
    int FindNoCase(const YString& pattern, int start = 0) const;
    // Replaces every occurrence found with FindNoCase, left to right, the search resuming after the
    // inserted replacement; returns the number of replacements.
    int Replace(const YString& pattern, const YString& replacement);
    // Replaces every occurrence of one character (exact) by a string; returns the count.
    int Replace(char16_t character, const YString& replacement);

    // --- Splitting (pieces are appended to `pieces`, which is not cleared first) ---------------------------

    // The maximal runs of characters other than the separator (no empty pieces).
    void Split(char16_t separator, YStringList& pieces) const;
    // The same with every character of code 32 or below as separator.
    void SplitAtBlanks(YStringList& pieces) const;
    // The text before, between and after occurrences of `separator` found with FindNoCase: two
    // separators in a row give an empty piece, a separator at the start an empty first piece, one at
    // the very end no empty last piece; an empty text gives no piece.
    void Split(const YString& separator, YStringList& pieces) const;

    // --- Trimming and cleaning (in place; a blank is any character of code 32 or below)
    // ----------------------

    void Trim();
    // Remove leading / trailing blanks; make the string unique even when nothing is removed.
    void TrimLeft();
    void TrimRight();
    // Remove leading / trailing characters that are blanks or decimal digits.
    void TrimLeftBlanksAndDigits();
    void TrimRightBlanksAndDigits();
    // Deletes every blank.
    void RemoveBlanks();
    // Deletes codes 1-8 and 11-31, keeping tab (9) and line feed (10).
    void RemoveControlCharacters();
    // Replaces every blank by a blank of code 32.
    void ReplaceControlCharacters();
    // Keeps the characters that the filter accepts.
    void ApplyFilter(const YCharFilter::Interface& filter);
    void ApplyFilter(const YCharFilter::Interface* filter);
    // RemoveBlanks, then keeps only A-Z, a-z and 0-9.
    void RemoveNonAlphanumeric();
    // True when every character is a decimal digit 0-9; true for the empty string.
    bool IsNumber() const;

    // --- Case and accents
    // -----------------------------------------------------------------------------------

    // Copies with ASCII A-Z mapped to a-z / a-z to A-Z; no other character changes.
    YString GetLowerCase() const;
    YString GetUpperCase() const;
    // A trimmed copy with its first character upper-cased; the rest is lower-cased unless the first
    // letter or digit after the first character is a lower-case letter ("hello world" and
    // "HELLO WORLD" give "Hello world", "aBc" gives "ABc", "x1Y" gives "X1y").
    YString Capitalize() const;
    // The base letter of an accented character (U+00C1 gives 'A'); codes up to 191 and characters
    // without a base letter are returned unchanged. Reads a static table; safe on any thread.
    static char16_t RemoveAccent(char16_t character);
    // RemoveAccent on every character, in place.
    void RemoveAccents();
    // A character as CompareNoCase compares it: RemoveAccent, then ASCII letters in lower case.
    static char16_t FoldNoCase(char16_t character)
    {
        const char16_t c = RemoveAccent(character);
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    }

    // --- Comparison and hashing (allocate nothing)
    // -------------------------------------------------------------

    // Compares at most `count` characters of a from aStart with b from bStart, both folded by
    // RemoveAccent and ASCII-lower-cased; 0 when equal, else the difference of the first differing pair
    // of folded characters. The terminators take part, so a prefix compares lower. Starts are clamped to
    // 0 ... length.
    static int64_t CompareNoCase(const YString& a, int aStart, const YString& b, int bStart, int count);
    static int64_t CompareNoCase(const YString& a, const YString& b);
    // The same with accents folded but case kept.
    static int64_t Compare(const YString& a, int aStart, const YString& b, int bStart, int count);
    static int64_t Compare(const YString& a, const YString& b);
    // CompareNoCase(*this, other) == 0.
    bool EqualsNoCase(const YString& other) const;
    // 32-bit hash for hash tables, ignoring ASCII case; reads at most 15 characters (two of a string of
    // 16 or more). The empty string hashes to 0.
    uint32_t GetHash() const;

    // --- Similarity and abbreviation (defined with the text tools, text/YStringWords.cpp)
    // -------------------

    // A non-negative score of how well two names share words; 0x7fffffff for a full match (every word
    // of a, or every word of b, found in the other). Shared runs of words weigh more than scattered ones.
    static int32_t GetSimilarity(const YString& a, const YString& b);
    // A short form of the text for hosts that show only `length` characters: unchanged when short
    // enough, else its words capitalised and joined without blanks, cut per word when still too long.
    static YString Abbreviate(const YString& text, int length);

    // --- Markup (defined with the markup entity table, text/YEntityTable.cpp) -----------------------------

    // The text with & < > ' " and line feed replaced by &amp; &lt; &gt; &apos; &quot; &#10; (the shared
    // markup entity table).
    static YString EscapeMarkup(const YString& text);

    // --- Numbers (independent of the process locale)
    // ------------------------------------------------------------

    // Text of a signed integer in base 2-16 (digits "0123456789ABCDEF"), left-padded with `fill` to
    // `width` digits (at most 62); a minus sign goes in front of the padding and is not counted.
    static YString FromInteger(int64_t value, int base = 10, int width = 0, char16_t fill = u' ');
    // The same for an unsigned integer.
    static YString FromUnsigned(uint64_t value, int base = 10, int width = 0, char16_t fill = u' ');
    // Text of a double: 0-9 decimals give fixed notation with that many decimals ("%.2f"), 10-99 give
    // general notation with that many significant digits ("%.12g"). Always C-locale ("0.5").
    static YString FromDouble(double value, int decimals);
    // Text of a double that reads back (ToDouble) as exactly the same double: the general notation with
    // `digits` significant digits (1-17) when that text already does, else the shortest text that does
    // (17 significant digits at most). Infinities and NaN give FromDouble's text. C locale.
    static YString FromDoubleExact(double value, int digits);
    // C formatted printing in the C locale, at most 8190 characters; the bytes are widened.
    static YString FromPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Value of the text: an optional leading '-', then digits of the base (base 10: '0'-'9'; other
    // bases: '0'-'9', 'A'-'F', 'a'-'f' below the base) up to the first other character; no blanks, no
    // '+'. Decimal values beyond the signed 64-bit range saturate to its ends; other bases keep the low 64
    // bits of the pattern. `used` (optional) receives the characters read (sign and digits). Never fails:
    // no digit gives 0.
    int64_t ToInteger(int base = 10, int* used = nullptr) const;
    // ToInteger narrowed to 32 bits: decimal values saturate to the signed 32-bit range, other bases keep
    // the low 32 bits.
    int32_t ToInt32(int base = 10) const;
    // The text as an unsigned 64-bit value (the digits of the base as ToInteger reads them, no sign):
    // decimal values beyond 64 bits saturate to the largest, other bases keep the low 64 bits.
    uint64_t ToUnsigned(int base = 10) const;
    // The double of the text as C's atof reads it in the C locale (leading blanks, sign, decimals,
    // exponent, "inf", "nan"); text that is not a number gives 0.
    double ToDouble() const;
    // 0-9 for '0'-'9', 10-15 for 'A'-'F' and 'a'-'f'; throws YException "Invalid character to be
    // converted to a number." (code 0, translated) for any other character.
    static int HexDigitValue(char16_t character);

    // --- Conversions to and from buffers
    // ----------------------------------------------------------------------

    // The text as 8-bit characters (plus a zero byte when asked). A literal: attached to its own bytes;
    // an owned string: a new buffer, each character folded by RemoveAccent and narrowed to its low byte.
    YCHARBuffer ToCHARBuffer(bool withTerminator) const;
    // The text as UTF-8 (plus a zero byte when asked). A literal: attached to its own bytes; an owned
    // string: encoded by YUTF8Encode.
    YCHARBuffer ToUTF8(bool withTerminator) const;
    // The text as UTF-16 units (plus a zero unit when asked). An owned string: attached to its own units
    // (no copy, no reference: valid only while this block lives unchanged); a literal: a new buffer.
    YWCHARBuffer ToUTF16(bool withTerminator) const;
    // Replaces the text with the buffer's bytes up to the first zero byte or its end, each widened.
    void SetFromCHARBuffer(const YBuffer& buffer);
    // Replaces the text with the buffer decoded as UTF-8 (YUTF8Decode: stops at a zero byte, broken
    // sequences give U+0001, byte-order marks are dropped).
    void SetFromUTF8(const YBuffer& buffer);
    // The same for a zero-terminated C string (paths and names handed over by the platform); null gives
    // the empty string. The bytes are not copied first.
    void SetFromUTF8(const char* text);
    // Replaces the text with the buffer's units up to the first zero unit or its end (size / 2 units).
    void SetFromUTF16(const YBuffer& buffer);
    // A string decoded from `size` bytes of UTF-8 (-1: up to the zero terminator).
    static YString FromUTF8(const char* bytes, int size = -1);
    // A file-system name or environment value (zero-terminated bytes, null: empty) decoded so that
    // ToUTF8 gives back the same bytes: well-formed UTF-8 is decoded, and every byte that is not part of
    // a well-formed sequence becomes the raw-byte character U+10FE00 + byte, which the encoder writes as
    // that byte again. So a path in another encoding (a Latin-1 "caf\xe9") reaches the kernel unchanged.
    static YString FromNativeBytes(const char* bytes);

private:
    static constexpr uint8_t kLiteralFlag = 1;
    // The text of every empty literal.
    static constexpr char kEmptyText[1] = "";

    // A copy with the ASCII letters of one case turned into the other; shares the data when there is
    // nothing to change.
    YString ChangeAsciiCase(bool toUpper) const;

    struct BlockHeader
    {
        uint32_t capacity;
        uint32_t refCount;
    };

    static char16_t Widen(char byte) { return char16_t(int16_t(static_cast<signed char>(byte))); }
    // Inline, so that the length of a string literal is known when it is compiled.
    static int LiteralLength(const char* text, std::size_t arraySize) noexcept
    {
#if defined(__has_builtin) && __has_builtin(__builtin_strnlen)
        return int(__builtin_strnlen(text, arraySize));
#else
        return int(strnlen(text, arraySize));
#endif
    }
    static int CopyLength(const char* text, std::size_t arraySize) noexcept;

    BlockHeader* Header() const
    {
        return reinterpret_cast<BlockHeader*>(m_units) - 1;
    }
    void Release() noexcept;
    void AssignCopy(const char* text, int count);
    // Makes the string unique with room for `length` characters and sets the new length (terminator
    // written); characters beyond the old length are left for the caller to fill.
    char16_t* PrepareWrite(int length);
    bool OwnsPointer(const char16_t* pointer) const;
    void RemoveWhere(bool (*test)(char16_t));
    template <typename TFold>
    static int64_t CompareFolded(const YString& a, int aStart, const YString& b, int bStart, int count);

    union
    {
        const char* m_literal;
        char16_t* m_units;
    };
    int32_t m_length;
    uint8_t m_flags;
};

// Concatenation: a new string holding a then b.
YString operator+(const YString& a, const YString& b);

// Writes the text as UTF-8 (test output, diagnostics).
std::ostream& operator<<(std::ostream& stream, const YString& text);

// "0 ms" below 1e-20 s in magnitude; otherwise the milliseconds with 3 decimals below 0.0001 s, 2 below
// 0.001 s, 1 below 0.01 s, else rounded to a whole number (half up), followed by " ms".
YString YGetTimeText(double seconds);
// 100 * fraction with "{0.2}%" below 0.01 in magnitude, else "{0.1}%" ("0.50%", "12.5%").
YString YGetPercentText(double fraction);
// "{0} days, {1} hours" from 86400 s, "{0} hours, {1} min" from 3600 s, else "{0} min, {1} sec"; each
// format is translated before it is filled.
YString YGetDurationText(int64_t seconds);
