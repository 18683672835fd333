// Tests of the styled-text markup: runs and their styles, paragraphs, objects, rows, tag sets, attributes
// and bad markup.
#include "graphics/stml/YSTML.h"

#include "../fonts/YTestFont.h"
#include "graphics/stml/YSTMLObjects.h"
#include "graphics/stml/YSTMLParagraph.h"
#include "graphics/stml/YSTMLTable.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The check is an EXPECT, so a wrong type records a failure and the test runs on with a null
// result; callers that dereference it need the item to be of type T.
template <typename T>
T* As(YSTMLItem* item)
{
    T* typed = dynamic_cast<T*>(item);
    EXPECT_NE(typed, nullptr);
    return typed;
}

// The runs of a paragraph as (text, font, colour).
struct RunView
{
    std::string text;
    int32_t font;
    int32_t colour;
    bool operator==(const RunView&) const = default;
};

// Lets gtest print the runs when a comparison fails. It has to stay in the namespace of RunView,
// where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const RunView& run)
{
    return out << "(\"" << run.text << "\", " << run.font << ", " << run.colour << ")";
}

// The item must be a paragraph. A run that carries an object is listed by its text like the
// others, and the object itself does not show.
std::vector<RunView> Runs(YSTMLItem* item)
{
    std::vector<RunView> views;
    for (const YSTMLRun* run : As<YSTMLParagraph>(item)->runs)
        views.push_back(RunView{YTestText(run->text), run->font, run->colour});
    return views;
}
} // namespace

// The markup reader hands the line end at the end of the markup over as a blank, so documents here end
// with a blank in their last run (or an empty paragraph after their last block).
TEST(YSTMLTest, StyleTagsSplitRunsExactlyWhereTheStyleChanges)
{
    // The blanks before "Bold" vanish on both sides of the opening tag, as no text precedes them,
    // while those around "plain" stay. The line end falls after the closing cred tag, so its blank
    // needs a run without the colour.
    YSTML document("  <b>  Bold</b> plain <cred>red</cred>");
    ASSERT_EQ(document.children.GetCount(), 1);
    EXPECT_EQ(Runs(document.children[0]),
              (std::vector<RunView>{{"Bold", 1, -1}, {" plain ", -1, -1}, {"red", -1, 2}, {" ", -1, -1}}));
    // No alignment tag was met, so 3 (justified) is what a paragraph starts with.
    EXPECT_EQ(As<YSTMLParagraph>(document.children[0])->flags, 3);
}

TEST(YSTMLTest, ParagraphsFollowTheAlignmentTagsAndObjectsKeepTheParagraphAbove)
{
    YSTML document("<center>a</center>b<rectangle/>c<hline/>d<p singleline=\"1\">e</p>");
    // The seven are a, bc, the rectangle, the line, d, e and the paragraph opened after the last
    // block.
    ASSERT_EQ(document.children.GetCount(), 7);
    EXPECT_EQ(As<YSTMLParagraph>(document.children[0])->flags, 1);
    // Text after a closing alignment tag starts a new paragraph that keeps the alignment.
    EXPECT_EQ(Runs(document.children[1]), (std::vector<RunView>{{"bc", -1, -1}}));
    EXPECT_EQ(As<YSTMLParagraph>(document.children[1])->flags, 1);
    As<YSTMLRectangle>(document.children[2]);
    As<YSTMLLine>(document.children[3]);
    EXPECT_EQ(Runs(document.children[4]), (std::vector<RunView>{{"d", -1, -1}}));
    // The p tag adds 16 for a single line to the centring, 1, that is still in force from the
    // first tag.
    EXPECT_EQ(As<YSTMLParagraph>(document.children[5])->flags, 1 | 16);
    EXPECT_TRUE(YSTML("").children.IsEmpty());
}

TEST(YSTMLTest, AnInlineImageIsARunOfOneBlankCarryingTheObject)
{
    YSTML document(
        "a<img id=\"xy\" width=\"50%\" align=\"right\"/>b<img icon=\"bullet2\"/><img bitmap=\"notice\"/>");
    YSTMLParagraph* paragraph = As<YSTMLParagraph>(document.children[0]);
    // Six runs: a, the first image, b, the other two images and the blank of the line end.
    // Neighbouring images stay apart because a run holds one object.
    ASSERT_EQ(paragraph->runs.GetCount(), 6);
    const YSTMLImage& image = *As<YSTMLImage>(paragraph->runs[1]->object.get());
    EXPECT_EQ(YTestText(paragraph->runs[1]->text), " ");
    EXPECT_EQ(image.sourceKind, YSTMLImage::SourceDocument);
    // The code of "xy", first character in the lowest byte: 120 + 121 * 256 = 31096.
    EXPECT_EQ(image.source, 31096);
    EXPECT_EQ(image.width.kind, YSTMLSize::Percent);
    EXPECT_EQ(image.width.value, 50);
    EXPECT_EQ(image.horizontalAlignment, 2);
    EXPECT_EQ(image.verticalAlignment, 1);
    EXPECT_EQ(As<YSTMLImage>(paragraph->runs[3]->object.get())->source, 97);
    EXPECT_EQ(As<YSTMLImage>(paragraph->runs[4]->object.get())->sourceKind, YSTMLImage::SourceBitmap);
    EXPECT_EQ(As<YSTMLImage>(paragraph->runs[4]->object.get())->source, 2);
}

TEST(YSTMLTest, AnImageIdIsTheFourCharacterCodeOfItsFirstCharacters)
{
    // Characters fill the code from the lowest byte up, and those after the fourth are ignored.
    // Each is widened as a signed byte before it is shifted, so one above 127 sets all higher
    // bits. In the last case 0x80 at the third place leaves 0xFF on top, and OR-ing in z (0x7A)
    // changes nothing; adding it would give 0x79.
    const struct
    {
        const char* text;
        int32_t code;
    } cases[] = {{"", 0},
                 {"xy", 31096},
                 {"abcd", 0x64636261},
                 {"abcde", 0x64636261},
                 {"\xE9", int32_t(0xFFFFFFE9)},
                 {"a\xE9", int32_t(0xFFFFE961)},
                 {"ab\x80z", int32_t(0xFF806261)}};
    for (const auto& c : cases)
    {
        const YString text(c.text, int(std::strlen(c.text)));
        EXPECT_EQ(YMakeFourCC(text), c.code) << c.text;
        EXPECT_EQ(YSTMLImageToId(text), c.code) << c.text;
    }
}

TEST(YSTMLTest, AttributesTakeTheirDefaultsAndALaterDuplicateWins)
{
    YSTML document(
        "<hline size=\"3\" alpha=\"300\" color=\"red\"/><indicator value=\"0.5\" min=\"-1\" max=\"1\" "
        "middle=\"0\" bordercolor=\"00FF00\"/><rectangle color=\"11223344\"/>"
        "<tr height=\"titleheight\" cellspaces=\"4\" borderalpha=\"80\"><td width=\"30\" "
        "padding=\"1\" valign=\"bottom\" autosize=\"1\" width=\"40%\">x</td></tr>");
    const YSTMLLine& line = *As<YSTMLLine>(document.children[0]);
    EXPECT_EQ(line.thickness, 3);
    // 300 does not fit a byte and wraps to 300 - 256 = 44; it is not clamped to 255.
    EXPECT_EQ(line.alpha, 44);
    EXPECT_EQ(line.colour, 2);
    // The markup sets neither space nor width, so 6 and 100 are the defaults.
    EXPECT_EQ(line.horizontalSpace, 6);
    EXPECT_EQ(line.width.value, 100);
    const YSTMLIndicator& indicator = *As<YSTMLIndicator>(document.children[1]);
    EXPECT_EQ(indicator.minimum, -1.0);
    EXPECT_EQ(indicator.value, 0.5);
    EXPECT_EQ(indicator.colour, YColor(255, 0, 0, 255));
    // Six digits give an opaque colour; the rectangle below shows that eight digits carry the
    // alpha last.
    EXPECT_EQ(indicator.frameColour, YColor(0, 255, 0, 255));
    EXPECT_EQ(As<YSTMLRectangle>(document.children[2])->colour, YColor(0x11, 0x22, 0x33, 0x44));
    EXPECT_EQ(As<YSTMLRectangle>(document.children[2])->frameColour.alpha, 0);
    const YSTMLTableRow& row = *As<YSTMLTableRow>(document.children[3]);
    EXPECT_EQ(row.heightSpec.kind, YSTMLSize::Metric);
    EXPECT_EQ(row.cellSpaces, 4);
    // The border alpha is read as hexadecimal, so "80" means 128, while the alpha of the line
    // above is decimal.
    EXPECT_EQ(row.borderAlpha, 0x80);
    ASSERT_EQ(row.cells.GetCount(), 1);
    const YSTMLTableCell& cell = *row.cells[0];
    // The cell has two widths, 30 and then 40%. The later one replaces both the number and its
    // kind.
    EXPECT_EQ(cell.widthSpec.kind, YSTMLSize::Percent);
    EXPECT_EQ(cell.widthSpec.value, 40);
    EXPECT_EQ(cell.padding, 1);
    EXPECT_EQ(cell.verticalAlignment, 2);
    EXPECT_TRUE(cell.autosize);
    EXPECT_EQ(cell.border, 0);
}

TEST(YSTMLTest, TagSetsReplayTheirElementsAndCloseWhatTheyOpened)
{
    // Three cases: closing warn ends both styles it opened, so y is plain again; a set named like
    // the built-in b does not replace it, so z is bold and not green; and a set that contains
    // itself is not replayed without end, so w is italic and v is plain.
    YSTML document("<tagset name=\"warn\"><b><cred></tagset><tagset name=\"b\"><cgreen></tagset>"
                   "<tagset name=\"loop\"><loop><i></tagset>"
                   "<warn>x</warn>y<b>z</b><loop>w</loop>v");
    EXPECT_EQ(Runs(document.children[0]),
              (std::vector<RunView>{{"x", 1, 2}, {"y", -1, -1}, {"z", 1, -1}, {"w", 2, -1}, {"v ", -1, -1}}));
}

TEST(YSTMLTest, ListItemsAreRowsOfABulletAndTheirText)
{
    YSTML document("<li size=\"1\">one</li><li>two</li><li size=\"7\">three</li>");
    ASSERT_EQ(document.children.GetCount(), 4);
    // Size 1 gives icon 96, a missing size 97, and 7 gives 98.
    const int32_t bullets[] = {96, 97, 98};
    for (int i = 0; i < 3; ++i)
    {
        const YSTMLTableRow& row = *As<YSTMLTableRow>(document.children[i]);
        ASSERT_EQ(row.cells.GetCount(), 2);
        EXPECT_TRUE(row.cells[0]->autosize);
        EXPECT_EQ(row.cells[0]->verticalAlignment, 1);
        EXPECT_EQ(As<YSTMLImage>(row.cells[0]->children[0])->source, bullets[i]);
        EXPECT_EQ(row.cells[1]->children.GetCount(), 1);
    }
    // Unlike stray row and cell closings, which are ignored, closing a list item that was never
    // opened throws.
    EXPECT_EQ(YTestText(YCatchException([] { YSTML("a</li>"); }).message), "Index out of range.");
}

TEST(YSTMLTest, RowsWithoutAContainerOrBeyondTheCapAreDroppedWithTheirContent)
{
    // The inner row sits directly in a row, not in a cell, so it goes with its text "lost".
    // "between" has no cell to go to either. The closing tags of the dropped row must still be
    // matched, or "kept" would miss the outer row.
    YSTML strays("<tr><tr><td>lost</td></tr>between<td>kept</td></tr>after");
    ASSERT_EQ(strays.children.GetCount(), 2);
    const YSTMLTableRow& row = *As<YSTMLTableRow>(strays.children[0]);
    ASSERT_EQ(row.cells.GetCount(), 1);
    EXPECT_EQ(Runs(row.cells[0]->children[0]), (std::vector<RunView>{{"kept", -1, -1}}));
    EXPECT_EQ(Runs(strays.children[1]), (std::vector<RunView>{{"after ", -1, -1}}));

    // The number in front of each nested row makes a paragraph, so in a cell child 0 is text and
    // child 1 the next row.
    std::string deep;
    for (int i = 0; i < 40; ++i)
        deep += "<tr><td>" + std::to_string(i);
    // Closes the dropped rows too, so "end" reaches the top level just when their closings are
    // counted.
    for (int i = 0; i < 40; ++i)
        deep += "</td></tr>";
    deep += "end";
    YSTML nested(YString::FromUTF8(deep.c_str()));
    int depth = 0;
    YSTMLTableRow* walked = As<YSTMLTableRow>(nested.children[0]);
    while (walked != nullptr)
    {
        ++depth;
        YSTMLTableCell* cell = walked->cells[0];
        // The deepest row kept has a cell with its number alone, which ends the walk.
        walked = cell->children.GetCount() > 1 ? As<YSTMLTableRow>(cell->children[1]) : nullptr;
    }
    EXPECT_EQ(depth, YSTML::kMaxOpenRows);
    EXPECT_EQ(Runs(nested.children[nested.children.GetCount() - 1]),
              (std::vector<RunView>{{"end ", -1, -1}}));
    // "td" and "tr" closings without rows, and closings of objects, are ignored.
    EXPECT_EQ(YSTML("</td></tr></img></b></cred>x").children.GetCount(), 1);
}

TEST(YSTMLTest, ClonesShareNothingWithTheirOriginal)
{
    YSTML document("<tr><td>a<img icon=\"bullet1\"/></td></tr>");
    std::unique_ptr<YSTMLItem> copy = document.Clone();
    YSTMLContainer& container = *As<YSTMLContainer>(copy.get());
    // Cloning a document yields a plain container with copies of the children, not another
    // document.
    EXPECT_EQ(dynamic_cast<YSTML*>(copy.get()), nullptr);
    YSTMLTableRow& original = *As<YSTMLTableRow>(document.children[0]);
    YSTMLTableRow& cloned = *As<YSTMLTableRow>(container.children[0]);
    EXPECT_NE(cloned.cells[0], original.cells[0]);
    cloned.cells[0]->padding = 9;
    // 2 is the default padding, untouched by the change to the clone.
    EXPECT_EQ(original.cells[0]->padding, 2);
    YSTMLParagraph& text = *As<YSTMLParagraph>(cloned.cells[0]->children[0]);
    // The copy goes down to the objects inside runs, so the two images are separate as well.
    EXPECT_NE(text.runs[1]->object.get(),
              As<YSTMLParagraph>(original.cells[0]->children[0])->runs[1]->object.get());
}
