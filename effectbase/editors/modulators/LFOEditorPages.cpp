// LFOEditor: the five mode pages (Normal, Follower, Envelope, Random, Pitch) and their shared panels.
#include "effectbase/YEffectEnumNames.h"
#include "effectbase/editors/YMIDIResetProcessorEditor.h"
#include "effectbase/editors/YPluginParameters.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/editors/graphs/YADSREditor.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "effectbase/editors/modulators/LFOEditor.h"
#include "effectbase/modulation/YLFOValues.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YSpacer.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/pickers/YSelector.h"
#include "gui/widgets/tabs/YContainerWithTabSet.h"
#include "gui/widgets/values/YControlValue.h"
#include "gui/widgets/values/YSwitcher.h"
#include "gui/widgets/values/YTracker.h"
#include "gui/widgets/values/YValueButton.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueScale.h"

#include <algorithm>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
// Fills the five mode pages with controls that point straight at the modulator's fields, so an
// edit takes effect without an apply step. Most numeric settings go through AddValue, which sets
// the default, creates the control for the window's editor mode, lists it for Actualise and links
// it to host automation. Settings that need another scale or control repeat these steps by hand
// where they apply. Controls go into the layout created last on their parent, so the order of the
// statements decides the arrangement. The modulator has to outlive the controls, since they keep
// pointers into it.
constexpr uint8_t kCentred = 24;
constexpr int32_t kKnobs = int32_t(YEditorModeKind::Knobs);
constexpr int32_t kSliders = int32_t(YEditorModeKind::Sliders);
constexpr int32_t kButtons = int32_t(YEditorModeKind::Buttons);

YContent Text(const char* text)
{
    return YContent(YTranslate(YString(text)), kCentred);
}

// Fits settings held in the descriptor's number member. Integer and boolean settings bind their
// own member instead, as the octave and semitone shifts and the side-chain box do.
YValueRef<double> Bind(YPluginParameterDescriptor& description)
{
    return YValueRef<double>(&description.number.value);
}

// The check boxes show a bool setting through its byte.
static_assert(sizeof(bool) == 1, "bool settings are shown as check box bytes");
// Reading and writing a bool through a char pointer is allowed by the language, but the byte must
// stay 0 or 1, as other values are not valid for a bool.
YValueRef<char> BoolByte(bool& flag)
{
    return YValueRef<char>(reinterpret_cast<char*>(&flag));
}

void Gap(YControl* parent)
{
    // The bare new does not lose the object: a layout attaches itself to its parent, whose Layouts
    // list holds it. The same goes for the other layouts created here without keeping the pointer.
    new YLayoutOccupyBorder(parent, 0, 10, 0, 0);
}

// A value spans `span` grid cells (advancing the grid) unless the editor shows knobs.
void Span(YControl* parent, YControl* control, int32_t span, int32_t mode)
{
    // The span is set on the parent's newest layout, so this has to run right after the control
    // was added and before another layout is created. A null control, which AddValue may return,
    // is skipped.
    if (control != nullptr && mode != kKnobs && !parent->Layouts.empty())
        parent->Layouts.back()->SetSpan(control, span, true);
}
} // namespace

template <typename TValue>
YControl* LFOEditor::AddValue(YControl* parent, TValue* value, double defaultValue, const char* label,
                              const char* id, YPluginParameterDescriptor* link, const char* help, bool square)
{
    // Set on the inner value before a scale is wrapped round it, so the default is in the
    // setting's own unit. The attack's 0.01 therefore means 0.01 in the field, not a position on
    // the square scale.
    value->SetDefault(defaultValue);
    YValue* shown = value;
    if (square)
        shown = new YValueScaleSqr(value, true);
    // Ownership forms a chain: the control owns what it shows, and a square scale, created with
    // true, owns the value inside it. Callers must not delete or reuse the value they passed in.
    YControl* control = parent->AddValueControl(m_editorMode, Text(label), YString(id), shown, OwnsValue);
    // Without a control nothing is listed or linked. Callers that use the result afterwards have
    // to test it, as Span, the rate field and the dynamics loop do.
    if (control == nullptr)
        return nullptr;
    // Actualise walks this list, so a control left out of it would keep showing the old value
    // after a preset or an undo replaced the settings.
    ValueControls.push_back(control);
    if (help != nullptr)
        control->SetHelp(YTranslate(YString(help)));
    if (link != nullptr)
        Adapter::LinkControlToParameter(*Plugin, control, *link);
    return control;
}

YControl* LFOEditor::AddFramedPanel(YControl* parent, const char* id, const char* caption,
                                    int32_t captionType, const char* help)
{
    Gap(parent);
    auto* panel = new YPanel(parent, YString(id), true);
    panel->SetCaption(YString(caption), captionType);
    if (help != nullptr)
        panel->SetHelp(YTranslate(YString(help)));
    (new YLayoutTop(parent))->AddControl(panel);
    // The panel comes back without content. The caller adds the controls and, where it wants
    // columns, a grid of its own.
    return panel;
}

void LFOEditor::AddSideChainCheckBox(YControl* page)
{
    // The first input bus is the regular input, so a side-chain needs a second one. With one bus
    // or none no box is made and SideChainBox stays null.
    if (Plugin->GetInputBusCount() <= 1)
        return;
    auto* box = new YCheckBox(page, YString("SideChain"), Text("Use side-chain"),
                              BoolByte(Modulator->SideChain.boolean.value));
    box->SetHelp(YTranslate(YString("<name>Use side-chain</name> makes the detection in the follower and "
                                    "envelope modes use the side-chain instead of the regular input.")));
    // The box bypasses AddValue, so its automation link is made here; it edits the same boolean
    // that the descriptor holds.
    Adapter::LinkControlToParameter(*Plugin, box, Modulator->SideChain);
    (new YLayoutTop(page))->AddControl(box);
    SideChainBox = box;
}

YControl* LFOEditor::AddProjectionPanel(YControl* page, bool& project, YPluginParameterDescriptor& phase,
                                        YPluginParameterDescriptor& interval)
{
    auto* panel = new YPanel(page, YString("Project"), true);
    panel->SetCaption(YString("Project onto the LFO shape"), int32_t(YCaptionType::Small));
    panel->LayoutRatio.y = 0;
    panel->SetHelp(YTranslate(
        YString("<name>Project onto the LFO shape</name> places the value the modulator generates onto the "
                "oscillator shape.")));
    // The panel goes into whichever layout the page received last, and a top layout is made only
    // for a page that has none. Callers control the position by what they create just before the
    // call.
    if (page->Layouts.empty())
        new YLayoutTop(page);
    page->Layouts.back()->AddControl(panel);
    panel->Flags.Set(Collapsable);
    panel->SetCollapsed(true);
    new YLayoutGrid(panel, 4, 0);

    YContent enable = Text("Enable");
    enable.Edit().SetIcon(YParseStdIcon(YString("enable")));
    auto* button = new YCaptionButtonEnable(YValueRef<bool>(&project), panel, true, enable);
    button->help = YTranslate(YString("<name>Enable</name> switches the projection on or off."));
    panel->AddCaptionButton(button);
    // The button shows the flag but is not a value control. Registering the pair lets Actualise
    // set the button again when the flag changed by other means, so the flag must live as long as
    // the window, as the modulator's fields do.
    m_switchButtons.emplace_back(button, &project);

    AddValue(panel, new YValueDegreesFrom01(Bind(phase), 0.0, 1.0), 0.75, "Phase", "Phase", &phase,
             "<name>Phase</name> sets where zero lies on the shape: 75 % by default, because common shapes "
             "such as sine or triangle have their minimum there.");
    // The interval counts periods of the shape and may reach 2.0, two full passes. With the
    // defaults it starts at phase 0.75 and covers 0.5, so it runs from 0.75 to 1.25: on a sine
    // that is the rise from the minimum to the maximum.
    AddValue(panel, new YValueDegreesFrom01(Bind(interval), 0.0, 2.0), 0.5, "Interval", "Interval", &interval,
             "<name>Interval</name> sets how much of the shape is used, starting at the phase.");
    return panel;
}

// --- Normal ---------------------------------------------------------------------------------------------

void LFOEditor::BuildNormalPage(YControl* page)
{
    Adapter::YLFO& m = *Modulator;
    // The generator editor works on the modulator's Signal itself and is not listed in
    // ValueControls; Refresh updates it through the SignalEditor pointer.
    SignalEditor = new YSignalGeneratorEditor(page, YString("SignalGenerator"), &m.Signal, m_editorMode, 0);
    SignalEditor->SetCaption(YTranslate(YString("Modulator shape")), int32_t(YCaptionType::Normal));
    SignalEditor->LayoutRatio.y = 0;
    SignalEditor->SetHelp(YTranslate(
        YString("<name>Modulator shape</name>: the signal generator defines the modulation shape.")));
    (new YLayoutTop(page))->AddControl(SignalEditor);
    Gap(page);

    RateContainer = new YContainerWithTabSet(page, YString("FrequencyMode"), true, false);
    RateContainer->SetCaption(YTranslate(YString("Rate")), int32_t(YCaptionType::Normal));
    RateContainer->OnChange.AddHandler(this, &LFOEditor::OnRateModeChange);
    (new YLayoutTop(page))->AddControl(RateContainer);

    auto* frequency = new YContainer(RateContainer->pageArea, YString("Frequency"));
    frequency->LayoutRatio.y = 0;
    frequency->SetHelp(YTranslate(
        YString("The frequency panel is available only when the synchronization to the host is off.")));
    // This tab has to be added before Sync: Actualise selects tab 0 for a free rate and tab 1 for
    // host synchronization, and OnRateModeChange treats an index above 0 as synchronized.
    RateContainer->AddTab(YContent(YString("Frequency"), kCentred), frequency);
    new YLayoutGrid(frequency, 3, 0);
    // The field ends at 1.0. High-speed multiplies the speed by 10 according to its help text, so
    // a setting of 0.5 then runs like 5.0, beyond what the field alone can reach.
    YControl* rate = AddValue(frequency, new YValueFrequency(Bind(m.Frequency), 0.001, 1.0), 0.1, "Frequency",
                              "Frequency", &m.Frequency, "<name>Frequency</name> is the modulation speed.");
    if (rate != nullptr)
        rate->MinimalClientSize.x = 250;
    // High-speed and the sync group are plain fields of the modulator without a parameter
    // descriptor, so they get no automation link.
    auto* fast = new YCheckBox(frequency, YString("High-speed"), Text("High-speed"), BoolByte(m.HiSpeed));
    fast->LayoutRatio.x = 0;
    fast->SetHelp(YTranslate(YString("<name>High-speed</name> makes the modulator run 10 times faster.")));
    frequency->Layouts.back()->AddControl(fast);
    auto* group = new YSelector(frequency, YString("PhaseSyncGroup"));
    // "Disabled" must stay the first item, because the selected index is stored as the group
    // number: 0 means no group and 1 to 4 match the captions.
    group->AddItem(Text("Disabled"));
    for (const char* number : {"1", "2", "3", "4"})
        group->AddItem(YContent(YString(number), kCentred));
    // The clamp writes into the modulator itself, since the selector is bound to that field. A
    // stored 7 becomes 4 as soon as the window is built.
    m.PhaseSyncGroup = std::clamp(m.PhaseSyncGroup, 0, 4);
    group->SetSelectedValue(YValueRef<int32_t>(&m.PhaseSyncGroup), false);
    group->SetHelp(YTranslate(YString("<name>Sync group</name>: modulators of one group stay in phase; the "
                                      "first modulator of the group leads. Only with the synchronization "
                                      "to the host off.")));
    frequency->AddLabeledControl(Text("Sync group"), group);
    frequency->Layouts.back()->SetSpan(group, 2, true);

    auto* sync = new YContainer(RateContainer->pageArea, YString("Sync"));
    sync->LayoutRatio.y = 0;
    sync->SetCaptionType(int32_t(YCaptionType::Small));
    SyncPage = sync;
    RateContainer->AddTab(YContent(YString("Sync"), kCentred), sync);
    auto* grid = new YLayoutGrid(sync, 2, 0);
    // The list has two or three entries, because the phase row appears only when the
    // synchronization has a phase. These rows come from YPluginParameters and not from AddValue,
    // so the loop does the listing and the automation link itself.
    std::vector<YPluginParameterDescriptor*> syncSettings = {&m.HostSync.length, &m.HostSync.type};
    if (m.HostSync.hasPhase)
        syncSettings.push_back(&m.HostSync.phase);
    for (YPluginParameterDescriptor* description : syncSettings)
    {
        YControl* control = YPluginParameters::AddParameterRow(*description, sync, grid, m_editorMode);
        if (control == nullptr)
            continue;
        ValueControls.push_back(control);
        Adapter::LinkControlToParameter(*Plugin, control, *description);
    }
    // Leads to Actualise, which moves the rate tab and rereads the values when the synchronization
    // reports a change.
    m.HostSync.changeEvent.AddHandler(this, &LFOEditor::OnSyncChange);

    Gap(page);
    MIDIResetPanel = YCreateMIDIResetEditor(page, m, m_editorMode);
    MIDIResetPanel->Flags.Set(Collapsable);
    // Open at the start only when the MIDI reset is enabled. This is decided once, while the page
    // is built.
    MIDIResetPanel->SetCollapsed(!m.settings.enabled);
    (new YLayoutTop(page))->AddControl(MIDIResetPanel);
}

// --- Follower -------------------------------------------------------------------------------------------

void LFOEditor::BuildFollowerPage(YControl* page)
{
    Adapter::YLFO& m = *Modulator;
    const int32_t mode = m_editorMode;
    new YLayoutGrid(page, mode == kKnobs ? 6 : 4, 0);
    Span(page,
         AddValue(page, new YValuePercents(Bind(m.FollowerLFOModulation), 0.0, 1.0), 0.0, "LFO modulation",
                  "LFOAmount", &m.FollowerLFOModulation,
                  "<name>LFO modulation</name>: 0 % uses the follower only, 100 % works as the Normal mode."),
         3, mode);
    // With the defaults an input at -50 dB or below gives 0 % and one at 0 dB gives 100 %. Both
    // levels share the range of -120 to 0 dB.
    for (auto [description, label, id, defaultValue, help] :
         {std::tuple{&m.FollowerLevelMin, "Level min", "LevelMin", -50.0,
                     "<name>Level min</name> is the input level mapped to 0 %; lower levels give 0 %."},
          std::tuple{&m.FollowerLevelMax, "Level max", "LevelMax", 0.0,
                     "<name>Level max</name> is the input level mapped to 100 %; higher levels give 100 %."}})
    {
        auto* level = new YValueDouble(Bind(*description), -120.0, 0.0);
        level->SetFormat(YString("{+0.2} dB"));
        AddValue(page, level, defaultValue, label, id, description, help);
    }
    AddSideChainCheckBox(page);

    YControl* dynamics = AddFramedPanel(page, "Dynamics", "Dynamics", int32_t(YCaptionType::Normal), nullptr);
    new YLayoutGrid(dynamics, mode == kSliders ? 2 : 4, 0);
    // One row per timing setting: the field, its names, the largest value, the default and the key
    // of its help text. RMS length ends at 0.1 while the other three reach 1.0. The help comes
    // from the module help, so AddValue receives null for it and the loop sets it afterwards.
    for (auto [description, label, id, maximum, defaultValue, key] :
         {std::tuple{&m.FollowerAttack, "Attack", "Attack", 1.0, 0.01, "D_Attack"},
          std::tuple{&m.FollowerRelease, "Release", "Release", 1.0, 0.1, "D_Release"},
          std::tuple{&m.FollowerHold, "Peak hold", "PeakHold", 1.0, 0.0, "D_PeakHold"},
          std::tuple{&m.FollowerRMSLength, "RMS length", "RMSLength", 0.1, 0.01, "D_RMSLength"}})
    {
        YControl* control = AddValue(dynamics, new YValueTimeMS(Bind(*description), 0.0, maximum),
                                     defaultValue, label, id, description, nullptr, true);
        if (control == nullptr)
            continue;
        control->SetHelp(YModuleHelp(YString(key)));
        // Writing the field is not enough for these settings: the follower has to be set up again
        // under the locks, which the handler does.
        control->OnChange.AddHandler(this, &LFOEditor::OnFollowerTimingChange);
    }
    auto* advanced = new YButton(dynamics, YString("Advanced"), Text("Advanced detector settings"));
    advanced->OnClick.AddHandler(this, &LFOEditor::OnAdvancedDetectorSettings);
    (new YLayoutTop(dynamics))->AddControl(advanced);

    YControl* band = AddFramedPanel(page, "BandPass", "Bandpass", int32_t(YCaptionType::Small),
                                    "The follower measures only a part of the spectrum.");
    new YLayoutGrid(band, mode == kSliders ? 4 : 6, 0);
    // The cutoffs are stored as logarithms, so limits and defaults use the Log constants and not
    // plain hertz. By default the two sit at opposite ends of the range, which leaves the
    // band-pass off.
    AddValue(
        band,
        new YValueFrequencyLog(Bind(m.FollowerBandpassMin), Adapter::YLFO::Log20Hz, Adapter::YLFO::Log20kHz),
        Adapter::YLFO::Log20Hz, "Minimum", "Minimum", &m.FollowerBandpassMin,
        "<name>Minimum</name> is the high-pass cutoff; the band-pass is off while both frequencies sit "
        "at their limits, 20 Hz and 20 kHz.");
    AddValue(
        band,
        new YValueFrequencyLog(Bind(m.FollowerBandpassMax), Adapter::YLFO::Log20Hz, Adapter::YLFO::Log20kHz),
        Adapter::YLFO::Log20kHz, "Maximum", "Maximum", &m.FollowerBandpassMax,
        "<name>Maximum</name> is the low-pass cutoff, by the same rule.");
    // Q uses a fourth-power scale, while AddValue offers only the plain or the square one. The
    // default, the listing, the help and the automation link are therefore repeated by hand, and
    // the scale owns q through its true argument.
    auto* q = new YValueDouble(Bind(m.FollowerBandpassQ), 0.05, 10.0);
    q->SetDefault(0.7071067811865476);
    YControl* qControl =
        band->AddValueControl(mode, Text("Q"), YString("Q"), new YValueScalePower<4>(q, true), OwnsValue);
    if (qControl != nullptr)
    {
        ValueControls.push_back(qControl);
        qControl->SetHelp(YTranslate(YString("<name>Q</name> is the bandwidth of both filters.")));
        Adapter::LinkControlToParameter(*Plugin, qControl, m.FollowerBandpassQ);
    }

    YControl* more = AddFramedPanel(page, "Advanced", "Advanced", int32_t(YCaptionType::Small),
                                    "More advanced features of the level follower.");
    more->Flags.Set(Collapsable);
    // Starts collapsed whatever the settings are, unlike the MIDI reset panel, whose state depends
    // on its switch.
    more->SetCollapsed(true);
    auto* followerMode = new YSwitcher(more, YString("Mode"),
                                       new YLFOFollowerModeValue(YBindEnumField(m.FollowerMode)), OwnsValue);
    followerMode->SetHelp(YTranslate(YString(
        "<name>Mode</name>: Linear uses the level itself, Squared the squared level, Logarithmic maps -60 dB "
        "to 0 dB linearly, Direct takes the average of the block's minimum and maximum without attack and "
        "release.")));
    more->AddLabeledControl(Text("Mode"), followerMode);
    auto* maximize = new YCheckBox(more, YString("Maximize"), Text("Maximize"), BoolByte(m.FollowerMaximize));
    maximize->LayoutRatio.x = 0;
    more->Layouts.back()->AddControl(maximize);
    auto* threshold = new YValueVolume(Bind(m.FollowerThreshold), 0.0, 1.0);
    threshold->SetDefault(m.FollowerThreshold.number.defaultValue);
    YValue* scaled = new YValueScaleSqr(threshold, true);
    // Built by hand to fix the kind of control: buttons mode gets a value button, knobs and
    // sliders both get a tracker. The two branches need the casts because the conditional operator
    // wants one common type.
    YControl* thresholdControl =
        mode == kButtons
            ? static_cast<YControl*>(new YValueButton(more, YString("Threshold"), scaled, OwnsValue))
            : static_cast<YControl*>(new YTracker(more, YString("Threshold"), scaled, OwnsValue));
    thresholdControl->SetHelp(YTranslate(YString(
        "<name>Maximize</name> counts each input sample as 0 or 1 by whether it exceeds the threshold, which "
        "gives fast and sharp transitions.")));
    more->Layouts.back()->AddControl(thresholdControl);
    ValueControls.push_back(thresholdControl);

    Gap(page);
    // AddProjectionPanel uses the page's last layout, so a fresh top layout is created after the
    // gap to receive the panel.
    new YLayoutTop(page);
    FollowerProjection = AddProjectionPanel(page, m.FollowerProject, m.FollowerPhase, m.FollowerIntervalSize);
}

// --- Envelope -------------------------------------------------------------------------------------------

void LFOEditor::BuildEnvelopePage(YControl* page)
{
    Adapter::YLFO& m = *Modulator;
    const int32_t mode = m_editorMode;
    // Knobs mode starts without this grid: the modulation knob and the mode selector are placed
    // first and a six-column grid follows them. The other modes use one grid of four columns from
    // the start, in which both controls span three cells.
    auto* grid = mode == kKnobs ? nullptr : new YLayoutGrid(page, 4, 0);
    Span(page,
         AddValue(page, new YValuePercents(Bind(m.EnvelopeLFOModulation), 0.0, 1.0), 0.0, "LFO modulation",
                  "LFOAmount", &m.EnvelopeLFOModulation,
                  "<name>LFO modulation</name>: 0 % uses the envelope only, 100 % works as the Normal mode."),
         3, mode);
    auto* trigger =
        new YSelector(page, YString("Mode"), new YLFOEnvelopeModeValue(YBindEnumField(m.EnvelopeTrigger)),
                      SelectorOwnsValue);
    // The trigger decides whether the thresholds and the RMS length can be used, so a change has
    // to reach Actualise through this handler.
    trigger->OnChange.AddHandler(this, &LFOEditor::OnEnvelopeModeChange);
    page->AddLabeledControl(Text("Mode"), trigger);
    if (mode == kKnobs)
        new YLayoutGrid(page, 6, 0);
    else
        Span(page, trigger, 3, mode);

    // The two thresholds differ only in field and texts. Their defaults come from the descriptor,
    // and the final true selects the square scale, which gives low levels more room.
    auto level = [&](YPluginParameterDescriptor& d, const char* label, const char* id, const char* help)
    {
        return AddValue(page, new YValueVolume(Bind(d), 0.0, 1.0), d.number.defaultValue, label, id, &d, help,
                        true);
    };
    // This pointer and the next two are kept so that Actualise can switch the controls with the
    // trigger. The constructor calls Actualise at its end, which sets their first state.
    ThresholdOnControl = level(m.EnvelopeThresholdOn, "Threshold On", "Threshold On",
                               "<name>Threshold On</name> is the level that starts the envelope, like a "
                               "note-on.");
    ThresholdOffControl = level(m.EnvelopeThresholdOff, "Threshold Off", "Threshold Off",
                                "<name>Threshold Off</name>: after a start the envelope holds its sustain "
                                "until the level falls below this threshold, then it releases.");
    EnvelopeRMSControl =
        AddValue(page, new YValueTimeMS(Bind(m.EnvelopeRMSLength), 0.0, 0.1),
                 m.EnvelopeRMSLength.number.defaultValue, "RMS length", "RMSLength", &m.EnvelopeRMSLength,
                 "<name>RMS length</name> smooths the input so that single peaks do not start "
                 "and stop the envelope; longer windows delay more.",
                 true);
    // Starts a new row so that the action switchers do not continue the row of the thresholds. By
    // now the last layout is a grid in each editor mode; the cast is needed because Layouts holds
    // the base type.
    if (auto* rows = dynamic_cast<YLayoutGrid*>(page->Layouts.back().get()))
        rows->AddRow();
    (void)grid;

    // Both switchers offer the same choice of actions, so a note-off may start the envelope and a
    // note-on may release it. They differ in their default index, 0 for the trigger and 3 for the
    // release.
    auto action = [&](Adapter::YLFOEnvelopeAction& field, int32_t defaultIndex, const char* id,
                      const char* label, const char* help)
    {
        auto* value = new YLFOEnvelopeActionValue(YBindEnumField(field), defaultIndex);
        auto* switcher = new YSwitcher(page, YString(id), value, OwnsValue);
        switcher->SetHelp(YTranslate(YString(help)));
        page->AddLabeledControl(Text(label), switcher);
    };
    action(
        m.ActionOnTrigger, 0, "ActionOn", "Action ON",
        "<name>Action ON</name>: what a note-on does. Start single starts once until all keys are released "
        "(MIDI only); Start restarts smoothly from the attack at the current value; Start forced restarts "
        "from the very beginning; Ignore does nothing; the stop actions release instead.");
    action(m.ActionOnRelease, 3, "ActionOff", "Action OFF",
           "<name>Action OFF</name>: what a note-off does. Stop single releases once at the last key (MIDI "
           "only); Stop releases at every key; Ignore does nothing; the start actions start instead.");

    AddSideChainCheckBox(page);
    Gap(page);
    auto* client = new YLayoutVertical(page);
    // The shape editor is given buttons when the window shows knobs; the other two modes are
    // passed on unchanged.
    ADSREditor = new YADSREditor(page, YString("Envelope.ADSR"), &m.Envelope,
                                 mode == kKnobs ? kButtons : mode, nullptr);
    ADSREditor->SetCaption(YTranslate(YString("Shape")), int32_t(YCaptionType::Normal));
    // The envelope has presets of its own, separate from those of the whole modulator in the
    // caption bar.
    ADSREditor->SetPresetManager(&m.EnvelopePresetManager);
    client->AddControl(ADSREditor);
    auto* spacer = new YSpacer(page, YString("Spacer"), 10, 10);
    spacer->LayoutRatio.y = 0;
    client->AddControl(spacer);
    // No new top layout here, unlike on the other pages: the last layout is the vertical one
    // above, so the panel lands below the shape editor and the spacer.
    EnvelopeProjection = AddProjectionPanel(page, m.EnvelopeProject, m.EnvelopePhase, m.EnvelopeIntervalSize);
}

// --- Random ---------------------------------------------------------------------------------------------

void LFOEditor::BuildRandomPage(YControl* page)
{
    Adapter::YLFO& m = *Modulator;
    // Four columns in each editor mode; this page does not depend on the mode for its grid.
    new YLayoutGrid(page, 4, 0);
    auto* randomMode = new YSwitcher(page, YString("Mode"),
                                     new YLFORandomModeValue(YBindEnumField(m.RandomMode)), OwnsValue);
    randomMode->SetHelp(YTranslate(YString(
        "<name>Mode</name>: Smooth is a continuous random curve whose roundness Smoothness sets (0 % joins "
        "the "
        "random points with lines, 100 % is a fully smooth curve); Steps changes in steps and quantises to "
        "as many levels as Smoothness has percent (at least 2; 100 % does not quantise).")));
    page->AddLabeledControl(Text("Mode"), randomMode);
    AddValue(
        page, new YValuePercents(Bind(m.RandomizerLFOModulation), 0.0, 1.0), 0.0, "LFO modulation",
        "LFOAmount", &m.RandomizerLFOModulation,
        "<name>LFO modulation</name>: 0 % uses the random generator only, 100 % works as the Normal mode.");
    // Going by the help text of the check box below, 100 % doubles the rate and 200 % quadruples
    // it. A stored 1.0 thus means twice the rate, -1.0 half of it, and the upper limit of 10.0
    // means 1024 times.
    AddValue(page, new YValuePercents(Bind(m.RandomizerSpeed), -10.0, 10.0), 0.0, "Speed", "Speed",
             &m.RandomizerSpeed,
             "<name>Speed</name> of the random changes relative to the host tempo; 0 % follows the tempo.");
    // Its meaning depends on the mode, so the help of the Mode switcher explains it and null is
    // passed here. In Steps a stored 0.25 gives 25 levels, 0.01 is raised to the minimum of 2, and
    // the default 1.0 does not quantise.
    AddValue(page, new YValuePercents(Bind(m.RandomizerSmoothness), 0.0, 1.0), 1.0, "Smoothness",
             "Smoothness", &m.RandomizerSmoothness, nullptr);

    auto* follow = new YCheckBox(page, YString("SyncToLFO"),
                                 YContent(YString("Synchronize to LFO"), kCentred), BoolByte(m.SyncToLFO));
    follow->SetHelp(
        YTranslate(YString("<name>Synchronize to LFO</name>: the random sequence follows the rate of the "
                           "Normal mode (and so the "
                           "host); Speed still applies, +100 % doubling and +200 % quadrupling the rate.")));
    (new YLayoutTop(page))->AddControl(follow);
    Gap(page);
    // As on the follower page, this layout is there to receive the projection panel.
    new YLayoutTop(page);
    RandomProjection = AddProjectionPanel(page, m.RandomProject, m.RandomizerPhase, m.RandomizerIntervalSize);
}

// --- Pitch ----------------------------------------------------------------------------------------------

void LFOEditor::BuildPitchPage(YControl* page)
{
    Adapter::YLFO& m = *Modulator;
    const int32_t mode = m_editorMode;
    new YLayoutGrid(page, mode == kKnobs ? 6 : 4, 0);
    Span(page,
         AddValue(page, new YValuePercents(Bind(m.PitchLFOModulation), 0.0, 1.0), 0.0, "LFO modulation",
                  "LFOAmount", &m.PitchLFOModulation,
                  "<name>LFO modulation</name>: 0 % uses the pitch detector only, 100 % works as the Normal "
                  "mode."),
         3, mode);
    // Takes the parent as an argument because the page and the detector panel below both use it.
    // The range is 20 Hz to 20 kHz in either place; only the defaults differ.
    auto frequency = [&](YControl* parent, YPluginParameterDescriptor& d, double defaultValue,
                         const char* label, const char* id, const char* help)
    {
        return AddValue(parent,
                        new YValueFrequencyLog(Bind(d), Adapter::YLFO::Log20Hz, Adapter::YLFO::Log20kHz),
                        defaultValue, label, id, &d, help);
    };
    frequency(page, m.PitchMinFrequency, Adapter::YLFO::Log20Hz, "Min frequency", "MinFrequency",
              "<name>Min frequency</name>: the detected frequency that gives the targets their minimum.");
    frequency(page, m.PitchMaxFrequency, Adapter::YLFO::Log20kHz, "Max frequency", "MaxFrequency",
              "<name>Max frequency</name>: the detected frequency that gives the targets their maximum.");
    AddSideChainCheckBox(page);

    YControl* shift = AddFramedPanel(page, "Shift", "Shift", int32_t(YCaptionType::Small),
                                     "Shifts the detected frequency, by the same means in different units.");
    new YLayoutGrid(shift, mode == kSliders ? 2 : 6, 0);
    for (auto [description, label, id, limit] :
         {std::tuple{&m.PitchShiftOctaves, "Octaves", "Octaves", 10},
          std::tuple{&m.PitchShiftSemitones, "Semitones", "Semitones", 24}})
    {
        // Whole-number settings live in the descriptor's integer member, so Bind does not fit. The
        // units overlap: 12 semitones shift as far as 1 octave, and 100 cents as far as 1
        // semitone.
        auto* value = new YValueInt(YValueRef<int>(&description->integer.value), -limit, limit);
        value->SetFormat(YString("{+0}"));
        AddValue(shift, value, 0.0, label, id, description, nullptr);
    }
    auto* cents = new YValueDouble(Bind(m.PitchShiftCents), -100.0, 100.0);
    cents->SetFormat(YString("{+0.1}"));
    AddValue(shift, cents, 0.0, "Cents", "Cents", &m.PitchShiftCents, nullptr);

    AutoTunePanel = AddFramedPanel(page, "Auto-tune", "Auto-tune", int32_t(YCaptionType::Small),
                                   "After detection the pitch can be pulled to the nearest note like an "
                                   "automatic tuner.");
    YContent enable = Text("Enable");
    enable.Edit().SetIcon(YParseStdIcon(YString("enable")));
    auto* tune = new YCaptionButtonEnable(YValueRef<bool>(&m.AutoTuneEnable), AutoTunePanel, true, enable);
    tune->help = YTranslate(YString("<name>Enable</name> switches the auto-tuner on or off."));
    AutoTunePanel->AddCaptionButton(tune);
    // Registered like the projection switches, so Actualise shows the right state after the
    // settings were replaced.
    m_switchButtons.emplace_back(tune, &m.AutoTuneEnable);
    new YLayoutGrid(AutoTunePanel, 4, 0);
    AddValue(AutoTunePanel, new YValuePercents(Bind(m.PitchAutoTuneSpeed), 0.0, 1.0), 0.5, "Speed", "Speed",
             &m.PitchAutoTuneSpeed, "<name>Speed</name>: how fast a changed note is corrected.");
    AddValue(AutoTunePanel, new YValuePercents(Bind(m.PitchAutoTuneDepth), 0.0, 1.0), 0.5, "Depth", "Depth",
             &m.PitchAutoTuneDepth,
             "<name>Depth</name>: 100 % is exactly in tune, less tolerates deviations.");

    YControl* detector = AddFramedPanel(page, "Detector", "Detector", int32_t(YCaptionType::Small),
                                        "Settings of the pitch detection for the material at hand.");
    detector->Flags.Set(Collapsable);
    detector->SetCollapsed(true);
    new YLayoutGrid(detector, 4, 0);
    // These limits reject, while the two at the top of the page map. With the default of 50 Hz a
    // detected 30 Hz counts as an error, even though the mapping range begins at 20 Hz.
    frequency(detector, m.PitchMinRecognizedFrequency, Adapter::YLFO::Log50Hz, "Min frequency",
              "MinFrequencyRec", "<name>Min frequency</name>: lower detected frequencies count as errors.");
    frequency(detector, m.PitchMaxRecognizedFrequency, Adapter::YLFO::Log2kHz, "Max frequency",
              "MaxFrequencyRec", "<name>Max frequency</name>: higher detected frequencies count as errors.");
    YPluginParameterDescriptor& stabilization = m.PitchStabilization;
    // The descriptor may state its range in either direction, while the value gets the smaller
    // number first. A minimum of 0.5 with a maximum of 0.01 would give the range 0.01 to 0.5.
    const double low = std::min(stabilization.number.minimum, stabilization.number.maximum);
    const double high = std::max(stabilization.number.minimum, stabilization.number.maximum);
    AddValue(detector, new YValueTimeMS(Bind(stabilization), low, high), stabilization.number.defaultValue,
             "Stabilization", "Stabilization", &stabilization,
             "<name>Stabilization</name>: how quickly the pitch may make bigger changes.");
    // The default is read from the descriptor, as for the other detector settings apart from the
    // two frequencies, so a changed descriptor default carries over to the control without an edit
    // here.
    AddValue(detector, new YValuePercents(Bind(m.PitchSpeed), 0.0, 1.0), m.PitchSpeed.number.defaultValue,
             "Speed", "Speed", &m.PitchSpeed, "<name>Speed</name>: how quickly the pitch may change.");
    AddValue(detector, new YValuePercents(Bind(m.PitchDetectionAccuracy), 0.0, 1.0),
             m.PitchDetectionAccuracy.number.defaultValue, "Accuracy", "Accuracy", &m.PitchDetectionAccuracy,
             "<name>Accuracy</name> against processing cost.");
    AddValue(detector, new YValueVolume(Bind(m.PitchThreshold), 0.0, 1.0),
             m.PitchThreshold.number.defaultValue, "Threshold", "Threshold", &m.PitchThreshold,
             "<name>Threshold</name>: the minimum input level at which the pitch may change.");
}
