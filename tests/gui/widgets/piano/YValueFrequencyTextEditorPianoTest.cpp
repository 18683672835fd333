// Tests of the frequency strip of the typed entry: which frequency values get it, the frequencies key
// clicks write, and the key each typed frequency marks.
#include "gui/widgets/piano/YValueFrequencyTextEditorPiano.h"

#include "graphics/fonts/YFontLibrary.h"
#include "gui/dialogs/YEditTextDialog.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/widgets/piano/YPiano.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YKnob.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "tests/graphics/YScreenshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
// Checks the piano strip of a typed frequency entry in both directions: a key click writes that
// key's frequency into the dialog's text field, and the text in the field marks a key. Dialog
// builds the entry, and Strip looks up what AddTextEditorExtension put among the children of the
// dialog's container. Some tests go through that extension, while others construct a strip
// directly on a dialog, so that they can set tuningHz and call OnPianoClick without showing a
// window. The tests that do show the dialog run a Tick before they read the piano's size.
struct FrequencyEditorFixture
{
    YPaletteStyle style;
    YDefaultStyleScope scope{&style};

    std::unique_ptr<YEditTextDialog> Dialog(const char* text)
    {
        return std::make_unique<YEditTextDialog>(nullptr, YContent(), YString(text), true,
                                                 YString("Frequency"), nullptr, false, 0);
    }
    // Returns the first container child with the strip's dynamic type. Null means that no strip
    // was added, which the first test treats as an expected result.
    static YValueFrequencyTextEditorPiano* Strip(YEditTextDialog& dialog)
    {
        for (YControl* child : dialog.Container->Children)
            if (auto* strip = dynamic_cast<YValueFrequencyTextEditorPiano*>(child))
                return strip;
        return nullptr;
    }
};
} // namespace

TEST(YValueFrequencyTextEditorPianoTest, OnlyFrequencyValuesReachingIntoTheAudibleBandGetTheStrip)
{
    FrequencyEditorFixture f;
    double hz = 1000.0;
    double logHz = 3.0;
    YValueFrequency audible(YValueRef<double>(&hz), 20.0, 20000.0);
    // Touching the audible band at one end is not enough: this range starts at 20000 Hz and
    // `below` stops at 20 Hz, and neither gets a strip.
    YValueFrequencyLinear above(YValueRef<double>(&hz), 20000.0, 22000.0);
    YValueFrequency below(YValueRef<double>(&hz), 5.0, 20.0);
    // The bounds are exponents here, about 1.301 and 4.301. Compared with 20 and 20000 as they
    // stand they would look inaudible, so the value has to convert them before it decides.
    YValueFrequencyLog logarithmic(YValueRef<double>(&logHz), std::log10(20.0), std::log10(20000.0));
    YValueFrequencyLog logBelow(YValueRef<double>(&logHz), 0.0, 1.2); // up to 15.8 Hz
    YValuePercents percents(YValueRef<double>(&hz), 0.0, 1.0);
    const struct
    {
        YValue* value;
        bool strip;
    } cases[] = {{&audible, true},     {&above, false},    {&below, false},
                 {&logarithmic, true}, {&logBelow, false}, {&percents, false}};
    for (const auto& c : cases)
    {
        auto dialog = f.Dialog("1000");
        c.value->AddTextEditorExtension(dialog.get());
        YValueFrequencyTextEditorPiano* strip = FrequencyEditorFixture::Strip(*dialog);
        EXPECT_EQ(strip != nullptr, c.strip) << YTestText(c.value->GetText());
        if (strip != nullptr)
        {
            EXPECT_EQ(strip->Id, YString("NoteToFrequency"));
            EXPECT_EQ(strip->piano->Id, YString("Piano"));
        }
    }
    // The logarithmic range arrives in Hz.
    auto dialog = f.Dialog("1000");
    logarithmic.AddTextEditorExtension(dialog.get());
    EXPECT_NEAR(FrequencyEditorFixture::Strip(*dialog)->lowestHz, 20.0, 1e-9);
    // The bound has been through log10 and back, so it is compared with a tolerance. The tolerance
    // is a thousand times that of the 20 Hz bound because the number is a thousand times larger.
    EXPECT_NEAR(FrequencyEditorFixture::Strip(*dialog)->highestHz, 20000.0, 1e-6);
}

TEST(YValueFrequencyTextEditorPianoTest, AKeyWritesItsFrequencyAtTheTuning)
{
    FrequencyEditorFixture f;
    auto dialog = f.Dialog("1000");
    YValueFrequencyTextEditorPiano strip(*dialog, 20.0, 20000.0);
    // The text is tuning * 2^((key - 69) / 12) with four decimals. Key 60 at 440 gives 440 *
    // 2^(-0.75) = 261.6256, and key 69 gives the tuning itself. Keys 0 and 127 write 8.1758 and
    // 12543.8540, so the strip's lower limit of 20 Hz does not restrict what a click writes.
    const struct
    {
        int32_t key;
        double tuning;
        const char* text;
    } cases[] = {{69, 440, "440.0000"}, {81, 440, "880.0000"},    {60, 440, "261.6256"},
                 {0, 440, "8.1758"},    {127, 440, "12543.8540"}, {69, 480, "480.0000"}};
    for (const auto& c : cases)
    {
        strip.tuningHz = c.tuning;
        strip.piano->SetSelectedNote(YValueRef<int32_t>(c.key));
        strip.OnPianoClick(nullptr);
        EXPECT_EQ(YTestText(dialog->Editor->GetText()), c.text) << c.key;
    }
}

TEST(YValueFrequencyTextEditorPianoTest, TheTypedFrequencyMarksTheNearestKeyAndNonNumbersCountAsZero)
{
    FrequencyEditorFixture f;
    // A frequency marks key 69 + 12 * log2(Hz / 440): 1000 gives 83.21, hence 83. Text below the
    // range is raised to 20 Hz first, which gives 15.49 and key 15; 12 Hz taken as it stands would
    // give 6.64. 20000 gives 135.08 and stops at the last key, 127. "inf" ends at key 15 like a
    // zero, not at the top, and "99999 Hz" shows that a unit after the number is accepted.
    const struct
    {
        const char* text;
        int32_t key;
    } cases[] = {{"1000", 83}, {"445", 69}, {"261.6256", 60}, {"12", 15},     {"0", 15},
                 {"abc", 15},  {"nan", 15}, {"inf", 15},      {"20000", 127}, {"99999 Hz", 127}};
    for (const auto& c : cases)
    {
        auto dialog = f.Dialog(c.text);
        YValueFrequencyTextEditorPiano strip(*dialog, 20.0, 20000.0);
        EXPECT_EQ(strip.piano->GetSelectedNote(), c.key) << c.text;
        EXPECT_FALSE(strip.piano->Flags.Get(EnableSaveState));
    }
    // Turning the tuning knob moves no key and rewrites no text; the knob keeps the tuning in the strip's
    // state, and restoring that state marks the text's key at the restored tuning.
    auto dialog = f.Dialog("1000");
    YValueFrequencyTextEditorPiano strip(*dialog, 20.0, 20000.0);
    ASSERT_NE(strip.tuningKnob, nullptr);
    EXPECT_EQ(strip.tuningKnob->GetValue(), &strip.tuning);
    // The knob shows the strip's own `tuning` member, so it must not own it; an owning knob would
    // delete part of the strip.
    EXPECT_FALSE(strip.tuningKnob->HasValueFlag(OwnsValue));
    strip.tuningKnob->SetNormalizedValue(0, 1.0);
    EXPECT_NEAR(strip.tuningHz, 480.0, 1e-9);
    // At 480 Hz the text 1000 would belong to key 82 (81.71), so a mark still at 83 shows that
    // turning the knob did not recompute it.
    EXPECT_EQ(strip.piano->GetSelectedNote(), 83);
    EXPECT_EQ(YTestText(dialog->Editor->GetText()), "1000");
    YXmlItem state("NoteToFrequency");
    strip.SaveState(state);
    // Moves the tuning off 480 and changes the text, so the checks below pass only if LoadState
    // brings the tuning back and then reads the current text: 69 + 12 * log2(440 / 480) = 67.49,
    // key 67.
    strip.tuningKnob->SetNormalizedValue(0, 0.5);
    dialog->Editor->SetText(YString("440"));
    strip.LoadState(state);
    EXPECT_NEAR(strip.tuningHz, 480.0, 1e-9);
    EXPECT_EQ(strip.piano->GetSelectedNote(), 67);
}

TEST(YValueFrequencyTextEditorPianoTest, AClickOnAKeyInAShownDialogWritesThatKeysFrequency)
{
    YHeadlessWindows gui;
    double hz = 440.0;
    YValueFrequency value(YValueRef<double>(&hz), 20.0, 20000.0);
    YEditTextDialog dialog(nullptr, YContent(), YString("440"), true, YString("Frequency"), nullptr, false,
                           0);
    // The strip is added before ShowWindow, so it already belongs to the dialog when the first
    // Tick runs.
    value.AddTextEditorExtension(&dialog);
    YValueFrequencyTextEditorPiano* strip = FrequencyEditorFixture::Strip(dialog);
    ASSERT_NE(strip, nullptr);
    dialog.ShowWindow();
    gui.Tick();
    YPiano& piano = *strip->piano;
    ASSERT_GT(piano.Size.x, 100);
    EXPECT_EQ(piano.GetSelectedNote(), 69);
    // A point in the lower zone of the piano, in piano and in window coordinates.
    const YVector2DT<int> local{piano.InnerRect.left + 40, piano.InnerRect.top + 2};
    // The expected key comes from the piano's own hit test rather than a fixed number, so the test
    // does not depend on how wide the keys are drawn.
    const int32_t note = piano.GetKeyAtPoint(local.x, local.y);
    ASSERT_GE(note, 0);
    gui.Press(dialog, piano.WindowOrigin.x + local.x, piano.WindowOrigin.y + local.y);
    gui.Release(dialog, piano.WindowOrigin.x + local.x, piano.WindowOrigin.y + local.y);
    gui.Pump();
    EXPECT_EQ(piano.GetSelectedNote(), note);
    // Dividing by 12.0 keeps the fraction. An integer division would turn every key from 69 to 80
    // into 440 Hz, whereas key 72 has to give 523.2511.
    EXPECT_EQ(dialog.Editor->GetText(),
              YString::FromPrintf("%.04f", std::pow(2.0, (note - 69) / 12.0) * 440.0));
}

#ifdef Y_STYLES_FOLDER
TEST(YValueFrequencyTextEditorPianoTest, TheTypedEntryInTheDefaultStyleShowsTheStripUnderTheField)
{
    YTemporaryFolder home;
    // Set before the font library and the style start, so that whatever they look up under this
    // variable is found in the temporary folder.
    YScopedEnvironment user("YQ_USER_DATA_HOME", home.Path());
    YStartFontLibrary();
    {
        YTexturedStyle style;
        style.SetStylesFolder(Y_STYLES_FOLDER);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", "Default");
        style.LoadSettings(settings);
        style.Initialize(nullptr);
        YHeadlessWindows gui;
        double hz = 1000.0;
        YValueFrequency value(YValueRef<double>(&hz), 20.0, 20000.0);
        YEditTextDialog dialog(nullptr, YContent::FromText(YString("Frequency:")), YString("1000"), true,
                               YString("Frequency"), nullptr, false, 0);
        dialog.SetStyle(&style);
        value.AddTextEditorExtension(&dialog);
        dialog.ShowWindow();
        gui.Tick();
        const YHeadlessDisplay::Window* native =
            gui.display->FindWindow(gui.system->GetNativeWindow(&dialog));
        ASSERT_NE(native, nullptr);
        // The bitmap takes the native window's dimensions because memcpy copies the pixel buffer
        // as one block, without converting rows.
        YBitmap shot({native->request.width, native->request.height});
        std::memcpy(shot.GetPixels(), native->pixels.data(), native->pixels.size());
        YSaveScreenshot(shot, "frequency-entry-piano");
        YValueFrequencyTextEditorPiano* strip = FrequencyEditorFixture::Strip(dialog);
        ASSERT_NE(strip, nullptr);
        EXPECT_GE(strip->piano->Size.y, 56);
        EXPECT_EQ(strip->piano->GetSelectedNote(), 83);
    }
    // The inner block has ended by now, so the dialog, the headless windows and the style are
    // destroyed before the font library stops.
    YStopFontLibrary();
}
#endif
