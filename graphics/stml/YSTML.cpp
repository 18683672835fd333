// YSTML: the styled-text document's parser state, tags, tag sets and image table.
#include "graphics/stml/YSTML.h"

#include "core/YException.h"
#include "graphics/stml/YSTMLObjects.h"
#include "graphics/stml/YSTMLParagraph.h"
#include "graphics/stml/YSTMLTable.h"
#include "text/YControlVocabulary.h"
#include "text/streams/YMemoryStream.h"
#include "text/streams/YTextReader.h"
#include "text/streams/YTextTokenizer.h"

namespace
{
// The value of the first attribute `name` (the one given last in the markup), or `fallback`.
YString AttributeOf(const YMLParser::AttributeList& attributes, const char* name, const YString& fallback)
{
    for (const YAttribute* attribute : attributes)
        if (attribute->name.EqualsNoCase(YString::Borrow(name)))
            return attribute->value;
    return fallback;
}

// The tags that push a font, with the font they push.
struct FontTag
{
    const char* name;
    // The value the tag stands for. Only kFontTags holds fonts here; the two tables below reuse
    // the struct for colours and for alignments.
    int32_t font;
};
// "normal" pushes font 0, which is not the same as the stack's base of -1: that one leaves the
// choice to the paint context's default font.
constexpr FontTag kFontTags[] = {{"b", 1},  {"i", 2},  {"s", 3},  {"l1", 4},
                                 {"l2", 5}, {"l3", 6}, {"l4", 7}, {"normal", 0}};
constexpr FontTag kColourTags[] = {{"cd", 0}, {"cred", 2}, {"cgreen", 3}, {"cblue", 4}};
constexpr FontTag kAlignmentTags[] = {{"left", 0}, {"center", 1}, {"right", 2}, {"justify", 3}};

// Pushes `value`, or pops the top unless it is the stack's base.
template <typename T>
void PushOrPop(YList<T>& stack, T value, bool closing)
{
    // A closing tag pops the top whatever its own value is: with -1, 1, 2 on the font stack, a
    // closing "b" removes the 2. The base stays, so surplus closing tags do no harm and
    // ApplyRunStyle can read the last entry without a check.
    if (!closing)
        stack.Add(value);
    else if (stack.GetCount() > 1)
        stack.RemoveAt(stack.GetCount() - 1);
}
} // namespace

int32_t YMakeFourCC(const YString& text)
{
    uint32_t id = 0;
    const int count = text.GetLength() < 4 ? text.GetLength() : 4;
    // The first character lands in the lowest byte: "ab" gives 0x61 | 0x62 << 8 = 0x6261. The
    // shift works on the unsigned value, since a sign-extended byte would otherwise be shifted as
    // a negative number.
    for (int i = 0; i < count; ++i)
        id |= uint32_t(int32_t(int8_t(uint8_t(text[i] & 0xFF)))) << (8 * i);
    return int32_t(id);
}

YSTML::YSTML() = default;

YSTML::YSTML(const YString& markup, bool singleLineParagraphs)
    : singleLine(singleLineParagraphs)
{
    // The parser calls back into OnElement and OnText during construction. That works because the
    // bases and all members are already initialised and the object is already a YSTML, so its own
    // overrides run.
    Parse(markup);
}

// The parser state is left out because its pointers (current container, paragraph, open rows)
// refer to items of the other document, not to the cloned children.
YSTML::YSTML(const YSTML& other)
    : YSTMLContainer(other)
    , YMLParser()
    , singleLine(other.singleLine)
{
    for (int i = 0; i < 64; ++i)
        m_images[i] = other.m_images[i];
}

YSTML::~YSTML() = default;

std::unique_ptr<YSTMLItem> YSTML::Clone() const
{
    // The cast picks the container's copy constructor, so the clone has the children but neither
    // image table nor parser state. Its images are still looked up through the document of the
    // paint context.
    return std::make_unique<YSTMLContainer>(static_cast<const YSTMLContainer&>(*this));
}

void YSTML::Reset()
{
    m_fonts.Clear();
    m_fonts.Add(-1);
    m_colours.Clear();
    m_colours.Add(-1);
    m_alphas.Clear();
    m_alphas.Add(255);
    m_invertedDepth = 0;
    m_container = this;
    m_paragraph = nullptr;
    m_recording = nullptr;
    // 3 is "justify" in kAlignmentTags.
    m_alignment = 3;
    m_tagsets.Clear();
    m_droppedRows = 0;
    m_replaying.Clear();
    m_replayed = 0;
}

void YSTML::Parse(const YString& markup)
{
    Reset();
    const YCHARBuffer bytes = markup.ToUTF8(false);
    YMemoryStream stream;
    stream.Attach(bytes.GetBytes(), bytes.GetSize());
    YTextReader reader(&stream, "utf-8", 1024);
    YTextTokenizer tokenizer(&reader);
    // Each object above reads from the one declared before it, so they must all live until this
    // call returns. The qualified name is needed because this class's Parse hides the parser's.
    YMLParser::Parse(tokenizer);
}

int YSTML::SlotOf(int32_t id)
{
    // Folds the four bytes into one of 64 slots. The order of characters does not count: "ab"
    // (0x6261) and "ba" (0x6162) both give 0x61 ^ 0x62 = 3, and the probing in FindImage and
    // SetImage separates them.
    return int((id ^ (id >> 8) ^ (id >> 16) ^ (id >> 24)) & 63);
}

const YBitmap* YSTML::FindImage(int32_t id) const
{
    const int start = SlotOf(id);
    int slot = start;
    // Linear probing from the home slot, wrapping from 63 to 0. A free slot does not end the
    // search, so a miss looks at all 64 slots before it gives null.
    do
    {
        if (m_images[slot].id == id)
            return m_images[slot].image;
        slot = (slot + 1) & 63;
    } while (slot != start);
    return nullptr;
}

bool YSTML::SetImage(int32_t id, const YBitmap* image)
{
    const int start = SlotOf(id);
    int slot = start;
    do
    {
        // The first slot that is free or already has the id is taken, so a second image under the
        // same id replaces the first. No slot is ever freed again, so the id cannot also sit
        // further along behind a free slot.
        if (m_images[slot].id == id || m_images[slot].id == -1)
        {
            m_images[slot] = ImageSlot{id, image};
            return true;
        }
        slot = (slot + 1) & 63;
    } while (slot != start);
    return false;
}

// --- Runs and paragraphs ---------------------------------------------------------------------------------

void YSTML::ApplyRunStyle()
{
    // Needs a current paragraph with at least one run. NewParagraph calls this right after
    // creating the paragraph, so a new YSTMLParagraph must come with its first run.
    YSTMLRun& run = *m_paragraph->runs[m_paragraph->runs.GetCount() - 1];
    run.font = m_fonts[m_fonts.GetCount() - 1];
    run.colour = m_colours[m_colours.GetCount() - 1];
    run.alpha = m_alphas[m_alphas.GetCount() - 1];
    run.inverted = m_invertedDepth > 0;
}

void YSTML::NewParagraph()
{
    auto paragraph = std::make_unique<YSTMLParagraph>();
    // The alignment, 0 to 3, takes the two low bits of the flags.
    paragraph->flags = uint8_t(m_alignment | (singleLine ? YSTMLParagraph::SingleLine : 0));
    m_paragraph = paragraph.get();
    // The container owns the paragraph from here on; m_paragraph only borrows it. Callers check
    // that m_container is not null before they get here.
    m_container->children.Add(paragraph.release());
    ApplyRunStyle();
}

void YSTML::EnsureRun()
{
    if (m_paragraph == nullptr)
        NewParagraph();
    // An empty last run is restyled instead of followed by another, so "b" directly followed by
    // "i" leaves one run in font 2 and not a trail of empty ones.
    if (!m_paragraph->runs[m_paragraph->runs.GetCount() - 1]->text.IsEmpty())
        m_paragraph->runs.Add(new YSTMLRun());
    ApplyRunStyle();
}

void YSTML::InsertObject(YSTMLObject* object)
{
    // Takes ownership before EnsureRun, which allocates and could throw and leak the object.
    std::unique_ptr<YSTMLObject> owned(object);
    EnsureRun();
    YSTMLRun& run = *m_paragraph->runs[m_paragraph->runs.GetCount() - 1];
    // The space makes the run count as filled. The EnsureRun below therefore opens a fresh run,
    // and text after the object does not end up in the object's own run.
    run.text = " ";
    run.object = std::move(owned);
    EnsureRun();
}

void YSTML::StyleChanged()
{
    // Without a container only the stacks change; the style then reaches the next run that is
    // created.
    if (m_container != nullptr)
        EnsureRun();
}

// --- Rows ------------------------------------------------------------------------------------------------

YSTMLTableRow* YSTML::OpenRow()
{
    // There is no container between "tr" and its first "td", or after a closing "td", so a row
    // opened there is dropped too. Rows inside a dropped row are counted as well, which keeps
    // their closing tags paired with them.
    if (m_container == nullptr || m_droppedRows > 0 || m_openRows.GetCount() >= kMaxOpenRows)
    {
        // Nowhere to put the row, or nested too deep: it is dropped with everything inside it.
        ++m_droppedRows;
        m_container = nullptr;
        m_paragraph = nullptr;
        return nullptr;
    }
    auto row = std::make_unique<YSTMLTableRow>();
    YSTMLTableRow* opened = row.get();
    m_container->children.Add(row.release());
    m_openRows.Add(opened);
    // The row itself takes no content: until a cell opens, text and objects are discarded.
    m_container = nullptr;
    m_paragraph = nullptr;
    return opened;
}

void YSTML::CloseRow()
{
    // Dropped rows are always the innermost ones, so they close before any row that was really
    // opened.
    if (m_droppedRows > 0)
        --m_droppedRows;
    else if (!m_openRows.IsEmpty())
        m_openRows.RemoveAt(m_openRows.GetCount() - 1);
    m_paragraph = nullptr;
    if (m_droppedRows > 0)
    {
        m_container = nullptr;
        return;
    }
    if (m_openRows.IsEmpty())
    {
        m_container = this;
        return;
    }
    const YSTMLTableRow* row = m_openRows[m_openRows.GetCount() - 1];
    // Content after a nested row goes on in the enclosing row's last cell, or nowhere if that row
    // has no cell yet.
    m_container = row->cells.IsEmpty() ? nullptr : row->cells[row->cells.GetCount() - 1];
}

// --- Elements and text -----------------------------------------------------------------------------------

bool YSTML::HandleTag(const YString& name, const AttributeList& attributes, bool closing)
{
    // The answer tells whether the tag is built in, not whether it had an effect: a known tag that
    // is ignored for lack of a container still answers true, and so never reaches Replay.
    for (const FontTag& tag : kFontTags)
        if (name.EqualsNoCase(YString::Borrow(tag.name)))
        {
            PushOrPop(m_fonts, tag.font, closing);
            StyleChanged();
            return true;
        }
    for (const FontTag& tag : kColourTags)
        if (name.EqualsNoCase(YString::Borrow(tag.name)))
        {
            PushOrPop(m_colours, tag.font, closing);
            StyleChanged();
            return true;
        }
    for (const FontTag& tag : kAlignmentTags)
        if (name.EqualsNoCase(YString::Borrow(tag.name)))
        {
            if (closing)
            {
                m_paragraph = nullptr;
                return true;
            }
            // The alignment is a single value and not a stack: it stays in force for later
            // paragraphs after the closing tag, until another alignment tag changes it. It is also
            // remembered when there is no container to start a paragraph in.
            m_alignment = uint8_t(tag.font);
            if (m_container != nullptr)
            {
                NewParagraph();
                m_paragraph->ReadAttributes(attributes);
            }
            return true;
        }
    if (name.EqualsNoCase("ci"))
    {
        // Inversion nests by counting, so text stays inverted until the outermost "ci" closes. A
        // surplus closing tag is ignored.
        if (!closing)
            ++m_invertedDepth;
        else if (m_invertedDepth > 0)
            --m_invertedDepth;
        StyleChanged();
        return true;
    }
    if (name.EqualsNoCase("alpha"))
    {
        // Decimal, and only the low 8 bits are kept, so the meaningful range is 0 to 255. A tag
        // without "value" pushes full opacity.
        const uint8_t alpha = uint8_t(AttributeOf(attributes, "value", "255").ToInteger());
        PushOrPop(m_alphas, alpha, closing);
        StyleChanged();
        return true;
    }
    if (name.EqualsNoCase("p"))
    {
        if (closing)
        {
            // Closing only forgets the paragraph; the next text or style tag starts a new one. An
            // opening "p" inside an open paragraph therefore ends it as well.
            m_paragraph = nullptr;
        }
        else if (m_container != nullptr)
        {
            NewParagraph();
            m_paragraph->ReadAttributes(attributes);
        }
        return true;
    }
    if (name.EqualsNoCase("header1") || name.EqualsNoCase("header2"))
    {
        // The same fonts as "l1" and "l2".
        const int32_t font = name.EqualsNoCase("header1") ? 4 : 5;
        // A header stands apart: an empty paragraph as a blank line, then its own paragraph.
        const auto paragraphTwice = [&]
        {
            for (int i = 0; i < 2; ++i)
                HandleTag("p", attributes, false);
        };
        if (!closing)
        {
            // Comes before the push, so the blank line keeps the surrounding font and only the
            // second paragraph's empty run is restyled. With no paragraph open there is no blank
            // line, and StyleChanged creates the header's paragraph.
            if (m_paragraph != nullptr)
                paragraphTwice();
            PushOrPop(m_fonts, font, false);
            StyleChanged();
        }
        else
        {
            // The pop comes first so that the blank line and the text after the header are back in
            // the earlier font.
            PushOrPop(m_fonts, font, true);
            StyleChanged();
            paragraphTwice();
        }
        return true;
    }
    if (name.EqualsNoCase("tr"))
    {
        if (!closing)
        {
            if (YSTMLTableRow* row = OpenRow())
                row->ReadAttributes(attributes);
        }
        else if (m_droppedRows > 0 || !m_openRows.IsEmpty())
        {
            CloseRow();
        }
        return true;
    }
    if (name.EqualsNoCase("td"))
    {
        // A cell outside any row, or in a dropped one, is ignored, and so is its closing tag.
        if (m_droppedRows > 0 || m_openRows.IsEmpty())
            return true;
        YSTMLTableRow* row = m_openRows[m_openRows.GetCount() - 1];
        if (!closing)
        {
            auto cell = std::make_unique<YSTMLTableCell>();
            cell->ReadAttributes(attributes);
            // The raw pointer stays valid after the release below, as the row then owns the cell.
            // A new "td" replaces the current cell even when the previous one was not closed.
            m_container = cell.get();
            row->cells.Add(cell.release());
            m_paragraph = nullptr;
        }
        else if (!row->cells.IsEmpty())
        {
            m_container = nullptr;
            m_paragraph = nullptr;
        }
        return true;
    }
    if (name.EqualsNoCase("li"))
    {
        if (closing)
        {
            // A dropped item still counts as open, so its closing tag does not throw. A stray
            // closing "tr", by contrast, is ignored.
            if (m_droppedRows == 0 && m_openRows.IsEmpty())
                YThrowIndexOutOfRange();
            CloseRow();
            return true;
        }
        const int64_t size = AttributeOf(attributes, "size", "2").ToInteger();
        YSTMLTableRow* row = OpenRow();
        if (row == nullptr)
            return true;
        // A list item is a table row of two cells, the bullet and the text, which is why it closes
        // through CloseRow like "tr" and counts towards the row limit.
        auto bullet = std::make_unique<YSTMLTableCell>();
        bullet->autosize = 1;
        bullet->verticalAlignment = 1;
        auto image = std::make_unique<YSTMLImage>();
        image->sourceKind = YSTMLImage::SourceIcon;
        // Any size other than 1 or 2 gives the third bullet; without the attribute it is the
        // second.
        image->source = int32_t(size == 1   ? YStdIcon::Bullet1
                                : size == 2 ? YStdIcon::Bullet2
                                            : YStdIcon::Bullet3);
        bullet->children.Add(image.release());
        row->cells.Add(bullet.release());
        auto text = std::make_unique<YSTMLTableCell>();
        // The text cell becomes current at once, so the item's content needs no "td".
        m_container = text.get();
        row->cells.Add(text.release());
        m_paragraph = nullptr;
        return true;
    }
    if (name.EqualsNoCase("img"))
    {
        if (!closing && m_container != nullptr)
        {
            auto image = std::make_unique<YSTMLImage>();
            image->ReadAttributes(attributes);
            // The image joins the line of text as a run, while the lines, rectangles and
            // indicators below become children of the container.
            InsertObject(image.release());
        }
        return true;
    }
    if (name.EqualsNoCase("hline"))
    {
        if (!closing && m_container != nullptr)
        {
            auto line = std::make_unique<YSTMLLine>();
            line->ReadAttributes(attributes);
            m_container->children.Add(line.release());
            // Text after the line must start a new paragraph, or it would be added to the one
            // before the line.
            m_paragraph = nullptr;
        }
        return true;
    }
    if (name.EqualsNoCase("rectangle"))
    {
        if (!closing && m_container != nullptr)
        {
            auto rectangle = std::make_unique<YSTMLRectangle>();
            rectangle->ReadAttributes(attributes);
            // The paragraph stays current here, unlike after "hline": text that follows still
            // joins the paragraph before the rectangle.
            m_container->children.Add(rectangle.release());
        }
        return true;
    }
    if (name.EqualsNoCase("indicator"))
    {
        if (!closing && m_container != nullptr)
        {
            auto indicator = std::make_unique<YSTMLIndicator>();
            indicator->ReadAttributes(attributes);
            m_container->children.Add(indicator.release());
        }
        return true;
    }
    return false;
}

void YSTML::Replay(const YString& name, bool closing)
{
    // Iterated by index: a replayed element cannot add tag sets (recording never runs during a replay),
    // but the list is read afresh each round all the same.
    for (int t = 0; t < m_tagsets.GetCount(); ++t)
    {
        YSTMLTagset* tagset = m_tagsets[t];
        if (!tagset->name.EqualsNoCase(name))
            continue;
        // A tag set met again inside its own replay is not replayed again; nor beyond the depth cap.
        if (m_replaying.IndexOf(tagset) >= 0 || m_replaying.GetCount() >= kMaxReplayDepth)
            continue;
        m_replaying.Add(tagset);
        try
        {
            const int count = tagset->elements.GetCount();
            // The count runs over the whole parse, not per tag set. The depth cap alone would not
            // do, since sets that each use another several times multiply the work at every level.
            for (int i = 0; i < count && m_replayed < kMaxReplayedElements; ++i)
            {
                // A closing tag undoes the set from its end: with "b" and "cred" recorded, the
                // opening tag replays "b", "cred" and the closing one closes "cred", then "b".
                // Elements recorded as closing are skipped on that way back.
                const YSTMLRecordedElement& element = *tagset->elements[closing ? count - 1 - i : i];
                if (closing && element.closing)
                    continue;
                ++m_replayed;
                // OnElement may change the list it is given, so it gets a copy and the recording
                // stays intact for the next use.
                AttributeList attributes(element.attributes);
                // Goes through OnElement and not HandleTag, so that a recorded name can itself be
                // a tag set.
                OnElement(element.name, attributes, closing ? true : element.closing != 0);
            }
        }
        catch (...)
        {
            m_replaying.RemoveAt(m_replaying.GetCount() - 1);
            throw;
        }
        m_replaying.RemoveAt(m_replaying.GetCount() - 1);
    }
}

bool YSTML::OnElement(const YString& name, AttributeList& attributes, bool closing)
{
    // Tested before the recording branch, otherwise the closing "tagset" would be recorded too and
    // the recording would never end.
    if (name.EqualsNoCase("tagset"))
    {
        if (closing)
        {
            m_recording = nullptr;
            return false;
        }
        auto tagset = std::make_unique<YSTMLTagset>();
        tagset->name = AttributeOf(attributes, "name", YString());
        m_recording = tagset.get();
        m_tagsets.Add(tagset.release());
        return false;
    }
    // While recording, tags are only stored and have no effect on the document.
    if (m_recording != nullptr)
    {
        auto element = std::make_unique<YSTMLRecordedElement>();
        element->name = name;
        element->attributes = attributes;
        element->closing = closing;
        m_recording->elements.Add(element.release());
        return false;
    }
    // Built-in tags come first, so a tag set named like one of them is never replayed.
    if (!HandleTag(name, attributes, closing))
        Replay(name, closing);
    return false;
}

bool YSTML::OnText(const YString& text)
{
    if (m_container == nullptr)
        return false;
    if (m_paragraph == nullptr)
        NewParagraph();
    YSTMLRun& last = *m_paragraph->runs[m_paragraph->runs.GetCount() - 1];
    YString added = text;
    // Blanks and control characters at the start of a paragraph are dropped: a line break and two
    // spaces before "Hello" leave "Hello". If nothing remains, the run stays empty and the next
    // text is trimmed as well. Later runs keep their leading spaces, which separate words across
    // style changes.
    if (m_paragraph->runs.GetCount() == 1 && last.text.IsEmpty())
    {
        int start = 0;
        while (start < added.GetLength() && added[start] <= 32)
            ++start;
        added = added.Mid(start);
    }
    last.text += added;
    return false;
}
