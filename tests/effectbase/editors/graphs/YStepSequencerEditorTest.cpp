// Tests of the step sequencer window: rows with and without a generator, Cancel, quantization, base mode,
// random values, presets with damaged entries, the envelope menu's steps, and a picture of the window with
// its type buttons (build/screenshots/stepsequencer.png).
#include "effectbase/editors/graphs/YStepSequencerEditor.h"

#include "core/YRandom.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "effectbase/editors/YEnvelopeGraph.h"
#include "effectbase/editors/graphs/YEnvelopeGraphMenu.h"
#include "gui/controls/YControlMessage.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/values/YControlValue.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"
#include "values/YValue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Searches depth first: a child is compared, then its whole subtree, before the next sibling. With
// duplicate ids the first hit in that order wins. The root itself is not compared, and null means
// that no descendant has the id.
YControl* FindSequencerControl(YControl* root, const char* id)
{
    for (YControl* child : root->Children)
    {
        if (child->Id == YString(id))
            return child;
        if (YControl* inner = FindSequencerControl(child, id))
            return inner;
    }
    return nullptr;
}

// The module the preset bar asks for its data paths, over a temporary user data folder.
struct SequencerModuleScope
{
    SequencerModuleScope()
    {
        module.Name = "YQuandel";
        YSetModuleInstance(&module);
    }
    // The destructor body runs before the members are destroyed, so the global module pointer is
    // cleared while the module still exists.
    ~SequencerModuleScope() { YSetModuleInstance(nullptr); }
    // The order of these members matters: the environment variable takes its value from the
    // folder's path, so the folder is built first and destroyed after it.
    YTemporaryFolder home;
    YScopedEnvironment user{"YQ_USER_DATA_HOME", home.Path()};
    YModule module;
};

struct SequencerCounter : YEventTarget
{
    void Changed(YOnNotifyParams*) { ++count; }
    int count = 0;
};

// Lays the window out at its size so the graph editor has its rectangle.
void Layout(YStepSequencerEditor& window)
{
    window.Size = {600, 400};
    window.Initialize();
    // The graph editor gets its own size and rectangle by hand. The rectangle's edges are
    // inclusive: 0 to 399 is 400 pixels.
    window.GetGraphEditor()->Size = {400, 300};
    window.GetGraphEditor()->ClientRect = {0, 0, 399, 299};
    window.GetGraphEditor()->Initialize();
}

// Sends a mouse message straight to the window's graph at a place given as fractions of the graph
// rectangle, measured from its left and top. Layout must have run before, since the rectangle
// comes from there.
void Click(YStepSequencerEditor& window, YControlMessageType type, double fx, double fy, uint8_t buttons)
{
    const YRectT<int>& g = window.GetGraphEditor()->GetGraphRect();
    YControlMessage m;
    m.type = type;
    m.x = g.left + int(fx * (g.right - g.left));
    m.y = g.top + int(fy * (g.bottom - g.top));
    m.modifiers = buttons;
    window.graph.OnMouse(window.GetGraphEditor(), &m);
}
} // namespace

TEST(YStepSequencerEditorTest, WithoutAGeneratorOnlyTheBarsTheCountAndTheDialogButtonsAreThere)
{
    SequencerModuleScope scope;
    int32_t count = 8;
    float values[32] = {};
    YStepSequencerEditor window(YString("s"), YString("Step sequencer"), &count, values, 0, nullptr);
    EXPECT_NE(window.countControl, nullptr);
    EXPECT_EQ(window.quantizationControl, nullptr);
    EXPECT_EQ(FindSequencerControl(&window, "Type0"), nullptr);
    EXPECT_EQ(FindSequencerControl(&window, "RandomValues"), nullptr);
    EXPECT_NE(window.buttons.cancel, nullptr);
    // Eight steps have nine borders, so the axis carries nine marks, and the last one reads 9.
    const std::vector<YAxisMark> marks = window.marksX.GetMarks();
    ASSERT_EQ(marks.size(), 9u);
    EXPECT_EQ(YTestText(marks.back().content.GetText()), "9");
}

TEST(YStepSequencerEditorTest, CountEightToFourThenCancelBringsBackEightStepsAndTheOldValues)
{
    SequencerModuleScope scope;
    YSignalGenerator generator;
    generator.stepCount = 8;
    // The values run from 0 to 0.775 and are all different, so a restored value can be told from
    // its neighbours'.
    for (int i = 0; i < 32; ++i)
        generator.stepValues[i] = float(i) / 40.0f;
    generator.stepTypes[2] = 7;
    YStepSequencerEditor window(YString("s"), YString("Step sequencer"), &generator.stepCount,
                                generator.stepValues, 0, &generator);
    SequencerCounter counter;
    window.OnChange.AddHandler(&counter, &SequencerCounter::Changed);
    auto* control = static_cast<YControlValue*>(window.countControl);
    ASSERT_TRUE(control->GetValue()->SetText(YString("4")));
    // The text was set on the value object, so the test calls the count handler itself. Four steps
    // then give five marks.
    window.OnCountChange(nullptr);
    EXPECT_EQ(generator.stepCount, 4);
    EXPECT_EQ(window.marksX.GetMarks().size(), 5u);
    // These two writes bypass the window, so Cancel can bring the old value and type back only
    // from what the window kept of them.
    generator.stepValues[1] = -1.0f;
    generator.stepTypes[2] = 30;
    window.OnCancel(nullptr);
    EXPECT_EQ(generator.stepCount, 8);
    // The exact comparison holds because the loop computed this value by the same division; a
    // restored copy has the same bits.
    EXPECT_EQ(generator.stepValues[1], 1.0f / 40.0f);
    EXPECT_EQ(generator.stepTypes[2], 7);
    // A lower bound: the test accepts further notifications besides those of its two actions, the
    // count change and Cancel.
    EXPECT_GE(counter.count, 2);
}

TEST(YStepSequencerEditorTest, QuantizationThreeLabelsThreeLevelsAndSnapsEditsAndRandomValuesToThem)
{
    SequencerModuleScope scope;
    YSignalGenerator generator;
    generator.stepCount = 8;
    // With the base mode off, the Y axis is drawn by marksY, the level numbers; with it on, the
    // percent marks take over.
    generator.stepBaseLowest = false;
    generator.stepQuantization = 3;
    YStepSequencerEditor window(YString("s"), YString("Step sequencer"), &generator.stepCount,
                                generator.stepValues, 0, &generator);
    Layout(window);
    const std::vector<YAxisMark> marks = window.marksY.GetMarks();
    ASSERT_EQ(marks.size(), 3u);
    // Levels are numbered from zero, so the third label reads 2.
    EXPECT_EQ(YTestText(marks[2].content.GetText()), "2");
    EXPECT_EQ(window.GetGraphEditor()->AxisRendererY, &window.marksY);
    // With eight steps, 0.05 of the width lies in step 0 (0.05 * 8 = 0.4). A height of 0.3 from
    // the top is about 0.4 on a scale from 1 down to -1, and the nearest of -1, 0 and 1 is 0.
    Click(window, YControlMessageType::LeftDown, 0.05, 0.3, YModifierLeft);
    EXPECT_EQ(generator.stepValues[0], 0.0f);
    // 0.2 * 8 = 1.6 is step 1, and 0.1 from the top is about 0.8, which snaps to 1.
    Click(window, YControlMessageType::LeftDown, 0.2, 0.1, YModifierLeft);
    EXPECT_EQ(generator.stepValues[1], 1.0f);
    // The fixed random state makes the values the same on each run.
    YSetRandomState(777);
    window.OnRandomValues(nullptr);
    for (int i = 0; i < 8; ++i)
    {
        const float v = generator.stepValues[i];
        EXPECT_TRUE(v == -1.0f || v == 0.0f || v == 1.0f) << i << " " << v;
    }
}

TEST(YStepSequencerEditorTest, InBaseModeARightClickSetsMinusOneAndThePercentsRunFromZero)
{
    SequencerModuleScope scope;
    YSignalGenerator generator;
    generator.stepCount = 4;
    generator.stepBaseLowest = true;
    generator.stepValues[0] = 0.5f;
    YStepSequencerEditor window(YString("s"), YString("Step sequencer"), &generator.stepCount,
                                generator.stepValues, 0, &generator);
    Layout(window);
    EXPECT_EQ(window.GetGraphEditor()->AxisRendererY, &window.percentMarks);
    EXPECT_EQ(YTestText(window.percentMarks.GetMarks().front().content.GetText()), "0%");
    // The click is at mid-height, where the height alone would not give -1: a right click sets the
    // lowest value wherever it lands in the step.
    Click(window, YControlMessageType::RightDown, 0.1, 0.5, YModifierRight);
    EXPECT_EQ(generator.stepValues[0], -1.0f);
}

TEST(YStepSequencerEditorTest, PresetsRoundTripAndDamagedEntriesAreClampedIntoTheirRanges)
{
    SequencerModuleScope scope;
    YSignalGenerator generator;
    generator.stepCount = 5;
    generator.stepQuantization = 4;
    generator.stepValues[3] = -0.25f;
    generator.stepTypes[4] = 12;
    YStepSequencerEditor window(YString("s"), YString("Step sequencer"), &generator.stepCount,
                                generator.stepValues, 0, &generator);
    YXmlItem preset("preset");
    ASSERT_TRUE(window.SavePreset(preset, 0, nullptr, true));
    // Values are written with six decimals. -0.25 is exact both in that text and as a float, so
    // the round trip below can be compared exactly.
    EXPECT_EQ(YTestText(preset.GetAttribute(YString("Item3"), YString())), "-0.250000");
    generator.stepCount = 9;
    generator.stepValues[3] = 0.0f;
    generator.stepTypes[4] = 0;
    ASSERT_TRUE(window.LoadPreset(preset, nullptr));
    EXPECT_EQ(generator.stepCount, 5);
    EXPECT_EQ(generator.stepQuantization, 4);
    EXPECT_EQ(generator.stepValues[3], -0.25f);
    EXPECT_EQ(generator.stepTypes[4], 12);

    // Each entry breaks one rule: a count above 32, a value that is no number, a value above 1,
    // and types outside 0 to 36. Loading still succeeds and puts the nearest limit in place, or 0
    // for "nan".
    YXmlItem damaged("preset");
    damaged.SetAttribute(YString("Count"), YString("99"));
    damaged.SetAttribute(YString("Item0"), YString("nan"));
    damaged.SetAttribute(YString("Item1"), YString("5"));
    // This value sits in a sub item instead of an attribute; loading reads both forms.
    damaged.AddSubItem(YString("Item2"))->SetAttribute(YString("value"), YString("-0.5"));
    damaged.SetAttribute(YString("Types0"), YString("50"));
    damaged.SetAttribute(YString("Types1"), YString("-3"));
    ASSERT_TRUE(window.LoadPreset(damaged, nullptr));
    EXPECT_EQ(generator.stepCount, 32);
    // The damaged preset has no quantization entry, so loading sets 1 instead of keeping the
    // earlier 4.
    EXPECT_EQ(generator.stepQuantization, 1);
    EXPECT_EQ(generator.stepValues[0], 0.0f);
    EXPECT_EQ(generator.stepValues[1], 1.0f);
    EXPECT_EQ(generator.stepValues[2], -0.5f);
    EXPECT_EQ(generator.stepTypes[0], 36);
    EXPECT_EQ(generator.stepTypes[1], 0);
}

TEST(YStepSequencerEditorTest, TheEnvelopeMenuTurnsTheStepsIntoStairsFromMinXWithNoneAtMaxX)
{
    YGraphEditor editor(nullptr, YString());
    YEnvelopeGraph graph;
    editor.AddGraph(&graph, true);
    YEnvelope& e = *graph.GetEnvelope();
    e.minX = 1.0;
    e.maxX = 3.0;
    e.AddEndPoints(0.0, 1.0);
    graph.StepCount = 4;
    // The third value lies above 1 on purpose; it must arrive in the envelope as 1.
    const float steps[] = {0.1f, 0.9f, 2.0f, 0.5f};
    std::copy(steps, steps + 4, graph.StepValues);
    YEnvelopeGraphMenu menu(&editor, &graph, {0, 0}, {}, false);
    menu.ApplySteps();
    // The two end points added above are gone: the steps replace the envelope's points.
    ASSERT_EQ(e.GetCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        // The range from 1 to 3 split into four steps gives a width of 0.5, so the points stand at
        // 1, 1.5, 2 and 2.5.
        EXPECT_DOUBLE_EQ(e[i].x, 1.0 + 0.5 * i);
        EXPECT_EQ(e[i].type, int32_t(YEnvelope::Stairs));
    }
    EXPECT_EQ(e[2].y, 1.0);
    // Queued events are handled while the graph is still attached. The graph is then removed
    // because it is destroyed before the editor, which would otherwise keep a pointer to it.
    YEventProcessor::GetGlobal().ProcessEvents();
    editor.RemoveGraph(&graph);
}

TEST(YStepSequencerEditorTest, TheGeneratorsWindowShowsTypesQuantizationAndTheStepCurve)
{
    SequencerModuleScope scope;
    YHeadlessWindows gui;
    YShotStyle shotStyle(gui);
    YSignalGenerator generator;
    generator.stepCount = 8;
    for (int i = 0; i < 8; ++i)
    {
        // The sine stays within -1 to 1, and the types run from 0 to 28, inside the range up to
        // 36.
        generator.stepValues[i] = float(std::sin(i * 0.8));
        generator.stepTypes[i] = uint8_t(i * 4);
    }
    YStepSequencerEditor window(YString("s"), YString("Step sequencer"), &generator.stepCount,
                                generator.stepValues, 0, &generator);
    EXPECT_NE(FindSequencerControl(&window, "Type0"), nullptr);
    EXPECT_NE(FindSequencerControl(&window, "Type36"), nullptr);
    EXPECT_NE(window.quantizationControl, nullptr);
    EXPECT_NE(FindSequencerControl(&window, "RandomShapes"), nullptr);
    window.ShowWindow();
    YShootDialog(gui, window, "stepsequencer");
    // A graph rectangle of this width shows that the window was really laid out when it was shown.
    EXPECT_GT(window.GetGraphEditor()->GetGraphRect().right, 200);
}
