// YStringFormatter: builds texts from a format with numbered placeholders ("{0}", "{1;.2}", "{0;04x}").
#pragma once

#include "core/YRefCountedObject.h"
#include "text/strings/YString.h"

#include <cstdint>

// Collects characters before they are appended to a target string, so that long runs of single
// characters cost one append per 255 characters. The owner calls Flush when it is done; characters still
// pending when the buffer is destroyed are appended then.
class YStringAppendBuffer
{
public:
    // Number of characters collected before they go to the target.
    static constexpr int kCapacity = 255;

    // `target` receives the characters; it must outlive the buffer.
    explicit YStringAppendBuffer(YString& target) noexcept
        : m_target(target)
    {
    }
    YStringAppendBuffer(const YStringAppendBuffer&) = delete;
    YStringAppendBuffer& operator=(const YStringAppendBuffer&) = delete;
    // Appends what is still pending (an allocation failure at this point is swallowed).
    ~YStringAppendBuffer();

    // Stores one character; at 255 pending characters they are appended to the target.
    void Append(char16_t character)
    {
        m_characters[m_pending++] = character;
        if (m_pending == kCapacity)
            Flush();
    }
    // Each character of the text in turn (a literal's bytes widened).
    void Append(const YString& text);
    // Appends the pending characters to the target (the empty text when none are pending).
    void Flush();

    // Characters collected and not yet appended.
    int GetPending() const { return m_pending; }

private:
    YString& m_target;
    char16_t m_characters[kCapacity + 1];
    int32_t m_pending = 0;
};

// One argument slot of a formatter: where the argument goes in the output and how it is written.
struct YStringFormatterSlot
{
    enum : uint8_t
    {
        OptionHexadecimal = 1, // 'x': integers in base 16
        OptionPlus = 2,        // '+': a plus sign in front of positive numbers
    };

    int32_t position = -1; // character index in the output; -1 while no placeholder has this index
    uint8_t options = 0;   // OptionHexadecimal | OptionPlus
    int8_t width = 0;      // minimum number of digits of an integer
    int8_t fill = 32;      // padding character of an integer ('0' or blank)
    int8_t decimals = 4;   // decimals of a floating-point argument
    int8_t order = 0;      // placeholders of other indices found earlier at the same position
};

// The shared record of a formatter handle.
struct YStringFormatterData
{
    static constexpr int kSlotCount = 32;

    uint32_t refCount = 1;
    YStringFormatterSlot slots[kSlotCount];
    YString output;      // the text being built
    int32_t count = 0;   // highest placeholder index found + 1
    int32_t current = 0; // index of the next argument to insert
};

// A formatter: the format is parsed once at construction, then the arguments are given one after
// another in index order (0, 1, 2 ... whatever the order of the placeholders in the format), each
// converted and inserted at its placeholder at once; the result is complete after the last argument.
//
// The placeholder language: "{n}" with an index of at most 3 decimal digits (0-31; "{}" is 0), then option
// characters up to '}': 'x' hexadecimal, '+' a plus sign before positive numbers, '.' followed by at most
// 2 digits of decimals (default 4), '0' or a blank followed by at most 2 digits of width with that fill;
// other characters (':' ';') are ignored. "{{" gives '{', '}' followed by any character gives that
// character ("}}" gives '}'). An index that occurs twice is written only at its last placeholder.
// Numbers are written in the C locale.
//
// The handle is shared on copy (the data is not copied); a formatter belongs to one thread at a time.
// Not for the audio thread (allocates).
class YStringFormatter : public YRefCountedObject<YStringFormatterData>
{
public:
    // Most arguments a format can take (indices 0-31).
    static constexpr int kMaxArguments = YStringFormatterData::kSlotCount;

    // Parses the format. Throws YException "Formatting string ends in an argument specification."
    // (untranslated, code 0) when the format ends inside a placeholder or a placeholder's index lies
    // outside 0-31 (formats may come from translation files).
    explicit YStringFormatter(const YString& format);
    ~YStringFormatter() override;

    // Inserts a signed integer at the current argument's placeholder: decimal, or upper-case hexadecimal
    // with 'x', padded to the width with the fill, "+" in front of values of 1 or more with '+'.
    YStringFormatter& AppendInteger(int64_t value);
    // The same for an unsigned integer; "+" with '+' for values other than 0.
    YStringFormatter& AppendUnsigned(uint64_t value);
    // Inserts a double with the placeholder's decimals (fixed notation below 10 decimals, that many
    // significant digits from 10); "+" with '+' for values above 1e-20. Width and fill do not apply.
    YStringFormatter& AppendDouble(double value);
    // Inserts the text unchanged (options, width and fill do not apply).
    YStringFormatter& AppendString(const YString& text);
    // Copies a zero-terminated C string (null: the empty text) and inserts it.
    YStringFormatter& AppendString(const char* text);

    // Moves the placeholders of later arguments that lie behind (or, placed later in the format, at)
    // the current argument's position by `length`, the length of the text inserted for it, and makes the
    // next argument current. Called by the Append operations; an argument whose index has no placeholder
    // (or lies beyond the highest index) is dropped and only moves on.
    YStringFormatter& NextArgument(int length);

    // The output as it stands (complete after the last argument), as a shared copy.
    YString GetResult() const { return m_data->output; }
    operator YString() const { return m_data->output; }

    // Highest placeholder index of the format + 1.
    int GetCount() const { return m_data->count; }
    // Index of the next argument to insert.
    int GetCurrent() const { return m_data->current; }

    // Placeholder reading, shared with YStringScanner. ReadPlaceholderIndex reads the index at `index`
    // (just after the opening '{'): at most 3 decimal digits, none gives 0; `index` moves past the digits.
    // ReadPlaceholderOptions then reads the option characters into `slot` (options are only ever set;
    // width, fill and decimals are overwritten when given) and moves `index` past the closing '}'. Both
    // throw the placeholder error above: an index outside 0-31, the end of the format (or a zero
    // character) before the '}'.
    static int ReadPlaceholderIndex(const YString& format, int& index);
    static void ReadPlaceholderOptions(const YString& format, int& index, YStringFormatterSlot& slot);

private:
    void Parse(const YString& format);
    // Inserts the text of the current argument at its placeholder and moves on; `makeText` (slot ->
    // text) is only called when the argument has a placeholder.
    template <typename TMakeText>
    YStringFormatter& InsertArgument(TMakeText&& makeText);
};
