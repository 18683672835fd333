// Tests of the generic parameter panel: controls by kind and editor mode, range texts, which panel shows a
// description, tabs, and the host's registration and call-backs.
#include "effectbase/editors/YPluginParameters.h"

#include "core/events/YEventProcessor.h"
#include "effectbase/editors/YPluginParametersTestSupport.h"
#include "gui/YTestStyle.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/files/YDirectoryDialog.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/pickers/YSelector.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YKnob.h"
#include "gui/widgets/values/YSwitcher.h"
#include "gui/widgets/values/YTracker.h"
#include "gui/widgets/values/YValueButton.h"
#include "gui/windows/YHeadlessWindows.h"
#include "plugin/YPlugin.h"
#include "plugin/YPluginArgumentCell.h"
#include "plugin/YPluginHost.h"
#include "plugin/parameters/YParameterTextCallbacks.h"
#include "support/YTestText.h"
#include "values/YValueNumber.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace
{
using Kind = YPluginParameterDescriptor::Kind;

using BlockHost = YBlockHost;

// Returns null when no control with this id is found, so it serves for checks of absence as well
// as presence.
YControl* FindPanelControl(YControl* root, const char* id)
{
    return YFindById(root, id);
}

// The constructor does not call `MakeWindow`; the layout test does that itself. The style is
// declared before the scope that takes its address, and both are in place before the window is
// built.
struct PanelFixture
{
    PanelFixture()
        : scope(&style)
    {
    }
    YTestStyle style;
    YDefaultStyleScope scope;
    YControl window{nullptr, YString("w")};
};
} // namespace

TEST(YPluginParametersTest, EachKindGetsItsControlAndOnlyValueRowsWithoutTheirOwnNameGetALabel)
{
    PanelFixture fixture;
    // What a description asks of the panel beside its kind: the integer's switcher, the enumeration's
    // selector, the on/off push button, the text's folder field.
    enum Shown
    {
        Plain,
        AsSwitcher,
        AsSelector,
        AsPushButton,
        AsPath,
    };
    struct Case
    {
        Kind kind;
        // Passed on unchanged as the editor mode. It changes the control for the same kind: a
        // number gets a tracker in mode 0, a knob in mode 1 and a value button in mode 2.
        int32_t mode;
        Shown shown;
        // Holds the exact class expected. `typeid` on the created object does not accept a derived
        // class, as `dynamic_cast` would. A reference is needed because `type_info` cannot be
        // copied, and it stays valid because such objects live until the program ends.
        const std::type_info& control;
        bool label;
    };
    const Case cases[] = {
        {Kind::Number, 0, Plain, typeid(YTracker), true},
        {Kind::Number, 1, Plain, typeid(YKnob), false},
        {Kind::Number, 2, Plain, typeid(YValueButton), true},
        {Kind::Integer, 0, Plain, typeid(YTracker), true},
        {Kind::Integer, 1, AsSwitcher, typeid(YSwitcher), true},
        {Kind::Enum, 1, Plain, typeid(YSwitcher), true},
        {Kind::Enum, 0, AsSelector, typeid(YSelector), true},
        {Kind::Bool, 0, Plain, typeid(YCheckBox), false},
        {Kind::Bool, 0, AsPushButton, typeid(YButton), false},
        {Kind::Text, 0, Plain, typeid(YEdit), true},
        {Kind::Text, 0, AsPath, typeid(YDirectoryEdit), true},
    };
    for (const Case& c : cases)
    {
        YPluginParameterDescriptor description;
        switch (c.kind)
        {
        case Kind::Number:
            description.SetNumber("Cutoff", "Cutoff", "", "", nullptr, 0.0, 1.0, 0.5);
            break;
        case Kind::Integer:
            description.SetInteger("Steps", "Steps", "", 1, 16, 4, "", nullptr);
            description.integer.showAsSwitcher = c.shown == AsSwitcher;
            break;
        case Kind::Enum:
        {
            YStringList names;
            names.Add("Sine");
            names.Add("Saw");
            description.SetEnum("Shape", "Shape", "", names, 0, nullptr);
            description.enumeration.showAsSelector = c.shown == AsSelector;
            break;
        }
        case Kind::Bool:
            description.SetBool("Sync", "Sync", "", false);
            description.boolean.pushButton = c.shown == AsPushButton;
            break;
        // Stands for `Kind::Text`, the one kind in the table without a case of its own.
        default:
            description.SetText("Folder", "Folder", "", "/tmp");
            description.textIsPath = c.shown == AsPath;
            break;
        }
        // Starts as false, so the rows that expect a label prove that the call really set it.
        bool wantsLabel = false;
        // Declared after `description`, so the control is deleted first at the end of each turn,
        // while the description whose value it works on still exists. It is also gone before the
        // fixture's window.
        std::unique_ptr<YControl> control(
            YPluginParameters::CreateParameterControl(description, &fixture.window, wantsLabel, c.mode));
        ASSERT_NE(nullptr, control);
        EXPECT_EQ(c.control, typeid(*control)) << int(c.kind) << " mode " << c.mode << " shown " << c.shown;
        EXPECT_EQ(c.label, wantsLabel) << int(c.kind) << " mode " << c.mode << " shown " << c.shown;
        EXPECT_EQ(description.id, control->Id);
    }
}

// Here the controls are made without a panel, so what the checks see comes from the link between
// control and description alone, with no rebuild or notification involved.
TEST(YPluginParametersTest, TheChosenControlsWorkOnTheDescriptionsOwnValues)
{
    PanelFixture fixture;
    struct Case
    {
        const char* what;
        std::function<void(YPluginParameterDescriptor&)> describe;
        std::function<void(YPluginParameterDescriptor&, YControl&)> check;
    };
    // `static` lets the functions in the table use the names without a capture.
    static const YString names[] = {"Sine", "Saw", "Square"};
    // The description is given the address of this list, so it is declared at test level and
    // outlives every control. It is not static, which is why the case that uses it captures by
    // reference.
    YList<YContent> contents;
    for (const char* text : {"~", "/|", "_|"})
        contents.Add(YContent(YString(text), 24));
    const Case cases[] = {
        {"a selector shows the items and takes a client height of 24",
         [](YPluginParameterDescriptor& d)
         {
             YStringList items;
             for (const YString& name : names)
                 items.Add(name);
             d.SetEnum("Shape", "Shape", "", items, 1, nullptr);
             d.enumeration.showAsSelector = true;
         },
         [](YPluginParameterDescriptor& d, YControl& control)
         {
             auto& selector = dynamic_cast<YSelector&>(control);
             EXPECT_EQ(3, selector.GetItemCount());
             EXPECT_EQ(24, selector.MinimalClientSize.y);
             // The default index 1 has to appear both in the selector and in the description, so
             // the two agree from the start.
             EXPECT_EQ(1, selector.GetSelectedIndex());
             EXPECT_EQ(1, d.enumeration.value);
         }},
        {"item contents stand for the item names",
         [&](YPluginParameterDescriptor& d)
         {
             // `static` keeps the array and its pointers valid after this function has returned.
             static const char* const items[] = {"Sine", "Saw", "Square"};
             // In this form the list is followed by its length, 3, and then the default index, 2.
             d.SetEnum("Shape", "Shape", "", items, 3, 2, nullptr);
             d.enumeration.contents = &contents;
         },
         [](YPluginParameterDescriptor&, YControl& control)
         {
             YValue* value = dynamic_cast<YControlValue&>(control).GetValue();
             ASSERT_NE(nullptr, value);
             // The default index 2 selects the third content, "_|", where the item name would have
             // been "Square". The next check asks for index 1 without selecting it and gets "/|"
             // in place of "Saw".
             EXPECT_EQ(YString("_|"), value->GetContent().GetText());
             EXPECT_EQ(YString("/|"), value->GetItemContent(1).GetText());
         }},
        {"a switcher shows an integer and keeps its value menu without a text function",
         [](YPluginParameterDescriptor& d)
         {
             d.SetInteger("Steps", "Steps", "", 1, 16, 4, "", nullptr);
             d.integer.showAsSwitcher = true;
         },
         [](YPluginParameterDescriptor&, YControl& control)
         { EXPECT_TRUE(dynamic_cast<YControlValue&>(control).HasValueFlag(ValueMenuAllowed)); }},
        {"a switcher of an integer with a text function has no value menu",
         [](YPluginParameterDescriptor& d)
         {
             // Apart from its name and range, this differs from the case before in having a text
             // function, and that takes the value menu away.
             d.SetInteger("Delay", "Delay", "", 0, 100, 4, "", &YTimeTextCallback);
             d.integer.showAsSwitcher = true;
         },
         [](YPluginParameterDescriptor&, YControl& control)
         { EXPECT_FALSE(dynamic_cast<YControlValue&>(control).HasValueFlag(ValueMenuAllowed)); }},
        {"a push button switches the on/off value",
         [](YPluginParameterDescriptor& d)
         {
             d.SetBool("Sync", "Sync", "", false);
             d.boolean.pushButton = true;
         },
         [](YPluginParameterDescriptor& d, YControl& control)
         {
             auto& button = dynamic_cast<YButton&>(control);
             EXPECT_TRUE(button.Flags.Get(ButtonSwitchable));
             EXPECT_EQ(YString("Sync"), button.GetContent().GetText());
             button.Click(0, 0);
             EXPECT_TRUE(d.boolean.value);
             // The value is changed behind the button's back. The button has to follow at once,
             // which shows that it reads the description and keeps no switched state of its own.
             d.boolean.value = false;
             EXPECT_FALSE(button.IsSwitched());
         }},
        {"a folder field shows the path under the root folder",
         [](YPluginParameterDescriptor& d)
         {
             d.SetText("Folder", "Folder", "Where", "/tmp/takes");
             d.textIsPath = true;
         },
         [](YPluginParameterDescriptor&, YControl& control)
         {
             auto& folder = dynamic_cast<YDirectoryEdit&>(control);
             // The root and the path are separate: the root is "/" although the description's text
             // is "/tmp/takes".
             EXPECT_EQ(YString("/"), folder.GetRootPath());
             EXPECT_EQ(YString("/tmp/takes"), folder.GetPath());
             EXPECT_EQ(YString("Where"), folder.Help);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        YPluginParameterDescriptor description;
        c.describe(description);
        bool wantsLabel = false;
        std::unique_ptr<YControl> control(
            YPluginParameters::CreateParameterControl(description, &fixture.window, wantsLabel, 0));
        // The next line dereferences the control, so a null result has to end the test here.
        ASSERT_NE(nullptr, control);
        c.check(description, *control);
    }
}

TEST(YPluginParametersTest, IntegersHaveNoValueMenuAndNumbersStepByTheirRange)
{
    PanelFixture fixture;
    YPluginParameterDescriptor integer;
    integer.SetInteger("Steps", "Steps", "", 1, 16, 4, "", nullptr);
    bool wantsLabel = false;
    // Mode 2 is the value button for numbers; the integer is made in the same mode but must not
    // offer the value menu.
    std::unique_ptr<YControl> control(
        YPluginParameters::CreateParameterControl(integer, &fixture.window, wantsLabel, 2));
    auto* valueControl = dynamic_cast<YControlValue*>(control.get());
    ASSERT_NE(nullptr, valueControl);
    EXPECT_FALSE(valueControl->HasValueFlag(ValueMenuAllowed));

    YPluginParameterDescriptor number;
    number.SetNumber("Mix", "Mix", "", "", nullptr, 0.0, 100.0, 50.0);
    // The caller owns the returned value. It is declared after `number`, so it is deleted before
    // the description that it writes to.
    std::unique_ptr<YValue> value(YPluginParameters::CreateParameterValue(number));
    auto* plain = dynamic_cast<YValueNumber<double, double, 0, 0>*>(value.get());
    ASSERT_NE(nullptr, plain);
    // The steps follow from the range of 100: the small one is a two-thousandth of it, 0.05, and
    // the large one a two-hundredth, 0.5.
    EXPECT_DOUBLE_EQ(0.05, plain->GetSmallIncrement());
    EXPECT_DOUBLE_EQ(0.5, plain->GetLargeIncrement());
    // The value is the description's own.
    plain->SetValue01(1.0);
    EXPECT_DOUBLE_EQ(100.0, number.number.value);
}

TEST(YPluginParametersTest, TheRangeTextFormatsFromAWorkingCopyAndLeavesTheLiveValueAlone)
{
    struct Case
    {
        // Null selects the plain format with six decimals. With a function the limits are
        // formatted by it, and in the second row the minimum of 20 becomes the word Off.
        YParameterTextCallback function;
        double minimum, maximum, defaultValue;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, 0.0, 1.0, 0.5, "<p><range>Range: 0.000000 to 1.000000, default 0.500000</range>"},
        {&YFrequencyLogOffAtMinimumTextCallback, 20.0, 20000.0, 1000.0, "<p><range>Range: Off to "},
    };
    for (const Case& c : cases)
    {
        YPluginParameterDescriptor description;
        description.SetNumber("Cutoff", "Cutoff", "Help", "", c.function, c.minimum, c.maximum,
                              c.defaultValue);
        // Gives the live value a known state, so that the check after the call can tell whether
        // formatting the minimum and maximum left something behind.
        description.number.value = c.defaultValue;
        const YString text = YPluginParameters::GetRangeText(description);
        // Position 0 means that the text begins with the expected part; what follows is not
        // compared. The second row makes use of this and stops before the formatted maximum.
        EXPECT_EQ(0, text.Find(YString(c.expected))) << YTestText(text);
        EXPECT_EQ(c.defaultValue, description.number.value);
    }
}

TEST(YPluginParametersTest, MainAndAdvancedPanelsShowTheirDescriptionsAndOnlyTheMainPanelGetsTheButton)
{
    // Declared before the fixture, so the host is destroyed after the window. This test ends with
    // the panel still attached.
    BlockHost host(4);
    PanelFixture fixture;
    const uint32_t main = YPluginParameters::FlagMain, advanced = YPluginParameters::FlagAdvanced;
    const uint32_t flags[4] = {0, main, advanced, main | advanced};
    for (int i = 0; i < 4; ++i)
    {
        host[i].SetNumber("P", YString("P") + YString::FromInteger(i), "", "", nullptr, 0.0, 1.0, 0.0);
        // Both bits are cleared before the row's own are set, so that no default of the
        // description distorts the four combinations.
        host[i].flags = (uint32_t(host[i].flags) & ~(main | advanced)) | flags[i];
    }
    auto* panel = new YPluginParameters(&fixture.window, "MainPluginParameters", false, false);
    panel->SetPlugin(&host, false);
    YPluginParameters* extra = panel->GetAdvancedPanel();
    ASSERT_NE(nullptr, extra);
    // Description 0 has neither bit and appears in both panels, just like description 3, which has
    // both. A single bit limits a description to its own panel, as with 1 and 2.
    const bool onMain[4] = {true, true, false, true};
    const bool onAdvanced[4] = {true, false, true, true};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(onMain[i], panel->FindControl(i) != nullptr) << i;
        EXPECT_EQ(onAdvanced[i], extra->FindControl(i) != nullptr) << i;
    }
    EXPECT_NE(nullptr, FindPanelControl(panel, "AdvancedButton"));
    EXPECT_EQ(nullptr, FindPanelControl(extra, "AdvancedButton"));
    // The advanced panel has no advanced panel of its own, although it shows descriptions that
    // carry the advanced bit.
    EXPECT_EQ(nullptr, extra->GetAdvancedPanel());

    // Attaching the same host builds nothing again.
    YControl* first = panel->FindControl(0);
    panel->SetPlugin(&host, false);
    EXPECT_EQ(first, panel->FindControl(0));
}

TEST(YPluginParametersTest, TheAdvancedButtonShowsTheAdvancedWindowOverTheEditorItBelongsTo)
{
    YHeadlessWindows gui;
    YShotStyle shotStyle(gui);
    // Declared before the host, so the window outlives it. That is why this test detaches the
    // panel at its end.
    std::unique_ptr<YWindow> editor = gui.MakeWindow({20, 20}, {360, 240});
    BlockHost host(3);
    const uint32_t main = YPluginParameters::FlagMain, advanced = YPluginParameters::FlagAdvanced;
    const char* names[3] = {"Cutoff", "Oversampling", "Dither"};
    // One row for the editor and two for the advanced window, so that neither panel is empty in
    // this test.
    const uint32_t flags[3] = {main, advanced, advanced};
    for (int i = 0; i < 3; ++i)
    {
        host[i].SetNumber(names[i], names[i], "", "", nullptr, 0.0, 1.0, 0.5);
        host[i].flags = (uint32_t(host[i].flags) & ~(main | advanced)) | flags[i];
    }
    auto* panel = new YPluginParameters(editor.get(), "MainPluginParameters", false, false);
    editor->SetClientControl(panel);
    panel->SetPlugin(&host, false);
    editor->ShowWindow();
    gui.Tick();
    YPluginParameters* extra = panel->GetAdvancedPanel();
    ASSERT_NE(nullptr, extra);
    EXPECT_EQ(nullptr, extra->Owner) << "made without owner";
    auto* button = dynamic_cast<YButton*>(FindPanelControl(panel, "AdvancedButton"));
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(int32_t(YControlType::Button), button->ControlType);

    // The owner is set when the window is shown and not when it is made: it is null before this
    // click and the editor's window after it.
    button->Click(0, 0);
    gui.Tick();
    EXPECT_EQ(editor.get(), extra->Owner);
    // Asserted, since the picture taken next needs the window to be on screen.
    ASSERT_TRUE(extra->IsVisibleOnScreen());
    YShootDialog(gui, *extra, "plugin-parameters-advanced-window");
    // A second click hides it again.
    button->Click(0, 0);
    gui.Tick();
    EXPECT_FALSE(extra->IsVisibleOnScreen());
    // The host is destroyed before the editor's window, so the link is cut while both exist.
    panel->SetPlugin(nullptr, false);
}

TEST(YPluginParametersTest, ASwitchPanelsDescriptionNamesItsPanelInTheMainOrAdvancedWindowWhileShown)
{
    BlockHost host(4);
    PanelFixture fixture;
    const uint32_t main = YPluginParameters::FlagMain, advanced = YPluginParameters::FlagAdvanced;
    bool on[2] = {true, false};
    host[0].SetSwitch("Filter", "", false, "FilterEnabled", &on[0]);
    host[1].SetNumber("Cutoff", "Cutoff", "", "", nullptr, 0.0, 1.0, 0.0);
    host[2].SetSwitch("Sync", "", false, "sync", &on[1]);
    host[3].SetNumber("Length", "Length", "", "", nullptr, 0.0, 1.0, 0.0);
    // Moves descriptions 2 and 3 to the advanced panel alone. The first two keep the flags they
    // have, and the checks below show that description 0 then stands in the main panel and not in
    // the advanced one.
    for (int i = 2; i < 4; ++i)
        host[i].flags = (uint32_t(host[i].flags) & ~(main | advanced)) | advanced;
    auto* panel = new YPluginParameters(&fixture.window, "MainPluginParameters", false, false);
    panel->SetPlugin(&host, false);
    ASSERT_NE(nullptr, panel->GetAdvancedPanel());
    // The two fields separate the windows: `control` names the panel in the main window and
    // `secondControl` the one in the advanced window. A description shown in one of them leaves
    // the other field null.
    EXPECT_EQ(static_cast<void*>(panel->FindControl(0)), host[0].control);
    EXPECT_EQ(nullptr, host[0].secondControl);
    EXPECT_EQ(nullptr, host[2].control);
    EXPECT_EQ(static_cast<void*>(panel->GetAdvancedPanel()->FindControl(2)), host[2].secondControl);
    // The comparison above would also hold if both sides were null, so this check is needed to
    // prove that the control exists.
    ASSERT_NE(nullptr, host[2].secondControl);

    panel->SetPlugin(nullptr, false);
    // Detaching clears the pointers, so the descriptions, which live on in the host, do not refer
    // to controls of a detached panel.
    EXPECT_EQ(nullptr, host[0].control);
    EXPECT_EQ(nullptr, host[2].secondControl);
}

TEST(YPluginParametersTest, TabDescriptionsBecomeTabsOnlyWhileTabsAreEnabled)
{
    for (bool tabs : {true, false})
    {
        BlockHost host(3);
        PanelFixture fixture;
        host[0].SetPanelMarker("Filter");
        host[1].SetNumber("Cutoff", "Cutoff", "", "", nullptr, 0.0, 1.0, 0.0);
        host[2].SetPanelMarker("Envelope");
        auto* panel = new YPluginParameters(&fixture.window, "MainPluginParameters", false, false);
        // Set before the attachment, because the markers are turned into tabs, or passed over,
        // while the panel is built.
        panel->SetTabsEnabled(tabs);
        panel->SetPlugin(&host, false);
        EXPECT_EQ(tabs, panel->GetTabSet() != nullptr);
        EXPECT_EQ(tabs, FindPanelControl(panel, "Filter") != nullptr);
        ASSERT_NE(nullptr, panel->FindControl(1));
        // Covers both directions: with tabs the row sits in a tab's own area, and without them it
        // is a direct child of the standard area, as if the markers were not there.
        EXPECT_EQ(tabs, panel->FindControl(1)->Parent != panel->GetStandardArea());
    }
}

TEST(YPluginParametersTest, TheHostKnowsThePanelWhileAttachedAndItsCallBacksOnlyPost)
{
    BlockHost host(1);
    PanelFixture fixture;
    host[0].SetNumber("Mix", "Mix", "", "", nullptr, 0.0, 1.0, 0.0);
    auto* panel = new YPluginParameters(&fixture.window, "MainPluginParameters", false, false);
    panel->SetPlugin(&host, false);
    // The host finds its panel through this tag, which holds the panel's address as an integer.
    YTagBase* tag = host.FindTag(YPluginParameters::PanelTag);
    ASSERT_NE(nullptr, tag);
    EXPECT_EQ(reinterpret_cast<intptr_t>(panel), intptr_t(tag->GetValue()));
    ASSERT_NE(nullptr, host.editorHandlers[2]);

    // A known index, all parameters, and an unknown index: delivered later, the last refreshes nothing.
    for (int32_t index : {0, -1, 99})
    {
        YPluginArguments arguments;
        arguments.SetValue(0, index);
        // The result 0 is expected for an unknown index too, since the call just posts and the
        // index is looked at later.
        EXPECT_EQ(0, host.HandleCallback(int32_t(YPluginCallback::ParameterChanged), arguments.cells));
    }
    EXPECT_EQ(0, host.HandleCallback(int32_t(YPluginCallback::StatesChanged), nullptr));
    // The posted events are delivered here, while the panel is still attached and its rows exist.
    YEventProcessor::GetGlobal().ProcessEvents();

    panel->SetPlugin(nullptr, false);
    EXPECT_EQ(nullptr, host.FindTag(YPluginParameters::PanelTag));
    EXPECT_EQ(nullptr, host.editorHandlers[2]);
    // The panel object outlives the detachment, but its rows are gone, so lookups by index give
    // null.
    EXPECT_EQ(nullptr, panel->FindControl(0));
    // Call-backs without a panel do nothing.
    EXPECT_EQ(0, host.HandleCallback(int32_t(YPluginCallback::ParameterChanged), nullptr));
}

namespace
{
// Keeps the last change only. The start value -2 is neither a parameter index nor the -1 that
// stands for all parameters, so a handler that did not run cannot be mistaken for one that did.
class ChangeLog : public YEventTarget
{
public:
    void OnChange(YOnPluginParameterChangeParams* params)
    {
        index = params->index;
        sender = params->sender;
    }
    int32_t index = -2;
    YControl* sender = nullptr;
};
} // namespace

TEST(YPluginParametersTest, AnEditedTextReachesItsDescriptionAndTheChangeNamesItsControl)
{
    BlockHost host(2);
    PanelFixture fixture;
    host[0].SetNumber("Mix", "Mix", "", "", nullptr, 0.0, 1.0, 0.0);
    host[1].SetText("Folder", "Folder", "", "/tmp");
    auto* panel = new YPluginParameters(&fixture.window, "MainPluginParameters", false, false);
    panel->SetPlugin(&host, false);
    ChangeLog log;
    panel->OnParameterChange.AddHandler(&log, &ChangeLog::OnChange);
    auto* edit = dynamic_cast<YEdit*>(panel->FindControl(1));
    ASSERT_NE(nullptr, edit);
    edit->SetText("/home");
    // Setting the text is followed by an explicit change call, which plays the part of the user's
    // edit and carries the text into the description.
    edit->ExecuteOnChange();
    EXPECT_EQ(YString("/home"), host[1].textValue);
    EXPECT_EQ(1, log.index);
    EXPECT_EQ(edit, log.sender);

    panel->NotifyParameterChanged(0);
    // The index was 1 after the edit, so the 0 shows that the handler ran again.
    EXPECT_EQ(0, log.index);
    // A change announced by code has no control behind it. The null replaces the edit field
    // recorded before, so a receiver has to allow for a missing sender.
    EXPECT_EQ(nullptr, log.sender);
}

namespace
{
// The grid of the control's parent that holds it, or null.
YLayoutGrid* GridOf(YControl* control)
{
    // Needs a control that has a parent. It searches the parent's own layouts, row by row and by
    // pointer, so a control nested deeper inside a cell is not found.
    for (const auto& layout : control->Parent->Layouts)
        if (auto* grid = dynamic_cast<YLayoutGrid*>(layout.get()))
            for (const YLayoutGrid::Row& row : grid->GetRows())
                for (YControl* cell : row.cells)
                    if (cell == control)
                        return grid;
    return nullptr;
}
} // namespace

TEST(YPluginParametersTest, OrderOffsetsMoveADescriptionOnceAndKeepItsParameterIndex)
{
    struct Case
    {
        // One offset per description, in places to move: negative towards the front, positive
        // towards the end.
        int32_t offsets[4];
        std::vector<int32_t> order;
    };
    // In the first row description 3 moves two places forward and gives 0, 3, 1, 2. In the last
    // row description 1 goes to the end first, giving 0, 2, 3, 1; then description 3 is reached
    // and goes to the front, giving 3, 0, 2, 1. The moves are thus made one after the other on the
    // changing list.
    const Case cases[] = {
        {{0, 0, 0, -2}, {0, 3, 1, 2}},
        {{2, 0, 0, 0}, {1, 2, 0, 3}},
        // A moved description is passed over when the walk reaches it again.
        {{1, 0, 0, 0}, {1, 0, 2, 3}},
        // An offset past either end stops there.
        {{0, 9, 0, -9}, {3, 0, 2, 1}},
    };
    for (const Case& c : cases)
    {
        BlockHost host(4);
        std::vector<YPluginParameterDescriptor*> list;
        for (int i = 0; i < 4; ++i)
        {
            // Slot 1 is filled because the call below asks for slot 1; the offsets belong to one
            // layout each.
            host[i].layout.orderOffset[1] = c.offsets[i];
            list.push_back(&host[i]);
        }
        // Works in two ways at once: it rearranges `list` in place and returns, for each new
        // place, the index that the description had before.
        const std::vector<int32_t> indexes = YPluginParameters::ArrangeDisplayOrder(list, 1);
        EXPECT_EQ(c.order, indexes) << c.offsets[0] << c.offsets[1] << c.offsets[2] << c.offsets[3];
        // The old index still has to lead to the same description. This matters because changes
        // are reported by parameter index and not by place on screen.
        for (size_t place = 0; place < list.size(); ++place)
            EXPECT_EQ(&host[indexes[place]], list[place]);
    }
}

TEST(YPluginParametersTest, ColumnsStartGridsSpansWidenRowsAndRatiosShareAPanelsRow)
{
    BlockHost host(6);
    PanelFixture fixture;
    bool on = true;
    host[0].SetNumber("Mix", "Mix", "", "", nullptr, 0.0, 1.0, 0.0);
    // The first slot of `columns`, `span` and `ratio` is the one in use here, as the panel is in
    // its sliders layout.
    host[0].layout.columns[0] = 2;
    host[1].SetNumber("Wide", "Wide", "", "", nullptr, 0.0, 1.0, 0.0);
    host[1].layout.span[0] = 3;
    host[2].SetNumber("Plain", "Plain", "", "", nullptr, 0.0, 1.0, 0.0);
    // Without a label the row can also use the place that the label would have taken, which
    // changes the span worked out below.
    host[2].SetFlag(YPluginParameters::FlagLabel, false);
    host[2].layout.span[0] = 0;
    host[3].SetNumber("Next", "Next", "", "", nullptr, 0.0, 1.0, 0.0);
    host[3].layout.columns[0] = 3;
    host[4].SetSwitch("Panel", "", false, "Panel", &on);
    host[4].layout.ratio[0] = 0;
    host[5].SetNumber("Inside", "Inside", "", "", nullptr, 0.0, 1.0, 0.0);
    auto* panel = new YPluginParameters(&fixture.window, "MainPluginParameters", false, false);
    panel->SetPlugin(&host, false);

    // The first description's columns are the first grid's and the groups' default.
    YLayoutGrid* first = GridOf(panel->FindControl(0));
    ASSERT_NE(nullptr, first);
    // Each parameter column needs two grid columns, one for the label and one for the control: 2
    // columns give 4, the 3 of the later grid give 6 and the single one of the switch panel gives
    // 2.
    EXPECT_EQ(4, first->GetColumns());
    // A labelled row of span 3 takes 5 grid columns beside its label; an unlabelled one of span 0 takes 2.
    EXPECT_EQ(5, panel->FindControl(1)->GetHSpan());
    // With a label, a span of 3 covers 6 grid columns less the one for the label, which leaves 5.
    // Without a label nothing is taken off, and the span of 0 has the width of a single column, 2.
    EXPECT_EQ(2, panel->FindControl(2)->GetHSpan());
    YLayoutGrid* next = GridOf(panel->FindControl(3));
    ASSERT_NE(nullptr, next);
    // Description 3 names its own number of columns, and that starts a new grid instead of
    // widening the first.
    EXPECT_NE(first, next);
    EXPECT_EQ(6, next->GetColumns());
    // The switch panel has its own grid of its columns (1 in the sliders layout) and its ratio.
    EXPECT_EQ(0, panel->FindControl(4)->LayoutRatio.x);
    YLayoutGrid* inside = GridOf(panel->FindControl(5));
    ASSERT_NE(nullptr, inside);
    EXPECT_EQ(2, inside->GetColumns());
}

TEST(YPluginParametersTest, AValueControlRaisesTheEditCounterWhileItTellsOfTheUsersChange)
{
    BlockHost host(1);
    PanelFixture fixture;
    host[0].SetNumber("Mix", "Mix", "", "", nullptr, 0.0, 1.0, 0.0);
    auto* panel = new YPluginParameters(&fixture.window, "MainPluginParameters", false, false);
    panel->SetPlugin(&host, false);
    struct CounterLog : YEventTarget
    {
        // The counter has to be read inside the handler, because it is raised just for the
        // duration of the notification and is back at 0 when the setter returns.
        void OnChange(YOnPluginParameterChangeParams*) { seen = description->editCounter; }
        YPluginParameterDescriptor* description = nullptr;
        // The start value -1 differs from both the raised and the resting counter, so a handler
        // that was not called shows up.
        int32_t seen = -1;
    } log;
    log.description = &host[0];
    panel->OnParameterChange.AddHandler(&log, &CounterLog::OnChange);
    auto* tracker = dynamic_cast<YControlValue*>(panel->FindControl(0));
    ASSERT_NE(nullptr, tracker);
    // Goes through the control, as a user's change would. With the range 0 to 1 the normalized
    // 0.25 is also the stored value.
    tracker->SetNormalizedValue(0, 0.25);
    EXPECT_EQ(1, log.seen);
    EXPECT_EQ(0, host[0].editCounter);
    EXPECT_DOUBLE_EQ(0.25, host[0].number.value);
    // A change that does not come from the control leaves the counter alone.
    panel->NotifyParameterChanged(0);
    // `seen` was 1 from the change before, so the 0 proves both that the handler ran and that the
    // counter was at rest.
    EXPECT_EQ(0, log.seen);
}

namespace
{
// What the DSP object sees of the editor's window when the panel attaches it (command 5).
struct AttachProbe
{
    YControl* window = nullptr;
    YPluginParameters* panel = nullptr;
    // Both flags start as true and are expected to be false later, so they can pass only if the
    // attach command really arrived and wrote them.
    bool layoutActive = true;
    bool rowArranged = true;
    int attaches = 0;

    static int64_t Entry(int64_t handle, int32_t command, YPluginArgumentCell*)
    {
        // The entry is a static function, so the address of the probe travels in the handle and is
        // turned back into a pointer here.
        auto* probe = reinterpret_cast<AttachProbe*>(static_cast<intptr_t>(handle));
        if (command == int32_t(YPluginCommand::AttachEditor))
        {
            ++probe->attaches;
            probe->layoutActive = probe->window->Flags.Get(LayoutDone);
            YControl* row = probe->panel->FindControl(1);
            // A missing row counts as arranged and so fails the test: the rows have to exist by
            // the time the command is sent.
            probe->rowArranged = row == nullptr || row->Flags.Get(Arranged);
        }
        return 0;
    }
};
} // namespace

TEST(YPluginParametersTest, TheWindowLaysNothingOutWhileThePanelBuildsAndLaysThePanelOutOnceItIsBuilt)
{
    PanelFixture fixture;
    fixture.window.MakeWindow();
    // Set by hand to stand for a window that was already laid out, the state in which adding rows
    // could set off layouts during the build.
    fixture.window.Flags.Set(LayoutDone);
    BlockHost host(3);
    bool on = true;
    host[0].SetSwitch("Filter", "", false, "Filter", &on);
    host[1].SetNumber("Cutoff", "Cutoff", "", "", nullptr, 0.0, 1.0, 0.5);
    host[2].SetBool("Clip", "Clip", "", false);
    AttachProbe probe;
    probe.window = &fixture.window;
    host.entry = &AttachProbe::Entry;
    host.handle = int64_t(reinterpret_cast<intptr_t>(&probe));
    auto* panel = new YPluginParameters(&fixture.window, "MainPluginParameters", false, false);
    // Has to be set before the attachment, since the entry function uses the pointer while
    // `SetPlugin` is still running.
    probe.panel = panel;
    panel->SetPlugin(&host, false);
    // The DSP object was told while the rows stood but before anything was laid out.
    EXPECT_EQ(1, probe.attaches);
    // Seen from within the build: the window's flag was switched off for that time and the row had
    // not been arranged.
    EXPECT_FALSE(probe.layoutActive);
    EXPECT_FALSE(probe.rowArranged);
    EXPECT_TRUE(fixture.window.Flags.Get(LayoutDone)) << "the flag has its former state again";
    YControl* row = panel->FindControl(1);
    ASSERT_NE(nullptr, row);
    // The test does not lay the window out itself, so `SetPlugin` has to have done it after the
    // build.
    EXPECT_TRUE(row->Flags.Get(Arranged));

    // A window not laid out yet stays so.
    fixture.window.Flags.Clear(LayoutDone);
    panel->SetPlugin(nullptr, false);
    // The flag is put back to what it was and not simply set, so a window that was not laid out is
    // not marked as if it were.
    EXPECT_FALSE(fixture.window.Flags.Get(LayoutDone));
}

namespace
{
// The commands the DSP object receives from the panel, with the first slot of each.
struct CommandLog
{
    struct Command
    {
        int32_t command;
        YPluginArgumentCell::Kind kind;
        int64_t value;
    };
    std::vector<Command> commands;

    static int64_t Entry(int64_t handle, int32_t command, YPluginArgumentCell* arguments)
    {
        auto* log = reinterpret_cast<CommandLog*>(static_cast<intptr_t>(handle));
        // Copies the kind and value of the first cell, so the log does not depend on the caller's
        // array after the call. The cell is read for every command, so each one has to come with
        // an argument array.
        log->commands.push_back({command, arguments[0].kind, arguments[0].value});
        return 0;
    }
};
} // namespace

TEST(YPluginParametersTest, ThePanelTellsItsOwnerThroughTheOwnersCallBackAndMarksItselfAttachedMeanwhile)
{
    PanelFixture fixture;
    BlockHost host(1);
    host[0].SetNumber("Mix", "Mix", "", "", nullptr, 0.0, 1.0, 0.0);
    CommandLog log;
    host.entry = &CommandLog::Entry;
    host.handle = int64_t(reinterpret_cast<intptr_t>(&log));
    auto* panel = new YPluginParameters(&fixture.window, "MainPluginParameters", false, false);
    EXPECT_EQ(0, panel->GetOwnerCallback().state);
    panel->SetPlugin(&host, false);
    // The state is 1 just between attaching and detaching, with 0 checked on both sides. The
    // context names the host that the panel is attached to.
    EXPECT_EQ(1, panel->GetOwnerCallback().state);
    EXPECT_EQ(&host, panel->GetOwnerCallback().context);
    panel->NotifyParameterChanged(0);
    panel->SetPlugin(nullptr, false);
    EXPECT_EQ(0, panel->GetOwnerCallback().state);
    using K = YPluginArgumentCell::Kind;
    // Asserted because the checks below index the list up to 2. Exactly three commands also means
    // that neither attaching nor detaching sends anything extra.
    ASSERT_EQ(log.commands.size(), 3u);
    // Attached with the address of the user area field, a parameter change with its index, detached.
    EXPECT_EQ(log.commands[0].command, int32_t(YPluginCommand::AttachEditor));
    EXPECT_EQ(log.commands[0].kind, K::Value);
    // The address itself is not known to the test, so it is merely required not to be zero.
    EXPECT_NE(log.commands[0].value, 0);
    EXPECT_EQ(log.commands[1].command, int32_t(YPluginCommand::ParameterChanged));
    EXPECT_EQ(log.commands[1].kind, K::Value);
    // This is the parameter index and not an empty result, which is why the kind of the cell is
    // checked along with it.
    EXPECT_EQ(log.commands[1].value, 0);
    EXPECT_EQ(log.commands[2].command, int32_t(YPluginCommand::DetachEditor));
}
