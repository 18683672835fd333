// Tests of the ADSR editor: the preview's time scale, value buttons for knobs, the custom stages, the
// caption buttons, the change event, a voice beside the drawn stage, and pictures of both modes
// (build/screenshots/adsreditor-*.png).
#include "effectbase/editors/graphs/YADSREditor.h"

#include "core/events/YEventProcessor.h"
#include "core/sync/YLock.h"
#include "core/sync/YLocker.h"
#include "effectbase/editors/graphs/YADSRTremoloShapeSettings.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/YPictureChecks.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControlMessage.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/pickers/YSelector.h"
#include "gui/widgets/values/YControlValue.h"
#include "gui/widgets/values/YKnob.h"
#include "gui/widgets/values/YValueButton.h"
#include "support/YAllocationCounter.h"
#include "support/YTemporaryFolder.h"
#include "text/streams/YMemoryStream.h"
#include "values/YValue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// An event target, so its member function can be registered with AddHandler. It ignores the
// parameters, which lets a test count raised events and nothing else.
struct Counter : YEventTarget
{
    void Changed(YOnNotifyParams*) { ++count; }
    int count = 0;
};

// Searches depth first: a child is compared before its own descendants, and those before the next
// sibling, so the first match in that order wins. The root itself is not compared. Gives null when
// no descendant has the id.
YControl* FindChild(YControl* root, const char* id)
{
    for (YControl* child : root->Children)
    {
        if (child->Id == YString(id))
            return child;
        if (YControl* inner = FindChild(child, id))
            return inner;
    }
    return nullptr;
}

// Looks only in the editor's list of value controls, not in the control tree. The cast is
// unchecked and relies on the entries of that list being YControlValue objects. Gives null for an
// id that is not in the list.
YControlValue* FindValue(YADSREditor& editor, const char* id)
{
    for (YControl* control : editor.valueControls)
        if (control->Id == YString(id))
            return static_cast<YControlValue*>(control);
    return nullptr;
}

// An editor of `adsr` as the client of a shown window in the pictures' style.
class YADSREditorInWindowTest : public ::testing::Test
{
protected:
    // The editor gets the address of the fixture's adsr, so what a test writes there is what the
    // editor shows, and the other way round.
    void SetUp() override
    {
        editor = new YADSREditor(window.get(), YString("ADSR"), &adsr, 0, window.get());
        window->SetClientControl(editor);
        window->ShowWindow();
    }

    // The order of these members matters: the style and the window are built from gui, and
    // destruction runs backwards, so the window and the editor it owns go before the adsr they
    // point to and before gui.
    YHeadlessWindows gui;
    YShotStyle shotStyle{gui};
    YADSR adsr;
    std::unique_ptr<YWindow> window = gui.MakeWindow({50, 50}, {640, 420});
    // Owned by the window.
    YADSREditor* editor = nullptr;
};
} // namespace

TEST(YADSREditorTest, ThePreviewShowsShortEnvelopesOverAtLeastAFractionOfTheTimeScale)
{
    struct Case
    {
        double end;
        double shown;
    };
    // An envelope ending at 0.2 is shown over 0.3, one ending at 0.8 over 1.0, and one ending at
    // 3.0 over exactly its own length.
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
        // FitPreview rescales the points to fractions of the shown time: the end point at 0.2 over
        // a scale of 0.3 lands at about 0.667, and the one at 3.0 over 3.0 lands at 1.
        EXPECT_DOUBLE_EQ(e[1].x, c.end / c.shown) << c.end;
        // The envelope's own range must still span the whole unit scale, even when its last point
        // lies before 1.
        EXPECT_GE(e.maxX, 1.0);
        EXPECT_EQ(editor.TextX, &YGraphEditor::TimeText);
    }
}

TEST(YADSREditorTest, KnobsBecomeValueButtonsAndAChangeUpdatesTheEnvelopeAndFiresOnChange)
{
    YControl parent(nullptr, YString("p"));
    YADSR adsr;
    // Kind 1 is the one for which the tremolo window builds knobs. The editor's own value controls
    // must be value buttons even then.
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
    // Setting the value and calling the handler are two separate steps here. The count of 1 below
    // shows that together they raise a single change event.
    ASSERT_TRUE(FindValue(*editor, "Attack")->GetValue()->SetValue01(0.9));
    editor->OnValueControlChange(nullptr);
    EXPECT_GT(adsr.attack, 0.5);
    EXPECT_GT(adsr.GetAttackEnd(), before);
    EXPECT_EQ(counter.count, 1);

    // "Immediate release" writes the flag and fires nothing.
    const bool immediate = adsr.immediateRelease;
    // The second argument is the button's new state, so passing the opposite of the current flag
    // makes the check independent of the default. The counter keeps the 1 from the attack change.
    editor->immediateReleaseButton->Click(nullptr, !immediate);
    EXPECT_EQ(adsr.immediateRelease, !immediate);
    EXPECT_EQ(counter.count, 1);
}

TEST(YADSREditorTest, TheSelectorMakesTheAttackStageDrawableAndThePreviewReadOnlyAgain)
{
    YControl parent(nullptr, YString("p"));
    YADSR adsr;
    YLock lock;
    // The lock and the attack time are set before the editor is built, because the custom graph is
    // later expected to take over both: the lock as its DataLock and 0.4 as its time range.
    adsr.SetLock(&lock);
    adsr.attack = 0.4;
    auto* editor = new YADSREditor(&parent, YString("ADSR"), &adsr, 0, nullptr);
    editor->customShapeButton->Click(nullptr, true);
    EXPECT_TRUE(adsr.customShape);
    EXPECT_TRUE(editor->customPanel->Flags.Get(Visible));
    EXPECT_FALSE(editor->normalPanel->Flags.Get(Visible));

    // Value 1 picks the attack stage. The selection is applied by calling the toggle handler
    // directly, which serves the selector as well as the custom shape button.
    editor->selector->SetSelectedValue(YValueRef<int32_t>(1), false);
    editor->OnCustomShapeToggle(nullptr);
    // The graph edits the ADSR's own envelope and not a copy. That is why it must carry the same
    // lock as the ADSR.
    EXPECT_EQ(editor->customGraph.GetEnvelope(), &adsr.customAttack);
    EXPECT_EQ(editor->customGraph.DataLock, &lock);
    EXPECT_TRUE(editor->customGraph.GraphFlags.Get(GraphInteractive));
    EXPECT_DOUBLE_EQ(editor->customEditor->RangeX.maximum, 0.4);

    // Value 0 picks the preview. Envelope, lock and interactivity have to change back together, or
    // mouse edits would go to an envelope that is not one of the ADSR's stages.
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
            // Applies the selection made above, so that the attack stage is in the custom graph
            // before the window is measured and shown.
            editor->Actualise();
        }
        // Measured, so that the zoomers of the custom graph get their thickness.
        window->Flags.Set(AutoDetectMinimalSize);
        window->ShowWindow();
        YShootDialog(gui, *window, custom ? "adsreditor-custom" : "adsreditor-normal");
        YGraphEditor* shown = custom ? editor->customEditor : editor->previewEditor;
        // In a window 640 wide, a graph of 100 pixels or less means that the layout squeezed it.
        EXPECT_GT(shown->GetGraphRect().right - shown->GetGraphRect().left, 100) << custom;
    }
}

TEST(YADSREditorTest, AVoiceRunsOverTheAttackStageWhileItIsDrawnAndAllocatesNothing)
{
    YControl parent(nullptr, YString("p"));
    YADSR adsr;
    YLock lock;
    adsr.SetLock(&lock);
    adsr.customShape = true;
    adsr.attack = 0.01;
    adsr.rate = 1000;
    auto* editor = new YADSREditor(&parent, YString("ADSR"), &adsr, 0, nullptr);
    editor->selector->SetSelectedValue(YValueRef<int32_t>(1), false);
    editor->Actualise();
    YGraphEditor& view = *editor->customEditor;
    // This view is never shown in a window, so its geometry is set by hand. The client rectangle
    // has inclusive edges, hence 399 and 299 for a size of 400 by 300.
    view.Size = {400, 300};
    view.ClientRect = {0, 0, 399, 299};
    view.Initialize();
    YBitmap bitmap({400, 300});
    {
        YDrawerToYBitmap drawer(&bitmap);
        view.Paint(drawer);
    }
    Counter counter;
    editor->OnChange.AddHandler(&counter, &Counter::Changed);
    YADSR::VoiceState voice;
    // Prepared before the thread starts. From then on only the thread touches the voice.
    adsr.PrepareVoice(voice);
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::atomic<int> bad{0};
    std::atomic<long> allocations{0};
    std::thread audio(
        [&]
        {
            long start = -1;
            while (!stop.load())
            {
                // Counting starts at the second block, so whatever the first one allocates is left
                // out. Only this thread raises blocks, so it meets the value 1 exactly once.
                if (blocks.load() == 1 && start < 0)
                    start = YTestThreadAllocationCount();
                {
                    // The same lock the ADSR was given. It is held for one block of 64 steps and
                    // released between blocks, which gives the editing thread its turns.
                    YLocker locker(lock);
                    // Restarting a finished voice sends it through the attack stage again and
                    // again while that stage is being redrawn.
                    if (voice.finished)
                        adsr.StartVoice(voice, 0.0);
                    for (int i = 0; i < 64; ++i)
                    {
                        const double v = adsr.AdvanceVoice(voice, 1.0);
                        bad += std::isfinite(v) ? 0 : 1;
                    }
                }
                ++blocks;
            }
            // Taken on the voice thread, like the starting count. The result stays 0 if the thread
            // was stopped before its second block, which the wait for ten blocks below rules out.
            allocations = start < 0 ? 0 : YTestThreadAllocationCount() - start;
        });
    YEnvelope& stage = adsr.customAttack;
    ASSERT_GE(stage.GetCount(), 2);
    for (int i = 0; i < 40; ++i)
    {
        YControlMessage m;
        // Gives point 1 for two points as well as for more, and would give 0 if a single point
        // were left, so the index stays valid.
        const int k = stage.GetCount() > 2 ? 1 : stage.GetCount() - 1;
        // The position is worked out anew in each round, because the drag before it moved the
        // point.
        m.x = int(std::lround(editor->customGraph.XToPixel(stage[k].x)));
        m.y = int(std::lround(editor->customGraph.YToPixel(stage[k].y)));
        m.type = YControlMessageType::LeftDown;
        m.modifiers = YModifierLeft;
        editor->customGraph.OnMouse(&view, &m);
        m.type = YControlMessageType::MouseMove;
        // Moves 9 pixels down in even rounds and 9 up in odd ones, so the point swings around its
        // place and does not wander out of the graph.
        m.y += i % 2 == 0 ? 9 : -9;
        editor->customGraph.OnMouse(&view, &m);
        m.type = YControlMessageType::LeftUp;
        m.modifiers = 0;
        editor->customGraph.OnMouse(&view, &m);
        YDrawerToYBitmap drawer(&bitmap);
        view.Paint(drawer);
    }
    // With ten blocks done, at least nine fall within the allocation count, so a count of 0 rests
    // on real work.
    while (blocks.load() < 10)
        std::this_thread::yield();
    stop = true;
    audio.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(allocations.load(), 0);
    // Each of the 40 drags must raise at least one change event.
    EXPECT_GE(counter.count, 40);
}

TEST_F(YADSREditorInWindowTest, TheTremoloWindowEditsTheTremoloAndReopeningReplacesIt)
{
    editor->OnTremoloClick(nullptr);
    YADSRTremoloShapeSettings* first = editor->GetTremoloWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetShapeEditor()->Id, YString("TremoloShape"));
    // Compared by address: the window must edit the ADSR's own tremolo shape, since edits to a
    // copy would be lost.
    EXPECT_EQ(&first->GetShapeEditor()->GetGenerator(), &adsr.GetTremoloShape());
    YShootDialog(gui, *first, "adsreditor-tremolo");
    Counter counter;
    editor->OnChange.AddHandler(&counter, &Counter::Changed);
    auto* depth = static_cast<YControlValue*>(FindChild(first, "Depth"));
    ASSERT_NE(depth, nullptr);
    ASSERT_TRUE(depth->GetValue()->SetValue01(0.5));
    depth->ExecuteOnChange();
    // The control's position is not the depth itself: 0.5 on the 0 to 1 scale gives a depth of
    // 0.25.
    EXPECT_DOUBLE_EQ(adsr.tremoloDepth, 0.25);
    // The listener sits on the editor, so this shows that changes in the tremolo window are passed
    // on through the editor's own event.
    EXPECT_EQ(counter.count, 1);
    auto* random = dynamic_cast<YCheckBox*>(FindChild(first, "TremoloRandomPhase"));
    ASSERT_NE(random, nullptr);
    random->Toggle();
    // The global event queue is run before the flag is read, so a change that was queued by the
    // toggle has been delivered.
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_TRUE(adsr.tremoloRandomPhase);
    // Reopening replaces the window: the first one's native window is gone from the display, the new one
    // shows, on the same shape.
    const uint64_t firstNative = gui.system->GetNativeWindow(first);
    ASSERT_NE(firstNative, 0u);
    ASSERT_NE(gui.display->FindWindow(firstNative), nullptr);
    editor->OnTremoloClick(nullptr);
    YADSRTremoloShapeSettings* second = editor->GetTremoloWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(gui.display->FindWindow(firstNative), nullptr);
    EXPECT_EQ(&second->GetShapeEditor()->GetGenerator(), &adsr.GetTremoloShape());
    const YBitmap picture = YShootDialog(gui, *second, "adsreditor-tremolo-reopened");
    const YHeadlessDisplay::Window* shown = gui.display->FindWindow(gui.system->GetNativeWindow(second));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->shown);
    // More than two colours within the shape editor's rectangle mean that it drew content and not
    // just a plain background.
    EXPECT_GT(YDistinctColours(picture, YWindowRectOf(*second->GetShapeEditor())), 2u);
}

TEST_F(YADSREditorInWindowTest, TheTremoloButtonDocumentsItsWindowWithoutOpeningTheEditorsOwn)
{
    YControl* button = FindChild(editor, "TremoloSettings");
    ASSERT_NE(button, nullptr);
    YMemoryStream page;
    YDocumentationContext context(&page);
    context.depth = 1; // inside the editor's walk
    YTemporaryFolder images;
    context.imagesFolder = YString::FromUTF8(images.Path().c_str());
    button->GenerateDoc(&context);
    // Built with an explicit length, so the stream's bytes need no terminating zero.
    const std::string text(reinterpret_cast<const char*>(page.GetData()), size_t(page.GetSize()));
    EXPECT_NE(text.find("<div class=\"subwindow\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<h1>Tremolo settings</h1>"), std::string::npos) << text;
    EXPECT_EQ(context.documentedWindows.GetCount(), 1);
    EXPECT_EQ(editor->GetTremoloWindow(), nullptr) << "documenting builds a window of its own";
}

TEST(YADSREditorTest, ACopiedADSRIsEditedOnItsOwnWithTheOriginalsSettingsRateAndTremoloShape)
{
    YControl parent(nullptr, YString("p"));
    YADSR original;
    original.attack = 0.5;
    original.sustain = 0.25;
    original.rate = 1000;
    original.customShape = true;
    original.GetTremoloShape().shapePosition = 9.0;
    // Brings the derived times up to date, so that the attack end compared below belongs to the
    // values just set.
    original.Update();
    auto* editor = new YADSREditor(&parent, YString("ADSR"), YADSREditor::CopyOf{original}, 0, nullptr);
    YADSR& copy = editor->GetADSR();
    ASSERT_NE(&copy, &original);
    // The flag is cast because a bool variable may not be narrowed to double inside braces. The
    // last pair checks a derived time, not just the plain settings.
    const double pairs[][2] = {{copy.attack, 0.5},
                               {copy.sustain, 0.25},
                               {copy.rate, 1000},
                               {double(copy.customShape), 1},
                               {copy.GetTremoloShape().shapePosition, 9.0},
                               {copy.GetAttackEnd(), original.GetAttackEnd()}};
    for (const auto& p : pairs)
        EXPECT_EQ(p[0], p[1]);
    // The copied mode shows right after construction, without a click on the button.
    EXPECT_TRUE(editor->customPanel->Flags.Get(Visible));
    ASSERT_TRUE(FindValue(*editor, "Attack")->GetValue()->SetValue01(0.9));
    editor->OnValueControlChange(nullptr);
    EXPECT_GT(copy.attack, 0.5);
    EXPECT_EQ(original.attack, 0.5);
}

TEST_F(YADSREditorInWindowTest, ALayoutFollowsAnADSRChangedFromOutside)
{
    YShootDialog(gui, *window, "adsreditor-before-outside-change");
    ASSERT_TRUE(editor->normalPanel->Flags.Get(Visible));
    // A state load or the host switches the mode while the editor is open; the next layout shows it.
    adsr.customShape = true;
    adsr.Update();
    // Nothing is called on the editor itself after the outside change. The layout pass alone has
    // to switch the panels and the button's state.
    window->RecomputeLayout();
    const YBitmap picture = YShootDialog(gui, *window, "adsreditor-after-outside-change");
    EXPECT_TRUE(editor->customPanel->Flags.Get(Visible));
    EXPECT_FALSE(editor->normalPanel->Flags.Get(Visible));
    EXPECT_TRUE(editor->customShapeButton->GetValue());
    EXPECT_GT(YDistinctColours(picture, YWindowRectOf(*editor->customEditor)), 2u);
}

TEST(YADSREditorTest, TheTremoloWindowSetsKnobsThreeToARowAndEveryOtherKindOneControlARow)
{
    YHeadlessWindows gui;
    YShotStyle shotStyle(gui);
    for (int32_t kind : {0, 1, 2})
    {
        std::unique_ptr<YWindow> window = gui.MakeWindow({50, 50}, {640, 420});
        YADSR adsr;
        auto* editor = new YADSREditor(window.get(), YString("ADSR"), &adsr, kind, window.get());
        window->SetClientControl(editor);
        window->ShowWindow();
        editor->OnTremoloClick(nullptr);
        YADSRTremoloShapeSettings* tremolo = editor->GetTremoloWindow();
        ASSERT_NE(tremolo, nullptr);
        // The editor's window owns it from its construction on.
        EXPECT_EQ(tremolo->Owner, window.get());
        YShootDialog(gui, *tremolo, "adsreditor-tremolo-kind" + std::to_string(kind));
        const char* const ids[] = {"Depth",
                                   "TremoloRate",
                                   "TremoloFadeIn",
                                   "TempoSync",
                                   "TremoloInDecayStage",
                                   "TremoloInReleaseStage",
                                   "TremoloRandomPhase"};
        // Starts below any valid position, so the first control passes the "further down" check
        // even at 0.
        int previousY = -1;
        for (size_t i = 0; i < std::size(ids); ++i)
        {
            YControl* control = FindChild(tremolo, ids[i]);
            ASSERT_NE(control, nullptr) << ids[i];
            EXPECT_FALSE(control->Help.IsEmpty()) << ids[i];
            if (i < 3)
            {
                // The first three ids are the value controls; they are knobs for kind 1 and for no
                // other kind.
                EXPECT_EQ(dynamic_cast<YKnob*>(control) != nullptr, kind == 1) << ids[i] << " " << kind;
            }
            const int y = control->WindowOrigin.y;
            // For kind 1, TremoloRate and TremoloFadeIn must share the row of Depth, and TempoSync
            // at index 3 starts the next one. For kinds 0 and 2 this branch is never taken, so
            // each control must lie lower than the one before.
            if (kind == 1 && i > 0 && i < 3)
            {
                EXPECT_EQ(y, previousY) << ids[i];
            }
            else
            {
                EXPECT_GT(y, previousY) << ids[i] << " " << kind;
            }
            previousY = y;
        }
    }
}
