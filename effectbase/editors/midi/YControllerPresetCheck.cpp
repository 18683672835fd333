// YAudioEffectPluginToAudioPluginAdapter: the first MIDI settings preset and the MIDI check of preset
// batch processing.
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/editors/midi/ControllerEditor.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "gui/presets/YPresetManagerScreens.h"

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
// The controller numbers a factory layout puts on the first eight records: a record using one of them
// (or 1) is not a preset's own MIDI.
constexpr int32_t kDefaultControllers[2][8] = {{11, 74, 71, 91, 75, 76, 77, 78},
                                               {1, 11, 12, 13, 75, 76, 77, 78}};
} // namespace

bool Adapter::LoadFirstControllerPreset()
{
    YControl* kept = ShownMIDIEditor != nullptr ? ShownMIDIEditor : KeptMIDIEditor.get();
    auto* window = static_cast<ControllerEditor*>(kept);
    if (window == nullptr)
    {
        auto built = std::make_unique<ControllerEditor>(*this, -1, false);
        built->OnClose.AddHandler(this, &Adapter::OnMIDIEditorClosed);
        window = built.get();
        KeptMIDIEditor = std::move(built);
    }
    return LoadPresetByIndex(window->Presets, window, 0);
}

bool Adapter::CheckPredefinedMIDI()
{
    if (NoteControllersEnabled)
        return false;
    if (!ControllersEnabled)
    {
        LoadFirstControllerPreset();
        return false;
    }
    for (int32_t i = 0; i < Controllers.GetCount(); ++i)
    {
        const YControllerAssignment& record = *Controllers[i];
        const int32_t number = record.Controller;
        if (record.IsEnabled() && number != 1 && i <= 7 && number != kDefaultControllers[0][i] &&
            number != kDefaultControllers[1][i])
            return true;
        LoadFirstControllerPreset();
    }
    return false;
}
