// Tests of buttons: clicks by mouse and Return, switches and groups, modal results, stored state, the
// loader, and the repeater's timing.
#include "gui/widgets/YButton.h"

#include "core/events/YEventProcessor.h"
#include "gui/controls/YXmlLoader.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YFakeClockRunLoop.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

namespace
{
using Type = YControlMessageType;

// Keeps the clicked controls in order of arrival and, beside each, whether the watched window was
// already hidden at that moment.
class ClickRecorder : public YEventTarget
{
public:
    void Clicked(YOnClickParams* params)
    {
        clicks.push_back(params->control);
        closedFirst.push_back(window != nullptr && !window->Flags.Get(Shown));
    }
    std::vector<YControl*> clicks;
    std::vector<bool> closedFirst;
    // Optional: without a window each click records false in closedFirst.
    YControl* window = nullptr;
};

// Messages go to the window and not to the button, so finding the control by position or focus is
// part of what is tested. Only a left press carries the button modifier; a release is sent without
// it.
int32_t Send(YControl& window, Type type, int32_t x = 0, int32_t y = 0, int32_t key = 0)
{
    YControlMessage message;
    message.type = type;
    message.x = x;
    message.y = y;
    message.key = key;
    message.modifiers = type == Type::LeftDown ? YModifierLeft : 0;
    return window.DispatchMessage(&message);
}

// Delivers posted clicks. A test that counts clicks has to call this first, since a release only
// queues them.
void Drain()
{
    YEventProcessor::GetGlobal().ProcessEvents();
}
} // namespace

// The button covers x 10 to 49 and y 10 to 29, so 20, 15 lies inside and 90, 50 outside.
TEST(YButtonTest, AReleaseInsideClicksOnceAfterTheEventsAreDrainedAndOutsideOnlyLiftsTheButton)
{
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {100, 60});
    ClickRecorder recorder;
    auto* button = new YButton(window.get(), YString("b"), YContent(YString("Go"), 24), &recorder,
                               &ClickRecorder::Clicked);
    button->Position = {10, 10};
    button->Size = {40, 20};
    // The window is shown and pumped before any input, so that the button has been laid out when
    // the first press looks for it.
    window->ShowWindow();
    gui.Pump();

    Send(*window, Type::LeftDown, 20, 15);
    EXPECT_TRUE(button->IsDown());
    // Bit 8 of the state is set while the button is held.
    EXPECT_EQ(button->GetState() & 8, 8);
    Send(*window, Type::LeftUp, 20, 15);
    EXPECT_TRUE(recorder.clicks.empty()); // posted, not called
    Drain();
    EXPECT_EQ(recorder.clicks, (std::vector<YControl*>{button}));

    Send(*window, Type::LeftDown, 20, 15);
    // The release outside still reaches the button that took the press: it comes up again, but the
    // count stays at 1.
    Send(*window, Type::LeftUp, 90, 50);
    Drain();
    EXPECT_EQ(recorder.clicks.size(), 1u);
    EXPECT_FALSE(button->IsDown());
    YCursor* custom = nullptr;
    EXPECT_EQ(button->GetCursor({0, 0}, custom), int32_t(YStdCursor::Link));
    EXPECT_EQ(button->GetContent().GetAlignment(), uint8_t(YAlignment::CenterCenter));
}

// Cancel and Close share the value 2. Process has a text and an icon but the value 0, and index 9
// has no caption, so text, icon and value all stay empty.
TEST(YButtonTest, StandardCaptionsCarryTheirTextIconAndModalValue)
{
    struct Case
    {
        int32_t index;
        const char* text;
        int32_t modal;
    };
    const Case cases[] = {{0, "Ok", 1}, {1, "Cancel", 2},  {2, "Close", 2}, {3, "Yes", 3},
                          {4, "No", 4}, {5, "Process", 0}, {9, "", 0}};
    YControl window(nullptr, YString("w"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // An integer as the third argument selects a standard caption; the other constructors take
        // the content itself.
        auto* button = new YButton(&window, YString("b"), c.index);
        EXPECT_EQ(YTestText(button->GetContent().GetText()), c.text);
        EXPECT_EQ(button->GetModalValue(), c.modal);
        EXPECT_GE(button->MinimalClientSize.y, 24);
        EXPECT_EQ(button->GetContent().GetData().imageKind == YContentData::ImageStdIcon, c.index < 6);
    }
}

// The window closes on the release of Return, while the click handlers wait for the event queue. A
// handler therefore finds its window already hidden.
TEST(YButtonTest, AnOkButtonClosesItsWindowWithResult1BeforeItsHandlersRun)
{
    YHeadlessWindows gui;
    auto window = gui.MakeWindow({0, 0}, {100, 60});
    auto* ok = new YButton(window.get(), YString("ok"), int32_t(YButton::CaptionOk));
    ok->Position = {0, 0};
    ok->Size = {50, 30};
    ClickRecorder recorder;
    recorder.window = window.get();
    ok->OnClick.AddHandler(&recorder, &ClickRecorder::Clicked);
    window->ShowWindow();
    gui.Pump();
    ok->SetAsDefault();
    // Return that no focused control takes goes to the default button.
    Send(*window, Type::KeyDown, 0, 0, YKeyReturn);
    // The key press only marks the button as held by Return; the window closes with the key
    // release below.
    EXPECT_TRUE(ok->Flags.Get(ButtonPressedByReturn));
    Send(*window, Type::KeyUp, 0, 0, YKeyReturn);
    // Checked before Drain, which shows that closing does not wait for the posted click.
    EXPECT_FALSE(window->Flags.Get(Shown));
    Drain();
    EXPECT_EQ(recorder.closedFirst, (std::vector<bool>{true}));
}

// A plain switch turns off at the second click. A group member stays on, so the group keeps 0,
// unless it is unswitchable: then the second click writes -1.
TEST(YButtonTest, SwitchesAndGroupMembersFollowTheirRules)
{
    struct Case
    {
        const char* name;
        bool grouped;
        bool unswitchable;
        int32_t groupStart;
        int32_t groupAfterTwoClicks;
        bool switchedAfterOneClick;
    };
    // The button's switched value is 0, its unswitched value -1.
    const Case cases[] = {
        {"plain switch", false, false, 0, 0, true},
        {"grouped", true, false, 1, 0, true},
        {"grouped unswitchable", true, true, 1, -1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YControl window(nullptr, YString("w"));
        auto* button = new YButton(&window, YString("b"));
        button->Flags.Set(ButtonSwitchable);
        button->Flags.Set(ButtonUnswitchable, c.unswitchable);
        // The button works on this variable through its address. The start value 1 belongs to
        // neither of the button's states, so a group member begins unswitched.
        int32_t group = c.groupStart;
        if (c.grouped)
            button->SetGroup(&group);
        EXPECT_FALSE(button->IsSwitched());
        button->Click(0, 0);
        // Read without draining the queue: Click changes the state at once and posts only the
        // notification.
        EXPECT_EQ(button->IsSwitched(), c.switchedAfterOneClick);
        button->Click(0, 0);
        if (c.grouped)
            EXPECT_EQ(group, c.groupAfterTwoClicks);
        else
            EXPECT_FALSE(button->IsSwitched());
        // Delivers the posted clicks while the button and its window still exist; both end with
        // this round.
        Drain();
    }
}

// The bound bool is the state itself, not a copy: reading, saving and loading all go through it
// until the binding is replaced.
TEST(YButtonTest, TheSwitchedStateBindsAnOutsideBoolAndSurvivesInTheStateItem)
{
    YControl window(nullptr, YString("w"));
    auto* button = new YButton(&window, YString("b"));
    button->Flags.Set(ButtonSwitchable);
    bool outside = true;
    button->SetSwitchedValue(YValueRef<bool>(&outside));
    EXPECT_TRUE(button->IsSwitched());
    // The second content is shown because the button is switched on at this point.
    button->SetSwitchedContent(YContent(YString("On"), 24));
    EXPECT_EQ(YTestText(button->GetContent().GetText()), "On");
    YXmlItem state("b");
    EXPECT_TRUE(button->SaveState(state));
    EXPECT_EQ(state.GetRequiredAttribute(YString("switched")).ToInteger(), 1);

    YXmlItem off("b");
    off.SetAttributeInt(YString("switched"), 0);
    // Loading writes through the binding, so the outside variable changes too.
    button->LoadState(off);
    EXPECT_FALSE(outside);
    YXmlItem empty("b");
    button->LoadState(empty); // no "switched": unchanged
    EXPECT_FALSE(outside);
    button->SetSwitchedValue(YValueRef<bool>()); // back to its own bool
    // Changed after the binding was released, so the button must not follow it.
    outside = true;
    EXPECT_FALSE(button->IsSwitched());
}

// Covers the attributes' way into a button: the name "Yes" becomes the modal value 3, a background
// switched off becomes a control type, and the element name chooses the class.
TEST(YButtonTest, TheLoaderBuildsButtonsWithTheirAttributes)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    YXmlItem item = YParseXml(R"(<w><button id="b" text="Apply" switchable="1" switched="1" modalvalue="Yes"
        showbackground="0"/><repeaterbutton id="r"/></w>)");
    window.LoadChildrenXml(item, false);
    // Stops the test here if an element was not built, because the lines below index into the
    // children.
    ASSERT_EQ(window.Children.size(), 2u);
    auto* button = dynamic_cast<YButton*>(window.Children[0]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(YTestText(button->GetContent().GetText()), "Apply");
    EXPECT_TRUE(button->IsSwitched());
    EXPECT_EQ(button->GetModalValue(), 3);
    EXPECT_EQ(button->ControlType, int32_t(YControlType::NoBackground));
    EXPECT_NE(dynamic_cast<YRepeaterButton*>(window.Children[1]), nullptr);
}

// The fake clock gives the tests m_now and PumpAt, so repeat times are exact and nothing waits in
// real time.
class YRepeaterButtonTest : public YFakeClockRunLoopTest
{
};

// The first interval is 200 ms, and each one after it is nine tenths of the last, rounded down:
// 180, 162, 145, 130, 117. Added up they give the expected times. The next interval, 105, would
// end at 1039, after the first check.
TEST_F(YRepeaterButtonTest, HeldForOneSecondItClicksAtThePressAndAtShrinkingIntervals)
{
    YHeadlessWindows gui;
    auto shown = gui.MakeWindow({0, 0}, {60, 40});
    YControl& window = *shown;
    auto* button = new YRepeaterButton(&window, YString("r"));
    button->Size = {20, 20};
    window.ShowWindow();
    gui.Pump();
    ClickRecorder recorder;
    button->OnClick.AddHandler(&recorder, &ClickRecorder::Clicked);
    std::vector<int64_t> times;
    // Moves the clock by one millisecond at a time and stamps new clicks with the current time.
    // Larger steps would blur the times that are compared below.
    auto held = [&](int64_t until)
    {
        for (; m_now < until;)
        {
            PumpAt(m_now + 1);
            Drain();
            while (times.size() < recorder.clicks.size())
                times.push_back(m_now);
        }
    };
    Send(window, Type::LeftDown, 5, 5);
    Drain();
    // The click of the press itself is stamped before the clock moves; otherwise the loop would
    // record it at 1 instead of 0.
    times.push_back(m_now);
    held(1000);
    EXPECT_EQ(times, (std::vector<int64_t>{0, 200, 380, 542, 687, 817, 934}));

    // Return while the mouse holds it neither clicks nor restarts; releasing either source stops.
    Send(window, Type::KeyDown, 0, 0, YKeyReturn);
    Drain();
    EXPECT_EQ(recorder.clicks.size(), 7u);
    // No mouse release is ever sent, so it is this key release alone that stops the repeating.
    Send(window, Type::KeyUp, 0, 0, YKeyReturn);
    const size_t before = recorder.clicks.size();
    // Runs well past 1039, when the next click would have been due.
    held(1400);
    EXPECT_EQ(recorder.clicks.size(), before);
    EXPECT_FALSE(button->IsInstalled());
}
