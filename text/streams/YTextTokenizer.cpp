// YTextTokenizer: line-by-line reading of tokens, delimiters and delimited runs of text.
#include "text/streams/YTextTokenizer.h"

#include "core/YException.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/streams/YTextReader.h"

// Scans the lines of a YTextReader with one cursor, m_position, over the current line. The
// scanning loops ask HasData first, which fetches the next line once the cursor is past the line's
// end. The end itself, cursor equal to length, is a position of its own that reads as code 0, so a
// line break can act as separator or blank. Starting at position 1 on an empty line makes the
// first HasData read a line. The methods share the cursor, so each continues where the last one
// stopped.
YTextTokenizer::YTextTokenizer(YTextReader* source)
    : m_source(source)
    , m_units(nullptr)
    , m_position(1)
    , m_ended(false)
{
    for (uint8_t& characterClass : m_classes)
        characterClass = Word;
    // Code 0 is what the line end reads as; this entry makes words stop there and lets NextToken
    // step over line breaks.
    m_classes[0] = Separator;
}

void YTextTokenizer::ThrowInvalidContents(const YString& reason)
{
    // Both parts are translated here, so the joined text is thrown without another translation.
    YThrowUntranslated(YTranslate("Invalid file contents. ") + YTranslate(reason),
                       YException::CodeStreamData);
}

bool YTextTokenizer::ReadNextLine()
{
    if (m_source == nullptr || !m_source->ReadLine(m_line))
    {
        m_line.Clear();
        m_units = nullptr;
        // Position 1 is past the end of the cleared line, so no method touches the null m_units.
        m_position = 1;
        return false;
    }
    // Lines are scanned through their units: a borrowed literal is made an owned copy first.
    if (m_line.IsLiteral())
        m_line.MakeUnique(m_line.GetLength() + 1);
    // The pointer is valid only for this content of m_line and must be taken again after each
    // change to it.
    m_units = m_line.GetUnits();
    m_position = 0;
    return true;
}

bool YTextTokenizer::HasData()
{
    // An empty line still counts as data: position 0 is not greater than length 0, so callers see
    // its line end once.
    while (m_position > m_line.GetLength())
    {
        if (m_ended || !ReadNextLine())
        {
            // Remembers the end, so the source is not asked again after it has reported no more
            // lines.
            m_ended = true;
            return false;
        }
    }
    return true;
}

YString YTextTokenizer::NextToken()
{
    while (HasData())
    {
        const char16_t character = Current();
        const uint8_t characterClass = GetClass(character);
        if (characterClass == Separator)
        {
            ++m_position;
            continue;
        }
        // The delimiter is returned but stays current; NextDelimiter is the call that moves past
        // it.
        if (characterClass == Delimiter)
            return YString(character);

        // A word ends at the first separator or delimiter; the line end (code 0) is a separator.
        const int start = m_position;
        while (m_position < m_line.GetLength() && GetClass(m_units[m_position]) == Word)
            ++m_position;
        YString word(m_units + start, m_position - start);
        // Takes one separator after the word but leaves a delimiter. With '=' as delimiter, "a=b"
        // gives NextToken "a", NextDelimiter '=' and NextToken "b", which also steps over the line
        // end.
        if (GetClass(Current()) == Separator)
            ++m_position;
        return word;
    }
    return YString();
}

char16_t YTextTokenizer::NextDelimiter()
{
    while (HasData())
    {
        const char16_t character = Current();
        const uint8_t characterClass = GetClass(character);
        if (characterClass == Separator)
        {
            ++m_position;
            continue;
        }
        if (characterClass == Delimiter)
        {
            ++m_position;
            return character;
        }
        // A word comes next and is left for NextToken. The separators before it are already
        // skipped, and 0 is also the answer at the end of the data.
        return 0;
    }
    return 0;
}

char16_t YTextTokenizer::NextNonBlank()
{
    while (HasData())
    {
        const char16_t character = Current();
        ++m_position;
        // Goes by code, not by class, so separators and delimiters above 32 are returned too; the
        // line end, code 0, is skipped.
        if (character > 32)
            return character;
    }
    return 0;
}

bool YTextTokenizer::ReadCollapsed(char16_t terminator, YString& text)
{
    bool inBlank = false;
    while (HasData())
    {
        // Take the run of ordinary characters of this line at once.
        const int length = m_line.GetLength();
        const int start = m_position;
        while (m_position < length && m_units[m_position] > 32 && m_units[m_position] != terminator)
            ++m_position;
        if (m_position > start)
        {
            text.Append(m_units + start, m_position - start);
            inBlank = false;
        }
        // Now at the terminator, a blank, a control character or the line end.
        const char16_t character = Current();
        ++m_position;
        if (character == terminator)
            return true;
        // One space stands for a whole run of blanks, even across lines: "a  b", then "c>" with
        // terminator '>' gives "a b c". Leading blanks also leave one space.
        if (!inBlank)
        {
            text += u' ';
            inBlank = true;
        }
    }
    return false;
}

YString YTextTokenizer::ReadUntil(char16_t terminator)
{
    YString text;
    // The result is ignored on purpose of the return value: without a terminator the text up to
    // the end of the data is returned.
    ReadCollapsed(terminator, text);
    return text;
}

YString YTextTokenizer::ReadUntilDelimiter(char16_t terminator, bool collapseBlanks)
{
    YString text;
    if (collapseBlanks)
    {
        if (!ReadCollapsed(terminator, text))
            ThrowInvalidContents("No ending delimiter found.");
        return text;
    }
    while (HasData())
    {
        const int length = m_line.GetLength();
        const int start = m_position;
        while (m_position < length && m_units[m_position] != terminator)
            ++m_position;
        text.Append(m_units + start, m_position - start);
        // Past the terminator, or past the line end, which joins nothing in.
        ++m_position;
        // Tells the two stops apart. In "cd;" the terminator at 2 moves the cursor to 3, within
        // length 3; in "ab" the line end moves it to 3, beyond length 2, and reading goes on.
        if (m_position <= length)
            return text;
    }
    ThrowInvalidContents("No ending delimiter found.");
}

YString YTextTokenizer::ReadUntilString(const YString& terminator)
{
    YString text;
    bool first = true;
    while (HasData())
    {
        const int length = m_line.GetLength();
        // The line end reads as 0 and is skipped like a blank, which puts the cursor past length
        // and makes HasData fetch the next line.
        while (m_position <= length && Current() <= 32)
            ++m_position;
        if (m_position > length)
            continue;
        // A word never spans a line end.
        const int start = m_position;
        while (m_position < length && m_units[m_position] > 32)
            ++m_position;
        const YString word(m_units + start, m_position - start);
        // The search ignores case and sees one word at a time, so a terminator containing a blank
        // is not found.
        const int found = word.FindNoCase(terminator, 0);
        const YString part = found < 0 ? word : word.Left(found);
        if (!part.IsEmpty())
        {
            if (!first)
                text += u' ';
            text += part;
            first = false;
        }
        if (found >= 0)
        {
            // Resumes right behind the terminator, even inside a word. For "foo  bar-->x" and
            // "-->", start 5, found 3 and length 3 give position 11, the 'x'; the text is "foo
            // bar".
            m_position = start + found + terminator.GetLength();
            return text;
        }
    }
    ThrowInvalidContents("No ending delimiter found.");
}
