// Tests of YMessageRoute: a mouse move read down the tree at once still goes where the tree stands when
// it passes, after changes made on the way by this thread or another, and through trees deeper than
// one reading; plain controls, which a move passes without their own handling, included.
#include "gui/controls/YMessageRoute.h"

#include "gui/controls/YCaptionButton.h"
#include "gui/windows/YHeadlessWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <utility>

namespace
{
using Type = YControlMessageType;

// A probe that runs `onPreview` once, when the next message passes it on its way down.
class YPreviewHookProbe : public YProbeControl
{
public:
    using YProbeControl::YProbeControl;

    int32_t PreviewMessage(YControl* child, YControlMessage* message) override
    {
        if (std::function<void()> hook = std::exchange(onPreview, nullptr))
            hook();
        return YProbeControl::PreviewMessage(child, message);
    }

    std::function<void()> onPreview;
};

// The route holds no lock while controls look at the message, so another thread can write: it clears
// the control's TakesMouse under the write lock.
void StopTakingTheMouseOnAnotherThread(YControl* control)
{
    std::thread(
        [control]
        {
            YControlLocker locker(control, YERWLock::ModeWrite);
            control->Flags.Clear(TakesMouse);
        })
        .join();
}

// A shown window of 400 x 400 with `depth` nested probes, each 10 pixels inside its parent; the
// outermost runs preview hooks.
struct NestedProbes
{
    NestedProbes(YHeadlessWindows& gui, int depth)
        : window(gui.MakeWindow({0, 0}, {400, 400}))
    {
        YControl* parent = window.get();
        for (int level = 0; level < depth; ++level)
        {
            YProbeControl* probe = level == 0 ? (outer = new YPreviewHookProbe(parent, YString()))
                                              : new YProbeControl(parent, YString());
            probe->Position = {10, 10};
            probe->Size = {380 - 20 * level, 380 - 20 * level};
            probes.push_back(probe);
            parent = probe;
        }
        window->ShowWindow();
        gui.Pump();
    }

    // The index of the deepest probe that saw exactly one move, every one above it likewise and none
    // below; -2 when the pattern breaks.
    int DeepestThatSawTheMove() const
    {
        int deepest = -1;
        for (size_t level = 0; level < probes.size(); ++level)
        {
            const std::vector<Type> types = probes[level]->Types();
            const auto moves = std::count(types.begin(), types.end(), Type::MouseMove);
            if (moves == 1 && deepest == int(level) - 1)
                deepest = int(level);
            else if (moves != 0)
                return -2;
        }
        return deepest;
    }

    std::unique_ptr<YWindow> window;
    YPreviewHookProbe* outer = nullptr;
    std::vector<YProbeControl*> probes;
};
} // namespace

TEST(YMessageRouteTest, AChangeMadeWhileAMovePassesDecidesWhereItGoesBelow)
{
    struct Case
    {
        const char* what;
        void (*change)(const std::vector<YProbeControl*>& probes);
        int deepest;
    };
    const Case cases[] = {
        {"nothing changes", [](const std::vector<YProbeControl*>&) {}, 3},
        {"the innermost is hidden", [](const std::vector<YProbeControl*>& p) { p[3]->SetVisible(false); }, 2},
        {"the second is disabled", [](const std::vector<YProbeControl*>& p) { p[1]->SetEnabled(false); }, 0},
        {"the third stops taking the mouse, under the write lock",
         [](const std::vector<YProbeControl*>& p)
         {
             YControlLocker locker(p[2], YERWLock::ModeWrite);
             p[2]->Flags.Clear(TakesMouse);
         },
         1},
        {"a caption button switches the second's content off",
         [](const std::vector<YProbeControl*>& p) { YCaptionButtonEnable(false, p[1], true, YContent()); },
         1},
        {"another thread makes the innermost stop taking the mouse",
         [](const std::vector<YProbeControl*>& p) { StopTakingTheMouseOnAnotherThread(p[3]); }, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        YHeadlessWindows gui;
        NestedProbes tree(gui, 4);
        // A first move takes the mouse capture along the way; the second finds everything settled.
        gui.Move(*tree.window, 200, 200);
        gui.Pump();
        for (YProbeControl* probe : tree.probes)
            probe->seen.clear();
        tree.outer->onPreview = [&] { c.change(tree.probes); };
        gui.Move(*tree.window, 201, 200);
        gui.Pump();
        EXPECT_EQ(tree.DeepestThatSawTheMove(), c.deepest);
    }
}

TEST(YMessageRouteTest, AMoveDownATreeDeeperThanOneReadingReachesTheDeepestControlOnce)
{
    YHeadlessWindows gui;
    NestedProbes tree(gui, 18);
    for (int move = 0; move < 2; ++move)
    {
        for (YProbeControl* probe : tree.probes)
            probe->seen.clear();
        gui.Move(*tree.window, 200 + move, 200);
        gui.Pump();
        EXPECT_EQ(tree.DeepestThatSawTheMove(), 17) << "move " << move;
        EXPECT_EQ(tree.window->CaptureChild, tree.probes[0]);
        EXPECT_EQ(tree.probes[16]->CaptureChild, tree.probes[17]);
    }
}

TEST(YMessageRouteTest, AMoveAfterAChangeOrToAnotherPointGoesWhereTheTreeNowSends)
{
    // A window keeps its last route for the next move while nobody writes to it and the point meets the
    // same children; each case changes something between two moves (the probes span 10 + 10k to 389 - 10k).
    struct Case
    {
        const char* what;
        void (*change)(std::vector<YProbeControl*>& probes);
        int x;
        int deepest;
    };
    const Case cases[] = {
        {"nothing changes", [](std::vector<YProbeControl*>&) {}, 200, 3},
        {"the point lies in the outer two only", [](std::vector<YProbeControl*>&) {}, 25, 1},
        {"the point lies in the window only", [](std::vector<YProbeControl*>&) {}, 5, -1},
        {"the innermost is hidden by its flag",
         [](std::vector<YProbeControl*>& p) { p[3]->SetStateFlag(Visible, false); }, 200, 2},
        {"the second's content is switched off by its flag",
         [](std::vector<YProbeControl*>& p) { p[1]->SetStateFlag(ContentEnabled, false); }, 200, 1},
        {"the third stops taking the mouse",
         [](std::vector<YProbeControl*>& p) { p[2]->SetStateFlag(TakesMouse, false); }, 200, 1},
        {"the second is disabled", [](std::vector<YProbeControl*>& p) { p[1]->SetEnabled(false); }, 200, 0},
        {"the innermost is deleted",
         [](std::vector<YProbeControl*>& p)
         {
             delete p[3];
             p.pop_back();
         },
         200, 2},
        {"the innermost shrinks away from the point",
         [](std::vector<YProbeControl*>& p)
         {
             p[3]->Size = {20, 20};
             p[3]->Window->RecomputeLayout();
         },
         200, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        YHeadlessWindows gui;
        NestedProbes tree(gui, 4);
        for (int x : {200, 201})
        {
            gui.Move(*tree.window, x, 200);
            gui.Pump();
        }
        c.change(tree.probes);
        for (YProbeControl* probe : tree.probes)
            probe->seen.clear();
        gui.Move(*tree.window, c.x, 200);
        gui.Pump();
        EXPECT_EQ(tree.DeepestThatSawTheMove(), c.deepest);
    }
}

TEST(YMessageRouteTest, AMoveToAPointThatMeetsAnotherChildGoesThereThoughNothingChanged)
{
    // A window's last route serves the points that meet the same children; the child under a point is
    // the first visible one in the list that holds it, so an earlier sibling the last point missed
    // takes the point where the two overlap.
    struct Case
    {
        const char* what;
        YVector2DT<int> from;
        YVector2DT<int> to;
        int receiver; // 0 the front probe, 1 the back probe, -1 neither
    };
    const Case cases[] = {
        {"from the back one alone into the overlap", {300, 300}, {100, 100}, 0},
        {"from the overlap to the back one alone", {100, 100}, {300, 300}, 1},
        {"from the overlap to no child", {100, 100}, {5, 5}, -1},
        {"from no child into the overlap", {5, 5}, {100, 100}, 0},
        {"from no child into the back one alone", {5, 395}, {300, 300}, 1},
        {"along the back one alone, beside the front one", {300, 100}, {160, 100}, 1},
        {"along the back one alone, onto the front one's edge", {300, 100}, {149, 100}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        YHeadlessWindows gui;
        std::unique_ptr<YWindow> window = gui.MakeWindow({0, 0}, {400, 400});
        auto* front = new YProbeControl(window.get(), YString());
        front->Position = {50, 50};
        front->Size = {100, 100};
        auto* back = new YProbeControl(window.get(), YString());
        back->Position = {10, 10};
        back->Size = {380, 380};
        window->ShowWindow();
        gui.Pump();
        // Two moves near the first point settle the captures, so the window keeps the route there.
        for (int dx : {0, 1})
        {
            gui.Move(*window, c.from.x + dx, c.from.y);
            gui.Pump();
        }
        front->seen.clear();
        back->seen.clear();
        gui.Move(*window, c.to.x, c.to.y);
        gui.Pump();
        auto moves = [](YProbeControl* probe)
        {
            const std::vector<Type> types = probe->Types();
            return std::count(types.begin(), types.end(), Type::MouseMove);
        };
        EXPECT_EQ(moves(front), c.receiver == 0 ? 1 : 0);
        EXPECT_EQ(moves(back), c.receiver == 1 ? 1 : 0);
    }
}

TEST(YMessageRouteTest, AMoveDispatchedWhileAnotherPassesLeavesTheOuterOneItsOwnWay)
{
    // A move on the window's last route uses that route; a move dispatched meanwhile to another point
    // replaces it without writing anything (the panel on the way is being tracked, so it hands nothing
    // on, and both probes hold the capture already). The outer move must still reach its own probe.
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window = gui.MakeWindow({0, 0}, {400, 400});
    auto* panel = new YPreviewHookProbe(window.get(), YString());
    panel->Position = {10, 10};
    panel->Size = {380, 380};
    auto* mine = new YProbeControl(panel, YString());
    mine->Position = {10, 10};
    mine->Size = {100, 100};
    auto* other = new YProbeControl(panel, YString());
    other->Position = {200, 200};
    other->Size = {100, 100};
    window->ShowWindow();
    gui.Pump();
    panel->SetStateFlag(Tracking);
    mine->SetStateFlag(Capturing);
    other->SetStateFlag(Capturing);
    for (int x : {50, 51})
    {
        gui.Move(*window, x, 50);
        gui.Pump();
    }
    mine->seen.clear();
    other->seen.clear();
    panel->onPreview = [&]
    {
        YControlMessage nested;
        nested.type = Type::MouseMove;
        nested.x = nested.y = 250;
        window->DispatchMessage(&nested);
    };
    gui.Move(*window, 52, 50);
    gui.Pump();
    EXPECT_EQ(mine->Types(), std::vector<Type>{Type::MouseMove});
    EXPECT_EQ(other->Types(), std::vector<Type>{Type::MouseMove});
}

namespace
{
// A shown window of 400 x 400 with a probe that runs preview hooks, `plainLevels` nested plain controls
// in it (which a move passes without their own handling) and a probe innermost, each 1 pixel inside
// its parent.
struct QuietChain
{
    QuietChain(YHeadlessWindows& gui, int plainLevels)
        : window(gui.MakeWindow({0, 0}, {400, 400}))
    {
        outer = new YPreviewHookProbe(window.get(), YString());
        YControl* parent = outer;
        for (int level = 0; level <= plainLevels; ++level)
        {
            YControl* c = level < plainLevels ? new YControl(parent, YString())
                                              : (inner = new YProbeControl(parent, YString()));
            if (level < plainLevels)
                plain.push_back(c);
            parent = c;
        }
        int level = 0;
        for (YControl* c = outer; c != nullptr; c = c->Children.empty() ? nullptr : c->Children[0], ++level)
        {
            c->Position = {1, 1};
            c->Size = {390 - 2 * level, 390 - 2 * level};
        }
        window->ShowWindow();
        gui.Pump();
    }

    // How many moves each probe saw since the last call.
    std::pair<long, long> TakeMoves()
    {
        auto moves = [](YProbeControl* probe)
        {
            const std::vector<Type> types = probe->Types();
            probe->seen.clear();
            return long(std::count(types.begin(), types.end(), Type::MouseMove));
        };
        return {moves(outer), moves(inner)};
    }

    std::unique_ptr<YWindow> window;
    YPreviewHookProbe* outer = nullptr;
    std::vector<YControl*> plain;
    YProbeControl* inner = nullptr;
};
} // namespace

TEST(YMessageRouteTest, PlainControlsAMovePassesStillDecideOnTheTreeAsItStandsWhenTheMoveArrives)
{
    struct Case
    {
        const char* what;
        void (*change)(const std::vector<YControl*>& plain);
        long innerMoves;
    };
    const Case cases[] = {
        {"nothing changes", [](const std::vector<YControl*>&) {}, 1},
        {"the second is hidden", [](const std::vector<YControl*>& p) { p[1]->SetVisible(false); }, 0},
        {"a caption button switches the first's content off",
         [](const std::vector<YControl*>& p) { YCaptionButtonEnable(false, p[0], true, YContent()); }, 0},
        {"another thread makes the third stop taking the mouse",
         [](const std::vector<YControl*>& p) { StopTakingTheMouseOnAnotherThread(p[2]); }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        YHeadlessWindows gui;
        QuietChain tree(gui, 3);
        gui.Move(*tree.window, 200, 200);
        gui.Pump();
        tree.TakeMoves();
        tree.outer->onPreview = [&] { c.change(tree.plain); };
        gui.Move(*tree.window, 201, 200);
        gui.Pump();
        EXPECT_EQ(tree.TakeMoves(), std::make_pair(1L, c.innerMoves));
    }
}

TEST(YMessageRouteTest, AMovePassesFortyPlainControlsToTheProbeBelowThemOnce)
{
    YHeadlessWindows gui;
    QuietChain tree(gui, 40);
    for (int move = 0; move < 2; ++move)
    {
        gui.Move(*tree.window, 200 + move, 200);
        gui.Pump();
        EXPECT_EQ(tree.TakeMoves(), std::make_pair(1L, 1L)) << "move " << move;
        // The mouse is over every control on the way: each took the capture.
        EXPECT_EQ(std::count_if(tree.plain.begin(), tree.plain.end(),
                                [](const YControl* c) { return c->Flags.Get(Capturing); }),
                  40);
        EXPECT_EQ(tree.plain[39]->CaptureChild, tree.inner);
    }
}

TEST(YMessageRouteTest, AMovePassingPlainControlsGathersTheButtonsEachHoldsPressedWithOrWithoutADrag)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> pressed; // plain control, flag
        bool drag;
        uint8_t modifiers;
    };
    const Case cases[] = {
        {"none", {}, false, 0},
        {"the topmost, left", {{0, LeftPressed}}, false, YModifierLeft},
        {"the deepest, right", {{3, RightPressed}}, false, YModifierRight},
        {"two between, middle and left",
         {{1, MiddlePressed}, {2, LeftPressed}},
         false,
         YModifierMiddle | YModifierLeft},
        {"the topmost and the deepest while a drag runs",
         {{0, MiddlePressed}, {3, RightPressed}},
         true,
         YModifierMiddle | YModifierRight},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        YHeadlessWindows gui;
        QuietChain tree(gui, 4);
        for (const auto& [level, flag] : c.pressed)
            tree.plain[size_t(level)]->Flags.Set(flag);
        if (c.drag)
            YWindowsInstance->dragSource = tree.inner;
        // The first move reads the route; the second takes it as remembered.
        for (int move = 0; move < 2; ++move)
        {
            YControlMessage message;
            message.type = Type::MouseMove;
            message.x = 200 + move;
            message.y = 200;
            tree.window->DispatchMessage(&message);
            EXPECT_EQ(message.modifiers, c.modifiers) << "move " << move;
        }
        YWindowsInstance->dragSource = nullptr;
        EXPECT_EQ(tree.TakeMoves(), std::make_pair(2L, 2L));
    }
}

namespace
{
// A container of its own that keeps YControl's message handling, and one derived from it.
class YPlainPanel : public YControl
{
public:
    using YControl::YControl;
};

class YDerivedPlainPanel : public YPlainPanel
{
public:
    using YPlainPanel::YPlainPanel;
};
} // namespace

TEST(YMessageRouteTest, OnlyTheClassesToldToRoutingAreTakenToKeepTheBaseHandling)
{
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window = gui.MakeWindow({0, 0}, {100, 100});
    YControl* plain = new YControl(window.get(), YString());
    YControl* panel = new YPlainPanel(window.get(), YString());
    YControl* derived = new YDerivedPlainPanel(window.get(), YString());
    YControl* probe = new YProbeControl(window.get(), YString());
    EXPECT_FALSE(YRouting::KeepsBaseHandling(panel));
    EXPECT_TRUE(YRouting::KeepBaseHandling<YPlainPanel>());
    EXPECT_TRUE(YRouting::KeepsBaseHandling(window.get()));
    EXPECT_TRUE(YRouting::KeepsBaseHandling(plain));
    EXPECT_TRUE(YRouting::KeepsBaseHandling(panel));
    // A subclass is a class of its own, and a probe handles messages itself.
    EXPECT_FALSE(YRouting::KeepsBaseHandling(derived));
    EXPECT_FALSE(YRouting::KeepsBaseHandling(probe));
}

namespace
{
// A control that counts the moves offered to it as unhandled and answers `answer`.
class YUnhandledMoveCounter : public YControl
{
public:
    using YControl::YControl;

    int32_t ProcessUnhandledMessage(YControlMessage* message) override
    {
        moves += message->type == Type::MouseMove ? 1 : 0;
        return answer;
    }

    int moves = 0;
    int32_t answer = 0;
};

// A window with its own handling of unhandled messages, which routing must call.
class YWindowCountingUnhandledMoves : public YWindow
{
public:
    using YWindow::YWindow;

    int32_t ProcessUnhandledMessage(YControlMessage* message) override
    {
        moves += message->type == Type::MouseMove ? 1 : 0;
        return YWindow::ProcessUnhandledMessage(message);
    }

    int moves = 0;
};
} // namespace

TEST(YMessageRouteTest, AMoveNobodyTookIsOfferedToTheDefaultControlsThenToTheWindowOnItsWayBackUp)
{
    struct Case
    {
        const char* what;
        bool ownWindow;        // the window handles unhandled messages itself
        bool withDefault;      // the window has a default control
        int32_t targetAnswer;  // the probe under the point
        int32_t defaultAnswer; // the default control
        int32_t result;        // of the dispatch
        int defaultMoves;      // offered to the default control, per move
        int windowMoves;       // offered to the window's own handling, per move
    };
    const Case cases[] = {
        {"a plain window, nobody takes it", false, true, 0, 0, 0, 1, 0},
        {"a plain window, the default control takes it", false, true, 0, 5, 5, 1, 0},
        {"a plain window, the target takes it", false, true, 3, 5, 3, 0, 0},
        {"a plain window without default controls", false, false, 0, 0, 0, 0, 0},
        {"a window of its own, nobody takes it", true, true, 0, 0, 0, 1, 1},
        {"a window of its own, the default control takes it", true, true, 0, 5, 5, 1, 0},
        {"a window of its own without default controls", true, false, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        YHeadlessWindows gui;
        std::unique_ptr<YWindowCountingUnhandledMoves> own;
        std::unique_ptr<YWindow> window;
        if (c.ownWindow)
            own = gui.MakeWindow<YWindowCountingUnhandledMoves>({0, 0}, {400, 400});
        else
            window = gui.MakeWindow({0, 0}, {400, 400});
        YWindow* w = c.ownWindow ? own.get() : window.get();
        // A plain control between the window and the probe, which a move passes.
        auto* plain = new YControl(w, YString());
        plain->Position = {10, 10};
        plain->Size = {300, 300};
        auto* target = new YProbeControl(plain, YString());
        target->Position = {10, 10};
        target->Size = {200, 200};
        target->answer = c.targetAnswer;
        auto* fallback = new YUnhandledMoveCounter(w, YString());
        fallback->Position = {350, 350};
        fallback->Size = {20, 20};
        fallback->answer = c.defaultAnswer;
        if (c.withDefault)
            fallback->RegisterDefaultControl();
        w->ShowWindow();
        gui.Pump();
        // The first move reads the route; the second takes it as remembered.
        for (int move = 0; move < 2; ++move)
        {
            YControlMessage message;
            message.type = Type::MouseMove;
            message.x = 100 + move;
            message.y = 100;
            EXPECT_EQ(w->DispatchMessage(&message), c.result) << "move " << move;
        }
        EXPECT_EQ(fallback->moves, 2 * c.defaultMoves);
        if (own)
        {
            EXPECT_EQ(own->moves, 2 * c.windowMoves);
        }
    }
}

namespace
{
// A style that sees the messages routed in its windows: it records where each met it and answers
// `answer` at `stopAt`.
class YHookingStyle : public YTestStyle
{
public:
    YHookingStyle() { HookMessages(); }

    int32_t PreviewMessage(YControl* control, YControlMessage* message) override
    {
        met.emplace_back(control, message->type);
        return control == stopAt ? answer : 0;
    }

    std::vector<std::pair<YControl*, Type>> met;
    YControl* stopAt = nullptr;
    int32_t answer = 0;
};
} // namespace

TEST(YMessageRouteTest, AStyleThatHooksMessagesSeesEachControlOnTheWayFirstAndCanEndTheDispatch)
{
    YHeadlessWindows gui;
    YHookingStyle style;
    std::unique_ptr<YWindow> window = gui.MakeWindow({0, 0}, {400, 400});
    window->SetStyle(&style);
    auto* outer = new YProbeControl(window.get(), YString());
    auto* plain = new YControl(outer, YString());
    auto* inner = new YProbeControl(plain, YString());
    for (YControl* c : {static_cast<YControl*>(outer), plain, static_cast<YControl*>(inner)})
    {
        c->Position = {10, 10};
        c->Size = {300, 300};
    }
    window->ShowWindow();
    gui.Pump();
    inner->SetFocus();
    gui.Pump();

    struct Case
    {
        const char* what;
        Type type;
        YControl* stopAt;
        std::vector<YControl*> met; // where the style met the message, in order
        int32_t result;
        bool innerHandles;
    };
    const Case cases[] = {
        // A move meets the style at every control, the plain one a move otherwise passes included.
        {"a move, no answer", Type::MouseMove, nullptr, {window.get(), outer, plain, inner}, 0, true},
        {"a move answered at the plain control",
         Type::MouseMove,
         plain,
         {window.get(), outer, plain},
         7,
         false},
        {"a press answered at the window", Type::LeftDown, window.get(), {window.get()}, 7, false},
        // A key goes down the focus path, meeting the style at each control it is dispatched to.
        {"a key, no answer", Type::KeyDown, nullptr, {window.get(), outer, plain, inner}, 0, true},
        {"a key answered at the outer probe", Type::KeyDown, outer, {window.get(), outer}, 7, false},
    };
    for (const Case& c : cases)
    {
        style.met.clear();
        style.stopAt = c.stopAt;
        style.answer = 7;
        outer->seen.clear();
        inner->seen.clear();
        YControlMessage message;
        message.type = c.type;
        message.x = 100;
        message.y = 100;
        message.key = 65;
        EXPECT_EQ(c.result, window->DispatchMessage(&message)) << c.what;
        // The captures a move hands on are messages of their own, which the style meets too.
        std::vector<YControl*> met;
        for (const auto& [control, type] : style.met)
            if (type == c.type)
                met.push_back(control);
        EXPECT_EQ(c.met, met) << c.what;
        EXPECT_EQ(c.innerHandles, !inner->Types().empty()) << c.what;
        if (c.type == Type::LeftDown)
        {
            YControlMessage release = message;
            release.type = Type::LeftUp;
            window->DispatchMessage(&release);
        }
    }
}

TEST(YMessageRouteTest, AWindowMovedOrResizedUnderTheMouseFollowsAMoveThatGoesOnToItsChildren)
{
    struct Case
    {
        const char* what;
        YVector2DT<int> press; // on the window's free space or its border
        YVector2DT<int> move;  // over the child
        YVector2DT<int> position;
        YVector2DT<int> size;
    };
    const Case cases[] = {
        {"a move grabbed at the top", {150, 10}, {160, 100}, {310, 290}, {300, 200}},
        {"a resize grabbed at the right side", {299, 100}, {249, 100}, {300, 200}, {249, 200}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        YHeadlessWindows gui;
        std::unique_ptr<YWindow> window = gui.MakeWindow({300, 200}, {300, 200});
        window->MinimalSize = {100, 50};
        window->Flags.Clear(MoveByCaption);
        // A plain control over most of the window, with a probe in it, both under the moves.
        auto* plain = new YControl(window.get(), YString());
        plain->Position = {20, 20};
        plain->Size = {260, 160};
        auto* probe = new YProbeControl(plain, YString());
        probe->Size = {260, 160};
        window->ShowWindow();
        gui.Pump();
        // A first move over the child, which the window keeps the route of.
        gui.Move(*window, c.move.x, c.move.y);
        gui.Pump();
        gui.Press(*window, c.press.x, c.press.y);
        gui.Pump();
        ASSERT_TRUE(window->Flags.Get(Tracking));
        gui.Move(*window, c.move.x, c.move.y);
        gui.Pump();
        EXPECT_EQ(window->Position, c.position);
        EXPECT_EQ(window->Size, c.size);
    }
}
