// Tests of the documentation walk: blocks, sections, caption buttons, used controls and sub-windows.
#include "core/YException.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControl.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/widgets/YCheckGrid.h"
#include "support/YTestText.h"
#include "text/YControlVocabulary.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace
{
// A memory page and a context over it (no window image: pictures have no attributes).
struct Page
{
    // Members are built in declaration order, so the stream exists before the context receives its
    // address, and it is destroyed after the context. Swapping the two declarations would hand out
    // the address of a stream that is not built yet.
    Page()
        : context(&stream)
    {
    }
    std::string Text()
    {
        // The length comes from the stream's size, so the written bytes need no terminating zero.
        return std::string(static_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
    }
    YMemoryStream stream;
    YDocumentationContext context;
};

// Returns the raw pointer so that a test can hang further controls below it. No test deletes the
// result; the parent passed to the constructor ties it to the tree.
YControl* Make(YControl* parent, const char* id, YControlType type, YVector2DT<int> size,
               const char* help = "")
{
    auto* control = new YControl(parent, YString(id));
    control->ControlType = int32_t(type);
    control->Size = size;
    control->Help = YString(help);
    return control;
}
} // namespace

// Four children check which ones earn an entry: "run" and "tiny" do, while "quiet" has no help and
// "hidden" has no size. The comparison covers the whole page, so order and line feeds count too.
TEST(YDocumentationTextTest, AWindowWritesItsSectionEntriesAndParagraphs)
{
    YControl window(nullptr, YString("w"));
    window.ControlType = int32_t(YControlType::Window);
    window.Size = {300, 200};
    Make(&window, "run", YControlType::Button, {80, 30}, "<name>Run</name> starts <value>it</value>.");
    // Being 5 by 5 does not exclude it. Without name tags the heading falls back to the id, and
    // the icon tag at the end of the text turns into "This".
    Make(&window, "tiny", YControlType::Panel, {5, 5}, "tiny <img icon=x>");
    Make(&window, "quiet", YControlType::Button, {80, 30});
    // The help text is there, but a size of zero keeps it out: "never" must not reach the page.
    Make(&window, "hidden", YControlType::Button, {0, 0}, "never");
    Page page;
    window.GenerateDocText(&page.context);
    EXPECT_EQ(page.Text(), "\n\n\n<div class=\"container1\">\n<h1>w</h1>\n"
                           "<div align=\"center\"><img class=\"mainscreenshot\" /></div>\n"
                           "\n\n<h6><img/>\nRun</h6>\n<p>\n<span class=\"name\">Run</span> starts "
                           "<span class=\"value\">it</span>.\n</p>"
                           "\n\n<h6><img/>\ntiny</h6>\n<p>\ntiny This\n</p>"
                           "</div>");
    // Checked after the walk, so that a section which is entered but not properly left shows up in
    // these counters.
    EXPECT_EQ(page.context.level, 1);
    EXPECT_EQ(page.context.depth, 0);
}

TEST(YDocumentationTextTest, SectionsNestedSixDeepStopAtHeadingFive)
{
    YControl window(nullptr, YString("s1"));
    window.ControlType = int32_t(YControlType::Window);
    window.Size = {300, 300};
    YControl* parent = &window;
    // Each pass makes the new control the parent of the next, so the loop ends with parent at
    // "s6", the innermost.
    for (const char* id : {"s2", "s3", "s4", "s5", "s6"})
        parent = Make(parent, id, YControlType::Panel, {200, 200});
    // Only the innermost control has help, yet the five around it get their sections as well.
    parent->Help = YString("deepest");
    Page page;
    window.GenerateDocText(&page.context);
    // Held in a named string because the regex iterators below point into it; a temporary returned
    // by Text() would be gone after the statement.
    const std::string text = page.Text();
    std::string headings;
    std::string divisions;
    // The heading pattern matches opening tags only, so each heading adds one digit, in page
    // order.
    const std::regex heading("<h([0-9])>"), division("container([0-9])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), heading); it != std::sregex_iterator();
         ++it)
        headings += (*it)[1].str();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), division); it != std::sregex_iterator();
         ++it)
        divisions += (*it)[1].str();
    // "s1" to "s5" give 1 to 5; "s6" would be 6 but stays at 5, hence the doubled last digit. The
    // division classes follow the same limit.
    EXPECT_EQ(headings, "123455");
    EXPECT_EQ(divisions, "123455");
}

// The window itself has no help and no control type set, and the expected page starts straight
// with the button entries, without a section heading.
TEST(YDocumentationTextTest, CaptionButtonsWithHelpGetEntriesAndANamelessOneTakesItsId)
{
    YControl window(nullptr, YString("w"));
    window.Size = {100, 100};
    window.CaptionType = 1;
    auto* pin = new YCaptionButton(YString("Pin"), YContent(), false);
    pin->help = YString("<name>Pin</name> keeps it.");
    window.AddCaptionButton(pin);
    auto* plain = new YCaptionButton(YString("Reset"), YContent(), false);
    // With no name tags in the text the heading becomes the id, "Reset". The bold tag is already
    // HTML and passes through unchanged.
    plain->help = YString("resets <b>all</b>");
    window.AddCaptionButton(plain);
    auto* undocumented = new YCaptionButton(YString("Hide"), YContent(), false);
    undocumented->help = YString("<name>Hide</name>");
    // The help text is set as for the other two; clearing this flag is what leaves the button out
    // of the page.
    undocumented->flags.Clear(YCaptionButton::DocumentedButton);
    window.AddCaptionButton(undocumented);
    Page page;
    window.GenerateDocText(&page.context);
    EXPECT_EQ(page.Text(), "\n\n<h6><img/>\nPin</h6>\n<p>\n<span class=\"name\">Pin</span> keeps it.\n</p>"
                           "\n\n<h6><img/>\nReset</h6>\n<p>\nresets <b>all</b>\n</p>");
}

TEST(YDocumentationTextTest, EachKindIsDescribedOnceAndOwnedWindowsAddNone)
{
    YControl main(nullptr, YString("main"));
    main.Size = {300, 300};
    // Two grids of the same kind: the second finds its kind already recorded, so the count stays
    // at 1.
    for (const char* id : {"g1", "g2"})
        (new YCheckGrid(&main, YString(id), {2, 2}, false))->Size = {40, 40};
    Page page;
    main.GenerateDocText(&page.context);
    EXPECT_EQ(page.context.usedControlCount, 1);
    // The lookup goes by the name of the kind, not by the ids "g1" or "g2".
    ASSERT_TRUE(page.context.HasUsedControl(YString("Check grid")));

    YControl owned(nullptr, YString("owned"));
    // Having an owner is what sets this window apart from the first; its grid must then add no
    // description.
    owned.Owner = &main;
    owned.Size = {300, 300};
    (new YCheckGrid(&owned, YString("g"), {2, 2}, false))->Size = {40, 40};
    // A new context starts its own record, so the 0 below cannot come from the kind having been
    // met in the first walk.
    Page second;
    owned.GenerateDocText(&second.context);
    EXPECT_EQ(second.context.usedControlCount, 0);
}

TEST(YDocumentationTextTest, ASubWindowIsWrittenOnceUnlessItsAnchorIsHash)
{
    YControl window(nullptr, YString("sub"));
    window.ControlType = int32_t(YControlType::Panel);
    window.Size = {100, 100};
    window.Help = YString("the sub-window");
    Page page;
    page.context.depth = 1; // inside a running walk: nested
    // The anchor works both ways: it goes in empty and comes back holding the window's id.
    YString anchor;
    window.GenerateSubWindowDoc(&page.context, anchor, -1);
    EXPECT_EQ(YTestText(anchor), "sub");
    const std::string once = page.Text();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(once.rfind("<div class=\"subwindow\">\n\n<h2>sub</h2>", 0), 0u) << once;
    // The anchor now holds "sub" from the first call, and the page must stay byte for byte the
    // same.
    window.GenerateSubWindowDoc(&page.context, anchor, -1);
    EXPECT_EQ(page.Text(), once);
    // A hash forces the section to be written again, so the page grows, but the list of documented
    // windows still holds one entry.
    YString hash("#");
    window.GenerateSubWindowDoc(&page.context, hash, 0);
    EXPECT_GT(page.Text().size(), once.size());
    EXPECT_EQ(page.context.documentedWindows.GetCount(), 1);
    EXPECT_EQ(page.context.level, 1);
}

TEST(YDocumentationTextTest, AWindowNoLongerOnScreenStopsTheRunAndKeepsThePreviousImage)
{
    YControl window(nullptr, YString("gone"));
    window.Size = {0, 0};
    Page page;
    // Only the address matters: a recognisable value that is not null, to compare with afterwards.
    YBitmap* const previous = reinterpret_cast<YBitmap*>(&page); // never read here
    page.context.windowImage = previous;
    YString anchor;
    try
    {
        window.GenerateSubWindowDoc(&page.context, anchor, 0);
        // FAIL leaves the test at once, so it is reached only when the call returns normally.
        FAIL() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(YTestText(e.message), "Window has been unexpectedly closed.");
    }
    // The call was left by an exception, so the previous image has to be put back on that path
    // too, not just on a normal return.
    EXPECT_EQ(page.context.windowImage, previous);
}
