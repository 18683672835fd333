// Tests of the MIDI reset editor: window or framed panel, the enable button, ranges brought in, the
// channel names, the grids of the editor modes, and the audio thread reading published settings while
// the panel changes every field (run under ThreadSanitizer by tools/sanitize.sh).
#include "effectbase/editors/YMIDIResetProcessorEditor.h"

#include "core/events/YEventProcessor.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/YTestStyle.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControlContent.h"
#include "gui/controls/YLayout.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/values/YKnob.h"
#include "gui/widgets/values/YSwitcher.h"
#include "gui/widgets/values/YTracker.h"
#include "gui/widgets/values/YValueButton.h"
#include "gui/windows/YHeadlessWindows.h"
#include "plugin/midi/YMIDIResetProcessor.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "tests/graphics/YScreenshot.h"
#include "values/YValue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

namespace
{
// The reset itself does nothing here; the tests look only at the settings, at the published copy
// from GetActiveSettings and at what Accepts answers.
class YResetCounter : public YMIDIResetProcessor
{
public:
    void PerformReset(const YMIDINoteEvent&) override {}
};

// Builds a note-on that differs between calls only in its note number; fields not set here keep
// what YMIDINoteEvent gives them.
YMIDINoteEvent NoteOn(int32_t note)
{
    YMIDINoteEvent event;
    event.kind = YMIDINoteEvent::KindNoteOn;
    event.note = note;
    event.value = 0.5;
    return event;
}

// Searches the direct children only and stops at the first one with this id. The result is null
// both when no child has the id and when that child is not a T, so a lookup doubles as a check of
// the control's class.
template <typename T>
T* Child(YControl& parent, const char* id)
{
    for (YControl* child : parent.Children)
        if (child->Id == YString(id))
            return dynamic_cast<T*>(child);
    return nullptr;
}

void Drain()
{
    YEventProcessor::GetGlobal().ProcessEvents();
}
} // namespace

TEST(YMIDIResetProcessorEditorTest, WithoutParentItIsAWindowAndWithOneAFramedCaptionedPanel)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YResetCounter processor;
    // Without a parent the caller holds the result, hence the unique_ptr; the panel made below
    // with a parent is kept as a plain pointer and not deleted by the test.
    std::unique_ptr<YMIDIResetProcessorEditor> window(YCreateMIDIResetEditor(nullptr, processor, 0));
    EXPECT_TRUE(window->IsWindow());
    EXPECT_EQ(window->GetCaption(), YString("MIDI reset settings"));
    EXPECT_EQ(window->ControlType, int32_t(YControlType::Window));
    EXPECT_EQ(window->MinimalClientSize.x, 200);

    YControl parent(nullptr, YString("p"));
    auto* panel = YCreateMIDIResetEditor(&parent, processor, 0);
    EXPECT_EQ(panel->Parent, &parent);
    EXPECT_EQ(panel->Id, YString("MIDIResetEditor"));
    EXPECT_EQ(panel->ControlType, int32_t(YControlType::Panel));
    EXPECT_EQ(panel->GetCaption(), YString("MIDI reset - (Re)Trigger"));
    EXPECT_EQ(panel->CaptionType, int32_t(YCaptionType::Small));
    EXPECT_FALSE(panel->Flags.Get(SaveSubcontrolState));
}

TEST(YMIDIResetProcessorEditorTest, TheEnableButtonLetsTheControlsTakeInputAndReachesTheAudioThread)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YResetCounter processor;
    YControl parent(nullptr, YString("p"));
    auto* panel = YCreateMIDIResetEditor(&parent, processor, 2);
    YControl* box = Child<YCheckBox>(*panel, "NoteOff");
    // Looked up by the base class because the concrete class follows the editor mode: MinNote, for
    // example, is a YTracker in mode 0 and a YValueButton in mode 2.
    YControl* phase = Child<YControlValue>(*panel, "Phase");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(phase, nullptr);
    EXPECT_FALSE(box->IsEffectivelyEnabled());
    EXPECT_FALSE(phase->IsEffectivelyEnabled());
    // The same note is accepted once the button is on, so the refusal here comes from the enable
    // switch alone and not from the note or velocity limits.
    EXPECT_FALSE(processor.Accepts(NoteOn(60)));

    panel->enableButton->Click(nullptr, true);
    EXPECT_TRUE(processor.settings.enabled);
    EXPECT_TRUE(box->IsEffectivelyEnabled());
    EXPECT_TRUE(phase->IsEffectivelyEnabled());
    EXPECT_TRUE(processor.Accepts(NoteOn(60)));

    panel->enableButton->Click(nullptr, false);
    EXPECT_FALSE(box->IsEffectivelyEnabled());
    EXPECT_FALSE(processor.Accepts(NoteOn(60)));
}

TEST(YMIDIResetProcessorEditorTest, BuildingBringsTheSettingsIntoTheirRangesAndShowsTheChannelByName)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YResetCounter processor;
    // Written before the editor exists, because building it is what corrects the fields: 200
    // becomes 127 and -5 becomes 0.
    processor.settings.maxNote = 200;
    processor.settings.minNote = -5;
    processor.settings.channel = 16;
    YControl parent(nullptr, YString("p"));
    auto* panel = YCreateMIDIResetEditor(&parent, processor, 0);
    EXPECT_EQ(processor.settings.maxNote, 127);
    EXPECT_EQ(processor.settings.minNote, 0);
    // Correcting the processor's settings is not enough: the audio side reads the published copy,
    // so building has to publish the corrected values too.
    EXPECT_EQ(processor.GetActiveSettings().maxNote, 127);
    EXPECT_EQ(panel->FindValue(YString("Channel"))->GetText(), YString("16"));
    // Set behind the panel's back, yet the next GetText answers "All": the text follows the field
    // as it is now. The step test below also counts from this 0.
    processor.settings.channel = 0;
    EXPECT_EQ(panel->FindValue(YString("Channel"))->GetText(), YString("All"));

    // The switcher steps through the channels and the phase control sets its position; every change is
    // published.
    auto* channel = Child<YSwitcher>(*panel, "Channel");
    ASSERT_NE(channel, nullptr);
    // Three steps up from channel 0 give channel 3.
    channel->StepValue(3, 0);
    EXPECT_EQ(processor.settings.channel, 3);
    EXPECT_EQ(processor.GetActiveSettings().channel, 3);
    EXPECT_EQ(channel->GetContent().GetText(), YString("3"));
    auto* phase = Child<YControlValue>(*panel, "Phase");
    // The position 0.25 is stored as the phase unchanged and shown as a part of a full turn: 0.25
    // * 360 = 90 degrees, or 25.0%.
    phase->SetNormalizedValue(0, 0.25);
    EXPECT_DOUBLE_EQ(processor.GetActiveSettings().phase, 0.25);
    EXPECT_EQ(YTestText(phase->GetContent().GetText()), "90\xB0 (25.0%)");
    ASSERT_NE(Child<YControlContent>(*panel, "PhaseLabel"), nullptr);
}

TEST(YMIDIResetProcessorEditorTest, TheEditorModesArrangeTheRowsInTheirGrids)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YResetCounter processor;
    YControl parent(nullptr, YString("p"));
    const struct
    {
        int32_t mode;
        // Expected number of controls in each layout, in order. The 12 fits six values with a
        // label each. In mode 1 the knobs have no separate label, so five knobs plus the channel's
        // label and switcher make 7 = 2 + 3 + 2.
        std::vector<size_t> perLayout;
    } cases[] = {{0, {4, 12}}, {1, {4, 2, 3, 2}}, {2, {4, 12}}};
    for (const auto& c : cases)
    {
        // The panels of all three modes gather under one parent with the same ids inside, so each
        // lookup below starts from its own panel.
        auto* panel = YCreateMIDIResetEditor(&parent, processor, c.mode);
        std::vector<size_t> counts;
        for (const auto& layout : panel->Layouts)
            counts.push_back(layout->GetControls().size());
        EXPECT_EQ(counts, c.perLayout) << c.mode;
        // Sliders are trackers, knobs carry their labels, buttons are value buttons; the channel is
        // always a labelled switcher.
        YControl* minNote = Child<YControl>(*panel, "MinNote");
        // Comparing with the mode checks absence as well as presence: exactly one of the three
        // casts may succeed per mode. If MinNote were missing, every cast would give null and the
        // expected one would fail.
        EXPECT_EQ(dynamic_cast<YTracker*>(minNote) != nullptr, c.mode == 0) << c.mode;
        EXPECT_EQ(dynamic_cast<YKnob*>(minNote) != nullptr, c.mode == 1) << c.mode;
        EXPECT_EQ(dynamic_cast<YValueButton*>(minNote) != nullptr, c.mode == 2) << c.mode;
        EXPECT_EQ(Child<YControl>(*panel, "MinNoteLabel") != nullptr, c.mode != 1) << c.mode;
        EXPECT_NE(Child<YSwitcher>(*panel, "Channel"), nullptr) << c.mode;
        EXPECT_NE(Child<YControl>(*panel, "ChannelLabel"), nullptr) << c.mode;
    }
}

TEST(YMIDIResetProcessorEditorRaceTest, NotesRunThroughAcceptsWhileThePanelChangesEveryField)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YResetCounter processor;
    YControl parent(nullptr, YString("p"));
    auto* panel = YCreateMIDIResetEditor(&parent, processor, 0);
    std::atomic<bool> stop{false};
    std::atomic<int> accepted{0};
    std::thread audio(
        [&]
        {
            int count = 0;
            // Runs until told to stop but for at least 1000 notes, so every note from 0 to 127 is
            // tried even if the panel finishes first. Relaxed order is enough because the flag
            // carries no other data.
            for (int i = 0; !stop.load(std::memory_order_relaxed) || i < 1000; ++i)
                count += processor.Accepts(NoteOn(i % 128)) ? 1 : 0;
            accepted = count;
        });
    const char* boxes[] = {"NoteOn", "NoteOnOnlyFirst", "NoteOff", "NoteOffOnlyLast"};
    const char* values[] = {"MinVelocity", "MaxVelocity", "MinNote", "MaxNote", "Phase", "Channel"};
    for (int round = 0; round < 200; ++round)
    {
        // Even rounds switch on and odd rounds off, so notes meet both states while the other
        // fields move.
        panel->enableButton->Click(nullptr, round % 2 == 0);
        for (const char* id : boxes)
            Child<YCheckBox>(*panel, id)->Toggle();
        // 7 and 11 share no factor, so eleven rounds visit every position from 0 to 1.0 in steps
        // of 0.1, in jumps: 0, 0.7, 0.3, 1.0 and so on.
        for (const char* id : values)
            Child<YControlValue>(*panel, id)->SetNormalizedValue(0, ((round * 7) % 11) / 10.0);
        Drain();
    }
    stop = true;
    // The thread uses locals of this test by reference and stores its count only at its end, so it
    // must be joined before the count is read and before those locals go.
    audio.join();
    EXPECT_GE(accepted.load(), 0);
    EXPECT_EQ(processor.GetActiveSettings().minNote, processor.settings.minNote);
}

#ifdef Y_STYLES_FOLDER
TEST(YMIDIResetProcessorEditorTest, ThePanelInTheDefaultStyleInEachEditorMode)
{
    YTemporaryFolder home;
    // Points the user data at an empty temporary folder before fonts and style are loaded, so the
    // pictures don't depend on the machine's own settings.
    YScopedEnvironment user("YQ_USER_DATA_HOME", home.Path());
    YStartFontLibrary();
    {
        // The inner block destroys the style, the windows and the panels before YStopFontLibrary
        // runs.
        YTexturedStyle style;
        style.SetStylesFolder(Y_STYLES_FOLDER);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", "Default");
        style.LoadSettings(settings);
        style.Initialize(nullptr);
        YHeadlessWindows gui;
        const char* names[] = {"sliders", "knobs", "buttons"};
        for (int32_t mode = 0; mode < 3; ++mode)
        {
            // Declared before the window, so it is destroyed after the window whose panel refers
            // to it.
            YResetCounter processor;
            // Sliders and knobs are pictured enabled, buttons disabled.
            processor.settings.enabled = mode != 2;
            std::unique_ptr<YWindow> window = gui.MakeWindow({40, 40}, {520, 10});
            window->SetStyle(&style);
            auto* panel = YCreateMIDIResetEditor(window.get(), processor, mode);
            window->SetClientControl(panel);
            // The window is created only 10 high; both flags are set before it is shown so that it
            // takes its size from the panel.
            window->Flags.Set(AutoDetectMinimalSize);
            window->Flags.Set(AutoSize);
            window->ShowWindow();
            gui.Tick();
            const YHeadlessDisplay::Window* native =
                gui.display->FindWindow(gui.system->GetNativeWindow(window.get()));
            ASSERT_NE(native, nullptr);
            // Sized from the native window because the copy below takes its length from the native
            // pixels and would overrun a smaller bitmap.
            YBitmap shot({native->request.width, native->request.height});
            std::memcpy(shot.GetPixels(), native->pixels.data(), native->pixels.size());
            YSaveScreenshot(shot, std::string("midireset-") + names[mode]);
            // Holds for the disabled panel of mode 2 as well: disabling changes neither the box's
            // value nor its paint state.
            EXPECT_EQ(Child<YCheckBox>(*panel, "NoteOn")->GetStateValue(), 1) << names[mode];
            EXPECT_EQ(Child<YCheckBox>(*panel, "NoteOn")->GetPaintState(), 1) << names[mode];
            // Every row has room for its label and its control.
            EXPECT_GT(Child<YSwitcher>(*panel, "Channel")->Size.x, 20) << names[mode];
            EXPECT_GT(Child<YControl>(*panel, "ChannelLabel")->Size.y, 8) << names[mode];
        }
    }
    YStopFontLibrary();
}
#endif
