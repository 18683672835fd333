// YLibraryInternals::YXMLParser: building the item tree from markup.
#include "text/xml/YXMLParser.h"

#include "core/YException.h"
#include "text/streams/YTextTokenizer.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

namespace
{
// Whether a closing tag names the open element: the same borrowed bytes (names the reader found in
// its store) are, anything else is compared.
bool ClosesElement(const YString& closing, const YString& open)
{
    const char* literal = closing.GetLiteral();
    if (literal != nullptr && literal == open.GetLiteral() && closing.GetLength() == open.GetLength())
        return true;
    return YString::CompareNoCase(closing, open) == 0;
}
} // namespace

namespace YLibraryInternals
{
YXMLParser::YXMLParser(YXmlItem* root, int64_t maxNodes)
    : m_root(root)
    , m_current(nullptr)
    , m_depth(0)
    , m_limitReached(false)
    , m_nodesLeft(maxNodes)
{
    m_trimTextBeforeDecoding = true;
}

YXMLParser::~YXMLParser() = default;

bool YXMLParser::OnElement(const YString& name, AttributeList& attributes, bool closing)
{
    if (!closing)
    {
        m_nodesLeft -= 1 + int64_t(attributes.GetCount());
        if (m_nodesLeft < 0)
        {
            m_limitReached = true;
            YTextTokenizer::ThrowInvalidContents("The document has too many elements.");
        }
        if (m_current != nullptr)
        {
            if (m_depth >= YXmlItem::kMaxDepth)
            {
                m_limitReached = true;
                YTextTokenizer::ThrowInvalidContents("Elements are nested too deeply.");
            }
            m_current = m_current->AddSubItem(name);
            ++m_depth;
        }
        else
        {
            m_current = m_root;
            m_current->m_name = name;
            m_depth = 0;
        }
        // The pairs arrive sorted, and a new element has none yet. They are handed over into a block of
        // their number, and the parser's list keeps its block for the next element: no element's list
        // grows pair by pair.
        AttributeList& pairs = m_current->m_attributes;
        const int first = pairs.GetCount();
        pairs.GrowTo(first + attributes.GetCount());
        std::copy(attributes.begin(), attributes.end(), pairs.GetItems() + first);
        attributes.Clear(true, false);
        return false;
    }

    if (m_current == nullptr || !ClosesElement(name, m_current->m_name))
        YTextTokenizer::ThrowInvalidContents("Invalid closing element name.");
    m_current = m_current == m_root ? nullptr : m_current->m_parent;
    --m_depth;
    m_complete = m_current == nullptr;
    return m_complete;
}

bool YXMLParser::OnText(const YString& text)
{
    // The parser trimmed the layout blanks before decoding: blanks left here are data ("&#32;", "&#9;").
    if (text.IsEmpty())
        return false;
    if (m_current == nullptr)
        YThrow("Text outside of any element.");
    if (!m_current->m_text.IsEmpty())
        m_current->m_text += u' ';
    m_current->m_text += text;
    return false;
}
} // namespace YLibraryInternals
