// LFOEditor: building the window and its caption buttons; randomization with undo, clipboard, refresh.
#include "effectbase/editors/modulators/LFOEditor.h"

#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "effectbase/YEffectEnumNames.h"
#include "effectbase/editors/YDynamicsProcessorAdvancedSettings.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/editors/equalizer/YEqualizerEditor.h"
#include "effectbase/editors/graphs/YADSREditor.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/lists/YListBox.h"
#include "gui/lists/YStringListBoxItem.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/tabs/YContainerWithTabSet.h"
#include "gui/windows/YWindows.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueEnum.h"

#include <algorithm>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
// Builds the window of one modulator and handles what acts on the modulator as a whole:
// randomization with undo, copy and paste, loaded presets, and the mode and rate tabs. The
// constructor makes the caption buttons, the target panel and the mode pages, then brings the
// controls in line with the modulator. Controls write straight into the modulator's fields, so
// after its settings are replaced the handlers call Refresh, which rebuilds the target section and
// reads the values back through Actualise.
constexpr uint8_t kCentred = 24;
constexpr uint32_t kShift = 64;
const char* const kModes[] = {"Normal", "Follower", "Envelope", "Random", "Pitch"};

// A null text gives an icon without a caption, as the copy and paste buttons use it; other text is
// translated first.
YContent IconText(const char* icon, const char* text)
{
    YContent content(text != nullptr ? YTranslate(YString(text)) : YString(), kCentred);
    content.Edit().SetIcon(YParseStdIcon(YString(icon)));
    return content;
}
} // namespace

LFOEditor::LFOEditor(int32_t index, Adapter::YLFO& modulator, Adapter& plugin)
    : YTargetListWindow(
          YString("Modulator_Editor_") + YString::FromInteger(index + 1),
          YTranslate(YString("Modulator ")) + YString::FromInteger(index + 1), modulator, plugin,
          {"Modulator_TransformationShape", "There must be at least one parameter for each modulator.",
           "<name>Add</name> adds a target parameter; the learn function of the modulator button "
           "is the alternative."},
          true)
    , Index(index)
    , Modulator(&modulator)
    , UndoStore("Modulator")
{
    Tags.SetValue(0, index);
    SetHelp(YModuleHelp("F_Modulator"));
    // Has to be set before the pages are built, because they choose grid widths and control kinds
    // from it. A value outside 0 to 2 moves to the nearer end, so 5 would become 2.
    m_editorMode = std::clamp(YEditorMode, 0, 2);
    Flags.Clear(SaveSubcontrolState);
    MinimalClientSize.x = 300;

    BuildCaptionButtons();
    BuildTargetPanel();

    ModeContainer = new YContainerWithTabSet(this, YString("LFOMode"), false, true);
    ModeContainer->tabSet->SetFont(4);
    ModeContainer->tabSet->SetHelp(YTranslate(
        YString("<name>Mode</name> selects the source of the modulation: Normal is an oscillator, Follower "
                "follows the input level, Envelope plays an envelope started by MIDI notes or the input "
                "level, Random is a repeatable random sequence and Pitch follows the input's pitch.")));
    ModeContainer->OnChange.AddHandler(this, &LFOEditor::OnModeChange);
    // The order of these five calls fixes the tab indices, and OnModeChange casts the index
    // straight to the mode. Follower, added second, is tab 1 and so mode 1; a page inserted in
    // between would shift the modes after it.
    BuildNormalPage(AddModePage("Normal", "The modulator works as a traditional low-frequency oscillator."));
    BuildFollowerPage(AddModePage("Follower", "The modulator follows the input level."));
    BuildEnvelopePage(
        AddModePage("Envelope", "Arbitrary envelopes from input MIDI or from the analysed input level."));
    BuildRandomPage(AddModePage(
        "Random", "A pseudorandom sequence that is the same every time; changing Speed changes the whole "
                  "sequence."));
    BuildPitchPage(AddModePage("Pitch", "The modulator detects the input pitch."));

    auto* row = new YLayoutHorizontal(this);
    row->AddControl(ModeContainer);
    row->AddControl(ParametersPanel);
    ParametersPanel->LayoutRatio.y = 100;

    m_modeTab = std::clamp(int32_t(modulator.Mode), 0, 4);
    ModeContainer->tabSet->SetSelectedValue(YValueRef<int32_t>(&m_modeTab), false);
    UpdateParameterSettings(true);
    Actualise();
}

LFOEditor::~LFOEditor()
{
    // m_equalizerPart is declared after AdvancedSettings, so implicit destruction would delete the
    // equalizer part first, while the advanced window built on it still exists. The explicit reset
    // reverses that order.
    AdvancedSettings.reset();
    // The controls that show the member values go before the values do.
    DeleteChildren(0);
    ClearCaptionButtons();
}

YControl* LFOEditor::AddModePage(const char* id, const char* help)
{
    auto* page = new YPanel(ModeContainer->pageArea, YString(id), false);
    page->SetHelp(YTranslate(YString(help)));
    ModeContainer->AddTab(YContent(YTranslate(YString(id)), kCentred), page);
    return page;
}

void LFOEditor::BuildCaptionButtons()
{
    Adapter::YLFO& m = *Modulator;
    EnableButton = new YCaptionButtonEnable(YValueRef<bool>(&m.Enabled.boolean.value), nullptr, true,
                                            IconText("enable", "Enable"));
    // The click handler belongs to the plug-in, not to this window, so the button carries the
    // modulator's index in tag 0.
    EnableButton->tags.SetValue(0, Index);
    EnableButton->OnClick.AddHandler(Plugin, &Adapter::OnModulatorEnableClick);
    AddCaptionButton(EnableButton);

    auto* random = new YCaptionButton(YString("random"), IconText("randomize", "Random"), false);
    random->help = YTranslate(YString(
        "<name>Random</name> generates random settings from the modulator's presets. Presets and "
        "randomization leave the list of target parameters untouched. Hold Shift to undo the previous "
        "randomization."));
    random->flags.Set(YCaptionButton::StyleOption);
    random->OnClick.AddHandler(this, &LFOEditor::OnRandom);
    AddCaptionButton(random);

    // Presets that cannot be named (no module, so no data folders) leave the window without its bar.
    YGuard("LFOEditor::CreatePresetBar", [&] { m.PresetManager.CreatePresetBar(this, 1, false); });
    // Attached outside the guard, so the window follows loaded presets even when the bar could not
    // be made.
    m.PresetManager.OnPresetLoaded.AddHandler(this, &LFOEditor::OnPresetLoaded);

    auto* copy = new YCaptionButton(YString("ModulatorCopy"), IconText("clipboardcopy", nullptr), false);
    copy->OnClick.AddHandler(this, &LFOEditor::OnCopy);
    AddCaptionButton(copy);
    auto* paste = new YCaptionButton(YString("ModulatorPaste"), IconText("clipboardpaste", nullptr), false);
    paste->flags.Set(YCaptionButton::StyleOption);
    paste->OnClick.AddHandler(this, &LFOEditor::OnPaste);
    AddCaptionButton(paste);

    auto* read = new YCaptionButton(YString("AutomationR"), YContent(YString(" R "), kCentred), true,
                                    YValueRef<bool>(&m.AutomationR));
    read->help = YTranslate(YString("<name>Automation read</name> replays the recorded modulation value "
                                    "instead of the modulator's own."));
    AddCaptionButton(read);
    auto* write = new YCaptionButton(YString("AutomationW"), YContent(YString(" W "), kCentred), true,
                                     YValueRef<bool>(&m.AutomationW));
    write->help = YTranslate(YString("<name>Automation write</name> records the modulation value."));
    AddCaptionButton(write);
}

void LFOEditor::Actualise()
{
    for (YControl* control : ValueControls)
        control->Actualise();
    const bool audio = Modulator->EnvelopeTrigger == Adapter::YLFOEnvelopeMode::Audio;
    // These pointers can be null, since AddValue returns null when no control was made.
    for (YControl* control : {ThresholdOnControl, ThresholdOffControl, EnvelopeRMSControl})
        if (control != nullptr)
            control->SetEnabled(audio);
    if (RateContainer != nullptr)
    {
        m_rateTab = Modulator->HostSync.enabled ? 1 : 0;
        RateContainer->tabSet->SetSelectedValue(YValueRef<int32_t>(&m_rateTab), false);
        RateContainer->tabSet->Actualise();
    }
    // The caption buttons are not in ValueControls, so their look is set here from the modulator's
    // flags, which a preset, a paste or an undo may have changed.
    for (auto& [button, flag] : m_switchButtons)
    {
        button->SetValue(*flag);
        button->Update();
    }
    m_sideChain = Modulator->SideChain.boolean.value ? 1 : 0;
    m_restoreWhenDisabled = Modulator->RestoreWhenDisabled ? 1 : 0;
    Invalidate();
}

void LFOEditor::Refresh()
{
    UpdateParameterSettings(true);
    Actualise();
    // The two graph editors are not in ValueControls either, so Actualise above does not reach
    // them.
    if (SignalEditor != nullptr)
        SignalEditor->Actualise();
    if (ADSREditor != nullptr)
        ADSREditor->Actualise();
    m_modeTab = std::clamp(int32_t(Modulator->Mode), 0, 4);
    ModeContainer->tabSet->SetSelectedValue(YValueRef<int32_t>(&m_modeTab), false);
    RecomputeLayout();
}

// --- Caption buttons ------------------------------------------------------------------------------------

void LFOEditor::OnRandom(YOnItemParams<YCaptionButton*>*)
{
    YWindowSystem* system = YGetWindowSystem();
    const bool shift = system != nullptr && (system->GetModifierKeys() & kShift) != 0;
    if (shift)
    {
        if (!UndoAvailable)
            return;
        UndoAvailable = false;
        // Read before the settings are replaced, because the kept settings carry their own switch
        // and would hide whether the modulator was running.
        const bool wasOn = Modulator->IsEnabled();
        {
            YLocker processing(Plugin->processingLock);
            YLocker targets(Plugin->ModulatorTargetLock());
            // A running modulator first gives its targets their values back, as switching it off does:
            // the kept settings bring their own targets and the values those had before.
            if (wasOn)
                Modulator->RestoreTargetValues();
            // With 0 as the first field Store reads the settings back out of UndoStore; with 1, as
            // further down, it writes them into it.
            YStoreContext context{0, &UndoStore};
            Modulator->Store(context, true);
        }
        // The host hears of the restored values and of the switch.
        if (wasOn || Modulator->IsEnabled())
            Plugin->SendAllAutomation();
        // The kept settings bring their own switch, which the editor's check box shows.
        Plugin->ShowModulatorEnabled(Index);
        Refresh();
        return;
    }
    // There is one step of undo: after two randomizations in a row, Shift brings back the result
    // of the first, not the settings from before it. The copy is taken before anything is drawn,
    // so it stays available if the generation fails.
    UndoStore.Clear();
    YStoreContext context{1, &UndoStore};
    Modulator->Store(context, true);
    UndoAvailable = true;
    YGuardGUI("LFOEditor::OnRandom", this, [&] { Modulator->PresetManager.GenerateRandomSettings(); });
}

void LFOEditor::OnCopy(YOnItemParams<YCaptionButton*>*)
{
    YGuardGUI("LFOEditor::OnCopy", this, [&] { Modulator->CopyToClipboard(); });
}

void LFOEditor::OnPaste(YOnItemParams<YCaptionButton*>*)
{
    // Stays false when the paste throws, because the assignment after it is then skipped. The
    // window and the plug-in's modulator buttons are refreshed only after a paste that went
    // through.
    bool pasted = false;
    YGuardGUI("LFOEditor::OnPaste", this,
              [&]
              {
                  Modulator->PasteFromClipboard();
                  pasted = true;
              });
    if (pasted)
    {
        Refresh();
        Plugin->UpdateModulatorButtons();
    }
}

void LFOEditor::OnPresetLoaded(YOnNotifyParams*)
{
    Refresh();
}

void LFOEditor::OnModeChange(YOnNotifyParams*)
{
    // An index outside the five tabs, such as -1 for no selection, leaves the mode as it was.
    const int32_t tab = ModeContainer->tabSet->GetSelectedIndex();
    if (tab >= 0 && tab < int32_t(std::size(kModes)))
        Modulator->Mode = Adapter::YLFOMode(tab);
}

void LFOEditor::OnRateModeChange(YOnNotifyParams*)
{
    Modulator->HostSync.enabled = RateContainer->tabSet->GetSelectedIndex() > 0;
    // The switch is written directly into the field, so the factor has to be recomputed after it,
    // and the host is told separately through the adapter of the synchronization panel. If no
    // adapter is found, nothing is sent.
    Modulator->HostSync.UpdateFactor();
    if (YAudioPlugin::AutomationAdapter* adapter = Plugin->FindDescriptorAdapter(Modulator->HostSync.panel))
        adapter->SendAllAutomation();
}

void LFOEditor::OnSyncChange(YOnNotifyParams*)
{
    Actualise();
}

void LFOEditor::OnEnvelopeModeChange(YOnNotifyParams*)
{
    // Another trigger changes which controls apply; Actualise enables or disables the thresholds
    // and the RMS length to match.
    Actualise();
}

void LFOEditor::OnFollowerTimingChange(YOnNotifyParams*)
{
    // Shared by the four timing controls of the follower page and the advanced window. Code that
    // takes both locks has to keep this order, editor before processing, or two threads could
    // block each other.
    YLocker editor(Plugin->editorLock);
    YLocker processing(Plugin->processingLock);
    Modulator->SnapshotFollower();
}

void LFOEditor::OnAdvancedDetectorSettings(YOnClickParams*)
{
    Adapter::YLFO& m = *Modulator;
    // Made on first use and then kept, so a window opened later works on the same part.
    if (m_equalizerPart == nullptr)
        m_equalizerPart = std::make_unique<YEqualizerEditor>(m.FollowerSideChain.equalizer, nullptr);
    auto window = std::make_unique<YDynamicsProcessorAdvancedSettings>(
        m.FollowerShapes, m.FollowerDetector, m.FollowerSideChain, *m_equalizerPart,
        YTranslate(YString("Advanced settings")), YString("AdvancedDetectorSettings"));
    window->OnSettingsChanged.AddHandler(this, &LFOEditor::OnFollowerTimingChange);
    AdvancedSettings = std::move(window);
    AdvancedSettings->SetOwnerWindow(this);
    AdvancedSettings->ShowWindow();
}
