// Tests of YControl: ids, the tree and its teardown, flags, effective sizes, placement and sizing.
#include "gui/controls/YControl.h"

#include "core/YException.h"
#include "core/events/YEventProcessor.h"
#include "core/sync/YERWLock.h"
#include "gui/YTestStyle.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YCheckGrid.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YZoomer.h"
#include "gui/widgets/piano/YPiano.h"
#include "gui/widgets/tabs/YTabSet.h"
#include "gui/widgets/values/YKnob.h"
#include "gui/widgets/values/YTracker.h"
#include "gui/widgets/values/YValueButton.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
std::string Text(const YString& s)
{
    return YTestText(s);
}

// Counts destructions so a test sees the subtree go.
class CountedControl : public YControl
{
public:
    // The counter is held by reference and written in the destructor, so it has to outlive the
    // control.
    CountedControl(YControl* parent, const char* id, int& deaths)
        : YControl(parent, YString(id))
        , m_deaths(deaths)
    {
    }
    ~CountedControl() override { ++m_deaths; }

private:
    int& m_deaths;
};
} // namespace

TEST(YControlTest, AnonymousControlsAreNamedByTheProcessCounter)
{
    // Peeking does not use up a number. The first unnamed control then gets this value and the
    // second the next, provided no other unnamed control is created in between.
    const int32_t next = YControl::PeekIdCounter();
    YControl a(nullptr, YString());
    YControl b(nullptr, YString());
    EXPECT_EQ(Text(a.Id), std::to_string(next));
    EXPECT_EQ(Text(b.Id), std::to_string(next + 1));
}

TEST(YControlTest, ConstructionAppliesTheDefaults)
{
    YControl c(nullptr, YString("c"));
    EXPECT_TRUE(c.IsWindow());
    // A control without a parent counts as a window, but it has no lock until MakeWindow is
    // called.
    EXPECT_EQ(c.GetLock(), nullptr);
    for (int bit : {Visible, HelpKeys, Enabled, TabStop, CloseOnEscape, StretchX, StretchY, TopLevel,
                    AdaptSize, AutoSize, LayoutsSize, ContentEnabled, TakesMouse, UpperCaseText, TextShadow})
        EXPECT_TRUE(c.Flags.Get(bit)) << bit;
    for (int bit : {Collapsed, InLayout, LayoutDone, Initialized, Plastic, OverlayControl, Arranged})
        EXPECT_FALSE(c.Flags.Get(bit)) << bit;
    EXPECT_EQ(c.LayoutRatio.x, 100);
    // The largest 32-bit signed value, so the height is not limited by default.
    EXPECT_EQ(c.MaximalSize.y, 0x7fffffff);
    EXPECT_EQ(c.ControlType, int32_t(YControlType::Control));
    // The four low bits are set, among them 8, which belongs to the help button.
    EXPECT_EQ(c.CaptionButtonFlags, 15);
    EXPECT_EQ(c.ResizeBorder, 6);
    EXPECT_EQ(c.LayoutPlacement, 1);
}

TEST(YControlTest, IdPathJoinsCutIdsRootFirstSkippingEmptyOnes)
{
    YControl editor(nullptr, YString("Editor"));
    YControl middle(&editor, YString("x"));
    // Emptied after construction, because an empty id given to the constructor is replaced by a
    // number from the counter.
    middle.Id = YString();
    YControl gain(&middle, YString("Gain"));
    // Each id is cut to two characters: "Editor" gives "Ed" and "Gain" gives "Ga". The empty one
    // between them is left out together with its separator, so there is no double underscore.
    EXPECT_EQ(Text(gain.GetIdPath(2)), "Ed_Ga");
    YControl window(nullptr, YString("Window"));
    YControl anonymous(&window, YString("y"));
    anonymous.Id = YString();
    YControl knob(&anonymous, YString("Knob"));
    EXPECT_EQ(Text(knob.GetIdPath(3)), "Win_Kno");
}

TEST(YControlTest, DeletingAWindowDeletesItsSubtreeAndChildrenLeaveTheirParent)
{
    int deaths = 0;
    auto* window = new CountedControl(nullptr, "w", deaths);
    window->MakeWindow();
    auto* panel = new CountedControl(window, "p", deaths);
    new CountedControl(panel, "a", deaths);
    auto* b = new CountedControl(panel, "b", deaths);
    // The window is known to controls at every depth here, not only to its direct children.
    EXPECT_EQ(b->Window, window);
    delete b;
    // A child deleted directly takes itself out of its parent's list. If it stayed there, deleting
    // the window would delete it a second time.
    EXPECT_EQ(panel->Children.size(), 1u);
    delete window;
    // One death from deleting b, and three from deleting the window: the window, the panel and a.
    EXPECT_EQ(deaths, 4);
}

TEST(YControlTest, DeleteChildrenFromAnIndexKeepsStyleDecorations)
{
    YControl parent(nullptr, YString("p"));
    YControl* a = new YControl(&parent, YString("a"));
    YControl* b = new YControl(&parent, YString("b"));
    YControl* decoration = new YControl(&parent, YString("d"));
    decoration->Flags.Set(StyleDecoration);
    new YControl(&parent, YString("c"));
    // Deleting starts at index 2. The decoration stands there and is passed over, while "c" behind
    // it goes. The result is false because no focused control was among the deleted ones.
    EXPECT_FALSE(parent.DeleteChildren(2));
    ASSERT_EQ(parent.Children.size(), 3u);
    EXPECT_EQ(parent.Children[0], a);
    EXPECT_EQ(parent.Children[1], b);
    EXPECT_EQ(parent.Children[2], decoration);
}

TEST(YControlTest, DeleteChildrenLetsEachChildsDestructorReachItsOwnChildren)
{
    // A control whose destructor still talks to its children (as editors holding a graph do).
    class Holder : public YControl
    {
    public:
        Holder(YControl* parent, size_t& seen)
            : YControl(parent, YString("h"))
            , m_seen(seen)
        {
            new YControl(this, YString("inner"));
        }
        // The destructor of the derived class runs before that of YControl, so the inner control
        // must still be in the list at this point. If DeleteChildren cleared the lower levels
        // first, the size noted here would be 0.
        ~Holder() override { m_seen = Children.size(); }

    private:
        // Written while the holder is being destroyed, so it refers to a variable of the test and
        // not to a member that would be gone.
        size_t& m_seen;
    };
    size_t seen = 0;
    YControl parent(nullptr, YString("p"));
    new Holder(&parent, seen);
    parent.DeleteChildren(0);
    EXPECT_EQ(seen, 1u);
    EXPECT_TRUE(parent.Children.empty());
}

TEST(YControlTest, DeleteChildrenReportsAFocusedGrandchildAndClearsTheWindowsFocus)
{
    YControl window(nullptr, YString("w"));
    window.MakeWindow();
    YControl* panel = new YControl(&window, YString("p"));
    YControl* field = new YControl(panel, YString("f"));
    // Focus is kept in two ways: the window knows the focused control itself, and each level's
    // FocusPath names the next control on the way down to it, here window, panel, field.
    window.FocusedControl = field;
    window.FocusPath = panel;
    panel->FocusPath = field;
    // The focused control is two levels down, so deleting the panel must look through its whole
    // subtree to return true and to clear the window's pointer.
    EXPECT_TRUE(window.DeleteChildren(0));
    EXPECT_EQ(window.FocusedControl, nullptr);
    EXPECT_TRUE(window.Children.empty());
}

TEST(YControlTest, DeleteChildrenEndsACaptureHeldInADeletedSubtree)
{
    // The capture is held by the deleted child itself, or by a control below it.
    for (const bool byGrandchild : {false, true})
    {
        SCOPED_TRACE(byGrandchild ? "grandchild" : "child");
        YControl window(nullptr, YString("w"));
        window.MakeWindow();
        YControl* box = new YControl(&window, YString("box"));
        YControl* child = new YControl(box, YString("child"));
        YControl* holder = byGrandchild ? new YControl(child, YString("grandchild")) : child;
        // Capturing also marks the way from the window to the holder. Each CapturePath names the
        // next control down, so the window's points to the box and not to the holder.
        holder->CaptureMouse();
        ASSERT_TRUE(holder->HoldsCapture());
        ASSERT_EQ(window.CapturePath, box);
        box->DeleteChildren(0);
        EXPECT_FALSE(box->HoldsCapture());
        // Deleting starts at the box, yet the window above it must drop its link as well.
        // Otherwise mouse messages would still be led towards a deleted control.
        EXPECT_EQ(window.CapturePath, nullptr);
        EXPECT_EQ(box->CapturePath, nullptr);
    }
}

TEST(YControlTest, DeletingAWindowClosesTheWindowsItOwns)
{
    YHeadlessWindows gui;
    auto owner = gui.MakeWindow({0, 0}, {200, 150});
    // The test holds this window through its own pointer. Deleting the owner therefore closes it
    // but does not delete it, and its state can be checked afterwards.
    auto owned = gui.MakeWindow({40, 40}, {80, 60}, owner.get());
    YClickLog log;
    log.Watch(*owned);
    owner->ShowWindow();
    owned->ShowWindow();
    gui.Pump();
    // The native handle is taken while the window is shown, so the display can be asked about the
    // same native window after the close.
    const uint64_t native = gui.system->GetNativeWindow(owned.get());
    ASSERT_TRUE(gui.display->FindWindow(native)->shown);
    owner.reset();
    gui.Pump();
    // The owned window lives on, so its pointer to the deleted owner has to be cleared.
    EXPECT_EQ(owned->Owner, nullptr);
    EXPECT_FALSE(owned->Flags.Get(Shown));
    EXPECT_FALSE(gui.display->FindWindow(native)->shown);
    // The closing is announced like a normal one, and only once.
    EXPECT_EQ(log.log, (std::vector<std::string>{"close"}));
}

TEST(YControlTest, ADyingControlClearsWhatItsWindowAndAncestorsKeepOfIt)
{
    YControl window(nullptr, YString("w"));
    window.MakeWindow();
    YControl* panel = new YControl(&window, YString("p"));
    YControl* field = new YControl(panel, YString("f"));
    // The field is entered by hand in the places that keep bare pointers to a control: the
    // window's focus and default controls, and the panel's focus and capture paths. After the
    // delete each of them would dangle if it were not cleared.
    window.FocusedControl = field;
    window.FocusPath = panel;
    panel->FocusPath = field;
    panel->CapturePath = field;
    window.DefaultControls.push_back(field);
    delete field;
    EXPECT_EQ(window.FocusedControl, nullptr);
    EXPECT_EQ(panel->FocusPath, nullptr);
    EXPECT_EQ(panel->CapturePath, nullptr);
    EXPECT_TRUE(window.DefaultControls.empty());
}

namespace
{
// The focus ring from `start`, each step checked to be linked both ways (at most `limit` controls).
std::vector<YControl*> FocusRing(YControl* start, size_t limit = 16)
{
    // The start is added before the comparison, so a ring of one control gives just that control.
    // The limit ends the walk when the links lead into a loop that does not pass the start again;
    // the comparison with the expected list then fails instead of the test hanging.
    std::vector<YControl*> ring;
    YControl* x = start;
    do
    {
        ring.push_back(x);
        EXPECT_EQ(x->NextInFocusChain->PreviousInFocusChain, x) << Text(x->Id);
        x = x->NextInFocusChain;
    } while (x != start && ring.size() < limit);
    return ring;
}
} // namespace

TEST(YControlTest, TheFocusRingKeepsNoLinkToControlsDeletedOrLinkedIntoAnotherRing)
{
    // Created with new so that the test can delete it at the end, when its ring also contains the
    // panel's former ring.
    auto* window = new YControl(nullptr, YString("w"));
    window->MakeWindow();
    YControl* panel = new YControl(window, YString("p"));
    new YControl(panel, YString("a"));
    new YControl(panel, YString("b"));
    YControl* c = new YControl(window, YString("c"));
    YControl* e = new YControl(window, YString("e"));
    window->InitFocusChain();
    // The ring follows the tree depth first, with a parent before its children: after the panel
    // come its two children, and only then c and e.
    EXPECT_EQ(FocusRing(window),
              (std::vector<YControl*>{window, panel, panel->Children[0], panel->Children[1], c, e}));

    // Emptying the panel takes it and its children out of the ring; a ring built over it later
    // leaves the window's ring alone.
    panel->DeleteChildren(0);
    // A new child does not join a ring by itself. The panel and d are linked only by the
    // InitFocusChain that follows, and that ring is closed in itself.
    YControl* d = new YControl(panel, YString("d"));
    panel->InitFocusChain();
    EXPECT_EQ(FocusRing(panel), (std::vector<YControl*>{panel, d}));
    // Had the panel kept its old links, building its ring would have rewritten the neighbours in
    // the window's ring, and the walk would leave it or stop matching in both directions.
    EXPECT_EQ(FocusRing(window), (std::vector<YControl*>{window, c, e}));

    delete c;
    // The neighbours of the deleted control are joined to each other, so window and e now follow
    // each other both ways.
    EXPECT_EQ(FocusRing(window), (std::vector<YControl*>{window, e}));
    // Rebuilding the window's ring takes the panel's own ring in again.
    window->InitFocusChain();
    EXPECT_EQ(FocusRing(window), (std::vector<YControl*>{window, panel, d, e}));
    delete window;
}

TEST(YControlTest, MoveChildrenToReplacesTheTargetsChildren)
{
    YControl source(nullptr, YString("s"));
    YControl target(nullptr, YString("t"));
    // Only the target is made a window, so the moved control's Window shows that moving also
    // updates what the control knows about its window.
    target.MakeWindow();
    new YControl(&target, YString("old"));
    YControl* moved = new YControl(&source, YString("m"));
    // A layout enters itself in the list of the control it is created for. It has to move along
    // with the children, which the count of the target's layouts checks.
    new YLayoutLeft(&source);
    source.MoveChildrenTo(&target, true);
    // One child is left: "old" has gone and the moved one has taken its place.
    ASSERT_EQ(target.Children.size(), 1u);
    EXPECT_EQ(target.Children[0], moved);
    EXPECT_EQ(moved->Parent, &target);
    EXPECT_EQ(moved->Window, &target);
    EXPECT_EQ(target.Layouts.size(), 1u);
    EXPECT_TRUE(source.Children.empty());
}

TEST(YControlTest, VisibilityOnScreenUsesTheEffectiveSize)
{
    YControl c(nullptr, YString("c"));
    // One side of zero is enough to make a control invisible on screen, although its Visible flag
    // is set.
    c.Size = {0, 5};
    EXPECT_FALSE(c.IsVisibleOnScreen());
    c.Size = {80, 100};
    c.CollapsedSize = {0, 12};
    c.Flags.Set(Collapsed);
    // A zero in CollapsedSize keeps that side of the normal size: the width stays 80, while the
    // height becomes 12.
    EXPECT_EQ(c.GetEffectiveSize(), (YVector2DT<int>{80, 12}));
    EXPECT_TRUE(c.IsVisibleOnScreen());
    c.Flags.Clear(Collapsed);
    c.Flags.Set(CollapseWhenSwitchedOff);
    c.Flags.Clear(ContentEnabled);
    // The Collapsed flag is clear here. With CollapseWhenSwitchedOff a control also counts as
    // collapsed while its content is switched off, so callers need IsCollapsed and not the flag
    // alone.
    EXPECT_TRUE(c.IsCollapsed());
}

TEST(YControlTest, EffectiveEnablingFollowsAncestorsAndTheContentSwitch)
{
    YControl parent(nullptr, YString("p"));
    YControl child(&parent, YString("c"));
    EXPECT_TRUE(child.IsEffectivelyEnabled());
    // Switching off the parent's content disables the child without touching the child's own
    // flags.
    parent.Flags.Clear(ContentEnabled);
    EXPECT_FALSE(child.IsEffectivelyEnabled());
    child.Flags.Set(IgnoresParentContentSwitch);
    EXPECT_TRUE(child.IsEffectivelyEnabled());
    // The exemption covers only the content switch. A parent that is itself disabled still
    // disables the child.
    parent.Flags.Clear(Enabled);
    EXPECT_FALSE(child.IsEffectivelyEnabled());
}

TEST(YControlTest, PlaceAlongAxisCentresKeepsOrStretches)
{
    YControl c(nullptr, YString("c"));
    int32_t length = 31;
    // The range 0 to 99 is 100 long. A length of 31 leaves 69, and half of it, rounded down, is
    // the start 34. The border of 3 does not matter when centring.
    EXPECT_EQ(YControl::PlaceAlongAxis(&c, 0, 3, 0, 99, false, false, length), 34);
    EXPECT_EQ(length, 31);
    // With a ratio of 100 the control fills the range between its borders: it starts at 3 and is
    // 100 - 2 * 3 = 94 long. The length is passed by reference and is changed here, so it is set
    // again before the next call.
    EXPECT_EQ(YControl::PlaceAlongAxis(&c, 100, 3, 0, 99, false, false, length), 3);
    EXPECT_EQ(length, 94);
    length = 10;
    // The last flag puts the control at the end of the range: 100 - 2 - 10 = 88.
    EXPECT_EQ(YControl::PlaceAlongAxis(&c, 0, 2, 0, 99, false, true, length), 88);
}

TEST(YControlTest, SetSizeWithAZeroSideFallsBackToTheMinimalSize)
{
    YControl c(nullptr, YString("c"));
    c.MinimalSize = {30, 20};
    c.Size = {50, 50};
    // One zero side drops the whole request. The 120 is not used either, and both sides come from
    // the minimal size.
    c.SetSize({0, 120});
    EXPECT_EQ(c.Size, (YVector2DT<int>{30, 20}));
    // Without a zero each side is raised to its minimum separately: 10 becomes 30, while 40 stays.
    c.SetSize({10, 40});
    EXPECT_EQ(c.Size, (YVector2DT<int>{30, 40}));
    c.Flags.Set(Collapsed);
    // While the control is collapsed the request is ignored, so the size it will have when
    // expanded is not overwritten.
    c.SetSize({90, 90});
    EXPECT_EQ(c.Size, (YVector2DT<int>{30, 40}));
}

TEST(YControlTest, AFreeChildOutsideTheClientAreaGetsAnEmptyVisibleRect)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    window.MakeWindow();
    window.Size = {100, 50};
    YControl* child = new YControl(&window, YString("c"));
    // The window ends at x 99, so the child lies wholly to its right.
    child->Position = {120, 10};
    child->Size = {20, 10};
    // The window was placed by hand, so it is marked as laid out before the pass over its subtree.
    window.Flags.Set(LayoutDone);
    window.LayoutSubtree();
    // An empty rectangle is one whose right is less than its left, because both ends are
    // inclusive; equal values would still mean one column. The child is initialized all the same.
    EXPECT_LT(child->VisibleRect.right, child->VisibleRect.left);
    EXPECT_TRUE(child->Flags.Get(Initialized));
    EXPECT_TRUE(window.Flags.Get(Arranged));
}

TEST(YControlTest, TheMinimalSizePassSizesAWindowFromItsLayouts)
{
    YTestStyle style;
    style.layoutSpace = 4;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    window.MakeWindow();
    auto* left = new YLayoutLeft(&window);
    for (int width : {30, 50})
    {
        YControl* c = new YControl(&window, YString());
        c->Size = {width, 20};
        // A ratio of zero and no AutoSize make the control keep the size given above, so the
        // expected sum rests on these numbers only.
        c->LayoutRatio = {0, 0};
        c->Flags.Clear(AutoSize);
        left->AddControl(c);
    }
    window.ComputeMinimalSizes();
    // A column 50 wide and two rows of 20 with one spacing between them; the band's trailing spacing
    // counts only when something follows it.
    EXPECT_EQ(window.MinimalSize, (YVector2DT<int>{50, 44}));
}

TEST(YControlTest, SetStandardSizeTakesTheStylesSizeAndLayoutBorderAndForgetsTheMinimalSize)
{
    YTestStyle style;
    style.standardSize = {40, 20};
    style.standardLayoutBorder = {5, 6};
    YDefaultStyleScope scope(&style);
    YControl control(nullptr, YString("c"));
    // A value different from zero, so that the test can see it being cleared.
    control.MinimalSize = {7, 7};
    control.SetStandardSize();
    EXPECT_EQ(control.Size, (YVector2DT<int>{40, 20}));
    EXPECT_EQ(control.LayoutBorder, (YVector2DT<int>{5, 6}));
    EXPECT_EQ(control.MinimalSize, (YVector2DT<int>{0, 0}));

    // The layout pass's reset of standard sizes sets the size only: a border given in code stays.
    YControl* child = new YControl(&control, YString("child"));
    child->Flags.Set(InLayout);
    child->LayoutBorder = {1, 2};
    child->MinimalSize = {3, 3};
    // Called on the parent, this reaches the child. Unlike SetStandardSize it must leave the
    // border and the minimal size alone, or values set in code would be lost with each layout
    // pass.
    control.ResetStandardSizes();
    EXPECT_EQ(child->Size, (YVector2DT<int>{40, 20}));
    EXPECT_EQ(child->LayoutBorder, (YVector2DT<int>{1, 2}));
    EXPECT_EQ(child->MinimalSize, (YVector2DT<int>{3, 3}));
}

namespace
{
// Grows both ways, so that the window it is the client of may stretch and keeps a height it was given.
class StretchingControl : public YControl
{
public:
    using YControl::YControl;
    int32_t GetStretchFlags() override { return 3; }
};

// A shown window: a top band with a collapsable box holding a 120 x 100 block, and a client below that
// grows both ways.
struct FoldingWindow
{
    explicit FoldingWindow(bool collapsed)
    {
        window = std::make_unique<YWindow>(nullptr, YString("fold"), YString("Fold"), 1);
        // These two are cleared so that neither centring nor saved state has a part in the
        // position and size being compared.
        window->Flags.Clear(MoveToScreenCenter);
        window->Flags.Clear(EnableSaveState);
        box = new YControl(window.get(), YString("box"));
        box->Flags.Set(Collapsable);
        YControl* block = new YControl(box, YString("block"));
        // With a ratio of zero and no AutoSize the block stays at 120 x 100, so expanding the box
        // adds a known height.
        block->Size = {120, 100};
        block->LayoutRatio = {0, 0};
        block->Flags.Clear(AutoSize);
        (new YLayoutTop(box))->AddControl(block);
        (new YLayoutTop(window.get()))->AddControl(box);
        window->SetClientControl(new StretchingControl(window.get(), YString("rest")));
        // The box gets its state before the window is shown, so the first size of the window
        // already takes it into account.
        box->SetCollapsed(collapsed);
        window->ShowWindow();
    }
    std::unique_ptr<YWindow> window;
    YControl* box = nullptr;
};
} // namespace

TEST(YControlTest, AWindowThatGrewWhenABoxExpandedGivesTheGrowthBackWhenItCollapses)
{
    YHeadlessWindows gui;
    FoldingWindow folding(true);
    const YVector2DT<int> before = folding.window->Size;
    folding.box->SetCollapsed(false);
    // The collapsed box is 12 high and the expanded one 100, so the window has to grow by 88.
    EXPECT_EQ(folding.window->Size.y, before.y + 100 - 12);
    // The flag remembers that expanding made the window larger. Collapsing then knows that it may
    // take the same height away again.
    EXPECT_TRUE(folding.box->Flags.Get(GrewWindowOnExpand));
    folding.box->SetCollapsed(true);
    EXPECT_EQ(folding.window->Size, before);
}

TEST(YControlTest, CollapsingWithShrinkWindowOnCollapseGivesTheWindowTheHeightItsContentNeeds)
{
    YHeadlessWindows gui;
    FoldingWindow folding(false);
    // Higher than the content needs, so the drop to 12 below must come from collapsing and not
    // from the size the window had anyway.
    folding.window->SetSize({folding.window->Size.x, 400});
    ASSERT_EQ(folding.window->Size.y, 400);
    folding.box->Flags.Set(ShrinkWindowOnCollapse);
    folding.box->SetCollapsed(true);
    // The collapsed box needs 12, and the client below it adds nothing to the minimal height. This
    // goes beyond giving back what an expansion added: the height set by hand is given up too.
    EXPECT_EQ(folding.window->Size.y, 12);
    EXPECT_EQ(folding.window->Size.y, folding.window->MinimalSize.y);
    EXPECT_FALSE(folding.window->Flags.Get(SaveWindowSize));
}

TEST(YControlTest, AWindowTakesItsLockWhileChanging)
{
    YControl window(nullptr, YString("w"));
    window.MakeWindow();
    ASSERT_NE(window.GetLock(), nullptr);
    // Re-entrant: a change inside a held write lock does not wait.
    YControlLocker outer(&window, YERWLock::ModeWrite);
    window.SetHelp(YString("help"));
    // SetHelp takes and releases the lock inside the outer one. The count is back to 1, so the
    // inner release did not give up the outer hold.
    EXPECT_EQ(window.GetLock()->GetThreadWriteCount(), 1);
}

TEST(YControlTest, SetStateFlagChangesOneFlagUnderTheWindowsWriteLock)
{
    YControl window(nullptr, YString("w"));
    window.MakeWindow();
    auto* child = new YControl(&window, YString("c"));
    // The epoch goes up when the write lock is taken. Comparing it shows that the child locked its
    // window's lock, even though the lock is free again afterwards.
    const uint64_t before = window.GetLock()->GetWriteEpoch();
    child->SetStateFlag(ContentEnabled, false);
    EXPECT_FALSE(child->Flags.Get(ContentEnabled));
    EXPECT_GT(window.GetLock()->GetWriteEpoch(), before);
    // A control outside any window has no lock to take.
    YControl alone(nullptr, YString("a"));
    alone.SetStateFlag(Visible, false);
    EXPECT_FALSE(alone.Flags.Get(Visible));
}

TEST(YControlTest, ThePlasticBaseComputationIsNotImplemented)
{
    // A control that is to be plastic has to override this method, as the class below does. The
    // base version throws.
    YControl c(nullptr, YString("c"));
    EXPECT_THROW(c.ComputePlasticControlSize(0, 10), YException);
}

namespace
{
// A plastic control of constant area: the other side is area / side.
class AreaControl : public YControl
{
public:
    using YControl::YControl;
    // The lower bound of 1 prevents a division by zero. The result is rounded down: 120000 / 1935
    // gives 62.
    int32_t ComputePlasticControlSize(int, int32_t length) override { return 120000 / std::max(length, 1); }
    YVector2DT<int> GetContentSize() override { return {10, 0}; }
};
} // namespace

TEST(YControlTest, ThePlasticAdaptSearchRunsFourStepsAndKeepsTheHighEnd)
{
    // Headless screen 1920 x 1080: the low end starts 10 wide, the high end at the screen's width
    // (1935 x 62); the four steps leave the high end at 117 x 1025, computed by hand from the rules.
    AreaControl c(nullptr, YString("c"));
    // With both values zero the search finds a size itself. The result lies on the control's own
    // curve: 120000 / 117, rounded down, is 1025.
    int32_t w = 0, h = 0;
    c.ComputePlasticAdaptSize(w, h);
    EXPECT_EQ(w, 117);
    EXPECT_EQ(h, 1025);
    // The flag was clear before the call and is clear after it: asking for a plastic size does not
    // make the control plastic.
    EXPECT_FALSE(c.Flags.Get(Plastic));
    // Sizes that are already given come back as they are. At a width of 500 the content needs a
    // height of only 240, so it fits into them.
    w = 500, h = 2000;
    c.ComputePlasticAdaptSize(w, h);
    EXPECT_EQ(w, 500);
    EXPECT_EQ(h, 2000);
}

namespace
{
// Handlers that count, throw the framework's exception, or throw anything else.
class ChangeHandlers : public YEventTarget
{
public:
    void Count(YOnNotifyParams* params)
    {
        ++calls;
        sender = params->sender;
    }
    void ThrowFramework(YOnNotifyParams*) { YThrowNotImplemented(YString("x")); }
    // An int belongs to no exception class, so only a handler that catches everything can stop it.
    void ThrowOther(YOnNotifyParams*) { throw 42; }
    int calls = 0;
    void* sender = nullptr;
};

// Records the window-system calls of a modal run at the mouse.
class ModalSeams : public YControlSeams
{
public:
    int32_t ShowModalAtMouse(YControl* window) override
    {
        // Noted at the moment of the call, which shows that the popup is placed before it is
        // shown. The 3 returned differs from the popup's own result 4, so the test can tell where
        // the result came from.
        shownAt = window->Position;
        return 3;
    }
    // Only 20 pixels from the right edge of a screen 1920 wide, so a popup of 100 cannot open here
    // without being moved.
    YVector2DT<int> GetMousePosition() override { return {1900, 20}; }
    YVector2DT<int> shownAt{-1, -1};
};
} // namespace

TEST(YControlTest, ExecuteOnChangeCallsAtOnceAndSwallowsWhatHandlersThrow)
{
    YControl c(nullptr, YString("c"));
    ChangeHandlers handlers;
    c.OnChange.AddHandler(&handlers, &ChangeHandlers::Count);
    // Placed between two counting handlers: the first one runs, this one throws, and the third is
    // no longer reached, so the count stays at 1.
    c.OnChange.AddHandler(&handlers, &ChangeHandlers::ThrowFramework);
    c.OnChange.AddHandler(&handlers, &ChangeHandlers::Count);
    EXPECT_NO_THROW(c.ExecuteOnChange());
    EXPECT_EQ(handlers.calls, 1); // the exception ended the call
    EXPECT_EQ(handlers.sender, &c);

    YControl d(nullptr, YString("d"));
    d.OnChange.AddHandler(&handlers, &ChangeHandlers::ThrowOther);
    // Exceptions that do not come from the framework are swallowed as well.
    EXPECT_NO_THROW(d.ExecuteOnChange());

    YControl e(nullptr, YString("e"));
    e.OnChange.AddHandler(&handlers, &ChangeHandlers::Count);
    e.PostOnChange();
    EXPECT_EQ(handlers.calls, 1); // posted, not called
    // The posted event waits in the global processor until it is run here. The control still
    // exists at that point, and the handler gets it as the sender.
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(handlers.calls, 2);
    EXPECT_EQ(handlers.sender, &e);
}

TEST(YControlTest, ShowModalAtMouseKeepsThePopupOnTheScreen)
{
    YControl owner(nullptr, YString("owner"));
    YControl popup(nullptr, YString("popup"));
    popup.MakeWindow();
    // Without this the popup could be sized anew before it is shown, and the 100 x 50 used for the
    // expected position would not hold.
    popup.Flags.Clear(AutoSize);
    popup.Size = {100, 50};
    popup.ModalResult = 4;
    // Headless: the mouse at (0, 0), the window's own result.
    EXPECT_EQ(YControl::ShowModalAtMouse(&popup, &owner), 4);
    EXPECT_EQ(popup.Position, (YVector2DT<int>{0, 0}));
    EXPECT_EQ(popup.Owner, &owner);
    // Asked for by a control inside a window, the popup belongs to that window.
    YControl* inside = new YControl(&owner, YString("inside"));
    YControl other(nullptr, YString("other"));
    popup.Owner = nullptr;
    // The askers alternate so that each call must replace the owner left by the one before, and
    // not merely fill an empty one. The control "other" has no parent, so it is its own window.
    for (YControl* asking : {inside, &other, inside})
    {
        YControl::ShowModalAtMouse(&popup, asking);
        EXPECT_EQ(popup.Owner, asking->Window);
    }

    ModalSeams seams;
    // The seams are a local object known only by pointer, so they are taken out again right after
    // the call.
    YSetControlSeams(&seams);
    const int32_t result = YControl::ShowModalAtMouse(&popup, &owner);
    YSetControlSeams(nullptr);
    EXPECT_EQ(result, 3);
    // Opened at 1900, the popup would end at 1999. It moves left to 1920 - 100 = 1820. Vertically
    // 20 + 50 fits, so y stays.
    EXPECT_EQ(seams.shownAt, (YVector2DT<int>{1820, 20})); // moved left to end at 1919
}

TEST(YControlTest, StateKeepsCollapseAndChildrenInSubItemsNamedByTheirIds)
{
    YControl window(nullptr, YString("w"));
    YControl* advanced = new YControl(&window, YString("Advanced"));
    advanced->Flags.Set(Collapsable);
    advanced->Flags.Set(Collapsed);
    new YControl(&window, YString("Plain")); // stores nothing: leaves no sub-item
    YXmlItem state("ControlState");
    EXPECT_TRUE(window.SaveState(state));
    // Only "Advanced" is collapsable and has something to store. The sub-item made for "Plain" is
    // removed when it turns out to be empty.
    ASSERT_EQ(state.GetSubItemCount(), 1);
    EXPECT_EQ(Text(state.GetSubItemAt(0)->GetName()), "Advanced");

    // Expanded by hand, so that only the loaded state can collapse it again.
    advanced->Flags.Clear(Collapsed);
    window.LoadState(state);
    EXPECT_TRUE(advanced->IsCollapsed());
}

TEST(YControlTest, StateFindsSubItemsCaseIgnoredAndTheFirstOfEqualNamesAmongMany)
{
    YControl window(nullptr, YString("w"));
    std::vector<YControl*> children;
    for (int i = 0; i < 40; ++i)
    {
        // Every fourth child stores nothing, so sub-items are deleted between the ones kept.
        YControl* child = new YControl(&window, YString::FromPrintf("c%02d", 39 - i));
        // The id counts down while i counts up: children[0] is "c39", children[34] "c05" and
        // children[39] "c00". Children whose index is a multiple of 4 are not collapsable, which
        // leaves 30 that store something.
        child->Flags.Set(Collapsable, i % 4 != 0);
        children.push_back(child);
    }
    YXmlItem state("ControlState");
    // A sub-item kept from before, in another case, comes first; a second one of the same name is not read.
    state.AddSubItem(YString("C05"))->SetAttributeInt(YString("collapsed"), 1);
    state.AddSubItem(YString("c05"))->SetAttributeInt(YString("collapsed"), 0);
    children[34]->Flags.Set(Collapsed); // "c05"
    EXPECT_TRUE(window.SaveState(state));
    // The 30 collapsable children need 30 sub-items. "c05" finds the existing "C05" and adds none,
    // so 29 are new, and with the two that were there before the sum is 31.
    EXPECT_EQ(state.GetSubItemCount(), 31);
    EXPECT_EQ(Text(state.GetSubItemAt(0)->GetName()), "C05");
    // New sub-items follow the two old ones in the order of the children: "c38" is the first
    // collapsable child, and "c00" is the last.
    EXPECT_EQ(Text(state.GetSubItemAt(2)->GetName()), "c38");
    EXPECT_EQ(Text(state.GetSubItemAt(30)->GetName()), "c00");

    // With everything collapsed, a child that is expanded after loading must have read that from
    // its sub-item.
    for (YControl* child : children)
        child->Flags.Set(Collapsed, true);
    // The two sub-items of the same name now say opposite things. The child is expanded only if
    // the first one, at index 0, is read.
    state.GetSubItemAt(1)->SetAttributeInt(YString("collapsed"), 1);
    state.GetSubItemAt(0)->SetAttributeInt(YString("collapsed"), 0);
    window.LoadState(state);
    EXPECT_FALSE(children[34]->IsCollapsed());
    EXPECT_FALSE(children[1]->IsCollapsed()); // "c38", stored expanded
    EXPECT_TRUE(children[0]->IsCollapsed());  // "c39" stores nothing and is not read
}

TEST(YControlTest, ResetToDefaultExpandsEnablesAndSkipsHiddenChildren)
{
    YControl window(nullptr, YString("w"));
    // ResetToDefault passes over children that are not visible on screen, and a control without a
    // size counts as invisible, so the controls need sizes here.
    window.Size = {10, 10};
    YControl* shown = new YControl(&window, YString("shown"));
    shown->Size = {5, 5};
    YControl* hidden = new YControl(&window, YString("hidden"));
    hidden->Size = {5, 5};
    hidden->Flags.Clear(Visible);
    for (YControl* c : {&window, shown, hidden})
    {
        c->Flags.Clear(Enabled);
        c->Flags.Set(Collapsed);
    }
    window.Flags.Set(Collapsed, false); // on screen
    window.ResetToDefault();
    EXPECT_TRUE(window.Flags.Get(Enabled));
    // Resetting also turns off the automatic saving of the state.
    EXPECT_FALSE(window.Flags.Get(AutoSaveState));
    EXPECT_TRUE(shown->Flags.Get(Enabled));
    EXPECT_FALSE(shown->Flags.Get(Collapsed));
    // The hidden child was skipped, so it stays as disabled as it was made above.
    EXPECT_FALSE(hidden->Flags.Get(Enabled));
}

TEST(YControlTest, ACaptionedControlKeepsItsHelpButtonOnlyWithHelpOfItsOwn)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    using Make = std::function<YControl*(YControl*)>;
    // The plain control and the one with a help text differ only in SetHelp. The widgets after
    // them get no help text from the test and must keep the button through the help they bring
    // themselves.
    const struct
    {
        const char* name;
        Make make;
        bool keeps;
    } cases[] = {
        {"plain", [](YControl* p) { return new YControl(p, YString()); }, false},
        {"with help",
         [](YControl* p)
         {
             auto* c = new YControl(p, YString());
             c->SetHelp(YString("Turns it."));
             return c;
         },
         true},
        {"progress bar", [](YControl* p) { return new YProgressBar(p, YString()); }, true},
        {"tracker", [](YControl* p) { return new YTracker(p, YString()); }, true},
        {"knob", [](YControl* p) { return new YKnob(p, YString()); }, true},
        {"rotator", [](YControl* p) { return new YRotator(p, YString()); }, true},
        {"value button", [](YControl* p) { return new YValueButton(p, YString()); }, true},
        {"zoomer", [](YControl* p) { return new YZoomer(p, YString()); }, true},
        {"tab set", [](YControl* p) { return new YTabSet(p, YString()); }, true},
        {"check grid",
         [](YControl* p) {
             return new YCheckGrid(p, YString(), {4, 2}, false);
         },
         true},
        {"piano", [](YControl* p) { return new YPiano(p, YString()); }, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        YControl* control = c.make(&window);
        control->SetCaption(YString("Caption"), 2);
        // Setting a caption leaves the help bit in place, for the plain control too. It is
        // Initialize that takes it away, so checking only at the end would not show where it went.
        ASSERT_NE(control->CaptionButtonFlags & 8, 0);
        control->Initialize();
        EXPECT_EQ((control->CaptionButtonFlags & 8) != 0, c.keeps);
    }
}

TEST(YControlTest, TheRichCaptionIsAShareAndSetCaptionDropsIt)
{
    YControl c(nullptr, YString("c"));
    c.SetCaption(YString("Gain"), 2);
    // No rich caption has been set, so this content is made from the plain caption. Its text
    // flags, 24, go with the caption type 2 used here.
    const YContent plain = c.GetCaptionContent();
    EXPECT_EQ(plain.GetText(), YString("Gain"));
    EXPECT_EQ(plain.GetTextFlags(), 24);

    YContent rich(YString("Rich"), 8);
    c.SetCaptionContent(rich);
    EXPECT_EQ(c.GetCaptionContent().GetText(), YString("Rich"));
    // The control adds 16 to its own copy of the flags. The content is shared until then, so it
    // has to be separated first, or the caller's would change too.
    EXPECT_EQ(c.GetCaptionContent().GetTextFlags(), 8 | 16);
    EXPECT_EQ(rich.GetTextFlags(), 8); // the caller's content keeps its own flags

    c.SetCaption(YString("GAIN"), 2); // the same caption: only the rich one goes
    EXPECT_EQ(c.CaptionContent, nullptr);
    // Captions are compared without regard to case, so "GAIN" counts as the same caption and the
    // old spelling stays.
    EXPECT_EQ(Text(c.Caption), "Gain");
    c.SetCaption(YString("Level"), 3);
    EXPECT_EQ(Text(c.Caption), "Level");
    EXPECT_EQ(c.CaptionType, 3);
}

namespace
{
// Records where help was asked for.
class HelpSeams : public YControlSeams
{
public:
    // Keeps the three arguments apart: the window that shows the help, the mode, and the control
    // the help is about. The mode starts at -1, so a call with a real mode can be told from no
    // call.
    void ShowHelpWindow(YControl* window, int32_t mode, YControl* control) override
    {
        shownBy = window;
        askedMode = mode;
        about = control;
    }
    YControl* shownBy = nullptr;
    int32_t askedMode = -1;
    YControl* about = nullptr;
};
} // namespace

TEST(YControlTest, HelpRequestsGoToTheWindowAndHelpTextsBecomeInfo)
{
    YControl window(nullptr, YString("w"));
    YControl* knob = new YControl(&window, YString("knob"));
    knob->SetHelp(YString("Turns the gain."));
    YXmlItem item("doc");
    knob->GenerateHelp(item);
    // The attribute appears only when there is a help text. The window has none, and its item
    // stays without it.
    EXPECT_TRUE(item.HasAttribute(YString("info")));
    YXmlItem none("doc");
    window.GenerateHelp(none);
    EXPECT_FALSE(none.HasAttribute(YString("info")));

    EXPECT_NO_THROW(knob->ShowHelp(1, knob)); // headless: nothing is shown
    HelpSeams seams;
    YSetControlSeams(&seams);
    // The knob is asked, but the request arrives with its window as the one to show the help,
    // while the knob stays the subject.
    knob->ShowHelp(1, knob);
    YSetControlSeams(nullptr);
    EXPECT_EQ(seams.shownBy, &window);
    EXPECT_EQ(seams.askedMode, 1);
    EXPECT_EQ(seams.about, knob);
}

TEST(YControlTest, StateBitsTellEnablingFocusPressFeedbackAndTheButtonDown)
{
    // The expected state is a sum of bits: 1 enabled, 2 focused, 4 capturing with press feedback,
    // 8 pressed while the control shows its button down. Capturing without feedback adds nothing,
    // and neither does a press without ShowsButtonDown, so both of these give 1. Enabled and
    // pressed with it give 1 + 8 = 9.
    struct Case
    {
        bool enabled, focused, capturing, feedback, pressed, showsDown;
        uint8_t expected;
    };
    const Case cases[] = {
        {true, false, false, false, false, true, 1}, {false, false, false, false, false, true, 0},
        {true, true, false, false, false, true, 3},  {true, false, true, true, false, true, 5},
        {true, false, true, false, false, true, 1},  {true, false, false, false, true, true, 9},
        {true, false, false, false, true, false, 1},
    };
    for (const Case& c : cases)
    {
        // A new window for each case, so that focus and flags of one case do not reach the next.
        YControl window(nullptr, YString("w"));
        YControl* control = new YControl(&window, YString("c"));
        control->Flags.Set(Enabled, c.enabled);
        if (c.focused)
            window.FocusedControl = control;
        control->Flags.Set(Capturing, c.capturing);
        control->Flags.Set(PressFeedback, c.feedback);
        control->Flags.Set(LeftPressed, c.pressed);
        control->Flags.Set(ShowsButtonDown, c.showsDown);
        EXPECT_EQ(control->GetState(), c.expected) << int(c.expected);
    }
}

namespace
{
// The close question of the test: records what it was asked and answers `g_closeAnswer`.
bool g_closeAnswer = false;
// The question is a plain function without an object, so what it was asked is kept in these
// variables. The test sets them back before each case.
int g_closeAsked = 0;
YControl* g_closeWindow = nullptr;
YString g_closeText;

bool RecordCloseQuestion(YControl* window, const YString& text)
{
    ++g_closeAsked;
    g_closeWindow = window;
    g_closeText = text;
    return g_closeAnswer;
}
} // namespace

TEST(YControlTest, CanCloseAsksTheCloseQuestionOnlyWhenTheWindowConfirmsClosing)
{
    struct Case
    {
        const char* name;
        bool confirms;
        bool question;
        bool answer;
        bool expected;
        int asked;
    };
    // Closing is refused in one case only: the window asks for confirmation, a question can be
    // put, and the answer is no. Without a question function the window closes, as it could not
    // get an answer.
    const Case cases[] = {
        {"no confirmation: closes without asking", false, true, false, true, 0},
        {"confirmation without question boxes: closes", true, false, false, true, 0},
        {"confirmation answered no: stays", true, true, false, false, 1},
        {"confirmation answered yes: closes", true, true, true, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YControl window(nullptr, YString("w"));
        window.MakeWindow();
        window.Flags.Set(ConfirmApplicationClose, c.confirms);
        g_closeAnswer = c.answer;
        g_closeAsked = 0;
        g_closeWindow = nullptr;
        // The question function stays set until it is replaced, so the one from before is put back
        // right after the call and before the checks.
        const YCloseQuestion previous = YSetCloseQuestion(c.question ? RecordCloseQuestion : nullptr);
        EXPECT_EQ(window.CanClose(), c.expected);
        YSetCloseQuestion(previous);
        EXPECT_EQ(g_closeAsked, c.asked);
        // The window and the text are recorded only when the question was put, so there is nothing
        // to compare in the other cases.
        if (c.asked != 0)
        {
            EXPECT_EQ(g_closeWindow, &window);
            EXPECT_EQ(g_closeText, YString("Are you sure you want to close the application?"));
        }
    }
}
