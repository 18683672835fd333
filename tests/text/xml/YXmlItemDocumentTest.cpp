// Tests of reading and writing XML documents with YXmlItem: byte-exact output, the forgiving reader,
// its errors and limits, deflated documents and files.
#include "YXmlTestSupport.h"
#include "support/YCatchException.h"
#include "support/YTemporaryFolder.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace
{
// The line feed belongs to the declaration in the compact form too, so expected documents are
// simply appended to it.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

std::string Save(const YXmlItem& item, bool compact, const YString& encoding = "utf-8")
{
    YMemoryStream stream;
    item.SaveToStream(stream, compact, encoding);
    return YStreamBytes(stream);
}

// Parses the bytes into a fresh item; returns the answer of Parse.
bool ParseText(YXmlItem& item, const std::string& bytes)
{
    YMemoryStream stream;
    YFillStream(stream, bytes);
    return item.Parse(stream);
}

// A compact one-line rendering of a tree: name[attributes]{text}(children).
std::string Dump(const YXmlItem& item)
{
    std::string out = YToStd(item.GetName());
    if (item.GetAttributeCount() > 0)
    {
        out += "[";
        // Attributes are shown in the order the item holds them, which need not be the order they
        // were set or read in. Two dumps are therefore equal only if that order agrees as well.
        for (int i = 0; i < item.GetAttributeCount(); ++i)
            out += (i ? " " : "") + YToStd(item.GetAttributes()[i]->name) + "=" +
                   YToStd(item.GetAttributes()[i]->value);
        out += "]";
    }
    if (!item.GetText().IsEmpty())
        out += "{" + YToStd(item.GetText()) + "}";
    if (item.GetSubItemCount() > 0)
    {
        out += "(";
        for (int i = 0; i < item.GetSubItemCount(); ++i)
            out += (i ? " " : "") + Dump(*item.GetSubItems()[i]);
        out += ")";
    }
    return out;
}

// A stream that only passes a memory stream's bytes on, so the reader sees no memory stream.
class ForwardingStream : public YStream
{
public:
    // The inner stream is held by reference and must outlive this one. Both share one position, so
    // reading here moves the inner stream on.
    explicit ForwardingStream(YMemoryStream& inner)
        : m_inner(inner)
    {
    }
    int32_t Read(void* buffer, int32_t count) override { return m_inner.Read(buffer, count); }

private:
    YMemoryStream& m_inner;
};

// What parsing the bytes gives: the answer and the tree, or the error, read from a memory stream (in
// place) or through a stream of another kind.
std::string ParseOutcome(const std::string& bytes, bool inPlace)
{
    YMemoryStream stream;
    YFillStream(stream, bytes);
    ForwardingStream forwarding(stream);
    // The item starts with a name of its own, so an outcome also shows whether parsing replaced
    // it. An empty document gives "false old".
    YXmlItem item("old");
    try
    {
        const bool answer = inPlace ? item.Parse(stream) : item.Parse(forwarding);
        return (answer ? "true " : "false ") + Dump(item);
    }
    catch (const YException& e)
    {
        // Errors become text like the trees do, so one string comparison covers the answer, the
        // tree, the message and the code of both ways of reading.
        return "error " + YToStd(e.message) + " " + std::to_string(e.code);
    }
}

// Three elements and one attribute. The test of the read limits counts on these numbers, so an
// addition here changes the limits it has to use.
YXmlItem SettingsTree()
{
    YXmlItem root("settings");
    root.SetAttribute("a", "1");
    root.AddSubItem("b");
    root.AddSubItem("c");
    return root;
}

TEST(YXmlItemDocumentTest, CompactAndIndentedFormsAreByteExact)
{
    const YXmlItem root = SettingsTree();
    // Even the compact form puts a line feed after each direct child of the root, but none after
    // the root's start tag.
    EXPECT_EQ(Save(root, true), kDeclaration + "<settings a=\"1\"><b/>\n<c/>\n</settings>\n");
    EXPECT_EQ(Save(root, false), kDeclaration + "<settings a=\"1\">\n\t<b/>\n\t<c/>\n</settings>\n");
}

TEST(YXmlItemDocumentTest, DeeperElementsFollowEachOtherInCompactForm)
{
    YXmlItem root("r");
    YXmlItem* a = root.AddSubItem("a");
    a->SetText("t");
    a->AddSubItem("x")->AddSubItem("y");
    a->AddSubItem("z")->SetText("<&>");
    // Only a child of the root is followed by a line feed in compact form; x, y and z below it run
    // on without one. In the indented form the text gets a line of its own, one tab deeper than
    // its element.
    EXPECT_EQ(Save(root, true), kDeclaration + "<r><a>t<x><y/></x><z>&lt;&amp;&gt;</z></a>\n</r>\n");
    EXPECT_EQ(Save(root, false),
              kDeclaration +
                  "<r>\n\t<a>\n\t\tt\n\t\t<x>\n\t\t\t<y/>\n\t\t</x>\n\t\t<z>\n\t\t\t&lt;&amp;&gt;\n"
                  "\t\t</z>\n\t</a>\n</r>\n");
}

TEST(YXmlItemDocumentTest, IndentedTextBreaksAtTheFirstBlankAfterSixtyCharacters)
{
    // The blank at 40 comes before position 60 and is kept. The one at 70 is replaced by a line
    // feed and a tab, and the remaining 59 characters fit on the next line. Reading turns such a
    // break back into a single blank, so the text survives.
    std::string text(130, 'x');
    text[40] = ' ';
    text[70] = ' ';
    YXmlItem root("r");
    root.SetText(YFromStd(text));
    EXPECT_EQ(Save(root, false),
              kDeclaration + "<r>\n\t" + text.substr(0, 70) + "\n\t" + text.substr(71) + "\n</r>\n");
    // No blank at or after position 60: one line. A blank at the end is data the reader would trim: it is
    // written as its reference.
    root.SetText(YFromStd(std::string(100, 'y')));
    EXPECT_EQ(Save(root, false), kDeclaration + "<r>\n\t" + std::string(100, 'y') + "\n</r>\n");
    root.SetText(YFromStd(std::string(100, 'y') + " "));
    EXPECT_EQ(Save(root, false), kDeclaration + "<r>\n\t" + std::string(100, 'y') + "&#32;\n</r>\n");
}

TEST(YXmlItemDocumentTest, IndentationStopsGrowingAt32Tabs)
{
    YXmlItem root("r");
    YXmlItem* item = &root;
    // The items nest 34 deep below the root, so without the cap the last two would be indented by
    // 33 and 34 tabs. Both must get 32, as the first search checks.
    for (int i = 0; i < 34; ++i)
        item = item->AddSubItem("n");
    const std::string out = Save(root, false);
    EXPECT_NE(out.find("\n" + std::string(32, '\t') + "<n>\n" + std::string(32, '\t') + "<n/>\n"),
              std::string::npos);
    EXPECT_EQ(out.find(std::string(33, '\t') + "<"), std::string::npos);
}

TEST(YXmlItemDocumentTest, EscapedValuesReadBackUnchanged)
{
    YXmlItem root("r");
    root.SetAttribute("v", YFromStd("say \"a&b\"\nnext"));
    root.SetAttribute("cr", YFromStd("a\rb"));
    const std::string out = Save(root, true);
    // A line feed inside an attribute has to be written as a reference, because the reader drops a
    // raw one: a value broken as line, line feed, one reads back as "lineone".
    EXPECT_NE(out.find("v=\"say &quot;a&amp;b&quot;&#10;next\""), std::string::npos);
    EXPECT_NE(out.find("cr=\"a&#13;b\""), std::string::npos);
    YXmlItem back;
    ASSERT_TRUE(ParseText(back, out));
    EXPECT_EQ(YToStd(back.GetAttribute("v", "")), "say \"a&b\"\nnext");
    EXPECT_EQ(YToStd(back.GetAttribute("cr", "")), "a\rb");
    // A raw carriage return in a value is still dropped by the line reader, as in documents of before.
    YXmlItem raw;
    ASSERT_TRUE(ParseText(raw, kDeclaration + "<r cr=\"a\rb\"/>\n"));
    EXPECT_EQ(YToStd(raw.GetAttribute("cr", "")), "ab");
}

TEST(YXmlItemDocumentTest, AttributesAreWrittenAsTheirEscapedUTF8Text)
{
    // Names and values of lengths around the writer's blocks of 8 and 16, each with one character that
    // is escaped, is not ASCII (up to U+AC00 and U+FF80, units with the top bit set), a control character
    // (escaped by its number) or the delete character (kept) at every place; names and values borrowed from
    // literals as well as owned.
    static const char kLiteralName[] = "aLiteralNameOfThirtyThreeLetters";
    static const char kLiteralValue[] = "0.123456789012345678";
    static const char kLiteralHigh[] = "a literal \xC3\xA9 with high bytes";
    const std::string specials[] = {"",
                                    "&",
                                    "<",
                                    ">",
                                    "'",
                                    "\"",
                                    "\n",
                                    "\x01",
                                    "\x7F",
                                    "\xC3\xA9",
                                    "\xC4\x80",
                                    "\xEA\xB0\x80",
                                    "\xEF\xBE\x80"};
    YXmlItem root("r");
    root.SetAttribute(YString(kLiteralName), YString(kLiteralValue));
    root.SetAttribute(YString(kLiteralValue), YString(kLiteralHigh));
    root.SetAttribute(YString(kLiteralHigh), YString(kLiteralName));
    int count = 0;
    // The lengths add up to 130 places, and with 13 specials at each place this makes 1690
    // elements with one attribute apiece.
    for (const int length : {1, 7, 8, 9, 15, 16, 17, 24, 33})
    {
        for (const std::string& special : specials)
        {
            for (int at = 0; at < length; ++at)
            {
                std::string text(size_t(length), char('a' + count % 26));
                // One character is replaced, so the text keeps its length in characters unless the
                // special takes several bytes in UTF-8. The empty special stands for the plain
                // case and puts in an ordinary z.
                text.replace(size_t(at), 1, special.empty() ? "z" : special);
                YXmlItem* item = root.AddSubItem("e");
                // The running number makes each name different. Its growing digits also shift the
                // special character to another place in the name than it has in the value.
                item->SetAttribute(YFromStd("n" + std::to_string(count++) + text), YFromStd(text));
            }
        }
    }
    // A literal's bytes from 0x80 up stand for the characters U+FF80-U+FFFF, as in a copy of it.
    auto utf8 = [](const YString& text)
    { return YToStd(text.GetLiteral() != nullptr ? YString(text.GetLiteral(), text.GetLength()) : text); };
    // The expected document is put together from the entity table's own Escape, so the writer's
    // output is checked against a second route and not against itself.
    const YEntityTable xml(YEntityTable::kXmlEntities, YEntityTable::kXmlEntityCount);
    auto pair = [&](const YAttribute* a)
    { return " " + utf8(a->name) + "=\"" + utf8(xml.Escape(a->value)) + "\""; };
    std::string expected = kDeclaration + "<r";
    // The attributes are taken in the order the item holds them, since the writer follows that
    // order and not the order of the calls above.
    for (const YAttribute* a : root.GetAttributes())
        expected += pair(a);
    expected += ">";
    for (const YXmlItem* item : root.GetSubItems())
        expected += "<e" + pair(item->GetAttributes()[0]) + "/>\n";
    expected += "</r>\n";
    EXPECT_EQ(Save(root, true), expected);
}

TEST(YXmlItemDocumentTest, EncodedSurrogatesReadAsReplacementsAndNoCharacterIsDropped)
{
    // ED A0 80 encodes a lone high surrogate: it reads as U+FFFD, and the document saved from the tree
    // keeps the quote after it, so it loads again with the same values.
    YXmlItem read;
    // The second value starts with ED BF BF, an encoded low surrogate, so both halves of the
    // surrogate range are covered.
    ASSERT_TRUE(ParseText(read, kDeclaration + "<r v=\"a\xED\xA0\x80\" w=\"\xED\xBF\xBFz\"/>\n"));
    EXPECT_EQ(Dump(read), "r[v=a\xEF\xBF\xBD w=\xEF\xBF\xBDz]");
    for (bool compact : {true, false})
    {
        YXmlItem again;
        ASSERT_TRUE(ParseText(again, Save(read, compact))) << compact;
        EXPECT_EQ(Dump(again), Dump(read)) << compact;
    }

    // A tree given lone surrogates by code loses none of the characters around them.
    YXmlItem root("r");
    // The lone units stand at the end of a value, at its start and at the end of a text. The real
    // pair D83D DE00 beside them must still come out as one four-byte character.
    root.SetAttribute("v", YString(u"x\xD800"));
    root.SetAttribute("w", YString(u"\xDC00y\xD83D\xDE00"));
    root.SetText(YString(u"t\xDBFF"));
    YXmlItem back;
    ASSERT_TRUE(ParseText(back, Save(root, true)));
    EXPECT_EQ(Dump(back), "r[v=x\xEF\xBF\xBD w=\xEF\xBF\xBDy\xF0\x9F\x98\x80]{t\xEF\xBF\xBD}");
}

TEST(YXmlItemDocumentTest, EmptyNamesCannotBeWritten)
{
    YXmlItem root("r");
    // The tree accepts a nameless item; the name is checked only on saving, which fails with code
    // 0 and not with the reader's 256.
    root.AddSubItem("");
    YMemoryStream stream;
    const YException e = YCatchException([&] { root.SaveToStream(stream, true); });
    EXPECT_EQ(YToStd(e.message), "XML entity cannot have empty name.");
    EXPECT_EQ(e.code, 0);
}

TEST(YXmlItemDocumentTest, Utf16DocumentsStartWithTheByteOrderMark)
{
    YXmlItem root("r");
    const std::string out = Save(root, true, "utf-16");
    // The s suffix is needed because the text contains zero bytes, at which a plain literal would
    // be cut off. FF FE marks the low byte as coming first.
    const std::string expected = "\xFF\xFE<\0?\0x\0m\0l\0"s;
    EXPECT_EQ(out.substr(0, expected.size()), expected);
    // The digits 1 and 6 are written as hex escapes, because a digit right after \0 would be read
    // as part of an octal escape.
    EXPECT_NE(out.find("u\0t\0f\0-\0\x31\0\x36\0"s), std::string::npos);
}

TEST(YXmlItemDocumentTest, DocumentsInEveryEncodingTheWriterOffersReadBack)
{
    YXmlItem root = SettingsTree();
    root.GetSubItems()[0]->SetAttribute("text", YString::FromUTF8("caf\u00E9 <&> \u20AC"));
    for (const char* encoding : {"utf-8", "utf-16", "UTF16", "iso-8859-1", "windows-1252"})
    {
        SCOPED_TRACE(encoding);
        YMemoryStream stream;
        root.SaveToStream(stream, false, encoding);
        stream.Seek(0, YStream::SeekBegin);
        YXmlItem back;
        back.LoadFromStream(stream);
        // ISO-8859-1 has no euro sign, so that character cannot come back and the whole trees are
        // not compared for this encoding.
        const bool euro = YString(encoding).EqualsNoCase("iso-8859-1");
        if (!euro)
        {
            EXPECT_EQ(Dump(back), Dump(root));
        }
        // Five bytes hold the first four characters, since the accented letter takes two in UTF-8.
        // This part must survive in each of the encodings.
        EXPECT_EQ(YToStd(back.GetSubItems()[0]->GetAttribute("text", "")).substr(0, 5), "caf\u00E9");
    }
}

TEST(YXmlItemDocumentTest, ReaderBuildsTheTree)
{
    const struct
    {
        const char* document;
        const char* tree;
    } cases[] = {
        {"<a>x<b/>y</a>", "a{x y}(b)"},
        {"<a>  hello   world </a>", "a{hello world}"},
        {"<a b=c d='e'/>", "a[b=c d='e']"},
        {"<a>&amp;lt;</a>", "a{&lt;}"},
        {"<a>&LT;</a>", "a{<}"},
        {"<a><!-- x --><![CDATA[ 1 < 2 ]]></a>", "a{1 < 2}"},
        {"<a></A>", "a"},
        {"<a><b>", "a(b)"},
        {"<a/><b/>", "a"},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE a>\n<a z=\"1\" y=\"2\"/>", "a[y=2 z=1]"},
        {"<a k=\"line\none\"/>", "a[k=lineone]"},
        {"<a k=v k=w/>", "a[k=w k=v]"},
        {"<a>\xC3\xA9t\xC3\xA9</a>", "a{\xC3\xA9t\xC3\xA9}"},
        {"<a><b x=\"1\"><c/></b>tail</a>trailing garbage <<<", "a{tail}(b[x=1](c))"},
        {"<a>\n\t<b/>\n</a>", "a(b)"},
        {"<a>< b/></a>", "a(b)"},
        {"<a b=\"&#10;\"/>", "a[b=\n]"},
    };
    for (const auto& c : cases)
    {
        YXmlItem item;
        EXPECT_NO_THROW(ParseText(item, c.document)) << c.document;
        EXPECT_EQ(Dump(item), c.tree) << c.document;
    }
}

TEST(YXmlItemDocumentTest, DocumentsInMemoryReadAsFromAnyOtherStream)
{
    // Plain documents, read in place, and documents the in-place reader hands to the general one.
    const char* documents[] = {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<r b=\"2\" a=\"1\"><x/>\n<y k=\"\">t  "
        "&amp;\tu</y>\n</r>\n",
        "<?xml version=\"1.0\" encoding=\"UTF8\" ?><r/>",
        "<?xml encoding=\"iso-8859-1\"?><r/>",
        "<?xml encoding=\"klingon\"?><r/>",
        "<?pi a=\"1\"/><r/>",
        "<r a=\"1\"b=\"2\" ?>",
        "<r a = \"&lt;&#10;&quot;\" a=\"x\" A=\"y\"/ >",
        "<r\ta=\"\x01\t\"></r\n>",
        "<r>a\rb</r>",
        "<r a=\"x\ry\"/>",
        "<r\r/>",
        "<r>&#10; x &amp</r>",
        "text<r/>",
        "  <r>  </r>  tail",
        "<r><a></b></r>",
        "<r><a/></A></r>",
        "</r>",
        "<r></>",
        "<r><",
        "<r a=\"unfinished",
        "<r a=b/>",
        "<r a/>",
        "<r =\"1\"/>",
        "<r a=\"1\"=/>",
        "<r/ x>",
        "<r><!-- c --></r>",
        "<r>\xC3\xA9</r>",
        "<r a=\"\xC3\xA9\"/>",
        "<r\xC3\xA9/>",
        "<r>x\0y</r>",
        "<r>",
        "",
    };
    for (const char* document : documents)
        EXPECT_EQ(ParseOutcome(document, true), ParseOutcome(document, false)) << document;

    // Many names and values, repeated and not, of every length, on one element and on many.
    std::string crowded = "<r";
    // The moduli 23, 26, 300, 17, 7 and 5 run out of step, which mixes lengths, letters and
    // numbers. Name padding runs from 0 to 22 characters and so crosses the sixteen-byte block.
    for (int i = 0; i < 600; ++i)
        crowded += " n" + std::string(size_t(i % 23), char('a' + i % 26)) + std::to_string(i % 300) + "=\"" +
                   std::string(size_t(i % 17), char('A' + i % 7)) + std::to_string(i % 5) + "\"";
    crowded += ">";
    // Forty element names serve 300 elements, so each returns seven or eight times. The attributes
    // v and V differ only in case and have to stay two attributes.
    for (int i = 0; i < 300; ++i)
        crowded += "<e" + std::to_string(i % 40) + " v=\"" + std::to_string(i % 9) + "\" V=\"x\"/>";
    crowded += "</r>";
    const std::string outcome = ParseOutcome(crowded, true);
    EXPECT_EQ(outcome, ParseOutcome(crowded, false));
    // Two equal errors would satisfy the comparison above, so the outcome must also be a tree with
    // attributes.
    EXPECT_EQ(outcome.substr(0, 7), "true r[");

    // A plain document is read in place: the stream stops right after the root's end.
    YMemoryStream stream;
    YFillStream(stream, "<r a=\"1\"><x/></r>" + std::string(4000, ' '));
    YXmlItem item;
    ASSERT_TRUE(item.Parse(stream));
    // The start tag takes 9 bytes, the child 4 and the end tag 4, which makes 17. A reader that
    // fetched the stream in blocks would have run on into the 4000 blanks.
    EXPECT_EQ(stream.GetPosition(), 17);
}

TEST(YXmlItemDocumentTest, EveryEditOfAPlainDocumentReadsTheSameInMemory)
{
    YXmlItem root("r");
    root.SetAttribute("a", "x&y");
    root.SetAttribute("b", "");
    YXmlItem* sub = root.AddSubItem("s");
    sub->SetText("one two");
    sub->AddSubItem("t")->SetAttribute("c", "3");
    // Names and values over two blocks of sixteen bytes, which are scanned a block at a time.
    root.AddSubItem("uNameLongerThanTwoBlocksOfSixteen")
        ->SetAttribute("attributeNameOverTwoBlocksOf16", "a value that runs over two blocks of 16");
    const std::string document = Save(root, true);
    // The unedited document has to parse to the original tree first; otherwise the edits below
    // might compare nothing but errors.
    ASSERT_EQ(ParseOutcome(document, true), "true " + Dump(root));
    // Each byte removed, and each byte given a character before it that may change its meaning.
    const std::string inserts[] = {
        " ", "\n", "\r", "\t", "<", ">", "/", "\"", "=", "!", "?", "&", "x", std::string(1, '\0'), "\xC3"};
    for (size_t at = 0; at < document.size(); ++at)
    {
        const std::string removed = document.substr(0, at) + document.substr(at + 1);
        // An edited document may well be malformed. What counts is that both readers give the same
        // tree or the same error, and the test stops at the first difference.
        ASSERT_EQ(ParseOutcome(removed, true), ParseOutcome(removed, false)) << removed;
        for (const std::string& insert : inserts)
        {
            const std::string edited = document.substr(0, at) + insert + document.substr(at);
            ASSERT_EQ(ParseOutcome(edited, true), ParseOutcome(edited, false)) << edited;
        }
    }
}

TEST(YXmlItemDocumentTest, ReaderErrors)
{
    const struct
    {
        const char* document;
        const char* message;
        int code;
    } cases[] = {
        {"<a></b>", "Invalid file contents. Invalid closing element name.", 256},
        {"</a>", "Invalid file contents. Invalid closing element name.", 256},
        {"<a b>", "Invalid file contents. Invalid character found where attribute expected.", 256},
        {"<a></a x>", "Invalid file contents. Invalid closing element syntax.", 256},
        {"<a><", "Invalid file contents. No element name found.", 256},
        {"<?xml a=\"1\" ? x>", "Invalid file contents. Invalid special element sequence.", 256},
        {"<a/x>", "Invalid file contents. Invalid element finishing sequence.", 256},
        {"<a !>", "Invalid file contents. Special character found where attribute expected.", 256},
        {"<a b=\"unfinished", "Invalid file contents. No ending delimiter found.", 256},
        {"<a><!-- open", "Invalid file contents. No ending delimiter found.", 256},
        {"<a><![CDATA[ open", "Invalid file contents. No ending delimiter found.", 256},
        {"<a><!DOCTYPE", "Invalid file contents. No ending delimiter found.", 256},
        {"text<a/>", "Text outside of any element.", 0},
        {"<?xml version=\"1.0\"?>", "The XML does not contain any elements.", 0},
        {"<?xml encoding=\"klingon\"?>\n<a/>", "No codec found for encoding klingon.", 0},
    };
    for (const auto& c : cases)
    {
        YXmlItem item;
        const YException e = YCatchException([&] { ParseText(item, c.document); });
        EXPECT_EQ(YToStd(e.message), c.message) << c.document;
        EXPECT_EQ(e.code, c.code) << c.document;
    }
}

TEST(YXmlItemDocumentTest, EmptySourcesGiveFalse)
{
    // No content at all is not an error, unlike a document with only a declaration, which throws.
    // The caller has to look at the answer, because the old attributes are gone even when it is
    // false.
    for (const char* document : {"", "   \n\t  "})
    {
        YXmlItem item("kept");
        item.SetAttribute("old", "1");
        EXPECT_FALSE(ParseText(item, document));
        EXPECT_EQ(Dump(item), "kept") << "the name stays, the content goes";
    }
}

TEST(YXmlItemDocumentTest, DeclaredEncodingAppliesToTheFollowingLines)
{
    YXmlItem item;
    // Byte A3 is U+0141 in ISO-8859-2, which is C5 81 in UTF-8. Read as ISO-8859-1 it would be the
    // pound sign, so the result shows which encoding was used.
    ASSERT_TRUE(ParseText(item, "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<a>\xA3</a>"));
    EXPECT_EQ(YToStd(item.GetText()), "\xC5\x81");
}

TEST(YXmlItemDocumentTest, NestingDeeperThanTheLimitIsRefused)
{
    std::string within;
    // The loop runs up to and including the limit and so opens kMaxDepth + 1 elements: the root
    // does not count as a level. They are never closed, which the reader accepts, and one more
    // start tag must fail.
    for (int i = 0; i <= YXmlItem::kMaxDepth; ++i)
        within += "<n>";
    YXmlItem item;
    EXPECT_TRUE(ParseText(item, within));
    const YException e = YCatchException([&] { ParseText(item, within + "<n>"); });
    EXPECT_EQ(YToStd(e.message), "Invalid file contents. Elements are nested too deeply.");
    EXPECT_EQ(e.code, 256);
}

TEST(YXmlItemDocumentTest, DocumentsLargerThanTheLimitAreRefused)
{
    YMemoryStream stream;
    stream.Write("<a>", 3);
    std::string block(1 << 20, 'x');
    // The stream grows by 1 MiB at a time and ends at most one block above the limit, so the
    // refusal comes from the first size class that is too large.
    while (stream.GetSize() <= YXmlItem::kMaxDocumentSize)
        stream.Write(block.data(), int32_t(block.size()));
    stream.Seek(0, YStream::SeekBegin);
    YXmlItem item;
    const YException e = YCatchException([&] { item.Parse(stream); });
    EXPECT_EQ(YToStd(e.message), "Invalid file contents. The document is too large.");
    EXPECT_EQ(e.code, 256);
}

TEST(YXmlItemDocumentTest, LoadFromStreamReadsDeflatedAndPlainDocumentsFromTheSamePosition)
{
    YXmlItem root = SettingsTree();
    root.GetSubItems()[0]->SetText("some text");
    for (bool compressed : {true, false})
    {
        YMemoryStream stream;
        stream.Write("junk", 4);
        if (compressed)
            root.SaveCompressedToStream(stream);
        else
            root.SaveToStream(stream, false);
        // Reading has to begin at the current position, after the four bytes of junk. For the
        // plain document, a failed attempt to inflate must also return to position 4 and not to
        // the start of the stream.
        stream.Seek(4, YStream::SeekBegin);
        YXmlItem back("other");
        back.LoadFromStream(stream);
        EXPECT_EQ(Dump(back), Dump(root)) << compressed;
    }
}

TEST(YXmlItemDocumentTest, InflatedDocumentsOverTheLimitFailWithoutThePlainAttempt)
{
    // A small deflated stream that inflates to more than the document limit.
    YMemoryStream stream;
    {
        YZLibStream deflater;
        deflater.Initialize(&stream, 1, 100);
        deflater.Write("<a>", 3);
        // Blanks deflate to almost nothing, so the stream stays under 1 MiB while its content
        // exceeds the limit.
        const std::string block(1 << 20, ' ');
        for (int64_t written = 0; written <= YXmlItem::kMaxDocumentSize; written += int64_t(block.size()))
            deflater.Write(block.data(), int32_t(block.size()));
        // The deflated data has to be complete before the stream is measured and rewound below,
        // hence the inner block that finishes and closes the deflater first.
        deflater.Finish();
        deflater.Close();
    }
    EXPECT_LT(stream.GetSize(), 1 << 20);
    stream.Seek(0, YStream::SeekBegin);
    YXmlItem item;
    const YException e = YCatchException([&] { item.LoadFromStream(stream); });
    // This message must come through as it is. Trying the deflated bytes as plain text afterwards
    // would hide it behind some other error.
    EXPECT_EQ(YToStd(e.message), "Invalid file contents. The document is too large.");
    EXPECT_EQ(e.code, 256);
}

TEST(YXmlItemDocumentTest, TruncatedDocumentsNeverCrash)
{
    YXmlItem root = SettingsTree();
    // Quotes, markup characters and an ampersand put references into the document, so some cuts
    // fall in the middle of one.
    root.GetSubItems()[1]->SetAttribute("quote", "\"<&>\"");
    root.GetSubItems()[1]->AddSubItem("d")->SetText("text & more");
    for (bool compressed : {false, true})
    {
        YMemoryStream full;
        if (compressed)
            root.SaveCompressedToStream(full);
        else
            root.SaveToStream(full, false);
        const std::string bytes = YStreamBytes(full);
        // The cuts run from nothing to the whole document. Either outcome is accepted, as a cut
        // plain document may still parse; an exception of another type would leave the loop and
        // fail the test.
        for (size_t cut = 0; cut <= bytes.size(); ++cut)
        {
            YMemoryStream part;
            YFillStream(part, bytes.substr(0, cut));
            YXmlItem item;
            try
            {
                item.LoadFromStream(part);
            }
            catch (const YException&)
            {
            }
        }
    }
}

TEST(YXmlItemDocumentTest, LimitedReadsRefuseTruncatedCrowdedAndLargeDocuments)
{
    YXmlItem root = SettingsTree();
    root.GetSubItems()[1]->AddSubItem("d")->SetText("text");
    for (bool compressed : {false, true})
    {
        SCOPED_TRACE(compressed);
        YMemoryStream full;
        if (compressed)
            root.SaveCompressedToStream(full);
        else
            root.SaveToStream(full, false);
        const std::string bytes = YStreamBytes(full);
        // Every cut of the document either fails or, for the whole document, reads it all.
        for (size_t cut = 1; cut <= bytes.size(); ++cut)
        {
            YMemoryStream part;
            YFillStream(part, bytes.substr(0, cut));
            YXmlItem item;
            try
            {
                // The limits are the size in bytes, the number of elements and attributes
                // together, and whether a document that ends inside an element is refused.
                item.LoadFromStream(part, YXmlReadLimits{1 << 20, 100, true});
                // A shortened document may pass if only the last line feed is missing, so success
                // is judged by the tree and not by the length of the cut.
                EXPECT_EQ(Dump(item), Dump(root)) << cut;
            }
            catch (const YException&)
            {
                EXPECT_LT(cut, bytes.size());
            }
        }
    }
    YMemoryStream cut;
    // Without the third limit this text would load, because the reader otherwise accepts elements
    // that are never closed.
    YFillStream(cut, "<settings a=\"1\"><b/><c>");
    YXmlItem item;
    YException e = YCatchException([&] { item.LoadFromStream(cut, YXmlReadLimits{1 << 20, 100, true}); });
    EXPECT_EQ(YToStd(e.message), "Invalid file contents. The document ends inside an element.");
    EXPECT_EQ(e.code, 256);

    // Elements and attributes count together: the tree holds 4 elements and 1 attribute.
    YMemoryStream crowded;
    root.SaveCompressedToStream(crowded);
    crowded.Seek(0, YStream::SeekBegin);
    // The count is 4 + 1 = 5, so a limit of 5 still passes and a limit of 4 fails. The stream is
    // rewound before each attempt, since a load moves its position.
    EXPECT_NO_THROW(item.LoadFromStream(crowded, YXmlReadLimits{1 << 20, 5, true}));
    crowded.Seek(0, YStream::SeekBegin);
    e = YCatchException([&] { item.LoadFromStream(crowded, YXmlReadLimits{1 << 20, 4, true}); });
    EXPECT_EQ(YToStd(e.message), "Invalid file contents. The document has too many elements.");

    crowded.Seek(0, YStream::SeekBegin);
    e = YCatchException([&] { item.LoadFromStream(crowded, YXmlReadLimits{20, 100, true}); });
    EXPECT_EQ(YToStd(e.message), "Invalid file contents. The document is too large.");

    // A file over the size limit is refused by its size, with its path.
    YTemporaryFolder folder;
    const YString path = YFromStd(folder / "large.xml");
    root.SaveToFile(path, true);
    e = YCatchException([&] { item.LoadFromFile(path, YXmlReadLimits{20, 100, true}); });
    EXPECT_EQ(YToStd(e.message), "The file \"" + YToStd(path) + "\" is too large.");
    // The same file loads under a larger limit, so the refusal above was due to its size alone.
    EXPECT_NO_THROW(item.LoadFromFile(path, YXmlReadLimits{1 << 20, 100, true}));
}

TEST(YXmlItemDocumentTest, FilesAreWrittenAndReadBack)
{
    YTemporaryFolder folder;
    const YString plain = YFromStd(folder / "plain.xml");
    const YString packed = YFromStd(folder / "packed.dat");
    const YXmlItem root = SettingsTree();
    root.SaveToFile(plain, true);
    // The file must hold the same bytes as a save to memory, so the byte-exact tests above apply
    // to files too.
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "plain.xml"), Save(root, true));
    root.SaveCompressedToFile(packed);

    YXmlItem back;
    back.LoadFromFile(plain);
    EXPECT_EQ(Dump(back), Dump(root));
    // The compressed reader takes both forms; the plain reader only plain text.
    for (const YString& path : {plain, packed})
    {
        YXmlItem either;
        either.LoadCompressedFromFile(path);
        EXPECT_EQ(Dump(either), Dump(root));
    }
    YXmlItem missing;
    // A file that cannot be opened has code 257, which sets it apart from malformed content with
    // 256.
    EXPECT_EQ(YCatchException([&] { missing.LoadFromFile(YFromStd(folder / "none.xml")); }).code, 257);

    // Saving over an existing file replaces it; a failed save leaves it as it was.
    YXmlItem broken("r");
    // The nameless child makes the save fail while the document is being written, which is when a
    // half-written file could replace the good one.
    broken.AddSubItem("");
    EXPECT_EQ(YCatchException([&] { broken.SaveToFile(plain, false); }).code, 0);
    EXPECT_EQ(YTemporaryFolder::ReadFile(folder / "plain.xml"), Save(root, true));
}
} // namespace
