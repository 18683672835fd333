// The documentation hooks of the plug-in editor: the edit-mode page, the preset selector and the
// sub-editor windows, written while the framework documents the editor in documentation mode.
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "gui/controls/YControl.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/presets/YPresetWindow.h"
#include "gui/windows/YWindows.h"

#include <memory>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
// Shows, documents as a sub-window under `title` and closes an opened window; `message` is the failure
// when the opener gave none.
void DocumentOpened(YControl* window, YDocumentationContext* context, const char* title, const char* message)
{
    if (window == nullptr)
        YThrow(YString(message));
    window->ShowAndDocumentWindow(context, YString(title), -1);
}
} // namespace

void Adapter::ResetEditorForDocumentation()
{
    YControl* editor = editorControl;
    if (!YDocumentationMode || !EasyScreenAvailable || DocEditModeInProgress || editor == nullptr)
        return;
    if (!DocHelpSaved)
    {
        DocHelpSaved = true;
        DocSavedHelp = editor->Help;
        YString help = DocSavedHelp;
        if (!help.IsEmpty())
            help += "<p><p>";
        editor->SetHelp(help + YModuleHelp("F_ActivePresets"));
    }
    EditMode = false;
    UpdateEasyScreen();
    editor->Flags.Clear(DocContents);
}

void Adapter::GenerateEditorDoc(YDocumentationContext* context)
{
    YControl* editor = editorControl;
    // The edit-mode page documents the editor again, which asks here again: that request adds nothing.
    if (!YDocumentationMode || DocEditModeInProgress || editor == nullptr)
        return;
    if (EasyScreenAvailable)
    {
        EditMode = true;
        UpdateEasyScreen();
        editor->Flags.Set(DocContents);
        editor->Flags.Clear(DocProductTitle);
        editor->SetHelp(YModuleHelp("F_EditMode"));
        DocEditModeInProgress = true;
        struct Restore
        {
            Adapter& plugin;
            YControl* editor;
            ~Restore()
            {
                if (plugin.DocHelpSaved)
                    editor->SetHelp(plugin.DocSavedHelp);
                editor->Flags.Set(DocProductTitle);
                plugin.DocEditModeInProgress = false;
            }
        } restore{*this, editor};
        // The editor is embedded in the host's window: it is documented where it stands, never closed.
        YString title("Edit mode");
        editor->GenerateSubWindowDoc(context, title, -1);
    }
    struct Forget
    {
        Adapter& plugin;
        ~Forget() { plugin.DocHelpSaved = false; }
    } forget{*this};
    {
        auto presets = std::make_unique<YPresetManagerT<Adapter>::PresetWindow>(&PresetManager, editor);
        presets->ShowAndDocumentWindow(context, YString("Preset selector"), -1);
    }
    GenerateSubWindowsDoc(context);
}

void Adapter::GenerateSubWindowsDoc(YDocumentationContext* context)
{
    if (!YDocumentationMode)
        return;
    if (LFOs.GetCount() > 0)
    {
        DocumentOpened(OpenLFOEditor(0, false), context, "Plugin LFO editor", "LFO editor not available.");
        ReleaseLFOEditor(0);
    }
    if (Arp != nullptr)
    {
        DocumentOpened(OpenArpEditor(false), context, "Plugin arpeggiator editor",
                       "ARP editor not available.");
        ReleaseArpEditor();
    }
    if (MultiParameters.GetCount() > 0)
    {
        DocumentOpened(OpenMultiParameterEditor(0, false), context, "Plugin MultiParameter editor",
                       "MultiParameter editor not available.");
        ReleaseMultiParameterEditor(0);
    }
    if (Controllers.GetCount() > 0 || NoteControllers.GetCount() > 0)
    {
        DocumentOpened(OpenMIDIEditor(-1, false, false), context, "Plugin MIDI editor",
                       "MIDI editor not available.");
        ReleaseMIDIEditor();
    }
}

void YVornaxisAudioEffectPlugin::GenerateSubWindowsDoc(YDocumentationContext* context)
{
    if (!YDocumentationMode)
        return;
    {
        SettingsWindow window(*this);
        window.ShowAndDocumentWindow(context, YString(), -1);
    }
    YAudioEffectPluginToAudioPluginAdapter::GenerateSubWindowsDoc(context);
}
