// Tests of the time graph settings window: the axis value, the groups and their buttons, the controls
// bound to the meters, and the window shown from the panel on the headless display.
#include "effectbase/meters/YMetersTimeGraphSettings.h"

#include "YMeterTestSignals.h"
#include "effectbase/meters/YMeterBase.h"
#include "effectbase/meters/YMeterViewSet.h"
#include "gui/YScreenshotStyle.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/values/YSwitcher.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YFakeClockRunLoop.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "text/streams/YMemoryStream.h"
#include "values/YValueEnum.h"
#include "values/YValueUnits.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Searches depth first and returns the first descendant with the id, or null when there is none.
// The parent itself is not compared, and each child is tested before its own subtree, so with
// duplicate ids the outcome depends on tree order.
YControl* Find(YControl* parent, const char* id)
{
    // A null parent gives null, so a lookup can start from the result of another lookup that found
    // nothing.
    if (parent == nullptr)
        return nullptr;
    for (YControl* child : parent->Children)
    {
        if (child->Id == YString(id))
            return child;
        if (YControl* found = Find(child, id))
            return found;
    }
    return nullptr;
}

// Time graphs of three groups over one peak source, in a rig whose panel has controls.
struct GroupRig
{
    // The order of the table fixes the graph indexes the tests rely on: In is 0, Out 1, Input
    // waveform 2 and Hidden 3.
    GroupRig()
    {
        source = rig.Add<YMeters::YSourcePeak>();
        const struct
        {
            const char* name;
            const char* groups;
        } graphs[] = {{"In", "Global,Peak meter"},
                      {"Out", "Global,Peak meter"},
                      {"Input waveform", "Global,Waveform"},
                      {"Hidden", "Other"}};
        for (const auto& g : graphs)
        {
            auto graph = std::make_unique<YMeters::YTimeGraphSingle>(source, g.name);
            // The groups are one comma-separated text, so a graph can belong to several groups, as
            // the first three do.
            graph->SetGroups(YString(g.groups));
            rig.meters.AddTimeGraph(std::move(graph));
        }
        // A graph the configuration does not show is not listed.
        rig.meters.GetTimeGraph(3)->SetShown(false);
        window = gui.MakeWindow({20, 20}, {400, 300});
        window->ShowWindow();
    }

    // Gives one digit per graph in the order of adding, unlisted graphs included: "1101" means
    // that just the Input waveform is hidden.
    std::string Visibility() const
    {
        std::string out;
        for (int i = 0; i < rig.meters.GetTimeGraphCount(); ++i)
            out += rig.meters.GetTimeGraph(i)->IsVisible() ? "1" : "0";
        return out;
    }

    // Members are destroyed in reverse order, so the window goes first and the headless window
    // system last; keep `gui` at the top and `window` at the bottom.
    YHeadlessWindows gui;
    YMeterRig rig{2, 48000.0};
    YMeters::YSourcePeak* source = nullptr;
    std::unique_ptr<YWindow> window;
};
// A window with a meters panel over every view, as the plug-in builds it; `pictures`: in the build's
// "Default" style, else in a plain one with a real font.
struct SettingsPanelRig
{
    // Lock and channels are set on the meters before their controls exist, and the views are
    // created after the controls. The window is shown last, and one tick lets it settle before a
    // test uses it.
    explicit SettingsPanelRig(bool pictures)
    {
        if (pictures)
            shotStyle = std::make_unique<YShotStyle>(gui);
        else
        {
            gui.windows->CreateStyle(new YScreenshotStyle(), nullptr);
            gui.style = nullptr;
        }
        window = gui.MakeWindow({20, 20}, {900, 400});
        auto* area = new YContainer(window.get(), YString("MetersArea"));
        window->SetClientControl(area);
        meters.SetHistoryLock(&lock);
        meters.SetChannels(2, 48000.0, 512);
        meters.CreateControls(area);
        views.Create(meters, YMeterViewOptions::Everything(), false);
        window->Flags.Set(AutoDetectMinimalSize);
        window->ShowWindow();
        gui.Tick();
    }
    // Takes the controls down while the window that holds them still exists, then lets the views
    // forget them. Plain member destruction would run the other way round, with the window first
    // and the meters after it.
    ~SettingsPanelRig()
    {
        meters.DestroyControls();
        views.Forget();
        window.reset();
    }

    YHeadlessWindows gui;
    std::unique_ptr<YShotStyle> shotStyle;
    // Declared before the meters, which hold a pointer to it, so that it outlives them.
    YLock lock;
    YMeters meters;
    YMeterViewSet views;
    std::unique_ptr<YWindow> window;
};
} // namespace

TEST(YMetersTimeGraphSettingsTest, TheAxisValueNamesSevenLevelAxes)
{
    // With seven axes numbered 0 to 6, position 0.5 is the middle one, and 0.59 already belongs to
    // the one after it.
    const struct
    {
        double position;
        const char* text;
    } positions[] = {{0.0, "None"}, {0.5, "-40dB"}, {0.59, "EBU +9"}, {1.0, "EBU +27"}};
    int32_t type = 9; // out of range: clamped when bound
    // The value works on `type` through a reference, so binding alone changes the variable: 9
    // becomes 6, the last of the seven indexes.
    YValueEnum<YAxisRendererLevelGeneralizedType> value{YValueRef<int32_t>(&type)};
    EXPECT_EQ(type, 6);
    EXPECT_EQ(value.GetItemCount(), 7);
    for (const auto& p : positions)
        EXPECT_EQ(YTestText(value.GetContentFrom01(p.position).GetText()), p.text) << p.position;
    // Names are matched without regard to case. The empty text takes the index from 2 back to 0,
    // and a name that matches no axis is expected at 0 as well.
    const struct
    {
        const char* name;
        int32_t type;
    } names[] = {{"ebu +18", 5}, {"-80DB", 2}, {"", 0}, {"loud", 0}};
    for (const auto& n : names)
    {
        value.SetValueText(YString(n.name));
        value.Validate();
        EXPECT_EQ(type, n.type) << n.name;
    }
}

TEST(YMetersTimeGraphSettingsTest, GroupsAreSortedOnceAndSoloAndShowHideActOnTheirGraphs)
{
    GroupRig r;
    YMetersTimeGraphSettings settings(r.window.get(), r.rig.meters);
    // Global is named by three listed graphs and Peak meter by two, yet each appears once. "Other"
    // is missing because its one graph is not shown.
    EXPECT_EQ(YTestText(settings.GetGroups().Join(YString("|"))), "Global|Peak meter|Waveform");
    ASSERT_EQ(settings.GetGraphs().size(), 3u);

    // Each step starts from the state the previous one left. Solo shows the group's graphs and
    // hides the other listed ones; show flips a whole group by the state of its first graph. The
    // fourth digit stays 1 throughout, since an unlisted graph is not touched.
    const struct
    {
        const char* action;
        const char* group;
        const char* visible; // In, Out, Input waveform, Hidden
    } steps[] = {{"solo", "Peak meter", "1101"},
                 {"show", "Global", "0001"}, // the first graph was visible: all of the group hide
                 {"show", "Global", "1111"},
                 {"solo", "Waveform", "0011"},
                 {"show", "Peak meter", "1111"}};
    for (const auto& s : steps)
    {
        SCOPED_TRACE(std::string(s.action) + " " + s.group);
        // Groups are addressed by their index in the sorted list, so a name that is not found must
        // stop the test before the index is used.
        const int group = settings.GetGroups().FindNoCase(YString(s.group));
        ASSERT_GE(group, 0);
        if (std::string(s.action) == "solo")
            settings.SoloGroup(group);
        else
            settings.ToggleGroup(group);
        EXPECT_EQ(r.Visibility(), s.visible);
    }
    // Each graph's check box shows its visibility.
    auto* box = dynamic_cast<YCheckBox*>(Find(&settings, "Out"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetStateValue(), 1);
    // The last step left Out visible, so one toggle switches the box off, and that alone must hide
    // the graph without a separate change call.
    box->Toggle();
    EXPECT_FALSE(r.rig.meters.GetTimeGraph(1)->IsVisible());
}

TEST(YMetersTimeGraphSettingsTest, ADescribedGraphStartsAFramedSectionCaptionedByItsDescription)
{
    YHeadlessWindows gui;
    YShotStyle shotStyle(gui);
    YMeterRig rig{2, 48000.0};
    YMeters::YSourcePeak* source = rig.Add<YMeters::YSourcePeak>();
    // A new description opens a section, and the same description again or an empty one stays in
    // the current section. In comes before the first description and so lands in GlobalGraphs,
    // while Output waveform joins Waveforms.
    const struct
    {
        const char* name;
        const char* description;
        const char* section; // the id of the control holding the graph's check box
    } graphs[] = {{"In", "", "GlobalGraphs"},
                  {"Out", "Levels", "Levels"},
                  {"Side", "Levels", "Levels"},
                  {"Input waveform", "Waveforms", "Waveforms"},
                  {"Output waveform", "", "Waveforms"}};
    for (const auto& g : graphs)
    {
        auto graph = std::make_unique<YMeters::YTimeGraphSingle>(source, g.name);
        graph->SetDescription(YString(g.description));
        rig.meters.AddTimeGraph(std::move(graph));
    }
    // Graph 1 is Out, the first of the Levels section. Its colour is set before the settings
    // window is built, and the caption below must carry it as 123456FF.
    rig.meters.GetTimeGraph(1)->Color = YColor(0x12, 0x34, 0x56, 0xFF);
    std::unique_ptr<YWindow> window = gui.MakeWindow({20, 20}, {400, 300});
    window->ShowWindow();
    YMetersTimeGraphSettings settings(window.get(), rig.meters);
    for (const auto& g : graphs)
    {
        YControl* box = Find(&settings, g.name);
        ASSERT_NE(box, nullptr) << g.name;
        EXPECT_EQ(YTestText(box->Parent->Id), g.section) << g.name;
    }
    YControl* graphsPanel = Find(&settings, "Graphs");
    YControl* levels = Find(&settings, "Levels");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->Parent, graphsPanel);
    EXPECT_EQ(levels->ControlType, int32_t(YControlType::Panel)) << "framed";
    // The plain caption remains the bare description; the coloured square is found in the caption
    // content alone.
    EXPECT_EQ(levels->GetCaption(), YString("Levels"));
    // The caption paints a square of the first graph's colour before the description.
    EXPECT_EQ(YTestText(levels->GetCaptionContent().GetText()),
              "<tr><td width=16 valign=center><rectangle color=123456FF width=12 height=12 /></td>"
              "<td>Levels</td>");
    EXPECT_TRUE(levels->GetCaptionContent().GetData().stml != nullptr);

    // The flag has to be set before the layout, because the size check on the title bar below
    // depends on the window growing to its minimal size.
    settings.Flags.Set(AutoDetectMinimalSize);
    settings.ShowWindow();
    settings.LayoutWindow();
    YShootDialog(gui, settings, "meters-time-graph-settings-sections");
    // The title bar has room for the whole title beside its two wide caption buttons: its minimal size
    // (title, buttons and its insets in the bar) bounds the window's.
    YControl* titleBar = nullptr;
    // The title bar is recognised by its overlay flag among the window's direct children.
    for (YControl* child : settings.Children)
        if (child->Flags.Get(OverlayControl))
            titleBar = child;
    ASSERT_NE(titleBar, nullptr);
    EXPECT_GE(settings.GetEffectiveSize().x, titleBar->MinimalSize.x);
    // The sections stand one below the other.
    YControl* waveforms = Find(&settings, "Waveforms");
    ASSERT_NE(waveforms, nullptr);
    // Touching edges are allowed, so the sections may stand without a gap between them.
    EXPECT_GE(waveforms->GetWindowRect().top, levels->GetWindowRect().bottom);
}

TEST(YMetersTimeGraphSettingsTest, TheWindowsTimerTicksEveryHalfSecond)
{
    // The loop reads its time from this variable, so time stands still until the test assigns a
    // new value.
    int64_t now = 0;
    YRunLoop loop(&YReadTestClock, &now);
    // The scope must begin before the windows are created, so that the settings window registers
    // its timer with this loop; being declared earlier, it also ends after them.
    YMainLoopScope scope(loop);
    GroupRig r;
    const int before = loop.GetTimerCount();
    YMetersTimeGraphSettings settings(r.window.get(), r.rig.meters);
    ASSERT_EQ(loop.GetTimerCount(), before + 1);
    // The time to the next tick concerns the loop's nearest timer, so the 500 below says something
    // about this window only if no other timer runs.
    ASSERT_EQ(before, 0) << "another timer would hide the window's";
    EXPECT_EQ(loop.GetTimeToNextTick(), 500);
    now = 500;
    EXPECT_EQ(loop.Pump(), 1);
    // The full interval is due again after the tick, which shows a repeating timer and not a
    // single shot.
    EXPECT_EQ(loop.GetTimeToNextTick(), 500);
}

TEST(YMetersTimeGraphSettingsTest, TheControlsEditTheMetersTimeBaseAxesAndModes)
{
    GroupRig r;
    YMetersTimeGraphSettings settings(r.window.get(), r.rig.meters);
    EXPECT_EQ(Find(&settings, "Detect"), nullptr); // no period detection
    for (const char* id : {"Resolution", "Axis1", "Axis2", "Groups", "Graphs", "GlobalGraphs", "ColorIn"})
        EXPECT_NE(Find(&settings, id), nullptr) << id;

    auto* right = dynamic_cast<YSwitcher*>(Find(&settings, "Axis2"));
    ASSERT_NE(right, nullptr);
    // Setting the text changes just the control's value; the change call after it carries the edit
    // to the meters, as a user's input would. Axis2 corresponds to axis index 1.
    right->GetValue()->SetValueText(YString("EBU +18"));
    right->ExecuteOnChange();
    EXPECT_EQ(r.rig.meters.GetAxisType(1), 5);

    auto* resolution = dynamic_cast<YControlValue*>(Find(&settings, "Resolution"));
    ASSERT_NE(resolution, nullptr);
    // The upper end of the range is one second per pixel, which at 48000 samples per second makes
    // 48000 samples per pixel.
    resolution->GetValue()->SetValue01(1.0);
    resolution->ExecuteOnChange();
    EXPECT_EQ(r.rig.meters.GetSecondsPerPixel(), 1.0);
    EXPECT_EQ(r.rig.meters.GetSamplesPerPixel(), 48000);
}

TEST(YMetersTimeGraphSettingsTest, ThePanelShowsTheWindowOnARightClickOfTheGraphsAndReplacesIt)
{
    SettingsPanelRig rig(true);
    YHeadlessWindows& gui = rig.gui;
    YMeters& meters = rig.meters;
    // Calls the handler directly with default parameters, so no mouse event or graph position is
    // involved.
    meters.GetTimeGraphEditor()->OnRightClick.Call(YOnClickParams{});
    YWindow* first = meters.GetSettingsWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Id, YString("TimeGraphSettings"));
    auto* settings = dynamic_cast<YMetersTimeGraphSettings*>(first);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(YTestText(settings->GetGroups().Join(YString("|"))),
              "Gain|Gain reduction|Global|Level detector|Loudness|Peak meter|Stereo|Waveform");
    first->Flags.Set(AutoDetectMinimalSize);
    first->LayoutWindow();
    YShootDialog(gui, *first, "meters-time-graph-settings");
    // The window is already open here, so this click replaces it. `first` must not be used from
    // here on; the test asks the meters for the window again.
    meters.GetButton(YString("TimeGraphSettings"))->Click(0, 0);
    gui.Pump();
    EXPECT_NE(meters.GetSettingsWindow(), nullptr);

    // Destroying the controls also closes the settings window. The rig's destructor makes the same
    // call again, so it has to tolerate controls that are already gone.
    meters.DestroyControls();
    EXPECT_EQ(meters.GetSettingsWindow(), nullptr);
}

TEST(YMetersTimeGraphSettingsTest, TheSettingsButtonDocumentsAWindowOfItsOwnForTheHelpGenerator)
{
    // A plain style with a real font keeps the documentation's pictures cheap.
    SettingsPanelRig rig(false);
    YHeadlessWindows& gui = rig.gui;
    YMeters& meters = rig.meters;
    // Opens a window first, so that the test can tell afterwards whether documenting left it
    // alone.
    meters.ShowTimeGraphSettings();

    // The help generator's walk reaches the settings button in the time-graph view: its call-back documents
    // a window of its own, which is gone again afterwards.
    YMemoryStream stream;
    YDocumentationContext context(&stream);
    YTemporaryFolder images;
    context.imagesFolder = YString::FromUTF8(images.Path().c_str());
    YWindow* shown = meters.GetSettingsWindow();
    meters.GetButton(YString("TimeGraphSwitch"))->Click(0, 0);
    gui.Tick();
    // The settle time and the documentation mode are shared by the whole process. Both are put
    // back right after the call, or later tests would run with them.
    const int32_t settle = YDocumentationContext::SettleMilliseconds;
    YDocumentationContext::SettleMilliseconds = 0;
    YDocumentationMode = true;
    meters.GetButton(YString("TimeGraphSettings"))->GenerateDocText(&context);
    YDocumentationMode = false;
    YDocumentationContext::SettleMilliseconds = settle;
    // The length is passed explicitly, so the text does not depend on a terminating zero in the
    // stream.
    const std::string text(static_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
    EXPECT_NE(text.find("<h1>Time graph settings</h1>"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("controls the time it takes"), std::string::npos);
    EXPECT_EQ(context.documentedWindows.GetCount(), 1);
    EXPECT_EQ(meters.GetSettingsWindow(), shown) << "documenting builds a window of its own";
}

TEST(YMetersTimeGraphSettingsTest, ProcessingHiddenGraphsAndCheckingAGraphAlignHistoriesWithoutClearingThem)
{
    // One pixel per sample, four pixels wide: graph A clicked, graph B only aligned.
    YHeadlessWindows gui;
    // At 1000 samples per second and 0.001 seconds per pixel, each sample fed fills exactly one
    // history column.
    YMeterRig rig(1, 1000.0);
    rig.meters.SetSecondsPerPixel(0.001);
    auto* a = rig.Add<YMeters::YSourceSingleValueMaximize>();
    auto* b = rig.Add<YMeters::YSourceSingleValueMaximize>();
    rig.meters.AddTimeGraph(std::make_unique<YMeters::YTimeGraphSingle>(a, "A"));
    rig.meters.AddTimeGraph(std::make_unique<YMeters::YTimeGraphSingle>(b, "B"));
    std::unique_ptr<YWindow> window = gui.MakeWindow({20, 20}, {400, 300});
    window->ShowWindow();
    YMetersTimeGraphSettings settings(window.get(), rig.meters);
    YCaptionButton* hidden = nullptr;
    for (const auto& button : settings.CaptionButtons)
        if (button->id == YString("ProcessHiddenGraphs"))
            hidden = button.get();
    ASSERT_NE(hidden, nullptr);
    auto* boxA = dynamic_cast<YCheckBox*>(Find(&settings, "A"));
    ASSERT_NE(boxA, nullptr);

    // Hands the same samples to both sources directly, so their histories can differ only through
    // what the window does to them.
    const auto feed = [&](std::vector<float> pixels)
    {
        const YMeterChannels signal({pixels});
        for (YMeters::YSource* source :
             {static_cast<YMeters::YSource*>(a), static_cast<YMeters::YSource*>(b)})
            source->Process(signal.Table(), signal.Length(), 1);
    };
    // Writes the history in eighths followed by the write position: 0.5, 0.25 and 0.125 in four
    // columns read "4,2,1,0,@3". These fractions are exact in binary, so the integer conversion
    // loses nothing.
    const auto history = [](const YMeters::YSourceSingleValueMaximize* source)
    {
        std::string out;
        for (float v : source->GetReading().History)
            out += std::to_string(int(v * 8)) + ",";
        return out + "@" + std::to_string(source->GetReading().HistoryPosition);
    };

    // Static mode: the copy reports column 3, where every history already writes.
    rig.meters.SetGraphWidth(4);
    feed({0.5f, 0.25f, 0.125f});
    rig.meters.SetGraphWidth(4);
    ASSERT_EQ(rig.meters.GetStaticWritePosition(), 3);
    // Switching hidden processing on and off leaves both histories as they were. Leaving static
    // mode starts them afresh, so two samples end at position 2. Checking A empties A alone;
    // aligning B to the old static column 3 would have shifted its content by one.
    const struct
    {
        const char* step;
        const char* a;
        const char* b;
    } steps[] = {
        {"hidden on", "4,2,1,0,@3", "4,2,1,0,@3"},
        {"hidden off", "4,2,1,0,@3", "4,2,1,0,@3"},
        // Scrolling histories: the static column of the last copy no longer rotates them.
        {"scrolling", "4,2,0,0,@2", "4,2,0,0,@2"},
        {"check A", "0,0,0,0,@0", "4,2,0,0,@2"},
    };
    for (const auto& s : steps)
    {
        const std::string step = s.step;
        if (step == "hidden on" || step == "hidden off")
            hidden->Click(nullptr, step == "hidden on");
        else if (step == "scrolling")
        {
            rig.meters.SetStaticMode(false);
            feed({0.5f, 0.25f});
        }
        else
            boxA->Toggle();
        EXPECT_EQ(history(a), s.a) << step;
        EXPECT_EQ(history(b), s.b) << step;
    }
    // The static column is still 3 although the histories moved on to 2, so the steps above really
    // ran with an outdated column.
    EXPECT_EQ(rig.meters.GetStaticWritePosition(), 3);
    EXPECT_FALSE(rig.meters.AreHiddenGraphsProcessed());
}

TEST(YMetersTimeGraphSettingsTest, TheResolutionShowsTheMetersSecondsPerPixelWhereverTheyChanged)
{
    GroupRig r;
    YMetersTimeGraphSettings settings(r.window.get(), r.rig.meters);
    auto* resolution = dynamic_cast<YControlValue*>(Find(&settings, "Resolution"));
    ASSERT_NE(resolution, nullptr);
    auto* value = dynamic_cast<YValueTimeMS*>(resolution->GetValue());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetValue(), 0.005);
    // The panel's speed buttons and a loaded setting change the time base beside the open window.
    const struct
    {
        const char* change;
        double seconds;
    } changes[] = {{"TimePlus", 0.005 * 0.75}, {"TimeMinus", 0.005}, {"set", 0.25}};
    for (const auto& c : changes)
    {
        const std::string change = c.change;
        if (change == "set")
            r.rig.meters.SetSecondsPerPixel(c.seconds);
        else
            r.rig.meters.ZoomTime(change == "TimePlus" ? 1 : -1);
        // No run loop drives the window here, so its timer handler is called by hand; this is
        // where it picks up the meters' current time base.
        settings.OnTimer();
        EXPECT_DOUBLE_EQ(value->GetValue(), c.seconds) << change;
    }
    // An edit in the window still reaches the meters.
    resolution->GetValue()->SetValue01(0.0);
    resolution->ExecuteOnChange();
    EXPECT_EQ(r.rig.meters.GetSecondsPerPixel(), 1e-6);
    // A tick after the edit must keep the new value and not bring back the 0.25 from before.
    settings.OnTimer();
    EXPECT_EQ(value->GetValue(), 1e-6);
}
