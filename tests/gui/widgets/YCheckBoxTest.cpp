// Tests of check boxes: clamping, toggling, radio groups, stored state, painting state and the loader.
#include "gui/widgets/YCheckBox.h"

#include "core/YException.h"
#include "gui/widgets/YWidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{

// A press inside the box (laid out by hand: its visible rectangle is its own 10 x 10).
void Press(YCheckBox& box)
{
    // Edges are inclusive, so 0 to 9 is ten pixels. Setting the rectangle by hand replaces showing
    // and laying out a window.
    box.VisibleRect = {0, 0, 9, 9};
    YControlMessage message;
    message.type = YControlMessageType::LeftDown;
    // Goes straight to the box, without the window's search for the control under the mouse. The
    // position keeps the message's defaults.
    box.ProcessMessage(&message);
}
} // namespace

// Four ways in are tried with each value: a bound variable, SetStateValue, a stored state and an
// XML attribute. Values below 0 become 0 and values above 2 become 2.
TEST(YCheckBoxTest, EveryWayInClampsTheStateTo0Through2)
{
    struct Case
    {
        int input;
        char expected;
    };
    const Case cases[] = {{5, 2}, {-1, 0}, {1, 1}, {2, 2}, {127, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        YControl window(nullptr, YString("w"));
        char outside = char(c.input);
        auto* bound = new YCheckBox(&window, YString("a"), YContent(), YValueRef<char>(&outside));
        // The limit is written back into the caller's variable, so a bound 5 becomes 2 there as
        // well.
        EXPECT_EQ(outside, c.expected);
        EXPECT_EQ(bound->GetDefaultState(), c.expected);

        auto* box = new YCheckBox(&window, YString("b"));
        box->SetStateValue(YValueRef<char>(char(c.input)));
        EXPECT_EQ(box->GetStateValue(), c.expected);
        YXmlItem state("b");
        state.SetAttributeInt(YString("check"), c.input);
        // Resets the box, so the value of the step before cannot pass for the result of the load.
        box->SetStateValue(YValueRef<char>(char(0)));
        box->LoadState(state);
        EXPECT_EQ(box->GetStateValue(), c.expected);
        YXmlItem xml("checkbox");
        xml.SetAttributeInt(YString("check"), c.input);
        box->SetStateValue(YValueRef<char>(char(0)));
        box->LoadXml(xml);
        EXPECT_EQ(box->GetStateValue(), c.expected);
    }
}

// Two states run 1, 0, 1 from an unchecked box. The three-state part goes on from that 1, hence 2,
// 0, 1. Nothing drains an event queue here, so the counter proves that OnChange is called
// directly.
TEST(YCheckBoxTest, APressTogglesThroughTheStatesAndExecutesOnChangeAtOnce)
{
    YControl window(nullptr, YString("w"));
    auto* box = new YCheckBox(&window, YString("b"));
    box->Size = {10, 10};
    YChangeCounter counter;
    box->OnChange.AddHandler(&counter, &YChangeCounter::Changed);
    std::string seen;
    for (int i = 0; i < 3; ++i)
    {
        Press(*box);
        seen += char('0' + box->GetStateValue());
    }
    EXPECT_EQ(seen, "101");
    EXPECT_EQ(counter.changes, 3);
    box->Flags.Set(CheckBoxThreeState);
    seen.clear();
    for (int i = 0; i < 3; ++i)
    {
        Press(*box);
        seen += char('0' + box->GetStateValue());
    }
    EXPECT_EQ(seen, "201");
    // A two-state box in the third state toggles to 0.
    box->Flags.Clear(CheckBoxThreeState);
    // The third state can be set from code even while the box has only two; a toggle then leads
    // back into the normal pair.
    box->SetStateValue(YValueRef<char>(char(2)));
    box->Toggle();
    EXPECT_EQ(box->GetStateValue(), 0);
}

// Both boxes start checked, to show that the group settles the conflict when they are added: the
// first one keeps the selection.
TEST(YCheckBoxTest, ARadioGroupKeepsExactlyTheClickedMemberChecked)
{
    YControl window(nullptr, YString("w"));
    auto* a = new YCheckBox(&window, YString("a"), YContent(), YValueRef<char>(char(1)));
    auto* b = new YCheckBox(&window, YString("b"), YContent(), YValueRef<char>(char(1)));
    a->Size = b->Size = {10, 10};
    YRadioGroup group;
    group.Add(a);
    group.Add(b); // already a selection: b is unchecked quietly
    EXPECT_EQ(group.GetSelected(), a);
    EXPECT_EQ(b->GetStateValue(), 0);
    YChangeCounter counter;
    // Connected after the boxes were added, so the two changes counted below come from the presses
    // alone.
    b->OnChange.AddHandler(&counter, &YChangeCounter::Changed);
    Press(*b);
    EXPECT_EQ(a->GetStateValue(), 0);
    EXPECT_EQ(b->GetStateValue(), 1);
    Press(*b); // the checked member stays checked, and still tells
    EXPECT_EQ(b->GetStateValue(), 1);
    EXPECT_EQ(counter.changes, 2);
    EXPECT_EQ(group.GetSelected(), b);
}

// The default is the value the bound variable had at construction. A stored item without "check"
// restores that 1, unlike a button, which keeps its present state.
TEST(YCheckBoxTest, StoredStateFallsBackToTheDefaultAndABadOutsideBytePaintsAsTheThirdState)
{
    YControl window(nullptr, YString("w"));
    char outside = 1;
    auto* box = new YCheckBox(&window, YString("b"), YContent(), YValueRef<char>(&outside));
    YXmlItem saved("b");
    box->SaveState(saved);
    EXPECT_EQ(saved.GetRequiredAttribute(YString("check")).ToInteger(), 1);
    outside = 0;
    YXmlItem empty("b");
    box->LoadState(empty);
    EXPECT_EQ(outside, 1);
    // This write bypasses the limits, so painting has to apply them again: 9 is painted as state
    // 2.
    outside = 9; // written behind the box's back
    EXPECT_EQ(box->GetPaintState(), 2);
    EXPECT_EQ(box->GetStateImage(2), nullptr);
    // A valid state without a picture returns null, while an index outside the states throws.
    EXPECT_THROW(box->GetStateImage(9), YException);
    YContent image(YString("x"), 24);
    box->SetStateImage(1, &image);
    EXPECT_NE(box->GetStateImage(1), nullptr);
}

// Title and paragraph need different type, so the box must mark its content as styled text. The
// check looks at that mark and at the alignment, not at the text itself.
TEST(YCheckBoxTest, AnInfoBoxShowsABoldTitleAndAParagraph)
{
    YControl window(nullptr, YString("w"));
    auto* box =
        new YCheckBoxWithInfo(&window, YString("i"), YString("A"), YString("B"), YValueRef<char>(char(0)));
    EXPECT_TRUE((box->GetContent().GetData().flags & YContentData::StyledText) != 0);
    EXPECT_EQ(box->GetContent().GetAlignment(), uint8_t(YAlignment::LeftCenter));
}
