// YMLParser: the markup tokenizer loop that reports elements and texts to a handler.
#pragma once

#include "core/YObject.h"
#include "core/containers/YAttribute.h"
#include "core/containers/YList.h"
#include "text/strings/YString.h"

#include <cstdint>

class YTextTokenizer;

// A small, forgiving markup reader: elements with attributes (quoted values may span lines, unquoted
// ones are one word), character data with blank runs collapsed (and trimmed for a handler that asks),
// then the markup entities and numeric character references decoded,
// comments, CDATA sections (passed on trimmed, not decoded), skipped '!' tags and the declaration, whose
// "encoding" switches the reader's codec for the lines after it. A handler derives from it and answers
// true from OnElement or OnText to stop. Malformed markup throws YException "Invalid file contents. "
// followed by the reason (code 256, both translated). One parse at a time per object.
class YMLParser : public YObject
{
public:
    // Attribute pairs of one tag, sorted by name (YString::CompareNoCase); a repeated name keeps both
    // pairs, the later one in front. The handler may take the pairs out of the list.
    using AttributeList = YList<YAttribute, YItemType::Owned>;

    ~YMLParser() override;

    // A start tag (closing false; an empty-element tag reports itself a second time with closing true
    // and no attributes) or an end tag (closing true). True stops the parsing.
    virtual bool OnElement(const YString& name, AttributeList& attributes, bool closing) = 0;
    // Character data: text between tags (not empty) or the content of a CDATA section (trimmed). True stops
    // the parsing (the answer for CDATA is ignored).
    virtual bool OnText(const YString& text) = 0;

    // Sets the markup class table on the tokenizer and reads it to the end or until a handler stops.
    // True when a handler stopped, else whether at least one tag was read.
    bool Parse(YTextTokenizer& tokenizer);
    // Reads a document held in memory as UTF-8 straight from its bytes, reporting to the handler what
    // Parse over a reader of them would report, as long as the bytes stay within the plain form that
    // writers produce: ASCII without zero bytes, elements with quoted attribute values and text, up to
    // the point where a handler stops. True when a handler stopped: `result` is Parse's answer and
    // `used` the bytes read up to there. False at anything else (comments, CDATA, '!' tags, unquoted
    // values, line ends, zero or non-ASCII bytes in values, another declared encoding, the end of the
    // bytes before a handler stopped): the handler may have been told part of the document, so the
    // caller starts over with a fresh handler and Parse. The handler's exceptions pass through; they are
    // those Parse would throw at the same point.
    bool ParsePlain(const uint8_t* bytes, int32_t size, int32_t& used, bool& result);

    // The markup classes: separators for codes 0-32, delimiters for < > " / ! =, words otherwise.
    static void SetMarkupClasses(YTextTokenizer& tokenizer);
    // Puts the pairs of a tag in the order that inserting them one by one before the first name that is
    // not less gives: ascending names, a repeated name's later pair in front of the earlier one.
    static void SortAttributes(AttributeList& attributes);

protected:
    // Set by a handler whose texts are data with layout around them (the XML item tree): the text between
    // tags reaches OnText without the blanks at its ends, trimmed before its references are decoded, so
    // that blanks written as references stay. Off, texts keep their collapsed blanks (styled text).
    bool m_trimTextBeforeDecoding = false;

private:
    // The text as OnText gets it: collapsed, trimmed when the handler asks for that, decoded.
    YString DecodeText(const YString& collapsed) const;
    // Reads the attributes and the end of a start tag after its name; answers whether a handler asked
    // to stop (`stop`) through the result.
    bool ReadStartTag(YTextTokenizer& tokenizer, const YString& name, AttributeList& attributes);
};
