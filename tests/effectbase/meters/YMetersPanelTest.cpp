// Tests of the meters panel: its buttons and views, the meters' controls, the periodic update, the pop-up
// window, the on-screen flag the activity tests read, and tearing down with the settings kept.
#include "YMeterTestSignals.h"
#include "core/YStoreContext.h"
#include "effectbase/meters/YMeterViewSet.h"
#include "effectbase/meters/YMeters.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Looks only at the direct children and returns the first one with the id. A null parent gives
// null, so lookups can be nested and the result passed on without a check between them.
YControl* Child(YControl* parent, const char* id)
{
    if (parent == nullptr)
        return nullptr;
    for (YControl* child : parent->Children)
        if (child->Id == YString(id))
            return child;
    return nullptr;
}

// Reads the control's own flag only, not those of its parents, and counts a missing control as not
// shown. An EXPECT_FALSE on it therefore holds for an absent control as well as for a hidden one.
bool IsShownNow(YControl* control)
{
    return control != nullptr && control->Flags.Get(Visible);
}

// A window with a "Meters" area over a stereo set of meters at 48 kHz, whose views are created into the
// panel as the plug-in does.
struct PanelRig
{
    explicit PanelRig(bool pictures = false)
    {
        // The style the pictures show comes before the window.
        if (pictures)
            shotStyle = std::make_unique<YShotStyle>(gui);
        const YMeterViewOptions options = YMeterViewOptions::Everything();
        window = gui.MakeWindow({20, 20}, {1500, 600});
        area = new YContainer(window.get(), YString("MetersArea"));
        window->SetClientControl(area);
        // The lock is handed over before any channel or view exists, so it is in place by the time
        // the views can be fed.
        meters.SetHistoryLock(&lock);
        meters.SetChannels(2, 48000.0, 512);
        meters.CreateControls(area);
        // The panel's controls have to exist by now, because the views put their meters' controls
        // into its "Meters" container.
        views.Create(meters, options, false);
        // The least sizes come from the contents, as in the editor's window.
        window->Flags.Set(AutoDetectMinimalSize);
        window->ShowWindow();
        gui.Tick();
        // The first update finds the controls on screen.
        meters.OnTimer();
    }
    // The order matters: the panel gives up its controls while the window holding them still
    // exists, the view set then forgets its meters, and the window goes last. This also runs after
    // a failed ASSERT, which only returns from the test body.
    ~PanelRig()
    {
        meters.DestroyControls();
        views.Forget();
        window.reset();
    }
    // A click on a panel button, delivered.
    void Click(const char* id)
    {
        YButton* button = meters.GetButton(YString(id));
        // A failed ASSERT leaves only Click, not the test that called it, and it needs a function
        // that returns void.
        ASSERT_NE(button, nullptr) << id;
        button->Click(0, 0);
        gui.Pump();
    }

    // Members are destroyed in reverse order, so the headless display, declared first, outlives
    // the window and the style that use it.
    YHeadlessWindows gui;
    std::unique_ptr<YShotStyle> shotStyle;
    std::unique_ptr<YWindow> window;
    YControl* area = nullptr;
    // Declared before the meters so that it outlives them, since they keep the pointer given to
    // SetHistoryLock.
    YLock lock;
    YMeters meters;
    YMeterViewSet views;
};
} // namespace

TEST(YMetersPanelTest, ThePanelHasItsNineButtonsInOrderAndShowsTheMetersView)
{
    PanelRig rig;
    YControl* controls = Child(rig.area, "Controls");
    ASSERT_NE(controls, nullptr);
    std::string ids;
    for (YControl* child : controls->Children)
        ids += YTestText(child->Id) + " ";
    // Joining the ids checks the order and the number of buttons at once; an extra, missing or
    // moved button changes the string.
    EXPECT_EQ(ids,
              "TimeGraphSwitch TimePlus TimeMinus StaticMode TimeGraphSettings Freeze MetersPopup Enable "
              "Help ");
    EXPECT_TRUE(IsShownNow(Child(rig.area, "Meters")));
    EXPECT_FALSE(IsShownNow(Child(rig.area, "TimeGraphEditor")));
    EXPECT_FALSE(IsShownNow(Child(rig.area, "Disabled")));
    // The zoom buttons belong to the time-graph view, so they exist but stay hidden in the meters
    // view.
    EXPECT_FALSE(IsShownNow(rig.meters.GetButton(YString("TimePlus"))));
    EXPECT_TRUE(rig.meters.AreControlsCreated());
    EXPECT_EQ(rig.meters.GetAxisType(0), 1);
}

TEST(YMetersPanelTest, EveryMeterGetsItsControlAndASpacerInTheMetersContainer)
{
    PanelRig rig;
    YControl* container = rig.meters.GetParentControl();
    // An ASSERT, because the container is dereferenced below; it also proves that both ways of
    // finding it lead to the same control.
    ASSERT_EQ(container, Child(rig.area, "Meters"));
    for (int i = 0; i < rig.meters.GetMeterCount(); ++i)
    {
        YMeters::YMeter* meter = rig.meters.GetMeter(i);
        ASSERT_NE(meter->GetControl(), nullptr) << YTestText(meter->GetName());
        EXPECT_EQ(meter->GetControl()->Parent, container);
    }
    // The container holds Axis controls too, so spacers are counted by id instead of being worked
    // out from the total number of children.
    int spacers = 0;
    for (YControl* child : container->Children)
        spacers += child->Id == YString("spacer") ? 1 : 0;
    EXPECT_EQ(spacers, rig.meters.GetMeterCount());
}

TEST(YMetersPanelTest, AxesStandBeforeTheMetersTheyServe)
{
    PanelRig rig;
    std::string order;
    for (YControl* child : rig.meters.GetParentControl()->Children)
        if (child->Id != YString("spacer"))
            order += YTestText(child->Id) + " ";
    // An axis serves the meters that follow it up to the next Axis, such as In, Out and True after
    // the first one. Ids are not unique here: S stands after both M and G, so a lookup by id would
    // find only the first.
    EXPECT_EQ(order, "Axis In Out True Axis M S Axis Width Axis LU LU-R Axis Crest Axis R Axis G S ");

    // A step above 0 is used as given. A step of 0 asks for an automatic one, which in these rows
    // is a quarter of the range rounded to a whole number: 96 / 4 = 24, and 42 / 4 = 10.5 gives
    // 11.
    const struct
    {
        int minimum, maximum, step, expected;
    } steps[] = {{-48, 48, 0, 24}, {-48, 48, 12, 12}, {-30, 12, 0, 11}};
    for (const auto& c : steps)
    {
        YMeterViewOptions options;
        options.GainMeterMin = c.minimum;
        options.GainMeterMax = c.maximum;
        options.GainMeterStep = c.step;
        EXPECT_EQ(YMeterViewSet::GainAxisStep(options), c.expected) << c.minimum << " " << c.step;
    }
}

TEST(YMetersPanelTest, TheButtonsSwitchViewsAndTheTimeGraphButtonsShowOnlyWithTheGraphs)
{
    // Metering starts switched on, so one click on Enable turns it off. The Disabled page then
    // replaces whichever view was selected, the time buttons go, and the view switch is greyed
    // out.
    const struct
    {
        const char* clicks;
        const char* shown;
        bool timeButtons;
        bool switchEnabled;
    } cases[] = {
        {"", "Meters", false, true},
        {"TimeGraphSwitch", "TimeGraphEditor", true, true},
        {"Enable", "Disabled", false, false},
        {"TimeGraphSwitch Enable", "Disabled", false, false},
        {"TimeGraphSwitch TimeGraphSwitch", "Meters", false, true},
    };
    for (const auto& c : cases)
    {
        // Each row gets a new panel, because the clicks toggle state that would otherwise carry
        // over into the next row.
        PanelRig rig;
        std::string clicks = c.clicks;
        // Splits the clicks at single spaces. For "TimeGraphSwitch Enable" the first space is at
        // 15, so the second word starts at 16 and ends at the length, 22; start then becomes 23
        // and the loop ends. An empty string clicks nothing.
        for (size_t start = 0; start < clicks.size();)
        {
            size_t end = clicks.find(' ', start);
            end = end == std::string::npos ? clicks.size() : end;
            rig.Click(clicks.substr(start, end - start).c_str());
            start = end + 1;
        }
        // Exactly one of the three pages may be visible, so the two others are checked as hidden
        // in every row.
        for (const char* id : {"Meters", "TimeGraphEditor", "Disabled"})
            EXPECT_EQ(IsShownNow(Child(rig.area, id)), std::string(id) == c.shown) << c.clicks << " " << id;
        for (const char* id : {"TimePlus", "TimeMinus", "StaticMode", "TimeGraphSettings"})
            EXPECT_EQ(IsShownNow(rig.meters.GetButton(YString(id))), c.timeButtons) << c.clicks << " " << id;
        EXPECT_EQ(rig.meters.GetButton(YString("TimeGraphSwitch"))->Flags.Get(Enabled), c.switchEnabled)
            << c.clicks;
    }
}

TEST(YMetersPanelTest, ZoomStaticModeAndFreezeButtonsChangeTheirSwitches)
{
    PanelRig rig;
    rig.Click("TimePlus");
    // One step in multiplies the time per pixel by 0.75, and a step out divides by it. The two
    // steps out below first return to 0.005 and then reach about 0.00667.
    EXPECT_NEAR(rig.meters.GetSecondsPerPixel(), 0.005 * 0.75, 1e-12);
    rig.Click("TimeMinus");
    rig.Click("TimeMinus");
    EXPECT_NEAR(rig.meters.GetSecondsPerPixel(), 0.005 / 0.75, 1e-12);
    rig.Click("StaticMode");
    // Static mode starts switched on, so the first click turns it off.
    EXPECT_FALSE(rig.meters.IsStaticMode());
    rig.Click("Freeze");
    EXPECT_TRUE(rig.meters.IsFrozen());
}

TEST(YMetersPanelTest, TheTimerRefreshesTheMetersOnlyInTheMetersViewAndNotWhileFrozen)
{
    PanelRig rig;
    YMeters::YMeterClassic* out = rig.views.OutputPeak.GetMeter();
    const YMeterChannels sine(
        {YMeterSine(1000.0, 48000.0, 4800, 0.5), YMeterSine(1000.0, 48000.0, 4800, 0.5)});
    // The samples go in before the freeze, because a frozen panel makes its meters inactive and
    // they would take nothing in.
    rig.views.ProcessOutputs(rig.meters, sine.Table(), 4800, 2);
    rig.meters.SetFreeze(true);
    rig.meters.OnTimer();
    // The source already has a new reading, but the value box still holds the text of the last
    // refresh. The two differ only because the frozen timer skipped the copy.
    EXPECT_EQ(YTestText(out->GetValueBox()->GetContent().GetText()), "silence");
    EXPECT_NE(YTestText(out->GetReadoutText()), "silence");
    rig.meters.SetFreeze(false);
    rig.meters.OnTimer();
    EXPECT_EQ(out->GetValueBox()->GetContent().GetText(), out->GetReadoutText());
    EXPECT_GT(out->GetValueRange2(0).End, 0.5);

    // The time-graph view only repaints.
    rig.meters.SetTimeGraphViewSelected(true);
    // The zero is a marker written straight into the meter's range: a refresh would overwrite it
    // with the measured level, so finding it unchanged proves that the timer left the meter alone.
    out->GetValueRange2(0).End = 0;
    rig.meters.OnTimer();
    EXPECT_EQ(out->GetValueRange2(0).End, 0);
}

TEST(YMetersPanelTest, AMeterStaysFedWhileItsControlIsHiddenOrCollapsedAndStopsWithItsPanelOrItsShownFlag)
{
    PanelRig rig;
    YMeters::YMeterClassic* out = rig.views.OutputPeak.GetMeter();
    EXPECT_TRUE(rig.meters.IsMeterActive(*out));
    // A collapsed or hidden control keeps its meter measuring, so that it reads right when it shows again.
    out->GetControl()->SetCollapsed(true);
    // The timer call gives the panel the chance to notice the change; without it, the check below
    // would only see the state from before the collapse.
    rig.meters.OnTimer();
    EXPECT_TRUE(rig.meters.IsMeterActive(*out));
    out->GetControl()->SetCollapsed(false);
    out->GetControl()->SetVisible(false);
    rig.meters.OnTimer();
    EXPECT_TRUE(rig.meters.IsMeterActive(*out));
    out->GetControl()->SetVisible(true);
    // A panel off the screen measures nothing.
    rig.area->SetVisible(false);
    // Whether the panel is on screen is picked up by the timer, so hiding the area has to be
    // followed by an update before the meter counts as inactive.
    rig.meters.OnTimer();
    EXPECT_FALSE(rig.meters.IsMeterActive(*out));
    rig.area->SetVisible(true);
    rig.meters.OnTimer();
    // The meter's own shown flag (the panel's menu) decides.
    out->SetShown(false);
    // No timer call is needed here, because the activity check reads the meter's shown flag
    // directly.
    EXPECT_FALSE(rig.meters.IsMeterActive(*out));
    out->SetShown(true);
    rig.meters.OnTimer();
    EXPECT_TRUE(rig.meters.IsMeterActive(*out));
}

TEST(YMetersPanelTest, ThePopupWindowTakesTheWholePanelAndGivesItBackWhenClosed)
{
    PanelRig rig;
    // Remembered before the pop-up opens, so that closing it can be shown to bring back as many
    // children as were taken.
    const size_t children = rig.area->Children.size();
    rig.Click("MetersPopup");
    YWindow* popup = rig.meters.GetPopupWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Id, YString("MetersPopup"));
    YControl* view = Child(popup, "GraphView");
    ASSERT_NE(view, nullptr);
    EXPECT_NE(Child(view, "Meters"), nullptr);
    // The panel is moved, not copied: while the pop-up is open its controls are under GraphView
    // and missing from the area.
    EXPECT_EQ(Child(rig.area, "Meters"), nullptr);
    EXPECT_TRUE(rig.meters.IsPopupShown());
    rig.meters.TogglePopup();
    EXPECT_EQ(rig.meters.GetPopupWindow(), nullptr);
    EXPECT_EQ(rig.area->Children.size(), children);
    EXPECT_NE(Child(rig.area, "Meters"), nullptr);
    EXPECT_FALSE(rig.meters.IsPopupShown());
}

TEST(YMetersPanelTest, DestroyingTheControlsKeepsTheSettingsAndDetachesEveryBar)
{
    PanelRig rig;
    rig.meters.SetTimeGraphViewSelected(true);
    // The pointer is fetched before the teardown because the meter that leads to it is gone
    // afterwards. Reading the bar later relies on the control living on until its window closes.
    YBarMeter* bar = rig.views.OutputPeak.GetMeter()->GetBar(0);
    ASSERT_NE(bar, nullptr);
    rig.meters.DestroyControls();
    rig.views.Forget();
    EXPECT_TRUE(bar->Ranges.empty());
    EXPECT_FALSE(rig.meters.AreControlsCreated());
    EXPECT_EQ(rig.meters.GetMeterCount(), 0);
    EXPECT_EQ(rig.meters.GetParentControl(), nullptr);
    // The teardown stores the settings, including the selected view, and keeps them pending until
    // views are created again.
    EXPECT_TRUE(rig.meters.HasPendingSettings());

    // Built again, the panel opens in the view it had.
    rig.meters.CreateControls(rig.area);
    rig.views.Create(rig.meters, YMeterViewOptions::Everything(), false);
    EXPECT_TRUE(rig.meters.IsTimeGraphViewSelected());
    EXPECT_TRUE(IsShownNow(rig.meters.GetTimeGraphEditor()));
}

TEST(YMetersPanelTest, ASineShowsInBothViewsAndThePopupWindowOnTheHeadlessDisplay)
{
    PanelRig rig(true);
    const YMeterChannels sine(
        {YMeterSine(440.0, 48000.0, 48000, 0.5), YMeterSine(440.0, 48000.0, 48000, 0.25)});
    auto feed = [&]
    {
        // Feeds whole blocks of 64 only; a shorter rest would be left out. Here 48000 / 64 = 750
        // blocks use up the signal exactly.
        for (int done = 0; done + 64 <= sine.Length(); done += 64)
        {
            const auto table = sine.From(done);
            rig.views.ProcessInputs(table.data(), 64, 2);
            rig.views.ProcessOutputs(rig.meters, table.data(), 64, 2);
            rig.views.ProcessLoudness(table.data(), 64, 2);
            rig.views.ProcessStereo(table.data(), 64, 2);
        }
    };
    feed();
    rig.meters.OnTimer();
    YShootDialog(rig.gui, *rig.window, "meters-panel-meters");
    YMeters::YMeterClassic* out = rig.views.OutputPeak.GetMeter();
    EXPECT_EQ(out->GetValueBox()->GetContent().GetText(), out->GetReadoutText());

    rig.Click("TimeGraphSwitch");
    // At 48 kHz this makes 96 samples per pixel, so the one-second signal covers 500 pixels.
    rig.meters.SetSecondsPerPixel(0.002);
    rig.gui.Tick();
    rig.window->UpdateNow();
    EXPECT_GT(rig.meters.GetGraphWidth(), 100);
    // Fed a second time because the histories get their size from the graph width, which is known
    // only after the graph view has been painted.
    feed();
    rig.meters.OnTimer();
    YShootDialog(rig.gui, *rig.window, "meters-panel-timegraphs");
    const YList<float>& values = rig.views.OutputWaveform.GetTimeGraph()->GetLayer().GetValues();
    EXPECT_EQ(values.GetCount(), rig.meters.GetHistoryLength());

    rig.Click("MetersPopup");
    ASSERT_NE(rig.meters.GetPopupWindow(), nullptr);
    rig.meters.GetPopupWindow()->Size = {800, 360};
    rig.meters.GetPopupWindow()->LayoutWindow();
    YShootDialog(rig.gui, *rig.meters.GetPopupWindow(), "meters-panel-popup");
    // Closed before the rig is torn down, so that the controls are back in the area when they are
    // destroyed.
    rig.meters.ClosePopup();
}
