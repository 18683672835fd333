// YSTML: the styled-text document, built from markup by the framework's markup parser.
#pragma once

#include "core/containers/YList.h"
#include "graphics/stml/YSTMLItem.h"
#include "text/strings/YString.h"
#include "text/xml/YMLParser.h"

#include <cstdint>

class YBitmap;
class YSTMLParagraph;
class YSTMLObject;
class YSTMLTableRow;

// A four-character code of the text's first up to four characters: c0 | c1 << 8 | c2 << 16 | c3 << 24,
// each character's low 8 bits taken as a signed byte (and sign-extended before the OR, so one above 127
// fills the bytes above it with ones); missing ones are 0. Any thread.
int32_t YMakeFourCC(const YString& text);
// The identifier of a styled text's image named by its "id" text: its four-character code.
inline int32_t YSTMLImageToId(const YString& text)
{
    return YMakeFourCC(text);
}

// One element recorded by a tag set: its tag name, a copy of its attributes and whether it closes.
struct YSTMLRecordedElement
{
    YString name;
    YMLParser::AttributeList attributes;
    uint8_t closing = 0;
};

// A named macro of tags: its recorded elements are replayed where a tag of its name appears.
struct YSTMLTagset
{
    YString name;
    YList<YSTMLRecordedElement, YItemType::Owned> elements;
};

// A styled-text document: paragraphs of styled runs with inline images, lines, rectangles, indicators
// and table rows, parsed once from markup (help texts, labels, menu items) and then measured, laid out
// and painted through a drawer (YSTMLPaintContext). Tags: "b", "i", "s", "l1"-"l4", "normal" (fonts),
// "cd", "cred", "cgreen", "cblue" (colours), "ci" (inverted), "alpha", "left", "center", "right",
// "justify", "p", "header1", "header2", "tr", "td", "li", "img", "hline", "rectangle", "indicator" and
// "tagset"; any other tag replays the tag sets of its name. Unknown tags and attributes are ignored. Main
// thread.
class YSTML : public YSTMLContainer, public YMLParser
{
public:
    // The deepest nesting of open rows; deeper rows are dropped with their content.
    static constexpr int kMaxOpenRows = 32;
    // How deep tag sets may replay one another.
    static constexpr int kMaxReplayDepth = 16;
    // How many recorded elements one parse replays at most.
    static constexpr int64_t kMaxReplayedElements = 1 << 20;

    // An empty document (image table free, empty state).
    YSTML();
    // An empty document (single line when asked) that parses `markup`; a markup error throws the
    // parser's YException.
    explicit YSTML(const YString& markup, bool singleLine = false);
    // Copies the children, the image table and the single-line flag; the parser state starts empty with
    // alignment 0.
    YSTML(const YSTML& other);
    YSTML& operator=(const YSTML&) = delete;
    ~YSTML() override;

    // A plain container of cloned children.
    std::unique_ptr<YSTMLItem> Clone() const override;

    // Reset, then parses `markup` into the document (used on fresh documents only). Markup errors throw
    // "Invalid file contents. " + reason (code 256); "Index out of range." for a closing "li" with no row
    // open.
    void Parse(const YString& markup);
    // The parser state: font, colour and alpha stacks at their bases, no inversion, the document as the
    // current container, no paragraph, no recording, alignment justify, no tag sets. Children and open
    // rows stay.
    void Reset();

    // The document's image of `id`, or null (the table is filled by SetImage).
    const YBitmap* FindImage(int32_t id) const;
    // Puts an image (not owned) into the table under `id`; false when the table is full.
    bool SetImage(int32_t id, const YBitmap* image);

    bool OnElement(const YString& name, AttributeList& attributes, bool closing) override;
    bool OnText(const YString& text) override;

    // Set by the owner before parsing: every paragraph is a single line.
    uint8_t singleLine = 0;

private:
    struct ImageSlot
    {
        int32_t id = -1;
        const YBitmap* image = nullptr;
    };

    void ApplyRunStyle();
    void EnsureRun();
    void NewParagraph();
    void InsertObject(YSTMLObject* object);
    // After a push or pop of a style: the last run takes the new style when a container is current.
    void StyleChanged();
    bool HandleTag(const YString& name, const AttributeList& attributes, bool closing);
    // A new row appended to the current container and opened, or a dropped one.
    YSTMLTableRow* OpenRow();
    void CloseRow();
    void Replay(const YString& name, bool closing);
    static int SlotOf(int32_t id);

    ImageSlot m_images[64];
    YList<int32_t> m_fonts;
    YList<int32_t> m_colours;
    YList<uint8_t> m_alphas;
    int32_t m_invertedDepth = 0;
    YSTMLContainer* m_container = nullptr;
    YSTMLParagraph* m_paragraph = nullptr;
    YList<YSTMLTableRow*> m_openRows;
    // Rows opened beyond the cap or without a container: their content is dropped until they close.
    int32_t m_droppedRows = 0;
    uint8_t m_alignment = 0;
    YList<YSTMLTagset, YItemType::Owned> m_tagsets;
    YSTMLTagset* m_recording = nullptr;
    // The tag sets being replayed, innermost last, and the elements replayed so far.
    YList<YSTMLTagset*> m_replaying;
    int64_t m_replayed = 0;
};
