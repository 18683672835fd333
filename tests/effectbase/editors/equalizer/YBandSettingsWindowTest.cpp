// Tests of YEqualizer::YBandSettingsWindow and YValueQ: caption, the type buttons and the controls they
// enable, the Q text, invert gain, copy and paste of a band, band files, the automation each control sends,
// and screenshots in slider and knob mode (build/screenshots/eqband-sliders.png, eqband-knobs.png).
#include "effectbase/editors/equalizer/YBandSettingsWindow.h"

#include "core/YException.h"
#include "core/events/YEventProcessor.h"
#include "dsp/equalizer/YEqualizerProcessor.h"
#include "effectbase/editors/equalizer/YEqualizerEditor.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/values/YControlValue.h"
#include "plugin/YEqualizerAutomationAdapter.h"
#include "plugin/YPluginTestDoubles.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "tests/effectbase/editors/equalizer/YEqualizerTestSupport.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Kept outside the fixture because the hook is a plain function with no object of its own. A test
// that reads it clears it first.
std::vector<std::string> g_errors;
void RecordError(const YString& message, YControl*, const YString&)
{
    g_errors.push_back(YTestText(message));
}

// An equalizer at 48 kHz whose adapter reports to a recording plug-in, its editor part, and a headless
// display for the windows.
struct Fixture : YPreparedEqualizer
{
    // Kind 0 builds the window with sliders; the screenshot test sets 1 for knobs.
    Fixture() { part.valueControlKind = 0; }
    // Opens the band through the editor part, as a user would. The part keeps one band window, so
    // a reference from an earlier call must not be used after the next one.
    YEqualizer::YBandSettingsWindow& Open(int band)
    {
        part.OpenBandSettings(band);
        return *part.GetBandWindow();
    }
    // Gives the first value control with the id, or null when there is none. Callers cast the
    // result to YControlValue to reach its value.
    YControl* Control(YEqualizer::YBandSettingsWindow& w, const char* id)
    {
        for (YControl* c : w.valueControls)
            if (c->Id == YString(id))
                return c;
        return nullptr;
    }
    // Closing a window and pasting a band leave work in the global event queue; the tests run it
    // here before they look at the outcome.
    static void Drain() { YEventProcessor::GetGlobal().ProcessEvents(); }

    YHeadlessWindows gui;
    // Built from the base's equalizer and adapter, which exist by then. Being the last member, it
    // is destroyed first, while the headless display is still there for its window.
    YEqualizerEditor part{eq, &adapter};
};
} // namespace

TEST(YBandSettingsWindowTest, TheCaptionNamesTheBandFromOne)
{
    Fixture f;
    EXPECT_EQ(YTestText(f.Open(0).GetCaption()), "Band 1 settings");
    EXPECT_EQ(YTestText(f.Open(5).GetCaption()), "Band 6 settings");
    EXPECT_EQ(YTestText(f.part.GetBandWindow()->Id), "EqBandSettings");
}

TEST(YBandSettingsWindowTest, TheCaptionAndLabelsAreTranslatedButThePanelCaptionsAndInvertGainStand)
{
    auto* dictionary = new YTranslationDictionary;
    dictionary->Add("Band {0} settings", "", "Band {0} Einstellungen");
    dictionary->Add("General", "", "Allgemein");
    dictionary->Add("Harmonics", "", "Obertöne");
    dictionary->Add("Invert gain", "", "Verstärkung umkehren");
    dictionary->Add("Linear", "", "Linear (lin.)");
    // The global dictionary takes over the object, so nothing is deleted here. The fixture lives
    // in a block of its own, so that its window is gone before FreeGlobal removes the texts.
    YTranslationDictionary::InstallGlobal(dictionary);
    {
        Fixture f;
        YEqualizer::YBandSettingsWindow& w = f.Open(1);
        EXPECT_EQ(YTestText(w.GetCaption()), "Band 2 Einstellungen");
        std::vector<std::string> panels;
        for (YControl* child : w.Children)
            if (child->Id == YString("settings") || child->Id == YString("Harmonics"))
                panels.push_back(YTestText(child->GetCaption()));
        // The dictionary has other words for both panels, so the English captions show that these
        // two are not looked up.
        EXPECT_EQ(panels, (std::vector<std::string>{"General", "Harmonics"}));
        std::vector<std::string> buttons;
        for (YControl* child : w.Children)
            for (const auto& button : child->CaptionButtons)
                buttons.push_back(YTestText(button->content.GetText()));
        // "Invert gain" has a translation too and still stands, while "Linear" changes. Its
        // translation differs from the key so that the lookup can be seen.
        EXPECT_EQ(buttons, (std::vector<std::string>{"Invert gain", "Linear (lin.)"}));
    }
    YTranslationDictionary::FreeGlobal();
}

TEST(YBandSettingsWindowTest, TypedQIsTheEngineeringQ)
{
    // The stored q runs from 0 to 1 against the typed number: 20 gives 0 and 0.05 gives 1. Typing
    // 100 lies beyond the end and gives 0 like 20.
    const struct
    {
        const char* text;
        double q;
    } cases[] = {{"0.71", 0.8741}, {"20", 0.0}, {"0.05", 1.0}, {"100", 0.0}};
    for (const auto& c : cases)
    {
        YEqualizerBandPoint band;
        YEqualizer::YValueQ value(band);
        value.SetText(YString(c.text));
        EXPECT_NEAR(band.q, c.q, 1e-4) << c.text;
    }
    // A band as constructed reads 0.71, the text that the first case above types.
    YEqualizerBandPoint band;
    YEqualizer::YValueQ value(band);
    EXPECT_EQ(YTestText(value.FormatText()), "0.71");
}

TEST(YBandSettingsWindowTest, TypeButtonsEnableTheControlsOfTheType)
{
    Fixture f;
    // The band starts as Peak, so the first case clicks the type it already has; that is why type
    // 0 is left out of the automation check.
    f.eq.bands[2].type = YAudioFilters::Peak;
    YEqualizer::YBandSettingsWindow& w = f.Open(2);
    const struct
    {
        int type;
        bool gain, q, order;
    } cases[] = {
        {0, true, true, false}, {3, false, true, true}, {5, false, false, true}, {7, false, true, false}};
    for (const auto& c : cases)
    {
        // The recording host collects across the cases, so the count of one below needs an empty
        // list at the start of each round.
        f.host.automation.clear();
        YOnClickParams click;
        // The handler learns the chosen type from the sender, so the click is built by hand and no
        // mouse position is needed.
        click.sender = w.typeButtons[c.type];
        w.OnTypeButtonClick(&click);
        EXPECT_EQ(int(f.eq.bands[2].type), c.type);
        EXPECT_EQ(w.gainControl->Flags.Get(Enabled), c.gain) << c.type;
        EXPECT_EQ(w.qControl->Flags.Get(Enabled), c.q) << c.type;
        EXPECT_EQ(w.orderControl->Flags.Get(Enabled), c.order) << c.type;
        // A type click sends the band's type parameter and nothing else.
        if (c.type != 0)
        {
            ASSERT_EQ(f.host.automation.size(), 1u) << c.type;
            // Each band owns seven parameters in a row and the type has offset 4 among them, so
            // band index 2 gives 7 * 2 + 4 = 18 after the first.
            EXPECT_EQ(f.host.automation[0].first, f.adapter.firstIndex + 7 * 2 + 4);
        }
    }
}

TEST(YBandSettingsWindowTest, ControlsSendOnlyTheirOwnParameter)
{
    Fixture f;
    YEqualizer::YBandSettingsWindow& w = f.Open(2);
    // The gain control of band 3 sends parameter 16 alone.
    auto* gain = static_cast<YControlValue*>(f.Control(w, "Gain"));
    ASSERT_NE(gain, nullptr);
    gain->GetValue()->SetText(YString("6"));
    // Setting the text changes the value; the change handler is run by hand, as a user's edit
    // would do, and sends the automation.
    gain->ExecuteOnChange();
    ASSERT_EQ(f.host.automation.size(), 1u);
    EXPECT_EQ(f.host.automation[0].first, f.adapter.firstIndex + 16);
    EXPECT_DOUBLE_EQ(f.eq.bands[2].y, 6.0);
    // The Order switcher checks all seven parameters; none of them moved.
    f.host.automation.clear();
    // Written straight into the band. The order differs from before, yet it is no movement of the
    // seven parameters, so nothing is sent.
    f.eq.bands[2].order = 3;
    w.orderControl->ExecuteOnChange();
    EXPECT_TRUE(f.host.automation.empty());
}

TEST(YBandSettingsWindowTest, EveryControlResetsItsFieldToTheBandDefault)
{
    Fixture f;
    YEqualizerBandPoint& band = f.eq.bands[4];
    // Every field read back below starts away from its default, so a reset that does nothing fails
    // its case.
    band.x = 4.0;
    band.y = 7.0;
    band.q = 0.2;
    band.order = 3;
    band.harmonicsDepth = 0.5;
    band.harmonicsSemitones = 30.0;
    band.harmonicsMaxCount = 4;
    YEqualizer::YBandSettingsWindow& w = f.Open(4);
    // Frequencies default to even steps over a range of 3: band index 4 lies at 5/7 of it, which
    // is (index + 1) / 7. The readers return double, so that the integer fields fit the same
    // table.
    const struct
    {
        const char* id;
        double expected;
        double (*read)(const YEqualizerBandPoint&);
    } cases[] = {
        {"freq", YEqualizerBase::MinX + 3.0 * 5 / 7, [](const YEqualizerBandPoint& b) { return b.x; }},
        {"Q", 0.8746168546108518, [](const YEqualizerBandPoint& b) { return b.q; }},
        {"Gain", 0.0, [](const YEqualizerBandPoint& b) { return b.y; }},
        {"Order", 0.0, [](const YEqualizerBandPoint& b) { return double(b.order); }},
        {"Depth", 0.0, [](const YEqualizerBandPoint& b) { return b.harmonicsDepth; }},
        {"Semitones", 12.0, [](const YEqualizerBandPoint& b) { return b.harmonicsSemitones; }},
        {"maxcount", 16.0, [](const YEqualizerBandPoint& b) { return double(b.harmonicsMaxCount); }},
    };
    for (const auto& c : cases)
    {
        auto* control = static_cast<YControlValue*>(f.Control(w, c.id));
        ASSERT_NE(control, nullptr) << c.id;
        // The value writes into the band itself, so the field changes without the control's change
        // handler being run.
        control->GetValue()->SetToDefault();
        EXPECT_NEAR(c.read(band), c.expected, 1e-12) << c.id;
    }
}

TEST(YBandSettingsWindowTest, InvertGainMirrorsTheGainAndKeepsAnExactZero)
{
    // The comparison is exact. A gain of 1e-25 has to end as 0.0 and not as -1e-25, so a tiny
    // remainder is flattened to zero while -3.5 becomes 3.5.
    const struct
    {
        double before, after;
    } cases[] = {{6.0, -6.0}, {-3.5, 3.5}, {0.0, 0.0}, {1e-25, 0.0}};
    for (const auto& c : cases)
    {
        Fixture f;
        f.eq.bands[1].y = c.before;
        YEqualizer::YBandSettingsWindow& w = f.Open(1);
        // The handler takes null, as it needs nothing from the click.
        w.OnInvertGain(nullptr);
        EXPECT_EQ(f.eq.bands[1].y, c.after) << c.before;
        EXPECT_TRUE(f.host.automation.empty());
    }
}

TEST(YBandSettingsWindowTest, ABandCopiedFromBandTwoPastesIntoBandFiveAndIsClamped)
{
    Fixture f;
    YEqualizerBandPoint& two = f.eq.bands[1];
    // The values differ from band five's own, so a field that is left out of the copied item shows
    // up after the paste.
    two.x = 2.4;
    two.y = -7.5;
    two.q = 0.3;
    two.type = YAudioFilters::LowPass;
    two.order = 2;
    two.harmonicsDepth = 0.4;
    two.harmonicsSemitones = 7;
    two.harmonicsMaxCount = 5;
    two.harmonicOn[3] = false;
    two.harmonicsLinear = true;
    f.Open(1).clipboard.Copy();
    // The name "x" is a placeholder that reading the clipboard replaces with the item's own name.
    YXmlItem copied(YString("x"));
    YClipboard::GetXml(YClipboard::GetFormat(YString("EqBand")), copied);
    EXPECT_EQ(YTestText(copied.GetName()), "EqBand");
    YEqualizer::YBandSettingsWindow& five = f.Open(4);
    five.clipboard.Paste();
    f.Drain();
    const YEqualizerBandPoint& p = f.eq.bands[4];
    EXPECT_NEAR(p.x, 2.4, 1e-9);
    EXPECT_NEAR(p.y, -7.5, 1e-9);
    // Compared more loosely than the other fields: the q may lose digits on its way through the
    // item.
    EXPECT_NEAR(p.q, 0.3, 1e-5);
    EXPECT_EQ(p.type, YAudioFilters::LowPass);
    EXPECT_EQ(p.order, 2);
    EXPECT_NEAR(p.harmonicsDepth, 0.4, 1e-9);
    EXPECT_NEAR(p.harmonicsSemitones, 7.0, 1e-9);
    EXPECT_EQ(p.harmonicsMaxCount, 5);
    EXPECT_FALSE(p.harmonicOn[3]);
    EXPECT_TRUE(p.harmonicsLinear);
    // A pasted gain of 40 dB is clamped before the filters see it.
    copied.SetAttribute("Y", YString("40"));
    // Puts the edited item back under the same format, so the next paste takes the ordinary way
    // and meets the limit of 24 dB.
    YClipboard::SetXml(YClipboard::GetFormat(YString("EqBand")), copied);
    five.clipboard.Paste();
    EXPECT_DOUBLE_EQ(f.eq.bands[4].y, 24.0);
    // Text that is no band leaves the band as it was.
    YClipboard::SetText(YString("not xml <"));
    // The paste throws instead of showing a message, and the gain from the paste before is still
    // there.
    EXPECT_THROW(five.clipboard.Paste(), YException);
    EXPECT_DOUBLE_EQ(f.eq.bands[4].y, 24.0);
}

TEST(YBandSettingsWindowTest, TheCaptionCopiesAndPastesTheBandAndLoadsOrSavesNoFile)
{
    Fixture f;
    YEqualizer::YBandSettingsWindow& w = f.Open(2);
    std::vector<std::string> ids;
    for (const auto& button : w.CaptionButtons)
        ids.push_back(YTestText(button->id));
    EXPECT_EQ(ids, (std::vector<std::string>{"copy", "paste"}));
    // The last of them keeps the gap beside it.
    ASSERT_NE(w.clipboard.pasteButton, nullptr);
    EXPECT_TRUE(w.clipboard.pasteButton->flags.Get(YCaptionButton::StyleOption));
    EXPECT_FALSE(w.clipboard.copyButton->flags.Get(YCaptionButton::StyleOption));
    // Null stands for a button that was not made. Files can still be read and written through the
    // clipboard object itself, as the next test does.
    EXPECT_EQ(w.clipboard.loadButton, nullptr);
    EXPECT_EQ(w.clipboard.saveButton, nullptr);
}

TEST(YBandSettingsWindowTest, BandFilesRoundTripAndReportTheirErrors)
{
    Fixture f;
    YTemporaryFolder folder;
    g_errors.clear();
    // Setting a hook returns the one before it, which is put back at the end so that later tests
    // get their own messages.
    const YShowErrorMessageHook previous = YSetShowErrorMessageHook(&RecordError);
    YEqualizer::YBandSettingsWindow& w = f.Open(0);
    EXPECT_EQ(YTestText(w.clipboard.GetDialogId()), "EqBandio");
    EXPECT_EQ(YTestText(w.clipboard.GetDialogTitle(true)), "Save");
    EXPECT_EQ(YTestText(w.clipboard.GetDialogTitle(false)), "Load");
    f.eq.bands[0].y = 9.0;
    const YString path = YString::FromUTF8((folder.Path() + "/band.yeqb").c_str());
    w.clipboard.SaveFile(path);
    // Zeroed between saving and loading, so the 9 dB can come from the file alone.
    f.eq.bands[0].y = 0.0;
    w.clipboard.LoadFile(path);
    EXPECT_DOUBLE_EQ(f.eq.bands[0].y, 9.0);
    EXPECT_TRUE(g_errors.empty());
    // The folder "none" does not exist, so saving fails as well as loading. Each failure is
    // reported through the hook and not thrown, in the order of the calls.
    const YString missing = YString::FromUTF8((folder.Path() + "/none/band.yeqb").c_str());
    w.clipboard.SaveFile(missing);
    w.clipboard.LoadFile(missing);
    ASSERT_EQ(g_errors.size(), 2u);
    EXPECT_EQ(g_errors[0], "Error saving file \"" + YTestText(missing) + "\".");
    EXPECT_EQ(g_errors[1], "Error loading file \"" + YTestText(missing) + "\".");
    YSetShowErrorMessageHook(previous);
}

TEST(YBandSettingsWindowTest, OpeningAnotherBandReplacesTheWindowAndClosingForgetsIt)
{
    Fixture f;
    f.Open(4);
    // The first window is still open at this point, and the part has to point to the new one
    // afterwards.
    YEqualizer::YBandSettingsWindow* second = &f.Open(1);
    EXPECT_EQ(f.part.GetBandWindow(), second);
    EXPECT_EQ(second->bandIndex, 1);
    second->CloseWindow(1);
    // The part gives up its pointer once the queued events of the closing have run.
    f.Drain();
    EXPECT_EQ(f.part.GetBandWindow(), nullptr);
}

#ifdef Y_STYLES_FOLDER
TEST(YBandSettingsWindowTest, TheWindowInSliderAndKnobMode)
{
    // Declared before the fixture, so the style outlives the windows that hold its address.
    YEqualizerScreenshotStyle look;
    Fixture f;
    f.eq.bands[3].type = YAudioFilters::LowPass;
    f.eq.bands[3].order = 2;
    f.eq.bands[3].harmonicOn[5] = false;
    f.eq.bands[3].harmonicOn[6] = false;
    const char* names[] = {"eqband-sliders", "eqband-knobs"};
    for (int mode = 0; mode < 2; ++mode)
    {
        // Set before the window is opened, so that the controls made for it are of this kind.
        f.part.valueControlKind = mode;
        YEqualizer::YBandSettingsWindow& w = f.Open(3);
        w.SetStyle(&look.style);
        w.Flags.Set(AutoDetectMinimalSize);
        w.Flags.Set(AutoSize);
        w.ShowWindow();
        f.gui.Tick();
        const YBitmap shot = YCaptureWindow(f.gui, w, names[mode]);
        // Loose lower bounds: they show that the automatic sizing ran and gave the controls room,
        // without tying the test to a style's exact pixels.
        EXPECT_GT(shot.GetSize().x, 300) << names[mode];
        EXPECT_GT(f.Control(w, "freq")->Size.x, 20) << names[mode];
        EXPECT_GT(w.typeButtons[3]->Size.y, 30) << names[mode];
    }
}
#endif
