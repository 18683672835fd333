// YAudioEffectPluginToAudioPluginAdapter: opening, toggling and forgetting the MIDI settings window.
#include "core/YException.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/editors/midi/ControllerEditor.h"

#include <utility>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Keeps at most one MIDI settings window on screen, tracked by two members: ShownMIDIEditor says
// which window is up, KeptMIDIEditor owns it. Closing clears just the first, so the window object
// survives its own close notification. The next opening replaces it, or ReleaseMIDIEditor hands it
// over.
YControl* Adapter::OpenMIDIEditor(int32_t record, bool learn, bool toggle)
{
    if (toggle && ShownMIDIEditor != nullptr)
    {
        YControl* window = ShownMIDIEditor;
        // Cleared before hiding, so a close notification raised meanwhile finds no match in
        // OnMIDIEditorClosed.
        ShownMIDIEditor = nullptr;
        window->HandleWindowHidden();
        return nullptr;
    }
    if (ShownMIDIEditor == nullptr)
    {
        auto window = std::make_unique<ControllerEditor>(*this, record, learn);
        window->OnClose.AddHandler(this, &Adapter::OnMIDIEditorClosed);
        ShownMIDIEditor = window.get();
        KeptMIDIEditor = std::move(window);
    }
    try
    {
        ShownMIDIEditor->SetOwnerWindow(editorControl);
        ShownMIDIEditor->ShowWindow();
        ShownMIDIEditor->BringToFront();
    }
    catch (const YException&)
    {
        return nullptr;
    }
    return ShownMIDIEditor;
}

void Adapter::OnMIDIEditorClosed(YOnNotifyParams* params)
{
    if (params != nullptr && params->sender == ShownMIDIEditor)
        ShownMIDIEditor = nullptr;
}

void Adapter::ReleaseMIDIEditor()
{
    // Read before the pointer is cleared, as RetireEditorWindow needs it.
    const bool shown = ShownMIDIEditor != nullptr;
    ShownMIDIEditor = nullptr;
    RetireEditorWindow(std::move(KeptMIDIEditor), shown);
}
