// YMLParser: the markup tokenizer loop.
#include "text/xml/YMLParser.h"

#include "text/streams/YTextReader.h"
#include "text/streams/YTextTokenizer.h"
#include "text/strings/YEncoding.h"
#include "text/xml/YEntityTable.h"

#include <algorithm>
#include <vector>

namespace
{
// Switches the reader to the codec that a declaration names in its "encoding" attribute.
void ApplyDeclaredEncoding(YTextTokenizer& tokenizer, const YMLParser::AttributeList& attributes)
{
    // The binary search needs the pairs in name order, so ReadStartTag sorts them before it calls
    // this.
    const int index = attributes.BinarySearch(YString("encoding"));
    if (index < 0 || tokenizer.GetSource() == nullptr)
        return;
    tokenizer.GetSource()->SetCodec(YEncoding::GetCodec(attributes[index]->value));
}
} // namespace

YMLParser::~YMLParser() = default;

void YMLParser::SortAttributes(AttributeList& attributes)
{
    const int count = attributes.GetCount();
    if (count < 2)
        return;
    // Names already strictly ascending (as the writer stores them) are in that order.
    bool ascending = true;
    // The comparison is strict, so a repeated name counts as out of order and goes through the
    // full sort, which puts its later pair in front.
    for (int i = 1; i < count && ascending; ++i)
        ascending = YString::CompareNoCase(attributes[i - 1]->name, attributes[i]->name) < 0;
    if (ascending)
        return;
    std::vector<YAttribute*> pairs(attributes.begin(), attributes.end());
    // Reversing first makes the stable sort leave equal names with the later pair in front: b1, a,
    // b2 becomes b2, a, b1 and then a, b2, b1. Only pointers move, and the same set is written
    // back, so the list goes on owning each pair once.
    std::reverse(pairs.begin(), pairs.end());
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const YAttribute* a, const YAttribute* b)
                     { return YString::CompareNoCase(a->name, b->name) < 0; });
    std::copy(pairs.begin(), pairs.end(), attributes.GetItems());
}

YString YMLParser::DecodeText(const YString& collapsed) const
{
    const YEntityTable& entities = YEntityTable::GetMarkupTable();
    if (!m_trimTextBeforeDecoding)
        return entities.Decode(collapsed);
    const int length = collapsed.GetLength();
    int first = 0;
    while (first < length && collapsed[first] <= u' ')
        ++first;
    int end = length;
    while (end > first && collapsed[end - 1] <= u' ')
        --end;
    // A text of nothing but blanks comes out empty, and Parse does not report it.
    if (first == end)
        return YString();
    return entities.Decode(first == 0 && end == length ? collapsed : collapsed.Mid(first, end - first));
}

void YMLParser::SetMarkupClasses(YTextTokenizer& tokenizer)
{
    // This pass also makes the delimiters words, so the loop below has to run after it. '?', '[',
    // '-' and '&' stay words, which is why "?xml" is read as one name.
    for (int code = 0; code < 256; ++code)
        tokenizer.SetClass(code, code <= 32 ? YTextTokenizer::Separator : YTextTokenizer::Word);
    for (const char delimiter : {'<', '>', '"', '/', '!', '='})
        tokenizer.SetClass(delimiter, YTextTokenizer::Delimiter);
}

bool YMLParser::Parse(YTextTokenizer& tokenizer)
{
    SetMarkupClasses(tokenizer);
    int tagCount = 0;
    AttributeList attributes;
    for (;;)
    {
        // Text is handled before the test for the end, so characters after the last tag still
        // reach the handler.
        const YString text = DecodeText(tokenizer.ReadUntil(u'<'));
        if (!text.IsEmpty() && OnText(text))
            return tagCount > 0;
        if (tokenizer.HasEnded())
            return tagCount > 0;

        const char16_t c = tokenizer.NextDelimiter();
        if (c == u'/')
        {
            // The attribute list is empty here, because each round clears it before the next
            // begins.
            const YString name = tokenizer.NextToken();
            if (tokenizer.NextDelimiter() != u'>')
                YTextTokenizer::ThrowInvalidContents("Invalid closing element syntax.");
            if (OnElement(name, attributes, true))
                return true;
        }
        else if (c == u'!')
        {
            // '[' and '-' are of class Word, so NextDelimiter would not return them.
            const char16_t d = tokenizer.NextNonBlank();
            if (d == u'[')
            {
                const YString word = tokenizer.ReadUntil(u'[');
                // The content is read before the word is looked at, so a section of another kind
                // is consumed up to its "]]>" and dropped.
                YString content = tokenizer.ReadUntilString("]]>");
                if (word.EqualsNoCase("CDATA"))
                {
                    content.Trim();
                    if (!content.IsEmpty())
                        OnText(content);
                }
            }
            else if (d == u'-')
            {
                tokenizer.ReadUntilString("-->");
            }
            else
            {
                tokenizer.ReadUntilDelimiter(u'>', true);
            }
        }
        else if (c == 0)
        {
            // A result of 0 means that no delimiter comes next: either a name follows or the input
            // is over, and then the name is empty.
            const YString name = tokenizer.NextToken();
            if (name.IsEmpty())
                YTextTokenizer::ThrowInvalidContents("No element name found.");
            if (ReadStartTag(tokenizer, name, attributes))
                return true;
        }
        // Any other delimiter after '<' is dropped; the text after it is read by the next round.
        attributes.Clear(false, false);
        // Counts each round that gets this far, with end tags, comments and CDATA sections among
        // them.
        ++tagCount;
    }
}

bool YMLParser::ReadStartTag(YTextTokenizer& tokenizer, const YString& name, AttributeList& attributes)
{
    const YEntityTable& entities = YEntityTable::GetMarkupTable();
    bool closing = false;
    bool declarationEnd = false;
    char16_t c = 0;
    // A result of 0 announces another attribute name; a delimiter ends the loop and stays in c for
    // the checks after it.
    while ((c = tokenizer.NextDelimiter()) == 0)
    {
        const YString attributeName = tokenizer.NextToken();
        // In <?xml version="1.0"?> the '?' behind the closing quote is a word of its own, so it
        // turns up where an attribute name would.
        if (attributeName.GetLength() == 1 && attributeName[0] == u'?')
        {
            if (tokenizer.NextDelimiter() != u'>')
                YTextTokenizer::ThrowInvalidContents("Invalid special element sequence.");
            declarationEnd = true;
            break;
        }
        if (tokenizer.NextDelimiter() != u'=')
            YTextTokenizer::ThrowInvalidContents("Invalid character found where attribute expected.");
        // A quoted value is taken raw up to the next quote; anything else is one word (another
        // delimiter in front of it is lost).
        const YString value = tokenizer.NextDelimiter() == u'"' ? tokenizer.ReadUntilDelimiter(u'"', false)
                                                                : tokenizer.NextToken();
        attributes.Add(new YAttribute(attributeName, entities.Decode(value)));
    }
    // Must come before both the handler and ApplyDeclaredEncoding see the list, as they count on
    // name order.
    SortAttributes(attributes);

    // Has to be tested before c, which is still 0 after "?>" and would end in the exception below.
    if (declarationEnd)
    {
        closing = true;
    }
    else if (c == u'/')
    {
        if (tokenizer.NextDelimiter() != u'>')
            YTextTokenizer::ThrowInvalidContents("Invalid element finishing sequence.");
        // For <a/> this is the opening report and the call at the end of the method the closing
        // one; a handler that stops here never gets the second.
        if (OnElement(name, attributes, false))
            return true;
        closing = true;
    }
    else if (c != u'>')
    {
        YTextTokenizer::ThrowInvalidContents("Special character found where attribute expected.");
    }

    // Parse has refused empty names, so the first character exists. A declaration is used up here
    // and never reaches OnElement.
    if (name[0] == u'?')
    {
        ApplyDeclaredEncoding(tokenizer, attributes);
        return false;
    }
    return OnElement(name, attributes, closing);
}
