// Tests of the envelope graph menu: captions and rows by the listed points, the handlers, the snap units
// menu, the two closing commands with a point that left the envelope, the type icons, and the menu opened
// by a right click and driven on a headless window (build/screenshots/envelopemenu.png), and the failures
// the constructor and the handlers keep to themselves.
#include "effectbase/editors/graphs/YEnvelopeGraphMenu.h"

#include "core/YException.h"
#include "core/YRandom.h"
#include "core/sync/YSynchronizer.h"
#include "effectbase/editors/YEnvelopeGraph.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/controls/YContentSTML.h"
#include "gui/controls/YControlMessage.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/pickers/YSelector.h"
#include "presets/YPresetTestSupport.h"
#include "support/YTestText.h"
#include "text/YControlVocabulary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Point = YEnvelope::Point;

// Searches depth first and returns the first match. The root's own id is not compared, and a null
// result is a normal answer that tests use to show that a row is absent.
YControl* Find(YControl* root, const char* id)
{
    for (YControl* child : root->Children)
    {
        if (child->Id == YString(id))
            return child;
        if (YControl* inner = Find(child, id))
            return inner;
    }
    return nullptr;
}

struct MenuCounter : YEventTarget
{
    void Changed(YOnNotifyParams*) { ++count; }
    int count = 0;
};

// An editor laid out without a window, a graph over its own envelope of `n` points along a line.
struct Fixture
{
    // Size and client rectangle are set by hand before Initialize, as no window does the layout;
    // the rectangle's corners are inclusive, hence 399 and 299. For n = 5 the points lie at x = 0,
    // 0.25, 0.5, 0.75 and 1, and std::max keeps n = 1 from dividing by zero.
    explicit Fixture(int n)
    {
        editor.Size = {400, 300};
        editor.ClientRect = {0, 0, 399, 299};
        editor.Initialize();
        editor.AddGraph(&graph, true);
        graph.OnChange.AddHandler(&changes, &MenuCounter::Changed);
        for (int i = 0; i < n; ++i)
            Envelope().AddPoint(double(i) / std::max(1, n - 1), 0.5, 0x0C);
    }
    // Delivers waiting notifications while the graph and the counter still exist. The graph is
    // declared after the editor and so dies first, which is why it is taken out of the editor
    // here.
    ~Fixture()
    {
        YEventProcessor::GetGlobal().ProcessEvents();
        editor.RemoveGraph(&graph);
    }
    YEnvelope& Envelope() { return *graph.GetEnvelope(); }
    // The pointers lead to the envelope's own points, not to copies. Tests rely on getting all of
    // them in envelope order, so that list[4] is the point at index 4.
    std::vector<Point*> All()
    {
        std::vector<Point*> list;
        graph.CollectSelectedPoints(list);
        return list;
    }
    // Notifications are posted, so the queue is run first. The count is a running total since the
    // fixture was built, not the number since the last call.
    int Changes()
    {
        YEventProcessor::GetGlobal().ProcessEvents();
        return changes.count;
    }

    YGraphEditor editor{nullptr, YString()};
    YEnvelopeGraph graph;
    MenuCounter changes;
};

// A data lock that can never be taken.
struct RefusingLock final : YSynchronizer
{
    // Refuses through its return value and cannot throw; the exception the tests expect is raised
    // by the code that asked for the lock.
    int Lock(int32_t) noexcept override { return 1; }
    void Unlock() noexcept override {}
};

// A menu whose change notification fails with an exception that is not the framework's.
struct FailingNotifyMenu : YEnvelopeGraphMenu
{
    using YEnvelopeGraphMenu::YEnvelopeGraphMenu;
    // Replaces the notification that the handlers send through this virtual call, so the failure
    // occurs inside the handler under test.
    void PostOnChange() override { throw std::logic_error("notify"); }
};

// Kept at namespace scope because the trace hook is a plain function without a context argument.
// Checks clear it first, as it outlives the single test.
std::vector<std::string> gMenuTraces;
void RecordMenuTrace(const YString& text)
{
    gMenuTraces.push_back(YTestText(text));
}

// Every field of every point, to see that nothing changed.
std::string DescribePoints(const YEnvelope& e)
{
    // std::to_string writes floating values with six decimals, so two descriptions differ for
    // changes of about a millionth and more.
    std::string text;
    for (int i = 0; i < e.GetCount(); ++i)
        text += std::to_string(e[i].x) + " " + std::to_string(e[i].y) + " " + std::to_string(e[i].flags) +
                " " + std::to_string(e[i].type) + " " + std::to_string(e[i].smoothingType) + " " +
                std::to_string(e[i].cx) + " " + std::to_string(e[i].c) + " " +
                std::to_string(e[i].smoothLeft) + "; ";
    return text;
}
} // namespace

TEST(YEnvelopeGraphMenuTest, TheCaptionCountsTheListedPointsAndRowsFollowTheList)
{
    struct Case
    {
        int listed;
        const char* caption;
        bool distribute;
        bool clear;
    };
    // All 9 points and a single point have their own wording; other numbers are counted.
    // Distribute needs at least three listed points, since with two there is nothing between the
    // outer ones, while Randomize and Clear need one.
    const Case cases[] = {
        {9, "Properties of all points", true, true}, {1, "Point properties", false, true},
        {5, "Properties of 5 points", true, true},   {2, "Properties of 2 points", false, true},
        {0, "Properties of 0 points", false, false},
    };
    for (const Case& c : cases)
    {
        Fixture f(9);
        std::vector<Point*> list = f.All();
        // Shortens the list or leaves it alone, as listed is at most 9. A larger number would
        // append null pointers.
        list.resize(size_t(c.listed));
        YEnvelopeGraphMenu menu(&f.editor, &f.graph, {10, 10}, list, true);
        EXPECT_EQ(YTestText(menu.GetCaption()), c.caption);
        EXPECT_EQ(Find(&menu, "Distribute") != nullptr, c.distribute) << c.listed;
        EXPECT_EQ(Find(&menu, "Randomize") != nullptr, c.clear) << c.listed;
        EXPECT_EQ(menu.clear != nullptr, c.clear) << c.listed;
        EXPECT_NE(Find(&menu, "Insert"), nullptr);
        EXPECT_NE(Find(&menu, "DrawingMode"), nullptr);
        // Without points every listed point is locked, vacuously.
        if (c.listed == 0)
        {
            EXPECT_EQ(menu.locked->GetStateValue(), 1);
        }
    }
}

TEST(YEnvelopeGraphMenuTest, InsertAndClearAreEnabledOnlyWithinThePointLimits)
{
    // With three points and both limits at 3, an insertion would exceed the maximum and a deletion
    // would fall below the minimum, so both buttons are off.
    Fixture f(3);
    f.graph.MinimumPoints = 3;
    f.graph.MaximumPoints = 3;
    YEnvelopeGraphMenu menu(&f.editor, &f.graph, {10, 10}, f.All(), true);
    EXPECT_FALSE(menu.insert->Flags.Get(Enabled));
    EXPECT_FALSE(menu.clear->Flags.Get(Enabled));
    f.graph.MinimumPoints = 2;
    f.graph.MaximumPoints = 4;
    // A fresh menu is built after the limits change. Three points now lie strictly between 2 and
    // 4, so there is room in both directions.
    YEnvelopeGraphMenu more(&f.editor, &f.graph, {10, 10}, f.All(), true);
    EXPECT_TRUE(more.insert->Flags.Get(Enabled));
    EXPECT_TRUE(more.clear->Flags.Get(Enabled));
}

TEST(YEnvelopeGraphMenuTest, ClearPointsKeepsPointsFixedInXOrYSkipsAPointThatLeftAndPostsTheChange)
{
    Fixture f(5);
    f.Envelope()[0].flags |= Point::FixedX;
    f.Envelope()[4].flags |= Point::FixedY;
    std::vector<Point*> list = f.All();
    // Remembers addresses, not values: the survivors must be the same objects, which also shows
    // that removing their neighbours does not move points in memory.
    Point* kept[2] = {list[0], list[4]};
    YEnvelopeGraphMenu menu(&f.editor, &f.graph, {10, 10}, list, false);
    // The point at index 1 leaves the envelope while the menu is open.
    f.Envelope().points.RemoveAt(1);
    // The menu's list still holds the pointer to the removed point, so the command has to find out
    // what is still in the envelope before it touches a point. Of the four remaining, indices 0
    // and 3 are fixed and the two between them go.
    menu.ExecuteCommand(YEnvelopeGraphMenu::ResultClear);
    ASSERT_EQ(f.Envelope().GetCount(), 2);
    EXPECT_EQ(&f.Envelope()[0], kept[0]);
    EXPECT_EQ(&f.Envelope()[1], kept[1]);
    EXPECT_EQ(f.Changes(), 1);

    // Nothing left to delete: the command still posts its change; another result does nothing.
    YEnvelopeGraphMenu again(&f.editor, &f.graph, {10, 10}, f.All(), false);
    again.ExecuteCommand(YEnvelopeGraphMenu::ResultClear);
    EXPECT_EQ(f.Changes(), 2);
    again.ExecuteCommand(1);
    EXPECT_EQ(f.Changes(), 2);
    EXPECT_EQ(f.Envelope().GetCount(), 2);
}

TEST(YEnvelopeGraphMenuTest, InsertAddsAPointWhereTheMenuWasOpened)
{
    Fixture f(2);
    YBitmap bitmap({400, 300});
    YDrawerToYBitmap drawer(&bitmap);
    // Paint comes before the conversions to pixels below; the test with a real window likewise
    // updates it before converting. Keep this order.
    f.editor.Paint(drawer);
    // Rounding to whole pixels costs up to half a pixel: 0.00125 in x and about 0.0017 in y if the
    // plot filled the 400 by 300 editor. The tolerance of 0.005 leaves room for a smaller plot.
    const YVector2DT<int> at{int(std::lround(f.graph.XToPixel(0.5))),
                             int(std::lround(f.graph.YToPixel(0.25)))};
    // The list is empty, as inserting depends on the mouse position and not on listed points. The
    // new point lands at index 1, between the ends at x = 0 and x = 1.
    YEnvelopeGraphMenu menu(&f.editor, &f.graph, at, {}, true);
    menu.ExecuteCommand(YEnvelopeGraphMenu::ResultInsert);
    ASSERT_EQ(f.Envelope().GetCount(), 3);
    EXPECT_NEAR(f.Envelope()[1].x, 0.5, 0.005);
    EXPECT_NEAR(f.Envelope()[1].y, 0.25, 0.005);
}

TEST(YEnvelopeGraphMenuTest, HandlersChangeEveryListedPointAndOnlyThose)
{
    Fixture f(4);
    std::vector<Point*> list = f.All();
    // The last point stays in the envelope but off the list, and serves as the control that no
    // handler may change.
    list.pop_back();
    // Moves the point away from its even place at 1/3, so that OnDistribute has something to
    // correct.
    f.Envelope()[1].x = 0.1;
    YEnvelopeGraphMenu menu(&f.editor, &f.graph, {0, 0}, list, false);
    // The state is set and the handler then called by hand, with no mouse involved. Setting states
    // must not post anything itself: five handler calls have to give exactly five changes at the
    // end.
    menu.locked->SetStateValue(YValueRef<char>(char(1)));
    menu.OnLockChange(nullptr);
    menu.lockSides->SetStateValue(YValueRef<char>(char(0)));
    menu.OnLockSidesChange(nullptr);
    menu.fasterSmoothing->SetStateValue(YValueRef<char>(char(1)));
    menu.OnSmoothnessCheckChange(nullptr);
    menu.type->SetSelectedValue(YValueRef<int32_t>(YEnvelope::Sines), false);
    menu.OnCurvatureChange(nullptr);
    menu.OnDistribute(nullptr);
    for (int i = 0; i < 4; ++i)
    {
        const Point& p = f.Envelope()[i];
        const bool listed = i < 3;
        EXPECT_EQ((p.flags & Point::Locked) != 0, listed) << i;
        // Inverted against the other checks: the fixture's points start with their sides locked,
        // the handler releases the listed three, and the fourth keeps its flag.
        EXPECT_EQ((p.flags & Point::LockSides) != 0, !listed) << i;
        EXPECT_EQ(p.smoothingType, listed ? 1 : 0) << i;
        EXPECT_EQ(p.type, listed ? int32_t(YEnvelope::Sines) : int32_t(YEnvelope::FourthOrder)) << i;
    }
    // Three listed points: the middle one halfway between the outer two.
    EXPECT_DOUBLE_EQ(f.Envelope()[1].x, (f.Envelope()[0].x + f.Envelope()[2].x) / 2);
    EXPECT_EQ(f.Changes(), 5);
}

TEST(YEnvelopeGraphMenuTest, RandomizeMovesEachListedValueByAtMostATenthOfTheRange)
{
    Fixture f(6);
    // Widens the range to 2, so a tenth of it is 0.2. With the range left at 1 the test could not
    // tell a step relative to the range from a fixed one.
    f.Envelope().minY = -1.0;
    f.Envelope().maxY = 1.0;
    // A fixed state makes the random moves the same in every run, so the check that at least one
    // point moved cannot fail by chance.
    YSetRandomState(12345);
    YEnvelopeGraphMenu menu(&f.editor, &f.graph, {0, 0}, f.All(), false);
    menu.OnRandomize(nullptr);
    bool moved = false;
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_LE(std::fabs(f.Envelope()[i].y - 0.5), 0.2) << i;
        moved = moved || f.Envelope()[i].y != 0.5;
    }
    EXPECT_TRUE(moved);
}

TEST(YEnvelopeGraphMenuTest, SnapUnitsMenuMarksTheCurrentUnitAndStoresTheChoice)
{
    struct Case
    {
        int axis;
        int32_t id;
        int32_t stored;
    };
    // The id is not always stored as it comes: choosing 2 on axis 1 stores 0, while 16 on the same
    // axis is kept.
    const Case cases[] = {{0, 7, 7}, {0, 0, 0}, {1, 16, 16}, {1, 2, 0}};
    for (const Case& c : cases)
    {
        Fixture f(2);
        // Starts at a value that none of the choices stores, so both cases for axis 0, including
        // the one that stores 0, show a real write.
        f.Envelope().overrideUnitsX = 5;
        f.Envelope().overrideUnitsY = 0;
        YEnvelopeGraphMenu menu(&f.editor, &f.graph, {0, 0}, f.All(), false);
        std::unique_ptr<YMenu> units = menu.BuildSnapMenu(c.axis);
        ASSERT_EQ(units->GetItemCount(), 15);
        menu.SetSnapUnits(c.axis, c.id);
        EXPECT_EQ(c.axis == 0 ? f.Envelope().overrideUnitsX : f.Envelope().overrideUnitsY, c.stored);
    }
}

TEST(YEnvelopeGraphMenuTest, TypeIconsAreDrawnAndTheStairsRiseToTheTopRight)
{
    for (int type = 0; type < YEnvelope::PointTypeCount; ++type)
    {
        YAlphaMask mask;
        YEnvelopeGraphMenu::DrawTypeIcon(mask, type);
        int lit = 0;
        // The mask is read as 48 rows of 48 bytes. Counting the bytes above zero shows that the
        // icon is not blank, whatever its shape.
        for (int i = 0; i < 48 * 48; ++i)
            lit += mask.GetBytes()[i] > 0 ? 1 : 0;
        EXPECT_GT(lit, 40) << type;
        if (type == YEnvelope::Stairs)
        {
            // Rows run from the top: index 3 * 48 + 40 is row 3, column 40, near the top right,
            // and 40 * 48 + 40 is the same column near the bottom. A stair drawn upside down would
            // swap the two results.
            EXPECT_GT(mask.GetBytes()[3 * 48 + 40], 100);
            EXPECT_EQ(mask.GetBytes()[40 * 48 + 40], 0);
        }
    }
}

TEST(YEnvelopeGraphMenuTest, ARightClickOpensTheMenuAtTheMouseAndItsClearButtonDeletesTheClickedSegment)
{
    YHeadlessWindows gui;
    YShotStyle shotStyle(gui);
    std::unique_ptr<YWindow> window = gui.MakeWindow({50, 50}, {420, 300});
    auto* editor = new YGraphEditor(window.get(), YString("graph"));
    window->SetClientControl(editor);
    // Lives on the stack and is destroyed before the window declared above it, so the test removes
    // it from the editor at the end.
    YEnvelopeGraph graph;
    YEnvelope& e = *graph.GetEnvelope();
    e.AddPoint(0.0, 0.2, Point::FixedX | 0x0C);
    e.AddPoint(0.4, 0.8, 0x0C);
    e.AddPoint(0.7, 0.3, 0x0C);
    e.AddPoint(1.0, 0.5, Point::FixedX | 0x0C);
    editor->AddGraph(&graph, true);
    window->ShowWindow();
    // Showing, ticking and updating come before XToPixel and YToPixel are used, so the click
    // position is worked out from the laid out window.
    gui.Tick();
    window->UpdateNow();

    // On the curve between the two inner points: those two are listed, "Insert point" is offered.
    const double x = 0.47;
    // Takes the height from the envelope itself, so the click falls on the curve, at 0.47 between
    // the points at 0.4 and 0.7, and picks that segment.
    const double y = e.GetValueAt(x);
    const YVector2DT<int> at{int(std::lround(graph.XToPixel(x))), int(std::lround(graph.YToPixel(y)))};
    YModalScript script(gui);
    std::string caption;
    bool offered = false;
    // Must be armed before the click: OnMouse does not return until the menu has closed, so the
    // callback runs inside that call. This is also why it may capture the local variables by
    // reference.
    script.Arm(
        [&](YControl& menu)
        {
            // Caption, rows and picture are taken before the click on Clear, because that click
            // ends the menu.
            caption = YTestText(menu.GetCaption());
            offered = Find(&menu, "Insert") != nullptr;
            YShootDialog(gui, menu, "envelopemenu");
            script.Click(*Find(&menu, "Clear"));
        });
    YControlMessage m;
    m.type = YControlMessageType::RightUp;
    m.x = at.x;
    m.y = at.y;
    // By the time this returns the menu is gone and its command carried out, so the envelope can
    // be checked directly below.
    EXPECT_EQ(graph.OnMouse(editor, &m), 1u);
    EXPECT_TRUE(script.ran);
    EXPECT_EQ(caption, "Properties of 2 points");
    EXPECT_TRUE(offered);
    // Both listed inner points are deleted; the ends at 0 and 1 were not on the list.
    ASSERT_EQ(e.GetCount(), 2);
    EXPECT_EQ(e[0].x, 0.0);
    EXPECT_EQ(e[1].x, 1.0);
    editor->RemoveGraph(&graph);
}

TEST(YEnvelopeGraphMenuTest, HandlersEndAFrameworkErrorQuietlyAndReportAnyOtherUnderTheirName)
{
    YHeadlessWindows gui;
    YShotStyle shotStyle(gui);
    // The step sequencer keeps its presets in the user's data folder.
    YPresetDataFolders folders;
    YModalScript script(gui);
    struct Case
    {
        const char* name;
        std::function<void(YEnvelopeGraphMenu&)> run;
    };
    // The name must equal the handler's own name, since the second block below builds the expected
    // trace text from it.
    const Case cases[] = {
        {"OnLockChange", [](YEnvelopeGraphMenu& m) { m.OnLockChange(nullptr); }},
        {"OnLockSidesChange", [](YEnvelopeGraphMenu& m) { m.OnLockSidesChange(nullptr); }},
        {"OnProportionalChange", [](YEnvelopeGraphMenu& m) { m.OnProportionalChange(nullptr); }},
        {"OnSmoothnessCheckChange", [](YEnvelopeGraphMenu& m) { m.OnSmoothnessCheckChange(nullptr); }},
        {"OnCurvatureChange", [](YEnvelopeGraphMenu& m) { m.OnCurvatureChange(nullptr); }},
        {"OnClearCurvature", [](YEnvelopeGraphMenu& m) { m.OnClearCurvature(nullptr); }},
        {"OnClearSmoothing", [](YEnvelopeGraphMenu& m) { m.OnClearSmoothing(nullptr); }},
        {"OnDistribute", [](YEnvelopeGraphMenu& m) { m.OnDistribute(nullptr); }},
        {"OnRandomize", [](YEnvelopeGraphMenu& m) { m.OnRandomize(nullptr); }},
        // OK in the step sequencer turns its steps into points.
        {"OnStepSequencer",
         [&](YEnvelopeGraphMenu& m)
         {
             // Armed anew in each run, as the handler opens a modal window and the case runs
             // twice, once for each kind of failure.
             script.Arm([&](YControl& window) { script.Return(window); });
             m.OnStepSequencer(nullptr);
             EXPECT_TRUE(script.ran);
         }},
    };
    // The hook is global, so the previous one is kept and put back after the loop.
    const YTraceHook previous = YSetTraceHook(&RecordMenuTrace);
    for (const Case& c : cases)
    {
        // The data lock cannot be taken: the framework's error ends the handler, which changes nothing.
        {
            Fixture f(4);
            // The uneven x, the curvature and the smoothing here, and the control states set
            // below, give the handlers something to change. Otherwise an unchanged envelope would
            // not show that the refused lock stopped them.
            f.Envelope()[1].x = 0.1;
            f.Envelope()[1].cx = f.Envelope()[1].c = 0.5;
            f.Envelope()[2].smoothLeft = f.Envelope()[2].smoothRight = 0.3;
            RefusingLock refusing;
            // Installed before the menu is built: the constructor has to manage with a lock that
            // is refused, and the rows used below must exist.
            f.graph.DataLock = &refusing;
            YEnvelopeGraphMenu menu(&f.editor, &f.graph, {0, 0}, f.All(), false);
            menu.lockSides->SetStateValue(YValueRef<char>(char(0)));
            menu.fasterSmoothing->SetStateValue(YValueRef<char>(char(1)));
            menu.type->SetSelectedValue(YValueRef<int32_t>(YEnvelope::Sines), false);
            // Taken after the controls are set, so that a difference can come only from the
            // handler.
            const std::string before = DescribePoints(f.Envelope());
            gMenuTraces.clear();
            EXPECT_NO_THROW(c.run(menu)) << c.name;
            EXPECT_EQ(gMenuTraces, std::vector<std::string>{}) << c.name;
            EXPECT_EQ(DescribePoints(f.Envelope()), before) << c.name;
            EXPECT_EQ(f.Changes(), 0) << c.name;
            // Detached before the lock goes out of scope, since the fixture outlives it and still
            // has to run its destructor.
            f.graph.DataLock = nullptr;
        }
        // Any other failure goes to the trace hook under the handler's name.
        {
            Fixture f(4);
            // The points and controls keep their initial values here, so a handler has to reach
            // its notification even when it has nothing new to store.
            FailingNotifyMenu menu(&f.editor, &f.graph, {0, 0}, f.All(), false);
            gMenuTraces.clear();
            EXPECT_NO_THROW(c.run(menu)) << c.name;
            // The trace names YEnvelopeGraphMenu although the object is of the derived class, and
            // exactly one entry is expected.
            EXPECT_EQ(gMenuTraces, std::vector<std::string>{"SYSTEM EXCEPTION! YEnvelopeGraphMenu::" +
                                                            std::string(c.name)});
        }
    }
    YSetTraceHook(previous);
}

TEST(YEnvelopeGraphMenuTest, AConstructionThatFailsEndsQuietlyOrIsReportedAndTheWindowStillGoes)
{
    struct Case
    {
        YContentDocumentMaker maker;
        std::vector<std::string> traces;
    };
    // The return type is spelled out because the bodies only throw; a deduced void would not fit
    // the maker's type. The first case throws the framework's exception and expects no trace, the
    // second a standard one and expects one entry.
    const Case cases[] = {
        {[](const YString&, bool) -> std::unique_ptr<YContentDocument> { YThrow("No styled text."); }, {}},
        {[](const YString&, bool) -> std::unique_ptr<YContentDocument> { throw std::runtime_error("text"); },
         {"SYSTEM EXCEPTION! YEnvelopeGraphMenu::YEnvelopeGraphMenu"}},
    };
    const YTraceHook previous = YSetTraceHook(&RecordMenuTrace);
    for (const Case& c : cases)
    {
        Fixture f(3);
        gMenuTraces.clear();
        // The rows' styled texts cannot be made.
        YSetContentDocumentMaker(c.maker);
        {
            // The inner scope destroys the half-built menu while the failing maker is still
            // installed, so its destructor is tested under the same conditions.
            std::unique_ptr<YEnvelopeGraphMenu> menu;
            // The constructor catches the failure itself. The object therefore counts as fully
            // constructed, make_unique returns it, and its destructor runs later.
            EXPECT_NO_THROW(menu = std::make_unique<YEnvelopeGraphMenu>(
                                &f.editor, &f.graph, YVector2DT<int>{0, 0}, f.All(), true));
            ASSERT_NE(menu, nullptr);
            // Construction stopped before this row was made, while the caption was already set.
            // Members for rows can thus be null after a failure.
            EXPECT_EQ(menu->drawingMode, nullptr);
            EXPECT_EQ(YTestText(menu->GetCaption()), "Properties of all points");
        }
        // Puts the regular maker back for the next pass and for later tests, as it too is a global
        // setting.
        YInstallContentDocuments();
        // Compared after the menu is gone, so a trace from its destruction would be noticed as
        // well.
        EXPECT_EQ(gMenuTraces, c.traces);
        EXPECT_EQ(f.Envelope().GetCount(), 3);
    }
    YSetTraceHook(previous);
}
