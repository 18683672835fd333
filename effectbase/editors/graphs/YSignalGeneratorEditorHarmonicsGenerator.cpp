// YSignalGeneratorEditorHarmonicsGenerator: construction, regeneration, the sample and presets.
#include "effectbase/editors/graphs/YSignalGeneratorEditorHarmonicsGenerator.h"

#include "core/YRandom.h"
#include "core/files/YFile.h"
#include "dsp/generator/YSignalGenerator.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "effectbase/editors/graphs/YSignalGeneratorWindows.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YControlValue.h"
#include "gui/widgets/values/YSwitcher.h"
#include "plugin/parameters/YValueEnumNames.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueEnum.h"
#include "values/YValueScale.h"
#include "values/YValueStorage.h"
#include "values/YValueUnits.h"

#include <cstring>

namespace
{
YString T(const char* text)
{
    return YTranslate(YString(text));
}

// Wraps a generator field as a percentage value that edits it in place. The field has to outlive
// the control that receives the value.
YValuePercents* Percents(double& field, double minimum, double maximum, double initial)
{
    auto* value = new YValuePercents(YValueRef<double>(&field), minimum, maximum);
    value->SetDefault(initial);
    return value;
}

// Leaves the placing to the caller, because the panels are not all laid out alike: two are stacked
// from the top and the analyzer becomes the client control.
YPanel* Framed(YControl* parent, const char* id, const char* caption, const char* help)
{
    auto* panel = new YPanel(parent, YString(id), true);
    panel->SetCaption(T(caption), int32_t(YCaptionType::Normal));
    panel->SetHelp(T(help));
    return panel;
}

// Describes one slider independently of any generator: the field is a pointer to member, resolved
// only when the control is built. There is no maximum because every setting ends at 1.
struct Setting
{
    const char* caption;
    const char* id;
    double YSignalGenerator::*field;
    double minimum;
    double initial;
    const char* help;
};

// The order here is the order in the grid. A minimum of -1 gives a setting that works in both
// directions, 0 one that only adds: "Fundamental" runs from 0 to 1 and defaults to 0.75.
const Setting kGeneratorSettings[] = {
    {"Harmonicity", "Harmonicity", &YSignalGenerator::harmonicity, -1, 0.5,
     "<name>Harmonicity</name> sets the ratio of natural to disharmonic harmonics."},
    {"Slope", "Slope", &YSignalGenerator::slope, -1, -0.5,
     "<name>Slope</name> sets the level of higher harmonics against lower ones."},
    {"Fullness", "Fullness", &YSignalGenerator::fullness, 0, 0.5,
     "<name>Fullness</name> sets how many harmonics are generated."},
    {"Fundamental", "FundamentalMinimum", &YSignalGenerator::fundamentalMinimum, 0, 0.75,
     "<name>Fundamental</name> sets the minimum level of the first harmonic."}};

// Every default is 0, unlike the generator settings above.
const Setting kPostProcessSettings[] = {
    {"Sharpen", "Sharpen", &YSignalGenerator::sharpen, -1, 0,
     "<name>Sharpen</name> makes strong harmonics stronger (or, below 0%, evens them out)."},
    {"Noise", "Noise", &YSignalGenerator::noise, 0, 0, "<name>Noise</name> randomises the levels."},
    {"Clean", "Clean", &YSignalGenerator::clean, 0, 0, "<name>Clean</name> removes weak harmonics."},
    {"Compress", "Compress", &YSignalGenerator::compress, 0, 0,
     "<name>Compress</name> brings the levels of the harmonics closer together."},
    {"Harmonize", "Harmonize", &YSignalGenerator::harmonize, 0, 0,
     "<name>Harmonize</name> moves the series towards octaves of the fundamental."}};
} // namespace

// The window is a child of the editor and uses that pointer without a test, so the editor must not
// be null. Controls edit the generator's fields directly, which means the generator must outlive
// the window too.
YSignalGeneratorEditorHarmonicsGenerator::YSignalGeneratorEditorHarmonicsGenerator(
    YSignalGenerator* generator, YSignalGeneratorEditor* editor, int32_t kind)
    : YWindow(editor, YString("SignalGenerator_Harmonics_Generator"), YString(), 1)
    , m_generator(generator)
    , m_editor(editor)
{
    YSignalGenerator& gen = *generator;
    SetCaption(T("Harmonics generator"), int32_t(YCaptionType::Normal));
    SetHelp(T("<name>Harmonics generator</name> generates timbres from series of harmonics and extracts "
              "the harmonics of a sample file."));
    Flags.Clear(SaveSubcontrolState);
    YDialogCloseButton::Create(closeButton, this);
    presets.SetFamily(this, YString("YSignalGenerator_HarmonicGenerator"), nullptr);
    presets.CreatePresetBars(this, 1);

    auto* top = new YLayoutTop(this);
    // With two columns the four generator settings fill two rows and the five post-processor
    // settings three; with four columns they need one row and two.
    const int columns = kind == 0 ? 2 : 4;
    YPanel* generatorBox = Framed(this, "Generator", "Generator",
                                  "<name>Generator</name> builds a random series of harmonics; "
                                  "<reference>Random seed</reference> draws another one.");
    YPanel* postBox = Framed(this, "PostProcessor", "Post-processor",
                             "<name>Post-processor</name> reshapes the harmonics of the generator and of the "
                             "sample mixed by <reference>Sample ratio</reference>.");
    top->AddControl(generatorBox);
    top->AddControl(postBox);
    generatorPanel = generatorBox;
    postProcessorPanel = postBox;
    for (int k = 0; k < 2; ++k)
    {
        YPanel* panel = k == 0 ? generatorBox : postBox;
        new YLayoutGrid(panel, columns, 0);
        // Captures `panel` by reference, so it is valid only within this pass of the loop, where
        // it is used.
        const auto add = [&](const Setting& s)
        {
            // `gen.*s.field` turns the table's member pointer into the actual double of this
            // generator, whose address the value keeps.
            YControl* control =
                panel->AddValueControl(kind, YContent(T(s.caption), 24), YString(s.id),
                                       Percents(gen.*s.field, s.minimum, 1, s.initial), OwnsValue);
            if (control == nullptr)
                return;
            control->SetHelp(T(s.help));
            // Each setting has two listeners: the first recomputes the harmonics and the waveform,
            // the second passes the event on to those attached to the editor.
            control->OnChange.AddHandler(this, &YSignalGeneratorEditorHarmonicsGenerator::OnSettingChange);
            control->OnChange.AddHandler(this, &YSignalGeneratorEditorHarmonicsGenerator::ForwardChange);
        };
        if (k == 0)
            for (const Setting& s : kGeneratorSettings)
                add(s);
        else
            for (const Setting& s : kPostProcessSettings)
                add(s);
    }
    YContent seed(T("Random seed"), 24);
    seed.Edit().SetIcon(YParseStdIcon(YString("randomize")));
    auto* seedButton = new YButton(generatorBox, YString("NewSeed"), seed, this,
                                   &YSignalGeneratorEditorHarmonicsGenerator::OnNewSeed);
    seedButton->SetHelp(T("<name>Random seed</name> generates another random series of harmonics."));
    (new YLayoutBottom(generatorBox))->AddControl(seedButton);

    YPanel* analyzer = Framed(this, "SampleAnalyzer", "Sample analyzer",
                              "<name>Sample analyzer</name> is off until a sample is loaded; it analyses one "
                              "period at the chosen position. The sample itself is not stored with the "
                              "settings, only its path and the analysed harmonics.");
    // The analyzer takes the space that the two panels above leave over.
    SetClientControl(analyzer);
    new YLayoutGrid(analyzer, 6, 0);
    // The default of 1 means that a loaded sample is used in full until the user mixes in the
    // generated series.
    sampleRatioControl =
        analyzer->AddValueControl(kind, YContent(T("Sample ratio"), 24), YString("SampleRatio"),
                                  Percents(gen.sampleRatio, 0, 1, 1), OwnsValue);
    // The count runs from 1 to 256. It is wrapped in a square scale before it reaches the control,
    // so the control's travel is not linear in the number of periods.
    auto* averaging = new YValueNumber<double, double, 0, 0>(YValueRef<double>(&gen.sampleAveraging), 1, 256);
    averaging->SetDefault(1);
    averaging->SetFormat(YString("{0.1}x"));
    averagingControl =
        analyzer->AddValueControl(kind, YContent(T("Averaging"), 24), YString("SampleAveraging"),
                                  new YValueScaleSqr(averaging, true), OwnsValue);
    // The mode is held in the generator as a plain int32_t, hence the reference to that type
    // instead of the enumeration.
    auto* mode =
        new YValueEnum<YSignalGenerator::YHarmonicDetectionMode>(YValueRef<int32_t>(&gen.detectionMode));
    auto* switcher = new YSwitcher(analyzer, YString("DetectionMode"), mode, OwnsValue, true);
    analyzer->AddLabeledControl(YContent(T("Detection mode"), 24), switcher);
    detectionModeControl = switcher;
    // `analyzer` marks controls whose change invalidates the analysis. The ratio only mixes two
    // finished sets of harmonics, so it gets by with the cheaper regeneration.
    const struct
    {
        YControl* control;
        bool analyzer;
        const char* help;
    } analyzerControls[] = {
        {sampleRatioControl, false,
         "<name>Sample ratio</name> mixes the generated (0%) and the analysed (100%) harmonics."},
        {averagingControl, true, "<name>Averaging</name> sets how many periods the analysis averages."},
        {switcher, true,
         "<name>Detection mode</name> chooses how the period is found: <value>Quick</value>, "
         "<value>Accurate by detection</value> or <value>Accurate by pitch</value>."}};
    for (const auto& c : analyzerControls)
    {
        if (c.control == nullptr)
            continue;
        c.control->SetHelp(T(c.help));
        if (c.analyzer)
            c.control->OnChange.AddHandler(
                this, &YSignalGeneratorEditorHarmonicsGenerator::OnAnalyzerSettingChange);
        else
            c.control->OnChange.AddHandler(this, &YSignalGeneratorEditorHarmonicsGenerator::OnSettingChange);
        c.control->OnChange.AddHandler(this, &YSignalGeneratorEditorHarmonicsGenerator::ForwardChange);
    }
    auto* file = new YButton(analyzer, YString("File"), YContent(T("Load file"), 24), this,
                             &YSignalGeneratorEditorHarmonicsGenerator::OnLoadFile);
    file->SetHelp(T("<name>Load file</name> loads the audio file whose harmonics are analysed."));
    (new YLayoutTop(analyzer))->AddControl(file);
    fileButton = file;

    log = new YMultiLineEdit(analyzer, YString("Log"), YString());
    log->ControlType = int32_t(YControlType::Panel);
    log->SetReadOnly(true);
    log->MinimalClientSize.y = 2 * 16;
    // Shows the status left by the last computation, so the log has its text without the harmonics
    // being generated again on opening.
    log->SetText(gen.status);
    (new YLayoutBottom(analyzer))->AddControl(log);

    auto* row = new YLayoutHorizontal(analyzer);
    for (int k = 0; k < 2; ++k)
    {
        auto* graph = new YGraphEditor(analyzer, YString(k == 0 ? "Sample" : "SamplePeriod"));
        graph->SetCaption(T(k == 0 ? "Sample" : "Period"), int32_t(YCaptionType::Small));
        if (k == 0)
        {
            // The mark points at the generator's position itself: dragging it moves the analysed
            // period, and the handler then has to analyse again.
            m_positionMark.value = &gen.samplePosition;
            m_positionMark.ColorId = 2;
            m_positionMark.OnChange.AddHandler(
                this, &YSignalGeneratorEditorHarmonicsGenerator::OnAnalyzerSettingChange);
            graph->AddGraph(&m_positionMark, true);
        }
        graph->AddGraph(k == 0 ? &m_sampleImage : &m_periodImage, true);
        graph->MinimalClientSize = {250, 150};
        graph->AxisRendererY = &m_percentAxis;
        // Fixes the vertical range to full scale, so quiet and loud samples are drawn to the same
        // measure.
        graph->RangeY = {-1.0, 1.0};
        graph->Options.Clear(YGraphEditor::ShowLabelsX);
        graph->SetHelp(T(k == 0 ? "<name>Sample</name> shows the analysed sample; drag the position mark to "
                                  "choose the analysed period."
                                : "<name>Period</name> shows one period of the analysed signal."));
        row->AddControl(graph);
        (k == 0 ? sampleEditor : periodEditor) = graph;
    }
    // Only the path is kept with the settings, so the file is read again here. Regenerate is not
    // called, which leaves the current harmonics in use.
    if (m_sourceSample.GetChannelCount() == 0 || m_sourceSample.GetLength() == 0)
        ReloadSample();
    // Has to come last, because it touches controls and graph editors created throughout the
    // constructor.
    UpdateSampleControls();
}

// The graphs leave their editors before the children go.
YSignalGeneratorEditorHarmonicsGenerator::~YSignalGeneratorEditorHarmonicsGenerator()
{
    // The graphs are members of this window, not children, so the editors must let go of them
    // while both sides still exist.
    periodEditor->RemoveGraph(&m_periodImage);
    sampleEditor->RemoveGraph(&m_sampleImage);
    sampleEditor->RemoveGraph(&m_positionMark);
    DeleteChildren(0);
    ClearCaptionButtons();
}

// A file with channels but no frames counts as no sample.
bool YSignalGeneratorEditorHarmonicsGenerator::HasSample() const
{
    return m_sourceSample.GetChannelCount() > 0 && m_sourceSample.GetLength() > 0;
}

// Converts the generator's analysed period into the audio sample type that the graph can draw.
void YSignalGeneratorEditorHarmonicsGenerator::CopyPeriodSample()
{
    const YSignalGenerator::MonoSample& period = m_generator->periodSample;
    // Without a period the old copy is freed, so that no outdated curve remains and the copy below
    // never runs on empty data.
    if (period.GetLength() == 0)
    {
        m_periodSample.Free();
        return;
    }
    // The buffer is sized by GetLength() but filled by samples.size(), so the two must agree. A
    // period of 512 floats copies 2048 bytes.
    m_periodSample.Prepare(1, period.GetLength(), false, period.sampleRate);
    std::memcpy(m_periodSample.GetChannel(0), period.samples.data(), sizeof(float) * period.samples.size());
}

// The common last step of every change in this window. Computing the harmonics updates the status
// and the period sample, so both are shown only afterwards. The change is announced through the
// editor, not through this window's own event.
void YSignalGeneratorEditorHarmonicsGenerator::Regenerate()
{
    m_generator->ComputeHarmonics();
    log->SetText(m_generator->status);
    CopyPeriodSample();
    // Given to the graph again each time, because CopyPeriodSample may have replaced or freed the
    // buffer.
    m_periodImage.SetSample(&m_periodSample);
    periodEditor->Invalidate();
    // The waveform is built from the harmonics just computed, and it must be ready before the
    // editor repaints and its listeners run.
    m_generator->Render();
    m_editor->Invalidate();
    m_editor->ExecuteOnChange();
}

// Makes the value controls read the generator's fields again after these were changed from
// outside, as by a preset or randomizing.
void YSignalGeneratorEditorHarmonicsGenerator::Actualise()
{
    std::vector<YControl*> pending(Children.begin(), Children.end());
    // Walks the tree with a list of pending controls instead of recursion. Children are added for
    // every control, value or not, because the sliders sit inside panels that hold no value
    // themselves.
    while (!pending.empty())
    {
        YControl* control = pending.back();
        pending.pop_back();
        if (dynamic_cast<YControlValue*>(control) != nullptr)
            control->Actualise();
        pending.insert(pending.end(), control->Children.begin(), control->Children.end());
    }
    YWindow::Actualise();
}

void YSignalGeneratorEditorHarmonicsGenerator::UpdateSampleControls()
{
    const bool hasSample = HasSample();
    // The ratio also stays when the file is gone but its analysed harmonics remain. With no sample
    // loaded and sampleAvailable at 1, it is shown while the graphs, the log and the analysis
    // settings are hidden.
    sampleRatioControl->SetVisible(hasSample || m_generator->sampleAvailable != 0);
    sampleEditor->SetStateFlag(Visible, hasSample);
    periodEditor->SetStateFlag(Visible, hasSample);
    log->SetStateFlag(Visible, hasSample);
    averagingControl->SetVisible(hasSample);
    detectionModeControl->SetVisible(hasSample);
    if (hasSample)
        m_sampleImage.SetSample(&m_sourceSample);
    // Tested apart from the source sample, since the period is a separate copy that can still be
    // empty after a sample was loaded.
    if (m_periodSample.GetChannelCount() > 0 && m_periodSample.GetLength() > 0)
        m_periodImage.SetSample(&m_periodSample);
    // Hidden and shown controls change the space needed, so the minimal sizes are computed before
    // the layout that relies on them.
    ComputeMinimalSizes();
    RecomputeLayout();
}

// Brings the loaded sample in line with the stored path. Unlike LoadFile it shows no message on
// failure, as it runs while the window opens or a preset loads.
void YSignalGeneratorEditorHarmonicsGenerator::ReloadSample()
{
    if (m_generator->sampleFilePath.IsEmpty())
    {
        // Without a path both the window's sample and the generator's source are cleared, so an
        // earlier sample cannot remain after loading a preset that has none.
        m_sourceSample.Free();
        m_generator->SetSourceSample(nullptr, 0, m_sourceSample.GetSampleRate());
        return;
    }
    try
    {
        m_sourceSample.LoadFromFile(m_generator->sampleFilePath);
    }
    catch (const YException&)
    {
        // The sample stays as the loader left it; the analysed harmonics stay in use.
    }
    // Runs after a failed load as well. HasSample then decides the length, so a sample without
    // channels or frames reaches the generator as length 0.
    m_generator->SetSourceSample(m_sourceSample.GetChannel(0), HasSample() ? m_sourceSample.GetLength() : 0,
                                 m_sourceSample.GetSampleRate());
}

void YSignalGeneratorEditorHarmonicsGenerator::LoadFile(const YString& path)
{
    // A failed load returns before the path is stored, so the generator keeps the former one and
    // no change is announced.
    if (!YLoadAudioSample(this, path, m_sourceSample))
        return;
    m_generator->SetSourceSample(m_sourceSample.GetChannel(0), m_sourceSample.GetLength(),
                                 m_sourceSample.GetSampleRate());
    m_generator->sampleFilePath = path;
    m_sampleImage.SetSample(&m_sourceSample);
    sampleEditor->Invalidate();
    // Goes before UpdateSampleControls, which shows the period only if Regenerate has already
    // copied it.
    Regenerate();
    UpdateSampleControls();
}

void YSignalGeneratorEditorHarmonicsGenerator::OnLoadFile(YOnClickParams*)
{
    YString path;
    if (YAskAudioFilePath(this, T("Analyse audio file"), path))
        LoadFile(path);
}

void YSignalGeneratorEditorHarmonicsGenerator::OnSettingChange(YOnNotifyParams*)
{
    Regenerate();
}

void YSignalGeneratorEditorHarmonicsGenerator::ForwardChange(YOnNotifyParams* params)
{
    m_editor->OnHarmonicsGeneratorChange.Call(*params);
}

void YSignalGeneratorEditorHarmonicsGenerator::OnNewSeed(YOnClickParams*)
{
    // Only the seed is replaced. The settings stay as they are, so the new series follows the same
    // slope, fullness and the rest.
    m_generator->seed = YRandomNext64();
    Regenerate();
}

// The position, averaging and detection mode decide what is read from the sample, so the analysis
// has to be repeated before the harmonics are mixed from it.
void YSignalGeneratorEditorHarmonicsGenerator::OnAnalyzerSettingChange(YOnNotifyParams*)
{
    m_generator->AnalyzeLoadedSample();
    Regenerate();
}

// Uses the same StoreHarmonicsSettings member as LoadPreset, which keeps the saved and the loaded
// fields in step.
bool YSignalGeneratorEditorHarmonicsGenerator::SavePreset(YXmlItem& preset, int32_t index, YControl* parent,
                                                          bool silent)
{
    return YSaveSignalGeneratorPart(*m_generator, &YSignalGenerator::StoreHarmonicsSettings, preset, index,
                                    parent, silent);
}

// The generator's loading clamps every number; the path is only used to load a sample, which may fail.
bool YSignalGeneratorEditorHarmonicsGenerator::LoadPreset(YXmlItem& preset, YControl*)
{
    // The order matters: the preset brings the path that ReloadSample reads, and regeneration
    // needs the source it sets. The controls are refreshed last. A file that cannot be read does
    // not make the preset fail, and the result is still true.
    YLoadSignalGeneratorPart(*m_generator, &YSignalGenerator::StoreHarmonicsSettings, preset);
    ReloadSample();
    Regenerate();
    UpdateSampleControls();
    Actualise();
    RecomputeLayout();
    return true;
}

// Follows a randomization with a full refresh and drops any loaded sample, so that the result
// comes from the random settings and not from a file.
void YSignalGeneratorEditorHarmonicsGenerator::AfterRandomize()
{
    m_generator->RandomizeHarmonics(1.0);
    m_generator->ComputeHarmonics();
    m_sourceSample.Free();
    m_generator->SetSourceSample(nullptr, 0, m_sourceSample.GetSampleRate());
    // With the sample freed, this hides the graphs, the log and the analysis settings. Regenerate
    // then computes again, now without a source sample, and announces the change.
    UpdateSampleControls();
    Regenerate();
    Actualise();
    RecomputeLayout();
}
