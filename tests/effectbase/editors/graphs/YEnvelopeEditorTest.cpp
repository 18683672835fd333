// Tests of the envelope editor window and control: percent axes of the ranges, the control without an
// envelope, Cancel restoring the envelope of the window's start, the clipboard, the forwarded change,
// and a picture of the window (build/screenshots/envelopeeditor.png).
#include "effectbase/editors/graphs/YEnvelopeEditor.h"

#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "effectbase/editors/graphs/YEnvelopeEditorControl.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/widgets/YButton.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

namespace
{
using Point = YEnvelope::Point;

// Keeps a count and the latest sender; earlier senders are overwritten, so a test that cares who
// sent a change reads sender after its last event.
struct EnvelopeEditorCounter : YEventTarget
{
    void Changed(YOnNotifyParams* params)
    {
        ++count;
        sender = params->sender;
    }
    int count = 0;
    void* sender = nullptr;
};

// Runs the global event queue before reading the count, because the editor window posts its change
// instead of calling handlers at once. Reading count directly there could give 0 for a change
// still waiting.
int Changes(EnvelopeEditorCounter& counter)
{
    YEventProcessor::GetGlobal().ProcessEvents();
    return counter.count;
}

// The module the preset bars ask for their data paths, over a temporary user data folder.
struct ModuleScope
{
    // Members are built in declaration order before this body runs: the folder exists first, then
    // the environment variable points at it, then the module is made and registered.
    ModuleScope()
    {
        module.Name = "YQuandel";
        YSetModuleInstance(&module);
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while the
    // module still lives. Afterwards the module goes, then the environment setting, and the folder
    // last.
    ~ModuleScope() { YSetModuleInstance(nullptr); }
    YTemporaryFolder home;
    YScopedEnvironment user{"YQ_USER_DATA_HOME", home.Path()};
    YModule module;
};

// Gives the two inner points a type or a c of their own, so a restore or paste that loses these
// fields is noticed. AddPoint returns the stored point, which is why it can be changed in place.
YEnvelope Shape()
{
    YEnvelope e;
    e.AddPoint(0.0, 0.1, Point::FixedX | 0x0C);
    e.AddPoint(0.3, 0.9, 0x0C).type = YEnvelope::Sines;
    e.AddPoint(0.6, 0.4, 0x0C).c = 0.3;
    e.AddPoint(1.0, 0.7, Point::FixedX | 0x0C);
    return e;
}
} // namespace

TEST(YEnvelopeEditorTest, PercentAxesFollowTheEnvelopeRangesInStepsOfTwenty)
{
    struct Case
    {
        double minimum, maximum;
        size_t marks;
        const char* first;
        const char* last;
    };
    // Marks stand 20% apart with both ends included: a range of 0 to 2 gives 200 / 20 + 1 = 11. A
    // maximum that is not a number falls back to the axis of 0 to 100%.
    const Case cases[] = {
        {0.0, 1.0, 6, "0%", "100%"},
        {0.0, 2.0, 11, "0%", "200%"},
        {-1.0, 1.0, 11, "-100%", "100%"},
        {0.0, std::nan(""), 6, "0%", "100%"},
    };
    for (const Case& c : cases)
    {
        YAxisRendererPercents axis(c.minimum, c.maximum);
        const std::vector<YAxisMark> marks = axis.GetMarks();
        ASSERT_EQ(marks.size(), c.marks) << c.maximum;
        EXPECT_EQ(YTestText(marks.front().content.GetText()), c.first);
        EXPECT_EQ(YTestText(marks.back().content.GetText()), c.last);
    }
}

TEST(YEnvelopeEditorTest, AControlWithoutEnvelopeIsDisabledAndAnEnvelopeLaterEnablesIt)
{
    ModuleScope scope;
    YControl parent(nullptr, YString("p"));
    auto* control = new YEnvelopeEditorControl(&parent, YString("e"), nullptr, 0);
    EXPECT_FALSE(control->Flags.Get(Enabled));
    // Even without a given envelope the graph holds one, so code that reads it through the
    // disabled control finds a valid pointer.
    ASSERT_NE(control->graph.GetEnvelope(), nullptr);
    EXPECT_EQ(control->GetGraphEditor()->Id, YString("EnvelopeEditorGraph"));
    EXPECT_EQ(control->GetGraphEditor()->MinimalClientSize, (YVector2DT<int>{0, 0}));
    YEnvelope e = Shape();
    // Set before SetEnvelope, which has to carry the envelope's range over to the axis: a maximum
    // of 2.0 makes the last mark 200%.
    e.maxX = 2.0;
    control->SetEnvelope(&e);
    EXPECT_TRUE(control->Flags.Get(Enabled));
    EXPECT_EQ(control->graph.GetEnvelope(), &e);
    EXPECT_EQ(YTestText(control->axisX.GetMarks().back().content.GetText()), "200%");

    auto* sized = new YEnvelopeEditorControl(&parent, YString("s"), &e, 150);
    EXPECT_TRUE(sized->Flags.Get(Enabled));
    EXPECT_EQ(sized->GetGraphEditor()->MinimalClientSize, (YVector2DT<int>{150, 150}));
    EXPECT_EQ(sized->GetGraphEditor()->RangeX.maximum, 2.0);
    EnvelopeEditorCounter counter;
    sized->OnChange.AddHandler(&counter, &EnvelopeEditorCounter::Changed);
    // Arrives synchronously, so the count is read without running the event queue.
    sized->graph.NotifyChanged();
    EXPECT_EQ(counter.count, 1);
    // The sender is a void pointer, so it is compared with the address of the YControl base, the
    // type under which the control reports itself.
    EXPECT_EQ(counter.sender, static_cast<YControl*>(sized));
}

TEST(YEnvelopeEditorTest, TheControlsSizeIsInStylePixels)
{
    ModuleScope scope;
    YHeadlessWindows gui;
    struct Scaled : YTestStyle
    {
        int32_t ScaleX(int32_t length) override { return length * 3 / 2; }
        int32_t ScaleY(int32_t length) override { return length * 3 / 2; }
    };
    Scaled scaled;
    YEnvelope e = Shape();
    struct Case
    {
        YStyle* style;
        int32_t least;
    };
    // With the plain style 150 stays 150; the scaled one makes it 150 * 3 / 2 = 225. The upper
    // bound on the width, 187 or 281 after integer division, catches a size that was scaled twice.
    for (const Case c : {Case{gui.style, 150}, Case{&scaled, 225}})
    {
        std::unique_ptr<YWindow> window = gui.MakeWindow({40, 40}, {100, 100});
        window->SetStyle(c.style);
        auto* control = new YEnvelopeEditorControl(window.get(), YString("s"), &e, 150);
        control->ComputeMinimalSizes();
        const YVector2DT<int> least = control->GetGraphEditor()->MinimalSize;
        EXPECT_GE(least.x, c.least);
        EXPECT_GE(least.y, c.least);
        EXPECT_LT(least.x, c.least * 5 / 4);
        // Takes the style away before the window is destroyed at the end of this pass.
        window->SetStyle(nullptr);
    }
}

TEST(YEnvelopeEditorTest, CancelRestoresTheEnvelopeOfTheWindowsStartAndPostsOneChange)
{
    ModuleScope scope;
    YEnvelope e = Shape();
    e.snapToGridX = 1;
    e.overrideUnitsY = 7;
    // The window edits e itself and remembers its state at this moment, so the snap and unit
    // values set just above belong to what Cancel has to bring back.
    YEnvelopeEditor window(YString("EnvelopeEditor"), YString("Shape"), e);
    EXPECT_EQ(window.GetGraph().GetEnvelope(), &e);
    EnvelopeEditorCounter counter;
    window.OnChange.AddHandler(&counter, &EnvelopeEditorCounter::Changed);

    // One point goes and another comes, so the count is 4 again before Cancel. Comparing counts
    // alone would prove nothing; the loop over the fields does.
    e.points.RemoveAt(1);
    e[1].y = 0.0;
    e.AddPoint(0.8, 0.2, 0x0C);
    e.maxY = 3.0;
    e.drawingMode = 1;
    e.snapToGridX = 0;
    e.overrideUnitsY = 0;
    window.OnCancel(nullptr);
    // Points, range, drawing mode and snap settings all return, yet listeners get a single
    // notification.
    EXPECT_EQ(Changes(counter), 1);
    const YEnvelope expected = Shape();
    ASSERT_EQ(e.GetCount(), expected.GetCount());
    for (int i = 0; i < e.GetCount(); ++i)
    {
        EXPECT_EQ(e[i].x, expected[i].x) << i;
        EXPECT_EQ(e[i].y, expected[i].y) << i;
        EXPECT_EQ(e[i].type, expected[i].type) << i;
        EXPECT_EQ(e[i].c, expected[i].c) << i;
    }
    EXPECT_EQ(e.maxY, 1.0);
    EXPECT_EQ(e.drawingMode, 0);
    EXPECT_EQ(e.snapToGridX, 1);
    EXPECT_EQ(e.overrideUnitsY, 7);
    // Cancel returns to the same state however often it runs.
    e.AddPoint(0.5, 0.5, 0x0C);
    // The first Cancel must not use up the remembered state: the fifth point added above has to
    // disappear as well.
    window.OnCancel(nullptr);
    EXPECT_EQ(e.GetCount(), expected.GetCount());
}

TEST(YEnvelopeEditorTest, PastingAnEnvelopeChangesTheGraphAndTheWindowForwardsTheChange)
{
    ModuleScope scope;
    YEnvelope e = Shape();
    YEnvelopeEditor window(YString("EnvelopeEditor"), YString("Shape"), e);
    EnvelopeEditorCounter counter;
    window.OnChange.AddHandler(&counter, &EnvelopeEditorCounter::Changed);
    // Copies before the edits below, so the clipboard holds the four original points while e
    // shrinks to three.
    ASSERT_TRUE(window.presets.ClipboardCopy());
    e.points.RemoveAt(2);
    e[1].y = 0.5;
    ASSERT_TRUE(window.presets.ClipboardPaste());
    // At least one, since a paste may post more than one change; the sender must be the window and
    // not the graph inside it.
    EXPECT_GE(Changes(counter), 1);
    EXPECT_EQ(counter.sender, static_cast<YControl*>(&window));
    ASSERT_EQ(e.GetCount(), 4);
    EXPECT_EQ(e[1].y, 0.9);
    EXPECT_EQ(e[2].c, 0.3);
}

TEST(YEnvelopeEditorTest, TheWindowShowsTheGraphWithItsPresetBarAndDialogButtons)
{
    ModuleScope scope;
    YHeadlessWindows gui;
    YShotStyle shotStyle(gui);
    YEnvelope e = Shape();
    YEnvelopeEditor window(YString("EnvelopeEditor"), YString("Envelope"), e);
    ASSERT_NE(window.buttons.ok, nullptr);
    ASSERT_NE(window.buttons.cancel, nullptr);
    EXPECT_EQ(window.buttons.cancel->Id, YString("cancelbutton"));
    // Added before ShowWindow, so the button is already there when the window is laid out and its
    // picture taken.
    window.AddEnableButton(nullptr, YContent(YString("Enable"), 24));
    ASSERT_NE(window.enableButton, nullptr);
    window.ShowWindow();
    const YBitmap shot = YShootDialog(gui, window, "envelopeeditor");
    EXPECT_GE(window.GetGraphEditor()->Size.x, 400);
    EXPECT_GE(window.GetGraphEditor()->Size.y, 400);
    EXPECT_GT(shot.GetSize().x, 400);
}
