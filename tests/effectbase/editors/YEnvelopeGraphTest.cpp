// Tests of YEnvelopeGraph: handles, painting from a snapshot outside the data lock, gestures run as
// messages through the editor, deferred notification, and a screenshot on a headless window
// (build/screenshots/envelopegraph.png), the thumbnails of its presets (envelopegraph-presetrows.png) and
// the documentation of its context menu.
#include "effectbase/editors/YEnvelopeGraph.h"

#include "core/sync/YLocker.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/windows/YHeadlessWindows.h"
#include "presets/YPresetTestSupport.h"
#include "support/YAllocationCounter.h"
#include "support/YTestText.h"
#include "tests/graphics/YScreenshot.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace
{
using Point = YEnvelope::Point;

// A 400 x 300 editor laid out without a window, with a graph over an envelope of its own.
struct GraphFixture
{
    // The editor has no parent window, so nothing sizes it: size and client rectangle are set by
    // hand before Initialize. The rectangle's right and bottom are inclusive, so a width of 400
    // ends at 399.
    GraphFixture()
    {
        editor.Size = {400, 300};
        editor.ClientRect = {0, 0, 399, 299};
        editor.Initialize();
        graph.OnChange.AddHandler(&counter, &Counter::Changed);
        editor.AddGraph(&graph, true);
    }
    // Members are destroyed in reverse order, the graph before the editor that was given its
    // address, so the graph is taken out while both still exist.
    ~GraphFixture() { editor.RemoveGraph(&graph); }
    YEnvelope& Envelope() { return *graph.GetEnvelope(); }
    // Returns a reference to the stored point so that a test can go on to set its curvature or
    // selection. DraggingAPoint keeps such references across later calls of Add and through whole
    // gestures, so it relies on points staying where they are in memory.
    Point& Add(double x, double y, int32_t type = YEnvelope::FourthOrder, uint8_t flags = 0x0C)
    {
        Point& p = Envelope().AddPoint(x, y, flags);
        p.type = type;
        return p;
    }
    // Rounds to the nearest whole pixel, as mouse messages carry integers. If a range of 1 spanned
    // all 400 pixels, half a pixel would be 0.00125, which is why tests compare dragged positions
    // with a tolerance of 0.005 rather than exactly.
    YVector2DT<int> Pixel(double x, double y) const
    {
        return {int(std::lround(graph.XToPixel(x))), int(std::lround(graph.YToPixel(y)))};
    }
    // Goes through the editor rather than calling the graph, so routing is tested too. The answer
    // is the editor's own: the tests expect 1 for a message that was used and 0 for one that was
    // not. Key messages pass {0, 0} as their position.
    int32_t Send(YControlMessageType type, YVector2DT<int> p, uint8_t modifiers = 0, int32_t key = 0)
    {
        YControlMessage m;
        m.type = type;
        m.x = p.x;
        m.y = p.y;
        m.modifiers = modifiers;
        m.key = key;
        return editor.ProcessMessage(&m);
    }
    // Paints into a bitmap the editor's size, which rebuilds the graph's computer.
    void PaintInto(YBitmap& bitmap)
    {
        bitmap.SetSize(editor.Size);
        YDrawerToYBitmap drawer(&bitmap);
        editor.Paint(drawer);
    }

    // Declared ahead of the graph and so destroyed after it: the graph's OnChange holds the
    // counter's address for as long as the graph lives.
    struct Counter : YEventTarget
    {
        void Changed(YOnNotifyParams*) { ++count; }
        int count = 0;
    } counter;
    YGraphEditor editor{nullptr, YString()};
    YEnvelopeGraph graph;
};

// A drawer that records whether the data lock was held while anything was drawn.
class LockWatchingDrawer : public YDrawerToYBitmap
{
public:
    LockWatchingDrawer(YBitmap* bitmap, YLock* lock)
        : YDrawerToYBitmap(bitmap)
        , m_lock(lock)
    {
    }
    // This and FillRectangle are the two drawing calls that are watched; each checks the lock and
    // then draws as usual. A painting routine that used other drawer calls would not be counted
    // until they are overridden here as well.
    void LineToF(const YVector2DT<double>& to, const YLineStyle& style) override
    {
        Check();
        YDrawerToYBitmap::LineToF(to, style);
    }
    void FillRectangle(YRectT<int> rect, YColor colour, YColorOp op) override
    {
        Check();
        YDrawerToYBitmap::FillRectangle(rect, colour, op);
    }
    int drawn = 0;
    int drawnLocked = 0;

private:
    // Asks about the current thread, so it tells whether the painting code itself holds the lock
    // and is not disturbed by another thread that has it.
    void Check()
    {
        ++drawn;
        drawnLocked += m_lock->IsOwnedByCurrentThread() ? 1 : 0;
    }
    YLock* m_lock;
};
} // namespace

TEST(YEnvelopeGraphTest, CurvatureHandlesLieOnTheCurveOrWhereTheFreeHandleSaysAndEqualXStaysThere)
{
    struct Case
    {
        int32_t type;
        double x0, y0, x1, y1, cx, c;
        double hx, hy;
    };
    // The Free case fits offsets from the segment's middle in halves of its size: x is 0.5 + 0.5 *
    // 0.5 = 0.75 and y is 0.5 - 0.5 * 0.5 = 0.25. The first case has no width, so its handle stays
    // at x 0.5, halfway between the heights 0.2 and 0.8.
    const Case cases[] = {
        {YEnvelope::FourthOrder, 0.5, 0.2, 0.5, 0.8, 0.0, 0.3, 0.5, 0.5},
        {YEnvelope::Free, 0.0, 0.0, 1.0, 1.0, 0.5, -0.5, 0.75, 0.25},
        {YEnvelope::Stairs, 0.0, 1.0, 1.0, 0.0, 0.0, 1.0, 0.5, 0.0},
        {YEnvelope::FourthOrder, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.5, 0.5},
    };
    for (const Case& c : cases)
    {
        GraphFixture f;
        Point& p = f.Add(c.x0, c.y0, c.type);
        p.cx = c.cx;
        p.c = c.c;
        f.Add(c.x1, c.y1);
        YBitmap bitmap;
        // Curvature and type were written straight into the points after they were added, so the
        // graph is painted to rebuild its computer before the handle is asked for.
        f.PaintInto(bitmap);
        const YVector2DT<double> h = f.graph.GetCurvatureHandle(0);
        EXPECT_NEAR(h.x, c.hx, 1e-9) << c.type;
        EXPECT_NEAR(h.y, c.hy, 1e-6) << c.type;
    }
}

TEST(YEnvelopeGraphTest, PaintingCopiesUnderTheDataLockAndDrawsWithoutItAndAnEmptyEnvelopePaintsNothing)
{
    GraphFixture f;
    YLock lock;
    f.graph.DataLock = &lock;
    YBitmap bitmap({400, 300});
    {
        LockWatchingDrawer drawer(&bitmap, &lock);
        f.graph.Paint(&f.editor, drawer);
        EXPECT_EQ(drawer.drawn, 0);
    }
    f.Add(0.0, 0.1);
    f.Add(0.4, 0.9).type = YEnvelope::Free;
    f.Add(1.0, 0.3);
    LockWatchingDrawer drawer(&bitmap, &lock);
    // Paint takes the data lock for its copy, so holding it here as well needs a lock that the
    // same thread can take twice. The count above 100 shows that these three points really cause
    // drawing.
    lock.Lock();
    f.graph.Paint(&f.editor, drawer);
    lock.Unlock();
    EXPECT_GT(drawer.drawn, 100);
    // The painting above ran while this thread held the lock; now it must not need it.
    LockWatchingDrawer free(&bitmap, &lock);
    f.graph.Paint(&f.editor, free);
    EXPECT_EQ(free.drawnLocked, 0);
}

TEST(YEnvelopeGraphTest, DraggingAPointMovesItAndShiftMovesTheSelectionByAHundredthOfTheRangePer100Pixels)
{
    GraphFixture f;
    f.Add(0.0, 0.0, YEnvelope::FourthOrder, 0x0C | Point::FixedX);
    Point& a = f.Add(0.3, 0.5);
    Point& b = f.Add(0.6, 0.5);
    f.Add(1.0, 0.0, YEnvelope::FourthOrder, 0x0C | Point::FixedX);
    YBitmap bitmap;
    f.PaintInto(bitmap);

    const YVector2DT<int> at = f.Pixel(0.3, 0.5);
    EXPECT_EQ(f.Send(YControlMessageType::LeftDown, at, YModifierLeft), 1);
    EXPECT_EQ(f.graph.Mode, YEnvelopeGraph::DragPoint);
    // With the default flags a drag announces changes, so the counter must have moved by the end.
    // The point follows the pointer itself here, in contrast to the slow Shift drag below.
    f.Send(YControlMessageType::MouseMove, f.Pixel(0.4, 0.7), YModifierLeft);
    f.Send(YControlMessageType::LeftUp, f.Pixel(0.4, 0.7));
    EXPECT_NEAR(a.x, 0.4, 0.005);
    EXPECT_NEAR(a.y, 0.7, 0.005);
    EXPECT_GT(f.counter.count, 0);

    a.flags |= Point::Selected;
    b.flags |= Point::Selected;
    // The first drag left the point on a whole pixel, so its x is merely close to 0.4. The
    // starting values are read back to let the second drag be measured as a difference.
    const double ax = a.x;
    const double bx = b.x;
    const YVector2DT<int> grab = f.Pixel(a.x, a.y);
    f.Send(YControlMessageType::LeftDown, grab, YModifierLeft | YModifierShift);
    EXPECT_EQ(f.graph.Mode, YEnvelopeGraph::DragSelection);
    // 100 pixels at a hundredth of the range per 100 pixels, with a range of 1, is 0.01 for both
    // selected points. The distance comes from the pointer's travel and not from its absolute
    // place, so pixel rounding does not enter and 1e-12 is enough.
    f.Send(YControlMessageType::MouseMove, {grab.x + 100, grab.y}, YModifierLeft | YModifierShift);
    f.Send(YControlMessageType::LeftUp, {grab.x + 100, grab.y}, YModifierShift);
    EXPECT_NEAR(a.x - ax, 0.01, 1e-12);
    EXPECT_NEAR(b.x - bx, 0.01, 1e-12);
}

TEST(YEnvelopeGraphTest, DoubleClicksCreateAndDeletePointsAndCtrlADeleteRemovesTheSelection)
{
    GraphFixture f;
    f.Add(0.0, 0.0, YEnvelope::FourthOrder, 0x0C | Point::FixedX);
    f.Add(1.0, 1.0, YEnvelope::FourthOrder, 0x0C | Point::FixedX);
    YBitmap bitmap;
    f.PaintInto(bitmap);
    f.Send(YControlMessageType::LeftDoubleClick, f.Pixel(0.5, 0.2), YModifierLeft);
    f.Send(YControlMessageType::LeftUp, f.Pixel(0.5, 0.2));
    ASSERT_EQ(f.Envelope().GetCount(), 3);
    EXPECT_NEAR(f.Envelope()[1].x, 0.5, 0.005);
    // Painted again so that the graph knows the new point; the same double click on the same pixel
    // then hits it and deletes it instead of creating another.
    f.PaintInto(bitmap);
    f.Send(YControlMessageType::LeftDoubleClick, f.Pixel(0.5, 0.2), YModifierLeft);
    EXPECT_EQ(f.Envelope().GetCount(), 2);
    // A fixed point is not deleted by a double click.
    f.Send(YControlMessageType::LeftDoubleClick, f.Pixel(0.0, 0.0), YModifierLeft);
    EXPECT_EQ(f.Envelope().GetCount(), 2);

    // This point does not come from a gesture, so the test calls ValidatePoints itself before the
    // keys are sent.
    f.Add(0.25, 0.5);
    f.Envelope().ValidatePoints();
    EXPECT_EQ(f.Send(YControlMessageType::KeyUp, {0, 0}, YModifierCtrl, 'A'), 1);
    // Ctrl+A and Delete meet three points, but the two with FixedX survive, so the count goes from
    // 3 to 2 and not to 0.
    EXPECT_EQ(f.Send(YControlMessageType::KeyUp, {0, 0}, 0, YKeyDelete), 1);
    EXPECT_EQ(f.Envelope().GetCount(), 2);
    // Without Ctrl the letter must be answered with 0, which leaves the key free for others.
    EXPECT_EQ(f.Send(YControlMessageType::KeyUp, {0, 0}, 0, 'A'), 0);
}

TEST(YEnvelopeGraphTest, AFreeHandleOfAFlatSegmentKeepsItsCurvatureAndWithoutNotifyAtOnceADragFiresOnce)
{
    GraphFixture f;
    f.graph.GraphFlags.Clear(YEnvelopeGraph::EnvelopeNotifyAtOnce);
    // Both ends lie at 0.5, so the segment has no height against which a vertical drag could be
    // turned into a curvature. The value 0.4 must therefore come out unchanged, to the bit, while
    // the horizontal part of the drag still moves cx.
    Point& p = f.Add(0.2, 0.5, YEnvelope::Free);
    p.c = 0.4;
    f.Add(0.8, 0.5);
    YBitmap bitmap;
    f.PaintInto(bitmap);
    const YVector2DT<double> h = f.graph.GetCurvatureHandle(0);
    const YVector2DT<int> at{int(f.graph.XToPixel(h.x)), int(f.graph.YToPixel(h.y))};
    f.Send(YControlMessageType::LeftDown, at, YModifierLeft);
    ASSERT_EQ(f.graph.Mode, YEnvelopeGraph::DragCurvature);
    f.Send(YControlMessageType::MouseMove, {at.x + 30, at.y - 40}, YModifierLeft);
    f.Send(YControlMessageType::MouseMove, {at.x + 40, at.y - 50}, YModifierLeft);
    // Two moves have already changed the point, yet nothing is announced before the button is
    // released; the release then fires once for the whole drag.
    EXPECT_EQ(f.counter.count, 0);
    f.Send(YControlMessageType::LeftUp, {at.x + 40, at.y - 50});
    EXPECT_EQ(f.counter.count, 1);
    EXPECT_EQ(p.c, 0.4);
    EXPECT_GT(p.cx, 0.0);
    // A press and release that change nothing fire nothing.
    f.Send(YControlMessageType::LeftDown, f.Pixel(0.5, 0.9), YModifierLeft);
    f.Send(YControlMessageType::LeftUp, f.Pixel(0.5, 0.9));
    EXPECT_EQ(f.counter.count, 1);
}

TEST(YEnvelopeGraphTest, AHeadlessWindowShowsTheEnvelopeWithItsFillMarkersAndHandles)
{
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window = gui.MakeWindow({100, 100}, {420, 260});
    auto* editor = new YGraphEditor(window.get(), YString("graph"));
    window->SetClientControl(editor);
    YEnvelopeGraph graph;
    YEnvelope& e = *graph.GetEnvelope();
    e.AddPoint(0.0, 0.1, Point::FixedX | 0x0C);
    const int32_t types[] = {YEnvelope::Quadratic, YEnvelope::Free, YEnvelope::Sines, YEnvelope::Exponential};
    // Gives x 0.2, 0.38, 0.56 and 0.74 with heights 0.8, 0.3, 0.8 and 0.3. With the two fixed ends
    // that makes six points, and e[2] below is the one at 0.38, 0.3.
    for (int i = 0; i < 4; ++i)
    {
        Point& p = e.AddPoint(0.2 + 0.18 * i, i % 2 == 0 ? 0.8 : 0.3, 0x0C);
        p.type = types[i];
        p.c = 0.25;
        p.smoothLeft = p.smoothRight = 0.4;
    }
    e.AddPoint(1.0, 0.2, Point::FixedX | 0x0C);
    e.ValidatePoints();
    ASSERT_EQ(e.GetCount(), 6);
    e[2].flags |= Point::Selected;
    editor->AddGraph(&graph, true);
    window->ShowWindow();
    gui.Tick();
    const YHeadlessDisplay::Window* native =
        gui.display->FindWindow(gui.system->GetNativeWindow(window.get()));
    ASSERT_NE(native, nullptr);
    YBitmap shot({native->request.width, native->request.height});
    // The copy's length is taken from the window's pixels, so the bitmap must have the same size
    // and pixel layout as the window; it is created from the window's requested size for that
    // reason.
    std::memcpy(shot.GetPixels(), native->pixels.data(), native->pixels.size());
    YSaveScreenshot(shot, "envelopegraph");
    // The selected point's dot is green.
    const YVector2DT<int> dot{int(std::lround(graph.XToPixel(e[2].x))) + editor->WindowOrigin.x,
                              int(std::lround(graph.YToPixel(e[2].y))) + editor->WindowOrigin.y};
    const YColor c = shot.GetPixels()[dot.y * native->request.width + dot.x];
    EXPECT_GE(c.green, 250);
    EXPECT_LE(c.red + c.blue, 4);
    // The graph is a local declared after the window and is destroyed first, so it must leave the
    // editor before the test ends.
    editor->RemoveGraph(&graph);
}

TEST(YEnvelopeGraphTest, AModulatorThreadReadsTheEnvelopeWhileItIsPaintedAndDraggedAndSeesOnlyValidCurves)
{
    GraphFixture f;
    YLock lock;
    f.graph.DataLock = &lock;
    f.Add(0.0, 0.0, YEnvelope::FourthOrder, 0x0C | Point::FixedX);
    f.Add(0.5, 0.5);
    f.Add(1.0, 1.0, YEnvelope::FourthOrder, 0x0C | Point::FixedX);
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::atomic<int> bad{0};
    std::atomic<long> allocations{0};
    // The thread captures the test's locals by reference and must be joined before they go. No
    // ASSERT stands before the join: its early return would destroy a running std::thread, which
    // ends the process.
    std::thread modulator(
        [&]
        {
            YEnvelopeComputer computer;
            computer.Reserve(64);
            double block[64];
            long start = -1;
            while (!stop.load())
            {
                // The first block may size the computer; every later one allocates nothing.
                if (blocks.load() == 1 && start < 0)
                    start = YTestThreadAllocationCount();
                {
                    // The lock covers Build alone, since that reads the shared envelope. FillBlock
                    // works on this thread's own computer, so the painting thread is not kept
                    // waiting for it.
                    YLocker locker(lock);
                    computer.Build(*f.graph.GetEnvelope());
                }
                computer.FillBlock(block, 64, 0.0, 1.0 / 64);
                // Counts samples that are not finite or leave 0 to 1 by more than a rounding
                // error, as a half-edited envelope could produce.
                for (double v : block)
                    bad += std::isfinite(v) && v >= -1e-9 && v <= 1.0 + 1e-9 ? 0 : 1;
                ++blocks;
            }
            // The allocation count belongs to the calling thread, so the difference has to be
            // taken here and not after the join.
            allocations = start < 0 ? 0 : YTestThreadAllocationCount() - start;
        });
    YBitmap bitmap;
    for (int i = 0; i < 60; ++i)
    {
        f.PaintInto(bitmap);
        const YVector2DT<int> at = f.Pixel(f.Envelope()[1].x, f.Envelope()[1].y);
        f.Send(YControlMessageType::LeftDown, at, YModifierLeft);
        // Alternates 7 pixels right and left, with -1, 0 or 1 vertically, so the middle point
        // keeps changing but stays far from its neighbours.
        f.Send(YControlMessageType::MouseMove, {at.x + (i % 2 == 0 ? 7 : -7), at.y + (i % 3) - 1},
               YModifierLeft);
        f.Send(YControlMessageType::LeftUp, at);
    }
    // Painting may finish before the other thread has got going. Waiting for ten blocks makes sure
    // that the allocation count was started after the first one and spans several more.
    while (blocks.load() < 10)
        std::this_thread::yield();
    stop = true;
    modulator.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(f.Envelope().GetCount(), 3);
}

TEST(YEnvelopeGraphTest, PresetsRoundTripTheEnvelopeKeepItsRangesAndAnnounceTheChange)
{
    GraphFixture f;
    f.Add(0.0, 0.25, YEnvelope::Free);
    f.Add(1.0, 0.75);
    YXmlItem preset("Preset");
    ASSERT_TRUE(f.graph.SavePreset(preset, 0, nullptr, true));
    EXPECT_EQ(preset.GetAttribute("maxx", YString()).ToDouble(), 1.0);
    f.Envelope().points.Clear();
    // The range is changed between saving and loading: the load must bring back the points but
    // leave maxY at 2, and the height 0.75 must return as it is, not scaled to 1.5.
    f.Envelope().maxY = 2.0;
    const int before = f.counter.count;
    ASSERT_TRUE(f.graph.LoadPreset(preset, nullptr));
    ASSERT_EQ(f.Envelope().GetCount(), 2);
    EXPECT_EQ(f.Envelope()[0].type, YEnvelope::Free);
    EXPECT_EQ(f.Envelope()[1].y, 0.75);
    EXPECT_EQ(f.Envelope().maxY, 2.0);
    EXPECT_EQ(f.counter.count, before + 1);

    YEnvelopeGraphPresetManager manager;
    manager.Initialize(&f.graph, nullptr);
    EXPECT_EQ(manager.FamilyId, "yenvelope");
    EXPECT_EQ(manager.Owner, &f.graph);
}

TEST(YEnvelopeGraphTest, UnitCountsFromThreeToAHundredInstallIntegerAxesAndOthersClearThem)
{
    struct Case
    {
        int32_t units;
        bool installed;
        const char* last;
    };
    // Pairs on both sides of each limit: 2 and 3, 100 and 101. With 3 units there are three marks,
    // the last reading "3".
    const Case cases[] = {{2, false, ""}, {3, true, "3"}, {100, true, "100"}, {101, false, ""}};
    for (const Case& c : cases)
    {
        GraphFixture f;
        f.Envelope().overrideUnitsX = c.units;
        f.Envelope().overrideUnitsY = c.units;
        f.graph.OnResize(&f.editor);
        EXPECT_EQ(f.editor.OverrideRendererX != nullptr, c.installed) << c.units;
        EXPECT_EQ(f.editor.OverrideRendererY != nullptr, c.installed) << c.units;
        if (c.installed)
        {
            // The cast is valid just for the cases where a list renderer is installed; in the
            // others the pointer is expected to be null.
            const std::vector<YAxisMark> marks =
                static_cast<YAxisRendererList*>(f.editor.OverrideRendererX)->GetMarks();
            EXPECT_EQ(marks.size(), size_t(c.units));
            EXPECT_EQ(marks.back().content.GetText(), YString(c.last));
        }
    }
}

TEST(YEnvelopeGraphTest, PresetRowsShowTheNameAndAThumbnailOfTheCurveInTheCurrentRangesOnAFaintFrame)
{
    YHeadlessWindows gui;
    YShotStyle shotStyle(gui);
    YPresetDataFolders folders;
    GraphFixture f;
    YEnvelopeGraphPresetManager manager;
    manager.Initialize(&f.graph, nullptr);
    // "Rise" climbs from the bottom left to the top right, "Fall" comes down from the top left.
    f.Add(0.0, 0.0, YEnvelope::Free);
    f.Add(1.0, 1.0, YEnvelope::Free);
    manager.AddPreset(YString("Rise"));
    f.Envelope()[0].y = 1.0;
    f.Envelope()[1].y = 0.0;
    manager.AddPreset(YString("Fall"));
    // Leaves a single point at 0.5, unlike either preset, so the check after the rows are drawn
    // would notice a preset left behind in the envelope.
    f.Envelope().points.Clear();
    f.Add(0.0, 0.5);

    std::vector<YContent> rows;
    manager.CollectTopLevelPresets(nullptr, rows, 10);
    ASSERT_EQ(rows.size(), 2u);
    const YColor frameColour = YGetDefaultStyle()->GetColor(4, nullptr, 0);
    // Scales the style colour's alpha to about an eighth: an opaque 255 gives (256 * 32) >> 8 =
    // 32.
    const uint8_t frameAlpha = uint8_t(((frameColour.alpha + 1) * 32) >> 8);
    const char* const names[] = {"Rise", "Fall"};
    for (int row = 0; row < 2; ++row)
    {
        EXPECT_EQ(YTestText(rows[size_t(row)].GetText()), names[row]);
        const auto* thumbnail = static_cast<const YBitmap*>(rows[size_t(row)].GetData().image.pointer);
        ASSERT_NE(thumbnail, nullptr) << names[row];
        ASSERT_EQ(thumbnail->GetSize(), (YVector2DT<int>{48, 48}));
        YSaveScreenshot(*thumbnail, std::string("envelopegraph-presetrow-") + names[row]);
        const auto at = [&](int x, int y) { return int(thumbnail->GetPixels()[y * 48 + x].alpha); };
        for (const YVector2DT<int> p : {YVector2DT<int>{0, 0}, {47, 0}, {0, 47}, {47, 47}, {0, 20}, {47, 30}})
            EXPECT_EQ(at(p.x, p.y), frameAlpha) << names[row] << " " << p.x << "," << p.y;
        // Inside the frame, sample k at column k + 1 and row 46 - 46 v: the curve along its diagonal,
        // nothing in the other two corners.
        for (int x : {4, 24, 43})
            EXPECT_GT(at(x, row == 0 ? 47 - x : x - 1), 100) << names[row] << " " << x;
        EXPECT_EQ(at(6, row == 0 ? 6 : 41), 0) << names[row];
        EXPECT_EQ(at(41, row == 0 ? 41 : 6), 0) << names[row];
    }
    // Drawing the rows leaves the envelope as it was.
    ASSERT_EQ(f.Envelope().GetCount(), 1);
    EXPECT_EQ(f.Envelope()[0].y, 0.5);

    // The preset window lists them with their thumbnails.
    std::unique_ptr<YWindow> opener = gui.MakeWindow({40, 40}, {300, 200});
    opener->ShowWindow();
    YControl* presets = manager.OpenPresetWindow(opener.get(), true);
    ASSERT_NE(presets, nullptr);
    YShootDialog(gui, *presets, "envelopegraph-presets");
    presets->HandleWindowHidden();
    opener->HandleWindowHidden();
}

TEST(YEnvelopeGraphTest, DocumentingTheEditorDocumentsTheGraphsContextMenu)
{
    YHeadlessWindows gui;
    YShotStyle shotStyle(gui);
    std::unique_ptr<YWindow> window = gui.MakeWindow({100, 100}, {420, 260});
    auto* editor = new YGraphEditor(window.get(), YString("graph"));
    window->SetClientControl(editor);
    YEnvelopeGraph graph;
    graph.GetEnvelope()->AddPoint(0.0, 0.2, 0x0C);
    graph.GetEnvelope()->AddPoint(1.0, 0.8, 0x0C);
    editor->AddGraph(&graph, true);
    window->ShowWindow();
    gui.Tick();
    // A static setting shared by the whole process: it is 0 here so that the test does not wait,
    // and is put back to 2500 below for whatever runs next.
    YDocumentationContext::SettleMilliseconds = 0;
    YMemoryStream page;
    {
        YDocumentationContext context(&page);
        context.depth = 1;
        editor->GenerateDoc(&context);
        ASSERT_EQ(context.documentedWindows.GetCount(), 1);
        EXPECT_EQ(YTestText(context.documentedWindows[0]), "EnvelopeMenu");
    }
    YDocumentationContext::SettleMilliseconds = 2500;
    // Built from pointer and size, so it does not depend on the stream's data ending in a zero
    // byte.
    const std::string written(static_cast<const char*>(page.GetData()), size_t(page.GetSize()));
    EXPECT_NE(written.find("<div class=\"subwindow\">"), std::string::npos) << written;
    EXPECT_NE(written.find("<h1>Envelope graph menu</h1>"), std::string::npos) << written;
    // The menu went again and left the envelope's two points.
    for (const YControl* open : YWindowsInstance->GetWindows())
        EXPECT_NE(YTestText(open->Id), "EnvelopeMenu");
    EXPECT_EQ(graph.GetEnvelope()->GetCount(), 2);
    editor->RemoveGraph(&graph);
    window->HandleWindowHidden();
}
