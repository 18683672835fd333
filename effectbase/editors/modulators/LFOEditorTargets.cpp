// LFOEditor: the target panel "LFOParameters": its preset bar, "RestoreWhenDisabled" and the shared list.
#include "core/YException.h"
#include "effectbase/editors/modulators/LFOEditor.h"
#include "effectbase/parameters/YParameterToEdit.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/lists/YListBox.h"
#include "gui/lists/YStringListBoxItem.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "text/locale/YTranslationDictionary.h"

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Builds the panel from top to bottom: preset bar, restore box, target list, then a settings
// container with the parameter button and the range controls. BuildTargetList has to run before
// TargetList is used, and BuildRangeControls before the loop that gathers the value controls.
void LFOEditor::BuildTargetPanel()
{
    Adapter::YLFO& m = *Modulator;
    auto* panel = new YPanel(this, YString("LFOParameters"), true);
    ParametersPanel = panel;
    panel->LayoutRatio.x = 0;
    panel->SetCaption(YTranslate(YString("Parameters")), int32_t(YCaptionType::Normal));
    panel->SetHelp(YTranslate(
        YString("<name>Parameters</name> sets how the modulator gives values to its target parameters.")));
    // The handler below is attached outside the guard, so it does not depend on the bar having
    // been created.
    YGuard("LFOEditor::CreatePresetBar", [&] { m.TargetListPresetManager.CreatePresetBar(panel, 1, false); });
    m.TargetListPresetManager.OnPresetLoaded.AddHandler(this, &LFOEditor::OnPresetLoaded);

    m_restoreWhenDisabled = m.RestoreWhenDisabled ? 1 : 0;
    // The box writes through a char pointer laid over the bool, which only works while both take
    // one byte.
    static_assert(sizeof(bool) == 1, "the flag is shown as a check box byte");
    auto* restore = new YCheckBox(panel, YString("RestoreWhenDisabled"),
                                  YContent(YString("Restore original values when disabled"), 24),
                                  YValueRef<char>(reinterpret_cast<char*>(&m.RestoreWhenDisabled)));
    restore->SetHelp(YTranslate(YString(
        "Normally a manual switch-off restores the targets' original values; this option also restores "
        "them when automation or modulation switches the modulator off.")));
    (new YLayoutTop(panel))->AddControl(restore);

    BuildTargetList(panel);
    // The list takes the panel's spare height: kept at its minimal height it would show a single row.
    TargetList->MinVisibleRows = 8;

    auto* client = new YLayoutVertical(panel);
    client->AddControl(TargetList);
    auto* settings = new YContainer(panel, YString("ParameterSettings"));
    // With no vertical share of its own, the settings area leaves the spare height to the list.
    settings->LayoutRatio.y = 0;
    client->AddControl(settings);
    new YLayoutGrid(settings, 2, 0);

    BuildParameterButton(settings);
    BuildRangeControls(settings, m_editorMode);
    // Controls that were not built are null and are skipped, so this loop never puts a null into
    // ValueControls.
    for (YControl* control : {ValueControl, MaxValueControl, DepthControl})
        if (control != nullptr)
            ValueControls.push_back(control);
}

// Writes the stored value back when a target is removed or had been enabled. A negative
// ValueBackup means there is nothing to write: with removed set, 0.25 is written back, 0.0 is too,
// and -1 leaves the parameter as it is.
void LFOEditor::LeaveParameter(Adapter::YLFOParameter& target, bool removed, bool wasEnabled)
{
    if ((removed || wasEnabled) && target.ValueBackup >= 0.0)
        Plugin->SetParameter(target.ParameterIndex, false, target.ValueBackup);
}
