// Tests of the harmonics generator window: which analyser parts show, the bound detection mode's
// clamping, loading a sample file (good and bad), the seed button, the changes reaching the editor, and
// a picture with a loaded sample (build/screenshots/signalgenerator-harmonicsgenerator.png).
#include "effectbase/editors/graphs/YSignalGeneratorEditorHarmonicsGenerator.h"

#include "core/YRandom.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "dsp/generator/YSignalGenerator.h"
#include "effectbase/editors/YCompositeEditors.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "effectbase/parameters/ParameterSpecialBase.h"
#include "graphics/YAudioTestFiles.h"
#include "gui/YPictureChecks.h"
#include "gui/files/YFilesTestSupport.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YControlValue.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "values/YValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace
{
// Members are destroyed in reverse order of declaration, so the window goes before the generator
// it edits, the headless GUI and the module. The destructor body runs first, which means the
// module instance is already cleared while the window is torn down.
struct Scope
{
    // The module is named and installed before the window and editor are built, so code that asks
    // for the instance during construction finds this one.
    Scope()
    {
        module.Name = "YQuandel";
        YSetModuleInstance(&module);
        window = gui.MakeWindow({40, 40}, {520, 260});
        editor = new YSignalGeneratorEditor(window.get(), YString("g"), &generator, 0, 1);
        window->SetClientControl(editor);
        window->ShowWindow();
    }
    ~Scope() { YSetModuleInstance(nullptr); }

    // Calls the click handler directly instead of sending a mouse event. The result is whatever
    // window the editor then holds, and callers check it for null.
    YSignalGeneratorEditorHarmonicsGenerator* Open()
    {
        editor->OnHarmonicsGeneratorClick(nullptr);
        return editor->GetHarmonicsGeneratorWindow();
    }

    // A mono 16-bit WAV of `periods` periods of a 100 Hz wave with a second harmonic at half level.
    YString WriteWave(const char* name, int periods)
    {
        std::string data;
        const int rate = 44100;
        // Multiplying first keeps the count whole: 20 periods give 20 * 44100 / 100 = 8820 frames,
        // a fifth of a second.
        const int frames = periods * rate / 100;
        for (int i = 0; i < frames; ++i)
        {
            const double p = 2 * M_PI * 100.0 * i / rate;
            // The sum of the two sines peaks at about 1.3, so samples reach about 15600 and stay
            // inside the 16-bit range.
            YPutLE(data, uint16_t(int16_t(std::lround(12000 * (std::sin(p) + 0.5 * std::sin(2 * p))))), 2);
        }
        const std::string path = home.Path() + "/" + name;
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before its path is handed out.
        std::ofstream(path, std::ios::binary) << YWaveFile(1, 1, rate, 16, data);
        return YString(path.c_str());
    }

    // Must stay above `user`, whose initialiser reads this folder's path.
    YTemporaryFolder home;
    YScopedEnvironment user{"YQ_USER_DATA_HOME", home.Path()};
    YModule module;
    YHeadlessWindows gui;
    YShotStyle shotStyle{gui};
    YSignalGenerator generator;
    std::unique_ptr<YWindow> window;
    YSignalGeneratorEditor* editor = nullptr;
};

struct HarmonicsCounter : YEventTarget
{
    void Changed(YOnNotifyParams*) { ++count; }
    int count = 0;
};

// Depth-first search by id that tests each child before its descendants. The root itself is not
// compared, and null means no match.
YControl* FindHarmonicsControl(YControl* root, const char* id)
{
    for (YControl* child : root->Children)
    {
        if (child->Id == YString(id))
            return child;
        if (YControl* found = FindHarmonicsControl(child, id))
            return found;
    }
    return nullptr;
}

// Reads only the control's own flag. A control inside a hidden parent still counts as shown, and a
// null control counts as hidden.
bool IsShown(YControl* control)
{
    return control != nullptr && control->Flags.Get(Visible);
}
} // namespace

TEST(YSignalGeneratorEditorHarmonicsGeneratorTest,
     TheAnalyserShowsOnlyWithASampleAndTheRatioAlsoWithStoredHarmonics)
{
    const struct
    {
        bool storedHarmonics;
        bool file;
        bool ratio;
        bool analyser;
    } cases[] = {{false, false, false, false}, {true, false, true, false}, {false, true, true, true}};
    // Each case gets its own Scope, because the generator must be prepared before the window is
    // opened.
    for (const auto& c : cases)
    {
        Scope s;
        s.generator.sampleAvailable = c.storedHarmonics ? 1 : 0;
        // Only the path is stored here and LoadFile is not called, so the analyser parts can show
        // only if opening the window loads the sample by itself.
        if (c.file)
            s.generator.sampleFilePath = s.WriteWave("tone.wav", 20);
        YSignalGeneratorEditorHarmonicsGenerator* window = s.Open();
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(testing::Message() << c.storedHarmonics << c.file);
        EXPECT_TRUE(IsShown(window->generatorPanel));
        EXPECT_TRUE(IsShown(window->postProcessorPanel));
        EXPECT_TRUE(IsShown(window->fileButton));
        EXPECT_EQ(IsShown(window->sampleRatioControl), c.ratio);
        for (YControl* control :
             {window->averagingControl, window->detectionModeControl,
              static_cast<YControl*>(window->sampleEditor), static_cast<YControl*>(window->periodEditor),
              static_cast<YControl*>(window->log)})
            EXPECT_EQ(IsShown(control), c.analyser);
    }
}

TEST(YSignalGeneratorEditorHarmonicsGeneratorTest,
     TheToolWindowEndsWithACloseButtonAndMarksThePositionInColour2)
{
    Scope s;
    s.generator.sampleFilePath = s.WriteWave("tone.wav", 20);
    YSignalGeneratorEditorHarmonicsGenerator* window = s.Open();
    ASSERT_NE(window, nullptr);
    const YBitmap picture = YShootDialog(s.gui, *window, "signalgenerator-harmonicsgenerator-close");
    YControl* close = FindHarmonicsControl(window, "closebutton");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->IsVisibleOnScreen());
    EXPECT_EQ(FindHarmonicsControl(window, "okbutton"), nullptr);
    // More than one colour inside the button's rectangle shows that something was really drawn
    // there, which the visibility flag alone would not prove.
    EXPECT_GT(YDistinctColours(picture, YWindowRectOf(*close)), 1u);
    // The position mark is the sample editor's first graph: in the style's colour 2, no colour of its own.
    ASSERT_GT(window->sampleEditor->GetGraphCount(), 1);
    const YGraph* mark = window->sampleEditor->GetGraph(0);
    EXPECT_EQ(mark->ColorId, 2u);
    // Zero alpha stands for "no own colour", so the style's ColorId decides.
    EXPECT_EQ(mark->OwnColor.alpha, 0);
}

TEST(YSignalGeneratorEditorHarmonicsGeneratorTest,
     ABoundDetectionModeOutsideItsNamesIsClampedWhenTheWindowIsBuilt)
{
    const struct
    {
        int32_t stored;
        int32_t expected;
    } cases[] = {{5, 2}, {-1, 0}, {1, 1}};
    // With the valid range 0 to 2, a stored 5 becomes 2, -1 becomes 0 and 1 stays. The correction
    // is written back into the generator, so the window itself need not be looked at.
    for (const auto& c : cases)
    {
        Scope s;
        s.generator.detectionMode = c.stored;
        s.Open();
        EXPECT_EQ(s.generator.detectionMode, c.expected) << c.stored;
    }
}

TEST(YSignalGeneratorEditorHarmonicsGeneratorTest,
     LoadingAFileKeepsTheHarmonicsUntilTheAnalysisAndABadFileKeepsThePath)
{
    Scope s;
    YSignalGeneratorEditorHarmonicsGenerator* window = s.Open();
    ASSERT_NE(window, nullptr);
    const YString good = s.WriteWave("tone.wav", 20);
    window->LoadFile(good);
    EXPECT_EQ(s.generator.sampleFilePath, good);
    EXPECT_GT(window->GetSourceSample().GetLength(), 0);
    EXPECT_TRUE(IsShown(window->sampleEditor));
    EXPECT_EQ(s.generator.sampleAvailable, 0) << "loading alone analyses nothing";

    // An analyser setting changes: the loaded sample is analysed.
    auto* averaging = static_cast<YControlValue*>(window->averagingControl);
    // Position 0.1 is squared before scaling: 1 + 255 * 0.1 * 0.1 = 3.55, which the text rounds to
    // "3.6x".
    averaging->GetValue()->SetValue01(0.1);
    averaging->ExecuteOnChange();
    EXPECT_NEAR(s.generator.sampleAveraging, 1 + 255 * 0.01, 1e-9) << "a square scale";
    EXPECT_EQ(averaging->GetValue()->GetText(), YString("3.6x"));
    // Changed beside the window (a preset, the host): the window shows it once actualised.
    s.generator.sampleAveraging = 1 + 255 * 0.04;
    window->Actualise();
    EXPECT_EQ(averaging->GetContent().GetText(), YString("11.2x"));
    EXPECT_NE(s.generator.sampleAvailable, 0);
    YShootDialog(s.gui, *window, "signalgenerator-harmonicsgenerator");

    // A file that is no audio: the loader's message, the path kept.
    const std::string bad = s.home.Path() + "/bad.wav";
    std::ofstream(bad, std::ios::binary) << "not audio at all";
    YMessageBoxCatcher notice;
    // The catcher is armed before the load, because the message box appears inside LoadFile.
    notice.Arm();
    window->LoadFile(YString(bad.c_str()));
    EXPECT_EQ(notice.seen, 1);
    EXPECT_FALSE(notice.message.empty());
    EXPECT_EQ(s.generator.sampleFilePath, good);
}

TEST(YSignalGeneratorEditorHarmonicsGeneratorTest,
     TheSeedButtonDrawsNewSeedsAndEveryControlChangeReachesTheEditor)
{
    Scope s;
    YSignalGeneratorEditorHarmonicsGenerator* window = s.Open();
    ASSERT_NE(window, nullptr);
    HarmonicsCounter changes;
    HarmonicsCounter harmonics;
    s.editor->OnChange.AddHandler(&changes, &HarmonicsCounter::Changed);
    s.editor->OnHarmonicsGeneratorChange.AddHandler(&harmonics, &HarmonicsCounter::Changed);

    // A fixed random state makes the first drawn seed predictable, so it can be compared with an
    // exact number.
    YSetRandomState64(7);
    window->OnNewSeed(nullptr);
    const uint64_t first = s.generator.seed;
    window->OnNewSeed(nullptr);
    // One step of the linear congruential generator from state 7: 7 * 214013 + 2531011 = 4029102.
    EXPECT_EQ(first, 7ull * 214013ull + 2531011ull);
    EXPECT_NE(s.generator.seed, first);
    EXPECT_EQ(changes.count, 2);

    const struct
    {
        const char* id;
        // A pointer to member lets one loop check a different generator field for each control.
        double YSignalGenerator::*field;
        double x;
        double expected;
    } cases[] = {{"Harmonicity", &YSignalGenerator::harmonicity, 0.0, -1.0},
                 {"Fullness", &YSignalGenerator::fullness, 1.0, 1.0},
                 {"Compress", &YSignalGenerator::compress, 0.5, 0.5}};
    for (const auto& c : cases)
    {
        auto* control = static_cast<YControlValue*>(FindHarmonicsControl(window, c.id));
        ASSERT_NE(control, nullptr) << c.id;
        control->GetValue()->SetValue01(c.x);
        control->ExecuteOnChange();
        EXPECT_DOUBLE_EQ(s.generator.*c.field, c.expected) << c.id;
    }
    // Only the three control changes raise the harmonics event, while the general change event
    // also counts the two seed presses: 2 + 3 = 5.
    EXPECT_EQ(harmonics.count, 3);
    EXPECT_EQ(changes.count, 5);
}

TEST(YSignalGeneratorEditorHarmonicsGeneratorTest, AHostChangeOfTheHarmonicsShowsInTheOpenWindowOnly)
{
    Scope s;
    // The production refresher, taken away again however the test ends.
    struct Installed
    {
        Installed() { YInstallCompositeEditors(); }
        ~Installed()
        {
            YSetCompositeEditorRefresher(nullptr);
            YSetCompositeEditorAttacher(nullptr);
            YGetCompositeEditorHooks() = YCompositeEditorHooks();
        }
    } installed;
    // Nothing open: the refresh of the harmonics family reaches only the editor.
    YRefreshCompositeEditor(s.editor, YCompositeFamily::Harmonics);
    YSignalGeneratorEditorHarmonicsGenerator* window = s.Open();
    ASSERT_NE(window, nullptr);
    auto* averaging = static_cast<YControlValue*>(window->averagingControl);
    // Written behind the window's back, so the displayed text is now out of date until a refresh
    // of the right family reads 1 + 255 * 0.04 = 11.2 again.
    s.generator.sampleAveraging = 1 + 255 * 0.04;
    // Another family's refresh leaves the harmonics window as it was.
    YRefreshCompositeEditor(s.editor, YCompositeFamily::StepSequencer);
    EXPECT_NE(averaging->GetContent().GetText(), YString("11.2x"));
    YRefreshCompositeEditor(s.editor, YCompositeFamily::Harmonics);
    EXPECT_EQ(averaging->GetContent().GetText(), YString("11.2x"));
}
