// YString: construction, lifetime, copy-on-write blocks, appending and editing.
#include "text/strings/YString.h"

#include "core/YException.h"

#include <bit>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <utility>

namespace
{
int UnitLength(const char16_t* units)
{
    // Counts units up to the first zero unit, which is not included, so the caller must pass a
    // non-null, zero-terminated string.
    int length = 0;
    while (units[length] != 0)
        ++length;
    return length;
}
} // namespace

// --- Construction and lifetime ------------------------------------------------------------------------

YString::YString(const char* text, int count)
    : YString()
{
    // The count is tested here because AssignCopy reads a negative count as "measure the text". A
    // null pointer or a count of 0 or less leaves the empty literal and allocates nothing.
    if (text != nullptr && count > 0)
        AssignCopy(text, count);
}

YString::YString(const char16_t* units)
    : YString()
{
    if (units != nullptr)
    {
        // A non-null but empty text still goes through PrepareWrite(0), so the result is an owned
        // block of length 0 and not the empty literal.
        const int count = UnitLength(units);
        std::memcpy(PrepareWrite(count), units, sizeof(char16_t) * size_t(count));
    }
}

YString::YString(const char16_t* units, int count)
    : YString()
{
    if (units != nullptr && count > 0)
        std::memcpy(PrepareWrite(count), units, sizeof(char16_t) * size_t(count));
}

YString::YString(char16_t character)
    : YString()
{
    if (character != 0)
        Append(&character, 1);
}

YString& YString::operator=(const YString& other) noexcept
{
    if (this != &other)
    {
        // Take the new reference first: the other string may share this block.
        if (!other.IsLiteral())
            ++other.Header()->refCount;
        // Drops this string's own reference; with the other's share already counted, a block
        // common to both cannot reach 0 here.
        Release();
        // Copies the union's pointer in either mode; the flags copied below decide whether it is
        // read as m_literal or m_units.
        m_literal = other.m_literal;
        m_length = other.m_length;
        m_flags = other.m_flags;
    }
    return *this;
}

YString& YString::operator=(YString&& other) noexcept
{
    if (this != &other)
    {
        Release();
        m_literal = other.m_literal;
        m_length = other.m_length;
        m_flags = other.m_flags;
        // The reference has moved over without a change of the count, so the source must become
        // the empty literal, or its destructor would release the same block again.
        other.m_literal = kEmptyText;
        other.m_length = 0;
        other.m_flags = kLiteralFlag;
    }
    return *this;
}

YString& YString::operator=(const char* text)
{
    // The copy is complete before the old content is released, so a failed allocation leaves this
    // string as it was.
    YString copy(text);
    *this = std::move(copy);
    return *this;
}

YString YString::Borrow(const char* staticText) noexcept
{
    YString result;
    if (staticText != nullptr)
    {
        result.m_literal = staticText;
        result.m_length = int32_t(std::strlen(staticText));
    }
    return result;
}

void YString::Clear() noexcept
{
    Release();
}

void YString::Release() noexcept
{
    if (!IsLiteral())
    {
        BlockHeader* header = Header();
        if (--header->refCount == 0)
            std::free(header);
    }
    // Leaves a valid empty literal behind, so a second Release or the destructor finds nothing
    // more to free.
    m_literal = kEmptyText;
    m_length = 0;
    m_flags = kLiteralFlag;
}

int YString::CopyLength(const char* text, std::size_t arraySize) noexcept
{
    // The search stops at the array's end: a char[8] holding "abc" and a zero gives 3, one without
    // a zero gives 8.
    return int(strnlen(text, arraySize));
}

void YString::AssignCopy(const char* text, int count)
{
    Release();
    if (text == nullptr)
        return;
    if (count < 0)
        count = int(std::strlen(text));
    // An owned block even for the empty text: a copy is never a literal.
    char16_t* units = PrepareWrite(count);
    for (int i = 0; i < count; ++i)
        units[i] = Widen(text[i]);
}

// --- Reading ----------------------------------------------------------------------------------------------

uint32_t YString::GetCapacity() const
{
    return IsLiteral() ? 0u : Header()->capacity;
}

uint32_t YString::GetReferenceCount() const
{
    return IsLiteral() ? 0u : Header()->refCount;
}

bool YString::operator==(const YString& other) const
{
    if (m_length != other.m_length)
        return false;
    // Copies of one text share their block or literal: equal at once. Most texts are a few units long,
    // compared in place rather than by a call.
    if (IsLiteral() && other.IsLiteral())
        return m_literal == other.m_literal || std::memcmp(m_literal, other.m_literal, size_t(m_length)) == 0;
    if (!IsLiteral() && !other.IsLiteral())
    {
        if (m_units == other.m_units)
            return true;
        if (m_length > 32)
            return std::memcmp(m_units, other.m_units, sizeof(char16_t) * size_t(m_length)) == 0;
        for (int i = 0; i < m_length; ++i)
            if (m_units[i] != other.m_units[i])
                return false;
        return true;
    }
    // Mixed modes compare widened characters: the literal byte 0xE9 equals the unit U+FFE9 in a
    // block, not U+00E9.
    for (int i = 0; i < m_length; ++i)
        if (GetAt(i) != other.GetAt(i))
            return false;
    return true;
}

// --- Writing preparation
// ------------------------------------------------------------------------------------

uint32_t YString::CapacityFor(int units)
{
    if (units < 1)
        units = 1;
    // Worked in 64 bits so that a large count cannot wrap. Three characters need 4 units, 4 * 2 +
    // 8 = 16, and get a 16-byte block; a fourth makes it 18, rounded up to 32.
    const uint64_t bytes = uint64_t(units) * 2 + sizeof(BlockHeader);
    // 2^31 is the largest power of two a uint32_t holds, so anything above it must be refused
    // before the rounding.
    if (bytes > (uint64_t(1) << 31))
        YThrowUntranslated("Out of memory.");
    return std::bit_ceil(uint32_t(bytes));
}

void YString::MakeUnique(int units)
{
    if (units < 1)
        units = 1;
    const uint32_t capacity = CapacityFor(units);
    // The literal test must come first, since a literal has no header in front of its text.
    if (IsLiteral() || Header()->refCount > 1)
    {
        // One unit is set aside for the terminator: with room for 4 units, a text of 10 characters
        // keeps its first 3.
        const int keep = m_length < units - 1 ? m_length : units - 1;
        auto* header = static_cast<BlockHeader*>(std::malloc(capacity));
        if (header == nullptr)
            YThrowUntranslated("Out of memory.");
        header->capacity = capacity;
        header->refCount = 1;
        auto* units16 = reinterpret_cast<char16_t*>(header + 1);
        if (IsLiteral())
        {
            for (int i = 0; i < keep; ++i)
                units16[i] = Widen(m_literal[i]);
        }
        else
        {
            std::memcpy(units16, m_units, sizeof(char16_t) * size_t(keep));
            // The count was above 1, so it cannot reach 0 and nothing is freed. This must happen
            // before m_units is replaced, because Header() is computed from it.
            --Header()->refCount;
        }
        units16[keep] = 0;
        m_units = units16;
        m_length = keep;
        m_flags = uint8_t(m_flags & ~kLiteralFlag);
        return;
    }
    BlockHeader* header = Header();
    // On this path the length is not cut, even when `units` is smaller than the text.
    if (header->capacity < capacity)
    {
        // The header moves along with the units, so m_units must be computed again from the new
        // address. If realloc fails, the old block and this string remain valid.
        auto* grown = static_cast<BlockHeader*>(std::realloc(header, capacity));
        if (grown == nullptr)
            YThrowUntranslated("Out of memory.");
        grown->capacity = capacity;
        m_units = reinterpret_cast<char16_t*>(grown + 1);
    }
}

char16_t* YString::PrepareWrite(int length)
{
    // One unit more than the length, for the terminator. Pointers to the old units may be stale
    // after this call, so callers go on with the returned one.
    MakeUnique(length + 1);
    m_length = length;
    m_units[length] = 0;
    return m_units;
}

bool YString::OwnsPointer(const char16_t* pointer) const
{
    if (IsLiteral() || pointer == nullptr)
        return false;
    // The range covers the whole capacity, not just the text: a 32-byte block gives (32 - 8) / 2 =
    // 12 units.
    const char16_t* end = m_units + (Header()->capacity - sizeof(BlockHeader)) / sizeof(char16_t);
    return pointer >= m_units && pointer < end;
}

// --- Appending
// -------------------------------------------------------------------------------------------------

YString& YString::operator+=(const YString& other)
{
    if (other.m_length == 0)
    {
        // Appending nothing still turns a literal or a shared string into a unique owned one.
        MakeUnique(m_length + 1);
        return *this;
    }
    // Holding a share keeps the other's block alive and unchanged while this one is rewritten (the other
    // may be this string itself).
    const YString keep(other);
    const int old = m_length;
    // When a string is appended to itself, `keep` has raised the count to 2, so this call moves to
    // a new block and the old units stay readable through `keep`.
    char16_t* units = PrepareWrite(old + keep.m_length);
    if (keep.IsLiteral())
    {
        for (int i = 0; i < keep.m_length; ++i)
            units[old + i] = Widen(keep.m_literal[i]);
    }
    else
    {
        std::memcpy(units + old, keep.m_units, sizeof(char16_t) * size_t(keep.m_length));
    }
    return *this;
}

YString& YString::operator+=(const char* text)
{
    if (text != nullptr)
        Append(text, int(std::strlen(text)));
    return *this;
}

YString& YString::operator+=(char16_t character)
{
    const int old = m_length;
    char16_t* units = PrepareWrite(old + 1);
    // A character 0 is stored and counted in the length here, unlike in the one-character
    // constructor.
    units[old] = character;
    return *this;
}

void YString::Append(const char* bytes, int count)
{
    if (bytes == nullptr || count <= 0)
        return;
    const int old = m_length;
    char16_t* units = PrepareWrite(old + count);
    for (int i = 0; i < count; ++i)
        units[old + i] = Widen(bytes[i]);
}

void YString::Append(const char16_t* source, int count)
{
    if (source == nullptr || count <= 0)
        return;
    // Growing may move or free the block that `source` points into, so those units are copied out
    // before anything is resized.
    if (OwnsPointer(source))
    {
        const YString copy(source, count);
        *this += copy;
        return;
    }
    const int old = m_length;
    char16_t* units = PrepareWrite(old + count);
    std::memcpy(units + old, source, sizeof(char16_t) * size_t(count));
}

void YString::AppendRepeated(char16_t character, int count)
{
    if (count <= 0)
        return;
    const int old = m_length;
    char16_t* units = PrepareWrite(old + count);
    for (int i = 0; i < count; ++i)
        units[old + i] = character;
}

void YString::AppendNewLine()
{
    *this += u'\n';
}

// --- Sub-strings and editing
// ------------------------------------------------------------------------------------

YString YString::Mid(int start, int count) const
{
    if (start < 0 || start >= m_length || count <= 0)
        return YString();
    // Comparing with the remaining length avoids computing start + count, which would overflow
    // with the default count of 0x7fffffff.
    if (count > m_length - start)
        count = m_length - start;
    if (start == 0 && count == m_length)
        return *this;
    YString result;
    // Part of a literal is copied too, because a borrowed text must end with its own zero byte.
    char16_t* units = result.PrepareWrite(count);
    if (IsLiteral())
    {
        for (int i = 0; i < count; ++i)
            units[i] = Widen(m_literal[start + i]);
    }
    else
    {
        std::memcpy(units, m_units + start, sizeof(char16_t) * size_t(count));
    }
    return result;
}

YString YString::Left(int count) const
{
    return Mid(0, count);
}

YString YString::Right(int count) const
{
    if (count <= 0)
        return YString();
    // Without this limit the start would be negative and Mid would answer with the empty string
    // instead of the whole text.
    if (count > m_length)
        count = m_length;
    return Mid(m_length - count, count);
}

void YString::Insert(int index, const YString& text)
{
    if (index < 0)
        index = 0;
    if (index >= m_length)
    {
        *this += text;
        return;
    }
    if (text.m_length == 0)
        return;
    // Protects the inserted text when it is this string itself or shares its block.
    const YString keep(text);
    const int old = m_length;
    const int added = keep.m_length;
    char16_t* units = PrepareWrite(old + added);
    // Opens the gap, with overlapping ranges allowed: inserting 2 characters at index 1 of "abcd"
    // moves the 3 units "bcd" to index 3. The terminator was already written by PrepareWrite.
    std::memmove(units + index + added, units + index, sizeof(char16_t) * size_t(old - index));
    for (int i = 0; i < added; ++i)
        units[index + i] = keep.GetAt(i);
}

void YString::Insert(int index, char16_t character)
{
    // The constructor with a count keeps a character 0 as a real unit, where YString(character)
    // would give an empty string and insert nothing.
    const char16_t one[1] = {character};
    Insert(index, YString(one, 1));
}

void YString::Delete(int start, int count)
{
    if (start < 0 || start >= m_length || count <= 0)
        return;
    if (count > m_length - start)
        count = m_length - start;
    const int old = m_length;
    // Must come before the move: it gives a literal writable units and keeps other holders of a
    // shared block unchanged.
    MakeUnique(old + 1);
    // Closes the gap: Delete(1, 2) on "hello" moves 5 - 1 - 2 = 2 units, "lo", to index 1 and
    // leaves "hlo".
    std::memmove(m_units + start, m_units + start + count, sizeof(char16_t) * size_t(old - start - count));
    m_length = old - count;
    m_units[m_length] = 0;
}

// --- Free operators
// -----------------------------------------------------------------------------------------------

YString operator+(const YString& a, const YString& b)
{
    // Starts as a share of a; the += then makes it unique, so a keeps its text.
    YString result(a);
    result += b;
    return result;
}

std::ostream& operator<<(std::ostream& stream, const YString& text)
{
    const YCHARBuffer utf8 = text.ToUTF8(false);
    // The size is passed explicitly, as the bytes were requested without a terminator.
    stream.write(utf8.GetData(), utf8.GetSize());
    return stream;
}
