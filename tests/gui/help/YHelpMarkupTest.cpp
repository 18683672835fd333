// Tests of help markup: the HTML conversion, icon tags, escaping and the name of a help text.
#include "gui/help/YHelpMarkup.h"

#include "support/YTestText.h"

#include <gtest/gtest.h>

// Most markup tags become a span whose class is the tag's own name. Paragraph and heading tags are
// the exceptions, and tags that are not help markup stay as they are.
TEST(YHelpMarkupTest, EveryMarkupTagBecomesItsHtmlInAnyLetterCase)
{
    struct Case
    {
        const char* help;
        const char* html;
    };
    // An opening paragraph tag gives a line break and the closing one vanishes: "one<P>two</p>"
    // becomes "one<br />two". Level 1 maps to h3, while levels 2 and 3 both map to h2.
    const Case cases[] = {
        {"<name>Gain</name> sets the level.", "<span class=\"name\">Gain</span> sets the level."},
        {"<NAME>Gain</Name>", "<span class=\"name\">Gain</span>"},
        {"<shortcut>Ctrl+C</shortcut><shortcutnop>X</shortcutnop>",
         "<span class=\"shortcut\">Ctrl+C</span><span class=\"shortcutnop\">X</span>"},
        {"<control>a</control><value>b</value><range>c</range>",
         "<span class=\"control\">a</span><span class=\"value\">b</span><span class=\"range\">c</span>"},
        {"<reference>r</reference><symbol>s</symbol><example>e</example>",
         "<span class=\"reference\">r</span><span class=\"symbol\">s</span><span class=\"example\">e</span>"},
        {"<cred>r</cred><cblue>b</cblue><cgreen>g</cgreen>",
         "<span class=\"cred\">r</span><span class=\"cblue\">b</span><span class=\"cgreen\">g</span>"},
        {"one<P>two</p>", "one<br />two"},
        {"<l1>a</l1><l2>b</l2><l3>c</l3>", "<h3>a</h3><h2>b</h2><h2>c</h2>"},
        {"<header1>a</header1><header2>b</header2>", "<h3>a</h3><h2>b</h2>"},
        {"<b>bold</b> <img icon=plus> stays", "<b>bold</b> <img icon=plus> stays"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YTestText(YHelpToHtml(YString(c.help))), c.html) << c.help;
}

TEST(YHelpMarkupTest, IconTagsBecomeThisUnlessACapitalOrADigitFollows)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // The first character after the tag, spaces skipped, decides. Before "Plus" or "5" the tag is
    // dropped and its surrounding spaces stay, hence the two spaces in "Press  Plus.". Another tag
    // or the end of the text gives "This", and a tag that is never closed swallows the rest.
    const Case cases[] = {
        {"<img icon=plus> button increases speed.", "This button increases speed."},
        {"Press <IMG ICON=plus> Plus.", "Press  Plus."},
        {"<img icon=minus> 5 steps", " 5 steps"},
        {"at the end <img icon=plus>", "at the end This"},
        {"<img icon=a><img icon=b> x", "ThisThis x"},
        {"broken <img icon=plus and more", "broken This"},
    };
    for (const Case& c : cases)
    {
        // The replacement works in place, so each case needs its own copy.
        YString text(c.text);
        YReplaceHelpIcons(text);
        EXPECT_EQ(YTestText(text), c.expected) << c.text;
    }
}

// The conversion leaves the icon tag alone, so it can be replaced afterwards. The lower-case
// "button" that follows it yields "This".
TEST(YHelpMarkupTest, TheNameTagWithIconBecomesThisButtonInsideTheNameSpan)
{
    YString info = YHelpToHtml(YString("<name><img icon=plus> button</name> increases time-graph speed."));
    YReplaceHelpIcons(info);
    EXPECT_EQ(YTestText(info), "<span class=\"name\">This button</span> increases time-graph speed.");
}

// Only a complete pair in the right order counts: a missing closing tag, or one that stands before
// the opening tag, gives an empty name.
TEST(YHelpMarkupTest, TheNameIsTheTextBetweenTheFirstNameTags)
{
    EXPECT_EQ(YTestText(YHelpNameOf(YString("<name>Mix</name> blends <name>x</name>"))), "Mix");
    EXPECT_EQ(YTestText(YHelpNameOf(YString("<name>Mix never closed"))), "");
    EXPECT_EQ(YTestText(YHelpNameOf(YString("</name> before <name>Mix"))), "");
    EXPECT_EQ(YTestText(YHelpNameOf(YString("no name"))), "");
}

TEST(YHelpMarkupTest, PlainTextsAreEscapedForAPage)
{
    // The ampersands of the new entities must not be escaped again: "<" gives "&lt;", not
    // "&amp;lt;".
    EXPECT_EQ(YTestText(YHtmlEscape(YString("a<b>&\"c\""))), "a&lt;b&gt;&amp;&quot;c&quot;");
}

// Checks the beginning of the sets and one neighbouring pair further on, not the full text.
TEST(YHelpMarkupTest, TheTagSetsComeInTheirOrder)
{
    const std::string sets = YTestText(YHelpTagSets());
    EXPECT_EQ(sets.rfind("<tagset name=\"name\"><b><cred></tagset><tagset name=\"shortcut\">", 0), 0u);
    EXPECT_NE(sets.find("<tagset name=\"example\"><i></tagset><tagset name=\"range\"><cgreen></tagset>"),
              std::string::npos);
}
