// YStringScanner: reads the pieces of a text back through a pattern in the formatter's placeholder language.
#pragma once

#include "core/YRefCountedObject.h"
#include "text/strings/YString.h"

#include <cstdint>

// The shared record of a scanner handle.
struct YStringScannerData
{
    static constexpr int kSlotCount = 32;

    // The text matched by one placeholder index and the options of its placeholder.
    struct Slot
    {
        YString piece;
        uint8_t options = 0; // YStringFormatterSlot::OptionHexadecimal | OptionPlus
    };

    uint32_t refCount = 1;
    Slot slots[kSlotCount];
    YString text;          // the text being scanned (a shared copy)
    int32_t found = 0;     // number of placeholders matched
    int32_t count = 0;     // highest placeholder index matched + 1
    int32_t readIndex = 0; // index of the next slot to hand out
};

// The formatter run backwards: matches a text against a pattern ("{0:02}:{1:02}:{2:02}.{3}") at
// construction and hands out the piece found for each placeholder, converted to a number, in index order
// 0, 1, 2 ... whatever the order of the placeholders in the pattern.
//
// Matching: literal characters above code 32 must match exactly, "{{" matches '{', '}' followed by a
// character matches that character, and one blank (code 32 or below) in the pattern matches one run of
// blanks, tabs and line breaks of any length. A placeholder takes the text up to the pattern character
// that follows it, or up to the next blank when a blank or the end of the pattern follows. Matching stops
// quietly at the first mismatch; the pieces matched until then can still be read (GetFound).
// Numbers are read in the C locale. The handle is shared on copy; a scanner belongs to one thread at a
// time. Not for the audio thread (allocates).
class YStringScanner : public YRefCountedObject<YStringScannerData>
{
public:
    // Matches `text` against `pattern`. Throws YException "Formatting string ends in an argument
    // specification." (untranslated, code 0) when matching reaches a placeholder that the pattern ends
    // inside, or whose index lies outside 0-31.
    YStringScanner(const YString& pattern, const YString& text);
    ~YStringScanner() override;

    // Each read takes the next piece (slot = read index); once the read index has reached the number of
    // matched placeholders (or the 32 slots), a read leaves its target unchanged.

    // The piece as a decimal integer (hexadecimal when its placeholder had 'x'); moves on whatever was
    // converted (a piece without digits gives 0).
    YStringScanner& ReadInt64(int64_t& value);
    // The same for an int, except that a piece without a usable character sets the target to 0 and stops
    // the scanner: every later read leaves its target unchanged.
    YStringScanner& ReadInt(int& value);
    // As ReadInt, narrowed to 16 bits. Decimal pieces saturate to the target's range in each of the
    // three; hexadecimal ones keep their low bits.
    YStringScanner& ReadShort(int16_t& value);
    // As ReadInt, narrowed to 8 bits.
    YStringScanner& ReadByte(int8_t& value);
    // The piece as a double (C's atof in the C locale; not a number gives 0); moves on.
    YStringScanner& ReadDouble(double& value);
    // The same narrowed to float.
    YStringScanner& ReadFloat(float& value);

    // Number of placeholders matched (lowered to the read index when a ReadInt-like read stopped).
    int GetFound() const { return m_data->found; }
    // Highest placeholder index matched + 1.
    int GetCount() const { return m_data->count; }
    // Index of the next piece to hand out; after the reads, the number of values handed out.
    int GetReadIndex() const { return m_data->readIndex; }
    // The text matched by placeholder `index` (0-31; the empty text otherwise).
    YString GetPiece(int index) const;

private:
    void Parse(const YString& pattern);
    // The slot of the next read, or null when nothing is left to hand out.
    const YStringScannerData::Slot* NextSlot() const;
    // The next piece as an integer and the base it was read in; false (targets untouched) when nothing
    // is left, and the scanner stops when no character was usable.
    bool ReadStoppingInteger(int64_t& value, int& base);
};
