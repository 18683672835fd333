// Tests of the ADSR editor: the preview's time scale, value buttons for knobs, the custom stages, the
// caption buttons, the change event, and pictures of both modes (build/screenshots/adsreditor-*.png).
#include "effectbase/editors/graphs/YADSREditor.h"

#include "core/events/YEventProcessor.h"
#include "core/sync/YLock.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/pickers/YSelector.h"
#include "gui/widgets/values/YControlValue.h"
#include "gui/widgets/values/YKnob.h"
#include "gui/widgets/values/YValueButton.h"
#include "values/YValue.h"

#include <gtest/gtest.h>

namespace
{
struct Counter : YEventTarget
{
    void Changed(YOnNotifyParams*) { ++count; }
    int count = 0;
};

YControlValue* FindValue(YADSREditor& editor, const char* id)
{
    for (YControl* control : editor.valueControls)
        if (control->Id == YString(id))
            return static_cast<YControlValue*>(control);
    return nullptr;
}
} // namespace

TEST(YADSREditorTest, ThePreviewShowsShortEnvelopesOverAtLeastAFractionOfTheTimeScale)
{
    struct Case
    {
        double end;
        double shown;
    };
    const Case cases[] = {{0.2, 0.3}, {0.8, 1.0}, {3.0, 3.0}};
    for (const Case& c : cases)
    {
        YGraphEditor editor(nullptr, YString());
        YEnvelope e;
        e.maxX = c.end;
        e.AddPoint(0.0, 0.0, 0);
        e.AddPoint(c.end, 1.0, 0);
        YADSREditor::FitPreview(e, &editor, 1.0);
        EXPECT_DOUBLE_EQ(editor.RangeX.maximum, c.shown) << c.end;
        EXPECT_DOUBLE_EQ(e[1].x, c.end / c.shown) << c.end;
        EXPECT_GE(e.maxX, 1.0);
        EXPECT_EQ(editor.TextX, &YGraphEditor::TimeText);
    }
}

TEST(YADSREditorTest, KnobsBecomeValueButtonsAndAChangeUpdatesTheEnvelopeAndFiresOnChange)
{
    YControl parent(nullptr, YString("p"));
    YADSR adsr;
    auto* editor = new YADSREditor(&parent, YString("ADSR"), &adsr, 1, nullptr);
    ASSERT_EQ(editor->valueControls.size(), 16u);
    for (YControl* control : editor->valueControls)
    {
        EXPECT_NE(dynamic_cast<YValueButton*>(control), nullptr) << YTestText(control->Id);
        EXPECT_EQ(dynamic_cast<YKnob*>(control), nullptr);
    }
    EXPECT_FALSE(FindValue(*editor, "Attack")->HasValueFlag(ValueMenuAllowed));
    Counter counter;
    editor->OnChange.AddHandler(&counter, &Counter::Changed);
    const double before = adsr.GetAttackEnd();
    ASSERT_TRUE(FindValue(*editor, "Attack")->GetValue()->SetValue01(0.9));
    editor->OnValueControlChange(nullptr);
    EXPECT_GT(adsr.attack, 0.5);
    EXPECT_GT(adsr.GetAttackEnd(), before);
    EXPECT_EQ(counter.count, 1);

    // "Immediate release" writes the flag and fires nothing.
    const bool immediate = adsr.immediateRelease;
    editor->immediateReleaseButton->Click(nullptr, !immediate);
    EXPECT_EQ(adsr.immediateRelease, !immediate);
    EXPECT_EQ(counter.count, 1);
}

TEST(YADSREditorTest, TheSelectorMakesTheAttackStageDrawableAndThePreviewReadOnlyAgain)
{
    YControl parent(nullptr, YString("p"));
    YADSR adsr;
    YLock lock;
    adsr.SetLock(&lock);
    adsr.attack = 0.4;
    auto* editor = new YADSREditor(&parent, YString("ADSR"), &adsr, 0, nullptr);
    editor->customShapeButton->Click(nullptr, true);
    EXPECT_TRUE(adsr.customShape);
    EXPECT_TRUE(editor->customPanel->Flags.Get(Visible));
    EXPECT_FALSE(editor->normalPanel->Flags.Get(Visible));

    editor->selector->SetSelectedValue(YValueRef<int32_t>(1), false);
    editor->OnCustomShapeToggle(nullptr);
    EXPECT_EQ(editor->customGraph.GetEnvelope(), &adsr.customAttack);
    EXPECT_EQ(editor->customGraph.DataLock, &lock);
    EXPECT_TRUE(editor->customGraph.GraphFlags.Get(GraphInteractive));
    EXPECT_DOUBLE_EQ(editor->customEditor->RangeX.maximum, 0.4);

    editor->selector->SetSelectedValue(YValueRef<int32_t>(0), false);
    editor->OnCustomShapeToggle(nullptr);
    EXPECT_NE(editor->customGraph.GetEnvelope(), &adsr.customAttack);
    EXPECT_EQ(editor->customGraph.DataLock, nullptr);
    EXPECT_FALSE(editor->customGraph.GraphFlags.Get(GraphInteractive));
}

TEST(YADSREditorTest, BothModesShowTheirGraphsAndControls)
{
    YHeadlessWindows gui;
    YShotStyle shotStyle(gui);
    for (bool custom : {false, true})
    {
        std::unique_ptr<YWindow> window = gui.MakeWindow({50, 50}, {640, 420});
        YADSR adsr;
        adsr.attack = 0.15;
        adsr.decay = 0.2;
        adsr.hold = 0.05;
        adsr.sustain = 0.6;
        adsr.release = 0.3;
        adsr.attackShape = 0.4;
        adsr.customShape = custom;
        auto* editor = new YADSREditor(window.get(), YString("ADSR"), &adsr, 0, window.get());
        window->SetClientControl(editor);
        if (custom)
        {
            editor->selector->SetSelectedValue(YValueRef<int32_t>(1), false);
            editor->Actualise();
        }
        window->ShowWindow();
        YShootDialog(gui, *window, custom ? "adsreditor-custom" : "adsreditor-normal");
        YGraphEditor* shown = custom ? editor->customEditor : editor->previewEditor;
        EXPECT_GT(shown->GetGraphRect().right - shown->GetGraphRect().left, 100) << custom;
    }
}
