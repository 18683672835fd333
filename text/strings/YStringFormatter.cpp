// YStringFormatter: parsing of the placeholder language and insertion of the arguments.
#include "text/strings/YStringFormatter.h"

#include "core/YException.h"

namespace
{

// The one message of a broken placeholder; it is thrown as written, never translated.
[[noreturn]] void ThrowFormatError()
{
    YThrowUntranslated("Formatting string ends in an argument specification.", YException::CodeGeneral);
}

// The character at `index`, or 0 past the end (a zero character also ends a format).
char16_t CharacterAt(const YString& text, int index)
{
    return index < text.GetLength() ? text[index] : char16_t(0);
}

// A decimal number of at most `maxCharacters` characters from `index`, which moves past the characters
// used (a sign and digits; none when there is no number).
int64_t ReadNumber(const YString& text, int& index, int maxCharacters)
{
    int used = 0;
    const int64_t value = text.Mid(index, maxCharacters).ToInteger(10, &used);
    index += used;
    return value;
}

} // namespace

// --- YStringAppendBuffer ---------------------------------------------------------------------------------

YStringAppendBuffer::~YStringAppendBuffer()
{
    if (m_pending == 0)
        return;
    try
    {
        Flush();
    }
    catch (...)
    {
        // A destructor must not throw; the pending characters are lost only when memory ran out.
    }
}

void YStringAppendBuffer::Append(const YString& text)
{
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i)
        Append(text[i]);
}

void YStringAppendBuffer::Flush()
{
    m_target.Append(m_characters, m_pending);
    m_pending = 0;
}

// --- YStringFormatter ------------------------------------------------------------------------------------

YStringFormatter::YStringFormatter(const YString& format)
{
    // When Parse throws, the base class's destructor releases the half-built data.
    Parse(format);
}

YStringFormatter::~YStringFormatter() = default;

int YStringFormatter::ReadPlaceholderIndex(const YString& format, int& index)
{
    const int64_t value = ReadNumber(format, index, 3);
    // "{-1}", "{32}" and "{999}" have no slot; a format from a translation file must not reach outside
    // the slot table, so they count as broken placeholders.
    if (value < 0 || value >= kMaxArguments)
        ThrowFormatError();
    return int(value);
}

void YStringFormatter::ReadPlaceholderOptions(const YString& format, int& index, YStringFormatterSlot& slot)
{
    for (;;)
    {
        const char16_t character = CharacterAt(format, index);
        if (character == 0)
            ThrowFormatError();
        ++index;
        // Options are recognised by the character's low byte taken as a signed value.
        switch (static_cast<signed char>(character & 0xFF))
        {
        case '}':
            return;
        case 'x':
            slot.options |= YStringFormatterSlot::OptionHexadecimal;
            break;
        case '+':
            slot.options |= YStringFormatterSlot::OptionPlus;
            break;
        case '.':
            slot.decimals = int8_t(ReadNumber(format, index, 2));
            break;
        case '0':
            slot.fill = '0';
            slot.width = int8_t(ReadNumber(format, index, 2));
            break;
        case ' ':
            slot.fill = ' ';
            slot.width = int8_t(ReadNumber(format, index, 2));
            break;
        default:
            break; // separators such as ':' and ';'
        }
    }
}

void YStringFormatter::Parse(const YString& format)
{
    YStringFormatterData& data = *m_data;
    YStringAppendBuffer literal(data.output);
    const int length = format.GetLength();
    int i = 0;
    while (i < length)
    {
        const char16_t character = format[i];
        if (character == 0)
            break;
        if (character == u'}')
        {
            // '}' passes the character after it; a lone '}' at the very end is dropped.
            const char16_t next = CharacterAt(format, i + 1);
            if (next == 0)
                break;
            literal.Append(next);
            i += 2;
            continue;
        }
        if (character != u'{')
        {
            literal.Append(character);
            ++i;
            continue;
        }
        if (CharacterAt(format, i + 1) == u'{')
        {
            literal.Append(u'{');
            i += 2;
            continue;
        }

        ++i;
        const int index = ReadPlaceholderIndex(format, i);
        if (data.count < index + 1)
            data.count = index + 1;
        YStringFormatterSlot& slot = data.slots[index];
        slot.position = data.output.GetLength() + literal.GetPending();
        // Placeholders of other indices already at this position keep their text in front of this one.
        slot.order = 0;
        for (int j = 0; j < data.count; ++j)
        {
            if (j != index && data.slots[j].position == slot.position)
                ++slot.order;
        }
        ReadPlaceholderOptions(format, i, slot);
    }
    literal.Flush();
}

template <typename TMakeText>
YStringFormatter& YStringFormatter::InsertArgument(TMakeText&& makeText)
{
    YStringFormatterData& data = *m_data;
    const int current = data.current;
    int length = 0;
    if (current >= 0 && current < data.count && data.slots[current].position >= 0)
    {
        const YString text = makeText(data.slots[current]);
        data.output.Insert(data.slots[current].position, text);
        length = text.GetLength();
    }
    return NextArgument(length);
}

YStringFormatter& YStringFormatter::NextArgument(int length)
{
    YStringFormatterData& data = *m_data;
    const int current = data.current;
    if (current < 0 || current >= kMaxArguments)
        return *this; // every slot has had its argument; later arguments are dropped
    const YStringFormatterSlot& slot = data.slots[current];
    if (slot.position >= 0)
    {
        for (int j = current + 1; j < data.count; ++j)
        {
            YStringFormatterSlot& later = data.slots[j];
            if (later.position > slot.position)
                later.position += length;
            else if (later.position == slot.position && later.order > slot.order)
                later.position = slot.position + length;
        }
    }
    data.current = current + 1;
    return *this;
}

YStringFormatter& YStringFormatter::AppendInteger(int64_t value)
{
    return InsertArgument(
        [value](const YStringFormatterSlot& slot)
        {
            const int base = (slot.options & YStringFormatterSlot::OptionHexadecimal) ? 16 : 10;
            YString text = YString::FromInteger(value, base, slot.width, char16_t(slot.fill));
            if ((slot.options & YStringFormatterSlot::OptionPlus) && value >= 1)
                text.Insert(0, u'+');
            return text;
        });
}

YStringFormatter& YStringFormatter::AppendUnsigned(uint64_t value)
{
    return InsertArgument(
        [value](const YStringFormatterSlot& slot)
        {
            const int base = (slot.options & YStringFormatterSlot::OptionHexadecimal) ? 16 : 10;
            YString text = YString::FromUnsigned(value, base, slot.width, char16_t(slot.fill));
            if ((slot.options & YStringFormatterSlot::OptionPlus) && value != 0)
                text.Insert(0, u'+');
            return text;
        });
}

YStringFormatter& YStringFormatter::AppendDouble(double value)
{
    return InsertArgument(
        [value](const YStringFormatterSlot& slot)
        {
            YString text = YString::FromDouble(value, slot.decimals);
            if ((slot.options & YStringFormatterSlot::OptionPlus) && value > 1e-20)
                text.Insert(0, u'+');
            return text;
        });
}

YStringFormatter& YStringFormatter::AppendString(const YString& text)
{
    return InsertArgument([&text](const YStringFormatterSlot&) { return text; });
}

YStringFormatter& YStringFormatter::AppendString(const char* text)
{
    return InsertArgument([text](const YStringFormatterSlot&) { return YString(text); });
}
