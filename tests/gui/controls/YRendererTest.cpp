// Tests of the renderers: merging repaint rectangles, cached bitmaps and painting a small tree.
#include "gui/controls/YRenderer.h"

#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/YScreenshot.h"
#include "graphics/drawing/YRecordingDrawer.h"
#include "gui/YTestStyle.h"
#include "gui/controls/YControl.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Records the window drawer requests and hands out a bitmap drawer on a window bitmap.
class RecordingSeams : public YControlSeams
{
public:
    // Declared before the drawer, which takes its address: members are built in order and
    // destroyed in reverse, so the bitmap outlives the drawer.
    YBitmap windowBitmap;
    YDrawerToYBitmap drawer{&windowBitmap};
    int drawerRequests = 0;

    // The control that asks is ignored: each request gets the same drawer, so the whole tree lands
    // on one bitmap that the test can read back.
    YDrawer* GetWindowDrawer(YControl*) override
    {
        ++drawerRequests;
        // The drawer is shared between requests, so a clip rectangle left by the previous control
        // could cut off the next one's painting.
        windowBitmap.ResetClipRect();
        return &drawer;
    }
};

// Hands out one recording drawer as the window's drawer (the GPU renderer's target).
class RecordingWindowSeams : public YControlSeams
{
public:
    YRecordingDrawer drawer;
    YDrawer* GetWindowDrawer(YControl*) override { return &drawer; }
};

// Installs the seams for the length of a block. The destructor sets null, not the previous seams,
// so nested scopes would lose the outer ones. Declare it after the seams object, so that they are
// uninstalled before the object is destroyed.
class SeamsScope
{
public:
    explicit SeamsScope(YControlSeams* seams) { YSetControlSeams(seams); }
    ~SeamsScope() { YSetControlSeams(nullptr); }
};

// Paints a filled circle in its own colour over the style's background.
class Dot : public YControl
{
public:
    using YControl::YControl;
    void Paint(YDrawer& drawer) override
    {
        const YVector2DT<int> s = GetEffectiveSize();
        // The smaller side sets the radius: a 40 x 40 control gets centre (20, 20) and radius 17,
        // which leaves its corners in the background colour.
        drawer.FillCircle({s.x / 2, s.y / 2}, std::min(s.x, s.y) / 2 - 3, YColor(250, 250, 240),
                          YColorOp::Copy);
    }
};

// Paints one 10 x 10 square at its own top-left corner.
class Square : public YControl
{
public:
    using YControl::YControl;
    void Paint(YDrawer& drawer) override
    {
        // Right and bottom are inclusive, so 0 to 9 covers ten pixels.
        drawer.FillRectangle({0, 0, 9, 9}, YColor(200, 10, 10), YColorOp::Copy);
    }
};

// Pixels are stored row by row: in a bitmap 240 wide, (8, 150) is index 150 * 240 + 8 = 36008.
// Nothing checks the range, so x and y must lie inside the bitmap.
YColor Pixel(const YBitmap& b, int x, int y)
{
    return b.GetPixels()[y * b.GetWidth() + x];
}

// Paints a control before its children, because they lie on top of it. The rectangle is in the
// control's own coordinates with inclusive edges, hence the - 1.
void PaintTree(YControl* c)
{
    c->Window->Renderer->Paint(c, {0, 0, c->Size.x - 1, c->Size.y - 1});
    for (YControl* child : c->Children)
        PaintTree(child);
}
} // namespace

TEST(YRendererTest, MergeGrowsThePendingRectangleOnlyWhenSomethingIsNew)
{
    YControl c(nullptr, YString("c"));
    c.PaintingInfo.InvalidRect = {0, 0, 9, 9};
    // This rectangle lies wholly inside the pending one, so the merge reports nothing new and
    // leaves the flag at 0.
    EXPECT_FALSE(YRenderer::MergeInvalidRect(&c, {5, 5, 8, 8}));
    EXPECT_EQ(c.PaintingInfo.HasInvalidRect, 0);
    // The union takes the outermost edge on each side: left -4 and bottom 12 come from the new
    // rectangle, top 0 and right 9 from the pending one.
    EXPECT_TRUE(YRenderer::MergeInvalidRect(&c, {-4, 2, 3, 12}));
    EXPECT_EQ(c.PaintingInfo.InvalidRect, (YRectT<int>{-4, 0, 9, 12}));
    EXPECT_EQ(c.PaintingInfo.HasInvalidRect, 1);
}

TEST(YRendererTest, MergeTakesTheRectangleWholeWhenNoneIsPendingAndIgnoresEmptyOnes)
{
    YControl c(nullptr, YString("c"));
    // With nothing pending the rectangle is taken as it is; a union with {0, 0, 0, 0} would have
    // given {0, 0, 5, 6}.
    EXPECT_TRUE(YRenderer::MergeInvalidRect(&c, {3, 4, 5, 6}));
    EXPECT_EQ(c.PaintingInfo.InvalidRect, (YRectT<int>{3, 4, 5, 6}));
    // Left 50 is beyond right 40, so this is empty. The result is true although the pending
    // rectangle stays the same, so true alone does not mean that it grew.
    EXPECT_TRUE(YRenderer::MergeInvalidRect(&c, {50, 50, 40, 40}));
    EXPECT_EQ(c.PaintingInfo.InvalidRect, (YRectT<int>{3, 4, 5, 6}));
}

TEST(YRendererTest, AnEmptyControlCarriesItsRectangleToTheNearestCachedAncestor)
{
    YControl window(nullptr, YString("w"));
    window.MakeWindow();
    window.Renderer = std::make_unique<YRenderer_YBitmap>();
    window.VisibleRect = {0, 0, 99, 99};
    YControl* empty = new YControl(&window, YString("e"));
    empty->ControlType = int32_t(YControlType::Empty);
    empty->Position = {10, 20};
    // The rectangle moves by the empty control's position to {10, 20, 210, 25}, then the window's
    // visible rectangle cuts the right edge to 99.
    EXPECT_TRUE(window.Renderer->InvalidateRect(empty, {0, 0, 200, 5}));
    EXPECT_EQ(window.PaintingInfo.InvalidRect, (YRectT<int>{10, 20, 99, 25}));
}

TEST(YRendererTest, TheCacheBitmapIsOwnedByTheTagSetAndSizedToThePaintSize)
{
    YControl c(nullptr, YString("c"));
    c.Size = {30, 20};
    YBitmap* cache = YRenderer_YBitmap::GetCacheBitmap(&c);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->GetSize(), (YVector2DT<int>{30, 20}));
    EXPECT_EQ(Pixel(*cache, 0, 0), YColor(0, 0, 0, 255));
    c.Flags.Set(Collapsed);
    c.CollapsedSize = {0, 12};
    EXPECT_EQ(YRenderer_YBitmap::GetCacheBitmap(&c), cache);
    // A zero in the collapsed size keeps the normal extent, so the width stays 30 and the height
    // becomes 12. The bitmap is resized in place, as the unchanged pointer shows.
    EXPECT_EQ(cache->GetSize(), (YVector2DT<int>{30, 12}));
    // A fresh renderer can release the cache because the bitmap hangs on the control's tags, not
    // on the renderer. The local pointer must not be used after this.
    YRenderer_YBitmap().ReleaseCache(&c);
    EXPECT_EQ(c.Tags.Find(YRenderer_YBitmap::kCacheTag), nullptr);
}

TEST(YRendererTest, AFullTagSetPaintsThroughATemporaryBitmap)
{
    YControl c(nullptr, YString("c"));
    c.Size = {8, 8};
    for (uint32_t tag = 1; tag <= 16; ++tag)
        ASSERT_TRUE(c.Tags.SetValue(tag, 0));
    // Sixteen values fill the tag set, so there is no slot left for a cache and the one-argument
    // form returns null.
    EXPECT_EQ(YRenderer_YBitmap::GetCacheBitmap(&c), nullptr);
    YBitmap temporary;
    // The two-argument form falls back to the caller's bitmap and sizes it, so painting still has
    // a target.
    EXPECT_EQ(&YRenderer_YBitmap::GetCacheBitmap(&c, temporary), &temporary);
    EXPECT_EQ(temporary.GetSize(), (YVector2DT<int>{8, 8}));
}

TEST(YRendererTest, ASmallTreePaintsThroughTheBitmapRendererIntoTheWindow)
{
    YTestStyle style;
    // These three values fix the positions checked below: 6 pixels of frame, and 6 between the
    // panel and the grid.
    style.layoutSpace = 6;
    style.gridSpace = 6;
    style.frame = 6;
    YDefaultStyleScope styleScope(&style);
    RecordingSeams seams;
    SeamsScope seamsScope(&seams);
    seams.windowBitmap.SetSize({240, 160});

    YControl window(nullptr, YString("Window"));
    window.MakeWindow();
    window.ControlType = int32_t(YControlType::Window);
    window.Renderer = std::make_unique<YRenderer_YBitmap>();
    window.Size = {240, 160};
    auto* left = new YLayoutLeft(&window);
    YControl* panel = new YControl(&window, YString("Panel"));
    panel->ControlType = int32_t(YControlType::Panel);
    panel->Size = {80, 10};
    panel->LayoutRatio = {0, 100};
    left->AddControl(panel);
    auto* grid = new YLayoutGrid(&window, 2, 0);
    for (int i = 0; i < 4; ++i)
    {
        // Even cells form the first column, 40 wide with ratio 0; odd cells form the second, which
        // stretches.
        YControl* c = new Dot(&window, YString());
        c->ControlType = int32_t(i % 2 == 0 ? YControlType::Static : YControlType::Control);
        c->Size = {i % 2 == 0 ? 40 : 20, 40};
        c->LayoutRatio = {i % 2 == 0 ? 0 : 100, 0};
        grid->AddControl(c);
    }
    YControl* empty = new Dot(panel, YString("Inside"));
    empty->ControlType = int32_t(YControlType::Empty);
    empty->Position = {0, 0};
    empty->Size = {60, 60};
    window.Flags.Set(LayoutDone);
    window.LayoutSubtree();
    PaintTree(&window);
    YSaveScreenshot(seams.windowBitmap, "controls-renderer-tree");

    // One request each for the window, the panel and the four dots; the empty control inside the
    // panel makes none.
    EXPECT_EQ(seams.drawerRequests, 6);
    // The panel fills the left column inside the window's frame, the grid's first cell starts after it.
    EXPECT_EQ(panel->WindowOrigin, (YVector2DT<int>{6, 6}));
    // The width keeps its 80 because of ratio 0, while the height stretches from 10 to 160 - 6 - 6
    // = 148.
    EXPECT_EQ(panel->Size, (YVector2DT<int>{80, 148}));
    EXPECT_EQ(Pixel(seams.windowBitmap, 1, 1), YColor(40, 44, 52));
    EXPECT_EQ(Pixel(seams.windowBitmap, 8, 150), YColor(70, 90, 120));
    // The frame, the panel and the gap add up to 6 + 80 + 6 = 92.
    EXPECT_EQ(window.Children[1]->WindowOrigin, (YVector2DT<int>{92, 6}));
    EXPECT_EQ(Pixel(seams.windowBitmap, 93, 7), YColor(120, 170, 110));
    // The empty control has no cache and paints nothing of its own.
    EXPECT_EQ(empty->Tags.Find(YRenderer_YBitmap::kCacheTag), nullptr);
    // The dot in the middle of the second grid cell.
    const YControl* second = window.Children[2];
    EXPECT_EQ(Pixel(seams.windowBitmap, second->WindowOrigin.x + second->Size.x / 2,
                    second->WindowOrigin.y + second->Size.y / 2),
              YColor(250, 250, 240));
}

TEST(YRendererTest, TheDirectRendererPaintsAtTheWindowPositionAndSkipsEmptyControlsAsTheBitmapRendererDoes)
{
    YTestStyle style;
    YDefaultStyleScope styleScope(&style);
    RecordingWindowSeams seams;
    SeamsScope seamsScope(&seams);
    YControl window(nullptr, YString("Window"));
    window.MakeWindow();
    window.Size = {300, 200};
    struct Case
    {
        YControlType type;
        bool painted;
    };
    const Case cases[] = {{YControlType::Control, true},
                          {YControlType::Static, true},
                          {YControlType::NoBackground, true},
                          {YControlType::Empty, false}};
    for (const Case& c : cases)
        for (bool direct : {true, false})
        {
            // A new control for each run, so that no cache made by one renderer is there for the
            // next.
            Square* square = new Square(&window, YString("Square"));
            square->ControlType = int32_t(c.type);
            square->Size = {20, 20};
            // No layout runs in this test, so the position in the window is set by hand.
            square->WindowOrigin = {100, 40};
            std::unique_ptr<YRenderer> renderer;
            if (direct)
                renderer = std::make_unique<YRenderer_ToWindow>();
            else
                renderer = std::make_unique<YRenderer_YBitmap>();
            seams.drawer.calls.clear();
            renderer->Paint(square, {0, 0, 19, 19});
            bool reached = false;
            // The two renderers leave different traces: the direct one shows the square's own fill
            // moved to (100, 40), the bitmap one a copy of the whole 20 x 20 control. Comparing
            // rfind at position 0 with 0 tests for a prefix, so the rest of the call text is free.
            for (const std::string& call : seams.drawer.calls)
                reached |= call.rfind("FillRectangle (100, 40, 109, 49) (200, 10, 10, 255)", 0) == 0 ||
                           call.rfind("BitBlt (100, 40, 119, 59)", 0) == 0;
            EXPECT_EQ(reached, c.painted) << int(c.type) << (direct ? " direct" : " bitmap");
            if (!c.painted)
            {
                // Stricter than the check above: not even a background or another call may reach
                // the window.
                EXPECT_TRUE(seams.drawer.calls.empty()) << (direct ? "direct" : "bitmap");
            }
            delete square;
        }
}
