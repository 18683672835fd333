// YLibraryInternals::YXMLParser: the markup handler that builds an XML item tree.
#pragma once

#include "text/xml/YMLParser.h"

#include <climits>
#include <cstdint>

class YXmlItem;

namespace YLibraryInternals
{
// Builds a YXmlItem tree from the reports of YMLParser: the first element fills the root item, later
// ones are appended below the element being read; the parsing ends with the first element's end tag.
// Elements nested deeper than YXmlItem::kMaxDepth below the root throw "Invalid file contents. " +
// "Elements are nested too deeply." (code 256) and mark the limit as reached; so do more elements and
// attributes together than the node limit ("The document has too many elements.").
class YXMLParser : public YMLParser
{
public:
    // Fills `root` (not owned), which should be empty, with at most `maxNodes` elements and attributes.
    explicit YXMLParser(YXmlItem* root, int64_t maxNodes = INT64_MAX);
    ~YXMLParser() override;

    // Opening: appends a new element below the current one (or names the root) and moves the
    // attributes into it. Closing: the name must match the current element's (ignoring case and
    // accents), else "Invalid file contents. Invalid closing element name." (code 256); true once the
    // root is closed.
    bool OnElement(const YString& name, AttributeList& attributes, bool closing) override;
    // Adds trimmed, non-empty text to the current element (a blank between pieces); text without an
    // element throws "Text outside of any element." (code 0). Always false.
    bool OnText(const YString& text) override;

    // True after the nesting limit was hit.
    bool IsLimitReached() const { return m_limitReached; }
    // True once the root element was closed.
    bool IsComplete() const { return m_complete; }

private:
    YXmlItem* m_root;
    YXmlItem* m_current;
    int m_depth;
    bool m_limitReached;
    bool m_complete = false;
    int64_t m_nodesLeft;
};
} // namespace YLibraryInternals
