// Tests of caption buttons: binding, clicks, the "Enable" button and the state they keep.
#include "gui/controls/YCaptionButton.h"

#include "gui/controls/YControl.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

namespace
{
// Counts the clicks it is told of.
class ClickCounter : public YEventTarget
{
public:
    void OnClicked(YOnItemParams<YCaptionButton*>* params)
    {
        ++clicks;
        last = params->item;
    }
    int clicks = 0;
    YCaptionButton* last = nullptr;
};
} // namespace

TEST(YCaptionButtonTest, ACheckableButtonKeepsItsOwnValueOrWritesTheOutsideBool)
{
    YCaptionButton own(YString("Solo"), YContent(), true);
    EXPECT_FALSE(own.GetValue());
    // With no outside bool given, the value lives in the button itself and starts as false.
    own.SetValue(true);
    EXPECT_TRUE(own.GetValue());

    bool outside = true;
    YCaptionButton bound(YString("Mono"), YContent(), true, YValueRef<bool>(&outside));
    EXPECT_TRUE(bound.GetValue());
    ClickCounter counter;
    bound.OnClick.AddHandler(&counter, &ClickCounter::OnClicked);
    // The second argument is the new value, not a toggle: outside goes from true to false here,
    // and the same click again leaves it false.
    bound.Click(nullptr, false);
    EXPECT_FALSE(outside);
    bound.Click(nullptr, false); // already equal: not written, still told
    EXPECT_EQ(counter.clicks, 2);
    EXPECT_EQ(counter.last, &bound);
    // Bit 4 is in neither this list nor the check after it, so the test leaves its value open.
    for (int bit : {0, 1, 2, 5, 6, 7, 8})
        EXPECT_TRUE(bound.flags.Get(bit)) << bit;
    EXPECT_FALSE(bound.flags.Get(3));
}

TEST(YCaptionButtonTest, EnableSwitchesItsTargetOrOnlyTheTargetsChildren)
{
    YControl panel(nullptr, YString("panel"));
    YControl* child = new YControl(&panel, YString("child"));
    bool on = false;
    YCaptionButtonEnable whole(YValueRef<bool>(&on), &panel, false, YContent());
    // Constructing the button already applies the bool to its target: on is false, so the panel is
    // disabled before any click.
    EXPECT_FALSE(panel.Flags.Get(Enabled));
    whole.Click(nullptr, true);
    EXPECT_TRUE(on);
    EXPECT_TRUE(panel.Flags.Get(Enabled));

    bool content = true;
    YCaptionButtonEnable childrenOnly(YValueRef<bool>(&content), &panel, true, YContent());
    childrenOnly.Click(nullptr, false);
    // This relies on the click on the first button, which enabled the panel; the second button
    // switches off only what is below it, so the child alone becomes ineffective.
    EXPECT_TRUE(panel.IsEffectivelyEnabled());
    EXPECT_FALSE(child->IsEffectivelyEnabled());
    EXPECT_EQ(YTestText(childrenOnly.id), "Enable");

    bool alone = false;
    YCaptionButtonEnable orphan(YValueRef<bool>(&alone), nullptr, false, YContent());
    // Without a target there is nothing to switch, but the bool must still be written.
    orphan.Click(nullptr, true);
    EXPECT_TRUE(alone);
}

TEST(YCaptionButtonTest, OnlyButtonsThatKeepTheirStateAreSavedAndRestored)
{
    YControl panel(nullptr, YString("panel"));
    bool kept = true;
    auto* checkable = new YCaptionButton(YString("Auto"), YContent(), true, YValueRef<bool>(&kept));
    // Not checkable, so it has no state to keep and its id must not appear among the saved
    // attributes.
    auto* plain = new YCaptionButton(YString("Open"), YContent(), false);
    panel.AddCaptionButton(checkable);
    panel.AddCaptionButton(plain);
    EXPECT_EQ(checkable->owner, &panel);
    YXmlItem state("ControlState");
    panel.SaveState(state);
    EXPECT_TRUE(state.HasAttribute(YString("Auto")));
    // GetAttribute takes no name, so keep this read straight after the lookup of "Auto" and before
    // the one of "Open".
    EXPECT_EQ(state.GetAttribute().ToInteger(), 1);
    EXPECT_FALSE(state.HasAttribute(YString("Open")));

    // Changes the saved 1 to 0, so that a successful load shows up in the outside bool, which is
    // still true at this point.
    state.SetAttribute(YString("Auto"), YString("0"));
    panel.LoadState(state);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(checkable->WasRestored());
}
