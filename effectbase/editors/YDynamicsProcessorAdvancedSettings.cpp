// YDynamicsProcessorAdvancedSettings: building the window and forwarding its changes.
#include "effectbase/editors/YDynamicsProcessorAdvancedSettings.h"

#include "dsp/dynamics/YFollowerSideChain.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/editors/equalizer/YEqualizerEditor.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/values/YSwitcher.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueList.h"

namespace
{
constexpr int32_t kTextStyle = 24;
using Processor = YDynamicsProcessorFollower::YAttackReleaseProcessor;

// These two laws are the ones that use a drawn shape; the answer decides whether a shape editor
// can be edited.
bool IsCustom(int32_t mode)
{
    return mode == Processor::Custom || mode == Processor::CustomLogarithmic;
}
} // namespace

YDynamicsProcessorAdvancedSettings::YDynamicsProcessorAdvancedSettings(
    Processor& processor_, YDynamicsProcessorFollower& settings_, YFollowerSideChain& sideChain_,
    YEqualizerEditor& equalizerPart, const YString& caption, const YString& id)
    : YWindow(nullptr, id, YTranslate(caption), 1)
    , processor(processor_)
    , settings(settings_)
    , sideChain(sideChain_)
{
    YDialogButtons::Create(buttons, this, false);
    SetHelp(YTranslate(YString(
        "<name>Advanced settings</name> contains more esoteric and advanced settings of the level detector. "
        "These include various kinds of detector signal preprocessing, attack & release responses and custom "
        "shapes, etc.")));
    // The check boxes bind to char while the settings are bool, so the window works on byte
    // copies. They are filled before the boxes are made, and the index of each setting must match
    // the one in Apply, which writes them back.
    m_flags[0] = settings.TrueRMS ? 1 : 0;
    m_flags[1] = settings.TrueHold ? 1 : 0;
    m_flags[2] = sideChain.psychoAcousticPrefiltering ? 1 : 0;
    m_flags[3] = sideChain.spectralSmoothing ? 1 : 0;

    auto* row = new YLayoutHorizontal(this);
    auto* left = new YPanel(this, YString("left"));
    left->ControlType = int32_t(YControlType::NoBackground);
    row->AddControl(left);
    auto* eqPanel = new YPanel(this, YString("SideChainEq"), true);
    row->AddControl(eqPanel);

    auto* rms = new YPanel(left, YString("RMS"), true);
    rms->SetCaption(YTranslate(YString("Signal level detector")), int32_t(YCaptionType::Normal));
    (new YLayoutTop(left))->AddControl(rms);
    // AddCheck places its box in the panel's last layout, so the grid has to exist before the
    // first call.
    new YLayoutGrid(rms, 1, 0);
    // The help texts are the documentation texts of the four settings.
    AddCheck(rms, "TrueRMS", "True RMS", m_flags[0], "D_TrueRMS");
    AddCheck(rms, "TrueHold", "True hold", m_flags[1], "D_TrueHold");
    // The one check with an explanation, which makes AddCheck choose the box with the info text.
    AddCheck(rms, "DynamicsPsychoAcousticPrefiltering", "Psycho-acoustic prefiltering", m_flags[2],
             "D_PsychoAcousticPrefiltering", "Weights the detector signal the way the ear hears loudness.");
    AddCheck(rms, "ThreePhaseFiltering", "Spectral smoothing", m_flags[3], "D_SpectralSmoothing");

    auto* detector = new YPanel(left, YString("EnvelopeDetector"), true);
    detector->SetCaption(YTranslate(YString("Envelope detector")), int32_t(YCaptionType::Normal));
    left->SetClientControl(detector);
    new YLayoutGrid(detector, 2, 0);
    // Names are added in mode order, so the index in the list is the mode number that the
    // switchers store. Both switchers use this one list.
    for (int m = 0; m < Processor::ModeCount; ++m)
        m_modeNames.Add(Processor::GetModeName(m));
    using ModeValue = YValueList<YString, const YStringList&, int>;
    struct ModeRow
    {
        const char* id;
        const char* label;
        // Points at the setting itself: a switcher writes the mode straight into it, so Apply has
        // nothing to copy for the two laws.
        int32_t* mode;
        const char* help;
    };
    const ModeRow modes[2] = {
        {"AttackMode", "Attack shape", &settings.AttackMode, "D_AttackShape"},
        {"ReleaseMode", "Release shape", &settings.ReleaseMode, "D_ReleaseShape"},
    };
    for (const ModeRow& m : modes)
    {
        auto* value = new ModeValue(m_modeNames, YValueRef<int32_t>(m.mode), Processor::ModeCount);
        value->SetName(YString(m.id));
        // The value made above is handed over with OwnsValue, so it is not deleted here.
        auto* switcher = new YSwitcher(detector, YString(m.id), value, OwnsValue, true);
        detector->AddLabeledControl(YContent(YTranslate(YString(m.label)), kTextStyle), switcher);
        switcher->SetHelp(YModuleHelp(YString(m.help)));
        switcher->OnChange.AddHandler(this, &YDynamicsProcessorAdvancedSettings::OnControlChanged);
    }
    // As with the grid of checks, this panel needs its layout before AddShapeEditor is called,
    // which adds to the last one.
    auto* shapes = new YPanel(detector, YString("Shapes"));
    shapes->ControlType = int32_t(YControlType::NoBackground);
    detector->SetClientControl(shapes);
    new YLayoutHorizontal(shapes);
    // The custom shapes belong to the processor, while the laws that select them belong to the
    // settings; both are edited in place.
    attackEditor = AddShapeEditor(shapes, "AttackShape", "Custom attack shape", attackGraph,
                                  processor.CustomAttackShape);
    releaseEditor = AddShapeEditor(shapes, "ReleaseShape", "Custom release shape", releaseGraph,
                                   processor.CustomReleaseShape);

    eqPanel->SetCaption(YTranslate(YString("Side-chain equalizer")), int32_t(YCaptionType::Normal));
    equalizerEditor = equalizerPart.CreateEditor(eqPanel);
    equalizerEditor->MinimalClientSize = {300, 300};
    eqPanel->SetClientControl(equalizerEditor);
    YContent enable(YTranslate(YString("Enable")), kTextStyle);
    // Bound directly to the side chain's bool, so a click needs no byte copy and no Apply.
    equalizerButton =
        new YCaptionButton(YString("Enabled"), enable, true, YValueRef<bool>(&sideChain.equalizerEnabled));
    equalizerButton->help = YTranslate(
        YString("<name><img icon=enable> button</name> enables or disables the side-chain equalizer. It is "
                "disabled by default to lower CPU consumption."));
    equalizerButton->OnClick.AddHandler(this, &YDynamicsProcessorAdvancedSettings::OnEqualizerEnabled);
    eqPanel->AddCaptionButton(equalizerButton);
    // Comes last because it dereferences all three editors. It brings them to the initial state
    // without raising OnSettingsChanged.
    UpdateEnabledStates();
}

// The graphs are members and are destroyed before the YWindow base, whose child controls the
// editors are. Without the removal an editor would still refer to a graph that no longer exists.
YDynamicsProcessorAdvancedSettings::~YDynamicsProcessorAdvancedSettings()
{
    // The graphs go before the editors that show them would: take them out first.
    if (attackEditor != nullptr)
        attackEditor->RemoveGraph(&attackGraph);
    if (releaseEditor != nullptr)
        releaseEditor->RemoveGraph(&releaseGraph);
}

// `panel` must already have a layout. `state` is bound by reference and written by the box, so it
// has to be a member of the window, not a local.
void YDynamicsProcessorAdvancedSettings::AddCheck(YControl* panel, const char* id, const char* text,
                                                  char& state, const char* helpKey, const char* explanation)
{
    YCheckBox* box = explanation != nullptr
                         ? new YCheckBoxWithInfo(panel, YString(id), YTranslate(YString(text)),
                                                 YTranslate(YString(explanation)), YValueRef<char>(&state))
                         : new YCheckBox(panel, YString(id), YContent(YTranslate(YString(text)), kTextStyle),
                                         YValueRef<char>(&state));
    box->SetHelp(YModuleHelp(YString(helpKey)));
    box->OnChange.AddHandler(this, &YDynamicsProcessorAdvancedSettings::OnControlChanged);
    panel->Layouts.back()->AddControl(box);
}

// The graph is a member of the window and the shape belongs to the processor; this connects both
// to a new editor. `parent` must already have a layout.
YGraphEditor* YDynamicsProcessorAdvancedSettings::AddShapeEditor(YControl* parent, const char* id,
                                                                 const char* caption, YEnvelopeGraph& graph,
                                                                 YEnvelope& shape)
{
    auto* editor = new YGraphEditor(parent, YString(id));
    editor->SetCaption(YTranslate(YString(caption)), int32_t(YCaptionType::Small));
    editor->MinimalClientSize = {200, 200};
    graph.AttachData(&shape, false);
    // Connected after the data is attached, so an event raised by attaching would not reach
    // OnControlChanged while the window is still being built.
    graph.OnChange.AddHandler(this, &YDynamicsProcessorAdvancedSettings::OnControlChanged);
    editor->AddGraph(&graph, true);
    parent->Layouts.back()->AddControl(editor);
    return editor;
}

// Needs all three editors to exist. With the attack law Custom and a release law that is neither
// custom one, the attack editor can be edited and the release editor is disabled.
void YDynamicsProcessorAdvancedSettings::UpdateEnabledStates()
{
    attackEditor->SetEnabled(IsCustom(settings.AttackMode));
    releaseEditor->SetEnabled(IsCustom(settings.ReleaseMode));
    equalizerEditor->SetEnabled(sideChain.equalizerEnabled);
}

// Writes all four flags at each change, not just the one edited. The bytes are loaded in the
// constructor, so the window's state replaces a flag that was changed elsewhere in the meantime.
void YDynamicsProcessorAdvancedSettings::Apply()
{
    settings.TrueRMS = m_flags[0] != 0;
    settings.TrueHold = m_flags[1] != 0;
    sideChain.psychoAcousticPrefiltering = m_flags[2] != 0;
    sideChain.spectralSmoothing = m_flags[3] != 0;
}

void YDynamicsProcessorAdvancedSettings::Changed()
{
    // The parameters live on the stack for the duration of the call; a handler must not keep their
    // address. The sender is this window, not the control that was edited.
    YOnNotifyParams params;
    params.sender = this;
    OnSettingsChanged.Call(params);
}

// Shared by the check boxes, the switchers and the shape graphs. The order matters: the event
// comes last, so that an owner preparing the follower in its handler reads the new values. Ticking
// "True hold" sets m_flags[1] to 1, Apply turns TrueHold on, and then the owner hears of it.
void YDynamicsProcessorAdvancedSettings::OnControlChanged(YOnNotifyParams*)
{
    Apply();
    UpdateEnabledStates();
    Changed();
}

// The button has its own handler because its click event carries other parameters. The switch is
// already stored by the binding, so Apply is not called; the layout is recomputed before the owner
// is told.
void YDynamicsProcessorAdvancedSettings::OnEqualizerEnabled(YOnItemParams<YCaptionButton*>*)
{
    UpdateEnabledStates();
    RecomputeLayout();
    Changed();
}
