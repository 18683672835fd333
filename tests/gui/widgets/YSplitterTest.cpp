// Tests of the splitter: distribution, the loader, placement, bars, dragging, cursors and stored sizes.
#include "gui/widgets/YSplitter.h"

#include "core/module/YModule.h"
#include "gui/controls/YXmlLoader.h"
#include "gui/lists/YListTestSupport.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Splitter sizes of one pixel (bars of 1 + 2 x 2 margin = 5), bars yellow, the dragged one red.
class SplitterStyle : public YPaletteStyle
{
public:
    // barSize is read on each call, so a test can change it and lay the window out again to get
    // bars of another width.
    int32_t GetMetric(int32_t metric) override
    {
        if (metric == int32_t(YStdMetric::HSplitterSize) || metric == int32_t(YStdMetric::VSplitterSize))
            return barSize;
        return YPaletteStyle::GetMetric(metric);
    }
    // Records the orientation of each bar in painting order, which shows which bar ends up on top
    // where two cross.
    void PaintSplitterGrip(YControl*, YDrawer& drawer, const YRectT<int>& rect, int32_t orientation,
                           bool dragging) override
    {
        grips.push_back(orientation);
        drawer.FillRectangle(rect, dragging ? palette[2] : palette[5], YColorOp::Copy);
    }
    int32_t barSize = 1;
    std::vector<int32_t> grips;
};

// Names the element type, so that an empty pair of braces in the list is a default track.
std::vector<YSplitter::Track> Tracks(std::initializer_list<YSplitter::Track> tracks)
{
    return std::vector<YSplitter::Track>(tracks);
}

// A headless window of 210 x 100 whose client is a splitter of two columns over one row, each cell
// holding a control of minimal size 30 x 10 (track minimums 31 and 11). Bars are 5 pixels.
struct SplitterWindow
{
    explicit SplitterWindow(YModule* module = nullptr)
        : gui(module)
    {
        // The window must have its style before layout asks for the bar size.
        window = gui.MakeWindow({0, 0}, {210, 100});
        window->Style = &style;
        splitter = new YSplitter(window.get(), YString("split"));
        window->SetClientControl(splitter);
        // The grid has to be sized first: SetControl ignores a cell outside it, so the controls
        // would end up in no cell.
        splitter->SetGridSize({2, 1});
        for (int i = 0; i < 2; ++i)
        {
            cells[i] = new YControl(splitter, YString());
            cells[i]->MinimalSize = {30, 10};
            splitter->SetControl({i, 0}, cells[i]);
        }
    }
    // Tests call this before they read sizes or send mouse input, since the window is laid out and
    // its queued events are handled here.
    void Show()
    {
        window->ShowWindow();
        gui.Pump();
    }
    // Sizes are returned unrounded, because a shared track can hold half a pixel, as in 205 / 2 =
    // 102.5.
    std::vector<double> Columns() const
    {
        std::vector<double> sizes;
        for (const auto& t : splitter->GetColumns())
            sizes.push_back(t.size);
        return sizes;
    }

    // The style and the headless system come before the window, so they are destroyed after it and
    // its pointer to the style stays valid.
    SplitterStyle style;
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window;
    YSplitter* splitter = nullptr;
    YControl* cells[2] = {nullptr, nullptr};
};
} // namespace

// Distribute shares a total in proportion to the current sizes, then mends tracks that fall below
// their minimum. The cases cover one rule each, including those where there is nothing to share or
// nothing to take from.
TEST(YSplitterTest, TracksShareTheTotalByWeightAndKeepTheirMinimumsWhereTheRestAllowsIt)
{
    struct Case
    {
        const char* name;
        std::vector<YSplitter::Track> tracks;
        int32_t total;
        std::vector<double> expected;
    };
    // In the repair case the size 10 counts as its minimum 50, so 50 and 90 share 100 as 35.71 and
    // 64.29. The first is raised to 50 and the second gives up 14 whole pixels. With two minimums
    // of 80 neither track has a surplus, so both stay at 50. Without a stretchable track the
    // shares are whole pixels: 11 becomes 3, 4 and 4.
    const Case cases[] = {
        {"two new tracks share equally", Tracks({{}, {}}), 201, {100.5, 100.5}},
        {"weights", Tracks({{300, 1, true}, {100, 1, true}}), 100, {75, 25}},
        {"equal weight sum and free space keep the sizes",
         Tracks({{60, 1, true}, {40, 1, true}}),
         100,
         {60, 40}},
        {"a fixed track takes its minimum", Tracks({{50, 20, false}, {100, 1, true}}), 100, {20, 80}},
        {"nothing stretchable: equal shares, remainder to the last",
         Tracks({{7, 2, false}, {9, 2, false}, {1, 2, false}}),
         11,
         {3, 4, 4}},
        {"the minimum is repaired from the surplus",
         Tracks({{10, 50, true}, {90, 1, true}}),
         100,
         {50, 90.0 * 100 / 140 - 14}},
        {"a deficit above the surplus stays", Tracks({{10, 80, true}, {10, 80, true}}), 100, {50, 50}},
        {"no room: unchanged", Tracks({{10, 1, true}, {20, 1, true}}), 0, {10, 20}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Distribute changes the tracks in place, so it works on a copy of the constant case.
        std::vector<YSplitter::Track> tracks = c.tracks;
        YSplitter::Distribute(tracks, c.total);
        ASSERT_EQ(tracks.size(), c.expected.size());
        for (size_t i = 0; i < tracks.size(); ++i)
            EXPECT_NEAR(tracks[i].size, c.expected[i], 1e-9) << i;
    }
}

TEST(YSplitterTest, TheLoaderFillsTheCellsRowByRowAndLeavesExtraChildrenOut)
{
    SplitterStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    YXmlItem xml = YParseXml(R"(<w><splitter columns="2" rows="2" background="1">)"
                             R"(<control id="a"/><control id="b"/><control id="c"/></splitter>)"
                             R"(<splitter><control id="d"/><control id="e"/></splitter></w>)");
    // Both splitters become children of the window in the order of the XML, which the indices
    // below rely on.
    window.LoadChildrenXml(xml, false);
    ASSERT_EQ(window.Children.size(), 2u);
    auto* grid = dynamic_cast<YSplitter*>(window.Children[0]);
    auto* single = dynamic_cast<YSplitter*>(window.Children[1]);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(grid->GetGridSize(), (YVector2DT<int>{2, 2}));
    EXPECT_EQ(grid->ControlType, int32_t(YControlType::Control));
    EXPECT_EQ(grid->GetControl({0, 0})->Id, YString("a"));
    EXPECT_EQ(grid->GetControl({1, 0})->Id, YString("b"));
    EXPECT_EQ(grid->GetControl({0, 1})->Id, YString("c"));
    // Three children for four cells: the last cell stays empty and yields a null control.
    EXPECT_EQ(grid->GetControl({1, 1}), nullptr);
    // Without attributes: one cell, the rest of the children in none; no background.
    EXPECT_EQ(single->GetGridSize(), (YVector2DT<int>{1, 1}));
    EXPECT_EQ(single->ControlType, int32_t(YControlType::NoBackground));
    EXPECT_EQ(single->GetControl({0, 0})->Id, YString("d"));
    // Controls of minimal size 0 make track minimums of 1, the empty cell (1 x 1) one of 2; the content
    // adds the bars (5 pixels).
    EXPECT_EQ(grid->GetContentSize(), (YVector2DT<int>{1 + 2 + 5, 1 + 2 + 5}));
}

TEST(YSplitterTest, CellsOutsideTheGridAreIgnoredAndClosedTracksShareTheSpaceEqually)
{
    SplitterStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    // The splitter and the stray control live on the stack below their parent, so they are
    // destroyed before it.
    YSplitter splitter(&window, YString("s"));
    splitter.SetGridSize({3, 1});
    YControl stray(&window, YString("x"));
    // One cell past the last column, one past the last row and one with a negative column. Calls
    // on them must leave the grid alone, and SetCellOpen reports false.
    for (YVector2DT<int> cell : {YVector2DT<int>{3, 0}, YVector2DT<int>{0, 1}, YVector2DT<int>{-1, 0}})
    {
        splitter.SetControl(cell, &stray);
        EXPECT_FALSE(splitter.SetCellOpen(cell, false));
    }
    // The result tells whether the cell changed, so closing it a second time gives false.
    EXPECT_TRUE(splitter.SetCellOpen({1, 0}, false));
    EXPECT_FALSE(splitter.SetCellOpen({1, 0}, false));
    // A track stops stretching once all its cells are closed. Column 1 has a single cell and stops
    // at once; the row still has two open ones and stops only after the next two calls.
    EXPECT_FALSE(splitter.GetColumns()[1].stretchable);
    EXPECT_TRUE(splitter.GetRows()[0].stretchable);
    splitter.SetCellOpen({0, 0}, false);
    splitter.SetCellOpen({2, 0}, false);
    EXPECT_FALSE(splitter.GetRows()[0].stretchable);
    // 3 columns in 32 pixels with two bars of 5: 22 pixels as 7, 7, 8.
    splitter.Size = {32, 20};
    // Without a shown window nothing lays the splitter out, so Initialize is called by hand once
    // the size is set.
    splitter.Initialize();
    EXPECT_EQ(splitter.GetColumns()[0].size, 7);
    EXPECT_EQ(splitter.GetColumns()[1].size, 7);
    EXPECT_EQ(splitter.GetColumns()[2].size, 8);
}

TEST(YSplitterTest, TheStylePaintsTheBarsBetweenTheTracksAndHighlightsTheDraggedOne)
{
    SplitterStyle style;
    YDefaultStyleScope scope(&style);
    YSplitter splitter(nullptr, YString("s"));
    splitter.SetGridSize({2, 2});
    // 15 - 5 = 10 pixels give two columns of 5 with the bar over 5 to 9. Its 2-pixel margins stay
    // unpainted, so only x 7 is coloured. Likewise 11 - 5 = 6 gives rows of 3 and a painted line
    // at y 5.
    splitter.Size = {15, 11};
    splitter.Initialize(); // columns 5 and 5, rows 3 and 3
    const std::map<char, YColor> key{
        {'.', style.palette[0]}, {'Y', style.palette[5]}, {'R', style.palette[2]}};
    const std::vector<std::string> plain{".......Y.......", ".......Y.......", ".......Y.......",
                                         ".......Y.......", ".......Y.......", "YYYYYYYYYYYYYYY",
                                         ".......Y.......", ".......Y.......", ".......Y.......",
                                         ".......Y.......", ".......Y......."};
    EXPECT_EQ(YPictureGrid(YPaintControl(splitter, style, {15, 11}, "splitter-bars"), key), plain);
    // The column bar is painted first and the row bar over it, so the crossing pixel takes the row
    // bar's colour.
    EXPECT_EQ(style.grips, (std::vector<int32_t>{2, 1}));

    int32_t column = -1, row = -1;
    // Pixel 5 is in the bar's margin: the whole 5 pixels can be grabbed, not just the painted
    // line. The index is that of the track before the bar, and -1 means no bar.
    splitter.HitTest({5, 0}, column, row, true);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, -1);
    YControlMessage press;
    press.type = YControlMessageType::LeftDown;
    press.x = 6;
    press.y = 1;
    splitter.ProcessMessage(&press);
    EXPECT_EQ(splitter.GetDraggedColumn(), 0);
    std::vector<std::string> dragged = plain;
    // Row 5 keeps its yellow throughout, because the row bar is not dragged and covers the red one
    // at the crossing.
    for (size_t y = 0; y < dragged.size(); ++y)
        if (y != 5)
            dragged[y][7] = 'R';
    EXPECT_EQ(YPictureGrid(YPaintControl(splitter, style, {15, 11}, "splitter-dragged"), key), dragged);
}

TEST(YSplitterTest, DraggingABarMovesSpaceBetweenItsNeighboursWithinTheirMinimums)
{
    SplitterWindow w;
    w.Show();
    // 210 - 5 = 205 pixels: 102.5 each; the bar spans 102 .. 106.
    EXPECT_EQ(w.Columns(), (std::vector<double>{102.5, 102.5}));
    EXPECT_EQ(w.cells[0]->Position.x, 0);
    // Fractions are cut off for placement: 102.5 gives a width of 102, and the next cell starts
    // after the bar at 102 + 5 = 107.
    EXPECT_EQ(w.cells[0]->Size.x, 102);
    EXPECT_EQ(w.cells[1]->Position.x, 107);
    YCursor* custom = nullptr;
    EXPECT_EQ(w.splitter->GetCursor({104, 50}, custom), int32_t(YStdCursor::ArrowLR));
    EXPECT_NE(w.splitter->GetCursor({50, 50}, custom), int32_t(YStdCursor::ArrowLR));

    struct Step
    {
        int32_t x;
        std::vector<double> expected;
    };
    // Grabbed 2 pixels into the bar: the first move to the same point keeps the bar where it is.
    w.gui.Press(*w.window, 104, 50);
    w.gui.Pump();
    EXPECT_EQ(w.splitter->GetDraggedColumn(), 0);
    EXPECT_EQ(w.splitter->GetDraggedRow(), -1);
    // All steps belong to one drag. The new size is the mouse position less the grab offset, so
    // 152 gives 150, whatever the step before did. 400 would give 398 but stops at 205 - 31 = 174,
    // and -50 stops at the minimum 31. The two sizes add up to 205 throughout.
    const Step steps[] = {
        {104, {102, 103}}, {152, {150, 55}}, {400, {174, 31}}, {-50, {31, 174}}, {60, {58, 147}}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.x);
        w.gui.Move(*w.window, s.x, 50);
        w.gui.Pump();
        EXPECT_EQ(w.Columns(), s.expected);
        EXPECT_EQ(w.cells[1]->Position.x, int32_t(s.expected[0]) + 5);
    }
    // While dragging the cursor follows the drag, wherever the mouse is.
    EXPECT_EQ(w.splitter->GetCursor({5, 5}, custom), int32_t(YStdCursor::ArrowLR));
    w.gui.Release(*w.window, 60, 50);
    w.gui.Pump();
    EXPECT_EQ(w.splitter->GetDraggedColumn(), -1);
    // A move without the button changes nothing.
    w.gui.Move(*w.window, 120, 50);
    w.gui.Pump();
    EXPECT_EQ(w.Columns(), (std::vector<double>{58, 147}));
    w.cells[0]->ControlType = int32_t(YControlType::Panel);
    w.cells[1]->ControlType = int32_t(YControlType::Static);
    // Bars grow to 4 + 2 x 2 = 8 pixels. The tracks still have the old sizes until the layout is
    // recomputed, and the picture is old until the window is invalidated and ticked.
    w.style.barSize = 4;
    w.window->RecomputeLayout();
    w.window->InvalidateRect(w.window->VisibleRect);
    w.gui.Tick();
    YShootWindow(w.gui, *w.window, "widgets-splitter-cells");
}

TEST(YSplitterTest, ACrossingOfTwoBarsDragsBothWithTheSizeCursor)
{
    SplitterStyle style;
    YDefaultStyleScope scope(&style);
    YSplitter splitter(nullptr, YString("s"));
    splitter.SetGridSize({2, 2});
    splitter.Size = {105, 105};
    splitter.Initialize(); // 50 + 5 + 50 each way
    YCursor* custom = nullptr;
    // Point 52 lies in the bar from 50 to 54 on both axes. With one axis outside its bar the
    // cursor falls back to the arrow of the other.
    EXPECT_EQ(splitter.GetCursor({52, 52}, custom), int32_t(YStdCursor::Size));
    EXPECT_EQ(splitter.GetCursor({52, 10}, custom), int32_t(YStdCursor::ArrowLR));
    EXPECT_EQ(splitter.GetCursor({10, 52}, custom), int32_t(YStdCursor::ArrowUD));
    int32_t column = -1, row = -1;
    splitter.HitTest({52, 52}, column, row, false);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 0);
    // y 52 is level with the row bar, but x 200 is outside the control, so nothing is hit. Both
    // results must be reset, since they still hold 0 from the call before.
    splitter.HitTest({200, 52}, column, row, false);
    EXPECT_EQ(column, -1);
    EXPECT_EQ(row, -1);
}

TEST(YSplitterTest, TrackSizesRoundTripThroughTheWindowStateFile)
{
    YTemporaryFolder folder;
    // Points the user data at the temporary folder, so the test neither reads nor overwrites real
    // settings.
    YScopedEnvironment data("YQ_USER_DATA_HOME", folder.Path());
    YModule module;
    module.Name = "YQuandel";
    {
        // The first window lives in its own block, so it is hidden and destroyed before the second
        // one is built. Both get the same module and share nothing else but the stored state.
        SplitterWindow w(&module);
        w.Show();
        w.gui.Press(*w.window, 104, 50);
        // 62 less the grab offset of 2 gives 60, and the other column gets 205 - 60 = 145.
        w.gui.Move(*w.window, 62, 50);
        w.gui.Release(*w.window, 62, 50);
        w.gui.Pump();
        EXPECT_EQ(w.Columns(), (std::vector<double>{60, 145}));
        YXmlItem state(YString("split"));
        EXPECT_TRUE(w.splitter->SaveState(state));
        EXPECT_EQ(state.GetAttribute(YString("columns0"), YString()), YString("60"));
        EXPECT_EQ(state.GetAttribute(YString("columns1"), YString()), YString("145"));
        EXPECT_EQ(state.GetAttribute(YString("row0"), YString()), YString("100"));
        w.window->HideWindow();
        w.gui.Pump();
    }
    SplitterWindow again(&module);
    again.Show();
    // The restored sizes already add up to the 205 pixels available, so laying out the new window
    // leaves them as they are.
    EXPECT_EQ(again.Columns(), (std::vector<double>{60, 145}));
    EXPECT_EQ(again.cells[1]->Position.x, 65);
}

TEST(YSplitterTest, LoadStateTakesOnlyPresentFiniteSizesOfAtLeastOnePixel)
{
    SplitterStyle style;
    YDefaultStyleScope scope(&style);
    YSplitter splitter(nullptr, YString("s"));
    splitter.SetGridSize({4, 1});
    // 100 is the size a new track starts with, so it marks a value that was not taken: nan and inf
    // are not finite, 0.5 is below one pixel, the fourth column has no attribute, and columns4
    // lies past the grid.
    YXmlItem state =
        YParseXml(R"(<s columns0="25.5" columns1="nan" columns2="0.5" columns4="7" row0="inf"/>)");
    splitter.LoadState(state);
    EXPECT_EQ(splitter.GetColumns()[0].size, 25.5);
    EXPECT_EQ(splitter.GetColumns()[1].size, 100);
    EXPECT_EQ(splitter.GetColumns()[2].size, 100);
    EXPECT_EQ(splitter.GetColumns()[3].size, 100);
    EXPECT_EQ(splitter.GetRows()[0].size, 100);
}
