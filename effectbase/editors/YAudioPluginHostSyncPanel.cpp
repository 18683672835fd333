// YAudioPluginHostSyncPanel: the "Synchronization" panel of a host tempo synchroniser.
#include "effectbase/editors/YAudioPluginHostSyncPanel.h"

#include "effectbase/editors/YPluginParameters.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "plugin/YAudioPluginHostSync.h"
#include "text/locale/YTranslationDictionary.h"

#include <utility>

// Builds the panel that edits a tempo synchroniser: a check box for the switch, then a row each
// for length, type and, where there is one, phase. The controls work directly on members of sync
// and report changes to its OnParameterChanged, so sync has to stay alive as long as the panel is
// in use.
YControl* YAudioPluginHostSyncPanel::CreatePanel(YControl* editor, YAudioPluginHostSync& sync, int32_t kind)
{
    auto* panel = new YPanel(editor, "Synchronization", true);
    panel->SetCaption(YTranslate(sync.panel.name), 2);
    panel->SetHelp(YTranslate(sync.panel.help));
    auto* grid = new YLayoutGrid(panel, 2, 0);
    // The switch is a bool: the check box's state byte is the switch itself (0 or 1).
    auto* enable = new YCheckBox(panel, "Enable", YContent(YTranslate("Enable"), 24),
                                 YValueRef<char>(reinterpret_cast<char*>(&sync.enabled)));
    grid->AddControl(enable);
    grid->SetSpan(enable, 2, true);
    enable->OnChange.AddHandler(&sync, &YAudioPluginHostSyncBase::OnParameterChanged);
    std::pair<YPluginParameterDescriptor*, const char*> rows[] = {
        {&sync.length, "synclength"}, {&sync.type, "synctype"}, {&sync.phase, "syncphase"}};
    for (auto [description, id] : rows)
    {
        // Rows are recognised by the address of their descriptor, so a synchroniser without a
        // phase gets two rows instead of three.
        if (description == &sync.phase && !sync.hasPhase)
            continue;
        YControl* control = YPluginParameters::AddParameterRow(*description, panel, grid, kind);
        if (control == nullptr)
            continue;
        // The id and the handler are set only once a row has produced a control; a null result
        // just skips that row.
        control->Id = id;
        control->OnChange.AddHandler(&sync, &YAudioPluginHostSyncBase::OnParameterChanged);
    }
    return panel;
}
