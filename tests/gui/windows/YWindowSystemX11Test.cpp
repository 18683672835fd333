// Tests of the window system on the headless display: windows, input as messages, focus, cursors,
// painting, modal runs and the clipboard, driven as a user would.
#include "gui/windows/YWindowSystemX11.h"

#include "core/YClipboard.h"
#include "core/YException.h"
#include "core/module/YModule.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YScreenshot.h"
#include "gui/controls/YCursor.h"
#include "gui/controls/YRenderer.h"
#include "gui/windows/YHeadlessWindows.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace
{
using Type = YControlMessageType;

// A window of 200 x 100 at (300, 200) with one probe child at (10, 10), 50 x 40, shown and painted.
struct ShownWindow
{
    // The child is set up before ShowWindow so that the first layout and paint already include it.
    // The pump then handles the events of showing. The child's record is not cleared afterwards,
    // so what it received while being shown stands at the front of the list unless a test clears
    // it.
    explicit ShownWindow(YHeadlessWindows& gui)
        : window(gui.MakeWindow({300, 200}, {200, 100}))
    {
        child = new YProbeControl(window.get(), YString("child"));
        child->Position = {10, 10};
        child->Size = {50, 40};
        child->Flags.Set(PressFeedback);
        window->ShowWindow();
        gui.Pump();
    }
    // Owns the window. The child is a plain pointer that nothing here deletes, and it must not be
    // used once the window is gone.
    std::unique_ptr<YWindow> window;
    YProbeControl* child = nullptr;
};

// Gives the display's own record of the window, not a copy, so a reference kept by a test shows
// later changes to pixels or cursor. The window must have a native window, because the lookup's
// result is dereferenced.
const YHeadlessDisplay::Window& Native(YHeadlessWindows& gui, YControl& window)
{
    const YHeadlessDisplay::Window* found = gui.display->FindWindow(gui.system->GetNativeWindow(&window));
    EXPECT_NE(found, nullptr);
    return *found;
}
} // namespace

// The native window is made by the constructor, before any ShowWindow. The control keeps its size
// of 1 x 1 while the width asked of the display is raised to 16.
TEST(YWindowSystemX11Test, AWindowGetsAnUndecoratedNativeWindowOfAtLeast16PixelsAndItsDescriptorAtItem7)
{
    YHeadlessWindows gui;
    // Declared after gui, so it is destroyed first, while the window system it belongs to still
    // exists. The other tests keep the same order.
    YWindow window(nullptr, YString("w"), YString("Title"), 1);
    ASSERT_TRUE(window.Flags.Get(HasNativeWindow));
    EXPECT_EQ(window.Size, (YVector2DT<int>{1, 1}));
    const YHeadlessDisplay::Window& native = Native(gui, window);
    EXPECT_EQ(native.request.width, 16);
    EXPECT_TRUE(native.request.undecorated);
    EXPECT_EQ(native.request.title, "Title");
    EXPECT_FALSE(native.shown);
    // The search for a tag begins at the slot computed from the tag itself, 7 here. As the slot is
    // free on a new window, the descriptor lands exactly there.
    EXPECT_EQ(YTagSet<16>::StartSlot(YX11WindowDescriptor::kTag), 7);
    EXPECT_EQ(window.Tags.GetTagAt(7), YX11WindowDescriptor::kTag);
    EXPECT_TRUE(gui.windows->HasWindow(&window));
}

// The display is made unavailable after YWindows has been set up, so the failure comes from making
// the window. A constructor that throws gets no destructor call, so this checks that neither the
// display nor the list in YWindows keeps a half-made window.
TEST(YWindowSystemX11Test, WithoutADisplayAWindowThrowsAndNoneIsMade)
{
    YHeadlessWindows gui;
    gui.display->SetUnavailable(true);
    EXPECT_THROW(YWindow(nullptr, YString("w"), YString("t"), 1), YException);
    EXPECT_EQ(gui.display->GetWindowCount(), 0u);
    EXPECT_TRUE(gui.windows->GetWindows().empty());
}

// The last constructor argument is the style: 0 asks the display for a popup menu, where the other
// tests pass 1. Ownership is checked from both sides, on the controls and as the transient hint on
// the native window.
TEST(YWindowSystemX11Test, OwnedWindowsAreTransientForTheirOwnerAndStyle0IsAPopupMenu)
{
    YHeadlessWindows gui;
    auto owner = gui.MakeWindow({0, 0}, {100, 100});
    // Declared after its owner, so the menu dies first and its Owner pointer never outlives the
    // owner.
    YWindow menu(owner.get(), YString("m"), YString("menu"), 0);
    EXPECT_EQ(menu.Owner, owner.get());
    ASSERT_EQ(owner->OwnedWindows.size(), 1u);
    EXPECT_EQ(Native(gui, menu).transientFor, gui.system->GetNativeWindow(owner.get()));
    EXPECT_EQ(Native(gui, menu).request.type, YDisplayWindowType::PopupMenu);
}

TEST(YWindowSystemX11Test, AWindowOwnedByAnEmbeddedEditorIsTransientForTheHostsWindow)
{
    YHeadlessWindows gui;
    auto editor = gui.MakeWindow({0, 0}, {100, 100});
    // The host's top-level window holds a frame of its own that the editor is embedded in.
    YDisplayWindowRequest request;
    // The same request serves twice: first with no parent for the host's top-level window, then
    // with that window as parent for the frame.
    request.width = request.height = 100;
    uint64_t host = 0;
    ASSERT_EQ(gui.display->CreateWindow(request, host), YDisplaySeam::Ok);
    request.parent = host;
    uint64_t frame = 0;
    ASSERT_EQ(gui.display->CreateWindow(request, frame), YDisplaySeam::Ok);
    editor->AttachToNativeView(frame);
    YWindow dialog(editor.get(), YString("d"), YString("dialog"), 1);
    // The editor sits in the frame, but the expected value is the host: the search for the
    // transient owner climbs from the frame to the top-level window.
    EXPECT_EQ(Native(gui, dialog).transientFor, host);
}

// Both press and release pairs are queued at the same point before one pump. Window point (20, 20)
// is (10, 10) in the child, well inside it.
TEST(YWindowSystemX11Test, ALeftDoubleClickPostsClickDoubleClickAndClickInOrder)
{
    YHeadlessWindows gui;
    ShownWindow shown(gui);
    YClickLog clicks;
    clicks.Watch(*shown.child);
    for (int i = 0; i < 2; ++i)
    {
        gui.Press(*shown.window, 20, 20);
        gui.Release(*shown.window, 20, 20);
    }
    gui.Pump();
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"click", "double", "click"}));
    // The second press arrives as LeftDoubleClick followed by an ordinary LeftDown, so its release
    // makes a click of its own. That is why the log reads click, double, click and not just click,
    // double.
    EXPECT_EQ(shown.child->Types(), (std::vector<Type>{Type::FocusGained, Type::LeftDown, Type::LeftUp,
                                                       Type::LeftDoubleClick, Type::LeftDown, Type::LeftUp}));
    // The fixture sets PressFeedback, which makes the control show itself pressed. The last
    // release has to take that state back.
    EXPECT_FALSE(shown.child->Flags.Get(LeftPressed));
    EXPECT_TRUE(shown.child->HasFocus());
}

// The child covers 10 to 59 by 10 to 49 in the window, so (150, 80) is outside it. The press has
// bound the mouse to the child, so the move and the release still reach it, but a release outside
// counts as no click.
TEST(YWindowSystemX11Test, AReleaseGoesToTheControlThatTookThePressAndOutsideItPostsNoClick)
{
    YHeadlessWindows gui;
    ShownWindow shown(gui);
    YClickLog clicks;
    clicks.Watch(*shown.child);
    gui.Press(*shown.window, 20, 20);
    gui.Move(*shown.window, 150, 80);
    gui.Release(*shown.window, 150, 80);
    gui.Pump();
    EXPECT_TRUE(clicks.log.empty());
    EXPECT_EQ(shown.child->Types(),
              (std::vector<Type>{Type::FocusGained, Type::LeftDown, Type::MouseMove, Type::LeftUp}));
    // The capture path must be gone after the release, or later mouse input would keep going to
    // the child.
    EXPECT_EQ(shown.window->CapturePath, nullptr);
}

// Each case gets a display and window of its own, so neither focus nor recorded messages carry
// over from one key to the next.
TEST(YWindowSystemX11Test, KeysReachTheFocusedControlAsCharacterAndKeyMessages)
{
    struct Case
    {
        const char* name;
        uint32_t keysym;
        const char* text;
        uint32_t modifiers;
        std::vector<Type> types;
        int32_t key;
        uint16_t character;
    };
    // Character comes before KeyDown where a key types something. Ctrl+a keeps its key 65 but
    // types nothing, so its character of 0 is never compared. Keypad 5 has a key code of its own,
    // 256 + 5 = 261, next to the character '5'.
    const Case cases[] = {
        {"a", XK_a, "a", 0, {Type::Character, Type::KeyDown, Type::KeyUp}, 65, 97},
        {"Page Down", XK_Page_Down, "", 0, {Type::KeyDown, Type::KeyUp}, 12, 0},
        {"Ctrl+a", XK_a, "\x01", YDisplayModifierCtrl, {Type::KeyDown, Type::KeyUp}, 65, 0},
        {"F1", XK_F1, "", 0, {Type::KeyDown, Type::KeyUp}, 300, 0},
        {"keypad 5", XK_KP_5, "5", 0, {Type::Character, Type::KeyDown, Type::KeyUp}, 261, '5'},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YHeadlessWindows gui;
        ShownWindow shown(gui);
        shown.child->SetFocus();
        // Drops what showing and focusing sent, so the list holds the messages of the key alone.
        shown.child->seen.clear();
        gui.Key(*shown.window, c.keysym, c.text, c.modifiers);
        gui.Pump();
        EXPECT_EQ(shown.child->Types(), c.types);
        for (const YProbeControl::Seen& s : shown.child->seen)
        {
            // A Character message is checked by its character and the others by their key, since a
            // message is compared just on the value it is about.
            if (s.type == Type::Character)
                EXPECT_EQ(s.character, c.character);
            else
                EXPECT_EQ(s.key, c.key);
        }
    }
}

// The ring runs in the order the controls were made. From a, Tab passes over the disabled b to c,
// then wraps to a, and Shift+Tab wraps backwards from a to c. Showing the window has already put
// the focus on a.
TEST(YWindowSystemX11Test, TabMovesTheFocusAlongTheRingAndADisabledControlIsSkipped)
{
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {300, 100});
    auto* a = new YProbeControl(window.get(), YString("a"));
    auto* b = new YProbeControl(window.get(), YString("b"));
    auto* c = new YProbeControl(window.get(), YString("c"));
    for (int i = 0; YProbeControl * p : {a, b, c})
    {
        // The counter advances with each control, which puts them at x = 10, 70 and 130. With a
        // width of 50 they do not overlap.
        p->Position = {10 + 60 * i++, 10};
        p->Size = {50, 20};
    }
    b->SetEnabled(false);
    window->ShowWindow();
    gui.Pump();
    EXPECT_TRUE(a->HasFocus());
    gui.Key(*window, XK_Tab, "\t");
    gui.Pump();
    EXPECT_TRUE(c->HasFocus());
    gui.Key(*window, XK_Tab, "\t");
    gui.Pump();
    EXPECT_TRUE(a->HasFocus());
    // X reports Shift+Tab as a keysym of its own, not as Tab with a modifier, so the backward step
    // needs this keysym.
    gui.Key(*window, XK_ISO_Left_Tab, "\t", YDisplayModifierShift);
    gui.Pump();
    EXPECT_TRUE(c->HasFocus());
}

// The disabled control is the only one in its window, so that window has nothing to focus. Its
// record was never cleared: an empty list means that neither showing the window nor SetFocus sent
// it a message.
TEST(YWindowSystemX11Test, SetFocusOnADisabledControlDoesNothingAndOnAWindowRaisesIt)
{
    YHeadlessWindows gui;
    ShownWindow first(gui);
    auto second = gui.MakeWindow({600, 200}, {100, 100});
    auto* disabled = new YProbeControl(second.get(), YString("disabled"));
    disabled->Size = {50, 50};
    disabled->SetEnabled(false);
    second->ShowWindow();
    gui.Pump();
    disabled->SetFocus();
    EXPECT_FALSE(disabled->HasFocus());
    EXPECT_TRUE(disabled->seen.empty());
    EXPECT_EQ(second->FocusedControl, nullptr);
    const uint64_t firstNative = gui.system->GetNativeWindow(first.window.get());
    first.window->SetFocus();
    // The last entry of the stacking list is the topmost window. Focusing the window also makes it
    // active and puts the focus on its child.
    EXPECT_EQ(gui.display->GetStacking().back(), firstNative);
    EXPECT_TRUE(first.child->HasFocus());
    EXPECT_TRUE(first.window->Flags.Get(Active));
}

TEST(YWindowSystemX11Test, AMoveGoesDownToTheDeepestControlThatTakesInputAndTheCaptureHolderGetsItAnywhere)
{
    // Three nested probes, each 10 pixels inside its parent; the move lands inside the innermost.
    struct Case
    {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing. The
        // change is made after the window is shown, so the test covers a switch on a live window.
        void (*change)(YControl* outer, YControl* middle, YControl* inner);
        int deepest; // 0 outer, 1 middle, 2 inner
    };
    // Disabling or hiding the middle probe cuts off its whole subtree, so the outer one is the
    // deepest. Clearing TakesMouse on the inner one removes just that probe. Switching the outer
    // content off stops the way down to its children, except for a child that ignores the switch.
    const Case cases[] = {
        {"all take input", [](YControl*, YControl*, YControl*) {}, 2},
        {"middle disabled", [](YControl*, YControl* m, YControl*) { m->SetEnabled(false); }, 0},
        {"middle hidden", [](YControl*, YControl* m, YControl*) { m->SetVisible(false); }, 0},
        {"inner takes no mouse", [](YControl*, YControl*, YControl* i) { i->Flags.Clear(TakesMouse); }, 1},
        {"outer content off", [](YControl* o, YControl*, YControl*) { o->Flags.Clear(ContentEnabled); }, 0},
        {"outer content off, middle ignores it",
         [](YControl* o, YControl* m, YControl*)
         {
             o->Flags.Clear(ContentEnabled);
             m->Flags.Set(IgnoresParentContentSwitch);
         },
         2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        YHeadlessWindows gui;
        std::unique_ptr<YWindow> window = gui.MakeWindow({300, 200}, {200, 100});
        YProbeControl* probes[3] = {};
        YControl* parent = window.get();
        for (int depth = 0; depth < 3; ++depth)
        {
            probes[depth] = new YProbeControl(parent, YString());
            probes[depth]->Position = {10, 10};
            // The sizes are 180 x 80, 160 x 60 and 140 x 40. In window coordinates the innermost
            // covers 30 to 169 by 30 to 69, so (100, 50) lies in all three, while (195, 95) lies
            // outside the outer one, which ends at 189 by 89.
            probes[depth]->Size = {180 - 20 * depth, 80 - 20 * depth};
            parent = probes[depth];
        }
        window->ShowWindow();
        gui.Pump();
        c.change(probes[0], probes[1], probes[2]);
        for (YProbeControl* probe : probes)
            probe->seen.clear();
        gui.Move(*window, 100, 50);
        gui.Pump();
        // The move is not given to the deepest probe alone: each probe on the way down to it
        // records one MouseMove, and those below it record nothing.
        for (int depth = 0; depth < 3; ++depth)
            EXPECT_EQ(probes[depth]->Types(),
                      depth <= c.deepest ? std::vector<Type>{Type::MouseMove} : std::vector<Type>{})
                << "depth " << depth;
        // The capture part needs a press that reaches the innermost probe, which the other cases
        // prevent.
        if (c.deepest != 2)
            continue;
        // Once the innermost holds the press, a move outside every probe still goes to it.
        gui.Press(*window, 100, 50);
        gui.Move(*window, 195, 95);
        gui.Pump();
        // The first MouseMove is left from the check above, as the record was not cleared. The
        // last one is the move outside, delivered because of the press.
        EXPECT_EQ(probes[2]->Types(),
                  (std::vector<Type>{Type::MouseMove, Type::FocusGained, Type::LeftDown, Type::MouseMove}));
    }
}

// No button is held here: the capture follows the mouse as it hovers. The child gets CaptureLost
// when the sibling takes over, and the capture messages frame the moves, which is why Types is
// asked to include them.
TEST(YWindowSystemX11Test, MovingTheMouseFromOneChildToItsSiblingMovesTheCapture)
{
    YHeadlessWindows gui;
    ShownWindow shown(gui);
    auto* sibling = new YProbeControl(shown.window.get(), YString("sibling"));
    sibling->Position = {100, 10};
    sibling->Size = {50, 40};
    // The sibling was added to a window already laid out, so the layout must run again before the
    // mouse can find it at its position.
    shown.window->RecomputeLayout();
    shown.child->seen.clear();
    gui.Move(*shown.window, 20, 20);
    gui.Move(*shown.window, 120, 20);
    gui.Pump();
    EXPECT_EQ(shown.child->Types(true),
              (std::vector<Type>{Type::CaptureGained, Type::MouseMove, Type::CaptureLost}));
    EXPECT_EQ(sibling->Types(true), (std::vector<Type>{Type::CaptureGained, Type::MouseMove}));
    EXPECT_EQ(shown.window->CaptureChild, sibling);
}

// The inner control covers 15 to 34 in both directions of the window, so the move to (20, 20)
// lands on it and not merely on the child, whose cursor is 3.
TEST(YWindowSystemX11Test, CursorsFollowTheControlUnderTheMouse)
{
    struct Case
    {
        const char* name;
        bool transparent;
        bool postsMouseDown;
        int32_t expected;
    };
    // The expected numbers are standard cursor values. A transparent control passes the question
    // to its parent, a plain one answers 0, and one that posts presses answers 4.
    const Case cases[] = {
        {"a transparent child shows its parent's cursor", true, false, 3},
        {"a plain child shows its own", false, false, 0},
        {"a child that posts presses shows the link", false, true, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YHeadlessWindows gui;
        ShownWindow shown(gui);
        shown.child->cursor = 3;
        auto* inner = new YControl(shown.child, YString("inner"));
        inner->Position = {5, 5};
        inner->Size = {20, 20};
        inner->Flags.Set(Transparent, c.transparent);
        inner->Flags.Set(PostsMouseDown, c.postsMouseDown);
        shown.window->RecomputeLayout();
        gui.Move(*shown.window, 20, 20);
        gui.Pump();
        const uint64_t cursor = Native(gui, *shown.window).cursor;
        ASSERT_NE(cursor, 0u);
        // The window record holds a native cursor handle that means nothing by itself. The
        // display's map turns it back into the standard value it was made from.
        EXPECT_EQ(gui.display->GetCursors().at(cursor), c.expected);
    }
}

// The work area's edges are inclusive, so 0 to 1919 is 1920 wide. A window 500 wide put at 1800 is
// moved back to 1920 - 500 = 1420. One 3000 wide cannot fit and starts at the left edge, as does
// one put at -40. Position 300 fits and stays.
TEST(YWindowSystemX11Test, WindowPositionsAreKeptInsideTheScreenArea)
{
    struct Case
    {
        int32_t width;
        int32_t x;
        int32_t expected;
    };
    const Case cases[] = {{500, 1800, 1420}, {3000, 700, 0}, {500, -40, 0}, {500, 300, 300}};
    YHeadlessWindows gui;
    gui.display->SetWorkArea({0, 0, 1919, 1049});
    for (const Case& c : cases)
    {
        auto window = gui.MakeWindow({0, 0}, {c.width, 100});
        window->SetWindowPosition({c.x, 10});
        EXPECT_EQ(window->Position.x, c.expected) << c.width << " wide to x = " << c.x;
        YDisplayRect frame;
        // The native frame is read as well, so that the corrected position is known to have
        // reached the display and not just the control.
        gui.display->GetWindowRect(gui.system->GetNativeWindow(window.get()), frame);
        EXPECT_EQ(frame.left, c.expected);
    }
}

// Checks three stages in turn: a control with no native window, a native window not yet shown, and
// one that has been laid out and painted. In the first two, InvalidateRect returns false.
TEST(YWindowSystemX11Test, InvalidationIsRecordedOnlyOnceTheNativeWindowIsLaidOut)
{
    YDefaultStyleScope scope(nullptr);
    YControl headless(nullptr, YString("h"));
    headless.MakeWindow();
    headless.Size = {50, 50};
    // The visible area is set by hand so that an empty one cannot be the reason for the refusal.
    // The missing native window is what remains.
    headless.VisibleRect = {0, 0, 49, 49};
    EXPECT_FALSE(headless.InvalidateRect({0, 0, 10, 10}));
    EXPECT_EQ(headless.PaintingInfo.HasWindowRect, 0);
    EXPECT_EQ(headless.PaintingInfo.HasInvalidRect, 0);

    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {100, 100});
    EXPECT_FALSE(window->InvalidateRect({0, 0, 10, 10}));
    window->ShowWindow();
    // Showing the window makes it dirty as a whole. The tick paints that away, so the two
    // rectangles below are the sole invalid areas.
    gui.Tick();
    window->InvalidateRect({0, 0, 9, 9});
    window->InvalidateRect({50, 60, 59, 69});
    // The two areas join into one box instead of being kept apart. Together they span 0 to 59 by 0
    // to 69, and the recorded box ends one further, at 60 and 70.
    EXPECT_EQ(window->PaintingInfo.WindowRect, (YRectT<int>{0, 0, 60, 70}));
    window->FlushInvalidation();
    // The flush hands the box from the control to the window's descriptor, where it stays until
    // the next paint.
    EXPECT_EQ(YWindowSystemX11::FindDescriptor(window.get())->dirty, (YRectT<int>{0, 0, 60, 70}));
}

// Compares two stores: the bitmap the controls painted into and the pixels the display received.
// The native record is held by reference, so the final check sees the repainted pixels.
TEST(YWindowSystemX11Test, ThePaintedWindowBitmapIsWhatTheDisplayShows)
{
    YHeadlessWindows gui;
    ShownWindow shown(gui);
    const YHeadlessDisplay::Window& native = Native(gui, *shown.window);
    YX11WindowDescriptor* d = YWindowSystemX11::FindDescriptor(shown.window.get());
    ASSERT_EQ(d->bitmap.GetSize(), (YVector2DT<int>{200, 100}));
    auto pixel = [&](int32_t x, int32_t y)
    {
        // Four bytes per pixel, rows as wide as the native window. The fourth byte is skipped and
        // alpha set to 255, here and in the bitmap reader, so that just the colours are compared.
        const uint8_t* p = &native.pixels[size_t(y * native.request.width + x) * 4];
        return YColor(p[0], p[1], p[2], 255);
    };
    auto bitmapPixel = [&](int32_t x, int32_t y)
    {
        YColor c = d->bitmap.GetPixels()[y * 200 + x];
        c.alpha = 255;
        return c;
    };
    // The window's and the control's background colours of the test style.
    EXPECT_EQ(pixel(100, 60), YColor(40, 44, 52, 255));
    // Point (30, 30) is inside the child, while (100, 60) above is outside it and shows the
    // window's own background.
    EXPECT_EQ(pixel(30, 30), YColor(200, 140, 60, 255));
    // Every seventh pixel in both directions gives 15 x 29 = 435 samples. The assertion ends the
    // test at the first difference instead of reporting hundreds.
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 200; x += 7)
            ASSERT_EQ(pixel(x, y), bitmapPixel(x, y)) << x << "," << y;

    // A hidden child leaves the window's background behind at the next tick.
    shown.child->SetVisible(false);
    // These are the inclusive edges of the child: 10 + 50 - 1 = 59 and 10 + 40 - 1 = 49.
    shown.window->InvalidateRect({10, 10, 59, 49});
    gui.Tick();
    EXPECT_EQ(pixel(30, 30), YColor(40, 44, 52, 255));
}

// ShowModal does not return until the dialog closes, so the user's input is queued beforehand and
// read by the loop inside it.
TEST(YWindowSystemX11Test, AModalRunEndsWithTheResultOfWhatClosesIt)
{
    struct Case
    {
        const char* name;
        // What the user does while the dialog runs (nothing: the run times out).
        int action;
        int32_t expected;
        int32_t timeouts;
    };
    // Escape and the timeout both give 2, so the timeout counter is what tells the two endings
    // apart.
    const Case cases[] = {{"Escape", 0, 2, 0}, {"a button closing with 3", 1, 3, 0}, {"nothing", 2, 2, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YHeadlessWindows gui;
        // Ends a run in which nothing happens. Without the limit the case with no input would
        // never return.
        gui.system->SetModalIdleLimit(50);
        auto owner = gui.MakeWindow({0, 0}, {400, 300});
        owner->ShowWindow();
        ShownWindow dialog(gui);
        // The fixture shows its window, but the run is to begin with a hidden dialog that
        // ShowModal brings up itself.
        dialog.window->HideWindow();
        struct Closer : YEventTarget
        {
            YControl* window = nullptr;
            void Click(YOnClickParams*) { window->CloseWindow(3); }
        } closer;
        closer.window = dialog.window.get();
        dialog.child->OnClick.AddHandler(&closer, &Closer::Click);
        if (c.action == 0)
            gui.Key(*dialog.window, XK_Escape, "\x1b");
        if (c.action == 1)
        {
            gui.Press(*dialog.window, 20, 20);
            gui.Release(*dialog.window, 20, 20);
        }
        EXPECT_EQ(dialog.window->ShowModal(owner.get()), c.expected);
        EXPECT_EQ(gui.system->GetModalTimeouts(), c.timeouts);
        EXPECT_FALSE(dialog.window->Flags.Get(InDialogRun));
        EXPECT_FALSE(Native(gui, *dialog.window).shown);
        // The result belongs to the dialog; the owner's own ModalResult must stay untouched.
        EXPECT_EQ(owner->ModalResult, 0);
    }
}

// ShowModeless returns at once, so no inner loop is running, and yet the dialog blocks its owner.
// The press and the key sent to the owner reach none of its controls, and the dialog comes to the
// top.
TEST(YWindowSystemX11Test, PressesOnAWindowBlockedByAModalOneRaiseTheBlockingWindow)
{
    YHeadlessWindows gui;
    ShownWindow owner(gui);
    auto dialog = gui.MakeWindow({600, 200}, {100, 100}, owner.window.get());
    dialog->ShowModeless(owner.window.get());
    gui.Pump();
    // The owner's child recorded messages while it was shown. They are dropped so that an empty
    // list proves the input was held back.
    owner.child->seen.clear();
    EXPECT_EQ(owner.window->GetBlockingModalWindow(), dialog.get());
    gui.Press(*owner.window, 20, 20);
    gui.Key(*owner.window, XK_a, "a");
    gui.Pump();
    EXPECT_TRUE(owner.child->seen.empty());
    EXPECT_EQ(gui.display->GetStacking().back(), gui.system->GetNativeWindow(dialog.get()));
}

// The event is what the display sends when the user closes a window. It hides the window but does
// not destroy it, so the control can still be read. OnClose arrives as a posted event, which the
// same pump delivers after the native ones.
TEST(YWindowSystemX11Test, TheCloseButtonHidesTheWindowAndPostsOnClose)
{
    YHeadlessWindows gui;
    ShownWindow shown(gui);
    YClickLog log;
    log.Watch(*shown.window);
    YDisplayEvent close;
    close.type = YDisplayEventType::CloseRequest;
    close.window = gui.system->GetNativeWindow(shown.window.get());
    gui.display->PostEvent(close);
    gui.Pump();
    EXPECT_EQ(log.log, (std::vector<std::string>{"close"}));
    EXPECT_FALSE(Native(gui, *shown.window).shown);
    EXPECT_FALSE(shown.window->Flags.Get(Visible));
}

TEST(YWindowSystemX11Test, ADyingWindowLeavesNothingBehindInYWindowsOrOnTheDisplay)
{
    YHeadlessWindows gui;
    // Held by pointer so that the window can be destroyed while gui lives on and can be examined.
    auto shown = std::make_unique<ShownWindow>(gui);
    YControl* window = shown->window.get();
    // Both pointers are set by hand to put the window in the middle of a drag and a flush.
    // YWindows does not own it, so its death has to clear them.
    gui.windows->dragSource = window;
    gui.windows->flushingWindow = window;
    shown.reset();
    EXPECT_EQ(gui.windows->dragSource, nullptr);
    EXPECT_EQ(gui.windows->flushingWindow, nullptr);
    EXPECT_TRUE(gui.windows->GetWindows().empty());
    EXPECT_EQ(gui.display->GetWindowCount(), 0u);
}

TEST(YWindowSystemX11Test, WhileTheDisplayIsOpenTheClipboardIsItsClipboard)
{
    // The address is kept to show that the same backend is put back once the window system is
    // gone.
    YClipboardBackend* before = &YClipboard::GetBackend();
    {
        YHeadlessWindows gui;
        ShownWindow shown(gui);
        // The literal is split before the e because e is a hex digit: written in one piece, it
        // would be read as part of the escape \x9F.
        YClipboard::SetText(YString::FromUTF8("Gr\xC3\xBC\xC3\x9F"
                                              "e"));
        std::vector<uint8_t> bytes;
        ASSERT_EQ(gui.display->GetClipboard("UTF8_STRING", bytes, 0), YDisplaySeam::Ok);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Gr\xC3\xBC\xC3\x9F"
                                                           "e");
        // The other direction: the text is placed on the display as another program would do it,
        // and GetText must read it from there, not return what was set above.
        gui.display->SetClipboard("UTF8_STRING", {'h', 'i'});
        EXPECT_EQ(YClipboard::GetText(), YString("hi"));
    }
    EXPECT_EQ(&YClipboard::GetBackend(), before);
}

// Positions are relative to the child, so (5, 6) becomes (315, 216) on the screen: the window's
// origin, plus the child's, plus the point itself.
TEST(YWindowSystemX11Test, SetMousePositionWarpsThePointerUnlessInTabletMode)
{
    YHeadlessWindows gui;
    ShownWindow shown(gui);
    EXPECT_EQ(shown.child->SetMousePosition({5, 6}), (YVector2DT<int>{5, 6}));
    int32_t x = 0, y = 0;
    uint32_t buttons = 0, modifiers = 0;
    gui.display->QueryPointer(x, y, buttons, modifiers);
    EXPECT_EQ(x, 300 + 10 + 5);
    EXPECT_EQ(y, 200 + 10 + 6);
    YControl::SetTabletMode(true);
    // In tablet mode the request for (30, 30) is ignored and the return value tells where the
    // pointer still is.
    EXPECT_EQ(shown.child->SetMousePosition({30, 30}), (YVector2DT<int>{5, 6}));
    // Tablet mode is set on the class, not on one control, so it would stay on for later tests in
    // the same process.
    YControl::SetTabletMode(false);
    // Far outside the window the position reads as (0, 0).
    gui.display->SetPointer(300 + 20000, 200);
    EXPECT_EQ(shown.window->GetMousePositionInWindow(), (YVector2DT<int>{0, 0}));
}

// Three keys are sent and two are logged. Ctrl+S matches the first shortcut, Shift+F1 the second,
// and plain s matches neither because the first one demands Ctrl. The key releases add no entries.
TEST(YWindowSystemX11Test, KeyboardShortcutsTakeTheKeysTheControlsDecline)
{
    struct Shortcuts : YEventTarget
    {
        std::vector<std::string> log;
        void Key(YOnKeyboardShortcutParams* p)
        {
            // A preview call is marked as such, because it happens before the focused control sees
            // the key, while an ordinary one happens after the control declined it.
            log.push_back((p->preview != 0 ? "preview " : "") + std::to_string(p->key));
        }
    };
    YHeadlessWindows gui;
    ShownWindow shown(gui);
    Shortcuts shortcuts;
    YKeyboardShortcut save{'S', YModifierCtrl, 0, 0};
    // This shortcut names no modifier, yet the test triggers it with Shift held. Its last two
    // values are 1 where the first shortcut has 0.
    YKeyboardShortcut help{YKeyF1, 0, 1, 1};
    shown.window->OnKeyboardShortcut.AddHandler(&shortcuts, &Shortcuts::Key, save);
    shown.window->OnKeyboardShortcut.AddHandler(&shortcuts, &Shortcuts::Key, help);
    shown.child->SetFocus();
    gui.Key(*shown.window, XK_s, "\x13", YDisplayModifierCtrl);
    gui.Key(*shown.window, XK_F1, "", YDisplayModifierShift);
    gui.Key(*shown.window, XK_s, "s");
    gui.Pump();
    EXPECT_EQ(shortcuts.log, (std::vector<std::string>{"83", "preview 300"}));
    // The focused control saw Ctrl+S (without a Character) and plain S; the preview took F1's press and
    // release before it.
    EXPECT_EQ(shown.child->Types(), (std::vector<Type>{Type::FocusGained, Type::KeyDown, Type::KeyUp,
                                                       Type::Character, Type::KeyDown, Type::KeyUp}));
}

TEST(YWindowSystemX11Test, AControlsOwnCursorShowsAsAnImageMadeOnceAndFreedWithTheCursor)
{
    // A probe that hands out a cursor object of its own over standard cursor 2.
    struct CustomCursorControl : YProbeControl
    {
        using YProbeControl::YProbeControl;
        // Gives two answers at once: the cursor object through the reference and standard cursor 2
        // as the return value, which is used when the object has no image.
        int32_t GetCursor(YVector2DT<int>, YCursor*& custom) override
        {
            custom = own.get();
            return 2;
        }
        // The test resets this while the control is still alive. From then on GetCursor hands out
        // null.
        std::unique_ptr<YCursor> own = std::make_unique<YCursor>();
    };
    struct Case
    {
        const char* name;
        bool image;
        int32_t expected; // the display's record: -1 an image cursor, else the standard value
    };
    const Case cases[] = {{"a cursor with an image shows it", true, -1},
                          {"a cursor without one shows the standard cursor", false, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YHeadlessWindows gui;
        ShownWindow shown(gui);
        auto* custom = new CustomCursorControl(shown.window.get(), YString("custom"));
        custom->Position = {100, 10};
        custom->Size = {40, 40};
        if (c.image)
        {
            auto image = std::make_unique<YBitmap>(YVector2DT<int>{16, 16});
            image->Fill(YColor{255, 0, 0, 255});
            custom->own->SetImage(std::move(image));
            custom->own->HotX = 3;
            custom->own->HotY = 4;
        }
        shown.window->RecomputeLayout();
        gui.Move(*shown.window, 110, 20);
        gui.Pump();
        const uint64_t shownCursor = Native(gui, *shown.window).cursor;
        ASSERT_NE(shownCursor, 0u);
        EXPECT_EQ(gui.display->GetCursors().at(shownCursor), c.expected);
        // The native cursor is cached as a tagged object on the YCursor itself. The entry exists
        // even without an image, but then holds 0, as the shown handle is that of a standard
        // cursor.
        const auto* cached = dynamic_cast<YX11Cursor*>(custom->own->Tags.FindObject(YX11Cursor::kTag));
        ASSERT_NE(cached, nullptr);
        EXPECT_EQ(cached->cursor, c.image ? shownCursor : 0u);
        EXPECT_EQ(YTagSet<8>::StartSlot(YX11Cursor::kTag), 3);

        // Over the plain child and back: the cached cursor shows again, nothing new is made.
        gui.Move(*shown.window, 20, 20);
        gui.Pump();
        // Counted while the mouse is over the plain child, whose cursor now exists as well, so a
        // higher count after the return could only come from making the custom one anew.
        const size_t made = gui.display->GetCursors().size();
        gui.Move(*shown.window, 112, 22);
        gui.Pump();
        EXPECT_EQ(Native(gui, *shown.window).cursor, shownCursor);
        EXPECT_EQ(gui.display->GetCursors().size(), made);

        // The style's cursor dies (a style change): its native cursor goes with it.
        gui.Move(*shown.window, 20, 20);
        gui.Pump();
        custom->own.reset();
        // An image cursor belongs to the object and is freed with it. The standard cursor does
        // not, so its handle must still be in the map.
        EXPECT_EQ(gui.display->GetCursors().count(shownCursor), c.image ? 0u : 1u);
    }
}

// The cursor is declared outside the inner scope, so its cached entry outlives the display on
// which the native cursor was made.
TEST(YWindowSystemX11Test, AnImageCursorCachedInAStyleOutlivesTheWindowSystemSafely)
{
    YCursor cursor;
    auto image = std::make_unique<YBitmap>(YVector2DT<int>{8, 8});
    image->Fill(YColor{0, 0, 255, 255});
    cursor.SetImage(std::move(image));
    {
        YHeadlessWindows gui;
        ShownWindow shown(gui);
        gui.system->SetCursor(shown.window.get(), &cursor, 0);
        EXPECT_EQ(gui.display->GetCursors().at(Native(gui, *shown.window).cursor), -1);
    }
    const auto* stale = dynamic_cast<YX11Cursor*>(cursor.Tags.FindObject(YX11Cursor::kTag));
    ASSERT_NE(stale, nullptr);
    // The entry stays on the cursor but has been emptied: no owner and handle 0. Otherwise the
    // cursor's destructor would later turn to a window system that no longer exists.
    EXPECT_EQ(stale->owner, nullptr);
    EXPECT_EQ(stale->cursor, 0u);

    // A new window system makes its own and leaves nothing of the old.
    YHeadlessWindows gui;
    ShownWindow shown(gui);
    gui.system->SetCursor(shown.window.get(), &cursor, 0);
    // A value of -1 shows that an image cursor was made on the new display. At the end of the test
    // the cursor again dies after its window system.
    EXPECT_EQ(gui.display->GetCursors().at(Native(gui, *shown.window).cursor), -1);
}

TEST(YWindowSystemX11Test, TheStylesShapeOfAWindowIsItsNativeShape)
{
    // A style that keeps the left half of every window.
    struct HalfStyle : YTestStyle
    {
        // The mask has one byte per pixel, 255 inside and 0 outside. Returning without touching it
        // leaves it empty, which stands for a plain rectangle and gives the native window no
        // shape.
        void GetWindowShape(YControl* window, YAlphaMask& shape) override
        {
            if (!half)
                return;
            const YVector2DT<int> size = window->GetEffectiveSize();
            shape.SetSize(size);
            shape.Fill(0);
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x / 2; ++x)
                    shape.GetBytes()[y * size.x + x] = 255;
        }
        bool half = true;
    };
    for (const bool half : {true, false})
    {
        SCOPED_TRACE(half ? "a shaped window" : "a rectangular window");
        YHeadlessWindows gui;
        // Declared before the window, so the style is still alive when the window is destroyed.
        HalfStyle style;
        style.half = half;
        auto window = gui.MakeWindow({10, 10}, {40, 20});
        window->SetStyle(&style);
        window->ShowWindow();
        gui.Tick();
        const std::vector<uint8_t>& shape = Native(gui, *window).shape;
        if (!half)
        {
            EXPECT_TRUE(shape.empty());
        }
        else
        {
            ASSERT_EQ(shape.size(), 40u * 20u);
            // Row 5 of a window 40 wide: column 19 is the last one kept and column 20 the first
            // one cut, since 40 / 2 = 20.
            EXPECT_EQ(shape[5 * 40 + 19], 255);
            EXPECT_EQ(shape[5 * 40 + 20], 0);
            // What the screen shows, for a person to look at: the window's pixels inside its shape.
            YBitmap shot;
            ASSERT_TRUE(gui.system->GetScreenShot(window.get(), shot));
            // One index serves the mask and the picture, as both hold the window's pixels row by
            // row. Mask values under 128 count as outside and become transparent.
            for (size_t i = 0; i < shape.size(); ++i)
                if (shape[i] < 128)
                    shot.GetPixels()[i].alpha = 0;
            YSaveScreenshot(shot, "window-shape");
        }
        window->SetStyle(nullptr);
    }
}

TEST(YWindowSystemX11Test, TheWaitCursorShowsOverEveryControl)
{
    YHeadlessWindows gui;
    ShownWindow shown(gui);
    shown.child->cursor = 3;
    gui.Move(*shown.window, 20, 20);
    gui.Pump();
    // Looks the handle up afresh at each call, because the window gets a different native cursor
    // when the value changes.
    const auto cursorValue = [&] { return gui.display->GetCursors().at(Native(gui, *shown.window).cursor); };
    EXPECT_EQ(cursorValue(), 3);
    gui.windows->overrideCursor = 1;
    // The mouse does not move after this point, so UpdateCursor has to find and show the right
    // cursor by itself. Setting the override to -1 gives the control's own cursor back.
    gui.windows->UpdateCursor();
    EXPECT_EQ(cursorValue(), 1);
    gui.windows->overrideCursor = -1;
    gui.windows->UpdateCursor();
    EXPECT_EQ(cursorValue(), 3);
}

namespace
{
// A display that says yes to OpenGL windows but has no OpenGL behind them: the drawer's set-up fails.
class FalseOpenGLDisplay : public YHeadlessDisplay
{
public:
    // The OpenGL request is removed before the base class sees it, so the window is made as a
    // plain one while the caller is told that its request succeeded.
    Result CreateWindow(const YDisplayWindowRequest& request, uint64_t& window) override
    {
        YDisplayWindowRequest plain = request;
        plain.openGL = false;
        return YHeadlessDisplay::CreateWindow(plain, window);
    }
    // Reports success too, so that the failure comes later, in the drawer's set-up, and not at
    // this call.
    Result MakeCurrent(uint64_t) override { return Ok; }
};

// The hook is a free function with no object behind it, so the text it receives is kept in a
// global. The test empties it first.
YString g_shownMessage;
void RecordMessage(const YString& text)
{
    g_shownMessage = text;
}
} // namespace

TEST(YWindowSystemX11Test, AFailingOpenGLSetUpFallsBackToTheCPUWithItsMessage)
{
    const YMessageBoxHook previous = YModule::SetMessageBoxHook(&RecordMessage);
    g_shownMessage = YString();
    {
        // Built by hand because YHeadlessWindows makes its own plain display and offers no way to
        // pass another.
        auto windows = std::make_unique<YWindows>();
        YWindowsInstance = windows.get();
        windows->Initialize(nullptr, nullptr, new YTestStyle(),
                            new YWindowSystemX11(std::make_unique<FalseOpenGLDisplay>()));
        YWindow window(nullptr, YString("w"), YString("w"), 1);
        YX11WindowDescriptor* d = YWindowSystemX11::FindDescriptor(&window);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->openGL);
        // The fallback changes a global mode, not just this window. The test sets it back to 1 at
        // the end so that later tests do not inherit it.
        EXPECT_EQ(YGPUMode, 0);
        EXPECT_NE(dynamic_cast<YRenderer_YBitmap*>(window.Renderer.get()), nullptr);
        EXPECT_FALSE(window.Flags.Get(WholeWindowRepaint));
    }
    YModule::SetMessageBoxHook(previous);
    YGPUMode = 1;
    // A find position of 0 means the text begins with the fallback message, and the greater length
    // below means that something more follows it.
    EXPECT_EQ(g_shownMessage.Find(YString(YWindowSystemX11::kGPUFallbackMessage)), 0);
    EXPECT_GT(g_shownMessage.GetLength(), YString(YWindowSystemX11::kGPUFallbackMessage).GetLength());
}

// The inner run starts from a click handler that the outer run is itself delivering, so the outer
// ShowModal cannot return before the inner one has. The log order shows this.
TEST(YWindowSystemX11Test, ModalRunsNestAndReturnInReverseOrder)
{
    struct Opener : YEventTarget
    {
        YHeadlessWindows* gui = nullptr;
        YControl* outer = nullptr;
        std::vector<std::string> log;
        void Click(YOnClickParams*)
        {
            // The native window exists as soon as the window is made, so Escape can be queued for
            // it before its run begins.
            auto inner = gui->MakeWindow({700, 100}, {80, 60});
            gui->Key(*inner, XK_Escape, "\x1b");
            log.push_back("inner " + std::to_string(inner->ShowModal(outer)));
            // Back in the outer run, which the next Escape ends.
            gui->Key(*outer, XK_Escape, "\x1b");
        }
    };
    YHeadlessWindows gui;
    gui.system->SetModalIdleLimit(50);
    ShownWindow outer(gui);
    outer.window->HideWindow();
    Opener opener;
    opener.gui = &gui;
    opener.outer = outer.window.get();
    outer.child->OnClick.AddHandler(&opener, &Opener::Click);
    gui.Press(*outer.window, 20, 20);
    gui.Release(*outer.window, 20, 20);
    opener.log.push_back("outer " + std::to_string(outer.window->ShowModal(nullptr)));
    EXPECT_EQ(opener.log, (std::vector<std::string>{"inner 2", "outer 2"}));
    // The idle limit would end a stuck run with 2 as well, so the count of 0 proves that both
    // ended by Escape.
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

TEST(YWindowSystemX11Test, AnEmbeddedEditorLivesInTheHostsWindowAndRunsNoModalLoop)
{
    YHeadlessWindows gui;
    YDisplayWindowRequest hostSpec;
    hostSpec.width = 640;
    hostSpec.height = 480;
    uint64_t host = 0;
    // Opened explicitly because the host's window is created directly on the display, before the
    // test has made a native window through the window system.
    ASSERT_EQ(gui.display->Open(), YDisplaySeam::Ok);
    ASSERT_EQ(gui.display->CreateWindow(hostSpec, host), YDisplaySeam::Ok);
    YControl editor(nullptr, YString("editor"));
    editor.MakeWindow();
    editor.Size = {300, 200};
    // With no parent yet, the editor is marked as a view but gets no native one: GetNativeView
    // gives 0 until it is attached to the host.
    editor.MakeNativeWindow(0, true);
    EXPECT_TRUE(editor.Flags.Get(ViewOnly));
    EXPECT_EQ(gui.system->GetNativeView(&editor), 0u);
    editor.AttachToNativeView(host);
    EXPECT_TRUE(editor.Flags.Get(HostEmbedded));
    const uint64_t view = gui.system->GetNativeView(&editor);
    ASSERT_NE(view, 0u);
    // An embedded editor answers through GetNativeView alone. GetNativeWindow stays 0 because it
    // has no top-level window of its own.
    EXPECT_EQ(gui.system->GetNativeWindow(&editor), 0u);
    EXPECT_EQ(gui.display->FindWindow(view)->request.parent, host);
    // No input is queued and no idle limit is set, so the call must return by itself: it gives 2
    // without waiting for events.
    EXPECT_EQ(editor.ShowModal(nullptr), 2);
    // Attaching to 0 detaches: the view is destroyed, while the host's window is left to the host.
    editor.AttachToNativeView(0);
    EXPECT_EQ(gui.display->FindWindow(view), nullptr);
    EXPECT_FALSE(editor.Flags.Get(HostEmbedded));
}

// The work area's edges are inclusive and it starts at y = 30, so the full size is 1600 by 899 -
// 30 + 1 = 870. Restoring must bring back the frame the window had before it was maximized.
TEST(YWindowSystemX11Test, MaximizeFillsTheWorkAreaAndRestoreGivesTheFrameBack)
{
    YHeadlessWindows gui;
    gui.display->SetWorkArea({0, 30, 1599, 899});
    ShownWindow shown(gui);
    shown.window->MaximizeWindow();
    EXPECT_TRUE(shown.window->IsMaximized());
    EXPECT_EQ(shown.window->Position, (YVector2DT<int>{0, 30}));
    EXPECT_EQ(shown.window->Size, (YVector2DT<int>{1600, 870}));
    shown.window->ToggleMaximized();
    EXPECT_FALSE(shown.window->IsMaximized());
    EXPECT_EQ(shown.window->Position, (YVector2DT<int>{300, 200}));
    EXPECT_EQ(shown.window->Size, (YVector2DT<int>{200, 100}));
    // Minimizing is seen on the display as a native window no longer shown, and RestoreWindow must
    // show it again.
    shown.window->MinimizeWindow();
    EXPECT_FALSE(Native(gui, *shown.window).shown);
    shown.window->RestoreWindow();
    EXPECT_TRUE(Native(gui, *shown.window).shown);
}
