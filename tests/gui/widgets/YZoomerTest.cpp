// Tests of the zoomer: zoom arithmetic, the scroll bar in units, the buttons' enabled states, targets,
// notifications, XML and stored state with untrusted values.
#include "gui/widgets/YZoomer.h"

#include "core/events/YEventProcessor.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YWidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A zoomer over 0 to 1 that starts with the whole range in view and cannot show less than 0.1. The
// 7 asks for all three buttons; a later test passes 1 and gets only the one for zooming in.
struct ZoomerFixture
{
    YTestStyle style;
    YDefaultStyleScope scope{&style};
    YControl window{nullptr, YString("w")};
    YZoomer* zoomer = new YZoomer(&window, YString("z"), 1, 7, 0, 1, 0.1);
};
} // namespace

TEST(YZoomerTest, ZoomingInOnceNarrowsAroundTheCentreAndTheScrollBarShowsItInUnits)
{
    ZoomerFixture f;
    // -1 lies outside the range, so a target that was never written would stand out.
    double start = -1;
    double end = -1;
    f.zoomer->positionTarget = &start;
    f.zoomer->endTarget = &end;
    EXPECT_TRUE(f.zoomer->zoomIn->Flags.Get(Enabled));
    // With the whole range in view there is nothing to zoom out to or reset, so both buttons are
    // off.
    EXPECT_FALSE(f.zoomer->zoomOut->Flags.Get(Enabled));
    EXPECT_FALSE(f.zoomer->zoomDefault->Flags.Get(Enabled));
    EXPECT_TRUE(f.zoomer->scrollBar->Flags.Get(Enabled)); // its page is one unit short of its range

    f.zoomer->ZoomIn(false);
    // A step narrows the page to 0.8 of its length. Around the centre 0.5 that gives a start of
    // 0.5 - 0.4 = 0.1.
    EXPECT_DOUBLE_EQ(f.zoomer->pageSize, 0.8);
    EXPECT_DOUBLE_EQ(f.zoomer->position, 0.1);
    // The bar works in whole units, 2^30 for the range of 1: 0.1 becomes 107374182. The page is
    // one unit short of its rounded-down share, 858993459 - 1, and the increase is 15 percent of
    // the page.
    EXPECT_EQ(f.zoomer->scrollBar->position, 107374182);
    EXPECT_EQ(f.zoomer->scrollBar->pageSize, 858993458);
    EXPECT_EQ(f.zoomer->scrollBar->increase, 128849018);
    EXPECT_DOUBLE_EQ(start, 0.1);
    // The end target receives position plus page, 0.1 + 0.8.
    EXPECT_DOUBLE_EQ(end, 0.9);
    EXPECT_TRUE(f.zoomer->zoomOut->Flags.Get(Enabled));

    f.zoomer->ZoomOut(false);
    EXPECT_DOUBLE_EQ(f.zoomer->pageSize, 1);
    EXPECT_DOUBLE_EQ(f.zoomer->position, 0);
}

TEST(YZoomerTest, ZoomOperationsKeepTheirPointAndStopAtTheMinimalPage)
{
    struct Case
    {
        const char* name;
        void (*act)(YZoomer&);
        double position, page;
    };
    // Zooming at a point keeps it at the same relative place: at 0.5 the start moves to 0.1, at 0
    // it stays. A window from 0.9 with a page of 0.5 is moved back to 0.5 so that it ends at 1. A
    // minimal page of 3 cannot exceed the range, so the page is 1.
    const Case cases[] = {
        {"in at 0.5", [](YZoomer& z) { z.ZoomInAt(0.5, false); }, 0.1, 0.8},
        {"in at 0", [](YZoomer& z) { z.ZoomInAt(0, false); }, 0, 0.8},
        // Once the page stops narrowing the steps still move the start: only the page is pinned here.
        {"in twenty times",
         [](YZoomer& z)
         {
             // Ten steps leave 0.8^10 = 0.107, and the eleventh would fall below 0.1, so the
             // remaining ones meet the limit.
             for (int i = 0; i < 20; ++i)
                 z.ZoomIn(false);
         },
         NAN, 0.1},
        {"out beyond the range", [](YZoomer& z) { z.ZoomOutAt(0.3, false); }, 0, 1},
        {"window past the end", [](YZoomer& z) { z.SetRange(0, 1, 0.9, 0.5, false); }, 0.5, 0.5},
        {"minimal page above the range",
         [](YZoomer& z)
         {
             // Writing the member alone changes nothing else; Update applies the limits to the
             // page.
             z.minimalPageSize = 3;
             z.Update(false);
         },
         0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZoomerFixture f;
        c.act(*f.zoomer);
        // NAN marks a case whose position is not compared; the window must still end within the
        // range.
        if (!std::isnan(c.position))
        {
            EXPECT_NEAR(f.zoomer->position, c.position, 1e-12);
        }
        EXPECT_LE(f.zoomer->position + f.zoomer->pageSize, f.zoomer->maximum + 1e-12);
        EXPECT_NEAR(f.zoomer->pageSize, c.page, 1e-12);
    }
    ZoomerFixture f;
    for (int i = 0; i < 20; ++i)
        f.zoomer->ZoomIn(false);
    EXPECT_FALSE(f.zoomer->zoomIn->Flags.Get(Enabled));
}

TEST(YZoomerTest, ButtonsAndTheScrollBarNotifyAndAnUnchangedPositionDoesNothing)
{
    ZoomerFixture f;
    YChangeCounter counter;
    f.zoomer->OnChange.AddHandler(&counter, &YChangeCounter::Changed);
    f.zoomer->zoomIn->Click(0, 0);
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_DOUBLE_EQ(f.zoomer->pageSize, 0.8);
    EXPECT_EQ(counter.changes, 1);
    // Notification is requested, but the position is the same, so the counter stays at 1.
    f.zoomer->SetPosition(f.zoomer->position, true);
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(counter.changes, 1);
    // The scroll bar moved to its start: the window follows from the queue.
    f.zoomer->scrollBar->SetPosition(0, true);
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_DOUBLE_EQ(f.zoomer->position, 0);
    EXPECT_EQ(counter.changes, 2);

    YZoomer partial(nullptr, YString("p"), 0, 1, 0, 10, 1);
    EXPECT_NE(partial.zoomIn, nullptr);
    EXPECT_EQ(partial.zoomOut, nullptr);
    // The call works without a zoom-out button, and the page is already the whole range of 10.
    partial.ZoomOut(false);
    EXPECT_DOUBLE_EQ(partial.pageSize, 10);
}

TEST(YZoomerTest, UntrustedValuesThatAreNotFiniteOrAnEmptyRangeKeepTheCurrentOnes)
{
    ZoomerFixture f;
    // Values that differ from the fixture's, so that kept ones cannot be mistaken for defaults.
    f.zoomer->SetRange(0, 10, 2, 4, false);
    YXmlItem bad("z");
    bad.SetAttribute(YString("mmin"), YString("5"));
    bad.SetAttribute(YString("mmax"), YString("5"));
    bad.SetAttribute(YString("pos"), YString("nan"));
    bad.SetAttribute(YString("pagesize"), YString("inf"));
    f.zoomer->LoadState(bad);
    EXPECT_DOUBLE_EQ(f.zoomer->minimum, 0);
    EXPECT_DOUBLE_EQ(f.zoomer->maximum, 10);
    EXPECT_DOUBLE_EQ(f.zoomer->position, 2);
    EXPECT_DOUBLE_EQ(f.zoomer->pageSize, 4);

    YXmlItem saved("z");
    f.zoomer->SaveState(saved);
    // The range is changed in between, so the old values can only come from the saved state.
    f.zoomer->SetRange(0, 1, 0, 1, false);
    f.zoomer->LoadState(saved);
    EXPECT_DOUBLE_EQ(f.zoomer->maximum, 10);
    EXPECT_DOUBLE_EQ(f.zoomer->pageSize, 4);

    YXmlItem xml =
        YParseXml(R"(<w><zoomer vertical="0" mmin="0" mmax="8" pagesize="2" position="nan"/></w>)");
    f.window.LoadChildrenXml(xml, false);
    auto* loaded = dynamic_cast<YZoomer*>(f.window.Children.back());
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->scrollBar, nullptr);
    EXPECT_TRUE(loaded->scrollBar->IsHorizontal());
    EXPECT_DOUBLE_EQ(loaded->maximum, 8);
    EXPECT_DOUBLE_EQ(loaded->pageSize, 2);
    // A position that is not a number is dropped and the window starts at the minimum, while the
    // valid range and page beside it are taken.
    EXPECT_DOUBLE_EQ(loaded->position, 0);
    EXPECT_NE(loaded->zoomDefault, nullptr);
    YXmlItem help("help");
    loaded->GenerateHelp(help);
    EXPECT_EQ(help.GetSubItemCount(), 3);
}
