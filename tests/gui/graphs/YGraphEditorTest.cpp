// Tests of YGraphEditor: ranges, snapping, zoom and scroll gestures, routing to graphs, help, state and
// painting on a headless window (build/screenshots/grapheditor.png).
#include "gui/graphs/YGraphEditor.h"

#include "core/events/YEventProcessor.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/controls/YXmlLoader.h"
#include "gui/graphs/YAxisRendererPercents.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YZoomer.h"
#include "gui/windows/YHeadlessWindows.h"
#include "tests/graphics/YScreenshot.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A graph that records the messages it gets, takes those of `takes`, and paints a diagonal.
class RecordingGraph : public YGraph
{
public:
    // Fixed ranges for the test of the take-range flag: -2 ... 2 in x shows that the first graph's
    // range was taken, and 10 ... 20 in y must not come back once a range is set by hand.
    void GetRange(double& x0, double& x1, double& y0, double& y1) override
    {
        x0 = -2.0;
        x1 = 2.0;
        y0 = 10.0;
        y1 = 20.0;
    }
    // Records the message before deciding, so a refused one is seen too. With `takes` at its
    // default, a type that no Send below uses, the graph refuses all that those calls pass on.
    uint32_t OnMouse(YGraphEditor*, YControlMessage* message) override
    {
        seen.push_back(message->type);
        return message->type == takes ? 1 : 0;
    }
    void Paint(YGraphEditor* editor, YDrawer& drawer) override
    {
        const YRectT<int>& g = editor->GetGraphRect();
        drawer.Line({g.left, g.bottom}, {g.right, g.top}, {YColor(255, 0, 0, 255), YColorOp::Copy, 1});
        ++paints;
    }
    void GenerateHelp(YXmlItem& help) override
    {
        help.SetAttribute("controlname", "Curve");
        help.SetAttribute("control", "Shows a curve.");
        help.AddSubItem("controlitem")->SetAttribute("text", "Drag it.");
    }
    bool StoreSettings(YXmlItem& item) override
    {
        item.SetAttribute("v", "1");
        return true;
    }
    void LoadSettings(YXmlItem& item) override { loaded = item.GetAttribute("v", YString()); }
    // The depth is read during the call, because the editor puts it back before GenerateDoc
    // returns. It stays -1 if the call never comes.
    void DocumentPopupWindows(YGraphEditor*, YDocumentationContext* context) override
    {
        documentedAtDepth = context->depth;
    }

    std::vector<YControlMessageType> seen;
    YControlMessageType takes = YControlMessageType::CaptureGained;
    int paints = 0;
    YString loaded;
    int documentedAtDepth = -1;
};

// Records the depth of the documentation context when the editor tells its creator.
struct DocListener : YEventTarget
{
    void OnDoc(YOnItemParams<YDocumentationContext*>* params) { depths.push_back(params->item->depth); }
    std::vector<int> depths;
};

// A 300 x 200 editor laid out without a window.
struct LaidOutEditor
{
    // Without a window nothing lays the editor out, so its size and client rectangle are given by
    // hand before Initialize. The rectangle is inclusive: 299 and 199 are the last column and row.
    LaidOutEditor()
    {
        editor.Size = {300, 200};
        editor.ClientRect = {0, 0, 299, 199};
        editor.Initialize();
    }
    int32_t Send(YControlMessageType type, YVector2DT<int> p, uint8_t modifiers = 0, int32_t wheel = 0,
                 int32_t key = 0)
    {
        YControlMessage m;
        m.type = type;
        m.x = p.x;
        m.y = p.y;
        m.modifiers = modifiers;
        m.wheelDelta = wheel;
        m.key = key;
        return editor.ProcessMessage(&m);
    }
    YGraphEditor editor{nullptr, YString()};
};
} // namespace

// Both graphs report the same ranges, so an overwrite by the second would show only in y: RangeY
// is set to 0 ... 5 between the two calls and must still end at 5, not at 20.
TEST(YGraphEditorTest, TheFirstGraphWithTakeRangeSetsTheRangesAndMarginsFollowTheLabelOptions)
{
    LaidOutEditor e;
    RecordingGraph first, second;
    e.editor.AddGraph(&first, true);
    e.editor.RangeY = {0.0, 5.0};
    e.editor.AddGraph(&second, true);
    EXPECT_EQ(e.editor.RangeX.minimum, -2.0);
    EXPECT_EQ(e.editor.RangeX.maximum, 2.0);
    EXPECT_EQ(e.editor.RangeY.maximum, 5.0);
    e.editor.Options.Clear(YGraphEditor::ShowLabelsY);
    EXPECT_EQ(e.editor.GetMargins().left, 5);
    EXPECT_EQ(e.editor.GetContentSize().x, e.editor.LabelSpacingX + 10);
}

// The ends 0 and 1 count as marks as soon as one mark exists. From 0.2 both 0 and 0.4 are 0.2 away
// and the mark wins; 0.71 is 0.31 from 0.4 but only 0.29 from 1. The mark is on axis 0, which is
// X, so SnapY still returns its input.
TEST(YGraphEditorTest, SnapGoesToTheNearestMarkOrEndAndIsTheIdentityWithoutMarks)
{
    LaidOutEditor e;
    EXPECT_EQ(e.editor.SnapX(0.33), 0.33);
    e.editor.AddSnapMark(0, 0.4);
    const double cases[][2] = {{0.2, 0.4}, {0.1, 0.0}, {0.39, 0.4}, {0.71, 1.0}, {-3.0, 0.0}, {7.0, 1.0}};
    for (const auto& c : cases)
        EXPECT_EQ(e.editor.SnapX(c[0]), c[1]) << c[0];
    EXPECT_EQ(e.editor.SnapY(0.2), 0.2);
}

// A step in scales the visible part by 0.8 and a step out divides by it. Two steps in leave 0.64,
// and the single step of delta -240 brings back 0.8, where two would end at 1. Each row has its
// own editor, so its view starts at 0 ... 1.
TEST(YGraphEditorTest, TheWheelZoomsInForZeroAndPositiveDeltasOnceAMessage)
{
    struct Case
    {
        int32_t delta;
        int zoomedInBefore;
        double size;
    };
    // Several notches in one message still make one step.
    const Case cases[] = {{0, 0, 0.8},   {60, 0, 0.8},   {120, 0, 0.8},
                          {240, 0, 0.8}, {-120, 1, 1.0}, {-240, 2, 0.8}};
    for (const Case& c : cases)
    {
        LaidOutEditor e;
        for (int i = 0; i < c.zoomedInBefore; ++i)
            e.editor.ZoomInAt({100, 100});
        EXPECT_EQ(e.Send(YControlMessageType::MouseWheel, {150, 100}, 0, c.delta), 1);
        EXPECT_NEAR(e.editor.ViewX.end - e.editor.ViewX.start, c.size, 1e-12) << c.delta;
        EXPECT_NEAR(e.editor.ViewY.end - e.editor.ViewY.start, c.size, 1e-12) << c.delta;
    }
}

// The rectangle runs from a quarter to half of the width and from half the height to the top.
// Pixel rows count downwards but the view counts upwards, so the top is 1.0 in Y. The tolerance
// covers the rounding to whole pixels.
TEST(YGraphEditorTest, AnAltDraggedRectangleZoomsIntoItAndAnEmptyOneIsTakenWithoutZooming)
{
    LaidOutEditor e;
    const YRectT<int> g = e.editor.GetGraphRect();
    const YVector2DT<int> a{g.left + (g.right - g.left) / 4, g.bottom - (g.bottom - g.top) / 2};
    const YVector2DT<int> b{g.left + (g.right - g.left) / 2, g.top};
    EXPECT_EQ(e.Send(YControlMessageType::LeftDown, a, YModifierLeft | YModifierAlt), 1);
    EXPECT_EQ(e.Send(YControlMessageType::MouseMove, b, YModifierLeft | YModifierAlt), 1);
    EXPECT_EQ(e.Send(YControlMessageType::LeftUp, b, YModifierAlt), 1);
    EXPECT_NEAR(e.editor.ViewX.start, 0.25, 0.005);
    EXPECT_NEAR(e.editor.ViewX.end, 0.5, 0.005);
    EXPECT_NEAR(e.editor.ViewY.start, 0.5, 0.005);
    EXPECT_NEAR(e.editor.ViewY.end, 1.0, 0.005);

    LaidOutEditor flat;
    flat.Send(YControlMessageType::LeftDown, a, YModifierLeft | YModifierAlt);
    // Released in the column where it began, the rectangle has no width: the message is taken but
    // the view stays whole.
    EXPECT_EQ(flat.Send(YControlMessageType::LeftUp, {a.x, g.top}, YModifierAlt), 1);
    EXPECT_EQ(flat.editor.ViewX.start, 0.0);
    EXPECT_EQ(flat.editor.ViewX.end, 1.0);
}

// The view moves against the drag, by the dragged part of the graph's width times the visible
// size: half the width in a view 0.25 wide is 0.125, so 0.5 becomes 0.375.
TEST(YGraphEditorTest, CtrlAltDragScrollsAndArrowKeysStepTheZoomersScrollBars)
{
    LaidOutEditor e;
    e.editor.GetZoomerX()->SetRange(0.0, 1.0, 0.5, 0.25, false);
    // The Y zoomer counts from the top: its lower half is the view 0 ... 0.5.
    e.editor.GetZoomerY()->SetRange(0.0, 1.0, 0.5, 0.5, false);
    e.editor.OnZoomChanged();
    EXPECT_EQ(e.editor.ViewX.start, 0.5);
    EXPECT_EQ(e.editor.ViewY.start, 0.0);
    EXPECT_EQ(e.editor.ViewY.end, 0.5);
    const YRectT<int> g = e.editor.GetGraphRect();
    const int w = g.right - g.left;
    e.Send(YControlMessageType::LeftDown, {g.left + w / 2, 100},
           YModifierLeft | YModifierAlt | YModifierCtrl);
    // Ctrl and Alt are needed only to begin the scroll; it goes on with just the left button.
    e.Send(YControlMessageType::MouseMove, {g.left + w / 2 + w / 2, 100}, YModifierLeft);
    e.Send(YControlMessageType::LeftUp, {g.left + w, 100}, 0);
    EXPECT_NEAR(e.editor.ViewX.start, 0.375, 0.002);
    // One step is 0.15 of the visible part.
    struct Case
    {
        int32_t key;
        double viewXStart;
        double viewYStart;
    };
    // The rows share one editor, each starting where the last one ended. In X a step is 0.15 *
    // 0.25 = 0.0375, in Y 0.15 * 0.5 = 0.075. Down changes nothing because the view already starts
    // at the bottom, 0.
    for (const Case c : {Case{YKeyRight, 0.4125, 0.0}, Case{YKeyDown, 0.4125, 0.0},
                         Case{YKeyUp, 0.4125, 0.075}, Case{YKeyLeft, 0.375, 0.075}})
    {
        EXPECT_EQ(e.Send(YControlMessageType::KeyDown, {0, 0}, 0, 0, c.key), 1);
        EXPECT_NEAR(e.editor.ViewX.start, c.viewXStart, 0.002) << c.key;
        EXPECT_NEAR(e.editor.ViewY.start, c.viewYStart, 1e-6) << c.key;
    }
    EXPECT_EQ(e.Send(YControlMessageType::KeyUp, {0, 0}, 0, 0, YKeyUp), 1);
}

TEST(YGraphEditorTest, TheZoomersStandBelowAndRightOfTheGraphAreaAndTheirButtonsZoomTheView)
{
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window = gui.MakeWindow({100, 100}, {320, 220});
    auto* editor = new YGraphEditor(window.get(), YString("graph"));
    window->SetClientControl(editor);
    YZoomer* x = editor->GetZoomerX();
    YZoomer* y = editor->GetZoomerY();
    // The test style gives scroll bars no thickness of their own.
    x->scrollBar->MinimalClientSize = {0, 12};
    y->scrollBar->MinimalClientSize = {12, 0};
    window->ComputeMinimalSizes();
    window->ShowWindow();
    gui.Tick();
    // A copy, because the checks after hiding the zoomers compare the new area with this one.
    const YRectT<int> g = editor->GetGraphRect();
    EXPECT_TRUE(x->Flags.Get(Visible));
    EXPECT_GT(x->GetYInParent(), g.bottom);
    EXPECT_GT(y->GetXInParent(), g.right);
    EXPECT_GT(x->Size.x, x->Size.y);
    EXPECT_GT(y->Size.y, y->Size.x);

    x->zoomIn->Click(0, 0);
    // The global queue is run before the view is read, so that a notification queued by the click
    // has arrived.
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_NEAR(editor->ViewX.end - editor->ViewX.start, 0.8, 1e-12);
    y->zoomIn->Click(0, 0);
    YEventProcessor::GetGlobal().ProcessEvents();
    // Zoomed in around the middle, the Y view is taken from the zoomer when it notifies.
    EXPECT_NEAR(editor->ViewY.start, 0.1, 1e-12);
    EXPECT_NEAR(editor->ViewY.end, 0.9, 1e-12);

    // Both hidden: the graph area takes their room.
    editor->Options.Clear(YGraphEditor::ShowZoomerX);
    editor->Options.Clear(YGraphEditor::ShowZoomerY);
    window->ComputeMinimalSizes();
    window->RecomputeLayout();
    gui.Tick();
    EXPECT_FALSE(x->Flags.Get(Visible));
    EXPECT_FALSE(y->Flags.Get(Visible));
    EXPECT_GT(editor->GetGraphRect().bottom, g.bottom);
    EXPECT_GT(editor->GetGraphRect().right, g.right);

    // The zoom travels with the editor's state.
    YXmlItem state("state");
    // Saved with a visible part of 0.8 and then reset to the whole range, the zoom must come back
    // from the state, even while the zoomers are hidden.
    editor->SaveState(state);
    x->SetRange(0.0, 1.0, 0.0, 1.0, false);
    editor->LoadState(state);
    EXPECT_NEAR(editor->ViewX.end - editor->ViewX.start, 0.8, 1e-12);
}

// The hidden graph is first in order yet gets nothing. `first` takes the left press, so `second`
// does not see it; the right press is refused by `first` and goes on, which makes two messages for
// `first` and one for `second`.
TEST(YGraphEditorTest, MessagesTheGesturesLeaveGoToTheGraphsInOrderUntilOneTakesIt)
{
    LaidOutEditor e;
    RecordingGraph first, second, hidden;
    hidden.GraphFlags.Clear(GraphVisible);
    e.editor.AddGraph(&hidden, false);
    e.editor.AddGraph(&first, false);
    e.editor.AddGraph(&second, false);
    first.takes = YControlMessageType::LeftDown;
    // Alt outside the graph rectangle starts nothing.
    EXPECT_EQ(e.Send(YControlMessageType::LeftDown, {1, 1}, YModifierLeft | YModifierAlt), 1);
    e.Send(YControlMessageType::RightDown, {100, 100}, YModifierRight);
    EXPECT_TRUE(hidden.seen.empty());
    EXPECT_EQ(first.seen.size(), 2u);
    EXPECT_EQ(second.seen, std::vector<YControlMessageType>{YControlMessageType::RightDown});
    EXPECT_FALSE(e.editor.Options.Get(YGraphEditor::ZoomRectangleDrag));
}

// The four sub-items are separate from the graphs' help, which is gathered into one "info" text
// with each caption as a header and each item as a list entry.
TEST(YGraphEditorTest, HelpListsTheZoomItemsAndCollectsTheGraphsAndStateGoesPerGraph)
{
    LaidOutEditor e;
    RecordingGraph first, second;
    e.editor.AddGraph(&first, false);
    e.editor.AddGraph(&second, false);
    YXmlItem help("help");
    e.editor.GenerateHelp(help);
    EXPECT_EQ(help.GetAttribute("controlname", YString()), "Graph editor");
    EXPECT_EQ(help.GetSubItemCount(), 4);
    EXPECT_EQ(help.GetAttribute("info", YString()),
              "<header1>Curve</header1>Shows a curve.<li>Drag it.</li><header1>Curve</header1>Shows a "
              "curve.<li>Drag it.</li>");

    YXmlItem state("state");
    EXPECT_TRUE(e.editor.SaveState(state));
    ASSERT_NE(state.FindSubItem("graph1"), nullptr);
    e.editor.LoadState(state);
    // `loaded` is empty until LoadSettings runs, so "1" shows that the second graph was given its
    // stored settings.
    EXPECT_EQ(second.loaded, "1");
}

// The editor raises the depth from 1 to 2 for the graphs' calls and lowers it again before it
// raises its event, so the listener records 1 and the context leaves as it came.
TEST(YGraphEditorTest, TheGraphsPopupWindowsAreDocumentedOneLevelDeeperBeforeTheCreatorIsTold)
{
    LaidOutEditor e;
    RecordingGraph first, second;
    e.editor.AddGraph(&first, false);
    e.editor.AddGraph(&second, false);
    DocListener listener;
    e.editor.OnGenerateDoc.AddHandler(&listener, &DocListener::OnDoc);
    YMemoryStream page;
    YDocumentationContext context(&page);
    context.depth = 1;
    e.editor.GenerateDoc(&context);
    EXPECT_EQ(first.documentedAtDepth, 2);
    EXPECT_EQ(second.documentedAtDepth, 2);
    EXPECT_EQ(listener.depths, std::vector<int>{1});
    EXPECT_EQ(context.depth, 1);
}

TEST(YGraphEditorTest, AHeadlessWindowPaintsTheGridAndTheGraphs)
{
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window = gui.MakeWindow({100, 100}, {320, 220});
    auto* editor = new YGraphEditor(window.get(), YString("graph"));
    window->SetClientControl(editor);
    RecordingGraph graph;
    editor->AddGraph(&graph, true);
    editor->TextY = &YGraphEditor::TimeText;
    window->ShowWindow();
    gui.Tick();
    EXPECT_GT(graph.paints, 0);
    const YHeadlessDisplay::Window* native =
        gui.display->FindWindow(gui.system->GetNativeWindow(window.get()));
    ASSERT_NE(native, nullptr);
    const int w = native->request.width;
    const int h = native->request.height;
    YBitmap shot({w, h});
    std::memcpy(shot.GetPixels(), native->pixels.data(), size_t(w) * size_t(h) * 4);
    YSaveScreenshot(shot, "grapheditor");
    // The graph's red diagonal crosses the middle of the graph rectangle.
    const YRectT<int> g = editor->GetGraphRect();
    const YVector2DT<int> origin = editor->WindowOrigin;
    int red = 0;
    for (int x = g.left; x <= g.right; ++x)
    {
        // The graph rectangle is in the editor's coordinates and the picture in the window's, so
        // the window origin is added. The diagonal runs through every row of the rectangle, so the
        // middle row must hold at least one red pixel.
        const YColor c = shot.GetPixels()[(origin.y + (g.top + g.bottom) / 2) * w + origin.x + x];
        red += c.red == 255 && c.green == 0 ? 1 : 0;
    }
    EXPECT_GE(red, 1);
    // The graph is a local that is destroyed before the window, so it has to be taken out of the
    // editor first.
    editor->RemoveGraph(&graph);
}

// In mode 0 the graph gets a painter of its own, an extra child of the editor, and the editor's
// Paint skips the graph. In mode 1 there is no painter and Paint draws the graph exactly once.
// RemoveGraph must take the painter away with the graph, hence one child fewer in mode 0.
TEST(YGraphEditorTest, OverlayGraphsGetTheirOwnPainterOnlyOnTheCPUAndAreLeftOutOfTheEditorsPasses)
{
    const int32_t savedMode = YGPUMode;
    for (int32_t mode : {0, 1})
    {
        // Set before AddGraph, since the painter has to exist as soon as that returns.
        YGPUMode = mode;
        LaidOutEditor e;
        RecordingGraph overlaid;
        overlaid.GraphFlags.Set(GraphUsesOverlay);
        overlaid.GraphFlags.Set(GraphOnTop);
        e.editor.AddGraph(&overlaid, false);
        EXPECT_EQ(overlaid.GetOverlayPainter() != nullptr, mode == 0);
        YBitmap bitmap({300, 200});
        YDrawerToYBitmap drawer(&bitmap);
        e.editor.Paint(drawer);
        EXPECT_EQ(overlaid.paints, mode == 0 ? 0 : 1);
        const size_t children = e.editor.Children.size();
        e.editor.RemoveGraph(&overlaid);
        EXPECT_EQ(overlaid.GetOverlayPainter(), nullptr);
        EXPECT_EQ(e.editor.Children.size(), mode == 0 ? children - 1 : children);
    }
    // YGPUMode is global: left changed, it would reach the tests that run after this one.
    YGPUMode = savedMode;
}

TEST(YGraphEditorTest, TheDescriptionLoaderBuildsOneForTheElementGrapheditor)
{
    YControl::YXmlLoader& loader = YControl::YXmlLoader::Get();
    loader.RegisterAll();
    YControl parent(nullptr, YString("p"));
    YXmlItem item("grapheditor");
    YControl::YXmlLoader::Creator* creator = loader.Find(item);
    ASSERT_NE(creator, nullptr);
    creator->Create(&parent, item, false);
    ASSERT_EQ(parent.Children.size(), 1u);
    auto* editor = dynamic_cast<YGraphEditor*>(parent.Children[0]);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetStretchFlags(), 3);
}

// Snap marks are recorded while painting. The inner marks are 0.2, 0.4, 0.6 and 0.8, and three
// lines split each of the five gaps into four, so the lines stand 0.05 apart and the whole view
// records 19.
TEST(YGraphEditorTest, AxisRenderersDrawTheGridAndRecordSnapMarksUntilTheViewIsATenthWide)
{
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window = gui.MakeWindow({100, 100}, {320, 220});
    auto* editor = new YGraphEditor(window.get(), YString("graph"));
    window->SetClientControl(editor);
    YAxisRendererPercents x(0.0, 1.0);
    YAxisRendererPercents y(0.0, 1.0);
    editor->AxisRendererX = &x;
    editor->AxisRendererY = &y;
    struct Case
    {
        double viewSize;
        bool marks;
    };
    for (const Case c : {Case{0.1, false}, Case{1.0, true}})
    {
        editor->ViewX = {0.0, c.viewSize};
        editor->ViewY = {0.0, c.viewSize};
        window->ShowWindow();
        // In the second round the window is already shown, so it is invalidated and updated to
        // make it paint with the new view.
        window->InvalidateRect(window->VisibleRect);
        gui.Tick();
        window->UpdateNow();
        // Four inner marks and three lines between each pair of the five gaps.
        EXPECT_EQ(editor->GetSnapMarkCount(0), c.marks ? 4 + 5 * 3 : 0) << c.viewSize;
        EXPECT_EQ(editor->GetSnapMarkCount(1) > 0, c.marks) << c.viewSize;
    }
    editor->ViewX = {0.0, 1.0};
    // 0.23 is 0.02 from the line at 0.25 but 0.03 from the mark at 0.2.
    EXPECT_NEAR(editor->SnapX(0.23), 0.25, 1e-12);
}

// The modifiers come from the display's pointer state, not from the arguments of GetCursor. The
// plain cursor is read first, and the last row has to return to it once the keys are up.
TEST(YGraphEditorTest, AltAsksForTheZoomCursorAndAltWithCommandForTheScrollCursor)
{
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window = gui.MakeWindow({100, 100}, {320, 220});
    auto* editor = new YGraphEditor(window.get(), YString("graph"));
    window->SetClientControl(editor);
    editor->Options.Set(YGraphEditor::ShowZoomerX);
    window->ShowWindow();
    gui.Tick();
    YCursor* custom = nullptr;
    const int32_t plain = editor->GetCursor({50, 50}, custom);
    struct Case
    {
        uint32_t modifiers;
        int32_t cursor;
    };
    for (const Case c : {Case{YModifierAlt, 2}, Case{YModifierAlt | YModifierCtrl, 9}, Case{0, plain}})
    {
        gui.display->SetPointer(150, 150, 0, c.modifiers);
        EXPECT_EQ(editor->GetCursor({50, 50}, custom), c.cursor) << c.modifiers;
    }
    editor->Options.Clear(YGraphEditor::ShowZoomerX);
    editor->Options.Clear(YGraphEditor::ShowZoomerY);
    // With neither zoomer shown, Alt must leave the plain cursor.
    gui.display->SetPointer(150, 150, 0, YModifierAlt);
    EXPECT_EQ(editor->GetCursor({50, 50}, custom), plain);
}
