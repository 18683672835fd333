// YStringScanner: matching a text against a placeholder pattern and reading the pieces as numbers.
#include "text/strings/YStringScanner.h"

#include "text/strings/YStringFormatter.h"

#include <algorithm>
#include <limits>

namespace
{

// The character at `index`, or 0 past the end (a zero character also ends a pattern or a text).
char16_t CharacterAt(const YString& text, int index)
{
    return index < text.GetLength() ? text[index] : char16_t(0);
}

bool IsBlank(char16_t character)
{
    return character <= 32;
}

// Pieces of placeholders with 'x' are read in base 16.
int BaseOf(const YStringScannerData::Slot& slot)
{
    return (slot.options & YStringFormatterSlot::OptionHexadecimal) ? 16 : 10;
}

// A decimal value saturates to the target's range; a hexadecimal one is a bit pattern and keeps its low
// bits.
template <typename T>
T Narrow(int64_t value, int base)
{
    if (base != 10)
        return T(value);
    return T(std::clamp<int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

} // namespace

YStringScanner::YStringScanner(const YString& pattern, const YString& text)
{
    m_data->text = text;
    // When Parse throws, the base class's destructor releases the data.
    Parse(pattern);
}

YStringScanner::~YStringScanner() = default;

void YStringScanner::Parse(const YString& pattern)
{
    YStringScannerData& data = *m_data;
    const YString& text = data.text;
    int p = 0;
    int t = 0;
    for (;;)
    {
        const char16_t patternCharacter = CharacterAt(pattern, p);
        const char16_t textCharacter = CharacterAt(text, t);
        if (patternCharacter == 0 || textCharacter == 0)
            return;

        if (patternCharacter == u'{')
        {
            if (CharacterAt(pattern, p + 1) == u'{')
            {
                if (textCharacter != u'{')
                    return;
                p += 2;
                t += 1;
                continue;
            }
            ++p;
            const int index = YStringFormatter::ReadPlaceholderIndex(pattern, p);
            // Width, fill and decimals mean nothing here; only the option bits are kept.
            YStringFormatterSlot placeholder;
            YStringFormatter::ReadPlaceholderOptions(pattern, p, placeholder);
            ++data.found;
            if (data.count < index + 1)
                data.count = index + 1;

            // The piece ends at the pattern character that follows the placeholder, which is then matched
            // as usual; a blank or the end of the pattern ends it at the next blank.
            const char16_t stop = CharacterAt(pattern, p);
            int end = t;
            if (IsBlank(stop))
            {
                while (!IsBlank(CharacterAt(text, end)))
                    ++end;
            }
            else
            {
                for (char16_t c = CharacterAt(text, end); c != 0 && c != stop; c = CharacterAt(text, end))
                    ++end;
            }
            data.slots[index].piece = text.Mid(t, end - t);
            data.slots[index].options = placeholder.options;
            t = end;
            continue;
        }

        char16_t expected = patternCharacter;
        if (patternCharacter == u'}')
        {
            // '}' stands for the character after it; a '}' that ends the pattern ends the matching.
            expected = CharacterAt(pattern, p + 1);
            if (expected == 0)
                return;
            p += 2;
        }
        else
        {
            ++p;
        }

        if (!IsBlank(expected))
        {
            if (textCharacter != expected)
                return;
            ++t;
            continue;
        }
        // One run of blanks in the pattern matches one run of blanks of any length in the text.
        if (!IsBlank(textCharacter))
            return;
        for (char16_t c = CharacterAt(pattern, p); c != 0 && IsBlank(c); c = CharacterAt(pattern, p))
            ++p;
        for (char16_t c = CharacterAt(text, t); c != 0 && IsBlank(c); c = CharacterAt(text, t))
            ++t;
    }
}

const YStringScannerData::Slot* YStringScanner::NextSlot() const
{
    const YStringScannerData& data = *m_data;
    // found counts placeholders, not slots: a pattern that repeats indices may match more than 32.
    if (data.readIndex >= data.found || data.readIndex >= YStringScannerData::kSlotCount)
        return nullptr;
    return &data.slots[data.readIndex];
}

bool YStringScanner::ReadStoppingInteger(int64_t& value, int& base)
{
    const YStringScannerData::Slot* slot = NextSlot();
    if (slot == nullptr)
        return false;
    int used = 0;
    base = BaseOf(*slot);
    value = slot->piece.ToInteger(base, &used);
    if (used == 0)
        m_data->found = m_data->readIndex; // stops: the read index stays and nothing more is handed out
    else
        ++m_data->readIndex;
    return true;
}

YStringScanner& YStringScanner::ReadInt64(int64_t& value)
{
    if (const YStringScannerData::Slot* slot = NextSlot())
    {
        value = slot->piece.ToInteger(BaseOf(*slot));
        ++m_data->readIndex;
    }
    return *this;
}

YStringScanner& YStringScanner::ReadInt(int& value)
{
    int64_t read = 0;
    int base = 10;
    if (ReadStoppingInteger(read, base))
        value = Narrow<int>(read, base);
    return *this;
}

YStringScanner& YStringScanner::ReadShort(int16_t& value)
{
    int64_t read = 0;
    int base = 10;
    if (ReadStoppingInteger(read, base))
        value = Narrow<int16_t>(read, base);
    return *this;
}

YStringScanner& YStringScanner::ReadByte(int8_t& value)
{
    int64_t read = 0;
    int base = 10;
    if (ReadStoppingInteger(read, base))
        value = Narrow<int8_t>(read, base);
    return *this;
}

YStringScanner& YStringScanner::ReadDouble(double& value)
{
    if (const YStringScannerData::Slot* slot = NextSlot())
    {
        value = slot->piece.ToDouble();
        ++m_data->readIndex;
    }
    return *this;
}

YStringScanner& YStringScanner::ReadFloat(float& value)
{
    if (const YStringScannerData::Slot* slot = NextSlot())
    {
        value = float(slot->piece.ToDouble());
        ++m_data->readIndex;
    }
    return *this;
}

YString YStringScanner::GetPiece(int index) const
{
    if (index < 0 || index >= YStringScannerData::kSlotCount)
        return YString();
    return m_data->slots[index].piece;
}
