// YTextTokenizer: pulls characters, words and delimited runs out of the lines of a text reader.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

class YTextReader;

// Reads a YTextReader line by line and splits it by a class table of the 256 lowest character codes:
// Word characters (also every code above 255), Separator characters (skipped between tokens) and
// Delimiter characters (tokens of their own). Every read goes on over line ends; each line end counts
// as one character of code 0, so code 0 must be a separator (it ends a word at the end of a line) and
// runs of blanks that collapse into one blank include line ends. The other reads return the empty
// text or character 0 at the end of the data; ReadUntilDelimiter and ReadUntilString throw there. The
// tokenizer does not own its reader. One thread at a time.
class YTextTokenizer
{
public:
    enum : uint8_t
    {
        Word = 0,
        Separator = 1,
        Delimiter = 2,
    };

    // Reads from `source` (null: no lines at all). The class table starts as all Word except code 0,
    // which is a Separator.
    explicit YTextTokenizer(YTextReader* source);

    YTextTokenizer(const YTextTokenizer&) = delete;
    YTextTokenizer& operator=(const YTextTokenizer&) = delete;

    // The class of character code 0-255 (Word, Separator or Delimiter).
    void SetClass(int code, uint8_t characterClass) { m_classes[code & 255] = characterClass; }
    uint8_t GetClass(char16_t character) const
    {
        return character > 255 ? uint8_t(Word) : m_classes[character];
    }

    YTextReader* GetSource() const { return m_source; }
    // True once a line could not be read any more.
    bool HasEnded() const { return m_ended; }

    // True when a character is left in the line or a further line could be read; otherwise marks the
    // end and answers false.
    bool HasData();
    // Skips separators. A delimiter is returned as a one-character text and left unread; a word is
    // returned and consumed together with one following separator (a following delimiter stays).
    // The empty text when no data is left.
    YString NextToken();
    // Skips separators and consumes and returns the next delimiter; 0 (consuming nothing more) when a
    // word character comes first or no data is left.
    char16_t NextDelimiter();
    // Consumes and returns the next character of code 33 or above, skipping those of code 32 or
    // below; 0 when no data is left.
    char16_t NextNonBlank();
    // The text up to `terminator`, which is consumed, with every run of characters of code 32 or below
    // (line ends included) collapsed into one blank; whatever was collected when the data ends.
    YString ReadUntil(char16_t terminator);
    // With collapseBlanks as ReadUntil; without, the raw characters up to the terminator, lines joined
    // with nothing between them. The data ending first throws YException "Invalid file contents. No
    // ending delimiter found." (code 256, both parts translated).
    YString ReadUntilDelimiter(char16_t terminator, bool collapseBlanks);
    // Reads words separated by characters of code 32 or below (line ends included) and joins them with
    // single blanks until a word contains `terminator` (found ignoring ASCII case): the part of that
    // word before it is appended and the reading stops just after the terminator. The data ending
    // first throws as ReadUntilDelimiter does.
    YString ReadUntilString(const YString& terminator);

    // Throws YException "Invalid file contents. " followed by `reason`, both translated, code 256: the
    // form of every error found in markup.
    [[noreturn]] static void ThrowInvalidContents(const YString& reason);

private:
    // The character at the position: a line end reads as 0. Needs HasData() first.
    char16_t Current() const { return m_position < m_line.GetLength() ? m_units[m_position] : char16_t(0); }
    bool ReadNextLine();
    // Reads up to the terminator collapsing blank runs into `text`; false when the data ended first.
    bool ReadCollapsed(char16_t terminator, YString& text);

    YTextReader* m_source;
    uint8_t m_classes[256];
    YString m_line;
    const char16_t* m_units;
    int32_t m_position;
    bool m_ended;
};
